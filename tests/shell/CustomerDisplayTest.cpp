/*
 * Checks the customer's display through the form registry: once the classic form is created there,
 * TCustomerDisplays finds it and the cash behavior's pay code lands on it. The code is built from
 * global shop parameters and the current row of the shared receive data set, so the fixture sets
 * and restores that global state around the test. The mini-app code is handed to the form directly
 * and outlives the hiding of the pay code.
 */
#include "Display/ClientCashFrm.h"
#include "Display/DisplayForms.h"

#include "FormRegistry.h"
#include "Kiv.Cash.Behavior.h"
#include "Kiv.CashBehavior.Calc.h"
#include "Kiv.CashPro.CashBase.h"
#include "Screenshot.h"

#include "AppInfo.h"
#include "ParameterRecord.h"
#include "datamodules/SharedDataModules.h"
#include "routines/RoutinesFixture.h"

#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class CustomerDisplayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        saved = gShopWorkerQueueParameter;
        gShopID = u"001"_s;
        TCashBaseBehavior::ResetContext();
        RegisterDisplayForms();
        // Two fixed screens side by side make the form independent of the monitors of the machine
        // running the test.
        TClientCashBaseForm::SetScreens([] { return QList<QRect>{QRect(0, 0, 800, 600), QRect(800, 0, 800, 600)}; });
    }
    void TearDown() override
    {
        // Each form is freed before its name is unregistered, and both names are cleared whichever
        // form was opened.
        for (const QString& name : {u"TClientCashForm"_s, u"TClientCashProForm"_s}) {
            TFormRegistry::Free(name);
            TFormRegistry::Unregister(name);
        }
        TClientCashBaseForm::SetScreens({});
        TCustomerDisplays::SetLookup(TCustomerDisplays::Classic, {});
        TCustomerDisplays::SetLookup(TCustomerDisplays::Pro, {});
        TCashBaseBehavior::ResetContext();
        gShopWorkerQueueParameter = saved;
        gShopID.clear();
    }

    QTemporaryDir dir;
    // Must stay below dir: members are built in order of declaration, and this one needs the
    // directory's path.
    TSharedDataModules modules{dir.path()};
    TShopWorkerQueueParameter saved;
};

} // namespace

TEST_F(CustomerDisplayTest, TheBillsPayCodeAndTheMiniAppCodeShowOnTheOpenDisplay)
{
    // Without its window there is no display to show anything on.
    EXPECT_EQ(TCustomerDisplays::Display(TCustomerDisplays::Classic), nullptr);
    // Has to pass quietly while no display is open.
    TCashAssistBehavior::CreateQRCode();

    auto* form = dynamic_cast<TClientCashForm*>(
        TFormRegistry::Ensure(u"TClientCashForm"_s, nullptr));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(TCustomerDisplays::Display(TCustomerDisplays::Classic), form);
    EXPECT_EQ(TCustomerDisplays::Display(TCustomerDisplays::Pro), nullptr);
    auto* payCode = form->findChild<QLabel*>(u"imgWeiXinQRCode"_s);
    ASSERT_NE(payCode, nullptr);
    // A child of a hidden window never counts as visible, so the form must be on screen for the
    // next check to mean anything.
    form->show();
    EXPECT_FALSE(payCode->isVisible()) << "no code before a bill asks for one";

    gShopWorkerQueueParameter.WeChatBaseURI = u"https://pay.example/wx"_s;
    gShopWorkerQueueParameter.WeChatClientPayScanQRCodeURI =
        u"[BASEURI]/p?s=[ShopID]&o=[OrderID]&m=[money]"_s;
    // The row has an id and a shop but no amount, so [OrderID] becomes R1 and [money] becomes 0.
    fillRows(modules.Cds().cdsReceive, {{{u"F_ID"_s, u"R1"_s}, {u"F_SHOPID"_s, u"001"_s}}});
    TCashAssistBehavior::CreateQRCode();
    QImage expected;
    TCashBase::ShowQrcode(u"https://pay.example/wx/p?s=001&o=R1&m=0"_s, expected);
    EXPECT_EQ(form->PayCode(), expected);
    EXPECT_TRUE(payCode->isVisible());
    ASSERT_FALSE(payCode->pixmap().isNull());
    // Enlarged by whole pixels per module, as large as its 180-pixel place allows.
    const int factor = 180 / expected.width();
    EXPECT_GE(factor, 2);
    EXPECT_EQ(payCode->pixmap().size(), expected.size() * factor);

    QImage mini(120, 120, QImage::Format_RGB32);
    mini.fill(Qt::darkGreen);
    const QString file = dir.filePath(u"mini.png"_s);
    ASSERT_TRUE(mini.save(file));
    form->ShowMiniAppQRCode(file);
    EXPECT_EQ(form->MiniAppCode().size(), QSize(120, 120));
    // Lets pending layout and paint events run before the picture is taken.
    QApplication::processEvents();
    saveScreenshot(*form, u"CustomerDisplay"_s);

    form->HideQRCode();
    EXPECT_TRUE(form->PayCode().isNull());
    EXPECT_FALSE(payCode->isVisible());
    EXPECT_EQ(form->MiniAppCode().size(), QSize(120, 120)) << "the mini-app code stays";
}

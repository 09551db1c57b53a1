/*
 * Drives the cashier's window for check-out requests made from the rooms. Rows go into
 * T_AWOKECHECKOUT, tmrMainTimer is called by hand in place of the ten-second poll, and the grid,
 * visibility and timer are read back. Double click and cancel are then called as handlers: the
 * first must reach the recording bill, the second goes through the server rule, which a test can
 * replace to force a refusal.
 */
#include "DisplayFixture.h"

#include "Display/AwokeCheckoutFrm.h"

#include "CheckoutGateway.h"

#include "Screenshot.h"
#include "rpc/RpcBind.h"
#include "grid/DataSetGrid.h"

#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

class AwokeCheckoutFrmTest : public DisplayFixture
{
protected:
    // Shop 001 is the default because its requests are the ones the window lists; pass another
    // shop for a row that must stay out.
    void request(const QString& aID, const QString& aReceive, const QString& aShop = u"001"_s)
    {
        row(local(), u"T_AWOKECHECKOUT"_s,
            {{u"F_ID"_s, aID}, {u"F_ShopID"_s, aShop}, {u"F_RoomID"_s, u"RM1"_s},
             {u"F_ReceiveID"_s, aReceive}, {u"F_WorkerID"_s, u"A8"_s},
             {u"F_Datetime"_s, at(QDateTime(QDate(2026, 3, 10), QTime(11, 58)))},
             {u"F_Remark"_s, u"客人要求买单"_s}});
    }
    // What the request window opens: the classic cashier's bill.
    TRecordingClassicBill cash;
};

TEST_F(AwokeCheckoutFrmTest, RequestsPopUpWhileThereAreAnyAndOpenTheirBill)
{
    // The request stores only the room id RM1; the V08 expected in the grid comes from this row.
    fillRows(modules.Cds().cdsRoom, {{{u"F_ID"_s, u"RM1"_s}, {u"F_SHOWID"_s, u"V08"_s}}});
    TAwokeCheckoutForm form;
    EXPECT_EQ(form.windowTitle(), u"房间内申请结帐提醒    双击某条记录买单"_s);
    EXPECT_TRUE(form.Timer()->isActive());
    EXPECT_EQ(form.Timer()->interval(), 10000);
    form.tmrMainTimer();
    EXPECT_FALSE(form.isVisible()) << "no request";
    EXPECT_TRUE(form.Timer()->isActive()) << "the poll goes on";

    request(u"A1"_s, u"R1"_s);
    request(u"A9"_s, u"R9"_s, u"002"_s); // another shop's
    form.tmrMainTimer();
    EXPECT_TRUE(form.isVisible());
    ASSERT_EQ(form.Grid()->model()->rowCount(), 1);
    EXPECT_EQ(form.Grid()->model()->cellText(0, form.Grid()->model()->columnOf(u"F_RoomID"_s)),
              u"V08"_s);
    EXPECT_FALSE(form.EmptyText()->isVisible());
    // The corner of the primary screen's free area.
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(form.frameGeometry().bottomRight(), free.bottomRight());
    EXPECT_TRUE(free.contains(form.frameGeometry()));
    saveScreenshot(form, u"AwokeCheckoutForm"_s);

    form.grdAwokeCheckoutDblClick();
    EXPECT_EQ(cash.Calls, QStringList{u"OpenBill:R1"_s});
    EXPECT_EQ(cash.ReceiveID(), u"R1"_s);
    EXPECT_TRUE(cash.Window().isVisible());
}

TEST_F(AwokeCheckoutFrmTest, ADeletedRequestHidesTheWindowAndARefusalIsTold)
{
    request(u"A1"_s, u"R1"_s);
    TAwokeCheckoutForm form;
    form.tmrMainTimer();
    ASSERT_TRUE(form.isVisible());

    // Stands in for the server: result 1 with a message makes the cancel fail, and the message
    // must reach the user behind the window's own prefix.
    replace(u"TAwokeCheckoutRule.Save"_s, [](RpcSession&, const RpcParams&, RpcParams& out) {
        out.push_back(rpcParam<int>(1, 1));
        out.push_back(rpcParam<QString>(2, u"记录已被结账"_s));
    });
    form.pmmiCancelRecordClick();
    EXPECT_EQ(box.lastText(), u"取消记录失败: 记录已被结账"_s);
    EXPECT_EQ(form.Grid()->model()->rowCount(), 1) << "the refused request stays listed";
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.Timer()->isActive());
}

TEST_F(AwokeCheckoutFrmTest, TheServerDeletesTheOnlyRequestAndTheWindowGoesAtOnce)
{
    request(u"A1"_s, u"R1"_s);
    TAwokeCheckoutForm form;
    form.tmrMainTimer();
    ASSERT_TRUE(form.isVisible());
    // No replacement here, so the real rule deletes the row, and the window must hide without
    // waiting for the next poll.
    form.pmmiCancelRecordClick();
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(ids(local(), u"T_AWOKECHECKOUT"_s).isEmpty());
    EXPECT_TRUE(box.shown().isEmpty());
    form.tmrMainTimer();
    EXPECT_FALSE(form.isVisible());
}

} // namespace

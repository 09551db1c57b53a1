#include "CompelVerificationFrm.h"

#include "Screenshot.h"
#include "TestServer.h"

#include "AppInfo.h"
#include "KivSystem.h"
#include "MessageBox.h"
#include "WindowServices.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedDataModules.h"
#include "proxies/ShopRuleClient.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace member_admin_windows_test {

const QString kAdminMember = u"A0000001"_s;

// The demo shop 001 on loopback, the administrator logged in, the shop keeping balance
// verification words.
class MemberAdminWindowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server.installPool(4, 5000);
        modules = std::make_unique<TSharedDataModules>(dir.path());
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        gPopedomValue = QString(400, u'6');
        windowServices().programFolder = [this] { return dir.path(); };
        CdsDSSM->cdsShop->SetData(TShopRuleClient().GetAll(true));
        store().exec(u"UPDATE T_WORKERQUEUEPARAMETER SET F_VALUE = '1' WHERE F_ID = "
                     u"'IsCompelVerificationClinetCanMoney'"_s);
    }
    void TearDown() override
    {
        windowServices().programFolder = {};
        gShopID.clear();
        gUserName.clear();
        gPopedomValue.clear();
        modules.reset();
        TestServer::removePool();
    }
    Store& store() { return server.server().store(); }
    QString text(const QString& aSql, const QVariantList& aBinds = {})
    {
        QSqlQuery q = store().exec(aSql, aBinds);
        return q.next() ? q.value(0).toString() : QString();
    }
    // Members of shop 001 whose stored word does not belong to their stored balance.
    int badWords()
    {
        int bad = 0;
        QSqlQuery q = store().exec(u"SELECT F_ID, F_CANCOSTMONEY, F_VerificationWord FROM "
                                   u"T_CLIENT WHERE F_SHOPID = '001'"_s);
        while (q.next()) {
            const Currency money = store().driver().readMoney(q.value(1)).value_or(Currency());
            if (!TKivSystem::CheckVerificationWord(q.value(0).toString(), money.toString(),
                                                   q.value(2).toString(),
                                                   store().settings().stationKey))
                ++bad;
        }
        return bad;
    }
    static void showAt1366(QWidget& w)
    {
        w.resize(1366, 768);
        w.show();
        QApplication::processEvents();
        QTest::qWait(20);
        QApplication::processEvents();
    }

    TestServer server;
    QTemporaryDir dir;
    std::unique_ptr<TSharedDataModules> modules;
    RecordingMessageBox boxes;
};

TEST_F(MemberAdminWindowsTest, TheVerificationUpdateRebuildsTheShopsWordsAndOneMember)
{
    store().exec(u"UPDATE T_CLIENT SET F_SHOPID = '001' WHERE F_ID = ?"_s, {kAdminMember});
    store().exec(u"UPDATE T_CLIENT SET F_VerificationWord = NULL WHERE F_SHOPID = '001'"_s);
    ASSERT_GT(badWords(), 0);

    TCompelVerificationClinetCanMoneySetForm w;
    showAt1366(w);
    EXPECT_EQ(w.focusWidget(), w.edtClientID);
    saveScreenshot(w, u"CompelVerificationClinetCanMoneySetForm"_s);

    w.btnProcessAllClick();
    EXPECT_EQ(boxes.lastText(), u"所有会员更新完成!"_s);
    EXPECT_EQ(badWords(), 0);
    const QString total = w.lblTotal->text();
    EXPECT_TRUE(total.startsWith(u"会员总数："_s)) << total.toStdString();
    EXPECT_EQ(w.lblCurrent->text(), u"当前处理数："_s + total.mid(5));
    EXPECT_EQ(w.pbProcess->value(), w.pbProcess->maximum());

    // One member: an empty box names no card; a stale word is written afresh.
    boxes.clear();
    w.edtClientID->clear();
    w.btnProcessClientIDClick();
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_EQ(boxes.shown().at(0).text, u"卡号[]未找到,请确认卡号是否正确!"_s);
    EXPECT_EQ(boxes.shown().at(1).text, u"更新完成!"_s);
    store().exec(u"UPDATE T_CLIENT SET F_VerificationWord = 'x' WHERE F_ID = ?"_s,
                 {kAdminMember});
    boxes.clear();
    w.edtClientID->setText(kAdminMember);
    w.btnProcessClientIDClick();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.lastText(), u"更新完成!"_s);
    EXPECT_EQ(badWords(), 0);
}

TEST_F(MemberAdminWindowsTest, AShopWithoutMembersFindsNone)
{
    store().exec(u"UPDATE T_CLIENT SET F_SHOPID = '002' WHERE F_SHOPID = '001'"_s);
    TCompelVerificationClinetCanMoneySetForm w;
    w.btnProcessAllClick();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.lastText(), u"没有找到会员资料!"_s);
}

} // namespace member_admin_windows_test

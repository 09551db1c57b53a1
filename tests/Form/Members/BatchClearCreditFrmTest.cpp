#include "BatchClearCreditFrm.h"

#include "../../online/FakeTorvixPlatform.h"
#include "Screenshot.h"
#include "TestServer.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "ICCard.h"
#include "InputBox.h"
#include "KivAppInfo.h"
#include "KivHttp.h"
#include "KivSystem.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "TorvixBase.h"
#include "WindowServices.h"
#include "datamodules/SharedDataModules.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"
#include "proxies/ClientRuleClient.h"
#include "proxies/CreditRuleClient.h"

#include <QApplication>
#include <QCheckBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace batch_clear_credit_frm_test {

const QString kA = u"A0000001"_s;
const QString kB = u"A0000002"_s;

// Shop 001 on loopback, the administrator logged in; members A (password "111") and B ("222")
// with 100 each; A owes bills C1 (40) and C2 (60), B owes C3 (30) and C4 (10).
class BatchClearCreditFrmTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server.installPool(4, 5000);
        modules = std::make_unique<TSharedDataModules>(dir.path());
        savedShop = gShopWorkerQueueParameter;
        savedSystem = gSystemParameter;
        gSystemParameter.IsDataUpLoad = false;
        gShopWorkerQueueParameter.EnableOnlineMemberService = false;
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        gPopedomValue = QString(400, u'6');
        windowServices().programFolder = [this] { return dir.path(); };
        store().exec(u"DELETE FROM T_CREDIT"_s);
        const QVariant at =
            storeValue(store().driver(), OleVariant(Clock::now()), CatalogueFieldType::DateTime);
        for (const auto& [id, member, sum] :
             {std::tuple{u"C1"_s, kA, 40}, {u"C2"_s, kA, 60}, {u"C3"_s, kB, 30}, {u"C4"_s, kB, 10}})
            store().exec(u"INSERT INTO T_CREDIT (F_ID, F_CHECKOUTID, F_CLIENTID, F_CREDITDATE, "
                         u"F_USERID, F_SHOPID, F_CREDITMONEY) VALUES (?, ?, ?, ?, 'admin', "
                         u"'001', ?)"_s,
                         {id, QString(u"K"_s + id), member, at, money(sum)});
        for (const auto& [member, owed] : {std::pair{kA, 100}, std::pair{kB, 40}})
            store().exec(u"UPDATE T_CLIENT SET F_CANCOSTMONEY = ?, F_CREDITMONEY = ? WHERE "
                         u"F_ID = ?"_s,
                         {money(100), money(owed), member});
        QString message;
        EXPECT_TRUE(TClientRuleClient().UpdatePassword(kA, u"111"_s, message))
            << message.toStdString();
        EXPECT_TRUE(TClientRuleClient().UpdatePassword(kB, u"222"_s, message))
            << message.toStdString();
        bills.SetData(TCreditRuleClient().GetVByDate(
            u"1900-01-01 00:00:00"_s, u"3000-01-01 00:00:00"_s, QString(), QString(), true));
    }
    void TearDown() override
    {
        windowServices().programFolder = {};
        gShopWorkerQueueParameter = savedShop;
        gSystemParameter = savedSystem;
        gShopID.clear();
        gUserName.clear();
        gPopedomValue.clear();
        modules.reset();
        TestServer::removePool();
    }
    Store& store() { return server.server().store(); }
    QVariant money(int units) { return store().driver().moneyValue(Currency(units)); }
    Currency stored(const QString& aMember, const QString& aColumn = u"F_CANCOSTMONEY"_s)
    {
        QSqlQuery q =
            store().exec(u"SELECT %1 FROM T_CLIENT WHERE F_ID = ?"_s.arg(aColumn), {aMember});
        EXPECT_TRUE(q.next());
        return store().driver().readMoney(q.value(0)).value_or(Currency());
    }
    // The bills settled and how: "C1:储值卡 C2:储值卡".
    QString settled()
    {
        QSqlQuery q = store().exec(u"SELECT F_ID, F_TYPE FROM T_CREDIT WHERE F_CLEARCREDITDATE "
                                   u"IS NOT NULL ORDER BY F_ID"_s);
        QStringList all;
        while (q.next())
            all << q.value(0).toString() + u':' + q.value(1).toString();
        return all.join(u' ');
    }
    int logRows(const QString& aMember)
    {
        QSqlQuery q = store().exec(
            u"SELECT COUNT(*) FROM T_MONEYLOG WHERE F_MEMBERID = ? AND F_ACTION = '储值卡还账'"_s,
            {aMember});
        return q.next() ? q.value(0).toInt() : -1;
    }
    // The "√" marks of the rows, in their order.
    static QString marks(TBatchClearCreditForm& w)
    {
        TDataSetModel* m = w.cxGrid->model();
        QString all;
        for (int r = 0; r < m->rowCount(); ++r)
            all += m->cellText(r, m->columnOf(u"F_IsSucceed"_s)).isEmpty() ? u'-' : u'v';
        return all;
    }

    TestServer server;
    QTemporaryDir dir;
    std::unique_ptr<TSharedDataModules> modules;
    TShopWorkerQueueParameter savedShop;
    TSystemParameter savedSystem;
    RecordingMessageBox boxes;
    RecordingInputBox inputs;
    TClientDataSet bills;
};

} // namespace batch_clear_credit_frm_test

using namespace batch_clear_credit_frm_test;

// The password typed first is tried on every row; for B's rows it is asked again, row by row.
// A's balance equal to his second bill is left at 0; the bill another station settled
// meanwhile is refused; every settled bill has its one log row and the ledger holds.
TEST_F(BatchClearCreditFrmTest, TheStoredValueSettlesEachMembersBillsWithHisOwnPassword)
{
    TBatchClearCreditForm w;
    w.SetCredits(bills);
    w.resize(1366, 768);
    w.show();
    QApplication::processEvents();
    EXPECT_EQ(w.cxGrid->model()->rowCount(), 4);
    EXPECT_TRUE(w.chkSelectAll->isChecked());
    w.chkSelectAll->setChecked(false);
    w.chkSelectAllClick();
    EXPECT_EQ(w.Logic().Selected().count, 0);
    w.chkSelectAll->setChecked(true);
    w.chkSelectAllClick();
    EXPECT_EQ(TBatchClearCreditLogic::Question(w.Logic().Selected(), u"现金"_s),
              u"共选中【4】笔挂账记录，确定用【 现金:140.00 】还帐吗？"_s);

    // Another station settles C4 in cash meanwhile.
    ASSERT_TRUE(TCreditRuleClient().UpdateClearCreditDate(u"C4"_s, u"现金"_s, kB, Currency(10)));
    inputs.answerNext(u"111"_s);
    inputs.answerNext(u"222"_s);
    inputs.answerNext(u"222"_s);
    w.bbtnCheckOutByVIPCardClick();
    ASSERT_GE(inputs.asked().size(), 2);
    EXPECT_EQ(inputs.asked()[0].caption, u"卡号：A0000001 金额：40.00"_s);
    EXPECT_EQ(inputs.asked()[1].caption, u"密码错误，请重新输入"_s);
    EXPECT_EQ(inputs.asked().size(), 3) << "each of B's rows starts from the first password";
    EXPECT_EQ(boxes.lastText(), u"当前记录已经还款！"_s);
    EXPECT_EQ(settled(), u"C1:储值卡 C2:储值卡 C3:储值卡 C4:现金"_s);
    EXPECT_EQ(stored(kA), Currency());
    EXPECT_EQ(stored(kA, u"F_CREDITMONEY"_s), Currency());
    EXPECT_EQ(stored(kB), Currency(70));
    EXPECT_EQ(stored(kB, u"F_CREDITMONEY"_s), Currency());
    EXPECT_EQ(logRows(kA), 2);
    EXPECT_EQ(logRows(kB), 1);
    EXPECT_EQ(marks(w), u"vvv-"_s);
    saveScreenshot(w, u"BatchClearCreditForm"_s);
}

// Bank card refuses while the current row is settled; cash goes on and skips settled rows;
// a second cash run in the same window settles nothing twice.
TEST_F(BatchClearCreditFrmTest, DirectSettlementsSkipSettledRowsAndNeverSettleTwice)
{
    store().exec(u"UPDATE T_CREDIT SET F_CLEARCREDITDATE = F_CREDITDATE, F_TYPE = '现金' WHERE "
                 u"F_ID = 'C1'"_s);
    store().exec(u"UPDATE T_CLIENT SET F_CREDITMONEY = ? WHERE F_ID = ?"_s, {money(60), kA});
    bills.SetData(TCreditRuleClient().GetVByDate(u"1900-01-01 00:00:00"_s, u"3000-01-01 00:00:00"_s,
                                                 QString(), QString(), false));
    TBatchClearCreditForm w;
    w.SetCredits(bills);
    w.show();
    QApplication::processEvents();
    w.cxGrid->view()->setCurrentIndex(w.cxGrid->model()->index(0, 1));
    w.bbtnCheckoutByBankClick();
    EXPECT_EQ(boxes.lastText(), u"当前记录已经还款！"_s);
    EXPECT_EQ(settled(), u"C1:现金"_s);
    boxes.answerNext(IDYES);
    w.bbtnCheckOutClick();
    EXPECT_EQ(boxes.lastText(), u"共选中【4】笔挂账记录，确定用【 现金:140.00 】还帐吗？"_s);
    EXPECT_EQ(settled(), u"C1:现金 C2:现金 C3:现金 C4:现金"_s);
    EXPECT_EQ(stored(kA, u"F_CREDITMONEY"_s), Currency());
    EXPECT_EQ(stored(kB, u"F_CREDITMONEY"_s), Currency());
    boxes.answerNext(IDYES);
    w.bbtnCheckOutClick();
    EXPECT_EQ(stored(kA, u"F_CREDITMONEY"_s), Currency());
    EXPECT_EQ(stored(kA), Currency(100)) << "cash moves no balance";
    EXPECT_EQ(marks(w), u"-vvv"_s);
}

// Balances kept on the cards: without a card read nothing is settled; with A's card only A's
// bills are, and his card holds the server's balance after the commit.
TEST_F(BatchClearCreditFrmTest, WithBalancesOnTheCardsTheCardReadTakesTheServersBalance)
{
    gSystemParameter.IsMoneySaveCard = 1;
    gSystemParameter.CardPassword =
        TKivSystem::PowerEncry(u"card-key"_s, TKivAppInfo(dir.path() + u'/').SettingsCipherKey());
    auto reader = std::make_shared<FakeICCardReader>();
    reader->present = false;
    SetICCardReader(reader);
    TBatchClearCreditForm w;
    w.SetCredits(bills);
    inputs.answerNext(u"111"_s);
    w.bbtnCheckOutByVIPCardClick();
    EXPECT_EQ(boxes.lastText(), u"请先读卡!"_s);
    EXPECT_EQ(settled(), QString());

    QStringList lines(19);
    lines[0] = kA;
    lines[6] = u"100"_s;
    reader->present = true;
    reader->key = u"card-key"_s;
    reader->data = lines.join(u'\r');
    inputs.answerNext(u"111"_s);
    w.bbtnCheckOutByVIPCardClick();
    SetICCardReader(nullptr);
    EXPECT_EQ(settled(), u"C1:储值卡 C2:储值卡"_s);
    EXPECT_EQ(stored(kA), Currency());
    EXPECT_EQ(stored(kB), Currency(100)) << "B's card was not read";
    const QStringList written = reader->data.split(u'\r');
    ASSERT_EQ(written.size(), 19);
    EXPECT_EQ(written[0], kA);
    EXPECT_EQ(written[6], u"0"_s) << "the card holds the balance the server keeps";
}

// The shop's members on the online platform: the platform settles each bill by cash; a bill it
// refuses stays unmarked, and the application server's bills are not touched.
TEST_F(BatchClearCreditFrmTest, OnlineThePlatformSettlesTheBills)
{
    FakeTorvixPlatform platform;
    gShopWorkerQueueParameter.EnableOnlineMemberService = true;
    gShopWorkerQueueParameter.OnlineMemberServiceURI = platform.base();
    SetTorvixToken({});
    SetTorvixLogin(platform.login());
    for (const auto& [id, member, sum] :
         {std::tuple{u"C1"_s, kA, u"40"_s}, {u"C2"_s, kA, u"60"_s}, {u"C3"_s, kB, u"30"_s}})
        platform.answer(THTTP::Path({u"credit"_s, u"clearCredit"_s, u"id"_s, id, u"type"_s,
                                     u"现金"_s, u"clientId"_s, member, u"money"_s, sum})
                            .toUtf8(),
                        200, R"({"clearCreditDate":"2026-12-28 10:00:00"})");
    TBatchClearCreditForm w;
    w.SetCredits(bills);
    boxes.answerNext(IDYES);
    w.bbtnCheckOutClick();
    SetTorvixLogin({});
    EXPECT_EQ(marks(w), u"vvv-"_s) << "C4 is refused by the platform";
    EXPECT_EQ(settled(), QString());
    EXPECT_EQ(stored(kA, u"F_CREDITMONEY"_s), Currency(100));
    // The stored value of the platform's members is settled by the platform, never on the
    // shop's server: a member the platform does not know settles nothing.
    SetTorvixLogin(platform.login());
    inputs.answerNext(u"111"_s);
    w.bbtnCheckOutByVIPCardClick();
    SetTorvixLogin({});
    EXPECT_EQ(boxes.lastText(), u"会员不存在,请检查!"_s);
    EXPECT_EQ(settled(), QString());
    EXPECT_EQ(stored(kA), Currency(100));
}

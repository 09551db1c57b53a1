/*
 * Drives the credit repayment window end to end against a test server with its own database, and
 * in two tests against a fake platform as well. The fixture seeds one member and three bills. It
 * replaces receipt printing, message boxes and, where a test needs it, password entry, fingerprint
 * and SMS with recording hooks. A test loads a list, selects a bill, runs a command of the window,
 * then checks the recorded texts and receipts together with the rows in the database or the
 * requests the platform got. Settings, login and hooks are process-wide, so what a test changes
 * has to be put back before the next one runs.
 */
#include "CreditFrm.h"
#include "CardChangeEdiTFrm.h"
#include "CreditLogic.h"
#include "ExpenseCardDeskLogic.h"

#include "../../online/FakeTorvixPlatform.h"
#include "Screenshot.h"
#include "TestServer.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "KivAppInfo.h"
#include "KivDataSetJson.h"
#include "KivHttp.h"
#include "KivSystem.h"
#include "MessageBox.h"
#include "MoneyLogTab.h"
#include "ParameterRecord.h"
#include "ReportsGateway.h"
#include "SnapshotViewFrm.h"
#include "TorvixBase.h"
#include "WindowServices.h"
#include "datamodules/SharedDataModules.h"
#include "dataset/ClientDataSet.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"
#include "proxies/ClientRuleClient.h"
#include "store/Store.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace credit_frm_test {

// The last four digits matter too: the SMS test expects them in the message as 0001.
const QString kMember = u"A0000001"_s;

// Shop 001 on loopback, the administrator logged in; member A0000001 (password "111") with
// 500 on his card owes C1 (200) and C2 (50) and has repaid C3 (30) in cash.
class CreditFrmTest : public ::testing::Test
{
protected:
    // The pool is installed before anything that reaches the server, and both parameter records
    // are copied before the first change so that TearDown can restore them whole.
    void SetUp() override
    {
        server.installPool(4, 5000);
        modules = std::make_unique<TSharedDataModules>(dir.path());
        savedShop = gShopWorkerQueueParameter;
        savedSystem = gSystemParameter;
        gSystemParameter.IsDataUpLoad = false;
        gSystemParameter.IsMoneySaveCard = 0;
        gShopWorkerQueueParameter.EnableOnlineMemberService = false;
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        gShopList = u"'001'"_s;
        // One character per right, counted from 1, so right 291 sits at index 290. The fingerprint
        // test lowers just that character to withdraw the right.
        gPopedomValue = QString(400, u'6');
        windowServices().programFolder = [this] { return dir.path(); };
        // Bills already in the database would upset the exact row counts the tests expect, so the
        // table starts empty.
        store().exec(u"DELETE FROM T_CREDIT"_s);
        // One moment serves all three bills as credit date, and C3 as repayment date. Noon on 1
        // December lies inside the range that wholeMonth sets.
        const QVariant at = storeValue(
            store().driver(),
            OleVariant(TDateTime::fromDateTime(QDateTime(QDate(2026, 12, 1), QTime(12, 0)))),
            CatalogueFieldType::DateTime);
        // All three go in as open bills. The checkout number is K plus the bill number, so C1
        // belongs to KC1, which the consumption detail test looks for.
        for (const auto& [id, sum] :
             {std::pair{u"C1"_s, 200}, std::pair{u"C2"_s, 50}, std::pair{u"C3"_s, 30}})
            store().exec(u"INSERT INTO T_CREDIT (F_ID, F_CHECKOUTID, F_CLIENTID, F_CREDITDATE, "
                         u"F_USERID, F_SHOPID, F_CREDITMONEY) VALUES (?, ?, ?, ?, 'admin', "
                         u"'001', ?)"_s,
                         {id, QString(u"K"_s + id), kMember, at, money(sum)});
        // A repayment date and a way of payment are what make C3 a settled bill; C1 and C2 keep
        // neither.
        store().exec(u"UPDATE T_CREDIT SET F_CLEARCREDITDATE = ?, F_TYPE = '现金' WHERE F_ID = "
                     u"'C3'"_s,
                     {at});
        // The member's debt has to agree with his open bills: 200 + 50 = 250, with the repaid 30
        // of C3 left out.
        store().exec(u"UPDATE T_CLIENT SET F_CANCOSTMONEY = ?, F_CREDITMONEY = ? WHERE F_ID = ?"_s,
                     {money(500), money(250), kMember});
        QString message;
        EXPECT_TRUE(TClientRuleClient().UpdatePassword(kMember, u"111"_s, message))
            << message.toStdString();
        // Each slip is noted as template and key, for example "CreditReturn.frf:C2". Data without
        // an F_ID field, as for the visual card, are named by the card number instead, so a slip's
        // data must carry one of the two.
        ExpenseCardDesk::SetReceiptPrinter([this](const ExpenseCardDesk::TDeskReceipt& r) {
            const TField* id = r.Data->FindField(u"F_ID"_s);
            const TField* card = r.Data->FindField(u"卡号"_s);
            receipts << r.Template + u":"_s + (id ? id->AsString() : card->AsString());
        });
    }
    // The printer, the password asker and the folder function capture the fixture or locals of a
    // test, so they are emptied before those objects go. The modules are released while the pool
    // still exists.
    void TearDown() override
    {
        ExpenseCardDesk::SetReceiptPrinter({});
        TCrediTForm::SetPasswordAsker({});
        windowServices().programFolder = {};
        gShopWorkerQueueParameter = savedShop;
        gSystemParameter = savedSystem;
        gShopID.clear();
        gUserName.clear();
        gShopList.clear();
        gPopedomValue.clear();
        modules.reset();
        TestServer::removePool();
    }
    Store& store() { return server.server().store(); }
    QVariant money(int units) { return store().driver().moneyValue(Currency(units)); }
    // Reads the member's amount from the shop's database, not from the window, so a check proves
    // what was really saved. The column name goes into the SQL text because a name cannot be bound
    // as a parameter; an amount that cannot be read counts as zero.
    Currency stored(const QString& aColumn)
    {
        QSqlQuery q =
            store().exec(u"SELECT %1 FROM T_CLIENT WHERE F_ID = ?"_s.arg(aColumn), {kMember});
        EXPECT_TRUE(q.next());
        return store().driver().readMoney(q.value(0)).value_or(Currency());
    }
    // A query that gives no row yields -1, which cannot be mistaken for a true count of zero.
    int count(const QString& sql)
    {
        QSqlQuery q = store().exec(sql);
        return q.next() ? q.value(0).toInt() : -1;
    }
    // Loads December 2026, which takes in all the seeded bills. Printing is ticked here because
    // the tests that settle a bill expect a receipt.
    void wholeMonth(TCrediTForm& f)
    {
        f.dbdtehStart->setText(u"2026-12-01 00:00:00"_s);
        f.dbdtehEnd->setText(u"2026-12-31 23:59:59"_s);
        f.chkPrint->setChecked(true);
        f.LoadCredits();
    }

    TestServer server;
    QTemporaryDir dir;
    std::unique_ptr<TSharedDataModules> modules;
    TShopWorkerQueueParameter savedShop;
    TSystemParameter savedSystem;
    // Answers are queued with answerNext before the command that asks, since the question comes up
    // inside that call.
    RecordingMessageBox boxes;
    QStringList receipts;
};

} // namespace credit_frm_test

using namespace credit_frm_test;

// The list of the month, the open bills only, and one member's; an empty start and an end
// before the start still make a period.
TEST_F(CreditFrmTest, TheBillsOfAPeriodOrOfOneMemberAreListed)
{
    // CreditPeriod is tried without a window. An empty start becomes 1900-01-01 while the end
    // stays, and with a start of 31 December and an end of 1 December the earlier date becomes the
    // start.
    QString start, end;
    Credit::CreditPeriod(QString(), u"2026-01-01 00:00:00"_s, start, end);
    EXPECT_EQ(start, u"1900-01-01 00:00:00"_s);
    EXPECT_EQ(end, u"2026-01-01 00:00:00"_s);
    Credit::CreditPeriod(u"2026-12-31 00:00:00"_s, u"2026-12-01 00:00:00"_s, start, end);
    EXPECT_EQ(start, u"2026-12-01 00:00:00"_s);

    TCrediTForm form;
    // A show type the window does not know falls back to "1", the list by period.
    form.SetShowType(u"x"_s);
    EXPECT_EQ(form.ShowType(), u"1"_s);
    wholeMonth(form);
    EXPECT_EQ(form.cdsVCredit.RecordCount(), 3);
    // C2 is expected in the second row, and column 7 holds the way of repayment, which stays empty
    // until the bill is settled.
    ASSERT_TRUE(form.SelectCredit(u"C2"_s));
    EXPECT_EQ(form.grdCredit->model()->cellText(1, 7), QString()) << "an open bill shows no way";
    // Of the three bills only C1 and C2 are open, so the reload drops C3.
    form.chkOnlyCredit->setChecked(true);
    form.LoadCredits();
    EXPECT_EQ(form.cdsVCredit.RecordCount(), 2);
    form.resize(1366, 768);
    form.show();
    QApplication::processEvents();
    saveScreenshot(form, u"CreditForm"_s);

    // "消费明细" opens the consumption detail of the current bill's checkout over its credit
    // day, from the business start to the next day's business end.
    gSystemParameter.BusinessStartTime = u"08:00:00"_s;
    gSystemParameter.BusinessEndTime = u"06:00:00"_s;
    // With no report gateway in place the command opens nothing and only tells the user so.
    form.ShowConsumeDetail();
    EXPECT_EQ(boxes.lastText(), u"消费明细报表尚未接入本程序，无法查看！"_s);
    {
        QStringList opened;
        // The gateway lives as long as this block, and the list it writes to is declared before it
        // so that it outlives the gateway. The business day ends at 06:00, earlier than it starts,
        // so a bill of 1 December runs to 06:00 on the 2nd.
        const TScopedConsumeDetailGateway report([&](QWidget*, const QDateTime& aStart,
                                                     const QDateTime& aEnd, const QString&,
                                                     const QString& aCheckOutID) {
            const QString at = u"yyyy-MM-dd HH:mm"_s;
            opened << aStart.toString(at) + u".."_s + aEnd.toString(at) + u" "_s + aCheckOutID;
        });
        ASSERT_TRUE(form.SelectCredit(u"C1"_s));
        form.ShowConsumeDetail();
        EXPECT_EQ(opened, QStringList{u"2026-12-01 08:00..2026-12-02 06:00 KC1"_s});
    }

    // For one member the rows are there without a call to LoadCredits. Settled C3 is left out,
    // which gives 2, and the start date is disabled because the period plays no part.
    TCrediTForm one;
    one.SetClientID(kMember);
    one.SetShowType(u"2"_s);
    EXPECT_EQ(one.windowTitle(), u"会员：【A0000001】挂账信息处理"_s);
    EXPECT_EQ(one.cdsVCredit.RecordCount(), 2);
    EXPECT_FALSE(one.dbdtehStart->isEnabled());
}

// Online the bills and consumption lines come from the platform: the same bills as the
// server's make the same list, cell for cell, for the period and for one member.
// "青鸾瞭望" opens the members area's snapshot viewer on the listed bills, named as the credit
// list.
TEST_F(CreditFrmTest, TheSnapshotsOpenInTheSharedViewerOnTheListedBills)
{
    TSnapshotViewForm::Install();
    // Starts at -1 so that a viewer that never opened cannot pass for an empty one.
    int rows = -1;
    QString source;
    // The viewer is inspected here instead of being run as a modal window, which would block the
    // test. A failed ASSERT leaves only this lambda; the row count then stays -1 and the check
    // after the call fails as well.
    TMoneyLogTab::ShowJump() = [&](QDialog& aWindow) {
        auto* viewer = qobject_cast<TSnapshotViewForm*>(&aWindow);
        ASSERT_NE(viewer, nullptr);
        rows = viewer->grdRows->model()->rowCount();
        source = viewer->lblSource->text();
    };
    TCrediTForm form;
    wholeMonth(form);
    form.ShowSnapshots();
    // These hooks are static and outlive the test, and the one set above refers to its locals. The
    // capture is emptied and the jump goes back to running the window modally.
    TMoneyLogTab::CaptureViewer() = {};
    TMoneyLogTab::ShowJump() = [](QDialog& aWindow) { aWindow.exec(); };
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(source, u"来源:挂账管理"_s);
}

TEST_F(CreditFrmTest, TheOnlineListsEqualTheLocalOnes)
{
    // Both windows are loaded while the online service is still off, so their rows come from the
    // shop's server. They serve twice: as the answers the platform gives and as the values
    // expected from it.
    TCrediTForm local;
    wholeMonth(local);
    TCrediTForm localOne;
    localOne.SetClientID(kMember);
    localOne.SetShowType(u"2"_s);
    // Stops the test if the local list is not complete, since comparing two empty lists would
    // prove nothing.
    ASSERT_EQ(local.cdsVCredit.RecordCount(), 3);
    FakeTorvixPlatform platform;
    platform.answer("credit/getCredits", 200,
                    QJsonDocument(DataSetToJsonArray(local.cdsVCredit)).toJson());
    platform.answer("credit/getCreditsByClient", 200,
                    QJsonDocument(DataSetToJsonArray(localOne.cdsVCredit)).toJson());
    platform.answer("consume/getConsumes", 200,
                    QJsonDocument(DataSetToJsonArray(local.cdsConsume)).toJson());
    // Switched on only after the local lists are read; from here on new windows ask the platform.
    // The token is emptied before the login of this platform is set.
    gShopWorkerQueueParameter.EnableOnlineMemberService = true;
    gShopWorkerQueueParameter.OnlineMemberServiceURI = platform.base();
    SetTorvixToken({});
    SetTorvixLogin(platform.login());
    // Rows are matched by F_ID, so their order is not compared, while the equal row counts rule
    // out extra bills. The fields of the local list are compared as text; a field found only in
    // the online list goes unnoticed.
    const auto same = [](TClientDataSet& aLocal, TClientDataSet& aOnline) {
        ASSERT_EQ(aOnline.RecordCount(), aLocal.RecordCount());
        for (aLocal.First(); !aLocal.Eof(); aLocal.Next()) {
            const QString id = aLocal.FieldByName(u"F_ID"_s)->AsString();
            ASSERT_TRUE(aOnline.Locate(u"F_ID"_s, OleVariant(id))) << id.toStdString();
            for (int f = 0; f < aLocal.FieldCount(); ++f) {
                const TField* l = aLocal.Field(f);
                EXPECT_EQ(aOnline.FieldByName(l->FieldName())->AsString(), l->AsString())
                    << id.toStdString() << " " << l->FieldName().toStdString();
            }
        }
    };
    {
        TCrediTForm online;
        wholeMonth(online);
        same(local.cdsVCredit, online.cdsVCredit);
        // For the consumption lines only the number is compared, not the contents.
        EXPECT_EQ(online.cdsConsume.RecordCount(), local.cdsConsume.RecordCount());
        TCrediTForm onlineOne;
        onlineOne.SetClientID(kMember);
        onlineOne.SetShowType(u"2"_s);
        same(localOne.cdsVCredit, onlineOne.cdsVCredit);
    }
    SetTorvixLogin({});
    QStringList asked;
    // Cuts a request down to its path: the leading slash and whatever follows the question mark
    // go, so "/credit/getCredits?a=1" becomes "credit/getCredits".
    for (const FakeTorvixPlatform::Request& r : platform.requests())
        asked << QString::fromUtf8(r.target.mid(1).split('?').first());
    // Equal lists alone could also have come from the shop's server; the recorded requests prove
    // that the platform was asked.
    EXPECT_TRUE(asked.contains(u"credit/getCredits"_s)) << asked.join(u' ').toStdString();
    EXPECT_TRUE(asked.contains(u"credit/getCreditsByClient"_s)) << asked.join(u' ').toStdString();
    EXPECT_TRUE(asked.contains(u"consume/getConsumes"_s)) << asked.join(u' ').toStdString();
}

// In cash: the bill is settled and its receipt printed; a bill the server will not settle
// (another station changed it) prints nothing and says so; a settled bill is not settled again.
TEST_F(CreditFrmTest, AFailedSettlementPrintsNoReceipt)
{
    TCrediTForm form;
    wholeMonth(form);
    ASSERT_TRUE(form.SelectCredit(u"C2"_s));
    boxes.answerNext(IDYES);
    form.RepayByWay(u"现金"_s);
    EXPECT_EQ(boxes.shown().first().text, u"确定用【 现金:50.00 】还帐吗？"_s);
    EXPECT_EQ(receipts, QStringList{u"CreditReturn.frf:C2"_s});
    // The open debt falls by the bill of 50, from 250 to 200.
    EXPECT_EQ(stored(u"F_CREDITMONEY"_s), Currency(200));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CREDIT WHERE F_ID = 'C2' AND F_TYPE = '现金'"_s), 1);

    // Another station changed C1's amount after the list was read.
    store().exec(u"UPDATE T_CREDIT SET F_CREDITMONEY = ? WHERE F_ID = 'C1'"_s, {money(199)});
    // The list is not loaded again after the change, so the window still works with 200 for C1
    // while the row says 199. The server has to notice the difference and refuse.
    ASSERT_TRUE(form.SelectCredit(u"C1"_s));
    boxes.clear();
    boxes.answerNext(IDYES);
    form.RepayByWay(u"银行卡"_s);
    // The single receipt is still the one of C2 from the first repayment.
    EXPECT_EQ(receipts.size(), 1);
    EXPECT_TRUE(boxes.lastText().startsWith(u"还账失败"_s)) << boxes.lastText().toStdString();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CREDIT WHERE F_ID = 'C1' AND F_CLEARCREDITDATE IS "
                    u"NULL"_s),
              1);

    // No answer is queued this time: a settled bill is turned down before the window asks for
    // confirmation.
    ASSERT_TRUE(form.SelectCredit(u"C2"_s));
    boxes.clear();
    form.RepayByWay(u"现金"_s);
    EXPECT_EQ(boxes.lastText(), u"当前记录已经还款！"_s);
    EXPECT_EQ(receipts.size(), 1);
}

// From the card: a wrong password is asked again, the bill of 200 takes 500 to 300 and the
// credit down by 200 with one log row, and the taking back gives the 200 back.
TEST_F(CreditFrmTest, AStoredValueRepaymentAndItsTakingBack)
{
    QStringList asked;
    // Each prompt takes the next entry, first the wrong password and then the right one. Once the
    // list is empty the asker returns false, as if the cashier had given up, so repeated asking
    // comes to an end.
    QStringList answers{u"999"_s, u"111"_s};
    TCrediTForm::SetPasswordAsker([&](const QString& aCaption, QString& oTyped) {
        asked << aCaption;
        if (answers.isEmpty())
            return false;
        oTyped = answers.takeFirst();
        return true;
    });
    TCrediTForm form;
    wholeMonth(form);
    ASSERT_TRUE(form.SelectCredit(u"C1"_s));
    form.RepayByStoredValue();
    // Two prompts mean one retry: the first caption names card and amount, the second reports the
    // wrong password.
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked.first(), u"卡号：A0000001 金额：200.00"_s);
    EXPECT_EQ(asked.last(), u"密码错误，请重新输入"_s);
    // The bill of 200 is taken from both figures: 500 - 200 = 300 on the card and 250 - 200 = 50
    // still owed.
    EXPECT_EQ(stored(u"F_CANCOSTMONEY"_s), Currency(300));
    EXPECT_EQ(stored(u"F_CREDITMONEY"_s), Currency(50));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_MONEYLOG WHERE F_KEYID = 'C1' AND F_ACTION = "
                    u"'储值卡还账'"_s),
              1);
    EXPECT_EQ(receipts, QStringList{u"CreditReturn.frf:C1"_s});

    // C2 was never repaid, so there is nothing to take back and the window only says so.
    ASSERT_TRUE(form.SelectCredit(u"C2"_s));
    boxes.clear();
    form.CancelRepay();
    EXPECT_EQ(boxes.lastText(), u"记录还没有还帐!"_s);
    ASSERT_TRUE(form.SelectCredit(u"C1"_s));
    boxes.clear();
    boxes.answerNext(IDYES);
    form.CancelRepay();
    EXPECT_TRUE(boxes.lastText().startsWith(u"确定取消用户为【 "_s))
        << boxes.lastText().toStdString();
    // Taking back adds the 200 to both figures again: 300 + 200 = 500 and 50 + 200 = 250. It
    // writes a log row under an action of its own.
    EXPECT_EQ(stored(u"F_CANCOSTMONEY"_s), Currency(500));
    EXPECT_EQ(stored(u"F_CREDITMONEY"_s), Currency(250));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_MONEYLOG WHERE F_KEYID = 'C1' AND F_ACTION = "
                    u"'取消储值卡还账'"_s),
              1);
    // C1 is open again after the taking back, so its receipt can no longer be printed a second
    // time.
    ASSERT_TRUE(form.SelectCredit(u"C1"_s));
    boxes.clear();
    form.ReprintReceipt();
    EXPECT_EQ(boxes.lastText(), u"未还账记录不能补打发票!"_s);
}

// With members' fingerprints a recognised finger settles without a password; a cashier who
// gives the finger up needs right 291 to type it. The member is told by SMS with his card's
// last digits, and the visual card prints with the receipt.
TEST_F(CreditFrmTest, AFingerSettlesTheStoredValueAndTheMemberIsTold)
{
    gShopWorkerQueueParameter.IsUseClientFingerPrints = true;
    gShopWorkerQueueParameter.IsUseViewCard = true;
    // The station setting for sending the SMS is written into the temporary folder, which is also
    // the program folder, before the window is created.
    TAppInfo station(dir.path());
    station.setIsCreditReturnAutoSend(true);
    QDir(dir.path()).mkpath(u"Report"_s);
    // An empty file is enough for the template, because the recording printer notes its name and
    // never reads it.
    QFile viewCard(dir.path() + u"/Report/CreditReturnViewCard.fr3"_s);
    ASSERT_TRUE(viewCard.open(QIODevice::WriteOnly));
    viewCard.close();
    store().exec(
        u"UPDATE T_CLIENT SET F_ISSMSAWOKE = 1, F_MOVETEL = '13800000009' WHERE F_ID = ?"_s,
        {kMember});
    // TearDown does not reset these two hooks, so the test keeps the earlier ones and puts them
    // back at its end.
    const auto savedFinger = TCardChangeEdiTForm::CheckFinger();
    const auto savedSms = TCrediTForm::SmsSender();
    using Finger = TCardChangeEdiTForm::FingerResult;
    // The hook below holds this variable by reference, so changing it between two repayments
    // changes the result of the next finger check.
    Finger finger = Finger::GaveUp;
    QStringList fingersAsked;
    TCardChangeEdiTForm::CheckFinger() = [&](QWidget*, const QString& aID) {
        fingersAsked << aID;
        return finger;
    };
    QStringList sent;
    TCrediTForm::SmsSender() = [&](const QString& aMobile, const QString& aText) {
        sent << aMobile + u'|' + aText;
    };
    int passwordsAsked = 0;
    // Counts the prompts and always gives up, so a password asked for by mistake would both show
    // in the count and stop the repayment.
    TCrediTForm::SetPasswordAsker([&](const QString&, QString&) {
        ++passwordsAsked;
        return false;
    });
    TCrediTForm form;
    wholeMonth(form);
    form.chkViewCard->setChecked(true);
    // Given up, without right 291: refused before any password.
    gPopedomValue[291 - 1] = u'5';
    ASSERT_TRUE(form.SelectCredit(u"C1"_s));
    form.RepayByStoredValue();
    EXPECT_EQ(boxes.lastText(), u"您没有在启用会员指纹验证时手工输入密码的权限."_s);
    EXPECT_EQ(passwordsAsked, 0);
    EXPECT_EQ(stored(u"F_CANCOSTMONEY"_s), Currency(500));
    // Recognised: no password, settled, told.
    finger = Finger::Verified;
    ASSERT_TRUE(form.SelectCredit(u"C1"_s));
    form.RepayByStoredValue();
    // The finger is asked for once in each of the two repayments, each time for the member of the
    // bill.
    EXPECT_EQ(fingersAsked, (QStringList{kMember, kMember}));
    EXPECT_EQ(passwordsAsked, 0);
    EXPECT_EQ(stored(u"F_CANCOSTMONEY"_s), Currency(300));
    // The order counts: the visual card prints before the receipt. Its data carry no F_ID, so it
    // is noted by the card number.
    EXPECT_EQ(receipts,
              (QStringList{u"CreditReturnViewCard.fr3:A0000001"_s, u"CreditReturn.frf:C1"_s}));
    ASSERT_EQ(sent.size(), 1);
    EXPECT_TRUE(sent.first().startsWith(u"13800000009|"_s)) << sent.first().toStdString();
    EXPECT_TRUE(sent.first().contains(u"尾号0001"_s)) << sent.first().toStdString();
    EXPECT_TRUE(sent.first().contains(u"还款200"_s)) << sent.first().toStdString();
    EXPECT_TRUE(sent.first().contains(u"可消费金额为300"_s)) << sent.first().toStdString();
    // The window's hints and its report commands.
    EXPECT_EQ(form.chkPrint->toolTip(), u"自动打印单据已开启"_s);
    // The window has not been shown yet, so isVisible would be false for every child; isVisibleTo
    // tells whether the button would appear once the window does.
    EXPECT_TRUE(form.btnDesignViewCard->isVisibleTo(&form));
    form.resize(1366, 768);
    form.show();
    QApplication::processEvents();
    saveScreenshot(form, u"CreditForm-viewcard"_s);
    // Emptied so that the two reports printed next are the only ones counted.
    receipts.clear();
    form.PrintList();
    form.PrintItemDetail();
    EXPECT_EQ(receipts.size(), 2);
    TCardChangeEdiTForm::CheckFinger() = savedFinger;
    TCrediTForm::SmsSender() = savedSms;
}

// The stored-value repayment of a platform member: the password compared sealed against the
// platform's, the bill read from the platform, one save there with the member lowered by the
// bill, the bill settled "储值卡" and the "储值卡还账" log row; the shop's server is not
// touched, and a save the platform refuses prints no receipt.
TEST_F(CreditFrmTest, AStoredValueRepaymentOnline)
{
    TCrediTForm local;
    wholeMonth(local);
    // The conversion to JSON takes the current record, so C1 has to be the current one first.
    ASSERT_TRUE(local.cdsVCredit.Locate(u"F_ID"_s, OleVariant(u"C1"_s)));
    const QJsonObject bill = DataSetToJsonObject(local.cdsVCredit);
    FakeTorvixPlatform platform;
    platform.answer("credit/getCredits", 200,
                    QJsonDocument(DataSetToJsonArray(local.cdsVCredit)).toJson());
    platform.answer("consume/getConsumes", 200, "[]");
    // The single bill is the same record as in the list, so the amount the window shows agrees
    // with the one it reads again before saving.
    platform.answer("credit/id/C1", 200, QJsonDocument(bill).toJson());
    platform.answer("credit/save", 200, R"({"boolResult":true})");
    // The member's password is held sealed, and both sides must use the same key for the
    // comparison to succeed, so the station's own key is used here.
    const QString key = TKivAppInfo(stationFolder() + u'/').SettingsCipherKey();
    platform.addMember({{u"id"_s, kMember},
                        {u"name"_s, u"王芳"_s},
                        {u"state"_s, u"正常"_s},
                        {u"canCostMoney"_s, 500},
                        {u"creditMoney"_s, 250},
                        {u"password"_s, TKivSystem::PowerEncry(u"111"_s, key)}});
    gShopWorkerQueueParameter.EnableOnlineMemberService = true;
    gShopWorkerQueueParameter.OnlineMemberServiceURI = platform.base();
    SetTorvixToken({});
    SetTorvixLogin(platform.login());
    QStringList answers{u"999"_s, u"111"_s};
    QStringList asked;
    TCrediTForm::SetPasswordAsker([&](const QString& aCaption, QString& oTyped) {
        asked << aCaption;
        if (answers.isEmpty())
            return false;
        oTyped = answers.takeFirst();
        return true;
    });
    // Collects the bodies of the save requests anew on each call; requests for lists and for the
    // single bill are passed over.
    const auto saves = [&platform] {
        QList<QJsonObject> out;
        for (const auto& r : platform.requests())
            if (r.target.endsWith("credit/save"))
                out << QJsonDocument::fromJson(r.body).object();
        return out;
    };
    {
        TCrediTForm form;
        wholeMonth(form);
        ASSERT_TRUE(form.SelectCredit(u"C1"_s));
        form.RepayByStoredValue();
        // value(1) gives an empty text if there was only one prompt, so the check fails instead of
        // reading past the end of the list.
        EXPECT_EQ(asked.value(1), u"密码错误，请重新输入"_s);
        const QList<QJsonObject> sent = saves();
        // Must hold before the first element is used, as indexing an empty list is not allowed.
        ASSERT_EQ(sent.size(), 1) << boxes.lastText().toStdString();
        const QJsonObject client = sent[0].value(u"clientDTO"_s).toObject();
        const QJsonObject credit = sent[0].value(u"creditDTO"_s).toObject();
        const QJsonObject log = sent[0].value(u"moneyLog"_s).toObject();
        // Finds a key whatever its letter case. A missing key gives a null value, which reads as 0
        // or as empty text and so fails the checks for amounts and names.
        const auto value = [](const QJsonObject& o, const QString& aKey) -> QJsonValue {
            for (auto it = o.begin(); it != o.end(); ++it)
                if (it.key().compare(aKey, Qt::CaseInsensitive) == 0)
                    return it.value();
            return QJsonValue();
        };
        // The member goes out with the new totals and not with the difference: 500 - 200 = 300 and
        // 250 - 200 = 50.
        EXPECT_EQ(value(client, u"canCostMoney"_s).toDouble(), 300);
        EXPECT_EQ(value(client, u"creditMoney"_s).toDouble(), 50);
        EXPECT_EQ(value(credit, u"type"_s).toString(), u"储值卡"_s);
        EXPECT_FALSE(value(credit, u"clearCreditDate"_s).toString().isEmpty());
        EXPECT_EQ(value(log, u"action"_s).toString(), u"储值卡还账"_s);
        EXPECT_EQ(value(log, u"keyId"_s).toString(), u"C1"_s);
        EXPECT_EQ(receipts, QStringList{u"CreditReturn.frf:C1"_s});
    }
    // The shop's own server keeps its figures: the platform holds this member.
    EXPECT_EQ(stored(u"F_CANCOSTMONEY"_s), Currency(500));
    EXPECT_EQ(stored(u"F_CREDITMONEY"_s), Currency(250));
    {
        // From now on the platform answers the save with false. Only the right password is queued,
        // so the failure can come from the save and not from the password.
        platform.answer("credit/save", 200, R"({"boolResult":false})");
        answers = {u"111"_s};
        receipts.clear();
        TCrediTForm form;
        wholeMonth(form);
        ASSERT_TRUE(form.SelectCredit(u"C1"_s));
        form.RepayByStoredValue();
        EXPECT_TRUE(boxes.lastText().startsWith(u"更新挂账信息有错误产生，请检查！"_s))
            << boxes.lastText().toStdString();
        EXPECT_TRUE(receipts.isEmpty());
    }
    // The login is process-wide while the platform is local to this test, so it is emptied before
    // the platform goes.
    SetTorvixLogin({});
}

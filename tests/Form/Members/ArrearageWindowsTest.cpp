/*
 * Drives the debt editor and the debt list as real widgets, then compares what the message boxes
 * say with what the store, or a fake online platform, has received. The fixture starts a server
 * pool, builds the shared data modules on top of it and fills the process-wide settings that the
 * windows read; teardown puts those settings back. Small helpers open an editor, type, save and
 * hand back the box's text, so a test reads as a run of entries followed by a look at the rows and
 * the member's arrears. Event handlers are called by hand where typing through code would not fire
 * them. Two static hooks, the list's editor runner and the slip printer, stand in for modal
 * windows and paper, and they outlive a single test.
 */
#include "ArrearageBrowseFrm.h"
#include "ArrearageEdiTFrm.h"

#include "Screenshot.h"
#include "TestServer.h"

#include "../../online/FakeTorvixPlatform.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "KivHttp.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "SearchFrm.h"
#include "TorvixBase.h"
#include "WindowServices.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedDataModules.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"
#include "proxies/SearchConditionRuleClient.h"
#include "proxies/ShopRuleClient.h"
#include "report/Report.h"
#include "report/ReportPrepared.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace arrearage_windows_test {

const QString kMember = u"A0000001"_s;

// The demo shop 001 on loopback, the administrator logged in, member A0000001 owing nothing,
// the clock at 1 December 2026, 10:00.
class ArrearageWindowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The pool comes before the data modules, and TearDown releases the two in the opposite
        // order.
        server.installPool(4, 5000);
        modules = std::make_unique<TSharedDataModules>(dir.path());
        // Both records are process-wide, so they are copied before the first change below;
        // TearDown writes the copies back whole, which also undoes whatever a test body switched
        // on.
        savedShop = gShopWorkerQueueParameter;
        savedSystem = gSystemParameter;
        gSystemParameter.IsDataUpLoad = false;
        gShopWorkerQueueParameter.EnableOnlineMemberService = false;
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        gPopedomValue = QString(400, u'6');
        // The lambda captures the fixture, so TearDown has to replace it before the fixture and
        // its temporary folder are gone.
        windowServices().programFolder = [this] { return dir.path(); };
        CdsDSSM->cdsShop->SetData(TShopRuleClient().GetAll(true));
        // The member's total and the debt rows are cleared together: arrears() then equals the sum
        // of what the test itself enters, which is what the expected amounts count on.
        store().exec(u"UPDATE T_CLIENT SET F_ARREARAGEMONEY = 0 WHERE F_ID = ?"_s, {kMember});
        store().exec(u"DELETE FROM T_ARREARAGE"_s);
    }
    void TearDown() override
    {
        // The hook is static and one test swaps in a lambda that fills the editor by itself.
        // Setting the modal run again here keeps that lambda from answering in later tests.
        TArrearageBrowseForm::Editor() = [](TArrearageEdiTForm& aEditor) { aEditor.exec(); };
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
    // A missing member is recorded as a failure by the EXPECT; an amount that cannot be read
    // counts as zero.
    Currency arrears()
    {
        QSqlQuery q =
            store().exec(u"SELECT F_ARREARAGEMONEY FROM T_CLIENT WHERE F_ID = ?"_s, {kMember});
        EXPECT_TRUE(q.next());
        return store().driver().readMoney(q.value(0)).value_or(Currency());
    }
    // The stored rows: "id:type:money:state" by id.
    QString rows()
    {
        // F_ID decides the order of rows with the same date. A repayment has no state, so its
        // entry ends with a bare colon, as in "id:还款:49.99:". An empty table gives an empty
        // string, which compares equal to QString().
        QSqlQuery q = store().exec(u"SELECT F_ID, F_TYPE, F_MONEY, COALESCE(F_STATE, '') FROM "
                                   u"T_ARREARAGE ORDER BY F_DATE, F_ID"_s);
        QStringList all;
        while (q.next())
            all << u"%1:%2:%3:%4"_s.arg(
                q.value(0).toString(), q.value(1).toString(),
                store().driver().readMoney(q.value(2)).value_or(Currency()).toString(2),
                q.value(3).toString());
        return all.join(u' ');
    }
    QString lastID()
    {
        // The exact reverse of the order in rows(), so the first record is the last entry there.
        // Tests call it straight after a save to learn the id the new row was given; with no rows
        // it returns an empty string.
        QSqlQuery q = store().exec(u"SELECT F_ID FROM T_ARREARAGE ORDER BY F_DATE DESC, F_ID "
                                   u"DESC"_s);
        return q.next() ? q.value(0).toString() : QString();
    }
    // A debt typed and saved in the editor: the box's message, empty when it saved.
    QString enterDebt(const QString& aMoney, const QDate& aDue)
    {
        TArrearageEdiTForm w;
        w.SetMoneyType(u"欠款"_s);
        w.SetAutoID(QString());
        w.dbedtClientID->setText(kMember);
        // Setting the text moves no focus, so the handler for leaving the box is called directly;
        // it is the step that looks the member up.
        w.dbedtClientIDExit();
        w.dbeMoney->setText(aMoney);
        // An invalid date, which is what {} passes, empties the box instead of writing a date.
        w.cxdbedtBackDate->setText(aDue.isValid() ? aDue.toString(u"yyyy-MM-dd"_s) : QString());
        // Cleared after the card lookup and just before the save, so the text returned below comes
        // from the save and not from an earlier box.
        boxes.clear();
        return w.bbtnSaveClick() ? QString() : boxes.lastText();
    }
    QString enterRepayment(const QString& aDebt, const QString& aMoney)
    {
        TArrearageEdiTForm w;
        w.SetMoneyType(u"还款"_s);
        // No card is typed for a repayment: the id of the debt is what ties it to a member and to
        // an open amount.
        w.SetAutoID(aDebt);
        w.dbeMoney->setText(aMoney);
        boxes.clear();
        return w.bbtnSaveClick() ? QString() : boxes.lastText();
    }
    static void showAt1366(QWidget& w)
    {
        w.resize(1366, 768);
        w.show();
        // Events are handled once for the show itself and again after a short wait, so that
        // layout, focus and painting have settled before a test looks at the window or takes its
        // picture.
        QApplication::processEvents();
        QTest::qWait(20);
        QApplication::processEvents();
    }

    TestServer server;
    // Declared before the modules, which are built on its path, so the folder is destroyed after
    // them.
    QTemporaryDir dir;
    std::unique_ptr<TSharedDataModules> modules;
    TShopWorkerQueueParameter savedShop;
    TSystemParameter savedSystem;
    RecordingMessageBox boxes;
    // Members are built before SetUp runs, so the rows SetUp touches and the dates the tests
    // compute share one clock: today is 2026-12-01 and "tomorrow" is 2026-12-02.
    ScopedFixedClock clock{QDateTime(QDate(2026, 12, 1), QTime(10, 0))};
};

} // namespace arrearage_windows_test

using namespace arrearage_windows_test;

// A debt is checked as typed and stored with the member's arrears; a repayment may pay at
// most what is open on its debt, and the one that covers it settles the debt.
TEST_F(ArrearageWindowsTest, ADebtAndItsRepaymentsMoveTheArrearsAndSettleIt)
{
    const QDate today = Clock::currentDate();
    {
        TArrearageEdiTForm w;
        w.SetMoneyType(u"欠款"_s);
        w.SetAutoID(QString());
        // The window must really be shown here: a child of a hidden window reports itself as not
        // visible, so the check on dbcbType below would pass without proving anything.
        showAt1366(w);
        EXPECT_EQ(w.focusWidget(), w.dbedtClientID);
        EXPECT_FALSE(w.dbcbType->isVisible()) << "a debt has no payment kind";
        w.dbedtClientID->setText(u"NOBODY"_s);
        w.dbedtClientIDExit();
        EXPECT_EQ(boxes.lastText(), u"无此卡号，请检查！"_s);
        w.dbedtClientID->setText(kMember);
        w.dbedtClientIDExit();
        EXPECT_FALSE(w.dbtCleintName->text().isEmpty());
        w.dbeMoney->setText(u"50"_s);
        w.cxdbedtBackDate->setText(today.addDays(1).toString(u"yyyy-MM-dd"_s));
        saveScreenshot(w, u"ArrearageEdiTForm"_s);
    }
    EXPECT_EQ(enterDebt(u""_s, {}), u"金额不能为空！"_s);
    EXPECT_EQ(enterDebt(u"0"_s, {}), u"欠款金额不能为 0 ,请输入欠款金额！"_s);
    // The limit lies between today and tomorrow: a due date equal to today is refused here, and
    // the same 50 due tomorrow is accepted below.
    EXPECT_EQ(enterDebt(u"50"_s, today), u"还款日期不能早于日期！"_s);
    // Covers the three refused saves and also the window above, which was filled in but closed
    // without saving.
    EXPECT_EQ(rows(), QString());
    EXPECT_EQ(enterDebt(u"50"_s, today.addDays(1)), QString());
    const QString debt = lastID();
    EXPECT_EQ(rows(), debt + u":欠款:50.00:未还清"_s);
    EXPECT_EQ(arrears(), Currency(50));

    // The limit is tested to the cent: with 50.00 open, 50.01 is refused, 49.99 leaves 0.01, and
    // paying that 0.01 brings the open part to zero and settles the debt.
    EXPECT_EQ(enterRepayment(debt, u"50.01"_s), u"还款数不能大于欠款数！"_s);
    EXPECT_EQ(enterRepayment(debt, u"49.99"_s), QString());
    const QString first = lastID();
    // The debt row keeps its full 50.00 after a part payment. What is still open follows from the
    // repayment rows beside it, not from a reduced amount.
    EXPECT_EQ(rows(), debt + u":欠款:50.00:未还清 "_s + first + u":还款:49.99:"_s);
    EXPECT_EQ(arrears(), Currency::fromString(u"0.01"));
    EXPECT_EQ(enterRepayment(debt, u"0.01"_s), QString());
    // Just the beginning is compared, because the debt sorts first and the two repayments after it
    // do not matter for its state.
    EXPECT_TRUE(rows().startsWith(debt + u":欠款:50.00:已还清"_s)) << rows().toStdString();
    EXPECT_EQ(arrears(), Currency());
    QSqlQuery logs =
        store().exec(u"SELECT COUNT(*) FROM T_MONEYLOG WHERE F_MEMBERID = ?"_s, {kMember});
    ASSERT_TRUE(logs.next());
    EXPECT_EQ(logs.value(0).toInt(), 0) << "debts write no balance log";
}

// The list with its due filter: with 1 reminder day a debt due tomorrow shows, one due the
// day after does not. Deleting the repayment that settled a debt reopens the debt with it.
TEST_F(ArrearageWindowsTest, TheListShowsWhatFallsDueAndADeletedRepaymentReopensItsDebt)
{
    const QDate today = Clock::currentDate();
    ASSERT_EQ(enterDebt(u"30"_s, today.addDays(1)), QString());
    const QString soon = lastID();
    ASSERT_EQ(enterDebt(u"20"_s, today.addDays(2)), QString());
    const QString later = lastID();

    TArrearageBrowseForm w;
    w.cxdtedtStart->clear();
    w.cxdtedtEnd->clear();
    w.btnRefreshClick();
    showAt1366(w);
    EXPECT_EQ(w.cxgrdArrearage->model()->rowCount(), 2);
    // SelectDebt does two jobs in this test: its result tells whether the list currently shows the
    // debt, and on success that debt becomes the one the buttons act on.
    EXPECT_TRUE(w.SelectDebt(soon));
    // "设置(&O)": a column unticked is hidden on "确定".
    w.bbtnOptionClick();
    // Asserted rather than expected, so the test stops here instead of indexing past the end. The
    // same index, 5, is used for the check box and for the grid column.
    ASSERT_EQ(w.chkColumns.size(), 17);
    EXPECT_TRUE(w.chkColumns[5]->isChecked());
    w.chkColumns[5]->setChecked(false);
    w.ApplyColumnChoice();
    EXPECT_TRUE(w.cxgrdArrearage->view()->isColumnHidden(5));
    EXPECT_FALSE(w.pnlColumns->isVisible());
    // The rejected text falls back to "1", and that is the number of reminder days the due filter
    // works with next: 2 December is inside it, 3 December is not.
    w.edtAmount->setText(u"x2"_s);
    EXPECT_EQ(w.edtAmount->text(), u"1"_s) << "a pasted text that is no number";
    w.cbIsBackArrearage->setChecked(true); // as the reminder label "欠款" ticks it
    EXPECT_TRUE(w.SelectDebt(soon)) << "due tomorrow";
    EXPECT_FALSE(w.SelectDebt(later)) << "due the day after";
    w.edtAmount->setText(u"2"_s);
    // Leaving the box is simulated so that the new number takes effect. With 2 days the limit
    // moves to 3 December and the later debt comes in.
    w.edtAmountExit();
    EXPECT_TRUE(w.SelectDebt(later));

    // "还款" of the current debt through the editor; the settled debt is never due.
    TArrearageBrowseForm::Editor() = [](TArrearageEdiTForm& aEditor) {
        // Replaces the modal run, which would wait for a user. It pays the full 30 of the debt and
        // so settles it.
        aEditor.dbeMoney->setText(u"30"_s);
        aEditor.bbtnSaveClick();
    };
    ASSERT_TRUE(w.SelectDebt(soon));
    w.btnBackArrearrageClick();
    const QString settling = lastID();
    // 30 + 20 owed, less the 30 just repaid.
    EXPECT_EQ(arrears(), Currency(20));
    EXPECT_FALSE(w.SelectDebt(soon));
    // The due filter hides the settled debt, so it has to be switched off before that debt can be
    // selected again.
    w.cbIsBackArrearage->setChecked(false);
    w.cbIsBackArrearageClick();
    ASSERT_TRUE(w.SelectDebt(soon));
    QApplication::processEvents();
    saveScreenshot(w, u"ArrearageBrowseForm"_s);

    // Deleting the repayment that settled the debt reopens it in the same call.
    ASSERT_TRUE(w.SelectRepayment(settling));
    // The answer is queued before the click, because the handler asks its question while it is
    // running.
    boxes.answerNext(IDYES);
    w.btnBackArrearageDeleteClick();
    // The question is still the last box shown, so the deletion went through without a further
    // message.
    EXPECT_EQ(boxes.shown().last().text, u"您真的要删除吗？"_s);
    EXPECT_EQ(arrears(), Currency(50));
    EXPECT_EQ(rows(), soon + u":欠款:30.00:未还清 "_s + later + u":欠款:20.00:未还清"_s);
    // A debt that still has a repayment is refused by the server, in its words.
    ASSERT_EQ(enterRepayment(later, u"5"_s), QString());
    // The repayment was entered in a separate window, so this list has to be read again.
    w.btnRefreshClick();
    ASSERT_TRUE(w.SelectDebt(later));
    boxes.answerNext(IDYES);
    w.btnArrearageDeleteClick();
    // The beginning alone is compared; the server's own words follow it.
    EXPECT_TRUE(boxes.lastText().startsWith(u"删除失败！"_s)) << boxes.lastText().toStdString();
    ASSERT_TRUE(w.SelectDebt(soon));
    boxes.answerNext(IDYES);
    w.btnArrearageDeleteClick();
    EXPECT_FALSE(rows().contains(soon));
    // Of the 50 owed, 5 was repaid on the later debt and the 30 went with its deleted row, which
    // leaves 20 - 5 = 15.
    EXPECT_EQ(arrears(), Currency(15));
}

// The shop's members on the online platform: their debts are read, saved and deleted there
// and never reach the shop's server.
TEST_F(ArrearageWindowsTest, OnlineTheDebtsGoToThePlatform)
{
    FakeTorvixPlatform platform;
    // The switch, the address and the login are in place before TorvixLoginIfEnabled is called,
    // and the token is emptied first so that none is carried over from before.
    gShopWorkerQueueParameter.EnableOnlineMemberService = true;
    gShopWorkerQueueParameter.OnlineMemberServiceURI = platform.base();
    // The business day starts at 06:00:00 and ends one second before the next one; this start time
    // is looked for in the list's request further down.
    gSystemParameter.BusinessStartTime = u"06:00:00"_s;
    gSystemParameter.BusinessEndTime = u"05:59:59"_s;
    SetTorvixToken({});
    SetTorvixLogin(platform.login());
    TorvixLoginIfEnabled();
    platform.addMember(QJsonObject{{u"id"_s, u"W0000009"_s},
                                   {u"name"_s, u"线上客"_s},
                                   {u"state"_s, u"正常"_s},
                                   {u"arrearageMoney"_s, 20},
                                   {u"canCostMoney"_s, 0}});
    // Walks from the newest request to the oldest, so after a repeated save it returns the body of
    // the last attempt. The leading slash of the target is cut off before comparing. With no match
    // it returns an empty object, and the checks then fail on missing values.
    const auto body = [&](const QByteArray& aPath) {
        for (qsizetype i = platform.requests().size() - 1; i >= 0; --i)
            if (platform.requests()[i].target.mid(1).startsWith(aPath))
                return QJsonDocument::fromJson(platform.requests()[i].body).object();
        return QJsonObject();
    };
    const QDate today = Clock::currentDate();

    // A new debt: the member's arrears raised by it, the row and the member in one request.
    platform.answer("arrearage/saveArrearage", 200, R"({"boolResult":false})");
    {
        TArrearageEdiTForm w;
        w.SetMoneyType(u"欠款"_s);
        w.SetAutoID(QString());
        w.dbedtClientID->setText(u"W0000009"_s);
        w.dbedtClientIDExit();
        EXPECT_EQ(w.dbtCleintName->text(), u"线上客"_s);
        w.dbeMoney->setText(u"30.50"_s);
        w.cxdbedtBackDate->setText(today.addDays(1).toString(u"yyyy-MM-dd"_s));
        boxes.clear();
        // The refused save leaves the window open with its entries, and the second click repeats
        // the save from the same window.
        EXPECT_FALSE(w.bbtnSaveClick());
        EXPECT_EQ(boxes.lastText(), u"保存失败!"_s);
        platform.answer("arrearage/saveArrearage", 200, R"({"boolResult":true})");
        EXPECT_TRUE(w.bbtnSaveClick()) << boxes.lastText().toStdString();
    }
    const QJsonObject saved = body("arrearage/saveArrearage");
    const QJsonObject row = saved.value(u"arrearage"_s).toObject();
    EXPECT_EQ(row.value(u"clientid"_s).toString(), u"W0000009"_s);
    EXPECT_EQ(row.value(u"type"_s).toString(), u"欠款"_s);
    EXPECT_EQ(row.value(u"money"_s).toDouble(), 30.5);
    // The platform holds 20 for the member, and 20 + 30.50 = 50.50. Adding the debt again on the
    // second attempt would have given 81.
    EXPECT_EQ(saved.value(u"client"_s).toObject().value(u"arrearageMoney"_s).toDouble(), 50.5)
        << "the arrears counted once, though the first save was refused";
    // A new debt changes no earlier row. The repayment below does send this part, with the debt it
    // settles.
    EXPECT_FALSE(saved.contains(u"oldArrearage"_s));
    EXPECT_EQ(rows(), QString()) << "nothing on the shop's server";

    // A repayment of the platform's debt D1 (50, 20 repaid): the open 30 settles it.
    platform.answer("arrearage/getArrearage/id/D1", 200,
                    R"([{"id":"D1","clientId":"W0000009","type":"欠款","money":50,)"
                    R"("state":"未还清","shopId":"001"}])");
    platform.answer("arrearage/getAlreadyBackMoney/id/D1", 200, R"({"decimalResult":20})");
    {
        TArrearageEdiTForm w;
        w.SetMoneyType(u"还款"_s);
        w.SetAutoID(u"D1"_s);
        // 50 from the debt's row less the 20 from the separate answer about money already repaid.
        // The save checks against this figure, so 30.01 is refused and 30 passes.
        EXPECT_EQ(w.Logic().OpenPart(), Currency(30));
        w.dbeMoney->setText(u"30.01"_s);
        boxes.clear();
        EXPECT_FALSE(w.bbtnSaveClick());
        EXPECT_EQ(boxes.lastText(), u"还款数不能大于欠款数！"_s);
        w.dbeMoney->setText(u"30"_s);
        // Relies on the accepting answer that was set for the same path when the new debt was
        // saved.
        EXPECT_TRUE(w.bbtnSaveClick()) << boxes.lastText().toStdString();
    }
    const QJsonObject repaid = body("arrearage/saveArrearage");
    // The settled debt travels in the same request as the repayment, which points back to it
    // through "backid".
    EXPECT_EQ(repaid.value(u"oldArrearage"_s).toObject().value(u"state"_s).toString(), u"已还清"_s);
    EXPECT_EQ(repaid.value(u"arrearage"_s).toObject().value(u"backid"_s).toString(), u"D1"_s);

    // The list asks for debts and repayments of the business day; a deletion shows the
    // platform's answer, a refused one "删除失败", and the lists are read again.
    platform.answer("arrearage/getArrearages", 200,
                    R"([{"id":"D2","clientId":"W0000009","type":"欠款","money":12.3,)"
                    R"("state":"未还清","backDate":"2026-12-02 00:00:00",)"
                    R"("factArrearageMoney":12.3}])");
    // Building the window is enough to send the two requests counted below, so the platform's
    // answer has to be set before this line.
    TArrearageBrowseForm list;
    QStringList asked;
    for (const FakeTorvixPlatform::Request& r : platform.requests())
        if (r.target.startsWith("/arrearage/getArrearages"))
            asked << QUrl::fromPercentEncoding(r.target);
    ASSERT_EQ(asked.size(), 2);
    EXPECT_TRUE(asked[0].contains(u"type=欠款"_s)) << asked[0].toStdString();
    EXPECT_TRUE(asked[1].contains(u"type=还款"_s)) << asked[1].toStdString();
    EXPECT_TRUE(asked[0].contains(u"06:00:00"_s)) << asked[0].toStdString();
    ASSERT_TRUE(list.SelectDebt(u"D2"_s));
    list.cbIsBackArrearage->setChecked(true);
    list.cbIsBackArrearageClick();
    EXPECT_TRUE(list.SelectDebt(u"D2"_s)) << "the platform's rows pass the due filter";
    platform.answer("arrearage/delArrearage", 200,
                    R"({"timeStamp":"2026-12-01 10:00:00","messages":["删除成功"]})");
    boxes.answerNext(IDYES);
    list.btnArrearageDeleteClick();
    // Put together from the answer's time stamp and its message, with a carriage return between
    // them.
    EXPECT_EQ(boxes.lastText(), u"时间:2026-12-01 10:00:00\r信息:删除成功"_s);
    const QJsonObject deleted = body("arrearage/delArrearage");
    EXPECT_EQ(deleted.value(u"arrearageId"_s).toString(), u"D2"_s);
    EXPECT_EQ(deleted.value(u"money"_s).toDouble(), 12.3);
    // D2 can be deleted a second time because the fake platform goes on listing it when the lists
    // are read again. On a failed request the box shows a fixed text, not the "refused" in the
    // body.
    platform.answer("arrearage/delArrearage", 500, R"({"error":"refused"})");
    boxes.answerNext(IDYES);
    list.btnArrearageDeleteClick();
    EXPECT_EQ(boxes.lastText(), u"删除失败"_s);
    EXPECT_EQ(rows(), QString());
    // The login and token are process-wide and TearDown does not touch them, so the test clears
    // them itself.
    SetTorvixLogin({});
    SetTorvixToken({});
}

// The query bar finds debts by the conditions of "V_ARREARAGE"; "在结果中查" narrows what the
// due filter left.
TEST_F(ArrearageWindowsTest, TheQueryBarNarrowsTheDebts)
{
    const QDate today = Clock::currentDate();
    ASSERT_EQ(enterDebt(u"30"_s, today.addDays(1)), QString());
    const QString soon = lastID();
    ASSERT_EQ(enterDebt(u"20"_s, today.addDays(1)), QString());
    const QString other = lastID();
    ASSERT_EQ(enterDebt(u"10"_s, today.addDays(5)), QString());
    const QString later = lastID();
    // The order matters: the condition is stored, then loaded into the shared data set, and the
    // window is built after that, so its query bar can offer the new entry.
    server.server().store().exec(
        u"INSERT INTO T_SEARCHCONDITION (F_TABLE, F_FIELDNAME, F_SHOWCAPTION, F_TYPE) VALUES "
        u"('V_ARREARAGE', 'F_ID', '单号', '')"_s);
    CdsDSSM->cdsSearchCondition->SetData(TSearchConditionRuleClient().GetAll(true));
    TArrearageBrowseForm w;
    // Probes the list one id at a time, so the result follows the order of entry and not the order
    // of the grid. The last id found stays selected.
    const auto listed = [&] {
        QStringList out;
        for (const QString& id : {soon, other, later})
            if (w.SelectDebt(id))
                out << id;
        return out;
    };
    ASSERT_EQ(listed(), (QStringList{soon, other, later}));
    TSearchFrame& bar = *w.SearchFrame1;
    ASSERT_EQ(bar.dblcSearchCondition->count(), 1);
    bar.dblcSearchCondition->setCurrentIndex(0);
    bar.dblcSearchConditionClick();
    bar.edtContent->setText(later);
    bar.bbtnFilterClick();
    EXPECT_EQ(listed(), QStringList{later});
    // The due filter starts afresh instead of narrowing the query's result: the debt just found is
    // due in five days and drops out, while the two due tomorrow come back.
    w.cbIsBackArrearage->setChecked(true);
    w.cbIsBackArrearageClick();
    EXPECT_EQ(listed(), (QStringList{soon, other}));
    bar.cbCondition->setCurrentIndex(1); // " <> "
    bar.edtContent->setText(soon);
    // Searches within the rows on display. The debt due in five days also differs from the id
    // typed, and its absence shows that the due filter's result was kept.
    bar.bbtnFilter1Click();
    EXPECT_EQ(listed(), QStringList{other});
}

// Leaving the card box: a stopped member is named but keeps his card number in the row; with
// verification words kept, a member whose word does not match leaves the row's card as it was.
TEST_F(ArrearageWindowsTest, LeavingTheCardBoxChecksTheMember)
{
    store().exec(u"UPDATE T_CLIENT SET F_STATE = '停用' WHERE F_ID = 'A0000002'"_s);
    store().exec(u"UPDATE T_CLIENT SET F_VerificationWord = 'forged' WHERE F_ID = 'A0000003'"_s);
    gShopWorkerQueueParameter.IsCompelVerificationClinetCanMoney = false;
    TArrearageEdiTForm w;
    w.SetMoneyType(u"欠款"_s);
    w.SetAutoID(QString());
    // Reads the card from the editor's row, not from the box, which would simply repeat what was
    // typed.
    const auto card = [&w] { return w.Logic().Arrearage().FieldByName(u"F_CLIENTID")->AsString(); };
    w.dbedtClientID->setText(u"A0000002"_s);
    w.dbedtClientIDExit();
    EXPECT_EQ(boxes.lastText(), u"此卡号已停用，请输入一个正常的卡号！"_s);
    EXPECT_EQ(card(), u"A0000002"_s);
    // Switched while the editor is open, and the next exit from the box already follows it.
    gShopWorkerQueueParameter.IsCompelVerificationClinetCanMoney = true;
    w.dbedtClientID->setText(u"A0000003"_s);
    w.dbedtClientIDExit();
    EXPECT_EQ(boxes.lastText(), u"会员余额校验出错,请通知管理员!"_s);
    // The box now says A0000003, yet the row still holds the number from the step before.
    EXPECT_EQ(card(), u"A0000002"_s);
}

// "保存打印": the debt's slip after its save, and the repayment's with the debt's state.
TEST_F(ArrearageWindowsTest, SavingWithPrintPrintsTheSlipOfTheRow)
{
    // The forms are expected under "Report" in the program folder, which SetUp points at the
    // temporary folder. QFile::copy creates no directories, so the folder is made first.
    QDir().mkpath(dir.path() + u"/Report"_s);
    for (const QString& name : {u"Arrearage.frf"_s, u"BackArrearage.frf"_s})
        ASSERT_TRUE(QFile::copy(QStringLiteral(KIV_RECEIVE_REPORT_DIR) + u'/' + name,
                                dir.path() + u"/Report/"_s + name));
    QStringList printed;
    // Collects the text of each non-blank object on the prepared pages instead of printing.
    // simplified() folds runs of white space into one blank, so the expected strings can be
    // written with single spaces.
    TArrearageEdiTForm::SlipPrinter() = [&printed](TReport& aReport) {
        for (const TPreparedPage& page : aReport.Prepared().pages)
            for (const TPreparedObject& o : page.objects)
                if (!o.text.trimmed().isEmpty())
                    printed << o.text.simplified();
    };
    {
        TArrearageEdiTForm w;
        w.SetMoneyType(u"欠款"_s);
        w.SetAutoID(QString());
        w.chkPrint->setChecked(true);
        w.dbedtClientID->setText(kMember);
        w.dbedtClientIDExit();
        w.dbeMoney->setText(u"50"_s);
        ASSERT_TRUE(w.bbtnSaveClick()) << boxes.lastText().toStdString();
    }
    EXPECT_TRUE(printed.contains(u"欠款金额: 50.00"_s)) << printed.join(u'|').toStdString();
    EXPECT_TRUE(printed.contains(u"累计欠款: 50.00"_s)) << printed.join(u'|').toStdString();
    // Emptied so that the checks below see the repayment's slip alone.
    printed.clear();
    {
        TArrearageEdiTForm w;
        w.SetMoneyType(u"还款"_s);
        // The debt saved above is the one row stored so far, so the last id is its id.
        w.SetAutoID(lastID());
        EXPECT_TRUE(w.chkPrint->isChecked()) << "the box is kept between runs";
        w.dbeMoney->setText(u"20"_s);
        ASSERT_TRUE(w.bbtnSaveClick()) << boxes.lastText().toStdString();
    }
    // The slip names cash although the test picks no payment kind.
    EXPECT_TRUE(printed.contains(u"还款金额: 20.00 现金"_s)) << printed.join(u'|').toStdString();
    // 20 of 50 is paid, so 30 stays open and the slip shows the debt as not settled.
    EXPECT_TRUE(printed.contains(u"未还清"_s)) << printed.join(u'|').toStdString();
    // The collecting lambda refers to a local list, so the static hook must let go of it before
    // the test returns.
    TArrearageEdiTForm::SlipPrinter() = [](TReport&) {};
}

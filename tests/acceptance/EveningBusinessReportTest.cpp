/*
 * Checks two uses of one report window, the manager's income report and the cashier's hand-over,
 * against sums read straight from the store. The fixture writes a small evening of known amounts
 * into the current business day, and the test opens the window through the dispatcher's menu
 * command. A modal runner set beforehand receives the window, works its controls and copies what
 * it shows into the test's locals, which are compared once Run has returned. The runner and the
 * report output are static hooks, so they have to be cleared before the next test.
 */
#include "EveningDesk.h"

#include "../online/FakeWeChatRelay.h"
#include "MainCommandDispatcher.h"
#include "ReportForms.h"
#include "WorkerSaleReportFrm.h"

#include "AppInfo.h"
#include "CheckComboBox.h"
#include "DateTime.h"
#include "Gbk.h"
#include "KivDeskRoutines.h"
#include "ParameterRecord.h"
#include "ReportsGateway.h"
#include "SmsOutbox.h"
#include "WeChatPushMessages.h"
#include "WindowServices.h"
#include "proxies/UserRuleClient.h"
#include "report/Report.h"
#include "report/ReportOutput.h"
#include "report/ReportPreviewFrm.h"
#include "store/Store.h"
#include "store/UserPassword.h"

#include "dataset/ClientDataSet.h"

#include <QFile>
#include <QJsonObject>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace EveningBusinessReportSteps {

class EveningBusinessReport : public EveningDesk
{
protected:
    // The hooks hold lambdas that refer to locals of the test body, which are gone by now. The
    // report output has no scope guard in the tests and is cleared only here.
    void TearDown() override
    {
        TMainCommandDispatcher::SetModalRunner({});
        TReportOutput::SetOutput({});
        EveningDesk::TearDown();
    }
    // The evening of shop 001: a cash bill of 232.00, a new card sold for 500.00 and a
    // member's top-up of 300.00, minutes into the business day.
    void eveningOf(const QString& aDayStart)
    {
        Store& store = server->server().store();
        // The times count from the start of the business day, not from now. With a start of
        // 08:00:00 the bill falls at 08:11:00 and both recharges at 08:16:00, so the hour of the
        // test run does not move them. The argument has to match this format exactly, or the time
        // is invalid.
        const QDateTime at = QDateTime::fromString(aDayStart, u"yyyy-MM-dd HH:mm:ss"_s).addSecs(60);
        const auto m = [&store](qint64 yuan) { return store.driver().moneyValue(Currency(yuan)); };
        const QString room = text(u"SELECT MIN(F_ID) FROM T_ROOM WHERE F_SHOPID = '001'"_s);
        store.exec(u"INSERT INTO T_CHECKOUT (F_ID, F_SHOPID, F_DATETIME, F_CONSUME, F_GATHERING, "
                   u"F_GATHERINGSUM, F_ROOMID, F_TYPE, F_USERID) VALUES ('E70K1', '001', ?, ?, "
                   u"?, ?, ?, '现金', 'admin')"_s,
                   {at.addSecs(600), m(232), m(232), m(232), room});
        // The bill's payment is a row of its own; the hand-over test takes its cash figure from
        // here, not from the bill.
        store.exec(u"INSERT INTO T_CHECKOUTPAYMENT (F_ID, F_CHECKOUTID, F_TYPE, F_GATHERING) "
                   u"VALUES ('E70K1-1', 'E70K1', '现金', ?)"_s,
                   {m(232)});
        const QString member = text(u"SELECT MIN(F_ID) FROM T_CLIENT WHERE F_SHOPID = '001'"_s);
        int autoId = 97000;
        // One pass per recharge, both for the same member. The types '新增' and '续充' decide whether
        // the reports count the amount as a card sale or a top-up. F_AUTOID is raised before use,
        // so the rows get 97001 and 97002.
        for (const auto& [id, kind, yuan] :
             {std::tuple{u"E70S1"_s, u"新增"_s, 500}, std::tuple{u"E70S2"_s, u"续充"_s, 300}}) {
            store.exec(u"INSERT INTO T_SUPPLEMENT (F_AUTOID, F_ID, F_CLIENTID, F_SHOPID, "
                       u"F_DATETIME, F_MONEY, F_CANCOSTMONEY, F_CLIENTCANCOSTMONEY, F_TYPE, "
                       u"F_USERID, F_SUPPLEMENTTYPE) VALUES (?, ?, ?, '001', ?, ?, ?, ?, '现金', "
                       u"'admin', ?)"_s,
                       {++autoId, id, member, at.addSecs(900), m(yuan), m(yuan), m(yuan), kind});
        }
    }
    // The shop's manager: the income report (22), the period (109), the shops (23) and every
    // cashier's takings (18); not the unreduced figures (108).
    void managerTakesOver()
    {
        // One character per right, with right n at index n - 1: right 22 is set at index 21, while
        // index 107 keeps its '0', so right 108 is withheld.
        QString rights(400, u'0');
        for (int right : {22, 109, 23, 18})
            rights[right - 1] = u'6';
        server->server().store().exec(
            u"INSERT INTO T_USER (F_USERNAME, F_PASSWORD, F_POPEDOMVALUE, F_USEFULSTATE, "
            u"F_SHOPID) VALUES ('manager', ?, ?, 0, '001')"_s,
            {hashUserPassword(u"manager-pw"_s), rights});
        QString message, popedom, shop;
        // A failed assertion leaves only this method; the calling test would carry on with the
        // cashier's name and rights.
        ASSERT_TRUE(TUserRuleClient().Login(u"manager"_s, u"manager-pw"_s, message, popedom, shop))
            << message.toStdString();
        // The login goes through the client directly, so the user name and rights that the desk
        // works with are set here by hand.
        gUserName = u"manager"_s;
        gPopedomValue = popedom;
    }
    // The SQL needs exactly two placeholders, the start of the period first and its end second.
    Currency stored(const QString& aSql, const QString& aFrom, const QString& aTo)
    {
        return money(aSql, {QDateTime::fromString(aFrom, u"yyyy-MM-dd HH:mm:ss"_s),
                            QDateTime::fromString(aTo, u"yyyy-MM-dd HH:mm:ss"_s)});
    }
};

// Walks the data set's own cursor and leaves it at the end, so a caller that needs the current row
// has to reposition. An empty data set gives zero.
Currency ebrSum(TClientDataSet& aData, const QString& aField)
{
    Currency total;
    for (aData.First(); !aData.Eof(); aData.Next())
        total += aData.FieldByName(aField)->AsCurrency();
    return total;
}

} // namespace EveningBusinessReportSteps

using EveningBusinessReportSteps::EveningBusinessReport;

// At the end of the evening the manager opens "营业收入报表" from the menu for the shop and
// refreshes it: the day's row holds the evening's checkouts, card sales and top-ups to the
// cent, as the store holds them.
TEST_F(EveningBusinessReport, TheManagersIncomeReportIsTheEveningsCheckoutsAndRecharges)
{
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    QString from, to, day;
    BusinessDayWindow(gSystemParameter.BusinessStartTime, gSystemParameter.BusinessEndTime,
                      Clock::currentDateTime(), from, to, day);
    // The rows are written before the window opens, so the refresh finds them.
    eveningOf(from);
    managerTakesOver();
    // The shop shows its figures whole to those without right 108 (the percentage's reduction
    // is the hand-over's and the templates' own step).
    gShopWorkerQueueParameter.BusinessPercentage = 100;

    RegisterReportForms();
    QString title, task;
    QList<int> messages;
    // Reading a missing key yields a zero amount, so a column the report did not deliver shows up
    // as a failed comparison below.
    std::map<QString, Currency> shown;
    bool hintBefore = false;
    // Gets the window that the menu command opens. Windows of another type are dismissed with 0,
    // and the locals then keep their starting values, which the checks after Run report.
    TMainCommandDispatcher::SetModalRunner([&](QWidget& aWindow) {
        auto* report = qobject_cast<TWorkerSaleReporTForm*>(&aWindow);
        if (!report)
            return 0;
        report->resize(1366, 768);
        report->show();
        title = report->windowTitle();
        // Taken before the search: the hint is visible and no data is open yet.
        hintBefore = report->pnlHint->isVisible() && !report->cdsMain.Active();
        // Sets the tick of every entry, so shops ticked beforehand are cleared and 001 alone
        // remains.
        for (int i = 0; i < report->cxccbShop->ItemCount(); ++i)
            report->cxccbShop->SetChecked(i, report->cxccbShop->ShortDescription(i) == u"001"_s);
        report->bbtnSearch->click();
        // The search runs as a task, so its results are read only after message 997 or 20 seconds.
        // A timeout is not checked here; the message list compared below reveals it.
        waitFor([&] { return report->TaskMessages().contains(997); }, 20000);
        task = report->LastTaskName();
        messages = report->TaskMessages();
        for (const QString& f :
             {u"F_CONSUME"_s, u"F_CARDSALESUM"_s, u"F_SUPPLEMENTAMOUNT"_s, u"F_CARDCANCOSTMONEY"_s})
            if (report->cdsMain.Active() && report->cdsMain.FindField(f))
                shown[f] = EveningBusinessReportSteps::ebrSum(report->cdsMain, f);
        shot(*report, u"70-WorkerSaleReport-taking-evening"_s);
        return 0;
    });
    // Declared after the locals that the runner refers to, so it is destroyed before them and the
    // hook never outlives them.
    const auto runner = qScopeGuard([] { TMainCommandDispatcher::SetModalRunner({}); });
    TMainCommandDispatcher(nullptr).Run(u"mmiGeneralDayReportClick"_s, u"收入报表"_s);
    EXPECT_TRUE(title.startsWith(u"营业收入报表"_s)) << title.toStdString();
    EXPECT_TRUE(hintBefore);
    EXPECT_EQ(task, u"LoadTakingDataSource"_s);
    EXPECT_EQ(messages, (QList<int>{998, 120, 997})) << boxes.lastText().toStdString();
    const Currency checkouts = stored(
        u"SELECT SUM(F_CONSUME) FROM T_CHECKOUT WHERE F_SHOPID = '001' AND F_DATETIME >= ? AND "
        u"F_DATETIME <= ?"_s,
        from, to);
    // A lower bound, because the shop may hold other bills in the period. It also keeps the next
    // comparison from passing with zero on both sides.
    EXPECT_GE(checkouts, Currency(232));
    EXPECT_EQ(shown[u"F_CONSUME"_s], checkouts);
    EXPECT_EQ(shown[u"F_CARDSALESUM"_s],
              stored(u"SELECT SUM(F_MONEY) FROM T_SUPPLEMENT WHERE F_SHOPID = '001' AND "
                     u"F_SUPPLEMENTTYPE = '新增' AND F_DATETIME >= ? AND F_DATETIME <= ?"_s,
                     from, to));
    EXPECT_GE(shown[u"F_CARDSALESUM"_s], Currency(500));
    // In SQL a NULL type is neither equal nor unequal to '新增', so it is asked for by name. This
    // sum and the card sales together cover every recharge row of the period once.
    EXPECT_EQ(
        shown[u"F_SUPPLEMENTAMOUNT"_s],
        stored(u"SELECT SUM(F_MONEY) FROM T_SUPPLEMENT WHERE F_SHOPID = '001' AND "
               u"(F_SUPPLEMENTTYPE IS NULL OR F_SUPPLEMENTTYPE <> '新增') AND F_DATETIME >= ? "
               u"AND F_DATETIME <= ?"_s,
               from, to));
    // No filter on the type: the new card and the top-up both count, 500 + 300 = 800 from the
    // evening's rows.
    EXPECT_EQ(shown[u"F_CARDCANCOSTMONEY"_s],
              stored(u"SELECT SUM(F_CANCOSTMONEY) FROM T_SUPPLEMENT WHERE F_SHOPID = '001' AND "
                     u"F_DATETIME >= ? AND F_DATETIME <= ?"_s,
                     from, to));
}

// At the end of the evening the cashier opens "交班" after his bill, card sale and top-up,
// refreshes it and prints the slip, then closes it: the slip prints his name, the float and
// the evening's figures; "Yes" to the SMS sends his figures, equal to the stored rows, through
// the SMS tool; the shop's owner gets the unusual-cashier notice at the relay; "No" to
// quitting leaves the desk running.
TEST_F(EveningBusinessReport, TheCashierPrintsHisHandOverAndClosesItWithTheSms)
{
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    QString from, to, day;
    BusinessDayWindow(gSystemParameter.BusinessStartTime, gSystemParameter.BusinessEndTime,
                      Clock::currentDateTime(), from, to, day);
    eveningOf(from);
    RegisterReportForms();
    ASSERT_TRUE(TReportsGateway::HasHandOverSms());

    // The owner's mobile for the hand-over SMS; the SMS tool's stand-in keeps what it got.
    const TAppInfo settings(stationFolder());
    settings.setIsHandOverSend(true);
    settings.setHandOverBossMoveTel(u"13900001111"_s);
    QTemporaryDir tools;
    {
        // A shell script under the tool's name. It changes to its own folder first, so it finds
        // sms.txt whatever the working directory, and it appends, so a second sending would
        // lengthen the file and fail the comparison at the end.
        QFile tool(tools.filePath(u"SMS.exe"_s));
        ASSERT_TRUE(tool.open(QIODevice::WriteOnly));
        tool.write("#!/bin/sh\ncd \"$(dirname \"$0\")\"\ncat sms.txt >> sms-sent.txt\n");
        // Closed before anything runs it, so the whole script is on disk.
        tool.close();
        QFile::setPermissions(tool.fileName(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // Declared after the folder it works in, so it is destroyed first.
    TSmsOutbox outbox(tools.path());
    FakeWeChatRelay relay;
    // Points the push at the local relay, whose received posts are counted at the end.
    gShopWorkerQueueParameter.WeChatAPIReqURI = relay.url();
    gShopWorkerQueueParameter.IsPushWeChatByTable = false;
    gShopWorkerQueueParameter.WeChatPushUnusualCashierOpenIDs = u"wx-owner"_s;
    QStringList printed;
    // Takes the place of the printer: the report is prepared if it is not yet, and its lines are
    // collected. Returning true reports the printing as done.
    TReportOutput::SetOutput([&printed](TReport& aReport, const TReportJob&) {
        if (!aReport.IsPrepared())
            aReport.PrepareReport();
        printed << reportLines(aReport);
        return true;
    });

    QString title, serve, goods, cardSale, bills, task;
    QList<int> messages;
    bool previewShown = false, closed = false;
    QList<RecordingMessageBox::Shown> asked;
    TMainCommandDispatcher::SetModalRunner([&](QWidget& aWindow) {
        auto* report = qobject_cast<TWorkerSaleReporTForm*>(&aWindow);
        if (!report)
            return 0;
        report->resize(1366, 768);
        report->show();
        title = report->windowTitle();
        // Has to be set before the window is closed below, since the closing sends the SMS.
        report->SetSmsOutbox(&outbox);
        for (int i = 0; i < report->cxccbShop->ItemCount(); ++i)
            report->cxccbShop->SetChecked(i, report->cxccbShop->ShortDescription(i) == u"001"_s);
        QTest::mouseClick(report->bbtnSearch, Qt::LeftButton);
        // Waits for the task object to be gone as well as for message 997, so that the clicks that
        // follow do not meet a running task.
        waitFor([&] { return report->TaskMessages().contains(997) && report->BaseTask().isNull(); },
                20000);
        task = report->LastTaskName();
        messages = report->TaskMessages();
        previewShown = report->ShownPreview() == report->frprvw1 && report->frprvw1->Report() &&
                       report->frprvw1->PageCount() > 0;
        // The hand-over is expected as a single row. Otherwise the four texts stay empty and the
        // SMS comparison fails.
        if (report->cdsMain.Active() && report->cdsMain.RecordCount() == 1) {
            serve = report->cdsMain.FieldByName(u"F_SERVESUM")->AsString();
            goods = report->cdsMain.FieldByName(u"F_GOODSSUM")->AsString();
            cardSale = report->cdsMain.FieldByName(u"F_CARDSALESUM")->AsString();
            bills = report->cdsMain.FieldByName(u"F_TAKINGAMOUNT")->AsString();
        }
        shot(*report, u"71-WorkerSaleReport-handover-evening"_s);
        QTest::mouseClick(report->bbtnPrinter, Qt::LeftButton);
        // Drops earlier boxes, so that asked holds just the questions of the closing.
        boxes.clear();
        // Answers are used in the order given: Yes to the SMS, then No to quitting. Both have to
        // be queued before the click, which raises the questions.
        boxes.answerNext(IDYES);
        boxes.answerNext(IDNO);
        QTest::mouseClick(report->bbtnReturn, Qt::LeftButton);
        asked = boxes.shown();
        closed = !report->isVisible();
        return 0;
    });
    const auto runner = qScopeGuard([] { TMainCommandDispatcher::SetModalRunner({}); });
    TMainCommandDispatcher(nullptr).Run(u"mmiHandOverClick"_s, u"交班"_s);
    EXPECT_TRUE(title.startsWith(u"收银员交班报表"_s)) << title.toStdString();
    EXPECT_EQ(task, u"LoadHandOverDataSource"_s);
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_EQ(messages.at(messages.size() - 2), 128) << boxes.lastText().toStdString();
    EXPECT_TRUE(previewShown);
    EXPECT_TRUE(closed);

    // The evening's rows of the cashier, as the store holds them.
    const QString mine = u" FROM T_CHECKOUT WHERE F_SHOPID = '001' AND F_USERID = 'admin' AND "
                         u"F_DATETIME >= ? AND F_DATETIME <= ?"_s;
    const Currency consumed = stored(u"SELECT SUM(F_CONSUME)"_s + mine, from, to);
    // The text in mine begins at FROM, so it serves both as the tail of a sum and, as here, inside
    // a subquery. Its two placeholders remain the only ones.
    const Currency cash = stored(u"SELECT SUM(F_GATHERING) FROM T_CHECKOUTPAYMENT WHERE "
                                 u"F_TYPE = '现金' AND F_CHECKOUTID IN (SELECT F_ID"_s +
                                     mine + u')',
                                 from, to);
    const QString cards = u" FROM T_SUPPLEMENT WHERE F_SHOPID = '001' AND F_USERID = 'admin' AND "
                          u"F_DATETIME >= ? AND F_DATETIME <= ?"_s;
    const Currency sold =
        stored(u"SELECT SUM(F_MONEY)"_s + cards + u" AND F_SUPPLEMENTTYPE = '新增'"_s, from, to);
    const Currency toppedUp =
        stored(u"SELECT SUM(F_MONEY)"_s + cards + u" AND F_SUPPLEMENTTYPE <> '新增'"_s, from, to);
    // The evening's card sale was stored without a payment row, so it adds nothing to this sum.
    const Currency cardsPaid =
        stored(u"SELECT SUM(F_Money) FROM T_SUPPLEMENTPAYMENT WHERE F_TYPE <> '欠款' AND "
               u"F_SUPPLEMENTID IN (SELECT F_ID"_s +
                   cards + u')',
               from, to);
    EXPECT_EQ(consumed, Currency(232));
    EXPECT_EQ(sold, Currency(500));

    // The slip: his name, the float, the period, the evening's consumption and card sale.
    const QString slip = printed.join(u'\n');
    // Contains on the list looks for a whole printed line, not a part of one; the joined slip only
    // serves the failure message.
    EXPECT_TRUE(printed.contains(u"收银员: admin"_s)) << slip.toStdString();
    EXPECT_TRUE(printed.contains(u"开始: "_s + from)) << slip.toStdString();
    EXPECT_TRUE(printed.contains(u"消费合计 "_s + consumed.toString(2))) << slip.toStdString();
    EXPECT_TRUE(printed.contains(u"卡销售 "_s + sold.toString(2))) << slip.toStdString();

    // The close: the SMS question, then whether to quit; nothing else.
    ASSERT_EQ(asked.size(), 2) << boxes.lastText().toStdString();
    EXPECT_EQ(asked[0].text, u"要将报表内容自动发送短信吗？"_s);
    EXPECT_EQ(asked[1].text, u"交班完成，退出系统吗？"_s);
    // The cash taken: the bills' cash, what was paid for the new cards and the top-ups.
    EXPECT_EQ(cash + cardsPaid + toppedUp, Currency(532));
    // Built from both sides: cash and total come from the store, the bill count and the income
    // items from the row the window showed. The cash is 232 + 0 + 300 = 532; the total is 232 +
    // 500 = 732 and leaves the top-up out.
    const QString sms = u"交班提示: 收银员admin, 实收现金"_s +
                        (cash + cardsPaid + toppedUp).toString() + u", 账单数"_s + bills +
                        u"，收入项目: 服务"_s + serve + u", 产品"_s + goods + u", 卡销售"_s +
                        cardSale + u", 合计"_s + (consumed + sold).toString();
    // The tool runs apart from the window, so its file is read only once the outbox is idle.
    ASSERT_TRUE(outbox.WaitIdle(20000));
    QFile sent(tools.filePath(u"sms-sent.txt"_s));
    ASSERT_TRUE(sent.open(QIODevice::ReadOnly));
    // The message list begins with its separator, as the SMS tool takes it.
    EXPECT_EQ(Gbk::decode(sent.readAll()), u"13900001111\r\n发送内容\r\n\r\n"_s + sms + u"\r\n"_s);
    // The sending also leaves its date in the station's settings.
    EXPECT_EQ(settings.HandOverSendDate(), Clock::currentDate().toString(u"yyyy-MM-dd"_s));
    // Pushes also finish in the background; counting the posts earlier could miss the notice.
    TWeChatPushGateway::WaitForIdle();
    // Exactly one post, so the last message read below is that notice.
    ASSERT_EQ(relay.posts().size(), 1);
    EXPECT_EQ(relay.lastMessage().value(u"userOpenId"_s).toString(), u"wx-owner"_s);
    EXPECT_EQ(relay.lastMessage().value(u"title"_s).toString(), u"收银异常相关数据如下:"_s);
}

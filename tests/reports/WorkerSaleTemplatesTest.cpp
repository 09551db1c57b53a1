/*
 * Checks what the worker sale report prints and sends: its templates filled from the server's
 * rows, the reduced takings, the hand-over SMS, the unusual-cashier notice and the steps on
 * closing. The fixture seeds a month of work and one business day with known sums, loads its own
 * datasets as the window does and hands them to a printer or an SMS context. The later tests drive
 * the real window and compare it with those same sums. Printer output, designer, quit and push
 * relay are replaced by recorders; most of these hooks are global, so each test or TearDown takes
 * them out again.
 */
#include "WorkerSaleTemplates.h"
#include "HandOverSms.h"
#include "WorkerSaleReportFrm.h"

#include "../online/FakeWeChatRelay.h"
#include "DemoShopWindowTest.h"
#include "Screenshot.h"
#include "WorkerMonth.h"

#include "AppInfo.h"
#include "CalCycMoneyRuleUnt.h"
#include "CheckComboBox.h"
#include "ClientReportRule.h"
#include "CurImprest.h"
#include "Gbk.h"
#include "ParameterRecord.h"
#include "ReportDesignerForm.h"
#include "ReportsGateway.h"
#include "SmsOutbox.h"
#include "WeChatPushMessages.h"
#include "WorkerReportRule.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/ClientDataSet.h"
#include "grid/DataSetGrid.h"
#include "proxies/BusinessReportRuleClient.h"
#include "proxies/ConsumeRuleClient.h"
#include "proxies/ShopRuleClient.h"
#include "proxies/SupplementRuleClient.h"
#include "report/ReportExport.h"
#include "report/ReportOutput.h"
#include "report/ReportPreviewFrm.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace worker_sale_templates_test {

// Makes a Currency from cents. Its raw unit is a ten-thousandth, so a cent is 100 raw units:
// wsCents(9000) is 900000 raw, which is 90.00.
Currency wsCents(qint64 c)
{
    return Currency::fromRaw(c * 100);
}

// A rights string of 400 positions with one right taken away. Rights count from 1, so 108 clears
// index 107; the number must lie in 1 to 400.
QString wsRightsWithout(int aRight)
{
    QString rights(400, u'6');
    rights[aRight - 1] = u'0';
    return rights;
}

// The business report's datasets over the demo shop: the technicians' March of WorkerMonth for
// the worker styles, and one business day (5 November 2025) of three checkouts and a card sale
// by "admin" for the takings, the hand-over and the summaries, each read from the server as the
// window reads it. The templates are the shipped ones, copied into the station's folder.
class WorkerSaleTemplatesTest : public DemoShopWindowTest
{
protected:
    // The base comes first, as it provides the store and the folder. seedDay writes to that store
    // and installSmsTool to that folder, so both come at the end.
    void SetUp() override
    {
        DemoShopWindowTest::SetUp();
        WorkerMonth{}.addTo(store());
        gShopList = u"'001'"_s;
        gSystemParameter.BusinessStartTime = u"10:00:00"_s;
        gSystemParameter.BusinessEndTime = u"02:00:00"_s;
        // Starts every test without a reduction. It is a global, and some tests here lower it to
        // 80.
        gShopWorkerQueueParameter.BusinessPercentage = 100;
        const QString from = QStringLiteral(KIV_REPORT_TEMPLATES_DIR);
        QDirIterator it(from, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            if (!it.fileInfo().isFile())
                continue;
            const QString to = dir.filePath(u"Report/"_s + QDir(from).relativeFilePath(file));
            // QFile::copy makes no folders, so the path below Report is created before each file
            // is copied.
            QDir().mkpath(QFileInfo(to).path());
            QFile::copy(file, to);
        }
        seedDay();
        installSmsTool();
    }
    // Background tasks and pushes are waited for before the globals and the store go, because they
    // may still use them. The output hook is removed here as well, since capturePrints ties it to
    // this fixture object.
    void TearDown() override
    {
        TBackgroundTaskMonitor::waitForAllBodies(15000);
        TWeChatPushGateway::WaitForIdle();
        TReportOutput::SetOutput({});
        CurImprestMoney = Currency();
        gShopList.clear();
        DemoShopWindowTest::TearDown();
    }

    void exec(const QString& sql, const QVariantList& binds = {}) { store().exec(sql, binds); }
    // Turns an amount into the form the store's driver keeps money in, so it can be bound to a
    // query.
    QVariant m(Currency c) { return store().driver().moneyValue(c); }
    // A time on the calendar date of the seeded business day. Hours before 10 would fall in front
    // of its start.
    static QDateTime day(int hour, int minute = 0)
    {
        return QDateTime(QDate(2025, 11, 5), QTime(hour, minute));
    }

    // Writes the day the later expectations rest on: three checkouts of 350.00 together and a card
    // sale of 500.00, with their bills, lines and payments.
    void seedDay()
    {
        QString serviceItem;
        QString goodsItem;
        QSqlQuery q =
            store().exec(u"SELECT g.F_ID, t.F_ISSTORAGE FROM T_GOODS g JOIN T_GOODSTYPE1 t ON "
                         u"t.F_ID = g.F_GOODSTYPE1ID ORDER BY g.F_ID"_s);
        while (q.next()) {
            // Sorts items by whether their type is kept in storage. The reference picks the string
            // to fill, and only an empty one is filled, so the lowest F_ID of each kind is taken.
            QString& item = q.value(1).toInt() == 1 ? goodsItem : serviceItem;
            if (item.isEmpty())
                item = q.value(0).toString();
        }
        // Ends the read before the inserts below use the same store.
        q.finish();
        ASSERT_FALSE(serviceItem.isEmpty());
        ASSERT_FALSE(goodsItem.isEmpty());
        // The amounts of one checkout, in cents; pays lists how it was paid, by type.
        struct Bill
        {
            const char16_t* id;
            int hour;
            qint64 serve, goods, rebate;
            QList<std::pair<QString, Currency>> pays;
        };
        // Sums used below: service 100 + 80 + 150 = 330, goods 20, together 350, rebate 10. Paid
        // were 150 in cash, 100 by WeChat and 90 from a stored-value card, which is 340 or 350
        // less the rebate. HK1 lies exactly on the start of the day at 10:00, so the period has to
        // include its first moment.
        const QList<Bill> bills = {
            {u"HK1", 10, 10000, 0, 0, {{u"现金"_s, wsCents(10000)}}},
            {u"HK2", 14, 8000, 2000, 1000, {{u"储值卡"_s, wsCents(9000)}}},
            {u"HK3", 20, 15000, 0, 0, {{u"现金"_s, wsCents(5000)}, {u"微信"_s, wsCents(10000)}}},
        };
        for (const Bill& b : bills) {
            const QString id = QString::fromUtf16(b.id);
            const QString bill = u"R"_s + id;
            // The consumption is before the rebate; the sum gathered is after it. For HK2 these
            // are 100.00 and 90.00, and the 90.00 equals its card payment.
            const Currency consume = wsCents(b.serve + b.goods);
            exec(u"INSERT INTO T_CHECKOUT (F_ID, F_SHOPID, F_DATETIME, F_USERID, F_TYPE, "
                 u"F_CONSUME, F_REBATEMONEY, F_TICKET, F_EARNEST, F_ODDMENT, F_GATHERINGSUM) "
                 u"VALUES (?, '001', ?, 'admin', '现金', ?, ?, 0, 0, 0, ?)"_s,
                 {id, day(b.hour), m(consume), m(wsCents(b.rebate)),
                  m(consume - wsCents(b.rebate))});
            exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_DATETIME, F_CHECKOUTID, F_AMOUNT, "
                 u"F_USERID) VALUES (?, '001', ?, ?, 2, 'admin')"_s,
                 {bill, day(b.hour).addSecs(-1800), id});
            // Adds one line to the bill: amount 1, with price, receivable and gathered sum all
            // alike. The rebate appears on the checkout only, not on a line.
            const auto line = [&](const QString& aLine, const QString& aItem, qint64 aValue) {
                exec(u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_PRICE, F_AMOUNT, "
                     u"F_RECEIVABLESUM, F_GATHERINGSUM, F_ISTIME, F_USERID) VALUES (?, ?, ?, ?, "
                     u"?, ?, ?, 0, 'admin')"_s,
                     {aLine, bill, aItem, m(wsCents(aValue)), m(Currency(1)), m(wsCents(aValue)),
                      m(wsCents(aValue))});
            };
            line(bill + u"-1"_s, serviceItem, b.serve);
            // Only HK2 has goods, so the other two bills keep a single line.
            if (b.goods)
                line(bill + u"-2"_s, goodsItem, b.goods);
            // Numbers the payments of a checkout, so HK3 gets HK3-P1 and HK3-P2 and the ids stay
            // unique.
            int p = 0;
            for (const auto& [type, amount] : b.pays)
                exec(u"INSERT INTO T_CHECKOUTPAYMENT (F_ID, F_CHECKOUTID, F_TYPE, F_GATHERING) "
                     u"VALUES (?, ?, ?, ?)"_s,
                     {QString(id + u"-P"_s + QString::number(++p)), id, type, m(amount)});
        }
        // F_MONEY and F_CANCOSTMONEY differ on purpose of the check, 500.00 against 600.00, so a
        // report that summed the wrong one would not reach the expected totals.
        exec(u"INSERT INTO T_SUPPLEMENT (F_AUTOID, F_ID, F_SHOPID, F_CLIENTID, F_DATETIME, "
             u"F_MONEY, F_CANCOSTMONEY, F_USERID, F_TYPE, F_SUPPLEMENTTYPE) VALUES (9901, 'HS1', "
             u"'001', 'A0000001', ?, ?, ?, 'admin', '现金', '新增')"_s,
             {day(16), m(wsCents(50000)), m(wsCents(60000))});
        exec(u"INSERT INTO T_SUPPLEMENTPAYMENT (F_ID, F_TYPE, F_Money, F_SUPPLEMENTID) VALUES "
             u"('HS1-P1', '现金', ?, 'HS1')"_s,
             {m(wsCents(50000))});
    }

    // The day as the window's editors show it, and the business report of it.
    static QString dayStart() { return u"2025-11-05 10:00:00"_s; }
    // The end lies on the next calendar date, because the business day closes at 02:00.
    static QString dayEnd() { return u"2025-11-06 02:00:00"_s; }
    // Reads the editors' text into a TDateTime. The text has to follow the format exactly.
    static TDateTime at(const QString& aText)
    {
        return TDateTime::fromDateTime(QDateTime::fromString(aText, u"yyyy-MM-dd HH:mm:ss"_s));
    }
    // Replaces the whole content of a dataset: it is closed before the new packet goes in and
    // opened afterwards, so no row of an earlier load is left.
    static void load(TClientDataSet& aDataSet, const OleVariant& aPacket)
    {
        aDataSet.Close();
        aDataSet.SetData(aPacket);
        aDataSet.Open();
    }
    // Loads the business report of the seeded day and shop 001 into main. An empty user means all
    // users; aTotal asks for the totals.
    void loadBusiness(const QString& aUser, bool aTotal)
    {
        load(main, TBusinessReportRuleClient().GetBusinessReport(
                       at(dayStart()), at(dayEnd()), u"10:00:00"_s, u"02:00:00"_s, u"'001'"_s,
                       aUser, QString(), true, aTotal, false));
    }

    // cdsMain (and the secondary datasets) of a style, read as the window reads them.
    void loadStyle(TPrintModal aStyle)
    {
        // The period for the worker and member styles. The business styles further down use the
        // seeded day of November instead.
        const QString from = WorkerMonth::From();
        const QString to = WorkerMonth::To();
        const QString st = QString::fromUtf16(WorkerMonth::StartTime);
        const QString et = QString::fromUtf16(WorkerMonth::EndTime);
        const QString shops = u"'001'"_s;
        switch (aStyle) {
        // Both styles read the same sales and differ in the order alone: worker then date, or date
        // then worker.
        case TPrintModal::cReportByWorker:
        case TPrintModal::cReportByDate:
            TWorkerReportRule::GetWorkerSale(
                at(from), at(to), st, et, shops, QString(), false, main,
                aStyle == TPrintModal::cReportByWorker ? u"F_WORKERID;F_DATE"_s
                                                       : u"F_DATE;F_WORKERID"_s,
                false, false, true, true);
            break;
        case TPrintModal::cWorkerCrossReport:
            TWorkerReportRule::GetWorkerSaleForCrossReport(
                at(from), at(to), st, et, shops, QString(), false, main, u"F_WORKERID;F_DATE"_s,
                false, false, true, true);
            break;
        // The worker totals and the ranking styles are read by one and the same call.
        case TPrintModal::cTotalReport:
        case TPrintModal::cWorkerOrder:
        case TPrintModal::cWorkerOrderGood:
        case TPrintModal::cWorkerOrderService:
        case TPrintModal::cWorkerOrderNoService:
        case TPrintModal::cWorkerOrderSupplement:
            TWorkerReportRule::GetWorkerSaleTotal(false, false, from, to, st, et, shops, QString(),
                                                  main, QString(), true, true);
            break;
        case TPrintModal::cWorkerPayReport:
            TWorkerReportRule::GetWorkerSalePay(from, to, st, et, shops, QString(), false, main,
                                                u"F_WORKERID"_s, false, false, true, true);
            break;
        case TPrintModal::cWorkerDetail:
        case TPrintModal::cWorkerCheckReport:
            TWorkerReportRule::GetWorkerDetail(from, to, st, et, shops, QString(), main, false,
                                               true, true);
            break;
        case TPrintModal::cClientCallIn:
            TClientReportRule::GetClientCallIn(from, to, shops, QString(), main);
            break;
        case TPrintModal::cClientOnDayConsume:
            TClientReportRule::GetClientOnDayConsume(from, to, QString(), shops, main);
            break;
        // Compares February 2025 with the seeded month. The same February dates stand in input(),
        // so the printed comparison period fits the rows.
        case TPrintModal::cClientPercentage:
            TClientReportRule::GetClientSupplePercentage(
                u"2025-02-01 00:00:00"_s, u"2025-02-28 23:59:59"_s, from, to, shops, main);
            break;
        case TPrintModal::cShopCheckOut:
            load(main, TBusinessReportRuleClient().GetShopCheckOutReport(dayStart(), dayEnd()));
            break;
        case TPrintModal::cReportByGoodsType:
        case TPrintModal::cReportByGoodsType1:
            load(main, TBusinessReportRuleClient().GetReportForGoodsType(dayStart(), dayEnd(),
                                                                         shops, u"admin"_s, true));
            break;
        case TPrintModal::cHandOverReport:
            loadBusiness(u"admin"_s, false);
            break;
        case TPrintModal::cTakingDaily:
        case TPrintModal::cTakingDailyByUserID: {
            // The summaries' business figures are in cdsTaking, the recharges by worker in
            // cdsMain, as the window's loads put them.
            const QString user =
                aStyle == TPrintModal::cTakingDaily ? QString() : QString(u"admin"_s);
            loadBusiness(user, user.isEmpty());
            // The business rows are copied to taking before the next load overwrites main with the
            // recharges. In the other order taking would receive the recharges.
            load(taking, main.Data());
            load(main,
                 TSupplementRuleClient().GetSupplementAnalyse(dayStart(), dayEnd(), shops, user));
            break;
        }
        // The remaining styles read the business report of all users; the taking report gets its
        // single rows and the others the totals.
        default:
            loadBusiness(QString(), aStyle != TPrintModal::cTakingReport);
            break;
        }
        // Only these three styles use the secondary datasets. After another style consume, goods
        // and workers hold whatever an earlier call put there.
        if (aStyle == TPrintModal::cHandOverReport || aStyle == TPrintModal::cTakingDaily ||
            aStyle == TPrintModal::cTakingDailyByUserID) {
            load(consume, TBusinessReportRuleClient().GetConsumeAnalyse(
                              at(dayStart()), at(dayEnd()), u"10:00:00"_s, u"02:00:00"_s, shops,
                              u"admin"_s, true, true));
            load(goods, TConsumeRuleClient().GetGoodsSaleStatByUserId(dayStart(), dayEnd(), shops,
                                                                      u"admin"_s));
            load(workers, TBusinessReportRuleClient().GetWorkerDeductReport(
                              dayStart(), dayEnd(), u"10:00:00"_s, u"02:00:00"_s, shops, QString(),
                              true, true, false, u"admin"_s, 0, false, false, true));
        }
    }

    // Binds the names the templates use to the fixture's datasets. These are pointers: a later
    // load is seen by a printer made earlier, and the fixture must outlive that printer.
    TWorkerSaleDataSets dataSets()
    {
        return {{u"cdsMain"_s, &main},
                {u"cdsTaking"_s, &taking},
                {u"cdsConsume"_s, &consume},
                {u"cdsGoodsSaleStat"_s, &goods},
                {u"cdsConsumeWorker"_s, &workers}};
    }
    // The facts a template prints beside its rows, for one checked shop and the cashier admin. The
    // period is the seeded day for every style, also where loadStyle read the month, so a test can
    // look for dayStart() in the pages. hasRight108 keeps its default here.
    TWorkerSaleTemplateInput input(TPrintModal aStyle)
    {
        TWorkerSaleTemplateInput in;
        in.style = aStyle;
        in.startText = dayStart();
        in.endText = dayEnd();
        in.beforStartText = u"2025-02-01 00:00:00"_s;
        in.beforEndText = u"2025-02-28 23:59:59"_s;
        in.shopText = u"001店"_s;
        in.checkedShopCount = 1;
        in.userText = u"admin"_s;
        in.imprestMoney = wsCents(20000);
        return in;
    }
    // With KIV_SCREENSHOTS set, the PDF files are kept in that folder for viewing; otherwise they
    // go into the test's own folder.
    QString pdfFolder() const
    {
        const QString shots = qEnvironmentVariable("KIV_SCREENSHOTS");
        return shots.isEmpty() ? dir.path() : shots;
    }

    // Gathers what the hand-over SMS needs, for admin with a float of 200.00. Datasets and outbox
    // are passed as pointers, so they have to outlive the context.
    THandOverSmsContext smsContext(TSmsOutbox& aOutbox)
    {
        THandOverSmsContext c;
        c.main = &main;
        c.consume = &consume;
        c.userName = u"admin"_s;
        c.imprestMoney = wsCents(20000);
        c.startDate = at(dayStart());
        c.endDate = at(dayEnd());
        c.businessStartTime = u"10:00:00"_s;
        c.businessEndTime = u"02:00:00"_s;
        c.shopIds = u"'001'"_s;
        c.appPath = dir.path() + u'/';
        c.outbox = &aOutbox;
        return c;
    }
    // The SMS tool beside the station: it keeps a copy of every "sms.txt" it is started on.
    void installSmsTool()
    {
        QFile tool(dir.filePath(u"SMS.exe"_s));
        ASSERT_TRUE(tool.open(QIODevice::WriteOnly));
        // The script moves to its own folder, counts the files already in "sent" and copies
        // sms.txt under that number: the first start writes 0.txt, the second 1.txt. Two messages
        // therefore cannot hide behind one file.
        tool.write("#!/bin/sh\ncd \"$(dirname \"$0\")\"\nn=$(ls sent 2>/dev/null | wc -l)\n"
                   "mkdir -p sent\ncp sms.txt sent/$n.txt\n");
        // Closed first, so the whole script is on disk before it can be started.
        tool.close();
        // The tool is started as a program, which needs the execute permission; a newly written
        // file does not have it.
        QFile::setPermissions(tool.fileName(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // The lines of the one "sms.txt" the tool was started on since the last look; empty when
    // there was none (two are a failure).
    QStringList smsLines(TSmsOutbox& aOutbox)
    {
        // The outbox works on its own time, so the files are looked at only when it is idle.
        aOutbox.WaitIdle(10000);
        QDir sent(dir.filePath(u"sent"_s));
        const QStringList files = sent.entryList(QDir::Files);
        EXPECT_LE(files.size(), 1);
        QStringList lines;
        if (!files.isEmpty()) {
            QFile f(sent.filePath(files.last()));
            // The file is GBK text with CRLF line ends. Empty lines are left out, so the result is
            // the numbers, the marker line and the message.
            if (f.open(QIODevice::ReadOnly))
                lines = Gbk::decode(f.readAll()).split(u"\r\n"_s, Qt::SkipEmptyParts);
        }
        // Removing the folder makes the next look start from nothing and sets the tool's numbering
        // back to 0.
        sent.removeRecursively();
        return lines;
    }
    // A new object at each call. A setting written through one is read through the next, so the
    // value travels by the station's folder and not by the object.
    TAppInfo info() const { return TAppInfo(dir.path() + u'/'); }

    // The window of a style over the seeded day of shop 001, at the desk's size.
    std::unique_ptr<TWorkerSaleReporTForm> window(TPrintModal aStyle)
    {
        // The shop dataset is filled before the window is made, so its shop box has an entry 001
        // to check.
        CdsDSSM->cdsShop->SetData(TShopRuleClient().GetAll(true));
        auto f = std::make_unique<TWorkerSaleReporTForm>();
        f->SetPrintModal(aStyle);
        f->resize(1366, 768);
        f->show();
        // Typed after show(), so the seeded day replaces any period the style opened with.
        f->dbdtehStart->SetText(dayStart());
        f->dbdtehEnd->SetText(dayEnd());
        for (int i = 0; i < f->cxccbShop->ItemCount(); ++i)
            f->cxccbShop->SetChecked(i, f->cxccbShop->ShortDescription(i) == u"001"_s);
        return f;
    }
    // Keeps the event loop running while it waits and asks a last time at the end, so a condition
    // met in the final slice still counts.
    static bool waitFor(const std::function<bool()>& aDone, int aMs = 30000)
    {
        QElapsedTimer timer;
        timer.start();
        while (!aDone() && timer.elapsed() < aMs)
            QTest::qWait(5);
        return aDone();
    }
    // "刷新" of a background style, until its task has ended.
    static bool refreshed(TWorkerSaleReporTForm& f)
    {
        f.bbtnSearch->click();
        // Message 997 alone is not enough: the task object may outlive it for a moment, and the
        // tests go on to print or close the window, which needs the task gone.
        return waitFor([&f] { return f.TaskMessages().contains(997) && f.BaseTask().isNull(); });
    }
    static QString memo(TReport& aReport, const char16_t* aName)
    {
        const TReportObject* m = aReport.FindMemo(QStringView(aName));
        return m ? m->lines.value(0) : u"<none>"_s;
    }
    // What "打印(&P)" handed to the printer: the template and where its text was found.
    struct Printed
    {
        // The report pointer leads to the window's own report and is valid only as long as that
        // window lives.
        QString file;
        bool dialog = false;
        const TReport* report = nullptr;
    };
    // Records each print instead of sending it to a printer, and answers with success only if the
    // report was prepared. The hook is global and holds this fixture; TearDown removes it.
    void capturePrints()
    {
        TReportOutput::SetOutput([this](TReport& aReport, const TReportJob& aJob) {
            printed.append({aReport.FileName(), aJob.showDialog, &aReport});
            return aReport.IsPrepared();
        });
    }
    QList<Printed> printed;

    TClientDataSet main{u"cdsMain"_s};
    TClientDataSet taking{u"cdsTaking"_s};
    TClientDataSet consume{u"cdsConsume"_s};
    TClientDataSet goods{u"cdsGoodsSaleStat"_s};
    TClientDataSet workers{u"cdsConsumeWorker"_s};
};

TEST_F(WorkerSaleTemplatesTest, EveryStylePrintsItsDefaultTemplateOverTheServersRows)
{
    gShopID = u"001"_s;
    TWorkerSalePrinter printer(dataSets(), dir.path());
    // One printer goes through all styles in turn, so the test also covers the change from one
    // template and engine to the next.
    for (int n = 0; n < PrintModalCount; ++n) {
        const auto style = static_cast<TPrintModal>(n);
        const QString name = PrintModalName(style);
        SCOPED_TRACE(name.toStdString());
        loadStyle(style);
        // Prepare must succeed with the rows just loaded; a failure ends the test here, as the
        // pages read below would not be this style's.
        ASSERT_TRUE(printer.Prepare(input(style)));
        const TPreparedReport& pages = printer.Report().Prepared();
        ASSERT_FALSE(pages.isEmpty());
        // TemplateFile() is the full path and WorkerSaleTemplateFile the part below the station
        // folder, hence the comparison of the ends.
        EXPECT_TRUE(
            printer.TemplateFile().endsWith(WorkerSaleTemplateFile(dir.path(), input(style))));
        // Every style names its period somewhere, the settlement of goods categories aside.
        const bool periodShown =
            style != TPrintModal::cReportByWorker && style != TPrintModal::cReportByDate &&
            style != TPrintModal::cProfitAnalysisReport &&
            style != TPrintModal::cDestineDailyReport && style != TPrintModal::cReportByGoodsType &&
            style != TPrintModal::cReportByGoodsType1;
        if (periodShown) {
            EXPECT_GE(pages.find(dayStart()).page, 0) << pages.dump().toStdString();
        }
        ReportExport::toPdf(pages, pdfFolder() + u"/WorkerSaleReport-"_s + name + u".pdf"_s);
        if (style == TPrintModal::cHandOverReport) {
            // The cashier, his float and what he took: the server's figures on the slip.
            const QString dump = pages.dump();
            // 200.00 is the float from input(). 750.00 is the money taken: the card sale of
            // 500.00, 150.00 in cash and 100.00 by WeChat, without the 90.00 paid from a
            // stored-value card.
            EXPECT_GE(pages.find(u"200.00"_s).page, 0) << dump.toStdString();
            EXPECT_GE(pages.find(u"750.00"_s).page, 0) << dump.toStdString();
            EXPECT_EQ(printer.Engine(), TWorkerSaleEngine::Frf);
            // The window's preview panel shows it.
            TReportPreviewPanel panel(&printer.Report());
            panel.resize(1366, 768);
            saveScreenshot(panel, u"WorkerSaleReport-HandOverPreview"_s);
        }
        // The cross report runs on the other engine than the hand-over slip, so both are exercised
        // in this loop.
        if (style == TPrintModal::cWorkerCrossReport) {
            EXPECT_EQ(printer.Engine(), TWorkerSaleEngine::Fr3);
        }
        if (style == TPrintModal::cTakingDaily || style == TPrintModal::cTakingDailyByUserID) {
            // The day's checkouts, and the consumption table's total of them.
            EXPECT_GE(pages.find(u"350.00"_s).page, 0) << pages.dump().toStdString();
            EXPECT_GE(pages.find(u"消费分类"_s).page, 0) << pages.dump().toStdString();
        }
    }
    // Checked after the loop, so a message raised for any of the styles, such as one about a
    // missing template, fails the test.
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.lastText().toStdString();
}

TEST_F(WorkerSaleTemplatesTest, TheTakingsOfAUserWithoutRight108AreReducedOnceALoad)
{
    gShopID = u"001"_s;
    gShopWorkerQueueParameter.BusinessPercentage = 80;
    TWorkerSalePrinter printer(dataSets(), dir.path());
    TWorkerSaleTemplateInput in = input(TPrintModal::cTakingReport);
    // Reads the current row, which is enough here, as the day of one shop is looked at.
    const auto consumeNow = [this] { return main.FieldByName(u"F_CONSUME")->AsCurrency(); };

    // The holder of right 108 sees the server's figures.
    loadStyle(TPrintModal::cTakingReport);
    // hasRight108 was not touched, so its default stands for a user who has the right, and 350.00
    // stays although the percentage is 80.
    ASSERT_TRUE(printer.Prepare(in));
    EXPECT_EQ(consumeNow(), wsCents(35000));
    EXPECT_EQ(WorkerSaleTemplateFile(dir.path(), in), u"Report/TakingReport.frf"_s);

    in.hasRight108 = false;
    // The missing right changes two things: the template, chosen here, and the figures in main,
    // which the next Prepare reduces in place.
    EXPECT_EQ(WorkerSaleTemplateFile(dir.path(), in), u"Report/TakingReportByPercentage.frf"_s);
    ASSERT_TRUE(printer.Prepare(in));
    // The expected cents at 80 %. F_NORMAL is cash and WeChat, 150 + 100 = 250, and becomes 200;
    // F_CONSUME goes from 350 to 280. Fields that were zero stay zero.
    const std::pair<const char16_t*, qint64> scaled[] = {{u"F_SERVESUM", 33000 * 8 / 10},
                                                         {u"F_GOODSSUM", 2000 * 8 / 10},
                                                         {u"F_CONSUME", 35000 * 8 / 10},
                                                         {u"F_NORMAL", 25000 * 8 / 10},
                                                         {u"F_REBATEMONEY", 1000 * 8 / 10},
                                                         {u"F_OtherCheckOut", 0},
                                                         {u"F_TICKET", 0},
                                                         {u"F_ODDMENT", 0}};
    for (const auto& [field, cents] : scaled)
        EXPECT_EQ(main.FieldByName(QStringView(field))->AsCurrency(), wsCents(cents))
            << QString::fromUtf16(field).toStdString();
    // Card sales are not part of the reduction and keep their 500.00.
    EXPECT_EQ(main.FieldByName(u"F_CARDSALESUM")->AsCurrency(), wsCents(50000));
    EXPECT_GE(printer.Report().Prepared().find(u"280.00"_s).page, 0);

    // Design, print and a further preview of the same rows leave them as they are.
    TReportsGateway::InstallDesigner([](QWidget*, const QString&) { return true; });
    const auto noDesigner = qScopeGuard([] { TReportsGateway::InstallDesigner({}); });
    int printed = 0;
    // Counts only reports that arrive prepared, so one that was handed over unprepared would leave
    // the count short.
    TReportOutput::SetOutput([&printed](TReport& aReport, const TReportJob&) {
        printed += aReport.IsPrepared() ? 1 : 0;
        return true;
    });
    const auto noOutput = qScopeGuard([] { TReportOutput::SetOutput({}); });
    EXPECT_TRUE(printer.Design(nullptr, in));
    EXPECT_TRUE(printer.Print(in));
    EXPECT_TRUE(printer.Prepare(in));
    EXPECT_EQ(printed, 1);
    // Three more uses of the same rows, and still 280.00; a second reduction would have made it
    // 224.00. Of the three, only Print reached the output.
    EXPECT_EQ(consumeNow(), wsCents(28000));

    // The next load brings the server's rows again, and they are reduced in their turn.
    loadStyle(TPrintModal::cTakingReport);
    // The new packet puts back the full 350.00. The memory that the rows were reduced must end
    // with the old rows, or the next Prepare would leave them whole.
    EXPECT_EQ(consumeNow(), wsCents(35000));
    ASSERT_TRUE(printer.Prepare(in));
    EXPECT_EQ(consumeNow(), wsCents(28000));

    // At 100 % nothing changes; several shops print the chain's template unreduced.
    gShopWorkerQueueParameter.BusinessPercentage = 100;
    // Loaded again first, because the rows in main were still the reduced ones.
    loadStyle(TPrintModal::cTakingReport);
    ASSERT_TRUE(printer.Prepare(in));
    EXPECT_EQ(consumeNow(), wsCents(35000));
    gShopWorkerQueueParameter.BusinessPercentage = 80;
    // Two checked shops choose the chain's template before the right is considered, so 350.00
    // stands in spite of the 80 %.
    in.checkedShopCount = 2;
    EXPECT_EQ(WorkerSaleTemplateFile(dir.path(), in), u"Report/TakingReportAll.frf"_s);
    ASSERT_TRUE(printer.Prepare(in));
    EXPECT_EQ(consumeNow(), wsCents(35000));
}

TEST_F(WorkerSaleTemplatesTest, ReducingRoundsEachFigureToEvenInCurrency)
{
    TClientDataSet ds;
    // The eight fields the reduction works on. Their order matters only to this test, which pairs
    // them by index with the values below.
    for (const char16_t* f : {u"F_SERVESUM", u"F_GOODSSUM", u"F_CONSUME", u"F_NORMAL",
                              u"F_OtherCheckOut", u"F_TICKET", u"F_ODDMENT", u"F_REBATEMONEY"})
        ds.AddFieldDef(QString::fromUtf16(f), ftCurrency);
    ds.CreateDataSet();
    // Raw units of a ten-thousandth, chosen so that half of most of them falls exactly between two
    // units.
    const qint64 raws[] = {125, 135, 1, 3, -125, 0, 5, 10000};
    ds.Append();
    for (int i = 0; i < 8; ++i)
        ds.Field(i)->SetAsCurrency(Currency::fromRaw(raws[i]));
    ds.Post();
    // At 100 the call reports that it changed nothing, so the values are still whole for the call
    // with 50.
    EXPECT_FALSE(ScaleByBusinessPercentage(ds, 100));
    EXPECT_TRUE(ScaleByBusinessPercentage(ds, 50));
    // 0.0125 / 2 = 0.00625 -> 0.0062; 0.0135 / 2 -> 0.0068; 0.0001 / 2 -> 0; 0.0003 / 2 -> 0.0002.
    const qint64 want[] = {62, 68, 0, 2, -62, 0, 2, 5000};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(ds.Field(i)->AsCurrency().raw(), want[i]) << i;
}

TEST_F(WorkerSaleTemplatesTest, TheWorkerCheckPrefersItsFr3AndTheCrossReportTheChosenFile)
{
    TWorkerSalePrinter printer(dataSets(), dir.path());
    TWorkerSaleTemplateInput check = input(TPrintModal::cWorkerCheckReport);
    loadStyle(TPrintModal::cWorkerCheckReport);
    ASSERT_TRUE(printer.Prepare(check));
    EXPECT_EQ(printer.Engine(), TWorkerSaleEngine::Fr3);
    EXPECT_TRUE(printer.TemplateFile().endsWith(u"Report/WorkerCheck.fr3"_s));
    // With the .fr3 file gone, the same printer must fall back on the .frf file and change its
    // engine. The choice is thus made at each Prepare.
    ASSERT_TRUE(QFile::remove(dir.filePath(u"Report/WorkerCheck.fr3"_s)));
    ASSERT_TRUE(printer.Prepare(check));
    EXPECT_EQ(printer.Engine(), TWorkerSaleEngine::Frf);
    EXPECT_TRUE(printer.TemplateFile().endsWith(u"Report/WorkerCheck.frf"_s));

    TWorkerSaleTemplateInput cross = input(TPrintModal::cWorkerCrossReport);
    EXPECT_EQ(WorkerSaleTemplateFile(dir.path(), cross),
              u"Report/业绩汇总/WorkerCrossReport.fr3"_s);
    // A chosen file replaces the default name but stays in the same folder.
    cross.crossReportFile = u"按周.fr3"_s;
    EXPECT_EQ(WorkerSaleTemplateFile(dir.path(), cross), u"Report/业绩汇总/按周.fr3"_s);
    // The chooser lists the folder's files: a path typed into it stays in the folder.
    cross.crossReportFile = u"../../System.ini"_s;
    EXPECT_EQ(WorkerSaleTemplateFile(dir.path(), cross), u"Report/业绩汇总/System.ini"_s);

    // A missing file is told by its name and prints nothing.
    ASSERT_TRUE(QFile::remove(dir.filePath(u"Report/WorkerPay.frf"_s)));
    // The rows are loaded as usual, so the missing file is the only reason for Print to fail.
    loadStyle(TPrintModal::cWorkerPayReport);
    int printed = 0;
    // Would count and accept a print; the count of 0 below shows that the output was not reached
    // at all.
    TReportOutput::SetOutput([&printed](TReport&, const TReportJob&) { return ++printed > 0; });
    const auto noOutput = qScopeGuard([] { TReportOutput::SetOutput({}); });
    EXPECT_FALSE(printer.Print(input(TPrintModal::cWorkerPayReport)));
    EXPECT_EQ(printed, 0);
    // The message names the file by its path below the station folder.
    EXPECT_EQ(boxes.lastText(), u"报表文件[Report/WorkerPay.frf]不存在"_s);
}

TEST_F(WorkerSaleTemplatesTest, TheHandOverSmsOfTheDefaultTemplateCarriesTheStoredFigures)
{
    TSmsOutbox outbox(dir.path());
    info().setIsHandOverSend(true);
    // Several receivers are separated by semicolons; each becomes a line of its own in sms.txt.
    info().setHandOverBossMoveTel(u"13800000001;13800000002"_s);
    loadBusiness(u"admin"_s, false);
    ASSERT_EQ(main.RecordCount(), 1);
    // 01:30 on the 6th still belongs to the business day of the 5th, yet the send date stored
    // below is the date of the clock.
    const ScopedFixedClock clock{QDateTime(QDate(2025, 11, 6), QTime(1, 30))};

    // The answer is queued before the call, because the question is asked inside it.
    boxes.answerNext(IDYES);
    // The second argument tells whether the daily job is sending: false asks the user first, true
    // does not.
    ASSERT_TRUE(HandOverSMS(smsContext(outbox), false));
    EXPECT_EQ(boxes.shown().first().text, u"要将报表内容自动发送短信吗？"_s);
    // Cash taken: card sales 500 + the bills' cash and WeChat 250; the total: the checkouts'
    // 350 and the card sale's 500.
    const QString taking = main.FieldByName(u"F_TAKINGAMOUNT")->AsString();
    // The fixed figures are 750 and 850: 500 + 150 + 100 taken in cash and kind, and 350 + 500 in
    // total. The other parts are taken from main as text, so the wording is checked without
    // settling how the fields are formatted.
    const QString expected = u"交班提示: 收银员admin, 实收现金750, 账单数"_s + taking +
                             u"，收入项目: 服务"_s + main.FieldByName(u"F_SERVESUM")->AsString() +
                             u", 产品"_s + main.FieldByName(u"F_GOODSSUM")->AsString() +
                             u", 卡销售"_s + main.FieldByName(u"F_CARDSALESUM")->AsString() +
                             u", 合计850"_s;
    // The layout of the tool's file: one line per receiver, the marker line, then the message.
    EXPECT_EQ(smsLines(outbox),
              (QStringList{u"13800000001"_s, u"13800000002"_s, u"发送内容"_s, expected}));
    EXPECT_EQ(info().HandOverSendDate(), u"2025-11-06"_s);

    // The daily job sends without asking; "No" sends nothing; the option off asks nothing.
    boxes.clear();
    ASSERT_TRUE(HandOverSMS(smsContext(outbox), true));
    EXPECT_TRUE(boxes.shown().isEmpty());
    // Two numbers, the marker and the message, as in the first sending.
    EXPECT_EQ(smsLines(outbox).size(), 4);
    boxes.answerNext(IDNO);
    EXPECT_FALSE(HandOverSMS(smsContext(outbox), false));
    info().setIsHandOverSend(false);
    EXPECT_FALSE(HandOverSMS(smsContext(outbox), false));
    // Counted since the clearing above: the one question is the one answered with "No". With the
    // option off the call returns false before asking.
    EXPECT_EQ(boxes.shown().size(), 1);
    EXPECT_TRUE(smsLines(outbox).isEmpty());
}

TEST_F(WorkerSaleTemplatesTest, TheTemplatesPlaceholdersRowsAndCashier)
{
    TClientDataSet rows;
    // The columns the placeholders draw on, among them three for the bank card: of the bill, of
    // card sales and of repayments.
    for (const char16_t* f :
         {u"F_CONSUME", u"F_CARDSALESUM", u"F_CARDSALENORMAL", u"F_NORMAL", u"F_EARNESTSUM",
          u"F_SUPPLEMENTAMOUNT", u"F_OtherCheckOut", u"银行卡", u"售卡银行卡", u"还款银行卡"})
        rows.AddFieldDef(QString::fromUtf16(f), ftCurrency);
    rows.AddFieldDef(u"F_ShopName"_s, ftString, 50);
    rows.AddFieldDef(u"F_ShopID"_s, ftString, 10);
    rows.CreateDataSet();
    // Adds a row with given consumption and card sale in cents. Half the card sale is set as its
    // normal part, and the bank card columns are fixed at 1.00, 2.00 and 0.0003. Columns not set
    // here stay empty, and the sums below must cope with that.
    const auto add = [&rows](const QString& aShop, qint64 aConsume, qint64 aCardSale) {
        rows.Append();
        rows.FieldByName(u"F_ShopName")->SetAsString(aShop);
        rows.FieldByName(u"F_ShopID")->SetAsString(u"001"_s);
        rows.FieldByName(u"F_CONSUME")->SetAsCurrency(wsCents(aConsume));
        rows.FieldByName(u"F_CARDSALESUM")->SetAsCurrency(wsCents(aCardSale));
        rows.FieldByName(u"F_CARDSALENORMAL")->SetAsCurrency(wsCents(aCardSale / 2));
        rows.FieldByName(u"F_NORMAL")->SetAsCurrency(Currency::fromRaw(1));
        rows.FieldByName(u"银行卡")->SetAsCurrency(wsCents(100));
        rows.FieldByName(u"售卡银行卡")->SetAsCurrency(wsCents(200));
        rows.FieldByName(u"还款银行卡")->SetAsCurrency(Currency::fromRaw(3));
        rows.Post();
    };
    add(u"一号店"_s, 10, 20);
    add(u"合计-全部"_s, 10, 20); // the chain's summary row
    add(u"二号店"_s, 50, -50);   // nothing to tell
    const QString tpl = u"[店名][收银员] [合计] [现金] [其它] [银行卡] [备用金] [BEIYONG] "
                        u"[营业实收][店号][合计]"_s;
    // Exact sums in Currency: 0.10 + 0.20, 0.0001 + 0.10, ...
    EXPECT_EQ(HandOverTemplateMessages(rows, tpl, u"张;三"_s, false, wsCents(5)),
              u";一号店张；三 0.3 0.1001 0.1 3.0003 0.05 [BEIYONG] 0.20010010.3"_s);
    // With the fourth argument true the cashier's placeholder is left as text.
    EXPECT_EQ(HandOverTemplateMessages(rows, u"收银员[收银员]"_s, u"张三"_s, true, Currency()),
              u";收银员[收银员]"_s);
    // A template without placeholders goes once per qualifying row.
    add(u"三号店"_s, 1, 0);
    // Two rows qualify, the first shop and the third. The summary row and the shop whose 0.50 and
    // -0.50 cancel out give nothing.
    EXPECT_EQ(HandOverTemplateMessages(rows, u"交班"_s, u"张三"_s, false, Currency()),
              u";交班;交班"_s);
    // Only skipped rows: no message and nothing handed to the SMS tool.
    rows.EmptyDataSet();
    add(u"合计-全部"_s, 10, 20);
    add(u"二号店"_s, 0, 0);
    // An empty string, without even the leading separator, tells the caller that there is nothing
    // to send.
    EXPECT_EQ(HandOverTemplateMessages(rows, tpl, u"张三"_s, false, Currency()), QString());
}

TEST_F(WorkerSaleTemplatesTest, TheShopsScriptTextGetsTheCashierAndAFailingScriptSendsNothing)
{
    // Connects the script engine; the shop's script text is run through it further down.
    InstallCalCycMoneyScripts();
    TSmsOutbox outbox(dir.path());
    info().setHandOverBossMoveTel(u"13800000001"_s);
    info().setIsCustomMsgByHandOver(true);
    loadBusiness(u"admin"_s, false);
    // Stores a script for shop 001, where the sending looks it up. An empty text counts as no
    // script.
    const auto script = [this](const QString& aText) {
        exec(u"UPDATE T_CALMONEYFUNCTION SET F_MSGFUNCTION = ? WHERE F_SHOPID = '001'"_s, {aText});
    };
    script(
        u"begin FResult := '今日营业' + cdsConsume.FieldByName('店名').AsString + '😀' end."_s);
    // IsHandOverSend is not set in this test: the automatic sending does not depend on it, only
    // the offer to the user does.
    ASSERT_TRUE(HandOverSMS(smsContext(outbox), true));
    const QStringList lines = smsLines(outbox);
    // One receiver, the marker and the message.
    ASSERT_EQ(lines.size(), 3);
    // The consumption was read again for the script; the emoji has no GBK form.
    EXPECT_TRUE(lines[2].startsWith(u"今日营业"_s)) << lines[2].toStdString();
    EXPECT_TRUE(lines[2].endsWith(u",收银员admin"_s)) << lines[2].toStdString();
    EXPECT_TRUE(lines[2].contains(u'?')) << lines[2].toStdString();
    EXPECT_FALSE(lines[2].contains(u"😀"_s)) << lines[2].toStdString();
    // Nothing in this test filled consume, so its rows must come from the sending itself.
    EXPECT_GT(consume.RecordCount(), 0);

    // For all users the cashier's name is not added: the message is exactly what the script
    // returned.
    info().setIsSendAllUser(true);
    script(u"begin FResult := 'ALL' end."_s);
    ASSERT_TRUE(HandOverSMS(smsContext(outbox), true));
    EXPECT_EQ(smsLines(outbox).value(2), u"ALL"_s);

    // The field does not exist, so the script fails. The call then returns false, shows the error
    // and leaves no file for the tool.
    script(u"begin FResult := cdsConsume.FieldByName('F_NONE').AsString end."_s);
    EXPECT_FALSE(HandOverSMS(smsContext(outbox), true));
    EXPECT_TRUE(boxes.lastText().startsWith(u"交班短信脚本出错"_s))
        << boxes.lastText().toStdString();
    EXPECT_TRUE(smsLines(outbox).isEmpty());

    // A shop without a script sends the template's text.
    script(QString());
    info().setIsSendAllUser(false);
    ASSERT_TRUE(HandOverSMS(smsContext(outbox), true));
    // The default text returns once the script is empty, this time with the cashier, because the
    // setting for all users is off again.
    EXPECT_TRUE(smsLines(outbox).value(2).startsWith(u"交班提示: 收银员admin"_s));
}

TEST_F(WorkerSaleTemplatesTest, TheUnusualCashierNoticeGoesToEveryReceiverOnce)
{
    // A relay inside the test that keeps each post it receives, so no message leaves the machine.
    FakeWeChatRelay relay;
    gShopWorkerQueueParameter.WeChatAPIReqURI = relay.url();
    gShopWorkerQueueParameter.IsPushWeChatByTable = false;
    // A list of blanks only holds no receiver, and the function returns 0, the number of notices
    // it made.
    gShopWorkerQueueParameter.WeChatPushUnusualCashierOpenIDs = u" "_s;
    EXPECT_EQ(PushUnusualCashierMsg(1, 2, 3), 0);
    gShopWorkerQueueParameter.WeChatPushUnusualCashierOpenIDs = u"wx-a"_s;
    EXPECT_EQ(PushUnusualCashierMsg(1, 2, 3), 1);
    // The blank in front of wx-d must be trimmed; the list of receivers below expects the bare id.
    gShopWorkerQueueParameter.WeChatPushUnusualCashierOpenIDs = u"wx-b,wx-c, wx-d"_s;
    EXPECT_EQ(PushUnusualCashierMsg(1, 2, 3), 3);
    const QList<FakeWeChatRelay::Post> posts = relay.posts();
    // Nothing, one and three: four posts over the three calls, one per receiver.
    ASSERT_EQ(posts.size(), 4);
    QStringList receivers;
    for (const FakeWeChatRelay::Post& p : posts) {
        const QJsonObject o = QJsonDocument::fromJson(p.body).object();
        receivers << o.value(u"userOpenId"_s).toString();
        EXPECT_EQ(o.value(u"templateType"_s).toString(), u"005"_s);
        EXPECT_EQ(o.value(u"title"_s).toString(), u"收银异常相关数据如下:"_s);
        EXPECT_EQ(o.value(u"remark"_s).toString(), u"详细内容请查阅程序更新日志."_s);
        // The second argument of the call is the count of deleted checkouts; values 1, 2 and 3
        // differ so that a mix-up would show.
        EXPECT_EQ(o.value(u"delCheckoutCount"_s).toInt(), 2);
    }
    EXPECT_EQ(receivers, (QStringList{u"wx-a"_s, u"wx-b"_s, u"wx-c"_s, u"wx-d"_s}));

    // Queued in the server's push table instead of posted.
    gShopWorkerQueueParameter.IsPushWeChatByTable = true;
    gShopWorkerQueueParameter.WeChatPushUnusualCashierOpenIDs = u"wx-e,wx-f"_s;
    EXPECT_EQ(PushUnusualCashierMsg(0, 0, 1), 2);
    // Still four: the notices for wx-e and wx-f went into the table and were not posted as well.
    EXPECT_EQ(relay.posts().size(), 4);
    QSqlQuery q = store().exec(u"SELECT COUNT(*) FROM T_WECHATPUSHLOG WHERE F_MSG LIKE ?"_s,
                               {u"%cashier.unusual%"_s});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 2);
}

TEST_F(WorkerSaleTemplatesTest, TheHandOverEndsOnceWhenTheWindowReallyCloses)
{
    FakeWeChatRelay relay;
    gShopWorkerQueueParameter.WeChatAPIReqURI = relay.url();
    gShopWorkerQueueParameter.WeChatPushUnusualCashierOpenIDs = u"wx-a"_s;
    TSmsOutbox outbox(dir.path());
    info().setHandOverBossMoveTel(u"13800000001"_s);
    loadBusiness(u"admin"_s, false);
    int quits = 0;
    // Counts the orderly quit instead of ending the test program.
    TReportsGateway::InstallQuitProgram([&quits] { ++quits; });
    const auto noQuit = qScopeGuard([] { TReportsGateway::InstallQuitProgram({}); });

    // The SMS offer off: no SMS, no question about it; the notice and the quit question.
    {
        // THandOverClose remembers whether the closing steps are done, so each scene below takes a
        // new one. The three numbers are the counts for the notice.
        THandOverClose close;
        boxes.answerNext(IDNO);
        // False, because the answer to the quit question was "No". The notice is sent all the
        // same, as the count of posts shows.
        EXPECT_FALSE(close.Closed(TPrintModal::cHandOverReport, smsContext(outbox), 1, 0, 0));
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.lastText(), u"交班完成，退出系统吗？"_s);
        // The second button is the default, so a hasty Enter does not quit the program.
        EXPECT_EQ(boxes.shown().first().flags & MB::DEFMASK, MB::DEFBUTTON2);
        // The push runs in the background; without this wait the count could be read too early.
        TWeChatPushGateway::WaitForIdle();
        EXPECT_EQ(relay.posts().size(), 1);
        EXPECT_TRUE(smsLines(outbox).isEmpty());
        EXPECT_EQ(quits, 0);
    }
    // On: the SMS once, however often the window is asked to close; "Yes" quits in order.
    info().setIsHandOverSend(true);
    boxes.clear();
    THandOverClose close;
    // Two answers are queued, in the order of the questions: the SMS first, then the quit.
    boxes.answerNext(IDYES);
    boxes.answerNext(IDYES);
    EXPECT_TRUE(close.Closed(TPrintModal::cHandOverReport, smsContext(outbox), 0, 0, 0));
    // The same object again: it returns false without a question, a message or a second quit,
    // though all conditions are still met.
    EXPECT_FALSE(close.Closed(TPrintModal::cHandOverReport, smsContext(outbox), 0, 0, 0));
    EXPECT_TRUE(close.Done());
    EXPECT_EQ(boxes.shown().size(), 2);
    EXPECT_EQ(smsLines(outbox).size(), 3);
    // The relay counts over the whole test: one post from the first scene and one from this one.
    EXPECT_EQ(relay.posts().size(), 2);
    EXPECT_EQ(quits, 1);

    // The daily job's window has sent already: its close asks and sends nothing.
    boxes.clear();
    THandOverClose automatic;
    ASSERT_TRUE(HandOverSMS(smsContext(outbox), true));
    EXPECT_EQ(smsLines(outbox).size(), 3);
    // Tells the object that the sending has happened, so the following close goes through without
    // any step.
    automatic.MarkDone();
    EXPECT_FALSE(automatic.Closed(TPrintModal::cTakingReport, smsContext(outbox), 0, 0, 0));
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_TRUE(smsLines(outbox).isEmpty());

    // The taking report offers the SMS only.
    boxes.clear();
    THandOverClose taking;
    boxes.answerNext(IDYES);
    // False even though the SMS went out: the value says whether to quit, and this style never
    // asks that. Posts and quits stay at their earlier counts.
    EXPECT_FALSE(taking.Closed(TPrintModal::cTakingReport, smsContext(outbox), 0, 0, 0));
    EXPECT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(smsLines(outbox).size(), 3);
    EXPECT_EQ(relay.posts().size(), 2);
    EXPECT_EQ(quits, 1);
}

// ---- the window

// The cashier's hand-over over the seeded day: the template in the preview panel with its
// memos filled, printed as prepared again, designed in the report designer over the window's
// datasets, and shown again afterwards.
TEST_F(WorkerSaleTemplatesTest, TheHandOverWindowPreviewsPrintsAndDesignsItsTemplate)
{
    // The window takes the float from this global, so it is set before the refresh; the memo
    // ImprestMoney must show it.
    CurImprestMoney = wsCents(20000);
    auto f = window(TPrintModal::cHandOverReport);
    ASSERT_TRUE(refreshed(*f)) << boxes.lastText().toStdString();
    EXPECT_FALSE(f->pnlHint->isVisible());
    // One preview panel takes the place of the grid; the second panel stays hidden.
    EXPECT_TRUE(f->frprvw1->isVisible());
    EXPECT_FALSE(f->frxprvw4->isVisible());
    EXPECT_FALSE(f->cxgrd1->isVisible());
    ASSERT_EQ(f->ShownPreview(), f->frprvw1);
    // Kept as a reference, so the checks further down can tell by its address that the panel still
    // shows this very report.
    TReport& report = f->Printer().Report();
    ASSERT_EQ(f->frprvw1->Report(), &report);
    EXPECT_TRUE(f->Printer().TemplateFile().endsWith(u"/Report/HandOverReport.frf"_s));
    EXPECT_EQ(memo(report, u"mmUserID"), u"admin"_s);
    EXPECT_EQ(memo(report, u"ImprestMoney"), u"200.00"_s);
    EXPECT_EQ(memo(report, u"StartDate"), dayStart());
    EXPECT_EQ(memo(report, u"EndDate"), dayEnd());
    // The cashier's checkouts of the day (350.00) and the card sale (500.00) on the slip.
    EXPECT_GE(report.Prepared().find(u"350.00"_s).page, 0);
    EXPECT_GE(report.Prepared().find(u"500.00"_s).page, 0);
    EXPECT_GT(f->frprvw1->PageCount(), 0);
    saveScreenshot(*f, u"WorkerSaleReporTForm-HandOver"_s);

    // Installed before the click, since the print is made inside it.
    capturePrints();
    QTest::mouseClick(f->bbtnPrinter, Qt::LeftButton);
    ASSERT_EQ(printed.size(), 1);
    EXPECT_TRUE(printed[0].file.endsWith(u"/Report/HandOverReport.frf"_s));
    EXPECT_TRUE(printed[0].dialog);
    // Printing prepares the report again but must leave the same object in the panel, ready to be
    // shown.
    EXPECT_EQ(f->frprvw1->Report(), &report);
    EXPECT_TRUE(report.IsPrepared());

    // The designer previews the template over the window's rows with its memos filled.
    TReportsGateway::InstallDesigner(&TReportDesignerForm::Design);
    const auto noDesigner = qScopeGuard([] { TReportsGateway::InstallDesigner({}); });
    QString designed, designedUser;
    TClientDataSet* designedMain = nullptr;
    // Declared first and filled afterwards, because the lambda has to name itself to try again.
    std::function<void()> answerDesigner;
    answerDesigner = [&] {
        // The designer is modal, so the click below does not return until it closes. This code
        // runs from the designer's own event loop and tries again every 10 ms until that window is
        // the active one.
        auto* d = qobject_cast<TReportDesignerForm*>(QApplication::activeModalWidget());
        if (!d) {
            QTimer::singleShot(10, answerDesigner);
            return;
        }
        designed = d->FileName();
        // Values are taken only if the preview could be made; otherwise the user stays empty and
        // the pointer null, and the checks after the click fail.
        if (d->UpdatePreview()) {
            designedUser = memo(*d->PreviewReport(), u"mmUserID");
            designedMain = d->PreviewReport()->BoundDataSet(u"frDBDataSet1"_s);
        }
        // Ends the modal loop. Without it the click below would never return.
        d->reject();
    };
    // Scheduled before the click, as nothing after the click runs while the designer is open.
    QTimer::singleShot(0, answerDesigner);
    QTest::mouseClick(f->bbtnDesign, Qt::LeftButton);
    EXPECT_TRUE(designed.endsWith(u"/Report/HandOverReport.frf"_s)) << designed.toStdString();
    EXPECT_EQ(designedUser, u"admin"_s);
    // Compared by address: the designer works on the window's own dataset, not on a copy of it.
    EXPECT_EQ(designedMain, &f->cdsMain);
    EXPECT_EQ(f->frprvw1->Report(), &report);
    EXPECT_TRUE(report.IsPrepared());
}

// The income report of a user without right 108 shows and prints the reduced figures, reduced
// once whatever is done to it; a grid style prints its template and keeps its grid.
TEST_F(WorkerSaleTemplatesTest, TheWindowShowsAndPrintsTheReducedTakingsOnce)
{
    // Right and percentage are set before the window is made and loaded, as both decide how the
    // rows are shown.
    gPopedomValue = wsRightsWithout(108);
    gShopWorkerQueueParameter.BusinessPercentage = 80;
    auto f = window(TPrintModal::cTakingReport);
    ASSERT_TRUE(refreshed(*f));
    ASSERT_EQ(f->ShownPreview(), f->frprvw1);
    EXPECT_TRUE(f->Printer().TemplateFile().endsWith(u"/Report/TakingReportByPercentage.frf"_s));
    EXPECT_EQ(memo(f->Printer().Report(), u"ShopID"), f->CheckedShopsText());
    EXPECT_TRUE(f->CheckedShopsText().startsWith(u"001"_s));
    // Goes to the first row before reading, because printing and preview may have moved the
    // cursor.
    const auto consume = [&f] {
        f->cdsMain.First();
        return f->cdsMain.FieldByName(u"F_CONSUME")->AsCurrency();
    };
    EXPECT_EQ(consume(), wsCents(28000));
    capturePrints();
    QTest::mouseClick(f->bbtnPrinter, Qt::LeftButton);
    // Placed between two prints, so that filtering is also shown not to reduce the rows again.
    f->ApplyHeadshipFilter();
    QTest::mouseClick(f->bbtnPrinter, Qt::LeftButton);
    EXPECT_EQ(consume(), wsCents(28000));
    ASSERT_EQ(printed.size(), 2);
    // The printed pages must hold the reduced 280.00 and must not hold the server's 350.00
    // anywhere.
    EXPECT_GE(printed[1].report->Prepared().find(u"280.00"_s).page, 0);
    EXPECT_LT(printed[1].report->Prepared().find(u"350.00"_s).page, 0);
    // "刷新" brings the server's figures again, reduced in their turn.
    ASSERT_TRUE(refreshed(*f));
    // 280.00 again: neither the unreduced 350.00 nor 224.00, which a second reduction would give.
    EXPECT_EQ(consume(), wsCents(28000));

    // The worker totals stay in the grid; their print is the style's template.
    printed.clear();
    // A grid style for contrast. Its rows are those of the seeded month, so the period set by
    // window() is replaced.
    auto g = window(TPrintModal::cTotalReport);
    g->dbdtehStart->SetText(WorkerMonth::From());
    g->dbdtehEnd->SetText(WorkerMonth::To());
    g->bbtnSearch->click();
    // Active straight after the click, without a wait: this style loads in the click itself.
    ASSERT_TRUE(g->cdsMain.Active());
    EXPECT_TRUE(g->cxgrd1->isVisible());
    // A style that stays in the grid has no preview, so the pointer is null before the print, and
    // the grid must still be there after it.
    EXPECT_EQ(g->ShownPreview(), nullptr);
    QTest::mouseClick(g->bbtnPrinter, Qt::LeftButton);
    ASSERT_EQ(printed.size(), 1);
    EXPECT_TRUE(printed[0].file.endsWith(u"/Report/WorkerSaleTotal.frf"_s));
    EXPECT_EQ(memo(g->Printer().Report(), u"MemoBetweenDate"),
              WorkerMonth::From() + u'~' + WorkerMonth::To());
    EXPECT_TRUE(g->cxgrd1->isVisible());
    EXPECT_FALSE(g->frprvw1->isVisible());
}

// Closing the hand-over window: refused twice while it loads (the title bar and Esc: nothing
// sent, nothing asked), then once for real: the SMS of the day's figures after "Yes", the
// unusual-cashier notice with the period's counts, "交班完成，退出系统吗？" and the orderly quit;
// a second close ends nothing.
TEST_F(WorkerSaleTemplatesTest, ClosingTheHandOverSendsPushesAndQuitsOnce)
{
    FakeWeChatRelay relay;
    gShopWorkerQueueParameter.WeChatAPIReqURI = relay.url();
    gShopWorkerQueueParameter.IsPushWeChatByTable = false;
    gShopWorkerQueueParameter.WeChatPushUnusualCashierOpenIDs = u"wx-boss"_s;
    // Used for the window as well, so smsLines can wait for the very outbox that does the sending.
    TSmsOutbox outbox(dir.path());
    info().setIsHandOverSend(true);
    info().setHandOverBossMoveTel(u"13800000001"_s);
    int quits = 0;
    TReportsGateway::InstallQuitProgram([&quits] { ++quits; });
    const auto noQuit = qScopeGuard([] { TReportsGateway::InstallQuitProgram({}); });
    // A re-checkout of the day and a deleted bill, counted by the hand-over's load.
    for (const auto& [id, type] : {std::pair{u"BK1"_s, u"改单"_s}, {u"BK2"_s, u"删单"_s}})
        exec(u"INSERT INTO T_BACKUP_CHECKOUT (F_DELETEID, F_DELETE_DATETIME, F_DELETE_SHOPID, "
             u"F_DELETE_TYPE, F_DELETE_USERID, F_ID, F_SHOPID, F_GATHERING) VALUES (?, ?, "
             u"'001', ?, 'admin', ?, '001', 0)"_s,
             {id, day(15), type, QString(id + u"-C"_s)});

    // The backup rows above are written before the load, which counts them along with the day's
    // figures.
    auto f = window(TPrintModal::cHandOverReport);
    f->SetSmsOutbox(&outbox);
    // No wait after the click: the two attempts to close that follow must meet the load while it
    // is running.
    f->bbtnSearch->click();
    f->close();
    QTest::keyClick(f.get(), Qt::Key_Escape);
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(boxes.shown().isEmpty());
    // Waits for the task object to go as well as for 997, so that the next close is not refused.
    ASSERT_TRUE(
        waitFor([&f] { return f->TaskMessages().contains(997) && f->BaseTask().isNull(); }));
    EXPECT_TRUE(smsLines(outbox).isEmpty());

    // Reads the same rows into the fixture's main, from which the expected message is made
    // independently of the window.
    loadBusiness(u"admin"_s, false);
    const QString message =
        HandOverTemplateMessages(main, info().HandOverMsg(), u"admin"_s, false, Currency());
    ASSERT_TRUE(message.startsWith(u";交班提示: 收银员admin, 实收现金750,"_s))
        << message.toStdString();
    ASSERT_TRUE(message.endsWith(u"合计850"_s)) << message.toStdString();
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.lastText().toStdString();
    // The first answer is for the SMS question, the second for the quit.
    boxes.answerNext(IDYES);
    boxes.answerNext(IDYES);
    f->close();
    EXPECT_FALSE(f->isVisible());
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_EQ(boxes.shown()[0].text, u"要将报表内容自动发送短信吗？"_s);
    EXPECT_EQ(boxes.shown()[1].text, u"交班完成，退出系统吗？"_s);
    // The composed text begins with a separator, which mid(1) cuts off; the file holds the bare
    // message.
    EXPECT_EQ(smsLines(outbox), (QStringList{u"13800000001"_s, u"发送内容"_s, message.mid(1)}));
    TWeChatPushGateway::WaitForIdle();
    ASSERT_EQ(relay.posts().size(), 1);
    const QJsonObject notice = relay.lastMessage();
    EXPECT_EQ(notice.value(u"userOpenId"_s).toString(), u"wx-boss"_s);
    // One each from the two backup rows: BK1 as a changed bill, BK2 as a deleted one. The notice
    // must carry the same numbers.
    EXPECT_EQ(f->ReCheckoutCount(), 1);
    EXPECT_EQ(f->DelCheckoutCount(), 1);
    EXPECT_EQ(notice.value(u"reCheckoutCount"_s).toInt(), 1);
    EXPECT_EQ(notice.value(u"delCheckoutCount"_s).toInt(), 1);
    EXPECT_EQ(notice.value(u"unSupplementCount"_s).toInt(), f->UnSupplementCount());
    EXPECT_EQ(quits, 1);

    // Shown and closed a second time, the same window remembers that it is done: no new question,
    // no SMS and no further quit.
    f->show();
    f->close();
    EXPECT_EQ(boxes.shown().size(), 2);
    EXPECT_TRUE(smsLines(outbox).isEmpty());
    EXPECT_EQ(quits, 1);
}

// The main window's daily hand-over job, through the reports gateway: a taking report nobody
// sees over the user's shops, which sends the SMS of the day once without asking and goes.
TEST_F(WorkerSaleTemplatesTest, TheDailyHandOverJobSendsOnceUnseenAndGoes)
{
    TSmsOutbox outbox(dir.path());
    info().setHandOverBossMoveTel(u"13800000009"_s);
    // Filled before the job starts, because the job makes its own window and the test has no
    // chance to do it in between.
    CdsDSSM->cdsShop->SetData(TShopRuleClient().GetAll(true));
    // Within the seeded business day: the job's window takes the day of the clock.
    const ScopedFixedClock clock{QDateTime(QDate(2025, 11, 6), QTime(1, 30))};
    TReportsGateway::InstallHandOverSms(&TWorkerSaleReporTForm::RunDailyHandOver);
    // The gateway's hook is global, so it is taken out however the test ends.
    const auto uninstall = qScopeGuard([] { TReportsGateway::InstallHandOverSms({}); });
    ASSERT_TRUE(TReportsGateway::SendHandOverSms());
    // The job owns its window. The QPointer turns null when the window is deleted, which is how
    // the end of the job is noticed below.
    QPointer<TWorkerSaleReporTForm> job = TWorkerSaleReporTForm::DailyHandOverWindow();
    ASSERT_TRUE(job);
    // Still in time: the call above only started the load, and its rows reach the window through
    // the event loop, which has not run since.
    job->SetSmsOutbox(&outbox);
    EXPECT_FALSE(job->isVisible());
    EXPECT_EQ(job->PrintModal(), TPrintModal::cTakingReport);
    // Waits for the window's deletion and not for a message, because a look at its message list
    // could come after the window is gone.
    ASSERT_TRUE(waitFor([&job] { return job.isNull(); })) << boxes.lastText().toStdString();
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.lastText().toStdString();

    // The totals of the user's shops over the day, as the job's window read them.
    loadBusiness(QString(), true);
    // The message the job must have sent, made from the fixture's own rows with the stored
    // template.
    const QString message =
        HandOverTemplateMessages(main, info().HandOverMsg(), u"admin"_s, false, Currency());
    ASSERT_FALSE(message.isEmpty());
    EXPECT_EQ(smsLines(outbox), (QStringList{u"13800000009"_s, u"发送内容"_s, message.mid(1)}));
    // The day of the clock is noted as sent, as with a sending by hand.
    EXPECT_EQ(info().HandOverSendDate(), u"2025-11-06"_s);
}

} // namespace worker_sale_templates_test

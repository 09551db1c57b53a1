/*
 * Checks what the cash desk prints by running the printing calls against an in-process server, a
 * fake relay and shared datasets filled by hand. Reports do not reach a printer: a hook records
 * each job with its text dump, its PDF and the printer selected at that moment, and the tests read
 * those records. Slips that go through the relay are read back as decoded messages. Much of the
 * state is global (shop, user, switches, printer lists, report output, clock), so each fixture
 * sets it before a test and clears it afterwards.
 */
#include "Kiv.CashBehavior.Print.h"

#include "Kiv.Cash.Behavior.h"
#include "Kiv.CashBehavior.Calc.h"

#include "../server/TestServer.h"
#include "../server/journal/InProcessServer.h"
#include "../server/relay/RelayWait.h"
#include "../server/routines/RoutinesFixture.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "FakeRelay.h"
#include "StationRelay.h"
#include "Gbk.h"
#include "IniFile.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedDataModules.h"
#include "relay/KivServiceDefineUnt.h"
#include "relay/KivSpeakOption.h"
#include "relay/KivTcpClientUnt.h"
#include "report/Report.h"
#include "report/ReportExport.h"
#include "report/ReportOutput.h"
#include "report/ReportValue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <tuple>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A receipt layout with the memos the engine fills, each on a line of its own.
QByteArray layout(const QStringList& aMemos)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<report name=\"r\" version=\"1\">"
                     "<page name=\"Page1\" paper=\"roll80\"><band kind=\"reportTitle\" name=\"T\" "
                     "height=\"80\">";
    int top = 0;
    for (const QString& memo : aMemos) {
        // Only the first '=' splits an entry, so the text may hold more of them. An entry such as
        // "PrintCount=" gives a memo with no text, there to be found by its name.
        const QString name = memo.section(u'=', 0, 0);
        const QString text = memo.section(u'=', 1);
        // The text is put in last because chained arg calls would take a "%2" inside an inserted
        // text for a placeholder. Escaping keeps characters such as '<' and '&' from breaking the
        // XML.
        xml += QStringLiteral("<memo name=\"%1\" left=\"0\" top=\"%2\" width=\"70\" height=\"5\">"
                              "<text>%3</text></memo>")
                   .arg(name)
                   .arg(top)
                   .arg(text.toHtmlEscaped())
                   .toUtf8();
        // Memos are 5 high and the band is 80, so up to 16 entries fit without running past it.
        top += 5;
    }
    return xml + "</band></page></report>";
}

class CashPrintTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server.installPool(4, 5000);
        // The parameter record is global: the old value is kept for TearDown and the test starts
        // from defaults, so a switch set by one test does not reach the next.
        savedShop = gShopWorkerQueueParameter;
        gShopWorkerQueueParameter = TShopWorkerQueueParameter{};
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        // A fixed clock gives the rows written by storeCheckout the same times on every run.
        Clock::setFixed(QDateTime(QDate(2026, 12, 16), QTime(14, 5)));
        TCashBaseBehavior::ResetContext();
        // System.ini and the Report folder are looked up under this temporary directory, so a test
        // supplies its own by writing files there.
        TCashPrintBehavior::SetAppPath(app.path());
        // The shoe bar setting is kept after its first read. Without this call a value read by an
        // earlier test would still hold here.
        TCashPrintBehavior::ForgetShoesPrintSetting();
        TReportOutput::SetSelectedPrinter(u"原打印机"_s);
        // Stands in for the printer. The selected printer has to be noted inside the hook, since
        // the tests expect the earlier selection to be back once the print call returns.
        TReportOutput::SetOutput([this](TReport& aReport, const TReportJob& aJob) {
            // Throwing before anything is recorded means that a failed print leaves jobs
            // unchanged, which the tests on failing printers count on.
            if (failure)
                throw EReportError(QString::fromUtf16(failure));
            if (!aReport.IsPrepared())
                aReport.PrepareReport();
            // The file is named after the index the job is about to get (out/0.pdf for the first),
            // so the name must be made before the job is appended.
            const QString pdf = app.filePath(u"out/%1.pdf"_s.arg(jobs.size()));
            QDir().mkpath(QFileInfo(pdf).path());
            ReportExport::toPdf(aReport.Prepared(), pdf);
            jobs << Job{aJob, TReportOutput::SelectedPrinter(), aReport.Prepared().dump(), pdf};
            return true;
        });
        // The default receipt. Head shows the checkout fields in one line that is easy to search
        // for, and the Pay memo holds one variable per payment type. A test that needs another
        // layout writes over this file.
        write(u"Report/CheckOut.frf"_s,
              layout({u"Head=[frDBDataSet1.F_ID]/[frDBDataSet1.F_TYPE]/[frDBDataSet1.F_CONSUME]/"
                      u"[frDBDataSet1.F_GATHERING]"_s,
                      u"PrintCount="_s, u"MemoGathering="_s, u"MemoChange="_s, u"MemoRoomID="_s,
                      u"MemoCheckOutType="_s, u"Pay=现金[现金]|微信[微信]|银行卡[银行卡]"_s}));
        // Only two payment types are defined, while the layout also asks for 银行卡. That variable
        // therefore has to come from the printing code itself and not from this table.
        fillRows(modules.Base().cdsT_CHECKOUTTYPE,
                 {{{u"F_ID"_s, u"01"_s}, {u"F_NAME"_s, u"现金"_s}},
                  {{u"F_ID"_s, u"02"_s}, {u"F_NAME"_s, u"微信"_s}}});
    }
    void TearDown() override
    {
        // The hook captures the fixture's this pointer, so it must be gone before the fixture is
        // destroyed.
        TReportOutput::SetOutput({});
        TReportOutput::SetSelectedPrinter(QString());
        TCashPrintBehavior::ForgetShoesPrintSetting();
        TCashPrintBehavior::SetAppPath(QString());
        TCashBaseBehavior::ResetContext();
        Clock::setSource({});
        gShopWorkerQueueParameter = savedShop;
        gSpeakOption = TSpeakOption{};
        gPrinterList.clear();
        gPrinterSetUpList.clear();
        // The relay test keeps its client in a local variable that no longer exists at this point,
        // so the global pointer must not be left set for the next test.
        gKivTcpClient = nullptr;
        gShopID.clear();
        gUserName.clear();
        TestServer::removePool();
    }

    void write(const QString& aFile, const QByteArray& aText)
    {
        const QString path = app.filePath(aFile);
        // The Report folder does not exist in a fresh temporary directory, and opening a file for
        // writing does not create it.
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        // A failed ASSERT leaves only this helper: the failure is recorded, but the calling test
        // runs on. Truncate lets a second call replace a layout completely.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(aText);
    }
    void exec(const QString& aSql, const QVariantList& aBinds = {})
    {
        // Goes straight to the server's store, past the calls a client would make, so a test can
        // set up stored rows without the code it is testing.
        server.server().store().exec(aSql, aBinds);
    }
    // Money as the store keeps it.
    QVariant money(int aUnits)
    {
        return server.server().store().driver().moneyValue(Currency(aUnits));
    }
    // A checkout stored on the server: one bill in room aRoom paid in cash.
    void storeCheckout(const QString& aID)
    {
        // The ids of the related rows are derived from the checkout's: "001-K1" gives the receive
        // "R-001-K1" and the payment "P-001-K1". Tests that add lines to the stored bill rely on
        // this form. Room RM9 differs from the open bill's 0101, so a receipt shows which of the
        // two it was made from.
        exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_ROOMID, F_DATETIME, F_AMOUNT, F_EARNEST, "
             u"F_USERID, F_ISSTROKECARD, F_CHECKOUTID) VALUES (?, '001', 'RM9', ?, 1, 0, "
             u"'admin', 0, ?)"_s,
             {QVariant(u"R-"_s + aID), QVariant(Clock::currentDateTime()), QVariant(aID)});
        // The same 88 stands in the checkout's sums and in the payment below, so Head and the cash
        // variable of a reprint must agree.
        exec(u"INSERT INTO T_CHECKOUT (F_ID, F_DATETIME, F_SHOPID, F_TYPE, F_RECEIVEID, "
             u"F_CONSUME, F_GATHERING, F_GATHERINGSUM, F_USERID) VALUES "
             u"(?, ?, '001', '现金', ?, ?, ?, ?, 'admin')"_s,
             {QVariant(aID), QVariant(Clock::currentDateTime()), QVariant(u"R-"_s + aID), money(88),
              money(88), money(88)});
        exec(u"INSERT INTO T_CHECKOUTPAYMENT (F_ID, F_CHECKOUTID, F_TYPE, F_GATHERING) VALUES "
             u"(?, ?, '现金', ?)"_s,
             {QVariant(u"P-"_s + aID), QVariant(aID), money(88)});
    }
    // The shared bill: one receive and two lines, no checkout row yet.
    void openBill()
    {
        TCdsDSSM& cds = modules.Cds();
        fillRows(cds.cdsReceive, {{{u"F_ID"_s, u"R1"_s},
                                   {u"F_SHOPID"_s, u"001"_s},
                                   {u"F_ROOMID"_s, u"0101"_s},
                                   {u"F_HANDBRANDID"_s, u"H1"_s}}});
        // The two lines add up to 100 + 50 = 150 receivable and 90 + 50 = 140 to be paid. The
        // totals differ so that a test can tell which one was printed where.
        fillRows(cds.cdsConsume, {{{u"F_ID"_s, u"1"_s},
                                   {u"F_RECEIVEID"_s, u"R1"_s},
                                   {u"F_RECEIVABLESUM"_s, OleVariant(*Currency::parse(u"100"_s))},
                                   {u"F_GATHERINGSUM"_s, OleVariant(*Currency::parse(u"90"_s))}},
                                  {{u"F_ID"_s, u"2"_s},
                                   {u"F_RECEIVEID"_s, u"R1"_s},
                                   {u"F_RECEIVABLESUM"_s, OleVariant(*Currency::parse(u"50"_s))},
                                   {u"F_GATHERINGSUM"_s, OleVariant(*Currency::parse(u"50"_s))}}});
        fillRows(cds.cdsConsumeWorker,
                 {{{u"F_ID"_s, u"W1"_s}, {u"F_CONSUMEID"_s, u"1"_s}, {u"F_WORKERID"_s, u"007"_s}}});
    }

    // What the hook noted about one report. The dump is the prepared report as text and is what
    // most checks search.
    struct Job
    {
        TReportJob job;
        QString selected; // the printer selected while the report went out
        QString dump;
        QString pdf;
    };

    TestServer server;
    QTemporaryDir app;
    // Built from app's path, so it has to stay declared after app: members are initialised in the
    // order of their declaration.
    TSharedDataModules modules{app.path()};
    TShopWorkerQueueParameter savedShop;
    QList<Job> jobs;
    // While this is null, printing succeeds. Otherwise the hook throws an EReportError with this
    // text for every report until it is reset.
    const char16_t* failure = nullptr;
};

} // namespace

TEST_F(CashPrintTest, APreviewWithoutACheckoutRowShowsTheBillsTotalsAndLeavesTheBillAsItWas)
{
    openBill();
    TClientDataSet& workers = *modules.Cds().cdsConsumeWorker;
    TCashPrintBehavior::PrintCheckOut(true, u"收现金150"_s, u"找零0"_s, u"其他"_s, 1, QString());
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_TRUE(jobs[0].job.preview);
    // With no checkout row the receipt shows 新增 for the id and 预览 for the type, followed by the
    // bill's own totals of 150 and 140.
    EXPECT_TRUE(jobs[0].dump.contains(u"新增/预览/150/140"_s)) << jobs[0].dump.toStdString();
    EXPECT_TRUE(jobs[0].dump.contains(u"收现金150"_s));
    EXPECT_TRUE(jobs[0].dump.contains(u"找零0"_s));
    EXPECT_TRUE(jobs[0].dump.contains(u"0101"_s));
    // Nothing has been paid yet, so every variable in the layout must come out as 0 instead of
    // staying an unresolved name.
    EXPECT_TRUE(jobs[0].dump.contains(u"现金0|微信0|银行卡0"_s));
    EXPECT_GT(QFileInfo(jobs[0].pdf).size(), 0);
    // The shared datasets opened for the print: the checkout closed again, the payments open;
    // the bill's technicians are still there.
    EXPECT_FALSE(modules.Cds().cdsCheckOut->Active());
    EXPECT_TRUE(modules.Cds().cdsCheckoutPayment->Active());
    ASSERT_TRUE(workers.Active());
    EXPECT_EQ(workers.RecordCount(), 1);
    EXPECT_EQ(TReportOutput::SelectedPrinter(), u"原打印机"_s);
}

TEST_F(CashPrintTest, AReceiptIsPrintedOnTheCheckoutPrinterAndErrorsAreShown)
{
    // The receipt printer is taken from this entry. It is selected just for the print: the job
    // sees 小票机, and afterwards 原打印机 is selected again.
    TIniFile(app.filePath(u"System.ini"_s)).WriteString(u"Printer"_s, u"CheckOut"_s, u"小票机"_s);
    openBill();
    RecordingMessageBox boxes;
    TCashPrintBehavior::PrintCheckOut(false, {}, {}, u"挂账"_s, 2, QString());
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_FALSE(jobs[0].job.preview);
    EXPECT_EQ(jobs[0].job.copies, 2);
    EXPECT_EQ(jobs[0].selected, u"小票机"_s);
    EXPECT_TRUE(jobs[0].dump.contains(u"挂账"_s));
    EXPECT_EQ(TReportOutput::SelectedPrinter(), u"原打印机"_s);
    EXPECT_TRUE(boxes.shown().isEmpty());

    struct Case
    {
        const char16_t* error;
        QString shown; // empty: nothing shown
    };
    // The first error is shown to the cashier behind a fixed introduction. The second is swallowed
    // by its text, so lastText must stay empty after the clear.
    for (const Case& c : {Case{u"卡纸", u"打印帐单出错，请检查打印机是否正确:卡纸"_s},
                          Case{u"Printer is not currently printing", QString()}}) {
        boxes.clear();
        failure = c.error;
        TCashPrintBehavior::PrintCheckOut(false, {}, {}, u"现金"_s, 1, QString());
        EXPECT_EQ(boxes.lastText(), c.shown);
        // The selection must be restored on the error path too, or later reports would go to the
        // receipt printer.
        EXPECT_EQ(TReportOutput::SelectedPrinter(), u"原打印机"_s);
    }
}

TEST_F(CashPrintTest, PrintCountingNamesTheReprintsAndNeedsItsObjectInThePreview)
{
    gShopWorkerQueueParameter.IsUseReportPrintCount = true;
    storeCheckout(u"001-K1"_s);
    // The first print carries no mark. The count starts to show with the second one, so three
    // rounds give no mark, 第2次打印 and 第3次打印.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(TCashPrintBehavior::PrintCheckOutByID(u"001-K1"_s, {}, {}, {}, 1));
    ASSERT_EQ(jobs.size(), 3);
    EXPECT_FALSE(jobs[0].dump.contains(u"次打印"_s));
    EXPECT_TRUE(jobs[1].dump.contains(u"第2次打印"_s));
    EXPECT_TRUE(jobs[2].dump.contains(u"第3次打印"_s));
    EXPECT_TRUE(jobs[2].dump.contains(u"001-K1/现金/88/88"_s)) << jobs[2].dump.toStdString();
    EXPECT_TRUE(jobs[2].dump.contains(u"现金88|微信0|银行卡0"_s));
    EXPECT_TRUE(jobs[2].dump.contains(u"RM9"_s));

    // A preview of the open bill has no number to show and is marked 核对打印 instead.
    openBill();
    TCashPrintBehavior::PrintCheckOut(true, {}, {}, u"其他"_s, 1, QString());
    ASSERT_EQ(jobs.size(), 4);
    EXPECT_TRUE(jobs[3].dump.contains(u"核对打印"_s));

    RecordingMessageBox boxes;
    // This layout has no PrintCount memo, so there is nowhere to put the mark. With counting on,
    // the preview is refused with a message, and the number of jobs stays at 4.
    write(u"Report/CheckOut.frf"_s, layout({u"Head=[frDBDataSet1.F_ID]"_s}));
    TCashPrintBehavior::PrintCheckOut(true, {}, {}, u"其他"_s, 1, QString());
    EXPECT_EQ(jobs.size(), 4);
    EXPECT_EQ(boxes.lastText(),
              u"如果开启报表打印次数,在核对打印时报表里必须存在[PrintCount]字段!"_s);
}

TEST_F(CashPrintTest, AReprintOfAnUnknownCheckoutOrAFailingPrinterAnswersFalseQuietly)
{
    RecordingMessageBox boxes;
    // No such checkout is stored. The caller learns this from the return value alone, whereas
    // PrintCheckOut shows a failure in a message box.
    EXPECT_FALSE(TCashPrintBehavior::PrintCheckOutByID(u"001-K9"_s, {}, {}, {}, 1));
    storeCheckout(u"001-K2"_s);
    failure = u"卡纸";
    EXPECT_FALSE(TCashPrintBehavior::PrintCheckOutByID(u"001-K2"_s, {}, {}, {}, 1));
    EXPECT_TRUE(jobs.isEmpty());
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_EQ(TReportOutput::SelectedPrinter(), u"原打印机"_s);
}

// The receipt's sums by goods subtype are worked out before each receipt from the lines it
// prints: the cashier's bill for a receipt of the window, the stored lines for a reprint.
TEST_F(CashPrintTest, EveryReceiptPrintsTheSumsOfItsOwnLinesByGoodsSubtype)
{
    QByteArray receipt = layout({u"Head=[frDBDataSet1.F_ID]"_s});
    // Adds a second band behind the title. It is bound to the dataset of the sums and so prints
    // its memo once for each row of that dataset.
    receipt.replace("</band></page>",
                    "</band><band kind=\"masterData\" name=\"Sums\" "
                    "dataset=\"frDBDataSetGoodsType1Sum\" height=\"5\"><memo name=\"Sum\" "
                    "width=\"70\" height=\"5\"><text>小类[F_Name]=[F_Money]</text></memo>"
                    "</band></page>");
    write(u"Report/CheckOut.frf"_s, receipt);
    TCdsDSSM& cds = modules.Cds();
    // Three subtypes, but the goods below belong to only two of them. 小吃 has no line at all and
    // must still be listed with 0.
    fillRows(cds.cdsGoodsType1, {{{u"F_ID"_s, u"C1"_s}, {u"F_NAME"_s, u"足浴"_s}},
                                 {{u"F_ID"_s, u"C2"_s}, {u"F_NAME"_s, u"茶水"_s}},
                                 {{u"F_ID"_s, u"C3"_s}, {u"F_NAME"_s, u"小吃"_s}}});
    fillRows(cds.cdsVGoods, {{{u"F_ID"_s, u"G1"_s}, {u"F_GOODSTYPE1NAME"_s, u"足浴"_s}},
                             {{u"F_ID"_s, u"G2"_s}, {u"F_GOODSTYPE1NAME"_s, u"茶水"_s}}});
    openBill();
    TClientDataSet& lines = *cds.cdsConsume;
    // openBill fills just a few columns. Lifting the required flag lets Post accept rows whose
    // other fields are empty.
    for (int i = 0; i < lines.FieldCount(); ++i)
        lines.Field(i)->SetRequired(false);
    for (const auto& [id, goods] : {std::pair{u"1"_s, u"G1"_s}, std::pair{u"2"_s, u"G2"_s}}) {
        ASSERT_TRUE(lines.Locate(u"F_ID"_s, OleVariant(id)));
        lines.Edit();
        lines.FieldByName(u"F_GOODSID"_s)->SetAsString(goods);
        lines.Post();
    }
    // Collects the printed sums of one job in order. A dump line ending in 小类足浴=90" gives 足浴=90:
    // two characters are skipped for the label and one is cut from the end.
    const auto sums = [&](int aJob) {
        QStringList out;
        for (const QString& line : jobs.at(aJob).dump.split(u'\n'))
            if (const qsizetype at = line.indexOf(u"小类"_s); at >= 0)
                out << line.mid(at + 2).chopped(1); // the memo's text ends with its quote
        return out;
    };
    // Off: no sums.
    TCashPrintBehavior::PrintCheckOut(false, {}, {}, u"其他"_s, 1, QString());
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_TRUE(sums(0).isEmpty()) << jobs[0].dump.toStdString();

    // On: every subtype, padded to an even count with an empty one.
    TCashBaseBehavior::SetIsGoodsType1Sum(true);
    TCashPrintBehavior::PrintCheckOut(false, {}, {}, u"其他"_s, 1, QString());
    ASSERT_EQ(jobs.size(), 2);
    // Three subtypes are an odd number, so a fourth row with no name and a sum of 0 follows.
    EXPECT_EQ(sums(1), (QStringList{u"足浴=90"_s, u"茶水=50"_s, u"小吃=0"_s, u"=0"_s}))
        << jobs[1].dump.toStdString();
    // The next receipt sums the bill as it is then.
    ASSERT_TRUE(lines.Locate(u"F_ID"_s, OleVariant(u"2"_s)));
    lines.Edit();
    lines.FieldByName(u"F_GATHERINGSUM"_s)->SetAsCurrency(Currency(70));
    lines.Post();
    TCashPrintBehavior::PrintCheckOut(false, {}, {}, u"其他"_s, 1, QString());
    ASSERT_EQ(jobs.size(), 3);
    // value(1) gives an empty string when the entry is missing, so a missing sum fails the
    // comparison instead of stopping the run on a bad index.
    EXPECT_EQ(sums(2).value(1), u"茶水=70"_s);

    // A reprint of a stored checkout sums its stored lines, not the bill on the screen.
    storeCheckout(u"001-K1"_s);
    // Hangs a line of 88 for G2 on the stored receive. The bill on the screen still holds 90 and
    // 70, so the expected 0, 88 and 0 can only come from the store.
    exec(u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_AMOUNT, F_PRICE, "
         u"F_GATHERINGSUM, F_USERID) VALUES ('L88', 'R-001-K1', 'G2', ?, ?, ?, 'admin')"_s,
         {money(1), money(88), money(88)});
    ASSERT_TRUE(TCashPrintBehavior::PrintCheckOutByID(u"001-K1"_s, {}, {}, {}, 1));
    ASSERT_EQ(jobs.size(), 4);
    EXPECT_EQ(sums(3), (QStringList{u"足浴=0"_s, u"茶水=88"_s, u"小吃=0"_s, u"=0"_s}))
        << jobs[3].dump.toStdString();
}

TEST_F(CashPrintTest, PaymentVariablesNameEveryTypeAndTheUnpaidOnesAreZero)
{
    struct Case
    {
        QList<std::pair<QString, QString>> payments;
        QStringList names;
        QStringList ids;
        QList<std::pair<QString, QString>> variables;
    };
    // The expected order counts as well: paid types first, then the known types without a payment,
    // then whichever of 储值卡, 现金 and 银行卡 is still absent. In the last case two of these are paid,
    // so only 现金 is added with 0.
    const Case cases[] = {
        {{{u"现金"_s, u"88"_s}},
         {u"现金"_s, u"支付宝"_s},
         {u"01"_s, u"02"_s},
         {{u"现金"_s, u"88"_s},
          {u"支付宝"_s, u"0"_s},
          {u"储值卡"_s, u"0"_s},
          {u"银行卡"_s, u"0"_s}}},
        // A type whose id is "储值卡" keeps that name free.
        {{},
         {u"会员卡"_s},
         {u"储值卡"_s},
         {{u"会员卡"_s, u"0"_s}, {u"现金"_s, u"0"_s}, {u"银行卡"_s, u"0"_s}}},
        {{{u"储值卡"_s, u"50"_s}, {u"银行卡"_s, u"30"_s}},
         {},
         {},
         {{u"储值卡"_s, u"50"_s}, {u"银行卡"_s, u"30"_s}, {u"现金"_s, u"0"_s}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TCashPrintBehavior::PaymentVariables(c.payments, c.names, c.ids), c.variables);
}

TEST_F(CashPrintTest, SlipsCountWhatIsNewOrGrewSinceTheLastSave)
{
    TClientDataSet lines;
    lines.AddFieldDef(u"F_ID"_s, ftString, 10);
    lines.AddFieldDef(u"F_GOODSID"_s, ftString, 10);
    lines.AddFieldDef(u"F_AMOUNT"_s, ftCurrency);
    lines.CreateDataSet();
    for (const auto& [id, goods, amount] : {std::tuple{u"1"_s, u"T1"_s, 2},
                                            {u"2"_s, u"T2"_s, 5},
                                            {u"3"_s, u"T1"_s, 1},
                                            {u"4"_s, u"T1"_s, 4}})
        lines.AppendRecord({OleVariant(id), OleVariant(goods), OleVariant(Currency(amount))});
    // Makes the four rows the saved state that later edits are compared with. Without it they
    // would all still count as newly added.
    lines.MergeChangeLog();
    auto set = [&](const QString& aID, const QString& aField, const OleVariant& aValue) {
        ASSERT_TRUE(lines.Locate(u"F_ID"_s, OleVariant(aID)));
        lines.Edit();
        lines.FieldByName(aField)->SetValue(aValue);
        lines.Post();
    };
    set(u"1"_s, u"F_AMOUNT"_s, OleVariant(Currency(5))); // raised from 2: 3
    set(u"2"_s, u"F_AMOUNT"_s, OleVariant(Currency(2))); // lowered from 5: nothing
    set(u"3"_s, u"F_GOODSID"_s, OleVariant(u"T2"_s));    // other goods: all of it
    // Added after the merge, so there is no earlier amount to subtract and its whole amount of 1
    // counts.
    lines.AppendRecord({OleVariant(u"5"_s), OleVariant(u"T1"_s), OleVariant(Currency(1))});
    QStringList charged;
    for (const auto& line : TCashPrintBehavior::ChargedLines(lines))
        charged << line.ConsumeID + u':' + line.GoodsID + u'x' + QString::number(line.Amount);
    EXPECT_EQ(charged, (QStringList{u"1:T1x3"_s, u"3:T2x1"_s, u"5:T1x1"_s}));
}

TEST_F(CashPrintTest, TeaSlipsAndTheTeaReminderGoThroughTheRelay)
{
    FakeRelay relay;
    TKivTcpClient client;
    ASSERT_TRUE(connectStationRelay(client, relay));
    gPrinterList.load({{u"1"_s, u"吧台"_s}});
    // Sends the 茶水 slip to the printer with id 1, the one loaded just above. The two ids have to
    // match.
    gPrinterSetUpList.load({{u"茶水"_s, {}, {}, {}, u"1"_s, 1}});
    gSpeakOption.rbXunLing = true;
    // A comma-separated list of subtype ids. The tea T1 has subtype T and is covered; the foot
    // bath F1 has subtype F and is not.
    gShopWorkerQueueParameter.ChargeTeaPrintGoodsTypeIDs = u"C,T"_s;

    TCdsDSSM& cds = modules.Cds();
    fillRows(cds.cdsVGoods,
             {{{u"F_ID"_s, u"T1"_s}, {u"F_NAME"_s, u"龙井"_s}, {u"F_GOODSTYPE1ID"_s, u"T"_s}},
              {{u"F_ID"_s, u"F1"_s}, {u"F_NAME"_s, u"足疗"_s}, {u"F_GOODSTYPE1ID"_s, u"F"_s}}});
    fillRows(cds.cdsReceive,
             {{{u"F_ID"_s, u"R1"_s}, {u"F_ROOMID"_s, u"0101"_s}, {u"F_SHOPID"_s, u"001"_s}}});
    // This row counts as already saved with an amount of 2, which is why raising it to 5 later
    // yields a slip for 3.
    fillRows(cds.cdsConsume, {{{u"F_ID"_s, u"1"_s},
                               {u"F_GOODSID"_s, u"T1"_s},
                               {u"F_RECEIVEID"_s, u"R1"_s},
                               {u"F_AMOUNT"_s, OleVariant(*Currency::parse(u"2"_s))}}});
    TClientDataSet& lines = *cds.cdsConsume;
    for (int i = 0; i < lines.FieldCount(); ++i)
        lines.Field(i)->SetRequired(false);
    auto add = [&](const char16_t* aID, const char16_t* aGoods) {
        lines.Append();
        lines.FieldByName(u"F_ID"_s)->SetAsString(QString::fromUtf16(aID));
        lines.FieldByName(u"F_RECEIVEID"_s)->SetAsString(u"R1"_s);
        lines.FieldByName(u"F_GOODSID"_s)->SetAsString(QString::fromUtf16(aGoods));
        lines.FieldByName(u"F_AMOUNT"_s)->SetAsCurrency(*Currency::parse(u"1"_s));
        lines.Post();
    };

    // Only a foot bath added: the reminder, no tea slip.
    add(u"2", u"F1");
    TCashPrintBehavior::PrintChargeTea();
    // Messages reach the relay with a delay. Waiting here makes sure that the first save's
    // reminder is in before the second save sends anything, which fixes the order checked below.
    ASSERT_TRUE(waitUntil([&] { return relay.messages().size() >= 1; }));
    // Then the tea raised from 2 to 5.
    ASSERT_TRUE(lines.Locate(u"F_ID"_s, OleVariant(u"1"_s)));
    lines.Edit();
    lines.FieldByName(u"F_AMOUNT"_s)->SetAsCurrency(*Currency::parse(u"5"_s));
    lines.Post();
    TCashPrintBehavior::PrintChargeTea();
    ASSERT_TRUE(waitUntil([&] { return relay.messages().size() >= 4; }));
    // Waits a little beyond the fourth message, so that a surplus one would still arrive and break
    // the count.
    spin(50);

    QList<TKivServiceData> sent;
    // The relay receives its text in GBK, so each line is decoded before it is parsed.
    for (const QByteArray& line : relay.messages())
        sent << TKivService::DecKivServiceData(Gbk::decode(line));
    // The reminder of the first save; then the voice (the relay speaks its own words without
    // a template), the slip for the 3 added and the reminder of the second.
    ASSERT_EQ(sent.size(), 4);
    EXPECT_EQ(sent[0].Command, KivServiceCommandXunLingRemindData);
    EXPECT_EQ(TKivService::DecXunLingRemindData(sent[0].Content).TypeName, u"送茶水"_s);
    EXPECT_EQ(TKivService::DecXunLingRemindData(sent[0].Content).RoomID, u"0101"_s);
    EXPECT_EQ(sent[1].Command, KivServiceCommandTTSData);
    EXPECT_EQ(sent[2].Command, KivServiceCommandTeaPrint);
    const TTeaPrint slip = TKivService::DecTeaPrintXMLStr(sent[2].Content);
    EXPECT_EQ(slip.GoodsName, u"龙井"_s);
    EXPECT_EQ(slip.Amount, 3);
    // A tea slip carries the logged-in user here, not a technician.
    EXPECT_EQ(slip.WorkerID, u"admin"_s);
    EXPECT_EQ(sent[3].Command, KivServiceCommandXunLingRemindData);
}

TEST_F(CashPrintTest, TheShoeBarSlipSettingIsReadOnceARun)
{
    const TIniFile ini(app.filePath(u"System.ini"_s));
    ini.WriteBool(u"Option"_s, u"IsShoesPrintCheckout"_s, true);
    ini.WriteString(u"Printer"_s, u"CheckOut"_s, u"小票机"_s);
    TCashPrintBehavior::PrintShoesCheckout(u"001-K1"_s, u"0101,无房间号"_s, u"甲一,乙二"_s);
    ASSERT_EQ(jobs.size(), 1);
    // Here the printer travels in the job itself; the receipt test checks the selected printer
    // instead.
    EXPECT_EQ(jobs[0].job.printerName, u"小票机"_s);
    EXPECT_TRUE(jobs[0].dump.contains(u"结帐信息单"_s)) << jobs[0].dump.toStdString();
    EXPECT_TRUE(jobs[0].dump.contains(u"001-K1"_s));
    EXPECT_TRUE(jobs[0].dump.contains(u"甲一,乙二"_s));

    ini.WriteBool(u"Option"_s, u"IsShoesPrintCheckout"_s, false);
    // The file now says false, yet the slip is printed, because the true from the first call is
    // still in use.
    TCashPrintBehavior::PrintShoesCheckout(u"001-K2"_s, {}, {});
    EXPECT_EQ(jobs.size(), 2) << "the value of the first read stays";

    // The shop's own layout when it has one.
    TCashPrintBehavior::ForgetShoesPrintSetting();
    // After forgetting, the next call reads the file again, so the setting has to be switched back
    // on before it.
    ini.WriteBool(u"Option"_s, u"IsShoesPrintCheckout"_s, true);
    write(u"Report/ServicePrintCheckOutData.fr3"_s,
          layout({u"Own=鞋吧[frxDBDataset.F_CHECKOUTID]"_s}));
    TCashPrintBehavior::PrintShoesCheckout(u"001-K3"_s, {}, {});
    ASSERT_EQ(jobs.size(), 3);
    EXPECT_TRUE(jobs[2].dump.contains(u"鞋吧001-K3"_s)) << jobs[2].dump.toStdString();
}

namespace {

// The slips of the technicians' lines against a server whose answers the test gives, and a
// relay on a port of its own.
class CashSlipsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        savedShop = gShopWorkerQueueParameter;
        gShopWorkerQueueParameter = TShopWorkerQueueParameter{};
        gShopID = u"001"_s;
        TCashBaseBehavior::ResetContext();
        ASSERT_TRUE(connectStationRelay(client, relay));
        gPrinterList.load({{u"1"_s, u"吧台"_s}});
        // Both kinds of slip go to printer 1, so a missing slip cannot be put down to a missing
        // printer.
        gPrinterSetUpList.load(
            {{u"药水"_s, {}, {}, {}, u"1"_s, 1}, {u"满意卡"_s, {}, {}, {}, u"1"_s, 1}});
        TCdsDSSM& cds = modules.Cds();
        fillRows(cds.cdsVGoods, {{{u"F_ID"_s, u"P1"_s}, {u"F_NAME"_s, u"精油"_s},
                                  {u"F_GOODSTYPE1ID"_s, u"P"_s}}});
        fillRows(cds.cdsRoom, {{{u"F_ID"_s, u"0101"_s}, {u"F_SHOWID"_s, u"101"_s}}});
        fillRows(cds.cdsHandBrand, {{{u"F_ID"_s, u"H1"_s}, {u"F_SHOWID"_s, u"甲一"_s}}});
        fillRows(cds.cdsWorkerNameList, {{{u"F_ID"_s, u"W7"_s}, {u"F_ARCHIVESID"_s, u"007"_s}}});
        // Lines name a technician by archive number (007), while slips carry the id (W7). Both
        // technicians are needed here because one test moves a line from 007 to 008.
        fillRows(cds.cdsWorkerAllNatural,
                 {{{u"F_ID"_s, u"W7"_s}, {u"F_ARCHIVESID"_s, u"007"_s}},
                  {{u"F_ID"_s, u"W8"_s}, {u"F_ARCHIVESID"_s, u"008"_s}}});
        fillRows(cds.cdsReceive, {{{u"F_ID"_s, u"R1"_s}, {u"F_ROOMID"_s, u"0101"_s},
                                   {u"F_HANDBRANDID"_s, u"H1"_s}}});
        fillRows(cds.cdsConsume, {{{u"F_ID"_s, u"1"_s}, {u"F_RECEIVEID"_s, u"R1"_s},
                                   {u"F_GOODSID"_s, u"P1"_s},
                                   {u"F_AMOUNT"_s, OleVariant(Currency(1))}}});
        fillRows(cds.cdsConsumeWorker, {{{u"F_ID"_s, u"CW1"_s}, {u"F_CONSUMEID"_s, u"1"_s},
                                         {u"F_WORKERID"_s, u"007"_s}}});
        // The rows' other required fields do not matter here.
        for (TClientDataSet* ds : {cds.cdsConsume, cds.cdsConsumeWorker})
            for (int i = 0; i < ds->FieldCount(); ++i)
                ds->Field(i)->SetRequired(false);
    }
    void TearDown() override
    {
        TCashBaseBehavior::ResetContext();
        gShopWorkerQueueParameter = savedShop;
        gPrinterList.clear();
        gPrinterSetUpList.clear();
        gKivTcpClient = nullptr;
        gShopID.clear();
    }

    QList<TKivServiceData> sent(int aCount)
    {
        // EXPECT is used because ASSERT cannot leave a function that returns a value. The count is
        // a minimum: the result holds everything received so far, and callers check the exact size
        // themselves.
        EXPECT_TRUE(waitUntil([&] { return relay.messages().size() >= aCount; }));
        spin(50);
        QList<TKivServiceData> out;
        for (const QByteArray& line : relay.messages())
            out << TKivService::DecKivServiceData(Gbk::decode(line));
        return out;
    }

    InProcessServer server;
    QTemporaryDir app;
    TSharedDataModules modules{app.path()};
    TShopWorkerQueueParameter savedShop;
    FakeRelay relay;
    // Declared after the relay and therefore destroyed before it, so the client is gone before the
    // relay it is connected to.
    TKivTcpClient client;
};

} // namespace

TEST_F(CashSlipsTest, APotionSlipNamesTheLinesTechnicianAndTag)
{
    gShopWorkerQueueParameter.ChargeConsumeSpicePrintGoodsTypeIDs = u"P"_s;
    TClientDataSet& lines = *modules.Cds().cdsConsume;
    ASSERT_TRUE(lines.Locate(u"F_ID"_s, OleVariant(u"1"_s)));
    lines.Edit();
    // Raised from the filled amount of 1 to 3, so the slip is for the 2 added.
    lines.FieldByName(u"F_AMOUNT"_s)->SetAsCurrency(Currency(3));
    lines.Post();
    TCashPrintBehavior::PrintChargeConsumeSpice();
    const QList<TKivServiceData> slips = sent(1);
    ASSERT_EQ(slips.size(), 1);
    EXPECT_EQ(slips[0].Command, KivServiceCommandConsumeSpicePrint);
    const TConsumeSpicePrint slip = TKivService::DecConsumeSpicePrintXMLStr(slips[0].Content);
    EXPECT_EQ(slip.GoodsName, u"精油"_s);
    EXPECT_EQ(slip.Amount, 2);
    // The technician comes from the line's worker row (007 becomes W7) and the tag from the bill's
    // receive (H1 becomes 甲一).
    EXPECT_EQ(slip.WorkerID, u"W7"_s);
    EXPECT_EQ(slip.HandBrandID, u"甲一"_s);
}

TEST_F(CashSlipsTest, ASatisfactionCardGoesOutForAChangedTechnicianOnly)
{
    QStringList asked;
    // Answers in place of the server's own method and notes the id it is asked about. An empty
    // list later proves that no request was made.
    server.replace(u"TWorkerQueueRule.GetSatisfyCardDataByConsumeWorkerID"_s,
                   [&](RpcSession&, const RpcParams& in, RpcParams& out) {
                       asked << in.at(2).value.toString();
                       out = {rpcParam(4, u"足疗"_s), rpcParam(5, u"1"_s), rpcParam(6, u"甲一"_s),
                              rpcParam(7, u"CW-1"_s), rpcParam(8, true)};
                   });
    TClientDataSet& workers = *modules.Cds().cdsConsumeWorker;
    // The first call runs with the switch off, the second with it on but with an unchanged
    // technician. Neither may ask the server.
    TCashPrintBehavior::PrintSatisfyCard();
    gShopWorkerQueueParameter.IsUseSatisfyCard = 1;
    TCashPrintBehavior::PrintSatisfyCard();
    EXPECT_TRUE(asked.isEmpty()) << "nothing changed";
    // The dataset holds a single row, which is the current one, so no Locate is needed.
    workers.Edit();
    workers.FieldByName(u"F_WORKERID"_s)->SetAsString(u"008"_s);
    workers.Post();
    TCashPrintBehavior::PrintSatisfyCard();
    EXPECT_EQ(asked, QStringList{u"CW1"_s});
    const QList<TKivServiceData> lines = sent(1);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].Command, KivServiceCommandSatisfy);
    const TSatisfyCard card = TKivService::DecSatisfyCard(lines[0].Content);
    EXPECT_EQ(card.RoomName, u"101"_s);
    // The card carries the CW-1 of the answer, not the CW1 that was sent. Goods name comes from
    // the answer too, while room name and technician id are looked up in the local tables.
    EXPECT_EQ(card.ConsumeWorkerID, u"CW-1"_s);
    EXPECT_EQ(card.WorkerID, u"W8"_s);
    EXPECT_EQ(card.GoodsName, u"足疗"_s);
    EXPECT_EQ(card.HandBrandID, u"甲一"_s);
    EXPECT_EQ(card.StatisticState, u"点钟"_s);
}

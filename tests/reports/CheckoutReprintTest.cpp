/*
 * Stores one checkout with its bills, lines and payments, prints it, prints it again and compares
 * the two receipts. The store supplies what is printed, while the in-memory list plays the grid
 * row from which TCheckoutReprintRow::FromList takes its values. Report output, receipt window and
 * invoice window are replaced by handlers that record what they are given. The output handler and
 * the template path are static, so TearDown resets them for the next test. Further tests cover the
 * choice of template, the text file for the mall and the reads behind the reprint's datasets.
 */
#include "CheckoutReprint.h"
#include "TakingMallExport.h"

#include "DemoShopWindowTest.h"

#include "CheckoutGateway.h"
#include "DateTime.h"
#include "Gbk.h"
#include "Kiv.CashBehavior.Print.h"
#include "ParameterRecord.h"
#include "dataset/ClientDataSet.h"
#include "proxies/ConsumeRuleClient.h"
#include "proxies/TicketRuleClient.h"
#include "report/Report.h"
#include "report/ReportExport.h"
#include "report/ReportOutput.h"
#include "store/Store.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace checkout_reprint_test {

// Writes the report to a PDF and reads its text back through pdftotext, where "-" sends the text
// to standard output. The result is empty when the tool is absent, fails or needs more than 30
// seconds, so a caller has to take an empty text as "not checked". The PDF stays in aFile either
// way.
QString reprintPdfText(const TReport& aReport, const QString& aFile)
{
    ReportExport::toPdf(aReport.Prepared(), aFile);
    QProcess p;
    p.start(u"pdftotext"_s, {u"-layout"_s, aFile, u"-"_s});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The memos of the prepared pages, each "name: text", in page order.
QStringList reprintMemos(const TReport& aReport)
{
    // A memo of several lines becomes one entry with its lines joined by a space, so two receipts
    // can be compared as plain lists.
    QStringList out;
    for (const TPreparedPage& page : aReport.Prepared().pages)
        for (const TPreparedObject& o : page.objects)
            out << o.name + u": "_s + o.lines.join(u' ');
    return out;
}

// A stored checkout of the demo shop: two lines in room 8, one in room 9, paid in cash and
// by bank card, with the shipped receipt in the station's folder.
class CheckoutReprintTest : public DemoShopWindowTest
{
protected:
    void SetUp() override
    {
        DemoShopWindowTest::SetUp();
        QDir(dir.path()).mkpath(u"Report"_s);
        QFile::copy(QStringLiteral(KIV_REPORT_TEMPLATES_DIR "/CheckOut.frf"),
                    dir.filePath(u"Report/CheckOut.frf"_s));
        // The template is looked for under this path, in the Report folder filled above.
        TCashPrintBehavior::SetAppPath(dir.path());
        // The lines need goods that exist, so the first three of the demo shop are taken instead
        // of fixed numbers.
        QSqlQuery g = store().exec(u"SELECT F_ID FROM T_GOODS ORDER BY F_ID"_s);
        QStringList items;
        while (g.next() && items.size() < 3)
            items << g.value(0).toString();
        // The loop can stop with rows still unread; finish() ends the query before the inserts
        // begin.
        g.finish();
        // The lines below use items[0] to items[2], so the setup stops here if there are fewer.
        ASSERT_EQ(items.size(), 3);
        const StoreDriver& d = store().driver();
        const QVariant at = storeValue(
            d, OleVariant(TDateTime::fromDateTime(QDateTime(QDate(2031, 3, 9), QTime(12, 0)))),
            CatalogueFieldType::DateTime);
        // Turns a literal amount into the form in which the store's driver keeps money.
        const auto m = [&d](const char* v) {
            return d.moneyValue(Currency::fromString(QString::fromLatin1(v)));
        };
        // The sums agree on purpose: the lines give 100 + 80 + 58 = 238 and the payments 200 + 38
        // = 238. F_TYPE joins the payment types with "|", and F_RECEIVEID joins the bills with a
        // space.
        store().exec(
            u"INSERT INTO T_CHECKOUT (F_ID, F_CLIENTCANCOSTMONEY, F_CONSUME, F_DATETIME, "
            u"F_EARNEST, F_GATHERING, F_GATHERINGSUM, F_INTEGRAL, F_INTRODUCERINTEGRAL, "
            u"F_ISCHECKED, F_ISDATAUPLOAD, F_ISPACKAGE, F_ISSTROKECARD, F_ODDMENT, F_REBATE, "
            u"F_REBATEMONEY, F_TICKET, F_TYPE, F_USERID, F_SHOPID, F_RECEIVEID) VALUES "
            u"('2031-0001', 0, ?, ?, 0, ?, ?, 0, 0, 0, 0, 0, 0, 0, 100, 0, 0, '现金|银行卡', "
            u"'admin', '001', 'R1 R2')"_s,
            {m("238"), at, m("238"), m("238")});
        // Both bills point back to the checkout: R1 with room 8 and hand tag H8, R2 with room 9
        // and H9.
        for (const auto& [bill, room] : {std::pair(u"R1"_s, u"8"_s), std::pair(u"R2"_s, u"9"_s)})
            store().exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_DATETIME, F_CHECKOUTID, "
                         u"F_AMOUNT, F_ROOMID, F_HANDBRANDID, F_USERID) VALUES (?, '001', ?, "
                         u"'2031-0001', 1, ?, ?, 'admin')"_s,
                         {bill, at, room, QString(u"H"_s + room)});
        // The item is an index into the goods read above. C1 and C2 belong to bill R1, C3 to R2.
        const struct
        {
            const char* id;
            const char* bill;
            int item;
            const char* sum;
        } lines[] = {{"C1", "R1", 0, "100"}, {"C2", "R1", 1, "80"}, {"C3", "R2", 2, "58"}};
        // Each line has the amount 1, so its price is also its sum.
        for (const auto& l : lines)
            store().exec(u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_PRICE, "
                         u"F_AMOUNT, F_RECEIVABLESUM, F_GATHERINGSUM, F_USERID) VALUES (?, ?, ?, "
                         u"?, ?, ?, ?, 'admin')"_s,
                         {QString::fromLatin1(l.id), QString::fromLatin1(l.bill), items[l.item],
                          m(l.sum), m("1"), m(l.sum), m(l.sum)});
        store().exec(u"INSERT INTO T_CHECKOUTPAYMENT (F_ID, F_CHECKOUTID, F_TYPE, F_GATHERING) "
                     u"VALUES ('P1', '2031-0001', '现金', ?), ('P2', '2031-0001', '银行卡', ?)"_s,
                     {m("200"), m("38")});
        // The list has one money column per payment type, named exactly like the type; that name
        // is how a payment finds its amount.
        list.AddFieldDef(u"F_ID"_s, ftString, 20);
        list.AddFieldDef(u"F_CLIENTID"_s, ftString, 20);
        list.AddFieldDef(u"F_TYPE"_s, ftString, 100);
        list.AddFieldDef(u"F_RECEIVEID"_s, ftString, 100);
        list.AddFieldDef(u"F_ROOMID"_s, ftString, 20);
        list.AddFieldDef(u"F_HANDBRANDID"_s, ftString, 20);
        list.AddFieldDef(u"F_GATHERING"_s, ftCurrency);
        list.AddFieldDef(u"F_PRACTICESUM"_s, ftCurrency);
        list.AddFieldDef(u"现金"_s, ftCurrency);
        list.AddFieldDef(u"银行卡"_s, ftCurrency);
        list.CreateDataSet();
        // The values follow the order of the field definitions. The row names just room 8 and tag
        // H8, although the checkout also covers room 9, so a receipt that shows both must have
        // taken them from the store.
        list.AppendRecord({OleVariant(u"2031-0001"_s), OleVariant(QString()),
                           OleVariant(u"现金|银行卡"_s), OleVariant(u"R1 R2"_s), OleVariant(u"8"_s),
                           OleVariant(u"H8"_s), OleVariant(Currency::fromString(u"238"_s)),
                           OleVariant(Currency::fromString(u"238"_s)),
                           OleVariant(Currency::fromString(u"200"_s)),
                           OleVariant(Currency::fromString(u"38"_s))});
        // Puts the cursor on the row, ready for FromList.
        list.First();
    }
    void TearDown() override
    {
        // The output handler of the reprint test refers to a local of that test, so it must not
        // outlive it.
        TReportOutput::SetOutput({});
        TCashPrintBehavior::SetAppPath({});
        DemoShopWindowTest::TearDown();
    }
    // Counts the print log's rows. A count that cannot be read gives -1, which no expected number
    // matches.
    int printLogs()
    {
        QSqlQuery q = store().exec(u"SELECT COUNT(*) FROM T_REPORTPRINTLOGDETAIL"_s);
        return q.next() ? q.value(0).toInt() : -1;
    }

    TClientDataSet list;
};

TEST(CheckoutReprintRules, TemplatesRoomsAndPaymentsFromTheRow)
{
    QTemporaryDir app;
    QDir(app.path()).mkpath(u"Report"_s);
    // Opening for writing creates the files; empty ones will do, because the test checks the
    // chosen path and prints nothing.
    for (const QString& name : {u"CheckOut.frf"_s, u"CheckOut1.frf"_s, u"CheckOut现金.frf"_s})
        QFile(app.filePath(u"Report/"_s + name)).open(QIODevice::WriteOnly);
    const QString base = app.path() + u"/Report/"_s;
    // A stored-value card takes CheckOut1.frf and cash the file that bears its name. A bank card
    // has no file of its own and gets the general one, and so do types with "/", "\", "|" or ":"
    // in them and the empty type.
    const struct
    {
        QString type;
        QString file;
    } templates[] = {{u"储值卡"_s, u"CheckOut1.frf"_s}, {u"现金"_s, u"CheckOut现金.frf"_s},
                     {u"银行卡"_s, u"CheckOut.frf"_s},  {u"..\\x"_s, u"CheckOut.frf"_s},
                     {u"../现金"_s, u"CheckOut.frf"_s}, {u"现金|x"_s, u"CheckOut.frf"_s},
                     {u"C:现金"_s, u"CheckOut.frf"_s},  {QString(), u"CheckOut.frf"_s}};
    for (const auto& t : templates)
        EXPECT_EQ(TCheckoutReprint::TemplateFile(app.path(), t.type), base + t.file)
            << t.type.toStdString();
    // Each different text appears once with a space in front, so the result starts with a space;
    // nothing in gives an empty text.
    EXPECT_EQ(TCheckoutReprint::DistinctText({u"8"_s, u"8"_s, u"9"_s}), u" 8 9"_s);
    EXPECT_EQ(TCheckoutReprint::DistinctText({}), QString());

    // The type is split at "|" and each part is looked up among the fields, in the order of the
    // type. Amounts are compared as money, so "20.5" equals "20.50".
    TCheckoutReprintRow row;
    row.CheckOutID = u"K1"_s;
    row.Type = u"现金|银行卡|微信"_s;
    row.Fields = {{u"现金"_s, u"20.5"_s}, {u"银行卡"_s, u"30"_s}};
    const auto pays = TCheckoutReprint::PaymentRows(row);
    ASSERT_EQ(pays.size(), 3);
    EXPECT_EQ(pays[0], std::pair(u"现金"_s, Currency::fromString(u"20.50"_s)));
    EXPECT_EQ(pays[1], std::pair(u"银行卡"_s, Currency::fromString(u"30"_s)));
    // A type the list has no column of prints 0 instead of stopping the payments.
    EXPECT_EQ(pays[2], std::pair(u"微信"_s, Currency()));
}

// The reprint reads the stored checkout again: its lines, payments and totals are the first
// receipt's; the title carries the reprint mark and the count is the server's.
TEST_F(CheckoutReprintTest, TheReprintIsTheFirstReceiptMarkedAndCounted)
{
    // Both switches are global, and another test here turns EnableNewCheckout on, so this test
    // sets them itself.
    gShopWorkerQueueParameter.IsUseReportPrintCount = true;
    gShopWorkerQueueParameter.EnableNewCheckout = false;
    QStringList first;
    // Stands in for the printer on the first print: the handler prepares the report and keeps its
    // memos for the comparison.
    TReportOutput::SetOutput([&](TReport& aReport, const TReportJob&) {
        aReport.PrepareReport();
        first = reprintMemos(aReport);
        return true;
    });
    ASSERT_TRUE(TCashPrintBehavior::PrintCheckOutByID(u"2031-0001"_s, u"238"_s, u"0"_s,
                                                      u"现金|银行卡"_s, 1));
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(printLogs(), 1);

    const TCheckoutReprintRow row = TCheckoutReprintRow::FromList(list);
    EXPECT_EQ(row.CheckOutID, u"2031-0001"_s);
    // Prepare builds the whole reprint without sending it to an output: the report, its payments,
    // the template and the count. The count is 2 because the first print is already in the log.
    const auto job = TCheckoutReprint::Prepare(row);
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(job->PrintCount, 2);
    EXPECT_TRUE(job->TemplateFile.endsWith(u"Report/CheckOut.frf"_s));
    const QStringList again = reprintMemos(*job->Report);
    // What the reprint sets itself; everything else is the first receipt's.
    const auto own = [](const QString& aMemo) {
        for (const char* name : {"MemoTitle:", "PrintCount:", "MemoRoomID:", "MemoHandBrandID:",
                                 "MemoDetail:", "MemoChange:", "MemoGathering:", "MemoPrinted"})
            if (aMemo.startsWith(QString::fromLatin1(name)))
                return true;
        return false;
    };
    QStringList firstRest, againRest;
    for (const QString& m : first)
        if (!own(m))
            firstRest << m;
    for (const QString& m : again)
        if (!own(m))
            againRest << m;
    // The order counts too: a line that is missing, doubled or moved in the reprint fails here.
    EXPECT_EQ(againRest, firstRest);
    EXPECT_TRUE(again.contains(u"MemoTitle: 结账单*"_s)) << again.join(u'\n').toStdString();
    EXPECT_TRUE(again.contains(u"PrintCount: 第2次打印"_s));
    // One of the two spaces comes from reprintMemos, the other from the joined rooms. Room 9 is
    // known to the store alone, not to the list's row.
    EXPECT_TRUE(again.contains(u"MemoRoomID:  8 9"_s)) << again.join(u'\n').toStdString();
    EXPECT_TRUE(again.contains(u"MemoHandBrandID:  H8 H9"_s));
    const QString text = reprintPdfText(*job->Report, dir.filePath(u"reprint.pdf"_s));
    // An empty text means that pdftotext gave nothing, so the check of the PDF is left out instead
    // of failing.
    if (!text.isEmpty()) {
        EXPECT_TRUE(text.contains(u"第2次打印"_s)) << text.toStdString();
        EXPECT_TRUE(text.contains(u"238"_s));
    }
    if (const QString shots = qEnvironmentVariable("KIV_SCREENSHOTS"); !shots.isEmpty())
        QFile::copy(dir.filePath(u"reprint.pdf"_s), shots + u"/CheckoutReprint.pdf"_s);
    // Two payment rows with the list's amounts.
    ASSERT_EQ(job->Payments->RecordCount(), 2);
    // The payments keep the order of the type text, so cash comes first with its 200.
    job->Payments->First();
    EXPECT_EQ(job->Payments->FieldByName(u"F_TYPE")->AsString(), u"现金"_s);
    EXPECT_EQ(job->Payments->FieldByName(u"F_GATHERING")->AsCurrency(),
              Currency::fromString(u"200"_s));
    // Read-only but for the print log.
    EXPECT_EQ(printLogs(), 2);
    QSqlQuery q = store().exec(u"SELECT COUNT(*) FROM T_CHECKOUT WHERE F_ID = '2031-0001' AND "
                               u"F_TYPE = '现金|银行卡'"_s);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
}

TEST_F(CheckoutReprintTest, TheRowActionsGoThroughTheirRoads)
{
    // The newer receipt window: count 1, following, Shift designs, no automatic print.
    gShopWorkerQueueParameter.EnableNewCheckout = true;
    QStringList opened;
    // Records the five arguments as one text, where a bool prints as 1 or 0. "2031-0001 1 1 1 0"
    // is thus count 1, follow on, design on, automatic print off.
    TCheckoutReceiptGateway::Install(
        [&](const QString& aID, int aCount, bool aFollow, bool aDesign, bool aAuto) {
            opened << u"%1 %2 %3 %4 %5"_s.arg(aID).arg(aCount).arg(aFollow).arg(aDesign).arg(aAuto);
        });
    const TCheckoutReprintRow row = TCheckoutReprintRow::FromList(list);
    EXPECT_TRUE(TCheckoutReprint::ReprintCheckOutReceipt(nullptr, row, true));
    EXPECT_EQ(opened, QStringList{u"2031-0001 1 1 1 0"_s});
    // The handler refers to the local list, so it is removed before the test ends. The checks
    // above are EXPECT and not ASSERT, so a failure still reaches this line.
    TCheckoutReceiptGateway::Install({});
    // An empty list does nothing.
    EXPECT_FALSE(TCheckoutReprint::ReprintCheckOutReceipt(nullptr, TCheckoutReprintRow(), false));

    // The visual card of a checkout not paid by card has no template to print.
    EXPECT_FALSE(TCheckoutReprint::ReprintViewCard(nullptr, row));
    EXPECT_EQ(boxes.lastText(), u"报表文件[Report\\ViewCard.frf]不存在"_s);

    // The shoe-bar slip goes to the relay with the row's room and hand tag.
    EXPECT_TRUE(TCheckoutReprint::ReprintShoesCheckout(row));
    // A row without room and tag is accepted as well.
    TCheckoutReprintRow none = row;
    none.RoomID.clear();
    none.HandBrandID.clear();
    EXPECT_TRUE(TCheckoutReprint::ReprintShoesCheckout(none));
    // The texts used here for a missing room and tag also encode to something that is not empty.
    EXPECT_EQ(TKivService::EncCheckOut(u"2031-0001"_s, u"无房间号"_s, u"无手牌号"_s).isEmpty(),
              false);

    // The invoices of the row.
    QStringList invoices;
    // Installed for this scope only. The parts are joined by "/", so the two slashes at the end of
    // the expected text stand for an empty supplement and an empty client; the row's F_CLIENTID is
    // empty.
    TScopedInvoiceGateway gateway([&](QWidget*, const QString& aCheckOut, const QString& aBill,
                                      const QString& aSupplement, const QString& aClient) {
        invoices << aCheckOut + u'/' + aBill + u'/' + aSupplement + u'/' + aClient;
    });
    EXPECT_TRUE(TCheckoutRowActions::OpenInvoices(nullptr, row));
    EXPECT_EQ(invoices, QStringList{u"2031-0001/R1 R2//"_s});
}

// The mall export: stored-value rows skipped, the number without "-", four amounts by type
// ("现金|银行卡" holds "银行卡": the second),
// CR LF in GBK, in the chosen folder whatever the shop number holds.
TEST_F(CheckoutReprintTest, TheMallExportWritesTheListedCheckouts)
{
    // Three more rows, one for each rule: 0002 is paid by stored-value card and is skipped, 0003
    // is a plain bank card payment, and 0004 would be exported if the filter set below were
    // ignored.
    list.AppendRecord({OleVariant(u"2031-0002"_s), OleVariant(u"A1"_s), OleVariant(u"储值卡"_s),
                       OleVariant(u"R3"_s), OleVariant(), OleVariant(),
                       OleVariant(Currency::fromString(u"50"_s)),
                       OleVariant(Currency::fromString(u"50"_s)), OleVariant(), OleVariant()});
    list.AppendRecord({OleVariant(u"2031-0003"_s), OleVariant(), OleVariant(u"银行卡"_s),
                       OleVariant(u"R4"_s), OleVariant(), OleVariant(),
                       OleVariant(Currency::fromString(u"12.5"_s)),
                       OleVariant(Currency::fromString(u"12.5"_s)), OleVariant(), OleVariant()});
    list.AppendRecord({OleVariant(u"2031-0004"_s), OleVariant(), OleVariant(u"现金"_s),
                       OleVariant(u"R5"_s), OleVariant(), OleVariant(),
                       OleVariant(Currency::fromString(u"7"_s)),
                       OleVariant(Currency::fromString(u"7"_s)), OleVariant(), OleVariant()});
    // The list's filter holds: the last row is not listed.
    list.SetFilter(u"F_ID <> '2031-0004'"_s);
    list.SetFiltered(true);
    // The file takes its moment from the clock: 2031/03/09 and 2105 in the lines, 20310309 in the
    // file name.
    const ScopedFixedClock clock(QDateTime(QDate(2031, 3, 9), QTime(21, 5)));
    // The shop number holds "../" and ":" on purpose. The lines carry it unchanged, while the file
    // name drops these characters: "../店铺:01" and the date give 店铺0120310309.txt.
    TTakingMallExport::TSettings settings{u"../店铺:01"_s, u"POS1"_s, u"G9"_s};
    const QString folder = dir.filePath(u"out"_s);
    QDir().mkpath(folder);
    ASSERT_TRUE(
        TTakingMallExport::Export(nullptr, list, settings, [&](QWidget*, const QString& aCaption) {
            EXPECT_EQ(aCaption, u"请指定文件夹"_s);
            return folder;
        }));
    EXPECT_EQ(boxes.lastText(), u"导出完成!"_s);
    const QString file = folder + u"/店铺0120310309.txt"_s;
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
    const QByteArray bytes = f.readAll();
    // The first line is the fixture's checkout. Its number 2031-0001 becomes S20310001, and its
    // 238.00 stands undivided in one amount column and again at the end, not split into 200 and
    // 38.
    const QString expected =
        u"../店铺:01\tPOS1\t2031/03/09\t2105\tS20310001\tG9\t\t0.00\t238.00\t0.00\t0.00\t0.00\t"
        u"238.00\r\n"
        u"../店铺:01\tPOS1\t2031/03/09\t2105\tS20310003\tG9\t\t0.00\t12.50\t0.00\t0.00\t0.00\t"
        u"12.50\r\n"_s;
    // Compared twice: the decoded text gives a readable message on failure, and the raw bytes
    // below also fix the encoding and the line ends.
    EXPECT_EQ(Gbk::decode(bytes).toStdString(), expected.toStdString());
    EXPECT_EQ(bytes, Gbk::encode(expected));
    // Nothing was written outside the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QStringList{u"*.txt"_s}, QDir::Files), QStringList());
    // No folder chosen: nothing happens.
    boxes.clear();
    EXPECT_FALSE(TTakingMallExport::Export(nullptr, list, settings,
                                           [](QWidget*, const QString&) { return QString(); }));
    EXPECT_EQ(boxes.lastText(), QString());
    // The panel's texts come back.
    TTakingMallExport::SaveSettings(dir.path(), settings);
    const auto back = TTakingMallExport::LoadSettings(dir.path());
    EXPECT_EQ(back.ShopID, settings.ShopID);
    EXPECT_EQ(back.GoodsID, u"G9"_s);
}

// The reads the reprint's datasets come from, as packets: the technicians of the checkout's
// lines, the coupons it used and the member's coupons by type.
TEST_F(CheckoutReprintTest, TheReprintsReadsAnswerTheirFields)
{
    Store& s = store();
    const auto m = [&s](const char* v) {
        return s.driver().moneyValue(Currency::fromString(QString::fromLatin1(v)));
    };
    // C1 and C3 each get a technician and C2 gets none, so three lines give two rows.
    s.exec(u"INSERT INTO T_CONSUMEWORKER (F_ID, F_CONSUMEID, F_RECEIVEID, F_HEADSHIPID, "
           u"F_WORKERID, F_ISNAMED, F_MONEY, F_DEDUCT) VALUES ('W1', 'C1', 'R1', '01', "
           u"'001-0001', 1, ?, 0), ('W3', 'C3', 'R2', '02', '001-0002', 0, ?, 0)"_s,
           {m("100"), m("58")});
    // T1 was used by the checkout. T2 and T3 are unused, one with NULL and one with an empty text
    // as its checkout, and both forms have to count as unused.
    s.exec(u"INSERT INTO T_TICKET (F_ID, F_SNID, F_MONEY, F_OLDMONEY, F_STATE, F_TYPE, "
           u"F_SENDUSER, F_SENDSHOPID, F_CHECKOUTID, F_CHECKOUTSHOPID, F_CLIENTID) VALUES "
           u"('T1', 'SN1', ?, ?, 1, '01', 'admin', '001', '2031-0001', '001', 'A0000001'), "
           u"('T2', 'SN2', ?, ?, 0, '01', 'admin', '001', NULL, NULL, 'A0000001'), "
           u"('T3', 'SN3', ?, ?, 0, '01', 'admin', '001', '', NULL, 'A0000001')"_s,
           {m("50"), m("50"), m("50"), m("50"), m("50"), m("50")});
    TClientDataSet workers;
    workers.SetData(TConsumeRuleClient().GetConsumeWorkerByCheckOutID(u"2031-0001"_s));
    workers.Open();
    ASSERT_EQ(workers.RecordCount(), 2);
    QStringList pairs;
    for (workers.First(); !workers.Eof(); workers.Next())
        pairs << workers.FieldByName(u"F_CONSUMEID")->AsString() + u'/' +
                     workers.FieldByName(u"F_HEADSHIPID")->AsString();
    // Sorted so that the check does not depend on the order in which the rows arrive.
    pairs.sort();
    EXPECT_EQ(pairs, (QStringList{u"C1/01"_s, u"C3/02"_s}));

    TClientDataSet used;
    used.SetData(TTicketRuleClient().GetByCheckOutIdLocal(u"2031-0001"_s));
    used.Open();
    // Just T1 bears this checkout's number.
    ASSERT_EQ(used.RecordCount(), 1);
    EXPECT_EQ(used.FieldByName(u"F_ID")->AsString(), u"T1"_s);
    EXPECT_EQ(used.FieldByName(u"F_TYPE")->AsString(), u"01"_s);

    TClientDataSet mine;
    mine.SetData(TTicketRuleClient().GetClientTicketByClientId(u"A0000001"_s));
    mine.Open();
    // The member's coupons come grouped by type: all three have type 01, so there is one row, and
    // its amount is 2 because T1 is used up.
    ASSERT_EQ(mine.RecordCount(), 1);
    EXPECT_EQ(mine.FieldByName(u"F_TYPEID")->AsString(), u"01"_s);
    // The name is not in the coupon rows inserted above; the test asks only that there is one.
    EXPECT_FALSE(mine.FieldByName(u"F_TYPENAME")->AsString().isEmpty());
    EXPECT_EQ(mine.FieldByName(u"F_SUMAMOUNT")->AsInteger(), 2);
}

} // namespace checkout_reprint_test

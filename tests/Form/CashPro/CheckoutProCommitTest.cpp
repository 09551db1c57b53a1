/*
 * Tests the checkout commit from the window's data down to the stored rows and the printed
 * receipt. The fixture seeds a bill and its payments on a test server, TestHost loads them into
 * datasets and records what the commit tells the window, and the tests then compare those records
 * with the database. Receipts come from the real receipt window, go to a PDF file and are read
 * back as text. Rights, system parameters, kept ids and the PDF printer are process-wide, so SetUp
 * sets them and TearDown puts them back. Rows must be in the database before the host loads, and
 * the station's lists must be refreshed after goods change.
 */
#include "CashPro/CheckoutProCommit.h"
#include "CashPro/InputTicketProLogic.h"
#include "Checkout/CheckoutCompletedFrm.h"

#include "LoginAgain.h"
#include "Screenshot.h"
#include "TestServer.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "DefineUnt.h"
#include "FormRegistry.h"
#include "IniFile.h"
#include "Kiv.CashPro.Checkout.h"
#include "MemberGateway.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "WindowServices.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedDataModules.h"
#include "dataset/ClientDataSet.h"
#include "dataset/FieldDef.h"
#include "proxies/ConsumeRuleClient.h"
#include "proxies/CustomRuleClient.h"
#include "proxies/GoodsRuleClient.h"
#include "proxies/HandBrandRuleClient.h"
#include "proxies/ReceiveRuleClient.h"
#include "proxies/RoomRuleClient.h"
#include "proxies/WorkerRuleClient.h"
#include "report/Report.h"
#include "report/ReportOutput.h"
#include "report/ReportPdfText.h"
#include "rpc/RpcDispatcher.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace checkoutprocommittest {

const QString kPay = u"P1"_s;
const QString kTestPrinter = u"KIV-TEST-RECEIPT-PDF"_s;

// The words of a printed PDF, read back with pdftotext (CJK glyph names put right first).
QString pdfText(const QString& aFile)
{
    // An empty result stands for a failure on the way: no PDF, no place for the copy, or pdftotext
    // missing, failing or running longer than 30 seconds.
    QFile f(aFile);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = f.readAll();
    ReportPdfText::fixRadicals(bytes);
    // The corrected bytes go into a second file beside the first, so the printed PDF itself stays
    // as it was.
    const QString fixed = aFile + u".fixed.pdf"_s;
    QFile out(fixed);
    if (!out.open(QIODevice::WriteOnly))
        return {};
    out.write(bytes);
    // Closing writes the buffered bytes out before another process opens the file.
    out.close();
    QProcess p;
    // -layout keeps the words placed as on the page, and the final dash sends the text to standard
    // output.
    p.start(u"pdftotext"_s, {u"-layout"_s, fixed, u"-"_s});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// TestHost and the fixture need each other. The host keeps a reference to this class, so its
// functions that query through the fixture are defined after it.
class CheckoutProCommitTest;

// The checkout window as the commit sees it, over datasets loaded as the window loads them.
class TestHost : public ICheckoutProCommitHost
{
public:
    explicit TestHost(CheckoutProCommitTest& aTest, QString aPayID = kPay)
        : test(aTest), payID(std::move(aPayID))
    {
    }

    // The pay id's bills (TCashProCheckout::LoadByPayID), their lines ticked but aUnticked.
    void Load(const QStringList& aUnticked = {});
    // Loads given bills directly, without going through the pay id; going on with split-off bills
    // needs this.
    void LoadIds(const QString& aIds, const QStringList& aUnticked = {});

    // The commit works on these very datasets, so what it changes can be seen in the host
    // afterwards.
    TClientDataSet& Receive() override { return receive; }
    TClientDataSet& Consume() override { return consume; }
    TClientDataSet& ConsumeWorker() override { return workers; }
    TClientDataSet* HangReceive() override { return nullptr; }
    QString PayID() const override { return payID; }
    QString PriorCheckoutID() const override { return priorID; }
    QString ReceiveIds() const override { return ids; }
    // Paid() and PaymentNames() ask the database each time, so payments a test adds after loading
    // still count.
    Currency Paid() const override;
    QStringList PaymentNames() const override;
    // Without a set time the answer is the clock at the moment of the call; a test that needs a
    // certain checkout time sets the member.
    TDateTime CheckoutTime() const override { return time.isZero() ? Clock::now() : time; }
    // The blanks on both sides are deliberate: the stored remark is expected without them.
    QString Remark() const override { return u" 备注 "_s; }
    bool PrintReceipt() const override { return print; }
    int PrintCopies() const override { return 2; }
    void RecoverPendingCardRow() override { ++recovered; }
    // Each switch is recorded, so a test can see that the buttons went off first and on again at
    // the end.
    void SetCommitButtonsEnabled(bool aEnabled) override { buttons << aEnabled; }
    void SetLoading(bool) override {}
    void RunCalc() override { ++calcs; }
    void ShowInfo(const QString& aText) override { infos << aText; }
    // Keeps the question's text and answers with confirm, which is true unless a test changes it.
    bool ConfirmCommit(const QString& aText) override
    {
        questions << aText;
        return confirm;
    }
    void ShowAlertInfo(const QString& aText) override { alerts << aText; }
    void ShowReceipt(const QString& aCheckoutID, int aCopies) override;
    // Loads the new bills as the window would, so after a split the datasets show the remaining
    // lines.
    void GoOnWithBills(const QString& aReceiveIds) override
    {
        goneOn = aReceiveIds;
        LoadIds(aReceiveIds);
    }
    // Only counts. The host stays usable, so a test can press the button a second time on the same
    // object.
    void EndWindow() override { ++ended; }

    CheckoutProCommitTest& test;
    QString payID;
    // Set this to a prior checkout's id to make a prior commit a conversion of that checkout.
    QString priorID;
    QString ids;
    TDateTime time;
    bool print = true;
    bool confirm = true;
    // Makes ShowReceipt throw after it has noted the id, to test what follows a failed print.
    bool failReceipt = false;
    TClientDataSet receive;
    TClientDataSet consume;
    TClientDataSet workers;
    QStringList infos;
    QStringList questions;
    QStringList alerts;
    QStringList receipts;
    QList<bool> buttons;
    QString goneOn;
    int recovered = 0;
    int calcs = 0;
    int ended = 0;
};

// The server with the demo shop; the bill R1 of pay id P1 in a room: L1 of 100 with its
// technician, L3 of 40; cash 140 in its payment list. Receipts go to a PDF printer.
class CheckoutProCommitTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        // The pool goes in first and out last, since the rule clients called below reach the
        // server through it.
        server.installPool(4, 5000);
        modules = std::make_unique<TSharedDataModules>(dir.path());
        services->programFolder = [this] { return dir.path(); };
        // The parameters are saved before they are overwritten, so TearDown can put back what was
        // there before the test.
        savedSystem = gSystemParameter;
        savedShop = gShopWorkerQueueParameter;
        gSystemParameter = TSystemParameter{};
        gSystemParameter.CanCheckBeforeEndConsume = true;
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        // One character per right, 400 in all. A test withdraws right n by changing the character
        // at index n - 1.
        gPopedomValue = QString(400, u'6');
        // Both classes keep static memory of earlier commits. The tests reuse the ids R1 and P1,
        // so what was kept from a previous test must go.
        TCashProCheckout::ForgetKeptIDs();
        TCheckoutProCommit::ForgetFinished();
        // Takes the messages to members and does nothing with them.
        TCashProCheckout::SetMessageDelivery([](const TClientSMS&) {});
        QDir().mkpath(dir.path() + u"/Report"_s);
        // The templates are copied into the temporary folder, so a test can delete one without
        // touching the source tree.
        for (const QString& f : {u"CheckOut.frf"_s, u"CheckOutDetails.frf"_s})
            QFile::copy(QStringLiteral(KIV_RECEIVE_REPORT_DIR) + u'/' + f,
                        dir.path() + u"/Report/"_s + f);
        pdf = dir.path() + u"/receipt.pdf"_s;
        // A name no station's printer has: a real default printer of the machine named "PDF"
        // would be taken for the missing one.
        TCheckoutCompletedForm::SetPdfPrinter(kTestPrinter, pdf);
        // The station's configured printer gets the same name as the PDF printer, so the receipt
        // window finds it.
        printerSetting(kTestPrinter);
        CdsDSSM->cdsRoom->SetData(TRoomRuleClient().GetByShopID(QString()));
        room = text(u"SELECT F_ID FROM T_ROOM WHERE F_SHOPID = '001' ORDER BY F_ID"_s);
        goods = text(u"SELECT F_ID FROM T_GOODS ORDER BY F_ID"_s);
        goodsName = text(u"SELECT F_NAME FROM T_GOODS WHERE F_ID = ?"_s, {goods});
        // Goods with zero start times do not keep time, so the seeded lines have no running clock;
        // clockRunning() changes that.
        exec(u"UPDATE T_GOODS SET F_STARTTIMES = ? WHERE F_ID = ?"_s, {money(0), goods});
        // A technician has two ids: line rows store the archive id, while the receipt prints the
        // number.
        worker = text(u"SELECT F_ARCHIVESID FROM T_WORKER WHERE F_SHOPID = '001' ORDER BY F_ID"_s);
        workerNumber = text(u"SELECT F_ID FROM T_WORKER WHERE F_ARCHIVESID = ?"_s, {worker});
        bill(u"R1"_s, kPay);
        // 100 + 40 = 140, exactly what the cash row PL1 pays. Tests that add or untick a line
        // adjust PL1 to match.
        line(u"L1"_s, u"R1"_s, 100);
        line(u"L3"_s, u"R1"_s, 40);
        exec(u"INSERT INTO T_CONSUMEWORKER (F_ID, F_CONSUMEID, F_RECEIVEID, F_HEADSHIPID, "
             u"F_ISNAMED, F_MONEYFACTOR, F_DEDUCTFACTOR, F_DEDUCTTYPE, F_WALKTHROUGHINDEX, "
             u"F_ISSTOPWALKTHROUGH, F_WORKERID) VALUES ('W1', 'L1', 'R1', '01', 0, ?, ?, '1', 0, "
             u"0, ?)"_s,
             {money(1), money(1), worker});
        pay(u"PL1"_s, kPay, 140);
        // Comes last, because the lists are copies and must include the change to the goods above.
        stationLists();
    }
    void TearDown() override
    {
        // The windows are collected first and deleted afterwards. QPointer turns null if deleting
        // one window takes another with it, and deleting null does nothing.
        QList<QPointer<QWidget>> receipts;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == u"CheckoutCompletedForm"_s)
                receipts << w;
        for (const QPointer<QWidget>& w : receipts)
            delete w.data();
        TCheckoutCompletedForm::SetPdfPrinter(QString(), QString());
        TCashProCheckout::SetMessageDelivery({});
        TCashProCheckout::ForgetKeptIDs();
        TCheckoutProCommit::ForgetFinished();
        gSystemParameter = savedSystem;
        gShopWorkerQueueParameter = savedShop;
        gShopID.clear();
        gUserName.clear();
        gPopedomValue.clear();
        // The data modules go before the pool, in the reverse order of SetUp.
        modules.reset();
        TestServer::removePool();
    }

    // Writes the printer name to System.ini in the temporary folder, which programFolder names as
    // the program's own.
    void printerSetting(const QString& aName)
    {
        TIniFile(dir.path() + u"/System.ini"_s).WriteString(u"Printer"_s, u"CheckOut"_s, aName);
    }
    Store& store() { return server.server().store(); }
    QVariant money(int yuan) { return store().driver().moneyValue(Currency(yuan)); }
    void exec(const QString& sql, const QVariantList& binds = {}) { store().exec(sql, binds); }
    // The first column of the first row as text. No row and a stored NULL both give an empty
    // string, which the tests use to say that an id is not set.
    QString text(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q = store().exec(sql, binds);
        return q.next() ? q.value(0).toString() : QString();
    }
    int count(const QString& sql, const QVariantList& binds = {}) { return text(sql, binds).toInt(); }
    // Money is read through the store's decimal conversion and not as text, because the stored
    // form depends on the driver. No row gives zero.
    Currency amount(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q = store().exec(sql, binds);
        return q.next() ? storeRead(store().driver(), q.value(0), CatalogueFieldType::Decimal)
                              .toCurrency()
                        : Currency();
    }
    // Opens the bill an hour ago. An empty pay id is stored as NULL, which keeps the bill out of a
    // pay id's bills.
    void bill(const QString& id, const QString& payId)
    {
        exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_ROOMID, F_DATETIME, F_AMOUNT, F_EARNEST, "
             u"F_USERID, F_ISSTROKECARD, F_PAYID, F_UPDATETIME) "
             u"VALUES (?, '001', ?, ?, 1, ?, 'admin', 0, ?, ?)"_s,
             {id, room, Clock::currentDateTime().addSecs(-3600), money(0),
              payId.isEmpty() ? QVariant() : QVariant(payId), Clock::currentDateTime()});
    }
    // The line starts 3000 seconds ago and ends 1800 seconds later, so it finished 1200 seconds
    // ago and counts as done.
    void line(const QString& id, const QString& receive, int sum)
    {
        const QDateTime start = Clock::currentDateTime().addSecs(-3000);
        exec(u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_AMOUNT, F_PRICE, "
             u"F_RECEIVABLESUM, F_GATHERINGSUM, F_TICKETMONEY, F_ISTIME, F_ISPRIOR, F_USERID, "
             u"F_STARTDATETIME, F_ENDDATETIME) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 'admin', ?, ?)"_s,
             {id, receive, goods, money(1), money(sum), money(sum), money(sum), money(0), start,
              start.addSecs(1800)});
    }
    // A cash row for the pay id. Commits expect these rows to add up to the sum of the ticked
    // lines.
    void pay(const QString& id, const QString& payId, int sum)
    {
        exec(u"INSERT INTO T_PROPAYMENTLIST (F_ID, F_PAYID, F_TYPE, F_NAME, F_MONEY, F_SHOPID, "
             u"F_DATETIME) VALUES (?, ?, 0, '现金', ?, '001', ?)"_s,
             {id, payId, money(sum), Clock::currentDateTime()});
    }
    // The station's lists the commit and the receipt look things up in: goods, technicians,
    // hand tags.
    void stationLists()
    {
        CdsDSSM->cdsVGoods->SetData(TGoodsRuleClient().GetVAll(true, false));
        CdsDSSM->cdsWorkerAllNatural->SetData(TWorkerRuleClient().GetAllNatural(true));
        CdsDSSM->cdsHandBrand->SetData(THandBrandRuleClient().GetByShopIDForSearch(QString()));
    }
    // L1 with its technician on the clock, of goods that keep time.
    void clockRunning()
    {
        // It takes three things together: no end time, a technician deduction on the line, and
        // goods with start times above zero. The lists are then reloaded because the goods
        // changed.
        exec(u"UPDATE T_CONSUME SET F_ENDDATETIME = NULL, F_WORKERDEDUCT = '1' WHERE F_ID = 'L1'"_s);
        exec(u"UPDATE T_GOODS SET F_STARTTIMES = ? WHERE F_ID = ?"_s, {money(60), goods});
        stationLists();
    }

    // Members are destroyed in reverse order, so the server, declared first, outlives the modules
    // and the folder.
    TestServer server;
    QTemporaryDir dir;
    TScopedWindowServices services;
    RecordingMessageBox boxes;
    std::unique_ptr<TSharedDataModules> modules;
    TSystemParameter savedSystem;
    TShopWorkerQueueParameter savedShop;
    QString room;
    QString goods;
    QString goodsName;
    QString worker;
    QString workerNumber;
    QString pdf;
};

void TestHost::Load(const QStringList& aUnticked)
{
    // LoadByPayID gives the ids as one string, in the form the calls by id list take.
    LoadIds(TCashProCheckout().LoadByPayID(payID), aUnticked);
}

void TestHost::LoadIds(const QString& aIds, const QStringList& aUnticked)
{
    ids = aIds;
    receive.SetData(TReceiveRuleClient().GetByIDs(ids));
    const OleVariant lines = TConsumeRuleClient().GetInReceiveID(ids);
    // A scratch dataset that only serves to learn the fields of the server's packet, so the real
    // one can be given the same fields plus one.
    TClientDataSet shape;
    shape.SetData(lines);
    consume.Close();
    // LoadIds can run twice on one host, as after a split. Without clearing, the fields would be
    // added a second time.
    consume.ClearFields();
    TFieldDefList defs;
    for (int i = 0; i < shape.FieldCount(); ++i)
        defs.push_back(shape.Field(i)->Def());
    consume.AddFields(defs);
    // The tick is a field of the window and not of the server's data, so it has to be added before
    // the rows are loaded.
    TFieldDef tick;
    tick.Name = u"F_CHECKED"_s;
    tick.DataType = ftBoolean;
    tick.FieldKind = fkInternalCalc;
    consume.AddField(tick);
    consume.SetData(lines);
    for (consume.First(); !consume.Eof(); consume.Next()) {
        consume.Edit();
        // Lines are ticked unless named in aUnticked; an id there that matches no line has no
        // effect.
        consume.FieldByName(u"F_CHECKED"_s)
            ->SetAsBoolean(!aUnticked.contains(consume.FieldByName(u"F_ID"_s)->AsString()));
        consume.Post();
    }
    // Setting the ticks counts as editing. Merging the log makes the rows look freshly loaded, so
    // the ticks are not taken for unsaved changes.
    consume.MergeChangeLog();
    workers.SetData(TConsumeRuleClient().GetConsumeWorkerByRecieveIDS(ids));
}

Currency TestHost::Paid() const
{
    return test.amount(u"SELECT SUM(F_MONEY) FROM T_PROPAYMENTLIST WHERE F_PAYID = ?"_s, {payID});
}

QStringList TestHost::PaymentNames() const
{
    QStringList names;
    QSqlQuery q = test.store().exec(u"SELECT F_NAME FROM T_PROPAYMENTLIST WHERE F_PAYID = ?"_s,
                                    {payID});
    while (q.next())
        names << q.value(0).toString();
    return names;
}

void TestHost::ShowReceipt(const QString& aCheckoutID, int aCopies)
{
    // Noted before the possible throw, so the list also shows receipts that failed.
    receipts << aCheckoutID;
    if (failReceipt)
        throw Exception(u"没有结账单:"_s + aCheckoutID);
    // Opens the real receipt window; the last argument makes it print at once.
    ShowCheckoutCompleted(aCheckoutID, aCopies, false, false, true);
}

TEST_F(CheckoutProCommitTest, APlainCheckoutIsStoredOnceAndItsReceiptReachesThePrinter)
{
    TestHost host(*this);
    host.Load();
    // The counter must be set up before the commit; it then shows how often the store method was
    // called.
    const auto calls = server.countCalls(u"TCheckOutRule.SaveByAllDelta"_s);
    const TCheckoutProCommitResult r = TCheckoutProCommit::Commit(host, false);
    ASSERT_EQ(r.Result, TCheckoutProCommitResult::Outcome::Committed) << host.infos.join(u'|').toStdString();
    EXPECT_EQ(calls->load(), 1);
    EXPECT_TRUE(r.NewBills.isEmpty());
    EXPECT_EQ(host.ended, 1);
    EXPECT_TRUE(host.infos.isEmpty()) << host.infos.join(u'|').toStdString();
    // The buttons were held for the whole press and given back.
    EXPECT_EQ(host.buttons, (QList<bool>{false, true}));
    EXPECT_EQ(text(u"SELECT F_CHECKOUTID FROM T_RECEIVE WHERE F_ID = 'R1'"_s), r.CheckoutID);
    EXPECT_EQ(text(u"SELECT F_OTHERINFO FROM T_CHECKOUT WHERE F_ID = ?"_s, {r.CheckoutID}),
              u"备注"_s);
    // 100 + 40 = 140, the sum of both ticked lines.
    EXPECT_EQ(amount(u"SELECT F_GATHERINGSUM FROM T_CHECKOUT"_s), Currency(140));

    ASSERT_EQ(host.receipts, QStringList{r.CheckoutID});
    const QString printed = pdfText(pdf);
    EXPECT_TRUE(printed.contains(r.CheckoutID)) << printed.toStdString();
    // The line stores the archive id, so finding the number here shows that the receipt looked the
    // technician up.
    EXPECT_TRUE(printed.contains(u"技师: "_s + workerNumber)) << printed.toStdString();
    EXPECT_TRUE(printed.contains(goodsName)) << printed.toStdString();
    EXPECT_TRUE(printed.contains(u"140.00"_s)) << printed.toStdString();
    EXPECT_TRUE(printed.contains(u"现金"_s)) << printed.toStdString();
}

// The demo's coupons: the coupon dialog takes each number for the kinds of use it has, and a
// cash coupon pays part of a bill, is spent by its checkout and refuses a second bill.
TEST_F(CheckoutProCommitTest, ADemoCouponIsTakenByNumberAndSpentOnce)
{
    // The same number can be valid for one use and unknown for the other: 8900001 is a rebate for
    // a whole bill and is not found for a single item.
    const struct
    {
        const char16_t* number;
        bool wholeBill;
        TInputTicketProLogic::Check check;
        int kind;
        int value;
    } lookups[] = {
        {u"8800001", true, TInputTicketProLogic::Check::Pass, ctkCash, 50},
        {u"8800002", false, TInputTicketProLogic::Check::Pass, ctkCash, 50},
        {u"8900001", true, TInputTicketProLogic::Check::Pass, ctkBillRebate, 88},
        {u"8900001", false, TInputTicketProLogic::Check::NotFound, 0, 0},
    };
    for (const auto& l : lookups) {
        const QString number = QString::fromUtf16(l.number);
        SCOPED_TRACE(number.toStdString() + (l.wholeBill ? " whole bill" : " item"));
        TClientDataSet found;
        ASSERT_EQ(TInputTicketProLogic::LookUp(found, number, true, l.wholeBill, u"001"_s),
                  l.check);
        // There is no record to turn into a ticket when the look-up found none.
        if (l.check != TInputTicketProLogic::Check::Pass)
            continue;
        const TCashProTicket t = TInputTicketProLogic::FromCoupon(found, number, QString());
        EXPECT_EQ(t.TicketId, number);
        EXPECT_EQ(t.TicketType, l.kind);
        EXPECT_EQ(t.TicketMoney, Currency(l.value));
    }

    // The bill of 140: the coupon's 50 and 90 in cash, as the coupon dialog's row records it.
    const auto couponRow = [this](const QString& aRow, const QString& aPayId,
                                  const QString& aCode = u"8800001"_s, int aMadeOut = 0) {
        // F_KEYID holds the number or code by which the coupon was taken. F_VALUE is 0 for an
        // existing coupon and 1 for one made out at the checkout.
        exec(u"INSERT INTO T_PROPAYMENTLIST (F_ID, F_PAYID, F_TYPE, F_NAME, F_MONEY, F_KEYID, "
             u"F_VALUE, F_TICKETTYPE, F_TICKETTYPEID, F_TICKETCONSUMETYPE, F_SHOPID, F_DATETIME) "
             u"VALUES (?, ?, 4, '用券', ?, ?, ?, 0, '01', 0, '001', ?)"_s,
             {aRow, aPayId, money(50), aCode, money(aMadeOut), Clock::currentDateTime()});
    };
    // Bill Rn of 60 under pay id Pn, 10 in cash and the coupon aCode, committed.
    const auto commitCouponBill = [&](int n, const QString& aCode, int aMadeOut = 0) {
        // The ids derive from n, so the bills do not clash: n = 2 gives R2, P2, L21 and the
        // payments PL21 and PL22. The 10 in cash and the coupon's 50 cover the line of 60.
        const QString receive = u"R%1"_s.arg(n), payId = u"P%1"_s.arg(n);
        bill(receive, payId);
        line(u"L%1"_s.arg(n) + u'1', receive, 60);
        pay(u"PL%1"_s.arg(n) + u'1', payId, 10);
        couponRow(u"PL%1"_s.arg(n) + u'2', payId, aCode, aMadeOut);
        TestHost h(*this, payId);
        h.Load();
        const TCheckoutProCommitResult result = TCheckoutProCommit::Commit(h, false);
        // The messages are returned with the result because the host ends with this call.
        return std::pair{result, h.infos.join(u'|')};
    };
    // The cash falls to 90, so that with the coupon's 50 the bill of 140 is covered exactly.
    exec(u"UPDATE T_PROPAYMENTLIST SET F_MONEY = ? WHERE F_ID = 'PL1'"_s, {money(90)});
    couponRow(u"PL2"_s, kPay);
    TestHost host(*this);
    host.Load();
    const TCheckoutProCommitResult r = TCheckoutProCommit::Commit(host, false);
    ASSERT_EQ(r.Result, TCheckoutProCommitResult::Outcome::Committed)
        << host.infos.join(u'|').toStdString();
    // State 1 means used, and the record names the checkout and the shop that used it.
    EXPECT_EQ(text(u"SELECT F_STATE || ':' || F_CHECKOUTID || ':' || F_CHECKOUTSHOPID FROM "
                   u"T_TICKET WHERE F_ID = '8800001'"_s),
              u"1:"_s + r.CheckoutID + u":001"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_TICKET WHERE F_STATE <> 0"_s), 1);
    TClientDataSet spent;
    EXPECT_EQ(TInputTicketProLogic::LookUp(spent, u"8800001"_s, true, true, u"001"_s),
              TInputTicketProLogic::Check::NotFound);

    // The same coupon recorded on another bill before it was spent: that commit is refused.
    const auto [again, againInfos] = commitCouponBill(2, u"8800001"_s);
    EXPECT_NE(again.Result, TCheckoutProCommitResult::Outcome::Committed);
    EXPECT_TRUE(text(u"SELECT F_CHECKOUTID FROM T_RECEIVE WHERE F_ID = 'R2'"_s).isEmpty());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CHECKOUT"_s), 1);
    EXPECT_EQ(text(u"SELECT F_CHECKOUTID FROM T_TICKET WHERE F_ID = '8800001'"_s), r.CheckoutID);

    // A coupon with a printed code, taken by that code: its checkout spends that very coupon.
    exec(u"UPDATE T_TICKET SET F_SNID = 'DM8800002' WHERE F_ID = '8800002'"_s);
    const auto [byCode, byCodeInfos] = commitCouponBill(3, u"DM8800002"_s);
    ASSERT_EQ(byCode.Result, TCheckoutProCommitResult::Outcome::Committed)
        << byCodeInfos.toStdString();
    EXPECT_EQ(text(u"SELECT F_STATE || ':' || F_CHECKOUTID FROM T_TICKET WHERE F_ID = "
                   u"'8800002'"_s),
              u"1:"_s + byCode.CheckoutID);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_TICKET WHERE F_STATE <> 0"_s), 2);

    // A paper coupon of the type taken at the checkout, under the id its row took when it was
    // recorded: the checkout writes its coupon record, used by that checkout.
    const auto [made, madeInfos] = commitCouponBill(4, u"001T9001"_s, 1);
    ASSERT_EQ(made.Result, TCheckoutProCommitResult::Outcome::Committed)
        << madeInfos.toStdString();
    EXPECT_EQ(text(u"SELECT F_STATE || ':' || F_CHECKOUTID || ':' || F_TYPE || ':' || F_REMARK "
                   u"FROM T_TICKET WHERE F_ID = '001T9001'"_s),
              u"1:"_s + made.CheckoutID + u":01:结账界面录入抵金劵"_s);
    EXPECT_EQ(amount(u"SELECT F_MONEY FROM T_TICKET WHERE F_ID = '001T9001'"_s), Currency(50));

    // A coupon row naming no coupon at all pays with nothing behind it: refused, nothing stored.
    EXPECT_NE(commitCouponBill(5, u"NOSUCH1"_s).first.Result,
              TCheckoutProCommitResult::Outcome::Committed);
    EXPECT_TRUE(text(u"SELECT F_CHECKOUTID FROM T_RECEIVE WHERE F_ID = 'R5'"_s).isEmpty());
    // Three checkouts from five bills: the first, the one by code and the one made out. Bills 2
    // and 5 were refused.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CHECKOUT"_s), 3);
}

TEST_F(CheckoutProCommitTest, UntickedLinesGoOnAsANewBillOnWhichTheWindowStays)
{
    // Only L1 with its 100 is checked out, so the payment is lowered from 140 to match.
    exec(u"UPDATE T_PROPAYMENTLIST SET F_MONEY = ? WHERE F_ID = 'PL1'"_s, {money(100)});
    TestHost host(*this);
    host.Load({u"L3"_s});
    const TCheckoutProCommitResult r = TCheckoutProCommit::Commit(host, false);
    ASSERT_EQ(r.Result, TCheckoutProCommitResult::Outcome::Committed) << host.infos.join(u'|').toStdString();
    ASSERT_FALSE(r.NewBills.isEmpty());
    EXPECT_EQ(host.goneOn, r.NewBills);
    // The window stays open, because the new bill with L3 is still to be paid.
    EXPECT_EQ(host.ended, 0);
    // The window shows the new bill with the line left unpaid.
    ASSERT_EQ(host.consume.RecordCount(), 1);
    host.consume.First();
    EXPECT_EQ(host.consume.FieldByName(u"F_ID"_s)->AsString(), u"L3"_s);
    // Taking off the first and last character of NewBills leaves the bare id of its one bill, as
    // the query needs it.
    EXPECT_TRUE(text(u"SELECT F_CHECKOUTID FROM T_RECEIVE WHERE F_ID = ?"_s,
                     {r.NewBills.mid(1, r.NewBills.size() - 2)})
                    .isEmpty());
}

TEST_F(CheckoutProCommitTest, TheChecksStopTheCommitWithTheirTexts)
{
    // Each case changes one thing after the host has loaded. Some change the window's copy and
    // others the server, which shows where each check looks.
    struct Case
    {
        const char* name;
        std::function<void(CheckoutProCommitTest&, TestHost&)> arrange;
        QString text;
    };
    const Case cases[] = {
        {"time in the future",
         [](CheckoutProCommitTest&, TestHost& h) {
             h.time = TDateTime::fromDateTime(Clock::currentDateTime().addSecs(600));
         },
         u"结账时间不能比当前晚"_s},
        {"seven months back",
         [](CheckoutProCommitTest&, TestHost& h) {
             h.time = TDateTime::fromDateTime(Clock::currentDateTime().addMonths(-7));
         },
         u"结账时间不能早于当前时间6个月"_s},
        {"no bill",
         [](CheckoutProCommitTest&, TestHost& h) { h.receive.EmptyDataSet(); },
         u"当前无可结账接待单, 请关闭界面后重试!"_s},
        {"checked out by another station",
         [](CheckoutProCommitTest& t, TestHost&) {
             // The host loaded before this, so its copy still shows the bill as open; the stop
             // comes from the server's state.
             t.exec(u"UPDATE T_RECEIVE SET F_CHECKOUTID = 'X1' WHERE F_ID = 'R1'"_s);
         },
         u"不能重复结账, 请关闭界面后重试!"_s},
        {"unfinished line without early checkout",
         [](CheckoutProCommitTest&, TestHost& h) {
             gSystemParameter.CanCheckBeforeEndConsume = false;
             h.consume.First();
             h.consume.Edit();
             // The end time is cleared in the window's dataset alone; the stored line stays
             // finished.
             h.consume.FieldByName(u"F_ENDDATETIME"_s)->Clear();
             h.consume.Post();
         },
         u"当前有未完成的项目,不允许结帐,请检查!"_s},
        {"technician rows that do not match the lines",
         [](CheckoutProCommitTest&, TestHost& h) {
             gShopWorkerQueueParameter.IsCheckConsumewokerCount = true;
             h.consume.First();
             h.consume.Edit();
             // Two deduction entries stand against the single technician row W1 of this line, so
             // the counts differ.
             h.consume.FieldByName(u"F_WORKERDEDUCT"_s)->SetAsString(u"1|2"_s);
             h.consume.Post();
         },
         u"提成明细不正确, 请不要继续操作结账!\r\n请进入录单界面检查项目员工!"_s},
        {"technician on the clock, prior checkout only",
         [](CheckoutProCommitTest& t, TestHost& h) {
             gShopWorkerQueueParameter.IsUseWorkerQueue = true;
             gShopWorkerQueueParameter.IsUseWorkerOnWithPriorCheckOut = true;
             // This changes the database and the lists, so the host has to load again to see the
             // running line.
             t.clockRunning();
             h.Load();
         },
         u"账单中有未下钟的技师！只能预结账操作。"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the parameters set by the case before, so that a case is stopped by its own
        // check.
        gSystemParameter.CanCheckBeforeEndConsume = true;
        gShopWorkerQueueParameter = savedShop;
        TestHost host(*this);
        host.Load();
        c.arrange(*this, host);
        const TCheckoutProCommitResult r = TCheckoutProCommit::Commit(host, false);
        EXPECT_EQ(r.Result, TCheckoutProCommitResult::Outcome::Stopped);
        // Exactly one text: the commit stops at the first failed check and reports nothing
        // further.
        EXPECT_EQ(host.infos, QStringList{c.text});
        // The buttons come back after a stop too; otherwise the cashier could not try again.
        EXPECT_EQ(host.buttons, (QList<bool>{false, true}));
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CHECKOUT"_s), 0);
        // Takes back what a case may have written: the foreign checkout id, and the missing end
        // time from clockRunning().
        exec(u"UPDATE T_RECEIVE SET F_CHECKOUTID = NULL WHERE F_ID = 'R1'"_s);
        exec(u"UPDATE T_CONSUME SET F_ENDDATETIME = F_STARTDATETIME WHERE F_ID = 'L1'"_s);
    }
}

TEST_F(CheckoutProCommitTest, APendingCardRowIsRecoveredInsteadOfTheCommit)
{
    // A payment of 0 under the pending name leaves the paid sum at 140, so the stop comes from the
    // row's name and not from the amounts.
    pay(u"PL9"_s, kPay, 0);
    exec(u"UPDATE T_PROPAYMENTLIST SET F_NAME = '储值卡-未扣款' WHERE F_ID = 'PL9'"_s);
    TestHost host(*this);
    host.Load();
    const TCheckoutProCommitResult r = TCheckoutProCommit::Commit(host, false);
    EXPECT_EQ(r.Result, TCheckoutProCommitResult::Outcome::PendingCard);
    EXPECT_EQ(host.recovered, 1);
    // The commit stops before it recalculates the bill, so the recovery works on the state the
    // cashier saw.
    EXPECT_EQ(host.calcs, 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CHECKOUT"_s), 0);
}

TEST_F(CheckoutProCommitTest, RunningClocksFollowTheShopsParameters)
{
    // The warning case goes on and ends the clock at the checkout time, in the one set;
    // without the worker queue nothing is tested; a prior checkout skips the tests.
    struct Case
    {
        bool queue;
        bool priorOnly;
        bool prior;
        QStringList infos;
    };
    // The first case warns and goes on, the second has no worker queue, and the third is a prior
    // checkout, which passes although its parameter refuses a plain one.
    const Case cases[] = {
        {true, false, false,
         {u"账单中有未下钟的技师！建议预结账操作！\r如果不进行预结账，技师将自动下钟"_s}},
        {false, false, false, {}},
        {true, true, true, {}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        // Each case gets its own pay id, bill and line, because the commits succeed and use up
        // their bills.
        const QString pay = u"Q%1"_s.arg(++n);
        const QString bill = u"B%1"_s.arg(n);
        const QString first = u"M%1"_s.arg(n);
        // The local names bill and pay hide the helper functions, so these are called through
        // this.
        this->bill(bill, pay);
        line(first, bill, 60);
        exec(u"UPDATE T_CONSUME SET F_ENDDATETIME = NULL, F_WORKERDEDUCT = '1' WHERE F_ID = ?"_s,
             {first});
        this->pay(u"PQ%1"_s.arg(n), pay, 60);
        clockRunning();
        // clockRunning() also opened L1 of the seeded bill. Closing it again leaves the case's own
        // line as the one still running.
        exec(u"UPDATE T_CONSUME SET F_ENDDATETIME = F_STARTDATETIME, F_WORKERDEDUCT = NULL "
             u"WHERE F_ID = 'L1'"_s);
        gShopWorkerQueueParameter.IsUseWorkerQueue = c.queue;
        gShopWorkerQueueParameter.IsUseWorkerOnWithPriorCheckOut = c.priorOnly;
        TestHost host(*this, pay);
        host.Load();
        const TCheckoutProCommitResult r = TCheckoutProCommit::Commit(host, c.prior);
        ASSERT_EQ(r.Result, TCheckoutProCommitResult::Outcome::Committed)
            << host.infos.join(u'|').toStdString();
        EXPECT_EQ(host.infos, c.infos);
        // A prior checkout writes its id to a column of its own, and the bill stays open for the
        // conversion.
        const QString column = c.prior ? u"F_PRIORCHECKOUTID"_s : u"F_CHECKOUTID"_s;
        EXPECT_EQ(text(u"SELECT %1 FROM T_RECEIVE WHERE F_ID = ?"_s.arg(column), {bill}),
                  r.CheckoutID);
        // The end time is filled in only in the first case, with the queue in use and a plain
        // checkout. In the other two the line goes on running.
        EXPECT_EQ(!text(u"SELECT F_ENDDATETIME FROM T_CONSUME WHERE F_ID = ?"_s, {first}).isEmpty(),
                  c.queue && !c.prior);
    }
}

TEST_F(CheckoutProCommitTest, APressAfterALostAnswerStoresNothingTwiceAndPrintsOnce)
{
    TestHost host(*this);
    host.Load();
    // The server does its work and the answer is lost, so the station sees a failure although the
    // checkout is stored.
    server.dropAnswers(u"TCheckOutRule.SaveByAllDelta"_s, 1);
    const TCheckoutProCommitResult first = TCheckoutProCommit::Commit(host, false);
    ASSERT_EQ(first.Result, TCheckoutProCommitResult::Outcome::Failed);
    ASSERT_EQ(host.infos.size(), 1);
    EXPECT_TRUE(host.infos[0].startsWith(u"保存结账失败, 错误:"_s)) << host.infos[0].toStdString();
    // After an apparent failure nothing is printed and the window stays open for another press.
    EXPECT_TRUE(host.receipts.isEmpty());
    EXPECT_EQ(host.ended, 0);

    host.infos.clear();
    // The same host presses again without loading, as a cashier would. The commit has to find the
    // checkout it already stored.
    const TCheckoutProCommitResult again = TCheckoutProCommit::Commit(host, false);
    ASSERT_EQ(again.Result, TCheckoutProCommitResult::Outcome::Committed)
        << host.infos.join(u'|').toStdString();
    // The first result carries the checkout id despite its failure; the same id now shows that no
    // second checkout was made.
    EXPECT_EQ(again.CheckoutID, first.CheckoutID);
    // The steps after storing were skipped the first time and are made up for now: one receipt,
    // and the window ends.
    EXPECT_TRUE(again.AfterStepsRun);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CHECKOUT"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CHECKOUTPAYMENT"_s), 1);
    EXPECT_EQ(host.receipts, QStringList{first.CheckoutID});
    EXPECT_EQ(host.ended, 1);
}

TEST_F(CheckoutProCommitTest, AFailedReceiptIsShownAndTheTailGoesOn)
{
    // With L3 unticked only 100 is due, so the payment has to match that.
    exec(u"UPDATE T_PROPAYMENTLIST SET F_MONEY = ? WHERE F_ID = 'PL1'"_s, {money(100)});
    TestHost host(*this);
    host.failReceipt = true;
    host.Load({u"L3"_s});
    const TCheckoutProCommitResult r = TCheckoutProCommit::Commit(host, false);
    // The checkout is stored before the receipt is tried, so a failed print does not turn the
    // result into a failure.
    ASSERT_EQ(r.Result, TCheckoutProCommitResult::Outcome::Committed);
    ASSERT_EQ(host.alerts.size(), 1);
    EXPECT_TRUE(host.alerts[0].startsWith(u"打印小票失败:"_s));
    // The receipt window is where it is printed again.
    EXPECT_TRUE(host.alerts[0].endsWith(u"\r\n请在结账单窗口点[打印]重新打印!"_s));
    // The window went on with the new bill all the same.
    EXPECT_EQ(host.goneOn, r.NewBills);
    EXPECT_FALSE(r.NewBills.isEmpty());
}

// A prior checkout of R1; a line added to it is split off ("预拆") onto a bill of its own,
// which is paid and checked out: its line goes back to R1, naming the paid bill; then
// "转结账" turns R1's prior checkout into its checkout without charging that line again.
TEST_F(CheckoutProCommitTest, PriorCheckoutSplitAndConversionChargeEachLineOnce)
{
    const QString tag = text(u"SELECT F_ID FROM T_HANDBRAND WHERE F_SHOPID = '001' ORDER BY F_ID"_s);
    ASSERT_FALSE(tag.isEmpty());
    // The bill needs a hand tag, since locking the tag is one of the steps of a prior checkout.
    exec(u"UPDATE T_RECEIVE SET F_HANDBRANDID = ? WHERE F_ID = 'R1'"_s, {tag});
    TestHost prior(*this);
    prior.Load();
    const TCheckoutProCommitResult fixed = TCheckoutProCommit::Commit(prior, true);
    ASSERT_EQ(fixed.Result, TCheckoutProCommitResult::Outcome::Committed)
        << prior.infos.join(u'|').toStdString();
    EXPECT_EQ(prior.questions, QStringList{u"确定要预结账吗?\r\n预结账后不能修改"_s});
    // A prior checkout sets its own column and leaves F_CHECKOUTID empty, so the bill counts as
    // not yet checked out.
    EXPECT_EQ(text(u"SELECT F_PRIORCHECKOUTID FROM T_RECEIVE WHERE F_ID = 'R1'"_s),
              fixed.CheckoutID);
    EXPECT_TRUE(text(u"SELECT F_CHECKOUTID FROM T_RECEIVE WHERE F_ID = 'R1'"_s).isEmpty());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECEIVE WHERE F_ID = 'R1' AND "
                    u"F_HANDBRANDLOCKING = 1"_s),
              1);

    // A line added after the prior checkout, split off at once.
    line(u"L4"_s, u"R1"_s, 50);
    TestHost window(*this);
    window.Load();
    // The split needs the prior checkout's id to tell the fixed lines from the one added later.
    window.priorID = fixed.CheckoutID;
    const TCheckoutProCommitResult split = TCheckoutProCommit::PriorSplit(window);
    ASSERT_EQ(split.Result, TCheckoutProCommitResult::Outcome::Committed)
        << window.infos.join(u'|').toStdString();
    EXPECT_EQ(window.questions.value(0),
              u"确定要预拆吗?\r\n若在上次预结账后新加了消费\r\n预拆之后将进入新单的支付"_s);
    // The new bill's id is read from the line that was moved.
    const QString r2 = text(u"SELECT F_RECEIVEID FROM T_CONSUME WHERE F_ID = 'L4'"_s);
    ASSERT_NE(r2, u"R1"_s);
    // The window goes on with the split-off bill alone.
    EXPECT_EQ(window.goneOn, split.NewBills);
    ASSERT_EQ(window.consume.RecordCount(), 1);
    // The split-off bill gets its own pay id with 50 in cash, so it can be checked out without R1.
    exec(u"UPDATE T_RECEIVE SET F_PAYID = 'P2' WHERE F_ID = ?"_s, {r2});
    pay(u"PL2"_s, u"P2"_s, 50);
    TestHost paid(*this, u"P2"_s);
    paid.Load();
    const TCheckoutProCommitResult second = TCheckoutProCommit::Commit(paid, false);
    ASSERT_EQ(second.Result, TCheckoutProCommitResult::Outcome::Committed)
        << paid.infos.join(u'|').toStdString();
    EXPECT_TRUE(paid.infos.isEmpty()) << paid.infos.join(u'|').toStdString();
    // After its checkout the line returns to R1, and F_SOURCERECEIVEID keeps the bill on which it
    // was paid. The conversion below must not charge it again.
    EXPECT_EQ(text(u"SELECT F_RECEIVEID FROM T_CONSUME WHERE F_ID = 'L4'"_s), u"R1"_s);
    EXPECT_EQ(text(u"SELECT F_SOURCERECEIVEID FROM T_CONSUME WHERE F_ID = 'L4'"_s), r2);

    TestHost convert(*this);
    convert.Load();
    // The same call as for a prior checkout, but with the id set it converts the earlier one and
    // asks for no new payment.
    convert.priorID = fixed.CheckoutID;
    const TCheckoutProCommitResult turned = TCheckoutProCommit::Commit(convert, true);
    ASSERT_EQ(turned.Result, TCheckoutProCommitResult::Outcome::Converted)
        << convert.infos.join(u'|').toStdString();
    ASSERT_EQ(convert.infos.size(), 1);
    EXPECT_TRUE(convert.infos[0].startsWith(u"转结账成功!"_s));
    EXPECT_EQ(convert.ended, 1);
    // The bill takes over the id of its prior checkout; no third record appears.
    EXPECT_EQ(text(u"SELECT F_CHECKOUTID FROM T_RECEIVE WHERE F_ID = 'R1'"_s), fixed.CheckoutID);
    // Two checkouts: 140 fixed before, 50 for the added line; nothing charged again.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CHECKOUT"_s), 2);
    // 140 + 50 = 190. L4 charged a second time would make it 240.
    EXPECT_EQ(amount(u"SELECT SUM(F_GATHERINGSUM) FROM T_CHECKOUT"_s), Currency(190));
    EXPECT_EQ(amount(u"SELECT F_GATHERINGSUM FROM T_CHECKOUT WHERE F_ID = ?"_s, {fixed.CheckoutID}),
              Currency(140));
    EXPECT_EQ(amount(u"SELECT SUM(F_GATHERING) FROM T_CHECKOUTPAYMENT"_s), Currency(190));
}

// A server method that fails from now on.
void failMethod(TestServer& aServer, const QString& aMethod)
{
    // The server hands out its dispatcher as const, so the cast is needed to swap a method. The
    // replacement stays for the life of that server, here one test.
    auto& dispatcher = const_cast<RpcDispatcher&>(*aServer.server().dispatcher());
    dispatcher.replace(aMethod, [](RpcSession&, const RpcParams&, RpcParams&) {
        throw Exception(u"服务器忙"_s);
    });
}

TEST_F(CheckoutProCommitTest, AFailedHandTagLockIsShownAndTheStatesStillFollow)
{
    const QString tag = text(u"SELECT F_ID FROM T_HANDBRAND WHERE F_SHOPID = '001' ORDER BY F_ID"_s);
    exec(u"UPDATE T_RECEIVE SET F_HANDBRANDID = ? WHERE F_ID = 'R1'"_s, {tag});
    failMethod(server, u"TReceiveRule.LockHandBrand"_s);
    // Counters on the two calls that come after the lock; they show that its failure did not end
    // the sequence.
    const auto rooms = server.countCalls(u"TRoomRule.UpdateStateByID"_s);
    const auto tags = server.countCalls(u"THandBrandRule.UpdateStateByIDByShopID"_s);
    TestHost host(*this);
    host.Load();
    const TCheckoutProCommitResult r = TCheckoutProCommit::Commit(host, true);
    ASSERT_EQ(r.Result, TCheckoutProCommitResult::Outcome::Committed);
    // The failure is reported to the cashier, but the prior checkout stays committed and its
    // receipt is still shown.
    ASSERT_EQ(host.infos.size(), 1);
    EXPECT_TRUE(host.infos[0].startsWith(u"预结账锁手牌失败, 错误:"_s)) << host.infos[0].toStdString();
    EXPECT_EQ(rooms->load(), 1);
    EXPECT_EQ(tags->load(), 1);
    EXPECT_EQ(host.receipts, QStringList{r.CheckoutID});
}

TEST_F(CheckoutProCommitTest, AFailedMoveBackIsShownAndTheCheckoutStands)
{
    // R8 has no pay id, so it is not loaded with P1's bills; it only serves as the place L5 came
    // from.
    bill(u"R8"_s, QString());
    line(u"L5"_s, u"R1"_s, 10);
    exec(u"UPDATE T_CONSUME SET F_SOURCERECEIVEID = 'R8' WHERE F_ID = 'L5'"_s);
    // 100 + 40 + 10 = 150 with the added line.
    exec(u"UPDATE T_PROPAYMENTLIST SET F_MONEY = ? WHERE F_ID = 'PL1'"_s, {money(150)});
    // This method moves split lines back to their source bill, and it runs after the checkout is
    // stored.
    failMethod(server, u"TConsumeRule.SaveByCheckout"_s);
    TestHost host(*this);
    host.Load();
    const TCheckoutProCommitResult r = TCheckoutProCommit::Commit(host, false);
    ASSERT_EQ(r.Result, TCheckoutProCommitResult::Outcome::Committed)
        << host.infos.join(u'|').toStdString();
    ASSERT_EQ(host.infos.size(), 1);
    EXPECT_TRUE(host.infos[0].startsWith(u"拆单项目回退失败:"_s)) << host.infos[0].toStdString();
    EXPECT_TRUE(host.infos[0].contains(u"服务器忙"_s));
    EXPECT_EQ(text(u"SELECT F_CHECKOUTID FROM T_RECEIVE WHERE F_ID = 'R1'"_s), r.CheckoutID);
    EXPECT_EQ(host.ended, 1);
}

TEST_F(CheckoutProCommitTest, ARefusedConversionSaysSoAndChangesNothing)
{
    TestHost host(*this);
    host.Load();
    // No prior checkout has this id, so the server cannot convert anything and the bill must stay
    // open.
    host.priorID = u"NOPE"_s;
    const TCheckoutProCommitResult r = TCheckoutProCommit::Commit(host, true);
    EXPECT_EQ(r.Result, TCheckoutProCommitResult::Outcome::Failed);
    ASSERT_EQ(host.infos.size(), 1);
    EXPECT_TRUE(host.infos[0].startsWith(u"转结账失败!"_s));
    EXPECT_EQ(host.ended, 0);
    EXPECT_TRUE(text(u"SELECT F_CHECKOUTID FROM T_RECEIVE WHERE F_ID = 'R1'"_s).isEmpty());
}

// ---- the receipt window ---------------------------------------------------------------------

class CheckoutReceiptTest : public CheckoutProCommitTest
{
public:
    // Commits the seeded bill without a receipt, so the PDF a test looks at comes from the window
    // it opens itself.
    QString Commit()
    {
        TestHost host(*this);
        host.print = false;
        host.Load();
        const TCheckoutProCommitResult r = TCheckoutProCommit::Commit(host, false);
        // EXPECT and not ASSERT, because GoogleTest's fatal checks can only be used in functions
        // that return void.
        EXPECT_EQ(r.Result, TCheckoutProCommitResult::Outcome::Committed);
        return r.CheckoutID;
    }
};

TEST_F(CheckoutReceiptTest, EveryLinePrintsWhateverFilterTheSharedLinesHave)
{
    const QString id = Commit();
    TClientDataSet& shared = *CdsDSSM->cdsConsume;
    if (!shared.Active())
        shared.CreateDataSet();
    // Both lines have F_ISPRIOR = 0, so this filter hides them. The receipt must not depend on
    // what another window left on the shared dataset.
    shared.SetFilter(u"F_ISPRIOR = 1"_s);
    shared.SetFiltered(true);
    TCheckoutCompletedForm* form = ShowCheckoutCompleted(id, 2, false, false, true);
    ASSERT_TRUE(form);
    // Two copies count as one print job.
    EXPECT_EQ(form->PrintedJobs(), 1);
    // Printed with "打印后关闭" ticked (the station's default): the window is gone.
    EXPECT_FALSE(form->isVisible());
    const QString printed = pdfText(pdf);
    // Two copies of both lines.
    EXPECT_EQ(printed.count(goodsName), 4) << printed.toStdString();
    EXPECT_TRUE(printed.contains(u"100.00"_s));
    EXPECT_TRUE(printed.contains(u"40.00"_s));
    shared.SetFiltered(false);
}

TEST_F(CheckoutReceiptTest, TheReceiptTellsEachStepOfItsGathering)
{
    const QString id = Commit();
    TStoredCheckoutReceipt receipt;
    QStringList steps;
    // The texts are compared in their exact order, so adding, dropping or moving a gathering step
    // means changing this list.
    ASSERT_TRUE(receipt.Load(id, QString(), [&steps](const QString& aText) { steps << aText; }));
    EXPECT_EQ(
        steps,
        (QStringList{u"准备卡类型数据..."_s, u"准备账单数据..."_s, u"准备房间数据..."_s,
                     u"准备手牌数据..."_s, u"准备项目数据..."_s, u"准备员工数据..."_s,
                     u"准备接待单数据..."_s, u"准备消费数据..."_s, u"准备会员数据..."_s,
                     u"准备员工项目数据..."_s, u"按职务顺序处理数据..."_s, u"准备结账方式数据..."_s,
                     u"准备消费券数据..."_s, u"准备免费项目数据..."_s}));
}

TEST_F(CheckoutReceiptTest, PrintsAreCountedAndAReprintIsMarked)
{
    // Print counting is off in the default parameters, so the test turns it on before the first
    // print.
    gShopWorkerQueueParameter.IsUseReportPrintCount = true;
    const QString id = Commit();
    TCheckoutCompletedForm* first = ShowCheckoutCompleted(id, 2, false, false, true);
    ASSERT_TRUE(first);
    EXPECT_FALSE(pdfText(pdf).contains(u"次打印"_s));

    // The reprint shows the receipt, prints one copy on "打印", counted as the second.
    QFile::remove(pdf);
    TCheckoutCompletedForm* again = ShowCheckoutCompleted(id, 1, true, false, false);
    ASSERT_TRUE(again);
    EXPECT_FALSE(QFileInfo::exists(pdf));
    auto* print = again->findChild<QPushButton*>(u"btnPrint"_s);
    ASSERT_TRUE(print);
    EXPECT_FALSE(print->isHidden());
    EXPECT_FALSE(again->findChild<QCheckBox*>(u"cbCloseAfterPrint"_s)->isHidden());
    EXPECT_TRUE(again->findChild<QCheckBox*>(u"cbCloseAfterCheckout"_s)->isHidden());
    print->click();
    EXPECT_EQ(again->PrintedJobs(), 1);
    // Unlike the print after a checkout, the reprint leaves its window open.
    EXPECT_TRUE(again->isVisible());
    // The close box is the station's, kept as it is changed.
    again->findChild<QCheckBox*>(u"cbCloseAfterPrint"_s)->setChecked(true);
    EXPECT_TRUE(TIniFile(dir.path() + u"/GridIni/CheckoutCompletedForm.ini"_s)
                    .ReadBool(u"TCheckoutCompletedForm"_s, u"cbCloseAfterPrint.Checked"_s, false));
    const QString printed = pdfText(pdf);
    EXPECT_TRUE(printed.contains(u"第2次打印"_s)) << printed.toStdString();
    EXPECT_TRUE(printed.contains(u"*"_s));
    // FindMemo needs a report that is not const, while the form gives out a const one; the test
    // only reads the title.
    const TReportObject* title =
        const_cast<TReport*>(again->Report())->FindMemo(u"MemoTitle");
    ASSERT_TRUE(title);
    EXPECT_TRUE(title->lines.first().endsWith(u'*'));
    // One log row per print: the first receipt and the reprint.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_REPORTPRINTLOGDETAIL"_s), 2);

    again->resize(1366, 768);
    QApplication::processEvents();
    saveScreenshot(*again, u"CheckoutCompletedForm"_s);
}

TEST_F(CheckoutReceiptTest, AMissingPrinterAndAPrintingErrorAreShown)
{
    const QString id = Commit();
    // The station's printer is gone: nothing printed, the cashier picks another one.
    printerSetting(u"XP-80"_s);
    boxes.clear();
    TCheckoutCompletedForm* form = ShowCheckoutCompleted(id, 2, false, false, true);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->PrintedJobs(), 0);
    EXPECT_FALSE(QFileInfo::exists(pdf));
    auto* printers = form->findChild<QComboBox*>(u"cbPrinters"_s);
    EXPECT_EQ(boxes.lastText(),
              u"打印机:"_s + printers->currentText() + u" 不存在! 请选择其他打印机!"_s);
    auto* print = form->findChild<QPushButton*>(u"btnPrint"_s);
    EXPECT_FALSE(print->isHidden());
    // Choosing an entry that exists and pressing print works in the same window, without loading
    // the receipt again from outside.
    printers->setCurrentIndex(0);
    print->click();
    EXPECT_EQ(form->PrintedJobs(), 1);
    EXPECT_TRUE(QFileInfo::exists(pdf));

    // A printer that cannot be written to.
    TCheckoutCompletedForm::SetPdfPrinter(kTestPrinter, dir.path() + u"/none/receipt.pdf"_s);
    printerSetting(kTestPrinter);
    boxes.clear();
    TCheckoutCompletedForm* broken = ShowCheckoutCompleted(id, 1, false, false, true);
    ASSERT_TRUE(broken);
    // A failed attempt is not counted as a printed job.
    EXPECT_EQ(broken->PrintedJobs(), 0);
    EXPECT_TRUE(boxes.lastText().startsWith(u"打印帐单出错，请检查打印机是否正确:"_s))
        << boxes.lastText().toStdString();
}

// The server went between the checkout and its receipt: the window says why instead of
// standing on its gathering step, and once the server is back its "打印" prints the receipt.
TEST_F(CheckoutReceiptTest, AReceiptTheServerCouldNotGiveIsPrintedFromItsWindowLater)
{
    const QString id = Commit();
    // Stopped after the commit, so the checkout is stored and just its reading for the receipt
    // fails.
    server.stop();
    TCheckoutCompletedForm* form = nullptr;
    // The call throws before it can return, so form stays null and the window is fetched through
    // CheckoutCompletedForm() next.
    EXPECT_THROW(form = ShowCheckoutCompleted(id, 1, false, false, true), Exception);
    form = CheckoutCompletedForm();
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->PrintedJobs(), 0);
    EXPECT_TRUE(form->findChild<QLabel*>(u"lblState"_s)->text().startsWith(u"打印小票失败:"_s));
    auto* print = form->findChild<QPushButton*>(u"btnPrint"_s);
    ASSERT_FALSE(print->isHidden());
    form->resize(1366, 768);
    QApplication::processEvents();
    saveScreenshot(*form, u"CheckoutCompletedForm-gatherFailed"_s);

    // The restarted server knows no login: the first read asks for one and goes on after it.
    server.restart();
    int asked = 0;
    // Called when the server rejects the lost login. It logs the station in anew, and returning
    // true lets the interrupted read go on.
    SetLoginAgain([&] {
        ++asked;
        server.logInStation(GetConnectionPool().Station());
        return true;
    });
    form->btnPrintClick();
    // The callback refers to a local variable of this test, so it has to be removed before that
    // goes away.
    SetLoginAgain({});
    // One new login is enough for the whole gathering, which consists of many reads.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(form->PrintedJobs(), 1);
    EXPECT_EQ(pdfText(pdf).count(goodsName), 2) << "the bill's lines, one copy";
}

TEST_F(CheckoutReceiptTest, ThePlacesLineKeepsTheBillsOrderAndItsBlanks)
{
    TClientDataSet receive;
    receive.AddFieldDef(u"F_ROOMID"_s, ftString, 10);
    receive.CreateDataSet();
    // The middle bill has no room. It keeps its place as an empty entry, so two separating blanks
    // stand between 101 and 103.
    for (const QString& room : {u"101"_s, QString(), u"103"_s})
        receive.AppendRecord({room.isEmpty() ? OleVariant() : OleVariant(room)});
    EXPECT_EQ(TCheckoutCompletedLogic::PlacesText(receive, u"F_ROOMID"_s), u"101  103"_s);
}

// ---- the details print and the member buttons -----------------------------------------------

TEST_F(CheckoutProCommitTest, TheDetailsPrintListsTheTickedLinesAndLeavesTheWindowsFilters)
{
    TestHost host(*this);
    host.Load({u"L3"_s});
    // Stands for a filter the window has set itself; printing must neither obey it wrongly nor
    // leave it changed.
    host.consume.SetFilter(u"F_ISPRIOR = 0"_s);
    host.consume.SetFiltered(true);
    QStringList ids;
    // Takes the place of the real output. The report has to be prepared here, before its pages can
    // be read, and the texts of their objects are collected.
    TReportOutput::SetOutput([&](TReport& aReport, const TReportJob& aJob) {
        EXPECT_TRUE(aJob.preview);
        aReport.PrepareReport();
        for (const auto& page : aReport.Prepared().pages)
            for (const auto& o : page.objects)
                ids << o.text;
        return true;
    });
    TCheckoutDetailsPrint print;
    print.PayID = kPay;
    // 30 paid and 70 open make the 100 of the ticked line L1; L3 with 40 is unticked and must not
    // appear.
    print.Paid = Currency(30);
    print.TotalRest = Currency(70);
    print.TotalGathering = Currency(100);
    print.Consume = &host.consume;
    print.ConsumeWorker = &host.workers;
    ASSERT_TRUE(TCheckoutProExtras::PrintCheckoutDetails(print, dir.path()));
    // The output callback refers to the local ids, so it is taken out as soon as the print is
    // over.
    TReportOutput::SetOutput({});
    const QString all = ids.join(u'\n');
    EXPECT_TRUE(all.contains(u"100.00"_s)) << all.toStdString();
    EXPECT_FALSE(all.contains(u"40.00"_s)) << all.toStdString();
    EXPECT_TRUE(all.contains(worker)) << all.toStdString();
    EXPECT_TRUE(all.contains(u"70.00"_s));
    EXPECT_EQ(host.consume.Filter(), u"F_ISPRIOR = 0"_s);
    EXPECT_TRUE(host.consume.Filtered());
    // The technicians may be linked to the lines while printing, but the link must be gone again
    // afterwards.
    EXPECT_EQ(host.workers.MasterSource(), nullptr);

    // Removes the test's own copy of the template. The refusal must also leave the window's filter
    // as it was.
    QFile::remove(dir.path() + u"/Report/CheckOutDetails.frf"_s);
    boxes.clear();
    EXPECT_FALSE(TCheckoutProExtras::PrintCheckoutDetails(print, dir.path()));
    EXPECT_EQ(boxes.lastText(), u"明细小票报表文件不存在 Report\\CheckOutDetails.frf "_s);
    EXPECT_EQ(host.consume.Filter(), u"F_ISPRIOR = 0"_s);
}

TEST_F(CheckoutProCommitTest, MemberButtonsCheckTheirRightsAndOpenInstalledWindows)
{
    QStringList opened;
    using W = TCheckoutProMemberWindow;
    // No recharge window at all, not even the stand-in.
    const auto recharge = std::exchange(memberGateway().Recharge, {});
    const auto restore = qScopeGuard([&] { memberGateway().Recharge = recharge; });
    EXPECT_FALSE(TCheckoutProExtras::IsMemberWindowAvailable(W::ChangeCard));
    TMemberGateway windows;
    windows.EditClient = [&opened](QWidget*, const QString& aClientID) {
        opened << u"client:"_s + aClientID;
    };
    windows.CardChanges = [&opened](QWidget*) { opened << u"card"_s; };
    // Declared after the guard and so destroyed before it: the previous gateway is back in place
    // when the guard restores its recharge window.
    const TScopedMemberGateway members(std::move(windows));
    EXPECT_TRUE(TCheckoutProExtras::IsMemberWindowAvailable(W::ChangeCard));
    // An entry that was not filled in counts as a window that is not installed.
    EXPECT_FALSE(TCheckoutProExtras::IsMemberWindowAvailable(W::Supplement));

    // Right 118 without 117 opens the card change; without both the message of 118.
    gPopedomValue[116] = u'0';
    EXPECT_TRUE(TCheckoutProExtras::OpenMemberWindow(W::ChangeCard, nullptr));
    gPopedomValue[117] = u'0';
    boxes.clear();
    EXPECT_FALSE(TCheckoutProExtras::OpenMemberWindow(W::ChangeCard, nullptr));
    EXPECT_FALSE(boxes.lastText().isEmpty());
    // Index 6 is right 7. It is withdrawn for one refusal and given back for the call that must
    // open the editor.
    gPopedomValue[6] = u'0';
    EXPECT_FALSE(TCheckoutProExtras::OpenMemberWindow(W::ClientAdd, nullptr));
    gPopedomValue[6] = u'6';
    // A new member: the editor with no card number.
    EXPECT_TRUE(TCheckoutProExtras::OpenMemberWindow(W::ClientAdd, nullptr));
    // Two entries for four calls: the refused ones opened nothing, and the new member came without
    // a card number.
    EXPECT_EQ(opened, (QStringList{u"card"_s, u"client:"_s}));
}

} // namespace checkoutprocommittest

/*
 * Times one checkout commit, from the call to a receipt PDF on disk. CommitShop holds the server,
 * the folder and the global settings that the passes share. For each pass newPayment writes fresh
 * rows straight into the store, and BenchHost reads them back through the rule clients and answers
 * Commit in place of the window. Preparing the rows and closing the receipt form are kept off the
 * clock. A pass counts only if the outcome is Committed and the PDF is not empty; otherwise the
 * run stops with the host's last failure text.
 */
#include "BenchWindows.h"
#include "BenchServer.h"

#include "CashPro/CheckoutProCommit.h"
#include "Checkout/CheckoutCompletedFrm.h"

#include "AppInfo.h"
#include "Currency.h"
#include "DateTime.h"
#include "IniFile.h"
#include "Kiv.CashPro.Checkout.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "WindowServices.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedDataModules.h"
#include "dataset/ClientDataSet.h"
#include "dataset/FieldDef.h"
#include "proxies/ConsumeRuleClient.h"
#include "proxies/ReceiveRuleClient.h"
#include "proxies/RoomRuleClient.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

// The demo shop with a PDF printer for the receipts and the default receipt template.
struct CommitShop : BenchFixture<CommitShop>
{
    // Members are built in this order and destroyed in reverse, so the server is there before the
    // constructor body makes its first rule call, and it goes last.
    BenchServer bench;
    QTemporaryDir folder;
    RecordingMessageBox boxes;
    std::unique_ptr<TSharedDataModules> modules;
    QString pdf;
    int round = 0;

    CommitShop() : bench(chain(), 2, 1000)
    {
        modules = std::make_unique<TSharedDataModules>(folder.path());
        windowServices().programFolder = [this] { return folder.path(); };
        gSystemParameter = TSystemParameter{};
        gSystemParameter.CanCheckBeforeEndConsume = true;
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        CdsDSSM->cdsRoom->SetData(TRoomRuleClient().GetByShopID(QString()));
        // Messages to members go to a function that does nothing, so a pass neither sends nor
        // waits for one.
        TCashProCheckout::SetMessageDelivery([](const TClientSMS&) {});
        // QFile::copy creates no folders, so Report has to exist before the template is copied
        // into it.
        QDir().mkpath(folder.path() + u"/Report"_s);
        QFile::copy(QStringLiteral(KIV_BENCH_REPORT_DIR) + u"/CheckOut.frf"_s,
                    folder.path() + u"/Report/CheckOut.frf"_s);
        pdf = folder.path() + u"/receipt.pdf"_s;
        TCheckoutCompletedForm::SetPdfPrinter(u"PDF"_s, pdf);
        TIniFile(folder.path() + u"/System.ini"_s).WriteString(u"Printer"_s, u"CheckOut"_s, u"PDF"_s);
    }
    // The message delivery and the PDF printer are static settings that outlive this object, and
    // the PDF path points into the folder that is about to be deleted. Both are cleared first; the
    // modules then go while the server, a member, still stands.
    ~CommitShop()
    {
        TCashProCheckout::SetMessageDelivery({});
        TCheckoutCompletedForm::SetPdfPrinter(QString(), QString());
        modules.reset();
    }
    // Static, because it is called in the initializer list before any member exists. The demo data
    // brings no bills or lines of its own, so newPayment is the source of the bills, and the 300
    // rooms match the modulo used there.
    static DemoShopOptions chain()
    {
        DemoShopOptions o;
        o.shops = 1;
        o.roomsPerShop = 300;
        o.handTagsPerShop = 0;
        o.workersPerShop = 10;
        o.members = 1;
        o.openBillsPerShop = 0;
        o.linesPerShop = 0;
        return o;
    }
    Store& store() { return bench.server->store(); }
    QVariant money(int yuan) { return store().driver().moneyValue(Currency(yuan)); }

    // Two bills of ten lines of 30 with a technician each under a new pay id, paid 600 cash.
    QString newPayment()
    {
        // Raised before use, so each call gets ids of its own and a bill already checked out is
        // not met again. The first call makes pay id CP1, bills CR1-0 and CR1-1, and lines CR1-0-0
        // to CR1-1-9.
        ++round;
        const QString pay = u"CP%1"_s.arg(round);
        const QDateTime start = Clock::currentDateTime().addSecs(-3600);
        for (int b = 0; b < 2; ++b) {
            const QString bill = u"CR%1-%2"_s.arg(round).arg(b);
            // Both bills of a round share one room. Round 1 gives 0010002, round 299 gives
            // 0010300, and round 300 wraps to 0010001, so the number stays within 1 to 300.
            store().exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_ROOMID, F_DATETIME, F_AMOUNT, "
                         u"F_EARNEST, F_USERID, F_PAYID) VALUES (?, '001', ?, ?, 1, ?, 'admin', ?)"_s,
                         {bill, u"001%1"_s.arg(round % 300 + 1, 4, 10, QChar(u'0')), start,
                          money(0), pay});
            for (int l = 0; l < 10; ++l) {
                const QString line = bill + u'-' + QString::number(l);
                store().exec(u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_AMOUNT, "
                             u"F_PRICE, F_RECEIVABLESUM, F_GATHERINGSUM, F_TICKETMONEY, F_ISTIME, "
                             u"F_ISPRIOR, F_USERID, F_STARTDATETIME, F_ENDDATETIME) VALUES (?, ?, "
                             u"'0001', ?, ?, ?, ?, ?, 0, 0, 'admin', ?, ?)"_s,
                             {line, bill, money(1), money(30), money(30), money(30), money(0),
                              start, start.addSecs(1800)});
                store().exec(u"INSERT INTO T_CONSUMEWORKER (F_ID, F_CONSUMEID, F_RECEIVEID, "
                             u"F_HEADSHIPID, F_ISNAMED, F_MONEYFACTOR, F_DEDUCTFACTOR, "
                             u"F_DEDUCTTYPE, F_WALKTHROUGHINDEX, F_ISSTOPWALKTHROUGH) VALUES (?, ?, "
                             u"?, '01', 0, ?, ?, '1', 0, 0)"_s,
                             {QString(line + u"-W"_s), line, bill, money(1), money(1)});
            }
        }
        // The 600 is 2 bills x 10 lines x 30. BenchHost::Paid() returns the same figure as a
        // constant, so a change to the line price or count has to be made in both places.
        store().exec(u"INSERT INTO T_PROPAYMENTLIST (F_ID, F_PAYID, F_TYPE, F_NAME, F_MONEY, "
                     u"F_SHOPID, F_DATETIME) VALUES (?, ?, 0, '现金', ?, '001', ?)"_s,
                     {QString(pay + u"-1"_s), pay, money(600), Clock::currentDateTime()});
        return pay;
    }
};

// The window as the commit sees it: the pay id's bills loaded, every line ticked.
class BenchHost : public ICheckoutProCommitHost
{
public:
    explicit BenchHost(const QString& aPayID) : payID(aPayID)
    {
        // The pay id is first turned into the list of its bill ids; the bills, lines and
        // technician rows are then all loaded by that one list, so the three datasets cover the
        // same bills.
        ids = TCashProCheckout().LoadByPayID(payID);
        receive.SetData(TReceiveRuleClient().GetByIDs(ids));
        const OleVariant lines = TConsumeRuleClient().GetInReceiveID(ids);
        // The packet has no F_CHECKED column. A throwaway dataset takes the packet just to reveal
        // its fields; these definitions plus the tick go into consume before its data is set, so
        // that the loaded rows have a place for the tick.
        TClientDataSet shape;
        shape.SetData(lines);
        TFieldDefList defs;
        for (int i = 0; i < shape.FieldCount(); ++i)
            defs.push_back(shape.Field(i)->Def());
        TFieldDef tick;
        tick.Name = u"F_CHECKED"_s;
        tick.DataType = ftBoolean;
        tick.FieldKind = fkInternalCalc;
        defs.push_back(tick);
        consume.AddFields(defs);
        consume.SetData(lines);
        for (consume.First(); !consume.Eof(); consume.Next()) {
            consume.Edit();
            consume.FieldByName(u"F_CHECKED"_s)->SetAsBoolean(true);
            consume.Post();
        }
        // Folds the ticks into the loaded data, so that they do not stand in the change log as
        // edits when Commit gets the rows.
        consume.MergeChangeLog();
        workers.SetData(TConsumeRuleClient().GetConsumeWorkerByRecieveIDS(ids));
    }

    TClientDataSet& Receive() override { return receive; }
    TClientDataSet& Consume() override { return consume; }
    TClientDataSet& ConsumeWorker() override { return workers; }
    TClientDataSet* HangReceive() override { return nullptr; }
    QString PayID() const override { return payID; }
    QString PriorCheckoutID() const override { return {}; }
    QString ReceiveIds() const override { return ids; }
    Currency Paid() const override { return Currency(600); }
    QStringList PaymentNames() const override { return {u"现金"_s}; }
    TDateTime CheckoutTime() const override { return Clock::now(); }
    QString Remark() const override { return {}; }
    bool PrintReceipt() const override { return true; }
    int PrintCopies() const override { return 1; }
    void RecoverPendingCardRow() override {}
    void SetCommitButtonsEnabled(bool) override {}
    void SetLoading(bool) override {}
    void RunCalc() override {}
    void ShowInfo(const QString& aText) override { failure = aText; }
    bool ConfirmCommit(const QString&) override { return true; }
    void ShowAlertInfo(const QString& aText) override { failure = aText; }
    // Keeps the form that the commit opens, so that the benchmark can delete it after looking at
    // the PDF. It stays null when no receipt was shown, and deleting null does nothing.
    void ShowReceipt(const QString& aCheckoutID, int aCopies) override
    {
        form = ShowCheckoutCompleted(aCheckoutID, aCopies, false, false, true);
    }
    void GoOnWithBills(const QString&) override {}
    void EndWindow() override {}

    QString payID;
    QString ids;
    QString failure;
    TClientDataSet receive, consume, workers;
    TCheckoutCompletedForm* form = nullptr;
};

// From the press of "结账完毕" to the receipt's PDF written: the checks, the one checkout
// call, the states, the stored checkout read back, the receipt prepared, shown and printed.
// 20 lines on loopback SQLite. Target: under 400 ms.
void BM_CommitToReceiptPdf20(benchmark::State& state)
{
    CommitShop& shop = CommitShop::get();
    for (auto _ : state) {
        state.PauseTiming();
        const QString pay = shop.newPayment();
        // Without this the PDF of the last pass would satisfy the size check below, even if this
        // pass printed nothing. A missing file has size 0.
        QFile::remove(shop.pdf);
        auto host = std::make_unique<BenchHost>(pay);
        state.ResumeTiming();
        const TCheckoutProCommitResult r = TCheckoutProCommit::Commit(*host, false);
        state.PauseTiming();
        const bool printed = QFileInfo(shop.pdf).size() > 0;
        delete host->form;
        QApplication::processEvents();
        // The library stops the timer itself when the loop ends, so a pass must leave it running.
        // The check below and the release of the host at the end of the pass are therefore on the
        // clock.
        state.ResumeTiming();
        if (r.Result != TCheckoutProCommitResult::Outcome::Committed || !printed) {
            const QString why = u"not committed or not printed: "_s + host->failure;
            state.SkipWithError(why.toStdString().c_str());
            break;
        }
    }
}
BENCHMARK(BM_CommitToReceiptPdf20)->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace

int main(int argc, char** argv)
{
    // The callback drops the shared shop, so its destructor can run from there rather than during
    // static destruction.
    return runWindowBenchmarks(argc, argv, [] {
        CommitShop::instance().reset();
    });
}

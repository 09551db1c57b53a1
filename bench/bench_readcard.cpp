/*
 * Times four desk operations from input to painted grid or stored booking, each driven through the
 * real form against a loopback server with seeded data. Three fixtures hold the server, temporary
 * folder, data modules and message recorder, and set process-wide globals such as gShopID and
 * gPopedomValue. Because those globals are shared, CardDesk drops CardShop before it starts and
 * CardHub drops both, so the benchmarks rely on running in the order they are registered. Each
 * benchmark fetches its fixture before the timed loop, so server start and seeding stay out of the
 * figures, and checks a visible result so that a failed run is not reported as a fast one.
 */
#include "BenchWindows.h"
#include "BenchServer.h"

#include "Cash/CashFrm.h"
#include "Cash/ReadCardFrm.h"
#include "Members/ExpenseCardDeskLogic.h"
#include "Members/ExpenseCardManageFrm.h"
#include "Members/FastConsumeFrm.h"

#include "Kiv.CashBehavior.Checkout.h"

#include "AppInfo.h"
#include "Currency.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "WindowServices.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedDataModules.h"
#include "datamodules/SharedMemoryDataUnt.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTemporaryDir>

#include "grid/DataSetGrid.h"
#include "store/Store.h"

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

// The classic cashier over loopback and the demo shop: a new bill of three services in room
// 101, and member M1 whose balance of 100 does not cover it.
struct CardShop : BenchFixture<CardShop>
{
    // Members are destroyed in reverse order: the cashier window goes first, then the recorder,
    // the data modules and the folder, and the server last. Keep the server at the top, so that
    // nothing that talks to it outlives it.
    BenchServer bench;
    QTemporaryDir folder;
    std::unique_ptr<TSharedDataModules> modules;
    RecordingMessageBox boxes;
    std::unique_ptr<TCashForm> cash;

    // The order matters: globals and program folder first, then the data modules, and only then
    // CdsDSSM and the cashier form, which work on what was set up before them.
    CardShop() : bench(chain(), 4, 5000, [](Store& s) { seed(s); })
    {
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        gPopedomValue = QString(400, u'6');
        windowServices().programFolder = [this] { return folder.path(); };
        modules = std::make_unique<TSharedDataModules>(folder.path());
        GetLocalData({}, folder.path());
        gShopWorkerQueueParameter.EnableNewCheckout = false;
        gShopWorkerQueueParameter.IsAllowSetHandBrandNull = true;
        gShopWorkerQueueParameter.IsNullConsumeWorker = true;
        gSystemParameter.IsMoneySaveCard = 0;
        gSystemParameter.CanCheckBeforeEndConsume = true;
        gSystemParameter.CheckInStartGoods.clear();
        // Answers Rejected at once without showing the dialog, so no modal window waits for a user
        // during an unattended run.
        TCashForm::ModalRunner() = [](QDialog&) { return int(QDialog::Rejected); };
        cash = std::make_unique<TCashForm>();
        cash->OpenReceive(QString());
        TClientDataSet& receive = *CdsDSSM->cdsReceive;
        receive.Edit();
        receive.FieldByName(u"F_ROOMID"_s)->SetAsString(u"0010001"_s);
        receive.Post();
        for (const QString& g : {u"0001"_s, u"0002"_s, u"0021"_s})
            cash->AppendConsume(g, true, {}, {}, false, false, false, {});
        // The checkout is begun once here, and the dialogs of BM_SwipeToSplit all open on this
        // same bill.
        TClassicCheckout::Begin(u"储值卡"_s);
    }
    // Also used by CardDesk and CardHub, so a change here alters the data behind every benchmark
    // in the program. With members at 0, the member that seed() inserts can take F_AUTOID 1.
    static DemoShopOptions chain()
    {
        DemoShopOptions o;
        o.shops = 1;
        o.roomsPerShop = 5;
        o.handTagsPerShop = 5;
        o.workersPerShop = 2;
        o.members = 0;
        return o;
    }
    static void seed(Store& s)
    {
        const auto m = [&s](qint64 v) { return s.driver().moneyValue(Currency(v)); };
        // The eleven binds fill the question marks in order: F_CANCOSTMONEY 100, F_INTEGRAL 10,
        // the seven rebate columns 100 each, then F_CANDEBTMONEY and F_LIMITMONEY 0. The first 100
        // is the amount BM_SwipeToSplit expects back from VIPMoney().
        s.exec(u"INSERT INTO T_CLIENT (F_AUTOID, F_ID, F_NAME, F_SHOPID, F_STATE, "
               u"F_CANCOSTMONEY, F_INTEGRAL, F_SERVEREBATE, F_SERVEREBATE1, F_SERVEREBATE2, "
               u"F_SERVEREBATE3, F_REBATE, F_GOODSREBATE, F_GOODSREBATE1, F_ISSMSAWOKE, "
               u"F_ISSMSMONTHFEE, F_CANDEBTMONEY, F_LIMITMONEY) VALUES (1, 'M1', "
               u"'张三', '001', '正常', ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 0, ?, ?)"_s,
               {m(100), m(10), m(100), m(100), m(100), m(100), m(100), m(100), m(100), m(0),
                m(0)});
    }
};

// A swiped card number to the split on screen: the member read, arrears and the daily use
// count asked, the card-payable amount and the default split worked out, painted.
void BM_SwipeToSplit(benchmark::State& state)
{
    CardShop& shop = CardShop::get();
    gShopWorkerQueueParameter.ClientOneDayUseCount = 5;
    for (auto _ : state) {
        // Built and destroyed inside the loop, so each run starts from an untouched dialog and its
        // construction is part of the measured time.
        TReadCardForm dialog(shop.cash.get());
        dialog.IsCheckOut = true;
        dialog.IsVIPCard = true;
        dialog.IsCheckOutRequestPassWord = true;
        dialog.SetShowType(3);
        dialog.show();
        dialog.edtID->setText(u"M1"_s);
        // Setting the text does not by itself count as leaving the field, so the exit handler that
        // reads the member is called directly.
        dialog.edtIDExit(false);
        // The bill is larger than the balance, so the card part is capped at the full 100; a bill
        // below 100 would make this check fail. SkipWithError does not leave the loop, hence the
        // break.
        if (dialog.VIPMoney() != Currency(100)) {
            state.SkipWithError("the split was not shown");
            break;
        }
        benchmark::DoNotOptimize(dialog.grab());
    }
}
BENCHMARK(BM_SwipeToSplit)->Unit(benchmark::kMillisecond);

// The demo shop over loopback for the quick consumption: card C10001 with room for every
// run, its own tag (its number as tag number) and item 0001 priced 1.
struct CardDesk : BenchFixture<CardDesk>
{
    BenchServer bench;
    QTemporaryDir folder;
    std::unique_ptr<TSharedDataModules> modules;
    RecordingMessageBox boxes;

    // The comma expression drops CardShop before chain() is evaluated and before this server is
    // constructed, so the two fixtures never share the globals set below.
    CardDesk()
        : bench((CardShop::instance().reset(), CardShop::chain()), 4, 5000,
                [](Store& s) { seed(s); })
    {
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        gPopedomValue = QString(400, u'6');
        windowServices().programFolder = [this] { return folder.path(); };
        modules = std::make_unique<TSharedDataModules>(folder.path());
        // Builds the sale goods list locally instead of reading it. Field definitions must precede
        // CreateDataSet, and AppendRecord fills them by position, so the values follow the order
        // of the definitions, with F_PRICE last. MergeChangeLog then makes the row base data
        // rather than a pending insert.
        TClientDataSet& goods = *CdsDSSM->cdsVGoodsIsSale;
        goods.Close();
        goods.ClearFields();
        for (const char* f : {"F_ID", "F_ShowID", "F_NAME", "F_NAMEABC"})
            goods.AddFieldDef(QString::fromLatin1(f), ftString, 100);
        goods.AddFieldDef(u"F_PRICE"_s, ftCurrency, 0);
        goods.CreateDataSet();
        goods.AppendRecord({OleVariant(u"0001"_s), OleVariant(u"A01"_s), OleVariant(u"可乐"_s),
                            OleVariant(u"KL"_s), OleVariant(Currency(1))});
        goods.MergeChangeLog();
        ExpenseCardDesk::SetReceiptPrinter([](const ExpenseCardDesk::TDeskReceipt&) {});
    }
    // The receipt printer is set outside the fixture and would outlast it, so the do-nothing one
    // is taken out again here.
    ~CardDesk() { ExpenseCardDesk::SetReceiptPrinter({}); }
    static void seed(Store& s)
    {
        // This and the next statement are updates, so card C10001 and item 0001 must already be in
        // the demo data. At a price of 1, the balance covers a million bookings across all runs.
        s.exec(u"UPDATE T_EXPENSECARD SET F_CANCOSTMONEY = ? WHERE F_CARDID = 'C10001'"_s,
               {s.driver().moneyValue(Currency(1000000))});
        s.exec(u"UPDATE T_GOODS SET F_PRICE = ? WHERE F_ID = '0001'"_s,
               {s.driver().moneyValue(Currency(1))});
        s.exec(u"INSERT INTO T_HANDBRAND (F_ID, F_SHOPID, F_STATE, F_CARDID, F_SHOWID, F_TYPE, "
               u"F_ISHIDE) VALUES ('001-OWN1', '001', '空闲', 'IC-C10001', 'C10001', '随意', 1)"_s);
    }
};

// Quick consumption from the swipe to the booked line: the tag and card read, the
// spendable balance worked out, the line's id taken and the booking stored, one line.
void BM_QuickConsumptionSwipeToBooked(benchmark::State& state)
{
    CardDesk& desk = CardDesk::get();
    TFastConsumeForm form;
    form.SetGoods(u"0001"_s, 1);
    // Keeps automatic printing out of the measured booking.
    form.chkAutoPrint->setChecked(false);
    // The first booking opens the pool's connections and the server's statements.
    form.edtCardId->setText(u"C10001"_s);
    form.CardEntered();
    for (auto _ : state) {
        // Any recorded message counts as a refusal below, so those left by the warm-up booking or
        // an earlier run must go first.
        desk.boxes.clear();
        form.edtCardId->setText(u"C10001"_s);
        form.CardEntered();
        if (!desk.boxes.shown().isEmpty()) {
            state.SkipWithError("the booking was refused");
            break;
        }
    }
}
BENCHMARK(BM_QuickConsumptionSwipeToBooked)->Unit(benchmark::kMillisecond);

// The hub over loopback with 20,000 consumption cards of the shop, one in five disabled and
// one in a hundred a slave of the card before it.
struct CardHub : BenchFixture<CardHub>
{
    BenchServer bench;
    QTemporaryDir folder;
    std::unique_ptr<TSharedDataModules> modules;
    RecordingMessageBox boxes;

    CardHub()
        : bench((CardShop::instance().reset(), CardDesk::instance().reset(), CardShop::chain()), 4,
                5000, [](Store& s) { seed(s); })
    {
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        gPopedomValue = QString(400, u'6');
        windowServices().programFolder = [this] { return folder.path(); };
        modules = std::make_unique<TSharedDataModules>(folder.path());
    }
    static void seed(Store& s)
    {
        // One transaction spans the whole seed, which avoids a commit for each of its several
        // hundred statements.
        StoreTransaction t(s);
        const QVariant zero = s.driver().moneyValue(Currency());
        const QVariant ten = s.driver().moneyValue(Currency(10));
        for (int block = 0; block < 200; ++block) {
            QStringList rows;
            QVariantList binds;
            for (int i = 0; i < 100; ++i) {
                // Numbers run from 0 to 19999 across the blocks. Block 3 with i = 7 gives n = 307:
                // id 001-HB000307, card H000307, and usable because 307 % 5 is 2. Each row takes
                // ten binds, in the order of its question marks.
                const int n = block * 100 + i;
                rows << u"(?, ?, ?, '消费卡', ?, ?, ?, ?, '001', 1, 0, ?, ?, ?)"_s;
                binds << u"001-HB%1"_s.arg(n, 6, 10, QChar(u'0'))
                      << u"H%1"_s.arg(n, 6, 10, QChar(u'0')) << u"持卡人%1"_s.arg(n) << ten << zero
                      << ten << (n % 5 == 0 ? u"禁用"_s : u"可用"_s)
                      << u"001UH%1"_s.arg(n, 6, 10, QChar(u'0')) << zero << zero;
            }
            s.exec(u"INSERT INTO T_EXPENSECARD (F_ID, F_CARDID, F_NAME, F_TYPE, F_CANCOSTMONEY, "
                   u"F_CURRENTUSEDMONEY, F_SUPPLEMENTTOTALMONEY, F_STATE, F_SHOPID, "
                   u"F_IsAvaliable, F_Version, F_UniqueCode, F_MoneyIn, F_MoneyOut) VALUES "_s +
                       rows.join(u", "_s),
                   binds);
        }
        // Every card's log as a day at the desk leaves it: two rows, the list reads the last.
        for (int block = 0; block < 200; ++block) {
            QStringList rows;
            QVariantList binds;
            for (int i = 0; i < 100; ++i) {
                const int n = block * 100 + i;
                for (int k = 0; k < 2; ++k) {
                    rows << u"(?, ?, '充值', '001', ?, 'admin')"_s;
                    // F_ExpenseCardID holds the card number, not the card's F_ID. For n = 307 the
                    // rows are 001-HL0003070 at 9:00 and 001-HL0003071 at 10:00, so k keeps the
                    // ids distinct and decides which row is the last.
                    binds << u"001-HL%1%2"_s.arg(n, 6, 10, QChar(u'0')).arg(k)
                          << u"H%1"_s.arg(n, 6, 10, QChar(u'0'))
                          << QDateTime(QDate(2026, 12, 1), QTime(9 + k, 0));
                }
            }
            s.exec(u"INSERT INTO T_EXPENSECARDLOG (F_ID, F_ExpenseCardID, F_Content, F_SHOPID, "
                   u"F_DATETIME, F_UserID) VALUES "_s +
                       rows.join(u", "_s),
                   binds);
        }
        // Gives 200 pairs; n = 101 makes H000101 a slave of H000100. Every slave here is usable
        // and every master disabled, since the masters' numbers are multiples of 100 and so of 5.
        for (int n = 1; n < 20000; n += 100)
            s.exec(u"INSERT INTO T_MASTERSLAVERELATION (F_ID, F_MasterCARDID, F_SlaveCARDID, "
                   u"F_LimitMoney, F_SHOPID) VALUES (?, ?, ?, 999999, '001')"_s,
                   {u"001-HR%1"_s.arg(n), u"H%1"_s.arg(n - 1, 6, 10, QChar(u'0')),
                    u"H%1"_s.arg(n, 6, 10, QChar(u'0'))});
        t.commit();
    }
};

// The hub's usable cards of 20,000 to the grid: the list read with its groups and limits,
// the grid refreshed and painted.
void BM_HubCardsByStateToGrid(benchmark::State& state)
{
    CardHub& hub = CardHub::get();
    TExpenseCardManageForm form;
    form.show();
    for (auto _ : state) {
        form.RefreshCards(u"可用"_s);
        // Of the seeded cards 4,000 are disabled and 16,000 usable. The test is for at least that
        // many, as the demo data can hold cards of its own.
        if (form.cdsVExpenseCard.RecordCount() < 16000) {
            state.SkipWithError("the usable cards were not listed");
            break;
        }
        benchmark::DoNotOptimize(form.grdUsable->grab());
    }
    // Messages are not treated as a failure here; they are dropped so that they do not pile up in
    // the fixture shared with the search benchmark.
    hub.boxes.clear();
}
BENCHMARK(BM_HubCardsByStateToGrid)->Unit(benchmark::kMillisecond);

// One card of 20,000 searched by its number to the grid.
void BM_HubSearchByNumberToGrid(benchmark::State& state)
{
    // Called only for its effect: the server, globals and data modules must be there before the
    // form is made.
    CardHub::get();
    TExpenseCardManageForm form;
    form.show();
    for (auto _ : state) {
        // Number 12346 leaves 1 when divided by 5, so the card is usable and belongs in the grid
        // painted below. The six-digit padding makes the number unique, so exactly one row is
        // expected.
        form.edtSearch->setText(u"H012346"_s);
        form.SearchPage();
        if (form.cdsVExpenseCard.RecordCount() != 1) {
            state.SkipWithError("the card was not found");
            break;
        }
        benchmark::DoNotOptimize(form.grdUsable->grab());
    }
}
BENCHMARK(BM_HubSearchByNumberToGrid)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The callback releases the fixtures explicitly, so their windows and servers do not linger
    // until static destruction, after Qt has gone. Resetting one that a later fixture has already
    // dropped, or that a filter kept from being built, does nothing.
    return runWindowBenchmarks(argc, argv, [] {
        CardShop::instance().reset();
        CardDesk::instance().reset();
        CardHub::instance().reset();
    });
}

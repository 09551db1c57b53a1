/*
 * Times the group checkout window in two ways: opening it until it is ready, and taking a cash
 * payment in a window already open. CheckoutShop supplies the server with three seeded bills, the
 * global settings, the shared datasets and a ready answer to the amount dialog. The first
 * benchmark goes through ShowCheckoutPro and watches the window from a timer; the second builds
 * the form itself, loads the bills once and then presses the same button in each pass. Both
 * compare the form's totals with known sums, so a window that shows wrong figures ends the run.
 */
#include "BenchWindows.h"
#include "BenchServer.h"

#include "CashPro/CheckoutProFrm.h"

#include "AppInfo.h"
#include "Currency.h"
#include "DateTime.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "WindowServices.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedDataModules.h"
#include "proxies/GoodsRuleClient.h"
#include "proxies/RoomRuleClient.h"

#include <QApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

// Three open bills of group J1 in three rooms, ten lines each with two technicians (30 lines,
// 60 technician rows), on the real server over loopback.
struct CheckoutShop : BenchFixture<CheckoutShop>
{
    BenchServer bench;
    QTemporaryDir folder;
    std::unique_ptr<TSharedDataModules> modules;
    RecordingMessageBox boxes;

    CheckoutShop() : bench(chain(), 4, 5000, [](Store& s) { seed(s); })
    {
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        gPopedomValue = QString(400, u'6');
        gShopWorkerQueueParameter.EnableNewCheckout = true;
        windowServices().programFolder = [this] { return folder.path(); };
        modules = std::make_unique<TSharedDataModules>(folder.path());
        CdsDSSM->cdsVGoods->SetData(TGoodsRuleClient().GetVAll(true, false));
        CdsDSSM->cdsVGoodsIsSale->SetData(TGoodsRuleClient().GetVByIsSale(u"001"_s, false));
        CdsDSSM->cdsRoomByShop->SetData(TRoomRuleClient().GetByShopID(u"001"_s));
        // Answers the amount question at once, so that btnC1Click does not wait for someone to
        // type. The 1 given here is the amount by which BM_CashPayment expects Paid() to grow.
        TCheckoutProForm::SetAmountDialog([](const QString&, bool, Currency& oMoney, Currency) {
            oMoney = Currency(1);
            return 1;
        });
    }
    static DemoShopOptions chain()
    {
        DemoShopOptions o;
        o.shops = 1;
        o.roomsPerShop = 5;
        o.handTagsPerShop = 5;
        o.workersPerShop = 4;
        o.members = 0;
        return o;
    }
    static void seed(Store& s)
    {
        const auto m = [&s](qint64 v) { return s.driver().moneyValue(Currency(v)); };
        QSqlQuery g = s.exec(u"SELECT F_ID FROM T_GOODS ORDER BY F_ID"_s);
        const QString goods = g.next() ? g.value(0).toString() : QString();
        // Ends the read before the inserts below use the same store.
        g.finish();
        QSqlQuery r = s.exec(u"SELECT F_ID FROM T_ROOM WHERE F_SHOPID = '001' ORDER BY F_ID"_s);
        QStringList rooms;
        while (r.next())
            rooms << r.value(0).toString();
        r.finish();
        const QDateTime now = Clock::currentDateTime();
        for (int b = 1; b <= 3; ++b) {
            const QString bill = u"R%1"_s.arg(b);
            s.exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_ROOMID, F_JOINID, F_DATETIME, "
                   u"F_AMOUNT, F_EARNEST, F_USERID, F_ISSTROKECARD, F_UPDATETIME) "
                   u"VALUES (?, '001', ?, 'J1', ?, 1, ?, 'admin', 0, ?)"_s,
                   {bill, rooms.value(b - 1), now.addSecs(-3600), m(0), now});
            // Line i costs 10 x i, so a bill comes to 10 + 20 + ... + 100 = 550 and the three
            // bills to 1650, the total that BM_ShowCheckoutPro3Bills checks. A change to the
            // prices or counts has to be carried over there.
            for (int i = 1; i <= 10; ++i) {
                const QString line = bill + u"-L"_s + QString::number(i);
                s.exec(u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_AMOUNT, F_PRICE, "
                       u"F_OLDPRICE, F_RECEIVABLESUM, F_GATHERINGSUM, F_REBATE, F_CANREBATE, "
                       u"F_ISPRIOR, F_USERID, F_STARTDATETIME, F_ENDDATETIME) "
                       u"VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 0, 'admin', ?, ?)"_s,
                       {line, bill, goods, m(1), m(10 * i), m(10 * i), m(10 * i), m(10 * i),
                        m(100), now.addSecs(-3000), now.addSecs(-1200)});
                for (int w = 1; w <= 2; ++w)
                    s.exec(u"INSERT INTO T_CONSUMEWORKER (F_ID, F_CONSUMEID, F_RECEIVEID, "
                           u"F_HEADSHIPID, F_ISNAMED, F_MONEYFACTOR, F_DEDUCTFACTOR, F_DEDUCTTYPE, "
                           u"F_WALKTHROUGHINDEX, F_ISSTOPWALKTHROUGH) "
                           u"VALUES (?, ?, ?, '01', 0, ?, ?, '1', 0, 0)"_s,
                           {QString(line + u"-W"_s + QString::number(w)), line, bill, m(1), m(1)});
            }
        }
    }
};

// The group's checkout window from the call to the moment it is ready on screen: the bills
// loaded, priced by the engine, the totals shown and the first activation done; then closed.
void BM_ShowCheckoutPro3Bills(benchmark::State& state)
{
    CheckoutShop::get();
    for (auto _ : state) {
        // The timers are bound to this object. A call still pending when the pass ends is dropped
        // with it, so poll cannot run later on local variables that are gone.
        QObject alive;
        bool ready = false;
        // Declared before it is assigned, because the lambda queues itself again through this
        // variable.
        std::function<void()> poll;
        poll = [&] {
            TCheckoutProForm* f = TCheckoutProForm::Instance();
            if (!f || !f->isVisible() || !f->IsActivated()) {
                // Not ready yet: a timer of zero milliseconds lets the event loop deal with the
                // window's own events before the next look.
                QTimer::singleShot(0, &alive, poll);
                return;
            }
            benchmark::DoNotOptimize(f->TotalRest());
            // Read before reject(), which closes the window and lets ShowCheckoutPro return. A
            // ready window with another total leaves the flag false and fails the pass as well.
            ready = f->TotalReceivable() == Currency(1650);
            f->reject();
        };
        // Queued before the call, because ShowCheckoutPro returns only once the window is closed;
        // the poll has to run from the event loop inside it.
        QTimer::singleShot(0, &alive, poll);
        TCheckoutProForm::ShowCheckoutPro(u"J1"_s, 3);
        if (!ready) {
            state.SkipWithError("the window was not ready with the three bills");
            break;
        }
    }
}
BENCHMARK(BM_ShowCheckoutPro3Bills)->Unit(benchmark::kMillisecond)->Iterations(20);

// One cash payment in the open window: the row saved with the bills' pay id, the bills read
// again, priced and the totals shown.
void BM_CashPayment(benchmark::State& state)
{
    CheckoutShop::get();
    // One form serves all passes, so building it and loading the bills stay outside the measured
    // loop.
    TCheckoutProForm form;
    // The loading flag covers both loads; pricing and totals then run once, after it is cleared.
    form.SetIsLoading(true);
    form.LoadByPayID(QString());
    const bool loaded = form.LoadReceives(u"'R1','R2','R3'"_s);
    form.SetIsLoading(false);
    if (!loaded) {
        state.SkipWithError("the bills were not loaded");
        return;
    }
    form.RunCalc();
    form.RefreshSum();
    form.resize(1366, 768);
    form.show();
    for (auto _ : state) {
        // Read anew in each pass, since the payments add up: pass 1 goes from 0 to 1 if nothing
        // was paid before, pass 2 from 1 to 2.
        const Currency before = form.Paid();
        form.btnC1Click(0);
        if (form.Paid() != before + Currency(1)) {
            state.SkipWithError("the payment was not recorded");
            break;
        }
    }
}
// The 30 payments of 1 in one run stay far below the 1650 due.
BENCHMARK(BM_CashPayment)->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace

int main(int argc, char** argv)
{
    return runWindowBenchmarks(argc, argv, [] {
        // The dialog answer is static and CheckoutShop has no destructor to clear it, so it is
        // cleared here before the shop goes.
        TCheckoutProForm::SetAmountDialog({});
        CheckoutShop::instance().reset();
    });
}

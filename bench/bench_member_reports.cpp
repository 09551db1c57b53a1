// The members' visit statistics, monthly settlement and consumption history over loopback
// SQLite: a year of one shop's 20,000 members and of a chain of ten shops' 100,000; the member
// consumption by shop, the settlement of the chain and a year of daily balances over the same
// chain; a day's customer flow of 5,000 hand tags; the member detail and the consumption
// history of a one-shop venue's year, whose reader's shops are that shop; and the default
// template of a 200-field dataset, built and prepared.
#include "AutoCreateReportFieldsTemp.h"
#include "BenchServer.h"
#include "ClientReportRule.h"
#include "MemberFrequencyLogic.h"
#include "MemberShopReportLogic.h"
#include "ShopHistory.h"
#include "proxies/ShopRuleClient.h"

#include "DateTime.h"
#include "dataset/ClientDataSet.h"
#include "report/Report.h"

#include <QApplication>
#include <QStringList>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int kShops = 10;

// A chain of 100,000 members; every shop a year of checkouts, one in four a member's: shop 001
// 80,000 for 20,000 members and 2,000 recharges, the nine others 40,000 for 10,000 members
// each, so that the chain's visitors are the 100,000.
struct MemberReportChain : BenchFixture<MemberReportChain>
{
    BenchServer bench;
    MemberReportChain() : bench(chain(), 2, 10000, &seed) {}
    static DemoShopOptions chain()
    {
        DemoShopOptions o = oneShopOfWorkers(15);
        o.shops = kShops;
        o.workersPerShop = 10;
        o.members = 100000;
        return o;
    }
    static void seed(Store& store)
    {
        QStringList all;
        QSqlQuery q = store.exec(u"SELECT F_ID FROM T_CLIENT ORDER BY F_ID"_s);
        while (q.next())
            all << q.value(0).toString();
        for (int s = 1; s <= kShops; ++s) {
            ShopHistory h;
            h.shop = u"%1"_s.arg(s, 3, 10, QChar(u'0'));
            h.checkouts = s == 1 ? 80000 : 40000;
            h.linesPerBill = 1;
            h.techniciansPerLine = 1;
            h.recharges = s == 1 ? 2000 : 0; // the history numbers recharges alike in every shop
            h.currentRecords = 0;
            // Bill k names members[k % size] when k is a multiple of four: a list that holds
            // each member four times in a row gives every member of the slice his visits.
            const QStringList slice = s == 1 ? all.mid(0, 20000) : all.mid((s - 1) * 10000, 10000);
            for (int i = 0; i < h.checkouts; ++i)
                h.members << slice.at((i / 4) % slice.size());
            h.addTo(store);
        }
        // Today's 5,000 guests of shop 002 with their hand tags, one in two still on site.
        StoreTransaction t(store);
        const QDateTime morning(Clock::currentDate(), QTime(0, 30));
        for (int i = 0; i < 5000; ++i) {
            const QString id = u"BT%1"_s.arg(i, 5, 10, QChar(u'0'));
            store.write(u"INSERT INTO T_HANDBRAND (F_ID, F_SHOPID, F_STATE, F_SHOWID, F_ISHIDE) "
                        u"VALUES (?, '002', '使用', ?, 0)"_s,
                        {QString(u"HB"_s + id), id});
            store.write(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_DATETIME, F_AMOUNT, "
                        u"F_MALEAMOUNT, F_USERID, F_CHECKOUTID, F_HANDBRANDID) VALUES (?, '002', "
                        u"?, 1, ?, 'admin', ?, ?)"_s,
                        {id, morning.addSecs(i * 10), i % 3 == 0 ? 1 : 0,
                         i % 2 ? QVariant(u"K"_s + id) : QVariant(), QString(u"HB"_s + id)});
            if (i % 2)
                store.write(u"INSERT INTO T_CHECKOUT (F_ID, F_SHOPID, F_DATETIME) VALUES (?, "
                            u"'002', ?)"_s,
                            {QString(u"K"_s + id), morning.addSecs(i * 10 + 3600)});
        }
        t.commit();
    }
    static QString shops()
    {
        QStringList ids;
        for (int s = 1; s <= kShops; ++s)
            ids << u"'%1'"_s.arg(s, 3, 10, QChar(u'0'));
        return ids.join(u',');
    }
    static QString from()
    {
        return QDateTime(Clock::currentDate().addDays(-367), QTime(0, 0))
            .toString(u"yyyy-MM-dd HH:mm:ss"_s);
    }
    static QString to()
    {
        return QDateTime(Clock::currentDate(), QTime(23, 59, 59))
            .toString(u"yyyy-MM-dd HH:mm:ss"_s);
    }
};

void countRows(benchmark::State& state, TClientDataSet& ds, int aAtLeast)
{
    state.counters["rows"] = ds.RecordCount();
    if (ds.RecordCount() < aAtLeast)
        state.SkipWithError("the report came back short");
}

// Target: the year's 20,000 members of one shop under 500 ms.
void BM_ClientCallInOfAShop(benchmark::State& state)
{
    using C = MemberReportChain;
    C::get();
    TClientDataSet ds;
    for (auto _ : state)
        TClientReportRule::GetClientCallIn(C::from(), C::to(), u"'001'"_s, {}, ds);
    countRows(state, ds, 20000);
}
BENCHMARK(BM_ClientCallInOfAShop)->Unit(benchmark::kMillisecond);

// Target: the year of ten shops (100,000 members) under 2.5 s.
void BM_ClientCallInOfAChain(benchmark::State& state)
{
    using C = MemberReportChain;
    C::get();
    TClientDataSet ds;
    for (auto _ : state)
        TClientReportRule::GetClientCallIn(C::from(), C::to(), C::shops(), {}, ds);
    countRows(state, ds, 100000);
}
BENCHMARK(BM_ClientCallInOfAChain)->Unit(benchmark::kMillisecond);

// Target: the member detail of a year of one shop (its members' recharges and member-card
// checkouts, per shop) under 800 ms. The window asks for the recharges and member-card
// checkouts of the reader's whole chain (it sends no shop) and keeps those of the chosen shop's
// members: the chain's 2,000 recharges and 110,000 checkouts are read, shop 001's 10,000
// members keep 200 and 11,000 of them.
void BM_ConsumeByShopDetailOfAShop(benchmark::State& state)
{
    using C = MemberReportChain;
    C::get();
    TClientDataSet shops, clients, supplements, checkouts, detail;
    shops.SetData(TShopRuleClient().GetAll(true));
    for (auto _ : state) {
        const MemberShopReportLogic::TDetailReads reads =
            MemberShopReportLogic::DetailReads(u"'001'"_s, C::from(), C::to());
        clients.SetData(reads.Clients);
        supplements.SetData(reads.Supplements);
        MemberShopReportLogic::LoadCheckOuts(checkouts, reads.CheckOuts);
        MemberShopReportLogic::BuildDetail(detail, shops, clients, supplements, checkouts, false);
    }
    countRows(state, detail, 1);
}
BENCHMARK(BM_ConsumeByShopDetailOfAShop)->Unit(benchmark::kMillisecond);

// Target: the settlement of the chain of ten shops over a year under 1 s.
void BM_SettlementOfAChain(benchmark::State& state)
{
    using C = MemberReportChain;
    C::get();
    TClientDataSet shops, settlement;
    shops.SetData(TShopRuleClient().GetAll(true));
    for (auto _ : state)
        MemberShopReportLogic::BuildSettlement(
            settlement, shops, MemberShopReportLogic::RechargeGroups(C::from(), C::to()),
            MemberShopReportLogic::ConsumeGroups(C::from(), C::to()));
    countRows(state, settlement, kShops);
}
BENCHMARK(BM_SettlementOfAChain)->Unit(benchmark::kMillisecond);

// Target: the daily balances of 365 days of one shop under 300 ms.
void BM_DailyBalancesOf365Days(benchmark::State& state)
{
    using C = MemberReportChain;
    C::get();
    const QString from = Clock::currentDate().addDays(-364).toString(u"yyyy-MM-dd"_s);
    const QString to = Clock::currentDate().toString(u"yyyy-MM-dd"_s);
    TClientDataSet days;
    for (auto _ : state)
        days.SetData(MemberShopReportLogic::EverySingleDay(from, to, u"001"_s));
    countRows(state, days, 365);
}
BENCHMARK(BM_DailyBalancesOf365Days)->Unit(benchmark::kMillisecond);

// Target: the monthly settlement of one shop's cards over its year under 700 ms.
void BM_MonthSettlementOfAShop(benchmark::State& state)
{
    using C = MemberReportChain;
    C::get();
    TClientDataSet ds;
    for (auto _ : state)
        ds.SetData(TMemberFrequencyLogic::MonthSettlement(u"'001'"_s, C::from(), C::to()));
    countRows(state, ds, 1000);
}
BENCHMARK(BM_MonthSettlementOfAShop)->Unit(benchmark::kMillisecond);

// Target: the settlement of the chain's ten shops (100,000 cards) under 3 s.
void BM_MonthSettlementOfAChain(benchmark::State& state)
{
    using C = MemberReportChain;
    C::get();
    TClientDataSet ds;
    for (auto _ : state)
        ds.SetData(TMemberFrequencyLogic::MonthSettlement(C::shops(), C::from(), C::to()));
    countRows(state, ds, 100000);
}
BENCHMARK(BM_MonthSettlementOfAChain)->Unit(benchmark::kMillisecond);

// The members' consumption history of a year of the reader's shops: here the chain's, its
// 440,000 bills, one in four a member's, 110,000 lines (the target, one shop under 1.5 s, is
// BM_ClientCourseOfAShop's).
void BM_ClientCourseOfAYear(benchmark::State& state)
{
    using C = MemberReportChain;
    C::get();
    TClientDataSet ds;
    for (auto _ : state)
        ds.SetData(TMemberFrequencyLogic::Course(C::from(), C::to()));
    countRows(state, ds, 20000);
}
BENCHMARK(BM_ClientCourseOfAYear)->Unit(benchmark::kMillisecond);

// Target: the customer flow of a day of 5,000 hand tags (rows, counters, the "在场手牌"
// filter) under 200 ms.
void BM_EntryStatisticOf5000Tags(benchmark::State& state)
{
    using C = MemberReportChain;
    C::get();
    const QString day = Clock::currentDate().toString(u"yyyy-MM-dd"_s);
    const QString start = day + u" 00:00:00"_s;
    const QString end = day + u" 23:59:59"_s;
    TClientDataSet ds;
    int shown = 0;
    for (auto _ : state) {
        ds.SetData(TMemberFrequencyLogic::EntryRows(u"'002'"_s, start, end));
        benchmark::DoNotOptimize(TMemberFrequencyLogic::EntryCounts(u"'002'"_s, start, end));
        TMemberFrequencyLogic::FilterEntries(ds, false, true,
                                             QDateTime::fromString(start, u"yyyy-MM-dd HH:mm:ss"_s),
                                             QDateTime::fromString(end, u"yyyy-MM-dd HH:mm:ss"_s));
        shown = ds.RecordCount();
    }
    state.counters["shown"] = shown;
    if (shown < 2500 || shown > 2600)
        state.SkipWithError("the hand tags on site are not the half still open");
}
BENCHMARK(BM_EntryStatisticOf5000Tags)->Unit(benchmark::kMillisecond);

// A venue of one shop: its year of 80,000 checkouts, one in four a member's (each of its 20,000
// members once), and 2,000 recharges. A reader of a chain reads his whole chain where a window
// sends no shop; here the reader's shops are this one shop.
struct MemberReportShop : BenchFixture<MemberReportShop>
{
    BenchServer bench;
    MemberReportShop() : bench(venue(), 2, 10000, &seed) {}
    static DemoShopOptions venue()
    {
        DemoShopOptions o = oneShopOfWorkers(15);
        o.workersPerShop = 10;
        o.members = 20000;
        return o;
    }
    static void seed(Store& store)
    {
        QStringList members;
        QSqlQuery q = store.exec(u"SELECT F_ID FROM T_CLIENT ORDER BY F_ID"_s);
        while (q.next())
            members << q.value(0).toString();
        ShopHistory h;
        h.checkouts = 80000;
        h.linesPerBill = 1;
        h.techniciansPerLine = 1;
        h.recharges = 2000;
        h.currentRecords = 0;
        // Every fourth bill is a member's: a list that holds each member four times in a row
        // gives each his one visit.
        for (int i = 0; i < h.checkouts; ++i)
            h.members << members.at((i / 4) % members.size());
        h.addTo(store);
    }
};

// Target: the member detail of the year of a one-shop venue (2,000 recharges, 20,000
// member-card checkouts) under 800 ms.
void BM_ConsumeByShopDetailOfAVenue(benchmark::State& state)
{
    using C = MemberReportChain;
    MemberReportChain::instance().reset(); // one server holds the station's pool at a time
    MemberReportShop::get();
    TClientDataSet shops, clients, supplements, checkouts, detail;
    shops.SetData(TShopRuleClient().GetAll(true));
    for (auto _ : state) {
        const MemberShopReportLogic::TDetailReads reads =
            MemberShopReportLogic::DetailReads(u"'001'"_s, C::from(), C::to());
        clients.SetData(reads.Clients);
        supplements.SetData(reads.Supplements);
        MemberShopReportLogic::LoadCheckOuts(checkouts, reads.CheckOuts);
        MemberShopReportLogic::BuildDetail(detail, shops, clients, supplements, checkouts, false);
    }
    state.counters["checkouts"] = checkouts.RecordCount();
    state.counters["recharges"] = supplements.RecordCount();
    countRows(state, detail, 20000);
}
BENCHMARK(BM_ConsumeByShopDetailOfAVenue)->Unit(benchmark::kMillisecond);

// Target: the consumption history of the year of one shop under 1.5 s (the reader's shops are
// the one shop: its 20,000 member bills' lines).
void BM_ClientCourseOfAShop(benchmark::State& state)
{
    using C = MemberReportChain;
    MemberReportChain::instance().reset();
    MemberReportShop::get();
    TClientDataSet ds;
    for (auto _ : state)
        ds.SetData(TMemberFrequencyLogic::Course(C::from(), C::to()));
    countRows(state, ds, 20000);
}
BENCHMARK(BM_ClientCourseOfAShop)->Unit(benchmark::kMillisecond);

// Target: the default template of a 200-field dataset of 20 rows built and prepared under
// 300 ms.
void BM_DefaultTemplateOf200Fields(benchmark::State& state)
{
    TClientDataSet ds;
    for (int i = 1; i <= 200; ++i)
        ds.AddFieldDef(u"F_%1"_s.arg(i), i % 2 ? ftString : ftFMTBcd, i % 2 ? 20 : 2);
    ds.CreateDataSet();
    for (int r = 0; r < 20; ++r) {
        ds.Append();
        for (int i = 1; i <= 200; ++i)
            if (i % 2)
                ds.Field(i - 1)->SetAsString(u"文本%1"_s.arg(r));
            else
                ds.Field(i - 1)->SetAsCurrency(Currency(r * i));
        ds.Post();
    }
    int pages = 0;
    for (auto _ : state) {
        TReport report;
        report.Template() =
            TAutoCreateReportFieldsTemp::BuildTemplate(ds, u"frxDBDataset1"_s, {}, true);
        report.BindDataSet(u"frxDBDataset1"_s, &ds);
        report.PrepareReport();
        pages = int(report.Prepared().pages.size());
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_DefaultTemplateOf200Fields)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The template is laid out by measuring text: a GUI application, offscreen where no
    // screen is.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    MemberReportChain::instance().reset();
    MemberReportShop::instance().reset();
    return 0;
}

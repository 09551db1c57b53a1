/*
 * Times three window operations against demo shops on a local server: finding a member and drawing
 * the card payment panel, saving a recharge, and refreshing the card-type browser. Two fixtures
 * each hold a server with seeded rows, a temporary folder and a message box recorder, and their
 * constructors set process-wide state such as the shop, the user and the program folder. A
 * benchmark fetches its fixture before it builds a form or recharge object, then times the work in
 * its loop. The main function hands the runner a callback that resets both fixtures.
 */
#include "BenchWindows.h"
#include "BenchServer.h"

#include "CashPro/ClientProFrm.h"
#include "CashPro/InputClientProFrm.h"
#include "Members/CardTypeBrowseFrm.h"
#include "Members/SupplementEditFrm.h"

#include "AppInfo.h"
#include "Currency.h"
#include "Kiv.Checkout.AfterCommit.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "WindowServices.h"
#include "dataset/ClientDataSet.h"

#include <QApplication>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

// Member M1 of shop 001 with a balance of 500 and ten time-card items, over loopback.
struct MemberShop : BenchFixture<MemberShop>
{
    BenchServer bench;
    QTemporaryDir folder;
    RecordingMessageBox boxes;

    // CardTypeShop sets the same globals. Shop, user and the 400-character string get equal values
    // from both, but the folder callback of whichever fixture was built last is the one in force.
    // It captures this, so it must not be called once that fixture is gone.
    MemberShop() : bench(chain(), 4, 5000, [](Store& s) { seed(s); })
    {
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        gPopedomValue = QString(400, u'6');
        windowServices().programFolder = [this] { return folder.path(); };
    }
    // CardTypeShop builds its server from these options too, so a change here alters both shops.
    // No demo members are asked for: M1 comes from seed().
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
        s.exec(u"INSERT INTO T_CLIENT (F_ID, F_NAME, F_SHOPID, F_CANCOSTMONEY, F_INTEGRAL, "
               u"F_SERVEREBATE, F_SERVEREBATE1, F_SERVEREBATE2, F_SERVEREBATE3, F_REBATE) "
               u"VALUES ('M1', '张三', '001', ?, ?, ?, ?, ?, ?, ?)"_s,
               {m(500), m(10), m(100), m(100), m(100), m(100), m(100)});
        // The goods id is the counter padded to four digits, so the rows run from MT1 with goods
        // 0001 to MT10 with goods 0010.
        for (int i = 1; i <= 10; ++i)
            s.exec(u"INSERT INTO T_MEMBERBYTIME (F_AUTOID, F_ID, F_MEMBERID, F_GOODSID, "
                   u"F_PRICE, F_AMOUNT) VALUES (?, ?, 'M1', ?, ?, ?)"_s,
                   {i, u"MT%1"_s.arg(i), u"%1"_s.arg(i, 4, 10, QChar(u'0')), m(80), m(5)});
    }
};

// A swiped card number to the card payment panel on screen: the member's read, the panel
// built with the amount due and its points, shown and painted.
void BM_SwipeToCardPanel(benchmark::State& state)
{
    MemberShop::get();
    TInputClientProForm lookup;
    lookup.SetRestNeed(Currency(80));
    for (auto _ : state) {
        if (lookup.FindClient(u"M1"_s) != 1) {
            state.SkipWithError("the member was not found");
            break;
        }
        // The panel is a local of the loop body, so building and destroying it both count in the
        // measured time.
        TClientProForm panel(lookup.cdsVClient());
        panel.SetNoNeedPassword(false);
        panel.SetRestNeed(Currency(80));
        panel.show();
        benchmark::DoNotOptimize(panel.grab());
    }
}
BENCHMARK(BM_SwipeToCardPanel)->Unit(benchmark::kMillisecond);

// "保存" of a local recharge of member M1 to its success: 2 payments, 2 sellers and the card
// type's recharge package of 3 coupons made out by the server, on loopback; the steps after
// it run off the window's thread. Target: under 60 ms.
void BM_RechargeSave(benchmark::State& state)
{
    MemberShop& shop = MemberShop::get();
    Store& store = shop.bench.server->store();
    store.exec(u"UPDATE T_PackageTicket SET F_TYPE = '充值' WHERE F_CARDTYPEID = '01'"_s);
    // There is no WHERE clause, so the coupon rows of other packages get the amount 3 as well.
    store.exec(u"UPDATE T_PackageTicketType SET F_Amount = 3"_s);
    // The member row the recharge edits carries its row number.
    store.exec(u"UPDATE T_CLIENT SET F_AUTOID = COALESCE(F_AUTOID, 990001), F_STATE = "
               u"COALESCE(F_STATE, '正常'), F_ISSMSAWOKE = COALESCE(F_ISSMSAWOKE, 1), "
               u"F_ISSMSMONTHFEE = COALESCE(F_ISSMSMONTHFEE, 0) WHERE F_ID = 'M1'"_s);
    // Column names cannot be bound, so arg() writes the name into both %1 marks and only the
    // amount is a parameter. COALESCE fills nulls alone: an amount left by an earlier run of this
    // function stays as it is.
    for (const char16_t* f :
         {u"F_CANDEBTMONEY", u"F_LIMITMONEY", u"F_ARREARAGEMONEY", u"F_PRESENTMONEY"})
        store.exec(u"UPDATE T_CLIENT SET %1 = COALESCE(%1, ?) WHERE F_ID = 'M1'"_s.arg(
                       QString::fromUtf16(f)),
                   {store.driver().moneyValue(Currency())});
    for (const char16_t* f : {u"F_GOODSREBATE", u"F_GOODSREBATE1"})
        store.exec(u"UPDATE T_CLIENT SET %1 = COALESCE(%1, ?) WHERE F_ID = 'M1'"_s.arg(
                       QString::fromUtf16(f)),
                   {store.driver().moneyValue(Currency(100))});
    TClientDataSet types;
    for (const char16_t* f : {u"F_ID", u"F_NAME"})
        types.AddFieldDef(QString::fromUtf16(f), ftString, 20);
    for (const char16_t* f : {u"F_PRICE", u"F_CANCOSTMONEY", u"F_DEDUCT"})
        types.AddFieldDef(QString::fromUtf16(f), ftCurrency, 0);
    types.AddFieldDef(u"F_CANCHANGEMONEY"_s, ftInteger, 0);
    types.CreateDataSet();
    types.AppendRecord({OleVariant(u"01"_s), OleVariant(u"普通卡"_s), OleVariant(Currency()),
                        OleVariant(Currency()), OleVariant(Currency(10)), OleVariant(1)});
    TClientDataSet workers;
    for (const char16_t* f : {u"F_ID", u"F_NAME", u"F_ARCHIVESID"})
        workers.AddFieldDef(QString::fromUtf16(f), ftString, 20);
    workers.CreateDataSet();
    workers.AppendRecord({OleVariant(u"1001"_s), OleVariant(u"甲"_s), OleVariant(u"001-0001"_s)});
    workers.AppendRecord({OleVariant(u"1002"_s), OleVariant(u"乙"_s), OleVariant(u"001-0002"_s)});
    // Holds plain pointers to the two data sets, which therefore have to outlive each recharge
    // object made in the loop.
    TSupplementLocalRecharge::TLookups lookups;
    lookups.CardTypes = &types;
    lookups.Workers = &workers;
    TSupplementOnlineRecharge::TSettings settings;
    settings.ownShop = u"001"_s;
    settings.userID = u"admin"_s;
    settings.hasRight = [](int) { return true; };
    for (auto _ : state) {
        // Filling in the recharge is kept off the clock. The timer restarts just before Save(), so
        // the measured part is the save plus the destruction of road at the end of the pass.
        state.PauseTiming();
        TSupplementLocalRecharge road(TSupplementLocalRecharge::TLocalReads::Server(), settings, {},
                                      lookups);
        road.ExitCardNumber(u"M1"_s, 1, 2);
        road.ChooseCardType(u"01"_s);
        // The sums are kept in agreement: 100 paid and credited, split into 60 cash and 40 by bank
        // card, and shared 60 and 40 between the two sellers.
        road.LeavePaid(Currency(100));
        road.SetCredited(Currency(100));
        road.SplitParts().AppendRecord({OleVariant(u"现金"_s), OleVariant(Currency(60))});
        road.SplitParts().AppendRecord({OleVariant(u"银行卡"_s), OleVariant(Currency(40))});
        TPaymentParts parts;
        parts.cash = u"60"_s;
        parts.bank = u"40"_s;
        road.SetSplit(parts, u"现金60银行卡40"_s);
        road.SetSellerWorker(0, u"1001"_s);
        road.SetSellerShare(0, u"60"_s);
        road.SetSellerWorker(1, u"1002"_s);
        road.SetSellerShare(1, u"40"_s);
        state.ResumeTiming();
        const auto out = road.Save({}, {});
        if (!out.saved) {
            const std::string why = out.message.toStdString();
            state.SkipWithError(why.c_str());
            break;
        }
    }
    // Waiting after the loop keeps the wait itself out of the timing, and the background steps are
    // done with the shop before another benchmark starts or the fixture is reset.
    TCheckoutAfterCommit::WaitForDone();
}
// The fixed count bounds what one run adds to the shop: 50 saves of 100 each credit M1 with 5,000.
BENCHMARK(BM_RechargeSave)->Unit(benchmark::kMillisecond)->Iterations(50);

// 200 card types (copies of the demo's first), 1,000 time-card items and 300 package coupons
// in 100 recharge packages, over loopback.
struct CardTypeShop : BenchFixture<CardTypeShop>
{
    static constexpr int kCardTypes = 200;
    BenchServer bench;
    QTemporaryDir folder;
    RecordingMessageBox boxes;

    CardTypeShop() : bench(MemberShop::chain(), 4, 5000, [](Store& s) { seed(s); })
    {
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        gPopedomValue = QString(400, u'6');
        windowServices().programFolder = [this] { return folder.path(); };
    }
    static void seed(Store& s)
    {
        QSqlDatabase db = s.database();
        const auto m = [&s](qint64 v) { return s.driver().moneyValue(Currency(v)); };
        QSqlQuery first = s.exec(u"SELECT * FROM T_CARDTYPE ORDER BY F_ID"_s);
        if (!first.next())
            throw std::runtime_error("bench: the demo shop has no card type");
        // Whatever columns the table has are copied. Names and question marks are collected in the
        // same order as the values below, so a column added to the table needs no change here.
        const QSqlRecord row = first.record();
        QStringList columns, marks;
        for (int c = 0; c < row.count(); ++c) {
            columns << row.fieldName(c);
            marks << u"?"_s;
        }
        const QString insert = u"INSERT INTO T_CARDTYPE ("_s + columns.join(u", "_s) +
                               u") VALUES ("_s + marks.join(u", "_s) + u")"_s;
        QStringList types;
        for (int i = 0; i < kCardTypes; ++i) {
            QVariantList values;
            for (int c = 0; c < row.count(); ++c) {
                // Upper-casing makes the comparison work however the database spells its columns.
                // Only id and name differ between the copies, with ids from B000 to B199.
                const QString name = row.fieldName(c).toUpper();
                values << (name == u"F_ID"_s     ? QVariant(u"B%1"_s.arg(i, 3, 10, QChar(u'0')))
                           : name == u"F_NAME"_s ? QVariant(u"卡类%1"_s.arg(i))
                                                 : row.value(c));
            }
            types << values.first().toString();
            s.exec(insert, values);
        }
        types = seedColumn(db, u"SELECT F_ID FROM T_CARDTYPE WHERE F_ID LIKE 'B%' ORDER BY F_ID"_s);
        const QStringList goods = seedColumn(db, u"SELECT F_ID FROM T_GOODS ORDER BY F_ID"_s);
        const QStringList tickets =
            seedColumn(db, u"SELECT F_ID FROM T_TICKETTYPE ORDER BY F_ID"_s);
        // Both sizes are divisors in the index arithmetic below, so an empty list would mean a
        // division by zero.
        if (goods.isEmpty() || tickets.isEmpty())
            throw std::runtime_error("bench: the demo shop has no goods or coupon types");
        // The modulo deals the items out in turn: with 200 types, items 0 and 200 both land on
        // B000, and each type ends up with five.
        for (int i = 0; i < 1000; ++i)
            s.exec(u"INSERT INTO T_CARDTYPEBYTIME (F_AUTOID, F_CARDTYPEID, F_GOODSID, F_PRICE, "
                   u"F_AMOUNT) VALUES (?, ?, ?, ?, ?)"_s,
                   {900000 + i, types[i % types.size()], goods[i % goods.size()], m(80), m(5)});
        // Doubling p spreads the packages over every second type: package 0 goes to B000, package
        // 1 to B002 and package 99 to B198.
        for (int p = 0; p < 100; ++p) {
            const QString package = u"BP%1"_s.arg(p, 3, 10, QChar(u'0'));
            s.exec(u"INSERT INTO T_PackageTicket (F_ID, F_CARDTYPEID, F_TYPE, F_ValidityDay, "
                   u"F_AVAILABLE) VALUES (?, ?, '充值', 30, 1)"_s,
                   {package, types[p * 2 % types.size()]});
            // A package takes three neighbouring coupon types, wrapping at the end of the list.
            // Package 5 starts at entry 5 if the list is long enough, with row ids BP005-0 to
            // BP005-2.
            for (int t = 0; t < 3; ++t)
                s.exec(u"INSERT INTO T_PackageTicketType (F_ID, F_PackageTicketID, "
                       u"F_TicketTypeID, F_Amount) VALUES (?, ?, ?, 1)"_s,
                       {QString(package + u'-' + QString::number(t)), package,
                        tickets[(p + t) % tickets.size()]});
        }
    }
};

// "刷新(&F)" of the card-type browser to its three grids painted: the card types, their
// time-card items and package coupons read again. Target: under 150 ms.
void BM_CardTypeBrowserRefresh(benchmark::State& state)
{
    CardTypeShop::get();
    TCardTypeBrowseForm form;
    form.resize(1366, 768);
    form.show();
    for (auto _ : state) {
        form.btnRefresh->click();
        benchmark::DoNotOptimize(form.grab());
    }
    // The grids show the current card type's items and coupons: the lists hold them all.
    for (TClientDataSet* ds : {&form.cdsCardType, &form.cdsItems, &form.cdsTickets})
        ds->SetFiltered(false);
    // Tests for at least the seeded amounts, since the demo shop's own rows count as well: the 200
    // copies come on top of the type they were copied from.
    if (form.cdsCardType.RecordCount() < CardTypeShop::kCardTypes ||
        form.cdsItems.RecordCount() < 1000 || form.cdsTickets.RecordCount() < 300)
        state.SkipWithError(("the browser holds " + std::to_string(form.cdsCardType.RecordCount()) +
                             " card types, " + std::to_string(form.cdsItems.RecordCount()) +
                             " items and " + std::to_string(form.cdsTickets.RecordCount()) +
                             " coupons")
                                .c_str());
}
BENCHMARK(BM_CardTypeBrowserRefresh)->Unit(benchmark::kMillisecond);

} // namespace

// The fixtures outlive the benchmark functions, so the runner gets a callback that lets go of
// their servers and temporary folders.
int main(int argc, char** argv)
{
    return runWindowBenchmarks(argc, argv, [] {
        MemberShop::instance().reset();
        CardTypeShop::instance().reset();
    });
}

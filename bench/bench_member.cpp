/*
 * Measures with Google Benchmark how long member operations take, from single look-ups, JSON
 * conversion and change sets up to whole windows filled and painted. Fixture structs start a
 * server over a seeded store and are shared through get(), so the seeding stays out of the timed
 * loops. Benchmarks check their results inside or after the loop and report an error when the data
 * is not as seeded, since a fast run over missing rows would mean nothing. Global settings such as
 * the shop, user and online mode outlive a benchmark, so each one sets those it depends on.
 * Fixtures are released by hand, in places between benchmarks and at the end in main.
 */
#include "BenchServer.h"
#include "CardNumberRun.h"
#include "Kiv.SupplementLogic.h"
#include "KivDataSetJson.h"
#include "catalogue/CatalogueDataSets.h"
#include "dataset/ClientDataSet.h"
#include "dataset/DataPacketCodec.h"
#include "proxies/ArrearageRuleClient.h"
#include "proxies/ClientRuleClient.h"
#include "proxies/IntegralChangeRuleClient.h"
#include "proxies/StockInDetailRuleClient.h"
#include "proxies/StorageRuleClient.h"
#include "proxies/SupplementRuleClient.h"
#include "store/Store.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "ParameterRecord.h"

#include "KivHttp.h"
#include "TorvixBase.h"
#include "TorvixPlatformClient.h"
#include "rpc/RpcClient.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>

#ifdef KIV_BENCH_MEMBER_EDITOR
#include "../tests/online/FakeTorvixPlatform.h"
#include "../tests/support/ShopHistory.h"
#include "BenchWindows.h"
#include "Members/AddClientByReadxlsLogic.h"
#include "Members/BatchMemberLogic.h"
#include "Members/CardChangeEdiTFrm.h"
#include "Members/CardTypeBrowseFrm.h"
#include "Members/ClientEdiTFrm.h"
#include "Members/ConsumeCaseHistoryFrm.h"
#include "Members/MemberAmplyFrm.h"
#include "Members/SupplementBrowseFrm.h"
#include "Members/SupplementEditFrm.h"
#include "Members/SupplementOnlineRecharge.h"
#include "MessageBox.h"
#include "WindowServices.h"
#include "dataset/ClientDataSet.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"
#include "proxies/CardTypeRuleClient.h"
#include "proxies/PackageTicketRuleClient.h"
#include "sheet/SheetReader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>
#endif

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

// The member look-up of the password, invoice and member-search windows over a chain of
// 100,000 members: each call must stay under 20 ms.
struct MemberChain : BenchFixture<MemberChain>
{
    BenchServer bench;
    // Declared after the server on purpose: members are destroyed in reverse order, so the
    // connection goes before the server it talks to.
    std::unique_ptr<RpcClient> conn;

    MemberChain() : bench(chain(), 1, 1000)
    {
        conn = bench.connect();
    }
    // Static because the constructor calls it to build its first member, and because DebtChain and
    // its own options start from this result.
    static DemoShopOptions chain()
    {
        DemoShopOptions o;
        o.shops = 2;
        o.roomsPerShop = 10;
        // Hand tags, open bills and bill lines are set to 0, which keeps the seeding short and
        // leaves the member table as the bulk of the store.
        o.handTagsPerShop = 0;
        o.workersPerShop = 5;
        o.members = 100000;
        o.openBillsPerShop = 0;
        o.linesPerShop = 0;
        return o;
    }
};

// Target: under 20 ms a call, for a card number, a mobile number and its start.
void BM_GetByNamePhoneMoveTelNameABC(benchmark::State& state)
{
    TClientRuleClient c(MemberChain::get().conn.get());
    // The benchmark argument is the index into this array. The third text is the first ten
    // characters of the second, so index 2 times a search by the start of a number and index 1 one
    // by the whole number.
    const QString typed[] = {u"A0054321"_s, u"138000054321"_s, u"1380000543"_s};
    const QString& value = typed[state.range(0)];
    // The client and the typed text are made before the loop, so a pass holds the call and its
    // answer and nothing else.
    for (auto _ : state)
        benchmark::DoNotOptimize(c.GetByNamePhoneMoveTelNameABC(value));
}
BENCHMARK(BM_GetByNamePhoneMoveTelNameABC)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// 1,000 member rows of the shared member layout (every field of the member record) to the
// online platform's JSON and back into a fresh dataset. Target: under 30 ms together.
constexpr int MemberRows = 1000;

std::unique_ptr<TClientDataSet> members()
{
    // The layout comes from the catalogue by its two names, so the benchmark follows a change of
    // the member record without being edited. The dataset holds no rows yet.
    auto ds = createDataSet(u"TCdsDSSM"_s, u"cdsClient"_s);
    ds->CreateDataSet();
    return ds;
}

// Every data field filled, each row its own values.
std::unique_ptr<TClientDataSet> filled()
{
    auto ds = members();
    for (int r = 0; r < MemberRows; ++r) {
        ds->Append();
        for (int i = 0; i < ds->FieldCount(); ++i) {
            TField& f = *ds->Field(i);
            // Fields of another kind, such as calculated or look-up ones, hold no stored data and
            // are passed over.
            if (f.FieldKind() != fkData)
                continue;
            switch (f.DataType()) {
            case ftInteger:
            case ftSmallint:
            case ftLargeint:
                // One assignment serves the three integer types: 0 or 1 fits the smallest of them.
                f.SetAsInteger(r % 2);
                break;
            case ftBoolean:
                f.SetAsBoolean(r % 2 == 0);
                break;
            case ftFloat:
                f.SetAsFloat(r + 0.5);
                break;
            case ftCurrency:
            case ftFMTBcd:
                // Made from text so that the fraction is exact: row 12 gives "12.5".
                f.SetAsCurrency(Currency::fromString(u"%1.5"_s.arg(r)));
                break;
            case ftDateTime:
            case ftDate:
            case ftTime:
                // The remainders keep the date and time valid for any row: the day stays within 1
                // to 28 and the minute within 0 to 59. Row 59 becomes 4 December, 10:59.
                f.SetAsDateTime(
                    TDateTime::fromDateTime(QDate(2026, 12, 1 + r % 28), QTime(10, r % 60)));
                break;
            // Blob fields are left unset, so the JSON timing includes no binary content.
            case ftBlob:
                break;
            default: {
                const QString text = u"%1会员%2"_s.arg(i).arg(r);
                // Field 3 of row 12 reads "3会员12". The text is cut to half the field's size, but
                // to no less than one character: size 20 allows 10 characters, size 1 still gets
                // 1. A size of 0 sets no limit. The Chinese characters make the conversion handle
                // text beyond ASCII.
                f.SetAsString(f.Size() > 0 ? text.left(std::max(1, f.Size() / 2)) : text);
            }
            }
        }
        // Written after the field loop because it must replace the general text there, whose row
        // number may have been cut off. The rows get the distinct ids A0000000 to A0000999.
        ds->FieldByName(u"F_ID")->SetAsString(u"A%1"_s.arg(r, 7, 10, QChar(u'0')));
        ds->Post();
    }
    // Folds the inserts into the base data, so the rows look like rows loaded from a server and
    // not like 1,000 pending changes.
    ds->MergeChangeLog();
    return ds;
}

void BM_MemberRowsToJsonAndBack(benchmark::State& state)
{
    // Filled once before the loop. What is timed is the writing of the text, the creation of the
    // empty target dataset and the reading back.
    auto rows = filled();
    for (auto _ : state) {
        const QString text = DataSetToJsonArrayText(*rows);
        // A new target for each pass, otherwise the rows of earlier passes could still be in it.
        auto back = members();
        LoadDataSetFromJsonArray(*back, text);
        benchmark::DoNotOptimize(back->RecordCount());
    }
}
BENCHMARK(BM_MemberRowsToJsonAndBack)->Unit(benchmark::kMillisecond)->Repetitions(5);

// A gift exchange of three gifts out of the default depot's stock, as the exchange window
// makes it: the member and the month's stock rows read, the exchange, the member's points,
// the stock-out lines and stock rows sent in the one call. Target: under 30 ms.
struct GiftStock
{
    QString month;
    QStringList gifts;
    // Prepares what the exchange needs by writing straight to the store behind the server: opening
    // stock for three gifts and enough points for the member. It needs the MemberChain server,
    // which the get() below brings up if it is not there.
    GiftStock()
    {
        Store store(MemberChain::get().bench.s.store);
        store.open();
        QSqlQuery q = store.exec(u"SELECT F_NAME FROM T_MONTH WHERE F_ISCURMONTH = 1"_s);
        // The month stays empty when no month is marked as current. The benchmark takes it over
        // unchecked into the stock rows and the stock-out lines, so both agree in either case.
        month = q.next() ? q.value(0).toString() : QString();
        q = store.exec(u"SELECT g.F_ID FROM T_GOODS g JOIN T_GOODSTYPE1 t ON t.F_ID = "
                       u"g.F_GOODSTYPE1ID WHERE t.F_ISSTORAGE = 1 ORDER BY g.F_ID"_s);
        // The query is ordered by id, so the same three goods are picked in every run over the
        // same data. Fewer than three are possible, and the benchmark checks for that.
        while (q.next() && gifts.size() < 3)
            gifts << q.value(0).toString();
        // Ends the read before the same store is written to, so no open cursor stands in the way
        // of the inserts.
        q.finish();
        // Amounts go through the driver's own conversion, so that they are stored in the form the
        // server reads back.
        const QVariant zero = store.driver().moneyValue(Currency());
        // Explicit ids from 990001 to 990003, far up the range to stay clear of rows the demo data
        // may have.
        int id = 990001;
        for (const QString& g : std::as_const(gifts))
            store.exec(u"INSERT INTO T_STORAGE (F_AUTOID, F_GOODSID, F_SHOPID, F_DEPOTID, F_MONTH, "
                       u"F_INITIAL, F_IN, F_OUT, F_ADJUST, F_ATTEMPER) VALUES (?, ?, '001', '01', "
                       u"?, ?, ?, ?, ?, ?)"_s,
                       {id++, g, month, store.driver().moneyValue(Currency(1000000)), zero, zero,
                        zero, zero});
        // A pass spends 30 points, so 50 passes take 1,500 of this million and the balance cannot
        // run out during the benchmark.
        store.exec(u"UPDATE T_CLIENT SET F_INTEGRAL = ? WHERE F_ID = 'A0000002'"_s,
                   {store.driver().moneyValue(Currency(1000000))});
    }
};

void BM_GiftExchangeOfThreeGifts(benchmark::State& state)
{
    RpcClient* conn = MemberChain::get().conn.get();
    // Static, so the rows are inserted on the first call alone. The function may be called several
    // times, and a second insert would bring the same F_AUTOID values again.
    static GiftStock stock;
    if (stock.gifts.size() < 3) {
        state.SkipWithError("no stock goods in the demo chain");
        return;
    }
    // Kept across the repetitions: each run stores new rows, never the last run's ids again.
    static int id = 500000;
    for (auto _ : state) {
        // Raised before use and never set back, even when the pass fails, so a number that may be
        // half used is not tried again.
        ++id;
        TClientDataSet exchange, member, lines, storage, set;
        // The answer gives the dataset its columns. The row that is sent is the one appended next.
        exchange.SetData(TIntegralChangeRuleClient(conn).GetByAutoID(-1));
        exchange.Append();
        exchange.FieldByName(u"F_AUTOID")->SetValue(OleVariant(id));
        exchange.FieldByName(u"F_CLIENTID")->SetValue(OleVariant(u"A0000002"_s));
        exchange.FieldByName(u"F_CHANGEMODE")->SetValue(OleVariant(u"兑换礼品"_s));
        // Must equal the points taken from the member further down; both are 30.
        exchange.FieldByName(u"F_INTEGRAL")->SetAsCurrency(Currency(30));
        exchange.FieldByName(u"F_CHANGEMONEY")->SetAsCurrency(Currency());
        exchange.FieldByName(u"F_USERNAME")->SetValue(OleVariant(u"admin"_s));
        exchange.FieldByName(u"F_ISSTORAGE")->SetValue(OleVariant(1));
        exchange.Post();
        member.SetData(TClientRuleClient(conn).GetByID(u"A0000002"_s));
        member.Edit();
        // Worked out from the member just read, so each pass goes on from the balance the pass
        // before it stored. A balance kept from outside the loop would be out of date after the
        // first pass.
        member.FieldByName(u"F_INTEGRAL")
            ->SetAsCurrency(member.FieldByName(u"F_INTEGRAL")->AsCurrency() - Currency(30));
        member.Post();
        // Asked for under the exchange's own number. That number is new, so the lines appended
        // below are the ones that belong to it.
        lines.SetData(
            TStockInDetailRuleClient(conn).GetByID(u"TAKEOUTDETAIL"_s, QString::number(id)));
        // Read anew in each pass because the save changes F_OUT in these very rows.
        storage.SetData(
            TStorageRuleClient(conn).GetByMonthAndShopIDAndDepotID(stock.month, u"001"_s, u"01"_s));
        int line = 0;
        for (const QString& g : std::as_const(stock.gifts)) {
            lines.Append();
            // Ten numbers are set aside for each exchange: id 500001 gives 5000010, 5000011 and
            // 5000012, and the next id starts at 5000020. More than ten gifts would run into the
            // following exchange's numbers.
            lines.FieldByName(u"F_AUTOID")->SetValue(OleVariant(id * 10 + line++));
            lines.FieldByName(u"F_ID")->SetValue(OleVariant(QString::number(id)));
            lines.FieldByName(u"F_MONTH")->SetValue(OleVariant(stock.month));
            lines.FieldByName(u"F_DATE")->SetValue(
                OleVariant(TDateTime::fromDate(QDate::currentDate())));
            lines.FieldByName(u"F_GOODSID")->SetValue(OleVariant(g));
            lines.FieldByName(u"F_AMOUNT")->SetAsCurrency(Currency(1));
            lines.FieldByName(u"F_SHOPID")->SetValue(OleVariant(u"001"_s));
            lines.FieldByName(u"F_DEPOTID")->SetValue(OleVariant(u"01"_s));
            lines.FieldByName(u"F_REMARK")->SetValue(OleVariant(u"积分兑换礼品"_s));
            lines.Post();
            // A plain search that leaves the cursor on the gift's stock row for the Edit below. It
            // counts on GiftStock having inserted a row for each gift under the same month, shop
            // 001 and depot 01.
            for (storage.First(); !storage.Eof(); storage.Next())
                if (storage.FieldByName(u"F_GOODSID")->AsString() == g)
                    break;
            storage.Edit();
            // Goes up by the same 1 as the line's F_AMOUNT, so the stock row and the stock-out
            // line tell the same story.
            storage.FieldByName(u"F_OUT")->SetAsCurrency(
                storage.FieldByName(u"F_OUT")->AsCurrency() + Currency(1));
            storage.Post();
        }
        // A dataset used as an envelope: each row names a table and carries that table's encoded
        // changes, which lets one call take any number of tables.
        set.AddFieldDef(u"F_Table"_s, ftString, 50);
        set.AddFieldDef(u"F_Delta"_s, ftBlob);
        set.CreateDataSet();
        // The delta is sent and not the whole dataset, so the server gets the new lines and the
        // changed stock rows without the untouched stock of the month.
        set.AppendRecord({OleVariant(u"T_TAKEOUTDETAIL"_s),
                          OleVariant(DataPacketCodec::encode(*lines.Delta().packet()))});
        set.AppendRecord({OleVariant(u"T_STORAGE"_s),
                          OleVariant(DataPacketCodec::encode(*storage.Delta().packet()))});
        // Starts at -1 so that a count the call never filled in is not taken for success, which is
        // exactly 0.
        int errors = -1;
        QString message;
        TIntegralChangeRuleClient(conn).Save(exchange.Delta(), member.Delta(), OleVariant(),
                                             set.Data(), errors, message);
        if (errors != 0) {
            state.SkipWithError(message.toStdString().c_str());
            // SkipWithError marks the run as failed but does not leave the loop by itself, so the
            // break has to follow. The same pair appears in the other loops.
            break;
        }
    }
}
// The count is fixed because each pass leaves rows behind: 50 exchanges with 150 stock-out lines
// in each run, however fast the machine is.
BENCHMARK(BM_GiftExchangeOfThreeGifts)->Unit(benchmark::kMillisecond)->Iterations(50);

// A recharge of 500 with 3 sellers, 2 payments and 5 timed items through SaveAdd, from the
// call to the server's answer (ids, the member's reload and the one change set). Target:
// under 25 ms.
struct RechargeWindow
{
    // The window owns its datasets here, while data() hands out bare pointers to them. The window
    // must therefore outlive the call that uses the pointers.
    std::unique_ptr<TClientDataSet> client, supplement, shop, cardType, cardTypeByTime, byTime,
        memberByTime, arrearage, worker, payment, pay;

    // Builds an empty in-memory dataset from name and type pairs, standing in for look-ups that
    // the real window has loaded before the save.
    static std::unique_ptr<TClientDataSet>
    make(std::initializer_list<std::pair<const char16_t*, TFieldType>> aFields)
    {
        auto ds = std::make_unique<TClientDataSet>();
        // Only string columns need a width. 250 is wide enough for the texts used here, and the
        // other types pass 0.
        for (const auto& [name, type] : aFields)
            ds->AddFieldDef(QString::fromUtf16(name), type, type == ftString ? 250 : 0);
        ds->CreateDataSet();
        return ds;
    }

    // Brings the datasets to the state just before the save button is pressed: member, recharge
    // record and timed items read from the server, the small look-ups made by hand. The rule
    // clients are created without a connection argument, so the server has to be up already.
    explicit RechargeWindow(const QString& aMember)
    {
        client = std::make_unique<TClientDataSet>();
        client->SetData(TClientRuleClient().GetByID(aMember));
        supplement = std::make_unique<TClientDataSet>();
        supplement->SetData(TSupplementRuleClient().GetByAutoID(QString()));
        shop = make({{u"F_ID", ftString}, {u"F_CANVIP", ftInteger}, {u"F_CANREBATE", ftInteger}});
        cardType = make({{u"F_ID", ftString},
                         {u"F_DEDUCT", ftCurrency},
                         {u"F_PRICE", ftCurrency},
                         {u"F_CANCOSTMONEY", ftCurrency}});
        // The card type chosen below by its id "02", with a price of 500 for 500 of balance. It
        // matches the amounts set on the recharge.
        cardType->AppendRecord({OleVariant(u"02"_s), OleVariant(Currency(10)),
                                OleVariant(Currency(500)), OleVariant(Currency(500))});
        cardTypeByTime = make({{u"F_GOODSID", ftString},
                               {u"F_PRICE", ftCurrency},
                               {u"F_AMOUNT", ftCurrency},
                               {u"F_REMARK", ftString}});
        // Goods "0001" to "0005". The text has three fixed zeros, so the numbering holds up to 9
        // items.
        for (int i = 1; i <= 5; ++i)
            cardTypeByTime->AppendRecord({OleVariant(u"000%1"_s.arg(i)), OleVariant(Currency(20)),
                                          OleVariant(Currency(2)), OleVariant(u"疗程"_s)});
        byTime = make({{u"F_AUTOID", ftInteger},
                       {u"F_ID", ftString},
                       {u"F_SUPPLEMENTID", ftString},
                       {u"F_GOODSID", ftString},
                       {u"F_PRICE", ftCurrency},
                       {u"F_AMOUNT", ftCurrency},
                       {u"F_REMARK", ftString}});
        memberByTime = std::make_unique<TClientDataSet>();
        memberByTime->SetData(TClientRuleClient().GetMemberByTimeByID(aMember));
        // Left without columns or rows: this recharge has no debt to settle.
        arrearage = std::make_unique<TClientDataSet>();
        worker = make({{u"F_AUTOID", ftInteger},
                       {u"F_ID", ftString},
                       {u"F_WORKERID", ftString},
                       {u"F_SUPPLEMENTIID", ftString},
                       {u"F_DEDUCTFACTOR", ftCurrency},
                       {u"F_MONEYFACTOR", ftCurrency},
                       {u"F_DEDUCT", ftCurrency}});
        // The sellers' shares of 50, 30 and 20 add up to 100. The unset values are the row's ids
        // and its computed deduction, which are not known before the save.
        for (const auto& [number, share] : {std::pair{u"1001", 50}, {u"1002", 30}, {u"1003", 20}})
            worker->AppendRecord(
                {OleVariant(), OleVariant(), OleVariant(QString::fromUtf16(number)), OleVariant(),
                 OleVariant(Currency(10)), OleVariant(Currency(share)), OleVariant()});
        payment = make({{u"F_ID", ftString},
                        {u"F_SUPPLEMENTID", ftString},
                        {u"F_TYPE", ftString},
                        {u"F_MONEY", ftCurrency}});
        pay = make({{u"F_TYPE", ftString}, {u"F_MONEY", ftCurrency}});
        // Cash 300 and bank card 200 make up the 500 of the recharge. When changing one amount,
        // change F_MONEY below with it.
        pay->AppendRecord({OleVariant(u"现金"_s), OleVariant(Currency(300))});
        pay->AppendRecord({OleVariant(u"银行卡"_s), OleVariant(Currency(200))});
        // The order matters. AppendData comes first so that there is a record to fill,
        // ProcessClient then works with the member and that record, and the amounts and card type
        // are set last so that nothing here overwrites them.
        TSupplementLogic::AppendData(supplement.get(), nullptr);
        TSupplementLogic::ProcessClient(client.get(), supplement.get(), Currency());
        supplement->FieldByName(u"F_MONEY")->SetAsCurrency(Currency(500));
        supplement->FieldByName(u"F_CANCOSTMONEY")->SetAsCurrency(Currency(500));
        supplement->FieldByName(u"F_CARDTYPEID")->SetAsString(u"02"_s);
    }
    // The pointers go in by position and several share one type, so two swapped entries would
    // still compile. Keep the order in step with TSupplementData.
    TSupplementData data()
    {
        return {client.get(),         supplement.get(),   shop.get(),      byTime.get(),
                cardTypeByTime.get(), memberByTime.get(), arrearage.get(), worker.get(),
                cardType.get(),       payment.get(),      pay.get(),       nullptr};
    }
};

void BM_SupplementSaveAdd(benchmark::State& state)
{
    // Called for its effect: the server must be running before RechargeWindow reads through rule
    // clients that get no connection.
    MemberChain::get();
    gShopID = u"001"_s;
    gUserName = u"admin"_s;
    gPopedomValue = QString(400, u'6');
    TUIValue ui;
    ui.CardType = u"银卡"_s;
    ui.MorePayVisible = true;
    // The rebates are strings because TUIValue carries what the window's edit fields show. All six
    // are set to 100.
    for (QString* r : {&ui.GoodsRebate, &ui.ServerRebate, &ui.GoodsRebate1, &ui.ServerRebate1,
                       &ui.ServerRebate2, &ui.ServerRebate3})
        *r = u"100"_s;
    for (auto _ : state) {
        // Reading the member and building the look-ups belongs to opening the window, so the clock
        // is stopped for it.
        state.PauseTiming();
        // A new window for each pass, so a save never starts from the rows or the balance the
        // previous one worked with.
        RechargeWindow w(u"A0000001"_s);
        TFullValue full;
        state.ResumeTiming();
        const TResultValue r = TSupplementLogic::SaveAdd(w.data(), ui, {}, full);
        // Any other result ends the run with the logic's own message, including results that would
        // merely keep the window open.
        if (r.ErrorType != etSuccessAndClose) {
            state.SkipWithError(r.ErrorMsg.toStdString().c_str());
            break;
        }
    }
}
// Each pass stores a recharge for the same member, so the fixed count limits how far his history
// grows.
BENCHMARK(BM_SupplementSaveAdd)->Unit(benchmark::kMillisecond)->Iterations(200);

// A run of 100,000 card numbers with two skip digits and one skip ending against a stock of
// 100,000 cards (every other number of the range taken). Target: under 50 ms.
void BM_CardNumberRun(benchmark::State& state)
{
    QSet<QString> stock;
    stock.reserve(100000);
    // Takes the even numbers VIP0000000 to VIP0199998, which is 100,000 cards. About every second
    // candidate is then already taken, so the run has to pass over stock as well as over skipped
    // digits.
    for (int i = 0; i < 200000; i += 2)
        stock.insert(u"VIP%1"_s.arg(i, 7, 10, QChar(u'0')));
    TCardNumberRunInput in;
    in.prefix = u"VIP"_s;
    // The length counts the prefix: "VIP" and seven digits make 10, the same shape as the numbers
    // in the stock. With another length no number would match and the stock check would find
    // nothing.
    in.length = u"10"_s;
    in.start = u"1"_s;
    in.count = u"100000"_s;
    // Numbers with a 4 or a 7 anywhere are left out, as are those ending in 13, so far more than
    // 100,000 numbers must be walked to get 100,000 usable ones.
    in.skipDigits = {u"4"_s, u"7"_s};
    in.skipEndings = {u"13"_s};
    for (auto _ : state)
        benchmark::DoNotOptimize(CardNumberRun::make(in, stock));
}
BENCHMARK(BM_CardNumberRun)->Unit(benchmark::kMillisecond);
// The member browser's load of one page over the 100,000 members, as its background task
// reads it: the timed items, the package tickets, 50 members in card-number order and the
// shop totals. Targets: the first page under 150 ms, the next one under 60 ms.
void browserLoad(benchmark::State& state, int aNextPageCount)
{
    // Both page benchmarks share this body and differ in the offset alone. The four reads run one
    // after the other on one connection, so the time shown is their sum.
    TClientRuleClient c(MemberChain::get().conn.get());
    for (auto _ : state) {
        benchmark::DoNotOptimize(c.GetVMemberByTimeAll());
        benchmark::DoNotOptimize(c.GetVClientTicketByAll());
        // A page of 50 rows for shop 001. The shop is passed as a quoted list, the form also used
        // for gShopList.
        benchmark::DoNotOptimize(c.GetVPageByShopID(50, aNextPageCount, u"'001'"_s, false));
        benchmark::DoNotOptimize(c.GetVTotalDataByShopID(u"'001'"_s));
    }
}

void BM_MemberBrowserFirstPage(benchmark::State& state)
{
    browserLoad(state, 0);
}
BENCHMARK(BM_MemberBrowserFirstPage)->Unit(benchmark::kMillisecond);

void BM_MemberBrowserNextPage(benchmark::State& state)
{
    // One page size further, so this reads the page that follows the one of the first benchmark.
    browserLoad(state, 50);
}
BENCHMARK(BM_MemberBrowserNextPage)->Unit(benchmark::kMillisecond);

// The debt list of 10,000 open debts of one shop with 20,000 repayments, loaded as the list
// loads it (debts and repayments of every date) and shown with its due filter (open debts
// falling due within a day). Target: under 300 ms.
struct DebtChain : BenchFixture<DebtChain>
{
    BenchServer bench;
    // After the server, so that it is closed before the server stops.
    std::unique_ptr<RpcClient> conn;

    // The seed function is handed to the server's constructor, so the debts are in the store
    // before the connection is opened.
    DebtChain() : bench(chain(), 1, 1000, &seed) { conn = bench.connect(); }
    static DemoShopOptions chain()
    {
        // Keeps the other sizes of the member chain and changes the two that matter here. The
        // 2,000 members must match the remainder used in seed.
        DemoShopOptions o = MemberChain::chain();
        o.shops = 1;
        o.members = 2000;
        return o;
    }
    static void seed(Store& s)
    {
        // The time of all debts and repayments. It is converted once before the loop because the
        // same value is bound to 30,000 rows.
        const QVariant on = storeValue(
            s.driver(),
            OleVariant(TDateTime::fromDateTime(QDateTime(QDate(2026, 11, 1), QTime(10, 0)))),
            CatalogueFieldType::DateTime);
        // One transaction around 10,000 debts and 20,000 repayments; a commit for each insert
        // would make the seeding many times slower.
        StoreTransaction t(s);
        for (int i = 0; i < 10000; ++i) {
            const QString debt = u"D%1"_s.arg(i, 6, 10, QChar(u'0'));
            // Spreads the debts evenly, five for each of the 2,000 members: debts 0, 2000, 4000,
            // 6000 and 8000 all belong to A0000001.
            const QString member = u"A%1"_s.arg(1 + i % 2000, 7, 10, QChar(u'0'));
            // Due dates run from 26 November (i % 30 is 0) to 25 December (i % 30 is 29). The
            // benchmark's filter ends on 2 December, so the remainders 0 to 6 pass it, which is
            // 2,338 of the 10,000 debts.
            const QVariant due = storeValue(
                s.driver(), OleVariant(TDateTime::fromDate(QDate(2026, 12, 1).addDays(i % 30 - 5))),
                CatalogueFieldType::DateTime);
            // Debts and repayments share one table and are told apart by F_TYPE. A debt of 300
            // with two repayments of 50 leaves 200, so it stays open and meets the filter's
            // condition of an amount other than 0.
            s.exec(u"INSERT INTO T_ARREARAGE (F_ID, F_CLIENTID, F_TYPE, F_MONEY, F_STATE, "
                   u"F_DATE, F_BACKDATE, F_SHOPID) VALUES (?, ?, '欠款', ?, '未还清', ?, ?, "
                   u"'001')"_s,
                   {debt, member, s.driver().moneyValue(Currency(300)), on, due});
            // F_BACKID ties a repayment to its debt, and its id is built from the debt's: D000007
            // gets BD000007-0 and BD000007-1.
            for (int r = 0; r < 2; ++r)
                s.exec(u"INSERT INTO T_ARREARAGE (F_ID, F_CLIENTID, F_TYPE, F_MONEY, F_DATE, "
                       u"F_BACKID, F_PAYTYPE, F_SHOPID) VALUES (?, ?, '还款', ?, ?, ?, '现金', "
                       u"'001')"_s,
                       {u"B%1-%2"_s.arg(debt).arg(r), member, s.driver().moneyValue(Currency(50)),
                        on, debt});
        }
        t.commit();
    }
};

void BM_DebtListWithDueFilter(benchmark::State& state)
{
    // Gives up the member chain's server and its store before the debt chain's server is started.
    MemberChain::instance().reset();
    TArrearageRuleClient debts(DebtChain::get().conn.get());
    for (auto _ : state) {
        TClientDataSet list, back;
        // The two dates lie far outside the seeded data, so the range shuts nothing out and the
        // whole list travels.
        list.SetData(
            debts.GetVArrearageByShopID(u"1900-01-01"_s, u"2100-01-01"_s, QString(), u"'001'"_s));
        back.SetData(debts.GetVBackArrearageByShopID(QString(), u"'001'"_s));
        // The filter works on the rows already loaded, so the time covers carrying all debts and
        // then narrowing them down in memory.
        list.SetFilter(u"F_STATE = '未还清' and F_FACTARREARAGEMONEY <> 0 and F_BACKDATE <= "
                       u"'2026-12-02 23:59:59'"_s);
        list.SetFiltered(true);
        // With the filter on, the count covers the rows that pass. A count of 0 would mean that
        // the filter text no longer fits the data. The repayments are unfiltered and must all be
        // there.
        if (list.RecordCount() == 0 || back.RecordCount() != 20000) {
            state.SkipWithError("the debt list is not as seeded");
            break;
        }
        benchmark::DoNotOptimize(list.RecordCount());
    }
}
BENCHMARK(BM_DebtListWithDueFilter)->Unit(benchmark::kMillisecond);
#ifdef KIV_BENCH_MEMBER_EDITOR
// The online recharge window's card number left: the member and his figures (timed items,
// visits, recharges) read from the platform on loopback and checked. Target: under 150 ms.
void BM_OnlineRechargeCardNumberExit(benchmark::State& state)
{
    // Lives on this function's stack, while the settings, the login and the error reporter below
    // are global. Everything global that refers to it must be undone before the function returns.
    FakeTorvixPlatform platform;
    platform.addMember(QJsonObject{{u"id"_s, u"VIP0001"_s},
                                   {u"name"_s, u"李四"_s},
                                   {u"state"_s, u"正常"_s},
                                   {u"shopId"_s, u"001"_s},
                                   {u"canCostMoney"_s, 300},
                                   {u"rebate"_s, 100}});
    // Canned answers for the three figures the window asks for. The 7 visits are what the loop
    // checks, so the two numbers have to change together.
    platform.answer("client/memberByTime/clientId/VIP0001", 200, "[]");
    platform.answer("client/visitCount/clientId/VIP0001", 200, R"([{"count":7,"sumConsume":880}])");
    platform.answer("client/supplementCount/clientId/VIP0001", 200,
                    R"([{"count":2,"money":1000}])");
    gShopWorkerQueueParameter.EnableOnlineMemberService = true;
    gShopWorkerQueueParameter.OnlineMemberServiceURI = platform.base();
    QString platformError;
    // The lambda holds a reference to the local text. It keeps the platform's last error, which
    // would otherwise be missing from the failure message.
    TTorvixPlatformClient::SetErrorReporter([&](const QString& t) { platformError = t; });
    // Starts without a token, so none from an earlier login is used against this platform.
    SetTorvixToken({});
    // Signs in at the fake platform by a plain blocking call and takes the token from the JSON
    // reply. If the reply is no JSON object or has no token, the result is an empty string.
    SetTorvixLogin([&] {
        THTTP http(platform.base());
        QString reply;
        bool is401 = false;
        bool is200 = false;
        http.PostSync(u"auth/login"_s, u"{}"_s, reply, is401, is200);
        return QJsonDocument::fromJson(reply.toUtf8()).object().value(u"token"_s).toString();
    });
    TSupplementOnlineRecharge::TSettings settings;
    settings.ownShop = u"001"_s;
    // Grants every right, so a refusal in the loop points to the data and not to permissions.
    settings.hasRight = [](int) { return true; };
    TSupplementOnlineRecharge road(TSupplementOnlineRecharge::TReads::Platform(), settings, {}, {});
    for (auto _ : state) {
        // Returns the reason for a refusal, and an empty text when the card number is accepted.
        const QString refusal = road.ExitCardNumber(u"VIP0001"_s, 1, 2);
        // An empty refusal is not enough on its own: the visit count shows that the figures were
        // really read and not left out.
        if (!refusal.isEmpty() || road.VisitCount() != 7) {
            const std::string why =
                QString(u"the member was not loaded: "_s + refusal + platformError + u" visits "_s +
                        QString::number(road.VisitCount()))
                    .toStdString();
            state.SkipWithError(why.c_str());
            break;
        }
    }
    // The login and the reporter hold references to locals of this function, so they are taken out
    // before those locals are gone.
    SetTorvixLogin({});
    SetTorvixToken({});
    TTorvixPlatformClient::SetErrorReporter({});
    // The benchmarks after this one keep their members on the shop's own server.
    gShopWorkerQueueParameter.EnableOnlineMemberService = false;
    gShopWorkerQueueParameter.OnlineMemberServiceURI.clear();
}
BENCHMARK(BM_OnlineRechargeCardNumberExit)->Unit(benchmark::kMillisecond);
#endif

#ifdef KIV_BENCH_MEMBER_EDITOR
// Member E1 of shop 001 with a stock card and time-card items, over loopback: the editor
// as the browser opens it.
struct EditorShop : BenchFixture<EditorShop>
{
    BenchServer bench;
    QTemporaryDir folder;
    RecordingMessageBox boxes;

    // The server's constructor runs the seed, so member E1 and the therapy data are in the store
    // before a window is opened.
    EditorShop() : bench(chain(), 4, 5000, [](Store& s) { seed(s); })
    {
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        gPopedomValue = QString(400, u'6');
        // The callback holds this fixture's address and is valid only while the fixture lives. A
        // fixture that takes over later installs its own, as TransferShop does.
        windowServices().programFolder = [this] { return folder.path(); };
    }
    static DemoShopOptions chain()
    {
        DemoShopOptions o;
        o.shops = 1;
        o.roomsPerShop = 5;
        o.handTagsPerShop = 0;
        o.workersPerShop = 5;
        o.members = 1000;
        return o;
    }
    static void seed(Store& s)
    {
        const auto m = [&s](qint64 v) { return s.driver().moneyValue(Currency(v)); };
        // E1 has a balance of 500, 10 points and rebates of 100. The values are bound by position:
        // balance, points, seven rebates, then two zeros for the debt and limit amounts.
        s.exec(u"INSERT INTO T_CLIENT (F_AUTOID, F_ID, F_NAME, F_SHOPID, F_STATE, F_CANCOSTMONEY, "
               u"F_INTEGRAL, F_REBATE, F_SERVEREBATE, F_SERVEREBATE1, F_SERVEREBATE2, "
               u"F_SERVEREBATE3, F_GOODSREBATE, F_GOODSREBATE1, F_CANDEBTMONEY, F_LIMITMONEY, "
               u"F_ISSMSAWOKE, F_ISSMSMONTHFEE) VALUES (990001, 'E1', '张三', '001', '正常', ?, ?, "
               u"?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 0)"_s,
               {m(500), m(10), m(100), m(100), m(100), m(100), m(100), m(100), m(100), m(0), m(0)});
        // The stock card has the member's number as its id, which is what links the two rows.
        s.exec(u"INSERT INTO T_CARDMANGER (F_ID, F_INTERNALCARDID, F_TYPE, F_STATE, F_SHOPID) "
               u"VALUES ('E1', 'SN-E1', 'ID卡', '使用', '001')"_s);
        // Ten items ET1 to ET10 for the goods 0001 to 0010, each with a price of 80 and an amount
        // of 5.
        for (int i = 1; i <= 10; ++i)
            s.exec(u"INSERT INTO T_MEMBERBYTIME (F_AUTOID, F_ID, F_MEMBERID, F_GOODSID, "
                   u"F_PRICE, F_AMOUNT) VALUES (?, ?, 'E1', ?, ?, ?)"_s,
                   {i, u"ET%1"_s.arg(i), u"%1"_s.arg(i, 4, 10, QChar(u'0')), m(80), m(5)});
        seedTherapy(s);
    }
    // Room "RM10" holds an open bill of member T1 with ten service lines, five of them with
    // a therapy record; T1 has thirty records before.
    static void seedTherapy(Store& s)
    {
        const QVariant one = s.driver().moneyValue(Currency(1));
        // Takes the goods with the lowest id for all service lines, so the lines point to goods
        // that exist without a fixed number here.
        QSqlQuery goods = s.exec(u"SELECT F_ID FROM T_GOODS ORDER BY F_ID"_s);
        const QString item = goods.next() ? goods.value(0).toString() : QString();
        goods.finish();
        s.exec(u"INSERT INTO T_CLIENT (F_ID, F_NAME, F_STATE, F_SHOPID, F_MASTERPOINT, "
               u"F_MERIDIAN) VALUES ('T1', '理疗客', '正常', '001', '12,15', '肝经')"_s);
        // This bill has no F_CHECKOUTID, and that is what makes it open. The second bill below
        // lies in the same room but carries one.
        s.exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_ROOMID, F_DATETIME, F_AMOUNT, "
               u"F_USERID, F_ISSTROKECARD, F_CLIENTID) VALUES ('001-RT0001', '001', 'RM10', ?, "
               u"1, 'admin', 0, 'T1')"_s,
               {Clock::currentDateTime()});
        for (int i = 1; i <= 10; ++i)
            s.exec(u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_AMOUNT, F_PRICE, "
                   u"F_GATHERINGSUM, F_USERID) VALUES (?, '001-RT0001', ?, ?, ?, ?, 'admin')"_s,
                   {u"TL%1"_s.arg(i, 2, 10, QChar(u'0')), item, one, one, one});
        // The settled bill of 40 days ago holds the lines for the older records. Being in room
        // RM10 as well, it also shows whether the window keeps settled bills out.
        s.exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_ROOMID, F_DATETIME, F_AMOUNT, "
               u"F_USERID, F_ISSTROKECARD, F_CLIENTID, F_CHECKOUTID) VALUES ('001-RT0000', "
               u"'001', 'RM10', ?, 1, 'admin', 0, 'T1', '001-KT0000')"_s,
               {Clock::currentDateTime().addDays(-40)});
        // Starts at 6 so that the line numbers match the record numbers of the next loop: record
        // 12 belongs to line OLD12.
        for (int i = 6; i <= 35; ++i)
            s.exec(u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_AMOUNT, F_PRICE, "
                   u"F_GATHERINGSUM, F_USERID) VALUES (?, '001-RT0000', ?, ?, ?, ?, 'admin')"_s,
                   {u"OLD%1"_s.arg(i), item, one, one, one});
        // Records 1 to 5 go to the open bill's lines TL01 to TL05, records 6 to 35 to OLD6 to
        // OLD35. Record i is dated i days back, so every record has its own place in the order by
        // date.
        for (int i = 1; i <= 35; ++i)
            s.exec(u"INSERT INTO T_CONSUMECASEHISTORY (F_ID, F_CONSUMEID, F_CLIENTID, "
                   u"F_MASTERPOINT, F_DATETIME, F_USERNAME) VALUES (?, ?, 'T1', '12', ?, "
                   u"'admin')"_s,
                   {u"001-CH%1"_s.arg(i, 4, 10, QChar(u'0')),
                    i <= 5 ? u"TL%1"_s.arg(i, 2, 10, QChar(u'0')) : u"OLD%1"_s.arg(i),
                    Clock::currentDateTime().addDays(-i)});
    }
};

// The editor opened on a stored member to its first paint. Target: under 200 ms.
void BM_MemberEditorOpen(benchmark::State& state)
{
    EditorShop::get();
    for (auto _ : state) {
        // Built anew in each pass, because the construction of the form is part of opening it.
        TClientEdiTForm form;
        form.SetCanChangeID(true);
        form.SetID(u"E1"_s);
        form.resize(1366, 768);
        form.show();
        // Renders the window into a pixmap right away. After show() alone the painting would wait
        // for the event loop and not be measured.
        benchmark::DoNotOptimize(form.grab());
    }
}
BENCHMARK(BM_MemberEditorOpen)->Unit(benchmark::kMillisecond);

// A changed member saved by the editor's logic, reloaded as the window does after it (the
// window's one-second "恭喜,保存成功" tip is left out). Target: under 60 ms.
void BM_MemberEditorSave(benchmark::State& state)
{
    EditorShop::get();
    TClientEditLogic logic;
    logic.CanChangeID = true;
    logic.SetSmsSender({});
    // The first load is outside the loop; later passes use the reload at the end of the pass
    // before.
    logic.Load(u"E1"_s);
    static int n = 0; // the benchmark runs this function more than once
    for (auto _ : state) {
        logic.Client().Edit();
        // The counter makes the remark differ each time, so there is a real change to store. With
        // a fixed text, every pass after the first would save a member who has not changed.
        logic.Client().FieldByName(u"F_REMARK")->SetAsString(u"备注%1"_s.arg(++n));
        TClientEditSaveInput in;
        // Card number and name are given as they are stored, so the remark remains the one change.
        in.CardText = u"E1"_s;
        in.NameText = u"张三"_s;
        if (!logic.Save(in).MemberStored) {
            state.SkipWithError("the member was not saved");
            break;
        }
        // Part of the measured time, and needed as well: the next pass edits the member as the
        // server now holds him.
        logic.Load(u"E1"_s);
    }
}
BENCHMARK(BM_MemberEditorSave)->Unit(benchmark::kMillisecond);
// A card transfer with 20 timed items, from the save button's checks to the server's answer,
// through the in-process server: the look-ups of both cards come before the click. Members
// T1 and T2 hand the money, the points and the items back and forth. Target: under 80 ms.
struct TransferShop : BenchFixture<TransferShop>
{
    BenchServer bench;
    QTemporaryDir folder;

    TransferShop() : bench(EditorShop::chain(), 4, 5000, [](Store& s) { seed(s); })
    {
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        gPopedomValue = QString(400, u'6');
        windowServices().programFolder = [this] { return folder.path(); };
    }
    static void seed(Store& s)
    {
        const auto m = [&s](qint64 v) { return s.driver().moneyValue(Currency(v)); };
        // The two members start out alike, with a balance of 5,000 and 100 points, so the transfer
        // works in either direction.
        for (const char16_t* id : {u"T1", u"T2"})
            s.exec(u"INSERT INTO T_CLIENT (F_AUTOID, F_ID, F_NAME, F_SHOPID, F_STATE, "
                   u"F_CANCOSTMONEY, F_INTEGRAL, F_REBATE, F_ISSMSAWOKE) VALUES (?, ?, '转卡', "
                   u"'001', '正常', ?, ?, ?, 0)"_s,
                   {id == std::u16string_view(u"T1") ? 990101 : 990102, QString::fromUtf16(id),
                    m(5000), m(100), m(100)});
        // All 20 items start with T1, so the first transfer from T1 to T2 has them to move.
        for (int i = 1; i <= 20; ++i)
            s.exec(u"INSERT INTO T_MEMBERBYTIME (F_AUTOID, F_ID, F_MEMBERID, F_GOODSID, "
                   u"F_PRICE, F_AMOUNT) VALUES (?, ?, 'T1', ?, ?, ?)"_s,
                   {990100 + i, u"TT%1"_s.arg(i), u"%1"_s.arg(i, 4, 10, QChar(u'0')), m(80), m(5)});
    }
};

void BM_CardTransferSave(benchmark::State& state)
{
    EditorShop::instance().reset(); // one server holds the station's pool at a time
    TransferShop::get();
    bool forth = true;
    for (auto _ : state) {
        // The clock stands still while the entry is made and both cards are looked up.
        state.PauseTiming();
        const QString from = forth ? u"T1"_s : u"T2"_s;
        const QString to = forth ? u"T2"_s : u"T1"_s;
        // Turns the direction for the next pass: T1 to T2, then T2 to T1. After two passes the 1
        // of money and the 1 point are back where they were, so the balances do not run dry over
        // many passes.
        forth = !forth;
        TCardChangeLogic logic(TCardChangeLogic::kTransfer);
        TCardChangeLogic::Entry e;
        e.oldCard = from;
        e.newCard = to;
        e.money = u"1"_s;
        e.points = u"1"_s;
        // The old card has to stay in use, since it is the receiving card of the next pass.
        e.stopOld = false;
        e.moneyEnabled = true;
        const bool found = logic.LookUpOld(from).ok && logic.LookUpNew(to).ok;
        state.ResumeTiming();
        // The conditions are evaluated from left to right, so Save is reached only when both cards
        // were found and Check accepted the entry.
        if (!found || !logic.Check(e).ok || !logic.Save(e).saved) {
            state.SkipWithError("the transfer was not stored");
            break;
        }
    }
}
BENCHMARK(BM_CardTransferSave)->Unit(benchmark::kMillisecond);

// The recharge window "充值" from a typed card number to filled: member E1 with his figures,
// a card type carrying 5 time-card items, 10 sellers listed, on loopback. Target: under
// 120 ms.
void BM_RechargeWindowFilled(benchmark::State& state)
{
    EditorShop::get();
    // Makes the in-memory look-up tables; string columns are 40 wide and the other types get no
    // width.
    const auto table = [](std::initializer_list<std::pair<const char16_t*, TFieldType>> aCols) {
        auto ds = std::make_unique<TClientDataSet>();
        for (const auto& [name, type] : aCols)
            ds->AddFieldDef(QString::fromUtf16(name), type, type == ftString ? 40 : 0);
        ds->CreateDataSet();
        return ds;
    };
    auto types = table({{u"F_ID", ftString},
                        {u"F_NAME", ftString},
                        {u"F_PRICE", ftCurrency},
                        {u"F_CANCOSTMONEY", ftCurrency},
                        {u"F_CANCHANGEMONEY", ftInteger},
                        {u"F_STATE", ftInteger}});
    types->AppendRecord({OleVariant(u"02"_s), OleVariant(u"银卡"_s), OleVariant(Currency(1000)),
                         OleVariant(Currency(1000)), OleVariant(1), OleVariant(0)});
    auto items = table({{u"F_CARDTYPEID", ftString},
                        {u"F_GOODSID", ftString},
                        {u"F_GOODSNAME", ftString},
                        {u"F_PRICE", ftCurrency},
                        {u"F_AMOUNT", ftCurrency},
                        {u"F_AUTOID", ftString}});
    // All five items carry card type "02", so choosing that type should put exactly five rows into
    // the window's grid.
    for (int i = 1; i <= 5; ++i)
        items->AppendRecord({OleVariant(u"02"_s), OleVariant(u"%1"_s.arg(i, 4, 10, QChar(u'0'))),
                             OleVariant(u"项目%1"_s.arg(i)), OleVariant(Currency(80)),
                             OleVariant(Currency(5)), OleVariant(QString::number(i))});
    auto workers = table({{u"F_ID", ftString}, {u"F_NAME", ftString}, {u"F_ARCHIVESID", ftString}});
    // Sellers "1001" to "1010", with the archive ids "001-0001" to "001-0010".
    for (int i = 1; i <= 10; ++i)
        workers->AppendRecord({OleVariant(u"1%1"_s.arg(i, 3, 10, QChar(u'0'))),
                               OleVariant(u"员工%1"_s.arg(i)),
                               OleVariant(u"001-%1"_s.arg(i, 4, 10, QChar(u'0')))});
    TSupplementLocalRecharge::TLookups lookups;
    // The look-ups are bare pointers into the tables above. The tables are declared outside the
    // loop and so outlive every form that uses them.
    lookups.CardTypes = types.get();
    lookups.TimeItems = items.get();
    lookups.Workers = workers.get();
    TSupplementOnlineRecharge::TSettings settings;
    settings.ownShop = u"001"_s;
    settings.userID = u"admin"_s;
    settings.hasRight = [](int) { return true; };
    for (auto _ : state) {
        TSupplementEdiTForm form(std::make_unique<TSupplementLocalRecharge>(
                                     TSupplementLocalRecharge::TLocalReads::Server(), settings,
                                     TSupplementLocalRecharge::TScheme{}, lookups),
                                 nullptr);
        form.resize(1366, 768);
        form.show();
        form.dbeID->setText(u"E1"_s);
        form.KeydownDatetime = 0;
        // Called directly, as no real keyboard focus is moved here. It has to follow the setting
        // of the text, and it loads the member before a card type is chosen.
        form.dbeIDExit();
        // An unknown id makes findData return -1 and clears the selection. The row count below
        // would then reveal it.
        form.dblcCardType->setCurrentIndex(form.dblcCardType->findData(u"02"_s));
        form.dblcCardTypeClick();
        if (!form.LocalRoad().HasMember() || form.cxgrdSuppleEdit->rowCount() != 5) {
            state.SkipWithError("the window was not filled");
            break;
        }
        benchmark::DoNotOptimize(form.grab());
    }
}
BENCHMARK(BM_RechargeWindowFilled)->Unit(benchmark::kMillisecond);

// "消费理疗" opened for room RM10: its lines, the first line's record, the member's plan, the
// templates and his last twenty records, to the first paint. Target: under 150 ms.
void BM_ConsumeCaseHistoryOpen(benchmark::State& state)
{
    EditorShop::get();
    for (auto _ : state) {
        TConsumeCaseHistoryForm form;
        // The form is told what to search for through properties. They are set before show() so
        // that they are in place when the window opens.
        form.setProperty("SearchType", u"F_ROOMID"_s);
        form.setProperty("SearchValue", u"RM10"_s);
        form.resize(1366, 768);
        form.show();
        // The room's open bill has 10 lines; with the settled bill's 30 it would be 40. T1 has 35
        // records, of which the window shows the last 20.
        if (form.cdsVConsumeCaseHistory.RecordCount() != 10 ||
            form.cdsVConsumeCaseHistoryCourse.RecordCount() != 20) {
            state.SkipWithError("the room's lines or the member's records are missing");
            break;
        }
        benchmark::DoNotOptimize(form.grab());
    }
}
BENCHMARK(BM_ConsumeCaseHistoryOpen)->Unit(benchmark::kMillisecond);
// A month of 10,000 recharges of shop 001 (every third paid in cash and by bank card, every
// fifth with two time-card items) for the recharge records window on loopback.
struct RechargeMonth : BenchFixture<RechargeMonth>
{
    BenchServer bench;
    QTemporaryDir folder;
    RecordingMessageBox boxes;

    // Starts from the editor shop's options, whose 1,000 members match the remainder used for the
    // recharges below.
    RechargeMonth() : bench(EditorShop::chain(), 4, 5000, [](Store& s) { seed(s); })
    {
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        gShopList = u"'001'"_s;
        gPopedomValue = QString(400, u'6');
        windowServices().programFolder = [this] { return folder.path(); };
    }
    static void seed(Store& s)
    {
        const auto m = [&s](qint64 v) { return s.driver().moneyValue(Currency(v)); };
        // The recharges follow one another every 250 seconds. The last one, number 9999, falls on
        // 30 November at 08:22:30, so the whole series lies within the month the benchmark loads.
        const QDateTime first(QDate(2026, 11, 1), QTime(10, 0));
        StoreTransaction t(s);
        for (int i = 0; i < 10000; ++i) {
            const QString id = u"RM%1"_s.arg(i, 6, 10, QChar(u'0'));
            const bool split = i % 3 == 0;
            const QVariant at =
                storeValue(s.driver(), OleVariant(TDateTime::fromDateTime(first.addSecs(i * 250))),
                           CatalogueFieldType::DateTime);
            // Recharges go round the members A0000001 to A0001000, ten for each. A split one names
            // both ways of payment in F_TYPE, joined by a bar.
            s.exec(u"INSERT INTO T_SUPPLEMENT (F_AUTOID, F_ID, F_CLIENTID, F_DATETIME, F_MONEY, "
                   u"F_CANCOSTMONEY, F_USERID, F_DEDUCT, F_CLIENTCANCOSTMONEY, F_SHOPID, F_TYPE, "
                   u"F_SUPPLEMENTTYPE) VALUES (?, ?, ?, ?, ?, ?, 'admin', 0, 0, '001', ?, "
                   u"'续充')"_s,
                   {900000 + i, id, u"A%1"_s.arg(1 + i % 1000, 7, 10, QChar(u'0')), at, m(300),
                    m(300), split ? u"现金|银行卡"_s : u"现金"_s});
            // The payments must add up to the recharge of 300: a split one has 200 in cash here
            // and 100 by bank card below, the others have 300 in cash.
            s.exec(u"INSERT INTO T_SUPPLEMENTPAYMENT (F_ID, F_SUPPLEMENTID, F_TYPE, F_Money) "
                   u"VALUES (?, ?, '现金', ?)"_s,
                   {QString(id + u"a"_s), id, m(split ? 200 : 300)});
            if (split)
                s.exec(u"INSERT INTO T_SUPPLEMENTPAYMENT (F_ID, F_SUPPLEMENTID, F_TYPE, F_Money) "
                       u"VALUES (?, ?, '银行卡', ?)"_s,
                       {QString(id + u"b"_s), id, m(100)});
            // 2,000 of the recharges get two items each. The loop counter at the end of the id
            // keeps the two apart: RM00000500 style ids end in 0 and 1.
            if (i % 5 == 0)
                for (int k = 0; k < 2; ++k)
                    s.exec(u"INSERT INTO T_SUPPLEMENTBYTIME (F_ID, F_SUPPLEMENTID, "
                           u"F_SUPPLEMENTAUTOID, F_GOODSID, F_PRICE, F_AMOUNT) VALUES (?, ?, ?, "
                           u"'0001', ?, ?)"_s,
                           {QString(id + QString::number(k)), id, 900000 + i, m(20), m(5)});
        }
        t.commit();
    }
};

// The month loaded by "刷新(&F)" to the painted grid. Target: under 400 ms.
void BM_SupplementBrowseMonth(benchmark::State& state)
{
    RechargeMonth::get();
    // The shop's own server's records (an earlier benchmark leaves the online mode on).
    gShopWorkerQueueParameter.EnableOnlineMemberService = false;
    // One window for all passes, since a refresh is measured and not the opening.
    TSupplementBrowseForm form;
    // Both ends are given to the second, so the recharges of the last day are included.
    form.dbdtehStart->setText(u"2026-11-01 00:00:00"_s);
    form.dbdtehEnd->setText(u"2026-11-30 23:59:59"_s);
    form.resize(1366, 768);
    form.show();
    for (auto _ : state) {
        form.LoadSupplements();
        benchmark::DoNotOptimize(form.grab());
    }
    // Checked once after the loop, which keeps the check out of the timing. The last message box
    // text is added because the window reports a failed load there.
    if (form.cdsVSupplement.RecordCount() != 10000) {
        // Static so that the text behind the pointer given to SkipWithError is still there after
        // the function returns.
        static std::string why;
        why = QString(
                  u"the month is not as seeded: %1 rows "_s.arg(form.cdsVSupplement.RecordCount()) +
                  RechargeMonth::get().boxes.lastText())
                  .toStdString();
        state.SkipWithError(why.c_str());
    }
}
BENCHMARK(BM_SupplementBrowseMonth)->Unit(benchmark::kMillisecond);

// Member A0000001 with a long history: 500 checkouts of his among 2,000, 200 recharges and
// 2,000 balance-log rows over two years, for the member history on loopback.
struct TwoYearMember : BenchFixture<TwoYearMember>
{
    BenchServer bench;
    QTemporaryDir folder;
    RecordingMessageBox boxes;

    TwoYearMember() : bench(EditorShop::chain(), 4, 5000, [](Store& s) { seed(s); })
    {
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        gShopList = u"'001'"_s;
        gPopedomValue = QString(400, u'6');
        windowServices().programFolder = [this] { return folder.path(); };
    }
    static void seed(Store& s)
    {
        ShopHistory h;
        h.checkouts = 2000;
        h.recharges = 200;
        h.members = {u"A0000001"_s};
        h.addTo(s);
        const auto m = [&s](qint64 v) { return s.driver().moneyValue(Currency(v)); };
        // ShopHistory may already have written log rows for this member. They are counted first,
        // and the loop adds what is missing up to 2,000; with 200 there, it adds 1,800.
        QSqlQuery q = s.exec(u"SELECT COUNT(*) FROM T_MONEYLOG WHERE F_MEMBERID = 'A0000001'"_s);
        const int have = q.next() ? q.value(0).toInt() : 0;
        q.finish();
        // Rows are 31,000 seconds apart, so the last one lies about 717 days after the start. With
        // the start 730 days ago, no row falls into the future.
        const QDateTime start = QDateTime::currentDateTime().addDays(-730);
        StoreTransaction t(s);
        for (int i = have; i < 2000; ++i)
            s.exec(u"INSERT INTO T_MONEYLOG (F_ID, F_DATETIME, F_MEMBERID, F_OLDMONEY, "
                   u"F_CURMONEY, F_ACTION, F_KEYID, F_SHOPID, F_USERID) VALUES (?, ?, "
                   u"'A0000001', ?, ?, '刷卡消费', ?, '001', 'admin')"_s,
                   {u"BL%1"_s.arg(i, 6, 10, QChar(u'0')), start.addSecs(i * 31000), m(1000), m(900),
                    u"BK%1"_s.arg(i)});
        t.commit();
    }
};

// "LoadDataSource" of the two-year member to the last set shown. Targets: under 800 ms, the
// user-interface thread never held longer than 50 ms (counter "ui_max_ms").
void BM_MemberAmplyLoad(benchmark::State& state)
{
    TwoYearMember::get();
    // The application server's road, whatever an earlier benchmark left set.
    const TShopWorkerQueueParameter saved = gShopWorkerQueueParameter;
    gShopWorkerQueueParameter.EnableOnlineMemberService = false;
    gShopWorkerQueueParameter.IsUseVODMode = false;
    gShopID = u"001"_s;
    gPopedomValue = QString(400, u'6');
    TMemberAmplyForm form;
    form.resize(1366, 768);
    form.show();
    // Without a start date the load is not cut to a recent period and has to bring the full two
    // years.
    form.chkStartDate->setChecked(false);
    // The window's first layout and painting are its opening, not the load.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    double held = 0;
    for (auto _ : state) {
        form.edtID->setText(u"A0000001"_s);
        // Starts the load and returns before it is done; the loop below runs the event loop until
        // the form reports that it is neither loading nor busy.
        form.bbtnRefreshClick();
        while (form.IsLoading() || form.IsBusy()) {
            QElapsedTimer slice;
            slice.start();
            // The limit of 5 ms stops the taking of further events but cannot interrupt one that
            // is running. A slice much longer than that therefore comes from a handler that held
            // the thread.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            // Keeps the longest slice over all passes, in milliseconds, and not an average,
            // because a single long stall is what a user notices.
            held = std::max(held, double(slice.nsecsElapsed()) / 1e6);
        }
    }
    state.counters["ui_max_ms"] = held;
    // Lower limits, as the history may hold more rows than these. Too few would make the load look
    // faster than it is.
    if (form.cdsMoneyLog().RecordCount() < 2000 || form.cdsCheckOut.RecordCount() < 500) {
        static std::string why;
        why = QString(u"the history is not as seeded: %1 log rows, %2 checkouts"_s
                          .arg(form.cdsMoneyLog().RecordCount())
                          .arg(form.cdsCheckOut.RecordCount()))
                  .toStdString();
        state.SkipWithError(why.c_str());
    }
    // Puts back the settings changed above. The failed check does not return early, so this line
    // is reached in that case too.
    gShopWorkerQueueParameter = saved;
}
BENCHMARK(BM_MemberAmplyLoad)->Unit(benchmark::kMillisecond)->Iterations(5);

// The member import of 1,000 members with balances on loopback, each insert with its opening
// balance-log row written by the server in its transaction. Target: under 10 s.
void BM_MemberImportOf1000(benchmark::State& state)
{
    MemberChain::get();
    gShopID = u"001"_s;
    gUserName = u"admin"_s;
    gPopedomValue = QString(400, u'6');
    // Kept across the repetitions: each run stores new rows, never the last run's ids again.
    static int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TAddClientByReadxlsLogic logic;
        SheetCells cells;
        for (int r = 1; r <= 1000; ++r) {
            // The run number is part of the card number: row 1 is IM000001 in run 0 and IM100001
            // in run 1, so imports do not collide.
            cells.set(1, r, u"IM%1%2"_s.arg(run).arg(r, 5, 10, QChar(u'0')));
            cells.set(2, r, u"导入会员"_s);
            // Amounts go from 0.5 to 89.5, starting over every 90 rows. None is zero, so no member
            // comes without a balance.
            cells.set(6, r, u"%1.5"_s.arg(r % 90));
        }
        QStringList errors;
        logic.ReadSheet(cells, errors);
        // Raised before the import, so a failed import does not leave its numbers to the next run.
        ++run;
        state.ResumeTiming();
        const auto outcome = logic.Import(false);
        // A partial import counts as a failure, because the target is meant for all 1,000 members.
        if (outcome.imported != 1000) {
            state.SkipWithError("members not imported");
            break;
        }
    }
}
BENCHMARK(BM_MemberImportOf1000)->Unit(benchmark::kMillisecond)->Iterations(2);

// A batch of 1,000 new cards of a card type with their recharges, payments and log rows,
// built and saved as one change set. Target: under 2 s.
void BM_BatchOf1000Cards(benchmark::State& state)
{
    MemberChain::get();
    gShopID = u"001"_s;
    gUserName = u"admin"_s;
    gPopedomValue = QString(400, u'6');
    // Kept across the repetitions: each run stores new rows, never the last run's ids again.
    static int run = 0;
    for (auto _ : state) {
        TBatchMemberInput in;
        // A new prefix for every batch (B0, B1 and so on), while start and count stay the same.
        // The prefix alone keeps the batches' numbers apart.
        in.run.prefix = u"B%1"_s.arg(run++);
        in.run.length = u"8"_s;
        in.run.start = u"1"_s;
        in.run.count = u"1000"_s;
        in.cardTypeId = u"02"_s;
        in.money = in.canCostMoney = in.cardMoney = in.cardCanCostMoney = Currency(100);
        QString error;
        // The numbers are worked out first and then handed to Build, which makes the rows for
        // them. All of it is timed along with the save.
        const QStringList numbers = TBatchMemberLogic::Numbers(in.run, error);
        TBatchMemberLogic logic;
        logic.Build(in, numbers);
        int errors = 0;
        QString message;
        if (!logic.Save(errors, message)) {
            state.SkipWithError(message.toStdString().c_str());
            break;
        }
    }
}
BENCHMARK(BM_BatchOf1000Cards)->Unit(benchmark::kMillisecond)->Iterations(2);

// The card types of a large chain: 200 of them, five time-card items each (1,000) and a
// recharge package of three coupons on every other one (300), saved as the card type window
// sends them.
void seedCardTypes(RpcClient& aConn)
{
    TCardTypeRuleClient cardTypes(&aConn);
    TPackageTicketRuleClient packages(&aConn);
    TClientDataSet card, items, package, coupons;
    // An empty id is used to get the columns of the four datasets; the rows are appended below and
    // leave as deltas.
    card.SetData(cardTypes.GetByID(u""_s));
    items.SetData(cardTypes.GetCardTypeByTimeByID(u""_s));
    package.SetData(packages.GetByCardTypeId(u""_s));
    coupons.SetData(packages.GetTicketsByPackageId(u""_s));
    for (int t = 1; t <= 200; ++t) {
        const QString id = u"K%1"_s.arg(t, 3, 10, QChar(u'0'));
        card.Append();
        card.FieldByName(u"F_ID")->SetAsString(id);
        card.FieldByName(u"F_NAME")->SetAsString(u"次卡"_s + id);
        card.FieldByName(u"F_PRICE")->SetAsCurrency(Currency(800));
        card.FieldByName(u"F_CANCOSTMONEY")->SetAsCurrency(Currency(1000));
        card.FieldByName(u"F_REBATE")->SetAsCurrency(Currency(80));
        card.FieldByName(u"F_ISTIME")->SetAsInteger(1);
        card.Post();
        for (int i = 0; i < 5; ++i) {
            items.Append();
            // Ten numbers are set aside for each card type, of which five are used: K001 has 80010
            // to 80014, K200 has 82000 to 82004.
            items.FieldByName(u"F_AUTOID")->SetAsInteger(80000 + t * 10 + i);
            items.FieldByName(u"F_CARDTYPEID")->SetAsString(id);
            items.FieldByName(u"F_GOODSID")->SetAsString(i % 2 ? u"0002"_s : u"0001"_s);
            items.FieldByName(u"F_PRICE")->SetAsCurrency(Currency(10 + i));
            items.FieldByName(u"F_AMOUNT")->SetAsCurrency(Currency(5));
            items.Post();
        }
        // Odd card types end here without a package. The 100 even ones get one each, which with
        // three coupons makes the 300 the benchmark expects.
        if (t % 2)
            continue;
        package.Append();
        package.FieldByName(u"F_ID")->SetAsString(id + u'P');
        package.FieldByName(u"F_CARDTYPEID")->SetAsString(id);
        package.FieldByName(u"F_TYPE")->SetAsString(u"充值"_s);
        package.FieldByName(u"F_ValidityDay")->SetAsInteger(30);
        package.FieldByName(u"F_AVAILABLE")->SetAsInteger(1);
        package.Post();
        for (int c = 1; c <= 3; ++c) {
            coupons.Append();
            // The ids derive from the card type: K002 has the package K002P and the coupons K002C1
            // to K002C3. The next field must repeat the package's id exactly, as it is the link
            // between them.
            coupons.FieldByName(u"F_ID")->SetAsString(id + u'C' + QString::number(c));
            coupons.FieldByName(u"F_PackageTicketID")->SetAsString(id + u'P');
            coupons.FieldByName(u"F_TicketTypeID")->SetAsString(c == 2 ? u"02"_s : u"01"_s);
            coupons.FieldByName(u"F_Amount")->SetAsInteger(c);
            coupons.Post();
        }
    }
    int errors = 0;
    QString message;
    // All four deltas go in one call, so the items, packages and coupons arrive together with the
    // card types they refer to.
    cardTypes.Save(card.Delta(), items.Delta(), package.Delta(), coupons.Delta(), errors, message);
    // Throws, so that the caller does not go on to time a browser over a chain that was not
    // stored.
    if (errors != 0)
        throw std::runtime_error(message.toStdString());
}

// "刷新(&F)" of the card type browser over that chain, from the click to the grids shown.
// Target: under 150 ms.
void BM_CardTypeBrowseRefresh(benchmark::State& state)
{
    MemberChain& chain = MemberChain::get();
    // The static initialiser runs once however often the benchmark function is called, so the
    // fixed ids are not inserted twice. If the seeding throws, the variable stays uninitialised
    // and the next call tries again.
    static const bool seeded = [&chain] {
        seedCardTypes(*chain.conn);
        return true;
    }();
    (void)seeded;
    gShopID = u"001"_s;
    gUserName = u"admin"_s;
    gPopedomValue = QString(400, u'6');
    TCardTypeBrowseForm form;
    form.resize(1366, 768);
    form.show();
    // Lets the window's opening and first layout finish before the clock starts.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    for (auto _ : state) {
        // The click runs the connected handlers directly. The events they leave in the queue are
        // processed on the next line, so they count as part of the refresh.
        form.btnRefresh->click();
        QCoreApplication::processEvents();
    }
    // The detail lists hold every card type's rows, shown for the current one.
    form.cdsItems.SetFiltered(false);
    form.cdsTickets.SetFiltered(false);
    // Compared with "less than" because the chain may have card types of its own besides the 200
    // seeded ones.
    if (form.grdCardType->model()->rowCount() < 200 || form.cdsItems.RecordCount() < 1000 ||
        form.cdsTickets.RecordCount() < 300) {
        static std::string why;
        why = u"the card types are not as seeded: %1 types, %2 items, %3 coupons"_s
                  .arg(form.grdCardType->model()->rowCount())
                  .arg(form.cdsItems.RecordCount())
                  .arg(form.cdsTickets.RecordCount())
                  .toStdString();
        state.SkipWithError(why.c_str());
    }
}
BENCHMARK(BM_CardTypeBrowseRefresh)->Unit(benchmark::kMillisecond)->Iterations(20);

#endif

} // namespace

// The build with windows leaves setup and run to runWindowBenchmarks and passes it the clean-up;
// the plain build does these steps itself with a QCoreApplication.
int main(int argc, char** argv)
{
#ifdef KIV_BENCH_MEMBER_EDITOR
    return runWindowBenchmarks(argc, argv, [] {
        // Releases every fixture that may still be alive. Resetting one that was already released
        // by a benchmark does no harm.
        EditorShop::instance().reset();
        RechargeMonth::instance().reset();
        TwoYearMember::instance().reset();
        TransferShop::instance().reset();
        MemberChain::instance().reset();
        DebtChain::instance().reset();
    });
#else
    // Created first, since the servers and connections made by the benchmarks need a Qt
    // application object.
    QCoreApplication app(argc, argv);
    // Takes the benchmark options out of argc and argv, so it must come before the run that uses
    // them.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Done here while the application object still exists. Left to the end of the program, the
    // servers would be destroyed after it.
    MemberChain::instance().reset();
    DebtChain::instance().reset();
    return 0;
#endif
}

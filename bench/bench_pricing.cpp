// Pricing an open bill: room charge, rebates and promotions, member prices, tickets, timed
// goods, goods packets and every make-up fee (room and hand-tag minimum, overtime, bath and
// overnight fee) over 20, 25, 50, 100 and 200 lines. Targets: 20 lines priced once under
// 1 ms and 200 lines under 4 ms, the time growing linearly with the lines. The hand-tag
// make-up row takes its id from a loopback server, as at the desk.
// The same for the newer checkout's engine: Init and Calc of a bill with 1.2 technician rows
// per line and 6 payment rows; and the classic engine's commissions of that bill.

#include "Kiv.CashBehavior.Calc.h"
#include "Kiv.CashPro.Loge.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "ParameterRecord.h"
#include "../tests/server/routines/RoutinesFixture.h"
#include "BenchRatio.h"
#include "BenchServer.h"
#include "catalogue/CatalogueDataSets.h"
#include "datamodules/SharedDataModules.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Also used for figures that are not money, such as amounts, percentages and minutes: money(85) in
// a rebate field is 85 percent.
OleVariant money(int aUnits)
{
    return OleVariant(Currency(aUnits));
}

// Counts back from the same moment at which PricingBench fixes the clock, so at(90) is 12:30 on
// that day. The two dates must be changed together, or the stays no longer have the intended
// length.
OleVariant at(int aMinutesBefore)
{
    return OleVariant(TDateTime::fromDateTime(
        QDateTime(QDate(2026, 12, 16), QTime(14, 0)).addSecs(-60 * aMinutesBefore)));
}

// A shop of 300 goods, 20 card-type prices, a member, two promotions, room costs by stay,
// and a bill of aLines lines with a money ticket on every tenth line.
class PricingBench
{
public:
    // Writes the catalogue and the bill straight into the datasets of modules and hands the
    // engine's static context the ones it needs. The bill is copied last, before any pricing has
    // touched it.
    explicit PricingBench(int aLines) : server(DemoShopOptions(), 2, 2000), modules(dir.path())
    {
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        gSystemParameter.IsRoomCost = true;
        // These parameters are global and outlast the object. Each bench assigns the same values
        // again, so the order in which benchmarks run makes no difference to them.
        TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
        shop.RoomIsLeast = true;
        // Each fee goods named in this block needs a row of its own in the goods list below, where
        // a loop adds RL, OT, LEAST, BATH and NIGHT at 20 each.
        shop.RoomLeastGoodsID = u"RL"_s;
        shop.IsHandBrandOverTime = true;
        shop.HandBrandOverTimeGoodsID = u"OT"_s;
        shop.HandBrandOverTimeOut = 60;
        shop.HandBrandIsLeast = 1;
        shop.HandBrandLeastGoodsID = u"LEAST"_s;
        shop.OnlySmallGoodsIsPaid = 1;
        shop.OnlySmallGoodsPaidGoodsID = u"BATH"_s;
        shop.OverNightGoodsID = u"NIGHT"_s;
        shop.OverNighTimeInterval = u"02"_s;
        shop.OverNighTimeOut = 1;
        shop.IsUseGoodsPacket = true;
        shop.IsUseTicketPacket = true;
        // A fixed time keeps stays and overtime equal from run to run. The day is a Wednesday,
        // which the promotions below are enabled for.
        Clock::setFixed(QDateTime(QDate(2026, 12, 16), QTime(14, 0)));
        TCdsDSSM& cds = modules.Cds();
        QList<RowValues> goods;
        for (int i = 0; i < 300; ++i) {
            RowValues g{{u"F_ID"_s, u"G%1"_s.arg(i)},
                        {u"F_PRICE"_s, money(50 + i)},
                        {u"F_VIPPRICE"_s, money(40 + i)},
                        {u"F_CANREBATE"_s, 1},
                        {u"F_COSTTYPE"_s, u"元"_s},
                        {u"F_COST"_s, money(5)},
                        {u"F_GOODSTYPENAME"_s, i % 2 ? u"服务项目"_s : u"产品"_s}};
            // Every fifth goods, G0 to G295, is timed, which makes 60 of the 300.
            if (i % 5 == 0)
                g += {{u"F_TIMINGTYPE"_s, 1}, {u"F_STARTTIMES"_s, money(30)},
                      {u"F_STARTTIMESPRICE"_s, money(50)}, {u"F_TIMES"_s, money(15)},
                      {u"F_TIMESPRICE"_s, money(20)}};
            goods << g;
        }
        goods << RowValues{{u"F_ID"_s, u"ROOM"_s}, {u"F_PRICE"_s, money(80)},
                           {u"F_STARTTIMES"_s, money(60)}};
        for (const QString& fee : {u"RL"_s, u"OT"_s, u"LEAST"_s, u"BATH"_s, u"NIGHT"_s})
            goods << RowValues{{u"F_ID"_s, fee}, {u"F_PRICE"_s, money(20)}};
        fillRows(cds.cdsVGoods, goods);
        QList<RowValues> prices;
        // The card prices fall on every seventh goods, from G0 at 30 to G133 at 49.
        for (int i = 0; i < 20; ++i)
            prices << RowValues{{u"F_GOODSID"_s, u"G%1"_s.arg(i * 7)},
                                {u"F_CARDTYPEID"_s, u"A"_s},
                                {u"F_VIPPRICE"_s, money(30 + i)}};
        fillRows(cds.cdsVClientPrice, prices);
        fillRows(cds.cdsVCardType, {{{u"F_ID"_s, u"A"_s},
                                     {u"F_CANGOODSTYPE"_s, u"123456"_s},
                                     {u"F_ISVIPPRICEBYNOCASH"_s, 1}}});
        fillRows(cds.cdsClient, {{{u"F_ID"_s, u"M1"_s},
                                  {u"F_CARDTYPEID"_s, u"A"_s},
                                  {u"F_CANCOSTMONEY"_s, money(500)},
                                  {u"F_SERVEREBATE"_s, money(85)},
                                  {u"F_GOODSREBATE"_s, money(90)}}});
        RowValues promotion{{u"F_ID"_s, u"P1"_s}, {u"F_REBATEMODE"_s, 3},
                            {u"F_SERVEREBATE"_s, money(95)}, {u"F_ISUSESERVEREBATE"_s, 1},
                            {u"F_ISWEDNESDAYTOUSE"_s, 1}};
        RowValues other = promotion;
        // Relies on F_ID being the first pair of promotion; putting another field in front would
        // overwrite that one and leave two rows called P1.
        other[0].second = u"P2"_s;
        // P2 is tied to card type B while the member holds A, so the engine has a promotion to
        // look at that does not match.
        other += {{u"F_CARDTYPEID"_s, u";B;"_s}};
        fillRows(cds.cdsVPromotion, {promotion, other});
        TCashBaseBehavior::SetPromotionCds(&valid);
        // The minimum lies far above the bill, so a make-up amount is due at each size: 200 lines
        // hold 399 pieces, which at the entered price of 50 come to 19,950 against 100,000. The
        // hand-tag type below uses the same figure.
        fillRows(cds.cdsRoom, {{{u"F_ID"_s, u"0101"_s}, {u"F_ROOMTYPEID"_s, u"T1"_s},
                                {u"F_ISCHARGE"_s, 1}, {u"F_ISLEAST"_s, 1},
                                {u"F_LEAST"_s, money(100000)}}});
        fillRows(cds.cdsHandBrandType, {{{u"F_ID"_s, u"HT"_s}, {u"F_MONEY"_s, money(100000)}}});
        fillRows(cds.cdsHandBrand, {{{u"F_ID"_s, u"H1"_s}, {u"F_SHOWID"_s, u"001"_s},
                                     {u"F_HANDBRANDTYPEID"_s, u"HT"_s}}});
        QList<RowValues> packet;
        // The packet's goods are G0, G37 and G74, the very goods of the bill's first three lines,
        // so the bill contains the whole packet. Three times 2 gives the total of 6.
        for (int i = 0; i < 3; ++i)
            packet << RowValues{{u"F_ID"_s, QString::number(i)}, {u"F_PACKETID"_s, u"P1"_s},
                                {u"F_GOODSID"_s, u"G%1"_s.arg(i * 37)},
                                {u"F_PREFERENTIAL"_s, money(2)},
                                {u"F_TOTALPREFERENTIAL"_s, money(6)}};
        fillRows(cds.cdsVGoodsPacket, packet);
        fillRows(cds.cdsTicketGoods, {{{u"F_TICKETTYPEID"_s, u"PK"_s}, {u"F_GOODSID"_s, u"G0"_s}}});
        fillRows(cds.cdsBathAmount, {});
        fillRows(cds.cdsOverNightAmount, {});
        // The span of 0 to 100,000 minutes covers the 90 minutes since the bill was opened.
        fillRows(cds.cdsRoomCostType, {{{u"F_ROOMTYPEID"_s, u"T1"_s}, {u"F_GOODSID"_s, u"ROOM"_s},
                                        {u"F_STARTMINUTE"_s, 0}, {u"F_ENDMINUTE"_s, 100000}}});
        fillRows(cds.cdsReceive, {{{u"F_ID"_s, u"R1"_s}, {u"F_SHOPID"_s, u"001"_s},
                                   {u"F_USERID"_s, u"admin"_s}, {u"F_ROOMID"_s, u"0101"_s},
                                   {u"F_HANDBRANDID"_s, u"H1"_s}, {u"F_DATETIME"_s, at(90)}}});
        QList<RowValues> lines;
        QList<RowValues> tickets;
        for (int i = 0; i < aLines; ++i) {
            const QString id = QString::number(i + 1);
            lines << RowValues{{u"F_ID"_s, id},
                               {u"F_RECEIVEID"_s, u"R1"_s},
                               {u"F_USERID"_s, u"admin"_s},
                               {u"F_GOODSID"_s, u"G%1"_s.arg((i * 37) % 300)},
                               {u"F_PRICE"_s, money(50)},
                               {u"F_AMOUNT"_s, money(1 + i % 3)},
                               {u"F_CANREBATE"_s, 1},
                               {u"F_STARTDATETIME"_s, at(i % 120)}};
            if (i % 10 == 0)
                tickets << RowValues{{u"F_ID"_s, QString(u"T"_s + id)}, {u"F_STATE"_s, 1},
                                     {u"F_OLDMONEY"_s, money(20)}, {u"F_MONEY"_s, money(20)},
                                     {u"F_ConsumeID"_s, id}};
        }
        fillRows(cds.cdsConsume, lines);
        fillRows(cds.cdsTicketEdit, tickets);
        // The ticket rows fill five fields only, so the required flags are lifted to keep a later
        // post from failing on the blank ones.
        for (int i = 0; i < cds.cdsTicketEdit->FieldCount(); ++i)
            cds.cdsTicketEdit->Field(i)->SetRequired(false);
        TCashBaseBehavior::SetTicketEditCds(cds.cdsTicketEdit);
        // The state that reset() goes back to, taken before pricing adds its fee rows.
        bill = cds.cdsConsume->Data();
    }
    ~PricingBench()
    {
        // The static context was given pointers to datasets of this object, so it is reset here,
        // while the members still exist. The fixed clock is lifted as well, since it too is shared
        // by the whole process.
        TCashBaseBehavior::ResetContext();
        Clock::setSource({});
    }

    // Puts back the bill's lines only, which drops the fee rows of the last pricing. Without it a
    // second pass would measure a repricing, which BM_RepriceBill does on purpose.
    void reset() { modules.Cds().cdsConsume->SetData(bill); }
    // Takes no dataset because it works on the static context and the globals, so a PricingBench
    // must be alive when it is called. The room charge comes first and the totals last, after the
    // rebates they depend on.
    static void price()
    {
        TCashCalcBehavior::CalcRoomCharge(QString());
        TCashCalcBehavior::CalcConsumeRebate(u"-1"_s);
        TCashCalcBehavior::CalcConsumeSumPrice(u"-1"_s, false);
    }

    // The order of these members matters: modules is built from the path of dir, and on the way
    // out modules goes first, then the folder, then the server.
    BenchServer server;
    QTemporaryDir dir;
    TSharedDataModules modules;
    TClientDataSet valid;
    OleVariant bill;
};

void BM_PriceBill(benchmark::State& state)
{
    // The library may call this function several times while it looks for an iteration count, and
    // each call builds the whole shop again, outside the timed loop.
    PricingBench bench(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        bench.reset();
        state.ResumeTiming();
        PricingBench::price();
    }
    // Hands over the number of lines as n for the linear fit that the registration asks for.
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PriceBill)
    ->Arg(20)
    ->Arg(25)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The floor of the same job: the bill's line totals (price, amount, the member's rebate, a
// ticket on every tenth line) in a plain loop over plain rows.
void BM_PriceBillPlainLoop(benchmark::State& state)
{
    struct Line
    {
        Currency price, amount, rebate, ticket, receivable, gathering;
    };
    std::vector<Line> lines;
    // The same mix as the bill's: amounts of 1 to 3 and a ticket of 20 on every tenth line.
    for (int i = 0; i < int(state.range(0)); ++i)
        lines.push_back({Currency(50), Currency(1 + i % 3), Currency(85),
                         i % 10 == 0 ? Currency(20) : Currency(), {}, {}});
    for (auto _ : state) {
        Currency total;
        for (Line& l : lines) {
            l.receivable = l.price * l.amount;
            const Currency sum = l.price * l.rebate / Currency(100) * l.amount - l.ticket;
            // A ticket worth more than its line brings the line to zero and never below, so it
            // cannot reduce the other lines.
            l.gathering = sum < Currency() ? Currency() : sum;
            total += l.gathering;
        }
        // Without this the compiler could drop the whole loop, as nothing else reads the total.
        benchmark::DoNotOptimize(total);
    }
}
// The sizes are the two that main() sets against BM_PriceBill.
BENCHMARK(BM_PriceBillPlainLoop)->Arg(20)->Arg(200);

// The newer checkout's bill in datasets of its own, over the shop of PricingBench: a
// promotion, line and money coupons, a manual discount, a present and cash; commission
// templates for every goods and two headships, and 40 workers.
class ProPricingBench : public PricingBench
{
public:
    // The base constructor has already filled the catalogue and fixed the clock when this body
    // runs. What is added here is the templates and workers in the shared modules, and a second
    // bill in the datasets of this class.
    explicit ProPricingBench(int aLines) : PricingBench(aLines)
    {
        TCdsDSSM& cds = modules.Cds();
        QList<RowValues> templates;
        // Each goods has two templates with ids goods × 2 + h + 1, so G0 has 1 and 2, and G37 has
        // 75 and 76. The technician rows below work out the same number, so both formulas must
        // change together.
        for (int i = 0; i < 300; ++i)
            for (int h = 0; h < 2; ++h)
                templates << RowValues{{u"F_AUTOID"_s, i * 2 + h + 1},
                                       {u"F_GOODSID"_s, u"G%1"_s.arg(i)},
                                       {u"F_HEADSHIPID"_s, u"H%1"_s.arg(h)},
                                       {u"F_MONEYFACTOR"_s, money(100)},
                                       {u"F_DEDUCT"_s, money(10)},
                                       {u"F_DEDUCTTYPE"_s, h ? u"元"_s : u"%"_s},
                                       {u"F_NAMEDEDUCT"_s, money(12)},
                                       {u"F_NAMEDEDUCTTYPE"_s, u"%"_s}};
        fillRows(cds.cdsVGoodsDeductDetailIsSale, templates);
        QList<RowValues> workers;
        // Ids are padded to three digits, 000 to 039, and the technician rows must pad theirs
        // alike to find their worker.
        for (int i = 0; i < 40; ++i)
            workers << RowValues{{u"F_ARCHIVESID"_s, u"%1"_s.arg(i, 3, 10, QChar(u'0'))},
                                 {u"F_ISDEDUCTENABLE"_s, 1},
                                 {u"F_DEDUCTQUOTIETY"_s, money(100)},
                                 {u"F_DEDUCTQUOTIETYTYPE"_s, u"%"_s},
                                 {u"F_NAMEDEDUCTQUOTIETY"_s, money(110)},
                                 {u"F_NAMEDEDUCTQUOTIETYTYPE"_s, u"%"_s}};
        fillRows(cds.cdsWorker, workers);
        fillRows(receive.get(), {{{u"F_ID"_s, u"R1"_s}, {u"F_USERID"_s, u"admin"_s}}});
        QList<RowValues> lines;
        QList<RowValues> techs;
        for (int i = 0; i < aLines; ++i) {
            const QString id = QString::number(i + 1);
            const int goods = (i * 37) % 300;
            lines << RowValues{{u"F_ID"_s, id},
                               {u"F_RECEIVEID"_s, u"R1"_s},
                               {u"F_USERID"_s, u"admin"_s},
                               {u"F_GOODSID"_s, u"G%1"_s.arg(goods)},
                               {u"F_OLDPRICE"_s, money(50 + goods)},
                               {u"F_AMOUNT"_s, money(1 + i % 3)},
                               {u"F_CANREBATE"_s, 1},
                               {u"F_ENTERDATETIME"_s, at(i % 120)}};
            // Every fifth line gets a second technician, with headship H1: 25 lines make 5 × 2 +
            // 20 = 30 rows.
            for (int t = 0; t < (i % 5 == 0 ? 2 : 1); ++t)
                techs << RowValues{{u"F_ID"_s, u"W%1-%2"_s.arg(i).arg(t)},
                                   {u"F_CONSUMEID"_s, id},
                                   {u"F_HEADSHIPID"_s, u"H%1"_s.arg(t)},
                                   {u"F_GOODSDEDUCTAUTOID"_s, goods * 2 + t + 1},
                                   {u"F_WORKERID"_s, u"%1"_s.arg(i % 40, 3, 10, QChar(u'0'))},
                                   {u"F_ISNAMED"_s, i % 2}};
        }
        fillRows(consume.get(), lines);
        fillRows(worker.get(), techs);
        // This dataset is not made from the catalogue as the other three are, so its fields are
        // defined by hand before any row goes in.
        payments.AddFieldDef(u"F_TYPE"_s, ftSmallint);
        for (const char16_t* f : {u"F_TICKETTYPE", u"F_CLIENTID", u"F_RECEIVEID", u"F_CONSUMEID",
                                  u"F_KEYID", u"F_TICKETCONSUMETYPE"})
            payments.AddFieldDef(QString::fromUtf16(f), ftString, 30);
        payments.AddFieldDef(u"F_MONEY"_s, ftCurrency);
        payments.AddFieldDef(u"F_REBATE"_s, ftCurrency);
        fillRows(&payments,
                 {{{u"F_TYPE"_s, 0}, {u"F_MONEY"_s, money(100)}},
                  {{u"F_TYPE"_s, 3}, {u"F_KEYID"_s, u"P1"_s}},
                  {{u"F_TYPE"_s, 4}, {u"F_TICKETTYPE"_s, u"2"_s}, {u"F_CONSUMEID"_s, u"2"_s},
                   {u"F_REBATE"_s, money(80)}},
                  {{u"F_TYPE"_s, 4}, {u"F_TICKETTYPE"_s, u"0"_s}, {u"F_CONSUMEID"_s, u"3"_s},
                   {u"F_MONEY"_s, money(10)}},
                  {{u"F_TYPE"_s, 6}, {u"F_RECEIVEID"_s, u"R1"_s}, {u"F_REBATE"_s, money(95)}},
                  {{u"F_TYPE"_s, 9}, {u"F_CONSUMEID"_s, u"1"_s}}});
        // Copies of the unpriced lines and technician rows, for resetPro() here and for
        // DeductBench.
        lineData = consume->Data();
        rowData = worker->Data();
    }
    // Runs before the destructor of PricingBench, so the shop's datasets and the fixed clock are
    // still in place.
    ~ProPricingBench() { TCashProLoge::Reset(); }

    // Restores the lines and the technician rows together, as the rows point to lines by id. The
    // bill's head and the payments are not put back.
    void resetPro()
    {
        consume->SetData(lineData);
        worker->SetData(rowData);
    }
    // Hides the static price() of PricingBench. Init is called for each pricing, so its cost is
    // part of the figure.
    void price()
    {
        TCashProLoge::Init();
        TCashProLoge::Calc(*receive, *consume, *worker, payments);
    }

    // These initialisers run after the base constructor and before this class's constructor body,
    // which fills the datasets.
    std::unique_ptr<TClientDataSet> receive = createDataSet(u"TCdsDSSM"_s, u"cdsReceive"_s);
    std::unique_ptr<TClientDataSet> consume = createDataSet(u"TCdsDSSM"_s, u"cdsConsume"_s);
    std::unique_ptr<TClientDataSet> worker = createDataSet(u"TCdsDSSM"_s, u"cdsConsumeWorker"_s);
    TClientDataSet payments;
    OleVariant lineData;
    OleVariant rowData;
};

void BM_ProPriceBill(benchmark::State& state)
{
    ProPricingBench bench(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        bench.resetPro();
        state.ResumeTiming();
        bench.price();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ProPriceBill)
    ->Arg(25)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The classic engine's commissions of the newer checkout's bill (1.2 technician rows a line:
// 60 rows on 50 lines). Target: 50 lines under 2 ms, linear in the rows.
class DeductBench : public ProPricingBench
{
public:
    // The classic engine reads the datasets of modules, so the newer bill is copied there and
    // replaces the one that PricingBench put in cdsConsume.
    explicit DeductBench(int aLines) : ProPricingBench(aLines)
    {
        modules.Cds().cdsConsume->SetData(lineData);
        modules.Cds().cdsConsumeWorker->SetData(rowData);
        TCashBaseBehavior::SetConsumeWorkerCds(modules.Cds().cdsConsumeWorker);
        // The ids are passed as a quoted list. H1 is the headship of the second technician, found
        // on every fifth line.
        TCashBaseBehavior::SetTechHeadShipIDs(u"'H1'"_s);
    }
    // Only the technician rows are restored. The inherited reset() would not do here, as it would
    // load the lines of PricingBench over the newer bill.
    void resetRows() { modules.Cds().cdsConsumeWorker->SetData(rowData); }
};

void BM_CalcWorkerDeduct(benchmark::State& state)
{
    DeductBench bench(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        bench.resetRows();
        state.ResumeTiming();
        TCashCalcBehavior::CalcWorkerDeduct();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CalcWorkerDeduct)
    ->Arg(25)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The same bill priced again, as every edit at the desk does: the fee rows are there and
// nothing is added.
void BM_RepriceBill(benchmark::State& state)
{
    PricingBench bench(int(state.range(0)));
    // One pricing before the loop adds the fee rows. The loop then never resets the bill, so every
    // timed pass finds them already there.
    PricingBench::price();
    for (auto _ : state)
        PricingBench::price();
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RepriceBill)
    ->Arg(25)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

int main(int argc, char** argv)
{
    // Created first because the benchmarks start a server and connections, which need Qt's
    // application object, and it outlives every bench they build.
    QCoreApplication app(argc, argv);
    // The first list pairs each bill size with the plain loop of the same size, and the last gives
    // the limits of 1 ms and 4 ms. The names must match the registered ones, argument included, so
    // renaming a benchmark or changing its sizes means changing them here too.
    return runWithGoals(argc, argv,
                        {{"BM_PriceBill/20", "BM_PriceBillPlainLoop/20"},
                         {"BM_PriceBill/200", "BM_PriceBillPlainLoop/200"}},
                        {}, {}, {{"BM_PriceBill/20", 1}, {"BM_PriceBill/200", 4}});
}

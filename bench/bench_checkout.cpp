/*
 * Times the saving of a checkout against a loopback server in three ways: a ready-made set of
 * table deltas sent through one proxy call, the classic cashier's Begin and Commit with and
 * without stock, and the newer checkout from Save to EndCheckout. Each benchmark takes its shop
 * from a shared fixture, has it prepare an unpaid bill while the timer is paused, then times the
 * save and stops with the refusal's text if it fails. The shops keep counters between iterations,
 * so each iteration pays a bill of its own. The classic and the newer shop both fill process-wide
 * globals and the shared CdsDSSM datasets, so they must not be alive together.
 */
#include "BenchServer.h"
#include "Kiv.Cash.Behavior.h"
#include "Kiv.CashBehavior.Checkout.h"
#include "Kiv.CashBehavior.h"
#include "Kiv.CashPro.Checkout.h"
#include "Kiv.Checkout.AfterCommit.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedDataModules.h"
#include "proxies/CheckOutRuleClient.h"
#include "proxies/ClientRuleClient.h"
#include "proxies/ConsumeRuleClient.h"
#include "proxies/GoodsRuleClient.h"
#include "proxies/ReceiveRuleClient.h"
#include "proxies/RoomRuleClient.h"
#include "proxies/TicketRuleClient.h"

#include "AppInfo.h"
#include "Currency.h"
#include "DateTime.h"
#include "dataset/ClientDataSet.h"
#include "dataset/DataPacketCodec.h"
#include "dataset/FieldDef.h"
#include "rpc/RpcClient.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <functional>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// The supply of open bills for the whole process, not for one run: the shop's counter carries on
// when the benchmark is repeated. At 200 iterations a run, 3000 bills last for 15 runs, after
// which nextCheckout throws.
constexpr int kBills = 3000;
// Tied to the fixed totals in nextCheckout: ten lines of 10 make the 100 written to F_CONSUME and
// F_GATHERINGSUM and split over the payments. Changing this number means changing those amounts
// too.
constexpr int kLines = 10;
const QString kMember = u"BENCHMEMBER"_s;

// A shop with open bills of ten lines each (10 a line) and a member with money on the card;
// each iteration checks one bill out as the newer checkout sends it: the checkout row of 100,
// the bill closed, its ten lines, three payments adding up to 100, the card's balance and
// its log row.
struct CheckoutShop : BenchFixture<CheckoutShop>
{
    BenchServer bench;
    // Declared after bench, so it is destroyed first and the connection closes while its server
    // still exists.
    std::unique_ptr<RpcClient> conn;
    int next = 0;
    // The station's own copy of the card's balance. It must start at the amount that seed stores
    // for the member, because each member delta carries it as the old value. It goes down by 30
    // with each set built, so a set that is built but not saved leaves it out of step with the
    // server.
    Currency balance = Currency(1000000);

    CheckoutShop() : bench(chain(), 1, 1000, &seed)
    {
        conn = bench.connect();
    }
    static DemoShopOptions chain()
    {
        DemoShopOptions o;
        o.shops = 1;
        o.roomsPerShop = 20;
        o.handTagsPerShop = 0;
        o.workersPerShop = 10;
        o.members = 0;
        // No demo bills or lines are asked for: the bills this shop checks out are the ones seed
        // inserts, with ids that nextCheckout can work out again from a number.
        o.openBillsPerShop = 0;
        o.linesPerShop = 0;
        return o;
    }
    static void seed(Store& s)
    {
        s.exec(u"INSERT INTO T_CLIENT (F_ID, F_NAME, F_STATE, F_CANCOSTMONEY) VALUES "
               u"(?, '会员', '正常', ?)"_s,
               {kMember, s.driver().moneyValue(Currency(1000000))});
        for (int b = 0; b < kBills; ++b) {
            // Ids are the number padded to six digits, R000000 to R002999, and lines add their
            // index, as in R000000-0 to R000000-9. nextCheckout rebuilds the same strings instead
            // of reading the bills back, so both places must use the same pattern.
            const QString bill = u"R%1"_s.arg(b, 6, 10, QChar(u'0'));
            s.exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_ROOMID) VALUES (?, '001', '101')"_s,
                   {bill});
            for (int l = 0; l < kLines; ++l)
                s.exec(u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_PRICE, "
                       u"F_RECEIVABLESUM, F_GATHERINGSUM) VALUES (?, ?, 'G01', ?, ?, ?)"_s,
                       {u"%1-%2"_s.arg(bill).arg(l), bill, s.driver().moneyValue(Currency(10)),
                        s.driver().moneyValue(Currency(10)), s.driver().moneyValue(Currency(10))});
        }
    }
    // A dataset of the rows as stored, to edit.
    static void stored(TClientDataSet& d, const QList<std::pair<QString, TFieldType>>& fields,
                       const QList<std::vector<OleVariant>>& rows)
    {
        // Strings get a width of 30, which has to hold the longest id or remark put in them; other
        // types take 0 as they have no length to set.
        for (const auto& [name, type] : fields)
            d.AddFieldDef(name, type, type == ftString ? 30 : 0);
        d.CreateDataSet();
        for (const std::vector<OleVariant>& row : rows)
            d.AppendRecord(row);
        // Appended rows count as inserts in the change log. Merging the log turns them into the
        // unchanged originals, so a later Edit and Post comes out of Delta as an update of an
        // existing row and not as a new one.
        d.MergeChangeLog();
    }

    // Builds the argument of one SaveByAllDelta call: a dataset with one row per table, holding
    // the table's name and the encoded packet of its changes. New rows (checkout, payments, log)
    // are appended and left unmerged so that they travel as inserts; existing rows (bill, lines,
    // member) go through stored and an edit so that they travel as updates. It also makes server
    // calls of its own for two of the layouts, so callers keep it outside the timed part.
    OleVariant nextCheckout()
    {
        if (next >= kBills)
            throw std::runtime_error("out of bills");
        const QString bill = u"R%1"_s.arg(next, 6, 10, QChar(u'0'));
        const QString id = u"K%1"_s.arg(next, 6, 10, QChar(u'0'));
        // Moved on before anything is built, so a bill is never handed out twice, even if its save
        // is refused. The checkout id takes the same number as the bill: R000007 is paid by
        // K000007.
        ++next;
        const auto add = [](TClientDataSet& set, const QString& table, const OleVariant& delta) {
            set.AppendRecord(
                {OleVariant(table), OleVariant(DataPacketCodec::encode(*delta.packet()))});
        };
        TClientDataSet set;
        set.AddFieldDef(u"F_Table"_s, ftString, 50, true);
        set.AddFieldDef(u"F_Delta"_s, ftBlob, 0, true);
        set.CreateDataSet();

        TClientDataSet checkout;
        // The columns come from the server's answer and are not declared here, so the fields set
        // below must exist in that layout.
        checkout.SetData(TCheckOutRuleClient(conn.get()).GetByID(QString()));
        checkout.Append();
        checkout.FieldByName(u"F_ID")->SetAsString(id);
        // These amounts and the flags in the next loop are written as explicit zeros; a field left
        // untouched in an appended row would stay null.
        for (const char16_t* f :
             {u"F_CLIENTCANCOSTMONEY", u"F_EARNEST", u"F_INTEGRAL", u"F_INTRODUCERINTEGRAL",
              u"F_ODDMENT", u"F_REBATEMONEY", u"F_TICKET"})
            checkout.FieldByName(QStringView(f))->SetAsCurrency(Currency());
        for (const char16_t* f :
             {u"F_ISCHECKED", u"F_ISDATAUPLOAD", u"F_ISPACKAGE", u"F_ISSTROKECARD"})
            checkout.FieldByName(QStringView(f))->SetAsInteger(0);
        checkout.FieldByName(u"F_REBATE")->SetAsCurrency(Currency(100));
        checkout.FieldByName(u"F_CLIENTID")->SetAsString(kMember);
        for (const char16_t* f : {u"F_CONSUME", u"F_GATHERINGSUM"})
            checkout.FieldByName(QStringView(f))->SetAsCurrency(Currency(100));
        // The amount received, as the classic cashier stores it: less the card's 30.
        checkout.FieldByName(u"F_GATHERING")->SetAsCurrency(Currency(70));
        checkout.FieldByName(u"F_DATETIME")->SetAsDateTime(Clock::now());
        checkout.FieldByName(u"F_TYPE")->SetAsString(u"储值卡,现金,银行卡"_s);
        checkout.FieldByName(u"F_USERID")->SetAsString(u"bench"_s);
        checkout.FieldByName(u"F_SHOPID")->SetAsString(u"001"_s);
        checkout.Post();
        add(set, u"T_CHECKOUT"_s, checkout.Delta());

        TClientDataSet receive;
        // The old row has no checkout id. Setting it is the single change in this delta, and it is
        // what ties the bill to the new checkout row.
        stored(receive, {{u"F_ID"_s, ftString}, {u"F_CHECKOUTID"_s, ftString}},
               {{OleVariant(bill), OleVariant()}});
        receive.Edit();
        receive.FieldByName(u"F_CHECKOUTID")->SetAsString(id);
        receive.Post();
        add(set, u"T_RECEIVE"_s, receive.Delta());

        TClientDataSet lines;
        QList<std::vector<OleVariant>> lineRows;
        for (int l = 0; l < kLines; ++l)
            lineRows.append({OleVariant(u"%1-%2"_s.arg(bill).arg(l)), OleVariant()});
        stored(lines, {{u"F_ID"_s, ftString}, {u"F_REMARK"_s, ftString}}, lineRows);
        // Each of the ten lines gets a small edit of its remark, so the delta holds ten updated
        // rows and the server has the work of a full bill to do.
        for (lines.First(); !lines.Eof(); lines.Next()) {
            lines.Edit();
            lines.FieldByName(u"F_REMARK")->SetAsString(u"结帐"_s);
            lines.Post();
        }
        add(set, u"T_CONSUME"_s, lines.Delta());

        TClientDataSet payments;
        payments.SetData(TCheckOutRuleClient(conn.get()).GetLocalCheckoutPaymentByCheckoutId({}));
        int n = 0;
        // Card 30, cash 50 and bank card 20 add up to the checkout's 100. The values are matched
        // to the server's columns by position: id, checkout id, type, amount. The braced list is
        // evaluated from left to right and n rises once a row, giving K000000-1, K000000-2 and
        // K000000-3 for the first checkout.
        for (const auto& [type, amount] :
             {std::pair{u"储值卡"_s, Currency(30)}, std::pair{u"现金"_s, Currency(50)},
              std::pair{u"银行卡"_s, Currency(20)}})
            payments.AppendRecord({OleVariant(u"%1-%2"_s.arg(id).arg(++n)), OleVariant(id),
                                   OleVariant(type), OleVariant(amount)});
        add(set, u"T_CHECKOUTPAYMENT"_s, payments.Delta());

        TClientDataSet member;
        stored(member, {{u"F_ID"_s, ftString}, {u"F_CANCOSTMONEY"_s, ftCurrency}},
               {{OleVariant(kMember), OleVariant(balance)}});
        member.Edit();
        // The 30 here is the card's payment row and must stay equal to it and to the log row's
        // difference. The first checkout takes the card from 1000000 to 999970, the second from
        // 999970 to 999940.
        member.FieldByName(u"F_CANCOSTMONEY")->SetAsCurrency(balance - Currency(30));
        member.Post();
        add(set, u"T_CLIENT"_s, member.Delta());

        TClientDataSet log;
        log.AddFieldDef(u"F_ID"_s, ftString, 30);
        log.AddFieldDef(u"F_MEMBERID"_s, ftString, 20);
        log.AddFieldDef(u"F_OLDMONEY"_s, ftCurrency);
        log.AddFieldDef(u"F_CURMONEY"_s, ftCurrency);
        log.AddFieldDef(u"F_KEYID"_s, ftString, 30);
        log.CreateDataSet();
        log.AppendRecord({OleVariant(id), OleVariant(kMember), OleVariant(balance),
                          OleVariant(balance - Currency(30)), OleVariant(id)});
        add(set, u"T_MONEYLOG"_s, log.Delta());
        // Lowered only after the member row and the log row are both built, since both need the
        // same old balance. The next set then starts from the value this one leaves on the server.
        balance -= Currency(30);
        return set.Data();
    }
};

// Target: under 30 ms a checkout on loopback SQLite; every checkout waits on it.
void BM_SaveByAllDelta(benchmark::State& state)
{
    CheckoutShop& shop = CheckoutShop::get();
    TCheckOutRuleClient proxy(shop.conn.get());
    for (auto _ : state) {
        // Building the set costs two server calls and a lot of packet encoding, so it is kept off
        // the clock and only the one saving call is measured.
        state.PauseTiming();
        const OleVariant set = shop.nextCheckout();
        state.ResumeTiming();
        // Starts at -1 so that a call which returns without setting the count is taken as a
        // failure and not as a save without errors.
        int errors = -1;
        QString message;
        proxy.SaveByAllDelta(set, errors, message);
        if (errors != 0) {
            state.SkipWithError(message.toStdString().c_str());
            break;
        }
    }
}
BENCHMARK(BM_SaveByAllDelta)->Unit(benchmark::kMillisecond)->Iterations(200);

// The classic cashier's shop: the demo shop with one member with money on the card and a
// time card of many counts for the second goods.
struct ClassicShop : BenchFixture<ClassicShop>
{
    BenchServer bench;
    QTemporaryDir dir;
    std::unique_ptr<TSharedDataModules> modules;
    TClientDataSet ticketEdit;
    TClientDataSet ticketClone;
    // Answers fetched once in the constructor and loaded again for each bill by newBill, which
    // clears the last bill from the shared datasets without asking the server for the columns each
    // time.
    OleVariant receiveLayout, lineLayout, workerLayout;
    QString goods, cardGoods;
    int round = 0;
    int lineCounter = -10000;

    ClassicShop() : bench(chain(), 2, 1000, &seed)
    {
        // The data modules come before the rest because the lines below fill CdsDSSM's datasets.
        // The parameter records are set back to their defaults first, so that values left by
        // another shop in this process do not change which rules the checkout follows.
        modules = std::make_unique<TSharedDataModules>(dir.path());
        gShopWorkerQueueParameter = TShopWorkerQueueParameter{};
        gShopWorkerQueueParameter.IsAllowSetHandBrandNull = true;
        gShopWorkerQueueParameter.IsNullConsumeWorker = true;
        gSystemParameter = TSystemParameter{};
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        gCurMonth = u"2026-12"_s;
        TCashBaseBehavior::ResetContext();
        CdsDSSM->cdsVGoods->SetData(TGoodsRuleClient().GetVAll(true, false));
        CdsDSSM->cdsRoom->SetData(TRoomRuleClient().GetByShopID(QString()));
        goods = u"0001"_s;
        cardGoods = u"0002"_s;
        receiveLayout = TReceiveRuleClient().GetByID(u"-1"_s);
        lineLayout = TConsumeRuleClient().GetByReceiveID(u"-1"_s);
        workerLayout = TConsumeRuleClient().GetConsumeWorkerByRecieveID(u"-1"_s);
        ticketEdit.SetData(TTicketRuleClient().GetByReceiveID(u"-1"_s));
        ticketClone.SetData(TTicketRuleClient().GetByID(u"-1"_s));
        // The behaviour class is given the addresses of this fixture's own members. They must stay
        // valid for as long as it may use them, which is why the destructor resets the context
        // before the members go.
        TCashBaseBehavior::SetTicketEditCds(&ticketEdit);
        TCashBaseBehavior::SetTicketCloneCds(&ticketClone);
        TCashBaseBehavior::SetConsumeAutoIDRef(&lineCounter);
    }
    ~ClassicShop()
    {
        // The order matters: work still running after the last commit may use the shared datasets,
        // so it is waited for first, then the pointers into this fixture are dropped, then the
        // modules go. The server is a member and is destroyed after this body, so it is still
        // there throughout.
        TCheckoutAfterCommit::WaitForDone();
        TCashBaseBehavior::ResetContext();
        modules.reset();
    }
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
    static void seed(Store& s)
    {
        // The balance and the time card's 100000 counts are far above what the runs use, since a
        // bill puts just one line of amount 1 on the time card. No iteration is refused for want
        // of money or counts. CashProShop uses this seed too and pays 280 a round from the same
        // card.
        s.exec(u"UPDATE T_CLIENT SET F_CANCOSTMONEY = ? WHERE F_ID = 'A0000001'"_s,
               {s.driver().moneyValue(Currency(5000000))});
        s.exec(u"INSERT INTO T_MEMBERBYTIME (F_AUTOID, F_ID, F_MEMBERID, F_GOODSID, F_PRICE, "
               u"F_AMOUNT) VALUES (1, 'MT1', 'A0000001', '0002', ?, ?)"_s,
               {s.driver().moneyValue(Currency(30)), s.driver().moneyValue(Currency(100000))});
    }

    // A new 20-line bill of the member as the cashier window holds it: nineteen priced
    // lines with a technician each and one line off the time card.
    void newBill()
    {
        ++round;
        TClientDataSet& r = *CdsDSSM->cdsReceive;
        TClientDataSet& c = *CdsDSSM->cdsConsume;
        TClientDataSet& w = *CdsDSSM->cdsConsumeWorker;
        r.SetData(receiveLayout);
        c.SetData(lineLayout);
        w.SetData(workerLayout);
        // Ticket rows are cleared by hand because this dataset is not reloaded like the three
        // above; otherwise the last bill's tickets would carry over.
        if (ticketEdit.Active())
            ticketEdit.EmptyDataSet();
        r.Append();
        r.FieldByName(u"F_ID"_s)->SetAsString(u"新增"_s);
        r.FieldByName(u"F_SHOPID"_s)->SetAsString(gShopID);
        r.FieldByName(u"F_DATETIME"_s)->SetAsDateTime(Clock::now());
        r.FieldByName(u"F_USERID"_s)->SetAsString(gUserName);
        // Rooms go round through the 300 that chain() asks for: round 1 gets 0010002, round 299
        // gets 0010300 and round 300 gets 0010001. The 300 here must not exceed roomsPerShop, or
        // the bill would name a room that the shop lacks.
        r.FieldByName(u"F_ROOMID"_s)
            ->SetAsString(u"001%1"_s.arg(round % 300 + 1, 4, 10, QChar(u'0')));
        r.FieldByName(u"F_AMOUNT"_s)->SetAsInteger(1);
        r.FieldByName(u"F_CLIENTID"_s)->SetAsString(u"A0000001"_s);
        r.Post();
        // Both counters start again with each bill, so temporary ids are small negative numbers
        // that do not grow over the run. The technician rows below get -10000 up to -9981.
        lineCounter = -10000;
        CdsDSSM->ConsumeWorkerAutoID = -10000;
        // Read again for every bill because the previous checkout lowered the card's balance on
        // the server. The time cards are fetched after the member is loaded.
        CdsDSSM->cdsClient->SetData(TClientRuleClient().GetByID(u"A0000001"_s));
        TCashAssistBehavior::GetMemberbyTime();
        for (int l = 0; l < 20; ++l) {
            // The last of the twenty lines is the one off the time card: it keeps the goods' price
            // in F_OLDPRICE but has a price of zero, F_ISTIME set and the member named as the
            // card's owner. The other nineteen carry the looked-up price in both fields.
            const bool card = l == 19;
            const QString item = card ? cardGoods : goods;
            const QString id = TCashBaseBehavior::NextTemporaryID();
            const OleVariant price =
                CdsDSSM->cdsVGoods->Lookup(u"F_ID"_s, {OleVariant(item)}, u"F_PRICE"_s);
            c.Append();
            c.FieldByName(u"F_ID"_s)->SetAsString(id);
            c.FieldByName(u"F_RECEIVEID"_s)->SetAsString(u"新增"_s);
            c.FieldByName(u"F_GOODSID"_s)->SetAsString(item);
            c.FieldByName(u"F_STATE"_s)->SetAsString(u"正常"_s);
            c.FieldByName(u"F_ENTERDATETIME"_s)->SetAsDateTime(Clock::now());
            c.FieldByName(u"F_STARTDATETIME"_s)->SetAsDateTime(Clock::now());
            c.FieldByName(u"F_AMOUNT"_s)->SetAsCurrency(Currency(1));
            c.FieldByName(u"F_REBATE"_s)->SetAsCurrency(Currency(100));
            c.FieldByName(u"F_USERID"_s)->SetAsString(gUserName);
            c.FieldByName(u"F_ISTIME"_s)->SetAsInteger(card ? 1 : 0);
            c.FieldByName(u"F_OLDPRICE"_s)->SetValue(price);
            c.FieldByName(u"F_PRICE"_s)->SetValue(card ? OleVariant(Currency()) : price);
            if (card)
                c.FieldByName(u"F_TIMEMEMBERID"_s)->SetAsString(u"A0000001"_s);
            c.Post();
            w.Append();
            w.FieldByName(u"F_ID"_s)->SetAsString(QString::number(CdsDSSM->ConsumeWorkerAutoID++));
            w.FieldByName(u"F_CONSUMEID"_s)->SetAsString(id);
            w.FieldByName(u"F_RECEIVEID"_s)->SetAsString(u"新增"_s);
            w.FieldByName(u"F_HEADSHIPID"_s)->SetAsString(u"01"_s);
            // The id holds both the round and the line, such as K3-7, so no technician stands on
            // two lines or on two bills. All twenty lines get such a row, the time-card line
            // included.
            w.FieldByName(u"F_WORKERID"_s)->SetAsString(u"K%1-%2"_s.arg(round).arg(l));
            w.Post();
        }
    }
};

// One new bill of the shop, readied by prepare and checked out by card with 20 in cash; only
// the commit is timed. False, with the state skipped and the reason, when it is refused (a
// refusal is said in a message box: boxes' last text is reported).
bool cardAndCashCheckout(benchmark::State& state, ClassicShop& shop, RecordingMessageBox& boxes,
                         const std::function<void()>& prepare)
{
    state.PauseTiming();
    // Work left over from the previous commit is finished first, so that it neither touches the
    // datasets newBill is about to refill nor takes time from the next measured commit.
    TCheckoutAfterCommit::WaitForDone();
    shop.newBill();
    // Runs between the filling of the bill and Begin, the point where a caller can still change
    // the lines before the checkout is worked out from them.
    prepare();
    if (!TClassicCheckout::Begin(u"储值卡"_s)) {
        state.SkipWithError(boxes.lastText().toStdString().c_str());
        return false;
    }
    // Read after Begin, which has the checkout row ready by then. Taking the card's share as the
    // rest keeps the two payments equal to the amount due whatever the goods cost: with 500 due,
    // 480 goes on the card and 20 is cash.
    const Currency due = CdsDSSM->cdsCheckOut->FieldByName(u"F_GATHERING"_s)->AsCurrency();
    TClassicCheckoutRequest request;
    request.Type = u"储值卡"_s;
    request.Payments = {{u"储值卡"_s, due - Currency(20)}, {u"现金"_s, Currency(20)}};
    request.IsAddReceive = true;
    state.ResumeTiming();
    const TClassicCheckoutResult r = TClassicCheckout::Commit(request);
    // AlreadyDone counts as a failure too, because an answer for a bill that was settled before
    // would be timed without any real save. The clock keeps running on return until the next call
    // pauses it.
    if (!r.Saved || r.AlreadyDone) {
        const std::string why = r.Message.toStdString() + " / " + boxes.lastText().toStdString();
        state.SkipWithError(why.c_str());
        return false;
    }
    return true;
}

// The classic cashier's checkout of a new 20-line member bill, from the press of the
// payment dialog's OK to the answer: the bill's ids, the member's balance, points and time
// card, the payment rows (card and cash), the bill's packet and the one checkout call, over
// the process-wide pool on loopback SQLite. Target: under 80 ms.
void BM_ClassicCheckout20(benchmark::State& state)
{
    ClassicShop& shop = ClassicShop::get();
    RecordingMessageBox boxes;
    for (auto _ : state) {
        if (!cardAndCashCheckout(state, shop, boxes, [] {}))
            break;
    }
}
BENCHMARK(BM_ClassicCheckout20)->Unit(benchmark::kMillisecond)->Iterations(100);

// The same checkout with its stock taken at the checkout (AutoUpdateStorageType 2): every line
// a stock item, the take-out rows and the month's stock figures in the one checkout call and
// checked by the server against the bill. Target: under 80 ms, as the checkout.
void BM_ClassicCheckout20WithStock(benchmark::State& state)
{
    ClassicShop& shop = ClassicShop::get();
    RecordingMessageBox boxes;
    // A full copy, put back after the loop. A refused checkout leaves the loop by break and not by
    // return, so the settings are restored on that path as well.
    const TSystemParameter saved = gSystemParameter;
    gSystemParameter.AutoUpdateStorageType = 2;
    gSystemParameter.IsCheckOutMustCheckIn = true;
    TCashBaseBehavior::SetDefaultDepotID(u"01"_s);
    // The setting is needed on both sides: the station reads its global, while the server's own
    // table gets the row here. Deleting before inserting lets the benchmark be repeated without a
    // second row of the same id.
    shop.bench.server->store().exec(u"DELETE FROM T_SYSTEMPARAMETERS WHERE F_ID = 'AutoUpdateStorageType'"_s);
    shop.bench.server->store().exec(u"INSERT INTO T_SYSTEMPARAMETERS (F_ID, F_VALUE) VALUES "
                      u"('AutoUpdateStorageType', '2')"_s);
    // Opened without rows if nothing has loaded it yet; on a repeated run it is already open and
    // is left as it is.
    if (!CdsDSSM->cdsVGoodsDetail->Active())
        CdsDSSM->cdsVGoodsDetail->CreateDataSet();
    for (auto _ : state) {
        // The flag is set on each line before Begin runs, so the checkout sees a bill made up
        // wholly of stock items from the start.
        const bool done = cardAndCashCheckout(state, shop, boxes, [] {
            TClientDataSet& lines = *CdsDSSM->cdsConsume;
            for (lines.First(); !lines.Eof(); lines.Next()) {
                lines.Edit();
                lines.FieldByName(u"F_ISSTORAGE"_s)->SetAsInteger(1);
                lines.Post();
            }
        });
        if (!done)
            break;
    }
    gSystemParameter = saved;
    TCashBaseBehavior::SetDefaultDepotID(QString());
}
BENCHMARK(BM_ClassicCheckout20WithStock)->Unit(benchmark::kMillisecond)->Iterations(100);

// The newer checkout's shop: the demo shop with a member of much money on the card.
struct CashProShop : BenchFixture<CashProShop>
{
    BenchServer bench;
    QTemporaryDir dir;
    std::unique_ptr<TSharedDataModules> modules;
    // Kept across rounds and not made anew: consume gets its extra tick column once and is then
    // only refilled.
    TClientDataSet receive, consume, workers, hang;
    int round = 0;

    CashProShop() : bench(ClassicShop::chain(), 2, 1000, &ClassicShop::seed)
    {
        modules = std::make_unique<TSharedDataModules>(dir.path());
        gSystemParameter = TSystemParameter{};
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        CdsDSSM->cdsRoom->SetData(TRoomRuleClient().GetByShopID(QString()));
        // Text messages that the checkout would send are swallowed here. The handler is set for
        // the class and not for one object, so the destructor takes it off again.
        TCashProCheckout::SetMessageDelivery([](const TClientSMS&) {});
    }
    ~CashProShop()
    {
        TCashProCheckout::SetMessageDelivery({});
        modules.reset();
    }
    Store& store() { return bench.server->store(); }
    QVariant money(int yuan) { return store().driver().moneyValue(Currency(yuan)); }

    // Two bills of ten lines (10 each, a technician each) under a new pay id, paid by cash,
    // bank card, the member's card and a coupon of 20 on the first line; the window's
    // datasets loaded, every line ticked.
    QString newPayment()
    {
        // The round is part of the pay id, the bill ids and the coupon id (BP1, BR1-0, BR1-1,
        // BT1), so rows from earlier rounds, which stay in the store, never clash with new ones.
        ++round;
        const QString pay = u"BP%1"_s.arg(round);
        const QDateTime start = Clock::currentDateTime().addSecs(-3600);
        QStringList quoted;
        for (int b = 0; b < 2; ++b) {
            const QString bill = u"BR%1-%2"_s.arg(round).arg(b);
            // Collects the bill ids in SQL quotes, giving 'BR1-0','BR1-1' for the first round, the
            // form in which the two reads by a list of bills take them.
            quoted << u'\'' + bill + u'\'';
            store().exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_ROOMID, F_DATETIME, F_AMOUNT, "
                         u"F_EARNEST, F_USERID, F_PAYID) VALUES (?, '001', ?, ?, 1, ?, 'admin', ?)"_s,
                         {bill, u"001%1"_s.arg(round % 300 + 1, 4, 10, QChar(u'0')), start,
                          money(0), pay});
            for (int l = 0; l < 10; ++l) {
                const QString line = bill + u'-' + QString::number(l);
                // Only the first line of the first bill carries ticket money. Its 20 must equal
                // the coupon's F_MONEY and the fourth payment row below.
                const bool coupon = b == 0 && l == 0;
                store().exec(u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_AMOUNT, "
                             u"F_PRICE, F_RECEIVABLESUM, F_GATHERINGSUM, F_TICKETMONEY, F_ISTIME, "
                             u"F_ISPRIOR, F_USERID, F_STARTDATETIME, F_ENDDATETIME) VALUES (?, ?, "
                             u"'0001', ?, ?, ?, ?, ?, 0, 0, 'admin', ?, ?)"_s,
                             {line, bill, money(1), money(30), money(30), money(30),
                              money(coupon ? 20 : 0), start, start.addSecs(1800)});
                store().exec(u"INSERT INTO T_CONSUMEWORKER (F_ID, F_CONSUMEID, F_RECEIVEID, "
                             u"F_HEADSHIPID, F_ISNAMED, F_MONEYFACTOR, F_DEDUCTFACTOR, "
                             u"F_DEDUCTTYPE, F_WALKTHROUGHINDEX, F_ISSTOPWALKTHROUGH) VALUES (?, ?, "
                             u"?, '01', 0, ?, ?, '1', 0, 0)"_s,
                             {QString(line + u"-W"_s), line, bill, money(1), money(1)});
            }
        }
        const QString ticket = u"BT%1"_s.arg(round);
        store().exec(u"INSERT INTO T_TICKET (F_ID, F_MONEY, F_OLDMONEY, F_STATE, F_TYPE, "
                     u"F_SENDUSER) VALUES (?, ?, ?, 0, '01', 'admin')"_s,
                     {ticket, money(20), money(20)});
        const auto row = [&](int n, int kind, const QString& name, int amount,
                             const QString& client, const QString& key) {
            store().exec(u"INSERT INTO T_PROPAYMENTLIST (F_ID, F_PAYID, F_TYPE, F_NAME, F_MONEY, "
                         u"F_CLIENTID, F_KEYID, F_TICKETTYPE, F_SHOPID, F_DATETIME) VALUES (?, ?, "
                         u"?, ?, ?, ?, ?, '0', '001', ?)"_s,
                         {QString(pay + u'-' + QString::number(n)), pay, kind, name, money(amount),
                          client, key, Clock::currentDateTime()});
        };
        // Twenty lines of 30 make 600, and the payments match it: 100 + 200 + 280 + 20. The
        // benchmark passes the same 600 to Save, so a change to a price or a payment has to be
        // made in all three places. The last row's key is the coupon's id, which links the payment
        // to the T_TICKET row.
        row(1, 0, u"现金"_s, 100, QString(), QString());
        row(2, 0, u"银行卡"_s, 200, QString(), QString());
        row(3, 1, u"储值卡"_s, 280, u"A0000001"_s, u"会员"_s);
        row(4, 4, u"用券"_s, 20, QString(), ticket);
        const QString list = quoted.join(u',');
        receive.SetData(TReceiveRuleClient().GetByPayID(pay));
        const OleVariant lines = TConsumeRuleClient().GetInReceiveID(list);
        // Runs in the first round only. A throwaway dataset is loaded to learn the server's
        // columns, and these are declared on consume together with F_CHECKED, a column kept on the
        // station that the server does not send. The fields have to be declared before SetData
        // below opens the dataset.
        if (!consume.Active()) {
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
        }
        consume.SetData(lines);
        for (consume.First(); !consume.Eof(); consume.Next()) {
            consume.Edit();
            consume.FieldByName(u"F_CHECKED"_s)->SetAsBoolean(true);
            consume.Post();
        }
        // Ticking edits every line, so the log is merged to make the ticked rows the starting
        // point. Changes found afterwards are then those of the checkout itself.
        consume.MergeChangeLog();
        workers.SetData(TConsumeRuleClient().GetConsumeWorkerByRecieveIDS(list));
        return pay;
    }
};

// The newer checkout of two bills of ten lines under one pay id, from Save to the answer:
// totals, the checkout row, its ids, the four payment kinds, the member's balance read and
// lowered with its log row, the coupon read and marked, and the one call on loopback SQLite.
// Target: under 80 ms.
void BM_CashProCheckout20(benchmark::State& state)
{
    // One shop's data modules at a time: the classic cashier's are done with.
    ClassicShop::instance().reset();
    CashProShop& shop = CashProShop::get();
    for (auto _ : state) {
        state.PauseTiming();
        const QString pay = shop.newPayment();
        state.ResumeTiming();
        QString ids;
        QString message;
        // Filled by Save and handed to BeginCheckout, so the steps have to run in this order. Save
        // works on the datasets that newPayment has just loaded, and the pay id joins in only at
        // BeginCheckout.
        TCashConsumeSum sum;
        TCashProCheckout run;
        bool ok = run.Save(shop.receive, shop.consume, shop.workers, nullptr, Currency(600), ids,
                           sum, message, false);
        if (ok) {
            run.BeginCheckout(pay, Clock::now(), sum, false, QString());
            ok = run.SaveCheckout(message);
            // Called whether or not SaveCheckout succeeded, so a checkout that was begun is always
            // ended. If Save itself fails, none was begun and this is passed over; message then
            // holds the reason from whichever step refused.
            run.EndCheckout();
        }
        if (!ok) {
            state.SkipWithError(message.toStdString().c_str());
            break;
        }
    }
}
BENCHMARK(BM_CashProCheckout20)->Unit(benchmark::kMillisecond)->Iterations(100);

} // namespace

int main(int argc, char** argv)
{
    // Created before any benchmark runs and still there when the shops are ended below, as it is a
    // local that goes only when main returns.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The server and its board thread end while the database drivers are there.
    CashProShop::instance().reset();
    ClassicShop::instance().reset();
    CheckoutShop::instance().reset();
    return 0;
}

// Consume pricing: member and card-type prices, period start prices, timed goods by the
// minute, reservation prices, cost and the row sums with their ticket money.

#include "Kiv.CashBehavior.Calc.h"

#include "Kiv.CashBehavior.Calc.Rows.h"

#include "DataSetRoutines.h"
#include "KivDeskRoutines.h"
#include "Log4Kiv.h"
#include "ParameterRecord.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"

#include <QHash>
#include <QSet>

#include <vector>

using namespace Qt::StringLiterals;
using namespace calcrows;

namespace {

// One window of a time of day: start and end in seconds; a start later than the end passes
// midnight.
struct TTimeWindow
{
    bool hasStart = false;
    int start = 0;
    int end = 0;
};

struct TCardPrice
{
    TTimeWindow window;
    Currency price;
};

struct TGoodsPeriod
{
    int start = 0;
    int end = 0;
    Currency startTimes;
    Currency startTimesPrice;
    Currency clientStartTimesPrice;
    Currency timesPrice;
};

// A period of the goods times contains t: start <= t <= end, or past midnight t >= start or
// t <= end; a period whose start equals its end contains nothing.
bool periodContains(const TGoodsPeriod& p, int t)
{
    if (p.start < p.end)
        return p.start <= t && t <= p.end;
    if (p.start > p.end)
        return t >= p.start || t <= p.end;
    return false;
}

// What one pricing run reads more than once, each table walked at most once per run.
class TPriceRun
{
public:
    TCalcLookups lookups;

    const std::vector<TCardPrice>& cardPrices(const QString& aGoodsID, const QString& aCardType)
    {
        if (!m_cardPricesReady) {
            m_cardPricesReady = true;
            TClientDataSet* source = CdsDataSet(&TCdsDSSM::cdsVClientPrice);
            m_cardPricesOpen = crOpen(source);
            if (m_cardPricesOpen) {
                const TKeptCursor walkKept(source);
                TClientDataSet& walk = *walkKept;
                for (walk.First(); !walk.Eof(); walk.Next()) {
                    TCardPrice p;
                    p.window.hasStart = !crNull(walk, u"F_STARTTIME");
                    p.window.start = crSeconds(crWhen(walk, u"F_STARTTIME"));
                    p.window.end = crSeconds(crWhen(walk, u"F_ENDTIME"));
                    p.price = crCur(walk, u"F_VIPPRICE");
                    m_cardPrices[crStr(walk, u"F_GOODSID") + u'\x1f' + crStr(walk, u"F_CARDTYPEID")]
                        .push_back(p);
                }
            }
        }
        static const std::vector<TCardPrice> none;
        const auto it = m_cardPrices.constFind(aGoodsID + u'\x1f' + aCardType);
        return it == m_cardPrices.cend() ? none : *it;
    }
    bool cardPricesOpen()
    {
        cardPrices(QString(), QString());
        return m_cardPricesOpen;
    }

    const std::vector<TGoodsPeriod>& periods(const QString& aGoodsID)
    {
        if (!m_periodsReady) {
            m_periodsReady = true;
            if (TClientDataSet* source = CdsDataSet(&TCdsDSSM::cdsGoodsTime); crOpen(source)) {
                const TKeptCursor walkKept(source);
                TClientDataSet& walk = *walkKept;
                for (walk.First(); !walk.Eof(); walk.Next()) {
                    TGoodsPeriod p;
                    p.start = crSeconds(crWhen(walk, u"F_STARPERIODTTIME"));
                    p.end = crSeconds(crWhen(walk, u"F_ENDPERIODTIME"));
                    p.startTimes = crCur(walk, u"F_STARTTIMES");
                    p.startTimesPrice = crCur(walk, u"F_STARTTIMESPRICE");
                    p.clientStartTimesPrice = crCur(walk, u"F_CLIENTSTARTTIMESPRICE");
                    p.timesPrice = crCur(walk, u"F_TIMESPRICE");
                    m_periods[crStr(walk, u"F_GOODSID")].push_back(p);
                }
            }
        }
        static const std::vector<TGoodsPeriod> none;
        const auto it = m_periods.constFind(aGoodsID);
        return it == m_periods.cend() ? none : *it;
    }

    // A goods missing from the goods list is told once per run.
    void warnMissingGoods(const QString& aGoodsID)
    {
        if (m_warned.contains(aGoodsID))
            return;
        m_warned.insert(aGoodsID);
        LogInfo(u"[Warn] 计价: 项目[%1]不在项目表中, 保留原价与成本"_s.arg(aGoodsID));
    }

private:
    bool m_cardPricesReady = false;
    bool m_cardPricesOpen = false;
    bool m_periodsReady = false;
    QHash<QString, std::vector<TCardPrice>> m_cardPrices;
    QHash<QString, std::vector<TGoodsPeriod>> m_periods;
    QSet<QString> m_warned;
};

TClientDataSet* member()
{
    TClientDataSet* client = CdsDataSet(&TCdsDSSM::cdsClient);
    return crRows(client) ? client : nullptr;
}

QString memberCardType()
{
    const TClientDataSet* client = member();
    return client ? crStr(*client, u"F_CARDTYPEID") : QString();
}

int timingType(const TClientDataSet* aGoods)
{
    const int t = aGoods ? crNum(*aGoods, u"F_TIMINGTYPE") : 0;
    // Timing types other than by price (1) and by quantity (2) are not timed.
    return t == 1 || t == 2 ? t : 0;
}

bool isVIPPriceAllowed(int aConsumeType)
{
    if (aConsumeType == 1)
        return false;
    const TClientDataSet* client = member();
    if (!client)
        return false;
    const bool vip = crNum(*client, u"F_IsVIPPrice") == 1;
    const bool vipByNoCash = crNum(*client, u"F_ISVIPPRICEBYNOCASH") == 1;
    if (!vip && !vipByNoCash)
        return false;
    if ((checkoutIsOpen() && checkoutType() == u"储值卡"_s) ? !vip : !vipByNoCash)
        return false;
    if (!gSystemParameter.IsUseClientPriceGrantCheckout &&
        crNum(*client, u"F_IsGrantCheckOutClientPrice") == 1)
        return false;
    if (gSystemParameter.CanHasRebateOrVIPPriceWhenNoMoney)
        return !crCur(*client, u"F_CANCOSTMONEY").isZero();
    return true;
}

// The member price of the goods for a card type, optionally by the time of day (t < 0: no
// time given).
Currency getCardTypePrice(TPriceRun& aRun, const QString& aGoodsID, const QString& aCardType,
                          Currency aBase, int t)
{
    if (!aRun.cardPricesOpen())
        return aBase;
    Currency result = aBase;
    const std::vector<TCardPrice>& prices = aRun.cardPrices(aGoodsID, aCardType);
    for (const TCardPrice& p : prices)
        if (!p.window.hasStart) {
            result = p.price;
            break;
        }
    if (t < 0)
        return result;
    for (const TCardPrice& p : prices) {
        if (!p.window.hasStart)
            continue;
        if (dayWindowHolds(p.window.start, p.window.end, t, TEqualEnds::WholeDay))
            return p.price;
    }
    return result;
}

int receiveSeconds(TPriceRun& aRun, TBillLine& f)
{
    const TClientDataSet* receive = aRun.lookups.receive(f.receiveID.get());
    if (!receive)
        receive = TCashBaseBehavior::ReceiveCds();
    if (!crRows(receive) || crNull(*receive, u"F_DATETIME"))
        return -1;
    return crSeconds(crWhen(*receive, u"F_DATETIME"));
}

Currency getPeriodStartPrice(TPriceRun& aRun, TBillLine& f, const TClientDataSet* aGoods,
                             Currency aBase, int aConsumeType)
{
    const TSystemParameter& sys = gSystemParameter;
    if (!sys.IsUserGoodsTime || !sys.IsUseMultipleStartTimePrice)
        return aBase;
    const int type = sys.MultipleStartTimePriceType;
    int t = 0;
    int t2 = -1;
    if (type == 1 || type == 3) {
        t = crSeconds(f.startDateTime.get());
        if (type == 3)
            t2 = checkoutHasRow() ? crSeconds(checkoutTimeOrNow()) : t;
    } else if (type == 4) {
        const TClientDataSet* receive = aRun.lookups.receive(f.receiveID.get());
        t = receive ? crSeconds(crWhen(*receive, u"F_DATETIME")) : 0;
    } else {
        t = crSeconds(checkoutTimeOrNow());
    }
    const bool allowed = isVIPPriceAllowed(aConsumeType);
    if (aGoods && f.isToGo.get() == 1) {
        const Currency vip = crCur(*aGoods, u"F_VIPPRICE");
        aBase = allowed && !vip.isZero()
                    ? getCardTypePrice(aRun, crStr(*aGoods, u"F_ID"), memberCardType(), vip,
                                       receiveSeconds(aRun, f))
                    : crCur(*aGoods, u"F_PRICE");
    }
    const TGoodsPeriod* period = nullptr;
    for (const TGoodsPeriod& p : aRun.periods(f.goodsID.get()))
        if (periodContains(p, t)) {
            period = &p;
            break;
        }
    if (!period)
        return aBase;
    if (type == 3 && t2 != t && !(period->start < t2 && t2 < period->end))
        return aBase;
    const TClientDataSet* client = member();
    if (client && crNum(*client, u"F_IsVIPPrice") == 1) {
        if (allowed && !period->clientStartTimesPrice.isZero())
            return period->clientStartTimesPrice;
        return aBase <= Currency() ? period->startTimesPrice : aBase;
    }
    return period->startTimesPrice;
}

void calcRowMemberPrice(TPriceRun& aRun, TBillLine& f, const TClientDataSet* aGoods,
                        int aConsumeType)
{
    if (!aGoods) {
        aRun.warnMissingGoods(f.goodsID.get());
        return;
    }
    const int canRebate = crNum(*aGoods, u"F_CANREBATE");
    if (gRebateAgain && f.canRebate.field && (f.canRebate.null || f.canRebate.v != canRebate))
        gRebateAgain->insert(f.id.get());
    f.canRebate.put(canRebate);
    const QString goodsID = crStr(*aGoods, u"F_ID");
    if (keepsComputedPrice(goodsID))
        return;
    if (isVIPPriceAllowed(aConsumeType)) {
        const QString cardType = memberCardType();
        Currency price;
        if (gShopWorkerQueueParameter.IsUseVODMode) {
            price = getCardTypePrice(aRun, goodsID, cardType, crCur(*aGoods, u"F_VIPPRICE"),
                                     crSeconds(f.enterDateTime.get()));
        } else {
            const TClientDataSet* valid = TCashBaseBehavior::PromotionCds();
            const bool promotion = crRows(valid) && crStr(*valid, u"F_VIPMODE") == u"1"_s &&
                                   crStr(*valid, u"F_CARDTYPEID").contains(cardType);
            const Currency base = promotion && f.canRebate.get() != 0
                                      ? crCur(*aGoods, u"F_PRICE")
                                      : crCur(*aGoods, u"F_VIPPRICE");
            price = getCardTypePrice(aRun, goodsID, cardType, base, receiveSeconds(aRun, f));
        }
        if (!price.isZero()) {
            f.price.put(price);
            f.isToGo.put(1);
        }
    } else if (f.isToGo.get() == 1) {
        // The member price is withdrawn.
        f.price.put(crCur(*aGoods, u"F_PRICE"));
        f.isToGo.put(0);
    }
}

void calcRowTimedPrice(TPriceRun& aRun, TBillLine& f, const TClientDataSet* aGoods,
                       int aConsumeType)
{
    if (!f.startDateTime.isSet() || f.isPresent.get() != 0 || f.isTime.get() != 0 || !aGoods)
        return;
    const int timing = timingType(aGoods);
    if (timing == 0) {
        f.price.put(getPeriodStartPrice(aRun, f, aGoods, f.price.get(), aConsumeType));
        return;
    }
    const TDateTime start = f.startDateTime.get();
    const TDateTime end = f.endDateTime.isSet() ? f.endDateTime.get() : checkoutTimeOrNow();
    const int elapsed = DiffMinutes(1, start, end);
    const Currency startPrice =
        timing == 2 ? crCur(*aGoods, u"F_STARTTIMESPRICE")
                    : getPeriodStartPrice(aRun, f, aGoods, crCur(*aGoods, u"F_STARTTIMESPRICE"),
                                          aConsumeType);
    Currency unitPrice = crCur(*aGoods, u"F_TIMESPRICE");
    Currency startMinutes = crCur(*aGoods, u"F_STARTTIMES");
    if (gSystemParameter.IsUserGoodsTime) {
        const int t = crSeconds(start);
        for (const TGoodsPeriod& p : aRun.periods(f.goodsID.get())) {
            if (!periodContains(p, t))
                continue;
            if (start.date() < Clock::currentDate())
                break;
            startMinutes = p.startTimes;
            const int t2 = crSeconds(checkoutTimeOrNow());
            if (gSystemParameter.MultipleStartTimePriceType == 3 && p.start < t && t < p.end &&
                p.start < t2 && t2 < p.end)
                unitPrice = p.timesPrice;
            break;
        }
    }
    Currency target;
    const Currency freeMinutes = crCur(*aGoods, u"F_TIMEKEEPING");
    if (freeMinutes > Currency() && Currency(elapsed) <= freeMinutes) {
        target = Currency();
    } else if (startMinutes >= Currency(elapsed)) {
        target = startPrice;
    } else {
        const Currency times = crCur(*aGoods, u"F_TIMES");
        Currency units = times.isZero() ? Currency() : (Currency(elapsed) - startMinutes) / times;
        // A begun unit is charged whole.
        if (units.raw() % Currency::Scale != 0)
            units = Currency(units.truncated() + (units > Currency() ? 1 : 0));
        target = startPrice + units * unitPrice;
    }
    if (timing == 2 && !f.backConsumeID.get().isEmpty())
        target = -target;
    (timing == 1 ? f.price : f.amount).put(target);
}

void calcRowSums(TBillLine& f, const TClientDataSet* aGoods, Currency aTicketMoney)
{
    const QString subtype = aGoods ? crStr(*aGoods, u"F_GOODSTYPE1ID") : QString();
    bool counted = true;
    if (!subtype.isEmpty() &&
        IsInCommaList(gShopWorkerQueueParameter.NotStartIsFreedGoodType, subtype))
        counted = f.startDateTime.isSet() || f.endDateTime.isSet();
    // The packet preference goes with the packet matching, which sets the row's price
    // afresh on every run.
    if (gShopWorkerQueueParameter.IsUseGoodsPacket && !f.packetPreferential.isNull()) {
        Currency preference = f.packetPreferential.get();
        if (!preference.isZero()) {
            const Currency price = f.price.get();
            if (price < preference)
                preference = price;
            f.price.put(price - preference);
            f.remark.put(f.remark.get() + u"套餐优惠("_s + preference.toString() + u')');
        }
    }
    if (f.isOnlineDestine.get() == 1) {
        const Currency destine = f.destinePrice.get();
        if (f.price.get() < destine || f.goodsID.get() == f.destineGoodsID.get())
            f.price.put(destine);
    }
    const Currency price = f.price.get();
    const Currency amount = f.amount.get();
    if (aGoods) {
        const Currency cost = crCur(*aGoods, u"F_COST");
        f.cost.put(crStr(*aGoods, u"F_COSTTYPE") != u"元"_s ? cost * price / Currency(100) : cost);
    }
    const bool byCard = f.isTime.get() != 0;
    f.oldSum.put(amount * (byCard ? f.oldPrice.get() : price));
    f.receivableSum.put(f.isTime.get() == 1 || !counted ? Currency() : price * amount);
    const Currency rebate = f.rebate.get(Currency(100));
    const Currency unit =
        roundAbsByMode(gSystemParameter.PriceOddmentType, price * rebate / Currency(100));
    const Currency sum = f.isTime.get() == 1 ? Currency() : unit * amount;
    const QString id = f.id.get();
    if (aTicketMoney > sum) {
        TCashCalcBehavior::SpreadTicketMoney(id, rebate, aTicketMoney, sum);
        f.ticketMoney.put(sum < Currency() ? Currency() : sum);
    } else {
        if (!aTicketMoney.isZero())
            TCashCalcBehavior::SpreadTicketMoney(id, rebate, Currency(), Currency());
        f.ticketMoney.put(aTicketMoney);
    }
    f.gatheringSum.put(counted ? sum : Currency());
}

void calcRowPrice(TPriceRun& aRun, TBillLine& f)
{
    const TRowTickets tickets =
        evaluateRowTickets(f.id.get(), f.receiveID.get(), f.rebate.get(Currency(100)));
    const TClientDataSet* goods = aRun.lookups.goods(f.goodsID.get());
    calcRowMemberPrice(aRun, f, goods, tickets.consumeType);
    if (!gShopWorkerQueueParameter.IsUseVODMode || timingType(goods) != 0)
        calcRowTimedPrice(aRun, f, goods, tickets.consumeType);
    calcRowSums(f, goods, tickets.money);
}

// Fee rows that their own routines price.
bool isOwnFeeRow(const QString& aGoodsID)
{
    const TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
    if (!shop.OverNightGoodsID.isEmpty() && aGoodsID == shop.OverNightGoodsID)
        return true;
    return shop.HandBrandIsLeast == 3 &&
           ((!shop.HandBrandLeastGoodsID.isEmpty() && aGoodsID == shop.HandBrandLeastGoodsID) ||
            (!shop.ChildrenHandBrandLestGoodsID.isEmpty() &&
             aGoodsID == shop.ChildrenHandBrandLestGoodsID));
}

} // namespace

Currency calcrows::cardTypePrice(const QString& aGoodsID, const QString& aCardType,
                                 Currency aBase, int aSecondsOfDay)
{
    TPriceRun run;
    return getCardTypePrice(run, aGoodsID, aCardType, aBase, aSecondsOfDay);
}

namespace {

// Prices the bill's rows: every row ("-1", or with goods packets on), else the row CurID and
// every timed row; with aOnly, the rows of aOnly (and every timed row with aWithTimed).
void priceRows(const QString& CurID, const QSet<QString>* aOnly = nullptr, bool aWithTimed = true)
{
    TClientDataSet* consume = TCashBaseBehavior::ConsumeCds();
    if (!crOpen(consume))
        return;
    TPriceRun run;
    crClearFilter(*consume);
    TClientDataSet& clone = *TCashBaseBehavior::ConsumeCloneCds();
    if (clone.Active())
        crClearFilter(clone);
    if (aOnly || CurID == u"-1"_s || gShopWorkerQueueParameter.IsUseGoodsPacket) {
        loadClone(clone, *consume);
        const int edits = gEditCount;
        const TConsumeRowFields fields(clone);
        TLineFilter wanted{aOnly, aWithTimed, [&run](const QString& aGoodsID) {
                               return timingType(run.lookups.goods(aGoodsID)) != 0;
                           }};
        std::vector<TBillLine> lines = readLines(clone, fields, &wanted);
        for (TBillLine& line : lines) {
            if (line.skipped || line.prior || isOwnFeeRow(line.goodsID.get()))
                continue;
            calcRowPrice(run, line);
        }
        writeLines(clone, fields, lines);
        if (gEditCount != edits)
            loadBack(*consume, clone);
    } else {
        // The bill's own records on a cursor of their own: the window's row stays
        // current, and look-up fields are not worked out for every row.
        const TKeptCursor rowsKept(consume);
        TClientDataSet& rows = *rowsKept;
        const TConsumeRowFields fields(rows);
        std::vector<TBillLine> lines = readLines(rows, fields);
        for (TBillLine& line : lines) {
            if (line.prior)
                continue;
            const TClientDataSet* goods = run.lookups.goods(line.goodsID.get());
            if (line.id.get() == CurID || timingType(goods) != 0)
                calcRowPrice(run, line);
        }
        writeLines(rows, fields, lines);
    }
}

// A pricing pass that tells which rows it gave new rebate inputs.
QSet<QString> priceRowsNoting(const QString& CurID, const QSet<QString>* aOnly = nullptr,
                              bool aWithTimed = true)
{
    QSet<QString> again;
    QSet<QString>* outer = gRebateAgain;
    gRebateAgain = &again;
    try {
        priceRows(CurID, aOnly, aWithTimed);
    } catch (...) {
        gRebateAgain = outer;
        throw;
    }
    gRebateAgain = outer;
    return again;
}

// The make-up charges; answers the rows they added or changed.
QSet<QString> runFees(bool isNotCalLeast)
{
    TTouchedRows touched;
    TCashCalcBehavior::CalRoomLeast();
    TCashCalcBehavior::CalHandBrandOverTime();
    if (!isNotCalLeast)
        TCashCalcBehavior::CalHandBrandLeast(QString());
    TCashCalcBehavior::CalOnlySmallGoodsPaid();
    TCashCalcBehavior::CalOverNight();
    return touched.ids;
}

// The rows with a ticket of their own: pricing them rewrites their tickets' money, which
// their rebates read again.
QSet<QString> rowsWithTickets()
{
    QSet<QString> out;
    TClientDataSet* tickets = TCashBaseBehavior::TicketEditCds();
    if (!crRows(tickets))
        return out;
    const TKeptCursor walkKept(tickets);
    TClientDataSet& walk = *walkKept;
    const TField* row = walk.FindField(u"F_CONSUMEID");
    for (walk.First(); !walk.Eof(); walk.Next())
        if (const QString id = crStr(row); !id.isEmpty())
            out.insert(id);
    return out;
}

// The make-up charges after the rows are priced. Rows the fees have just added take their
// rebates and prices like any other row in this very run (a timed overtime item by the
// stay), so that pricing again changes nothing; each fee adds its row once, so this settles
// within a few rounds. A row the pricing gave another "may be discounted" flag takes its
// rebate again in this run too, not only at the next pricing: its rebate reads the flag.
// A round works on the rows whose inputs changed since they were last worked out: those the
// fees added or changed, those with another flag, those with tickets of their own and those
// the packet matching changes; every other row would come to the values it has. With the
// receives' tickets counted per row, a round takes every row.
void settleFees(bool isNotCalLeast, QSet<QString> aRebateAgain)
{
    int added = gAppendCount;
    QSet<QString> touched = runFees(isNotCalLeast);
    for (int round = 0; round < 3 && (gAppendCount != added || !aRebateAgain.isEmpty()); ++round) {
        added = gAppendCount;
        const bool all = gSystemParameter.IsWithTicketBrowse;
        QSet<QString> rows = touched;
        rows.unite(aRebateAgain).unite(rowsWithTickets());
        if (all)
            TCashCalcBehavior::CalcConsumeRebate(u"-1"_s);
        else
            rebateRowsOf(rows);
        if (gShopWorkerQueueParameter.IsUseGoodsPacket) {
            TTouchedRows packets;
            TCashCalcBehavior::CalcGoodsPakcet();
            rows.unite(packets.ids);
        }
        aRebateAgain = priceRowsNoting(u"-1"_s, all ? nullptr : &rows, false);
        touched = runFees(isNotCalLeast);
    }
}

} // namespace

void TCashCalcBehavior::CalcConsumeSumPrice(const QString& CurID, bool isNotCalLeast)
{
    LogInfo(u"CalcConsumeSumPrice 开始"_s);
    if (gShopWorkerQueueParameter.IsUseGoodsPacket)
        CalcGoodsPakcet();
    if (gShopWorkerQueueParameter.IsUseTicketPacket)
        AutoRemovePackageTicket();
    settleFees(isNotCalLeast, priceRowsNoting(CurID));
    LogInfo(u"CalcConsumeSumPrice 结束"_s);
}

void calcrows::repriceRoomFeeRow(const QString& aID)
{
    if (!gShopWorkerQueueParameter.IsUseGoodsPacket) {
        TCashCalcBehavior::CalcConsumeRebate(aID);
        TCashCalcBehavior::CalcConsumeSumPrice(aID, false);
        return;
    }
    // With goods packets a pricing run of one row would price every row and charge the fees
    // on that: here the row, the timed rows and the rows the packet matching and the package
    // tickets change are priced; the fees wait for the pricing of the whole bill, which the
    // windows run next, so that they never count a bill half priced.
    rebateRowsOf({aID});
    QSet<QString> rows{aID};
    {
        TTouchedRows touched;
        TCashCalcBehavior::CalcGoodsPakcet();
        if (gShopWorkerQueueParameter.IsUseTicketPacket)
            TCashCalcBehavior::AutoRemovePackageTicket();
        rows.unite(touched.ids);
    }
    priceRows(aID, &rows);
}

// Rebates and promotions: the checkout, member, promotion and ticket rebates of every row,
// their product and their remark, and the promotions in force at a moment.

#include "Kiv.Cash.Behavior.h"
#include "Kiv.CashBehavior.Calc.h"

#include "Kiv.CashBehavior.Calc.Rows.h"

#include "Log4Kiv.h"
#include "ParameterRecord.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"

#include <array>
#include <optional>

using namespace Qt::StringLiterals;
using namespace calcrows;

namespace {

using TClassRebates = std::array<Currency, 6>;

// Rates here are percentages still to be paid, so 100 in each of the six classes leaves a price
// unchanged and is the neutral start for both the member and the promotion rates.
TClassRebates allHundred()
{
    TClassRebates r;
    r.fill(Currency(100));
    return r;
}

// Whether the shop's promotions had one whose dates and weekday fit the last moment asked
// for (F_ISPROMOTION), also outside its time of day.
bool gPromotionDateFits = false;

// One rebate run asks for the promotions of every row: the shop's promotions are walked on
// one cursor, and the valid ones are copied again only when they differ from the last row's.
// A shop promotion's dates, weekdays and daily window, read once per run.
struct TShopPromotion
{
    // The record number in the shop's promotion set, by which GetPromotion returns to the record
    // when it copies it into the valid set.
    int recNo = 0;
    // A date bound that is null in the table leaves that side open, so the flag is kept beside the
    // value.
    bool hasStart = false;
    bool hasEnd = false;
    TDateTime start;
    TDateTime end;
    // Index 0 is Monday, in the order of kWeekdays and of dayOfWeek() - 1 in GetPromotion.
    std::array<bool, 7> days{};
    bool hasPeriodStart = false;
    bool hasPeriodEnd = false;
    int periodStart = 0;
    int periodEnd = 0;

    // promotionValidAt on the plain values.
    bool validAt(int t) const
    {
        // Without bounds the promotion holds all day; with one bound the other side is open and
        // the bound itself still counts. Two bounds go to dayWindowHolds with equal ends taken as
        // Instant, unlike the card prices, which take them as WholeDay.
        if (!hasPeriodStart && !hasPeriodEnd)
            return true;
        if (!hasPeriodStart)
            return t <= periodEnd;
        if (!hasPeriodEnd)
            return t >= periodStart;
        return dayWindowHolds(periodStart, periodEnd, t, TEqualEnds::Instant);
    }
};

// What the promotions and the member give the rows of one goods class while the valid
// promotions stay as they are, with the valid promotion the decision was read from.
struct TClassDecision
{
    // The run's fill number when the decision was taken. Once the valid set is filled again the
    // numbers differ, and the entry no longer matches.
    int fills = 0;
    QString className;
    bool found = false;
    QString mode;
    Currency memberRebate;
    TClassRebates memberClass;
    TClassRebates promotionClass;
    // A position in the valid set, not in the shop's; 0 when the valid set had no rows.
    int validRecNo = 0;
};

// State shared by the rows of one rebate run: GetPromotion fills the promotion part, calcRowRebate
// adds and reuses the decisions.
struct TPromotionRun
{
    // Owns the cursor that shop points into, so both must live equally long. It stays empty until
    // GetPromotion first finds the shop's promotions open.
    std::optional<TKeptCursor> shopKept;
    TClientDataSet* shop = nullptr;
    bool shopOpen = false;
    bool filled = false;
    // The shop record numbers now copied into the valid set, compared with those of the next
    // moment to see whether a new copy is needed.
    std::vector<int> rows;
    std::vector<TShopPromotion> plain;
    // How often the valid promotions were filled in this run, and the decisions taken on
    // the latest fill: a bill's rows share a handful of classes and moments.
    int fills = 0;
    std::vector<TClassDecision> decisions;

    // The pointer leads into the vector and would dangle after a push_back; calcRowRebate adds an
    // entry only when this returned null.
    const TClassDecision* decision(const QString& aClassName) const
    {
        for (const TClassDecision& d : decisions)
            if (d.fills == fills && d.className == aClassName)
                return &d;
        return nullptr;
    }
};
// Null outside a rebate run: GetPromotion then works on a run of its own that ends with the call,
// and calcRowRebate neither finds nor stores decisions.
TPromotionRun* gPromotionRun = nullptr;

// Makes one run current for its lifetime, also when an exception ends it. The destructor sets null
// and not the earlier run, so scopes must not be nested.
class TPromotionRunScope
{
public:
    TPromotionRunScope() { gPromotionRun = &m_run; }
    ~TPromotionRunScope() { gPromotionRun = nullptr; }
    TPromotionRunScope(const TPromotionRunScope&) = delete;
    TPromotionRunScope& operator=(const TPromotionRunScope&) = delete;

private:
    TPromotionRun m_run;
};

// a x b x c x d / 1,000,000 (percent rates) with one rounding, half to even, at 4 decimals.
Currency rebateProduct(Currency a, Currency b, Currency c, Currency d)
{
    // Four rates of 100 have raw values of 1,000,000 each and a product of 10^24, beyond 64 bits.
    // With 90, 80, 100 and 100 the product is 7.2 x 10^23; divided by 10^18 it gives raw 720,000,
    // which is 72 percent.
    const __int128 p = __int128(a.raw()) * b.raw() * c.raw() * d.raw();
    // raw results carry 10^4; the factors carry 10^16 together, the percents 10^6.
    const __int128 div = __int128(1000000000000000000LL);
    __int128 q = p / div;
    const __int128 r = p % div;
    // The remainder takes the sign of the product, so its absolute value is doubled and compared
    // with the divisor. At exactly half, an odd quotient moves away from zero and an even one
    // stays: 5.5 and 6.5 both become 6.
    const __int128 twice = (r < 0 ? -r : r) * 2;
    if (twice > div || (twice == div && (q % 2) != 0))
        q += p < 0 ? -1 : 1;
    return Currency::fromRaw(std::int64_t(q));
}

// Positions the valid promotions on the first whose card list is empty; false when none.
bool locateOpenPromotion(TClientDataSet& aValid)
{
    // On success the cursor stays on the record found, and the caller reads modes and rates from
    // there; on failure it stands at the end.
    for (aValid.First(); !aValid.Eof(); aValid.Next())
        if (crStr(aValid, u"F_CARDTYPEID").isEmpty())
            return true;
    return false;
}

// The moment a row's promotions go by.
TDateTime rowMoment(const TBillLine& aRow, TCalcLookups& aLookups)
{
    // In VOD mode the entry time is taken as it is. If it is zero, GetPromotion finds no promotion
    // in force.
    if (gShopWorkerQueueParameter.IsUseVODMode)
        return aRow.enterDateTime.get();
    if (gShopWorkerQueueParameter.PromotionByWhatTime == 1) {
        const TClientDataSet* receive = aLookups.receive(aRow.receiveID.get());
        if (receive && crIsSet(*receive, u"F_DATETIME"))
            return crWhen(*receive, u"F_DATETIME");
        return Clock::now();
    }
    return aRow.startDateTime.isSet() ? aRow.startDateTime.get() : Clock::now();
}

// The two rates that hold for the whole bill, read once before the rows are worked out; 100 means
// no rebate.
struct TBillRebates
{
    Currency checkout = Currency(100); // C
    Currency billTicket = Currency(100); // B
};

// With the setting on, an open member set that is empty or has a zero F_CANCOSTMONEY rules out
// rebates, and the grant flag is not read. With it off, only a member row with the grant flag at 1
// does.
bool isNoRebateMember(const TClientDataSet* aClient)
{
    if (gSystemParameter.CanHasRebateOrVIPPriceWhenNoMoney)
        return crOpen(aClient) && (aClient->IsEmpty() || crCur(*aClient, u"F_CANCOSTMONEY").isZero());
    return crOpen(aClient) && !aClient->IsEmpty() &&
           crNum(*aClient, u"F_IsGrantCheckOutNoRebate") == 1;
}

// Works in a fixed order: the ticket rate decides whether promotions are asked for, these give
// member and promotion rates per class, the gift and discount flags then choose which rates apply,
// and last come the product and the remark.
void calcRowRebate(TBillLine& f, const TBillRebates& aBill, TCalcLookups& aLookups)
{
    const TRowTickets tickets = evaluateRowTickets(f.id.get(), f.receiveID.get(), Currency(100));
    Currency ticketRate = aBill.billTicket;
    // A ticket on the row that counts as a bill rebate replaces the bill's own ticket rate.
    if (tickets.rate != Currency(100) && tickets.isBillRebate)
        ticketRate = tickets.rate;

    TClientDataSet* client = CdsDataSet(&TCdsDSSM::cdsClient);
    const bool memberRow = crRows(client);
    Currency memberRebate(100);
    TClassRebates memberClass = allHundred();
    QString mode = u"0"_s;
    bool found = false;
    // A row without tickets that change its rate asks for the promotions in force.
    bool asked = false;
    const TClassDecision* decided = nullptr;
    bool decide = false;
    TClientDataSet* valid = TCashBaseBehavior::PromotionCds();
    const TClientDataSet* goods = aLookups.goods(f.goodsID.get());
    const QString className = goods ? crStr(*goods, u"F_GOODSTYPENAME") : QString();

    // Consume type 1 takes the row's ticket rate alone, even if it is 100; no promotion is asked
    // for, so the member and promotion rates stay at 100.
    if (tickets.consumeType == 1) {
        ticketRate = tickets.rate;
    } else if (ticketRate != Currency(100) || tickets.rate != Currency(100) ||
               tickets.isBillRebate) {
        // The row's rate steps in only where the bill's ticket rate is neutral; the two are not
        // multiplied. A bill ticket of 90 with an ordinary row ticket of 80 gives 90.
        if (ticketRate == Currency(100) && !tickets.isBillRebate &&
            tickets.rate != Currency(100))
            ticketRate = tickets.rate;
    } else {
        // Must come before the look-up of a decision: this call may refill the valid set and raise
        // the fill number that decision() compares.
        TCashCalcBehavior::GetPromotion(rowMoment(f, aLookups));
        decided = gPromotionRun ? gPromotionRun->decision(className) : nullptr;
        decide = gPromotionRun && !decided;
        asked = true;
    }
    if (decided) {
        found = decided->found;
        mode = decided->mode;
        memberRebate = decided->memberRebate;
        memberClass = decided->memberClass;
        // Puts the valid set on the record a fresh search would have ended on, because later
        // readers use the current record, as calcRowMemberPrice does for F_VIPMODE.
        if (decided->validRecNo > 0 && crRows(valid))
            valid->SetRecNo(decided->validRecNo);
    } else if (asked) {
        // The start for a row without a member, or of a class the member's card does not cover:
        // the first promotion open to all cards, with the mode left at "0".
        found = crOpen(valid) && locateOpenPromotion(*valid);
        if (memberRow && TCashAssistBehavior::CheckCanGoodsType(className)) {
            found = crRows(valid);
            if (found) {
                // The semicolons on both sides make the match exact: card type 1 is not found in
                // ";12;3;".
                const QString key = u';' + crStr(*client, u"F_CARDTYPEID") + u';';
                // The current record is tried first, then the set from its start, and last a
                // promotion without a card list.
                if (!crStr(*valid, u"F_CARDTYPEID").contains(key)) {
                    bool matched = false;
                    for (valid->First(); !valid->Eof(); valid->Next())
                        if (crStr(*valid, u"F_CARDTYPEID").contains(key)) {
                            matched = true;
                            break;
                        }
                    if (!matched)
                        found = locateOpenPromotion(*valid);
                }
            }
            if (checkoutHasRow() && checkoutType() == u"储值卡"_s &&
                crNum(*client, u"F_IsGrantCheckOutNoRebate") == 0) {
                // This rate goes to the row's clientRebate and is no factor of the product; the
                // per-class rates read below are.
                memberRebate = crCur(*client, u"F_REBATE", Currency(100));
                mode = found ? crStr(*valid, u"F_VIPMODE") : u"0"_s;
            } else {
                mode = found ? crStr(*valid, u"F_REBATEMODE") : u"0"_s;
            }
            // The member's class rates are read even when no promotion was found, so they can
            // apply by themselves.
            for (size_t i = 0; i < kRebateClasses.size(); ++i)
                memberClass[i] = crCur(*client, kRebateClasses[i].rebate, Currency(100));
        }
    }

    TClassRebates promotionClass = allHundred();
    if (decided) {
        promotionClass = decided->promotionClass;
    } else if (found) {
        const auto on = [valid](size_t i) { return crNum(*valid, kRebateClasses[i].useSwitch) == 1; };
        const auto rate = [valid](size_t i) {
            return crCur(*valid, kRebateClasses[i].rebate, Currency(100));
        };
        // Mode "0" gives promotion rates only on a bill without a member; a member keeps the class
        // rates alone.
        if (mode == u"0"_s) {
            if (!memberRow)
                for (size_t i = 0; i < kRebateClasses.size(); ++i)
                    promotionClass[i] = on(i) ? rate(i) : Currency(100);
        } else if (mode == u"1"_s) {
            // Mode "1" lets the promotion replace the member's rate in the classes it switches on;
            // the other classes keep the member's rate.
            for (size_t i = 0; i < kRebateClasses.size(); ++i)
                if (on(i)) {
                    promotionClass[i] = rate(i);
                    memberClass[i] = Currency(100);
                }
        } else if (mode == u"2"_s) {
            // Mode "2" also replaces the member's rates, but with F_CLIENTREBATE as a further
            // factor when that is in use. A class rate of 80 and a client rebate of 90 give 72,
            // and a class not switched on gets 90.
            const bool useClient = crNum(*valid, u"F_ISUSECLIENTREBATE") == 1;
            const Currency p = useClient ? crCur(*valid, u"F_CLIENTREBATE", Currency(100))
                                         : Currency(100);
            for (size_t i = 0; i < kRebateClasses.size(); ++i) {
                if (on(i)) {
                    promotionClass[i] = Currency::mulDiv(rate(i), p, Currency(100));
                    memberClass[i] = Currency(100);
                } else if (useClient) {
                    promotionClass[i] = p;
                    memberClass[i] = Currency(100);
                }
            }
        } else if (mode == u"3"_s) {
            // Mode "3" leaves the member's rates in place, so both count: member 90 and promotion
            // 80 come to 72 in the product.
            for (size_t i = 0; i < kRebateClasses.size(); ++i)
                promotionClass[i] = on(i) ? rate(i) : Currency(100);
        }
    }

    // Stored after the mode has been applied, so that memberClass already holds the rates the
    // promotion set back to 100, and a reused decision skips both steps.
    if (decide)
        gPromotionRun->decisions.push_back({gPromotionRun->fills, className, found, mode,
                                            memberRebate, memberClass, promotionClass,
                                            crRows(valid) ? valid->RecNo() : 0});

    const bool gift = f.isPresent.get() == 1;
    const bool canRebate = f.canRebate.get() != 0;
    const int cls = rebateClassIndex(className);
    f.clientRebate.put(memberRebate);
    f.isPromotion.put(valid && gPromotionDateFits ? 1 : 0);
    Currency checkoutRate(100);
    Currency memberRate(100);
    Currency promotionRate(100);
    if (gift) {
        // nothing: a gift owes nothing whatever the rebates
    } else if (canRebate) {
        checkoutRate = aBill.checkout;
        // Goods of no rebate class get neither member nor promotion rebate.
        if (cls >= 0) {
            memberRate = memberClass[size_t(cls)];
            promotionRate = promotionClass[size_t(cls)];
        }
    } else {
        // A row that may not be discounted loses its ticket rate too; its checkout, member and
        // promotion rates are still at their initial 100.
        ticketRate = Currency(100);
    }
    f.checkoutRebate.put(checkoutRate);

    // Overrides the rates worked out above: the row pays 100 percent, or 0 as a gift, and its
    // remark is emptied.
    if (isNoRebateMember(client)) {
        f.clientGoodsRebate.put(Currency(100));
        f.promotionRebate.put(Currency(100));
        f.ticketRebate.put(Currency(100));
        f.rebate.put(gift ? Currency() : Currency(100));
        f.remark.put(QString());
        return;
    }
    f.clientGoodsRebate.put(memberRate);
    f.promotionRebate.put(promotionRate);
    f.ticketRebate.put(ticketRate);
    // Checkout 90, member 95, promotion 80 and ticket 100 give 68.4. A gift gets 0, which makes
    // its sum zero in the pricing.
    f.rebate.put(gift ? Currency()
                      : rebateProduct(checkoutRate, memberRate, promotionRate, ticketRate));

    // Built from empty on each run, which also drops the packet note that calcRowSums appends to
    // the stored remark; the rebate therefore has to run before the pricing.
    QString remark;
    // A row that may not be discounted was given no checkout rebate: its remark does not
    // claim one.
    const Currency namedCheckout = canRebate || gift ? aBill.checkout : Currency(100);
    if (namedCheckout != Currency(100))
        remark += u"结账折扣("_s + namedCheckout.toString() + u')';
    if (memberRate != Currency(100))
        remark += u"会员折扣("_s + memberRate.toString() + u')';
    if (promotionRate != Currency(100))
        remark += u"促销折扣("_s + promotionRate.toString() + u')';
    if (ticketRate != Currency(100))
        remark += u"券折扣("_s + ticketRate.toString() + u')';
    if (!tickets.money.isZero())
        remark += u"券抵金("_s + tickets.money.toString() + u')';
    if (gift)
        remark += u"[赠送]"_s;
    f.remark.put(remark);
}

// An online-reservation row keeps its agreed terms: no rebate of any kind.
void resetOnlineRow(TBillLine& aRow)
{
    for (TMoneyCell* c :
         {&aRow.clientGoodsRebate, &aRow.promotionRebate, &aRow.ticketRebate, &aRow.rebate})
        c->put(Currency(100));
    aRow.remark.put(QString());
}

} // namespace

bool TCashAssistBehavior::CheckCanGoodsType(const QString& aGoodsTypeName)
{
    TClientDataSet* client = CdsDataSet(&TCdsDSSM::cdsClient);
    // Without a class name, a member row or a card type there is nothing to restrict by, so the
    // answer is yes.
    if (aGoodsTypeName.isEmpty() || !crRows(client) ||
        crStr(*client, u"F_CARDTYPEID").isEmpty())
        return true;
    // For a member with a card type, goods outside the known rebate classes are refused.
    const int cls = rebateClassIndex(aGoodsTypeName);
    if (cls < 0)
        return false;
    return crStr(*client, u"F_CardTypeCANGOODSTYPE").contains(QStringView(kRebateClasses[size_t(cls)].code));
}

// Leaves the valid set holding the promotions in force at the given moment, on its first record,
// and sets gPromotionDateFits. Inside a rebate run it reuses that run's plain values and its last
// fill.
void TCashCalcBehavior::GetPromotion(TDateTime aStartDatetime)
{
    TClientDataSet* valid = PromotionCds();
    if (!valid)
        return;
    static const char16_t* const kWeekdays[] = {
        u"F_ISMONDAYTOUSE", u"F_ISTUESDAYTOUSE", u"F_ISWEDNESDAYTOUSE", u"F_ISTHURSDAYTOUSE",
        u"F_ISFRIDAYTOUSE", u"F_ISSATURDAYTOUSE", u"F_ISSUNDAYTOUSE"};
    TClientDataSet* source = CdsDataSet(&TCdsDSSM::cdsVPromotion);
    TPromotionRun own;
    TPromotionRun& run = gPromotionRun ? *gPromotionRun : own;
    // The shop's promotions are walked once per run. If they are not open yet, the next call tries
    // again.
    if (!run.shopOpen && crOpen(source)) {
        run.shopKept.emplace(source);
        run.shop = &**run.shopKept;
        run.shopOpen = true;
        TClientDataSet& walk = *run.shop;
        const TField* start = walk.FindField(u"F_STARTTIME");
        const TField* end = walk.FindField(u"F_ENDTIME");
        const TField* periodStart = walk.FindField(u"F_STARTPERIODTIME");
        const TField* periodEnd = walk.FindField(u"F_ENDPERIODTIME");
        std::array<const TField*, 7> days{};
        for (size_t d = 0; d < days.size(); ++d)
            days[d] = walk.FindField(QStringView(kWeekdays[d]));
        for (walk.First(); !walk.Eof(); walk.Next()) {
            TShopPromotion p;
            p.recNo = walk.RecNo();
            p.hasStart = !crNull(start);
            p.start = crWhen(start);
            p.hasEnd = !crNull(end);
            p.end = crWhen(end);
            for (size_t d = 0; d < days.size(); ++d)
                p.days[d] = crNum(days[d]) == 1;
            p.hasPeriodStart = !crNull(periodStart);
            p.hasPeriodEnd = !crNull(periodEnd);
            p.periodStart = crSeconds(crWhen(periodStart));
            p.periodEnd = crSeconds(crWhen(periodEnd));
            run.plain.push_back(p);
        }
    }
    // The promotions in force: dates, weekday and time of day.
    std::vector<int> rows;
    gPromotionDateFits = false;
    // A zero moment matches nothing and leads to an empty valid set.
    if (run.shopOpen && !aStartDatetime.isZero()) {
        const QDate day = aStartDatetime.date();
        const size_t weekday = day.isValid() ? size_t(day.dayOfWeek() - 1) : 0;
        const int t = crSeconds(aStartDatetime);
        for (const TShopPromotion& p : run.plain) {
            // Both date bounds are inclusive: a promotion that starts or ends exactly at the
            // moment still counts.
            if (p.hasStart && p.start > aStartDatetime)
                continue;
            if (p.hasEnd && p.end < aStartDatetime)
                continue;
            if (!p.days[weekday])
                continue;
            // Set before the time of day is tested, so a promotion of 18:00 to 20:00 also sets it
            // for a row at 15:00 on a fitting day.
            gPromotionDateFits = true;
            if (p.validAt(t))
                rows.push_back(p.recNo);
        }
    }
    // The valid promotions as the last fill left them, untouched since: a pass that asks for
    // the promotions the previous pass had gets them without a copy.
    struct TLastFill
    {
        // Outlives the runs. The pointers are only compared, and the data versions show whether
        // either set was changed since the fill.
        const TClientDataSet* valid = nullptr;
        quint64 validVersion = 0;
        const TClientDataSet* source = nullptr;
        quint64 sourceVersion = 0;
        std::vector<int> rows;
    };
    static TLastFill last;
    // Applies to a run's first request only; later ones compare with run.rows instead.
    const bool asLeft = !run.filled && last.valid == valid && valid->Active() &&
                        valid->DataVersion() == last.validVersion && last.source == source &&
                        source && source->DataVersion() == last.sourceVersion && rows == last.rows;
    if (asLeft) {
        run.rows = std::move(rows);
        run.filled = true;
        // Raised from 0 although nothing was copied, so that this run's decisions are stamped with
        // a fill of their own.
        ++run.fills;
    }
    // For the same promotions within a run the fill number stays, and earlier decisions remain
    // usable. The cursor goes back to the first record because calcRowRebate may have moved it.
    if (asLeft || (run.filled && rows == run.rows && valid->Active())) {
        valid->First();
        return;
    }
    if (valid->Active()) {
        valid->EmptyDataSet();
    } else {
        // The fields are taken over once, when the valid set has none. Calculated and look-up
        // fields are left out, since only stored data is copied.
        if (valid->FieldCount() == 0 && crOpen(source))
            for (int i = 0; i < source->FieldCount(); ++i)
                if (source->Field(i)->FieldKind() == fkData) {
                    // A copy to choose from: what the shop's row left empty stays empty.
                    TFieldDef def = source->Field(i)->Def();
                    def.Required = false;
                    valid->AddField(def);
                }
        valid->CreateDataSet();
    }
    for (const int rec : rows) {
        // AppendValidPromotion: every field of the shop's promotion by name.
        TClientDataSet& walk = *run.shop;
        walk.SetRecNo(rec);
        valid->Append();
        for (int i = 0; i < walk.FieldCount(); ++i) {
            const TField* from = walk.Field(i);
            // Fields are matched by name; a null is skipped and so stays null in the new record.
            if (TField* to = valid->FindField(from->FieldName());
                to && to->FieldKind() == fkData && !from->IsNull())
                to->SetValue(from->Value());
        }
        valid->Post();
    }
    valid->First();
    // The versions are taken after the last Post, otherwise this fill itself would look like a
    // later change. The row list is copied here because the next line moves it away.
    last = {valid, valid->DataVersion(), source, source ? source->DataVersion() : 0, rows};
    run.rows = std::move(rows);
    run.filled = true;
    // A new fill number retires the decisions taken on the former promotions.
    ++run.fills;
}

namespace {

// The rebates of every row, or of the rows of aOnly, on the working copy.
void rebateOnClone(TClientDataSet& aConsume, const TBillRebates& aBill, TCalcLookups& aLookups,
                   const QSet<QString>* aOnly)
{
    // Rows are worked out as plain lines on the clone and written in one go; the bill's own set is
    // loaded back only if the edit count shows that a write changed something.
    TClientDataSet& clone = *TCashBaseBehavior::ConsumeCloneCds();
    loadClone(clone, aConsume);
    const int edits = gEditCount;
    const TConsumeRowFields fields(clone);
    // Timed rows are not added to the chosen ones, unlike in priceRows, so the test for them is
    // left empty.
    const TLineFilter wanted{aOnly, false, {}};
    std::vector<TBillLine> lines = readLines(clone, fields, &wanted);
    for (TBillLine& line : lines) {
        if (line.skipped || line.prior)
            continue;
        if (line.isOnlineDestine.get() == 1)
            resetOnlineRow(line);
        else
            calcRowRebate(line, aBill, aLookups);
    }
    writeLines(clone, fields, lines);
    if (gEditCount != edits)
        loadBack(aConsume, clone);
}

TBillRebates billRebates()
{
    // The checkout rebate counts only while the checkout record is being edited, inserted or has
    // pending changes; otherwise it stays at 100.
    TBillRebates bill;
    if (TClientDataSet* checkout = CdsDataSet(&TCdsDSSM::cdsCheckOut);
        crOpen(checkout) && !checkout->IsEmpty() &&
        (checkout->ChangeCount() > 0 || checkout->State() == dsEdit ||
         checkout->State() == dsInsert))
        bill.checkout = crCur(*checkout, u"F_REBATE", Currency(100));
    TCashCalcBehavior::GetTicketInfo(bill.billTicket);
    return bill;
}

} // namespace

void calcrows::rebateRowsOf(const QSet<QString>& aIDs)
{
    TClientDataSet* consume = TCashBaseBehavior::ConsumeCds();
    // An empty set means no work here, whereas a null pointer in rebateOnClone means every row.
    if (!crOpen(consume) || aIDs.isEmpty())
        return;
    const TBillRebates bill = billRebates();
    TCalcLookups lookups;
    // Must stay alive across the row loop, so that the rows share one walk of the shop's
    // promotions and the decisions.
    TPromotionRunScope promotions;
    rebateOnClone(*consume, bill, lookups, &aIDs);
}

// Rebates the row CurID, or every row for "-1". With goods packets on, CurID is not used to narrow
// the run and every row is done.
void TCashCalcBehavior::CalcConsumeRebate(const QString& CurID)
{
    LogInfo(u"CalcConsumeRebate 开始"_s);
    TClientDataSet* consume = ConsumeCds();
    if (!crOpen(consume))
        return;
    const TBillRebates bill = billRebates();
    TCalcLookups lookups;
    TPromotionRunScope promotions;
    const bool packets = gShopWorkerQueueParameter.IsUseGoodsPacket;

    if (CurID != u"-1"_s && !packets) {
        crClearFilter(*consume);
        consume->CheckBrowseMode();
        TClientDataSet* checkout = CdsDataSet(&TCdsDSSM::cdsCheckOut);
        // The checkout's calculation handler is detached while the rows are written and put back
        // on the normal path as well as before the exception is passed on; a new exit in between
        // must restore it too.
        auto calcFields = checkout ? checkout->OnCalcFields : nullptr;
        if (checkout)
            checkout->OnCalcFields = nullptr;
        try {
            // The bill's own records on a cursor of their own: the window's row stays
            // current, and look-up fields are not worked out for every row.
            const TKeptCursor rowsKept(consume);
            TClientDataSet& rows = *rowsKept;
            const TConsumeRowFields fields(rows);
            std::vector<TBillLine> lines = readLines(rows, fields);
            for (TBillLine& line : lines) {
                if (line.prior)
                    continue;
                // Online rows are reset whichever row was asked for; among the others only CurID
                // is worked out.
                if (line.isOnlineDestine.get() == 1)
                    resetOnlineRow(line);
                else if (line.id.get() == CurID)
                    calcRowRebate(line, bill, lookups);
            }
            writeLines(rows, fields, lines);
        } catch (...) {
            if (checkout)
                checkout->OnCalcFields = calcFields;
            throw;
        }
        if (checkout)
            checkout->OnCalcFields = calcFields;
        LogInfo(u"CalcConsumeRebate 结束"_s);
        return;
    }

    rebateOnClone(*consume, bill, lookups, nullptr);
    LogInfo(u"CalcConsumeRebate 结束"_s);
}

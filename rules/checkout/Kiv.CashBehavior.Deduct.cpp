/*
 * Computes performance and commission for the technician rows of a bill and writes them back into
 * those rows. CalcWorkerDeducts takes one snapshot of the shared lists in TDeductLookups, groups
 * the rows by line, condenses each line that has rows into a TLineDeduct through lineOf and hands
 * its rows to calcRowDeduct. There the template gives the rate, the line's base gives the
 * performance, and the commission follows from both, adjusted by the worker's quotient and the
 * seniority add-on. System and queue parameters are read from globals while the run goes on, so
 * they must be loaded beforehand.
 */
#include "Kiv.CashBehavior.Deduct.h"

#include "Kiv.CashBehavior.Calc.Rows.h"
#include "Kiv.CashPro.Loge.State.h"

#include "DataSetRoutines.h"
#include "DateTime.h"
#include "LadderCommission.h"
#include "Log4Kiv.h"
#include "MoneyRounding.h"
#include "ParameterRecord.h"
#include "datamodules/CdsDSSMUnt.h"
#include "SharedLookups.h"

#include <cmath>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;
using namespace calcrows;
using cashpro::logeInt;
using cashpro::percentOf;

namespace calcdeduct {
namespace {

const QString kMoneyType = u"元"_s;
const QString kPercentType = u"%"_s;

struct TRate
{
    Currency value;
    QString type;
};

// A row of the commission template (cdsVGoodsDeductDetailIsSale).
struct TTemplateRow
{
    int autoID = 0;
    // A percentage: calcRowDeduct takes this share of the line's base as performance, so 80 turns
    // a base of 200 into 160.
    Currency moneyFactor;
    TRate plain;
    TRate named;
    TRate added;
    TRate selected;
};

struct TWorkerFactors
{
    int isDeductEnable = 0;
    TRate plainQuotient;
    TRate namedQuotient;
    bool hasStart = false;
    TDateTime startWorking;
};

TTemplateRow templateOf(const TClientDataSet& aRow)
{
    TTemplateRow t;
    t.autoID = logeInt(aRow, u"F_AUTOID");
    t.moneyFactor = crCur(aRow, u"F_MONEYFACTOR");
    t.plain = {crCur(aRow, u"F_DEDUCT"), crStr(aRow, u"F_DEDUCTTYPE")};
    t.named = {crCur(aRow, u"F_NAMEDEDUCT"), crStr(aRow, u"F_NAMEDEDUCTTYPE")};
    t.added = {crCur(aRow, u"F_ADDDEDUCT"), crStr(aRow, u"F_ADDDEDUCTTYPE")};
    t.selected = {crCur(aRow, u"F_SelDeduct"), crStr(aRow, u"F_SelDeductType")};
    return t;
}

QString pairKey(const QString& a, const QString& b)
{
    // The separator keeps different pairs apart: without it "1" with "23" and "12" with "3" would
    // both become "123".
    return a + u'\x1f' + b;
}

// What one commission run reads of the shared lists, each walked once on a cursor of its
// own, so that the windows' filters and current rows stay as they are.
class TDeductLookups
{
public:
    // The maps are filled here and not changed afterwards, which is why templateRow and worker can
    // hand out pointers into them; such a pointer lives as long as this object. A list that is not
    // open leaves its map empty, and look-ups then answer as for an unknown key.
    TDeductLookups()
    {
        if (TClientDataSet* source = CdsDataSet(&TCdsDSSM::cdsVGoodsDeductDetailIsSale);
            crOpen(source)) {
            TClientDataSet walk;
            walk.CloneCursor(source, true);
            for (walk.First(); !walk.Eof(); walk.Next()) {
                const TTemplateRow t = templateOf(walk);
                const QString headShip = crStr(walk, u"F_HEADSHIPID");
                // A look-up by key finds the first row of the key.
                const QString goodsKey = pairKey(crStr(walk, u"F_GOODSID"), headShip);
                if (!m_byGoods.contains(goodsKey))
                    m_byGoods.insert(goodsKey, t.autoID);
                const QString key = pairKey(QString::number(t.autoID), headShip);
                if (!m_byAutoID.contains(key))
                    m_byAutoID.insert(key, t);
            }
        }
        if (TClientDataSet* source = CdsDataSet(&TCdsDSSM::cdsWorker); crOpen(source)) {
            TClientDataSet walk;
            walk.CloneCursor(source, true);
            for (walk.First(); !walk.Eof(); walk.Next()) {
                const QString id = crStr(walk, u"F_ARCHIVESID");
                if (m_workers.contains(id))
                    continue;
                TWorkerFactors w;
                w.isDeductEnable = logeInt(walk, u"F_ISDEDUCTENABLE");
                w.plainQuotient = {crCur(walk, u"F_DEDUCTQUOTIETY"),
                                   crStr(walk, u"F_DEDUCTQUOTIETYTYPE")};
                w.namedQuotient = {crCur(walk, u"F_NAMEDEDUCTQUOTIETY"),
                                   crStr(walk, u"F_NAMEDEDUCTQUOTIETYTYPE")};
                w.hasStart = crIsSet(walk, u"F_STARTWORKINGDATE");
                w.startWorking = crWhen(walk, u"F_STARTWORKINGDATE");
                m_workers.insert(id, w);
            }
        }
        if (TClientDataSet* source = CdsDataSet(&TCdsDSSM::cdsVLeave); crOpen(source)) {
            TClientDataSet walk;
            walk.CloneCursor(source, true);
            for (walk.First(); !walk.Eof(); walk.Next()) {
                const QString id = crStr(walk, u"F_WORKERID");
                // Rows without a day count are passed over, so a worker whose first row is blank
                // still gets the count of a later one. Counts are not summed: the first one found
                // stands.
                if (!m_leave.contains(id) && !crNull(walk, u"F_DAYCONT"))
                    m_leave.insert(id, crCur(walk, u"F_DAYCONT"));
            }
        }
    }

    // The template row's id of (goods, headship), if it has one.
    std::optional<int> autoIDOf(const QString& aGoodsID, const QString& aHeadShipID) const
    {
        const auto it = m_byGoods.constFind(pairKey(aGoodsID, aHeadShipID));
        return it == m_byGoods.cend() ? std::nullopt : std::optional<int>(*it);
    }
    const TTemplateRow* templateRow(int aAutoID, const QString& aHeadShipID) const
    {
        const auto it = m_byAutoID.constFind(pairKey(QString::number(aAutoID), aHeadShipID));
        return it == m_byAutoID.cend() ? nullptr : &*it;
    }
    const TWorkerFactors* worker(const QString& aArchivesID) const
    {
        const auto it = m_workers.constFind(aArchivesID);
        return it == m_workers.cend() ? nullptr : &*it;
    }
    std::optional<Currency> leaveDays(const QString& aWorkerID) const
    {
        const auto it = m_leave.constFind(aWorkerID);
        return it == m_leave.cend() ? std::nullopt : std::optional<Currency>(*it);
    }

private:
    QHash<QString, int> m_byGoods;
    QHash<QString, TTemplateRow> m_byAutoID;
    QHash<QString, TWorkerFactors> m_workers;
    QHash<QString, Currency> m_leave;
};

// What the row rules read of the line.
struct TLineDeduct
{
    QString id;
    QString receiveID;
    QString goodsID;
    QString ministerID;
    bool counted = true;
    bool isInputDeduct = false;
    bool quotientAllowed = true;
    bool hasMinister = false;
    bool isTeaGoods = false;
    Currency base;
    Currency cost;
    Currency factor;
    Currency amount;
    Currency rebate;
    Currency clientRebate;
};

bool isRecommendHeadShip(const TDeductRun& aRun, const QString& aHeadShipID)
{
    // The list holds quoted ids, so the id is quoted before the search: headship 7 is looked for
    // as '7'. An empty list means that no headship counts as recommending.
    const QString& list = aRun.techHeadShipIDs;
    return !list.isEmpty() && IsInCommaList(list, u'\'' + aHeadShipID + u'\'');
}

// The rate of the clock kinds: selected, named and added (the one worth more), named,
// added, plain.
TRate chooseRate(const TTemplateRow& t, bool aSelected, bool aNamed, bool aAdded)
{
    if (aSelected)
        return t.selected;
    // Rates of the same unit compare directly: named 10 and added 12 give the added rate, while 10
    // against 10 keeps the named one because the test is strict.
    if (aNamed && aAdded) {
        bool addWins = false;
        if (t.named.type == t.added.type)
            addWins = t.added.value > t.named.value;
        else if (t.named.type == kMoneyType)
            addWins = t.named.value < t.added.value * t.moneyFactor;
        else
            addWins = t.moneyFactor * t.named.value < t.added.value;
        return addWins ? t.added : t.named;
    }
    if (aNamed)
        return t.named;
    if (aAdded)
        return t.added;
    return t.plain;
}

// The seniority add-on of a worker for the commission w.
Currency seniorityAddOn(const TDeductRun& aRun, const TDeductLookups& aLookups,
                        const QString& aWorkerID, const TWorkerFactors* aWorker, Currency w)
{
    const TShopWorkerQueueParameter& p = gShopWorkerQueueParameter;
    if (!p.IsUseSycService || !aWorker || !aWorker->hasStart || p.SycServiceMonth <= 0)
        return Currency();
    // Service is measured at the moment of the run, not at the bill's date. Leave is rounded up to
    // whole days and moves the reference back: 2.5 days make it three days earlier.
    TDateTime reference = Clock::now();
    if (p.SycIsUseLeaveDay)
        if (const std::optional<Currency> days = aLookups.leaveDays(aWorkerID))
            reference = reference.addDays(-std::ceil(days->toDouble()));
    const TDateTime cutoff = GetCutoffDate(aRun.cutoffType, p.SycCalHalfMonthDay, reference);
    const int months = MonthsOfService(cutoff, aWorker->startWorking);
    if (months < p.SycServiceMonth)
        return Currency();
    // Only full steps pay: 14 months with a step of 6 give n = 2. A money value of 50 then adds
    // 100; a percent value of 5 adds 5 % of w twice, which is 8 for w = 80. Another mode text adds
    // nothing.
    const int n = months / p.SycServiceMonth;
    if (p.SycServiceMode == kMoneyType)
        return Currency(n) * Currency(p.SycServiceValue);
    if (p.SycServiceMode == kPercentType)
        return Currency(p.SycServiceValue) / Currency(100) * w * Currency(n);
    return Currency();
}

// Works on the current row of aRow, so the caller must position it first. The order matters:
// template id, rate fields, performance u, commission w, add-on, quotient. The configured rounding
// comes last, when the results are written.
void calcRowDeduct(TClientDataSet& aRow, const TLineDeduct& aLine, const TDeductLookups& aLookups,
                   const TDeductRun& aRun)
{
    const QString workerID = crStr(aRow, u"F_WORKERID");
    const TWorkerFactors* worker = aLookups.worker(workerID);
    bool counted = aLine.counted;
    if (counted && !worker && aRun.zeroUnknown) {
        LogError(u"提成计算: 员工["_s + workerID + u"]不在员工列表中, 消费号:"_s + aLine.id +
                 u" 业绩和提成记为0"_s);
        counted = false;
    }
    if (!counted) {
        // Zeros are written instead of skipping the row, because it may still hold amounts from an
        // earlier run. The rate fields stay as they are.
        crPut(aRow, u"F_MONEY", Currency());
        crPut(aRow, u"F_DEDUCT", Currency());
        crPut(aRow, u"F_RECEIVEID", aLine.receiveID);
        crPost(aRow);
        return;
    }
    const TSystemParameter& sys = gSystemParameter;
    const QString headShip = crStr(aRow, u"F_HEADSHIPID");
    const bool recommend = isRecommendHeadShip(aRun, headShip);
    const bool isMinister = workerID == aLine.ministerID;
    // The template id must be written before the template look-up below, which reads it back from
    // the row. The line's minister keeps the id already in the row, and so does a headship without
    // a template for the item.
    if (recommend && !isMinister)
        if (const std::optional<int> autoID = aLookups.autoIDOf(aLine.goodsID, headShip))
            crPutInt(aRow, u"F_GOODSDEDUCTAUTOID", *autoID);
    const bool named = logeInt(aRow, u"F_ISNAMED") == 1;
    if (!aLine.isInputDeduct) {
        if (const TTemplateRow* t =
                aLookups.templateRow(logeInt(aRow, u"F_GOODSDEDUCTAUTOID"), headShip)) {
            const TRate rate = chooseRate(*t, logeInt(aRow, u"F_SelClock") == 1, named,
                                          logeInt(aRow, u"F_ISADDCLOCK") == 1);
            crPut(aRow, u"F_MONEYFACTOR", t->moneyFactor);
            crPut(aRow, u"F_DEDUCTFACTOR", rate.value);
            // A template without a type for that clock leaves the row's own: the row may
            // not be posted without one.
            if (!rate.type.isEmpty())
                crPut(aRow, u"F_DEDUCTTYPE", rate.type);
        }
    }
    const Currency mf = crCur(aRow, u"F_MONEYFACTOR");
    const Currency df = crCur(aRow, u"F_DEDUCTFACTOR");
    const QString type = crStr(aRow, u"F_DEDUCTTYPE");

    Currency u;
    switch (sys.IsGrossProfitReduceCost) {
    case 1:
        u = percentOf(aLine.base - aLine.cost, mf);
        break;
    case 2: {
        // Both rebates scale the cost before it is deducted: 80 and 90 give 0.8 * 0.9 = 0.72, so a
        // cost of 50 counts as 36 and a base of 200 leaves 164 for the money factor.
        const Currency rebates =
            aLine.rebate / Currency(100) * (aLine.clientRebate / Currency(100));
        u = percentOf(aLine.base - aLine.cost * rebates, mf);
        break;
    }
    default:
        u = percentOf(aLine.base, mf);
        break;
    }

    Currency w;
    if (type == kPercentType) {
        w = percentOf(df, u) * aLine.factor;
    } else if (type == kMoneyType) {
        // A fixed sum is paid per unit: 20 for an amount of 3 is 60. In the recommending case
        // below it is 20, and an amount of -3 gives -20.
        Currency m = df * aLine.amount;
        if (aLine.hasMinister && !gShopWorkerQueueParameter.IsMinisterDuctForOnlyOneConsume &&
            isMinister && recommend && !aLine.isTeaGoods)
            // The recommending technician earns once per line, not per unit.
            m = aLine.amount < Currency() ? -df : df;
        w = m * aLine.factor;
    }

    // Taken from w before the quotient and added only when F_DEDUCT is written, so the quotient
    // does not scale the bonus. Recommending rows skip the quotient but still get the bonus.
    const Currency addOn = seniorityAddOn(aRun, aLookups, workerID, worker, w);

    if (!recommend) {
        const bool own =
            worker && (worker->isDeductEnable != 0 || type != kMoneyType) && aLine.quotientAllowed;
        // A quotient that does not apply is replaced by a neutral one, 100 for a percentage and 0
        // for money, so the arithmetic below needs no extra case. For a money commission the
        // worker must have isDeductEnable set; a percent commission does not ask for it.
        const auto quotient = [own](const TRate& aWorkerRate) {
            if (own)
                return aWorkerRate;
            return TRate{aWorkerRate.type != kMoneyType ? Currency(100) : Currency(),
                         aWorkerRate.type};
        };
        const TRate q =
            worker ? quotient(named ? worker->namedQuotient : worker->plainQuotient) : TRate{};
        // With w = 12, a money quotient of 5 gives 17 and a percent quotient of 110 gives 13.2.
        // Without a worker the unit is empty and w stays.
        if (q.type == kMoneyType)
            w = w + q.value;
        else if (q.type == kPercentType)
            w = percentOf(w, q.value);
    }

    crPut(aRow, u"F_MONEY", RoundMoneyByMode(sys.MoneyOddmentType, u));
    crPut(aRow, u"F_DEDUCT", RoundMoneyByMode(sys.DeductOddmentType, w + addOn));
    crPut(aRow, u"F_RECEIVEID", aLine.receiveID);
    crPost(aRow);
}

TLineDeduct lineOf(const TClientDataSet& aLine, const TDeductRun& aRun)
{
    const TSystemParameter& sys = gSystemParameter;
    const TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
    TLineDeduct l;
    l.id = crStr(aLine, u"F_ID");
    l.receiveID = crStr(aLine, u"F_RECEIVEID");
    l.goodsID = crStr(aLine, u"F_GOODSID");
    l.ministerID = crStr(aLine, u"F_MINISTERID");
    const TDeductGoods* goods = nullptr;
    if (aRun.goods)
        if (const auto it = aRun.goods->constFind(l.goodsID); it != aRun.goods->cend())
            goods = &*it;
    // A null goods map counts like an unlisted item. With zeroUnknown off the line is still
    // computed, with quotients allowed and none of the rules that depend on the item's type.
    if (!goods && aRun.zeroUnknown) {
        LogError(u"提成计算: 项目["_s + l.goodsID + u"]不在项目列表中, 消费号:"_s + l.id +
                 u" 业绩和提成记为0"_s);
        l.counted = false;
    }
    l.isInputDeduct = goods && goods->isInputDeduct;
    l.quotientAllowed = !(goods && goods->isSmall) || shop.IsUseWorkerFactorForSmallConsume;
    const QString type1 = goods ? goods->goodsType1ID : QString();
    // Items of these types earn nothing until the line has a start or an end time; one of the two
    // is enough.
    if (!type1.isEmpty() && IsInCommaList(shop.NotStartIsFreedGoodType, type1) &&
        !crIsSet(aLine, u"F_STARTDATETIME") && !crIsSet(aLine, u"F_ENDDATETIME"))
        l.counted = false;
    l.isTeaGoods = !type1.isEmpty() && IsInCommaList(shop.DefaultTeaType, type1);
    l.amount = crCur(aLine, u"F_AMOUNT");
    l.rebate = crCur(aLine, u"F_REBATE", Currency(100));
    l.clientRebate = crCur(aLine, u"F_CLIENTREBATE", Currency(100));
    // AppendConsume charges nothing for a times line, so its base is the list value kept in
    // F_OLDSUM.
    if (logeInt(aLine, u"F_ISTIME") == 1)
        l.base = crCur(aLine, u"F_OLDSUM");
    else if (sys.DeductType == 0)
        l.base = percentOf(crCur(aLine, u"F_GATHERINGSUM"), l.clientRebate);
    else
        l.base = crCur(aLine, u"F_RECEIVABLESUM");
    l.cost = l.counted ? l.amount * crCur(aLine, u"F_COST") : Currency();
    l.factor = Currency(1);
    // This must come after the base is chosen above, because it replaces that base, for times
    // lines as well. A PresentRebate of 50 gives a factor of 0.5, which halves the commission but
    // leaves the performance unscaled. A rebate of zero is treated like a gift.
    if (logeInt(aLine, u"F_ISPRESENT") == 1 || l.rebate.isZero()) {
        l.factor = sys.PresentRebate / Currency(100);
        l.base = crCur(aLine, u"F_RECEIVABLESUM");
    }
    l.hasMinister = !aRun.techHeadShipIDs.isEmpty() && !l.ministerID.isEmpty();
    return l;
}

// The technician rows of every line, by line id, in the rows' order.
QHash<QString, std::vector<int>> rowsByLine(TClientDataSet& aRows)
{
    QHash<QString, std::vector<int>> out;
    // The record numbers hold for the whole run, since it only edits rows through this cursor and
    // neither adds nor deletes any.
    for (aRows.First(); !aRows.Eof(); aRows.Next())
        out[crStr(aRows, u"F_CONSUMEID")].push_back(aRows.RecNo());
    return out;
}

} // namespace

TDeductRate DetailRate(const TClientDataSet& aDetail, bool aNamed, bool aAdded)
{
    // Passes false for the selected clock, so the template's selected rate is not returned here
    // even if the row has one.
    const TRate r = chooseRate(templateOf(aDetail), false, aNamed, aAdded);
    return {r.value, r.type};
}

QHash<QString, TDeductGoods> GoodsOfList()
{
    QHash<QString, TDeductGoods> out;
    TClientDataSet* source = CdsDataSet(&TCdsDSSM::cdsVGoods);
    if (!crOpen(source))
        return out;
    TClientDataSet walk;
    walk.CloneCursor(source, true);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        const QString id = crStr(walk, u"F_ID");
        if (out.contains(id))
            continue;
        TDeductGoods g;
        g.isInputDeduct = logeInt(walk, u"F_ISINPUTDEDUCT") == 1;
        g.isSmall = logeInt(walk, u"F_ISSMALL") == 1;
        g.goodsType1ID = crStr(walk, u"F_GOODSTYPE1ID");
        out.insert(id, g);
    }
    return out;
}

void CalcWorkerDeducts(TClientDataSet& aLines, TClientDataSet& aRows, const TDeductRun& aRun)
{
    if (!crOpen(&aLines) || !crOpen(&aRows))
        return;
    const TDeductLookups lookups;
    TClientDataSet lines;
    lines.CloneCursor(&aLines, true);
    TClientDataSet rows;
    rows.CloneCursor(&aRows, true);
    const QHash<QString, std::vector<int>> byLine = rowsByLine(rows);
    for (lines.First(); !lines.Eof(); lines.Next()) {
        const QString id = crStr(lines, u"F_ID");
        const auto it = byLine.constFind(id);
        // Leaving before lineOf also means that a line without technician rows logs no warning
        // about an unknown item.
        if (it == byLine.cend())
            continue;
        const TLineDeduct line = lineOf(lines, aRun);
        for (const int rec : *it) {
            rows.SetRecNo(rec);
            calcRowDeduct(rows, line, lookups, aRun);
        }
    }
}

} // namespace calcdeduct

// The technician rows of a line and the commission rules they follow.

#include "Kiv.CashBehavior.h"

#include "Kiv.CashBehavior.Calc.Rows.h"
#include "Kiv.CashBehavior.Deduct.h"

#include "AppInfo.h"
#include "DataSetRoutines.h"
#include "DateTime.h"
#include "ParameterRecord.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/ClientDataSet.h"

#include <QSet>

#include <optional>
#include <vector>

using namespace Qt::StringLiterals;
using namespace calcrows;

namespace {

// A commission rule row of an item, as read from cdsVGoodsDeductDetailIsSale.
struct TDetail
{
    // Identifies the rule: it is stored in the worker row as F_GOODSDEDUCTAUTOID, and
    // RefreshConsumeWorkerDeducts uses it to remember which rules are already taken. Two rules of
    // one headship differ by this key, so it must not be replaced by the headship.
    int autoID = 0;
    QString headShip;
    Currency moneyFactor;
    // The two flags of a row, named and added clock, give four combinations, and each has its own
    // rate. All four are read at once, so the rate can be chosen later without going back to the
    // list.
    calcdeduct::TDeductRate plain;
    calcdeduct::TDeductRate named;
    calcdeduct::TDeductRate namedAdded;
    calcdeduct::TDeductRate added;
};

// The rules of aGoodsID in the list's order.
std::vector<TDetail> detailsOf(const QString& aGoodsID)
{
    std::vector<TDetail> out;
    TClientDataSet* source = CdsDataSet(&TCdsDSSM::cdsVGoodsDeductDetailIsSale);
    // An empty item id or a list that is not open gives no rules. Callers treat that the same as
    // an item without commission.
    if (aGoodsID.isEmpty() || !crOpen(source))
        return out;
    TClientDataSet walk;
    // The walk runs on a clone, so the shared list keeps its own cursor position while the rows
    // are scanned.
    walk.CloneCursor(source, true);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        if (crStr(walk, u"F_GOODSID") != aGoodsID)
            continue;
        TDetail d;
        d.autoID = crNum(walk, u"F_AUTOID");
        d.headShip = crStr(walk, u"F_HEADSHIPID");
        d.moneyFactor = crCur(walk, u"F_MONEYFACTOR");
        d.plain = calcdeduct::DetailRate(walk, false, false);
        d.named = calcdeduct::DetailRate(walk, true, false);
        d.namedAdded = calcdeduct::DetailRate(walk, true, true);
        d.added = calcdeduct::DetailRate(walk, false, true);
        out.push_back(d);
    }
    return out;
}

// Matches by exact headship and skips rules whose autoID is in aUsed; with the default empty set
// the first match wins. The result points into aDetails, so the vector must outlive it. Null means
// the headship has no free rule.
const TDetail* firstOfHeadShip(const std::vector<TDetail>& aDetails, const QString& aHeadShip,
                               const QSet<int>& aUsed = {})
{
    for (const TDetail& d : aDetails)
        if (d.headShip == aHeadShip && !aUsed.contains(d.autoID))
            return &d;
    return nullptr;
}

// The reference belongs to d and is valid only as long as d is.
const calcdeduct::TDeductRate& rateOf(const TDetail& d, bool aNamed, bool aAdded)
{
    if (aNamed)
        return aAdded ? d.namedAdded : d.named;
    return aAdded ? d.added : d.plain;
}

// The row's rule: headship, performance ratio, rule key and the rate of its clock.
void applyDetail(TClientDataSet& aRow, const TDetail& d, bool aNamed, bool aAdded)
{
    // Only writes fields, without Edit or Post, so the row must already be in edit or insert state
    // and the caller posts it. The flags come in as arguments and are not stored here; the caller
    // has to keep F_ISNAMED and F_ISADDCLOCK in step with them.
    const calcdeduct::TDeductRate& r = rateOf(d, aNamed, aAdded);
    aRow.FieldByName(u"F_HEADSHIPID"_s)->SetAsString(d.headShip);
    aRow.FieldByName(u"F_MONEYFACTOR"_s)->SetAsCurrency(d.moneyFactor);
    aRow.FieldByName(u"F_GOODSDEDUCTAUTOID"_s)->SetAsInteger(d.autoID);
    aRow.FieldByName(u"F_DEDUCTFACTOR"_s)->SetAsCurrency(r.value);
    // The rate's type is written only where the dataset has the column, while the other rule
    // fields are taken as present.
    if (TField* type = aRow.FindField(u"F_DEDUCTTYPE"))
        type->SetAsString(r.type);
}

// Takes ids rather than positions because each Delete moves the cursor. The inner loop repeats
// until Locate fails, so rows sharing an id all go, and an id that is no longer there is skipped.
void removeRows(TClientDataSet& aRows, const std::vector<QString>& aIDs)
{
    for (const QString& id : aIDs)
        while (aRows.Locate(u"F_ID"_s, OleVariant(id)))
            aRows.Delete();
}

// A closed list or a null price counts as zero, which makes such an item the cheaper one when two
// prices are compared.
Currency goodsPriceValue(const QString& aGoodsID)
{
    TClientDataSet* goods = CdsDataSet(&TCdsDSSM::cdsVGoods);
    if (!crOpen(goods))
        return {};
    const OleVariant v = goods->Lookup(u"F_ID"_s, {OleVariant(aGoodsID)}, u"F_PRICE"_s);
    return v.isNull() ? Currency() : v.toCurrency();
}

} // namespace

// Builds one worker's piece of F_WORKERDEDUCT from the current record, so the headship, factor and
// named flag must be set before the call. Number 12, headship 技师 and factor 100 give "12技师100%";
// with F_ISNAMED at 1 a plus sign follows the number.
QString TCashBehavior::WorkerDeductPart(const TClientDataSet& aRow)
{
    const QString worker = crStr(aRow, u"F_WORKERID");
    const QString number = FindWorkerIDByArchivesID(worker);
    QString headship = crStr(aRow, u"F_HEADSHIPNAME");
    if (headship.isEmpty()) {
        // The headship's name ("12+技师100%"); its id when the headship list does not know it.
        headship = crStr(aRow, u"F_HEADSHIPID");
        if (TClientDataSet* list = CdsDataSet(&TCdsDSSM::cdsHeadShip); crOpen(list)) {
            const OleVariant name = list->Lookup(u"F_ID"_s, {OleVariant(headship)}, u"F_NAME"_s);
            if (!name.isNull() && !name.toString().isEmpty())
                headship = name.toString();
        }
    }
    // A worker whose archive id resolves to no number is shown by the archive id itself, so the
    // piece still says who is meant.
    return (number.isEmpty() ? worker : number) +
           (crNum(aRow, u"F_ISNAMED") == 1 ? u"+"_s : QString()) + headship +
           crCur(aRow, u"F_MONEYFACTOR").toString() + u'%';
}

// Re-reads the item's rules and gives the row the first one of its headship. False means no rule
// matched and the row is unchanged. Rules used by other rows are not considered here, unlike in
// RefreshConsumeWorkerDeducts. The row must be in edit or insert state.
bool TCashBehavior::ApplyDeductRule(TClientDataSet& aRow, const QString& aGoodsID)
{
    const std::vector<TDetail> details = detailsOf(aGoodsID);
    const TDetail* d = firstOfHeadShip(details, crStr(aRow, u"F_HEADSHIPID"));
    if (!d)
        return false;
    applyDetail(aRow, *d, crNum(aRow, u"F_ISNAMED") == 1, crNum(aRow, u"F_ISADDCLOCK") == 1);
    return true;
}

// Writes the worker row first, because the line's text is built from it, and then the line.
// Without a worker id or a matching rule no worker row is added, yet the line is still written
// with an empty text.
bool TCashBehavior::AppendConsumeWorker(const QString& aReceivedID, const QString& aGoodsID,
                                        const QString& aWorkerID, const QString& aHeadShipId,
                                        const QString& aConsumeId,
                                        const QString& aConsumeWorkerID,
                                        const QString& aDelayConsumeId, TClientDataSet& aConsume,
                                        TClientDataSet& aConsumeWorker, bool aIsNamedClock,
                                        bool aIsAddClock)
{
    if (!aConsume.Active() || !aConsumeWorker.Active() || aReceivedID.isEmpty() ||
        aGoodsID.isEmpty())
        return false;
    // The new line's id is only peeked here, because the worker row needs it before the line
    // exists. The line takes it for real further down with NextTemporaryID, so no other temporary
    // id may be drawn in between, or the worker row would point at a different line.
    const QString consumeID = aConsumeId.isEmpty() ? PeekTemporaryID()
                                                   : aConsumeId;
    QString text;
    if (!aWorkerID.isEmpty()) {
        const std::vector<TDetail> details = detailsOf(aGoodsID);
        // Without a headship the item's first rule decides, and applyDetail then gives the row
        // that rule's headship. A given headship must match exactly.
        const TDetail* d = aHeadShipId.isEmpty()
                               ? (details.empty() ? nullptr : &details.front())
                               : firstOfHeadShip(details, aHeadShipId);
        if (d) {
            aConsumeWorker.Append();
            aConsumeWorker.FieldByName(u"F_ENTERDATETIME"_s)->SetAsDateTime(Clock::now());
            aConsumeWorker.FieldByName(u"F_ID"_s)->SetAsString(
                aConsumeWorkerID.isEmpty() ? NextConsumeWorkerID() : aConsumeWorkerID);
            aConsumeWorker.FieldByName(u"F_CONSUMEID"_s)->SetAsString(consumeID);
            aConsumeWorker.FieldByName(u"F_DEDUCT"_s)->SetAsCurrency(Currency());
            aConsumeWorker.FieldByName(u"F_MONEY"_s)->SetAsCurrency(Currency());
            aConsumeWorker.FieldByName(u"F_WALKTHROUGHINDEX"_s)->SetAsInteger(0);
            aConsumeWorker.FieldByName(u"F_ISSTOPWALKTHROUGH"_s)->SetAsInteger(0);
            aConsumeWorker.FieldByName(u"F_RECEIVEID"_s)->SetAsString(aReceivedID);
            aConsumeWorker.FieldByName(u"F_ISADDCLOCK"_s)->SetAsInteger(aIsAddClock ? 1 : 0);
            aConsumeWorker.FieldByName(u"F_ISNAMED"_s)->SetAsInteger(aIsNamedClock ? 1 : 0);
            aConsumeWorker.FieldByName(u"F_WORKERID"_s)->SetAsString(aWorkerID);
            applyDetail(aConsumeWorker, *d, aIsNamedClock, aIsAddClock);
            aConsumeWorker.Post();
            text = WorkerDeductPart(aConsumeWorker);
        }
    }
    // A line that already exists gets only its text changed; its prices and flags stay as they
    // are. Otherwise a full line is appended below.
    if (aConsume.Locate(u"F_ID"_s, OleVariant(consumeID))) {
        aConsume.Edit();
        aConsume.FieldByName(u"F_WORKERDEDUCT"_s)->SetAsString(text);
        aConsume.Post();
        return false;
    }
    TClientDataSet goods;
    if (TClientDataSet* list = CdsDataSet(&TCdsDSSM::cdsVGoods); crOpen(list)) {
        crClearFilter(*list);
        goods.CloneCursor(list, true);
        goods.Locate(u"F_ID"_s, OleVariant(aGoodsID));
    }
    // Fields the line dataset does not have are skipped, so the same list of values suits datasets
    // with fewer columns.
    const auto put = [&aConsume](QStringView f, const OleVariant& v) {
        if (TField* field = aConsume.FindField(f))
            field->SetValue(v);
    };
    aConsume.Append();
    put(u"F_RECEIVEID", aReceivedID);
    put(u"F_ID", aConsumeId.isEmpty() ? NextTemporaryID() : aConsumeId);
    put(u"F_ISPRIOR", 0);
    put(u"F_USERID", gUserName);
    put(u"F_ENTERDATETIME", OleVariant(Clock::now()));
    put(u"F_AMOUNT", OleVariant(Currency(1)));
    put(u"F_ISPRESENT", 0);
    put(u"F_Rebate", OleVariant(Currency(100)));
    put(u"F_ISPROMOTION", 0);
    put(u"F_ISTOGO", 0);
    put(u"F_ISADDCLOCK", aIsAddClock ? 1 : 0);
    put(u"F_ISROOMCOST", 0);
    // Rebates are percentages and 100 means full price, so the new line starts with its receivable
    // and gathering sums at the item's price.
    for (const char16_t* f : {u"F_CLIENTREBATE", u"F_CLIENTGOODSREBATE", u"F_PROMOTIONREBATE",
                              u"F_TICKETREBATE", u"F_CHECKOUTREBATE"})
        put(f, OleVariant(Currency(100)));
    put(u"F_GOODSID", aGoodsID);
    put(u"F_ISTIME", 0);
    put(u"F_TIMEMEMBERID", OleVariant());
    const Currency price = crCur(goods, u"F_Price");
    put(u"F_PRICE", OleVariant(price));
    put(u"F_CANREBATE", crNum(goods, u"F_CanRebate"));
    put(u"F_OLDPRICE", OleVariant(crCur(goods, u"F_PRICE")));
    put(u"F_STATE", crStr(goods, u"F_State"));
    put(u"F_ISSTORAGE", crNum(goods, u"F_ISSTORAGE"));
    const Currency cost = crCur(goods, u"F_Cost");
    // With cost type 元 the cost is an amount and is taken as it stands. With other types it is a
    // percentage of the price: price 200 and cost 15 give 30.
    put(u"F_COST", OleVariant(crStr(goods, u"F_CostType") == u"元"_s
                                  ? cost
                                  : price * cost / Currency(100)));
    put(u"F_OLDSUM", OleVariant(price));
    put(u"F_RECEIVABLESUM", OleVariant(price));
    put(u"F_GATHERINGSUM", OleVariant(price * Currency(100) / Currency(100)));
    // A line without workers stores null rather than an empty string, the same form
    // RefreshConsumeWorkerDeducts leaves behind.
    put(u"F_WORKERDEDUCT", text.isEmpty() ? OleVariant() : OleVariant(text));
    put(u"F_DELAY", 0);
    if (!aDelayConsumeId.isEmpty())
        put(u"F_DELAYID", aDelayConsumeId);
    aConsume.Post();
    return false;
}

// Brings the worker rows of the current line into step with the rules of its item: technicians
// first, then the supervisor, then the text built from both. oIsEditShowWorker is only ever raised
// here, never cleared, so the caller must initialise it.
void TCashBehavior::RefreshConsumeWorkerDeducts(bool& oIsEditShowWorker)
{
    TClientDataSet* consume = ConsumeCds();
    TClientDataSet* workers = ConsumeWorkerCds();
    if (!crRows(consume) || !crOpen(workers))
        return;
    TClientDataSet& line = *consume;
    const QString lineID = crStr(line, u"F_ID");
    const QString goodsID = crStr(line, u"F_GOODSID");
    const bool addClock = crNum(line, u"F_ISADDCLOCK") == 1;
    const QString ministerID = crStr(line, u"F_MINISTERID");
    const QString ministerGoods = crStr(line, u"F_MINISTERGOODSID");

    // The supervisor's headship. The line keeps the supervisor's archive number; the worker
    // list is keyed by worker number, so the number is looked up first (a supervisor whose
    // numbers differ would otherwise get another worker's headship).
    QString ministerHeadShip;
    if (!ministerID.isEmpty() && !ministerGoods.isEmpty()) {
        const QString number = FindWorkerIDByArchivesID(ministerID);
        TClientDataSet* names = CdsDataSet(&TCdsDSSM::cdsWorkerNameList);
        if (!number.isEmpty() && crOpen(names)) {
            const OleVariant h =
                names->Lookup(u"F_ID"_s, {OleVariant(number)}, u"F_HEADSHIPID"_s);
            if (!h.isNull())
                ministerHeadShip = GetMinisterHeadshipID(
                    CdsDataSet(&TCdsDSSM::cdsMinisterHeadship), h.toString(), gShopID);
        }
    }

    const std::vector<TDetail> details = detailsOf(goodsID);
    TClientDataSet rows;
    // The clone has a cursor of its own but shares the records, so searching does not move the
    // cursor of the worker dataset, while edits and deletions do reach it.
    rows.CloneCursor(workers, true);
    // Splits the line's rows by headship alone: a row with the supervisor's headship is the
    // supervisor's, the others are technicians'. With no supervisor headship they all count as
    // technicians'. Ids are collected before anything is edited, so later changes cannot disturb
    // the walk.
    const auto rowsOfLine = [&](bool aMinister) {
        std::vector<QString> ids;
        for (rows.First(); !rows.Eof(); rows.Next()) {
            if (crStr(rows, u"F_CONSUMEID") != lineID)
                continue;
            const bool isMinisterRow =
                !ministerHeadShip.isEmpty() && crStr(rows, u"F_HEADSHIPID") == ministerHeadShip;
            if (isMinisterRow == aMinister)
                ids.push_back(crStr(rows, u"F_ID"));
        }
        return ids;
    };

    QStringList parts;
    const std::vector<QString> technicians = rowsOfLine(false);
    if (!details.empty() || !technicians.empty()) {
        // Each row keeps a rule of its own headship that no earlier row took.
        QSet<int> used;
        std::vector<QString> drop;
        int kept = 0;
        for (const QString& id : technicians) {
            if (!rows.Locate(u"F_ID"_s, OleVariant(id)))
                continue;
            // With rules 1 and 2 for headship A and rule 3 for B, three rows of A take rule 1,
            // rule 2 and nothing. The third row is dropped, and kept is 2 against 3 rules, which
            // raises the flag.
            const TDetail* d = firstOfHeadShip(details, crStr(rows, u"F_HEADSHIPID"), used);
            if (!d) {
                drop.push_back(id);
                continue;
            }
            used.insert(d->autoID);
            rows.Edit();
            // The added-clock flag follows the line, while the named flag stays the row's own.
            // Both must be settled before the rate is picked.
            rows.FieldByName(u"F_ISADDCLOCK"_s)->SetAsInteger(addClock ? 1 : 0);
            applyDetail(rows, *d, crNum(rows, u"F_ISNAMED") == 1, addClock);
            rows.Post();
            parts << WorkerDeductPart(rows);
            ++kept;
        }
        removeRows(rows, drop);
        // An item with no rules drops its technicians without raising the flag, since there is no
        // rule left to fill.
        if (!details.empty() && kept != int(details.size()))
            oIsEditShowWorker = true;
    }

    if (!ministerHeadShip.isEmpty()) {
        const std::vector<QString> ministerRows = rowsOfLine(true);
        // Returns a copy, because the rule list lives only inside this call and a pointer into it
        // would dangle.
        const auto ruleOf = [&](const QString& aGoods) -> std::optional<TDetail> {
            const std::vector<TDetail> ds = detailsOf(aGoods);
            if (const TDetail* d = firstOfHeadShip(ds, ministerHeadShip))
                return *d;
            return std::nullopt;
        };
        const auto dropMinister = [&] { removeRows(rows, ministerRows); };
        const auto apply = [&](const TDetail& d) {
            // An existing supervisor row is reused, so repeated refreshes do not pile up new ones.
            if (!ministerRows.empty() && rows.Locate(u"F_ID"_s, OleVariant(ministerRows.front()))) {
                rows.Edit();
            } else {
                rows.Append();
                rows.FieldByName(u"F_ENTERDATETIME"_s)->SetAsDateTime(Clock::now());
                // Every new row takes the next id, so no two new rows share one.
                rows.FieldByName(u"F_ID"_s)->SetAsString(NextConsumeWorkerID());
                rows.FieldByName(u"F_CONSUMEID"_s)->SetAsString(lineID);
                rows.FieldByName(u"F_DEDUCT"_s)->SetAsCurrency(Currency());
                rows.FieldByName(u"F_MONEY"_s)->SetAsCurrency(Currency());
                rows.FieldByName(u"F_RECEIVEID"_s)->SetAsString(crStr(line, u"F_RECEIVEID"));
                rows.FieldByName(u"F_ISADDCLOCK"_s)->SetAsInteger(0);
                rows.FieldByName(u"F_ISNAMED"_s)->SetAsInteger(0);
                rows.FieldByName(u"F_WALKTHROUGHINDEX"_s)->SetAsInteger(0);
                if (TField* stop = rows.FindField(u"F_ISSTOPWALKTHROUGH"))
                    stop->SetAsInteger(0);
                rows.FieldByName(u"F_WORKERID"_s)->SetAsString(ministerID);
            }
            // The supervisor is paid at the rate without added clock, whatever the line says.
            applyDetail(rows, d, crNum(rows, u"F_ISNAMED") == 1, false);
            rows.Post();
            parts << WorkerDeductPart(rows);
        };
        const std::optional<TDetail> own = ruleOf(goodsID);
        // The new item must have a rule for the supervisor's headship before the shop parameter is
        // even looked at; without one the supervisor's rows go.
        if (!own) {
            dropMinister();
        } else if (goodsID == ministerGoods) {
            apply(*own);
        } else {
            // Reached only when the line's item differs from the one recorded for the supervisor.
            // At 0 the supervisor's rows are removed, at 1 the new item's rule applies, at 2 the
            // prices decide, and at 3 the rule of the default item is used.
            switch (gShopWorkerQueueParameter.ChangeConsumeForMinisterCostDuct) {
            case 0:
                dropMinister();
                break;
            case 1:
                apply(*own);
                break;
            case 2: {
                // The supervisor earns by the cheaper of the two items (the new one on a tie).
                const bool newCheaper =
                    goodsPriceValue(goodsID) <= goodsPriceValue(ministerGoods);
                if (const std::optional<TDetail> d = newCheaper ? own : ruleOf(ministerGoods))
                    apply(*d);
                break;
            }
            case 3: {
                const QString fallback = gSystemParameter.DefaultGoodsId;
                // No default item, or one without a rule for this headship, ends like 0: the rows
                // are removed.
                const std::optional<TDetail> d =
                    fallback.isEmpty() ? std::nullopt : ruleOf(fallback);
                if (d)
                    apply(*d);
                else
                    dropMinister();
                break;
            }
            default:
                break;
            }
        }
    }

    // The text names exactly the rows the line keeps: a text naming deleted technicians
    // would fail the count check of the save.
    if (consume->Locate(u"F_ID"_s, OleVariant(lineID))) {
        TField* text = consume->FieldByName(u"F_WORKERDEDUCT"_s);
        // Technicians come first and the supervisor last, joined by a bar, as in
        // "12技师100%|15+技师100%".
        const QString now = parts.join(u'|');
        // The line is posted only when its text changes. Null also reads as an empty string, so
        // the second test is what finds a stored empty string and turns it into null.
        if (text->AsString() != now || (now.isEmpty() && !text->IsNull())) {
            consume->Edit();
            if (now.isEmpty())
                text->Clear();
            else
                text->SetAsString(now);
            consume->Post();
        }
    }
}

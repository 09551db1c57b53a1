/*
 * Looks coupons up on the server and decides whether one may go on the bill, which line it fits
 * and what the bill's coupons add up to. A row from FindByNumber or FindByHolder can go on to
 * CheckFound, which ends in CheckCouponRules; KindOf tells that rule and Totals what kind a coupon
 * is. No state is kept between calls: types, lines and coupons come in as datasets, and the loops
 * walk cloned cursors so that the caller's current row stays put.
 */
#include "InputTicketLogic.h"

#include "TicketRecord.h"

#include "proxies/BaseInfoRuleClient.h"
#include "proxies/TicketRuleClient.h"

#include "dataset/ClientDataSet.h"

#include <cstdlib>

using namespace Qt::StringLiterals;

namespace input_ticket_logic {

QString itlText(const TClientDataSet& aRow, QStringView aField)
{
    return TInputTicketLogic::Text(aRow, aField);
}

int itlInteger(const TClientDataSet& aRow, QStringView aField, int aNull = 0)
{
    return TInputTicketLogic::Integer(aRow, aField, aNull);
}

Currency itlMoney(const TClientDataSet& aRow, QStringView aField)
{
    return TInputTicketLogic::Money(aRow, aField);
}

// Whole units, halves to the even neighbour.
std::int64_t itlWholeUnits(Currency aValue)
{
    // Works on the raw integer, so no floating point enters: 2.5 gives 2, 3.5 gives 4 and -3.5
    // gives -4. The division truncates towards zero, which is why the step away from zero takes
    // the sign of the raw value.
    const std::int64_t raw = aValue.raw();
    std::int64_t units = raw / Currency::Scale;
    const std::int64_t rest = std::abs(raw % Currency::Scale);
    const std::int64_t sign = raw < 0 ? -1 : 1;
    if (rest * 2 > Currency::Scale || (rest * 2 == Currency::Scale && units % 2 != 0))
        units += sign;
    return units;
}

// The row of type aTypeID in the types, on a cursor of its own.
bool itlFindType(TClientDataSet* aTypes, const QString& aTypeID, TClientDataSet& oWalk)
{
    if (!aTypes || !aTypes->Active() || aTypeID.isEmpty())
        return false;
    // The clone moves instead of aTypes, and the filter is switched off on it so that a type
    // hidden in the caller's view is still found. On success oWalk stays on the matching row for
    // the caller to read.
    oWalk.CloneCursor(aTypes, true);
    oWalk.SetFiltered(false);
    for (oWalk.First(); !oWalk.Eof(); oWalk.Next())
        if (itlText(oWalk, u"F_ID") == aTypeID)
            return true;
    return false;
}

} // namespace input_ticket_logic

using namespace input_ticket_logic;

QString TInputTicketLogic::Text(const TClientDataSet& aRow, QStringView aField)
{
    const TField* f = aRow.FindField(aField);
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

int TInputTicketLogic::Integer(const TClientDataSet& aRow, QStringView aField, int aNull)
{
    const TField* f = aRow.FindField(aField);
    return f && !f->IsNull() ? f->AsInteger() : aNull;
}

Currency TInputTicketLogic::Money(const TClientDataSet& aRow, QStringView aField)
{
    const TField* f = aRow.FindField(aField);
    return f && !f->IsNull() ? f->AsCurrency() : Currency();
}

OleVariant TInputTicketLogic::FindByNumber(const QString& aText)
{
    // The row is tested in a dataset of its own, while the answer goes back as it came. A row
    // whose F_ID and F_SNID both differ from the text is replaced by the list EmptyList() gives,
    // so the caller sees no match.
    const OleVariant found = FullRow(aText);
    TClientDataSet row;
    row.SetData(found);
    // The read answers the first coupon of a printed code too; anything else is no match.
    if (row.Active() && !row.IsEmpty() && itlText(row, u"F_ID") != aText &&
        itlText(row, u"F_SNID") != aText)
        return FullRow(QString());
    return found;
}

OleVariant TInputTicketLogic::FullRow(const QString& aID)
{
    return TTicketRuleClient().GetByAutoId(aID);
}

OleVariant TInputTicketLogic::FindByHolder(const QString& aText)
{
    return TTicketRuleClient().GetByNameCradIDPhone(aText);
}

bool TInputTicketLogic::EnteredElsewhere(const QString& aText)
{
    // The server call answers true when the number is free, so its answer is turned round here.
    return !TTicketRuleClient().CheckReceiveIDBySNID(aText);
}

OleVariant TInputTicketLogic::EmptyList()
{
    return FullRow(QString());
}

OleVariant TInputTicketLogic::CouponTypes()
{
    return TBaseInfoRuleClient().GetAll(14, false, false);
}

TInputTicketLogic::TRefusal
TInputTicketLogic::CheckFound(TClientDataSet& aFound, bool aEnteredElsewhere, const QDateTime& aNow,
                              TClientDataSet* aTypes, TClientDataSet& aBillCoupons,
                              const QString& aStationShop, QString& oMessage)
{
    // A coupon typed by its own id carries no printed number: the id names it then.
    QString number = itlText(aFound, u"F_SNID");
    if (number.isEmpty())
        number = itlText(aFound, u"F_ID");
    // The order decides which refusal is told: a coupon both used and run out answers Used, and
    // the coupon rules are asked only when the three earlier checks pass.
    if (itlInteger(aFound, u"F_STATE") == int(TicketRecord::TState::Used)) {
        oMessage = TicketRecord::usedText(number);
        return TRefusal::Used;
    }
    // A coupon with a null or missing end date does not run out.
    const TField* end = aFound.FindField(u"F_ENDDATE");
    if (end && !end->IsNull() && TicketRecord::isExpired(end->AsDateTime().toDateTime(), aNow)) {
        oMessage = TicketRecord::expiredText(number);
        return TRefusal::Other;
    }
    if (aEnteredElsewhere) {
        oMessage = TicketRecord::enteredElsewhereText(number);
        return TRefusal::Other;
    }
    oMessage =
        CheckCouponRules(aTypes, itlText(aFound, u"F_TYPE"), true, itlText(aFound, u"F_SENDSHOPID"),
                         itlText(aFound, u"F_ID"), aBillCoupons, aStationShop);
    return oMessage.isEmpty() ? TRefusal::None : TRefusal::Rules;
}

QString TInputTicketLogic::CheckCouponRules(TClientDataSet* aTypes, const QString& aTypeID,
                                            bool aByNumber, const QString& aSentShop,
                                            const QString& aCouponID, TClientDataSet& aBillCoupons,
                                            const QString& aStationShop)
{
    TClientDataSet type;
    if (!itlFindType(aTypes, aTypeID, type))
        return {};
    // With F_ISCHECKSHOPID at 1, a coupon sent by shop 02 is refused at shop 01. One without a
    // sending shop passes, as does one made out by type (aByNumber false).
    if (aByNumber && itlInteger(type, u"F_ISCHECKSHOPID") == 1 && !aSentShop.isEmpty() &&
        aSentShop != aStationShop)
        return TicketRecord::otherShopText(aSentShop, aCouponID);
    const int kind = itlInteger(type, u"F_FACTORTYPE", -1);
    if (!TicketRecord::isDiscount(kind) || !aBillCoupons.Active())
        return {};
    TClientDataSet walk;
    walk.CloneCursor(&aBillCoupons, true);
    walk.SetFiltered(false);
    // Only a discount of the same kind blocks the new one; a bill coupon of another kind does not.
    for (walk.First(); !walk.Eof(); walk.Next())
        if (KindOf(aTypes, itlText(walk, u"F_TYPE")) == kind)
            return TicketRecord::kTwoDiscounts;
    return {};
}

int TInputTicketLogic::KindOf(TClientDataSet* aTypes, const QString& aTypeID)
{
    TClientDataSet type;
    // -1 stands both for a type not found and for a type whose kind is null.
    return itlFindType(aTypes, aTypeID, type) ? itlInteger(type, u"F_FACTORTYPE", -1) : -1;
}

TInputTicketLogic::TPick
TInputTicketLogic::PickBestItem(TClientDataSet& aItems, const QString& aSubcategory,
                                Currency aValue,
                                const std::function<QString(const QString&)>& aSubcategoryOf)
{
    TPick pick;
    if (!aItems.Active())
        return pick;
    const std::int64_t value = itlWholeUnits(aValue);
    TClientDataSet walk;
    walk.CloneCursor(&aItems, true);
    const auto free = [&] { return itlMoney(walk, u"F_TICKETMONEY") == Currency(); };
    const auto ofType = [&] {
        return aSubcategoryOf(itlText(walk, u"F_GOODSTYPE1NAME")) == aSubcategory;
    };
    const auto gap = [&] { return std::abs(itlWholeUnits(itlMoney(walk, u"F_PRICE")) - value); };
    // Gaps above 10000 units are not picked. If no candidate is nearer, a line exactly 10000 away
    // still matches in the second loop.
    std::int64_t best = 10000;
    // The first pass takes lines of the subcategory, the second takes any line; the second runs
    // only when the first found nothing, so best is still 10000 then. For a coupon of 50 and free
    // lines at 47 and 52 the gaps are 3 and 2, and the line at 52 is picked.
    for (bool anyType : {false, true}) {
        for (walk.First(); !walk.Eof(); walk.Next())
            if (free() && (anyType || ofType()) && gap() < best)
                best = gap();
        int row = 0;
        for (walk.First(); !walk.Eof(); walk.Next()) {
            // Lines that already carry coupon money are counted too, so the number is a position
            // among all the rows walked. On equal gaps the first line wins.
            ++row;
            if (free() && (anyType || ofType()) && gap() == best) {
                pick.row = row;
                pick.name = itlText(walk, u"F_GoodsName");
                return pick;
            }
        }
    }
    return pick;
}

TInputTicketLogic::TTotals TInputTicketLogic::Totals(TClientDataSet& aBillCoupons,
                                                     TClientDataSet* aTypes)
{
    TTotals t;
    if (!aBillCoupons.Active())
        return t;
    TClientDataSet walk;
    walk.CloneCursor(&aBillCoupons, true);
    walk.SetFiltered(false);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        // Cash coupons of 50 and 20 with a whole-bill discount of 90 give money 70 and rebate 90.
        // A discount on a single item enters neither figure, and a later whole-bill discount
        // replaces an earlier one.
        const int kind = KindOf(aTypes, itlText(walk, u"F_TYPE"));
        if (kind == int(TicketRecord::TKind::BillDiscount))
            t.rebate = itlMoney(walk, u"F_MONEY");
        else if (kind != int(TicketRecord::TKind::ItemDiscount))
            t.money += itlMoney(walk, u"F_MONEY");
    }
    return t;
}

int TInputTicketLogic::CouponsOnLine(TClientDataSet& aBillCoupons, const QString& aConsumeID)
{
    // Without the test for an empty id, coupons bound to no line would be counted as belonging to
    // it.
    if (!aBillCoupons.Active() || aConsumeID.isEmpty())
        return 0;
    int n = 0;
    TClientDataSet walk;
    walk.CloneCursor(&aBillCoupons, true);
    walk.SetFiltered(false);
    for (walk.First(); !walk.Eof(); walk.Next())
        n += itlText(walk, u"F_ConsumeID") == aConsumeID ? 1 : 0;
    return n;
}

QStringList TInputTicketLogic::IdList(const QString& aText)
{
    QStringList ids;
    // "12, ,15," gives 12 and 15: the split drops the empty end piece, the trim test the blank
    // one.
    for (const QString& id : aText.split(u',', Qt::SkipEmptyParts))
        if (!id.trimmed().isEmpty())
            ids << id.trimmed();
    return ids;
}

// TPackageTicketRule: package tickets (a goods item selling a bundle of coupons), the
// coupon types each holds, and the packages issued to cards and members.

#include "PackageTicketRule.h"

#include "BillMarks.h"
#include "ExpenseCards.h"
#include "MemberReads.h"
#include "RuleTransaction.h"
#include "Rules.h"

#include "core/ServerContext.h"
#include "methods/PackageTicketRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/QueryPacket.h"
#include "store/Store.h"

#include "Exception.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace package_ticket_rule {
namespace {

using T = CatalogueFieldType;

// The state texts exactly as F_STATE stores them: setState compares a stored row with kVoid and
// writes either one back. Changing a text here would leave rows already stored under the old one
// unrecognised.
const QString kVoid = u"作废"_s;
const QString kNormal = u"正常"_s;
// A value of F_TYPE in T_PackageTicket, not an issuing state. PackageTickets::checkStored uses it
// too, from outside this namespace.
const QString kRecharge = u"充值"_s;

// Shared by the reads that return whole T_PackageTicket rows, ordered by F_ID. The condition is
// SQL text, so callers put request values in binds and mark their places with a question mark.
OleVariant packages(ServerContext& ctx, const QString& where, const QVariantList& binds)
{
    return BillMarks::tableRows(ctx, u"T_PackageTicket"_s, where, binds, u"F_ID"_s);
}

OleVariant GetAllByShopId(ServerContext& ctx, const QString& aShopID)
{
    QVariantList binds;
    // The call to shops may add values to binds while the arguments are being evaluated. This
    // works in either evaluation order because packages takes binds by reference and reads it only
    // after shops has returned; a by-value parameter could copy the list too early.
    return packages(
        ctx, MemberReads::shops(TPackageTicketRule::GetAllByShopId, u"F_SHOPID"_s, aShopID, binds),
        binds);
}

OleVariant GetById(ServerContext& ctx, const QString& aID)
{
    return packages(ctx, u"F_ID = ?"_s, {aID.trimmed()});
}

// The one package a recharge of the card type hands out (the card type window keeps it).
OleVariant GetByCardTypeId(ServerContext& ctx, const QString& aCardTypeID)
{
    // Both conditions are needed, since a package of another type may carry a card type as well.
    // That at most one row answers rests on checkStored, which refuses a second recharge package
    // for a card type.
    return packages(ctx, u"F_CARDTYPEID = ? AND F_TYPE = ?"_s, {aCardTypeID.trimmed(), kRecharge});
}

// Content rows with the coupon type's name.
OleVariant contents(ServerContext& ctx, const QString& where, const QVariantList& binds)
{
    // The fields describe the SELECT columns by position, so the fifth entry, F_NAME, is t.F_NAME.
    // Adding or moving a column means changing this list and the SELECT together.
    static const CatalogueField fields[] = {
        queryText(u"F_ID", 20),           queryText(u"F_PackageTicketID", 20),
        queryText(u"F_TicketTypeID", 10), queryTyped(u"F_Amount", T::Integer),
        queryText(u"F_NAME", 50),
    };
    // The LEFT JOIN keeps a content row whose coupon type no longer exists; its F_NAME is then
    // null.
    return queryPacket(ctx.store, fields,
                       u"SELECT c.F_ID, c.F_PackageTicketID, c.F_TicketTypeID, c.F_Amount, "
                       u"t.F_NAME FROM T_PackageTicketType c LEFT JOIN T_TICKETTYPE t ON "
                       u"t.F_ID = c.F_TicketTypeID WHERE "_s +
                           where + u" ORDER BY c.F_PackageTicketID, c.F_ID"_s,
                       binds);
}

// The flag is part of the call's signature but is ignored: content rows of every package come back
// whichever value is sent.
OleVariant GetVPackageTicketTypeByAll(ServerContext& ctx, bool)
{
    return contents(ctx, u"1 = 1"_s, {});
}

OleVariant GetTicketsByPackageId(ServerContext& ctx, const QString& aPackageID)
{
    return contents(ctx, u"c.F_PackageTicketID = ?"_s, {aPackageID.trimmed()});
}

// A package and its content in one transaction; every content row belongs to a package
// that exists and holds at least one coupon.
void Save(ServerContext& ctx, const OleVariant& aDelta, const OleVariant& aTicketTypeDelta,
          int& oErrorCount, QString& oMessage)
{
    RuleTransaction::save(ctx.store, oErrorCount, oMessage, [&] {
        for (const auto& [table, delta] : {std::pair{u"T_PackageTicket"_s, aDelta},
                                           std::pair{u"T_PackageTicketType"_s, aTicketTypeDelta}}) {
            // A delta that holds no packet is skipped, so a caller can save a package without
            // touching its content, or the content alone.
            if (const auto p = DeltaSave::packetIn(delta))
                DeltaSave::applyDelta(ctx.store, table, *p);
        }
        // Runs after both deltas, so it judges the final state. A package deleted by aDelta while
        // its content rows stay is refused here, because those rows then name no package.
        PackageTickets::checkStored(ctx.store);
    });
}

// A package never issued goes with its content; an issued one stays for its holders.
bool DeleteByID(ServerContext& ctx, const QString& aID, QString& oMessage)
{
    const QString id = aID.trimmed();
    oMessage.clear();
    return RuleTransaction::save(ctx.store, oMessage, [&] {
        // There is no filter on F_STATE, so a package whose only issued copy has been voided still
        // counts as issued.
        QSqlQuery issued = ctx.store.exec(
            u"SELECT COUNT(*) FROM T_PackageTicketIssuing WHERE F_PackageTicketID = ?"_s, {id});
        if (issued.next() && issued.value(0).toInt() > 0)
            throw EDatabaseError(u"该套票已经发放, 不能删除"_s);
        issued.finish();
        // A card type's recharge package goes only with its card type.
        QSqlQuery owner =
            ctx.store.exec(u"SELECT c.F_NAME FROM T_PackageTicket p JOIN T_CARDTYPE c ON c.F_ID = "
                           u"p.F_CARDTYPEID WHERE p.F_ID = ? AND p.F_TYPE = ?"_s,
                           {id, kRecharge});
        // The inner join finds a row only while the card type exists. A recharge package whose
        // F_CARDTYPEID is null or names a deleted card type gets past this test and can be
        // deleted.
        if (owner.next())
            throw EDatabaseError(
                u"该套票是卡类型[%1]的充值套票, 不能删除"_s.arg(owner.value(0).toString()));
        owner.finish();
        // The content goes in the same transaction as the package. Rows left behind would name a
        // missing package, and checkStored would then refuse the next Save.
        ctx.store.exec(u"DELETE FROM T_PackageTicketType WHERE F_PackageTicketID = ?"_s, {id});
        QSqlQuery d = ctx.store.exec(u"DELETE FROM T_PackageTicket WHERE F_ID = ?"_s, {id});
        // An unknown id shows up only here: the earlier statements simply match nothing for it.
        if (d.numRowsAffected() <= 0)
            throw EDatabaseError(u"套票[%1]不存在"_s.arg(id));
    });
}

OleVariant GetPackageTicketIssuing(ServerContext& ctx, const QString& aStartDate,
                                   const QString& aEndDate, const QString& aShopId)
{
    // Matched to the SELECT by position, not by name: F_PackageGOODSID is filled from p.F_GOODSID,
    // and F_PackageName and F_GOODSNAME both take g.F_NAME.
    static const CatalogueField fields[] = {
        queryText(u"F_ID", 20),
        queryText(u"F_PackageTicketID", 20),
        queryText(u"F_PackageGOODSID", 30),
        queryText(u"F_PackageName", 100),
        queryText(u"F_GOODSNAME", 100),
        queryText(u"F_ExpenseCardID", 20),
        queryText(u"F_ClientID", 20),
        queryText(u"F_HANDBRANDID", 20),
        queryText(u"F_HANDBRANDSHOWID", 10),
        queryText(u"F_CONSUMEID", 20),
        queryText(u"F_STATE", 10),
        queryTyped(u"F_SendDateTime", T::DateTime),
        queryTyped(u"F_UsedDateTime", T::DateTime),
        queryTyped(u"F_EndDateTime", T::DateTime),
        queryTyped(u"F_ValidityDay", T::Integer),
        queryText(u"F_UserID", 20),
        queryText(u"F_SHOPID", 10),
    };
    // The two dates must enter the list before shops is called, because its condition stands last
    // in the WHERE clause and the placeholders are filled from left to right.
    QVariantList binds{MemberReads::at(ctx.store, aStartDate, false),
                       MemberReads::at(ctx.store, aEndDate, true)};
    const QString shops = MemberReads::shops(TPackageTicketRule::GetPackageTicketIssuing,
                                             u"i.F_SHOPID"_s, aShopId, binds);
    // The LEFT JOINs keep an issued row whose package, goods item or hand brand is gone, with
    // those columns null. Both ends of the period are inclusive, and a row without F_SendDateTime
    // is left out.
    return queryPacket(
        ctx.store, fields,
        u"SELECT i.F_ID, i.F_PackageTicketID, p.F_GOODSID, g.F_NAME, g.F_NAME, "
        u"i.F_ExpenseCardID, i.F_ClientID, i.F_HANDBRANDID, h.F_SHOWID, i.F_CONSUMEID, "
        u"i.F_STATE, i.F_SendDateTime, i.F_UsedDateTime, i.F_EndDateTime, i.F_ValidityDay, "
        u"i.F_UserID, i.F_SHOPID FROM T_PackageTicketIssuing i LEFT JOIN T_PackageTicket p ON "
        u"p.F_ID = i.F_PackageTicketID LEFT JOIN T_GOODS g ON g.F_ID = p.F_GOODSID LEFT JOIN "
        u"T_HANDBRAND h ON h.F_ID = i.F_HANDBRANDID WHERE i.F_SendDateTime >= ? AND "
        u"i.F_SendDateTime <= ? AND "_s +
            shops + u" ORDER BY i.F_SendDateTime, i.F_ID"_s,
        binds);
}

// Voids an issued package or makes it valid again: its coupons can be used only while it
// is not void.
bool setState(ServerContext& ctx, const QString& aID, const QString& from, const QString& to,
              QString& oMessage)
{
    const QString id = aID.trimmed();
    oMessage.clear();
    return RuleTransaction::save(ctx.store, oMessage, [&] {
        QSqlQuery q =
            ctx.store.exec(u"SELECT F_STATE FROM T_PackageTicketIssuing WHERE F_ID = ?"_s, {id});
        if (!q.next())
            throw EDatabaseError(u"套票[%1]不存在"_s.arg(id));
        // Only void or not void is told apart, so a row with an empty or any other state counts as
        // not void and can be voided.
        const bool isVoid = q.value(0).toString() == kVoid;
        q.finish();
        // Refuses a change that is already in place. When voiding, from is kNormal, so a stored 作废
        // gives true against false and throws "已经作废"; a stored 正常 gives false against false and
        // goes on to the update.
        if (isVoid != (from == kVoid))
            throw EDatabaseError(from == kVoid ? u"套票[%1]没有作废"_s.arg(id)
                                               : u"套票[%1]已经作废"_s.arg(id));
        ctx.store.exec(u"UPDATE T_PackageTicketIssuing SET F_STATE = ? WHERE F_ID = ?"_s, {to, id});
    });
}

// Despite its general name, this does one thing: it voids the issued package. The id is that of
// the T_PackageTicketIssuing row, not of the package.
bool UpdatePackageByID(ServerContext& ctx, const QString& aID, QString& oMessage)
{
    return setState(ctx, aID, kNormal, kVoid, oMessage);
}

// Accepts only a void row and always leaves it as 正常, whatever state it had before it was voided.
bool SetPackageNormalByID(ServerContext& ctx, const QString& aID, QString& oMessage)
{
    return setState(ctx, aID, kVoid, kNormal, oMessage);
}

} // namespace
} // namespace package_ticket_rule

void PackageTickets::checkStored(Store& store)
{
    using package_ticket_rule::kRecharge;
    // Reads the whole content table, not just the rows of the current save. A null amount is taken
    // as 0, so null, 0 and -1 are refused and 1 passes.
    QSqlQuery q =
        store.exec(u"SELECT c.F_ID, c.F_Amount, p.F_ID FROM T_PackageTicketType c LEFT JOIN "
                   u"T_PackageTicket p ON p.F_ID = c.F_PackageTicketID WHERE p.F_ID IS NULL OR "
                   u"COALESCE(c.F_Amount, 0) <= 0"_s);
    // Reports the first bad row only. A null third column means the join found no package, and
    // that message wins when the amount is wrong too.
    if (q.next())
        throw EDatabaseError(q.value(2).isNull()
                                 ? u"套票内容[%1]的套票不存在"_s.arg(q.value(0).toString())
                                 : u"套票内容[%1]的数量必须大于0"_s.arg(q.value(0).toString()));
    q.finish();
    // A recharge hands out one package: the card type's.
    QSqlQuery twice = store.exec(
        u"SELECT F_CARDTYPEID FROM T_PackageTicket WHERE F_TYPE = ? AND F_CARDTYPEID IS NOT "
        u"NULL GROUP BY F_CARDTYPEID HAVING COUNT(*) > 1"_s,
        {kRecharge});
    // Null card types are filtered out in the query because GROUP BY puts all nulls in one group;
    // otherwise two recharge packages without a card type would be refused as duplicates.
    if (twice.next())
        throw EDatabaseError(u"卡类型[%1]只能有一个充值套票"_s.arg(twice.value(0).toString()));
}

void registerPackageTicketRule(RpcDispatcher& d)
{
    using namespace package_ticket_rule;
    namespace M = TPackageTicketRule;
    // The alias M keeps the method descriptors apart from the handlers of the same names, which
    // the using directive brings in.
    ServerClass(d)
        .method(M::GetAllByShopId, &GetAllByShopId)
        .method(M::GetVPackageTicketTypeByAll, &GetVPackageTicketTypeByAll)
        .method(M::GetById, &GetById)
        .method(M::GetTicketsByPackageId, &GetTicketsByPackageId)
        .method(M::GetByCardTypeId, &GetByCardTypeId)
        .method(M::Save, &Save)
        .method(M::DeleteByID, &DeleteByID)
        .method(M::GetPackageTicketIssuing, &GetPackageTicketIssuing)
        .method(M::UpdatePackageByID, &UpdatePackageByID)
        .method(M::SetPackageNormalByID, &SetPackageNormalByID)
        .notSupported(M::UpdatePackageByHandBrand);
}

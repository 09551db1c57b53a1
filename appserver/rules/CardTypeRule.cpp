// TCardTypeRule (member card types), TBatchMemberSupplementRule (cards made in a batch
// with a first recharge) and TCaseHistoryRule (physiotherapy plans). GetVAll and
// GetVCardTypeByTimeAll are master-data getters (MasterDataRule.cpp).

#include "MemberReads.h"
#include "RuleTransaction.h"
#include "Rules.h"
#include "ServerTables.h"

#include "core/ServerContext.h"
#include "methods/BatchMemberSupplementRuleMethods.h"
#include "methods/CardTypeRuleMethods.h"
#include "methods/CaseHistoryRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/QueryPacket.h"
#include "store/Store.h"

#include "Exception.h"

using namespace Qt::StringLiterals;

namespace card_type_rule {
namespace {

using namespace MemberReads;
using T = CatalogueFieldType;

OleVariant GetByID(ServerContext& ctx, const QString& aID)
{
    // The id is trimmed before it is bound, so " 12 " looks for card type "12".
    return packet(layoutRows(ctx, u"cdsCardType"_s, u"F_ID = ?"_s, {aID.trimmed()}));
}

// Looks up by the card type's id, not the row's own, so one card type can answer several rows;
// F_AUTOID fixes their order.
OleVariant GetCardTypeByTimeByID(ServerContext& ctx, const QString& aID)
{
    return packet(layoutRows(ctx, u"cdsCardTypeByTime"_s, u"F_CARDTYPEID = ?"_s, {aID.trimmed()},
                             u"F_AUTOID"_s));
}

// The card type, its items by count and its package tickets in one transaction; a Null
// delta leaves its table alone.
void Save(ServerContext& ctx, const OleVariant& aDelta, const OleVariant& aDetailDelta,
          const OleVariant& aPackageDelta, const OleVariant& aPackageTicketDelta, int& oErrorCount,
          QString& oMessage)
{
    RuleTransaction::save(ctx.store, u"TCardTypeRule.Save"_s, oErrorCount, oMessage, [&] {
        // Parents go before children: the card type first, and each package before its tickets,
        // which point to it through F_PackageTicketID.
        MemberWrites::apply(ctx.store, u"T_CARDTYPE"_s, aDelta);
        MemberWrites::apply(ctx.store, u"T_CARDTYPEBYTIME"_s, aDetailDelta);
        MemberWrites::apply(ctx.store, u"T_CARDTYPEPACKAGE"_s, aPackageDelta);
        MemberWrites::apply(ctx.store, u"T_CARDTYPEPACKAGETICKET"_s, aPackageTicketDelta);
    });
}

// A card type that members still hold is kept: their rebates and prices come from it.
bool DeleteByID(ServerContext& ctx, const QString& aID, QString& oMessage)
{
    // The member check and the four deletes share one transaction, so a refusal or a failed delete
    // leaves the card type whole and its reason goes to oMessage.
    return RuleTransaction::save(ctx.store, oMessage, [&] {
        const QString id = aID.trimmed();
        // One member row is enough to refuse; an empty answer means that no member holds the type.
        if (!firstText(ctx.store, u"SELECT F_ID FROM T_CLIENT WHERE F_CARDTYPEID = ?"_s, {id})
                 .isEmpty())
            throw EDatabaseError(u"该卡类型已有会员使用，不能删除"_s);
        // The tickets must go first. They carry no card type id and are found only through their
        // package, so once the packages were deleted this subquery would match nothing and the
        // tickets would stay behind as orphans.
        ctx.store.exec(u"DELETE FROM T_CARDTYPEPACKAGETICKET WHERE F_PackageTicketID IN "
                       u"(SELECT F_ID FROM T_CARDTYPEPACKAGE WHERE F_CARDTYPEID = ?)"_s,
                       {id});
        ctx.store.exec(u"DELETE FROM T_CARDTYPEPACKAGE WHERE F_CARDTYPEID = ?"_s, {id});
        ctx.store.exec(u"DELETE FROM T_CARDTYPEBYTIME WHERE F_CARDTYPEID = ?"_s, {id});
        // The card type itself goes last, after the rows that refer to it.
        ctx.store.exec(u"DELETE FROM T_CARDTYPE WHERE F_ID = ?"_s, {id});
    });
}

OleVariant GetByState(ServerContext& ctx, int aState)
{
    // A Null state counts as 0: asking for 0 answers rows with 0 and rows with no state, while
    // asking for 1 answers only rows that store 1.
    return packet(
        layoutRows(ctx, u"cdsVCardType"_s, u"COALESCE(F_STATE, 0) = ?"_s, {aState}, u"F_ID"_s));
}

// The package tickets of every card type: one row per ticket type of a package.
OleVariant GetVCardTypeByTicketAll(ServerContext& ctx, bool)
{
    // The fields pair with the columns of the SELECT by position, not by name: the seventh,
    // F_TICKETTYPENAME, is filled from y.F_NAME. Change both lists together.
    static const CatalogueField fields[] = {
        queryText(u"F_ID", 20),
        queryText(u"F_PackageTicketID", 20),
        queryText(u"F_CARDTYPEID", 10),
        queryText(u"F_TYPE", 20),
        queryTyped(u"F_AVAILABLE", T::Integer),
        queryText(u"F_TICKETTYPEID", 10),
        queryText(u"F_TICKETTYPENAME", 20),
        queryTyped(u"F_AMOUNT", T::Integer),
        queryText(u"F_REMARK", 250),
    };
    // The inner join leaves out a ticket whose package is gone, while the left join keeps a ticket
    // whose type is gone and gives it a Null name.
    return queryPacket(ctx.store, fields,
                       u"SELECT t.F_ID, t.F_PackageTicketID, p.F_CARDTYPEID, p.F_TYPE, "
                       u"p.F_AVAILABLE, t.F_TICKETTYPEID, y.F_NAME, t.F_AMOUNT, t.F_REMARK "
                       u"FROM T_CARDTYPEPACKAGETICKET t JOIN T_CARDTYPEPACKAGE p ON p.F_ID = "
                       u"t.F_PackageTicketID LEFT JOIN T_TICKETTYPE y ON y.F_ID = "
                       u"t.F_TICKETTYPEID ORDER BY p.F_CARDTYPEID, t.F_PackageTicketID, t.F_ID"_s);
}

// The empty packets the batch window fills.
OleVariant BatchGetClient(ServerContext& ctx)
{
    // The condition is never true, so the packet brings the layout's columns and no rows. The
    // three getters below work the same way.
    return packet(layoutRows(ctx, u"cdsClient"_s, u"1 = 0"_s));
}

OleVariant BatchGetMemberByTime(ServerContext& ctx)
{
    return packet(layoutRows(ctx, u"cdsMemberByTime"_s, u"1 = 0"_s));
}

OleVariant BatchGetSupplement(ServerContext& ctx)
{
    return packet(layoutRows(ctx, u"cdsSupplement"_s, u"1 = 0"_s));
}

OleVariant BatchGetSupplementByTime(ServerContext& ctx)
{
    return packet(layoutRows(ctx, u"cdsSupplementByTime"_s, u"1 = 0"_s));
}

// The plans with every column the plan editor and the member editor show.
LayoutRows plans(ServerContext& ctx)
{
    const CatalogueDataSet& layout = LayoutQuery::layout(u"TCdsDSSM"_s, u"cdsCaseHistory"_s);
    // The layout's own data fields come first and the server table's extra ones are appended, so
    // one select yields both sets of columns.
    QList<const CatalogueField*> fields = layout.dataFields();
    for (const CatalogueField* extra : serverTableFields(u"T_CASEHISTORY"_s))
        fields << extra;
    // The table is named here rather than taken from the layout, because the field list is no
    // longer the layout's own.
    return LayoutQuery::select(ctx.store.database(), u"T_CASEHISTORY"_s, fields, {}, {}, u"F_ID"_s);
}

OleVariant CaseHistoryGetAll(ServerContext& ctx)
{
    return packet(plans(ctx));
}

void CaseHistorySave(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount,
                     QString& oMessage)
{
    // Only one table changes, so the delta goes straight to saveDelta, which fills the error count
    // and the message; the four-table Save above needs a RuleTransaction around its steps.
    DeltaSave::saveDelta(ctx.store, u"T_CASEHISTORY"_s, aDelta, oErrorCount, oMessage);
}

} // namespace
} // namespace card_type_rule

void registerCardTypeRules(RpcDispatcher& d)
{
    using namespace card_type_rule;
    // Three remote classes share this namespace, so the functions of two of them carry a prefix:
    // GetClient is served by BatchGetClient, and the plans' Save by CaseHistorySave, apart from
    // the card type's Save.
    ServerClass(d)
        .method(TCardTypeRule::GetByID, &GetByID)
        .method(TCardTypeRule::GetCardTypeByTimeByID, &GetCardTypeByTimeByID)
        .method(TCardTypeRule::Save, &Save)
        .method(TCardTypeRule::DeleteByID, &DeleteByID)
        .method(TCardTypeRule::GetByState, &GetByState)
        .method(TCardTypeRule::GetVCardTypeByTicketAll, &GetVCardTypeByTicketAll)
        .method(TBatchMemberSupplementRule::GetClient, &BatchGetClient)
        .method(TBatchMemberSupplementRule::GetMemberByTime, &BatchGetMemberByTime)
        .method(TBatchMemberSupplementRule::GetSupplement, &BatchGetSupplement)
        .method(TBatchMemberSupplementRule::GetSupplementByTime, &BatchGetSupplementByTime)
        .notSupported(TBatchMemberSupplementRule::Save)
        .method(TCaseHistoryRule::GetAll, &CaseHistoryGetAll)
        .method(TCaseHistoryRule::Save, &CaseHistorySave);
}

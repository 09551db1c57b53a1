// TCardTypeRule (member card types), TBatchMemberSupplementRule (cards made in a batch
// with a first recharge) and TCaseHistoryRule (physiotherapy plans). GetVAll and
// GetVCardTypeByTimeAll are master-data getters (MasterDataRule.cpp).

#include "MemberReads.h"
#include "PackageTicketRule.h"
#include "RuleTransaction.h"
#include "Rules.h"
#include "ServerTables.h"

#include "core/ServerContext.h"
#include "methods/BatchMemberSupplementRuleMethods.h"
#include "methods/CardTypeRuleMethods.h"
#include "methods/CaseHistoryRuleMethods.h"
#include "store/DeltaChanges.h"
#include "store/DeltaSave.h"
#include "store/QueryPacket.h"
#include "store/Store.h"

#include "Exception.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace card_type_rule {
namespace {

using namespace MemberReads;
using T = CatalogueFieldType;

OleVariant GetByID(ServerContext& ctx, const QString& aID)
{
    return packet(layoutRows(ctx, u"cdsCardType"_s, u"F_ID = ?"_s, {aID.trimmed()}));
}

OleVariant GetCardTypeByTimeByID(ServerContext& ctx, const QString& aID)
{
    return packet(layoutRows(ctx, u"cdsCardTypeByTime"_s, u"F_CARDTYPEID = ?"_s, {aID.trimmed()},
                             u"F_AUTOID"_s));
}

// The kind of package a recharge of a card type hands out.
const QString kRechargePackage = u"充值"_s;

// A time-card item that members of the card type still hold counts of keeps its row: the
// holding reads its definition from there. Deleted rows and rows moved to another item
// count alike.
void refuseHeldItemChanges(Store& store, const OleVariant& aDetailDelta)
{
    const auto delta = DeltaSave::packetIn(aDetailDelta);
    if (!delta)
        return;
    const int autoId = delta->fieldIndex(u"F_AUTOID");
    const int goods = delta->fieldIndex(u"F_GOODSID");
    if (autoId < 0)
        return;
    QList<QVariant> gone;
    DeltaSave::forEachChange(*delta, [&](dataset::RecordStatus s, int r, int original) {
        if (s == dataset::RecordStatus::Deleted)
            gone << delta->value(r, autoId).toVariant();
        else if (s == dataset::RecordStatus::Modified && original >= 0 && goods >= 0 &&
                 !delta->isNull(r, goods) &&
                 delta->value(r, goods).toString() != delta->value(original, goods).toString())
            gone << delta->value(original, autoId).toVariant();
    });
    for (const QVariant& id : std::as_const(gone)) {
        QSqlQuery q = store.exec(
            u"SELECT i.F_GOODSID, g.F_NAME FROM T_CARDTYPEBYTIME i LEFT JOIN T_GOODS g ON "
            u"g.F_ID = i.F_GOODSID WHERE i.F_AUTOID = ? AND EXISTS (SELECT 1 FROM "
            u"T_MEMBERBYTIME m JOIN T_CLIENT c ON c.F_ID = m.F_MEMBERID WHERE c.F_CARDTYPEID = "
            u"i.F_CARDTYPEID AND m.F_GOODSID = i.F_GOODSID AND m.F_AMOUNT > 0)"_s,
            {id});
        if (q.next()) {
            const QString name = q.value(1).toString().trimmed();
            throw EDatabaseError(u"次卡项目[%1]已有会员持有，不能删除"_s.arg(
                name.isEmpty() ? q.value(0).toString() : name));
        }
    }
}

// The card type, its items by count, its recharge package and that package's coupons in
// one transaction; a Null delta leaves its table alone. The package lives with every other
// package, so that the package windows and a recharge read the one a card type saved.
void Save(ServerContext& ctx, const OleVariant& aDelta, const OleVariant& aDetailDelta,
          const OleVariant& aPackageDelta, const OleVariant& aPackageTicketDelta, int& oErrorCount,
          QString& oMessage)
{
    RuleTransaction::save(ctx.store, u"TCardTypeRule.Save"_s, oErrorCount, oMessage, [&] {
        refuseHeldItemChanges(ctx.store, aDetailDelta);
        MemberWrites::apply(ctx.store, u"T_CARDTYPE"_s, aDelta);
        MemberWrites::apply(ctx.store, u"T_CARDTYPEBYTIME"_s, aDetailDelta);
        MemberWrites::apply(ctx.store, u"T_PackageTicket"_s, aPackageDelta);
        MemberWrites::apply(ctx.store, u"T_PackageTicketType"_s, aPackageTicketDelta);
        PackageTickets::checkStored(ctx.store);
    });
}

// A card type that members still hold is kept: their rebates and prices come from it. Its
// recharge package goes with it unless it was already handed out.
bool DeleteByID(ServerContext& ctx, const QString& aID, QString& oMessage)
{
    return RuleTransaction::save(ctx.store, oMessage, [&] {
        const QString id = aID.trimmed();
        if (!firstText(ctx.store, u"SELECT F_ID FROM T_CLIENT WHERE F_CARDTYPEID = ?"_s, {id})
                 .isEmpty())
            throw EDatabaseError(u"该卡类型已有会员使用，不能删除"_s);
        const QString packages = u"(SELECT F_ID FROM T_PackageTicket WHERE F_CARDTYPEID = ? "
                                 u"AND F_TYPE = ?)"_s;
        if (!firstText(ctx.store,
                       u"SELECT F_ID FROM T_PackageTicketIssuing WHERE F_PackageTicketID IN "_s +
                           packages,
                       {id, kRechargePackage})
                 .isEmpty())
            throw EDatabaseError(u"该卡类型的套票已经发放, 不能删除"_s);
        ctx.store.exec(u"DELETE FROM T_PackageTicketType WHERE F_PackageTicketID IN "_s + packages,
                       {id, kRechargePackage});
        ctx.store.exec(u"DELETE FROM T_PackageTicket WHERE F_CARDTYPEID = ? AND F_TYPE = ?"_s,
                       {id, kRechargePackage});
        ctx.store.exec(u"DELETE FROM T_CARDTYPEBYTIME WHERE F_CARDTYPEID = ?"_s, {id});
        ctx.store.exec(u"DELETE FROM T_CARDTYPE WHERE F_ID = ?"_s, {id});
    });
}

OleVariant GetByState(ServerContext& ctx, int aState)
{
    return packet(
        layoutRows(ctx, u"cdsVCardType"_s, u"COALESCE(F_STATE, 0) = ?"_s, {aState}, u"F_ID"_s));
}

// The recharge-package coupons of every card type: one row per coupon type of a package.
OleVariant GetVCardTypeByTicketAll(ServerContext& ctx, bool)
{
    static const CatalogueField fields[] = {
        queryText(u"F_ID", 20),
        queryText(u"F_PackageTicketID", 20),
        queryText(u"F_CARDTYPEID", 10),
        queryText(u"F_TYPE", 10),
        queryTyped(u"F_AVAILABLE", T::Integer),
        queryTyped(u"F_ValidityDay", T::Integer),
        queryText(u"F_TICKETTYPEID", 10),
        queryText(u"F_TYPENAME", 20),
        queryTyped(u"F_AMOUNT", T::Integer),
    };
    return queryPacket(ctx.store, fields,
                       u"SELECT t.F_ID, t.F_PackageTicketID, p.F_CARDTYPEID, p.F_TYPE, "
                       u"p.F_AVAILABLE, p.F_ValidityDay, t.F_TicketTypeID, y.F_NAME, t.F_Amount "
                       u"FROM T_PackageTicketType t JOIN T_PackageTicket p ON p.F_ID = "
                       u"t.F_PackageTicketID LEFT JOIN T_TICKETTYPE y ON y.F_ID = "
                       u"t.F_TicketTypeID WHERE p.F_TYPE = ? AND p.F_CARDTYPEID IS NOT NULL "
                       u"ORDER BY p.F_CARDTYPEID, t.F_PackageTicketID, t.F_ID"_s,
                       {kRechargePackage});
}

// The empty packets the batch window fills.
OleVariant BatchGetClient(ServerContext& ctx)
{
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
    QList<const CatalogueField*> fields = layout.dataFields();
    for (const CatalogueField* extra : serverTableFields(u"T_CASEHISTORY"_s))
        fields << extra;
    return LayoutQuery::select(ctx.store.database(), u"T_CASEHISTORY"_s, fields, {}, {}, u"F_ID"_s);
}

OleVariant CaseHistoryGetAll(ServerContext& ctx)
{
    return packet(plans(ctx));
}

void CaseHistorySave(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount,
                     QString& oMessage)
{
    DeltaSave::saveDelta(ctx.store, u"T_CASEHISTORY"_s, aDelta, oErrorCount, oMessage);
}

} // namespace
} // namespace card_type_rule

void registerCardTypeRules(RpcDispatcher& d)
{
    using namespace card_type_rule;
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

#include "MemberReads.h"
#include "RoomSaves.h"
#include "RuleTransaction.h"
#include "Rules.h"
#include "ServerTables.h"

#include "board/BoardAnswers.h"
#include "board/RoomBoard.h"
#include "core/ServerContext.h"
#include "methods/HandBrandRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/InList.h"
#include "store/Store.h"

#include "Exception.h"

#include <QSqlQuery>

#include <functional>

using namespace Qt::StringLiterals;

namespace hand_brand_rule {
namespace {

// The hand-tag layout the stations know, and whether the tag is opened.
QList<const CatalogueField*> tagFields()
{
    QList<const CatalogueField*> fields =
        LayoutQuery::layout(u"TCdsDSSM"_s, u"cdsHandBrand"_s).dataFields();
    for (const CatalogueField* f : serverTableFields(u"T_HANDBRAND"_s)) {
        if (f->name == u"F_ACTIVATED"_s)
            fields << f;
    }
    return fields;
}

OleVariant tags(ServerContext& ctx, const QString& where, const QVariantList& binds)
{
    const LayoutRows rows = LayoutQuery::select(ctx.store.database(), u"T_HANDBRAND"_s, tagFields(),
                                                where, binds, u"F_SHOPID, F_ID"_s);
    return OleVariant(packetOf(rows));
}

OleVariant GetByID(ServerContext& ctx, const QString& aID)
{
    return tags(ctx, u"F_ID = ?"_s, {aID});
}

OleVariant GetByShowID(ServerContext& ctx, const QString& aShowID, const QString& aShopID)
{
    return tags(ctx, u"F_SHOWID = ? AND F_SHOPID = ?"_s, {aShowID, aShopID});
}

void Save(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    RoomSaves::saveTogether(ctx.store, {{u"T_HANDBRAND"_s, aDelta}}, oErrorCount, oMessage);
    if (oErrorCount == 0)
        RoomSaves::boardsChanged(ctx, RoomSaves::shopsOf(aDelta));
}

// The tiles of the shop's tags from the prepared board data; the lists are
// the stations' quoted form, checked, and the tea types decide what counts
// as an order (the queue's item is the service itself).
OleVariant GetByShopID(ServerContext& ctx, const QString& aShopID,
                       const QString& aFormatDefaultTeaType, const QString& aFormatDefaultGoods)
{
    BoardOptions options;
    options.teaTypes = parseInList(aFormatDefaultTeaType);
    parseInList(aFormatDefaultGoods);
    return OleVariant(BoardAnswers::boardOf(ctx.board)
                          .read(readShop(THandBrandRule::GetByShopID, aShopID), options)
                          ->handBrands);
}

// "占用" while an open bill holds the tag, else "空闲", for the tags that
// match, inside the caller's transaction.
void restateWhere(Store& store, const QString& where, const QVariantList& binds)
{
    store.exec(u"UPDATE T_HANDBRAND SET F_STATE = CASE WHEN EXISTS (SELECT 1 FROM "
               u"T_RECEIVE r WHERE r.F_HANDBRANDID = T_HANDBRAND.F_ID AND "_s +
                   RoomSaves::openBill(u"r"_s) + u") THEN '占用' ELSE '空闲' END WHERE "_s + where,
               binds);
}

// The same, then their shops' boards are told.
bool restateTags(ServerContext& ctx, const QString& where, const QVariantList& binds)
{
    QStringList shops;
    if (!RuleTransaction::attempt(ctx.store, u"THandBrandRule.UpdateState"_s, [&] {
            QSqlQuery s = ctx.store.exec(
                u"SELECT DISTINCT F_SHOPID FROM T_HANDBRAND WHERE "_s + where, binds);
            while (s.next())
                shops << s.value(0).toString();
            s.finish();
            restateWhere(ctx.store, where, binds);
        }))
        return false;
    RoomSaves::boardsChanged(ctx, shops);
    return true;
}

bool restateListed(ServerContext& ctx, const std::function<ShopChoice()>& aShops,
                   const QString& aID)
{
    QStringList tags;
    ShopChoice shops;
    try {
        tags = parseInList(aID, u"手牌"_s);
        shops = aShops();
    } catch (const Exception&) {
        return false;
    }
    if (tags.isEmpty())
        return true;
    QVariantList binds;
    for (const QString& t : tags)
        binds << t;
    const QString where = u"F_ID IN (%1) AND "_s.arg(RoomSaves::marks(tags.size())) +
                          shops.condition(u"F_SHOPID"_s, binds);
    return restateTags(ctx, where, binds);
}

bool UpdateStateByID(ServerContext& ctx, const QString& aID)
{
    return restateListed(
        ctx, [] { return ShopChoice::every(); }, aID);
}

bool UpdateStateByIDByShopID(ServerContext& ctx, const QString& aShopID, const QString& aID)
{
    return restateListed(
        ctx, [&] { return readShops(THandBrandRule::UpdateStateByIDByShopID, aShopID); }, aID);
}

// Every tag of the shop; never of every shop.
bool UpdateState(ServerContext& ctx, const QString& aShopID)
{
    QVariantList binds;
    QString where;
    try {
        where = ShopWrites::shopsToChange(ctx, THandBrandRule::UpdateState, aShopID)
                    .condition(u"F_SHOPID"_s, binds);
    } catch (const Exception&) {
        return false;
    }
    return restateTags(ctx, where, binds);
}

// Whether the tag may go on the bill being edited (empty: a new bill): no
// other open bill may hold it.
bool CheckHandBrand(ServerContext& ctx, const QString& aShopID, const QString& aReceiveID,
                    const QString& aHandBrandID, QString& oMessage)
{
    QVariantList tagBinds{aHandBrandID};
    const QString shops =
        readShops(THandBrandRule::CheckHandBrand, aShopID).condition(u"F_SHOPID"_s, tagBinds);
    QSqlQuery tag =
        ctx.store.exec(u"SELECT F_SHOWID FROM T_HANDBRAND WHERE F_ID = ? AND "_s + shops, tagBinds);
    if (!tag.next()) {
        oMessage = u"手牌不存在"_s;
        return false;
    }
    const QString shown = tag.value(0).toString();
    tag.finish();
    // An empty id (a new bill) binds as null, which no comparison passes:
    // then every open bill counts.
    QString sql = u"SELECT r.F_ID FROM T_RECEIVE r WHERE r.F_HANDBRANDID = ? AND "_s +
                  RoomSaves::openBill(u"r"_s);
    QVariantList binds{aHandBrandID};
    if (!aReceiveID.isEmpty()) {
        sql += u" AND r.F_ID <> ?"_s;
        binds << aReceiveID;
    }
    QSqlQuery q = ctx.store.exec(sql + u" ORDER BY r.F_DATETIME, r.F_ID"_s, binds);
    if (q.next()) {
        oMessage = u"手牌[%1]已被接待单[%2]占用"_s.arg(shown, q.value(0).toString());
        return false;
    }
    return true;
}

OleVariant GetAllByBanding(ServerContext& ctx, const QString& aShopID)
{
    return tags(ctx,
                u"F_SHOPID = ? AND F_BindExpenseCardID IS NOT NULL AND F_BindExpenseCardID <> ''"_s,
                {aShopID});
}

OleVariant GetBandByHandBrand(ServerContext& ctx, const QString& aShowID)
{
    return tags(ctx, u"F_SHOWID = ?"_s, {aShowID});
}

OleVariant GetBandByBindExpenseCardID(ServerContext& ctx, const QString& aExpenseCardID)
{
    if (aExpenseCardID.isEmpty())
        return tags(ctx, u"1 = 0"_s, {});
    return tags(ctx, u"F_BindExpenseCardID = ?"_s, {aExpenseCardID});
}

} // namespace
} // namespace hand_brand_rule

void RoomSaves::restateTags(Store& store, const QStringList& tags)
{
    if (tags.isEmpty())
        return;
    QVariantList binds;
    for (const QString& t : tags)
        binds << t;
    hand_brand_rule::restateWhere(store, u"F_ID IN (%1)"_s.arg(marks(tags.size())), binds);
}

void registerHandBrandRule(RpcDispatcher& d)
{
    using namespace hand_brand_rule;
    ServerClass(d)
        .method(THandBrandRule::GetByID, &GetByID)
        .method(THandBrandRule::GetByShowID, &GetByShowID)
        .method(THandBrandRule::Save, &Save)
        .method(THandBrandRule::GetByShopID, &GetByShopID)
        .method(THandBrandRule::UpdateStateByID, &UpdateStateByID)
        .method(THandBrandRule::UpdateStateByIDByShopID, &UpdateStateByIDByShopID)
        .method(THandBrandRule::CheckHandBrand, &CheckHandBrand)
        .method(THandBrandRule::UpdateState, &UpdateState)
        .method(THandBrandRule::GetAllByBanding, &GetAllByBanding)
        .method(THandBrandRule::GetBandByHandBrand, &GetBandByHandBrand)
        .method(THandBrandRule::GetBandByBindExpenseCardID, &GetBandByBindExpenseCardID)
        // Nothing in the stations calls it.
        .notSupported(THandBrandRule::UpdateByExpenseCardID);
}

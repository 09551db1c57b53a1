// Member prices and the time windows they refer to. The start-up download of the shop's
// member prices (GetVClientPrice) is a master-data getter.

#include "BackOfficeReads.h"
#include "RuleTransaction.h"
#include "Rules.h"

#include "core/ServerContext.h"
#include "methods/ClientPriceRuleMethods.h"
#include "methods/TimeQuanTumRuleMethods.h"
#include "store/Store.h"

#include "Exception.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace client_price_rule {
namespace {

OleVariant GetVClientPriceByGoodsID(ServerContext& ctx, const QString& aGoodsID)
{
    return BackOffice::layoutRows(ctx, u"TCdsDSSM"_s, u"cdsVClientPrice"_s, u"F_GOODSID = ?"_s,
                                  {aGoodsID.trimmed()}, u"F_CARDTYPEID, F_AUTOID"_s);
}

OleVariant GetClientPriceByID(ServerContext& ctx, const QString& aID)
{
    return BackOffice::tableRows(ctx, u"T_CLIENTPRICE"_s, u"F_AUTOID = ?"_s,
                                 {BackOffice::recordNumber(aID)});
}

void Save(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    BackOffice::saveOnly(ctx, u"T_CLIENTPRICE"_s, aDelta, oErrorCount, oMessage);
}

bool DeleteByID(ServerContext& ctx, const QString& aID, QString& oMessage)
{
    bool ok = false;
    const int id = aID.trimmed().toInt(&ok);
    if (!ok) {
        oMessage = u"编号格式错误: "_s + aID.left(20);
        return false;
    }
    return BackOffice::deleteByKey(ctx, u"T_CLIENTPRICE"_s, u"F_AUTOID"_s, id, oMessage);
}

// The combination of shop, goods item, card type and time window (empty: all day).
bool CheckExist(ServerContext& ctx, const QString& aShopId, const QString& aGoodsID,
                const QString& aCardTypeID, const QString& aTimQuantun)
{
    QString sql = u"SELECT COUNT(*) FROM T_CLIENTPRICE WHERE F_SHOPID = ? AND F_GOODSID = ? AND "
                  u"F_CARDTYPEID = ? AND "_s;
    QVariantList binds{aShopId.trimmed(), aGoodsID.trimmed(), aCardTypeID.trimmed()};
    if (aTimQuantun.trimmed().isEmpty()) {
        sql += u"F_TIMEQUANTUMAUTOID IS NULL"_s;
    } else {
        sql += u"F_TIMEQUANTUMAUTOID = ?"_s;
        binds << BackOffice::recordNumber(aTimQuantun);
    }
    QSqlQuery q = ctx.store.exec(sql, binds);
    return q.next() && q.value(0).toInt() > 0;
}

OleVariant WindowGetAll(ServerContext& ctx, const QString& aShopID)
{
    return BackOffice::tableRows(ctx, u"T_TIMEQUANTUM"_s, u"F_SHOPID = ?"_s, {aShopID.trimmed()},
                                 u"F_STARTTIME, F_AUTOID"_s);
}

void WindowSave(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    BackOffice::saveOnly(ctx, u"T_TIMEQUANTUM"_s, aDelta, oErrorCount, oMessage);
}

// A window that member prices still name stays: deleting it would turn them into
// all-day prices.
bool WindowDeleteByID(ServerContext& ctx, const QString& aID, QString& oMessage)
{
    oMessage.clear();
    return RuleTransaction::save(ctx.store, oMessage, [&] {
        const int id = BackOffice::recordNumber(aID);
        QSqlQuery used = ctx.store.exec(
            u"SELECT COUNT(*) FROM T_CLIENTPRICE WHERE F_TIMEQUANTUMAUTOID = ?"_s, {id});
        if (used.next() && used.value(0).toInt() > 0)
            throw EDatabaseError(u"该时段已设置会员价, 不能删除"_s);
        used.finish();
        if (ctx.store.exec(u"DELETE FROM T_TIMEQUANTUM WHERE F_AUTOID = ?"_s, {id})
                .numRowsAffected() <= 0)
            throw EDatabaseError(u"记录不存在或已被删除"_s);
    });
}

} // namespace
} // namespace client_price_rule

void registerClientPriceRule(RpcDispatcher& d)
{
    using namespace client_price_rule;
    ServerClass(d)
        .method(TClientPriceRule::GetVClientPriceByGoodsID, &GetVClientPriceByGoodsID)
        .method(TClientPriceRule::GetClientPriceByID, &GetClientPriceByID)
        .method(TClientPriceRule::Save, &Save)
        .method(TClientPriceRule::DeleteByID, &DeleteByID)
        .method(TClientPriceRule::CheckExist, &CheckExist)
        .method(TTimeQuanTumRule::GetAll, &WindowGetAll)
        .method(TTimeQuanTumRule::Save, &WindowSave)
        .method(TTimeQuanTumRule::DeleteByID, &WindowDeleteByID);
}

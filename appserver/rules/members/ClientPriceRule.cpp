// Member prices and the time windows they refer to. The start-up download of the shop's
// member prices (GetVClientPrice) is a master-data getter.

#include "BackOfficeReads.h"
#include "RuleTransaction.h"
#include "Rules.h"
#include "TimeKeeping.h"

#include "core/ServerContext.h"
#include "methods/ClientPriceRuleMethods.h"
#include "methods/TimeQuanTumRuleMethods.h"
#include "store/DeltaChanges.h"
#include "store/DeltaSave.h"
#include "store/Store.h"

#include "Exception.h"

#include "dataset/DataPacket.h"

#include <QSet>
#include <QSqlQuery>
#include <QStringList>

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

// The combinations (shop, item, card type, period) that more than one member price holds.
QSet<QString> duplicateCombinations(Store& store, QList<QStringList>* aRows = nullptr)
{
    QSqlQuery q = store.exec(
        u"SELECT COALESCE(F_SHOPID, ''), COALESCE(F_GOODSID, ''), COALESCE(F_CARDTYPEID, ''), "
        u"COALESCE(F_TIMEQUANTUMAUTOID, -1) FROM T_CLIENTPRICE GROUP BY "
        u"COALESCE(F_SHOPID, ''), COALESCE(F_GOODSID, ''), COALESCE(F_CARDTYPEID, ''), "
        u"COALESCE(F_TIMEQUANTUMAUTOID, -1) HAVING COUNT(*) > 1"_s);
    QSet<QString> found;
    while (q.next()) {
        const QStringList row{q.value(0).toString().trimmed(), q.value(1).toString().trimmed(),
                              q.value(2).toString().trimmed(), q.value(3).toString()};
        if (!found.contains(row.join(u'\x1f')) && aRows)
            aRows->append(row);
        found.insert(row.join(u'\x1f'));
    }
    return found;
}

QString nameOf(Store& store, const QString& aTable, const QString& aKeyField, const QVariant& aKey)
{
    QSqlQuery q =
        store.exec(u"SELECT F_NAME FROM %1 WHERE %2 = ?"_s.arg(aTable, aKeyField), {aKey});
    return q.next() ? q.value(0).toString().trimmed() : QString();
}

// The refusal the member price window shows for a combination that exists already: shop,
// item, card type and period, each on a line of its own, joined by a carriage return.
QString duplicateText(Store& store, const QStringList& aRow)
{
    QStringList lines;
    if (!aRow[0].isEmpty())
        lines << u"店号:  "_s + aRow[0];
    const QString goods = nameOf(store, u"T_GOODS"_s, u"F_ID"_s, aRow[1]);
    const QString card = nameOf(store, u"T_CARDTYPE"_s, u"F_ID"_s, aRow[2]);
    const int period = aRow[3].toInt();
    lines << u"项目:  "_s + (goods.isEmpty() ? aRow[1] : goods)
          << u"卡类型: "_s + (card.isEmpty() ? aRow[2] : card)
          << u"时段:  "_s +
                 (period < 0 ? QString() : nameOf(store, u"T_TIMEQUANTUM"_s, u"F_AUTOID"_s, period))
          << u"已经存在不能重复添加！"_s;
    return lines.join(u'\r');
}

// Two stations (or one batch) must not store one combination twice: the checkout would take
// whichever row comes first. The saves queue on one lock, and a combination held twice
// after the change (and not before it, so an old double does not block other prices) rolls
// it back with the window's own refusal.
void Save(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    RuleTransaction::save(ctx.store, oErrorCount, oMessage, [&] {
        const std::shared_ptr<const DataPacket> delta = DeltaSave::packetIn(aDelta);
        if (!delta)
            return;
        TimeKeeping::lockKey(ctx.store, u"T_CLIENTPRICE"_s, {});
        const QSet<QString> before = duplicateCombinations(ctx.store);
        DeltaSave::applyDelta(ctx.store, u"T_CLIENTPRICE"_s, *delta);
        QList<QStringList> rows;
        duplicateCombinations(ctx.store, &rows);
        for (const QStringList& row : rows)
            if (!before.contains(row.join(u'\x1f')))
                throw EDatabaseError(duplicateText(ctx.store, row));
    });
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

void refuseWhenPriced(Store& store, const QVariant& aPeriod)
{
    QSqlQuery used = store.exec(
        u"SELECT COUNT(*) FROM T_CLIENTPRICE WHERE F_TIMEQUANTUMAUTOID = ?"_s, {aPeriod});
    if (used.next() && used.value(0).toInt() > 0)
        throw EDatabaseError(u"时段已被会员价使用"_s);
}

// The period window sends its deletions with its other changes: a period member prices
// name stays there too.
void WindowSave(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    RuleTransaction::save(ctx.store, oErrorCount, oMessage, [&] {
        const std::shared_ptr<const DataPacket> delta = DeltaSave::packetIn(aDelta);
        if (!delta)
            return;
        const int key = delta->fieldIndex(u"F_AUTOID");
        DeltaSave::forEachChange(*delta, [&](dataset::RecordStatus s, int r, int) {
            if (s == dataset::RecordStatus::Deleted && key >= 0 && !delta->isNull(r, key))
                refuseWhenPriced(ctx.store, delta->value(r, key).toVariant());
        });
        DeltaSave::applyDelta(ctx.store, u"T_TIMEQUANTUM"_s, *delta);
    });
}

// A window that member prices still name stays: deleting it would turn them into
// all-day prices.
bool WindowDeleteByID(ServerContext& ctx, const QString& aID, QString& oMessage)
{
    oMessage.clear();
    return RuleTransaction::save(ctx.store, oMessage, [&] {
        const int id = BackOffice::recordNumber(aID);
        refuseWhenPriced(ctx.store, id);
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

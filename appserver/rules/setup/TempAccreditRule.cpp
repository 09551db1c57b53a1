#include "BackOfficeReads.h"
#include "RuleTransaction.h"
#include "Rules.h"
#include "UserLog.h"

#include "core/ActingUser.h"
#include "core/AppServer.h"
#include "core/LoginTokens.h"
#include "core/ServerContext.h"
#include "methods/TempAccreditRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/ShopArgument.h"
#include "store/Store.h"

#include "Exception.h"
#include "dataset/DataPacket.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace temp_accredit_rule {
namespace {

const QString kByUser = u"用户授权"_s;

QString cellText(const DataPacket& delta, int record, const QString& field)
{
    const int f = delta.fieldIndex(field);
    return f >= 0 && !delta.isNull(record, f) ? delta.value(record, f).toString() : QString();
}

// The name the rights catalogue gives right aNo ("" when it has none).
QString rightName(Store& store, int aNo)
{
    QSqlQuery q =
        store.exec(u"SELECT F_NAME FROM T_POPEDOM WHERE F_VALUE = ? ORDER BY F_ID"_s, {aNo});
    return q.next() ? q.value(0).toString() : QString();
}

// The journal of one-time authorisations only grows: the rows of the delta are added in
// one transaction, and a delta that changes or deletes a row is refused whole, so that no
// station can rewrite who lent which right. A row of a user's authorisation stands for a
// grant the server gave this station (TUserRule.CheckUserAccredit), each grant one row;
// every row names the station's acting user as the one it was lent to.
void Save(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    RuleTransaction::save(ctx.store, u"TTempAccreditRule.Save"_s, oErrorCount, oMessage, [&] {
        const auto delta = DeltaSave::packetIn(aDelta);
        if (!delta)
            return;
        QStringList ids;
        for (int r = 0; r < delta->recordCount(); ++r) {
            const dataset::RecordStatus status = delta->status(r);
            if (status != dataset::RecordStatus::Inserted)
                throw EDatabaseError(u"授权记录只能增加, 不能修改或删除"_s);
            ids << cellText(*delta, r, u"F_ID"_s);
            if (cellText(*delta, r, u"F_ACCREDITTYPE"_s) != kByUser || !ctx.logins)
                continue;
            const QString grantor = cellText(*delta, r, u"F_USERNAME"_s);
            const QString name = cellText(*delta, r, u"F_POPEDOMNAME"_s);
            const bool granted = ctx.logins->journal(ctx.station, grantor, [&](int right) {
                const QString known = rightName(ctx.store, right);
                return known.isEmpty() || known == name;
            });
            if (!granted)
                throw EDatabaseError(u"没有与此记录相符的授权: "_s + grantor + u' ' + name);
        }
        DeltaSave::applyDelta(ctx.store, u"T_TEMPACCREDIT"_s, *delta);
        if (!ctx.actor().isUser())
            return;
        for (const QString& id : std::as_const(ids))
            ctx.store.exec(u"UPDATE T_TEMPACCREDIT SET F_USERID = ? WHERE F_ID = ?"_s,
                           {ctx.actor().name, id});
    });
}

// The journal of a period for the shops of a shop list, oldest first.
OleVariant GetDataByBetweenDate(ServerContext& ctx, const QString& aStartDate,
                                const QString& aEndDate, const QString& aShopID)
{
    QVariantList binds;
    const QString period = BackOffice::periodWhere(
        ctx.store, u"F_DATETIME"_s, CatalogueFieldType::DateTime, aStartDate, aEndDate, binds);
    const QString shops = BackOffice::shopWhere(TTempAccreditRule::GetDataByBetweenDate,
                                                u"F_SHOPID"_s, aShopID, binds);
    return BackOffice::tableRows(ctx, u"T_TEMPACCREDIT"_s, period + u" AND "_s + shops, binds,
                                 u"F_DATETIME, F_ID"_s);
}

// Purges the journal of a period for the shops named, only shops of the acting user's shop
// group (a purge is no read, so the group is checked here); the purge itself goes into the
// user log with its period, shops and rows, so that an audit journal never shrinks without a
// trace.
bool DelDataByDate(ServerContext& ctx, const QString& aStartDate, const QString& aEndDate,
                   const QString& aShopID)
{
    const ShopChoice shops = readShops(TTempAccreditRule::DelDataByDate, aShopID);
    const ActingUser& actor = ctx.actor();
    if (actor.isUser())
        for (const QString& shop : shops.ids)
            if (!actor.mayActOnShop(shop))
                throw EAccessDenied(u"您不能对其它店数据进行操作!"_s);
    return RuleTransaction::attempt(ctx.store, u"TTempAccreditRule.DelDataByDate"_s, [&] {
        QVariantList binds;
        const QString period = BackOffice::periodWhere(
            ctx.store, u"F_DATETIME"_s, CatalogueFieldType::DateTime, aStartDate, aEndDate, binds);
        const QString where = shops.condition(u"F_SHOPID"_s, binds);
        const int rows =
            ctx.store
                .exec(u"DELETE FROM T_TEMPACCREDIT WHERE "_s + period + u" AND "_s + where, binds)
                .numRowsAffected();
        UserLog::write(
            ctx, u"删除临时授权日志"_s,
            u"操作员[%1]删除了%2至%3门店[%4]的临时授权日志%5条"_s
                .arg(actor.name, aStartDate.left(30), aEndDate.left(30), shops.ids.join(u','))
                .arg(rows));
    });
}

} // namespace
} // namespace temp_accredit_rule

void registerTempAccreditRule(RpcDispatcher& d)
{
    using namespace temp_accredit_rule;
    ServerClass(d)
        .method(TTempAccreditRule::DelDataByDate, &DelDataByDate)
        .method(TTempAccreditRule::GetDataByBetweenDate, &GetDataByBetweenDate)
        .method(TTempAccreditRule::Save, &Save);
}

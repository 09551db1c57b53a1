/*
 * Gives a station the text of the notices that run at the moment it names, and declares the
 * remaining notice methods not supported. The kind and the time are both converted before the
 * query runs, and one that cannot be read throws EConvertError, so an empty answer means that
 * nothing matched.
 */
#include "Rules.h"

#include "core/ServerContext.h"
#include "methods/NoticeRuleMethods.h"
#include "store/Store.h"

#include "DateTime.h"
#include "Exception.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace {

// The kinds of T_NOTICE.F_TYPE by the words the stations send.
int noticeKind(const QString& aType)
{
    if (aType == u"客户广告"_s)
        return 0;
    if (aType == u"店内通知"_s)
        return 1;
    if (aType == u"前台通知"_s)
        return 2;
    // Other texts must be a whole number, so " 2 " gives 2 and "abc" throws. A number that no
    // notice carries just finds nothing.
    bool ok = false;
    const int kind = aType.trimmed().toInt(&ok);
    if (!ok)
        throw EConvertError(u"无效的公告类型: "_s + aType);
    return kind;
}

// The contents of the shown notices of that kind for the shop (or for every
// shop) that run at aNowTime, oldest first, one a line.
QString GetAwokeShowData(ServerContext& ctx, const QString& aShopId, const QString& aNowTime,
                         const QString& aType)
{
    // The format needs both parts, so a date without a time is refused.
    const QDateTime now = QDateTime::fromString(aNowTime, u"yyyy-MM-dd HH:mm:ss"_s);
    if (!now.isValid())
        throw EConvertError(u"无效的时间: "_s + aNowTime);
    // The same moment is bound to both limits, and both are inclusive: a notice ending at 12:00:00
    // still shows at that second. A NULL limit leaves its side open.
    const QVariant at = storeValue(ctx.store.driver(), OleVariant(TDateTime::fromDateTime(now)),
                                   CatalogueFieldType::DateTime);
    QSqlQuery q = ctx.store.exec(
        u"SELECT F_CONTENT FROM T_NOTICE WHERE F_TYPE = ? AND F_ISSHOW = 1 "
        u"AND (F_SHOPID = ? OR F_SHOPID IS NULL OR F_SHOPID = '') "
        u"AND (F_BEGINTIME IS NULL OR F_BEGINTIME <= ?) AND (F_ENDTIME IS NULL OR F_ENDTIME >= ?) "
        u"ORDER BY F_BEGINTIME, F_AUTOID"_s,
        {noticeKind(aType), aShopId, at, at});
    QStringList texts;
    while (q.next())
        texts << q.value(0).toString();
    return texts.join(u"\r\n"_s);
}

} // namespace

void registerNoticeRule(RpcDispatcher& d)
{
    ServerClass(d)
        .method(TNoticeRule::GetAwokeShowData, &GetAwokeShowData)
        .notSupported(TNoticeRule::GetAll)
        .notSupported(TNoticeRule::GetByAutoId)
        .notSupported(TNoticeRule::DeleteByAutoId)
        .notSupported(TNoticeRule::DeleteByNowTime)
        .notSupported(TNoticeRule::Save)
        .notSupported(TNoticeRule::GetNewAutoID)
        .notSupported(TNoticeRule::GetShowData);
}

#include "MasterDataRule.h"
#include "RoomSaves.h"
#include "Rules.h"

#include "core/ServerContext.h"
#include "methods/NoticeRuleMethods.h"
#include "store/IdCounter.h"
#include "store/Store.h"

#include "DateTime.h"
#include "Exception.h"
#include "LocalClock.h"

#include <QSqlQuery>

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace notice_rule {
namespace {

constexpr int kNoticeTitleLength = 20;

// The kinds of T_NOTICE.F_TYPE by the words the stations send.
int noticeKind(const QString& aType)
{
    if (aType == u"客户广告"_s)
        return 0;
    if (aType == u"店内通知"_s)
        return 1;
    if (aType == u"前台通知"_s)
        return 2;
    bool ok = false;
    const int kind = aType.trimmed().toInt(&ok);
    if (!ok)
        throw EConvertError(u"无效的公告类型: "_s + aType);
    return kind;
}

// The contents of the shown notices of that kind for the shop (or for every
// shop) that run at aNowTime, oldest first.
QStringList runningNotices(ServerContext& ctx, const QString& aShopId, const QString& aNowTime,
                           const QString& aType)
{
    const QDateTime now = QDateTime::fromString(aNowTime, u"yyyy-MM-dd HH:mm:ss"_s);
    if (!now.isValid())
        throw EConvertError(u"无效的时间: "_s + aNowTime);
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
    return texts;
}

// For the reminders: one notice a line.
QString GetAwokeShowData(ServerContext& ctx, const QString& aShopId, const QString& aNowTime,
                         const QString& aType)
{
    return runningNotices(ctx, aShopId, aNowTime, aType).join(u"\r\n"_s);
}

// For the screens' running notice line: the notices one after the other on
// one line, each notice's own line breaks turned into spaces.
QString GetShowData(ServerContext& ctx, const QString& aShopId, const QString& aNowTime,
                    const QString& aType)
{
    QStringList texts;
    for (QString t : runningNotices(ctx, aShopId, aNowTime, aType)) {
        t.replace(u"\r\n"_s, u" "_s).replace(u'\n', u' ').replace(u'\r', u' ');
        t = t.trimmed();
        if (!t.isEmpty())
            texts << t;
    }
    return texts.join(u"    "_s);
}

OleVariant noticeRows(ServerContext& ctx, const QString& where, const QVariantList& binds)
{
    return layoutPacket(ctx.store.database(),
                                            LayoutQuery::layout(u"TCdsDSSM"_s, u"cdsNotice"_s),
                                            where, binds, u"F_AUTOID"_s);
}

OleVariant GetAll(ServerContext& ctx)
{
    return noticeRows(ctx, {}, {});
}

OleVariant GetByAutoId(ServerContext& ctx, int aAutoId)
{
    return noticeRows(ctx, u"F_AUTOID = ?"_s, {aAutoId});
}

// The time a notice is judged expired at: the station's time, but never later than the
// server's own clock, so that a station with its clock set ahead cannot remove notices that
// still run.
QVariant noticeJudgedAt(Store& store, const QString& aNowTime)
{
    const QDateTime sent = QDateTime::fromString(
        aNowTime.trimmed().left(19),
        aNowTime.trimmed().size() > 16 ? u"yyyy-MM-dd HH:mm:ss"_s : u"yyyy-MM-dd HH:mm"_s);
    if (!sent.isValid())
        throw EConvertError(u"无效的时间: "_s + aNowTime);
    const QDateTime server = Clock::currentDateTime();
    return storeValue(store.driver(), OleVariant(TDateTime::fromDateTime(std::min(sent, server))),
                      CatalogueFieldType::DateTime);
}

// Anyone with the notices' right may delete an expired notice (at or after its end) or one
// nobody signed; a notice that still runs only its writer.
bool DeleteByAutoId(ServerContext& ctx, int aAutoId, QString& oMessage)
{
    try {
        QSqlQuery row = ctx.store.exec(
            u"SELECT F_TITLE, F_USERNAME, F_ENDTIME FROM T_NOTICE WHERE F_AUTOID = ?"_s, {aAutoId});
        if (!row.next()) {
            oMessage = u"公告不存在"_s;
            return false;
        }
        const QString title = row.value(0).toString();
        const QString writer = row.value(1).toString().trimmed();
        const QDateTime end = row.value(2).isNull() ? QDateTime() : storedDateTime(row.value(2));
        row.finish();
        const ActingUser& actor = ctx.actor();
        const bool expired = end.isValid() && Clock::currentDateTime() >= end;
        if (!expired && !writer.isEmpty() && !actor.isSystem() &&
            writer.compare(actor.name.trimmed(), Qt::CaseInsensitive) != 0) {
            oMessage = u"公告：【"_s + title + u"】还没有过期！\r需要发布人本人才能删除"_s;
            return false;
        }
        QSqlQuery q = ctx.store.exec(u"DELETE FROM T_NOTICE WHERE F_AUTOID = ?"_s, {aAutoId});
        if (q.numRowsAffected() < 1) {
            oMessage = u"公告不存在"_s;
            return false;
        }
        return true;
    } catch (const Exception& e) {
        oMessage = e.message();
        return false;
    }
}

// The notices whose period ended (at or before aNowTime, judged as above); those without
// an end run on.
bool DeleteByNowTime(ServerContext& ctx, const QString& aNowTime, const QString&, QString& oMessage)
{
    try {
        const QVariant now = noticeJudgedAt(ctx.store, aNowTime);
        ctx.store.exec(u"DELETE FROM T_NOTICE WHERE F_ENDTIME IS NOT NULL AND F_ENDTIME <= ?"_s,
                       {now});
        return true;
    } catch (const Exception& e) {
        oMessage = e.message();
        return false;
    }
}

// A failure answers 1, never -1: the notice editor takes a count below 1 for
// success.
// A title is at most 20 characters, as the editor says.
void Save(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    for (const QString& title : RoomSaves::valuesOf(aDelta, u"F_TITLE")) {
        if (title.size() > kNoticeTitleLength) {
            oErrorCount = 1;
            oMessage = u"标题不能超过20字"_s;
            return;
        }
    }
    RoomSaves::saveTogether(ctx.store, {{u"T_NOTICE"_s, aDelta}}, oErrorCount, oMessage);
}

// The next notice number, past every number a notice already has (rows
// imported or written before the counter was used).
int GetNewAutoID(ServerContext& ctx)
{
    qint64 next = IdCounter::reserve(ctx.store, u"T_NOTICE"_s, QString(), 1);
    QSqlQuery q = ctx.store.exec(u"SELECT MAX(F_AUTOID) FROM T_NOTICE"_s);
    const qint64 highest = q.next() ? q.value(0).toLongLong() : 0;
    q.finish();
    if (next <= highest)
        next = IdCounter::reserve(ctx.store, u"T_NOTICE"_s, QString(), int(highest - next + 1));
    if (next > std::numeric_limits<int>::max())
        throw EConvertError(u"公告编号超出范围"_s);
    return int(next);
}

} // namespace
} // namespace notice_rule

void registerNoticeRule(RpcDispatcher& d)
{
    using namespace notice_rule;
    ServerClass(d)
        .method(TNoticeRule::GetAwokeShowData, &GetAwokeShowData)
        .method(TNoticeRule::GetShowData, &GetShowData)
        .method(TNoticeRule::GetAll, &GetAll)
        .method(TNoticeRule::GetByAutoId, &GetByAutoId)
        .method(TNoticeRule::DeleteByAutoId, &DeleteByAutoId)
        .method(TNoticeRule::DeleteByNowTime, &DeleteByNowTime)
        .method(TNoticeRule::Save, &Save)
        .method(TNoticeRule::GetNewAutoID, &GetNewAutoID);
}

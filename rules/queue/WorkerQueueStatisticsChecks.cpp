/*
 * Reads and refreshes the shared rotation parameters, asks the server about don't-work lists and
 * rooms that keep one technician per headship, and sends technicians their notices. The
 * parameter-dependent checks call UpdateWorkerQueueParameter first and then read queue(), so a
 * changed setting counts from the next check on. Server lists are walked through cursors of their
 * own, which leaves the caller's position alone. The two WeChat push methods look up the
 * technician's addresses, fill a message, turn it into JSON and hand it to deliver(), which logs a
 * failure instead of passing it on.
 */
#include "WorkerQueueStatisticsRule.h"

#include "WeChatPushMessages.h"
#include "WorkerQueueStatisticsParameters.h"

#include "CardLogRoutines.h"
#include "DataSetRoutines.h"
#include "Kiv.Logger.h"
#include "ParameterRecord.h"
#include "SharedLookups.h"
#include "datamodules/BaseDSSMUnt.h"
#include "dataset/ClientDataSet.h"
#include "proxies/ConsumeRuleClient.h"
#include "proxies/ReceiveRuleClient.h"

#include <QScopeGuard>

#include <memory>

using namespace Qt::StringLiterals;

// The don't-work lists, the rooms that keep one technician per headship, the technicians'
// notices, and the parameters every rotation rule reads.

namespace WorkerQueueStatisticsParameters {

// The function-local static is built on first use and lives until the program ends. Callers get a
// reference to the same object, so a refresh is seen by code that already holds one.
TCache& queue()
{
    static TCache cache;
    return cache;
}

} // namespace WorkerQueueStatisticsParameters

namespace {

using WorkerQueueStatisticsParameters::queue;

// The notices' footer: the backslash and the letter travel as two characters, which become a
// line break once the JSON's doubled backslashes are made single again.
const QString kNoticeFooter =
    u"------[微笑在脸,服务在心]------\\n------[技术支持:岚朔软件]------"_s;

// The word "null" as text counts as missing too, in either case and with spaces around it, so "
// NULL " is treated like an empty id.
bool present(const QString& aValue)
{
    const QString t = aValue.trimmed();
    return !t.isEmpty() && t.compare(u"null"_s, Qt::CaseInsensitive) != 0;
}

// Halves each pair from left to right: four backslashes in a row become two. It must run on the
// finished JSON, since building the JSON is what doubles them.
QString singleBackslashes(QString aJson)
{
    return aJson.replace(u"\\\\"_s, u"\\"_s);
}

// The push table with IsPushWeChatByTable, else the relay; a notice never fails its caller.
void deliver(const QString& aJson, const QString& aWhere)
{
    try {
        if (gShopWorkerQueueParameter.IsPushWeChatByTable)
            SaveWeChatPushLog(aJson);
        else
            TWeChatPushGateway::Post(aJson);
    } catch (const std::exception& e) {
        // aWhere names the pushing method, so the log tells which kind of notice failed.
        TKivLogger::LogException(e, aWhere);
    }
}

// Ids of the comma list, trimmed and without their quotes: "'12', 7,,'9'" gives 12, 7 and 9. The
// size test keeps a lone quote character from being taken for a pair.
QStringList singleHeadShips()
{
    QStringList out;
    for (QString id : queue().shop.RoomSingleHeadShip.split(u',', Qt::SkipEmptyParts)) {
        id = id.trimmed();
        if (id.size() >= 2 && id.startsWith(u'\'') && id.endsWith(u'\''))
            id = id.mid(1, id.size() - 2);
        out << id;
    }
    return out;
}

} // namespace

// Copies the global parameters into the cache and works out what depends on them. The wait is set
// in minutes and kept in seconds, so 3 becomes 180. The cache is overwritten in place, so a
// reference to its shop member stays valid across a refresh and shows the new values.
void TWorkerQueueStatisticsRule::UpdateWorkerQueueParameter(const QString& /*aShopID*/)
{
    auto& cache = queue();
    cache.shop = gShopWorkerQueueParameter;
    cache.WaitingSeconds = cache.shop.WaitingTimeForChangeWorkerRetiming * 60;
    cache.RecommendHeadShips =
        GetRecommendHeadshipIDs(BaseDSSM ? BaseDSSM->cdsT_HEADSHIP : nullptr);
}

// An empty id is not a placeholder, which is why callers test for emptiness separately.
bool TWorkerQueueStatisticsRule::IsPlaceholder(const QString& aWorkerID)
{
    const QString w = aWorkerID.trimmed();
    return w == u"男" || w == u"女" || w == u"随意";
}

// The server is asked only with the switch on, a row id given and a real technician. False
// therefore means either that nothing was asked or that the server said no.
bool TWorkerQueueStatisticsRule::AddDontWorkerByConsumeWorkerID(const QString& aConsumeWorkerID,
                                                                const QString& aWorkerID)
{
    UpdateWorkerQueueParameter();
    if (!queue().shop.IsChangeDontWorker || aConsumeWorkerID.trimmed().isEmpty() ||
        aWorkerID.trimmed().isEmpty() || IsPlaceholder(aWorkerID))
        return false;
    return TReceiveRuleClient().AddDontWorkerByConsumeWorkerID(aConsumeWorkerID, aWorkerID);
}

// Here a placeholder is not held back as it is when adding: it goes to the server like any other
// id.
bool TWorkerQueueStatisticsRule::CheckDontWorkerByReceiveID(const QString& aReceiveID,
                                                            const QString& aWorkerID,
                                                            const QString& aIdType)
{
    UpdateWorkerQueueParameter();
    if (!queue().shop.IsChangeDontWorker || aReceiveID.trimmed().isEmpty() ||
        aWorkerID.trimmed().isEmpty())
        return false;
    return TReceiveRuleClient().CheckDontWorkerByReceiveID(aReceiveID, aWorkerID, aIdType);
}

// For each row whose technician was changed, puts the previous one on the don't-work list, then
// copies the server's resulting list back into the row. Each path returns true, so the result does
// not tell whether anything was listed.
bool TWorkerQueueStatisticsRule::CheckIsHaveDontWorkerByConsumeWorker(
    TClientDataSet& aCdsConsumeWorker)
{
    UpdateWorkerQueueParameter();
    if (!queue().shop.IsChangeDontWorker || !aCdsConsumeWorker.Active())
        return true;
    aCdsConsumeWorker.DisableControls();
    // The guard switches the controls back on at every exit, also when a server call throws.
    const auto release = qScopeGuard([&] { aCdsConsumeWorker.EnableControls(); });
    TClientDataSet rows;
    rows.CloneCursor(&aCdsConsumeWorker, true);
    QStringList listed;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const TField* worker = rows.FieldByName(u"F_WORKERID");
        const OleVariant old = worker->OldValue();
        // A null old value becomes an empty text, which AddDontWorkerByConsumeWorkerID turns down,
        // so a row that had no technician before adds nobody.
        const QString before = old.isNull() ? QString() : old.toString();
        const QString id = rows.FieldByName(u"F_ID")->AsString();
        // The technician passed on is the one taken off: a change from 12 to 15 lists 12. The
        // comparison comes first, so unchanged rows cost no server call.
        if (before != worker->AsString() && AddDontWorkerByConsumeWorkerID(id, before))
            listed << id;
    }
    // The station's copy of each row takes the server's list, so that the row's next save
    // still finds it as stored.
    if (!rows.FindField(u"F_DONTWORKER"))
        return true;
    // A second pass, because Locate moves the same cursor that the first loop walks.
    for (const QString& id : std::as_const(listed)) {
        TClientDataSet stored;
        stored.SetData(TConsumeRuleClient().GetConsumeWorkerByAutoID(id));
        stored.Open();
        if (stored.IsEmpty() || !stored.FindField(u"F_DONTWORKER") ||
            !rows.Locate(u"F_ID"_s, OleVariant(id)))
            continue;
        const QString list = stored.FieldByName(u"F_DONTWORKER")->AsString();
        // An equal list is left alone, so that the row gets no needless edit.
        if (rows.FieldByName(u"F_DONTWORKER")->AsString() == list)
            continue;
        rows.Edit();
        rows.FieldByName(u"F_DONTWORKER")->SetAsString(list);
        rows.Post();
    }
    return true;
}

// One technician per headship of the room. The first row of a headship wins and later ones are
// ignored; an answer without the two columns gives an empty map.
QHash<QString, QString> TWorkerQueueStatisticsRule::RoomHeadShipWorkers(const QString& aRoomID)
{
    QHash<QString, QString> out;
    TClientDataSet rows;
    rows.SetData(TConsumeRuleClient().GetRoomHaveHeadShipWorker(aRoomID));
    rows.Open();
    if (!rows.FindField(u"F_HEADSHIPID") || !rows.FindField(u"F_WORKERID"))
        return out;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const QString headShip = rows.FieldByName(u"F_HEADSHIPID")->AsString().trimmed();
        if (!out.contains(headShip))
            out.insert(headShip, rows.FieldByName(u"F_WORKERID")->AsString().trimmed());
    }
    return out;
}

// Empty when the room has nobody of that headship. Each call asks the server again, so for several
// headships of one room the whole map is cheaper.
QString TWorkerQueueStatisticsRule::CheckRoomHaveHeadShipWorker(const QString& aRoomID,
                                                                const QString& aHeadShipId)
{
    return RoomHeadShipWorkers(aRoomID).value(aHeadShipId.trimmed());
}

// True when the headship is one the room keeps to a single technician and the room already has
// him. The flags tell the caller which step was reached. aIsSingleHeadShip is written only once
// the headship is looked up in the list; after an earlier return it still holds the caller's
// value.
bool TWorkerQueueStatisticsRule::CheckIsRoomHaveHeadShipWorker(
    const QString& aRoomID, const QString& aWorkerID, const QString& aHeadShipId,
    TClientDataSet*& acdsRoomHaveHeadShipWorker, bool& aIsRoomSingleHeadShip,
    bool& aIsRoomSingleHeadShipServerHave, bool& aIsSingleHeadShip,
    QString& aSingleHeadShipWorkerID)
{
    aIsRoomSingleHeadShipServerHave = false;
    UpdateWorkerQueueParameter();
    const TShopWorkerQueueParameter& p = queue().shop;
    aIsRoomSingleHeadShip = p.IsRoomSingleHeadShip;
    if (!p.IsRoomSingleHeadShip || p.RoomSingleHeadShip.trimmed().isEmpty() ||
        aWorkerID.trimmed().isEmpty() || IsPlaceholder(aWorkerID) ||
        aHeadShipId.trimmed().isEmpty())
        return false;
    if (!singleHeadShips().contains(aHeadShipId.trimmed())) {
        aIsSingleHeadShip = false;
        return false;
    }
    aIsSingleHeadShip = true;
    // The list is loaded only while the pointer is null. A caller that passes it again saves the
    // server call, but aRoomID is then not read, so a kept list must belong to the same room.
    if (!acdsRoomHaveHeadShipWorker) {
        // The caller owns the list from here on, also when its load fails.
        acdsRoomHaveHeadShipWorker = new TClientDataSet(u"cdsRoomHaveHeadShipWorker"_s);
        acdsRoomHaveHeadShipWorker->SetData(
            TConsumeRuleClient().GetRoomHaveHeadShipWorker(aRoomID));
        acdsRoomHaveHeadShipWorker->Open();
    }
    TClientDataSet rows;
    rows.CloneCursor(acdsRoomHaveHeadShipWorker, true);
    if (!rows.FindField(u"F_HEADSHIPID") ||
        !rows.Locate(u"F_HEADSHIPID"_s, OleVariant(aHeadShipId.trimmed())))
        return false;
    aIsRoomSingleHeadShipServerHave = true;
    // A technician the caller already has is kept; the room's own fills only an empty one.
    if (aSingleHeadShipWorkerID.isEmpty())
        aSingleHeadShipWorkerID = rows.FieldByName(u"F_WORKERID")->AsString().trimmed();
    return true;
}

// Keeps the first three and last four of eleven characters: 12345678901 becomes 123****8901. Text
// of another length comes back unchanged.
QString TWorkerQueueStatisticsRule::MaskMobile(const QString& aMobile)
{
    if (aMobile.size() != 11)
        return aMobile;
    return aMobile.left(3) + u"****"_s + aMobile.right(4);
}

// Tells a technician about a clock. With neither address known it writes a log line and sends
// nothing.
void TWorkerQueueStatisticsRule::PushWorkerClockMsgToWeChat(const QString& aArchivesID,
                                                            const QString& aRoomId,
                                                            const QString& aGoodsName,
                                                            const QString& aClockInfo,
                                                            const QString& aClockTime)
{
    const SynLogScope trace(u"TWorkerQueueStatisticsRule.PushWorkerClockMsgToWeChat"_s);
    try {
        const QString openId = GetWorkerOpenIDByArchivesID(aArchivesID);
        const QString kivUserId = GetWorkerKivUserIDByArchivesID(aArchivesID);
        const QString number = FindWorkerIDByArchivesID(aArchivesID);
        if (!present(openId) && !present(kivUserId)) {
            TKivLogger::Log(SynLogLevel::sllInfo, u"[PushWorkerClockMsgToWeChat]工号:"_s + number +
                                                      u" OPENID.KIVUSERID 为空"_s);
            return;
        }
        TWorkerClockMsgNew msg;
        // Only one address is filled, and the KivUserId goes before the open id when both are
        // known.
        if (present(kivUserId))
            msg.KivUserId = kivUserId.trimmed();
        else
            msg.UserOpenId = openId.trimmed();
        msg.Title = aClockInfo + u"提醒"_s;
        msg.DateTime = aClockTime;
        msg.WorkerId = number;
        msg.RoomId = GetRoomShowIDByID(aRoomId);
        msg.GoodsName = aGoodsName;
        msg.Remark = kNoticeFooter;
        deliver(singleBackslashes(WeChatPushJson::WorkerClockMsg(msg)),
                u"TWorkerQueueStatisticsRule.PushWorkerClockMsgToWeChat"_s);
    } catch (const std::exception& e) {
        // Catches what the look-ups and the building of the message throw; deliver() has already
        // dealt with sending.
        TKivLogger::LogException(e, u"TWorkerQueueStatisticsRule.PushWorkerClockMsgToWeChat"_s);
    }
}

// The booking counterpart of the clock notice, with the same choice of address and the same
// handling of errors.
void TWorkerQueueStatisticsRule::PushDestineInfoToWeChat(const QString& aArchivesID,
                                                         const QString& aClientName,
                                                         const QString& aClientMoveTel,
                                                         const QString& aDestineTime,
                                                         const QString& aDestineInfo)
{
    const SynLogScope trace(u"TWorkerQueueStatisticsRule.PushDestineInfoToWeChat"_s);
    try {
        const QString openId = GetWorkerOpenIDByArchivesID(aArchivesID);
        const QString kivUserId = GetWorkerKivUserIDByArchivesID(aArchivesID);
        const QString number = FindWorkerIDByArchivesID(aArchivesID);
        if (!present(openId) && !present(kivUserId)) {
            TKivLogger::Log(
                SynLogLevel::sllInfo,
                u"[PushDestineInfoToWeChat]worker:%1 OPENID.KIVUSERID empty"_s.arg(number));
            return;
        }
        TWorkerDestineMsgNew msg;
        if (present(kivUserId))
            msg.KivUserId = kivUserId.trimmed();
        else
            msg.UserOpenId = openId.trimmed();
        msg.Title = aDestineInfo + u"提醒"_s;
        msg.DateTime = aDestineTime;
        msg.WorkerID = number;
        msg.ClientName = aClientName;
        // The client's number is masked before it enters the message, so the technician sees only
        // part of it.
        msg.ClientMoveTel = MaskMobile(aClientMoveTel);
        msg.Remark = kNoticeFooter;
        deliver(singleBackslashes(WeChatPushJson::WorkerDestineMsg(msg)),
                u"TWorkerQueueStatisticsRule.PushDestineInfoToWeChat"_s);
    } catch (const std::exception& e) {
        TKivLogger::LogException(e, u"TWorkerQueueStatisticsRule.PushDestineInfoToWeChat"_s);
    }
}

void TWorkerQueueStatisticsRule::PushClockInfoToWeiXin(const QString&, const QString&,
                                                       const QString&, const QString&,
                                                       const QString&)
{
}

void TWorkerQueueStatisticsRule::PushDestineInfoToWeiXin(const QString&, const QString&,
                                                         const QString&, const QString&,
                                                         const QString&)
{
}

// Sends collected notices one by one in list order. Entries without a real technician are skipped,
// and since the push catches its own errors, one that fails does not hold up the next.
void TWorkerQueueStatisticsRule::PushNotices(const QList<TWorkerClockNotice>& aNotices)
{
    for (const TWorkerClockNotice& n : aNotices) {
        if (n.ArchivesID.trimmed().isEmpty() || IsPlaceholder(n.ArchivesID))
            continue;
        PushWorkerClockMsgToWeChat(n.ArchivesID, n.RoomId, n.GoodsName, n.ClockInfo, n.ClockTime);
    }
}

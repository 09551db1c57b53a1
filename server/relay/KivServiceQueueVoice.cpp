#include "relay/KivServiceDefineUnt.h"

#include "relay/KivSpeakOption.h"
#include "relay/RelayLog.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const TSpeakWorkerRow* workerByShowID(const QString& showID)
{
    return gSpeakOption.cdsWorkerNameList.find(
        [&](const TSpeakWorkerRow& w) { return w.F_ID == showID; });
}

const TSpeakRoomRow* roomByShowID(const QString& showID)
{
    return gSpeakOption.cdsRoom.find([&](const TSpeakRoomRow& r) { return r.F_SHOWID == showID; });
}

const TSpeakGoodsRow* goodsByID(const QString& id)
{
    return gSpeakOption.cdsVGoods.find([&](const TSpeakGoodsRow& g) { return g.F_ID == id; });
}

bool isPlaceholderWorker(const QString& id)
{
    return id == u"男" || id == u"女" || id == u"随意";
}

enum class VoiceKind {
    NormalGoods,
    DefineGoods,
    NamedAddClock,
    EndClockNoWorker,
    DownAndGoOtherRoom,
    Destine,
    DelGoods,
    EndDepurate,
    Depurate,
    ChangeRoom,
    Tea,
    Call,
    ReminderScheme,
    Evaluation,
    FreeText,
};

struct VoiceRow
{
    VoiceKind kind;
    QString soundType;
    TKivServiceCommand command;
};

// The first speak template (or fixed text) equal to aTemplate decides.
VoiceRow classify(const QString& t)
{
    const TSpeakOption& o = gSpeakOption;
    if (t == o.NormalGoods)
        return {VoiceKind::NormalGoods, u"报钟"_s, KivServiceCommandTTS};
    if (t == o.DefineGoods)
        return {VoiceKind::DefineGoods, u"报钟"_s, KivServiceCommandTTS};
    if (t == o.NamedAddClock)
        return {VoiceKind::NamedAddClock, u"点钟加钟"_s, KivServiceCommandNamedAddClock};
    if (t == o.EndClockNoWorker)
        return {VoiceKind::EndClockNoWorker, u"技师下钟"_s, KivServiceCommandEndClockNoWorker};
    if (t == o.DownAndGoOtherRoom)
        return {VoiceKind::DownAndGoOtherRoom, u"技师下钟"_s, KivServiceCommandTTS};
    if (t == o.Destine || t == o.DestineCancel)
        return {VoiceKind::Destine, u"报钟"_s, KivServiceCommandDestine};
    if (t == o.DelGoods)
        return {VoiceKind::DelGoods, u"退技师"_s, KivServiceCommandDelGoods};
    if (t == o.EndDepurate)
        return {VoiceKind::EndDepurate, u"打扫完毕"_s, KivServiceCommandEndDepurate};
    if (t == o.Depurate)
        return {VoiceKind::Depurate, u"需要打扫"_s, KivServiceCommandDepurate};
    if (t == o.ChangeRoom)
        return {VoiceKind::ChangeRoom, u"转房"_s, KivServiceCommandChangeRoom};
    if (t == o.TeaRizivToSpeak)
        return {VoiceKind::Tea, u"茶水"_s, KivServiceCommandTeaAwokeToSpeak};
    if (t == u"呼叫")
        return {VoiceKind::Call, u"呼叫"_s, KivServiceCommandRoomCall};
    if (t == u"自动提醒方案")
        return {VoiceKind::ReminderScheme, u"提醒"_s, KivServiceCommandAutoRemindScheme};
    if (t == u"评价")
        return {VoiceKind::Evaluation, u"评价"_s, KivServiceCommandCustom};
    return {VoiceKind::FreeText, u"提醒"_s, KivServiceCommandCustom};
}

} // namespace

QString TKivService::GetWorkerPlayWordByShowWorkerID(const QString& aShowWorkerID)
{
    if (!gSpeakOption.cdsWorkerNameList.Loaded)
        return {};
    if (const TSpeakWorkerRow* worker = workerByShowID(aShowWorkerID);
        worker && !worker->F_PETNAME.isEmpty())
        return worker->F_PETNAME;
    QString number = aShowWorkerID;
    const int length = gSpeakOption.WorkerIdDefaultLength;
    if (length > 0 && number.size() > length)
        number = number.right(length);
    if (gSpeakOption.rbWorkerIDChinese)
        return ProcessNumber(number);
    if (gSpeakOption.IsWorkerIDDiscardZero) {
        qsizetype zeros = 0;
        while (zeros < number.size() - 1 && number[zeros] == u'0')
            ++zeros;
        number = number.mid(zeros);
    }
    return number;
}

QString TKivService::GetWorkerRoomNameByShowWorkerID(const QString& aShowWorkerID)
{
    const TSpeakWorkerRow* worker = workerByShowID(aShowWorkerID);
    if (!worker)
        return {};
    const auto* room = gSpeakOption.cdsWorkerRoom.find(
        [&](const TSpeakWorkerRoomRow& r) { return r.F_ID == worker->F_WORKERROOMID; });
    return room ? room->F_Name : QString();
}

QString TKivService::GetRoomPlayWordByRoomShowID(const QString& aRoomShowID)
{
    const TSpeakRoomRow* room = roomByShowID(aRoomShowID);
    if (!room)
        return {};
    const QString word = room->F_HOMOPHONY.isEmpty() ? aRoomShowID : room->F_HOMOPHONY;
    return gSpeakOption.rbRoomChinese ? ProcessNumber(word) : word;
}

QString TKivService::GetRoomPlayWordByRoomShowIDList(const QString& aRoomShowIDs)
{
    QStringList words;
    for (const QString& id : aRoomShowIDs.split(u',')) {
        const TSpeakRoomRow* room = roomByShowID(id);
        if (room && !room->F_HOMOPHONY.isEmpty())
            words.append(room->F_HOMOPHONY);
    }
    const QString joined = words.join(u' ');
    return gSpeakOption.rbRoomChinese ? ProcessNumber(joined) : joined;
}

QString TKivService::GetFloorNameByShowRoomID(const QString& aRoomShowID)
{
    const TSpeakRoomRow* room = roomByShowID(aRoomShowID);
    if (!room)
        return {};
    const auto* floor = gSpeakOption.cdsFloor.find(
        [&](const TSpeakFloorRow& f) { return f.F_AutoID == room->F_FloorAutoID; });
    return floor && floor->F_IndependentVoice == 1 ? floor->F_Name : QString();
}

QString TKivService::GetGoodsPlayWordByGoodsID(const QString& aGoodsID)
{
    const TSpeakGoodsRow* goods = goodsByID(aGoodsID);
    if (!goods)
        return {};
    return goods->F_POLYPHONE.isEmpty() ? goods->F_NAME : goods->F_POLYPHONE;
}

QString TKivService::GetGoodsTypeNameByGoodsID(const QString& aGoodsID)
{
    const TSpeakGoodsRow* goods = goodsByID(aGoodsID);
    return goods ? goods->F_GOODSTYPE1NAME : QString();
}

void TKivService::PlayVoice(const QString& aTemplate, const QString& aShowWorkerID,
                            const QString& aRoomShowID, const QString& aState,
                            const QString& aGoodsID, bool aSpeak, int aCount)
{
    const QString roomWord = aRoomShowID.isEmpty() ? QString()
                                                   : GetRoomPlayWordByRoomShowID(aRoomShowID);
    const QString floorName = GetFloorNameByShowRoomID(aRoomShowID);
    const QString goodsWord = aGoodsID.isEmpty() ? QString() : GetGoodsPlayWordByGoodsID(aGoodsID);
    const QString goodsType = aGoodsID.isEmpty() ? QString() : GetGoodsTypeNameByGoodsID(aGoodsID);
    const VoiceRow row = classify(aTemplate);

    switch (row.kind) {
    case VoiceKind::ChangeRoom:
        SendVoiceTemplate(aTemplate, {u"[房间]"_s, u"[到房间]"_s},
                          {GetRoomPlayWordByRoomShowID(aShowWorkerID), roomWord}, row.command,
                          row.soundType, floorName);
        return;
    case VoiceKind::Tea: {
        const QString value = floorName.isEmpty() && !goodsType.isEmpty() ? goodsType : floorName;
        if (!gSpeakOption.IsTeaRizivToSpeak) {
            SendVoiceTemplate(u"KivRoomcallTeaSmart"_s, {}, {}, row.command, row.soundType, value);
            return;
        }
        QStringList markers = {u"[房间]"_s, u"[项目]"_s};
        QStringList values = {roomWord, goodsWord};
        if (aCount > 0) {
            markers.append(u"[数量]"_s);
            values.append(ProcessNumber(QString::number(aCount)));
        }
        SendVoiceTemplate(aTemplate, markers, values, row.command, row.soundType, value);
        return;
    }
    case VoiceKind::Call: {
        QString value = floorName.isEmpty() ? aState : floorName + aState;
        const QString keyed = u"呼叫-"_s + value;
        const bool configured = std::any_of(gPlaySoundList.Rows.cbegin(), gPlaySoundList.Rows.cend(),
                                            [&](const TPlaySoundRow& r) { return r.F_TYPE == keyed; });
        if (!configured)
            value = aState;
        SendVoiceTemplate(aShowWorkerID, {u"[房间]"_s}, {roomWord}, row.command, row.soundType,
                          value);
        return;
    }
    case VoiceKind::ReminderScheme:
        SendVoiceTemplate(aShowWorkerID, {u"[房间]"_s}, {roomWord}, row.command, row.soundType,
                          floorName);
        return;
    case VoiceKind::Evaluation:
        SendVoiceTemplate(aShowWorkerID, {}, {}, row.command, row.soundType, floorName);
        return;
    case VoiceKind::FreeText:
        SendVoiceTemplate(aTemplate, {}, {}, row.command, row.soundType, floorName);
        return;
    default:
        break;
    }

    if (isPlaceholderWorker(aShowWorkerID))
        return;
    const TSpeakGoodsRow* goods = goodsByID(aGoodsID);
    const QString goodsName = !goodsWord.isEmpty() && goods ? goods->F_NAME : QString();
    const QString workerWord =
        aShowWorkerID.isEmpty() ? QString() : GetWorkerPlayWordByShowWorkerID(aShowWorkerID);

    const bool screenData = row.kind == VoiceKind::NormalGoods
                            || row.kind == VoiceKind::DefineGoods
                            || row.kind == VoiceKind::NamedAddClock
                            || row.kind == VoiceKind::EndClockNoWorker
                            || row.kind == VoiceKind::DownAndGoOtherRoom
                            || row.kind == VoiceKind::DelGoods
                            || (row.kind == VoiceKind::Destine
                                && aTemplate == gSpeakOption.Destine);
    if (screenData)
        SendTTSDataToMonitor(aShowWorkerID, aRoomShowID, goodsName, aState);

    if (!aSpeak)
        return;
    QString value = GetWorkerRoomNameByShowWorkerID(aShowWorkerID);
    if (value.isEmpty() && !floorName.isEmpty())
        value = floorName;
    QString voiceTemplate = aTemplate;
    if (row.kind == VoiceKind::NormalGoods
        && IsInCommaList(gSpeakOption.DefaultQueueGoodsId, aGoodsID))
        voiceTemplate = gSpeakOption.DefineGoods;
    SendVoiceTemplate(voiceTemplate, {u"[工号]"_s, u"[房间]"_s, u"[钟型]"_s, u"[项目]"_s},
                      {workerWord + gSpeakOption.WorkerIDPostfix, roomWord, aState, goodsWord},
                      row.command, row.soundType, value);
}

namespace {

QString clockWord(const QString& queueState, bool sevenIsSelected)
{
    static const QStringList words = {u"优钟"_s, u"排钟"_s, u"点钟"_s, u"奖钟"_s,
                                      u"罚钟"_s, u"加钟"_s, u"选钟"_s};
    bool ok = false;
    const int n = queueState.toInt(&ok);
    if (!ok || n < 1 || n > 7 || (n == 7 && !sevenIsSelected))
        return {};
    return words[n - 1];
}

QString rowClockWord(const TQueueStatRow& row, bool selected, bool sevenIsSelected)
{
    if (selected)
        return u"选钟"_s;
    if (row.F_TYPE == u"正常")
        return clockWord(row.F_QUEUESTATE, sevenIsSelected);
    if (row.F_TYPE == u"加班")
        return u"加班"_s + clockWord(row.F_QUEUESTATE, sevenIsSelected);
    if (row.F_TYPE == u"优钟")
        return row.F_QUEUESTATE == u"3" ? u"点钟"_s : u"优钟"_s;
    return {};
}

const TSpeakWorkerRow* workerByArchivesID(const QString& id)
{
    return gSpeakOption.cdsWorkerNameList.find(
        [&](const TSpeakWorkerRow& w) { return w.F_ARCHIVESID == id; });
}

QString showNumber(const QString& archivesID)
{
    const TSpeakWorkerRow* worker = workerByArchivesID(archivesID);
    return worker ? worker->F_ID : QString();
}

bool isInQuotedList(const QString& list, const QString& item)
{
    for (QString entry : list.split(u',')) {
        entry.remove(u'\'');
        if (entry.trimmed() == item)
            return true;
    }
    return false;
}

struct WorkerGroup
{
    QString F_WorkerRoomName;
    QString F_RoomShowID;
    QString F_WorkerNameList;
    QString F_State;
    QString F_GoodsID;
};

// Current rows in ascending F_DATETIME, ties in their order.
QList<TQueueStatRow> currentRowsByTime(const TQueueStatistics& stats)
{
    QList<TQueueStatRow> rows;
    for (const TQueueStatRow& row : stats.Rows)
        if (row.Status != TRelayRowStatus::Deleted)
            rows.append(row);
    std::stable_sort(rows.begin(), rows.end(), [](const TQueueStatRow& a, const TQueueStatRow& b) {
        return a.F_DATETIME < b.F_DATETIME;
    });
    return rows;
}

QList<TQueueStatRow> changedRows(const TQueueStatistics& stats)
{
    QList<TQueueStatRow> delta;
    for (const TQueueStatRow& row : stats.Rows)
        if (row.Status != TRelayRowStatus::Unmodified)
            delta.append(row);
    return delta;
}

void announceWorkerGroups(const QList<WorkerGroup>& groups, bool roomLists)
{
    const TSpeakOption& o = gSpeakOption;
    for (const WorkerGroup& g : groups) {
        const QString roomWord = roomLists
                                     ? TKivService::GetRoomPlayWordByRoomShowIDList(g.F_RoomShowID)
                                     : TKivService::GetRoomPlayWordByRoomShowID(g.F_RoomShowID);
        const QString goodsWord = TKivService::GetGoodsPlayWordByGoodsID(g.F_GoodsID);
        if (!goodsWord.isEmpty() && !TKivService::IsInCommaList(o.DefaultQueueGoodsId, g.F_GoodsID))
            TKivService::SendVoiceTemplate(o.NormalGoods,
                                           {u"[工号]"_s, u"[房间]"_s, u"[钟型]"_s, u"[项目]"_s},
                                           {g.F_WorkerNameList, roomWord, g.F_State, goodsWord},
                                           KivServiceCommandTTS, u"报钟"_s, g.F_WorkerRoomName);
        else
            TKivService::SendVoiceTemplate(o.DefineGoods, {u"[工号]"_s, u"[房间]"_s, u"[钟型]"_s},
                                           {g.F_WorkerNameList, roomWord, g.F_State},
                                           KivServiceCommandTTS, u"报钟"_s, g.F_WorkerRoomName);
    }
}

// The walk shared by the room and the bath-hall forms.
void playRows(const TQueueStatistics& stats, const QString& room, bool selected, bool grouping,
              bool bathHall)
{
    const TSpeakOption& o = gSpeakOption;
    const QList<TQueueStatRow> delta = changedRows(stats);
    if (!delta.isEmpty())
        TKivService::PlayCancelWorkerVoiceByDelta(delta, room);
    const QList<TQueueStatRow> rows = currentRowsByTime(stats);
    const bool group = grouping && rows.size() > 1;
    QList<WorkerGroup> groups;
    for (const TQueueStatRow& row : rows) {
        if (!TKivService::CheckCurRecordIsNeedSpeak(row))
            continue;
        if (row.Status == TRelayRowStatus::Modified && row.Old_F_WORKERID != row.F_WORKERID
            && !row.Old_F_WORKERID.isEmpty())
            TKivService::PlayVoice(o.DelGoods, showNumber(row.Old_F_WORKERID), room, {},
                                   row.F_GOODSID, true, 0);
        const QString state = rowClockWord(row, selected, !bathHall);
        const QString worker = showNumber(row.F_WORKERID);
        if (group) {
            const QString workerRoom = TKivService::GetWorkerRoomNameByShowWorkerID(worker);
            auto it = std::find_if(groups.begin(), groups.end(), [&](const WorkerGroup& g) {
                return g.F_WorkerRoomName == workerRoom && g.F_State == state
                       && g.F_GoodsID == row.F_GOODSID;
            });
            if (it == groups.end()) {
                groups.append({workerRoom, {}, {}, state, row.F_GOODSID});
                it = groups.end() - 1;
            }
            if (!it->F_WorkerNameList.isEmpty())
                it->F_WorkerNameList += u' ';
            it->F_WorkerNameList +=
                TKivService::GetWorkerPlayWordByShowWorkerID(worker) + o.WorkerIDPostfix;
            it->F_RoomShowID = room;
            TKivService::PlayVoice(o.NormalGoods, worker, room, state, row.F_GOODSID, false, 0);
        } else {
            TKivService::PlayVoice(o.NormalGoods, worker, room, state, row.F_GOODSID, true, 0);
        }
    }
    if (grouping)
        announceWorkerGroups(groups, bathHall);
}

} // namespace

bool TKivService::CheckCurRecordIsNeedSpeak(const TQueueStatRow& row)
{
    const TSpeakOption& o = gSpeakOption;
    if (row.Status == TRelayRowStatus::Inserted && row.Old_F_WORKERID != row.F_WORKERID)
        return false;
    if (row.F_TURNTIME < 0 || !row.F_ENDDATETIME.isEmpty())
        return false;
    if (row.Status == TRelayRowStatus::Unmodified)
        return false;
    if (row.Status == TRelayRowStatus::Modified && row.Old_F_WORKERID == row.F_WORKERID)
        return false;
    const TSpeakWorkerRow* worker = workerByArchivesID(row.F_WORKERID);
    if (!worker || isPlaceholderWorker(worker->F_ID) || worker->F_ID == o.ValidateDefaultUserID)
        return false;
    if (isInQuotedList(gDefaultHeadShipIDs, worker->F_HEADSHIPID))
        return false;
    const TSpeakGoodsRow* goods = goodsByID(row.F_GOODSID);
    if (!goods || goods->F_STARTTIMES <= 0)
        return false;
    if (!o.IsBroadCastByAddClock && row.F_QUEUESTATE == u"6")
        return false;
    return row.F_TYPE == u"加班" || row.F_TYPE == u"优钟" || row.F_TYPE == u"正常";
}

void TKivService::PlayCancelWorkerVoiceByDelta(const QList<TQueueStatRow>& delta,
                                               const QString& aRoomShowID)
{
    for (const TQueueStatRow& row : delta)
        if (row.Status == TRelayRowStatus::Deleted && CheckCurRecordIsNeedSpeak(row))
            PlayVoice(gSpeakOption.DelGoods, showNumber(row.F_WORKERID), aRoomShowID, {},
                      row.F_GOODSID, true, 0);
}

void TKivService::PlayVoiceByCds(const TQueueStatistics& stats, const QString& aRoomShowID,
                                 bool aSelected)
{
    RelayLog::MethodScope scope(u"TKivService.PlayVoiceByCds"_s);
    if (!stats.Active)
        return;
    playRows(stats, aRoomShowID, aSelected, gSpeakOption.IsWorkerBroadCastSeries, false);
}

void TKivService::PlayVoiceByCdsAtBathHall(const TQueueStatistics& stats,
                                           const QString& aRoomShowIDs, bool aSelected)
{
    if (!stats.Active)
        return;
    playRows(stats, aRoomShowIDs, aSelected, true, true);
}

void TKivService::SendWorkerQueueMsg(const TQueueStatistics& stats,
                                     const TRelayList<THeadShipRow>& headships,
                                     const QString& aRoomID, const QString& aHeadShipIDs)
{
    if (aHeadShipIDs.isEmpty() || !stats.Active || !headships.Loaded)
        return;
    for (const TQueueStatRow& row : stats.Rows) {
        const bool changed = row.Status == TRelayRowStatus::Inserted
                             || (row.Status == TRelayRowStatus::Modified
                                 && row.Old_F_HEADSHIPID != row.F_HEADSHIPID);
        if (!gSpeakOption.rbXunLing || !changed || !isInQuotedList(aHeadShipIDs, row.F_HEADSHIPID)
            || row.F_TURNTIME < 0 || !row.F_ENDDATETIME.isEmpty())
            continue;
        const auto* headship =
            headships.find([&](const THeadShipRow& h) { return h.F_ID == row.F_HEADSHIPID; });
        if (headship)
            SendXunLingRemindData(aRoomID, u"派工"_s + headship->F_NAME, u"F"_s, 0);
    }
}

void TKivService::SendCleanWater(const TQueueStatistics& stats, const QString& aRoomID,
                                 const QString& aWorkerID)
{
    int count = 0;
    for (const TQueueStatRow& row : stats.Rows) {
        const bool dispatched =
            (row.Status == TRelayRowStatus::Inserted && !isPlaceholderWorker(row.F_WORKERID))
            || (row.Status == TRelayRowStatus::Modified && isPlaceholderWorker(row.Old_F_WORKERID)
                && !isPlaceholderWorker(row.F_WORKERID));
        const TSpeakGoodsRow* goods = goodsByID(row.F_GOODSID);
        if (dispatched && goods && goods->F_ISCLEANWATER == 1)
            ++count;
    }
    if (count <= 0)
        return;
    const auto* room =
        gSpeakOption.cdsRoom.find([&](const TSpeakRoomRow& r) { return r.F_ID == aRoomID; });
    const QString content = EncTeaPrintXMLStr(room ? room->F_SHOWID : QString(), {}, u"清水"_s,
                                              {}, count, aWorkerID, {});
    SendMsgToPrint(u"清水"_s, {}, content, {}, aRoomID);
}

/*
 * Turns the messages of the main refresh task and of the room and hand-tag list task into loaded
 * datasets, label texts and counts, and answers with bit flags that tell the window what to
 * redraw. MainMessage and ListMessage choose the target by message number and load it mostly
 * through fill, which replaces the rows and drops the filter. The datasets live in the shared
 * m_data, and Settings is read while a message is handled, so it has to be set before. Counters,
 * filter texts and caption lists are worked out on request from what the last messages left.
 */
#include "RoomStateFrmLogic.h"

#include "Exception.h"
#include "Kiv.Logger.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/DataPacketCodec.h"

using namespace Qt::StringLiterals;

namespace roomStateFrmLogic {

// Filter cleared, closed, the data set and opened; anything but a packet is refused, so
// that the dataset keeps what it held.
void fill(TClientDataSet& ds, const QVariant& value)
{
    if (!value.canConvert<OleVariant>())
        throw std::runtime_error("not a packet");
    // The old filter goes before the new rows come, since it may name fields the new packet does
    // not have. A caller that wants its filter kept reads Filter() before this call and sets it
    // again afterwards.
    ds.SetFiltered(false);
    ds.SetFilter(QString());
    ds.Close();
    ds.SetData(value.value<OleVariant>());
    ds.Open();
}

// Gives the target rows of its own, with no filter. The handlers use it so that one copy can be
// edited, filtered or counted while the source stays as it was loaded.
void copy(TClientDataSet& to, const TClientDataSet& from)
{
    to.SetFiltered(false);
    to.SetFilter(QString());
    to.Close();
    to.SetData(from.Data());
    to.Open();
}

// The room and hand-tag lists come as raw bytes and must be decoded before fill can take them. A
// wrong type or bytes that do not decode throw here, before a dataset is touched.
OleVariant bytesPacket(const QVariant& value)
{
    if (value.typeId() != QMetaType::QByteArray)
        throw std::runtime_error("not a packet's bytes");
    const auto packet = DataPacketCodec::decode(value.toByteArray());
    if (!packet)
        throw std::runtime_error("a broken packet");
    return OleVariant(packet);
}

// n rows and f of them free ("F_STATE = '空闲'"); the filter cleared again.
void freeCount(TClientDataSet& ds, int& n, int& f)
{
    // The total is taken with the filter off and the free rows with it on: of 40 rows with 25
    // free, n is 40 and f is 25, and callers show n - f = 15 as in use. A filter the caller had
    // set is lost, so it must be saved first.
    ds.SetFiltered(false);
    n = ds.RecordCount();
    ds.SetFilter(u"F_STATE = "_s + TRoomStateBoardLogic::QuotedStr(u"空闲"_s));
    ds.SetFiltered(true);
    f = ds.RecordCount();
    ds.SetFiltered(false);
    ds.SetFilter(QString());
}

void logError(const QString& aWhere, const std::exception& e)
{
    TKivLogger::Log(SynLogLevel::sllError, aWhere + u':' + exceptionMessage(e));
}

} // namespace roomStateFrmLogic

bool TRoomStateTiles::Fill(const QStringList& aCaptions, int& aLastCount)
{
    const int n = int(aCaptions.size());
    // The caller's last count alone is not enough, because the list may have been cleared or
    // filled with another number of rows since. With a last count of 20, 20 captions and only 8
    // tiles held, the third test forces the rebuild, without which the loop below would index past
    // the end.
    const bool rebuild = n != aLastCount || aLastCount == 0 || n != Count();
    if (rebuild) {
        m_tiles.clear();
        m_tiles.reserve(size_t(n));
        for (int i = 0; i < n; ++i)
            m_tiles.push_back(std::make_unique<TRoomStateTile>());
    }
    for (int i = 0; i < n; ++i)
        m_tiles[size_t(i)]->Caption = aCaptions[i];
    aLastCount = n;
    return rebuild;
}

// The pointer stays good while Fill keeps the objects; a rebuild or Clear destroys the tile behind
// it. An index out of range gives null.
const TRoomStateTile* TRoomStateTiles::Tile(int aIndex) const
{
    return aIndex >= 0 && aIndex < Count() ? m_tiles[size_t(aIndex)].get() : nullptr;
}

// In the plain cases a value that fill refuses throws through to the caller, while the consume and
// prior queue handlers log the error and go on. Numbers without a case change nothing.
int TRoomStateFrmLogic::MainMessage(int aId, const QVariant& v)
{
    using namespace RoomStateMsg;
    using roomStateFrmLogic::fill;
    switch (aId) {
    case CurDayNOSchedule:
        fill(m_data.cdsCurDayNOSchedule, v);
        return NoEffect;
    case OneDayDestine:
        fill(m_data.cdsOneDayDestine, v);
        return NoEffect;
    case Receives:
        fill(m_data.cdsVReceive, v);
        return NoEffect;
    case WorkerQueue: {
        // Has to be read before queueMessage replaces the rows. The grid is asked for at once only
        // when the queue was closed or empty until now; QueueHadRows is set after the load, so a
        // load that throws leaves its old value.
        const bool hadRows = m_data.cdsVWorkerQueue.Active() && !m_data.cdsVWorkerQueue.IsEmpty();
        queueMessage(v);
        QueueHadRows = hadRows;
        return hadRows ? NoEffect : DrawGrid;
    }
    case QueueByDynamic:
        fill(m_data.cdsWorkerQueueByDynamic, v);
        return NoEffect;
    case StatisticsNotFinished:
        fill(m_data.cdsWQSTATISTICSNOTFINISHED, v);
        return NoEffect;
    case ConsumeState:
        consumeMessage(v);
        return NoEffect;
    case ConsumeStateClone:
        consumeCopyMessage(v);
        return NoEffect;
    case StopClock:
        fill(m_data.cdsVConsumeStateStopClock, v);
        // The second dataset gets the same rows, then a filter down to stop-clock lines without an
        // end time. The filter must follow the copy, because copy clears it.
        roomStateFrmLogic::copy(m_data.cdsVConsumeStateStopClockOnly,
                                m_data.cdsVConsumeStateStopClock);
        m_data.cdsVConsumeStateStopClockOnly.SetFilter(
            u"F_GoodsID = "_s + TRoomStateBoardLogic::QuotedStr(u"StopClock"_s) +
            u" and F_ENDDATETIME is NULL"_s);
        m_data.cdsVConsumeStateStopClockOnly.SetFiltered(true);
        return NoEffect;
    case RoomStateMsg::PriorQueue:
        priorQueueMessage(v);
        return PriorQueueLoaded;
    case Counters:
        if (v.typeId() != QMetaType::Int)
            throw std::runtime_error("message 65 carries no integer");
        return Counters;
    case AbnormalQueue:
        fill(m_data.cdsAbnormalWorkerQueue, v);
        return NoEffect;
    case ClockCount:
        // A value of another type gives a default TClockCount here instead of an exception, unlike
        // the integer messages.
        Counts = v.value<TClockCount>();
        // The queue grid's legend reads the counts there.
        m_data.WorkerCounts = Counts;
        return QueueLegend;
    case RoomStateMsg::HttpDestineCount:
        // The type must be exactly int: a number sent as text is refused rather than converted,
        // and the old count stays.
        if (v.typeId() != QMetaType::Int)
            throw std::runtime_error("message 72 carries no integer");
        FHttpDestineCount = v.toInt();
        return OnlineDestine;
    case ClockMsg:
        FCLOCKMsg = v.toString();
        return NoEffect;
    case RFIDLog:
        fill(m_data.cdsRFIDLog, v);
        return NoEffect;
    case Finish:
        return EndOfRefresh;
    default:
        return NoEffect;
    }
}

void TRoomStateFrmLogic::queueMessage(const QVariant& v)
{
    roomStateFrmLogic::fill(m_data.cdsVWorkerQueue, v);
    // Both copies are taken before the loop below edits the clone, so cdsVWorkerQueue and its Tmp
    // copy keep the worker states as they came.
    roomStateFrmLogic::copy(m_data.cdsVWorkerQueueTmp, m_data.cdsVWorkerQueue);
    roomStateFrmLogic::copy(m_data.cdsVWorkerQueueClone, m_data.cdsVWorkerQueue);
    TClientDataSet& clone = m_data.cdsVWorkerQueueClone;
    if (!clone.FindField(u"F_WORKERSTATE"))
        return;
    // The index is dropped because the loop posts changes: in an indexed set, a row whose key
    // field changes moves, and the walk could then skip rows or meet them twice.
    clone.SetIndexFieldNames(QString());
    const bool breakTime = clone.FindField(u"F_ISBREAKTIME") != nullptr;
    // Automatic dispatch reads the clone: overtime workers are kept off it, or counted as
    // waiting when the shop lets outside workers in first.
    for (clone.First(); !clone.Eof(); clone.Next()) {
        TField* state = clone.FieldByName(u"F_WORKERSTATE");
        if (state->AsString() != u"5"_s)
            continue;
        QString to;
        // Only rows in state 5 get here, and the stop setting wins over the other one. With it on,
        // 5 becomes 3; with only the outside-worker setting on, 5 becomes 1 where F_ISBREAKTIME is
        // 1; otherwise the row stays 5.
        if (Settings.IsStopAutoDispathByOverTime)
            to = u"3"_s;
        else if (Settings.IsPriorQueueByOutSideWorker && breakTime &&
                 clone.FieldByName(u"F_ISBREAKTIME")->AsInteger() == 1)
            to = u"1"_s;
        if (to.isEmpty())
            continue;
        clone.Edit();
        clone.FieldByName(u"F_WORKERSTATE")->SetAsString(to);
        clone.Post();
    }
}

void TRoomStateFrmLogic::consumeMessage(const QVariant& v)
{
    TClientDataSet& lines = m_data.cdsVConsumeState;
    // fill drops the filter, so its text is taken first and put back as the last step. The copy
    // and the two builders therefore run while the lines are unfiltered.
    const QString kept = lines.Filter();
    try {
        roomStateFrmLogic::fill(lines, v);
        if (m_data.LineCalculation)
            m_data.LineCalculation(lines);
        // Copied after LineCalculation, so that what it writes into the lines reaches the copy
        // that UpdateCounters counts on.
        roomStateFrmLogic::copy(m_data.cdsVConsumeStateTmp, lines);
        m_data.BuildRoomBillList(Settings.OwnShop);
        m_data.BuildWorkerClockInfo();
        if (!kept.isEmpty()) {
            lines.SetFilter(kept);
            lines.SetFiltered(true);
        }
    } catch (const std::exception& e) {
        roomStateFrmLogic::logError(u"cdsVConsumeState"_s, e);
    }
}

// Loads a second, separate set of consume lines with the same calculation. It builds no lists and
// restores no filter, and an error ends in the log.
void TRoomStateFrmLogic::consumeCopyMessage(const QVariant& v)
{
    try {
        roomStateFrmLogic::fill(m_data.cdsVConsumeStateClone, v);
        if (m_data.LineCalculation)
            m_data.LineCalculation(m_data.cdsVConsumeStateClone);
    } catch (const std::exception& e) {
        roomStateFrmLogic::logError(u"cdsVConsumeStateClone"_s, e);
    }
}

// An error is logged and goes no further, so MainMessage answers PriorQueueLoaded in either case.
void TRoomStateFrmLogic::priorQueueMessage(const QVariant& v)
{
    try {
        roomStateFrmLogic::fill(m_data.cdsPriorQueueWorker, v);
        roomStateFrmLogic::copy(m_data.cdsPriorQueueWorkerClone, m_data.cdsPriorQueueWorker);
        m_data.cdsPriorQueueWorker.First();
    } catch (const std::exception& e) {
        roomStateFrmLogic::logError(u"cdsPriorQueueWorker"_s, e);
    }
}

int TRoomStateFrmLogic::ListMessage(int aId, const QVariant& v, bool aRoomMode)
{
    using namespace RoomStateMsg;
    switch (aId) {
    case ListCounts: {
        // Missing keys read as 0 or as empty text. The checkout count is only stored here; it
        // shows the next time handBrandUseText builds its label.
        const QVariantMap m = v.toMap();
        m_data.TakeEntryCounts(m);
        m_data.FCheckoutCount = m.value(u"CheckoutCount"_s).toInt();
        TotalCheckInAmount = m.value(u"TotalCheckInAmount"_s).toInt();
        RefreshTime = m.value(u"refreshTime"_s).toString();
        lblAmount = u"客数:"_s + QString::number(TotalCheckInAmount);
        // Runs after TakeEntryCounts has had the map, since the texts are built from the sums in
        // m_data. It also replaces the guest total just written to lblAmount.
        if (Settings.IsUseBathhouseMode) {
            bathhouseTexts(lblHandBrandFree, lblHandBrandUse, lblAmount);
        }
        return Labels;
    }
    case RoomCall: {
        TClientDataSet& calls = m_data.cdsVRoomCall;
        roomStateFrmLogic::fill(calls, v);
        // The rows are emptied but the dataset stays open, so readers find an open set without
        // calls.
        if (!aRoomMode || !Settings.IsRoomCall)
            calls.EmptyDataSet();
        return NoEffect;
    }
    case Rooms:
        // Only the list on show refills the tiles: rooms do so in room mode, hand tags in the
        // other mode. Both refresh the labels whichever is shown.
        return roomsMessage(v, aRoomMode) ? (Labels | (aRoomMode ? Tiles : NoEffect))
                                          : RoomListFailed;
    case LockingHandBrand:
        roomStateFrmLogic::fill(m_data.cdsLockingHandBrand, v);
        return NoEffect;
    case HandBrands:
        handBrandsMessage(v);
        return Labels | (aRoomMode ? NoEffect : Tiles);
    case Finish:
        return RefreshEnabled;
    default:
        return NoEffect;
    }
}

// Loads the room list and its clone, then refreshes what depends on room names. A failed load
// closes both sets and gives false, which ListMessage turns into RoomListFailed.
bool TRoomStateFrmLogic::roomsMessage(const QVariant& v, bool aRoomMode)
{
    TClientDataSet& rooms = m_data.cdsRoom;
    TClientDataSet& clone = m_data.cdsRoomClone;
    try {
        const OleVariant packet = roomStateFrmLogic::bytesPacket(v);
        if (CdsDSSM && CdsDSSM->cdsJsonRoom) {
            CdsDSSM->cdsJsonRoom->Close();
            CdsDSSM->cdsJsonRoom->SetData(packet);
            CdsDSSM->cdsJsonRoom->Open();
        }
        const QString kept = rooms.Filter();
        roomStateFrmLogic::fill(rooms, QVariant::fromValue(packet));
        // With the change log off, later edits go straight into the data and no deltas pile up.
        rooms.SetLogChanges(false);
        clone.Close();
        // The clone is taken before the kept filter comes back, and it stays closed when the list
        // is empty.
        if (!rooms.IsEmpty())
            roomStateFrmLogic::copy(clone, rooms);
        if (!rooms.IsEmpty() && rooms.FindField(u"F_ROOMSHOWID")) {
            rooms.AddIndex(u"IndexRoom"_s, u"F_ROOMSHOWID"_s);
            if (aRoomMode)
                rooms.SetIndexName(u"IndexRoom"_s);
        }
        if (!kept.isEmpty()) {
            rooms.SetFilter(kept);
            rooms.SetFiltered(true);
        }
    } catch (const std::exception& e) {
        roomStateFrmLogic::logError(u"ROOMDATA"_s, e);
        rooms.Close();
        clone.Close();
        return false;
    }
    if (clone.Active()) {
        // Counted on the clone because freeCount clears the filter, and the room list has just got
        // its own back.
        int n = 0, f = 0;
        roomStateFrmLogic::freeCount(clone, n, f);
        lblRoomFree = u"空闲:"_s + QString::number(f);
        lblRoomUse = u"使用:"_s + QString::number(n - f);
    }
    // The rooms come from their own task: lines that arrived before them named no room in the
    // bills' list and the technicians' clocks (the clock log rows read them), so they are
    // named again now.
    if (clone.Active() && m_data.cdsVConsumeState.Active()) {
        // A failure here is logged on its own: the rooms are loaded by now, so the result stays
        // true.
        try {
            m_data.BuildRoomBillList(Settings.OwnShop);
            m_data.BuildWorkerClockInfo();
        } catch (const std::exception& e) {
            roomStateFrmLogic::logError(u"cdsWorkerState"_s, e);
        }
    }
    return true;
}

// Unlike roomsMessage this catches nothing, so a broken packet throws to the caller of
// ListMessage, with the old tags still loaded.
void TRoomStateFrmLogic::handBrandsMessage(const QVariant& v)
{
    TClientDataSet& tags = m_data.cdsHandBrand;
    const QString kept = tags.Filter();
    roomStateFrmLogic::fill(tags, QVariant::fromValue(roomStateFrmLogic::bytesPacket(v)));
    tags.SetLogChanges(false);
    int n = 0, f = 0;
    roomStateFrmLogic::freeCount(tags, n, f);
    // In bath house mode the two labels show entries and guests on site, set by the ListCounts
    // message, so tag counts must not overwrite them.
    if (!Settings.IsUseBathhouseMode) {
        lblHandBrandFree = u"空闲:"_s + QString::number(f);
        lblHandBrandUse = handBrandUseText(n, f);
    }
    if (!kept.isEmpty()) {
        tags.SetFilter(kept);
        tags.SetFiltered(true);
    }
}

void TRoomStateFrmLogic::bathhouseTexts(QString& oFree, QString& oUse, QString& oAmount) const
{
    oFree = u"进场:"_s + QString::number(m_data.oEnterSum);
    oUse = u"在场:"_s + QString::number(m_data.oStaySum);
    oAmount =
        u"男"_s + QString::number(m_data.oStayMan) + u" 女"_s + QString::number(m_data.oStayWomen);
}

// With 50 tags, 30 of them free, and 12 checked out, the text is "使用:20/12" with the right and
// "使用:20" without it.
QString TRoomStateFrmLogic::handBrandUseText(int aCount, int aFree) const
{
    return u"使用:"_s + QString::number(aCount - aFree) +
           (Settings.HasRight231 ? u'/' + QString::number(m_data.FCheckoutCount) : QString());
}

QString TRoomStateFrmLogic::OnlineDestineCaption() const
{
    return u"线上预约("_s + QString::number(FHttpDestineCount) + u')';
}

// "abc" gives 30, and so does a number too large for int, as its conversion fails. "5" and "1801"
// give 15, while 10 and 1800 themselves are accepted.
int TRoomStateFrmLogic::RefreshSecondOf(const QString& aText)
{
    bool ok = false;
    int seconds = aText.trimmed().toInt(&ok);
    if (!ok)
        seconds = 30;
    if (seconds < 10 || seconds > 1800)
        seconds = 15;
    return seconds;
}

// With no floors, types 1 and 2 and state 空闲 the result is F_ROOMTYPEID in ('1','2') and F_State
// in ('空闲'). The joining word is added only when text already holds a part, so any list may be
// empty.
QString TRoomStateFrmLogic::RoomFilterText(const QStringList& aFloorAutoIds,
                                           const QStringList& aTypeIds, const QStringList& aStates)
{
    QString text;
    auto add = [&text](const char16_t* aField, const QStringList& aValues) {
        if (aValues.isEmpty())
            return;
        QStringList quoted;
        for (const QString& v : aValues)
            quoted << TRoomStateBoardLogic::QuotedStr(v);
        if (!text.isEmpty())
            text += u" and "_s;
        text += QString::fromUtf16(aField) + u" in ("_s + quoted.join(u',') + u')';
    };
    add(u"F_FLOORAUTOID", aFloorAutoIds);
    add(u"F_ROOMTYPEID", aTypeIds);
    add(u"F_State", aStates);
    return text;
}

// Gives one caption per row in F_ROOMSHOWID order, so a caption's position is also its row's
// position. The index stays selected, the cursor ends behind the last row, and a closed set gives
// an empty list.
QStringList TRoomStateFrmLogic::RoomCaptions(TClientDataSet& aRooms)
{
    QStringList out;
    if (!aRooms.Active())
        return out;
    if (aRooms.FindField(u"F_ROOMSHOWID")) {
        bool known = false;
        // The index is looked up by name first, so repeated calls do not add it twice.
        for (const TIndexDef& d : aRooms.IndexDefs())
            known = known || d.Name == u"cdsRoomIndexF_SHOWID"_s;
        if (!known)
            aRooms.AddIndex(u"cdsRoomIndexF_SHOWID"_s, u"F_ROOMSHOWID"_s);
        aRooms.SetIndexName(u"cdsRoomIndexF_SHOWID"_s);
    }
    for (aRooms.First(); !aRooms.Eof(); aRooms.Next()) {
        // A missing field gives an empty caption rather than no entry, which keeps captions and
        // rows in step.
        const TField* f = aRooms.FindField(u"F_ROOMSHOWID");
        out << (f ? f->AsString() : QString());
    }
    return out;
}

// Works like RoomCaptions but leaves the order of the rows as it is.
QStringList TRoomStateFrmLogic::HandBrandCaptions(TClientDataSet& aHandBrands)
{
    QStringList out;
    if (!aHandBrands.Active())
        return out;
    for (aHandBrands.First(); !aHandBrands.Eof(); aHandBrands.Next()) {
        const TField* f = aHandBrands.FindField(u"F_SHOWID");
        out << (f ? f->AsString() : QString());
    }
    return out;
}

// Matches lines that carry one of three general words in place of a worker's id, and named lines
// entered under one fixed user.
QString TRoomStateFrmLogic::CounterWaitFilter()
{
    return u" (F_WORKERID in ('男', '女','随意')) or ((F_ISNAMED = 1) and (F_USERID = "_s +
           TRoomStateBoardLogic::QuotedStr(u"澜穹盒1"_s) + u")) "_s;
}

// Matches lines with a definite worker, no start time and an entry time strictly before the limit.
QString TRoomStateFrmLogic::CounterOverTimeFilter(const QString& aLimit)
{
    return u"(not F_WORKERID in ('男', '女','随意')) and (F_STARTDATETIME is null) and "
           u"(F_ENTERDATETIME < "_s +
           TRoomStateBoardLogic::QuotedStr(aLimit) + u')';
}

TRoomStateFrmLogic::TCounterTexts TRoomStateFrmLogic::UpdateCounters(int aOverTimeByBeginClock,
                                                                     const QDateTime& aNow)
{
    TCounterTexts t;
    TClientDataSet& tmp = m_data.cdsVConsumeStateTmp;
    auto count = [&tmp](const QString& aFilter, const QString& aWord, QString& oCaption) {
        // A closed dataset is thrown into the same handler as a refused filter, so both show the
        // error caption and one failed counter does not stop the other.
        try {
            if (!tmp.Active())
                throw std::runtime_error("the lines are not loaded");
            tmp.SetFilter(aFilter);
            tmp.SetFiltered(true);
            oCaption = aWord + u'(' + QString::number(tmp.RecordCount()) + u')';
        } catch (const std::exception&) {
            oCaption = aWord + u"(计算出错)"_s;
            TKivLogger::Log(SynLogLevel::sllError, aWord + u"(计算出错):"_s + aFilter);
        }
    };
    count(CounterWaitFilter(), u"待派工"_s, t.Wait);
    // At 14:00 with 15 minutes allowed the limit is 13:45: a line entered at 13:44 counts as late,
    // one entered at 13:45 does not. The cast to qint64 keeps the multiplication by 60 from
    // overflowing int.
    const QString limit =
        TRoomStateAsync::FilterDateTimeText(aNow.addSecs(-qint64(aOverTimeByBeginClock) * 60));
    count(CounterOverTimeFilter(limit), u"未起钟"_s, t.OverTime);

    TClientDataSet& tags = m_data.cdsHandBrand;
    if (tags.Active()) {
        // Both the text and the on/off state are saved, because freeCount resets both and a filter
        // may be set without being switched on.
        const QString kept = tags.Filter();
        const bool filtered = tags.Filtered();
        int n = 0, f = 0;
        roomStateFrmLogic::freeCount(tags, n, f);
        if (Settings.IsUseBathhouseMode) {
            bathhouseTexts(t.HandBrandFree, t.HandBrandUse, t.Amount);
        } else {
            t.HandBrandFree = u"空闲:"_s + QString::number(f);
            t.HandBrandUse = handBrandUseText(n, f);
        }
        // The tiles' own hand-tag filter stays.
        tags.SetFilter(kept);
        tags.SetFiltered(filtered);
    }
    return t;
}

bool TRoomStateFrmLogic::CloseAllowed(bool aLockWindowExists, bool aFilterTaskRunning)
{
    return !aLockWindowExists && !aFilterTaskRunning;
}

/*
 * Turns the current row of a room or hand-tag dataset into the texts, state and flags of one tile,
 * and picks the tile's background. Both Prepare functions read the raw fields, let DeriveTileState
 * work out the state, caption and second line, and then choose the time figure by the derived
 * state, which may differ from the stored one. Figure and TileBackColor later go by that same
 * state, so the state words must match exactly throughout. Minute counts from the row are moved on
 * by the time since the last refresh, so a tile keeps counting between refreshes.
 */
#include "RoomDrawData.h"

#include "dataset/ClientDataSet.h"

using namespace Qt::StringLiterals;

namespace {

// A missing field and a null one both read as empty, so rows lacking some columns can still be
// drawn.
QString rddText(const TClientDataSet& ds, QStringView name)
{
    const TField* f = ds.FindField(name);
    return f && !f->IsNull() ? f->AsString() : QString();
}

// A count or flag; null, missing and text that is no number count as 0.
int rddInt(const TClientDataSet& ds, QStringView name)
{
    return rddText(ds, name).trimmed().toInt();
}

// Two words stand for one state, so a test for a room in use must accept both.
bool rddInUse(const QString& s)
{
    return s == u"使用中"_s || s == u"占用"_s;
}

// Tries the form with seconds first, then the one without; any other text gives an invalid time,
// which callers have to test.
QDateTime rddDateTime(const QString& text)
{
    QDateTime t = QDateTime::fromString(text.trimmed(), u"yyyy-MM-dd HH:mm:ss"_s);
    if (!t.isValid())
        t = QDateTime::fromString(text.trimmed(), u"yyyy-MM-dd HH:mm"_s);
    return t;
}

// Gives 0 until both times are valid, which leaves the row's own minutes unchanged.
int rddMinutesSinceRefresh(const TTileContext& c)
{
    return c.refreshTime.isValid() && c.now.isValid() ? WholeMinutes(c.refreshTime, c.now) : 0;
}

} // namespace

QString ZeroPad2(int n)
{
    return n < 10 ? u"0"_s + QString::number(n) : QString::number(n);
}

// 1505 minutes give 1 day with 65 left over, so "1天01:05". Below 1440 the day part is dropped, and
// negative input shows as 00:00.
QString FormatHandBrandUsedTime(int aMinutes)
{
    const int m = qMax(0, aMinutes);
    QString text;
    if (m >= 1440)
        text = QString::number(m / 1440) + u"天"_s;
    return text + ZeroPad2((m % 1440) / 60) + u':' + ZeroPad2(m % 60);
}

// Cuts towards zero: 119 seconds are 1 minute, and 59 seconds either way are 0. The result is
// negative when aTo lies a minute or more before aFrom.
int WholeMinutes(const QDateTime& aFrom, const QDateTime& aTo)
{
    return int(aFrom.secsTo(aTo) / 60);
}

QString PlannedCheckoutText(const QString& aCheckoutDateTime, const QDateTime& aNow)
{
    if (aCheckoutDateTime.trimmed().isEmpty())
        return QString();
    const QDateTime planned = rddDateTime(aCheckoutDateTime);
    QDateTime minute = aNow;
    // Seconds are dropped so that a checkout planned for 12:00 is not overdue at 12:00:30, only
    // from 12:01.
    minute.setTime(QTime(aNow.time().hour(), aNow.time().minute()));
    // Not yet due, or not readable as a time: characters 5 to 15 of the text are shown, which for
    // "yyyy-MM-dd HH:mm:ss" is "MM-dd HH:mm".
    if (!planned.isValid() || minute <= planned)
        return aCheckoutDateTime.mid(5, 11);
    // Counts from the full current time: planned 12:00, now 12:07:40, gives 7.
    return u"超时: "_s + QString::number(WholeMinutes(planned, aNow));
}

// Moves the cursor of aRows to the tile's row. The tile's index is only a first guess, checked
// against the caption because the rows may have changed order; the key search follows when it
// fails. After a false result the cursor may stand on another row.
bool LocateTileRow(TClientDataSet& aRows, const QString& aKeyField, int aIndex,
                   const QString& aCaption)
{
    if (!aRows.Active())
        return false;
    // Tile indexes start at 0, record numbers at 1.
    if (aIndex >= 0 && aIndex < aRows.RecordCount()) {
        aRows.SetRecNo(aIndex + 1);
        if (rddText(aRows, aKeyField) == aCaption)
            return true;
    }
    return aRows.Locate(aKeyField, OleVariant(aCaption));
}

// Any word not listed, an empty one included, counts as free.
TRoomTileStyle::Sample StateSample(const QString& aState)
{
    if (rddInUse(aState))
        return TRoomTileStyle::CheckIn;
    if (aState == u"未点单"_s)
        return TRoomTileStyle::Do;
    if (aState == u"已完成"_s)
        return TRoomTileStyle::Finish;
    if (aState == u"已结账"_s)
        return TRoomTileStyle::Checkout;
    return TRoomTileStyle::Free;
}

QColor GetStateColor(const QString& aState, const TRoomTileStyle& aStyle)
{
    // The sample's enum value is the index into style.samples, so the order of the enum and of the
    // array must agree.
    return aStyle.samples[size_t(StateSample(aState))].back;
}

TTileState DeriveTileState(const TTileStateInput& in, const TRoomTileStyle& style)
{
    auto caption = [&](TRoomTileStyle::Sample s) { return style.samples[size_t(s)].stateCaption; };
    TTileState out;
    out.state = in.state;
    // The classic board counts a finished word among the bill words: its counts decide.
    if (rddInUse(in.state) || in.state == u"未点单"_s ||
        (style.classicBoard && in.state == u"已完成"_s)) {
        // Having 4 checked in, none without an order and 4 over gives "已完成"; 3 over keeps the
        // stored state with the in-use caption. One without an order, or nobody checked in, gives
        // "未点单".
        if (in.checkIn != 0 && in.noDoAmount < 1) {
            if (in.overAmount == in.checkIn) {
                out.state = u"已完成"_s;
                out.caption = caption(TRoomTileStyle::Finish);
            } else {
                out.caption = caption(TRoomTileStyle::CheckIn);
            }
        } else {
            out.state = u"未点单"_s;
            out.caption = caption(TRoomTileStyle::Do);
        }
        // Replaces the caption only; the state, and with it the colour and the figure, stays as
        // derived.
        if (in.isPriorCheckout == 1)
            out.caption = u"预结账"_s;
        out.secondLine = in.teaBill;
        if (in.isHandBrand && !in.prepared && !in.teaBill.isEmpty())
            out.secondLine = u"(送:"_s + in.teaBill + u')';
    } else if (in.state == u"已结账"_s) {
        if (!in.isHandBrand) {
            out.secondLine = in.depurate;
            out.caption = in.isDirty == 1 ? u"待清扫"_s : caption(TRoomTileStyle::Checkout);
        } else {
            out.caption = caption(TRoomTileStyle::Checkout);
        }
    } else if (in.state == u"已完成"_s) {
        // Reached only on the non-classic board, since the classic one took this word in the first
        // branch.
        out.caption = in.isPriorCheckout == 1 ? u"预结账"_s : caption(TRoomTileStyle::Finish);
    } else {
        if (!in.isHandBrand)
            out.secondLine = in.depurate;
        out.caption = caption(TRoomTileStyle::Free);
    }
    // Comes last so that a room's extra state replaces whatever caption was chosen above; the
    // state itself is untouched.
    if (!in.isHandBrand && !in.statePlus.isEmpty())
        out.caption = in.statePlus;
    return out;
}

// Expects ds on the row to draw and c.style to be set, as it is dereferenced without a test.
TRoomDrawData PrepareRoomDrawData(const TClientDataSet& ds, const TTileContext& c)
{
    const TRoomTileStyle& style = *c.style;
    TRoomDrawData d;
    d.Caption = rddText(ds, u"F_ROOMSHOWID");
    d.RoomID = rddText(ds, u"F_ROOMID");
    TTileStateInput in;
    in.state = rddText(ds, u"F_State");
    in.checkIn = rddInt(ds, u"F_CheckIn");
    in.noDoAmount = rddInt(ds, u"F_NODOAMOUNT");
    in.overAmount = rddInt(ds, u"F_OVERAMOUNT");
    in.isPriorCheckout = rddInt(ds, u"F_ISPRIORCHECKOUT");
    in.isDirty = rddInt(ds, u"F_ISDIRTY");
    in.prepared = c.prepared;
    in.statePlus = rddText(ds, u"F_StatePlus");
    in.teaBill = rddText(ds, u"F_TEABILLSTR");
    in.depurate = rddText(ds, u"F_DEPURATESTR");
    const TTileState st = DeriveTileState(in, style);
    d.RoomState = st.state;
    d.StateCaption = st.caption;
    d.SecondLine = st.secondLine;
    d.TeaBillStr = st.secondLine;
    d.IsAudioMuting = rddInt(ds, u"F_ISAUDIOMUTING") == 1;
    d.JoinID = rddText(ds, u"F_JOINID");
    d.StatePlus = in.statePlus;
    d.DEstineInfo = rddText(ds, u"F_DESTINEINFO");
    if (style.showRoomType)
        d.RoomTypeName = rddText(ds, u"F_ROOMTYPENAME").left(1);
    d.Remark = rddText(ds, u"F_Remark");
    d.Amount = rddText(ds, u"F_AMOUNT");
    if (!d.Remark.isEmpty() && !style.classicBoard)
        d.Amount += u' ' + d.Remark;
    d.IsRemindStop = rddInt(ds, u"F_ISREMINDSTOP") == 1;
    // The marks go first so that commas left side by side can be merged: "12,@,15" becomes
    // "12,,15" and then "12,15".
    d.WaitNamedID =
        rddText(ds, u"F_WAITNAMEDID").remove(u'@').remove(u'+').replace(u",,"_s, u","_s);
    // The prepay stamp shows while the setup's "是否显示预付状态" is on, in both modes.
    d.RoomPrepayState = style.showPrepayState ? rddInt(ds, u"F_PREPAYSTATE") : 0;
    // The classic board's second picture stands for states 2 and 3 alike.
    if (style.classicBoard && d.RoomPrepayState == 3)
        d.RoomPrepayState = 2;

    const int sinceRefresh = rddMinutesSinceRefresh(c);
    if (rddInUse(d.RoomState)) {
        const QString worker = rddText(ds, u"F_WORKERSTR");
        const QString awoke = rddText(ds, u"F_RoomAwokeTime");
        // Counts as started only with a worker text that has no "@" and with no vacancy text in
        // the row.
        d.IsWorkerStart = !worker.contains(u'@') && !worker.isEmpty() &&
                          rddText(ds, u"F_WorkerVancacyStr").isEmpty();
        // The remaining time runs down only once started: 50 in the row and 3 minutes since the
        // refresh show 47. Before that the row's text is shown as it is.
        if (!awoke.isEmpty())
            d.RoomAwokeTime =
                d.IsWorkerStart ? QString::number(awoke.toInt() - sinceRefresh) : awoke;
    } else if (d.RoomState == u"未点单"_s) {
        const QString noDo = rddText(ds, u"F_NODOTIME");
        // The waiting time runs up instead: 5 in the row and 3 since the refresh show 8. The
        // classic board shows nothing for a stored 0.
        if (!noDo.isEmpty() && !(style.classicBoard && noDo.trimmed().toInt() == 0))
            d.NodoTime = QString::number(noDo.toInt() + sinceRefresh);
    } else if (d.RoomState == u"已完成"_s) {
        const QDateTime end = rddDateTime(rddText(ds, u"F_ENDDATETIME"));
        // Measured from the end time to now, so no minutes since the refresh are added.
        if (end.isValid())
            d.EndTime = QString::number(WholeMinutes(end, c.now));
    } else if (d.RoomState == u"已结账"_s && !style.classicBoard) {
        const QString mins = rddText(ds, u"F_CHECKOUTMINUTES");
        if (!mins.isEmpty() && (c.prepared || in.isDirty == 0))
            d.CheckOutMins = u"脏:"_s + mins;
    }
    if (!style.classicBoard)
        d.CheckoutDateTime = PlannedCheckoutText(rddText(ds, u"F_CheckoutDateTime"), c.now);
    if (style.vancacy)
        d.Vancacy = rddText(ds, u"F_VANCACY");
    return d;
}

TRoomDrawData PrepareHandBrandDrawData(const TClientDataSet& ds, const TTileContext& c)
{
    const TRoomTileStyle& style = *c.style;
    TRoomDrawData d;
    d.IsHandBrand = true;
    d.Caption = rddText(ds, u"F_SHOWID");
    d.HandBrandID = rddText(ds, u"F_ID");
    TTileStateInput in;
    in.state = rddText(ds, u"F_State");
    in.checkIn = rddInt(ds, u"F_CheckIn");
    in.noDoAmount = rddInt(ds, u"F_NODOAMOUNT");
    in.overAmount = rddInt(ds, u"F_OVERAMOUNT");
    in.isPriorCheckout = rddInt(ds, u"F_ISPRIORCHECKOUT");
    // Keeps DeriveTileState off the parts meant for rooms: the cleaning text, the dirty caption
    // and the extra state.
    in.isHandBrand = true;
    in.prepared = c.prepared;
    in.teaBill = rddText(ds, u"F_TEABILLSTR");
    const TTileState st = DeriveTileState(in, style);
    d.RoomState = st.state;
    d.StateCaption = st.caption;
    d.SecondLine = st.secondLine;
    d.TeaBillStr = st.secondLine;
    d.JoinID = rddText(ds, u"F_JOINID");
    d.WaitNamedID =
        rddText(ds, u"F_WAITNAMEDID").remove(u'@').remove(u'+').replace(u",,"_s, u","_s);
    // With activation switched off every tag counts as activated, so none is greyed out in
    // TileBackColor.
    d.Activated = !c.EnableHandBrandActivate || rddText(ds, u"F_ACTIVATED") == u"1"_s;
    const int sinceRefresh = rddMinutesSinceRefresh(c);
    if (rddInUse(d.RoomState)) {
        // The used time comes from the callback, by the tag's number; the other branch shows
        // F_Awoke unchanged, with no minutes taken off.
        if (c.IsUseRoomStateViewReceiveTime) {
            d.IsUsedTimeFigure = true;
            if (c.handBrandUsedTime)
                d.RoomAwokeTime = c.handBrandUsedTime(d.Caption);
        } else {
            d.RoomAwokeTime = rddText(ds, u"F_Awoke");
        }
    } else if (d.RoomState == u"未点单"_s) {
        const QString noDo = rddText(ds, u"F_NODOTIME");
        if (!noDo.isEmpty())
            d.NodoTime = QString::number(noDo.toInt() + sinceRefresh);
    }
    if (style.vancacy) {
        const int missing = rddInt(ds, u"F_VANCACY");
        if (missing > 0)
            d.Vancacy = u"缺"_s + QString::number(missing);
    }
    // The callback is optional; without it no tag is marked as locked.
    if (c.isLocked && c.isLocked(d.HandBrandID))
        d.Lock = u"锁"_s;
    return d;
}

// Picks the one time text that belongs to the state, so a text left over for another state can't
// show. A free tile has none.
QString TRoomDrawData::Figure() const
{
    if (RoomState == u"使用中"_s || RoomState == u"占用"_s)
        return RoomAwokeTime;
    if (RoomState == u"未点单"_s)
        return NodoTime;
    if (RoomState == u"已完成"_s)
        return EndTime;
    if (RoomState == u"已结账"_s)
        return CheckOutMins;
    return QString();
}

QColor TileBackColor(const TRoomDrawData& d, const TRoomTileStyle& style, const TTilePaintState& p)
{
    QColor c;
    if (style.classicBoard) {
        // The call and the focus show whatever the room is; then an extra state, then a
        // reserved free room.
        if (p.calling)
            return p.callColor;
        // Tiles sharing the selected tile's join ID light up with it. The empty test matters:
        // without it, an empty selection ID would match every tile that has no join ID.
        if (p.selected || (!p.selectJoinID.isEmpty() && p.selectJoinID == d.JoinID))
            return style.samples[TRoomTileStyle::Select].back;
        // From here a later match overwrites an earlier one, so a reservation on a free room wins
        // over its extra state.
        c = GetStateColor(d.RoomState, style);
        if (!d.IsHandBrand && !d.StatePlus.isEmpty())
            c = style.roomStatePlusColor;
        if (!d.IsHandBrand && d.RoomState == u"空闲"_s && !d.DEstineInfo.isEmpty())
            c = colorFromTColor(0x9AFF9A);
        return c;
    }
    // Here the first match wins: call, selection, tag not activated, occupied state, extra state,
    // free. Unlike on the classic board, the extra state colours only free rooms.
    if (p.calling)
        c = p.callColor;
    else if (p.selected || (!p.selectJoinID.isEmpty() && p.selectJoinID == d.JoinID))
        c = style.samples[TRoomTileStyle::Select].back;
    else if (d.IsHandBrand && !d.Activated && p.prepared)
        c = colorFromTColor(0x808080);
    else if (d.RoomState != u"空闲"_s)
        c = GetStateColor(d.RoomState, style);
    else if (!d.StatePlus.isEmpty())
        c = style.roomStatePlusColor;
    else
        c = GetStateColor(d.RoomState, style);
    // A reservation colours the room whatever else it is, even while it calls (direct mode:
    // free rooms only).
    if (!d.IsHandBrand && !d.DEstineInfo.isEmpty() && (p.prepared || d.RoomState == u"空闲"_s))
        c = colorFromTColor(0x9AFF9A);
    return c;
}

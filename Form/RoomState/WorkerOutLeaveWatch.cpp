/*
 * Records technicians going out and coming back within their shift's out window, one at a time or
 * by whole shift, and builds the board's menus for outings, leave and watch duty. An outing starts
 * from the pressed technician, finds his shift on the queue copy, checks the hour with
 * CheckOutWindow and sends new rows from cdsAttendance to the server together with the queue
 * state. Whether someone is out follows from the parity of his out rows in the business day. Both
 * paths therefore count the rows before saving and again afterwards, and take back a row that
 * another station's entry made surplus.
 */
#include "WorkerOutLeaveWatch.h"

#include "BatchWatchFrm.h"
#include "ChangeTheWatchFrm.h"

#include "BoardReminders.h"
#include "QueueCommands.h"
#include "RoomStateBoardLogic.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "DefineUnt.h"
#include "FormRegistry.h"
#include "KivDeskRoutines.h"
#include "MessageBox.h"
#include "NewRowIds.h"
#include "Rights.h"
#include "SharedLookups.h"
#include "TheWatchRoutines.h"
#include "WorkersGateway.h"
#include "datamodules/CdsDSSMUnt.h"
#include "proxies/AttendanceRuleClient.h"
#include "proxies/AutoIDRuleClient.h"
#include "proxies/WorkerLeaveRuleClient.h"
#include "proxies/WorkerQueueRuleClient.h"
#include "relay/KivServiceDefineUnt.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QSet>

#include <memory>

using namespace Qt::StringLiterals;

namespace WorkerOutLeaveWatch {

namespace {

QString olwText(const TClientDataSet& ds, QStringView name)
{
    const TField* f = ds.FindField(name);
    return f && !f->IsNull() ? f->AsString() : QString();
}

// A time of day as the shift list keeps it: a time field, or a text "hh:mm[:ss]".
QTime olwTimeOf(const TField* f)
{
    if (!f || f->IsNull())
        return {};
    if (f->DataType() == ftTime || f->DataType() == ftDateTime) {
        const QTime t = f->AsDateTime().toDateTime().time();
        // Milliseconds are dropped, so that window limits compare to the full second.
        return QTime(t.hour(), t.minute(), t.second());
    }
    const QString text = f->AsString().trimmed();
    // The forms are tried in turn until one fits: "21:30" fails those with seconds and is read by
    // "HH:mm". A text that fits none gives an invalid time, which CheckOutWindow takes as a shift
    // without an out window.
    for (const QString& format : {u"HH:mm:ss"_s, u"H:mm:ss"_s, u"HH:mm"_s, u"H:mm"_s}) {
        const QTime t = QTime::fromString(text, format);
        if (t.isValid())
            return t;
    }
    return {};
}

// A field the dataset lacks is skipped silently, so the same row code serves the dataset made by
// CreateAttendance and one loaded from the server.
void olwSet(TClientDataSet& ds, QStringView name, const OleVariant& value)
{
    if (TField* f = ds.FindField(name))
        f->SetValue(value);
}

} // namespace

// Judges whether a technician of the shift may go out or come back at aNow. A refusal has Allowed
// false and a Message; a late return has Allowed true and a Question the user must confirm. The
// window's limits are returned too, since the callers pass them to ExpectedReturn.
TOutWindowCheck CheckOutWindow(TClientDataSet* aSchedules, const QString& aScheduleId,
                               bool aGoingOut, const QTime& aNow)
{
    TOutWindowCheck c;
    // Preset for the early returns below: no usable shift list, an unknown id or an empty one.
    c.Message = u"班次不存在！"_s;
    if (!aSchedules || !aSchedules->Active() || !aSchedules->FindField(u"F_ID"))
        return c;
    // A cursor of its own: the shared list keeps its position and filter.
    TClientDataSet walk;
    walk.CloneCursor(aSchedules, true);
    bool found = false;
    for (walk.First(); !walk.Eof(); walk.Next())
        if (olwText(walk, u"F_ID").trimmed() == aScheduleId.trimmed()) {
            found = true;
            break;
        }
    // The empty id is refused apart from the search, because it would match a shift row whose own
    // id is blank.
    if (!found || aScheduleId.trimmed().isEmpty())
        return c;
    c.ScheduleName = olwText(walk, u"F_NAME");
    const QTime from = olwTimeOf(walk.FindField(u"F_OUTTIME"));
    const QTime to = olwTimeOf(walk.FindField(u"F_OUTTIMEOFF"));
    c.OutTime = from;
    c.OutTimeOff = to;
    const QString shift = u"【班次:"_s + c.ScheduleName + u"】"_s;
    // Both limits must be readable; one alone is not enough to make a window.
    if (!from.isValid() || !to.isValid()) {
        c.Message = shift + u"不允许外出！"_s;
        return c;
    }
    const QTime now(aNow.hour(), aNow.minute(), aNow.second());
    c.Message.clear();
    // A window past midnight (23:00 to 01:00) holds the times from its start to midnight
    // and from midnight to its end; the hours between its end and its next start come after
    // the window, since a technician who is out went out in the last one.
    const bool overMidnight = to < from;
    if (aGoingOut) {
        // The start belongs to the window and the end does not. For 12:00 to 14:00, 12:00:00
        // passes and 14:00:00 is refused. For 23:00 to 01:00, 00:30 passes through the second half
        // of the test and 01:00 fails both. Equal limits make an empty window.
        c.Allowed = overMidnight ? (from <= now || now < to) : (from <= now && now < to);
        if (!c.Allowed)
            c.Message = shift + u"没到外出时间！"_s;
        return c;
    }
    // Coming back is not refused when the window passes midnight. For 23:00 to 01:00, a return at
    // 00:30 or at 01:00 passes at once, while 02:00 lies after the end and asks first.
    if (overMidnight) {
        c.Allowed = true;
        if (to < now && now <= from)
            c.Question = u"超过"_s + shift + u"外出回来时间!\r是否继续操作？"_s;
        return c;
    }
    // A return at the very start is still too early. For 12:00 to 14:00, 12:00:00 is refused,
    // 14:00:00 passes without a question and 14:00:01 asks.
    if (now <= from) {
        c.Message = shift + u"当前时间不能外出回来！"_s;
        return c;
    }
    c.Allowed = true;
    if (now > to)
        c.Question = u"超过"_s + shift + u"外出回来时间!\r是否继续操作？"_s;
    return c;
}

// Rebuilds ds as an empty dataset with the fields of an attendance row. The old definitions go
// first, since ds may still have the structure of an earlier server packet.
void CreateAttendance(TClientDataSet& ds)
{
    ds.Close();
    ds.ClearFields();
    ds.FieldDefs().clear();
    for (const auto& [name, type, size] :
         {std::tuple{u"F_ID", ftString, 20}, std::tuple{u"F_STATE", ftString, 10},
          std::tuple{u"F_SCHEDULEID", ftString, 10}, std::tuple{u"F_WORKERID", ftString, 20},
          std::tuple{u"F_DATETIME", ftDateTime, 0}, std::tuple{u"F_ONTIME", ftDateTime, 0},
          std::tuple{u"F_REMARK", ftString, 250}, std::tuple{u"F_SHOPID", ftString, 10},
          std::tuple{u"F_ISONDUTY", ftInteger, 0}, std::tuple{u"F_ISHANDCRAFT", ftSmallint, 0},
          std::tuple{u"F_ISOUT", ftInteger, 0}})
        ds.AddFieldDef(QString::fromUtf16(name), type, size);
    ds.CreateDataSet();
}

// Gives the moment by which a technician should be back, or an invalid value when the shift has no
// window. For 23:00 to 01:00 asked at 02:00 on the 2nd, today's start is still ahead, so it
// becomes 23:00 on the 1st, and the result is 01:00 on the 2nd, an hour ago.
QDateTime ExpectedReturn(const QTime& aOutTime, const QTime& aOutTimeOff, const QDateTime& aNow)
{
    if (!aOutTime.isValid() || !aOutTimeOff.isValid())
        return {};
    // The last start of the window at or before now, and its end after it.
    QDateTime start(aNow.date(), aOutTime);
    if (start > aNow)
        start = start.addDays(-1);
    qint64 length = aOutTime.secsTo(aOutTimeOff);
    // The end lies on the next day: 23:00 to 01:00 gives -79200 seconds, plus 86400 makes 7200,
    // the two hours of the window.
    if (length < 0)
        length += 24 * 3600;
    return start.addSecs(length);
}

// Adds one out row to ds and posts it locally; nothing reaches the server until the caller sends
// the Delta. The same kind of row serves both directions, told apart by F_ISONDUTY and the remark.
void AppendOutRow(TClientDataSet& ds, const QString& aId, const QString& aScheduleId,
                  const QString& aArchivesId, const QDateTime& aNow, const QDateTime& aOnTime,
                  bool aGoingOut, const QString& aUser, const QString& aShopId)
{
    // Going out is never late, and a return exactly at the expected moment still counts as on
    // time.
    const bool late = !aGoingOut && aOnTime.isValid() && aNow > aOnTime;
    ds.Append();
    olwSet(ds, u"F_ID", OleVariant(aId));
    olwSet(ds, u"F_STATE", OleVariant(late ? u"迟到"_s : u"正常"_s));
    olwSet(ds, u"F_SCHEDULEID", OleVariant(aScheduleId));
    olwSet(ds, u"F_WORKERID", OleVariant(aArchivesId));
    olwSet(ds, u"F_DATETIME", OleVariant(TDateTime::fromDateTime(aNow)));
    // Without a valid expected return the field is left unset.
    if (aOnTime.isValid())
        olwSet(ds, u"F_ONTIME", OleVariant(TDateTime::fromDateTime(aOnTime)));
    olwSet(ds, u"F_REMARK",
           OleVariant((aGoingOut ? u"外出 操作员:"_s : u"外出回来 操作员:"_s) + aUser));
    if (!aShopId.isEmpty())
        olwSet(ds, u"F_SHOPID", OleVariant(aShopId));
    olwSet(ds, u"F_ISONDUTY", OleVariant(aGoingOut ? 0 : 1));
    olwSet(ds, u"F_ISHANDCRAFT", OleVariant(1));
    // An out row: the parity of these rows tells whether the technician is out, and the
    // attendance reports keep them apart from clocking on and off duty.
    olwSet(ds, u"F_ISOUT", OleVariant(1));
    ds.Post();
}

// Picks the technicians of a shift to whom the operation applies, as archive ids in queue order
// without duplicates. aOutRows must hold the rows from before the operation, because the parity of
// those rows decides who is out.
QStringList ScheduleCandidates(TClientDataSet& aQueueTmp, TClientDataSet& aOutRows,
                               const QString& aScheduleId, bool aGoingOut)
{
    QStringList out;
    if (!aQueueTmp.Active() || !aQueueTmp.FindField(u"F_SCHEDULEID"))
        return out;
    QHash<QString, int> rows;
    // Without usable out rows the counts stay empty, and everyone is taken to be in.
    if (aOutRows.Active() && aOutRows.FindField(u"F_WORKERID")) {
        TClientDataSet walk;
        walk.CloneCursor(&aOutRows, true);
        for (walk.First(); !walk.Eof(); walk.Next())
            ++rows[olwText(walk, u"F_WORKERID").trimmed()];
    }
    TClientDataSet walk;
    walk.CloneCursor(&aQueueTmp, true);
    QSet<QString> seen;
    for (walk.First(); !walk.Eof(); walk.Next()) {
        if (olwText(walk, u"F_SCHEDULEID").trimmed() != aScheduleId.trimmed())
            continue;
        const QString archive = olwText(walk, u"F_WORKERID").trimmed();
        // A technician can stand on several queue rows; a second entry here would write two out
        // rows and flip him back.
        if (archive.isEmpty() || seen.contains(archive))
            continue;
        seen.insert(archive);
        // Going out takes those who are in (even), coming back those who are out (odd).
        const bool isOut = rows.value(archive) % 2 != 0;
        // Someone with 3 out rows is out, so he is skipped for going out and taken for coming
        // back. Someone with no rows reads as 0, which is even, and is taken for going out.
        if (isOut != aGoingOut)
            out << archive;
    }
    return out;
}

} // namespace WorkerOutLeaveWatch

namespace {

using namespace WorkerOutLeaveWatch;

QString olwQueueText(const TClientDataSet& ds, QStringView name)
{
    const TField* f = ds.FindField(name);
    return f && !f->IsNull() ? f->AsString() : QString();
}

// The shift of a technician (archive id) on the queue copy, empty when he has none.
QString olwScheduleOf(TClientDataSet& aQueueTmp, const QString& aArchivesId)
{
    if (!aQueueTmp.Active() || !aQueueTmp.FindField(u"F_SCHEDULEID"))
        return {};
    TClientDataSet walk;
    walk.CloneCursor(&aQueueTmp, true);
    // The first row of the technician decides, even if its shift is blank.
    for (walk.First(); !walk.Eof(); walk.Next())
        if (olwQueueText(walk, u"F_WORKERID").trimmed() == aArchivesId.trimmed())
            return olwQueueText(walk, u"F_SCHEDULEID").trimmed();
    return {};
}

bool olwShiftHasWorkers(TClientDataSet& aQueueTmp, const QString& aScheduleId)
{
    if (!aQueueTmp.Active() || !aQueueTmp.FindField(u"F_SCHEDULEID") ||
        aScheduleId.trimmed().isEmpty())
        return false;
    TClientDataSet walk;
    walk.CloneCursor(&aQueueTmp, true);
    for (walk.First(); !walk.Eof(); walk.Next())
        if (olwQueueText(walk, u"F_SCHEDULEID").trimmed() == aScheduleId.trimmed())
            return true;
    return false;
}

// The out rows of each technician (archive id) in a day's rows.
QHash<QString, int> olwOutRowCounts(TClientDataSet& aRows)
{
    QHash<QString, int> out;
    if (!aRows.Active() || !aRows.FindField(u"F_WORKERID"))
        return out;
    TClientDataSet walk;
    walk.CloneCursor(&aRows, true);
    for (walk.First(); !walk.Eof(); walk.Next())
        ++out[olwQueueText(walk, u"F_WORKERID").trimmed()];
    return out;
}

// Remembers which rows were there before this station added its own, so that taking back leaves
// the older ones alone.
QSet<QString> olwIds(TClientDataSet& aRows)
{
    QSet<QString> out;
    if (!aRows.Active() || !aRows.FindField(u"F_ID"))
        return out;
    TClientDataSet walk;
    walk.CloneCursor(&aRows, true);
    for (walk.First(); !walk.Eof(); walk.Next())
        out.insert(olwQueueText(walk, u"F_ID"));
    return out;
}

// The classic board words these answers with a plain mark and a blank ("! ", "? ", ". ").
QString olwWords(bool aClassic, QString aText)
{
    if (aClassic)
        aText.replace(u'！', u"! "_s).replace(u'？', u"? "_s).replace(u'。', u". "_s);
    return aText;
}

// The out window check with its question; false when the operation stops there.
bool olwWindowAllows(const TOutWindowCheck& c, bool aClassic)
{
    // A refusal is told and ends the operation. An allowed hour with a question goes on only after
    // Yes; without a question no box appears.
    if (!c.Allowed) {
        MsgBox(olwWords(aClassic, c.Message), MB::ICONINFORMATION);
        return false;
    }
    return c.Question.isEmpty() || MsgBox(olwWords(aClassic, c.Question), msgBoxCaption(),
                                          MB::YESNO | MB::ICONQUESTION) == IDYES;
}

} // namespace

TWorkerOutLeaveWatch::TWorkerOutLeaveWatch(TRoomStateBoardLogic& aLogic,
                                           QueueCommands::IQueueBoard& aBoard,
                                           QueueCommands::TQueueOperations& aOps, THost aHost)
    : cdsAttendance(u"cdsAttendance"_s), m_logic(aLogic), m_board(aBoard), m_ops(aOps),
      m_host(std::move(aHost))
{
}

// Sends the pending changes of cdsAttendance and reports a failure itself. The log is merged on
// success alone, so after an error the changes are still pending. The two outing paths use it to
// take back rows; their first save goes through calls that also carry the queue state.
bool TWorkerOutLeaveWatch::saveAttendance()
{
    int errors = 0;
    QString message;
    TAttendanceRuleClient proxy;
    proxy.Save(cdsAttendance.Delta(), errors, message);
    if (errors != 0) {
        MsgBox(olwWords(m_ops.IsClassicWords(), u"保存信息时有错误产生，请检查！"_s) + message,
               MB::ICONINFORMATION);
        return false;
    }
    cdsAttendance.MergeChangeLog();
    return true;
}

// Records one technician going out or coming back and returns true when the row stands. aNumber is
// the shown number used in messages, while the rows and server calls use the archive id derived
// from it.
bool TWorkerOutLeaveWatch::WorkerOutOrBack(const QString& aNumber, const QString& aScheduleId,
                                           bool aGoingOut)
{
    const QDateTime now = Clock::currentDateTime();
    // The same now serves the window check, the row's time and the expected return, so a question
    // left open for minutes does not shift them against each other.
    const TOutWindowCheck window =
        CheckOutWindow(CdsDataSet(&TCdsDSSM::cdsSchedule), aScheduleId, aGoingOut, now.time());
    if (!olwWindowAllows(window, m_ops.IsClassicWords()))
        return false;
    const QString archive = m_ops.ArchivesIdOf(aNumber);
    const QString shop = m_board.CurShopId();
    QString from, to, date;
    GetWorkerQueueBusinessDay(from, to, date);
    int attendance = 0;
    int outRows = 0;
    TAttendanceRuleClient proxy;
    // Counts the rows of the queue's business day rather than of the calendar day, so an outing
    // that crosses midnight can still pair its two rows. outRows is also the base for the count
    // after saving.
    proxy.GetCountByWorkerId(from, to, archive, aScheduleId, shop, attendance, outRows);
    // Starts from an empty dataset, so that the Delta sent below holds just the one new row.
    CreateAttendance(cdsAttendance);
    const bool isOut = outRows % 2 != 0;
    if (aGoingOut && isOut) {
        MsgBox(olwWords(m_ops.IsClassicWords(), u"【员工:"_s + aNumber + u"】已经外出！"_s),
               MB::ICONINFORMATION);
        return false;
    }
    if (!aGoingOut && !isOut) {
        MsgBox(olwWords(m_ops.IsClassicWords(), u"【员工:"_s + aNumber + u"】没有外出！"_s),
               MB::ICONINFORMATION);
        return false;
    }
    const QString id = TAutoIDRuleClient().GetNewStringIDByShop(T_ATTENDANCE, shop);
    AppendOutRow(cdsAttendance, id, aScheduleId, archive, now,
                 ExpectedReturn(window.OutTime, window.OutTimeOff, now), aGoingOut, gUserName,
                 shop);
    // The row and the technician's queue state in one call: stored together or not at all.
    // A technician the shop's queue does not hold keeps the row, and the server says so.
    {
        int errors = 0;
        QString told;
        proxy.SaveAttenDance(cdsAttendance.Delta(), shop, archive, aGoingOut ? u"3"_s : u"1"_s,
                             aGoingOut ? u"1"_s : u"0"_s, false, errors, told);
        if (errors != 0) {
            MsgBox(olwWords(m_ops.IsClassicWords(), u"保存信息时有错误产生，请检查！"_s) + told,
                   MB::ICONINFORMATION);
            return false;
        }
        // Merged before the server's words are looked at, since the row is stored by now. The
        // merge also matters for taking it back: deleting a row still logged as an insert would
        // cancel out and send nothing.
        cdsAttendance.MergeChangeLog();
        if (!told.isEmpty()) {
            MsgBox(told, MB::ICONINFORMATION);
            return false;
        }
    }
    // Two stations may record the same going out (or coming back) at once: both counted the
    // rows before either wrote, and two rows would flip the technician back. The count after
    // writing tells; the station that finds another row beside its own takes its row back and
    // refuses, so that the technician is out exactly once (both set the same state).
    int attendanceAfter = 0;
    int outRowsAfter = 0;
    proxy.GetCountByWorkerId(from, to, archive, aScheduleId, shop, attendanceAfter, outRowsAfter);
    // With 2 rows before, 3 are expected now; 4 mean that another station wrote its row in
    // between.
    if (outRowsAfter != outRows + 1) {
        // The dataset holds only the row added above, so the first row is this station's own.
        cdsAttendance.First();
        cdsAttendance.Delete();
        saveAttendance();
        MsgBox(
            olwWords(m_ops.IsClassicWords(),
                     u"【员工:"_s + aNumber + (aGoingOut ? u"】已经外出！"_s : u"】没有外出！"_s)),
            MB::ICONINFORMATION);
        return false;
    }
    MsgBox(u"操作成功！"_s, MB::ICONINFORMATION);
    m_board.NotifyRooms();
    return true;
}

// Does for the technicians of a shift what WorkerOutOrBack does for one, with a single window
// check and a single save. Those already in the wanted state are passed over without a message. It
// returns true when at least one row of this station stands.
bool TWorkerOutLeaveWatch::WorkerOutOrBackBySchedule(const QString& aScheduleId, bool aGoingOut)
{
    const QDateTime now = Clock::currentDateTime();
    const TOutWindowCheck window =
        CheckOutWindow(CdsDataSet(&TCdsDSSM::cdsSchedule), aScheduleId, aGoingOut, now.time());
    if (!olwWindowAllows(window, m_ops.IsClassicWords()))
        return false;
    TClientDataSet& queueTmp = m_logic.cdsVWorkerQueueTmp;
    // A shift nobody in the queue belongs to ends here without a message, before the server is
    // asked.
    if (!olwShiftHasWorkers(queueTmp, aScheduleId))
        return false;
    const QString shop = m_board.CurShopId();
    QString from, to, date;
    GetWorkerQueueBusinessDay(from, to, date);
    TAttendanceRuleClient proxy;
    cdsAttendance.Close();
    cdsAttendance.ClearFields();
    cdsAttendance.FieldDefs().clear();
    // The day's out rows of the shift are loaded into the dataset itself: they give the parity for
    // the choice of technicians and also the fields for the new rows.
    cdsAttendance.SetData(proxy.GetByDateID(from, to, QString(), aScheduleId, shop, true));
    cdsAttendance.Open();
    // With logging on, the Delta holds the appended rows and not the loaded ones.
    cdsAttendance.SetLogChanges(true);
    // The candidates, the counts and the ids must be taken before the loop below appends, since
    // the new rows would change the parity and pass for loaded ones.
    const QStringList workers = ScheduleCandidates(queueTmp, cdsAttendance, aScheduleId, aGoingOut);
    const QHash<QString, int> rowsBefore = olwOutRowCounts(cdsAttendance);
    const QSet<QString> loadedIds = olwIds(cdsAttendance);
    const QDateTime onTime = ExpectedReturn(window.OutTime, window.OutTimeOff, now);
    // Temporary ids -10000, -9999 and so on keep the new rows distinct until FillNewAutoIDsByShop
    // runs before the save.
    int temporary = -10000;
    for (const QString& archive : workers)
        AppendOutRow(cdsAttendance, QString::number(temporary++), aScheduleId, archive, now, onTime,
                     aGoingOut, gUserName, shop);
    const QString shift = u"【班次:"_s + window.ScheduleName + u"】"_s;
    // No change means no candidate: everyone of the shift is already out, or already in.
    if (cdsAttendance.ChangeCount() == 0) {
        MsgBox(olwWords(m_ops.IsClassicWords(), shift + u"的员工无操作信息！"_s),
               MB::ICONINFORMATION);
        return false;
    }
    FillNewAutoIDsByShop(cdsAttendance, T_ATTENDANCE, 2, shop);
    // The rows and the technicians' queue states in one call: stored together or not at all.
    {
        QStringList all;
        // The queue state is set for the same archive ids that got a row, passed as a quoted,
        // comma separated list.
        for (const QString& archive : workers)
            all << TRoomStateBoardLogic::QuotedStr(archive);
        int errors = 0;
        QString message;
        proxy.SaveOutAttenDanceByList(cdsAttendance.Delta(), shop, all.join(u','),
                                      aGoingOut ? u"3"_s : u"1"_s, aGoingOut ? u"1"_s : u"0"_s,
                                      errors, message);
        if (errors != 0) {
            MsgBox(olwWords(m_ops.IsClassicWords(), u"保存信息时有错误产生，请检查！"_s) + message,
                   MB::ICONINFORMATION);
            return false;
        }
        // The new rows must count as stored before some of them are deleted again below, or those
        // deletions would not appear in the next Delta.
        cdsAttendance.MergeChangeLog();
    }
    // As for one technician: a technician another station recorded at the same moment keeps
    // that station's row (and the state both set); this station takes its own row back.
    TClientDataSet after;
    after.SetData(proxy.GetByDateID(from, to, QString(), aScheduleId, shop, true));
    after.Open();
    const QHash<QString, int> rowsAfter = olwOutRowCounts(after);
    QSet<QString> raced;
    QStringList quoted;
    for (const QString& archive : workers) {
        // The test is made for each technician by himself. With 2 rows before, 3 mean this
        // station's row is alone; any other count puts him among the raced, and the rest keep
        // their rows.
        if (rowsAfter.value(archive) != rowsBefore.value(archive) + 1)
            raced.insert(archive);
        else
            quoted << archive;
    }
    if (!raced.isEmpty()) {
        for (cdsAttendance.First(); !cdsAttendance.Eof();) {
            // Both conditions are needed: the technician raced, and the row was not among those
            // loaded at the start. His earlier rows of the day therefore stay.
            if (!loadedIds.contains(olwQueueText(cdsAttendance, u"F_ID")) &&
                raced.contains(olwQueueText(cdsAttendance, u"F_WORKERID").trimmed()))
                cdsAttendance.Delete();
            else
                cdsAttendance.Next();
        }
        saveAttendance();
        // When every candidate raced, nothing of this station's remains and the operation counts
        // as without effect. If some are left, it goes on to report success for the shift.
        if (quoted.isEmpty()) {
            MsgBox(olwWords(m_ops.IsClassicWords(), shift + u"的员工无操作信息！"_s),
                   MB::ICONINFORMATION);
            return false;
        }
    }
    MsgBox(olwWords(m_ops.IsClassicWords(), shift + u"操作成功！"_s), MB::ICONINFORMATION);
    m_board.NotifyRooms();
    return true;
}

// Takes ownership of aWindow. With the ShowModal hook or a dialog the call returns after the
// window is done with, and the window is then destroyed, so callers must not use it afterwards.
void TWorkerOutLeaveWatch::showModal(QWidget* aWindow)
{
    std::unique_ptr<QWidget> owned(aWindow);
    if (ShowModal) {
        ShowModal(*aWindow);
        return;
    }
    if (auto* dialog = qobject_cast<QDialog*>(aWindow)) {
        dialog->exec();
        return;
    }
    // A window that is no dialog stays open beside the board; it frees itself.
    aWindow->setWindowModality(Qt::ApplicationModal);
    aWindow->setAttribute(Qt::WA_DeleteOnClose);
    // Ownership is given up before show, because the window now deletes itself on closing; keeping
    // it in the pointer would destroy it as this method returns.
    owned.release()->show();
}

// Opens the leave editor for a new leave of this technician. The board is reloaded only when the
// editor reports success, so a cancelled one leaves it as it is.
void TWorkerOutLeaveWatch::OpenWorkerLeave(const QString& aArchivesId)
{
    TLeaveOpening opening;
    opening.WorkerID = aArchivesId;
    if (!TWorkersGateway::OpenLeaveEditor(m_host.Owner ? m_host.Owner() : nullptr, opening))
        return;
    m_board.Reload();
}

// Ends a technician's leave, provided he has exactly one open. The editor is opened on that record
// by its number, in the mode for ending a leave.
void TWorkerOutLeaveWatch::EndWorkerLeave(const QString& aNumber)
{
    if (!CheckRightShowMessage(100))
        return;
    TWorkerLeaveRuleClient proxy;
    TClientDataSet leaves;
    leaves.SetData(proxy.GetUnLeaveByWorkerId(m_ops.ArchivesIdOf(aNumber), m_board.CurShopId()));
    leaves.Open();
    const QString worker = u"【员工:"_s + aNumber + u"】"_s;
    if (leaves.IsEmpty()) {
        MsgBox(olwWords(m_ops.IsClassicWords(), worker + u"没有请假记录！"_s), MB::ICONINFORMATION);
        return;
    }
    // With several open leaves the method cannot tell which one is meant, so it sends the user to
    // the leave list.
    if (leaves.RecordCount() > 1) {
        MsgBox(olwWords(m_ops.IsClassicWords(),
                        worker + u"有多条未未销假的记录！\r 请打开请假记录管理进行销假操作。"_s),
               MB::ICONINFORMATION);
        return;
    }
    leaves.First();
    const int autoId = olwQueueText(leaves, u"F_AUTOID").toInt();
    // An empty or non-numeric id reads as 0 and ends here without opening the editor.
    if (autoId <= 0)
        return;
    TLeaveOpening opening;
    opening.AutoID = autoId;
    opening.IsEndLeave = true;
    if (!TWorkersGateway::OpenLeaveEditor(m_host.Owner ? m_host.Owner() : nullptr, opening))
        return;
    m_board.Reload();
}

// Puts technicians on watch or takes them off, in one of three scopes: the pressed technician, the
// headship of his row, or the whole shop. aAll outweighs aByHeadship, and the scope is expressed
// by which fields of the request are filled.
void TWorkerOutLeaveWatch::ChangeTheWatch(bool aOnDuty, bool aByHeadship, bool aAll)
{
    if (m_host.CheckShop && !m_host.CheckShop())
        return;
    TTheWatchRequest r;
    r.ShopId = m_board.CurShopId();
    r.IsOnDuty = aOnDuty;
    if (!aAll) {
        // One technician, or the headship of his row: either way a technician was pressed.
        const QString number =
            m_host.PressedWorkerNumber ? m_host.PressedWorkerNumber() : QString();
        if (number.isEmpty())
            return;
        // The headship is needed for a single technician as well; without one the request is
        // dropped silently.
        r.HeadShipId = m_host.PressedHeadShipId ? m_host.PressedHeadShipId() : QString();
        if (r.HeadShipId.isEmpty())
            return;
        r.HeadShipName = m_host.PressedHeadShipName ? m_host.PressedHeadShipName() : QString();
        // For a headship the worker lists stay empty and only the headship is named. For one
        // technician both lists hold a single quoted entry, the archive id in one and the shown
        // number in the other.
        if (!aByHeadship) {
            r.WorkerIdLists = TRoomStateBoardLogic::QuotedStr(m_ops.ArchivesIdOf(number));
            r.ShowWorkerIdLists = TRoomStateBoardLogic::QuotedStr(number);
        }
    }
    // The other boards are told through the callback, so whether and when that happens is up to
    // UpdateTheWatch.
    UpdateTheWatch(r, [this] { m_board.NotifyRooms(); });
}

// Announces the technicians on watch by note and by speech. The names come from the queue copy, so
// they are as current as the board's last load.
void TWorkerOutLeaveWatch::SpeakTheWatch()
{
    if (m_host.CheckShop && !m_host.CheckShop())
        return;
    QStringList names;
    TClientDataSet& q = m_logic.cdsVWorkerQueueTmp;
    if (q.Active() && q.FindField(u"F_ISTHEWATCH")) {
        TClientDataSet walk;
        walk.CloneCursor(&q, true);
        for (walk.First(); !walk.Eof(); walk.Next()) {
            if (olwQueueText(walk, u"F_ISTHEWATCH").toInt() != 1)
                continue;
            const QString number = olwQueueText(walk, u"F_ShowWORKERID");
            QString name = TKivService::GetWorkerPlayWordByShowWorkerID(number);
            // Without the spoken names of the technicians, their numbers.
            if (name.isEmpty())
                name = number;
            // Keeps a name from being spoken twice, be it from a second queue row or from two
            // technicians with the same spoken name.
            if (!names.contains(name))
                names << name;
        }
    }
    if (names.isEmpty())
        return;
    const QString text = u"值班技师:"_s + names.join(u',');
    if (m_host.AddNote)
        m_host.AddNote(text);
    BoardReminders::SpeakText(text, 1);
}

// The common entry of the four outing menu items. It ends silently when the shop check fails or no
// technician is pressed, and with a message when he has no shift. For a whole shift the pressed
// technician only serves to name the shift.
void TWorkerOutLeaveWatch::menuOutOrBack(bool aBySchedule, bool aGoingOut)
{
    if (m_host.CheckShop && !m_host.CheckShop())
        return;
    const QString number = m_host.PressedWorkerNumber ? m_host.PressedWorkerNumber() : QString();
    if (number.isEmpty())
        return;
    // The shift comes from the board's queue copy, which is searched by archive id and not by the
    // shown number.
    const QString schedule = olwScheduleOf(m_logic.cdsVWorkerQueueTmp, m_ops.ArchivesIdOf(number));
    if (schedule.isEmpty()) {
        const QString refusal =
            aBySchedule
                ? (aGoingOut ? u"没有班次，不能外出操作!"_s : u"休息的员工，不能外出回来操作!"_s)
                : u"【员工:"_s + number + (aGoingOut ? u"】没有班次!"_s : u"】是休息状态!"_s);
        MsgBox(refusal, MB::ICONINFORMATION);
        return;
    }
    if (aBySchedule)
        WorkerOutOrBackBySchedule(schedule, aGoingOut);
    else
        WorkerOutOrBack(number, schedule, aGoingOut);
}

// Adds the outing, leave and watch submenus to m. The actions capture this object, so it must live
// as long as the menu can be used. What was pressed is asked for at the click, not when the menu
// is built.
void TWorkerOutLeaveWatch::BuildMenus(QMenu* m, const TAddItem& add,
                                      const std::function<void(QAction*)>& aRegister,
                                      const TNeedsWindow& aNeedsWindow)
{
    QMenu* out = m->addMenu(u"外出"_s);
    out->menuAction()->setObjectName(u"pmmiWorkerQueueOutMenu"_s);
    if (aRegister)
        aRegister(out->menuAction());
    add(out, u"pmmiWorkerQueueOut"_s, u"外出"_s, [this] { menuOutOrBack(false, true); });
    add(out, u"pmmiWorkerQueueOutBySchedule"_s, u"按班次外出"_s,
        [this] { menuOutOrBack(true, true); });
    add(out, u"pmmiWorkerQueueBack"_s, u"外出回来"_s, [this] { menuOutOrBack(false, false); });
    add(out, u"pmmiWorkerQueueBackBySchedule"_s, u"按班次外出回来"_s,
        [this] { menuOutOrBack(true, false); });

    // Asked once while building and applied to both leave items, which are disabled when no leave
    // editor is available.
    const bool leaveEditor = TWorkersGateway::HasLeaveEditor();
    QMenu* leave = m->addMenu(u"请假"_s);
    add(leave, u"pmmiCLeave"_s, u"请假"_s, [this] {
        if (!CheckRightShowMessage(99) || (m_host.CheckShop && !m_host.CheckShop()))
            return;
        const QString number = m_host.PressedWorkerNumber();
        if (!number.isEmpty())
            OpenWorkerLeave(m_ops.ArchivesIdOf(number));
    })->setEnabled(leaveEditor);
    add(leave, u"pmmiUnLeave"_s, u"销假"_s, [this] {
        if (m_host.CheckShop && !m_host.CheckShop())
            return;
        const QString number = m_host.PressedWorkerNumber();
        if (!number.isEmpty())
            EndWorkerLeave(number);
    })->setEnabled(leaveEditor);
    QAction* records = add(leave, u"pmmiLeaveManageer"_s, u"请假记录"_s, [this] {
        if (!CheckRightShowMessage(101))
            return;
        TWorkersGateway::OpenLeaveList(m_host.Owner());
    });
    records->setEnabled(TWorkersGateway::HasLeaveList());

    QMenu* watch = m->addMenu(u"值班"_s);
    watch->menuAction()->setObjectName(u"pmmiOnDuty"_s);
    if (aRegister)
        aRegister(watch->menuAction());
    add(watch, u"pmmiUpdateByOne"_s, u"值班"_s, [this] { ChangeTheWatch(true, false, false); });
    QAction* batch = add(watch, u"pmmiTheWatchByHeadShip"_s, u"批量值班"_s, [this] {
        // Checked before the window is made, since its list of headships is filled from this
        // dataset.
        if (!m_logic.cdsHeadShipTmp.Active() || m_logic.cdsHeadShipTmp.IsEmpty()) {
            MsgBox(u"您没有设置基础信息[职务]，请检查！"_s, MB::ICONINFORMATION);
            return;
        }
        if (QWidget* w = TFormRegistry::Ensure<TBatchWatchForm>(m_host.Owner())) {
            if (auto* form = qobject_cast<TBatchWatchForm*>(w)) {
                QStringList names;
                TClientDataSet walk;
                walk.CloneCursor(&m_logic.cdsHeadShipTmp, true);
                for (walk.First(); !walk.Eof(); walk.Next())
                    names << olwQueueText(walk, u"F_NAME");
                form->SetHeadShips(names);
                TDispatchBoardLink link;
                link.Logic = &m_logic;
                // The shop is fixed when the window opens; the link handed out by Board keeps it
                // even if the board changes shop.
                link.CurShopId = m_board.CurShopId();
                form->Board = [link] { return link; };
            }
            // Keeps the board from refreshing while the dialog runs.
            m_board.PauseRefresh(true);
            if (ShowModal)
                ShowModal(*w);
            else if (auto* d = qobject_cast<QDialog*>(w))
                d->exec();
            else
                w->show();
            m_board.PauseRefresh(false);
        }
    });
    batch->setEnabled(TFormRegistry::IsRegistered<TBatchWatchForm>());
    // The caller also gets the test itself, so that it can ask again later whether the window is
    // available.
    if (aNeedsWindow)
        aNeedsWindow(batch, [] { return TFormRegistry::IsRegistered<TBatchWatchForm>(); });
    // The three cancelling items differ only in scope: the pressed technician, his headship, or
    // everyone on watch in the shop.
    add(watch, u"pmmiCancelTheWatchByOne"_s, u"取消值班"_s,
        [this] { ChangeTheWatch(false, false, false); });
    add(watch, u"pmmiCancelTheWatchByHeadShip"_s, u"按职务取消值班"_s,
        [this] { ChangeTheWatch(false, true, false); });
    add(watch, u"pmmiCancelAllTheWatch"_s, u"取消全部值班"_s,
        [this] { ChangeTheWatch(false, false, true); });
    QAction* exchange = add(watch, u"pmmiChangeTheWatch"_s, u"交换值班"_s, [this] {
        if (m_host.CheckShop && !m_host.CheckShop())
            return;
        QWidget* w = TFormRegistry::Create<TChangeTheWatchForm>(m_host.Owner());
        if (!w)
            return;
        // The pressed technician when he is on watch.
        QString onWatch;
        const QString number = m_host.PressedWorkerNumber();
        const QString archive = m_ops.ArchivesIdOf(number);
        TClientDataSet& q = m_logic.cdsVWorkerQueueTmp;
        // Without a pressed technician, or when he is not on watch, onWatch stays empty and the
        // window opens with no one preselected.
        if (!number.isEmpty() && q.Active() && q.FindField(u"F_ISTHEWATCH")) {
            TClientDataSet walk;
            walk.CloneCursor(&q, true);
            // The queue is matched by archive id, but the window receives the shown number.
            for (walk.First(); !walk.Eof(); walk.Next())
                if (olwQueueText(walk, u"F_WORKERID").trimmed() == archive &&
                    olwQueueText(walk, u"F_ISTHEWATCH").toInt() == 1)
                    onWatch = number;
        }
        if (auto* form = qobject_cast<TChangeTheWatchForm*>(w)) {
            form->SetTheWatchWorker(onWatch);
            const QString shop = m_board.CurShopId();
            form->ShopId = [shop] { return shop; };
        }
        showModal(w);
    });
    exchange->setEnabled(TFormRegistry::IsRegistered<TChangeTheWatchForm>());
    if (aNeedsWindow)
        aNeedsWindow(exchange, [] { return TFormRegistry::IsRegistered<TChangeTheWatchForm>(); });
    add(watch, u"pmmiForwardTheWatch"_s, u"前置值班"_s, [this] {
        if (m_host.CheckShop && !m_host.CheckShop())
            return;
        TWorkerQueueRuleClient proxy;
        // The change is made on the server for the whole shop, whoever is pressed; the notice
        // afterwards lets the boards pick it up.
        proxy.ForwardTheWatch(m_board.CurShopId());
        m_board.NotifyRooms();
    });
    add(watch, u"pmmTheWatchSpeak"_s, u"值班播报"_s, [this] { SpeakTheWatch(); });
}

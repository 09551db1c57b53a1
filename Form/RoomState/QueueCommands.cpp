/*
 * Carries out what the cashier types or picks for a technician: RunCommand splits the text into
 * number and letter, finds the archive id, checks the state and calls the matching operation. The
 * state operations pause the board's refresh, start a fresh cdsWorkerQueueLog with their own row
 * and send change and log in one call. On success the log rows are merged so they do not travel
 * twice; a refused clock or state change throws them away. The boards are told afterwards.
 * Clocking works on a filtered shared copy of the lines, whose filter has to be gone when the
 * operation ends.
 */
#include "QueueCommands.h"

#include "QueueGrid.h"
#include "RoomStateBoardLogic.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "DefineUnt.h"
#include "Exception.h"
#include "InputBox.h"
#include "Kiv.Logger.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "journal/KivLog.h"
#include "proxies/AutoIDRuleClient.h"
#include "proxies/ConsumeRuleClient.h"
#include "proxies/ExpenseCardRuleClient.h"
#include "proxies/WorkerQueueRuleClient.h"

#include <QScopeGuard>

using namespace Qt::StringLiterals;

namespace QueueCommands {

namespace {

// A field that does not exist and a null value both come back as an empty string, so numbers
// parsed from the result are 0.
QString qcText(const TClientDataSet& ds, QStringView name)
{
    const TField* f = ds.FindField(name);
    return f && !f->IsNull() ? f->AsString() : QString();
}

// Every row of the dataset (filter lifted) until aVisit answers true; cursor and filter
// come back as they were.
template <typename F> bool qcAnyRow(TClientDataSet& ds, F aVisit)
{
    // A closed dataset counts as no hit. After a hit the loop still steps once before it ends, so
    // the visitor has to copy the values it wants while it runs. A visitor that keeps answering
    // false sees every row, which is how some callers collect lists.
    if (!ds.Active())
        return false;
    const bool filtered = ds.Filtered();
    ds.SetFiltered(false);
    // The bookmark is taken with the filter off and used before the filter returns, so a current
    // row that came into view only through the lifting can still be found again.
    const TBookmark mark = ds.GetBookmark();
    bool hit = false;
    for (ds.First(); !ds.Eof() && !hit; ds.Next())
        hit = aVisit(ds);
    if (ds.BookmarkValid(mark))
        ds.GotoBookmark(mark);
    ds.SetFiltered(filtered);
    return hit;
}

// The state of the first row of the technician, by number or by archive id.
int qcStateBy(TClientDataSet& q, QStringView field, const QString& value)
{
    // Stays 0 when no row matches, so callers read 0 as "not in the queue". An empty or unreadable
    // state gives 0 as well. For a technician with several rows the first one decides.
    int state = 0;
    qcAnyRow(q, [&](TClientDataSet& d) {
        if (qcText(d, field).trimmed() != value.trimmed())
            return false;
        state = qcText(d, u"F_WORKERSTATE").trimmed().toInt();
        return true;
    });
    return state;
}

// Names the operation for questions and log rows: "3" is 挂牌, "4" is 停牌 and any other state reads
// as 加班. "4" with aCancel gives 取消停牌.
QString qcOperationName(const QString& aState, bool aCancel)
{
    QString op = aState == u"3"_s ? u"挂牌"_s : aState == u"4"_s ? u"停牌"_s : u"加班"_s;
    return aCancel ? u"取消"_s + op : op;
}

// The time of day alone, on a 24-hour clock, such as 09:05:07.
QString qcNowClock()
{
    return Clock::currentDateTime().toString(u"hh:mm:ss"_s);
}

// A null headship means any headship, whereas an empty but non-null one matches only rows without
// a headship. Callers rely on that difference, so the test must stay isNull and not become
// isEmpty.
bool qcInQueue(TClientDataSet& q, const QString& archive, const QString& headship)
{
    return qcAnyRow(q, [&](TClientDataSet& d) {
        return qcText(d, u"F_WORKERID").trimmed() == archive.trimmed() &&
               (headship.isNull() || qcText(d, u"F_HEADSHIPID").trimmed() == headship.trimmed());
    });
}

} // namespace

// "15+" gives number 15 and letter +, "15q" gives letter Q, and "15" gives the number with no
// letter. Text shorter than two characters after trimming stays invalid. A number that itself ends
// in one of the letters is read as a command: "12A" is A for 12.
TCommand ParseCommand(const QString& aText)
{
    TCommand c;
    const QString cmd = aText.trimmed();
    if (cmd.size() < 2)
        return c;
    c.Valid = true;
    const QChar last = cmd.back().toUpper();
    // Each of these characters has its case in RunCommand. A new command needs both, since a
    // character left out here becomes part of the number.
    static const QString letters = u"+-QWECVRT/ASZDXF*"_s;
    if (letters.contains(last)) {
        c.Letter = last;
        c.WorkerNumber = cmd.left(cmd.size() - 1).trimmed();
    } else {
        c.WorkerNumber = cmd;
    }
    return c;
}

QString StateRefusalText(const QString& aNumber, bool aIsIn, int aState)
{
    return u"技师"_s + aNumber + (aIsIn ? u"处于"_s : u"不处于"_s) + QueueGrid::StateName(aState) +
           u"状态，您不能进行此操作!"_s;
}

int WorkerState(TClientDataSet& q, const QString& aArchivesId)
{
    return qcStateBy(q, u"F_WORKERID", aArchivesId);
}

// An empty answer means the command may run. The state is looked up twice, by shown number and by
// archive id, and each letter tests only one of the two; if the two lookups find different rows,
// the letters can judge differently.
QString CommandRefusal(QChar c, const QString& number, const QString& archive, TClientDataSet& q)
{
    const int byNumber = qcStateBy(q, u"F_ShowWORKERID", number);
    const int byArchive = qcStateBy(q, u"F_WORKERID", archive);
    switch (c.unicode()) {
    // States 0, 1 and 5 pass, so a technician in state 2 is refused with a text naming that state.
    case u'/':
    case u'A':
        if (byNumber != 0 && byNumber != 1 && byNumber != 5)
            return StateRefusalText(number, true, byNumber);
        return {};
    case u'*':
        return byArchive == 3 ? QString() : StateRefusalText(number, false, 3);
    case u'S':
        return byNumber == 4 ? QString() : StateRefusalText(number, false, 4);
    // Here the refusal is by exclusion: states 3 and 4 block, and everything else passes,
    // including 0.
    case u'Z':
    case u'X':
        if (byArchive == 3 || byArchive == 4)
            return StateRefusalText(number, true, byArchive);
        return {};
    // Both letters need a shift on the technician's first row and differ only in the wording of
    // the refusal.
    case u'D':
    case u'F': {
        QString schedule;
        qcAnyRow(q, [&](TClientDataSet& d) {
            if (qcText(d, u"F_WORKERID").trimmed() != archive.trimmed())
                return false;
            schedule = qcText(d, u"F_SCHEDULEID").trimmed();
            return true;
        });
        if (schedule.isEmpty())
            return c == u'D' ? u"【员工:"_s + number + u"】没有班次!"_s
                             : u"【员工:"_s + number + u"】是休息状态!"_s;
        return {};
    }
    // Letters such as + or Q have no state condition here; the operation they start makes its own
    // checks.
    default:
        return {};
    }
}

// The menu's counterpart of CommandRefusal, judged by archive id alone. It is stricter about state
// 0: Suspend and Stop refuse it here, while the typed / and A let it pass.
QString MenuRefusal(TMenuItem item, const QString& number, const QString& archive,
                    TClientDataSet& q, bool aIsSuspendOffDutyWorker,
                    const std::function<bool(const QString&)>& aIsInLeave, bool aClassicWords)
{
    const int s = WorkerState(q, archive);
    // Asked only after the state test has passed, because it may cost a lookup. An empty callback
    // counts as not on leave.
    auto onLeave = [&] { return aIsInLeave && aIsInLeave(archive); };
    const QString blank = aClassicWords ? u" "_s : QString();
    const QString leave = u"技师请假或未销假,请先销假!"_s + blank;
    switch (item) {
    case TMenuItem::Suspend:
        return s == 1 || s == 5 || s == 4 ? QString() : StateRefusalText(number, true, s);
    case TMenuItem::CancelSuspend:
        if (s != 3)
            return StateRefusalText(number, false, 3);
        // The classic board does not ask about leave when lifting a 挂牌, though it does when
        // lifting a 停牌 below.
        return !aClassicWords && onLeave() ? leave : QString();
    case TMenuItem::Stop:
        return s == 1 || s == 5 || s == 3 ? QString() : StateRefusalText(number, true, s) + blank;
    case TMenuItem::CancelStop:
        if (s != 4)
            return StateRefusalText(number, false, 4) + blank;
        return onLeave() ? leave : QString();
    case TMenuItem::OverTime:
    case TMenuItem::CancelOverTime:
        // aIsSuspendOffDutyWorker lifts the bar on states 3 and 4; without it they refuse overtime
        // and its cancelling alike.
        return (s != 3 && s != 4) || aIsSuspendOffDutyWorker ? QString()
                                                              : StateRefusalText(number, true, s);
    }
    return {};
}

// " 3 " gives 3, while an empty text, "2.5" and a number too large for int give nullopt. A valid 0
// is thus told apart from unreadable text.
std::optional<int> ParseTurnCount(const QString& aText)
{
    bool ok = false;
    const int n = aText.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

TQueueOperations::TQueueOperations(TRoomStateBoardLogic& aLogic, IQueueBoard& aBoard)
    : m_logic(aLogic), m_board(aBoard)
{
}

// The shared lookup goes first and the loaded queue is the fallback for a number it does not know.
// An empty result means the number is unknown to both, so callers have to test it.
QString TQueueOperations::ArchivesIdOf(const QString& aNumber) const
{
    const QString shared = GetArchivesIDByWorkerID(aNumber);
    if (!shared.isEmpty())
        return shared;
    QString archive;
    qcAnyRow(m_logic.cdsVWorkerQueueTmp, [&](TClientDataSet& d) {
        if (qcText(d, u"F_ShowWORKERID").trimmed() != aNumber.trimmed())
            return false;
        archive = qcText(d, u"F_WORKERID").trimmed();
        return true;
    });
    return archive;
}

// Rebuilds the log dataset empty. Closing it drops rows and pending changes, so the operations
// also call this to begin a new log and to discard the rows of a refused change.
void TQueueOperations::LoadWorkerQueueLogData()
{
    TClientDataSet& ds = m_logic.cdsWorkerQueueLog;
    ds.Close();
    ds.ClearFields();
    ds.FieldDefs().clear();
    auto add = [&ds](const char16_t* name, TFieldType type, int size) {
        TFieldDef d;
        d.Name = QString::fromUtf16(name);
        d.DataType = type;
        d.Size = size;
        ds.FieldDefs().push_back(d);
    };
    add(u"F_DATETIME", ftDateTime, 0);
    add(u"F_OPERATION", ftString, 50);
    add(u"F_USERNAME", ftString, 20);
    add(u"F_SHOPID", ftString, 10);
    add(u"F_REMARK", ftString, 500);
    add(u"F_WORKERID", ftString, 20);
    add(u"F_CAUSATION", ftString, 200);
    ds.CreateDataSet();
    // Switched on so that appended rows count in ChangeCount and appear in Delta, which is what
    // the server calls send.
    ds.SetLogChanges(true);
}

// Adds one row and creates the dataset if it is not open yet. It does not clear earlier rows:
// ZeroTurnTimes adds one per technician, while single operations call LoadWorkerQueueLogData
// first.
void TQueueOperations::AppendWorkerQueueLogData(const QString& aWorkerId, const QString& aCausation,
                                                const QString& aRemark, const QString& aOperation)
{
    TClientDataSet& ds = m_logic.cdsWorkerQueueLog;
    if (!ds.Active())
        LoadWorkerQueueLogData();
    ds.Append();
    ds.FieldByName(u"F_DATETIME")->SetAsDateTime(Clock::now());
    ds.FieldByName(u"F_OPERATION")->SetAsString(aOperation);
    ds.FieldByName(u"F_USERNAME")->SetAsString(gUserName);
    // Without a shop the field stays null instead of receiving an empty id.
    if (!m_board.CurShopId().isEmpty())
        ds.FieldByName(u"F_SHOPID")->SetAsString(m_board.CurShopId());
    ds.FieldByName(u"F_REMARK")->SetAsString(aRemark);
    ds.FieldByName(u"F_WORKERID")->SetAsString(aWorkerId);
    ds.FieldByName(u"F_CAUSATION")->SetAsString(aCausation);
    ds.Post();
}

// Expects the log rows to be appended already. After success the merge leaves ChangeCount at 0, so
// the same rows are not sent again. The server's message is not passed on; callers show their own
// text.
bool TQueueOperations::SendStateWithLog(const QString& aCommand, const QString& aTarget,
                                        const QString& aHeadShipId, const QString& aState,
                                        int aCount)
{
    TClientDataSet& log = m_logic.cdsWorkerQueueLog;
    QString message;
    TWorkerQueueRuleClient proxy;
    const bool ok = proxy.ChangeStateWithLog(
        m_board.CurShopId(), gUserName, aCommand, aTarget, aHeadShipId, aState, aCount,
        log.ChangeCount() > 0 ? log.Delta() : OleVariant(), message);
    // A refused change kept no row on the server, and the board keeps none either.
    if (ok)
        log.MergeChangeLog();
    else
        LoadWorkerQueueLogData();
    return ok;
}

// Resolves the number, asks for a reason where one is needed, then sends the change with its log
// row. The server gets the archive id, the log and the questions the number the cashier knows.
// False means the reason dialog was left or the change was refused.
bool TQueueOperations::ChangeWorkerState(const QString& aNumber, const QString& aState, bool aCancel)
{
    const QString archive = ArchivesIdOf(aNumber);
    QString reason;
    // Only setting 3 or 4 asks for a reason. Cancelling and overtime go straight on with an empty
    // one. Leaving the dialog returns before the refresh is paused, so nothing has to be resumed.
    if (!aCancel && (aState == u"3"_s || aState == u"4"_s)) {
        const bool hang = aState == u"3"_s;
        const QString ask = hang ? u"】挂牌操作吗"_s : u"】停牌操作吗"_s;
        if (!InputQuery(u"确定要对【员工:"_s + aNumber + ask + (m_classic ? u"?"_s : u"？"_s),
                        hang ? u"挂牌原因"_s : u"停牌原因"_s, reason,
                        InputBoxOptions::relabelled()))
            return false;
    }
    m_board.PauseRefresh(true);
    const auto resume = qScopeGuard([this] { m_board.PauseRefresh(false); });
    const QString shop = m_board.CurShopId();
    const int type = gShopWorkerQueueParameter.WorkerQueueType;
    // The end of a stop is the queue's own rule: it puts him back in (the dynamic queue at
    // its end) and takes the tag off in the same change.
    QString command = aCancel ? u"CannelWorkerStateById"_s : u"UpdateWorkerStateById"_s;
    // Lifting state 4 with queue type 1 sends CannelStopStateByDynamicQueue and with type 0
    // CannelStopStateByAptoticQueue. Other types keep the general CannelWorkerStateById.
    if (aCancel && aState == u"4"_s) {
        if (type == 1)
            command = u"CannelStopStateByDynamicQueue"_s;
        else if (type == 0)
            command = u"CannelStopStateByAptoticQueue"_s;
    }
    const QString op = qcOperationName(aState, aCancel);
    // Starts from an empty log, or rows left by an earlier operation would be stored along with
    // this change.
    LoadWorkerQueueLogData();
    AppendWorkerQueueLogData(aNumber, reason, u"员工:["_s + aNumber + u"] 进行"_s + op + u"操作"_s, op);
    // The change and its log row travel in one call: stored together or not at all.
    if (!SendStateWithLog(command, archive, QString(), aState, 1)) {
        MsgBox(m_classic ? u"更新员工状态失败!"_s : u"更新员工状态失败~！"_s, MB::ICONINFORMATION);
        return false;
    }
    TWorkerQueueRuleClient proxy;
    if (type == 1) {
        proxy.UpdateWorkerByDate(qcNowClock(), shop);
        if (aCancel && aState == u"4"_s)
            proxy.CannelStopStateByDynamicQueue(shop, archive);
        proxy.UpdateState(shop);
    }
    // Reached only after the server took the change; a refusal has returned above without a
    // notification.
    m_board.NotifyRooms();
    return true;
}

// The same change for a whole shift. The server picks the technicians by the shift id, so the
// single log row carries no worker number and names the shift in its text.
bool TQueueOperations::ChangeWorkerStateBySchedule(const QString& aScheduleId, const QString& aState,
                                                   bool aCancel)
{
    QString name;
    if (TClientDataSet* shifts = CdsDataSet(&TCdsDSSM::cdsSchedule))
        qcAnyRow(*shifts, [&](TClientDataSet& d) {
            if (qcText(d, u"F_ID").trimmed() != aScheduleId.trimmed())
                return false;
            name = qcText(d, u"F_NAME");
            return true;
        });
    // A shift that is unknown or has no name appears as 全班次 in the question and the log. This
    // affects the wording only; aScheduleId is sent unchanged.
    if (name.isEmpty())
        name = u"全班次"_s;
    QString reason;
    if (!aCancel && (aState == u"3"_s || aState == u"4"_s)) {
        const bool hang = aState == u"3"_s;
        const QString ask = hang ? u"】的员工挂牌操作吗"_s : u"】的员工停牌操作吗"_s;
        if (!InputQuery(u"确定要对【班次:"_s + name + ask + (m_classic ? u"?"_s : u"？"_s),
                        hang ? u"挂牌原因"_s : u"停牌原因"_s, reason,
                        InputBoxOptions::relabelled()))
            return false;
    }
    m_board.PauseRefresh(true);
    const auto resume = qScopeGuard([this] { m_board.PauseRefresh(false); });
    const QString shop = m_board.CurShopId();
    const QString op = qcOperationName(aState, aCancel);
    LoadWorkerQueueLogData();
    AppendWorkerQueueLogData(QString(), reason, u"【班次:"_s + name + u"】进行"_s + op + u"操作"_s, op);
    if (!SendStateWithLog(aCancel ? u"CannelWorkerStateByScheduleId"_s
                                  : u"UpdateWorkerStateByScheduleId"_s,
                          aScheduleId, QString(), aState, 1)) {
        MsgBox(m_classic ? u"更新员工状态失败!"_s : u"更新员工状态失败~！"_s, MB::ICONINFORMATION);
        return false;
    }
    TWorkerQueueRuleClient proxy;
    // Runs for every queue type and for the station's shop, whereas the recalculation below uses
    // the shop being shown and is limited to type 1.
    proxy.UpdateWorkerByDate(qcNowClock(), m_board.StationShopId());
    if (gShopWorkerQueueParameter.WorkerQueueType == 1)
        proxy.UpdateState(shop);
    m_board.NotifyRooms();
    return true;
}

// Shared by the turn and priority commands, which differ in the state code and the operation name:
// "5" for 罚钟, "4" for 奖钟, "1" for 优钟 and "2" for 取消优钟. The name appears in the question, the log
// and the failure text.
bool TQueueOperations::ChangeWorkerQueueState(const QString& aArchivesId, const QString& aNumber,
                                              int aCount, const QString& aOperation,
                                              const QString& aQueueState, const QString& aHeadShipId)
{
    // A null headship is turned into an empty one, because qcInQueue would take null for any
    // headship. A technician not queued under this headship ends the call without a message.
    if (!qcInQueue(m_logic.cdsVWorkerQueue, aArchivesId, aHeadShipId.isNull() ? u""_s : aHeadShipId))
        return false;
    QString reason;
    if (!InputQuery(u"确定对【员工:"_s + aNumber + u"】"_s + aOperation +
                        (m_classic ? u"操作吗?"_s : u"操作吗？"_s),
                    u"原因:"_s, reason, InputBoxOptions::relabelled()))
        return false;
    m_board.PauseRefresh(true);
    const auto resume = qScopeGuard([this] { m_board.PauseRefresh(false); });
    LoadWorkerQueueLogData();
    AppendWorkerQueueLogData(aNumber, reason,
                             u"员工:["_s + aNumber + u"] 进行"_s + aOperation + u"操作 轮数:"_s +
                                 QString::number(aCount),
                             aOperation);
    const bool ok =
        SendStateWithLog(u"UpdateQueueState"_s, aArchivesId, aHeadShipId, aQueueState, aCount);
    if (!ok)
        MsgBox(aOperation + (m_classic ? u"操作失败!"_s : u"操作失败！"_s), MB::ICONINFORMATION);
    // The rooms are told after a refused change too, unlike in ChangeWorkerState.
    m_board.NotifyRooms();
    return ok;
}

// Settles the number of turns and passes it on: adding becomes 罚钟 with state "5", taking away 奖钟
// with state "4". ChangeWorkerQueueState then asks for the reason, so there can be two dialogs.
bool TQueueOperations::ChangeTurns(const QString& aArchivesId, const QString& aNumber,
                                   const QString& aHeadShipId, bool aAdd, bool aClassicBoard)
{
    const TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
    const bool dynamicThree = shop.WorkerQueueType == 1 && shop.DynamicQueueType == 3;
    // Taking turns away always asks for the number. Adding depends on the board: with queue type 1
    // and dynamic type 3 the classic board adds one turn unasked and the other board asks; with
    // type 1 and dynamic type 2 it is the reverse. With type 0 both ask.
    const bool ask =
        !aAdd ||
        (aClassicBoard ? !dynamicThree : shop.WorkerQueueType != 1 || shop.DynamicQueueType == 3);
    int count = 1;
    if (ask) {
        QString text = u"1"_s;
        if (!InputQuery(u"轮数输入"_s, aAdd ? u"请输入你要加的轮数:"_s : u"请输入你要减的轮数:"_s, text))
            return false;
        const std::optional<int> n = ParseTurnCount(text);
        // Unreadable text stops the operation instead of falling back to one turn.
        if (!n) {
            MsgBox(aClassicBoard && !aAdd ? u"输入的轮数不合法! "_s : u"输入的轮数不合法!"_s,
                   MB::ICONINFORMATION);
            return false;
        }
        count = *n;
    }
    return aAdd ? ChangeWorkerQueueState(aArchivesId, aNumber, count, u"罚钟"_s, u"5"_s, aHeadShipId)
                : ChangeWorkerQueueState(aArchivesId, aNumber, count, u"奖钟"_s, u"4"_s, aHeadShipId);
}

// Clears turns by booking their opposite: a count of 2.5 gets a statistics record of -2.5. With
// aByHeadship this is done for every queue row of the headship, otherwise for the one technician.
// False also covers the case where there was nothing to clear.
bool TQueueOperations::ZeroTurnTimes(const QString& aNumber, const QString& aHeadShipId,
                                     bool aByHeadship)
{
    const QString ask = aByHeadship ? u"您确定要按职务清空轮数吗"_s : u"您确定要清空轮数吗"_s;
    if (MsgBox(ask + (m_classic ? u"? "_s : u"？"_s), msgBoxCaption(),
               MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
        return false;
    const QString archive = ArchivesIdOf(aNumber);
    QString reason;
    if (!InputQuery(u"确定对【员工:"_s + aNumber + u"】清零操作吗？"_s, u"原因:"_s, reason,
                    InputBoxOptions::relabelled()))
        return false;
    // The dataset is built anew each time, so its Delta holds only the records of this run.
    TClientDataSet& stats = m_logic.cdsWorkerQueueStatistics;
    stats.Close();
    stats.ClearFields();
    stats.FieldDefs().clear();
    for (const char16_t* f : {u"F_ID", u"F_WORKERID", u"F_HEADSHIPID", u"F_TYPE", u"F_QUEUESTATE",
                              u"F_CONSUMEWORKERID", u"F_SHOPID", u"F_USERID", u"F_REMARK",
                              u"F_GOODSID", u"F_TYPE_REPORT"}) {
        TFieldDef d;
        d.Name = QString::fromUtf16(f);
        d.Size = 50;
        stats.FieldDefs().push_back(d);
    }
    for (const char16_t* f : {u"F_DATETIME", u"F_STARTTIMEBYPLAN", u"F_STARTTIMEBYGOODS",
                              u"F_ENDDATETIME"}) {
        TFieldDef d;
        d.Name = QString::fromUtf16(f);
        d.DataType = ftDateTime;
        stats.FieldDefs().push_back(d);
    }
    for (const char16_t* f : {u"F_TURNTIME", u"F_GOODSFULLTIME"}) {
        TFieldDef d;
        d.Name = QString::fromUtf16(f);
        d.DataType = ftFloat;
        stats.FieldDefs().push_back(d);
    }
    stats.CreateDataSet();
    LoadWorkerQueueLogData();

    struct Zero
    {
        QString archive, headship, shown;
        double turns;
    };
    // The rows are collected first and written afterwards, so no ids are fetched from the server
    // while the queue's cursor and filter are displaced.
    QList<Zero> zeros;
    qcAnyRow(m_logic.cdsVWorkerQueueClone, [&](TClientDataSet& d) {
        const QString head = qcText(d, u"F_HEADSHIPID").trimmed();
        const QString who = qcText(d, u"F_WORKERID").trimmed();
        if (head != aHeadShipId.trimmed() || (!aByHeadship && who != archive))
            return false;
        // A null count reads as 0, and zero counts get no record.
        const double t = qcText(d, u"F_TRUNTIMES").toDouble();
        if (t != 0)
            zeros.push_back({who, head, aByHeadship ? who : aNumber, t});
        // For one technician the first matching row ends the walk. For a headship the visitor
        // answers false to reach the remaining rows.
        return !aByHeadship;
    });
    // Nothing to book ends here without a message, even though a reason was typed.
    if (zeros.isEmpty())
        return false;
    TAutoIDRuleClient ids;
    const QString shop = m_board.CurShopId();
    for (const Zero& z : zeros) {
        stats.Append();
        stats.FieldByName(u"F_ID")->SetAsString(ids.GetNewStringIDByShop(T_WORKERQUEUESTATISTICS, shop));
        if (!shop.isEmpty())
            stats.FieldByName(u"F_SHOPID")->SetAsString(shop);
        stats.FieldByName(u"F_USERID")->SetAsString(gUserName);
        stats.FieldByName(u"F_WORKERID")->SetAsString(z.archive);
        stats.FieldByName(u"F_HEADSHIPID")->SetAsString(z.headship);
        stats.FieldByName(u"F_DATETIME")->SetAsDateTime(Clock::now());
        stats.FieldByName(u"F_QUEUESTATE")->SetAsString(u"0"_s);
        stats.FieldByName(u"F_GOODSFULLTIME")->SetAsFloat(0);
        stats.FieldByName(u"F_TYPE")->SetAsString(u"清零"_s);
        stats.FieldByName(u"F_TYPE_REPORT")->SetAsString(u"清零"_s);
        stats.FieldByName(u"F_TURNTIME")->SetAsFloat(-z.turns);
        stats.Post();
        // The shown number is known only for the single technician; for a whole headship the log
        // gets the archive ids instead.
        AppendWorkerQueueLogData(z.shown, reason,
                                 u"员工:["_s + z.shown + u"] 进行清零操作 轮数:"_s +
                                     QString::number(-z.turns),
                                 u"清零"_s);
    }
    m_board.PauseRefresh(true);
    const auto resume = qScopeGuard([this] { m_board.PauseRefresh(false); });
    TWorkerQueueRuleClient proxy;
    int errors = 0;
    QString message;
    // The clock records and their log rows travel in the one save: stored together or not
    // at all.
    TClientDataSet& logRows = m_logic.cdsWorkerQueueLog;
    // The arguments go by position: the statistics are the second and the log rows the sixth, the
    // others staying empty variants. A nonzero errors means the save was refused.
    proxy.Save(OleVariant(), stats.Delta(), OleVariant(), OleVariant(), OleVariant(),
               logRows.ChangeCount() > 0 ? logRows.Delta() : OleVariant(), m_board.StationShopId(),
               errors, message, 1);
    if (errors != 0) {
        MsgBox(u"保存失败:"_s + message, MB::ICONINFORMATION);
        return false;
    }
    // Merged only after a successful save. After a refusal the rows stay pending until the next
    // operation rebuilds the datasets.
    logRows.MergeChangeLog();
    stats.MergeChangeLog();
    proxy.UpdateState(shop);
    m_board.NotifyRooms();
    return true;
}

bool TQueueOperations::ChangeAutoDispatch(bool aStop)
{
    TWorkerQueueRuleClient proxy;
    if (!proxy.UpdateAutoDispatch(m_board.CurShopId(), aStop))
        MsgBox(u"更新自动排钟失败!"_s, MB::ICONINFORMATION);
    return aStop;
}

// Reload comes last so that the board reads what the two server updates have left behind.
void TQueueOperations::RefreshShifts()
{
    TWorkerQueueRuleClient proxy;
    proxy.UpdateWorkerByDate(qcNowClock(), m_board.CurShopId());
    proxy.UpdateState(m_board.CurShopId());
    m_board.Reload();
}

// False comes back only when the state forbids the command. Unusable text, an unknown number and
// an operation the cashier broke off all return true, so the result does not tell whether anything
// changed.
bool TQueueOperations::RunCommand(const QString& aText, const QString& aHeadShipName)
{
    const TCommand cmd = ParseCommand(aText);
    if (!cmd.Valid || aHeadShipName.isEmpty())
        return true;
    const QString headship = QueueGrid::GetIDByHeadShipName(&m_logic.cdsHeadShipTmp, aHeadShipName);
    const QString number = cmd.WorkerNumber;
    const QString archive = ArchivesIdOf(number);
    TClientDataSet& q = m_logic.cdsVWorkerQueueTmp;
    // The technician has to be queued under the chosen headship for the letter to run. If he is
    // not, the letter is passed over and only the highlighting below remains.
    if (cmd.Letter && !archive.isEmpty() && qcInQueue(q, archive, headship)) {
        const QChar c = *cmd.Letter;
        const QString refusal = CommandRefusal(c, number, archive, q);
        if (!refusal.isEmpty()) {
            MsgBox(refusal, MB::ICONINFORMATION);
            return false;
        }
        // Needed by D and F only. CommandRefusal has already made sure for these two that it is
        // not empty.
        QString schedule;
        qcAnyRow(q, [&](TClientDataSet& d) {
            if (qcText(d, u"F_WORKERID").trimmed() != archive)
                return false;
            schedule = qcText(d, u"F_SCHEDULEID").trimmed();
            return true;
        });
        switch (c.unicode()) {
        // The typed + and - stand for exactly one turn and skip the count dialog of ChangeTurns.
        case u'+': ChangeWorkerQueueState(archive, number, 1, u"罚钟"_s, u"5"_s, headship); break;
        case u'-': ChangeWorkerQueueState(archive, number, 1, u"奖钟"_s, u"4"_s, headship); break;
        case u'Q': ClockWorkerFromBoard(number, true, false); break;
        case u'W': ClockWorkerFromBoard(number, false, false); break;
        case u'E': m_board.Announce(archive, headship); break;
        case u'C': ChangeWorkerQueueState(archive, number, 1, u"优钟"_s, u"1"_s, headship); break;
        case u'V': ChangeWorkerQueueState(archive, number, 1, u"取消优钟"_s, u"2"_s, headship); break;
        case u'R': m_board.OpenWorkerLeave(archive); break;
        case u'T': m_board.EndWorkerLeave(number); break;
        case u'/': ChangeWorkerState(number, u"3"_s, false); break;
        case u'*': ChangeWorkerState(number, u"3"_s, true); break;
        case u'A': ChangeWorkerState(number, u"4"_s, false); break;
        case u'S': ChangeWorkerState(number, u"4"_s, true); break;
        case u'Z': ChangeWorkerState(number, u"5"_s, false); break;
        case u'X': ChangeWorkerState(number, u"5"_s, true); break;
        case u'D': m_board.WorkerOutOrBack(number, schedule, true); break;
        case u'F': m_board.WorkerOutOrBack(number, schedule, false); break;
        default: break;
        }
    }
    // The null QString asks for any headship, so a technician queued under another one is
    // highlighted too. It runs after a letter as well as for a plain number: "15" does nothing but
    // this.
    if (!archive.isEmpty() && qcInQueue(q, archive, QString()))
        m_board.Highlight(archive, headship);
    return true;
}

// Checks a number typed for a change of technician. In return mode it also fills oChangeWorkerList
// with the text for the record; otherwise that list stays empty. Every refusal shows its own
// message, except an empty number and a No to the question.
bool TQueueOperations::CheckChangeWorkerID(const QString& aWorkerID, bool aIsReturnWorker,
                                           QString& oChangeWorkerList)
{
    oChangeWorkerList.clear();
    if (aWorkerID.isEmpty())
        return false;
    m_board.PauseRefresh(true);
    const auto resume = qScopeGuard([this] { m_board.PauseRefresh(false); });
    // These words stand for a wish instead of a person, so they need neither a queue row nor a
    // free state.
    static const QStringList placeholders{u"男"_s, u"女"_s, u"随意"_s};
    const bool placeholder = placeholders.contains(aWorkerID);
    const QString archive = ArchivesIdOf(aWorkerID);
    TClientDataSet& queue = m_logic.cdsVWorkerQueueTmp;
    QString headship;
    int state = 0;
    qcAnyRow(queue, [&](TClientDataSet& d) {
        if (qcText(d, u"F_WORKERID").trimmed() != archive.trimmed())
            return false;
        state = qcText(d, u"F_WORKERSTATE").trimmed().toInt();
        headship = qcText(d, u"F_HEADSHIPID");
        return true;
    });
    // State 0 is what remains when no row was found, so it counts as not taking part in the shift.
    const bool inQueue = !archive.isEmpty() && state != 0;
    if (!inQueue && !placeholder) {
        MsgBox(u"请您输入一个参与排班的员工！"_s, MB::ICONINFORMATION);
        return false;
    }
    if (aIsReturnWorker) {
        if (state != 2) {
            MsgBox(u"请您输入的退钟员工不是上钟状态, 请检查！"_s, MB::ICONINFORMATION);
            return false;
        }
        // Collects the lines that have been started and have no end. The visitor answers false
        // throughout because the number of such lines matters, not just the first one.
        QStringList running;
        qcAnyRow(m_logic.cdsVConsumeStateTmp, [&](TClientDataSet& d) {
            if (qcText(d, u"F_WORKERID").trimmed() == archive.trimmed() &&
                qcText(d, u"F_ENDDATETIME").isEmpty() &&
                qcText(d, u"F_STARTTIMES").toDouble() > 0)
                running << qcText(d, u"F_CONSUMEWORKERID");
            return false;
        });
        // The line has to be unambiguous: none and two or more are both turned away, since the
        // record could not be assigned to one of them.
        if (running.size() != 1) {
            MsgBox(u"请您输入的退钟员工存在同时多项目上钟, 请手工处理！或者请从左边表格中双击进行操作！"_s,
                   MB::ICONINFORMATION);
            return false;
        }
        QString remark;
        qcAnyRow(m_logic.cdsWQSTATISTICSNOTFINISHED, [&](TClientDataSet& d) {
            if (qcText(d, u"F_CONSUMEWORKERID") != running.first())
                return false;
            remark = qcText(d, u"F_REMARK");
            return true;
        });
        // If no unfinished statistics row belongs to the line, the remark is empty and only the
        // prefix is returned.
        oChangeWorkerList = u"退钟记录 "_s + remark;
        return true;
    }
    if (state == 2 &&
        MsgBox(u"技师【"_s + aWorkerID + u"】正在上钟，您是否确定安排该技师上钟？"_s, msgBoxCaption(),
               MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
        return false;
    // State 2 has been confirmed by the question above and 1 is free; 3, 4 and 5 are refused. A
    // placeholder passes whatever the state.
    if (state != 1 && state != 2 && !placeholder) {
        MsgBox(u"请您输入的上钟员工不是空闲状态, 请检查！"_s, MB::ICONINFORMATION);
        return false;
    }
    if (inQueue)
        m_board.Highlight(archive, headship);
    return true;
}

// Starts or ends all open lines of a technician at once, or ends his stop clock. It filters the
// lines, asks where several are affected, sends their ids with one log row and then brings queue,
// next work and checkout up to date. aEndStopClock takes precedence over aIsStart when the lines
// are chosen.
bool TQueueOperations::ClockWorkerFromBoard(const QString& aNumber, bool aIsStart, bool aEndStopClock)
{
    const QString archive = ArchivesIdOf(aNumber);
    // Leaves out lines of the listed headships. The list is inserted as it stands, so '3','4'
    // gives: and not F_HEADSHIPID in('3','4').
    const QString x = u" and not F_HEADSHIPID in("_s + m_logic.MinisterCostHeadShipIds + u")"_s;
    const QString who = u"F_WORKERID ="_s + TRoomStateBoardLogic::QuotedStr(archive);
    QString filter;
    QString question;
    if (aEndStopClock) {
        filter = who + u" and F_STARTDATETIME is not null and F_ENDDATETIME is null"_s +
                 u" and F_GoodsID = "_s + TRoomStateBoardLogic::QuotedStr(u"StopClock"_s) + x;
        question = m_classic ? u"工号:【"_s + aNumber + u"】正在停钟! \r确认要结束停钟吗? "_s
                             : u"工号:【"_s + aNumber + u"】正在停钟！\r确认要结束停钟吗？ "_s;
    } else if (aIsStart) {
        filter = who + u" and F_STARTDATETIME is null and F_ENDDATETIME is null"_s + x;
        question = m_classic
                       ? u"工号:【"_s + aNumber + u"】有多个未起钟项目! \r确认要全部起钟吗? \r"_s +
                             u"您可以点击取消, 在开单界面对此技师的单个项目进行起钟. "_s
                       : u"工号:【"_s + aNumber + u"】有多个未起钟项目！\r确认要全部起钟吗？ \r"_s +
                             u"您可以点击取消，在开单界面对此技师的单个项目进行起钟。"_s;
    } else {
        filter = who + u" and F_STARTDATETIME is not null and F_ENDDATETIME is null"_s + x;
        question = m_classic
                       ? u"工号:【"_s + aNumber + u"】有多个在做项目! \r确认要全部下钟吗? \r"_s +
                             u"您可以点击取消, 在开单界面对此技师的单个项目进行完成. "_s
                       : u"工号:【"_s + aNumber + u"】有多个在做项目！\r确认要全部下钟吗？ \r"_s +
                             u"您可以点击取消，在开单界面对此技师的单个项目进行完成。"_s;
    }
    m_board.PauseRefresh(true);
    const auto resume = qScopeGuard([this] { m_board.PauseRefresh(false); });
    TClientDataSet& lines = m_logic.cdsVConsumeStateClone;
    if (!lines.Active())
        return false;
    // The line copy is shared, so its filter has to go on every way out, including the early
    // returns; otherwise the next reader would see only this technician's lines.
    const auto clear = qScopeGuard([&lines] {
        lines.SetFilter(QString());
        lines.SetFiltered(false);
    });
    try {
        lines.SetFilter(filter);
        lines.SetFiltered(true);
    } catch (const std::exception& e) {
        // A filter the lines cannot take (a headship list gone wrong) clocks nothing.
        TKivLogger::Log(SynLogLevel::sllError, exceptionMessage(e) + u"  FilterStr:"_s + filter);
        MsgBox(u"过滤异常, 请重新打开房态界面重试:"_s + filter, MB::ICONINFORMATION);
        return false;
    }
    const int n = lines.RecordCount();
    auto ask = [&question] {
        return MsgBox(question, msgBoxCaption(), MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) == IDYES;
    };
    // With stop clocks in use there are three outcomes. Ending a stop asks only if the technician
    // is among the stopped lines. Ending several lines is refused while one of them is a StopClock
    // line, and that test comes before the question. Otherwise several lines need a confirmation.
    // A single line goes through unasked in either mode.
    if (gShopWorkerQueueParameter.IsUseStopClock) {
        if (aEndStopClock) {
            bool onStop = false;
            TClientDataSet& stop = m_logic.cdsVConsumeStateStopClockOnly;
            if (stop.Active())
                for (stop.First(); !stop.Eof(); stop.Next())
                    onStop = onStop || qcText(stop, u"F_WORKERID").trimmed() == archive;
            if (onStop && !ask())
                return false;
        } else if (n > 1) {
            bool hasStop = false;
            for (lines.First(); !lines.Eof(); lines.Next())
                hasStop = hasStop || qcText(lines, u"F_GOODSID") == u"StopClock"_s;
            if (!aIsStart && hasStop) {
                MsgBox(m_classic ? u"工号:【"_s + aNumber +
                                       u"】正在停钟! \r请先右键对此技师进行结束停钟操作. "_s
                                 : u"工号:【"_s + aNumber +
                                       u"】正在停钟！\r请先右键对此技师进行结束停钟操作。"_s,
                       MB::ICONINFORMATION);
                return false;
            }
            if (!ask())
                return false;
        }
    } else if (n > 1 && !ask()) {
        return false;
    }
    // The board's lines may have been read again while the question was open: the cashier
    // answered about the lines he saw, so other lines are not clocked in their place.
    if (lines.RecordCount() != n) {
        MsgBox(u"数据已变化,请重新操作!"_s, MB::ICONINFORMATION);
        return false;
    }
    const bool upload = gSystemParameter.IsDataUpLoad;
    if (upload)
        TKivLog::Start();
    QStringList ids;
    QString headship;
    // Collects the ids already quoted, so two lines become 'A1','A2' in the server's list. The
    // headship kept for the next-work check is the first one that is not empty.
    for (lines.First(); !lines.Eof(); lines.Next()) {
        ids << TRoomStateBoardLogic::QuotedStr(qcText(lines, u"F_ID"));
        if (headship.isEmpty())
            headship = qcText(lines, u"F_HEADSHIPID");
        if (upload)
            TKivLog::CreateDataUploadLog(
                u"T_CONSUME"_s, qcText(lines, u"F_ID"), aIsStart ? u"房态起钟"_s : u"房态下钟"_s,
                u"工号:"_s + aNumber,
                TArrStr{QString(), qcText(lines, u"F_RECEIVEID"), qcText(lines, u"F_ID"),
                        qcText(lines, u"F_ROOMSHOWID"), qcText(lines, u"F_HANDBRANDSHOWID"),
                        qcText(lines, u"F_CONSUMEWORKERID"), aNumber});
    }
    // No fitting line means nothing to clock, and the call ends without a message.
    if (ids.isEmpty())
        return false;
    QString rooms, bills;
    // Rooms and receipt numbers are fetched only for the log text. A technician without a row here
    // leaves them blank and is clocked all the same.
    qcAnyRow(m_logic.cdsWorkerState, [&](TClientDataSet& d) {
        if (qcText(d, u"F_WORKERID").trimmed() != archive)
            return false;
        rooms = qcText(d, u"F_ROOMIDINFO");
        bills = qcText(d, u"F_RECEIVEIDINFO");
        return true;
    });
    const QString op = aIsStart ? u"房态起钟"_s : u"房态下钟"_s;
    LoadWorkerQueueLogData();
    // The classic board writes a start with the number in 【】, an end in [].
    const QString logWho = m_classic && aIsStart ? u"员工:【"_s + aNumber + u"】 【房间:"_s
                                                 : u"员工:["_s + aNumber + u"] 【房间:"_s;
    AppendWorkerQueueLogData(
        aNumber, QString(),
        logWho + rooms + u" 接待单号: "_s + bills + (aIsStart ? u"】起钟"_s : u"】下钟"_s), op);
    TClientDataSet& log = m_logic.cdsWorkerQueueLog;
    TConsumeRuleClient consume;
    QString message;
    // The clock and its log row travel in one call: stored together or not at all.
    if (!consume.UpdateTimeByAutoIdListWithLog(ids.join(u','), archive, aIsStart,
                                               gShopWorkerQueueParameter.IsUseTheWatch, log.Delta(),
                                               message)) {
        // Nothing was clocked: the rows journalled for it must not ride along
        // with the next operation's commit, nor the log row with the next command's.
        if (upload)
            TKivLog::Start();
        LoadWorkerQueueLogData();
        // Another station clocked the line first: the cashier learns why nothing happened.
        if (!message.isEmpty())
            MsgBox(message, MB::ICONINFORMATION);
        return false;
    }
    // From here on the clock is stored on the server, so the log rows are merged and the
    // journalled uploads committed.
    log.MergeChangeLog();
    consume.AsyncNotifyGenerateRoom(m_board.StationShopId());
    if (upload)
        TKivLog::Commit();
    // The filter is lifted early because the lines are examined again below under a different
    // condition. The guard clears it once more at the end.
    lines.SetFilter(QString());
    lines.SetFiltered(false);
    TWorkerQueueRuleClient queue;
    queue.UpdateState(m_board.CurShopId());
    queue.UpdateWorkerByDate(qcNowClock(), m_board.CurShopId());
    // Only after an end: a technician with another line still to start keeps to that one, and the
    // automatic offer of a next line is made only if there is none. Ending a stop clock makes no
    // offer either.
    if (!aIsStart) {
        bool waiting = false;
        if (!lines.IsEmpty()) {
            lines.SetFilter(who + u" AND F_STARTTIMES > 0 and F_STARTDATETIME is null and "
                                  u"F_ENDDATETIME is null"_s + x);
            lines.SetFiltered(true);
            waiting = !lines.IsEmpty();
        }
        // A refused next-work check ends the clock-off with its message.
        if (!waiting && !aEndStopClock && !m_board.CheckAutoPriorQueue(archive, headship))
            return true;
    }
    // Skipped, like the notification below, when the next-work check refused. That path still
    // returns true, because the clock-off itself has been stored.
    TExpenseCardRuleClient().AutoCheckoutByExpenseCard(m_board.StationShopId());
    m_board.NotifyRooms();
    return true;
}

} // namespace QueueCommands

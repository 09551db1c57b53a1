/*
 * Polls the server for the shop's room messages and shows a small window on top of the others
 * while there are any. A timer tick starts a background task, whose data message refills
 * cdsVRoomCall. FIsReLoadData blocks further polls until that task finishes or terminates. A
 * double click or the menu completes or postpones an item: the form first moves its own cursor to
 * the grid's row, then calls the server and removes the item. The timer rests meanwhile, but a
 * poll already under way can still replace the list.
 */
#include "PopRoomCallFrm.h"

#include "AppInfo.h"
#include "GuardedConnect.h"
#include "InputBox.h"
#include "MessageBox.h"
#include "grid/DataSetGrid.h"
#include "proxies/RemindSchemeRuleClient.h"
#include "proxies/RoomCallRuleClient.h"
#include "relay/KivServiceDefineUnt.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QScopeGuard>
#include <QScreen>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The poll task's messages.
constexpr int prcStart = 998;
constexpr int prcData = 996;
// Posted at the end of a poll whether or not data came, and it lets the next tick poll again.
constexpr int prcFinish = 997;

QString prcText(const TClientDataSet& aDataSet, const QString& aField)
{
    const TField* f = aDataSet.FindField(aField);
    return f && !f->IsNull() ? f->AsString() : QString();
}

struct TPrcItem
{
    QString id;
    QString roomId;
    QString msg;
    int type = -1;
    OleVariant at;
};

} // namespace

// Only the exact text 催单, blanks around it ignored, gives 2; any other message gives 0. Complete
// and Postpone must use the same kind for the same item.
int TPopRoomCallLogic::RemindKind(const QString& aMsg)
{
    return aMsg.trimmed() == u"催单"_s ? 2 : 0;
}

// Settles an item with the server calls of its type. A type without a case, such as the -1 passed
// for a null type, makes no call and returns true.
bool TPopRoomCallLogic::Complete(int aType, const QString& aRoomID, const QString& aMsg,
                                 const QString& aShopID, const QString& aUserName)
{
    switch (aType) {
    case Reminder: {
        TRemindSchemeRuleClient remind;
        // The closing 0 is the number of minutes: Postpone makes the same call with the minutes
        // entered.
        remind.CancelrccessRemindState(aRoomID, RemindKind(aMsg), 0);
        TKivService::SendCanelCallToSmart(aRoomID);
        return true;
    }
    case AddClockReminder: {
        TRoomCallRuleClient calls;
        calls.CancelWorkerAddClockAwake(aRoomID, aUserName);
        calls.AsyncNotifyGenerateRoom(aShopID);
        TKivService::SendCanelCallToSmart(aRoomID);
        return true;
    }
    case SetFreeOnBoard:
        // This type makes no server call; the message sends the user to the room board, and false
        // reports that nothing was settled here.
        MsgBox(u"请直接在房态上【设为空闲】"_s, msgBoxCaption(), MB::ICONINFORMATION);
        return false;
    case RoomCall: {
        TRoomCallRuleClient calls;
        QString type;
        calls.SucceedRoom(aShopID, aRoomID, QString(), type);
        calls.AsyncNotifyGenerateRoom(aShopID);
        TKivService::SendCanelCallToSmart(aRoomID);
        return true;
    }
    default:
        return true;
    }
}

bool TPopRoomCallLogic::Postpone(const QString& aRoomID, const QString& aMsg,
                                 const QString& aMinutes)
{
    bool ok = false;
    // Only a whole number passes: " 15 " gives 15, while an empty text, "abc" or "1.5" ends in the
    // message and no server call.
    const int minutes = aMinutes.trimmed().toInt(&ok);
    if (!ok) {
        MsgBox(u"分钟数不合法!"_s, MB::ICONINFORMATION);
        return false;
    }
    TRemindSchemeRuleClient remind;
    remind.CancelrccessRemindState(aRoomID, RemindKind(aMsg), minutes);
    return true;
}

TPopRoomCallForm::TPopRoomCallForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"PopRoomCallForm"_s);
    setWindowTitle(u"消息提醒"_s);
    SetOriginCaption(windowTitle());
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    resize(320, 204);

    cdsVRoomCall.SetIndexFieldNames(u"F_RoomID"_s);
    cxdbntvPhoneLogBrowse = new TDataSetGrid(&cdsVRoomCall, this);
    cxdbntvPhoneLogBrowse->setObjectName(u"cxdbntvPhoneLogBrowse"_s);
    cxdbntvPhoneLogBrowse->model()->setColumns(
        {{u"F_DATETIME"_s, u"时间"_s}, {u"F_SHOWID"_s, u"房间"_s}, {u"F_MSG"_s, u"事件消息"_s}});
    QTableView* view = cxdbntvPhoneLogBrowse->view();
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(cxdbntvPhoneLogBrowse);

    popMain = new QMenu(this);
    popMain->setObjectName(u"popMain"_s);
    pmmiDelay = popMain->addAction(u"延迟"_s);
    pmmiDelay->setObjectName(u"pmmiDelay"_s);
    popeAwokeCommit = popMain->addAction(u"完成"_s);
    popeAwokeCommit->setObjectName(u"popeAwokeCommit"_s);
    guardedConnect(pmmiDelay, &QAction::triggered, this, [this] { pmmiDelayClick(); });
    guardedConnect(popeAwokeCommit, &QAction::triggered, this, [this] { popeAwokeCommitClick(); });
    guardedConnect(view, &QWidget::customContextMenuRequested, this, [this, view](const QPoint& at) {
        // Decided each time the menu opens, because only reminders can be postponed and the
        // current row may have changed.
        pmmiDelay->setVisible(DelayOffered());
        // The position arrives in viewport coordinates, so the viewport and not the view has to
        // convert it.
        popMain->popup(view->viewport()->mapToGlobal(at));
    });
    guardedConnect(view, &QTableView::doubleClicked, this, [this] { popeAwokeCommitClick(); });

    // Just above a bottom task bar: the screen's free area is what the task bar leaves.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // A free area of 1920 by 1040 at 0,0 and a window of 320 by 204 give left 1600 and top
        // 836, the lower right corner.
        const QRect free = screen->availableGeometry();
        FFormLeft = free.x() + free.width() - width();
        FFormTop = free.y() + free.height() - height();
    }

    tmrRoomcall = new QTimer(this);
    tmrRoomcall->setObjectName(u"tmrRoomcall"_s);
    // Ten seconds hold until CheckRoomcall sets another interval.
    tmrRoomcall->setInterval(10 * 1000);
    guardedConnect(tmrRoomcall, &QTimer::timeout, this, [this] { tmrRoomcallTimer(); });
    tmrRoomcall->start();
}

TPopRoomCallForm::~TPopRoomCallForm()
{
    if (!m_poll.isNull())
        m_poll.cancel();
}

// Takes seconds, so 15 becomes 15000 ms, and polls at once instead of waiting for the first tick.
void TPopRoomCallForm::CheckRoomcall(int aCallHintSec)
{
    tmrRoomcall->setInterval(aCallHintSec * 1000);
    tmrRoomcallTimer();
}

void TPopRoomCallForm::tmrRoomcallTimer()
{
    // A tick is dropped while the connection is being restored or the previous poll has not
    // reported its end, so polls do not pile up.
    if (IsReconnecting() || !FIsReLoadData)
        return;
    // The finish message can arrive before the task terminates, so an old handle may still be here
    // although polling is allowed again.
    if (!m_poll.isNull()) {
        m_poll.cancel();
        m_poll = {};
    }
    // Set before the task starts, so that a tick during the poll finds the way closed.
    FIsReLoadData = false;
    // Not the base window's loading window: a poll every few seconds must not cover the desk.
    m_poll = OmniEventMonitor()->run(
        u"RoomcallTimer"_s, {{u"ShopID"_s, gShopID}}, [](TTaskContext& c) {
            // The task captures nothing of the form: the shop id comes in as a parameter and
            // results go out only as posted messages.
            c.post(prcStart, u"START"_s);
            try {
                TRoomCallRuleClient calls;
                const OleVariant data = calls.GetRoomCallDataByShopID(c.param(u"ShopID"_s).toString());
                c.post(prcData, QVariant::fromValue(data));
            } catch (...) {
                // The next tick polls again.
            }
            c.post(prcFinish, u"FINISH"_s);
        });
}

void TPopRoomCallForm::loadPacket(const QVariant& aValue)
{
    // A value that holds no packet leaves the current list untouched.
    if (!aValue.canConvert<OleVariant>())
        return;
    cdsVRoomCall.SetFilter(QString());
    cdsVRoomCall.SetFiltered(false);
    cdsVRoomCall.Close();
    cdsVRoomCall.SetData(aValue.value<OleVariant>());
    cdsVRoomCall.Open();
    if (TField* f = cdsVRoomCall.FindField(u"F_DATETIME"_s)) {
        f->SetDisplayFormat(u"hh:mm:ss"_s);
        f->SetDisplayLabel(u"时间"_s);
    }
    QTableView* view = cxdbntvPhoneLogBrowse->view();
    // Together 292 of the window's 320 pixels, which leaves 28 for the frame and row header. The
    // order is that of the columns set in the constructor.
    const int widths[] = {71, 60, 161};
    for (int i = 0; i < 3; ++i)
        view->setColumnWidth(i, widths[i]);
    // The poll alone decides visibility: an empty packet hides the window and any row brings it up
    // again.
    setVisible(!cdsVRoomCall.IsEmpty());
}

void TPopRoomCallForm::OmniEventMonitorTaskMessage(const TBackgroundTask& aTask, int aId,
                                                   const QVariant& aValue)
{
    // Messages of tasks with another name are ignored.
    if (aTask.name() != u"RoomcallTimer"_s)
        return;
    try {
        if (aId == prcData)
            loadPacket(aValue);
        else if (aId == prcFinish)
            FIsReLoadData = true;
    } catch (...) {
        // A packet that cannot be read leaves the list as it was.
    }
}

void TPopRoomCallForm::OmniEventMonitorTaskTerminated(const TBackgroundTask& aTask)
{
    // Compared with the current handle, so the late end of a cancelled poll does not release its
    // successor. Setting the flag here covers a task that ended without its finish message.
    if (aTask == m_poll) {
        m_poll = {};
        FIsReLoadData = true;
    }
}

void TPopRoomCallForm::showEvent(QShowEvent* aEvent)
{
    // Applied on each show, so a window the user has dragged away returns to the corner.
    move(FFormLeft, FFormTop);
    TBaseForm::showEvent(aEvent);
}

// Moves cdsVRoomCall to the row selected in the grid and returns false when there is none. The
// callers read and delete at that cursor, so this has to succeed first.
bool TPopRoomCallForm::locateCurrent()
{
    if (!cdsVRoomCall.Active() || cdsVRoomCall.IsEmpty())
        return false;
    TClientDataSet& shown = cxdbntvPhoneLogBrowse->model()->cursor();
    const QModelIndex current = cxdbntvPhoneLogBrowse->view()->currentIndex();
    // Without a selection the first row counts as current.
    const int row = current.isValid() ? current.row() : 0;
    if (!shown.Active() || row >= shown.RecordCount()) {
        cdsVRoomCall.First();
        return true;
    }
    // Grid rows count from 0 and record numbers from 1, so row 2 is record 3.
    shown.SetRecNo(row + 1);
    // The grid reads through a clone; the window's own cursor goes to the same item.
    const QString id = prcText(shown, u"F_ID"_s);
    if (!id.isEmpty() && cdsVRoomCall.FindField(u"F_ID"_s))
        return cdsVRoomCall.Locate(u"F_ID"_s, OleVariant(id));
    // Without an id, the room, type and message together identify the item. The type is passed as
    // its raw value and not as text.
    return cdsVRoomCall.Locate(u"F_ROOMID;F_TYPE;F_MSG"_s,
                               std::vector<OleVariant>{OleVariant(prcText(shown, u"F_ROOMID"_s)),
                                                       shown.FieldByName(u"F_TYPE"_s)->Value(),
                                                       OleVariant(prcText(shown, u"F_MSG"_s))});
}

// Deletes at the cursor, so the caller must have located the item. Only the window's copy changes:
// a later poll shows the item again if the server still returns it.
void TPopRoomCallForm::removeCurrent()
{
    cdsVRoomCall.Delete();
    if (cdsVRoomCall.IsEmpty())
        hide();
}

// More than a test: it also leaves the cursor on the current item, which pmmiDelayClick relies on
// when it reads the room and message.
bool TPopRoomCallForm::DelayOffered()
{
    return locateCurrent() && prcText(cdsVRoomCall, u"F_TYPE"_s).toInt() ==
                                  TPopRoomCallLogic::Reminder;
}

void TPopRoomCallForm::popeAwokeCommitClick()
{
    if (!locateCurrent())
        return;
    // A message box in Complete keeps events running, and a tick during it could start a poll that
    // replaces the list before removeCurrent.
    tmrRoomcall->stop();
    // Restarts the timer on each way out, exceptions included, and a full interval then passes
    // before the next tick.
    const auto restart = qScopeGuard([this] { tmrRoomcall->start(); });
    const TField* type = cdsVRoomCall.FindField(u"F_TYPE"_s);
    TPopRoomCallLogic::Complete(type && !type->IsNull() ? type->AsInteger() : -1,
                                prcText(cdsVRoomCall, u"F_ROOMID"_s),
                                prcText(cdsVRoomCall, u"F_MSG"_s), gShopID, gUserName);
    removeCurrent();
}

void TPopRoomCallForm::pmmiDelayClick()
{
    if (!DelayOffered())
        return;
    tmrRoomcall->stop();
    const auto restart = qScopeGuard([this] { tmrRoomcall->start(); });
    // Copied before the prompt, because the cursor may stand on another row or list by the time it
    // closes.
    const QString room = prcText(cdsVRoomCall, u"F_ROOMID"_s);
    const QString msg = prcText(cdsVRoomCall, u"F_MSG"_s);
    QString minutes = u"10"_s;
    // On cancel the item stays in the list and nothing is sent; the guard still restarts the
    // timer.
    if (!InputQuery(u"分钟输入"_s, u"请输入延迟分钟:"_s, minutes, InputBoxOptions::relabelled()))
        return;
    if (!TPopRoomCallLogic::Postpone(room, msg, minutes))
        return;
    // The question may have let a poll replace the list: the item is found again.
    if (cdsVRoomCall.Active() &&
        cdsVRoomCall.Locate(u"F_ROOMID;F_MSG"_s,
                            std::vector<OleVariant>{OleVariant(room), OleVariant(msg)}))
        removeCurrent();
}

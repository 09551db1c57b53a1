/*
 * Builds the queue grid's popup menu, decides which items show and are enabled, and turns a click
 * into a call on the panel, its operations object or a window gateway. The constructor fills the
 * menu once and records the items by object name in m_items; InitQueueMenus and
 * ApplyQueueMenuRights find them again by those names, so a name changed in one place must change
 * in all. Handlers read the pressed technician at the click, not when the menu is built, and those
 * that call the operations object ask the shop guard first, where the host supplies one.
 * InitQueueMenus belongs before ApplyQueueMenuRights, which hides a submenu the first may show.
 */
#include "QueueMenu.h"
#include "DispatchWorkerFrm.h"
#include "PrintSatisfyCardFrm.h"

#include "BoardReminders.h"
#include "ConsumeLinesView.h"
#include "PriorQueueView.h"
#include "QueueGrid.h"
#include "RoomStateBoardLogic.h"
#include "WorkerOutLeaveWatch.h"
#include "WorkerQueuePanel.h"

#include "AppInfo.h"
#include "DestineGateway.h"
#include "Exception.h"
#include "FormRegistry.h"
#include "GuardedConnect.h"
#include "InputBox.h"
#include "Kiv.Logger.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "ServerOnlineFrm.h"
#include "WorkersGateway.h"
#include "proxies/WorkerLeaveRuleClient.h"
#include "proxies/WorkerQueueRuleClient.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QScopeGuard>

using namespace Qt::StringLiterals;

namespace {

// A field missing from the data set and a field holding null both give an empty string, so a
// caller cannot tell the two apart.
QString qmText(const TClientDataSet& ds, QStringView name)
{
    const TField* f = ds.FindField(name);
    return f && !f->IsNull() ? f->AsString() : QString();
}

} // namespace

// build() already calls m_outLeave and reads m_host.PrintSatisfyCard, so the panel must have both
// in place before it creates this object. The menu and this object are both children of the panel,
// which frees them.
TQueueMenu::TQueueMenu(TWorkerQueuePanel& aPanel)
    : QObject(&aPanel), P(aPanel), m_logic(aPanel.m_logic), m_host(aPanel.m_host)
{
    m_menu = new QMenu(&aPanel);
    m_menu->setObjectName(u"pmWorkerQueue"_s);
    build();
}

// No parent frees the line's form. The QPointer is null when the form was never made or is already
// gone, and deleting null does nothing.
TQueueMenu::~TQueueMenu()
{
    delete m_pausedLine.data();
}

// An empty aRun leaves the action unconnected; the pause item relies on this, because its own
// handler needs the checked flag of the signal. Names must be unique: a second item of the same
// name would take the first one's place in m_items, and later lookups would miss the first.
QAction* TQueueMenu::addItem(QMenu* aMenu, const QString& aName, const QString& aCaption,
                             std::function<void()> aRun)
{
    QAction* a = aMenu->addAction(aCaption);
    a->setObjectName(aName);
    m_items.insert(aName, a);
    if (aRun)
        guardedConnect(a, &QAction::triggered, this, [run = std::move(aRun)] { run(); });
    return a;
}

QAction* TQueueMenu::addWindowItem(QMenu* aMenu, const QString& aName, const QString& aCaption,
                                   TBoardWindow aWindow)
{
    return addWindowItem(
        aMenu, aName, aCaption,
        [this, aWindow](QWidget* aOwner) { return createWindow(aWindow, aOwner); },
        [aWindow] { return TBoardWindowsGateway::Has(aWindow); });
}

// The preset takes the technician at the moment the window is made, so it follows the latest
// press. The result can be null, and setting the window to delete itself is left to the caller.
QWidget* TQueueMenu::createWindow(TBoardWindow aWindow, QWidget* aOwner)
{
    TBoardWindowPreset preset;
    preset.WorkerNumber = P.PressedWorkerNumber();
    QWidget* w = TBoardWindowsGateway::Create(aWindow, aOwner, preset);
    // The clock details and counts are read with the board held still behind them.
    if (w && (aWindow == TBoardWindow::WorkerQueueDetail ||
              aWindow == TBoardWindow::WorkerQueueStatisticsDetail ||
              aWindow == TBoardWindow::ClockByDate))
        w->setWindowModality(Qt::ApplicationModal);
    return w;
}

QAction* TQueueMenu::addWindowItem(QMenu* aMenu, const QString& aName, const QString& aCaption,
                                   std::function<QWidget*(QWidget* aOwner)> aCreate,
                                   std::function<bool()> aPresent)
{
    // A null from create ends the click quietly; the clock detail uses that after its own
    // refusals. The window frees itself on closing, so no pointer to it is kept. Refreshing is
    // held only while the window is being shown, not for as long as it stays open.
    QAction* a = addItem(aMenu, aName, aCaption, [this, create = std::move(aCreate)] {
        if (QWidget* w = create(P.window())) {
            w->setAttribute(Qt::WA_DeleteOnClose);
            P.PauseRefresh(true);
            w->show();
            P.PauseRefresh(false);
        }
    });
    needsWindow(a, std::move(aPresent));
    return a;
}

// The test runs now for the first state and is stored, so that ApplyQueueMenuRights can ask it
// again for the items it names. For an item not named there, the answer given here stays.
void TQueueMenu::needsWindow(QAction* aItem, std::function<bool()> aPresent)
{
    aItem->setEnabled(aPresent());
    m_windowPresent.insert(aItem, std::move(aPresent));
}

// Sets or cancels one state for the pressed technician. The steps go from cheap to final: shop
// guard, a technician under the press, the refusal rules, then the change. An empty refusal text
// means the change may go on; any other text is shown and nothing is sent.
void TQueueMenu::menuState(QueueCommands::TMenuItem aItem, const QString& aState, bool aCancel)
{
    if (m_host.CheckShop && !m_host.CheckShop())
        return;
    const QString number = P.PressedWorkerNumber();
    if (number.isEmpty())
        return;
    // The pressed cell gives the worker number, while the queue rows and the leave check are keyed
    // by the archives id, so both are handed on.
    const QString archive = P.m_ops->ArchivesIdOf(number);
    // A technician on leave (or whose leave was not ended) keeps his tag: the leave rows
    // are the server's, asked only when the state would let the item go on.
    const auto inLeave = [](const QString& aArchivesId) {
        return TWorkerLeaveRuleClient().GetIsWorkerInLeave(aArchivesId);
    };
    const QString refusal = QueueCommands::MenuRefusal(
        aItem, number, archive, m_logic.cdsVWorkerQueueTmp,
        gShopWorkerQueueParameter.IsSuspendOffDutyWorker, inLeave, P.m_ops->IsClassicWords());
    if (!refusal.isEmpty()) {
        MsgBox(refusal, MB::ICONINFORMATION);
        return;
    }
    P.m_ops->ChangeWorkerState(number, aState, aCancel);
}

// Applies the state to a whole shift, found through the pressed technician's row. Unlike menuState
// it asks no refusal rules here, since the change is not about that one person.
void TQueueMenu::menuStateBySchedule(const QString& aState, bool aCancel)
{
    if (m_host.CheckShop && !m_host.CheckShop())
        return;
    const QString archive = P.m_ops->ArchivesIdOf(P.PressedWorkerNumber());
    if (archive.isEmpty())
        return;
    QString schedule;
    TClientDataSet& q = m_logic.cdsVWorkerQueueTmp;
    // Locate leaves the data set on the row it found, and qmText reads the shift from that row.
    // With the queue closed or the technician not in it, the shift stays empty and is passed on as
    // such.
    if (q.Active() && q.Locate(u"F_WORKERID"_s, OleVariant(archive)))
        schedule = qmText(q, u"F_SCHEDULEID");
    P.m_ops->ChangeWorkerStateBySchedule(schedule, aState, aCancel);
}

// Changes the pressed technician's place in the queue. Both number and headship are required,
// because the same worker may be listed under a headship and the operation takes the two together.
void TQueueMenu::menuQueueState(int aCount, const QString& aOperation, const QString& aQueueState)
{
    if (m_host.CheckShop && !m_host.CheckShop())
        return;
    const QString number = P.PressedWorkerNumber();
    const QString headship = P.PressedHeadShipId();
    if (number.isEmpty() || headship.isEmpty())
        return;
    const QString archive = P.m_ops->ArchivesIdOf(number);
    // Codes 1 and 2 are accepted only while the worker's state is 1. With any other state the user
    // gets a message made of the number, the state's name and aOperation, so aOperation must be a
    // caption fit for display. For number 08 and 优钟 it starts with "08号技师正在" and ends with
    // "您不能进行优钟操作!".
    if (aQueueState == u"1"_s || aQueueState == u"2"_s) {
        const int state = QueueCommands::WorkerState(m_logic.cdsVWorkerQueueTmp, archive);
        if (state != 1) {
            MsgBox(number + u"号技师正在"_s + QueueGrid::StateName(state) + u", 您不能进行"_s +
                       aOperation + u"操作!"_s,
                   MB::ICONINFORMATION);
            return;
        }
    }
    P.m_ops->ChangeWorkerQueueState(archive, number, aCount, aOperation, aQueueState, headship);
}

void TQueueMenu::build()
{
    QMenu* m = m_menu;
    // The day's queue window needs right 31 and is modal; its arrangement may change the whole
    // queue, so the board reads everything again once it closes.
    QAction* queueWindow = addItem(m, u"pmiWorkerQueue"_s, u"员工排钟"_s, [this] {
        if (!CheckRightShowMessage(31))
            return;
        TBoardWindowPreset preset;
        preset.WorkerNumber = P.PressedWorkerNumber();
        QWidget* w = TBoardWindowsGateway::Create(TBoardWindow::WorkerQueue, P.window(), preset);
        if (!w)
            return;
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->setWindowModality(Qt::ApplicationModal);
        // The window deletes itself on closing, so its destroyed signal marks the moment to
        // reload. Passing this as context drops the connection if the menu goes first.
        connect(w, &QObject::destroyed, this, [this] { P.Reload(); });
        P.PauseRefresh(true);
        w->show();
        P.PauseRefresh(false);
    });
    needsWindow(queueWindow, [] { return TBoardWindowsGateway::Has(TBoardWindow::WorkerQueue); });
    QMenu* order = m->addMenu(u"员工排钟显示方式"_s);
    const QStringList orderNames{u"pmmiDynamic"_s, u"pmmiAptotic"_s, u"pmmiAptoticOld"_s,
                                 u"pmmiRemainsecond"_s};
    const QStringList orderCaptions{u"当前顺序(动态)"_s, u"根据工号(固定)"_s, u"原始队列"_s,
                                    u"即将下钟"_s};
    // The position in the two lists is also the mode number given to SetGridShowWorkerType: 即将下钟
    // is fourth and sends 3. Reordering the entries would change what they do.
    for (int i = 0; i < 4; ++i) {
        QAction* a = addItem(order, orderNames[i], orderCaptions[i],
                             [this, i] { P.SetGridShowWorkerType(i); });
        a->setCheckable(true);
        // setChecked does not emit triggered, so marking the first mode here does not call
        // SetGridShowWorkerType.
        a->setChecked(i == 0);
    }
    addItem(m, u"pmmiPrintWorkerQueue"_s, u"打印排钟表"_s, [this] { P.PrintWorkerQueue(); });
    QMenu* restart = m->addMenu(u"重启澜穹盒/小岚2号"_s);
    addItem(restart, u"pmiRestartApp"_s, u"重启程序"_s, [] {
        QString message;
        if (!BoardReminders::RestartCompanion(message))
            MsgBox(message, MB::ICONINFORMATION);
    });
    QAction* pause = addItem(m, u"pmiStopAutoDDispatch"_s, u"暂停自动排钟"_s, {});
    pause->setCheckable(true);
    // The pause goes to the server: a call that fails leaves the item as it was and is shown.
    guardedConnect(pause, &QAction::triggered, this, [this, pause](bool checked) {
        // Qt flips a checkable action before it emits triggered, so the flip is undone first.
        // Clicking an unchecked item arrives with checked true; the mark goes back to false, and
        // only the value returned by ChangeAutoDispatch sets it again. A refusal by the shop guard
        // or an exception therefore leaves the old mark.
        pause->setChecked(!checked);
        if (m_host.CheckShop && !m_host.CheckShop())
            return;
        P.IsStopAutoDispatch = P.m_ops->ChangeAutoDispatch(checked);
        pause->setChecked(P.IsStopAutoDispatch);
        if (!gShopWorkerQueueParameter.IsUseWorkerQueue)
            return;
        if (P.IsStopAutoDispatch) {
            // The form is made on the first pause and reused while it exists. Deleting it on
            // resuming clears the QPointer, so the next pause makes a new one.
            if (!m_pausedLine) {
                m_pausedLine = new TServerOnlineForm();
                m_pausedLine->SetAType(1);
            }
            m_pausedLine->show();
        } else {
            delete m_pausedLine.data();
        }
    });
    addItem(m, u"pmmiTurnShcedule"_s, u"更新班次"_s, [this] {
        if (!m_host.CheckShop || m_host.CheckShop())
            P.m_ops->RefreshShifts();
    });
    // The classic board prints the pressed technician's card with its checks (the option,
    // the lines, a technician chosen); otherwise the print window opens as it is.
    if (m_host.PrintSatisfyCard) {
        QAction* card = addItem(m, u"pmmiSatisfyCardPrint"_s, u"打印满意卡"_s, [this] {
            // Rows 0 and 1, column 0 and the last column do not count as technician cells. With 6
            // columns, only columns 1 to 4 pass. A press elsewhere hands the host an empty text,
            // and the host's own checks deal with it.
            const bool cell =
                P.FromRow >= 2 && P.FromCol >= 1 && P.FromCol < P.m_layout.ColCount - 1;
            m_host.PrintSatisfyCard(cell ? P.m_layout.Cell(P.FromCol, P.FromRow) : QString());
        });
        needsWindow(card, [] { return TFormRegistry::IsRegistered<TPrintSatisfyCardForm>(); });
    } else {
        addWindowItem(
            m, u"pmmiSatisfyCardPrint"_s, u"打印满意卡"_s,
            [](QWidget* aOwner) { return TFormRegistry::Create<TPrintSatisfyCardForm>(aOwner); },
            [] { return TFormRegistry::IsRegistered<TPrintSatisfyCardForm>(); });
    }
    // A reservation of the pressed technician, through the reservations gateway.
    QAction* destine = addItem(m, u"mmiDestineWorker"_s, u"预约技师"_s, [this] {
        TDestineOpening opening;
        opening.WorkerIDs = P.PressedWorkerNumber();
        P.PauseRefresh(true);
        // The guard resumes refreshing on leaving the handler, even when Open throws.
        const auto resume = qScopeGuard([this] { P.PauseRefresh(false); });
        TDestineGateway::Open(P.window(), opening);
    });
    destine->setEnabled(TDestineGateway::IsInstalled());
    using I = QueueCommands::TMenuItem;
    // One row describes a submenu. The four names and captions share one order: set, set by shift,
    // cancel, cancel by shift. The loop below ties each position to its handler, so the order must
    // be kept.
    struct StateMenu
    {
        const char16_t* title;
        const char16_t* names[4];
        const char16_t* captions[4];
        const char16_t* state;
        I set, cancel;
    };
    const StateMenu states[] = {
        {u"加班",
         {u"pmmiUpdateOverTime", u"pmmiUpdateOverTimeBySchedule", u"pmmiCancelOverTime",
          u"pmmiCancelOverTimeBySchedule"},
         {u"加班", u"按班次加班", u"取消加班", u"按班次取消加班"},
         u"5",
         I::OverTime,
         I::CancelOverTime},
        {u"挂牌",
         {u"pmmiUpdateSuspend", u"pmmiUpdateSuspendBySchedule", u"pmmiCancelSuspend",
          u"pmmiCancelSuspendBySchedule"},
         {u"挂牌", u"按班次挂牌", u"取消挂牌", u"按班次取消挂牌"},
         u"3",
         I::Suspend,
         I::CancelSuspend},
        {u"停牌",
         {u"pmmiUpdateStop", u"pmmiUpdateStopBySchedule", u"pmmiCancelStop",
          u"pmmiCancelStopBySchedule"},
         {u"停牌", u"按班次停牌", u"取消停牌", u"按班次取消停牌"},
         u"4",
         I::Stop,
         I::CancelStop},
    };
    for (const StateMenu& s : states) {
        QMenu* sub = m->addMenu(QString::fromUtf16(s.title));
        // The submenu's action is registered as the first item's name plus "Menu", for example
        // pmmiUpdateStopMenu. ApplyQueueMenuRights uses that name to disable the submenu as a
        // whole.
        sub->menuAction()->setObjectName(QString::fromUtf16(s.names[0]) + u"Menu"_s);
        m_items.insert(sub->menuAction()->objectName(), sub->menuAction());
        // The handlers capture copies of the state and the commands, because the table is local to
        // build() and is gone by the time an item is clicked.
        const QString state = QString::fromUtf16(s.state);
        const I set = s.set, cancel = s.cancel;
        addItem(sub, QString::fromUtf16(s.names[0]), QString::fromUtf16(s.captions[0]),
                [this, set, state] { menuState(set, state, false); });
        addItem(sub, QString::fromUtf16(s.names[1]), QString::fromUtf16(s.captions[1]),
                [this, state] { menuStateBySchedule(state, false); });
        addItem(sub, QString::fromUtf16(s.names[2]), QString::fromUtf16(s.captions[2]),
                [this, cancel, state] { menuState(cancel, state, true); });
        addItem(sub, QString::fromUtf16(s.names[3]), QString::fromUtf16(s.captions[3]),
                [this, state] { menuStateBySchedule(state, true); });
    }
    // The three callbacks put the going-out and watch items into the same tables as the others.
    // InitQueueMenus uses pmmiWorkerQueueOutMenu, pmmiOnDuty, pmmiForwardTheWatch and
    // pmmiChangeTheWatch without a null check, so BuildMenus has to register them under exactly
    // these names.
    P.m_outLeave->BuildMenus(
        m,
        [this](QMenu* menu, const QString& name, const QString& caption,
               std::function<void()> run) { return addItem(menu, name, caption, std::move(run)); },
        [this](QAction* a) { m_items.insert(a->objectName(), a); },
        [this](QAction* a, std::function<bool()> present) { needsWindow(a, std::move(present)); });
    QMenu* zero = m->addMenu(u"清零"_s);
    // The last argument chooses the scope: false for the pressed technician, true for the
    // headship. Only the second needs a headship to go on.
    addItem(zero, u"pmiTurnTimeToZero"_s, u"轮数清零"_s, [this] {
        if ((!m_host.CheckShop || m_host.CheckShop()) && !P.PressedWorkerNumber().isEmpty())
            P.m_ops->ZeroTurnTimes(P.PressedWorkerNumber(), P.PressedHeadShipId(), false);
    });
    // The headship is the pressed technician's row: a press beside the technicians clears
    // nothing.
    addItem(zero, u"pmiTurnTimeToZeroByHeadShip"_s, u"按职务轮数清零"_s, [this] {
        if ((!m_host.CheckShop || m_host.CheckShop()) && !P.PressedWorkerNumber().isEmpty() &&
            !P.PressedHeadShipId().isEmpty())
            P.m_ops->ZeroTurnTimes(P.PressedWorkerNumber(), P.PressedHeadShipId(), true);
    });
    // Shared by the two round items, with add telling them apart. It is captured by value in their
    // handlers, since the local lambda ends with build().
    auto turns = [this](bool add) {
        if (m_host.CheckShop && !m_host.CheckShop())
            return;
        const QString number = P.PressedWorkerNumber();
        const QString headship = P.PressedHeadShipId();
        if (!number.isEmpty() && !headship.isEmpty())
            P.m_ops->ChangeTurns(P.m_ops->ArchivesIdOf(number), number, headship, add,
                                 P.IsGridOnly());
    };
    addItem(m, u"pmiHortative"_s, u"减轮数"_s, [turns] { turns(false); });
    addItem(m, u"pmiPunish"_s, u"加轮数"_s, [turns] { turns(true); });
    // The codes 1 and 2 both fall under the state check in menuQueueState, so cancelling is also
    // refused unless the worker's state is 1.
    addItem(m, u"pmiPriorClock"_s, u"优钟"_s, [this] { menuQueueState(1, u"优钟"_s, u"1"_s); });
    addItem(m, u"pmiCannelPriorClock"_s, u"取消优钟"_s,
            [this] { menuQueueState(1, u"取消优钟"_s, u"2"_s); });
    // Starts or ends a clock, with the right for that operation given by the caller: 216 to start,
    // 217 to end. The queue row is looked up before the right, so nobody is asked to authorise an
    // operation on a technician who is not in the queue.
    auto clock = [this](bool start, int right) {
        if (m_host.CheckShop && !m_host.CheckShop())
            return;
        const QString number = P.PressedWorkerNumber();
        const QString headship = P.PressedHeadShipId();
        const QString archive = P.m_ops->ArchivesIdOf(number);
        if (number.isEmpty() || headship.isEmpty())
            return;
        // The row must match both worker and headship. If the queue is closed or holds no such
        // row, the click ends without a message.
        TClientDataSet& q = m_logic.cdsVWorkerQueue;
        if (!q.Active() ||
            !q.Locate(u"F_WORKERID;F_HEADSHIPID"_s,
                      std::vector<OleVariant>{OleVariant(archive), OleVariant(headship)}))
            return;
        // A missing right may be lent by another user for this one operation.
        if (!HasRight(right) &&
            !(m_host.TempAuthorization &&
              m_host.TempAuthorization(right, start ? u"起钟"_s : u"下钟"_s,
                                       u"员工:"_s + number))) {
            // Reached when the user lacks the right and the host offers no authorisation or it was
            // refused. The call is here for its message; the operation stops either way.
            CheckRightShowMessage(right);
            return;
        }
        P.m_ops->ClockWorkerFromBoard(number, start, false);
    };
    addItem(m, u"pmiWorker"_s, u"起钟"_s, [clock] { clock(true, 216); });
    addItem(m, u"pmiWorkerFree"_s, u"下钟"_s, [clock] { clock(false, 217); });
    addItem(m, u"pmiSpeak"_s, u"报钟"_s, [this] {
        QString archive, headship;
        // pressedInQueue fills both ids and returns false when the press gives no technician of
        // the queue; nothing is announced then.
        if (P.pressedInQueue(archive, headship))
            P.Announce(archive, headship);
    });
    addItem(m, u"pmiHasten"_s, u"催钟"_s, [this] { P.remind(true); });
    addItem(m, u"pmiCallWorker"_s, u"找技师(在房间澜穹盒上呼叫技师)"_s,
            [this] { P.remind(false); });
    addItem(m, u"pmiWarning"_s, u"警示语(在房间澜穹盒上播报)"_s,
            [] { BoardReminders::Send(BoardReminders::WarningData()); });
    addItem(m, u"pmiCallMemberByPlateNumber"_s, u"找客人(通过车牌后4位找客人)"_s, [] {
        QString plate;
        if (!InputQuery(u"请输入贵宾车牌后4位"_s, u"车牌:"_s, plate, InputBoxOptions::relabelled()))
            return;
        // PlateData may return no value for the text typed, and then nothing is sent.
        if (const auto d = BoardReminders::PlateData(plate))
            BoardReminders::Send(*d);
    });
    addItem(m, u"pmiEndStopClock"_s, u"结束停钟"_s, [this] {
        // The same call as 下钟, but with the last flag true. Only a worker number is needed here,
        // with no headship and no queue row looked up.
        if ((!m_host.CheckShop || m_host.CheckShop()) && !P.PressedWorkerNumber().isEmpty())
            P.m_ops->ClockWorkerFromBoard(P.PressedWorkerNumber(), false, true);
    });
    // The clock detail of a technician of the queue, of the board's own shop only; the shop's
    // statistics window while it keeps a rotation.
    const auto detail = [] {
        // The parameter is read at each call, so the presence test and the click both follow its
        // current value instead of the one held when the menu was built.
        return gShopWorkerQueueParameter.IsUseWorkerQueue
                   ? TBoardWindow::WorkerQueueStatisticsDetail
                   : TBoardWindow::WorkerQueueDetail;
    };
    addWindowItem(
        m, u"pmmiWorkerQueueDetail"_s, u"上下钟明细"_s,
        [this, detail](QWidget* aOwner) -> QWidget* {
            if (P.CurShopId() != P.StationShopId()) {
                MsgBox(u"您不能查看其它店员工的上下钟信息!"_s, MB::ICONINFORMATION);
                return nullptr;
            }
            QString archive, headship;
            // The ids themselves are not used here; the call only confirms that the press is on a
            // technician of the queue. Returning null makes addWindowItem show nothing.
            if (!P.pressedInQueue(archive, headship))
                return nullptr;
            return createWindow(detail(), aOwner);
        },
        [detail] { return TBoardWindowsGateway::Has(detail()); });
    addItem(m, u"pmmiFilterRoomByWorkerID"_s, u"过滤房间"_s, [this] { P.FilterRoomByWorkerID(); });
    addWindowItem(m, u"mmiWorkerQueueonTimeLog"_s, u"排钟变动实时日志"_s,
                  TBoardWindow::WorkerQueueOnTime);
    addWindowItem(m, u"pmmiClockByDate"_s, u"钟数统计"_s, TBoardWindow::ClockByDate);
    // The skills window is the workers area's: off while that area has not installed it.
    QAction* skills = addItem(m, u"mmiWorkerSkill"_s, u"查看员工技能"_s, [this] {
        P.PauseRefresh(true);
        const auto resume = qScopeGuard([this] { P.PauseRefresh(false); });
        TWorkersGateway::OpenWorkerSkills(P.window(), P.PressedWorkerNumber());
    });
    needsWindow(skills, [] { return TWorkersGateway::HasWorkerSkills(); });
    addItem(m, u"pmmiDispatchWorker"_s, u"智能派工"_s, {})
        ->setEnabled(TFormRegistry::IsRegistered<TDispatchWorkerForm>());
}

// Fits the menu to the shop's parameters, which must be loaded by then. Several items are fetched
// without a null check, so build() must have registered them.
void TQueueMenu::InitQueueMenus()
{
    const TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
    P.IsGridShowTurns = shop.IsGridShowTurns;
    QAction* punish = m_items.value(u"pmiPunish"_s);
    // Three cases for one item. On the classic board it is 加轮数. Otherwise queue type 1 with
    // dynamic type 2, for example, gives 跳牌 and hides pmiHortative, while type 1 with dynamic type
    // 3, or any other queue type, gives 罚一轮.
    if (P.IsGridOnly()) {
        // The classic board names the round items by what they do.
        punish->setText(u"加轮数"_s);
    } else if (shop.WorkerQueueType != 1 || shop.DynamicQueueType == 3) {
        punish->setText(u"罚一轮"_s);
    } else {
        m_items.value(u"pmiHortative"_s)->setVisible(false);
        punish->setText(u"跳牌"_s);
    }
    // Without a rotation these items are only hidden; this function has no branch that shows them
    // again.
    if (!shop.IsUseWorkerQueue) {
        for (const char16_t* n :
             {u"pmiHortative", u"pmiPunish", u"pmmiUpdateStop", u"pmmiCancelStop",
              u"pmmiUpdateOverTime", u"pmmiUpdateSuspend", u"pmmiCancelOverTime",
              u"pmmiCancelSuspend", u"pmmiDispatchWorker"})
            if (QAction* a = m_items.value(QString::fromUtf16(n)))
                a->setVisible(false);
    }
    // A failed call is logged and not passed on, so the rest of the set-up still runs.
    // IsStopAutoDispatch then keeps the value it had.
    try {
        TWorkerQueueRuleClient proxy;
        P.IsStopAutoDispatch = proxy.GetIsAutoDDispatch(P.CurShopId());
    } catch (const std::exception& e) {
        TKivLogger::Log(SynLogLevel::sllError, exceptionMessage(e));
    }
    // This only moves the mark: triggered is not emitted, so nothing goes back to the server and
    // the floating line is not opened.
    m_items.value(u"pmiStopAutoDDispatch"_s)->setChecked(P.IsStopAutoDispatch);
    // The items of the shop's options: satisfaction cards, going out with the attendance,
    // watch duty and the watch moved forward in the dynamic queue.
    m_items.value(u"pmmiSatisfyCardPrint"_s)
        ->setVisible(HasRight(241) && shop.IsUseSatisfyCard == 1);
    // The clock counts are shown only to users who may see the board's amounts.
    m_items.value(u"pmmiClockByDate"_s)->setVisible(HasRight(231));
    // This holds only until ApplyQueueMenuRights runs, which hides the submenu whatever the
    // parameters say.
    m_items.value(u"pmmiWorkerQueueOutMenu"_s)
        ->setVisible(shop.IsAttendanceJoinWorkerQueue && shop.AttendanceMode);
    m_items.value(u"pmmiOnDuty"_s)->setVisible(shop.IsUseTheWatch);
    for (const char16_t* n : {u"pmmiForwardTheWatch", u"pmmiChangeTheWatch"})
        m_items.value(QString::fromUtf16(n))
            ->setVisible(shop.IsForwardTheWatchWorker && shop.WorkerQueueType == 1);
    // The box must be decided before the default below fills the list. In the other order the list
    // would never be empty and the box would show in shops that name no such headship.
    if (P.m_lines)
        P.m_lines->FilterMinisterBox()->setVisible(!m_logic.MinisterCostHeadShipIds.isEmpty());
    if (m_logic.MinisterCostHeadShipIds.isEmpty())
        m_logic.MinisterCostHeadShipIds = TRoomStateBoardLogic::QuotedStr(u"$defaultheadshipid$"_s);
}

// Enables items by the current user's rights. It can run again after the rights change, because
// both answers, on and off, are written each time.
void TQueueMenu::ApplyQueueMenuRights()
{
    // An item is on only with the right and, where a presence test was stored, with its window
    // present. The test is not asked when the right is missing. Names not found in m_items are
    // skipped.
    auto enable = [this](std::initializer_list<const char16_t*> names, bool on) {
        for (const char16_t* n : names)
            if (QAction* a = m_items.value(QString::fromUtf16(n)))
                a->setEnabled(on && (!m_windowPresent.contains(a) || m_windowPresent.value(a)()));
    };
    enable({u"pmmiUpdateOverTimeMenu", u"pmmiUpdateOverTime", u"pmmiUpdateOverTimeBySchedule",
            u"pmmiCancelOverTime", u"pmmiCancelOverTimeBySchedule"},
           HasRight(211));
    enable({u"pmmiUpdateSuspendMenu", u"pmmiUpdateSuspend", u"pmmiUpdateSuspendBySchedule",
            u"pmmiCancelSuspend", u"pmmiCancelSuspendBySchedule"},
           HasRight(212));
    enable({u"pmmiUpdateStopMenu", u"pmmiUpdateStop", u"pmmiUpdateStopBySchedule",
            u"pmmiCancelStop", u"pmmiCancelStopBySchedule"},
           HasRight(213));
    // Going out is reached through the command letters; the submenu stays hidden.
    enable({u"pmmiWorkerQueueOutMenu", u"pmmiWorkerQueueOut", u"pmmiWorkerQueueOutBySchedule",
            u"pmmiWorkerQueueBack", u"pmmiWorkerQueueBackBySchedule"},
           HasRight(214));
    m_items.value(u"pmmiWorkerQueueOutMenu"_s)->setVisible(false);
    enable({u"pmiPriorClock", u"pmiCannelPriorClock"}, HasRight(215));
    // With temporary authorisations the right is asked for when the item is used.
    const bool temp = gShopWorkerQueueParameter.IsTempAccredit;
    // With temporary authorisation the item stays on even without right 216, and the check moves
    // to the click, where the clock handler asks the host for an authorisation.
    enable({u"pmiWorker"}, temp || HasRight(216));
    enable({u"pmiWorkerFree"}, temp || HasRight(217));
    enable({u"pmmiUpdateByOne", u"pmmiTheWatchByHeadShip", u"pmmiCancelTheWatchByOne",
            u"pmmiCancelTheWatchByHeadShip", u"pmmiCancelAllTheWatch"},
           HasRight(219));
    // Reducing and clearing rounds share right 221, while adding a round has its own, 220.
    enable({u"pmiHortative", u"pmiTurnTimeToZero", u"pmiTurnTimeToZeroByHeadShip"}, HasRight(221));
    enable({u"pmiPunish"}, HasRight(220));
    enable({u"pmiStopAutoDDispatch"}, HasRight(210));
    enable({u"pmmiWorkerQueueDetail", u"mmiWorkerQueueonTimeLog"}, HasRight(257));
    // The prior queue view applies its own rights along with the menu, so m_prior must exist
    // before this method is called.
    P.m_prior->ApplyRights();
}

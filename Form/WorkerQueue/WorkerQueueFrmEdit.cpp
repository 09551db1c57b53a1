/*
 * Builds the editing controls of the queue board and turns clicks, drags and closing into calls on
 * m_logic, which holds the queue and decides each change. Most handlers run in the same order:
 * readChoices copies the controls into m_logic.Choices, one logic call does the work, and
 * afterEdit redraws the board and sets the save button. The layout behind m_board is replaced on a
 * redraw, so cell pointers must not outlive one. Sorting may detour through one of two floating
 * panels, whose own buttons finish or drop it. Closing passes through FormCloseQuery, so unsaved
 * edits are asked about first.
 */
#include "WorkerQueueFrm.h"

#include "AppInfo.h"
#include "GuardedConnect.h"
#include "InputWorkerQueueFrm.h"
#include "InputWorkerQueueNewFrm.h"
#include "MergedCellGrid.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "WorkersGateway.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The two captions of the one toggle button bbtnBegin. They only show the state; handlers test
// m_logic.Arranging, not the text.
const QString kWqfBegin = u"开始排钟"_s;
const QString kWqfCancel = u"取消排钟"_s;

// The drag cursors "CUR_YI" (move) and "CUR_HUAN" (swap): an arrow with the action's sign.
QCursor wqfCursor(const QString& aName)
{
    // The pixmap starts out transparent so that only the arrow and the sign box cover the grid.
    // The box spans x 13 to 30 and y 15 to 31, which just fits the 32 by 32 picture, so a larger
    // box would be cut off.
    QPixmap pix(32, 32);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    const QPolygon arrow({{0, 0}, {0, 16}, {4, 12}, {8, 19}, {11, 18}, {7, 11}, {12, 11}});
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawPolygon(arrow);
    p.setBrush(aName == u"CUR_YI"_s ? QColor(160, 220, 255) : QColor(255, 200, 120));
    p.drawRect(13, 15, 17, 16);
    QFont f = p.font();
    f.setPixelSize(13);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(13, 15, 17, 16), Qt::AlignCenter, aName == u"CUR_YI"_s ? u"移"_s : u"换"_s);
    // The painter has to let go of the pixmap before the cursor is made from it. The hot spot 0, 0
    // is the arrow's tip, the first point of the polygon, so the cell under the tip is the one
    // that counts.
    p.end();
    return QCursor(pix, 0, 0);
}

// Makes a hidden frame that floats over the page: it joins no layout here, so whoever shows it
// must size, place and raise it. The filled background keeps the board from showing through.
QFrame* wqfPanel(QWidget* aParent, const QString& aName)
{
    auto* f = new QFrame(aParent);
    f->setObjectName(aName);
    f->setFrameShape(QFrame::StyledPanel);
    f->setAutoFillBackground(true);
    f->hide();
    return f;
}

} // namespace

// Builds two rows of controls in pnlTools, buttons and modes above, sorting rules below.
// Everything is a child of pnlTools, so boardEnabled can switch the whole bar with one call.
// Visibility and enabled states are left to setupEditing, which needs the loaded parameters.
void TWorkerQueueForm::buildEditBar(QWidget* aPage, QLayout* aInto)
{
    pnlTools = new QWidget(aPage);
    pnlTools->setObjectName(u"pnlTools"_s);
    auto* rows = new QVBoxLayout(pnlTools);
    rows->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout;
    // The helpers add each control to its row at once, so the order of the calls below is the
    // order from left to right.
    auto button = [&](const QString& aText, const QString& aName) {
        auto* b = new QPushButton(aText, pnlTools);
        b->setObjectName(aName);
        bar->addWidget(b);
        return b;
    };
    auto check = [&](QLayout* aRow, const QString& aText, const QString& aName) {
        auto* c = new QCheckBox(aText, pnlTools);
        c->setObjectName(aName);
        aRow->addWidget(c);
        return c;
    };
    bbtnBegin = button(kWqfBegin, u"bbtnBegin"_s);
    bbtnInput = button(u"选择技师(&W)"_s, u"bbtnInput"_s);
    bbtnSort = button(u"整理顺序"_s, u"bbtnSort"_s);
    bbtnSave = button(u"保存排钟"_s, u"bbtnSave"_s);
    chkDeleteWorker = check(bar, u"删除员工"_s, u"chkDeleteWorker"_s);
    chkChangeSchedule = check(bar, u"安排班次"_s, u"chkChangeSchedule"_s);
    cbSchedule = new QComboBox(pnlTools);
    cbSchedule->setObjectName(u"cbSchedule"_s);
    cbSchedule->setMinimumWidth(90);
    bar->addWidget(cbSchedule);
    bbtnLeave = button(u"请假"_s, u"bbtnLeave"_s);
    bbtnClearDimission = button(u"清空离职"_s, u"bbtnClearDimission"_s);
    bbtnCustomDispose = button(u"自定义班次调整"_s, u"bbtnCustomDispose"_s);
    chkSyncPlan = check(bar, u"班次同步到排班表"_s, u"chkSyncPlan"_s);
    bar->addStretch(1);
    bbtnExit = button(u"返回(&R)"_s, u"bbtnExit"_s);
    rows->addLayout(bar);

    auto* rules = new QHBoxLayout;
    chkBySchedule = check(rules, u"根据班次整理"_s, u"chkBySchedule"_s);
    chkClearAll = check(rules, u"清除所有记录"_s, u"chkClearAll"_s);
    cbHistory = check(rules, u"以昨天排钟顺序为当前原始顺序"_s, u"cbHistory"_s);
    chkReverse = check(rules, u"同轮倒序"_s, u"chkReverse"_s);
    chkByPrevious = check(rules, u"按上一天钟数"_s, u"chkByPrevious"_s);
    chkByNamedAdded = check(rules, u"按上一天排点加钟数"_s, u"chkByNamedAdded"_s);
    // These two exclude each other because they share the parent pnlTools; another radio button
    // put directly into pnlTools would join their group.
    rbToday = new QRadioButton(u"今天班次"_s, pnlTools);
    rbTomorrow = new QRadioButton(u"明天班次"_s, pnlTools);
    rbToday->setChecked(true);
    rules->addWidget(rbToday);
    rules->addWidget(rbTomorrow);
    btnCheckSchedule = new QPushButton(u"班次校准"_s, pnlTools);
    btnCheckSchedule->setObjectName(u"btnCheckSchedule"_s);
    rules->addWidget(btnCheckSchedule);
    lblHint = new QLabel(pnlTools);
    lblHint->setObjectName(u"lblHint"_s);
    QPalette hint = lblHint->palette();
    hint.setColor(QPalette::WindowText, Qt::red);
    lblHint->setPalette(hint);
    rules->addWidget(lblHint);
    rules->addStretch(1);
    rows->addLayout(rules);
    aInto->addWidget(pnlTools);
}

// Creates the two panels that bbtnSortClick shows: pnlStart confirms a day start for a period,
// pnlCombine asks for the shift and options of a combined arrangement. Both stay hidden until
// then.
void TWorkerQueueForm::buildPanels(QWidget* aPage)
{
    pnlStart = wqfPanel(aPage, u"pnlStart"_s);
    auto* start = new QVBoxLayout(pnlStart);
    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(u"整理时段"_s, pnlStart));
    head->addStretch(1);
    bbtnClose = new QPushButton(u"X"_s, pnlStart);
    bbtnClose->setObjectName(u"bbtnClose"_s);
    bbtnClose->setFixedWidth(28);
    head->addWidget(bbtnClose);
    start->addLayout(head);
    lblStartPeriod = new QLabel(pnlStart);
    lblStartPeriod->setObjectName(u"lblStartPeriod"_s);
    QPalette red = lblStartPeriod->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    lblStartPeriod->setPalette(red);
    start->addWidget(lblStartPeriod);
    bbtnStart = new QPushButton(u"开始整理"_s, pnlStart);
    bbtnStart->setObjectName(u"bbtnStart"_s);
    start->addWidget(bbtnStart);
    // The size is fixed here because no page layout sizes the panel, and bbtnSortClick reads it to
    // centre the panel.
    pnlStart->resize(340, 120);

    pnlCombine = wqfPanel(aPage, u"pnlCombine"_s);
    auto* combine = new QVBoxLayout(pnlCombine);
    auto* period = new QGroupBox(u"整理时段"_s, pnlCombine);
    auto* periodRow = new QHBoxLayout(period);
    // The group box as parent keeps this pair exclusive on its own, apart from the other radio
    // buttons of the window.
    rbMorning = new QRadioButton(u"早班"_s, period);
    rbNight = new QRadioButton(u"晚班"_s, period);
    periodRow->addWidget(rbMorning);
    periodRow->addWidget(rbNight);
    combine->addWidget(period);
    chkReviseSchedule = new QCheckBox(u"校正班次"_s, pnlCombine);
    chkNotAddClock = new QCheckBox(u"过滤加班"_s, pnlCombine);
    combine->addWidget(chkReviseSchedule);
    combine->addWidget(chkNotAddClock);
    auto* buttons = new QHBoxLayout;
    btnStartCombineSchedule = new QPushButton(u"开始整理"_s, pnlCombine);
    btnCancelCombineSchedule = new QPushButton(u"取 消"_s, pnlCombine);
    buttons->addWidget(btnStartCombineSchedule);
    buttons->addWidget(btnCancelCombineSchedule);
    combine->addLayout(buttons);
    pnlCombine->resize(300, 190);
}

// Needs buildEditBar, buildPanels and the creation of advsgMain to have run, as it connects their
// controls. The check boxes and radio buttons use clicked, not toggled, so a setChecked from code
// does not run a handler; chkChangeScheduleClick relies on this when it takes its own tick back.
void TWorkerQueueForm::connectEditing()
{
    using F = TWorkerQueueForm;
    guardedConnect(bbtnBegin, &QPushButton::clicked, this, &F::bbtnBeginClick);
    guardedConnect(bbtnInput, &QPushButton::clicked, this, &F::bbtnInputClick);
    guardedConnect(bbtnSort, &QPushButton::clicked, this, &F::bbtnSortClick);
    guardedConnect(bbtnSave, &QPushButton::clicked, this, &F::bbtnSaveClick);
    guardedConnect(chkDeleteWorker, &QCheckBox::clicked, this, &F::chkDeleteWorkerClick);
    guardedConnect(chkChangeSchedule, &QCheckBox::clicked, this, &F::chkChangeScheduleClick);
    guardedConnect(bbtnLeave, &QPushButton::clicked, this, &F::bbtnLeaveClick);
    guardedConnect(bbtnClearDimission, &QPushButton::clicked, this, &F::bbtnClearDimissionClick);
    guardedConnect(bbtnCustomDispose, &QPushButton::clicked, this, &F::bbtnCustomDisposeClick);
    // close() leads to closeEvent, so this button asks about unsaved edits just as the window's
    // close button does.
    guardedConnect(bbtnExit, &QPushButton::clicked, this, [this] { close(); });
    guardedConnect(bbtnStart, &QPushButton::clicked, this, &F::bbtnStartClick);
    guardedConnect(bbtnClose, &QPushButton::clicked, this, &F::bbtnCloseClick);
    guardedConnect(btnStartCombineSchedule, &QPushButton::clicked, this,
                   &F::btnStartCombineScheduleClick);
    guardedConnect(btnCancelCombineSchedule, &QPushButton::clicked, this,
                   &F::btnCancelCombineScheduleClick);
    guardedConnect(btnCheckSchedule, &QPushButton::clicked, this, &F::btnCheckScheduleClick);
    guardedConnect(cbHistory, &QCheckBox::clicked, this, &F::cbHistoryClick);
    // Both radio buttons share one handler, since it only reads which of them is checked.
    guardedConnect(rbToday, &QRadioButton::clicked, this, &F::rbTodayClick);
    guardedConnect(rbTomorrow, &QRadioButton::clicked, this, &F::rbTodayClick);
    guardedConnect(advsgMain, &TMergedCellGrid::cellClicked, this, &F::advsgMainClickCell);
    guardedConnect(advsgMain, &TMergedCellGrid::cellPressed, this, &F::onGridPressed);
    guardedConnect(advsgMain, &TMergedCellGrid::cellReleased, this, &F::onGridReleased);
}

// Fits the controls to the loaded parameters, so m_logic.Params and cdsSchedule must be filled
// before the call. Hiding a box is more than looks: for the boxes that readChoices tests with
// isVisibleTo, hidden means off.
void TWorkerQueueForm::setupEditing()
{
    const TWorkerQueueBoardParams& p = m_logic.Params;
    const bool fixed = p.WorkerQueueType == 0;
    chkByPrevious->setVisible(p.StartWorkerQueueType == 2);
    chkByPrevious->setChecked(false);
    chkByNamedAdded->setVisible(p.StartWorkerQueueType == 3);
    btnCheckSchedule->setVisible(p.IsAttendanceJoinWorkerQueue && p.AttendanceMode);
    rbTomorrow->setEnabled(fixed);
    cbHistory->setVisible(m_logic.YesterdayOrderShown());
    // Stays hidden until cbHistoryClick shows it, because reversing within a round is offered only
    // together with yesterday's order.
    chkReverse->setVisible(false);
    chkClearAll->setVisible(!fixed);
    cbSchedule->setVisible(p.IsGridShowSchedule);
    // Cleared first so that a second call does not list the shifts twice. The text is the shift's
    // name and the item data its trimmed id, which readChoices hands to the logic.
    cbSchedule->clear();
    TClientDataSet& shifts = m_logic.cdsSchedule;
    if (shifts.Active() && shifts.FindField(u"F_NAME"))
        for (shifts.First(); !shifts.Eof(); shifts.Next())
            cbSchedule->addItem(shifts.FieldByName(u"F_NAME")->AsString(),
                                shifts.FieldByName(u"F_ID")->AsString().trimmed());
    // Preselects the last shift: with three items this is index 2. With none it is -1, which
    // readChoices turns into an empty ChosenShift.
    cbSchedule->setCurrentIndex(cbSchedule->count() - 1);
    bbtnLeave->setEnabled(TWorkersGateway::HasLeaveList());
    bbtnCustomDispose->setEnabled(TWorkersGateway::HasCustomShifts());
    setArranging(false);
    bbtnSave->setEnabled(false);
}

// Takes a snapshot of the controls for the logic, which does not see the widgets. A handler whose
// logic call depends on a choice must call this first, or the logic works with the choices of an
// earlier click.
void TWorkerQueueForm::readChoices()
{
    TWorkerQueueBoardChoices& c = m_logic.Choices;
    c.BySchedule = chkBySchedule->isChecked();
    // isVisibleTo(this) asks whether the box would show once the window does, so the answer also
    // holds while the window itself is hidden, where isVisible() would be false. A tick left in a
    // hidden box is thereby ignored.
    c.ClearAll = chkClearAll->isVisibleTo(this) && chkClearAll->isChecked();
    c.YesterdayOrder = cbHistory->isVisibleTo(this) && cbHistory->isChecked();
    c.ReverseInRound = chkReverse->isVisibleTo(this) && chkReverse->isChecked();
    c.ByPreviousDay = chkByPrevious->isVisibleTo(this) && chkByPrevious->isChecked();
    c.ByNamedAndAdded = chkByNamedAdded->isVisibleTo(this) && chkByNamedAdded->isChecked();
    c.Tomorrow = rbTomorrow->isChecked();
    c.SyncPlan = chkSyncPlan->isChecked();
    c.ByOriginal = rbOldIndex->isChecked();
    c.ChosenShift =
        cbSchedule->currentIndex() >= 0 ? cbSchedule->currentData().toString() : QString();
}

// The common end of an edit. The save button follows HasChanges, so an edit that leaves nothing to
// save also turns the button off.
void TWorkerQueueForm::afterEdit()
{
    DrawQueueGrid();
    bbtnSave->setEnabled(m_logic.HasChanges());
}

// Only sets the controls to the given state; the arranging itself is started and cancelled in
// m_logic, so callers change or read that first.
void TWorkerQueueForm::setArranging(bool aOn)
{
    bbtnBegin->setText(aOn ? kWqfCancel : kWqfBegin);
    bbtnInput->setEnabled(aOn);
    bbtnSort->setEnabled(aOn);
    const bool fixed = m_logic.Params.WorkerQueueType == 0;
    // Brings back the order choice that a day start hides when WorkerQueueType is 0. Turning
    // arranging on leaves the group as it is.
    if (!aOn && fixed && !m_logic.IsDevolveData) {
        rgOrder->setEnabled(true);
        rgOrder->setVisible(true);
    }
}

// Locks or frees the tools and the grid together. Each call with false needs a later one with
// true; bbtnStartClick and bbtnCloseClick make it when they hide the start panel.
void TWorkerQueueForm::boardEnabled(bool aOn)
{
    pnlTools->setEnabled(aOn);
    advsgMain->setEnabled(aOn);
    // The board turns grey ($C0C0C0) while the start panel asks.
    m_board->SetOverride(aOn ? TWorkerQueueGridView::Override()
                             : [](const TWorkerQueueCell&) { return QColor(0xC0, 0xC0, 0xC0); });
    advsgMain->viewport()->update();
}

int TWorkerQueueForm::runModal(QDialog& aDialog)
{
    return RunModal ? RunModal(aDialog) : aDialog.exec();
}

// Adds one technician and redraws at once, so the board follows while a picker is still open. When
// the logic refuses, nothing is redrawn and the caller gets false.
bool TWorkerQueueForm::AppendData(const QString& aWokerSysID, const QString& aHeadShipID)
{
    readChoices();
    const bool added = m_logic.AppendData(aWokerSysID, aHeadShipID);
    if (added)
        afterEdit();
    return added;
}

// Starts or cancels arranging, depending on m_logic.Arranging. Where the grid shows shifts, a
// shift must be chosen before either happens.
void TWorkerQueueForm::bbtnBeginClick()
{
    readChoices();
    if (m_logic.Params.IsGridShowSchedule && m_logic.Choices.ChosenShift.isEmpty()) {
        MsgBox(u"请选择要调整为的班次名称！"_s, MB::ICONINFORMATION);
        cbSchedule->setFocus();
        return;
    }
    if (!m_logic.Arranging) {
        m_logic.StartArrange();
        setArranging(true);
        return;
    }
    // Cancelling goes around afterEdit: the save button is switched off outright, and the board is
    // redrawn from the queue as the cancel left it.
    m_logic.CancelArrange();
    setArranging(false);
    bbtnSave->setEnabled(false);
    DrawQueueGrid();
}

// Technicians can reach the queue in two ways: one by one through the callback while the picker is
// open, and as a list once it is accepted. Rejecting the picker skips the list only; what the
// callback added is not taken back.
void TWorkerQueueForm::bbtnInputClick()
{
    readChoices();
    std::unique_ptr<TInputWorkerQueueBaseForm> picker;
    if (gShopWorkerQueueParameter.EnableNewInputWorkerQueueForm)
        picker = std::make_unique<TInputWorkerQueueNewForm>(this);
    else
        picker = std::make_unique<TInputWorkerQueueForm>(this);
    if (!m_logic.Choices.ChosenShift.isEmpty())
        picker->setWindowTitle(u"选择员工  排钟班次:"_s + cbSchedule->currentText());
    // The callbacks hold a QPointer, which becomes null when the window is destroyed. They then
    // return false or nullptr instead of reaching into a dead object.
    const QPointer<TWorkerQueueForm> board(this);
    picker->SetBoard({[board](const QString& aWorker, const QString& aHeadShip) {
                          return board && board->AppendData(aWorker, aHeadShip);
                      },
                      [board]() -> TClientDataSet* {
                          return board ? &board->m_logic.cdsWorkerQueue : nullptr;
                      }});
    if (runModal(*picker) != QDialog::Accepted)
        return;
    // The target name is turned into its id once, for the whole list. The loop calls the logic
    // directly and not the form's AppendData, so that ten picks cost one redraw and not ten.
    const QString headship = picker->Logic().HeadShipIdByName(picker->TargetName());
    for (const QString& worker : picker->Logic().Picked())
        m_logic.AppendData(worker, headship);
    afterEdit();
}

// Carries out the rule that SortRule picks. The two previous-day rules sort at once, the two panel
// rules only open a panel and return, and a day start is confirmed and run here.
void TWorkerQueueForm::bbtnSortClick()
{
    readChoices();
    switch (m_logic.SortRule()) {
    case TWorkerQueueSortRule::ByNamedAndAdded:
    case TWorkerQueueSortRule::ByPreviousDay:
        m_logic.SortByPreviousDay();
        // The view is switched to the new order before afterEdit redraws the board.
        if (m_logic.Choices.ByNamedAndAdded)
            rbNewIndex->setChecked(true);
        afterEdit();
        return;
    case TWorkerQueueSortRule::CombinePanel: {
        // The time of day only preselects the shift; the user can change it before starting.
        // btnStartCombineScheduleClick does the work.
        const bool morning = TWorkerQueueBoardLogic::MorningNow(Clock::currentDateTime());
        rbMorning->setChecked(morning);
        rbNight->setChecked(!morning);
        // Centres the panel by the window's size: in a window 1000 wide and 700 high, the panel of
        // 300 by 190 goes to 350, 255.
        pnlCombine->move((width() - pnlCombine->width()) / 2,
                         (height() - pnlCombine->height()) / 2);
        pnlCombine->show();
        pnlCombine->raise();
        return;
    }
    case TWorkerQueueSortRule::StartPanel: {
        const auto [from, to] = m_logic.StartPanelPeriod();
        lblStartPeriod->setText(from + u" 至 "_s + to);
        // The board is locked while the panel is open, so the queue cannot be edited by hand
        // between the question and the start.
        boardEnabled(false);
        pnlStart->move((width() - pnlStart->width()) / 2, (height() - pnlStart->height()) / 2);
        pnlStart->show();
        pnlStart->raise();
        return;
    }
    case TWorkerQueueSortRule::DayStart:
        // The order of the two calls matters: a refused confirmation skips StartQueueDay, and
        // either failure leaves the board undrawn and the order choice in place.
        if (!m_logic.ConfirmDayStart(false) || !m_logic.StartQueueDay(true))
            return;
        break;
    }
    // After a day start with type 0 the order choice disappears; setArranging(false) can show it
    // again.
    if (m_logic.Params.WorkerQueueType == 0) {
        rgOrder->setEnabled(false);
        rgOrder->setVisible(false);
    }
    afterEdit();
}

// Finishes the day start that bbtnSortClick began with the panel.
void TWorkerQueueForm::bbtnStartClick()
{
    readChoices();
    const bool started = m_logic.ConfirmDayStart(true) && m_logic.StartQueueDay(true);
    // The panel goes and the board is freed before the result is looked at, so a refused start
    // does not leave the board grey and locked.
    pnlStart->hide();
    boardEnabled(true);
    if (!started)
        return;
    if (m_logic.Params.WorkerQueueType == 0) {
        rgOrder->setEnabled(false);
        rgOrder->setVisible(false);
    }
    afterEdit();
}

void TWorkerQueueForm::bbtnCloseClick()
{
    pnlStart->hide();
    boardEnabled(true);
}

void TWorkerQueueForm::btnStartCombineScheduleClick()
{
    readChoices();
    m_logic.CombineArrange(rbMorning->isChecked(), chkReviseSchedule->isChecked(),
                           chkNotAddClock->isChecked(), false);
    afterEdit();
    pnlCombine->hide();
}

void TWorkerQueueForm::btnCancelCombineScheduleClick()
{
    pnlCombine->hide();
}

void TWorkerQueueForm::btnCheckScheduleClick()
{
    readChoices();
    if (m_logic.CheckSchedule())
        afterEdit();
}

// Switches yesterday's order on or off and redraws; the save button is left as it is.
void TWorkerQueueForm::cbHistoryClick()
{
    // Must come before readChoices, which counts chkReverse only while it is visible. An old tick
    // in it thus applies again when yesterday's order is ticked and drops out when it is unticked.
    chkReverse->setVisible(cbHistory->isChecked());
    readChoices();
    m_logic.HistoryOrderChanged();
    DrawQueueGrid();
}

void TWorkerQueueForm::rbTodayClick()
{
    readChoices();
}

// Deleting and changing shifts are two click modes that must not be on together, so each disables
// the other's box. This also leaves lblHint to one mode at a time.
void TWorkerQueueForm::chkDeleteWorkerClick()
{
    const bool on = chkDeleteWorker->isChecked();
    lblHint->setText(on ? u"单击员工可删除"_s : QString());
    chkChangeSchedule->setEnabled(!on);
}

void TWorkerQueueForm::chkChangeScheduleClick()
{
    readChoices();
    if (chkChangeSchedule->isChecked() && m_logic.Choices.ChosenShift.isEmpty()) {
        MsgBox(u"班次必须选择!"_s, MB::ICONINFORMATION);
        chkChangeSchedule->setChecked(false);
    }
    // Read again because the check above may have taken the tick back; the hint and the other box
    // then stay in their off state.
    const bool on = chkChangeSchedule->isChecked();
    lblHint->setText(on ? u"单击员工可修改班次"_s : QString());
    chkDeleteWorker->setEnabled(!on);
}

// Acts only while one of the click modes is on; an ordinary click, a cell outside the layout or a
// place without a technician does nothing.
void TWorkerQueueForm::advsgMainClickCell(int aCol, int aRow)
{
    const bool shift = chkChangeSchedule->isChecked();
    const bool remove = chkDeleteWorker->isChecked();
    if (!shift && !remove)
        return;
    const TWorkerQueueCell* cell = m_board->CellAt(aCol, aRow);
    if (!cell || cell->WorkerId.isEmpty())
        return;
    // The ids are copied because cell points into the board's layout, which does not outlast a
    // redraw.
    const QString worker = cell->WorkerId;
    const QString headship = cell->HeadShipId;
    readChoices();
    // AssignShift gets only the technician; the shift itself travels in Choices.ChosenShift, which
    // readChoices has just set.
    if (shift)
        m_logic.AssignShift(worker);
    else
        m_logic.DeleteQueueWorker(worker, headship);
    afterEdit();
}

// First half of a drag. Pressing the left button on a technician at 2, 3 and releasing at 2, 5
// ends in DragQueueWorker with these two points and aSwap false, a move; another button makes it a
// swap.
void TWorkerQueueForm::onGridPressed(int aCol, int aRow, Qt::MouseButton aButton, bool aDouble)
{
    // Drops a drag whose release never arrived, and keeps a double click from starting one.
    m_dragging = false;
    if (aDouble || !m_logic.CanDrag())
        return;
    const TWorkerQueueCell* cell = m_board->CellAt(aCol, aRow);
    // The focus follows the press onto an empty place too, but only a cell with a technician
    // starts a drag.
    m_from = QPoint(aCol, aRow);
    m_board->SetFocusCell(m_from);
    if (!cell || cell->WorkerId.isEmpty())
        return;
    IsOnlyChange = aButton != Qt::LeftButton;
    m_dragging = true;
    advsgMain->viewport()->setCursor(wqfCursor(IsOnlyChange ? u"CUR_HUAN"_s : u"CUR_YI"_s));
}

void TWorkerQueueForm::onGridReleased(int aCol, int aRow, Qt::MouseButton)
{
    if (!m_dragging)
        return;
    // The drag state and the cursor are reset before the edit runs, so they are right again
    // however the edit ends.
    m_dragging = false;
    advsgMain->viewport()->unsetCursor();
    const QPoint to(aCol, aRow);
    // A release on the pressed cell is a plain click, which advsgMainClickCell handles.
    if (to != m_from)
        DragQueueWorker(m_from, to, IsOnlyChange);
}

void TWorkerQueueForm::DragQueueWorker(const QPoint& aFrom, const QPoint& aTo, bool aSwap)
{
    const TWorkerQueueCell* from = m_board->CellAt(aFrom.x(), aFrom.y());
    const TWorkerQueueCell* to = m_board->CellAt(aTo.x(), aTo.y());
    // CanDrag is asked again here because this method is public and can be called without a press
    // on the grid.
    if (!from || !to || !m_logic.CanDrag())
        return;
    // The cells are copied: the redraw replaces the layout they live in.
    const TWorkerQueueCell source = *from;
    const TWorkerQueueCell target = *to;
    // Technicians change places only within their own headship's block; a drop into another block
    // is ignored.
    if (source.HeadShipId != target.HeadShipId)
        return;
    readChoices();
    const bool changed = aSwap ? m_logic.SwapQueueWorkers(source.WorkerId, source.HeadShipId,
                                                          target.WorkerId, target.HeadShipId)
                               : m_logic.MoveQueueWorker(source.WorkerId, source.HeadShipId,
                                                         target.WorkerId, target.HeadShipId);
    if (changed)
        afterEdit();
}

// Saves the queue and then brings the window in line with the logic, whether or not the save went
// through.
void TWorkerQueueForm::bbtnSaveClick()
{
    readChoices();
    QString message;
    const bool saved = m_logic.SaveQueueBoard(message);
    // The state is read back from the logic, since it decides whether arranging goes on after the
    // save.
    setArranging(m_logic.Arranging);
    afterEdit();
    if (saved)
        fillRecordList();
    // Shown last, when the board and buttons are already up to date. The text is independent of
    // the result: any message the logic sets appears, after a good save as well.
    if (!message.isEmpty())
        MsgBox(message, MB::ICONINFORMATION);
}

void TWorkerQueueForm::bbtnClearDimissionClick()
{
    if (m_logic.ClearDeparted() > 0)
        afterEdit();
    else
        DrawQueueGrid();
}

void TWorkerQueueForm::bbtnLeaveClick()
{
    if (!CheckRightShowMessage(101))
        return;
    TWorkersGateway::OpenLeaveList(this);
}

void TWorkerQueueForm::bbtnCustomDisposeClick()
{
    TWorkersGateway::OpenCustomShifts(this);
}

// Runs without a question or message box of its own; the text for the caller goes into oMsg.
bool TWorkerQueueForm::AutoWorkerQueue(QString& oMsg)
{
    readChoices();
    const bool done = m_logic.AutoWorkerQueue(oMsg);
    // The logic may set this choice itself. Without copying it back, the next readChoices would
    // overwrite it with the old tick.
    cbHistory->setChecked(m_logic.Choices.YesterdayOrder);
    setArranging(m_logic.Arranging);
    DrawQueueGrid();
    return done;
}

// Yes closes only if the save succeeds, No closes and gives up the edits, Cancel stays. No is the
// default button, so pressing Enter alone does not save.
bool TWorkerQueueForm::FormCloseQuery()
{
    if (!m_logic.HasChanges())
        return true;
    const int answer = MsgBox(u"您有数据未保存, 是否先保存数据后再关闭?"_s, msgBoxCaption(),
                              MB::YESNOCANCEL | MB::ICONWARNING | MB::DEFBUTTON2);
    if (answer == IDCANCEL)
        return false;
    if (answer != IDYES)
        return true;
    readChoices();
    QString message;
    if (m_logic.SaveQueueBoard(message))
        return true;
    // A refused save keeps the window, and the edits, open: closing would lose them.
    setArranging(m_logic.Arranging);
    afterEdit();
    if (!message.isEmpty())
        MsgBox(message, MB::ICONINFORMATION);
    return false;
}

// Handles the window's close button and close(); a direct reject, as from the Esc key, goes
// through reject() instead. Both ask the same question.
void TWorkerQueueForm::closeEvent(QCloseEvent* event)
{
    // A failing question or save keeps the window and its edits.
    bool close = false;
    // close starts as false and is set only when the question returns, so an error caught by
    // runGuarded counts as staying open.
    runGuarded(u"TWorkerQueueForm.FormCloseQuery"_s, [&] { close = FormCloseQuery(); });
    if (!close) {
        event->ignore();
        return;
    }
    // The dialog's close rejects it; the question is answered already.
    m_closeAnswered = true;
    // QDialog's closeEvent calls the virtual reject() of a visible dialog. With the flag set, that
    // call goes straight to the base class; without it the user would be asked twice.
    TBaseForm::closeEvent(event);
    // Reset so that a later reject on the same window asks again.
    m_closeAnswered = false;
}

void TWorkerQueueForm::reject()
{
    if (m_closeAnswered) {
        TBaseForm::reject();
        return;
    }
    // A failing question or save keeps the window and its edits.
    bool close = false;
    runGuarded(u"TWorkerQueueForm.FormCloseQuery"_s, [&] { close = FormCloseQuery(); });
    if (close)
        TBaseForm::reject();
}

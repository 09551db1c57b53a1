/*
 * Runs the online order intake window, from building its widgets to saving its settings. A timer
 * tick starts background queries, their posts return through taskMessage, and ShowList hands each
 * packet to m_logic before the labels, tab captions and grids are refreshed. User actions take the
 * opposite path: a grid row is first matched to the logic's own data set, then the logic acts on
 * that record. The flag for automatic taking is shared by the tick box, the order poll and the
 * shop state, so a closed shop switches it off through the tick box. The controls must exist
 * before settings are loaded or the window is folded, and the timer is created last.
 */
#include "OnlineDestineCheckFrm.h"

#include "DestineWarnFrm.h"
#include "HttpDestineNoticeFrm.h"
#include "OnlineDestineFrm.h"

#include "ConnectionState.h"
#include "DateTime.h"
#include "DestineGateway.h"
#include "GuardedConnect.h"
#include "IniFile.h"
#include "Kiv.Logger.h"
#include "WindowServices.h"
#include "grid/DataSetGrid.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace online_destine_check_form {

// The station's settings of the window: the two ticks and its place.
const QString kSettingsFile = u"/GridIni/OnlineDestineCheckForm.ini"_s;
// Section and key names are the stored format of the settings file; with a changed name the old
// value is no longer found and the default applies.
const QString kSection = u"TOnlineDestineCheckForm"_s;
const QString kAutoReceive = u"cbAutoReceive"_s;
const QString kVoice = u"cbVoice"_s;
const QString kLeft = u"Left"_s;
const QString kTop = u"Top"_s;

// Ids a query task posts to taskMessage. A run posts Started, then on success Data, then Finished;
// Finished also comes after a failure. The orders task may put ShopState before Data.
enum TaskMessage
{
    Started = 0,
    Data = 1,
    Finished = 2,
    // The shop's state at the reservation service, asked beside the order list so that the
    // user-interface thread never waits for the service.
    ShopState = 3
};

const QColor kOpenColour(0xC0, 0xDC, 0xC0); // $C0DCC0

QPushButton* actionButton(const QString& aCaption, QWidget* aParent)
{
    auto* b = new QPushButton(aCaption, aParent);
    b->setMinimumSize(96, 30);
    return b;
}

// The QPointer turns null by itself when the window is destroyed, so a later ShowIntake can open a
// new one and Instance never returns a dangling pointer.
QPointer<TOnlineDestineCheckForm>& instance()
{
    static QPointer<TOnlineDestineCheckForm> form;
    return form;
}

} // namespace online_destine_check_form

namespace ODF = online_destine_check_form;

TOnlineDestineCheckForm::TOnlineDestineCheckForm(QWidget* parent) : TFloatingForm(parent)
{
    setObjectName(u"OnlineDestineCheckForm"_s);
    setWindowTitle(u"线上预约接单"_s);
    m_tasks = new TBackgroundTaskMonitor(this);
    connect(m_tasks, &TBackgroundTaskMonitor::taskMessage, this,
            &TOnlineDestineCheckForm::taskMessage);
    connect(m_tasks, &TBackgroundTaskMonitor::taskTerminated, this,
            &TOnlineDestineCheckForm::taskTerminated);
    // A reload after a take starts the query anew: an answer read before the take would
    // list the order again, and is dropped.
    m_logic.Hooks.ReloadOrders = [this] { LoadNotReceiveData(true); };
    // The waiting list is restarted for the same reason as the orders: an answer already under way
    // may predate the change.
    m_logic.Hooks.ReloadNeedHandle = [this] { LoadNeedHandleData(true); };
    // Creates every control that the following steps touch: FoldForm hides m_unfolded, and
    // loadSettings sets the tick boxes.
    buildControls();
    QPalette colour = palette();
    colour.setColor(QPalette::Window, ODF::kOpenColour);
    setPalette(colour);
    m_activity->setVisible(false);
    loadSettings();
    // FoldForm ends in show(), so the window becomes visible during construction, after
    // loadSettings has moved it to its stored place.
    FoldForm();
    Timer1 = new QTimer(this);
    // The first tick comes one interval (5000 ms) after construction; until then the labels keep
    // their initial zero counts.
    Timer1->setInterval(PollInterval);
    guardedConnect(Timer1, &QTimer::timeout, this, &TOnlineDestineCheckForm::Timer1Timer);
    Timer1->start();
}

void TOnlineDestineCheckForm::InstallGateway()
{
    // Starts from the entries the gateway hands out and sets four of them, so the others go back
    // as they came.
    TOnlineDestineEntries entries = TOnlineDestineGateway::Entries();
    entries.ShowIntake = [] {
        // One intake window a station: a second would take every order twice.
        if (ODF::instance())
            return;
        ODF::instance() = new TOnlineDestineCheckForm(nullptr);
        ODF::instance()->show();
    };
    entries.ToggleWarn = [] { TDestineWarnFrom::ToggleDestineWarn(); };
    entries.OpenHandling = [](QWidget* aOwner) {
        // The form lives on the stack and exec() runs it modally, so the caller continues only
        // after it is closed.
        TOnlineDestineForm form(aOwner);
        form.exec();
    };
    // The notice is built on the first call and reused afterwards, so aOwner matters only when a
    // new one is created, while each call passes on its own interval. If the owner destroys the
    // notice, the QPointer clears and the next call builds another.
    entries.StartNotice = [](QWidget* aOwner, int aCallHintSec) {
        static QPointer<THttpDestineNoticeForm> notice;
        if (!notice)
            notice = new THttpDestineNoticeForm(aOwner);
        notice->CheckHttpDestine(aCallHintSec);
    };
    TOnlineDestineGateway::Install(std::move(entries));
}

// Returns null while no intake window exists, so callers must test the result.
TOnlineDestineCheckForm* TOnlineDestineCheckForm::Instance()
{
    return ODF::instance().data();
}

TOnlineDestineCheckForm::~TOnlineDestineCheckForm()
{
    // An exception that leaves a destructor ends the program, so a failed save is only logged. The
    // child widgets still exist here, because QWidget deletes them after this body has run;
    // saveSettings can therefore read the tick boxes.
    try {
        saveSettings();
    } catch (const std::exception& e) {
        TKivLogger::LogException(e, u"TOnlineDestineCheckForm.FormDestroy"_s);
    }
}

void TOnlineDestineCheckForm::buildControls()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    outer->setSpacing(4);

    // The folded part: the counts and the fold button.
    auto* head = new QHBoxLayout;
    Label1 = new QLabel(u"待接单:0"_s, this);
    Label1->setObjectName(u"Label1"_s);
    Label3 = new QLabel(u"待处理:0"_s, this);
    Label3->setObjectName(u"Label3"_s);
    for (QLabel* l : {Label1, Label3}) {
        QFont f = l->font();
        f.setPointSize(12);
        f.setBold(true);
        l->setFont(f);
        l->setCursor(Qt::PointingHandCursor);
    }
    Label2 = new QLabel(this);
    Label2->setObjectName(u"Label2"_s);
    m_activity = new QProgressBar(this);
    // A range of 0 to 0 makes the bar a busy indicator without a percentage, since the length of a
    // query is unknown.
    m_activity->setRange(0, 0);
    m_activity->setMaximumWidth(40);
    m_activity->setTextVisible(false);
    BitBtn2 = new QPushButton(u"收起"_s, this);
    BitBtn2->setObjectName(u"BitBtn2"_s);
    head->addWidget(Label1);
    head->addWidget(Label3);
    head->addStretch();
    head->addWidget(m_activity);
    head->addWidget(BitBtn2);
    outer->addLayout(head);
    auto* stamp = new QHBoxLayout;
    stamp->addWidget(Label2);
    cbAutoReceive = new QCheckBox(u"自动接单"_s, this);
    cbAutoReceive->setObjectName(u"cbAutoReceive"_s);
    stamp->addStretch();
    stamp->addWidget(cbAutoReceive);
    outer->addLayout(stamp);

    // The unfolded part.
    m_unfolded = new QWidget(this);
    auto* body = new QVBoxLayout(m_unfolded);
    body->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout;
    cbVoice = new QCheckBox(u"语音播报"_s, m_unfolded);
    cbVoice->setObjectName(u"cbVoice"_s);
    cbShopState = new QCheckBox(u"打烊"_s, m_unfolded);
    cbShopState->setObjectName(u"cbShopState"_s);
    dtpStartDate = new QDateEdit(Clock::currentDateTime().date(), m_unfolded);
    dtpStartDate->setObjectName(u"dtpStartDate"_s);
    dtpStartDate->setCalendarPopup(true);
    dtpStartDate->setDisplayFormat(u"yyyy-MM-dd"_s);
    cxTextEdit1 = new QLineEdit(m_unfolded);
    cxTextEdit1->setObjectName(u"cxTextEdit1"_s);
    cxTextEdit1->setPlaceholderText(u"输入预约码/预约手机"_s);
    cxTextEdit1->setMinimumWidth(200);
    SpeedButton1 = ODF::actionButton(u"查询预约"_s, m_unfolded);
    SpeedButton1->setObjectName(u"SpeedButton1"_s);
    bar->addWidget(cbVoice);
    bar->addWidget(cbShopState);
    bar->addSpacing(16);
    bar->addWidget(new QLabel(u"日期"_s, m_unfolded));
    bar->addWidget(dtpStartDate);
    bar->addWidget(cxTextEdit1);
    bar->addWidget(SpeedButton1);
    bar->addStretch();
    body->addLayout(bar);

    pgcMain = new QTabWidget(m_unfolded);
    pgcMain->setObjectName(u"pgcMain"_s);
    // Builds one tab: a grid over aList, a row count footer on the first column and, if aAction is
    // not empty, a button below. The grid and button are returned through aGrid and *aButton.
    // aColumns must not be empty, because the footer uses its first entry; aButton may be null
    // only together with an empty aAction, as for the completed list.
    const auto page = [this](const QString& aName, TClientDataSet* aList,
                             const QList<TGridColumn>& aColumns, TDataSetGrid*& aGrid,
                             const QString& aAction, QPushButton** aButton) {
        auto* w = new QWidget(pgcMain);
        w->setObjectName(aName);
        auto* l = new QVBoxLayout(w);
        l->setContentsMargins(2, 2, 2, 2);
        aGrid = new TDataSetGrid(aList, w);
        aGrid->setObjectName(aName + u"Grid"_s);
        aGrid->model()->setColumns(aColumns);
        aGrid->model()->setFooters({{aColumns.first().fieldName, TGridFooter::Count, u"数量:0"_s}});
        aGrid->updateStrips();
        aGrid->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
        // Bounds the number of rows measured when columns are fitted to their contents, which
        // keeps the fitting in showCounts cheap for long lists.
        aGrid->view()->horizontalHeader()->setResizeContentsPrecision(50);
        l->addWidget(aGrid, 1);
        if (!aAction.isEmpty()) {
            auto* actions = new QHBoxLayout;
            actions->addStretch();
            QPushButton* b = ODF::actionButton(aAction, w);
            b->setObjectName(aName + u"Action"_s);
            actions->addWidget(b);
            *aButton = b;
            l->addLayout(actions);
        }
        return w;
    };
    tsOrder = page(u"tsOrder"_s, &m_logic.cdsMain,
                   {{u"orderNo"_s, u"预约号"_s},
                    {u"dateTime"_s, u"下单时间"_s},
                    {u"clientID"_s, u"卡号"_s},
                    {u"clientName"_s, u"姓名"_s},
                    {u"moveTel"_s, u"手机"_s},
                    {u"payMoney"_s, u"金额"_s},
                    {u"destineDateTime"_s, u"预约时间"_s},
                    {u"workerInfo"_s, u"预约员工"_s},
                    {u"goodsInfo"_s, u"预约项目"_s},
                    {u"state"_s, u"状态"_s},
                    {u"shopCode"_s, u"分店CODE"_s}},
                   grdOrders, u"接单"_s, &m_takeButton);
    // The waiting and the completed list show the same fields, so both tabs share this column set.
    const QList<TGridColumn> reservations{{u"F_uid"_s, u"预约号"_s},
                                          {u"F_NAME"_s, u"姓名"_s},
                                          {u"F_TELEPHONE"_s, u"手机"_s},
                                          {u"F_CLIENTID"_s, u"卡号"_s},
                                          {u"F_STARTDATETIME"_s, u"预约时间"_s},
                                          {u"F_ENDDATETIME"_s, u"保留时间"_s},
                                          {u"F_GOODSID"_s, u"预约项目"_s},
                                          {u"F_payMoney"_s, u"预付金额"_s},
                                          {u"F_SOURCE"_s, u"来源"_s},
                                          {u"F_STATE"_s, u"状态"_s},
                                          {u"F_REMARK"_s, u"备注"_s}};
    tsNormal = page(u"tsNormal"_s, &m_logic.cdsNeedHandle, reservations, grdNeedHandle,
                    u"处理预约"_s, &m_handleButton);
    tsFinish = page(u"tsFinish"_s, &m_logic.cdsCompleted, reservations, grdCompleted, {}, nullptr);
    pgcMain->addTab(tsOrder, u"待接单"_s);
    pgcMain->addTab(tsNormal, u"待处理"_s);
    pgcMain->addTab(tsFinish, u"已完成"_s);
    pgcMain->setCurrentWidget(tsNormal);
    body->addWidget(pgcMain, 1);
    outer->addWidget(m_unfolded, 1);

    // The connections come after the pages because page() is what fills in the buttons and grids
    // used here.
    guardedConnect(m_takeButton, &QPushButton::clicked, this, [this] { TakeCurrentOrder(); });
    guardedConnect(grdOrders->view(), &QTableView::doubleClicked, this,
                   [this] { TakeCurrentOrder(); });
    guardedConnect(m_handleButton, &QPushButton::clicked, this,
                   [this] { HandleCurrentReservation(); });
    guardedConnect(SpeedButton1, &QPushButton::clicked, this,
                   [this] { SearchDestine(cxTextEdit1->text().trimmed()); });
    guardedConnect(cxTextEdit1, &QLineEdit::returnPressed, this,
                   [this] { SearchDestine(cxTextEdit1->text().trimmed()); });
    // Only the visible reservation list is reloaded at once; the other follows on a later tick,
    // since LoadDayList reads the date box each time. The reload is forced so that an answer for
    // the previous date is not shown under the new one. The order list does not depend on this
    // date.
    guardedConnect(dtpStartDate, &QDateEdit::dateChanged, this, [this] {
        if (pgcMain->currentWidget() == tsFinish)
            LoadCompleteData(true);
        else if (pgcMain->currentWidget() == tsNormal)
            LoadNeedHandleData(true);
    });
    guardedConnect(BitBtn2, &QPushButton::clicked, this, &TOnlineDestineCheckForm::FoldForm);
    // toggled also fires when code changes the box, and showShopState relies on that to switch
    // automatic taking off through the same handler as a user's click.
    guardedConnect(cbAutoReceive, &QCheckBox::toggled, this,
                   &TOnlineDestineCheckForm::autoReceiveChanged);
    guardedConnect(cbVoice, &QCheckBox::toggled, this, &TOnlineDestineCheckForm::voiceChanged);
    // clicked fires for the user's action but not for setChecked, so showing a polled state never
    // sends a change back to the service.
    guardedConnect(cbShopState, &QCheckBox::clicked, this,
                   &TOnlineDestineCheckForm::shopStateClicked);
    // A QLabel has no clicked signal, so eventFilter watches the mouse release on both counts.
    Label1->installEventFilter(this);
    Label3->installEventFilter(this);
}

bool TOnlineDestineCheckForm::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aEvent->type() == QEvent::MouseButtonRelease &&
        (aWatched == Label1 || aWatched == Label3)) {
        // The tab is chosen before unfolding, so the window opens directly on the list whose count
        // was clicked.
        pgcMain->setCurrentWidget(aWatched == Label1 ? tsOrder : tsNormal);
        UnfoldForm();
        // Handles the events queued by the unfolding before the filter returns. Returning true
        // then ends the handling of the release, and the label does not see it.
        QCoreApplication::processEvents();
        return true;
    }
    return TFloatingForm::eventFilter(aWatched, aEvent);
}

void TOnlineDestineCheckForm::FoldForm()
{
    m_folded = true;
    m_unfolded->setVisible(false);
    // Changing a window flag on a visible window hides it, which is why folding and unfolding both
    // end in show().
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    resize(225, 90);
    // Sets minimum and maximum size to the same 225 x 90, so the folded window cannot be resized;
    // UnfoldForm has to lift both limits again.
    setFixedSize(225, 90);
    show();
}

void TOnlineDestineCheckForm::UnfoldForm()
{
    m_folded = false;
    // The limits go before the resize: with the fixed size still in force, the request for 1088 x
    // 624 would be cut back to 225 x 90.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    m_unfolded->setVisible(true);
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
    resize(1088, 624);
    show();
}

void TOnlineDestineCheckForm::Timer1Timer()
{
    // The timer rests while the loads are started, so a tick cannot overlap itself and the next
    // interval counts from the end of this one. autoReceiveChanged also calls this method, which
    // restarts the 5 seconds.
    Timer1->stop();
    // One list failing to start must not keep the others or the next tick from running.
    for (auto load : {&TOnlineDestineCheckForm::LoadNotReceiveData,
                      &TOnlineDestineCheckForm::LoadNeedHandleData,
                      &TOnlineDestineCheckForm::LoadCompleteData}) {
        try {
            (this->*load)(false);
        } catch (const std::exception& e) {
            TKivLogger::LogException(e, u"TOnlineDestineCheckForm.Timer1Timer"_s);
        }
    }
    Timer1->start();
}

void TOnlineDestineCheckForm::LoadNotReceiveData(bool aReload)
{
    // A running query is not run twice: a slow server must not pile tasks up.
    if (!IsConnectionOk(true) || (!aReload && m_tasks->isRunning(QString::fromUtf16(OrdersTask))))
        return;
    // The work function captures nothing of the form. It calls static queries of the logic and
    // hands results over by post, so widgets and data sets are changed only where taskMessage
    // receives them.
    m_tasks->run(QString::fromUtf16(OrdersTask), {}, [](TTaskContext& c) {
        c.post(ODF::Started);
        try {
            // Before the list: a shop that closed clears automatic taking before it takes.
            bool closed = false;
            // If the state cannot be read, nothing is posted and the shop box keeps what it last
            // showed.
            if (TOnlineDestineCheckLogic::QueryShopState(closed))
                c.post(ODF::ShopState, closed);
            c.post(ODF::Data, QVariant::fromValue(TOnlineDestineCheckLogic::QueryOrders()));
        } catch (...) {
            // Finished is posted on failure too, since it is the message that can hide the
            // activity bar; the rethrow then lets the error leave the work function instead of
            // being swallowed.
            c.post(ODF::Finished);
            throw;
        }
        c.post(ODF::Finished);
    });
}

void TOnlineDestineCheckForm::LoadNeedHandleData(bool aReload)
{
    LoadDayList(NeedHandleTask, &TOnlineDestineCheckLogic::QueryNeedHandle, aReload);
}

void TOnlineDestineCheckForm::LoadCompleteData(bool aReload)
{
    LoadDayList(CompleteTask, &TOnlineDestineCheckLogic::QueryComplete, aReload);
}

void TOnlineDestineCheckForm::LoadDayList(const char16_t* aTask,
                                          OleVariant (*aQuery)(const QString&, const QString&),
                                          bool aReload)
{
    // Done before the connection test, so the logic's day limits follow the date box even when no
    // query is started.
    m_logic.SetQueryDate(dtpStartDate->date());
    const QString task = QString::fromUtf16(aTask);
    if (!IsConnectionOk(true) || (!aReload && m_tasks->isRunning(task)))
        return;
    // The day limits travel as task parameters, copied when the task is started. The worker thus
    // never reads m_logic, whose limits may change with the date box while the query runs.
    m_tasks->run(
        task,
        {{u"StartDateTime"_s, m_logic.FStartDateTime}, {u"EndDateTime"_s, m_logic.FEndDateTime}},
        [aQuery](TTaskContext& c) {
            c.post(ODF::Started);
            try {
                c.post(ODF::Data,
                       QVariant::fromValue(aQuery(c.param(u"StartDateTime"_s).toString(),
                                                  c.param(u"EndDateTime"_s).toString())));
            } catch (...) {
                c.post(ODF::Finished);
                throw;
            }
            c.post(ODF::Finished);
        });
}

// Covers the three list tasks by name; a query made directly, as in RefreshShopState, does not
// count.
bool TOnlineDestineCheckForm::IsPolling() const
{
    for (const char16_t* name : {OrdersTask, NeedHandleTask, CompleteTask})
        if (m_tasks->isRunning(QString::fromUtf16(name)))
            return true;
    return false;
}

void TOnlineDestineCheckForm::taskMessage(const TBackgroundTask& aTask, int aId,
                                          const QVariant& aValue)
{
    // The task monitor is attached with a plain connect, unlike the button handlers, so the guard
    // is placed here.
    runGuarded(u"TOnlineDestineCheckForm"_s, [&] {
        const QString name = aTask.name();
        const bool orders = name == QString::fromUtf16(OrdersTask);
        if (aId == ODF::Started) {
            m_activity->setVisible(true);
            return;
        }
        if (aId == ODF::Finished) {
            // With automatic taking on, the bar stays visible between polls as a sign that the
            // window is at work.
            if (!m_logic.FIsAutoReceive)
                m_activity->setVisible(false);
            if (orders) {
                // The caption follows the flag when an order poll finishes, not at the moment of
                // the click.
                cbAutoReceive->setText(m_logic.FIsAutoReceive ? u"接单中"_s : u"自动接单"_s);
                cbAutoReceive->setStyleSheet(m_logic.FIsAutoReceive ? u"color: #0000FF;"_s
                                                                    : QString());
                // Stamps the date of the last order poll that ended, including one that failed,
                // because Finished is posted in both cases.
                Label2->setText(Clock::currentDateTime().date().toString(u"yyyy-MM-dd"_s));
            }
            return;
        }
        if (aId == ODF::ShopState) {
            showShopState(aValue.toBool());
            return;
        }
        // A value that holds no data packet is ignored, and the list keeps its earlier rows.
        if (aId == ODF::Data && aValue.canConvert<OleVariant>())
            ShowList(name, aValue.value<OleVariant>());
    });
}

// Names other than the orders and waiting tasks fall through to the completed list, so a new list
// task needs its own branch here.
void TOnlineDestineCheckForm::ShowList(const QString& aTaskName, const OleVariant& aPacket)
{
    const bool orders = aTaskName == QString::fromUtf16(OrdersTask);
    if (orders)
        m_logic.ApplyOrders(aPacket);
    else if (aTaskName == QString::fromUtf16(NeedHandleTask))
        m_logic.ApplyNeedHandle(aPacket);
    else
        m_logic.ApplyCompleted(aPacket);
    showCounts();
    if (!orders)
        return;
    // Runs only after ApplyOrders, so the automatic take works on the rows just received. The flag
    // is read now, not when the query started, so switching it off during a query still prevents
    // the take.
    if (m_logic.FIsAutoReceive)
        m_logic.AutoTakeOrder();
    QFont f = cbVoice->font();
    f.setBold(m_logic.FIsAwokeVoice);
    cbVoice->setFont(f);
}

void TOnlineDestineCheckForm::taskTerminated(const TBackgroundTask& aTask)
{
    // The error is read from the ended task and written to the log only; the user sees no message,
    // and the next tick tries again.
    if (const TaskError e = aTask.error(); e.isSet())
        TKivLogger::Log(SynLogLevel::sllError,
                        u"异步线程:"_s + aTask.name() + u" 异常:"_s + e.message);
    TKivLogger::Log(SynLogLevel::sllInfo, u"异步线程:"_s + aTask.name() + u" 终止"_s);
}

void TOnlineDestineCheckForm::showCounts()
{
    // The widths are fitted when a list first has rows; measuring every row of every list
    // at each poll would cost the desk more than the poll itself.
    for (TDataSetGrid* grid : {grdOrders, grdNeedHandle, grdCompleted}) {
        // Each grid is fitted once. A list that brings 0 rows, then 3, then 0, then 5 is fitted at
        // the 3 and left alone afterwards, so widths the user has set since then stay.
        const bool rows = grid->model()->rowCount() > 0;
        if (rows && !m_fitted.contains(grid))
            grid->view()->resizeColumnsToContents();
        if (rows)
            m_fitted.insert(grid);
    }
    Label1->setText(m_logic.OrderLabel());
    Label3->setText(m_logic.NeedHandleLabel());
    pgcMain->setTabText(pgcMain->indexOf(tsOrder), m_logic.OrderPageCaption());
    pgcMain->setTabText(pgcMain->indexOf(tsNormal), m_logic.NeedHandlePageCaption());
    pgcMain->setTabText(pgcMain->indexOf(tsFinish), m_logic.CompletedPageCaption());
}

// Moves aList to the record behind the grid's current row, as the logic acts on the list's own
// current record. Returns false for a closed or empty list and when the key is not found. Without
// a usable grid row it returns true and leaves the list where it stands.
bool TOnlineDestineCheckForm::focusRow(TDataSetGrid* aGrid, TClientDataSet& aList,
                                       const QString& aKey)
{
    if (!aList.Active() || aList.IsEmpty())
        return false;
    const int row = aGrid->view()->currentIndex().row();
    TClientDataSet& cursor = aGrid->model()->cursor();
    if (row < 0 || !cursor.Active() || row >= cursor.RecordCount())
        return true;
    // Grid rows count from 0 and record numbers from 1, so the first row, 0, is record 1.
    cursor.SetRecNo(row + 1);
    // The key value carries the position across, not the row number, so grid cursor and list need
    // not be in the same order.
    return aList.Locate(aKey, OleVariant(cursor.FieldByName(aKey)->AsString()));
}

// Returns false without calling the logic if the order list is empty or the row's order is no
// longer in it. The counts are refreshed even when the take fails, because the list may have
// changed meanwhile.
bool TOnlineDestineCheckForm::TakeCurrentOrder()
{
    if (!focusRow(grdOrders, m_logic.cdsMain, u"uuid"_s))
        return false;
    const bool done = m_logic.TakeOrder();
    showCounts();
    return done;
}

bool TOnlineDestineCheckForm::HandleCurrentReservation()
{
    // Reservations are matched by F_ID, whereas orders are matched by uuid.
    if (!focusRow(grdNeedHandle, m_logic.cdsNeedHandle, u"F_ID"_s))
        return false;
    const bool done = m_logic.HandleReservation();
    showCounts();
    return done;
}

void TOnlineDestineCheckForm::SearchDestine(const QString& aText)
{
    // The logic answers with the page that holds the result: 1 for waiting, 2 for completed. Any
    // other value leaves the current tab as it is.
    const int page = m_logic.SearchDestine(aText);
    if (page == 1)
        pgcMain->setCurrentWidget(tsNormal);
    else if (page == 2)
        pgcMain->setCurrentWidget(tsFinish);
}

void TOnlineDestineCheckForm::autoReceiveChanged(bool aOn)
{
    // Set before the poll below. If an order query is already running, the tick skips it, but
    // ShowList reads the new flag when that answer arrives, so taking can begin without waiting
    // for the next interval.
    m_logic.FIsAutoReceive = aOn;
    TOnlineDestineCheckLogic::Journal(
        aOn ? u"1"_s : u"0"_s, aOn ? u"启用自动接单"_s : u"暂停自动接单"_s, u"操作自动接单"_s);
    Timer1Timer();
}

void TOnlineDestineCheckForm::voiceChanged(bool aOn)
{
    m_logic.FIsAwokeVoice = aOn;
    TOnlineDestineCheckLogic::Journal(aOn ? u"1"_s : u"0"_s,
                                      aOn ? u"启用线上预约操作播报前台语音"_s
                                          : u"停用线上预约操作播报前台语音"_s,
                                      u"操作语音播报"_s);
}

void TOnlineDestineCheckForm::shopStateClicked()
{
    const QSignalBlocker quiet(cbShopState);
    // A check box has already flipped when clicked is emitted, so isChecked() is the state the
    // user wants. After a successful change the state is read back from the service rather than
    // assumed.
    if (m_logic.ChangeShopState(cbShopState->isChecked()))
        RefreshShopState();
}

// Unlike the poll, this asks on the calling thread, so the caller waits for the answer. A failed
// query leaves the display unchanged.
void TOnlineDestineCheckForm::RefreshShopState()
{
    bool closed = false;
    if (TOnlineDestineCheckLogic::QueryShopState(closed))
        showShopState(closed);
}

void TOnlineDestineCheckForm::showShopState(bool aClosed)
{
    {
        // The box is only being brought in line with a known state, so its signals are held back.
        // The inner block ends the hold before the rest of the method runs.
        const QSignalBlocker quiet(cbShopState);
        cbShopState->setChecked(aClosed);
    }
    QPalette colour = palette();
    // Closing unticks cbAutoReceive with its signals active, so autoReceiveChanged clears the
    // flag, journals the change and polls at once. In a poll this comes before Data: if the shop
    // closed with 3 orders waiting, the flag is already off when ShowList gets them, and none is
    // taken automatically.
    if (aClosed) {
        colour.setColor(QPalette::Window, Qt::white);
        cbShopState->setText(u"店铺打烊了"_s);
        // A closed shop takes no orders by itself.
        if (cbAutoReceive->isChecked())
            cbAutoReceive->setChecked(false);
    } else {
        // Only the white of a closed shop is turned back, so a window colour set elsewhere
        // survives the repeated polls.
        if (colour.color(QPalette::Window) == QColor(Qt::white))
            colour.setColor(QPalette::Window, ODF::kOpenColour);
        cbShopState->setText(u"店铺开业中"_s);
    }
    setPalette(colour);
}

void TOnlineDestineCheckForm::loadSettings()
{
    const TIniFile ini(stationFolder() + ODF::kSettingsFile);
    // The ticks come back through their handlers, so the flags follow what the boxes show.
    cbVoice->setChecked(ini.ReadBool(ODF::kSection, ODF::kVoice, false));
    // setChecked emits toggled only on a change. A stored false meets a box that is already
    // unticked and the handler does not run, so the flag is set here as well.
    m_logic.FIsAwokeVoice = cbVoice->isChecked();
    {
        // The handler must stay silent here: autoReceiveChanged calls Timer1Timer, which uses
        // Timer1, and the constructor creates that timer only after the settings are loaded.
        const QSignalBlocker quiet(cbAutoReceive);
        cbAutoReceive->setChecked(ini.ReadBool(ODF::kSection, ODF::kAutoReceive, false));
    }
    m_logic.FIsAutoReceive = cbAutoReceive->isChecked();
    // A missing entry reads as -1, and the window is moved only if both values are 0 or more. With
    // Left 300 and no Top it stays at its default place.
    const int left = ini.ReadInteger(ODF::kSection, ODF::kLeft, -1);
    const int top = ini.ReadInteger(ODF::kSection, ODF::kTop, -1);
    if (left >= 0 && top >= 0)
        move(left, top);
}

void TOnlineDestineCheckForm::saveSettings() const
{
    // The folder must exist before the file can be written; mkpath also succeeds if it is already
    // there.
    QDir().mkpath(stationFolder() + u"/GridIni"_s);
    const TIniFile ini(stationFolder() + ODF::kSettingsFile);
    ini.WriteBool(ODF::kSection, ODF::kAutoReceive, cbAutoReceive->isChecked());
    ini.WriteBool(ODF::kSection, ODF::kVoice, cbVoice->isChecked());
    // x() and y() include the window frame, as move() does, so the stored place is restored
    // without drifting by the frame's width.
    ini.WriteInteger(ODF::kSection, ODF::kLeft, x());
    ini.WriteInteger(ODF::kSection, ODF::kTop, y());
}

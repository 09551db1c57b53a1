/*
 * Builds and runs the board window: room or hand brand tiles on the left, the technician queue and
 * the open lines on the right. The constructor creates the controls, loads the queue master data
 * and the style, restores the filters and connects the feed whose notice leads to RoomDataChanged.
 * The first data load waits for the first show, and a timer repeats it later. The queue panel
 * reaches the window only through the callbacks of queuePanelHost, and both work on the shared
 * m_logic datasets. Closing deletes the window, and the destructor then stores the filter choices
 * and grid layouts.
 */
#include "RoomStateWithFilterFrm.h"
#include "RoomDeviceCommands.h"

#include "RoomStateSetupFrm.h"
#include "RoomStateWithFilterIni.h"
#include "RoomTileActions.h"
#include "RoomTileDispatch.h"
#include "RoomTileDrop.h"
#include "RoomTileHost.h"
#include "RoomTilePainter.h"
#include "BoardReminders.h"
#include "BalloonHint.h"

#include "AppInfo.h"
#include "BackgroundTask.h"
#include "CardReaders.h"
#include "ConsumeLinesView.h"
#include "DataSetRoutines.h"
#include "DateTime.h"
#include "FormRegistry.h"
#include "GuardedConnect.h"
#include "Kiv.Async.BackgroundWorker.h"
#include "Kiv.Cash.Behavior.h"
#include "Kiv.Logger.h"
#include "KivDeskRoutines.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "QueuePanelHost.h"
#include "Rights.h"
#include "RoomBoardFeed.h"
#include "TileList.h"
#include "WindowServices.h"
#include "WorkerQueuePanel.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/cxGridMenuUnt.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSet>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;
namespace Ini = RoomStateWithFilterIni;

namespace {

// The captions of the state tick list, the same texts that UpdateRoomFilter puts into its state
// filter. The list is built once, on first use.
const QStringList& rswStates()
{
    static const QStringList states{u"空闲"_s, u"未点单"_s, u"使用中"_s, u"已完成"_s, u"已结账"_s};
    return states;
}

// Makes one on/off state switch. The parent owns it, and its colours come later from
// stateSwitchColors.
QToolButton* rswSwitch(const QString& name, const QString& caption, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(caption);
    b->setCheckable(true);
    b->setMinimumWidth(78);
    return b;
}

// Makes an empty tab bar whose tabs keep their own width instead of stretching over the bar. The
// tabs are added later, when the data they are named after has been loaded.
QTabBar* rswTabs(const QString& name, QWidget* parent, QTabBar::Shape shape)
{
    auto* t = new QTabBar(parent);
    t->setObjectName(name);
    t->setShape(shape);
    t->setExpanding(false);
    t->setDrawBase(false);
    return t;
}

// Makes a list one row high whose items can be ticked. Each item needs the user-checkable flag for
// the operator to tick it, and it belongs to the list it is created with.
QListWidget* rswCheckList(const QString& name, const QStringList& items, QWidget* parent)
{
    auto* l = new QListWidget(parent);
    l->setObjectName(name);
    l->setFlow(QListView::LeftToRight);
    l->setMaximumHeight(28);
    for (const QString& s : items) {
        auto* item = new QListWidgetItem(s, l);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    return l;
}

} // namespace

// The order of the steps matters. buildWindow creates the controls and m_queuePanel that
// everything below uses, the queue master data supplies the technician rooms for the tabs, and the
// style must be loaded before InitFilterControls colours the switches.
TRoomStateWithFilterForm::TRoomStateWithFilterForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"RoomStateWithFilterForm"_s);
    setWindowTitle(u"房态/手牌查询"_s);
    SetOriginCaption(windowTitle());
    // Closing the window deletes it, so it has to be created with new, and a pointer to it is no
    // longer valid after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    buildWindow();
    if (!gSystemParameter.IsSingelStoreChain) {
        // Without the blocker, setting the text would run shopChooserChanged in the middle of the
        // construction. When the box stays empty, InitFilterControls lists the floors that have no
        // shop.
        QSignalBlocker block(cbShop);
        cbShop->setEditText(gShopID);
    }
    // The foreman headships (type 1) whose lines the clock commands and statistics leave out;
    // an empty list becomes the placeholder when the queue menus are set up.
    m_logic.MinisterCostHeadShipIds =
        GetRecommendHeadshipIDs(BaseDSSM ? BaseDSSM->cdsT_HEADSHIP : nullptr);
    m_logic.LoadQueueMasterData(gShopID);
    // The callback reads m_queuePanel when it is called, so it may run only while the panel
    // exists.
    m_logic.LineCalculation = [this](TClientDataSet& lines) { m_queuePanel->CalculateLines(lines); };
    m_queuePanel->RefreshMasterData();
    m_queuePanel->InitQueueMenus();
    m_queuePanel->ApplyQueueMenuRights();
    ApplyRoomStateSetup();
    InitFilterControls();
    // Starts with the first of the two call colours; tmrRoomCallColorTimer alternates from there.
    RoomCallColor = m_style.roomCallColor1;
    // The card readers of the station's devices.
    ReadCabinetCard = [](int aType) { return ReadCabinetCardByType(aType); };
    CollectCabinetCards = [](const QString& aCardID) {
        TCashAssistBehavior::CollectCards(aCardID);
    };
    // The helpers below keep working through this host, so it has to be created before them.
    m_tileHost = makeTileHost(*this);
    m_tileActions = new TRoomTileActions(*m_tileHost);
    new TRoomDeviceCommands(*m_tileHost);
    m_tileDrop = new TRoomTileDrop(*m_tileHost);
    m_tileActions->ShowStateHint = [this](const QString& aId, int aKind) {
        m_queuePanel->ShowStateHint(aId, aKind);
    };
    InitBoard();
    restoreGridLayouts();
    // Every read of the shop's board, the worker's after another station's change and this
    // board's own, arrives installed through the feed.
    guardedConnect(&roomBoardFeed(), &TRoomBoardFeed::BoardDataInstalled, this,
                   &TRoomStateWithFilterForm::RoomDataChanged);
    // The window sees its keys before its controls do, and the clicks on its counters: the
    // one filter on the application sees every event once (a second one on the counters made
    // each click count twice).
    qApp->installEventFilter(this);
    // The size before any caller has touched the window. The first showEvent compares against it
    // to see whether somebody chose a size.
    m_builtSize = size();
}

// Stops the load and saves the settings while the child controls still exist, since the base class
// destroys them only after this body. The load is cancelled here as well because a window can be
// deleted without passing through closeEvent.
TRoomStateWithFilterForm::~TRoomStateWithFilterForm()
{
    // The tile helpers go before their host does.
    delete std::exchange(m_tileDrop, nullptr);
    delete std::exchange(m_tileActions, nullptr);
    if (!m_loadTask.isNull())
        m_loadTask.cancel();
    // An exception that left a destructor would end the program, so whatever writeSettings throws
    // stops here.
    try {
        writeSettings();
    } catch (...) {
        // A settings file that cannot be written loses only the filter choices.
    }
    saveAtClose(u"RoomStateWithFilterForm grid layouts"_s, [this] {
        // The layout folder may not exist yet; mkpath creates it and changes nothing when it is
        // there.
        QDir().mkpath(programFolder() + u"GridIni"_s);
        TGridLayoutIni::SaveIni(*m_queuePanel->ConsumeGrid(), gridLayoutFile(false));
        TGridLayoutIni::SaveIni(*m_queuePanel->PriorGrid(), gridLayoutFile(true));
    });
}

// Gives the layout file of the prior queue grid for true and of the consume grid for false. Saving
// and loading both ask here, so they cannot end up with different names.
QString TRoomStateWithFilterForm::gridLayoutFile(bool aPriorQueue) const
{
    return programFolder() + (aPriorQueue ? u"GridIni/RoomStateWithFilterForm-PriorQueue.ini"_s
                                          : u"GridIni/RoomStateWithFilterForm-Main.ini"_s);
}

void TRoomStateWithFilterForm::restoreGridLayouts()
{
    // A layout file that cannot be read leaves the columns as built.
    try {
        TGridLayoutIni::LoadIni(*m_queuePanel->ConsumeGrid(), gridLayoutFile(false));
        TGridLayoutIni::LoadIni(*m_queuePanel->PriorGrid(), gridLayoutFile(true));
    } catch (const std::exception& e) {
        TKivLogger::LogException(e, u"TRoomStateWithFilterForm.restoreGridLayouts"_s);
    }
}

// Rebuilds the tiles of the kind on show for the new size. Before the first load the dataset is
// still closed, and then only the flag is set.
void TRoomStateWithFilterForm::FormResize()
{
    FRoomUpdateResize = true;
    if (m_roomState == TRoomState::Room && m_logic.cdsRoom.Active())
        FillRoomTiles();
    else if (m_roomState == TRoomState::HandBrand && m_logic.cdsHandBrand.Active())
        FillHandBrandTiles();
}

void TRoomStateWithFilterForm::NoteTileKey()
{
    KeydownDatetime = Clock::currentDateTime().toMSecsSinceEpoch();
}

// True for one second after the last key on the tiles. With a key at 10000 ms, 10999 still counts
// as typing and 11000 no longer does. setRoomMode sets the time to 0, which makes the difference
// huge and ends the wait at once.
bool TRoomStateWithFilterForm::isTypingOnTiles() const
{
    // A clock set back meanwhile does not hold the loads off.
    const qint64 since = Clock::currentDateTime().toMSecsSinceEpoch() - KeydownDatetime;
    return since >= 0 && since < 1000;
}

// Ends with a slash, so callers append a relative file name directly.
QString TRoomStateWithFilterForm::programFolder() const
{
    return stationFolder() + u'/';
}

// Creates all controls first and connects their signals at the end, so the initial states set on
// the way trigger no filter or load. The widgets belong to their Qt parents and need no deleting.
void TRoomStateWithFilterForm::buildWindow()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 4);
    root->setSpacing(3);

    auto* top = new QHBoxLayout;
    rbRoom = new QRadioButton(u"房间(&R)"_s, this);
    rbRoom->setObjectName(u"rbRoom"_s);
    // rbRoom and rbHandBrand have the same parent and so exclude each other. That is why listening
    // to rbRoom alone, further down, covers both directions of the switch.
    rbRoom->setChecked(true);
    rbHandBrand = new QRadioButton(u"手牌(&H)"_s, this);
    rbHandBrand->setObjectName(u"rbHandBrand"_s);
    cbShop = new QComboBox(this);
    cbShop->setObjectName(u"cbShop"_s);
    cbShop->setEditable(true);
    cbShop->setMinimumWidth(70);
    gbRoomState = new QGroupBox(u"房间状态"_s, this);
    gbRoomState->setObjectName(u"gbRoomState"_s);
    auto* states = new QHBoxLayout(gbRoomState);
    states->setContentsMargins(4, 2, 4, 2);
    lblRoomState = new QLabel(u"房态"_s, gbRoomState);
    lblRoomState->setObjectName(u"lblRoomState"_s);
    dtsEmpty = rswSwitch(u"dtsEmpty"_s, u"空闲"_s, gbRoomState);
    dtsNoConsume = rswSwitch(u"dtsNoConsume"_s, u"未点单"_s, gbRoomState);
    dtsUsing = rswSwitch(u"dtsUsing"_s, u"使用中"_s, gbRoomState);
    dtsEnd = rswSwitch(u"dtsEnd"_s, u"已完成"_s, gbRoomState);
    dtsCheckedOut = rswSwitch(u"dtsCheckedOut"_s, u"已结账"_s, gbRoomState);
    // Every state is shown at first: a station without its settings file yet must not hide
    // the rooms that have open bills.
    for (QToolButton* b : {dtsEmpty, dtsNoConsume, dtsUsing, dtsEnd, dtsCheckedOut})
        b->setChecked(true);
    states->addWidget(lblRoomState);
    for (QToolButton* b : {dtsEmpty, dtsNoConsume, dtsUsing, dtsEnd, dtsCheckedOut})
        states->addWidget(b);
    lblRoomFree = new QLabel(u"空闲:"_s, this);
    lblRoomFree->setObjectName(u"lblRoomFree"_s);
    lblRoomUse = new QLabel(u"使用:"_s, this);
    lblRoomUse->setObjectName(u"lblRoomUse"_s);
    lblAmount = new QLabel(u"客数:"_s, this);
    lblAmount->setObjectName(u"lblAmount"_s);
    // The guest count shows only for users who hold this right, which is tested here, while the
    // window is built.
    lblAmount->setVisible(HasRight(231));
    edtFilter = new QLineEdit(this);
    edtFilter->setObjectName(u"edtFilter"_s);
    edtFilter->setPlaceholderText(u"备注过滤"_s);
    edtFilter->setMinimumWidth(90);
    edtFilter->setMaximumWidth(140);
    bbtnRefresh = new QPushButton(u"刷新(&F)"_s, this);
    bbtnRefresh->setObjectName(u"bbtnRefresh"_s);
    bbtnSetup = new QPushButton(u"显示设置"_s, this);
    bbtnSetup->setObjectName(u"bbtnSetup"_s);
    Label1 = new QLabel(this);
    Label1->setObjectName(u"Label1"_s);
    // The list type is spelled out because the pointers have different classes, from which a plain
    // braced list could not deduce a common type.
    for (QWidget* w : std::initializer_list<QWidget*>{rbRoom, rbHandBrand, cbShop, gbRoomState,
                                                      lblRoomFree, lblRoomUse, lblAmount, edtFilter,
                                                      bbtnRefresh, bbtnSetup, Label1})
        top->addWidget(w);
    top->addStretch();
    root->addLayout(top);

    pnlHandBrand = new QWidget(this);
    pnlHandBrand->setObjectName(u"pnlHandBrand"_s);
    auto* hb = new QHBoxLayout(pnlHandBrand);
    hb->setContentsMargins(0, 0, 0, 0);
    lstHandBrandState = rswCheckList(u"lstHandBrandState"_s, {u"空闲"_s, u"占用"_s}, pnlHandBrand);
    lstHandBrandState->setMaximumWidth(140);
    chkOnlyActivated = new QCheckBox(u"仅显示已发手牌"_s, pnlHandBrand);
    chkOnlyActivated->setObjectName(u"chkOnlyActivated"_s);
    chkIsTakeFirst = new QCheckBox(u"手牌排序是否优先显示占用"_s, pnlHandBrand);
    chkIsTakeFirst->setObjectName(u"chkIsTakeFirst"_s);
    chkIsGroupID = new QCheckBox(u"手牌排序是否优先显示团体号"_s, pnlHandBrand);
    chkIsGroupID->setObjectName(u"chkIsGroupID"_s);
    lblHandBrandFree = new QLabel(u"空闲:"_s, pnlHandBrand);
    lblHandBrandFree->setObjectName(u"lblHandBrandFree"_s);
    lblHandBrandUse = new QLabel(u"使用:"_s, pnlHandBrand);
    lblHandBrandUse->setObjectName(u"lblHandBrandUse"_s);
    for (QWidget* w :
         std::initializer_list<QWidget*>{lstHandBrandState, chkOnlyActivated, chkIsTakeFirst,
                                         chkIsGroupID, lblHandBrandFree, lblHandBrandUse})
        hb->addWidget(w);
    hb->addStretch();
    // The board starts with the rooms, so the row for hand brands begins hidden.
    pnlHandBrand->hide();
    root->addWidget(pnlHandBrand);

    pnlFilter = new QWidget(this);
    pnlFilter->setObjectName(u"pnlFilter"_s);
    auto* pf = new QHBoxLayout(pnlFilter);
    pf->setContentsMargins(0, 0, 0, 0);
    chklstState = rswCheckList(u"chklstState"_s, rswStates(), pnlFilter);
    chklstState->setMaximumWidth(400);
    chklstFloor = rswCheckList(u"chklstFloor"_s, {}, pnlFilter);
    chklstType = rswCheckList(u"chklstType"_s, {}, pnlFilter);
    pf->addWidget(chklstState);
    pf->addWidget(chklstFloor);
    pf->addWidget(chklstType);
    pnlFilter->hide();
    root->addWidget(pnlFilter);

    // The tiles on the left, the technician queue and the open lines on the right; the
    // cashier moves the border, Alt+F3 hides and shows the right-hand side.
    cxSplitter1 = new QSplitter(Qt::Horizontal, this);
    cxSplitter1->setObjectName(u"cxSplitter1"_s);
    // Dragging the border cannot shrink either side to nothing.
    cxSplitter1->setChildrenCollapsible(false);
    pnlRoom = new QWidget(cxSplitter1);
    pnlRoom->setObjectName(u"pnlRoom"_s);
    auto* rooms = new QVBoxLayout(pnlRoom);
    rooms->setContentsMargins(0, 0, 0, 0);
    rooms->setSpacing(3);
    tsFloor = rswTabs(u"tsFloor"_s, pnlRoom, QTabBar::RoundedNorth);
    tsRoomType = rswTabs(u"tsRoomType"_s, pnlRoom, QTabBar::RoundedNorth);
    rooms->addWidget(tsFloor);
    rooms->addWidget(tsRoomType);
    auto* middle = new QHBoxLayout;
    tsAmount = rswTabs(u"tsAmount"_s, pnlRoom, QTabBar::RoundedWest);
    middle->addWidget(tsAmount, 0, Qt::AlignTop);
    lvRoom = new TTileList(pnlRoom);
    lvRoom->setObjectName(u"lvRoom"_s);
    lvRoom->setMinimumWidth(240);
    middle->addWidget(lvRoom, 1);
    rooms->addLayout(middle, 1);
    pnlQueue = new QWidget(cxSplitter1);
    pnlQueue->setObjectName(u"pnlQueue"_s);
    auto* queue = new QHBoxLayout(pnlQueue);
    queue->setContentsMargins(0, 0, 0, 0);
    tsWorkerRoom = rswTabs(u"tsWorkerRoom"_s, pnlQueue, QTabBar::RoundedWest);
    ctcHeadShip = rswTabs(u"ctcHeadShip"_s, pnlQueue, QTabBar::RoundedNorth);
    queue->addWidget(tsWorkerRoom, 0, Qt::AlignTop);
    auto* queueColumn = new QVBoxLayout;
    queueColumn->setContentsMargins(0, 0, 0, 0);
    queueColumn->addWidget(ctcHeadShip, 0, Qt::AlignLeft);
    // The callbacks look up the window's members when they are called, not now: Timer1, StatusBar1
    // and the waiting switches are created only further down.
    m_queuePanel = new TWorkerQueuePanel(m_logic, queuePanelHost(), pnlQueue);
    queueColumn->addWidget(m_queuePanel, 1);
    queue->addLayout(queueColumn, 1);
    // The order of these two calls gives the tiles index 0 and the queue index 1, which the
    // stretch factors below refer to.
    cxSplitter1->addWidget(pnlRoom);
    cxSplitter1->addWidget(pnlQueue);
    // The tiles take what the window gains; the queue keeps its share.
    cxSplitter1->setStretchFactor(0, 3);
    cxSplitter1->setStretchFactor(1, 2);
    root->addWidget(cxSplitter1, 1);

    // The two waiting switches filter the open lines and sit with their other switches.
    cbIsOnlyShowWait = new QCheckBox(u"待派工(0)"_s, this);
    cbIsOnlyShowWait->setObjectName(u"cbIsOnlyShowWait"_s);
    cbIsOnlyShowOverTime = new QCheckBox(u"未起钟(0)"_s, this);
    cbIsOnlyShowOverTime->setObjectName(u"cbIsOnlyShowOverTime"_s);
    m_queuePanel->Lines()->AddFilterSwitches({cbIsOnlyShowWait, cbIsOnlyShowOverTime});
    auto* bottom = new QHBoxLayout;
    root->addLayout(bottom);
    // The board's own buttons fill the last row.
    buildButtons(root, bottom);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(u"StatusBar1"_s);
    StatusBar1->setSizeGripEnabled(false);
    root->addWidget(StatusBar1);
    lblClockMsg = new QLabel(StatusBar1);
    lblClockMsg->setObjectName(u"lblClockMsg"_s);
    StatusBar1->addPermanentWidget(lblClockMsg);

    // The list draws no tile content itself; for each tile it calls back with the index, which
    // paintTile resolves to the tile's data.
    lvRoom->setTilePainter([this](QPainter& p, int i, const QRect& r, bool selected) {
        paintTile(p, i, r, selected);
    });
    guardedConnect(lvRoom, &TTileList::keyTyped, this,
                   [this](QKeyEvent*) { NoteTileKey(); });
    // Remembers the JoinID of the selected tile. An index without tile data keeps the previous
    // one. Because SelectJoinID may have changed, all tiles are repainted, not just the selected
    // one.
    guardedConnect(lvRoom, &TTileList::currentChanged, this, [this](int i) {
        if (const TRoomDrawData* d = TileData(i))
            SelectJoinID = d->JoinID;
        lvRoom->updateAll();
    });

    // The timer is only created here; ApplyRoomStateSetup gives it its interval and decides
    // whether it may start.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(u"Timer1"_s);
    guardedConnect(Timer1, &QTimer::timeout, this, &TRoomStateWithFilterForm::Timer1Timer);
    tmrRoomCallColor = new QTimer(this);
    tmrRoomCallColor->setObjectName(u"tmrRoomCallColor"_s);
    // One colour change every 750 ms makes a full cycle of both colours last 1.5 seconds. The
    // timer runs all the time, and its slot returns early when there is nothing to flash.
    tmrRoomCallColor->setInterval(750);
    guardedConnect(tmrRoomCallColor, &QTimer::timeout, this,
                   &TRoomStateWithFilterForm::tmrRoomCallColorTimer);
    tmrRoomCallColor->start();

    guardedConnect(bbtnRefresh, &QPushButton::clicked, this, [this] {
        if (isVisible())
            RefreshRoomState();
    });
    guardedConnect(bbtnSetup, &QPushButton::clicked, this,
                   &TRoomStateWithFilterForm::ShowRoomStateSetup);
    // These switches affect the order and selection of the hand brands, so a change asks for a
    // refresh, but only in a visible window.
    for (QCheckBox* c : {chkIsTakeFirst, chkIsGroupID, chkOnlyActivated})
        guardedConnect(c, &QCheckBox::toggled, this, [this] {
            if (isVisible())
                RefreshRoomState();
        });
    guardedConnect(rbRoom, &QRadioButton::toggled, this, [this](bool on) { setRoomMode(on); });
    for (QToolButton* b : {dtsEmpty, dtsNoConsume, dtsUsing, dtsEnd, dtsCheckedOut})
        guardedConnect(b, &QToolButton::toggled, this, [this] { UpdateRoomFilter(); });
    // Runs on every change of the text, so the rooms narrow while the operator is still typing.
    guardedConnect(edtFilter, &QLineEdit::textChanged, this, [this] { UpdateRoomFilter(); });
    for (QTabBar* t : {tsFloor, tsRoomType, tsAmount})
        guardedConnect(t, &QTabBar::currentChanged, this, [this] { UpdateRoomFilter(); });
    guardedConnect(tsWorkerRoom, &QTabBar::tabBarClicked, this, [this] { ApplyQueueTabFilter(); });
    guardedConnect(ctcHeadShip, &QTabBar::currentChanged, this, [this] { ApplyQueueTabFilter(); });
    for (QCheckBox* c : {cbIsOnlyShowWait, cbIsOnlyShowOverTime})
        guardedConnect(c, &QCheckBox::toggled, this, [this] {
            if (isVisible())
                FilterConsumeState();
        });
    // The four lists share one handler; the mode on show, not the list that was ticked, decides
    // which filter and which tiles are renewed.
    for (QListWidget* l : {chklstState, chklstFloor, chklstType, lstHandBrandState})
        guardedConnect(l, &QListWidget::itemChanged, this, [this] {
            if (m_roomState == TRoomState::Room) {
                ApplyRoomFilter();
                FillRoomTiles();
            } else {
                ApplyHandBrandFilter();
                FillHandBrandTiles();
            }
        });
    guardedConnect(cbShop, &QComboBox::currentTextChanged, this,
                   &TRoomStateWithFilterForm::shopChooserChanged);
}

// One hook shared by all windows of this class. It is empty until somebody assigns a function
// through the returned reference.
std::function<bool(int, const QString&, const QString&)>& TRoomStateWithFilterForm::TempAuthorization()
{
    static std::function<bool(int, const QString&, const QString&)> hook;
    return hook;
}

// Bundles what the queue panel needs from this window into callbacks, so the panel does not have
// to know the form. Most of them capture this, so the panel must not outlive the window; as a
// child of pnlQueue it does not.
TQueuePanelHost TRoomStateWithFilterForm::queuePanelHost()
{
    TQueuePanelHost h;
    // Until a shop has been chosen, the station's own shop counts as the current one.
    h.CurShopId = [this] { return m_curShopId.isEmpty() ? gShopID : m_curShopId; };
    h.StationShopId = [] { return gShopID; };
    h.TempAuthorization = [](int right, const QString& from, const QString& summary) {
        const auto& ask = TempAuthorization();
        // Without an assigned hook the answer is false, so the request counts as refused.
        return ask && ask(right, from, summary);
    };
    h.CheckShop = [this] { return CheckShop(); };
    // Pauses are not counted: one resume restarts the timer however many pauses came before. The
    // timer also stays off while automatic refresh is disabled or no load has been started.
    h.PauseRefresh = [this](bool pause) {
        if (pause)
            Timer1->stop();
        else if (IsAutoRefresh && !m_loadTask.isNull())
            Timer1->start();
    };
    h.LoadDataSource = [this] { LoadDataSource(); };
    h.RoomsShown = [this] { return m_roomState == TRoomState::Room; };
    h.SelectedTileCaption = [this]() -> QString {
        const TRoomDrawData* d = TileData(lvRoom->currentIndex());
        return d ? d->Caption : QString();
    };
    h.ShowTileHint = [this](const QString& hint, const QString& caption) {
        lvRoom->setToolTip(hint);
        setWindowTitle(caption);
    };
    h.OnlyShowWait = [this] { return cbIsOnlyShowWait->isChecked(); };
    h.OnlyShowOverTime = [this] { return cbIsOnlyShowOverTime->isChecked(); };
    h.ShowWaitNamedID = [this] { return m_style.showWaitNamedID; };
    h.IsShowStateHintForm = [this] { return m_style.stateHintForm; };
    // Switches the hint off in memory only; the next ApplyRoomStateSetup loads the stored value
    // again.
    h.StopStateHints = [this] { m_style.stateHintForm = false; };
    h.AddNote = [this](const QString& line) { mmTag->appendPlainText(line); };
    // Narrows the board to the given rooms, or returns to the normal filter when the text is
    // empty. The text goes into the filter unchanged, so it must be a finished list: '101','102'
    // gives F_ROOMSHOWID in ( '101','102' ).
    h.FilterRoomsByShowIds = [this](const QString& rooms) {
        if (!m_logic.cdsRoom.Active())
            return;
        TClientDataSet& r = m_logic.cdsRoom;
        // A copy of the filter as it was, taken before either branch changes it; the comparison
        // below depends on that.
        const std::pair before{r.Filter(), r.Filtered()};
        if (rooms.isEmpty()) {
            ApplyRoomFilter();
        } else {
            r.SetFilter(u"F_ROOMSHOWID in ( "_s + rooms + u" )"_s);
            r.SetFiltered(true);
        }
        // The tiles are rebuilt only for another set of rooms: a click that changes
        // nothing keeps the selection and costs no repaint.
        if (std::pair{r.Filter(), r.Filtered()} != before)
            FillRoomTiles();
    };
    h.ShowStatusText = [this](const QString& aText) { StatusBar1->showMessage(aText); };
    return h;
}

bool TRoomStateWithFilterForm::CheckChangeWorkerID(const QString& aWorkerID, bool aIsReturnWorker,
                                                   QString& oChangeWorkerList)
{
    return m_queuePanel->Operations().CheckChangeWorkerID(aWorkerID, aIsReturnWorker,
                                                          oChangeWorkerList);
}

// Redraws the queue for the current WorkerQueueFilter. Calls made while the window is hidden or
// busy are dropped, not queued, so a later call has to bring the queue up to date.
void TRoomStateWithFilterForm::DrawGrid()
{
    if (!m_queuePanel || !isVisible() || IsBusy())
        return;
    ctcHeadShip->setVisible(true);
    tsWorkerRoom->setVisible(true);
    m_queuePanel->DrawGrid(WorkerQueueFilter);
}

void TRoomStateWithFilterForm::BuildPriorQueue()
{
    if (m_queuePanel)
        m_queuePanel->BuildPriorQueue();
}

void TRoomStateWithFilterForm::FilterConsumeState()
{
    if (m_queuePanel)
        m_queuePanel->FilterConsumeState();
}

// Reads the headship and technician room tabs into WorkerQueueFilter and redraws the queue once
// its data is open. During construction only the filter is set, because DrawGrid does nothing in a
// hidden window.
void TRoomStateWithFilterForm::ApplyQueueTabFilter()
{
    // The 全部 tab, or a bar without a selection, gives single = false and an empty name; any other
    // tab gives true and its caption.
    auto take = [](QTabBar* tabs, bool& single, QString& name) {
        const QString text = tabs->currentIndex() >= 0 ? tabs->tabText(tabs->currentIndex()) : QString();
        single = !text.isEmpty() && text != u"全部"_s;
        name = single ? text : QString();
    };
    take(ctcHeadShip, WorkerQueueFilter.IsSingleHeadship, WorkerQueueFilter.SelectedHeadShipName);
    take(tsWorkerRoom, WorkerQueueFilter.IsSingleWorkerRoom, WorkerQueueFilter.SelectedWorkerRoomName);
    if (m_logic.cdsVWorkerQueue.Active())
        DrawGrid();
}

// Flashes the tiles of rooms with a pending call by alternating between the two call colours.
void TRoomStateWithFilterForm::tmrRoomCallColorTimer()
{
    if (!isVisible() || !m_style.roomCall || !m_logic.cdsVRoomCall.Active() ||
        m_logic.cdsVRoomCall.IsEmpty())
        return;
    // If the setup has changed the colours, RoomCallColor may match neither of them; the
    // comparison then fails and the cycle resumes with the first colour.
    RoomCallColor =
        RoomCallColor == m_style.roomCallColor1 ? m_style.roomCallColor2 : m_style.roomCallColor1;
    // The index serves both m_tiles and lvRoom, so the two must hold the same tiles in the same
    // order. Only room tiles with a call text are repainted, which spares the rest of the board a
    // redraw every 750 ms.
    for (int i = 0; i < int(m_tiles.size()); ++i)
        if (!m_tiles[size_t(i)]->IsHandBrand &&
            !m_logic.RoomCallText(m_tiles[size_t(i)]->Caption).isEmpty())
            lvRoom->updateTile(i);
}

// Maximizes the board when it is a window of its own, unless the caller gave it a size, and does
// the remaining preparation on the first show only.
void TRoomStateWithFilterForm::showEvent(QShowEvent* event)
{
    TBaseForm::showEvent(event);
    // The board is the cashier's whole screen at every show, however it was left; a caller
    // that gave it a size keeps it.
    if (m_firstShow)
        m_sizedByCaller = size() != m_builtSize.expandedTo(minimumSize());
    if (isWindow() && !m_sizedByCaller &&
        !(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        setWindowState(windowState() | Qt::WindowMaximized);
    if (m_firstShow) {
        m_firstShow = false;
        // The windows other parts register by now.
        UpdateButtons();
        // The one-line technician information stands in for the floating hint.
        m_queuePanel->WorkerInfoLabel()->setVisible(!m_style.stateHintForm);
        // The zero timer runs the first load from the event loop, after this show event has been
        // handled, so the window does not wait for the data to appear. With this as context, the
        // call is dropped if the window is destroyed first.
        QTimer::singleShot(0, this, [this] {
            runGuarded(u"TRoomStateWithFilterForm.FormShow"_s, [this] { RefreshRoomState(); });
        });
    }
}

// Runs the activation handlers before the base class sees the event. The event is always passed
// on, and the base class decides the result.
bool TRoomStateWithFilterForm::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        runGuarded(u"TRoomStateWithFilterForm.FormActivate"_s, [this] { FormActivate(); });
    else if (event->type() == QEvent::WindowDeactivate)
        runGuarded(u"TRoomStateWithFilterForm.FormDeactivate"_s, [this] { FormDeactivate(); });
    return TBaseForm::event(event);
}

// Refuses to close while a lock window exists. Otherwise it cancels the running load and leaves
// the decision to the base class; once the close is accepted, the window is deleted and the
// destructor saves the settings.
void TRoomStateWithFilterForm::closeEvent(QCloseEvent* event)
{
    // The board stays while the screen is locked: the lock lets its clicks through.
    if (lockWindowExists()) {
        event->ignore();
        return;
    }
    if (!m_loadTask.isNull())
        m_loadTask.cancel();
    TBaseForm::closeEvent(event);
}

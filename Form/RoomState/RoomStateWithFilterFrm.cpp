#include "RoomStateWithFilterFrm.h"
#include "RoomDeviceCommands.h"

#include "RoomStateSetupFrm.h"
#include "RoomStateWithFilterIni.h"
#include "RoomTileActions.h"
#include "RoomTileDispatch.h"
#include "RoomTileDrop.h"
#include "RoomTilePainter.h"
#include "BoardReminders.h"
#include "BalloonHint.h"

#include "AppInfo.h"
#include "BackgroundTask.h"
#include "CardReaders.h"
#include "DateTime.h"
#include "FormRegistry.h"
#include "GuardedConnect.h"
#include "Kiv.Async.BackgroundWorker.h"
#include "Kiv.Cash.Behavior.h"
#include "KivDeskRoutines.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "QueuePanelHost.h"
#include "Rights.h"
#include "TileList.h"
#include "WindowServices.h"
#include "WorkerQueuePanel.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/cxGridMenuUnt.h"
#include "proxies/RoomRuleClient.h"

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
#include <QTabBar>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;
namespace Ini = RoomStateWithFilterIni;

namespace {

const QStringList& rswStates()
{
    static const QStringList states{u"空闲"_s, u"未点单"_s, u"使用中"_s, u"已完成"_s, u"已结账"_s};
    return states;
}

// A quoted comma list of a parameter's ids, the form the room and hand-tag reads take.
QString rswQuotedList(const QString& aIds)
{
    QStringList out;
    for (QString id : aIds.split(u',', Qt::SkipEmptyParts)) {
        id = id.trimmed();
        if (id.startsWith(u'\'') && id.endsWith(u'\'') && id.size() >= 2)
            id = id.mid(1, id.size() - 2);
        if (!id.isEmpty())
            out << TRoomStateBoardLogic::QuotedStr(id);
    }
    return out.join(u',');
}

QToolButton* rswSwitch(const QString& name, const QString& caption, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(caption);
    b->setCheckable(true);
    b->setMinimumWidth(78);
    return b;
}

QTabBar* rswTabs(const QString& name, QWidget* parent, QTabBar::Shape shape)
{
    auto* t = new QTabBar(parent);
    t->setObjectName(name);
    t->setShape(shape);
    t->setExpanding(false);
    t->setDrawBase(false);
    return t;
}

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

QStringList rswChecked(const QListWidget* l)
{
    QStringList out;
    for (int i = 0; i < l->count(); ++i)
        if (l->item(i)->checkState() == Qt::Checked)
            out << l->item(i)->text();
    return out;
}

} // namespace

TRoomStateWithFilterForm::TRoomStateWithFilterForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"RoomStateWithFilterForm"_s);
    setWindowTitle(u"房态/手牌查询"_s);
    SetOriginCaption(windowTitle());
    setAttribute(Qt::WA_DeleteOnClose);
    m_ticks.start();
    buildWindow();
    if (!gSystemParameter.IsSingelStoreChain) {
        QSignalBlocker block(cbShop);
        cbShop->setEditText(gShopID);
    }
    m_logic.MinisterCostHeadShipIds.clear();
    if (CdsDSSM && CdsDSSM->cdsMinisterHeadship && CdsDSSM->cdsMinisterHeadship->Active()) {
        QStringList ids;
        TClientDataSet& m = *CdsDSSM->cdsMinisterHeadship;
        if (m.FindField(u"F_ID"))
            for (m.First(); !m.Eof(); m.Next())
                ids << TRoomStateBoardLogic::QuotedStr(m.FieldByName(u"F_ID")->AsString());
        m_logic.MinisterCostHeadShipIds = ids.join(u',');
    }
    m_logic.LoadQueueMasterData(gShopID);
    m_logic.LineCalculation = [this](TClientDataSet& lines) { m_queuePanel->CalculateLines(lines); };
    m_queuePanel->RefreshMasterData();
    m_queuePanel->InitQueueMenus();
    m_queuePanel->ApplyQueueMenuRights();
    ApplyRoomStateSetup();
    InitFilterControls();
    RoomCallColor = m_style.roomCallColor1;
    // The card readers of the station's devices.
    ReadCabinetCard = [](int aType) { return ReadCabinetCardByType(aType); };
    CollectCabinetCards = [](const QString& aCardID) {
        TCashAssistBehavior::CollectCards(aCardID);
    };
    m_tileActions = new TRoomTileActions(*this);
    new TRoomDeviceCommands(*this);
    new TRoomTileDrop(*this);
    m_tileActions->ShowStateHint = [this](const QString& aId, int aKind) {
        m_queuePanel->ShowStateHint(aId, aKind);
    };
    InitBoard();
    restoreGridLayouts();
    // The window sees its keys before its controls do.
    qApp->installEventFilter(this);
    for (QLabel* l : {lblHandBrandFree, lblHandBrandUse})
        l->installEventFilter(this);
}

TRoomStateWithFilterForm::~TRoomStateWithFilterForm()
{
    if (!m_loadTask.isNull())
        m_loadTask.cancel();
    try {
        writeSettings();
    } catch (...) {
        // A settings file that cannot be written loses only the filter choices.
    }
    saveAtClose(u"RoomStateWithFilterForm grid layouts"_s, [this] {
        QDir().mkpath(programFolder() + u"GridIni"_s);
        TGridLayoutIni::SaveIni(*m_queuePanel->ConsumeGrid(), gridLayoutFile(false));
        TGridLayoutIni::SaveIni(*m_queuePanel->PriorGrid(), gridLayoutFile(true));
    });
}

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
    } catch (const std::exception&) {
    }
}

void TRoomStateWithFilterForm::FormResize()
{
    FRoomUpdateResize = true;
    if (m_roomState == TRoomState::Room && m_logic.cdsRoom.Active())
        FillRoomTiles();
    else if (m_roomState == TRoomState::HandBrand && m_logic.cdsHandBrand.Active())
        FillHandBrandTiles();
}

QString TRoomStateWithFilterForm::programFolder() const
{
    QString f = windowServices().programFolder ? windowServices().programFolder()
                                               : QCoreApplication::applicationDirPath();
    if (!f.endsWith(u'/'))
        f += u'/';
    return f;
}

void TRoomStateWithFilterForm::buildWindow()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 4);
    root->setSpacing(3);

    auto* top = new QHBoxLayout;
    rbRoom = new QRadioButton(u"房间"_s, this);
    rbRoom->setObjectName(u"rbRoom"_s);
    rbRoom->setChecked(true);
    rbHandBrand = new QRadioButton(u"手牌"_s, this);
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
    dtsEmpty->setChecked(true);
    dtsEnd->setChecked(true);
    dtsCheckedOut->setChecked(true);
    states->addWidget(lblRoomState);
    for (QToolButton* b : {dtsEmpty, dtsNoConsume, dtsUsing, dtsEnd, dtsCheckedOut})
        states->addWidget(b);
    lblRoomFree = new QLabel(u"空闲:"_s, this);
    lblRoomFree->setObjectName(u"lblRoomFree"_s);
    lblRoomUse = new QLabel(u"使用:"_s, this);
    lblRoomUse->setObjectName(u"lblRoomUse"_s);
    lblAmount = new QLabel(u"客数:"_s, this);
    lblAmount->setObjectName(u"lblAmount"_s);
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

    tsFloor = rswTabs(u"tsFloor"_s, this, QTabBar::RoundedNorth);
    tsRoomType = rswTabs(u"tsRoomType"_s, this, QTabBar::RoundedNorth);
    root->addWidget(tsFloor);
    root->addWidget(tsRoomType);

    auto* middle = new QHBoxLayout;
    tsAmount = rswTabs(u"tsAmount"_s, this, QTabBar::RoundedWest);
    middle->addWidget(tsAmount, 0, Qt::AlignTop);
    lvRoom = new TTileList(this);
    lvRoom->setObjectName(u"lvRoom"_s);
    middle->addWidget(lvRoom, 1);
    // The technician queue panel goes here, beside the tiles.
    pnlQueue = new QWidget(this);
    pnlQueue->setObjectName(u"pnlQueue"_s);
    auto* queue = new QHBoxLayout(pnlQueue);
    queue->setContentsMargins(0, 0, 0, 0);
    tsWorkerRoom = rswTabs(u"tsWorkerRoom"_s, pnlQueue, QTabBar::RoundedWest);
    ctcHeadShip = rswTabs(u"ctcHeadShip"_s, pnlQueue, QTabBar::RoundedNorth);
    queue->addWidget(tsWorkerRoom, 0, Qt::AlignTop);
    auto* queueColumn = new QVBoxLayout;
    queueColumn->setContentsMargins(0, 0, 0, 0);
    queueColumn->addWidget(ctcHeadShip, 0, Qt::AlignLeft);
    m_queuePanel = new TWorkerQueuePanel(m_logic, queuePanelHost(), pnlQueue);
    queueColumn->addWidget(m_queuePanel, 1);
    queue->addLayout(queueColumn, 1);
    root->addLayout(middle, 1);
    root->addWidget(pnlQueue, 1);

    auto* bottom = new QHBoxLayout;
    cbIsOnlyShowWait = new QCheckBox(u"待派工(0)"_s, this);
    cbIsOnlyShowWait->setObjectName(u"cbIsOnlyShowWait"_s);
    cbIsOnlyShowOverTime = new QCheckBox(u"未起钟(0)"_s, this);
    cbIsOnlyShowOverTime->setObjectName(u"cbIsOnlyShowOverTime"_s);
    bottom->addWidget(cbIsOnlyShowWait);
    bottom->addWidget(cbIsOnlyShowOverTime);
    root->addLayout(bottom);
    // The board's own buttons share the row of the line filters.
    buildButtons(root, bottom);

    lvRoom->setTilePainter([this](QPainter& p, int i, const QRect& r, bool selected) {
        paintTile(p, i, r, selected);
    });
    guardedConnect(lvRoom, &TTileList::keyTyped, this,
                   [this](QKeyEvent*) { KeydownDatetime = m_ticks.elapsed(); });
    guardedConnect(lvRoom, &TTileList::currentChanged, this, [this](int i) {
        if (const TRoomDrawData* d = TileData(i))
            SelectJoinID = d->JoinID;
        lvRoom->updateAll();
    });

    Timer1 = new QTimer(this);
    Timer1->setObjectName(u"Timer1"_s);
    guardedConnect(Timer1, &QTimer::timeout, this, &TRoomStateWithFilterForm::Timer1Timer);
    tmrRoomCallColor = new QTimer(this);
    tmrRoomCallColor->setObjectName(u"tmrRoomCallColor"_s);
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
    for (QCheckBox* c : {chkIsTakeFirst, chkIsGroupID, chkOnlyActivated})
        guardedConnect(c, &QCheckBox::toggled, this, [this] {
            if (isVisible())
                RefreshRoomState();
        });
    guardedConnect(rbRoom, &QRadioButton::toggled, this, [this](bool on) { setRoomMode(on); });
    for (QToolButton* b : {dtsEmpty, dtsNoConsume, dtsUsing, dtsEnd, dtsCheckedOut})
        guardedConnect(b, &QToolButton::toggled, this, [this] { UpdateRoomFilter(); });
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

void TRoomStateWithFilterForm::stateSwitchColors()
{
    auto paint = [](QToolButton* b, const QColor& c) {
        const QColor text = c.lightness() > 140 ? QColor(Qt::black) : QColor(Qt::white);
        b->setStyleSheet(u"QToolButton { background: %1; color: %2; border: 1px solid gray;"
                         u" padding: 2px; } QToolButton:!checked { background: palette(button);"
                         u" color: palette(button-text); }"_s.arg(c.name(), text.name()));
    };
    paint(dtsEmpty, m_style.samples[TRoomTileStyle::Free].back);
    paint(dtsCheckedOut, m_style.samples[TRoomTileStyle::Checkout].back);
    paint(dtsNoConsume, m_style.samples[TRoomTileStyle::Do].back);
    paint(dtsUsing, m_style.samples[TRoomTileStyle::CheckIn].back);
    paint(dtsEnd, m_style.samples[TRoomTileStyle::Finish].back);
}

void TRoomStateWithFilterForm::InitFilterControls()
{
    const QString folder = programFolder();
    const bool haveFile = QFileInfo::exists(folder + Ini::File.toString());
    stateSwitchColors();
    const int start = haveFile ? Ini::StartAmount.read(folder) : 0;
    const int end = haveFile ? Ini::EndAmount.read(folder) : 0;
    const QString suffix = haveFile ? Ini::Suffix.read(folder) : QString();

    QSignalBlocker blockFloor(tsFloor), blockType(tsRoomType), blockAmount(tsAmount);
    // Floors of the shown shop.
    while (tsFloor->count())
        tsFloor->removeTab(0);
    tsFloor->addTab(u"全部"_s);
    if (CdsDSSM && CdsDSSM->cdsFloor && CdsDSSM->cdsFloor->Active()) {
        TClientDataSet& floors = *CdsDSSM->cdsFloor;
        floors.SetFilter(cbShop->currentText().isEmpty()
                             ? u"F_SHOPID is null"_s
                             : u"F_SHOPID = "_s +
                                   TRoomStateBoardLogic::QuotedStr(cbShop->currentText()));
        floors.SetFiltered(true);
        QStringList names;
        for (floors.First(); !floors.Eof(); floors.Next())
            names << floors.FieldByName(u"F_NAME")->AsString();
        for (const QString& n : names)
            tsFloor->addTab(n);
        if (names.size() > 1) {
            chklstFloor->clear();
            for (const QString& n : names) {
                auto* item = new QListWidgetItem(n, chklstFloor);
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(Qt::Unchecked);
            }
            chklstFloor->setMaximumWidth(80 * int(names.size()));
        }
    }
    while (tsRoomType->count())
        tsRoomType->removeTab(0);
    tsRoomType->addTab(u"全部"_s);
    if (BaseDSSM && BaseDSSM->cdsT_ROOMTYPE && BaseDSSM->cdsT_ROOMTYPE->Active()) {
        TClientDataSet& types = *BaseDSSM->cdsT_ROOMTYPE;
        QStringList names;
        for (types.First(); !types.Eof(); types.Next())
            names << types.FieldByName(u"F_NAME")->AsString();
        for (const QString& n : names)
            tsRoomType->addTab(n);
        if (names.size() > 1) {
            chklstType->clear();
            for (const QString& n : names) {
                auto* item = new QListWidgetItem(n, chklstType);
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(Qt::Unchecked);
            }
        }
    }
    // Seat counts.
    TClientDataSet& amounts = m_logic.cdsAmount;
    if (!amounts.Active()) {
        amounts.FieldDefs().clear();
        amounts.AddFieldDef(u"F_ID"_s, ftString, 10);
        amounts.AddFieldDef(u"F_NAME"_s, ftString, 20);
        amounts.AddFieldDef(u"F_ORDERINDEX"_s, ftInteger);
        amounts.AddFieldDef(u"F_CHECKED"_s, ftBoolean);
        amounts.CreateDataSet();
    }
    amounts.EmptyDataSet();
    while (tsAmount->count())
        tsAmount->removeTab(0);
    tsAmount->addTab(u"全部"_s);
    for (int n = start; n <= end; ++n) {
        amounts.AppendRecord({OleVariant(QString::number(n)),
                              OleVariant(QString::number(n) + suffix), OleVariant(n),
                              OleVariant(false)});
        tsAmount->addTab(QString::number(n) + suffix);
    }
    // The technician rooms of the shop.
    while (tsWorkerRoom->count())
        tsWorkerRoom->removeTab(0);
    tsWorkerRoom->addTab(u"全部"_s);
    if (m_logic.cdsWorkerRoom.Active() && m_logic.cdsWorkerRoom.FindField(u"F_NAME")) {
        TClientDataSet& rooms = m_logic.cdsWorkerRoom;
        for (rooms.First(); !rooms.Eof(); rooms.Next())
            if (!rooms.FieldByName(u"F_NAME")->AsString().isEmpty())
                tsWorkerRoom->addTab(rooms.FieldByName(u"F_NAME")->AsString());
    }
    if (haveFile) {
        QSignalBlocker b1(dtsEmpty), b2(dtsCheckedOut), b3(dtsNoConsume), b4(dtsUsing), b5(dtsEnd);
        dtsEmpty->setChecked(Ini::EmptyChecked.read(folder));
        dtsCheckedOut->setChecked(Ini::CheckedoutChecked.read(folder));
        dtsNoConsume->setChecked(Ini::NoConsumeChecked.read(folder));
        dtsUsing->setChecked(Ini::UsingChecked.read(folder));
        dtsEnd->setChecked(Ini::EndChecked.read(folder));
        const int option = Ini::Floor.read(folder);
        tsRoomType->setMinimumWidth(0);
        tsFloor->setProperty("tag", option == 0 ? -1 : 0);
        tsRoomType->setProperty("tag", option == 1 ? -1 : 0);
        tsFloor->setCurrentIndex(option == 0 ? 0 : Ini::CurFloor.read(folder));
        tsRoomType->setCurrentIndex(option == 1 ? 0 : Ini::CurType.read(folder));
        tsAmount->setCurrentIndex(Ini::CurAmount.read(folder));
        tsWorkerRoom->setCurrentIndex(Ini::CurWorkerRoom.read(folder));
        // The stored tab sizes: widths of the tabs on top, heights of those on the left.
        auto tabSize = [](QTabBar* tabs, const char* side, int pixels) {
            tabs->setStyleSheet(u"QTabBar::tab { min-%1: %2px; }"_s.arg(
                QString::fromLatin1(side), QString::number(qMax(0, pixels))));
        };
        tabSize(tsRoomType, "width", Ini::RoomTypeTabWidth.read(folder));
        tabSize(tsFloor, "width", Ini::FloorTabWidth.read(folder));
        tabSize(tsAmount, "height", Ini::AmountTabWidth.read(folder));
        tabSize(ctcHeadShip, "width", Ini::HeadshipTabWidth.read(folder));
        tabSize(tsWorkerRoom, "height", Ini::WorkerRoomTabWidth.read(folder));
    }
    const bool rooms = m_roomState == TRoomState::Room;
    tsFloor->setVisible(rooms && tsFloor->property("tag").toInt() != -1);
    tsRoomType->setVisible(rooms && tsRoomType->property("tag").toInt() != -1);
    UpdateRoomFilter();
    ApplyQueueTabFilter();
    if (rooms)
        ApplyRoomFilter();
    else
        lblRoomState->setText(u"手牌"_s);
}

void TRoomStateWithFilterForm::writeSettings() const
{
    const QString folder = programFolder();
    Ini::EmptyChecked.write(folder, dtsEmpty->isChecked());
    Ini::CheckedoutChecked.write(folder, dtsCheckedOut->isChecked());
    Ini::NoConsumeChecked.write(folder, dtsNoConsume->isChecked());
    Ini::UsingChecked.write(folder, dtsUsing->isChecked());
    Ini::EndChecked.write(folder, dtsEnd->isChecked());
    Ini::CurType.write(folder, tsRoomType->currentIndex());
    Ini::CurAmount.write(folder, tsAmount->currentIndex());
    Ini::CurFloor.write(folder, tsFloor->currentIndex());
    Ini::CurHeadship.write(folder, ctcHeadShip->currentIndex());
    Ini::CurWorkerRoom.write(folder, tsWorkerRoom->currentIndex());
}

bool TRoomStateWithFilterForm::RestoreHeadshipTab()
{
    const QString folder = programFolder();
    if (!QFileInfo::exists(folder + Ini::File.toString()))
        return false;
    ctcHeadShip->setCurrentIndex(Ini::CurHeadship.read(folder));
    return true;
}

void TRoomStateWithFilterForm::UpdateRoomFilter()
{
    RoomFilter = {};
    if (!edtFilter->text().isEmpty())
        RoomFilter.Remark = TRoomStateBoardLogic::QuotedStr(u'%' + edtFilter->text() + u'%');
    auto chosen = [](QTabBar* tabs) {
        const int i = tabs->currentIndex();
        return i >= 0 && tabs->tabText(i) != u"全部"_s ? tabs->tabText(i) : QString();
    };
    auto idOf = [](TClientDataSet* ds, const QString& name, const QString& idField) {
        if (!ds || !ds->Active() || !ds->FindField(u"F_NAME"))
            return QString();
        const OleVariant v = ds->Lookup(u"F_NAME"_s, {OleVariant(name)}, idField);
        return v.isNull() ? QString() : v.toString();
    };
    // A name that is not found gives an empty id: no room then passes.
    if (const QString floor = chosen(tsFloor); !floor.isEmpty())
        RoomFilter.FloorAutoIds = TRoomStateBoardLogic::InList(
            {idOf(CdsDSSM ? CdsDSSM->cdsFloor : nullptr, floor, u"F_AUTOID"_s)});
    if (const QString type = chosen(tsRoomType); !type.isEmpty())
        RoomFilter.RoomTypeIds = TRoomStateBoardLogic::InList(
            {idOf(BaseDSSM ? BaseDSSM->cdsT_ROOMTYPE : nullptr, type, u"F_ID"_s)});
    if (const QString amount = chosen(tsAmount); !amount.isEmpty())
        RoomFilter.RoomAmounts =
            TRoomStateBoardLogic::InList({idOf(&m_logic.cdsAmount, amount, u"F_ID"_s)});
    QStringList on;
    if (dtsEmpty->isChecked())
        on << u"空闲"_s;
    if (dtsNoConsume->isChecked())
        on << u"未点单"_s;
    if (dtsCheckedOut->isChecked())
        on << u"已结账"_s;
    if (dtsUsing->isChecked())
        on << u"使用中"_s;
    if (dtsEnd->isChecked())
        on << u"已完成"_s;
    RoomFilter.States = TRoomStateBoardLogic::InList(on);
    if (isVisible())
        RefreshView();
}

void TRoomStateWithFilterForm::ApplyRoomFilter()
{
    m_logic.ApplyRoomFilter(RoomFilter);
    if (m_logic.cdsRoom.Active() && m_logic.cdsHandBrand.Active())
        UpdateCounters(-1);
}

void TRoomStateWithFilterForm::ApplyHandBrandFilter()
{
    m_logic.ApplyHandBrandFilter(rswChecked(lstHandBrandState), chkOnlyActivated->isChecked(),
                                 chkIsTakeFirst->isChecked(), chkIsGroupID->isChecked());
}

void TRoomStateWithFilterForm::ApplyRoomStateSetup()
{
    m_style = TRoomTileStyle::load(programFolder());
    IsAutoRefresh = true;
    m_refreshSecond = m_style.refreshInterval();
    Timer1->setInterval(m_refreshSecond * 1000);
    Timer1->setSingleShot(false);
    lvRoom->setTileSize(m_style.tileSize);
    stateSwitchColors();
    if (!m_loadTask.isNull() || FLastRoomCount > 0)
        Timer1->start();
}

void TRoomStateWithFilterForm::ShowRoomStateSetup()
{
    const bool running = Timer1->isActive();
    Timer1->stop();
    TRoomStateSetupForm setup(programFolder(), this);
    if (setup.exec() == QDialog::Accepted) {
        ApplyRoomStateSetup();
        FLastRoomCount = 0;
        FLastHandBrandCount = 0;
        RefreshView();
    }
    if (running && IsAutoRefresh)
        Timer1->start();
}

bool TRoomStateWithFilterForm::CheckShop() const
{
    if (m_curShopId != m_thisShopId) {
        MsgBox(u"您不能对其它店数据进行操作!"_s, MB::ICONINFORMATION);
        return false;
    }
    return true;
}

void TRoomStateWithFilterForm::shopChooserChanged()
{
    if (CdsDSSM && CdsDSSM->cdsFloor && CdsDSSM->cdsFloor->Active()) {
        CdsDSSM->cdsFloor->SetFilter(
            cbShop->currentText().isEmpty()
                ? u"1 = 2"_s
                : u"F_SHOPID = "_s + TRoomStateBoardLogic::QuotedStr(cbShop->currentText()));
        CdsDSSM->cdsFloor->SetFiltered(true);
    }
    if (isVisible())
        LoadDataSource();
}

void TRoomStateWithFilterForm::setRoomMode(bool aRooms)
{
    m_roomState = aRooms ? TRoomState::Room : TRoomState::HandBrand;
    FLastRoomCount = 0;
    FLastHandBrandCount = 0;
    m_tiles.clear();
    lvRoom->setCount(0);
    lblRoomState->setText(aRooms ? u"房态"_s : u"手牌"_s);
    QCoreApplication::processEvents();
    try {
        TRoomRuleClient proxy;
        proxy.AsyncNotifyGenerateRoom(gShopID);
    } catch (const std::exception&) {
        // The server's notice only makes the other stations look again; this board loads
        // its tiles of the new kind itself below.
    }
    LoadDataSource();
}

void TRoomStateWithFilterForm::RoomDataChanged()
{
    runGuarded(u"TRoomStateWithFilterForm.RoomDataChanged"_s, [this] { RefreshRoomState(); });
}

void TRoomStateWithFilterForm::RefreshRoomState()
{
    TKivBackgroundWorker::GetJsonRoomData();
    Label1->setText(gLastRoomRefreshTime);
    LoadDataSource();
}

void TRoomStateWithFilterForm::LoadDataSource()
{
    if (FIsRunningTask)
        return;
    if (IsReconnecting() || m_ticks.elapsed() - KeydownDatetime < 1000)
        return;
    FIsRunningTask = true;
    if (!m_logic.cdsHeadShip.Active() || m_logic.cdsHeadShip.IsEmpty()) {
        m_logic.LoadQueueMasterData(gShopID);
        m_queuePanel->RefreshMasterData();
    }
    m_headShipTabsLoaded = false;
    if (gSystemParameter.IsSingelStoreChain) {
        m_curShopId.clear();
        m_thisShopId.clear();
    } else {
        m_curShopId = gShopID;
        m_thisShopId = cbShop->currentText().isEmpty() ? m_curShopId : cbShop->currentText();
    }
    FCurrentSelectIndex = lvRoom->currentIndex();
    lvRoom->setTileSize(m_style.tileSize);
    lvRoom->setRowGap(10);

    const TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
    TBoardLoadParams p;
    QString date;
    GetWorkerQueueBusinessDay(p.StartDate, p.EndDate, date);
    const QDateTime now = Clock::currentDateTime();
    TRoomStateBoardLogic::BusinessDayWindow(BusinessStartTime(), BusinessEndTime(), now,
                                            p.BusinessStart, p.BusinessEnd);
    p.TodayStart = now.date().toString(u"yyyy-MM-dd"_s) + u" 00:00:00"_s;
    p.TodayEnd = now.date().toString(u"yyyy-MM-dd"_s) + u" 23:59:59"_s;
    p.ShopId = m_thisShopId;
    p.ChooserShopId = cbShop->currentText();
    p.IsRoomChecked = rbRoom->isChecked();
    p.HasRight231 = CheckRightWithMessage(gPopedomValue, 231, oNoPopedomMsg);
    p.FormatDefaultTeaTypeForSql = rswQuotedList(shop.DefaultTeaType);
    p.FormatDefaultGoodsForSql = rswQuotedList(shop.DefaultQueueGoodsId);
    p.MinisterCostHeadShipIds = m_logic.MinisterCostHeadShipIds;
    p.IsUseRFIDDeiver = shop.IsUseRFIDDeiver;
    p.IsUseRoomStateViewReceiveTime = shop.IsUseRoomStateViewReceiveTime;
    p.IsDestineCombineWorkerQueue = shop.IsDestineCombineWorkerQueue;
    p.IsDepurate = shop.IsDepurate;
    p.DepurateType = shop.DepurateType;
    p.IsUseBathhouseMode = shop.IsUseBathhouseMode;
    p.EntryStatisticType = shop.EntryStatisticType;
    p.IsUseWorkerQueue = shop.IsUseWorkerQueue;
    p.WorkerQueueType = shop.WorkerQueueType;
    p.IsUseTeaBill = shop.IsUseTeaBill;
    p.IsUseStopClock = shop.IsUseStopClock;

    if (CdsDSSM && CdsDSSM->cdsJsonRoom) {
        m_logic.TakeRooms(*CdsDSSM->cdsJsonRoom);
    } else {
        const TClientDataSet none;
        m_logic.TakeRooms(none);
    }
    if (!m_loadTask.isNull())
        m_loadTask.cancel();
    m_loadTask = {};
    bbtnRefresh->setEnabled(false);
    FIsDraging = false;
    // The task takes its own copy of what it asks for; it never reads the window.
    m_loadTask = OmniEventMonitor()->run(u"LoadDataSource"_s, p.toMap(), [p](TTaskContext& c) {
        TRoomStateBoardLogic::LoadDataSourceTask(c, p);
    });
    const bool rooms = rbRoom->isChecked();
    gbRoomState->setVisible(rooms);
    tsAmount->setVisible(rooms);
    tsRoomType->setVisible(rooms && tsRoomType->property("tag").toInt() != -1);
    tsFloor->setVisible(rooms && tsFloor->property("tag").toInt() != -1);
    Timer1->setInterval(m_refreshSecond * 1000);
    if (IsAutoRefresh)
        Timer1->start();
}

void TRoomStateWithFilterForm::OmniEventMonitorTaskMessage(const TBackgroundTask& aTask, int aId,
                                                           const QVariant& aValue)
{
    if (aTask.name() != u"LoadDataSource"_s)
        return;
    const bool rooms = m_roomState == TRoomState::Room;
    int effects = 0;
    try {
        effects = m_logic.Merge(aId, aValue, rooms, m_style.roomCall, m_curShopId == m_thisShopId);
    } catch (...) {
        // A message that cannot be merged leaves its dataset as it is; the next load mends it.
    }
    if (aId == BoardMsg::Finish)
        effects |= TRoomStateBoardLogic::Finished;
    try {
        applyMergeEffects(effects);
    } catch (...) {
    }
}

void TRoomStateWithFilterForm::OmniEventMonitorTaskTerminated(const TBackgroundTask& aTask)
{
    // A load that ended without its FINISH (stopped, or died) must not keep the board from
    // ever loading again.
    if (aTask == m_loadTask && FIsRunningTask) {
        FIsRunningTask = false;
        bbtnRefresh->setEnabled(true);
    }
    TBaseForm::OmniEventMonitorTaskTerminated(aTask);
}

void TRoomStateWithFilterForm::applyMergeEffects(int e)
{
    using L = TRoomStateBoardLogic;
    if (e & (L::RefreshRooms | L::RefreshHandBrands))
        RefreshView();
    if (e & L::BuildHeadShipTabs)
        buildHeadShipTabs();
    if (e & L::DrawGrid)
        DrawGrid();
    if (e & L::ConsumeLines)
        FilterConsumeState();
    if (e & L::PriorQueue)
        BuildPriorQueue();
    if (e & L::Counters)
        UpdateCounters(m_logic.FGuestCount);
    if (e & L::RepaintQueue)
        pnlQueue->update();
    if (e & L::Finished) {
        FIsRunningTask = false;
        bbtnRefresh->setEnabled(true);
    }
}

void TRoomStateWithFilterForm::buildHeadShipTabs()
{
    QSignalBlocker block(ctcHeadShip);
    while (ctcHeadShip->count())
        ctcHeadShip->removeTab(0);
    ctcHeadShip->addTab(u"全部"_s);
    TClientDataSet& heads = m_logic.cdsHeadShipTmp;
    TClientDataSet& queue = m_logic.cdsVWorkerQueueTmp;
    if (heads.Active() && queue.Active() && heads.FindField(u"F_ID") &&
        queue.FindField(u"F_HEADSHIPID")) {
        QSet<QString> inQueue;
        for (queue.First(); !queue.Eof(); queue.Next())
            inQueue.insert(queue.FieldByName(u"F_HEADSHIPID")->AsString());
        for (heads.First(); !heads.Eof(); heads.Next())
            if (inQueue.contains(heads.FieldByName(u"F_ID")->AsString()))
                ctcHeadShip->addTab(heads.FieldByName(u"F_NAME")->AsString());
    }
    RestoreHeadshipTab();
    m_headShipTabsLoaded = true;
}

bool TRoomStateWithFilterForm::isOtherWindowShowing(const QStringList& aClasses) const
{
    for (const QString& c : aClasses) {
        const QWidget* w = TFormRegistry::Form(c);
        if (w && w->isVisible())
            return true;
    }
    return false;
}

void TRoomStateWithFilterForm::RefreshView()
{
    if (!isVisible())
        return;
    if (m_roomState == TRoomState::Room) {
        if (m_logic.cdsRoom.Active()) {
            ApplyRoomFilter();
            FillRoomTiles();
        }
        pnlFilter->hide();
        pnlHandBrand->hide();
    } else {
        if (m_logic.cdsHandBrand.Active()) {
            ApplyHandBrandFilter();
            FillHandBrandTiles();
        }
        pnlHandBrand->show();
    }
    const QStringList busy{u"TCashForm"_s,         u"TCashProForm"_s,      u"TReceiveBrowseForm"_s,
                           u"TClientBrowseForm"_s, u"TInputReceiveForm"_s, u"TReceiveChangeForm"_s};
    if (!isOtherWindowShowing(busy)) {
        lvRoom->setEnabled(true);
        if (isActiveWindow())
            lvRoom->setFocus();
        if (FCurrentSelectIndex >= 0 && FCurrentSelectIndex < lvRoom->count())
            lvRoom->setCurrentIndex(FCurrentSelectIndex);
    } else if (isOtherWindowShowing({u"TCashForm"_s, u"TCashProForm"_s})) {
        lvRoom->setEnabled(false);
    }
}

TTileContext TRoomStateWithFilterForm::tileContext(bool aPrepared) const
{
    TTileContext c;
    c.style = &m_style;
    c.prepared = aPrepared;
    c.now = Clock::currentDateTime();
    c.refreshTime = QDateTime::fromString(gLastRoomRefreshTime, u"yyyy-MM-dd HH:mm:ss"_s);
    c.IsUseRoomStateViewReceiveTime = gShopWorkerQueueParameter.IsUseRoomStateViewReceiveTime;
    c.EnableHandBrandActivate = gShopWorkerQueueParameter.EnableHandBrandActivate;
    c.isLocked = [this](const QString& id) { return m_logic.IsHandBrandLocked(id); };
    c.handBrandUsedTime = [this, now = c.now](const QString& show) {
        return m_logic.GetHandBrandUsedTime(show, m_thisShopId, now);
    };
    return c;
}

void TRoomStateWithFilterForm::fillTiles(TClientDataSet& rows, bool aHandBrand, int& aLastCount)
{
    IsNotDrawItem = true;
    const TTileContext context = tileContext(true);
    const int count = rows.RecordCount();
    // The same rows keep their tiles: only a tile whose record changed is replaced and
    // painted again. Another number of rows, a switch of kind or a new style builds anew.
    const bool rebuild = count != aLastCount || aLastCount == 0 || int(m_tiles.size()) != count;
    if (rebuild) {
        m_tiles.clear();
        m_tiles.reserve(size_t(count));
    }
    int i = 0;
    for (rows.First(); !rows.Eof(); rows.Next(), ++i) {
        TRoomDrawData d = aHandBrand ? PrepareHandBrandDrawData(rows, context)
                                     : PrepareRoomDrawData(rows, context);
        if (rebuild) {
            m_tiles.push_back(std::make_unique<TRoomDrawData>(std::move(d)));
        } else if (!(*m_tiles[size_t(i)] == d)) {
            m_tiles[size_t(i)] = std::make_unique<TRoomDrawData>(std::move(d));
            lvRoom->updateTile(i);
        }
    }
    aLastCount = count;
    if (rebuild) {
        m_paintCounts.assign(size_t(count), 0);
        lvRoom->setCount(count);
    }
    IsNotDrawItem = false;
    FRoomUpdateResize = false;
}

void TRoomStateWithFilterForm::FillRoomTiles()
{
    if (IsBusy() || FIsDraging || !m_logic.cdsRoom.Active())
        return;
    if (m_roomState != TRoomState::Room)
        FLastRoomCount = 0;
    m_roomState = TRoomState::Room;
    fillTiles(m_logic.cdsRoom, false, FLastRoomCount);
}

void TRoomStateWithFilterForm::FillHandBrandTiles()
{
    if (IsBusy() || !m_logic.cdsHandBrand.Active())
        return;
    m_roomState = TRoomState::HandBrand;
    fillTiles(m_logic.cdsHandBrand, true, FLastHandBrandCount);
}

const TRoomDrawData* TRoomStateWithFilterForm::TileData(int aIndex) const
{
    return aIndex >= 0 && aIndex < int(m_tiles.size()) ? m_tiles[size_t(aIndex)].get() : nullptr;
}

int TRoomStateWithFilterForm::TilePaintCount(int aIndex) const
{
    return aIndex >= 0 && aIndex < int(m_paintCounts.size()) ? m_paintCounts[size_t(aIndex)] : 0;
}

void TRoomStateWithFilterForm::paintTile(QPainter& p, int aIndex, const QRect& r, bool aSelected)
{
    if (IsNotDrawItem)
        return;
    const TRoomDrawData* record = TileData(aIndex);
    if (!record)
        return;
    if (aIndex < int(m_paintCounts.size()))
        ++m_paintCounts[size_t(aIndex)];
    const bool prepared = gShopWorkerQueueParameter.EnableOptimizationDraw;
    TRoomDrawData direct;
    const TRoomDrawData* d = record;
    if (!prepared) {
        // Direct mode: the tile's row, worked out again at every paint.
        TClientDataSet& rows = record->IsHandBrand ? m_logic.cdsHandBrand : m_logic.cdsRoom;
        const QString key = record->IsHandBrand ? u"F_SHOWID"_s : u"F_ROOMSHOWID"_s;
        if (!rows.Active() || !rows.Locate(key, OleVariant(record->Caption)))
            return;
        const TTileContext c = tileContext(false);
        direct =
            record->IsHandBrand ? PrepareHandBrandDrawData(rows, c) : PrepareRoomDrawData(rows, c);
        d = &direct;
    } else if (d->IsUsedTimeFigure && !d->RoomAwokeTime.isEmpty()) {
        direct = *d;
        direct.RoomAwokeTime =
            m_logic.GetHandBrandUsedTime(d->Caption, m_thisShopId, Clock::currentDateTime());
        d = &direct;
    }
    TTilePaintState ps;
    ps.selected = aSelected;
    ps.selectJoinID = SelectJoinID;
    ps.prepared = prepared;
    const QString call = d->IsHandBrand ? QString() : m_logic.RoomCallText(d->Caption);
    if (m_style.roomCall && !call.isEmpty()) {
        ps.calling = true;
        ps.callColor = RoomCallColor;
        ps.callText = call;
    }
    TRoomTilePainter::Paint(p, r, *d, m_style, ps);
}

void TRoomStateWithFilterForm::UpdateCounters(int aGuestCount)
{
    const TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
    const TRoomStateBoardLogic::TCounterTexts t =
        m_logic.UpdateCounters(aGuestCount, HasRight(231), shop.IsUseBathhouseMode,
                               shop.OverTimeByBeginClock, Clock::currentDateTime());
    cbIsOnlyShowWait->setText(t.wait);
    cbIsOnlyShowOverTime->setText(t.overTime);
    if (!t.amount.isEmpty())
        lblAmount->setText(t.amount);
    lblHandBrandFree->setText(t.handBrandFree);
    lblHandBrandUse->setText(t.handBrandUse);
    if (t.stateCaptions.size() == 5) {
        dtsEmpty->setText(t.stateCaptions[0]);
        dtsNoConsume->setText(t.stateCaptions[1]);
        dtsUsing->setText(t.stateCaptions[2]);
        dtsEnd->setText(t.stateCaptions[3]);
        dtsCheckedOut->setText(t.stateCaptions[4]);
        lblRoomFree->setText(t.roomFree);
        lblRoomUse->setText(t.roomUse);
    }
}

void TRoomStateWithFilterForm::Timer1Timer()
{
    Timer1->stop();
    const auto restart = qScopeGuard([this] {
        if (IsAutoRefresh)
            Timer1->start();
    });
    if (IsNotDrawItem || !isActiveWindow())
        return;
    if (isOtherWindowShowing({u"TCashForm"_s, u"TReceiveBrowseForm"_s, u"TClientBrowseForm"_s}))
        return;
    RefreshRoomState();
    // The copies in the documents folder are for other programs; a failure to write them
    // never stops the board.
    try {
        m_queuePanel->SaveConsumeDataToFile();
    } catch (...) {
    }
    try {
        m_queuePanel->WorkerQueueToJPG();
    } catch (...) {
    }
}

std::function<bool(int, const QString&, const QString&)>& TRoomStateWithFilterForm::TempAuthorization()
{
    static std::function<bool(int, const QString&, const QString&)> hook;
    return hook;
}

TQueuePanelHost TRoomStateWithFilterForm::queuePanelHost()
{
    TQueuePanelHost h;
    h.CurShopId = [this] { return m_curShopId.isEmpty() ? gShopID : m_curShopId; };
    h.StationShopId = [] { return gShopID; };
    h.TempAuthorization = [](int right, const QString& from, const QString& summary) {
        const auto& ask = TempAuthorization();
        return ask && ask(right, from, summary);
    };
    h.CheckShop = [this] { return CheckShop(); };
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
    h.StopStateHints = [this] { m_style.stateHintForm = false; };
    h.AddNote = [this](const QString& line) { mmTag->appendPlainText(line); };
    h.FilterRoomsByShowIds = [this](const QString& rooms) {
        if (rooms.isEmpty()) {
            ApplyRoomFilter();
        } else if (m_logic.cdsRoom.Active()) {
            m_logic.cdsRoom.SetFilter(u"F_ROOMSHOWID in ( "_s + rooms + u" )"_s);
            m_logic.cdsRoom.SetFiltered(true);
        }
        FillRoomTiles();
    };
    return h;
}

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

void TRoomStateWithFilterForm::ApplyQueueTabFilter()
{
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

void TRoomStateWithFilterForm::tmrRoomCallColorTimer()
{
    if (!isVisible() || !m_style.roomCall || !m_logic.cdsVRoomCall.Active() ||
        m_logic.cdsVRoomCall.IsEmpty())
        return;
    RoomCallColor =
        RoomCallColor == m_style.roomCallColor1 ? m_style.roomCallColor2 : m_style.roomCallColor1;
    for (int i = 0; i < int(m_tiles.size()); ++i)
        if (!m_tiles[size_t(i)]->IsHandBrand &&
            !m_logic.RoomCallText(m_tiles[size_t(i)]->Caption).isEmpty())
            lvRoom->updateTile(i);
}

void TRoomStateWithFilterForm::showEvent(QShowEvent* event)
{
    TBaseForm::showEvent(event);
    if (m_firstShow) {
        m_firstShow = false;
        // The windows other parts register by now.
        UpdateButtons();
        // The one-line technician information stands in for the floating hint.
        m_queuePanel->WorkerInfoLabel()->setVisible(!m_style.stateHintForm);
        QTimer::singleShot(0, this, [this] {
            runGuarded(u"TRoomStateWithFilterForm.FormShow"_s, [this] { RefreshRoomState(); });
        });
    }
}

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

void TRoomStateWithFilterForm::buildButtons(QBoxLayout* aRoot, QBoxLayout* aRow)
{
    pnlTag = new QWidget(this);
    pnlTag->setObjectName(u"pnlTag"_s);
    auto* tag = new QVBoxLayout(pnlTag);
    tag->setContentsMargins(0, 0, 0, 0);
    auto* tagTitle = new QHBoxLayout;
    tagTitle->addWidget(new QLabel(u"便签(播报类型:提醒)"_s, pnlTag), 1);
    auto tagButton = [this](const QString& aName, const QString& aText, const QString& aHint) {
        auto* b = new QPushButton(aText, pnlTag);
        b->setObjectName(aName);
        b->setToolTip(aHint);
        return b;
    };
    bbtnSpeak = tagButton(u"bbtnSpeak"_s, u"播报"_s, u"语音播报"_s);
    bbtnClearTag = tagButton(u"bbtnClearTag"_s, u"清空"_s, u"清空便签"_s);
    bbtnCloseTag = tagButton(u"bbtnCloseTag"_s, u"X"_s, u"关闭便签"_s);
    for (QPushButton* b : {bbtnSpeak, bbtnClearTag, bbtnCloseTag})
        tagTitle->addWidget(b);
    tag->addLayout(tagTitle);
    mmTag = new QPlainTextEdit(pnlTag);
    mmTag->setObjectName(u"mmTag"_s);
    mmTag->setMaximumHeight(90);
    tag->addWidget(mmTag);
    pnlTag->hide();
    aRoot->insertWidget(aRoot->count() - 1, pnlTag);

    Panel3 = new QWidget(this);
    Panel3->setObjectName(u"Panel3"_s);
    auto* row = new QHBoxLayout(Panel3);
    row->setContentsMargins(0, 0, 0, 0);
    auto button = [this, row](const QString& aName, const QString& aText) {
        auto* b = new QPushButton(aText, Panel3);
        b->setObjectName(aName);
        b->setAutoDefault(false);
        // The row never makes the board wider than the screen gives it.
        b->setMinimumWidth(24);
        row->addWidget(b);
        return b;
    };
    bbtnEdit = button(u"bbtnEdit"_s, u"开单/消费(+)"_s);
    bbtnFastInvoice = button(u"bbtnFastInvoice"_s, u"快速开单(*)"_s);
    bbtnInputWorker = button(u"bbtnInputWorker"_s, u"派工(-)"_s);
    btnOpenCheckout = button(u"btnOpenCheckout"_s, u"刷手牌(F12)"_s);
    btnGroup = button(u"btnGroup"_s, u"组团(&G)"_s);
    bbtnReceiveBrowse = button(u"bbtnReceiveBrowse"_s, u"未结帐单(&W)"_s);
    bbtnClient = button(u"bbtnClient"_s, u"新增会员(&H)"_s);
    bbtnSupplement = button(u"bbtnSupplement"_s, u"充值续卡(&C)"_s);
    bbtnMemberAmply = button(u"bbtnMemberAmply"_s, u"综合信息(&Z)"_s);
    bbtnClientFind = button(u"bbtnClientFind"_s, u"查找会员(&F)"_s);
    btnFindWorker = button(u"btnFindWorker"_s, u"查技师(F11)"_s);
    btnLock = button(u"btnLock"_s, u"锁定(Ctrl+L)"_s);
    row->addStretch();
    bbtnClose = button(u"bbtnClose"_s, u"关闭(&R)"_s);
    btnHandleOnlineDestine = button(u"btnHandleOnlineDestine"_s, u"在线预约处理"_s);
    aRow->addWidget(Panel3, 1);
    // The group button is on while the grouping window is part of the station (TRoomTileDrop).
    btnGroup->setEnabled(false);

    auto onClick = [this](QPushButton* aButton, std::function<void()> aRun) {
        guardedConnect(aButton, &QPushButton::clicked, this, [aRun] { aRun(); });
    };
    onClick(bbtnClose, [this] { close(); });
    onClick(bbtnEdit, [this] { m_tileActions->bbtnEditClick(); });
    onClick(bbtnFastInvoice, [this] { m_tileActions->bbtnFastInvoiceClick(); });
    onClick(bbtnReceiveBrowse, [this] { m_tileActions->pmiReceiveBrowseClick(); });
    onClick(bbtnClient, [this] { m_tileActions->pmiClientBrowseClick(); });
    onClick(bbtnSupplement, [this] { m_tileActions->pmiSupplementClick(); });
    onClick(bbtnMemberAmply, [this] { m_tileActions->pmiMemberAmplyClick(); });
    onClick(btnOpenCheckout, [this] { m_tileActions->btnOpenCheckoutClick(); });
    onClick(bbtnInputWorker, [this] {
        m_tileActions->Dispatch().ShowDispatchForm(TRoomTileDispatch::TOpener::NewBill);
    });
    onClick(btnFindWorker, [this] { m_tileActions->Dispatch().btnFindWorkerClick(); });
    onClick(bbtnClientFind, [this] { bbtnClientFindClick(); });
    onClick(btnHandleOnlineDestine, [this] { btnHandleOnlineDestineClick(); });
    onClick(btnLock, [this] { btnLockClick(); });
    onClick(bbtnCloseTag, [this] {
        pnlTag->hide();
        if (auto* pages = findChild<QWidget*>(u"pgcPriorQueueWorker"_s))
            pages->show();
    });
    onClick(bbtnClearTag, [this] { mmTag->clear(); });
    onClick(bbtnSpeak, [this] { bbtnSpeakClick(); });
}

void TRoomStateWithFilterForm::InitBoard()
{
    const TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
    TRoomTileActions& a = *m_tileActions;
    auto item = [&a](const QString& aName) { return a.Item(aName); };
    for (const QString& n : {u"pmmiBangWeiVisble"_s})
        if (QAction* i = item(n))
            i->setVisible(shop.IsUseBangWeiDoorLock);
    if (QAction* i = item(u"pmmiCoustorSeat"_s))
        i->setVisible(shop.IsUseRFIDDeiver);
    for (const QString& n :
         {u"pmmiIssuingCards"_s, u"pmmiCollectCards"_s, u"pmmiCheckoutByCabinetLock"_s})
        if (QAction* i = item(n))
            i->setVisible(shop.IsUseCabinetLock);
    if (QAction* i = item(u"pmmiCaseHistory"_s))
        i->setVisible(HasRight(94) && HasRight(93));

    // Rights: the tile menu's items here, the buttons with their windows below.
    const auto hasRight = [](int aRight) { return HasRight(aRight); };
    for (const TRoomStateBoardLogic::TControlRight& r : TRoomStateBoardLogic::ControlRights())
        if (QAction* i = item(r.Control);
            i && !TRoomStateBoardLogic::ControlAllowed(r.Control, hasRight))
            i->setEnabled(false);
    cbShop->setEnabled(TRoomStateBoardLogic::ControlAllowed(u"cbShop"_s, hasRight));
    UpdateButtons();
    lblAmount->setVisible(HasRight(231));

    // Without the online reservation service its button goes and the close button takes
    // its place.
    const bool online = TRoomStateBoardLogic::OnlineDestineConfigured(
        shop.OnlineDestineTenantId, shop.OnlineDestineTenantCode, shop.OnlineDestineBaseUri,
        shop.OnlineDestineGetCodeInterface, shop.OnlineDestineAckInterface);
    btnHandleOnlineDestine->setVisible(online);
    if (!online) {
        auto* row = static_cast<QHBoxLayout*>(Panel3->layout());
        row->removeWidget(btnHandleOnlineDestine);
        row->removeWidget(bbtnClose);
        row->addWidget(bbtnClose);
        row->addWidget(btnHandleOnlineDestine);
    }
    // The lock button is offered where the station's folder holds the marker file.
    btnLock->setVisible(QFileInfo::exists(QDir(programFolder()).filePath(u"NewLock"_s)));
    if (!shop.IsUseWorkerQueue) {
        cbIsOnlyShowWait->setChecked(false);
        cbIsOnlyShowOverTime->setChecked(false);
        cbIsOnlyShowWait->hide();
        cbIsOnlyShowOverTime->hide();
    }
}

void TRoomStateWithFilterForm::UpdateButtons()
{
    const TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
    const auto hasRight = [](int aRight) { return HasRight(aRight); };
    // A button is on when the user may use it and the window behind it is part of the
    // station.
    const QList<QPair<QPushButton*, QString>> buttons = {
        {bbtnEdit, {}},
        {bbtnFastInvoice, u"TFastInvoiceForm"_s},
        {btnOpenCheckout, {}},
        {bbtnReceiveBrowse, u"TReceiveBrowseForm"_s},
        {bbtnClientFind, u"TClientBrowseForm"_s},
        {bbtnMemberAmply, u"TMemberAmplyForm"_s},
        {bbtnClient, u"TClientEdiTForm"_s},
        {bbtnSupplement, shop.EnableOnlineMemberService ? u"TSupplementEdiTOnlineForm"_s
                                                        : u"TSupplementEdiTForm"_s},
        {bbtnInputWorker, u"TDispatchForm"_s},
        {btnFindWorker, u"TFindWorkerForm"_s},
        {btnHandleOnlineDestine, u"TOnlineDestineForm"_s},
    };
    for (const auto& [button, window] : buttons)
        button->setEnabled(TRoomStateBoardLogic::ControlAllowed(button->objectName(), hasRight) &&
                           (window.isEmpty() || TFormRegistry::IsRegistered(window)));
    if (!shop.IsUseWorkerQueue)
        bbtnInputWorker->setEnabled(false);
}

bool TRoomStateWithFilterForm::lockWindowExists() const
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("TLockForm"))
            return true;
    return false;
}

bool TRoomStateWithFilterForm::IsScreenLocked() const
{
    if (ScreenLocked)
        return ScreenLocked();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->inherits("TMainForm"))
            continue;
        bool unlocked = true;
        if (!QMetaObject::invokeMethod(w, "IsUnlock", Q_RETURN_ARG(bool, unlocked)))
            return lockWindowExists();
        return !unlocked;
    }
    return true;
}

void TRoomStateWithFilterForm::ToggleQueuePanel()
{
    pnlQueue->setVisible(pnlQueue->isHidden());
}

bool TRoomStateWithFilterForm::IsQueuePanelShown() const
{
    return !pnlQueue->isHidden();
}

bool TRoomStateWithFilterForm::FormKeyUp(int aKey, Qt::KeyboardModifiers aModifiers)
{
    if (IsScreenLocked())
        return false;
    const Qt::KeyboardModifiers mods =
        aModifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (aKey == Qt::Key_F3 && mods == Qt::AltModifier) {
        ToggleQueuePanel();
        return true;
    }
    if (aKey == Qt::Key_L && mods == Qt::ControlModifier) {
        btnLockClick();
        return true;
    }
    if (aKey == Qt::Key_Q && mods == Qt::ControlModifier) {
        m_tileActions->bbtnFastInvoiceClick();
        return true;
    }
    if (aKey == Qt::Key_F11 && mods == Qt::NoModifier) {
        m_tileActions->Dispatch().btnFindWorkerClick();
        return true;
    }
    if (aKey == Qt::Key_F8 && mods == Qt::NoModifier && gShopWorkerQueueParameter.IsHandBrandOverTime) {
        std::unique_ptr<QWidget> form(TFormRegistry::Create(u"TReceiveOverTimeForm"_s, this));
        if (auto* d = qobject_cast<QDialog*>(form.get()))
            d->exec();
        return true;
    }
    return false;
}

bool TRoomStateWithFilterForm::FormKeyPress(QChar aKey)
{
    if (aKey == u'/' && gShopWorkerQueueParameter.IsUseCabinetLock) {
        ReadCabinetLockCardId();
        return true;
    }
    return false;
}

bool TRoomStateWithFilterForm::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    const QEvent::Type type = aEvent->type();
    if (type == QEvent::Resize && aWatched == lvRoom) {
        runGuarded(u"TRoomStateWithFilterForm.FormResize"_s, [this] { FormResize(); });
        return false;
    }
    if (type == QEvent::MouseButtonRelease &&
        (aWatched == lblHandBrandFree || aWatched == lblHandBrandUse)) {
        if (gShopWorkerQueueParameter.IsUseBathhouseMode)
            runGuarded(u"TRoomStateWithFilterForm.lblHandBrandFreeClick"_s, [this] {
                std::unique_ptr<QWidget> form(TFormRegistry::Create(u"TEntryStatisticForm"_s, this));
                if (auto* d = qobject_cast<QDialog*>(form.get()))
                    d->exec();
            });
        return false;
    }
    if (type != QEvent::KeyRelease && type != QEvent::KeyPress)
        return false;
    auto* w = qobject_cast<QWidget*>(aWatched);
    // Only the keys of this window, once each (a key reaches the filter for every widget
    // it passes on its way up).
    if (!w || w->window() != this || w != QApplication::focusWidget())
        return false;
    auto* e = static_cast<QKeyEvent*>(aEvent);
    if (type == QEvent::KeyRelease && !e->isAutoRepeat()) {
        bool handled = false;
        runGuarded(u"TRoomStateWithFilterForm.FormKeyUp"_s,
                   [&] { handled = FormKeyUp(e->key(), e->modifiers()); });
        return handled;
    }
    if (type == QEvent::KeyPress && e->text().size() == 1) {
        if (w == m_queuePanel->CommandEdit())
            HideBalloonHint();
        bool handled = false;
        runGuarded(u"TRoomStateWithFilterForm.FormKeyPress"_s,
                   [&] { handled = FormKeyPress(e->text().at(0)); });
        return handled;
    }
    return false;
}

void TRoomStateWithFilterForm::bbtnClientFindClick()
{
    if (!CheckRightWithMessage(gPopedomValue, 6, oNoPopedomMsg)) {
        MsgBox(oNoPopedomMsg);
        return;
    }
    QWidget* browser = TFormRegistry::Ensure(u"TClientBrowseForm"_s, nullptr);
    if (!browser)
        return;
    if (browser->property("FindValue").toString().isEmpty())
        browser->setProperty("FindValue", u"-1"_s);
    browser->show();
    std::unique_ptr<QWidget> find(TFormRegistry::Create(u"TClientFindForm"_s, this));
    auto* dialog = qobject_cast<QDialog*>(find.get());
    if (!dialog || dialog->exec() != QDialog::Accepted)
        return;
    if (auto* id = dialog->findChild<QLineEdit*>(u"edtID"_s))
        browser->setProperty("FindValue", id->text());
}

void TRoomStateWithFilterForm::btnHandleOnlineDestineClick()
{
    std::unique_ptr<QWidget> form(TFormRegistry::Create(u"TOnlineDestineForm"_s, this));
    if (auto* d = qobject_cast<QDialog*>(form.get()))
        d->exec();
}

void TRoomStateWithFilterForm::btnLockClick()
{
    if (lockWindowExists())
        return;
    if (LockScreen) {
        LockScreen();
        return;
    }
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("TMainForm")) {
            QMetaObject::invokeMethod(w, "LockScreen");
            return;
        }
}

void TRoomStateWithFilterForm::ReadCabinetLockCardId()
{
    if (!CheckShop() || !ReadCabinetCard)
        return;
    const int type = gShopWorkerQueueParameter.CabinetLockType;
    TClientDataSet* tags = CdsDSSM ? CdsDSSM->cdsHandBrand : nullptr;
    if (!tags || !tags->Active())
        return;
    lstHandBrandState->setEnabled(false);
    const auto back = qScopeGuard([this] { lstHandBrandState->setEnabled(true); });
    const QString card = ReadCabinetCard(type);
    if (card.isEmpty())
        return;
    const QString field = tags->FindField(u"F_CABINETLOCKCARDID") ? u"F_CABINETLOCKCARDID"_s
                                                                  : u"F_CARDID"_s;
    const OleVariant tag = tags->Lookup(field, {OleVariant(card)}, u"F_ID"_s);
    // A card that matches no hand tag does nothing.
    if (tag.isNull() || !HasRight(34))
        return;
    const QString handBrand = tag.toString();
    // The RF issuer and the door-lock encoder take the tag's locker card back first; the
    // locker reader and the boxed RF issuer leave the card with the guest.
    if ((type == 1 || type == 3) && CollectCabinetCards) {
        const OleVariant cardId = tags->Lookup(u"F_ID"_s, {tag}, u"F_CARDID"_s);
        if (!cardId.isNull() && !cardId.toString().isEmpty())
            CollectCabinetCards(cardId.toString());
    }
    m_tileActions->CheckoutFromBoard(handBrand);
}

void TRoomStateWithFilterForm::bbtnSpeakClick()
{
    if (mmTag->toPlainText().isEmpty())
        return;
    QString text = mmTag->textCursor().selectedText();
    if (text.isEmpty())
        text = mmTag->textCursor().block().text();
    if (!text.trimmed().isEmpty())
        BoardReminders::SpeakText(text, 1);
}

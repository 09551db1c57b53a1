/*
 * Builds the room and hand-tag board in code and keeps it filled from three named background
 * tasks: the main load, the room list and the consumption filter. Each request collects its
 * parameters on the user-interface thread and hands them to its task. The task's messages come
 * back through OmniEventMonitorTaskMessage, which routes them by task name. Messages of the two
 * loads go into m_logic, and the effect bits it returns decide which tiles, grids, labels and
 * counters are redrawn. The datasets in m_data are shared by the tiles, the consumption grid and
 * the queue panel, so a filter set on one of them shows wherever it is displayed.
 */
#include "RoomStateFrm.h"
#include "ConsumeLinesView.h"
#include "PriorQueueView.h"
#include "RoomTileActions.h"
#include "RoomTileHost.h"
#include "WaitingTimeOutFrm.h"
#include "WorkerQueuePanel.h"

#include "AppInfo.h"
#include "BackgroundTask.h"
#include "DataSetRoutines.h"
#include "DateTime.h"
#include "Exception.h"
#include "GuardedConnect.h"
#include "IniFile.h"
#include "Kiv.Logger.h"
#include "KivDeskRoutines.h"
#include "MergedCellGrid.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "RoomBoardFeed.h"
#include "TileList.h"
#include "WindowServices.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/DataPacketCodec.h"
#include "grid/DataSetGrid.h"
#include "grid/cxGridMenuUnt.h"
#include "relay/KivServiceDefineUnt.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace roomStateFrm {

// Set by the constructor and cleared by the destructor only while it still points at the form
// being destroyed, so the end of an older board does not wipe the pointer to a newer one. Null
// while no board exists, so users of Board() have to test it.
TRoomStateForm* gBoard = nullptr;

// Builds a one-line strip of check boxes. The cell width is aWidth / aColumns but at least 40: 400
// over 5 columns gives 80, while 80 over 5 gives 16 and is raised to 40. The inner qMax keeps a
// column count of 0 from dividing by zero.
QListWidget* checkList(QWidget* parent, const QString& aName, const QStringList& aItems,
                       int aColumns, int aWidth)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(aName);
    list->setFlow(QListView::LeftToRight);
    list->setWrapping(true);
    list->setFixedHeight(26);
    list->setFixedWidth(aWidth + 8);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setGridSize(QSize(qMax(40, aWidth / qMax(1, aColumns)), 22));
    for (const QString& item : aItems) {
        auto* it = new QListWidgetItem(item, list);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        // The check state has to be set explicitly even though it is unchecked: an item without
        // one is drawn without a check box.
        it->setCheckState(Qt::Unchecked);
    }
    return list;
}

QStringList checkedTexts(const QListWidget* aList)
{
    QStringList out;
    for (int i = 0; i < aList->count(); ++i)
        if (aList->item(i)->checkState() == Qt::Checked)
            out << aList->item(i)->text().trimmed();
    return out;
}

// The checked items as a bit set, as the stored state keeps them.
int checkBits(const QListWidget* aList)
{
    // Item i becomes bit i, so items 0 and 2 checked give 1 + 4 = 5. The limit of 31 items keeps
    // the shift inside the positive range of int; later items are not stored. Bits stand for
    // positions, not names, so a list whose entries change order brings the checks back on other
    // entries.
    int bits = 0;
    for (int i = 0; i < aList->count() && i < 31; ++i)
        if (aList->item(i)->checkState() == Qt::Checked)
            bits |= 1 << i;
    return bits;
}

// The reverse of checkBits: 5 checks items 0 and 2 and unchecks the other items it covers. A
// changed item emits itemChanged, which refills the tiles of a visible board, so callers block the
// list's signals first.
void setCheckBits(QListWidget* aList, int aBits)
{
    for (int i = 0; i < aList->count() && i < 31; ++i)
        aList->item(i)->setCheckState((aBits >> i) & 1 ? Qt::Checked : Qt::Unchecked);
}

// Ids of aKeyField by the checked names (F_NAME) of a master list.
QStringList idsByName(TClientDataSet* aMaster, const QStringList& aNames, const QString& aKeyField)
{
    // A master list that is absent, closed or lacks the key field gives the same empty result as
    // no name checked. A name without a match is left out, so the result can be shorter than
    // aNames.
    QStringList out;
    if (!aMaster || !aMaster->Active() || !aMaster->FindField(aKeyField))
        return out;
    for (const QString& name : aNames) {
        const OleVariant id = aMaster->Lookup(u"F_NAME"_s, {OleVariant(name)}, aKeyField);
        if (!id.isNull())
            out << id.toString();
    }
    return out;
}

// Writes through a temporary file renamed at the end, so a reader never sees half a file.
bool writeWhole(const QString& aFile, const QByteArray& aBytes)
{
    QSaveFile f(aFile);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // The result of write needs no test of its own: QSaveFile remembers a write error, and commit
    // then returns false and leaves the existing file as it was.
    f.write(aBytes);
    return f.commit();
}

} // namespace roomStateFrm

TRoomStateForm* TRoomStateForm::Board()
{
    return roomStateFrm::gBoard;
}

// The order matters: buildWindow creates the widgets that the later steps use, and the set-up in
// the guarded block reads both the widgets and the tile actions. The callbacks for watched windows
// and the documents folder are members, so they can be replaced without touching the code that
// calls them.
TRoomStateForm::TRoomStateForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"RoomStateForm"_s);
    setWindowTitle(u"房态/手牌查询"_s);
    SetOriginCaption(windowTitle());
    // Closing the window deletes the form, which is why the stored state and the grid layouts are
    // written in the destructor.
    setAttribute(Qt::WA_DeleteOnClose);
    QFont f(u"宋体"_s);
    f.setPixelSize(13);
    setFont(f);
    roomStateFrm::gBoard = this;
    // The board itself does not count as a watched window; otherwise it could see itself as busy
    // and stop its own refresh.
    IsWindowShowing = [this](TWatchedWindow aWindow) {
        QWidget* w = TBoardWindowsGateway::Showing(aWindow);
        return w && w != this;
    };
    DocumentsFolder = [] { return GetMyDocumentsPath(); };
    buildWindow();
    buildTileActions();
    wireCommands();
    // A failure during set-up is logged and the window still opens with what has been built. The
    // steps share one guard, so the first one to throw also skips those after it, the stored state
    // and the column layouts included.
    try {
        InitRoomStateForm();
        // Must follow InitRoomStateForm, which fills the floor and type lists. Check bits applied
        // to lists that are still empty would be lost.
        readStoredState();
        // A layout file that cannot be read leaves the columns as built.
        TGridLayoutIni::LoadIni(*cxgrdbtblvwMain, gridLayoutFile(false));
        TGridLayoutIni::LoadIni(*cxgrdbtblvwPriorQueueWorker, gridLayoutFile(true));
    } catch (const std::exception& e) {
        TKivLogger::LogException(e, u"TRoomStateForm.FormCreate"_s);
    }
    // The lock button depends on an entry named NewLock in the program folder. This and the hiding
    // of the online booking button during set-up have to come before layoutButtons, which closes
    // the gaps left by hidden buttons.
    btnLock->setVisible(QFileInfo::exists(programFolder() + u"NewLock"_s));
    layoutButtons();
    FLastRoomCount = 0;
    FLastHandBrandCount = 0;
    // New shared board data starts a full load at once instead of waiting for the timer. Passing
    // this as the context ends the connection together with the form.
    connect(&roomBoardFeed(), &TRoomBoardFeed::BoardDataInstalled, this,
            [this](const QString&, const QString&) { LoadDataSource(); });
}

TRoomStateForm::~TRoomStateForm()
{
    // The tile helpers go before their host does.
    delete std::exchange(m_tileDrop, nullptr);
    delete std::exchange(m_deviceCommands, nullptr);
    delete std::exchange(m_tileActions, nullptr);
    // The child widgets still exist here, because Qt deletes them only after this destructor body,
    // so their sizes and check states can be read. The exception is caught because one that
    // escapes a destructor ends the program.
    try {
        writeStoredState();
    } catch (const std::exception& e) {
        TKivLogger::LogException(e, u"TRoomStateForm.FormDestroy"_s);
    }
    saveAtClose(u"RoomStateForm grid layouts"_s, [this] {
        QDir().mkpath(programFolder() + u"GridIni"_s);
        TGridLayoutIni::SaveIni(*cxgrdbtblvwMain, gridLayoutFile(false));
        TGridLayoutIni::SaveIni(*cxgrdbtblvwPriorQueueWorker, gridLayoutFile(true));
    });
    if (roomStateFrm::gBoard == this)
        roomStateFrm::gBoard = nullptr;
}

QString TRoomStateForm::programFolder() const
{
    return stationFolder() + u'/';
}

QString TRoomStateForm::gridLayoutFile(bool aPriorQueue) const
{
    return programFolder() + (aPriorQueue ? u"GridIni/RoomStateForm-PriorQueue.ini"_s
                                          : u"GridIni/RoomStateForm-Main.ini"_s);
}

QString TRoomStateForm::storedStateFile() const
{
    return programFolder() + u"gridIni/RoomState.ini"_s;
}

// ---------------------------------------------------------------- layout

void TRoomStateForm::buildWindow()
{
    resize(1383, 763);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    splitterQueue = new QSplitter(Qt::Vertical, this);
    splitterLeft = new QSplitter(Qt::Horizontal, splitterQueue);
    splitterLeft->addWidget(buildConsumeColumn());

    pnlRoom = new QWidget(splitterLeft);
    pnlRoom->setObjectName(u"pnlRoom"_s);
    auto* room = new QVBoxLayout(pnlRoom);
    room->setContentsMargins(2, 2, 2, 2);
    room->setSpacing(2);
    auto* swipe = new QHBoxLayout;
    auto* swipeLabel = new QLabel(u"刷手牌"_s, pnlRoom);
    edtSwipeCard = new QLineEdit(pnlRoom);
    edtSwipeCard->setObjectName(u"edtSwipeCard"_s);
    edtSwipeCard->setPlaceholderText(u"请刷客人手牌或输入房间号"_s);
    edtSwipeCard->setFixedWidth(260);
    swipe->addWidget(swipeLabel);
    swipe->addWidget(edtSwipeCard);
    swipe->addStretch();
    room->addLayout(swipe);
    room->addWidget(buildButtonStrip());

    lvRoom = new TTileList(pnlRoom);
    lvRoom->setObjectName(u"lvRoom"_s);
    lvRoom->setTileSize(QSize(100, 100));
    lvRoom->setRowGap(10);
    lvRoom->setTilePainter(
        [this](QPainter& p, int i, const QRect& r, bool s) { paintTile(p, i, r, s); });
    room->addWidget(lvRoom, 1);
    room->addWidget(buildFilterStrip());
    splitterLeft->addWidget(pnlRoom);
    splitterLeft->setStretchFactor(1, 1);
    // The two widths add up to the window's initial 1383 pixels. Only the tile side has a stretch
    // factor, so a wider window gives its extra space to the tiles and the consumption column
    // keeps its width.
    splitterLeft->setSizes({292, 1091});

    pnlWorkerQueue = new QWidget(splitterQueue);
    pnlWorkerQueue->setObjectName(u"pnlWorkerQueue"_s);
    auto* queue = new QVBoxLayout(pnlWorkerQueue);
    queue->setContentsMargins(2, 2, 2, 2);
    auto* search = new QHBoxLayout;
    edtSearchWorkerID = new QLineEdit(pnlWorkerQueue);
    edtSearchWorkerID->setObjectName(u"edtSearchWorkerID"_s);
    edtSearchWorkerID->setPlaceholderText(u"查找工号"_s);
    edtSearchWorkerID->setClearButtonEnabled(true);
    edtSearchWorkerID->setFixedWidth(120);
    lblWorkerInfo = new QLabel(pnlWorkerQueue);
    lblWorkerInfo->setObjectName(u"lblWorkerInfo"_s);
    // Left-aligned: with the hint window on, the info label is hidden and the box would
    // otherwise drift to the middle.
    search->addWidget(edtSearchWorkerID, 0, Qt::AlignLeft);
    search->addWidget(lblWorkerInfo, 1);
    queue->addLayout(search);
    // The panel takes a reference to the advance-queue view, so buildConsumeColumn, which creates
    // m_priorView, has to have run before this line.
    m_queuePanel = new TWorkerQueuePanel(m_data, queuePanelHost(), *m_priorView, pnlWorkerQueue);
    m_queuePanel->setObjectName(u"pnlQueueGrid"_s);
    queue->addWidget(m_queuePanel, 1);
    splitterQueue->addWidget(splitterLeft);
    splitterQueue->addWidget(pnlWorkerQueue);
    splitterQueue->setStretchFactor(0, 1);
    // Room for the queue's header rows and three headships' blocks.
    splitterQueue->setSizes({520, 240});
    root->addWidget(splitterQueue);

    // The 10 seconds are only a starting value; LoadRoomStateSetup replaces them with the refresh
    // time from the tile style.
    Timer1 = new QTimer(this);
    Timer1->setInterval(10000);
    connect(Timer1, &QTimer::timeout, this, &TRoomStateForm::Timer1Timer);
    tmrRoomCallColor = new QTimer(this);
    tmrRoomCallColor->setObjectName(u"tmrRoomCallColor"_s);
    tmrRoomCallColor->setInterval(750);
    connect(tmrRoomCallColor, &QTimer::timeout, this, &TRoomStateForm::tmrRoomCallColorTimer);
    PostMessageTimer = new QTimer(this);
    PostMessageTimer->setInterval(200);
    tmrDoubleClick = new QTimer(this);
    tmrDoubleClick->setInterval(20);
    tmrDoubleClick->setSingleShot(true);

    // One change of mode makes both radio buttons emit toggled, one going off and one coming on.
    // Acting only on the one that comes on runs setRoomMode once per change. The connections are
    // made after buildButtonStrip has checked rbRoom, so building the window does not trigger
    // them.
    connect(rbRoom, &QRadioButton::toggled, this, [this](bool aOn) {
        if (aOn)
            setRoomMode(true);
    });
    connect(rbHandBrand, &QRadioButton::toggled, this, [this](bool aOn) {
        if (aOn)
            setRoomMode(false);
    });
    // Changes made before the window is shown do not refill the tiles; showEvent starts a load
    // that does.
    for (QListWidget* list : {chklstState, chklstFloor, chklstType, lstHandBrandState})
        connect(list, &QListWidget::itemChanged, this, [this] {
            if (isVisible())
                RefreshRoomList();
        });
    for (QCheckBox* box : {chkIsTakeFirst, chkIsGroupID})
        connect(box, &QCheckBox::toggled, this, [this] {
            if (isVisible())
                RefreshRoomList();
        });
    connect(bbtnRefresh, &QPushButton::clicked, this, &TRoomStateForm::RefashRoomState);
    connect(bbtnClose, &QPushButton::clicked, this, &QWidget::close);
}

QWidget* TRoomStateForm::buildConsumeColumn()
{
    pnlConsume = new QWidget(this);
    pnlConsume->setObjectName(u"pnlConsume"_s);
    pnlConsume->setMinimumWidth(200);
    auto* col = new QVBoxLayout(pnlConsume);
    col->setContentsMargins(2, 2, 2, 2);
    pnlConsumeFilter = new QWidget(pnlConsume);
    pnlConsumeFilter->setObjectName(u"pnlConsumeFilter"_s);
    auto* grid = new QGridLayout(pnlConsumeFilter);
    grid->setContentsMargins(0, 0, 0, 0);
    // Takes the member pointer by reference, so one call both creates the check box and stores it
    // in the form. A null hint leaves the box without a tool tip.
    auto box = [this](QCheckBox*& aBox, const char16_t* aName, const char16_t* aCaption,
                      const char16_t* aHint) {
        aBox = new QCheckBox(QString::fromUtf16(aCaption), pnlConsumeFilter);
        aBox->setObjectName(QString::fromUtf16(aName));
        if (aHint)
            aBox->setToolTip(QString::fromUtf16(aHint));
    };
    box(cbOnlySelectRoom, u"cbOnlySelectRoom", u"当前消费", u"只显示当前选中房间/手牌的消费明细");
    box(cbIsOnlyShowWait, u"cbIsOnlyShowWait", u"待派工(0)", u"只显示待派工消费明细");
    box(cbIsOnlyShowOverTime, u"cbIsOnlyShowOverTime", u"未起钟(0)",
        u"只显示未上钟且超时的消费明细");
    box(cbFilterMinister, u"cbFilterMinister", u"过滤领班", nullptr);
    bbtnOpenTag = new QPushButton(u"便签"_s, pnlConsumeFilter);
    bbtnOpenTag->setObjectName(u"bbtnOpenTag"_s);
    bbtnOpenTag->setToolTip(u"便签"_s);
    grid->addWidget(cbOnlySelectRoom, 0, 0);
    grid->addWidget(cbIsOnlyShowWait, 0, 1);
    grid->addWidget(bbtnOpenTag, 0, 2);
    grid->addWidget(cbIsOnlyShowOverTime, 1, 0);
    grid->addWidget(cbFilterMinister, 1, 1);
    col->addWidget(pnlConsumeFilter);
    // Uses clicked rather than toggled: setChecked does not emit clicked, so restoring the stored
    // state or clearing the options in showEvent does not start a filter task.
    for (QCheckBox* b :
         {cbOnlySelectRoom, cbIsOnlyShowWait, cbIsOnlyShowOverTime, cbFilterMinister})
        connect(b, &QCheckBox::clicked, this, [this] {
            if (isVisible())
                RefreshConsumeList();
        });

    pgcPriorQueueWorker = new QTabWidget(pnlConsume);
    pgcPriorQueueWorker->setObjectName(u"pgcPriorQueueWorker"_s);
    // The grid shows cdsVConsumeState directly. The filter task therefore only has to deliver a
    // filter text; filterMessage sets it on the dataset and the grid follows.
    cxgrdbtblvwMain = new TDataSetGrid(&m_data.cdsVConsumeState, pgcPriorQueueWorker);
    cxgrdbtblvwMain->setObjectName(u"cxgrdbtblvwMain"_s);
    TConsumeLinesView::SetUpLineGrid(*cxgrdbtblvwMain);
    // The timed length, the item id and the operator are there for the colours and the
    // filters; the classic board shows them only when the stored layout asks for them.
    for (int hidden : {14, 15, 16})
        cxgrdbtblvwMain->view()->horizontalHeader()->setSectionHidden(hidden, true);
    cxgrdbtblvwMain->updateStrips();
    TPriorQueueView::THost prior;
    prior.CheckShop = [this] { return IsCurrentShop(); };
    // Resuming starts the timer only when automatic refresh is on, and it then counts a full
    // interval from zero.
    prior.PauseRefresh = [this](bool aPause) {
        if (aPause)
            Timer1->stop();
        else if (IsAutoRefresh)
            Timer1->start();
    };
    prior.CurShopId = [this] { return m_curShopId; };
    prior.StationShopId = [this] { return m_thisShopId; };
    prior.RedrawGrid = [this] { DrawGrid(); };
    prior.Classic = true;
    m_priorView = new TPriorQueueView(m_data, std::move(prior), pgcPriorQueueWorker);
    cxgrdbtblvwPriorQueueWorker = m_priorView->Grid();
    pgcPriorQueueWorker->addTab(cxgrdbtblvwMain, u"上钟"_s);
    pgcPriorQueueWorker->addTab(m_priorView, u"预排"_s);
    col->addWidget(pgcPriorQueueWorker, 1);
    buildNotePanel(pnlConsume);
    col->addWidget(pnlTag, 1);
    // The lines get their times and the queue its marks at every load.
    m_data.LineCalculation = [this](TClientDataSet& aLines) {
        // rbRoom does not exist yet when this function is stored, as buildButtonStrip runs later.
        // The button is read when the lines are calculated, so the flag follows the mode of that
        // moment: true for hand tags, false for rooms.
        TConsumeLinesView::CalculateBoardLines(m_data, aLines, false, !rbRoom->isChecked());
    };
    return pnlConsume;
}

QWidget* TRoomStateForm::buildButtonStrip()
{
    auto* strip = new QWidget(pnlRoom);
    strip->setObjectName(u"Panel3"_s);
    auto* rows = new QVBoxLayout(strip);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(2);
    auto* info = new QHBoxLayout;
    Label1 = new QLabel(strip);
    Label1->setObjectName(u"Label1"_s);
    Label2 = new QLabel(strip);
    Label2->setObjectName(u"Label2"_s);
    // Creates two labels in a common frame and stores both in the members passed by reference. The
    // captions are placeholders until the counters or the shop number replace them.
    auto group = [strip](QLabel*& a, const char16_t* aName, const char16_t* aText, QLabel*& b,
                         const char16_t* bName, const char16_t* bText) {
        auto* g = new QGroupBox(strip);
        auto* l = new QHBoxLayout(g);
        l->setContentsMargins(4, 0, 4, 0);
        a = new QLabel(QString::fromUtf16(aText), g);
        a->setObjectName(QString::fromUtf16(aName));
        b = new QLabel(QString::fromUtf16(bText), g);
        b->setObjectName(QString::fromUtf16(bName));
        l->addWidget(a);
        l->addWidget(b);
        return g;
    };
    info->addWidget(Label1);
    info->addWidget(Label2);
    info->addWidget(group(lblAmount, u"lblAmount", u"客数:", lblShop, u"lblShop", u"店号"));
    info->addWidget(
        group(lblRoomFree, u"lblRoomFree", u"空闲:", lblRoomUse, u"lblRoomUse", u"使用:"));
    info->addWidget(group(lblHandBrandFree, u"lblHandBrandFree", u"空闲:", lblHandBrandUse,
                          u"lblHandBrandUse", u"使用:"));
    rbRoom = new QRadioButton(u"房间(&R)"_s, strip);
    rbRoom->setObjectName(u"rbRoom"_s);
    rbRoom->setChecked(true);
    rbHandBrand = new QRadioButton(u"手牌(&H)"_s, strip);
    rbHandBrand->setObjectName(u"rbHandBrand"_s);
    info->addWidget(rbRoom);
    info->addWidget(rbHandBrand);
    info->addStretch();
    rows->addLayout(info);

    // Two rows of seven: the strip fits beside the consume column on a 1366 screen.
    auto* buttons = new QGridLayout;
    m_buttonGrid = buttons;
    buttons->setSpacing(2);
    int placed = 0;
    auto button = [strip, buttons, &placed](QPushButton*& aButton, const char16_t* aName,
                                            const char16_t* aCaption) {
        aButton = new QPushButton(QString::fromUtf16(aCaption), strip);
        aButton->setObjectName(QString::fromUtf16(aName));
        aButton->setMinimumHeight(28);
        // Seven buttons make a row. The eighth, bbtnReceiveBrowse, arrives with placed = 7 and
        // lands in row 7 / 7 = 1, column 7 % 7 = 0. The order of the calls below is the order on
        // screen, and layoutButtons repeats the same order, so a new button has to be added in
        // both places.
        buttons->addWidget(aButton, placed / 7, placed % 7);
        ++placed;
    };
    button(bbtnEdit, u"bbtnEdit", u"开单/消费(+)");
    button(bbtnRefresh, u"bbtnRefresh", u"刷新(&F)");
    button(bbtnCheckOut, u"bbtnCheckOut", u"结帐(Enter)");
    button(bbtnFastInvoice, u"bbtnFastInvoice", u"快速开单(*)");
    // Alt+H and Alt+R are the hand-tag and room choices; these two take the keys the board
    // with filters gives them.
    button(bbtnClient, u"bbtnClient", u"新增会员(&N)");
    button(bbtnSupplement, u"bbtnSupplement", u"充值续卡(&C)");
    button(bbtnMemberAmply, u"bbtnMemberAmply", u"综合信息(&Z)");
    button(bbtnReceiveBrowse, u"bbtnReceiveBrowse", u"未结帐单(&W)");
    button(bbtnClientFind, u"bbtnClientFind", u"查找会员(&F)");
    button(bbtnInputWorker, u"bbtnInputWorker", u"派工(-)");
    button(btnOpenCheckout, u"btnOpenCheckout", u"刷手牌(F12)");
    button(btnLock, u"btnLock", u"锁定(Ctrl+L)");
    button(btnHandleOnlineDestine, u"btnHandleOnlineDestine", u"线上预约(0)");
    button(bbtnClose, u"bbtnClose", u"关闭(&X)");
    rows->addLayout(buttons);
    return strip;
}

void TRoomStateForm::layoutButtons()
{
    // The buttons shown, in their order, without gaps: "关闭" takes the place of a hidden one.
    QList<QPushButton*> shown;
    for (QPushButton* b :
         {bbtnEdit, bbtnRefresh, bbtnCheckOut, bbtnFastInvoice, bbtnClient, bbtnSupplement,
          bbtnMemberAmply, bbtnReceiveBrowse, bbtnClientFind, bbtnInputWorker, btnOpenCheckout,
          btnLock, btnHandleOnlineDestine, bbtnClose}) {
        // Takes the button out of the grid only; it stays a child of the strip. Every button is
        // removed before the visible ones are added again, so no cell keeps an old entry.
        m_buttonGrid->removeWidget(b);
        // isHidden tells whether the button itself was hidden. isVisible would be false for all of
        // them here, because the constructor calls this before the window is shown.
        if (!b->isHidden())
            shown << b;
    }
    // With the lock and online booking buttons both hidden, 12 remain and the close button has
    // index 11: row 11 / 7 = 1, column 11 % 7 = 4.
    for (int i = 0; i < shown.size(); ++i)
        m_buttonGrid->addWidget(shown[i], i / 7, i % 7);
}

QWidget* TRoomStateForm::buildFilterStrip()
{
    auto* holder = new QWidget(pnlRoom);
    auto* stack = new QVBoxLayout(holder);
    stack->setContentsMargins(0, 0, 0, 0);
    pnlFilter = new QWidget(holder);
    pnlFilter->setObjectName(u"pnlFilter"_s);
    auto* row = new QHBoxLayout(pnlFilter);
    row->setContentsMargins(2, 0, 2, 0);
    lblRoomState = new QLabel(u"房态"_s, pnlFilter);
    lblRoomState->setObjectName(u"lblRoomState"_s);
    // The captions are data as well as text: FilterRoom passes the checked ones to the room filter
    // as state names, so changing a caption changes what is filtered.
    chklstState = roomStateFrm::checkList(
        pnlFilter, u"chklstState"_s,
        {u"空闲"_s, u"未点单"_s, u"使用中"_s, u"已完成"_s, u"已结账"_s}, 5, 400);
    lblFloor = new QLabel(u"楼层"_s, pnlFilter);
    lblFloor->setObjectName(u"lblFloor"_s);
    // This list and the type list below start empty; InitFilterLists fills them and sets their
    // final width and cell size.
    chklstFloor = roomStateFrm::checkList(pnlFilter, u"chklstFloor"_s, {}, 5, 80);
    lblType = new QLabel(u"类别"_s, pnlFilter);
    lblType->setObjectName(u"lblType"_s);
    chklstType = roomStateFrm::checkList(pnlFilter, u"chklstType"_s, {}, 5, 80);
    // The element type is spelled out because labels and lists are different pointer types, from
    // which the loop could not deduce a common one.
    for (QWidget* w : std::initializer_list<QWidget*>{lblRoomState, chklstState, lblFloor,
                                                      chklstFloor, lblType, chklstType})
        row->addWidget(w);
    row->addStretch();
    stack->addWidget(pnlFilter);

    pnlHandBrand = new QWidget(holder);
    pnlHandBrand->setObjectName(u"pnlHandBrand"_s);
    auto* tags = new QHBoxLayout(pnlHandBrand);
    tags->setContentsMargins(2, 0, 2, 0);
    tags->addWidget(new QLabel(u"状态"_s, pnlHandBrand));
    lstHandBrandState = roomStateFrm::checkList(pnlHandBrand, u"lstHandBrandState"_s,
                                                {u"空闲"_s, u"占用"_s}, 2, 160);
    tags->addWidget(lstHandBrandState);
    chkIsTakeFirst = new QCheckBox(u"手牌排序是否优先显示占用"_s, pnlHandBrand);
    chkIsTakeFirst->setObjectName(u"chkIsTakeFirst"_s);
    chkIsGroupID = new QCheckBox(u"手牌排序是否优先显示团体号"_s, pnlHandBrand);
    chkIsGroupID->setObjectName(u"chkIsGroupID"_s);
    tags->addWidget(chkIsTakeFirst);
    tags->addWidget(chkIsGroupID);
    tags->addStretch();
    stack->addWidget(pnlHandBrand);
    pnlHandBrand->hide();
    return holder;
}

// ---------------------------------------------------------------- set-up

void TRoomStateForm::InitRoomStateForm()
{
    const TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
    m_data.cdsVConsumeStateStopClock.Close();
    m_data.cdsVConsumeStateStopClockOnly.Close();
    pgcPriorQueueWorker->setCurrentIndex(0);
    LoadRoomStateSetup();
    m_curShopId = gShopID;
    m_thisShopId = gShopID;
    applyRights();
    // The queue settings have a guard of their own, so a failure there does not keep the headships
    // and the filter lists from loading.
    try {
        InitWorkerQueueSettings();
    } catch (const std::exception& e) {
        TKivLogger::LogException(e, u"TRoomStateForm.InitWorkerQueueSettings"_s);
    }
    LoadHeadShipData();
    lblShop->setText(u"店号:"_s + gShopID);
    InitFilterLists();
    // The online booking button is hidden unless all five service parameters are set. It is not
    // shown again here, so parameters filled in later take effect with the next board.
    if (!TRoomStateBoardLogic::OnlineDestineConfigured(
            shop.OnlineDestineTenantId, shop.OnlineDestineTenantCode, shop.OnlineDestineBaseUri,
            shop.OnlineDestineGetCodeInterface, shop.OnlineDestineAckInterface))
        btnHandleOnlineDestine->setVisible(false);
}

void TRoomStateForm::applyRights()
{
    const TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
    // The object name of a button is the key into the table of rights. Renaming a button detaches
    // it from its right, and a control that no right governs is allowed.
    auto allowed = [](const QString& aControl) {
        return TRoomStateBoardLogic::ControlAllowed(aControl, [](int r) { return HasRight(r); });
    };
    for (QPushButton* b : {bbtnEdit, bbtnFastInvoice, btnOpenCheckout, bbtnReceiveBrowse,
                           bbtnClientFind, bbtnMemberAmply, bbtnClient, bbtnSupplement})
        b->setEnabled(allowed(b->objectName()));
    // Checkout and the guest count do not use the table: checkout needs right 34 and the count
    // right 231. A button without its right stays visible but disabled, while the count
    // disappears.
    bbtnCheckOut->setEnabled(HasRight(34));
    lblAmount->setVisible(HasRight(231));
    Q_UNUSED(shop);
    offWhileWindowsAbsent();
}

void TRoomStateForm::LoadRoomStateSetup()
{
    m_style = TRoomTileStyle::load(programFolder());
    // Set after load, because load's result replaces the whole style and would overwrite the flag.
    m_style.classicBoard = true;
    m_roomCallColor = m_style.roomCallColor1;
    IsAutoRefresh = true;
    m_refreshSecond = TRoomStateFrmLogic::RefreshSecondOf(m_style.refreshSeconds);
    IsShowStateHintForm = m_style.stateHintForm;
    m_logic.Settings.IsRoomCall = m_style.roomCall;
    // The setting is in seconds and the timer counts milliseconds, so 30 becomes 30000.
    Timer1->setInterval(m_refreshSecond * 1000);
    if (IsAutoRefresh)
        Timer1->start();
    else
        Timer1->stop();
}

void TRoomStateForm::InitWorkerQueueSettings()
{
    const TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
    // The tile actions may not exist, so the menu entry is looked up only when they do, and a
    // missing entry is skipped.
    if (QAction* tea = m_tileActions ? m_tileActions->Item(u"pmiCancelTeaBill"_s) : nullptr)
        tea->setVisible(shop.IsUseTeaBill);
    FormatDefaultQueueGoodsId = QuoteCommaList(shop.DefaultQueueGoodsId);
    IsGridShowTurns = shop.IsGridShowTurns;
    FormatDefaultTeaTypeForSql = QuoteCommaList(shop.DefaultTeaType);
    FormatDefaultGoodsForSql = QuoteCommaList(shop.DefaultQueueGoodsId);
    m_data.MinisterCostHeadShipIds =
        GetRecommendHeadshipIDs(BaseDSSM ? BaseDSSM->cdsT_HEADSHIP : nullptr);
    // The visibility is decided before the placeholder below is put in. Afterwards the list is
    // never empty, and the option would show for a shop that has no such headships. DoMainAsync
    // also relies on the placeholder, as it refuses to load with a blank list.
    cbFilterMinister->setVisible(!m_data.MinisterCostHeadShipIds.isEmpty());
    // An id no headship has keeps the "not F_HEADSHIPID in (...)" filters valid.
    if (m_data.MinisterCostHeadShipIds.isEmpty())
        m_data.MinisterCostHeadShipIds = TRoomStateBoardLogic::QuotedStr(u"$defaultheadshipid$"_s);
    // The queue menu reads the dispatch pause and sets its items by the shop's options and
    // the user's rights.
    m_queuePanel->InitQueueMenus();
    m_queuePanel->ApplyQueueMenuRights();
    // Read only after InitQueueMenus, which sets the menu item from the dispatch pause; earlier,
    // the flag would take the state of an item not yet set.
    IsStopAutoDispatch = m_queuePanel->Item(u"pmiStopAutoDDispatch"_s)->isChecked();
}

void TRoomStateForm::InitFilterLists()
{
    // Clearing, filling and re-checking the lists would otherwise emit itemChanged for the entries
    // and refill the tiles of a visible board again and again.
    const QSignalBlocker b1(chklstFloor), b2(chklstType);
    TClientDataSet* floors = CdsDSSM ? CdsDSSM->cdsFloor : nullptr;
    auto rebuild = [](QListWidget* aList, QLabel* aLabel, TClientDataSet* aRows) {
        // The checks are saved before the list is cleared and put back by position at the end, so
        // rebuilding keeps the user's choice as long as the rows keep their order.
        const int bits = roomStateFrm::checkBits(aList);
        aList->clear();
        const int n = aRows && aRows->Active() ? aRows->RecordCount() : 0;
        // With fewer than two rows there is nothing to choose, so the label and list are hidden.
        // The list is also left empty, so a check it had no longer restricts the rooms.
        aLabel->setVisible(n >= 2);
        aList->setVisible(n >= 2);
        if (n < 2)
            return;
        for (aRows->First(); !aRows->Eof(); aRows->Next()) {
            auto* it = new QListWidgetItem(aRows->FieldByName(u"F_NAME")->AsString(), aList);
            it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
            it->setCheckState(Qt::Unchecked);
        }
        // The list is widened to 80 pixels per row plus 8 for the frame, so three floors take 248
        // pixels and stay on one line.
        aList->setFixedWidth(n * 80 + 8);
        aList->setGridSize(QSize(80, 22));
        roomStateFrm::setCheckBits(aList, bits);
    };
    if (floors && floors->Active() && floors->FindField(u"F_SHOPID")) {
        // A blank shop number asks for floors without a shop instead of comparing with an empty
        // text. The filter stays on the shared floor dataset after this method returns, so others
        // who walk through that dataset meet it too.
        floors->SetFilter(gShopID.isEmpty()
                              ? u"F_SHOPID is null"_s
                              : u"F_SHOPID = "_s + TRoomStateBoardLogic::QuotedStr(gShopID));
        floors->SetFiltered(true);
    }
    rebuild(chklstFloor, lblFloor, floors);
    rebuild(chklstType, lblType, BaseDSSM ? BaseDSSM->cdsT_ROOMTYPE : nullptr);
    lblRoomState->setText(rbRoom->isChecked() ? u"房态"_s : u"手牌"_s);
    if (rbRoom->isChecked()) {
        pnlFilter->show();
        FilterRoom();
    }
}

void TRoomStateForm::LoadHeadShipData()
{
    // Loads only while there are no headships. LoadDataSource calls this on each refresh, so a
    // first load that brought nothing is tried again, and a filled list costs no further call.
    if (!m_data.cdsHeadShip.Active() || m_data.cdsHeadShip.IsEmpty())
        m_data.LoadQueueMasterData(gShopID);
}

void TRoomStateForm::readStoredState()
{
    const TIniFile ini(storedStateFile());
    const QString s = u"RoomStateForm"_s;
    // Each widget's current state serves as the default, so a missing file or key leaves it as
    // built. The object names are part of the keys; renaming a widget loses its stored value.
    for (QCheckBox* b : {cbFilterMinister, cbIsOnlyShowOverTime, cbIsOnlyShowWait, cbOnlySelectRoom,
                         chkIsGroupID, chkIsTakeFirst}) {
        const QSignalBlocker block(b);
        b->setChecked(ini.ReadBool(s, b->objectName() + u".Checked"_s, b->isChecked()));
    }
    for (QListWidget* l : {chklstFloor, chklstState, chklstType, lstHandBrandState}) {
        const QSignalBlocker block(l);
        roomStateFrm::setCheckBits(
            l, ini.ReadInteger(s, l->objectName() + u".EditValue"_s, roomStateFrm::checkBits(l)));
    }
    const bool hand = ini.ReadBool(s, u"rbHandBrand.Checked"_s, false);
    {
        // Without the blockers the change of mode would run setRoomMode, which calls the server
        // and refills the tiles during set-up. As that handler is held back, m_roomState is set by
        // hand below.
        const QSignalBlocker b1(rbRoom), b2(rbHandBrand);
        (hand ? rbHandBrand : rbRoom)->setChecked(true);
    }
    m_roomState = hand ? TRoomState::rsHand : TRoomState::rsRoom;
    splitterLeft->setSizes({ini.ReadInteger(s, u"pnlConsume.Width"_s, 292), 1091});
    splitterQueue->setSizes({520, ini.ReadInteger(s, u"pnlWorkerQueue.Height"_s, 240)});
}

void TRoomStateForm::writeStoredState() const
{
    // The folder is created first, since on a new station it may not exist yet and the values
    // would have nowhere to go.
    QDir().mkpath(QFileInfo(storedStateFile()).absolutePath());
    const TIniFile ini(storedStateFile());
    const QString s = u"RoomStateForm"_s;
    for (QCheckBox* b : {cbFilterMinister, cbIsOnlyShowOverTime, cbIsOnlyShowWait, cbOnlySelectRoom,
                         chkIsGroupID, chkIsTakeFirst})
        ini.WriteBool(s, b->objectName() + u".Checked"_s, b->isChecked());
    for (QListWidget* l : {chklstFloor, chklstState, chklstType, lstHandBrandState})
        ini.WriteInteger(s, l->objectName() + u".EditValue"_s, roomStateFrm::checkBits(l));
    ini.WriteBool(s, u"rbHandBrand.Checked"_s, rbHandBrand->isChecked());
    ini.WriteBool(s, u"rbRoom.Checked"_s, rbRoom->isChecked());
    ini.WriteInteger(s, u"pnlConsume.Width"_s, pnlConsume->width());
    ini.WriteInteger(s, u"pnlWorkerQueue.Height"_s, pnlWorkerQueue->height());
}

// ---------------------------------------------------------------- showing, closing

void TRoomStateForm::showEvent(QShowEvent* event)
{
    TBaseForm::showEvent(event);
    try {
        // Hiding the two options is not enough: the stored state may have checked them, and
        // FilterConsumeAsync reads their state whether they are visible or not. Clearing them
        // keeps an invisible option from restricting the list.
        if (!gShopWorkerQueueParameter.IsUseWorkerQueue) {
            cbIsOnlyShowWait->setChecked(false);
            cbIsOnlyShowOverTime->setChecked(false);
            cbIsOnlyShowWait->hide();
            cbIsOnlyShowOverTime->hide();
        }
        restoreInputFocus();
        RefashRoomState();
        lblWorkerInfo->setVisible(!IsShowStateHintForm);
    } catch (const std::exception& e) {
        TKivLogger::LogException(e, u"TRoomStateForm.FormShow"_s);
    }
}

bool TRoomStateForm::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate) {
        // busyWindowShowing only ever sets this flag to true, so it has to start as false.
        bool cashier = false;
        if (!busyWindowShowing(&cashier))
            restoreInputFocus();
        else if (cashier)
            raiseClassicCashier();
    } else if (event->type() == QEvent::WindowDeactivate) {
        // While the classic cashier has taken over, the tiles are disabled so that a click cannot
        // change the selection behind it. RefreshRoomList enables them again once no watched
        // window is showing.
        bool cashier = false;
        if (busyWindowShowing(&cashier) && cashier)
            lvRoom->setEnabled(false);
    }
    return TBaseForm::event(event);
}

void TRoomStateForm::raiseClassicCashier() const
{
    // The bill being entered in the classic cashier stays above the board that was clicked
    // behind it.
    if (QWidget* cash = TBoardWindowsGateway::Showing(TWatchedWindow::ClassicCashier);
        cash && cash != this)
        cash->raise();
}

void TRoomStateForm::restoreInputFocus()
{
    // Disabled tiles mean the cashier is in use, so the focus is left where it is.
    if (!lvRoom->isEnabled())
        return;
    // A text in the technician search means the user is working there, so the card box takes the
    // focus only when that search is empty.
    if (edtSearchWorkerID->text().isEmpty())
        edtSwipeCard->setFocus();
    // The remembered index comes from before the last refill. It is checked against the present
    // count because the list may have become shorter.
    if (FCurrentSelectIndex >= 0 && FCurrentSelectIndex < lvRoom->count())
        lvRoom->setCurrentIndex(FCurrentSelectIndex);
}

bool TRoomStateForm::lockWindowExists() const
{
    return TBoardWindowsGateway::Showing(TWatchedWindow::ScreenLock) != nullptr;
}

void TRoomStateForm::closeEvent(QCloseEvent* event)
{
    // A screen lock or a running filter task can refuse the close. The event is then ignored, and
    // the form stays alive with its tasks untouched.
    if (!TRoomStateFrmLogic::CloseAllowed(
            lockWindowExists(), OmniEventMonitor()->isRunning(TRoomStateAsync::FilterTaskName()))) {
        event->ignore();
        return;
    }
    // Both loads are cancelled and waited for before the form goes away. The wait is bounded, so a
    // load that does not react to the cancel cannot hold the close for good.
    for (const QString& name :
         {TRoomStateAsync::MainTaskName(), TRoomStateAsync::RoomListTaskName()}) {
        const TBackgroundTask task = OmniEventMonitor()->task(name);
        if (!task.isNull()) {
            task.cancel();
            task.wait(10000);
        }
    }
    TBaseForm::closeEvent(event);
}

// ---------------------------------------------------------------- loading

bool TRoomStateForm::busyWindowShowing(bool* oCashier) const
{
    // Reports whether a watched window is open and, on request, whether it is the cashier. Callers
    // need the difference: any of them pauses the timer's refresh, but only the cashier disables
    // the tiles. oCashier may be null and is left untouched when the cashier is not showing.
    bool any = false;
    for (TWatchedWindow w : {TWatchedWindow::ClassicCashier, TWatchedWindow::ReceiveBrowser,
                             TWatchedWindow::ClientBrowser, TWatchedWindow::PhoneLogBrowser}) {
        if (!IsWindowShowing(w))
            continue;
        any = true;
        if (oCashier && w == TWatchedWindow::ClassicCashier)
            *oCashier = true;
    }
    return any;
}

void TRoomStateForm::RefashRoomState()
{
    LoadDataSource();
}

void TRoomStateForm::LoadDataSource()
{
    if (IsReconnecting())
        return;
    LoadHeadShipData();
    // The two shop numbers are always set as a pair, so right after this step they are equal,
    // IsCurrentShop passes and the load counts as one of the own shop. In a chain system both are
    // empty.
    if (gSystemParameter.IsSingelStoreChain) {
        m_curShopId.clear();
        m_thisShopId.clear();
    } else {
        m_curShopId = gShopID;
        m_thisShopId = gShopID;
    }
    // These only start the tasks and return. The two loads are independent: the main one brings
    // the queue and consumption lines, the other the rooms or hand tags, and their messages may
    // arrive interleaved.
    DoMainAsync();
    GetRoomStateAsync();
    // Starting a running timer begins its interval anew, so the next automatic refresh is counted
    // from the latest load, whether the timer, the button or new shared data caused it.
    if (IsAutoRefresh)
        Timer1->start();
    else
        Timer1->stop();
}

void TRoomStateForm::DoMainAsync()
{
    if (taskStillWithinBound(TRoomStateAsync::MainTaskName(), m_mainStarted) || IsReconnecting())
        return;
    // InitWorkerQueueSettings puts a placeholder into an empty list, so a blank value here means
    // that the set-up did not get that far. Loading stops rather than sending the server an empty
    // list.
    if (m_data.MinisterCostHeadShipIds.trimmed().isEmpty())
        throw Exception(u"推荐职务编号为空"_s);
    const TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
    // Everything the task needs is read here, on the user-interface thread, and the lambda keeps
    // its own copy. The task therefore never touches widgets or settings that may change while it
    // runs.
    TRoomStateMainParams p;
    p.ShopId = gShopID;
    p.MinisterCostHeadShipIdS = m_data.MinisterCostHeadShipIds;
    QString date;
    GetWorkerQueueBusinessDay(p.QueueDayFrom, p.QueueDayTo, date);
    p.HasRight231 = HasRight(231);
    p.IsUseRFIDDeiver = shop.IsUseRFIDDeiver;
    p.IsDestineCombineWorkerQueue = shop.IsDestineCombineWorkerQueue;
    p.IsUseWorkerQueue = shop.IsUseWorkerQueue;
    p.WorkerQueueType = shop.WorkerQueueType;
    p.IsUseStopClock = shop.IsUseStopClock;
    // The settings go into m_logic before the task starts, because they decide how its messages
    // are merged. A message handled before they were set would be judged by the values of the
    // previous load.
    m_logic.Settings.IsStopAutoDispathByOverTime = shop.IsStopAutoDispathByOverTime;
    m_logic.Settings.IsPriorQueueByOutSideWorker = shop.IsPriorQueueByOutSideWorker;
    m_logic.Settings.OwnShop = m_curShopId == m_thisShopId;
    OmniEventMonitor()->run(TRoomStateAsync::MainTaskName(), p.toMap(),
                            [p](TTaskContext& c) { TRoomStateAsync::RunRefeshData(c, p); });
}

void TRoomStateForm::GetRoomStateAsync()
{
    if (taskStillWithinBound(TRoomStateAsync::RoomListTaskName(), m_listStarted) ||
        IsReconnecting())
        return;
    const TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
    TRoomListParams p;
    p.ShopId = gShopID;
    // The mode travels with the task. listMessage reads it from the task's parameters and not from
    // the radio button, so a switch during the load does not mix rooms with hand tags.
    p.IsRoomOrHandBrand = rbRoom->isChecked();
    p.FormatDefaultTeaTypeForSql = FormatDefaultTeaTypeForSql;
    p.FormatDefaultGoodsForSql = FormatDefaultGoodsForSql;
    p.HasRight231 = HasRight(231);
    // The time is taken once, so the business-day window and the calendar day are based on the
    // same moment even when midnight passes during these lines.
    const QDateTime now = Clock::currentDateTime();
    TRoomStateBoardLogic::BusinessDayWindow(BusinessStartTime(), BusinessEndTime(), now,
                                            p.BusinessFrom, p.BusinessTo);
    p.TodayFrom = now.date().toString(u"yyyy-MM-dd"_s) + u" 00:00:00"_s;
    p.TodayTo = now.date().toString(u"yyyy-MM-dd"_s) + u" 23:59:59"_s;
    p.IsUseBathhouseMode = shop.IsUseBathhouseMode;
    p.EntryStatisticType = shop.EntryStatisticType;
    m_logic.Settings.IsUseBathhouseMode = shop.IsUseBathhouseMode;
    m_logic.Settings.HasRight231 = p.HasRight231;
    Label2->setText(u"正在刷新"_s);
    Label2->setStyleSheet(u"color: red;"_s);
    // Disabled until the list reports that refreshing is allowed again or the task ends, whichever
    // comes first, so a load that breaks off does not leave the button dead.
    bbtnRefresh->setEnabled(false);
    OmniEventMonitor()->run(TRoomStateAsync::RoomListTaskName(), p.toMap(),
                            [p](TTaskContext& c) { TRoomStateAsync::GetRoomStateData(c, p); });
}

void TRoomStateForm::FilterConsumeAsync()
{
    // The rows travel as data packets and the choices as plain values, so the task works without
    // the form. A dataset that is not open is passed as an empty variant.
    TFilterConsumeParams p;
    p.cdsVConsumeState =
        m_data.cdsVConsumeState.Active() ? m_data.cdsVConsumeState.Data() : OleVariant();
    p.cdsConsumeWorker =
        m_data.cdsConsumeWorker.Active() ? m_data.cdsConsumeWorker.Data() : OleVariant();
    p.cdsRFIDLog = m_data.cdsRFIDLog.Active() ? m_data.cdsRFIDLog.Data() : OleVariant();
    p.IsRoomOrHandBrand = rbRoom->isChecked();
    // Null when no tile is selected. HasSelected tells the task so, which keeps "nothing selected"
    // apart from a tile with an empty caption.
    const TRoomStateTile* tile = m_tiles.Tile(lvRoom->currentIndex());
    p.HasSelected = tile != nullptr;
    p.SelectCaption = tile ? tile->Caption : QString();
    p.MinisterCostHeadShipIdS = m_data.MinisterCostHeadShipIds;
    p.OnlySelectRoom = cbOnlySelectRoom->isChecked();
    p.IsOnlyShowWait = cbIsOnlyShowWait->isChecked();
    p.IsOnlyShowOverTime = cbIsOnlyShowOverTime->isChecked();
    p.FilterMinister = cbFilterMinister->isChecked();
    p.ShopId = gShopID;
    if (tile) {
        // A tile knows only its caption, so the id is looked up in the dataset of the current
        // mode: F_ROOMSHOWID leads to F_ROOMID, F_SHOWID to F_ID. Without a match the id stays
        // empty. In hand-tag mode the same id is also given as HandBrandID; in room mode that
        // field keeps its default.
        TClientDataSet& rows = p.IsRoomOrHandBrand ? m_data.cdsRoom : m_data.cdsHandBrand;
        const QString key = p.IsRoomOrHandBrand ? u"F_ROOMSHOWID"_s : u"F_SHOWID"_s;
        const QString idField = p.IsRoomOrHandBrand ? u"F_ROOMID"_s : u"F_ID"_s;
        if (rows.Active() && rows.FindField(key) && rows.FindField(idField)) {
            const OleVariant id = rows.Lookup(key, {OleVariant(tile->Caption)}, idField);
            p.HandBrandRoomID = id.isNull() ? QString() : id.toString();
        }
        if (!p.IsRoomOrHandBrand)
            p.HandBrandID = p.HandBrandRoomID;
    }
    // The limit is now minus the allowed minutes: with 15 minutes, 14:00:00 becomes 13:45:00 (15 *
    // 60 = 900 seconds back). The cast makes the multiplication 64-bit, so a large setting cannot
    // overflow int.
    p.OverTimeLimit = TRoomStateAsync::FilterDateTimeText(Clock::currentDateTime().addSecs(
        -qint64(gShopWorkerQueueParameter.OverTimeByBeginClock) * 60));
    // A newer request wins: the one still running goes stale and its texts are dropped.
    OmniEventMonitor()->run(TRoomStateAsync::FilterTaskName(), p.toMap(),
                            [p](TTaskContext& c) { TRoomStateAsync::FilterConsume(c, p); });
}

void TRoomStateForm::RefreshConsumeList()
{
    if (m_data.cdsVConsumeState.Active())
        FilterConsumeAsync();
}

void TRoomStateForm::Timer1Timer()
{
    // An open watched window skips the load and both exports. The timer keeps running, so the next
    // tick checks again.
    if (busyWindowShowing())
        return;
    LoadDataSource();
    // The load has only been started at this point, so the two files hold what the board has in
    // memory now, normally the result of the previous refresh. The guard keeps a failed export
    // from leaving the timer's handler.
    try {
        SaveConsumeDataToFile();
        WorkerQueueToJPG();
    } catch (const std::exception& e) {
        TKivLogger::LogException(e, u"TRoomStateForm.Timer1Timer"_s);
    }
}

void TRoomStateForm::SaveConsumeDataToFile() const
{
    if (!m_data.cdsVConsumeState.Active() || !DocumentsFolder)
        return;
    const QString folder = DocumentsFolder();
    if (folder.isEmpty())
        return;
    const OleVariant data = m_data.cdsVConsumeState.Data();
    // Without a packet there is nothing to encode, and the file from the last export stays in
    // place.
    if (!data.packet())
        return;
    roomStateFrm::writeWhole(QDir(folder).filePath(u"岚朔当前消费数据.xml"_s),
                             DataPacketCodec::encode(*data.packet()));
}

void TRoomStateForm::WorkerQueueToJPG() const
{
    if (!DocumentsFolder)
        return;
    const QString folder = DocumentsFolder();
    if (folder.isEmpty())
        return;
    QByteArray bytes;
    {
        // The inner block ends the buffer's life before the bytes are written, so the picture is
        // complete and nothing still points at the array.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        m_queuePanel->Grid()->renderAll().save(&buffer, "JPG");
    }
    roomStateFrm::writeWhole(QDir(folder).filePath(u"岚朔员工排钟表.jpg"_s), bytes);
}

void TRoomStateForm::DrawGrid()
{
    // The panel is tested because the advance-queue view is given this method as a callback before
    // the panel exists. A hidden board is not redrawn; showing it starts a load, which draws the
    // grid when it ends.
    if (!m_queuePanel || !isVisible() || !m_data.cdsVWorkerQueue.Active())
        return;
    m_queuePanel->RedrawGrid();
}

// ---------------------------------------------------------------- task messages

void TRoomStateForm::OmniEventMonitorTaskMessage(const TBackgroundTask& aTask, int aId,
                                                 const QVariant& aValue)
{
    try {
        if (aTask.name() == TRoomStateAsync::MainTaskName())
            mainMessage(aId, aValue);
        else if (aTask.name() == TRoomStateAsync::RoomListTaskName())
            listMessage(aTask, aId, aValue);
        else if (aTask.name() == TRoomStateAsync::FilterTaskName())
            filterMessage(aId, aValue);
    } catch (const std::exception& e) {
        // A message that cannot be handled leaves the board as it was; later ones still come.
        TKivLogger::Log(SynLogLevel::sllError, exceptionMessage(e));
    }
}

void TRoomStateForm::OmniEventMonitorTaskTerminated(const TBackgroundTask& aTask)
{
    TBaseForm::OmniEventMonitorTaskTerminated(aTask);
    // The end of a task is the safety net for states its messages normally clear. A list load that
    // breaks off still gives the button back, and a filter without its closing text still resets
    // IsNotCalcConsumeState.
    if (aTask.name() == TRoomStateAsync::RoomListTaskName())
        bbtnRefresh->setEnabled(true);
    if (aTask.name() == TRoomStateAsync::FilterTaskName())
        IsNotCalcConsumeState = false;
}

void TRoomStateForm::mainMessage(int aId, const QVariant& aValue)
{
    // The result is a set of bits, so one message can have several effects and each is tested on
    // its own rather than in an else chain.
    const int effects = m_logic.MainMessage(aId, aValue);
    if (effects & TRoomStateFrmLogic::DrawGrid)
        DrawGrid();
    if (effects & TRoomStateFrmLogic::Counters)
        UpdateCounters();
    if (effects & TRoomStateFrmLogic::QueueLegend)
        m_queuePanel->RefreshLegend();
    if (effects & TRoomStateFrmLogic::OnlineDestine) {
        btnHandleOnlineDestine->setText(m_logic.OnlineDestineCaption());
        // The empty text in the other case matters: it removes the highlight an earlier message
        // set, giving the button its normal look back.
        btnHandleOnlineDestine->setStyleSheet(
            m_logic.OnlineDestineHighlighted()
                ? u"background-color: "_s + TRoomStateFrmLogic::OnlineDestineColor().name() + u';'
                : QString());
    }
    if (aId == RoomStateMsg::ConsumeState) {
        cxgrdbtblvwMain->model()->refresh();
        // No focused row after a reload.
        if (m_data.cdsVConsumeState.Active() && !m_data.cdsVConsumeState.IsEmpty())
            cxgrdbtblvwMain->view()->setCurrentIndex(QModelIndex());
    }
    if (effects & TRoomStateFrmLogic::PriorQueueLoaded) {
        // The grid is refreshed before the waiting-time check, so any reminder concerns rows that
        // the user can already see.
        cxgrdbtblvwPriorQueueWorker->model()->refresh();
        if (gShopWorkerQueueParameter.IsRemindPriorQueueWorker)
            CheckWaitingTimeOut(m_data.cdsPriorQueueWorker, this);
    }
    // The filter is started here and not when the lines arrive, because it also reads the
    // consumption technicians and the RFID log. At the end of the load all three belong to the
    // same refresh.
    if (effects & TRoomStateFrmLogic::EndOfRefresh) {
        DrawGrid();
        RefreshConsumeList();
        // A typed technician stays highlighted across refreshes.
        SearchWorkerInQueue(false);
    }
}

void TRoomStateForm::listMessage(const TBackgroundTask& aTask, int aId, const QVariant& aValue)
{
    const bool roomMode = aTask.param(u"IsRoomOrHandBrand"_s).toBool();
    // The selection is noted before the tiles are refilled, since refilling can lose it.
    // restoreInputFocus later puts it back if the index still exists.
    if (aId == RoomStateMsg::ListCounts) {
        FCurrentSelectIndex = lvRoom->currentIndex();
        lvRoom->setTileSize(m_style.tileSize);
    }
    const int effects = m_logic.ListMessage(aId, aValue, roomMode);
    // A failed list empties the tiles instead of leaving old ones that look current. It returns
    // before the labels and the time are touched, so they keep their earlier values; the button
    // comes back when the task ends.
    if (effects & TRoomStateFrmLogic::RoomListFailed) {
        m_tiles.Clear();
        FLastRoomCount = 0;
        lvRoom->setCount(0);
        return;
    }
    // The arrival of the rooms ends the refreshing state: the time of the load is shown, and the
    // red text that GetRoomStateAsync set is cleared.
    if (aId == RoomStateMsg::Rooms) {
        Label1->setText(m_logic.RefreshTime);
        Label2->clear();
        Label2->setStyleSheet(u"color: #008000;"_s);
    }
    if (effects & TRoomStateFrmLogic::Labels)
        applyListLabels();
    if (effects & TRoomStateFrmLogic::Tiles)
        RefreshRoomList();
    if (effects & TRoomStateFrmLogic::RefreshEnabled)
        bbtnRefresh->setEnabled(true);
}

void TRoomStateForm::applyListLabels()
{
    // An empty text means that the load brought no value for that label, so its present text is
    // kept instead of being blanked.
    auto put = [](QLabel* aLabel, const QString& aText) {
        if (!aText.isEmpty())
            aLabel->setText(aText);
    };
    put(lblAmount, m_logic.lblAmount);
    put(lblRoomFree, m_logic.lblRoomFree);
    put(lblRoomUse, m_logic.lblRoomUse);
    put(lblHandBrandFree, m_logic.lblHandBrandFree);
    put(lblHandBrandUse, m_logic.lblHandBrandUse);
}

void TRoomStateForm::filterMessage(int aId, const QVariant& aValue)
{
    switch (aId) {
    // The flag is raised here and dropped when the filter text arrives. The hint and title
    // messages do not change it.
    case RoomStateMsg::FilterBegin:
        IsNotCalcConsumeState = true;
        break;
    case RoomStateMsg::FilterBill:
        m_billHint = aValue.toString();
        lvRoom->setToolTip(m_billHint);
        break;
    case RoomStateMsg::FilterMemo:
        m_memoCaption = aValue.toString();
        setWindowTitle(m_memoCaption);
        break;
    case RoomStateMsg::FilterText:
        // The dataset may have been closed since the request was made. The text is then dropped,
        // but the flag below is still reset.
        if (m_data.cdsVConsumeState.Active()) {
            m_data.cdsVConsumeState.SetFilter(aValue.toString());
            m_data.cdsVConsumeState.SetFiltered(true);
        }
        IsNotCalcConsumeState = false;
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- tiles

void TRoomStateForm::setRoomMode(bool aRooms)
{
    if (aRooms)
        FLastRoomCount = 0;
    else
        FLastHandBrandCount = 0;
    // Captions, drawing data and the tile count are emptied together, so the painter is not asked
    // for a tile of the mode being left.
    m_tiles.Clear();
    m_drawData.clear();
    lvRoom->setCount(0);
    lblRoomState->setText(aRooms ? u"房态"_s : u"手牌"_s);
    // Lets the emptied list repaint before the server call below. Mouse and keyboard input stays
    // queued, so the mode cannot be switched again halfway through, but timers and task messages
    // can still run here; the form has to be in a consistent state at this point.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // When the notification fails, the tiles are still filled from the rows already held.
    try {
        TRoomStateCalls::NotifyGenerateRoom(m_curShopId);
    } catch (const std::exception& e) {
        TKivLogger::LogException(e, u"TRoomStateForm.NotifyGenerateRoom"_s);
    }
    RefreshRoomList();
}

void TRoomStateForm::RefreshRoomList()
{
    if (!isVisible())
        return;
    if (rbRoom->isChecked()) {
        // Before the first rooms have arrived the tiles are left alone; only the filter strip for
        // the mode is switched.
        if (m_data.cdsRoom.Active()) {
            FilterRoom();
            FillListViewRoom();
        }
        pnlHandBrand->hide();
        pnlFilter->show();
    } else {
        FilterHandBrand();
        FillListViewHandBrand();
        pnlHandBrand->show();
        pnlFilter->hide();
    }
    // Only the cashier disables the tiles. Another watched window leaves them as they are, and
    // without one they are enabled again. Enabling comes before restoreInputFocus, which does
    // nothing while the tiles are disabled.
    bool cashier = false;
    if (busyWindowShowing(&cashier)) {
        if (cashier)
            lvRoom->setEnabled(false);
    } else {
        lvRoom->setEnabled(true);
        restoreInputFocus();
    }
    lvRoom->updateAll();
}

void TRoomStateForm::FilterRoom()
{
    if (!m_data.cdsRoom.Active())
        return;
    // Floors and types are shown by name, but the rooms are filtered by id, so the checked names
    // are first turned into F_AUTOID and F_ID values. The states need no such step, as their
    // captions are used directly.
    const QStringList floors =
        roomStateFrm::idsByName(CdsDSSM ? CdsDSSM->cdsFloor : nullptr,
                                roomStateFrm::checkedTexts(chklstFloor), u"F_AUTOID"_s);
    const QStringList types =
        roomStateFrm::idsByName(BaseDSSM ? BaseDSSM->cdsT_ROOMTYPE : nullptr,
                                roomStateFrm::checkedTexts(chklstType), u"F_ID"_s);
    const QString text =
        TRoomStateFrmLogic::RoomFilterText(floors, types, roomStateFrm::checkedTexts(chklstState));
    m_data.cdsRoom.SetFilter(text);
    // An empty text switches filtering off, so a choice that has been cleared shows every room
    // again.
    m_data.cdsRoom.SetFiltered(!text.isEmpty());
}

void TRoomStateForm::FilterHandBrand()
{
    // The false argument does not restrict the list to activated tags. The two check boxes only
    // choose the sort order; the states alone decide which tags appear.
    m_data.ApplyHandBrandFilter(roomStateFrm::checkedTexts(lstHandBrandState), false,
                                chkIsTakeFirst->isChecked(), chkIsGroupID->isChecked());
}

void TRoomStateForm::FillListViewRoom()
{
    // The flag covers the time in which m_tiles already holds the new captions while m_drawData
    // still holds the old rows. The captions are taken from the filtered dataset, so FilterRoom
    // has to run first. The count is set after both are filled, so a new index has its data when
    // the list asks for it.
    IsNotDrawItem = true;
    m_roomState = TRoomState::rsRoom;
    const QStringList captions = TRoomStateFrmLogic::RoomCaptions(m_data.cdsRoom);
    m_tiles.Fill(captions, FLastRoomCount);
    fillDrawData(m_data.cdsRoom, false);
    lvRoom->setCount(m_tiles.Count());
    lvRoom->updateAll();
    IsNotDrawItem = false;
    FRoomUpdateResize = false;
}

void TRoomStateForm::FillListViewHandBrand()
{
    // Follows the same order as the room list; the remembered count is kept separately for each
    // mode.
    IsNotDrawItem = true;
    m_roomState = TRoomState::rsHand;
    const QStringList captions = TRoomStateFrmLogic::HandBrandCaptions(m_data.cdsHandBrand);
    m_tiles.Fill(captions, FLastHandBrandCount);
    fillDrawData(m_data.cdsHandBrand, true);
    lvRoom->setCount(m_tiles.Count());
    lvRoom->updateAll();
    IsNotDrawItem = false;
    FRoomUpdateResize = false;
}

void TRoomStateForm::UpdateCounters()
{
    const TRoomStateFrmLogic::TCounterTexts t = m_logic.UpdateCounters(
        gShopWorkerQueueParameter.OverTimeByBeginClock, Clock::currentDateTime());
    cbIsOnlyShowWait->setText(t.Wait);
    cbIsOnlyShowOverTime->setText(t.OverTime);
    // The free, used and guest labels are changed only when the logic gives a text, so values from
    // the room list stay. The captions of the two options above carry their counts and are
    // replaced each time.
    if (!t.HandBrandFree.isEmpty())
        lblHandBrandFree->setText(t.HandBrandFree);
    if (!t.HandBrandUse.isEmpty())
        lblHandBrandUse->setText(t.HandBrandUse);
    if (!t.Amount.isEmpty())
        lblAmount->setText(t.Amount);
}

bool TRoomStateForm::taskStillWithinBound(const QString& aName, QDateTime& aStarted)
{
    // True tells the caller not to start another load. With false the start time has already been
    // set to now, so this is to be called only just before starting the task. A running task whose
    // start time is unknown counts as overdue, and an age exactly equal to the bound still counts
    // as within it.
    const QDateTime now = Clock::currentDateTime();
    if (OmniEventMonitor()->isRunning(aName)) {
        if (aStarted.isValid() && aStarted.secsTo(now) <= kTaskBoundSeconds)
            return true;
        // A load that never ends must not stop the board for good: the next run makes it
        // stale, and nothing of it reaches the board any more.
        TKivLogger::Log(SynLogLevel::sllError,
                        TBaseFormLogic::taskErrorLogText(aName, u"超时未结束,重新加载"_s));
    }
    aStarted = now;
    return false;
}

bool TRoomStateForm::IsCurrentShop() const
{
    // Shows the message itself, so a caller only has to stop when it gets false.
    if (m_curShopId != m_thisShopId) {
        MsgBox(u"您不能对其它店数据进行操作!"_s, MB::ICONINFORMATION);
        return false;
    }
    return true;
}

/*
 * Shows a borderless board of room tiles beside two tea lists, pending and delivered, with panels
 * to set it up. LoadDataSource clones the shared room table, draws the tiles and starts a
 * background load; its answer comes back through HandleLoadMessage, which rebuilds tiles and
 * lists. Timer1 repeats the whole round, tmrTeaList only the background load, and tmrFlash swaps
 * the blink colour. m_settings is the state they share: both panels read and write it, and
 * painting and filling draw from it. Settings have to be applied before a load, as showEvent does,
 * because filters and order come from them.
 */
#include "TeaStateForMonitorFrm.h"

#include "AppInfo.h"
#include "CheckComboBox.h"
#include "DateTime.h"
#include "DesktopScreens.h"
#include "Exception.h"
#include "ExtensionScreenGateway.h"
#include "Kiv.Async.BackgroundWorker.h"
#include "Kiv.CashPro.Routines.h"
#include "Log4Kiv.h"
#include "MessageBox.h"
#include "MonitorSamples.h"
#include "ParameterRecord.h"
#include "RoomBoardFeed.h"
#include "SharedLookups.h"
#include "TileList.h"
#include "WindowServices.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/ClientDataSet.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace teaScreenParts {

// One list shared by all tea screens, created on first use. The constructor adds a form and the
// destructor removes it, so ByCaption and Open find only forms that still exist.
TMonitorScreenList<TTeaStateForMonitorForm>& livingTeaScreens()
{
    static TMonitorScreenList<TTeaStateForMonitorForm> list;
    return list;
}

QFont teaFont(int aPixels, bool aBold, const QString& aFamily = u"Arial"_s)
{
    QFont f(aFamily);
    f.setPixelSize(aPixels);
    f.setBold(aBold);
    return f;
}

// The texts of the ticked items: short descriptions or descriptions.
QStringList checkedItems(const TCheckComboBox* aBox, bool aShort)
{
    // A null box gives an empty list, the same as a box with nothing ticked.
    QStringList list;
    if (!aBox)
        return list;
    for (int i = 0; i < aBox->ItemCount(); ++i)
        if (aBox->Checked(i))
            list << (aShort ? aBox->ShortDescription(i) : aBox->Description(i));
    return list;
}

// Sets every item, so one that is not among the values loses its tick. With items A, B, C and the
// values B, X only B ends up ticked; X has no item, so reading back with checkedItems returns just
// B.
void checkItems(TCheckComboBox* aBox, const QStringList& aValues, bool aShort)
{
    for (int i = 0; i < aBox->ItemCount(); ++i)
        aBox->SetChecked(
            i, aValues.contains(aShort ? aBox->ShortDescription(i) : aBox->Description(i)));
}

// A field the table lacks and a field that is null both come back as an empty string, so callers
// need no check of their own.
QString cdsText(TClientDataSet& aDs, QStringView aName)
{
    TField* f = aDs.FindField(aName);
    return f && !f->IsNull() ? f->AsString() : QString();
}

// One walk over a shared table, its place kept for the other windows.
void eachRow(TClientDataSet* aDs, const std::function<void(TClientDataSet&)>& aRow)
{
    if (!aDs || !aDs->Active())
        return;
    // The table's cursor is shared, and walking it moves that cursor. The bookmark puts it back,
    // unless the row is no longer valid by the end of the walk.
    const TBookmark mark = aDs->GetBookmark();
    for (aDs->First(); !aDs->Eof(); aDs->Next())
        aRow(*aDs);
    if (aDs->BookmarkValid(mark))
        aDs->GotoBookmark(mark);
}

// The shown numbers from the station's room table; the rooms on the screen where that table
// is not loaded.
TTeaLookups stationTeaLookups(const QList<TMonitorRoom>& aRooms)
{
    // Filled from the screen's rooms first and then from the room table, whose entry replaces one
    // with the same id. A closed table therefore leaves the screen's own numbers in place.
    QHash<QString, QString> rooms;
    for (const TMonitorRoom& r : aRooms)
        rooms.insert(r.roomId, r.showId);
    eachRow(CdsDSSM ? CdsDSSM->cdsRoom : nullptr, [&rooms](TClientDataSet& ds) {
        rooms.insert(cdsText(ds, u"F_ID"), cdsText(ds, u"F_SHOWID"));
    });
    TTeaLookups l;
    // The hash is captured by value, so the lookup still works after this function's own copy has
    // gone. An unknown room id gives an empty number.
    l.roomShowId = [rooms](const QString& aId) { return rooms.value(aId); };
    l.workerId = [](const QString& aArchives) { return FindWorkerIDByArchivesID(aArchives); };
    return l;
}

// The order of both column lists must match the cells fillLists builds. The waiting time has to
// stay at index 3 of the pending list, where fillLists looks for it to apply the warning colours.
const QStringList kWaitColumns{u"房间"_s,     u"茶水名称"_s, u"数量"_s,
                               u"等待时间"_s, u"点茶时间"_s, u"员工"_s};
const QStringList kFinishColumns{u"房间"_s, u"茶水名称"_s, u"数量"_s,
                                 u"耗时"_s, u"员工"_s,     u"送达时间"_s};

QTableWidget* makeTeaGrid(const QStringList& aColumns, QWidget* parent)
{
    auto* g = new QTableWidget(0, int(aColumns.size()), parent);
    g->setHorizontalHeaderLabels(aColumns);
    g->verticalHeader()->hide();
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setFocusPolicy(Qt::NoFocus);
    g->horizontalHeader()->setStretchLastSection(true);
    g->setContextMenuPolicy(Qt::CustomContextMenu);
    // Widths for the texts the lists hold; measuring 300 lines on every reload costs more
    // than the reload itself.
    static const int widths[] = {52, 120, 44, 100, 100, 60};
    // These are starting widths; applyListLayout replaces them with the stored ones where those
    // are above zero.
    for (int c = 0; c < g->columnCount() && c < 6; ++c)
        g->setColumnWidth(c, widths[c]);
    g->verticalHeader()->setDefaultSectionSize(24);
    return g;
}

} // namespace teaScreenParts

using namespace teaScreenParts;

// The order in here matters: buildWindow reads the tile size and list width from m_settings, so
// the defaults come first, and fillFilters needs the combo boxes that buildWindow creates through
// buildSetupPanel.
TTeaStateForMonitorForm::TTeaStateForMonitorForm(QWidget* parent)
    : TMonitorForm(parent), cdsJsonRoom(std::make_unique<TClientDataSet>())
{
    setObjectName(u"TeaStateForMonitorForm"_s);
    setWindowTitle(u"茶水扩展屏 (一)"_s);
    // An extension screen never takes the focus, stays off the task bar and has no frame.
    setWindowFlags(Qt::Window | Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setFont(teaFont(13, false, u"Tahoma"_s));
    m_settings = TTeaStateMonitorSettings::defaults();
    m_flashColor = m_settings.color(u"lblRoomcallColor1"_s);
    buildWindow();
    fillFilters();
    livingTeaScreens().add(this);
    connect(qApp, &QCoreApplication::aboutToQuit, this, &QWidget::close);
    // The worker has installed new room data: show it, read nothing of the rooms again.
    connect(&roomBoardFeed(), &TRoomBoardFeed::BoardDataInstalled, this,
            [this](const QString&, const QString&) {
                // A hidden screen can skip the reload, because showEvent loads afresh when the
                // program shows it again.
                if (isVisible())
                    LoadDataSource();
            });
}

TTeaStateForMonitorForm::~TTeaStateForMonitorForm()
{
    // Leaves the list before anything else is taken down, so that a lookup by caption can no
    // longer return a form that is being destroyed.
    livingTeaScreens().remove(this);
    Timer1->stop();
    tmrTeaList->stop();
    tmrFlash->stop();
}

// Creates the tiles, the two lists, the menu, the timers and finally both setup panels. The panels
// come last so that they lie over the splitter as hidden children of the form, outside its layout.
void TTeaStateForMonitorForm::buildWindow()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_splitter = new QSplitter(Qt::Horizontal, this);
    layout->addWidget(m_splitter);
    m_grid = new TTileList(m_splitter);
    m_grid->setFocusPolicy(Qt::NoFocus);
    m_grid->setRowGap(0);
    m_grid->setTileSize(m_settings.tile);
    m_grid->setTilePainter(
        [this](QPainter& p, int i, const QRect& r, bool) { paintTile(p, i, r); });
    m_grid->viewport()->setStyleSheet(u"background: white;"_s);

    // The pending list over the delivered one, their heights set by the splitter between.
    pnlLists = new QSplitter(Qt::Vertical, m_splitter);
    pnlLists->setObjectName(u"pnlTeaList"_s);
    pnlLists->setChildrenCollapsible(false);
    // Builds one captioned list pane and hands its grid back through the reference parameter, so
    // the same steps serve m_waitGrid and m_finishGrid.
    const auto listPane = [this](const QString& aName, const QString& aCaption,
                                 const QStringList& aColumns, QTableWidget*& aGrid) {
        auto* pane = new QWidget(pnlLists);
        pane->setObjectName(aName);
        auto* v = new QVBoxLayout(pane);
        v->setContentsMargins(0, 0, 0, 0);
        auto* caption = new QLabel(aCaption, pane);
        caption->setFont(teaFont(16, true));
        aGrid = makeTeaGrid(aColumns, pane);
        v->addWidget(caption);
        v->addWidget(aGrid, 1);
        pnlLists->addWidget(pane);
    };
    listPane(u"pnlTeaWait"_s, u"待处理"_s, kWaitColumns, m_waitGrid);
    listPane(u"pnlTeaFinish"_s, u"处理完成"_s, kFinishColumns, m_finishGrid);
    m_waitGrid->setObjectName(u"advsgTeaWait"_s);
    m_finishGrid->setObjectName(u"advsgTeaFinish"_s);
    pnlLists->setSizes({300, 200});
    // The signal comes from dragging a handle and not from setSizes, so applyListLayout can set
    // the heights without their being written back here.
    connect(pnlLists, &QSplitter::splitterMoved, this, [this] {
        const QList<int> sizes = pnlLists->sizes();
        m_settings.waitHeight = sizes.value(0);
        m_settings.finishHeight = sizes.value(1);
    });
    for (QTableWidget* g : {m_waitGrid, m_finishGrid}) {
        connect(g, &QWidget::customContextMenuRequested, this, [this, g](const QPoint& pos) {
            QMenu menu;
            menu.addAction(u"列表显示设置"_s, this, [this] { ToggleListSetup(); });
            menu.exec(g->viewport()->mapToGlobal(pos));
        });
        // A column dragged wider is kept with the settings.
        connect(g->horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
            if (!m_applyingWidths)
                takeColumnWidths();
        });
    }
    m_splitter->addWidget(m_grid);
    m_splitter->addWidget(pnlLists);
    m_splitter->setStretchFactor(0, 1);
    m_splitter->setSizes({800, m_settings.listWidth});
    connect(m_splitter, &QSplitter::splitterMoved, this, [this] {
        m_settings.listWidth = pnlLists->width();
        LoadDataSource();
    });

    pmMain = new QMenu(this);
    pmMain->addAction(u"显示设置"_s, this, [this] { ToggleSetup(); });

    // Gets no interval here: applyRefreshTimer starts it with the seconds from the settings, and
    // stops it when automatic refresh is off.
    Timer1 = new QTimer(this);
    connect(Timer1, &QTimer::timeout, this, &TTeaStateForMonitorForm::Timer1Timer);
    tmrTeaList = new QTimer(this);
    // A tick of one second; TeaListTimerTimer counts the ticks and decides when a load is due.
    tmrTeaList->setInterval(1000);
    connect(tmrTeaList, &QTimer::timeout, this, &TTeaStateForMonitorForm::TeaListTimerTimer);
    tmrFlash = new QTimer(this);
    tmrFlash->setInterval(750);
    connect(tmrFlash, &QTimer::timeout, this, &TTeaStateForMonitorForm::TimerFlashTimer);
    // Runs for the form's whole life. TimerFlashTimer itself returns early when there is nothing
    // to blink, so nobody has to start or stop it with the data.
    tmrFlash->start();

    buildSetupPanel();
    buildListPanel();
}

// Names are the link between the controls and the settings: the keys put into m_checks and m_edits
// must equal those in the Flags and Texts tables, by which settingsToPanels and panelToSettings
// find them. A table key without a control is passed over.
void TTeaStateForMonitorForm::buildSetupPanel()
{
    pnlSetup = new QFrame(this);
    pnlSetup->setFrameShape(QFrame::Box);
    pnlSetup->setAutoFillBackground(true);
    pnlSetup->hide();
    auto* g = new QGridLayout(pnlSetup);
    auto* title = new QLabel(u"显示设置"_s, pnlSetup);
    title->setFont(teaFont(15, true));
    g->addWidget(title, 0, 0, 1, 4);
    int row = 1;
    auto* lblFloor = new QLabel(u"楼层过滤"_s, pnlSetup);
    lblFloor->setObjectName(u"lblFloor"_s);
    g->addWidget(lblFloor, row, 0);
    cbbFloor = new TCheckComboBox(pnlSetup);
    cbbFloor->SetEmptyText(u"没有选择"_s);
    g->addWidget(cbbFloor, row, 1);
    auto* lblRoomArea = new QLabel(u"区域过滤"_s, pnlSetup);
    lblRoomArea->setObjectName(u"lblRoomArea"_s);
    g->addWidget(lblRoomArea, row, 2);
    cbbRoomArea = new TCheckComboBox(pnlSetup);
    cbbRoomArea->SetEmptyText(u"没有选择"_s);
    g->addWidget(cbbRoomArea, row++, 3);
    auto* lblGoodType1 = new QLabel(u"小类过滤"_s, pnlSetup);
    lblGoodType1->setObjectName(u"lblGoodType1"_s);
    g->addWidget(lblGoodType1, row, 0);
    cbbGoodType1 = new TCheckComboBox(pnlSetup);
    cbbGoodType1->SetEmptyText(u"没有选择"_s);
    g->addWidget(cbbGoodType1, row++, 1);
    rbRoomID = new QRadioButton(u"按房间号"_s, pnlSetup);
    rbAmount = new QRadioButton(u"按座位数"_s, pnlSetup);
    g->addWidget(rbRoomID, row, 0);
    g->addWidget(rbAmount, row++, 1);
    const QList<std::pair<QString, QString>> checks{{u"cbRoomCall"_s, u"房间呼叫颜色替换"_s},
                                                    {u"chkNoShowAddClock"_s, u"不显示加钟提醒"_s},
                                                    {u"chkWarming"_s, u"只显示房间呼叫"_s},
                                                    {u"chkShowWorker"_s, u"显示技师"_s},
                                                    {u"cbShowPrepayState"_s, u"显示预付状态"_s},
                                                    {u"cbCheckIn"_s, u"使用"_s},
                                                    {u"cbCheckOut"_s, u"已结账"_s},
                                                    {u"cbDo"_s, u"未点单"_s},
                                                    {u"cbFinish"_s, u"已完成"_s},
                                                    {u"cbTake"_s, u"已占用"_s},
                                                    {u"chkRefresh"_s, u"自动刷新"_s}};
    int col = 0;
    for (const auto& [name, caption] : checks) {
        auto* c = new QCheckBox(caption, pnlSetup);
        m_checks.insert(name, c);
        g->addWidget(c, row, col);
        // Four boxes to a row. The eleven entries fill two rows and leave three in a third, so the
        // extra row step after the loop is needed to move past the unfinished row.
        if (++col == 4) {
            col = 0;
            ++row;
        }
    }
    m_checks.value(u"chkRefresh"_s)->setEnabled(false);
    ++row;
    const QList<std::pair<QString, QString>> edits{
        {u"edtOneRowAmount"_s, u"每行显示员工数"_s},
        {u"edtWarningMinute"_s, u"茶水未处理预警时间(分钟)"_s},
        {u"edtReflash"_s, u"茶水信息表自动刷新时间(秒)"_s},
        {u"edtSecond"_s, u"自动刷新(秒)"_s}};
    col = 0;
    for (const auto& [name, caption] : edits) {
        g->addWidget(new QLabel(caption, pnlSetup), row, col);
        auto* e = new QLineEdit(pnlSetup);
        e->setObjectName(name);
        m_edits.insert(name, e);
        g->addWidget(e, row, col + 1);
        // A caption and its field take two columns, so two pairs make a row and the four entries
        // fill two rows exactly.
        col += 2;
        if (col == 4) {
            col = 0;
            ++row;
        }
    }
    // The minutes and ticks are whole numbers: anything else goes back to "10".
    for (const QString& name : {u"edtWarningMinute"_s, u"edtReflash"_s}) {
        QLineEdit* e = m_edits.value(name);
        // Typing "12" is left alone, while "1a" fails to convert and becomes "10". An empty field
        // is allowed so that the user can clear it and type anew. Setting the text from code does
        // not raise textEdited, so the handler does not call itself.
        connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
            bool ok = false;
            t.toInt(&ok);
            if (!t.isEmpty() && !ok)
                e->setText(u"10"_s);
        });
        // Zero converts well and passes the check made while typing, so it is caught when the
        // field is left.
        connect(e, &QLineEdit::editingFinished, e, [e] {
            if (e->text().trimmed() == u"0"_s)
                e->setText(u"10"_s);
        });
    }
    g->addWidget(buildTileSamples(), row + 1, 0, 1, 4);
    // A new number of seconds is taken at once; an empty field keeps the running interval.
    QLineEdit* seconds = m_edits.value(u"edtSecond"_s);
    // Reacts to the user's typing alone; settingsToPanels can fill the field without restarting
    // the timer. The value goes into m_settings straight away, before "确定" is pressed.
    connect(seconds, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t.trimmed().isEmpty())
            return;
        m_settings.seconds = t;
        applyRefreshTimer();
    });
    auto* ok = new QPushButton(u"确定"_s, pnlSetup);
    auto* close = new QPushButton(u"关闭"_s, pnlSetup);
    connect(ok, &QPushButton::clicked, this, [this] { SetupOk(); });
    // Closing leaves the ticks and texts unread, and ToggleSetup refills them from m_settings next
    // time. Colours, fonts, sizes and seconds were put into m_settings as they were changed, so
    // they stay in force on this screen.
    connect(close, &QPushButton::clicked, pnlSetup, &QWidget::hide);
    g->addWidget(ok, row + 2, 2);
    g->addWidget(close, row + 2, 3);
}

// Builds the samples on which the user sets tile colours, fonts, text widths and size. The free
// room's sample sits alone inside two nested splitters that give the tile its size; the other
// samples go into a grid at the side. Samples are registered in m_colorSamples and m_fontSamples
// under their settings names, and showSamples repaints them from there.
QWidget* TTeaStateForMonitorForm::buildTileSamples()
{
    auto* box = new QGroupBox(u"设置房态"_s, pnlSetup);
    // The free room's sample is the tile: the splitter beside it sets the tiles' width, the
    // one under it their height.
    splTileWidth = new QSplitter(Qt::Horizontal, box);
    // Created without a parent; adding it to splTileWidth further down gives it one.
    splTileHeight = new QSplitter(Qt::Vertical);
    splTileWidth->setObjectName(u"splTeaTileWidth"_s);
    splTileHeight->setObjectName(u"splTeaTileHeight"_s);
    splTileWidth->setChildrenCollapsible(false);
    splTileHeight->setChildrenCollapsible(false);
    auto* rest = new QWidget;
    auto* grid = new QGridLayout(rest);
    grid->setContentsMargins(4, 0, 0, 0);
    struct Sample
    {
        const char16_t* shape;
        const char16_t* caption;
        const char16_t* state; // the labels' state, empty for a colour alone
    };
    static const Sample samples[]{{u"shpFree", u"空闲", u"Free"},
                                  {u"shpCheckIn", u"使用", u"CheckIn"},
                                  {u"shpCheckout", u"已结账", u"Checkout"},
                                  {u"shpDo", u"未点单", u"Do"},
                                  {u"shpFinish", u"已完成", u"Finish"},
                                  {u"shpTake", u"已占用", u"Take"},
                                  {u"shpRoomStatePlus", u"房间附加状态", u""},
                                  {u"shpWorkerNoWorker", u"未起钟员工", u""},
                                  {u"lblRoomcallColor1", u"呼叫颜色1", u""},
                                  {u"lblRoomcallColor2", u"呼叫颜色2", u""}};
    int i = 0;
    for (const Sample& sample : samples) {
        const QString shape = QString::fromUtf16(sample.shape);
        // The state word is part of the label names: "Free" gives lblFreeRoomID, lblFreeAmount and
        // lblFreeAwoke. These names serve as keys for the tile fonts, so a change to the words has
        // to reach the settings as well.
        const QString state = QString::fromUtf16(sample.state);
        auto* tile = new TMonitorColorSample(QString::fromUtf16(sample.caption),
                                             [this, shape] { chooseTileColor(shape); });
        tile->setObjectName(shape);
        tile->setAutoFillBackground(true);
        // The free sample is the tile and may be as small as a tile; the others show their
        // texts whole.
        tile->setMinimumSize(i == 0 ? QSize(40, 30) : QSize(96, 48));
        tile->setAlignment(Qt::AlignCenter);
        if (!state.isEmpty()) {
            tile->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            if (i != 0)
                tile->setMinimumHeight(72);
            auto* texts = new QGridLayout(tile);
            texts->setContentsMargins(3, 16, 3, 2);
            texts->setSpacing(2);
            QList<std::pair<QString, QString>> labels{{u"lbl"_s + state + u"RoomID"_s, u"101"_s},
                                                      {u"lbl"_s + state + u"Amount"_s, u"1/2"_s},
                                                      {u"lbl"_s + state + u"Awoke"_s, u"45"_s}};
            if (state == u"CheckIn"_s || state == u"Finish"_s)
                labels.append({u"lbl"_s + state + u"State"_s, u"01 02"_s});
            // Replaces the list built above instead of adding to it. The six entries are read in
            // pairs, so their number must stay even.
            if (state == u"CheckIn"_s)
                // In the order of the tile's rows: left, right.
                labels = {{u"lblCheckInRoomID"_s, u"101"_s},
                          {u"lblCheckInAmount"_s, u"1/2"_s},
                          {u"lblCheckInState"_s, u"01 02"_s},
                          {u"lblCheckInAwoke"_s, u"45"_s},
                          {u"lblMinister"_s, u"A01"_s},
                          {u"lblTeaAndService"_s, u"茶水:0\n服务:0"_s}};
            const auto fontSample = [this](const QString& aName, const QString& aText) {
                auto* text =
                    new TMonitorFontSample(aText, [this, aName] { chooseTileFont(aName); });
                text->setObjectName(aName);
                text->setToolTip(u"双击设置字体"_s);
                m_fontSamples.insert(aName, text);
                return text;
            };
            if (state == u"CheckIn"_s) {
                // The "占用" sample lays its texts out as a tile does: each row a text at the
                // left and one at the right, their widths set by the row's splitter handles
                // and taken by every tile (TeaTileBoxes).
                texts->setContentsMargins(3, 16, 3, 2);
                // Row 0 takes entries 0 and 1, row 1 takes 2 and 3, and row 2 takes 4 and 5.
                for (int row = 0; row * 2 < labels.size(); ++row) {
                    auto* line = new QSplitter(Qt::Horizontal, tile);
                    line->setObjectName(u"splCheckInRow"_s + QString::number(row));
                    line->setHandleWidth(3);
                    line->addWidget(fontSample(labels[row * 2].first, labels[row * 2].second));
                    // The empty widget is the gap between the texts. It makes the left text widget
                    // 0 and the right one widget 2, the positions that TakeSampleLabelWidth and
                    // showSampleLabelWidths count on.
                    line->addWidget(new QWidget);
                    line->addWidget(
                        fontSample(labels[row * 2 + 1].first, labels[row * 2 + 1].second));
                    for (int k = 0; k < 3; ++k)
                        line->widget(k)->setMinimumWidth(k == 1 ? 0 : 4);
                    line->setChildrenCollapsible(false);
                    texts->addWidget(line, row, 0);
                    m_widthRows << line;
                    // Handle 1 sizes the left text, handle 2 the right one.
                    connect(line, &QSplitter::splitterMoved, this, [this, line](int, int aHandle) {
                        TakeSampleLabelWidth(line->widget(aHandle == 1 ? 0 : 2)->objectName());
                    });
                }
            } else {
                // Two labels to a row: entries 0 and 1 share row 0, and entry 2 starts row 1.
                for (int k = 0; k < labels.size(); ++k)
                    texts->addWidget(fontSample(labels[k].first, labels[k].second), k / 2, k % 2);
            }
        }
        m_colorSamples.insert(shape, tile);
        // The first sample is the resizable tile. The nine others go five to a row: samples 1 to 5
        // fill row 0 and sample 6 starts row 1.
        if (i == 0)
            splTileHeight->addWidget(tile);
        else
            grid->addWidget(tile, (i - 1) / 5, (i - 1) % 5);
        ++i;
    }
    // An empty pane below and one beside the sample give both splitters a handle to drag.
    splTileHeight->addWidget(new QWidget);
    splTileWidth->addWidget(splTileHeight);
    splTileWidth->addWidget(rest);
    (new QVBoxLayout(box))->addWidget(splTileWidth);
    for (QSplitter* splitter : {splTileWidth, splTileHeight})
        connect(splitter, &QSplitter::splitterMoved, this, [this] { TakeSampleTileSize(); });
    return box;
}

// Turns the free sample's dragged size into the tile size. A pane that has no size yet reports 0
// and leaves the old value. Widths are kept within 40 to 600 and heights within 30 to 600, so a
// drag to 700 stores 600, and showSampleTileSize then sets the splitters to the stored size. That
// does not raise splitterMoved again.
void TTeaStateForMonitorForm::TakeSampleTileSize()
{
    const int w = splTileWidth->sizes().value(0);
    const int h = splTileHeight->sizes().value(0);
    if (w > 0)
        m_settings.tile.setWidth(qBound(40, w, 600));
    if (h > 0)
        m_settings.tile.setHeight(qBound(30, h, 600));
    m_grid->setTileSize(m_settings.tile);
    showSampleTileSize();
}

namespace teaScreenParts {

// The width of a splitter's panes together.
int teaSplitterSpan(const QSplitter* aSplitter)
{
    // The handles are left out, so the result is the width the texts and the gap really share, not
    // the splitter's own width.
    int sum = 0;
    for (int size : aSplitter->sizes())
        sum += size;
    return sum;
}

} // namespace teaScreenParts

// Stores the dragged text's width together with the sample width it was measured at. Stored widths
// share that one reference, sampleArea, so the older ones have to be converted before the
// reference changes.
void TTeaStateForMonitorForm::TakeSampleLabelWidth(const QString& aLabel)
{
    // Only the texts the user dragged keep a width: the others go on spanning the tile.
    for (QSplitter* line : m_widthRows) {
        const int span = teaSplitterSpan(line);
        for (int k : {0, 2}) {
            if (span <= 0 || line->widget(k)->objectName() != aLabel)
                continue;
            // With a reference of 120 and a span of 180, a stored width of 40 becomes 40 * 180 /
            // 120 = 60. On the first drag no reference exists yet; the span stands in for it and
            // the factor is 1.
            const int reference =
                m_settings.sampleArea.width() > 0 ? m_settings.sampleArea.width() : span;
            // The widths stored before were measured at the sample's width then.
            for (auto it = m_settings.sampleWidths.begin(); it != m_settings.sampleWidths.end();
                 ++it)
                it.value() = qMax(1, it.value() * span / reference);
            m_settings.sampleWidths.insert(aLabel, qMax(1, line->sizes().value(k)));
            m_settings.sampleArea = QSize(span, line->parentWidget()->height());
            m_grid->viewport()->update();
            return;
        }
    }
}

void TTeaStateForMonitorForm::showSampleLabelWidths()
{
    // The stored widths at the sample's width now, the rest at their texts' widths.
    for (QSplitter* line : m_widthRows) {
        const int span = teaSplitterSpan(line);
        // A row not laid out yet has no width to share. Leaving it out also keeps the reference
        // above zero for the division below.
        if (span <= 0)
            continue;
        const int reference =
            m_settings.sampleArea.width() > 0 ? m_settings.sampleArea.width() : span;
        QList<int> sizes;
        for (int k : {0, 2}) {
            const QString name = line->widget(k)->objectName();
            const int stored = m_settings.sampleWidths.value(name);
            sizes << (stored > 0 ? stored * span / reference : line->widget(k)->sizeHint().width());
        }
        // The left text takes its width first and the right one gets what remains, so the three
        // parts add up to the span. With a span of 120 and wishes of 70 and 80 the row becomes 70,
        // 0 and 50.
        const int left = qMin(sizes[0], span);
        const int right = qMin(sizes[1], span - left);
        line->setSizes({left, span - left - right, right});
    }
}

// Carries the stored tile size over to the splitters, the opposite way to TakeSampleTileSize. The
// total is raised where necessary, so that the second pane's share stays positive: a tile 200 wide
// in a span of 600 asks for 200 and 500.
void TTeaStateForMonitorForm::showSampleTileSize()
{
    const int across = qMax(teaSplitterSpan(splTileWidth), m_settings.tile.width() + 500);
    const int down = qMax(teaSplitterSpan(splTileHeight), m_settings.tile.height() + 20);
    splTileWidth->setSizes({m_settings.tile.width(), across - m_settings.tile.width()});
    splTileHeight->setSizes({m_settings.tile.height(), down - m_settings.tile.height()});
    // The "占用" sample is as wide as a tile, so that its texts' widths are nearly the tiles'.
    if (QWidget* checkIn = m_colorSamples.value(u"shpCheckIn"_s)) {
        // The 6 pixels make up for the sample layout's margins of 3 on either side: for a tile 200
        // wide the sample is 206, which leaves 200 for the texts. Tiles narrower than 114 still
        // get a sample of 120.
        checkIn->setFixedWidth(qMax(120, m_settings.tile.width() + 6));
        // The layouts are brought up to date at once, because showSampleLabelWidths reads the
        // rows' spans right after this and would otherwise work with the old width.
        if (QLayout* l = pnlSetup->layout())
            l->activate();
        if (QLayout* l = checkIn->layout())
            l->activate();
    }
    showSampleLabelWidths();
}

// Serves the samples of both panels. A name already present in listColors is a list colour, and
// other names go to the tile colours. Cancelling the dialog changes nothing; a new colour enters
// m_settings at once but reaches a file only with "确定".
void TTeaStateForMonitorForm::chooseTileColor(const QString& aSample)
{
    QColor c = m_settings.color(aSample);
    if (!MonitorSamples::ChooseColor(c, this))
        return;
    if (m_settings.listColors.contains(aSample))
        m_settings.listColors[aSample] = c;
    else
        m_settings.colors[aSample] = c;
    showSamples();
}

// A font without a family name is refused like a cancelled dialog, and the size is kept within 6
// to 200 pixels before it is stored. The samples are redrawn last, so they also show fonts that
// the synchronising step changed.
void TTeaStateForMonitorForm::chooseTileFont(const QString& aLabel)
{
    TSampleFont f = m_settings.tileFont(aLabel);
    if (!MonitorSamples::ChooseFont(f, this, true) || f.family.trimmed().isEmpty())
        return;
    f.pixels = qBound(6, f.pixels, 200);
    m_settings.tileFonts.insert(aLabel, f);
    if (m_settings.fontAll)
        SyncRoomIdFonts(m_settings, aLabel);
    showSamples();
}

void TTeaStateForMonitorForm::chooseListFont(const QString& aLabel)
{
    TSampleFont f = m_settings.listFont(aLabel);
    if (!MonitorSamples::ChooseFont(f, this, true) || f.family.trimmed().isEmpty())
        return;
    f.pixels = qBound(6, f.pixels, 200);
    m_settings.listFonts.insert(aLabel, f);
    // The panel's own switch, as it stands, decides: it is stored only with "确定".
    if (cbFontAll->isChecked())
        SyncTeaListFonts(m_settings, aLabel);
    showSamples();
}

void TTeaStateForMonitorForm::ChooseSampleColor(const QString& aSample)
{
    chooseTileColor(aSample);
}

void TTeaStateForMonitorForm::ChooseSampleFont(const QString& aLabel)
{
    // The label's name decides the panel: labels named in TeaListFontLabels belong to the lists,
    // the rest to the tiles. showSamples makes the same distinction.
    if (TeaListFontLabels().contains(aLabel))
        chooseListFont(aLabel);
    else
        chooseTileFont(aLabel);
}

// Brings the samples of both panels in line with m_settings. The background goes in through the
// palette's Window role, which shows because the samples were created with automatic background
// filling.
void TTeaStateForMonitorForm::showSamples()
{
    for (auto it = m_colorSamples.begin(); it != m_colorSamples.end(); ++it) {
        QPalette pal = it.value()->palette();
        pal.setColor(QPalette::Window, m_settings.color(it.key()));
        it.value()->setPalette(pal);
    }
    for (auto it = m_fontSamples.begin(); it != m_fontSamples.end(); ++it)
        MonitorSamples::ShowFont(it.value(), TeaListFontLabels().contains(it.key())
                                                 ? m_settings.listFont(it.key())
                                                 : m_settings.tileFont(it.key()));
}

// Reads the widths as they stand on the grids, for both lists together. SetupOk and ListSetupOk
// call it too, so widths that came about without a drag are stored as well.
void TTeaStateForMonitorForm::takeColumnWidths()
{
    const auto widths = [](const QTableWidget* aGrid) {
        QList<int> list;
        for (int c = 0; c < aGrid->columnCount(); ++c)
            list << aGrid->columnWidth(c);
        return list;
    };
    m_settings.waitColumns = widths(m_waitGrid);
    m_settings.finishColumns = widths(m_finishGrid);
}

void TTeaStateForMonitorForm::applyListLayout()
{
    // Without this flag the first width set would trigger takeColumnWidths, which replaces the
    // very lists being applied here with the grids' old widths.
    m_applyingWidths = true;
    const auto apply = [](QTableWidget* aGrid, const QList<int>& aWidths) {
        for (int c = 0; c < aGrid->columnCount() && c < aWidths.size(); ++c)
            if (aWidths[c] > 0)
                aGrid->setColumnWidth(c, aWidths[c]);
    };
    apply(m_waitGrid, m_settings.waitColumns);
    apply(m_finishGrid, m_settings.finishColumns);
    m_applyingWidths = false;
    // Both heights must be known; with one missing, the splitter keeps the proportion it already
    // has.
    if (m_settings.waitHeight > 0 && m_settings.finishHeight > 0)
        pnlLists->setSizes({m_settings.waitHeight, m_settings.finishHeight});
}

// Builds the panel for the lists' look. Its colour and font samples go into the same two maps as
// those of the tile panel, so showSamples handles them without extra code, while the remaining
// fields are read by listPanelToSettings.
void TTeaStateForMonitorForm::buildListPanel()
{
    pnlList = new QFrame(this);
    pnlList->setFrameShape(QFrame::Box);
    pnlList->setAutoFillBackground(true);
    pnlList->hide();
    auto* g = new QGridLayout(pnlList);
    auto* title = new QLabel(u"列表显示设置"_s, pnlList);
    title->setFont(teaFont(15, true));
    g->addWidget(title, 0, 0, 1, 2);
    cbCross = new QCheckBox(u"颜色交替"_s, pnlList);
    cbFontAll = new QCheckBox(u"字体同步设置"_s, pnlList);
    g->addWidget(cbCross, 1, 0);
    g->addWidget(cbFontAll, 1, 1);
    g->addWidget(new QLabel(u"表头字体 / 表格高度:"_s, pnlList), 2, 0);
    edtMsgFont = new QLineEdit(pnlList);
    edtMsgFont->setObjectName(u"edtMsgFont"_s);
    // The size typed shows on the sample beside it at once.
    auto* msgSample = new QLabel(u"茶水"_s, pnlList);
    msgSample->setObjectName(u"lblMsgFont"_s);
    auto* msgRow = new QHBoxLayout;
    msgRow->addWidget(edtMsgFont, 1);
    msgRow->addWidget(msgSample);
    g->addLayout(msgRow, 2, 1);
    // Sizes from 6 to 200 are shown; other input leaves the sample at its last font. As
    // textChanged also fires for text set by code, the sample follows when settingsToPanels fills
    // the field.
    const auto showMsgSize = [msgSample](const QString& t) {
        bool ok = false;
        const int pixels = t.trimmed().toInt(&ok);
        if (ok && pixels >= 6 && pixels <= 200)
            msgSample->setFont(teaFont(pixels, false, u"Tahoma"_s));
    };
    connect(edtMsgFont, &QLineEdit::textChanged, msgSample, showMsgSize);
    g->addWidget(new QLabel(u"茶水信息时间格式："_s, pnlList), 3, 0);
    cbTimeType = new QComboBox(pnlList);
    // The settings store the index of the chosen entry, here and in the two sort boxes, so
    // reordering the entries would change the meaning of values already saved.
    cbTimeType->addItems({u"MM-DD hh:nn"_s, u"hh:nn"_s});
    g->addWidget(cbTimeType, 3, 1);
    g->addWidget(new QLabel(u"待处理排序"_s, pnlList), 4, 0);
    rgNotArrivalSort = new QComboBox(pnlList);
    rgNotArrivalSort->addItems({u"点茶时间升序(默认)"_s, u"点茶时间降序"_s});
    g->addWidget(rgNotArrivalSort, 4, 1);
    g->addWidget(new QLabel(u"已处理排序"_s, pnlList), 5, 0);
    rgArrivalSort = new QComboBox(pnlList);
    rgArrivalSort->addItems({u"送达时间升序"_s, u"送达时间降序(默认)"_s});
    g->addWidget(rgArrivalSort, 5, 1);
    // The rows' samples: a click on one takes its background, a double click on its text
    // its font.
    auto* samples = new QGroupBox(u"列表颜色与字体"_s, pnlList);
    auto* sg = new QGridLayout(samples);
    struct ListSample
    {
        const char16_t* shape;
        const char16_t* label;
        const char16_t* group;
        const char16_t* text;
    };
    // Ties a background name to a font name for one kind of row. fillLists asks the settings for
    // the same names, so a renamed entry has to be changed there too.
    static const ListSample listSamples[]{
        {u"shpNBack", u"lblNTeaFont", u"未送达预警", u"15分钟"},
        {u"shpTTeaBack", u"lblTTeaFont", u"待处理", u"茶水"},
        {u"shpOTTeaBack", u"lblOTTeaFont", u"待处理", u"茶水(交替)"},
        {u"shpDTeaBack", u"lblDTeaFont", u"已处理", u"茶水"},
        {u"shpODTeaBack", u"lblODTeaFont", u"已处理", u"茶水(交替)"}};
    int sampleRow = 0;
    for (const ListSample& sample : listSamples) {
        const QString shape = QString::fromUtf16(sample.shape);
        const QString label = QString::fromUtf16(sample.label);
        sg->addWidget(new QLabel(QString::fromUtf16(sample.group), samples), sampleRow, 0);
        // The text sample lies inside the colour sample, so one row of the panel shows background
        // and font together as the list will.
        auto* back = new TMonitorColorSample(QString(), [this, shape] { chooseTileColor(shape); });
        back->setObjectName(shape);
        back->setAutoFillBackground(true);
        back->setMinimumSize(160, 30);
        auto* h = new QHBoxLayout(back);
        h->setContentsMargins(6, 2, 6, 2);
        auto* text = new TMonitorFontSample(QString::fromUtf16(sample.text),
                                            [this, label] { chooseListFont(label); });
        text->setObjectName(label);
        text->setToolTip(u"双击设置字体"_s);
        h->addWidget(text);
        h->addStretch();
        sg->addWidget(back, sampleRow++, 1);
        m_colorSamples.insert(shape, back);
        m_fontSamples.insert(label, text);
    }
    g->addWidget(samples, 6, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    auto* defaults = new QPushButton(u"默认"_s, pnlList);
    auto* ok = new QPushButton(u"确定"_s, pnlList);
    auto* close = new QPushButton(u"关闭"_s, pnlList);
    connect(defaults, &QPushButton::clicked, this, [this] { ListDefaults(); });
    connect(ok, &QPushButton::clicked, this, [this] { ListSetupOk(); });
    connect(close, &QPushButton::clicked, pnlList, &QWidget::hide);
    buttons->addWidget(defaults);
    buttons->addWidget(ok);
    buttons->addWidget(close);
    g->addLayout(buttons, 7, 0, 1, 2);
}

// Fills the three filter boxes from the station's shared tables. Areas and goods types are offered
// only when their table is open and has at least two records. An area with an empty shop id is
// offered too, along with those of the current shop.
void TTeaStateForMonitorForm::fillFilters()
{
    const TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
    cbbFloor->ClearItems();
    for (const TChoiceItem& c : FloorChoices(CdsDSSM ? CdsDSSM->cdsFloor : nullptr, gShopID))
        cbbFloor->AddItem(c.text, c.value);
    TClientDataSet* areas = CdsDSSM ? CdsDSSM->cdsRoomArea : nullptr;
    cbbRoomArea->ClearItems();
    if (areas && areas->Active() && areas->RecordCount() >= 2)
        eachRow(areas, [this](TClientDataSet& ds) {
            const QString s = cdsText(ds, u"F_SHOPID");
            if (s.isEmpty() || s == gShopID)
                cbbRoomArea->AddItem(cdsText(ds, u"F_NAME"), cdsText(ds, u"F_ID"));
        });
    TClientDataSet* types = CdsDSSM ? CdsDSSM->cdsGoodsType1 : nullptr;
    cbbGoodType1->ClearItems();
    // Joins the two settings into one list of ids: "1,2" and "3" give 1, 2 and 3. Skipping empty
    // parts covers the case where either setting is empty and the comma stands alone.
    const QStringList teaTypes =
        QString(shop.DefaultTeaType + u',' + shop.ChargeTeaPrintGoodsTypeIDs)
            .split(u',', Qt::SkipEmptyParts);
    if (types && types->Active() && types->RecordCount() >= 2)
        eachRow(types, [&](TClientDataSet& ds) {
            const QString id = cdsText(ds, u"F_ID");
            if (teaTypes.contains(id.trimmed()))
                cbbGoodType1->AddItem(id + u"  -  "_s + cdsText(ds, u"F_NAME"), id);
        });
    // A filter with nothing to choose goes, its caption with it.
    for (const auto& [combo, caption] :
         {std::pair{cbbFloor, u"lblFloor"_s}, std::pair{cbbRoomArea, u"lblRoomArea"_s},
          std::pair{cbbGoodType1, u"lblGoodType1"_s}}) {
        // Goes by the item count and not by visibility, because the panel is still hidden while
        // this runs.
        combo->setVisible(combo->ItemCount() > 0);
        if (auto* label = pnlSetup->findChild<QLabel*>(caption))
            label->setVisible(combo->ItemCount() > 0);
    }
}

// Moves the form to monitor n and restarts the refresh timer. With two monitors, n = 1 takes the
// second one, while n = 2 falls back to the first and stores 0. A negative n is stored but leaves
// the position alone.
void TTeaStateForMonitorForm::SetMonitorIndex(int n)
{
    FMonitorIndex = n;
    const QList<QRect> screens = TDesktopScreens::Screens();
    if (n >= 0 && n < screens.size()) {
        setGeometry(screens[n]);
    } else if (n >= 0) {
        // A monitor that is not there: the first one.
        if (!screens.isEmpty())
            setGeometry(screens.first());
        FMonitorIndex = 0;
    }
    applyRefreshTimer();
}

void TTeaStateForMonitorForm::applyRefreshTimer()
{
    if (m_settings.autoRefresh) {
        // Starting a running timer begins its interval anew, so a changed number of seconds counts
        // from now; 30 seconds become 30000 ms. The tick timer is left running, as its interval is
        // fixed and the waiting is done by reflashCount.
        Timer1->start(m_settings.refreshSeconds() * 1000);
        if (!tmrTeaList->isActive())
            tmrTeaList->start();
    } else {
        Timer1->stop();
        tmrTeaList->stop();
    }
}

QString TTeaStateForMonitorForm::ScreenSettingsFile() const
{
    // The window title goes into the file name, so it must be set before the form is shown if a
    // screen is to find its own settings.
    return RoomStateMonitorSettingsFile(ProgramFolder(), windowTitle());
}

QString TTeaStateForMonitorForm::ListSettingsFile() const
{
    // Does not depend on the title: tea screens running from the same folder share these list
    // settings.
    return TeaListSettingsFile(ProgramFolder());
}

void TTeaStateForMonitorForm::showEvent(QShowEvent* event)
{
    TMonitorForm::showEvent(event);
    // A spontaneous event comes from the window system, for instance when a window is restored.
    // Settings and data are loaded only when the program itself shows the form.
    if (event->spontaneous())
        return;
    try {
        // Reads into a local copy that starts from the defaults. If a file cannot be read,
        // m_settings keeps its former values, and the data is still loaded below.
        TTeaStateMonitorSettings s = TTeaStateMonitorSettings::defaults();
        s.loadScreen(ScreenSettingsFile());
        s.loadList(ListSettingsFile());
        // Switched on after loading, whatever the file says; the matching box in the panel is
        // disabled to go with it.
        s.autoRefresh = true;
        SetSettings(s);
        SetMonitorIndex(FMonitorIndex);
    } catch (const std::exception& e) {
        LogError(u"TTeaStateForMonitorForm.FormShow "_s + exceptionMessage(e));
    }
    LoadDataSource();
}

void TTeaStateForMonitorForm::SetSettings(const TTeaStateMonitorSettings& aSettings)
{
    m_settings = aSettings;
    m_grid->setTileSize(m_settings.tile);
    // The tiles get what the lists leave over: at a width of 1200 and a list width of 400 they get
    // 800. The lower bound of 100 keeps the tiles visible when the stored list width is close to
    // the form's width.
    m_splitter->setSizes({qMax(100, width() - m_settings.listWidth), m_settings.listWidth});
    applyListLayout();
    settingsToPanels();
    applyRefreshTimer();
}

// Fills both panels from m_settings. The flags and texts are walked as tables of key and member
// pointer, so a new entry needs a table row and a control of the same name but no code here.
void TTeaStateForMonitorForm::settingsToPanels()
{
    const TTeaStateMonitorSettings& s = m_settings;
    checkItems(cbbFloor, s.floors, true);
    checkItems(cbbRoomArea, s.areas, false);
    checkItems(cbbGoodType1, s.goodsTypes, true);
    rbRoomID->setChecked(s.byRoomId);
    rbAmount->setChecked(!s.byRoomId);
    for (const TTeaStateMonitorSettings::Flag& f : TTeaStateMonitorSettings::Flags())
        if (QCheckBox* c = m_checks.value(QString::fromUtf16(f.key)))
            c->setChecked(s.*f.member);
    for (const TTeaStateMonitorSettings::Text& t : TTeaStateMonitorSettings::Texts())
        if (QLineEdit* e = m_edits.value(QString::fromUtf16(t.key)))
            e->setText(s.*t.member);
    cbCross->setChecked(s.cross);
    cbFontAll->setChecked(s.fontAll);
    edtMsgFont->setText(s.msgFont);
    cbTimeType->setCurrentIndex(s.timeType);
    rgNotArrivalSort->setCurrentIndex(s.notArrivalSort);
    rgArrivalSort->setCurrentIndex(s.arrivalSort);
    showSamples();
}

// Takes back the tile panel's controls only. The list panel has its own counterpart, so confirming
// one panel does not pick up unconfirmed fields of the other.
void TTeaStateForMonitorForm::panelToSettings()
{
    TTeaStateMonitorSettings& s = m_settings;
    s.floors = checkedItems(cbbFloor, true);
    s.areas = checkedItems(cbbRoomArea, false);
    s.goodsTypes = checkedItems(cbbGoodType1, true);
    s.byRoomId = rbRoomID->isChecked();
    for (const TTeaStateMonitorSettings::Flag& f : TTeaStateMonitorSettings::Flags())
        if (QCheckBox* c = m_checks.value(QString::fromUtf16(f.key)))
            s.*f.member = c->isChecked();
    for (const TTeaStateMonitorSettings::Text& t : TTeaStateMonitorSettings::Texts())
        if (QLineEdit* e = m_edits.value(QString::fromUtf16(t.key)))
            s.*t.member = e->text();
}

void TTeaStateForMonitorForm::listPanelToSettings()
{
    TTeaStateMonitorSettings& s = m_settings;
    s.cross = cbCross->isChecked();
    s.fontAll = cbFontAll->isChecked();
    s.msgFont = edtMsgFont->text();
    s.timeType = cbTimeType->currentIndex();
    s.notArrivalSort = rgNotArrivalSort->currentIndex();
    s.arrivalSort = rgArrivalSort->currentIndex();
}

void TTeaStateForMonitorForm::ToggleSetup()
{
    if (pnlSetup->isVisible()) {
        pnlSetup->hide();
        return;
    }
    // Refilled on each opening, so that edits left behind by "关闭" do not turn up again.
    settingsToPanels();
    // The panel is at least 960 wide where the form allows it. A form 1200 wide with a hint of 500
    // gives 960, and one 800 wide gives 780, so 20 pixels stay free.
    pnlSetup->adjustSize();
    // Room beside the samples for the free one to grow to a wide tile.
    pnlSetup->resize(qMin(qMax(pnlSetup->width(), 960), qMax(200, width() - 20)),
                     qMin(pnlSetup->height(), qMax(200, height() - 60)));
    pnlSetup->move((width() - pnlSetup->width()) / 2, 50);
    pnlSetup->raise();
    pnlSetup->show();
    // The splitters have their room only now: the free sample at the tiles' size.
    if (QLayout* l = pnlSetup->layout())
        l->activate();
    showSampleTileSize();
}

void TTeaStateForMonitorForm::ToggleListSetup()
{
    if (pnlList->isVisible()) {
        pnlList->hide();
        return;
    }
    try {
        // Reads the stored list settings again, since another tea screen may have saved to the
        // same file. If that fails, the error is logged and the panel opens with the values in
        // memory.
        m_settings.loadList(ListSettingsFile());
    } catch (const std::exception& e) {
        LogError(u"TTeaStateForMonitorForm.ListSetup "_s + exceptionMessage(e));
    }
    settingsToPanels();
    pnlList->adjustSize();
    pnlList->move((width() - pnlList->width()) / 2, 50);
    pnlList->raise();
    pnlList->show();
}

namespace teaScreenParts {

// A store that cannot be written is the user's to know: nothing claims it was saved.
bool saveTeaStore(const std::function<void()>& aSave, const QString& aFile)
{
    // The result tells the caller whether the store was written; a failure is logged with the
    // file's name and shown to the user, and the exception ends here.
    try {
        aSave();
        return true;
    } catch (const std::exception& e) {
        LogError(u"TTeaStateForMonitorForm 保存设置 "_s + aFile + u' ' + exceptionMessage(e));
        MsgBox(u"保存发生异常 请检查文件属性是否是只读"_s, msgBoxCaption(), MB::ICONERROR);
        return false;
    }
}

} // namespace teaScreenParts

// Applies the panel first and writes it afterwards. If the write fails, the screen goes on with
// the new settings in memory and the caller gets false.
bool TTeaStateForMonitorForm::SetupOk()
{
    pnlSetup->hide();
    panelToSettings();
    takeColumnWidths();
    applyRefreshTimer();
    LoadDataSource();
    const QString file = ScreenSettingsFile();
    // Both writes share one call: when the first throws, the second is not tried and the user sees
    // a single message.
    return saveTeaStore(
        [&] {
            m_settings.saveScreen(file);
            m_settings.saveColumns(ListSettingsFile(), true);
        },
        file);
}

// The list panel's counterpart of SetupOk. The refresh timers are left alone, because none of the
// fields taken here affects them.
bool TTeaStateForMonitorForm::ListSetupOk()
{
    pnlList->hide();
    listPanelToSettings();
    takeColumnWidths();
    LoadDataSource();
    const QString file = ListSettingsFile();
    return saveTeaStore(
        [&] {
            m_settings.saveList(file);
            m_settings.saveColumns(ScreenSettingsFile(), false);
        },
        file);
}

void TTeaStateForMonitorForm::ListDefaults()
{
    // Changes the values in memory and on the panel; the file is written when "确定" follows.
    // Opening the panel again without it reads the stored values back.
    m_settings.resetListDefaults();
    settingsToPanels();
}

void TTeaStateForMonitorForm::contextMenuEvent(QContextMenuEvent* event)
{
    pmMain->exec(event->globalPos());
}

QString TTeaStateForMonitorForm::RoomFilter() const
{
    return TeaRoomFilter(m_settings.floors, m_settings.areas);
}

void TTeaStateForMonitorForm::cloneRooms()
{
    // Cleared before the check, so a room table that is missing or closed leaves an empty board
    // and not the rooms of an earlier load.
    m_roomClone.clear();
    m_rooms.clear();
    if (!CdsDSSM || !CdsDSSM->cdsJsonRoom->Active())
        return;
    try {
        // A cursor of its own over the shared data: the order and filter here disturb no
        // other window.
        cdsJsonRoom->CloneCursor(CdsDSSM->cdsJsonRoom, true);
        cdsJsonRoom->AddIndex(u"IndexRoom"_s, u"F_ROOMSHOWID"_s);
        cdsJsonRoom->AddIndex(u"IndexAmount"_s, u"F_ROOMAMOUNT;F_ROOMID"_s, ixCaseInsensitive);
        cdsJsonRoom->AddIndex(u"IndexFloor"_s, u"F_FLOORAUTOID;F_ROOMID"_s, ixCaseInsensitive);
        // Chooses the order in which ReadMonitorRooms meets the rooms, and with it the order of
        // the tiles: by shown number, or by number of seats and then room id.
        cdsJsonRoom->SetIndexName(m_settings.byRoomId ? u"IndexRoom"_s : u"IndexAmount"_s);
        SetCdsFilterPro(*cdsJsonRoom, RoomFilter());
        m_rooms = ReadMonitorRooms(*cdsJsonRoom);
    } catch (const std::exception& e) {
        LogError(u"TTeaStateForMonitorForm.ApplyRoomFilter "_s + exceptionMessage(e));
        // After an error the board is empty instead of holding part of the rooms.
        m_rooms.clear();
    }
    // The ids of the rooms that passed the filter. BuildTeaWait and BuildTeaFinish receive this
    // set along with the orders, so it has to be filled before they run.
    for (const TMonitorRoom& r : m_rooms)
        m_roomClone.insert(r.roomId);
}

// The tiles are drawn at once from the rooms in memory and the calls of the last load. The
// worker's answer follows later and rebuilds them together with the lists.
void TTeaStateForMonitorForm::LoadDataSource()
{
    cloneRooms();
    rebuildTiles();
    startTeaLoad();
}

void TTeaStateForMonitorForm::startTeaLoad()
{
    // The count starts over with each load, whoever asked for it, so the list timer does not add a
    // second load shortly after one by Timer1.
    reflashCount = 0;
    TTeaLoadParams p;
    p.shopId = gShopID;
    p.chargeTeaTypes = gShopWorkerQueueParameter.ChargeTeaPrintGoodsTypeIDs;
    p.goodsFilter = TeaQuotedList(m_settings.goodsTypes);
    p.floorFilter = TeaQuotedList(m_settings.floors);
    p.roomCall = m_settings.roomCall;
    ++m_loadsStarted;
    // Starting under the same name makes an earlier run stale: nothing of it arrives.
    FBaseTask = OmniEventMonitor()->run(u"RunRefreshData"_s, p.toParams(), RunTeaStateLoad);
}

void TTeaStateForMonitorForm::Timer1Timer()
{
    if (windowServices().isReconnecting())
        return;
    try {
        LoadDataSource();
    } catch (const std::exception& e) {
        LogError(u"TTeaStateForMonitorForm.Timer1Timer "_s + exceptionMessage(e));
    }
}

void TTeaStateForMonitorForm::TeaListTimerTimer()
{
    // The count goes up on every tick, even when a later condition stops the load. With a limit of
    // 10 ticks the load starts on the tenth; if an earlier task is still running then, it starts
    // on the first tick after that task has finished.
    if (++reflashCount < m_settings.reflashTicks() || windowServices().isReconnecting() ||
        !FBaseTask.isNull() || !isVisible())
        return;
    try {
        startTeaLoad();
    } catch (const std::exception& e) {
        LogError(u"TTeaStateForMonitorForm.TeaListTimer "_s + exceptionMessage(e));
    }
}

void TTeaStateForMonitorForm::TimerFlashTimer()
{
    if (!TeaTilesBlink(m_settings.roomCall, int(m_calls.size()), m_teaBills))
        return;
    const QColor first = m_settings.color(u"lblRoomcallColor1"_s);
    // Swaps the two call colours. If the current colour equals neither, say after the user has
    // picked new ones, the first colour comes next and the swapping goes on from there.
    m_flashColor = m_flashColor == first ? m_settings.color(u"lblRoomcallColor2"_s) : first;
    m_grid->updateAll();
}

void TTeaStateForMonitorForm::OmniEventMonitorTaskMessage(const TBackgroundTask& aTask, int aId,
                                                          const QVariant& aValue)
{
    TMonitorForm::OmniEventMonitorTaskMessage(aTask, aId, aValue);
    HandleLoadMessage(aId, aValue);
}

void TTeaStateForMonitorForm::HandleLoadMessage(int aId, const QVariant& aValue)
{
    // Emptying the task handle is what lets TeaListTimerTimer start the next load; it waits while
    // the handle is set.
    if (aId == TeaLoadMsg::Finish) {
        FBaseTask = {};
        return;
    }
    if (aId != TeaLoadMsg::Data)
        return;
    try {
        const QVariantMap m = aValue.toMap();
        TClientDataSet calls;
        const OleVariant callPacket = m.value(u"RoomCall"_s).value<OleVariant>();
        // Cleared before the packet is looked at, so a null packet or a switched-off call display
        // leaves no old calls on the tiles.
        m_calls.clear();
        if (m_settings.roomCall && !callPacket.isNull()) {
            calls.SetData(callPacket);
            m_calls = ReadMonitorRoomCalls(calls);
        }
        // Set even when no calls came, so that BuildTeaTile can tell "loaded, none there" from
        // "not loaded yet".
        m_callsLoaded = true;
        const OleVariant bills = m.value(u"TeaBill"_s).value<OleVariant>();
        TClientDataSet billSet;
        m_teaBills = 0;
        if (!bills.isNull()) {
            billSet.SetData(bills);
            // Only the number of bills is kept; TimerFlashTimer uses it to decide whether the
            // tiles blink.
            m_teaBills = billSet.RecordCount();
        }
        // The rooms are read afresh first, because the tiles, the lookups and both lists below are
        // built from m_rooms and m_roomClone.
        cloneRooms();
        rebuildTiles();
        // One moment serves both lists, so their times cannot differ by the time spent building
        // them.
        const QDateTime now = Clock::currentDateTime();
        const TTeaLookups lookups = stationTeaLookups(m_rooms);
        m_wait = BuildTeaWait(m.value(u"TeaWait"_s).value<OleVariant>(), m_roomClone, lookups,
                              m_settings.notArrivalSort, now);
        m_finish =
            BuildTeaFinish(m.value(u"TeaFinish"_s).value<OleVariant>(), m_roomClone, lookups,
                           TeaBusinessDayStart(WorkerQueueStartTime(), WorkerQueueEndTime(), now),
                           m_settings.arrivalSort);
        fillLists();
    } catch (const std::exception& e) {
        LogError(
            u"TTeaStateForMonitorForm.OmniEventMonitor1TaskMessage:%1 "_s.arg(exceptionMessage(e)));
    }
}

void TTeaStateForMonitorForm::rebuildTiles()
{
    const QDateTime now = Clock::currentDateTime();
    const QDateTime dataTime =
        QDateTime::fromString(gLastRoomRefreshTime, u"yyyy-MM-dd HH:mm:ss"_s);
    // Holds pointers into m_calls, which is not changed while this method runs. Where two calls
    // name the same room the first one in the list wins, and a room without a call gets a null
    // pointer.
    QHash<QString, const TMonitorRoomCall*> calls;
    for (const TMonitorRoomCall& c : m_calls)
        if (!calls.contains(c.showId))
            calls.insert(c.showId, &c);
    m_tiles.clear();
    for (const TMonitorRoom& r : m_rooms)
        m_tiles << BuildTeaTile(r, calls.value(r.showId), m_callsLoaded, m_settings,
                                gShopWorkerQueueParameter.WorkerIDDefaultLength, dataTime, now);
    // The count is set after m_tiles is complete, as paintTile looks the tiles up by index.
    m_grid->setCount(int(m_tiles.size()));
    m_grid->updateAll();
}

void TTeaStateForMonitorForm::fillLists()
{
    bool sizeOk = false;
    const int pixels = m_settings.msgFont.trimmed().toInt(&sizeOk);
    // "16" gives 16 pixels, while "5", "abc" or an empty text falls back to 13.
    const QFont listFont = teaFont(sizeOk && pixels > 5 ? pixels : 13, false, u"Tahoma"_s);
    const int warn = m_settings.warningMinutes();
    const auto fill = [&](QTableWidget* g, const QList<TTeaLine>& lines, bool pending) {
        // Compared before setting, to spare the header a needless new layout on each reload.
        if (g->horizontalHeader()->font() != listFont)
            g->horizontalHeader()->setFont(listFont);
        // Repainting is held back until the rows are filled, so the grid does not redraw cell by
        // cell.
        g->setUpdatesEnabled(false);
        g->setRowCount(int(lines.size()));
        const QList<int> bands = TeaBands(lines);
        const QString normal = pending ? u"shpTTeaBack"_s : u"shpDTeaBack"_s;
        const QString alternate = pending ? u"shpOTTeaBack"_s : u"shpODTeaBack"_s;
        const TSampleFont normalLook =
            m_settings.listFont(pending ? u"lblTTeaFont"_s : u"lblDTeaFont"_s);
        const TSampleFont alternateLook =
            m_settings.listFont(pending ? u"lblOTTeaFont"_s : u"lblODTeaFont"_s);
        const TSampleFont warningLook = m_settings.listFont(u"lblNTeaFont"_s);
        const QFont normalFont = MonitorSamples::ToQFont(normalLook);
        const QFont alternateFont = MonitorSamples::ToQFont(alternateLook);
        const QFont warningFont = MonitorSamples::ToQFont(warningLook);
        const QColor warningBack = m_settings.color(u"shpNBack"_s);
        // The normal rows draw in the grid's own font; only the others carry one of theirs,
        // a font on each of 1,800 cells costing more than the rest of the fill.
        if (g->font() != normalFont)
            g->setFont(normalFont);
        QString before;
        for (int i = 0; i < lines.size(); ++i) {
            const TTeaLine& l = lines[i];
            // The room number is shown on the first of consecutive lines for the same room: 101,
            // 101, 102 appear as 101, blank, 102. The comparison uses the line's own number and
            // not the cell text, so a third line for 101 stays blank too.
            const bool merged = l.roomShowId == before && i > 0;
            before = l.roomShowId;
            const QStringList cells =
                pending ? QStringList{merged ? QString() : l.roomShowId,
                                      l.goodsName,
                                      QString::number(l.amount),
                                      TeaMinutesText(l.minutes),
                                      TeaTimeText(l.start.isValid() ? l.start
                                                                    : Clock::currentDateTime(),
                                                  m_settings.timeType),
                                      l.ministerId}
                        : QStringList{merged ? QString() : l.roomShowId,
                                      l.goodsName,
                                      QString::number(l.amount),
                                      TeaUsedTimeText(l.minutes),
                                      l.ministerId,
                                      TeaTimeText(l.end, m_settings.timeType)};
            // Odd bands take the alternate look while the cross setting is on. The colour follows
            // the band number from TeaBands and not the row number.
            const bool alternates = m_settings.cross && bands[i] % 2 == 1;
            const QColor back = m_settings.color(alternates ? alternate : normal);
            const TSampleFont& look = alternates ? alternateLook : normalLook;
            for (int c = 0; c < cells.size(); ++c) {
                auto* item = new QTableWidgetItem(cells[c]);
                // The waiting time of an order past the warning minutes stands out in the
                // warning sample's background and font.
                if (pending && c == 3 && l.minutes > warn) {
                    // The limit itself does not count as late: with 10 warning minutes an order at
                    // 10 looks normal and one at 11 stands out. Only this cell changes; the rest
                    // of the row keeps its band's colours.
                    item->setBackground(warningBack);
                    item->setFont(warningFont);
                    item->setForeground(warningLook.color);
                } else {
                    item->setBackground(back);
                    if (alternates)
                        item->setFont(alternateFont);
                    item->setForeground(look.color);
                }
                // The table takes ownership of the item and deletes the one it held in that cell,
                // so a refill leaves none behind.
                g->setItem(i, c, item);
            }
        }
        g->setUpdatesEnabled(true);
    };
    fill(m_waitGrid, m_wait, true);
    fill(m_finishGrid, m_finish, false);
}

QString TTeaStateForMonitorForm::WaitCell(int aRow, int aColumn) const
{
    // A position outside the grid gives no item, and the answer is then an empty text.
    const QTableWidgetItem* item = m_waitGrid->item(aRow, aColumn);
    return item ? item->text() : QString();
}

QColor TTeaStateForMonitorForm::WaitCellColor(int aRow, int aColumn) const
{
    const QTableWidgetItem* item = m_waitGrid->item(aRow, aColumn);
    // A cell without a foreground of its own, like a missing one, yields an invalid colour, so a
    // caller can tell "not set" from black.
    return item && item->foreground().style() != Qt::NoBrush ? item->foreground().color()
                                                             : QColor();
}

QColor TTeaStateForMonitorForm::WaitCellBackground(int aRow, int aColumn) const
{
    const QTableWidgetItem* item = m_waitGrid->item(aRow, aColumn);
    return item && item->background().style() != Qt::NoBrush ? item->background().color()
                                                             : QColor();
}

void TTeaStateForMonitorForm::paintTile(QPainter& p, int aIndex, const QRect& r) const
{
    // An index without a tile is passed over and leaves its place unpainted.
    if (aIndex >= 0 && aIndex < m_tiles.size())
        PaintTile(p, m_tiles[aIndex], r, m_settings, m_flashColor);
}

namespace teaScreenParts {

// One line of text in its box: cut with "…" where it would pass the box's edge, so that a
// text never runs into its neighbour's place.
void drawTeaBoxText(QPainter& p, const QRect& aBox, int aTop, int aAlign, const QString& aText)
{
    // Measures with the painter's current font, so the caller has to set the font first. From the
    // box only the left edge and the width are used; the vertical place comes from aTop and the
    // height from the font.
    const QFontMetrics fm = p.fontMetrics();
    const QString shown = fm.elidedText(aText, Qt::ElideRight, aBox.width());
    p.drawText(QRect(aBox.left(), aTop, aBox.width(), fm.height()), aAlign | Qt::AlignVCenter,
               shown);
}

} // namespace teaScreenParts

// Draws one tile from its arguments alone and reads no state of the form. The order counts,
// because several steps measure with the font set just before them. An additional state or a
// centre text ends the drawing early, and the painter is restored on those ways out too.
void TTeaStateForMonitorForm::PaintTile(QPainter& p, const TTeaTile& t, const QRect& r,
                                        const TTeaStateMonitorSettings& s,
                                        const QColor& aFlashColor)
{
    // One pixel is left on each side for the border, which is drawn around the full rectangle.
    const QRect cell = r.adjusted(1, 1, -1, -1);
    const TTeaTileBoxes boxes = TeaTileBoxes(cell, s);
    p.save();
    // The background: the additional state's, the flash colour, or the state's sample.
    QColor back = s.color(u"shp"_s + TeaStateSample(t.colourWord, s));
    // An additional state outranks the blinking, and the blinking outranks the state's own colour.
    // A tile exempt from the call colour keeps its state colour even while it flashes.
    if (!t.statePlus.isEmpty())
        back = s.color(u"shpRoomStatePlus"_s);
    else if (t.flashes && !t.callColourExempt)
        back = aFlashColor;
    p.fillRect(cell, back);
    p.setPen(QColor(0x87, 0xCE, 0xEB));
    p.drawRect(r.adjusted(0, 0, -1, -1));
    // Every text in the font of its sample for the tile's state.
    const auto look = [&](const QString& aLabel) {
        // Sets font and pen together and returns the colour, which the worker texts need again
        // after the pen has been changed for single names.
        const TSampleFont f = s.tileFont(aLabel);
        p.setFont(MonitorSamples::ToQFont(f));
        p.setPen(f.color);
        return f.color;
    };
    look(TeaTileLabel(t.colourWord, TRoomTileText::ShowId, s));
    drawTeaBoxText(p, boxes.showId, cell.top() + 2, Qt::AlignLeft, t.showId);
    if (!t.statePlus.isEmpty()) {
        look(u"lblTeaAndService"_s);
        p.setPen(Qt::black);
        // Cutting off the upper half makes the text start at mid-height, below the room number.
        p.drawText(cell.adjusted(0, cell.height() / 2, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
                   t.statePlus);
        p.restore();
        return;
    }
    if (!t.centreText.isEmpty()) {
        look(u"lblTeaAndService"_s);
        p.drawText(cell.adjusted(0, cell.height() / 2, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
                   t.centreText);
        p.restore();
        return;
    }
    look(u"lblTeaAndService"_s);
    // A single text goes to the bottom line, whichever of the two it is. With both present the tea
    // text stays at the bottom and the call text moves one line up.
    const QString lower = t.callText.isEmpty()  ? t.teaText
                          : t.teaText.isEmpty() ? t.callText
                                                : t.teaText;
    const QString upper = !t.callText.isEmpty() && !t.teaText.isEmpty() ? t.callText : QString();
    const int th = p.fontMetrics().height();
    if (!lower.isEmpty())
        drawTeaBoxText(p, boxes.tea, cell.bottom() - th - 3, Qt::AlignRight, lower);
    if (!upper.isEmpty())
        drawTeaBoxText(p, boxes.tea, cell.bottom() - 2 * th - 3, Qt::AlignRight, upper);
    if (!t.guestCount.isEmpty()) {
        look(TeaTileLabel(t.textWord, TRoomTileText::Amount, s));
        drawTeaBoxText(p, boxes.amount, cell.top() + 4, Qt::AlignRight, t.guestCount);
    }
    look(TeaTileLabel(t.textWord, TRoomTileText::Minutes, s));
    const int mh = p.fontMetrics().height();
    if (!t.minutes.isEmpty())
        drawTeaBoxText(p, boxes.minutes, cell.top() + 20, Qt::AlignRight, t.minutes);
    if (s.showWorker) {
        p.setPen(Qt::red);
        if (!t.waitText.isEmpty())
            drawTeaBoxText(p, boxes.minutes, cell.top() + mh + 14, Qt::AlignRight, t.waitText);
    }
    const QColor base = look(TeaTileLabel(t.textWord, TRoomTileText::Workers, s));
    const QFontMetrics wm = p.fontMetrics();
    const int sh = wm.height();
    if (s.showWorker) {
        // A line holds "每行显示员工数" workers, fewer where the next would pass the box.
        const QRect& box = boxes.workers;
        int x = box.left();
        int y = cell.bottom() - sh - 3;
        int inLine = 0;
        int lines = t.workers.isEmpty() ? 0 : 1;
        for (const TTileWorkerItem& w : t.workers) {
            const int advance = wm.horizontalAdvance(w.text);
            // Names are laid from the bottom line upwards. In a box from 10 to 69 the edge is 70:
            // after a name of width 30 the next starts at 10 + 30 + 5 = 45, so a width of 25 still
            // fits and 30 wraps. The test for inLine lets a name wider than the whole box keep its
            // line, where it is cut, instead of wrapping without end.
            if (inLine > 0 && (inLine == t.workersPerLine || x + advance > box.right() + 1)) {
                y -= sh + 1;
                x = box.left();
                inLine = 0;
                ++lines;
            }
            p.setPen(w.notStarted ? s.color(u"shpWorkerNoWorker"_s) : base);
            drawTeaBoxText(p, QRect(x, box.top(), box.right() + 1 - x, box.height()), y,
                           Qt::AlignLeft, w.text);
            x += advance + 5;
            ++inLine;
        }
        if (!t.vacancy.isEmpty()) {
            p.setPen(base);
            // Sits above the topmost line of workers. With two lines of height 12 these start 15
            // and 28 pixels above the cell's bottom, and this text starts at 12 + 3 + 24 + 5 = 44.
            drawTeaBoxText(p, box, cell.bottom() - sh - 3 - lines * sh - 5, Qt::AlignLeft,
                           t.vacancy);
        }
        if (t.stopMark) {
            p.setFont(teaFont(10, false));
            p.setPen(Qt::red);
            p.drawText(QPoint(cell.right() - 15, cell.bottom() - 3), u"停"_s);
        }
    }
    if (!t.minister.isEmpty()) {
        look(u"lblMinister"_s);
        // Placed by the font's ascent and not its full height, which lets the text sit lower in
        // the cell.
        drawTeaBoxText(p, boxes.minister, cell.bottom() - 2 - p.fontMetrics().ascent(),
                       Qt::AlignLeft, t.minister);
    }
    // Zero draws no mark, 1 draws "预" in green, and other values draw "付" in red.
    if (t.prepay) {
        p.setPen(t.prepay == 1 ? QColor(Qt::darkGreen) : QColor(Qt::darkRed));
        p.drawText(cell.adjusted(0, 0, -4, -2), Qt::AlignRight | Qt::AlignBottom,
                   t.prepay == 1 ? u"预"_s : u"付"_s);
    }
    p.restore();
}

// ---------------------------------------------------------------------------------------
// Opening and the gateway

TTeaStateForMonitorForm* TTeaStateForMonitorForm::ByCaption(const QString& aCaption)
{
    return livingTeaScreens().byCaption(aCaption);
}

TTeaStateForMonitorForm* TTeaStateForMonitorForm::Open(QWidget*, const QString& aCaption,
                                                       int aMonitor)
{
    // The owner argument is not used; caption and monitor are all that the list of living screens
    // receives.
    return livingTeaScreens().open(aCaption, aMonitor);
}

// Registers Open as the gateway's way to a tea screen, so that callers such as the monitor setup
// dialog can show one without knowing this class. It has to run before the gateway is asked for
// such a screen.
void TTeaStateForMonitorForm::InstallGateway()
{
    TExtensionScreenGateway::InstallScreen(
        TExtensionScreenGateway::Screen::Tea,
        [](QWidget* aOwner, const QString& aCaption, int aMonitor) -> QWidget* {
            return Open(aOwner, aCaption, aMonitor);
        });
}

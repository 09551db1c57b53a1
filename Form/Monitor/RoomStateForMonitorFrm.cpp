/*
 * Shows a shop's rooms and technicians as two boards of painted tiles on an extension monitor,
 * with a legend, strips, notices and announcements around them. A timer, the room feed or the
 * showing of the window starts a background load; its messages fill m_data, and the finish message
 * rebuilds the boards that the paint methods read. m_settings is loaded from an ini file, copied
 * to and from the setup panel and carried to the widgets by applySettings. m_isCanLoad admits one
 * load at a time and is opened by showEvent. Up to three screens live in static slots that
 * OpenSlot fills.
 */
#include "RoomStateForMonitorFrm.h"

#include "AfficheFrm.h"
#include "AppInfo.h"
#include "CheckComboBox.h"
#include "DataSetRoutines.h"
#include "DesktopScreens.h"
#include "ExtensionScreenGateway.h"
#include "GuardedConnect.h"
#include "IniFile.h"
#include "Kiv.Async.BackgroundWorker.h"
#include "KivDeskRoutines.h"
#include "Log4Kiv.h"
#include "MonitorSamples.h"
#include "ParameterRecord.h"
#include "RoomBoardFeed.h"
#include "SharedLookups.h"
#include "TileList.h"
#include "WindowServices.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/ClientDataSet.h"
#include "dataset/DataPacketCodec.h"
#include "relay/RelayReceivers.h"

#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace roomStateScreenParts {

// Maps slots 1 to 3 to the static array; a number outside is clamped, so 0 reaches the first entry
// and 7 the third. The reference lets OpenSlot and the destructor replace the entry itself. A
// QPointer turns null when its screen is deleted, which happens on close because OpenSlot sets
// WA_DeleteOnClose.
QPointer<TRoomStateForMonitorForm>& slotVariable(int aSlot)
{
    static QPointer<TRoomStateForMonitorForm> screens[3];
    return screens[qBound(1, aSlot, 3) - 1];
}

// One limit in seconds for the screens of the whole process, so SetLoadLimitSeconds on one changes
// when LoadDataSource gives up a load on the others too.
int& loadLimit()
{
    static int seconds = 120;
    return seconds;
}

QString programFolder()
{
    return TMonitorForm::ProgramFolder();
}

// The tiles' fonts, made once: a font is matched against the machine's on first use.
const QFont& tileFont(int aPixels, bool aBold)
{
    // The key folds size and weight into one number: 14 pixels plain is 28, 14 bold is 29 and 15
    // plain is 30, so two fonts never share a key. This cache suits the fixed tile fonts; those
    // the user can change go through sampleFont, whose cache can be cleared.
    static QHash<int, QFont> fonts;
    const int key = aPixels * 2 + (aBold ? 1 : 0);
    auto it = fonts.find(key);
    if (it == fonts.end()) {
        QFont f(u"宋体"_s);
        f.setPixelSize(aPixels);
        f.setBold(aBold);
        it = fonts.insert(key, f);
    }
    return it.value();
}

// Draws one text in a rectangle, in black or the given colour.
void drawText(QPainter& p, const QRect& r, int aFlags, const QString& aText, const QFont& aFont,
              const QColor& aColor = Qt::black)
{
    // Empty text returns before the painter is touched. Otherwise the painter keeps this font and
    // pen afterwards, so code that draws a frame after a text has to set its own pen again.
    if (aText.isEmpty())
        return;
    p.setFont(aFont);
    p.setPen(aColor);
    p.drawText(r, aFlags, aText);
}

// A strip under the boards, painted from the screen's last data.
class ScreenStrip : public QWidget
{
public:
    ScreenStrip(const TRoomStateForMonitorForm& aScreen, int aHeight, QWidget* parent)
        : QWidget(parent), m_screen(aScreen)
    {
        setFixedHeight(aHeight);
    }

protected:
    // The strip keeps no data of its own and reads the screen's lists while painting, so the
    // screen only replaces a list and calls update(). The reference relies on the strip not being
    // used after the screen; the screen creates it as its own child.
    const TRoomStateForMonitorForm& m_screen;
};

// The strip under the worker board: the technicians whose clocks end soonest.
class HurryStripWidget : public ScreenStrip
{
public:
    HurryStripWidget(const TRoomStateForMonitorForm& aScreen, QWidget* parent)
        : ScreenStrip(aScreen, 52, parent)
    {
    }

protected:
    // Two rows, at y 0 and y 26 and each 25 high, fill the fixed height of 52. The caption takes
    // 40 pixels at the left and 10 stay spare: a width of 850 with 10 columns gives cells of (850
    // - 50) / 10 = 80, and the last one ends at 840.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        const THurryStrip& s = m_screen.HurryStrip();
        // The minimums keep the arithmetic sound: zero columns would divide by zero, and a strip
        // narrower than 50 pixels would give cells of negative width.
        const int columns = qMax(1, s.columns);
        const int cell = qMax(1, (width() - 50) / columns);
        const QFont& font = tileFont(14, true);
        const QColor grid(0x87, 0xCE, 0xEB);
        const auto row = [&](int y, const QString& caption, const QList<THurryEntry>& list) {
            p.setPen(grid);
            p.drawRect(0, y, 40, 25);
            drawText(p, QRect(0, y, 40, 25), Qt::AlignCenter, caption, font);
            // Entries beyond the column count are not drawn. The pen is set again on each pass
            // because drawText leaves it in the text's colour, and the next frame would take that.
            for (int i = 0; i < list.size() && i < columns; ++i) {
                const QRect r(40 + i * cell, y, cell, 25);
                p.fillRect(r, m_screen.Settings().color(u"shpCui"_s));
                p.setPen(grid);
                p.drawRect(r);
                // The number shown is looked up from the entry's workerId. When the result is
                // empty the raw id is drawn instead, so the cell still names someone.
                const QString id = ShortWorkerId(FindWorkerIDByArchivesID(list[i].workerId),
                                                 gShopWorkerQueueParameter.WorkerIDDefaultLength);
                drawText(p, r.adjusted(4, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         id.isEmpty() ? list[i].workerId : id, font);
                drawText(p, r.adjusted(4, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter,
                         QString::number(list[i].leavingMinutes), tileFont(12, false));
            }
        };
        row(0, u"女"_s, s.female);
        row(26, u"男"_s, s.male);
    }
};

// The strip of the rooms in the order they become free.
class VacancyStripWidget : public ScreenStrip
{
public:
    VacancyStripWidget(const TRoomStateForMonitorForm& aScreen, QWidget* parent)
        : ScreenStrip(aScreen, 44, parent)
    {
    }

protected:
    // The one cell beyond width() / 40 covers the remainder at the right edge. A width of 810
    // gives 21 cells; 810 / 21 = 38 is raised to 40, so the 21st cell starts at 800 and is cut off
    // by the edge. Rooms after it are not drawn.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        const int cells = width() / 40 + 1;
        const int w = qMax(40, width() / qMax(1, cells));
        // One time is taken for the whole paint, so neighbouring cells are measured from the same
        // moment.
        const QDateTime now = Clock::currentDateTime();
        const QList<TVacancyEntry>& list = m_screen.VacancyList();
        for (int i = 0; i < list.size() && i < cells; ++i) {
            const QRect r(i * w, 0, w, height());
            p.setPen(QColor(0x87, 0xCE, 0xEB));
            p.drawRect(r.adjusted(0, 0, -1, -1));
            drawText(p, r.adjusted(2, 2, -2, -height() / 2), Qt::AlignLeft | Qt::AlignTop,
                     list[i].showId, tileFont(13, true));
            drawText(p, r.adjusted(2, height() / 2, -4, 0), Qt::AlignRight | Qt::AlignVCenter,
                     VacancyText(list[i], now), tileFont(10, false), QColor(0, 0x80, 0x80));
        }
    }
};

// A colour sample of the settings panel: a click asks for its colour.
// The texts a sample tile shows in the fonts of its labels, by the sample's name.
QList<std::pair<QString, QString>> sampleTileTexts(const QString& aSample, QSet<QString>& ioTaken)
{
    // Gives the word from which a sample's font labels are built: shpCheckIn gives CheckIn and so
    // lblCheckInRoomID. A sample in neither table, such as shpRoomStatePlus, gets an empty list
    // and shows its caption alone.
    static const QHash<QString, QString> roomStates{
        {u"shpFree"_s, u"Free"_s},     {u"shpCheckIn"_s, u"CheckIn"_s},
        {u"shpDo"_s, u"Do"_s},         {u"shpCheckout"_s, u"Checkout"_s},
        {u"shpFinish"_s, u"Finish"_s}, {u"shpTake"_s, u"Take"_s}};
    static const QHash<QString, QString> workerWords{{u"shpWorkerFree"_s, u"待钟"_s},
                                                     {u"shpWorker"_s, u"上钟"_s},
                                                     {u"shpCui"_s, u"催钟"_s},
                                                     {u"shpRest"_s, u"挂牌"_s},
                                                     {u"shpNoWorker"_s, u"未起钟"_s}};
    QList<std::pair<QString, QString>> out;
    // A label gets in only if the settings know it, through a font group or as a single, and only
    // once over the whole panel. ioTaken spans the room and the technician samples, so a label
    // that two samples share appears on the one built first and m_fontSamples holds one widget for
    // it.
    const auto add = [&](const QString& aLabel, const QString& aText) {
        if ((SampleFontGroup(aLabel).isEmpty() && !SampleFontSingles().contains(aLabel)) ||
            ioTaken.contains(aLabel))
            return;
        ioTaken.insert(aLabel);
        out.append({aLabel, aText});
    };
    if (roomStates.contains(aSample)) {
        const QString state = roomStates.value(aSample);
        add(u"lbl"_s + state + u"RoomID"_s, u"101"_s);
        add(u"lbl"_s + state + u"Amount"_s, u"2"_s);
        add(u"lbl"_s + state + u"Awoke"_s, u"45"_s);
        add(u"lbl"_s + state + u"State"_s, u"01 02"_s);
        if (state == u"CheckIn"_s) {
            add(u"lblTeaAndService"_s, u"茶水:1"_s);
            add(u"lblMinister"_s, u"A01"_s);
        }
    } else if (workerWords.contains(aSample)) {
        using T = TWorkerTileText;
        const QString word = workerWords.value(aSample);
        add(WorkerTileLabel(word, T::Number), u"001"_s);
        add(WorkerTileLabel(word, T::StartTime), u"12:30"_s);
        add(WorkerTileLabel(word, T::Minutes), u"45"_s);
        add(WorkerTileLabel(word, T::Turns), u"3"_s);
        add(WorkerTileLabel(word, T::Room), u"V8"_s);
        add(WorkerTileLabel(word, T::Destine), u"约14:00"_s);
        add(WorkerTileLabel(word, T::HeadShip), u"技师"_s);
        if (word == u"上钟"_s) {
            add(u"lblWorkerEndTime"_s, u"13:30"_s);
            add(u"lblSchedule"_s, u"早班"_s);
        }
    }
    return out;
}

} // namespace roomStateScreenParts

using namespace roomStateScreenParts;

// The defaults and m_headShips have to be in place before buildWindow, because the setup panel
// fills its headship filter from that list. A failing headship lookup is logged and the screen
// opens all the same. Stored settings come later, in SetMonitorIndex and showEvent.
TRoomStateForMonitorForm::TRoomStateForMonitorForm(QWidget* parent)
    : TMonitorForm(parent), m_data(std::make_unique<TRoomStateMonitorData>())
{
    setObjectName(u"RoomStateForMonitorForm"_s);
    // An extension screen never takes the focus, stays off the task bar and has no frame.
    setWindowFlags(Qt::Window | Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    QFont f(u"宋体"_s);
    f.setPixelSize(13);
    setFont(f);
    m_settings = TRoomStateMonitorSettings::defaults();
    RoomCallColor = m_settings.color(u"lblRoomcallColor1"_s);
    IsUseWorkerQueue = gShopWorkerQueueParameter.IsUseWorkerQueue;
    try {
        MinisterHeadShipID = GetRecommendHeadshipIDs(BaseDSSM ? BaseDSSM->cdsT_HEADSHIP : nullptr);
    } catch (const std::exception& e) {
        LogError(u"TRoomStateForMonitorForm.FormCreate "_s + exceptionMessage(e));
    }
    m_headShips = LoadQueueHeadShips();
    buildWindow();
    // The session's end or the program's quit never waits for a screen.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &QWidget::close);
    // A hidden screen ignores the signal, since showEvent loads on its own. Passing this as the
    // context ends the connection together with the screen.
    connect(&roomBoardFeed(), &TRoomBoardFeed::BoardDataInstalled, this,
            [this](const QString&, const QString&) {
                if (isVisible())
                    LoadDataSource();
            });
}

// The slot is emptied by hand because a QPointer turns null only in the base class destructors,
// after this body; until then Slot would still hand out a half destroyed screen. The notice window
// was created without a parent, so Qt's child cleanup does not reach it. Deleting null does
// nothing when no notice was ever shown.
TRoomStateForMonitorForm::~TRoomStateForMonitorForm()
{
    if (m_relayHandle)
        TRelayReceivers::unregister(m_relayHandle);
    m_relayHandle = 0;
    for (int i = 1; i <= 3; ++i)
        if (slotVariable(i) == this)
            slotVariable(i) = nullptr;
    delete FAfficheForm.data();
}

int TRoomStateForMonitorForm::LoadLimitSeconds()
{
    return loadLimit();
}

void TRoomStateForMonitorForm::SetLoadLimitSeconds(int aSeconds)
{
    loadLimit() = aSeconds;
}

// Stacks the legend, the splitter with both boards, the two strips and the status line from top to
// bottom. The announcement list and the setup panel are in no layout, so resizeEvent places them
// by hand. Timer1 gets its interval in applyRefreshTimer; the other three timers are started by
// showEvent.
void TRoomStateForMonitorForm::buildWindow()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* legendBar = m_legendBar = new QWidget(this);
    auto* legendLayout = new QHBoxLayout(legendBar);
    legendLayout->setContentsMargins(8, 2, 8, 2);
    // Rooms "使用", "空闲", "催钟", then technicians "上钟", "空闲", "催钟", "未起钟", "预约":
    // a swatch in the sample's colour and a caption in its number's font colour.
    // The third name is the caption's own font, where it keeps one.
    struct LegendEntry
    {
        const char16_t* sample;
        const char16_t* label;
        const char16_t* font;
    };
    // The order of this table is a contract. refreshLegend pairs its texts with the first seven
    // entries by index, HandleLoadMessage writes the free technicians to index 4, and the
    // reservation entry is taken as the last one. An entry added or moved here has to be matched
    // in those places.
    static const LegendEntry legend[]{{u"shpCheckIn", u"lblCheckInRoomID", u""},
                                      {u"shpFree", u"lblFreeRoomID", u""},
                                      {u"shpCui", u"lblCheckInRoomID", u"lblCuiRoom"},
                                      {u"shpWorker", u"lblWorkerWorkerID", u"lblWorkerDo"},
                                      {u"shpWorkerFree", u"lblFreeWorkerID", u"lblWorkerFree"},
                                      {u"shpCui", u"lblCuiWorkerID", u"lblCuiWorker"},
                                      {u"shpNoWorker", u"lblNoWorkerWorkerID", u"lblNoWorker"},
                                      {u"shpDestine", u"lblFreeWorkerID", u""}};
    for (const LegendEntry& entry : legend) {
        auto* swatch = new QLabel(legendBar);
        swatch->setFixedSize(14, 14);
        swatch->setAutoFillBackground(true);
        auto* caption = new QLabel(legendBar);
        caption->setObjectName(QString::fromUtf16(entry.font));
        legendLayout->addWidget(swatch);
        legendLayout->addWidget(caption);
        legendLayout->addSpacing(10);
        m_legendItems.append({swatch, caption, QString::fromUtf16(entry.sample),
                              QString::fromUtf16(entry.label), QString::fromUtf16(entry.font)});
    }
    // The reservation entry shows only when reservations are combined with the queue. The
    // parameter is read here once, while the window is built, to set the visibility of the caption
    // and the swatch.
    m_legendDestine = m_legendItems.last().caption;
    legendLayout->addStretch();
    legendBar->setObjectName(u"pnlToolBar"_s);
    legendBar->setVisible(false);
    m_legendDestine->setVisible(gShopWorkerQueueParameter.IsDestineCombineWorkerQueue);
    m_legendItems.last().swatch->setVisible(gShopWorkerQueueParameter.IsDestineCombineWorkerQueue);
    layout->addWidget(legendBar);

    m_splitter = new QSplitter(Qt::Vertical, this);
    // The boards are for looking only: no selection, no focus.
    // The room board and under it the filter strip share the splitter's upper pane.
    m_roomPane = new QWidget(m_splitter);
    auto* roomLayout = new QVBoxLayout(m_roomPane);
    roomLayout->setContentsMargins(0, 0, 0, 0);
    roomLayout->setSpacing(0);
    // Both boards share this setup. The member function pointer decides the painter, so tile i
    // ends in paintRoomTile or paintWorkerTile with index i; the bool that the list passes is
    // ignored.
    const auto board = [this](QWidget* aParent, const QString& aName, auto aPaint) {
        auto* grid = new TTileList(aParent);
        grid->setObjectName(aName);
        grid->setRowGap(2);
        grid->setFocusPolicy(Qt::NoFocus);
        grid->setTilePainter(
            [this, aPaint](QPainter& p, int i, const QRect& r, bool) { (this->*aPaint)(p, i, r); });
        return grid;
    };
    m_roomGrid = board(m_roomPane, u"advsgRoom"_s, &TRoomStateForMonitorForm::paintRoomTile);
    roomLayout->addWidget(m_roomGrid, 1);
    pnlFilter = new QWidget(m_roomPane);
    auto* filterLayout = new QHBoxLayout(pnlFilter);
    filterLayout->setContentsMargins(2, 2, 2, 2);
    // The states start a load; what they should filter is not settled, so they filter nothing.
    for (const QString& state :
         {u"空闲"_s, u"使用"_s, u"已完成"_s, u"未点单"_s, u"已结账"_s, u"全部"_s}) {
        auto* b = new QPushButton(state, pnlFilter);
        b->setCheckable(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedWidth(state == u"全部"_s ? 70 : 80);
        filterLayout->addWidget(b);
        m_filterButtons.append(b);
        // The signal is clicked and not toggled, because settingsToPanel sets these buttons with
        // setChecked, which emits toggled but not clicked. Refilling the panel therefore starts no
        // load.
        guardedConnect(b, &QPushButton::clicked, this, [this] {
            takeFilterStrip();
            LoadDataSource();
        });
    }
    filterLayout->addStretch();
    pnlFilter->setVisible(false);
    roomLayout->addWidget(pnlFilter);
    m_workerGrid = board(m_splitter, u"advsgWorker"_s, &TRoomStateForMonitorForm::paintWorkerTile);
    layout->addWidget(m_splitter, 1);

    m_vacancyStrip = new VacancyStripWidget(*this, this);
    m_vacancyStrip->setVisible(false);
    layout->addWidget(m_vacancyStrip);
    m_hurryStrip = new HurryStripWidget(*this, this);
    m_hurryStrip->setVisible(false);
    layout->addWidget(m_hurryStrip);

    m_status = new QLabel(this);
    m_status->setObjectName(u"StatusBar1"_s);
    m_status->setFixedHeight(20);
    m_status->setContentsMargins(6, 0, 0, 0);
    layout->addWidget(m_status);

    // The announcement list covers the whole window while it shows.
    cxgSpeak = new QListWidget(this);
    cxgSpeak->setObjectName(u"cxgSpeak"_s);
    cxgSpeak->setFocusPolicy(Qt::NoFocus);
    cxgSpeak->setVisible(false);

    pmMain = new QMenu(this);
    guardedConnect(pmMain->addAction(u"显示设置"_s), &QAction::triggered, this,
                   [this] { ToggleSetup(); });
    guardedConnect(pmMain->addAction(u"过滤功能"_s), &QAction::triggered, this,
                   [this] { pnlFilter->setVisible(!pnlFilter->isVisible()); });

    Timer1 = new QTimer(this);
    guardedConnect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    tmrSpeak = new QTimer(this);
    tmrSpeak->setInterval(1000);
    guardedConnect(tmrSpeak, &QTimer::timeout, this, [this] { TimerSpeakTimer(); });
    tmrAffiche = new QTimer(this);
    tmrAffiche->setInterval(10000);
    guardedConnect(tmrAffiche, &QTimer::timeout, this, [this] { RefreshAffiche(); });
    tmrRoomCall = new QTimer(this);
    tmrRoomCall->setInterval(750);
    guardedConnect(tmrRoomCall, &QTimer::timeout, this, [this] { TimerRoomCallTimer(); });

    buildSetupPanel();
}

// The key given to check or edit becomes the widget's object name and its entry in m_checks or
// m_edits. settingsToPanel skips a key that has no widget, but panelToSettings uses the pointer
// directly, so a key read there has to be created here.
void TRoomStateForMonitorForm::buildSetupPanel()
{
    pnlSetup = new QFrame(this);
    pnlSetup->setObjectName(u"pnlSetup"_s);
    pnlSetup->setFrameShape(QFrame::Box);
    pnlSetup->setAutoFillBackground(true);
    pnlSetup->setVisible(false);
    auto* outer = new QVBoxLayout(pnlSetup);
    auto* columns = new QHBoxLayout;
    outer->addLayout(columns);

    const auto check = [this](QGridLayout* g, int row, int col, const QString& key,
                              const QString& caption) {
        auto* c = new QCheckBox(caption);
        c->setObjectName(key);
        c->setFocusPolicy(Qt::NoFocus);
        g->addWidget(c, row, col);
        m_checks.insert(key, c);
    };
    const auto edit = [this](QGridLayout* g, int row, int col, const QString& key,
                             const QString& caption) {
        auto* box = new QWidget;
        auto* h = new QHBoxLayout(box);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(new QLabel(caption));
        auto* e = new QLineEdit;
        e->setObjectName(key);
        h->addWidget(e, 1);
        g->addWidget(box, row, col);
        m_edits.insert(key, e);
    };

    // Samples of the room and technician colours.
    auto* samples = new QGroupBox(u"设置房态"_s);
    const QList<std::pair<QString, QString>> roomSamples{{u"shpFree"_s, u"空闲"_s},
                                                         {u"shpCheckIn"_s, u"使用"_s},
                                                         {u"shpDo"_s, u"未点单"_s},
                                                         {u"shpCheckout"_s, u"已结账"_s},
                                                         {u"shpFinish"_s, u"已完成"_s},
                                                         {u"shpTake"_s, u"已占用"_s},
                                                         {u"shpRoomStatePlus"_s, u"房间附加状态"_s},
                                                         {u"lblRoomcallColor1"_s, u"呼叫颜色1"_s},
                                                         {u"lblRoomcallColor2"_s, u"呼叫颜色2"_s},
                                                         {u"shpWorkerNoWorker"_s, u"未起钟员工"_s}};
    const QList<std::pair<QString, QString>> workerSamples{
        {u"shpWorkerFree"_s, u"待钟"_s}, {u"shpWorker"_s, u"上钟"_s},
        {u"shpCui"_s, u"催钟"_s},        {u"shpRest"_s, u"挂牌"_s},
        {u"shpNoWorker"_s, u"未起钟"_s}, {u"shpDestine"_s, u"预约颜色"_s},
        {u"shpStop"_s, u"停牌颜色"_s}};
    QSet<QString> taken;
    // The first, larger sample is the tiles' size: the splitter beside it sets their width,
    // the one under it their height.
    const auto sampleRow = [&](QGroupBox* box, const QList<std::pair<QString, QString>>& list,
                               bool aRooms) {
        // The splitters serve as rulers. across separates the first sample from the others, down
        // separates it from an empty widget below, and the sizes of their first panes are the
        // tile's width and height. Collapsing is off so that a drag stops at a pane's minimum size
        // and does not bring it to zero.
        auto* across = new QSplitter(Qt::Horizontal);
        auto* down = new QSplitter(Qt::Vertical);
        across->setObjectName(aRooms ? u"splRoomTileWidth"_s : u"splWorkerTileWidth"_s);
        down->setObjectName(aRooms ? u"splRoomTileHeight"_s : u"splWorkerTileHeight"_s);
        across->setChildrenCollapsible(false);
        down->setChildrenCollapsible(false);
        auto* rest = new QWidget;
        auto* g = new QGridLayout(rest);
        g->setContentsMargins(4, 0, 0, 0);
        (aRooms ? splRoomTileWidth : splWorkerTileWidth) = across;
        (aRooms ? splRoomTileHeight : splWorkerTileHeight) = down;
        // Sample 0 is the measured one and goes into the splitter. The rest fill a grid three
        // wide, counted from i - 1: sample 5 lands in row 4 / 3 = 1, column 4 % 3 = 1.
        for (int i = 0; i < list.size(); ++i) {
            const QString sample = list[i].first;
            auto* tile = new QWidget;
            auto* v = new QVBoxLayout(tile);
            v->setContentsMargins(0, 0, 0, 0);
            v->setSpacing(0);
            // The callback keeps its own copy of the name, as the loop variable is gone by the
            // time of a click. The object name set below is the same key, and settingsToPanel
            // finds the label and its colour by it.
            auto* l = new TMonitorColorSample(list[i].second,
                                              [this, sample] { ChooseSampleColor(sample); });
            l->setObjectName(sample);
            l->setAlignment(Qt::AlignCenter);
            l->setMinimumSize(64, 36);
            l->setAutoFillBackground(true);
            v->addWidget(l);
            // The texts sit on the sample's colour, in the fonts the tiles take: a room's
            // two to a line, a technician's four.
            const auto texts = sampleTileTexts(sample, taken);
            if (!texts.isEmpty()) {
                auto* grid = new QGridLayout(l);
                grid->setContentsMargins(3, 18, 3, 2);
                grid->setHorizontalSpacing(4);
                grid->setVerticalSpacing(0);
                // Within this block across is a number of columns and hides the splitter of the
                // same name. More than four texts go four to a line, so text 5 sits in row 1,
                // column 1; four or fewer go two to a line.
                const int across = texts.size() > 4 ? 4 : 2;
                for (int t = 0; t < texts.size(); ++t) {
                    const QString name = texts[t].first;
                    auto* f = new TMonitorFontSample(
                        texts[t].second, [this, name] { ChooseSampleFont(name); },
                        {{u"同步设置字体大小"_s, [this, name] { SyncSampleFont(name, false); }},
                         {u"同步设置字体颜色"_s, [this, name] { SyncSampleFont(name, true); }}});
                    f->setObjectName(name);
                    f->setToolTip(u"双击设置字体, 右键同步到同类"_s);
                    grid->addWidget(f, t / across, t % across);
                    m_fontSamples.insert(name, f);
                }
                l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
                // Room of two lines under the caption in the tiles' own sizes.
                l->setMinimumHeight(across == 2 ? 66 : 58);
            }
            if (i == 0)
                down->addWidget(tile);
            else
                g->addWidget(tile, (i - 1) / 3, (i - 1) % 3);
        }
        down->addWidget(new QWidget);
        across->addWidget(down);
        across->addWidget(rest);
        (new QVBoxLayout(box))->addWidget(across);
        // splitterMoved comes from moving a handle and not from setSizes, so showSampleTileSizes
        // can set the panes without writing sizes back into the settings.
        for (QSplitter* splitter : {across, down})
            guardedConnect(splitter, &QSplitter::splitterMoved, this,
                           [this] { TakeSampleTileSizes(); });
    };
    sampleRow(samples, roomSamples, true);
    columns->addWidget(samples);
    auto* workerSampleBox = new QGroupBox(u"设置员工"_s);
    sampleRow(workerSampleBox, workerSamples, false);
    columns->addWidget(workerSampleBox);

    auto* options = new QHBoxLayout;
    outer->addLayout(options);
    auto* rooms = new QGroupBox(u"房间选项"_s);
    auto* rg = new QGridLayout(rooms);
    edit(rg, 0, 0, u"edtOneRowAmount"_s, u"每行显示员工数"_s);
    check(rg, 0, 1, u"chkRoomCall"_s, u"房间呼叫颜色替换"_s);
    check(rg, 1, 0, u"chkShowRoomEndTime"_s, u"显示房间结束时间"_s);
    check(rg, 1, 1, u"chkVancacy"_s, u"显示将要空闲房间顺序"_s);
    check(rg, 2, 0, u"chkShowAmerce"_s, u"显示罚钟数量"_s);
    check(rg, 2, 1, u"chkShowWithHeadShip"_s, u"根据职务分开显示"_s);
    check(rg, 3, 0, u"chkFilterSmallGoods"_s, u"过滤小项目数量"_s);
    check(rg, 3, 1, u"chkShowRoomType"_s, u"显示房间类型"_s);
    check(rg, 4, 0, u"chkNoAddClockHint"_s, u"不显示加钟提醒"_s);
    check(rg, 4, 1, u"chkOnlyRoomCall"_s, u"只显示房间呼叫"_s);
    check(rg, 5, 0, u"chkShowPrepay"_s, u"显示预付状态"_s);
    check(rg, 5, 1, u"chkStatePlusWithOthers"_s, u"附加状态同时显示其他信息"_s);
    // Radio buttons exclude one another among siblings, so this choice needs a parent widget of
    // its own. The order of the captions is the numbering of RoomOrder, since panelToSettings
    // casts a button's index to the enum; moving a caption changes what a stored value means.
    auto* orderBox = new QWidget;
    auto* oh = new QHBoxLayout(orderBox);
    oh->setContentsMargins(0, 0, 0, 0);
    for (const QString& caption : {u"按房间号"_s, u"按座位数"_s, u"按楼层"_s}) {
        auto* b = new QRadioButton(caption);
        b->setFocusPolicy(Qt::NoFocus);
        oh->addWidget(b);
        m_roomOrders << b;
    }
    rg->addWidget(orderBox, 6, 0, 1, 2);
    // With nothing to offer, the filter and its label are hidden. The combo is still created and
    // returned, so settingsToPanel and panelToSettings need no null check: over an empty list
    // their loops do nothing.
    const auto choice = [](QGridLayout* g, int row, const QString& caption, const QString& empty,
                           const QList<TChoiceItem>& items) {
        auto* combo = new TCheckComboBox;
        combo->setFocusPolicy(Qt::NoFocus);
        combo->SetEmptyText(empty);
        for (const TChoiceItem& item : items)
            combo->AddItem(item.text, item.value);
        auto* label = new QLabel(caption);
        g->addWidget(label, row, 0);
        g->addWidget(combo, row, 1);
        label->setVisible(combo->ItemCount() > 0);
        combo->setVisible(combo->ItemCount() > 0);
        return combo;
    };
    cbFloor = choice(rg, 7, u"显示楼层"_s, u"没有选择"_s,
                     FloorChoices(CdsDSSM ? CdsDSSM->cdsFloor : nullptr, gShopID));
    cbHeadShip = choice(rg, 8, u"跟排钟职务过滤显示"_s, u"未过滤"_s, HeadShipChoices(m_headShips));
    options->addWidget(rooms);

    auto* workers = new QGroupBox(u"技师选项"_s);
    auto* wg = new QGridLayout(workers);
    check(wg, 0, 0, u"chkHideRest"_s, u"不显示休息员工"_s);
    check(wg, 0, 1, u"chkMaleMark"_s, u"男技师标识"_s);
    check(wg, 1, 0, u"chkShowTurns"_s, u"显示轮数"_s);
    check(wg, 1, 1, u"chkHideRoom"_s, u"隐藏房间"_s);
    check(wg, 2, 0, u"chkHideWorker"_s, u"隐藏员工"_s);
    check(wg, 2, 1, u"chkShowToolBar"_s, u"显示工具条"_s);
    check(wg, 3, 0, u"chkShowCuiWorker"_s, u"显示"_s);
    edit(wg, 3, 1, u"edtShowCuiWorkerAmount"_s, u"个催钟技师"_s);
    check(wg, 4, 0, u"cbRefresh"_s, u"自动刷新"_s);
    edit(wg, 4, 1, u"edtSecond"_s, u"秒"_s);
    check(wg, 5, 0, u"chkBySex"_s, u"按性别"_s);
    check(wg, 5, 1, u"chkShowStartTime"_s, u"显示起钟时间"_s);
    check(wg, 6, 0, u"chkShowEndTime"_s, u"显示下钟时间"_s);
    check(wg, 6, 1, u"chkShowSchedule"_s, u"显示班次"_s);
    // As with the room order, the position of a button is its WorkerOrder value, and the box of
    // its own keeps this choice apart from the other radio buttons.
    auto* sortBox = new QWidget;
    auto* sh = new QHBoxLayout(sortBox);
    sh->setContentsMargins(0, 0, 0, 0);
    sh->addWidget(new QLabel(u"排序"_s));
    for (const QString& caption : {u"工号"_s, u"当前顺序"_s, u"原始顺序"_s}) {
        auto* b = new QRadioButton(caption);
        b->setFocusPolicy(Qt::NoFocus);
        sh->addWidget(b);
        m_workerOrders << b;
    }
    wg->addWidget(sortBox, 7, 0, 1, 2);
    wg->addWidget(new QLabel(u"不显示班次则会显示职务标记"_s), 8, 0, 1, 2);
    cbWorkerRoom = choice(wg, 9, u"显示技师房"_s, u"没有选择"_s,
                          WorkerRoomChoices(CdsDSSM ? CdsDSSM->cdsWorkerRoom : nullptr));
    options->addWidget(workers);

    auto* notices = new QGroupBox(u"公告设置"_s);
    auto* ng = new QGridLayout(notices);
    check(ng, 0, 0, u"chkAfficheView"_s, u"显示公告"_s);
    auto* audience = new QWidget;
    auto* ah = new QHBoxLayout(audience);
    ah->setContentsMargins(0, 0, 0, 0);
    rbWorkerRoom = new QRadioButton(u"技师房"_s);
    rbReceive = new QRadioButton(u"接待厅"_s);
    ah->addWidget(rbWorkerRoom);
    ah->addWidget(rbReceive);
    ng->addWidget(audience, 0, 1);
    edit(ng, 1, 0, u"edtWorkerRoom"_s, u"技师生日"_s);
    edit(ng, 1, 1, u"edtWokerMark"_s, u"格式"_s);
    edit(ng, 2, 0, u"edtMark"_s, u"分隔"_s);
    edit(ng, 2, 1, u"edtReceive"_s, u"贵宾生日"_s);
    check(ng, 3, 0, u"chkDepurate"_s, u"清扫信息"_s);
    check(ng, 3, 1, u"chkDepurateByWorker"_s, u"包括职员"_s);
    edit(ng, 4, 0, u"edtDepurateByWorker"_s, u"含职员"_s);
    edit(ng, 4, 1, u"edtDepurate"_s, u"不含职员"_s);
    edit(ng, 5, 0, u"edtViewSpeakTimeSingle"_s, u"单个时间"_s);
    edit(ng, 5, 1, u"edtViewSpeakTimeSum"_s, u"总时间"_s);
    btnSpeakFont = new QPushButton(u"字体设置"_s);
    btnSpeakFont->setFocusPolicy(Qt::NoFocus);
    guardedConnect(btnSpeakFont, &QPushButton::clicked, this, [this] { ChooseAnnounceFont(); });
    ng->addWidget(btnSpeakFont, 7, 0);
    auto* notStarted = new QGroupBox(u"未上钟技师"_s);
    auto* nsg = new QGridLayout(notStarted);
    check(nsg, 0, 0, u"chkNotStartWorker"_s, u"是否显示"_s);
    edit(nsg, 0, 1, u"edtNotStartWorker"_s, QString());
    ng->addWidget(notStarted, 6, 0, 1, 2);
    options->addWidget(notices);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(u"确定(&S)"_s);
    auto* close = new QPushButton(u"关闭(&R)"_s);
    ok->setFocusPolicy(Qt::NoFocus);
    close->setFocusPolicy(Qt::NoFocus);
    buttons->addWidget(ok);
    buttons->addWidget(close);
    outer->addLayout(buttons);
    // The first button takes over the edits and saves; the second only hides the panel. Colours,
    // fonts and tile sizes are written to m_settings when they are chosen, so hiding the panel
    // does not take them back.
    guardedConnect(ok, &QPushButton::clicked, this, [this] { SetupOk(); });
    guardedConnect(close, &QPushButton::clicked, this, [this] { pnlSetup->hide(); });
}

// Reads both rulers, whichever was dragged. A pane of size 0, as before the first layout, leaves
// the stored value alone. Others are held to 40 to 600 in width and 30 to 600 in height, so a pane
// 20 wide stores 40. The boards take the new size at once, without waiting for SetupOk.
void TRoomStateForMonitorForm::TakeSampleTileSizes()
{
    const auto first = [](QSplitter* aSplitter) {
        const QList<int> sizes = aSplitter->sizes();
        return sizes.isEmpty() ? 0 : sizes.first();
    };
    const auto take = [&](QSize& ioTile, QSplitter* aAcross, QSplitter* aDown) {
        const int w = first(aAcross);
        const int h = first(aDown);
        if (w > 0)
            ioTile.setWidth(qBound(40, w, 600));
        if (h > 0)
            ioTile.setHeight(qBound(30, h, 600));
    };
    take(m_settings.roomTile, splRoomTileWidth, splRoomTileHeight);
    take(m_settings.workerTile, splWorkerTileWidth, splWorkerTileHeight);
    m_roomGrid->setTileSize(m_settings.roomTile);
    m_workerGrid->setTileSize(m_settings.workerTile);
}

// QSplitter spreads the given sizes over the space it has, so the two values should add up to the
// present total for the first to come out exact. A tile 120 wide in panes totalling 900 gives 120
// and 780. Before any layout the total is 0; then 120 + 400 = 520 is used and gives 120 and 400.
void TRoomStateForMonitorForm::showSampleTileSizes()
{
    // The panes share what the handles leave.
    const auto panes = [](QSplitter* aSplitter) {
        int total = 0;
        for (int size : aSplitter->sizes())
            total += size;
        return total;
    };
    const auto show = [&](const QSize& aTile, QSplitter* aAcross, QSplitter* aDown) {
        const int across = qMax(panes(aAcross), aTile.width() + 400);
        const int down = qMax(panes(aDown), aTile.height() + 20);
        aAcross->setSizes({aTile.width(), across - aTile.width()});
        aDown->setSizes({aTile.height(), down - aTile.height()});
    };
    show(m_settings.roomTile, splRoomTileWidth, splRoomTileHeight);
    show(m_settings.workerTile, splWorkerTileWidth, splWorkerTileHeight);
}

// Overwrites what the panel's widgets hold with m_settings. Edits not yet taken over by
// panelToSettings are replaced, which fixes the order of calls in SetupOk.
void TRoomStateForMonitorForm::settingsToPanel()
{
    const TRoomStateMonitorSettings& s = m_settings;
    showSampleTileSizes();
    // The sample fonts are built straight from the settings and not through sampleFont, whose
    // cache can still hold the previous font until applySettings clears it.
    for (auto it = m_fontSamples.begin(); it != m_fontSamples.end(); ++it) {
        const TSampleFont f = s.font(it.key());
        QFont font(f.family);
        font.setPixelSize(f.pixels);
        font.setBold(f.bold);
        it.value()->setFont(font);
        QPalette pal = it.value()->palette();
        pal.setColor(QPalette::WindowText, f.color);
        it.value()->setPalette(pal);
    }
    const QHash<QString, bool> flags{{u"chkRoomCall"_s, s.roomCall},
                                     {u"chkShowRoomEndTime"_s, s.showRoomEndTime},
                                     {u"chkVancacy"_s, s.vacancy},
                                     {u"chkShowAmerce"_s, s.showAmerce},
                                     {u"chkShowWithHeadShip"_s, s.showWithHeadShip},
                                     {u"chkFilterSmallGoods"_s, s.filterSmallGoods},
                                     {u"chkShowRoomType"_s, s.showRoomType},
                                     {u"chkNoAddClockHint"_s, s.noAddClockHint},
                                     {u"chkOnlyRoomCall"_s, s.onlyRoomCall},
                                     {u"chkShowPrepay"_s, s.showPrepay},
                                     {u"chkStatePlusWithOthers"_s, s.statePlusWithOthers},
                                     {u"chkHideRest"_s, s.hideRest},
                                     {u"chkMaleMark"_s, s.maleMark},
                                     {u"chkShowTurns"_s, s.showTurns},
                                     {u"chkHideRoom"_s, s.hideRooms},
                                     {u"chkHideWorker"_s, s.hideWorkers},
                                     {u"chkShowToolBar"_s, s.showLegend},
                                     {u"chkShowCuiWorker"_s, s.showHurry},
                                     {u"cbRefresh"_s, s.autoRefresh},
                                     {u"chkBySex"_s, s.bySex},
                                     {u"chkShowStartTime"_s, s.showStartTime},
                                     {u"chkShowEndTime"_s, s.showEndTime},
                                     {u"chkShowSchedule"_s, s.showSchedule},
                                     {u"chkAfficheView"_s, s.showAffiche},
                                     {u"chkDepurate"_s, s.depurate},
                                     {u"chkDepurateByWorker"_s, s.depurateByWorker},
                                     {u"chkNotStartWorker"_s, s.notStartWorker}};
    for (auto it = flags.begin(); it != flags.end(); ++it)
        if (QCheckBox* c = m_checks.value(it.key()))
            c->setChecked(it.value());
    const QHash<QString, QString> texts{{u"edtOneRowAmount"_s, s.oneRowAmount},
                                        {u"edtShowCuiWorkerAmount"_s, s.hurryAmount},
                                        {u"edtSecond"_s, s.seconds},
                                        {u"edtWorkerRoom"_s, s.workerRoomText},
                                        {u"edtWokerMark"_s, s.workerMark},
                                        {u"edtMark"_s, s.mark},
                                        {u"edtReceive"_s, s.receiveText},
                                        {u"edtDepurateByWorker"_s, s.depurateByWorkerText},
                                        {u"edtDepurate"_s, s.depurateText},
                                        {u"edtViewSpeakTimeSingle"_s, s.speakSingle},
                                        {u"edtViewSpeakTimeSum"_s, s.speakSum},
                                        {u"edtNotStartWorker"_s, s.notStartWorkerText}};
    for (auto it = texts.begin(); it != texts.end(); ++it)
        if (QLineEdit* e = m_edits.value(it.key()))
            e->setText(it.value());
    const auto checkChoices = [](TCheckComboBox* aCombo, const QStringList& aValues) {
        for (int i = 0; i < aCombo->ItemCount(); ++i)
            aCombo->SetChecked(i, aValues.contains(aCombo->ShortDescription(i)));
    };
    checkChoices(cbFloor, s.floors);
    checkChoices(cbWorkerRoom, s.workerRooms);
    checkChoices(cbHeadShip, s.headships);
    rbWorkerRoom->setChecked(s.workerRoom);
    rbReceive->setChecked(!s.workerRoom);
    // The enum value picks the button by its position, so it has to lie within the list:
    // QList::value gives a null pointer for an index outside, and setChecked is called on the
    // result directly.
    m_roomOrders.value(int(s.roomOrder))->setChecked(true);
    m_workerOrders.value(int(s.workerOrder))->setChecked(true);
    for (QPushButton* b : m_filterButtons)
        b->setChecked(b->text() == u"全部"_s ? s.filterAll : s.filterStates.contains(b->text()));
    // Colour samples are found by name: a label under the panel whose object name is a key in
    // colors gets that colour as its background. Labels with other names are passed over.
    for (QLabel* l : pnlSetup->findChildren<QLabel*>()) {
        if (!m_settings.colors.contains(l->objectName()))
            continue;
        QPalette pal = l->palette();
        pal.setColor(QPalette::Window, m_settings.color(l->objectName()));
        l->setPalette(pal);
    }
}

// Takes over what the checks, edits, lists and radio buttons hold. The filter strip is read by
// takeFilterStrip instead. Numbers stay text here and are interpreted where they are used, so an
// entry is kept just as it was typed.
void TRoomStateForMonitorForm::panelToSettings()
{
    TRoomStateMonitorSettings& s = m_settings;
    const auto on = [this](const QString& k) { return m_checks.value(k)->isChecked(); };
    const auto text = [this](const QString& k) { return m_edits.value(k)->text(); };
    s.roomCall = on(u"chkRoomCall"_s);
    s.showRoomEndTime = on(u"chkShowRoomEndTime"_s);
    s.vacancy = on(u"chkVancacy"_s);
    s.showAmerce = on(u"chkShowAmerce"_s);
    s.showWithHeadShip = on(u"chkShowWithHeadShip"_s);
    s.filterSmallGoods = on(u"chkFilterSmallGoods"_s);
    s.showRoomType = on(u"chkShowRoomType"_s);
    s.noAddClockHint = on(u"chkNoAddClockHint"_s);
    s.onlyRoomCall = on(u"chkOnlyRoomCall"_s);
    s.showPrepay = on(u"chkShowPrepay"_s);
    s.statePlusWithOthers = on(u"chkStatePlusWithOthers"_s);
    s.hideRest = on(u"chkHideRest"_s);
    s.maleMark = on(u"chkMaleMark"_s);
    s.showTurns = on(u"chkShowTurns"_s);
    s.hideRooms = on(u"chkHideRoom"_s);
    s.hideWorkers = on(u"chkHideWorker"_s);
    s.showLegend = on(u"chkShowToolBar"_s);
    s.showHurry = on(u"chkShowCuiWorker"_s);
    s.autoRefresh = on(u"cbRefresh"_s);
    s.bySex = on(u"chkBySex"_s);
    s.showStartTime = on(u"chkShowStartTime"_s);
    s.showEndTime = on(u"chkShowEndTime"_s);
    s.showSchedule = on(u"chkShowSchedule"_s);
    s.showAffiche = on(u"chkAfficheView"_s);
    s.depurate = on(u"chkDepurate"_s);
    s.depurateByWorker = on(u"chkDepurateByWorker"_s);
    s.notStartWorker = on(u"chkNotStartWorker"_s);
    s.oneRowAmount = text(u"edtOneRowAmount"_s);
    s.hurryAmount = text(u"edtShowCuiWorkerAmount"_s);
    s.seconds = text(u"edtSecond"_s);
    s.workerRoomText = text(u"edtWorkerRoom"_s);
    s.workerMark = text(u"edtWokerMark"_s);
    s.mark = text(u"edtMark"_s);
    s.receiveText = text(u"edtReceive"_s);
    s.depurateByWorkerText = text(u"edtDepurateByWorker"_s);
    s.depurateText = text(u"edtDepurate"_s);
    s.speakSingle = text(u"edtViewSpeakTimeSingle"_s);
    s.speakSum = text(u"edtViewSpeakTimeSum"_s);
    s.notStartWorkerText = text(u"edtNotStartWorker"_s);
    const auto chosen = [](const TCheckComboBox* aCombo) {
        QStringList values;
        for (int i = 0; i < aCombo->ItemCount(); ++i)
            if (aCombo->Checked(i))
                values << aCombo->ShortDescription(i);
        return values;
    };
    s.floors = chosen(cbFloor);
    s.workerRooms = chosen(cbWorkerRoom);
    s.headships = chosen(cbHeadShip);
    s.workerRoom = rbWorkerRoom->isChecked();
    // If no button of the group is checked, the previous order stays in force.
    for (int i = 0; i < m_roomOrders.size(); ++i)
        if (m_roomOrders[i]->isChecked())
            s.roomOrder = TRoomStateMonitorSettings::RoomOrder(i);
    for (int i = 0; i < m_workerOrders.size(); ++i)
        if (m_workerOrders[i]->isChecked())
            s.workerOrder = TRoomStateMonitorSettings::WorkerOrder(i);
}

// The button 全部 sets its own flag and is never listed among the states. The list is rebuilt from
// empty on each click, so it follows the order of the buttons and holds no duplicates.
void TRoomStateForMonitorForm::takeFilterStrip()
{
    m_settings.filterStates.clear();
    for (const QPushButton* b : m_filterButtons) {
        if (b->text() == u"全部"_s)
            m_settings.filterAll = b->isChecked();
        else if (b->isChecked())
            m_settings.filterStates << b->text();
    }
}

// Applies the settings without loading or saving. The tile data follows with the next redraw, and
// the next showEvent replaces these settings with those from the file.
void TRoomStateForMonitorForm::SetSettings(const TRoomStateMonitorSettings& aSettings)
{
    m_settings = aSettings;
    applySettings();
}

// Carries the settings to the widgets but rebuilds no tile data; that comes with a redraw. The
// font cache has to be cleared before refreshLegend, which asks sampleFont again. Without the
// clearing, legend and tiles would keep the old fonts.
void TRoomStateForMonitorForm::applySettings()
{
    settingsToPanel();
    m_roomGrid->setTileSize(m_settings.roomTile);
    m_workerGrid->setTileSize(m_settings.workerTile);
    m_roomPane->setVisible(!m_settings.hideRooms);
    m_workerGrid->setVisible(!m_settings.hideWorkers);
    // The space is halved only when both boards show: a height of 601 gives 300 and 301. The
    // minimum of 2 gives each pane at least 1 while the splitter has no height yet.
    if (!m_settings.hideWorkers && !m_settings.hideRooms) {
        const int total = qMax(2, m_splitter->height());
        m_splitter->setSizes({total / 2, total - total / 2});
    }
    m_legendBar->setVisible(m_settings.showLegend);
    m_hurryStrip->setVisible(m_settings.showHurry);
    m_fontCache.clear();
    QFont big(m_settings.announceFontFamily);
    big.setPixelSize(m_settings.announceFontPixels);
    big.setBold(m_settings.announceFontBold);
    cxgSpeak->setFont(big);
    refreshLegend();
    // The blinking starts again from the first call colour, as the old value may be a colour that
    // the new settings no longer contain.
    RoomCallColor = m_settings.color(u"lblRoomcallColor1"_s);
}

// start() on a running timer begins the interval anew, so this also postpones the next tick: 30
// means 30000 ms from now. With autoRefresh off the seconds are ignored, and loads come only from
// the other triggers.
void TRoomStateForMonitorForm::applyRefreshTimer(int aSeconds)
{
    if (m_settings.autoRefresh) {
        Timer1->setInterval(aSeconds * 1000);
        Timer1->start();
    } else {
        Timer1->stop();
    }
}

// Chooses place and file by the monitor's number. With two monitors, 1 takes the second screen and
// RoomStateForMonitorForm1.Ini; a negative number leaves the geometry alone and uses the file
// without a number. showEvent picks the file again by the window's title, so what is loaded here
// holds only until the window is shown.
void TRoomStateForMonitorForm::SetMonitorIndex(int n)
{
    FMonitorIndex = n;
    const QList<QRect> screens = TDesktopScreens::Screens();
    const QString folder = programFolder() + u"BackgroundGridini/"_s;
    if (n >= 0 && n < screens.size()) {
        setGeometry(screens[n]);
        m_settingsFile = folder + u"RoomStateForMonitorForm"_s + QString::number(n) + u".Ini"_s;
    } else if (n < 0) {
        m_settingsFile = folder + u"RoomStateForMonitorForm.Ini"_s;
    } else {
        // A monitor that is not there: the first one, with the default settings.
        if (!screens.isEmpty())
            setGeometry(screens.first());
        m_settingsFile = folder + u"RoomStateForMonitorForm.Ini"_s;
        FMonitorIndex = 0;
    }
    m_settings = TRoomStateMonitorSettings::load(m_settingsFile);
    applySettings();
    applyRefreshTimer(TIniFile::toInteger(m_settings.seconds.trimmed()).value_or(30));
}

// Does the full start when the program shows the window. A spontaneous event, such as the window
// system restoring a minimised window, is skipped because settings, timers and registration are
// already in place. The title has to be set before show(), since it decides the settings file and
// the announcement receiver.
void TRoomStateForMonitorForm::showEvent(QShowEvent* event)
{
    TMonitorForm::showEvent(event);
    if (event->spontaneous())
        return;
    try {
        // The mutex is made at the first showing and then kept. Before that m_slotLock.get() is
        // null, and the announcement calls pass on that null.
        if (!m_slotLock)
            m_slotLock = std::make_unique<QMutex>();
        m_settingsFile = RoomStateMonitorSettingsFile(programFolder(), windowTitle());
        m_settings = TRoomStateMonitorSettings::load(m_settingsFile);
        applySettings();
        applyRefreshTimer(RoomStateRefreshSecondsOnShow(m_settings.seconds));
        const QList<QRect> screens = TDesktopScreens::Screens();
        // A window that already lies within its monitor keeps its geometry. This is what lets the
        // smaller framed window of a one-monitor station stay where OpenSlot put it.
        if (FMonitorIndex >= 0 && FMonitorIndex < screens.size() &&
            !screens[FMonitorIndex].contains(geometry()))
            setGeometry(screens[FMonitorIndex]);
        registerAnnouncements();
        tmrSpeak->start();
        tmrAffiche->start();
        tmrRoomCall->start();
        // The gate has to open before the load, or LoadDataSource could return at once. A load
        // still running from an earlier showing is cancelled there, because FBaseTask is still
        // set.
        m_isCanLoad = true;
        LoadDataSource();
        RefreshAffiche();
    } catch (const std::exception& e) {
        LogError(u"TRoomStateForMonitorForm.FormShow "_s + exceptionMessage(e));
    }
}

// The notice window is a top-level window of its own and would stay on the desktop without its
// screen. The timers run on, but RefreshAffiche returns early while the screen is hidden and so
// does not bring the notices back.
void TRoomStateForMonitorForm::hideEvent(QHideEvent* event)
{
    TMonitorForm::hideEvent(event);
    if (FAfficheForm)
        FAfficheForm->hide();
}

// Announcements are addressed by caption, so a new title needs a new registration. A title set
// while the window is hidden is picked up by showEvent.
void TRoomStateForMonitorForm::changeEvent(QEvent* event)
{
    TMonitorForm::changeEvent(event);
    if (event->type() == QEvent::WindowTitleChange && isVisible())
        registerAnnouncements();
}

void TRoomStateForMonitorForm::registerAnnouncements()
{
    // The relay delivers to the first receiver of a caption: a screen that goes or changes
    // its title takes its registration with it.
    if (m_relayHandle)
        TRelayReceivers::unregister(m_relayHandle);
    // The callback allows for a call from another thread and for a screen that is gone, so it
    // holds a QPointer. The pointer is tested on delivery and again inside the invoked call:
    // AutoConnection queues that call when the threads differ, and the screen can be deleted
    // before it runs.
    QPointer<TRoomStateForMonitorForm> self(this);
    m_relayHandle = TRelayReceivers::registerText(u"TRoomStateForMonitorForm"_s, windowTitle(),
                                                  [self](const QString& aText) {
                                                      if (!self)
                                                          return;
                                                      QMetaObject::invokeMethod(
                                                          self.data(),
                                                          [self, aText] {
                                                              if (self)
                                                                  self->SpeakMessage(aText);
                                                          },
                                                          Qt::AutoConnection);
                                                  });
}

// The announcement list and the setup panel are in no layout, so they have to follow the window's
// size here. The panel is centred 25 pixels below the top: 800 wide in a window of 1000, it moves
// to x = 100.
void TRoomStateForMonitorForm::resizeEvent(QResizeEvent* event)
{
    TMonitorForm::resizeEvent(event);
    cxgSpeak->setGeometry(rect());
    if (pnlSetup->isVisible())
        pnlSetup->move((width() - pnlSetup->width()) / 2, 25);
}

void TRoomStateForMonitorForm::contextMenuEvent(QContextMenuEvent* event)
{
    pmMain->popup(event->globalPos());
}

void TRoomStateForMonitorForm::SetColorChooser(ColorChooser aChooser)
{
    MonitorSamples::SetColorChooser(std::move(aChooser));
}

// color goes in as the present value and comes back as the choice; a false return leaves the
// settings alone. Tiles read their colours while painting, so the new one shows at their next
// repaint, before SetupOk has written it to the file.
void TRoomStateForMonitorForm::ChooseSampleColor(const QString& aSample)
{
    QColor color = m_settings.color(aSample);
    if (!MonitorSamples::ChooseColor(color, this))
        return;
    m_settings.colors[aSample] = color;
    settingsToPanel();
}

void TRoomStateForMonitorForm::SetFontChooser(FontChooser aChooser)
{
    MonitorSamples::SetFontChooser(std::move(aChooser));
}

// A blank family counts as no choice. The size is held to 6 to 200 pixels, so 3 is stored as 6.
// The panel shows the font at once, the boards only after applySettings has cleared the font
// cache.
void TRoomStateForMonitorForm::ChooseSampleFont(const QString& aLabel)
{
    TSampleFont f = m_settings.font(aLabel);
    if (!MonitorSamples::ChooseFont(f, this, true) || f.family.trimmed().isEmpty())
        return;
    f.pixels = qBound(6, f.pixels, 200);
    m_settings.fonts.insert(aLabel, f);
    settingsToPanel();
}

// The black only completes the structure: no colour is stored for announcements. The choice
// reaches cxgSpeak when applySettings runs, for instance through SetupOk.
void TRoomStateForMonitorForm::ChooseAnnounceFont()
{
    TSampleFont f{m_settings.announceFontFamily, m_settings.announceFontPixels,
                  m_settings.announceFontBold, QColor(Qt::black)};
    if (!MonitorSamples::ChooseFont(f, this, false) || f.family.trimmed().isEmpty())
        return;
    m_settings.announceFontFamily = f.family;
    m_settings.announceFontPixels = qBound(8, f.pixels, 200);
    m_settings.announceFontBold = f.bold;
}

// aColour decides whether the colour or the size of the label's font is passed on to others. The
// panel is refilled only when the helper returns true.
void TRoomStateForMonitorForm::SyncSampleFont(const QString& aLabel, bool aColour)
{
    if (aColour ? SyncSampleFontColor(m_settings, aLabel) : SyncSampleFontSize(m_settings, aLabel))
        settingsToPanel();
}

// The panel is filled before it is measured and then cut to the window: one that wants 1200 pixels
// in a window 1000 wide gets 980 and stands at x = 10. raise() brings it in front of the boards
// and the announcement list.
void TRoomStateForMonitorForm::ToggleSetup()
{
    if (pnlSetup->isVisible()) {
        pnlSetup->hide();
        return;
    }
    settingsToPanel();
    pnlSetup->adjustSize();
    pnlSetup->resize(qMin(pnlSetup->width(), width() - 20),
                     qMin(pnlSetup->height(), height() - 40));
    pnlSetup->move((width() - pnlSetup->width()) / 2, 25);
    pnlSetup->show();
    pnlSetup->raise();
    // The splitters have their widths only now: the first samples at the tiles' sizes.
    if (QLayout* l = pnlSetup->layout())
        l->activate();
    showSampleTileSizes();
}

// The order matters. panelToSettings comes first because applySettings refills the panel from
// m_settings and would wipe out the edits. Saving comes last and in its own try, so a file that
// cannot be written is logged while the new settings are already at work on the screen.
void TRoomStateForMonitorForm::SetupOk()
{
    panelToSettings();
    pnlSetup->hide();
    applySettings();
    // A seconds text that reads as no sound interval takes the showing's rule, never a
    // timer of no interval.
    applyRefreshTimer(RoomStateRefreshSecondsOnShow(m_settings.seconds));
    LoadDataSource();
    try {
        if (!m_settingsFile.isEmpty())
            m_settings.save(m_settingsFile);
    } catch (const std::exception& e) {
        LogError(u"TRoomStateForMonitorForm.SaveSetup "_s + exceptionMessage(e));
    }
}

// ---------------------------------------------------------------------------------------
// The load cycle

void TRoomStateForMonitorForm::LoadDataSource()
{
    // Two flags guard the cycle. m_isCanLoad is closed from the start of a load until its redraw
    // is done; m_loadRunning is true until the finish message. Closed with nothing running is the
    // state of a load that finished while the screen was hidden, and showEvent opens it again. The
    // business day is fetched before either flag changes, so an exception there leaves the cycle
    // as it was.
    QString start, end, day;
    GetWorkerQueueBusinessDay(start, end, day);
    // With the limit of 120, a load begun at 12:00:00 still turns away a call at 12:01:59; a call
    // at 12:02:00 cancels it and goes on to start a new one. The age is tested only when something
    // calls, so a hanging load is noticed at the next timer tick, signal or click.
    if (!m_isCanLoad) {
        // A load that hangs on a call must not stop the screen for good.
        if (!m_loadRunning || !m_loadStarted.isValid() ||
            m_loadStarted.secsTo(Clock::currentDateTime()) < loadLimit())
            return;
        LogError(u"TRoomStateForMonitorForm.LoadDataSource 数据加载超时, 已放弃: "_s +
                 windowTitle());
        FBaseTask.cancel();
        FBaseTask = {};
    }
    if (!FBaseTask.isNull()) {
        FBaseTask.cancel();
        FBaseTask = {};
    }
    m_isCanLoad = false;
    m_loadRunning = true;
    m_loadStarted = Clock::currentDateTime();
    // The settings and shop parameters are copied when the run starts, so changing one of them in
    // the panel counts from the next load and not for the one under way.
    TRoomStateLoadParams p;
    p.startDate = start;
    p.endDate = end;
    p.shopId = gShopID;
    p.isShowWithHeadShip = m_settings.showWithHeadShip;
    p.isFilterSmallGoods = m_settings.filterSmallGoods;
    p.isUseWorkerQueue = IsUseWorkerQueue;
    p.isDestineCombineWorkerQueue = gShopWorkerQueueParameter.IsDestineCombineWorkerQueue;
    p.isUseTeaBill = gShopWorkerQueueParameter.IsUseTeaBill;
    p.ministerHeadShipID = MinisterHeadShipID;
    // Starting under the same name makes an abandoned run stale: nothing of it arrives.
    FBaseTask = OmniEventMonitor()->run(u"LoadDataSource"_s, p.toParams(), RunRoomStateLoad);
}

// A tick during a reconnect is dropped, and the next tick tries again. Exceptions are caught here
// so that they do not escape into the event loop; the timer keeps running.
void TRoomStateForMonitorForm::Timer1Timer()
{
    if (windowServices().isReconnecting())
        return;
    try {
        LoadDataSource();
    } catch (const std::exception& e) {
        LogError(u"TRoomStateForMonitorForm.Timer1Timer "_s + exceptionMessage(e));
    }
}

// The base class sees the message first. The task is used only for its name in the log, so
// HandleLoadMessage can be called with plain values.
void TRoomStateForMonitorForm::OmniEventMonitorTaskMessage(const TBackgroundTask& aTask, int aId,
                                                           const QVariant& aValue)
{
    TMonitorForm::OmniEventMonitorTaskMessage(aTask, aId, aValue);
    HandleLoadMessage(aId, aValue, aTask.name());
}

// Takes the messages of a load one by one. The room packet and its time are handled here; the
// others go to m_data, which answers with effect bits. Technicians are only marked as changed,
// because deriving them needs the room names that rebuildRooms sets at the finish. The vacancy
// strip is refreshed straight away.
void TRoomStateForMonitorForm::HandleLoadMessage(int aId, const QVariant& aValue,
                                                 const QString& aTaskName)
{
    try {
        if (aId == MonitorLoadMsg::RoomData) {
            const OleVariant rooms(DataPacketCodec::decode(aValue.toByteArray()));
            // The station's shared room data and the screen's own copy of it: one packet.
            if (CdsDSSM)
                CdsDSSM->cdsJsonRoom->SetData(rooms);
            m_data->Rooms().SetData(rooms);
            return;
        }
        if (aId == MonitorLoadMsg::RoomLastModifyTime) {
            gLastRoomRefreshTime = aValue.toString();
            return;
        }
        const unsigned effect = m_data->Handle(aId, aValue, m_settings);
        if (effect & TRoomStateMonitorData::EffectWorkers)
            m_workersDirty = true;
        if (effect & TRoomStateMonitorData::EffectVacancy)
            rebuildVacancy();
        if (aId == MonitorLoadMsg::Worker) {
            // Index 4 is the entry of the free technicians in buildWindow's legend table. The
            // count shows as soon as it arrives, ahead of the redraw at the finish.
            m_legendItems[4].caption->setText(u"空闲:"_s + m_data->FreeCount);
            if (gShopWorkerQueueParameter.IsDestineCombineWorkerQueue)
                m_legendDestine->setText(u"预约:"_s + m_data->DestineCount);
        }
        // A load that ends while the screen is hidden clears its running state but skips
        // finishLoad, so the gate stays closed and timer ticks start nothing until the next
        // showEvent.
        if (effect & TRoomStateMonitorData::EffectFinished) {
            m_loadRunning = false;
            FBaseTask = {};
            if (isVisible())
                finishLoad();
        }
    } catch (const std::exception& e) {
        LogError(
            u"TRoomStateForMonitorForm.OmniEventMonitorTaskMessage FormName:%1 "
            u"ThreadName:%2 EMsg:%3 MsgID:%4"_s.arg(objectName(), aTaskName, exceptionMessage(e))
                .arg(aId));
        // An error in an earlier message is logged and the load goes on to its finish. When the
        // finish itself fails, the gate has to be opened here, because finishLoad did not get that
        // far and later ticks would be turned away.
        if (aId == MonitorLoadMsg::Finish && isVisible()) {
            m_loadRunning = false;
            m_isCanLoad = true;
        }
    }
}

// The gate opens last, once the boards match the data. If the redraw throws, the handler in
// HandleLoadMessage opens it instead for the finish message.
void TRoomStateForMonitorForm::finishLoad()
{
    m_status->setText(gLastRoomRefreshTime);
    RedrawBoards();
    m_isCanLoad = true;
}

// Maps room ids to the ids shown on the tiles, taken from the current room board. rebuildRooms has
// to run first, or the technicians would get their room names from the board of the load before.
TConsumeLookups TRoomStateForMonitorForm::lookups() const
{
    QHash<QString, QString> shows;
    for (const TMonitorRoom& r : m_roomBoard.rooms)
        shows.insert(r.roomId, r.showId);
    return StationConsumeLookups(shows);
}

// The order is a chain of inputs: the technicians need the room board for their room names, the
// legend needs the texts of both boards, and the hurry strip is built from the technicians' board.
void TRoomStateForMonitorForm::RedrawBoards()
{
    rebuildRooms();
    rebuildWorkers();
    refreshLegend();
    if (m_settings.showHurry) {
        m_hurry = BuildHurryStrip(m_workerBoard.workers, m_settings.hurryAmount);
        m_hurryStrip->update();
    }
}

void TRoomStateForMonitorForm::refreshLegend()
{
    // Seven texts serve eight entries. The reservation entry has none here and keeps the text that
    // HandleLoadMessage gave it, which is why i is tested against the size.
    const QStringList texts{m_roomBoard.legendUsed,         m_roomBoard.legendFree,
                            m_roomBoard.legendHurry,        m_workerBoard.legendWork,
                            u"空闲:"_s + m_data->FreeCount, m_workerBoard.legendHurry,
                            m_workerBoard.legendNotStarted};
    for (qsizetype i = 0; i < m_legendItems.size(); ++i) {
        const LegendItem& item = m_legendItems[i];
        if (i < texts.size())
            item.caption->setText(texts[i]);
        QPalette swatch = item.swatch->palette();
        swatch.setColor(QPalette::Window, m_settings.color(item.sample));
        item.swatch->setPalette(swatch);
        QPalette caption = item.caption->palette();
        caption.setColor(QPalette::WindowText, m_settings.font(item.label).color);
        item.caption->setPalette(caption);
        if (!item.font.isEmpty())
            item.caption->setFont(sampleFont(item.font));
    }
}

// isVisibleTo asks whether a caption would show if the bar were shown, so the texts are listed
// even while the legend is switched off. isVisible would then be false for each of them.
QStringList TRoomStateForMonitorForm::LegendTexts() const
{
    QStringList out;
    for (const LegendItem& item : m_legendItems)
        if (item.caption->isVisibleTo(m_legendBar))
            out << item.caption->text();
    return out;
}

QList<QColor> TRoomStateForMonitorForm::LegendSwatchColors() const
{
    QList<QColor> out;
    for (const LegendItem& item : m_legendItems)
        if (item.swatch->isVisibleTo(m_legendBar))
            out << item.swatch->palette().color(QPalette::Window);
    return out;
}

// Builds a font once for each label and not for each tile painted. The cache does not notice a
// change in m_settings: code that changes a font relies on applySettings to clear it.
const QFont& TRoomStateForMonitorForm::sampleFont(const QString& aLabel) const
{
    auto it = m_fontCache.find(aLabel);
    if (it == m_fontCache.end()) {
        const TSampleFont f = m_settings.font(aLabel);
        QFont font(f.family);
        font.setPixelSize(f.pixels);
        font.setBold(f.bold);
        it = m_fontCache.insert(aLabel, font);
    }
    return it.value();
}

// The screen's own room packet comes first; while that is not active, the station's shared room
// data stands in, if there is one. With neither, the board is built from an empty list.
void TRoomStateForMonitorForm::rebuildRooms()
{
    QList<TMonitorRoom> rooms;
    if (m_data->Rooms().Active())
        rooms = ReadMonitorRooms(m_data->Rooms());
    else if (CdsDSSM && CdsDSSM->cdsJsonRoom->Active())
        rooms = ReadMonitorRooms(*CdsDSSM->cdsJsonRoom);
    SortRooms(rooms, m_settings.roomOrder);
    m_roomBoard = BuildRoomBoard(rooms, m_settings, gShopWorkerQueueParameter.ConsumeAwokeTime);
    // The first call for a shown room id wins and later ones for the same room are passed over, so
    // paintRoomTile finds the call by one lookup.
    m_calls.clear();
    for (const TMonitorRoomCall& c : m_data->Calls())
        if (!m_calls.contains(c.showId))
            m_calls.insert(c.showId, c);
    m_roomGrid->setCount(int(m_roomBoard.rooms.size()));
    m_roomGrid->updateAll();
}

// Technicians are derived again only after a load changed them, while sorting and building the
// board run each time on a copy. SetWorkerOrder can therefore change the order without a load, and
// each sort starts from the derived order. The flag is cleared after the derivation, so an
// exception leaves it set for the next try.
void TRoomStateForMonitorForm::rebuildWorkers()
{
    if (m_workersDirty) {
        m_derivedWorkers = m_data->Workers(lookups(), Clock::currentDateTime(),
                                           gShopWorkerQueueParameter.IsDestineCombineWorkerQueue);
        m_workersDirty = false;
    }
    QList<TMonitorWorker> workers = m_derivedWorkers;
    SortWorkers(workers, WorkerIndexName(m_settings.workerOrder, m_settings.bySex));
    m_workerBoard = BuildWorkerBoard(workers, m_settings, m_headShips, m_data->WorkCount,
                                     gShopWorkerQueueParameter.ConsumeAwokeTime);
    m_workerGrid->setCount(int(m_workerBoard.cells.size()));
    m_workerGrid->updateAll();
}

void TRoomStateForMonitorForm::SetWorkerOrder(TRoomStateMonitorSettings::WorkerOrder aOrder,
                                              bool aBySex)
{
    m_settings.workerOrder = aOrder;
    m_settings.bySex = aBySex;
    rebuildWorkers();
}

// Runs when a load brings vacancy data, so switching the option shows with the next such message.
// An empty list hides the strip, and the layout gives its height back to the boards.
void TRoomStateForMonitorForm::rebuildVacancy()
{
    if (!m_settings.vacancy) {
        m_vacancy.clear();
        m_vacancyStrip->hide();
        return;
    }
    m_vacancy = m_data->Vacancy(Clock::currentDateTime());
    m_vacancyStrip->setVisible(!m_vacancy.isEmpty());
    m_vacancyStrip->update();
}

// Swaps the call colour and repaints only while RoomCallBlinks says so. Any value other than the
// first colour goes back to the first, so the blinking finds its way even from a colour outside
// the pair. An inactive tea bill dataset counts as 0 records.
void TRoomStateForMonitorForm::TimerRoomCallTimer()
{
    const int teaBills = m_data->TeaBill().Active() ? m_data->TeaBill().RecordCount() : 0;
    if (!RoomCallBlinks(m_settings.roomCall, int(m_calls.size()), teaBills))
        return;
    const QColor one = m_settings.color(u"lblRoomcallColor1"_s);
    const QColor two = m_settings.color(u"lblRoomcallColor2"_s);
    RoomCallColor = RoomCallColor == one ? two : one;
    m_roomGrid->updateAll();
}

// ---------------------------------------------------------------------------------------
// Tiles

void TRoomStateForMonitorForm::paintRoomTile(QPainter& p, int aIndex, const QRect& r) const
{
    // The index test covers a paint for a tile that the current board does not have. Two words
    // drive the tile: colourWord chooses the background and the fonts that belong to it, word
    // decides which texts apply. They come from separate functions and need not be equal.
    if (aIndex < 0 || aIndex >= m_roomBoard.rooms.size())
        return;
    const TMonitorRoom& room = m_roomBoard.rooms[aIndex];
    const QDateTime now = Clock::currentDateTime();
    const QString colourWord = RoomColourWord(room);
    const QString word = RoomTextWord(room);
    const auto call = m_calls.constFind(room.showId);
    const TMonitorRoomCall* c = call == m_calls.constEnd() ? nullptr : &call.value();
    QColor back = m_settings.color(RoomWordSample(colourWord));
    // The plus state outranks a call, and a call outranks the colour of the room's state.
    // RoomCallColor is the value that TimerRoomCallTimer swaps, which makes these tiles blink.
    if (!room.statePlus.isEmpty())
        back = m_settings.color(u"shpRoomStatePlus"_s);
    else if (m_data->RoomCallsLoaded && RoomTakesCallColour(room, c, m_settings.noAddClockHint))
        back = RoomCallColor;
    p.fillRect(r.adjusted(1, 1, -1, -1), back);
    p.setPen(QColor(0x87, 0xCE, 0xEB));
    p.drawRect(r.adjusted(0, 0, -1, -1));
    const QRect in = r.adjusted(5, 3, -5, -3);
    using RT = TRoomTileText;
    const auto roomText = [&](const QRect& aRect, int aFlags, const QString& aText, RT aKind) {
        const QString label = RoomTileLabel(colourWord, aKind);
        drawText(p, aRect, aFlags, aText, sampleFont(label), m_settings.font(label).color);
    };
    roomText(in, Qt::AlignLeft | Qt::AlignTop, room.showId, RT::ShowId);
    if (!room.statePlus.isEmpty()) {
        drawText(p, r, Qt::AlignCenter, room.statePlus, tileFont(14, true));
        if (!m_settings.statePlusWithOthers)
            return;
    }
    // Until the calls are loaded the tile shows only its id and plus state, because the choice of
    // the texts below depends on whether the room has a call.
    if (!m_data->RoomCallsLoaded)
        return;
    const QString callText = c ? RoomCallText(*c, m_settings.noAddClockHint, now) : QString();
    // In this mode a room with a call or a tea bill shows that one text in the middle, the call's
    // message before the tea bill. A room with neither passes on and is painted in full.
    if (m_settings.onlyRoomCall && (c || !room.teaBillStr.isEmpty())) {
        drawText(p, r, Qt::AlignCenter, c && !c->msg.isEmpty() ? c->msg : room.teaBillStr,
                 tileFont(14, true));
        return;
    }
    const QFont& small = tileFont(12, false);
    const QFont& tea = sampleFont(u"lblTeaAndService"_s);
    const QColor teaColour = m_settings.font(u"lblTeaAndService"_s).color;
    if (word == u"占用"_s || word == u"未点单"_s || word == u"使用中"_s || word == u"已完成"_s) {
        // With both texts the call moves up by 14 pixels and the tea bill keeps the corner. With
        // one of them the other is empty, so the joined text is just that one. The reservation
        // below is drawn 28 pixels up and so stays clear of both lines.
        if (!callText.isEmpty() && !room.teaBillStr.isEmpty()) {
            drawText(p, in.adjusted(0, 0, 0, -14), Qt::AlignRight | Qt::AlignBottom, callText, tea,
                     teaColour);
            drawText(p, in, Qt::AlignRight | Qt::AlignBottom, room.teaBillStr, tea, teaColour);
        } else {
            drawText(p, in, Qt::AlignRight | Qt::AlignBottom, callText + room.teaBillStr, tea,
                     teaColour);
        }
    }
    if (!room.destineInfo.isEmpty())
        drawText(p, in.adjusted(0, 0, 0, -28), Qt::AlignRight | Qt::AlignBottom,
                 u"约"_s + room.destineInfo, small);
    roomText(in, Qt::AlignRight | Qt::AlignTop, room.amount, RT::Amount);
    if (m_settings.showRoomType && !room.roomTypeName.isEmpty())
        drawText(p, QRect(r.center().x(), in.top(), r.width() / 2 - 20, 16),
                 Qt::AlignLeft | Qt::AlignTop, room.roomTypeName.left(1), small);
    // Technicians, k to a line, from the bottom up; not started ones in their colour.
    const QList<TTileWorkerItem> items =
        RoomTileWorkers(room.workerStr, gShopWorkerQueueParameter.WorkerIDDefaultLength);
    // k is a divisor here and in the loop, so OneRowAmount has to give at least 1. The line count
    // rounds up: 7 technicians at 3 to a line give (7 + 2) / 3 = 3 lines.
    const int k = OneRowAmount(m_settings.oneRowAmount);
    const int lines = (int(items.size()) + k - 1) / k;
    const QString workersLabel = RoomTileLabel(colourWord, RT::Workers);
    const QFont& workersFont = sampleFont(workersLabel);
    const QFontMetrics fm(workersFont);
    for (int i = 0; i < items.size(); ++i) {
        // lines - line equals i / k + 1, so with k = 3 the items 0 to 2 stand on the bottom line
        // and item 6 on the third from below. x adds up the widths of the earlier items on the
        // same line plus 5 pixels for each, since the texts differ in width.
        const int line = lines - 1 - i / k;
        int x = in.left();
        for (int j = (i / k) * k; j < i; ++j)
            x += fm.horizontalAdvance(items[j].text) + 5;
        const int y = in.bottom() - (lines - line) * (fm.height() + 1) + 1;
        drawText(p, QRect(x, y, r.width(), fm.height()), Qt::AlignLeft | Qt::AlignTop,
                 items[i].text, workersFont,
                 items[i].notStarted ? m_settings.color(u"shpWorkerNoWorker"_s)
                                     : m_settings.font(workersLabel).color);
    }
    if (!room.workerVancacyStr.isEmpty())
        drawText(
            p,
            QRect(in.left(), in.bottom() - (lines + 1) * (fm.height() + 1), r.width(), fm.height()),
            Qt::AlignLeft | Qt::AlignTop, room.workerVancacyStr, small);
    QString minutes;
    // The loaded minutes were right at the refresh time, so the whole minutes since then are taken
    // off: 45 loaded at 12:00:00 shows 35 at 12:10:30, as 630 / 60 is 10. An unreadable refresh
    // time takes nothing off. A finished room counts up instead: ended at 13:00:00, it shows 7 at
    // 13:07:40.
    if ((word == u"占用"_s || word == u"使用中"_s) && !room.roomAwokeTime.isEmpty()) {
        const QDateTime at = QDateTime::fromString(gLastRoomRefreshTime, u"yyyy-MM-dd HH:mm:ss"_s);
        const qint64 since = at.isValid() ? at.secsTo(now) / 60 : 0;
        minutes = QString::number(room.roomAwokeTime.toLongLong() - since);
    } else if (word == u"已完成"_s && room.endDateTime.isValid()) {
        minutes = QString::number(room.endDateTime.secsTo(now) / 60);
    }
    roomText(QRect(r.left(), r.top() + 20, r.width() - 10, 18), Qt::AlignRight | Qt::AlignTop,
             minutes, RT::Minutes);
    if (!room.noDoTime.isEmpty())
        drawText(p, QRect(r.left(), r.top() + 38, r.width() - 10, 16),
                 Qt::AlignRight | Qt::AlignTop, u"(等"_s + room.noDoTime + u')', small, Qt::red);
    if (room.isRemindStop == 1)
        drawText(p, in, Qt::AlignRight | Qt::AlignBottom, u"停"_s, tileFont(10, false), Qt::red);
    // This id shares the bottom left corner with the technicians, so it is drawn only when the
    // room has none.
    if (!room.ministerShowId.isEmpty() && items.isEmpty())
        drawText(p, in, Qt::AlignLeft | Qt::AlignBottom, room.ministerShowId,
                 sampleFont(u"lblMinister"_s), m_settings.font(u"lblMinister"_s).color);
    // State 1 is drawn in green and any higher one in red. The character takes its colour from the
    // pen that has just drawn the circle, so the two match.
    if (m_settings.showPrepay && room.prepayState > 0) {
        p.setPen(QPen(room.prepayState == 1 ? QColor(0, 0x80, 0) : QColor(0xC0, 0, 0), 2));
        p.drawEllipse(QRect(r.right() - 26, r.top() + 40, 20, 20));
        drawText(p, QRect(r.right() - 26, r.top() + 40, 20, 20), Qt::AlignCenter, u"预"_s,
                 tileFont(11, true), p.pen().color());
    }
}

void TRoomStateForMonitorForm::paintWorkerTile(QPainter& p, int aIndex, const QRect& r) const
{
    if (aIndex < 0 || aIndex >= m_workerBoard.cells.size())
        return;
    const TWorkerCell& cell = m_workerBoard.cells[aIndex];
    if (cell.header) {
        p.fillRect(r, palette().color(QPalette::ToolTipBase));
        drawText(p, r, Qt::AlignCenter, cell.text, tileFont(30, true));
        return;
    }
    const TMonitorWorker& w = m_workerBoard.workers[cell.worker];
    const int awokeLimit = gShopWorkerQueueParameter.ConsumeAwokeTime;
    const QString textWord = WorkerTextWord(w, awokeLimit);
    const QString colourWord =
        WorkerColourWord(w, awokeLimit, gShopWorkerQueueParameter.IsDestineCombineWorkerQueue);
    p.fillRect(r.adjusted(1, 1, -1, -1), m_settings.color(WorkerWordSample(colourWord)));
    p.setPen(QColor(0x87, 0xCE, 0xEB));
    p.drawRect(r.adjusted(0, 0, -1, -1));
    const QRect in = r.adjusted(4, 2, -4, -2);
    using WT = TWorkerTileText;
    const auto workerText = [&](const QRect& aRect, int aFlags, const QString& aText, WT aKind) {
        const QString label = WorkerTileLabel(colourWord, aKind);
        drawText(p, aRect, aFlags, aText, sampleFont(label), m_settings.font(label).color);
    };
    workerText(in, Qt::AlignLeft | Qt::AlignTop,
               ShortWorkerId(cell.text, gShopWorkerQueueParameter.WorkerIDDefaultLength),
               WT::Number);
    workerText(QRect(in.left(), r.top(), in.width(), r.height()), Qt::AlignLeft | Qt::AlignVCenter,
               WorkerTurnsText(w, m_settings, gSystemParameter.NamedClockWithAddClockUseType),
               WT::Turns);
    // The word 待钟 takes the time from endDateTime, the other two from startDateTime. An invalid
    // time is left out.
    if (m_settings.showStartTime &&
        (textWord == u"上钟"_s || textWord == u"催钟"_s || textWord == u"待钟"_s)) {
        const QDateTime t = textWord == u"待钟"_s ? w.endDateTime : w.startDateTime;
        if (t.isValid())
            workerText(QRect(r.center().x() - 10, in.top(), r.width() / 2, 14),
                       Qt::AlignLeft | Qt::AlignTop, t.toString(u"HH:mm"_s), WT::StartTime);
    }
    workerText(in, Qt::AlignLeft | Qt::AlignBottom, WorkerRoomText(w), WT::Room);
    if (!w.destineTime.isEmpty())
        workerText(in, Qt::AlignHCenter | Qt::AlignBottom, u"约"_s + w.destineTime, WT::Destine);
    workerText(in, Qt::AlignRight | Qt::AlignBottom, w.headshipName, WT::HeadShip);
    const QString minutesLabel = WorkerTileLabel(colourWord, WT::Minutes);
    // For any word but 上钟 the awoke text is drawn as it came. For 上钟 the minutes are worked out
    // from the seconds and rounded up: 61 seconds give (61 + 59) / 60 = 2 and 1 second gives 1, so
    // a clock with time left never shows 0. At zero or below nothing is drawn.
    if (textWord != u"上钟"_s) {
        drawText(p, in, Qt::AlignRight | Qt::AlignTop, w.awoke, sampleFont(minutesLabel),
                 textWord == u"未起钟"_s && w.isWorker == u"2"_s
                     ? QColor(Qt::red)
                     : m_settings.font(minutesLabel).color);
    } else {
        if (w.remainSecond > 0)
            workerText(in, Qt::AlignRight | Qt::AlignTop,
                       QString::number((w.remainSecond + 59) / 60), WT::Minutes);
        if (m_settings.showEndTime && w.curEndDateTime.isValid())
            drawText(p, r, Qt::AlignCenter, w.curEndDateTime.toString(u"HH:mm"_s),
                     sampleFont(u"lblWorkerEndTime"_s),
                     m_settings.font(u"lblWorkerEndTime"_s).color);
    }
    QString right;
    // The mark 值 is added for a technician with isTheWatch above 0: the shift 早班 becomes 早班:值, and
    // without a shift name 值 stands alone. With the option off, the headship flag takes this place
    // on the tile.
    if (m_settings.showSchedule) {
        QString schedule;
        if (CdsDSSM && CdsDSSM->cdsSchedule->Active() && !w.scheduleId.isEmpty()) {
            const OleVariant v =
                CdsDSSM->cdsSchedule->Lookup(u"F_ID"_s, {OleVariant(w.scheduleId)}, u"F_NAME"_s);
            schedule = v.toString();
        }
        right = w.isTheWatch > 0 ? (schedule.isEmpty() ? u"值"_s : schedule + u":值"_s) : schedule;
    } else {
        right = w.headshipFlag;
    }
    drawText(p, QRect(in.left(), r.top(), in.width(), r.height()),
             Qt::AlignRight | Qt::AlignVCenter, right, sampleFont(u"lblSchedule"_s),
             m_settings.font(u"lblSchedule"_s).color);
}

// ---------------------------------------------------------------------------------------
// Notices and announcements

void TRoomStateForMonitorForm::fetchNotices()
{
    // The time is noted only after the fetch has returned. If the fetch throws, the old time
    // stays, and the next tick of tmrAffiche tries again if the notices are still due.
    FetchNotices(gShopID, Clock::currentDateTime(), m_settings, m_notices);
    FLastLoadNoticeTime = Clock::currentDateTime();
}

// Runs at each showing and then every ten seconds. The parts have different ages: the notices are
// kept for an hour, the cleaning texts are rebuilt from the last load each time, and the
// technicians not started are fetched anew each time. An empty result hides the window.
void TRoomStateForMonitorForm::RefreshAffiche()
{
    try {
        if (!isVisible())
            return;
        if (!m_settings.showAffiche) {
            if (FAfficheForm)
                FAfficheForm->hide();
            return;
        }
        // The window is made when it is first needed and has no parent, which is why the
        // destructor deletes it and hideEvent hides it. Its ini file is named after the title the
        // screen has at that moment.
        if (!FAfficheForm) {
            FAfficheForm = new TAfficheForm(nullptr);
            FAfficheForm->SetOwnerF(this);
            FAfficheForm->SetIniFileName(windowTitle() + u"_Affiche.Ini"_s);
        }
        // Whole minutes are compared: after 3599 seconds the result is 59 and the notices are
        // kept, after 3600 seconds it is 60 and they are fetched again. An invalid time means they
        // have not been fetched yet.
        if (!FLastLoadNoticeTime.isValid() ||
            FLastLoadNoticeTime.secsTo(Clock::currentDateTime()) / 60 > 59)
            fetchNotices();
        // The list is emptied first because the loop appends to it; otherwise each tick would add
        // the same rooms again. A missing column counts as empty text, and a room id that is not
        // on the board is printed as it is.
        m_notices.cleaning.clear();
        if (m_settings.depurate && m_data->DepurateLoaded && m_data->Depurate().Active()) {
            TClientDataSet& d = m_data->Depurate();
            QHash<QString, QString> shows;
            for (const TMonitorRoom& r : m_roomBoard.rooms)
                shows.insert(r.roomId, r.showId);
            for (d.First(); !d.Eof(); d.Next()) {
                const QString room =
                    d.FindField(u"F_ROOMID") ? d.FieldByName(u"F_ROOMID")->AsString() : QString();
                const QString staff = d.FindField(u"F_WORKERIDS")
                                          ? d.FieldByName(u"F_WORKERIDS")->AsString()
                                          : QString();
                m_notices.cleaning << CleaningText(m_settings, staff, shows.value(room, room));
            }
        }
        if (m_settings.notStartWorker)
            m_notices.notStartedIds = FetchNotStartedWorkers(gShopID, MinisterHeadShipID);
        else
            m_notices.notStartedIds.clear();
        const QString text = ComposeNoticeText(m_notices, m_settings);
        if (text.isEmpty()) {
            FAfficheForm->hide();
            return;
        }
        FAfficheForm->SetNoties(text);
        FAfficheForm->show();
    } catch (const std::exception& e) {
        LogError(u"TRoomStateForMonitorForm.RefreshAffiche "_s + exceptionMessage(e));
    }
}

bool TRoomStateForMonitorForm::IsAfficheVisible() const
{
    return FAfficheForm && FAfficheForm->isVisible();
}

QString TRoomStateForMonitorForm::AfficheText() const
{
    return FAfficheForm ? FAfficheForm->Noties() : QString();
}

void TRoomStateForMonitorForm::SetViewSpeak(const QString& aText)
{
    SpeakMessage(aText);
}

// Only queues the text with its time. The next tick of tmrSpeak decides about showing it, so it
// appears within about a second while that timer runs.
void TRoomStateForMonitorForm::SpeakMessage(const QString& aText)
{
    m_announcements.append(Clock::currentDateTime(), aText, m_slotLock.get());
}

// The timer is stopped for the length of the handler and started again behind the try block. Ticks
// therefore cannot overlap, and an exception caught here does not end the announcements.
void TRoomStateForMonitorForm::TimerSpeakTimer()
{
    tmrSpeak->stop();
    try {
        const auto step = m_announcements.tick(
            Clock::currentDateTime(), SpeakSeconds(m_settings.speakSingle, 10),
            SpeakSeconds(m_settings.speakSum, 30), cxgSpeak->isVisible(), m_slotLock.get());
        // Hiding the list brings the boards back with a new load and starts the refresh timer
        // again, because the Show step below stopped Timer1 for as long as the list covers them.
        if (step == TAnnouncementList::Step::Hide) {
            cxgSpeak->hide();
            cxgSpeak->clear();
            m_splitter->show();
            LoadDataSource();
            applyRefreshTimer(RoomStateRefreshSecondsOnShow(m_settings.seconds));
        } else if (step == TAnnouncementList::Step::Show) {
            m_splitter->hide();
            Timer1->stop();
            cxgSpeak->setGeometry(rect());
            cxgSpeak->show();
            cxgSpeak->raise();
        }
        // The list is filled again on each tick, so texts that have come or gone since the last
        // one are reflected. Rows alternate between white and light blue, starting with white.
        if (cxgSpeak->isVisible()) {
            const QStringList texts = m_announcements.texts(m_slotLock.get());
            cxgSpeak->clear();
            for (int i = 0; i < texts.size(); ++i) {
                auto* item = new QListWidgetItem(texts[i], cxgSpeak);
                item->setBackground(i % 2 == 0 ? QColor(Qt::white) : QColor(0xA6, 0xCA, 0xF0));
            }
        }
    } catch (const std::exception& e) {
        LogError(u"TRoomStateForMonitorForm.TimerSpeakTimer "_s + exceptionMessage(e));
    }
    tmrSpeak->start();
}

QStringList TRoomStateForMonitorForm::Announcements() const
{
    return m_announcements.texts(m_slotLock.get());
}

bool TRoomStateForMonitorForm::IsAnnouncementPanelVisible() const
{
    return cxgSpeak->isVisible();
}

QString TRoomStateForMonitorForm::FreeWorkerLegend() const
{
    return u"空闲:"_s + m_data->FreeCount;
}

QString TRoomStateForMonitorForm::DestineLegend() const
{
    return m_legendDestine->text();
}

// Answers from the shop parameter and not from the widget, so the result does not depend on
// whether the legend bar is shown.
bool TRoomStateForMonitorForm::IsDestineLegendVisible() const
{
    return gShopWorkerQueueParameter.IsDestineCombineWorkerQueue;
}

QString TRoomStateForMonitorForm::StatusText() const
{
    return m_status->text();
}

// ---------------------------------------------------------------------------------------
// Slots and the gateway

int TRoomStateForMonitorForm::slotOfThis() const
{
    // The result 0 means that the screen stands in no slot, as for one created without OpenSlot.
    for (int i = 1; i <= 3; ++i)
        if (slotVariable(i) == this)
            return i;
    return 0;
}

TRoomStateForMonitorForm* TRoomStateForMonitorForm::Slot(int aSlot)
{
    return slotVariable(aSlot).data();
}

// Slot 1 keeps a living screen and only gives it its title and shows it; for slots 2 and 3 the old
// screen is deleted and a new one made on each call. The owner argument is not used.
TRoomStateForMonitorForm* TRoomStateForMonitorForm::OpenSlot(QWidget*, int aSlot, int aMonitor)
{
    QPointer<TRoomStateForMonitorForm>& variable = slotVariable(aSlot);
    if (aSlot != 1 || !variable) {
        delete variable.data();
        // Owned by the desktop: a screen is a top-level window of its own.
        variable = new TRoomStateForMonitorForm(nullptr);
        variable->setAttribute(Qt::WA_DeleteOnClose);
        // A negative monitor number skips the placing, and the screen takes its settings only when
        // showEvent loads them.
        if (aMonitor >= 0)
            variable->SetMonitorIndex(aMonitor);
        // A station with one monitor has no screen to give it: the room screen is then an
        // ordinary window on the desk's screen, with a frame that closes it, never over the
        // main window's menu.
        if (TDesktopScreens::Screens().size() <= 1) {
            // setWindowFlags replaces the whole set, so the tool and frameless flags from the
            // constructor are gone here. The window takes 85 percent of the usable area in each
            // direction: 1920 by 1040 gives 1632 by 884, centred.
            variable->setWindowFlags(Qt::Window | Qt::WindowDoesNotAcceptFocus);
            if (const QScreen* screen = QGuiApplication::primaryScreen()) {
                const QRect area = screen->availableGeometry();
                QRect frame(QPoint(), area.size() * 0.85);
                frame.moveCenter(area.center());
                variable->setGeometry(frame);
            }
        }
    }
    // The title comes before show() because showEvent derives the settings file and the
    // announcement receiver from it. If the screen of slot 1 is already visible, changeEvent
    // registers it anew when the title changes.
    variable->setWindowTitle(TExtensionScreenGateway::RoomScreenCaption(aSlot));
    variable->show();
    return variable.data();
}

void TRoomStateForMonitorForm::InstallGateway()
{
    // Through this callback the gateway can open a screen without knowing its class. The stated
    // return type turns the screen's pointer into the QWidget pointer that the callback hands
    // back.
    TExtensionScreenGateway::Install([](QWidget* aOwner, int aSlot, int aMonitor) -> QWidget* {
        return OpenSlot(aOwner, aSlot, aMonitor);
    });
}

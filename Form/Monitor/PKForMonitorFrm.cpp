/*
 * Fills a chosen monitor with the scores of competing teams: a chart or a podium on the left, a
 * table of single scores on the right. showEvent loads the period, settings, shops, teams and
 * figures in that order; a timer, the buttons and the show type reload parts of them later.
 * LoadTeamTotalScore fills m_totals, which BuildScoreChart and ShowRanking merely display, so they
 * have to follow it. Label fonts and places live in m_settings, whose file is named after the
 * window title. Screens enter themselves in one list, which Open and ByCaption use.
 */
#include "PKForMonitorFrm.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "DesktopScreens.h"
#include "Exception.h"
#include "ExtensionScreenGateway.h"
#include "Log4Kiv.h"
#include "MessageBox.h"
#include "MonitorSamples.h"
#include "WindowServices.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/ClientDataSet.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace pkScreenParts {

// One list for the whole program, made on first use. The constructor adds a screen and the
// destructor takes it out, so the list does not keep pointers to deleted screens.
TMonitorScreenList<TPKForMonitorForm>& livingPKScreens()
{
    static TMonitorScreenList<TPKForMonitorForm> list;
    return list;
}

// Row colours of the detail table, chosen by whether the number of the team's band is odd or even;
// the first band is 0 and takes the second colour.
const QColor kPKBandOdd(0x99, 0xD9, 0xEA);
const QColor kPKBandEven(0xEF, 0xE4, 0xB0);

// The teams' totals as bars, or as one line over the teams.
class PKChartWidget : public QWidget
{
public:
    // Keeps a reference and not a copy, so each paint reads the screen's current totals and chart
    // type.
    PKChartWidget(const TPKForMonitorForm& aScreen, QWidget* parent)
        : QWidget(parent), m_screen(aScreen)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), Qt::white);
        const QList<TPKTotal>& totals = m_screen.Totals();
        QFont title(u"Arial"_s);
        title.setPixelSize(22);
        title.setBold(true);
        p.setFont(title);
        p.setPen(Qt::black);
        p.drawText(rect().adjusted(0, 10, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
                   u"队伍总分 "_s + QDate::currentDate().toString(u"yyyy-MM-dd"_s));
        // The title is drawn even without figures. Leaving here also keeps the division by the
        // number of teams below from meeting zero.
        if (totals.isEmpty())
            return;
        // The margins hold what is drawn outside the axes: the title above and the team names
        // below.
        const QRect area = rect().adjusted(60, 60, -30, -60);
        Currency top;
        for (const TPKTotal& t : totals)
            if (top < t.score)
                top = t.score;
        // The scale is at least 1, so totals that are all zero or negative do not lead to a
        // division by zero.
        const double max = qMax(1.0, top.toDouble());
        p.setPen(Qt::gray);
        p.drawLine(area.bottomLeft(), area.bottomRight());
        p.drawLine(area.bottomLeft(), area.topLeft());
        const int n = int(totals.size());
        // Each team gets an equal slot, rounded down. With a width of 800 and 3 teams a slot is
        // 266, and its bar starts 66 from the left and is 133 wide.
        const int slot = area.width() / n;
        static const QColor colors[] = {QColor(0xE0, 0x40, 0x40), QColor(0x40, 0x70, 0xE0),
                                        QColor(0x30, 0xA0, 0x50), QColor(0xE0, 0xA0, 0x20),
                                        QColor(0x90, 0x40, 0xC0), QColor(0x20, 0xA0, 0xA0)};
        QFont label(u"Arial"_s);
        label.setPixelSize(16);
        p.setFont(label);
        QPointF previous;
        for (int i = 0; i < n; ++i) {
            const double v = totals[i].score.toDouble();
            // Height in proportion to the best total: 50 against a best of 200 in an area 400 high
            // gives 100. A negative total gets no height, but its real value is still written
            // above.
            const int h = int(area.height() * qMax(0.0, v) / max);
            const QRect bar(area.left() + i * slot + slot / 4, area.bottom() - h, slot / 2, h);
            // The six colours repeat, so the seventh team has the colour of the first.
            const QColor c = colors[i % 6];
            // Text other than "线形" draws bars. In line mode the bar is not painted but still gives
            // the point's x and the place of the score.
            if (m_screen.ChartType() == u"线形"_s) {
                const QPointF point(bar.center().x(), area.bottom() - h);
                p.setPen(QPen(c, 3));
                // The first team has no point before it; each later line takes the colour of the
                // team it leads to.
                if (i > 0)
                    p.drawLine(previous, point);
                p.setBrush(c);
                p.drawEllipse(point, 6, 6);
                previous = point;
            } else {
                p.fillRect(bar, c);
            }
            p.setPen(Qt::black);
            // Going back a quarter slot from the bar reaches the slot's left edge, so the score is
            // centred over the full slot and has more room than the bar.
            p.drawText(QRect(bar.left() - slot / 4, bar.top() - 24, slot, 22), Qt::AlignCenter,
                       totals[i].score.toString(2));
            p.drawText(QRect(area.left() + i * slot, area.bottom() + 6, slot, 24), Qt::AlignCenter,
                       totals[i].teamName);
        }
    }

private:
    const TPKForMonitorForm& m_screen;
};

// The podium: a painted background under the six labels.
class PKRankingPanel : public QFrame
{
public:
    using QFrame::QFrame;
    // Set by the screen after construction; while it is empty a right click on the panel opens
    // nothing.
    std::function<void(const QPoint&)> onMenu;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, QColor(0x8B, 0x00, 0x00));
        g.setColorAt(1, QColor(0xFF, 0xC0, 0x40));
        p.fillRect(rect(), g);
        // The three steps of the podium under the places.
        const int w = width() / 5;
        // The tallest step stands in the middle, the second on the left and the third on the
        // right. At a width of 1000 they begin at 400, 100 and 700, each 200 wide. The labels do
        // not follow these steps; their places come from the settings.
        p.fillRect(QRect(w * 2, height() - 260, w, 260), QColor(255, 215, 0, 160));
        p.fillRect(QRect(w / 2, height() - 200, w, 200), QColor(192, 192, 192, 160));
        p.fillRect(QRect(w * 7 / 2, height() - 150, w, 150), QColor(205, 127, 50, 160));
    }
    void contextMenuEvent(QContextMenuEvent* event) override
    {
        if (onMenu)
            onMenu(event->globalPos());
    }
};

// A ranking label: pressed it becomes the current one; while the layout is being set it
// follows the mouse.
class PKRankLabel : public QLabel
{
public:
    // The label knows its screen through these three callbacks alone. They are called without a
    // test, so none may be empty.
    PKRankLabel(QWidget* parent, std::function<bool()> aDesigning, std::function<void()> aPressed,
                std::function<void()> aDoubleClicked)
        : QLabel(parent), m_designing(std::move(aDesigning)), m_pressed(std::move(aPressed)),
          m_doubleClicked(std::move(aDoubleClicked))
    {
    }

protected:
    // The base handler calls mousePressEvent, so the label has become the current one before the
    // font choice opens.
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        QLabel::mouseDoubleClickEvent(event);
        m_doubleClicked();
    }
    // Mouse buttons are not told apart, so a right press selects the label as well. The grab point
    // is kept relative to the label, for the dragging below.
    void mousePressEvent(QMouseEvent* event) override
    {
        m_pressed();
        m_grab = event->position().toPoint();
        QLabel::mousePressEvent(event);
    }
    // Moves the label by the distance from the grab point, which keeps that point under the mouse.
    // A label at (100, 50) grabbed at (5, 4), with the mouse now at (25, 14) inside it, goes to
    // (120, 60). The state is asked anew at each move, so dragging ends as soon as the layout mode
    // does.
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (m_designing() && (event->buttons() & Qt::LeftButton))
            move(mapToParent(event->position().toPoint() - m_grab));
    }

private:
    std::function<bool()> m_designing;
    std::function<void()> m_pressed;
    std::function<void()> m_doubleClicked;
    QPoint m_grab;
};

} // namespace pkScreenParts

using namespace pkScreenParts;

TPKForMonitorForm::TPKForMonitorForm(QWidget* parent) : TMonitorForm(parent)
{
    setObjectName(u"PKForMonitorForm"_s);
    setWindowTitle(u"PK扩展屏"_s);
    // These flags and the attribute below let the screen appear without taking the keyboard from
    // the window in use.
    setWindowFlags(Qt::Window | Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    QFont f(u"Tahoma"_s);
    f.setPixelSize(13);
    setFont(f);
    // Defaults are needed before the first show, because SetMonitorIndex reads the refresh minutes
    // and may be called earlier than showEvent.
    m_settings = TPKMonitorSettings::defaults();
    buildWindow();
    livingPKScreens().add(this);
    // Closes a screen still open when the application ends; the connection goes away with the
    // screen.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &QWidget::close);
}

TPKForMonitorForm::~TPKForMonitorForm()
{
    livingPKScreens().remove(this);
    tmrReflash->stop();
}

// Creates the widgets and connections but loads no figures and leaves the timer stopped; showEvent
// and SetMonitorIndex do that.
void TPKForMonitorForm::buildWindow()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* top = new QHBoxLayout;
    top->setContentsMargins(6, 4, 6, 4);
    layout->addLayout(top);
    top->addWidget(new QLabel(u"日期"_s, this));
    dbdtehStart = new QLineEdit(this);
    dbdtehEnd = new QLineEdit(this);
    for (QLineEdit* e : {dbdtehStart, dbdtehEnd}) {
        e->setInputMask(u"0000-00-00 00:00:00"_s);
        e->setFixedWidth(150);
        // Typed into only when clicked: the screen hands no focus to itself.
        e->setFocusPolicy(Qt::ClickFocus);
    }
    top->addWidget(dbdtehStart);
    top->addWidget(new QLabel(u"至"_s, this));
    top->addWidget(dbdtehEnd);
    top->addWidget(new QLabel(u"店号"_s, this));
    cbbShop = new QComboBox(this);
    cbbShop->setMinimumWidth(140);
    top->addWidget(cbbShop);
    top->addWidget(new QLabel(u"显示"_s, this));
    cbShowType = new QComboBox(this);
    cbShowType->addItems({u"柱形"_s, u"线形"_s, u"排行榜"_s});
    top->addWidget(cbShowType);
    top->addWidget(new QLabel(u"刷新时间"_s, this));
    edtReflash = new QLineEdit(u"5"_s, this);
    edtReflash->setFixedWidth(40);
    edtReflash->setFocusPolicy(Qt::ClickFocus);
    edtReflash->setValidator(nullptr);
    // textEdited comes from typing and not from setText, so writing the digits back does not call
    // this again. A pasted "1a2" becomes "12".
    connect(edtReflash, &QLineEdit::textEdited, edtReflash, [this](const QString& t) {
        QString digits;
        for (const QChar c : t)
            if (c.isDigit())
                digits += c;
        if (digits != t)
            edtReflash->setText(digits);
    });
    top->addWidget(edtReflash);
    top->addWidget(new QLabel(u"分钟"_s, this));
    auto* recalc = new QPushButton(u"重新计算"_s, this);
    auto* back = new QPushButton(u"返回(&R)"_s, this);
    auto* refresh = new QPushButton(u"刷新(&F)"_s, this);
    auto* save = new QPushButton(u"保存设置"_s, this);
    for (QPushButton* b : {recalc, refresh, save, back}) {
        b->setFocusPolicy(Qt::NoFocus);
        top->addWidget(b);
    }
    top->addStretch();
    connect(recalc, &QPushButton::clicked, this, [this] { RecalculateClick(); });
    connect(back, &QPushButton::clicked, this, &QWidget::close);
    // Reloads the table alone; the totals behind the chart and podium stay as they are.
    connect(refresh, &QPushButton::clicked, this, [this] { LoadScoreDetail(); });
    connect(save, &QPushButton::clicked, this, [this] { SaveSettingsClick(); });
    // Fires for changes made by code too, which is why applySettings blocks the signals while it
    // sets the type.
    connect(cbShowType, &QComboBox::currentTextChanged, this, [this] { ApplyShowType(); });

    m_splitter = new QSplitter(Qt::Horizontal, this);
    layout->addWidget(m_splitter, 1);
    m_client = new QStackedWidget(m_splitter);
    m_chart = new PKChartWidget(*this, m_client);
    auto* ranking = new PKRankingPanel(m_client);
    pnlRanking = ranking;
    // The menu's first entry brings the small layout toolbar to the panel's top left corner and
    // above the labels; the second copies the current label's font to the others.
    ranking->onMenu = [this](const QPoint& pos) {
        QMenu menu;
        menu.addAction(u"设置"_s, this, [this] {
            pnlLayout->adjustSize();
            pnlLayout->move(10, 10);
            pnlLayout->raise();
            pnlLayout->show();
        });
        menu.addAction(u"同步字体大小"_s, this, [this] { SyncFontSize(); });
        menu.exec(pos);
    };
    m_client->addWidget(m_chart);
    m_client->addWidget(pnlRanking);
    const QStringList names = TPKMonitorSettings::LabelNames();
    // The order of the names fixes each label's index, which also addresses its place, font and
    // colour in m_settings. Even indexes hold a team and odd ones its score, as ShowRanking fills
    // them. i is captured by value, so each label keeps its own number.
    for (int i = 0; i < names.size(); ++i) {
        auto* l = new PKRankLabel(
            pnlRanking, [this] { return m_designing; }, [this, i] { CurFont = i; },
            [this, i] { ChooseLabelFont(i); });
        l->setObjectName(names[i]);
        m_labels << l;
    }
    // A child of the podium, so it can be seen only while the podium is.
    pnlLayout = new QFrame(pnlRanking);
    pnlLayout->setFrameShape(QFrame::Box);
    pnlLayout->setAutoFillBackground(true);
    auto* lay = new QHBoxLayout(pnlLayout);
    btnBegin = new QPushButton(u"开始设置"_s, pnlLayout);
    btnSaveLayout = new QPushButton(u"保存设置"_s, pnlLayout);
    btnFont = new QPushButton(u"修改字体"_s, pnlLayout);
    lay->addWidget(btnBegin);
    lay->addWidget(btnSaveLayout);
    lay->addWidget(btnFont);
    connect(btnBegin, &QPushButton::clicked, this, [this] { BeginLayout(); });
    connect(btnSaveLayout, &QPushButton::clicked, this, [this] { EndLayout(); });
    connect(btnFont, &QPushButton::clicked, this, [this] { ToggleFontMode(); });
    pnlLayout->hide();

    auto* right = new QWidget(m_splitter);
    auto* rl = new QVBoxLayout(right);
    rl->setContentsMargins(0, 0, 0, 0);
    auto* title = new QLabel(u"PK实时得分榜"_s, right);
    QFont tf(u"Arial"_s);
    tf.setPixelSize(20);
    tf.setBold(true);
    title->setFont(tf);
    title->setAlignment(Qt::AlignCenter);
    rl->addWidget(title);
    // The seven columns match the order of the cells that LoadScoreDetail puts together.
    m_detail = new QTableWidget(0, 7, right);
    m_detail->setHorizontalHeaderLabels(
        {u"时间"_s, u"队伍"_s, u"得分"_s, u"工号"_s, u"姓名"_s, u"类型"_s, u"内容"_s});
    m_detail->verticalHeader()->hide();
    m_detail->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_detail->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_detail->setFocusPolicy(Qt::NoFocus);
    m_detail->horizontalHeader()->setStretchLastSection(true);
    rl->addWidget(m_detail);
    m_splitter->addWidget(m_client);
    m_splitter->addWidget(right);
    m_splitter->setStretchFactor(0, 1);
    m_splitter->setSizes({860, 500});

    tmrReflash = new QTimer(this);
    connect(tmrReflash, &QTimer::timeout, this, &TPKForMonitorForm::TimerReflashTimer);
}

// Depends on the current window title, so screens with different captions keep separate settings.
// The title has to be set before the screen is shown or its settings are saved.
QString TPKForMonitorForm::SettingsFile() const
{
    return ProgramFolder() + u"BackgroundGridini/"_s + windowTitle() + u".Ini"_s;
}

// Puts the screen on monitor n, counted from 0, and restarts the refresh timer. With two monitors,
// 1 takes the second, while 5 falls back to the first and stores 0. A negative n leaves the
// position alone and is stored as it is.
void TPKForMonitorForm::SetMonitorIndex(int n)
{
    FMonitorIndex = n;
    const QList<QRect> screens = TDesktopScreens::Screens();
    if (n >= 0 && n < screens.size()) {
        setGeometry(screens[n]);
    } else if (n >= 0) {
        if (!screens.isEmpty())
            setGeometry(screens.first());
        FMonitorIndex = 0;
    }
    // The timer counts milliseconds: 5 minutes give 300000. Starting a running timer begins its
    // interval anew.
    tmrReflash->start(m_settings.refreshMinutes() * 60000);
}

// Carries m_settings into the widgets, so the settings have to be loaded before it is called.
void TPKForMonitorForm::applySettings()
{
    // Without the block, a changed type would run ApplyShowType and its query before showEvent has
    // filled the shop list.
    cbShowType->blockSignals(true);
    cbShowType->setCurrentText(m_settings.showType);
    cbShowType->blockSignals(false);
    edtReflash->setText(m_settings.reflash);
    for (int i = 0; i < m_labels.size(); ++i) {
        m_labels[i]->move(m_settings.labelPlaces.value(i));
        showLabelLook(i);
    }
    // The table gets its stored width and the left side the rest, but at least 100: a width of
    // 1360 with 500 for the table leaves 860.
    m_splitter->setSizes({qMax(100, width() - m_settings.detailWidth), m_settings.detailWidth});
}

// Applies the stored font and colours to one label; an index without a label is passed over. The
// size is adjusted last, since it depends on the new font.
void TPKForMonitorForm::showLabelLook(int aLabel)
{
    QLabel* l = m_labels.value(aLabel);
    if (!l)
        return;
    const TSampleFont f = m_settings.labelFonts.value(aLabel);
    l->setFont(MonitorSamples::ToQFont(f));
    const QColor back = m_settings.labelColors.value(aLabel);
    l->setStyleSheet(u"color: %1; background: %2;"_s.arg(
        f.color.name(), back.isValid() ? back.name() : u"transparent"_s));
    l->adjustSize();
}

// Works on a copy, so a cancelled dialog or a blank family leaves the settings alone. The result
// shows at once but reaches the file only through SaveSettingsClick.
void TPKForMonitorForm::ChooseLabelFont(int aLabel)
{
    if (aLabel < 0 || aLabel >= m_labels.size())
        return;
    TSampleFont f = m_settings.labelFonts.value(aLabel);
    if (!MonitorSamples::ChooseFont(f, this, true) || f.family.trimmed().isEmpty())
        return;
    // Keeps the size within 8 to 200 pixels: 3 becomes 8 and 300 becomes 200.
    f.pixels = qBound(8, f.pixels, 200);
    m_settings.labelFonts[aLabel] = f;
    showLabelLook(aLabel);
}

void TPKForMonitorForm::showEvent(QShowEvent* event)
{
    TMonitorForm::showEvent(event);
    // A spontaneous event comes from the window system, for instance on restoring a minimised
    // window, and must not reload the screen or reset the period.
    if (event->spontaneous())
        return;
    // An exception skips the remaining steps and is logged, without a message; the screen stays
    // open with what was loaded so far.
    try {
        const TPKPeriod p =
            DefaultPKPeriod(WorkerQueueStartTime(), WorkerQueueEndTime(), Clock::currentDateTime());
        dbdtehStart->setText(p.start);
        dbdtehEnd->setText(p.end);
        // Starts from the defaults again, so changes not saved during an earlier show do not carry
        // over.
        m_settings = TPKMonitorSettings::defaults();
        m_settings.load(SettingsFile());
        applySettings();
        // Needs the loaded settings, as it starts the timer with their refresh minutes.
        SetMonitorIndex(FMonitorIndex);
        cbbShop->clear();
        TClientDataSet* shops = CdsDSSM ? CdsDSSM->cdsShop : nullptr;
        if (shops && shops->Active()) {
            for (shops->First(); !shops->Eof(); shops->Next())
                cbbShop->addItem(shops->FieldByName(u"F_ID"_s)->AsString() + u' ' +
                                     shops->FieldByName(u"F_NAME"_s)->AsString(),
                                 shops->FieldByName(u"F_ID"_s)->AsString());
        }
        // The own shop is added by its number when the list lacks it, so that it can be selected
        // below.
        if (cbbShop->findData(gShopID) < 0 && !gShopID.isEmpty())
            cbbShop->addItem(gShopID, gShopID);
        // findData gives -1 for a shop number that is not in the list, which selects nothing.
        cbbShop->setCurrentIndex(cbbShop->findData(gShopID));
        cbbShop->setEnabled(!gShopID.isEmpty());
        for (QLabel* l : m_labels)
            l->clear();
        LoadTeams();
        ApplyShowType();
        LoadScoreDetail();
        LoadTeamTotalScore();
        BuildScoreChart();
        ShowRanking();
    } catch (const std::exception& e) {
        LogError(u"TPKForMonitorForm.FormShow "_s + exceptionMessage(e));
    }
}

// Gives the shop number kept as the entry's data, not the visible text with the name; without a
// selection it is empty.
QString TPKForMonitorForm::shopText() const
{
    return cbbShop->currentData().toString();
}

// RecalculateClick passes this list on; it is read when the screen is shown, not on each refresh.
void TPKForMonitorForm::LoadTeams()
{
    m_teams = LoadPKTeams();
}

void TPKForMonitorForm::LoadScoreDetail()
{
    const OleVariant data = ::LoadPKScoreDetail(dbdtehStart->text(), dbdtehEnd->text(), shopText());
    TClientDataSet ds;
    // Without data the local data set stays closed, and the table ends up empty instead of keeping
    // old rows.
    if (!data.isNull())
        ds.SetData(data);
    m_detail->setRowCount(0);
    if (!ds.Active())
        return;
    m_detail->setRowCount(ds.RecordCount());
    int row = 0;
    int band = 0;
    QString before;
    // A field that is missing from the answer or null gives an empty cell.
    const auto text = [&ds](QStringView n) {
        TField* f = ds.FindField(n);
        return f && !f->IsNull() ? f->AsString() : QString();
    };
    for (ds.First(); !ds.Eof(); ds.Next(), ++row) {
        const QString team = text(u"F_TeamName").trimmed();
        // A new band starts when the team differs from the row before. Teams A, A, B, A give bands
        // 0, 0, 1, 2, so the colours separate neighbouring groups and do not identify a team. A
        // blank name before this row starts no new band.
        if (team != before && !before.isEmpty())
            ++band;
        before = team;
        TField* at = ds.FindField(u"F_DateTime");
        TField* score = ds.FindField(u"F_Score");
        const QStringList cells{
            at && !at->IsNull() ? at->AsDateTime().toDateTime().toString(u"yy-MM-dd"_s) : QString(),
            text(u"F_TeamName"),
            score && !score->IsNull() ? score->AsCurrency().toString(2) : QString(),
            text(u"F_WorkerSHowID"),
            text(u"F_WorkerName"),
            text(u"F_Type"),
            text(u"F_Content")};
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            item->setBackground(band % 2 == 1 ? kPKBandOdd : kPKBandEven);
            m_detail->setItem(row, c, item);
        }
    }
    m_detail->resizeColumnsToContents();
}

// The list is emptied first, so a load that raises leaves no totals instead of old ones.
void TPKForMonitorForm::LoadTeamTotalScore()
{
    m_totals.clear();
    m_totals = LoadPKTeamTotals(dbdtehStart->text(), dbdtehEnd->text(), shopText());
}

// Copies the chosen type for the chart to read and asks for a repaint; it loads nothing.
void TPKForMonitorForm::BuildScoreChart()
{
    m_chartType = cbShowType->currentText();
    m_chart->update();
}

// Takes the first three totals in the order of the list, without sorting. Place i fills labels i *
// 2 and i * 2 + 1, so the second place uses labels 2 and 3. With fewer than three teams the other
// labels stay blank.
void TPKForMonitorForm::ShowRanking()
{
    for (QLabel* l : m_labels)
        l->clear();
    for (int i = 0; i < 3 && i < m_totals.size(); ++i) {
        m_labels[i * 2]->setText(m_totals[i].teamName);
        m_labels[i * 2 + 1]->setText(m_totals[i].score.toString(2));
    }
    for (QLabel* l : m_labels)
        l->adjustSize();
}

// The chart is drawn from the totals already held, while the podium loads them again. The explicit
// show matters because EndLayout hides the podium while it is still the current page.
void TPKForMonitorForm::ApplyShowType()
{
    const QString t = cbShowType->currentText();
    if (t == u"柱形"_s || t == u"线形"_s) {
        m_client->setCurrentWidget(m_chart);
        m_chart->show();
        BuildScoreChart();
    } else if (t == u"排行榜"_s) {
        m_client->setCurrentWidget(pnlRanking);
        pnlRanking->show();
        LoadTeamTotalScore();
        ShowRanking();
    }
}

// An exception and a result that is not ok are brought together and handled alike: the details go
// to the log and the user sees a general message. After success the totals are read again, but not
// the detail table.
bool TPKForMonitorForm::RecalculateClick()
{
    TPKRecalcResult r;
    try {
        r = RecalculateTeamDailyScore(dbdtehStart->text(), dbdtehEnd->text(), shopText(),
                                      WorkerQueueStartTime(), WorkerQueueEndTime(), m_teams,
                                      TPKRecalcCalls::Server(gShopID));
    } catch (const std::exception& e) {
        r.ok = false;
        r.message = exceptionMessage(e);
    }
    if (!r.ok) {
        LogError(u"TPKForMonitorForm.RecalculateTeamDailyScore "_s + r.message);
        MsgBox(u"更新失败！"_s, msgBoxCaption(), MB::ICONINFORMATION);
        return false;
    }
    LoadTeamTotalScore();
    BuildScoreChart();
    ShowRanking();
    return true;
}

bool TPKForMonitorForm::SaveSettingsClick()
{
    m_settings.showType = cbShowType->currentText();
    m_settings.reflash = edtReflash->text();
    // Dragging moves only the widgets, so their places are collected here before writing.
    for (int i = 0; i < m_labels.size(); ++i)
        m_settings.labelPlaces[i] = m_labels[i]->pos();
    // A table pushed shut in the splitter has width 0; the last stored width is then kept.
    if (const int right = m_splitter->sizes().value(1); right > 0)
        m_settings.detailWidth = right;
    // Started before the writing, so the new interval counts even when the file cannot be saved.
    tmrReflash->start(m_settings.refreshMinutes() * 60000);
    try {
        m_settings.save(SettingsFile());
        return true;
    } catch (const std::exception& e) {
        LogError(u"TPKForMonitorForm 保存设置 "_s + exceptionMessage(e));
        MsgBox(u"保存发生异常 请检查文件属性是否是只读"_s, msgBoxCaption(), MB::ICONERROR);
        return false;
    }
}

// Skips a tick while the connection is being restored. Errors are only logged and the timer keeps
// running, so the next tick tries again.
void TPKForMonitorForm::TimerReflashTimer()
{
    if (windowServices().isReconnecting())
        return;
    try {
        LoadScoreDetail();
        LoadTeamTotalScore();
        BuildScoreChart();
        ShowRanking();
    } catch (const std::exception& e) {
        LogError(u"TPKForMonitorForm.TimerReflashTimer "_s + exceptionMessage(e));
    }
}

// Modes 0 and 1 begin and end the moving of labels, 2 and 3 begin and end the changing of fonts.
// Beginning one disables the buttons of the other until it is finished.
void TPKForMonitorForm::setLayoutMode(int aMode)
{
    // In the order of the labels. The sample texts give each label something to see and grab when
    // there are fewer than three teams.
    static const QStringList placeholders{u"队伍1"_s, u"总分1"_s, u"队伍2"_s,
                                          u"总分2"_s, u"队伍3"_s, u"总分3"_s};
    switch (aMode) {
    case 0:
    case 2:
        for (int i = 0; i < m_labels.size(); ++i) {
            m_labels[i]->setText(placeholders[i]);
            m_labels[i]->adjustSize();
        }
        if (aMode == 0) {
            btnFont->setEnabled(false);
        } else {
            btnBegin->setEnabled(false);
            btnSaveLayout->setEnabled(false);
            btnFont->setText(u"完成修改"_s);
        }
        break;
    case 1:
        // Replaces the sample texts with the real teams and scores.
        LoadTeamTotalScore();
        ShowRanking();
        btnFont->setEnabled(true);
        break;
    default:
        btnBegin->setEnabled(true);
        btnSaveLayout->setEnabled(true);
        btnFont->setText(u"修改字体"_s);
        break;
    }
}

void TPKForMonitorForm::BeginLayout()
{
    setLayoutMode(0);
    m_designing = true;
}

// The new places remain in the label widgets; SaveSettingsClick copies them into the settings and
// writes the file.
void TPKForMonitorForm::EndLayout()
{
    m_designing = false;
    pnlLayout->hide();
    setLayoutMode(1);
    // The podium stays hidden until the show type is chosen again.
    pnlRanking->hide();
}

// The button's caption is the state: "修改字体" begins the font mode, and any other text ends it. The
// caption therefore has to stay the same here, in buildWindow and in setLayoutMode.
void TPKForMonitorForm::ToggleFontMode()
{
    setLayoutMode(btnFont->text() == u"修改字体"_s ? 2 : 3);
}

// CurFont is the label pressed last; an index outside the labels changes nothing. The copied fonts
// go to the file only with SaveSettingsClick.
void TPKForMonitorForm::SyncFontSize()
{
    if (CurFont < 0 || CurFont >= m_labels.size())
        return;
    // Size, name and style; each label keeps its colour.
    const TSampleFont from = m_settings.labelFonts.value(CurFont);
    for (int i = 0; i < m_labels.size(); ++i) {
        TSampleFont& f = m_settings.labelFonts[i];
        f.family = from.family;
        f.pixels = from.pixels;
        f.bold = from.bold;
        showLabelLook(i);
    }
}

int TPKForMonitorForm::DetailRows() const
{
    return m_detail->rowCount();
}

// An index without a label gives an empty text here, and 0 in LabelFontPixels.
QString TPKForMonitorForm::RankingText(int aLabel) const
{
    return m_labels.value(aLabel) ? m_labels[aLabel]->text() : QString();
}

int TPKForMonitorForm::LabelFontPixels(int aLabel) const
{
    return m_labels.value(aLabel) ? m_labels[aLabel]->font().pixelSize() : 0;
}

// Being the current page is not enough: isVisible is also false while the whole screen is hidden.
bool TPKForMonitorForm::IsChartVisible() const
{
    return m_client->currentWidget() == m_chart && m_chart->isVisible();
}

// False after EndLayout, although the podium is still the current page then.
bool TPKForMonitorForm::IsRankingVisible() const
{
    return m_client->currentWidget() == pnlRanking && pnlRanking->isVisible();
}

// ---------------------------------------------------------------------------------------
// Opening and the gateway

TPKForMonitorForm* TPKForMonitorForm::ByCaption(const QString& aCaption)
{
    return livingPKScreens().byCaption(aCaption);
}

// The first parameter is not used, so the screen is not tied to the widget that asked for it;
// caption and monitor go to the list of screens.
TPKForMonitorForm* TPKForMonitorForm::Open(QWidget*, const QString& aCaption, int aMonitor)
{
    return livingPKScreens().open(aCaption, aMonitor);
}

// Registers the opener for the ranking screen, so it has to run before the gateway is asked for
// one. The lambda names QWidget* as its result because Open returns the more specific type.
void TPKForMonitorForm::InstallGateway()
{
    TExtensionScreenGateway::InstallScreen(
        TExtensionScreenGateway::Screen::Ranking,
        [](QWidget* aOwner, const QString& aCaption, int aMonitor) -> QWidget* {
            return Open(aOwner, aCaption, aMonitor);
        });
}

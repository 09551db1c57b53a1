/*
 * Shows attendance in two windows: a month matrix of workers by days, and a summary of punch
 * counts per worker over a date span. The matrix loads its datasets in one blocking call and then
 * turns them into grid cells, so a new headship choice only rebuilds from what is loaded. The
 * summary loads in a background task whose messages fill the datasets one by one; the end message
 * turns them into result rows. The matrix keeps its colours, cell sizes and hide options in an ini
 * file, read in the constructor and written on close.
 */
#include "AttendanceSumFrm.h"
#include "AttendanceHistoryFrm.h"
#include "WorkerLeaveFrm.h"
#include "WorkerReports.h"
#include "report/Report.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "Exception.h"
#include "IniFile.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "WindowServices.h"
#include "grid/DataSetGrid.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace attendance_sum_frm {

// The order normal, late, early, leave is shared by kNames, m_colors, swatches and the indexes in
// ColorOf; all of them must change together.
const QColor kDefaults[4] = {QColor(188, 250, 255), QColor(232, 171, 203), QColor(198, 169, 255),
                             QColor(254, 227, 174)};
// These texts are both the swatch captions and the ini keys under "Color", so rewording one loses
// the colour saved under the old text.
const QString kNames[4] = {u"正常"_s, u"迟到"_s, u"早退"_s, u"请假"_s};

QString afFolder()
{
    // Without a programFolder callback the settings go under the current directory.
    return windowServices().programFolder ? windowServices().programFolder() : QDir::currentPath();
}

// Tries the first 8 characters as HH:mm:ss, then the first 5 as HH:mm, so "08:30" is caught by the
// second try. Text that fits neither gives an invalid time, which the callers replace with
// midnight.
QTime timeOf(const QString& aText)
{
    const QTime t = QTime::fromString(aText.left(8), u"HH:mm:ss"_s);
    return t.isValid() ? t : QTime::fromString(aText.left(5), u"HH:mm"_s);
}

void paintSwatch(QPushButton* aButton, const QColor& aColor)
{
    aButton->setStyleSheet(u"background-color: %1;"_s.arg(aColor.name()));
}

// The totals column's lines, as the matrix shows them.
QString totalsText(const TAttendance::WorkerTotals& t)
{
    QStringList lines;
    // With no attendance counted the whole punch block is left out. Up 20 with Late 2 gives "上20
    // 迟2"; with Late 0 just "上20".
    if (t.Attendance >= 1) {
        if (t.Up >= 1)
            lines << u"上%1"_s.arg(t.Up) + (t.Late > 0 ? u" 迟%1"_s.arg(t.Late) : QString());
        if (t.Down >= 1)
            lines << u"下%1"_s.arg(t.Down) + (t.Early > 0 ? u" 早%1"_s.arg(t.Early) : QString());
        lines << u"考: %1次"_s.arg(t.Attendance);
    }
    // Rounding serves the test alone: 0.5 rounds to 1 and is shown as 0.5, while 0.4 gets no line.
    if (qRound(t.LeaveDays) >= 1)
        lines << u"假: %1天"_s.arg(t.LeaveDays);
    if (t.NonDays > 0)
        lines << u"缺: %1天"_s.arg(t.NonDays);
    return lines.join(u'\n');
}

} // namespace attendance_sum_frm

using namespace attendance_sum_frm;

// ---- the month matrix ----

TAttendanceCompositeForm::TAttendanceCompositeForm(QWidget* parent) : TBaseForm(parent)
{
    setWindowTitle(u"考勤综合报表"_s);
    cbShop = new QComboBox(this);
    // The user's own shop is the one entry, and its text is what RefreshClick passes to LoadMonth.
    cbShop->addItem(gShopID);
    cbShop->setEnabled(!gShopID.isEmpty());
    deMonth = new QDateEdit(Clock::currentDate(), this);
    deMonth->setDisplayFormat(u"yyyy/MM"_s);
    cbHeadShip = new QComboBox(this);
    chkHideNormal = new QCheckBox(u"隐藏正常考勤时间"_s, this);
    chkHideNoShift = new QCheckBox(u"隐藏没班次的员工"_s, this);
    edtHeight = new QLineEdit(u"25"_s, this);
    edtWidth = new QLineEdit(u"50"_s, this);
    edtHeight->setMaximumWidth(40);
    edtWidth->setMaximumWidth(40);
    auto* refresh = new QPushButton(u"刷新"_s, this);
    auto* back = new QPushButton(u"返回(&R)"_s, this);
    grid = new QTableWidget(this);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The hidden headers still set the cell sizes in BuildMatrix; grid rows 0 and 1 serve as the
    // visible heading.
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();

    const TIniFile ini(settingsFile());
    chkHideNormal->setChecked(ini.ReadBool(u"Setting"_s, u"HideNormal"_s, true));
    chkHideNoShift->setChecked(ini.ReadBool(u"Setting"_s, u"HideNoShift"_s, true));
    edtHeight->setText(ini.ReadString(u"Setting"_s, u"Height"_s, u"25"_s));
    edtWidth->setText(ini.ReadString(u"Setting"_s, u"Width"_s, u"50"_s));
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(u"店号"_s, this));
    top->addWidget(cbShop);
    top->addWidget(new QLabel(u"日期"_s, this));
    top->addWidget(deMonth);
    for (int i = 0; i < 4; ++i) {
        QColor c(ini.ReadString(u"Color"_s, kNames[i], QString()));
        // A missing or unreadable entry gives an invalid colour, and white is what ColorOf returns
        // for no tone. Both fall back to the default.
        m_colors[i] = (!c.isValid() || c == Qt::white) ? kDefaults[i] : c;
        swatches[i] = new QPushButton(kNames[i], this);
        paintSwatch(swatches[i], m_colors[i]);
        top->addWidget(swatches[i]);
        connect(swatches[i], &QPushButton::clicked, this, [this, i] {
            const QColor c = QColorDialog::getColor(m_colors[i], this);
            // A cancelled dialog returns an invalid colour and changes nothing. A new colour
            // repaints the swatch at once, but the cells take it at the next build.
            if (c.isValid()) {
                m_colors[i] = c;
                paintSwatch(swatches[i], c);
            }
        });
    }
    top->addWidget(new QLabel(u"职务"_s, this));
    top->addWidget(cbHeadShip);
    top->addWidget(chkHideNormal);
    top->addWidget(chkHideNoShift);
    top->addWidget(new QLabel(u"高"_s, this));
    top->addWidget(edtHeight);
    top->addWidget(new QLabel(u"宽"_s, this));
    top->addWidget(edtWidth);
    top->addStretch();
    top->addWidget(refresh);
    top->addWidget(back);
    auto* main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(grid, 1);
    connect(refresh, &QPushButton::clicked, this, [this] { RefreshClick(); });
    connect(chkHideNormal, &QCheckBox::clicked, this, [this] { RefreshClick(); });
    connect(chkHideNoShift, &QCheckBox::clicked, this, [this] { RefreshClick(); });
    // The activated signal fires on a user's choice, not when code changes the box. RefreshClick
    // clears and refills it, and currentIndexChanged would start builds in the middle of that.
    connect(cbHeadShip, &QComboBox::activated, this, [this] { BuildMatrix(); });
    connect(back, &QPushButton::clicked, this, [this] { close(); });
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this](int aRow, int aColumn) {
        const auto [from, to] = SpanOf(aColumn);
        // Grid row r shows m_rows[r - 2]. The upper bound matters too, since BuildMatrix keeps a
        // blank third row when there are no workers.
        if (aRow < 2 || aRow - 2 >= m_rows.size() || m_rows[aRow - 2].Number.isEmpty())
            return;
        TAttendanceAmplyForm history(this);
        // The history is loaded before exec, which then blocks until that window closes.
        history.Start(from, to, m_rows[aRow - 2].Number);
        history.exec();
    });
    resize(1366, 768);
}

// Columns 1 to the month's length are days; the name and totals columns take the whole month. With
// both queue times at 02:00, column 0 in April gives 1 April 02:00 to 1 May 02:00.
std::pair<QDateTime, QDateTime> TAttendanceCompositeForm::SpanOf(int aColumn) const
{
    const QDate first(deMonth->date().year(), deMonth->date().month(), 1);
    const int days = first.daysInMonth();
    QTime s = timeOf(WorkerQueueStartTime());
    QTime e = timeOf(WorkerQueueEndTime());
    // Midnight stands in for a queue time that can't be read, the same rule as in BuildMatrix, so
    // the history covers the hours the matrix was built on.
    if (!s.isValid())
        s = QTime(0, 0);
    if (!e.isValid())
        e = QTime(0, 0);
    if (aColumn >= 1 && aColumn <= days)
        return TAttendance::DayWindow(first.addDays(aColumn - 1), s, e);
    return {QDateTime(first, s), QDateTime(first.addDays(days), e)};
}

QString TAttendanceCompositeForm::settingsFile() const
{
    return afFolder() + u"/GridIni/AttendanceCompositeForm.Ini"_s;
}

void TAttendanceCompositeForm::closeEvent(QCloseEvent* aEvent)
{
    // The ini file needs its folder before the first write; mkpath also succeeds when the folder
    // is already there.
    QDir().mkpath(afFolder() + u"/GridIni"_s);
    const TIniFile ini(settingsFile());
    ini.WriteBool(u"Setting"_s, u"HideNormal"_s, chkHideNormal->isChecked());
    ini.WriteBool(u"Setting"_s, u"HideNoShift"_s, chkHideNoShift->isChecked());
    ini.WriteString(u"Setting"_s, u"Height"_s, edtHeight->text());
    ini.WriteString(u"Setting"_s, u"Width"_s, edtWidth->text());
    // Saved as "#rrggbb", the form the constructor's QColor reads back.
    for (int i = 0; i < 4; ++i)
        ini.WriteString(u"Color"_s, kNames[i], m_colors[i].name());
    TBaseForm::closeEvent(aEvent);
}

QColor TAttendanceCompositeForm::ColorOf(TAttendance::Tone aTone) const
{
    switch (aTone) {
    case TAttendance::Tone::Normal:
        return m_colors[0];
    case TAttendance::Tone::Late:
        return m_colors[1];
    case TAttendance::Tone::Early:
        return m_colors[2];
    case TAttendance::Tone::Leave:
        return m_colors[3];
    default:
        // BuildMatrix doesn't ask for the colour of Tone::None, so such cells keep the grid's own
        // background.
        return Qt::white;
    }
}

void TAttendanceCompositeForm::RefreshClick()
{
    // White would make a marked day look like one without a tone. The leave colour, index 3, is
    // not tested. A refusal comes before the load, so the shown matrix stays.
    for (int i = 0; i < 3; ++i)
        if (m_colors[i] == Qt::white) {
            MsgBox(u"正常/迟到/早退 颜色不能为白色,请检查！"_s, MB::ICONINFORMATION);
            return;
        }
    try {
        TAttendance::LoadMonth(cbShop->currentText(), deMonth->date(), m_workers, m_headShips,
                               m_shifts, m_punches, m_leaves, m_roster);
    } catch (const std::exception& e) {
        // A failed load ends here, before the headship box and the grid are touched.
        MsgBox(exceptionMessage(e), MB::ICONERROR);
        return;
    }
    // Refilling puts the box back on "全部", so each refresh, including one started by a hide
    // option, shows all headships again.
    cbHeadShip->clear();
    cbHeadShip->addItem(u"全部"_s);
    // The item data carries the trimmed id because BuildMatrix compares it with the trimmed
    // F_HEADSHIPID of the workers.
    for (m_headShips.First(); !m_headShips.Eof(); m_headShips.Next())
        cbHeadShip->addItem(m_headShips.FieldByName(u"F_NAME")->AsString(),
                            m_headShips.FieldByName(u"F_ID")->AsString().trimmed());
    BuildMatrix();
}

void TAttendanceCompositeForm::BuildMatrix()
{
    // Both sizes are checked before anything is rebuilt; an empty or non-numeric box leaves the
    // old matrix in place.
    bool okH = false, okW = false;
    const int height = edtHeight->text().toInt(&okH);
    const int width = edtWidth->text().toInt(&okW);
    if (!okH || !okW) {
        MsgBox(u"“高”和“宽”须为整数"_s, MB::ICONINFORMATION);
        return;
    }
    // Index 0 is "全部" and -1 an unfilled box; both leave head empty, which switches the headship
    // filter off.
    const QString head =
        cbHeadShip->currentIndex() > 0 ? cbHeadShip->currentData().toString() : QString();
    TAttendance::MatrixInput in;
    in.Month = deMonth->date();
    in.Shifts = TAttendance::Shifts(m_shifts);
    in.Slots = int(in.Shifts.size());
    // Without queue times the day runs from midnight to midnight.
    in.QueueStart = timeOf(WorkerQueueStartTime());
    in.QueueEnd = timeOf(WorkerQueueEndTime());
    if (!in.QueueStart.isValid())
        in.QueueStart = QTime(0, 0);
    if (!in.QueueEnd.isValid())
        in.QueueEnd = QTime(0, 0);
    in.HideNormalTimes = chkHideNormal->isChecked();
    // Ids of the loaded shifts, used below to tell a real shift in a roster day from any other
    // text.
    QSet<QString> known;
    for (const TAttendance::Shift& s : std::as_const(in.Shifts))
        known.insert(s.ID);
    const int days = TAttendance::DaysIn(in.Month);
    const QList<TAttendance::MatrixWorker> all =
        TAttendance::MatrixWorkers(m_workers, m_punches, m_leaves, m_roster, in.Month);
    // Headship by archive id, the key by which the matrix workers are looked up below. Both sides
    // are trimmed so that padded ids still match.
    QHash<QString, QString> heads;
    for (m_workers.First(); !m_workers.Eof(); m_workers.Next())
        heads.insert(m_workers.FieldByName(u"F_ARCHIVESID")->AsString().trimmed(),
                     m_workers.FieldByName(u"F_HEADSHIPID")->AsString().trimmed());
    for (const TAttendance::MatrixWorker& w : all) {
        if (!head.isEmpty() && heads.value(w.ArchivesID) != head)
            continue;
        // One day with a known shift keeps the worker. With shifts 1 and 2, a roster of 0, 0, 2
        // stays and 0, 0, 0 is left out. The loop stops at the shorter of month and roster, so a
        // short roster is not read past its end.
        if (chkHideNoShift->isChecked()) {
            bool any = false;
            for (int d = 0; d < days && d < w.Roster.size(); ++d)
                any = any || known.contains(w.Roster[d]);
            if (!any)
                continue;
        }
        in.Workers << w;
    }
    m_rows = TAttendance::BuildMatrix(in);

    grid->clear();
    // Column 0 holds the worker, 1 to days the days, and days + 1 the totals: 32 columns for a
    // month of 30 days.
    grid->setColumnCount(days + 2);
    // Two heading rows plus one per worker, and at least one row below the heading even when no
    // worker is left.
    grid->setRowCount(std::max<int>(int(m_rows.size()) + 2, 3));
    // The defaults resize every section, so the fixed sizes of the name column, heading rows and
    // totals column have to come after them. Width 50 and height 25 give cells of 52 by 45 pixels.
    grid->horizontalHeader()->setDefaultSectionSize(width + 2);
    grid->verticalHeader()->setDefaultSectionSize(height + 20);
    grid->setColumnWidth(0, 90);
    grid->setRowHeight(0, 26);
    grid->setRowHeight(1, 26);
    // The table takes ownership of the item; the pointer is returned so that the caller can still
    // colour it.
    auto put = [this](int r, int c, const QString& text) {
        auto* item = new QTableWidgetItem(text);
        item->setTextAlignment(Qt::AlignCenter);
        grid->setItem(r, c, item);
        return item;
    };
    // The worker heading covers both heading rows, so cell (1, 0) gets no item.
    grid->setSpan(0, 0, 2, 1);
    put(0, 0, u"员工"_s);
    const QDate first(in.Month.year(), in.Month.month(), 1);
    for (int d = 1; d <= days; ++d) {
        put(0, d, QString::number(d));
        put(1, d, TAttendance::Weekday(first.addDays(d - 1)));
    }
    put(1, days + 1, u"合计"_s);
    for (int r = 0; r < m_rows.size(); ++r) {
        const TAttendance::MatrixRow& row = m_rows[r];
        put(r + 2, 0, row.Caption);
        for (int d = 1; d <= days; ++d) {
            // Days is indexed from 0 and must hold an entry for each day of the month.
            const TAttendance::Cell& cell = row.Days[d - 1];
            QStringList lines;
            if (!cell.ScheduleName.isEmpty())
                lines << cell.ScheduleName;
            // Mark 1 is late and 2 is early, one per time slot; value() yields 0 where Marks is
            // shorter than Times. Slots with an empty time add neither a line nor a mark.
            bool late = false, early = false;
            for (int i = 0; i < cell.Times.size(); ++i)
                if (!cell.Times[i].isEmpty()) {
                    lines << cell.Times[i];
                    late = late || cell.Marks.value(i) == 1;
                    early = early || cell.Marks.value(i) == 2;
                }
            QTableWidgetItem* item = put(r + 2, d, lines.join(u'\n'));
            if (cell.Fill != TAttendance::Tone::None)
                item->setBackground(ColorOf(cell.Fill));
            // The text colour is separate from the fill. Late wins: a day both late and early is
            // red, and purple is left for early alone.
            if (late)
                item->setForeground(QColor(255, 0, 0));
            else if (early)
                item->setForeground(QColor(128, 0, 128));
        }
        put(r + 2, days + 1, totalsText(row.Totals));
    }
    grid->setColumnWidth(days + 1, 90);
}

// ---- the summary ----

TAttendanceSumForm::TAttendanceSumForm(QWidget* parent) : TBaseForm(parent)
{
    setWindowTitle(u"考勤统计报表"_s);
    // Read once, so the expected boxes, the loads and the calculation of this window all follow
    // the same mode.
    m_mode = gShopWorkerQueueParameter.AttendanceMode;
    // The definitions must precede CreateDataSet. The grid columns, the footers, the reminder
    // filter and FillSum address the fields by these names.
    for (const auto& [name, type] :
         {std::pair{u"F_WORKERID", ftString}, std::pair{u"F_NAME", ftString},
          std::pair{u"F_WorkTimes", ftInteger}, std::pair{u"F_NotWorkTimes", ftInteger},
          std::pair{u"F_LaterTimes", ftInteger}, std::pair{u"F_EarlyTimes", ftInteger},
          std::pair{u"F_WORKINGDAY", ftInteger}, std::pair{u"F_NotAttendanceDays", ftInteger},
          std::pair{u"F_SHOPID", ftString}})
        m_sum.AddFieldDef(QString::fromUtf16(name), type, type == ftString ? 40 : 0);
    m_sum.CreateDataSet();
    const QDate today = Clock::currentDate();
    dtpStart = new QDateEdit(today.addDays(-30), this);
    dtpEnd = new QDateEdit(today, this);
    for (QDateEdit* e : {dtpStart, dtpEnd}) {
        e->setDisplayFormat(u"yyyy-MM-dd"_s);
        e->setCalendarPopup(true);
    }
    edtExpected = new QLineEdit(this);
    edtDays = new QLineEdit(u"1"_s, this);
    edtDays->setMaxLength(3);
    edtDays->setInputMask(u"000"_s);
    auto* print = new QPushButton(u"打印(&P)"_s, this);
    btnRefresh = new QPushButton(u"刷新(&F)"_s, this);
    auto* back = new QPushButton(u"返回(&R)"_s, this);
    grid = new TDataSetGrid(&m_sum, this);
    grid->model()->setColumns({{u"F_WORKERID"_s, u"工号"_s},
                               {u"F_NAME"_s, u"姓名"_s},
                               {u"F_WorkTimes"_s, u"考勤次数"_s},
                               {u"F_NotWorkTimes"_s, u"未到次数"_s},
                               {u"F_LaterTimes"_s, u"迟到次数"_s},
                               {u"F_EarlyTimes"_s, u"早退次数"_s},
                               {u"F_WORKINGDAY"_s, u"工作天数"_s},
                               {u"F_NotAttendanceDays"_s, u"距上次考勤(天)"_s},
                               {u"F_SHOPID"_s, u"店号"_s}});
    grid->model()->setFooters({{u"F_WORKERID"_s, TGridFooter::Count, u"合计:0"_s},
                               {u"F_WorkTimes"_s, TGridFooter::Sum, u"0"_s},
                               {u"F_NotWorkTimes"_s, TGridFooter::Sum, u"0"_s},
                               {u"F_LaterTimes"_s, TGridFooter::Sum, u"0"_s},
                               {u"F_EarlyTimes"_s, TGridFooter::Sum, u"0"_s}});
    grid->updateStrips();
    // Column 7 is "距上次考勤(天)", whose caption needs the extra room.
    grid->view()->setColumnWidth(7, 120);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(u"日期"_s, this));
    top->addWidget(dtpStart);
    top->addWidget(new QLabel(u"至"_s, this));
    top->addWidget(dtpEnd);
    auto* expectedLabel = new QLabel(u"应到次数"_s, this);
    auto* unit = new QLabel(u"天"_s, this);
    top->addWidget(expectedLabel);
    top->addWidget(edtExpected);
    top->addWidget(unit);
    // The expected count is typed in only without AttendanceMode; with it FillSum hands over the
    // roster instead.
    for (QWidget* w : {static_cast<QWidget*>(expectedLabel), static_cast<QWidget*>(edtExpected),
                       static_cast<QWidget*>(unit)})
        w->setVisible(!m_mode);
    top->addWidget(new QLabel(u"上次考勤提醒"_s, this));
    top->addWidget(edtDays);
    top->addStretch();
    for (QPushButton* b : {print, btnRefresh, back})
        top->addWidget(b);
    auto* main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(grid, 1);
    // Both end days count: 1 to 31 March is 30 + 1 = 31, and a single day is 1. Changing either
    // date overwrites a count typed by hand.
    auto expected = [this] {
        edtExpected->setText(QString::number(dtpStart->date().daysTo(dtpEnd->date()) + 1));
    };
    expected();
    connect(dtpStart, &QDateEdit::dateChanged, this, expected);
    connect(dtpEnd, &QDateEdit::dateChanged, this, expected);
    connect(btnRefresh, &QPushButton::clicked, this, [this] { LoadDataSource(); });
    connect(print, &QPushButton::clicked, this, [this] { PrintClick(); });
    edtExpected->setMaximumWidth(60);
    edtDays->setMaximumWidth(50);
    connect(back, &QPushButton::clicked, this, [this] { close(); });
    resize(1366, 768);
    // Comes last because the load reads the date boxes and disables btnRefresh. The rows arrive
    // later through OmniEventMonitorTaskMessage.
    LoadDataSource();
}

void TAttendanceSumForm::LoadDataSource()
{
    // Stays disabled until message 997, which keeps the button from starting a second load over a
    // running one.
    btnRefresh->setEnabled(false);
    QVariantMap params;
    params[u"ShopID"_s] = QString(u"'"_s + gShopID + u"'"_s);
    // The text bounds run from the first second of the start day to the last second of the end
    // day, so punches on both days are included.
    params[u"StartText"_s] = QString(dtpStart->date().toString(u"yyyy-MM-dd"_s) + u" 00:00:00"_s);
    params[u"EndText"_s] = QString(dtpEnd->date().toString(u"yyyy-MM-dd"_s) + u" 23:59:59"_s);
    params[u"StartDate"_s] = dtpStart->date();
    params[u"EndDate"_s] = dtpEnd->date();
    params[u"AttendanceMode"_s] = m_mode;
    // The task name is the one OmniEventMonitorTaskMessage tests; a change here without one there
    // would drop every result.
    RunBaseTask(u"RunRefeshData"_s, params, &TAttendance::RunSumLoads);
}

void TAttendanceSumForm::OmniEventMonitorTaskMessage(const TBackgroundTask& aTask, int aId,
                                                     const QVariant& aValue)
{
    TBaseForm::OmniEventMonitorTaskMessage(aTask, aId, aValue);
    // Messages of other tasks pass through the same handler, and a cancelled load must not touch
    // the datasets any more.
    if (aTask.name() != u"RunRefeshData"_s || aTask.isCancelled())
        return;
    // Replaces a dataset's rows with the packet in the message; closing first lets a refresh load
    // over the earlier data.
    auto take = [&](TClientDataSet& ds) {
        ds.Close();
        ds.SetData(aValue.value<OleVariant>());
        ds.Open();
    };
    switch (aId) {
    case 150:
        take(m_workers);
        break;
    case 151:
        take(m_punches);
        break;
    case 152:
        take(m_roster);
        break;
    // The end of the loads: the datasets must have arrived by now, as FillSum reads them together.
    case 997:
        FillSum();
        // The load can end before or after the window is shown. This covers a window already
        // visible, and showEvent the other case.
        if (isVisible() && m_awoke)
            applyReminder();
        btnRefresh->setEnabled(true);
        break;
    default:
        break;
    }
}

// Closing while the loads run cancels them; what they still send is dropped.
void TAttendanceSumForm::closeEvent(QCloseEvent* aEvent)
{
    // A null task means no load was started. The forced close is set before the base handler runs.
    if (!BaseTask().isNull()) {
        BaseTask().cancel();
        SetForceClose(true);
    }
    TBaseForm::closeEvent(aEvent);
}

void TAttendanceSumForm::showEvent(QShowEvent* aEvent)
{
    TBaseForm::showEvent(aEvent);
    if (m_awoke)
        applyReminder();
}

void TAttendanceSumForm::applyReminder()
{
    // The test is strict: with 3 in the box, a worker at 3 days is left out and one at 4 stays. An
    // empty box counts as 0.
    m_sum.SetFilter(u"F_NotAttendanceDays > "_s + QString::number(edtDays->text().toInt()));
    m_sum.SetFiltered(true);
    grid->model()->refresh();
}

void TAttendanceSumForm::FillSum()
{
    // Without a worker list there is nothing to count, and the rows already shown stay.
    if (!m_workers.Active())
        return;
    // The null roster tells SumInputOf that no roster was loaded for this mode.
    TAttendance::SumInput in =
        TAttendance::SumInputOf(m_workers, m_punches, m_mode ? &m_roster : nullptr);
    in.Start = dtpStart->date();
    in.End = dtpEnd->date();
    in.Now = Clock::currentDateTime();
    in.AttendanceMode = m_mode;
    in.Expected = edtExpected->text().toInt();
    // Emptied first so that a refresh replaces the rows instead of adding to them.
    // TAttendance::FillSum does the counting; the loop copies its rows into the dataset behind the
    // grid.
    m_sum.EmptyDataSet();
    for (const TAttendance::SumRow& r : TAttendance::FillSum(in)) {
        m_sum.Append();
        m_sum.FieldByName(u"F_WORKERID")->SetAsString(r.Number);
        m_sum.FieldByName(u"F_NAME")->SetAsString(r.Name);
        m_sum.FieldByName(u"F_SHOPID")->SetAsString(r.ShopID);
        m_sum.FieldByName(u"F_WorkTimes")->SetAsInteger(r.WorkTimes);
        m_sum.FieldByName(u"F_NotWorkTimes")->SetAsInteger(r.NotWorkTimes);
        m_sum.FieldByName(u"F_LaterTimes")->SetAsInteger(r.LaterTimes);
        m_sum.FieldByName(u"F_EarlyTimes")->SetAsInteger(r.EarlyTimes);
        m_sum.FieldByName(u"F_WORKINGDAY")->SetAsInteger(r.WorkingDays);
        m_sum.FieldByName(u"F_NotAttendanceDays")->SetAsInteger(r.NotAttendanceDays);
        m_sum.Post();
    }
    grid->model()->refresh();
}

void TAttendanceSumForm::PrintClick()
{
    // Same bounds as the load: 1 to 2 March 2024 prints as 2024-03-01 00:00:00 and 2024-03-02
    // 23:59:59.
    const QString from =
        QDateTime(dtpStart->date(), QTime(0, 0)).toString(u"yyyy-MM-dd hh:mm:ss"_s);
    const QString to =
        QDateTime(dtpEnd->date(), QTime(23, 59, 59)).toString(u"yyyy-MM-dd hh:mm:ss"_s);
    TWorkerReports::Print(this, u"Report/AttendanceSum.fr3"_s, u"frxDBDataset1"_s, m_sum, grid,
                          [from, to](TReport& aReport) {
                              // "StartDate" and "EndDate" are names of memos in the report, so
                              // they have to agree with the .fr3 layout.
                              aReport.SetMemoFirstLine(u"StartDate", from);
                              aReport.SetMemoFirstLine(u"EndDate", to);
                          });
}

/*
 * Builds three attendance windows on data from TAttendance: one worker's punches and leaves, a
 * month sheet with a column per day, and the device log. A double click in the month sheet turns
 * the row and column into a worker and a time span, hands them to Start and runs the first window
 * modally. Each window reads its input boxes, loads its datasets and then refreshes the grid
 * models. The sheet and the log take their day limits from WorkerQueueStartTime and
 * WorkerQueueEndTime, and such a day may run past midnight.
 */
#include "AttendanceHistoryFrm.h"

#include "AppInfo.h"
#include "CheckComboBox.h"
#include "ControlRoutines.h"
#include "DateTime.h"
#include "Exception.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "SharedLookups.h"
#include "WindowServices.h"
#include "WorkerQueueQueryWidgets.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "grid/GridExport.h"

#include <QCloseEvent>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace attendance_history_frm {

QDateTimeEdit* ahSpanBox(QWidget* parent, const QString& aFormat)
{
    auto* e = new QDateTimeEdit(parent);
    e->setDisplayFormat(aFormat);
    e->setCalendarPopup(true);
    return e;
}

// Tries the first eight characters as HH:mm:ss, then the first five as HH:mm, so "09:30:00" and
// "09:30" give the same time. Text that fits neither, an empty one included, gives aDefault.
QTime ahTime(const QString& aText, const QTime& aDefault)
{
    QTime t = QTime::fromString(aText.left(8), u"HH:mm:ss"_s);
    if (!t.isValid())
        t = QTime::fromString(aText.left(5), u"HH:mm"_s);
    return t.isValid() ? t : aDefault;
}

// A window's top bar: each box behind its caption (an empty caption: none), then a stretch
// and the buttons.
QHBoxLayout* ahBar(QWidget* aOwner, std::initializer_list<std::pair<QString, QWidget*>> aBoxes,
                   std::initializer_list<QWidget*> aButtons)
{
    auto* bar = new QHBoxLayout;
    for (const auto& [caption, box] : aBoxes) {
        if (!caption.isEmpty())
            bar->addWidget(new QLabel(caption, aOwner));
        bar->addWidget(box);
    }
    bar->addStretch();
    for (QWidget* b : aButtons)
        bar->addWidget(b);
    return bar;
}

// The grid as ".xlsx" where the user chooses; the workbook stands in for the old ".xls".
void ahExport(QWidget* aOwner, TDataSetGrid* aGrid, const QString& aCaption)
{
    const QString file = QFileDialog::getSaveFileName(aOwner, u"导出Excel"_s, aCaption + u".xlsx"_s,
                                                      u"Excel文件(*.xlsx)"_s);
    // A cancelled dialog returns an empty name.
    if (file.isEmpty())
        return;
    // The export runs from a button's slot, and Qt does not support exceptions leaving a slot, so
    // a failure ends here as a message.
    try {
        GridExport::toXlsx(*aGrid->model(), aGrid->visibleColumns(), file);
    } catch (const std::exception& e) {
        MsgBox(exceptionMessage(e), MB::ICONERROR);
    }
}

} // namespace attendance_history_frm

using namespace attendance_history_frm;

// ---- one worker's history ----

TAttendanceAmplyForm::TAttendanceAmplyForm(QWidget* parent) : TBaseForm(parent)
{
    setWindowTitle(u"考勤综合历程"_s);
    SetEnterMovesFocus(true);
    edtWorkerID = new QLineEdit(this);
    dteStart = ahSpanBox(this, u"yyyy/MM/dd HH:mm:ss"_s);
    dteEnd = ahSpanBox(this, u"yyyy/MM/dd HH:mm:ss"_s);
    const QDate today = Clock::currentDate();
    // The span opens on the first of the current month and ends with the last second of today;
    // Start replaces both ends.
    dteStart->setDateTime(QDateTime(QDate(today.year(), today.month(), 1), QTime(0, 0)));
    dteEnd->setDateTime(QDateTime(today, QTime(23, 59, 59)));
    lblFacts = new QLabel(this);
    edtSeniority = new QLineEdit(this);
    edtSeniority->setReadOnly(true);
    edtSeniority->setMaximumWidth(60);
    auto* refresh = new QPushButton(u"刷新(&F)"_s, this);
    auto* back = new QPushButton(u"返回(&R)"_s, this);
    gridAttendance = new TDataSetGrid(&m_punches, this);
    gridAttendance->model()->setColumns({{u"F_ID"_s, u"序号"_s},
                                         {u"F_SCHEDULENAME"_s, u"班次"_s},
                                         {u"F_STATE"_s, u"状态"_s},
                                         {u"F_DATETIME"_s, u"时间"_s},
                                         {u"F_ONTIME"_s, u"准时时间"_s},
                                         {u"F_Minute"_s, u"迟/早分钟"_s},
                                         {u"F_REMARK"_s, u"备注"_s}});
    gridAttendance->model()->setCellColor(
        [](TClientDataSet& aRow, int aColumn, int aRole) -> std::optional<QColor> {
            // Column 5 is F_Minute in the column list above, so the two must change together. Only
            // that cell is coloured, but the choice comes from F_STATE of the same row.
            if (aColumn != 5 || aRole != Qt::BackgroundRole)
                return std::nullopt;
            const QString state = aRow.FieldByName(u"F_STATE")->AsString();
            if (state == u"迟到"_s)
                return QColor(255, 0, 0);
            if (state == u"早退"_s)
                return QColor(128, 0, 128);
            return std::nullopt;
        });
    gridAttendance->updateStrips();
    gridLeave = new TDataSetGrid(&m_leaves, this);
    gridLeave->model()->setColumns({{u"F_BEGINTIME"_s, u"开始时间"_s},
                                    {u"F_ENDTIME"_s, u"结束时间"_s},
                                    {u"F_ENDLEAVETIME"_s, u"销假时间"_s},
                                    {u"F_STATE"_s, u"请假类型"_s},
                                    {u"F_DAYCOUNT"_s, u"请假天数"_s},
                                    {u"F_REASON"_s, u"原因"_s},
                                    {u"F_ISLEAVE"_s, u"计入请假"_s},
                                    {u"F_USERID"_s, u"操作员"_s}});
    gridLeave->updateStrips();
    for (int c : {3, 4})
        gridAttendance->view()->setColumnWidth(c, 150);
    for (int c : {0, 1, 2})
        gridLeave->view()->setColumnWidth(c, 150);

    QHBoxLayout* top = ahBar(this,
                             {{u"工    号"_s, edtWorkerID},
                              {u"日期"_s, dteStart},
                              {u"至"_s, dteEnd},
                              {u"工龄(月)"_s, edtSeniority}},
                             {refresh, back});
    auto* main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(lblFacts);
    main->addWidget(new QLabel(u"考勤"_s, this));
    main->addWidget(gridAttendance, 2);
    main->addWidget(new QLabel(u"请假"_s, this));
    main->addWidget(gridLeave, 1);
    connect(edtWorkerID, &QLineEdit::editingFinished, this, [this, back] {
        // editingFinished also fires when the focus leaves the box, so going to the return button
        // would first load and perhaps stop at the unknown-number message. The focus test prevents
        // that, and an empty box loads nothing.
        if (!back->hasFocus() && !edtWorkerID->text().trimmed().isEmpty())
            WorkerExit();
    });
    connect(refresh, &QPushButton::clicked, this, [this] { RefreshClick(); });
    connect(back, &QPushButton::clicked, this, [this] { close(); });
    resize(1366, 768);
}

// The boxes are set before loading because WorkerExit reads the span and the number from them.
// setText does not emit editingFinished, so the history loads only once.
void TAttendanceAmplyForm::Start(const QDateTime& aStart, const QDateTime& aEnd,
                                 const QString& aWorkerNumber)
{
    dteStart->setDateTime(aStart);
    dteEnd->setDateTime(aEnd);
    edtWorkerID->setText(aWorkerNumber);
    WorkerExit();
}

// Loads the data for the boxes' current values, then fills the facts line and the seniority box.
// False means that the load threw or the number was not found; true means that a worker is shown.
bool TAttendanceAmplyForm::WorkerExit()
{
    try {
        m_history = TAttendance::LoadHistory(
            edtWorkerID->text(), dteStart->dateTime(), dteEnd->dateTime(),
            gShopWorkerQueueParameter.AttendanceMode, m_worker, m_punches, m_leaves);
    } catch (const std::exception& e) {
        MsgBox(exceptionMessage(e), MB::ICONERROR);
        return false;
    }
    // Both grids are refreshed before the Found test, so they follow the datasets for an unknown
    // number too.
    gridAttendance->model()->refresh();
    gridLeave->model()->refresh();
    if (!m_history.Found) {
        lblFacts->clear();
        edtSeniority->clear();
        MsgBox(u"该工号不存在!"_s, MB::ICONINFORMATION);
        edtWorkerID->setFocus();
        return false;
    }
    auto f = [this](QStringView aField) {
        const TField* x = m_worker.FindField(aField);
        return x ? x->AsString().trimmed() : QString();
    };
    // An invalid start date leaves the working days blank. Otherwise the start day itself is not
    // counted: 1 March to 5 March gives 4.
    const QDate start = m_history.StartWorking;
    const QDate today = Clock::currentDate();
    lblFacts->setText(
        u"姓    名: %1    真实姓名: %2    性    别: %3    状    态: %4    考 勤 号: %5    "
        u"店    号: %6    职    务: %7    工作天数: %8"_s.arg(
            f(u"F_NAME"), f(u"F_TRUENAME"), f(u"F_SEX"), f(u"F_STATE"), f(u"F_ATTID"),
            f(u"F_SHOPID"), m_history.HeadShipName,
            start.isValid() ? QString::number(start.daysTo(today)) : QString()));
    seniority();
    // Changes only the shown text, a tick for 1 and blank for the rest; the field keeps its
    // number.
    if (TField* l = m_leaves.FindField(u"F_ISLEAVE"))
        l->OnGetText = [](TField& x, QString& text, bool) {
            text = x.AsInteger() == 1 ? u"√"_s : QString();
        };
    return true;
}

// Counts the months up to the end of the chosen span, not up to today, and needs m_history as
// loaded by WorkerExit. Leave days are passed only when SycIsUseLeaveDay is set and the shared
// totals are open and list this worker; otherwise 0 is passed. Locate moves the current row of
// that shared dataset.
void TAttendanceAmplyForm::seniority()
{
    double leaveDays = 0;
    const TShopWorkerQueueParameter& p = gShopWorkerQueueParameter;
    if (p.SycIsUseLeaveDay)
        if (TClientDataSet* totals = CdsDataSet(&TCdsDSSM::cdsVLeave);
            totals && totals->Active() &&
            totals->Locate(u"F_WORKERID"_s, OleVariant(edtWorkerID->text().trimmed())))
            leaveDays = totals->FieldByName(u"F_DAYCONT")->AsFloat();
    edtSeniority->setText(QString::number(
        TAttendance::SeniorityMonths(m_history.StartWorking, dteEnd->dateTime(), p.SycCalMode,
                                     p.SycCalHalfMonthDay, leaveDays)));
}

void TAttendanceAmplyForm::RefreshClick()
{
    if (edtWorkerID->text().trimmed().isEmpty()) {
        edtWorkerID->setFocus();
        MsgBox(u"请输入员工工号！"_s, MB::ICONINFORMATION);
        return;
    }
    WorkerExit();
}

// ---- the month sheet ----

TAttendanceLookForm::TAttendanceLookForm(QWidget* parent) : TBaseForm(parent)
{
    setWindowTitle(u"考勤总报表"_s);
    auto* shop = new QLineEdit(gShopID, this);
    shop->setReadOnly(true);
    shop->setEnabled(!gShopID.isEmpty());
    shop->setMaximumWidth(80);
    deMonth = new QDateEdit(Clock::currentDate(), this);
    deMonth->setDisplayFormat(u"yyyy/MM"_s);
    lstHeadShip = new QListWidget(this);
    lstHeadShip->setMaximumHeight(60);
    lstHeadShip->setFlow(QListView::LeftToRight);
    auto* refresh = new QPushButton(u"刷新(&F)"_s, this);
    auto* excel = new QPushButton(u"导出Excel"_s, this);
    auto* back = new QPushButton(u"返回(&R)"_s, this);
    grid = new TDataSetGrid(&m_rows, this);
    QList<TGridColumn> columns{
        {u"F_WorkerID"_s, u"工号"_s}, {u"F_WorkerName"_s, u"姓名"_s}, {u"F_Remark"_s, u"合计"_s}};
    // The sheet has 31 day columns whatever the month. After the three fixed columns, day d stands
    // at position d + 2: day 1 at 3, day 31 at 33. The cell colours and SpanOfColumn count back
    // with the same offset, so another fixed column means changing them too.
    for (int d = 1; d <= 31; ++d)
        columns << TGridColumn{u"F_%1"_s.arg(d), u"%1日"_s.arg(d)};
    grid->model()->setColumns(columns);
    grid->model()->setFooters({{u"F_WorkerID"_s, TGridFooter::Count, u"合计:0"_s}});
    grid->model()->setCellColor(
        [](TClientDataSet& aRow, int aColumn, int aRole) -> std::optional<QColor> {
            if (aColumn < 3 || aRole != Qt::ForegroundRole)
                return std::nullopt;
            const TField* f = aRow.FindField(u"F_%1"_s.arg(aColumn - 2));
            const QString t = f ? f->AsString() : QString();
            // A cell may hold both words; 早退 is tested first, so it then turns purple and not red.
            if (t.contains(u"早退"_s))
                return QColor(128, 0, 128);
            if (t.contains(u"迟到"_s))
                return QColor(255, 0, 0);
            return std::nullopt;
        });
    grid->updateStrips();
    QHBoxLayout* top =
        ahBar(this, {{u"店号"_s, shop}, {u"日期"_s, deMonth}, {u"职务"_s, lstHeadShip}},
              {refresh, excel, back});
    top->setStretchFactor(lstHeadShip, 1);
    auto* main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(grid, 1);
    connect(refresh, &QPushButton::clicked, this, [this] { RefreshClick(); });
    connect(excel, &QPushButton::clicked, this, [this] { exportClick(); });
    connect(back, &QPushButton::clicked, this, [this] { close(); });
    // Ticking a head ship only filters the rows already loaded.
    connect(lstHeadShip, &QListWidget::itemChanged, this, [this] { FilterHeadShips(); });
    connect(grid->view(), &QTableView::doubleClicked, this, [this](const QModelIndex& aAt) {
        // Grid rows count from 0 and record numbers from 1. The cursor must stand on the clicked
        // row before F_WorkerID is read.
        grid->model()->cursor().SetRecNo(aAt.row() + 1);
        const QString worker =
            grid->model()->cursor().FieldByName(u"F_WorkerID")->AsString().trimmed();
        if (worker.isEmpty())
            return;
        const auto [from, to] = SpanOfColumn(aAt.column());
        TAttendanceAmplyForm history(this);
        history.Start(from, to, worker);
        history.exec();
    });
    resize(1366, 768);
}

void TAttendanceLookForm::RefreshClick()
{
    const QDate month = deMonth->date();
    // The box shows only year and month but holds a full date, so the day is set to 1 here.
    const QDate first(month.year(), month.month(), 1);
    m_start = QDateTime(first, QTime(0, 0));
    // The end lies one day past the month, which takes in work after midnight on the last day: for
    // March it is 1 April 23:59:59.999.
    m_end = QDateTime(first.addDays(first.daysInMonth() - 1), QTime(23, 59, 59, 999)).addDays(1);
    try {
        m_rows.Close();
        m_rows.SetData(TAttendance::TotalData(m_start, m_end, WorkerQueueStartTime(),
                                              WorkerQueueEndTime(), gShopID));
        m_rows.Open();
        m_headShips.Close();
        m_headShips.SetData(TAttendance::AttendanceHeadShips());
        m_headShips.Open();
    } catch (const std::exception& e) {
        MsgBox(exceptionMessage(e), MB::ICONERROR);
        return;
    }
    QStringList ids;
    // Setting up the items would emit itemChanged and run the filter while the list is half built.
    // The blocker holds until the method returns; the direct call of FilterHeadShips at the end is
    // not affected by it.
    const QSignalBlocker quiet(lstHeadShip);
    lstHeadShip->clear();
    for (m_headShips.First(); !m_headShips.Eof(); m_headShips.Next()) {
        const TField* att = m_headShips.FindField(u"F_ATTENDANCE");
        // Only head ships with F_ATTENDANCE 1 are offered; if the field is absent, none are and
        // the id list stays empty.
        if (!att || att->AsInteger() != 1)
            continue;
        ids << u"'"_s + m_headShips.FieldByName(u"F_ID")->AsString().trimmed() + u"'"_s;
        auto* item =
            new QListWidgetItem(m_headShips.FieldByName(u"F_NAME")->AsString(), lstHeadShip);
        item->setData(Qt::UserRole, m_headShips.FieldByName(u"F_ID")->AsString().trimmed());
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    m_headIdList = ids.join(u',');
    FilterHeadShips();
}

// With nothing ticked the filter covers all listed head ships, so rows of unlisted ones stay
// hidden even then. If '1' and '2' are listed, ticking the second gives F_HeadShipID IN ('2'), and
// ticking none gives IN ('1','2'). An empty id list would leave nothing between the brackets, so
// the filter is turned off instead, as it is for closed rows or a missing F_HeadShipID.
void TAttendanceLookForm::FilterHeadShips()
{
    QStringList checked;
    for (int i = 0; i < lstHeadShip->count(); ++i)
        if (lstHeadShip->item(i)->checkState() == Qt::Checked)
            checked << u"'"_s + lstHeadShip->item(i)->data(Qt::UserRole).toString() + u"'"_s;
    const QString ids = checked.isEmpty() ? m_headIdList : checked.join(u',');
    if (m_rows.Active() && m_rows.FindField(u"F_HeadShipID") && !ids.isEmpty()) {
        m_rows.SetFilter(u"F_HeadShipID IN ("_s + ids + u")"_s);
        m_rows.SetFiltered(true);
    } else {
        m_rows.SetFiltered(false);
    }
    grid->model()->refresh();
}

// A day column runs from the start time on its day to the end time on the next. With 10:00 and
// 02:00, column 7 in March is day 5 and gives 5 March 10:00 to 6 March 02:00. The fixed columns
// give the whole month, up to the end time on the first of the next month, where m_end already
// lies. RefreshClick must have run before, as it sets m_start and m_end.
std::pair<QDateTime, QDateTime> TAttendanceLookForm::SpanOfColumn(int aColumn) const
{
    const QTime s = ahTime(WorkerQueueStartTime(), QTime(0, 0));
    const QTime e = ahTime(WorkerQueueEndTime(), QTime(0, 0));
    const QDate first = m_start.date();
    if (aColumn >= 3) {
        const int d = aColumn - 2;
        return {QDateTime(first.addDays(d - 1), s), QDateTime(first.addDays(d), e)};
    }
    return {QDateTime(m_start.date(), s), QDateTime(m_end.date(), e)};
}

void TAttendanceLookForm::exportClick()
{
    ahExport(this, grid, windowTitle());
}

// ---- the device log ----

TATTLogForm::TATTLogForm(QWidget* parent) : TBaseForm(parent)
{
    setWindowTitle(u"考勤日志浏览"_s);
    dteStart = ahSpanBox(this, u"yyyy-MM-dd HH:mm:ss"_s);
    dteEnd = ahSpanBox(this, u"yyyy-MM-dd HH:mm:ss"_s);
    const auto [from, to] =
        OpeningSpan(WorkerQueueStartTime(), WorkerQueueEndTime(), Clock::currentDateTime());
    dteStart->setDateTime(from);
    dteEnd->setDateTime(to);
    edtWorkerID = new QLineEdit(this);
    cxccbShop = new TCheckComboBox(this);
    cxccbShop->setObjectName(u"cxccbShop"_s);
    cxccbShop->setMinimumWidth(160);
    FillShopCheckCombo(cxccbShop);
    // Without right 23 the choice stays as FillShopCheckCombo left it, and LoadData still reads
    // it.
    cxccbShop->setEnabled(HasRightChar(gPopedomValue, 23));
    auto* refresh = new QPushButton(u"刷新(&F)"_s, this);
    auto* excel = new QPushButton(u"导出&Excel"_s, this);
    auto* back = new QPushButton(u"返回(&R)"_s, this);
    grid = new TDataSetGrid(&m_rows, this);
    grid->model()->setColumns({{u"F_ID"_s, u"考勤编号"_s},
                               {u"F_NO"_s, u"设备号"_s},
                               {u"F_ATTID"_s, u"考勤号"_s},
                               {u"F_WORKERID"_s, u"工号"_s},
                               {u"F_NAME"_s, u"姓名"_s},
                               {u"F_DATETIME"_s, u"时间"_s},
                               {u"F_SHOPID"_s, u"店号"_s},
                               {u"F_STATE"_s, u"考勤状态"_s},
                               {u"F_REMARK"_s, u"备注"_s}});
    grid->model()->setFooters({{u"F_ID"_s, TGridFooter::Count, u"合计:0"_s}});
    grid->updateStrips();
    grid->view()->setColumnWidth(5, 150);
    QHBoxLayout* top = ahBar(this,
                             {{u"日期"_s, dteStart},
                              {u"至"_s, dteEnd},
                              {u"店号"_s, cxccbShop},
                              {u"工号"_s, edtWorkerID}},
                             {refresh, excel, back});
    auto* main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(grid, 1);
    connect(refresh, &QPushButton::clicked, this, [this] { LoadData(); });
    connect(excel, &QPushButton::clicked, this, [this] { exportClick(); });
    connect(back, &QPushButton::clicked, this, [this] { close(); });
    resize(1366, 768);
    // LoadData reads the date boxes, the shop list and the worker box and refreshes the grid, so
    // it can run only when all of them exist.
    LoadData();
    // The saved layout comes after LoadData, which ends by widening columns and could otherwise
    // change the restored widths.
    WorkerQueueQueryWidgets::RestoreGridLayout(*grid, LayoutFile);
}

// The constructor reads this file and closeEvent writes it, so both have to use the same name.
const QString TATTLogForm::LayoutFile = u"GridIni/ExLogForm.ini"_s;

void TATTLogForm::closeEvent(QCloseEvent* aEvent)
{
    WorkerQueueQueryWidgets::SaveGridLayout(*grid, LayoutFile);
    TBaseForm::closeEvent(aEvent);
}

// Gives the span the log opens with: a month back, up to the end of the current working day. If
// the start time is not before the end time, the day runs past midnight, and a moment up to the
// end time still belongs to the day before. With 10:00 and 02:00, at 01:30 on 5 March the base is
// 4 March and the span is 4 February 10:00 to 5 March 02:00. If neither time can be read, the
// defaults 00:00 and 23:59:59 make it end today.
std::pair<QDateTime, QDateTime> TATTLogForm::OpeningSpan(const QString& aStart, const QString& aEnd,
                                                         const QDateTime& aNow)
{
    const QTime s = ahTime(aStart, QTime(0, 0));
    const QTime e = ahTime(aEnd, QTime(23, 59, 59));
    QDate base = aNow.date();
    if (s >= e && aNow.time() <= e)
        base = base.addDays(-1);
    // addMonths falls back to the last valid day of a shorter month, so a base of 31 March starts
    // on 28 or 29 February.
    return {QDateTime(base.addMonths(-1), s), QDateTime(s >= e ? base.addDays(1) : base, e)};
}

// Runs at opening and at each refresh. The span is passed as text to the second, and an empty
// worker number is passed on as it is. A failed load returns before the grid is refreshed.
void TATTLogForm::LoadData()
{
    const QString format = u"yyyy-MM-dd HH:mm:ss"_s;
    try {
        m_rows.Close();
        m_rows.SetData(TAttendance::DeviceLog(
            dteStart->dateTime().toString(format), dteEnd->dateTime().toString(format),
            WorkerQueueQueryWidgets::CheckedShops(cxccbShop), edtWorkerID->text().trimmed()));
        m_rows.Open();
    } catch (const std::exception& e) {
        MsgBox(exceptionMessage(e), MB::ICONERROR);
        return;
    }
    if (TField* s = m_rows.FindField(u"F_STATE"))
        s->OnGetText = [](TField& f, QString& text, bool) {
            // Null is tested first, so an unset state shows blank instead of being judged as a
            // number; numbers other than 0 and 1 are blank too.
            text = f.IsNull()           ? QString()
                   : f.AsInteger() == 1 ? u"成功"_s
                   : f.AsInteger() == 0 ? u"失败"_s
                                        : QString();
        };
    grid->model()->refresh();
    // Widths follow the contents, so this comes after the refresh.
    WorkerQueueQueryWidgets::WidenColumnsToContents(*grid);
}

void TATTLogForm::exportClick()
{
    ahExport(this, grid, windowTitle());
}

/*
 * Reads the attendance rows of a period and of the checked shops into one dataset, shows them in a
 * grid and prints them through a report template. Reading and printing both take the period from
 * the two tick boxes and their date edits. The constructor builds the controls, reads once and
 * only then attaches the search frame; "刷新" repeats the read. Grid, search frame and report share
 * cdsVAttendance, so the report works on what the last read left there.
 */
#include "AttendanceBrowseFrm.h"

#include "AttendanceRowsLogic.h"
#include "CheckComboBox.h"
#include "ControlRoutines.h"
#include "DateTime.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "SearchFrm.h"
#include "SharedLookups.h"
#include "WindowServices.h"
#include "WorkerQueueQueryWidgets.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"
#include "queue/AttendanceAdminLogic.h"
#include "report/Report.h"
#include "report/ReportPreviewFrm.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Joins a tick and its date into one value: ticked gives the date shown, unticked gives nullopt
// whatever the edit still shows.
std::optional<QDate> abTicked(const QCheckBox* aTick, const QDateEdit* aDate)
{
    return aTick->isChecked() ? std::optional<QDate>(aDate->date()) : std::nullopt;
}

} // namespace

// Returns a reference to a function-local static, so an assignment through it changes the viewer
// for every form of this class until it is assigned again. PrintAttendanceReport calls whatever is
// stored at that moment.
std::function<void(TReport&, QWidget*)>& TAttendanceBrowseForm::ReportShower()
{
    static std::function<void(TReport&, QWidget*)> shower = [](TReport& aReport, QWidget* aParent) {
        ShowReportPreview(aReport, aParent);
    };
    return shower;
}

TAttendanceBrowseForm::TAttendanceBrowseForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"AttendanceBrowseForm"_s);
    setWindowTitle(u"考勤报表"_s);
    cxccbShop = new TCheckComboBox(this);
    cxccbShop->setObjectName(u"cxccbShop"_s);
    FillShopCheckCombo(cxccbShop);
    // The clock is read once for both edits, so start and end agree even when midnight passes
    // while the form is built.
    const QDate today = Clock::currentDate();
    const auto dateEdit = [&](const QString& aName) {
        auto* e = new QDateEdit(today, this);
        e->setObjectName(aName);
        e->setDisplayFormat(u"yyyy-MM-dd"_s);
        e->setCalendarPopup(true);
        return e;
    };
    chkStartDate = new QCheckBox(this);
    chkStartDate->setObjectName(u"chkStartDate"_s);
    chkStartDate->setChecked(true);
    dtpStartDate = dateEdit(u"dtpStartDate"_s);
    chkEndDate = new QCheckBox(this);
    chkEndDate->setObjectName(u"chkEndDate"_s);
    chkEndDate->setChecked(true);
    dtpEndDate = dateEdit(u"dtpEndDate"_s);
    bbtnRefresh = new QPushButton(u"刷新(&F)"_s, this);
    bbtnRefresh->setObjectName(u"bbtnRefresh"_s);
    bbtnPrint = new QPushButton(u"打印(&P)"_s, this);
    bbtnPrint->setObjectName(u"bbtnPrint"_s);
    bbtnReturn = new QPushButton(u"返回(&R)"_s, this);
    bbtnReturn->setObjectName(u"bbtnReturn"_s);
    SearchFrame1 = new TSearchFrame(this);
    SearchFrame1->setObjectName(u"SearchFrame1"_s);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(u"店号"_s, this));
    top->addWidget(cxccbShop);
    top->addWidget(chkStartDate);
    top->addWidget(dtpStartDate);
    top->addWidget(new QLabel(u"-->"_s, this));
    top->addWidget(chkEndDate);
    top->addWidget(dtpEndDate);
    top->addWidget(bbtnRefresh);
    top->addWidget(bbtnPrint);
    top->addStretch(1);
    top->addWidget(bbtnReturn);

    dbgehMainDBTableView1 = new TDataSetGrid(&cdsVAttendance, this);
    dbgehMainDBTableView1->setObjectName(u"dbgehMainDBTableView1"_s);
    dbgehMainDBTableView1->model()->setColumns({{u"F_ID"_s, u"序号"_s},
                                                {u"F_SHOWWORKERID"_s, u"工号"_s},
                                                {u"F_WORKERNAME"_s, u"姓名"_s},
                                                {u"F_SCHEDULENAME"_s, u"班次"_s},
                                                {u"F_DATETIME"_s, u"时间"_s},
                                                {u"F_ONTIME"_s, u"准时时间"_s},
                                                {u"F_STATE"_s, u"状态"_s},
                                                {u"F_Minute"_s, u"迟/早分钟"_s},
                                                {u"F_SHOPID"_s, u"店号"_s},
                                                {u"F_REMARK"_s, u"备注"_s}});
    // Every state other than "正常" stands out in red.
    const int state = dbgehMainDBTableView1->model()->columnOf(u"F_STATE"_s);
    // The column index is looked up once and captured by value. It has to be taken after
    // setColumns, and a later change of the columns would leave the colour on the wrong one.
    dbgehMainDBTableView1->model()->setCellColor(
        [state](TClientDataSet& aRow, int aColumn, int aRole) -> std::optional<QColor> {
            if (aColumn != state || aRole != Qt::BackgroundRole)
                return std::nullopt;
            const TField* f = aRow.FindField(u"F_STATE");
            // A padded "正常 " counts as normal because of the trimming; an empty state differs from
            // it and turns red.
            if (!f || f->AsString().trimmed() == u"正常"_s)
                return std::nullopt;
            return QColor(Qt::red);
        });

    auto* root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addWidget(SearchFrame1);
    root->addWidget(dbgehMainDBTableView1, 1);

    guardedConnect(bbtnRefresh, &QPushButton::clicked, this, [this] { LoadAttendanceReport(); });
    guardedConnect(bbtnPrint, &QPushButton::clicked, this, [this] { PrintAttendanceReport(); });
    connect(bbtnReturn, &QPushButton::clicked, this, &QWidget::close);
    resize(1100, 650);
    // The first read needs the ticks, dates, shop combo and grid, so it comes after all of them
    // are built.
    LoadAttendanceReport();
    // The shared conditions dataset may be absent or closed; in both cases the search frame is
    // left without a table.
    if (const TClientDataSet* conditions = CdsDataSet(&TCdsDSSM::cdsSearchCondition);
        conditions && conditions->Active())
        SearchFrame1->SetTable(u"V_ATTENDANCE"_s, &cdsVAttendance, *conditions);
}

TAttendanceBrowseForm::~TAttendanceBrowseForm() = default;

// The rows are fetched completely before cdsVAttendance is touched, so an exception during the
// read leaves the former rows in the grid.
void TAttendanceBrowseForm::LoadAttendanceReport()
{
    const OleVariant rows =
        AttendanceRows::Read(AttendanceRows::StartText(abTicked(chkStartDate, dtpStartDate)),
                             AttendanceRows::EndText(abTicked(chkEndDate, dtpEndDate)),
                             WorkerQueueQueryWidgets::CheckedShops(cxccbShop));
    // Keeps bound controls from following each step while the rows are replaced. Each
    // DisableControls needs its EnableControls, so the catch block restores them before it passes
    // the exception on; otherwise the grid would stay frozen.
    cdsVAttendance.DisableControls();
    try {
        AttendanceRows::Show(cdsVAttendance, rows);
    } catch (...) {
        cdsVAttendance.EnableControls();
        throw;
    }
    cdsVAttendance.EnableControls();
    // The model is refreshed before the widening, which measures the contents.
    dbgehMainDBTableView1->model()->refresh();
    WorkerQueueQueryWidgets::WidenColumnsToContents(*dbgehMainDBTableView1);
}

// Loads the template, fills in the period line, binds the rows and shows the result. A
// std::exception from any of these steps becomes a message and false; other exception types pass
// through.
bool TAttendanceBrowseForm::PrintAttendanceReport()
{
    const QString folder = stationFolder();
    try {
        TReport report(u"考勤报表"_s);
        report.LoadFromFile(folder + u"/Report/Attendance.frf"_s);
        report.SetMemoFirstLine(u"MemoBetweenDate",
                                AttendanceAdmin::PeriodLine(abTicked(chkStartDate, dtpStartDate),
                                                            abTicked(chkEndDate, dtpEndDate)));
        report.BindDataSet(u"cdsVAttendance"_s, &cdsVAttendance);
        // The report lives on this stack frame, so a replacement shower must be finished with it
        // before it returns.
        ReportShower()(report, this);
        // The working directory belongs to the whole process. Whatever became of it while the
        // report was shown, it ends as the station folder here and in the catch block alike.
        QDir::setCurrent(folder);
        return true;
    } catch (const std::exception& e) {
        QDir::setCurrent(folder);
        MsgBox(u"打印考勤报表出错: "_s + QString::fromUtf8(e.what()), MB::ICONINFORMATION);
        return false;
    }
}

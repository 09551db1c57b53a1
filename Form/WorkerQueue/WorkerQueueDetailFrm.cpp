/*
 * Runs two read-only queries over a period and a set of shops: a list of clock lines in a grid,
 * and a small window with three totals. In both, a TPeriodPresets object ties the preset box to
 * the two date edits and supplies the period texts, while the checked shops come from a combo that
 * needs a right to be changed. The list queries once while it is being built and again on refresh,
 * on a new preset or when its job number is set from outside; print and export use the rows
 * already loaded. The totals window waits for its first query until the user asks.
 */
#include "WorkerQueueDetailFrm.h"

#include "CheckComboBox.h"
#include "ControlRoutines.h"
#include "GuardedConnect.h"
#include "Rights.h"
#include "WorkerQueueQueryLogic.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"
#include "proxies/WorkerQueueRuleClient.h"
#include "proxies/WorkerRuleClient.h"
#include "report/Report.h"
#include "report/ReportPreviewFrm.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
namespace Q = WorkerQueueQuery;
namespace W = WorkerQueueQueryWidgets;

// Order matters towards the end: the presets need their three widgets, and the first query needs
// the presets and the filled shop list. Only then are the columns sized and the saved layout
// applied.
TWorkerQueueDetailForm::TWorkerQueueDetailForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"WorkerQueueDetailForm"_s);
    setWindowTitle(u"员工上下钟查询"_s);
    cbbShop = new TCheckComboBox(this);
    cbbShop->setObjectName(u"cbbShop"_s);
    dbDateEhStart = W::NewDateTimeEdit(u"dbDateEhStart"_s, this);
    dbDateEhEnd = W::NewDateTimeEdit(u"dbDateEhEnd"_s, this);
    cbYestDateTime = new QComboBox(this);
    cbYestDateTime->setObjectName(u"cbYestDateTime"_s);
    edtWorkerID = new QLineEdit(this);
    edtWorkerID->setObjectName(u"edtWorkerID"_s);
    edtWorkerID->setMaximumWidth(120);
    edtWorkerID->setMinimumWidth(80);
    bbtnRefrush = new QPushButton(u"刷新(&F)"_s, this);
    bbtnRefrush->setObjectName(u"bbtnRefrush"_s);
    bbtnPrint = new QPushButton(u"打印(&P)"_s, this);
    bbtnPrint->setObjectName(u"bbtnPrint"_s);
    // Print and close give up autoDefault while refresh keeps its setting, so that in a dialog
    // Enter goes to refresh.
    bbtnPrint->setAutoDefault(false);
    bbtnClose = new QPushButton(u"返回(&R)"_s, this);
    bbtnClose->setObjectName(u"bbtnClose"_s);
    bbtnClose->setAutoDefault(false);

    cxGrid1 = new TDataSetGrid(&cdsVWorkerQueueDetail, this);
    cxGrid1->setObjectName(u"cxGrid1"_s);
    TDataSetModel* m = cxGrid1->model();
    // The first name of each pair is the field in the query's rows, the second the heading. The
    // footers below refer to the same field names.
    m->setColumns({{u"F_WORKERID"_s, u"工号"_s},
                   {u"F_ISNAMED"_s, u"钟态"_s},
                   {u"F_HEADSHIPNAME"_s, u"职务"_s},
                   {u"F_CHECKOUTID"_s, u"结账单号"_s},
                   {u"F_CHECKOUTDATETIME"_s, u"结账时间"_s},
                   {u"F_RECEIVEID"_s, u"接待单"_s},
                   {u"F_GOODSNAME"_s, u"项目名称"_s},
                   {u"F_STARTTIMES"_s, u"钟长(分)"_s},
                   {u"F_USERID"_s, u"操作员"_s},
                   {u"F_SHOPID"_s, u"店号"_s},
                   {u"F_STARTDATETIME"_s, u"开始时间"_s},
                   {u"F_ENDDATETIME"_s, u"结束时间"_s},
                   {u"F_HANDBRANDID"_s, u"手牌"_s},
                   {u"F_ROOMID"_s, u"房间"_s},
                   {u"F_REALYMinutes"_s, u"上钟(分)"_s},
                   {u"F_GlomMinutes"_s, u"偷钟(分)"_s},
                   {u"f_outdatetime"_s, u"响应时间"_s},
                   {u"f_backdatetime"_s, u"待钟时间"_s},
                   {u"F_RECEIVEDATETIME"_s, u"接待时间"_s},
                   {u"F_FALLTIME"_s, u"项目轮数"_s}});
    // The first footer counts rows; the other three add up their own column.
    m->setFooters({{u"F_WORKERID"_s, TGridFooter::Count, u"合计:0"_s},
                   {u"F_REALYMinutes"_s, TGridFooter::Sum, QString()},
                   {u"F_GlomMinutes"_s, TGridFooter::Sum, QString()},
                   {u"F_FALLTIME"_s, TGridFooter::Sum, QString()}});
    cxGrid1->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid1->view()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    cxGrid1->updateStrips();
    pmMain = new QMenu(this);
    pmMain->addAction(u"还原表格"_s)->setObjectName(u"pmmiRestore"_s);
    QAction* excel = pmMain->addAction(u"导出Excel"_s);
    excel->setObjectName(u"pmmiExport"_s);
    guardedConnect(excel, &QAction::triggered, this, &TWorkerQueueDetailForm::pmmiExportClick);
    cxGrid1->setPopupMenu(pmMain);

    auto* dates = new QGroupBox(u"接待日期"_s, this);
    auto* d = new QHBoxLayout(dates);
    d->addWidget(cbYestDateTime);
    d->addWidget(dbDateEhStart);
    d->addWidget(new QLabel(u"至"_s, dates));
    d->addWidget(dbDateEhEnd);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(u"店号"_s, this));
    top->addWidget(cbbShop, 1);
    top->addWidget(dates);
    top->addWidget(new QLabel(u"工号"_s, this));
    top->addWidget(edtWorkerID);
    for (QPushButton* b : {bbtnRefrush, bbtnPrint, bbtnClose})
        top->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(cxGrid1, 1);
    resize(1200, 700);

    guardedConnect(bbtnRefrush, &QPushButton::clicked, this,
                   &TWorkerQueueDetailForm::bbtnRefrushClick);
    guardedConnect(bbtnPrint, &QPushButton::clicked, this, &TWorkerQueueDetailForm::bbtnPrintClick);
    connect(bbtnClose, &QPushButton::clicked, this, [this] { close(); });

    // Setup receives the business day's start and end times, the same two that runQuery sends
    // along with the period.
    m_presets = std::make_unique<W::TPeriodPresets>(cbYestDateTime, dbDateEhStart, dbDateEhEnd);
    m_presets->Setup(BusinessStartTime(), BusinessEndTime());
    FillShopCheckCombo(cbbShop);
    // Without the right the user cannot change the shops, but the combo is still filled and its
    // checked shops still go into the query.
    cbbShop->setEnabled(HasRight(23));
    // The activated signal comes only from a choice made by the user, so setting the box from code
    // does not start a query.
    guardedConnect(cbYestDateTime, &QComboBox::activated, this,
                   &TWorkerQueueDetailForm::cbYestDateTimeChange);
    // Guarded, so that a failing query is dealt with there and the rest of the constructor can
    // still run.
    runGuarded(u"TWorkerQueueDetailForm.FormCreate"_s, [this] { runQuery(); });
    cxGrid1->view()->resizeColumnsToContents();
    // Comes after the fit to contents, so widths the user saved win over the computed ones.
    W::RestoreGridLayout(*cxGrid1, kGridIni.toString());
    edtWorkerID->setFocus();
}

TWorkerQueueDetailForm::~TWorkerQueueDetailForm() = default;

QString TWorkerQueueDetailForm::WorkerID() const
{
    return edtWorkerID->text();
}

// Writing the property also runs the query. The caller is a property write and not a guarded
// signal, hence the guard here, under the name of the refresh click.
void TWorkerQueueDetailForm::SetWorkerID(const QString& aWorkerID)
{
    edtWorkerID->setText(aWorkerID);
    runGuarded(u"TWorkerQueueDetailForm.bbtnRefrushClick"_s, [this] { runQuery(); });
}

void TWorkerQueueDetailForm::bbtnRefrushClick()
{
    runQuery();
}

// The preset has to fill the date edits first, because runQuery takes its period from them through
// m_presets.
void TWorkerQueueDetailForm::cbYestDateTimeChange(int aIndex)
{
    m_presets->Apply(aIndex);
    runQuery();
}

// Empties the grid, fetches the rows for the current period, shops and job number, lets the query
// helpers finish them, and shows the result. The job number is passed as typed, even when empty.
void TWorkerQueueDetailForm::runQuery()
{
    // Reset before closing, so that an index chosen for the old rows does not carry over to the
    // new ones.
    cdsVWorkerQueueDetail.SetIndexName(QString());
    cdsVWorkerQueueDetail.Close();
    // Shows the closed data set before the server is asked. If the call fails, the grid stays
    // empty rather than showing rows of the previous period.
    cxGrid1->model()->refresh();
    const OleVariant rows = TWorkerRuleClient().GetWorkerQueueDetial(
        m_presets->StartText(), m_presets->EndText(), BusinessStartTime(), BusinessEndTime(),
        W::CheckedShops(cbbShop), edtWorkerID->text());
    Q::LoadWithMinutes(cdsVWorkerQueueDetail, rows, Q::TMinutesKind::Detail);
    Q::ShowIdsByNumber(cdsVWorkerQueueDetail);
    cxGrid1->model()->refresh();
    // After the refresh, since the widths depend on the new rows; the strips follow because they
    // depend on the widths.
    W::WidenColumnsToContents(*cxGrid1);
    cxGrid1->updateStrips();
}

// Prints the rows already loaded without querying again. The two dates are put into the report's
// memos as the edits display them.
void TWorkerQueueDetailForm::bbtnPrintClick()
{
    TReport r(u"frxReport1"_s);
    r.LoadFromFile(W::ProgramFile(u"Report/WorkerQueueDetail.fr3"_s));
    r.SetMemoFirstLine(u"StartDate", dbDateEhStart->text());
    r.SetMemoFirstLine(u"EndDate", dbDateEhEnd->text());
    r.BindDataSet(u"frxDBDataset1"_s, &cdsVWorkerQueueDetail);
    // A ShowReport handler, when set, takes the place of the preview window.
    if (ShowReport)
        ShowReport(r);
    else
        ShowReportPreview(r, this);
}

void TWorkerQueueDetailForm::pmmiExportClick()
{
    W::ExportGridToExcel(*cxGrid1, u"员工上下钟.xls"_s, ChooseExportFile, this);
}

// Maximizes the form only when it stands alone or its parent is itself a window. Embedded in an
// ordinary widget, such as a page, it keeps the size its host gives it.
void TWorkerQueueDetailForm::showEvent(QShowEvent* event)
{
    TBaseForm::showEvent(event);
    if (!parentWidget() || parentWidget()->isWindow())
        setWindowState(windowState() | Qt::WindowMaximized);
}

// The base class decides first and may refuse the close; then nothing is saved. m_closed keeps a
// repeated close event from writing the layout twice.
void TWorkerQueueDetailForm::closeEvent(QCloseEvent* event)
{
    TBaseForm::closeEvent(event);
    if (!event->isAccepted() || m_closed)
        return;
    m_closed = true;
    W::SaveGridLayout(*cxGrid1, kGridIni.toString());
}

// Builds the window but runs no query, so the three totals read 0 until the button or a preset is
// used.
TClockByDateForm::TClockByDateForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"ClockByDateForm"_s);
    setWindowTitle(u"钟数统计"_s);
    setWindowFlag(Qt::Tool);
    cxccbShop = new TCheckComboBox(this);
    cxccbShop->setObjectName(u"cxccbShop"_s);
    cbYestDateTime = new QComboBox(this);
    cbYestDateTime->setObjectName(u"cbYestDateTime"_s);
    dbdtehStart = W::NewDateTimeEdit(u"dbdtehStart"_s, this);
    dbdtehEnd = W::NewDateTimeEdit(u"dbdtehEnd"_s, this);
    bbtnQuery = new QPushButton(u"查询(&F)"_s, this);
    bbtnQuery->setObjectName(u"bbtnQuery"_s);
    // The object name is the only difference between the three value labels; each starts at 0 and
    // is a child of the form.
    auto label = [this](const QString& name) {
        auto* l = new QLabel(u"0"_s, this);
        l->setObjectName(name);
        return l;
    };
    lblTotalClock = label(u"lblTotalClock"_s);
    lblCheckoutClock = label(u"lblCheckoutClock"_s);
    lblNotCheckoutClock = label(u"lblNotCheckoutClock"_s);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(u"店号"_s, this), 0, 0);
    grid->addWidget(cxccbShop, 0, 1, 1, 2);
    grid->addWidget(new QLabel(u"日期"_s, this), 1, 0);
    grid->addWidget(cbYestDateTime, 1, 1);
    grid->addWidget(bbtnQuery, 1, 2);
    grid->addWidget(new QLabel(u"开始"_s, this), 2, 0);
    grid->addWidget(dbdtehStart, 2, 1, 1, 2);
    grid->addWidget(new QLabel(u"结束"_s, this), 3, 0);
    grid->addWidget(dbdtehEnd, 3, 1, 1, 2);
    // The totals take rows 4 to 6, below the inputs in rows 0 to 3. The loop leaves row at 7, and
    // the stretch there takes up spare height so the lines above stay together.
    int row = 4;
    for (const auto& [caption, value] :
         {std::pair{u"当日总上钟数："_s, lblTotalClock},
          std::pair{u"当日已结账上钟数："_s, lblCheckoutClock},
          std::pair{u"当日未结账上钟数："_s, lblNotCheckoutClock}}) {
        grid->addWidget(new QLabel(caption, this), row, 0, 1, 2);
        grid->addWidget(value, row++, 2);
    }
    grid->setRowStretch(row, 1);
    // The height comes from the finished layout, so this must follow the last widget added.
    resize(420, sizeHint().height());

    guardedConnect(bbtnQuery, &QPushButton::clicked, this, &TClockByDateForm::bbtnQueryClick);
    // The counts reckon with the business day of the system parameters (the base form's).
    m_presets = std::make_unique<W::TPeriodPresets>(cbYestDateTime, dbdtehStart, dbdtehEnd);
    FillShopCheckCombo(cxccbShop);
    cxccbShop->setEnabled(HasRight(23));
    // Must come before the focus choice at the end, which asks whether the preset box is enabled.
    m_presets->Setup(BusinessStartTime(), BusinessEndTime());
    guardedConnect(cbYestDateTime, &QComboBox::activated, this,
                   &TClockByDateForm::cbYestDateTimeChange);
    // The day is chosen first; without the rights for presets the button is all there is.
    if (cbYestDateTime->isEnabled())
        cbYestDateTime->setFocus();
    else
        bbtnQuery->setFocus();
}

TClockByDateForm::~TClockByDateForm() = default;

void TClockByDateForm::cbYestDateTimeChange(int aIndex)
{
    m_presets->Apply(aIndex);
    bbtnQueryClick();
}

// The call hands back two counts through its last arguments, both starting at 0. The total is
// their sum and not a third figure from the server: 12 checked out and 3 open show as 15.
void TClockByDateForm::bbtnQueryClick()
{
    int checkedOut = 0;
    int open = 0;
    // The shops as the other queries send them: quoted ids, the server binds each.
    TWorkerQueueRuleClient().GetTotalAmountByShopAndDate(
        W::CheckedShops(cxccbShop), m_presets->StartText(), m_presets->EndText(), checkedOut, open);
    lblCheckoutClock->setText(QString::number(checkedOut));
    lblNotCheckoutClock->setText(QString::number(open));
    lblTotalClock->setText(QString::number(checkedOut + open));
}

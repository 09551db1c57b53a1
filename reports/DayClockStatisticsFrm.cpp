/*
 * Gathers the filters, loads the clock rows in the background and shows them through a report
 * template. LoadData copies the filter controls into one value, the task body posts its rows under
 * kDcsRows, and LoadMessage fills cdsMain, filters it and prints. The template, the template
 * generator, the assistant and the headship filter all work on that one data set. Changing the
 * headships refilters the rows already loaded, while shop, worker number and the dimission box are
 * read only by LoadData.
 */
#include "DayClockStatisticsFrm.h"

#include "AutoCreateReportFieldsTemp.h"
#include "ReportAssistantForm.h"
#include "WorkerDeductDetailLogic.h"

#include "AppInfo.h"
#include "CheckComboBox.h"
#include "Exception.h"
#include "GuardedConnect.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "methods/BusinessReportRuleMethods.h"
#include "report/Report.h"
#include "report/ReportExport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {
// Id that ties the rows posted in LoadData to the check in LoadMessage; both must use the same
// value.
constexpr int kDcsRows = 996;
} // namespace

TDayClockStatisticsForm::TDayClockStatisticsForm(QWidget* parent) : TReportFrameForm(parent)
{
    setObjectName(u"DayClockStatisticsForm"_s);
    setWindowTitle(u"每日钟数统计报表"_s);
    SetOriginCaption(windowTitle());
    cdsMain.SetName(u"cdsMain"_s);
    // One shop here, in place of the frame's shop list.
    cxccbShop->hide();
    // Runs before AddTopControl is given the same caption for dblcehShop further down, so the
    // search by text cannot hide the new control's label.
    for (QLabel* l : pnlTop->findChildren<QLabel*>())
        if (l->text() == u"店号"_s)
            l->hide();
    dblcehShop = new QComboBox;
    dblcehShop->setObjectName(u"dblcehShop"_s);
    dblcehShop->setMinimumWidth(120);
    if (TClientDataSet* shops = CdsDataSet(&TCdsDSSM::cdsShop); shops && shops->Active()) {
        TClientDataSet walk;
        // The walk uses a clone, so the record position of the shared shop data set does not move
        // for its other users.
        walk.CloneCursor(shops, true);
        for (walk.First(); !walk.Eof(); walk.Next())
            dblcehShop->addItem(walk.FieldByName(u"F_ID"_s)->AsString().trimmed() + u' ' +
                                    walk.FieldByName(u"F_NAME"_s)->AsString().trimmed(),
                                walk.FieldByName(u"F_ID"_s)->AsString().trimmed());
    }
    // The current shop may be absent from the shop data set, or that set may be closed. It is then
    // added by its id alone, so that findData below finds it.
    if (!gShopID.isEmpty() && dblcehShop->findData(gShopID) < 0)
        dblcehShop->addItem(gShopID, gShopID);
    // Without a current shop nothing is selected, and LoadData then sends an empty shop.
    dblcehShop->setCurrentIndex(gShopID.isEmpty() ? -1 : dblcehShop->findData(gShopID));
    dblcehShop->setEnabled(!gShopID.isEmpty() && HasRightChar(gPopedomValue, 23));
    AddTopControl(dblcehShop, u"店号"_s);
    edtWorkerID = new QLineEdit;
    edtWorkerID->setObjectName(u"edtWorkerID"_s);
    edtWorkerID->setMaximumWidth(80);
    AddTopControl(edtWorkerID, u"工号"_s);
    cbIsNotShowDimission = new QCheckBox(u"显示离职员工"_s);
    cbIsNotShowDimission->setObjectName(u"cbIsNotShowDimission"_s);
    cbIsNotShowDimission->setChecked(true);
    AddTopControl(cbIsNotShowDimission);
    cbbHeadShip = new TCheckComboBox;
    cbbHeadShip->setObjectName(u"cbbHeadShip"_s);
    cbbHeadShip->setMinimumWidth(120);
    AddTopControl(cbbHeadShip, u"职　　务"_s);
    // The items go in before checkedChanged is connected below, so filling the list does not run
    // the filter.
    for (const QString& h : WorkerDeductDetail::Names(CdsDataSet(&TCdsDSSM::cdsHeadShip)))
        cbbHeadShip->AddItem(h, h);

    auto* row = new QWidget;
    auto* r = new QHBoxLayout(row);
    r->setContentsMargins(0, 0, 0, 0);
    btnCreateTemplate = new QPushButton(u"生成模板"_s);
    btnCreateTemplate->setObjectName(u"btnCreateTemplate"_s);
    btnAssistant = new QPushButton(u"报表助手"_s);
    btnAssistant->setObjectName(u"btnAssistant"_s);
    btnExport = new QToolButton;
    btnExport->setObjectName(u"btnExport"_s);
    btnExport->setText(u"导出报表"_s);
    btnExport->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(btnExport);
    btnExport->setMenu(menu);
    // ChooseExportFile is looked at on each click, so it may be set after construction. An empty
    // name means the user cancelled, and nothing is exported.
    const auto exportAs = [this](const QString& aExtension) {
        const QString suggested = windowTitle() + aExtension;
        const QString file = ChooseExportFile
                                 ? ChooseExportFile(suggested)
                                 : QFileDialog::getSaveFileName(this, u"导出报表"_s, suggested);
        if (!file.isEmpty())
            ExportReport(file);
    };
    // The lambda takes its own copy of exportAs, because the local one is gone when the
    // constructor returns.
    guardedConnect(menu->addAction(u"导出Excel 2007格式表格(*.xlsx)"_s), &QAction::triggered, this,
                   [exportAs] { exportAs(u".xlsx"_s); });
    guardedConnect(menu->addAction(u"导出Excel 2003格式表格(*.xls)"_s), &QAction::triggered, this,
                   [exportAs] { exportAs(u".xls"_s); });
    for (QWidget* w : std::initializer_list<QWidget*>{btnCreateTemplate, btnAssistant, btnExport})
        r->addWidget(w);
    r->addStretch();
    Body()->addWidget(row);

    UseTemplates(u"Report/每日钟数统计"_s);
    UsePreviewPanel();
    SetLoadsAtCreation(false);
    UseReportLimitDay();
    KeepSettings(u"DayClockStatisticsForm"_s, {cbIsNotShowDimission});

    guardedConnect(cbbHeadShip, &TCheckComboBox::checkedChanged, this,
                   [this] { ApplyHeadshipFilter(); });
    guardedConnect(btnCreateTemplate, &QPushButton::clicked, this, [this] {
        TAutoCreateReportFieldsTemp generator;
        generator.SetIsHaveShopIDField(false);
        // Must be the name that PrepareTemplate binds, or the fields of a generated template would
        // not find cdsMain.
        generator.SetCdsName(u"frxDBDataset1"_s);
        generator.SetClientDataSet(&cdsMain, this);
    });
    guardedConnect(btnAssistant, &QPushButton::clicked, this, [this] {
        TReportAssistantForm::Open(this,
                                   [this](TReportAssistantForm& a) { a.AddCds(cdsMain, {}); });
    });
    // Comes after the controls, template folder and load settings above have been set up.
    InitFrame();
    bbtnSearch->setFocus();
}

// Builds the filter from the checked headships and applies it to cdsMain. It runs on every change
// of the checks and again after each load.
void TDayClockStatisticsForm::ApplyHeadshipFilter()
{
    QStringList names;
    for (int i = 0; i < cbbHeadShip->ItemCount(); ++i)
        if (cbbHeadShip->Checked(i))
            names << cbbHeadShip->Description(i);
    const QString filter = WorkerDeductDetail::Filter(true, names, {});
    cdsMain.SetFilter(filter);
    // An empty filter text switches filtering off, so all rows show. While the data set is closed
    // only the text is set, and the call from LoadMessage switches filtering on once there are
    // rows.
    if (cdsMain.Active())
        cdsMain.SetFiltered(!filter.isEmpty());
}

void TDayClockStatisticsForm::LoadData()
{
    WorkerDeductDetail::TLoad l;
    l.StartDate = StartDate();
    l.EndDate = EndDate();
    // Dates entered the wrong way round are exchanged: 10th to 3rd loads 3rd to 10th. This happens
    // before Sent is filled, so both Sent and the task get the ordered period.
    if (l.StartDate > l.EndDate)
        std::swap(l.StartDate, l.EndDate);
    l.BusinessStart = BusinessStartTime();
    l.BusinessEnd = BusinessEndTime();
    l.Shop = dblcehShop->currentIndex() < 0 ? QString() : dblcehShop->currentData().toString();
    l.WorkerID = edtWorkerID->text();
    // Sent as the box says, unlike the category report's box of the same caption.
    l.IsNotShowDimission = cbIsNotShowDimission->isChecked();
    const TShopWorkerQueueParameter& p = gShopWorkerQueueParameter;
    l.AttendanceMode = p.AttendanceMode;
    l.JiShiChaZhongShiJian = p.JiShiChaZhongShiJian;
    // Keeps the values of this load as parameters. The business times and the two shop parameters
    // travel only in l.
    Sent = {{u"StartDate"_s, l.StartDate},
            {u"EndDate"_s, l.EndDate},
            {u"Shop"_s, l.Shop},
            {u"WorkerID"_s, l.WorkerID},
            {u"IsNotShowDimission"_s, l.IsNotShowDimission}};
    TReportLoad load;
    load.Method = &TBusinessReportRule::GetWorkerTotalClockReport;
    load.Params = Sent;
    // l is captured by value, because LoadData returns without waiting for the body. The body
    // reads no widget, since widgets belong to the GUI thread.
    load.Body = [l](TTaskContext& aTask) {
        aTask.post(kDcsRows, QVariant::fromValue(WorkerDeductDetail::Clocks(l)));
    };
    LoadInBackground(std::move(load));
}

void TDayClockStatisticsForm::LoadMessage(int aId, const QVariant& aValue)
{
    if (aId != kDcsRows)
        return;
    FillDataSet(cdsMain, aValue.value<OleVariant>());
    // The new rows must be filtered before PrintTemplate, so that the report holds only the chosen
    // headships. With no template chosen, the rows are loaded but not printed.
    ApplyHeadshipFilter();
    RowsLoaded(cdsMain);
    if (!TemplateFile().isEmpty())
        PrintTemplate();
}

void TDayClockStatisticsForm::PrepareTemplate(TReport& aReport)
{
    aReport.BindDataSet(u"frxDBDataset1"_s, &cdsMain);
}

// Exports the report now shown in the preview and returns false when there is none. True means
// that toXlsx returned without throwing.
bool TDayClockStatisticsForm::ExportReport(const QString& aFileName)
{
    TReport* shown = ShownReport();
    if (!shown)
        return false;
    // The export reads the prepared pages, so a report without them is prepared first; one already
    // prepared is exported as it stands.
    if (!shown->IsPrepared())
        shown->PrepareReport();
    QString file = aFileName;
    // Only xlsx is written, so "a.xls" becomes "a.xlsx". A name already ending in ".xlsx" does not
    // match and stays as it is.
    if (file.endsWith(u".xls"_s, Qt::CaseInsensitive))
        file += u'x';
    ReportExport::toXlsx(shown->Prepared(), file);
    return true;
}

#include "StockListFrame.h"

#include "AppInfo.h"
#include "CheckComboBox.h"
#include "ControlRoutines.h"
#include "MessageBox.h"
#include "RecordFormLogic.h"
#include "WindowServices.h"
#include "grid/DataSetGrid.h"
#include "grid/GridExport.h"
#include "report/Report.h"
#include "report/ReportOutput.h"
#include "stock/StockQueryLogic.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TStockListForm::TStockListForm(QWidget* aParent, const QString& aName, const QString& aCaption,
                               const QString& aExportName)
    : TBaseForm(aParent), m_exportName(aExportName)
{
    setObjectName(aName);
    setWindowTitle(aCaption);
    SetOriginCaption(aCaption);
    rows.SetName(u"cdsRows"_s);
    auto* top = new QWidget(this);
    top->setObjectName(u"pnlTop"_s);
    m_filters = new QHBoxLayout(top);
    m_filters->setContentsMargins(6, 6, 6, 0);
    grid = new TDataSetGrid(&rows, this);
    grid->setObjectName(u"cxgrdMain"_s);
    grid->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->view()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* bottom = new QWidget(this);
    bottom->setObjectName(u"pnlButtons"_s);
    m_buttons = new QHBoxLayout(bottom);
    m_buttons->setContentsMargins(6, 0, 6, 6);
    lblStatus = new QLabel(bottom);
    lblStatus->setObjectName(u"lblStatus"_s);
    m_buttons->addWidget(lblStatus, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(top);
    layout->addWidget(grid, 1);
    layout->addWidget(bottom);
    resize(1200, 700);
}

void TStockListForm::AddFilter(const QString& aLabel, QWidget* aControl)
{
    if (!aLabel.isEmpty()) {
        auto* label = new QLabel(aLabel, aControl->parentWidget());
        label->setBuddy(aControl);
        m_filters->addWidget(label);
    }
    m_filters->addWidget(aControl);
}

QPushButton* TStockListForm::AddButton(const QString& aText, const QString& aName)
{
    auto* b = new QPushButton(aText, this);
    b->setObjectName(aName);
    b->setAutoDefault(false);
    m_buttons->addWidget(b);
    return b;
}

void TStockListForm::LoadRows(const OleVariant& aData,
                              const QList<std::pair<QString, int>>& aColumns,
                              const std::function<void(TClientDataSet&)>& aCalc)
{
    StockQuery::LoadWithColumns(aData, aColumns, aCalc, rows);
    grid->model()->refresh();
    grid->updateStrips();
}

QComboBox* TStockListForm::MonthBox(QWidget* aParent, const QString& aName,
                                    const OleVariant& aMonths, const QString& aMonth)
{
    auto* box = new QComboBox(aParent);
    box->setObjectName(aName);
    box->setEditable(true);
    TClientDataSet months;
    months.SetData(aMonths);
    months.Open();
    for (months.First(); !months.Eof(); months.Next())
        box->addItem(months.FieldByName(u"F_NAME")->AsString().trimmed());
    if (box->findText(aMonth) < 0 && !aMonth.isEmpty())
        box->addItem(aMonth);
    box->setCurrentText(aMonth);
    box->setMinimumWidth(90);
    return box;
}

void TStockListForm::FillBox(QComboBox* aBox, const OleVariant& aRows, bool aEmpty)
{
    aBox->clear();
    if (aEmpty)
        aBox->addItem(QString(), QString());
    TClientDataSet ds;
    ds.SetData(aRows);
    ds.Open();
    for (ds.First(); !ds.Eof(); ds.Next())
        aBox->addItem(ds.FieldByName(u"F_NAME")->AsString().trimmed(),
                      ds.FieldByName(u"F_ID")->AsString().trimmed());
}

TCheckComboBox* TStockListForm::ShopChooser(const QString& aName)
{
    auto* box = new TCheckComboBox(this);
    box->setObjectName(aName);
    box->setMinimumWidth(120);
    FillShopCheckCombo(box);
    return box;
}

QString TStockListForm::ShopFilter(const TCheckComboBox* aBox)
{
    QStringList checked;
    for (int i = 0; i < aBox->ItemCount(); ++i)
        if (aBox->Checked(i))
            checked << aBox->ShortDescription(i);
    return TAppInfo::GetShopID(checked);
}

bool TStockListForm::Ask(const QString& aQuestion)
{
    return MsgBox(aQuestion, MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) == IDYES;
}

bool TStockListForm::CurrentRow()
{
    if (!rows.Active() || rows.IsEmpty())
        return false;
    return grid->gotoCurrentRow();
}

QString TStockListForm::ExportRows()
{
    const QString suggested = RecordFrame::ExportFileName(m_exportName);
    QString file = ChooseExportFile ? ChooseExportFile(suggested)
                                    : QFileDialog::getSaveFileName(this, u"导出Excel"_s, suggested,
                                                                   u"Excel文件(*.xlsx)"_s);
    if (file.isEmpty())
        return {};
    file = RecordFrame::ExportFileName(file);
    GridExport::toXlsx(*grid->model(), grid->visibleColumns(), file);
    return file;
}

void TStockListForm::PrintRows(const QString& aTemplate, const QString& aDataSet,
                               const QList<std::pair<QString, QString>>& aVariables)
{
    const auto back = qScopeGuard([] { QDir::setCurrent(stationFolder()); });
    TReport report(windowTitle());
    report.LoadFromFile(stationFolder() + u"/Report/"_s + aTemplate);
    report.BindDataSet(aDataSet, &rows);
    for (const auto& [name, value] : aVariables)
        report.SetVariable(name, value);
    report.PrepareReport();
    TReportJob job;
    job.preview = true;
    TReportOutput::Run(report, job);
}

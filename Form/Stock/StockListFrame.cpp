/*
 * Builds a list window with a filter strip on top, a read-only grid over the dataset rows in the
 * middle, and a status label with buttons below. Data comes in through LoadRows, which fills rows
 * and then calls ShowLoadedRows to refresh the grid and, once per window, apply the stored column
 * layout. The destructor writes that layout back, but only if it was applied before and
 * ResetLayout has not switched saving off. Export, printing and the column panel work on the same
 * grid or rows, so they show what was loaded last.
 */
#include "StockListFrame.h"

#include "AppInfo.h"
#include "CheckComboBox.h"
#include "ColumnPanel.h"
#include "ControlRoutines.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "RecordFormLogic.h"
#include "SearchFrm.h"
#include "SharedLookups.h"
#include "WindowServices.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "grid/GridExport.h"
#include "grid/cxGridMenuUnt.h"
#include "report/Report.h"
#include "report/ReportOutput.h"
#include "stock/StockQueryLogic.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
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
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    // The order matters to UseSearchBar, which inserts at index 1 and so relies on the filter
    // strip being item 0 and the grid following it.
    m_layout->addWidget(top);
    m_layout->addWidget(grid, 1);
    m_layout->addWidget(bottom);
    pmGrid = new QMenu(this);
    pmGrid->setObjectName(u"pmGrid"_s);
    m_resetAction = pmGrid->addAction(u"还原表格"_s);
    // Hidden until KeepLayout names a file, since without one there is no stored layout to reset.
    m_resetAction->setVisible(false);
    guardedConnect(m_resetAction, &QAction::triggered, this, [this] { ResetLayout(); });
    guardedConnect(pmGrid->addAction(u"导出Excel"_s), &QAction::triggered, this,
                   [this] { ExportRows(); });
    grid->setPopupMenu(pmGrid);
    resize(1200, 700);
}

TStockListForm::~TStockListForm()
{
    // Only a grid that got its columns has a layout to keep: storing an empty one would
    // wipe the user's.
    if (!IsSaveGridIni || !m_layoutRestored || LayoutFile().isEmpty())
        return;
    saveAtClose(u"TStockListForm layout "_s + LayoutFile(), [this] {
        // The old file goes first, so nothing of an earlier layout can remain beside what SaveIni
        // writes.
        QFile::remove(LayoutFile());
        TGridLayoutIni::SaveIni(*grid, LayoutFile());
    });
}

// Turns layout keeping on; without this call LayoutFile stays empty and nothing is loaded or
// saved. Call it before the first rows are shown, or the stored layout is applied only at the next
// load. An empty aResetQuestion selects the standard question in ResetLayout.
void TStockListForm::KeepLayout(const QString& aIniName, const QString& aResetQuestion)
{
    m_layoutName = aIniName;
    m_resetQuestion = aResetQuestion;
    m_resetAction->setVisible(true);
}

QString TStockListForm::LayoutFile() const
{
    // The empty string means that no layout is kept, and callers test for it before touching a
    // file.
    return m_layoutName.isEmpty() ? QString() : stationFolder() + u"/GridIni/"_s + m_layoutName;
}

void TStockListForm::AddGridButtons()
{
    bbtnPrintGrid = AddButton(u"打印表格"_s, u"bbtnPrintGrid"_s);
    bbtnSetup = AddButton(u"设置(&S)"_s, u"bbtnSetup"_s);
    guardedConnect(bbtnPrintGrid, &QPushButton::clicked, this, [this] { PrintGrid(); });
    guardedConnect(bbtnSetup, &QPushButton::clicked, this, [this] { ShowColumns(); });
}

void TStockListForm::UseSearchBar(const QString& aView)
{
    // The bar is created once; a later call only points the existing one at another view.
    if (!SearchFrame) {
        SearchFrame = new TSearchFrame(this);
        SearchFrame->setObjectName(u"SearchFrame"_s);
        m_layout->insertWidget(1, SearchFrame);
    }
    // While the search conditions are not loaded, the bar is still shown but gets no table.
    if (const TClientDataSet* conditions = CdsDataSet(&TCdsDSSM::cdsSearchCondition);
        conditions && conditions->Active())
        SearchFrame->SetTable(aView, &rows, *conditions);
}

void TStockListForm::PrintGrid()
{
    if (windowServices().printPreview)
        windowServices().printPreview(*grid);
}

void TStockListForm::ShowColumns()
{
    // The columns come with the rows, so the panel is made afresh for the grid as it is.
    delete pnlSetup;
    pnlSetup = new TColumnPanel(*grid, 3, this);
    pnlSetup->OpenOverGrid();
}

// Returns true when the user agreed and the window was told to close, false when everything stays
// as it was.
bool TStockListForm::ResetLayout()
{
    const QString question = m_resetQuestion.isEmpty()
                                 ? u"您真的要还原表格吗？\r还原后窗体会自动关闭!"_s
                                 : m_resetQuestion;
    if (MsgBox(question, MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
        return false;
    if (!LayoutFile().isEmpty())
        QFile::remove(LayoutFile());
    // Must be cleared before the window goes away, otherwise the destructor would write the
    // current layout back into the file just removed.
    IsSaveGridIni = false;
    reject();
    return true;
}

void TStockListForm::AddFilter(const QString& aLabel, QWidget* aControl)
{
    if (!aLabel.isEmpty()) {
        auto* label = new QLabel(aLabel, aControl->parentWidget());
        // With a buddy set, an & shortcut in the label text moves the focus to the control.
        label->setBuddy(aControl);
        m_filters->addWidget(label);
    }
    m_filters->addWidget(aControl);
}

QPushButton* TStockListForm::AddButton(const QString& aText, const QString& aName)
{
    auto* b = new QPushButton(aText, this);
    b->setObjectName(aName);
    // Push buttons in a dialog are auto-default in Qt, so Enter in a filter field could otherwise
    // press one of them.
    b->setAutoDefault(false);
    // The status label was added first with stretch 1, so buttons line up at the right edge in the
    // order they are added.
    m_buttons->addWidget(b);
    return b;
}

void TStockListForm::LoadRows(const OleVariant& aData,
                              const QList<std::pair<QString, int>>& aColumns,
                              const std::function<void(TClientDataSet&)>& aCalc)
{
    StockQuery::LoadWithColumns(aData, aColumns, aCalc, rows);
    ShowLoadedRows();
}

void TStockListForm::ShowLoadedRows()
{
    grid->model()->refresh();
    grid->updateStrips();
    // Waits for a load that brings columns, because a layout has nothing to apply to before that.
    // The flag is set once, so later loads leave the user's changes of this session alone, and it
    // also allows the destructor to save, even after a damaged file was dropped.
    if (!m_layoutRestored && !LayoutFile().isEmpty() && grid->model()->columnCount() > 0) {
        m_layoutRestored = true;
        const QString file = LayoutFile();
        // A damaged file costs the user his layout, never the window.
        if (QFileInfo::exists(file) && !TGridLayoutIni::IsReadable(file))
            QFile::remove(file);
        else
            TGridLayoutIni::LoadIni(*grid, file);
    }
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
    // A month missing from the list is appended: with 202401 and 202402 listed and aMonth 202403,
    // the box ends up with three entries. An empty aMonth adds nothing.
    if (box->findText(aMonth) < 0 && !aMonth.isEmpty())
        box->addItem(aMonth);
    // On an editable box this sets only the text and leaves the current index where it was, so
    // read the month from currentText, not from the index.
    box->setCurrentText(aMonth);
    box->setMinimumWidth(90);
    return box;
}

// Refills the box with F_NAME as the text and F_ID as the item data, so the chosen id is read with
// currentData. With aEmpty a blank entry with an empty id comes first and is what the box shows
// after filling; without it the first row is preselected.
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

// Collects the short descriptions of the checked shops and lets GetShopID turn them into the
// filter value. With nothing checked it passes an empty list, so the result for that case is
// decided there.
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
    // Only an explicit yes gives true, and no is the default button, so a stray Enter declines.
    return MsgBox(aQuestion, MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) == IDYES;
}

// Callers should read fields of rows only after this returned true: it is false for a closed or
// empty dataset, and otherwise depends on the grid reaching its current row.
bool TStockListForm::CurrentRow()
{
    if (!rows.Active() || rows.IsEmpty())
        return false;
    return grid->gotoCurrentRow();
}

QString TStockListForm::ExportRows()
{
    const QString suggested = RecordFrame::ExportFileName(m_exportName);
    // ChooseExportFile, when set, replaces the file dialog, so the export can run without one. An
    // empty answer from either counts as cancelled, and nothing is written.
    QString file = ChooseExportFile ? ChooseExportFile(suggested)
                                    : QFileDialog::getSaveFileName(this, u"导出Excel"_s, suggested,
                                                                   u"Excel文件(*.xlsx)"_s);
    if (file.isEmpty())
        return {};
    // Run again on the answer, since the user may have typed a name different from the suggested
    // one. The returned path is therefore the file actually written.
    file = RecordFrame::ExportFileName(file);
    GridExport::toXlsx(*grid->model(), grid->visibleColumns(), file);
    return file;
}

void TStockListForm::PrintRows(const QString& aTemplate, const QString& aDataSet,
                               const QList<std::pair<QString, QString>>& aVariables)
{
    // Puts the working directory back to the station folder however the function is left, an
    // exception included.
    const auto back = qScopeGuard([] { QDir::setCurrent(stationFolder()); });
    TReport report(windowTitle());
    report.LoadFromFile(stationFolder() + u"/Report/"_s + aTemplate);
    // aDataSet is the name under which the template finds rows. Binding and variables have to come
    // before PrepareReport, which builds the pages from them.
    report.BindDataSet(aDataSet, &rows);
    for (const auto& [name, value] : aVariables)
        report.SetVariable(name, value);
    report.PrepareReport();
    TReportJob job;
    job.preview = true;
    TReportOutput::Run(report, job);
}

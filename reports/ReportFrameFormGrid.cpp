// The grids and templates of the report frame (TReportFrameForm): layout files, the grid menu, the
// column chooser, copy, export, print preview, the layout reset, kept settings, and the
// template folder with its design and print.
#include "ReportFrameForm.h"

#include "Exception.h"
#include "GuardedConnect.h"
#include "IniFile.h"
#include "Kiv.Logger.h"
#include "MessageBox.h"
#include "ReportsGateway.h"
#include "WindowServices.h"
#include "grid/DataSetGrid.h"
#include "grid/GridExport.h"
#include "grid/cxGridMenuUnt.h"
#include "report/Report.h"
#include "report/ReportOutput.h"
#include "report/ReportPreviewFrm.h"
#include "report/ReportPrint.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMutexLocker>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// ---- grids and their layouts

TDataSetGrid* TReportFrameForm::AddGrid(TClientDataSet* aData, const QString& aGridName,
                                        const QString& aLayoutName, QWidget* aParent)
{
    QWidget* parent = aParent ? aParent : m_bodyWidget;
    auto* grid = new TDataSetGrid(aData, parent);
    grid->setObjectName(aGridName);
    grid->view()->setObjectName(aGridName + u"DBTableView1"_s);
    grid->view()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    if (!aParent)
        m_body->addWidget(grid, 1);
    TFrameGrid g;
    g.Grid = grid;
    g.LayoutName = aLayoutName;
    // buildGridMenu names the menu after the grid, so the object name must be set before this: a
    // grid named grdA gets grdAMenu.
    g.Menu = buildGridMenu(grid);
    grid->setPopupMenu(g.Menu);
    m_grids << g;
    return grid;
}

// isHidden tells of the grid's own state, so a grid in a window that is not on screen yet still
// counts as shown. With all grids hidden the first one added is returned, and with none, null,
// which the grid commands test for.
TDataSetGrid* TReportFrameForm::MainGrid() const
{
    // The first grid the window shows: a window with a grid per mode hides the others.
    for (const TFrameGrid& g : m_grids)
        if (g.Grid && !g.Grid->isHidden())
            return g.Grid.data();
    return m_grids.isEmpty() ? nullptr : m_grids.first().Grid.data();
}

// The pointer leads into m_grids, where AddGrid may move the entries, so it is for use at once and
// not to be kept.
const TReportFrameForm::TFrameGrid* TReportFrameForm::frameGrid(const TDataSetGrid* aGrid) const
{
    for (const TFrameGrid& g : m_grids)
        if (g.Grid == aGrid)
            return &g;
    return nullptr;
}

TDataSetGrid* TReportFrameForm::gridOr(TDataSetGrid* aGrid) const
{
    return aGrid ? aGrid : MainGrid();
}

QMenu* TReportFrameForm::GridMenu(const TDataSetGrid* aGrid) const
{
    const TFrameGrid* g = frameGrid(aGrid);
    return g ? g->Menu : nullptr;
}

QString TReportFrameForm::LayoutFile(const TDataSetGrid* aGrid) const
{
    const TFrameGrid* g = frameGrid(aGrid);
    return g ? TReportFrameLogic::LayoutFile(stationFolder(), g->LayoutName) : QString();
}

void TReportFrameForm::SetLayoutName(TDataSetGrid* aGrid, const QString& aLayoutName)
{
    for (TFrameGrid& g : m_grids) {
        // An unchanged name is passed over, so the layout on screen is not replaced by the file's
        // older one.
        if (g.Grid != aGrid || g.LayoutName == aLayoutName)
            continue;
        // Stored before the name changes, since storeLayout takes the file from g.LayoutName; the
        // other way round, the old mode's columns would overwrite the new mode's file. If the new
        // name has no file yet, restoreLayout returns and the grid keeps the columns it shows.
        if (m_saveLayouts)
            storeLayout(g);
        g.LayoutName = aLayoutName;
        restoreLayout(g);
    }
}

// The menu is a child of the grid and goes with it. The items hold the grid as a QPointer and hand
// it to the window's public commands; only the reset takes no grid, because it covers every grid
// that is not hidden.
QMenu* TReportFrameForm::buildGridMenu(TDataSetGrid* aGrid)
{
    auto* menu = new QMenu(aGrid);
    menu->setObjectName(aGrid->objectName() + u"Menu"_s);
    const QPointer<TDataSetGrid> grid(aGrid);
    const auto item = [this, menu](const QString& aName, const QString& aText, auto aSlot) {
        QAction* a = menu->addAction(aText);
        a->setObjectName(aName);
        guardedConnect(a, &QAction::triggered, this, aSlot);
        return a;
    };
    item(u"pmiPrint"_s, u"打印表格"_s, [this, grid] { PrintGrid(grid); });
    item(u"miCopy"_s, u"复制"_s, [this, grid] { CopyRows(grid); });
    item(u"pmiSelectAll"_s, u"全选"_s, [this, grid] { SelectAll(grid); });
    item(u"miExcel"_s, u"导出Excel"_s, [this, grid] { ExportGrid(grid); });
    menu->addSeparator();
    item(u"miSetup"_s, u"设置"_s, [this, grid] { ShowColumnChooser(grid); });
    item(u"miRenewGrid"_s, u"还原表格"_s, [this] { ResetLayout(); });
    return menu;
}

void TReportFrameForm::restoreLayout(const TFrameGrid& aGrid)
{
    const QString file = TReportFrameLogic::LayoutFile(stationFolder(), aGrid.LayoutName);
    if (!aGrid.Grid || file.isEmpty() || !QFileInfo::exists(file))
        return;
    // A damaged file costs the user his layout, never the window: it goes, and the grid keeps
    // the layout it was built with.
    if (!TGridLayoutIni::IsReadable(file)) {
        TKivLogger::Log(SynLogLevel::sllError, u"表格布局文件已损坏, 已删除: "_s + file);
        QFile::remove(file);
        return;
    }
    // A file can pass IsReadable and still fail to load, so the exception is caught here;
    // otherwise it would leave InitFrame and the window would not open.
    try {
        TGridLayoutIni::LoadIni(*aGrid.Grid, file);
    } catch (const std::exception& e) {
        TKivLogger::Log(SynLogLevel::sllError,
                        u"表格布局文件无法读取, 已删除: "_s + file + u": "_s + exceptionMessage(e));
        QFile::remove(file);
    }
}

void TReportFrameForm::storeLayout(const TFrameGrid& aGrid) const
{
    const QString file = TReportFrameLogic::LayoutFile(stationFolder(), aGrid.LayoutName);
    if (!aGrid.Grid || file.isEmpty())
        return;
    saveAtClose(u"TReportFrameForm layout "_s + file, [&] {
        QDir().mkpath(QFileInfo(file).absolutePath());
        // Written afresh: a column the window no longer has leaves no section behind.
        QFile::remove(file);
        TGridLayoutIni::SaveIni(*aGrid.Grid, file);
    });
}

void TReportFrameForm::ResetLayout()
{
    if (MsgBox(m_resetQuestion, MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
        return;
    for (const TFrameGrid& g : std::as_const(m_grids)) {
        // A grid the window hid for its current mode keeps its layout.
        if (g.Grid && g.Grid->isHidden())
            continue;
        const QString file = TReportFrameLogic::LayoutFile(stationFolder(), g.LayoutName);
        if (!file.isEmpty())
            QFile::remove(file);
    }
    // Must precede close: the destructor would otherwise store the current columns and bring back
    // the files just deleted. The flag holds for the whole window, so a hidden grid's file stays
    // as it was last stored.
    m_saveLayouts = false;
    close();
}

// ---- grid commands

void TReportFrameForm::PrintGrid(TDataSetGrid* aGrid)
{
    TDataSetGrid* grid = gridOr(aGrid);
    if (grid && windowServices().printPreview)
        windowServices().printPreview(*grid);
}

void TReportFrameForm::CopyRows(TDataSetGrid* aGrid)
{
    TDataSetGrid* grid = gridOr(aGrid);
    if (!grid)
        return;
    QApplication::clipboard()->setText(
        grid->model()->rowsText(grid->selectedRows(), grid->visibleColumns()));
    MsgBox(u"复制数据成功,请打开 Excel 或 记事本 进行[粘贴]"_s, MB::ICONINFORMATION);
}

void TReportFrameForm::SelectAll(TDataSetGrid* aGrid)
{
    if (TDataSetGrid* grid = gridOr(aGrid))
        grid->view()->selectAll();
}

bool TReportFrameForm::ExportGrid(TDataSetGrid* aGrid)
{
    TDataSetGrid* grid = gridOr(aGrid);
    if (!grid)
        return false;
    const QString filter = u"Excel文件(*.xlsx)"_s;
    const QString proposed = TReportFrameLogic::ExportFileName(OriginCaption());
    QString file = windowServices().saveFileAs
                       ? windowServices().saveFileAs(filter, proposed)
                       : QFileDialog::getSaveFileName(this, u"导出Excel"_s, proposed, filter);
    // A file dialog can change the process's working directory. It is set back before the cancel
    // test, so a cancelled export restores it too.
    QDir::setCurrent(stationFolder());
    if (file.isEmpty())
        return false;
    // The workbook is written as .xlsx whatever the older name asked for.
    const QString suffix = QFileInfo(file).suffix().toLower();
    // The name is extended, never replaced: a.xls becomes a.xlsx, a becomes a.xlsx, and a.csv
    // becomes a.csv.xlsx. The suffix is compared in lower case, so A.XLS becomes A.XLSx.
    if (suffix == u"xls"_s)
        file += u'x';
    else if (suffix != u"xlsx"_s)
        file += u".xlsx"_s;
    GridExport::toXlsx(*grid->model(), grid->visibleColumns(), file);
    return true;
}

void TReportFrameForm::ShowColumnChooser(TDataSetGrid* aGrid)
{
    TDataSetGrid* grid = gridOr(aGrid);
    if (!grid)
        return;
    m_setupGrid = grid;
    clbSetup->clear();
    const QHeaderView* header = grid->view()->horizontalHeader();
    const QList<TGridColumn>& columns = grid->model()->columns();
    // Goes through the header in the order on screen, while columns and hidden flags are kept by
    // logical index, so each item stores its own. If the user dragged column 2 to the front, row 0
    // of the list holds 2.
    for (int n = 0; n < header->count(); ++n) {
        const int logical = header->logicalIndex(n);
        auto* item = new QListWidgetItem(columns.value(logical).caption, clbSetup);
        item->setData(Qt::UserRole, logical);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(header->isSectionHidden(logical) ? Qt::Unchecked : Qt::Checked);
    }
    const QRect area = m_bodyWidget->geometry();
    // The body and the panel are both children of the window, so the body's geometry serves for
    // the panel. For a body at x 4 and 1358 wide, right() is 1361 and the panel starts at 1101.
    // Its height is the body's, but at most 480.
    pnlSetup->setGeometry(area.right() - 260, area.top(), 260, std::min(area.height(), 480));
    pnlSetup->show();
    pnlSetup->raise();
    clbSetup->setFocus();
}

void TReportFrameForm::ApplyColumnChooser()
{
    // The grid may have been deleted while the panel was open; then only the panel closes. Cancel
    // needs no undo, because ticks reach the header only here and the list is refilled at the next
    // opening.
    if (m_setupGrid) {
        QHeaderView* header = m_setupGrid->view()->horizontalHeader();
        for (int i = 0; i < clbSetup->count(); ++i) {
            const QListWidgetItem* item = clbSetup->item(i);
            header->setSectionHidden(item->data(Qt::UserRole).toInt(),
                                     item->checkState() != Qt::Checked);
        }
    }
    pnlSetup->hide();
}

// ---- kept settings

void TReportFrameForm::KeepSettings(const QString& aName, const QList<QWidget*>& aControls)
{
    // The name must differ from every layout name of the window: both give a file through
    // LayoutFile, and storeLayout, which the destructor runs after the settings are stored,
    // deletes its file before writing.
    TKeptSettings kept;
    kept.Name = aName;
    for (QWidget* w : aControls)
        kept.Controls << w;
    // Restored at once, so combo boxes must have their items before KeepSettings is called, or the
    // stored index is out of range and ignored.
    restoreSettings(kept);
    m_kept << kept;
}

namespace report_frame_settings {

// One kept control taken from its section of the file, or put into it.
void exchange(const TIniFile& aIni, QWidget& aControl, bool aStore)
{
    // The object name is the section, so each kept control needs one of its own.
    const QString section = aControl.objectName();
    if (auto* b = qobject_cast<QAbstractButton*>(&aControl); b && b->isCheckable()) {
        // Each read uses the control's present value as its default, so a missing key changes
        // nothing.
        if (aStore)
            aIni.WriteBool(section, u"Checked"_s, b->isChecked());
        else
            b->setChecked(aIni.ReadBool(section, u"Checked"_s, b->isChecked()));
    } else if (auto* c = qobject_cast<QComboBox*>(&aControl)) {
        if (aStore) {
            aIni.WriteInteger(section, u"ItemIndex"_s, c->currentIndex());
        } else {
            const int index = aIni.ReadInteger(section, u"ItemIndex"_s, c->currentIndex());
            // The list can be shorter than when the index was stored: with 3 items, -1 to 2 are
            // accepted and a stored 5 leaves the selection alone.
            if (index >= -1 && index < c->count())
                c->setCurrentIndex(index);
        }
    } else if (auto* e = qobject_cast<QLineEdit*>(&aControl)) {
        if (aStore)
            aIni.WriteString(section, u"Text"_s, e->text());
        else
            e->setText(aIni.ReadString(section, u"Text"_s, e->text()));
    } else if (auto* n = qobject_cast<QSpinBox*>(&aControl)) {
        if (aStore)
            aIni.WriteInteger(section, u"Value"_s, n->value());
        else
            n->setValue(aIni.ReadInteger(section, u"Value"_s, n->value()));
    }
}

void exchangeAll(const TIniFile& aIni, const QList<QPointer<QWidget>>& aControls, bool aStore)
{
    for (const QPointer<QWidget>& w : aControls)
        if (w && !w->objectName().isEmpty())
            exchange(aIni, *w, aStore);
}

} // namespace report_frame_settings

void TReportFrameForm::restoreSettings(const TKeptSettings& aKept) const
{
    const QString file = TReportFrameLogic::LayoutFile(stationFolder(), aKept.Name);
    if (file.isEmpty() || !QFileInfo::exists(file))
        return;
    if (!TGridLayoutIni::IsReadable(file)) {
        TKivLogger::Log(SynLogLevel::sllError, u"窗口设置文件已损坏, 已删除: "_s + file);
        QFile::remove(file);
        return;
    }
    report_frame_settings::exchangeAll(TIniFile(file), aKept.Controls, false);
}

void TReportFrameForm::storeSettings(const TKeptSettings& aKept) const
{
    const QString file = TReportFrameLogic::LayoutFile(stationFolder(), aKept.Name);
    if (file.isEmpty())
        return;
    saveAtClose(u"TReportFrameForm settings "_s + file, [&] {
        QDir().mkpath(QFileInfo(file).absolutePath());
        // Unlike storeLayout this does not delete the file first, so sections of controls that are
        // not in the list stay.
        report_frame_settings::exchangeAll(TIniFile(file), aKept.Controls, true);
    });
}

// ---- templates

void TReportFrameForm::UseTemplates(const QString& aFolder, const QString& aPattern)
{
    m_templateFolder = aFolder;
    cbReportFile->clear();
    cbReportFile->addItems(
        TReportFrameLogic::TemplateFiles(QDir(stationFolder()).filePath(aFolder), aPattern));
    // With no matching file the list is empty; unless UseTemplateFile named a file, TemplateFile
    // then returns an empty path and the design and print buttons do nothing.
    if (cbReportFile->count() > 0)
        cbReportFile->setCurrentIndex(0);
    pnlTemplate->show();
}

QString TReportFrameForm::TemplateFile() const
{
    if (!m_templateFile.isEmpty())
        return QDir(stationFolder()).filePath(m_templateFile);
    if (m_templateFolder.isEmpty() || cbReportFile->currentText().isEmpty())
        return {};
    return QDir(QDir(stationFolder()).filePath(m_templateFolder))
        .filePath(cbReportFile->currentText());
}

void TReportFrameForm::DesignTemplate()
{
    const QString file = TemplateFile();
    if (file.isEmpty())
        return;
    // Sets the working directory back on every way out, an exception included.
    const auto back = qScopeGuard([] { QDir::setCurrent(stationFolder()); });
    // Without a designer the station says where the layout is kept instead of doing nothing.
    if (!TReportsGateway::HasDesigner()) {
        const QString name =
            QString(m_templateFile.isEmpty() ? m_templateFolder + u'/' + cbReportFile->currentText()
                                             : m_templateFile)
                .replace(u'/', u'\\');
        MsgBox(u"本站没有安装报表设计器，无法设计报表。\r请用文本编辑器修改报表文件 "_s + name +
                   u" 后重新打印。"_s,
               MB::ICONINFORMATION);
        return;
    }
    TReportsGateway::DesignTemplate(this, file);
}

bool TReportFrameForm::PrintTemplate()
{
    const QString file = TemplateFile();
    if (file.isEmpty())
        return false;
    const auto back = qScopeGuard([] { QDir::setCurrent(stationFolder()); });
    auto report = std::make_unique<TReport>(QString::fromLatin1(metaObject()->className()));
    report->LoadFromFile(file);
    report->SetMemoFirstLine(u"MemoStartDateTime", dbdtehStart->Text());
    report->SetMemoFirstLine(u"MemoEndDateTime", dbdtehEnd->Text());
    // Runs after the two period memos are filled, so an override may replace them, and before
    // ShowReport prepares the pages.
    PrepareTemplate(*report);
    ShowReport(std::move(report));
    // True means that a template was found and handed to ShowReport, which may still refuse while
    // another report is being prepared.
    return true;
}

TReportPreviewPanel* TReportFrameForm::UsePreviewPanel()
{
    if (!m_preview) {
        m_preview = new TReportPreviewPanel(nullptr, m_bodyWidget);
        m_preview->setObjectName(u"pnlPreview"_s);
        m_body->addWidget(m_preview, 1);
    }
    return m_preview;
}

void TReportFrameForm::ShowReport(std::unique_ptr<TReport> aReport)
{
    if (!aReport)
        return;
    if (!m_preview) {
        m_report = std::move(aReport);
        TReportJob job;
        job.preview = true;
        TReportOutput::Run(*m_report, job);
        return;
    }
    // The window's lock is held while the panel's report is prepared; a refresh meanwhile is
    // told to wait.
    if (m_preparing || !CriticalSection.tryLock()) {
        // The new report is dropped with aReport, and the one in the panel stays.
        MsgBox(u"报表生成中,请稍候..."_s, MB::ICONINFORMATION);
        return;
    }
    // Covers an exception during preparation as well: without it, m_preparing would stay set and
    // every later Refresh would be refused.
    const auto unlock = qScopeGuard([this] {
        m_preparing = false;
        CriticalSection.unlock();
    });
    m_preparing = true;
    // Prepared before the swap, so a failure leaves the old report in the panel.
    PrepareReportWithProgress(*aReport, this);
    // The panel lets go of the old report before it goes.
    std::unique_ptr<TReport> old = std::move(m_report);
    // old keeps the former report alive until SetReport has moved the panel on; a direct
    // assignment would destroy it while the panel still pointed to it. Declared after the guard,
    // it is also destroyed before the lock is released.
    m_report = std::move(aReport);
    m_preview->SetReport(m_report.get());
    HideHint();
}

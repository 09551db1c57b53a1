#include "cxGridMenuUnt.h"

#include "DataSetGrid.h"
#include "GridExport.h"
#include "IniFile.h"
#include "MessageBox.h"
#include "PictureResource.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace {

TcxGridMenuPool::SaveDialog& saveDialog()
{
    static TcxGridMenuPool::SaveDialog dialog = [](const QString& filter, QString& selected) {
        return QFileDialog::getSaveFileName(QApplication::activeWindow(), QString(), QString(),
                                            filter, &selected);
    };
    return dialog;
}

TcxGridMenuPool::PrintPreview& printPreview()
{
    static TcxGridMenuPool::PrintPreview preview = [](TDataSetGrid& grid) {
        QPrintPreviewDialog dialog(&grid);
        QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &grid,
                         [&grid](QPrinter* printer) {
                             GridExport::print(*grid.model(), grid.visibleColumns(), *printer);
                         });
        dialog.exec();
    };
    return preview;
}

QString sortOrderText(int logical, const TDataSetModel& model)
{
    if (model.sortColumn() != logical)
        return u"soNone"_s;
    return model.sortOrder() == Qt::DescendingOrder ? u"soDescending"_s : u"soAscending"_s;
}

} // namespace

void TGridLayoutIni::LoadIni(TDataSetGrid& aGrid, const QString& aFileName)
{
    if (!QFileInfo::exists(aFileName))
        return;
    const TIniFile ini(aFileName);
    QHeaderView* header = aGrid.view()->horizontalHeader();
    int sortColumn = -1;
    int sortIndex = INT_MAX;
    Qt::SortOrder sortOrder = Qt::AscendingOrder;
    const int count = header->count();
    for (int n = 0; n < count; ++n) {
        const QString section = u"Column"_s + QString::number(n);
        const int logical = header->logicalIndex(n);
        header->resizeSection(logical, ini.ReadInteger(section, u"Width"_s, 150));
        // A column the file does not know keeps its place.
        const int target = ini.ReadInteger(section, u"Index"_s, n);
        header->setSectionHidden(logical, !ini.ReadBool(section, u"Visible"_s, true));
        const QString order = ini.ReadString(section, u"SortOrder"_s, u"soNone"_s);
        const int index = ini.ReadInteger(section, u"SortIndex"_s, -1);
        if ((order == u"soAscending"_s || order == u"soDescending"_s) && index < sortIndex) {
            sortIndex = index;
            sortColumn = logical;
            sortOrder = order == u"soDescending"_s ? Qt::DescendingOrder : Qt::AscendingOrder;
        }
        if (target >= 0 && target < count && target != n)
            header->moveSection(n, target);
    }
    if (sortColumn >= 0) {
        aGrid.model()->sortBy(sortColumn, sortOrder);
        header->setSortIndicator(sortColumn, sortOrder);
    }
}

void TGridLayoutIni::SaveIni(const TDataSetGrid& aGrid, const QString& aFileName)
{
    QDir().mkdir(QFileInfo(aFileName).absolutePath());
    const TIniFile ini(aFileName);
    const QHeaderView* header = aGrid.view()->horizontalHeader();
    const TDataSetModel& model = *aGrid.model();
    for (int n = 0; n < header->count(); ++n) {
        const QString section = u"Column"_s + QString::number(n);
        const int logical = header->logicalIndex(n);
        const bool sorted = model.sortColumn() == logical;
        ini.WriteInteger(section, u"GroupIndex"_s, -1);
        ini.WriteInteger(section, u"Width"_s, header->sectionSize(logical));
        ini.WriteInteger(section, u"Index"_s, n);
        ini.WriteBool(section, u"Visible"_s, !header->isSectionHidden(logical));
        ini.WriteString(section, u"SortOrder"_s, sortOrderText(logical, model));
        ini.WriteInteger(section, u"SortIndex"_s, sorted ? 0 : -1);
    }
}

TcxGridMenuPool::TcxGridMenuPool(TDataSetGrid* Grid, bool boolStyle, bool BoolTable)
    : cxGrid(Grid), BStyle(boolStyle), BTable(BoolTable), m_menu(new QMenu(Grid))
{
    initWidgetResources();
    PrintGrid = m_menu->addAction(QIcon(u":/icons/print.png"_s), u"打印表格"_s);
    CopyCell = m_menu->addAction(QIcon(u":/icons/copycell.png"_s), u"复制单元格内容"_s);
    CopyLine = m_menu->addAction(QIcon(u":/icons/copyline.png"_s), u"复制选中行内容"_s);
    DerFiles = m_menu->addAction(QIcon(u":/icons/export.png"_s), u"导出文件"_s);
    AllSelec = m_menu->addAction(QIcon(u":/icons/selectall.png"_s), u"表格全选"_s);
    connect(PrintGrid, &QAction::triggered, this, &TcxGridMenuPool::PrintGridClick);
    connect(CopyCell, &QAction::triggered, this, &TcxGridMenuPool::CopyCellClick);
    connect(CopyLine, &QAction::triggered, this, &TcxGridMenuPool::CopyLineClick);
    connect(DerFiles, &QAction::triggered, this, &TcxGridMenuPool::DerFilesClick);
    connect(AllSelec, &QAction::triggered, this, &TcxGridMenuPool::AllSelecClick);
    connect(m_menu, &QMenu::aboutToShow, this, &TcxGridMenuPool::updateEntries);

    QTableView* view = Grid->view();
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view, &QWidget::customContextMenuRequested, this, [this, view](const QPoint& pos) {
        m_menu->popup(view->viewport()->mapToGlobal(pos));
    });
    Grid->model()->setStandardStyle(BStyle);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    LoadIni();
    updateEntries();
}

TcxGridMenuPool::~TcxGridMenuPool()
{
    if (cxGrid)
        SaveIni();
}

QString TcxGridMenuPool::GetName() const
{
    QString owner;
    for (QWidget* w = cxGrid ? cxGrid->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (w->isWindow() || w->inherits("TFrame")) {
            owner = w->objectName();
            break;
        }
    }
    return owner + u'_' + cxGrid->objectName() + u'_' + cxGrid->view()->objectName();
}

QString TcxGridMenuPool::IniFileName() const
{
    return QDir::currentPath() + u"/GridIni/"_s + GetName() + u".ini"_s;
}

void TcxGridMenuPool::LoadIni()
{
    TGridLayoutIni::LoadIni(*cxGrid, IniFileName());
}

void TcxGridMenuPool::SaveIni()
{
    TGridLayoutIni::SaveIni(*cxGrid, IniFileName());
}

void TcxGridMenuPool::updateEntries()
{
    const bool any = cxGrid && cxGrid->model()->rowCount() > 0;
    for (QAction* a : {PrintGrid, CopyCell, CopyLine, DerFiles, AllSelec})
        a->setEnabled(any);
}

void TcxGridMenuPool::PrintGridClick()
{
    printPreview()(*cxGrid);
}

void TcxGridMenuPool::CopyCellClick()
{
    const QModelIndex current = cxGrid->view()->currentIndex();
    QApplication::clipboard()->clear();
    if (current.isValid())
        QApplication::clipboard()->setText(
            cxGrid->model()->cellText(current.row(), current.column()));
}

void TcxGridMenuPool::CopyLineClick()
{
    QApplication::clipboard()->clear();
    QApplication::clipboard()->setText(
        cxGrid->model()->rowsText(cxGrid->selectedRows(), cxGrid->visibleColumns()));
}

QString TcxGridMenuPool::exportFilter()
{
    return u"EXCEL文件 (*.xlsx);;文本文件 (*.TXT);;HTML文件 (*.HTM)"_s;
}

void TcxGridMenuPool::DerFilesClick()
{
    QString selected;
    QString fileName = saveDialog()(exportFilter(), selected);
    if (fileName.isEmpty())
        return;
    const QList<int> columns = cxGrid->visibleColumns();
    const TDataSetModel& model = *cxGrid->model();
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (selected.startsWith(u"文本文件"_s)) {
        if (suffix.isEmpty())
            fileName += u".txt"_s;
        GridExport::toText(model, columns, fileName);
    } else if (selected.startsWith(u"HTML文件"_s)) {
        if (suffix.isEmpty())
            fileName += u".html"_s;
        GridExport::toHtml(model, columns, fileName);
    } else {
        if (suffix.isEmpty())
            fileName += u".xlsx"_s;
        GridExport::toXlsx(model, columns, fileName);
    }
    MsgBox(u"文件已保存"_s, u"系统提示"_s, MB::ICONWARNING);
}

void TcxGridMenuPool::AllSelecClick()
{
    cxGrid->view()->selectAll();
}

void TcxGridMenuPool::setSaveDialog(SaveDialog aDialog)
{
    saveDialog() = std::move(aDialog);
}

void TcxGridMenuPool::setPrintPreview(PrintPreview aPreview)
{
    printPreview() = std::move(aPreview);
}

/*
 * Keeps a grid's column layout in an INI file and gives the grid a context menu for printing,
 * copying, exporting and selecting. The pool's constructor builds the menu, hands it to the grid
 * and then loads the layout; its destructor saves the layout under the same file name. That name
 * is built from object names, so these must be set before the pool is created and stay unchanged
 * until it goes. Columns are matched by logical number, so a stored layout follows a column's
 * number and not its title.
 */
#include "cxGridMenuUnt.h"

#include "DataSetGrid.h"
#include "GridExport.h"
#include "GuardedConnect.h"
#include "IniFile.h"
#include "MessageBox.h"
#include "PictureResource.h"
#include "WindowServices.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenu>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace {

// LoadIni compares against these same words; a changed spelling here would make stored sorts read
// as unsorted.
QString sortOrderText(Qt::SortOrder aOrder)
{
    return aOrder == Qt::DescendingOrder ? u"soDescending"_s : u"soAscending"_s;
}

} // namespace

// A NUL byte rules out binary data and UTF-16 text. An empty file passes, while a single line such
// as "Width" without "=" fails the whole file.
bool TGridLayoutIni::IsReadable(const QString& aFileName)
{
    QFile file(aFileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = file.readAll();
    if (text.contains('\0'))
        return false;
    for (const QByteArray& raw : text.split('\n')) {
        // Trimming also drops the '\r' of CRLF files, so a section line still ends in ']'.
        const QByteArray line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#') ||
            (line.startsWith('[') && line.endsWith(']')) || line.contains('='))
            continue;
        return false;
    }
    return true;
}

// One pass sets widths and visibility and collects the ranks; order, groups and sorts are applied
// afterwards, once every column's rank is known. Without a file the grid keeps the layout it has.
void TGridLayoutIni::LoadIni(TDataSetGrid& aGrid, const QString& aFileName)
{
    if (!QFileInfo::exists(aFileName))
        return;
    const TIniFile ini(aFileName);
    QHeaderView* header = aGrid.view()->horizontalHeader();
    // rank is the number read from the file; position is the logical number and settles equal
    // ranks.
    struct Ordered {
        int rank;
        int position;
        int logical;
        Qt::SortOrder order;
    };
    QList<Ordered> groups;
    QList<Ordered> sorts;
    QList<Ordered> places;
    const int count = header->count();
    for (int logical = 0; logical < count; ++logical) {
        const QString section = u"Column"_s + QString::number(logical);
        const int group = ini.ReadInteger(section, u"GroupIndex"_s, -1);
        header->resizeSection(logical, ini.ReadInteger(section, u"Width"_s, 150));
        // A column the file does not know keeps its place.
        const int target = ini.ReadInteger(section, u"Index"_s, logical);
        // Qt remembers a section's size when hiding it, so the width set above returns when the
        // column is shown again.
        header->setSectionHidden(logical, !ini.ReadBool(section, u"Visible"_s, true));
        const QString order = ini.ReadString(section, u"SortOrder"_s, u"soNone"_s);
        // A sorted column without a SortIndex ranks as -1, ahead of the numbered ones.
        const int index = ini.ReadInteger(section, u"SortIndex"_s, -1);
        const Qt::SortOrder sortOrder =
            order == u"soDescending"_s ? Qt::DescendingOrder : Qt::AscendingOrder;
        // SaveIni writes -1 for a column that is not grouped, so 0 is already the first group
        // level.
        if (group >= 0)
            groups.append({group, logical, logical, sortOrder});
        if (order == u"soAscending"_s || order == u"soDescending"_s)
            sorts.append({index, logical, logical, sortOrder});
        places.append({target, logical, logical, sortOrder});
    }
    // std::sort does not keep the order of equals, so ties need a rule: of two columns that both
    // store Index 2, the lower logical number comes first.
    const auto byRank = [](const Ordered& a, const Ordered& b) {
        return a.rank != b.rank ? a.rank < b.rank : a.position < b.position;
    };
    // The columns take their stored places from the left: each in turn to the next position.
    std::sort(places.begin(), places.end(), byRank);
    // Stored places 2, 0, 1 for columns 0, 1, 2 sort to columns 1, 2, 0. Column 1 moves to
    // position 0, column 2 to position 1, and column 0 is then already at 2. Positions below n are
    // settled, so a move always comes from the right and leaves them alone.
    for (int n = 0; n < int(places.size()); ++n)
        if (const int from = header->visualIndex(places[n].logical); from != n)
            header->moveSection(from, n);
    std::sort(groups.begin(), groups.end(), byRank);
    std::sort(sorts.begin(), sorts.end(), byRank);
    QList<int> groupColumns;
    for (const Ordered& g : std::as_const(groups))
        groupColumns.append(g.logical);
    QList<TDataSetModel::SortKey> keys;
    for (const Ordered& s : std::as_const(sorts))
        keys.append({s.logical, s.order});
    // A file with neither groups nor sorts leaves the model's present order untouched.
    if (groupColumns.isEmpty() && keys.isEmpty())
        return;
    aGrid.model()->setOrder(groupColumns, keys);
    // The header gets one indicator, that of the leading sort key.
    if (!keys.isEmpty())
        header->setSortIndicator(keys.first().column, keys.first().order);
}

void TGridLayoutIni::SaveIni(const TDataSetGrid& aGrid, const QString& aFileName)
{
    // mkdir creates one level, so the folder above must already exist.
    QDir().mkdir(QFileInfo(aFileName).absolutePath());
    const TIniFile ini(aFileName);
    const QHeaderView* header = aGrid.view()->horizontalHeader();
    const TDataSetModel& model = *aGrid.model();
    const QList<TDataSetModel::SortKey>& keys = model.sortKeys();
    // One section per column of the grid, Index its place on the screen.
    for (int logical = 0; logical < header->count(); ++logical) {
        const QString section = u"Column"_s + QString::number(logical);
        // The place in the key list becomes SortIndex: with keys on columns 4 and 1, Column4
        // stores 0 and Column1 stores 1.
        const auto key = std::find_if(keys.cbegin(), keys.cend(), [&](const auto& k) {
            return k.column == logical;
        });
        const bool sorted = key != keys.cend();
        const bool hidden = header->isSectionHidden(logical);
        ini.WriteInteger(section, u"GroupIndex"_s, int(model.groupColumns().indexOf(logical)));
        // A hidden column measures nothing; it comes back at the usual width when shown.
        ini.WriteInteger(section, u"Width"_s,
                         hidden ? header->defaultSectionSize() : header->sectionSize(logical));
        // Qt gives hidden sections a visual index too, so a hidden column keeps its place among
        // the others.
        ini.WriteInteger(section, u"Index"_s, header->visualIndex(logical));
        ini.WriteBool(section, u"Visible"_s, !hidden);
        ini.WriteString(section, u"SortOrder"_s, sorted ? sortOrderText(key->order) : u"soNone"_s);
        ini.WriteInteger(section, u"SortIndex"_s, sorted ? int(key - keys.cbegin()) : -1);
    }
}

// The menu is a child of the grid, so Qt deletes it with the grid and not with the pool.
TcxGridMenuPool::TcxGridMenuPool(TDataSetGrid* Grid, bool boolStyle, bool BoolTable)
    : cxGrid(Grid), BStyle(boolStyle), BTable(BoolTable), m_menu(new QMenu(Grid))
{
    initWidgetResources();
    PrintGrid = m_menu->addAction(QIcon(u":/icons/print.png"_s), u"打印表格"_s);
    CopyCell = m_menu->addAction(QIcon(u":/icons/copycell.png"_s), u"复制单元格内容"_s);
    CopyLine = m_menu->addAction(QIcon(u":/icons/copyline.png"_s), u"复制选中行内容"_s);
    DerFiles = m_menu->addAction(QIcon(u":/icons/export.png"_s), u"导出文件"_s);
    AllSelec = m_menu->addAction(QIcon(u":/icons/selectall.png"_s), u"表格全选"_s);
    // Printing and exporting write files and talk to printers: their failures are the user's
    // to see, in the exception window.
    guardedConnect(PrintGrid, &QAction::triggered, this, &TcxGridMenuPool::PrintGridClick);
    guardedConnect(CopyCell, &QAction::triggered, this, &TcxGridMenuPool::CopyCellClick);
    guardedConnect(CopyLine, &QAction::triggered, this, &TcxGridMenuPool::CopyLineClick);
    guardedConnect(DerFiles, &QAction::triggered, this, &TcxGridMenuPool::DerFilesClick);
    guardedConnect(AllSelec, &QAction::triggered, this, &TcxGridMenuPool::AllSelecClick);
    // The row count can change between two openings, so the entries are set again each time.
    connect(m_menu, &QMenu::aboutToShow, this, &TcxGridMenuPool::updateEntries);

    QTableView* view = Grid->view();
    Grid->setPopupMenu(m_menu);
    Grid->model()->setStandardStyle(BStyle);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // LoadIni walks the sections the header has now, so the grid's columns must exist before the
    // pool is created.
    LoadIni();
    updateEntries();
}

TcxGridMenuPool::~TcxGridMenuPool()
{
    // The QPointer is null once the grid has been destroyed; there is then no layout left to read
    // and nothing is saved.
    if (cxGrid)
        saveAtClose(u"TcxGridMenuPool::SaveIni "_s + IniFileName(), [this] { SaveIni(); });
}

// Climbs from the grid's parent to the nearest window or TFrame, so a grid inside a frame is named
// after the frame. A grid without a parent leaves the first part empty and the name starts with
// "_".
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
    return stationFolder() + u"/GridIni/"_s + GetName() + u".ini"_s;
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
    // A destroyed grid counts as one without rows: the entries go grey.
    const bool any = cxGrid && cxGrid->model()->rowCount() > 0;
    for (QAction* a : {PrintGrid, CopyCell, CopyLine, DerFiles, AllSelec})
        a->setEnabled(any);
}

void TcxGridMenuPool::PrintGridClick()
{
    // Without a registered preview service the click does nothing.
    if (const auto& preview = windowServices().printPreview)
        preview(*cxGrid);
}

void TcxGridMenuPool::CopyCellClick()
{
    const QModelIndex current = cxGrid->view()->currentIndex();
    // Clearing first means that a click without a current cell leaves the clipboard empty instead
    // of holding older text.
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
    // DerFilesClick recognises the choice by how these entries begin; change both together.
    return u"EXCEL文件 (*.xlsx);;文本文件 (*.TXT);;HTML文件 (*.HTM)"_s;
}

// The chosen filter decides the format; the typed suffix does not. A suffix is added when the name
// has none: "list" under the HTML filter becomes "list.html", while "list.htm" stays. Any filter
// not recognised as text or HTML, an empty one included, gives xlsx.
void TcxGridMenuPool::DerFilesClick()
{
    QString selected;
    const auto& dialog = windowServices().saveDialog;
    QString fileName = dialog ? dialog(exportFilter(), selected) : QString();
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
    // Reached after the export has returned; one that throws skips this message.
    MsgBox(u"文件已保存"_s, u"系统提示"_s, MB::ICONWARNING);
}

void TcxGridMenuPool::AllSelecClick()
{
    cxGrid->view()->selectAll();
}

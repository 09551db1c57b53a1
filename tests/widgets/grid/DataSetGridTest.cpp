#include "grid/DataSetGrid.h"
#include "grid/GridExport.h"
#include "dataset/FieldDef.h"
#include "MessageBox.h"
#include "IniFile.h"
#include "MsgFrm.h"
#include "../Screenshot.h"
#include "grid/cxGridMenuUnt.h"
#include "WindowServices.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A small member list: id, name, balance, a flag.
std::unique_ptr<TClientDataSet> members(int rows = 3)
{
    auto cds = std::make_unique<TClientDataSet>(u"cdsMember"_s);
    cds->AddFieldDef(u"F_ID"_s, ftString, 10);
    cds->AddFieldDef(u"F_NAME"_s, ftWideString, 20);
    cds->AddFieldDef(u"F_MONEY"_s, ftCurrency);
    cds->AddFieldDef(u"F_FLAG"_s, ftInteger);
    cds->CreateDataSet();
    const QString names[] = {u"张三"_s, u"李四"_s, u"王五"_s};
    for (int i = 0; i < rows; ++i)
        cds->AppendRecord({QString::number(i + 1).rightJustified(3, u'0'), names[i % 3],
                           Currency::fromRaw((i + 1) * 125000), i % 2});
    cds->First();
    return cds;
}

// Runs with the station's folder in a temporary one, where "GridIni" is written.
class GridTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        services->programFolder = [this] { return dir.path(); };
        window.setObjectName(u"MemberForm"_s);
        cds = members();
    }

    TDataSetGrid* makeGrid()
    {
        auto* grid = new TDataSetGrid(cds.get(), &window);
        grid->setObjectName(u"cxGrid1"_s);
        return grid;
    }

    QTemporaryDir dir;
    TScopedWindowServices services;
    QWidget window;
    std::unique_ptr<TClientDataSet> cds;
};

} // namespace

TEST(GridFormat, FloatPatterns)
{
    struct Case {
        const char16_t* format;
        qint64 raw;
        const char16_t* text;
    };
    const Case cases[] = {
        {u"0.00", 1234567, u"123.46"},   {u"合计:0.00", 1000000, u"合计:100.00"},
        {u"#,##0.00", 12345678900, u"1,234,567.89"}, {u"0", 25000, u"3"},
        {u"0.##", 12000, u"1.2"},        {u"#,##0", -12345670000, u"-1,234,567"},
        {u"", 15000, u"1.5"},            {u"共0条", 30000, u"共3条"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatFloatPattern(QString::fromUtf16(c.format), Currency::fromRaw(c.raw)),
                  QString::fromUtf16(c.text))
            << QString::fromUtf16(c.format).toStdString();
}

TEST_F(GridTest, ModelPassesTheModelTesterAndReadsThroughItsOwnCursor)
{
    TDataSetModel model(cds.get());
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.columnCount(), 4);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), u"F_NAME"_s);
    cds->SetRecNo(2);
    EXPECT_EQ(model.data(model.index(2, 1)).toString(), u"王五"_s);
    EXPECT_EQ(cds->RecNo(), 2); // the window's cursor stays where it was
    model.sortBy(0, Qt::DescendingOrder);
    EXPECT_EQ(model.cellText(0, 0), u"003"_s);
    model.setFilterText(u"F_FLAG = 0"_s);
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(cds->RecordCount(), 3);
    model.setFilterText(QString());
    EXPECT_EQ(model.rowCount(), 3);
    cds->AppendRecord({u"004"_s, u"赵六"_s, Currency(1), 0});
    EXPECT_EQ(model.rowCount(), 4);
}

// A window's datasets are members, destroyed before the child grids whose models listen to
// them; the model must not unregister from a dataset that is already gone.
TEST_F(GridTest, AModelOutlivingItsDatasetLeavesItAlone)
{
    auto model = std::make_unique<TDataSetModel>(cds.get());
    cds.reset();
    model.reset();
    SUCCEED();
}

TEST_F(GridTest, CheckBoxColumnsAndColoursAndFooters)
{
    TDataSetModel model(cds.get());
    QList<TGridColumn> columns = model.columns();
    columns[3].checkBox = true;
    columns[3].editable = true;
    columns[2].editable = false;
    columns[2].band = u"金额"_s;
    model.setColumns(columns);
    model.setStandardStyle(true);
    model.setCellColor([](TClientDataSet& row, int column, int role) -> std::optional<QColor> {
        if (column == 1 && role == Qt::ForegroundRole && row.FieldByName(u"F_FLAG")->AsInteger())
            return QColor(Qt::red);
        return std::nullopt;
    });
    EXPECT_EQ(model.data(model.index(1, 3), Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_TRUE(model.flags(model.index(1, 3)) & Qt::ItemIsUserCheckable);
    ASSERT_TRUE(model.setData(model.index(0, 3), Qt::Checked, Qt::CheckStateRole));
    cds->First();
    EXPECT_EQ(cds->FieldByName(u"F_FLAG")->AsInteger(), 1);
    EXPECT_EQ(model.data(model.index(1, 1), Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
    EXPECT_EQ(model.data(model.index(1, 2), Qt::BackgroundRole).value<QBrush>().color(),
              QColor(160, 160, 164));
    EXPECT_EQ(model.headerData(3, Qt::Horizontal, Qt::ForegroundRole).value<QBrush>().color(),
              QColor(128, 0, 0));
    model.setFooters({{u"F_ID"_s, TGridFooter::Count, u"共0条"_s},
                      {u"F_MONEY"_s, TGridFooter::Sum, u"合计:0.00"_s}});
    EXPECT_EQ(model.footerText(0), u"共3条"_s);
    EXPECT_EQ(model.footerText(2), u"合计:75.00"_s);
    EXPECT_EQ(model.footerText(1), QString());
}

// Row colours: a cell of its own wins over its row, a colour not given is none (the standard
// grey shows), a painting of the grid asks each row once, and a change of the row, another
// painting or a model outside a grid asks again.
TEST_F(GridTest, RowColoursAreDecidedOncePerRowAndPainting)
{
    TDataSetGrid* grid = makeGrid();
    TDataSetModel& model = *grid->model();
    QList<TGridColumn> columns = model.columns();
    columns[2].editable = false;
    model.setColumns(columns);
    model.setStandardStyle(true);
    int asked = 0;
    model.setRowColors([&asked](TClientDataSet& row) {
        ++asked;
        const bool flag = row.FieldByName(u"F_FLAG")->AsInteger() == 1;
        TDataSetModel::TRowColors c{flag ? QColor(Qt::yellow) : QColor(), QColor(Qt::blue), {}};
        c.Cells.append({1, QColor(), flag ? QColor(Qt::red) : QColor()});
        return c;
    });
    const auto colour = [&](int row, int column, int role) {
        return model.data(model.index(row, column), role).value<QBrush>().color();
    };
    model.beginPaint();
    EXPECT_EQ(colour(1, 0, Qt::BackgroundRole), QColor(Qt::yellow));
    EXPECT_EQ(colour(1, 0, Qt::ForegroundRole), QColor(Qt::blue));
    EXPECT_EQ(colour(1, 1, Qt::ForegroundRole), QColor(Qt::red));
    EXPECT_FALSE(model.data(model.index(1, 1), Qt::BackgroundRole).isValid());
    EXPECT_EQ(colour(1, 2, Qt::BackgroundRole), QColor(Qt::yellow)); // the row's, over the grey
    EXPECT_FALSE(model.data(model.index(0, 1), Qt::ForegroundRole).isValid());
    EXPECT_EQ(colour(0, 2, Qt::BackgroundRole), QColor(160, 160, 164)); // none: read-only grey
    EXPECT_EQ(asked, 2);
    // The row changes within the painting: asked again, with its new colours.
    cds->First();
    cds->Edit();
    cds->FieldByName(u"F_FLAG")->SetAsInteger(1);
    cds->Post();
    model.beginPaint();
    asked = 0;
    EXPECT_EQ(colour(0, 0, Qt::BackgroundRole), QColor(Qt::yellow));
    EXPECT_EQ(colour(0, 3, Qt::BackgroundRole), QColor(Qt::yellow));
    EXPECT_EQ(asked, 1);
    cds->Edit();
    cds->FieldByName(u"F_FLAG")->SetAsInteger(0);
    cds->Post();
    EXPECT_FALSE(model.data(model.index(0, 0), Qt::BackgroundRole).isValid());
    EXPECT_EQ(asked, 2);
    // The grid's table tells its paintings itself.
    window.resize(600, 300);
    grid->resize(600, 300);
    asked = 0;
    grid->view()->viewport()->grab();
    EXPECT_EQ(asked, model.rowCount());
    asked = 0;
    grid->view()->viewport()->grab();
    EXPECT_EQ(asked, model.rowCount());
    // Without a grid's painting every cell asks.
    TDataSetModel alone(cds.get());
    int aloneAsked = 0;
    alone.setRowColors([&aloneAsked](TClientDataSet&) {
        ++aloneAsked;
        return TDataSetModel::TRowColors{QColor(Qt::green), QColor(), {}};
    });
    EXPECT_EQ(alone.data(alone.index(0, 0), Qt::BackgroundRole).value<QBrush>().color(),
              QColor(Qt::green));
    alone.data(alone.index(0, 1), Qt::BackgroundRole);
    EXPECT_EQ(aloneAsked, 2);
    // A cell colour set afterwards replaces the row colours.
    alone.setCellColor([](TClientDataSet&, int, int) -> std::optional<QColor> { return std::nullopt; });
    EXPECT_FALSE(alone.data(alone.index(0, 0), Qt::BackgroundRole).isValid());
    EXPECT_EQ(aloneAsked, 2);
}

// Money 12.50, 25.00, 37.50 in the fixture; the footers must follow every change.
TEST_F(GridTest, FootersFollowEditsFiltersAndReloads)
{
    TDataSetModel model(cds.get());
    model.setFooters({{u"F_ID"_s, TGridFooter::Count, u"共0条"_s},
                      {u"f_money"_s, TGridFooter::Sum, u"0.00"_s},
                      {u"F_FLAG"_s, TGridFooter::Sum, u"0"_s}});
    EXPECT_EQ(model.footerText(2), u"75.00"_s);
    ASSERT_TRUE(model.setData(model.index(0, 2), u"100"_s, Qt::EditRole));
    EXPECT_EQ(model.footerText(2), u"162.50"_s);
    cds->AppendRecord({u"004"_s, u"赵六"_s, Currency(10), 1});
    cds->Last();
    cds->Delete(); // the new row again
    cds->First();
    cds->Edit();
    cds->FieldByName(u"F_MONEY")->Clear(); // a null counts as nothing
    cds->Post();
    EXPECT_EQ(model.footerText(2), u"62.50"_s);
    EXPECT_EQ(model.footerText(3), u"1"_s);

    // A filtered grid sums the rows it shows, and every change again.
    model.setFilterText(u"F_FLAG = 0"_s);
    EXPECT_EQ(model.footerText(0), u"共2条"_s);
    EXPECT_EQ(model.footerText(2), u"37.50"_s);
    ASSERT_TRUE(model.setData(model.index(1, 2), u"1"_s, Qt::EditRole));
    EXPECT_EQ(model.footerText(2), u"1.00"_s);
    model.setFilterText(QString());
    EXPECT_EQ(model.footerText(2), u"26.00"_s);

    // New data loaded into the dataset: the grid and its footers show it, its filter stays.
    model.setFilterText(u"F_FLAG = 1"_s);
    const auto other = members(5);
    cds->Close();
    cds->SetData(other->Data());
    cds->Open();
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.cellText(1, 0), u"004"_s);
    EXPECT_EQ(model.footerText(2), u"75.00"_s);
    model.setFilterText(QString());
    EXPECT_EQ(model.footerText(0), u"共5条"_s);
    EXPECT_EQ(model.footerText(2), u"187.50"_s);
    cds->Close();
    EXPECT_EQ(model.rowCount(), 0);
}

// The rows of a grid are those its dataset shows: the dataset's filter, also one set after
// the grid was made or changed later, with the grid's own filter over it; the window's own
// cursor and filter stay as the window left them.
TEST_F(GridTest, TheGridShowsTheRowsTheDatasetsFilterLetsThrough)
{
    cds->AppendRecord({u"004"_s, u"赵六"_s, Currency(1), 0});
    TDataSetModel model(cds.get());
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    auto shown = [&] {
        QStringList ids;
        for (int r = 0; r < model.rowCount(); ++r)
            ids << model.cellText(r, 0);
        return ids;
    };
    struct Step
    {
        QString source; // the dataset's filter, empty for none
        QString own;    // the grid's own
        QStringList ids;
    };
    const Step steps[] = {
        {u"F_FLAG = 0"_s, {}, {u"001"_s, u"003"_s, u"004"_s}},
        {u"F_FLAG = 0"_s, u"F_ID > '001'"_s, {u"003"_s, u"004"_s}},
        {u"F_ID = '001' or F_ID = '002'"_s, u"F_ID > '001'"_s, {u"002"_s}},
        {{}, u"F_ID > '001'"_s, {u"002"_s, u"003"_s, u"004"_s}},
        {{}, {}, {u"001"_s, u"002"_s, u"003"_s, u"004"_s}},
    };
    for (const Step& step : steps) {
        cds->SetFilter(step.source);
        cds->SetFiltered(!step.source.isEmpty());
        model.setFilterText(step.own);
        EXPECT_EQ(shown(), step.ids)
            << step.source.toStdString() << " / " << step.own.toStdString();
        EXPECT_EQ(model.filterText(), step.own);
        EXPECT_EQ(cds->Filter(), step.source);
    }

    // Records added or changed under a filter show as the filter says.
    cds->SetFilter(u"F_FLAG = 0"_s);
    cds->SetFiltered(true);
    cds->AppendRecord({u"005"_s, u"钱七"_s, Currency(2), 1});
    EXPECT_EQ(shown(), (QStringList{u"001"_s, u"003"_s, u"004"_s}));
    cds->Locate(u"F_ID"_s, OleVariant(u"003"_s));
    cds->Edit();
    cds->FieldByName(u"F_FLAG")->SetAsInteger(1);
    cds->Post();
    EXPECT_EQ(shown(), (QStringList{u"001"_s, u"004"_s}));

    // A grid's own bad filter leaves the dataset's in force.
    EXPECT_ANY_THROW(model.setFilterText(u"F_FLAG ="_s));
    EXPECT_EQ(shown(), (QStringList{u"001"_s, u"004"_s}));
    EXPECT_TRUE(model.filterText().isEmpty());

    // A grid made on a dataset filtered already.
    TDataSetModel later(cds.get());
    EXPECT_EQ(later.rowCount(), 2);
}

// The dataset's OnFilterRecord decides for the grid's rows too, given the grid's row; a
// refresh asks it again after what it depends on changed.
TEST_F(GridTest, TheDatasetsFilterEventDecidesForTheGridsRows)
{
    int minimum = 20;
    cds->OnFilterRecord = [&minimum](TClientDataSet& aRow, bool& aAccept) {
        aAccept = aRow.FieldByName(u"F_MONEY")->AsCurrency() >= Currency(minimum);
    };
    cds->SetFiltered(true);
    TDataSetModel model(cds.get());
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.cellText(0, 0), u"002"_s);
    model.setFilterText(u"F_ID <> '002'"_s);
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.cellText(0, 0), u"003"_s);
    minimum = 0;
    model.refresh();
    EXPECT_EQ(model.rowCount(), 2);
    cds->SetFiltered(false);
    EXPECT_EQ(model.rowCount(), 2); // the grid's own filter alone
    model.setFilterText(QString());
    EXPECT_EQ(model.rowCount(), 3);
}

// A display hook on a field of the dataset gives the grid's text of that column, for the row
// painted (the hook reads the row it is given), also a hook set after the grid was made; the
// value edited is the stored one, and the window's cursor does not move.
TEST_F(GridTest, TheDatasetsDisplayHooksGiveTheGridsTexts)
{
    TDataSetGrid grid(cds.get(), &window);
    TDataSetModel& model = *grid.model();
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(model.cellText(1, 3), u"1"_s);
    cds->FieldByName(u"F_FLAG")->OnGetText = [](TField& aField, QString& aText, bool) {
        aText = aField.AsInteger() == 1
                    ? aField.DataSet()->FieldByName(u"F_NAME")->AsString() + u"√"_s
                    : QString();
    };
    cds->SetRecNo(3);
    model.sortBy(0, Qt::DescendingOrder);
    EXPECT_EQ(model.data(model.index(1, 3)).toString(), u"李四√"_s);
    EXPECT_EQ(model.cellText(0, 3), QString());
    EXPECT_EQ(model.data(model.index(1, 3), Qt::EditRole).toString(), u"1"_s);
    EXPECT_EQ(cds->RecNo(), 3);
    const QString copied = model.rowsText({1}, {0, 3});
    EXPECT_TRUE(copied.endsWith(u"002\t李四√\r\n"_s)) << copied.toStdString();
    cds->FieldByName(u"F_FLAG")->OnGetText = nullptr;
    EXPECT_EQ(model.cellText(1, 3), u"1"_s);
}

// Rows coloured by a value of the row, their text in one colour; the grid's own menu at the
// mouse.
TEST_F(GridTest, RowColoursAndThePopupMenu)
{
    TDataSetGrid grid(cds.get(), &window);
    TDataSetModel& model = *grid.model();
    model.setRowColor(
        [](TClientDataSet& aRow) -> std::optional<QColor> {
            if (aRow.FieldByName(u"F_FLAG")->AsInteger() == 1)
                return QColor(Qt::red);
            return std::nullopt;
        },
        Qt::black);
    EXPECT_EQ(model.data(model.index(1, 0), Qt::BackgroundRole).value<QBrush>().color(),
              QColor(Qt::red));
    EXPECT_FALSE(model.data(model.index(0, 2), Qt::BackgroundRole).isValid());
    EXPECT_EQ(model.data(model.index(0, 2), Qt::ForegroundRole).value<QBrush>().color(),
              QColor(Qt::black));

    QMenu menu;
    menu.addAction(u"手牌锁定"_s);
    grid.setPopupMenu(&menu);
    window.show();
    emit grid.view()->customContextMenuRequested(QPoint(5, 5));
    EXPECT_TRUE(menu.isVisible());
    menu.hide();
}

TEST_F(GridTest, AValueTheDatasetRefusesIsReportedAndAnsweredFalse)
{
    // Whole grid and filtered grid: the view's commit gets false, the dataset stays browsing
    // with the old value, and the exception window comes up once the event loop is back.
    for (const QString& filter : {QString(), u"F_FLAG = 1"_s}) {
        RecordingMsgForm shown;
        TDataSetModel model(cds.get());
        model.setFilterText(filter);
        const QString before = model.cellText(0, 2);
        EXPECT_FALSE(model.setData(model.index(0, 2), u"不是数字"_s, Qt::EditRole));
        EXPECT_EQ(model.cursor().State(), dsBrowse);
        EXPECT_EQ(model.cellText(0, 2), before);
        EXPECT_TRUE(shown.shown().isEmpty());
        QCoreApplication::processEvents();
        ASSERT_EQ(shown.shown().size(), 1) << filter.toStdString();
        EXPECT_TRUE(shown.shown()[0].msg.contains(u"异常类名:"_s));
        // The next edit works as before.
        EXPECT_TRUE(model.setData(model.index(0, 2), u"7"_s, Qt::EditRole));
        EXPECT_EQ(model.cellText(0, 2), u"7"_s);
        cds->Close();
        cds = members();
    }
}

TEST_F(GridTest, FootersSetBeforeTheDataIsLoaded)
{
    TClientDataSet empty(u"cdsMember"_s);
    TDataSetGrid grid(&empty);
    grid.model()->setFooters({{u"F_MONEY"_s, TGridFooter::Sum, u"合计:0.00"_s}});
    empty.SetData(cds->Data());
    grid.model()->setColumns({{u"F_ID"_s, u"编号"_s}, {u"F_MONEY"_s, u"余额"_s}});
    EXPECT_EQ(grid.model()->footerText(1), u"合计:75.00"_s);
    EXPECT_TRUE(grid.footers()->isVisibleTo(&grid));
    cds->First();
    cds->Delete();
    empty.SetData(cds->Data());
    EXPECT_EQ(grid.model()->footerText(1), u"合计:62.50"_s);
}

TEST_F(GridTest, MenuEntriesCopyAndSelectAll)
{
    TDataSetGrid* grid = makeGrid();
    auto* pool = new TcxGridMenuPool(grid, true, true); // freed below, before the grid
    EXPECT_EQ(pool->GetName(), u"MemberForm_cxGrid1_DBView"_s);
    const QList<QAction*> actions = pool->GridMenu()->actions();
    QStringList captions;
    for (QAction* a : actions)
        captions.append(a->text());
    EXPECT_EQ(captions, (QStringList{u"打印表格"_s, u"复制单元格内容"_s, u"复制选中行内容"_s,
                                     u"导出文件"_s, u"表格全选"_s}));
    for (QAction* a : actions)
        EXPECT_TRUE(a->isEnabled());

    grid->model()->setColumns({grid->model()->columns()[0], grid->model()->columns()[1],
                               grid->model()->columns()[2]});
    QTableView* view = grid->view();
    view->selectionModel()->select(view->model()->index(0, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    view->selectionModel()->select(view->model()->index(2, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    pool->CopyLineClick();
    const QString text = QApplication::clipboard()->text();
    EXPECT_EQ(text, u"F_ID\tF_NAME\tF_MONEY\r\n001\t张三\t12.5\r\n003\t王五\t37.5\r\n"_s);
    view->setCurrentIndex(view->model()->index(1, 1));
    pool->CopyCellClick();
    EXPECT_EQ(QApplication::clipboard()->text(), u"李四"_s);
    pool->AllSelecClick();
    EXPECT_EQ(grid->selectedRows(), (QList<int>{0, 1, 2}));
    delete pool;

    cds->EmptyDataSet();
    TcxGridMenuPool empty(grid, true, true);
    for (QAction* a : empty.GridMenu()->actions())
        EXPECT_FALSE(a->isEnabled());
}

TEST_F(GridTest, LayoutIsSavedAndRestoredAndUnknownColumnsKeepTheirPlace)
{
    {
        TDataSetGrid* grid = makeGrid();
        auto pool = std::make_unique<TcxGridMenuPool>(grid, true, true);
        QHeaderView* header = grid->view()->horizontalHeader();
        header->setSectionHidden(1, true);
        header->resizeSection(0, 80);
        grid->model()->sortBy(2, Qt::DescendingOrder);
        pool.reset(); // saves the layout
        delete grid;
    }
    const QString file = dir.path() + u"/GridIni/MemberForm_cxGrid1_DBView.ini"_s;
    ASSERT_TRUE(QFile::exists(file));
    {
        TDataSetGrid* grid = makeGrid();
        auto pool = std::make_unique<TcxGridMenuPool>(grid, true, true);
        QHeaderView* header = grid->view()->horizontalHeader();
        EXPECT_TRUE(header->isSectionHidden(1));
        EXPECT_EQ(header->sectionSize(0), 80);
        EXPECT_EQ(grid->model()->sortColumn(), 2);
        EXPECT_EQ(grid->model()->sortOrder(), Qt::DescendingOrder);
        EXPECT_EQ(grid->model()->cellText(0, 0), u"003"_s);
        pool.reset();
        delete grid;
    }
    // A file without Width for a column, and without any section for the last one.
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("[Column0]\r\nIndex=0\r\n[Column1]\r\nWidth=90\r\nIndex=1\r\n[Column2]\r\nIndex=2\r\n");
    f.close();
    TDataSetGrid* grid = makeGrid();
    TcxGridMenuPool pool(grid, true, true);
    QHeaderView* header = grid->view()->horizontalHeader();
    EXPECT_EQ(header->sectionSize(0), 150);
    EXPECT_EQ(header->sectionSize(1), 90);
    EXPECT_EQ(header->visualIndex(3), 3);
    EXPECT_FALSE(header->isSectionHidden(3));
}

TEST_F(GridTest, LayoutKeepsTheGroupsAndEverySortColumnInTheirOrder)
{
    cds = members(6);
    using K = TDataSetModel::SortKey;
    {
        TDataSetGrid* grid = makeGrid();
        auto pool = std::make_unique<TcxGridMenuPool>(grid, true, true);
        grid->model()->setOrder({1}, {K{2, Qt::DescendingOrder}, K{0, Qt::AscendingOrder}});
        pool.reset();
        delete grid;
    }
    const TIniFile ini(dir.path() + u"/GridIni/MemberForm_cxGrid1_DBView.ini"_s);
    struct Saved {
        int column;
        int group;
        const char16_t* order;
        int sortIndex;
    };
    for (const Saved& c : {Saved{0, -1, u"soAscending", 1}, Saved{1, 0, u"soNone", -1},
                           Saved{2, -1, u"soDescending", 0}, Saved{3, -1, u"soNone", -1}}) {
        const QString section = u"Column%1"_s.arg(c.column);
        EXPECT_EQ(ini.ReadInteger(section, u"GroupIndex"_s, -9), c.group) << c.column;
        EXPECT_EQ(ini.ReadString(section, u"SortOrder"_s, {}), QString::fromUtf16(c.order));
        EXPECT_EQ(ini.ReadInteger(section, u"SortIndex"_s, -9), c.sortIndex) << c.column;
    }

    TDataSetGrid* grid = makeGrid();
    TcxGridMenuPool pool(grid, true, true);
    TDataSetModel& model = *grid->model();
    EXPECT_EQ(model.groupColumns(), QList<int>{1});
    EXPECT_EQ(model.sortKeys(),
              (QList<K>{K{2, Qt::DescendingOrder}, K{0, Qt::AscendingOrder}}));
    // The rows of one name stand together, the largest balance first within each.
    QStringList names;
    for (int r = 0; r < model.rowCount(); ++r) {
        const QString name = model.cellText(r, 1);
        if (names.isEmpty() || names.last() != name)
            names.append(name);
        else
            EXPECT_GT(Currency::fromString(model.cellText(r - 1, 2)),
                      Currency::fromString(model.cellText(r, 2)));
    }
    EXPECT_EQ(names.size(), 3) << names.join(u',').toStdString();
}

TEST_F(GridTest, ExportWritesTheChosenKindAndSaysSo)
{
    TDataSetGrid* grid = makeGrid();
    TcxGridMenuPool pool(grid, true, true);
    RecordingMessageBox box;
    const QString base = dir.path() + u"/out"_s;
    QStringList kinds = {u"文本文件 (*.TXT)"_s, u"HTML文件 (*.HTM)"_s, u"EXCEL文件 (*.xlsx)"_s};
    for (const QString& kind : kinds) {
        services->saveDialog = [&](const QString& filter, QString& selected) {
            EXPECT_EQ(filter, TcxGridMenuPool::exportFilter());
            selected = kind;
            return base;
        };
        pool.DerFilesClick();
    }
    services->saveDialog = [](const QString&, QString&) { return QString(); };
    pool.DerFilesClick(); // cancelled: nothing written, nothing said
    QFile txt(base + u".txt"_s);
    ASSERT_TRUE(txt.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(txt.readAll()).startsWith(u"F_ID\tF_NAME\tF_MONEY\tF_FLAG\r\n001\t张三"_s));
    QFile html(base + u".html"_s);
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(html.readAll()).contains(u"<td>王五</td>"_s));
    QFile xlsx(base + u".xlsx"_s);
    ASSERT_TRUE(xlsx.open(QIODevice::ReadOnly));
    EXPECT_TRUE(xlsx.read(2) == "PK");
    ASSERT_EQ(box.shown().size(), 3);
    EXPECT_EQ(box.shown()[0].text, u"文件已保存"_s);
    EXPECT_EQ(box.shown()[0].caption, u"系统提示"_s);
    EXPECT_EQ(box.shown()[0].flags, MB::ICONWARNING);

    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.path() + u"/print.pdf"_s);
    GridExport::print(*grid->model(), grid->visibleColumns(), printer);
    EXPECT_GT(QFileInfo(dir.path() + u"/print.pdf"_s).size(), 0);
}

TEST_F(GridTest, GridShowsBandsAndFooters)
{
    TDataSetGrid* grid = makeGrid();
    QList<TGridColumn> columns = grid->model()->columns();
    columns[0].caption = u"编号"_s;
    columns[1].caption = u"姓名"_s;
    columns[1].band = u"会员"_s;
    columns[0].band = u"会员"_s;
    columns[2].caption = u"余额"_s;
    columns[2].band = u"金额"_s;
    columns[3].caption = u"标记"_s;
    columns[3].checkBox = true;
    grid->model()->setColumns(columns);
    grid->model()->setFooters({{u"F_ID"_s, TGridFooter::Count, u"共0条"_s},
                               {u"F_MONEY"_s, TGridFooter::Sum, u"合计:0.00"_s}});
    grid->updateStrips();
    window.resize(520, 220);
    grid->resize(520, 220);
    window.show();
    QApplication::processEvents();
    saveScreenshot(window, u"grid"_s);
    EXPECT_TRUE(grid->bands()->isVisible());
    EXPECT_EQ(grid->bands()->texts(), (QStringList{u"会员"_s, u"金额"_s, QString()}));
    EXPECT_EQ(grid->footers()->texts(), (QStringList{u"共3条"_s, QString(), u"合计:75.00"_s, QString()}));
}

TEST_F(GridTest, TheDatasetsLookUpFieldsShowInItsGridRowByRow)
{
    TClientDataSet goods(u"cdsVGoods"_s);
    goods.AddFieldDef(u"F_ID"_s, ftString, 10);
    goods.AddFieldDef(u"F_NAME"_s, ftWideString, 20);
    goods.CreateDataSet();
    goods.AppendRecord({OleVariant(u"G1"_s), OleVariant(u"足浴"_s)});
    goods.AppendRecord({OleVariant(u"G2"_s), OleVariant(u"按摩"_s)});
    TClientDataSet lines(u"cdsConsume"_s);
    lines.AddFields(parseFieldDefs(
        u"F_ID S10, F_GOODSID S10, F_GoodsName S20 (look-up cdsVGoods.F_NAME by F_GOODSID=F_ID)"_s));
    lines.FieldByName(u"F_GoodsName")->SetLookupDataSet(&goods);
    lines.CreateDataSet();
    for (const auto& [id, item] : {std::pair{u"1", u"G1"}, std::pair{u"2", u"G2"},
                                   std::pair{u"3", u"G9"}})
        lines.AppendRecord({OleVariant(QString::fromUtf16(id)), OleVariant(QString::fromUtf16(item)),
                            OleVariant()});
    lines.First();
    TDataSetGrid grid(&lines, &window);
    TDataSetModel& model = *grid.model();
    model.setColumns({{u"F_ID"_s, u"编号"_s}, {u"F_GoodsName"_s, u"项目"_s}});
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.sortBy(0, Qt::DescendingOrder);
    EXPECT_EQ(model.cellText(0, 1), QString());
    EXPECT_EQ(model.cellText(1, 1), u"按摩"_s);
    EXPECT_EQ(model.data(model.index(2, 1)).toString(), u"足浴"_s);
    EXPECT_EQ(lines.RecNo(), 1);
    // A line's new item shows at once.
    lines.Edit();
    lines.FieldByName(u"F_GOODSID"_s)->SetAsString(u"G2"_s);
    lines.Post();
    EXPECT_EQ(model.cellText(2, 1), u"按摩"_s);
}

// A list printed with a look: every page repeats the shaded caption row inside the margins,
// the title in the header band and the page number in the footer band; the rows never run
// into the bands, and a zero distance leaves its band blank.
TEST_F(GridTest, PrintedPagesKeepTheirBandsAndShading)
{
    cds = members(40);
    TDataSetGrid* grid = makeGrid();
    const QRect paper(0, 0, 800, 1200);
    const QRect content = paper.adjusted(100, 100, -100, -100);
    const auto inked = [](const QImage& aPage, const QRect& aArea) {
        for (int y = aArea.top(); y <= aArea.bottom(); ++y)
            for (int x = aArea.left(); x <= aArea.right(); ++x)
                if (qGray(aPage.pixel(x, y)) < 128)
                    return true;
        return false;
    };
    struct Case
    {
        GridExport::TPrintLook look;
        bool header, footer;
        int shade; // grey level inside the first caption cell
    };
    const Case cases[] = {
        {{u"消费券管理"_s, 6.35, 6.35, true}, true, true, 0xd9},
        {{u"消费券管理"_s, 0, 0, false}, false, false, 0xff},
    };
    for (const Case& c : cases) {
        QList<QImage> pages{QImage(paper.size(), QImage::Format_RGB32)};
        pages.back().fill(Qt::white);
        QPainter painter(&pages.back());
        GridExport::paintPages(*grid->model(), grid->visibleColumns(), painter, paper, content, 4.0,
                               c.look, [&] {
                                   painter.end();
                                   pages.append(QImage(paper.size(), QImage::Format_RGB32));
                                   pages.back().fill(Qt::white);
                                   painter.begin(&pages.back());
                               });
        painter.end();
        const int lineHeight = QFontMetrics(QFont()).height() + 6;
        const int rowsPerPage = content.height() / lineHeight - 1;
        ASSERT_EQ(pages.size(), (40 + rowsPerPage - 1) / rowsPerPage);
        for (const QImage& page : pages) {
            // The header band runs from 6.35 mm (25 dots) to the margin, the footer's the same
            // at the bottom; the rows end above the footer band's text.
            EXPECT_EQ(inked(page, QRect(100, 25, 600, 75)), c.header);
            EXPECT_EQ(inked(page, QRect(100, 1101, 600, 74)), c.footer);
            EXPECT_FALSE(inked(page, QRect(0, 0, 800, 25)));
            EXPECT_FALSE(inked(page, QRect(0, 1175, 800, 25)));
            EXPECT_EQ(qGray(page.pixel(content.left() + 2, content.top() + 2)), c.shade);
            EXPECT_TRUE(inked(page, QRect(content.left(), content.top() + lineHeight,
                                          content.width(), lineHeight)));
        }
    }
}

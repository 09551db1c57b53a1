#include "BenchWindows.h"
#include "Cash/CashLineOps.h"
#include "grid/DataSetGrid.h"

#include <QApplication>
#include <QScrollBar>
#include <QTableView>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

// 100,000 consumption lines of the shape the bill grids show.
TClientDataSet& lines()
{
    static TClientDataSet cds(u"cdsConsume"_s);
    static bool built = false;
    if (!built) {
        cds.AddFieldDef(u"F_ID"_s, ftString, 20);
        cds.AddFieldDef(u"F_ROOMID"_s, ftString, 10);
        cds.AddFieldDef(u"F_ITEMNAME"_s, ftWideString, 30);
        cds.AddFieldDef(u"F_PRICE"_s, ftCurrency);
        cds.AddFieldDef(u"F_AMOUNT"_s, ftInteger);
        cds.AddFieldDef(u"F_MONEY"_s, ftCurrency);
        cds.CreateDataSet();
        cds.DisableControls();
        for (int i = 0; i < 100000; ++i)
            cds.AppendRecord({u"001-%1"_s.arg(i, 8, 10, QChar(u'0')), QString::number(100 + i % 300),
                              u"足浴%1"_s.arg(i % 50), Currency::fromRaw(880000 + i % 7 * 10000),
                              1 + i % 3, Currency::fromRaw((880000 + i % 7 * 10000) * (1 + i % 3))});
        cds.EnableControls();
        // As loaded from the server: no pending changes.
        cds.MergeChangeLog();
        cds.First();
        built = true;
    }
    return cds;
}

void BM_ModelReset(benchmark::State& state)
{
    TClientDataSet& cds = lines();
    TDataSetModel model(&cds);
    for (auto _ : state) {
        model.refresh();
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_ModelReset)->Unit(benchmark::kMicrosecond);

// One screen of 40 rows read at a new place each time, as a scroll bar drag does.
void BM_ModelScrollPage(benchmark::State& state)
{
    TClientDataSet& cds = lines();
    TDataSetModel model(&cds);
    int top = 0;
    for (auto _ : state) {
        for (int r = top; r < top + 40; ++r) {
            for (int c = 0; c < model.columnCount(); ++c)
                benchmark::DoNotOptimize(model.data(model.index(r, c)));
        }
        top = (top + 7919) % (model.rowCount() - 40);
    }
}
BENCHMARK(BM_ModelScrollPage)->Unit(benchmark::kMicrosecond);

// The table view painting a page after each scroll step, offscreen.
void BM_GridScrollAndPaint(benchmark::State& state)
{
    TClientDataSet& cds = lines();
    TDataSetGrid grid(&cds);
    grid.resize(900, 700);
    grid.show();
    QScrollBar* bar = grid.view()->verticalScrollBar();
    int value = 0;
    for (auto _ : state) {
        value = (value + 997) % bar->maximum();
        bar->setValue(value);
        benchmark::DoNotOptimize(grid.view()->viewport()->grab());
    }
}
BENCHMARK(BM_GridScrollAndPaint)->Unit(benchmark::kMillisecond);

const QList<TGridFooter> kFooters = {{u"F_ID"_s, TGridFooter::Count, u"共0条"_s},
                                     {u"F_AMOUNT"_s, TGridFooter::Sum, u"#,##0"_s},
                                     {u"F_MONEY"_s, TGridFooter::Sum, u"合计:#,##0.00"_s}};

// The footer strip repainted, as every scroll step and resize of the grid does.
void BM_FooterRepaint(benchmark::State& state)
{
    TClientDataSet& cds = lines();
    TDataSetGrid grid(&cds);
    grid.model()->setFooters(kFooters);
    grid.resize(900, 700);
    grid.show();
    for (auto _ : state)
        benchmark::DoNotOptimize(grid.footers()->grab());
}
BENCHMARK(BM_FooterRepaint)->Unit(benchmark::kMicrosecond);

// One cell edited through the grid, then the footers shown again.
void BM_FooterAfterEdit(benchmark::State& state)
{
    TClientDataSet& cds = lines();
    TDataSetModel model(&cds);
    model.setFooters(kFooters);
    int row = 0;
    for (auto _ : state) {
        model.setData(model.index(row, 4), QString::number(1 + row % 3), Qt::EditRole);
        benchmark::DoNotOptimize(model.footerText(5));
        row = (row + 7919) % model.rowCount();
    }
}
BENCHMARK(BM_FooterAfterEdit)->Unit(benchmark::kMicrosecond);

void BM_SortOnMoney(benchmark::State& state)
{
    TClientDataSet& cds = lines();
    TDataSetModel model(&cds);
    bool descending = false;
    for (auto _ : state) {
        model.sortBy(5, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
        descending = !descending;
        benchmark::DoNotOptimize(model.cellText(0, 5));
    }
}
BENCHMARK(BM_SortOnMoney)->Unit(benchmark::kMillisecond);

// The classic cashier's bill: 200 lines of every kind its colour rules tell apart.
TClientDataSet& billLines()
{
    static TClientDataSet cds(u"cdsConsume"_s);
    static bool built = false;
    if (!built) {
        cds.AddFieldDef(u"F_ID"_s, ftString, 20);
        cds.AddFieldDef(u"F_GoodsName"_s, ftWideString, 30);
        cds.AddFieldDef(u"F_GOODSTYPE1ID"_s, ftString, 10);
        cds.AddFieldDef(u"F_GoodsTypeName"_s, ftWideString, 10);
        cds.AddFieldDef(u"F_STARTDATETIME"_s, ftDateTime);
        cds.AddFieldDef(u"F_ISPRIOR"_s, ftInteger);
        cds.AddFieldDef(u"F_ISTIME"_s, ftString, 2);
        cds.AddFieldDef(u"F_BACKCONSUMEID"_s, ftString, 20);
        cds.AddFieldDef(u"F_TICKETMONEY"_s, ftCurrency);
        cds.AddFieldDef(u"F_TICKETREBATE"_s, ftCurrency);
        cds.AddFieldDef(u"F_AMOUNT"_s, ftCurrency);
        cds.AddFieldDef(u"F_GATHERINGSUM"_s, ftCurrency);
        cds.CreateDataSet();
        cds.DisableControls();
        for (int i = 0; i < 200; ++i) {
            const int kind = i % 7;
            cds.AppendRecord(
                {kind == 0 ? u"-%1"_s.arg(10000 + i) : u"001-%1"_s.arg(i, 6, 10, QChar(u'0')),
                 u"足浴%1"_s.arg(i % 20), kind == 1 ? u"C02"_s : u"C01"_s,
                 kind == 2 ? u"产品"_s : u"服务项目"_s,
                 kind == 1 ? OleVariant() : OleVariant(TDateTime(46000.5)), kind == 3 ? 1 : 0,
                 kind == 4 ? u"√"_s : QString(), kind == 5 ? u"001-000001"_s : QString(),
                 Currency(kind == 6 ? 5 : 0), Currency(kind == 6 ? 80 : 100), Currency(1),
                 Currency(98)});
        }
        cds.EnableControls();
        cds.MergeChangeLog();
        cds.First();
        built = true;
    }
    return cds;
}

// A full repaint of the bill grid with every colour rule decided per cell.
void BM_BillGridColouredRepaint(benchmark::State& state)
{
    TClientDataSet& cds = billLines();
    TDataSetGrid grid(&cds);
    const int ticketColumn = grid.model()->columnOf(u"F_TICKETMONEY"_s);
    grid.model()->setCellColor([ticketColumn](TClientDataSet& aRow, int aColumn,
                                              int aRole) -> std::optional<QColor> {
        TCashLineLook look;
        look.ID = aRow.FieldByName(u"F_ID"_s)->AsString();
        look.GoodsType1ID = aRow.FieldByName(u"F_GOODSTYPE1ID"_s)->AsString();
        look.GoodsTypeName = aRow.FieldByName(u"F_GoodsTypeName"_s)->AsString();
        look.HasStart = !aRow.FieldByName(u"F_STARTDATETIME"_s)->IsNull();
        look.IsPrior = aRow.FieldByName(u"F_ISPRIOR"_s)->AsInteger() == 1;
        look.IsTimeText = aRow.FieldByName(u"F_ISTIME"_s)->AsString();
        look.BackConsumeID = aRow.FieldByName(u"F_BACKCONSUMEID"_s)->AsString();
        look.IsTicketColumn = aColumn == ticketColumn;
        look.TicketMoney = aRow.FieldByName(u"F_TICKETMONEY"_s)->AsCurrency();
        look.TicketRebate = aRow.FieldByName(u"F_TICKETREBATE"_s)->AsString();
        look.NotStartIsFreedGoodType = u"C02,C03"_s;
        look.CardGoodsTypes = u"1,3"_s;
        const TCashLineColors c = TCashLineOps::LineColors(look);
        const QColor& colour = aRole == Qt::BackgroundRole ? c.Brush : c.Font;
        if (colour.isValid())
            return colour;
        return std::nullopt;
    });
    grid.resize(1100, 4200); // every line on the screen at once
    grid.show();
    for (auto _ : state)
        benchmark::DoNotOptimize(grid.view()->viewport()->grab());
}
BENCHMARK(BM_BillGridColouredRepaint)->Unit(benchmark::kMillisecond);

// The same repaint with the colours decided once per row: the line's look read once, the
// ticket column's colours told apart as a cell of its own.
void BM_BillGridColouredRepaintByRow(benchmark::State& state)
{
    TClientDataSet& cds = billLines();
    TDataSetGrid grid(&cds);
    const int ticketColumn = grid.model()->columnOf(u"F_TICKETMONEY"_s);
    grid.model()->setRowColors([ticketColumn](TClientDataSet& aRow) {
        TCashLineLook look;
        look.ID = aRow.FieldByName(u"F_ID"_s)->AsString();
        look.GoodsType1ID = aRow.FieldByName(u"F_GOODSTYPE1ID"_s)->AsString();
        look.GoodsTypeName = aRow.FieldByName(u"F_GoodsTypeName"_s)->AsString();
        look.HasStart = !aRow.FieldByName(u"F_STARTDATETIME"_s)->IsNull();
        look.IsPrior = aRow.FieldByName(u"F_ISPRIOR"_s)->AsInteger() == 1;
        look.IsTimeText = aRow.FieldByName(u"F_ISTIME"_s)->AsString();
        look.BackConsumeID = aRow.FieldByName(u"F_BACKCONSUMEID"_s)->AsString();
        look.TicketMoney = aRow.FieldByName(u"F_TICKETMONEY"_s)->AsCurrency();
        look.TicketRebate = aRow.FieldByName(u"F_TICKETREBATE"_s)->AsString();
        look.NotStartIsFreedGoodType = u"C02,C03"_s;
        look.CardGoodsTypes = u"1,3"_s;
        const TCashLineColors row = TCashLineOps::LineColors(look);
        look.IsTicketColumn = true;
        const TCashLineColors ticket = TCashLineOps::LineColors(look);
        TDataSetModel::TRowColors out{row.Brush, row.Font, {}};
        if (ticket.Brush != row.Brush || ticket.Font != row.Font)
            out.Cells.append({ticketColumn, ticket.Brush, ticket.Font});
        return out;
    });
    grid.resize(1100, 4200); // every line on the screen at once
    grid.show();
    for (auto _ : state)
        benchmark::DoNotOptimize(grid.view()->viewport()->grab());
}
BENCHMARK(BM_BillGridColouredRepaintByRow)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runWindowBenchmarks(argc, argv);
}

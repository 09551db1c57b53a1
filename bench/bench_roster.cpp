#include "BatchDisposeRule.h"
#include "BenchRatio.h"
#include "grid/DataSetGrid.h"

#include "DateTime.h"
#include "dataset/ClientDataSet.h"

#include <QApplication>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace bench_roster {

constexpr int kWorkers = 200;
const QDate kMonth(2026, 3, 1);

// The shop's shifts: early, late and the rest shift whose days stay empty.
TClientDataSet& shifts()
{
    static TClientDataSet cds;
    if (!cds.Active()) {
        cds.AddFieldDef(u"F_ID"_s, ftString, 10);
        cds.AddFieldDef(u"F_NAME"_s, ftString, 20);
        cds.CreateDataSet();
        for (const auto& [id, name] :
             {std::pair{u"S01"_s, u"早班"_s}, std::pair{u"S02"_s, u"晚班"_s},
              std::pair{u"S03"_s, u"休息"_s}})
            cds.AppendRecord({OleVariant(id), OleVariant(name)});
    }
    return cds;
}

// A month's roster rows of 200 workers as automatic rostering builds them before its save:
// a worker number, the carried rotation of the previous month, the days empty.
void rosterRows(TClientDataSet& aRows)
{
    aRows.AddFieldDef(u"F_WORKID"_s, ftString, 20);
    for (int d = 1; d <= 31; ++d)
        aRows.AddFieldDef(u"F_%1"_s.arg(d), ftString, 10);
    for (const char16_t* f :
         {u"F_TMPLASTDISPOSEOPTION", u"F_LASTDISPOSEOPTION", u"F_User", u"F_Remark", u"F_STATE"})
        aRows.AddFieldDef(QString::fromUtf16(f), ftString, 50);
    aRows.AddFieldDef(u"F_LastProcessDate"_s, ftDateTime);
    aRows.CreateDataSet();
    for (int n = 0; n < kWorkers; ++n) {
        aRows.Append();
        aRows.FieldByName(u"F_WORKID")->SetAsString(u"001-%1"_s.arg(n, 4, 10, QChar(u'0')));
        // Two in three carry on a rotation; the others start at the first entry.
        if (n % 3 != 0)
            aRows.FieldByName(u"F_TMPLASTDISPOSEOPTION")
                ->SetAsString(n % 2 ? u"S01:%1:1"_s.arg(n % 4 + 1) : u"S02:-1:2"_s);
        aRows.Post();
    }
}

// Target: the rows of 200 workers laid from their templates (the three kinds by turns),
// before the server call, under 100 ms.
void BM_AutomaticRosteringOf200Workers(benchmark::State& state)
{
    const TDateTime month = TDateTime::fromDate(kMonth);
    const QString kinds[3] = {TBatchDisposeRule::ByDay, TBatchDisposeRule::ByFixup,
                              TBatchDisposeRule::ByWeek};
    const QString lists[3] = {u"S01:5:1,S02:5:2,S03:2:3"_s, u"S01:1:1,S02:11:2,S03:25:3"_s,
                              u"S01:1:1,S02:3:2,S03:6:3"_s};
    int planned = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TClientDataSet rows;
        rosterRows(rows);
        state.ResumeTiming();
        planned = 0;
        int n = 0;
        for (rows.First(); !rows.Eof(); rows.Next(), ++n) {
            QString warning;
            if (TBatchDisposeRule::DisposeByKind(kinds[n % 3], rows, -1, 1, lists[n % 3], month, 0,
                                                 warning, &shifts()))
                ++planned;
        }
    }
    if (planned != kWorkers)
        state.SkipWithError("not every worker was planned");
    state.counters["rows"] = planned;
}
BENCHMARK(BM_AutomaticRosteringOf200Workers)->Unit(benchmark::kMillisecond);

// Target: the roster grid of 200 workers by 31 days filled (the model reset and every day
// cell's shift name read, as the view paints them) under 50 ms.
void BM_FillRosterGridOf200Workers(benchmark::State& state)
{
    TClientDataSet rows;
    rosterRows(rows);
    const TDateTime month = TDateTime::fromDate(kMonth);
    for (rows.First(); !rows.Eof(); rows.Next()) {
        QString warning;
        TBatchDisposeRule::DisposeByKind(TBatchDisposeRule::ByDay, rows, -1, 1,
                                         u"S01:5:1,S02:5:2,S03:2:3"_s, month, 0, warning,
                                         &shifts());
    }
    rows.MergeChangeLog();
    QList<TGridColumn> columns{{u"F_WORKID"_s, u"工号姓名"_s, u"工号姓名"_s}};
    for (int d = 1; d <= 31; ++d) {
        columns.push_back({u"F_%1"_s.arg(d), u"周"_s, u"%1日"_s.arg(d)});
        // The window shows shift names for the stored ids.
        rows.FieldByName(u"F_%1"_s.arg(d))->OnGetText = [](TField& f, QString& text, bool) {
            const OleVariant name = shifts().Lookup(u"F_ID"_s, {f.Value()}, u"F_NAME"_s);
            text = name.isNull() ? QString() : name.toString();
        };
    }
    TDataSetGrid grid(&rows);
    grid.model()->setColumns(columns);
    grid.resize(1366, 700);
    int filled = 0;
    for (auto _ : state) {
        grid.model()->refresh();
        filled = 0;
        TDataSetModel* model = grid.model();
        for (int r = 0; r < model->rowCount(); ++r)
            for (int c = 1; c < model->columnCount(); ++c)
                if (!model->data(model->index(r, c)).toString().isEmpty())
                    ++filled;
    }
    if (filled == 0)
        state.SkipWithError("the grid shows no shift");
    state.counters["cells"] = filled;
}
BENCHMARK(BM_FillRosterGridOf200Workers)->Unit(benchmark::kMillisecond);

} // namespace bench_roster

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return runWithGoals(argc, argv, {}, {}, {},
                        {
                            {"BM_AutomaticRosteringOf200Workers", 100},
                            {"BM_FillRosterGridOf200Workers", 50},
                        });
}

// The shops' ladder commission script on our interpreter: compiling a 60-line script, and
// running it once per row of a 1,000-row worker report (its parameter rows read with Locate
// and its two results written back), as the report's driver does. Goals: compiling under
// 2 ms, the 1,000 rows under 50 ms.

#include "CalCycMoneyRuleUnt.h"
#include "Script.h"

#include "dataset/ClientDataSet.h"

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace bench_script {

constexpr int kRows = 1000;

const char16_t* const kLadderScript =
    u"// 阶梯提成: 点钟分档, 业绩累进, 工龄加成, 不超过最大提成\n"
    u"const\n"
    u"  Steps = 3;\n"
    u"var\n"
    u"  Clocks, Turns, Amount, PerClock, ClockDeduct, AmountDeduct, Total, MaxDeduct: Currency;\n"
    u"  Limits, Rates: array[1..3] of Currency;\n"
    u"  Lower, Part: Currency;\n"
    u"  Months: Double;\n"
    u"  i: Integer;\n"
    u"  Sex: string;\n"
    u"\n"
    u"function ParamValue(const aVarName: string): Currency;\n"
    u"begin\n"
    u"  Result := 0;\n"
    u"  if cds.Locate('F_FIELDVARNAME', aVarName, [loCaseInsensitive]) then\n"
    u"    Result := cds.FieldByName('F_VALUEDEC').AsCurrency;\n"
    u"end;\n"
    u"\n"
    u"procedure SetResult(const aVarName: string; aValue: Currency);\n"
    u"begin\n"
    u"  if cds.Locate('F_FIELDVARNAME', aVarName, [loCaseInsensitive]) then\n"
    u"  begin\n"
    u"    cds.Edit;\n"
    u"    cds.FieldByName('F_VALUEDEC').AsCurrency := aValue;\n"
    u"    cds.Post;\n"
    u"  end;\n"
    u"end;\n"
    u"\n"
    u"begin\n"
    u"  Clocks := ParamValue('VarClock');\n"
    u"  Turns := ParamValue('VarTurn');\n"
    u"  Amount := ParamValue('VarAmount');\n"
    u"  MaxDeduct := ParamValue('VarMaxDeduct');\n"
    u"  Sex := cdsMainData.FieldByName('性别').AsString;\n"
    u"  if Clocks >= 60 then PerClock := 12\n"
    u"  else if Clocks >= 30 then PerClock := 10\n"
    u"  else if Clocks >= 10 then PerClock := 8\n"
    u"  else PerClock := 5;\n"
    u"  ClockDeduct := Clocks * PerClock;\n"
    u"  Limits[1] := 2000; Rates[1] := 0.03;\n"
    u"  Limits[2] := 5000; Rates[2] := 0.05;\n"
    u"  Limits[3] := 99999999; Rates[3] := 0.08;\n"
    u"  Lower := 0;\n"
    u"  for i := 1 to Steps do\n"
    u"  begin\n"
    u"    if Amount <= Lower then Break;\n"
    u"    if Amount < Limits[i] then Part := Amount - Lower else Part := Limits[i] - Lower;\n"
    u"    AmountDeduct := AmountDeduct + Part * Rates[i];\n"
    u"    Lower := Limits[i];\n"
    u"  end;\n"
    u"  Total := ClockDeduct + Turns * 3 + AmountDeduct;\n"
    u"  Months := MonthsBetween(cdsMainData.FieldByName('上岗日期').AsDateTime, Date);\n"
    u"  if Months >= 12 then Total := Total * 1.1\n"
    u"  else if (Months >= 3) and (Sex = '女') then Total := Total + 20;\n"
    u"  if (MaxDeduct > 0) and (Total > MaxDeduct) then Total := MaxDeduct;\n"
    u"  if Total < 0 then\n"
    u"    Total := 0;\n"
    u"  SetResult('VarLadderClockDeduct', ClockDeduct);\n"
    u"  SetResult('VarLadderDeduct', Total);\n"
    u"end.\n";

// The shop scripts' own environment: the date library, the host routines and variables.
const script::Environment& environment()
{
    return CalCycMoneyScriptEnvironment();
}

void parameters(TClientDataSet& ds)
{
    ds.AddFieldDef(u"F_FIELDDISPLAYNAME"_s, ftString, 40);
    ds.AddFieldDef(u"F_FIELDVARNAME"_s, ftString, 40);
    ds.AddFieldDef(u"F_VALUEDEC"_s, ftCurrency);
    ds.CreateDataSet();
    const std::pair<const char16_t*, const char16_t*> rows[] = {
        {u"性别", u"VarSex"},
        {u"工龄", u"VarSeniority"},
        {u"小类名称", u"VarServiceName"},
        {u"最大提成", u"VarMaxDeduct"},
        {u"点钟数", u"VarClock"},
        {u"轮钟数", u"VarTurn"},
        {u"业绩", u"VarAmount"},
        {u"阶梯点钟提成", u"VarLadderClockDeduct"},
        {u"阶梯总提成", u"VarLadderDeduct"}};
    for (const auto& [name, var] : rows)
        ds.AppendRecord({OleVariant(QString::fromUtf16(name)), OleVariant(QString::fromUtf16(var)),
                         OleVariant(Currency(100))});
}

void report(TClientDataSet& ds)
{
    ds.AddFieldDef(u"工号"_s, ftString, 10);
    ds.AddFieldDef(u"性别"_s, ftString, 4);
    ds.AddFieldDef(u"上岗日期"_s, ftDateTime);
    ds.CreateDataSet();
    for (int i = 0; i < kRows; ++i)
        ds.AppendRecord({OleVariant(QString::number(1000 + i)),
                         OleVariant(i % 2 ? u"男"_s : u"女"_s),
                         OleVariant(TDateTime(44000.0 + i))});
}

void BM_CompileLadderScript(benchmark::State& state)
{
    const QString source = QString::fromUtf16(kLadderScript);
    for (auto _ : state) {
        const script::CompileResult r = script::compile(environment(), source);
        if (!r.program)
            state.SkipWithError(r.messages.join(u' ').toStdString().c_str());
        benchmark::DoNotOptimize(r.program);
    }
    state.counters["lines"] = double(source.count(u'\n'));
}
BENCHMARK(BM_CompileLadderScript)->Unit(benchmark::kMicrosecond);

void BM_RunLadderScriptOverReportRows(benchmark::State& state)
{
    const script::CompileResult compiled =
        script::compile(environment(), QString::fromUtf16(kLadderScript));
    if (!compiled.program) {
        state.SkipWithError(compiled.messages.join(u' ').toStdString().c_str());
        return;
    }
    TClientDataSet cds(u"cdsCalMoneyParameterList"_s);
    TClientDataSet rows(u"cdsMain"_s);
    parameters(cds);
    report(rows);
    qint64 steps = 0;
    // Argument 1: under the report's clocks, a row's limit and the report's shared deadline.
    script::Budgets budgets;
    if (state.range(0) == 1) {
        budgets.timeMs = 2000;
        budgets.deadline = std::chrono::steady_clock::now() + std::chrono::hours(1);
        budgets.deadlineMs = 5000;
    }
    for (auto _ : state) {
        for (rows.First(); !rows.Eof(); rows.Next()) {
            script::Run run(compiled.program, budgets);
            run.setDataSet(u"cds"_s, &cds);
            run.setDataSet(u"cdsMainData"_s, &rows);
            const QString error = run.execute();
            if (!error.isEmpty()) {
                state.SkipWithError(error.toStdString().c_str());
                return;
            }
            steps += run.stepsUsed();
        }
    }
    state.counters["rows"] = kRows;
    state.counters["steps_per_row"] = double(steps) / double(state.iterations() * kRows);
}
BENCHMARK(BM_RunLadderScriptOverReportRows)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace bench_script

BENCHMARK_MAIN();

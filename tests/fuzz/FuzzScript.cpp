// The script interpreter: any text compiles or is refused with a message; a
// compiled one runs to its end or to a run error within small budgets, over
// a data set of every kind of field. No text may crash it, hang it or take
// memory beyond its budgets.

#include "Script.h"
#include "ScriptDateLibrary.h"

#include "dataset/ClientDataSet.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace fuzz_script {

const script::Environment& environment()
{
    static const script::Environment env = [] {
        script::Environment e;
        script::registerDateLibrary(e);
        e.addVariable(QStringLiteral("cds"), QStringLiteral("TDATASET"));
        e.addVariable(QStringLiteral("cdsNil"), QStringLiteral("TDATASET"));
        e.addVariable(QStringLiteral("FResult"), QStringLiteral("String"));
        return e;
    }();
    return env;
}

void fill(TClientDataSet& ds)
{
    ds.AddFieldDef(QStringLiteral("F_NAME"), ftString, 20);
    ds.AddFieldDef(QStringLiteral("F_VALUEDEC"), ftCurrency);
    ds.AddFieldDef(QStringLiteral("F_COUNT"), ftInteger);
    ds.AddFieldDef(QStringLiteral("F_DAY"), ftDateTime);
    ds.AddFieldDef(QStringLiteral("F_RATE"), ftFloat);
    ds.CreateDataSet();
    ds.AppendRecord({OleVariant(QStringLiteral("VarClock")), OleVariant(Currency(12)),
                     OleVariant(3), OleVariant(TDateTime(45000.5)), OleVariant(0.25)});
    ds.AppendRecord({OleVariant(QStringLiteral("VarDeduct")), OleVariant(), OleVariant(),
                     OleVariant(), OleVariant()});
}

} // namespace fuzz_script

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const script::CompileResult compiled = script::compile(fuzz_script::environment(), text);
    if (!compiled.program) {
        if (compiled.messages.isEmpty()) {
            std::fprintf(stderr, "fuzz: refused without a message\n");
            std::abort();
        }
        return 0;
    }
    script::Budgets budgets;
    budgets.steps = 20000;
    budgets.stringLength = 1 << 16;
    budgets.arrayElements = 1 << 14;
    budgets.textWork = 1 << 20;
    budgets.rowsAdded = 1000;
    budgets.timeMs = 2000;
    TClientDataSet ds(QStringLiteral("cds"));
    fuzz_script::fill(ds);
    script::Run run(compiled.program, budgets);
    run.setDataSet(QStringLiteral("cds"), &ds);
    const auto start = std::chrono::steady_clock::now();
    const QString error = run.execute();
    // A built-in charges its work after it: the steps may pass the budget by that one charge,
    // never without the run ending on it.
    if (run.stepsUsed() > budgets.steps && error.isEmpty()) {
        std::fprintf(stderr, "fuzz: ran past the step budget\n");
        std::abort();
    }
    if (std::chrono::steady_clock::now() - start >
        std::chrono::milliseconds(budgets.timeMs + 1000)) {
        std::fprintf(stderr, "fuzz: ran past its clock\n");
        std::abort();
    }
    return 0;
}

#pragma once

#include "ScriptValue.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

class TClientDataSet;

// Our interpreter of the Pascal subset the shops' commission and message scripts are written
// in (docs/station/script-language.md). A script reaches nothing but the language's own routines,
// the data sets and routines its host binds; every run is held to budgets of steps, call depth and
// sizes, so a stored script can neither hang nor exhaust the program that runs it.
namespace script {

struct Budgets
{
    qint64 steps = 10'000'000;        // statements, loop rounds, calls and built-ins' work
    int callDepth = 256;              // nested calls of the script's own routines
    qint64 stringLength = 1 << 20;    // characters of one text
    qint64 arrayElements = 1'000'000; // array elements alive at once
    qint64 textWork = 64LL << 20;     // characters of text built in one run
    qint64 stackBytes = 3 << 20;      // machine stack one run may take
    qint64 rowsAdded = 200'000;       // rows appended or inserted into the data sets
    // Wall-clock time of one run in milliseconds; 0 leaves the run to its other budgets.
    qint64 timeMs = 0;
    // An end several runs share (the rows of one report), with the span it stands for; the
    // run stops at whichever of the two ends comes first.
    std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();
    qint64 deadlineMs = 0;
};

// The limits of a script's text, checked before anything runs.
constexpr qsizetype kMaxSourceLength = 1 << 20;
constexpr int kMaxNesting = 400;

class RunContext;

// What a routine of the host receives: its arguments as the declaration types them (var
// parameters are written through ref), and the run, for its budgets.
class NativeCall
{
public:
    NativeCall(RunContext& run, Value* const* args, int count)
        : m_run(run), m_args(args), m_count(count)
    {
    }

    int count() const { return m_count; }
    const Value& arg(int i) const { return *m_args[i]; }
    // A var parameter; write a value of the parameter's type.
    Value& ref(int i) const { return *m_args[i]; }
    QString string(int i) const;
    qint64 integer(int i) const;
    double real(int i) const;
    Currency currency(int i) const;
    bool boolean(int i) const;
    // The data set or field passed; a nil one raises the run error that names it.
    TClientDataSet& dataSet(int i) const;
    TField& field(int i) const;
    // Checks a text the routine built against the run's text budgets and returns it.
    Value text(QString s) const;
    RunContext& run() const { return m_run; }
    // Raises a run error the script may catch.
    [[noreturn]] void fail(const QString& message) const;

private:
    RunContext& m_run;
    Value* const* m_args;
    int m_count;
};

using NativeFunction = std::function<Value(NativeCall&)>;

struct EnvironmentData;

// What a script sees besides the language: routines declared in Pascal and variables of the
// host, in the order the host registers them (a later routine of the same name replaces the
// earlier one). The language's built-in routines and data-access classes are always there.
class Environment
{
public:
    Environment();

    // "function IncDay(ADate: TDateTime; Delta: Integer): TDateTime;". A declaration the
    // compiler cannot read raises std::invalid_argument: it is the host's mistake.
    void addRoutine(const QString& declaration, NativeFunction function);
    // A global variable the host binds before each run ("cds", "TDATASET").
    void addVariable(const QString& name, const QString& typeName);

    const std::shared_ptr<EnvironmentData>& data() const { return m_data; }

private:
    std::shared_ptr<EnvironmentData> m_data;
};

class Program;

struct CompileResult
{
    std::shared_ptr<const Program> program; // null when there are messages
    // "[Error] (12:5): Unknown identifier 'Foo'"
    QStringList messages;
};

// Compiles a script against an environment. The program is immutable: one compiled program
// may serve many runs, on any thread, one run at a time per Run object.
CompileResult compile(const Environment& environment, const QString& source);

// One execution of a compiled program, with its own variables.
class Run
{
public:
    explicit Run(std::shared_ptr<const Program> program, const Budgets& budgets = {});
    ~Run();
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    // Binds a host variable before the run; unknown names are ignored.
    void setDataSet(const QString& variable, TClientDataSet* dataSet);
    void setString(const QString& variable, const QString& value);
    // Runs the main block: empty on success, else "[Runtime Error] (12:5): Division by zero".
    // The script's variables keep what they held when it ended.
    QString execute();
    // A host variable's value after the run (a text variable's text, empty when unknown).
    QString stringValue(const QString& variable) const;
    qint64 stepsUsed() const;

private:
    std::shared_ptr<const Program> m_program;
    std::unique_ptr<RunContext> m_context;
};

} // namespace script

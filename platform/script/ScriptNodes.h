#pragma once

#include "Script.h"
#include "ScriptValue.h"

#include <QHash>

#include <algorithm>
#include <chrono>

#include <memory>
#include <optional>
#include <vector>

// The compiled form of a script: a tree of typed nodes whose names were resolved to slots by
// the compiler, walked by the run. Internal to platform/script.
namespace script {

enum class ParamMode : quint8
{
    Value,
    Const,
    Var
};

struct ParamDecl
{
    QString name;
    const Type* type = nullptr;
    ParamMode mode = ParamMode::Value;
};

struct Signature
{
    QString name;
    std::vector<ParamDecl> params;
    const Type* result = nullptr; // the void type for procedures
    bool isFunction() const;
};

struct NativeDecl
{
    Signature signature;
    NativeFunction function;
};

// A property or method of TDataSet or TField: natives that take the object first.
struct MemberDecl
{
    QString name;
    std::shared_ptr<const NativeDecl> method; // a method, or
    std::shared_ptr<const NativeDecl> getter; // a property (object [, index])
    std::shared_ptr<const NativeDecl> setter; // (object [, index], value); null when read-only
};

struct EnvironmentData
{
    QHash<QString, std::shared_ptr<const NativeDecl>> routines; // lower-case names
    std::vector<std::pair<QString, const Type*>> variables;
    QHash<QString, Value> constants;
    QHash<QString, MemberDecl> dataSetMembers;
    QHash<QString, MemberDecl> fieldMembers;
};

// The language's own routines, constants and data-access classes, shared by every environment.
void addBuiltins(EnvironmentData& env);
void addDataAccess(EnvironmentData& env);
// Reads a routine declaration in the builtin notation (which may use the pseudo types of
// built-in routines). Raises CompileError.
Signature parseSignature(const QString& declaration, bool builtin);

struct Frame
{
    Value* cells = nullptr;
    Value** refs = nullptr;
};

struct Stmt;

class RunContext
{
public:
    using Clock = std::chrono::steady_clock;
    // How many steps go by between two looks at the clock: often enough that a run stops
    // within a millisecond or so of its end, rare enough that the look costs nothing.
    static constexpr qint64 kStepsPerClockCheck = 1024;
    // The characters of text work that cost one step (a scan, a copy, a text built).
    static constexpr qint64 kCharsPerStep = 16;

    RunContext(const Budgets& b) : budgets(b), arrays(std::make_shared<ArrayBudget>())
    {
        arrays->limit = b.arrayElements;
        nextCheck = std::min(budgets.steps, kStepsPerClockCheck);
    }

    void step(SourcePos at)
    {
        pos = at;
        if (++steps > nextCheck)
            checkpoint();
    }
    // Work a routine does beyond its call: rows it touched, characters it scanned.
    void work(qint64 units)
    {
        if (units <= 0)
            return;
        steps += units;
        if (steps > nextCheck)
            checkpoint();
    }
    void workText(qint64 chars) { work(chars / kCharsPerStep); }
    // Sets the clock going: the run ends at its own time limit or the shared deadline, the
    // earlier one.
    void startClock();
    // The step budget and the clock, looked at every kStepsPerClockCheck steps.
    void checkpoint();
    // A text built: held to the length of one text and to the run's text work.
    void checkText(const QString& s)
    {
        checkLength(s.size());
        charge(s.size());
    }
    void checkLength(qint64 n) const
    {
        if (n > budgets.stringLength)
            throw ScriptAbort(QStringLiteral("String length limit of %1 characters exceeded")
                                  .arg(budgets.stringLength));
    }
    void charge(qint64 n)
    {
        textWork += n;
        if (textWork > budgets.textWork)
            throw ScriptAbort(
                QStringLiteral("Text limit of %1 characters exceeded").arg(budgets.textWork));
        workText(n);
    }
    // Rows a script appends or inserts into its data sets.
    void addRow()
    {
        if (++rowsAdded > budgets.rowsAdded)
            throw ScriptAbort(
                QStringLiteral("Row limit of %1 added rows exceeded").arg(budgets.rowsAdded));
    }

    Budgets budgets;
    std::vector<Value> globals;
    Frame* frame = nullptr;
    qint64 steps = 0;
    qint64 textWork = 0;
    qint64 rowsAdded = 0;
    qint64 nextCheck = 0;
    Clock::time_point end = Clock::time_point::max();
    qint64 endMs = 0; // the span the end stands for, for the message
    int depth = 0;
    SourcePos pos;
    const char* stackBase = nullptr;
    std::shared_ptr<ArrayBudget> arrays;
    // The exceptions being handled, innermost last, for "raise;".
    std::vector<ScriptError> handling;
};

// Where a designator's value lives: a variable's stable slot, or an array element, which is
// found again by index before each write (the array may have changed size meanwhile).
struct Ref
{
    Value* slot = nullptr;
    std::shared_ptr<ArrayData> array;
    qint64 index = 0;

    Value& get() const { return slot ? *slot : array->items[size_t(index)]; }
    // After script code ran: the element again, or a run error when it is gone.
    Value& again() const;
};

struct Expr
{
    explicit Expr(const Type* t, SourcePos p) : type(t), pos(p) {}
    virtual ~Expr() = default;
    virtual Value eval(RunContext& ctx) const = 0;
    // Designators (variables, array elements) can be written and passed by var.
    virtual bool isDesignator() const { return false; }
    virtual Ref ref(RunContext& ctx) const;
    // Whether this is the same plain variable as the other expression.
    virtual bool sameVariable(const Expr& other) const { return false; }

    const Type* type;
    SourcePos pos;
    int depth = 1;
    bool constant = false;
};

using ExprPtr = std::unique_ptr<Expr>;

struct LiteralExpr : Expr
{
    LiteralExpr(const Type* t, SourcePos p, Value v) : Expr(t, p), value(std::move(v))
    {
        constant = true;
    }
    Value eval(RunContext&) const override { return value; }
    Value value;
    // A real literal written with at most four decimals: exact as an amount.
    std::optional<Currency> exact;
};

struct SlotExpr : Expr
{
    enum class Where : quint8
    {
        Global,
        Local,
        VarParam
    };
    SlotExpr(const Type* t, SourcePos p, Where w, int s) : Expr(t, p), where(w), slot(s) {}
    Value eval(RunContext& ctx) const override { return *address(ctx); }
    bool isDesignator() const override { return true; }
    Ref ref(RunContext& ctx) const override { return Ref{address(ctx), nullptr, 0}; }
    bool sameVariable(const Expr& other) const override;
    Value* address(RunContext& ctx) const
    {
        switch (where) {
        case Where::Global:
            return &ctx.globals[size_t(slot)];
        case Where::Local:
            return &ctx.frame->cells[slot];
        case Where::VarParam:
            return ctx.frame->refs[slot];
        }
        return nullptr;
    }
    Where where;
    int slot;
};

struct ConvertExpr : Expr
{
    ConvertExpr(const Type* t, ExprPtr in);
    Value eval(RunContext& ctx) const override;
    ExprPtr inner;
};

struct BinaryExpr : Expr
{
    BinaryExpr(const Type* t, SourcePos p, BinaryOp o, ExprPtr l, ExprPtr r);
    Value eval(RunContext& ctx) const override;
    BinaryOp op;
    ExprPtr left, right;
};

// "and" and "or" of booleans stop at the left operand when it decides.
struct ShortCircuitExpr : Expr
{
    ShortCircuitExpr(SourcePos p, bool isAnd, ExprPtr l, ExprPtr r);
    Value eval(RunContext& ctx) const override;
    bool isAnd;
    ExprPtr left, right;
};

struct UnaryExpr : Expr
{
    UnaryExpr(const Type* t, SourcePos p, bool isNot, ExprPtr in);
    Value eval(RunContext& ctx) const override;
    bool isNot;
    ExprPtr inner;
};

struct SetExpr : Expr
{
    struct Item
    {
        ExprPtr low, high; // high null for a single element
    };
    SetExpr(SourcePos p) : Expr(TypePool::set(), p) {}
    Value eval(RunContext& ctx) const override;
    std::vector<Item> items;
};

struct InExpr : Expr
{
    InExpr(SourcePos p, ExprPtr e, ExprPtr s);
    Value eval(RunContext& ctx) const override;
    ExprPtr element, set;
};

struct IndexExpr : Expr
{
    IndexExpr(const Type* t, SourcePos p, ExprPtr b, ExprPtr i);
    Value eval(RunContext& ctx) const override;
    bool isDesignator() const override { return base->type->isArray() && base->isDesignator(); }
    Ref ref(RunContext& ctx) const override;
    ExprPtr base, index;
};

struct ArgCode
{
    ExprPtr expr;
    ParamMode mode = ParamMode::Value;
    const Type* type = nullptr; // the parameter's
};

struct NativeCallExpr : Expr
{
    NativeCallExpr(const Type* t, SourcePos p, std::shared_ptr<const NativeDecl> d,
                   std::vector<ArgCode> a);
    Value eval(RunContext& ctx) const override;
    std::shared_ptr<const NativeDecl> decl;
    std::vector<ArgCode> args;
    // A property read whose setter takes the same arguments and the value.
    std::shared_ptr<const NativeDecl> setter;
    QString memberName;
};

struct RoutineCode
{
    Signature signature;
    SourcePos pos;
    bool defined = false;
    std::vector<int> paramIndex; // per parameter: its slot, or its ref for var ones
    int resultSlot = -1;
    int refCount = 0;
    std::vector<const Type*> slotTypes; // every value slot: parameters, Result, locals
    std::unique_ptr<Stmt> body;
};

struct UserCallExpr : Expr
{
    UserCallExpr(const Type* t, SourcePos p, const RoutineCode* r, std::vector<ArgCode> a);
    Value eval(RunContext& ctx) const override;
    const RoutineCode* routine;
    std::vector<ArgCode> args;
};

enum class Intrinsic : quint8
{
    Length,
    Low,
    High,
    Ord,
    Chr,
    Abs,
    Assigned
};

struct IntrinsicExpr : Expr
{
    IntrinsicExpr(const Type* t, SourcePos p, Intrinsic k, ExprPtr a);
    Value eval(RunContext& ctx) const override;
    Intrinsic kind;
    ExprPtr arg;
};

// Format's "[a, b, c]": the values as they are.
struct ArrayOfConstExpr : Expr
{
    ArrayOfConstExpr(SourcePos p) : Expr(TypePool::arrayOfConst(), p) {}
    Value eval(RunContext& ctx) const override;
    std::vector<ExprPtr> items;
};

// ---- statements

enum class Flow : quint8
{
    Normal,
    Break,
    Continue,
    Exit
};

struct Stmt
{
    explicit Stmt(SourcePos p) : pos(p) {}
    virtual ~Stmt() = default;
    virtual Flow exec(RunContext& ctx) const = 0;
    SourcePos pos;
};

using StmtPtr = std::unique_ptr<Stmt>;

struct ExprStmt : Stmt
{
    ExprStmt(SourcePos p, ExprPtr e) : Stmt(p), expr(std::move(e)) {}
    Flow exec(RunContext& ctx) const override;
    ExprPtr expr;
};

struct AssignStmt : Stmt
{
    AssignStmt(SourcePos p, ExprPtr t, ExprPtr v)
        : Stmt(p), target(std::move(t)), value(std::move(v))
    {
    }
    Flow exec(RunContext& ctx) const override;
    ExprPtr target, value;
};

// "s := s + x" on a text variable: appended in place, so that building a message row by row
// costs the length of the rows, not the square of the message's.
struct AppendStmt : Stmt
{
    AppendStmt(SourcePos p, ExprPtr t, ExprPtr v)
        : Stmt(p), target(std::move(t)), value(std::move(v))
    {
    }
    Flow exec(RunContext& ctx) const override;
    ExprPtr target, value;
};

// "s[i] := c"
struct CharAssignStmt : Stmt
{
    CharAssignStmt(SourcePos p, ExprPtr t, ExprPtr i, ExprPtr v)
        : Stmt(p), target(std::move(t)), index(std::move(i)), value(std::move(v))
    {
    }
    Flow exec(RunContext& ctx) const override;
    ExprPtr target, index, value;
};

struct BlockStmt : Stmt
{
    using Stmt::Stmt;
    Flow exec(RunContext& ctx) const override;
    std::vector<StmtPtr> body;
};

// "if a then … else if b then … else …": a flat chain of branches, tried in order, so that a
// long chain neither nests the compiler nor the run (nor the tree's destruction).
struct IfStmt : Stmt
{
    struct Branch
    {
        SourcePos pos;
        ExprPtr condition;
        StmtPtr then;
    };
    using Stmt::Stmt;
    Flow exec(RunContext& ctx) const override;
    std::vector<Branch> branches;
    StmtPtr otherwise;
};

struct CaseStmt : Stmt
{
    struct Branch
    {
        std::vector<std::pair<qint64, qint64>> ranges;
        std::vector<QString> texts;
        StmtPtr body;
    };
    using Stmt::Stmt;
    Flow exec(RunContext& ctx) const override;
    ExprPtr selector;
    bool textual = false;
    std::vector<Branch> branches;
    StmtPtr otherwise;
};

struct ForStmt : Stmt
{
    using Stmt::Stmt;
    Flow exec(RunContext& ctx) const override;
    ExprPtr variable, from, to;
    bool down = false;
    StmtPtr body;
};

struct WhileStmt : Stmt
{
    using Stmt::Stmt;
    Flow exec(RunContext& ctx) const override;
    ExprPtr condition;
    StmtPtr body;
};

struct RepeatStmt : Stmt
{
    using Stmt::Stmt;
    Flow exec(RunContext& ctx) const override;
    std::vector<StmtPtr> body;
    ExprPtr condition;
};

struct FlowStmt : Stmt
{
    FlowStmt(SourcePos p, Flow f) : Stmt(p), flow(f) {}
    Flow exec(RunContext& ctx) const override;
    Flow flow;
};

// "Exit" or "Exit(value)" in a function.
struct ExitStmt : Stmt
{
    using Stmt::Stmt;
    Flow exec(RunContext& ctx) const override;
    ExprPtr result; // assigned to the Result slot first when given
    int resultSlot = -1;
};

struct TryStmt : Stmt
{
    using Stmt::Stmt;
    Flow exec(RunContext& ctx) const override;
    std::vector<StmtPtr> body;
    std::vector<StmtPtr> handler; // except part
    std::vector<StmtPtr> cleanup; // finally part
    bool isFinally = false;
};

struct RaiseStmt : Stmt
{
    using Stmt::Stmt;
    Flow exec(RunContext& ctx) const override;
    ExprPtr message; // null: raise the exception being handled again
};

struct SetLengthStmt : Stmt
{
    using Stmt::Stmt;
    Flow exec(RunContext& ctx) const override;
    ExprPtr target, length;
};

struct IncDecStmt : Stmt
{
    using Stmt::Stmt;
    Flow exec(RunContext& ctx) const override;
    ExprPtr target, amount; // amount null: 1
    bool decrement = false;
};

Flow runBlock(const std::vector<StmtPtr>& body, RunContext& ctx);

class Program
{
public:
    std::shared_ptr<const EnvironmentData> environment;
    TypePool types;
    std::vector<std::unique_ptr<RoutineCode>> routines;
    std::vector<const Type*> globalTypes;
    std::vector<std::pair<int, Value>> globalInits;
    QHash<QString, int> hostSlots; // lower-case host variable names
    std::unique_ptr<BlockStmt> main;
};

} // namespace script

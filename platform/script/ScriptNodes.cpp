/*
 * Runs the script tree: expression nodes yield values through eval or places through ref, and
 * statement nodes run through exec and report by a Flow whether the block goes on, breaks or
 * leaves the routine. RunContext travels along, carrying the current frame, the source position,
 * the errors being handled and the step, time and depth budgets. Assignments evaluate the value
 * before taking the reference they write through, since script code in the value could resize an
 * array under it. Failures travel as ScriptError, which a script's try can catch, while
 * ScriptAbort for a spent budget passes through it.
 */
#include "ScriptNodes.h"

#include "Exception.h"
#include "dataset/ClientDataSet.h"

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace script {

namespace script_nodes {

[[noreturn]] void outOfBounds(qint64 index)
{
    throw ScriptError(u"Index %1 out of bounds"_s.arg(index));
}

// Depth of a node over up to two children, null counting as 0: children of depth 2 and 5 give 6.
int maxDepth(const Expr* a, const Expr* b = nullptr)
{
    return 1 + std::max(a ? a->depth : 0, b ? b->depth : 0);
}

// Runs a native, turning the failures of the layers below into run errors of the script.
Value callNative(const NativeDecl& decl, NativeCall& call)
{
    try {
        return decl.function(call);
    } catch (const ScriptError&) {
        throw;
    } catch (const ::Exception& e) {
        throw ScriptError(e.message());
    } catch (const std::exception& e) {
        throw ScriptError(exceptionMessage(e));
    }
}

// Var arguments that are array elements travel as a copy written back after the call: the
// callee may resize the array meanwhile.
struct WriteBack
{
    Ref ref;
    Value* temp = nullptr;
};

// Narrows its own copy of the value before moving it in, so if narrowing fails the old content is
// still there.
void store(Value& to, Value v, const Type* type)
{
    values::narrow(v, type);
    to = std::move(v);
}

// Keeps the caller's frame and place while a routine of the script runs.
class FrameScope
{
public:
    FrameScope(RunContext& ctx, Frame* frame) : m_ctx(ctx), m_saved(ctx.frame), m_pos(ctx.pos)
    {
        ctx.frame = frame;
        ++ctx.depth;
    }
    // Runs on errors too, so a script handler further up finds its own frame and depth again.
    ~FrameScope()
    {
        m_ctx.frame = m_saved;
        --m_ctx.depth;
    }
    // Called just on normal return: after an error the position stays at the failing place, where
    // UserCallExpr and TryStmt read it for the error.
    void done() { m_ctx.pos = m_pos; }
    FrameScope(const FrameScope&) = delete;
    FrameScope& operator=(const FrameScope&) = delete;

private:
    RunContext& m_ctx;
    Frame* m_saved;
    SourcePos m_pos;
};

// Puts characters, Booleans and integers on one number line, so that sets, case and for share one
// way of comparing: 'A' is 65 and True is 1. ordinalValue goes back the other way by type.
qint64 ordinalOf(const Value& v)
{
    switch (v.tag()) {
    case Value::Tag::Char:
        return v.ch();
    case Value::Tag::Bool:
        return v.b() ? 1 : 0;
    default:
        return values::toInt(v);
    }
}

Value ordinalValue(const Type* type, qint64 i)
{
    switch (type->kind) {
    case TypeKind::Char:
        return Value::ofChar(char16_t(i));
    case TypeKind::Boolean:
        return Value::ofBool(i != 0);
    default:
        return Value::ofInt(i);
    }
}

} // namespace script_nodes

using namespace script_nodes;

bool Signature::isFunction() const
{
    return result && result->kind != TypeKind::Void;
}

// ---- native calls

void RunContext::startClock()
{
    // Ends at the earlier of the fixed deadline and the time allowance from now. With an allowance
    // of 200 ms, a deadline 1000 ms away gives an end in 200 ms, and one 50 ms away stays the end.
    // endMs follows the choice so that the message names the limit that was hit.
    const auto now = Clock::now();
    end = budgets.deadline;
    endMs = budgets.deadlineMs;
    if (budgets.timeMs > 0 && budgets.deadline - now > std::chrono::milliseconds(budgets.timeMs)) {
        end = now + std::chrono::milliseconds(budgets.timeMs);
        endMs = budgets.timeMs;
    }
    nextCheck = std::min(budgets.steps, steps + kStepsPerClockCheck);
}

void RunContext::checkpoint()
{
    // Tests the limit with >, so exactly the allowed number of steps passes. The clock is read
    // only when an end is set.
    if (steps > budgets.steps)
        throw ScriptAbort(u"Step limit of %1 exceeded"_s.arg(budgets.steps));
    if (end != Clock::time_point::max() && Clock::now() >= end)
        throw ScriptAbort(u"Time limit of %1 ms exceeded"_s.arg(endMs));
    nextCheck = std::min(budgets.steps, steps + kStepsPerClockCheck);
}

QString NativeCall::string(int i) const
{
    return values::toText(arg(i));
}

qint64 NativeCall::integer(int i) const
{
    return values::toInt(arg(i));
}

double NativeCall::real(int i) const
{
    return values::toReal(arg(i));
}

Currency NativeCall::currency(int i) const
{
    return values::toCurrency(arg(i));
}

bool NativeCall::boolean(int i) const
{
    return values::toBool(arg(i));
}

TClientDataSet& NativeCall::dataSet(int i) const
{
    TClientDataSet* ds = arg(i).tag() == Value::Tag::DataSet ? arg(i).dataSet() : nullptr;
    if (!ds)
        fail(u"Data set is nil"_s);
    return *ds;
}

TField& NativeCall::field(int i) const
{
    TField* f = arg(i).tag() == Value::Tag::Field ? arg(i).field() : nullptr;
    if (!f)
        fail(u"Field is nil"_s);
    return *f;
}

Value NativeCall::text(QString s) const
{
    m_run.checkText(s);
    return Value::ofString(std::move(s));
}

void NativeCall::fail(const QString& message) const
{
    throw ScriptError(message);
}

// ---- references

Value& Ref::again() const
{
    // A variable's slot is used as it is, but an array may have been resized since the reference
    // was made, so the index is checked anew. It counts from 0 here, the array's low bound already
    // taken off.
    if (slot)
        return *slot;
    if (!array || index >= array->size())
        outOfBounds(index);
    return array->items[size_t(index)];
}

Ref Expr::ref(RunContext&) const
{
    throw ScriptError(u"Not a variable"_s);
}

bool SlotExpr::sameVariable(const Expr& other) const
{
    const auto* o = dynamic_cast<const SlotExpr*>(&other);
    return o && o->where == where && o->slot == slot;
}

// ---- expressions

ConvertExpr::ConvertExpr(const Type* t, ExprPtr in) : Expr(t, in->pos), inner(std::move(in))
{
    depth = maxDepth(inner.get());
    constant = inner->constant;
}

Value ConvertExpr::eval(RunContext& ctx) const
{
    Value v = values::convert(inner->eval(ctx), type);
    values::narrow(v, type);
    return v;
}

BinaryExpr::BinaryExpr(const Type* t, SourcePos p, BinaryOp o, ExprPtr l, ExprPtr r)
    : Expr(t, p), op(o), left(std::move(l)), right(std::move(r))
{
    depth = maxDepth(left.get(), right.get());
    constant = left->constant && right->constant;
}

Value BinaryExpr::eval(RunContext& ctx) const
{
    Value a = left->eval(ctx);
    Value b = right->eval(ctx);
    // Comparing two texts reads them up to the shorter one's end.
    if (a.tag() == Value::Tag::String && b.tag() == Value::Tag::String)
        ctx.workText(std::min(a.s().size(), b.s().size()));
    Value r = values::binary(op, a, b);
    if (r.tag() == Value::Tag::String)
        ctx.checkText(r.s());
    return r;
}

ShortCircuitExpr::ShortCircuitExpr(SourcePos p, bool a, ExprPtr l, ExprPtr r)
    : Expr(TypePool::boolean(), p), isAnd(a), left(std::move(l)), right(std::move(r))
{
    depth = maxDepth(left.get(), right.get());
    constant = left->constant && right->constant;
}

Value ShortCircuitExpr::eval(RunContext& ctx) const
{
    const bool l = values::toBool(left->eval(ctx));
    // False settles an and, True settles an or; the right side then isn't evaluated, so its calls
    // don't run and its errors can't occur.
    if (isAnd ? !l : l)
        return Value::ofBool(l);
    return Value::ofBool(values::toBool(right->eval(ctx)));
}

UnaryExpr::UnaryExpr(const Type* t, SourcePos p, bool n, ExprPtr in)
    : Expr(t, p), isNot(n), inner(std::move(in))
{
    depth = maxDepth(inner.get());
    constant = inner->constant;
}

Value UnaryExpr::eval(RunContext& ctx) const
{
    const Value v = inner->eval(ctx);
    return isNot ? values::logicalNot(v) : values::negate(v);
}

Value SetExpr::eval(RunContext& ctx) const
{
    auto bits = std::make_shared<std::bitset<256>>();
    for (const Item& item : items) {
        const qint64 low = ordinalOf(item.low->eval(ctx));
        const qint64 high = item.high ? ordinalOf(item.high->eval(ctx)) : low;
        // An upside-down range adds nothing, and as this comes before the bounds check, [300..2]
        // is empty and not an error.
        if (low > high)
            continue;
        if (low < 0 || high > 255)
            throw ScriptError(u"Set element out of range"_s);
        for (qint64 k = low; k <= high; ++k)
            bits->set(size_t(k));
    }
    return Value::ofSet(std::move(bits));
}

InExpr::InExpr(SourcePos p, ExprPtr e, ExprPtr s)
    : Expr(TypePool::boolean(), p), element(std::move(e)), set(std::move(s))
{
    depth = maxDepth(element.get(), set.get());
}

Value InExpr::eval(RunContext& ctx) const
{
    const qint64 k = ordinalOf(element->eval(ctx));
    const Value s = set->eval(ctx);
    // A number outside 0 to 255 is just no member, where SetExpr would fail on it. The bounds come
    // first because test() throws beyond the set's size.
    return Value::ofBool(k >= 0 && k <= 255 && s.set() && s.set()->test(size_t(k)));
}

IndexExpr::IndexExpr(const Type* t, SourcePos p, ExprPtr b, ExprPtr i)
    : Expr(t, p), base(std::move(b)), index(std::move(i))
{
    depth = maxDepth(base.get(), index.get());
}

Value IndexExpr::eval(RunContext& ctx) const
{
    const qint64 i = values::toInt(index->eval(ctx));
    const Value b = base->eval(ctx);
    if (b.tag() == Value::Tag::String || b.tag() == Value::Tag::Char) {
        const QString s = values::toText(b);
        if (i < 1 || i > s.size())
            outOfBounds(i);
        return Value::ofChar(s[qsizetype(i - 1)].unicode());
    }
    const ArrayData* data = b.array().get();
    // Subtracting the low bound gives the place in items: with low 5 and size 3, index 7 is place
    // 2 and index 8 is refused. A null array has no valid index.
    if (!data || i - data->low() < 0 || i - data->low() >= data->size())
        outOfBounds(i);
    return data->items[size_t(i - data->low())];
}

Ref IndexExpr::ref(RunContext& ctx) const
{
    const qint64 i = values::toInt(index->eval(ctx));
    // Recursion handles nested arrays: for a[2][3] the base gives the place of a[2], whose array
    // is then indexed with 3. The result names array and place instead of a pointer, so it can be
    // checked again after a resize.
    const Ref outer = base->ref(ctx);
    const std::shared_ptr<ArrayData>& data = outer.get().array();
    if (!data || i - data->low() < 0 || i - data->low() >= data->size())
        outOfBounds(i);
    return Ref{nullptr, data, i - data->low()};
}

NativeCallExpr::NativeCallExpr(const Type* t, SourcePos p, std::shared_ptr<const NativeDecl> d,
                               std::vector<ArgCode> a)
    : Expr(t, p), decl(std::move(d)), args(std::move(a))
{
    for (const ArgCode& arg : args)
        depth = std::max(depth, arg.expr->depth + 1);
}

// Sizes the fixed arrays in eval, which need no heap allocation of their own; args must not be
// longer, since eval indexes them by its size.
constexpr size_t kMaxNativeArgs = 8;

Value NativeCallExpr::eval(RunContext& ctx) const
{
    std::array<Value, kMaxNativeArgs> values;
    std::array<Value*, kMaxNativeArgs> pointers{};
    std::array<WriteBack, kMaxNativeArgs> writeBacks;
    size_t writes = 0;
    const size_t n = args.size();
    // By-value arguments are evaluated first and references taken afterwards, so script code in a
    // by-value argument can't resize an array once a reference to it is held.
    for (size_t k = 0; k < n; ++k) {
        if (args[k].mode != ParamMode::Var) {
            values[k] = args[k].expr->eval(ctx);
            pointers[k] = &values[k];
        }
    }
    for (size_t k = 0; k < n; ++k) {
        if (args[k].mode != ParamMode::Var)
            continue;
        Ref r = args[k].expr->ref(ctx);
        if (r.slot) {
            pointers[k] = r.slot;
        } else {
            // The native works on a copy of the element, and the loop after the call puts it back;
            // if the call throws, the element isn't written.
            values[k] = r.get();
            pointers[k] = &values[k];
            writeBacks[writes++] = WriteBack{std::move(r), &values[k]};
        }
    }
    // A call of a built-in costs a step besides the work it charges itself.
    ctx.work(1);
    NativeCall call(ctx, pointers.data(), int(n));
    Value result = callNative(*decl, call);
    for (size_t k = 0; k < writes; ++k)
        writeBacks[k].ref.again() = *writeBacks[k].temp;
    return result;
}

UserCallExpr::UserCallExpr(const Type* t, SourcePos p, const RoutineCode* r, std::vector<ArgCode> a)
    : Expr(t, p), routine(r), args(std::move(a))
{
    for (const ArgCode& arg : args)
        depth = std::max(depth, arg.expr->depth + 1);
}

Value UserCallExpr::eval(RunContext& ctx) const
{
    const RoutineCode& r = *routine;
    const char marker = 0;
    // Two guards on recursion: the number of nested calls, and the bytes of machine stack used,
    // estimated by the distance from the stack's base to a local of this call. The subtraction
    // counts on a stack that grows towards lower addresses.
    if (ctx.depth >= ctx.budgets.callDepth ||
        (ctx.stackBase && ctx.stackBase - &marker > ctx.budgets.stackBytes))
        throw ScriptAbort(u"Call depth limit of %1 exceeded"_s.arg(ctx.budgets.callDepth));
    ctx.step(pos);

    // Parameters, locals and the result live in cells made new for this call, so recursion doesn't
    // share them. The vectors get their full size here: refs and writeBacks keep pointers into
    // temps, which growing would break.
    std::vector<Value> cells(r.slotTypes.size());
    std::vector<Value*> refs(size_t(r.refCount));
    std::vector<Value> temps(args.size());
    std::vector<WriteBack> writeBacks;
    for (size_t k = 0; k < args.size(); ++k) {
        const ArgCode& arg = args[k];
        const size_t index = size_t(r.paramIndex[k]);
        if (arg.mode != ParamMode::Var) {
            cells[index] = values::copied(arg.expr->eval(ctx), arg.type);
            continue;
        }
        Ref ref = arg.expr->ref(ctx);
        if (ref.slot) {
            refs[index] = ref.slot;
        } else {
            temps[k] = ref.get();
            refs[index] = &temps[k];
            writeBacks.push_back(WriteBack{std::move(ref), &temps[k]});
        }
    }
    // Cells still empty after the arguments get their type's starting value; a Variant cell stays
    // empty.
    for (size_t s = 0; s < cells.size(); ++s)
        if (cells[s].isEmpty() && r.slotTypes[s]->kind != TypeKind::Variant)
            cells[s] = values::initial(r.slotTypes[s], ctx.arrays);

    Frame frame{cells.data(), refs.data()};
    {
        FrameScope scope(ctx, &frame);
        try {
            // The returned flow is dropped: an Exit has done its work once the body has ended.
            r.body->exec(ctx);
        } catch (ScriptError& e) {
            e.setPos(ctx.pos);
            throw;
        }
        scope.done();
    }
    // Reached just when the body ended without an error, so a failed call doesn't write its copies
    // back. again() throws if the routine shrank the array below the element.
    for (const WriteBack& w : writeBacks)
        w.ref.again() = *w.temp;
    return r.resultSlot >= 0 ? std::move(cells[size_t(r.resultSlot)]) : Value();
}

IntrinsicExpr::IntrinsicExpr(const Type* t, SourcePos p, Intrinsic k, ExprPtr a)
    : Expr(t, p), kind(k), arg(std::move(a))
{
    depth = maxDepth(arg.get());
    constant = arg->constant && kind != Intrinsic::Assigned;
}

Value IntrinsicExpr::eval(RunContext& ctx) const
{
    const Value v = arg->eval(ctx);
    switch (kind) {
    case Intrinsic::Length:
        if (v.tag() == Value::Tag::Array)
            return Value::ofInt(v.array() ? v.array()->size() : 0);
        return Value::ofInt(values::toText(v).size());
    case Intrinsic::Low:
    case Intrinsic::High: {
        if (v.tag() == Value::Tag::String)
            return Value::ofInt(kind == Intrinsic::Low ? 1 : v.s().size());
        // A null array counts as low 0 and size 0, so High gives -1 and a loop from Low to High
        // doesn't run. For an empty text High is 0.
        const qint64 low = v.array() ? v.array()->low() : 0;
        const qint64 size = v.array() ? v.array()->size() : 0;
        return Value::ofInt(kind == Intrinsic::Low ? low : low + size - 1);
    }
    case Intrinsic::Ord:
        return Value::ofInt(ordinalOf(v));
    case Intrinsic::Chr: {
        const qint64 code = values::toInt(v);
        if (code < 0 || code > 0xFFFF)
            throw ScriptError(u"Character code %1 out of range"_s.arg(code));
        return Value::ofChar(char16_t(code));
    }
    case Intrinsic::Abs:
        switch (v.tag()) {
        case Value::Tag::Int:
        case Value::Tag::Currency:
            return (v.tag() == Value::Tag::Int ? v.i() < 0 : v.c() < Currency()) ? values::negate(v)
                                                                                 : v;
        default:
            return Value::ofReal(std::abs(values::toReal(v)));
        }
    case Intrinsic::Assigned:
        return Value::ofBool(v.tag() == Value::Tag::DataSet ? v.dataSet() != nullptr
                             : v.tag() == Value::Tag::Field ? v.field() != nullptr
                                                            : (v.array() && v.array()->size() > 0));
    }
    return {};
}

Value ArrayOfConstExpr::eval(RunContext& ctx) const
{
    auto data = std::make_shared<ArrayData>(ctx.arrays, 0);
    data->resize(qint64(items.size()), Value());
    for (size_t k = 0; k < items.size(); ++k)
        data->items[k] = items[k]->eval(ctx);
    return Value::ofArray(std::move(data));
}

// ---- statements

Flow runBlock(const std::vector<StmtPtr>& body, RunContext& ctx)
{
    for (const StmtPtr& s : body) {
        const Flow f = s->exec(ctx);
        // The first statement that isn't Normal ends the block, and its flow goes up until a loop
        // takes the Break or the routine call takes the Exit.
        if (f != Flow::Normal)
            return f;
    }
    return Flow::Normal;
}

Flow ExprStmt::exec(RunContext& ctx) const
{
    ctx.step(pos);
    expr->eval(ctx);
    return Flow::Normal;
}

Flow AssignStmt::exec(RunContext& ctx) const
{
    ctx.step(pos);
    Value v = values::copied(value->eval(ctx), target->type);
    store(target->ref(ctx).get(), std::move(v), target->type);
    return Flow::Normal;
}

Flow AppendStmt::exec(RunContext& ctx) const
{
    ctx.step(pos);
    // The text as it was before the tail ran (a call in the tail may change the variable); it
    // shares the variable's characters, so holding it costs nothing.
    Value before = target->ref(ctx).get();
    const QString add = values::toText(value->eval(ctx));
    Value& v = target->ref(ctx).get();
    ctx.checkLength(before.s().size() + add.size());
    ctx.charge(add.size());
    // Still the same characters means the tail didn't change the variable. Appending in place
    // needs the text unshared, so the second holder is let go first; otherwise each append would
    // copy the whole text, and a loop of them would take quadratic time.
    if (v.tag() == Value::Tag::String && v.s().isSharedWith(before.s()) &&
        v.s().size() == before.s().size()) {
        before = Value(); // the variable holds its text alone again: appended in place
        v.s() += add;
    } else {
        // The tail changed the variable, so the result is built from the text as it was read
        // first, as a plain s := s + tail would.
        v = Value::ofString(before.s() + add);
    }
    return Flow::Normal;
}

Flow CharAssignStmt::exec(RunContext& ctx) const
{
    ctx.step(pos);
    const Value c = value->eval(ctx);
    const qint64 i = values::toInt(index->eval(ctx));
    QString& s = target->ref(ctx).get().s();
    if (i < 1 || i > s.size())
        outOfBounds(i);
    s[qsizetype(i - 1)] = QChar(c.ch());
    return Flow::Normal;
}

Flow BlockStmt::exec(RunContext& ctx) const
{
    return runBlock(body, ctx);
}

Flow IfStmt::exec(RunContext& ctx) const
{
    for (const Branch& b : branches) {
        ctx.step(b.pos);
        if (values::toBool(b.condition->eval(ctx)))
            return b.then ? b.then->exec(ctx) : Flow::Normal;
    }
    return otherwise ? otherwise->exec(ctx) : Flow::Normal;
}

Flow CaseStmt::exec(RunContext& ctx) const
{
    ctx.step(pos);
    const Value v = selector->eval(ctx);
    // The first branch that matches wins, and a matching branch without a body ends the statement
    // without running the else part.
    if (textual) {
        const QString s = values::toText(v);
        for (const Branch& b : branches)
            if (std::find(b.texts.begin(), b.texts.end(), s) != b.texts.end())
                return b.body ? b.body->exec(ctx) : Flow::Normal;
    } else {
        const qint64 k = ordinalOf(v);
        for (const Branch& b : branches)
            for (const auto& [low, high] : b.ranges)
                if (k >= low && k <= high)
                    return b.body ? b.body->exec(ctx) : Flow::Normal;
    }
    return otherwise ? otherwise->exec(ctx) : Flow::Normal;
}

Flow ForStmt::exec(RunContext& ctx) const
{
    ctx.step(pos);
    const qint64 first = ordinalOf(from->eval(ctx));
    const qint64 last = ordinalOf(to->eval(ctx));
    // Both bounds are read once, so changing them in the body has no effect. An empty range leaves
    // the variable untouched.
    if (down ? first < last : first > last)
        return Flow::Normal;
    Value* counter = variable->ref(ctx).slot;
    for (qint64 i = first;; down ? --i : ++i) {
        // Written from i each round, so an assignment to the variable in the body doesn't alter
        // the number of rounds.
        store(*counter, ordinalValue(variable->type, i), variable->type);
        ctx.step(pos);
        const Flow f = body ? body->exec(ctx) : Flow::Normal;
        if (f == Flow::Break)
            break;
        if (f == Flow::Exit)
            return f;
        // Tested before i moves on, so i doesn't step past the end: 3 downto 1 stores 3, 2, 1 and
        // stops. A comparison in the loop head would need one step more, which could overflow at
        // the largest integer.
        if (i == last)
            break;
    }
    return Flow::Normal;
}

Flow WhileStmt::exec(RunContext& ctx) const
{
    ctx.step(pos);
    while (values::toBool(condition->eval(ctx))) {
        const Flow f = body ? body->exec(ctx) : Flow::Normal;
        if (f == Flow::Break)
            break;
        if (f == Flow::Exit)
            return f;
        // Charged per round, so a loop with an empty body still uses up the step budget and can be
        // stopped.
        ctx.step(pos);
    }
    return Flow::Normal;
}

Flow RepeatStmt::exec(RunContext& ctx) const
{
    for (;;) {
        ctx.step(pos);
        const Flow f = runBlock(body, ctx);
        if (f == Flow::Break)
            break;
        if (f == Flow::Exit)
            return f;
        // Reached after flows other than Break and Exit too, so leaving the rest of the body early
        // still leads to the test, which ends the loop when true.
        if (values::toBool(condition->eval(ctx)))
            break;
    }
    return Flow::Normal;
}

Flow FlowStmt::exec(RunContext& ctx) const
{
    ctx.step(pos);
    return flow;
}

Flow ExitStmt::exec(RunContext& ctx) const
{
    ctx.step(pos);
    if (result)
        store(ctx.frame->cells[resultSlot], result->eval(ctx), result->type);
    return Flow::Exit;
}

Flow TryStmt::exec(RunContext& ctx) const
{
    ctx.step(pos);
    if (isFinally) {
        Flow f = Flow::Normal;
        try {
            f = runBlock(body, ctx);
        } catch (ScriptAbort&) {
            // A spent budget skips the cleanup too, or a script could go on working in its finally
            // parts.
            throw;
        } catch (ScriptError& e) {
            // The position is noted first because the cleanup moves it. The cleanup's flow is
            // dropped, so the error goes on; an error raised in the cleanup takes its place.
            e.setPos(ctx.pos);
            runBlock(cleanup, ctx);
            throw;
        }
        const Flow c = runBlock(cleanup, ctx);
        // Without an error, an Exit or Break in the cleanup overrides the flow of the body.
        return c != Flow::Normal ? c : f;
    }
    std::optional<ScriptError> caught;
    try {
        return runBlock(body, ctx);
    } catch (ScriptAbort&) {
        throw;
    } catch (ScriptError& e) {
        e.setPos(ctx.pos);
        // Copied out so that the handler runs after the catch block is left, not inside it.
        caught = e;
    }
    // A stack, since a handler may contain another try; a bare raise takes the top. Pop removes
    // the entry even when the handler throws or leaves early.
    ctx.handling.push_back(*caught);
    struct Pop
    {
        RunContext& c;
        ~Pop() { c.handling.pop_back(); }
    } pop{ctx};
    return runBlock(handler, ctx);
}

Flow RaiseStmt::exec(RunContext& ctx) const
{
    ctx.step(pos);
    if (!message) {
        if (ctx.handling.empty())
            throw ScriptError(u"Re-raising an exception only allowed in exception handler"_s);
        throw ctx.handling.back();
    }
    throw ScriptError(values::toText(message->eval(ctx)));
}

Flow SetLengthStmt::exec(RunContext& ctx) const
{
    ctx.step(pos);
    const qint64 n = values::toInt(length->eval(ctx));
    Value& v = target->ref(ctx).get();
    if (target->type->kind == TypeKind::String) {
        ctx.checkLength(n);
        ctx.charge(std::max<qint64>(n, 0));
        v.s().resize(qsizetype(std::max<qint64>(n, 0)), u' ');
        return Flow::Normal;
    }
    // A dynamic array is shared: the resized one is this variable's own copy.
    const Value fill = values::initial(target->type->element, ctx.arrays);
    auto data = std::make_shared<ArrayData>(ctx.arrays, 0);
    const ArrayData* old = v.array().get();
    const qint64 keep = old ? std::min<qint64>(old->size(), n < 0 ? 0 : n) : 0;
    data->resize(n, fill);
    // Filling with one value would make the new elements share a single inner array, so each gets
    // its own. Growing from 2 to 5 makes three, for places 2 to 4.
    if (target->type->element->kind == TypeKind::StaticArray)
        for (qint64 k = keep; k < n; ++k)
            data->items[size_t(k)] = values::initial(target->type->element, ctx.arrays);
    for (qint64 k = 0; k < keep; ++k)
        data->items[size_t(k)] = old->items[size_t(k)];
    target->ref(ctx).again() = Value::ofArray(std::move(data));
    return Flow::Normal;
}

Flow IncDecStmt::exec(RunContext& ctx) const
{
    ctx.step(pos);
    const qint64 by = amount ? values::toInt(amount->eval(ctx)) : 1;
    Value& v = target->ref(ctx).get();
    // A character is stepped through its code: 'a' plus 2 is 99, turned back into 'c'. store()
    // then narrows the result to the variable's type.
    Value r =
        values::binary(decrement ? BinaryOp::Sub : BinaryOp::Add,
                       v.tag() == Value::Tag::Char ? Value::ofInt(v.ch()) : v, Value::ofInt(by));
    if (target->type->kind == TypeKind::Char)
        r = Value::ofChar(char16_t(r.i()));
    store(v, std::move(r), target->type);
    return Flow::Normal;
}

} // namespace script

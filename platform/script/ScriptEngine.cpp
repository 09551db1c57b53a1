/*
 * Sets up what a script can be compiled against and runs the compiled program. An Environment
 * starts as a copy of the built-in set and then takes the host's routines and variables. A Run
 * keeps the globals of one program: the host binds its variables by name, calls execute and may
 * then read a variable back with stringValue. Script errors and standard exceptions leave execute
 * as text, with an empty string meaning success.
 */
#include "Exception.h"
#include "Script.h"
#include "ScriptNodes.h"

#include <new>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace script {

namespace script_engine {

// Built once, on first use, and never changed afterwards. Each default-constructed Environment
// copies it, so what a host adds stays out of the shared set.
const EnvironmentData& builtins()
{
    static const EnvironmentData data = [] {
        EnvironmentData d;
        addBuiltins(d);
        addDataAccess(d);
        return d;
    }();
    return data;
}

QString runError(const ScriptError& e)
{
    // The message is filled in last, so a "%1" inside it is left alone.
    return u"[Runtime Error] (%1:%2): %3"_s.arg(e.pos().line).arg(e.pos().column).arg(e.message());
}

} // namespace script_engine

Environment::Environment() : m_data(std::make_shared<EnvironmentData>(script_engine::builtins())) {}

void Environment::addRoutine(const QString& declaration, NativeFunction function)
{
    auto decl = std::make_shared<NativeDecl>();
    decl->signature = parseSignature(declaration, false);
    decl->function = std::move(function);
    // Programs compiled before keep the routines they were compiled with.
    if (m_data.use_count() > 1)
        m_data = std::make_shared<EnvironmentData>(*m_data);
    // The key must be taken before decl is moved into the table on the next line.
    const QString name = decl->signature.name.toLower();
    m_data->routines.insert(name, std::move(decl));
}

void Environment::addVariable(const QString& name, const QString& typeName)
{
    const Type* type = TypePool::named(typeName);
    if (!type)
        throw std::invalid_argument("unknown type of a script variable");
    if (m_data.use_count() > 1)
        m_data = std::make_shared<EnvironmentData>(*m_data);
    // Declaring a name again, in whatever case, changes its type in place, so it keeps its
    // position and the list holds no duplicates.
    for (auto& [n, t] : m_data->variables) {
        if (n.compare(name, Qt::CaseInsensitive) == 0) {
            t = type;
            return;
        }
    }
    m_data->variables.emplace_back(name, type);
}

Run::Run(std::shared_ptr<const Program> program, const Budgets& budgets)
    : m_program(std::move(program)), m_context(std::make_unique<RunContext>(budgets))
{
    // Only the host's slots get their initial values here, so that they can be bound before
    // execute; the script's own globals wait until then.
    m_context->globals.resize(m_program->globalTypes.size());
    for (int slot : m_program->hostSlots)
        m_context->globals[size_t(slot)] =
            values::initial(m_program->globalTypes[size_t(slot)], m_context->arrays);
}

Run::~Run() = default;

// An unknown name, or a variable that is not a data set, is passed over silently.
void Run::setDataSet(const QString& variable, TClientDataSet* dataSet)
{
    const int slot = m_program->hostSlots.value(variable.toLower(), -1);
    if (slot >= 0 && m_program->globalTypes[size_t(slot)]->kind == TypeKind::DataSet)
        m_context->globals[size_t(slot)] = Value::ofDataSet(dataSet);
}

void Run::setString(const QString& variable, const QString& value)
{
    const int slot = m_program->hostSlots.value(variable.toLower(), -1);
    if (slot >= 0 && m_program->globalTypes[size_t(slot)]->kind == TypeKind::String)
        m_context->globals[size_t(slot)] = Value::ofString(value);
}

QString Run::execute()
{
    RunContext& ctx = *m_context;
    const char base = 0;
    ctx.stackBase = &base;
    Frame none;
    ctx.frame = &none;
    try {
        ctx.startClock();
        // The host's variables come first and are bound already.
        for (size_t slot = size_t(m_program->hostSlots.size()); slot < ctx.globals.size(); ++slot)
            ctx.globals[slot] = values::initial(m_program->globalTypes[slot], ctx.arrays);
        for (const auto& [slot, value] : m_program->globalInits)
            ctx.globals[size_t(slot)] = value;
        m_program->main->exec(ctx);
        return {};
    } catch (ScriptError& e) {
        // The position reported is the one the context holds when the error arrives; the other
        // handlers take theirs from the same place.
        e.setPos(ctx.pos);
        return script_engine::runError(e);
    } catch (const std::bad_alloc&) {
        ScriptError e(u"Out of memory"_s);
        e.setPos(ctx.pos);
        return script_engine::runError(e);
    } catch (const std::exception& x) {
        ScriptError e(exceptionMessage(x));
        e.setPos(ctx.pos);
        return script_engine::runError(e);
    }
}

// Sees host variables only. A string is returned as it is and other values as text; an unknown
// name, or a value toText refuses with a ScriptError, gives an empty string.
QString Run::stringValue(const QString& variable) const
{
    const int slot = m_program->hostSlots.value(variable.toLower(), -1);
    if (slot < 0)
        return {};
    const Value& v = m_context->globals[size_t(slot)];
    if (v.tag() == Value::Tag::String)
        return v.s();
    try {
        return values::toText(v);
    } catch (const ScriptError&) {
        return {};
    }
}

qint64 Run::stepsUsed() const
{
    return m_context->steps;
}

} // namespace script

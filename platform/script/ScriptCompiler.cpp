/*
 * Turns script text into a tree of typed nodes by recursive descent: the source is cut into
 * tokens, and the parsing methods walk them once, resolving names, checking types and folding
 * constants while they build nodes. Variables become slots in the Program or in the routine being
 * read, so a name must be declared before it is used. The first error throws a CompileError that
 * ends the whole parse; compile() turns it into a message, parseSignature() into
 * std::invalid_argument. The same parser reads host declarations, under flags that change which
 * types it takes.
 */
#include "ScriptLexer.h"
#include "ScriptNodes.h"

#include <algorithm>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace script {

namespace script_compiler {

// What a declared name stands for. A Constant uses value and exact, a Variable uses where and
// slot, and a Routine uses routine, with its result type in type. The fields a kind does not use
// keep their defaults.
struct Symbol
{
    enum class Kind : quint8
    {
        Constant,
        Variable,
        Routine
    };
    Kind kind = Kind::Variable;
    const Type* type = nullptr;
    SlotExpr::Where where = SlotExpr::Where::Global;
    int slot = 0;
    Value value;
    // The amount a real literal spells, kept so that a named constant such as 0.1 can still become
    // an exact Currency; empty for other values.
    std::optional<Currency> exact;
    // Points to an entry of Program::routines. The entries are held by unique_ptr, so the address
    // stays put while that list grows.
    RoutineCode* routine = nullptr;
};

using Scope = QHash<QString, Symbol>;

// Names are case-insensitive: the scopes and the environment's tables are looked up by this
// lower-case form, while messages show the spelling of the source.
QString key(const QString& name)
{
    return name.toLower();
}

bool isIntegerLike(const Type* t)
{
    return t->kind == TypeKind::Integer;
}

// A real literal with at most four decimals and no exponent: an exact amount as well.
std::optional<Currency> exactDecimal(const QString& text)
{
    // An exponent rules out an exact amount, so 1e3 stays a plain real.
    if (text.contains(u'e', Qt::CaseInsensitive))
        return std::nullopt;
    // Counts the digits after the dot: 1.2345 has 6 - 1 - 1 = 4 and passes, 0.12345 has 7 - 1 - 1
    // = 5 and stays a plain real.
    const qsizetype dot = text.indexOf(u'.');
    if (dot >= 0 && text.size() - dot - 1 > 4)
        return std::nullopt;
    return Currency::parse(text);
}

// One object serves one parse: it is built over a source, then compileProgram() or declaration()
// is called once. It writes into the Program it is given and refers to the environment throughout,
// so both must outlive it.
class Compiler
{
public:
    // The whole source is cut into tokens before any parsing. builtin admits the type Number and
    // array of const; declaration refuses the array types a script may use.
    Compiler(const QString& source, Program* program, const EnvironmentData& env, bool builtin,
             bool declaration = false)
        : m_tokens(tokenize(source)), m_program(program), m_env(env), m_builtin(builtin),
          m_declaration(declaration)
    {
    }

    void compileProgram()
    {
        // Host variables come first, as ordinary globals: each takes the index its type gets in
        // globalTypes, and hostSlots records that index under the lower-case name. A script that
        // declares the same global again gets a duplicate identifier error.
        for (const auto& [name, type] : m_env.variables) {
            Symbol s;
            s.type = type;
            s.slot = int(m_program->globalTypes.size());
            m_program->globalTypes.push_back(type);
            m_program->hostSlots.insert(key(name), s.slot);
            m_globals.insert(key(name), s);
        }
        // The heading is optional and its name is dropped, so the script may use the same name for
        // a variable.
        if (accept(Tok::KwProgram)) {
            expect(Tok::Identifier, u"identifier"_s);
            expect(Tok::Semicolon, u"';'"_s);
        }
        declarations();
        auto main = std::make_unique<BlockStmt>(cur().pos);
        expect(Tok::KwBegin, u"'begin'"_s);
        statementList(main->body, {Tok::KwEnd});
        expect(Tok::KwEnd, u"'end'"_s);
        expect(Tok::Dot, u"'.'"_s);
        // A forward declaration may be completed anywhere before the main block, so this can be
        // settled only once the declarations are read. The error points to the forward
        // declaration, and the first one left open is the one reported.
        for (const auto& r : m_program->routines)
            if (!r->defined)
                fail(r->pos, u"Unsatisfied forward declaration: '%1'"_s.arg(r->signature.name));
        m_program->main = std::move(main);
    }

    // Reads a single routine heading. The closing semicolon may be left out, but any further token
    // is an error, so two declarations in one text are refused.
    Signature declaration()
    {
        const bool isFunction = cur().kind == Tok::KwFunction;
        if (!accept(Tok::KwFunction) && !accept(Tok::KwProcedure))
            failHere(u"'procedure' or 'function' expected"_s);
        Signature sig = header(isFunction);
        accept(Tok::Semicolon);
        if (cur().kind != Tok::End)
            failHere(u"End of declaration expected"_s);
        return sig;
    }

private:
    // ---- tokens

    const Token& cur() const { return m_tokens[m_at]; }
    // Looks one token ahead; at the last token it returns that token again instead of running past
    // the end.
    const Token& next() const { return m_tokens[std::min(m_at + 1, m_tokens.size() - 1)]; }
    bool at(Tok k) const { return cur().kind == k; }
    bool accept(Tok k)
    {
        if (!at(k))
            return false;
        advance();
        return true;
    }
    // Stops at the last token, so cur() stays valid however often a rule advances, and a script
    // that breaks off too early fails in the next expect().
    void advance()
    {
        if (m_at + 1 < m_tokens.size())
            ++m_at;
    }
    // Returns the token it passed, not the one now current. The reference stays good because
    // m_tokens does not change after construction.
    const Token& expect(Tok k, const QString& what)
    {
        if (!at(k))
            failHere(u"%1 expected but %2 found"_s.arg(what, found()));
        const Token& t = cur();
        advance();
        return t;
    }
    QString found() const
    {
        const Token& t = cur();
        if (t.kind == Tok::Identifier || t.kind == Tok::KwUnsupported)
            return u"'"_s + t.text + u"'"_s;
        return tokenName(t.kind);
    }
    // For words with a meaning in one place only, such as forward, on, exception and create: they
    // arrive as identifiers and stay free for the script's own names elsewhere.
    bool atIdentifier(QStringView lower) const
    {
        return at(Tok::Identifier) && cur().text.compare(lower, Qt::CaseInsensitive) == 0;
    }

    [[noreturn]] void fail(SourcePos at, const QString& message) const
    {
        throw CompileError{at, message};
    }
    [[noreturn]] void failHere(const QString& message) const { fail(cur().pos, message); }
    [[noreturn]] void unsupported() const
    {
        failHere(u"'%1' is not supported by the script language"_s.arg(cur().text.toLower()));
    }
    [[noreturn]] void incompatible(SourcePos at, const Type* from, const Type* to) const
    {
        fail(at, u"Incompatible types: '%1' and '%2'"_s.arg(to->name, from->name));
    }

    // Bounds the recursion of the parser itself, so that deeply nested text ends in a compile
    // error. statement(), expression() and factor() hold one each; a pair of parentheses therefore
    // costs two levels, one for expression() and one for factor(). With 400 levels open, the next
    // one is refused.
    class Nest
    {
    public:
        explicit Nest(Compiler& c) : m_c(c)
        {
            if (++m_c.m_nesting > kMaxNesting)
                m_c.failHere(u"Nesting too deep"_s);
        }
        ~Nest() { --m_c.m_nesting; }
        Nest(const Nest&) = delete;
        Nest& operator=(const Nest&) = delete;

    private:
        Compiler& m_c;
    };

    // ---- declarations

    void declarations()
    {
        // Sections may come in any order and repeat. The first token that opens none of them ends
        // the loop, and compileProgram() then demands 'begin', which reports a stray token.
        for (;;) {
            if (accept(Tok::KwVar))
                varSection();
            else if (accept(Tok::KwConst))
                constSection();
            else if (at(Tok::KwProcedure) || at(Tok::KwFunction))
                routine();
            else if (at(Tok::KwUnsupported))
                unsupported();
            else
                return;
        }
    }

    // Looks at the innermost scope only, so a local may hide a global of the same name, while two
    // names in one scope that differ just in case collide.
    void declare(const Token& name, Symbol s)
    {
        Scope& scope = m_locals ? *m_locals : m_globals;
        const QString k = key(name.text);
        if (scope.contains(k))
            fail(name.pos, u"Duplicate identifier '%1'"_s.arg(name.text));
        scope.insert(k, std::move(s));
    }

    // Reserves storage by appending the type, whose index is the slot. Inside a routine slots
    // count in its own slotTypes, outside in the program's globalTypes; where tells the caller
    // which of the two the number belongs to.
    int newSlot(const Type* type, SlotExpr::Where& where)
    {
        if (m_routine) {
            where = SlotExpr::Where::Local;
            m_routine->slotTypes.push_back(type);
            return int(m_routine->slotTypes.size()) - 1;
        }
        where = SlotExpr::Where::Global;
        m_program->globalTypes.push_back(type);
        return int(m_program->globalTypes.size()) - 1;
    }

    void varSection()
    {
        while (at(Tok::Identifier)) {
            std::vector<Token> names{cur()};
            advance();
            while (accept(Tok::Comma))
                names.push_back(expect(Tok::Identifier, u"identifier"_s));
            expect(Tok::Colon, u"':'"_s);
            const Type* type = parseType();
            std::optional<Value> init;
            if (accept(Tok::Equal)) {
                // Local variables take no initial value, and neither does a list such as A, B:
                // Integer = 1.
                if (m_routine || names.size() > 1)
                    failHere(u"Only a single global variable can be initialized"_s);
                // Worked out while compiling. The name is declared further down, so the value
                // cannot refer to the variable itself.
                init = constantValue(type);
            }
            expect(Tok::Semicolon, u"';'"_s);
            // Each name gets a slot of its own in the order written. An initial value is not
            // stored in the variable here but recorded beside its slot in globalInits.
            for (const Token& n : names) {
                Symbol s;
                s.type = type;
                s.slot = newSlot(type, s.where);
                if (init)
                    m_program->globalInits.emplace_back(s.slot, *init);
                declare(n, std::move(s));
            }
        }
    }

    Value constantValue(const Type* type)
    {
        ExprPtr e = coerce(expression(), type);
        if (!e->constant)
            fail(e->pos, u"Constant expression expected"_s);
        // Folding comes first because fold() turns an evaluation error into a compile error with a
        // position.
        return fold(std::move(e))->eval(m_scratch);
    }

    void constSection()
    {
        while (at(Tok::Identifier)) {
            const Token name = cur();
            advance();
            const Type* type = nullptr;
            if (accept(Tok::Colon))
                type = parseType();
            expect(Tok::Equal, u"'='"_s);
            ExprPtr e = expression();
            if (type)
                e = coerce(std::move(e), type);
            if (!e->constant)
                fail(e->pos, u"Constant expression expected"_s);
            e = fold(std::move(e));
            expect(Tok::Semicolon, u"';'"_s);
            // The cast holds because e has passed the constant test and fold() turns a constant
            // expression into a LiteralExpr or fails. Taking exact along lets a named rate behave
            // like the literal it was declared with.
            const auto* literal = static_cast<const LiteralExpr*>(e.get());
            Symbol s;
            s.kind = Symbol::Kind::Constant;
            s.type = e->type;
            s.value = literal->value;
            s.exact = literal->exact;
            declare(name, std::move(s));
        }
    }

    // Named types are shared ones from TypePool, while array types are made in the Program's own
    // pool and belong to it.
    const Type* parseType()
    {
        if (accept(Tok::KwArray)) {
            // A signature read by parseSignature() outlives the Program it was read with, and an
            // array type made here would belong to that Program. The built-in array of const is
            // exempt because TypePool hands it out statically.
            if (m_declaration && at(Tok::LBracket))
                failHere(u"Array parameters are not supported in host declarations"_s);
            if (accept(Tok::LBracket)) {
                std::vector<std::pair<qint64, qint64>> ranges;
                do {
                    const qint64 low = constantInteger();
                    expect(Tok::DotDot, u"'..'"_s);
                    const qint64 high = constantInteger();
                    if (high < low)
                        failHere(u"Invalid array bounds"_s);
                    ranges.emplace_back(low, high);
                } while (accept(Tok::Comma));
                expect(Tok::RBracket, u"']'"_s);
                expect(Tok::KwOf, u"'of'"_s);
                const Type* element = parseType();
                qint64 total = element->kind == TypeKind::StaticArray ? element->count : 1;
                // Works from the last range to the first: array[1..3, 0..4] of Integer becomes an
                // array of 5 integers, then an array of 3 of those, just as the nested spelling
                // would.
                for (auto it = ranges.rbegin(); it != ranges.rend(); ++it) {
                    const qint64 count = it->second - it->first + 1;
                    // The limit is the default budget of 1,000,000 elements, whatever budgets a
                    // later run gets. The range is tested alone first, which keeps the product
                    // within a qint64. For array[1..3, 0..4] of Integer the total goes from 1 to 5
                    // to 15.
                    if (count > Budgets{}.arrayElements || total * count > Budgets{}.arrayElements)
                        failHere(u"Array too large"_s);
                    total *= count;
                    element = m_program->types.staticArray(element, it->first, it->second);
                }
                return element;
            }
            expect(Tok::KwOf, u"'of'"_s);
            if (m_builtin && accept(Tok::KwConst))
                return TypePool::arrayOfConst();
            if (m_declaration)
                failHere(u"Array parameters are not supported in host declarations"_s);
            return m_program->types.dynArray(parseType());
        }
        if (at(Tok::KwUnsupported))
            unsupported();
        if (at(Tok::LParen))
            failHere(u"Enumerated types are not supported by the script language"_s);
        const Token& name = expect(Tok::Identifier, u"Type name"_s);
        // Number is a pseudo type for built-in declarations: coerce() lets a numeric or Variant
        // argument through to it without converting it.
        if (m_builtin && name.text == u"Number"_s)
            return TypePool::number();
        const Type* t = TypePool::named(name.text);
        if (!t)
            fail(name.pos, u"Unknown type '%1'"_s.arg(name.text));
        // A bracket here would be a length limit, as in string[20], so it gets a message of its
        // own instead of a complaint about the next expected token.
        if (t->kind == TypeKind::String && at(Tok::LBracket))
            failHere(u"Short strings are not supported by the script language"_s);
        return t;
    }

    // For array bounds, which must be known while compiling: a literal, a named constant or a
    // constant expression such as N * 2 - 1, of integer type.
    qint64 constantInteger()
    {
        ExprPtr e = expression();
        if (!e->constant || !isIntegerLike(e->type))
            fail(e->pos, u"Integer constant expected"_s);
        return fold(std::move(e))->eval(m_scratch).i();
    }

    // "(const A: string; var B, C: Word): TDateTime"
    Signature header(bool isFunction)
    {
        Signature sig;
        const Token& name = expect(Tok::Identifier, u"identifier"_s);
        sig.name = name.text;
        if (accept(Tok::LParen)) {
            if (!at(Tok::RParen)) {
                // Semicolons part the groups and commas the names within one; the names of a group
                // share mode and type. The heading shown above yields three entries: A as Const, B
                // and C as Var.
                do {
                    ParamMode mode = ParamMode::Value;
                    if (accept(Tok::KwVar))
                        mode = ParamMode::Var;
                    else if (accept(Tok::KwConst))
                        mode = ParamMode::Const;
                    else if (at(Tok::KwUnsupported))
                        unsupported();
                    std::vector<QString> names{expect(Tok::Identifier, u"identifier"_s).text};
                    while (accept(Tok::Comma))
                        names.push_back(expect(Tok::Identifier, u"identifier"_s).text);
                    expect(Tok::Colon, u"':'"_s);
                    const Type* type = parseType();
                    if (at(Tok::Equal))
                        failHere(u"Default parameters are not supported by the script language"_s);
                    for (const QString& n : names)
                        sig.params.push_back(ParamDecl{n, type, mode});
                } while (accept(Tok::Semicolon));
            }
            expect(Tok::RParen, u"')'"_s);
        }
        // Void marks a procedure. coerce() and binary() refuse it where a value is needed.
        sig.result = TypePool::voidType();
        if (isFunction) {
            expect(Tok::Colon, u"':'"_s);
            sig.result = parseType();
        }
        return sig;
    }

    void routine()
    {
        if (m_routine)
            failHere(u"Nested routines are not supported by the script language"_s);
        const bool isFunction = at(Tok::KwFunction);
        advance();
        const Token nameToken = cur();
        Signature sig = header(isFunction);
        expect(Tok::Semicolon, u"';'"_s);

        RoutineCode* code = nullptr;
        const QString k = key(sig.name);
        auto it = m_globals.find(k);
        if (it != m_globals.end()) {
            // A known name is acceptable only when it is a routine still waiting for its body; a
            // variable, a constant or a finished routine makes this a duplicate.
            if (it->kind != Symbol::Kind::Routine || it->routine->defined)
                fail(nameToken.pos, u"Duplicate identifier '%1'"_s.arg(sig.name));
            code = it->routine; // the body of a forward declaration
        } else {
            // The routine is registered before its body is read, which lets it call itself and, by
            // way of forward, lets two routines call each other.
            auto owned = std::make_unique<RoutineCode>();
            code = owned.get();
            code->signature = sig;
            code->pos = nameToken.pos;
            m_program->routines.push_back(std::move(owned));
            Symbol s;
            s.kind = Symbol::Kind::Routine;
            s.type = sig.result;
            s.routine = code;
            m_globals.insert(k, s);
        }
        // With forward the declaration ends here and defined stays false, so compileProgram()
        // fails if no body follows.
        if (atIdentifier(u"forward")) {
            advance();
            expect(Tok::Semicolon, u"';'"_s);
            return;
        }
        code->signature = sig;
        Scope locals;
        // From here on declare(), lookup() and newSlot() work on this routine. The scope lives on
        // this stack frame, so both pointers must be cleared again before the method returns.
        m_locals = &locals;
        m_routine = code;
        code->slotTypes.clear();
        code->paramIndex.clear();
        code->refCount = 0;
        // Var parameters are numbered apart from the others. For F(A: Integer; var B: Integer; C:
        // Integer): Integer, A takes local slot 0, B reference 0, C local slot 1 and the result
        // local slot 2; paramIndex becomes 0, 0, 1 and refCount 1.
        for (const ParamDecl& p : sig.params) {
            Symbol s;
            s.type = p.type;
            if (p.mode == ParamMode::Var) {
                s.where = SlotExpr::Where::VarParam;
                s.slot = code->refCount++;
            } else {
                s.slot = newSlot(p.type, s.where);
            }
            code->paramIndex.push_back(s.slot);
            // The signature keeps no positions for its parameters, so a duplicate one is reported
            // at the routine's name.
            Token t = nameToken;
            t.text = p.name;
            declare(t, std::move(s));
        }
        if (sig.isFunction()) {
            Symbol s;
            s.type = sig.result;
            s.slot = newSlot(sig.result, s.where);
            code->resultSlot = s.slot;
            // The key has to be lower case, since lookup() lowers the name it seeks. Result is
            // then read and written like any local variable.
            locals.insert(u"result"_s, s);
        }
        for (;;) {
            if (accept(Tok::KwVar))
                varSection();
            else if (accept(Tok::KwConst))
                constSection();
            else if (at(Tok::KwProcedure) || at(Tok::KwFunction))
                failHere(u"Nested routines are not supported by the script language"_s);
            else
                break;
        }
        auto body = std::make_unique<BlockStmt>(cur().pos);
        expect(Tok::KwBegin, u"'begin'"_s);
        statementList(body->body, {Tok::KwEnd});
        expect(Tok::KwEnd, u"'end'"_s);
        expect(Tok::Semicolon, u"';'"_s);
        code->body = std::move(body);
        code->defined = true;
        m_locals = nullptr;
        m_routine = nullptr;
    }

    // ---- names

    const Symbol* lookup(const QString& name) const
    {
        const QString k = key(name);
        // Locals come first and so hide globals. A null result is no error yet: identifier() and
        // simpleStatement() go on to the names the language and the host provide.
        if (m_locals) {
            auto it = m_locals->constFind(k);
            if (it != m_locals->cend())
                return &*it;
        }
        auto it = m_globals.constFind(k);
        return it != m_globals.cend() ? &*it : nullptr;
    }

    ExprPtr symbolExpr(const Symbol& s, SourcePos pos)
    {
        // A constant goes into the tree as a literal copy, so it needs no slot and can be folded
        // into the expression around it.
        if (s.kind == Symbol::Kind::Constant) {
            auto lit = std::make_unique<LiteralExpr>(s.type, pos, s.value);
            lit->exact = s.exact;
            return lit;
        }
        return std::make_unique<SlotExpr>(s.type, pos, s.where, s.slot);
    }

    // ---- types and conversions

    static bool sameType(const Type* a, const Type* b)
    {
        // Arrays are compared by structure, since two declarations of one shape may be two Type
        // objects. Integers must agree in size and reals in precision; for the remaining kinds an
        // equal kind is enough.
        if (a == b)
            return true;
        if (a->kind != b->kind)
            return false;
        switch (a->kind) {
        case TypeKind::StaticArray:
            return a->low == b->low && a->count == b->count && sameType(a->element, b->element);
        case TypeKind::DynArray:
            return sameType(a->element, b->element);
        case TypeKind::Integer:
            return a->intSize == b->intSize;
        case TypeKind::Real:
            return a->single == b->single;
        default:
            return true;
        }
    }

    // The kinds that convert to a Variant, and with that the kinds allowed beside a Variant
    // operand and as items of an array of const.
    static bool isScalar(const Type* t)
    {
        switch (t->kind) {
        case TypeKind::Boolean:
        case TypeKind::Integer:
        case TypeKind::Real:
        case TypeKind::Currency:
        case TypeKind::DateTime:
        case TypeKind::String:
        case TypeKind::Char:
        case TypeKind::Variant:
            return true;
        default:
            return false;
        }
    }

    // Adds a conversion without asking whether the language allows it; asking is the task of
    // coerce(). cast(), binary() and assignment() come here directly for conversions they have
    // settled themselves. A constant is converted on the spot.
    ExprPtr converted(ExprPtr e, const Type* to)
    {
        if (sameType(e->type, to))
            return e;
        return fold(std::make_unique<ConvertExpr>(to, std::move(e)));
    }

    // The expression as a value of the type, or the compile error that says why not.
    ExprPtr coerce(ExprPtr e, const Type* to)
    {
        const Type* from = e->type;
        if (sameType(from, to))
            return e;
        if (from->kind == TypeKind::Void)
            fail(e->pos, u"Procedure has no value"_s);
        // nil takes on the type it is needed as: it becomes a null literal of a data set, a field
        // or a dynamic array, and fits nothing else.
        if (from->kind == TypeKind::Nil) {
            if (to->kind == TypeKind::DataSet)
                return std::make_unique<LiteralExpr>(to, e->pos, Value::ofDataSet(nullptr));
            if (to->kind == TypeKind::Field)
                return std::make_unique<LiteralExpr>(to, e->pos, Value::ofField(nullptr));
            if (to->kind == TypeKind::DynArray)
                return std::make_unique<LiteralExpr>(to, e->pos, Value::ofArray(nullptr));
            incompatible(e->pos, from, to);
        }
        // These are the implicit conversions. Numbers pass to real, date-time and currency, but a
        // real does not become an integer by itself, nor a string a character. A Variant is let
        // through to every scalar kind, since its content is not known yet.
        const bool ok = [&] {
            switch (to->kind) {
            case TypeKind::Variant:
                return isScalar(from);
            case TypeKind::Number:
                return from->isNumeric() || from->kind == TypeKind::Variant;
            case TypeKind::Integer:
                return from->kind == TypeKind::Integer || from->kind == TypeKind::Variant;
            case TypeKind::Real:
            case TypeKind::DateTime:
            case TypeKind::Currency:
                return from->isNumeric() || from->kind == TypeKind::Variant;
            case TypeKind::String:
                return from->isText() || from->kind == TypeKind::Variant;
            case TypeKind::Char:
                return from->kind == TypeKind::Variant;
            case TypeKind::Boolean:
                return from->kind == TypeKind::Variant;
            case TypeKind::DataSet:
            case TypeKind::Field:
            case TypeKind::StaticArray:
            case TypeKind::DynArray:
            case TypeKind::Set:
                return false;
            default:
                return false;
            }
        }();
        if (!ok)
            incompatible(e->pos, from, to);
        if (to->kind == TypeKind::Number)
            return e;
        // The amount comes from the digits in the source and not from the binary real, which
        // cannot hold 0.1 exactly: a Currency variable assigned 0.1 gets precisely 0.1000.
        if (to->kind == TypeKind::Currency) {
            if (auto* lit = dynamic_cast<LiteralExpr*>(e.get()); lit && lit->exact)
                return std::make_unique<LiteralExpr>(to, e->pos, Value::ofCurrency(*lit->exact));
        }
        return converted(std::move(e), to);
    }

    // A Variant is admitted beside Boolean because its content is known only during a run.
    ExprPtr condition(ExprPtr e)
    {
        if (e->type->kind != TypeKind::Boolean && e->type->kind != TypeKind::Variant)
            fail(e->pos, u"Type of expression must be BOOLEAN"_s);
        return e;
    }

    // Replaces a constant expression by its value: 2 + 3 becomes the literal 5 with the type and
    // position of the sum. Literals come back unchanged and so keep their exact amount. A
    // ScriptError raised by the evaluation becomes a compile error, even where the script would
    // never have reached the expression.
    ExprPtr fold(ExprPtr e)
    {
        if (!e->constant || dynamic_cast<LiteralExpr*>(e.get()))
            return e;
        try {
            Value v = e->eval(m_scratch);
            return std::make_unique<LiteralExpr>(e->type, e->pos, std::move(v));
        } catch (const ScriptError& error) {
            fail(e->pos, error.message());
        }
    }

    // Nest counts recursion, but a chain such as a + b + c is read in a loop and still builds a
    // tree that leans deeper with every operator. This holds that tree to 400 levels.
    void checkDepth(const Expr& e) const
    {
        if (e.depth > kMaxNesting)
            fail(e.pos, u"Expression too complex"_s);
    }

    // A real literal beside an amount is taken as the amount it spells.
    static void exactBeside(ExprPtr& literal, const ExprPtr& other)
    {
        // With a Currency variable Amount, Amount * 0.15 stays in currency arithmetic because the
        // literal turns into 0.1500. Amount * 0.12345 has no exact form, so numericCommon() makes
        // both sides real. Only the operand directly beside the amount is looked at.
        if (other->type->kind != TypeKind::Currency || literal->type->kind != TypeKind::Real)
            return;
        auto* lit = dynamic_cast<LiteralExpr*>(literal.get());
        if (lit && lit->exact)
            literal = std::make_unique<LiteralExpr>(TypePool::currency(), lit->pos,
                                                    Value::ofCurrency(*lit->exact));
    }

    // Integers of any size meet in Int64, and a real-like type on either side makes the result
    // real. What is left has a currency on at least one side and is computed as currency.
    const Type* numericCommon(const Type* a, const Type* b) const
    {
        if (a->kind == TypeKind::Integer && b->kind == TypeKind::Integer)
            return TypePool::int64();
        if (a->isRealLike() || b->isRealLike())
            return TypePool::real();
        return TypePool::currency();
    }

    // Checks the operand types, adds the conversions both sides need and builds the node, folded
    // when it is constant. The order of the tests matters: Variant comes before the typed rules,
    // and Boolean and/or before the general logical operators, so that it gets a ShortCircuitExpr.
    ExprPtr binary(Tok tok, ExprPtr l, ExprPtr r, SourcePos pos)
    {
        BinaryOp op{};
        switch (tok) {
        case Tok::Plus:
            op = BinaryOp::Add;
            break;
        case Tok::Minus:
            op = BinaryOp::Sub;
            break;
        case Tok::Star:
            op = BinaryOp::Mul;
            break;
        case Tok::Slash:
            op = BinaryOp::Divide;
            break;
        case Tok::KwDiv:
            op = BinaryOp::IntDiv;
            break;
        case Tok::KwMod:
            op = BinaryOp::Mod;
            break;
        case Tok::KwAnd:
            op = BinaryOp::And;
            break;
        case Tok::KwOr:
            op = BinaryOp::Or;
            break;
        case Tok::KwXor:
            op = BinaryOp::Xor;
            break;
        case Tok::KwShl:
            op = BinaryOp::Shl;
            break;
        case Tok::KwShr:
            op = BinaryOp::Shr;
            break;
        case Tok::Equal:
            op = BinaryOp::Eq;
            break;
        case Tok::NotEqual:
            op = BinaryOp::Ne;
            break;
        case Tok::Less:
            op = BinaryOp::Lt;
            break;
        case Tok::LessEqual:
            op = BinaryOp::Le;
            break;
        case Tok::Greater:
            op = BinaryOp::Gt;
            break;
        case Tok::GreaterEqual:
            op = BinaryOp::Ge;
            break;
        default:
            fail(pos, u"Operator expected"_s);
        }
        // Has to run before the types are read below, because it may turn a real literal into a
        // currency one.
        exactBeside(l, r);
        exactBeside(r, l);
        const Type* a = l->type;
        const Type* b = r->type;
        // Relies on BinaryOp listing its comparisons last, from Eq on. An arithmetic operator
        // added behind Eq would be given a Boolean result.
        const bool comparison = op >= BinaryOp::Eq;
        // Moves l and r into the node, so it can be called just once. a and b stay usable
        // afterwards, as they point to types and not to nodes.
        auto make = [&](const Type* result) {
            auto e =
                fold(std::make_unique<BinaryExpr>(result, pos, op, std::move(l), std::move(r)));
            checkDepth(*e);
            return e;
        };
        auto notApplicable = [&]() -> ExprPtr {
            fail(pos, u"Operator not applicable to this operand type"_s);
        };
        if (a->kind == TypeKind::Void || b->kind == TypeKind::Void)
            fail(pos, u"Procedure has no value"_s);
        if (a->kind == TypeKind::Variant || b->kind == TypeKind::Variant) {
            if (!isScalar(a) || !isScalar(b))
                notApplicable();
            // What a Variant holds is not known yet, so an arithmetic or logical result is a
            // Variant again; a comparison is Boolean in any case.
            return make(comparison ? TypePool::boolean() : TypePool::variant());
        }
        if ((op == BinaryOp::And || op == BinaryOp::Or) && a->kind == TypeKind::Boolean &&
            b->kind == TypeKind::Boolean) {
            // Boolean xor goes on to the plain node below, since its result depends on both sides.
            auto e = fold(std::make_unique<ShortCircuitExpr>(pos, op == BinaryOp::And, std::move(l),
                                                             std::move(r)));
            checkDepth(*e);
            return e;
        }
        if (op == BinaryOp::And || op == BinaryOp::Or || op == BinaryOp::Xor) {
            if (a->kind == TypeKind::Boolean && b->kind == TypeKind::Boolean)
                return make(TypePool::boolean());
            if (isIntegerLike(a) && isIntegerLike(b))
                return make(TypePool::int64());
            return notApplicable();
        }
        if (op == BinaryOp::IntDiv || op == BinaryOp::Mod || op == BinaryOp::Shl ||
            op == BinaryOp::Shr) {
            if (isIntegerLike(a) && isIntegerLike(b))
                return make(TypePool::int64());
            return notApplicable();
        }
        if (a->isText() && b->isText()) {
            if (op != BinaryOp::Add && !comparison)
                return notApplicable();
            // Characters are widened so that 'a' + 'b' is the string 'ab'. Comparisons take the
            // operands as they are.
            if (op == BinaryOp::Add) {
                l = converted(std::move(l), TypePool::string());
                r = converted(std::move(r), TypePool::string());
                return make(TypePool::string());
            }
            return make(TypePool::boolean());
        }
        if (a->isNumeric() && b->isNumeric()) {
            const Type* common = numericCommon(a, b);
            // A slash between two integers gives a real, so 7 / 2 is 3.5, whereas 7 div 2 was
            // handled above as an integer operation. Two amounts divide into an amount.
            if (op == BinaryOp::Divide) {
                if (common->kind == TypeKind::Integer)
                    return make(TypePool::real());
            }
            // Integer operands need no conversion whatever their sizes; their common type only
            // sets the type of the result.
            if (common->kind != TypeKind::Integer) {
                l = converted(std::move(l), common);
                r = converted(std::move(r), common);
            }
            return make(comparison ? TypePool::boolean() : common);
        }
        if (a->kind == TypeKind::Boolean && b->kind == TypeKind::Boolean && comparison)
            return make(TypePool::boolean());
        // nil takes the type of the other side, so comparing a data set with nil compares two data
        // sets. Two nils pass as they are, and a data set cannot be compared with a field.
        if (a->isObject() && b->isObject() && (op == BinaryOp::Eq || op == BinaryOp::Ne)) {
            if (a->kind == TypeKind::Nil && b->kind != TypeKind::Nil)
                l = coerce(std::move(l), b);
            else if (b->kind == TypeKind::Nil && a->kind != TypeKind::Nil)
                r = coerce(std::move(r), a);
            else if (a->kind != b->kind)
                incompatible(pos, b, a);
            return make(TypePool::boolean());
        }
        if (a->kind == TypeKind::Set && b->kind == TypeKind::Set &&
            (op == BinaryOp::Add || op == BinaryOp::Sub || op == BinaryOp::Mul ||
             op == BinaryOp::Eq || op == BinaryOp::Ne))
            return make(comparison ? TypePool::boolean() : TypePool::set());
        incompatible(pos, b, a);
    }

    // ---- expressions

    ExprPtr expression()
    {
        // This is the loosest level: comparisons and in, from left to right. The logical operators
        // bind tighter, as usual in Pascal, so a = 1 and b = 2 reads as (a = (1 and b)) = 2, and
        // comparisons joined by and need parentheses.
        Nest nest(*this);
        ExprPtr left = simpleExpression();
        for (;;) {
            const Tok t = cur().kind;
            const SourcePos pos = cur().pos;
            if (t == Tok::KwIn) {
                advance();
                ExprPtr right = simpleExpression();
                if (right->type->kind != TypeKind::Set)
                    fail(pos, u"Set type expected"_s);
                if (!left->type->isOrdinal() && left->type->kind != TypeKind::Variant)
                    fail(pos, u"Ordinal type required"_s);
                left = std::make_unique<InExpr>(pos, std::move(left), std::move(right));
                checkDepth(*left);
                continue;
            }
            if (t != Tok::Equal && t != Tok::NotEqual && t != Tok::Less && t != Tok::LessEqual &&
                t != Tok::Greater && t != Tok::GreaterEqual)
                return left;
            advance();
            left = binary(t, std::move(left), simpleExpression(), pos);
        }
    }

    // One level of left-associative binary operators over the next, tighter level.
    template <typename Next> ExprPtr operators(std::initializer_list<Tok> ops, Next next)
    {
        // next is the method of the tighter level, which is how precedence arises: in 2 + 3 * 4,
        // term() has consumed 3 * 4 before binary() sees the plus. Reusing the result as the new
        // left operand makes 10 - 3 - 2 come out as (10 - 3) - 2 = 5.
        ExprPtr left = (this->*next)();
        for (;;) {
            const Tok t = cur().kind;
            if (std::find(ops.begin(), ops.end(), t) == ops.end())
                return left;
            const SourcePos pos = cur().pos;
            advance();
            left = binary(t, std::move(left), (this->*next)(), pos);
        }
    }

    ExprPtr simpleExpression()
    {
        return operators({Tok::Plus, Tok::Minus, Tok::KwOr, Tok::KwXor}, &Compiler::term);
    }

    ExprPtr term()
    {
        return operators(
            {Tok::Star, Tok::Slash, Tok::KwDiv, Tok::KwMod, Tok::KwAnd, Tok::KwShl, Tok::KwShr},
            &Compiler::factor);
    }

    // The tightest level: literals, names, parentheses, sets and prefix operators. Operands that
    // may be followed by a member or an index are passed through postfix().
    ExprPtr factor()
    {
        Nest nest(*this);
        const Token& t = cur();
        const SourcePos pos = t.pos;
        switch (t.kind) {
        case Tok::Integer: {
            const qint64 v = t.integer;
            advance();
            // 2147483647 is the largest literal typed Integer; 2147483648 is an Int64. A minus
            // sign is applied separately further down.
            const bool small =
                v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<qint32>::max();
            return postfix(std::make_unique<LiteralExpr>(
                small ? TypePool::integer() : TypePool::int64(), pos, Value::ofInt(v)));
        }
        case Tok::Real: {
            auto lit = std::make_unique<LiteralExpr>(TypePool::real(), pos, Value::ofReal(t.real));
            // Parsed from the token's text, since t.real has already been rounded to binary.
            lit->exact = exactDecimal(t.text);
            advance();
            return lit;
        }
        case Tok::String: {
            const QString s = t.text;
            advance();
            // 'a' is a Char, while 'ab' and an empty literal are Strings. A Char converts to
            // String implicitly but not the other way round, so this is what lets a quoted
            // character serve as a label in a case over characters.
            if (s.size() == 1)
                return postfix(std::make_unique<LiteralExpr>(TypePool::character(), pos,
                                                             Value::ofChar(s[0].unicode())));
            return postfix(
                std::make_unique<LiteralExpr>(TypePool::string(), pos, Value::ofString(s)));
        }
        case Tok::KwNil:
            advance();
            return std::make_unique<LiteralExpr>(TypePool::nil(), pos, Value());
        case Tok::LParen: {
            advance();
            ExprPtr e = expression();
            expect(Tok::RParen, u"')'"_s);
            return postfix(std::move(e));
        }
        case Tok::LBracket:
            return setLiteral();
        case Tok::KwNot: {
            advance();
            // Reads a factor and not a whole expression, so not A and B means (not A) and B.
            ExprPtr e = factor();
            const TypeKind k = e->type->kind;
            if (k != TypeKind::Boolean && k != TypeKind::Integer && k != TypeKind::Variant)
                fail(pos, u"Operator not applicable to this operand type"_s);
            const Type* type = k == TypeKind::Integer ? TypePool::int64() : e->type;
            return fold(std::make_unique<UnaryExpr>(type, pos, true, std::move(e)));
        }
        case Tok::Minus:
        case Tok::Plus: {
            const bool minus = t.kind == Tok::Minus;
            advance();
            // The sign binds tighter than multiplication: -a * b is (-a) * b, and a * -b is
            // accepted as well.
            ExprPtr e = factor();
            if (!e->type->isNumeric() && e->type->kind != TypeKind::Variant)
                fail(pos, u"Operator not applicable to this operand type"_s);
            if (!minus)
                return e;
            // A literal is negated on the spot and takes its exact amount along, which folding a
            // UnaryExpr would drop; Amount * -0.15 therefore still counts in currency. A negated
            // date-time is a plain real.
            if (auto* lit = dynamic_cast<LiteralExpr*>(e.get())) {
                auto negated = std::make_unique<LiteralExpr>(
                    e->type->kind == TypeKind::DateTime ? TypePool::real() : e->type, pos,
                    values::negate(lit->value));
                if (lit->exact)
                    negated->exact = -*lit->exact;
                return negated;
            }
            const Type* type = e->type->kind == TypeKind::DateTime ? TypePool::real() : e->type;
            return std::make_unique<UnaryExpr>(type, pos, false, std::move(e));
        }
        case Tok::Identifier:
            return postfix(identifier());
        case Tok::At:
        case Tok::Caret:
            failHere(u"Pointers are not supported by the script language"_s);
        case Tok::KwUnsupported:
            unsupported();
        default:
            failHere(u"Expression expected but %1 found"_s.arg(found()));
        }
    }

    ExprPtr setLiteral()
    {
        auto set = std::make_unique<SetExpr>(cur().pos);
        expect(Tok::LBracket, u"'['"_s);
        if (!at(Tok::RBracket)) {
            do {
                SetExpr::Item item;
                // An item without '..' leaves high null, which tells a single value from a range.
                item.low = ordinalExpr(expression());
                if (accept(Tok::DotDot))
                    item.high = ordinalExpr(expression());
                set->depth = std::max(set->depth, item.low->depth + 1);
                set->items.push_back(std::move(item));
            } while (accept(Tok::Comma));
        }
        expect(Tok::RBracket, u"']'"_s);
        checkDepth(*set);
        return set;
    }

    ExprPtr ordinalExpr(ExprPtr e)
    {
        if (!e->type->isOrdinal())
            fail(e->pos, u"Ordinal type required"_s);
        return e;
    }

    // A name in an expression: a constant, a variable, a call, a cast.
    ExprPtr identifier()
    {
        const Token name = cur();
        advance();
        // The order decides which meaning wins: the script's locals and globals, the environment's
        // constants, the intrinsics, the environment's routines, and last a type name used as a
        // cast. A script may thus redeclare a routine of the host, but a host routine called
        // Length would never be reached.
        if (const Symbol* s = lookup(name.text)) {
            if (s->kind == Symbol::Kind::Routine)
                return userCall(*s->routine, name.pos);
            return symbolExpr(*s, name.pos);
        }
        const QString k = key(name.text);
        if (auto c = m_env.constants.constFind(k); c != m_env.constants.cend()) {
            const Value& v = *c;
            const Type* type = v.tag() == Value::Tag::Bool  ? TypePool::boolean()
                               : v.tag() == Value::Tag::Int ? TypePool::integer()
                                                            : TypePool::variant();
            auto lit = std::make_unique<LiteralExpr>(type, name.pos, v);
            // Clearing the flag makes Null unacceptable where a constant is demanded, as in a
            // const section or a case label.
            if (v.tag() == Value::Tag::Null)
                lit->constant = false;
            return lit;
        }
        if (auto intrinsic = intrinsicExpr(k, name.pos))
            return intrinsic;
        if (auto r = m_env.routines.constFind(k); r != m_env.routines.cend())
            return nativeCall(*r, {}, name.pos);
        // The parenthesis is part of the test: a type name standing alone falls through to the
        // errors below.
        if (const Type* type = TypePool::named(name.text); type && at(Tok::LParen))
            return cast(type, name.pos);
        // simpleStatement() handles these words. One that arrives here was used as a value, which
        // deserves a clearer message than an unknown identifier.
        if (k == u"exit"_s || k == u"break"_s || k == u"continue"_s || k == u"inc"_s ||
            k == u"dec"_s || k == u"setlength"_s)
            fail(name.pos, u"'%1' is a statement and has no value"_s.arg(name.text));
        fail(name.pos, u"Unknown identifier '%1'"_s.arg(name.text));
    }

    ExprPtr cast(const Type* type, SourcePos pos)
    {
        expect(Tok::LParen, u"'('"_s);
        ExprPtr e = expression();
        expect(Tok::RParen, u"')'"_s);
        // An explicit cast allows three things that coerce() refuses: Integer('A') goes through
        // Ord and is then fitted to the target size, Char(65) goes through Chr, and Integer(True)
        // is converted directly. Otherwise the implicit rules hold, so Integer(3.7) is an error.
        if (type->kind == TypeKind::Integer && e->type->kind == TypeKind::Char)
            return converted(std::make_unique<IntrinsicExpr>(TypePool::int64(), pos, Intrinsic::Ord,
                                                             std::move(e)),
                             type);
        if (type->kind == TypeKind::Char && isIntegerLike(e->type))
            return fold(std::make_unique<IntrinsicExpr>(TypePool::character(), pos, Intrinsic::Chr,
                                                        std::move(e)));
        if (type->kind == TypeKind::Integer && e->type->kind == TypeKind::Boolean)
            return converted(std::move(e), type);
        return coerce(std::move(e), type);
    }

    // Returns null without reading a token when k is no intrinsic, so that identifier() can try
    // the next meaning. Once the name has matched, whatever does not fit is an error.
    ExprPtr intrinsicExpr(const QString& k, SourcePos pos)
    {
        static const QHash<QString, Intrinsic> names = {
            {u"length"_s, Intrinsic::Length},     {u"low"_s, Intrinsic::Low},
            {u"high"_s, Intrinsic::High},         {u"ord"_s, Intrinsic::Ord},
            {u"chr"_s, Intrinsic::Chr},           {u"abs"_s, Intrinsic::Abs},
            {u"assigned"_s, Intrinsic::Assigned},
        };
        auto it = names.constFind(k);
        if (it == names.cend())
            return nullptr;
        expect(Tok::LParen, u"'('"_s);
        ExprPtr arg = expression();
        expect(Tok::RParen, u"')'"_s);
        const Type* t = arg->type;
        const Type* result = TypePool::int64();
        switch (*it) {
        case Intrinsic::Length:
        case Intrinsic::Low:
        case Intrinsic::High:
            if (!t->isArray() && !t->isText() && t->kind != TypeKind::Variant)
                fail(pos, u"Array or string expected"_s);
            // The bounds of a static array are part of its type, so the answer is a literal and
            // the argument is dropped unevaluated. For array[5..8] count is 4: Length gives 4, Low
            // 5 and High 5 + 4 - 1 = 8.
            if (t->kind == TypeKind::StaticArray) {
                const qint64 v = *it == Intrinsic::Length ? t->count
                                 : *it == Intrinsic::Low  ? t->low
                                                          : t->low + t->count - 1;
                return std::make_unique<LiteralExpr>(TypePool::integer(), pos, Value::ofInt(v));
            }
            break;
        case Intrinsic::Ord:
            if (!t->isOrdinal() && t->kind != TypeKind::Variant)
                fail(pos, u"Ordinal type required"_s);
            break;
        case Intrinsic::Chr:
            if (!isIntegerLike(t) && t->kind != TypeKind::Variant)
                incompatible(pos, t, TypePool::integer());
            result = TypePool::character();
            break;
        case Intrinsic::Abs:
            if (!t->isNumeric() && t->kind != TypeKind::Variant)
                fail(pos, u"Number expected"_s);
            // Abs leaves integers and amounts in their own arithmetic; the remaining numbers and a
            // Variant give a real.
            result = isIntegerLike(t)                ? TypePool::int64()
                     : t->kind == TypeKind::Currency ? TypePool::currency()
                                                     : TypePool::real();
            break;
        case Intrinsic::Assigned:
            if (!t->isObject() && t->kind != TypeKind::DynArray)
                fail(pos, u"Object or dynamic array expected"_s);
            result = TypePool::boolean();
            break;
        }
        return fold(std::make_unique<IntrinsicExpr>(result, pos, *it, std::move(arg)));
    }

    // The arguments of a call, against the parameters from `first` on (the ones before are
    // given: a member's object).
    std::vector<ArgCode> arguments(const Signature& sig, std::vector<ArgCode> given, SourcePos pos,
                                   bool parenthesesOptional = true)
    {
        // For a member call given already holds the object, so the first argument in the source is
        // checked against parameter 1 instead of 0. Leaving out the parentheses amounts to passing
        // nothing, which the count check at the end refuses if a parameter is still open.
        const size_t first = given.size();
        std::vector<ArgCode> args = std::move(given);
        if (accept(Tok::LParen)) {
            if (!at(Tok::RParen)) {
                do {
                    const size_t k = args.size();
                    // Tested before the parameter list is indexed with k.
                    if (k >= sig.params.size())
                        failHere(u"Too many actual parameters"_s);
                    args.push_back(argument(sig.params[k]));
                } while (accept(Tok::Comma));
            }
            expect(Tok::RParen, u"')'"_s);
        } else if (!parenthesesOptional && sig.params.size() > first) {
            failHere(u"'(' expected"_s);
        }
        if (args.size() != sig.params.size())
            fail(pos, u"Not enough actual parameters"_s);
        return args;
    }

    ArgCode argument(const ParamDecl& p)
    {
        ArgCode a;
        a.mode = p.mode;
        a.type = p.type;
        // The bracketed list looks like a set but is none: it may mix scalar types, and each item
        // keeps its own. The items join after the node is made, so its depth is raised by hand.
        if (p.type->kind == TypeKind::ArrayOfConst) {
            auto list = std::make_unique<ArrayOfConstExpr>(cur().pos);
            expect(Tok::LBracket, u"'['"_s);
            if (!at(Tok::RBracket)) {
                do {
                    ExprPtr e = expression();
                    if (!isScalar(e->type))
                        fail(e->pos,
                             u"Incompatible types: 'array of const' and '%1'"_s.arg(e->type->name));
                    list->depth = std::max(list->depth, e->depth + 1);
                    list->items.push_back(std::move(e));
                } while (accept(Tok::Comma));
            }
            expect(Tok::RBracket, u"']'"_s);
            a.expr = std::move(list);
            return a;
        }
        ExprPtr e = expression();
        // A var parameter refers to the caller's own variable, so no conversion can be put in
        // between and a mere value will not do. Integers of different sizes may be mixed, and so
        // may the real-like types.
        if (p.mode == ParamMode::Var) {
            if (!e->isDesignator())
                fail(e->pos, u"Variable required"_s);
            const bool fits = sameType(e->type, p.type) ||
                              (isIntegerLike(e->type) && isIntegerLike(p.type)) ||
                              (e->type->isRealLike() && p.type->isRealLike());
            if (!fits)
                fail(e->pos, u"Types of actual and formal var parameters must be identical"_s);
            a.expr = std::move(e);
            return a;
        }
        a.expr = coerce(std::move(e), p.type);
        return a;
    }

    ExprPtr nativeCall(const std::shared_ptr<const NativeDecl>& decl, std::vector<ArgCode> given,
                       SourcePos pos)
    {
        std::vector<ArgCode> args = arguments(decl->signature, std::move(given), pos);
        auto e =
            std::make_unique<NativeCallExpr>(decl->signature.result, pos, decl, std::move(args));
        checkDepth(*e);
        return e;
    }

    // The node keeps the address of the RoutineCode and not its body, so a call can be compiled
    // while the body is still being read or has yet to follow.
    ExprPtr userCall(const RoutineCode& r, SourcePos pos)
    {
        std::vector<ArgCode> args = arguments(r.signature, {}, pos);
        auto e = std::make_unique<UserCallExpr>(r.signature.result, pos, &r, std::move(args));
        checkDepth(*e);
        return e;
    }

    // ".Member" and "[index]" after a primary.
    ExprPtr postfix(ExprPtr e)
    {
        // Each round takes the result of the one before as its object or base, which gives chains
        // such as a.b[i].c. A bracket after something that is neither array nor text is left to
        // the caller.
        for (;;) {
            if (at(Tok::Dot)) {
                advance();
                e = member(std::move(e));
            } else if (at(Tok::LBracket) && (e->type->isArray() || e->type->isText())) {
                advance();
                // a[i, j] is built as a[i][j]. Each round indexes the element type of the previous
                // one, so one index too many on an array of integers fails the type test below.
                do {
                    const SourcePos pos = cur().pos;
                    ExprPtr index = expression();
                    if (!isIntegerLike(index->type) && index->type->kind != TypeKind::Variant)
                        fail(index->pos,
                             u"Incompatible types: 'Integer' and '%1'"_s.arg(index->type->name));
                    const Type* t = e->type;
                    const Type* element = t->isArray() ? t->element : TypePool::character();
                    if (!t->isArray() && !t->isText())
                        fail(pos, u"Array type required"_s);
                    e = std::make_unique<IndexExpr>(element, pos, std::move(e), std::move(index));
                    checkDepth(*e);
                } while (accept(Tok::Comma));
                expect(Tok::RBracket, u"']'"_s);
            } else {
                return e;
            }
        }
    }

    ExprPtr member(ExprPtr object)
    {
        const Token name = expect(Tok::Identifier, u"identifier"_s);
        const QHash<QString, MemberDecl>* members = nullptr;
        if (object->type->kind == TypeKind::DataSet)
            members = &m_env.dataSetMembers;
        else if (object->type->kind == TypeKind::Field)
            members = &m_env.fieldMembers;
        else
            fail(name.pos, u"Record, object or class type required"_s);
        auto it = members->constFind(key(name.text));
        if (it == members->cend())
            fail(name.pos, u"Unknown identifier '%1'"_s.arg(name.text));
        // The object travels as argument 0, ahead of the arguments read from the source.
        std::vector<ArgCode> self;
        self.push_back(ArgCode{std::move(object), ParamMode::Value, nullptr});
        // A method goes through arguments() and may have parentheses; from here on the member is a
        // property.
        if (it->method)
            return nativeCall(it->method, std::move(self), name.pos);
        const Signature& getter = it->getter->signature;
        self.front().type = getter.params.front().type;
        // A getter with a parameter besides the object is an indexed property: it takes exactly
        // one index in brackets, which cannot be left out.
        if (getter.params.size() > 1) {
            expect(Tok::LBracket, u"'['"_s);
            self.push_back(argument(getter.params[1]));
            expect(Tok::RBracket, u"']'"_s);
        }
        auto e =
            std::make_unique<NativeCallExpr>(getter.result, name.pos, it->getter, std::move(self));
        // The node as built reads the property. A filled memberName marks it as one, and
        // assignment() uses setter to make a write of it; a null setter means read-only.
        e->setter = it->setter;
        e->memberName = name.text;
        checkDepth(*e);
        return e;
    }

    // ---- statements

    void statementList(std::vector<StmtPtr>& out, std::initializer_list<Tok> until)
    {
        // until names the tokens that may close the list. They are tested but not consumed, so the
        // caller still has to expect them. Empty statements come back as null and are dropped,
        // which allows a semicolon before end or several in a row.
        for (;;) {
            if (StmtPtr s = statement())
                out.push_back(std::move(s));
            if (accept(Tok::Semicolon))
                continue;
            for (Tok t : until)
                if (at(t))
                    return;
            failHere(u"';' expected but %1 found"_s.arg(found()));
        }
    }

    // Returns null for an empty statement, so the body of an if, a loop or a case branch may be
    // null.
    StmtPtr statement()
    {
        Nest nest(*this);
        const SourcePos pos = cur().pos;
        switch (cur().kind) {
        case Tok::KwBegin: {
            advance();
            auto block = std::make_unique<BlockStmt>(pos);
            statementList(block->body, {Tok::KwEnd});
            expect(Tok::KwEnd, u"'end'"_s);
            return block;
        }
        case Tok::KwIf:
            return ifStatement();
        case Tok::KwCase:
            return caseStatement();
        case Tok::KwFor:
            return forStatement();
        case Tok::KwWhile: {
            advance();
            auto w = std::make_unique<WhileStmt>(pos);
            w->condition = condition(expression());
            expect(Tok::KwDo, u"'do'"_s);
            // Raised only while the body is read: the count tells simpleStatement() whether break
            // and continue have a loop around them.
            ++m_loops;
            w->body = statement();
            --m_loops;
            return w;
        }
        case Tok::KwRepeat: {
            advance();
            auto r = std::make_unique<RepeatStmt>(pos);
            ++m_loops;
            statementList(r->body, {Tok::KwUntil});
            --m_loops;
            expect(Tok::KwUntil, u"'until'"_s);
            r->condition = condition(expression());
            return r;
        }
        case Tok::KwTry:
            return tryStatement();
        case Tok::KwRaise:
            return raiseStatement();
        case Tok::Identifier:
            return simpleStatement();
        case Tok::KwUnsupported:
            unsupported();
        // These tokens separate or close something in an enclosing rule. They are left unread so
        // that this rule can accept or report them.
        case Tok::Semicolon:
        case Tok::KwEnd:
        case Tok::KwUntil:
        case Tok::KwElse:
        case Tok::KwExcept:
        case Tok::KwFinally:
            return nullptr;
        default:
            failHere(u"Statement expected but %1 found"_s.arg(found()));
        }
    }

    StmtPtr ifStatement()
    {
        auto s = std::make_unique<IfStmt>(cur().pos);
        // "else if" continues the chain at this statement's nesting: a stored script's
        // chain of a thousand cases is flat, not a thousand levels deep.
        do {
            IfStmt::Branch b;
            b.pos = cur().pos;
            // Skips the 'if': the first one, or the one the loop condition saw after 'else'.
            advance();
            b.condition = condition(expression());
            expect(Tok::KwThen, u"'then'"_s);
            b.then = statement();
            s->branches.push_back(std::move(b));
            if (!accept(Tok::KwElse))
                return s;
        } while (at(Tok::KwIf));
        // Reached when something other than 'if' follows 'else'; a chain without a final else has
        // returned above.
        s->otherwise = statement();
        return s;
    }

    // Fills text for a string case and the returned pair for an ordinal one. A single ordinal
    // label is a range of one, so 5 gives (5, 5) and 1..3 gives (1, 3). String labels have no
    // ranges: a '..' after one runs into the ':' the caller expects.
    std::pair<qint64, qint64> caseRange(bool textual, QString& text)
    {
        auto label = [&]() -> Value {
            ExprPtr e = expression();
            if (!e->constant)
                fail(e->pos, u"Constant expression expected"_s);
            if (textual ? !e->type->isText() : !e->type->isOrdinal())
                fail(e->pos,
                     textual ? u"String constant expected"_s : u"Ordinal constant expected"_s);
            return fold(std::move(e))->eval(m_scratch);
        };
        // Brings the kinds of ordinal label to one number: 'A' becomes 65, False 0 and True 1.
        auto ordinal = [](const Value& v) {
            return v.tag() == Value::Tag::Char   ? qint64(v.ch())
                   : v.tag() == Value::Tag::Bool ? qint64(v.b())
                                                 : v.i();
        };
        const Value low = label();
        if (textual) {
            text = values::toText(low);
            return {};
        }
        if (accept(Tok::DotDot))
            return {ordinal(low), ordinal(label())};
        return {ordinal(low), ordinal(low)};
    }

    StmtPtr caseStatement()
    {
        auto s = std::make_unique<CaseStmt>(cur().pos);
        advance();
        s->selector = expression();
        const Type* t = s->selector->type;
        // A String selector takes a one-character label as text. A Char selector stays ordinal,
        // and its labels are stored as character codes.
        if (t->kind == TypeKind::String)
            s->textual = true;
        else if (!t->isOrdinal())
            fail(s->selector->pos, u"Ordinal or string type required"_s);
        expect(Tok::KwOf, u"'of'"_s);
        while (!at(Tok::KwElse) && !at(Tok::KwEnd)) {
            CaseStmt::Branch b;
            do {
                QString text;
                const auto range = caseRange(s->textual, text);
                if (s->textual)
                    b.texts.push_back(text);
                else
                    b.ranges.push_back(range);
            } while (accept(Tok::Comma));
            expect(Tok::Colon, u"':'"_s);
            b.body = statement();
            s->branches.push_back(std::move(b));
            // The semicolon after the last branch is optional; without one, nothing but else or
            // end may follow.
            if (!accept(Tok::Semicolon))
                break;
        }
        // else takes a list of statements up to end, whereas a branch holds a single one.
        if (accept(Tok::KwElse)) {
            auto block = std::make_unique<BlockStmt>(cur().pos);
            statementList(block->body, {Tok::KwEnd});
            s->otherwise = std::move(block);
        }
        expect(Tok::KwEnd, u"'end'"_s);
        return s;
    }

    StmtPtr forStatement()
    {
        auto s = std::make_unique<ForStmt>(cur().pos);
        advance();
        const Token name = expect(Tok::Identifier, u"identifier"_s);
        const Symbol* sym = lookup(name.text);
        if (!sym)
            fail(name.pos, u"Unknown identifier '%1'"_s.arg(name.text));
        // The loop declares no variable of its own. It needs an existing one with a slot, which
        // rules out constants, routines and var parameters.
        if (sym->kind != Symbol::Kind::Variable || sym->where == SlotExpr::Where::VarParam ||
            !sym->type->isOrdinal())
            fail(name.pos,
                 u"For loop control variable must be a simple local variable of ordinal type"_s);
        s->variable = symbolExpr(*sym, name.pos);
        expect(Tok::Assign, u"':='"_s);
        // Both bounds take the variable's type, so a real bound for an integer variable is a
        // compile error.
        s->from = coerce(expression(), sym->type);
        if (accept(Tok::KwDownto))
            s->down = true;
        else
            expect(Tok::KwTo, u"'to'"_s);
        s->to = coerce(expression(), sym->type);
        expect(Tok::KwDo, u"'do'"_s);
        ++m_loops;
        s->body = statement();
        --m_loops;
        return s;
    }

    StmtPtr tryStatement()
    {
        auto s = std::make_unique<TryStmt>(cur().pos);
        advance();
        // Stops at either word. The one found decides whether the rest goes to cleanup or to
        // handler, so a single try cannot have both parts.
        statementList(s->body, {Tok::KwExcept, Tok::KwFinally});
        if (accept(Tok::KwFinally)) {
            s->isFinally = true;
            statementList(s->cleanup, {Tok::KwEnd});
        } else {
            expect(Tok::KwExcept, u"'except'"_s);
            // Two tokens are examined so that a script's own variable or routine called on stays
            // usable in a handler: on := 1 and on(x) both pass.
            if (atIdentifier(u"on") && next().kind == Tok::Identifier)
                failHere(u"'on ... do' is not supported by the script language"_s);
            statementList(s->handler, {Tok::KwEnd});
        }
        expect(Tok::KwEnd, u"'end'"_s);
        return s;
    }

    StmtPtr raiseStatement()
    {
        auto s = std::make_unique<RaiseStmt>(cur().pos);
        advance();
        // A bare raise, recognized by the token that follows it, leaves message null.
        if (at(Tok::Semicolon) || at(Tok::KwEnd) || at(Tok::KwElse) || at(Tok::KwUntil))
            return s;
        // The words are matched as text and not looked up as symbols. Of the whole construct just
        // the message expression is kept.
        if (!atIdentifier(u"exception") || next().kind != Tok::Dot)
            failHere(u"Only 'raise Exception.Create(...)' is supported by the script language"_s);
        advance();
        advance();
        if (!atIdentifier(u"create"))
            failHere(u"'Create' expected"_s);
        advance();
        expect(Tok::LParen, u"'('"_s);
        s->message = coerce(expression(), TypePool::string());
        expect(Tok::RParen, u"')'"_s);
        return s;
    }

    // A statement that begins with a name: an assignment, a call, or one of the statement-like
    // routines (Exit, Break, Continue, Inc, Dec, SetLength).
    StmtPtr simpleStatement()
    {
        const Token name = cur();
        const QString k = key(name.text);
        // A name the script has declared takes precedence, so exit, break, inc and the like have
        // their special meaning only while no symbol of that name is in reach.
        const Symbol* sym = lookup(name.text);
        if (!sym) {
            if (k == u"exit"_s)
                return exitStatement();
            if (k == u"break"_s || k == u"continue"_s) {
                advance();
                if (m_loops == 0)
                    fail(name.pos, u"BREAK or CONTINUE outside of loop"_s);
                return std::make_unique<FlowStmt>(name.pos,
                                                  k == u"break"_s ? Flow::Break : Flow::Continue);
            }
            if (k == u"inc"_s || k == u"dec"_s)
                return incDec(k == u"dec"_s);
            if (k == u"setlength"_s)
                return setLength();
        }
        // Assigning to the function's own name sets its result.
        if (sym && sym->kind == Symbol::Kind::Routine && sym->routine == m_routine &&
            next().kind == Tok::Assign) {
            if (!m_routine->signature.isFunction())
                fail(name.pos, u"Left side cannot be assigned to"_s);
            advance();
            advance();
            // Only the left side works this way. To the right of ':=' the function's name is a
            // call, so F := F + 1 calls F again.
            const Symbol& result = *lookup(u"Result"_s);
            return assignment(name.pos, symbolExpr(result, name.pos));
        }
        // Read as an expression first, because a call, a property and a variable look alike until
        // ':=' does or does not follow.
        ExprPtr target = postfix(identifier());
        if (at(Tok::Assign)) {
            advance();
            return assignment(name.pos, std::move(target));
        }
        // A variable or a constant standing alone is refused, and so is the mere reading of a
        // property, which is a native call with a memberName.
        if (!dynamic_cast<NativeCallExpr*>(target.get()) &&
            !dynamic_cast<UserCallExpr*>(target.get()))
            fail(name.pos, u"Statement expected"_s);
        if (auto* native = dynamic_cast<NativeCallExpr*>(target.get());
            native && !native->memberName.isEmpty())
            fail(name.pos, u"Statement expected"_s);
        return std::make_unique<ExprStmt>(name.pos, std::move(target));
    }

    StmtPtr assignment(SourcePos pos, ExprPtr target)
    {
        ExprPtr value = expression();
        if (auto* native = dynamic_cast<NativeCallExpr*>(target.get());
            native && !native->memberName.isEmpty()) {
            if (!native->setter)
                fail(pos, u"Cannot assign to a read-only property '%1'"_s.arg(native->memberName));
            // The read node is taken apart: its arguments, the object and a possible index, are
            // reused for the setter, and the new value joins them last, in the type of the
            // setter's last parameter.
            std::vector<ArgCode> args = std::move(native->args);
            const Signature& sig = native->setter->signature;
            ArgCode v;
            v.type = sig.params.back().type;
            v.expr = coerce(std::move(value), v.type);
            args.push_back(std::move(v));
            return std::make_unique<ExprStmt>(
                pos, std::make_unique<NativeCallExpr>(TypePool::voidType(), pos, native->setter,
                                                      std::move(args)));
        }
        // Replacing one character of a text needs a statement of its own. The text itself must be
        // a variable of type String, so a character cannot be replaced in a literal or a call's
        // result.
        if (auto* index = dynamic_cast<IndexExpr*>(target.get());
            index && index->base->type->isText()) {
            if (!index->base->isDesignator() || index->base->type->kind != TypeKind::String)
                fail(pos, u"Left side cannot be assigned to"_s);
            // A constant string goes past coerce(), which would refuse String to Char. A string
            // that is not constant is still refused.
            ExprPtr c = value->type->kind == TypeKind::String && value->constant
                            ? converted(std::move(value), TypePool::character())
                            : coerce(std::move(value), TypePool::character());
            return std::make_unique<CharAssignStmt>(pos, std::move(index->base),
                                                    std::move(index->index), std::move(c));
        }
        if (!target->isDesignator() || dynamic_cast<LiteralExpr*>(target.get()))
            fail(pos, u"Left side cannot be assigned to"_s);
        // s := s + x becomes an AppendStmt that holds just x. It applies when the left operand of
        // the outermost plus is the target itself; in s := s + a + b that operand is s + a.
        if (target->type->kind == TypeKind::String) {
            if (auto* add = dynamic_cast<BinaryExpr*>(value.get());
                add && add->op == BinaryOp::Add && add->left->sameVariable(*target)) {
                ExprPtr tail = std::move(add->right);
                return std::make_unique<AppendStmt>(pos, std::move(target), std::move(tail));
            }
        }
        value = coerce(std::move(value), target->type);
        return std::make_unique<AssignStmt>(pos, std::move(target), std::move(value));
    }

    StmtPtr exitStatement()
    {
        auto s = std::make_unique<ExitStmt>(cur().pos);
        advance();
        if (accept(Tok::LParen)) {
            // m_routine is null in the main block, where a plain exit is the one form allowed, as
            // it is in a procedure.
            if (!m_routine || !m_routine->signature.isFunction())
                fail(s->pos, u"Exit with a value is only allowed in a function"_s);
            s->result = coerce(expression(), m_routine->signature.result);
            // Copied into the node so that the statement itself names the slot Result lives in.
            s->resultSlot = m_routine->resultSlot;
            expect(Tok::RParen, u"')'"_s);
        }
        return s;
    }

    // For Inc, Dec and SetLength, which change their argument and so need a variable rather than a
    // value.
    ExprPtr variableArgument()
    {
        ExprPtr e = expression();
        if (!e->isDesignator())
            fail(e->pos, u"Variable required"_s);
        return e;
    }

    StmtPtr incDec(bool decrement)
    {
        auto s = std::make_unique<IncDecStmt>(cur().pos);
        s->decrement = decrement;
        advance();
        expect(Tok::LParen, u"'('"_s);
        s->target = variableArgument();
        if (!isIntegerLike(s->target->type) && s->target->type->kind != TypeKind::Char)
            fail(s->target->pos, u"Ordinal type required"_s);
        // amount stays null when no second argument is given.
        if (accept(Tok::Comma))
            s->amount = coerce(expression(), TypePool::int64());
        expect(Tok::RParen, u"')'"_s);
        return s;
    }

    StmtPtr setLength()
    {
        auto s = std::make_unique<SetLengthStmt>(cur().pos);
        advance();
        expect(Tok::LParen, u"'('"_s);
        s->target = variableArgument();
        const TypeKind k = s->target->type->kind;
        // A static array has its size in its type and is refused. Just one length is taken, so
        // with nested dynamic arrays each level has to be sized by itself.
        if (k != TypeKind::String && k != TypeKind::DynArray)
            fail(s->target->pos, u"String or dynamic array expected"_s);
        expect(Tok::Comma, u"','"_s);
        s->length = coerce(expression(), TypePool::int64());
        expect(Tok::RParen, u"')'"_s);
        return s;
    }

    std::vector<Token> m_tokens;
    size_t m_at = 0;
    Program* m_program;
    const EnvironmentData& m_env;
    bool m_builtin;
    bool m_declaration;
    Scope m_globals;
    // Null outside a routine's body. It is set and cleared together with m_routine and points to a
    // scope on the stack of routine().
    Scope* m_locals = nullptr;
    RoutineCode* m_routine = nullptr;
    // Loops open around the statement being read. It is 0 when a routine's body begins, because
    // routines cannot be declared inside statements.
    int m_loops = 0;
    int m_nesting = 0;
    // The context in which constants are evaluated during the compile, with the default budgets
    // and not those of a later run.
    RunContext m_scratch{Budgets{}};
};

QString message(const CompileError& e)
{
    return u"[Error] (%1:%2): %3"_s.arg(e.pos.line).arg(e.pos.column).arg(e.message);
}

} // namespace script_compiler

using namespace script_compiler;

// scratch and none serve this one call and end with it, so the returned signature must not point
// into them. parseType() sees to that by taking no array type that would belong to the Program.
Signature parseSignature(const QString& declaration, bool builtin)
{
    Program scratch;
    EnvironmentData none;
    try {
        return Compiler(declaration, &scratch, none, builtin, true).declaration();
    } catch (const CompileError& e) {
        throw std::invalid_argument(message(e).toStdString());
    }
}

CompileResult compile(const Environment& environment, const QString& source)
{
    CompileResult result;
    // Comes first so that an overlong text is never cut into tokens. The limit is 1 << 20 =
    // 1048576 characters, and a text of just that length passes.
    if (source.size() > kMaxSourceLength) {
        result.messages << u"[Error] (1:1): Script too long (more than %1 characters)"_s.arg(
            kMaxSourceLength);
        return result;
    }
    auto program = std::make_shared<Program>();
    program->environment = environment.data();
    try {
        Compiler(source, program.get(), *environment.data(), false).compileProgram();
    } catch (const CompileError& e) {
        // The parse stops at its first error, so a failed compile yields one message.
        result.messages << message(e);
        return result;
    }
    // Handed over only after a complete parse, so program stays null whenever there is a message.
    result.program = std::move(program);
    return result;
}

} // namespace script

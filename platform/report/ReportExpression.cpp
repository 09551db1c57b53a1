/*
 * Turns template text into expression trees and computes their values. The lexer cuts the text
 * into tokens, a recursive descent parser builds nodes from them, and evaluate() walks the
 * finished tree. Between parsing and evaluation, names must be bound to a field, variable or
 * system value and aggregate calls to their TAggregate, since evaluate() refuses unbound ones.
 * Aggregates gather rows separately through add(), and a tree only reads their current result.
 * Errors in the text or the arithmetic are raised as EReportError with a reason meant for the
 * template's author.
 */
#include "ReportExpression.h"

#include "ReportFormat.h"
#include "dataset/ClientDataSet.h"

#include <functional>

using namespace Qt::StringLiterals;

namespace report {

namespace {

// Deeper nesting than any template needs; it keeps hostile text from
// exhausting the stack.
constexpr int kMaxDepth = 64;
// Long operator chains nest as deep as they are long; this bounds them too.
constexpr int kMaxNodes = 2000;

[[noreturn]] void fail(const QString& reason)
{
    throw EReportError(reason);
}

// A token owns a copy of its text, so the nodes built from it do not depend on the source view.
// For quoted kinds the text is stored without its quotes.
struct Token
{
    enum class Type
    {
        End,
        Number,
        String,
        Name,
        QuotedName,
        Symbol
    };
    Type type = Type::End;
    QString text;
    qsizetype pos = 0;
};

bool isNameStart(QChar c)
{
    return c.isLetter() || c == u'_';
}

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// Delivers one token per call and End again on each call after the last. It only views the text,
// which must outlive the lexer.
class Lexer
{
public:
    explicit Lexer(QStringView text) : m_text(text) {}

    Token next()
    {
        while (m_pos < m_text.size() && m_text[m_pos].isSpace())
            ++m_pos;
        Token t;
        t.pos = m_pos;
        if (m_pos >= m_text.size())
            return t;
        const QChar c = m_text[m_pos];
        if (c.isDigit()) {
            const qsizetype start = m_pos;
            while (m_pos < m_text.size() && m_text[m_pos].isDigit())
                ++m_pos;
            // The point belongs to the number only if a digit follows. "1.5" is one token, while
            // "1." gives the number 1 and then the symbol ".".
            if (m_pos + 1 < m_text.size() && m_text[m_pos] == u'.' && m_text[m_pos + 1].isDigit()) {
                ++m_pos;
                while (m_pos < m_text.size() && m_text[m_pos].isDigit())
                    ++m_pos;
            }
            t.type = Token::Type::Number;
            t.text = m_text.mid(start, m_pos - start).toString();
            return t;
        }
        if (c == u'\'' || c == u'"') {
            // Single quotes make a text value, double quotes a name. The latter lets a name
            // contain spaces or read like a keyword.
            t.type = c == u'\'' ? Token::Type::String : Token::Type::QuotedName;
            ++m_pos;
            while (true) {
                if (m_pos >= m_text.size())
                    fail(c == u'\'' ? u"字符串缺少结束的单引号"_s : u"名称缺少结束的双引号"_s);
                if (m_text[m_pos] == c) {
                    // A doubled quote stands for one quote character and does not end the token:
                    // 'it''s' yields it's.
                    if (m_pos + 1 < m_text.size() && m_text[m_pos + 1] == c) {
                        t.text += c;
                        m_pos += 2;
                        continue;
                    }
                    ++m_pos;
                    break;
                }
                t.text += m_text[m_pos++];
            }
            return t;
        }
        if (isNameStart(c)) {
            const qsizetype start = m_pos;
            while (m_pos < m_text.size() && isNameChar(m_text[m_pos]))
                ++m_pos;
            t.type = Token::Type::Name;
            t.text = m_text.mid(start, m_pos - start).toString();
            return t;
        }
        // The two-character operators are tried first; otherwise "<=" would be read as "<"
        // followed by "=".
        static const QString twoChar[] = {u"<>"_s, u"<="_s, u">="_s};
        for (const QString& s : twoChar) {
            if (m_text.mid(m_pos).startsWith(s)) {
                m_pos += 2;
                t.type = Token::Type::Symbol;
                t.text = s;
                return t;
            }
        }
        if (QStringView(u"+-*/=<>()[],.").contains(c)) {
            ++m_pos;
            t.type = Token::Type::Symbol;
            t.text = c;
            return t;
        }
        fail(u"无法识别的字符\"%1\""_s.arg(c));
    }

private:
    QStringView m_text;
    qsizetype m_pos = 0;
};

struct FunctionInfo
{
    QString name;
    int minArgs;
    int maxArgs;
};

// Names and argument counts the parser accepts. An entry added here also needs its branch in
// callFunction(), or the call parses and then fails when evaluated.
const FunctionInfo kFunctions[] = {
    {u"IIF"_s, 3, 3},       {u"FormatFloat"_s, 2, 2}, {u"FormatDateTime"_s, 2, 2},
    {u"Copy"_s, 2, 3},      {u"Length"_s, 1, 1},      {u"Trim"_s, 1, 1},
    {u"UpperCase"_s, 1, 1}, {u"LowerCase"_s, 1, 1},   {u"Str"_s, 1, 1},
};

const std::pair<QString, TAggregate::Func> kAggregates[] = {
    {u"SUM"_s, TAggregate::Func::Sum}, {u"COUNT"_s, TAggregate::Func::Count},
    {u"AVG"_s, TAggregate::Func::Avg}, {u"MIN"_s, TAggregate::Func::Min},
    {u"MAX"_s, TAggregate::Func::Max},
};

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// One method per level of precedence, each calling the next tighter one: or, and, not, comparison,
// sum, product, sign, operand. m_token is the token not yet consumed, and each method leaves it on
// the first token it does not use.
class Parser
{
public:
    explicit Parser(QStringView text) : m_lexer(text) { advance(); }

    // Anything left after a complete expression is an error, so "a b" is refused instead of being
    // read as "a".
    TExprPtr parseAll()
    {
        TExprPtr e = parseOr();
        if (m_token.type != Token::Type::End)
            fail(u"表达式在\"%1\"处多余"_s.arg(m_token.text));
        return e;
    }

private:
    void advance() { m_token = m_lexer.next(); }

    bool isSymbol(const QString& s) const
    {
        return m_token.type == Token::Type::Symbol && m_token.text == s;
    }
    // Keywords are ordinary unquoted names to the lexer, compared without regard to case. A
    // double-quoted "or" is a different token type and stays a name.
    bool isKeyword(const QString& s) const
    {
        return m_token.type == Token::Type::Name && sameName(m_token.text, s);
    }
    void expect(const QString& s)
    {
        if (!isSymbol(s))
            fail(u"缺少\"%1\""_s.arg(s));
        advance();
    }

    // Counts the levels of recursion now open. An operand takes one and a bracketed expression
    // another, so each pair of parentheses costs two: 31 pairs around a number reach the limit of
    // 64, and a 32nd is refused.
    struct DepthGuard
    {
        explicit DepthGuard(int& depth) : m_depth(depth)
        {
            if (++m_depth > kMaxDepth)
                fail(u"表达式嵌套过深"_s);
        }
        ~DepthGuard() { --m_depth; }
        int& m_depth;
    };

    // The single place where nodes are created, so that the limit covers each one. A sum of 1000
    // numbers has 1000 literals and 999 operators and still fits; one more term makes 2001.
    TExprPtr newNode()
    {
        if (++m_nodes > kMaxNodes)
            fail(u"表达式过长"_s);
        return std::make_unique<TExprNode>();
    }

    TExprPtr binary(TExprNode::Op op, TExprPtr l, TExprPtr r)
    {
        auto n = newNode();
        n->kind = TExprNode::Kind::Binary;
        n->op = op;
        n->args.push_back(std::move(l));
        n->args.push_back(std::move(r));
        return n;
    }
    TExprPtr unary(TExprNode::Op op, TExprPtr a)
    {
        auto n = newNode();
        n->kind = TExprNode::Kind::Unary;
        n->op = op;
        n->args.push_back(std::move(a));
        return n;
    }

    TExprPtr parseOr()
    {
        DepthGuard guard(m_depth);
        TExprPtr l = parseAnd();
        while (isKeyword(u"or"_s)) {
            advance();
            // The tree built so far becomes the left side, which makes equal operators group from
            // the left. The loops of the tighter levels work the same way.
            l = binary(TExprNode::Op::Or, std::move(l), parseAnd());
        }
        return l;
    }
    TExprPtr parseAnd()
    {
        TExprPtr l = parseNot();
        while (isKeyword(u"and"_s)) {
            advance();
            l = binary(TExprNode::Op::And, std::move(l), parseNot());
        }
        return l;
    }
    // "not" binds looser than a comparison, so not a = b means not (a = b). It recurses into
    // itself so that it can be repeated.
    TExprPtr parseNot()
    {
        if (isKeyword(u"not"_s)) {
            DepthGuard guard(m_depth);
            advance();
            return unary(TExprNode::Op::Not, parseNot());
        }
        return parseCompare();
    }
    // Takes at most one comparison. In a < b < c the second "<" is left over and is reported by
    // parseAll().
    TExprPtr parseCompare()
    {
        TExprPtr l = parseAdd();
        static const std::pair<QString, TExprNode::Op> ops[] = {
            {u"="_s, TExprNode::Op::Eq},  {u"<>"_s, TExprNode::Op::Ne},
            {u"<"_s, TExprNode::Op::Lt},  {u">"_s, TExprNode::Op::Gt},
            {u"<="_s, TExprNode::Op::Le}, {u">="_s, TExprNode::Op::Ge}};
        for (const auto& [text, op] : ops) {
            if (isSymbol(text)) {
                advance();
                return binary(op, std::move(l), parseAdd());
            }
        }
        return l;
    }
    TExprPtr parseAdd()
    {
        TExprPtr l = parseMul();
        while (isSymbol(u"+"_s) || isSymbol(u"-"_s)) {
            const auto op = isSymbol(u"+"_s) ? TExprNode::Op::Add : TExprNode::Op::Sub;
            advance();
            // Grouping from the left matters for subtraction: 10 - 4 - 3 becomes (10 - 4) - 3,
            // which is 3.
            l = binary(op, std::move(l), parseMul());
        }
        return l;
    }
    TExprPtr parseMul()
    {
        TExprPtr l = parseUnary();
        while (true) {
            TExprNode::Op op = TExprNode::Op::None;
            if (isSymbol(u"*"_s))
                op = TExprNode::Op::Mul;
            else if (isSymbol(u"/"_s))
                op = TExprNode::Op::Div;
            else if (isKeyword(u"div"_s))
                op = TExprNode::Op::IntDiv;
            else if (isKeyword(u"mod"_s))
                op = TExprNode::Op::Mod;
            else
                return l;
            advance();
            l = binary(op, std::move(l), parseUnary());
        }
    }
    // A sign binds tighter than any binary operator, so -2 * 3 is (-2) * 3. A plus sign adds no
    // node and simply hands back its operand.
    TExprPtr parseUnary()
    {
        if (isSymbol(u"-"_s) || isSymbol(u"+"_s)) {
            DepthGuard guard(m_depth);
            const bool negate = isSymbol(u"-"_s);
            advance();
            TExprPtr a = parseUnary();
            return negate ? unary(TExprNode::Op::Neg, std::move(a)) : std::move(a);
        }
        return parsePrimary();
    }

    TExprPtr literal(TReportValue v)
    {
        auto n = newNode();
        n->value = std::move(v);
        return n;
    }

    TExprPtr parsePrimary()
    {
        DepthGuard guard(m_depth);
        const Token t = m_token;
        switch (t.type) {
        case Token::Type::End:
            fail(u"表达式不完整"_s);
        case Token::Type::Number: {
            advance();
            // The way a number is written decides its kind: 3 is an integer and 3.0 is money. The
            // kind then steers the arithmetic, so 3 + 1 stays an integer and 3.0 + 1 does not.
            if (!t.text.contains(u'.')) {
                bool ok = false;
                const qint64 v = t.text.toLongLong(&ok);
                if (!ok)
                    fail(u"数字%1超出范围"_s.arg(t.text));
                return literal(TReportValue::fromInt(v));
            }
            const auto money = Currency::parse(t.text);
            if (!money)
                fail(u"数字%1超出范围"_s.arg(t.text));
            return literal(TReportValue::fromMoney(*money));
        }
        case Token::Type::String:
            advance();
            return literal(TReportValue::fromText(t.text));
        case Token::Type::QuotedName:
        case Token::Type::Name:
            return parseName();
        case Token::Type::Symbol:
            break;
        }
        if (isSymbol(u"("_s)) {
            advance();
            TExprPtr e = parseOr();
            expect(u")"_s);
            return e;
        }
        // Square brackets inside an expression group just like parentheses, so a + [b] reads like
        // a + (b).
        if (isSymbol(u"["_s)) {
            advance();
            TExprPtr e = parseOr();
            expect(u"]"_s);
            return e;
        }
        fail(u"表达式在\"%1\"处有误"_s.arg(t.text));
    }

    // Only an unquoted name can be true, false or a function. A name may carry one member after a
    // point, as in "My Set".Amount; what both refer to is left open until the names are bound.
    TExprPtr parseName()
    {
        const Token t = m_token;
        advance();
        if (t.type == Token::Type::Name) {
            if (sameName(t.text, u"true"_s) || sameName(t.text, u"false"_s))
                return literal(TReportValue::fromBool(sameName(t.text, u"true"_s)));
            if (isSymbol(u"("_s))
                return parseCall(t.text);
        }
        auto n = newNode();
        n->kind = TExprNode::Kind::Name;
        n->name = t.text;
        if (isSymbol(u"."_s)) {
            advance();
            if (m_token.type != Token::Type::Name && m_token.type != Token::Type::QuotedName)
                fail(u"\"%1.\"之后缺少字段名"_s.arg(t.text));
            n->member = m_token.text;
            advance();
        }
        return n;
    }

    // Entered with the opening parenthesis as the current token. The name is replaced by its
    // spelling in the table, which is why callFunction() can compare names exactly even if the
    // template says "iif".
    TExprPtr parseCall(const QString& name)
    {
        auto n = newNode();
        n->name = name;
        int minArgs = 0;
        int maxArgs = 0;
        bool known = false;
        for (const auto& [aggName, func] : kAggregates) {
            if (sameName(aggName, name)) {
                n->kind = TExprNode::Kind::Aggregate;
                n->name = aggName;
                // COUNT is the one aggregate that may stand without an argument: COUNT() parses,
                // SUM() is refused.
                minArgs = func == TAggregate::Func::Count ? 0 : 1;
                maxArgs = 2;
                known = true;
            }
        }
        for (const FunctionInfo& f : kFunctions) {
            if (sameName(f.name, name)) {
                n->kind = TExprNode::Kind::Call;
                n->name = f.name;
                minArgs = f.minArgs;
                maxArgs = f.maxArgs;
                known = true;
            }
        }
        if (!known)
            fail(u"未知的函数%1"_s.arg(name));
        advance(); // "("
        // An empty list has to be caught here, because parseOr() would report the ")" as a faulty
        // operand.
        if (!isSymbol(u")"_s)) {
            while (true) {
                n->args.push_back(parseOr());
                if (!isSymbol(u","_s))
                    break;
                advance();
            }
        }
        expect(u")"_s);
        const int count = int(n->args.size());
        if (count < minArgs || count > maxArgs)
            fail(u"函数%1的参数个数不对"_s.arg(n->name));
        return n;
    }

    Lexer m_lexer;
    Token m_token;
    int m_depth = 0;
    int m_nodes = 0;
};

// Picks the rule from the kinds of both operands, and the order of the tests matters: text first,
// then dates, whole-number operators, plain integers, and money for the rest.
TReportValue arithmetic(TExprNode::Op op, const TReportValue& a, const TReportValue& b)
{
    using K = TReportValue::Kind;
    using Op = TExprNode::Op;
    // One text operand is enough to make "+" a concatenation. Since sums group from the left, 1 +
    // 2 + 'a' gives "3a" but 'a' + 1 + 2 gives "a12".
    if (op == Op::Add && (a.kind() == K::Text || b.kind() == K::Text))
        return TReportValue::fromText(a.toText() + b.toText());
    // With a date on the left, date minus date gives a number of days, and adding or subtracting a
    // number moves the date by that many days while it keeps its date kind.
    if (a.kind() == K::DateTime && (op == Op::Add || op == Op::Sub)) {
        if (b.kind() == K::DateTime && op == Op::Sub) {
            const double days = a.toDateTime().value() - b.toDateTime().value();
            return TReportValue::fromMoney(Currency::fromDouble(days));
        }
        const double days = b.toMoney().toDouble() * (op == Op::Add ? 1 : -1);
        return TReportValue::fromDateTime(a.toDateTime().addDays(days), a.dateKind());
    }
    // Null and Bool count as integers here, so an empty field does not turn an integer sum into
    // money.
    const bool ints = (a.kind() == K::Int || a.isNull() || a.kind() == K::Bool) &&
                      (b.kind() == K::Int || b.isNull() || b.kind() == K::Bool);
    // Both operands are taken as integers whatever their kind. The result is cut toward zero and
    // the remainder follows the left operand: -7 div 2 is -3 and -7 mod 2 is -1.
    if (op == Op::IntDiv || op == Op::Mod) {
        const qint64 x = a.toInt();
        const qint64 y = b.toInt();
        if (y == 0)
            fail(u"除数为零"_s);
        // The smallest integer divided by -1 has no representable result and would be undefined
        // behaviour in C++, so it is refused beforehand.
        if (x == std::numeric_limits<qint64>::min() && y == -1)
            fail(u"数字超出范围"_s);
        return TReportValue::fromInt(op == Op::IntDiv ? x / y : x % y);
    }
    // "/" is kept out of the integer path so that 7 / 2 gives 3.5; "div" is the operator that
    // drops the fraction.
    if (ints && op != Op::Div) {
        const qint64 x = a.toInt();
        const qint64 y = b.toInt();
        qint64 r = 0;
        bool overflow = false;
        if (op == Op::Add)
            overflow = __builtin_add_overflow(x, y, &r);
        else if (op == Op::Sub)
            overflow = __builtin_sub_overflow(x, y, &r);
        else
            overflow = __builtin_mul_overflow(x, y, &r);
        if (overflow)
            fail(u"数字超出范围"_s);
        return TReportValue::fromInt(r);
    }
    const Currency x = a.toMoney();
    const Currency y = b.toMoney();
    switch (op) {
    case Op::Add:
        return TReportValue::fromMoney(x + y);
    case Op::Sub:
        return TReportValue::fromMoney(x - y);
    case Op::Mul:
        return TReportValue::fromMoney(x * y);
    case Op::Div:
        if (y.isZero())
            fail(u"除数为零"_s);
        return TReportValue::fromMoney(x / y);
    default:
        break;
    }
    return {};
}

// Arguments are evaluated only when a branch asks for them. Their number was checked by the
// parser, so the fixed indexes are valid for each function.
TReportValue callFunction(const TExprNode& node, const TEvalContext& ctx)
{
    auto arg = [&](size_t i) { return evaluate(*node.args[i], ctx); };
    const QString& f = node.name;
    // Only the chosen branch is evaluated, so IIF(n = 0, 0, 100 / n) does not fail when n is 0.
    if (f == u"IIF"_s)
        return arg(0).toBool() ? arg(1) : arg(2);
    if (f == u"FormatFloat"_s)
        return TReportValue::fromText(ReportFormat::formatFloat(arg(0).toText(), arg(1).toMoney()));
    if (f == u"FormatDateTime"_s)
        return TReportValue::fromText(
            ReportFormat::formatDateTime(arg(0).toText(), arg(1).toDateTime()));
    if (f == u"Copy"_s) {
        // 1-based as the template authors count; a start before 1 reads from 1.
        const QString text = arg(0).toText();
        const qint64 start = qMax<qint64>(1, arg(1).toInt());
        const qint64 count = node.args.size() > 2 ? arg(2).toInt() : text.size();
        // A start beyond the end or a count of zero or less gives an empty text. Otherwise the
        // count is limited to the text's length: Copy('Report', 5, 10) gives "rt".
        if (count <= 0 || start > text.size())
            return TReportValue::fromText(QString());
        return TReportValue::fromText(text.mid(start - 1, qMin<qint64>(count, text.size())));
    }
    if (f == u"Length"_s)
        return TReportValue::fromInt(arg(0).toText().size());
    if (f == u"Trim"_s)
        return TReportValue::fromText(arg(0).toText().trimmed());
    if (f == u"UpperCase"_s)
        return TReportValue::fromText(arg(0).toText().toUpper());
    if (f == u"LowerCase"_s)
        return TReportValue::fromText(arg(0).toText().toLower());
    if (f == u"Str"_s)
        return TReportValue::fromText(arg(0).toText());
    fail(u"未知的函数%1"_s.arg(f));
}

// The values come from the context at the moment of evaluation, so the caller must have set page,
// line and time before. Date and time are two parts of the same ctx.now.
TReportValue systemValue(TSystemValue v, const TEvalContext& ctx)
{
    switch (v) {
    case TSystemValue::Date:
        return TReportValue::fromDateTime(ctx.now.datePart(), TReportValue::DateKind::Date);
    case TSystemValue::Time:
        return TReportValue::fromDateTime(ctx.now.timePart(), TReportValue::DateKind::Time);
    case TSystemValue::Page:
        return TReportValue::fromInt(ctx.page);
    case TSystemValue::TotalPages:
        return TReportValue::fromInt(ctx.totalPages);
    case TSystemValue::Line:
        return TReportValue::fromInt(ctx.line);
    }
    return {};
}

} // namespace

// Starts a new run of rows. Because m_allInt starts as true, a SUM over no rows is the integer 0.
void TAggregate::reset()
{
    m_sum = Currency();
    m_allInt = true;
    m_count = 0;
    m_best = TReportValue();
}

// Takes in one row: the argument is evaluated against the fields' current values, so this must be
// called while the dataset stands on that row.
void TAggregate::add(const TEvalContext& ctx)
{
    // Without an argument every row counts, including one whose fields are all null.
    if (!m_argument) {
        ++m_count;
        return;
    }
    const TReportValue v = evaluate(*m_argument, ctx);
    // Nulls are skipped before the count goes up, so they do not pull an average down: 10, null
    // and 20 average to 15.
    if (v.isNull())
        return;
    ++m_count;
    switch (m_func) {
    case Func::Count:
        break;
    case Func::Sum:
    case Func::Avg:
        // A single value that is not an integer makes the whole sum money, even if the total is a
        // whole number.
        if (v.kind() != TReportValue::Kind::Int)
            m_allInt = false;
        m_sum += v.toMoney();
        break;
    case Func::Min:
    case Func::Max:
        // The first value is taken without comparison, since there is nothing to compare it with
        // yet. Later equal values do not replace it.
        if (m_best.isNull()) {
            m_best = v;
        } else {
            const int c = TReportValue::compare(v, m_best);
            if ((m_func == Func::Min && c < 0) || (m_func == Func::Max && c > 0))
                m_best = v;
        }
        break;
    }
}

// Reading changes nothing, so the running value can be asked for at any time and more rows added
// afterwards. With no values collected, AVG, MIN and MAX are null, and AVG must test for that
// before it divides.
TReportValue TAggregate::result() const
{
    switch (m_func) {
    case Func::Count:
        return TReportValue::fromInt(m_count);
    case Func::Sum:
        return m_allInt ? TReportValue::fromInt(m_sum.truncated()) : TReportValue::fromMoney(m_sum);
    case Func::Avg:
        if (m_count == 0)
            return {};
        return TReportValue::fromMoney(m_sum / m_count);
    case Func::Min:
    case Func::Max:
        return m_best;
    }
    return {};
}

// Raises EReportError for blank text as well as for faulty syntax. The tree returned is not ready
// for evaluation until its names and aggregates are bound.
TExprPtr parseExpression(QStringView text)
{
    if (text.trimmed().isEmpty())
        fail(u"表达式为空"_s);
    return Parser(text).parseAll();
}

// Splits a memo's text into literal parts, which have no expression, and bracketed parts, which
// keep both their source and its tree. "No. [Id]/[[A]" gives "No. ", the expression Id and "/[A]".
// A "]" outside an expression is plain text.
TTemplateText parseTemplateText(QStringView text)
{
    TTemplateText parts;
    QString literal;
    qsizetype i = 0;
    auto flush = [&] {
        if (!literal.isEmpty())
            parts.push_back({literal, nullptr});
        literal.clear();
    };
    while (i < text.size()) {
        const QChar c = text[i];
        if (c != u'[') {
            literal += c;
            ++i;
            continue;
        }
        // A doubled "[" is a literal bracket, so an expression itself cannot begin with "[".
        if (i + 1 < text.size() && text[i + 1] == u'[') {
            literal += u'[';
            i += 2;
            continue;
        }
        // The matching "]", skipping quoted text and nested brackets.
        int depth = 0;
        QChar quote;
        qsizetype end = -1;
        for (qsizetype j = i + 1; j < text.size(); ++j) {
            const QChar d = text[j];
            // Brackets within quotes do not count. A doubled quote needs no special case: the
            // first closes the quoted text and the second opens it again at once.
            if (!quote.isNull()) {
                if (d == quote)
                    quote = QChar();
            } else if (d == u'\'' || d == u'"') {
                quote = d;
            } else if (d == u'[') {
                ++depth;
            } else if (d == u']') {
                if (depth == 0) {
                    end = j;
                    break;
                }
                --depth;
            }
        }
        if (end < 0)
            fail(u"缺少\"]\""_s);
        // The literal text before the bracket must be stored first to keep the parts in reading
        // order.
        flush();
        const QStringView source = text.mid(i + 1, end - i - 1);
        parts.push_back({source.toString(), parseExpression(source)});
        i = end + 1;
    }
    flush();
    return parts;
}

// Visits a node before its arguments and reads the argument list after the visit, so changes the
// visitor makes to that list are followed.
void forEachNode(TExprNode& node, const std::function<void(TExprNode&)>& visit)
{
    visit(node);
    for (auto& a : node.args)
        forEachNode(*a, visit);
}

// Computes a value from the tree without changing it, so the same tree can serve for each row.
// Fields, variables and aggregates are reached through pointers, which must stay valid as long as
// the tree is evaluated.
TReportValue evaluate(const TExprNode& node, const TEvalContext& ctx)
{
    using Op = TExprNode::Op;
    switch (node.kind) {
    case TExprNode::Kind::Literal:
        return node.value;
    case TExprNode::Kind::Name:
        switch (node.resolved) {
        case TExprNode::Resolved::Field:
            return TReportValue::fromField(*node.field);
        case TExprNode::Resolved::Variable:
            // Read through the pointer each time, so a value changed since the names were bound is
            // seen without parsing again.
            return *node.variable;
        case TExprNode::Resolved::System:
            return systemValue(node.system, ctx);
        case TExprNode::Resolved::None:
            break;
        }
        fail(u"未知的名称%1"_s.arg(node.name));
    case TExprNode::Kind::Unary: {
        const TReportValue a = evaluate(*node.args[0], ctx);
        if (node.op == Op::Not)
            return TReportValue::fromBool(!a.toBool());
        if (a.kind() == TReportValue::Kind::Int) {
            // The smallest integer has no positive counterpart, so negating it would overflow.
            if (a.toInt() == std::numeric_limits<qint64>::min())
                fail(u"数字超出范围"_s);
            return TReportValue::fromInt(-a.toInt());
        }
        return TReportValue::fromMoney(-a.toMoney());
    }
    case TExprNode::Kind::Binary: {
        // "and" and "or" stop as soon as the left side decides, so n <> 0 and 10 / n > 1 does not
        // divide when n is 0. The remaining operators evaluate both sides first.
        if (node.op == Op::And)
            return TReportValue::fromBool(evaluate(*node.args[0], ctx).toBool() &&
                                          evaluate(*node.args[1], ctx).toBool());
        if (node.op == Op::Or)
            return TReportValue::fromBool(evaluate(*node.args[0], ctx).toBool() ||
                                          evaluate(*node.args[1], ctx).toBool());
        const TReportValue a = evaluate(*node.args[0], ctx);
        const TReportValue b = evaluate(*node.args[1], ctx);
        switch (node.op) {
        case Op::Eq:
            return TReportValue::fromBool(TReportValue::compare(a, b) == 0);
        case Op::Ne:
            return TReportValue::fromBool(TReportValue::compare(a, b) != 0);
        case Op::Lt:
            return TReportValue::fromBool(TReportValue::compare(a, b) < 0);
        case Op::Gt:
            return TReportValue::fromBool(TReportValue::compare(a, b) > 0);
        case Op::Le:
            return TReportValue::fromBool(TReportValue::compare(a, b) <= 0);
        case Op::Ge:
            return TReportValue::fromBool(TReportValue::compare(a, b) >= 0);
        default:
            return arithmetic(node.op, a, b);
        }
    }
    case TExprNode::Kind::Call:
        return callFunction(node, ctx);
    case TExprNode::Kind::Aggregate:
        // The call's own arguments are not evaluated here; add() has already done that row by row.
        // A call that no aggregate was attached to is an error, not a zero.
        if (!node.aggregate)
            fail(u"汇总函数%1不在可汇总的位置"_s.arg(node.name));
        return node.aggregate->result();
    }
    return {};
}

} // namespace report

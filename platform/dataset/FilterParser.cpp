/*
 * Turns filter text into a tree of Node objects in two steps. Lexer first splits the whole text
 * into tokens and closes the list with an End token; Parser then descends through parseOr,
 * parseAnd, parseNot and parsePredicate, so OR binds loosest and NOT tightest. Field names stay
 * unresolved and numbers stay as text, since no field types are known here. Errors leave through
 * throwFilterError, which quotes the filter text, so a caller gets a complete tree, a null for
 * blank text, or an exception.
 */
#include "FilterParser.h"

#include "Exception.h"

using namespace Qt::StringLiterals;

namespace dataset::filter_detail {

void throwFilterError(const QString& text, const QString& detail)
{
    throw EDatabaseError(detail % u" in filter \""_s % text % u'"');
}

namespace {

struct Token
{
    // Identifier and QuotedName are kept apart so that a bracketed word is not taken for a
    // keyword: [in] is a field name, in is an operator.
    enum class Type { End, Identifier, QuotedName, String, Number, Sign, Operator, LParen, RParen, Comma };
    Type type = Type::End;
    QString text;     // name, unquoted string, number or operator as written
    int position = 0; // 1-based
};

bool isNameStart(QChar c)
{
    return c.isLetter() || c == u'_';
}

bool isNamePart(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// Takes only the ten ASCII digits; QChar::isDigit would also let in digits of other scripts, which
// the later conversion to numbers does not read.
bool isAsciiDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

class Lexer
{
public:
    explicit Lexer(const QString& text) : m_text(text) {}

    // The End token is stored too, so the list is not empty and the parser's clamped look-ahead
    // has a last token to stop at.
    std::vector<Token> run()
    {
        std::vector<Token> tokens;
        for (;;) {
            Token t = next();
            const bool end = t.type == Token::Type::End;
            tokens.push_back(std::move(t));
            if (end)
                return tokens;
        }
    }

private:
    // Takes a 0-based index and reports it 1-based, as Token::position counts.
    [[noreturn]] void fail(const QString& what, qsizetype at) const
    {
        throwFilterError(m_text, what % u" at position "_s % QString::number(at + 1));
    }

    Token next()
    {
        const qsizetype n = m_text.size();
        while (m_pos < n && m_text[m_pos].isSpace())
            ++m_pos;
        Token t;
        t.position = int(m_pos + 1);
        if (m_pos >= n)
            return t;
        const qsizetype start = m_pos;
        const QChar c = m_text[m_pos];
        if (isNameStart(c)) {
            while (m_pos < n && isNamePart(m_text[m_pos]))
                ++m_pos;
            t.type = Token::Type::Identifier;
            t.text = m_text.mid(start, m_pos - start);
        } else if (c == u'[') {
            // The first ']' closes the name, so a name cannot contain one. Blanks next to the
            // brackets are trimmed: [ F A ] gives F A.
            const qsizetype close = m_text.indexOf(u']', start + 1);
            if (close < 0)
                fail(u"Missing ']'"_s, start);
            t.text = m_text.mid(start + 1, close - start - 1).trimmed();
            if (t.text.isEmpty())
                fail(u"Empty field name"_s, start);
            t.type = Token::Type::QuotedName;
            m_pos = close + 1;
        } else if (c == u'\'') {
            t.type = Token::Type::String;
            ++m_pos;
            // Two quotes in a row stand for one quote in the text, and a single one ends it:
            // 'a''b' yields a'b. An unterminated text is reported at its opening quote, not at the
            // end of the filter.
            for (;;) {
                if (m_pos >= n)
                    fail(u"Unterminated string"_s, start);
                if (m_text[m_pos] == u'\'') {
                    if (m_pos + 1 < n && m_text[m_pos + 1] == u'\'') {
                        t.text += u'\'';
                        m_pos += 2;
                        continue;
                    }
                    ++m_pos;
                    break;
                }
                t.text += m_text[m_pos++];
            }
        } else if (isAsciiDigit(c) || (c == u'.' && m_pos + 1 < n && isAsciiDigit(m_text[m_pos + 1]))) {
            // Digits on one side of the point are enough: 5. and .5 both pass. A sign is not part
            // of the token.
            while (m_pos < n && isAsciiDigit(m_text[m_pos]))
                ++m_pos;
            if (m_pos < n && m_text[m_pos] == u'.') {
                ++m_pos;
                while (m_pos < n && isAsciiDigit(m_text[m_pos]))
                    ++m_pos;
            }
            // A number running straight into a letter, an underscore or a second point is refused
            // as a whole; otherwise 12ab would fall apart into the number 12 and a name ab. This
            // refuses exponents such as 1e5 too.
            if (m_pos < n && (isNamePart(m_text[m_pos]) || m_text[m_pos] == u'.'))
                fail(u"Bad number"_s, start);
            t.type = Token::Type::Number;
            t.text = m_text.mid(start, m_pos - start);
        } else if (c == u'-' || c == u'+') {
            t.type = Token::Type::Sign;
            t.text = c;
            ++m_pos;
        } else if (c == u'=') {
            t.type = Token::Type::Operator;
            t.text = c;
            ++m_pos;
        } else if (c == u'<' || c == u'>') {
            t.type = Token::Type::Operator;
            ++m_pos;
            if (m_pos < n && (m_text[m_pos] == u'=' || (c == u'<' && m_text[m_pos] == u'>')))
                ++m_pos;
            t.text = m_text.mid(start, m_pos - start);
        } else if (c == u'(') {
            t.type = Token::Type::LParen;
            ++m_pos;
        } else if (c == u')') {
            t.type = Token::Type::RParen;
            ++m_pos;
        } else if (c == u',') {
            t.type = Token::Type::Comma;
            ++m_pos;
        } else {
            fail(u"Unexpected character '"_s % c % u'\'', start);
        }
        return t;
    }

    const QString& m_text;
    qsizetype m_pos = 0;
};

class Parser
{
public:
    // The whole text is split before parsing starts, so a bad character late in the text is
    // reported ahead of a grammar error earlier in it.
    explicit Parser(const QString& text) : m_text(text), m_tokens(Lexer(text).run()) {}

    std::unique_ptr<Node> run()
    {
        if (peek().type == Token::Type::End)
            return nullptr;
        auto root = parseOr();
        // One expression must use up the text: a=1 b stops here with Unexpected 'b' at position 5.
        if (peek().type != Token::Type::End)
            fail(u"Unexpected "_s % describe(peek()));
        return root;
    }

private:
    const Token& peek(int ahead = 0) const
    {
        // Reading past the end yields the End token again, and take clamps the same way even after
        // m_index has moved beyond it. The references returned stay valid because m_tokens does
        // not change after construction.
        const size_t i = std::min(m_index + size_t(ahead), m_tokens.size() - 1);
        return m_tokens[i];
    }
    const Token& take() { return m_tokens[std::min(m_index++, m_tokens.size() - 1)]; }

    bool isKeyword(const Token& t, QStringView word) const
    {
        return t.type == Token::Type::Identifier && t.text.compare(word, Qt::CaseInsensitive) == 0;
    }
    bool acceptKeyword(QStringView word)
    {
        if (!isKeyword(peek(), word))
            return false;
        ++m_index;
        return true;
    }
    // A bare keyword cannot be a field name. parseOperand relies on this to report a missing
    // operand in a = and b = 1 instead of reading and as a field.
    bool isReserved(const Token& t) const
    {
        static const QStringView words[] = {u"and", u"or", u"not", u"in", u"like", u"is", u"null"};
        for (QStringView w : words)
            if (isKeyword(t, w))
                return true;
        return false;
    }

    static QString describe(const Token& t)
    {
        switch (t.type) {
        case Token::Type::End:
            return u"end of text"_s;
        case Token::Type::String:
            return u"'"_s % t.text % u"' at position "_s % QString::number(t.position);
        case Token::Type::LParen:
            return u"'(' at position "_s % QString::number(t.position);
        case Token::Type::RParen:
            return u"')' at position "_s % QString::number(t.position);
        case Token::Type::Comma:
            return u"',' at position "_s % QString::number(t.position);
        default:
            return u"'"_s % t.text % u"' at position "_s % QString::number(t.position);
        }
    }

    [[noreturn]] void fail(const QString& detail) const { throwFilterError(m_text, detail); }

    // Builds its message from the token not yet taken, so call it before moving on. The text a =
    // gives: Field name or value after '=' expected but end of text found.
    [[noreturn]] void expected(const QString& what) const
    {
        fail(what % u" expected but "_s % describe(peek()) % u" found"_s);
    }

    // A lone operand is returned as it is, so an Or node has at least two children. Chains are
    // kept flat: a or b or c becomes one node with three children, while a or b and c becomes
    // Or(a, And(b, c)).
    std::unique_ptr<Node> parseOr()
    {
        auto first = parseAnd();
        if (!isKeyword(peek(), u"or"))
            return first;
        auto node = std::make_unique<Node>();
        node->kind = Node::Kind::Or;
        node->position = first->position;
        node->children.push_back(std::move(first));
        while (acceptKeyword(u"or"))
            node->children.push_back(parseAnd());
        return node;
    }

    std::unique_ptr<Node> parseAnd()
    {
        auto first = parseNot();
        if (!isKeyword(peek(), u"and"))
            return first;
        auto node = std::make_unique<Node>();
        node->kind = Node::Kind::And;
        node->position = first->position;
        node->children.push_back(std::move(first));
        while (acceptKeyword(u"and"))
            node->children.push_back(parseNot());
        return node;
    }

    // Text typed into a grid's filter reaches here too: nesting is bounded so that a
    // pathological text gives an error instead of exhausting the stack.
    static constexpr int MaxDepth = 200;

    // Counts the levels open at this moment. Both a parenthesis and a NOT come back through
    // parseNot, which enters once and leaves on return, so nesting adds up while a long chain of
    // AND terms stays at one depth. A throw skips the decrement, but it also ends the parser's
    // use.
    void enter()
    {
        if (++m_depth > MaxDepth)
            fail(u"Expression nested too deeply at position "_s % QString::number(peek().position));
    }

    std::unique_ptr<Node> parseNot()
    {
        enter();
        auto node = parseNotInner();
        --m_depth;
        return node;
    }

    std::unique_ptr<Node> parseNotInner()
    {
        // NOT takes just the next predicate or another NOT: not a = 1 and b = 2 reads as And(Not(a
        // = 1), b = 2).
        if (isKeyword(peek(), u"not")) {
            auto node = std::make_unique<Node>();
            node->kind = Node::Kind::Not;
            node->position = take().position;
            node->children.push_back(parseNot());
            return node;
        }
        return parsePredicate();
    }

    std::unique_ptr<Node> parsePredicate()
    {
        // Parentheses group conditions, not values: (a) = 1 fails at the ')' because the inner
        // parseOr wants a comparison after a.
        if (peek().type == Token::Type::LParen) {
            take();
            auto inner = parseOr();
            if (peek().type != Token::Type::RParen)
                expected(u"')'"_s);
            take();
            return inner;
        }
        auto node = std::make_unique<Node>();
        node->position = peek().position;
        node->left = parseOperand(u"Field name or value"_s);

        // A reference to the token itself, so it still names the operator after take has moved on.
        const Token& t = peek();
        if (t.type == Token::Type::Operator) {
            take();
            node->kind = Node::Kind::Compare;
            // The lexer produces six operator spellings, so what is left after these five tests is
            // >=.
            node->op = t.text == u"="_s    ? CompareOp::Equal
                       : t.text == u"<>"_s ? CompareOp::NotEqual
                       : t.text == u"<"_s  ? CompareOp::Less
                       : t.text == u"<="_s ? CompareOp::LessEqual
                       : t.text == u">"_s  ? CompareOp::Greater
                                           : CompareOp::GreaterEqual;
            node->right = parseOperand(u"Field name or value after '"_s % t.text % u'\'');
            return node;
        }
        if (acceptKeyword(u"is")) {
            node->kind = Node::Kind::IsNull;
            node->negated = acceptKeyword(u"not");
            if (!acceptKeyword(u"null"))
                expected(u"NULL"_s);
            return node;
        }
        // NOT is consumed here only when IN or LIKE follows, which needs a look at two tokens.
        // Otherwise it stays unread and ends in the error at the bottom.
        const bool negated = isKeyword(t, u"not")
                             && (isKeyword(peek(1), u"in") || isKeyword(peek(1), u"like"));
        if (negated)
            take();
        node->negated = negated;
        if (acceptKeyword(u"in")) {
            node->kind = Node::Kind::In;
            if (peek().type != Token::Type::LParen)
                expected(u"'(' after IN"_s);
            take();
            // An empty list is accepted: lists are often built from settings that may be
            // empty, and "in ()" then simply matches nothing.
            if (peek().type != Token::Type::RParen) {
                // A comma must be followed by another value, so in (1,) fails on the ')'. Fields
                // are refused because the binder stores the items as constants.
                for (;;) {
                    Operand item = parseOperand(u"Value in the IN list"_s);
                    if (item.type == Operand::Type::Field)
                        fail(u"Only values may stand in an IN list, not the field "_s % item.text);
                    node->list.push_back(std::move(item));
                    if (peek().type == Token::Type::Comma) {
                        take();
                        continue;
                    }
                    break;
                }
            }
            if (peek().type != Token::Type::RParen)
                expected(u"',' or ')'"_s);
            take();
            return node;
        }
        if (acceptKeyword(u"like")) {
            node->kind = Node::Kind::Like;
            if (peek().type != Token::Type::String)
                expected(u"Quoted pattern after LIKE"_s);
            const Token& p = take();
            node->right = {Operand::Type::String, p.text, p.position};
            return node;
        }
        // A value alone is no condition, not even a boolean field. The call does not return, so
        // there is no node to hand back.
        expected(u"Comparison operator"_s);
    }

    Operand parseOperand(const QString& what)
    {
        const Token& t = peek();
        switch (t.type) {
        case Token::Type::Identifier:
            if (isReserved(t))
                expected(what);
            take();
            return {Operand::Type::Field, t.text, t.position};
        case Token::Type::QuotedName:
            take();
            return {Operand::Type::Field, t.text, t.position};
        case Token::Type::String:
            take();
            return {Operand::Type::String, t.text, t.position};
        case Token::Type::Number:
            take();
            return {Operand::Type::Number, t.text, t.position};
        case Token::Type::Sign:
            // The sign joins the number here, so a blank between them is accepted. A minus becomes
            // part of the text and a plus is dropped: +5 gives 5. The operand's position is that
            // of the sign. A sign before a name or a quoted text is an error.
            if (peek(1).type == Token::Type::Number) {
                const Token& sign = take();
                const Token& number = take();
                return {Operand::Type::Number,
                        sign.text == u"-"_s ? u'-' + number.text : number.text, sign.position};
            }
            break;
        default:
            break;
        }
        expected(what);
    }

    const QString& m_text;
    std::vector<Token> m_tokens;
    size_t m_index = 0;
    int m_depth = 0;
};

} // namespace

// The tree holds its own QString values, so it does not depend on text after the return.
std::unique_ptr<Node> parseFilter(const QString& text)
{
    return Parser(text).run();
}

} // namespace dataset::filter_detail

/*
 * Turns script source into a flat list of tokens in one left-to-right pass and gives token kinds a
 * printable form for messages. tokenize builds a Lexer over the source; its run loop skips blanks
 * and comments, notes the position and picks a reader by the next character, and that reader fills
 * the token and moves the shared index past what it read. The readers also share the line number
 * and the start of the current line, from which positions are worked out. The first unreadable
 * text throws a CompileError, so a caller gets the whole list or nothing.
 */
#include "ScriptLexer.h"

#include <QHash>

#include <cmath>

using namespace Qt::StringLiterals;

namespace script {

namespace script_lexer {

// Built once on first use and shared by the lexer and tokenName. Keys are in lower case, so a
// lookup has to lower its word first; a word missing here is read as an ordinary identifier.
const QHash<QString, Tok>& keywords()
{
    static const QHash<QString, Tok> k = {
        {u"and"_s, Tok::KwAnd},
        {u"array"_s, Tok::KwArray},
        {u"begin"_s, Tok::KwBegin},
        {u"case"_s, Tok::KwCase},
        {u"const"_s, Tok::KwConst},
        {u"div"_s, Tok::KwDiv},
        {u"do"_s, Tok::KwDo},
        {u"downto"_s, Tok::KwDownto},
        {u"else"_s, Tok::KwElse},
        {u"end"_s, Tok::KwEnd},
        {u"except"_s, Tok::KwExcept},
        {u"finally"_s, Tok::KwFinally},
        {u"for"_s, Tok::KwFor},
        {u"function"_s, Tok::KwFunction},
        {u"if"_s, Tok::KwIf},
        {u"in"_s, Tok::KwIn},
        {u"mod"_s, Tok::KwMod},
        {u"nil"_s, Tok::KwNil},
        {u"not"_s, Tok::KwNot},
        {u"of"_s, Tok::KwOf},
        {u"or"_s, Tok::KwOr},
        {u"procedure"_s, Tok::KwProcedure},
        {u"program"_s, Tok::KwProgram},
        {u"raise"_s, Tok::KwRaise},
        {u"repeat"_s, Tok::KwRepeat},
        {u"shl"_s, Tok::KwShl},
        {u"shr"_s, Tok::KwShr},
        {u"then"_s, Tok::KwThen},
        {u"to"_s, Tok::KwTo},
        {u"try"_s, Tok::KwTry},
        {u"until"_s, Tok::KwUntil},
        {u"var"_s, Tok::KwVar},
        {u"while"_s, Tok::KwWhile},
        {u"xor"_s, Tok::KwXor},
        // Left out of the language: named in the message that refuses them.
        {u"with"_s, Tok::KwUnsupported},
        {u"record"_s, Tok::KwUnsupported},
        {u"type"_s, Tok::KwUnsupported},
        {u"class"_s, Tok::KwUnsupported},
        {u"object"_s, Tok::KwUnsupported},
        {u"goto"_s, Tok::KwUnsupported},
        {u"label"_s, Tok::KwUnsupported},
        {u"asm"_s, Tok::KwUnsupported},
        {u"uses"_s, Tok::KwUnsupported},
        {u"interface"_s, Tok::KwUnsupported},
        {u"implementation"_s, Tok::KwUnsupported},
        {u"unit"_s, Tok::KwUnsupported},
        {u"set"_s, Tok::KwUnsupported},
        {u"file"_s, Tok::KwUnsupported},
        {u"packed"_s, Tok::KwUnsupported},
        {u"inherited"_s, Tok::KwUnsupported},
        {u"constructor"_s, Tok::KwUnsupported},
        {u"destructor"_s, Tok::KwUnsupported},
        {u"property"_s, Tok::KwUnsupported},
        {u"out"_s, Tok::KwUnsupported},
        {u"is"_s, Tok::KwUnsupported},
        {u"as"_s, Tok::KwUnsupported},
    };
    return k;
}

// Plain ASCII letters and the underscore. A letter such as é is refused by symbol() unless it
// stands in a text or a comment.
bool isIdentStart(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isHex(QChar c)
{
    return isDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// Holds a reference to the source, which must outlive the object. The index moves only forward, so
// one object serves one run.
class Lexer
{
public:
    explicit Lexer(const QString& source) : m_src(source) {}

    std::vector<Token> run()
    {
        std::vector<Token> out;
        for (;;) {
            skipBlanks();
            Token t;
            // Taken after the blanks, so the token points at its own first character. A fresh
            // token has the kind End, so at the end of the source it is pushed as it stands, and
            // the list closes with an End token even for an empty script.
            t.pos = pos();
            if (m_i >= m_src.size()) {
                out.push_back(t);
                return out;
            }
            const QChar c = m_src[m_i];
            if (isIdentStart(c))
                identifier(t);
            else if (isDigit(c) || (c == u'$' && m_i + 1 < m_src.size() && isHex(m_src[m_i + 1])))
                number(t);
            else if (c == u'\'' || c == u'#')
                text(t);
            else
                symbol(t);
            out.push_back(std::move(t));
        }
    }

private:
    // Line and column count from 1, the column in UTF-16 units: index 12 on a line starting at
    // index 10 is column 3.
    SourcePos pos() const { return {m_line, int(m_i - m_lineStart) + 1}; }

    [[noreturn]] void fail(SourcePos at, const QString& message) const
    {
        throw CompileError{at, message};
    }

    // Past the end this gives the null character, which equals none of the characters tested for,
    // so callers can look ahead without a bounds check.
    QChar peek(qsizetype ahead = 0) const
    {
        return m_i + ahead < m_src.size() ? m_src[m_i + ahead] : QChar();
    }

    // Needed wherever a newline may be crossed, since it keeps the line number and line start
    // right; code that has ruled a newline out bumps the index directly. The index must be inside
    // the source.
    void advance()
    {
        if (m_src[m_i] == u'\n') {
            ++m_line;
            m_lineStart = m_i + 1;
        }
        ++m_i;
    }

    void skipBlanks()
    {
        while (m_i < m_src.size()) {
            const QChar c = m_src[m_i];
            if (c.isSpace()) {
                advance();
            } else if (c == u'/' && peek(1) == u'/') {
                while (m_i < m_src.size() && m_src[m_i] != u'\n')
                    ++m_i;
            } else if (c == u'{') {
                // Remembered so that a comment left open is reported where it begins, not at the
                // end of the source. The first '}' closes it: comments don't nest.
                const SourcePos at = pos();
                while (m_i < m_src.size() && m_src[m_i] != u'}')
                    advance();
                if (m_i >= m_src.size())
                    fail(at, u"Unterminated comment"_s);
                ++m_i;
            } else if (c == u'(' && peek(1) == u'*') {
                const SourcePos at = pos();
                // Steps over both characters first, so that the star of "(*)" can't also serve as
                // the start of the closing mark.
                m_i += 2;
                while (m_i < m_src.size() && !(m_src[m_i] == u'*' && peek(1) == u')'))
                    advance();
                if (m_i >= m_src.size())
                    fail(at, u"Unterminated comment"_s);
                m_i += 2;
            } else {
                return;
            }
        }
    }

    void identifier(Token& t)
    {
        const qsizetype start = m_i;
        while (m_i < m_src.size() && (isIdentStart(m_src[m_i]) || isDigit(m_src[m_i])))
            ++m_i;
        t.text = m_src.mid(start, m_i - start);
        // Lowered for the lookup alone: "Begin" gives KwBegin while its text stays "Begin", which
        // lets a message show the word as written.
        t.kind = keywords().value(t.text.toLower(), Tok::Identifier);
    }

    void number(Token& t)
    {
        const qsizetype start = m_i;
        if (m_src[m_i] == u'$') {
            ++m_i;
            while (m_i < m_src.size() && isHex(m_src[m_i]))
                ++m_i;
            bool ok = false;
            t.text = m_src.mid(start, m_i - start);
            // Read as unsigned so that all 64 bits can be spelled out: $FF is 255 and
            // $FFFFFFFFFFFFFFFF becomes -1. A number of more than 64 bits clears ok.
            t.integer = qint64(m_src.mid(start + 1, m_i - start - 1).toULongLong(&ok, 16));
            if (!ok)
                fail(t.pos, u"Integer constant too large: %1"_s.arg(t.text.left(40)));
            t.kind = Tok::Integer;
            return;
        }
        while (m_i < m_src.size() && isDigit(m_src[m_i]))
            ++m_i;
        bool isReal = false;
        // "1..5" is a range, not a real.
        if (peek() == u'.' && isDigit(peek(1))) {
            isReal = true;
            ++m_i;
            while (m_i < m_src.size() && isDigit(m_src[m_i]))
                ++m_i;
        }
        // An 'e' counts as an exponent just when a digit follows, directly or after a sign. "2e5"
        // and "2e+5" are reals, while "2else" gives the integer 2 and then the keyword else.
        if ((peek() == u'e' || peek() == u'E') &&
            (isDigit(peek(1)) || ((peek(1) == u'+' || peek(1) == u'-') && isDigit(peek(2))))) {
            isReal = true;
            m_i += 2;
            while (m_i < m_src.size() && isDigit(m_src[m_i]))
                ++m_i;
        }
        t.text = m_src.mid(start, m_i - start);
        bool ok = false;
        if (isReal) {
            t.kind = Tok::Real;
            t.real = t.text.toDouble(&ok);
            if (!ok || !std::isfinite(t.real))
                fail(t.pos, u"Invalid number: %1"_s.arg(t.text.left(40)));
        } else {
            t.kind = Tok::Integer;
            t.integer = t.text.toLongLong(&ok);
            if (!ok)
                fail(t.pos, u"Integer constant too large: %1"_s.arg(t.text.left(40)));
        }
    }

    // 'it''s'#13#10'next' is one text.
    void text(Token& t)
    {
        t.kind = Tok::String;
        // Takes quoted parts and character codes in turn as long as they touch; a blank or other
        // character between them ends the token.
        for (;;) {
            if (peek() == u'\'') {
                ++m_i;
                for (;;) {
                    // A text can't run over a line end, which is why the index may be moved here
                    // without advance().
                    if (m_i >= m_src.size() || m_src[m_i] == u'\n')
                        fail(t.pos, u"Unterminated string"_s);
                    if (m_src[m_i] == u'\'') {
                        if (peek(1) == u'\'') {
                            t.text += u'\'';
                            m_i += 2;
                            continue;
                        }
                        ++m_i;
                        break;
                    }
                    t.text += m_src[m_i++];
                }
            } else if (peek() == u'#') {
                const SourcePos at = pos();
                ++m_i;
                const bool hex = peek() == u'$';
                if (hex)
                    ++m_i;
                const qsizetype start = m_i;
                while (m_i < m_src.size() && (hex ? isHex(m_src[m_i]) : isDigit(m_src[m_i])))
                    ++m_i;
                bool ok = false;
                // With no digits after '#' or '#$' the conversion fails and the code is refused.
                // The upper bound is one UTF-16 unit; #65 and #$41 both add 'A'.
                const uint code = m_src.mid(start, m_i - start).toUInt(&ok, hex ? 16 : 10);
                if (!ok || code > 0xFFFF)
                    fail(at, u"Invalid character code"_s);
                t.text += QChar(char16_t(code));
            } else {
                return;
            }
        }
    }

    // Tries the two-character symbols before their one-character beginnings, so "<=" isn't split
    // into '<' and '='. The default case throws, so a token leaves here with its kind set.
    void symbol(Token& t)
    {
        const QChar c = m_src[m_i];
        const QChar n = peek(1);
        auto two = [&](Tok k) {
            t.kind = k;
            m_i += 2;
        };
        auto one = [&](Tok k) {
            t.kind = k;
            m_i += 1;
        };
        switch (c.unicode()) {
        case u'+':
            return one(Tok::Plus);
        case u'-':
            return one(Tok::Minus);
        case u'*':
            return one(Tok::Star);
        case u'/':
            return one(Tok::Slash);
        case u'=':
            return one(Tok::Equal);
        case u'<':
            if (n == u'>')
                return two(Tok::NotEqual);
            if (n == u'=')
                return two(Tok::LessEqual);
            return one(Tok::Less);
        case u'>':
            if (n == u'=')
                return two(Tok::GreaterEqual);
            return one(Tok::Greater);
        case u':':
            if (n == u'=')
                return two(Tok::Assign);
            return one(Tok::Colon);
        case u'(':
            return one(Tok::LParen);
        case u')':
            return one(Tok::RParen);
        case u'[':
            return one(Tok::LBracket);
        case u']':
            return one(Tok::RBracket);
        case u',':
            return one(Tok::Comma);
        case u';':
            return one(Tok::Semicolon);
        case u'.':
            if (n == u'.')
                return two(Tok::DotDot);
            return one(Tok::Dot);
        case u'^':
            return one(Tok::Caret);
        case u'@':
            return one(Tok::At);
        default:
            fail(t.pos, u"Unexpected character '%1'"_s.arg(c));
        }
    }

    const QString& m_src;
    qsizetype m_i = 0;
    int m_line = 1;
    qsizetype m_lineStart = 0;
};

} // namespace script_lexer

std::vector<Token> tokenize(const QString& source)
{
    return script_lexer::Lexer(source).run();
}

QString tokenName(Tok kind)
{
    switch (kind) {
    case Tok::End:
        return u"end of file"_s;
    case Tok::Identifier:
        return u"identifier"_s;
    case Tok::Integer:
    case Tok::Real:
        return u"number"_s;
    case Tok::String:
        return u"string"_s;
    case Tok::Plus:
        return u"'+'"_s;
    case Tok::Minus:
        return u"'-'"_s;
    case Tok::Star:
        return u"'*'"_s;
    case Tok::Slash:
        return u"'/'"_s;
    case Tok::Equal:
        return u"'='"_s;
    case Tok::NotEqual:
        return u"'<>'"_s;
    case Tok::Less:
        return u"'<'"_s;
    case Tok::LessEqual:
        return u"'<='"_s;
    case Tok::Greater:
        return u"'>'"_s;
    case Tok::GreaterEqual:
        return u"'>='"_s;
    case Tok::Assign:
        return u"':='"_s;
    case Tok::LParen:
        return u"'('"_s;
    case Tok::RParen:
        return u"')'"_s;
    case Tok::LBracket:
        return u"'['"_s;
    case Tok::RBracket:
        return u"']'"_s;
    case Tok::Comma:
        return u"','"_s;
    case Tok::Semicolon:
        return u"';'"_s;
    case Tok::Colon:
        return u"':'"_s;
    case Tok::Dot:
        return u"'.'"_s;
    case Tok::DotDot:
        return u"'..'"_s;
    case Tok::Caret:
        return u"'^'"_s;
    case Tok::At:
        return u"'@'"_s;
    default:
        break;
    }
    // Keywords are named by searching the table from kind to word, a full scan that is good enough
    // for messages. KwUnsupported is skipped because many words share it and the one found would
    // be arbitrary.
    for (auto it = script_lexer::keywords().cbegin(); it != script_lexer::keywords().cend(); ++it)
        if (it.value() == kind && kind != Tok::KwUnsupported)
            return u"'"_s + it.key() + u"'"_s;
    return u"reserved word"_s;
}

} // namespace script

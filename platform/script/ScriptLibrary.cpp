/*
 * Registers the routines and constants built into the script language in an EnvironmentData.
 * addBuiltins pairs a declaration in script syntax with a lambda, and def parses the declaration
 * and files the pair under the lower-case name. The lambdas read their arguments through
 * NativeCall, several charge the run for the text they handle, and the harder work is left to the
 * helpers above, which parse and format numbers and lay out Format strings. Bad input ends in a
 * ScriptError, apart from routines such as StrToIntDef that have a fallback.
 */
#include "ScriptNodes.h"

#include "report/ReportFormat.h"

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

// The language's own routines: texts, numbers and conversions. Nothing here reaches a file, a
// process, the network, the environment or the clock.
namespace script {

namespace script_library {

// The lower-case key makes names case-blind for callers that lower theirs too. The declaration
// text is the one source of name, parameters and result, so it must match the argument positions
// the lambda reads.
void def(EnvironmentData& env, const char16_t* declaration, NativeFunction fn)
{
    auto decl = std::make_shared<NativeDecl>();
    decl->signature = parseSignature(QString::fromUtf16(declaration), true);
    decl->function = std::move(fn);
    const QString name = decl->signature.name.toLower();
    env.routines.insert(name, std::move(decl));
}

[[noreturn]] void invalidInteger(const QString& s)
{
    throw ScriptError(u"'%1' is not a valid integer value"_s.arg(s.left(100)));
}

// Accepts blanks around the number and a leading '$' for hexadecimal. The value is read as 64 bits
// and then held to the signed 32-bit range, so '$FF' gives 255 while '2147483648' and '$FFFFFFFF'
// give nothing.
std::optional<qint64> parseInteger(const QString& text)
{
    const QString s = text.trimmed();
    bool ok = false;
    qint64 v = 0;
    if (s.startsWith(u'$'))
        v = s.mid(1).toLongLong(&ok, 16);
    else
        v = s.toLongLong(&ok);
    if (!ok || v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return v;
}

std::optional<double> parseFloat(const QString& text)
{
    bool ok = false;
    const double d = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

// An amount, or a real as the amount its first four decimals spell (rounded once); nullopt for
// a real beyond the amounts' range.
std::optional<Currency> asAmount(const Value& v)
{
    if (v.tag() == Value::Tag::Currency)
        return v.c();
    if (v.tag() == Value::Tag::Int) {
        if (std::abs(v.i()) < std::numeric_limits<qint64>::max() / Currency::Scale)
            return Currency(v.i());
        return std::nullopt;
    }
    const double d = values::toReal(v);
    if (!std::isfinite(d) || std::fabs(d) >= 9.0e14)
        return std::nullopt;
    return Currency::fromDouble(d);
}

// Fixed decimals, rounded half away from zero on the value's decimal digits.
QString fixed(const Value& v, int decimals)
{
    if (const auto c = asAmount(v); c && decimals <= 4)
        return c->toString(decimals);
    // An integer or amount has no digits beyond the fourth and is padded: 1.5 with 6 decimals is
    // "1.5000" plus "00". Reals with more than four decimals, and values beyond the amounts'
    // range, are left to Qt below.
    if (const auto c = asAmount(v); c && v.tag() != Value::Tag::Real)
        return c->toString(4) + QString(decimals - 4, u'0');
    return QString::number(values::toReal(v), 'f', decimals);
}

QString withThousands(const QString& number)
{
    const bool negative = number.startsWith(u'-');
    const QString body = negative ? number.mid(1) : number;
    const qsizetype dot = body.indexOf(u'.');
    QString whole = dot < 0 ? body : body.left(dot);
    const QString rest = dot < 0 ? QString() : body.mid(dot);
    // Inserts from the right, so positions still to come don't shift: "1234567" gets a comma at 4,
    // then at 1, giving "1,234,567". The sign and the decimals are set aside first, or they would
    // be counted as digits.
    for (qsizetype k = whole.size() - 3; k > 0; k -= 3)
        whole.insert(k, u',');
    return (negative ? u"-"_s : QString()) + whole + rest;
}

// digits counts significant digits, one of them before the point, hence the minus one. The
// exponent is rewritten with a sign and at least three digits: 1234.5 with 3 digits goes from
// "1.23E+03" to "1.23E+003".
QString scientific(double d, int digits)
{
    QString text = QString::number(d, 'E', std::clamp(digits, 1, 18) - 1);
    const qsizetype e = text.indexOf(u'E');
    const int exponent = text.mid(e + 1).toInt();
    return text.left(e) + (exponent < 0 ? u"E-"_s : u"E+"_s) +
           QString::number(std::abs(exponent)).rightJustified(3, u'0');
}

// Format's notation: "%[index:][-][width][.precision]type", type one of d u x e f g n m s.
QString format(const QString& fmt, const ArrayData* args, const NativeCall& call)
{
    const qint64 count = args ? args->size() : 0;
    QString out;
    qint64 next = 0;
    qsizetype i = 0;
    // Doesn't return: it throws, quoting the format from the given start through position i, at
    // most 40 characters.
    auto bad = [&](qsizetype from) -> QString {
        call.fail(u"Format '%1' invalid or incompatible with argument"_s.arg(
            fmt.mid(from, i - from + 1).left(40)));
    };
    while (i < fmt.size()) {
        const QChar c = fmt[i];
        if (c != u'%') {
            out += c;
            ++i;
            continue;
        }
        const qsizetype start = i++;
        if (i < fmt.size() && fmt[i] == u'%') {
            out += u'%';
            ++i;
            continue;
        }
        // Gives -1 when no digit stands here, which tells a missing width or precision from a
        // written 0. The cap of 1000 stops long before the int could overflow and bounds the
        // padding.
        auto number = [&]() -> int {
            int n = -1;
            while (i < fmt.size() && fmt[i].isDigit() && fmt[i].unicode() < 128) {
                n = (n < 0 ? 0 : n) * 10 + (fmt[i].unicode() - u'0');
                if (n > 1000)
                    bad(start);
                ++i;
            }
            return n;
        };
        // The first number may be an index or a width; a ':' after it decides. In "%1:-8.2f" it is
        // 1 and becomes the index, then '-' asks for left alignment, 8 is the width and 2 the
        // precision.
        int width = number();
        if (i < fmt.size() && fmt[i] == u':') {
            // Indexes count from 0, and later items without one go on from here: after "%1:s" a
            // plain "%s" takes argument 2.
            next = std::max(width, 0);
            ++i;
            width = -1;
        }
        bool left = false;
        if (width < 0 && i < fmt.size() && fmt[i] == u'-') {
            left = true;
            ++i;
        }
        if (width < 0)
            width = number();
        int precision = -1;
        if (i < fmt.size() && fmt[i] == u'.') {
            ++i;
            precision = std::max(number(), 0);
        }
        if (i >= fmt.size())
            bad(start);
        const QChar type = fmt[i].toLower();
        if (next >= count)
            bad(start);
        const Value& v = args->items[size_t(next++)];
        const Value::Tag tag = v.tag();
        // Types are matched strictly by tag: an integer is refused by f and a real by d, with no
        // conversion between them.
        const bool isInt = tag == Value::Tag::Int;
        const bool isFloat =
            tag == Value::Tag::Real || tag == Value::Tag::Currency || tag == Value::Tag::DateTime;
        QString piece;
        switch (type.unicode()) {
        case u'd':
        case u'u':
            if (!isInt)
                bad(start);
            // The sign is put on after the zeros, so -5 with precision 3 gives "-005".
            piece = QString::number(std::abs(v.i()));
            if (precision > 0)
                piece = piece.rightJustified(precision, u'0');
            if (v.i() < 0)
                piece.prepend(u'-');
            break;
        case u'x':
            if (!isInt)
                bad(start);
            // Shown as its unsigned 64-bit pattern, so -1 gives sixteen F digits.
            piece = QString::number(quint64(v.i()), 16).toUpper();
            if (precision > 0)
                piece = piece.rightJustified(precision, u'0');
            break;
        case u'f':
        case u'n':
        case u'm':
            if (!isFloat)
                bad(start);
            piece = fixed(v, precision < 0 ? 2 : std::min(precision, 18));
            if (type != u'f')
                piece = withThousands(piece);
            break;
        case u'e':
            if (!isFloat)
                bad(start);
            piece = scientific(values::toReal(v), precision < 0 ? 15 : precision);
            break;
        case u'g':
            if (!isFloat)
                bad(start);
            piece = tag == Value::Tag::Currency ? v.c().toString()
                                                : values::realText(values::toReal(v));
            break;
        case u's':
            if (tag != Value::Tag::String && tag != Value::Tag::Char)
                bad(start);
            piece = values::toText(v);
            if (precision >= 0)
                piece = piece.left(precision);
            break;
        default:
            bad(start);
        }
        // Moved past the type letter only now, so that bad() above still quotes it.
        ++i;
        if (width > piece.size())
            piece = left ? piece.leftJustified(width) : piece.rightJustified(width);
        out += piece;
        call.run().checkLength(out.size());
    }
    return out;
}

// Changes just the letters a to z or A to Z; accented letters and other alphabets stay as they
// are, and the length doesn't change.
QString asciiCase(QString s, bool upper)
{
    for (QChar& c : s) {
        const char16_t u = c.unicode();
        if (upper && u >= u'a' && u <= u'z')
            c = QChar(char16_t(u - 32));
        else if (!upper && u >= u'A' && u <= u'Z')
            c = QChar(char16_t(u + 32));
    }
    return s;
}

// Cuts everything up to and including the space character, so control characters go too, but a
// no-break space stays. The comparisons of b and e stop a blank text from running past its ends.
QString trimmed(const QString& s)
{
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && s[b].unicode() <= u' ')
        ++b;
    while (e > b && s[e - 1].unicode() <= u' ')
        --e;
    return s.mid(b, e - b);
}

qint64 truncated(const Value& v)
{
    if (v.tag() == Value::Tag::Int)
        return v.i();
    if (v.tag() == Value::Tag::Currency)
        return v.c().truncated();
    const double d = std::trunc(values::toReal(v));
    // Doubles below 9.2e18 fit a signed 64-bit integer, whose limit is about 9.22e18; casting a
    // larger one would be undefined behaviour.
    if (!std::isfinite(d) || std::fabs(d) >= 9.2e18)
        throw ScriptError(u"Invalid floating point operation"_s);
    return qint64(d);
}

} // namespace script_library

using namespace script_library;

void addBuiltins(EnvironmentData& env)
{
    // These go in without def(), so their names have to be written in lower case here.
    env.constants.insert(u"true"_s, Value::ofBool(true));
    env.constants.insert(u"false"_s, Value::ofBool(false));
    env.constants.insert(u"null"_s, Value::ofNull());
    env.constants.insert(u"maxint"_s, Value::ofInt(std::numeric_limits<qint32>::max()));

    def(env, u"function IntToStr(Value: Int64): string;",
        [](NativeCall& c) { return Value::ofString(QString::number(c.integer(0))); });
    def(env, u"function StrToInt(const S: string): Integer;", [](NativeCall& c) {
        c.run().workText(c.string(0).size());
        const auto v = parseInteger(c.string(0));
        if (!v)
            invalidInteger(c.string(0));
        return Value::ofInt(*v);
    });
    def(env, u"function StrToIntDef(const S: string; Default: Integer): Integer;",
        [](NativeCall& c) {
            c.run().workText(c.string(0).size());
            return Value::ofInt(parseInteger(c.string(0)).value_or(c.integer(1)));
        });
    def(env, u"function FloatToStr(Value: Number): string;", [](NativeCall& c) {
        const Value& v = c.arg(0);
        if (v.tag() == Value::Tag::Currency)
            return Value::ofString(v.c().toString());
        if (v.tag() == Value::Tag::Int)
            return Value::ofString(QString::number(v.i()));
        return Value::ofString(values::realText(values::toReal(v)));
    });
    def(env, u"function StrToFloat(const S: string): Double;", [](NativeCall& c) {
        c.run().workText(c.string(0).size());
        const auto d = parseFloat(c.string(0));
        if (!d)
            c.fail(u"'%1' is not a valid floating point value"_s.arg(c.string(0).left(100)));
        return Value::ofReal(*d);
    });
    def(env, u"function FormatFloat(const Format: string; Value: Number): string;",
        [](NativeCall& c) {
            const auto amount = asAmount(c.arg(1));
            // A value beyond the amounts' range ignores the format and is written as a plain real.
            if (!amount)
                return c.text(values::realText(c.real(1)));
            return c.text(ReportFormat::formatFloat(c.string(0), *amount));
        });
    def(env, u"function Format(const Format: string; const Args: array of const): string;",
        [](NativeCall& c) { return c.text(format(c.string(0), c.arg(1).array().get(), c)); });
    def(env, u"function Copy(const S: string; Index, Count: Integer): string;", [](NativeCall& c) {
        const QString s = c.string(0);
        // An index below 1 counts as 1 without shortening count, so Copy('hello', -2, 3) is 'hel'.
        // A count past the end gives what is there.
        const qint64 index = std::max<qint64>(c.integer(1), 1);
        const qint64 count = c.integer(2);
        if (count <= 0 || index > s.size())
            return Value::ofString({});
        const QString part =
            s.mid(qsizetype(index - 1), qsizetype(std::min<qint64>(count, s.size())));
        c.run().workText(part.size());
        return Value::ofString(part);
    });
    def(env, u"function Pos(const Substr, S: string): Integer;", [](NativeCall& c) {
        const QString sub = c.string(0);
        // Qt finds an empty text at position 0, which would come out as 1; here it counts as not
        // found.
        if (sub.isEmpty())
            return Value::ofInt(0);
        const QString s = c.string(1);
        const qsizetype at = s.indexOf(sub);
        // What the search read: up to the match, or the whole text.
        c.run().workText(at < 0 ? s.size() : at + sub.size());
        return Value::ofInt(at + 1);
    });
    def(env, u"procedure Delete(var S: string; Index, Count: Integer);", [](NativeCall& c) {
        QString& s = c.ref(0).s();
        const qint64 index = c.integer(1);
        const qint64 count = c.integer(2);
        c.run().workText(s.size());
        // Delete on 'hello' with 2 and 3 leaves 'ho'. An index outside the text or a count below 1
        // changes nothing.
        if (index >= 1 && index <= s.size() && count > 0)
            s.remove(qsizetype(index - 1), qsizetype(std::min<qint64>(count, s.size())));
        return Value();
    });
    def(env, u"procedure Insert(const Source: string; var S: string; Index: Integer);",
        [](NativeCall& c) {
            QString& s = c.ref(1).s();
            const QString source = c.string(0);
            // The length check and the charges come before the insert, so a call they refuse
            // leaves the variable unchanged.
            c.run().checkLength(s.size() + source.size());
            c.run().charge(source.size());
            c.run().workText(s.size());
            // Held to 1 through size + 1, so a too small index puts the text in front and a too
            // large one at the end.
            const qint64 index = std::clamp<qint64>(c.integer(2), 1, s.size() + 1);
            s.insert(qsizetype(index - 1), source);
            return Value();
        });
    def(env, u"function UpperCase(const S: string): string;",
        [](NativeCall& c) { return c.text(asciiCase(c.string(0), true)); });
    def(env, u"function LowerCase(const S: string): string;",
        [](NativeCall& c) { return c.text(asciiCase(c.string(0), false)); });
    def(env, u"function Trim(const S: string): string;", [](NativeCall& c) {
        const QString s = c.string(0);
        c.run().workText(s.size());
        return Value::ofString(trimmed(s));
    });
    def(env, u"function Round(X: Number): Int64;", [](NativeCall& c) {
        return Value::ofInt(values::convert(c.arg(0), TypePool::int64()).i());
    });
    def(env, u"function Trunc(X: Number): Int64;",
        [](NativeCall& c) { return Value::ofInt(truncated(c.arg(0))); });
    def(env, u"function Int(X: Number): Double;",
        [](NativeCall& c) { return Value::ofReal(std::trunc(c.real(0))); });
    def(env, u"function Frac(X: Number): Double;", [](NativeCall& c) {
        // The fraction keeps the sign: -2.75 gives -0.75, where Int gives -2.
        const double d = c.real(0);
        return Value::ofReal(d - std::trunc(d));
    });
    def(env, u"function VarIsNull(const V: Variant): Boolean;",
        [](NativeCall& c) { return Value::ofBool(c.arg(0).isNull()); });
}

} // namespace script

/*
 * Turns a parsed filter tree into a flat program of nodes and runs it over rows, singly or in
 * blocks. Binder works from the leaves up: it resolves field names, picks a comparison type that
 * both sides can be read in, converts literals once and stores nodes, lists, patterns and texts in
 * the Program. Each node added gets an evaluator for one row and, where one exists, a selector for
 * a block; the two must give the same answers. A null makes a comparison, an IN or a LIKE false,
 * and Not is applied after that.
 */
#include "FilterProgram.h"

#include "DateTime.h"
#include "FilterParser.h"

#include <QDate>
#include <QTime>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

using namespace Qt::StringLiterals;

namespace dataset::filter_detail {

namespace {

constexpr __int128 ExactScale = Currency::Scale;
// Room for the longest text formatText writes: a qint64 takes at most 20 characters and the
// shortest form of a double at most 24.
constexpr int TextBufferSize = 48;

bool isDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// A decimal literal ("-12", "0.5", "+3.25") as ten-thousandths; false when it has more
// than four significant decimals or too many digits to hold exactly.
bool parseExact(QStringView text, __int128& out)
{
    text = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    __int128 value = 0;
    int digits = 0;
    for (; i < text.size() && isDigit(text[i]); ++i, ++digits) {
        // Caps the whole part below 10^24. Scaled to ten-thousandths it stays below 10^28, far
        // inside the roughly 1.7 * 10^38 that __int128 holds, so neither the loop nor the scaling
        // can overflow.
        if (digits >= 24)
            return false;
        value = value * 10 + (text[i].unicode() - u'0');
    }
    int decimals = 0;
    __int128 fraction = 0;
    if (i < text.size() && text[i] == u'.') {
        ++i;
        // One past the last decimal that is not zero, so trailing zeros do not count against the
        // limit of four. For 1.2500000 only 2 and 5 are taken: fraction 25 is padded below to
        // 2500, and the result is 12500. 0.12345 has five such decimals and is refused.
        qsizetype last = i;
        for (qsizetype j = i; j < text.size() && isDigit(text[j]); ++j)
            if (text[j] != u'0')
                last = j + 1;
        qsizetype j = i;
        for (; j < text.size() && isDigit(text[j]); ++j, ++digits) {
            if (j < last) {
                if (decimals >= 4)
                    return false;
                fraction = fraction * 10 + (text[j].unicode() - u'0');
                ++decimals;
            }
        }
        i = j;
    }
    // Rejects leftovers such as a second point, and texts without any digit, such as an empty one,
    // a lone sign or a lone point.
    if (i != text.size() || digits == 0)
        return false;
    for (int d = decimals; d < 4; ++d)
        fraction *= 10;
    out = value * ExactScale + fraction;
    if (negative)
        out = -out;
    return true;
}

// Optional sign, digits and at most one point, with at least one digit on either side. Unlike
// parseExact it sets no limit on the number of digits.
bool isDecimalSyntax(QStringView text)
{
    text = text.trimmed();
    qsizetype i = 0;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    int digits = 0;
    for (; i < text.size() && isDigit(text[i]); ++i)
        ++digits;
    if (i < text.size() && text[i] == u'.')
        for (++i; i < text.size() && isDigit(text[i]); ++i)
            ++digits;
    return digits > 0 && i == text.size();
}

bool parseReal(QStringView text, double& out)
{
    if (!isDecimalSyntax(text))
        return false;
    bool ok = false;
    out = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(out);
}

// Days since 1899-12-30 with the fraction running forwards even before the epoch,
// made into milliseconds on a straight line so that ordering works across it.
bool timeKey(double days, qint64& out)
{
    // Keeps the product below near 2.6 * 10^14, well inside qint64, and turns away infinities and
    // NaN. Dates up to the year 9999 lie under 2.96 million days and pass.
    if (!std::isfinite(days) || std::fabs(days) > 3.0e6)
        return false;
    double linear = days;
    // Before the epoch the whole part counts backwards while the fraction still counts forwards
    // from midnight. So -1.25 is 06:00 on 1899-12-29 and becomes -1 + 0.25 = -0.75 days, or
    // -64800000 ms. Compared raw, -1.25 would sort before -1.0, which is the midnight preceding
    // it.
    if (days < 0) {
        const double whole = std::trunc(days);
        linear = whole + std::fabs(days - whole);
    }
    out = std::llround(linear * 86400000.0);
    return true;
}

// Stops after maxDigits and leaves further digits unread, so the caller's check for the next
// character fails on them. With a limit of 2, the text 123 yields 12 and leaves the 3. False means
// there was no digit at all.
bool readNumber(QStringView text, qsizetype& i, int maxDigits, int& out)
{
    const qsizetype start = i;
    int value = 0;
    while (i < text.size() && isDigit(text[i]) && i - start < maxDigits)
        value = value * 10 + (text[i++].unicode() - u'0');
    out = value;
    return i > start;
}

// "yyyy-M-d", "yyyy/M/d", either followed by " H:m", " H:m:s" or " H:m:s.zzz", or a
// time of day alone.
bool parseDateTimeText(QStringView text, double& out)
{
    text = text.trimmed();
    qsizetype i = 0;
    QDate date;
    bool hasDate = false;
    int a = 0;
    // The first number is either a year or an hour; the character after it decides. A year may
    // have up to four digits and is taken literally, so 24-1-5 is the year 24.
    if (!readNumber(text, i, 4, a))
        return false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'/')) {
        const QChar separator = text[i++];
        int m = 0, d = 0;
        // The second separator must repeat the first: 2024-1/5 is refused.
        if (!readNumber(text, i, 2, m) || i >= text.size() || text[i++] != separator
            || !readNumber(text, i, 2, d))
            return false;
        date = QDate(a, m, d);
        if (!date.isValid())
            return false;
        hasDate = true;
        if (i == text.size()) {
            out = TDateTime::fromDate(date).value();
            return true;
        }
        if (text[i] != u' ' && text[i] != u'T')
            return false;
        while (i < text.size() && (text[i] == u' ' || text[i] == u'T'))
            ++i;
        // From here on a holds the hour, whether or not a date came first, so the time is read by
        // the same code in both cases.
        if (!readNumber(text, i, 2, a))
            return false;
    }
    int h = a, m = 0, s = 0, ms = 0;
    if (i >= text.size() || text[i++] != u':' || !readNumber(text, i, 2, m))
        return false;
    if (i < text.size() && text[i] == u':') {
        ++i;
        if (!readNumber(text, i, 2, s))
            return false;
        if (i < text.size() && text[i] == u'.') {
            ++i;
            const qsizetype start = i;
            if (!readNumber(text, i, 3, ms))
                return false;
            // Treats the digits as a decimal fraction of a second: .5 becomes 500 ms and .05
            // becomes 50 ms. A fourth digit is left unread and fails the end check.
            for (qsizetype n = i - start; n < 3; ++n)
                ms *= 10;
        }
    }
    if (i != text.size())
        return false;
    // The digit counts alone would let 25:00 or 12:75 through; QTime settles the real ranges.
    const QTime time(h, m, s, ms);
    if (!time.isValid())
        return false;
    out = hasDate ? TDateTime::fromDateTime(date, time).value() : TDateTime::fromTime(time).value();
    return true;
}

// Copies one char to one UTF-16 unit, which is right only for ASCII such as to_chars writes. The
// view points into buffer, so buffer must outlive it.
QStringView widen(const char* begin, const char* end, char16_t* buffer)
{
    qsizetype n = 0;
    for (const char* p = begin; p != end; ++p)
        buffer[n++] = char16_t(*p);
    return QStringView(buffer, n);
}

// A value that is not text, written as the dataset shows it, into a caller's buffer.
bool formatText(const FilterValue& v, char16_t* buffer, QStringView& out)
{
    char chars[TextBufferSize];
    switch (v.kind) {
    case FilterValueKind::String:
        // Texts are passed on as views and leave buffer untouched, so the result depends on the
        // source's storage here and on the caller's buffer for numbers.
        out = v.s;
        return true;
    case FilterValueKind::Int: {
        const auto r = std::to_chars(chars, chars + sizeof chars, v.i);
        out = widen(chars, r.ptr, buffer);
        return true;
    }
    case FilterValueKind::Currency: {
        const qint64 raw = v.c.raw();
        // Negated in unsigned arithmetic because the smallest qint64 has no positive counterpart.
        const unsigned long long magnitude =
            raw < 0 ? 0ULL - static_cast<unsigned long long>(raw) : static_cast<unsigned long long>(raw);
        char* p = chars;
        if (raw < 0)
            *p++ = '-';
        p = std::to_chars(p, chars + sizeof chars, magnitude / 10000).ptr;
        unsigned fraction = unsigned(magnitude % 10000);
        if (fraction != 0) {
            *p++ = '.';
            int width = 4;
            // Drops trailing zeros, then writes the rest with its leading zeros. For raw 120500
            // the fraction 500 shrinks to 5 with width 2, so the digits are 05 and the text is
            // 12.05.
            while (fraction % 10 == 0) {
                fraction /= 10;
                --width;
            }
            for (int d = width - 1; d >= 0; --d) {
                p[d] = char('0' + fraction % 10);
                fraction /= 10;
            }
            p += width;
        }
        out = widen(chars, p, buffer);
        return true;
    }
    case FilterValueKind::Float: {
        if (!std::isfinite(v.f))
            return false;
        const auto r = std::to_chars(chars, chars + sizeof chars, v.f);
        out = widen(chars, r.ptr, buffer);
        return true;
    }
    case FilterValueKind::Bool:
        // Points at string literals, which live as long as the program, so no buffer is needed.
        out = v.b ? u"True" : u"False";
        return true;
    case FilterValueKind::DateTime:
    case FilterValueKind::Null:
        break;
    }
    return false;
}

// Readers of one value in a comparison's type; false for null (or a value that cannot be
// read as that type), which makes every comparison false.
inline bool readExact(const FilterValue& v, __int128& out)
{
    // Brings whole numbers, currency and booleans to one scale so they compare without rounding:
    // the integer 5 becomes 50000, the same as a currency of 5. The 128-bit result is needed
    // because a qint64 times the scale can exceed 64 bits.
    switch (v.kind) {
    case FilterValueKind::Int:
        out = __int128(v.i) * ExactScale;
        return true;
    case FilterValueKind::Currency:
        out = v.c.raw();
        return true;
    case FilterValueKind::Bool:
        out = v.b ? ExactScale : 0;
        return true;
    case FilterValueKind::Float:
        // At 9.0e14 the scaled value is 9.0e18, just under the qint64 limit of about 9.22e18 that
        // llround must return within.
        if (!std::isfinite(v.f) || std::fabs(v.f) > 9.0e14)
            return false;
        out = std::llround(v.f * double(ExactScale));
        return true;
    default:
        return false;
    }
}

inline bool readReal(const FilterValue& v, double& out)
{
    switch (v.kind) {
    case FilterValueKind::Int:
        out = double(v.i);
        return true;
    case FilterValueKind::Currency:
        out = double(v.c.raw()) / double(ExactScale);
        return true;
    case FilterValueKind::Bool:
        out = v.b ? 1.0 : 0.0;
        return true;
    case FilterValueKind::Float:
        out = v.f;
        // NaN has to be refused here: both tests in threeWayOf are false for it, which gives 0,
        // and it would then count as equal to every number.
        return !std::isnan(v.f);
    default:
        return false;
    }
}

inline bool readTime(const FilterValue& v, qint64& out)
{
    // A float is accepted as a count of days as well, read through the same timeKey so that both
    // kinds share one scale.
    if (v.kind == FilterValueKind::DateTime)
        return timeKey(v.dt, out);
    if (v.kind == FilterValueKind::Float)
        return timeKey(v.f, out);
    return false;
}

inline bool readText(const FilterValue& v, char16_t* buffer, QStringView& out)
{
    if (v.kind == FilterValueKind::String) {
        out = v.s;
        return true;
    }
    if (v.kind == FilterValueKind::Null)
        return false;
    return formatText(v, buffer, out);
}

inline bool sideExact(const Side& side, const FilterRowSource& source, int row, __int128& out)
{
    // A negative field index marks a constant, which Binder::side has already converted to the
    // member read here. A constant is not null, so this branch succeeds without touching the
    // source; the other side readers work the same way.
    if (side.field < 0) {
        out = side.constant.exact;
        return true;
    }
    return readExact(source.fieldValue(side.field, row), out);
}

inline bool sideReal(const Side& side, const FilterRowSource& source, int row, double& out)
{
    if (side.field < 0) {
        out = side.constant.real;
        return true;
    }
    return readReal(source.fieldValue(side.field, row), out);
}

inline bool sideTime(const Side& side, const FilterRowSource& source, int row, qint64& out)
{
    if (side.field < 0) {
        out = side.constant.ms;
        return true;
    }
    return readTime(source.fieldValue(side.field, row), out);
}

inline bool sideText(const Side& side, const FilterRowSource& source, int row, char16_t* buffer,
                     QStringView& out)
{
    if (side.field < 0) {
        out = side.constant.text;
        return true;
    }
    return readText(source.fieldValue(side.field, row), buffer, out);
}

template <typename T>
inline int threeWayOf(const T& a, const T& b)
{
    return (a > b) - (a < b);
}

// Orders two constants by the one member that type selects; the other members of a Scalar are not
// set for that type. It serves to sort an IN list, so lookups must order values the same way.
inline int threeWay(const Scalar& a, const Scalar& b, CompareType type, Qt::CaseSensitivity cs)
{
    switch (type) {
    case CompareType::Exact:
        return (a.exact > b.exact) - (a.exact < b.exact);
    case CompareType::Float:
        return (a.real > b.real) - (a.real < b.real);
    case CompareType::Time:
        return (a.ms > b.ms) - (a.ms < b.ms);
    case CompareType::String: {
        const int c = a.text.compare(b.text, cs);
        return (c > 0) - (c < 0);
    }
    }
    return 0;
}

// Equal code units; short texts (codes, ids) compared in line.
inline bool sameUnits(const char16_t* a, const char16_t* b, qsizetype n)
{
    if (n > 8)
        return std::memcmp(a, b, size_t(n) * sizeof(char16_t)) == 0;
    for (qsizetype i = 0; i < n; ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

inline bool sameText(QStringView a, QStringView b, Qt::CaseSensitivity cs)
{
    // The lengths are compared first, so sameUnits does not read past the shorter text. Without
    // case the work is left to Qt's own comparison, which inTextHolds also uses for its search.
    if (cs == Qt::CaseSensitive)
        return a.size() == b.size() && sameUnits(a.utf16(), b.utf16(), a.size());
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

inline bool applyOp(CompareOp op, int c)
{
    switch (op) {
    case CompareOp::Equal:
        return c == 0;
    case CompareOp::NotEqual:
        return c != 0;
    case CompareOp::Less:
        return c < 0;
    case CompareOp::LessEqual:
        return c <= 0;
    case CompareOp::Greater:
        return c > 0;
    case CompareOp::GreaterEqual:
        return c >= 0;
    }
    return false;
}

inline bool sameChar(QChar a, QChar b, Qt::CaseSensitivity cs)
{
    return a == b || (cs == Qt::CaseInsensitive && a.toCaseFolded() == b.toCaseFolded());
}

// The segment at exactly this place; '_' stands for any one character.
bool segmentAt(QStringView value, qsizetype at, const LikePattern::Segment& seg,
               Qt::CaseSensitivity cs)
{
    const qsizetype n = seg.text.size();
    // Also covers a value shorter than the piece, so the callers need no length check before
    // asking.
    if (at < 0 || at + n > value.size())
        return false;
    if (!seg.hasUnderscore)
        return sameText(value.sliced(at, n), seg.text, cs);
    // Compares one UTF-16 unit at a time. Under '_' the value's unit is not looked at, but it must
    // exist, which the bounds check above ensures.
    for (qsizetype k = 0; k < n; ++k)
        if (seg.text[k] != u'_' && !sameChar(value[at + k], seg.text[k], cs))
            return false;
    return true;
}

// The first place at or after from where the segment fits completely before limit.
qsizetype findSegment(QStringView value, qsizetype from, qsizetype limit,
                      const LikePattern::Segment& seg, Qt::CaseSensitivity cs)
{
    const qsizetype n = seg.text.size();
    if (!seg.hasUnderscore) {
        // Cutting the value at limit keeps a match out of the tail that an anchored last piece has
        // claimed.
        const qsizetype at = value.first(limit).indexOf(seg.text, from, cs);
        return at;
    }
    for (qsizetype at = from; at + n <= limit; ++at)
        if (segmentAt(value, at, seg, cs))
            return at;
    return -1;
}

// Taking each '%'-separated piece at its first fit is enough: a piece found earlier
// leaves at least as much room for the rest.
bool likeMatches(QStringView value, const LikePattern& p, Qt::CaseSensitivity cs)
{
    const auto& segs = p.segments;
    // Without '%' the pattern has at most one piece and must cover the whole value, hence the
    // length test. An empty pattern has no piece and matches only an empty text.
    if (!p.hasPercent)
        return segs.empty() ? value.isEmpty()
                            : value.size() == segs[0].text.size() && segmentAt(value, 0, segs[0], cs);
    size_t first = 0;
    size_t end = segs.size();
    qsizetype pos = 0;
    qsizetype limit = value.size();
    // The fixed ends are settled first and shrink the range left for the middle pieces. For AB%CD
    // against ABxCD, pos becomes 2 and limit 3, and with no middle piece left the value matches.
    if (p.anchoredStart) {
        if (!segmentAt(value, 0, segs[0], cs))
            return false;
        pos = segs[0].text.size();
        first = 1;
    }
    if (p.anchoredEnd) {
        const auto& last = segs.back();
        limit = value.size() - last.text.size();
        // limit below pos means the first and last piece would share characters: A%A must not
        // match a single A, where pos is 1 and limit 0.
        if (limit < pos || !segmentAt(value, limit, last, cs))
            return false;
        --end;
    }
    for (size_t i = first; i < end; ++i) {
        // Each search starts where the previous piece ended, so the pieces keep their order and do
        // not overlap. A pattern of '%' alone has no pieces and accepts any text that is not null.
        const qsizetype at = findSegment(value, pos, limit, segs[i], cs);
        if (at < 0)
            return false;
        pos = at + segs[i].text.size();
    }
    return true;
}

QString kindName(FilterValueKind kind)
{
    switch (kind) {
    case FilterValueKind::String:
        return u"text"_s;
    case FilterValueKind::Int:
    case FilterValueKind::Currency:
    case FilterValueKind::Float:
        return u"number"_s;
    case FilterValueKind::Bool:
        return u"boolean"_s;
    case FilterValueKind::DateTime:
        return u"date/time"_s;
    case FilterValueKind::Null:
        break;
    }
    return u"unknown"_s;
}

// One operand as the binder sees it.
struct BindOperand
{
    // The operand points into the parsed tree, which must stay alive while binding. For a literal,
    // field stays -1 and kind stays Null, so kind means something only when isField is true.
    const Operand* operand = nullptr;
    int field = -1;
    FilterValueKind kind = FilterValueKind::Null;

    bool isField() const { return field >= 0; }
    bool isString() const { return operand->type == Operand::Type::String; }
    bool isNumber() const { return operand->type == Operand::Type::Number; }
};

enum class FieldClass { Text, Exact, Float, Time, None };

// Booleans fall into the exact class, so a boolean field can be compared with 1 and 0 as well as
// with the words true and false.
FieldClass classOf(FilterValueKind kind)
{
    switch (kind) {
    case FilterValueKind::String:
        return FieldClass::Text;
    case FilterValueKind::Int:
    case FilterValueKind::Currency:
    case FilterValueKind::Bool:
        return FieldClass::Exact;
    case FilterValueKind::Float:
        return FieldClass::Float;
    case FilterValueKind::DateTime:
        return FieldClass::Time;
    case FilterValueKind::Null:
        break;
    }
    return FieldClass::None;
}

// Leaves value untouched when the text is neither word.
bool isBoolWord(QStringView text, bool& value)
{
    text = text.trimmed();
    if (text.compare(u"true", Qt::CaseInsensitive) == 0)
        value = true;
    else if (text.compare(u"false", Qt::CaseInsensitive) == 0)
        value = false;
    else
        return false;
    return true;
}

// Declared ahead because Binder::add stores the function pointers, while the evaluators they
// choose from come after the class.
NodeEvaluator evaluatorFor(const ProgramNode& n, const Program& program);
NodeSelector selectorFor(const ProgramNode& n, const Program& program);

class Binder
{
public:
    // Keeps references to the text and the source, so both must outlive the binder. run moves the
    // program out, which makes a binder good for one run.
    Binder(const QString& text, const FilterRowSource& source, FilterOptions options)
        : m_text(text), m_source(source), m_options(options),
          m_program(std::make_unique<Program>())
    {
        m_program->caseInsensitive = options.caseInsensitive;
    }

    std::unique_ptr<Program> run(const Node& root)
    {
        m_program->root = bindNode(root);
        return std::move(m_program);
    }

private:
    [[noreturn]] void fail(const QString& detail) const { throwFilterError(m_text, detail); }

    // evaluatorFor and selectorFor look into the program's LIKE patterns, so the pattern a node
    // refers to must be stored before the node is added. The returned index identifies the node
    // from then on; children are added before their parent.
    int add(ProgramNode node)
    {
        node.evaluate = evaluatorFor(node, *m_program);
        node.select = selectorFor(node, *m_program);
        m_program->nodes.push_back(node);
        return int(m_program->nodes.size() - 1);
    }

    // Constant parts (1=1, 'a' < 'b') are worked out once here.
    int folded(ProgramNode node)
    {
        // A node with a negative field index on both sides reads no row, which is why -1 can be
        // passed as the row. The trial node is removed again and the constant takes over its
        // index. IN, LIKE and IS NULL leave b unset, so for them the left side alone decides.
        if (node.a.field < 0 && node.b.field < 0) {
            const int index = add(node);
            const bool value = m_program->eval(index, m_source, -1);
            m_program->nodes.pop_back();
            ProgramNode constant;
            constant.value = value;
            return add(constant);
        }
        return add(node);
    }

    BindOperand resolve(const Operand& operand) const
    {
        // Literals come back without a kind, since their type depends on what they are compared
        // with; pairType settles it.
        BindOperand b;
        b.operand = &operand;
        if (operand.type == Operand::Type::Field) {
            b.field = m_source.fieldIndex(operand.text);
            if (b.field < 0)
                fail(u"Field '"_s % operand.text % u"' not found"_s);
            b.kind = m_source.fieldKind(b.field);
            if (classOf(b.kind) == FieldClass::None)
                fail(u"Field '"_s % operand.text % u"' cannot be used in a filter"_s);
        }
        return b;
    }

    [[noreturn]] void mismatch(const BindOperand& field, const BindOperand& other) const
    {
        // The first argument must be a field, because its kind and name go into the message. The
        // second may be a field or a literal.
        if (other.isField())
            fail(u"Type mismatch: "_s % kindName(field.kind) % u" field "_s % field.operand->text
                 % u" cannot be compared with "_s % kindName(other.kind) % u" field "_s
                 % other.operand->text);
        const QString what = classOf(field.kind) == FieldClass::Time ? u"a date/time"_s
                                                                      : u"a number"_s;
        fail(u"Type mismatch: '"_s % other.operand->text % u"' is not "_s % what
             % u" for field "_s % field.operand->text);
    }

    // The type a literal needs to meet a field (or another literal) of the given class.
    CompareType literalType(FieldClass cls, const BindOperand& field, const BindOperand& literal) const
    {
        const QString& text = literal.operand->text;
        __int128 exact = 0;
        double real = 0;
        bool flag = false;
        switch (cls) {
        case FieldClass::Text:
            return CompareType::String;
        case FieldClass::Exact:
            // Tries the exact scale first and falls back to double when the literal does not fit
            // it: 1.25 stays exact, while 0.12345 makes the comparison a Float one. Quoted numbers
            // are accepted as well. The words true and false count only in quotes and only against
            // a boolean field.
            if (parseExact(text, exact))
                return CompareType::Exact;
            if (parseReal(text, real))
                return CompareType::Float;
            if (field.kind == FilterValueKind::Bool && literal.isString() && isBoolWord(text, flag))
                return CompareType::Exact;
            break;
        case FieldClass::Float:
            if (parseReal(text, real))
                return CompareType::Float;
            break;
        case FieldClass::Time:
            // Only a quoted literal can be a date, so a bare number against a date/time field ends
            // in the mismatch below.
            if (literal.isString() && parseDateTimeText(text, real))
                return CompareType::Time;
            break;
        case FieldClass::None:
            break;
        }
        mismatch(field, literal);
    }

    // Decides the one type in which both sides will be read, or raises the filter error. Two
    // fields of the same class keep that class, and an exact field against a float field is
    // compared as double. With one field, the field's class rules and the literal must adapt:
    // against a text field 007 stays the text 007 and does not equal 7.
    CompareType pairType(const BindOperand& a, const BindOperand& b) const
    {
        if (a.isField() && b.isField()) {
            const FieldClass ca = classOf(a.kind);
            const FieldClass cb = classOf(b.kind);
            if (ca == cb)
                return ca == FieldClass::Text    ? CompareType::String
                       : ca == FieldClass::Exact ? CompareType::Exact
                       : ca == FieldClass::Float ? CompareType::Float
                                                 : CompareType::Time;
            const bool numeric = (ca == FieldClass::Exact || ca == FieldClass::Float)
                                 && (cb == FieldClass::Exact || cb == FieldClass::Float);
            if (numeric)
                return CompareType::Float;
            mismatch(a, b);
        }
        if (a.isField())
            return literalType(classOf(a.kind), a, b);
        if (b.isField())
            return literalType(classOf(b.kind), b, a);
        // Two literals: texts compare as texts, anything else as numbers.
        if (a.isString() && b.isString())
            return CompareType::String;
        __int128 x = 0;
        double y = 0;
        if (parseExact(a.operand->text, x) && parseExact(b.operand->text, x))
            return CompareType::Exact;
        if (parseReal(a.operand->text, y) && parseReal(b.operand->text, y))
            return CompareType::Float;
        fail(u"Type mismatch: '"_s % a.operand->text % u"' cannot be compared with '"_s
             % b.operand->text % u'\'');
    }

    // Gives the program its own hold on the text, because the constants are mere views and the
    // bound filter may outlive the parsed tree.
    QStringView keep(const QString& text)
    {
        m_program->strings.push_back(text);
        return m_program->strings.back();
    }

    Side side(const BindOperand& b, CompareType type)
    {
        Side s;
        if (b.isField()) {
            s.field = b.field;
            return s;
        }
        const QString& text = b.operand->text;
        bool flag = false;
        switch (type) {
        case CompareType::String:
            s.constant.text = keep(text);
            break;
        case CompareType::Exact:
            // True becomes the scale itself, the same value readExact gives for a boolean field
            // that is true, so the two meet as equals.
            if (!parseExact(text, s.constant.exact) && isBoolWord(text, flag))
                s.constant.exact = flag ? ExactScale : 0;
            break;
        case CompareType::Float:
            parseReal(text, s.constant.real);
            break;
        case CompareType::Time: {
            // Both results can be ignored: Time is chosen only after this literal has passed the
            // same parser, and four-digit years stay within timeKey's range.
            double days = 0;
            parseDateTimeText(text, days);
            timeKey(days, s.constant.ms);
            break;
        }
        }
        return s;
    }

    // The operator that keeps the meaning when the sides change places: 5 < F is the same as F >
    // 5. Equal and NotEqual stay as they are.
    static CompareOp mirrored(CompareOp op)
    {
        switch (op) {
        case CompareOp::Less:
            return CompareOp::Greater;
        case CompareOp::LessEqual:
            return CompareOp::GreaterEqual;
        case CompareOp::Greater:
            return CompareOp::Less;
        case CompareOp::GreaterEqual:
            return CompareOp::LessEqual;
        default:
            return op;
        }
    }

    int bindCompare(const Node& node)
    {
        BindOperand a = resolve(node.left);
        BindOperand b = resolve(node.right);
        CompareOp op = node.op;
        // Moves a lone field to the left. The block selectors read the left side as a field and
        // the right as a constant, and the partial compare below looks for its text on the right.
        if (!a.isField() && b.isField()) {
            std::swap(a, b);
            op = mirrored(op);
        }
        ProgramNode p;
        p.kind = ProgramNode::Kind::Compare;
        p.type = pairType(a, b);
        p.op = op;
        p.a = side(a, p.type);
        p.b = side(b, p.type);
        // The client dataset's partial compare: 'ABC*' means "starts with ABC".
        if (p.type == CompareType::String && !m_options.noPartialCompare && !b.isField()
            && b.isString() && (op == CompareOp::Equal || op == CompareOp::NotEqual)
            && p.b.constant.text.endsWith(u'*')) {
            // Shortens only the view; the kept string still ends in '*'. A lone '*' leaves an
            // empty prefix, which each text that is not null starts with.
            p.partial = true;
            p.b.constant.text.chop(1);
        }
        return folded(p);
    }

    int bindIn(const Node& node)
    {
        // Resolved before the empty list is handled, so an unknown field is reported even for in
        // ().
        const BindOperand a = resolve(node.left);
        if (node.list.empty()) {
            // "in ()" matches nothing; lists are often built from settings that may be empty.
            ProgramNode constant;
            constant.value = node.negated;
            return add(constant);
        }
        std::vector<BindOperand> items;
        bool anyString = false;
        bool anyTime = false;
        bool anyFloat = false;
        for (const Operand& item : node.list) {
            items.push_back(resolve(item));
            const CompareType t = pairType(a, items.back());
            anyString |= t == CompareType::String;
            anyTime |= t == CompareType::Time;
            anyFloat |= t == CompareType::Float;
        }
        // One type has to serve the whole list because its items are stored and sorted together.
        // With a currency field, in (1, 0.12345) is compared as Float throughout, since the second
        // number does not fit the exact scale.
        const CompareType type = anyString ? CompareType::String
                                 : anyTime ? CompareType::Time
                                 : anyFloat ? CompareType::Float
                                            : CompareType::Exact;
        // Literals only mix when the left side is a literal too ('1' in (1, 'a')).
        for (const BindOperand& b : items) {
            // A second pass is needed since the common type is known only after the first. Exact
            // items may move to Float; other mixtures are refused, such as '1' in (1, 'a'), where
            // the 1 asks for Exact and the 'a' for String.
            const CompareType t = pairType(a, b);
            const bool numeric = t == CompareType::Exact || t == CompareType::Float;
            const bool fits = t == type || (numeric && type == CompareType::Float);
            if (!fits)
                fail(u"Type mismatch: '"_s % b.operand->text % u"' does not fit the IN list"_s);
        }
        ProgramNode p;
        p.kind = ProgramNode::Kind::In;
        p.type = type;
        p.a = side(a, type);
        InList list;
        for (const BindOperand& b : items)
            list.items.push_back(side(b, type).constant);
        // Longer lists are sorted once so that a lookup can use a binary search; up to eight items
        // are scanned in order. The sort uses the same case rule as the lookup, without which the
        // search could miss an item that is present.
        if (list.items.size() > 8) {
            const auto cs = m_options.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
            std::sort(list.items.begin(), list.items.end(), [&](const Scalar& x, const Scalar& y) {
                return threeWay(x, y, type, cs) < 0;
            });
            list.sorted = true;
        }
        m_program->lists.push_back(std::move(list));
        p.extra = int(m_program->lists.size() - 1);
        // The node itself is bound without the negation, which goes on top as a Not. A null in the
        // field fails the IN and therefore passes NOT IN.
        return negate(folded(p), node.negated);
    }

    int bindLike(const Node& node)
    {
        const BindOperand a = resolve(node.left);
        // formatText has no text for dates, so such a LIKE could not match anything. Numbers are
        // allowed and matched by their digits: 120 fits '12%'.
        if (a.isField() && classOf(a.kind) == FieldClass::Time)
            fail(u"LIKE cannot be used with the date/time field "_s % node.left.text);
        ProgramNode p;
        p.kind = ProgramNode::Kind::Like;
        p.type = CompareType::String;
        p.a = side(a, CompareType::String);
        const QStringView pattern = keep(node.right.text);
        LikePattern like;
        like.hasPercent = pattern.contains(u'%');
        like.anchoredStart = !pattern.startsWith(u'%');
        like.anchoredEnd = !pattern.endsWith(u'%');
        qsizetype start = 0;
        // Cuts the pattern at each '%' and skips empty pieces. For %AB% the first cut is at 0 and
        // gives nothing, the second yields AB, and the last step at start 4 finds only the empty
        // end. The loop therefore runs up to and including the size. The pieces are views into the
        // kept pattern.
        while (start <= pattern.size()) {
            qsizetype end = pattern.indexOf(u'%', start);
            if (end < 0)
                end = pattern.size();
            if (end > start) {
                const QStringView piece = pattern.sliced(start, end - start);
                like.segments.push_back({piece, piece.contains(u'_')});
            }
            start = end + 1;
        }
        // Only a single piece can take the plain search of likeContainsHolds, so the folded needle
        // is prepared for that case alone. It must be pure ASCII, because containsFolded compares
        // unit by unit and cannot handle characters whose folding changes their length.
        if (like.segments.size() == 1) {
            const QStringView piece = like.segments[0].text;
            like.asciiNeedle = std::all_of(piece.begin(), piece.end(),
                                           [](QChar c) { return c.unicode() < 0x80; });
            if (like.asciiNeedle)
                like.foldedAscii = keep(piece.toString().toLower());
        }
        // Stored before folded adds the node, since choosing the evaluator reads this pattern.
        m_program->likes.push_back(std::move(like));
        p.extra = int(m_program->likes.size() - 1);
        return negate(folded(p), node.negated);
    }

    int bindIsNull(const Node& node)
    {
        const BindOperand a = resolve(node.left);
        ProgramNode p;
        p.kind = ProgramNode::Kind::IsNull;
        p.negated = node.negated;
        // Only the field index matters here. A literal has none and is not null, so 5 is null
        // folds to false and 5 is not null to true.
        p.a.field = a.field;
        return folded(p);
    }

    // "F not in (...)" and "F not like ..." mean exactly "not (F in ...)".
    int negate(int child, bool negated)
    {
        if (!negated)
            return child;
        ProgramNode p;
        p.kind = ProgramNode::Kind::Not;
        p.first = child;
        return add(p);
    }

    int bindNode(const Node& node)
    {
        switch (node.kind) {
        case Node::Kind::And:
        case Node::Kind::Or: {
            // The indexes are collected locally first because binding a child may itself append to
            // the program's children. Appending them in one go keeps each parent's range in one
            // piece. For a and (b or c), the nodes are a=0, b=1, c=2 and Or=3; the shared array
            // ends as 1, 2, 0, 3, with Or starting at 0 and And at 2.
            std::vector<int> kids;
            kids.reserve(node.children.size());
            for (const auto& child : node.children)
                kids.push_back(bindNode(*child));
            ProgramNode p;
            p.kind = node.kind == Node::Kind::And ? ProgramNode::Kind::And : ProgramNode::Kind::Or;
            p.first = int(m_program->children.size());
            p.count = int(kids.size());
            m_program->children.insert(m_program->children.end(), kids.begin(), kids.end());
            return add(p);
        }
        case Node::Kind::Not:
            return negate(bindNode(*node.children.front()), true);
        case Node::Kind::Compare:
            return bindCompare(node);
        case Node::Kind::In:
            return bindIn(node);
        case Node::Kind::Like:
            return bindLike(node);
        case Node::Kind::IsNull:
            return bindIsNull(node);
        }
        return add(ProgramNode{});
    }

    const QString& m_text;
    const FilterRowSource& m_source;
    FilterOptions m_options;
    std::unique_ptr<Program> m_program;
};

} // namespace

namespace {

template <typename T, typename Key>
bool inList(const InList& list, const T& value, Key key)
{
    // lower_bound finds the first item not below the value; if the value is not below that item
    // either, the two are equal. The list must have been sorted by the same member that key reads.
    if (list.sorted) {
        const auto it = std::lower_bound(list.items.begin(), list.items.end(), value,
                                         [&](const Scalar& x, const T& y) { return key(x) < y; });
        return it != list.items.end() && !(value < key(*it));
    }
    for (const Scalar& item : list.items)
        if (key(item) == value)
            return true;
    return false;
}

inline Qt::CaseSensitivity caseOf(const Program& p)
{
    return p.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
}

inline char16_t foldUnit(char16_t c)
{
    // ASCII is folded without a table. Other units go through Qt because some of them fold to an
    // ASCII letter, such as the Kelvin sign U+212A, which becomes k.
    if (c < 0x80)
        return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
    return char16_t(QChar::toCaseFolded(char32_t(c)));
}

// '%needle%': a scan for the first character, then the rest compared in place.
inline bool containsText(QStringView value, QStringView needle)
{
    const qsizetype n = needle.size();
    // Negative when the value is shorter than the needle, in which case the loop below does not
    // run at all.
    const qsizetype last = value.size() - n;
    if (n == 0)
        return true;
    const char16_t* v = value.utf16();
    const char16_t* k = needle.utf16();
    const char16_t first = k[0];
    for (qsizetype i = 0; i <= last; ++i)
        if (v[i] == first && sameUnits(v + i + 1, k + 1, n - 1))
            return true;
    return false;
}

// The same without case, for a needle folded beforehand that folds as ASCII does.
inline bool containsFolded(QStringView value, QStringView folded)
{
    const qsizetype n = folded.size();
    const qsizetype last = value.size() - n;
    const char16_t* v = value.utf16();
    const char16_t* k = folded.utf16();
    for (qsizetype i = 0; i <= last; ++i) {
        qsizetype j = 0;
        // Only the value is folded here; the needle was folded at bind time. Since i stops at
        // last, i + j stays inside the value.
        while (j < n && foldUnit(v[i + j]) == k[j])
            ++j;
        if (j == n)
            return true;
    }
    return false;
}

// ---- tests of one value, shared by the row and the block evaluators

inline bool textCompareHolds(const Program& p, const ProgramNode& n, QStringView a, QStringView b)
{
    const Qt::CaseSensitivity cs = caseOf(p);
    if (n.partial) {
        // Not startsWith: it finds no prefix at all in a null string, and an empty text
        // may be held as one.
        const bool starts = a.size() >= b.size() && sameText(a.first(b.size()), b, cs);
        // bindCompare sets partial for Equal and NotEqual alone, so anything that is not Equal
        // means "does not start with".
        return n.op == CompareOp::Equal ? starts : !starts;
    }
    if (n.op == CompareOp::Equal)
        return sameText(a, b, cs);
    if (n.op == CompareOp::NotEqual)
        return !sameText(a, b, cs);
    return applyOp(n.op, a.compare(b, cs));
}

inline bool inTextHolds(const Program& p, const ProgramNode& n, QStringView a)
{
    const Qt::CaseSensitivity cs = caseOf(p);
    const InList& list = p.lists[size_t(n.extra)];
    // The search uses the compare and the case rule the list was sorted with. lower_bound may land
    // on a greater item, hence the final test for equality.
    if (list.sorted) {
        const auto it = std::lower_bound(list.items.begin(), list.items.end(), a,
                                         [&](const Scalar& x, QStringView y) {
                                             return x.text.compare(y, cs) < 0;
                                         });
        return it != list.items.end() && sameText(it->text, a, cs);
    }
    for (const Scalar& item : list.items)
        if (sameText(item.text, a, cs))
            return true;
    return false;
}

inline bool likeContainsHolds(const Program& p, const ProgramNode& n, QStringView a)
{
    const LikePattern& like = p.likes[size_t(n.extra)];
    // Three ways to the same answer, the cheaper ones first: exact units, ASCII folding against
    // the prepared needle, and Qt's search for needles with other characters.
    if (!p.caseInsensitive)
        return containsText(a, like.segments.front().text);
    if (like.asciiNeedle)
        return containsFolded(a, like.foldedAscii);
    return a.indexOf(like.segments.front().text, 0, Qt::CaseInsensitive) >= 0;
}

// ---- row by row

bool evalConst(const Program&, const ProgramNode& n, const FilterRowSource&, int)
{
    return n.value;
}

bool evalAnd(const Program& p, const ProgramNode& n, const FilterRowSource& source, int row)
{
    // n.first and n.count mark a range in the shared children array whose entries are node
    // indexes. Evaluation stops at the first child that fails; evalOr mirrors this and stops at
    // the first that holds.
    const int* child = p.children.data() + n.first;
    for (int i = 0; i < n.count; ++i)
        if (!p.eval(child[i], source, row))
            return false;
    return true;
}

bool evalOr(const Program& p, const ProgramNode& n, const FilterRowSource& source, int row)
{
    const int* child = p.children.data() + n.first;
    for (int i = 0; i < n.count; ++i)
        if (p.eval(child[i], source, row))
            return true;
    return false;
}

bool evalNot(const Program& p, const ProgramNode& n, const FilterRowSource& source, int row)
{
    // Plain two-valued logic: a comparison that is false because of a null turns true here, so not
    // F = 5 accepts a row where F is null.
    return !p.eval(n.first, source, row);
}

bool evalIsNull(const Program&, const ProgramNode& n, const FilterRowSource& source, int row)
{
    const bool isNull =
        n.a.field >= 0 && source.fieldValue(n.a.field, row).kind == FilterValueKind::Null;
    return isNull != n.negated;
}

// Binds a comparison type to its C++ type, its readers and its member of Scalar, so that the
// templates below are written once for numbers and times. String has no specialization; texts need
// buffers and case rules and go through functions of their own.
template <CompareType T>
struct Access;

template <>
struct Access<CompareType::Exact>
{
    using Type = __int128;
    static bool side(const Side& s, const FilterRowSource& src, int row, Type& out)
    {
        return sideExact(s, src, row, out);
    }
    static bool read(const FilterValue& v, Type& out) { return readExact(v, out); }
    static const Type& of(const Scalar& s) { return s.exact; }
};

template <>
struct Access<CompareType::Float>
{
    using Type = double;
    static bool side(const Side& s, const FilterRowSource& src, int row, Type& out)
    {
        return sideReal(s, src, row, out);
    }
    static bool read(const FilterValue& v, Type& out) { return readReal(v, out); }
    static const Type& of(const Scalar& s) { return s.real; }
};

template <>
struct Access<CompareType::Time>
{
    using Type = qint64;
    static bool side(const Side& s, const FilterRowSource& src, int row, Type& out)
    {
        return sideTime(s, src, row, out);
    }
    static bool read(const FilterValue& v, Type& out) { return readTime(v, out); }
    static const Type& of(const Scalar& s) { return s.ms; }
};

// A field against a constant, or two fields, of a number or time type.
template <CompareType T, bool ConstantRight>
bool evalCompare(const Program&, const ProgramNode& n, const FilterRowSource& source, int row)
{
    using A = Access<T>;
    typename A::Type a;
    // A null on either side fails the test whatever the operator, so a null F satisfies neither F
    // = 5 nor F <> 5.
    if (!A::side(n.a, source, row, a))
        return false;
    if constexpr (ConstantRight) {
        return applyOp(n.op, threeWayOf(a, A::of(n.b.constant)));
    } else {
        typename A::Type b;
        if (!A::side(n.b, source, row, b))
            return false;
        return applyOp(n.op, threeWayOf(a, b));
    }
}

bool evalCompareText(const Program& p, const ProgramNode& n, const FilterRowSource& source, int row)
{
    // Each side needs its own buffer, since both views may point into one until the comparison is
    // done.
    char16_t bufferA[TextBufferSize];
    char16_t bufferB[TextBufferSize];
    QStringView a, b;
    return sideText(n.a, source, row, bufferA, a) && sideText(n.b, source, row, bufferB, b)
           && textCompareHolds(p, n, a, b);
}

template <CompareType T>
bool evalIn(const Program& p, const ProgramNode& n, const FilterRowSource& source, int row)
{
    using A = Access<T>;
    typename A::Type a;
    return A::side(n.a, source, row, a)
           && inList(p.lists[size_t(n.extra)], a, [](const Scalar& s) { return A::of(s); });
}

bool evalInText(const Program& p, const ProgramNode& n, const FilterRowSource& source, int row)
{
    char16_t buffer[TextBufferSize];
    QStringView a;
    return sideText(n.a, source, row, buffer, a) && inTextHolds(p, n, a);
}

bool evalLike(const Program& p, const ProgramNode& n, const FilterRowSource& source, int row)
{
    char16_t buffer[TextBufferSize];
    QStringView a;
    return sideText(n.a, source, row, buffer, a)
           && likeMatches(a, p.likes[size_t(n.extra)], caseOf(p));
}

// '%text%' without '_': the most common pattern, a plain search.
bool evalLikeContains(const Program& p, const ProgramNode& n, const FilterRowSource& source, int row)
{
    char16_t buffer[TextBufferSize];
    QStringView a;
    return sideText(n.a, source, row, buffer, a) && likeContainsHolds(p, n, a);
}

// ---- a block of rows at a time: each leaf fetches its field's values for the block in
// one call and keeps the rows that pass; And narrows the block child by child.

// The rows whose value of the node's field passes the test, kept in place.
template <typename Test>
inline int keepRows(const ProgramNode& n, const FilterRowSource& source, int* rows, int count,
                    Test test)
{
    // Left unset: the source writes every value before it is read.
    alignas(FilterValue) unsigned char storage[sizeof(FilterValue) * BlockSize];
    FilterValue* values = reinterpret_cast<FilterValue*>(storage);
    // Requires count to be at most BlockSize. The values are fetched before rows is rewritten,
    // because the loop overwrites the very ids the source has to read.
    source.fieldValues(n.a.field, rows, count, values);
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        const int row = rows[i];
        // Writes the id first and moves kept on only if the test passes, so the next id overwrites
        // a rejected one. kept does not run ahead of i, so no unread id is lost. With ids 4, 7, 9
        // and only 7 failing, the result is 4, 9.
        rows[kept] = row;
        kept += test(values[i]) ? 1 : 0;
    }
    return kept;
}

// The same for a test of text: a text field's values are read as bare views where the
// source can, others as values turned into text as the row evaluator turns them.
template <typename Test>
inline int keepTexts(const ProgramNode& n, const FilterRowSource& source, int* rows, int count,
                     Test test)
{
    alignas(QStringView) unsigned char storage[sizeof(QStringView) * BlockSize];
    QStringView* texts = reinterpret_cast<QStringView*>(storage);
    // When the source has no text reader, the values come as records and are turned into text one
    // by one, each in a buffer that lives for the duration of its test.
    if (!source.textValues(n.a.field, rows, count, texts))
        return keepRows(n, source, rows, count, [&](const FilterValue& v) {
            char16_t buffer[TextBufferSize];
            QStringView a;
            return readText(v, buffer, a) && test(a);
        });
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        const int row = rows[i];
        rows[kept] = row;
        // A view without data is a null and fails the test; an empty text has data and is tested
        // like any other.
        kept += texts[i].data() != nullptr && test(texts[i]) ? 1 : 0;
    }
    return kept;
}

int selectConst(const Program&, const ProgramNode& n, const FilterRowSource&, int*, int count)
{
    return n.value ? count : 0;
}

int selectAnd(const Program& p, const ProgramNode& n, const FilterRowSource& source, int* rows,
              int count)
{
    const int* child = p.children.data() + n.first;
    // Each child sees only the rows the earlier ones kept, and the loop ends once none are left,
    // so a selective condition placed first saves work for the rest.
    for (int i = 0; i < n.count && count > 0; ++i)
        count = p.selectBlock(child[i], source, rows, count);
    return count;
}

// Marks hit[k] for the rows at positions pos[0, count) of rows that the node accepts.
void markAccepted(const Program& p, int node, const FilterRowSource& source, const int* rows,
                  const int* pos, int count, bool* hit)
{
    // selectBlock compacts the array it is given, so it works on a copy and rows keeps its order
    // and positions for the caller.
    int trial[BlockSize];
    for (int i = 0; i < count; ++i)
        trial[i] = rows[pos[i]];
    const int kept = p.selectBlock(node, source, trial, count);
    // The kept rows are a subsequence of the trial rows, in the same order.
    for (int i = 0, j = 0; i < count && j < kept; ++i)
        if (rows[pos[i]] == trial[j]) {
            // Walks both lists once, which works only because selectors keep the order. With rows
            // 10, 11, 12, 13 and a trial reduced to 11, 13, positions 1 and 3 are marked.
            hit[pos[i]] = true;
            ++j;
        }
}

// Keeps the positions whose mark equals want, in order: true serves OR, which wants the rows hit,
// and false serves NOT, which wants the others.
int compactHits(int* rows, int count, const bool* hit, bool want)
{
    int kept = 0;
    for (int i = 0; i < count; ++i)
        if (hit[i] == want)
            rows[kept++] = rows[i];
    return kept;
}

int selectOr(const Program& p, const ProgramNode& n, const FilterRowSource& source, int* rows,
             int count)
{
    bool hit[BlockSize] = {};
    // Positions in rows that no child has accepted yet. Each child is asked only about these, so a
    // row is not tested again after its first hit, just as evalOr stops at the first child that
    // holds.
    int pending[BlockSize];
    int pendingCount = count;
    for (int i = 0; i < count; ++i)
        pending[i] = i;
    const int* child = p.children.data() + n.first;
    for (int c = 0; c < n.count && pendingCount > 0; ++c) {
        markAccepted(p, child[c], source, rows, pending, pendingCount, hit);
        int still = 0;
        for (int i = 0; i < pendingCount; ++i)
            if (!hit[pending[i]])
                pending[still++] = pending[i];
        pendingCount = still;
    }
    return compactHits(rows, count, hit, true);
}

int selectNot(const Program& p, const ProgramNode& n, const FilterRowSource& source, int* rows,
              int count)
{
    bool hit[BlockSize] = {};
    int pos[BlockSize] = {};
    for (int i = 0; i < count; ++i)
        pos[i] = i;
    // The child runs as usual and the unmarked rows are kept. Rows it rejected because of a null
    // are thus included, in line with evalNot.
    markAccepted(p, n.first, source, rows, pos, count, hit);
    return compactHits(rows, count, hit, false);
}

int selectIsNull(const Program&, const ProgramNode& n, const FilterRowSource& source, int* rows,
                 int count)
{
    const bool negated = n.negated;
    return keepRows(n, source, rows, count, [negated](const FilterValue& v) {
        return (v.kind == FilterValueKind::Null) != negated;
    });
}

template <CompareType T, CompareOp Op>
int keepCompared(const ProgramNode& n, const FilterRowSource& source, int* rows, int count)
{
    using A = Access<T>;
    const typename A::Type b = A::of(n.b.constant);
    if constexpr (T == CompareType::Exact) {
        // An integer field against a whole number, the usual case, in plain integers.
        const __int128 whole = b / ExactScale;
        // A whole constant inside the qint64 range can be compared unscaled: F = 1 is stored as
        // 10000, and 10000 / 10000 gives k = 1. 1.5 is stored as 15000, leaves a remainder and
        // takes the scaled path at the end, as does a number beyond 64 bits.
        if (b % ExactScale == 0 && whole >= std::numeric_limits<qint64>::min()
            && whole <= std::numeric_limits<qint64>::max()) {
            const qint64 k = qint64(whole);
            if (source.fieldKind(n.a.field) == FilterValueKind::Int) {
                // The bare numbers, without a value record per row.
                qint64 numbers[BlockSize];
                bool present[BlockSize];
                if (source.intValues(n.a.field, rows, count, numbers, present)) {
                    int kept = 0;
                    for (int i = 0; i < count; ++i) {
                        rows[kept] = rows[i];
                        // numbers[i] is looked at only when present[i] is true, so the number
                        // behind a null has no influence on the result.
                        kept += present[i] && applyOp(Op, threeWayOf(numbers[i], k)) ? 1 : 0;
                    }
                    return kept;
                }
            }
            // Reached when the field is of another kind or the source has no reader for bare
            // numbers. The kind is checked per value, and what is not an Int is compared on the
            // exact scale with b.
            return keepRows(n, source, rows, count, [&](const FilterValue& v) {
                if (v.kind == FilterValueKind::Int)
                    return applyOp(Op, threeWayOf(v.i, k));
                typename A::Type a;
                return A::read(v, a) && applyOp(Op, threeWayOf(a, b));
            });
        }
    }
    return keepRows(n, source, rows, count, [&](const FilterValue& v) {
        typename A::Type a;
        return A::read(v, a) && applyOp(Op, threeWayOf(a, b));
    });
}

template <CompareType T>
int selectCompareConstant(const Program&, const ProgramNode& n, const FilterRowSource& source,
                          int* rows, int count)
{
    // The operator is the same for the whole block, so it is chosen once here and passed as a
    // template argument instead of being looked up for each row.
    switch (n.op) {
    case CompareOp::Equal:
        return keepCompared<T, CompareOp::Equal>(n, source, rows, count);
    case CompareOp::NotEqual:
        return keepCompared<T, CompareOp::NotEqual>(n, source, rows, count);
    case CompareOp::Less:
        return keepCompared<T, CompareOp::Less>(n, source, rows, count);
    case CompareOp::LessEqual:
        return keepCompared<T, CompareOp::LessEqual>(n, source, rows, count);
    case CompareOp::Greater:
        return keepCompared<T, CompareOp::Greater>(n, source, rows, count);
    case CompareOp::GreaterEqual:
        break;
    }
    return keepCompared<T, CompareOp::GreaterEqual>(n, source, rows, count);
}

int selectCompareTextConstant(const Program& p, const ProgramNode& n, const FilterRowSource& source,
                              int* rows, int count)
{
    const QStringView b = n.b.constant.text;
    return keepTexts(n, source, rows, count,
                     [&](QStringView a) { return textCompareHolds(p, n, a, b); });
}

template <CompareType T>
int selectIn(const Program& p, const ProgramNode& n, const FilterRowSource& source, int* rows,
             int count)
{
    using A = Access<T>;
    const InList& list = p.lists[size_t(n.extra)];
    return keepRows(n, source, rows, count, [&](const FilterValue& v) {
        typename A::Type a;
        return A::read(v, a) && inList(list, a, [](const Scalar& s) { return A::of(s); });
    });
}

int selectInText(const Program& p, const ProgramNode& n, const FilterRowSource& source, int* rows,
                 int count)
{
    const InList& list = p.lists[size_t(n.extra)];
    // Only for lists of at most eight items with case respected. Sorted lists and those ignoring
    // case go through inTextHolds below.
    if (!p.caseInsensitive && !list.sorted) {
        // A short list of codes: lengths first, then the code units.
        return keepTexts(n, source, rows, count, [&](QStringView a) {
            for (const Scalar& item : list.items)
                if (item.text.size() == a.size() && sameUnits(item.text.utf16(), a.utf16(), a.size()))
                    return true;
            return false;
        });
    }
    return keepTexts(n, source, rows, count, [&](QStringView a) { return inTextHolds(p, n, a); });
}

int selectLike(const Program& p, const ProgramNode& n, const FilterRowSource& source, int* rows,
               int count)
{
    const LikePattern& like = p.likes[size_t(n.extra)];
    const Qt::CaseSensitivity cs = caseOf(p);
    return keepTexts(n, source, rows, count,
                     [&](QStringView a) { return likeMatches(a, like, cs); });
}

int selectLikeContains(const Program& p, const ProgramNode& n, const FilterRowSource& source,
                       int* rows, int count)
{
    return keepTexts(n, source, rows, count,
                     [&](QStringView a) { return likeContainsHolds(p, n, a); });
}

// Turns the type known at bind time into a template instance, so evaluation has no type switch
// left. Pick supplies the function for each type.
template <template <CompareType> class Pick>
NodeEvaluator byType(CompareType type)
{
    switch (type) {
    case CompareType::Exact:
        return Pick<CompareType::Exact>::value;
    case CompareType::Float:
        return Pick<CompareType::Float>::value;
    case CompareType::Time:
        return Pick<CompareType::Time>::value;
    case CompareType::String:
        break;
    }
    return Pick<CompareType::String>::value;
}

template <CompareType T>
struct PickCompareConstant
{
    static constexpr NodeEvaluator value = evalCompare<T, true>;
};
// Texts are sent to their own evaluator because Access has no String form that evalCompare could
// use. The other Pick templates do the same.
template <>
struct PickCompareConstant<CompareType::String>
{
    static constexpr NodeEvaluator value = evalCompareText;
};

template <CompareType T>
struct PickCompareFields
{
    static constexpr NodeEvaluator value = evalCompare<T, false>;
};
template <>
struct PickCompareFields<CompareType::String>
{
    static constexpr NodeEvaluator value = evalCompareText;
};

template <CompareType T>
struct PickIn
{
    static constexpr NodeEvaluator value = evalIn<T>;
};
template <>
struct PickIn<CompareType::String>
{
    static constexpr NodeEvaluator value = evalInText;
};

// The selectors' counterpart to byType, taking the four functions as plain arguments.
NodeSelector selectorOfType(CompareType type, NodeSelector exact, NodeSelector real,
                            NodeSelector time, NodeSelector text)
{
    switch (type) {
    case CompareType::Exact:
        return exact;
    case CompareType::Float:
        return real;
    case CompareType::Time:
        return time;
    case CompareType::String:
        break;
    }
    return text;
}

// The condition for the plain search: '%' at both ends and exactly one piece without '_'. %AB%
// qualifies; AB%, %A_B% and %A%B% do not and go through likeMatches. Both evaluatorFor and
// selectorFor ask here, so rows and blocks take the same route.
bool isLikeContains(const LikePattern& like)
{
    return like.hasPercent && !like.anchoredStart && !like.anchoredEnd && like.segments.size() == 1
           && !like.segments[0].hasUnderscore;
}

NodeEvaluator evaluatorFor(const ProgramNode& n, const Program& program)
{
    switch (n.kind) {
    case ProgramNode::Kind::Const:
        return evalConst;
    case ProgramNode::Kind::And:
        return evalAnd;
    case ProgramNode::Kind::Or:
        return evalOr;
    case ProgramNode::Kind::Not:
        return evalNot;
    case ProgramNode::Kind::IsNull:
        return evalIsNull;
    case ProgramNode::Kind::Compare:
        // A negative field index on the right means a constant, which the first form reads
        // straight from the node instead of through the source.
        return n.b.field < 0 ? byType<PickCompareConstant>(n.type)
                             : byType<PickCompareFields>(n.type);
    case ProgramNode::Kind::In:
        return byType<PickIn>(n.type);
    case ProgramNode::Kind::Like:
        return isLikeContains(program.likes[size_t(n.extra)]) ? evalLikeContains : evalLike;
    }
    return evalConst;
}

// Leaves read the left side as a field; constants on both sides were folded at bind.
NodeSelector selectorFor(const ProgramNode& n, const Program& program)
{
    switch (n.kind) {
    case ProgramNode::Kind::Const:
        return selectConst;
    case ProgramNode::Kind::And:
        return selectAnd;
    case ProgramNode::Kind::Or:
        return selectOr;
    case ProgramNode::Kind::Not:
        return selectNot;
    case ProgramNode::Kind::IsNull:
        return n.a.field >= 0 ? selectIsNull : nullptr;
    case ProgramNode::Kind::Compare:
        // Two fields have no block form. The null returned makes selectBlock call the row
        // evaluator for each row, so the answer is the same, only without the fetch in one call.
        if (n.a.field < 0 || n.b.field >= 0)
            return nullptr;
        return selectorOfType(n.type, selectCompareConstant<CompareType::Exact>,
                              selectCompareConstant<CompareType::Float>,
                              selectCompareConstant<CompareType::Time>, selectCompareTextConstant);
    case ProgramNode::Kind::In:
        if (n.a.field < 0)
            return nullptr;
        return selectorOfType(n.type, selectIn<CompareType::Exact>, selectIn<CompareType::Float>,
                              selectIn<CompareType::Time>, selectInText);
    case ProgramNode::Kind::Like:
        if (n.a.field < 0)
            return nullptr;
        return isLikeContains(program.likes[size_t(n.extra)]) ? selectLikeContains : selectLike;
    }
    return nullptr;
}

} // namespace

int Program::selectBlock(int index, const FilterRowSource& source, int* rows, int count) const
{
    // count must not exceed BlockSize, because the selectors use arrays of that size on the stack.
    // Without a selector the rows are tested one by one and compacted in the same way as in
    // keepRows.
    const ProgramNode& n = nodes[size_t(index)];
    if (n.select)
        return n.select(*this, n, source, rows, count);
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        const int row = rows[i];
        rows[kept] = row;
        kept += n.evaluate(*this, n, source, row) ? 1 : 0;
    }
    return kept;
}

int Program::select(const FilterRowSource& source, int* rows, int count) const
{
    int kept = 0;
    for (int start = 0; start < count; start += BlockSize) {
        const int size = std::min(BlockSize, count - start);
        const int passed = selectBlock(root, source, rows + start, size);
        // Closes the gap left by rows dropped from earlier blocks. If the first block keeps 3
        // rows, the survivors of the second move down to index 3. The two ranges may overlap,
        // which memmove allows and memcpy does not. Nothing needs moving while every row so far
        // has passed.
        if (kept != start)
            std::memmove(rows + kept, rows + start, size_t(passed) * sizeof(int));
        kept += passed;
    }
    return kept;
}

std::unique_ptr<Program> bindFilter(const QString& text, const Node& root,
                                    const FilterRowSource& source, FilterOptions options)
{
    return Binder(text, source, options).run(root);
}

} // namespace dataset::filter_detail

/*
 * Converts data set rows to JSON and JSON back into rows, each direction having a route through
 * Qt's JSON classes and one that works on the text directly. Writing walks the fields that pass
 * travels(), giving values through valueOf() or, for text, through appendRowText(). Loading from
 * text first tries PlainReader; when that gives up, its rows are taken out again and the text is
 * parsed in full, so errors shown to the user come from the second pass. Both readers reduce a
 * value to a Scalar and store it through fill(), which keeps their conversion rules the same. Rows
 * are posted one at a time and the change log is merged after the last one, so a failed load can
 * still delete what it added.
 */
#include "KivDataSetJson.h"

#include "Currency.h"
#include "DateTime.h"
#include "Exception.h"
#include "dataset/ClientDataSet.h"

#include <QHash>
#include <QJsonDocument>
#include <QJsonValue>

#include <charconv>
#include <cmath>
#include <vector>

using namespace Qt::StringLiterals;

namespace KivDataSetJson {

QString dateText(const QDate& d);
QString timeText(const QTime& t);

// Decides which fields take part, for writing and loading alike. A field of another kind is left
// out of the output, and a key naming it is skipped on loading like an unknown key.
bool travels(const TField& f)
{
    return f.FieldKind() == fkData || f.FieldKind() == fkInternalCalc;
}

// Null is tested before the type, so an empty field of any type becomes JSON null instead of 0,
// false or an empty text. Amounts pass through a double here, whereas appendRowText() writes their
// digits exactly.
QJsonValue valueOf(const TField& f)
{
    if (f.IsNull())
        return QJsonValue(QJsonValue::Null);
    switch (f.DataType()) {
    case ftInteger:
    case ftSmallint:
    case ftLargeint:
        return QJsonValue(f.AsLargeInt());
    case ftBoolean:
        return QJsonValue(f.AsBoolean());
    case ftFloat:
        return QJsonValue(f.AsFloat());
    case ftCurrency:
    case ftFMTBcd:
        return QJsonValue(f.AsCurrency().toDouble());
    case ftDateTime:
        return QJsonValue(dateText(f.AsDateTime().date()) + u' ' + timeText(f.AsDateTime().time()));
    case ftDate:
        return QJsonValue(dateText(f.AsDateTime().date()));
    case ftTime:
        return QJsonValue(timeText(f.AsDateTime().time()));
    case ftBlob:
        return QJsonValue(QString::fromLatin1(f.AsBytes().toBase64()));
    default:
        return QJsonValue(f.AsString());
    }
}

// Raises the error that names the key and the value, each cut to 40 characters so that a huge
// reply cannot flood the message.
[[noreturn]] void refuse(const QString& aKey, const QJsonValue& aValue)
{
    // QJsonDocument holds an array or an object, not a bare value, so the value is wrapped in an
    // array and the brackets are cut off again: 12.5 is written as [12.5] and shown as 12.5.
    const QString shown =
        aValue.isString()
            ? aValue.toString().left(40)
            : QString::fromUtf8(QJsonDocument(QJsonArray{aValue}).toJson(QJsonDocument::Compact))
                  .mid(1)
                  .chopped(1)
                  .left(40);
    throw EConvertError(u"返回内容中\"%1\"的值\"%2\"无效"_s.arg(aKey.left(40), shown));
}

// One value of a reply as the loaders judge it, whichever reader found it.
struct Scalar
{
    enum Kind
    {
        Null,
        Bool,
        Number,
        String,
        // An array or object. No field type accepts it, so fill() ends in a refusal for this kind.
        Other
    };
    Kind kind = Null;
    bool boolean = false;
    double number = 0;
    QString text;

    bool isNull() const { return kind == Null; }
    bool isBool() const { return kind == Bool; }
    bool isDouble() const { return kind == Number; }
    bool isString() const { return kind == String; }
    bool toBool() const { return boolean; }
    double toDouble() const { return number; }
    const QString& toString() const { return text; }
};

// An undefined value is treated as null and therefore clears the field. Arrays and objects lose
// their content here; the error text still shows it, because Refusal keeps a pointer to the
// QJsonValue.
Scalar scalarOf(const QJsonValue& v)
{
    Scalar s;
    switch (v.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        break;
    case QJsonValue::Bool:
        s.kind = Scalar::Bool;
        s.boolean = v.toBool();
        break;
    case QJsonValue::Double:
        s.kind = Scalar::Number;
        s.number = v.toDouble();
        break;
    case QJsonValue::String:
        s.kind = Scalar::String;
        s.text = v.toString();
        break;
    default:
        s.kind = Scalar::Other;
    }
    return s;
}

// The reply's text read straight into rows gives up on anything it does not judge itself.
struct NotPlain
{
};

// How a value is refused: with the Chinese text naming it (the full reader), or by giving up
// (the plain reader, whose caller then reads the text the full way and refuses it so).
struct Refusal
{
    // Key and original are borrowed, not copied, so both must outlive the call to fill() that
    // receives this object.
    const QString& key;
    const QJsonValue* original = nullptr;
    [[noreturn]] void operator()() const
    {
        // PlainReader leaves original unset, so the same conversion code throws NotPlain for it
        // and the Chinese error for the full reader.
        if (!original)
            throw NotPlain{};
        refuse(key, *original);
    }
};

// Takes an amount as a number or as text; text avoids the rounding of a double. Text that
// Currency::parse() does not accept, an empty one included, is refused.
Currency amountOf(const Refusal& refuseIt, const Scalar& v)
{
    if (v.isDouble()) {
        const double d = v.toDouble();
        // Amounts are held as ten-thousandths in 64 bits: 9.2e14 times 10000 is 9.2e18, just under
        // the limit of about 9.22e18. The test is written as a negated range so that NaN, which
        // fails both comparisons, is refused too.
        if (!(d > -9.2e14 && d < 9.2e14))
            refuseIt();
        return Currency::fromDouble(d);
    }
    if (v.isString())
        if (const std::optional<Currency> c = Currency::parse(v.toString().trimmed()))
            return *c;
    refuseIt();
}

// Stored times are wall-clock times: read and written digit by digit, never through the
// time zone (a thousand rows would look it up thousands of times).
QString twoDigits(int n)
{
    return QString::number(n).rightJustified(2, u'0');
}

QString dateText(const QDate& d)
{
    return QString::number(d.year()).rightJustified(4, u'0') + u'-' + twoDigits(d.month()) + u'-' +
           twoDigits(d.day());
}

QString timeText(const QTime& t)
{
    return twoDigits(t.hour()) + u':' + twoDigits(t.minute()) + u':' + twoDigits(t.second());
}

// The number of aCount digits at aAt; -1 when they are not all digits.
int digits(QStringView s, qsizetype aAt, int aCount)
{
    // The length is checked first, so callers may ask for digits past the end and get -1 instead
    // of reading out of range.
    if (aAt + aCount > s.size())
        return -1;
    int n = 0;
    for (int i = 0; i < aCount; ++i) {
        const QChar c = s[aAt + i];
        if (c < u'0' || c > u'9')
            return -1;
        n = n * 10 + (c.unicode() - u'0');
    }
    return n;
}

// "HH:mm:ss" (optionally ".zzz") at aAt to the end.
QTime timeAt(QStringView s, qsizetype aAt)
{
    // Eight characters must remain before the colons are looked at. With aAt 11, as after a date
    // and its separator, the colons are expected at 13 and 16.
    if (s.size() < aAt + 8 || s[aAt + 2] != u':' || s[aAt + 5] != u':')
        return {};
    int ms = 0;
    if (s.size() > aAt + 8) {
        // At most three digits may follow the dot, and anything else after the seconds, such as a
        // zone suffix "Z" or "+08:00", makes the time invalid.
        if (s[aAt + 8] != u'.' || s.size() > aAt + 12)
            return {};
        const QStringView fraction = s.mid(aAt + 9);
        // The fraction is scaled to milliseconds by its length: ".5" reads as 5 and is multiplied
        // twice to 500, ".25" becomes 250. A -1 for a bad digit stays negative through this and is
        // caught below.
        ms = digits(s, aAt + 9, int(fraction.size()));
        for (qsizetype i = fraction.size(); i < 3; ++i)
            ms *= 10;
    }
    const int h = digits(s, aAt, 2);
    const int m = digits(s, aAt + 3, 2);
    const int sec = digits(s, aAt + 6, 2);
    // Bad digits in hour, minute or second arrive as -1, which QTime::isValid() rejects along with
    // values like 25 or 60, so one test covers both.
    if (ms < 0 || !QTime::isValid(h, m, sec, ms))
        return {};
    return QTime(h, m, sec, ms);
}

// Accepts a date, a date and time joined by a space or "T", or a time alone. Surrounding blanks
// are ignored.
TDateTime dateTimeOf(const Refusal& refuseIt, const Scalar& v)
{
    if (!v.isString())
        refuseIt();
    const QString s = v.toString().trimmed();
    // The two dashes choose the branch for good: a text shaped like a date but impossible, such as
    // "2023-02-30", falls through to the refusal and is not tried as a time.
    if (s.size() >= 10 && s[4] == u'-' && s[7] == u'-') {
        const int y = digits(s, 0, 4);
        const int mo = digits(s, 5, 2);
        const int d = digits(s, 8, 2);
        if (y > 0 && QDate::isValid(y, mo, d)) {
            if (s.size() == 10)
                return TDateTime::fromDate(QDate(y, mo, d));
            if (s[10] == u' ' || s[10] == u'T')
                if (const QTime t = timeAt(s, 11); t.isValid())
                    return TDateTime::fromDateTime(QDate(y, mo, d), t);
        }
    } else if (const QTime t = timeAt(s, 0); t.isValid()) {
        return TDateTime::fromTime(t);
    }
    refuseIt();
}

// Stores one value by the field's type and is shared by both readers, so a rule changed here
// changes for both. It either sets the field or leaves by an exception; the caller then cancels
// the row being appended.
void fill(TField& f, const Refusal& refuseIt, const Scalar& v)
{
    if (v.isNull()) {
        f.Clear();
        return;
    }
    switch (f.DataType()) {
    case ftInteger:
    case ftSmallint:
    case ftLargeint: {
        if (v.isDouble()) {
            const double d = v.toDouble();
            if (d != double(qint64(d)) || d < -9.0e15 || d > 9.0e15)
                refuseIt();
            f.SetAsLargeInt(qint64(d));
            return;
        }
        // Integers may also come as text, which carries all 64 bits where a JSON number goes
        // through a double. Blanks are trimmed; an empty text leaves ok false and is refused.
        bool ok = false;
        const qint64 n = v.isString() ? v.toString().trimmed().toLongLong(&ok) : 0;
        if (!ok)
            refuseIt();
        f.SetAsLargeInt(n);
        return;
    }
    // Numbers count as true when not zero, while text must be exactly "1" or "0", or true or false
    // in any letter case. Text such as "yes", "2" or an empty one is refused, not taken as false.
    case ftBoolean:
        if (v.isBool())
            f.SetAsBoolean(v.toBool());
        else if (v.isDouble())
            f.SetAsBoolean(v.toDouble() != 0);
        else if (v.isString() && (v.toString() == u"1"_s || v.toString() == u"0"_s ||
                                  v.toString().compare(u"true"_s, Qt::CaseInsensitive) == 0 ||
                                  v.toString().compare(u"false"_s, Qt::CaseInsensitive) == 0))
            f.SetAsBoolean(v.toString() == u"1"_s ||
                           v.toString().compare(u"true"_s, Qt::CaseInsensitive) == 0);
        else
            refuseIt();
        return;
    // Unlike integers and amounts, a float is not accepted as text: "1.5" in quotes is refused.
    case ftFloat:
        if (!v.isDouble())
            refuseIt();
        f.SetAsFloat(v.toDouble());
        return;
    case ftCurrency:
    case ftFMTBcd:
        f.SetAsCurrency(amountOf(refuseIt, v));
        return;
    case ftDateTime:
    case ftDate:
    case ftTime:
        f.SetAsDateTime(dateTimeOf(refuseIt, v));
        return;
    case ftBlob:
        if (!v.isString())
            refuseIt();
        f.SetAsBytes(QByteArray::fromBase64(v.toString().toLatin1()));
        return;
    default: {
        // Text fields also take numbers and booleans. Fifteen significant digits keep a number
        // such as 13800138000 in full, where the default of six would give 1.38001e+10, and they
        // still print 0.1 as 0.1.
        QString text;
        if (v.isString())
            text = v.toString();
        else if (v.isDouble())
            text = QString::number(v.toDouble(), 'g', 15);
        else if (v.isBool())
            text = v.toBool() ? u"true"_s : u"false"_s;
        else
            refuseIt();
        // The field may reject the text by throwing. That is turned into the reader's own refusal,
        // so the error names the key, or the plain reader gives up.
        try {
            f.SetAsString(text);
        } catch (const std::exception&) {
            refuseIt();
        }
    }
    }
}

// The fields by their keys in lower case: the JSON key and "F_" + key.
QHash<QString, TField*> fieldsByKey(const TClientDataSet& aDataSet)
{
    // A JSON name wins over a name derived from "F_" whatever the field order: the derived one is
    // added just when its key is free, and a later JSON name overwrites it. A field named F_CODE
    // is thus also found under "code", unless another field has that JSON name.
    QHash<QString, TField*> byKey;
    for (int i = 0; i < aDataSet.FieldCount(); ++i) {
        TField* f = aDataSet.Field(i);
        if (!travels(*f))
            continue;
        byKey.insert(f->JsonName().toLower(), f);
        const QString name = f->FieldName().toLower();
        if (name.startsWith(u"f_"_s) && !byKey.contains(name.mid(2)))
            byKey.insert(name.mid(2), f);
    }
    return byKey;
}

// Appends and posts one row; keys without a field are ignored. If a value is refused or the post
// fails, the half-filled row is cancelled and the exception goes on, so no row remains from this
// call. Merging the change log is left to the caller.
void appendRow(TClientDataSet& aDataSet, const QHash<QString, TField*>& aFields,
               const QJsonObject& aObject)
{
    aDataSet.Append();
    try {
        for (auto it = aObject.begin(); it != aObject.end(); ++it) {
            TField* f = aFields.value(it.key().toLower());
            if (f) {
                // Named locals, because Refusal keeps a reference to the key and a pointer to the
                // value while fill() runs.
                const QString key = it.key();
                const QJsonValue value = it.value();
                fill(*f, Refusal{key, &value}, scalarOf(value));
            }
        }
        aDataSet.Post();
    } catch (...) {
        aDataSet.Cancel();
        throw;
    }
}

// A reply's text read straight into rows, without building its JSON document first (a
// thousand members would otherwise be parsed into a tree, walked, and each key copied and
// lowered). It reads plain JSON only: a value it does not judge itself (an escape or
// surrogate out of the common run, a number at the edge of its range, a nested value for a
// field, a key filling a field twice, a refused value, a field with hooks whose order might
// matter) throws NotPlain, and the caller reads the text again through the JSON document,
// which then loads it or raises its error. Both ways load the same rows.
class PlainReader
{
public:
    // Builds the same key table as fieldsByKey(), with positions in m_fields instead of pointers
    // so that m_filledIn can share the index. The text is held as a view and must outlive the
    // reader.
    PlainReader(TClientDataSet& aDataSet, QStringView aText) : m_dataSet(aDataSet), m_text(aText)
    {
        for (int i = 0; i < aDataSet.FieldCount(); ++i) {
            TField* f = aDataSet.Field(i);
            if (!travels(*f))
                continue;
            // A QJsonObject hands out its members sorted by key, this reader in the order of the
            // text. With hooks on a field the two orders could give different results, so such a
            // data set is left to the full reader.
            if (f->OnChange || f->OnSetText || f->OnValidate)
                throw NotPlain{};
            const int at = int(m_fields.size());
            m_fields.push_back(f);
            m_byKey.insert(f->JsonName().toLower(), at);
            const QString name = f->FieldName().toLower();
            if (name.startsWith(u"f_"_s) && !m_byKey.contains(name.mid(2)))
                m_byKey.insert(name.mid(2), at);
        }
        m_filledIn.assign(m_fields.size(), -1);
    }

    // "[" objects "]": each object appended and posted; their bookmarks in aAppended.
    void readArray(std::vector<TBookmark>& aAppended)
    {
        space();
        expect(u'[');
        space();
        if (!take(u']')) {
            do {
                space();
                readRow();
                // The bookmark is taken as soon as the row is posted, so that a fault further on
                // in the text can still undo this row.
                aAppended.push_back(m_dataSet.GetBookmark());
                space();
            } while (take(u','));
            expect(u']');
        }
        end();
    }

    // One object, appended and posted; its bookmark in aAppended.
    void readOneRow(std::vector<TBookmark>& aAppended)
    {
        space();
        readRow();
        // Recorded before end() is checked: text left over after the object makes end() throw when
        // the row is already posted, and readPlain() needs the bookmark to delete it.
        aAppended.push_back(m_dataSet.GetBookmark());
        end();
    }

private:
    struct Slot
    {
        QString key;
        int field = -1;
    };

    [[noreturn]] static void giveUp() { throw NotPlain{}; }

    // Gives a null character at the end of the text. It matches no character the grammar looks
    // for, so callers can compare without a bounds check of their own.
    char16_t peek() const { return m_at < m_text.size() ? m_text[m_at].unicode() : u'\0'; }
    bool take(char16_t c)
    {
        if (peek() != c || m_at >= m_text.size())
            return false;
        ++m_at;
        return true;
    }
    void expect(char16_t c)
    {
        if (!take(c))
            giveUp();
    }
    void space()
    {
        while (m_at < m_text.size()) {
            const char16_t c = m_text[m_at].unicode();
            if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r')
                return;
            ++m_at;
        }
    }
    void end()
    {
        space();
        if (m_at != m_text.size())
            giveUp();
    }
    // Matches a prefix and does not look at what follows. "nullx" passes here and fails at the
    // next step, where a comma or closing bracket is expected.
    bool word(QStringView aWord)
    {
        if (!m_text.mid(m_at).startsWith(aWord))
            return false;
        m_at += aWord.size();
        return true;
    }

    // A string after its opening quote: the view of its text when it has no escape, else
    // aDecoded filled and an empty view with aEscaped set.
    QStringView string(QString& aDecoded, bool& aEscaped)
    {
        // Start of the text after the quote; needed for the returned view, and for copying what
        // came before the first escape.
        const qsizetype from = m_at;
        aEscaped = false;
        const char16_t* const text = m_text.utf16();
        const qsizetype size = m_text.size();
        for (;;) {
            // The common run, taken whole: no quote, escape, control character or surrogate.
            qsizetype run = m_at;
            while (run < size) {
                const char16_t r = text[run];
                if (r < 0x20 || r == u'"' || r == u'\\' || (r & 0xF800) == 0xD800)
                    break;
                ++run;
            }
            // Until an escape appears nothing is copied, since the result can be a view of the
            // source. Afterwards each run must be added to aDecoded.
            if (aEscaped && run > m_at)
                aDecoded += QStringView(text + m_at, run - m_at);
            m_at = run;
            if (m_at >= size)
                giveUp();
            const char16_t c = text[m_at];
            if (c == u'"') {
                const QStringView plain = m_text.mid(from, m_at - from);
                ++m_at;
                if (!aEscaped)
                    return plain;
                return {};
            }
            if (c < 0x20)
                giveUp();
            // A surrogate pair is taken as one step so that its second half is not judged alone;
            // half a pair makes the reader give up.
            if (QChar::isHighSurrogate(c)) {
                if (m_at + 1 >= m_text.size() || !QChar::isLowSurrogate(m_text[m_at + 1].unicode()))
                    giveUp();
                if (aEscaped)
                    aDecoded += m_text.mid(m_at, 2);
                m_at += 2;
                continue;
            }
            if (QChar::isLowSurrogate(c))
                giveUp();
            if (c != u'\\') {
                if (aEscaped)
                    aDecoded += QChar(c);
                ++m_at;
                continue;
            }
            // At the first escape the text so far moves into aDecoded, and decoding goes on there.
            // For a, backslash, n, b it holds "a" here, then gains a line feed, then "b" as the
            // next run.
            if (!aEscaped) {
                aEscaped = true;
                aDecoded = m_text.mid(from, m_at - from).toString();
            }
            if (m_at + 1 >= m_text.size())
                giveUp();
            const char16_t e = m_text[m_at + 1].unicode();
            m_at += 2;
            switch (e) {
            case u'"':
            case u'\\':
            case u'/':
                aDecoded += QChar(e);
                break;
            case u'b':
                aDecoded += u'\b';
                break;
            case u'f':
                aDecoded += u'\f';
                break;
            case u'n':
                aDecoded += u'\n';
                break;
            case u'r':
                aDecoded += u'\r';
                break;
            case u't':
                aDecoded += u'\t';
                break;
            case u'u': {
                if (m_at + 4 > m_text.size())
                    giveUp();
                // Four hexadecimal digits build one UTF-16 unit: 0041 gives 4 * 16 + 1 = 65, the
                // letter A.
                char16_t code = 0;
                for (int k = 0; k < 4; ++k) {
                    const int h = hexDigit(m_text[m_at + k].unicode());
                    if (h < 0)
                        giveUp();
                    code = char16_t(code * 16 + h);
                }
                // Nulls and escaped surrogates are the full reader's to judge.
                if (code == 0 || QChar::isSurrogate(code))
                    giveUp();
                aDecoded += QChar(code);
                m_at += 4;
                break;
            }
            default:
                giveUp();
            }
        }
    }
    static int hexDigit(char16_t c)
    {
        if (c >= u'0' && c <= u'9')
            return c - u'0';
        if (c >= u'a' && c <= u'f')
            return c - u'a' + 10;
        if (c >= u'A' && c <= u'F')
            return c - u'A' + 10;
        return -1;
    }

    // A number in JSON's own form, as the JSON document reads it: an integer that fits in 64
    // bits is that integer, anything else a double.
    double number()
    {
        const qsizetype from = m_at;
        bool whole = true;
        take(u'-');
        // After a leading zero no further digit is taken, so "012" stops behind the 0 and the
        // caller gives up on the 1 that follows.
        if (take(u'0')) {
        } else if (peek() >= u'1' && peek() <= u'9') {
            while (peek() >= u'0' && peek() <= u'9' && m_at < m_text.size())
                ++m_at;
        } else {
            giveUp();
        }
        if (take(u'.')) {
            whole = false;
            if (!(peek() >= u'0' && peek() <= u'9'))
                giveUp();
            while (peek() >= u'0' && peek() <= u'9' && m_at < m_text.size())
                ++m_at;
        }
        if (peek() == u'e' || peek() == u'E') {
            whole = false;
            ++m_at;
            if (!take(u'+'))
                take(u'-');
            if (!(peek() >= u'0' && peek() <= u'9'))
                giveUp();
            while (peek() >= u'0' && peek() <= u'9' && m_at < m_text.size())
                ++m_at;
        }
        // The characters are copied to a char buffer because std::from_chars does not read UTF-16.
        // The grammar above let through just ASCII, so narrowing loses nothing; 64 characters or
        // more go to the full reader.
        char digits[64];
        const qsizetype length = m_at - from;
        if (length >= qsizetype(sizeof digits))
            giveUp();
        bool nonZero = false;
        for (qsizetype k = 0; k < length; ++k) {
            digits[k] = char(m_text[from + k].unicode());
            // Remembers whether a digit other than 0 occurred, so that a result of zero can be
            // told from a tiny number that underflowed. Exponent digits count as well, so "0e5"
            // also goes to the full reader.
            nonZero = nonZero || (digits[k] >= '1' && digits[k] <= '9');
        }
        if (whole) {
            qint64 n = 0;
            // An integer too big for 64 bits, such as 9223372036854775808, reports an error here
            // and is read again below as a double.
            const auto [end, ec] = std::from_chars(digits, digits + length, n);
            if (ec == std::errc() && end == digits + length)
                return double(n);
        }
        double d = 0;
        const auto [end, ec] = std::from_chars(digits, digits + length, d);
        if (ec != std::errc() || end != digits + length || !std::isfinite(d) ||
            (d == 0 && nonZero) || std::fpclassify(d) == FP_SUBNORMAL)
            giveUp();
        return d;
    }

    // A value for a field: null, true, false, a number or a string.
    Scalar scalar()
    {
        Scalar v;
        const char16_t c = peek();
        if (c == u'"') {
            ++m_at;
            bool escaped = false;
            // An escaped string is decoded straight into v.text; a plain one comes back as a view
            // and is copied from it.
            const QStringView plain = string(v.text, escaped);
            if (!escaped)
                v.text = plain.toString();
            v.kind = Scalar::String;
        } else if (c == u'-' || (c >= u'0' && c <= u'9')) {
            v.kind = Scalar::Number;
            v.number = number();
        } else if (word(u"null")) {
        } else if (word(u"true")) {
            v.kind = Scalar::Bool;
            v.boolean = true;
        } else if (word(u"false")) {
            v.kind = Scalar::Bool;
        } else {
            giveUp();
        }
        return v;
    }

    // A value for no field: read to its end, nested values too, and dropped.
    void skip(int aDepth)
    {
        // Bounds the recursion, so deeply nested input ends in giving up and not in an exhausted
        // stack.
        if (aDepth > 64)
            giveUp();
        space();
        if (take(u'{')) {
            space();
            if (take(u'}'))
                return;
            do {
                space();
                expect(u'"');
                QString ignored;
                bool escaped = false;
                // Skipped keys and values are still checked for form, so a malformed part of the
                // reply is noticed even where no field wants it.
                string(ignored, escaped);
                space();
                expect(u':');
                skip(aDepth + 1);
                space();
            } while (take(u','));
            expect(u'}');
        } else if (take(u'[')) {
            space();
            if (take(u']'))
                return;
            do {
                skip(aDepth + 1);
                space();
            } while (take(u','));
            expect(u']');
        } else {
            (void)scalar();
        }
    }

    // The field a key fills, through the key last seen at that place of an object.
    int fieldOf(qsizetype aPlace, QStringView aKey)
    {
        // Rows of one reply tend to list their keys in the same order. Remembering the key and
        // field at each place saves lowering and looking up the key again; a differing key just
        // refreshes the slot.
        if (aPlace >= qsizetype(m_slots.size()))
            m_slots.resize(aPlace + 1);
        Slot& slot = m_slots[aPlace];
        // A fresh slot has a null key, which Qt compares as equal to an empty one. The isNull()
        // test makes an empty key go through the lookup once as well.
        if (slot.key.isNull() || slot.key != aKey) {
            slot.key = aKey.toString();
            slot.field = m_byKey.value(slot.key.toLower(), -1);
        }
        return slot.field;
    }

    void readRow()
    {
        // The brace is checked before Append(), so text that does not start an object leaves no
        // row in edit. From Append() on, a failure cancels the row before it is passed on.
        expect(u'{');
        ++m_row;
        m_dataSet.Append();
        try {
            space();
            if (!take(u'}')) {
                qsizetype place = 0;
                do {
                    space();
                    expect(u'"');
                    QString decoded;
                    bool escaped = false;
                    const QStringView plain = string(decoded, escaped);
                    const int field = fieldOf(place++, escaped ? QStringView(decoded) : plain);
                    space();
                    expect(u':');
                    space();
                    if (field < 0) {
                        skip(0);
                    } else {
                        // Holds the number of the last row that filled the field, so nothing needs
                        // clearing between rows: it starts at -1 and rows count from 1. Two keys
                        // for one field, such as "ID" and "id", would be settled by order, and the
                        // two readers' orders differ.
                        if (m_filledIn[field] == m_row)
                            giveUp();
                        m_filledIn[field] = m_row;
                        const char16_t c = peek();
                        if (c == u'{' || c == u'[')
                            giveUp();
                        const Scalar value = scalar();
                        // The place was already advanced by fieldOf(place++), hence the minus 1.
                        // The slot's key serves as the reference because it stays put while fill()
                        // runs.
                        fill(*m_fields[field], Refusal{m_slots[place - 1].key}, value);
                    }
                    space();
                } while (take(u','));
                expect(u'}');
            }
            m_dataSet.Post();
        } catch (...) {
            m_dataSet.Cancel();
            throw;
        }
    }

    TClientDataSet& m_dataSet;
    QStringView m_text;
    qsizetype m_at = 0;
    std::vector<TField*> m_fields;
    QHash<QString, int> m_byKey;
    std::vector<int> m_filledIn;
    std::vector<Slot> m_slots;
    int m_row = 0;
};

// The text loaded by the plain reader; false, with nothing of it left appended, when the
// JSON document must judge it.
bool readPlain(TClientDataSet& aDataSet, QStringView aText, bool aArray)
{
    // Declared outside the try block so that the handler can see which rows were posted before the
    // failure.
    std::vector<TBookmark> appended;
    try {
        PlainReader reader(aDataSet, aText);
        if (aArray)
            reader.readArray(appended);
        else
            reader.readOneRow(appended);
        // Reached after the whole text has been read, so rows that might still have to be deleted
        // are not merged.
        aDataSet.MergeChangeLog();
        return true;
    } catch (...) {
        // Any exception ends here, refused values as well as unusual text. The posted rows are
        // deleted, last one first, so the second reading starts without them and does not load
        // them twice.
        for (auto b = appended.rbegin(); b != appended.rend(); ++b) {
            aDataSet.GotoBookmark(*b);
            aDataSet.Delete();
        }
        return false;
    }
}

// Any syntax error gives the same general message; the parser's own position and reason are not
// passed on.
QJsonDocument parsed(const QString& aText)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(aText.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        throw EConvertError(u"非法的返回内容"_s);
    return doc;
}

void appendEscaped(QString& out, QStringView text)
{
    out += u'"';
    // Most texts need no escape: they go in whole.
    bool plain = true;
    // Control characters, quotes and backslashes need an escape. Everything else, Chinese text
    // included, is written as it is.
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c == u'"' || c == u'\\') {
            plain = false;
            break;
        }
    if (plain) {
        out += text;
        out += u'"';
        return;
    }
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'"':
            out += u"\\\"";
            break;
        case u'\\':
            out += u"\\\\";
            break;
        case u'\n':
            out += u"\\n";
            break;
        case u'\r':
            out += u"\\r";
            break;
        case u'\t':
            out += u"\\t";
            break;
        default:
            if (c.unicode() < 0x20)
                out += u"\\u00"_s + QString::number(c.unicode(), 16).rightJustified(2, u'0');
            else
                out += c;
        }
    }
    out += u'"';
}

// Digits written straight into the text, as QString::number writes them.
void appendUnsigned(QString& out, quint64 n)
{
    // The largest 64-bit value, 18446744073709551615, has exactly 20 digits. They are filled from
    // the back, and the do loop writes a single 0 for zero.
    char16_t digits[20];
    int at = 20;
    do {
        digits[--at] = char16_t(u'0' + n % 10);
        n /= 10;
    } while (n != 0);
    out += QStringView(digits + at, 20 - at);
}

void appendInteger(QString& out, qint64 n)
{
    if (n < 0) {
        out += u'-';
        // Negating as unsigned also works for the smallest qint64, whose positive value
        // 9223372036854775808 does not fit in a qint64.
        appendUnsigned(out, 0 - quint64(n));
    } else {
        appendUnsigned(out, quint64(n));
    }
}

// As Currency::toString: the ten-thousandths without their trailing zeros.
void appendAmount(QString& out, Currency c)
{
    const qint64 raw = c.raw();
    const quint64 magnitude = raw < 0 ? 0 - quint64(raw) : quint64(raw);
    // The sign is written apart from the digits, because an amount such as -0.5 has a whole part
    // of 0 that could not carry it.
    if (raw < 0)
        out += u'-';
    appendUnsigned(out, magnitude / quint64(Currency::Scale));
    quint64 part = magnitude % quint64(Currency::Scale);
    if (part == 0)
        return;
    // The fraction is laid out in four places and then trimmed. For raw -123400 the whole part is
    // 12 and the rest 3400, giving "-12.34"; a raw rest of 50 keeps its leading zeros and gives
    // ".005".
    char16_t digits[4];
    int length = 4;
    for (int k = 3; k >= 0; --k) {
        digits[k] = char16_t(u'0' + part % 10);
        part /= 10;
    }
    // Ends before the array runs out, because a rest of zero has already returned and so one digit
    // is not 0.
    while (digits[length - 1] == u'0')
        --length;
    out += u'.';
    out += QStringView(digits, length);
}

// Needs n not negative and aWidth at most 4. Digits beyond the width are dropped without notice,
// which is why appendMoment() checks its ranges first.
void appendPadded(QString& out, int n, int aWidth)
{
    char16_t digits[4];
    for (int k = aWidth - 1; k >= 0; --k) {
        digits[k] = char16_t(u'0' + n % 10);
        n /= 10;
    }
    out += QStringView(digits, aWidth);
}

// A stored time as valueOf writes it, quoted; odd dates (a year past 9999, before year 0)
// take valueOf's own way.
void appendMoment(QString& out, const TField& f)
{
    const TDateTime at = f.AsDateTime();
    const bool withDate = f.DataType() != ftTime;
    const bool withTime = f.DataType() != ftDate;
    const QDate d = withDate ? at.date() : QDate();
    const QTime t = withTime ? at.time() : QTime();
    // A part the field type does not use counts as plain. An invalid QTime reports -1 for its
    // parts and so goes through valueOf(), which can write negative numbers.
    const bool plainDate =
        !withDate || (d.year() >= 0 && d.year() <= 9999 && d.month() >= 0 && d.day() >= 0);
    const bool plainTime = !withTime || (t.hour() >= 0 && t.minute() >= 0 && t.second() >= 0);
    if (!plainDate || !plainTime) {
        appendEscaped(out, valueOf(f).toString());
        return;
    }
    out += u'"';
    if (withDate) {
        appendPadded(out, d.year(), 4);
        out += u'-';
        appendPadded(out, d.month(), 2);
        out += u'-';
        appendPadded(out, d.day(), 2);
    }
    if (withDate && withTime)
        out += u' ';
    if (withTime) {
        appendPadded(out, t.hour(), 2);
        out += u':';
        appendPadded(out, t.minute(), 2);
        out += u':';
        appendPadded(out, t.second(), 2);
    }
    out += u'"';
}

// The fields that travel, with their keys written as JSON once.
QList<std::pair<const TField*, QString>> keysOf(const TClientDataSet& aDataSet)
{
    QList<std::pair<const TField*, QString>> keys;
    for (int i = 0; i < aDataSet.FieldCount(); ++i) {
        const TField* f = aDataSet.Field(i);
        if (!travels(*f))
            continue;
        QString key;
        appendEscaped(key, f->JsonName());
        keys.push_back({f, key + u':'});
    }
    return keys;
}

// The current row as JSON text, as valueOf writes each value (amounts exactly).
void appendRowText(QString& out, const QList<std::pair<const TField*, QString>>& aKeys)
{
    out += u'{';
    bool first = true;
    for (const auto& [f, key] : aKeys) {
        if (!first)
            out += u',';
        first = false;
        out += key;
        if (f->IsNull()) {
            out += u"null";
            continue;
        }
        switch (f->DataType()) {
        case ftInteger:
        case ftSmallint:
        case ftLargeint:
            appendInteger(out, f->AsLargeInt());
            break;
        case ftBoolean:
            out += f->AsBoolean() ? u"true" : u"false";
            break;
        case ftFloat: {
            const double d = f->AsFloat();
            // Seventeen significant digits bring back exactly the same double when read. JSON has
            // no form for infinity or NaN, so these become null.
            out += std::isfinite(d) ? QString::number(d, 'g', 17) : u"null"_s;
            break;
        }
        case ftCurrency:
        case ftFMTBcd:
            appendAmount(out, f->AsCurrency());
            break;
        case ftDateTime:
        case ftDate:
        case ftTime:
            appendMoment(out, *f);
            break;
        case ftBlob:
            appendEscaped(out, valueOf(*f).toString());
            break;
        default:
            appendEscaped(out, f->AsString());
        }
    }
    out += u'}';
}

} // namespace KivDataSetJson

// Covers the current row. A closed or empty data set gives an empty object, which the caller
// cannot tell from a row without travelling fields.
QJsonObject DataSetToJsonObject(const TClientDataSet& aDataSet)
{
    QJsonObject o;
    if (!aDataSet.Active() || aDataSet.IsEmpty())
        return o;
    for (int i = 0; i < aDataSet.FieldCount(); ++i) {
        const TField& f = *aDataSet.Field(i);
        if (KivDataSetJson::travels(f))
            o.insert(f.JsonName(), KivDataSetJson::valueOf(f));
    }
    return o;
}

QString DataSetToJsonObjectText(const TClientDataSet& aDataSet)
{
    if (!aDataSet.Active() || aDataSet.IsEmpty())
        return u"{}"_s;
    QString out;
    KivDataSetJson::appendRowText(out, KivDataSetJson::keysOf(aDataSet));
    return out;
}

QJsonArray DataSetToJsonArray(TClientDataSet& aDataSet)
{
    QJsonArray rows;
    if (!aDataSet.Active())
        return rows;
    // The walk moves the cursor, so the position is kept and restored, with controls disabled
    // meanwhile so that they do not follow each row. An invalid bookmark means there is no
    // position to go back to.
    const TBookmark at = aDataSet.GetBookmark();
    aDataSet.DisableControls();
    for (aDataSet.First(); !aDataSet.Eof(); aDataSet.Next())
        rows.append(DataSetToJsonObject(aDataSet));
    if (at.isValid())
        aDataSet.GotoBookmark(at);
    aDataSet.EnableControls();
    return rows;
}

QString DataSetToJsonArrayText(TClientDataSet& aDataSet)
{
    if (!aDataSet.Active())
        return u"[]"_s;
    // Keys are prepared once for all rows, so names are not escaped again for each record.
    const auto keys = KivDataSetJson::keysOf(aDataSet);
    QString out;
    // An estimate of 16 characters a value plus the two brackets, to avoid regrowing the text: 3
    // rows of 4 fields reserve 194. Longer content simply makes the string grow.
    out.reserve(qsizetype(aDataSet.RecordCount()) * keys.size() * 16 + 2);
    out += u'[';
    const TBookmark at = aDataSet.GetBookmark();
    aDataSet.DisableControls();
    bool first = true;
    for (aDataSet.First(); !aDataSet.Eof(); aDataSet.Next()) {
        if (!first)
            out += u',';
        first = false;
        KivDataSetJson::appendRowText(out, keys);
    }
    if (at.isValid())
        aDataSet.GotoBookmark(at);
    aDataSet.EnableControls();
    out += u']';
    return out;
}

// Adds one row to those already present. If a value is refused, appendRow() has cancelled the row
// and the change log is not merged.
void JsonObjectToDataSet(TClientDataSet& aDataSet, const QJsonObject& aObject)
{
    KivDataSetJson::appendRow(aDataSet, KivDataSetJson::fieldsByKey(aDataSet), aObject);
    aDataSet.MergeChangeLog();
}

// Loads all rows or none. An element that is not an object is refused like a bad value, while an
// empty array adds nothing and succeeds.
void JsonArrayToDataSet(TClientDataSet& aDataSet, const QJsonArray& aArray)
{
    const QHash<QString, TField*> fields = KivDataSetJson::fieldsByKey(aDataSet);
    std::vector<TBookmark> appended;
    try {
        for (const QJsonValue& v : aArray) {
            if (!v.isObject())
                throw EConvertError(u"非法的返回内容"_s);
            KivDataSetJson::appendRow(aDataSet, fields, v.toObject());
            // Recorded after appendRow() returns: a row that failed has been cancelled there and
            // must not be in the list to delete.
            appended.push_back(aDataSet.GetBookmark());
        }
    } catch (...) {
        // Nothing of a refused array stays.
        for (const TBookmark& b : appended) {
            aDataSet.GotoBookmark(b);
            aDataSet.Delete();
        }
        throw;
    }
    aDataSet.MergeChangeLog();
}

// A false from readPlain() may mean unusual JSON or a bad value, so it is not an error yet. The
// full parse decides, and either loads the row or raises the message.
void LoadDataSetFromJsonObject(TClientDataSet& aDataSet, const QString& aText)
{
    if (KivDataSetJson::readPlain(aDataSet, aText, false))
        return;
    const QJsonDocument doc = KivDataSetJson::parsed(aText);
    if (!doc.isObject())
        throw EConvertError(u"非法的返回内容"_s);
    JsonObjectToDataSet(aDataSet, doc.object());
}

void LoadDataSetFromJsonArray(TClientDataSet& aDataSet, const QString& aText)
{
    if (KivDataSetJson::readPlain(aDataSet, aText, true))
        return;
    const QJsonDocument doc = KivDataSetJson::parsed(aText);
    // Valid JSON of the wrong shape, such as a single object where rows are expected, is refused
    // with the same message as broken JSON.
    if (!doc.isArray())
        throw EConvertError(u"非法的返回内容"_s);
    JsonArrayToDataSet(aDataSet, doc.array());
}

/*
 * Converts field values between the stored Cell and variants, text, numbers, money, dates and
 * bytes, with the DataType of the TFieldDef choosing the storage and the checks. Text lies in str,
 * blobs in bytes and the rest in num: integers as they are, Currency and decimals as scaled
 * counts, floats and dates through Cell::fromDouble and asDouble. A num therefore has to be read
 * with the def it was written with. The functions that build cells pass a value on to one another
 * until one suits the field's type; those that read cells give an empty, zero or false result when
 * the state is not Value.
 */
#include "FieldValue.h"

#include "DataPacketCodec.h"
#include "Exception.h"
#include "Gbk.h"

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace dataset {

namespace {

[[noreturn]] void notANumber(const TFieldDef& def, QStringView text)
{
    throw EConvertError(u"字段\"%1\"的值\"%2\"不是有效的数字"_s.arg(def.Name, text.toString()));
}

[[noreturn]] void notADate(const TFieldDef& def, QStringView text)
{
    throw EConvertError(u"字段\"%1\"的值\"%2\"不是有效的日期时间"_s.arg(def.Name, text.toString()));
}

[[noreturn]] void outOfRange(const TFieldDef& def, const QString& text)
{
    throw EDatabaseError(u"字段\"%1\"的值%2超出范围"_s.arg(def.Name, text));
}

// 10^n for a count of decimals; a field that claims more than the 18 digits a
// stored count holds is refused, not read past the table.
qint64 pow10Of(const TFieldDef& def, int n)
{
    if (n < 0 || n > 18)
        throw EDatabaseError(u"字段\"%1\"的小数位数%2无效"_s.arg(def.Name).arg(n));
    return kPowersOfTen[n];
}

// Divides and rounds halves away from zero: with divisor 10000, 25000 gives 3, -25000 gives -3 and
// 14999 gives 1. The divisors passed here are at most 10^18, so doubling the remainder stays
// within qint64.
qint64 roundDiv(qint64 value, qint64 divisor)
{
    if (divisor <= 0)
        throw EConvertError(u"无效的除数"_s);
    const qint64 q = value / divisor;
    const qint64 r = value % divisor;
    // The remainder has the sign of value, hence the absolute amount. The direction comes from
    // value and not from q, which is 0 for -6000 / 10000 although the result must be -1.
    if (2 * (r < 0 ? -r : r) >= divisor)
        return q + (value < 0 ? -1 : 1);
    return q;
}

Cell numCell(qint64 v)
{
    Cell c;
    c.state = CellState::Value;
    c.num = v;
    return c;
}

// Range check of integers and decimals; decimals keep Precision - Size whole digits.
Cell checkedNum(const TFieldDef& def, qint64 v)
{
    switch (def.DataType) {
    case ftSmallint:
        if (v < -32768 || v > 32767)
            outOfRange(def, QString::number(v));
        break;
    case ftInteger:
        if (v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max())
            outOfRange(def, QString::number(v));
        break;
    case ftFMTBcd: {
        // The limit is on whole digits only: precision 9 with Size 2 leaves 7 whole digits, and at
        // the stored scale of 4 the limit is 10^11, so 9999999.9999 passes and 10000000 does not.
        // Decimals beyond Size are neither refused nor cut here.
        const int whole = def.bcdPrecision() - def.Size;
        const int scale = def.storeScale();
        // Beyond 18 digits there is no table entry, and none is needed: a limit of 10^19 or more
        // is larger than any qint64.
        if (whole >= 0 && whole + scale <= 18) {
            const qint64 limit = kPowersOfTen[whole + scale];
            if (v >= limit || v <= -limit)
                outOfRange(def, scaledText(v, scale));
        }
        break;
    }
    default:
        break;
    }
    return numCell(v);
}

// Types whose num is the plain whole number; a Boolean counts as 0 or 1.
bool isIntegerType(TFieldType t)
{
    return t == ftInteger || t == ftSmallint || t == ftLargeint || t == ftBoolean;
}

// Types whose num has to go through Cell::fromDouble and asDouble. Reading it as an integer or
// comparing it as one would give a wrong value.
bool isFloatLike(TFieldType t)
{
    return t == ftFloat || t == ftDateTime || t == ftDate || t == ftTime;
}

bool parseInt(QStringView text, qint64& out)
{
    bool ok = false;
    // On failure out becomes 0, so callers go by the result and not by out.
    out = text.trimmed().toLongLong(&ok);
    return ok;
}

// Currency raw (10^-4 units) to the stored count of a decimal field and back.
qint64 currencyToScaled(const TFieldDef& def, Currency c)
{
    // storeScale is never below 4, so going from Currency to a decimal only adds zeros: at scale
    // 6, 1.2345 goes from raw 12345 to 1234500.
    const int scale = def.storeScale();
    if (scale == 4)
        return c.raw();
    const qint64 m = pow10Of(def, scale - 4);
    // Compared against the divided limits before multiplying, since the product itself could
    // overflow.
    if (c.raw() > std::numeric_limits<qint64>::max() / m || c.raw() < std::numeric_limits<qint64>::min() / m)
        outOfRange(def, c.toString());
    return c.raw() * m;
}

Currency scaledToCurrency(const TFieldDef& def, qint64 v)
{
    const int scale = def.storeScale();
    if (scale == 4)
        return Currency::fromRaw(v);
    // The way back may lose decimals: at scale 6 the count 1234550, or 1.23455, becomes raw 12346,
    // or 1.2346.
    return Currency::fromRaw(roundDiv(v, pow10Of(def, scale - 4)));
}

} // namespace

// Reads plain decimal text into a count of 10^-scale without passing through a double. "12.345" at
// scale 2 collects 1234, sees the dropped 5 and gives 1235. Exponents, grouping signs and a second
// point return false, and out is then left untouched.
bool parseScaled(QStringView text, int scale, qint64& out)
{
    text = text.trimmed();
    if (text.isEmpty())
        return false;
    qsizetype i = 0;
    bool negative = false;
    if (text[0] == u'-' || text[0] == u'+') {
        negative = text[0] == u'-';
        ++i;
    }
    __int128 value = 0;
    int digits = 0;
    int decimals = 0;
    bool point = false;
    bool roundUp = false;
    for (; i < text.size(); ++i) {
        const char16_t ch = text[i].unicode();
        if (ch == u'.' && !point) {
            point = true;
            continue;
        }
        if (ch < u'0' || ch > u'9')
            return false;
        ++digits;
        // Only the first digit past the scale decides the rounding; the later ones must still be
        // digits but change nothing, so 0.449 at scale 1 gives 4.
        if (point && decimals >= scale) {
            if (decimals == scale)
                roundUp = ch >= u'5';
            ++decimals;
            continue;
        }
        value = value * 10 + (ch - u'0');
        if (point)
            ++decimals;
        // Stops a long row of digits while the next step, times ten plus a digit, still fits in
        // 128 bits.
        if (value > (__int128(1) << 100))
            return false;
    }
    // A lone sign or point has no digit and is refused, while "5." and ".5" are accepted.
    if (digits == 0)
        return false;
    // Fills up missing decimals: "12.05" at scale 4 goes from 1205 to 120500.
    for (int d = std::min(decimals, scale); d < scale; ++d)
        value *= 10;
    // Rounding works on the amount before the sign is applied, so halves go away from zero: "-0.5"
    // at scale 0 gives -1.
    if (roundUp)
        value += 1;
    // The amount must fit as a positive qint64, which makes the negation below free of overflow
    // but also refuses the smallest qint64.
    if (value > std::numeric_limits<qint64>::max())
        return false;
    out = negative ? -qint64(value) : qint64(value);
    return true;
}

// Writes a scaled count without trailing zeros, in a form parseScaled reads back at the same
// scale: 120500 at scale 4 gives "12.05", and 120000 gives "12".
QString scaledText(qint64 value, int scale)
{
    if (scale < 0 || scale > 18)
        throw EConvertError(u"小数位数%1无效"_s.arg(scale));
    if (scale == 0)
        return QString::number(value);
    const bool negative = value < 0;
    // Negated as unsigned, because the smallest qint64 has no positive counterpart in the signed
    // type.
    const quint64 abs = negative ? quint64(0) - quint64(value) : quint64(value);
    const quint64 unit = quint64(kPowersOfTen[scale]);
    quint64 frac = abs % unit;
    QString text = QString::number(abs / unit);
    if (frac != 0) {
        int width = scale;
        // Each zero taken off the end also narrows the width, so the zeros after the point
        // survive: 500 of width 4 becomes 5 of width 2, printed as "05".
        while (frac % 10 == 0) {
            frac /= 10;
            --width;
        }
        text += u'.' + QString::number(frac).rightJustified(width, u'0');
    }
    if (negative)
        text.prepend(u'-');
    return text;
}

QString dateTimeText(TFieldType type, TDateTime value)
{
    if (type == ftTime)
        return value.time().toString(u"HH:mm:ss"_s);
    const QString date = value.date().toString(u"yyyy-MM-dd"_s);
    if (type == ftDate)
        return date;
    const QTime t = value.time();
    // A date and time at exact midnight is written as the date alone; parseDateTimeText reads that
    // back as midnight. Milliseconds are not written.
    if (t == QTime(0, 0))
        return date;
    return date + u' ' + t.toString(u"HH:mm:ss"_s);
}

// Reads a date, a time or both, such as "2024-01-05", "2024/1/5 8:30", "8:30" or
// "2024-01-05T08:30:15.25Z". The date is year, month, day in that order, and the time needs at
// least hours and minutes. Failure returns false and leaves out unchanged.
bool parseDateTimeText(QStringView text, TDateTime& out)
{
    text = text.trimmed();
    if (text.isEmpty())
        return false;
    QStringView datePart;
    QStringView timePart;
    // The space is looked for before the T. With neither of them, a colon tells a time from a
    // date.
    qsizetype sep = text.indexOf(u' ');
    if (sep < 0)
        sep = text.indexOf(u'T');
    if (sep >= 0) {
        datePart = text.left(sep);
        timePart = text.mid(sep + 1).trimmed();
    } else if (text.contains(u':')) {
        timePart = text;
    } else {
        datePart = text;
    }
    QDate date(1899, 12, 30);
    if (!datePart.isEmpty()) {
        const QChar dsep = datePart.contains(u'/') ? u'/' : u'-';
        const auto parts = datePart.split(dsep);
        if (parts.size() != 3)
            return false;
        bool ok1 = false, ok2 = false, ok3 = false;
        const int y = parts[0].toInt(&ok1), m = parts[1].toInt(&ok2), d = parts[2].toInt(&ok3);
        if (!ok1 || !ok2 || !ok3)
            return false;
        date = QDate(y, m, d);
        if (!date.isValid())
            return false;
    }
    QTime time(0, 0);
    if (!timePart.isEmpty()) {
        // The Z is only cut off; the hours are taken as they are written, with no shift between
        // time zones.
        if (timePart.endsWith(u'Z'))
            timePart.chop(1);
        const auto parts = timePart.split(u':');
        if (parts.size() < 2 || parts.size() > 3)
            return false;
        bool ok1 = false, ok2 = false;
        const int h = parts[0].toInt(&ok1), mi = parts[1].toInt(&ok2);
        int s = 0, ms = 0;
        if (!ok1 || !ok2)
            return false;
        if (parts.size() == 3) {
            QStringView sec = parts[2];
            const qsizetype dot = sec.indexOf(u'.');
            bool ok3 = false;
            if (dot >= 0) {
                bool okMs = false;
                // The fraction is cut or padded on the right to three digits, so ".5" means 500 ms
                // and ".1234567" means 123 ms.
                ms = sec.mid(dot + 1).left(3).toString().leftJustified(3, u'0').toInt(&okMs);
                if (!okMs)
                    return false;
                sec = sec.left(dot);
            }
            s = sec.toInt(&ok3);
            if (!ok3)
                return false;
        }
        time = QTime(h, mi, s, ms);
        if (!time.isValid())
            return false;
    }
    if (datePart.isEmpty()) {
        out = TDateTime::fromTime(time);
        return true;
    }
    out = TDateTime::fromDateTime(date, time);
    return true;
}

// Checks text length in the unit of the field's type, as a Chinese character takes two bytes in
// GBK: an ftString of Size 10 holds five of them, an ftWideString of Size 10 holds ten. Size 0,
// ftMemo and the types that are not text pass unchecked.
void checkFits(const TFieldDef& def, const Cell& cell)
{
    if (cell.state != CellState::Value || def.Size <= 0)
        return;
    if (def.DataType == ftString) {
        if (Gbk::byteLength(cell.str) > def.Size)
            throw EDatabaseError(
                u"字段\"%1\"的内容\"%2\"超过长度%3"_s.arg(def.Name, cell.str).arg(def.Size));
    } else if (def.DataType == ftWideString) {
        if (cell.str.size() > def.Size)
            throw EDatabaseError(
                u"字段\"%1\"的内容\"%2\"超过长度%3"_s.arg(def.Name, cell.str).arg(def.Size));
    }
}

// Applies the conversions' limits to a cell that already holds its num, for values that did not
// come through the functions below. Large integers, Currency, text and blobs are passed without a
// check.
void checkStoredNumber(const TFieldDef& def, const Cell& cell)
{
    if (cell.state != CellState::Value)
        return;
    switch (def.DataType) {
    case ftSmallint:
    case ftInteger:
    case ftFMTBcd:
        // Called for its exception only; the cell it returns is a copy with the same num.
        checkedNum(def, cell.num);
        return;
    case ftBoolean:
        if (cell.num != 0 && cell.num != 1)
            outOfRange(def, QString::number(cell.num));
        return;
    case ftFloat:
        if (!std::isfinite(cell.asDouble()))
            outOfRange(def, QString::number(cell.asDouble()));
        return;
    case ftDateTime:
    case ftDate:
    case ftTime:
        if (!TDateTime(cell.asDouble()).isInRange())
            outOfRange(def, QString::number(cell.asDouble(), 'g', 17));
        return;
    default:
        return;
    }
}

OleVariant cellToVariant(const TFieldDef& def, const Cell& cell)
{
    if (cell.state != CellState::Value)
        return OleVariant();
    switch (def.DataType) {
    case ftString:
    case ftWideString:
    case ftMemo:
        return OleVariant(cell.str);
    case ftInteger:
    case ftSmallint:
        return OleVariant(int(cell.num));
    case ftLargeint:
        return OleVariant(qint64(cell.num));
    case ftBoolean:
        return OleVariant(cell.num != 0);
    case ftFloat:
        return OleVariant(cell.asDouble());
    case ftCurrency:
        return OleVariant(Currency::fromRaw(cell.num));
    case ftFMTBcd:
        // A variant carries decimals as Currency, so a field stored with more than four decimals
        // is rounded here. cellToText keeps them all.
        return OleVariant(scaledToCurrency(def, cell.num));
    case ftDateTime:
    case ftDate:
    case ftTime:
        return OleVariant(TDateTime(cell.asDouble()));
    case ftBlob:
        return OleVariant(cell.bytes);
    case ftUnknown:
        break;
    }
    return OleVariant();
}

// Picks the conversion by the variant's own type; the function called then deals with the field's
// type. Null gives a default Cell whatever the field, while an empty string is left for textToCell
// to decide.
Cell variantToCell(const TFieldDef& def, const OleVariant& value)
{
    using T = OleVariant::Type;
    if (value.isNull())
        return Cell();
    switch (value.type()) {
    case T::String:
        return textToCell(def, value.toString());
    case T::Bool:
    case T::Int:
    case T::Int64:
        // Text and blob fields take the variant's own text, because intToCell would turn a Boolean
        // into the digit 1 or 0.
        switch (def.DataType) {
        case ftString:
        case ftWideString:
        case ftMemo:
            return textToCell(def, value.toString());
        case ftBlob:
            return bytesToCell(def, value.toString().toUtf8());
        default:
            return intToCell(def, value.toInt64());
        }
    case T::Double:
        return doubleToCell(def, value.toDouble());
    case T::Currency:
        return currencyToCell(def, value.toCurrency());
    case T::DateTime:
        return dateTimeToCell(def, value.toDateTime());
    case T::Bytes:
        return bytesToCell(def, value.toBytes());
    case T::Packet:
        // A nested packet fits only a blob field, where it is kept in its encoded form.
        if (def.DataType == ftBlob)
            return bytesToCell(def, DataPacketCodec::encode(*value.packet()));
        throw EConvertError(u"字段\"%1\"不能存放数据包"_s.arg(def.Name));
    case T::Null:
        break;
    }
    return Cell();
}

QString cellToText(const TFieldDef& def, const Cell& cell)
{
    if (cell.state != CellState::Value)
        return QString();
    switch (def.DataType) {
    case ftString:
    case ftWideString:
    case ftMemo:
        return cell.str;
    case ftInteger:
    case ftSmallint:
    case ftLargeint:
        return QString::number(cell.num);
    case ftBoolean:
        return cell.num ? u"True"_s : u"False"_s;
    case ftFloat:
        // 15 significant digits hide the binary noise of a double: 0.1 + 0.2 is written as 0.3.
        return QString::number(cell.asDouble(), 'g', 15);
    case ftCurrency:
        return Currency::fromRaw(cell.num).toString();
    case ftFMTBcd:
        return scaledText(cell.num, def.storeScale());
    case ftDateTime:
    case ftDate:
    case ftTime:
        return dateTimeText(def.DataType, TDateTime(cell.asDouble()));
    case ftBlob:
        return Gbk::decode(cell.bytes);
    case ftUnknown:
        break;
    }
    return QString();
}

// Text and blob fields take the text exactly as given, blanks included. The other types are
// trimmed and parsed, and throw when the text cannot be read.
Cell textToCell(const TFieldDef& def, QStringView text)
{
    Cell c;
    // This switch has to come before the blank test: an empty string in a text field is a value,
    // whereas in a number, date or Boolean field it means no value.
    switch (def.DataType) {
    case ftString:
    case ftWideString:
    case ftMemo:
        c.state = CellState::Value;
        c.str = text.toString();
        checkFits(def, c);
        return c;
    case ftBlob:
        c.state = CellState::Value;
        c.bytes = Gbk::encode(text);
        return c;
    default:
        break;
    }
    if (text.trimmed().isEmpty())
        return c;
    switch (def.DataType) {
    case ftInteger:
    case ftSmallint:
    case ftLargeint: {
        qint64 v = 0;
        if (!parseInt(text, v))
            notANumber(def, text);
        return checkedNum(def, v);
    }
    case ftBoolean: {
        const QString t = text.trimmed().toString().toLower();
        if (t == u"true"_s || t == u"t"_s || t == u"1"_s || t == u"yes"_s || t == u"y"_s)
            return numCell(1);
        if (t == u"false"_s || t == u"f"_s || t == u"0"_s || t == u"no"_s || t == u"n"_s)
            return numCell(0);
        throw EConvertError(u"字段\"%1\"的值\"%2\"不是有效的布尔值"_s.arg(def.Name, text.toString()));
    }
    case ftFloat: {
        bool ok = false;
        const double v = text.trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(v))
            notANumber(def, text);
        return numCell(Cell::fromDouble(v));
    }
    case ftCurrency:
    case ftFMTBcd: {
        const int scale = def.DataType == ftCurrency ? 4 : def.storeScale();
        qint64 v = 0;
        // Exact parsing is tried first; the double is for notations such as "1.5e3", which
        // parseScaled refuses. That way leads through Currency, so at most four decimals survive
        // even in a field that stores more.
        if (!parseScaled(text, scale, v)) {
            bool ok = false;
            const double d = text.trimmed().toDouble(&ok);
            // A Currency raw count ends near 9.22e14 units, so this bound keeps the conversion
            // within qint64.
            if (!ok || !std::isfinite(d) || std::fabs(d) > 9.2e14)
                notANumber(def, text);
            v = currencyToScaled(def, Currency::fromDouble(d));
            // currencyToScaled goes by the def's Size, but a Currency field holds the raw count of
            // four decimals whatever its Size says.
            if (def.DataType == ftCurrency)
                v = Currency::fromDouble(d).raw();
        }
        return checkedNum(def, v);
    }
    case ftDateTime:
    case ftDate:
    case ftTime: {
        TDateTime dt;
        if (!parseDateTimeText(text, dt))
            notADate(def, text);
        return dateTimeToCell(def, dt);
    }
    default:
        break;
    }
    return c;
}

// Rounds halves away from zero for decimals, floats and text alike. A cell without a value and a
// blob give 0, but blank text in a text field throws.
qint64 cellToInt(const TFieldDef& def, const Cell& cell)
{
    if (cell.state != CellState::Value)
        return 0;
    switch (def.DataType) {
    case ftString:
    case ftWideString:
    case ftMemo: {
        qint64 v = 0;
        if (!parseInt(cell.str, v)) {
            qint64 scaled = 0;
            // Text with decimals is read at scale 0, which rounds it: "2.5" gives 3.
            if (!parseScaled(cell.str, 0, scaled))
                notANumber(def, cell.str);
            v = scaled;
        }
        return v;
    }
    case ftCurrency:
        return roundDiv(cell.num, Currency::Scale);
    case ftFMTBcd:
        return roundDiv(cell.num, pow10Of(def, def.storeScale()));
    case ftFloat:
    case ftDateTime:
    case ftDate:
    case ftTime: {
        const double d = cell.asDouble();
        // The bound lies just below 2^63, about 9.22e18, so that llround has a result that fits.
        if (!std::isfinite(d) || std::fabs(d) >= 9.2e18)
            outOfRange(def, QString::number(d, 'g', 15));
        return qint64(std::llround(d));
    }
    case ftBlob:
        return 0;
    default:
        return cell.num;
    }
}

// The float types are tested first, since their num must not be divided or cast as a count. Text
// that is blank or not a number throws.
double cellToDouble(const TFieldDef& def, const Cell& cell)
{
    if (cell.state != CellState::Value)
        return 0.0;
    if (isFloatLike(def.DataType))
        return cell.asDouble();
    if (isIntegerType(def.DataType))
        return double(cell.num);
    if (def.DataType == ftCurrency)
        return Currency::fromRaw(cell.num).toDouble();
    if (def.DataType == ftFMTBcd)
        return double(cell.num) / double(pow10Of(def, def.storeScale()));
    if (def.DataType == ftBlob)
        return 0.0;
    bool ok = false;
    const double v = cell.str.trimmed().toDouble(&ok);
    if (!ok)
        notANumber(def, cell.str);
    return v;
}

Currency cellToCurrency(const TFieldDef& def, const Cell& cell)
{
    if (cell.state != CellState::Value)
        return Currency();
    switch (def.DataType) {
    case ftCurrency:
        return Currency::fromRaw(cell.num);
    case ftFMTBcd:
        return scaledToCurrency(def, cell.num);
    case ftInteger:
    case ftSmallint:
    case ftLargeint:
    case ftBoolean:
        // An integer counts whole units, so it goes through the constructor: 5 is 5.0000, whereas
        // fromRaw(5) would be 0.0005.
        return Currency(cell.num);
    case ftFloat:
    case ftDateTime:
    case ftDate:
    case ftTime:
        return Currency::fromDouble(cell.asDouble());
    case ftString:
    case ftWideString:
    case ftMemo: {
        // Blank text counts as zero here, unlike in cellToInt and cellToDouble, where it throws.
        if (cell.str.trimmed().isEmpty())
            return Currency();
        const auto c = Currency::parse(cell.str);
        if (!c)
            notANumber(def, cell.str);
        return *c;
    }
    default:
        return Currency();
    }
}

TDateTime cellToDateTime(const TFieldDef& def, const Cell& cell)
{
    if (cell.state != CellState::Value)
        return TDateTime();
    if (isFloatLike(def.DataType))
        return TDateTime(cell.asDouble());
    switch (def.DataType) {
    case ftString:
    case ftWideString:
    case ftMemo: {
        TDateTime dt;
        if (!parseDateTimeText(cell.str, dt))
            notADate(def, cell.str);
        return dt;
    }
    case ftCurrency:
    case ftFMTBcd:
        // Numbers are read as a TDateTime's day count with the time as the fraction of a day, so
        // 1.5 is noon of day 1.
        return TDateTime(cellToDouble(def, cell));
    case ftBlob:
        return TDateTime();
    default:
        return TDateTime(double(cell.num));
    }
}

bool cellToBool(const TFieldDef& def, const Cell& cell)
{
    if (cell.state != CellState::Value)
        return false;
    switch (def.DataType) {
    case ftString:
    case ftWideString:
    case ftMemo:
        {
        // A copy of the def posing as a Boolean field lets textToCell judge the words, so both
        // accept the same ones, and an error still names the real field.
        TFieldDef b = def;
        b.DataType = ftBoolean;
        return textToCell(b, cell.str).num != 0;
    }
    case ftFloat:
    case ftDateTime:
    case ftDate:
    case ftTime:
        return cell.asDouble() != 0.0;
    case ftBlob:
        return false;
    default:
        return cell.num != 0;
    }
}

QByteArray cellToBytes(const TFieldDef& def, const Cell& cell)
{
    if (cell.state != CellState::Value)
        return QByteArray();
    if (def.DataType == ftBlob)
        return cell.bytes;
    // Other types are written as their text in GBK, the same encoding bytesToCell decodes.
    return Gbk::encode(cellToText(def, cell));
}

// Sends a whole number into any field. This function, doubleToCell and currencyToCell call one
// another; it ends because each type is finally stored by one of them, so a type moved to a
// default branch must still be handled by the function it is passed to.
Cell intToCell(const TFieldDef& def, qint64 value)
{
    switch (def.DataType) {
    case ftString:
    case ftWideString:
    case ftMemo:
    case ftBlob:
        return textToCell(def, QString::number(value));
    case ftBoolean:
        return numCell(value != 0 ? 1 : 0);
    case ftFloat:
    case ftDateTime:
    case ftDate:
    case ftTime:
        return doubleToCell(def, double(value));
    case ftCurrency:
        // The largest whole amount that can be multiplied by 10000: 922337203685477 gives
        // 9223372036854770000, and one more would pass the end of qint64.
        if (value > 922337203685477LL || value < -922337203685477LL)
            outOfRange(def, QString::number(value));
        return numCell(value * Currency::Scale);
    case ftFMTBcd:
        if (value > 922337203685477LL || value < -922337203685477LL)
            outOfRange(def, QString::number(value));
        // Two checks in a row: currencyToScaled guards the multiplication for scales above 4, then
        // checkedNum applies the field's own precision.
        return checkedNum(def, currencyToScaled(def, Currency(value)));
    default:
        return checkedNum(def, value);
    }
}

Cell doubleToCell(const TFieldDef& def, double value)
{
    // Infinity and NaN are refused for all types before anything is rounded or stored, as llround
    // has no defined result for them.
    if (!std::isfinite(value))
        notANumber(def, QString::number(value));
    switch (def.DataType) {
    case ftFloat:
        return numCell(Cell::fromDouble(value));
    case ftDateTime:
        return numCell(Cell::fromDouble(value));
    case ftDate:
        // A date field drops the time and a time field the date: 45000.75 is stored as 45000 in
        // the one and 0.75 in the other.
        return numCell(Cell::fromDouble(TDateTime(value).datePart().value()));
    case ftTime:
        return numCell(Cell::fromDouble(TDateTime(value).timePart().value()));
    case ftCurrency:
    case ftFMTBcd:
        if (std::fabs(value) > 9.2e14)
            outOfRange(def, QString::number(value, 'g', 15));
        // Decimal fields are filled by way of Currency, so no more than four decimals of the
        // double are kept.
        return currencyToCell(def, Currency::fromDouble(value));
    case ftString:
    case ftWideString:
    case ftMemo:
    case ftBlob:
        return textToCell(def, QString::number(value, 'g', 15));
    default:
        if (std::fabs(value) > 9.2e18)
            outOfRange(def, QString::number(value, 'g', 15));
        // Integers and Booleans are rounded first, then checked by intToCell: 2.5 becomes 3, and
        // 0.4 in a Boolean field becomes false.
        return intToCell(def, std::llround(value));
    }
}

Cell currencyToCell(const TFieldDef& def, Currency value)
{
    switch (def.DataType) {
    case ftCurrency:
        return numCell(value.raw());
    case ftFMTBcd:
        return checkedNum(def, currencyToScaled(def, value));
    case ftString:
    case ftWideString:
    case ftMemo:
    case ftBlob:
        return textToCell(def, value.toString());
    case ftFloat:
    case ftDateTime:
    case ftDate:
    case ftTime:
        return doubleToCell(def, value.toDouble());
    default:
        // Rounds the raw count to whole units before the range check, so 2.5000, raw 25000, gives
        // 3.
        return intToCell(def, roundDiv(value.raw(), Currency::Scale));
    }
}

Cell dateTimeToCell(const TFieldDef& def, TDateTime value)
{
    switch (def.DataType) {
    case ftDateTime:
        return numCell(Cell::fromDouble(value.value()));
    case ftDate:
        return numCell(Cell::fromDouble(value.datePart().value()));
    case ftTime:
        return numCell(Cell::fromDouble(value.timePart().value()));
    case ftString:
    case ftWideString:
    case ftMemo:
        // Text is always written in the ftDateTime form, because the def here describes a text
        // field and cannot tell a date from a time.
        return textToCell(def, dateTimeText(ftDateTime, value));
    default:
        // The remaining types take the day count as a plain number, which doubleToCell rounds for
        // integer fields.
        return doubleToCell(def, value.value());
    }
}

Cell boolToCell(const TFieldDef& def, bool value)
{
    switch (def.DataType) {
    case ftString:
    case ftWideString:
    case ftMemo:
        // The same words cellToText writes for a Boolean field, and textToCell reads them back
        // without regard to case.
        return textToCell(def, value ? u"True"_s : u"False"_s);
    default:
        return intToCell(def, value ? 1 : 0);
    }
}

Cell bytesToCell(const TFieldDef& def, const QByteArray& value)
{
    if (def.DataType == ftBlob) {
        Cell c;
        c.state = CellState::Value;
        c.bytes = value;
        return c;
    }
    // Bytes for a field other than a blob are taken as GBK text and parsed, so they can throw like
    // any other text.
    return textToCell(def, Gbk::decode(value));
}

// Orders two cells of the same field and returns -1, 0 or 1. Both must have been written with this
// def, since scaled counts are compared without aligning their scales. caseInsensitive affects
// text only.
int compareCells(const TFieldDef& def, const Cell& a, const Cell& b, bool caseInsensitive)
{
    const bool an = a.state != CellState::Value, bn = b.state != CellState::Value;
    // Cells without a value sort before all others and are equal among themselves.
    if (an || bn)
        return an == bn ? 0 : (an ? -1 : 1);
    switch (storageClassOf(def.DataType)) {
    case StorageClass::Str: {
        const int r = QString::compare(a.str, b.str,
                                       caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
        return r < 0 ? -1 : (r > 0 ? 1 : 0);
    }
    case StorageClass::Bytes:
        return a.bytes < b.bytes ? -1 : (b.bytes < a.bytes ? 1 : 0);
    case StorageClass::Num:
        if (isFloatLike(def.DataType)) {
            const double x = a.asDouble(), y = b.asDouble();
            return x < y ? -1 : (y < x ? 1 : 0);
        }
        return a.num < b.num ? -1 : (b.num < a.num ? 1 : 0);
    }
    return 0;
}

// Compares contents without a def, so text must match exactly, case included. Unlike compareCells
// it tells different states without a value apart, but ignores whatever contents such cells still
// hold.
bool cellsEqual(const Cell& a, const Cell& b)
{
    return a.state == b.state &&
           (a.state != CellState::Value || (a.num == b.num && a.str == b.str && a.bytes == b.bytes));
}

} // namespace dataset

/*
 * Holds the global parameter records, builds their name tables and converts values in two ways.
 * The parameterText functions read raw row text and fall back to false or zero, while the
 * parameterVariant functions throw EConvertError when a value does not fit the target type. Both
 * families share decimalInteger for whole numbers. During a load the text family runs first,
 * inside the reader, and the variant family then takes the typed result on its way into the
 * record.
 */
#include "ParameterRecord.h"

#include "Exception.h"

#include <limits>
#include <optional>

using namespace Qt::StringLiterals;

TSystemParameter gSystemParameter;
TShopWorkerQueueParameter gShopWorkerQueueParameter;
QString gClockNamedName;
QString gClockRankName;

TShopWorkerQueueParameter GetShopWorkerQueueParameter()
{
    return gShopWorkerQueueParameter;
}

// The name and the member pointer come from the same token, so they cannot drift apart. The
// trailing comma belongs to the entry because the field lists put nothing between their items.
#define KIV_TABLE_ENTRY(Record, Kind, n)                                                           \
    ParameterField<Record>{QStringLiteral(#n), ParameterType::Kind,                                \
                           ParameterField<Record>::Member(&Record::n)},

const std::vector<ParameterField<TSystemParameter>>& ParameterRecord<TSystemParameter>::fields()
{
#define KIV_B(n) KIV_TABLE_ENTRY(TSystemParameter, Boolean, n)
#define KIV_I(n) KIV_TABLE_ENTRY(TSystemParameter, Integer, n)
#define KIV_C(n) KIV_TABLE_ENTRY(TSystemParameter, Currency, n)
#define KIV_S(n) KIV_TABLE_ENTRY(TSystemParameter, String, n)
    // Built on the first call and kept until the program ends, so pointers to its elements stay
    // valid. The macros around it exist only to fix the record type for this one expansion.
    static const std::vector<ParameterField<TSystemParameter>> table = {
        KIV_SYSTEM_PARAMETER_FIELDS(KIV_B, KIV_I, KIV_C, KIV_S)};
#undef KIV_B
#undef KIV_I
#undef KIV_C
#undef KIV_S
    return table;
}

const std::vector<ParameterField<TShopWorkerQueueParameter>>&
ParameterRecord<TShopWorkerQueueParameter>::fields()
{
#define KIV_B(n) KIV_TABLE_ENTRY(TShopWorkerQueueParameter, Boolean, n)
#define KIV_I(n) KIV_TABLE_ENTRY(TShopWorkerQueueParameter, Integer, n)
#define KIV_C(n) KIV_TABLE_ENTRY(TShopWorkerQueueParameter, Currency, n)
#define KIV_S(n) KIV_TABLE_ENTRY(TShopWorkerQueueParameter, String, n)
    static const std::vector<ParameterField<TShopWorkerQueueParameter>> table = {
        KIV_SHOP_PARAMETER_FIELDS(KIV_B, KIV_I, KIV_C, KIV_S)};
#undef KIV_B
#undef KIV_I
#undef KIV_C
#undef KIV_S
    return table;
}

#undef KIV_TABLE_ENTRY

namespace {

// A whole decimal integer: an optional sign and digits, nothing else, within
// 32 bits.
std::optional<int> decimalInteger(QStringView text)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    // Empty text and a lone sign both end here, since no digit is left to read.
    if (i == text.size())
        return std::nullopt;
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
        // The bound is one above the largest int so that "-2147483648" gets through to be negated;
        // "2147483648" passes here as well and is refused by the range check after the loop.
        // Stopping this early also keeps value far from overflowing 64 bits, however long the text
        // is.
        if (value > qint64(std::numeric_limits<int>::max()) + 1)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(value);
}

[[noreturn]] void cannotConvert(const OleVariant& value, const QString& type)
{
    throw EConvertError(u"不能把\"%1\"转换为%2"_s.arg(value.toString(), type));
}

} // namespace

bool parameterTextToBoolean(QStringView text)
{
    // Text is not trimmed here, so " 1" reads as false, unlike in the variant conversions below.
    return decimalInteger(text).value_or(0) == 1;
}

int parameterTextToInteger(QStringView text)
{
    return decimalInteger(text).value_or(0);
}

Currency parameterTextToCurrency(QStringView text)
{
    return Currency::fromString(text, Currency());
}

bool parameterVariantToBoolean(const OleVariant& value)
{
    switch (value.type()) {
    case OleVariant::Type::Bool:
        return value.toBool();
    case OleVariant::Type::Int:
    case OleVariant::Type::Int64:
        return value.toInt64() != 0;
    case OleVariant::Type::String: {
        const QString s = value.toString().trimmed();
        if (s.compare(u"true"_s, Qt::CaseInsensitive) == 0)
            return true;
        if (s.compare(u"false"_s, Qt::CaseInsensitive) == 0)
            return false;
        // Any nonzero number counts as true: "2" gives true here but false from
        // parameterTextToBoolean.
        if (const auto n = decimalInteger(s))
            return *n != 0;
        break;
    }
    default:
        break;
    }
    cannotConvert(value, u"Boolean"_s);
}

int parameterVariantToInteger(const OleVariant& value)
{
    switch (value.type()) {
    case OleVariant::Type::Bool:
        return value.toBool() ? 1 : 0;
    case OleVariant::Type::Int:
        return value.toInt();
    case OleVariant::Type::Int64: {
        const qint64 v = value.toInt64();
        // Range is checked before narrowing, so 3000000000 ends in an exception, not in a wrapped
        // number.
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
            return int(v);
        break;
    }
    case OleVariant::Type::String:
        if (const auto n = decimalInteger(value.toString().trimmed()))
            return *n;
        break;
    default:
        break;
    }
    cannotConvert(value, u"Integer"_s);
}

Currency parameterVariantToCurrency(const OleVariant& value)
{
    switch (value.type()) {
    case OleVariant::Type::Currency:
        return value.toCurrency();
    case OleVariant::Type::Int:
    case OleVariant::Type::Int64:
        return Currency(value.toInt64());
    case OleVariant::Type::String:
        if (const auto c = Currency::parse(value.toString()))
            return *c;
        break;
    default:
        break;
    }
    cannotConvert(value, u"Currency"_s);
}

QString parameterVariantToString(const OleVariant& value)
{
    if (value.isPacket())
        cannotConvert(value, u"string"_s);
    return value.toString();
}

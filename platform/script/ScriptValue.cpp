/*
 * Gives the script language its shared simple types, its tagged runtime values and the operators
 * and conversions on them. An operation enters at values::binary, which settles Null, text,
 * Boolean, object and set operands itself and passes numbers to numericOp, where 64-bit, Currency
 * or double arithmetic is chosen. The accessors of Value read their slot without checking the tag,
 * so code here looks at the tag first or goes through convert, which returns a fitting value or
 * throws. A store into a sized variable needs convert before narrow. Arrays charge their elements
 * to one shared ArrayBudget in ArrayData::resize and give them back on destruction.
 */
#include "ScriptValue.h"

#include "DateTime.h"
#include "OleVariant.h"

#include <QHash>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace script {

namespace script_value {

// The name is what error messages print, so aliases sharing one Type are reported alike: a LongInt
// shows up as Integer. narrow reads size for the Integer kind and single for the Real kind;
// elsewhere the defaults stand.
Type simple(TypeKind kind, const char16_t* name, IntSize size = IntSize::Int64, bool single = false)
{
    Type t;
    t.kind = kind;
    t.intSize = size;
    t.single = single;
    t.name = QString::fromUtf16(name);
    return t;
}

// byName points at members of the same object, so a copy would hold a table pointing into its
// source. types() therefore builds the one instance in place and hands it out by const reference.
struct SimpleTypes
{
    Type boolean = simple(TypeKind::Boolean, u"Boolean");
    Type int64 = simple(TypeKind::Integer, u"Int64");
    Type integer = simple(TypeKind::Integer, u"Integer", IntSize::Int32);
    Type cardinal = simple(TypeKind::Integer, u"Cardinal", IntSize::UInt32);
    Type smallint = simple(TypeKind::Integer, u"SmallInt", IntSize::Int16);
    Type word = simple(TypeKind::Integer, u"Word", IntSize::UInt16);
    Type shortint = simple(TypeKind::Integer, u"ShortInt", IntSize::Int8);
    Type byte = simple(TypeKind::Integer, u"Byte", IntSize::UInt8);
    Type real = simple(TypeKind::Real, u"Double");
    Type single = simple(TypeKind::Real, u"Single", IntSize::Int64, true);
    Type currency = simple(TypeKind::Currency, u"Currency");
    Type dateTime = simple(TypeKind::DateTime, u"TDateTime");
    Type string = simple(TypeKind::String, u"String");
    Type character = simple(TypeKind::Char, u"Char");
    Type variant = simple(TypeKind::Variant, u"Variant");
    Type set = simple(TypeKind::Set, u"Set");
    Type dataSet = simple(TypeKind::DataSet, u"TDataSet");
    Type field = simple(TypeKind::Field, u"TField");
    Type nil = simple(TypeKind::Nil, u"nil");
    Type voidType = simple(TypeKind::Void, u"procedure");
    Type number = simple(TypeKind::Number, u"Extended");
    Type arrayOfConst = simple(TypeKind::ArrayOfConst, u"array of const");
    QHash<QString, const Type*> byName;

    SimpleTypes()
    {
        // Keys must be lower case, because TypePool::named lowers the name before the lookup.
        // Types without an entry, such as nil, Void, Number and ArrayOfConst, cannot be reached by
        // name; "extended" resolves to the Double type, not to Number, whose display name is
        // Extended.
        const std::pair<const char16_t*, const Type*> names[] = {
            {u"boolean", &boolean},
            {u"int64", &int64},
            {u"integer", &integer},
            {u"longint", &integer},
            {u"cardinal", &cardinal},
            {u"longword", &cardinal},
            {u"smallint", &smallint},
            {u"word", &word},
            {u"shortint", &shortint},
            {u"byte", &byte},
            {u"double", &real},
            {u"extended", &real},
            {u"real", &real},
            {u"single", &single},
            {u"currency", &currency},
            {u"tdatetime", &dateTime},
            {u"tdate", &dateTime},
            {u"ttime", &dateTime},
            {u"string", &string},
            {u"ansistring", &string},
            {u"widestring", &string},
            {u"unicodestring", &string},
            {u"char", &character},
            {u"ansichar", &character},
            {u"widechar", &character},
            {u"variant", &variant},
            {u"olevariant", &variant},
            {u"tdataset", &dataSet},
            {u"tclientdataset", &dataSet},
            {u"tfield", &field},
            {u"tlocateoptions", &set},
        };
        for (const auto& [n, t] : names)
            byName.insert(QString::fromUtf16(n), t);
    }
};

// Built on first use, so it is ready whichever static initializer asks first. The addresses then
// stay fixed, which lets simple types be passed around as plain pointers that nobody frees.
const SimpleTypes& types()
{
    static const SimpleTypes t;
    return t;
}

// Being noreturn, this and the two raisers below may end a switch branch or a function with a
// result, without a break or return after them.
[[noreturn]] void cannotConvert(const Value& v, const Type* to)
{
    throw ScriptError(
        u"Could not convert variant of type (%1) into type (%2)"_s.arg(v.tagName(), to->name));
}

[[noreturn]] void typeMismatch()
{
    throw ScriptError(u"Type mismatch"_s);
}

[[noreturn]] void divisionByZero()
{
    throw ScriptError(u"Division by zero"_s);
}

// Half to even, as the language's Round does.
qint64 roundEven(double d)
{
    // The bound lies just under 2^63 (about 9.223e18), so the cast below cannot leave the range of
    // qint64, which would be undefined. NaN and infinity are refused here as well.
    if (!std::isfinite(d) || std::fabs(d) >= 9.2e18)
        throw ScriptError(u"Invalid floating point operation"_s);
    // nearbyint follows the current rounding mode, which is to nearest even by default: 2.5 gives
    // 2, 3.5 gives 4 and -2.5 gives -2.
    return qint64(std::nearbyint(d));
}

qint64 roundCurrency(Currency c)
{
    const qint64 raw = c.raw();
    qint64 q = raw / Currency::Scale;
    const qint64 r = raw % Currency::Scale;
    const qint64 half = Currency::Scale / 2;
    // Division truncates toward zero, so the remainder carries the sign of raw and negatives need
    // the mirrored branch: -3.5 gives q = -3 and r = -half, and becomes -4.
    if (r > half || (r == half && (q & 1)))
        ++q;
    else if (r < -half || (r == -half && (q & 1)))
        --q;
    return q;
}

// Stops an overflow at the operation that caused it, such as 1e308 * 10, before an infinity or NaN
// can spread through later results.
double checkedReal(double d)
{
    if (!std::isfinite(d))
        throw ScriptError(u"Floating point overflow"_s);
    return d;
}

// A script can catch ScriptError but knows nothing of EOverflow, so the exception is translated
// wherever Currency arithmetic may raise it.
Currency currencyOfDouble(double d)
{
    try {
        return Currency::fromDouble(d);
    } catch (const EOverflow&) {
        throw ScriptError(u"Currency overflow"_s);
    }
}

std::optional<double> parseReal(const QString& text)
{
    bool ok = false;
    const double d = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

// Reads v.s(), so v must be tagged String; a Char keeps its character in the union and would look
// like empty text here.
double realOfText(const Value& v, const Type* to)
{
    if (const auto d = parseReal(v.s()))
        return *d;
    cannotConvert(v, to);
}

// Coarser than Value::Tag: tags that behave alike in an operator share one Kind, which keeps the
// number of operand pairs in values::binary small.
enum class Kind
{
    Empty,
    Null,
    Bool,
    Int,
    Currency,
    Real,
    Text,
    Object,
    Set,
    Array
};

Kind kindOf(const Value& v)
{
    switch (v.tag()) {
    case Value::Tag::Empty:
        return Kind::Empty;
    case Value::Tag::Null:
        return Kind::Null;
    case Value::Tag::Bool:
        return Kind::Bool;
    case Value::Tag::Int:
        return Kind::Int;
    case Value::Tag::Currency:
        return Kind::Currency;
    // A DateTime counts as a plain real in arithmetic, so a date plus 1 comes back tagged Real and
    // regains its DateTime tag only through convert.
    case Value::Tag::Real:
    case Value::Tag::DateTime:
        return Kind::Real;
    case Value::Tag::String:
    case Value::Tag::Char:
        return Kind::Text;
    case Value::Tag::DataSet:
    case Value::Tag::Field:
        return Kind::Object;
    case Value::Tag::Set:
        return Kind::Set;
    case Value::Tag::Array:
        return Kind::Array;
    }
    return Kind::Empty;
}

bool isNumber(Kind k)
{
    return k == Kind::Int || k == Kind::Currency || k == Kind::Real;
}

// A text operand of a Variant operation met by a number: taken as a number.
Value numberOfText(const Value& v)
{
    const QString text = values::toText(v);
    bool ok = false;
    // The integer reading goes first so that long whole numbers keep every digit, which a double
    // could not hold beyond 2^53. "12" becomes Int 12, while "1.5" and "1e3" become Real.
    const qint64 i = text.trimmed().toLongLong(&ok);
    if (ok)
        return Value::ofInt(i);
    if (const auto d = parseReal(text))
        return Value::ofReal(*d);
    throw ScriptError(u"Could not convert variant of type (String) into type (Double)"_s);
}

// Only for operands of Kind::Object, since any tag other than DataSet is read as a field. A null
// data set and a null field both give a null address, so two nil references compare equal across
// the two tags.
const void* objectOf(const Value& v)
{
    return v.tag() == Value::Tag::DataSet ? static_cast<const void*>(v.dataSet())
                                          : static_cast<const void*>(v.field());
}

bool compareResult(BinaryOp op, int cmp)
{
    switch (op) {
    case BinaryOp::Eq:
        return cmp == 0;
    case BinaryOp::Ne:
        return cmp != 0;
    case BinaryOp::Lt:
        return cmp < 0;
    case BinaryOp::Le:
        return cmp <= 0;
    case BinaryOp::Gt:
        return cmp > 0;
    case BinaryOp::Ge:
        return cmp >= 0;
    default:
        typeMismatch();
    }
}

// Relies on the order of BinaryOp: Eq is the first comparison and nothing but comparisons follows
// it. An arithmetic operator appended to the end of the enum would be taken for a comparison.
bool isComparison(BinaryOp op)
{
    return op >= BinaryOp::Eq;
}

// Needs nothing but operator<, so the same helper serves integers, Currency, doubles and strings.
// Only the sign of the result counts for compareResult.
template <typename T> int threeWay(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

Value integerOp(BinaryOp op, qint64 a, qint64 b)
{
    qint64 r = 0;
    switch (op) {
    case BinaryOp::Add:
        // Signed overflow is undefined in C++, so the builtin does the sum and reports whether it
        // fitted; Sub and Mul work the same way.
        if (__builtin_add_overflow(a, b, &r))
            throw ScriptError(u"Integer overflow"_s);
        return Value::ofInt(r);
    case BinaryOp::Sub:
        if (__builtin_sub_overflow(a, b, &r))
            throw ScriptError(u"Integer overflow"_s);
        return Value::ofInt(r);
    case BinaryOp::Mul:
        if (__builtin_mul_overflow(a, b, &r))
            throw ScriptError(u"Integer overflow"_s);
        return Value::ofInt(r);
    case BinaryOp::Divide:
        if (b == 0)
            divisionByZero();
        // The "/" operator yields a Real even when the division is exact: 6 / 3 is Real 2. With a
        // nonzero integer divisor the quotient is always finite, so checkedReal is not needed.
        return Value::ofReal(double(a) / double(b));
    case BinaryOp::IntDiv:
    case BinaryOp::Mod:
        if (b == 0)
            divisionByZero();
        // The smallest qint64 divided by -1 would be 2^63, one more than fits. The remainder is
        // undefined for the same pair, so Mod shares the test.
        if (a == std::numeric_limits<qint64>::min() && b == -1)
            throw ScriptError(u"Integer overflow"_s);
        // Both truncate toward zero, so the remainder takes the sign of a: -7 div 2 is -3 and -7
        // mod 2 is -1.
        return Value::ofInt(op == BinaryOp::IntDiv ? a / b : a % b);
    case BinaryOp::And:
        return Value::ofInt(a & b);
    case BinaryOp::Or:
        return Value::ofInt(a | b);
    case BinaryOp::Xor:
        return Value::ofInt(a ^ b);
    case BinaryOp::Shl:
        // Shifting by 64 or more is undefined in C++, so only the low six bits of the count are
        // used: 1 shl 64 shifts by 0 and stays 1. The unsigned cast keeps shifts of negative
        // values well defined.
        return Value::ofInt(qint64(quint64(a) << (quint64(b) & 63)));
    case BinaryOp::Shr:
        // A logical shift over all 64 bits: zeros come in from the left and the sign is not kept,
        // so -1 shr 60 is 15.
        return Value::ofInt(qint64(quint64(a) >> (quint64(b) & 63)));
    default:
        return Value::ofBool(compareResult(op, threeWay(a, b)));
    }
}

Value currencyOp(BinaryOp op, Currency a, Currency b)
{
    try {
        switch (op) {
        case BinaryOp::Add:
            return Value::ofCurrency(a + b);
        case BinaryOp::Sub:
            return Value::ofCurrency(a - b);
        case BinaryOp::Mul:
            return Value::ofCurrency(a * b);
        case BinaryOp::Divide:
            // The ScriptError thrown here passes through the catch below, which takes EOverflow
            // only, so a zero divisor keeps its own message.
            if (b.isZero())
                divisionByZero();
            return Value::ofCurrency(a / b);
        default:
            if (isComparison(op))
                return Value::ofBool(compareResult(op, threeWay(a, b)));
            typeMismatch();
        }
    } catch (const EOverflow&) {
        throw ScriptError(u"Currency overflow"_s);
    }
}

Value realOp(BinaryOp op, double a, double b)
{
    switch (op) {
    case BinaryOp::Add:
        return Value::ofReal(checkedReal(a + b));
    case BinaryOp::Sub:
        return Value::ofReal(checkedReal(a - b));
    case BinaryOp::Mul:
        return Value::ofReal(checkedReal(a * b));
    case BinaryOp::Divide:
        // Without this test a division by zero would give infinity or NaN, and checkedReal would
        // report it as an overflow.
        if (b == 0.0)
            divisionByZero();
        return Value::ofReal(checkedReal(a / b));
    default:
        if (isComparison(op))
            return Value::ofBool(compareResult(op, threeWay(a, b)));
        typeMismatch();
    }
}

// Expects neither Null, text nor Empty: values::binary has dealt with the first two and replaced
// Empty by Int 0.
Value numericOp(BinaryOp op, const Value& a, const Value& b)
{
    const Kind ka = kindOf(a);
    const Kind kb = kindOf(b);
    // These operators exist for integers only, so other operands are converted first, with
    // half-to-even rounding: 7.5 div 2 becomes 8 div 2, which is 4.
    if (op == BinaryOp::IntDiv || op == BinaryOp::Mod || op == BinaryOp::Shl ||
        op == BinaryOp::Shr || op == BinaryOp::And || op == BinaryOp::Or || op == BinaryOp::Xor)
        return integerOp(op, values::toInt(a), values::toInt(b));
    if (ka == Kind::Int && kb == Kind::Int)
        return integerOp(op, a.i(), b.i());
    // One real operand makes the whole operation real, even against a Currency. This test has to
    // stay ahead of the Currency line, which would otherwise force reals into Currency.
    if (ka == Kind::Real || kb == Kind::Real)
        return realOp(op, values::toReal(a), values::toReal(b));
    // A Currency meeting an Int stays in Currency, with no double in between to blur the decimals.
    return currencyOp(op, values::toCurrency(a), values::toCurrency(b));
}

} // namespace script_value

using namespace script_value;

// ---- types

const Type* TypePool::boolean()
{
    return &types().boolean;
}
const Type* TypePool::integer()
{
    return &types().integer;
}
const Type* TypePool::int64()
{
    return &types().int64;
}
const Type* TypePool::real()
{
    return &types().real;
}
const Type* TypePool::currency()
{
    return &types().currency;
}
const Type* TypePool::dateTime()
{
    return &types().dateTime;
}
const Type* TypePool::string()
{
    return &types().string;
}
const Type* TypePool::character()
{
    return &types().character;
}
const Type* TypePool::variant()
{
    return &types().variant;
}
const Type* TypePool::set()
{
    return &types().set;
}
const Type* TypePool::dataSet()
{
    return &types().dataSet;
}
const Type* TypePool::field()
{
    return &types().field;
}
const Type* TypePool::nil()
{
    return &types().nil;
}
const Type* TypePool::voidType()
{
    return &types().voidType;
}
const Type* TypePool::number()
{
    return &types().number;
}
const Type* TypePool::arrayOfConst()
{
    return &types().arrayOfConst;
}

const Type* TypePool::named(QStringView name)
{
    return types().byName.value(name.toString().toLower(), nullptr);
}

// Each call makes a new Type, so two arrays declared alike have different addresses; compare their
// contents, not the pointers.
const Type* TypePool::staticArray(const Type* element, qint64 low, qint64 high)
{
    auto t = std::make_unique<Type>();
    t->kind = TypeKind::StaticArray;
    t->element = element;
    t->low = low;
    // Both bounds belong to the array: [1..10] gives 10 elements and [0..0] gives 1.
    t->count = high - low + 1;
    t->name = u"array[%1..%2] of %3"_s.arg(low).arg(high).arg(element->name);
    // The pool holds unique_ptrs, so the returned address survives later growth of the vector. It
    // is valid as long as this TypePool lives.
    m_types.push_back(std::move(t));
    return m_types.back().get();
}

// Bounds and count keep their defaults, since the length belongs to the ArrayData at run time. The
// element type is not owned and must outlive this one.
const Type* TypePool::dynArray(const Type* element)
{
    auto t = std::make_unique<Type>();
    t->kind = TypeKind::DynArray;
    t->element = element;
    t->name = u"array of "_s + element->name;
    m_types.push_back(std::move(t));
    return m_types.back().get();
}

// ---- values

Value Value::ofBool(bool v)
{
    Value r;
    r.m_tag = Tag::Bool;
    r.m_u.b = v;
    return r;
}

Value Value::ofInt(qint64 v)
{
    Value r;
    r.m_tag = Tag::Int;
    r.m_u.i = v;
    return r;
}

Value Value::ofReal(double v)
{
    Value r;
    r.m_tag = Tag::Real;
    r.m_u.d = v;
    return r;
}

// The raw scaled integer goes into the integer slot, from which c() rebuilds the Currency, so the
// round trip is exact.
Value Value::ofCurrency(Currency v)
{
    Value r;
    r.m_tag = Tag::Currency;
    r.m_u.i = v.raw();
    return r;
}

// Shares the double slot with Real; the tag alone tells a date from a number, and d() serves both.
Value Value::ofDateTime(double v)
{
    Value r;
    r.m_tag = Tag::DateTime;
    r.m_u.d = v;
    return r;
}

Value Value::ofString(QString v)
{
    Value r;
    r.m_tag = Tag::String;
    r.m_s = std::move(v);
    return r;
}

Value Value::ofChar(char16_t v)
{
    Value r;
    r.m_tag = Tag::Char;
    r.m_u.ch = v;
    return r;
}

Value Value::ofNull()
{
    Value r;
    r.m_tag = Tag::Null;
    return r;
}

// The pointer is borrowed: a Value never deletes its data set or field, so the object must outlive
// the values that refer to it. Null stands for nil.
Value Value::ofDataSet(TClientDataSet* v)
{
    Value r;
    r.m_tag = Tag::DataSet;
    r.m_u.ds = v;
    return r;
}

Value Value::ofField(TField* v)
{
    Value r;
    r.m_tag = Tag::Field;
    r.m_u.field = v;
    return r;
}

// Copying the resulting Value shares the elements. Where a static array must behave as a value,
// values::copied has to be called.
Value Value::ofArray(std::shared_ptr<ArrayData> v)
{
    Value r;
    r.m_tag = Tag::Array;
    r.m_array = std::move(v);
    return r;
}

// The bits are const, so many values can share one set and an operator has to build a new one. A
// null pointer is accepted and read as the empty set.
Value Value::ofSet(std::shared_ptr<const std::bitset<256>> v)
{
    Value r;
    r.m_tag = Tag::Set;
    r.m_set = std::move(v);
    return r;
}

// Names what is held, not what was declared: an Int reports Int64 even when it came from a Byte
// variable.
QString Value::tagName() const
{
    switch (m_tag) {
    case Tag::Empty:
        return u"Empty"_s;
    case Tag::Null:
        return u"Null"_s;
    case Tag::Bool:
        return u"Boolean"_s;
    case Tag::Int:
        return u"Int64"_s;
    case Tag::Real:
        return u"Double"_s;
    case Tag::Currency:
        return u"Currency"_s;
    case Tag::DateTime:
        return u"Date"_s;
    case Tag::String:
        return u"String"_s;
    case Tag::Char:
        return u"Char"_s;
    case Tag::Array:
        return u"Array"_s;
    case Tag::Set:
        return u"Set"_s;
    case Tag::DataSet:
        return u"TDataSet"_s;
    case Tag::Field:
        return u"TField"_s;
    }
    return {};
}

// The budget is shared by pointer, so it is still there when the last array goes. The sum stays
// right only if the length of items is changed through resize and never directly.
ArrayData::~ArrayData()
{
    m_budget->live -= size();
}

void ArrayData::resize(qint64 n, const Value& fill)
{
    if (n < 0)
        throw ScriptError(u"Invalid array length %1"_s.arg(n));
    const qint64 grow = n - size();
    // Checked before anything grows. With a limit of 100 and 90 alive, growing from 5 to 15
    // elements is allowed, and growing to 16 ends the run through ScriptAbort. Shrinking is not
    // tested against the limit.
    if (grow > 0 && m_budget->live + grow > m_budget->limit)
        throw ScriptAbort(u"Array size limit of %1 elements exceeded"_s.arg(m_budget->limit));
    items.resize(size_t(n), fill);
    // Counted after the vector has changed, so a failed allocation leaves the budget as it was.
    // When shrinking, grow is negative and gives elements back.
    m_budget->live += grow;
}

// ---- operations

namespace values {

Value initial(const Type* type, const std::shared_ptr<ArrayBudget>& budget)
{
    switch (type->kind) {
    case TypeKind::Boolean:
        return Value::ofBool(false);
    case TypeKind::Integer:
        return Value::ofInt(0);
    case TypeKind::Real:
        return Value::ofReal(0);
    case TypeKind::Currency:
        return Value::ofCurrency(Currency());
    case TypeKind::DateTime:
        return Value::ofDateTime(0);
    case TypeKind::String:
        return Value::ofString({});
    case TypeKind::Char:
        return Value::ofChar(0);
    case TypeKind::DataSet:
        return Value::ofDataSet(nullptr);
    case TypeKind::Field:
        return Value::ofField(nullptr);
    case TypeKind::Set:
        return Value::ofSet(nullptr);
    case TypeKind::DynArray:
        return Value::ofArray(nullptr);
    case TypeKind::StaticArray: {
        auto data = std::make_shared<ArrayData>(budget, type->low);
        // Used as a fill value, one inner array would be copied as a shared pointer and every row
        // would be the same row. Each row is therefore built by its own call. Outer elements count
        // too: 3 rows of 4 take 3 + 12 = 15 from the budget.
        if (type->element->kind == TypeKind::StaticArray) {
            data->resize(type->count, Value());
            for (Value& item : data->items)
                item = initial(type->element, budget);
        } else {
            // One value can fill all places, because scalars are copied and a dynamic array starts
            // as a null pointer with nothing to share.
            data->resize(type->count, initial(type->element, budget));
        }
        return Value::ofArray(std::move(data));
    }
    // Among the types ending here is Variant, which starts as Empty.
    default:
        return {};
    }
}

Value copied(const Value& v, const Type* type)
{
    // A dynamic array is returned as it is and stays shared, also when it is an element of a
    // static one.
    if (type->kind != TypeKind::StaticArray || !v.array())
        return v;
    const ArrayData& from = *v.array();
    // The copy is charged to the same budget as its source, so copying a large array may end the
    // run. If that happens halfway, the destructors hand back what was already taken.
    auto data = std::make_shared<ArrayData>(from.budget(), from.low());
    data->resize(from.size(), Value());
    for (qint64 k = 0; k < from.size(); ++k)
        data->items[size_t(k)] = copied(from.items[size_t(k)], type->element);
    return Value::ofArray(std::move(data));
}

// Integers come back in full 64-bit width and reals in double precision; cutting to the declared
// size is left to narrow. Null passes into a Variant but is refused by the scalar targets.
Value convert(const Value& v, const Type* to)
{
    const Value::Tag tag = v.tag();
    switch (to->kind) {
    case TypeKind::Variant:
        // A Char is stored in a Variant as a string of one character, so code that reads Variants
        // needs no separate Char case.
        if (tag == Value::Tag::Char)
            return Value::ofString(QString(QChar(v.ch())));
        if (tag == Value::Tag::DataSet || tag == Value::Tag::Field || tag == Value::Tag::Set)
            typeMismatch();
        return v;
    case TypeKind::Boolean:
        if (tag == Value::Tag::Bool)
            return v;
        if (tag == Value::Tag::Empty)
            return Value::ofBool(false);
        if (tag == Value::Tag::Int)
            return Value::ofBool(v.i() != 0);
        if (tag == Value::Tag::String) {
            if (v.s().compare(u"true"_s, Qt::CaseInsensitive) == 0)
                return Value::ofBool(true);
            if (v.s().compare(u"false"_s, Qt::CaseInsensitive) == 0)
                return Value::ofBool(false);
        }
        cannotConvert(v, to);
    case TypeKind::Integer:
        switch (tag) {
        case Value::Tag::Int:
            return v;
        case Value::Tag::Empty:
            return Value::ofInt(0);
        case Value::Tag::Bool:
            return Value::ofInt(v.b() ? 1 : 0);
        case Value::Tag::Real:
        case Value::Tag::DateTime:
            return Value::ofInt(roundEven(v.d()));
        case Value::Tag::Currency:
            return Value::ofInt(roundCurrency(v.c()));
        case Value::Tag::String: {
            bool ok = false;
            // Tried as an integer first to keep all 64 bits. Other text goes through a double and
            // is rounded, so "2.5" gives 2, and text that is no number raises the error naming the
            // target type.
            const qint64 i = v.s().trimmed().toLongLong(&ok);
            if (ok)
                return Value::ofInt(i);
            return Value::ofInt(roundEven(realOfText(v, to)));
        }
        default:
            cannotConvert(v, to);
        }
    case TypeKind::Real:
    // Both kinds hold a double and accept the same sources; they differ only in the tag chosen at
    // the end.
    case TypeKind::DateTime: {
        double d = 0;
        switch (tag) {
        case Value::Tag::Int:
            d = double(v.i());
            break;
        case Value::Tag::Real:
        case Value::Tag::DateTime:
            d = v.d();
            break;
        case Value::Tag::Currency:
            d = v.c().toDouble();
            break;
        case Value::Tag::Empty:
            d = 0;
            break;
        case Value::Tag::Bool:
            d = v.b() ? 1 : 0;
            break;
        case Value::Tag::String:
            d = realOfText(v, to);
            break;
        default:
            cannotConvert(v, to);
        }
        return to->kind == TypeKind::Real ? Value::ofReal(d) : Value::ofDateTime(d);
    }
    case TypeKind::Currency:
        switch (tag) {
        case Value::Tag::Currency:
            return v;
        case Value::Tag::Int:
            // A Currency holds a scaled integer, so a large Int may not fit although it is a valid
            // 64-bit number.
            try {
                return Value::ofCurrency(Currency(v.i()));
            } catch (const EOverflow&) {
                throw ScriptError(u"Currency overflow"_s);
            }
        case Value::Tag::Real:
        case Value::Tag::DateTime:
            return Value::ofCurrency(currencyOfDouble(v.d()));
        case Value::Tag::Empty:
            return Value::ofCurrency(Currency());
        case Value::Tag::String:
            // The direct parse comes first because it avoids a double. Forms it does not take get
            // a second chance as a real, and overflow is reported from there.
            if (const auto c = Currency::parse(v.s()))
                return Value::ofCurrency(*c);
            return Value::ofCurrency(currencyOfDouble(realOfText(v, to)));
        default:
            cannotConvert(v, to);
        }
    case TypeKind::String:
        if (tag == Value::Tag::String)
            return v;
        // toText would refuse Null too; testing it here lets the message name the actual target
        // type.
        if (tag == Value::Tag::Null)
            cannotConvert(v, to);
        return Value::ofString(toText(v));
    case TypeKind::Char:
        if (tag == Value::Tag::Char)
            return v;
        // Size counts UTF-16 units, so empty text fails, and so does a character outside the basic
        // plane, which takes two.
        if (tag == Value::Tag::String && v.s().size() == 1)
            return Value::ofChar(v.s()[0].unicode());
        cannotConvert(v, to);
    case TypeKind::DataSet:
        if (tag == Value::Tag::DataSet)
            return v;
        // An unset reference may carry either object tag, so a null field is accepted as a null
        // data set. The Field case below does the reverse; a reference that is set must match its
        // kind.
        if (tag == Value::Tag::Field && !v.field())
            return Value::ofDataSet(nullptr);
        typeMismatch();
    case TypeKind::Field:
        if (tag == Value::Tag::Field)
            return v;
        if (tag == Value::Tag::DataSet && !v.dataSet())
            return Value::ofField(nullptr);
        typeMismatch();
    case TypeKind::StaticArray:
    case TypeKind::DynArray:
        // Element type and bounds are not compared here; the tag is the only thing tested.
        if (tag == Value::Tag::Array)
            return v;
        typeMismatch();
    case TypeKind::Set:
        if (tag == Value::Tag::Set)
            return v;
        typeMismatch();
    case TypeKind::Number:
        switch (tag) {
        case Value::Tag::Int:
        case Value::Tag::Real:
        case Value::Tag::Currency:
            return v;
        // Retagged so that a routine taking any number meets only Int, Real or Currency.
        case Value::Tag::DateTime:
            return Value::ofReal(v.d());
        case Value::Tag::Empty:
            return Value::ofInt(0);
        case Value::Tag::String:
            return numberOfText(v);
        default:
            cannotConvert(v, to);
        }
    default:
        return v;
    }
}

// Call it after convert: the value is read as a double or an integer by the target type alone,
// without a look at its tag. Types other than Single and the sized integers leave the value
// untouched.
void narrow(Value& v, const Type* to)
{
    if (to->kind == TypeKind::Real && to->single) {
        // The trip through float drops the extra precision: 0.1 is stored as about
        // 0.100000001490116.
        v = Value::ofReal(double(float(v.d())));
        return;
    }
    if (to->kind != TypeKind::Integer)
        return;
    // Each cast keeps the low bits and raises no error: 300 stored in a Byte becomes 44, 40000 in
    // a SmallInt becomes -25536, and -1 in a Cardinal becomes 4294967295.
    const qint64 i = v.i();
    switch (to->intSize) {
    case IntSize::Int64:
        return;
    case IntSize::Int32:
        v = Value::ofInt(qint32(i));
        return;
    case IntSize::UInt32:
        v = Value::ofInt(quint32(i));
        return;
    case IntSize::Int16:
        v = Value::ofInt(qint16(i));
        return;
    case IntSize::UInt16:
        v = Value::ofInt(quint16(i));
        return;
    case IntSize::Int8:
        v = Value::ofInt(qint8(i));
        return;
    case IntSize::UInt8:
        v = Value::ofInt(quint8(i));
        return;
    }
}

// The order of the tests matters. Null comes first because toText and the conversions would throw
// on it, and text comes before numbers because it decides between joining and calculating.
Value binary(BinaryOp op, const Value& a, const Value& b)
{
    const Kind ka = kindOf(a);
    const Kind kb = kindOf(b);
    // At least one side is Null here, so equal kinds mean both are: Null = Null is True and Null =
    // 0 is False. Ordering comparisons are False, and every other operator yields Null.
    if (ka == Kind::Null || kb == Kind::Null) {
        if (op == BinaryOp::Eq)
            return Value::ofBool(ka == kb);
        if (op == BinaryOp::Ne)
            return Value::ofBool(ka != kb);
        if (isComparison(op))
            return Value::ofBool(false);
        return Value::ofNull();
    }
    if (ka == Kind::Text || kb == Kind::Text) {
        // Empty beside text acts as empty text, so joining it to "ab" gives "ab". Two Empty
        // operands do not come this way and are treated as zeros further down.
        const bool bothText =
            (ka == Kind::Text || ka == Kind::Empty) && (kb == Kind::Text || kb == Kind::Empty);
        if (bothText) {
            if (op == BinaryOp::Add)
                return Value::ofString(toText(a) + toText(b));
            // Strings are ordered by their UTF-16 units, with regard to case and without number
            // sense: "10" is less than "9", and "B" is less than "a".
            if (isComparison(op))
                return Value::ofBool(compareResult(op, threeWay(toText(a), toText(b))));
            typeMismatch();
        }
        // Text meeting another kind must read as a number: "2" + 3 is Int 5, and "x" + 3 raises an
        // error. Neither operand is text afterwards, so the call below goes one level deep at
        // most.
        const Value na = ka == Kind::Text ? numberOfText(a) : a;
        const Value nb = kb == Kind::Text ? numberOfText(b) : b;
        return binary(op, na, nb);
    }
    if (ka == Kind::Bool && kb == Kind::Bool) {
        switch (op) {
        case BinaryOp::And:
            // Both operands were evaluated before the call, so skipping the right side of a
            // Boolean expression cannot happen here.
            return Value::ofBool(a.b() && b.b());
        case BinaryOp::Or:
            return Value::ofBool(a.b() || b.b());
        case BinaryOp::Xor:
            return Value::ofBool(a.b() != b.b());
        default:
            if (isComparison(op))
                return Value::ofBool(compareResult(op, threeWay(int(a.b()), int(b.b()))));
            typeMismatch();
        }
    }
    // Objects have identity only: equal or not, with no order.
    if (ka == Kind::Object && kb == Kind::Object) {
        if (op == BinaryOp::Eq)
            return Value::ofBool(objectOf(a) == objectOf(b));
        if (op == BinaryOp::Ne)
            return Value::ofBool(objectOf(a) != objectOf(b));
        typeMismatch();
    }
    if (ka == Kind::Set && kb == Kind::Set) {
        // A null pointer is the empty set an unassigned variable starts with. Add, Sub and Mul are
        // union, difference and intersection: [1,2] - [2,3] gives [1].
        const std::bitset<256> sa = a.set() ? *a.set() : std::bitset<256>();
        const std::bitset<256> sb = b.set() ? *b.set() : std::bitset<256>();
        switch (op) {
        case BinaryOp::Add:
            return Value::ofSet(std::make_shared<std::bitset<256>>(sa | sb));
        case BinaryOp::Sub:
            return Value::ofSet(std::make_shared<std::bitset<256>>(sa & ~sb));
        case BinaryOp::Mul:
            return Value::ofSet(std::make_shared<std::bitset<256>>(sa & sb));
        case BinaryOp::Eq:
            return Value::ofBool(sa == sb);
        case BinaryOp::Ne:
            return Value::ofBool(sa != sb);
        default:
            typeMismatch();
        }
    }
    const bool na = isNumber(ka) || ka == Kind::Empty || ka == Kind::Bool;
    const bool nb = isNumber(kb) || kb == Kind::Empty || kb == Kind::Bool;
    // Two Booleans were handled above, so at least one side is a number or Empty. Empty counts as
    // Int 0, which makes Empty = Empty True and Empty + Empty Int 0.
    if (na && nb && (isNumber(ka) || isNumber(kb) || ka == Kind::Empty || kb == Kind::Empty))
        return numericOp(op, a.tag() == Value::Tag::Empty ? Value::ofInt(0) : a,
                         b.tag() == Value::Tag::Empty ? Value::ofInt(0) : b);
    typeMismatch();
}

Value negate(const Value& v)
{
    switch (v.tag()) {
    case Value::Tag::Int:
        // The range reaches one further below zero than above, so the smallest value has no
        // positive counterpart.
        if (v.i() == std::numeric_limits<qint64>::min())
            throw ScriptError(u"Integer overflow"_s);
        return Value::ofInt(-v.i());
    case Value::Tag::Real:
    case Value::Tag::DateTime:
        // A negated date is no longer a date and comes back as Real.
        return Value::ofReal(-v.d());
    case Value::Tag::Currency:
        try {
            return Value::ofCurrency(-v.c());
        } catch (const EOverflow&) {
            throw ScriptError(u"Currency overflow"_s);
        }
    case Value::Tag::Empty:
        return Value::ofInt(0);
    case Value::Tag::Null:
        return v;
    case Value::Tag::String:
        // Text turns into a number first and then takes the Int or Real branch, so "5" gives Int
        // -5.
        return negate(numberOfText(v));
    default:
        typeMismatch();
    }
}

Value logicalNot(const Value& v)
{
    switch (v.tag()) {
    case Value::Tag::Bool:
        return Value::ofBool(!v.b());
    case Value::Tag::Int:
        // On integers this is the bitwise complement over 64 bits: not 5 is -6.
        return Value::ofInt(~v.i());
    case Value::Tag::Null:
        return v;
    default:
        typeMismatch();
    }
}

// As in the three functions below, convert either throws or returns the tag that belongs to the
// accessor, so the union is read through the right member.
bool toBool(const Value& v)
{
    return convert(v, TypePool::boolean()).b();
}

qint64 toInt(const Value& v)
{
    return convert(v, TypePool::int64()).i();
}

double toReal(const Value& v)
{
    return convert(v, TypePool::real()).d();
}

Currency toCurrency(const Value& v)
{
    return convert(v, TypePool::currency()).c();
}

QString realText(double v)
{
    // Catches negative zero too, which would otherwise print as "-0".
    if (v == 0)
        return u"0"_s;
    // Fifteen digits hide binary noise, so 0.1 + 0.2 prints as 0.3. The 'g' format changes to an
    // exponent from 1e15 upwards and below 0.0001.
    QString text = QString::number(v, 'g', 15);
    const qsizetype e = text.indexOf(u'e');
    if (e < 0)
        return text;
    QString mantissa = text.left(e);
    // Parsing the exponent drops its plus sign and leading zeros: "1e+20" becomes "1E20" and
    // "1e-07" becomes "1E-7".
    int exponent = text.mid(e + 1).toInt();
    return mantissa + u"E"_s + QString::number(exponent);
}

QString toText(const Value& v)
{
    switch (v.tag()) {
    case Value::Tag::Empty:
        return {};
    case Value::Tag::Bool:
        return v.b() ? u"True"_s : u"False"_s;
    case Value::Tag::Int:
        return QString::number(v.i());
    case Value::Tag::Real:
        return realText(v.d());
    case Value::Tag::Currency:
        return v.c().toString();
    case Value::Tag::DateTime: {
        const TDateTime at(v.d());
        const QString date = at.date().toString(u"yyyy-MM-dd"_s);
        // A value at exactly midnight prints its date alone; any other time adds hours, minutes
        // and seconds. The pattern is fixed and does not follow the locale's date order.
        if (at.timePart().isZero())
            return date;
        return date + u' ' + at.time().toString(u"HH:mm:ss"_s);
    }
    case Value::Tag::String:
        return v.s();
    case Value::Tag::Char:
        return QString(QChar(v.ch()));
    case Value::Tag::Null:
        // Callers that accept Null have to test for it first, as binary does.
        throw ScriptError(u"Could not convert variant of type (Null) into type (String)"_s);
    default:
        typeMismatch();
    }
}

// Missing data arrives as Null and never as Empty, so it follows the Null rules of binary and is
// not taken for zero.
Value fromOle(const OleVariant& v)
{
    switch (v.type()) {
    case OleVariant::Type::Null:
        return Value::ofNull();
    case OleVariant::Type::Bool:
        return Value::ofBool(v.toBool());
    case OleVariant::Type::Int:
    case OleVariant::Type::Int64:
        return Value::ofInt(v.toInt64());
    case OleVariant::Type::Double:
        return Value::ofReal(v.toDouble());
    case OleVariant::Type::Currency:
        return Value::ofCurrency(v.toCurrency());
    case OleVariant::Type::DateTime:
        return Value::ofDateTime(v.toDateTime().value());
    case OleVariant::Type::String:
    case OleVariant::Type::Bytes:
        return Value::ofString(v.toString());
    case OleVariant::Type::Packet:
        typeMismatch();
    }
    return Value::ofNull();
}

OleVariant toOle(const Value& v)
{
    switch (v.tag()) {
    case Value::Tag::Empty:
    // Both turn into the same default OleVariant, so the difference between Empty and Null is lost
    // on the way out.
    case Value::Tag::Null:
        return {};
    case Value::Tag::Bool:
        return OleVariant(v.b());
    case Value::Tag::Int:
        // Uses the 32-bit form whenever the number fits: 2147483647 goes out as int and 2147483648
        // as a 64-bit integer. fromOle reads both back as Int.
        if (v.i() >= std::numeric_limits<int>::min() && v.i() <= std::numeric_limits<int>::max())
            return OleVariant(int(v.i()));
        return OleVariant(v.i());
    case Value::Tag::Real:
        return OleVariant(v.d());
    case Value::Tag::Currency:
        return OleVariant(v.c());
    case Value::Tag::DateTime:
        return OleVariant(TDateTime(v.d()));
    case Value::Tag::String:
        return OleVariant(v.s());
    case Value::Tag::Char:
        return OleVariant(QString(QChar(v.ch())));
    // Arrays, sets and object references have no form as data set values.
    default:
        typeMismatch();
    }
}

} // namespace values

} // namespace script

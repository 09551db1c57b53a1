#pragma once

#include "Currency.h"

#include <QString>

#include <bitset>
#include <memory>
#include <vector>

class OleVariant;
class TClientDataSet;
class TField;

namespace script {

struct SourcePos
{
    int line = 1;
    int column = 1;
};

// A run error the script may catch with try .. except: a raised exception, a division by zero,
// a conversion that failed, a data set refusing an operation. The place is the statement that
// was running, filled in on the way out.
class ScriptError
{
public:
    explicit ScriptError(QString message) : m_message(std::move(message)) {}
    const QString& message() const { return m_message; }
    bool hasPos() const { return m_hasPos; }
    SourcePos pos() const { return m_pos; }
    void setPos(SourcePos at)
    {
        if (!m_hasPos) {
            m_pos = at;
            m_hasPos = true;
        }
    }

private:
    QString m_message;
    SourcePos m_pos;
    bool m_hasPos = false;
};

// A budget spent: ends the run at once; no except or finally part of the script runs.
class ScriptAbort : public ScriptError
{
public:
    using ScriptError::ScriptError;
};

// The static types of the script language. Integers of every size live in 64 bits and are cut
// to their declared size when stored; TDateTime is a real as the stored data counts it.
enum class TypeKind : quint8
{
    Void,
    Boolean,
    Integer,
    Real,
    Currency,
    DateTime,
    String,
    Char,
    Variant,
    StaticArray,
    DynArray,
    Set,
    DataSet,
    Field,
    Nil,
    // Only in the declarations of built-in routines: any number passed as it is (so that a
    // Currency reaches FormatFloat or Round without a double in between), and Format's list.
    Number,
    ArrayOfConst,
};

enum class IntSize : quint8
{
    Int64,
    Int32,
    UInt32,
    Int16,
    UInt16,
    Int8,
    UInt8
};

struct Type
{
    TypeKind kind = TypeKind::Void;
    IntSize intSize = IntSize::Int64;
    bool single = false;
    const Type* element = nullptr; // arrays
    qint64 low = 0;                // static arrays
    qint64 count = 0;
    QString name;

    bool isOrdinal() const
    {
        return kind == TypeKind::Integer || kind == TypeKind::Char || kind == TypeKind::Boolean;
    }
    bool isNumeric() const
    {
        return kind == TypeKind::Integer || kind == TypeKind::Real || kind == TypeKind::Currency ||
               kind == TypeKind::DateTime;
    }
    bool isRealLike() const { return kind == TypeKind::Real || kind == TypeKind::DateTime; }
    bool isText() const { return kind == TypeKind::String || kind == TypeKind::Char; }
    bool isObject() const
    {
        return kind == TypeKind::DataSet || kind == TypeKind::Field || kind == TypeKind::Nil;
    }
    bool isArray() const { return kind == TypeKind::StaticArray || kind == TypeKind::DynArray; }
};

// Owns the types of one compiled script; the simple ones are shared by every script.
class TypePool
{
public:
    static const Type* boolean();
    static const Type* integer(); // Integer (32 bits)
    static const Type* int64();
    static const Type* real();
    static const Type* currency();
    static const Type* dateTime();
    static const Type* string();
    static const Type* character();
    static const Type* variant();
    static const Type* set();
    static const Type* dataSet();
    static const Type* field();
    static const Type* nil();
    static const Type* voidType();
    static const Type* number();
    static const Type* arrayOfConst();
    // Integer, Word, Double, TDateTime, TDataSet ... by name, without regard to case; null when
    // the name is no simple type.
    static const Type* named(QStringView name);

    const Type* staticArray(const Type* element, qint64 low, qint64 high);
    const Type* dynArray(const Type* element);

private:
    std::vector<std::unique_ptr<Type>> m_types;
};

class ArrayData;

// A value while a script runs. The tag says what the value holds; a variable's static type
// decides which tags it can hold (a Variant any scalar one, Empty and Null included).
class Value
{
public:
    enum class Tag : quint8
    {
        Empty,
        Null,
        Bool,
        Int,
        Real,
        Currency,
        DateTime,
        String,
        Char,
        Array,
        Set,
        DataSet,
        Field,
    };

    Value() = default;
    static Value ofBool(bool v);
    static Value ofInt(qint64 v);
    static Value ofReal(double v);
    static Value ofCurrency(Currency v);
    static Value ofDateTime(double v);
    static Value ofString(QString v);
    static Value ofChar(char16_t v);
    static Value ofNull();
    static Value ofDataSet(TClientDataSet* v);
    static Value ofField(TField* v);
    static Value ofArray(std::shared_ptr<ArrayData> v);
    static Value ofSet(std::shared_ptr<const std::bitset<256>> v);

    Tag tag() const { return m_tag; }
    bool isEmpty() const { return m_tag == Tag::Empty; }
    bool isNull() const { return m_tag == Tag::Null; }

    bool b() const { return m_u.b; }
    qint64 i() const { return m_u.i; }
    double d() const { return m_u.d; }
    Currency c() const { return Currency::fromRaw(m_u.i); }
    char16_t ch() const { return m_u.ch; }
    const QString& s() const { return m_s; }
    QString& s() { return m_s; }
    TClientDataSet* dataSet() const { return m_u.ds; }
    TField* field() const { return m_u.field; }
    const std::shared_ptr<ArrayData>& array() const { return m_array; }
    const std::shared_ptr<const std::bitset<256>>& set() const { return m_set; }

    // The name of the held kind, for conversion errors ("Null", "String").
    QString tagName() const;

private:
    Tag m_tag = Tag::Empty;
    union {
        bool b;
        qint64 i;
        double d;
        char16_t ch;
        TClientDataSet* ds;
        TField* field;
    } m_u{};
    QString m_s;
    std::shared_ptr<ArrayData> m_array;
    std::shared_ptr<const std::bitset<256>> m_set;
};

// Elements alive in the arrays of one run, held against the run's limit.
struct ArrayBudget
{
    qint64 live = 0;
    qint64 limit = 0;
};

// The elements of one array. Dynamic arrays are shared by assignment, static ones copied.
class ArrayData
{
public:
    ArrayData(std::shared_ptr<ArrayBudget> budget, qint64 low)
        : m_budget(std::move(budget)), m_low(low)
    {
    }
    ~ArrayData();
    ArrayData(const ArrayData&) = delete;
    ArrayData& operator=(const ArrayData&) = delete;

    qint64 low() const { return m_low; }
    qint64 size() const { return qint64(items.size()); }
    // Grows or shrinks to n elements, new ones set to fill; raises a run error past the budget.
    void resize(qint64 n, const Value& fill);
    const std::shared_ptr<ArrayBudget>& budget() const { return m_budget; }

    std::vector<Value> items;

private:
    std::shared_ptr<ArrayBudget> m_budget;
    qint64 m_low = 0;
};

enum class BinaryOp : quint8
{
    Add,
    Sub,
    Mul,
    Divide, // "/"
    IntDiv,
    Mod,
    And,
    Or,
    Xor,
    Shl,
    Shr,
    Eq,
    Ne,
    Lt,
    Le,
    Gt,
    Ge,
};

// The runtime side of the language's operators and conversions. The compiler has already
// brought both operands to one kind where the types are known; Variants meet here with
// whatever they hold.
namespace values {

// The value a variable of the type starts with. Static arrays get their elements.
Value initial(const Type* type, const std::shared_ptr<ArrayBudget>& budget);
// The value as the type holds it; raises ScriptError when it cannot be ("Could not convert
// variant of type (Null) into type (Integer)").
Value convert(const Value& v, const Type* to);
// Cuts an integer to a sized type (Byte, Word, Integer ...) and a real to Single.
void narrow(Value& v, const Type* to);
// A deep copy of a static array (value semantics); other values are returned as they are.
Value copied(const Value& v, const Type* type);
Value binary(BinaryOp op, const Value& a, const Value& b);
Value negate(const Value& v);
Value logicalNot(const Value& v);

bool toBool(const Value& v);
qint64 toInt(const Value& v);
double toReal(const Value& v);
Currency toCurrency(const Value& v);
QString toText(const Value& v);

// Between script values and the data sets' values.
Value fromOle(const OleVariant& v);
OleVariant toOle(const Value& v);

// Texts the way the language writes numbers: FloatToStr's 15 significant digits.
QString realText(double v);

} // namespace values

} // namespace script

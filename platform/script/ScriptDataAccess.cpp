/*
 * Fills the member tables through which scripts reach data sets and their fields. Each entry pairs
 * a declaration in the script's own language, parsed into a signature, with a lambda that takes
 * its arguments from a NativeCall, calls the client object and wraps the result as a Value. The
 * object itself travels as argument 0, so declared parameters start at 1. Searches and filter
 * changes also report the rows they may have read to the run, and Append and Insert report the new
 * row. addDataAccess fills both tables and defines the constants that Locate's options rely on.
 */
#include "ScriptNodes.h"

#include "dataset/ClientDataSet.h"

#include <algorithm>

using namespace Qt::StringLiterals;

// The data-access classes scripts see: TDataSet and TField, bound to the client data sets the
// host hands over. Every member checks its object: a nil data set or field is a run error.
namespace script {

namespace script_data_access {

// Parses the declaration, then puts the object in front as a parameter named Self. "function
// FindField(const FieldName: string): TField;" thus takes (Self, FieldName), which is why its
// lambda reads c.dataSet(0) and c.string(1).
std::shared_ptr<const NativeDecl> native(const Type* self, const QString& declaration,
                                         NativeFunction fn)
{
    auto decl = std::make_shared<NativeDecl>();
    decl->signature = parseSignature(declaration, true);
    decl->signature.params.insert(decl->signature.params.begin(),
                                  ParamDecl{u"Self"_s, self, ParamMode::Value});
    decl->function = std::move(fn);
    return decl;
}

// Registers the members of one type in a table it only refers to, so the table must outlive it.
// Keys are lower-cased while MemberDecl keeps the declared spelling. Since insert replaces, a
// second member whose name differs only in case takes the place of the first.
class Members
{
public:
    Members(QHash<QString, MemberDecl>& table, const Type* self) : m_table(table), m_self(self) {}

    void method(const QString& declaration, NativeFunction fn)
    {
        auto decl = native(m_self, declaration, std::move(fn));
        MemberDecl m;
        m.name = decl->signature.name;
        m.method = decl;
        m_table.insert(m.name.toLower(), m);
    }

    // name, optional "[Index: Type]" spelled as a parameter list, and the type.
    void property(const QString& name, const QString& index, const QString& type,
                  NativeFunction get, NativeFunction set = {})
    {
        MemberDecl m;
        m.name = name;
        // For Fields, the index "Index: Integer" and the type "TField" give the getter text
        // "function Fields(Index: Integer): TField;". Without an index the parameter list is left
        // out altogether.
        const QString params = index.isEmpty() ? QString() : u"("_s + index + u")"_s;
        m.getter = native(m_self, u"function "_s + name + params + u": "_s + type + u";"_s,
                          std::move(get));
        if (set) {
            // The new value is the last parameter of a setter: argument 1 for a plain property,
            // argument 2 for an indexed one. So Filter's setter reads c.string(1), while that of
            // FieldValues reads the name from 1 and the value from 2.
            const QString with = index.isEmpty()
                                     ? QString(u"(Value: "_s + type + u")"_s)
                                     : QString(u"("_s + index + u"; Value: "_s + type + u")"_s);
            m.setter = native(m_self, u"procedure "_s + name + with + u";"_s, std::move(set));
        }
        m_table.insert(name.toLower(), m);
    }

private:
    QHash<QString, MemberDecl>& m_table;
    const Type* m_self;
};

// Turns a script set into the flag bits Locate takes. Elements 0 and 1 are the numbers
// addDataAccess gives to locaseinsensitive and lopartialkey, so the two places must change
// together. A set holding only element 1 gives loPartialKey; a value that carries no set gives 0,
// no options.
TLocateOptions locateOptions(const Value& set)
{
    TLocateOptions o = 0;
    if (set.set()) {
        if (set.set()->test(0))
            o |= loCaseInsensitive;
        if (set.set()->test(1))
            o |= loPartialKey;
    }
    return o;
}

// Lets a lambda call a void member and still return a Value in a single expression, as in
// "First(), none()".
Value none()
{
    return {};
}

// The rows a search went through: those up to the one found, or every row of the view. A
// search over a sorted view reads fewer; the charge is its worst case.
qint64 rowsRead(const TClientDataSet& ds, bool found)
{
    // A hit at record 40 of 100 counts 40 rows and a miss counts 100. This reads the cursor, so it
    // must be called after the search and before anything else moves it. A hit counts at least 1,
    // even if RecNo gives 0.
    return found ? std::max(ds.RecNo(), 1) : ds.RecordCount();
}

void addDataSet(EnvironmentData& env)
{
    Members m(env.dataSetMembers, TypePool::dataSet());
    m.method(u"function FieldByName(const FieldName: string): TField;"_s,
             [](NativeCall& c) { return Value::ofField(c.dataSet(0).FieldByName(c.string(1))); });
    m.method(u"function FindField(const FieldName: string): TField;"_s,
             [](NativeCall& c) { return Value::ofField(c.dataSet(0).FindField(c.string(1))); });
    m.method(u"procedure First;"_s, [](NativeCall& c) { return c.dataSet(0).First(), none(); });
    m.method(u"procedure Last;"_s, [](NativeCall& c) { return c.dataSet(0).Last(), none(); });
    m.method(u"procedure Next;"_s, [](NativeCall& c) { return c.dataSet(0).Next(), none(); });
    m.method(u"procedure Prior;"_s, [](NativeCall& c) { return c.dataSet(0).Prior(), none(); });
    m.method(u"procedure Edit;"_s, [](NativeCall& c) { return c.dataSet(0).Edit(), none(); });
    m.method(u"procedure Post;"_s, [](NativeCall& c) { return c.dataSet(0).Post(), none(); });
    m.method(u"procedure Cancel;"_s, [](NativeCall& c) { return c.dataSet(0).Cancel(), none(); });
    m.method(u"procedure Append;"_s, [](NativeCall& c) {
        // The row is reported before it is added, so if addRow throws, the data set is left as it
        // was.
        c.run().addRow();
        return c.dataSet(0).Append(), none();
    });
    m.method(u"procedure Insert;"_s, [](NativeCall& c) {
        c.run().addRow();
        return c.dataSet(0).Insert(), none();
    });
    m.method(u"procedure Delete;"_s, [](NativeCall& c) { return c.dataSet(0).Delete(), none(); });
    m.method(u"function IsEmpty: Boolean;"_s,
             [](NativeCall& c) { return Value::ofBool(c.dataSet(0).IsEmpty()); });
    m.method(u"function Locate(const KeyFields: string; const KeyValues: Variant; "
             u"Options: TLocateOptions): Boolean;"_s,
             [](NativeCall& c) {
                 // The search runs first because its charge depends on the result: rowsRead needs
                 // to know whether a row was found and where the cursor then stands.
                 TClientDataSet& ds = c.dataSet(0);
                 const bool found =
                     ds.Locate(c.string(1), values::toOle(c.arg(2)), locateOptions(c.arg(3)));
                 c.run().work(rowsRead(ds, found));
                 return Value::ofBool(found);
             });
    m.method(u"function Lookup(const KeyFields: string; const KeyValues: Variant; "
             u"const ResultFields: string): Variant;"_s,
             [](NativeCall& c) {
                 TClientDataSet& ds = c.dataSet(0);
                 // Lookup hands back a value and no position, so the charge cannot stop at a match
                 // as Locate's does: the whole record count is charged, and before the search
                 // starts.
                 c.run().work(ds.RecordCount());
                 return values::fromOle(ds.Lookup(
                     c.string(1), std::vector<OleVariant>{values::toOle(c.arg(2))}, c.string(3)));
             });
    m.property(u"Eof"_s, {}, u"Boolean"_s,
               [](NativeCall& c) { return Value::ofBool(c.dataSet(0).Eof()); });
    m.property(u"Bof"_s, {}, u"Boolean"_s,
               [](NativeCall& c) { return Value::ofBool(c.dataSet(0).Bof()); });
    m.property(u"Active"_s, {}, u"Boolean"_s,
               [](NativeCall& c) { return Value::ofBool(c.dataSet(0).Active()); });
    m.property(u"RecordCount"_s, {}, u"Integer"_s,
               [](NativeCall& c) { return Value::ofInt(c.dataSet(0).RecordCount()); });
    m.property(u"FieldCount"_s, {}, u"Integer"_s,
               [](NativeCall& c) { return Value::ofInt(c.dataSet(0).FieldCount()); });
    m.property(
        u"RecNo"_s, {}, u"Integer"_s,
        [](NativeCall& c) { return Value::ofInt(c.dataSet(0).RecNo()); },
        [](NativeCall& c) { return c.dataSet(0).SetRecNo(int(c.integer(1))), none(); });
    m.property(
        u"Filter"_s, {}, u"string"_s,
        [](NativeCall& c) { return Value::ofString(c.dataSet(0).Filter()); },
        [](NativeCall& c) {
            // The count is taken on both sides of the change and the larger one is charged. A
            // filter that narrows 1000 rows to 10 costs 1000, and so does clearing it again, when
            // 10 rows grow back to 1000.
            TClientDataSet& ds = c.dataSet(0);
            const int before = ds.RecordCount();
            ds.SetFilter(c.string(1));
            c.run().work(std::max(before, ds.RecordCount()));
            return none();
        });
    m.property(
        u"Filtered"_s, {}, u"Boolean"_s,
        [](NativeCall& c) { return Value::ofBool(c.dataSet(0).Filtered()); },
        [](NativeCall& c) {
            // Charged like Filter: switching on usually makes the earlier count the larger one,
            // switching off the later one.
            TClientDataSet& ds = c.dataSet(0);
            const int before = ds.RecordCount();
            ds.SetFiltered(c.boolean(1));
            c.run().work(std::max(before, ds.RecordCount()));
            return none();
        });
    m.property(u"Fields"_s, u"Index: Integer"_s, u"TField"_s, [](NativeCall& c) {
        TClientDataSet& ds = c.dataSet(0);
        // The index stays 64-bit until it has passed the check, so a huge value cannot wrap round
        // into a valid int. With 5 fields, 0 to 4 are taken; 5 and -1 end in the run error.
        const qint64 i = c.integer(1);
        if (i < 0 || i >= ds.FieldCount())
            c.fail(u"Field index %1 out of bounds"_s.arg(i));
        return Value::ofField(ds.Field(int(i)));
    });
    m.property(
        u"FieldValues"_s, u"const FieldName: string"_s, u"Variant"_s,
        [](NativeCall& c) { return values::fromOle(c.dataSet(0).FieldValue(c.string(1))); },
        [](NativeCall& c) {
            return c.dataSet(0).SetFieldValue(c.string(1), values::toOle(c.arg(2))), none();
        });
}

void addField(EnvironmentData& env)
{
    Members m(env.fieldMembers, TypePool::field());
    m.property(
        u"AsString"_s, {}, u"string"_s,
        [](NativeCall& c) { return Value::ofString(c.field(0).AsString()); },
        [](NativeCall& c) { return c.field(0).SetAsString(c.string(1)), none(); });
    m.property(
        u"AsInteger"_s, {}, u"Integer"_s,
        [](NativeCall& c) { return Value::ofInt(c.field(0).AsInteger()); },
        [](NativeCall& c) { return c.field(0).SetAsInteger(int(c.integer(1))), none(); });
    m.property(
        u"AsFloat"_s, {}, u"Double"_s,
        [](NativeCall& c) { return Value::ofReal(c.field(0).AsFloat()); },
        [](NativeCall& c) { return c.field(0).SetAsFloat(c.real(1)), none(); });
    m.property(
        u"AsCurrency"_s, {}, u"Currency"_s,
        [](NativeCall& c) { return Value::ofCurrency(c.field(0).AsCurrency()); },
        [](NativeCall& c) { return c.field(0).SetAsCurrency(c.currency(1)), none(); });
    // A date crosses into the script as its plain number of days, hence value() on the way out and
    // a TDateTime built from c.real(1) on the way in.
    m.property(
        u"AsDateTime"_s, {}, u"TDateTime"_s,
        [](NativeCall& c) { return Value::ofDateTime(c.field(0).AsDateTime().value()); },
        [](NativeCall& c) { return c.field(0).SetAsDateTime(TDateTime(c.real(1))), none(); });
    m.property(
        u"AsBoolean"_s, {}, u"Boolean"_s,
        [](NativeCall& c) { return Value::ofBool(c.field(0).AsBoolean()); },
        [](NativeCall& c) { return c.field(0).SetAsBoolean(c.boolean(1)), none(); });
    // Two names for one property: both are registered with the same getter and setter, so a change
    // made here applies to both.
    for (const QString& name : {u"AsVariant"_s, u"Value"_s})
        m.property(
            name, {}, u"Variant"_s,
            [](NativeCall& c) { return values::fromOle(c.field(0).Value()); },
            [](NativeCall& c) { return c.field(0).SetValue(values::toOle(c.arg(1))), none(); });
    m.property(u"IsNull"_s, {}, u"Boolean"_s,
               [](NativeCall& c) { return Value::ofBool(c.field(0).IsNull()); });
    m.property(u"FieldName"_s, {}, u"string"_s,
               [](NativeCall& c) { return Value::ofString(c.field(0).FieldName()); });
    m.method(u"procedure Clear;"_s, [](NativeCall& c) { return c.field(0).Clear(), none(); });
}

} // namespace script_data_access

void addDataAccess(EnvironmentData& env)
{
    // These are element numbers within the options set, not flag masks; locateOptions tests for
    // exactly 0 and 1. The keys are written in lower case, like those of the member tables.
    env.constants.insert(u"locaseinsensitive"_s, Value::ofInt(0));
    env.constants.insert(u"lopartialkey"_s, Value::ofInt(1));
    script_data_access::addDataSet(env);
    script_data_access::addField(env);
}

} // namespace script

/*
 * Converts dataset records to JSON text and back, in two shapes: a plain array of objects holding
 * the text of every field, and a {"data":[...]} form that leaves out empty text and zero money.
 * Writing joins strings built by hand, while reading goes through Qt's JSON parser and then
 * Append, field assignment and Post for each object. The functions keep no state between calls,
 * but they work on the caller's own dataset: they open or create it where needed and, apart from
 * the current-record conversion, move its cursor.
 */
#include "Kiv.Core.JsonDB.h"

#include "Exception.h"
#include "dataset/ClientDataSet.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace {

bool isText(TFieldType t)
{
    return t == ftString || t == ftWideString || t == ftMemo;
}

bool isMoney(TFieldType t)
{
    return t == ftCurrency || t == ftFMTBcd;
}

// Stored data is tested first, so that it is opened rather than a new dataset being created over
// it. With neither data nor fields nor definitions the dataset stays closed, and
// ClientDataSetToJSON tests Active() for that case.
void ensureOpen(TClientDataSet& ds)
{
    if (ds.Active())
        return;
    if (!ds.Data().isNull())
        ds.Open();
    else if (ds.FieldCount() > 0 || !ds.FieldDefs().empty())
        ds.CreateDataSet();
}

// Controls off while a conversion walks the dataset, on again whatever happens.
class ControlsOff
{
public:
    explicit ControlsOff(TClientDataSet& ds) : m_ds(ds) { m_ds.DisableControls(); }
    ~ControlsOff() { m_ds.EnableControls(); }

private:
    TClientDataSet& m_ds;
};

// JSON text written by hand so that members keep the field order.
QString jsonString(const QString& text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += u'"';
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'"':
            out += u"\\\""_s;
            break;
        case u'\\':
            out += u"\\\\"_s;
            break;
        case u'\n':
            out += u"\\n"_s;
            break;
        case u'\r':
            out += u"\\r"_s;
            break;
        case u'\t':
            out += u"\\t"_s;
            break;
        default:
            if (c.unicode() < 0x20)
                out += u"\\u%1"_s.arg(int(c.unicode()), 4, 16, QChar(u'0'));
            else
                out += c;
        }
    }
    out += u'"';
    return out;
}

// Values go through AsString and are quoted whatever the field type, so a number whose text is
// 12.5 is written as "12.5", not as a JSON number.
QString recordObject(TClientDataSet& ds)
{
    QStringList members;
    for (int i = 0; i < ds.FieldCount(); ++i)
        members << jsonString(ds.Field(i)->FieldName()) + u':' + jsonString(ds.Field(i)->AsString());
    return u'{' + members.join(u',') + u'}';
}

QJsonDocument parse(const QString& text)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    // The offset counts bytes of the UTF-8 text, not characters: a Chinese character before the
    // error usually adds 3 to it.
    if (error.error != QJsonParseError::NoError)
        throw EConvertError(u"JSON 格式错误（位置 %1）：%2"_s.arg(error.offset).arg(error.errorString()));
    return doc;
}

// Every element is checked before load touches the dataset, so [{},1] raises without adding a
// record.
QJsonArray arrayOfObjects(const QString& jsonArr)
{
    const QJsonDocument doc = parse(jsonArr);
    if (!doc.isArray())
        throw EConvertError(u"JSON 不是数组"_s);
    const QJsonArray arr = doc.array();
    for (const QJsonValue& v : arr)
        if (!v.isObject())
            throw EConvertError(u"JSON 数组的元素不是对象"_s);
    return arr;
}

void setFromJson(TField& field, const QJsonValue& v)
{
    switch (v.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        field.Clear();
        break;
    case QJsonValue::Bool:
        field.SetAsBoolean(v.toBool());
        break;
    case QJsonValue::Double:
        // Money is tested first so that it is set as Currency. For text fields a whole number is
        // written without a decimal part: 12.0 becomes "12", while 12.5 goes on to SetAsFloat.
        if (isMoney(field.DataType()))
            field.SetAsCurrency(Currency::fromDouble(v.toDouble()));
        else if (isText(field.DataType()) && v.toDouble() == double(qint64(v.toDouble())))
            field.SetAsString(QString::number(qint64(v.toDouble())));
        else
            field.SetAsFloat(v.toDouble());
        break;
    case QJsonValue::String:
        field.SetAsString(v.toString());
        break;
    default:
        // A nested array or object is kept as compact JSON text, so [1, 2] is stored as [1,2].
        field.SetAsString(QString::fromUtf8(QJsonDocument(v.isArray() ? QJsonDocument(v.toArray())
                                                                      : QJsonDocument(v.toObject()))
                                                .toJson(QJsonDocument::Compact)));
        break;
    }
}

// Steps 2 to 5: the structure from the first object, then one record per object.
bool load(const QString& jsonArr, TClientDataSet& dstCDS, bool raiseLoadErrors)
{
    // This shortcut matches the exact text only; "[ ]" is parsed and ends at the isEmpty test
    // below with the same result.
    if (jsonArr == u"[]"_s)
        return false;
    const QJsonArray arr = arrayOfObjects(jsonArr);
    if (arr.isEmpty())
        return false;
    if (dstCDS.FieldCount() == 0) {
        dstCDS.Close();
        dstCDS.FieldDefs().clear();
        // Qt returns the keys sorted, so the new fields are in alphabetical order, not in the
        // order of the text. Members that appear only in later objects get no field and are
        // skipped by FindField below.
        for (const QString& name : arr.first().toObject().keys())
            dstCDS.AddFieldDef(name, ftString, 100);
        dstCDS.CreateDataSet();
        dstCDS.Close();
        dstCDS.Open();
    }
    try {
        ensureOpen(dstCDS);
        for (const QJsonValue& v : arr) {
            const QJsonObject o = v.toObject();
            dstCDS.Append();
            for (auto it = o.begin(); it != o.end(); ++it)
                if (TField* f = dstCDS.FindField(it.key()))
                    setFromJson(*f, it.value());
            dstCDS.Post();
        }
    } catch (const Exception&) {
        // Only the record being inserted is undone; those already posted stay. Parsing and
        // building the structure happen before the try, so their errors reach the caller even when
        // raiseLoadErrors is false.
        if (dstCDS.State() == dsInsert)
            dstCDS.Cancel();
        if (raiseLoadErrors)
            throw;
        return false;
    }
    return true;
}

} // namespace

QString TJSONDB::FilterValuesIsZeroData(TClientDataSet& cdsData)
{
    ensureOpen(cdsData);
    QStringList records;
    for (cdsData.First(); !cdsData.Eof(); cdsData.Next()) {
        QStringList members;
        for (int i = 0; i < cdsData.FieldCount(); ++i) {
            TField* f = cdsData.Field(i);
            if (isText(f->DataType()) && !f->AsString().isEmpty())
                members << jsonString(f->FieldName()) + u':' + jsonString(f->AsString());
            else if (isMoney(f->DataType()) && !f->AsCurrency().isZero())
                members << jsonString(f->FieldName()) + u':' + jsonString(f->AsCurrency().toString());
        }
        // A record with nothing to report leaves no element, so positions in "data" need not match
        // record positions. A record with Name "A" and a zero price gives {"Name":"A"}.
        if (!members.isEmpty())
            records << u'{' + members.join(u',') + u'}';
    }
    if (records.isEmpty())
        return QString();
    return u"{\"data\":["_s + records.join(u',') + u"]}"_s;
}

bool TJSONDB::ZeroDataToCds(const QString& aValues, TClientDataSet& cdsData)
{
    const QJsonDocument doc = parse(aValues);
    if (!doc.isObject())
        throw EConvertError(u"JSON 不是对象"_s);
    // A missing "data", or one that is not an array, reads as an empty array: nothing is appended
    // and the result is still true.
    const QJsonArray data = doc.object().value(u"data"_s).toArray();
    ensureOpen(cdsData);
    for (const QJsonValue& element : data) {
        const QJsonObject o = element.toObject();
        cdsData.Append();
        try {
            for (auto it = o.begin(); it != o.end(); ++it) {
                TField* f = cdsData.FieldByName(it.key());
                if (isText(f->DataType()))
                    f->SetAsString(it.value().toString());
                else if (isMoney(f->DataType()))
                    f->SetAsCurrency(Currency::fromString(it.value().toString()));
            }
        } catch (...) {
            // Cancelling before the rethrow keeps a half-filled record from staying in the
            // dataset, for example when FieldByName finds no such field.
            cdsData.Cancel();
            throw;
        }
        cdsData.Post();
    }
    return true;
}

QByteArray TJSONDB::ClientDataSetCurrentToJSON(TClientDataSet& srcCDS)
{
    if (srcCDS.FieldCount() == 0 && srcCDS.FieldDefs().empty())
        return "{}";
    ensureOpen(srcCDS);
    ControlsOff off(srcCDS);
    return recordObject(srcCDS).toUtf8();
}

QByteArray TJSONDB::ClientDataSetToJSON(TClientDataSet& srcCDS)
{
    ensureOpen(srcCDS);
    ControlsOff off(srcCDS);
    QStringList records;
    // Without fields or data the dataset is still closed here; the walk is then skipped and the
    // result is "[]".
    if (srcCDS.Active())
        for (srcCDS.First(); !srcCDS.Eof(); srcCDS.Next())
            records << recordObject(srcCDS);
    return (u'[' + records.join(u',') + u']').toUtf8();
}

bool TJSONDB::JsonToCDS(const QString& jsonArr, TClientDataSet& dstCDS)
{
    return load(jsonArr, dstCDS, false);
}

void TJSONDB::JsonToClientDataSet(const QString& jsonArr, TClientDataSet& dstCDS)
{
    load(jsonArr, dstCDS, true);
}

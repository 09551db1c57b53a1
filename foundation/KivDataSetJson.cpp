#include "KivDataSetJson.h"

#include "Currency.h"
#include "DateTime.h"
#include "Exception.h"
#include "dataset/ClientDataSet.h"

#include <QHash>
#include <QJsonDocument>
#include <QJsonValue>

#include <vector>

using namespace Qt::StringLiterals;

namespace KivDataSetJson {

const QString kDateTimeFormat = u"yyyy-MM-dd HH:mm:ss"_s;

bool travels(const TField& f)
{
    return f.FieldKind() == fkData || f.FieldKind() == fkInternalCalc;
}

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
        return QJsonValue(f.AsDateTime().toDateTime().toString(kDateTimeFormat));
    case ftDate:
        return QJsonValue(f.AsDateTime().date().toString(u"yyyy-MM-dd"_s));
    case ftTime:
        return QJsonValue(f.AsDateTime().time().toString(u"HH:mm:ss"_s));
    case ftBlob:
        return QJsonValue(QString::fromLatin1(f.AsBytes().toBase64()));
    default:
        return QJsonValue(f.AsString());
    }
}

[[noreturn]] void refuse(const QString& aKey, const QJsonValue& aValue)
{
    const QString shown = aValue.isString()
                              ? aValue.toString().left(40)
                              : QString::fromUtf8(QJsonDocument(QJsonArray{aValue})
                                                      .toJson(QJsonDocument::Compact))
                                    .mid(1)
                                    .chopped(1)
                                    .left(40);
    throw EConvertError(u"返回内容中\"%1\"的值\"%2\"无效"_s.arg(aKey.left(40), shown));
}

Currency amountOf(const QString& aKey, const QJsonValue& v)
{
    if (v.isDouble()) {
        const double d = v.toDouble();
        if (!(d > -9.2e14 && d < 9.2e14))
            refuse(aKey, v);
        return Currency::fromDouble(d);
    }
    if (v.isString())
        if (const std::optional<Currency> c = Currency::parse(v.toString().trimmed()))
            return *c;
    refuse(aKey, v);
}

TDateTime dateTimeOf(const QString& aKey, const QJsonValue& v)
{
    if (!v.isString())
        refuse(aKey, v);
    const QString s = v.toString().trimmed();
    for (const QString& format : {kDateTimeFormat, u"yyyy-MM-ddTHH:mm:ss"_s,
                                  u"yyyy-MM-ddTHH:mm:ss.zzz"_s, u"yyyy-MM-dd"_s}) {
        const QDateTime at = QDateTime::fromString(s.left(format.size()), format);
        if (at.isValid())
            return TDateTime::fromDateTime(at);
    }
    const QTime t = QTime::fromString(s, u"HH:mm:ss"_s);
    if (t.isValid())
        return TDateTime::fromTime(t);
    refuse(aKey, v);
}

void fill(TField& f, const QString& aKey, const QJsonValue& v)
{
    if (v.isNull() || v.isUndefined()) {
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
                refuse(aKey, v);
            f.SetAsLargeInt(qint64(d));
            return;
        }
        bool ok = false;
        const qint64 n = v.isString() ? v.toString().trimmed().toLongLong(&ok) : 0;
        if (!ok)
            refuse(aKey, v);
        f.SetAsLargeInt(n);
        return;
    }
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
            refuse(aKey, v);
        return;
    case ftFloat:
        if (!v.isDouble())
            refuse(aKey, v);
        f.SetAsFloat(v.toDouble());
        return;
    case ftCurrency:
    case ftFMTBcd:
        f.SetAsCurrency(amountOf(aKey, v));
        return;
    case ftDateTime:
    case ftDate:
    case ftTime:
        f.SetAsDateTime(dateTimeOf(aKey, v));
        return;
    case ftBlob:
        if (!v.isString())
            refuse(aKey, v);
        f.SetAsBytes(QByteArray::fromBase64(v.toString().toLatin1()));
        return;
    default: {
        QString text;
        if (v.isString())
            text = v.toString();
        else if (v.isDouble())
            text = QString::number(v.toDouble(), 'g', 15);
        else if (v.isBool())
            text = v.toBool() ? u"true"_s : u"false"_s;
        else
            refuse(aKey, v);
        try {
            f.SetAsString(text);
        } catch (const std::exception&) {
            refuse(aKey, v);
        }
    }
    }
}

// The fields by their keys in lower case: the JSON key and "F_" + key.
QHash<QString, TField*> fieldsByKey(const TClientDataSet& aDataSet)
{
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

void appendRow(TClientDataSet& aDataSet, const QHash<QString, TField*>& aFields,
               const QJsonObject& aObject)
{
    aDataSet.Append();
    try {
        for (auto it = aObject.begin(); it != aObject.end(); ++it) {
            TField* f = aFields.value(it.key().toLower());
            if (f)
                fill(*f, it.key(), it.value());
        }
        aDataSet.Post();
    } catch (...) {
        aDataSet.Cancel();
        throw;
    }
}

QJsonDocument parsed(const QString& aText)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(aText.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        throw EConvertError(u"非法的返回内容"_s);
    return doc;
}

} // namespace KivDataSetJson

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
    return QString::fromUtf8(
        QJsonDocument(DataSetToJsonObject(aDataSet)).toJson(QJsonDocument::Compact));
}

QJsonArray DataSetToJsonArray(TClientDataSet& aDataSet)
{
    QJsonArray rows;
    if (!aDataSet.Active())
        return rows;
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
    return QString::fromUtf8(
        QJsonDocument(DataSetToJsonArray(aDataSet)).toJson(QJsonDocument::Compact));
}

void JsonObjectToDataSet(TClientDataSet& aDataSet, const QJsonObject& aObject)
{
    KivDataSetJson::appendRow(aDataSet, KivDataSetJson::fieldsByKey(aDataSet), aObject);
    aDataSet.MergeChangeLog();
}

void JsonArrayToDataSet(TClientDataSet& aDataSet, const QJsonArray& aArray)
{
    const QHash<QString, TField*> fields = KivDataSetJson::fieldsByKey(aDataSet);
    std::vector<TBookmark> appended;
    try {
        for (const QJsonValue& v : aArray) {
            if (!v.isObject())
                throw EConvertError(u"非法的返回内容"_s);
            KivDataSetJson::appendRow(aDataSet, fields, v.toObject());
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

void LoadDataSetFromJsonObject(TClientDataSet& aDataSet, const QString& aText)
{
    const QJsonDocument doc = KivDataSetJson::parsed(aText);
    if (!doc.isObject())
        throw EConvertError(u"非法的返回内容"_s);
    JsonObjectToDataSet(aDataSet, doc.object());
}

void LoadDataSetFromJsonArray(TClientDataSet& aDataSet, const QString& aText)
{
    const QJsonDocument doc = KivDataSetJson::parsed(aText);
    if (!doc.isArray())
        throw EConvertError(u"非法的返回内容"_s);
    JsonArrayToDataSet(aDataSet, doc.array());
}

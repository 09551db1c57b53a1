#include "KivDataSetJson.h"

#include "Currency.h"
#include "DateTime.h"
#include "Exception.h"
#include "dataset/ClientDataSet.h"

#include <QHash>
#include <QJsonDocument>
#include <QJsonValue>

#include <cmath>
#include <vector>

using namespace Qt::StringLiterals;

namespace KivDataSetJson {

QString dateText(const QDate& d);
QString timeText(const QTime& t);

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

[[noreturn]] void refuse(const QString& aKey, const QJsonValue& aValue)
{
    const QString shown =
        aValue.isString()
            ? aValue.toString().left(40)
            : QString::fromUtf8(QJsonDocument(QJsonArray{aValue}).toJson(QJsonDocument::Compact))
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
    if (s.size() < aAt + 8 || s[aAt + 2] != u':' || s[aAt + 5] != u':')
        return {};
    int ms = 0;
    if (s.size() > aAt + 8) {
        if (s[aAt + 8] != u'.' || s.size() > aAt + 12)
            return {};
        const QStringView fraction = s.mid(aAt + 9);
        ms = digits(s, aAt + 9, int(fraction.size()));
        for (qsizetype i = fraction.size(); i < 3; ++i)
            ms *= 10;
    }
    const int h = digits(s, aAt, 2);
    const int m = digits(s, aAt + 3, 2);
    const int sec = digits(s, aAt + 6, 2);
    if (ms < 0 || !QTime::isValid(h, m, sec, ms))
        return {};
    return QTime(h, m, sec, ms);
}

TDateTime dateTimeOf(const QString& aKey, const QJsonValue& v)
{
    if (!v.isString())
        refuse(aKey, v);
    const QString s = v.toString().trimmed();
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

void appendEscaped(QString& out, QStringView text)
{
    out += u'"';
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
            out += QString::number(f->AsLargeInt());
            break;
        case ftBoolean:
            out += f->AsBoolean() ? u"true"_s : u"false"_s;
            break;
        case ftFloat: {
            const double d = f->AsFloat();
            out += std::isfinite(d) ? QString::number(d, 'g', 17) : u"null"_s;
            break;
        }
        case ftCurrency:
        case ftFMTBcd:
            out += f->AsCurrency().toString();
            break;
        case ftDateTime:
        case ftDate:
        case ftTime:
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
    const auto keys = KivDataSetJson::keysOf(aDataSet);
    QString out;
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

#pragma once

#include "OleVariant.h"
#include "ParameterRecord.h"

#include <QStringList>

#include <functional>
#include <optional>

// Reads one parameter row by its id and turns its text value into a type.
// The rows come from a lookup: the text value of the row whose id is exactly
// the given one, nullopt when there is none; a lookup that cannot read its
// rows at all (a closed dataset) throws, and that reaches the caller.
class TParameterReader
{
public:
    using Lookup = std::function<std::optional<QString>(const QString& id)>;

    explicit TParameterReader(Lookup lookup) : m_lookup(std::move(lookup)) {}

    bool GetBooleanByID(const QString& aID) const;
    int GetIntegerByID(const QString& aID) const;
    Currency GetFloatByID(const QString& aID) const;
    QString GetStringByID(const QString& aID) const;

    // The four readers by their names ("GetBooleanByID" ...), as the loaders
    // pick them by a field's type. Throws EConvertError for any other name.
    OleVariant callByName(const QString& readerName, const QString& aID) const;
    static QString readerNameFor(ParameterType type);

private:
    Lookup m_lookup;
};

// How a load reports a field it could not set: the shop load lists the
// reader's name when the reader failed and the field's name when the value
// did not convert; the system load lists the field's name followed directly
// by the value's text.
enum class ParameterLoadStyle { Shop, System };

// Sets every member of target from the row of the same name. A member that
// cannot be read or set keeps its value and adds a line to the result; the
// load never stops on one.
template <class Record>
QStringList fillParameterRecord(Record& target, const TParameterReader& reader,
                                ParameterLoadStyle style)
{
    QStringList errors;
    for (const ParameterField<Record>& field : ParameterRecord<Record>::fields()) {
        const QString readerName = TParameterReader::readerNameFor(field.type);
        OleVariant value{QString()};
        try {
            value = reader.callByName(readerName, field.name);
        } catch (const std::exception&) {
            errors << readerName;
            value = OleVariant(QString());
        }
        try {
            setParameterField(target, field, value);
        } catch (const std::exception&) {
            errors << (style == ParameterLoadStyle::Shop ? field.name
                                                         : field.name + value.toString());
        }
    }
    return errors;
}

// Writes the error list of a load to path: the heading, then one entry a line,
// in GBK; replaces an earlier file. Nothing is written when entries is empty,
// so an earlier file stays. Returns false when the file cannot be written.
bool writeParameterErrorFile(const QString& path, const QString& heading,
                             const QStringList& entries);
// "<now> 店内参数错误列表:" and "<now> 系统参数错误列表:", the time in the
// station's short date and long time form.
QString parameterErrorHeading(ParameterLoadStyle style);

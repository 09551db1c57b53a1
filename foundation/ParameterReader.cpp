/*
 * Turns parameter rows, fetched as text through the injected lookup, into typed values, and writes
 * the list of fields a load could not set. The boolean, integer and currency readers answer a
 * missing row and unreadable text alike, with false or zero, so a caller cannot tell the two
 * apart. readerNameFor yields the names that callByName accepts, and the two must change together.
 */
#include "ParameterReader.h"

#include "DateTime.h"
#include "Exception.h"
#include "Gbk.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

using namespace Qt::StringLiterals;

bool TParameterReader::GetBooleanByID(const QString& aID) const
{
    const auto v = m_lookup(aID);
    return v && parameterTextToBoolean(*v);
}

int TParameterReader::GetIntegerByID(const QString& aID) const
{
    const auto v = m_lookup(aID);
    return v ? parameterTextToInteger(*v) : 0;
}

Currency TParameterReader::GetFloatByID(const QString& aID) const
{
    const auto v = m_lookup(aID);
    return v ? parameterTextToCurrency(*v) : Currency();
}

QString TParameterReader::GetStringByID(const QString& aID) const
{
    return m_lookup(aID).value_or(QString());
}

QString TParameterReader::readerNameFor(ParameterType type)
{
    switch (type) {
    case ParameterType::Boolean: return u"GetBooleanByID"_s;
    case ParameterType::Integer: return u"GetIntegerByID"_s;
    case ParameterType::Currency: return u"GetFloatByID"_s;
    case ParameterType::String: return u"GetStringByID"_s;
    }
    // Reached only by a value outside the enumeration; callByName then throws on the empty name.
    return {};
}

OleVariant TParameterReader::callByName(const QString& readerName, const QString& aID) const
{
    if (readerName == u"GetBooleanByID"_s)
        return OleVariant(GetBooleanByID(aID));
    if (readerName == u"GetIntegerByID"_s)
        return OleVariant(GetIntegerByID(aID));
    if (readerName == u"GetFloatByID"_s)
        return OleVariant(GetFloatByID(aID));
    if (readerName == u"GetStringByID"_s)
        return OleVariant(GetStringByID(aID));
    throw EConvertError(u"没有读取方法 %1"_s.arg(readerName));
}

QString parameterErrorHeading(ParameterLoadStyle style)
{
    const QString now = Clock::currentDateTime().toString(u"yyyy/M/d H:mm:ss"_s);
    return now
           + (style == ParameterLoadStyle::Shop ? u" 店内参数错误列表:"_s : u" 系统参数错误列表:"_s);
}

bool writeParameterErrorFile(const QString& path, const QString& heading,
                             const QStringList& entries)
{
    if (entries.isEmpty())
        return true;
    QDir().mkpath(QFileInfo(path).absolutePath());
    // QSaveFile writes to a temporary file and replaces path only in commit(), so a failure midway
    // leaves the earlier file whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QString text = heading + u"\r\n"_s;
    for (const QString& e : entries)
        text += e + u"\r\n"_s;
    // A failed write is remembered by QSaveFile and makes commit() return false.
    file.write(Gbk::encode(text));
    return file.commit();
}

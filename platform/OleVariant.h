#pragma once

#include "Currency.h"
#include "DateTime.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>
#include <variant>

class DataPacket; // platform/dataset/DataPacket.h

// The value that server methods take and return: null, a scalar, or a client
// dataset's data packet (rows and, for a delta, the change log). A packet is
// held by shared pointer to immutable rows, so handing one from a dataset to a
// call or to another dataset costs nothing until someone writes.
class OleVariant
{
public:
    enum class Type { Null, Bool, Int, Int64, Double, Currency, DateTime, String, Bytes, Packet };

    OleVariant() = default;
    OleVariant(std::nullptr_t) {}
    OleVariant(bool v) : m_value(v) {}
    OleVariant(int v) : m_value(v) {}
    OleVariant(qint64 v) : m_value(v) {}
    OleVariant(double v) : m_value(v) {}
    OleVariant(Currency v) : m_value(v) {}
    OleVariant(TDateTime v) : m_value(v) {}
    OleVariant(const QString& v) : m_value(v) {}
    OleVariant(const char16_t* v) : m_value(QString::fromUtf16(v)) {}
    OleVariant(const QByteArray& v) : m_value(v) {}
    OleVariant(std::shared_ptr<const DataPacket> packet)
    {
        if (packet)
            m_value = std::move(packet);
    }

    Type type() const { return Type(m_value.index()); }
    bool isNull() const { return type() == Type::Null; }
    bool isPacket() const { return type() == Type::Packet; }

    bool toBool() const;
    int toInt() const;
    qint64 toInt64() const;
    double toDouble() const;
    Currency toCurrency() const;
    TDateTime toDateTime() const;
    QString toString() const;
    QByteArray toBytes() const;

    // The exact conversions, for values that will be stored or that came over
    // the wire: nullopt instead of a made-up value. An amount is an integer, an
    // amount, a finite double within range or a text Currency::parse takes; an
    // integer is any of those without decimals (a bool counts as 0 or 1); a
    // date-time is a date-time, a day count or an ISO text, within
    // TDateTime's span. Null, packets and bytes are none of them.
    std::optional<Currency> exactCurrency() const;
    std::optional<qint64> exactInteger() const;
    std::optional<TDateTime> exactDateTime() const;
    // Null when the value is not a packet.
    std::shared_ptr<const DataPacket> packet() const;

    // For places that speak QVariant (models, JSON); a packet becomes null.
    QVariant toVariant() const;

    friend bool operator==(const OleVariant& a, const OleVariant& b) { return a.m_value == b.m_value; }

private:
    std::variant<std::monostate, bool, int, qint64, double, Currency, TDateTime, QString,
                 QByteArray, std::shared_ptr<const DataPacket>>
        m_value;
};

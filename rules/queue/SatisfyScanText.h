#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// The satisfaction card's QR text as the scanner sends it, outside input read with nothing
// but Qt Core: <Kiv Command="SatisfyCard">Base64</Kiv>, the Base64 text (UTF-8) being
// "technician line,worker number,statistic flag".

// The bytes of the data events into whole scanner texts: a text ends with "</Kiv>", however
// many events it took to arrive. At most MaxBytes wait for their end; more is dropped (the
// caller logs it), so that noise on the line never fills the station's memory.
class TSatisfyScanBuffer
{
public:
    static constexpr qsizetype MaxBytes = 4096;
    // The texts these bytes complete, in order (each byte is the character of its code);
    // oDropped counts the bytes thrown away.
    QStringList Append(const QByteArray& aBytes, qsizetype* oDropped = nullptr);
    qsizetype Pending() const { return m_pending.size(); }

private:
    QByteArray m_pending;
};

struct TSatisfyScanCard
{
    QString ConsumeWorkerID;
    QString WorkerID; // the worker number, as printed
    bool IsStatisticCard = false;
};

// The scanner text's kind (its Command) and decoded payload; the kind "非法二维码数据" for a
// text that is not a scanner text.
struct TSatisfyScanCode
{
    QString Command;
    QString Info;
};
TSatisfyScanCode DecodeScanCode(const QString& aText);

// The card of a scanner text; none for any text that is not a satisfaction card's or names
// no technician line.
std::optional<TSatisfyScanCard> SatisfyCardOfText(const QString& aText);

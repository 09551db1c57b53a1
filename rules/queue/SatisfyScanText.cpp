/*
 * Turns raw scanner bytes into satisfaction cards in three steps: Append cuts the stream at the
 * end marker, DecodeScanCode extracts the command and the Base64 payload, and SatisfyCardOfText
 * splits the payload into a card. Only the buffer keeps state between calls.
 */
#include "SatisfyScanText.h"

using namespace Qt::StringLiterals;

QStringList TSatisfyScanBuffer::Append(const QByteArray& aBytes, qsizetype* oDropped)
{
    static const QByteArray end = "</Kiv>";
    QStringList texts;
    qsizetype dropped = 0;
    m_pending += aBytes;
    // The search covers all pending bytes, so a marker split over two events is found once its
    // rest arrives.
    for (qsizetype at = m_pending.indexOf(end); at >= 0; at = m_pending.indexOf(end)) {
        texts << QString::fromLatin1(m_pending.left(at + end.size()));
        m_pending.remove(0, at + end.size());
    }
    // With 5000 bytes pending and the last "<Kiv" at 4900, 4900 are dropped and 100 kept. A start
    // at 0 means the unfinished text itself is too long, so everything goes.
    if (m_pending.size() > MaxBytes) {
        // What waits this long for its end is no scan; a tail that starts a text is kept.
        const qsizetype start = m_pending.lastIndexOf("<Kiv");
        const bool keepTail = start > 0 && m_pending.size() - start <= MaxBytes;
        dropped = keepTail ? start : m_pending.size();
        m_pending = keepTail ? m_pending.mid(start) : QByteArray();
    }
    if (oDropped)
        *oDropped = dropped;
    return texts;
}

TSatisfyScanCode DecodeScanCode(const QString& aText)
{
    const QString illegal = u"非法二维码数据"_s;
    TSatisfyScanCode code;
    if (!aText.contains(u"<Kiv Command"_s) || !aText.contains(u"</Kiv>"_s)) {
        code.Command = illegal;
        return code;
    }
    // By position, as the cards are printed: the command between the first two quotes, the
    // payload between the next ">" and the "<" after it.
    const qsizetype firstQuote = aText.indexOf(u'"');
    const qsizetype secondQuote = firstQuote < 0 ? -1 : aText.indexOf(u'"', firstQuote + 1);
    if (secondQuote > firstQuote)
        code.Command = aText.mid(firstQuote + 1, secondQuote - firstQuote - 1);
    if (firstQuote >= 0) {
        const qsizetype open = aText.indexOf(u'>', firstQuote + 1);
        const qsizetype close = open < 0 ? -1 : aText.indexOf(u'<', open + 1);
        if (open >= 0 && close > open)
            code.Info = QString::fromUtf8(
                QByteArray::fromBase64(aText.mid(open + 1, close - open - 1).trimmed().toLatin1()));
    }
    // Missing or empty quotes end here too, so Command is never empty for the caller.
    if (code.Command.isEmpty())
        code.Command = illegal;
    return code;
}

std::optional<TSatisfyScanCard> SatisfyCardOfText(const QString& aText)
{
    const TSatisfyScanCode code = DecodeScanCode(aText);
    if (code.Command != u"SatisfyCard"_s)
        return std::nullopt;
    TSatisfyScanCard card;
    const QStringList parts = code.Info.split(u',');
    card.ConsumeWorkerID = parts.value(0).trimmed();
    card.WorkerID = parts.value(1).trimmed();
    // "7,12,1" sets the flag; "7,12,1,0" does not, because everything after the second comma must
    // equal "1". A bare "7" is still a card, with an empty WorkerID.
    card.IsStatisticCard = parts.size() > 2 && parts.mid(2).join(u',') == u"1"_s;
    if (card.ConsumeWorkerID.isEmpty())
        return std::nullopt;
    return card;
}

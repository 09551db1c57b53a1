/*
 * Turns a station's byte stream into lines and decides what each line asks for. The reader keeps
 * its state between calls, while the classifier keeps none and judges a cleaned copy of the line.
 * Fixed words are tested first, then identities, and whatever is left must parse as an XML
 * envelope.
 */
#include "RelayLines.h"

#include "Gbk.h"

#include <QStringList>
#include <QXmlStreamReader>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

const QStringList kIdentities = {u"MainEXE"_s,     u"ZIREDUVU"_s,     u"KivService"_s,
                                 u"RestService"_s, u"KivCallSmart"_s, u"KivHttpService"_s};

// What the line says once the control characters the stations strip are gone.
QByteArray cleaned(const QByteArray& line)
{
    QByteArray out;
    out.reserve(line.size());
    // The cast matters where char is signed: GBK bytes from 0x80 up would be negative and dropped
    // with the control characters.
    for (const char c : line)
        if (static_cast<unsigned char>(c) > 13)
            out.append(c);
    return out;
}

// The envelope's command number, or -1 when the text is not an envelope.
int envelopeCommand(const QString& xml)
{
    QXmlStreamReader r(xml.toUtf8());
    if (!r.readNextStartElement() || r.name() != u"KivServiceData")
        return -1;
    int command = -1;
    // If Command occurs more than once, the last one counts.
    while (r.readNextStartElement()) {
        if (r.name() == u"Command") {
            bool ok = false;
            command = r.readElementText().trimmed().toInt(&ok);
            if (!ok)
                command = -1;
        } else {
            r.skipCurrentElement();
        }
    }
    // Reads on to the end of the text, so an error after the root element also makes the line
    // invalid.
    while (!r.atEnd())
        r.readNext();
    return r.hasError() ? -1 : command;
}

// Room-state announcement data and main-window prompts.
bool goesBackToSender(int command)
{
    return command == 9 || command == 31;
}

} // namespace

bool TRelayLineReader::feed(QByteArrayView data,
                            const std::function<bool(const QByteArray&)>& onLine,
                            const std::function<void()>& onOverlong)
{
    for (const char c : data) {
        if (m_discarding) {
            if (c == '\n' && m_lastCr)
                m_discarding = false;
            m_lastCr = c == '\r';
            continue;
        }
        // A lone LF or CR stays in the line. The CR may have come with an earlier call, as the
        // buffer still holds it.
        if (c == '\n' && m_buffer.endsWith('\r')) {
            m_buffer.chop(1);
            if (!onLine(std::exchange(m_buffer, {})))
                return false;
            continue;
        }
        m_buffer.append(c);
        // A CR one past the limit may still end a line of exactly the limit.
        const bool pendingCr = m_buffer.size() == m_maxLineLength + 1 && m_buffer.endsWith('\r');
        if (m_buffer.size() > m_maxLineLength && !pendingCr) {
            m_discarding = true;
            // Matters for a line of exactly the limit followed by CR CR LF: the second CR starts
            // the discarding, and the LF must still end it.
            m_lastCr = m_buffer.endsWith('\r');
            m_buffer.clear();
            onOverlong();
        }
    }
    return true;
}

TRelayLine classifyRelayLine(const QByteArray& line)
{
    TRelayLine out;
    const QByteArray word = cleaned(line);
    if (word.trimmed().isEmpty())
        return out;
    if (word == "TestServer") {
        out.kind = TRelayLine::Kind::TestServer;
        return out;
    }
    if (word == "WHOISKIV") {
        out.kind = TRelayLine::Kind::WhoIs;
        return out;
    }
    const QString text = Gbk::decode(word);
    if (kIdentities.contains(text)) {
        out.kind = TRelayLine::Kind::Identity;
        out.identity = text;
        return out;
    }
    // The prefix is 8 characters long and is no part of the XML.
    const QString xml = text.startsWith(u"<KivNew>"_s) ? text.mid(8) : text;
    out.command = envelopeCommand(xml);
    // A negative number in a well-formed envelope is invalid too; command 0 is relayed.
    if (out.command < 0)
        out.kind = TRelayLine::Kind::Invalid;
    else
        out.kind = goesBackToSender(out.command) ? TRelayLine::Kind::RelayBack
                                                 : TRelayLine::Kind::Relay;
    return out;
}

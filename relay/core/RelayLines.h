#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>

// Cuts what one station sends into its message lines: each ends with CR LF,
// which the line does not keep. A line longer than the limit (MaxLineLength
// unless told otherwise) is dropped up to its CR LF; the lines after it come
// through.
class TRelayLineReader
{
public:
    static constexpr qsizetype MaxLineLength = 65536;

    explicit TRelayLineReader(qsizetype maxLineLength = MaxLineLength)
        : m_maxLineLength(maxLineLength)
    {
    }

    // onLine gets every complete line and returns false to stop reading (the
    // station is gone); onOverlong is told once of each dropped line. The
    // bytes may come in any pieces: a line cut between two calls is kept.
    // False when onLine stopped it.
    bool feed(QByteArrayView data, const std::function<bool(const QByteArray&)>& onLine,
              const std::function<void()>& onOverlong);

    // The bytes of a line that has not ended yet.
    qsizetype pending() const { return m_buffer.size(); }
    bool discarding() const { return m_discarding; }

private:
    qsizetype m_maxLineLength;
    QByteArray m_buffer;
    bool m_discarding = false;
    bool m_lastCr = false;
};

// What a message line asks of the relay.
struct TRelayLine
{
    enum class Kind
    {
        Blank,      // nothing but blanks and control characters: ignored
        TestServer, // the keep-alive, answered with itself
        WhoIs,      // the relay's own question coming back: ignored
        Identity,   // a station says what it is
        Invalid,    // no envelope: answered with "非法数据包"
        Relay,      // an envelope for the other stations
        RelayBack   // an envelope for the other stations and the sender
    };
    Kind kind = Kind::Blank;
    QString identity; // for Identity
    int command = -1; // the envelope's command, for Relay and RelayBack
};

// Reads one line (GBK text, control characters as the stations strip them)
// without changing it; the relay passes the line on as it came.
TRelayLine classifyRelayLine(const QByteArray& line);

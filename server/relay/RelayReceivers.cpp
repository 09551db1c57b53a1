/*
 * Keeps a process-wide list of text and prompt receivers and hands each delivery to the first one
 * that matches. Both kinds share one list and one handle counter, and the variant tells them
 * apart. The list has no lock, so registering and delivering belong on one thread. Texts for the
 * separate program bypass the list and go through a short-lived local socket.
 */
#include "RelayReceivers.h"

#include "Gbk.h"

#include <QLocalSocket>

#include <variant>

using namespace Qt::StringLiterals;

namespace {

struct Entry
{
    int handle;
    QString className;
    QString caption;
    std::variant<TRelayReceivers::TextReceiver, TRelayReceivers::PromReceiver> receiver;
};

QList<Entry>& entries()
{
    static QList<Entry> list;
    return list;
}

// Incremented before use, so handles start at 1 and 0 is never issued. clear() does not reset it,
// so an old handle cannot remove a later receiver.
int& nextHandle()
{
    static int handle = 0;
    return handle;
}

QString& socketName()
{
    static QString name = u"TSnapServerMainForm"_s;
    return name;
}

} // namespace

int TRelayReceivers::registerText(const QString& className, const QString& caption,
                                  TextReceiver receiver)
{
    const int handle = ++nextHandle();
    entries().append({handle, className, caption, std::move(receiver)});
    return handle;
}

int TRelayReceivers::registerProm(const QString& className, const QString& caption,
                                  PromReceiver receiver)
{
    const int handle = ++nextHandle();
    entries().append({handle, className, caption, std::move(receiver)});
    return handle;
}

// An unknown or already removed handle changes nothing.
void TRelayReceivers::unregister(int handle)
{
    entries().removeIf([handle](const Entry& e) { return e.handle == handle; });
}

void TRelayReceivers::clear()
{
    entries().clear();
}

bool TRelayReceivers::deliverText(const QString& className, const QString& captionEnd,
                                  const QString& text)
{
    // A copy: a receiver may register or unregister while it runs.
    const QList<Entry> list = entries();
    for (const Entry& e : list) {
        const auto* receiver = std::get_if<TextReceiver>(&e.receiver);
        // The class must match exactly, the caption only at its end: "(二)" picks the second screen
        // whatever precedes it. An empty captionEnd matches any caption.
        if (receiver && e.className == className && e.caption.endsWith(captionEnd)) {
            (*receiver)(text);
            return true;
        }
    }
    return false;
}

bool TRelayReceivers::deliverProm(const QString& className, const TMainPromData& data)
{
    // Copied for the same reason as in deliverText; the copy also keeps the running receiver alive
    // if it unregisters itself.
    const QList<Entry> list = entries();
    for (const Entry& e : list) {
        const auto* receiver = std::get_if<PromReceiver>(&e.receiver);
        if (receiver && e.className == className && !e.caption.isEmpty()) {
            (*receiver)(data);
            return true;
        }
    }
    return false;
}

QString TRelayReceivers::snapServerSocketName()
{
    return socketName();
}

void TRelayReceivers::setSnapServerSocketName(const QString& name)
{
    socketName() = name;
}

// Blocks the caller for up to about 100 ms to connect and 500 ms to write. True means that the
// socket reported bytes written; the peer sends no acknowledgement.
bool TRelayReceivers::deliverToSnapServer(const QString& text)
{
    QLocalSocket socket;
    socket.connectToServer(socketName(), QIODevice::WriteOnly);
    // A local peer answers at once or is not there; never hold the desk up.
    if (!socket.waitForConnected(100))
        return false;
    QByteArray bytes = Gbk::encode(text);
    // The zero byte marks the end of the text for the reader.
    bytes.append('\0');
    socket.write(bytes);
    const bool written = socket.waitForBytesWritten(500);
    socket.disconnectFromServer();
    return written;
}

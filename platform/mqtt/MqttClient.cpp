/*
 * Runs a libmosquitto client on a thread of its own and passes what happens there to receivers
 * through their event loops. run() drives the cycle of connecting, looping and waiting; the
 * library calls the static callbacks from inside mosquitto_loop, and these forward to connected(),
 * disconnected() and deliver(). Since publish() and subscribe() may be called from other threads,
 * the connection state is atomic and the two lists are used under m_mutex. The stop flag has a
 * separate mutex, paired with the condition variable that cuts a wait short.
 */
#include "MqttClient.h"

#include <QMetaObject>

#include <mosquitto.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <mutex>

using namespace Qt::StringLiterals;

namespace {

void initLibrary()
{
    // mosquitto_lib_init is the one call of the library that is not thread-safe.
    static std::once_flag once;
    std::call_once(once, [] { mosquitto_lib_init(); });
}

QString errorText(int rc)
{
    // This code only says that a system call failed; the reason is in errno, which a later call on
    // the same thread may overwrite.
    if (rc == MOSQ_ERR_ERRNO)
        return QString::fromLocal8Bit(strerror(errno));
    return QString::fromUtf8(mosquitto_strerror(rc));
}

} // namespace

MqttClient::MqttClient(MqttSettings settings, Log log)
    : m_settings(std::move(settings)), m_log(std::move(log))
{
    initLibrary();
    // A generated id and a clean session: every start is a new client, and
    // nothing is kept for it on the broker while it is away.
    m_mosq = mosquitto_new(nullptr, true, this);
    // Our own thread runs the client; publishing comes from the owner's.
    mosquitto_threaded_set(m_mosq, true);
    // The this given to mosquitto_new comes back as self in the callbacks, which is how the static
    // functions find their object.
    mosquitto_connect_callback_set(m_mosq, &MqttClient::connectCallback);
    mosquitto_disconnect_callback_set(m_mosq, &MqttClient::disconnectCallback);
    mosquitto_message_callback_set(m_mosq, &MqttClient::messageCallback);
}

MqttClient::~MqttClient()
{
    // The thread has to end before the handle is destroyed, because run() uses m_mosq up to its
    // end.
    stop();
    mosquitto_destroy(m_mosq);
}

void MqttClient::start()
{
    if (m_thread.joinable())
        return;
    {
        // Cleared before the thread exists: after an earlier stop() the flag is still true, and
        // the new run() would leave at once.
        std::lock_guard lock(m_waitMutex);
        m_stopping = false;
    }
    m_thread = std::thread([this] { run(); });
}

void MqttClient::stop()
{
    if (!m_thread.joinable())
        return;
    {
        // Set under the mutex run() waits with, so the change cannot fall between its check of the
        // flag and its going to sleep, where the notify would be lost.
        std::lock_guard lock(m_waitMutex);
        m_stopping = true;
    }
    m_wait.notify_all();
    m_thread.join();
}

// Connects without blocking, runs the client until the connection fails, then
// waits (doubling, up to the last wait) and tries again; a refused first
// attempt is the same as a connection lost later.
void MqttClient::run()
{
    const QByteArray host = m_settings.host.toUtf8();
    bool first = true;
    int delay = std::max(1, m_settings.reconnectMinSecs);
    auto stopping = [this] {
        std::lock_guard lock(m_waitMutex);
        return m_stopping;
    };
    while (!stopping()) {
        // connected() raises this count from inside the loop below. A changed count shows that the
        // broker accepted us, even though m_connected is false again by the time it is compared.
        const int connects = m_connects;
        int rc = first ? mosquitto_connect_async(m_mosq, host.constData(), m_settings.port,
                                                 m_settings.keepAliveSecs)
                       : mosquitto_reconnect_async(m_mosq);
        first = false;
        // The 100 ms timeout bounds the wait for traffic, so that stopping() is looked at
        // regularly on a quiet connection.
        while (rc == MOSQ_ERR_SUCCESS && !stopping())
            rc = mosquitto_loop(m_mosq, 100, 1);
        // Covers a loop that ended without the disconnect callback; after the callback it does
        // nothing.
        disconnected();
        if (stopping())
            break;
        if (m_connects != connects)
            delay = std::max(1, m_settings.reconnectMinSecs); // it was up: start the waits again
        logOutage(errorText(rc));
        std::unique_lock lock(m_waitMutex);
        m_wait.wait_for(lock, std::chrono::seconds(delay), [this] { return m_stopping; });
        // With 1 and 30 seconds the waits are 1, 2, 4, 8, 16, 30, 30. The inner max keeps a delay
        // that already exceeds the last wait: with 10 and 5 it stays 10.
        delay = std::min(delay * 2, std::max(delay, m_settings.reconnectMaxSecs));
    }
    mosquitto_disconnect(m_mosq);
    mosquitto_loop(m_mosq, 0, 1);
    disconnected();
}

bool MqttClient::publish(const QString& topic, const QByteArray& payload, int qos, bool retain)
{
    if (!m_connected) {
        logOutage(u"未连接"_s);
        return false;
    }
    const int rc = mosquitto_publish(m_mosq, nullptr, topic.toUtf8().constData(),
                                     int(payload.size()), payload.constData(), qos, retain);
    // A lost connection goes to the log that speaks once per outage; the other errors below are
    // logged for each message.
    if (rc == MOSQ_ERR_NO_CONN || rc == MOSQ_ERR_CONN_LOST || rc == MOSQ_ERR_ERRNO) {
        logOutage(errorText(rc));
        return false;
    }
    if (rc != MOSQ_ERR_SUCCESS) {
        if (m_log)
            m_log(u"MQTT 消息 %1 未发送: %2"_s.arg(topic, errorText(rc)));
        return false;
    }
    return true;
}

void MqttClient::subscribe(const QString& topic, QObject* receiver, Handler handler, int qos)
{
    {
        std::lock_guard lock(m_mutex);
        m_subscriptions.append({topic, qos, receiver, std::move(handler)});
    }
    // Without a connection nothing is sent here; connected() subscribes the stored entries.
    if (m_connected)
        mosquitto_subscribe(m_mosq, nullptr, topic.toUtf8().constData(), qos);
}

void MqttClient::onConnectionChanged(QObject* receiver, std::function<void(bool)> handler)
{
    std::lock_guard lock(m_mutex);
    // A handler added while the connection is up is not told so; it hears of changes from then on.
    m_connectionHandlers.append({receiver, std::move(handler)});
}

void MqttClient::connectCallback(mosquitto*, void* self, int rc)
{
    static_cast<MqttClient*>(self)->connected(rc);
}

void MqttClient::disconnectCallback(mosquitto*, void* self, int)
{
    static_cast<MqttClient*>(self)->disconnected();
}

void MqttClient::messageCallback(mosquitto*, void* self, const mosquitto_message* message)
{
    // Topic and payload are copied because the library frees the message once the callback
    // returns, while the handlers run later.
    static_cast<MqttClient*>(self)->deliver(
        QString::fromUtf8(message->topic),
        QByteArray(static_cast<const char*>(message->payload), message->payloadlen));
}

// On the network thread.
void MqttClient::connected(int rc)
{
    // The broker answered but refused. m_connects stays as it is, so run() goes on lengthening its
    // waits.
    if (rc != 0) {
        logOutage(QString::fromUtf8(mosquitto_connack_string(rc)));
        return;
    }
    QList<std::pair<QByteArray, int>> topics;
    {
        // The topics are copied out so that the library is called without m_mutex held. Entries
        // whose receiver is gone are left out.
        std::lock_guard lock(m_mutex);
        for (const Subscription& s : std::as_const(m_subscriptions)) {
            if (s.receiver)
                topics.append({s.topic.toUtf8(), s.qos});
        }
    }
    for (const auto& [topic, qos] : std::as_const(topics))
        mosquitto_subscribe(m_mosq, nullptr, topic.constData(), qos);
    m_connected = true;
    ++m_connects;
    if (m_outageLogged.exchange(false) && m_log)
        m_log(u"MQTT 已连接 %1:%2"_s.arg(m_settings.host).arg(m_settings.port));
    notifyConnection(true);
}

void MqttClient::disconnected()
{
    // The exchange lets one caller see true, so handlers hear a single false per connection
    // although both run() and the callback come here.
    if (m_connected.exchange(false))
        notifyConnection(false);
}

void MqttClient::deliver(const QString& topic, const QByteArray& payload)
{
    const QByteArray name = topic.toUtf8();
    std::lock_guard lock(m_mutex);
    for (const Subscription& s : std::as_const(m_subscriptions)) {
        bool matches = false;
        mosquitto_topic_matches_sub(s.topic.toUtf8().constData(), name.constData(), &matches);
        if (!matches || !s.receiver)
            continue;
        // Queued even if the receiver lives on this thread: the handler runs after m_mutex is
        // released and may itself call subscribe(). A message on a/b is queued once for each
        // matching entry, such as a/+ and a/#.
        QMetaObject::invokeMethod(
            s.receiver.data(), [handler = s.handler, topic, payload] { handler(topic, payload); },
            Qt::QueuedConnection);
    }
}

void MqttClient::notifyConnection(bool up)
{
    std::lock_guard lock(m_mutex);
    for (const auto& [receiver, handler] : std::as_const(m_connectionHandlers)) {
        if (receiver)
            QMetaObject::invokeMethod(
                receiver.data(), [handler = handler, up] { handler(up); }, Qt::QueuedConnection);
    }
}

void MqttClient::logOutage(const QString& why)
{
    if (m_outageLogged.exchange(true) || !m_log)
        return;
    m_log(u"MQTT 服务器 %1:%2 不可用 (%3), 在后台重新连接"_s.arg(m_settings.host)
              .arg(m_settings.port)
              .arg(why));
}

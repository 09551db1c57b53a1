#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

struct mosquitto;
struct mosquitto_message;

struct MqttSettings
{
    QString host = QStringLiteral("127.0.0.1");
    int port = 1883;
    int keepAliveSecs = 30;
    // Waits between attempts while the broker cannot be reached, doubling
    // from the first to the last.
    int reconnectMinSecs = 1;
    int reconnectMaxSecs = 30;
};

// One connection to an MQTT broker, for the station and the server alike. It
// connects in the background and reconnects whenever the broker goes away;
// nothing the caller does ever waits for the broker. A broker that cannot be
// reached is logged once per outage, not per message.
class MqttClient
{
public:
    using Log = std::function<void(const QString& line)>;
    using Handler = std::function<void(const QString& topic, const QByteArray& payload)>;

    explicit MqttClient(MqttSettings settings, Log log = {});
    ~MqttClient();
    MqttClient(const MqttClient&) = delete;
    MqttClient& operator=(const MqttClient&) = delete;

    // Starts the network thread and the first connection attempt; returns at once.
    void start();
    // Disconnects and ends the network thread.
    void stop();
    bool isConnected() const { return m_connected; }

    // Hands the message to the broker (QoS 0, 1 or 2). False, and nothing is
    // kept, while the broker is not connected: a notice is only worth its
    // moment.
    bool publish(const QString& topic, const QByteArray& payload, int qos = 1, bool retain = false);

    // Every message on topic (MQTT wildcards allowed) is handed to handler on
    // receiver's thread, through its event loop; the subscription is renewed
    // after each reconnect and ends with the receiver.
    void subscribe(const QString& topic, QObject* receiver, Handler handler, int qos = 1);
    // Connects and disconnects, on receiver's thread.
    void onConnectionChanged(QObject* receiver, std::function<void(bool connected)> handler);

private:
    struct Subscription
    {
        QString topic;
        int qos = 1;
        QPointer<QObject> receiver;
        Handler handler;
    };

    static void connectCallback(mosquitto*, void* self, int rc);
    static void disconnectCallback(mosquitto*, void* self, int rc);
    static void messageCallback(mosquitto*, void* self, const mosquitto_message* message);

    void run();
    void connected(int rc);
    void disconnected();
    void deliver(const QString& topic, const QByteArray& payload);
    void notifyConnection(bool up);
    void logOutage(const QString& why);

    MqttSettings m_settings;
    Log m_log;
    mosquitto* m_mosq = nullptr;
    // The network thread: connects, runs the client and waits between attempts.
    std::thread m_thread;
    std::mutex m_waitMutex;
    std::condition_variable m_wait;
    bool m_stopping = false; // under m_waitMutex
    std::atomic<bool> m_connected{false};
    std::atomic<int> m_connects{0};
    // Set when an outage was logged; cleared, with a line, when it ends.
    std::atomic<bool> m_outageLogged{false};
    mutable std::mutex m_mutex; // guards the lists below
    QList<Subscription> m_subscriptions;
    QList<std::pair<QPointer<QObject>, std::function<void(bool)>>> m_connectionHandlers;
};

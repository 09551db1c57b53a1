/*
 * Listens on two MQTT topics and turns matching messages into calls of onRoomState or onParameter.
 * ReadSettings supplies the broker's address, MonitorRoomState opens the client with both
 * subscriptions, and handle filters each message by command and, for room states, by shop. Nothing
 * arrives before MonitorRoomState or after StopMonitor, which the destructor calls too.
 */
#include "RoomStateClient.h"

#include "AppInfo.h"
#include "Kiv.Async.BackgroundWorker.h"
#include "Kiv.Logger.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

using namespace Qt::StringLiterals;

TRoomStateClient::TRoomStateClient(QObject* parent)
    : QObject(parent),
      onRoomState([] { TKivBackgroundWorker::Schedule(1005); }),
      onParameter([] { TKivBackgroundWorker::UpdateBaseDataAndParameter(); }),
      stationShop([] { return gShopID; })
{
}

TRoomStateClient::~TRoomStateClient()
{
    StopMonitor();
}

MqttSettings TRoomStateClient::ReadSettings(const QString& aAppDir, const QString& aServerAddress)
{
    MqttSettings s;
    s.host = aServerAddress.isEmpty() ? u"127.0.0.1"_s : aServerAddress;
    s.port = 1883;
    s.reconnectMinSecs = 5;
    s.reconnectMaxSecs = 5;
    QFile file(QDir(aAppDir).filePath(u"dsDataBase.Connection"_s));
    // The file is optional: without it the defaults above stand.
    if (!file.open(QIODevice::ReadOnly))
        return s;
    while (!file.atEnd()) {
        const QString line = QString::fromLatin1(file.readLine(4096)).trimmed();
        const qsizetype eq = line.indexOf(u'=');
        // Skips lines without "=" and lines with nothing before it. The first "=" divides, so a
        // value may hold more of them; when a key is repeated, the last usable value wins.
        if (eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        if (key.compare(u"MqttHost"_s, Qt::CaseInsensitive) == 0 && !value.isEmpty()) {
            s.host = value;
        } else if (key.compare(u"MqttPort"_s, Qt::CaseInsensitive) == 0) {
            bool ok = false;
            const uint port = value.toUInt(&ok);
            // A bad port leaves the earlier one in place: "70000" is out of range and "abc" is no
            // number, so both keep 1883.
            if (ok && port > 0 && port <= 65535)
                s.port = int(port);
        }
    }
    return s;
}

bool TRoomStateClient::IsCommandOne(const QByteArray& aPayload)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(aPayload, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return false;
    const QJsonValue cmd = doc.object().value(u"cmd"_s);
    // Accepts 1, 1.0, "1" and " 1 "; rejects true, 2 and "01".
    if (cmd.isDouble())
        return cmd.toDouble() == 1.0;
    if (cmd.isString())
        return cmd.toString().trimmed() == u"1"_s;
    return false;
}

bool TRoomStateClient::IsForShop(const QByteArray& aPayload, const QString& aShopID)
{
    if (aShopID.isEmpty())
        return true;
    const QJsonDocument doc = QJsonDocument::fromJson(aPayload);
    const QJsonValue shop = doc.isObject() ? doc.object().value(u"shopId"_s) : QJsonValue();
    // A message that names no shop is meant for all of them.
    if (shop.isUndefined() || shop.isNull())
        return true;
    // A numeric id is compared as text: 12 matches "12", while the string "012" does not.
    const QString named =
        shop.isDouble() ? QString::number(shop.toInteger()) : shop.toString().trimmed();
    return named == aShopID;
}

void TRoomStateClient::MonitorRoomState(const MqttSettings& aSettings)
{
    // Ends an earlier client first, so a second call replaces the subscriptions and does not
    // double them.
    StopMonitor();
    m_mqtt = std::make_unique<MqttClient>(aSettings, [](const QString& line) {
        TKivLogger::Log(SynLogLevel::sllError, u"TRoomStateClient "_s + line);
    });
    for (const char16_t* topic : {RoomStateTopic, ParameterTopic})
        m_mqtt->subscribe(QString::fromUtf16(topic), this,
                          [this](const QString& t, const QByteArray& p) { handle(t, p); });
    // Started only after both topics are subscribed, so the handlers are in place before a message
    // can come.
    m_mqtt->start();
}

void TRoomStateClient::StopMonitor()
{
    if (!m_mqtt)
        return;
    // Stopped before it is freed, since its handlers point to this object. A repeated call does
    // nothing.
    m_mqtt->stop();
    m_mqtt.reset();
}

void TRoomStateClient::handle(const QString& aTopic, const QByteArray& aPayload)
{
    if (!IsCommandOne(aPayload))
        return;
    // Only room states are filtered by shop; a parameter message with command 1 is acted on
    // whatever shop it names. With stationShop unset the shop is empty, and IsForShop lets
    // everything through.
    if (aTopic == QStringView(RoomStateTopic)) {
        if (onRoomState && IsForShop(aPayload, stationShop ? stationShop() : QString()))
            onRoomState();
    } else if (aTopic == QStringView(ParameterTopic)) {
        if (onParameter)
            onParameter();
    }
}

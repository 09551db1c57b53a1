#pragma once

#include "mqtt/MqttClient.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

// The station's listener for room-state and parameter messages. A room-state message with
// command 1 for the station's shop schedules the background worker's board refresh, a
// parameter message with command 1 its parameter refresh; everything else is ignored (a
// chain's server announces every shop's changes to every station). It never publishes.
// Messages reach it on the thread that created it (the user-interface thread).
class TRoomStateClient : public QObject
{
public:
    static constexpr const char16_t* RoomStateTopic = u"/kiv/roomstate";
    static constexpr const char16_t* ParameterTopic = u"/kiv/parameter";

    explicit TRoomStateClient(QObject* parent = nullptr);
    ~TRoomStateClient() override;

    // The broker of "dsDataBase.Connection" in aAppDir: MqttHost (else aServerAddress),
    // MqttPort (else 1883); tried again every 5 seconds while it cannot be reached.
    static MqttSettings ReadSettings(const QString& aAppDir, const QString& aServerAddress);
    // Whether a message's JSON carries "cmd" 1; anything unreadable does not.
    static bool IsCommandOne(const QByteArray& aPayload);
    // Whether a room-state message concerns aShopID: it names that shop in "shopId", or no
    // shop at all; a station without a shop takes every message.
    static bool IsForShop(const QByteArray& aPayload, const QString& aShopID);

    // Connects and subscribes to both topics; a second call first ends the first.
    void MonitorRoomState(const MqttSettings& aSettings);
    void StopMonitor();
    bool IsMonitoring() const { return m_mqtt != nullptr; }
    bool IsConnected() const { return m_mqtt && m_mqtt->isConnected(); }

    // What a command does; the background worker's by default.
    std::function<void()> onRoomState;
    std::function<void()> onParameter;
    // The station's shop, which room-state messages must concern; the logged-in shop.
    std::function<QString()> stationShop;

private:
    void handle(const QString& aTopic, const QByteArray& aPayload);

    std::unique_ptr<MqttClient> m_mqtt;
};

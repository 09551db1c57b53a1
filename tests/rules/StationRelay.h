#pragma once

#include "../server/relay/RelayWait.h"

#include "FakeRelay.h"
#include "relay/KivTcpClientUnt.h"

#include <gtest/gtest.h>

// Starts aClient against aRelay, quick to tick, and makes it the station's relay client of
// the main program; true once both ends are connected.
inline bool connectStationRelay(TKivTcpClient& aClient, const FakeRelay& aRelay)
{
    TKivTcpClientTiming timing;
    timing.TickMs = 5;
    aClient.setTiming(timing);
    aClient.setAddr(QStringLiteral("127.0.0.1"));
    aClient.setPort(QString::number(aRelay.port()));
    aClient.Start();
    if (!waitUntil([&] { return aClient.isConnected() && aRelay.connected(); }))
        return false;
    gKivTcpClient = &aClient;
    gProjectType = TProjectType::MainEXE;
    return true;
}

#pragma once

// For the window tests, which have the loopback server of the server tests on their path.
#include "TestPorts.h"
#include "TestServer.h"

#include "AppInfo.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "WindowServices.h"
#include "datamodules/SharedDataModules.h"
#include "relay/KivServiceDefineUnt.h"
#include "relay/KivSpeakOption.h"
#include "relay/KivTcpClientUnt.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// A window over the demo shop "001": the loopback server with the station's pool, the shared
// data modules, the station's folder a temporary one, the administrator holding every right,
// and a relay client whose lines stay queued for reading (nobody listens on its port). The
// shop and system parameters, the voice options and the sound lists are put back afterwards.
class DemoShopWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        using namespace Qt::StringLiterals;
        server.installPool(4, 5000);
        modules = std::make_unique<TSharedDataModules>(dir.path());
        savedShop = gShopWorkerQueueParameter;
        savedSystem = gSystemParameter;
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        gPopedomValue = QString(400, u'6');
        gSpeakOption = TSpeakOption{};
        client = std::make_unique<TKivTcpClient>();
        client->setPort(QString::number(nobody.port()));
        gKivTcpClient = client.get();
        windowServices().programFolder = [this] { return dir.path(); };
    }
    void TearDown() override
    {
        gKivTcpClient = nullptr;
        client.reset();
        gSoundDeviceList.load({});
        gPlaySoundList.load({});
        windowServices().programFolder = {};
        gShopWorkerQueueParameter = savedShop;
        gSystemParameter = savedSystem;
        gSpeakOption = TSpeakOption{};
        gShopID.clear();
        gPopedomValue.clear();
        modules.reset();
        TestServer::removePool();
    }

    Store& store() { return server.server().store(); }

    TestServer server;
    QTemporaryDir dir;
    std::unique_ptr<TSharedDataModules> modules;
    TShopWorkerQueueParameter savedShop;
    TSystemParameter savedSystem;
    RecordingMessageBox boxes;
    const TestPort nobody = TestPort::refusing();
    std::unique_ptr<TKivTcpClient> client;
};

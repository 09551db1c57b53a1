#pragma once

#include "TestServer.h"

#include "AppInfo.h"
#include "Currency.h"
#include "DateTime.h"
#include "MessageBox.h"
#include "WindowServices.h"
#include "datamodules/SharedDataModules.h"
#include "store/Store.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

// The worker windows on the demo chain on 10 March 2024 at 11:00: station shop 001 of the
// shops 001 and 002, the admin with every right, the shared lists and a program folder of
// the test's own.
class WorkerWindowFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server.installPool(4, 5000);
        clock = std::make_unique<ScopedFixedClock>(QDateTime(QDate(2024, 3, 10), QTime(11, 0)));
        modules = std::make_unique<TSharedDataModules>(dir.path());
        gShopID = QStringLiteral("001");
        gShopList = QStringLiteral("'001','002'");
        gUserName = QStringLiteral("admin");
        gPopedomValue = QString(400, u'6');
        windowServices().programFolder = [this] { return dir.path(); };
    }
    void TearDown() override
    {
        windowServices().programFolder = {};
        gShopID.clear();
        gShopList.clear();
        gUserName.clear();
        gPopedomValue.clear();
        modules.reset();
        clock.reset();
        TestServer::removePool();
    }
    Store& store() { return server.server().store(); }
    // Money as the store keeps it, for inserted rows and for comparing stored ones.
    QString money(const QString& aAmount)
    {
        return store().driver().moneyValue(Currency::fromString(aAmount)).toString();
    }

    TestServer server;
    QTemporaryDir dir;
    std::unique_ptr<ScopedFixedClock> clock;
    std::unique_ptr<TSharedDataModules> modules;
    RecordingMessageBox boxes;
};

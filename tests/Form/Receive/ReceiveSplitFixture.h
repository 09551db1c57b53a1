/*
 * Starts a server in the test's own process for each test and signs the station on to shop 001
 * through the global settings. The row helpers write straight into the server's store instead of
 * going through the rule proxies, so a test can build a bill in a state of its own choosing, run
 * the code under test, and read the outcome back with scalar and count. SetUp keeps copies of two
 * global parameter records that TearDown puts back, so a test may change those freely.
 */
#pragma once

#include "journal/InProcessServer.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "WindowServices.h"
#include "datamodules/SharedDataModules.h"
#include "dataset/ClientDataSet.h"

#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A shop "001" on a loopback server with rooms 0010001..0010003 (shown 101..103) and hand
// tags 00100001..00100004 (shown 001..004, card numbers C1..C4); tests add the bills.
class ReceiveSplitFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // These copies must be taken before the first change to the globals, because TearDown
        // writes them back.
        savedShop = gShopWorkerQueueParameter;
        savedSystem = gSystemParameter;
        gShopID = QStringLiteral("001");
        gUserName = QStringLiteral("admin");
        gPopedomValue = QString(400, u'6');
        gSystemParameter.IsSingelStoreChain = false;
        // The lambda reads dir at the time of the call, so it must not be called once the fixture
        // is gone.
        services->programFolder = [this] { return dir.path(); };
        for (int i = 1; i <= 3; ++i)
            room(QStringLiteral("001000%1").arg(i), QStringLiteral("10%1").arg(i));
        for (int i = 1; i <= 4; ++i)
            tag(QStringLiteral("0010000%1").arg(i), QStringLiteral("00%1").arg(i),
                QStringLiteral("C%1").arg(i));
    }
    void TearDown() override
    {
        gShopWorkerQueueParameter = savedShop;
        gSystemParameter = savedSystem;
        gShopID.clear();
        gPopedomValue.clear();
    }
    // The store's driver turns the amount into the value that is bound, so the inserts below do
    // not fix how money is stored.
    QVariant money(int units) { return server.store().driver().moneyValue(Currency(units)); }
    void exec(const QString& sql, const QVariantList& binds = {})
    {
        server.store().exec(sql, binds);
    }
    void room(const QString& id, const QString& show)
    {
        exec(QStringLiteral(
                 "INSERT INTO T_ROOM (F_ID, F_ROOMTYPEID, F_STATE, F_AMOUNT, F_CHECKINAMOUNT, "
                 "F_SHOPID, F_SHOWID, F_ISCHARGE, F_ISTAKE, F_ISLEAST, F_LEAST, "
                 "F_ISAUDIOMUTING, F_ISAUTOTEAREMIND, F_ISCHECKOUTALL) "
                 "VALUES (?, '90001', '空闲', 2, 0, '001', ?, 0, 0, 0, ?, 0, 1, 0)"),
             {id, show, money(0)});
    }
    void tag(const QString& id, const QString& show, const QString& card)
    {
        exec(QStringLiteral("INSERT INTO T_HANDBRAND (F_ID, F_SHOPID, F_STATE, F_SHOWID, "
                            "F_CARDID, F_ISHIDE) VALUES (?, '001', '空闲', ?, ?, 0)"),
             {id, show, card});
    }
    // An empty room, hand tag or join id is bound as an invalid QVariant, which Qt stores as NULL,
    // so the column holds no value rather than an empty text. The bill starts 3600 seconds before
    // the Clock's present time.
    void bill(const QString& id, const QString& room, const QString& handBrand,
              const QString& join = QString(), const QString& user = QStringLiteral("admin"))
    {
        exec(QStringLiteral(
                 "INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_ROOMID, F_HANDBRANDID, F_JOINID, "
                 "F_DATETIME, F_AMOUNT, F_EARNEST, F_USERID, F_ISSTROKECARD) "
                 "VALUES (?, '001', ?, ?, ?, ?, 2, ?, ?, 0)"),
             {id, room.isEmpty() ? QVariant() : QVariant(room),
              handBrand.isEmpty() ? QVariant() : QVariant(handBrand),
              join.isEmpty() ? QVariant() : QVariant(join),
              Clock::currentDateTime().addSecs(-3600), money(0), user});
    }
    // Amount 1 at price 98 gives the sum 98; change the three together or the line no longer adds
    // up.
    void line(const QString& id, const QString& receive, int prior = 0,
              const QString& parent = QString())
    {
        exec(QStringLiteral("INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_AMOUNT, "
                            "F_PRICE, F_GATHERINGSUM, F_USERID, F_ISPRIOR, F_GOODSPLUSPARENTID) "
                            "VALUES (?, ?, '0003', ?, ?, ?, 'admin', ?, ?)"),
             {id, receive, money(1), money(98), money(98), prior,
              parent.isEmpty() ? QVariant() : QVariant(parent)});
    }
    // Line and bill are both stored in the row, and nothing here compares them: pass the bill that
    // the line was added to.
    void technician(const QString& id, const QString& consume, const QString& receive)
    {
        exec(QStringLiteral(
                 "INSERT INTO T_CONSUMEWORKER (F_ID, F_CONSUMEID, F_RECEIVEID, F_HEADSHIPID, "
                 "F_WORKERID, F_ISNAMED, F_ISADDCLOCK, F_MONEYFACTOR, F_DEDUCTFACTOR, "
                 "F_DEDUCTTYPE) VALUES (?, ?, ?, '01', 'W1', 0, 0, ?, ?, '1')"),
             {id, consume, receive, money(1), money(1)});
    }
    // A row of a station list (rooms, hand tags) with its id and shown number.
    static void listRow(TClientDataSet& ds, const QString& id, const QString& show)
    {
        // Only the first row creates the data set; later calls append to the same one.
        if (!ds.Active())
            ds.CreateDataSet();
        ds.Append();
        ds.FieldByName(QStringLiteral("F_ID"))->SetAsString(id);
        ds.FieldByName(QStringLiteral("F_SHOWID"))->SetAsString(show);
        // A required field left null would make Post refuse the row, so those still empty get a
        // filler, "0" for texts and 0 for the rest. Fields that are not stored data are passed
        // over, and so are the id and shown number set above.
        for (int i = 0; i < ds.FieldCount(); ++i) {
            TField* f = ds.Field(i);
            if (f->FieldKind() != fkData || !f->Def().Required || !f->IsNull())
                continue;
            if (f->Def().DataType == ftString || f->Def().DataType == ftWideString)
                f->SetAsString(QStringLiteral("0"));
            else
                f->SetAsInteger(0);
        }
        ds.Post();
    }
    QString scalar(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q = server.store().exec(sql, binds);
        return q.next() ? q.value(0).toString() : QStringLiteral("<none>");
    }
    int count(const QString& sql, const QVariantList& binds = {})
    {
        return scalar(sql, binds).toInt();
    }

    // The order of the members matters: they are built from top to bottom and destroyed in
    // reverse. The server thus stands before the data modules and outlives them, and dir exists by
    // the time its path is handed to modules.
    InProcessServer server;
    QTemporaryDir dir;
    TScopedWindowServices services;
    TSharedDataModules modules{dir.path()};
    TShopWorkerQueueParameter savedShop;
    TSystemParameter savedSystem;
    RecordingMessageBox box;
};

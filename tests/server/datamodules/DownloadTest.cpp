/*
 * Runs the download and the parameter loads against a real test server, through the connection
 * pool into the shared data modules. The fixture sets the shop globals that a login would set, and
 * tests change the server's database directly through a second SQLite connection to provoke a
 * case. The results are read from the modules' datasets, the global parameter records, the relay's
 * copies and the error files under LocalData. Since the globals outlive a test, SetUp resets the
 * parameter records and TearDown clears the shop and removes the pool.
 */
#include "../TestServer.h"
#include "../catalogue/UnfoldDownload.h"
#include "datamodules/GetParameterUnt.h"
#include "datamodules/SharedDataModules.h"
#include "datamodules/SharedMemoryDataUnt.h"

#include "AppInfo.h"
#include "ConnectionPool.h"
#include "Kiv.Logger.h"
#include "Kiv.Exception.Define.h"
#include "Exception.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "relay/KivSpeakOption.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The real server with its demo chain on loopback, the station's modules and
// its connection pool, as the station has them after its login.
class DownloadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server.installPool(10, 200);
        gShopID = u"001"_s;
        gShopList = u"'001','002'"_s;
        // The records are process-wide, so values loaded by an earlier test would otherwise still
        // be there.
        gSystemParameter = {};
        gShopWorkerQueueParameter = {};
    }
    void TearDown() override
    {
        TestServer::removePool();
        gShopID.clear();
        gShopList.clear();
    }

    // Runs SQL on the server's database beside the server.
    void sql(const QString& statement, const QVariantList& values = {})
    {
        // A connection name of its own keeps this apart from other connections to the same file in
        // the process.
        const QString name = u"download-test-side"_s;
        {
            // The inner block ends the life of the query and the database handle before
            // removeDatabase(), which Qt requires: a connection still in use at that point gives a
            // warning and broken queries.
            QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, name);
            db.setDatabaseName(server.dbFile());
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            q.prepare(statement);
            // The values fill the ? placeholders by position, counted from 0.
            for (qsizetype i = 0; i < values.size(); ++i)
                q.bindValue(int(i), values[i]);
            ASSERT_TRUE(q.exec()) << qPrintable(statement);
        }
        QSqlDatabase::removeDatabase(name);
    }

    QString errorFile(const QString& name) const { return dir.filePath(u"LocalData/"_s + name); }

    TestServer server;
    QTemporaryDir dir;
    // Built from the path of dir, so it has to be declared after it; cds in turn refers into
    // modules. Members go in reverse order, which lets the modules end before the directory and
    // the server.
    TSharedDataModules modules{dir.path()};
    TCdsDSSM& cds = modules.Cds();
    RecordingMessageBox boxes;
};

} // namespace

TEST_F(DownloadTest, EveryDataSetOfTheDownloadIsFilledWithItsFieldsBound)
{
    // The loop over the plan below expects the conditional loads to be open too. With the
    // parameter off, the day report datasets would not be loaded and their Active() check would
    // fail.
    sql(u"UPDATE T_WORKERQUEUEPARAMETER SET F_VALUE = '1' WHERE F_ID = 'IsUseDayReport'"_s);
    sql(u"INSERT INTO T_NOTICE (F_AUTOID, F_TITLE, F_CONTENT, F_ISSHOW, F_TYPE, F_SHOPID) "
        u"VALUES (1, '通知', '今晚八点技师培训', 1, 2, '001')"_s);
    // Two goods lose their link to the shop; the download links them again.
    sql(u"DELETE FROM T_SHOPGOODS WHERE F_SHOPID = '001' AND F_GOODSID IN "
        u"(SELECT F_GOODSID FROM T_SHOPGOODS WHERE F_SHOPID = '001' ORDER BY F_GOODSID LIMIT 2)"_s);

    QStringList statuses;
    GetLocalData([&](const QString& s) { statuses << s; }, dir.path());

    EXPECT_EQ(statuses.first(), u"正在获取公告!"_s);
    EXPECT_EQ(statuses.last(), u"数据下载完毕!"_s);
    // The plan has 37 steps but 35 texts arrive: a step may have an empty status, as the one at
    // index 15 does.
    EXPECT_EQ(statuses.size(), 35);
    // The text comes from F_CONTENT of the notice inserted above, not from its title.
    EXPECT_EQ(gFrontNotice, u"今晚八点技师培训"_s);
    EXPECT_EQ(gClientAdvert, QString());
    EXPECT_FALSE(gLocalIP.isEmpty());

    // Every dataset the plan loads is open; persistent fields took their columns.
    int loaded = 0;
    for (const DownloadStep& step : DownloadPlan::steps()) {
        for (const DownloadAction& a : unfold(step.actions)) {
            if (a.kind != DownloadAction::Kind::Load)
                continue;
            TClientDataSet& ds = modules.DataSet(a.module, a.dataSet);
            EXPECT_TRUE(ds.Active()) << qPrintable(a.dataSet);
            const CatalogueDataSet* layout = Catalogue::instance().find(a.module, a.dataSet);
            // A layout with packetFields takes its fields from the packet, so there is no fixed
            // number to compare with.
            if (!layout->packetFields) {
                EXPECT_EQ(ds.FieldCount(), layout->fields.size()) << qPrintable(a.dataSet);
            }
            ++loaded;
        }
    }
    // Guards against a loop that passes because it found next to nothing to check; the exact
    // number is checked with the plan itself.
    EXPECT_GT(loaded, 80);

    // Content, as the demo chain has it.
    EXPECT_EQ(cds.cdsRoom->RecordCount(), 30);
    // cdsRoom has the 30 rooms of the chain, this one the 15 of the shop, and the relay's room
    // list below matches the 15.
    EXPECT_EQ(cds.cdsRoomByShop->RecordCount(), 15);
    EXPECT_EQ(cds.cdsHandBrand->RecordCount(), 60);
    EXPECT_EQ(cds.cdsWorker->RecordCount(), 20);
    EXPECT_EQ(cds.cdsSelectWorker->RecordCount(), cds.cdsWorkerAllNatural->RecordCount());
    EXPECT_EQ(cds.cdsShop->RecordCount(), 2);
    EXPECT_EQ(modules.Base().cdsT_HEADSHIP->RecordCount(), 3);
    EXPECT_GT(cds.cdsVGoods->RecordCount(), 0);
    // The teas on sale are split by price into two datasets, with none lost or doubled. The loop
    // then checks the side: a price that reads as an integer below 1 belongs in cdsVGoodsTeaFree,
    // anything else in cdsVGoodsTea.
    EXPECT_EQ(cds.cdsVGoodsTea->RecordCount() + cds.cdsVGoodsTeaFree->RecordCount(),
              cds.cdsVGoodsTeaIsSale->RecordCount());
    for (TClientDataSet* teas : {cds.cdsVGoodsTea, cds.cdsVGoodsTeaFree}) {
        for (teas->First(); !teas->Eof(); teas->Next())
            EXPECT_EQ(teas->FieldByName(u"F_PRICE")->AsInteger() < 1, teas == cds.cdsVGoodsTeaFree);
    }
    EXPECT_EQ(cds.cdsVGoodsDeductDetailIsSaleTmp->RecordCount(),
              cds.cdsVGoodsDeductDetailIsSale->RecordCount());
    EXPECT_TRUE(cds.cdsShopGoods->Active());
    // Open but without rows at the end, although two links were deleted before the download.
    EXPECT_TRUE(cds.cdsShopGoods->IsEmpty());
    EXPECT_EQ(cds.cdsVGoodsList->RecordCount(), 40);
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_TRUE(cds.cdsDayLockFreeTimes->Active());
    EXPECT_TRUE(cds.cdsDayLockUsedTimes->FindField(u"F_DAYSTARTDATETIME"));

    // The parameters and the relay's copies.
    EXPECT_TRUE(gSystemParameter.ProjectCaption.contains(u"保健沐足"_s));
    EXPECT_TRUE(gShopWorkerQueueParameter.IsUseDayReport);
    EXPECT_EQ(gClockNamedName, gSystemParameter.ClockNamed);
    EXPECT_FALSE(QFile::exists(errorFile(u"SystemParameterError.Log"_s)));
    EXPECT_FALSE(QFile::exists(errorFile(u"ShopParameterError.Log"_s)));
    EXPECT_EQ(gSpeakOption.cdsRoom.Rows.size(), 15);
    EXPECT_EQ(gSpeakOption.cdsWorkerNameList.Rows.size(), cds.cdsWorkerNameList->RecordCount());
    EXPECT_EQ(gSpeakOption.cdsFloor.Rows.size(), cds.cdsFloor->RecordCount());
    EXPECT_TRUE(gPrinterList.Loaded);
    EXPECT_FALSE(gDefaultHeadShipIDs.isEmpty());
}

TEST_F(DownloadTest, AFailingStepLeavesWhatWasLoadedBefore)
{
    GetLocalData({}, dir.path());
    const int goods = cds.cdsVGoods->RecordCount();
    // The cursor goes to the last row so that the RecNo check below also notices a reload with
    // equal rows: a reopened dataset would stand on its first row.
    cds.cdsVGoods->Last();
    // The goods-to-shop links break on the server: the goods step (9) fails.
    sql(u"ALTER TABLE T_SHOPGOODS RENAME TO T_SHOPGOODS_GONE"_s);
    // With these rooms gone on the server, a room step that still ran would bring fewer than 30
    // rows.
    sql(u"DELETE FROM T_ROOM WHERE F_SHOPID = '001'"_s);
    // The parameters come before the goods in the plan, so this new caption must arrive in spite
    // of the failure.
    sql(u"UPDATE T_SYSTEMPARAMETERS SET F_VALUE = '新名称' WHERE F_ID = 'ProjectCaption'"_s);
    QStringList statuses;
    EXPECT_THROW(GetLocalData([&](const QString& s) { statuses << s; }, dir.path()), EKivException);
    // A step's status is shown before its loads, so the last text names the step that failed.
    EXPECT_EQ(statuses.last(), u"正在下载产品查询信息!"_s);
    // Loaded before the failure: new; the dataset being loaded: as it was;
    // after: the previous load.
    EXPECT_EQ(gSystemParameter.ProjectCaption, u"新名称"_s);
    EXPECT_TRUE(cds.cdsVGoods->Active());
    EXPECT_EQ(cds.cdsVGoods->RecordCount(), goods);
    EXPECT_EQ(cds.cdsVGoods->RecNo(), goods);
    EXPECT_EQ(cds.cdsRoom->RecordCount(), 30);
}

TEST_F(DownloadTest, QueueSetUpOnlyWithADebugFileAndAShop)
{
    // The set-up of an unknown shop fails on the server: the download writes
    // that to the log and goes on, so the log shows when it was asked for.
    QStringList log;
    TKivLogger::InitSynLog(dir.filePath(u"log"_s), dir.path());
    // The writer holds a reference to the local log and must be taken out again before the test
    // returns.
    TKivLogger::SetCustomWriter([&](const QString& line) { log << line; });
    auto asked = [&] {
        const bool found = !log.filter(u"WorkerQueueParameterRule.InitWorkerQueueByShopID"_s).isEmpty();
        // Emptied at each question, so that an answer covers just the download since the one
        // before.
        log.clear();
        return found;
    };
    gShopID = u"999"_s;
    EXPECT_NO_THROW(GetLocalData({}, dir.path()));
    EXPECT_FALSE(asked());
    // The file stays empty: its presence in the download's directory is what counts.
    QFile debug(dir.filePath(u"Debug"_s));
    ASSERT_TRUE(debug.open(QIODevice::WriteOnly));
    debug.close();
    EXPECT_NO_THROW(GetLocalData({}, dir.path()));
    EXPECT_TRUE(asked());
    // The Debug file is still there, so the missing shop alone must keep the set-up from being
    // asked for.
    gShopID.clear();
    EXPECT_NO_THROW(GetLocalData({}, dir.path()));
    EXPECT_FALSE(asked());
    TKivLogger::SetCustomWriter({});
    TKivLogger::CloseSynLog();
}

TEST_F(DownloadTest, ParameterLoads)
{
    // The text 'true' does not count as set; the same parameter with '1' does, as the second load
    // shows.
    sql(u"UPDATE T_SYSTEMPARAMETERS SET F_VALUE = 'true' WHERE F_ID = 'IsDataUpLoad'"_s);
    // A row whose name no field of the record has is passed over; the check at the end finds no
    // error file for it.
    sql(u"INSERT INTO T_SYSTEMPARAMETERS (F_ID, F_VALUE) VALUES ('NoSuchParameter', '1')"_s);
    LoadSystemParameters(nullptr, dir.path());
    EXPECT_FALSE(gSystemParameter.IsDataUpLoad);
    sql(u"UPDATE T_SYSTEMPARAMETERS SET F_VALUE = '1' WHERE F_ID = 'IsDataUpLoad'"_s);
    LoadSystemParameters(nullptr, dir.path());
    EXPECT_TRUE(gSystemParameter.IsDataUpLoad);
    EXPECT_EQ(cds.cdsSystem->RecordCount(), 85);

    LoadShopParameters(u"001"_s, nullptr, dir.path());
    // The quotes are part of the stored value.
    EXPECT_EQ(gShopWorkerQueueParameter.DefaultTeaType, u"'T04'"_s);
    // A shop without rows: every field back to its zero value, no error file.
    LoadShopParameters(u"999"_s, nullptr, dir.path());
    EXPECT_TRUE(cds.cdsWorkerQueueParameter->IsEmpty());
    EXPECT_EQ(gShopWorkerQueueParameter.DefaultTeaType, QString());
    EXPECT_FALSE(QFile::exists(errorFile(u"ShopParameterError.Log"_s)));
    EXPECT_FALSE(QFile::exists(errorFile(u"SystemParameterError.Log"_s)));

    // The server gone: the call fails, rows and record stay.
    LoadShopParameters(u"001"_s, nullptr, dir.path());
    server.stop();
    // Asks for another shop than the one loaded, so that the checks below can tell that the rows
    // and the record of shop 001 were kept.
    EXPECT_THROW(LoadShopParameters(u"002"_s, nullptr, dir.path()), Exception);
    EXPECT_EQ(gShopWorkerQueueParameter.DefaultTeaType, u"'T04'"_s);
    EXPECT_TRUE(cds.cdsWorkerQueueParameter->Active());
    EXPECT_EQ(cds.cdsWorkerQueueParameter->RecordCount(), 532);
}

/*
 * Runs the background worker's scheduled jobs against an in-process RPC server and checks what
 * they call, log, hand on and write. A test first replaces the server methods a job will call,
 * then passes a numeric id, with or without keys, to Schedule and polls for the effect, because
 * the job runs on another thread. The base fixture points the worker at a temporary folder,
 * gathers log lines and wires the receivers. The template tests add the three upgrade methods and
 * a fixed clock. Results that several threads touch are kept behind a mutex or in atomics.
 */
#include "Kiv.Async.BackgroundWorker.h"

#include "journal/InProcessServer.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "Exception.h"
#include "Kiv.Logger.h"
#include "ParameterRecord.h"
#include "datamodules/SharedDataModules.h"
#include "dataset/ClientDataSet.h"
#include "rpc/RpcBind.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

using namespace Qt::StringLiterals;

namespace {

// Polls done and runs this thread's event loop between checks, so that calls posted to this thread
// are delivered during the wait. A plain sleep would leave them queued and the condition might not
// come true. done is evaluated before the deadline is looked at, so a condition that already holds
// succeeds even with ms = 0.
bool bwtWaitFor(const std::function<bool()>& done, int ms = 5000)
{
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return true;
}

// Builds a query result as the server would send it. The values of a row must follow the order of
// aFields. With no rows the packet still carries its field definitions, which is how the tests
// answer "nothing found".
OleVariant bwtPacket(const QStringList& aFields, const QList<QVariantList>& aRows)
{
    TClientDataSet ds;
    for (const QString& f : aFields)
        ds.AddFieldDef(f, f == u"F_FILE"_s ? ftBlob : ftString, 200);
    ds.CreateDataSet();
    for (const QVariantList& row : aRows) {
        // A byte array stays binary, as the blob field F_FILE needs; other values go in as text.
        std::vector<OleVariant> values;
        for (const QVariant& v : row)
            values.push_back(v.typeId() == QMetaType::QByteArray ? OleVariant(v.toByteArray())
                                                                 : OleVariant(v.toString()));
        ds.AppendRecord(values);
    }
    return OleVariant(ds.DataPacketPtr());
}

// The worker over the in-process server, with the shared datasets, a station folder and
// the log lines it writes.
class BackgroundWorkerTest : public ::testing::Test
{
protected:
    // Log, folder, pauses and receivers are set before InitBackgroundWork, so the first job
    // already finds them in place.
    void SetUp() override
    {
        // An empty file named Debug in the program folder makes the logger write information-level
        // lines as well, so the tests can see them.
        QFile debug(dir.filePath(u"Debug"_s));
        ASSERT_TRUE(debug.open(QIODevice::WriteOnly));
        debug.close();
        TKivLogger::InitSynLog(dir.filePath(u"log"_s), dir.path());
        // The writer is called on whichever thread logs, hence the lock. It captures the fixture,
        // so TearDown has to take it away before the fixture ends.
        TKivLogger::SetCustomWriter([this](const QString& line) {
            std::lock_guard lock(logMutex);
            logged << line;
        });
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        // Tests change fields of this global in place; the copy lets TearDown put the former
        // values back for the next test.
        savedShop = gShopWorkerQueueParameter;
        TKivBackgroundWorker::SetAppPath(dir.path());
        TKivBackgroundWorker::SetPauses(0, 0, 0);
        TKivWorkerReceivers receivers;
        // Records the read and then installs it. Install raises BoardDataInstalled, so handed
        // counts the reads delivered and installed counts the announcements to the boards.
        receivers.boardRead = [this](const TRoomBoardRead& aRead) {
            handed << aRead;
            feed.Install(aRead);
        };
        receivers.showMiniAppQRCode = [this](const QString& path) {
            told << path;
            return true;
        };
        TKivBackgroundWorker::SetReceivers(std::move(receivers));
        QObject::connect(&feed, &TRoomBoardFeed::BoardDataInstalled,
                         [this](const QString& aShop, const QString& aTime) {
                             installed << aShop + u'|' + aTime;
                         });
        TKivBackgroundWorker::InitBackgroundWork();
    }
    // The worker is stopped first: CleanBackgroundWork waits for the running job, so no job is
    // left to use the receivers, the globals or the log writer while they are reset below.
    void TearDown() override
    {
        TKivBackgroundWorker::CleanBackgroundWork();
        TKivBackgroundWorker::SetReceivers({});
        TKivBackgroundWorker::SetDownMiniAppQRCodeImg({});
        TKivBackgroundWorker::SetBeforeTemplateCommit({});
        TKivBackgroundWorker::SetPauses(500, 300, 1000);
        TKivBackgroundWorker::SetAppPath(QString());
        gShopWorkerQueueParameter = savedShop;
        gShopID.clear();
        gUserName.clear();
        TKivLogger::SetCustomWriter({});
        TKivLogger::CloseSynLog();
    }

    // Returns a copy made under the lock, so callers can filter it while jobs go on logging.
    QStringList lines()
    {
        std::lock_guard lock(logMutex);
        return logged;
    }
    // Matches text anywhere within a line and also finds lines logged earlier in the test. To wait
    // for a particular step, pass text that no earlier step has written.
    bool logShows(const QString& text)
    {
        return bwtWaitFor([&] { return !lines().filter(text).isEmpty(); });
    }
    // Counts the calls of a method, answering with aReply at the result's ordinal.
    void answer(const QString& aMethod, int aResultOrdinal, RpcParam aReply,
                std::atomic<int>* aCalls = nullptr)
    {
        // The lambda keeps its own copy of aReply, but aCalls is copied as a pointer: the counter
        // must live until no job can call the method.
        server.replace(aMethod, [=](RpcSession&, const RpcParams&, RpcParams& out) {
            if (aCalls)
                ++*aCalls;
            // The ordinal given in aReply is overwritten. For example rpcParam(0, true) with
            // aResultOrdinal 2 goes out as the parameter with ordinal 2.
            RpcParam p = aReply;
            p.ordinal = aResultOrdinal;
            out.push_back(p);
        });
    }

    QTemporaryDir dir;
    InProcessServer server;
    // Built from dir.path(), so dir has to stay declared above it.
    TSharedDataModules modules{dir.path()};
    TShopWorkerQueueParameter savedShop;
    // Guards logged here and marked in TemplateUpgradeTest.
    std::mutex logMutex;
    QStringList logged;
    QStringList told;
    TRoomBoardFeed feed;
    QList<TRoomBoardRead> handed;
    QStringList installed;
};

// A board reply of two named values: the server's time, which ends up in gLastRoomRefreshTime, and
// a packet with one room, which gives cdsJsonRoom its single record.
TParams bwtBoard(const QString& aTime, const QString& aRoom)
{
    TParams p;
    p.Add(u"ROOMLASTMODIFYTIME"_s, OleVariant(aTime));
    TClientDataSet ds;
    ds.AddFieldDef(u"F_ROOMID"_s, ftString, 10);
    ds.CreateDataSet();
    ds.AppendRecord({OleVariant(aRoom)});
    p.Add(u"ROOMDATA"_s, OleVariant(ds.DataPacketPtr()));
    return p;
}

} // namespace

// At most two refreshes may be outstanding, one running and one waiting. Three requests in a row
// therefore make two reads, and a later request makes the third, which shows that the count was
// given back.
TEST_F(BackgroundWorkerTest, ThreeRoomRefreshesInARowRunTwoAndTheCountGoesBackToZero)
{
    std::atomic<int> reads{0};
    // The handler spins on this flag on another thread, which keeps the first read running for as
    // long as the test wants.
    std::atomic<bool> release{false};
    server.replace(u"TRoomStateRule.GetOnlyRoomForShow"_s,
                   [&](RpcSession&, const RpcParams&, RpcParams& out) {
                       ++reads;
                       while (!release)
                           QThread::msleep(2);
                       out.push_back(rpcParam(1, bwtBoard(u"2026-12-16 09:00:00"_s, u"101"_s)));
                   });
    TKivBackgroundWorker::Schedule(1005);
    // The first read must have reached the handler before more are scheduled. It is then surely
    // running, the second waits, and the third meets a count of 2.
    ASSERT_TRUE(bwtWaitFor([&] { return reads == 1; }));
    TKivBackgroundWorker::Schedule(1005);
    TKivBackgroundWorker::Schedule(1005); // two outstanding: dropped
    EXPECT_EQ(TKivBackgroundWorker::PendingCount(1005), 2);
    release = true;
    // The checks below do not wait again: they rely on the count reaching zero after the reads
    // have been handed over and installed.
    ASSERT_TRUE(bwtWaitFor([] { return TKivBackgroundWorker::PendingCount(1005) == 0; }));
    EXPECT_EQ(reads, 2);
    EXPECT_EQ(gLastRoomRefreshTime, u"2026-12-16 09:00:00"_s);
    EXPECT_EQ(CdsDSSM->cdsJsonRoom->RecordCount(), 1);
    // Each read is handed to the feed once, which installs it and tells the boards.
    ASSERT_EQ(handed.size(), 2);
    EXPECT_TRUE(handed.first().ok);
    EXPECT_EQ(handed.first().shopId, u"001"_s);
    EXPECT_EQ(installed, QStringList(2, u"001|2026-12-16 09:00:00"_s));

    TKivBackgroundWorker::Schedule(1005);
    EXPECT_EQ(TKivBackgroundWorker::PendingCount(1005), 1);
    ASSERT_TRUE(bwtWaitFor([] { return TKivBackgroundWorker::PendingCount(1005) == 0; }));
    EXPECT_EQ(reads, 3);
}

// A handler that throws still leads to a read being handed on, with ok false. The feed then
// announces the shop with the time of the last good read, and the room dataset keeps its record.
TEST_F(BackgroundWorkerTest, AFailedBoardReadKeepsTheLastDataAndStillTellsTheBoards)
{
    server.replace(u"TRoomStateRule.GetOnlyRoomForShow"_s,
                   [](RpcSession&, const RpcParams&, RpcParams& out) {
                       out.push_back(rpcParam(1, bwtBoard(u"2026-12-16 08:00:00"_s, u"101"_s)));
                   });
    TKivBackgroundWorker::Schedule(1005);
    ASSERT_TRUE(bwtWaitFor([] { return gLastRoomRefreshTime == u"2026-12-16 08:00:00"_s; }));
    server.replace(u"TRoomStateRule.GetOnlyRoomForShow"_s,
                   [](RpcSession&, const RpcParams&, RpcParams&) {
                       throw Exception(u"房态数据未就绪"_s);
                   });
    // Drops the announcement of the good read, so that the wait for size 1 below sees the failed
    // one.
    installed.clear();
    TKivBackgroundWorker::Schedule(1005);
    ASSERT_TRUE(logShows(u"TKivBackgroundWorker.GetJsonRoomData"_s));
    ASSERT_TRUE(bwtWaitFor([&] { return installed.size() == 1; }));
    EXPECT_FALSE(handed.last().ok);
    EXPECT_EQ(installed.first(), u"001|2026-12-16 08:00:00"_s);
    EXPECT_EQ(gLastRoomRefreshTime, u"2026-12-16 08:00:00"_s);
    EXPECT_EQ(CdsDSSM->cdsJsonRoom->RecordCount(), 1);
}

TEST_F(BackgroundWorkerTest, IdsThatNeedKeysAreRefusedWhenPlainAndOthersDoNothing)
{
    std::atomic<int> calls{0};
    answer(u"TReceiveRule.GetRoomIDByCheckoutID"_s, 1,
           rpcParam(1, bwtPacket({u"F_ROOMID"_s}, {})), &calls);
    // Switched on so that the checkout job would call the server if it accepted the request. Zero
    // calls then come from the refusal and not from a disabled feature.
    gShopWorkerQueueParameter.IsCheckOutAutoCloseAwoke = true;
    TKivBackgroundWorker::Schedule(1004);
    TKivBackgroundWorker::Schedule(4711);
    TKivBackgroundWorker::Schedule(1003);
    ASSERT_TRUE(logShows(u"TOmniValue does not contain an array"_s));
    // Here the id comes from the MsgId key. The text "abc" does not convert to a number, so the
    // request is logged and runs nothing.
    TKivBackgroundWorker::Schedule(0, {{u"MsgId"_s, u"abc"_s}});
    ASSERT_TRUE(logShows(u"TOmniValue cannot be converted to int64"_s));
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(told.isEmpty());
}

// The checkout C1 covers rooms A1 and B2. GetNotCheckOutRoom returns no row for A1 and one row,
// R9, for B2, so A1's reminders are closed and B2 is left alone. That gives four calls for A1 and
// one notification for the shop, five in total.
TEST_F(BackgroundWorkerTest, ACheckoutClosesTheRemindersOfRoomsWithoutAnotherOpenBill)
{
    gShopWorkerQueueParameter.IsCheckOutAutoCloseAwoke = true;
    answer(u"TReceiveRule.GetRoomIDByCheckoutID"_s, 1,
           rpcParam(1, bwtPacket({u"F_ROOMID"_s}, {{u"A1"_s}, {u"B2"_s}})));
    server.replace(u"TReceiveRule.GetNotCheckOutRoom"_s,
                   [](RpcSession&, const RpcParams& in, RpcParams& out) {
                       // B2 still has a bill of another guest.
                       const bool open = in.at(1).value.toString() == u"B2"_s;
                       out.push_back(rpcParam(
                           2, bwtPacket({u"F_ID"_s}, open ? QList<QVariantList>{{u"R9"_s}}
                                                          : QList<QVariantList>{})));
                   });
    std::mutex m;
    QStringList closed;
    auto record = [&](const QString& method, int ordinal, RpcParam reply) {
        // method, ordinal and reply are captured by value because they end when record returns,
        // while the handler runs later. The mutex and the list belong to the test and are captured
        // by reference.
        server.replace(method, [&, method, ordinal, reply](RpcSession&, const RpcParams& in,
                                                           RpcParams& out) {
            {
                std::lock_guard lock(m);
                QStringList args;
                for (const RpcParam& p : in)
                    args << p.value.toString();
                // Writes the call without its class part: TRoomRule.UpdateRoomAudioMuting with A1
                // and 0 becomes "UpdateRoomAudioMuting(A1,0)".
                closed << method.section(u'.', 1) + u'(' + args.join(u',') + u')';
            }
            // SucceedRoom gives back two values, an empty text at ordinal 3 and its result at
            // ordinal 4.
            if (method.endsWith(u"SucceedRoom"_s))
                out.push_back(rpcParam(3, QString())); // oType
            RpcParam r = reply;
            r.ordinal = ordinal;
            out.push_back(r);
        });
    };
    record(u"TRoomRule.UpdateRoomAudioMuting"_s, 2, rpcParam(0, true));
    record(u"TRoomCallRule.SucceedRoom"_s, 4, rpcParam(0, 1));
    record(u"TRoomCallRule.CancelWorkerAddClockAwakeByRoomID"_s, 2, rpcParam(0, true));
    record(u"TRoomCallRule.CancelTeaAwakeByRoomID"_s, 1, rpcParam(0, true));
    server.replace(u"TRoomCallRule.AsyncNotifyGenerateRoom"_s,
                   [&](RpcSession&, const RpcParams& in, RpcParams&) {
                       std::lock_guard lock(m);
                       closed << u"AsyncNotifyGenerateRoom("_s + in.at(0).value.toString() +
                                     u')';
                   });
    TKivBackgroundWorker::Schedule(1003, {{u"MsgId"_s, 1003}, {u"CheckOutID"_s, u"C1"_s}});
    ASSERT_TRUE(bwtWaitFor([&] {
        std::lock_guard lock(m);
        return closed.size() == 5;
    })) << closed.join(u' ').toStdString() << lines().join(u'\n').toStdString();
    // Leaves time for an unwanted sixth call, such as one for B2, to arrive before the list is
    // checked. The lock is taken after the pause so that such a call could still record itself.
    QThread::msleep(50);
    std::lock_guard lock(m);
    EXPECT_EQ(closed.size(), 5);
    EXPECT_TRUE(closed.filter(u"B2"_s).isEmpty());
    EXPECT_EQ(closed.first(), u"UpdateRoomAudioMuting(A1,0)"_s);
    EXPECT_EQ(closed.last(), u"AsyncNotifyGenerateRoom(001)"_s);
}

// The first request is scheduled before WeMiniAPPID is set and fetches nothing. The second has all
// three settings and an empty ReceiveId, which selects pages/index and a scene of the tenant code
// alone.
TEST_F(BackgroundWorkerTest, TheQrCodeNeedsAllThreeShopSettings)
{
    QStringList asked;
    TKivBackgroundWorker::SetDownMiniAppQRCodeImg(
        [&](const QString& url, const QString&, const QString& file) {
            asked << url + u' ' + file;
            return true;
        });
    gShopWorkerQueueParameter.WeMiniQrCodeUrl = u"https://qr.example/code"_s;
    gShopWorkerQueueParameter.OnlineDestineTenantCode = u"T8"_s;
    TKivBackgroundWorker::Schedule(1008, {{u"MsgId"_s, 1008}, {u"ReceiveId"_s, u"R1"_s}});
    gShopWorkerQueueParameter.WeMiniAPPID = u"wx1"_s;
    TKivBackgroundWorker::Schedule(1008, {{u"MsgId"_s, 1008}, {u"ReceiveId"_s, QString()}});
    ASSERT_TRUE(bwtWaitFor([&] { return told.size() == 1; }));
    ASSERT_EQ(asked.size(), 1);
    // The image is named after the tenant code, T8 giving MiniAppQRCode/T8.jpg in the program
    // folder, and the same path goes to the downloader and to the receiver.
    const QString file = QDir(dir.path()).filePath(u"MiniAppQRCode/T8.jpg"_s);
    EXPECT_EQ(asked.first(), u"https://qr.example/code?appId=wx1&page=pages/index&scene=T8 "_s +
                                 QDir::cleanPath(file));
    EXPECT_EQ(told.first(), QDir::cleanPath(file));
}

// The values hold characters with a meaning in a link. Left unescaped, the & in "T&8" would start
// a new query item and the # in the user name would cut off the rest as a fragment.
TEST_F(BackgroundWorkerTest, EachValueOfTheQrCodeLinkStaysOneValue)
{
    QStringList asked;
    TKivBackgroundWorker::SetDownMiniAppQRCodeImg(
        [&](const QString& url, const QString&, const QString&) {
            asked << url;
            return true;
        });
    gShopWorkerQueueParameter.WeMiniQrCodeUrl = u"https://qr.example/code"_s;
    gShopWorkerQueueParameter.OnlineDestineTenantCode = u"T&8"_s;
    gShopWorkerQueueParameter.WeMiniAPPID = u"wx=1"_s;
    gUserName = u"前台#1"_s;
    TKivBackgroundWorker::Schedule(1008, {{u"MsgId"_s, 1008}, {u"ReceiveId"_s, u"R1"_s}});
    ASSERT_TRUE(bwtWaitFor([&] { return told.size() == 1; }));
    ASSERT_EQ(asked.size(), 1);
    // The link is parsed back instead of compared as text, so the test does not depend on how the
    // characters are escaped. With a ReceiveId the page is pages/quickbuy, and the scene joins
    // tenant, receive id and user name with commas.
    const QUrl link(asked.first());
    EXPECT_EQ(link.toString(QUrl::RemoveQuery), u"https://qr.example/code"_s);
    const QList<std::pair<QString, QString>> expected{
        {u"appId"_s, u"wx=1"_s}, {u"page"_s, u"pages/quickbuy"_s}, {u"scene"_s, u"T&8,R1,前台#1"_s}};
    EXPECT_EQ(QUrlQuery(link).queryItems(QUrl::FullyDecoded), expected);
}

// The template upgrade against its three server methods.
class TemplateUpgradeTest : public BackgroundWorkerTest
{
protected:
    // Offers one waiting entry, E1, whose file has the given path, name and content, and records
    // the ids that get marked as downloaded. Call it before scheduling 1006.
    void serve(const QString& aPath, const QString& aName, const QByteArray& aBytes)
    {
        answer(u"TUpdateReportFileRule.GetWaitForUpdateListByComputeId"_s, 1,
               rpcParam(1, bwtPacket({u"F_ID"_s, u"F_PID"_s}, {{u"E1"_s, u"P1"_s}})));
        answer(u"TUpdateReportFileRule.GetUpdateReportFileById"_s, 1,
               rpcParam(1, bwtPacket({u"F_FILENAME"_s, u"F_FILEPATH"_s, u"F_INDEX"_s,
                                      u"F_FILE"_s},
                                     {{aName, aPath, u"3"_s, aBytes}})));
        server.replace(u"TUpdateReportFileRule.MarkFileIsDownLoaded"_s,
                       [this](RpcSession&, const RpcParams& in, RpcParams& out) {
                           std::lock_guard lock(logMutex);
                           marked << in.at(0).value.toString();
                           out.push_back(rpcParam(1, true));
                       });
    }
    QStringList markedNow()
    {
        std::lock_guard lock(logMutex);
        return marked;
    }
    // A file that is missing or cannot be opened reads as empty, so comparing with non-empty
    // content also proves that the file is there.
    QByteArray read(const QString& aRelative)
    {
        QFile f(dir.filePath(aRelative));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void write(const QString& aRelative, const QByteArray& aBytes)
    {
        // Opening a file for writing does not create its folder, so the folder is made first.
        QDir(dir.path()).mkpath(QFileInfo(dir.filePath(aRelative)).path());
        QFile f(dir.filePath(aRelative));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(aBytes);
    }
    QStringList marked;
    // Fixes the time at 2026-12-16 09:30:05, which makes the backup suffix exactly 261216093005.
    // As a member it is in force before SetUp starts the worker and until after TearDown.
    ScopedFixedClock at{QDateTime(QDate(2026, 12, 16), QTime(9, 30, 5))};
};

TEST_F(TemplateUpgradeTest, AGoodTemplateReplacesTheOldOneAfterItsBackupAndIsMarked)
{
    write(u"Report/CheckOut.frf"_s, "old");
    serve(u"Report\\"_s, u"CheckOut.frf"_s, "new");
    TKivBackgroundWorker::Schedule(1006);
    // The file, its backup and the mark are checked without another wait, so the success line has
    // to come after these three steps.
    ASSERT_TRUE(logShows(u"报表文件升级：CheckOut.frf 升级成功"_s)) << lines().join(u'\n').toStdString();
    EXPECT_EQ(read(u"Report/CheckOut.frf"_s), "new");
    EXPECT_EQ(read(u"Report/Bak/CheckOut.frf261216093005"_s), "old");
    EXPECT_EQ(markedNow(), QStringList{u"E1"_s});
    EXPECT_FALSE(lines().filter(u"报表文件升级：CheckOut.frf 索引[3]"_s).isEmpty());
    EXPECT_FALSE(lines().filter(u"备份为[CheckOut.frf261216093005]"_s).isEmpty());
}

// CheckTemplateTarget returns the reason for a refusal, or an empty text when the target is
// accepted. The first four cases leave the program folder: "Report\..\..\" goes one level down and
// two up. The last two stay inside but do not name a template. A subfolder and an upper-case
// extension are accepted.
TEST_F(TemplateUpgradeTest, NamesOutsideTheProgramFolderOrNotTemplatesAreRefusedUnmarked)
{
    struct Case
    {
        QString path, name;
    };
    const QList<Case> cases{{u"..\\"_s, u"CheckOut.frf"_s},
                            {u"Report\\..\\..\\"_s, u"x.frf"_s},
                            {u"/etc/"_s, u"x.frf"_s},
                            {u"C:\\Windows\\"_s, u"x.frf"_s},
                            {QString(), u"station"_s},
                            {u"Report\\"_s, u"System.ini"_s}};
    for (const Case& c : cases)
        EXPECT_FALSE(TKivBackgroundWorker::CheckTemplateTarget(c.path, c.name).isEmpty())
            << c.path.toStdString() << c.name.toStdString();
    EXPECT_TRUE(TKivBackgroundWorker::CheckTemplateTarget(u"Report\\Sub\\"_s, u"a.FR3"_s)
                    .isEmpty());

    // The same refusal through the whole job: nothing appears beside the program folder, and the
    // entry stays unmarked.
    serve(u"..\\"_s, u"CheckOut.frf"_s, "evil");
    TKivBackgroundWorker::Schedule(1006);
    ASSERT_TRUE(logShows(u"文件路径不在程序目录内"_s));
    EXPECT_FALSE(QFile::exists(QFileInfo(dir.path()).dir().filePath(u"CheckOut.frf"_s)));
    EXPECT_TRUE(markedNow().isEmpty());
}

// cancelWriting makes the commit of a QSaveFile fail and leaves the target untouched. The backup
// is made before that point, so both copies hold the old content, and without a replacement the
// entry is not marked.
TEST_F(TemplateUpgradeTest, AFailedWriteKeepsTheOldFileAndItsBackupAndLeavesTheEntryUnmarked)
{
    write(u"Report/CheckOut.frf"_s, "old");
    serve(u"Report\\"_s, u"CheckOut.frf"_s, "new");
    // The new file cannot be completed (a full disk, a file held open).
    TKivBackgroundWorker::SetBeforeTemplateCommit([](QSaveFile& f) { f.cancelWriting(); });
    TKivBackgroundWorker::Schedule(1006);
    ASSERT_TRUE(logShows(u"报表文件升级：CheckOut.frf 替换失败"_s));
    TKivBackgroundWorker::SetBeforeTemplateCommit({});
    EXPECT_EQ(read(u"Report/CheckOut.frf"_s), "old");
    EXPECT_EQ(read(u"Report/Bak/CheckOut.frf261216093005"_s), "old");
    EXPECT_TRUE(markedNow().isEmpty());
}

// The first job is inside its 200 ms call when the worker is closed. finished being true shows
// that CleanBackgroundWork waited for it, and started staying at 1 shows that the queued jobs were
// dropped. TearDown calls CleanBackgroundWork again, so a second call must do no harm.
TEST_F(BackgroundWorkerTest, ClosingDropsQueuedItemsAndLetsTheRunningOneEnd)
{
    std::atomic<int> started{0};
    std::atomic<bool> finished{false};
    server.replace(u"TWorkerQueueRule.UpdateWorkerOverTimeByStartDateTime"_s,
                   [&](RpcSession&, const RpcParams&, RpcParams& out) {
                       ++started;
                       QThread::msleep(200);
                       finished = true;
                       out.push_back(rpcParam(1, true));
                   });
    answer(u"TWorkerQueueRule.UpdateWorkerByDate"_s, 2, rpcParam(0, true));
    answer(u"TWorkerQueueRule.UpdateWorkerQueue"_s, 1, rpcParam(0, false));
    TKivBackgroundWorker::Schedule(1000);
    TKivBackgroundWorker::Schedule(1000);
    TKivBackgroundWorker::Schedule(1000);
    ASSERT_TRUE(bwtWaitFor([&] { return started == 1; }));
    TKivBackgroundWorker::CleanBackgroundWork();
    EXPECT_TRUE(finished);
    EXPECT_EQ(started, 1);
    EXPECT_FALSE(TKivBackgroundWorker::IsRunning());
}

// A tie of a scan-to-pay record that fails (an error, or false) is logged and tried again on
// the next run of the job, until the server takes it.
TEST_F(BackgroundWorkerTest, AFailedScanToPayTieIsLoggedAndRetriedOnTheNextRun)
{
    // The state is shared by pointer because the handler belongs to the fixture's server and
    // outlives the locals of the test body.
    auto mutex = std::make_shared<std::mutex>();
    auto tied = std::make_shared<QStringList>();
    auto attempts = std::make_shared<int>(0);
    server.replace(u"TMicroPayRule.SetProcessID"_s,
                   [=](RpcSession&, const RpcParams& in, RpcParams& out) {
                       std::lock_guard lock(*mutex);
                       const QString id = rpcFind(in, 0)->value.toString();
                       ++*attempts;
                       // The attempts run as follows: 1 is M1 and throws, 2 is M1 and gets false,
                       // 3 is M2 and is taken, 4 is M1 and is taken, 5 is M3 and is taken. Hence
                       // five attempts and the order M2, M1, M3.
                       if (*attempts == 1)
                           throw EDatabaseError(u"连接中断"_s);
                       const bool ok = *attempts > 2;
                       if (ok)
                           tied->push_back(id + u'>' + rpcFind(in, 2)->value.toString());
                       out = {rpcParam(3, ok)};
                   });
    auto tie = [](const QString& aMicroPay, const QString& aCheckout) {
        TKivBackgroundWorker::Schedule(1002, {{u"MsgId"_s, 1002},
                                              {u"MicroPayID"_s, aMicroPay},
                                              {u"SupplentID"_s, QString()},
                                              {u"CheckOutID"_s, aCheckout}});
    };
    tie(u"M1"_s, u"C1"_s);
    // Waiting for the log line keeps the runs apart: M1 has failed before M2 is scheduled, so the
    // next run starts with the retry.
    ASSERT_TRUE(logShows(u"连接中断"_s));
    tie(u"M2"_s, u"C2"_s); // M1 again (false), then M2 (taken)
    ASSERT_TRUE(logShows(u"SetProcessID MicroPayID=M1 CheckOutID=C1 未成功"_s));
    tie(u"M3"_s, u"C3"_s); // M1 at last, then M3
    ASSERT_TRUE(bwtWaitFor([&] {
        std::lock_guard lock(*mutex);
        return tied->size() == 3;
    }));
    std::lock_guard lock(*mutex);
    EXPECT_EQ(*tied, (QStringList{u"M2>C2"_s, u"M1>C1"_s, u"M3>C3"_s}));
    EXPECT_EQ(*attempts, 5);
}

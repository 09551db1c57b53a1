#include "Kiv.WorkerQueue.ChangeFiles.h"

#include "../server/TestServer.h"

#include "DateTime.h"
#include "Exception.h"
#include "proxies/WorkerQueueRuleClient.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using Files = TWorkerQueueChangeFiles;

const QDateTime kWqcNow(QDate(2026, 12, 14), QTime(15, 30));

QByteArray wqcBytes(const QString& aFile)
{
    QFile f(aFile);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The demo shop's queue on the loopback server, the station folder a temporary one.
class WorkerQueueChangeFilesTest : public ::testing::Test
{
protected:
    void SetUp() override { server.installPool(2, 5000); }
    void TearDown() override { TestServer::removePool(); }

    void load(TClientDataSet& aQueue)
    {
        TWorkerQueueRuleClient proxy;
        aQueue.Close();
        aQueue.SetData(proxy.GetByShopID(u"001"_s));
        aQueue.Open();
    }
    // The queue as another station's save left it on the server.
    void moveOnServer(const QString& aWorker, int aIndex)
    {
        server.server().store().exec(
            u"UPDATE T_WORKERQUEUE SET F_CURRENTINDEX = ? WHERE F_WORKERID = ?"_s,
            {aIndex, aWorker});
    }
    int recordCount()
    {
        TClientDataSet r;
        loadRecords(r);
        return r.RecordCount();
    }
    void loadRecords(TClientDataSet& r)
    {
        r.SetData(Files::LoadChangeRecords(kWqcNow.date(), u"001"_s));
        r.Open();
    }

    ScopedFixedClock clock{kWqcNow};
    TestServer server;
    QTemporaryDir dir;
};

// One queue row of a picture.
struct WqcRow
{
    QString headship, worker;
    int current = 1, original = 1;
    QString schedule = u"S1"_s;
};

void wqcPicture(TClientDataSet& ds, const QList<WqcRow>& rows)
{
    ds.Close();
    ds.FieldDefs().clear();
    ds.AddFieldDef(u"F_WORKERID"_s, ftString, 10);
    ds.AddFieldDef(u"F_HEADSHIPID"_s, ftString, 10);
    ds.AddFieldDef(u"F_CURRENTINDEX"_s, ftInteger);
    ds.AddFieldDef(u"F_ORIGINALINDEX"_s, ftInteger);
    ds.AddFieldDef(u"F_SCHEDULEID"_s, ftString, 10);
    ds.AddFieldDef(u"F_TRUNTIMES"_s, ftInteger);
    ds.CreateDataSet();
    for (const WqcRow& r : rows)
        ds.AppendRecord({OleVariant(r.worker), OleVariant(r.headship), OleVariant(r.current),
                         OleVariant(r.original), OleVariant(r.schedule), OleVariant(0)});
    ds.MergeChangeLog();
}

} // namespace

TEST_F(WorkerQueueChangeFilesTest, TheDaysFilesAreNamedByTheDateInLocalData)
{
    EXPECT_EQ(Files::BeforeFileName(u"/p"_s, kWqcNow.date()),
              u"/p/LocalData/WorkerQueueOld2026-12-14.xml"_s);
    EXPECT_EQ(Files::AfterFileName(u"/p/"_s, kWqcNow.date()),
              u"/p/LocalData/WorkerQueueNew2026-12-14.xml"_s);
    EXPECT_EQ(Files::ShownBeforeFileName(u"/p"_s), u"/p/LocalData/WorkerQueueOld.xml"_s);
}

// Two saves on one day: the board reloads after the first, so the second is recorded
// against the state the first one left, and both records hold their files byte for byte.
TEST_F(WorkerQueueChangeFilesTest, TheSecondSaveOfADayStartsFromTheFirstSavesAfterFile)
{
    TClientDataSet queue;
    load(queue);
    Files::SaveBeforeSnapshot(queue, dir.path());
    const QByteArray firstBefore = wqcBytes(Files::BeforeFileName(dir.path(), kWqcNow.date()));
    ASSERT_FALSE(firstBefore.isEmpty());
    EXPECT_FALSE(firstBefore.contains("F_WORKERNAME")); // display fields are not written

    moveOnServer(u"001-0001"_s, 5);
    load(queue);
    const QString first =
        Files::SaveAfterSnapshotAndChangeRecord(queue, u"001"_s, dir.path(), Files::SavedMessage);
    EXPECT_EQ(first, u"恭喜保存排钟信息成功！"_s) << first.toStdString();
    const QByteArray firstAfter = wqcBytes(Files::AfterFileName(dir.path(), kWqcNow.date()));
    load(queue);
    Files::SaveBeforeSnapshot(queue, dir.path());

    Clock::advanceSecs(600);
    moveOnServer(u"001-0001"_s, 6);
    load(queue);
    EXPECT_EQ(Files::SaveAfterSnapshotAndChangeRecord(queue, u"001"_s, dir.path(), QString()),
              QString());

    TClientDataSet r;
    loadRecords(r);
    ASSERT_EQ(r.RecordCount(), 2);
    r.First(); // newest first
    EXPECT_EQ(r.FieldByName(u"F_STARTFILE")->AsBytes(), firstAfter);
    EXPECT_EQ(r.FieldByName(u"F_ENDFILE")->AsBytes(),
              wqcBytes(Files::AfterFileName(dir.path(), kWqcNow.date())));
    EXPECT_EQ(r.FieldByName(u"F_FLAG")->AsInteger(), 0);
    r.Next();
    EXPECT_EQ(r.FieldByName(u"F_STARTFILE")->AsBytes(), firstBefore);
    EXPECT_EQ(r.FieldByName(u"F_ENDFILE")->AsBytes(), firstAfter);
    EXPECT_EQ(r.FieldByName(u"F_SHOPID")->AsString(), u"001"_s);
    EXPECT_EQ(r.FieldByName(u"F_Type")->AsInteger(), 0);
    EXPECT_TRUE(r.FieldByName(u"F_REMARK")->AsString().isEmpty());
    EXPECT_EQ(r.FieldByName(u"F_DATETIME")->AsDateTime().toDateTime(), kWqcNow);
}

// A picture replaces the file it finds whole and keeps its permissions; one that cannot be
// put in place fails by the file's name and leaves nothing half-written beside it.
TEST_F(WorkerQueueChangeFilesTest, APictureReplacesItsFileWholeAndLeavesNothingBeside)
{
    const QString file = Files::BeforeFileName(dir.path(), kWqcNow.date());
    const QDir folder = QFileInfo(file).absoluteDir();
    TClientDataSet queue;
    load(queue);
    Files::SaveBeforeSnapshot(queue, dir.path());
    const QByteArray first = wqcBytes(file);
    ASSERT_FALSE(first.isEmpty());
    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner));

    moveOnServer(u"001-0001"_s, 7);
    load(queue);
    Files::SaveBeforeSnapshot(queue, dir.path());
    const QByteArray second = wqcBytes(file);
    EXPECT_NE(second, first);
    EXPECT_EQ(second, queue.XMLData());
    EXPECT_EQ(QFile::permissions(file), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ReadUser | QFileDevice::WriteUser);
    EXPECT_EQ(folder.entryList(QDir::Files), QStringList{QFileInfo(file).fileName()});

    // A folder where the day's after file should be: the write fails and nothing stays.
    const QString after = Files::AfterFileName(dir.path(), kWqcNow.date());
    ASSERT_TRUE(QDir().mkpath(after));
    const QString message =
        Files::SaveAfterSnapshotAndChangeRecord(queue, u"001"_s, dir.path(), Files::SavedMessage);
    EXPECT_TRUE(message.contains(u"无法写入文件"_s)) << message.toStdString();
    EXPECT_TRUE(message.contains(QFileInfo(after).fileName())) << message.toStdString();
    EXPECT_EQ(folder.entryList(QDir::Files), QStringList{QFileInfo(file).fileName()});
    EXPECT_EQ(wqcBytes(file), second);
    EXPECT_EQ(recordCount(), 0);
}

// Loaded before midnight, saved after: the day's before file is not there. The queue stays
// saved, no record is sent, and the message names the missing file.
TEST_F(WorkerQueueChangeFilesTest, AMissingBeforeFileSendsNoRecordAndNamesTheFile)
{
    TClientDataSet queue;
    load(queue);
    const QString message =
        Files::SaveAfterSnapshotAndChangeRecord(queue, u"001"_s, dir.path(), Files::SavedMessage);
    EXPECT_TRUE(message.startsWith(u"排钟数据已经保存成功，操作记录保存出错！"_s))
        << message.toStdString();
    EXPECT_TRUE(message.contains(u"WorkerQueueOld2026-12-14.xml"_s)) << message.toStdString();
    EXPECT_EQ(recordCount(), 0);
}

TEST_F(WorkerQueueChangeFilesTest, TheChangeLogRecordIsBuiltWithoutBeingSent)
{
    TClientDataSet queue;
    load(queue);
    Files::SaveBeforeSnapshot(queue, dir.path());
    QFile after(Files::AfterFileName(dir.path(), kWqcNow.date()));
    ASSERT_TRUE(after.open(QIODevice::WriteOnly));
    after.write("<after/>");
    after.close();
    TClientDataSet change;
    Files::WorkerQueueChangeLog(change, QString(), dir.path());
    ASSERT_EQ(change.RecordCount(), 1);
    EXPECT_EQ(change.ChangeCount(), 1);
    EXPECT_TRUE(change.FieldByName(u"F_SHOPID")->AsString().isEmpty());
    EXPECT_EQ(change.FieldByName(u"F_ENDFILE")->AsBytes(), QByteArray("<after/>"));
    EXPECT_FALSE(change.FieldByName(u"F_ID")->AsString().isEmpty());
    EXPECT_EQ(recordCount(), 0);
}

TEST(WorkerQueueCompareSnapshots, DifferencesByPairTable)
{
    struct Case
    {
        const char* name;
        QList<WqcRow> before, after;
        QList<Files::TDifference> expected;
    };
    const QList<WqcRow> base{{u"01"_s, u"A"_s, 1, 1}, {u"01"_s, u"B"_s, 2, 2}};
    const QList<Case> cases{
        {"identical rows show nothing", base, base, {}},
        {"a moved place is a change",
         base,
         {{u"01"_s, u"A"_s, 2, 1}, {u"01"_s, u"B"_s, 1, 2}},
         {{u"01"_s, u"A"_s, 1}, {u"01"_s, u"B"_s, 1}}},
        {"a changed original place or shift is a change",
         base,
         {{u"01"_s, u"A"_s, 1, 3}, {u"01"_s, u"B"_s, 2, 2, u"S2"_s}},
         {{u"01"_s, u"A"_s, 1}, {u"01"_s, u"B"_s, 1}}},
        {"a worker moved to another headship is new after and gone before",
         base,
         {{u"01"_s, u"A"_s, 1, 1}, {u"02"_s, u"B"_s, 1, 1}},
         {{u"02"_s, u"B"_s, 0}, {u"01"_s, u"B"_s, 0}}},
    };
    for (const Case& c : cases) {
        TClientDataSet before, after;
        wqcPicture(before, c.before);
        wqcPicture(after, c.after);
        QList<Files::TDifference> list{{u"old"_s, u"old"_s, 1}};
        EXPECT_TRUE(Files::CompareSnapshots(before, after, list)) << c.name;
        EXPECT_EQ(list, c.expected) << c.name;
    }
}

TEST(WorkerQueueCompareSnapshots, AnEmptyPictureKeepsThePreviousList)
{
    TClientDataSet before, after;
    wqcPicture(before, {{u"01"_s, u"A"_s}});
    wqcPicture(after, {});
    const QList<Files::TDifference> previous{{u"01"_s, u"Z"_s, 1}};
    QList<Files::TDifference> list = previous;
    EXPECT_FALSE(Files::CompareSnapshots(before, after, list));
    EXPECT_EQ(list, previous);
}

TEST(WorkerQueueCopyBeforeToQueue, OnlyPairsInBothAreCopiedWithEveryOtherField)
{
    TClientDataSet before, live;
    wqcPicture(before, {{u"01"_s, u"A"_s, 7, 8, u"S9"_s}, {u"01"_s, u"X"_s, 1, 1}});
    wqcPicture(live, {{u"01"_s, u"A"_s, 1, 1}, {u"01"_s, u"B"_s, 2, 2}});
    live.SetFilter(u"F_WORKERID = 'B'"_s);
    live.SetFiltered(true);
    EXPECT_EQ(Files::CopyBeforeToQueue(before, live), 1);
    EXPECT_TRUE(live.Filtered());
    live.SetFiltered(false);
    ASSERT_TRUE(live.Locate(u"F_WORKERID"_s, OleVariant(u"A"_s)));
    EXPECT_EQ(live.FieldByName(u"F_CURRENTINDEX")->AsInteger(), 7);
    EXPECT_EQ(live.FieldByName(u"F_ORIGINALINDEX")->AsInteger(), 8);
    EXPECT_EQ(live.FieldByName(u"F_SCHEDULEID")->AsString(), u"S9"_s);
    ASSERT_TRUE(live.Locate(u"F_WORKERID"_s, OleVariant(u"B"_s)));
    EXPECT_EQ(live.FieldByName(u"F_CURRENTINDEX")->AsInteger(), 2);
    EXPECT_EQ(live.RecordCount(), 2);
    EXPECT_EQ(live.ChangeCount(), 1); // an ordinary edit, sent by the save
}

// A record from another station whose file does not decode leaves the pictures as they were.
TEST(WorkerQueueExtractRecord, AFileThatDoesNotDecodeLeavesThePicturesAndSaysSo)
{
    QTemporaryDir dir;
    TClientDataSet good;
    wqcPicture(good, {{u"01"_s, u"A"_s}});
    TClientDataSet recordsList;
    recordsList.AddFieldDef(u"F_ID"_s, ftString, 20);
    recordsList.AddFieldDef(u"F_STARTFILE"_s, ftMemo);
    recordsList.AddFieldDef(u"F_ENDFILE"_s, ftMemo);
    recordsList.AddFieldDef(u"F_FLAG"_s, ftSmallint);
    recordsList.CreateDataSet();
    recordsList.AppendRecord({OleVariant(u"R1"_s), OleVariant(good.XMLData()),
                              OleVariant(good.XMLData()), OleVariant(0)});
    recordsList.AppendRecord({OleVariant(u"R2"_s), OleVariant(QByteArray("<DATAPACKET><garbage")),
                              OleVariant(good.XMLData()), OleVariant(0)});
    TClientDataSet before, after;
    recordsList.First();
    Files::ExtractRecord(recordsList, dir.path(), before, after);
    EXPECT_EQ(before.RecordCount(), 1);
    EXPECT_EQ(recordsList.FieldByName(u"F_FLAG")->AsInteger(), 1);
    recordsList.Next();
    try {
        Files::ExtractRecord(recordsList, dir.path(), before, after);
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), u"操作记录文件无法读取"_s);
    }
    EXPECT_EQ(before.RecordCount(), 1);
    EXPECT_EQ(after.RecordCount(), 1);
    recordsList.First();
    EXPECT_EQ(recordsList.FieldByName(u"F_FLAG")->AsInteger(), 0);
}

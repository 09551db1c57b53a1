/*
 * Tests the journal of user operations from both ends. In the first fixture, rows created through
 * TKivLog gather in a client data set registered with SetKivLogDataSet and leave it by Commit, as
 * a packet handed to the caller, or as one JSON object. That data set and the user, shop and
 * platform are global state, which the fixture sets before a test and clears after it. Some tests
 * swap the server's Save handler to count or fail calls, others use the real one. The second
 * fixture bypasses TKivLog and saves and queries rows through the rule's proxy.
 */
#include "InProcessServer.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "Kiv.Exception.Define.h"
#include "Kiv.Logger.h"
#include "catalogue/CatalogueDataSets.h"
#include "dataset/ClientDataSet.h"
#include "journal/KivLog.h"
#include "proxies/DataUploadLogRuleClient.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The fixture's clock stands still at this moment, so F_DATETIME can be compared for equality. The
// seconds are not zero, so a conversion that drops them would show.
const QDateTime kNow(QDate(2026, 3, 14), QTime(10, 30, 15));

// SetKivLogDataSet is given a raw pointer while the fixture keeps ownership. A test that registers
// another data set, or none, has to put the journal back before it ends.
class KivLogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gUserName = u"收银01"_s;
        gShopID = u"001"_s;
        SetKivLogDataSet(journal.get());
        SetKivLogPlatformType(u"主程序"_s);
        TKivLog::Start();
    }
    // Runs before the members are destroyed, so the server can still answer the commit and the raw
    // pointer is withdrawn before the journal is freed.
    void TearDown() override
    {
        // Delivers what a failed commit holds, so that none reaches the next test.
        watchSave();
        // Must come before the data set is unregistered: without one, a commit sends nothing.
        TKivLog::Commit();
        SetKivLogDataSet(nullptr);
        SetKivLogPlatformType(QString());
        gUserName.clear();
        gShopID.clear();
    }

    // Reads the current row, which after CreateDataUploadLog is the row just added. A null field
    // compares equal to an empty string here, so checks that must tell the two apart call IsNull
    // on the field.
    QString text(const char16_t* field) const { return journal->FieldByName(field)->AsString(); }

    // Counts the calls of the journal's Save, failing each with message when given.
    int* watchSave(const QString& failure = {})
    {
        // The handler and m_calls share the count, so the returned pointer stays good after this
        // function ends. The next watchSave call gives up both shares, so an older pointer must
        // not be read after it.
        auto calls = std::make_shared<int>(0);
        m_calls = calls;
        server.replace(u"TDataUploadLogRule.Save"_s,
                       [calls, failure](RpcSession&, const RpcParams&, RpcParams& out) {
                           // Counted before the throw, so that a failed attempt counts as a call
                           // too.
                           ++*calls;
                           if (!failure.isEmpty())
                               throw EDatabaseError(failure);
                           // Ordinals 1 and 2 carry Save's outputs, the number of errors and the
                           // message. Zero with an empty text tells the client that the rows were
                           // accepted.
                           out.push_back(rpcParam<int>(1, 0));
                           out.push_back(rpcParam<QString>(2, QString()));
                       });
        return calls.get();
    }

    // Declared first and so destroyed last: the journal and the clock go before the server does.
    InProcessServer server;
    ScopedFixedClock clock{kNow};
    std::unique_ptr<TClientDataSet> journal = createDataSet(u"TCdsDSSM"_s, u"cdsDataUpLoadLog"_s);

private:
    std::shared_ptr<int> m_calls;
};

} // namespace

// The first row gives the user as an empty string, so gUserName is written instead, and the remark
// is the prefix joined to the text: "智能:" and "A01->A02" become "智能:A01->A02". The old ids come in
// a list of their own, bill first and room second.
TEST_F(KivLogTest, ARowCarriesTheChangeTheStationAndTheLinkedIdsByListLength)
{
    TKivLog::CreateDataUploadLog(u"T_RECEIVE"_s, u"001-00000007"_s, u"换房间"_s, u"A01->A02"_s,
                                 QString(), u"智能:"_s, {u"C1"_s, u"R1"_s, u"X1"_s, u"A02"_s},
                                 {u"R0"_s, u"A01"_s});
    ASSERT_EQ(journal->RecordCount(), 1);
    EXPECT_EQ(journal->UpdateStatus(), usInserted);
    EXPECT_EQ(text(u"F_TABLENAME"), u"T_RECEIVE"_s);
    EXPECT_EQ(text(u"F_KEYID"), u"001-00000007"_s);
    EXPECT_EQ(text(u"F_OPERATION"), u"换房间"_s);
    EXPECT_EQ(journal->FieldByName(u"F_DATETIME")->AsDateTime().toDateTime(), kNow);
    EXPECT_EQ(text(u"F_USERNAME"), u"收银01"_s);
    EXPECT_EQ(text(u"F_SHOPID"), u"001"_s);
    EXPECT_EQ(text(u"F_REMARK"), u"智能:A01->A02"_s);
    EXPECT_EQ(text(u"F_PLATFORMTYPE"), u"主程序"_s);
    EXPECT_EQ(text(u"F_OLDRECEIVEID"), u"R0"_s);
    EXPECT_EQ(text(u"F_OLDROOMID"), u"A01"_s);
    // Creating a row leaves the upload group null.
    EXPECT_TRUE(journal->FieldByName(u"F_TRANSMITGROUP")->IsNull());

    // The list's length decides how far the linked-id fields fill.
    const QList<const char16_t*> order{u"F_CHECKOUTID",  u"F_RECEIVEID",       u"F_CONSUMEID",
                                       u"F_ROOMID",      u"F_HANDBRANDID",     u"F_CONSUMEWORKERID",
                                       u"F_WORKERID"};
    // The lengths cover an empty list, a part, an exact fit and a surplus. With 4, F_CHECKOUTID to
    // F_ROOMID hold id0 to id3 and the other three stay empty. With 9, id7 and id8 have no field
    // to go to and are dropped without an error.
    for (const int length : {0, 1, 4, 7, 9}) {
        TArrStr ids;
        for (int i = 0; i < length; ++i)
            ids << u"id%1"_s.arg(i);
        TKivLog::CreateDataUploadLog(u"T_CONSUME"_s, u"k"_s, u"修改"_s, QString(), ids);
        for (int f = 0; f < order.size(); ++f) {
            const QString expected = f < length ? u"id%1"_s.arg(f) : QString();
            EXPECT_EQ(text(order[f]), expected) << "length " << length << " field " << f;
        }
        // Without a list of old ids the field stays null; it is not set to an empty string.
        EXPECT_TRUE(journal->FieldByName(u"F_OLDROOMID")->IsNull());
    }
}

TEST_F(KivLogTest, AGivenUserIsWrittenUnchangedAndAShortOldIdListDoesNotFail)
{
    // The user passed here wins over gUserName, and with an empty prefix the remark is stored as
    // given.
    TKivLog::CreateDataUploadLog(u"T_WORKER"_s, u"W9"_s, u"修改员工"_s, u"备注"_s, u"店长"_s,
                                 QString(), {});
    EXPECT_EQ(text(u"F_USERNAME"), u"店长"_s);
    EXPECT_EQ(text(u"F_REMARK"), u"备注"_s);

    // The old list has only its first entry, so F_OLDRECEIVEID is filled and F_OLDROOMID, which
    // takes the second, stays empty.
    TKivLog::CreateDataUploadLog(u"T_RECEIVE"_s, u"R"_s, u"换手牌"_s, QString(), {}, {u"R0"_s});
    EXPECT_EQ(text(u"F_OLDRECEIVEID"), u"R0"_s);
    EXPECT_EQ(text(u"F_OLDROOMID"), QString());
}

// The first commit goes through the server's real Save, so the table count proves that both rows
// were stored and not merely sent.
TEST_F(KivLogTest, CommitSendsThePendingRowsAndEmptiesTheJournal)
{
    TKivLog::CreateDataUploadLog(u"T_CLIENT"_s, u"M1"_s, u"删除会员"_s, QString());
    TKivLog::CreateDataUploadLog(u"T_CLIENT"_s, u"M2"_s, u"删除会员"_s, QString());
    TKivLog::Commit();
    EXPECT_EQ(journal->RecordCount(), 0);
    // Checked besides RecordCount because the change log is what a later commit would send: the
    // rows must be gone from there too.
    EXPECT_EQ(journal->ChangeCount(), 0);
    EXPECT_EQ(server.count(u"T_DATAUPLOADLOG"_s), 2);

    // Nothing pending: no call at all, even to a server that would fail it.
    const int* calls = watchSave(u"down"_s);
    TKivLog::Start();
    TKivLog::Commit();
    EXPECT_EQ(*calls, 0);
}

// GetDataUploadLog first adds the row described by its own arguments and then hands over all that
// is pending. The two rows created before and this one make 3, and its row comes last, at index 2.
TEST_F(KivLogTest, GetDataUploadLogHandsEveryPendingRowOverAndLeavesNothingToCommit)
{
    TKivLog::CreateDataUploadLog(u"T_CHECKOUT"_s, u"C1"_s, u"反充值"_s, QString());
    TKivLog::CreateDataUploadLog(u"T_CHECKOUT"_s, u"C2"_s, u"反充值"_s, QString());
    const OleVariant delta = TKivLog::GetDataUploadLog(u"T_SHOP"_s, u"001"_s, u"修改"_s,
                                                       u"001改为:002"_s);
    // An assertion that ends the test, since the packet is dereferenced on the next line.
    ASSERT_TRUE(delta.isPacket());
    const auto packet = delta.packet();
    ASSERT_EQ(packet->recordCount(), 3);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(packet->status(r), dataset::RecordStatus::Inserted);
    EXPECT_EQ(packet->value(2, packet->fieldIndex(u"F_REMARK")).toString(), u"001改为:002"_s);
    EXPECT_EQ(packet->value(2, packet->fieldIndex(u"F_USERNAME")).toString(), u"收银01"_s);
    EXPECT_EQ(journal->ChangeCount(), 0);

    // Set up only now, so it counts just the commit that follows. No call means that the journal
    // has let go of the rows, and delivering the packet is up to the caller.
    const int* calls = watchSave();
    TKivLog::Commit();
    EXPECT_EQ(*calls, 0);
}

// The id list starts with an empty checkout id to reach the second place, so R1 lands under
// receiveId. The time becomes text with a space between date and time.
TEST_F(KivLogTest, TheOnlineRowIsKeyedByTheJsonNamesAndLeavesNothingPending)
{
    const QJsonObject row = TKivLog::GetDataUploadLogOnline(
        u"T_CLIENT"_s, u"8001"_s, u"修改会员资料"_s, u"/会员密码修改"_s, {u""_s, u"R1"_s});
    EXPECT_EQ(row.value(u"tableName"_s).toString(), u"T_CLIENT"_s);
    EXPECT_EQ(row.value(u"keyId"_s).toString(), u"8001"_s);
    EXPECT_EQ(row.value(u"operation"_s).toString(), u"修改会员资料"_s);
    EXPECT_EQ(row.value(u"remark"_s).toString(), u"/会员密码修改"_s);
    EXPECT_EQ(row.value(u"userName"_s).toString(), u"收银01"_s);
    EXPECT_EQ(row.value(u"receiveId"_s).toString(), u"R1"_s);
    EXPECT_EQ(row.value(u"dateTime"_s).toString(), u"2026-03-14 10:30:15"_s);
    // A missing key would give an undefined value, for which isNull is false. This therefore
    // proves that the key is there and holds null.
    EXPECT_TRUE(row.value(u"transmitGroup"_s).isNull());
    // Each field of the journal has its key in the object, unset ones included, so the size
    // follows the table's structure.
    EXPECT_EQ(row.size(), journal->FieldCount());
    // The row passes through the journal data set to be built but is taken out again; otherwise a
    // later commit would send it a second time.
    EXPECT_EQ(journal->ChangeCount(), 0);
}

TEST_F(KivLogTest, MoneyInTheOnlineRowKeepsItsExactText)
{
    // A journal with a money field (the shared one has none): no digit may go through a
    // double on the way.
    auto withMoney = createDataSet(u"TCdsDSSM"_s, u"cdsDataUpLoadLog"_s);
    TFieldDef money;
    money.Name = u"F_MONEY"_s;
    money.DataType = ftCurrency;
    withMoney->AddField(money);
    // The structure is built again after AddField, so that the new field is part of the rows.
    withMoney->CreateDataSet();
    // TKivLog knows nothing of this field, so the value is put in when it appends its row.
    withMoney->OnNewRecord = [](TClientDataSet& ds) {
        // The largest 64-bit integer, which with four decimals reads 922337203685477.5807. A
        // double keeps about 16 significant digits, so these 19 would come out changed if the
        // value passed through one.
        ds.FieldByName(u"F_MONEY")->SetAsCurrency(Currency::fromRaw(9223372036854775807LL));
    };
    SetKivLogDataSet(withMoney.get());
    const QJsonObject row = TKivLog::GetDataUploadLogOnline(u"T_CLIENT"_s, u"8001"_s,
                                                            u"反充值"_s, QString());
    // Has to happen before withMoney goes out of scope, or the registered pointer would dangle
    // when TearDown commits.
    SetKivLogDataSet(journal.get());
    // The key is asked of the field itself, and the value is expected as a JSON string, because a
    // JSON number could be read back as a double.
    EXPECT_EQ(row.value(withMoney->FieldByName(u"F_MONEY")->JsonName()),
              QJsonValue(u"922337203685477.5807"_s));
}

// A call that fails outright leaves it unknown to the client whether it can go on, so Commit
// raises and holds the rows for another try.
TEST_F(KivLogTest, ABrokenSaveKeepsTheRowsAndRaises)
{
    TKivLog::CreateDataUploadLog(u"T_HANDBRAND"_s, u"H1"_s, u"手牌锁定"_s, QString());
    TKivLog::CreateDataUploadLog(u"T_HANDBRAND"_s, u"H2"_s, u"手牌回收"_s, QString());
    const int* calls = watchSave(u"连接已断开"_s);
    try {
        TKivLog::Commit();
        FAIL() << "no failure";
    } catch (const EKivException& e) {
        // The server's text has to survive inside the client's exception, since it is what tells
        // the user the cause.
        EXPECT_TRUE(e.message().contains(u"连接已断开"_s)) << e.what();
    }
    // Both rows travel in a single call: one attempt, two rows undelivered.
    EXPECT_EQ(*calls, 1);
    EXPECT_EQ(TKivLog::UndeliveredCount(), 2);

    // Still down: the next commit tries again and keeps them again.
    TKivLog::Start();
    EXPECT_THROW(TKivLog::Commit(), EKivException);
    EXPECT_EQ(*calls, 2);
    EXPECT_EQ(TKivLog::UndeliveredCount(), 2);

    // This replaces the failing handler and begins a new count, so calls is not read from here on.
    // One commit then delivers both rows.
    const int* accepted = watchSave();
    TKivLog::Commit();
    EXPECT_EQ(*accepted, 1);
    EXPECT_EQ(TKivLog::UndeliveredCount(), 0);
}

// Unlike a broken connection, a refusal is an answer from the server. Commit then does not raise:
// it writes the rows to a file, reports them in the log and empties the journal, so that they
// cannot block the rows after them.
TEST_F(KivLogTest, RowsTheServerRefusesGoAsideOnceAndLaterRowsGoOn)
{
    QTemporaryDir dir;
    // The LocalData folder is not created here, so storing the first refused rows must not depend
    // on its existence.
    const QString file = dir.filePath(u"LocalData/DataUpLoadLogRefused.xml"_s);
    SetKivLogRefusedFile(file);
    TKivLogger::InitSynLog(dir.filePath(u"log"_s), dir.path());
    QStringList logged;
    // The writer holds a reference to the local list and is registered globally, so it has to be
    // removed before the test ends.
    TKivLogger::SetCustomWriter([&](const QString& line) { logged << line; });
    // The keys are sorted, so the order in which rows are kept or returned does not matter to the
    // checks.
    auto keysIn = [](TClientDataSet& ds) {
        QStringList keys;
        for (ds.First(); !ds.Eof(); ds.Next())
            keys << ds.FieldByName(u"F_KEYID")->AsString();
        keys.sort();
        return keys;
    };
    // Loads the file into a new data set on each call, so the checks see what is on disk and not
    // what is in memory.
    auto aside = [&] {
        TClientDataSet ds;
        ds.LoadFromFile(file);
        return keysIn(ds);
    };

    TKivLog::CreateDataUploadLog(u"T_STORAGE"_s, u"S1"_s, u"删除调拨单"_s, QString());
    TKivLog::CreateDataUploadLog(u"T_STORAGE"_s, u"S2"_s, u"删除调拨单"_s, QString());
    // The server's own save fails: its table is gone for the moment.
    server.store().exec(u"ALTER TABLE T_DATAUPLOADLOG RENAME TO T_DATAUPLOADLOG_AWAY"_s);
    TKivLog::Commit();
    // Refused rows are not counted as undelivered, since no further commit will try them.
    EXPECT_EQ(TKivLog::UndeliveredCount(), 0);
    EXPECT_EQ(journal->ChangeCount(), 0);
    EXPECT_EQ(aside(), (QStringList{u"S1"_s, u"S2"_s}));
    // One line gives the number of rows refused by the commit, here 2, and not a line for each
    // row.
    EXPECT_EQ(logged.filter(u"服务器拒绝了 2 行"_s).size(), 1) << logged.join(u'\n').toStdString();
    server.store().exec(u"ALTER TABLE T_DATAUPLOADLOG_AWAY RENAME TO T_DATAUPLOADLOG"_s);

    // Later rows are not held up by the refused ones, which are not sent again.
    TKivLog::Start();
    TKivLog::CreateDataUploadLog(u"T_STORAGE"_s, u"S3"_s, u"开调拨单"_s, QString());
    TKivLog::Commit();
    TDataUploadLogRuleClient client;
    auto stored = createDataSet(u"TCdsDSSM"_s, u"cdsDataUpLoadLog"_s);
    // The span covers the whole day of the fixed clock, so S1 and S2 would turn up here if they
    // had been sent again with S3.
    stored->SetData(client.GetAllByTime(u"2026-03-14 00:00:00"_s, u"2026-03-14 23:59:59"_s,
                                        u"001"_s));
    EXPECT_EQ(keysIn(*stored), QStringList{u"S3"_s});
    // The list still holds the line of the first refusal and no other: the commit of S3 reported
    // nothing.
    EXPECT_EQ(logged.filter(u"服务器拒绝了"_s).size(), 1);

    // A second refusal adds its rows to those already kept.
    server.store().exec(u"ALTER TABLE T_DATAUPLOADLOG RENAME TO T_DATAUPLOADLOG_AWAY"_s);
    TKivLog::CreateDataUploadLog(u"T_STORAGE"_s, u"S4"_s, u"开调拨单"_s, QString());
    TKivLog::Commit();
    server.store().exec(u"ALTER TABLE T_DATAUPLOADLOG_AWAY RENAME TO T_DATAUPLOADLOG"_s);
    EXPECT_EQ(aside(), (QStringList{u"S1"_s, u"S2"_s, u"S4"_s}));
    // The writer, the log and the refused file are global, so they are reset here; TearDown does
    // not do it.
    TKivLogger::SetCustomWriter({});
    TKivLogger::CloseSynLog();
    SetKivLogRefusedFile(QString());
}

// Having no data set turns journaling off quietly: the calls do not raise, but the results are a
// null variant and an empty object, which callers have to expect.
TEST_F(KivLogTest, WithoutARegisteredDataSetNothingIsJournaled)
{
    SetKivLogDataSet(nullptr);
    const int* calls = watchSave();
    TKivLog::Start();
    TKivLog::CreateDataUploadLog(u"T_RECEIVE"_s, u"R"_s, u"开单"_s, QString());
    TKivLog::Commit();
    EXPECT_TRUE(TKivLog::GetDataUploadLog(u"T_RECEIVE"_s, u"R"_s, u"开单"_s, QString()).isNull());
    EXPECT_TRUE(TKivLog::GetDataUploadLogOnline(u"T_RECEIVE"_s, u"R"_s, u"开单"_s, QString()).isEmpty());
    EXPECT_EQ(*calls, 0);
    EXPECT_EQ(journal->RecordCount(), 0);
    // Puts the fixture's registration back for TearDown.
    SetKivLogDataSet(journal.get());
}

// The server side of the journal, through its proxy.
class DataUploadLogRuleTest : public ::testing::Test
{
protected:
    // Stores one row by a Save call of its own. The optional lists hold the room first and the
    // bill second; an empty list leaves its two fields null, as on a row that concerns no room.
    void save(const QString& shop, const QString& operation, const QDateTime& at, const QString& key,
              const QStringList& roomAndBill = {}, const QStringList& oldRoomAndBill = {})
    {
        auto ds = createDataSet(u"TCdsDSSM"_s, u"cdsDataUpLoadLog"_s);
        ds->CreateDataSet();
        ds->Append();
        ds->FieldByName(u"F_TABLENAME")->SetAsString(u"T_CLIENTUSEDSTATGOODS"_s);
        ds->FieldByName(u"F_KEYID")->SetAsString(key);
        ds->FieldByName(u"F_OPERATION")->SetAsString(operation);
        ds->FieldByName(u"F_DATETIME")->SetAsDateTime(TDateTime::fromDateTime(at));
        ds->FieldByName(u"F_USERNAME")->SetAsString(u"admin"_s);
        ds->FieldByName(u"F_SHOPID")->SetAsString(shop);
        if (!roomAndBill.isEmpty()) {
            // value() gives an empty string for a missing entry, so a list with the room alone
            // does not fail.
            ds->FieldByName(u"F_ROOMID")->SetAsString(roomAndBill.value(0));
            ds->FieldByName(u"F_RECEIVEID")->SetAsString(roomAndBill.value(1));
        }
        if (!oldRoomAndBill.isEmpty()) {
            ds->FieldByName(u"F_OLDROOMID")->SetAsString(oldRoomAndBill.value(0));
            ds->FieldByName(u"F_OLDRECEIVEID")->SetAsString(oldRoomAndBill.value(1));
        }
        ds->Post();
        // Starts at a value that fails the check below, so a Save that never sets the count cannot
        // pass for a success.
        int errors = -1;
        QString message;
        TDataUploadLogRuleClient().Save(ds->Delta(), errors, message);
        ASSERT_EQ(errors, 0) << message.toStdString();
    }
    // The keys stay in the order in which the server returned them, so the expected lists check
    // the sorting as well.
    static QStringList keysOf(const OleVariant& packet)
    {
        auto ds = createDataSet(u"TCdsDSSM"_s, u"cdsDataUpLoadLog"_s);
        ds->SetData(packet);
        QStringList keys;
        for (ds->First(); !ds->Eof(); ds->Next())
            keys << ds->FieldByName(u"F_KEYID")->AsString();
        return keys;
    }

    InProcessServer server;
};

TEST_F(DataUploadLogRuleTest, RowsAreFoundByTimeShopAndOperation)
{
    const QDate day(2026, 5, 1);
    save(u"001"_s, u"会员统计"_s, QDateTime(day, QTime(9, 0)), u"a"_s);
    save(u"001"_s, u"删除会员"_s, QDateTime(day, QTime(10, 0)), u"b"_s);
    save(u"002"_s, u"会员统计"_s, QDateTime(day, QTime(11, 0)), u"c"_s);
    save(u"001"_s, u"会员统计"_s, QDateTime(day.addDays(1), QTime(9, 0)), u"d"_s);

    TDataUploadLogRuleClient client;
    // The shop may be given bare, as here, or as a quoted list with commas, as in the next call.
    EXPECT_EQ(keysOf(client.GetAllByTime(u"2026-05-01 00:00:00"_s, u"2026-05-01 23:59:59"_s,
                                         u"001"_s)),
              (QStringList{u"a"_s, u"b"_s}));
    // Both ends count: d, at 09:00:00 on the second day, equals the end and is found, while a, at
    // 09:00 on the first, lies before the start.
    EXPECT_EQ(keysOf(client.GetAllByTime(u"2026-05-01 09:30:00"_s, u"2026-05-02 09:00:00"_s,
                                         u"'001','002'"_s)),
              (QStringList{u"b"_s, u"c"_s, u"d"_s}));
    // The member statistics window passes short dates, the day after the end last.
    EXPECT_EQ(keysOf(client.GetAllByOperation(u"会员统计"_s, u"2026-05-01"_s, u"2026-05-03"_s,
                                              u"'001'"_s)),
              (QStringList{u"a"_s, u"d"_s}));
    // Row a fits the operation and the dates, so only the unknown shop empties this result.
    EXPECT_TRUE(keysOf(client.GetAllByOperation(u"会员统计"_s, u"2026-05-01"_s, u"2026-05-02"_s,
                                                u"'009'"_s))
                    .isEmpty());
}

// Row a moves bill R1 from room A01 to A02, so it belongs to both rooms. Row d lies in another
// shop and must not appear, although its room and day fit the first case.
TEST_F(DataUploadLogRuleTest, RowsOfARoomAndABillInASpanOfDays)
{
    const QDate day(2026, 5, 1);
    save(u"001"_s, u"换房间"_s, QDateTime(day, QTime(9, 0)), u"a"_s, {u"A02"_s, u"R1"_s},
         {u"A01"_s, u"R1"_s});
    save(u"001"_s, u"修改房间"_s, QDateTime(day, QTime(23, 30)), u"b"_s, {u"A01"_s, u"R2"_s});
    save(u"001"_s, u"开单"_s, QDateTime(day.addDays(1), QTime(8, 0)), u"c"_s, {u"A01"_s, u"R3"_s});
    save(u"002"_s, u"开单"_s, QDateTime(day, QTime(10, 0)), u"d"_s, {u"A01"_s, u"R9"_s});

    // An empty room or bill means no restriction by it; if both are given, a row has to match
    // both, so A01 with R3 finds c alone.
    struct Case {
        const char16_t* room;
        const char16_t* bill;
        const char16_t* start;
        const char16_t* end;
        QStringList keys;
    };
    // In the first case a is found by its old room and b, at 23:30, by the whole-day end. In the
    // last, the start of 09:30 is taken to the minute and shuts out bill R1's row at 09:00.
    const Case cases[] = {
        // A bare end date takes in its whole day; a room counts before and after a change.
        {u"A01", u"", u"2026-05-01", u"2026-05-01", {u"a"_s, u"b"_s}},
        {u"", u"", u"2026-05-01", u"2026-05-02", {u"a"_s, u"b"_s, u"c"_s}},
        {u"A02", u"", u"2026-05-01", u"2026-05-02", {u"a"_s}},
        {u"A01", u"R3", u"2026-05-01", u"2026-05-02", {u"c"_s}},
        {u"", u"R1", u"2026-05-01 09:30:00", u"2026-05-02", {}},
    };
    TDataUploadLogRuleClient client;
    for (const Case& c : cases) {
        EXPECT_EQ(keysOf(client.GetDataByRoomIDAndDate(u"001"_s, QString::fromUtf16(c.room),
                                                       QString::fromUtf16(c.bill),
                                                       QString::fromUtf16(c.start),
                                                       QString::fromUtf16(c.end))),
                  c.keys)
            << QString::fromUtf16(c.room).toStdString() << " " << QString::fromUtf16(c.end).toStdString();
    }
    // A start that is no date raises an error instead of returning no rows.
    EXPECT_THROW(client.GetDataByRoomIDAndDate(u"001"_s, {}, {}, u"bald"_s, u"2026-05-02"_s),
                 EKivException);
}

TEST_F(DataUploadLogRuleTest, TheStructureOpensEmptyAndBadInputIsRefusedClearly)
{
    TDataUploadLogRuleClient client;
    auto ds = createDataSet(u"TCdsDSSM"_s, u"cdsDataUpLoadLog"_s);
    ds->SetData(client.GetDataStructure());
    EXPECT_EQ(ds->RecordCount(), 0);
    // The number of fields in the journal's table, to be changed here whenever a field is added or
    // removed.
    EXPECT_EQ(ds->FieldCount(), 18);

    // The end and the shop are valid, so the failure can only come from the start.
    EXPECT_THROW(client.GetAllByTime(u"gestern"_s, u"2026-05-02"_s, u"001"_s), EKivException);
    // The upload's own bookkeeping is not a station's to change.
    EXPECT_THROW(client.SetAllNullByTransmitGroup(u"G"_s), EKivException);
}

// A record's rows, an upload group's rows and the time of the last row; an empty journal
// has no last time.
TEST_F(DataUploadLogRuleTest, RowsOfARecordAndOfAnUploadGroupAndTheLastTime)
{
    TDataUploadLogRuleClient client;
    EXPECT_TRUE(client.GetLastTime().isEmpty());
    // K1 is saved for two shops, since a search by record id does not restrict the shop and has to
    // return both rows.
    save(u"001"_s, u"修改"_s, QDateTime(QDate(2026, 5, 1), QTime(9, 0)), u"K1"_s);
    save(u"002"_s, u"删除"_s, QDateTime(QDate(2026, 5, 2), QTime(18, 30, 5)), u"K1"_s);
    // Saved last but dated before the row of 2 May, so GetLastTime is shown to take the latest
    // time and not the latest insertion.
    save(u"001"_s, u"修改"_s, QDateTime(QDate(2026, 5, 1), QTime(12, 0)), u"K2"_s);
    // Written straight into the store, because save() leaves the group unset.
    server.store().exec(
        u"UPDATE T_DATAUPLOADLOG SET F_TRANSMITGROUP = 'G7' WHERE F_KEYID = 'K2'"_s);
    EXPECT_EQ(keysOf(client.GetDataByID(u"K1"_s)), (QStringList{u"K1"_s, u"K1"_s}));
    EXPECT_TRUE(keysOf(client.GetDataByID(u"K9"_s)).isEmpty());
    EXPECT_EQ(keysOf(client.GetDataByTransmitGroup(u"G7"_s)), QStringList{u"K2"_s});
    EXPECT_EQ(client.GetLastTime(), u"2026-05-02 18:30:05"_s);
}

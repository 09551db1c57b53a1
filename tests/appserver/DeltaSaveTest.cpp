/*
 * Checks how deltas of client datasets are saved: through a rule proxy over a real connection,
 * directly through DeltaSave on the store, and as hand-built frames on a raw socket. A typical
 * test builds or loads a dataset, posts changes into it, sends its delta and then reads the table
 * again to see what stayed. The fixture holds the server, and its helpers open logged-in sessions,
 * make insert-only deltas and count depots. The rules under test are that a save is applied whole
 * or not at all, that a row changed since it was read is refused, and that a malformed delta ends
 * only its own call.
 */
#include "../server/TestServer.h"
#include "proxies/BaseInfoRuleClient.h"
#include "store/DeltaSave.h"

#include "DefineUnt.h"
#include "dataset/ClientDataSet.h"
#include "dataset/DataPacketCodec.h"

#include "rpc/RpcFrame.h"
#include "rpc/RpcClient.h"
#include "rpc/RpcSocket.h"

#include <QCborArray>
#include <QCborValue>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class DeltaSaveTest : public ::testing::Test
{
protected:
    // Each call gives a separate connection with its own login, so a test can hold two sessions
    // that compete for one row. The caller owns the client; as a local of the test body it is
    // destroyed before the fixture's server is.
    std::unique_ptr<RpcClient> session()
    {
        auto c = std::make_unique<RpcClient>(std::make_unique<RpcTcpTransport>(server.clientSettings()));
        c->open();
        server.logIn(*c);
        return c;
    }

    // Loads the depots as a window does.
    static void load(TBaseInfoRuleClient& proxy, TClientDataSet& ds)
    {
        ds.SetData(proxy.GetAll(T_DEPOT, true, true));
    }

    // The dataset is created empty, so its delta holds each row as an insertion. Ids have to fit
    // the ten characters of F_ID, and the name follows from the id: X01 is stored as 仓库X01.
    static OleVariant depotsWith(const QStringList& ids)
    {
        TClientDataSet ds;
        ds.AddFieldDef(u"F_ID"_s, ftString, 10);
        ds.AddFieldDef(u"F_NAME"_s, ftString, 20);
        ds.AddFieldDef(u"F_AVAILABLE"_s, ftInteger);
        ds.CreateDataSet();
        for (const QString& id : ids)
            ds.AppendRecord({OleVariant(id), OleVariant(u"仓库"_s + id), OleVariant(1)});
        return ds.Delta();
    }

    // Reads the store directly, so the count does not depend on the RPC path. A result of -1 means
    // that no row came back and cannot be mistaken for a real count.
    int depotCount()
    {
        QSqlQuery q = server.server().store().exec(u"SELECT COUNT(*) FROM T_DEPOT"_s);
        return q.next() ? q.value(0).toInt() : -1;
    }

    TestServer server;
};

} // namespace

TEST_F(DeltaSaveTest, InsertEditDeleteThroughTheBaseInfoMethods)
{
    auto conn = session();
    TBaseInfoRuleClient proxy(conn.get());
    TClientDataSet before;
    load(proxy, before);
    // The counts below are relative to the depots already there, so the test holds however many
    // the server starts with.
    const int demoRows = before.RecordCount();
    // Both outputs start with values a successful save must not leave behind. The checks for zero
    // and for an empty message therefore show that the call wrote them.
    int errors = -5;
    QString message = u"stale"_s;
    proxy.Save(T_DEPOT, depotsWith({u"X01"_s, u"X02"_s}), errors, message);
    ASSERT_EQ(errors, 0) << message.toStdString();
    EXPECT_TRUE(message.isEmpty());

    TClientDataSet ds;
    load(proxy, ds);
    ASSERT_EQ(ds.RecordCount(), demoRows + 2);
    ASSERT_TRUE(ds.Locate(u"F_ID"_s, OleVariant(u"X01"_s)));
    ds.Edit();
    ds.FieldByName(u"F_NAME")->SetAsString(u"总仓"_s);
    ds.Post();
    ASSERT_TRUE(ds.Locate(u"F_ID"_s, OleVariant(u"X02"_s)));
    ds.Delete();
    // One delta carries an edit and a deletion together. Two rows were added and one is now
    // removed, which leaves demoRows + 1.
    proxy.Save(T_DEPOT, ds.Delta(), errors, message);
    ASSERT_EQ(errors, 0) << message.toStdString();

    TClientDataSet again;
    load(proxy, again);
    ASSERT_EQ(again.RecordCount(), demoRows + 1);
    ASSERT_TRUE(again.Locate(u"F_ID"_s, OleVariant(u"X01"_s)));
    EXPECT_EQ(again.FieldByName(u"F_NAME")->AsString(), u"总仓"_s);

    // A null delta saves nothing and succeeds.
    proxy.Save(T_DEPOT, OleVariant(), errors, message);
    EXPECT_EQ(errors, 0);

    const OleVariant list = proxy.GetBaseTableList();
    TClientDataSet tables;
    tables.SetData(list);
    EXPECT_EQ(tables.RecordCount(), TBaseInfoTypeCount);
}

TEST_F(DeltaSaveTest, TheSecondOfTwoSessionsEditingOneRowFailsAndNothingIsLost)
{
    auto a = session();
    auto b = session();
    TBaseInfoRuleClient pa(a.get());
    TBaseInfoRuleClient pb(b.get());
    int errors = 0;
    QString message;
    pa.Save(T_DEPOT, depotsWith({u"X01"_s}), errors, message);
    ASSERT_EQ(errors, 0);

    TClientDataSet first;
    TClientDataSet second;
    // Both sessions must read the row before either one saves. Were the second load to come after
    // the first save, it would read the new name and there would be no conflict.
    load(pa, first);
    load(pb, second);
    ASSERT_TRUE(first.Locate(u"F_ID"_s, OleVariant(u"X01"_s)));
    ASSERT_TRUE(second.Locate(u"F_ID"_s, OleVariant(u"X01"_s)));
    first.Edit();
    first.FieldByName(u"F_NAME")->SetAsString(u"甲改"_s);
    first.Post();
    second.Edit();
    second.FieldByName(u"F_NAME")->SetAsString(u"乙改"_s);
    second.Post();

    pa.Save(T_DEPOT, first.Delta(), errors, message);
    ASSERT_EQ(errors, 0) << message.toStdString();
    // The second delta still carries 仓库X01 as the name it read, while the store now holds 甲改, so
    // the save has to be refused.
    pb.Save(T_DEPOT, second.Delta(), errors, message);
    EXPECT_NE(errors, 0);
    EXPECT_TRUE(message.contains(u"记录已被其他用户修改或删除"_s)) << message.toStdString();

    // A deletion of the row as it was first read fails the same way.
    TClientDataSet stale;
    stale.SetData(second.Data());
    // The data taken from the second dataset includes its posted edit. Cancelling the updates
    // brings back the row as it was read, so the deletion that follows is built on the old name.
    stale.CancelUpdates();
    ASSERT_TRUE(stale.Locate(u"F_ID"_s, OleVariant(u"X01"_s)));
    stale.Delete();
    pb.Save(T_DEPOT, stale.Delta(), errors, message);
    EXPECT_NE(errors, 0);

    TClientDataSet now;
    load(pa, now);
    // Finding the row shows that the refused deletion did not remove it, and its name shows that
    // the refused edit did not overwrite the first session's.
    ASSERT_TRUE(now.Locate(u"F_ID"_s, OleVariant(u"X01"_s)));
    EXPECT_EQ(now.FieldByName(u"F_NAME")->AsString(), u"甲改"_s);
}

TEST_F(DeltaSaveTest, AChangeSetThatFailsHalfWayLeavesNothingApplied)
{
    Store& store = server.server().store();
    const int demoRows = depotCount();
    // This row is saved by itself beforehand so that X09 exists when the change set tries to
    // insert it. From here on the expected base is demoRows + 1.
    ASSERT_EQ(DeltaSave::saveDelta(store, u"T_DEPOT"_s, depotsWith({u"X09"_s})).errorCount, 0);

    // A change set is a dataset of its own, with one row per table: the table's name and that
    // table's delta in encoded form.
    TClientDataSet set;
    set.AddFieldDef(u"F_Table"_s, ftString, 50);
    set.AddFieldDef(u"F_Delta"_s, ftBlob);
    set.CreateDataSet();
    set.AppendRecord({OleVariant(u"T_DEPOT"_s), OleVariant(DataPacketCodec::encode(
                                                    *depotsWith({u"X10"_s, u"X11"_s}).packet()))});
    // The second table's rows clash with a row already there.
    set.AppendRecord({OleVariant(u"T_DEPOT"_s),
                      OleVariant(DataPacketCodec::encode(*depotsWith({u"X09"_s}).packet()))});
    // X10 and X11 come first and do not clash; X09 in the second row does. The count must stay at
    // demoRows + 1, since keeping the first row's inserts would make it demoRows + 3.
    const SaveResult r = DeltaSave::saveChangeSet(store, set.Data());
    EXPECT_EQ(r.errorCount, 1);
    EXPECT_FALSE(r.message.isEmpty());
    EXPECT_EQ(depotCount(), demoRows + 1);

    // A table outside the schema is refused by name, before any SQL; so are the server's own
    // tables (id counters, money operations already done), which no station may write.
    for (const QString& name : {u"T_DEPOT; DROP TABLE T_DEPOT"_s, u"KIV_IDCOUNTER"_s,
                                u"kiv_moneyoperation"_s}) {
        TClientDataSet bad;
        bad.AddFieldDef(u"F_Table"_s, ftString, 50);
        bad.AddFieldDef(u"F_Delta"_s, ftBlob);
        bad.CreateDataSet();
        bad.AppendRecord({OleVariant(name),
                          OleVariant(DataPacketCodec::encode(*depotsWith({u"X12"_s}).packet()))});
        // The delta inside is an ordinary insertion of X12, so the table name is the only reason
        // for the refusal. The lower-case name in the list must be refused like the upper-case
        // one.
        const SaveResult refused = DeltaSave::saveChangeSet(store, bad.Data());
        EXPECT_EQ(refused.errorCount, 1) << name.toStdString();
        EXPECT_TRUE(refused.message.startsWith(u"不能保存到表"_s)) << refused.message.toStdString();
        EXPECT_EQ(depotCount(), demoRows + 1);
    }

    // The same set without the clash goes in whole.
    set.Last();
    set.Delete();
    EXPECT_EQ(DeltaSave::saveChangeSet(store, set.Data()).errorCount, 0);
    EXPECT_EQ(depotCount(), demoRows + 3);
}

TEST_F(DeltaSaveTest, RowsOfOneDeltaKeepTheirOwnColumnsAndALateConflictUndoesTheEarlierRows)
{
    auto conn = session();
    TBaseInfoRuleClient proxy(conn.get());
    TClientDataSet fresh;
    fresh.AddFieldDef(u"F_ID"_s, ftString, 10);
    fresh.AddFieldDef(u"F_NAME"_s, ftString, 20);
    fresh.AddFieldDef(u"F_AVAILABLE"_s, ftInteger);
    fresh.CreateDataSet();
    // Shapes alternate: all columns, the key alone, all columns again.
    fresh.AppendRecord({OleVariant(u"X20"_s), OleVariant(u"甲"_s), OleVariant(1)});
    // Only F_ID is set on this row. Its name must arrive as NULL and not as the 甲 of the row
    // before it.
    fresh.Append();
    fresh.FieldByName(u"F_ID")->SetAsString(u"X21"_s);
    fresh.Post();
    fresh.AppendRecord({OleVariant(u"X22"_s), OleVariant(u"丙"_s), OleVariant(0)});
    int errors = -5;
    QString message;
    proxy.Save(T_DEPOT, fresh.Delta(), errors, message);
    ASSERT_EQ(errors, 0) << message.toStdString();

    Store& store = server.server().store();
    // Tells a row whose name is NULL, "(null)", from a row that does not exist, "(none)", so a
    // lost insert is not taken for an empty name.
    auto nameOf = [&](const QString& id) {
        QSqlQuery q = store.exec(u"SELECT F_NAME FROM T_DEPOT WHERE F_ID = ?"_s, {id});
        return q.next() ? (q.value(0).isNull() ? u"(null)"_s : q.value(0).toString()) : u"(none)"_s;
    };
    EXPECT_EQ(nameOf(u"X20"_s), u"甲"_s);
    EXPECT_EQ(nameOf(u"X21"_s), u"(null)"_s);
    EXPECT_EQ(nameOf(u"X22"_s), u"丙"_s);

    // Two edits of one shape; the second row was changed behind the reader's
    // back, so the first edit is undone with it.
    TClientDataSet ds;
    load(proxy, ds);
    const std::pair<QString, QString> edits[] = {{u"X20"_s, u"甲改"_s}, {u"X22"_s, u"丙改"_s}};
    for (const auto& [id, name] : edits) {
        ASSERT_TRUE(ds.Locate(u"F_ID"_s, OleVariant(id)));
        ds.Edit();
        ds.FieldByName(u"F_NAME")->SetAsString(name);
        ds.Post();
    }
    // This has to run after the load, so that the dataset still holds 丙 as the old name of X22
    // while the store already has another.
    store.exec(u"UPDATE T_DEPOT SET F_NAME = ? WHERE F_ID = ?"_s, {u"别人"_s, u"X22"_s});
    proxy.Save(T_DEPOT, ds.Delta(), errors, message);
    EXPECT_NE(errors, 0);
    EXPECT_TRUE(message.contains(u"X22"_s)) << message.toStdString();
    // X20 comes first in the delta and has no conflict of its own. That it reads 甲 again, and not
    // 甲改, shows the whole delta was undone.
    EXPECT_EQ(nameOf(u"X20"_s), u"甲"_s);
    EXPECT_EQ(nameOf(u"X22"_s), u"别人"_s);
}

// A delta that decodes to nonsense (a decimal of 2^30 decimals once crashed
// the server) is a refused call on every method that takes one, answered
// under its own number; the connection and the server serve on.
TEST_F(DeltaSaveTest, AMalformedDeltaIsARefusedCallOnEveryPathAndTheServerServesOn)
{
    const QByteArray malformed = QByteArray::fromHex(
        "4b445001010304465f494401000a0000000000000007465f4d4f4e45590800000000000000000003465f4409"
        "008080808004120000000000000404040201030101000200030102010101410143014401010100a09c01c0b8"
        "02e0d40300000100fe887a");
    // A raw socket lets the test write its own frames and see the number in each reply.
    RpcSocket raw;
    raw.connectTo(u"127.0.0.1"_s, server.port(), 2000, {});
    ASSERT_NO_THROW(rpcLogin(raw, QString::fromUtf16(TestServer::User),
                             QString::fromUtf16(TestServer::Password), 2000));
    raw.writeFrame(
        RpcFrame::encodeRequest({99,
                                 u"TUserRule.Login"_s,
                                 {rpcParam(0, u"admin"_s), rpcParam(1, server.adminPassword())}}),
        2000);
    ASSERT_TRUE(RpcFrame::decodeReply(raw.readFrame(5000)).ok);
    const struct
    {
        const char16_t* method;
        // The position of the delta among the parameters. TBaseInfoRule.Save takes the table kind
        // at position 0, so its delta is at 1.
        int deltaOrdinal;
    } methods[] = {{u"TBaseInfoRule.Save", 1},
                   {u"TDataUploadLogRule.Save", 0},
                   {u"TGoodsRule.SaveShopGoodsMode", 0},
                   {u"TCustomRule.SaveTablesLocal", 0}};
    quint32 seq = 100;
    for (const auto& m : methods) {
        QCborArray params;
        if (m.deltaOrdinal == 1)
            params.append(QCborArray{0, int(RpcType::Int32), int(T_DEPOT)});
        // The same bytes go out under both wire types, so neither way of declaring the parameter
        // gets past the format check.
        for (const int type : {int(RpcType::Delta), int(RpcType::DataPacket)}) {
            QCborArray withDelta = params;
            withDelta.append(QCborArray{m.deltaOrdinal, type, malformed});
            // The sequence number is raised before each call: four methods with two types each use
            // 101 to 108. The reply is read before the next request is written, so it can be
            // matched to that number.
            raw.writeFrame(QCborArray{3, ++seq, QString::fromUtf16(m.method), withDelta}
                               .toCborValue()
                               .toCbor(),
                           2000);
            const RpcReply reply = RpcFrame::decodeReply(raw.readFrame(5000));
            EXPECT_FALSE(reply.ok);
            EXPECT_EQ(reply.seq, seq);
            EXPECT_TRUE(reply.errorMessage.contains(u"数据包格式错误"_s))
                << reply.errorMessage.toStdString();
        }
    }
    // An ordinary call on the same socket must still succeed after eight refusals.
    raw.writeFrame(RpcFrame::encodeRequest({++seq, u"TAutoIDRule.GetIsDataSnapMiddleWare"_s, {}}), 2000);
    EXPECT_TRUE(RpcFrame::decodeReply(raw.readFrame(5000)).ok);
}

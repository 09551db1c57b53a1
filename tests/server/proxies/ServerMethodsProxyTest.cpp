/*
 * Runs the client proxies against a server in the same process, in two ways. Some tests swap a
 * handler for a Recorder, which keeps what the proxy sent and gives a fixed answer, to check
 * ordinals and types. The others leave the real handlers in place, seed tables through the
 * server's store, call the proxy and then read the tables back. Failures come in two forms that
 * the tests keep apart: a refused or unsupported call raises EKivException, while a save that the
 * data does not allow returns normally and reports through its outs or result.
 */
#include "../journal/InProcessServer.h"
#include "catalogue/CatalogueDataSets.h"
#include "proxies/CustomRuleClient.h"
#include "proxies/FileRuleClient.h"
#include "proxies/ProcedureRuleClient.h"
#include "proxies/SearchConditionRuleClient.h"
#include "proxies/SynServerRuleClient.h"
#include "proxies/WorkerQueueParameterRuleClient.h"

#include "DateTime.h"
#include "DefineUnt.h"
#include "dataset/ClientDataSet.h"
#include "dataset/DataPacketCodec.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Records what a method was sent and answers the given parameters.
struct Recorder
{
    // Shared with each handler made by answer, so the test sees what the handler wrote. A new call
    // overwrites the list, so it has to be examined before the next one.
    std::shared_ptr<RpcParams> sent = std::make_shared<RpcParams>();
    RpcHandler answer(RpcParams reply) const
    {
        // Both captures are copies, of the pointer and of the reply, so the handler does not
        // depend on the Recorder staying alive.
        return [sent = sent, reply](RpcSession&, const RpcParams& in, RpcParams& out) {
            *sent = in;
            out = reply;
        };
    }
    // Gives Null both for a parameter sent as null and for one that was not sent; the size of the
    // list tells the two apart.
    RpcType typeAt(int ordinal) const
    {
        const RpcParam* p = rpcFind(*sent, ordinal);
        return p ? p->type : RpcType::Null;
    }
};

class ServerMethodsProxyTest : public ::testing::Test
{
protected:
    // First column of the first row, or an invalid QVariant when the query finds none. Converted
    // to text, that is an empty string, so a missing row fails a comparison with real text.
    QVariant value(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q = server.store().exec(sql, binds);
        return q.next() ? q.value(0) : QVariant();
    }

    // GoogleTest builds a new fixture for each test, so each one has its own server object.
    InProcessServer server;
};

// Builds the change set that a file save takes. The columns come from the server through a query
// over one day in 1900, so a server must be running before this is called. Each tuple is a new
// record: number, time, shop and content, with number 1 named 报表1.xls.
OleVariant fileRows(const QList<std::tuple<int, QDateTime, QString, QByteArray>>& rows)
{
    TClientDataSet ds;
    ds.SetData(TFileRuleClient().GetFileDataByDate(u"1900-01-01"_s, u"1900-01-02"_s, {}, {}));
    for (const auto& [id, at, shop, content] : rows) {
        ds.Append();
        ds.FieldByName(u"F_AUTOID")->SetAsInteger(id);
        ds.FieldByName(u"F_DATE")->SetAsDateTime(TDateTime::fromDateTime(at));
        ds.FieldByName(u"F_SHOPID")->SetAsString(shop);
        ds.FieldByName(u"F_FILENAME")->SetAsString(u"报表%1.xls"_s.arg(id));
        ds.FieldByName(u"F_FILE")->SetAsBytes(content);
        ds.FieldByName(u"F_USERID")->SetAsString(u"admin"_s);
        ds.Post();
    }
    // The delta carries the appended records as changes to apply, which is the form TFileRule.Save
    // is given in these tests.
    return ds.Delta();
}

} // namespace

TEST_F(ServerMethodsProxyTest, EveryMethodOfTheFiveClassesHasOneEntryOnTheServer)
{
    AppServerSettings s;
    const auto d = AppServer::makeDispatcher(s, server.store());
    // The dot belongs to the prefix, so a class whose name merely begins the same way is not
    // counted. Adding or removing a served method of these classes means changing its number here.
    const QList<std::pair<QString, int>> classes = {{u"TSynServerRule."_s, 217},
                                                    {u"TSystemRule."_s, 38},
                                                    {u"TFileRule."_s, 3},
                                                    {u"TProcedureRule."_s, 2},
                                                    {u"TCustomRule."_s, 3}};
    for (const auto& [prefix, methods] : classes) {
        int found = 0;
        for (const QString& m : d->methods())
            found += m.startsWith(prefix) ? 1 : 0;
        EXPECT_EQ(found, methods) << prefix.toStdString();
    }
    // Odd spellings are the names on the wire.
    for (const QString& m :
         {u"TSynServerRule.GetBathAmountyLocalForUpLoad"_s,
          u"TSynServerRule.GetReceiveCountByByCheckoutServer"_s,
          u"TSynServerRule.SaveDetineDeltaForServer"_s, u"TSynServerRule.GetServerSysTemChain"_s,
          u"TSynServerRule.GetMemberByTimeByForUpload"_s,
          u"TSynServerRule.GetMonthGratistconsumeCountByLocal"_s,
          u"TSynServerRule.LoadServerRizivVWeiXinDestineNoticeData"_s,
          u"TSynServerRule.DelServerReceiveDataByShopID"_s, u"TSystemRule.GetCompanymData"_s,
          u"TSystemRule.UpdateEverySignelDay"_s, u"TSystemRule.GetCrmTenantBySever"_s})
        EXPECT_TRUE(d->has(m)) << m.toStdString();
}

TEST_F(ServerMethodsProxyTest, ParametersTravelAtTheirOrdinals)
{
    Recorder r;
    {
        // Three inputs take ordinals 0 to 2, the three outs follow at 3 to 5, and the function
        // result comes last at 6.
        server.replace(u"TSynServerRule.GetServerModifyLog"_s,
                       r.answer({rpcParam(3, u"2026-12-15 10:00:00"_s), rpcParam(4, 41),
                                 rpcParam(5, 1), rpcParam(6, OleVariant(u"packet"_s))}));
        QString at;
        // Start values that differ from the answers, so an out the proxy failed to fill would
        // show.
        int index = -1, reload = -1;
        TSynServerRuleClient proxy;
        const OleVariant result =
            proxy.GetServerModifyLog(u"T_ROOM"_s, u"001"_s, 40, at, index, reload);
        // Only the inputs go out; the outs are neither sent as null nor counted.
        EXPECT_EQ(r.sent->size(), 3u);
        EXPECT_EQ(r.typeAt(0), RpcType::WideString);
        EXPECT_EQ(r.typeAt(1), RpcType::WideString);
        EXPECT_EQ(r.typeAt(2), RpcType::Int32);
        EXPECT_EQ(at, u"2026-12-15 10:00:00"_s);
        EXPECT_EQ(index, 41);
        EXPECT_EQ(reload, 1);
        EXPECT_EQ(result.toString(), u"packet"_s);
    }
    {
        const TDateTime last = TDateTime::fromDateTime(QDate(2026, 12, 1), QTime(20, 0));
        // With a single input the result sits at ordinal 1. The time has to come back equal to the
        // one put in, not as text.
        server.replace(u"TSynServerRule.LoadServerRizivLastCheckOutDateTimeData"_s,
                       r.answer({rpcParam(1, last)}));
        EXPECT_EQ(TSynServerRuleClient().LoadServerRizivLastCheckOutDateTimeData(u"001"_s), last);
        server.replace(u"TSynServerRule.LoadServerRizivCheckoutData"_s,
                       r.answer({rpcParam(2, OleVariant())}));
        TSynServerRuleClient().LoadServerRizivCheckoutData(u"001"_s, true);
        // The flag has to travel as Bool; the same value sent as a number would not fit the
        // declaration.
        EXPECT_EQ(r.typeAt(1), RpcType::Bool);
    }
    {
        // Six inputs at 0 to 5, then the message at 6 and the boolean result at 7.
        server.replace(u"TProcedureRule.UpdateIDByTable"_s,
                       r.answer({rpcParam(6, u"理由"_s), rpcParam(7, true)}));
        QString message;
        EXPECT_TRUE(TProcedureRuleClient().UpdateIDByTable(OleVariant(), u"T_GOODS"_s, u"F_ID"_s,
                                                           u"A"_s, u"B"_s, 1, message));
        EXPECT_EQ(r.sent->size(), 6u);
        EXPECT_EQ(r.typeAt(5), RpcType::Int32);
        EXPECT_EQ(message, u"理由"_s);
    }
    {
        // The server's own entry for this method answers that it is not supported, as a later test
        // shows, so only a replaced handler can exercise the proxy's success path.
        server.replace(u"TCustomRule.SaveTablesRemote"_s,
                       r.answer({rpcParam(1, u"远程"_s), rpcParam(2, true)}));
        QString message;
        EXPECT_TRUE(TCustomRuleClient().SaveTablesRemote(OleVariant(), message));
        EXPECT_EQ(message, u"远程"_s);
        // A save has no function result: the error count and the message come back as outs at 1
        // and 2, behind the data at 0.
        server.replace(u"TFileRule.Save"_s, r.answer({rpcParam(1, 2), rpcParam(2, u"两行"_s)}));
        int errors = 0;
        TFileRuleClient().Save(OleVariant(), errors, message);
        EXPECT_EQ(errors, 2);
        EXPECT_EQ(message, u"两行"_s);
        server.replace(u"TFileRule.GetFileDataByAutoID"_s,
                       r.answer({rpcParam(1, OleVariant(u"file"_s))}));
        EXPECT_EQ(TFileRuleClient().GetFileDataByAutoID(61).toString(), u"file"_s);
        EXPECT_EQ(r.typeAt(0), RpcType::Int32);
    }
}

TEST_F(ServerMethodsProxyTest, CreateLocalDataSetSendsNullForNoDataSetAndKeepsANullAnswerEmpty)
{
    Recorder r;
    // The data set at ordinal 1 goes both ways: it is sent with the call and replaced by the
    // answer.
    server.replace(u"TSynServerRule.CreateLocalDataSet"_s, r.answer({rpcParam(1, RpcJson{})}));
    TSynServerRuleClient proxy;
    RpcJson cds;
    proxy.CreateLocalDataSet(u"T_ROOM"_s, cds);
    EXPECT_EQ(r.typeAt(1), RpcType::Null);
    EXPECT_TRUE(cds.isNull());
    server.replace(u"TSynServerRule.CreateLocalDataSet"_s,
                   r.answer({rpcParam(1, RpcJson{u"{\"rows\":[]}"_s})}));
    // The old content must be sent as JSON and then be replaced whole by the answer, not merged
    // with it.
    cds = RpcJson{u"{\"old\":1}"_s};
    proxy.CreateLocalDataSet(u"T_ROOM"_s, cds);
    EXPECT_EQ(r.typeAt(1), RpcType::Json);
    EXPECT_EQ(cds.text, u"{\"rows\":[]}"_s);
    // Two calls of the same method on one proxy, and the count is still expected to be 1.
    EXPECT_EQ(proxy.CommandCount(), 1);
}

TEST_F(ServerMethodsProxyTest, MethodsNoStationCallsFailAsKivExceptions)
{
    TSynServerRuleClient syn;
    QString message = u"stale"_s;
    try {
        syn.ExecSQL(u"delete from T_CLIENT"_s, message);
        // FAIL returns from the test at once, so it is reached only if the call did not raise, and
        // the catch below does not see it.
        FAIL();
    } catch (const EKivException& e) {
        EXPECT_TRUE(e.message().startsWith(
            u"方法:TSynServerRule.ExecSQL 异常类:ENotSupportedError 异常信息:"_s));
    }
    // The out is emptied even though the call raised, so a caller never reads the text it held
    // before.
    EXPECT_TRUE(message.isEmpty());
    // No handler is replaced in this test; these answers come from the server as it stands.
    EXPECT_THROW(syn.UpdateSysBaseTables(), EKivException);
    EXPECT_THROW(syn.LoadServerDataBySql(u"select * from T_USER"_s), EKivException);
    EXPECT_THROW(syn.GetLocalDataByTableName(u"T_USER"_s), EKivException);
    EXPECT_THROW(TProcedureRuleClient().GetProcedure(u"T_CLIENT"_s, u"F_ID"_s, u"1"_s, u"2"_s),
                 EKivException);
    EXPECT_THROW(TCustomRuleClient().SaveTablesRemote(OleVariant(), message), EKivException);
    EXPECT_THROW(TFileRuleClient().GetFileDataByAutoID(1), EKivException);
}

TEST_F(ServerMethodsProxyTest, CheckoutPaymentsForAReceiptReprint)
{
    Store& st = server.store();
    // Amounts are bound in the form the store's driver uses for money, so the helper works with
    // whichever driver the store has.
    auto money = [&](const char16_t* text) {
        return st.driver().moneyValue(Currency::fromString(text));
    };
    st.exec(
        u"INSERT INTO T_CHECKOUTPAYMENT (F_ID, F_CHECKOUTID, F_TYPE, F_GATHERING) "
        u"VALUES ('P1', 'CK1', '现金', ?), ('P2', 'CK1', '会员卡', ?), ('P3', 'CK2', '现金', ?)"_s,
        {money(u"80.50"), money(u"19.50"), money(u"5")});
    // The layout comes from the station's catalogue and the rows from the server, so the field
    // names used below have to agree between the two.
    auto ds = createDataSet(u"TCdsDSSM"_s, u"cdsCheckoutPayment"_s);
    ds->SetData(TSynServerRuleClient().GetCheckoutPaymentDataForUpLoad(u"CK1"_s));
    ds->Open();
    ASSERT_EQ(ds->RecordCount(), 2);
    Currency total;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        EXPECT_EQ(ds->FieldByName(u"F_CHECKOUTID")->AsString(), u"CK1"_s);
        total = total + ds->FieldByName(u"F_GATHERING")->AsCurrency();
    }
    // 80.50 and 19.50 make 100. If the payment of CK2 slipped in, the sum would be 105.
    EXPECT_EQ(total, Currency::fromString(u"100"_s));
    // An unknown checkout gives an empty set rather than an error, and it replaces the two rows
    // loaded before.
    ds->SetData(TSynServerRuleClient().GetCheckoutPaymentDataForUpLoad(u"NONE"_s));
    EXPECT_EQ(ds->RecordCount(), 0);
}

TEST_F(ServerMethodsProxyTest, FileCabinetSavesAndListsByShopAndPeriod)
{
    const QDateTime day(QDate(2026, 12, 15), QTime(9, 30));
    TFileRuleClient proxy;
    int errors = -1;
    QString message;
    // The length is given with the first content because it holds a zero byte; without it the
    // array would end after two bytes.
    proxy.Save(fileRows({{1, day, u"001"_s, QByteArray("\x01\x02\x00\x03", 4)},
                         {2, day.addDays(-3), u"001"_s, "old"},
                         {3, day, u"002"_s, "other shop"},
                         {4, day.addDays(1), u"001"_s, "tomorrow"}}),
               errors, message);
    // The rest of the test reads these four files, so it stops here if the save reported errors.
    ASSERT_EQ(errors, 0) << message.toStdString();

    TClientDataSet ds;
    // Only file 1 fits. File 2 is three days early, file 3 belongs to shop 002, and file 4 is
    // dated 2026-12-16 09:30: the end date stands for the start of that day and does not take the
    // day in.
    ds.SetData(proxy.GetFileDataByDate(u"2026-12-15"_s, u"2026-12-16"_s, u"'001'"_s, QString()));
    ASSERT_EQ(ds.RecordCount(), 1);
    EXPECT_EQ(ds.FieldByName(u"F_AUTOID")->AsInteger(), 1);
    EXPECT_EQ(ds.FieldByName(u"F_FILE")->AsBytes(), QByteArray("\x01\x02\x00\x03", 4));
    // The early start lets file 2 in and the second shop adds file 3, while file 4 still lies past
    // the end, which makes 3.
    ds.SetData(proxy.GetFileDataByDate(u"1900-01-01"_s, u"2026-12-16"_s, u"'001','002'"_s, {}));
    EXPECT_EQ(ds.RecordCount(), 3);
    // Shop 001 has three files in this period, so the empty answer is due to the last argument,
    // which matches none of them.
    ds.SetData(proxy.GetFileDataByDate(u"1900-01-01"_s, u"2027-01-01"_s, u"'001'"_s, u"nobody"_s));
    EXPECT_EQ(ds.RecordCount(), 0);
    // A date in another notation raises; it is not treated as a period without files.
    EXPECT_THROW(proxy.GetFileDataByDate(u"15/12/2026"_s, u"2026-12-16"_s, u"'001'"_s, {}),
                 EKivException);

    // The same number again fails the save and keeps what was there.
    proxy.Save(fileRows({{1, day, u"001"_s, "again"}}), errors, message);
    // A clash of keys is not an exception: the call returns and tells of it through the count and
    // the message.
    EXPECT_NE(errors, 0);
    EXPECT_FALSE(message.isEmpty());
    EXPECT_EQ(server.count(u"T_FILE"_s), 4);
}

TEST_F(ServerMethodsProxyTest, RenumberingAKeyKeepsItsJournalRowsOrChangesNothing)
{
    // G1 is referred to from two places, the shop link L1 and the detail row in which it is a part
    // of G2. Both have to follow when it is renumbered.
    server.store().exec(u"INSERT INTO T_GOODS (F_ID, F_NAME) VALUES ('G1', '茶'), ('G2', '水')"_s);
    server.store().exec(
        u"INSERT INTO T_SHOPGOODS (F_ID, F_SHOPID, F_GOODSID) VALUES ('L1', '001', 'G1')"_s);
    server.store().exec(u"INSERT INTO T_GOODSDETAIL (F_AUTOID, F_GOODSID, F_GOODSDetailID, "
                        u"F_AMOUNT) VALUES (1, 'G2', 'G1', 1)"_s);
    auto journal = createDataSet(u"TCdsDSSM"_s, u"cdsDataUpLoadLog"_s);
    // Opens the journal empty from its local layout; nothing is fetched from the server.
    journal->CreateDataSet();
    journal->Append();
    journal->FieldByName(u"F_TABLENAME")->SetAsString(u"T_GOODS"_s);
    journal->FieldByName(u"F_KEYID")->SetAsString(u"G1"_s);
    journal->FieldByName(u"F_DATETIME")->SetAsDateTime(Clock::now());
    journal->FieldByName(u"F_USERNAME")->SetAsString(u"admin"_s);
    journal->FieldByName(u"F_REMARK")->SetAsString(u"G1改为:G9"_s);
    journal->Post();
    // Post above changed only the local set, so this is the count before the server has seen the
    // journal row.
    const int journalRows = server.count(u"T_DATAUPLOADLOG"_s);

    TProcedureRuleClient proxy;
    QString message;
    EXPECT_TRUE(proxy.UpdateIDByTable(journal->Delta(), u"T_GOODS"_s, u"F_ID"_s, u"G1"_s, u"G9"_s,
                                      1, message))
        << message.toStdString();
    EXPECT_EQ(value(u"SELECT F_NAME FROM T_GOODS WHERE F_ID = 'G9'"_s).toString(), u"茶"_s);
    // The journal row travels in the same call as the renumbering and is stored with it.
    EXPECT_EQ(server.count(u"T_DATAUPLOADLOG"_s), journalRows + 1);
    // The rows that name the item follow it: its shop link, its part of another item.
    EXPECT_EQ(value(u"SELECT F_GOODSID FROM T_SHOPGOODS WHERE F_ID = 'L1'"_s).toString(), u"G9"_s);
    EXPECT_EQ(value(u"SELECT F_GOODSDetailID FROM T_GOODSDETAIL WHERE F_AUTOID = 1"_s).toString(),
              u"G9"_s);

    // The old key is gone now, and the new key of the next try is taken.
    EXPECT_FALSE(
        proxy.UpdateIDByTable(OleVariant(), u"T_GOODS"_s, u"F_ID"_s, u"G1"_s, u"G5"_s, 1, message));
    EXPECT_TRUE(message.contains(u"不存在"_s));
    // The same journal delta is sent again on purpose. G2 exists, so the renumbering is refused
    // and the journal must not grow either, which the counts below check.
    EXPECT_FALSE(proxy.UpdateIDByTable(journal->Delta(), u"T_GOODS"_s, u"F_ID"_s, u"G9"_s, u"G2"_s,
                                       1, message));
    EXPECT_TRUE(message.contains(u"已经存在"_s));
    EXPECT_EQ(server.count(u"T_DATAUPLOADLOG"_s), journalRows + 1);
    EXPECT_EQ(server.count(u"T_GOODS"_s), 2);

    // A key value with a quote is a value, not statement text.
    EXPECT_TRUE(proxy.UpdateIDByTable(OleVariant(), u"t_goods"_s, u"f_id"_s, u"G2"_s,
                                      u"G2'; DROP TABLE T_GOODS; --"_s, 1, message))
        << message.toStdString();
    // Still two rows, so the table is there and the second item was renamed, not added. The call
    // also shows that table and column names are accepted in lower case.
    EXPECT_EQ(server.count(u"T_GOODS"_s), 2);
}

TEST_F(ServerMethodsProxyTest, RenumberingRefusesTablesAndColumnsTheWindowsDoNotName)
{
    struct Case
    {
        QString table;
        QString column;
    };
    // Both names are checked as a pair. T_CLIENT is accepted with F_ID but not with F_NAME, and a
    // name with further statement text attached matches nothing.
    const QList<Case> refused = {{u"T_USER"_s, u"F_ID"_s},
                                 {u"T_CLIENT"_s, u"F_NAME"_s},
                                 {u"T_CLIENT; DROP TABLE T_CLIENT"_s, u"F_ID"_s},
                                 {u"T_CLIENT"_s, u"F_ID = F_ID OR 1"_s},
                                 {u"T_NOSUCH"_s, u"F_ID"_s},
                                 {QString(), QString()}};
    TProcedureRuleClient proxy;
    for (const Case& c : refused) {
        QString message;
        try {
            proxy.UpdateIDByTable(OleVariant(), c.table, c.column, u"1"_s, u"2"_s, 1, message);
            ADD_FAILURE() << c.table.toStdString() << "." << c.column.toStdString();
        } catch (const EKivException& e) {
            // The class name on the server is carried inside the message, since the station raises
            // EKivException whatever the cause was.
            EXPECT_TRUE(e.message().contains(u"EStatementRefused"_s)) << e.message().toStdString();
        }
    }
    // T_Client differs from the accepted name only in letter case and gets past the check. The
    // call then fails on the data, so it answers false with a reason and does not raise.
    QString message;
    EXPECT_FALSE(
        proxy.UpdateIDByTable(OleVariant(), u"T_Client"_s, u"F_ID"_s, u"1"_s, u"2"_s, 0, message));
    EXPECT_FALSE(message.isEmpty());
}

TEST_F(ServerMethodsProxyTest, EmptyTablesForNewRecordsByNumber)
{
    TCustomRuleClient proxy;
    // Each number is paired with a field that the returned layout must have, so an empty packet of
    // the wrong table would be noticed.
    const QList<std::pair<int, QString>> tables = {{T_HANGRECEIVE, u"F_RECEIVEID"_s},
                                                   {T_DESTINE, u"F_ID"_s},
                                                   {T_DESTINEWORKER, u"F_DESTINEID"_s},
                                                   {T_SmartMessage, u"F_MESSAGE"_s}};
    for (const auto& [number, field] : tables) {
        TClientDataSet ds;
        ds.SetData(proxy.GetTableEmptyForNewRecord(number));
        EXPECT_EQ(ds.RecordCount(), 0) << number;
        EXPECT_TRUE(ds.FieldByName(field)) << number;
    }
    // A number that stands for no table raises instead of giving an empty set without fields.
    EXPECT_THROW(proxy.GetTableEmptyForNewRecord(999), EKivException);
    EXPECT_THROW(proxy.GetTableEmptyForNewRecord(-1), EKivException);
}

TEST_F(ServerMethodsProxyTest, ACheckoutChangeSetIsSavedWholeAndOtherTablesAreRefused)
{
    TCustomRuleClient proxy;
    TClientDataSet hang;
    // The empty table supplies the layout, so the record below is the only change in the delta.
    hang.SetData(proxy.GetTableEmptyForNewRecord(T_HANGRECEIVE));
    hang.Append();
    hang.FieldByName(u"F_ID")->SetAsString(u"001-H1"_s);
    hang.FieldByName(u"F_RECEIVEID")->SetAsString(u"R1"_s);
    hang.FieldByName(u"F_REASON")->SetAsString(u"等人"_s);
    hang.Post();

    // Wraps one change set in another: the delta of the hang record is encoded into a blob field,
    // beside the name of the table it is meant for. The name is a parameter, so the same record
    // can be addressed to different tables.
    auto changeSet = [&](const QString& table) {
        TClientDataSet set;
        set.AddFieldDef(u"F_Table"_s, ftString, 50);
        set.AddFieldDef(u"F_Delta"_s, ftBlob);
        set.AddFieldDef(u"F_OPERATION"_s, ftInteger);
        set.CreateDataSet();
        set.AppendRecord({OleVariant(table),
                          OleVariant(DataPacketCodec::encode(*hang.Delta().packet())),
                          OleVariant(1)});
        // The outer set goes out as complete data; only the inner one is a delta.
        return set.Data();
    };
    QString message;
    // A table that may not be saved gives false and a message, not an exception. Nothing may be
    // stored here, or the save under the right name below would clash on its key.
    EXPECT_FALSE(proxy.SaveTablesLocal(changeSet(u"T_USER"_s), message));
    EXPECT_TRUE(message.startsWith(u"不能保存到表"_s)) << message.toStdString();
    EXPECT_EQ(server.count(u"T_HANGRECEIVE"_s), 0);
    EXPECT_TRUE(proxy.SaveTablesLocal(changeSet(u"T_HANGRECEIVE"_s), message))
        << message.toStdString();
    EXPECT_EQ(value(u"SELECT F_REASON FROM T_HANGRECEIVE WHERE F_ID = '001-H1'"_s).toString(),
              u"等人"_s);
    // The same row again clashes: false with the server's reason.
    EXPECT_FALSE(proxy.SaveTablesLocal(changeSet(u"T_HANGRECEIVE"_s), message));
    EXPECT_FALSE(message.isEmpty());
}

TEST_F(ServerMethodsProxyTest, ASearchConditionOffersTheValuesOfItsColumnOnly)
{
    // The second condition names a table that does not exist, so that being listed as a condition
    // can be told apart from being in the schema.
    server.store().exec(u"INSERT INTO T_SEARCHCONDITION (F_FIELDNAME, F_BASEFIELD, F_BASETABLE) "
                        u"VALUES ('F_GOODSNAME', 'F_NAME', 'T_GOODS'), "
                        u"('F_X', 'F_ID', 'T_NOSUCH')"_s);
    server.store().exec(u"INSERT INTO T_GOODS (F_ID, F_NAME) VALUES ('G1', '茶'), ('G2', '水'), "
                        u"('G3', '茶'), ('G4', NULL)"_s);
    TSearchConditionRuleClient proxy;
    TClientDataSet ds;
    // The names are in lower case while the condition holds them in upper case; the match has to
    // ignore that.
    ds.SetData(proxy.GetBase(u"f_name"_s, u"t_goods"_s));
    QStringList values;
    for (ds.First(); !ds.Eof(); ds.Next())
        values << ds.FieldByName(u"F_NAME")->AsString();
    // Four goods give two values: 茶 occurs twice and is offered once, and the NULL name is left
    // out. 水 (U+6C34) comes before 茶 (U+8336), which is code point order.
    EXPECT_EQ(values, (QStringList{u"水"_s, u"茶"_s}));
    // Nothing a search condition does not name, nor a table the schema lacks.
    const QList<std::pair<QString, QString>> refused = {
        {u"F_PASSWORD"_s, u"T_USER"_s},
        {u"F_ID"_s, u"T_GOODS"_s},
        {u"F_ID"_s, u"T_NOSUCH"_s},
        {u"F_NAME; DROP TABLE T_GOODS"_s, u"T_GOODS"_s}};
    // F_ID and T_GOODS each occur in some condition but not together, so that pair is refused.
    // F_ID of T_NOSUCH is a listed pair and fails for want of the table.
    for (const auto& [field, table] : refused)
        EXPECT_THROW(proxy.GetBase(field, table), EKivException) << field.toStdString();
    EXPECT_EQ(server.count(u"T_GOODS"_s), 4);
}

TEST_F(ServerMethodsProxyTest, NoShopHasALastSynchronisationOnThisServer)
{
    // The answer is an empty text and not an exception, so a station can call this without
    // handling an error.
    EXPECT_EQ(TWorkerQueueParameterRuleClient().GetLastSynDateTime(u"001"_s), QString());
}

#include "BillMarksFixture.h"

#include "methods/ReceiveRuleMethods.h"
#include "proxies/AutoIDRuleClient.h"
#include "proxies/ConsumeRuleClient.h"
#include "proxies/CustomRuleClient.h"
#include "proxies/ReceiveRuleClient.h"
#include "proxies/RoomRuleClient.h"
#include "rules/common/RuleTransaction.h"

#include "Exception.h"
#include "dataset/DataPacketCodec.h"

#include <QSqlRecord>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// What a refused call must leave as it was: every row of the tables the bill,
// payment, room and counter rules write, as text, sorted.
QString storeDump(Store& s)
{
    QStringList out;
    for (const QString& table :
         {u"T_RECEIVE"_s, u"T_CONSUME"_s, u"T_CONSUMEWORKER"_s, u"T_CHECKOUT"_s,
          u"T_PROPAYMENTLIST"_s, u"T_RECEIVE_PREPAY"_s, u"T_ROOM"_s, u"T_TEABILL"_s,
          u"T_DEPURATE"_s, u"T_DATAUPLOADLOG"_s, u"KIV_IDCOUNTER"_s}) {
        QStringList rows;
        QSqlQuery q = s.exec(u"SELECT * FROM "_s + table);
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.record().count(); ++i)
                cells << q.value(i).toString();
            rows << cells.join(u'|');
        }
        rows.sort();
        out << table + u":\n"_s + rows.join(u'\n');
    }
    return out.join(u'\n');
}

// The guards of the bill, payment, prior-checkout and room saves on a shop of
// their own (950): bills B1 (room 9501, tag T1) and B2 (room 9502), a line of
// 98.00 on B1.
class BillGuardRulesTest : public BillMarksTest
{
protected:
    void SetUp() override
    {
        BillMarksTest::SetUp();
        if (IsSkipped())
            return;
        makeShop();
        room(u"9501"_s, u"501"_s);
        room(u"9502"_s, u"502"_s);
        room(u"9503"_s, u"503"_s, u"空闲"_s);
        tag(u"T1"_s, u"801"_s);
        tag(u"T2"_s, u"802"_s);
        bill(u"B1"_s, u"9501"_s, u"T1"_s);
        bill(u"B2"_s, u"9502"_s);
        line(u"C1"_s, u"B1"_s, u"0002"_s, at(10, 0), at(10, 40));
    }

    QString dump() { return storeDump(store()); }
    QString receiveColumn(const QString& id, const QString& column)
    {
        return stored(u"SELECT %1 FROM T_RECEIVE WHERE F_ID = ?"_s.arg(column), {id});
    }
    // The record of a prior checkout and the bill carrying it.
    void priorCheckout(const QString& id, const QString& receive, qint64 settled)
    {
        exec(u"INSERT INTO T_CHECKOUT (F_ID, F_DATETIME, F_SHOPID, F_GATHERINGSUM) "
             u"VALUES (?, ?, ?, ?)"_s,
             {id, at(10, 50), shop(), money(settled)});
        exec(u"UPDATE T_RECEIVE SET F_PRIORCHECKOUTID = ? WHERE F_ID = ?"_s, {id, receive});
    }
    // A change set of the consumption saves holding one delta.
    static OleVariant changeSet(const QString& table, const OleVariant& delta)
    {
        TClientDataSet set;
        set.AddFieldDef(u"F_Table"_s, ftString, 50);
        set.AddFieldDef(u"F_Delta"_s, ftBlob);
        set.CreateDataSet();
        set.AppendRecord({OleVariant(table), OleVariant(DataPacketCodec::encode(*delta.packet()))});
        return set.Data();
    }
};

// Each row makes the prior bill B1 (settled 98.00 by K1, in payment group
// PAY1) not due in one way; the two turning methods then refuse it with the
// reason and leave every row as it was, and the classic job's list leaves it
// out.
TEST_P(BillGuardRulesTest, APriorBillIsTurnedOnlyWhenAllItsLinesEndedAndMatchWhatWasPaid)
{
    priorCheckout(u"K1"_s, u"B1"_s, 98);
    exec(u"UPDATE T_RECEIVE SET F_PAYID = 'PAY1' WHERE F_ID = 'B1'"_s);
    struct Case
    {
        const char* name;
        QStringList apply;
        QStringList undo;
        QString reason;
    };
    const QList<Case> cases = {
        {"a line still running",
         {u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_STARTDATETIME, F_AMOUNT, "
          u"F_PRICE, F_GATHERINGSUM, F_USERID) VALUES ('C2', 'B1', '0002', '2026-03-02 10:30:00', "
          u"1, 0, 0, 'admin')"_s},
         {u"DELETE FROM T_CONSUME WHERE F_ID = 'C2'"_s},
         u"接待单[B1]还有未下钟的项目, 不能转结账"_s},
        {"a line added after the prior payment",
         {u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_STARTDATETIME, "
          u"F_ENDDATETIME, F_AMOUNT, F_PRICE, F_GATHERINGSUM, F_USERID) VALUES ('C2', 'B1', "
          u"'0002', '2026-03-02 10:30:00', '2026-03-02 10:31:00', 1, 0, 0, 'admin')"_s,
          u"UPDATE T_CONSUME SET F_GATHERINGSUM = (SELECT F_GATHERINGSUM FROM T_CONSUME WHERE "
          u"F_ID = 'C1') WHERE F_ID = 'C2'"_s},
         {u"DELETE FROM T_CONSUME WHERE F_ID = 'C2'"_s},
         u"接待单[B1]的消费金额196.00与预结金额98.00不符, 不能转结账"_s},
        {"a line re-priced",
         {u"UPDATE T_CONSUME SET F_GATHERINGSUM = F_GATHERINGSUM * 2 WHERE F_ID = 'C1'"_s},
         {u"UPDATE T_CONSUME SET F_GATHERINGSUM = F_PRICE WHERE F_ID = 'C1'"_s},
         u"接待单[B1]的消费金额196.00与预结金额98.00不符, 不能转结账"_s},
        {"the prior checkout's record missing",
         {u"UPDATE T_CHECKOUT SET F_ID = 'K1X' WHERE F_ID = 'K1'"_s},
         {u"UPDATE T_CHECKOUT SET F_ID = 'K1' WHERE F_ID = 'K1X'"_s},
         u"预结账单[K1]不存在"_s},
    };
    TReceiveRuleClient p;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString& sql : c.apply)
            exec(sql);
        const QString before = dump();
        EXPECT_EQ(rowsOf(p.GetPriorCheckoutData(shop())), 0);
        int errors = 0;
        EXPECT_FALSE(p.UpdatePriorReceive(shop(), u"'B1'"_s, OleVariant(), errors));
        EXPECT_EQ(errors, 1);
        QString message;
        EXPECT_FALSE(p.ProcessPriorPro(shop(), u"admin"_s, u"PAY1"_s, message));
        EXPECT_EQ(message, c.reason);
        EXPECT_EQ(dump(), before);
        for (const QString& sql : c.undo)
            exec(sql);
    }
    // A stopped clock is no line; as it stands the bill is due and turns.
    line(u"C3"_s, u"B1"_s, u"StopClock"_s, at(10, 45), QVariant(), 0);
    EXPECT_EQ(column(p.GetPriorCheckoutData(shop()), u"F_ID"_s), QStringList{u"B1"_s});
    QString message;
    ASSERT_TRUE(p.ProcessPriorPro(shop(), u"admin"_s, u"PAY1"_s, message)) << message.toStdString();
    EXPECT_EQ(receiveColumn(u"B1"_s, u"F_CHECKOUTID"_s), u"K1"_s);
}

TEST_P(BillGuardRulesTest, APaymentListSavesAndARowChangedSinceItWasReadIsRefused)
{
    TReceiveRuleClient p;
    const std::vector<Field> fields = {{u"F_ID"_s},
                                       {u"F_PAYID"_s},
                                       {u"F_RECEIVEID"_s},
                                       {u"F_TYPE"_s, ftSmallint},
                                       {u"F_MONEY"_s, ftCurrency},
                                       {u"F_SHOPID"_s}};
    QString message;
    ASSERT_TRUE(p.SavePaymentList(
        appended(fields, {{u"L1"_s, u"PAY1"_s, u"B1"_s, 1, Currency(98), shop()}}), message))
        << message.toStdString();
    TClientDataSet list;
    list.SetData(p.GetPaymentListByPayID(u"PAY1"_s));
    ASSERT_EQ(list.RecordCount(), 1);
    EXPECT_EQ(list.FieldByName(u"F_MONEY")->AsCurrency(), Currency(98));

    list.Edit();
    list.FieldByName(u"F_MONEY")->SetAsCurrency(Currency(1));
    list.Post();
    exec(u"UPDATE T_PROPAYMENTLIST SET F_MONEY = ? WHERE F_ID = 'L1'"_s, {money(50)});
    const QString before = dump();
    EXPECT_FALSE(p.SavePaymentList(list.Delta(), message));
    EXPECT_TRUE(message.startsWith(u"记录已被其他用户修改或删除"_s)) << message.toStdString();
    EXPECT_EQ(dump(), before);
}

TEST_P(BillGuardRulesTest, APrepaymentSavesAndATakenIdIsRefusedInTheSystemsWords)
{
    TReceiveRuleClient p;
    const std::vector<Field> fields = {
        {u"F_ID"_s}, {u"F_RECEIVEID"_s}, {u"F_GATHERING"_s, ftCurrency}, {u"F_TYPE"_s}};
    const OleVariant deposit = appended(fields, {{u"P1"_s, u"B1"_s, Currency(200), u"现金"_s}});
    int errors = -1;
    QString message;
    p.SaveReceivePrepay(deposit, errors, message);
    ASSERT_EQ(errors, 0) << message.toStdString();
    TClientDataSet prepay;
    prepay.SetData(p.GetReceivePerpayByID(u"B1"_s));
    ASSERT_EQ(prepay.RecordCount(), 1);
    EXPECT_EQ(prepay.FieldByName(u"F_GATHERING")->AsCurrency(), Currency(200));

    const QString before = dump();
    p.SaveReceivePrepay(deposit, errors, message);
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(message.startsWith(u"保存失败: 记录已经存在, 不能重复新增"_s))
        << message.toStdString();
    EXPECT_FALSE(message.contains(u"constraint"_s, Qt::CaseInsensitive)) << message.toStdString();
    EXPECT_EQ(dump(), before);
}

// Both classes' SaveByCheckout, as order entry sends them for a bill already
// checked out: the change is kept, and a row changed since it was read is
// refused with nothing stored.
TEST_P(BillGuardRulesTest, SaveByCheckoutOfReceivesAndOfLinesKeepsTheChangeOrRefusesAStaleRow)
{
    exec(u"INSERT INTO T_CHECKOUT (F_ID, F_DATETIME, F_SHOPID, F_GATHERINGSUM) VALUES "
         u"('K2', ?, ?, ?)"_s,
         {at(11, 0), shop(), money(98)});
    exec(u"UPDATE T_RECEIVE SET F_CHECKOUTID = 'K2' WHERE F_ID = 'B1'"_s);
    TReceiveRuleClient r;
    TConsumeRuleClient c;
    int errors = -1;
    QString message;

    TClientDataSet receive;
    receive.SetData(r.GetByIDByCheckout(u"B1"_s));
    receive.Edit();
    receive.FieldByName(u"F_REMARK")->SetAsString(u"补记"_s);
    receive.Post();
    r.SaveByCheckout(receive.Delta(), OleVariant(), errors, message);
    ASSERT_EQ(errors, 0) << message.toStdString();
    EXPECT_EQ(receiveColumn(u"B1"_s, u"F_REMARK"_s), u"补记"_s);

    TClientDataSet lines;
    lines.SetData(c.GetByReceiveIDByCheckOut(u"B1"_s));
    ASSERT_EQ(lines.RecordCount(), 1);
    lines.Edit();
    lines.FieldByName(u"F_REMARK")->SetAsString(u"补记"_s);
    lines.Post();
    c.SaveByCheckout(changeSet(u"T_CONSUME"_s, lines.Delta()), errors, message, true);
    ASSERT_EQ(errors, 0) << message.toStdString();
    EXPECT_EQ(stored(u"SELECT F_REMARK FROM T_CONSUME WHERE F_ID = 'C1'"_s), u"补记"_s);

    // Another station changed both rows since.
    receive.SetData(r.GetByIDByCheckout(u"B1"_s));
    receive.Edit();
    receive.FieldByName(u"F_REMARK")->SetAsString(u"再改"_s);
    receive.Post();
    lines.SetData(c.GetByReceiveIDByCheckOut(u"B1"_s));
    lines.Edit();
    lines.FieldByName(u"F_REMARK")->SetAsString(u"再改"_s);
    lines.Post();
    exec(u"UPDATE T_RECEIVE SET F_REMARK = '别处' WHERE F_ID = 'B1'"_s);
    exec(u"UPDATE T_CONSUME SET F_REMARK = '别处' WHERE F_ID = 'C1'"_s);
    const QString before = dump();
    r.SaveByCheckout(receive.Delta(), OleVariant(), errors, message);
    EXPECT_EQ(errors, 1);
    EXPECT_FALSE(message.isEmpty());
    c.SaveByCheckout(changeSet(u"T_CONSUME"_s, lines.Delta()), errors, message, true);
    EXPECT_EQ(errors, 1);
    EXPECT_FALSE(message.isEmpty());
    EXPECT_EQ(dump(), before);
}

// The checkout's own save of the bills it is about to close keeps the rules
// of every consumption save: its receives, lines and hang records are stored
// in one call, while a line of a closed bill or a checkout id is refused and
// nothing is kept.
TEST_P(BillGuardRulesTest, TheCheckoutsSaveOfItsBillsKeepsTheBillRules)
{
    // A change set in the checkout's layout: table, delta, operation.
    auto customSet = [](const std::vector<std::pair<QString, OleVariant>>& deltas) {
        TClientDataSet set;
        set.AddFieldDef(u"F_Table"_s, ftString, 50);
        set.AddFieldDef(u"F_Delta"_s, ftBlob);
        set.AddFieldDef(u"F_OPERATION"_s, ftInteger);
        set.CreateDataSet();
        for (const auto& [table, delta] : deltas)
            set.AppendRecord({OleVariant(table),
                              OleVariant(DataPacketCodec::encode(*delta.packet())),
                              OleVariant(table == u"T_RECEIVE" ? 0 : 1)});
        return set.Data();
    };
    TReceiveRuleClient r;
    TConsumeRuleClient c;
    TCustomRuleClient custom;
    QString message;

    TClientDataSet receive;
    receive.SetData(r.GetByID(u"B1"_s));
    receive.Edit();
    receive.FieldByName(u"F_UPDATETIME")->SetAsString(u"2026-03-02 11:00:00"_s);
    receive.Post();
    TClientDataSet lines;
    lines.SetData(c.GetByReceiveID(u"B1"_s));
    ASSERT_EQ(lines.RecordCount(), 1);
    lines.Edit();
    lines.FieldByName(u"F_REMARK")->SetAsString(u"结账"_s);
    lines.Post();
    const OleVariant hang = appended({{u"F_ID"_s}, {u"F_RECEIVEID"_s}, {u"F_REASON"_s}},
                                     {{u"H1"_s, u"B1"_s, u"等人"_s}});
    ASSERT_TRUE(custom.SaveTablesLocal(customSet({{u"T_RECEIVE"_s, receive.Delta()},
                                                  {u"T_CONSUME"_s, lines.Delta()},
                                                  {u"T_HANGRECEIVE"_s, hang}}),
                                       message))
        << message.toStdString();
    EXPECT_EQ(stored(u"SELECT F_REMARK FROM T_CONSUME WHERE F_ID = 'C1'"_s), u"结账"_s);
    EXPECT_EQ(stored(u"SELECT F_REASON FROM T_HANGRECEIVE WHERE F_ID = 'H1'"_s), u"等人"_s);

    exec(u"INSERT INTO T_CHECKOUT (F_ID, F_DATETIME, F_SHOPID, F_GATHERINGSUM) VALUES "
         u"('K2', ?, ?, ?)"_s,
         {at(11, 0), shop(), money(98)});
    exec(u"UPDATE T_RECEIVE SET F_CHECKOUTID = 'K2' WHERE F_ID = 'B1'"_s);
    TClientDataSet open;
    open.SetData(r.GetByID(u"B2"_s));
    open.Edit();
    open.FieldByName(u"F_CHECKOUTID")->SetAsString(u"K2"_s);
    open.Post();
    const struct
    {
        QString table;
        OleVariant delta;
        QString refusal;
    } cases[] = {
        {u"T_CONSUME"_s,
         appended({{u"F_ID"_s}, {u"F_RECEIVEID"_s}, {u"F_GOODSID"_s}},
                  {{u"C9"_s, u"B1"_s, u"0002"_s}}),
         u"接待单[B1]已经结账, 不能修改"_s},
        {u"T_RECEIVE"_s, open.Delta(), u"接待单[B2]的结账单号只能由结账修改"_s},
    };
    for (const auto& k : cases) {
        const QString before = dump();
        EXPECT_FALSE(custom.SaveTablesLocal(customSet({{k.table, k.delta}}), message));
        EXPECT_EQ(message, k.refusal);
        EXPECT_EQ(dump(), before);
    }
}

TEST_P(BillGuardRulesTest, ARoomWithAnOpenBillIsNotDeletedThroughTheRoomSave)
{
    TRoomRuleClient rooms;
    TClientDataSet ds;
    ds.SetData(rooms.GetByID(u"9501"_s));
    ASSERT_EQ(ds.RecordCount(), 1);
    ds.Delete();
    const QString before = dump();
    int errors = -1;
    QString message;
    rooms.Save(ds.Delta(), errors, message);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(message, u"房间有未结账的接待单,不能删除"_s);
    EXPECT_EQ(dump(), before);
    EXPECT_FALSE(rooms.DeleteByID(u"9501"_s, message));
    EXPECT_EQ(message, u"房间有未结账的接待单,不能删除"_s);

    ds.SetData(rooms.GetByID(u"9503"_s));
    ds.Delete();
    rooms.Save(ds.Delta(), errors, message);
    EXPECT_EQ(errors, 0) << message.toStdString();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_ROOM WHERE F_ID = '9503'"_s), 0);
}

TEST_P(BillGuardRulesTest, MovingABillMovesItsTeaBills)
{
    exec(u"INSERT INTO T_TEABILL (F_ID, F_RECEIVEID, F_ROOMID, F_HANDBRANDID, F_SHOPID) VALUES "
         u"('TB1', 'B1', '9501', 'T1', ?), ('TB2', 'B2', '9502', NULL, ?)"_s,
         {shop(), shop()});
    TReceiveRuleClient r;
    ASSERT_TRUE(r.UpdateNotCheckOutIdByType(shop(), u"9501"_s, u"9503"_s, u" 换房间"_s, 1));
    EXPECT_EQ(stored(u"SELECT F_ROOMID FROM T_TEABILL WHERE F_ID = 'TB1'"_s), u"9503"_s);
    EXPECT_EQ(stored(u"SELECT F_ROOMID FROM T_TEABILL WHERE F_ID = 'TB2'"_s), u"9502"_s);
    ASSERT_TRUE(r.UpdateNotCheckOutIdByType(shop(), u"T1"_s, u"T2"_s, u" 换手牌"_s, 2));
    EXPECT_EQ(stored(u"SELECT F_HANDBRANDID FROM T_TEABILL WHERE F_ID = 'TB1'"_s), u"T2"_s);
}

// A change of room or hand tag is one transaction: the bills move, both rooms (tags) get
// their words from the bills as they stand then, and the journal rows are stored; a change
// with nothing to move stores none of it, and the right asked is the kind's own.
TEST_P(BillGuardRulesTest, AChangeOfRoomStatesBothRoomsAndStoresItsJournalTogether)
{
    const auto journal = [](const QString& key) {
        return appended({{u"F_TABLENAME"_s}, {u"F_KEYID"_s}, {u"F_OPERATION"_s}, {u"F_SHOPID"_s}},
                        {{u"T_RECEIVE"_s, key, u"换房间"_s, shop()}});
    };
    const auto roomState = [this](const QString& id) {
        return stored(u"SELECT F_STATE FROM T_ROOM WHERE F_ID = ?"_s, {id});
    };
    TReceiveRuleClient r;
    ASSERT_TRUE(r.UpdateNotCheckOutIdByType(shop(), u"9501"_s, u"9503"_s, u" 换房间"_s, 1, false,
                                            journal(u"B1"_s)));
    EXPECT_EQ(receiveColumn(u"B1"_s, u"F_ROOMID"_s), u"9503"_s);
    EXPECT_EQ(roomState(u"9501"_s), u"空闲"_s);
    EXPECT_EQ(roomState(u"9503"_s), u"已完成"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_DATAUPLOADLOG WHERE F_KEYID = 'B1'"_s), 1);
    // Back, the room left behind checked out.
    ASSERT_TRUE(r.UpdateNotCheckOutIdByType(shop(), u"9503"_s, u"9501"_s, u" 换房间"_s, 1, true,
                                            OleVariant()));
    EXPECT_EQ(roomState(u"9503"_s), u"已结账"_s);

    // Nothing to move from 9503 now: no journal row either, and nothing else changed.
    const QString before = dump();
    EXPECT_FALSE(r.UpdateNotCheckOutIdByType(shop(), u"9503"_s, u"9502"_s, u" 换房间"_s, 1, true,
                                             journal(u"J-NONE"_s)));
    EXPECT_EQ(dump(), before);

    ASSERT_TRUE(r.UpdateNotCheckOutIdByType(shop(), u"T1"_s, u"T2"_s, u" 换手牌"_s, 2));
    EXPECT_EQ(stored(u"SELECT F_STATE FROM T_HANDBRAND WHERE F_ID = 'T1'"_s), u"空闲"_s);
    EXPECT_EQ(stored(u"SELECT F_STATE FROM T_HANDBRAND WHERE F_ID = 'T2'"_s), u"占用"_s);

    // A user holding only the hand-tag right moves tags, not rooms.
    QString rights(400, u'0');
    rights[165 - 1] = u'6';
    exec(u"INSERT INTO T_USER (F_USERNAME, F_PASSWORD, F_POPEDOMVALUE, F_USEFULSTATE) "
         u"VALUES ('mover', ?, ?, 0)"_s,
         {hashUserPassword(u"mover-pw"_s), rights});
    auto mover = server->openClient(u"mover"_s, u"mover-pw"_s);
    const QString held = dump();
    EXPECT_ANY_THROW(mover->invoke(TReceiveRule::UpdateNotCheckOutIdByType, shop(), u"9501"_s,
                                   u"9503"_s, u" 换房间"_s, 1, true, OleVariant()));
    EXPECT_EQ(dump(), held);
    EXPECT_TRUE(mover->invoke(TReceiveRule::UpdateNotCheckOutIdByType, shop(), u"T2"_s, u"T1"_s,
                              u" 换手牌"_s, 2, true, OleVariant()));
}

// A receive number finds its bill open or checked out; a technician his open
// bills in his own shop; a group number typed alike in two shops the bills of
// the shop of the bill of that number.
TEST_P(BillGuardRulesTest, FindReceiveAnswersByTheValuesOwnShop)
{
    exec(u"INSERT INTO T_CHECKOUT (F_ID, F_DATETIME, F_SHOPID) VALUES ('K3', ?, ?)"_s,
         {at(11, 0), shop()});
    exec(u"UPDATE T_RECEIVE SET F_CHECKOUTID = 'K3' WHERE F_ID = 'B2'"_s);
    exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_ROOMID, F_DATETIME, F_AMOUNT, F_EARNEST, "
         u"F_USERID, F_ISSTROKECARD, F_JOINID) VALUES ('X1', '001', NULL, ?, 1, ?, 'admin', 0, "
         u"'7'), ('B3', ?, '9503', ?, 1, ?, 'admin', 0, '7')"_s,
         {at(10, 0), money(0), shop(), at(10, 0), money(0)});
    exec(u"UPDATE T_RECEIVE SET F_JOINID = '7' WHERE F_ID = 'B1'"_s);
    exec(u"INSERT INTO T_WORKER (F_ID, F_ARCHIVESID, F_NAME, F_SHOPID) VALUES "
         u"('9501', 'A950', '甲', ?)"_s,
         {shop()});
    exec(u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_AMOUNT, F_PRICE, "
         u"F_GATHERINGSUM, F_USERID) VALUES ('CX', 'X1', '0002', 1, 0, 0, 'admin')"_s);
    for (const auto& [id, consume, receive] :
         {std::tuple{u"W1"_s, u"C1"_s, u"B1"_s}, std::tuple{u"W2"_s, u"CX"_s, u"X1"_s}})
        exec(u"INSERT INTO T_CONSUMEWORKER (F_ID, F_CONSUMEID, F_RECEIVEID, F_WORKERID) "
             u"VALUES (?, ?, ?, 'A950')"_s,
             {id, consume, receive});

    TReceiveRuleClient r;
    EXPECT_EQ(column(r.FindReceive(u"B2"_s, 0), u"F_ID"_s), QStringList{u"B2"_s});
    EXPECT_EQ(column(r.FindReceive(u"B1"_s, 0), u"F_ID"_s), QStringList{u"B1"_s});
    QStringList group = column(r.FindReceive(u"7"_s, 0), u"F_ID"_s);
    group.sort();
    EXPECT_EQ(group, QStringList()) << "typed alike in two shops, it names neither";
    exec(u"UPDATE T_RECEIVE SET F_JOINID = '8' WHERE F_ID = 'X1'"_s);
    group = column(r.FindReceive(u"7"_s, 0), u"F_ID"_s);
    group.sort();
    EXPECT_EQ(group, (QStringList{u"B1"_s, u"B3"_s}));
    EXPECT_EQ(column(r.FindReceive(u"9501"_s, 1), u"F_ID"_s), QStringList{u"B1"_s});
    EXPECT_EQ(column(r.FindReceive(u"9502"_s, 1), u"F_ID"_s), QStringList())
        << "a room's checked-out bills are history";
    EXPECT_EQ(column(r.FindReceive(u"T1"_s, 2), u"F_ID"_s), QStringList{u"B1"_s});
    EXPECT_EQ(column(r.FindReceive(u"A950"_s, 3), u"F_ID"_s), QStringList{u"B1"_s});
}

TEST_P(BillGuardRulesTest, ATransferFromABillThatDoesNotExistIsRefused)
{
    TConsumeRuleClient c;
    TClientDataSet lines;
    lines.SetData(c.GetByReceiveID(u"B1"_s));
    lines.Edit();
    lines.FieldByName(u"F_RECEIVEID")->SetAsString(u"B2"_s);
    lines.Post();
    const QString before = dump();
    int errors = -1;
    QString message;
    c.SaveTurnData(lines.Delta(), OleVariant(), u"'B1','NOBILL'"_s, u"B2"_s, errors, message);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(message, u"接待单[NOBILL]不存在"_s);
    EXPECT_EQ(dump(), before);
}

TEST_P(BillGuardRulesTest, ANewGroupNumberFitsTheTenCharactersOfTheGroupField)
{
    TAutoIDRuleClient ids;
    const QString first = ids.GetNewJoinID(shop());
    EXPECT_EQ(first, u"9500000001"_s);
    EXPECT_EQ(ids.GetNewJoinID(shop()), u"9500000002"_s);
    EXPECT_EQ(ids.GetNewJoinID(u"12345678"_s), u"1"_s) << "a long shop id leaves the number";
    exec(u"UPDATE KIV_IDCOUNTER SET F_VALUE = 99999999999 WHERE F_NAME = 'JoinID' AND "
         u"F_SHOPID = ?"_s,
         {shop()});
    const QString before = dump();
    try {
        ids.GetNewJoinID(shop());
        ADD_FAILURE() << "an eleven-digit number does not fit";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.message().contains(u"无法生成团体号"_s)) << e.message().toStdString();
    }
    EXPECT_EQ(dump(), before) << "the number is given back";
}

// The database's own text of a broken constraint becomes the system's words;
// any other failure keeps its message.
TEST(RuleTransactionWords, ConstraintFailuresOfBothDatabasesAreAnsweredInTheSystemsWords)
{
    const struct
    {
        QString raw;
        QString words;
    } cases[] = {
        {u"UNIQUE constraint failed: T_ROOM.F_ID Unable to fetch row"_s,
         u"保存失败: 记录已经存在, 不能重复新增 (T_ROOM.F_ID)"_s},
        {u"ERROR:  duplicate key value violates unique constraint \"t_room_pkey\"\nDETAIL:  Key "
         u"(f_id)=(R1) already exists.\n(23505) QPSQL: Unable to create query"_s,
         u"保存失败: 记录已经存在, 不能重复新增 ((f_id)=(R1))"_s},
        {u"NOT NULL constraint failed: T_ROOM.F_SHOWID Unable to fetch row"_s,
         u"保存失败: 必填的字段不能为空 (T_ROOM.F_SHOWID)"_s},
        {u"ERROR:  null value in column \"f_showid\" of relation \"t_room\" violates not-null "
         u"constraint\n(23502) QPSQL: Unable to create query"_s,
         u"保存失败: 必填的字段不能为空 (t_room.f_showid)"_s},
        {u"FOREIGN KEY constraint failed Unable to fetch row"_s, u"保存失败: 关联的记录不存在"_s},
        {u"CHECK constraint failed: money Unable to fetch row"_s,
         u"保存失败: 字段的值不符合要求 (money)"_s},
        {u"记录已被其他用户修改或删除, 请重新读取: 表 T_ROOM (R1)"_s,
         u"记录已被其他用户修改或删除, 请重新读取: 表 T_ROOM (R1)"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RuleTransaction::words(EDatabaseError(c.raw)), c.words) << c.raw.toStdString();
}

} // namespace

KIV_INSTANTIATE_FOR_DIALECTS(BillGuardRulesTest);

#include "CashDeskFixture.h"

#include "Checkout/UpdateLocalCheckOutRuleUnt.h"

#include "GetSaveAllRule.h"
#include "dataset/ClientDataSet.h"
#include "proxies/CheckOutRuleClient.h"

using namespace Qt::StringLiterals;

namespace {

// A shop's local server (local.db) beside the central one (central.db). Bill R1 of checkout
// K1: line C1 with technician line W1 and its queue statistics S1 (and SH1 in the history),
// line C2 without a technician. Both databases start with the same copy; the sync-bill row
// B1 notes the checkout locally.
class LocalBillReconciliationTest : public CashDeskFixture
{
protected:
    LocalBillReconciliationTest() : CashDeskFixture(true) {}

    void SetUp() override
    {
        CashDeskFixture::SetUp();
        for (Store* s : {&local(), &central()})
            bill(*s);
        row(local(), u"T_SYN_BILL"_s,
            {{u"F_ID"_s, u"B1"_s}, {u"F_CHECKOUTID"_s, u"K1"_s}, {u"F_ISHANDLE"_s, 0}});
    }
    void bill(Store& s)
    {
        row(s, u"T_CHECKOUT"_s, {{u"F_ID"_s, u"K1"_s}, {u"F_SHOPID"_s, u"001"_s}});
        row(s, u"T_RECEIVE"_s,
            {{u"F_ID"_s, u"R1"_s},
             {u"F_SHOPID"_s, u"001"_s},
             {u"F_CHECKOUTID"_s, u"K1"_s},
             {u"F_REMARK"_s, u"原单"_s}});
        for (const QString& c : {u"C1"_s, u"C2"_s})
            row(s, u"T_CONSUME"_s, {{u"F_ID"_s, c}, {u"F_RECEIVEID"_s, u"R1"_s}});
        row(s, u"T_CONSUMEWORKER"_s,
            {{u"F_ID"_s, u"W1"_s}, {u"F_CONSUMEID"_s, u"C1"_s}, {u"F_RECEIVEID"_s, u"R1"_s}});
        row(s, u"T_WORKERQUEUESTATISTICS"_s,
            {{u"F_ID"_s, u"S1"_s}, {u"F_CONSUMEWORKERID"_s, u"W1"_s}});
        row(s, u"T_WORKERQUEUESTATISTICS_H"_s,
            {{u"F_ID"_s, u"SH1"_s}, {u"F_CONSUMEWORKERID"_s, u"W1"_s}});
    }
    // Every row of the bill in one store, "table:id".
    QStringList billRows(Store& s)
    {
        QStringList out;
        for (const QString& t :
             {u"T_RECEIVE"_s, u"T_CONSUME"_s, u"T_CONSUMEWORKER"_s, u"T_WORKERQUEUESTATISTICS"_s,
              u"T_WORKERQUEUESTATISTICS_H"_s, u"T_CHECKOUT"_s})
            for (const QString& id : ids(s, t))
                out << t + u':' + id;
        return out;
    }
    int handled() { return value(local(), u"SELECT F_ISHANDLE FROM T_SYN_BILL"_s).toInt(); }
};

TEST_F(LocalBillReconciliationTest, AChangedBillOpenAgainCentrallyOnlyLosesItsCheckoutLocally)
{
    // The central report took the checkout back and the bill was then checked out anew under
    // another receive: R1 is gone there.
    for (const QString& t : {u"T_WORKERQUEUESTATISTICS_H"_s, u"T_WORKERQUEUESTATISTICS"_s,
                             u"T_CONSUMEWORKER"_s, u"T_CONSUME"_s, u"T_RECEIVE"_s, u"T_CHECKOUT"_s})
        central().exec(u"DELETE FROM "_s + t);
    TUpdateLocalCheckOutRule rule;
    ASSERT_TRUE(rule.ProcessLocalCheckOut(u"'R1'"_s, u"K1"_s, true));
    EXPECT_TRUE(value(local(), u"SELECT F_CHECKOUTID FROM T_RECEIVE WHERE F_ID = 'R1'"_s).isNull());
    EXPECT_EQ(ids(local(), u"T_CHECKOUT"_s), QStringList());
    EXPECT_EQ(ids(local(), u"T_CONSUME"_s), (QStringList{u"C1"_s, u"C2"_s}));
    EXPECT_EQ(ids(local(), u"T_CONSUMEWORKER"_s), QStringList{u"W1"_s});
    EXPECT_EQ(handled(), 1);
}

TEST_F(LocalBillReconciliationTest, ADeletedBillLeavesNoRowOfItLocally)
{
    for (const QString& t : {u"T_WORKERQUEUESTATISTICS_H"_s, u"T_WORKERQUEUESTATISTICS"_s,
                             u"T_CONSUMEWORKER"_s, u"T_CONSUME"_s, u"T_RECEIVE"_s, u"T_CHECKOUT"_s})
        central().exec(u"DELETE FROM "_s + t);
    TUpdateLocalCheckOutRule rule;
    ASSERT_TRUE(rule.ProcessLocalCheckOut(u"'R1'"_s, u"K1"_s, false));
    EXPECT_EQ(billRows(local()), QStringList());
    EXPECT_EQ(handled(), 1);
}

TEST_F(LocalBillReconciliationTest, AChangedBillTakesTheCentralRowsLinesAndTechnicians)
{
    // Centrally the bill is open again with a new remark, C2 was removed and a technician
    // line W2 (with its statistics) added to C1.
    central().exec(u"UPDATE T_RECEIVE SET F_CHECKOUTID = NULL, F_REMARK = '改过'"_s);
    central().exec(u"DELETE FROM T_CONSUME WHERE F_ID = 'C2'"_s);
    central().exec(u"DELETE FROM T_CHECKOUT"_s);
    row(central(), u"T_CONSUMEWORKER"_s,
        {{u"F_ID"_s, u"W2"_s},
         {u"F_CONSUMEID"_s, u"C1"_s},
         {u"F_RECEIVEID"_s, u"R1"_s},
         {u"F_WORKERID"_s, u"A12"_s}});
    row(central(), u"T_WORKERQUEUESTATISTICS"_s,
        {{u"F_ID"_s, u"S2"_s}, {u"F_CONSUMEWORKERID"_s, u"W2"_s}});
    TUpdateLocalCheckOutRule rule;
    ASSERT_TRUE(rule.ProcessLocalCheckOut(u"'R1'"_s, u"K1"_s, true));
    EXPECT_EQ(billRows(local()), billRows(central()));
    EXPECT_EQ(value(local(), u"SELECT F_REMARK FROM T_RECEIVE"_s).toString(), u"改过"_s);
    EXPECT_TRUE(value(local(), u"SELECT F_CHECKOUTID FROM T_RECEIVE"_s).isNull());
    EXPECT_EQ(
        value(local(), u"SELECT F_WORKERID FROM T_CONSUMEWORKER WHERE F_ID = 'W2'"_s).toString(),
        u"A12"_s);
    // Run again, nothing is left to change.
    ASSERT_TRUE(rule.ProcessLocalCheckOut(u"'R1'"_s, u"K1"_s, true));
    EXPECT_EQ(billRows(local()), billRows(central()));
}

TEST_F(LocalBillReconciliationTest, ABillWithoutLinesQueriesNoTechnicians)
{
    for (const QString& t : {u"T_WORKERQUEUESTATISTICS_H"_s, u"T_WORKERQUEUESTATISTICS"_s,
                             u"T_CONSUMEWORKER"_s, u"T_CONSUME"_s})
        for (Store* s : {&local(), &central()})
            s->exec(u"DELETE FROM "_s + t);
    TUpdateLocalCheckOutRule rule;
    ASSERT_TRUE(rule.ProcessLocalCheckOut(u"'R1'"_s, u"K1"_s, false));
    EXPECT_EQ(ids(local(), u"T_RECEIVE"_s), QStringList{u"R1"_s});
    EXPECT_EQ(ids(local(), u"T_CHECKOUT"_s), QStringList());
    EXPECT_EQ(TUpdateLocalCheckOutRule::QuotedIds({}), u"'Default'"_s);
    EXPECT_EQ(TUpdateLocalCheckOutRule::QuotedIds({u"a'b"_s, u"c"_s}), u"'a''b','c'"_s);
}

TEST_F(LocalBillReconciliationTest, ARefusedChangeSetLeavesTheLocalCopyWhole)
{
    // The local database refuses to lose the checkout: the deletions of the lines, taken in the
    // same change set, must not be kept either.
    for (const QString& t : {u"T_WORKERQUEUESTATISTICS_H"_s, u"T_WORKERQUEUESTATISTICS"_s,
                             u"T_CONSUMEWORKER"_s, u"T_CONSUME"_s, u"T_RECEIVE"_s, u"T_CHECKOUT"_s})
        central().exec(u"DELETE FROM "_s + t);
    local().exec(u"CREATE TRIGGER keep_checkout BEFORE DELETE ON T_CHECKOUT "
                 u"BEGIN SELECT RAISE(ABORT, 'kept'); END"_s);
    const QStringList before = billRows(local());
    TUpdateLocalCheckOutRule rule;
    EXPECT_FALSE(rule.ProcessLocalCheckOut(u"'R1'"_s, u"K1"_s, false));
    EXPECT_EQ(billRows(local()), before);
    EXPECT_EQ(handled(), 0);
    // The cashier may try again: each Yes runs the whole reconciliation once more, No gives up.
    box.answerNext(IDYES);
    box.answerNext(IDNO);
    EXPECT_FALSE(rule.BringLocalCopyInLine(u"'R1'"_s, u"K1"_s, false));
    ASSERT_EQ(box.shown().size(), 2);
    EXPECT_EQ(box.lastText(), u"更新本地营业数据失败,是否重新更新?"_s);
    EXPECT_EQ(billRows(local()), before);
    // Once the database lets go, the same call goes through.
    local().exec(u"DROP TRIGGER keep_checkout"_s);
    box.clear();
    EXPECT_TRUE(rule.BringLocalCopyInLine(u"'R1'"_s, u"K1"_s, false));
    EXPECT_TRUE(box.shown().isEmpty());
    EXPECT_EQ(billRows(local()), QStringList());
}

// A call that fails on the local server (its sync-bill table is gone) is one more failed try
// the cashier is asked to repeat, never an error thrown past the report's central change.
TEST_F(LocalBillReconciliationTest, AFailingLocalCallIsAskedAgainNotThrown)
{
    local().exec(u"ALTER TABLE T_SYN_BILL RENAME TO T_SYN_BILL_GONE"_s);
    TUpdateLocalCheckOutRule rule;
    EXPECT_ANY_THROW(rule.ProcessLocalCheckOut(u"'R1'"_s, u"K1"_s, false));
    box.answerNext(IDNO);
    bool inLine = true;
    EXPECT_NO_THROW(inLine = rule.BringLocalCopyInLine(u"'R1'"_s, u"K1"_s, false));
    EXPECT_FALSE(inLine);
    EXPECT_EQ(box.lastText(), u"更新本地营业数据失败,是否重新更新?"_s);
    local().exec(u"ALTER TABLE T_SYN_BILL_GONE RENAME TO T_SYN_BILL"_s);
}

TEST_F(LocalBillReconciliationTest, TheLocalSaveTakesTheBillsTablesOnly)
{
    TCheckOutRuleClient proxy;
    TClientDataSet checkout;
    checkout.SetData(proxy.LoadLocalReceiveData(u"SELECT * FROM T_CHECKOUT WHERE F_ID = 'K1'"_s));
    ASSERT_EQ(checkout.RecordCount(), 1);
    checkout.Delete();
    int errors = -1;
    QString message;
    proxy.SaveLocalBusinessData(
        TGetSaveAllRule::AppendTables(OleVariant(), {{u"T_USER"_s, checkout.Delta()}}), errors,
        message);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(message, u"不能保存到表 T_USER"_s);
    EXPECT_EQ(ids(local(), u"T_CHECKOUT"_s), QStringList{u"K1"_s});
    EXPECT_THROW(proxy.DelDataByLocalByTableByID(u"T_CHECKOUT"_s, u"F_ID"_s, u"K1"_s),
                 std::exception);
}

TEST_F(LocalBillReconciliationTest, TheBillLogNotesTheChangeOnALocalServer)
{
    TUpdateLocalCheckOutRule rule;
    EXPECT_TRUE(rule.IsMiddleWare());
    EXPECT_TRUE(rule.CreateLocalBillLog(u"K1"_s, u"'R1'"_s, u"001"_s, true));
    EXPECT_TRUE(rule.CreateLocalBillLog(u"K1"_s, u"'R1'"_s, u"001"_s, false));
    QSqlQuery q = local().exec(u"SELECT F_CHANGEINFO FROM T_LOCALBILLLOG ORDER BY F_ID"_s);
    QStringList notes;
    while (q.next())
        notes << q.value(0).toString();
    EXPECT_EQ(notes, (QStringList{u"改单"_s, u"删单"_s}));
}

class SingleServerBillLogTest : public CashDeskFixture
{
};

TEST_F(SingleServerBillLogTest, AServerWithOneDatabaseLogsNothing)
{
    TUpdateLocalCheckOutRule rule;
    EXPECT_FALSE(rule.IsMiddleWare());
    EXPECT_TRUE(rule.CreateLocalBillLog(u"K1"_s, u"'R1'"_s, u"001"_s, true));
    EXPECT_EQ(value(local(), u"SELECT COUNT(*) FROM T_LOCALBILLLOG"_s).toInt(), 0);
    // The report's reconciliation after a change has nothing to do.
    EXPECT_TRUE(rule.BringLocalCopyInLine(u"'R1'"_s, u"K1"_s, true));
}

// A row the central copy alone has is appended with "0" in each required local field it
// leaves empty; rows the central lacks go, rows both have take the central values.
TEST(LocalBillReconcile, LocalRowsFollowTheCentralOnes)
{
    TClientDataSet localRows;
    localRows.AddFieldDef(u"F_ID"_s, ftString, 20, true);
    localRows.AddFieldDef(u"F_WORKERID"_s, ftString, 20, true);
    localRows.AddFieldDef(u"F_LOCALONLY"_s, ftString, 20, true);
    localRows.AddFieldDef(u"F_NOTE"_s, ftString, 20);
    localRows.CreateDataSet();
    const auto add = [](TClientDataSet& ds, const QStringList& values) {
        ds.Append();
        for (int i = 0; i < values.size(); ++i)
            if (!values.at(i).isNull())
                ds.Field(i)->SetAsString(values.at(i));
        ds.Post();
    };
    add(localRows, {u"W1"_s, u"A1"_s, u"x"_s, u"old"_s});
    add(localRows, {u"W9"_s, u"A9"_s, u"x"_s, u"gone"_s});
    localRows.MergeChangeLog();
    TClientDataSet centralRows;
    centralRows.AddFieldDef(u"F_ID"_s, ftString, 20, true);
    centralRows.AddFieldDef(u"F_WORKERID"_s, ftString, 20);
    centralRows.AddFieldDef(u"F_NOTE"_s, ftString, 20);
    centralRows.CreateDataSet();
    add(centralRows, {u"W1"_s, u"A1"_s, u"new"_s});
    add(centralRows, {u"W2"_s, QString(), u"added"_s});

    TUpdateLocalCheckOutRule::Reconcile(localRows, centralRows);
    ASSERT_EQ(localRows.RecordCount(), 2);
    ASSERT_TRUE(localRows.Locate(u"F_ID"_s, OleVariant(u"W1"_s)));
    EXPECT_EQ(localRows.FieldByName(u"F_NOTE")->AsString(), u"new"_s);
    EXPECT_EQ(localRows.FieldByName(u"F_LOCALONLY")->AsString(), u"x"_s);
    ASSERT_TRUE(localRows.Locate(u"F_ID"_s, OleVariant(u"W2"_s)));
    EXPECT_EQ(localRows.FieldByName(u"F_WORKERID")->AsString(), u"0"_s);
    EXPECT_EQ(localRows.FieldByName(u"F_LOCALONLY")->AsString(), u"0"_s);
    EXPECT_EQ(localRows.FieldByName(u"F_NOTE")->AsString(), u"added"_s);
    EXPECT_FALSE(localRows.Locate(u"F_ID"_s, OleVariant(u"W9"_s)));
    EXPECT_EQ(localRows.ChangeCount(), 3);
}

} // namespace

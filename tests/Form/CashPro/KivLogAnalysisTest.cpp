/*
 * Feeds TKivLogAnalysis with change deltas of small in-memory datasets and checks the journal rows
 * that arrive on the loopback server. SetUp opens the look-ups and merges the starting rows, so
 * that later edits or deletes make up the delta. A test changes a dataset and calls analyse(),
 * which hands over the three datasets, runs AnalyseLog on the delta with the table names, and
 * reads T_DATAUPLOADLOG back. Nothing empties that table within a test, so a second analyse() also
 * returns the lines of the first.
 */
#include "Kiv.Log.Analysis.h"

#include "journal/InProcessServer.h"

#include "AppInfo.h"
#include "GetSaveAllRule.h"
#include "catalogue/CatalogueDataSets.h"
#include "datamodules/SharedDataModules.h"
#include "dataset/ClientDataSet.h"
#include "journal/KivLog.h"

#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct LogLine
{
    QString operation;
    QString remark;
    // F_ROOMID as stored: the tests expect the shown number "101" here, not the room id 0010001.
    QString room;
};

// Bill R1 in room 0010001 (shown as "101") with line C1 of goods 0003
// ("足疗") served on W1 by worker 001-0001; the journal goes to the
// loopback server, where the test reads what was written.
class KivLogAnalysisTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        // Registers a raw pointer to a dataset the fixture owns; TearDown has to take it back
        // before the member is destroyed.
        SetKivLogDataSet(journal.get());
        TClientDataSet& rooms = *modules.Cds().cdsRoom;
        // The look-up must be open before a row can be appended, but its structure is created just
        // once, when it is not active yet.
        if (!rooms.Active())
            rooms.CreateDataSet();
        appendFilled(rooms, {{u"F_ID", u"0010001"_s}, {u"F_SHOWID", u"101"_s}});
        TClientDataSet& goods = *modules.Cds().cdsVGoods;
        if (!goods.Active())
            goods.CreateDataSet();
        appendFilled(goods, {{u"F_ID", u"0003"_s}, {u"F_NAME", u"足疗"_s}});

        receive.AddFieldDef(u"F_ID"_s, ftString, 20);
        receive.AddFieldDef(u"F_ROOMID"_s, ftString, 10);
        receive.AddFieldDef(u"F_HANDBRANDID"_s, ftString, 10);
        receive.AddFieldDef(u"F_CHECKOUTID"_s, ftString, 20);
        receive.AddFieldDef(u"F_PRIORCHECKOUTID"_s, ftString, 20);
        receive.AddFieldDef(u"F_PAYID"_s, ftString, 20);
        receive.CreateDataSet();
        // Values go by position, in the order of the AddFieldDef calls: the three empty ones are
        // the hand brand, the checkout and the prior checkout, and P1 lands in F_PAYID.
        receive.AppendRecord({OleVariant(u"R1"_s), OleVariant(u"0010001"_s), OleVariant(),
                              OleVariant(), OleVariant(), OleVariant(u"P1"_s)});
        // Makes R1 part of the baseline. Without the merge it would still stand in Delta() as an
        // inserted row, and a later edit would not show up as a change from an old value to a new
        // one.
        receive.MergeChangeLog();

        consume.AddFieldDef(u"F_ID"_s, ftString, 20);
        consume.AddFieldDef(u"F_RECEIVEID"_s, ftString, 20);
        consume.AddFieldDef(u"F_GOODSID"_s, ftString, 30);
        consume.AddFieldDef(u"F_AMOUNT"_s, ftCurrency);
        consume.AddFieldDef(u"F_PRICE"_s, ftCurrency);
        consume.AddFieldDef(u"F_GATHERINGSUM"_s, ftCurrency);
        consume.CreateDataSet();
        // Amount 1 at price 98 gives the gathering sum 98; the tests below quote these as the old
        // values.
        consume.AppendRecord({OleVariant(u"C1"_s), OleVariant(u"R1"_s), OleVariant(u"0003"_s),
                              OleVariant(Currency(1)), OleVariant(Currency(98)),
                              OleVariant(Currency(98))});
        consume.MergeChangeLog();

        worker.AddFieldDef(u"F_ID"_s, ftString, 20);
        worker.AddFieldDef(u"F_CONSUMEID"_s, ftString, 20);
        worker.AddFieldDef(u"F_RECEIVEID"_s, ftString, 20);
        worker.AddFieldDef(u"F_WORKERID"_s, ftString, 10);
        worker.AddFieldDef(u"F_ISNAMED"_s, ftInteger);
        worker.AddFieldDef(u"F_ISADDCLOCK"_s, ftInteger);
        worker.CreateDataSet();
        // W1 starts with F_ISNAMED 0 and F_ISADDCLOCK 1, so that a test can flip both in opposite
        // directions.
        worker.AppendRecord({OleVariant(u"W1"_s), OleVariant(u"C1"_s), OleVariant(u"R1"_s),
                             OleVariant(u"001-0001"_s), OleVariant(0), OleVariant(1)});
        // W2 points to line C9 and bill R9, which neither consume nor receive holds; it serves as
        // the row whose room cannot be found.
        worker.AppendRecord({OleVariant(u"W2"_s), OleVariant(u"C9"_s), OleVariant(u"R9"_s),
                             OleVariant(u"001-0002"_s), OleVariant(0), OleVariant(0)});
        worker.MergeChangeLog();
    }
    void TearDown() override
    {
        // Runs before the fixture's members are destroyed, so the global registration does not
        // outlive the journal dataset.
        SetKivLogDataSet(nullptr);
        gShopID.clear();
        gUserName.clear();
    }

    // A row of a shared look-up dataset: the values given, required fields
    // the test does not care about filled with a plain value.
    static void appendFilled(TClientDataSet& ds,
                             const std::vector<std::pair<const char16_t*, OleVariant>>& values)
    {
        ds.Append();
        for (const auto& [field, value] : values)
            ds.FieldByName(QString::fromUtf16(field))->SetValue(value);
        // Comes after the given values, so that it fills just the required data fields still null:
        // "0" for the two string types, integer 0 for the others.
        for (int i = 0; i < ds.FieldCount(); ++i) {
            TField* f = ds.Field(i);
            if (f->FieldKind() != fkData || !f->Def().Required || !f->IsNull())
                continue;
            if (f->Def().DataType == ftString || f->Def().DataType == ftWideString)
                f->SetAsString(u"0"_s);
            else
                f->SetAsInteger(0);
        }
        ds.Post();
    }

    // Changes the row with this F_ID and posts it, which puts the change into the dataset's
    // Delta(). A failed ASSERT leaves this helper but not the calling test, which then goes on
    // without the edit.
    static void edit(TClientDataSet& ds, const QString& id,
                     const std::vector<std::pair<const char16_t*, OleVariant>>& values)
    {
        ASSERT_TRUE(ds.Locate(u"F_ID"_s, OleVariant(id)));
        ds.Edit();
        for (const auto& [field, value] : values)
            ds.FieldByName(QString::fromUtf16(field))->SetValue(value);
        ds.Post();
    }

    // Analyses with the before-images as they stand, and answers the lines
    // the server received.
    QList<LogLine> analyse(const OleVariant& deltas, const QStringList& tables,
                           const QString& operating = {})
    {
        // A new analyser for each call, so nothing carries over from an earlier one except the
        // rows already on the server. The datasets are handed over before AnalyseLog, which looks
        // up bill, goods and room for the remarks.
        TKivLogAnalysis a;
        a.SetcdsReceive(receive.Data());
        a.SetcdsConsume(consume.Data());
        a.SetcdsConsumeWorker(worker.Data());
        a.SetOperating(operating);
        a.AnalyseLog(deltas, tables);
        QList<LogLine> lines;
        // Sorted by rowid, the order of insertion, so that lines[0] is the line written first.
        QSqlQuery q = server.store().exec(
            u"SELECT F_OPERATION, F_REMARK, F_ROOMID FROM T_DATAUPLOADLOG ORDER BY rowid"_s);
        while (q.next())
            lines.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
        return lines;
    }

    InProcessServer server;
    QTemporaryDir dir;
    TSharedDataModules modules{dir.path()};
    std::unique_ptr<TClientDataSet> journal = createDataSet(u"TCdsDSSM"_s, u"cdsDataUpLoadLog"_s);
    TClientDataSet receive;
    TClientDataSet consume;
    TClientDataSet worker;
};

TEST_F(KivLogAnalysisTest, AmountAndPriceGiveALineEachAndTheSumAloneNone)
{
    // Amount goes from 1 to 2 and price from 98 to 88, while F_GATHERINGSUM stays 98. Two changed
    // fields of one row give two separate lines, the amount first.
    edit(consume, u"C1"_s, {{u"F_AMOUNT", Currency(2)}, {u"F_PRICE", Currency(88)}});
    const QList<LogLine> lines = analyse(consume.Delta(), {u"T_CONSUME"_s});
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].operation, u"项目数量"_s);
    EXPECT_EQ(lines[0].remark, u"项目:-足疗 修改数量:1 → 2"_s);
    EXPECT_EQ(lines[0].room, u"101"_s);
    EXPECT_EQ(lines[1].operation, u"项目单价"_s);
    EXPECT_EQ(lines[1].remark, u"项目:-足疗 修改价格:98 → 88"_s);

    // Makes amount 2 and price 88 the new baseline. Otherwise the next delta would still carry
    // both changes and they would be logged a second time.
    consume.MergeChangeLog();
    edit(consume, u"C1"_s, {{u"F_GATHERINGSUM", Currency(10)}});
    // The journal on the server still holds only the two lines above.
    EXPECT_EQ(analyse(consume.Delta(), {u"T_CONSUME"_s}).size(), 2);
}

TEST_F(KivLogAnalysisTest, ClockChangesJoinInOneLineWithTheirExactSpaces)
{
    // F_ISNAMED 0 to 1 reads 排钟 → 点钟, and F_ISADDCLOCK 1 to 0 reads 加钟→ with nothing after the
    // arrow.
    edit(worker, u"W1"_s, {{u"F_ISNAMED", 1}, {u"F_ISADDCLOCK", 0}});
    const QList<LogLine> lines = analyse(worker.Delta(), {u"T_CONSUMEWORKER"_s});
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].operation, u"钟态修改"_s);
    // Compares the tail of the remark, including the two spaces between the bracketed parts and
    // the one at the end.
    EXPECT_TRUE(lines[0].remark.endsWith(u"】= 【排钟 → 点钟】  【加钟→】 "_s))
        << lines[0].remark.toStdString();
}

TEST_F(KivLogAnalysisTest, OperatingFollowsEveryWordButThePayIdChange)
{
    edit(consume, u"C1"_s, {{u"F_RECEIVEID", u"R2"_s}});
    edit(receive, u"R1"_s, {{u"F_PAYID", u"P2"_s}});
    // GetConsume packs several deltas into one value by position: the consume delta is the first
    // argument, the worker delta the second and the receive delta the fifth. Places without
    // changes stay empty.
    const OleVariant set = TGetSaveAllRule::GetConsume(consume.Delta(), {}, {}, {}, receive.Delta(),
                                                       {}, {}, {}, {}, {}, {}, {}, {});
    const QList<LogLine> lines = analyse(set, {u"T_CONSUME"_s, u"T_RECEIVE"_s}, u"【拆单操作】"_s);
    ASSERT_EQ(lines.size(), 2);
    // The operating text is appended to the operation word, 拆单 plus 【拆单操作】, whereas the pay id
    // line below keeps its bare word.
    EXPECT_EQ(lines[0].operation, u"拆单【拆单操作】"_s);
    EXPECT_EQ(lines[0].remark, u"【接待单:R1 → R2】项目:-足疗"_s);
    EXPECT_EQ(lines[1].operation, u"修改PAYID"_s);
    EXPECT_EQ(lines[1].remark, u"[PAYID：P1→P2]"_s);
}

TEST_F(KivLogAnalysisTest, ADeltaWithoutChangesOrATableNotInTheSetGivesNoLine)
{
    // Writes the amount the row already has, 1 over 1, so an edit was posted but no value differs.
    edit(consume, u"C1"_s, {{u"F_AMOUNT", Currency(1)}});
    EXPECT_TRUE(analyse(consume.Delta(), {u"T_CONSUME"_s}).isEmpty());
    edit(worker, u"W1"_s, {{u"F_WORKERID", u"001-0003"_s}});
    // T_CONSUME is named in the call below although its place in the set is empty; the analyser
    // has to pass over it and still reach the worker change.
    const OleVariant set =
        TGetSaveAllRule::GetConsume({}, worker.Delta(), {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {});
    const QList<LogLine> lines = analyse(set, {u"T_CONSUME"_s, u"T_CONSUMEWORKER"_s});
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].operation, u"换员工"_s);
}

TEST_F(KivLogAnalysisTest, ATechnicianOfAnUnknownBillShowsNoRoomOfTheRowBefore)
{
    // Deletes W1 and then W2, which has become the first row, so the delta holds the deletions in
    // that order. W1 resolves through R1 to room 101; R9 is unknown, so the second line must have
    // an empty room and not repeat 101.
    worker.First();
    worker.Delete();
    worker.First();
    worker.Delete();
    const QList<LogLine> lines = analyse(worker.Delta(), {u"T_CONSUMEWORKER"_s});
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].operation, u"删技师"_s);
    EXPECT_EQ(lines[0].room, u"101"_s);
    EXPECT_EQ(lines[1].room, QString());
}

TEST_F(KivLogAnalysisTest, ACheckoutReadByItsIdIsLoggedOnlyWhenInserted)
{
    server.store().exec(u"INSERT INTO T_CHECKOUT (F_ID, F_RECEIVEID, F_SHOPID) "
                        u"VALUES ('K1', 'R1', '001')"_s);
    TKivLogAnalysis a;
    // No data is passed, just the id K1, whose row was put on the server above.
    a.SetcdsCheckout(OleVariant(), u"K1"_s);
    a.SetcdsReceive(receive.Data());
    TClientDataSet checkout;
    checkout.AddFieldDef(u"F_ID"_s, ftString, 20);
    checkout.AddFieldDef(u"F_RECEIVEID"_s, ftString, 20);
    checkout.AddFieldDef(u"F_TYPE"_s, ftString, 20);
    checkout.AddFieldDef(u"F_GATHERINGSUM"_s, ftCurrency);
    checkout.CreateDataSet();
    // K2 is left unmerged, so the first delta carries it as an insert and gives the 买单 line with
    // type and sum.
    checkout.AppendRecord({OleVariant(u"K2"_s), OleVariant(u"R1"_s), OleVariant(u"现金"_s),
                           OleVariant(Currency(158))});
    a.AnalyseLog(checkout.Delta(), {u"T_CHECKOUT"_s});
    // After the merge K2 is an existing row, and changing its type from 现金 to 微信 is an update. The
    // second AnalyseLog must add nothing, which the final q.next() proves.
    checkout.MergeChangeLog();
    edit(checkout, u"K2"_s, {{u"F_TYPE", u"微信"_s}});
    a.AnalyseLog(checkout.Delta(), {u"T_CHECKOUT"_s});
    QSqlQuery q = server.store().exec(u"SELECT F_OPERATION, F_REMARK FROM T_DATAUPLOADLOG"_s);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), u"买单"_s);
    EXPECT_EQ(q.value(1).toString(), u"现金买单 金额:158"_s);
    EXPECT_FALSE(q.next());
}

} // namespace

/*
 * Runs the order entry against an in-process server and checks both sides: the datasets the logic
 * holds and the rows the server stored. Fixture tests start from the seeded bill or a new one, add
 * lines and technicians under temporary ids, and send them with SaveReceiveAndConsume, which swaps
 * those ids for server keys. A refused save must leave the edits and the keys already given in
 * place, so that the same object can be saved again. The station globals are set before each test
 * and cleared after it, because the logic reads them rather than taking them as arguments. The
 * CashProLogicRules tests call static functions and use no fixture.
 */
#include "CashProLogic.h"

#include "journal/InProcessServer.h"

#include "Kiv.CashBehavior.Calc.h"
#include "datamodules/SharedDataModules.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "Kiv.CashPro.FormHelper.h"
#include "ParameterRecord.h"
#include "catalogue/CatalogueDataSets.h"
#include "journal/KivLog.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The loopback server with one open bill R1 in room 0010001 of shop 001,
// carrying one line C1 served by technician 001-0001.
class CashProLogicTest : public ::testing::Test
{
protected:
    // Rows go in from parent to child: bill, line, technician. Amounts are bound through money(),
    // so they are stored in the form the driver itself uses and reads back.
    void SetUp() override
    {
        // The tests expect new server keys to start with this shop id, such as 001-00000001, so it
        // has to be set before a save.
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        store().exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_ROOMID, F_HANDBRANDID, "
                     u"F_DATETIME, F_AMOUNT, F_EARNEST, F_USERID, F_ISSTROKECARD) "
                     u"VALUES ('R1', '001', '0010001', '00100001', ?, 1, ?, 'admin', 0)"_s,
                     {Clock::currentDateTime(), money(u"0"_s)});
        store().exec(u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_AMOUNT, F_PRICE, "
                     u"F_GATHERINGSUM, F_USERID) VALUES ('C1', 'R1', '0003', ?, ?, ?, 'admin')"_s,
                     {money(u"1"_s), money(u"98"_s), money(u"98"_s)});
        store().exec(u"INSERT INTO T_CONSUMEWORKER (F_ID, F_CONSUMEID, F_RECEIVEID, "
                     u"F_HEADSHIPID, F_WORKERID, F_ISNAMED, F_MONEYFACTOR, F_DEDUCTFACTOR, "
                     u"F_DEDUCTTYPE) VALUES ('W1', 'C1', 'R1', '01', '001-0001', 0, ?, ?, '1')"_s,
                     {money(u"1"_s), money(u"1"_s)});
    }
    // The globals outlive the fixture object; clearing them keeps one test's station from reaching
    // the next.
    void TearDown() override
    {
        gShopID.clear();
        gUserName.clear();
    }

    Store& store() { return server.store(); }
    // The parse result is dereferenced without a check, so the argument must be the text of a
    // valid amount.
    QVariant money(const QString& amount)
    {
        return store().driver().moneyValue(*Currency::parse(amount));
    }
    // Gives the first column of the first row. A missing row gives an invalid QVariant, whose
    // isNull() is true just as for a stored NULL.
    QVariant value(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q = store().exec(sql, binds);
        return q.next() ? q.value(0) : QVariant();
    }
    // Table and condition are pasted into the statement and are meant to be literals; row values
    // go through binds.
    int count(const QString& table, const QString& where, const QVariantList& binds = {})
    {
        return value(u"SELECT COUNT(*) FROM "_s + table + u" WHERE "_s + where, binds).toInt();
    }
    // Walks the dataset in its own order and leaves the cursor at the end, so position it again
    // before reading a field of the current row.
    static QStringList ids(TClientDataSet& ds, const QString& field = u"F_ID"_s)
    {
        QStringList out;
        for (ds.First(); !ds.Eof(); ds.Next())
            out << ds.FieldByName(field)->AsString();
        return out;
    }
    // Takes what follows the first dash as a number: 001-00000012 gives 12. Subtracting two
    // results shows whether keys came from one block.
    static qint64 numberOf(const QString& key) { return key.section(u'-', 1).toLongLong(); }

    // GoogleTest builds a new fixture object per test, so this server member is also made anew for
    // each one.
    InProcessServer server;
};

// The expected values follow the position of the first dash: absent, 0 or 1 means temporary, 2 or
// later means a stored key. So 7-00000001 (dash at 1) is temporary and Z7-00000001 (dash at 2) is
// not; the empty id has no dash and counts as temporary.
TEST_F(CashProLogicTest, TemporaryIdsAreKnownByTheirFirstDash)
{
    const struct
    {
        const char16_t* id;
        bool temporary;
    } cases[] = {{u"-10000", true},        {u"-9999", true},
                 {u"新增", true},          {u"7-00000001", true},
                 {u"Z7-00000001", false},  {u"0001-00000123", false},
                 {u"001-00000001", false}, {u"", true}};
    for (const auto& c : cases) {
        EXPECT_EQ(TCashProFormHelper::IsTemporaryID(QString::fromUtf16(c.id)), c.temporary)
            << QString::fromUtf16(c.id).toStdString();
    }
}

TEST_F(CashProLogicTest, BlockKeysNumberTheRowsUpToTheServersAnswer)
{
    // The server's answer is the last number of the block. With 120 for three rows, row 1 gets 120
    // - 3 + 1 = 118 and row 3 gets 120.
    EXPECT_EQ(TCashProFormHelper::BlockKey(0, 120, 3, 1, u"%.8d"_s, u"0001"_s, true),
              u"0001-00000118"_s);
    EXPECT_EQ(TCashProFormHelper::BlockKey(0, 120, 3, 3, u"%.8d"_s, u"0001"_s, true),
              u"0001-00000120"_s);
    // A false last argument puts a Z before the prefix; an empty prefix drops the dash as well.
    EXPECT_EQ(TCashProFormHelper::BlockKey(0, 123, 1, 1, u"%.8d"_s, u"0001"_s, false),
              u"Z0001-00000123"_s);
    EXPECT_EQ(TCashProFormHelper::BlockKey(0, 123, 1, 1, u"%.8d"_s, QString(), true),
              u"00000123"_s);
}

TEST_F(CashProLogicTest, ANewBillTakesOneReceiveIdAndOneBlockPerTable)
{
    TCashProLogic bill;
    bill.NewBill(u"0010002"_s, u"00100002"_s);
    const QString first = bill.AppendConsume(u"0003"_s, Currency(98), Currency(1));
    // The fourth argument ties this line to the first one by its temporary id. The save has to
    // translate that link too, which the F_DELAYID check below proves.
    const QString second = bill.AppendConsume(u"0003"_s, Currency(98), Currency(1), first);
    EXPECT_EQ(first, u"-10000"_s);
    EXPECT_EQ(second, u"-9999"_s);
    // Two technicians go on the first line and one on the second, so a mix-up of lines while
    // replacing ids would show in the order of F_CONSUMEID.
    bill.AppendWorker(first, u"01"_s, u"001-0001"_s, true);
    bill.AppendWorker(first, u"02"_s, u"001-0002"_s, false);
    bill.AppendWorker(second, u"01"_s, u"001-0001"_s, false);

    const TCashProSaveResult r = bill.SaveReceiveAndConsume();
    ASSERT_TRUE(r.Saved) << r.Message.toStdString();
    EXPECT_TRUE(r.Sent);
    EXPECT_TRUE(r.IsAddReceive);
    const QString receive = bill.ReceiveID();
    EXPECT_TRUE(receive.startsWith(u"001-"_s)) << receive.toStdString();
    EXPECT_EQ(count(u"T_RECEIVE"_s, u"F_ID = ?"_s, {receive}), 1);

    const QStringList lines = ids(bill.cdsConsume);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(u"001-"_s)) << lines[0].toStdString();
    // Neighbouring numbers show that both lines were numbered from one block; the three
    // technicians likewise span first to first + 2.
    EXPECT_EQ(numberOf(lines[1]), numberOf(lines[0]) + 1);
    const QStringList workers = ids(bill.cdsConsumeWorker);
    ASSERT_EQ(workers.size(), 3);
    EXPECT_EQ(numberOf(workers[2]), numberOf(workers[0]) + 2);
    // The technician rows must follow their lines to the new keys, in the client's dataset as well
    // as on the server.
    EXPECT_EQ(ids(bill.cdsConsumeWorker, u"F_CONSUMEID"_s),
              (QStringList{lines[0], lines[0], lines[1]}));
    EXPECT_EQ(ids(bill.cdsConsume, u"F_RECEIVEID"_s), (QStringList{receive, receive}));

    EXPECT_EQ(count(u"T_CONSUME"_s, u"F_RECEIVEID = ?"_s, {receive}), 2);
    EXPECT_EQ(value(u"SELECT F_DELAYID FROM T_CONSUME WHERE F_ID = ?"_s, {lines[1]}).toString(),
              lines[0]);
    EXPECT_EQ(count(u"T_CONSUMEWORKER"_s, u"F_CONSUMEID = ?"_s, {lines[0]}), 2);
    EXPECT_EQ(count(u"T_CONSUMEWORKER"_s, u"F_RECEIVEID = ?"_s, {receive}), 3);
    EXPECT_FALSE(value(u"SELECT F_UPDATETIME FROM T_RECEIVE WHERE F_ID = ?"_s, {receive}).isNull());
    // The temporary counters start over after a save, so the next unsaved line is -10000 again.
    EXPECT_EQ(bill.ConsumeAutoID, -10000);
    EXPECT_EQ(bill.ConsumeWorkerAutoID, -10000);
    EXPECT_FALSE(bill.HasChanges());
}

TEST_F(CashProLogicTest, ABillWithoutChangesSendsNothing)
{
    TCashProLogic bill;
    bill.LoadBill(u"R1"_s);
    // Read before the save, so that a write to the header would show as a different stamp
    // afterwards.
    const QVariant stamp = value(u"SELECT F_UPDATETIME FROM T_RECEIVE WHERE F_ID = 'R1'"_s);
    const TCashProSaveResult r = bill.SaveReceiveAndConsume();
    // Having nothing to send counts as success: Saved is true while Sent is false.
    EXPECT_TRUE(r.Saved);
    EXPECT_FALSE(r.Sent);
    EXPECT_EQ(value(u"SELECT F_UPDATETIME FROM T_RECEIVE WHERE F_ID = 'R1'"_s), stamp);
}

TEST_F(CashProLogicTest, ARefusedSaveKeepsChangesAndIdsAndARetrySucceeds)
{
    TCashProLogic bill;
    bill.LoadBill(u"R1"_s);
    const QString line = bill.AppendConsume(u"0004"_s, Currency(50), Currency(2));
    bill.AppendWorker(line, u"01"_s, u"001-0002"_s, false);
    // Someone else holds the header changed while this save runs.
    store().exec(u"UPDATE T_RECEIVE SET F_REMARK = 'busy' WHERE F_ID = 'R1'"_s);

    const TCashProSaveResult refused = bill.SaveReceiveAndConsume();
    // The header on the server no longer matches the copy this bill was loaded with, and that
    // refuses the whole save: the new line is not stored either.
    EXPECT_FALSE(refused.Saved);
    EXPECT_TRUE(refused.Message.startsWith(u"保存消费信息时有错误产生，请检查！"_s))
        << refused.Message.toStdString();
    EXPECT_EQ(count(u"T_CONSUME"_s, u"F_RECEIVEID = 'R1'"_s), 1);
    EXPECT_TRUE(bill.HasChanges());
    // The refused save had already fetched keys. They stay in the datasets, and the retry must use
    // the same ones.
    const QStringList given = ids(bill.cdsConsume);
    const QStringList givenWorkers = ids(bill.cdsConsumeWorker);
    EXPECT_FALSE(TCashProFormHelper::IsTemporaryID(given.last()));

    // Puts the remark back to NULL, so the header matches the loaded copy again and the retry can
    // pass.
    store().exec(u"UPDATE T_RECEIVE SET F_REMARK = NULL WHERE F_ID = 'R1'"_s);
    const TCashProSaveResult retried = bill.SaveReceiveAndConsume();
    ASSERT_TRUE(retried.Saved) << retried.Message.toStdString();
    EXPECT_EQ(ids(bill.cdsConsume), given);
    EXPECT_EQ(ids(bill.cdsConsumeWorker), givenWorkers);
    // Exactly one row under the kept key: the two attempts together stored the line once.
    EXPECT_EQ(count(u"T_CONSUME"_s, u"F_ID = ?"_s, {given.last()}), 1);
    EXPECT_EQ(count(u"T_CONSUMEWORKER"_s, u"F_CONSUMEID = ?"_s, {given.last()}), 1);
}

TEST_F(CashProLogicTest, TheSecondStationsOlderCopyIsRefusedAndTheServerKeepsTheFirst)
{
    TCashProLogic a;
    TCashProLogic b;
    a.LoadBill(u"R1"_s);
    // Both copies are loaded before either is saved, so B still holds the header as it was before
    // A's save.
    b.LoadBill(u"R1"_s);
    const QString lineA = a.AppendConsume(u"0004"_s, Currency(50), Currency(1));
    a.AppendWorker(lineA, u"01"_s, u"001-0002"_s, false);
    ASSERT_TRUE(a.SaveReceiveAndConsume().Saved);
    const QVariant stampA = value(u"SELECT F_UPDATETIME FROM T_RECEIVE WHERE F_ID = 'R1'"_s);

    // B adds a line of its own that touches no row of A's; the refusal comes from the changed
    // bill, not from a clash of lines.
    b.AppendConsume(u"0005"_s, Currency(30), Currency(1));
    const TCashProSaveResult r = b.SaveReceiveAndConsume();
    EXPECT_FALSE(r.Saved);
    EXPECT_TRUE(r.Message.contains(u"记录已被其他用户修改或删除"_s)) << r.Message.toStdString();
    EXPECT_TRUE(b.HasChanges());
    // Two lines remain: the seeded C1 and A's. The unchanged stamp below shows that B's attempt
    // left the header alone.
    EXPECT_EQ(count(u"T_CONSUME"_s, u"F_RECEIVEID = 'R1'"_s), 2);
    EXPECT_EQ(count(u"T_CONSUME"_s, u"F_GOODSID = '0005'"_s), 0);
    EXPECT_EQ(count(u"T_CONSUMEWORKER"_s, u"F_RECEIVEID = 'R1'"_s), 2);
    EXPECT_EQ(value(u"SELECT F_UPDATETIME FROM T_RECEIVE WHERE F_ID = 'R1'"_s), stampA);
}

TEST_F(CashProLogicTest, AnInsertedTechnicianWithoutItsLineIsDropped)
{
    TCashProLogic bill;
    bill.LoadBill(u"R1"_s);
    // No line of this bill has the id -4711, so there is no key this technician row could be moved
    // to.
    bill.AppendWorker(u"-4711"_s, u"01"_s, u"001-0002"_s, false);
    const TCashProSaveResult r = bill.SaveReceiveAndConsume();
    ASSERT_TRUE(r.Saved) << r.Message.toStdString();
    EXPECT_EQ(count(u"T_CONSUMEWORKER"_s, u"F_RECEIVEID = 'R1'"_s), 1);
    // The orphan is gone from the client's dataset as well, so a later save does not send it
    // again.
    EXPECT_EQ(ids(bill.cdsConsumeWorker), (QStringList{u"W1"_s}));
}

TEST_F(CashProLogicTest, ASavedBillIsJournalledWhenTheInstallationUploads)
{
    const auto journal = createDataSet(u"TCdsDSSM"_s, u"cdsDataUpLoadLog"_s);
    // The log keeps a plain pointer to a dataset owned by this test, so it must be taken back
    // before the test ends.
    SetKivLogDataSet(journal.get());
    gSystemParameter.IsDataUpLoad = true;
    TCashProLogic bill;
    bill.NewBill(u"0010002"_s, QString());
    const QString line = bill.AppendConsume(u"0003"_s, Currency(98), Currency(1));
    bill.AppendWorker(line, u"01"_s, u"001-0001"_s, true);
    const TCashProSaveResult r = bill.SaveReceiveAndConsume();
    // Both globals are put back before the ASSERT below: a failing ASSERT leaves the function at
    // once and would skip a reset placed after it.
    gSystemParameter.IsDataUpLoad = false;
    SetKivLogDataSet(nullptr);
    ASSERT_TRUE(r.Saved) << r.Message.toStdString();
    QStringList words;
    // Ordering by rowid gives the order of insertion: bill opened, item added, technician
    // recorded.
    QSqlQuery q = store().exec(u"SELECT F_OPERATION FROM T_DATAUPLOADLOG ORDER BY rowid"_s);
    while (q.next())
        words << q.value(0).toString();
    EXPECT_EQ(words, (QStringList{u"开单"_s, u"加项目"_s, u"录工号"_s}));
}

} // namespace

TEST(CashProLogicRules, ARoomMoveIsNotedOnceAndOnlyWhileTheRemarkHasRoom)
{
    // This note is 16 characters long. The last two cases probe the limit of 250: 240 + 16 = 256
    // does not fit and leaves the remark unchanged, while 234 + 16 = 250 just fits and is appended
    // whole.
    const QString move = u" 换房间【101】->【102】"_s;
    const struct
    {
        QString remark;
        QString note;
        QString expected;
    } cases[] = {
        {u"老客"_s, move, u"老客"_s + move},
        // The reception dialog noted the same move with its blanks.
        {u"老客 换房间  【101】->【102】"_s, move, u"老客 换房间  【101】->【102】"_s},
        {u"老客"_s + move, move, u"老客"_s + move},
        // Back again is another move.
        {u"老客"_s + move, u" 换房间【102】->【101】"_s,
         u"老客"_s + move + u" 换房间【102】->【101】"_s},
        // What does not fit the remark is left out.
        {QString(240, u'客'), move, QString(240, u'客')},
        {QString(250 - int(move.size()), u'客'), move,
         QString(250 - int(move.size()), u'客') + move},
    };
    // The comparison for a repeated move ignores blanks, so the differently spaced note of the
    // second case counts as already present.
    for (const auto& c : cases)
        EXPECT_EQ(TCashProLogic::AppendRemark(c.remark, c.note), c.expected)
            << c.remark.toStdString();
}

TEST(CashProLogicRules, TheWindowIsMaximisedOnAScreenUpTo768High)
{
    // A height of exactly 768 still maximises. The normal size is 1108 x 768 in every case, so
    // only the flag depends on the screen.
    for (const auto& [height, maximized] :
         {std::pair{600, true}, {768, true}, {800, false}, {1080, false}}) {
        const TCashProLogic::TWindowSize size = TCashProLogic::WindowSize(height);
        EXPECT_EQ(size.Size, QSize(1108, 768));
        EXPECT_EQ(size.Maximized, maximized) << height;
    }
}

// The station's data module is made anew at a new login while the order entry lives on: the
// next bill prices on the new module's coupons, never on those of the module that is gone.
TEST_F(CashProLogicTest, ABillAfterANewLoginUsesTheNewDataModule)
{
    auto modules = std::make_unique<TSharedDataModules>();
    TCashProLogic bill;
    EXPECT_EQ(TCashBaseBehavior::TicketEditCds(), modules->Cds().cdsTicketEdit);
    // The old module is destroyed before the new one is built. Assigning make_unique directly
    // would create the new module while the old one still exists.
    modules.reset();
    modules = std::make_unique<TSharedDataModules>();
    // The bill object is kept across the change of module; after NewBill the coupon datasets must
    // be those of the new module.
    bill.NewBill(u"0010002"_s, u"00100002"_s);
    EXPECT_EQ(TCashBaseBehavior::TicketEditCds(), modules->Cds().cdsTicketEdit);
    EXPECT_EQ(TCashBaseBehavior::TicketCloneCds(), modules->Cds().cdsTicketClone);
    EXPECT_EQ(bill.AppendConsume(u"0003"_s, Currency(98), Currency(1)), u"-10000"_s);
}

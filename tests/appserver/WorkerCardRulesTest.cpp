/*
 * Drives the satisfaction card, queue time and skill rules through their client proxies and
 * compares the answers with rows read straight from the store. The tests seed their own cards,
 * bills and technician lines with SQL, call a rule, then check both what it returned and what it
 * left in the tables, so a refusal has to write nothing as well as say no. The skill test leans on
 * rows the demo chain already holds, above all technician 001-0001 in the queue of shop 001.
 */
#include "BillMarksFixture.h"

#include "proxies/SatisfyCardRuleClient.h"
#include "proxies/WaitingTimeForAutoChangedWorkerRuleClient.h"
#include "proxies/WorkerSkillRuleClient.h"

#include "Exception.h"

#include <QSet>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace {

// Satisfaction cards and bonuses, change times and time points, skills, on
// the demo chain (shops 001 and 002, technicians 001-0001 ...).
class WorkerCardRulesTest : public BillMarksTest
{
protected:
    // Shop 001 and the effect text are fixed, so cards differ in id, items and amount alone. The
    // amount is bound through money() instead of being written into the SQL.
    void card(const QString& id, const QString& items, qint64 units)
    {
        exec(u"INSERT INTO T_SATISFYCARD (F_ID, F_SHOPID, F_CONTACTITEM, F_MONEY, F_EFFECT) "
             u"VALUES (?, '001', ?, ?, '非常满意')"_s,
             {id, items, money(units)});
    }
};

TEST_P(WorkerCardRulesTest, ACardAppliesToEachItemItNamesAndTheFirstCardByIdWins)
{
    // The list is stored with a blank at each end, yet A01 and B02 must both be found, so items
    // are compared without the blanks around them.
    card(u"S1"_s, u" A01&B02 "_s, 10);
    card(u"S2"_s, u"B02"_s, 7);
    // As a LIKE pattern this text would match C; the cases below expect it to match only the
    // literal C%.
    card(u"S3"_s, u"C%"_s, 3);
    struct Case
    {
        QString goods;
        bool found;
        qint64 units;
    };
    const Case cases[] = {
        {u"A01"_s, true, 10},
        {u"B02"_s, true, 10}, // S2 names it too; S1 comes first
        {u"A0"_s, false, 0},  // a part of an item is no item
        {u"C"_s, false, 0},   // the wildcard of a card is text
        {u"C%"_s, true, 3},
        {u"A01' OR '1'='1"_s, false, 0},
        {u""_s, false, 0},
    };
    TSatisfyCardRuleClient p;
    for (const Case& c : cases) {
        // Starts at 99, an amount no card carries, so a miss has to set it to 0 itself; a value
        // left untouched fails the check.
        Currency m(99);
        EXPECT_EQ(p.CheckByGoodID(c.goods, m), c.found) << c.goods.toStdString();
        EXPECT_EQ(m, Currency(c.units)) << c.goods.toStdString();
    }
}

TEST_P(WorkerCardRulesTest, ALineHasOneBonusUpdatedNeverInsertedTwice)
{
    // The bonus hangs on a chain: technician line CW1 belongs to C1, C1 sells A01, and card S1
    // gives 5 for A01. The amount passed by the caller is compared with the end of that chain.
    makeShop();
    room(u"9501"_s, u"01"_s);
    bill(u"B1"_s, u"9501"_s);
    line(u"C1"_s, u"B1"_s, u"A01"_s, at(10, 0), at(11, 0));
    exec(u"INSERT INTO T_CONSUMEWORKER (F_ID, F_CONSUMEID, F_HEADSHIPID, F_WORKERID, F_ISNAMED, "
         u"F_MONEYFACTOR, F_DEDUCTFACTOR, F_DEDUCTTYPE) "
         u"VALUES ('CW1', 'C1', '01', '001-0001', 0, ?, ?, '1')"_s,
         {money(1), money(1)});
    card(u"S1"_s, u"A01"_s, 5);
    TSatisfyCardRuleClient p;
    QString message;
    EXPECT_FALSE(p.CheckByConsumeWorkerID(u"CW1"_s));
    // 5 already agrees with the card, so this is refused because CW1 has no bonus row to update
    // yet.
    EXPECT_FALSE(p.UpdateWorkerSatisfied(u"CW1"_s, Currency(5), message));
    ASSERT_TRUE(p.InsertIntoWorkerSatisfied(u"CW1"_s, Currency(5), message)) << message.toStdString();
    EXPECT_TRUE(p.CheckByConsumeWorkerID(u"CW1"_s));
    // Same amount as the insert that just passed, so the row already there is the one reason for
    // the refusal.
    EXPECT_FALSE(p.InsertIntoWorkerSatisfied(u"CW1"_s, Currency(5), message));
    EXPECT_FALSE(message.isEmpty());
    // The reward is the rule's: the station's amount is checked against it, never believed.
    EXPECT_FALSE(p.UpdateWorkerSatisfied(u"CW1"_s, Currency(500), message));
    // Raising the card from 5 to 8 after the insert shows that an update is compared with the card
    // as it stands now, not with the amount recorded first.
    exec(u"UPDATE T_SATISFYCARD SET F_MONEY = ?"_s, {money(8)});
    EXPECT_TRUE(p.UpdateWorkerSatisfied(u"CW1"_s, Currency(8), message)) << message.toStdString();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_WORKERSATISFIED"_s), 1);
    QSqlQuery q = store().exec(u"SELECT F_MONEY FROM T_WORKERSATISFIED"_s);
    ASSERT_TRUE(q.next());
    // readMoney turns the stored form back into a Currency, so the comparison reads the same for
    // each dialect.
    EXPECT_EQ(store().driver().readMoney(q.value(0)), Currency(8));
    // Ends the open result before the store is used again for the next insert and count.
    q.finish();
    // No such technician line: nothing recorded.
    EXPECT_FALSE(p.InsertIntoWorkerSatisfied(u"nope"_s, Currency(1), message));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_WORKERSATISFIED"_s), 1);
}

// A forged reward is refused on its first insert too, and nothing is kept.
TEST_P(WorkerCardRulesTest, AForgedRewardIsRefused)
{
    makeShop();
    room(u"9501"_s, u"01"_s);
    bill(u"B1"_s, u"9501"_s);
    line(u"C1"_s, u"B1"_s, u"A01"_s, at(10, 0), at(11, 0));
    // No card names Z99, so CW2, which hangs on this line, has no amount to be compared with.
    line(u"C2"_s, u"B1"_s, u"Z99"_s, at(10, 0), at(11, 0));
    // The first pair names its type and fixes the element type of the list; the second set of
    // braces is converted to it.
    for (const auto& [id, consume] : {std::pair{u"CW1"_s, u"C1"_s}, {u"CW2"_s, u"C2"_s}})
        exec(u"INSERT INTO T_CONSUMEWORKER (F_ID, F_CONSUMEID, F_HEADSHIPID, F_WORKERID, "
             u"F_ISNAMED, F_MONEYFACTOR, F_DEDUCTFACTOR, F_DEDUCTTYPE) "
             u"VALUES (?, ?, '01', '001-0001', 0, ?, ?, '1')"_s,
             {id, consume, money(1), money(1)});
    card(u"S1"_s, u"A01"_s, 5);
    TSatisfyCardRuleClient p;
    QString message;
    EXPECT_FALSE(p.InsertIntoWorkerSatisfied(u"CW1"_s, Currency(500), message));
    EXPECT_FALSE(message.isEmpty());
    // Even 0 is refused here: having no card is not the same as having a card that gives 0.
    EXPECT_FALSE(p.InsertIntoWorkerSatisfied(u"CW2"_s, Currency(0), message)) << "no rule";
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_WORKERSATISFIED"_s), 0);
}

// The windows take 1 or more for a failure: a failed save never answers a
// negative count, and keeps nothing.
TEST_P(WorkerCardRulesTest, FailedSavesAnswerOneAndKeepNothing)
{
    const std::vector<Field> cardFields = {
        {u"F_ID"_s}, {u"F_SHOPID"_s}, {u"F_CONTACTITEM"_s}, {u"F_MONEY"_s, ftCurrency}};
    // Both rows carry the id S9, so the save fails on the pair, and the row that could have stood
    // alone must not stay behind either.
    const OleVariant twice = appended(
        cardFields, {{u"S9"_s, u"001"_s, u"A01"_s, Currency(1)}, {u"S9"_s, u"001"_s, u"A01"_s, Currency(1)}});
    // Starts at a negative value, so the 1 checked below can only come from the call.
    int errors = -5;
    QString message;
    TSatisfyCardRuleClient().Save(twice, errors, message);
    EXPECT_EQ(errors, 1);
    EXPECT_FALSE(message.isEmpty());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_SATISFYCARD WHERE F_ID = 'S9'"_s), 0);

    const OleVariant points = appended({{u"F_ID"_s}, {u"F_SHOPID"_s}},
                                       {{u"T1"_s, u"001"_s}, {u"T1"_s, u"001"_s}});
    // Set back before the second save; otherwise the 1 left by the first would satisfy the check.
    errors = -5;
    TWaitingTimeForAutoChangedWorkerRuleClient().AutoWorkerQueueTimeSave(points, errors, message);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_AUTOWORKERQUEUETIME"_s), 0);
}

TEST_P(WorkerCardRulesTest, TimePointsAreReadByQuotedShopLists)
{
    const std::vector<Field> fields = {{u"F_ID"_s},
                                       {u"F_NAME"_s},
                                       {u"F_TIME"_s, ftTime},
                                       {u"F_SHOPID"_s},
                                       {u"F_IsClearAllRecord"_s, ftInteger},
                                       {u"F_IsTomorrow"_s, ftInteger}};
    // The evening row T2 is appended before the morning row T1, so a reader that kept the order of
    // entry would fail the first case below.
    const OleVariant delta = appended(
        fields, {{u"T2"_s, u"晚班"_s, TDateTime::fromTime(QTime(20, 0)), u"001"_s, 0, 1},
                 {u"T1"_s, u"早班"_s, TDateTime::fromTime(QTime(8, 30)), u"001"_s, 1, 0},
                 {u"T3"_s, u"早班"_s, TDateTime::fromTime(QTime(9, 0)), u"002"_s, 0, 0}});
    int errors = -1;
    QString message;
    TWaitingTimeForAutoChangedWorkerRuleClient p;
    p.AutoWorkerQueueTimeSave(delta, errors, message);
    ASSERT_EQ(errors, 0) << message.toStdString();

    struct Case
    {
        QString shops;
        QStringList ids;
    };
    // With both shops the times come as 8:30, 20:00, 9:00: rows go by shop first and by time of
    // day within it. A bare 001 is accepted like a quoted one.
    const Case cases[] = {
        {u"'001'"_s, {u"T1"_s, u"T2"_s}}, // by the time of day
        {u"'001','002'"_s, {u"T1"_s, u"T2"_s, u"T3"_s}},
        {u"001"_s, {u"T1"_s, u"T2"_s}},
        {u"'003'"_s, {}},
        {u"'001'' OR ''1''=''1'"_s, {}}, // one odd shop id, bound as it is
    };
    for (const Case& c : cases)
        EXPECT_EQ(column(p.GetAutoWorkerQueueTimeData(c.shops), u"F_ID"_s), c.ids)
            << c.shops.toStdString();
    // The flags follow the same order: T1 at 8:30 carries 0, T2 at 20:00 carries 1.
    const OleVariant rows = p.GetAutoWorkerQueueTimeData(u"'001'"_s);
    EXPECT_EQ(column(rows, u"F_IsTomorrow"_s), (QStringList{u"0"_s, u"1"_s}));
    // A list that breaks out of its quotes is refused, never run.
    EXPECT_THROW(p.GetAutoWorkerQueueTimeData(u"'001') OR ('1'='1"_s), Exception);
    EXPECT_THROW(p.GetData(u"'001'; DELETE FROM T_WORKER; --"_s), Exception);
    // Technicians are still there, so the DELETE behind the semicolon did not run.
    EXPECT_GT(count(u"SELECT COUNT(*) FROM T_WORKER"_s), 0);
}

TEST_P(WorkerCardRulesTest, SkillRowsSayWhatATechnicianCannotDo)
{
    TWorkerSkillRuleClient p;
    // The items of his queue headships, before and after a skill row: the window splits
    // them by the rows, so a row hides nothing here.
    const OleVariant before = p.GetGoodsByWorkerIDAndShopId(u"001-0001"_s, u"001"_s);
    const QStringList goods = column(before, u"F_GoodsID"_s);
    // Stops the test here, since first() on an empty list is undefined.
    ASSERT_FALSE(goods.isEmpty());
    const QString item = goods.first();
    QStringList headships;
    QSqlQuery hq = store().exec(u"SELECT F_HEADSHIPID FROM T_WORKERQUEUE WHERE F_WORKERID = "
                                u"'001-0001' AND F_SHOPID = '001'"_s);
    while (hq.next())
        headships << hq.value(0).toString();
    for (const QString& h : column(before, u"F_HEADSHIPID"_s))
        EXPECT_TRUE(headships.contains(h)) << h.toStdString();
    // A null QString equals an empty one, so this fails for a headship name that is missing or
    // blank.
    EXPECT_FALSE(column(before, u"F_HEADSHIPNAME"_s).contains(QString()));
    EXPECT_EQ(column(before, u"F_SHOPID"_s), QStringList(goods.size(), u"001"_s));

    // The row names an item technician 001-0001 does not do. It is read back from both sides: by
    // item to the technician, then by technician to the item.
    exec(u"INSERT INTO T_WORKERSKILL (F_ID, F_WORKERID, F_HEADSHIPID, F_unGOODSID, F_SHOPID) "
         u"VALUES ('K1', '001-0001', '01', ?, '001')"_s,
         {item});
    EXPECT_EQ(column(p.GetByUnGoodsIDAndShopId(item, u"001"_s), u"F_WORKERID"_s),
              QStringList{u"001-0001"_s});
    EXPECT_EQ(column(p.GetunGoodsByWorkerIDAndShopId(u"001-0001"_s, u"001"_s), u"F_unGOODSID"_s),
              QStringList{item});
    EXPECT_EQ(column(p.GetGoodsByWorkerIDAndShopId(u"001-0001"_s, u"001"_s), u"F_GoodsID"_s),
              goods);
    // A technician outside the shop's queue is offered nothing.
    EXPECT_EQ(rowsOf(p.GetGoodsByWorkerIDAndShopId(u"001-0001"_s, u"002"_s)), 0);

    // Every queue technician, for the window to split by the skill rows.
    const QStringList queue = column(p.GetQueueByGoodsID(item, u"001"_s), u"F_WorkerID"_s);
    EXPECT_TRUE(queue.contains(u"001-0001"_s));
    // One row for each queue row, so a technician in two headships would count twice here; the
    // chooser below counts him once.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_WORKERQUEUE WHERE F_SHOPID = '001'"_s), queue.size());
    // The chooser's list: one row a technician, with his number and name.
    const OleVariant chooser = p.GetVWorkerQueueByShopID(u"001"_s);
    const QStringList archives = column(chooser, u"F_ArchivesID"_s);
    // Sizes of list and set agree only when no id repeats.
    EXPECT_EQ(archives.size(), QSet<QString>(archives.begin(), archives.end()).size());
    EXPECT_EQ(count(u"SELECT COUNT(DISTINCT F_WORKERID) FROM T_WORKERQUEUE "
                    u"WHERE F_SHOPID = '001'"_s),
              archives.size());
    // The position found here is used in the other columns of the same packet; -1 would be out of
    // range, hence the assertion.
    const int at = int(archives.indexOf(u"001-0001"_s));
    ASSERT_GE(at, 0);
    // T_WORKER keeps two ids: F_ARCHIVESID is what the queue stores as F_WORKERID, F_ID is the
    // number the chooser shows.
    QSqlQuery number = store().exec(u"SELECT F_ID FROM T_WORKER WHERE F_ARCHIVESID = '001-0001'"_s);
    ASSERT_TRUE(number.next());
    EXPECT_EQ(column(chooser, u"F_ID"_s).at(at), number.value(0).toString());
    EXPECT_FALSE(column(chooser, u"F_NAME"_s).at(at).isEmpty());
}

} // namespace

// gtest runs TEST_P bodies only for an instantiated suite, so without this line none of the tests
// above would run.
KIV_INSTANTIATE_FOR_DIALECTS(WorkerCardRulesTest);

/*
 * Runs the client-side dispatch rule against an in-process server and checks which technician each
 * waiting line ends up with. The fixture seeds the server's store by plain SQL and fills the
 * shared client datasets with matching master data, because the rule takes those datasets as
 * arguments while queue and lines are read back from the store. A test sets global parameters,
 * adds lines, calls the rule or an RPC client, then compares stored rows and the returned texts.
 * The parameters are process-wide, so the fixture saves them before each test and puts them back
 * afterwards.
 */
#include "WorkerQueueStatisticsRule.h"

#include "../server/journal/InProcessServer.h"
#include "../server/routines/RoutinesFixture.h"
#include "AppInfo.h"
#include "Currency.h"
#include "DateTime.h"
#include "GetSaveAllRule.h"
#include "ParameterRecord.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedDataModules.h"
#include "proxies/ConsumeRuleClient.h"
#include "proxies/WorkerQueueRuleClient.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The fixed clock is set to this moment and seeded times are offsets from it: bills open at 13:00,
// lines are entered at 13:50, and the line that has already started did so at 13:55.
const QDateTime kNow(QDate(2026, 12, 17), QTime(14, 0));

// Two identities per technician: archive (A1) is what queue rows and consume lines store in
// F_WORKERID, number (101) is what the texts show. Assertions on stored rows therefore use A1 and
// assertions on texts use 101.
struct Tech
{
    const char16_t* archive;
    const char16_t* number;
    const char16_t* sex;
    const char16_t* headship;
    int state;
};

// Technicians 101, 102, 104 (women) and 103 (a man) of headship 01, 201 and 202 (women) of
// headship 02; rooms RM1 (101), RM2 (102), RM3 (103), each with an open bill R1, R2, R3.
class WorkerQueueDispatchRuleTest : public ::testing::Test
{
protected:
    // Store and datasets are filled side by side with the same ids. A technician, room or goods
    // added for a new test has to go into both, or the rule and the server work from different
    // master data.
    void SetUp() override
    {
        gShopID = u"001"_s;
        gUserName = u"前台"_s;
        // The copies have to be taken before the resets below; taken later, they would hold the
        // test's own values and TearDown would carry these into the next test.
        saved = gShopWorkerQueueParameter;
        savedSystem = gSystemParameter;
        gShopWorkerQueueParameter = TShopWorkerQueueParameter{};
        // Both switches are on by default here, so a test that expects nothing to be given out has
        // to turn one off itself.
        gShopWorkerQueueParameter.IsUseWalkthrough = true;
        gShopWorkerQueueParameter.IsAutoRedeploymentWalkthrough = true;
        gSystemParameter.IsDataUpLoad = false;
        exec(u"INSERT INTO T_GOODS (F_ID, F_NAME, F_FALLTIME, F_STARTTIMES, F_HEADSHIPTRAIT) "
             u"VALUES ('G1', '足疗', 30, 60, 0)"_s);
        // Headship 09 differs from the other two in F_ISQUEUE 0 and F_TYPE 1, and no technician is
        // queued under it. The front desk log test uses it for the recommender's line.
        exec(u"INSERT INTO T_HEADSHIP (F_ID, F_NAME, F_ISQUEUE, F_TYPE) VALUES "
             u"('01', '足疗技师', 1, 0), ('02', '推拿技师', 1, 0), ('09', '推荐', 0, 1)"_s);
        const QList<Tech> techs = {{u"A1", u"101", u"女", u"01", 1}, {u"A2", u"102", u"女", u"01", 1},
                                   {u"A3", u"103", u"男", u"01", 1}, {u"A4", u"104", u"女", u"01", 1},
                                   {u"B1", u"201", u"女", u"02", 1}, {u"B2", u"202", u"女", u"02", 1}};
        QList<RowValues> names, natural;
        // Places run on across the headships: A1 to A4 get 1 to 4, B1 and B2 get 5 and 6. Within
        // headship 02 the order is still B1 before B2, which is all the picks depend on.
        int place = 0;
        for (const Tech& t : techs) {
            ++place;
            const QString a = QString::fromUtf16(t.archive);
            exec(u"INSERT INTO T_WORKER (F_ID, F_ARCHIVESID, F_NAME, F_SEX, F_HEADSHIPID, F_STATE, "
                 u"F_SHOPID, F_HEADSHIPTRAIT) VALUES (?, ?, ?, ?, ?, '正常', '001', 0)"_s,
                 {QString::fromUtf16(t.number), a, a, QString::fromUtf16(t.sex),
                  QString::fromUtf16(t.headship)});
            // The same place is bound three times, as current, original and last index, so each
            // queue starts undisturbed. State 1 is a technician free to be picked; a successful
            // placement turns it into 2.
            exec(u"INSERT INTO T_WORKERQUEUE (F_ID, F_WORKERID, F_HEADSHIPID, F_SHOPID, "
                 u"F_CURRENTINDEX, F_ORIGINALINDEX, F_TRUNTIMES, F_WORKERSTATE, F_QUEUESTATE, "
                 u"F_ISOVERTIME, F_LASTINDEX, F_NEXTINDEX, F_BEFORESPELLINDEX, F_ISOUT, "
                 u"F_ISTHEWATCH) VALUES (?, ?, ?, '001', ?, ?, 0, ?, 2, 0, 0, ?, 0, 0, 0)"_s,
                 {QString(u"Q"_s + a), a, QString::fromUtf16(t.headship), place, place, t.state, place});
            names << RowValues{{u"F_ID"_s, QString::fromUtf16(t.number)},
                               {u"F_ARCHIVESID"_s, a},
                               {u"F_SEX"_s, QString::fromUtf16(t.sex)},
                               {u"F_HEADSHIPID"_s, QString::fromUtf16(t.headship)},
                               {u"F_HEADSHIPTRAIT"_s, u"0"_s},
                               {u"F_STATE"_s, u"正常"_s}};
            natural << RowValues{{u"F_ID"_s, QString::fromUtf16(t.number)},
                                 {u"F_ARCHIVESID"_s, a},
                                 {u"F_SEX"_s, QString::fromUtf16(t.sex)}};
        }
        fillRows(CdsDSSM->cdsWorkerNameList, names);
        fillRows(CdsDSSM->cdsWorkerAllNatural, natural);
        fillRows(CdsDSSM->cdsVGoods, {{{u"F_ID"_s, u"G1"_s},
                                       {u"F_NAME"_s, u"足疗"_s},
                                       {u"F_STARTTIMES"_s, u"60"_s},
                                       {u"F_HEADSHIPTRAIT"_s, u"0"_s},
                                       {u"F_FALLTIME"_s, u"30"_s}}});
        fillRows(BaseDSSM->cdsT_HEADSHIP, {{{u"F_ID"_s, u"01"_s}, {u"F_NAME"_s, u"足疗技师"_s},
                                            {u"F_TYPE"_s, u"0"_s}},
                                           {{u"F_ID"_s, u"02"_s}, {u"F_NAME"_s, u"推拿技师"_s},
                                            {u"F_TYPE"_s, u"0"_s}},
                                           {{u"F_ID"_s, u"09"_s}, {u"F_NAME"_s, u"推荐"_s},
                                            {u"F_TYPE"_s, u"1"_s}}});
        QList<RowValues> rooms;
        // For r = 1 this gives room RM1, shown as 101, and bill R1. Room numbers overlap with
        // technician numbers, so in a text like 请102号到101房间 the first number is the technician and
        // the second the room.
        for (int r = 1; r <= 3; ++r) {
            const QString room = u"RM%1"_s.arg(r);
            exec(u"INSERT INTO T_ROOM (F_ID, F_SHOWID, F_SHOPID, F_STATE) VALUES (?, ?, '001', "
                 u"'使用')"_s,
                 {room, u"10%1"_s.arg(r)});
            // F_CHECKOUTID is left unset, which keeps the bill open; a test that needs a
            // checked-out bill sets that column itself.
            exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_ROOMID, F_DATETIME, F_AMOUNT, "
                 u"F_EARNEST, F_USERID, F_ISSTROKECARD) VALUES (?, '001', ?, ?, 1, 0, 'admin', 0)"_s,
                 {u"R%1"_s.arg(r), room, kNow.addSecs(-3600)});
            rooms << RowValues{{u"F_ID"_s, room}, {u"F_SHOWID"_s, u"10%1"_s.arg(r)},
                               {u"F_HOMOPHONY"_s, QString()}};
        }
        fillRows(CdsDSSM->cdsRoom, rooms);
    }
    // gtest calls this after a failed assertion too, so a failing test does not leak its
    // parameters into later ones.
    void TearDown() override
    {
        gShopWorkerQueueParameter = saved;
        gSystemParameter = savedSystem;
        gShopID.clear();
        gUserName.clear();
    }
    // Writes straight to the store without going through a save, which lets tests build states
    // that a save would refuse, such as a second unended line for one technician.
    void exec(const QString& sql, const QVariantList& binds = {})
    {
        server.store().exec(sql, binds);
    }
    // No row and a NULL both come back as an empty string, so only a comparison with non-empty
    // text proves that the row exists.
    QString value(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q = server.store().exec(sql, binds);
        return q.next() ? q.value(0).toString() : QString();
    }
    // A line of the goods on bill aBill waiting for aWorker (a placeholder, or a technician).
    void line(const QString& aId, const QString& aBill, const QString& aWorker,
              const QString& aHeadShip = u"01"_s, int aIndex = 100, int aStop = 0)
    {
        // The consume row's id is the line id with a C in front: W1 belongs to CW1. With the
        // placeholder 女 the commission text becomes 女足疗技师100%, the entry that is rewritten to
        // 102足疗技师100% once technician 102 is placed.
        exec(u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_AMOUNT, F_PRICE, "
             u"F_GATHERINGSUM, F_USERID, F_WORKERDEDUCT) VALUES (?, ?, 'G1', 1, 1, 1, 'admin', ?)"_s,
             {QString(u"C"_s + aId), aBill, QString(aWorker + u"足疗技师100%"_s)});
        // All lines share one entry time, so their order rests on aIndex alone. An aStop of 1
        // marks a line as held back from being given out.
        exec(u"INSERT INTO T_CONSUMEWORKER (F_ID, F_CONSUMEID, F_RECEIVEID, F_HEADSHIPID, "
             u"F_WORKERID, F_ISNAMED, F_MONEYFACTOR, F_DEDUCTFACTOR, F_DEDUCTTYPE, "
             u"F_WALKTHROUGHINDEX, F_ISSTOPWALKTHROUGH, F_ENTERDATETIME) VALUES "
             u"(?, ?, ?, ?, ?, 0, ?, 0, '1', ?, ?, ?)"_s,
             {aId, QString(u"C"_s + aId), aBill, aHeadShip, aWorker,
              server.store().driver().moneyValue(Currency(100)), aIndex, aStop,
              kNow.addSecs(-600)});
    }
    // A line that was not given out still returns its placeholder, such as 女, so comparing with
    // the placeholder proves that it was left waiting.
    QString workerOf(const QString& aId)
    {
        return value(u"SELECT F_WORKERID FROM T_CONSUMEWORKER WHERE F_ID = ?"_s, {aId});
    }
    QString stateOf(const QString& aArchive)
    {
        return value(u"SELECT F_WORKERSTATE FROM T_WORKERQUEUE WHERE F_WORKERID = ?"_s,
                     {aArchive});
    }
    // The result tells whether the run failed, not whether something was given out: with nothing
    // to do it is still true. oShow is the text for aWorker himself, oLog has one entry per item
    // given out, to whichever technician it went.
    bool next(const QString& aWorker, QString& oShow, QString& oLog)
    {
        return TWorkerQueueStatisticsRule::CheckNextWorkByWalkthrough(
            aWorker, oShow, oLog, CdsDSSM->cdsVGoods, CdsDSSM->cdsWorkerNameList,
            CdsDSSM->cdsHeadShipMixed, CdsDSSM->cdsRoom, BaseDSSM->cdsT_HEADSHIP);
    }

    // Members are built in this order and destroyed in reverse. dir has to stand before modules,
    // whose initializer reads dir.path(); swapping them would use a directory object that does not
    // exist yet.
    InProcessServer server;
    QTemporaryDir dir;
    TSharedDataModules modules{dir.path()};
    TShopWorkerQueueParameter saved;
    TSystemParameter savedSystem;
    ScopedFixedClock clock{kNow};
};

} // namespace

TEST_F(WorkerQueueDispatchRuleTest, TheTextsSaidAndShownSpaceOddAsciiRunsBeforeChinese)
{
    // The cases fit together if spaces are dropped first and an ASCII run of odd length then gets
    // one space before the Chinese text that follows. "8号" has a run of 1 and becomes "8 号", "88号"
    // stays, "A 1 2房" shrinks to the run A12 and becomes "A12 房". The comma in the long sentence
    // is a run of 1 as well, which gives its space back. A run at the end of the text, like "8",
    // gets none.
    const std::pair<QString, QString> cases[] = {
        {u"8"_s, u"8"_s},
        {u"8号"_s, u"8 号"_s},
        {u"88号"_s, u"88号"_s},
        {u"下钟成功, 请您到101房间排钟做足疗"_s, u"下钟成功, 请您到101 房间排钟做足疗"_s},
        {u"　A 1 2房"_s, u"A12 房"_s},
        {QString(), QString()}};
    for (const auto& [in, out] : cases)
        EXPECT_EQ(TWorkerQueueStatisticsRule::VoiceText(in), out) << in.toStdString();
    // Two items can carry identical entries joined by |. Replacing both would put technician 102
    // on the second item, which is still waiting.
    EXPECT_EQ(TWorkerQueueStatisticsRule::ReplaceDeductEntry(u"女足疗技师100%|女足疗技师100%"_s,
                                                             u"女足疗技师100%"_s,
                                                             u"102足疗技师100%"_s),
              u"102足疗技师100%|女足疗技师100%"_s)
        << "only the first entry is the item's";
}

TEST_F(WorkerQueueDispatchRuleTest, WithTheParameterOffNothingIsGivenOut)
{
    // Everything else would match: A1 is a free woman of headship 01 and W1 asks for exactly that.
    // Only this switch can explain why the line stays as it is.
    gShopWorkerQueueParameter.IsAutoRedeploymentWalkthrough = false;
    line(u"W1"_s, u"R1"_s, u"女"_s);
    QString show, log;
    EXPECT_TRUE(next(u"A1"_s, show, log));
    EXPECT_EQ(workerOf(u"W1"_s), u"女"_s);
    EXPECT_TRUE(show.isEmpty());
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(WorkerQueueDispatchRuleTest, AHangTagKeepsHimButOthersOfTheQueueStillGetTheirItems)
{
    // State 3 is the hang tag. It is written directly to the queue row, so the rule has to take it
    // from the store.
    exec(u"UPDATE T_WORKERQUEUE SET F_WORKERSTATE = 3 WHERE F_WORKERID = 'A1'"_s);
    line(u"W1"_s, u"R1"_s, u"女"_s, u"01"_s, 100);
    line(u"W2"_s, u"R2"_s, u"女"_s, u"01"_s, 200);
    QString show, log;
    // By his own items: he is on a hang tag, so none goes out.
    EXPECT_TRUE(next(u"A1"_s, show, log));
    EXPECT_EQ(workerOf(u"W1"_s), u"女"_s);
    EXPECT_EQ(workerOf(u"W2"_s), u"女"_s);

    // By the queue order: the first waiting woman of the queue for each item.
    gShopWorkerQueueParameter.IsWalkthroughByWorkerIndex = true;
    // The first call changed no row, so the second meets the same two waiting lines and differs
    // only in the parameter.
    EXPECT_TRUE(next(u"A1"_s, show, log));
    // A1 is passed over for the hang tag, so W1 goes to A2. That placement sets A2 to state 2, and
    // A3 is a man, so the next woman for W2 is A4.
    EXPECT_EQ(workerOf(u"W1"_s), u"A2"_s);
    EXPECT_EQ(workerOf(u"W2"_s), u"A4"_s);
    EXPECT_TRUE(show.isEmpty()) << "he himself has nothing to do";
    // The two entries are joined by CRLF with none at the end; a trailing one would make the split
    // return three parts.
    EXPECT_EQ(log.split(u"\r\n"_s).size(), 2);
    EXPECT_TRUE(log.startsWith(u"【技师:102】  自动预排:请102号到101房间排钟做足疗"_s)) << log.toStdString();
    // The given item names its technician in the commission text as the smart dispatch does.
    EXPECT_EQ(value(u"SELECT F_WORKERDEDUCT FROM T_CONSUME WHERE F_ID = 'CW1'"_s),
              u"102足疗技师100%"_s);
    EXPECT_EQ(stateOf(u"A2"_s), u"2"_s);
    // One statistics row per item given out. They are stored under a user of their own, not under
    // the gUserName set in SetUp.
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_WORKERQUEUESTATISTICS WHERE F_CONSUMEWORKERID IN "
                    u"('W1', 'W2') AND F_USERID = '澜穹盒'"_s),
              u"2"_s);
}

TEST_F(WorkerQueueDispatchRuleTest, TwoItemsOfOneRoomGoToTheRoomsSingleHeadshipTechnician)
{
    gShopWorkerQueueParameter.IsRoomSingleHeadShip = true;
    // The ids are stored with their single quotes, as in an SQL list, so the quotes belong to the
    // value.
    gShopWorkerQueueParameter.RoomSingleHeadShip = u"'01'"_s;
    line(u"W1"_s, u"R1"_s, u"女"_s, u"01"_s, 100);
    line(u"W2"_s, u"R1"_s, u"女"_s, u"01"_s, 200);
    QString show, log;
    EXPECT_TRUE(next(u"A1"_s, show, log));
    EXPECT_EQ(workerOf(u"W1"_s), u"A1"_s);
    EXPECT_EQ(workerOf(u"W2"_s), u"A1"_s);
    // Both items are in room 101, and the technician is told so once, not once per item.
    EXPECT_EQ(show, u"下钟成功, 请您到101 房间排钟做足疗"_s);
}

// A technician of a one-headship trade takes the items of his own headship, or the first one
// of another headship that asks for his sex, never both; items asking for another sex (here
// "随意") are not his.
TEST_F(WorkerQueueDispatchRuleTest, AnOnlyOneHeadshipTechnicianTakesHisOwnHeadshipOrOneOther)
{
    gShopWorkerQueueParameter.IsRoomSingleHeadShip = true;
    // No item here is of headship 03, so the room rule cannot bring two items together. What A1
    // receives follows from WorkerOnlyOneHeadShipIds alone.
    gShopWorkerQueueParameter.RoomSingleHeadShip = u"'03'"_s;
    gShopWorkerQueueParameter.WorkerOnlyOneHeadShipIds = u"'01'"_s;
    // worker is the F_WORKERID expected after the run; where it equals placeholder, the item must
    // not have been given out.
    struct Item
    {
        const char16_t* id;
        const char16_t* bill;
        const char16_t* placeholder;
        const char16_t* headship;
        const char16_t* worker; // afterwards
    };
    // In the first case W1 sets the headship to 01, W2 (02) and W3 (随意) are skipped, and W4 is
    // added. In the second W1 is skipped for 随意, W2 is taken as the one foreign item, and W3,
    // foreign again, ends the run, so W4 stays waiting although it is of his own headship.
    const struct
    {
        const char* name;
        QList<Item> items; // in walkthrough order
        const char16_t* shown;
    } cases[] = {
        {"his own headship first: all of it, none of the other",
         {{u"W1", u"R1", u"女", u"01", u"A1"},
          {u"W2", u"R2", u"女", u"02", u"女"},
          {u"W3", u"R1", u"随意", u"01", u"随意"},
          {u"W4", u"R1", u"女", u"01", u"A1"}},
         u"下钟成功, 请您到101 房间排钟做足疗"},
        {"another headship first: that one, and the run ends at the next other one",
         {{u"W1", u"R2", u"随意", u"02", u"随意"},
          {u"W2", u"R2", u"女", u"02", u"A1"},
          {u"W3", u"R3", u"女", u"02", u"女"},
          {u"W4", u"R2", u"女", u"01", u"女"}},
         u"下钟成功, 请您到102 房间排钟做足疗"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases reuse the ids W1 to W4 and technician A1, so lines, consume rows and
        // statistics have to go and A1 has to be free again before the next case.
        exec(u"DELETE FROM T_CONSUMEWORKER"_s);
        exec(u"DELETE FROM T_CONSUME"_s);
        exec(u"DELETE FROM T_WORKERQUEUESTATISTICS"_s);
        exec(u"UPDATE T_WORKERQUEUE SET F_WORKERSTATE = 1"_s);
        int index = 0;
        for (const Item& i : c.items)
            line(QString::fromUtf16(i.id), QString::fromUtf16(i.bill),
                 QString::fromUtf16(i.placeholder), QString::fromUtf16(i.headship), index += 100);
        QString show, log;
        EXPECT_TRUE(next(u"A1"_s, show, log)) << log.toStdString();
        for (const Item& i : c.items)
            EXPECT_EQ(workerOf(QString::fromUtf16(i.id)), QString::fromUtf16(i.worker))
                << QString::fromUtf16(i.id).toStdString();
        EXPECT_EQ(show, QString::fromUtf16(c.shown));
    }
}

// A queue pick that another station placed before this save is refused by the server; the
// line goes to the next pick instead of ending the run.
TEST_F(WorkerQueueDispatchRuleTest, AQueuePickTheServerRefusesIsPickedOnceMore)
{
    gShopWorkerQueueParameter.IsWalkthroughByWorkerIndex = true;
    // Written directly, this line leaves A2 in state 1: he still looks free in the queue, and only
    // the save finds his unended line on R3.
    line(u"X1"_s, u"R3"_s, u"A2"_s); // A2 was placed elsewhere after the pick
    line(u"W1"_s, u"R1"_s, u"女"_s, u"01"_s, 100);
    // The handler holds its own shared pointer to the list, so the list stays alive as long as the
    // handler does and the test can still see how many picks were used.
    auto picks = std::make_shared<QStringList>(QStringList{u"A2"_s, u"A4"_s});
    // Stands in for the server's pick and answers A2, then A4. takeFirst needs a non-empty list,
    // so a further call answers with an empty string instead.
    server.replace(u"TWorkerQueueRule.GetFirstWorkerByHeadShip"_s,
                   [picks](RpcSession&, const RpcParams&, RpcParams& out) {
                       out = {rpcParam(6, picks->isEmpty() ? QString() : picks->takeFirst())};
                   });
    QString show, log;
    EXPECT_TRUE(next(u"A1"_s, show, log)) << log.toStdString();
    EXPECT_EQ(workerOf(u"W1"_s), u"A4"_s);
    // An empty list shows that A2 was really offered and refused before A4 was tried.
    EXPECT_TRUE(picks->isEmpty());
    EXPECT_TRUE(log.startsWith(u"【技师:104】  自动预排:"_s)) << log.toStdString();
}

// Here the run works through the technician's own items, so a refusal cannot be answered with
// another pick as in the queue order: the run stops and returns false.
TEST_F(WorkerQueueDispatchRuleTest, ARefusedSaveLeavesTheItemWaitingAndTheTechnicianFree)
{
    // He still has an unended line on another bill: placing him is refused by the server.
    line(u"X1"_s, u"R3"_s, u"A1"_s);
    line(u"W1"_s, u"R1"_s, u"女"_s, u"01"_s, 100);
    line(u"W2"_s, u"R2"_s, u"女"_s, u"01"_s, 200);
    QString show, log;
    EXPECT_FALSE(next(u"A1"_s, show, log));
    // The technician sees only the short failure text. The log repeats it, followed by a space and
    // the server's reason, which mentions the room he is still busy in.
    EXPECT_EQ(show, u"【技师:101】  技师预排-失败:保存数据失败"_s);
    EXPECT_TRUE(log.startsWith(u"【技师:101】  技师预排-失败:保存数据失败 "_s));
    EXPECT_TRUE(log.contains(u"正在房间"_s)) << log.toStdString();
    EXPECT_EQ(workerOf(u"W1"_s), u"女"_s);
    EXPECT_EQ(workerOf(u"W2"_s), u"女"_s) << "nothing after the failure";
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_WORKERQUEUESTATISTICS"_s), u"0"_s);
}

TEST_F(WorkerQueueDispatchRuleTest, TwoStationsPickingAtOnceGetTwoTechnicians)
{
    line(u"W1"_s, u"R1"_s, u"女"_s, u"01"_s, 100);
    line(u"W2"_s, u"R2"_s, u"女"_s, u"01"_s, 200);
    // Two clients stand for two stations talking to the same server; the second pick is made
    // before anything has been saved for the first.
    TWorkerQueueRuleClient first, second;
    const QString a = first.GetFirstWorkerByHeadShip(u"R1"_s, u"001"_s, u"01"_s, u"女"_s, 0, u"G1"_s);
    const QString b = second.GetFirstWorkerByHeadShip(u"R2"_s, u"001"_s, u"01"_s, u"女"_s, 0, u"G1"_s);
    EXPECT_EQ(a, u"A1"_s);
    EXPECT_EQ(b, u"A2"_s) << "the first pick is reserved for its bill";

    // The first station's save places him and marks him in the same transaction; the second,
    // placing the same technician meanwhile, is refused and he stays on the first bill.
    auto give = [](const QString& aId, const QString& aWorker) {
        // Loads one stored line, changes only its technician and sends the delta, as a station
        // would. The returned error count is 0 for an accepted save.
        TConsumeRuleClient proxy;
        TClientDataSet cw;
        cw.SetData(proxy.GetConsumeWorkerByAutoID(aId));
        cw.First();
        cw.Edit();
        cw.FieldByName(u"F_WORKERID"_s)->SetAsString(aWorker);
        cw.Post();
        int errors = 0;
        QString message;
        // Only the consume worker delta is filled, so the change of the queue state checked below
        // has to come from the server's side of the save.
        proxy.Save(TGetSaveAllRule::GetConsume({}, cw.Delta(), {}, {}, {}, {}, {}, {}, {}, {}, {},
                                               {}, {}),
                   errors, message, true);
        return errors;
    };
    EXPECT_EQ(give(u"W1"_s, a), 0);
    EXPECT_EQ(stateOf(a), u"2"_s);
    EXPECT_NE(give(u"W2"_s, a), 0);
    EXPECT_EQ(workerOf(u"W2"_s), u"女"_s);
    // The refusal left nothing behind on W2: the same line can be saved with the second pick
    // straight away.
    EXPECT_EQ(give(u"W2"_s, b), 0);
    EXPECT_EQ(stateOf(b), u"2"_s);
    // A save refused for its bill (checked out meanwhile) marks nobody.
    line(u"W3"_s, u"R3"_s, u"女"_s, u"01"_s, 300);
    exec(u"UPDATE T_RECEIVE SET F_CHECKOUTID = 'CK1' WHERE F_ID = 'R3'"_s);
    EXPECT_NE(give(u"W3"_s, u"A4"_s), 0);
    EXPECT_EQ(workerOf(u"W3"_s), u"女"_s);
    EXPECT_EQ(stateOf(u"A4"_s), u"1"_s);
}

TEST_F(WorkerQueueDispatchRuleTest, AStoppedHeadshipIsGivenOutOneReceiveAtATime)
{
    gShopWorkerQueueParameter.StopAutoDispatchHeadShipIds = u"'02'"_s;
    line(u"W1"_s, u"R1"_s, u"女"_s, u"02"_s, 100);
    // Index 150 puts this line between W1 and W3 on the bill being served, so nothing but its stop
    // flag can keep it back.
    line(u"W2"_s, u"R1"_s, u"女"_s, u"02"_s, 150, 1);
    line(u"W3"_s, u"R2"_s, u"女"_s, u"02"_s, 200);
    line(u"W4"_s, u"R1"_s, u"女"_s, u"01"_s, 300);
    QString log;
    TWorkerQueueStatisticsRule::AutoNextWorkByReceive(log, CdsDSSM->cdsVGoods,
                                                      CdsDSSM->cdsWorkerNameList,
                                                      CdsDSSM->cdsHeadShipMixed, CdsDSSM->cdsRoom,
                                                      BaseDSSM->cdsT_HEADSHIP);
    EXPECT_EQ(workerOf(u"W1"_s), u"B1"_s);
    EXPECT_EQ(workerOf(u"W2"_s), u"女"_s) << "held back";
    EXPECT_EQ(workerOf(u"W3"_s), u"女"_s) << "the next receive waits for the next call";
    EXPECT_EQ(workerOf(u"W4"_s), u"女"_s) << "not a stopped headship";
    EXPECT_EQ(log, u"【技师:201】  自动预排:请201号到101房间排钟做足疗"_s);
    // On R1 only the held-back W2 is left of headship 02, so this call moves on to R2. B1 is
    // placed by now, which makes B2 the next technician.
    TWorkerQueueStatisticsRule::AutoNextWorkByReceive(log, CdsDSSM->cdsVGoods,
                                                      CdsDSSM->cdsWorkerNameList,
                                                      CdsDSSM->cdsHeadShipMixed, CdsDSSM->cdsRoom,
                                                      BaseDSSM->cdsT_HEADSHIP);
    EXPECT_EQ(workerOf(u"W3"_s), u"B2"_s);
    EXPECT_EQ(workerOf(u"W2"_s), u"女"_s);
}

TEST_F(WorkerQueueDispatchRuleTest, StartsAndEndsAtTheFrontDeskAreLoggedPerTechnician)
{
    line(u"W1"_s, u"R1"_s, u"A1"_s);
    // Gives the stored line a start, so that clearing it in the dataset further down is a change
    // from set to empty.
    exec(u"UPDATE T_CONSUME SET F_STARTDATETIME = ? WHERE F_ID = 'CW1'"_s, {kNow.addSecs(-300)});
    TConsumeRuleClient proxy;
    TClientDataSet lines, workers, log;
    // The rows come from the server and are only edited in memory. They are never saved here; the
    // rule has to work out starts and ends from the pending changes.
    lines.SetData(proxy.GetByReceiveID(u"R1"_s));
    workers.SetData(proxy.GetConsumeWorkerByRecieveID(u"R1"_s));
    // The start of the stored line is undone; a new line starts and ends at once, with a
    // technician and a recommender.
    ASSERT_TRUE(lines.Locate(u"F_ID"_s, OleVariant(u"CW1"_s)));
    // The edit depends on the Locate above having found CW1, which is why that check is an ASSERT:
    // going on after a miss would edit some other row.
    lines.Edit();
    lines.FieldByName(u"F_STARTDATETIME"_s)->Clear();
    lines.Post();
    lines.Append();
    lines.FieldByName(u"F_ID"_s)->SetAsString(u"CN"_s);
    lines.FieldByName(u"F_RECEIVEID"_s)->SetAsString(u"R1"_s);
    lines.FieldByName(u"F_GOODSID"_s)->SetAsString(u"G1"_s);
    // Start and end are both set on the new line, so its technician is expected to get two log
    // rows, 项目开始 and 项目完成.
    lines.FieldByName(u"F_STARTDATETIME"_s)->SetAsDateTime(TDateTime::fromDateTime(kNow));
    lines.FieldByName(u"F_ENDDATETIME"_s)->SetAsDateTime(TDateTime::fromDateTime(kNow));
    lines.Post();
    for (const auto& [id, worker, headship] :
         {std::tuple{u"N1", u"A2", u"01"}, std::tuple{u"N2", u"A3", u"09"}}) {
        workers.Append();
        workers.FieldByName(u"F_ID"_s)->SetAsString(QString::fromUtf16(id));
        workers.FieldByName(u"F_CONSUMEID"_s)->SetAsString(u"CN"_s);
        workers.FieldByName(u"F_WORKERID"_s)->SetAsString(QString::fromUtf16(worker));
        workers.FieldByName(u"F_HEADSHIPID"_s)->SetAsString(QString::fromUtf16(headship));
        workers.Post();
    }
    TWorkerQueueStatisticsRule::ProcessWorkerQueueLogByCash(u"001"_s, lines, workers, log);
    QStringList rows;
    // The rows are read from the table and not from the log dataset, so the rule must have stored
    // them itself. Sorting by remark gives a fixed order, since the three remarks differ.
    QSqlQuery q = server.store().exec(
        u"SELECT F_OPERATION, F_WORKERID, F_REMARK, F_CAUSATION FROM T_WORKERQUEUELOG "
        u"ORDER BY F_REMARK, F_OPERATION"_s);
    while (q.next())
        rows << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                            q.value(3).toString()}
                    .join(u'|');
    // The rows name the technicians by number (101, 102), not by archive id. A3, entered under the
    // recommender headship 09, gets no row.
    EXPECT_EQ(rows, (QStringList{
                        u"项目取消开始|101|员工:[101] 【 接待单号: R1】项目取消开始|前台开单"_s,
                        u"项目完成|102|员工:[102] 【 接待单号: R1】项目完成|前台开单"_s,
                        u"项目开始|102|员工:[102] 【 接待单号: R1】项目开始|前台开单"_s}));
}

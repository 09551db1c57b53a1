/*
 * Sends consumption saves over RPC and checks the error count, the message and what the store
 * holds afterwards. SetUp pins the clock and writes three bills with SQL; load then fetches a
 * bill's datasets as a station would, a test edits them, and changeSet packs the deltas for one of
 * the save calls. A refusal has to leave a dump of the store unchanged, so the dump is taken after
 * the edits and right before the save. Two tests race two stations from threads, each with its own
 * connection, and another checks that a bill save cannot change coupon states, checkouts or card
 * balances.
 */
#include "DialectStore.h"

#include "../server/TestServer.h"
#include "proxies/ConsumeRuleClient.h"
#include "proxies/CustomRuleClient.h"
#include "proxies/ReceiveRuleClient.h"

#include "DateTime.h"
#include "GetSaveAllRule.h"
#include "dataset/ClientDataSet.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

#include <functional>
#include <latch>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

const QString kSaveShop = u"001"_s;
const QString kSaveRoom1 = u"0010001"_s;
const QString kSaveRoom2 = u"0010002"_s;
const QString kBusy = u"001-0001"_s; // on a running clock on R1
const QString kFree = u"001-0004"_s; // waiting

// What a consumption save may do to bills, tried as a hostile or racing
// station would: shop 001 of the demo chain with R1 open in room 1 (line C11,
// its technician W11 on the clock), R2 open in room 2 (line C21, no
// technician yet) and R3 checked out (line C31 with technician W31).
class ConsumeSaveRulesTest : public DialectServerTest
{
protected:
    void SetUp() override
    {
        DialectServerTest::SetUp();
        // A skip in the base SetUp does not end this function, and there would be no server to
        // connect to.
        if (IsSkipped())
            return;
        // Pinned before the seeds are written, so the times the helpers take from Clock are one
        // known instant: 16 December 2026, 14:00.
        m_clock = std::make_unique<ScopedFixedClock>(QDateTime(QDate(2026, 12, 16), QTime(14, 0)));
        conn = station();
        // Bills come first, then lines, then technicians, since the later rows name the earlier
        // ones by id.
        bill(u"R1"_s, kSaveRoom1);
        bill(u"R2"_s, kSaveRoom2);
        bill(u"R3"_s, kSaveRoom2, u"K3"_s);
        line(u"C11"_s, u"R1"_s, true);
        technician(u"W11"_s, u"C11"_s, u"R1"_s, kBusy);
        line(u"C21"_s, u"R2"_s, false);
        line(u"C31"_s, u"R3"_s, true);
        technician(u"W31"_s, u"C31"_s, u"R3"_s, u"001-0002"_s);
    }
    // The pointer is empty after a skipped test, and resetting it then does nothing.
    void TearDown() override { m_clock.reset(); }

    // Opens and logs in a separate connection that the caller owns. The racing tests call it from
    // their threads so that the stations do not share one.
    std::unique_ptr<RpcClient> station()
    {
        auto c = std::make_unique<RpcClient>(
            std::make_unique<RpcTcpTransport>(server->clientSettings()));
        c->open();
        server->logIn(*c);
        return c;
    }
    Store& store() { return server->server().store(); }
    // First column of the first row. No row and a stored NULL both give a null QVariant, which
    // reads as 0 or as empty text.
    QVariant value(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q = store().exec(sql, binds);
        return q.next() ? q.value(0) : QVariant();
    }
    QVariant money(const char* amount)
    {
        return store().driver().moneyValue(*Currency::parse(QString::fromLatin1(amount)));
    }
    // An empty checkout id is stored as NULL and leaves the bill open; any other text makes it a
    // checked-out one, without a T_CHECKOUT row.
    void bill(const QString& id, const QString& room, const QString& checkout = {})
    {
        store().exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_ROOMID, F_DATETIME, F_AMOUNT, "
                     u"F_EARNEST, F_USERID, F_ISSTROKECARD, F_CHECKOUTID, F_UPDATETIME) "
                     u"VALUES (?, ?, ?, ?, 1, ?, 'admin', 0, ?, ?)"_s,
                     {id, kSaveShop, room, Clock::currentDateTime(), money("0"),
                      checkout.isEmpty() ? QVariant() : QVariant(checkout),
                      Clock::currentDateTime()});
    }
    // A started line has a start time and no end time, which is a running clock. A line that is
    // not started is waiting.
    void line(const QString& id, const QString& receive, bool started)
    {
        store().exec(u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_AMOUNT, F_PRICE, "
                     u"F_GATHERINGSUM, F_USERID, F_STARTDATETIME) "
                     u"VALUES (?, ?, '0003', ?, ?, ?, 'admin', ?)"_s,
                     {id, receive, money("1"), money("88"), money("88"),
                      started ? QVariant(Clock::currentDateTime()) : QVariant()});
    }
    // Stored as not named by the guest. The named case has rules of its own and is built in its
    // own test.
    void technician(const QString& id, const QString& consume, const QString& receive,
                    const QString& worker)
    {
        store().exec(u"INSERT INTO T_CONSUMEWORKER (F_ID, F_CONSUMEID, F_RECEIVEID, F_HEADSHIPID, "
                     u"F_WORKERID, F_ISNAMED, F_MONEYFACTOR, F_DEDUCTFACTOR, F_DEDUCTTYPE, "
                     u"F_WALKTHROUGHINDEX, F_ISSTOPWALKTHROUGH) "
                     u"VALUES (?, ?, ?, '01', ?, 0, ?, ?, '1', 0, 0)"_s,
                     {id, consume, receive, worker, money("1"), money("1")});
    }

    // Every row of every table, in a stable order: what a refused save must
    // leave exactly as it was.
    QStringList dump() { return wholeStoreDump(store(), true); }

    // The station's datasets of a bill, as order entry loads them.
    struct Bill
    {
        // A member that was never loaded is inactive, which deltaOf treats as no change.
        TClientDataSet receive, lines, workers;
    };
    // Loading replaces rows and change log alike, so the changes counted later are just the edits
    // made by the test.
    void load(Bill& b, const QString& id)
    {
        TConsumeRuleClient c(conn.get());
        b.receive.SetData(TReceiveRuleClient(conn.get()).GetByID(id));
        b.lines.SetData(c.GetByReceiveID(id));
        b.workers.SetData(c.GetConsumeWorkerByRecieveID(id));
    }
    // Sets the few fields these tests need and posts, which puts the row into the change log.
    // Without started the line waits.
    static void appendLine(TClientDataSet& lines, const QString& id, const QString& receive,
                           bool started = false)
    {
        lines.Append();
        lines.FieldByName(u"F_ID")->SetAsString(id);
        lines.FieldByName(u"F_RECEIVEID")->SetAsString(receive);
        lines.FieldByName(u"F_GOODSID")->SetAsString(u"0003"_s);
        lines.FieldByName(u"F_USERID")->SetAsString(u"admin"_s);
        lines.FieldByName(u"F_PRICE")->SetAsCurrency(Currency(88));
        if (started)
            lines.FieldByName(u"F_STARTDATETIME")->SetAsDateTime(Clock::now());
        lines.Post();
    }
    // The receive id may be empty: the row then names its bill only through its line. F_ISNAMED is
    // left alone for the caller to set.
    static void appendTechnician(TClientDataSet& workers, const QString& id, const QString& consume,
                                 const QString& receive, const QString& worker)
    {
        workers.Append();
        workers.FieldByName(u"F_ID")->SetAsString(id);
        workers.FieldByName(u"F_CONSUMEID")->SetAsString(consume);
        workers.FieldByName(u"F_RECEIVEID")->SetAsString(receive);
        workers.FieldByName(u"F_HEADSHIPID")->SetAsString(u"01"_s);
        workers.FieldByName(u"F_WORKERID")->SetAsString(worker);
        workers.FieldByName(u"F_MONEYFACTOR")->SetAsCurrency(Currency(1));
        workers.FieldByName(u"F_DEDUCTFACTOR")->SetAsCurrency(Currency(1));
        workers.FieldByName(u"F_DEDUCTTYPE")->SetAsString(u"1"_s);
        workers.Post();
    }
    // A dataset that is closed or unchanged gives an empty variant, so its table has no part in
    // the save. Active is asked first because an inactive dataset has no changes to count.
    static OleVariant deltaOf(TClientDataSet& ds)
    {
        return ds.Active() && ds.ChangeCount() > 0 ? ds.Delta() : OleVariant();
    }
    // The position of a delta decides its table: lines first, technicians second, the bill fifth.
    // The remaining places stay empty.
    static OleVariant changeSet(Bill& b)
    {
        return TGetSaveAllRule::GetConsume(deltaOf(b.lines), deltaOf(b.workers), {}, {},
                                           deltaOf(b.receive), {}, {}, {}, {}, {}, {}, {}, {});
    }

    // Refusals show the worker's F_ID, while the lines hold his F_ARCHIVESID. Expected messages
    // are therefore built from this lookup.
    QString shownWorker(const QString& worker)
    {
        return value(u"SELECT F_ID FROM T_WORKER WHERE F_ARCHIVESID = ?"_s, {worker}).toString();
    }
    // The same for rooms: bills hold F_ID and messages show F_SHOWID.
    QString shownRoom(const QString& room)
    {
        return value(u"SELECT F_SHOWID FROM T_ROOM WHERE F_ID = ?"_s, {room}).toString();
    }
    // Counts waiting and running lines alike, as it asks only for a missing end time. It does not
    // look at the bill, so lines of checked-out bills count as well.
    int unendedLinesOf(const QString& worker)
    {
        return value(u"SELECT COUNT(*) FROM T_CONSUMEWORKER w JOIN T_CONSUME c ON "
                     u"c.F_ID = w.F_CONSUMEID WHERE w.F_WORKERID = ? AND c.F_ENDDATETIME IS NULL"_s,
                     {worker})
            .toInt();
    }

    std::unique_ptr<ScopedFixedClock> m_clock;
    std::unique_ptr<RpcClient> conn;
};

// Which save call a case of the table below goes through.
enum class Road
{
    Save,
    SaveByCheckout,
    SaveConsume,
    TeaAndGratis
};

} // namespace

// Each case loads one bill, makes its change, sends it down its road and expects one error, the
// exact message and an untouched store. The cases share that store, so a change that slipped
// through would also disturb those after it.
TEST_P(ConsumeSaveRulesTest, HostileChangeSetsAreRefusedAndTheStoreIsLeftAsItWas)
{
    const QString closed = u"接待单[R3]已经结账, 不能修改"_s;
    // Built before the cases run, from the seeded rows: kBusy's clock runs on R1, so the room
    // named is room 1.
    const QString busy =
        u"员工【%1】正在房间【%2】上钟"_s.arg(shownWorker(kBusy), shownRoom(kSaveRoom1));
    const struct
    {
        const char* what;
        Road road;
        std::function<void(Bill&)> change; // on the datasets of the bill named
        // The bill whose datasets are loaded. The refusal may name another one, as when a line of
        // R2 is moved onto R3.
        QString bill;
        QString refusal;
    } cases[] = {
        {"a line added to a checked-out bill", Road::Save,
         [](Bill& b) { appendLine(b.lines, u"C32"_s, u"R3"_s); }, u"R3"_s, closed},
        {"a checked-out line re-priced", Road::Save,
         [](Bill& b) {
             b.lines.Edit();
             b.lines.FieldByName(u"F_PRICE")->SetAsCurrency(*Currency::parse(u"0.01"_s));
             b.lines.Post();
         },
         u"R3"_s, closed},
        {"a checked-out line deleted", Road::Save, [](Bill& b) { b.lines.Delete(); }, u"R3"_s,
         closed},
        {"a checked-out bill re-opened", Road::Save,
         [](Bill& b) {
             // The delta itself makes the bill look open, so the refusal has to rest on the stored
             // checkout id K3.
             b.receive.Edit();
             b.receive.FieldByName(u"F_CHECKOUTID")->Clear();
             b.receive.Post();
         },
         u"R3"_s, closed},
        {"a checked-out line moved to an open bill", Road::Save,
         [](Bill& b) {
             // The new value names an open bill. Only the line's stored bill, R3, gives the move
             // away.
             b.lines.Edit();
             b.lines.FieldByName(u"F_RECEIVEID")->SetAsString(u"R1"_s);
             b.lines.Post();
         },
         u"R3"_s, closed},
        {"a technician added to a checked-out line", Road::Save,
         [](Bill& b) { appendTechnician(b.workers, u"W32"_s, u"C31"_s, u"R3"_s, kFree); }, u"R3"_s,
         closed},
        {"an open bill's line moved onto a checked-out bill", Road::Save,
         [](Bill& b) {
             // The mirror case: the stored bill R2 is open and the new value is the closed one, so
             // both ends of a move count.
             b.lines.Edit();
             b.lines.FieldByName(u"F_RECEIVEID")->SetAsString(u"R3"_s);
             b.lines.Post();
         },
         u"R2"_s, closed},
        {"the checkout id set on an open bill", Road::Save,
         [](Bill& b) {
             // R2 is open, so the edit as such would be allowed; it is this field that only a
             // checkout may write.
             b.receive.Edit();
             b.receive.FieldByName(u"F_CHECKOUTID")->SetAsString(u"K9"_s);
             b.receive.Post();
         },
         u"R2"_s, u"接待单[R2]的结账单号只能由结账修改"_s},
        {"the prior checkout id set on an open bill", Road::Save,
         [](Bill& b) {
             b.receive.Edit();
             b.receive.FieldByName(u"F_PRIORCHECKOUTID")->SetAsString(u"K9"_s);
             b.receive.Post();
         },
         u"R2"_s, u"接待单[R2]的结账单号只能由结账修改"_s},
        {"a new bill that comes checked out", Road::Save,
         [](Bill& b) {
             // Appended to the dataset of R2, which is loaded for its layout. Line C91 of the new
             // bill must go down with it.
             b.receive.Append();
             for (const auto& [f, v] : {std::pair{u"F_ID", u"R9"},
                                        {u"F_SHOPID", u"001"},
                                        {u"F_USERID", u"admin"},
                                        {u"F_CHECKOUTID", u"K9"}})
                 b.receive.FieldByName(f)->SetAsString(QString::fromUtf16(v));
             b.receive.FieldByName(u"F_DATETIME")->SetAsDateTime(Clock::now());
             b.receive.Post();
             appendLine(b.lines, u"C91"_s, u"R9"_s);
         },
         u"R2"_s, u"接待单[R9]的结账单号只能由结账修改"_s},
        {"a line of a bill that does not exist", Road::Save,
         [](Bill& b) { appendLine(b.lines, u"C41"_s, u"R404"_s); }, u"R2"_s,
         u"接待单[R404]不存在"_s},
        {"a technician line of a line that does not exist", Road::Save,
         [](Bill& b) { appendTechnician(b.workers, u"W41"_s, u"C404"_s, {}, kFree); }, u"R2"_s,
         u"接待单[]不存在"_s},
        {"order entry's checked-out road sets the checkout id", Road::SaveByCheckout,
         [](Bill& b) {
             // This road does accept edits of R3, as a later test shows, so the message is about
             // the checkout id and not about the bill being closed.
             b.receive.Edit();
             b.receive.FieldByName(u"F_CHECKOUTID")->SetAsString(u"K9"_s);
             b.receive.Post();
         },
         u"R3"_s, u"接待单[R3]的结账单号只能由结账修改"_s},
        {"the checked-out road adds a line to a bill that does not exist", Road::SaveByCheckout,
         [](Bill& b) { appendLine(b.lines, u"C41"_s, u"R404"_s); }, u"R3"_s,
         u"接待单[R404]不存在"_s},
        {"a stopped-clock save onto a checked-out bill", Road::SaveConsume,
         [](Bill& b) { appendLine(b.lines, u"C32"_s, u"R3"_s); }, u"R3"_s, closed},
        {"a gratis line on a checked-out bill", Road::TeaAndGratis, [](Bill&) {}, u"R3"_s, closed},
        {"a technician on the clock in room 1 dragged onto room 2", Road::Save,
         [](Bill& b) {
             // The new line has no start time. Placing him is refused all the same, because C11 is
             // still running in room 1.
             appendLine(b.lines, u"C22"_s, u"R2"_s);
             appendTechnician(b.workers, u"W22"_s, u"C22"_s, u"R2"_s, kBusy);
         },
         u"R2"_s, busy},
        {"a waiting line of room 2 given to the technician of room 1", Road::Save,
         [](Bill& b) { appendTechnician(b.workers, u"W21"_s, u"C21"_s, u"R2"_s, kBusy); }, u"R2"_s,
         busy},
        {"one technician placed in two rooms by one save", Road::Save,
         [](Bill& b) {
             // The store shows kFree as idle: the conflict exists only between two rows of this
             // change set. The expected message names room 2, whose line was appended first.
             appendLine(b.lines, u"C22"_s, u"R2"_s);
             appendTechnician(b.workers, u"W22"_s, u"C22"_s, u"R2"_s, kFree);
             appendLine(b.lines, u"C12"_s, u"R1"_s);
             appendTechnician(b.workers, u"W12"_s, u"C12"_s, u"R1"_s, kFree);
         },
         u"R2"_s, u"员工【%1】正在房间【%2】上钟"_s.arg(shownWorker(kFree), shownRoom(kSaveRoom2))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Bill b;
        load(b, c.bill);
        c.change(b);
        // Taken after the edits, which live only in the station's datasets, so a difference found
        // later comes from the save.
        const QStringList before = dump();
        // Starts at 0, so the 1 expected below must have been set by the call.
        int errors = 0;
        QString message;
        TConsumeRuleClient consume(conn.get());
        switch (c.road) {
        case Road::Save:
            consume.Save(changeSet(b), errors, message, false);
            break;
        case Road::SaveByCheckout:
            consume.SaveByCheckout(changeSet(b), errors, message, false);
            break;
        case Road::SaveConsume:
            // This call takes the delta of the lines alone and not a whole change set.
            consume.SaveConsume(deltaOf(b.lines), errors, message);
            break;
        case Road::TeaAndGratis: {
            // The gratis editor's layout, with only the fields a gratis line has.
            TClientDataSet gratis;
            // Loaded for its field layout. The row is built here because Bill has no dataset for
            // gratis lines.
            gratis.SetData(consume.GetGratisConsumeByReceiveID(c.bill));
            gratis.Append();
            gratis.FieldByName(u"F_ID")->SetAsString(u"G31"_s);
            gratis.FieldByName(u"F_RECEIVEID")->SetAsString(c.bill);
            gratis.FieldByName(u"F_GOODSID")->SetAsString(u"0003"_s);
            gratis.Post();
            consume.SaveConsumeAndTeaBillData(gratis.Delta(), {}, {}, 1, errors, message);
            break;
        }
        }
        // One error is expected even for a change set with several rows: the save stops as a whole
        // and does not report row by row.
        EXPECT_EQ(errors, 1);
        EXPECT_EQ(message, c.refusal) << message.toStdString();
        // Equal dumps also rule out a half-stored save, such as a line kept without its
        // technician.
        EXPECT_EQ(dump(), before);
    }
}

TEST_P(ConsumeSaveRulesTest, TheBusyCheckHoldsAmongManyOtherOpenBillsAndAClosedHistory)
{
    // A full evening: 300 other open bills, each a running line of a technician of its own,
    // and the free technician's closed bills whose clocks were never stopped.
    for (int n = 0; n < 300; ++n) {
        // Each round makes one busy technician: n = 7 gives bill RX7, line CX7, row WX7 and worker
        // X-7, on a running clock.
        const QString id = u"RX%1"_s.arg(n);
        bill(id, kSaveRoom1);
        line(u"CX%1"_s.arg(n), id, true);
        technician(u"WX%1"_s.arg(n), u"CX%1"_s.arg(n), id, u"X-%1"_s.arg(n));
    }
    for (int n = 0; n < 5; ++n) {
        // These clocks have a start and no end, so the missing end time alone would call kFree
        // busy. The checkout id KH0 to KH4 is what shows that they are over.
        const QString id = u"RH%1"_s.arg(n);
        bill(id, kSaveRoom1, u"KH%1"_s.arg(n));
        line(u"CH%1"_s.arg(n), id, true);
        technician(u"WH%1"_s.arg(n), u"CH%1"_s.arg(n), id, kFree);
    }
    // Reloads R2 and adds one waiting line with one technician; line CB1 gets the technician row
    // WCB1. Returns the error count.
    const auto save = [&](const QString& line, const QString& worker, QString& oMessage) {
        Bill b;
        load(b, u"R2"_s);
        appendLine(b.lines, line, u"R2"_s);
        appendTechnician(b.workers, u"W"_s + line, line, u"R2"_s, worker);
        int errors = 0;
        TConsumeRuleClient(conn.get()).Save(changeSet(b), errors, oMessage, false);
        return errors;
    };
    // The same answers whichever road the check takes: while the placed technicians have few
    // rows of their own, and once each has served more than the open bills hold.
    const auto expectSameAnswers = [&](const QString& aRound) {
        // The round is part of the ids, so the line stored in round 1 (CF1) does not clash with
        // that of round 2 (CF2).
        SCOPED_TRACE(aRound.toStdString());
        QString message;
        // Serves both refused saves. The third one stores rows, so no comparison follows it.
        const QStringList before = dump();
        EXPECT_EQ(save(u"CB"_s + aRound, kBusy, message), 1);
        EXPECT_EQ(message,
                  u"员工【%1】正在房间【%2】上钟"_s.arg(shownWorker(kBusy), shownRoom(kSaveRoom1)));
        EXPECT_EQ(dump(), before);
        // A technician of one of the other open bills is as busy as the first.
        EXPECT_EQ(save(u"CO"_s + aRound, u"X-7"_s, message), 1);
        EXPECT_TRUE(message.startsWith(u"员工【"_s)) << message.toStdString();
        EXPECT_EQ(dump(), before);
        // The free technician's closed bills hold him nowhere.
        message.clear();
        // In round 2 he already has the waiting line CF1, but on R2 itself, and a second line in
        // the same room is no conflict.
        EXPECT_EQ(save(u"CF"_s + aRound, kFree, message), 0) << message.toStdString();
        EXPECT_EQ(value(u"SELECT F_WORKERID FROM T_CONSUMEWORKER WHERE F_ID = ?"_s,
                        {QVariant(u"WCF"_s + aRound)})
                      .toString(),
                  kFree);
    };
    expectSameAnswers(u"1"_s);
    // Adds 1500 rows to each of the three technicians, far more than the roughly 300 technician
    // rows of the open bills. They hang on line CH0 of the closed bill RH0, so they lengthen the
    // history without making anyone busier.
    for (const QString& worker : {kBusy, u"X-7"_s, kFree})
        store().exec(u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE "
                     u"i < 1500) INSERT INTO T_CONSUMEWORKER (F_ID, F_CONSUMEID, F_RECEIVEID, "
                     u"F_HEADSHIPID, F_WORKERID, F_ISNAMED, F_MONEYFACTOR, F_DEDUCTFACTOR, "
                     u"F_DEDUCTTYPE, F_WALKTHROUGHINDEX, F_ISSTOPWALKTHROUGH) SELECT '%1-' || i, "
                     u"'CH0', 'RH0', '01', '%1', 0, 1, 1, '1', 0, 0 FROM n"_s.arg(worker));
    // With the sizes reversed the answers have to stay the same: two refusals and one stored line.
    expectSameAnswers(u"2"_s);
}

TEST_P(ConsumeSaveRulesTest, AStartTimeSetForATechnicianBusyInAnotherRoomIsRefused)
{
    // Left from before the rule: the same technician waits in room 2 while
    // his clock in room 1 runs.
    technician(u"W21"_s, u"C21"_s, u"R2"_s, kBusy);
    Bill b;
    load(b, u"R2"_s);
    // C21 is the one line of R2, so Edit lands on it. The delta holds just this line and no
    // technician row, which means that the worker has to be looked up in the store.
    b.lines.Edit();
    b.lines.FieldByName(u"F_STARTDATETIME")->SetAsDateTime(Clock::now());
    b.lines.Post();
    const QStringList before = dump();
    int errors = 0;
    QString message;
    TConsumeRuleClient(conn.get()).Save(changeSet(b), errors, message, false);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(message,
              u"员工【%1】正在房间【%2】上钟"_s.arg(shownWorker(kBusy), shownRoom(kSaveRoom1)));
    EXPECT_EQ(dump(), before);

    // His clock in room 1 ends in the same save: room 2 may start.
    // One change set holds one delta per table: the two bills' lines together.
    TClientDataSet lines;
    // The argument is a quoted list as text, and the answer holds the lines of both bills in one
    // dataset.
    lines.SetData(TConsumeRuleClient(conn.get()).GetInReceiveID(u"'R1','R2'"_s));
    for (lines.First(); !lines.Eof(); lines.Next()) {
        const QString id = lines.FieldByName(u"F_ID")->AsString();
        // Rows that are not edited stay out of the delta.
        if (id != u"C11" && id != u"C21")
            continue;
        lines.Edit();
        // C11 ends and C21 starts at the same pinned instant. A clock that ends in this save no
        // longer holds the technician.
        lines.FieldByName(id == u"C11" ? u"F_ENDDATETIME" : u"F_STARTDATETIME")
            ->SetAsDateTime(Clock::now());
        lines.Post();
    }
    TConsumeRuleClient(conn.get())
        .Save(TGetSaveAllRule::GetConsume(lines.Delta(), {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {},
                                          {}),
              errors, message, false);
    // errors was 1 from the refusal above, so 0 here shows that the call sets it on success too.
    EXPECT_EQ(errors, 0) << message.toStdString();
    EXPECT_FALSE(value(u"SELECT F_STARTDATETIME FROM T_CONSUME WHERE F_ID = 'C21'"_s).isNull());
}

TEST_P(ConsumeSaveRulesTest, OrderEntrySavesOpenAndNewBillsAndEditsACheckedOutBillOnItsOwnRoad)
{
    TConsumeRuleClient consume(conn.get());
    // -1 is no answer of a save, so a 0 below has been written by the call.
    int errors = -1;
    QString message;

    // A new bill with its line and a waiting technician, in one save.
    Bill b;
    // R2 is loaded for the layout of its datasets. Its own rows are not touched and do not travel.
    load(b, u"R2"_s);
    b.receive.Append();
    for (const auto& [f, v] :
         {std::pair{u"F_ID", u"R5"}, {u"F_SHOPID", u"001"}, {u"F_USERID", u"admin"}})
        b.receive.FieldByName(f)->SetAsString(QString::fromUtf16(v));
    b.receive.FieldByName(u"F_ROOMID")->SetAsString(kSaveRoom2);
    b.receive.FieldByName(u"F_DATETIME")->SetAsDateTime(Clock::now());
    b.receive.Post();
    appendLine(b.lines, u"C51"_s, u"R5"_s, true);
    // The bill is left empty on the technician's row; line C51 in the same set leads to R5. With
    // an unknown line the same shape is refused, as in the table above.
    appendTechnician(b.workers, u"W51"_s, u"C51"_s, {}, kFree);
    consume.Save(changeSet(b), errors, message, false);
    ASSERT_EQ(errors, 0) << message.toStdString();
    // kFree had no line before, so this one is the whole count.
    EXPECT_EQ(unendedLinesOf(kFree), 1);
    // The same technician gets a second item in the same room.
    Bill again;
    // Loaded afresh from the stored R5. The clock of C51 is still running, but in the same room,
    // so a second line is allowed.
    load(again, u"R5"_s);
    appendLine(again.lines, u"C52"_s, u"R5"_s);
    appendTechnician(again.workers, u"W52"_s, u"C52"_s, u"R5"_s, kFree);
    consume.Save(changeSet(again), errors, message, false);
    EXPECT_EQ(errors, 0) << message.toStdString();
    EXPECT_EQ(unendedLinesOf(kFree), 2);

    // Order entry opened on the checked-out bill saves its lines and the
    // stamp of the receive through the checked-out road, not through Save.
    Bill closed;
    load(closed, u"R3"_s);
    closed.lines.Edit();
    closed.lines.FieldByName(u"F_REMARK")->SetAsString(u"改单"_s);
    closed.lines.Post();
    closed.receive.Edit();
    // The seed wrote the pinned time here, so a minute is added to make the stamp a real change.
    closed.receive.FieldByName(u"F_UPDATETIME")->SetAsDateTime(Clock::now().addSecs(60));
    closed.receive.Post();
    // Refused first. Saving does not alter the station's datasets, so the same changes can be sent
    // again down the other road.
    consume.Save(changeSet(closed), errors, message, false);
    EXPECT_EQ(message, u"接待单[R3]已经结账, 不能修改"_s);
    consume.SaveByCheckout(changeSet(closed), errors, message, false);
    EXPECT_EQ(errors, 0) << message.toStdString();
    EXPECT_EQ(value(u"SELECT F_REMARK FROM T_CONSUME WHERE F_ID = 'C31'"_s).toString(), u"改单");
    // Editing through the checked-out road has to leave the bill checked out under K3.
    EXPECT_EQ(value(u"SELECT F_CHECKOUTID FROM T_RECEIVE WHERE F_ID = 'R3'"_s).toString(), u"K3");
}

TEST_P(ConsumeSaveRulesTest, GratisLinesAndTeaBillsOfAnOpenBillSaveTogether)
{
    TConsumeRuleClient consume(conn.get());
    TClientDataSet gratis, tea;
    // Both reads are used for their layouts, to which one new row each is added.
    gratis.SetData(consume.GetGratisConsumeByReceiveID(u"R1"_s));
    tea.SetData(consume.GetTeaBillByReceiveID(u"R1"_s));
    gratis.Append();
    gratis.FieldByName(u"F_ID")->SetAsString(u"G11"_s);
    gratis.FieldByName(u"F_RECEIVEID")->SetAsString(u"R1"_s);
    gratis.FieldByName(u"F_GOODSID")->SetAsString(u"0003"_s);
    gratis.Post();
    tea.Append();
    tea.FieldByName(u"F_ID")->SetAsString(u"T11"_s);
    tea.FieldByName(u"F_RECEIVEID")->SetAsString(u"R1"_s);
    tea.FieldByName(u"F_SHOPID")->SetAsString(kSaveShop);
    tea.FieldByName(u"F_STARTDATETIME")->SetAsDateTime(Clock::now());
    tea.Post();
    int errors = -1;
    QString message;
    // Two deltas go in one call, so they are stored together or, as in the second half of this
    // test, refused together.
    consume.SaveConsumeAndTeaBillData(gratis.Delta(), tea.Delta(), {}, 1, errors, message);
    ASSERT_EQ(errors, 0) << message.toStdString();
    EXPECT_EQ(value(u"SELECT F_RECEIVEID FROM T_GRATISTCONSUME WHERE F_ID = 'G11'"_s).toString(),
              u"R1");
    EXPECT_EQ(value(u"SELECT F_RECEIVEID FROM T_TEABILL WHERE F_ID = 'T11'"_s).toString(), u"R1");

    // A tea bill moved onto the checked-out bill takes nothing with it.
    tea.SetData(consume.GetTeaBillByReceiveID(u"R1"_s));
    // Edits the row as stored. The dataset was loaded again first, since an edit on top of the
    // pending append would still travel as an insert.
    tea.Edit();
    tea.FieldByName(u"F_RECEIVEID")->SetAsString(u"R3"_s);
    tea.Post();
    gratis.SetData(consume.GetGratisConsumeByReceiveID(u"R1"_s));
    // Deleting G11 from the open R1 would be fine by itself. It goes along to show that the
    // refused tea bill takes it back as well.
    gratis.Delete();
    const QStringList before = dump();
    consume.SaveConsumeAndTeaBillData(gratis.Delta(), tea.Delta(), {}, 1, errors, message);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(message, u"接待单[R3]已经结账, 不能修改"_s);
    EXPECT_EQ(dump(), before);
}

// Both stations read the store while the technician is free, so each one's change set is valid
// when it is built. Only the save can tell that the other was faster.
TEST_P(ConsumeSaveRulesTest, TwoStationsDraggingOneTechnicianOntoTwoRoomsOneWins)
{
    // No single round is sure to make the two saves overlap, so the race is run eight times.
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        // Clears the last winner's rows, so that kFree is idle again at the start of the round.
        store().exec(u"DELETE FROM T_CONSUMEWORKER WHERE F_WORKERID = ?"_s, {kFree});
        store().exec(u"DELETE FROM T_CONSUME WHERE F_ID LIKE 'D%'"_s);
        // A latch counts down once and cannot be used again, so each round gets its own.
        std::latch go(2);
        // Each thread writes its own element, and both are read after the join, so no lock is
        // needed.
        int errors[2] = {-1, -1};
        QString messages[2];
        std::vector<std::thread> stations;
        for (int s = 0; s < 2; ++s) {
            // s is captured by value because it changes while the threads run. What is captured by
            // reference outlives them thanks to the join.
            stations.emplace_back([&, s] {
                const QString receive = s == 0 ? u"R1"_s : u"R2"_s;
                // Station 1 in round 3 adds line D13; the leading D is what the clean-up above
                // looks for.
                const QString id = u"D%1%2"_s.arg(s).arg(round);
                std::unique_ptr<RpcClient> own = station();
                TConsumeRuleClient consume(own.get());
                TClientDataSet lines, workers;
                lines.SetData(consume.GetByReceiveID(receive));
                workers.SetData(consume.GetConsumeWorkerByRecieveID(receive));
                appendLine(lines, id, receive);
                appendTechnician(workers, u"W"_s + id, id, receive, kFree);
                const OleVariant set = TGetSaveAllRule::GetConsume(
                    lines.Delta(), workers.Delta(), {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {});
                // Connecting, loading and editing are done by now, so the two threads are released
                // directly into their saves.
                go.arrive_and_wait();
                consume.Save(set, errors[s], messages[s], false);
            });
        }
        for (auto& t : stations)
            t.join();
        // Exactly one must succeed. Two successes would put him in two rooms, and two refusals
        // would lose both placements.
        EXPECT_EQ((errors[0] == 0) + (errors[1] == 0), 1)
            << messages[0].toStdString() << " / " << messages[1].toStdString();
        const int loser = errors[0] == 0 ? 1 : 0;
        // Compared up to the room only, since the room depends on which station won.
        EXPECT_TRUE(messages[loser].startsWith(u"员工【%1】正在房间【"_s.arg(shownWorker(kFree))))
            << messages[loser].toStdString();
        EXPECT_EQ(unendedLinesOf(kFree), 1);
        // The line and its technician travel in one set, so the loser's line must not be left
        // behind alone.
        EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_CONSUME WHERE F_ID LIKE 'D%'"_s).toInt(), 1)
            << "the loser's line went with its technician";
    }
}

// Money moves only through the money routine: a bill save that would use a coupon, give one a
// checkout, or lower a consumption card is refused whole, on every road that can carry one.
TEST_P(ConsumeSaveRulesTest, NoBillSaveMovesMoney)
{
    // A coupon of 10 in state 0, on no bill and without a checkout: the starting point of the
    // ticket deltas below.
    store().exec(u"INSERT INTO T_TICKET (F_ID, F_MONEY, F_STATE, F_TYPE, F_SENDUSER) VALUES "
                 u"('T1', ?, 0, '01', 'admin')"_s,
                 {money("10")});
    // Builds the delta of an edit from an SQL row: the columns become text fields of width 40, f
    // changes the first row, and the change log is returned. The query has to give at least one
    // row.
    const auto edited = [this](const QString& sql, const std::function<void(TClientDataSet&)>& f) {
        TClientDataSet rows;
        QSqlQuery q = store().exec(sql);
        for (int i = 0; i < q.record().count(); ++i)
            rows.AddFieldDef(q.record().fieldName(i), ftString, 40);
        rows.CreateDataSet();
        while (q.next()) {
            std::vector<OleVariant> values;
            for (int i = 0; i < q.record().count(); ++i)
                values.push_back(q.isNull(i) ? OleVariant() : OleVariant(q.value(i).toString()));
            rows.AppendRecord(values);
        }
        // Makes the appended rows the stored state. Without it the delta would describe inserts
        // and not an update of one field.
        rows.MergeChangeLog();
        rows.First();
        rows.Edit();
        f(rows);
        rows.Post();
        return rows.Delta();
    };
    const OleVariant used = edited(
        u"SELECT F_ID, F_STATE, F_RECEIVEID FROM T_TICKET WHERE F_ID = 'T1'"_s,
        [](TClientDataSet& t) { t.FieldByName(u"F_STATE")->SetAsString(u"1"_s); });
    const OleVariant given = edited(
        u"SELECT F_ID, F_CHECKOUTID FROM T_TICKET WHERE F_ID = 'T1'"_s,
        [](TClientDataSet& t) { t.FieldByName(u"F_CHECKOUTID")->SetAsString(u"K9"_s); });
    const OleVariant card = edited(
        u"SELECT F_ID, F_CANCOSTMONEY FROM T_EXPENSECARD ORDER BY F_ID"_s,
        [](TClientDataSet& t) { t.FieldByName(u"F_CANCOSTMONEY")->SetAsString(u"0"_s); });
    // Changes just the bill of the coupon. It is sent under other table names in two cases below,
    // and as a permitted save at the end.
    const OleVariant linked = edited(
        u"SELECT F_ID, F_RECEIVEID FROM T_TICKET WHERE F_ID = 'T1'"_s,
        [](TClientDataSet& t) { t.FieldByName(u"F_RECEIVEID")->SetAsString(u"R1"_s); });
    // Coupons take the ninth place of the change set and cards the twelfth.
    const auto bill = [](const OleVariant& tickets, const OleVariant& cards) {
        return TGetSaveAllRule::GetConsume({}, {}, {}, {}, {}, {}, {}, {}, tickets, {}, {}, cards,
                                           {});
    };
    // Puts a delta under a table name of the caller's choice. Its fields are those of a ticket,
    // which is enough where the table itself is refused.
    const auto withTable = [](const QString& table, const OleVariant& delta) {
        return TGetSaveAllRule::AppendTables({}, {{table, delta}});
    };
    const struct
    {
        const char* what;
        // Returns the error count and the message, so that calls of different shape share the
        // checks below.
        std::function<std::pair<int, QString>()> save;
        QString refusal;
    } cases[] = {
        {"a coupon used by a bill save",
         [&] {
             std::pair<int, QString> r{-1, {}};
             TConsumeRuleClient(conn.get()).Save(bill(used, {}), r.first, r.second, false);
             return r;
         },
         u"消费保存不能修改金额: 表 T_TICKET 字段 F_STATE"_s},
        {"a coupon given a checkout by order entry's save of a checked-out bill",
         [&] {
             std::pair<int, QString> r{-1, {}};
             TConsumeRuleClient(conn.get()).SaveByCheckout(bill(given, {}), r.first, r.second, true);
             return r;
         },
         u"消费保存不能修改金额: 表 T_TICKET 字段 F_CHECKOUTID"_s},
        {"a consumption card lowered by a bill save",
         [&] {
             std::pair<int, QString> r{-1, {}};
             TConsumeRuleClient(conn.get()).Save(bill({}, card), r.first, r.second, false);
             return r;
         },
         u"消费保存不能修改金额: 表 T_EXPENSECARD 字段 F_CANCOSTMONEY"_s},
        {"a balance-log row in a bill save",
         [&] {
             std::pair<int, QString> r{-1, {}};
             TConsumeRuleClient(conn.get()).Save(withTable(u"T_MONEYLOG"_s, linked), r.first,
                                                 r.second, false);
             return r;
         },
         u"消费保存不能修改表 T_MONEYLOG"_s},
        {"a member's row in the checkout's bill save",
         [&] {
             // This call answers with true or false, which is turned into 0 or 1 errors to fit the
             // shared checks.
             std::pair<int, QString> r{0, {}};
             r.first = TCustomRuleClient(conn.get()).SaveTablesLocal(
                           withTable(u"T_CLIENT"_s, linked), r.second)
                           ? 0
                           : 1;
             return r;
         },
         u"不能保存到表 T_CLIENT"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken for each case, before its call. The deltas were built beforehand and do not touch
        // the store.
        const QStringList before = wholeStoreDump(store());
        const auto [errors, message] = c.save();
        EXPECT_EQ(errors, 1);
        // Searched for within the message, so text around it is allowed.
        EXPECT_TRUE(message.contains(c.refusal)) << message.toStdString();
        EXPECT_EQ(wholeStoreDump(store()), before);
    }
    // A coupon only put on a bill moves no money and is stored.
    int errors = -1;
    QString message;
    // The refused cases left T1 as it was, so this delta still fits the stored row. It shows that
    // the rule is about fields and not about the ticket table as a whole.
    TConsumeRuleClient(conn.get()).Save(bill(linked, {}), errors, message, false);
    EXPECT_EQ(errors, 0) << message.toStdString();
    EXPECT_EQ(value(u"SELECT F_RECEIVEID FROM T_TICKET WHERE F_ID = 'T1'"_s).toString(), u"R1"_s);
}

// A guest may name a technician who is busy elsewhere: his line waits on the named bill. His
// clock there starts only once no other clock of his runs, also when two stations start it at
// once.
TEST_P(ConsumeSaveRulesTest, ANamedTechnicianWaitsButHisClockRunsInOneRoomOnly)
{
    // Adds a waiting line for kBusy that the guest asked for by name, and expects it to be stored
    // although his clock may be running elsewhere.
    const auto named = [this](const QString& line, const QString& receive) {
        Bill b;
        load(b, receive);
        appendLine(b.lines, line, receive);
        appendTechnician(b.workers, u"W"_s + line, line, receive, kBusy);
        // The posted row is still the current one, so this edit reaches the new technician line.
        b.workers.Edit();
        b.workers.FieldByName(u"F_ISNAMED")->SetAsInteger(1);
        b.workers.Post();
        int errors = -1;
        QString message;
        TConsumeRuleClient(conn.get()).Save(changeSet(b), errors, message, false);
        EXPECT_EQ(errors, 0) << message.toStdString();
    };
    named(u"N21"_s, u"R2"_s);
    // Sets the start time of one line over the given connection. The delta holds the line alone,
    // so who works on it has to come from the store.
    const auto start = [this](RpcClient* station, const QString& line, QString& oMessage) {
        TConsumeRuleClient consume(station);
        TClientDataSet lines;
        lines.SetData(consume.GetInReceiveID(u"'R1','R2'"_s));
        EXPECT_TRUE(lines.Locate(u"F_ID"_s, OleVariant(line)));
        lines.Edit();
        lines.FieldByName(u"F_STARTDATETIME")->SetAsDateTime(Clock::now());
        lines.Post();
        int errors = -1;
        consume.Save(TGetSaveAllRule::GetConsume(lines.Delta(), {}, {}, {}, {}, {}, {}, {}, {}, {},
                                                 {}, {}, {}),
                     errors, oMessage, false);
        return errors;
    };
    const QString busy =
        u"员工【%1】正在房间【%2】上钟"_s.arg(shownWorker(kBusy), shownRoom(kSaveRoom1));
    QString message;
    const QStringList before = wholeStoreDump(store());
    // Being named allows him to wait on R2, but does not allow this clock to start while C11 runs.
    EXPECT_EQ(start(conn.get(), u"N21"_s, message), 1);
    EXPECT_EQ(message, busy);
    EXPECT_EQ(wholeStoreDump(store()), before);

    // Free of room 1 he is named in both rooms; two stations start both clocks at once.
    store().exec(u"UPDATE T_CONSUME SET F_ENDDATETIME = ? WHERE F_ID = 'C11'"_s,
                 {Clock::currentDateTime()});
    // C11 has been ended by the statement above, so N12 and N21 both wait and either may start.
    named(u"N12"_s, u"R1"_s);
    std::latch go(2);
    int errors[2] = {-1, -1};
    QString messages[2];
    std::vector<std::thread> stations;
    for (int s = 0; s < 2; ++s)
        stations.emplace_back([&, s] {
            std::unique_ptr<RpcClient> own = station();
            // Only the connections are ready at this point. The lines are read inside start, so
            // reading and saving both fall into the race.
            go.arrive_and_wait();
            errors[s] = start(own.get(), s == 0 ? u"N12"_s : u"N21"_s, messages[s]);
        });
    for (auto& t : stations)
        t.join();
    // One start wins and the other is refused, in whichever order the server takes them.
    EXPECT_EQ((errors[0] == 0) + (errors[1] == 0), 1)
        << messages[0].toStdString() << " / " << messages[1].toStdString();
    // Asks the store as well: of the two lines, one has a start time, so a refused station has
    // left nothing behind.
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_CONSUME WHERE F_ID IN ('N12', 'N21') AND "
                    u"F_STARTDATETIME IS NOT NULL"_s)
                  .toInt(),
              1);
}

KIV_INSTANTIATE_FOR_DIALECTS(ConsumeSaveRulesTest);

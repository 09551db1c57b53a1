/*
 * Calls the worker, headship, commission template, team score, transfer, departure and study
 * methods of a running server through RPC clients, then compares their answers with the rows left
 * in the database. The usual path is to read a record into a client dataset, edit or append there,
 * and send the delta to a save method, which hands back an error count and a message. The fixture
 * builds those deltas, seeds bills by plain SQL and counts the expected lines straight from the
 * tables, so the expected figures do not come from the methods being tested. Tests of simultaneous
 * saves open one client per thread and look at the results after both threads have joined. Many
 * cases in a table run one after another on the same database, so their order is part of the test.
 */
#include "BillMarksFixture.h"

#include "core/AppServer.h"
#include "dataset/DataPacketCodec.h"
#include "methods/DuctModelRuleMethods.h"
#include "methods/HeadShipRuleMethods.h"
#include "methods/HortativeRuleMethods.h"
#include "methods/MinisterRuleMethods.h"
#include "methods/PKScoreRuleMethods.h"
#include "methods/WorkerRuleMethods.h"
#include "proxies/DuctModelRuleClient.h"
#include "proxies/HeadShipRuleClient.h"
#include "proxies/PKScoreRuleClient.h"
#include "proxies/WorkerDimissionRuleClient.h"
#include "proxies/WorkerRedeployRuleClient.h"
#include "proxies/WorkerRuleClient.h"
#include "proxies/WorkerStudyRuleClient.h"
#include "rpc/RpcClient.h"

#include "Exception.h"

#include <array>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

// The worker family on the demo chain: shop 001's technicians 1001, 1002 … hold the archive
// numbers 001-0001, 001-0002 …, and the open bills give them their lines.
class WorkerRulesTest : public BillMarksTest
{
protected:
    // A client dataset opened on a packet the server answered.
    static void openOn(TClientDataSet& ds, const OleVariant& packet)
    {
        // The caller owns the dataset and passes it by reference, because the edits made after
        // this call and the delta taken from them live in that same object.
        ds.SetData(packet);
        ds.Open();
    }
    // The delta of a worker record edited as the worker editor edits it.
    OleVariant editedWorker(const QString& archive, const QString& field, const OleVariant& value)
    {
        // GetByID is asked by archive number (001-0001), not by the number a worker is known by
        // (1001). The delta remembers the row as it was read here, so a test that changes the row
        // between this call and the save sends a delta that is out of date; the departure test
        // relies on that.
        TClientDataSet ds;
        openOn(ds, TWorkerRuleClient().GetByID(archive));
        // A helper that returns a value cannot use ASSERT_EQ, which returns without one. The check
        // therefore records the failure, with the archive number, and lets the helper run on.
        EXPECT_EQ(ds.RecordCount(), 1) << archive.toStdString();
        ds.Edit();
        ds.FieldByName(field)->SetValue(value);
        ds.Post();
        return ds.Delta();
    }
    // A new worker of shop 001 as the editor appends it.
    OleVariant newWorker(const QString& number, const QString& archive,
                         const QString& card = QString())
    {
        // The key -1 is asked for the sake of the packet's columns, which give the dataset the
        // server's own field list. The delta then carries the appended row as its one change.
        TClientDataSet ds;
        openOn(ds, TWorkerRuleClient().GetByID(u"-1"_s));
        ds.Append();
        // Each value is wrapped in OleVariant so that all pairs have one type, which a braced list
        // in a range-for needs. F_ID takes the worker's number and F_ARCHIVESID the archive
        // number; tests that mix the two up would look for the wrong row. Without a card argument
        // the card number is an empty text.
        for (const auto& [name, value] :
             {std::pair{u"F_ID", OleVariant(number)}, std::pair{u"F_NAME", OleVariant(u"新员工"_s)},
              std::pair{u"F_ARCHIVESID", OleVariant(archive)},
              std::pair{u"F_SHOPID", OleVariant(u"001"_s)},
              std::pair{u"F_STATE", OleVariant(u"正常"_s)}, std::pair{u"F_INDEX", OleVariant(0)},
              std::pair{u"F_INDEXTYPE", OleVariant(0)},
              std::pair{u"F_DEDUCTQUOTIETY", OleVariant(Currency(100))},
              std::pair{u"F_NAMEDEDUCTQUOTIETY", OleVariant(Currency(100))},
              std::pair{u"F_SALARY", OleVariant(Currency())},
              std::pair{u"F_ISDEDUCTENABLE", OleVariant(1)},
              std::pair{u"F_ISCONTRACT", OleVariant(0)}, std::pair{u"F_ISARCHIVES", OleVariant(0)},
              std::pair{u"F_CARDID", OleVariant(card)}})
            ds.FieldByName(QStringView(name))->SetValue(value);
        ds.Post();
        return ds.Delta();
    }
    std::pair<int, QString> saveWorker(const OleVariant& worker, const OleVariant& contacts)
    {
        // Starting at -1 keeps a call that never filled in the count apart from a save that
        // reported 0 errors.
        int errors = -1;
        QString message;
        TWorkerRuleClient().Save(worker, contacts, errors, message);
        return {errors, message};
    }
    // Bills of shop 001 received an hour ago, one service line each, served by 1001, 1002
    // and 1003 in turn, every other one named; checked out by K001 or still open.
    void bills(int aCount, bool aCheckedOut, int aFirst = 1)
    {
        // Any goods item will do for these lines, so the lowest stored number is taken instead of
        // a fixed one.
        const QString goods = stored(u"SELECT MIN(F_ID) FROM T_GOODS"_s);
        const QDateTime opened = QDateTime::currentDateTime().addSecs(-3600);
        // The running number goes into the keys of the bill, the line and the technician row, so
        // two calls on one database need ranges that do not overlap. That is what aFirst is for:
        // bills(6, true) uses 1 to 6, and the next call starts at 7.
        for (int i = aFirst; i < aFirst + aCount; ++i) {
            const QString n = QString::number(i);
            // A null F_CHECKOUTID is what leaves a bill open; K001 marks it checked out and is
            // also the value clockLines looks for.
            exec(
                u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_DATETIME, F_AMOUNT, F_EARNEST, "
                u"F_USERID, F_ISSTROKECARD, F_CHECKOUTID) VALUES (?, '001', ?, 1, ?, 'admin', 0, ?)"_s,
                {QVariant(u"001KB"_s + n), QVariant(opened), money(0),
                 aCheckedOut ? QVariant(u"K001"_s) : QVariant()});
            exec(u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_STARTDATETIME, "
                 u"F_ENTERDATETIME, F_AMOUNT, F_PRICE, F_GATHERINGSUM, F_USERID) "
                 u"VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'admin')"_s,
                 {QVariant(u"001KC"_s + n), QVariant(u"001KB"_s + n), QVariant(goods),
                  QVariant(opened), QVariant(opened), money(1), money(98), money(98)});
            // The technician is i % 3 + 1 and the named mark i % 2. For i = 1 that is 001-0002,
            // named; for 2, 001-0003, not named; for 3, 001-0001, named; for 6, 001-0001 again,
            // not named. Six bills in a row from 1 thus give each of the three technicians one
            // named and one unnamed line.
            exec(u"INSERT INTO T_CONSUMEWORKER (F_ID, F_CONSUMEID, F_RECEIVEID, F_HEADSHIPID, "
                 u"F_WORKERID, F_ISNAMED, F_MONEY, F_DEDUCT) VALUES (?, ?, ?, '01', ?, ?, ?, ?)"_s,
                 {QVariant(u"001KW"_s + n), QVariant(u"001KC"_s + n), QVariant(u"001KB"_s + n),
                  QVariant(u"001-000%1"_s.arg(i % 3 + 1)), QVariant(i % 2), money(98), money(30)});
        }
    }
    void checkOutShop()
    {
        // Six checked-out bills and a seventh left open. The seventh, a named line of 001-0002,
        // must not show up in any performance figure, so a read that forgot the checkout condition
        // would count one line too many.
        bills(6, true);
        bills(1, false, 7);
    }
    // A period around the demo bills, opened in the last two hours.
    static QString dayBefore()
    {
        // The bills are dated an hour before now, which shortly after midnight is still yesterday:
        // at 00:30 they are from 23:30 the day before. Starting at yesterday's 00:00:00 keeps them
        // inside the period at any time of day.
        return QDate::currentDate().addDays(-1).toString(u"yyyy-MM-dd"_s) + u" 00:00:00"_s;
    }
    static QString dayAfter()
    {
        // The end is the last second of tomorrow, so a test that runs across midnight still has
        // its bills and its own saves in the period.
        return QDate::currentDate().addDays(1).toString(u"yyyy-MM-dd"_s) + u" 23:59:59"_s;
    }
    // The technician lines of shop 001's checked-out bills that are someone's clocks.
    int clockLines(const QString& extra = {})
    {
        // The extra condition is appended after the WHERE clause, so it has to begin with " AND"
        // and may use the aliases w, c, r and k. The join to T_WORKER drops a line whose archive
        // number belongs to no worker, and StopClock lines are left out as they are nobody's
        // clocks.
        return count(u"SELECT COUNT(*) FROM T_CONSUMEWORKER w JOIN T_CONSUME c ON "
                     u"c.F_ID = w.F_CONSUMEID JOIN T_RECEIVE r ON r.F_ID = c.F_RECEIVEID "
                     u"JOIN T_WORKER k ON k.F_ARCHIVESID = w.F_WORKERID WHERE r.F_SHOPID = '001' "
                     u"AND r.F_CHECKOUTID = 'K001' AND c.F_GOODSID <> 'StopClock'"_s +
                     extra);
    }
    // A money column summed per worker number (keyField names the number's column).
    static QMap<QString, Currency> perWorker(const OleVariant& packet, const QString& keyField,
                                             const QString& field)
    {
        // A worker can have several rows in one packet, for instance one per day, so the amounts
        // are added up under his number. The two columns are matched by position. Currency is used
        // instead of double so that the sums can be compared for equality.
        const QStringList keys = column(packet, keyField);
        const QStringList values = column(packet, field);
        QMap<QString, Currency> sums;
        for (qsizetype i = 0; i < keys.size(); ++i)
            sums[keys[i]] += Currency::fromString(values.value(i));
        return sums;
    }
    static int sumOf(const OleVariant& packet, const QString& field)
    {
        // toInt gives 0 for text that is not a whole number, so an empty cell adds nothing to the
        // total.
        int total = 0;
        for (const QString& v : column(packet, field))
            total += v.toInt();
        return total;
    }
};

// A TEST_P body runs only for the parameters an instantiation supplies. This one line serves every
// test of the fixture below, also those written outside the unnamed namespace.
KIV_INSTANTIATE_FOR_DIALECTS(WorkerRulesTest);

} // namespace

// The worker editor saves the worker with no contact changes, then two contact persons; the
// contacts come back by the worker's archive number.
TEST_P(WorkerRulesTest, AWorkerAndHisContactPersonsAreSavedTogether)
{
    if (IsSkipped())
        return;
    // An empty variant in place of a change set means there is nothing to save for that part. Here
    // the contacts are left out, further down the worker is.
    EXPECT_EQ(saveWorker(newWorker(u"1901"_s, u"001-0901"_s), OleVariant()),
              std::pair(0, QString()));
    EXPECT_EQ(stored(u"SELECT F_NAME FROM T_WORKER WHERE F_ARCHIVESID = '001-0901'"_s),
              u"新员工"_s);
    EXPECT_EQ(rowsOf(TWorkerRuleClient().GetContactPersonByWorkerID(u"001-0901"_s)), 0);

    // The contact rows name the worker by his number, 1901, while the read below asks by his
    // archive number, 001-0901. The test thus also covers the step from the one key to the other.
    const OleVariant contacts = appended(
        {{u"F_AutoID"_s, ftInteger}, {u"F_Name"_s}, {u"F_WorkerID"_s}, {u"F_RelationType"_s}},
        {{OleVariant(1), OleVariant(u"张母"_s), OleVariant(u"1901"_s), OleVariant(u"家人"_s)},
         {OleVariant(2), OleVariant(u"李友"_s), OleVariant(u"1901"_s), OleVariant(u"朋友"_s)}});
    EXPECT_EQ(saveWorker(OleVariant(), contacts), std::pair(0, QString()));
    EXPECT_EQ(column(TWorkerRuleClient().GetContactPersonByWorkerID(u"001-0901"_s), u"F_Name"_s),
              (QStringList{u"张母"_s, u"李友"_s}));

    // A worker number taken already refuses the worker and his contacts alike.
    const OleVariant more =
        appended({{u"F_AutoID"_s, ftInteger}, {u"F_Name"_s}, {u"F_WorkerID"_s}},
                 {{OleVariant(3), OleVariant(u"王某"_s), OleVariant(u"1001"_s)}});
    // The contact row names worker 1001, who exists, and the archive number 001-0902 is free, so
    // the number 1001 taken twice is the one reason for refusal. The two counts below then show
    // that neither half was stored.
    const auto [errors, message] = saveWorker(newWorker(u"1001"_s, u"001-0902"_s), more);
    EXPECT_EQ(errors, 1);
    EXPECT_FALSE(message.isEmpty());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_ContactPerson WHERE F_AutoID = 3"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_WORKER WHERE F_ARCHIVESID = '001-0902'"_s), 0);
}

// A card number and an attendance number of a shop belong to one worker at work, whoever
// asked first; one who left gives his card up.
TEST_P(WorkerRulesTest, CardsAndAttendanceNumbersAreCheckedOnTheServer)
{
    if (IsSkipped())
        return;
    // Everything after this depends on 1001 holding card C7, so a failure here ends the test.
    ASSERT_EQ(saveWorker(editedWorker(u"001-0001"_s, u"F_CARDID"_s, OleVariant(u"C7"_s)), {}).first,
              0);
    QString holder;
    // The first argument is the number of the worker who wants the card. 1002 asking for C7 is
    // told that 1001 holds it, while 1001 asking for his own card gets no clash; otherwise saving
    // a worker without touching his card would be refused.
    EXPECT_TRUE(TWorkerRuleClient().CheckCardIdIsUsed(u"1002"_s, u"C7"_s, holder));
    EXPECT_EQ(holder, u"1001"_s);
    EXPECT_FALSE(TWorkerRuleClient().CheckCardIdIsUsed(u"1001"_s, u"C7"_s, holder));

    struct Case
    {
        const char* name;
        QString field;
        OleVariant value;
        QString refusal; // empty: saved
    };
    // The cases build on each other: C7 is refused, so the worker still has no clash when he takes
    // C8, and attendance number 5 given to him in the last case is what 001-0003 runs into below.
    const Case cases[] = {
        {"another worker's card", u"F_CARDID"_s, OleVariant(u"C7"_s), u"已经被1001号员工使用"_s},
        {"a free card", u"F_CARDID"_s, OleVariant(u"C8"_s), {}},
        {"an attendance number of the shop", u"F_ATTID"_s, OleVariant(5), {}},
    };
    for (const Case& c : cases) {
        // The delta is built inside the loop, so it starts from the row as the case before left
        // it. In the third case the row read already carries card C8.
        const auto [errors, message] =
            saveWorker(editedWorker(u"001-0002"_s, c.field, c.value), {});
        EXPECT_EQ(errors, c.refusal.isEmpty() ? 0 : 1) << c.name;
        // For a case without a refusal text this check passes whatever the message holds; there
        // the error count above decides.
        EXPECT_TRUE(message.contains(c.refusal)) << c.name << ": " << message.toStdString();
    }
    EXPECT_EQ(rowsOf(TWorkerRuleClient().GetWorkerByAttId(5, u"001"_s)), 1);
    // Both workers belong to shop 001, which matters because an attendance number is checked
    // within a shop. Number 5 went to 001-0002 in the loop, so 001-0003 must be turned away.
    const auto [errors, message] =
        saveWorker(editedWorker(u"001-0003"_s, u"F_ATTID"_s, OleVariant(5)), {});
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(message.contains(u"考勤号【5】已经存在"_s)) << message.toStdString();

    // Once 1001 has left, his card is free.
    exec(u"UPDATE T_WORKER SET F_STATE = '离职' WHERE F_ID = '1001'"_s);
    // The direct update changes nothing but the state and leaves C7 in 1001's row. It is therefore
    // his state that frees the card here, not an emptied card field.
    EXPECT_EQ(saveWorker(editedWorker(u"001-0003"_s, u"F_CARDID"_s, OleVariant(u"C7"_s)), {}).first,
              0);
}

// The edit window's rights are the server's: a new worker needs 297, a change 298 or, for the
// card group alone, 299; another shop's worker needs 155. The cashier of shop 001 saves with
// each set of rights.
TEST_P(WorkerRulesTest, TheWorkerSavesRightsAreCheckedOnTheServer)
{
    if (IsSkipped())
        return;
    const QString pw = u"cash-pw"_s;
    server->setPassword(u"cashier"_s, pw);
    // The worker is moved to shop 002 before the cases below read him, so their deltas carry 002
    // as his stored shop and differ from it in the name alone.
    exec(u"UPDATE T_WORKER SET F_SHOPID = '002' WHERE F_ARCHIVESID = '001-0003'"_s);
    struct Case
    {
        const char* name;
        QList<int> rights;
        OleVariant delta;
        QString refusal; // empty: saved
    };
    // All deltas are built here, before the first case runs, by a client other than the cashier's;
    // his rights count for the save alone. The last case changes F_SHOPID from 001 to 002: the
    // worker is the shop's own before the save but not after it, so the new shop has to be checked
    // as well as the stored one.
    const Case cases[] = {
        {"card group only: the card",
         {299},
         editedWorker(u"001-0001"_s, u"F_CARDID"_s, OleVariant(u"K9"_s)),
         {}},
        {"card group only: the name",
         {299},
         editedWorker(u"001-0001"_s, u"F_NAME"_s, OleVariant(u"改名"_s)),
         u"您没有[职员编辑]权限!"_s},
        {"card group only: granting card rights",
         {299},
         editedWorker(u"001-0001"_s, u"F_POPEDOMVALUE"_s, OleVariant(u"5656"_s)),
         u"您没有[职员编辑]权限!"_s},
        {"editing, not adding",
         {298},
         newWorker(u"1901"_s, u"001-0901"_s),
         u"您没有此操作的权限!"_s},
        {"adding", {297}, newWorker(u"1902"_s, u"001-0902"_s), {}},
        {"another shop's worker",
         {298},
         editedWorker(u"001-0003"_s, u"F_NAME"_s, OleVariant(u"别店"_s)),
         u"不是本店职员!"_s},
        {"another shop's worker with 155",
         {298, 155},
         editedWorker(u"001-0003"_s, u"F_NAME"_s, OleVariant(u"别店"_s)),
         {}},
        {"moving one of ours away",
         {298},
         editedWorker(u"001-0002"_s, u"F_SHOPID"_s, OleVariant(u"002"_s)),
         u"不是本店职员!"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Right r sits at position r - 1 of the text, 6 for granted and 5 for not granted; right
        // 299, for example, is the character at index 298. The text is built anew for each case,
        // so no right is left over from the one before, and 400 characters are enough for the
        // highest number used here.
        QString rights(400, u'5');
        for (int r : c.rights)
            rights[r - 1] = u'6';
        exec(u"UPDATE T_USER SET F_POPEDOMVALUE = ?, F_SHOPID = '001' "
             u"WHERE F_USERNAME IN ('cashier', '收银员')"_s,
             {rights});
        // The cashier's connection is opened after his rights are written, and anew for each case,
        // so it cannot still be working with the rights of an earlier case.
        auto cashier = server->openClient(u"cashier"_s, pw);
        int errors = -1;
        QString message;
        cashier->invoke(TWorkerRule::Save, c.delta, OleVariant(), errors, message);
        EXPECT_EQ(errors, c.refusal.isEmpty() ? 0 : 1) << message.toStdString();
        EXPECT_TRUE(message.contains(c.refusal)) << message.toStdString();
    }
    EXPECT_EQ(stored(u"SELECT F_CARDID FROM T_WORKER WHERE F_ARCHIVESID = '001-0001'"_s), u"K9"_s);
    EXPECT_EQ(stored(u"SELECT F_NAME FROM T_WORKER WHERE F_ARCHIVESID = '001-0003'"_s), u"别店"_s);
    // Of the two new workers only 1902 was sent with right 297. 1901 came with 298, which covers
    // changes but not additions, hence a count of 1.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_WORKER WHERE F_ID IN ('1901', '1902')"_s), 1);
    // The refused move must leave the stored shop as it was; a check made after writing the row
    // would show here.
    EXPECT_EQ(stored(u"SELECT F_SHOPID FROM T_WORKER WHERE F_ARCHIVESID = '001-0002'"_s), u"001"_s);
}

// Two stations give card A1 to two workers at the same moment: one is saved, the other is
// told who holds it.
TEST_P(WorkerRulesTest, TwoStationsCannotGiveOneCardToTwoWorkers)
{
    if (IsSkipped())
        return;
    // Both deltas are read before either thread starts, when nobody holds A1. Neither station can
    // see the clash in its own data, so the decision has to fall on the server.
    const OleVariant first = editedWorker(u"001-0001"_s, u"F_CARDID"_s, OleVariant(u"A1"_s));
    const OleVariant second = editedWorker(u"001-0002"_s, u"F_CARDID"_s, OleVariant(u"A1"_s));
    // Each thread has its own connection, as two stations would, and its own result variables.
    // Those are read only after both joins, so they need no lock.
    std::unique_ptr<RpcClient> a = server->openClient();
    std::unique_ptr<RpcClient> b = server->openClient();
    int errorsA = -1, errorsB = -1;
    QString messageA, messageB;
    std::thread ta([&] { a->invoke(TWorkerRule::Save, first, OleVariant(), errorsA, messageA); });
    std::thread tb([&] { b->invoke(TWorkerRule::Save, second, OleVariant(), errorsB, messageB); });
    ta.join();
    tb.join();
    // One saved and one refused give 0 + 1 whichever thread was first. Two saves would give 0 and
    // two refusals 2, so the sum catches both wrong outcomes without fixing the order.
    EXPECT_EQ(errorsA + errorsB, 1) << messageA.toStdString() << " / " << messageB.toStdString();
    // The winner is known only from the error counts: if a's save went through, 1001 holds the
    // card and it is b's message that must name him, and the other way round.
    const QString holder = errorsA == 0 ? u"1001"_s : u"1002"_s;
    EXPECT_TRUE(
        (errorsA == 0 ? messageB : messageA).contains(u"已经被"_s + holder + u"号员工使用"_s))
        << (errorsA == 0 ? messageB : messageA).toStdString();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_WORKER WHERE F_CARDID = 'A1'"_s), 1);
}

// A card change and the worker's new card in one call; the card is checked like any save.
TEST_P(WorkerRulesTest, ACardChangeAndTheWorkersCardAreSavedTogether)
{
    if (IsSkipped())
        return;
    // The card is put on 1001 by SQL, so that the first change below, which gives A1 to 1002,
    // meets a holder.
    exec(u"UPDATE T_WORKER SET F_CARDID = 'A1' WHERE F_ARCHIVESID = '001-0001'"_s);
    auto change = [](const QString& id, const QString& worker, const QString& card) {
        return appended({{u"F_ID"_s},
                         {u"F_SHOPID"_s},
                         {u"F_DATETIME"_s, ftDateTime},
                         {u"F_WORKERID"_s},
                         {u"F_NEWCARDID"_s}},
                        {{OleVariant(id), OleVariant(u"001"_s),
                          OleVariant(TDateTime::fromDateTime(QDateTime::currentDateTime())),
                          OleVariant(worker), OleVariant(card)}});
    };
    int errors = -1;
    QString message;
    TWorkerRuleClient().SaveWorkerCardChange(
        change(u"CC1"_s, u"001-0002"_s, u"A1"_s),
        editedWorker(u"001-0002"_s, u"F_CARDID"_s, OleVariant(u"A1"_s)), errors, message);
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(message.contains(u"已经被1001号员工使用"_s)) << message.toStdString();
    // The refusal came from the worker's card, yet the change row CC1 must be missing too: the two
    // parts are stored together or not at all.
    EXPECT_EQ(rowsOf(TWorkerRuleClient().GetWorkerCardChangeByID(u"CC1"_s)), 0);
    // Without the worker's row the change still names its card.
    TWorkerRuleClient().SaveWorkerCardChange(change(u"CC1"_s, u"001-0002"_s, u"A1"_s), OleVariant(),
                                             errors, message);
    EXPECT_EQ(errors, 1);

    // B9 is held by nobody, so both parts go through. The change row and the worker's row carry
    // the same card, as the server demands when a worker row is sent along.
    TWorkerRuleClient().SaveWorkerCardChange(
        change(u"CC2"_s, u"001-0002"_s, u"B9"_s),
        editedWorker(u"001-0002"_s, u"F_CARDID"_s, OleVariant(u"B9"_s)), errors, message);
    EXPECT_EQ(errors, 0) << message.toStdString();
    EXPECT_EQ(stored(u"SELECT F_CARDID FROM T_WORKER WHERE F_ARCHIVESID = '001-0002'"_s), u"B9"_s);
    // The shop goes in as a quoted list, '001', ready for several shops. CC1 was refused twice, so
    // CC2 is the one change found in the period.
    EXPECT_EQ(
        column(TWorkerRuleClient().GetWorkerCardChangeByDate(u"'001'"_s, dayBefore(), dayAfter()),
               u"F_ID"_s),
        QStringList{u"CC2"_s});
}

// The card change is judged on the stored rows: the old card must be the worker's card now,
// the new one no hand tag's and no other worker's, the worker rows may carry the card alone,
// and each button's right (246 new, 247 changed, 248 removed) is asked of the user.
TEST_P(WorkerRulesTest, ACardChangeIsJudgedOnTheStoredWorkerAndCards)
{
    if (IsSkipped())
        return;
    // The two cards set here are the ground for the cases: OLD2 is the card 001-0002 must hold
    // when a change names its old card, and HT1 is a card a hand tag has taken.
    exec(u"UPDATE T_WORKER SET F_CARDID = 'OLD2' WHERE F_ARCHIVESID = '001-0002'"_s);
    exec(u"UPDATE T_HANDBRAND SET F_CARDID = 'HT1' WHERE F_ID = (SELECT MIN(F_ID) FROM "
         u"T_HANDBRAND)"_s);
    // The shop 002 and the user name in this row are wrong on purpose: the worker belongs to shop
    // 001 and another user is acting. The checks after the loop can then tell whether the server
    // put in its own values. An empty newCard becomes a null field, which makes the row a fee
    // without a new card.
    auto change = [](const QString& id, const QString& oldCard, const QString& newCard) {
        return appended({{u"F_ID"_s},
                         {u"F_SHOPID"_s},
                         {u"F_DATETIME"_s, ftDateTime},
                         {u"F_WORKERID"_s},
                         {u"F_OLDCARDID"_s},
                         {u"F_NEWCARDID"_s},
                         {u"F_MONEY"_s, ftCurrency},
                         {u"F_USERNAME"_s}},
                        {{OleVariant(id), OleVariant(u"002"_s),
                          OleVariant(TDateTime::fromDateTime(QDateTime::currentDateTime())),
                          OleVariant(u"001-0002"_s), OleVariant(oldCard),
                          newCard.isEmpty() ? OleVariant() : OleVariant(newCard),
                          OleVariant(Currency(10)), OleVariant(u"别人"_s)}});
    };
    struct Case
    {
        const char* name;
        OleVariant delta, workerDelta;
        QString refusal; // empty: saved
        QString cardAfter;
    };
    // The order matters. The first four are refused and leave OLD2 in place, C5 is stored without
    // touching the card, C6 turns OLD2 into N1, and C7 names N1 as its old card, so it can be
    // saved only after C6. The worker row of C7 was read while the card was still OLD2; the case
    // expects a save all the same, with the change row's old card matching the stored one.
    const Case cases[] = {
        {"a card on a hand tag", change(u"C1"_s, u"OLD2"_s, u"HT1"_s), OleVariant(),
         u"卡号:HT1已经被手牌占用！"_s, u"OLD2"_s},
        {"the worker's card changed since loading", change(u"C2"_s, u"OLD0"_s, u"N1"_s),
         OleVariant(), u"员工的卡号已经改变"_s, u"OLD2"_s},
        {"a worker row changing more than the card", change(u"C3"_s, u"OLD2"_s, u"N1"_s),
         editedWorker(u"001-0002"_s, u"F_NAME"_s, OleVariant(u"改名"_s)),
         u"换卡只能修改员工的卡号"_s, u"OLD2"_s},
        {"a worker row giving another card", change(u"C4"_s, u"OLD2"_s, u"N1"_s),
         editedWorker(u"001-0002"_s, u"F_CARDID"_s, OleVariant(u"N2"_s)),
         u"员工的新卡号与换卡记录不符"_s, u"OLD2"_s},
        {"a fee only", change(u"C5"_s, u"OLD2"_s, {}), OleVariant(), {}, u"OLD2"_s},
        {"the new card without the worker row",
         change(u"C6"_s, u"OLD2"_s, u"N1"_s),
         OleVariant(),
         {},
         u"N1"_s},
        {"the new card with the worker row",
         change(u"C7"_s, u"N1"_s, u"N3"_s),
         editedWorker(u"001-0002"_s, u"F_CARDID"_s, OleVariant(u"N3"_s)),
         {},
         u"N3"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int errors = -1;
        QString message;
        TWorkerRuleClient().SaveWorkerCardChange(c.delta, c.workerDelta, errors, message);
        EXPECT_EQ(errors, c.refusal.isEmpty() ? 0 : 1) << message.toStdString();
        EXPECT_TRUE(message.contains(c.refusal)) << message.toStdString();
        // The stored card is compared after refusals as well, so a change that reports an error
        // but has already written the new card fails here. For C6 it shows the opposite: the card
        // is written although no worker row was sent.
        EXPECT_EQ(stored(u"SELECT F_CARDID FROM T_WORKER WHERE F_ARCHIVESID = '001-0002'"_s),
                  c.cardAfter);
    }
    // C5, C6 and C7 were saved, the four refused changes left no row.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_WORKERCARDCHANGE"_s), 3);
    // The row names its worker's shop and the acting user, whatever the set said.
    EXPECT_EQ(stored(u"SELECT F_SHOPID FROM T_WORKERCARDCHANGE WHERE F_ID = 'C6'"_s), u"001"_s);
    EXPECT_NE(stored(u"SELECT F_USERNAME FROM T_WORKERCARDCHANGE WHERE F_ID = 'C6'"_s), u"别人"_s);

    const QString pw = u"cash-pw"_s;
    server->setPassword(u"cashier"_s, pw);
    // The user with 246 and 247 goes first and must be refused, so that C5 is still there for the
    // user with 248 to delete. The other way round the second attempt would find nothing.
    const struct
    {
        QList<int> rights;
        bool deleted;
    } deletes[] = {{{246, 247}, false}, {{248}, true}};
    for (const auto& d : deletes) {
        QString rights(400, u'5');
        for (int r : d.rights)
            rights[r - 1] = u'6';
        exec(u"UPDATE T_USER SET F_POPEDOMVALUE = ?, F_SHOPID = '001' "
             u"WHERE F_USERNAME IN ('cashier', '收银员')"_s,
             {rights});
        // The row is read afresh in each round and deleted in the dataset; the delta then carries
        // the deletion, and no separate delete method is needed. The reading is done by the
        // default client, the save by the cashier, whose rights are the ones being tested.
        TClientDataSet ds;
        openOn(ds, TWorkerRuleClient().GetWorkerCardChangeByID(u"C5"_s));
        ds.Delete();
        auto cashier = server->openClient(u"cashier"_s, pw);
        int errors = -1;
        QString message;
        cashier->invoke(TWorkerRule::SaveWorkerCardChange, ds.Delta(), OleVariant(), errors,
                        message);
        EXPECT_EQ(errors, d.deleted ? 0 : 1) << message.toStdString();
        EXPECT_EQ(rowsOf(TWorkerRuleClient().GetWorkerCardChangeByID(u"C5"_s)), d.deleted ? 0 : 1);
    }
}

// Two stations replace two workers' cards with one new card at the same moment: one change
// is stored, the other refused, and one worker holds the card.
TEST_P(WorkerRulesTest, TwoStationsCannotChangeTwoCardsToOne)
{
    if (IsSkipped())
        return;
    // The rows name no old card, and no worker row is sent with them, so nothing but the new card
    // RACE1 can set the two calls against each other.
    auto change = [](const QString& id, const QString& worker) {
        return appended({{u"F_ID"_s},
                         {u"F_SHOPID"_s},
                         {u"F_DATETIME"_s, ftDateTime},
                         {u"F_WORKERID"_s},
                         {u"F_NEWCARDID"_s}},
                        {{OleVariant(id), OleVariant(u"001"_s),
                          OleVariant(TDateTime::fromDateTime(QDateTime::currentDateTime())),
                          OleVariant(worker), OleVariant(u"RACE1"_s)}});
    };
    const OleVariant first = change(u"R1"_s, u"001-0001"_s);
    const OleVariant second = change(u"R2"_s, u"001-0002"_s);
    std::unique_ptr<RpcClient> a = server->openClient();
    std::unique_ptr<RpcClient> b = server->openClient();
    int errorsA = -1, errorsB = -1;
    QString messageA, messageB;
    std::thread ta([&] {
        a->invoke(TWorkerRule::SaveWorkerCardChange, first, OleVariant(), errorsA, messageA);
    });
    std::thread tb([&] {
        b->invoke(TWorkerRule::SaveWorkerCardChange, second, OleVariant(), errorsB, messageB);
    });
    ta.join();
    tb.join();
    EXPECT_EQ(errorsA + errorsB, 1) << messageA.toStdString() << " / " << messageB.toStdString();
    // With no worker row in either call, the server itself writes the card into the worker's row.
    // One worker with RACE1 and one change row show that the refused call left neither part
    // behind.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_WORKER WHERE F_CARDID = 'RACE1'"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_WORKERCARDCHANGE"_s), 1);
}

// A departure leaves its worker "离职" in the same call; a departure of nobody, or with a
// worker row someone changed meanwhile, stores neither.
TEST_P(WorkerRulesTest, ADepartureAndTheWorkersStateAreSavedTogetherOrNotAtAll)
{
    if (IsSkipped())
        return;
    auto departure = [](int id, const QString& worker) {
        return appended(
            {{u"F_AUTOID"_s, ftInteger},
             {u"F_WORKERID"_s},
             {u"F_DATE"_s, ftDate},
             {u"F_DIMISSIONTYPE"_s}},
            {{OleVariant(id), OleVariant(worker),
              OleVariant(TDateTime::fromDate(QDate(2026, 3, 2))), OleVariant(u"辞职"_s)}});
    };
    // This row has to be read before the update that follows it. The delta then still holds the
    // old remark, which no longer matches the stored one, and so stands for a station that loaded
    // the worker before someone else changed him.
    const OleVariant stale = editedWorker(u"001-0002"_s, u"F_STATE"_s, OleVariant(u"离职"_s));
    exec(u"UPDATE T_WORKER SET F_REMARK = '别处改过' WHERE F_ARCHIVESID = '001-0002'"_s);
    // Those leaving were taken out of the queue first; 001-0003 was not.
    exec(u"DELETE FROM T_WORKERQUEUE WHERE F_WORKERID IN ('001-0001', '001-0002')"_s);
    // A card and an attendance number are given to 1001 here so that there is something to clear;
    // without them the check for empty fields after the departure would prove nothing.
    exec(u"UPDATE T_WORKER SET F_CARDID = 'C-1001', F_ATTID = 1001 WHERE F_ARCHIVESID = "
         u"'001-0001'"_s);
    struct Case
    {
        const char* name;
        int id;
        QString worker;
        OleVariant workerDelta;
        bool saved;
    };
    // Each refused case has a single reason. 001-0999 does not exist; 001-0002 was taken out of
    // the queue, so only his outdated row is left to object to; 001-0003 sends no worker row but
    // is still queued.
    const Case cases[] = {
        {"a worker of the chain", 1, u"001-0001"_s, OleVariant(), true},
        {"no such worker", 2, u"001-0999"_s, OleVariant(), false},
        {"a worker row changed meanwhile", 3, u"001-0002"_s, stale, false},
        {"a worker still in the queue", 4, u"001-0003"_s, OleVariant(), false},
    };
    for (const Case& c : cases) {
        int errors = -1;
        QString message;
        TWorkerDimissionRuleClient().Save(departure(c.id, c.worker), c.workerDelta, errors,
                                          message);
        EXPECT_EQ(errors, c.saved ? 0 : 1) << c.name << ": " << message.toStdString();
        // The departure row is looked up as well as the error count, since a refusal that still
        // left its row would count as a departure later on.
        EXPECT_EQ(rowsOf(TWorkerDimissionRuleClient().GetByAutoID(c.id)), c.saved ? 1 : 0)
            << c.name;
    }
    EXPECT_EQ(stored(u"SELECT F_STATE FROM T_WORKER WHERE F_ARCHIVESID = '001-0001'"_s), u"离职"_s);
    // His card and attendance number are free for another worker, though no worker row came.
    EXPECT_EQ(stored(u"SELECT COALESCE(F_CARDID, '-') || COALESCE(CAST(F_ATTID AS VARCHAR(10)), "
                     u"'-') FROM T_WORKER WHERE F_ARCHIVESID = '001-0001'"_s),
              u"--"_s);
    EXPECT_EQ(stored(u"SELECT F_STATE FROM T_WORKER WHERE F_ARCHIVESID = '001-0002'"_s), u"正常"_s);
    EXPECT_EQ(stored(u"SELECT F_STATE FROM T_WORKER WHERE F_ARCHIVESID = '001-0003'"_s), u"正常"_s);
    // The departure was sent with the archive number 001-0001, and the list answers with the
    // number 1001. The refused departures carry the same date, 2 March, so they would appear here
    // too if they had been stored.
    EXPECT_EQ(column(TWorkerDimissionRuleClient().GetBetweenDate(u"2026-03-01"_s, u"2026-03-31"_s),
                     u"F_SHOWWORKERID"_s),
              QStringList{u"1001"_s});
}

// A departure changes of its worker only what leaving changes: a user who may record
// departures (105) and nothing else cannot give a worker card rights, pay or a headship
// through the departure's worker rows; the departure with its own fields is stored.
TEST_P(WorkerRulesTest, ADepartureChangesOnlyTheLeavingFieldsOfItsWorker)
{
    if (IsSkipped())
        return;
    // Both workers leave the queue first. Otherwise the departures below would be refused for that
    // reason, and the test would say nothing about the fields.
    exec(u"DELETE FROM T_WORKERQUEUE WHERE F_WORKERID IN ('001-0001', '001-0002')"_s);
    auto leaver = userWithOnlyRights(*server, u"leaver"_s, {105});
    auto departure = [](int id, const QString& worker) {
        return appended(
            {{u"F_AUTOID"_s, ftInteger},
             {u"F_WORKERID"_s},
             {u"F_DATE"_s, ftDate},
             {u"F_DIMISSIONTYPE"_s}},
            {{OleVariant(id), OleVariant(worker),
              OleVariant(TDateTime::fromDate(QDate(2026, 3, 2))), OleVariant(u"辞职"_s)}});
    };
    // The stored rights may be null, so they are read as an empty text here and again after the
    // loop; the two readings can then be compared directly.
    const QString rightsBefore = stored(
        u"SELECT COALESCE(F_POPEDOMVALUE, '') FROM T_WORKER WHERE F_ARCHIVESID = '001-0001'"_s);
    struct Case
    {
        const char* name;
        QString field;
        OleVariant value;
    };
    // Each entry changes one field that has nothing to do with leaving, so each refusal can be
    // traced to that field.
    const Case refused[] = {
        {"card rights", u"F_POPEDOMVALUE"_s, OleVariant(u"6666"_s)},
        {"pay", u"F_SALARY"_s, OleVariant(Currency(9999))},
        {"headship", u"F_HEADSHIPID"_s, OleVariant(u"02"_s)},
    };
    int id = 10;
    for (const Case& c : refused) {
        int errors = -1;
        QString message;
        // Every attempt gets a new key, 11 to 13, so none can be refused because its number is
        // taken already. The worker row is read by the default client and sent by the user who
        // holds right 105 alone; reading the row is not what is being tested.
        TWorkerDimissionRuleClient(leaver.get())
            .Save(departure(++id, u"001-0001"_s), editedWorker(u"001-0001"_s, c.field, c.value),
                  errors, message);
        EXPECT_EQ(errors, 1) << c.name;
        // The message has to name the column itself, which shows that the refusal came from the
        // field check and not from some other rule.
        EXPECT_TRUE(message.contains(c.field)) << c.name << ": " << message.toStdString();
        EXPECT_EQ(rowsOf(TWorkerDimissionRuleClient().GetByAutoID(id)), 0) << c.name;
    }
    EXPECT_EQ(stored(u"SELECT COALESCE(F_POPEDOMVALUE, '') FROM T_WORKER WHERE F_ARCHIVESID = "
                     u"'001-0001'"_s),
              rightsBefore);
    // No refused departure may have set the worker's state either: he is still at work, although
    // three departures were sent for him.
    EXPECT_EQ(stored(u"SELECT F_STATE FROM T_WORKER WHERE F_ARCHIVESID = '001-0001'"_s), u"正常"_s);

    int errors = -1;
    QString message;
    // The same user and the same right as above, but the worker row changes F_STATE alone. This
    // shows that a worker row as such is accepted and that it was the fields that were refused
    // before.
    TWorkerDimissionRuleClient(leaver.get())
        .Save(departure(20, u"001-0002"_s),
              editedWorker(u"001-0002"_s, u"F_STATE"_s, OleVariant(u"离职"_s)), errors, message);
    EXPECT_EQ(errors, 0) << message.toStdString();
    EXPECT_EQ(rowsOf(TWorkerDimissionRuleClient().GetByAutoID(20)), 1);
    EXPECT_EQ(stored(u"SELECT F_STATE FROM T_WORKER WHERE F_ARCHIVESID = '001-0002'"_s), u"离职"_s);
}

// The worker list's count of a technician's open items may be stale: the server refuses the
// deletion itself while he is on a bill not checked out.
TEST_P(WorkerRulesTest, AWorkerOnAnOpenBillIsNotDeleted)
{
    if (IsSkipped())
        return;
    bills(1, false, 3); // 1001's line
    EXPECT_EQ(TWorkerRuleClient().GetLocalWorkerHaveGoods(u"001-0001"_s), 1);
    QString message;
    // Deletion goes by the worker's number, 1001, while the count of open items above goes by his
    // archive number. The row has to be still there afterwards.
    EXPECT_FALSE(TWorkerRuleClient().DeleteByID(u"1001"_s, message));
    EXPECT_TRUE(message.contains(u"排钟项目"_s)) << message.toStdString();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_WORKER WHERE F_ID = '1001'"_s), 1);

    // A worker without any line can be deleted, so the refusal above comes from the open bill. The
    // second deletion of 1901 finds nobody and must answer with its own message instead of
    // reporting success.
    ASSERT_EQ(saveWorker(newWorker(u"1901"_s, u"001-0901"_s), {}).first, 0);
    EXPECT_EQ(TWorkerRuleClient().GetLocalWorkerHaveGoods(u"001-0901"_s), 0);
    EXPECT_TRUE(TWorkerRuleClient().DeleteByID(u"1901"_s, message)) << message.toStdString();
    EXPECT_FALSE(TWorkerRuleClient().DeleteByID(u"1901"_s, message));
    EXPECT_EQ(message, u"该工号不存在!"_s);
}

// A recommendation headship and its rows in one call: a row naming no worker headship
// stores nothing, the headship neither.
TEST_P(WorkerRulesTest, ARecommendationHeadshipIsStoredWithItsRowsOrNotAtAll)
{
    if (IsSkipped())
        return;
    const QString workerHeadship = stored(u"SELECT MIN(F_ID) FROM T_HEADSHIP"_s);
    const OleVariant headship =
        appended({{u"F_ID"_s}, {u"F_NAME"_s}, {u"F_TYPE"_s, ftSmallint}},
                 {{OleVariant(u"M1"_s), OleVariant(u"领班推荐"_s), OleVariant(1)}});
    // The rows point to headship M1, which is sent in the same call. The target is the part that
    // varies: once a number no headship has, once a stored one.
    auto rows = [](const QString& target) {
        return appended({{u"F_MINISTERHEADSHIPID"_s}, {u"F_HEADSHIPID"_s}, {u"F_SHOPID"_s}},
                        {{OleVariant(u"M1"_s), OleVariant(target), OleVariant(u"001"_s)}});
    };
    int errors = -1;
    QString message;
    THeadShipRuleClient().SaveMinisterHeadship(headship, rows(u"NOPE"_s), errors, message);
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(message.contains(u"NOPE"_s)) << message.toStdString();
    EXPECT_EQ(rowsOf(THeadShipRuleClient().GetHeadShipByID(u"M1"_s)), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_MINISTERHEADSHIP"_s), 0);

    // The same headship change set is sent a second time. It can be stored under the key M1
    // because the refused call left nothing there.
    THeadShipRuleClient().SaveMinisterHeadship(headship, rows(workerHeadship), errors, message);
    EXPECT_EQ(errors, 0) << message.toStdString();
    EXPECT_EQ(column(THeadShipRuleClient().GetAllMinisterHeadShipByShopID(u"001"_s), u"F_ID"_s),
              QStringList{u"M1"_s});
    // M1 was stored with type 1, so it has to be in the list of that type and missing from the
    // list of type 0. Checking both sides catches a read that ignores the type.
    EXPECT_TRUE(
        column(THeadShipRuleClient().GetAllHeadShipBytype(1, true), u"F_ID"_s).contains(u"M1"_s));
    EXPECT_FALSE(
        column(THeadShipRuleClient().GetAllHeadShipBytype(0, true), u"F_ID"_s).contains(u"M1"_s));
    EXPECT_TRUE(THeadShipRuleClient().DeleteMinisterHeadShipIDByID(u"M1"_s, message));
    // Deleting the headship has to take its rows along; one left over would point to a headship
    // that no longer exists.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_MINISTERHEADSHIP"_s), 0);
    // A headship workers hold is never deleted here.
    EXPECT_FALSE(THeadShipRuleClient().DeleteMinisterHeadShipIDByID(workerHeadship, message));
}

// Commission templates travel as one change set of the template and its rows.
TEST_P(WorkerRulesTest, ACommissionTemplateAndItsRowsAreOneChangeSet)
{
    if (IsSkipped())
        return;
    // The change set is itself a dataset: one record per table, with the table's name and its
    // delta encoded into a blob. The records keep the order of the parts, which lets a case send
    // the rows ahead of their template. The set is handed over through Data, as the outer dataset
    // is just the wrapping and its own changes do not matter.
    auto set = [](const std::vector<std::pair<QString, OleVariant>>& parts) {
        TClientDataSet s;
        s.AddFieldDef(u"F_Table"_s, ftString, 50);
        s.AddFieldDef(u"F_Delta"_s, ftBlob);
        s.CreateDataSet();
        for (const auto& [table, delta] : parts)
            s.AppendRecord(
                {OleVariant(table), OleVariant(DataPacketCodec::encode(*delta.packet()))});
        return s.Data();
    };
    const OleVariant model =
        appended({{u"F_AUTOID"_s, ftInteger}, {u"F_NAME"_s}, {u"F_DEFINE"_s, ftInteger}},
                 {{OleVariant(7), OleVariant(u"标准"_s), OleVariant(0)}});
    // The row has its own key, 70, and belongs to template 7 through F_DUCTMODELAUTOID. That link
    // is what the server checks when rows arrive without their template.
    const OleVariant rows =
        appended({{u"F_AUTOID"_s, ftInteger},
                  {u"F_DUCTMODELAUTOID"_s, ftInteger},
                  {u"F_HEADSHIPID"_s},
                  {u"F_DEDUCTTYPE"_s}},
                 {{OleVariant(70), OleVariant(7), OleVariant(u"01"_s), OleVariant(u"%"_s)}});
    struct Case
    {
        const char* name;
        OleVariant changeSet;
        QString refusal; // empty: saved
    };
    // The first three cases must store nothing, because the last one inserts the same template 7
    // and row 70. The last one also lists the rows before the template they belong to, so the
    // server may not judge or store the parts simply in the order they come.
    const Case cases[] = {
        {"a template without rows", set({{u"T_DUCTMODEL"_s, model}}), u"没有提成明细"_s},
        {"rows of no template", set({{u"T_DUCTMODELDETIAL"_s, rows}}), u"不存在"_s},
        {"another table", set({{u"T_WORKER"_s, rows}}), u"不能保存到表 T_WORKER"_s},
        {"rows, then the template",
         set({{u"T_DUCTMODELDETIAL"_s, rows}, {u"T_DUCTMODEL"_s, model}}),
         {}},
    };
    for (const Case& c : cases) {
        int errors = -1;
        QString message;
        TDuctModelRuleClient().Save(c.changeSet, errors, message);
        EXPECT_EQ(errors, c.refusal.isEmpty() ? 0 : 1) << c.name;
        EXPECT_TRUE(message.contains(c.refusal)) << c.name << ": " << message.toStdString();
    }
    // Only the rows changed: one row still, its new type.
    TClientDataSet detail;
    openOn(detail, TDuctModelRuleClient().GetDetialByAutoID(7));
    ASSERT_EQ(detail.RecordCount(), 1);
    detail.Edit();
    detail.FieldByName(u"F_DEDUCTTYPE")->SetAsString(u"元"_s);
    detail.Post();
    int errors = -1;
    QString message;
    // Rows without a template in the same set are accepted this time, since template 7 is now
    // stored. The same shape of set was refused above, when there was no such template.
    TDuctModelRuleClient().Save(set({{u"T_DUCTMODELDETIAL"_s, detail.Delta()}}), errors, message);
    EXPECT_EQ(errors, 0) << message.toStdString();
    // The result is a single entry, so the edit replaced the type of row 70 and did not add a
    // second row.
    EXPECT_EQ(column(TDuctModelRuleClient().GetAllDetail(), u"F_DEDUCTTYPE"_s),
              QStringList{u"元"_s});
    EXPECT_EQ(rowsOf(TDuctModelRuleClient().GetByName(u"没有这个"_s)), 0);
    EXPECT_EQ(rowsOf(TDuctModelRuleClient().GetByName(u"标准"_s)), 1);

    // The default mark: set from 0, taken away from 1.
    TDuctModelRuleClient().UpdateDefine(7, 0);
    // The second argument is the mark as it stands now, not the one wanted: passing 0 turns it to
    // 1, which is why template 7 is found under 1. Passing 1 below takes it away again.
    EXPECT_EQ(column(TDuctModelRuleClient().GetByDefine(1), u"F_AUTOID"_s), QStringList{u"7"_s});
    TDuctModelRuleClient().UpdateDefine(7, 1);
    EXPECT_EQ(rowsOf(TDuctModelRuleClient().GetByDefine(1)), 0);
    EXPECT_TRUE(TDuctModelRuleClient().DeleteByID(7, message));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_DUCTMODELDETIAL"_s), 0);
}

// The performance report's clocks are the checked-out bills' technician lines, whichever
// read asks.
TEST_P(WorkerRulesTest, ThePerformanceReadsCountTheBillsTechnicianLines)
{
    if (IsSkipped())
        return;
    checkOutShop();
    const int lines = clockLines();
    // Were there no lines at all, the comparisons below would hold with 0 on both sides and prove
    // nothing.
    ASSERT_GT(lines, 0);
    TWorkerRuleClient rule;
    const OleVariant detail =
        rule.GetWorkerDetial(dayBefore(), dayAfter(), {}, {}, u"'001'"_s, {}, 0, false);
    EXPECT_EQ(rowsOf(detail), lines);
    // The three packets come back in a fixed order: rotation, requested, goods. The index 1 used
    // further down relies on it.
    const auto sources = [&](const QString& worker, bool byWorkerShop) {
        return std::array{rule.GetWorkerService(dayBefore(), dayAfter(), {}, {}, u"'001'"_s, worker,
                                                0, byWorkerShop, false),
                          rule.GetWorkerServiceNamed(dayBefore(), dayAfter(), {}, {}, u"'001'"_s,
                                                     worker, 0, byWorkerShop, false),
                          rule.GetWorkerGoods(dayBefore(), dayAfter(), {}, {}, u"'001'"_s, worker,
                                              0, byWorkerShop)};
    };
    const auto countOf = [](const std::array<OleVariant, 3>& s) {
        return sumOf(s[0], u"F_COUNT"_s) + sumOf(s[1], u"F_COUNT"_s) + sumOf(s[2], u"F_COUNT"_s);
    };
    // Rotation, requested and goods clocks share the lines out, each line to one of them.
    EXPECT_EQ(countOf(sources({}, false)), lines);
    // A requested line counts as a requested clock unless its item's category has F_ISSTORAGE = 1;
    // such a line belongs to the goods clocks even when it is named. The condition repeats that
    // split in SQL.
    EXPECT_EQ(sumOf(sources({}, false)[1], u"F_COUNT"_s),
              clockLines(u" AND w.F_ISNAMED = 1 AND NOT EXISTS (SELECT 1 FROM T_GOODS g JOIN "
                         u"T_GOODSTYPE1 t ON t.F_ID = g.F_GOODSTYPE1ID WHERE g.F_ID = c.F_GOODSID "
                         u"AND t.F_ISSTORAGE = 1)"_s));
    // The sums are the lines' own: per worker, the performance and commission of the three
    // add up to the detail's, whether the shops are the bills' or the workers'.
    for (const bool byWorkerShop : {false, true}) {
        // The bills seeded here are shop 001's and are served by its own technicians, so choosing
        // by the bill's shop or by the worker's shop has to lead to the same sums.
        const auto all = sources({}, byWorkerShop);
        for (const auto& [field, lineField] :
             {std::pair{u"f_MONEY"_s, u"F_MONEY"_s}, std::pair{u"F_DEDUCT"_s, u"F_DEDUCT"_s}}) {
            // The amounts of the three packets are added under the worker's number and compared
            // with the detail lines as whole maps. A worker missing on one side therefore fails
            // the test just like a wrong amount. The number is called F_SHOWWORKERID in the summed
            // reads and F_WORKERID in the detail.
            QMap<QString, Currency> sum;
            for (const OleVariant& source : all)
                for (const auto& [worker, part] :
                     perWorker(source, u"F_SHOWWORKERID"_s, field).asKeyValueRange())
                    sum[worker] += part;
            EXPECT_EQ(sum, perWorker(detail, u"F_WORKERID"_s, lineField)) << field.toStdString();
        }
    }
    // One worker, by the number typed or by his archive number.
    const int his = clockLines(u" AND k.F_ID = '1001'"_s);
    for (const QString& worker : {u"1001"_s, u"001-0001"_s}) {
        const auto one = sources(worker, false);
        EXPECT_EQ(countOf(one), his);
        // The total alone could be right by chance with someone else's lines in it, so each
        // returned row is checked for the number as well.
        for (const OleVariant& source : one)
            for (const QString& number : column(source, u"F_SHOWWORKERID"_s))
                EXPECT_EQ(number, u"1001"_s);
    }
    for (const QString& worker : {u"1001"_s, u"001-0001"_s})
        EXPECT_EQ(rowsOf(rule.GetWorkerDetial(dayBefore(), dayAfter(), {}, {}, u"'001'"_s, worker,
                                              0, false)),
                  his);
    // The shop is passed bare here, 001, where the reads above take a quoted list, '001'.
    EXPECT_EQ(sumOf(rule.GetWorkerQueueAmount(dayBefore(), dayAfter(), {}, {}, u"001"_s, {}),
                    u"F_COUNT"_s),
              lines);
    // Open bills are no performance yet; another shop's bills are not this shop's.
    EXPECT_EQ(
        rowsOf(rule.GetWorkerDetial(dayBefore(), dayAfter(), {}, {}, u"'002'"_s, {}, 0, false)), 0);
    // A date that cannot be read has to reach the caller as an exception. An empty packet would
    // look like a period without any work.
    EXPECT_THROW(rule.GetWorkerDetial(u"前天"_s, dayAfter(), {}, {}, u"'001'"_s, {}, 0, false),
                 EKivException);
}

// The competition screen sums a day's points by team and stores them; a second run stores
// the same rows once, and a row without a team is never stored.
TEST_P(WorkerRulesTest, TeamPointsOfARangeReplaceTheStoredOnes)
{
    if (IsSkipped())
        return;
    checkOutShop();
    exec(u"INSERT INTO T_TEAM (F_ID, F_NAME) VALUES ('T1', '红队')"_s);
    // 1001 is the one worker put into the team, so the points of T1 must be his alone and the
    // other technicians gather under an empty team.
    exec(u"UPDATE T_WORKER SET F_TEAMID = 'T1' WHERE F_ARCHIVESID = '001-0001'"_s);
    QSqlQuery goods = store().exec(u"SELECT DISTINCT F_GOODSID FROM T_CONSUME"_s);
    int rule = 0;
    while (goods.next()) {
        // Every item on a bill gets a rule for both kinds of clock, each worth 2 points. A line
        // then scores 2 whether it was named or not, and a team's total is twice its number of
        // lines: two lines of 1001 make 4 points.
        for (const QString& kind : {u"排钟"_s, u"点钟"_s})
            exec(u"INSERT INTO T_GoodsScoreRule (F_ID, F_SHOPID, F_GoodsID, F_ClockType, F_Score) "
                 u"VALUES (?, '001', ?, ?, ?)"_s,
                 {u"R%1"_s.arg(++rule), goods.value(0), kind, money(2)});
    }
    TPKScoreRuleClient pk;
    const OleVariant day = pk.GetScoreToTeamPkTable(dayBefore(), dayAfter(), u"001"_s);
    const QStringList teams = column(day, u"F_TEAMID"_s);
    ASSERT_TRUE(teams.contains(u"T1"_s));
    EXPECT_TRUE(teams.contains(QString())) << "the workers without a team";
    const int his = clockLines(u" AND k.F_ID = '1001'"_s);
    EXPECT_EQ(column(day, u"F_TotalScore"_s).at(teams.indexOf(u"T1"_s)).toDouble(), 2.0 * his);
    // The detail has a row for each clock of the shop, with or without a team, so it is compared
    // with the full count and not with that of 1001.
    EXPECT_EQ(rowsOf(pk.GetPKScoreDetailData(dayBefore(), dayAfter(), u"001"_s)), clockLines());

    // The screen's rows: one per returned row that names a team, and one that does not.
    auto rows = [&](int run) {
        // The run number is part of the keys, P1A and P1B, then P2A and P2B, so the rows found at
        // the end tell which run they came from. The second row has an empty team on purpose.
        return appended(
            {{u"F_ID"_s},
             {u"F_Date"_s, ftDateTime},
             {u"F_ShopID"_s},
             {u"F_TEAMID"_s},
             {u"F_TEAMNAME"_s},
             {u"F_TotalScore"_s, ftCurrency}},
            {{OleVariant(u"P%1A"_s.arg(run)), OleVariant(TDateTime::fromDate(QDate::currentDate())),
              OleVariant(u"001"_s), OleVariant(u"T1"_s), OleVariant(u"红队"_s),
              OleVariant(Currency(2 * his))},
             {OleVariant(u"P%1B"_s.arg(run)), OleVariant(TDateTime::fromDate(QDate::currentDate())),
              OleVariant(u"001"_s), OleVariant(QString()), OleVariant(QString()),
              OleVariant(Currency(4))}});
    };
    for (int run = 1; run <= 2; ++run) {
        int errors = -1;
        QString message;
        pk.SaveTeamDailyScore(dayBefore(), dayAfter(), u"001"_s, rows(run), errors, message);
        // The row without a team is passed over and does not count as an error, so both runs have
        // to report 0.
        EXPECT_EQ(errors, 0) << message.toStdString();
    }
    // P1A is gone because the second run replaced the stored rows of the range; P1B and P2B were
    // never stored for want of a team. Were the runs added up, P1A would be listed too and the
    // team's points doubled.
    EXPECT_EQ(column(pk.GetPKDailyScoreData(dayBefore(), dayAfter(), u"001"_s), u"F_ID"_s),
              QStringList{u"P2A"_s});
    const OleVariant totals = pk.GetTeamTotalScore(dayBefore(), dayAfter(), u"001"_s);
    EXPECT_EQ(column(totals, u"F_TeamName"_s), QStringList{u"红队"_s});
}

// Two ranking screens recalculate the same day at the same moment: the shop's rows of the
// day are those of one of them, never both, so no team's points are doubled.
TEST_P(WorkerRulesTest, TwoStationsRecalculatingOneDayStoreOneSetOfTeamPoints)
{
    if (IsSkipped())
        return;
    exec(u"INSERT INTO T_TEAM (F_ID, F_NAME) VALUES ('T1', '红队')"_s);
    const auto rows = [](const QString& aId) {
        return appended({{u"F_ID"_s},
                         {u"F_Date"_s, ftDateTime},
                         {u"F_ShopID"_s},
                         {u"F_TEAMID"_s},
                         {u"F_TEAMNAME"_s},
                         {u"F_TotalScore"_s, ftCurrency}},
                        {{OleVariant(aId), OleVariant(TDateTime::fromDate(QDate::currentDate())),
                          OleVariant(u"001"_s), OleVariant(u"T1"_s), OleVariant(u"红队"_s),
                          OleVariant(Currency(6))}});
    };
    const OleVariant first = rows(u"RA"_s);
    const OleVariant second = rows(u"RB"_s);
    std::unique_ptr<RpcClient> a = server->openClient();
    std::unique_ptr<RpcClient> b = server->openClient();
    int errorsA = -1, errorsB = -1;
    QString messageA, messageB;
    // The period is worked out once, before the threads start, so both stations replace exactly
    // the same range even if midnight falls between the two calls.
    const QString from = dayBefore();
    const QString to = dayAfter();
    std::thread ta([&] {
        a->invoke(TPKScoreRule::SaveTeamDailyScore, from, to, u"001"_s, first, errorsA, messageA);
    });
    std::thread tb([&] {
        b->invoke(TPKScoreRule::SaveTeamDailyScore, from, to, u"001"_s, second, errorsB, messageB);
    });
    ta.join();
    tb.join();
    // Unlike two workers wanting one card, neither call may be refused here. Each replaces what is
    // stored for the range, so the later one wins and both report 0.
    EXPECT_EQ(errorsA, 0) << messageA.toStdString();
    EXPECT_EQ(errorsB, 0) << messageB.toStdString();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_TeamPKScore WHERE F_ShopID = '001'"_s), 1);
    const OleVariant totals = TPKScoreRuleClient().GetTeamTotalScore(from, to, u"001"_s);
    // One set of rows gives 6 points and both together would give 12. If no total came back,
    // value(0) would be an empty text and read as 0, which fails as well.
    EXPECT_EQ(column(totals, u"F_SumScore"_s).value(0).toDouble(), 6.0);
}

// Every method of the family that no window calls is declared and answers "not supported".
TEST_P(WorkerRulesTest, TheMethodsNoWindowCallsAreNotSupported)
{
    if (IsSkipped())
        return;
    // The dispatcher is asked directly, without calling the methods, so no arguments have to be
    // made up for them.
    const std::shared_ptr<const RpcDispatcher> d = server->server().dispatcher();
    // The methods are looked up by text, class and method joined by a dot, so the spelling has to
    // agree with the declared name letter for letter, as in GetProirConsumeWorker.
    const QStringList noCaller = {u"TWorkerRule.GetNaturalByID"_s,
                                  u"TWorkerRule.UpdateLocalWorkerData"_s,
                                  u"TWorkerRule.GetConWorkerDeduct"_s,
                                  u"TWorkerRule.GetConWorkerClockAmount"_s,
                                  u"TWorkerRule.GetConWorkerDeductTotal"_s,
                                  u"TWorkerRule.GetConWorkerDeductInfo"_s,
                                  u"TWorkerRule.GetConWorkerDeductTotalInfo"_s,
                                  u"TWorkerRule.GetSupWorkerDeductInfo"_s,
                                  u"TWorkerRule.GetSupTeamDeductInfo"_s,
                                  u"TWorkerRule.GetSupWorkerDeductTotalInfo"_s,
                                  u"TWorkerRule.GetTotalSalaryByShopID"_s,
                                  u"TWorkerRule.GetWorkerStateById"_s,
                                  u"TWorkerRule.GetVWorkerImageByShop"_s,
                                  u"TWorkerRule.GetWorkerImageWorker"_s,
                                  u"TWorkerRule.GetImageDataByShop"_s,
                                  u"TWorkerRule.GetAllWorkerBreviaryImage"_s,
                                  u"TWorkerRule.GetVQueueByShopByState"_s,
                                  u"TWorkerRule.GetVWorkerImageByRecommend"_s,
                                  u"TWorkerRule.GetByCARDID"_s,
                                  u"TWorkerRule.GetWorkerCardChangeTotalInfo"_s,
                                  u"TWorkerRule.GetWorkerCardChangeInfo"_s,
                                  u"TWorkerRule.AddWorkerOutLog"_s,
                                  u"TWorkerRule.GetConWorkerPrice"_s,
                                  u"TWorkerRule.GetProirConsumeWorker"_s,
                                  u"TWorkerRule.GetConTotalDeduct"_s,
                                  u"TWorkerRule.GetSuppleMenTotalDeductt"_s,
                                  u"THeadShipRule.GetAll"_s,
                                  u"THeadShipRule.GetHeadShipAllData"_s,
                                  u"THeadShipRule.GetDetailByAutoID"_s,
                                  u"THeadShipRule.SaveDetail"_s,
                                  u"THeadShipRule.DeleteDetailByAutoID"_s,
                                  u"THeadShipRule.GetHeadShips"_s,
                                  u"TMinisterRule.GetMinisterNamedStaticsA"_s,
                                  u"THortativeRule.GetVAllForSum"_s,
                                  u"THortativeRule.GetPKRuleByShopID"_s,
                                  u"THortativeRule.SavePKRule"_s,
                                  u"TDuctModelRule.GetAllGoodsTimeModelData"_s,
                                  u"TDuctModelRule.GetAllGoodsTimeModelDetailData"_s,
                                  u"TDuctModelRule.GetGoodsTimeModelByAutoid"_s,
                                  u"TDuctModelRule.GetGoodsTimeModelDetailByModelId"_s,
                                  u"TDuctModelRule.DeleteGoodsTimeModelByAutoID"_s,
                                  u"TDuctModelRule.SaveGoodsTimeModel"_s,
                                  u"TCheckDeductRule.GetAll"_s,
                                  u"TCheckDeductRule.GetAllForCount"_s,
                                  u"TCheckDeductRule.GetLastCheckDate"_s};
    for (const QString& m : noCaller)
        EXPECT_TRUE(d->isNotSupported(m)) << m.toStdString();
    // The counterpart to the list above: a dispatcher that answered "not supported" to everything
    // would pass the first loop but not this one. The casts to RpcMethodInfo give the braced list
    // one common pointer type.
    for (const RpcMethodInfo* m :
         {static_cast<const RpcMethodInfo*>(&TWorkerRule::Save),
          static_cast<const RpcMethodInfo*>(&THeadShipRule::SaveMinisterHeadship),
          static_cast<const RpcMethodInfo*>(&TPKScoreRule::SaveTeamDailyScore),
          static_cast<const RpcMethodInfo*>(&TMinisterRule::GetMinisterDetail)})
        EXPECT_FALSE(d->isNotSupported(m->fullName())) << m->fullName().toStdString();
}

// A transfer to a number another worker holds is refused by the server itself, before the
// transfer row is stored: the number is the worker's key, in every shop.
TEST_P(WorkerRulesTest, ATransfersNewNumberInUseIsRefusedByTheServer)
{
    if (IsSkipped())
        return;
    // Each row moves the same worker, 1001 of shop 001 with archive number 001-0001. What varies
    // is the key, the new number and the new shop.
    auto transfer = [](int id, const QString& newNumber, const QString& newShop) {
        return appended(
            {{u"F_AUTOID"_s, ftInteger},
             {u"F_DATE"_s, ftDate},
             {u"F_WORKERID"_s},
             {u"F_SHOPID"_s},
             {u"F_NEWSHOPID"_s},
             {u"F_NEWWORKERID"_s},
             {u"F_ARCHIVESID"_s},
             {u"F_USERID"_s}},
            {{OleVariant(id), OleVariant(TDateTime::fromDate(QDate(2026, 3, 2))),
              OleVariant(u"1001"_s), OleVariant(u"001"_s), OleVariant(newShop),
              OleVariant(newNumber), OleVariant(u"001-0001"_s), OleVariant(u"admin"_s)}});
    };
    struct Case
    {
        const char* name;
        int id;
        QString number;
        QString shop;
        bool saved;
    };
    // 1002 is refused in shop 001 and in shop 002 alike, so the new shop makes no difference to a
    // number that is taken. 1001 keeping his own number is accepted, which means the check has to
    // leave out the worker being moved.
    const Case cases[] = {
        {"1002's number in his shop", 1, u"1002"_s, u"001"_s, false},
        {"that number in another shop", 2, u"1002"_s, u"002"_s, false},
        {"his own number in another shop", 4, u"1001"_s, u"002"_s, true},
        {"a free number", 3, u"8801"_s, u"001"_s, true},
    };
    for (const Case& c : cases) {
        int errors = -1;
        QString message;
        TWorkerRedeployRuleClient().Save(transfer(c.id, c.number, c.shop), errors, message);
        EXPECT_EQ(errors, c.saved ? 0 : 1) << c.name << ": " << message.toStdString();
        // The transfer row itself is looked up, since a refusal must come before anything is
        // stored.
        EXPECT_EQ(rowsOf(TWorkerRedeployRuleClient().GetByAutoID(c.id)), c.saved ? 1 : 0) << c.name;
        if (!c.saved) {
            EXPECT_TRUE(message.contains(u"您输入的新工号已存在,请检查!"_s))
                << message.toStdString();
        }
    }
}

// A study record and its journal rows are one change: saved together, deleted together, and
// a refused save leaves no journal row behind.
TEST_P(WorkerRulesTest, AStudyRecordAndItsJournalRowsTravelInOneCall)
{
    if (IsSkipped())
        return;
    auto journal = [](const QString& key, const QString& operation) {
        return appended({{u"F_TABLENAME"_s}, {u"F_KEYID"_s}, {u"F_OPERATION"_s}},
                        {{OleVariant(u"T_WORKERSTUDY"_s), OleVariant(key), OleVariant(operation)}});
    };
    auto study = [](int id, const QVariant& worker) {
        return appended({{u"F_AUTOID"_s, ftInteger},
                         {u"F_DATE"_s, ftDate},
                         {u"F_WORKERID"_s},
                         {u"F_CONTENT"_s},
                         {u"F_USERNAME"_s},
                         {u"F_ISTRANSMIT"_s, ftInteger}},
                        {{OleVariant(id), OleVariant(TDateTime::fromDate(QDate(2026, 3, 2))),
                          worker.isNull() ? OleVariant() : OleVariant(worker.toString()),
                          OleVariant(u"按摩手法"_s), OleVariant(u"admin"_s), OleVariant(0)}});
    };
    int errors = -1;
    QString message;
    // The record and its journal row go in as two change sets of one call. The rest of the test
    // needs record 41 to exist, hence the ASSERT on the result.
    TWorkerStudyRuleClient().SaveAndLog(study(41, u"001-0001"_s), journal(u"41"_s, u"修改"_s),
                                        errors, message);
    ASSERT_EQ(errors, 0) << message.toStdString();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_DATAUPLOADLOG WHERE F_KEYID = '41' AND "
                    u"F_OPERATION = '修改'"_s),
              1);
    // The same key again: the record is refused, and its journal row with it.
    TWorkerStudyRuleClient().SaveAndLog(study(41, u"001-0002"_s), journal(u"41"_s, u"修改"_s),
                                        errors, message);
    EXPECT_EQ(errors, 1);
    // The count is still 1, the row of the first save. A journal row written ahead of the refused
    // record would make it 2.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_DATAUPLOADLOG WHERE F_KEYID = '41'"_s), 1);

    // The deletion carries its own journal row, so the entry about it is stored only if record 41
    // really goes.
    EXPECT_TRUE(TWorkerStudyRuleClient().DeleteByAutoID(41, journal(u"41"_s, u"删除"_s), message))
        << message.toStdString();
    EXPECT_EQ(rowsOf(TWorkerStudyRuleClient().GetByAutoID(41)), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_DATAUPLOADLOG WHERE F_KEYID = '41' AND "
                    u"F_OPERATION = '删除'"_s),
              1);
    // A record no longer there: neither the deletion nor its journal row.
    EXPECT_FALSE(TWorkerStudyRuleClient().DeleteByAutoID(41, journal(u"41"_s, u"删除"_s), message));
    // Two rows remain for key 41, one for the save and one for the deletion. The refused save and
    // the second deletion, which found no record, added none.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_DATAUPLOADLOG WHERE F_KEYID = '41'"_s), 2);
}

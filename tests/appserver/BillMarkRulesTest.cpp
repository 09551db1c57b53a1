/*
 * Drives the receive rules through their client proxy and checks both the answers and the rows
 * left in the store. Every test starts from the same three open bills: B1 alone in room 9501 with
 * tag T1, B2 in room 9502 with tag T2, and B3 sharing room 9502 without a tag. Most tests are one
 * long sequence in which a call builds on the state left by earlier ones, so reordering steps
 * changes what later checks mean. Refused calls are followed by reads showing that nothing was
 * kept.
 */
#include "BillMarksFixture.h"

#include "proxies/ReceiveRuleClient.h"

#include "Exception.h"

using namespace Qt::StringLiterals;

namespace {

// Hung bills, hand-tag and over-limit locks, payment groups and prior
// checkouts, on a shop of their own (950) beside the demo chain.
class BillMarkRulesTest : public BillMarksTest
{
protected:
    // A skip in the base SetUp only leaves that function, so it is checked again before touching
    // the store. The shop goes in first because all the other rows carry its id.
    void SetUp() override
    {
        BillMarksTest::SetUp();
        if (IsSkipped())
            return;
        makeShop();
        room(u"9501"_s, u"501"_s);
        room(u"9502"_s, u"502"_s);
        tag(u"T1"_s, u"801"_s);
        tag(u"T2"_s, u"802"_s);
        bill(u"B1"_s, u"9501"_s, u"T1"_s);
        bill(u"B2"_s, u"9502"_s, u"T2"_s);
        bill(u"B3"_s, u"9502"_s);
    }

    // The delta of the hang dialog: one appended record.
    static OleVariant hangOf(const std::vector<std::vector<OleVariant>>& rows)
    {
        // Fields and row values are matched by position, so this list and hangRow() must keep the
        // same order.
        return appended({{u"F_ID"_s},
                         {u"F_RECEIVEID"_s},
                         {u"F_SHOPID"_s},
                         {u"F_USERID"_s},
                         {u"F_DATETIME"_s, ftDateTime},
                         {u"F_REASON"_s},
                         {u"F_WORKER"_s},
                         {u"F_ISCANCELED"_s, ftSmallint},
                         {u"F_ROOMID"_s}},
                        rows);
    }
    // Index 2 is the shop, which the test of a foreign shop overwrites. The time, 10:30, lies
    // inside the day queried later, and the room is the shown number 501, not the id 9501,
    // whichever bill is hung.
    static std::vector<OleVariant> hangRow(const QString& id, const QString& receive)
    {
        return {id,
                receive,
                shop(),
                u"admin"_s,
                TDateTime::fromDateTime(at(10, 30).toDateTime()),
                u"等朋友"_s,
                u"1001"_s,
                0,
                u"501"_s};
    }
    QString receiveColumn(const QString& id, const QString& column)
    {
        return stored(u"SELECT %1 FROM T_RECEIVE WHERE F_ID = ?"_s.arg(column), {id});
    }
    // The record a prior checkout keeps of what it settled.
    void settled(const QString& checkout, qint64 amount)
    {
        exec(u"INSERT INTO T_CHECKOUT (F_ID, F_DATETIME, F_SHOPID, F_GATHERINGSUM) "
             u"VALUES (?, ?, ?, ?)"_s,
             {checkout, at(10, 50), shop(), money(amount)});
    }
    int lockState(const QString& id)
    {
        // A bill never locked may hold null, which counts as state 0. A missing bill would give -1
        // from count().
        return count(u"SELECT COALESCE(F_RecieveLockingState, 0) FROM T_RECEIVE WHERE F_ID = ?"_s,
                     {id});
    }
};

TEST_P(BillMarkRulesTest, ABillHasOneActiveHangAndAHangMayFreeItsRoom)
{
    TReceiveRuleClient p;
    QString message;
    // Nothing but one appended record of that bill is a hang.
    EXPECT_FALSE(p.AddHangReceive(u"B1"_s, hangOf({hangRow(u"H1"_s, u"B1"_s), hangRow(u"H2"_s, u"B1"_s)}),
                                  true, message));
    // The record names B2 while the call names B1.
    EXPECT_FALSE(p.AddHangReceive(u"B1"_s, hangOf({hangRow(u"H1"_s, u"B2"_s)}), true, message));
    // Nor one filed under another shop than the bill's.
    std::vector<OleVariant> foreign = hangRow(u"H1"_s, u"B1"_s);
    foreign[2] = u"001"_s;
    EXPECT_FALSE(p.AddHangReceive(u"B1"_s, hangOf({foreign}), true, message));
    // The three refusals above left no record and did not move the bill out of its room.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_HANGRECEIVE"_s), 0);
    EXPECT_EQ(receiveColumn(u"B1"_s, u"F_ROOMID"_s), u"9501"_s);

    // Freeing the room: the bill keeps it as its original room, the room
    // without another open bill is free.
    ASSERT_TRUE(p.AddHangReceive(u"B1"_s, hangOf({hangRow(u"H1"_s, u"B1"_s)}), true, message))
        << message.toStdString();
    EXPECT_EQ(receiveColumn(u"B1"_s, u"F_ROOMID"_s), u""_s);
    EXPECT_EQ(receiveColumn(u"B1"_s, u"F_ORIGINALROOMID"_s), u"9501"_s);
    // B1 was the only bill in 9501, so the room turns free.
    EXPECT_EQ(stored(u"SELECT F_STATE FROM T_ROOM WHERE F_ID = '9501'"_s), u"空闲"_s);

    // H1 is still active, so a second hang is refused even though the bill has already left its
    // room.
    EXPECT_FALSE(p.AddHangReceive(u"B1"_s, hangOf({hangRow(u"H2"_s, u"B1"_s)}), true, message));
    EXPECT_EQ(message, u"接待单已有有效的挂单记录"_s);

    // Keeping the room: the bill stays in it.
    ASSERT_TRUE(p.AddHangReceive(u"B2"_s, hangOf({hangRow(u"H3"_s, u"B2"_s)}), false, message));
    EXPECT_EQ(receiveColumn(u"B2"_s, u"F_ROOMID"_s), u"9502"_s);
    // A room that still holds another open bill keeps its state.
    ASSERT_TRUE(p.AddHangReceive(u"B3"_s, hangOf({hangRow(u"H4"_s, u"B3"_s)}), true, message));
    // B3 leaves 9502 but B2, hung with its room kept, is still in it.
    EXPECT_EQ(stored(u"SELECT F_STATE FROM T_ROOM WHERE F_ID = '9502'"_s), u"使用中"_s);

    // Cancelled, the bill may be hung again; a cancelled record is not
    // cancelled twice.
    ASSERT_TRUE(p.CancelHangReceive(u"H1"_s, u"admin"_s, u"朋友到了"_s, shop(), message));
    EXPECT_FALSE(p.CancelHangReceive(u"H1"_s, u"admin"_s, u"again"_s, shop(), message));
    // The reason of a cancelled record can no longer be changed, while H3 is still active and
    // takes a new worker. That worker, 1002, is what one of the query cases below filters on.
    EXPECT_FALSE(p.ModifyHangReceive(u"H1"_s, u"新原因"_s, message));
    EXPECT_TRUE(p.ModifyHangReceiveWorker(u"H3"_s, u"1002"_s, message));
    EXPECT_EQ(stored(u"SELECT F_CANCELID FROM T_HANGRECEIVE WHERE F_ID = 'H1'"_s), u"admin"_s);
    // H1 stays in the table as a cancelled record beside the new H5; only active records block a
    // hang.
    EXPECT_TRUE(p.AddHangReceive(u"B1"_s, hangOf({hangRow(u"H5"_s, u"B1"_s)}), true, message));

    // A checked-out bill is never hung.
    exec(u"UPDATE T_RECEIVE SET F_CHECKOUTID = 'K9' WHERE F_ID = 'B2'"_s);
    // H3 is cancelled first so that the refusal below can only come from the checkout, not from an
    // active hang. It also shows that a hang can be cancelled after its bill was checked out.
    ASSERT_TRUE(p.CancelHangReceive(u"H3"_s, u"admin"_s, {}, shop(), message));
    EXPECT_FALSE(p.AddHangReceive(u"B2"_s, hangOf({hangRow(u"H6"_s, u"B2"_s)}), true, message));
    EXPECT_EQ(message, u"已结账的接待单"_s);

    struct Case
    {
        QString worker;
        bool canceled, checkout;
        QStringList ids;
    };
    // By now H4 and H5 are active, H1 is cancelled, and H3 is cancelled with its bill B2 checked
    // out. The first flag adds cancelled records, the second those of checked-out bills, so H3
    // needs both. The last worker text is compared as a whole and matches nobody; as part of the
    // condition it would return all four.
    const Case cases[] = {
        {{}, false, false, {u"H4"_s, u"H5"_s}},
        {{}, true, false, {u"H1"_s, u"H4"_s, u"H5"_s}},
        {{}, true, true, {u"H1"_s, u"H3"_s, u"H4"_s, u"H5"_s}},
        {u"1002"_s, true, true, {u"H3"_s}},
        {u"1001' OR '1'='1"_s, true, true, {}},
    };
    for (const Case& c : cases) {
        const OleVariant rows = p.GetHangedReceiveByDateTime(
            shop(), u"2026-03-02 00:00:00"_s, u"2026-03-02 23:59:59"_s, c.worker, {}, {},
            c.canceled, c.checkout);
        QStringList ids = column(rows, u"F_ID"_s);
        // Sorted here because the cases compare which records come back, not their order.
        ids.sort();
        EXPECT_EQ(ids, c.ids) << c.worker.toStdString() << c.canceled << c.checkout;
    }
    // The hang record is returned together with the checkout id of its bill, set to K9 above.
    EXPECT_EQ(column(p.GetHangReceiveByReceiveID(u"B2"_s), u"F_CHECKOUTID"_s),
              QStringList{u"K9"_s});
}

TEST_P(BillMarkRulesTest, OverLimitLocksMoveZeroOneTwoAndAReleasedBillStaysReleased)
{
    // The rule is switched on with a limit of 100 within 30 minutes. With the clock at 11:00 the
    // window reaches back to 10:30.
    parameter(u"IsRecieveTimingMoneyOutnumberLocking"_s, u"1"_s);
    parameter(u"RecieveTimingMoneyOutnumberLockingMoney"_s, u"100"_s);
    parameter(u"RecieveTimingMoneyOutnumberLockingTime"_s, u"30"_s);
    clockAt(11, 0);
    // The last argument is the time the line was entered. B1 has 60 + 60 = 120 inside the window
    // and passes the limit; B2 stays at 99; B3's 500 was entered at 09:00, outside it.
    line(u"C11"_s, u"B1"_s, u"0002"_s, at(10, 40), QVariant(), 60, at(10, 40));
    line(u"C12"_s, u"B1"_s, u"0003"_s, at(10, 50), QVariant(), 60, at(10, 50)); // 120 in 20 min
    line(u"C21"_s, u"B2"_s, u"0002"_s, at(10, 50), QVariant(), 99, at(10, 50)); // below
    line(u"C31"_s, u"B3"_s, u"0002"_s, at(9, 0), QVariant(), 500, at(9, 0));    // too early
    TReceiveRuleClient p;
    ASSERT_TRUE(p.CheckAllReceiveTimingMoneyOutnumberLocking(shop()));
    EXPECT_EQ(lockState(u"B1"_s), 1);
    EXPECT_EQ(lockState(u"B2"_s), 0);
    EXPECT_EQ(lockState(u"B3"_s), 0);
    // The list shows locked bills by their tag, so B1 appears as T1.
    EXPECT_EQ(column(p.GetLockingHandbrandData(shop()), u"F_HANDBRANDID"_s), QStringList{u"T1"_s});

    // The three calls share one signature, so a member pointer lets the table below name the call
    // of each step.
    struct Step
    {
        const char* what;
        bool (TReceiveRuleClient::*call)(const QString&);
        bool answer;
        int state;
    };
    // Each step starts from the state the one before left, beginning with B1 locked at 1. Release
    // moves 1 to 2, and a check leaves 2 alone although the bill is still over the limit. Reset
    // moves 2 back to 0, from where the next check locks it again. Calls that find no fitting
    // state answer false and change nothing.
    const Step steps[] = {
        {"release", &TReceiveRuleClient::CancelReceiveTimingMoneyOutnumberLocking, true, 2},
        {"release twice", &TReceiveRuleClient::CancelReceiveTimingMoneyOutnumberLocking, false, 2},
        {"check keeps it released", &TReceiveRuleClient::CheckAllReceiveTimingMoneyOutnumberLocking,
         true, 2},
        {"reset", &TReceiveRuleClient::ResetReceiveTimingMoneyOutnumberLocking, true, 0},
        {"reset twice", &TReceiveRuleClient::ResetReceiveTimingMoneyOutnumberLocking, false, 0},
        {"release of a normal bill", &TReceiveRuleClient::CancelReceiveTimingMoneyOutnumberLocking,
         false, 0},
        {"checked again", &TReceiveRuleClient::CheckAllReceiveTimingMoneyOutnumberLocking, true, 1},
    };
    for (const Step& s : steps) {
        // The check runs over a whole shop and takes its id; release and reset take a bill.
        const QString arg =
            s.call == &TReceiveRuleClient::CheckAllReceiveTimingMoneyOutnumberLocking ? shop()
                                                                                       : u"B1"_s;
        EXPECT_EQ((p.*s.call)(arg), s.answer) << s.what;
        EXPECT_EQ(lockState(u"B1"_s), s.state) << s.what;
    }
    // Off, nothing is locked.
    exec(u"UPDATE T_WORKERQUEUEPARAMETER SET F_VALUE = '0' WHERE F_SHOPID = ? AND "
         u"F_ID = 'IsRecieveTimingMoneyOutnumberLocking'"_s,
         {shop()});
    // Brings B2 to 99 + 99 = 198 inside the window, well over 100, so only the switched-off
    // parameter keeps its state at 0.
    line(u"C22"_s, u"B2"_s, u"0002"_s, at(10, 55), QVariant(), 99, at(10, 55));
    p.CheckAllReceiveTimingMoneyOutnumberLocking(shop());
    EXPECT_EQ(lockState(u"B2"_s), 0);
}

TEST_P(BillMarkRulesTest, HandTagsLockTheirOpenBills)
{
    TReceiveRuleClient p;
    EXPECT_FALSE(p.GetHandBrandLockingState(u"T1"_s));
    // Taken before the lock so that the comparison shows the boards are told about it.
    const qint64 before = boardStamp();
    ASSERT_TRUE(p.SetHandBrandLockingState(u"T1"_s, true));
    EXPECT_GT(boardStamp(), before);
    EXPECT_TRUE(p.GetHandBrandLockingState(u"T1"_s));
    // The lock lives on the open bill, so a tag without one has nothing to lock and the call
    // answers false.
    EXPECT_FALSE(p.SetHandBrandLockingState(u"T9"_s, true)); // no open bill
    // A break-out in the tag list is refused or matches no tag; no bill locked.
    for (const QString& hostile : {u"T2') OR ('1'='1"_s, u"T2' OR '1'='1"_s}) {
        // Both outcomes are accepted, a false answer or an Exception; what counts is that T2 is
        // still unlocked afterwards.
        try {
            EXPECT_FALSE(p.LockHandBrand(hostile));
        } catch (const Exception&) {
        }
    }
    EXPECT_FALSE(p.GetHandBrandLockingState(u"T2"_s));
    // The list is plain ids separated by commas. T9 has no open bill, yet the call succeeds
    // because T2 could be locked.
    ASSERT_TRUE(p.LockHandBrand(u"T2,T9"_s));
    EXPECT_TRUE(p.GetHandBrandLockingState(u"T2"_s));
    QStringList locked = column(p.GetLockingHandbrandData(shop()), u"F_HANDBRANDID"_s);
    EXPECT_EQ(locked, (QStringList{u"T1"_s, u"T2"_s}));
    // Unlocking one tag leaves the lock of the other in place.
    ASSERT_TRUE(p.SetHandBrandLockingState(u"T1"_s, false));
    EXPECT_EQ(column(p.GetLockingHandbrandData(shop()), u"F_HANDBRANDID"_s), QStringList{u"T2"_s});
}

TEST_P(BillMarkRulesTest, OvertimeRowsCountTheMinutesLeft)
{
    // A demo service of 60 minutes.
    exec(u"UPDATE T_GOODS SET F_FALLTIME = 60 WHERE F_ID = '0001'"_s);
    // F_MINUTE is the end of the service minus this clock: 10:00 plus 60 minutes is 11:00, 10
    // minutes ahead of 10:50, and 9:30 plus 60 is 10:30, 20 minutes behind it. Overdue lines stay
    // in the list with a negative number.
    clockAt(10, 50);
    line(u"C11"_s, u"B1"_s, u"0001"_s, at(10, 0), QVariant()); // over at 11:00
    line(u"C21"_s, u"B2"_s, u"0001"_s, at(9, 30), QVariant()); // over at 10:30
    const OleVariant rows = TReceiveRuleClient().GetHandbrandOverTimeData(shop());
    EXPECT_EQ(column(rows, u"F_ID"_s), (QStringList{u"B1"_s, u"B2"_s}));
    EXPECT_EQ(column(rows, u"F_MINUTE"_s), (QStringList{u"10"_s, u"-20"_s}));
    EXPECT_EQ(column(rows, u"F_HANDBRANDSHOWID"_s), (QStringList{u"801"_s, u"802"_s}));
}

TEST_P(BillMarkRulesTest, APaymentListSavesWithItsBillsOrNotAtAll)
{
    TReceiveRuleClient p;
    TClientDataSet bills;
    // The ids are passed as a ready list with their quotes, the form GetReceivePayID() and
    // UpdatePriorReceive() take too.
    bills.SetData(p.GetByIDs(u"'B1','B2'"_s));
    ASSERT_EQ(bills.RecordCount(), 2);
    for (const QString& id : {u"B1"_s, u"B2"_s}) {
        ASSERT_TRUE(bills.Locate(u"F_ID"_s, OleVariant(id)));
        // Edits posted to a client dataset collect in its delta along with the values first read.
        // Those old values are what lets the server notice a bill that changed in between.
        bills.Edit();
        bills.FieldByName(u"F_PAYID")->SetAsString(u"PAY1"_s);
        bills.Post();
    }
    const std::vector<Field> payFields = {
        {u"F_ID"_s}, {u"F_PAYID"_s}, {u"F_RECEIVEID"_s}, {u"F_TYPE"_s, ftSmallint},
        {u"F_MONEY"_s, ftCurrency}, {u"F_SHOPID"_s}};
    // Values follow the order of payFields; type 1 and an amount of 150, read back further down.
    const std::vector<OleVariant> cash = {u"L1"_s, u"PAY1"_s, u"B1"_s, 1, Currency(150), shop()};

    // A failing payment row: nothing kept, no pay id set.
    EXPECT_FALSE(p.UpdateReceiveWithPaymentList(appended(payFields, {cash, cash}), bills.Delta(),
                                                u"x"_s));
    // A bill another station changed since it was read: the same.
    exec(u"UPDATE T_RECEIVE SET F_REMARK = '别处改过' WHERE F_ID = 'B2'"_s);
    EXPECT_FALSE(
        p.UpdateReceiveWithPaymentList(appended(payFields, {cash}), bills.Delta(), u"x"_s));
    // Both tables are checked, since a refusal must undo the list and the bills together.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PROPAYMENTLIST"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECEIVE WHERE F_PAYID = 'PAY1'"_s), 0);

    // Only the pay id of an open bill moves with the list: not another field,
    // not a checked-out bill.
    const auto payIdOf = [&](const QString& id, const QString& otherField) {
        // Reads the bill anew on each call, so a refusal below comes from the edited field or the
        // checkout and not from stale values.
        TClientDataSet one;
        one.SetData(p.GetByIDs(u"'"_s + id + u"'"_s));
        one.Edit();
        one.FieldByName(u"F_PAYID")->SetAsString(u"PAY1"_s);
        if (!otherField.isEmpty())
            one.FieldByName(otherField)->SetAsString(u"改过"_s);
        one.Post();
        return one.Delta();
    };
    EXPECT_FALSE(p.UpdateReceiveWithPaymentList(appended(payFields, {cash}),
                                                payIdOf(u"B1"_s, u"F_REMARK"_s), u"x"_s));
    // Set before payIdOf() reads the bill, so the delta already knows of the checkout and the
    // refusal is about the bill being closed.
    exec(u"UPDATE T_RECEIVE SET F_CHECKOUTID = 'CK9' WHERE F_ID = 'B3'"_s);
    EXPECT_FALSE(p.UpdateReceiveWithPaymentList(appended(payFields, {cash}),
                                                payIdOf(u"B3"_s, {}), u"x"_s));
    // B3 has to be open again for the pay id checks at the end.
    exec(u"UPDATE T_RECEIVE SET F_CHECKOUTID = NULL WHERE F_ID = 'B3'"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PROPAYMENTLIST"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECEIVE WHERE F_PAYID = 'PAY1'"_s), 0);

    // Read again, all of it goes together; a null bill delta saves the list alone.
    bills.SetData(p.GetByIDs(u"'B1','B2'"_s));
    for (const QString& id : {u"B1"_s, u"B2"_s}) {
        ASSERT_TRUE(bills.Locate(u"F_ID"_s, OleVariant(id)));
        bills.Edit();
        bills.FieldByName(u"F_PAYID")->SetAsString(u"PAY1"_s);
        bills.Post();
    }
    ASSERT_TRUE(
        p.UpdateReceiveWithPaymentList(appended(payFields, {cash}), bills.Delta(), u"x"_s));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECEIVE WHERE F_PAYID = 'PAY1'"_s), 2);
    // With no bill delta, L2 joins L1 under the same pay id and the bills stay as they are.
    ASSERT_TRUE(p.UpdateReceiveWithPaymentList(
        appended(payFields, {{u"L2"_s, u"PAY1"_s, u"B2"_s, 4, Currency(20), shop()}}), OleVariant(),
        u"x"_s));
    EXPECT_EQ(column(p.GetPaymentListByPayID(u"PAY1"_s), u"F_ID"_s),
              (QStringList{u"L1"_s, u"L2"_s}));
    QSqlQuery m = store().exec(u"SELECT F_MONEY FROM T_PROPAYMENTLIST WHERE F_ID = 'L1'"_s);
    ASSERT_TRUE(m.next());
    // The dialects store money in their own way, so the driver turns the raw value back into a
    // Currency before comparing.
    EXPECT_EQ(store().driver().readMoney(m.value(0)), Currency(150));
    // Ends the open read before the statements that write again.
    m.finish();

    QString pay;
    // B3 has no pay id yet; a bill without one does not count as a second group, so the answer is
    // PAY1.
    EXPECT_TRUE(p.GetReceivePayID(u"'B1','B3'"_s, pay));
    EXPECT_EQ(pay, u"PAY1"_s);
    // An empty pay id takes the bill out of its group.
    EXPECT_TRUE(p.UpdateReceivePayID(u"B2"_s, {}));
    EXPECT_EQ(receiveColumn(u"B2"_s, u"F_PAYID"_s), u""_s);
    exec(u"UPDATE T_RECEIVE SET F_PAYID = 'PAY2' WHERE F_ID = 'B3'"_s);
    EXPECT_FALSE(p.GetReceivePayID(u"'B1','B3'"_s, pay)); // two groups
    // The argument must be a plain list of quoted ids; other text raises an Exception instead of
    // reaching a condition.
    EXPECT_THROW(p.GetReceivePayID(u"'B1') OR ('1'='1"_s, pay), Exception);
}

TEST_P(BillMarkRulesTest, PriorCheckoutsTurnAllOrNone)
{
    // Gives each bill its own prior checkout, K-B1 to K-B3, so the ids copied later can be told
    // apart.
    for (const QString& id : {u"B1"_s, u"B2"_s, u"B3"_s})
        exec(u"UPDATE T_RECEIVE SET F_PRIORCHECKOUTID = ? WHERE F_ID = ?"_s,
             {QString(u"K-"_s + id), id});
    line(u"C11"_s, u"B1"_s, u"0002"_s, at(10, 0), at(10, 40));
    line(u"C21"_s, u"B2"_s, u"0002"_s, at(10, 0), QVariant()); // still running
    // The sums match the lines: 98 is the default amount of line(), and B3 has no lines and so 0.
    settled(u"K-B1"_s, 98);
    settled(u"K-B2"_s, 98);
    settled(u"K-B3"_s, 0);
    TReceiveRuleClient p;
    // Due: every line ended (no line at all is ended too).
    EXPECT_EQ(column(p.GetPriorCheckoutData(shop()), u"F_ID"_s), (QStringList{u"B1"_s, u"B3"_s}));
    // Counts all three prior bills, including B2, whose line still runs and which is not due yet.
    EXPECT_EQ(rowsOf(p.GetPriorNotCheckOutPart(shop())), 3);

    // One of three checked out meanwhile, one still running: none turned.
    exec(u"UPDATE T_RECEIVE SET F_CHECKOUTID = 'K-X' WHERE F_ID = 'B3'"_s);
    int errors = -1;
    // B3 is already checked out and B2's line has no end, so two of the three cannot turn, and the
    // call reports 2. B1 could turn by itself but is held back with them.
    EXPECT_FALSE(p.UpdatePriorReceive(shop(), u"'B1','B2','B3'"_s, OleVariant(), errors));
    EXPECT_EQ(errors, 2);
    EXPECT_EQ(receiveColumn(u"B1"_s, u"F_CHECKOUTID"_s), u""_s);
    EXPECT_EQ(receiveColumn(u"B2"_s, u"F_CHECKOUTID"_s), u""_s);
    // Another shop's bill is not turned through this shop.
    EXPECT_FALSE(p.UpdatePriorReceive(u"001"_s, u"'B1'"_s, OleVariant(), errors));
    // Ending C21 removes the last obstacle for B2. B3 is left out of the next call because it
    // already carries K-X.
    exec(u"UPDATE T_CONSUME SET F_ENDDATETIME = ? WHERE F_ID = 'C21'"_s, {at(10, 45)});

    // One log row that travels with the call; it is looked up by its key J1 afterwards.
    const OleVariant journal = appended(
        {{u"F_TABLENAME"_s}, {u"F_KEYID"_s}, {u"F_DATETIME"_s, ftDateTime}, {u"F_USERNAME"_s},
         {u"F_OPERATION"_s}, {u"F_SHOPID"_s}},
        {{u"T_RECEIVE"_s, u"J1"_s, TDateTime::fromDateTime(at(11, 0).toDateTime()), u"admin"_s,
          u"预结转结账"_s, shop()}});
    ASSERT_TRUE(p.UpdatePriorReceive(shop(), u"'B1','B2'"_s, journal, errors));
    EXPECT_EQ(errors, 0);
    // Turning a bill copies its own prior checkout id into F_CHECKOUTID.
    EXPECT_EQ(receiveColumn(u"B1"_s, u"F_CHECKOUTID"_s), u"K-B1"_s);
    EXPECT_EQ(receiveColumn(u"B2"_s, u"F_CHECKOUTID"_s), u"K-B2"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_DATAUPLOADLOG WHERE F_KEYID = 'J1'"_s), 1);
}

TEST_P(BillMarkRulesTest, APaymentGroupTurnsWhenAllItsBillsArePrior)
{
    // B4 has no tag and joins B1 in the group PAY1, but only B1 has a prior checkout at first.
    bill(u"B4"_s, u"9501"_s);
    exec(u"UPDATE T_RECEIVE SET F_PAYID = 'PAY1' WHERE F_ID IN ('B1', 'B4')"_s);
    exec(u"UPDATE T_RECEIVE SET F_PRIORCHECKOUTID = 'K1' WHERE F_ID = 'B1'"_s);
    settled(u"K1"_s, 0);
    TReceiveRuleClient p;
    EXPECT_EQ(rowsOf(p.GetPriorCheckoutDataPro(shop())), 0); // B4 not prior yet
    QString message;
    // Naming the group directly does not get round the rule: while B4 is not prior, B1 is not
    // turned either.
    EXPECT_FALSE(p.ProcessPriorPro(shop(), u"admin"_s, u"PAY1"_s, message));
    EXPECT_EQ(receiveColumn(u"B1"_s, u"F_CHECKOUTID"_s), u""_s);
    exec(u"UPDATE T_RECEIVE SET F_PRIORCHECKOUTID = 'K1' WHERE F_ID = 'B4'"_s);
    const OleVariant due = p.GetPriorCheckoutDataPro(shop());
    // One row for the group rather than one per bill. The shown tag is B1's 801, as B4 has none.
    EXPECT_EQ(column(due, u"F_PAYID"_s), QStringList{u"PAY1"_s});
    EXPECT_EQ(column(due, u"F_HANDBRANDSHOWID"_s), QStringList{u"801"_s});
    ASSERT_TRUE(p.ProcessPriorPro(shop(), u"admin"_s, u"PAY1"_s, message)) << message.toStdString();
    // Both bills share K1 as their prior checkout, so both end up with it as their checkout.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECEIVE WHERE F_CHECKOUTID = 'K1'"_s), 2);
    EXPECT_FALSE(p.ProcessPriorPro(shop(), u"admin"_s, u"PAY1"_s, message)); // nothing left
}

} // namespace

// Instantiates the suite once per dialect; without it none of the parameterised tests above would
// run.
KIV_INSTANTIATE_FOR_DIALECTS(BillMarkRulesTest);

/*
 * Drives the payment code for stored-value cards, count cards and coupons through a
 * TCashProPaymentHost whose callbacks work on one payment list. Lambdas stand in for the dialogs:
 * they check what they are handed, fill in a result and return 1 for confirmed or 2 for cancelled.
 * Saving sends the list's delta to the loopback server and loads the list again, so the rows
 * compared have been through the database. Recording a payment writes a list row and nothing else;
 * balances, counts and coupon states are read from their own tables to prove it. Walking the list
 * moves its cursor, which several helpers do, so tests call First() before reading fields.
 */
#include "CashPro/CashProMemberPayments.h"
#include "CashPro/CashProTicketPayments.h"
#include "MemberPayFixture.h"

#include "dataset/ClientDataSet.h"
#include "proxies/AutoIDRuleClient.h"
#include "proxies/ReceiveRuleClient.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace {

// The payment list of PAY1 on the loopback server, saved and reloaded as the checkout window
// does; 80 to collect.
class CashProMemberPaymentsTest : public MemberPayFixture
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, since reload() already calls the server.
        MemberPayFixture::SetUp();
        reload();
        // The host holds a pointer to the fixture's list and its callbacks capture this, so it may
        // not be used beyond the fixture's life.
        host.PaymentList = &list;
        host.EnsurePayID = [] { return u"PAY1"_s; };
        // Row ids come from the server, as keys for this shop, and not from a counter in the test.
        host.NewRowID = [] { return TAutoIDRuleClient().GetNewPayListID(gShopID); };
        host.Save = [this] { return save(); };
        // Recording and removing a payment are separate callbacks of the host; here both send the
        // same delta.
        host.SaveRemoval = [this] { return save(); };
        // The amount due is fixed at 80 and the paid sum is added up from the rows, so the rest
        // falls as a test records payments: a row of 50 leaves 30. The loop leaves the cursor at
        // the end.
        host.Sums = [this](Currency& oDue, Currency& oPaid) {
            oDue = Currency(80);
            oPaid = Currency();
            for (list.First(); !list.Eof(); list.Next())
                oPaid += list.FieldByName(u"F_MONEY"_s)->AsCurrency();
        };
    }
    // Replaces the list with the server's rows for PAY1; edits not yet sent are lost.
    void reload() { list.SetData(TReceiveRuleClient().GetPaymentListByPayID(u"PAY1"_s)); }
    // An unchanged list counts as saved without a server call. The list is reloaded after a
    // failure too, so it then shows what the server holds and not the refused edits.
    bool save()
    {
        QString message;
        const bool ok =
            list.ChangeCount() == 0 || TReceiveRuleClient().SavePaymentList(list.Delta(), message);
        reload();
        return ok;
    }
    // A missing row or an unreadable amount gives zero, so expect a non-zero amount where the
    // row's existence matters.
    Currency stored(const QString& aSql)
    {
        QSqlQuery q = server.store().exec(aSql, {});
        return q.next() ? server.store().driver().readMoney(q.value(0)).value_or(Currency())
                        : Currency();
    }
    // Gives each row as name:remark in list order and leaves the cursor behind the last row.
    QStringList rows()
    {
        QStringList r;
        for (list.First(); !list.Eof(); list.Next())
            r << list.FieldByName(u"F_NAME"_s)->AsString() + u':' +
                     list.FieldByName(u"F_REMARK"_s)->AsString();
        return r;
    }
    // A look-up that reads the member, as the dialog does, and pays aPay of the card.
    TCashProMemberPayments::TOpenLookup lookup(const QString& aClient, const QString& aName,
                                               int aPay, bool aConfirm = true)
    {
        // The arguments are captured by value, because the returned lambda runs after lookup() and
        // its parameters are gone.
        return [=, this](const QString&, const QString&, TOutClientInfo& aInfo,
                   std::function<void(const TOutClientInfo&)> aRemove,
                   std::function<QString(const TOutClientInfo&)> aAdd, Currency aRest) {
            EXPECT_EQ(aRest, Currency(80));
            TOutClientInfo read;
            read.ClientID = aClient;
            read.IsReadCard = true;
            // Reading the card records a placeholder row at once, while the dialog is still open,
            // and hands back that row's id.
            const QString placeholder = aAdd(read);
            EXPECT_EQ(rows().size(), 1);
            // Dropping the member passes the placeholder's id back in PayID, so that the right row
            // is removed, and then reports a cancelled dialog.
            if (!aConfirm) {
                read.PayID = placeholder;
                aRemove(read);
                return 2;
            }
            aInfo = read;
            aInfo.ClientName = aName;
            aInfo.ClientPayMoney = Currency(aPay);
            // M1 starts with 300 on the card, so a payment of 50 announces 250 left. This is the
            // dialog's figure; the card itself is not touched.
            aInfo.ClientCanCostMoney = Currency(300 - aPay);
            // Carrying the placeholder's id lets the payment complete that row; the tests expect
            // one row in the end, not two.
            aInfo.PayID = placeholder;
            return 1;
        };
    }

    TClientDataSet list;
    TCashProPaymentHost host;
};

} // namespace

TEST_F(CashProMemberPaymentsTest, AStoredValuePaymentIsOneRowAndMovesNoMoneyBeforeTheCommit)
{
    ASSERT_TRUE(TCashProMemberPayments::PayByStoredValue(host, lookup(u"M1"_s, u"张三"_s, 50)));
    EXPECT_EQ(rows(), QStringList{u"储值卡:会员卡[M1|张三]付款50元"_s});
    list.First();
    EXPECT_EQ(list.FieldByName(u"F_TYPE"_s)->AsInteger(), 1);
    EXPECT_EQ(list.FieldByName(u"F_MONEY"_s)->AsCurrency(), Currency(50));
    // 300 - 50 = 250 stands on the payment row, while T_CLIENT below still holds 300 and the money
    // log is empty.
    EXPECT_EQ(list.FieldByName(u"F_CLIENTCANCOSTMONEY"_s)->AsCurrency(), Currency(250));
    // For a member payment F_KEYID holds the member's name; a coupon row keeps the coupon's number
    // there.
    EXPECT_EQ(list.FieldByName(u"F_KEYID"_s)->AsString(), u"张三"_s);
    EXPECT_EQ(list.FieldByName(u"F_ISREADCARD"_s)->AsInteger(), 1);
    EXPECT_EQ(stored(u"SELECT F_CANCOSTMONEY FROM T_CLIENT WHERE F_ID = 'M1'"_s), Currency(300));
    QSqlQuery logs = server.store().exec(u"SELECT COUNT(*) FROM T_MONEYLOG"_s, {});
    ASSERT_TRUE(logs.next());
    EXPECT_EQ(logs.value(0).toInt(), 0);

    // One stored-value payment per bill.
    EXPECT_FALSE(TCashProMemberPayments::PayByStoredValue(host, lookup(u"M1"_s, u"张三"_s, 10)));
    EXPECT_EQ(box.lastText(), u"不能多次录入储值卡"_s);

    // Removing it asks the cashier's usual question and gives nothing back: nothing was taken.
    QStringList captions;
    // The question depends on the current row, so the cursor is put on the payment first.
    list.First();
    EXPECT_EQ(TCashProMemberPayments::RemovalQuestion(list, captions),
              u"您确定要归还会员预扣的金额吗?"_s);
    EXPECT_EQ(captions, (QStringList{u"确定"_s, u"取消"_s}));
    list.Delete();
    ASSERT_TRUE(save());
    EXPECT_EQ(stored(u"SELECT F_CANCOSTMONEY FROM T_CLIENT WHERE F_ID = 'M1'"_s), Currency(300));
}

TEST_F(CashProMemberPaymentsTest, ADiscountCardAndADroppedMember)
{
    // A payment of 0 still records a row, but its remark names a discount card and carries no
    // amount.
    ASSERT_TRUE(TCashProMemberPayments::PayByStoredValue(host, lookup(u"M2"_s, u"李四"_s, 0)));
    EXPECT_EQ(rows(), QStringList{u"储值卡:折扣卡[M2|李四]"_s});
    list.First();
    // The row has to go before the next try, since a bill takes one stored-value payment and the
    // second would be refused for that reason.
    list.Delete();
    save();
    // The member read and then dropped leaves no row behind.
    EXPECT_FALSE(
        TCashProMemberPayments::PayByStoredValue(host, lookup(u"M1"_s, u"张三"_s, 50, false)));
    EXPECT_TRUE(rows().isEmpty());

    // A row left half-way by an older station is settled first (here declined).
    list.Append();
    // The name ending in 未扣款 marks the unsettled row; it is saved so that the payment code finds
    // it as another station would have left it.
    list.FieldByName(u"F_ID"_s)->SetAsString(u"OLD1"_s);
    list.FieldByName(u"F_PAYID"_s)->SetAsString(u"PAY1"_s);
    list.FieldByName(u"F_NAME"_s)->SetAsString(u"储值卡-未扣款"_s);
    list.FieldByName(u"F_TYPE"_s)->SetAsInteger(1);
    list.FieldByName(u"F_CLIENTID"_s)->SetAsString(u"M1"_s);
    list.FieldByName(u"F_MONEY"_s)->SetAsCurrency(Currency(20));
    list.Post();
    ASSERT_TRUE(save());
    // The answer is queued before the call that asks. With No, the payment stops before the card
    // dialog is opened.
    box.answerNext(IDNO);
    bool opened = false;
    EXPECT_FALSE(TCashProMemberPayments::PayByStoredValue(
        host, [&](auto&&...) {
            opened = true;
            return 2;
        }));
    EXPECT_EQ(box.lastText(), u"存在一条[储值卡-未扣款]的异常记录, 是否处理?"_s);
    EXPECT_FALSE(opened);
}

TEST_F(CashProMemberPaymentsTest, TimeCardRowsClaimCountsTheCardStillHas)
{
    // Stands in for the card dialog of a count card: it confirms the bill and goods it was asked
    // for and returns a member with counts at 80 each.
    auto member = [](const QString& aPayID, const QString&, TOutClientInfo& aInfo) {
        EXPECT_EQ(aPayID, u"PAY1"_s);
        EXPECT_EQ(aInfo.GoodsID, u"G1"_s);
        aInfo.ClientID = u"M1"_s;
        aInfo.ClientName = u"张三"_s;
        aInfo.IsTime = true;
        aInfo.TimePrice = Currency(80);
        return 1;
    };
    // Claims two counts for line C1. The false flag says that the line is not yet paid by counts;
    // the empty callback would be the removal.
    ASSERT_TRUE(TCashProMemberPayments::PayByTimes(host, u"C1"_s, u"G1"_s, u"足浴"_s, Currency(2),
                                                   false, {}, member));
    EXPECT_EQ(rows(), QStringList{u"次卡:次卡[M1|张三]扣次[足浴]*2"_s});
    list.First();
    EXPECT_EQ(list.FieldByName(u"F_TYPE"_s)->AsInteger(), 8);
    EXPECT_EQ(list.FieldByName(u"F_ISTIME"_s)->AsInteger(), 1);
    EXPECT_EQ(list.FieldByName(u"F_CONSUMEID"_s)->AsString(), u"C1"_s);
    EXPECT_EQ(list.FieldByName(u"F_TIMEGOODSCOUNT"_s)->AsCurrency(), Currency(2));
    // F_VALUE keeps the price of one count, 80, and is not multiplied by the two counts claimed.
    EXPECT_EQ(list.FieldByName(u"F_VALUE"_s)->AsCurrency(), Currency(80));
    // The card still holds 5 counts: the claim lives in the payment list alone until the commit.
    EXPECT_EQ(stored(u"SELECT F_AMOUNT FROM T_MEMBERBYTIME WHERE F_ID = 'MT1'"_s), Currency(5));

    // Five left, two claimed: four more are refused, three pass.
    EXPECT_FALSE(TCashProMemberPayments::PayByTimes(host, u"C2"_s, u"G1"_s, u"足浴"_s,
                                                    Currency(4), false, {}, member));
    // The counts claimed in the list are taken off the stored ones: 5 - 2 = 3 left, fewer than the
    // 4 asked for.
    EXPECT_EQ(box.lastText(), u"会员[M1|张三]项目[足浴]剩余次数3, 不足4次"_s);
    // Asking for exactly the 3 that are left passes, so the limit itself is allowed.
    EXPECT_TRUE(TCashProMemberPayments::PayByTimes(host, u"C2"_s, u"G1"_s, u"足浴"_s,
                                                   Currency(3), false, {}, member));

    // A line with a coupon is refused; a line paid by counts already is the removal.
    list.Append();
    list.FieldByName(u"F_ID"_s)->SetAsString(u"TK1"_s);
    list.FieldByName(u"F_PAYID"_s)->SetAsString(u"PAY1"_s);
    list.FieldByName(u"F_NAME"_s)->SetAsString(u"用券"_s);
    // Type 4 is a coupon row; tied to line C3, it blocks payment by counts for that line.
    list.FieldByName(u"F_TYPE"_s)->SetAsInteger(4);
    list.FieldByName(u"F_CONSUMEID"_s)->SetAsString(u"C3"_s);
    list.Post();
    ASSERT_TRUE(save());
    EXPECT_FALSE(TCashProMemberPayments::PayByTimes(host, u"C3"_s, u"G1"_s, u"足浴"_s,
                                                    Currency(1), false, {}, member));
    EXPECT_EQ(box.lastText(), u"该项目已使用券, 请先取消券后再进行抵次操作!"_s);
    int removals = 0;
    // With the flag true the call goes to the removal callback and returns its result; the counter
    // shows that it ran once.
    EXPECT_TRUE(TCashProMemberPayments::PayByTimes(host, u"C1"_s, u"G1"_s, u"足浴"_s,
                                                   Currency(2), true,
                                                   [&] { return ++removals > 0; }, member));
    EXPECT_EQ(removals, 1);
    QStringList captions;
    EXPECT_EQ(TCashProMemberPayments::RemovalQuestion(list, captions), u"取消按次项目吗?"_s);
}

TEST_F(CashProMemberPaymentsTest, OnlyACashCouponIsCappedByTheRest)
{
    struct Case
    {
        int kind;
        int money;
        int rest;
        int capped;
    };
    // A cash coupon is worth the smaller of its money and the rest, and never less than zero: 100
    // against 60 gives 60, 30 against 60 stays 30, and 10 against -5 gives 0. The two rebate kinds
    // keep their figure even when it exceeds the rest, as 90 against 10.
    const Case cases[] = {
        {ctkCash, 100, 60, 60},       {ctkCash, 30, 60, 30},         {ctkCash, 10, -5, 0},
        {ctkBillRebate, 80, 50, 80}, {ctkSingleRebate, 90, 10, 90},
    };
    for (const Case& c : cases) {
        TCashProTicket t;
        t.TicketType = c.kind;
        t.TicketMoney = Currency(c.money);
        EXPECT_EQ(TCashProTicketPayments::Capped(t, Currency(c.rest)).TicketMoney,
                  Currency(c.capped))
            << c.kind << " " << c.money << " " << c.rest;
    }
}

TEST_F(CashProMemberPaymentsTest, CouponRowsNameTheirCouponAndChangeNoCouponBeforeTheCommit)
{
    // The record's id T1 and its printed number SN1 differ on purpose: the dialog hands over SN1,
    // and the row must keep that.
    exec(u"INSERT INTO T_TICKET (F_ID, F_SNID, F_TYPE, F_MONEY, F_OLDMONEY, F_STATE) "
         u"VALUES ('T1', 'SN1', 'M', ?, ?, 0)"_s,
         {money(100), money(100)});
    // Wraps a ready ticket as a dialog that is confirmed at once. The ticket is copied into the
    // lambda, so the caller may go on changing its own.
    auto chosen = [](TCashProTicket aTicket) {
        return [aTicket](bool, const QString&, const TCashProTicket*, TCashProTicket& oTicket) {
            oTicket = aTicket;
            return 1;
        };
    };
    TCashProTicket issued;
    issued.TicketId = u"SN1"_s;
    issued.TicketType = ctkCash;
    issued.TicketTypeName = u"抵金"_s;
    issued.TicketCount = 1;
    issued.TicketMoney = Currency(100);
    issued.TicketConsumeType = 1;
    issued.TicketTypeID = u"M"_s;
    // The coupon of 100 meets a rest of 80, so 80 is recorded in both the remark and F_MONEY.
    ASSERT_TRUE(TCashProTicketPayments::PayWholeBill(host, chosen(issued)));
    EXPECT_EQ(rows(), QStringList{u"用券:使用整单券[抵金][SN1][80元]"_s});
    list.First();
    EXPECT_EQ(list.FieldByName(u"F_TYPE"_s)->AsInteger(), 4);
    EXPECT_EQ(list.FieldByName(u"F_MONEY"_s)->AsCurrency(), Currency(80));
    EXPECT_EQ(list.FieldByName(u"F_KEYID"_s)->AsString(), u"SN1"_s);
    EXPECT_EQ(list.FieldByName(u"F_VALUE"_s)->AsCurrency(), Currency());
    QSqlQuery state = server.store().exec(u"SELECT F_STATE FROM T_TICKET WHERE F_ID = 'T1'"_s, {});
    ASSERT_TRUE(state.next());
    EXPECT_EQ(state.value(0).toInt(), 0); // still free until the commit

    // By type on a line: a coupon made out now, its id taken at recording, stored later.
    TCashProTicket byType;
    // No TicketId is set, because this coupon has no number yet. The recording gives it a
    // TicketAutoID instead.
    byType.TicketType = ctkSingleRebate;
    byType.TicketTypeName = u"单品九折"_s;
    byType.TicketCount = 1;
    byType.TicketMoney = Currency(90);
    byType.TicketConsumeType = 1;
    byType.TicketTypeID = u"S"_s;
    byType.GoodsName = u"足浴*1"_s;
    QString goodsShown;
    // The whole-bill coupon already covers the 80, so nothing is left to pay here; a single-item
    // rebate is accepted all the same.
    ASSERT_TRUE(TCashProTicketPayments::PayLine(
        host, u"C1"_s, u"足浴"_s, Currency(1),
        [&](bool aWhole, const QString& aGoods, const TCashProTicket* aOld, TCashProTicket& o) {
            // The dialog is told that it serves one line, and the null old ticket says that this
            // line has no coupon so far.
            EXPECT_FALSE(aWhole);
            EXPECT_EQ(aOld, nullptr);
            goodsShown = aGoods;
            o = byType;
            return 1;
        }));
    EXPECT_EQ(goodsShown, u"足浴*1"_s);
    TCashProTicket onLine;
    // LineTicket returns 1 and fills onLine from the list row; after the removal below it returns
    // 0.
    ASSERT_EQ(TCashProTicketPayments::LineTicket(list, u"C1"_s, onLine), 1);
    EXPECT_TRUE(onLine.TicketId.isEmpty());
    EXPECT_FALSE(onLine.TicketAutoID.isEmpty());
    EXPECT_EQ(onLine.TicketType, ctkSingleRebate);
    EXPECT_TRUE(rows().contains(u"用券:录入单品券[单品九折]*1 -> [足浴*1] [元]"_s));
    QSqlQuery tickets = server.store().exec(u"SELECT COUNT(*) FROM T_TICKET"_s, {});
    ASSERT_TRUE(tickets.next());
    // Still the seeded coupon alone: the one made out at the checkout has an id but no record in
    // T_TICKET yet.
    EXPECT_EQ(tickets.value(0).toInt(), 1);

    // The dialog confirmed with no coupon on a line that had one: the coupon goes.
    TCashProTicket none;
    const TCashProTicket* seen = nullptr;
    // The same call serves for recording and removal. What counts is the ticket the dialog
    // returns: an empty one takes the line's coupon away.
    ASSERT_TRUE(TCashProTicketPayments::PayLine(
        host, u"C1"_s, u"足浴"_s, Currency(1),
        [&](bool, const QString&, const TCashProTicket* aOld, TCashProTicket& o) {
            // The pointer is kept only to compare it with null after the call; its fields are read
            // inside the dialog, while the old ticket surely exists.
            seen = aOld;
            EXPECT_EQ(aOld->TicketAutoID, onLine.TicketAutoID);
            o = none;
            return 1;
        }));
    EXPECT_NE(seen, nullptr);
    EXPECT_EQ(TCashProTicketPayments::LineTicket(list, u"C1"_s, onLine), 0);
}

TEST_F(CashProMemberPaymentsTest, CouponsAreRefusedWithoutTheRightOnGiftsAndOnLinesWithTwo)
{
    // A dialog that must not appear: opening it fails the test, and it reports a cancel so that
    // the caller stops.
    auto never = [](bool, const QString&, const TCashProTicket*, TCashProTicket&) {
        ADD_FAILURE() << "the dialog opened";
        return 2;
    };
    withoutRight(294);
    EXPECT_FALSE(TCashProTicketPayments::PayWholeBill(host, never));
    EXPECT_EQ(box.lastText(), u"您无权使用消费券"_s);
    // Gives the rights back, one character per right, so that the refusals below come from the
    // rows and not from the missing right.
    gPopedomValue = QString(400, u'6');

    // Adds a row to the list without saving it; the single save() below sends the three together.
    auto row = [&](const QString& id, int type, const QString& line) {
        list.Append();
        list.FieldByName(u"F_ID"_s)->SetAsString(id);
        list.FieldByName(u"F_PAYID"_s)->SetAsString(u"PAY1"_s);
        list.FieldByName(u"F_TYPE"_s)->SetAsInteger(type);
        list.FieldByName(u"F_CONSUMEID"_s)->SetAsString(line);
        list.Post();
    };
    // C1 gets a gift row (type 9), and C2 gets two coupon rows (type 4). Each state refuses a
    // further coupon with its own text.
    row(u"G1"_s, 9, u"C1"_s);
    row(u"K1"_s, 4, u"C2"_s);
    row(u"K2"_s, 4, u"C2"_s);
    ASSERT_TRUE(save());
    EXPECT_FALSE(TCashProTicketPayments::PayLine(host, u"C1"_s, u"足浴"_s, Currency(1), never));
    EXPECT_EQ(box.lastText(), u"该项目已赠送, 请先取消赠送后再进行用券操作"_s);
    EXPECT_FALSE(TCashProTicketPayments::PayLine(host, u"C2"_s, u"足浴"_s, Currency(1), never));
    EXPECT_EQ(box.lastText(), u"该项目使用了多张券, 请先移除券后重新操作!"_s);
    // Confirming without a coupon is refused for the whole bill, unlike on a line that already has
    // one, where it means removal.
    EXPECT_FALSE(TCashProTicketPayments::PayWholeBill(
        host, [](bool, const QString&, const TCashProTicket*, TCashProTicket& o) {
            o = TCashProTicket();
            return 1;
        }));
    EXPECT_EQ(box.lastText(), u"未操作选择券"_s);
}

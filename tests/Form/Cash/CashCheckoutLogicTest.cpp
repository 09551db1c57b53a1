/*
 * Holds the checkout rules to their results on small in-memory datasets, with no window, server or
 * database behind them. A test builds its TClientDataSet rows by hand, passes them to
 * TInputCheckOutLogic, TPayTypeTable, TNotStartIsFreeEditLogic or TCashCheckout, and compares the
 * returned text, amount or flag. lcCheckout and lcRows rebuild a dataset from scratch, so one
 * object can serve several cases. TNotStartIsFreeEditLogic also writes back into the lines it is
 * given, so the order of steps in its test matters. The one global set here is gSystemParameter,
 * which is saved and put back.
 */
#include "Cash/CashCheckout.h"
#include "Cash/InputCheckOutLogic.h"
#include "Cash/NotStartIsFreeEditFrm.h"

#include "DateTime.h"
#include "ParameterRecord.h"
#include "dataset/ClientDataSet.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Amounts are written as text so that "0.6" or "-0.01" reaches Currency without a detour through a
// binary double.
Currency lcMoney(const char* aText)
{
    return Currency::fromString(QString::fromLatin1(aText));
}

// A checkout row of these totals.
void lcCheckout(TClientDataSet& aRow, const char* aConsume, const char* aOddment,
                const char* aTicket, const char* aRebateMoney = "0")
{
    // The split and odd-amount cases reuse one dataset, so the old rows, fields and definitions go
    // first; otherwise the columns would be defined a second time.
    aRow.Close();
    aRow.ClearFields();
    aRow.FieldDefs().clear();
    for (const char16_t* f : {u"F_CONSUME", u"F_EARNEST", u"F_REBATEMONEY", u"F_ODDMENT",
                              u"F_TICKET"})
        aRow.AddFieldDef(QString::fromUtf16(f), ftCurrency);
    aRow.CreateDataSet();
    aRow.Append();
    aRow.FieldByName(u"F_CONSUME")->SetAsCurrency(lcMoney(aConsume));
    // The deposit is an explicit zero rather than a null, so no case depends on how a missing
    // deposit is read.
    aRow.FieldByName(u"F_EARNEST")->SetAsCurrency(Currency());
    aRow.FieldByName(u"F_REBATEMONEY")->SetAsCurrency(lcMoney(aRebateMoney));
    aRow.FieldByName(u"F_ODDMENT")->SetAsCurrency(lcMoney(aOddment));
    aRow.FieldByName(u"F_TICKET")->SetAsCurrency(lcMoney(aTicket));
    aRow.Post();
}

// Every column becomes a 50-character string, amounts included, so the code under test has to
// convert them. Each row needs at least as many cells as aFields, because row[i] is read without a
// check. An empty aRows leaves an open dataset with columns and no rows.
void lcRows(TClientDataSet& aDataSet, const QStringList& aFields,
            const QList<QStringList>& aRows)
{
    aDataSet.Close();
    aDataSet.ClearFields();
    aDataSet.FieldDefs().clear();
    for (const QString& f : aFields)
        aDataSet.AddFieldDef(f, ftString, 50);
    aDataSet.CreateDataSet();
    for (const QStringList& row : aRows) {
        aDataSet.Append();
        for (int i = 0; i < aFields.size(); ++i)
            aDataSet.FieldByName(aFields[i])->SetAsString(row[i]);
        aDataSet.Post();
    }
}

} // namespace

// The amount checks of "结账&O", in their order: the first that fails speaks.
TEST(CashCheckoutLogicTest, TheEntryDialogsAmountChecksRefuseInTheirOrder)
{
    // The change is what was received minus what is due: 80 paid on 100 gives -20. The first two
    // rows put the limit between -0.01, which is refused, and 0; the next two show that an odd
    // amount equal to the limit of 5 passes and 5.5 does not.
    const struct
    {
        const char* consume;
        const char* oddment;
        const char* ticket;
        const char* change;
        int oddmentType;
        bool split;
        const char* splitSum;
        const char16_t* refused; // empty: passes
    } cases[] = {
        {"100", "0", "0", "-0.01", 0, false, "0", u"收款金额不能小于应收金额！"},
        {"100", "0", "0", "0", 0, false, "0", u""},
        {"100", "5.5", "0", "0", 0, false, "0", u"零头不能大于5"},
        {"100", "5", "0", "0", 0, false, "0", u""},
        // Coupons and odd amount against the total rounded by the odd-amount mode: a total
        // that floors to 0 is not checked, 10.6 floors to 10 and refuses 10.5 of coupons.
        {"0.6", "0.5", "0.5", "0", 1, false, "0", u""},
        {"10.6", "0", "10.5", "0", 1, false, "0", u"消费券和零头总额不能大于收款总额！"},
        {"10.6", "0", "10.5", "0", 0, false, "0", u""},
        // The split: below is the change check, above the balance check, equal passes.
        {"100", "0", "0", "-20", 0, true, "80", u"收款金额不能小于应收金额！"},
        {"100", "0", "0", "20", 0, true, "120", u"客户支付的金额不平，不能结账！应付100实付120"},
        {"100", "0", "0", "0", 0, true, "100", u""},
    };
    TClientDataSet row;
    for (const auto& c : cases) {
        lcCheckout(row, c.consume, c.oddment, c.ticket);
        // Currency(5) is the largest odd amount allowed, and it returns in the message as
        // "零头不能大于5".
        const TInputCheckOutCheck check = TInputCheckOutLogic::CheckPayMoney(
            row, lcMoney(c.change), Currency(5), c.oddmentType, c.split, lcMoney(c.splitSum));
        EXPECT_EQ(check.Message, QString::fromUtf16(c.refused)) << c.consume << "/" << c.splitSum;
        // Ok and Message must agree: a check passes exactly when it has nothing to say.
        EXPECT_EQ(check.Ok, QString::fromUtf16(c.refused).isEmpty());
    }
}

TEST(CashCheckoutLogicTest, TheSplitOffersNeitherCreditNorGiftMoneyNorW23)
{
    TClientDataSet types;
    // 微信 is listed twice on purpose, under 02 and 06, while 储值卡 and 银行卡 are missing from the input
    // although the table is expected to offer them.
    lcRows(types, {u"F_ID"_s, u"F_NAME"_s},
           {{u"01"_s, u"现金"_s}, {u"W23"_s, u"会员充值"_s}, {u"02"_s, u"微信"_s},
            {u"03"_s, u"挂账"_s}, {u"04"_s, u"储值卡赠送"_s}, {u"05"_s, u"支付宝"_s},
            {u"06"_s, u"微信"_s}});
    TPayTypeTable table;
    table.Build(&types);
    QStringList names;
    for (const TPayTypeRec& r : table.Rows())
        names << r.PayType;
    // 储值卡 and 银行卡 stand right after 现金 without a row of their own, the second 微信 is merged into
    // the first, and W23, 挂账 and 储值卡赠送 are left out.
    EXPECT_EQ(names, (QStringList{u"现金"_s, u"储值卡"_s, u"银行卡"_s, u"微信"_s, u"支付宝"_s}));
    // SetOnlyPayType puts the whole amount on one type, while Set below changes its own row and
    // leaves the others: 50 on 微信 plus 30 on 现金 gives 80.
    EXPECT_TRUE(table.SetOnlyPayType(u"微信"_s, Currency(50)));
    table.Set(u"现金"_s, Currency(30));
    EXPECT_EQ(table.Sum(), Currency(80));
    // Payments returns the rows that carry an amount, in table order, so 现金 comes first although
    // it was set last.
    ASSERT_EQ(table.Payments().size(), 2);
    EXPECT_EQ(table.Payments().first().PayType, u"现金"_s);
    // A bill type the table lacks is refused by the caller; the amounts are all 0 then.
    EXPECT_FALSE(table.SetOnlyPayType(u"挂账"_s, Currency(80)));
    EXPECT_TRUE(table.Payments().isEmpty());
}

TEST(CashCheckoutLogicTest, TheLowestDiscountComesFromTheUserAndTheCoupons)
{
    TClientDataSet users;
    lcRows(users, {u"F_USERNAME"_s, u"F_CHECKOUTREBATEMAX"_s},
           {{u"admin"_s, u"80"_s}, {u"bad"_s, u"-1"_s}});
    // A user's own limit applies when it is usable. A negative limit and an unknown user name both
    // fall back to 100.
    EXPECT_EQ(TInputCheckOutLogic::RebateMax(&users, u"admin"_s), Currency(80));
    EXPECT_EQ(TInputCheckOutLogic::RebateMax(&users, u"bad"_s), Currency(100));
    EXPECT_EQ(TInputCheckOutLogic::RebateMax(&users, u"nobody"_s), Currency(100));

    TClientDataSet tickets;
    lcRows(tickets, {u"F_FACTORTYPE"_s, u"F_MONEY"_s},
           {{u"0"_s, u"10"_s}, {u"2"_s, u"90"_s}, {u""_s, u"5"_s}, {u"1"_s, u"85"_s}});
    // Types 0 and empty count as cash: 10 + 5 = 15. The type 2 coupon of 90 enters neither result,
    // and the type 1 coupon of 85 becomes the rebate.
    TInputCheckOutCoupons c = TInputCheckOutLogic::Coupons(tickets);
    EXPECT_FALSE(c.Refused);
    EXPECT_EQ(c.Money, Currency(15)) << "cash vouchers add up, single-item discounts do not";
    EXPECT_EQ(c.Rebate, Currency(85));
    // One type 1 coupon was accepted above; a second one next to it makes the whole set refused.
    tickets.Append();
    tickets.FieldByName(u"F_FACTORTYPE")->SetAsString(u"1"_s);
    tickets.FieldByName(u"F_MONEY")->SetAsString(u"90"_s);
    tickets.Post();
    EXPECT_TRUE(TInputCheckOutLogic::Coupons(tickets).Refused);
}

// A prior checkout is held to the same day lock, shop and time as a checkout.
TEST(CashCheckoutLogicTest, TheCheckoutTimeAndShopAreChecked)
{
    // The current time is an argument of the check, so these fixed values give the same result
    // whenever the test runs.
    const TDateTime now = TDateTime::fromDateTime(QDate(2026, 12, 17), QTime(18, 0));
    const TDateTime later = TDateTime::fromDateTime(QDate(2026, 12, 17), QTime(18, 1));
    EXPECT_EQ(TInputCheckOutLogic::CheckTimeAndShop(true, false, u"总店"_s, now, now),
              u"结账时间不能在已日结时间范围,请确认结账时间是否正确!"_s);
    // With the first flag off, the second being false no longer refuses, and the shop check gets
    // its turn. A shop of one blank counts as empty.
    EXPECT_EQ(TInputCheckOutLogic::CheckTimeAndShop(false, false, u" "_s, now, now),
              u"结帐店号不允许为空!"_s);
    EXPECT_EQ(TInputCheckOutLogic::CheckTimeAndShop(true, true, u"总店"_s, later, now),
              u"结帐时间不允许比当前时间更晚!"_s);
    // A checkout time equal to now is allowed; one minute later was refused just above.
    EXPECT_TRUE(TInputCheckOutLogic::CheckTimeAndShop(true, true, u"总店"_s, now, now).isEmpty());
    EXPECT_EQ(TInputCheckOutLogic::Summary({{u"现金"_s, Currency(50)}, {u"微信"_s, Currency(30)}},
                                           u"现金"_s),
              u"现金50微信30"_s);
    // With no split payments the summary is the plain pay type, without an amount.
    EXPECT_EQ(TInputCheckOutLogic::Summary({}, u"银行卡"_s), u"银行卡"_s);
}

// Unticked, a line of 2 is charged 0 and keeps its 2; ticked on the next try it is charged 2
// again and starts; a line of 1.5 cannot be kept whole and stays charged.
TEST(CashCheckoutLogicTest, NotStartedItemsAreFreedAndChargedAgainWhole)
{
    TClientDataSet lines;
    lines.AddFieldDef(u"F_ID"_s, ftString, 20);
    lines.AddFieldDef(u"F_RECEIVEID"_s, ftString, 20);
    lines.AddFieldDef(u"F_GOODSID"_s, ftString, 20);
    lines.AddFieldDef(u"F_GoodsName"_s, ftString, 50);
    lines.AddFieldDef(u"F_GOODSTYPE1ID"_s, ftString, 20);
    lines.AddFieldDef(u"F_RoomID"_s, ftString, 20);
    lines.AddFieldDef(u"F_HandBrandID"_s, ftString, 20);
    lines.AddFieldDef(u"F_STARTDATETIME"_s, ftDateTime);
    lines.AddFieldDef(u"F_ENDDATETIME"_s, ftDateTime);
    lines.AddFieldDef(u"F_AMOUNT"_s, ftCurrency);
    lines.AddFieldDef(u"F_REMARK"_s, ftString, 50);
    // The kept quantity is an integer column, so a line of 2 fits in it and a line of 1.5 does
    // not.
    lines.AddFieldDef(u"F_NOTSTARTISFREEAMOUNT"_s, ftInteger);
    lines.CreateDataSet();
    // The hand tag stays unset, which is why the remark expected further down ends in "手牌:" with
    // nothing after it.
    const auto line = [&](const char16_t* aID, const char16_t* aType, const char* aAmount,
                          bool aStarted) {
        lines.Append();
        lines.FieldByName(u"F_ID")->SetAsString(QString::fromUtf16(aID));
        lines.FieldByName(u"F_RECEIVEID")->SetAsString(u"R1"_s);
        lines.FieldByName(u"F_GOODSID")->SetAsString(u"G"_s + QString::fromUtf16(aID));
        lines.FieldByName(u"F_GOODSTYPE1ID")->SetAsString(QString::fromUtf16(aType));
        lines.FieldByName(u"F_RoomID")->SetAsString(u"101"_s);
        lines.FieldByName(u"F_AMOUNT")->SetAsCurrency(lcMoney(aAmount));
        // A null start time is what marks a line as not started.
        if (aStarted)
            lines.FieldByName(u"F_STARTDATETIME")->SetAsDateTime(Clock::now());
        lines.Post();
    };
    line(u"L1", u"C01", "2", false);
    line(u"L2", u"C01", "1.5", false);
    line(u"L3", u"C01", "1", true);  // started: not listed
    line(u"L4", u"C02", "1", false); // another type: not listed
    TClientDataSet rows;
    TNotStartIsFreeEditLogic::CreateRows(rows);
    // An empty type list finds nothing and returns false, so the caller can tell there is nothing
    // to ask.
    EXPECT_FALSE(TNotStartIsFreeEditLogic::FillRows(lines, QString(), rows));
    // The types come as one comma-separated string. C01 brings in L1 and L2; C03 matches no line
    // and does no harm.
    ASSERT_TRUE(TNotStartIsFreeEditLogic::FillRows(lines, u"C01,C03"_s, rows));
    ASSERT_EQ(rows.RecordCount(), 2);
    rows.First();
    EXPECT_EQ(rows.FieldByName(u"F_FLAG")->AsInteger(), 1) << "ticked by default";
    EXPECT_EQ(rows.FieldByName(u"F_REMARK")->AsString(), u"接待单:R1房间:101手牌:"_s);
    const auto untickAll = [&] {
        for (rows.First(); !rows.Eof(); rows.Next()) {
            rows.Edit();
            rows.FieldByName(u"F_FLAG")->SetAsInteger(0);
            rows.Post();
        }
    };
    // Besides returning the amount, this leaves the cursor of lines on the row found. The reads of
    // other fields after a call depend on that.
    const auto amountOf = [&](const char16_t* aID) {
        lines.Locate(u"F_ID"_s, OleVariant(QString::fromUtf16(aID)));
        return lines.FieldByName(u"F_AMOUNT")->AsCurrency();
    };
    untickAll();
    // Apply returns the ids of the lines it made free. L2 was unticked too but is not among them.
    EXPECT_EQ(TNotStartIsFreeEditLogic::Apply(rows, lines), QStringList{u"L1"_s});
    EXPECT_EQ(amountOf(u"L1"), Currency());
    EXPECT_EQ(lines.FieldByName(u"F_NOTSTARTISFREEAMOUNT")->AsInteger(), 2);
    EXPECT_EQ(lines.FieldByName(u"F_REMARK")->AsString(), u"未起钟不收费"_s);
    EXPECT_TRUE(lines.FieldByName(u"F_STARTDATETIME")->IsNull());
    EXPECT_EQ(amountOf(u"L2"), lcMoney("1.5")) << "a part quantity stays charged";
    // Still on L2: since it stays charged, it is started like a ticked line.
    EXPECT_FALSE(lines.FieldByName(u"F_STARTDATETIME")->IsNull());
    // Unticked again (the checkout was not completed): the quantity kept first stays.
    untickAll();
    TNotStartIsFreeEditLogic::Apply(rows, lines);
    // Called for its cursor move alone, since Apply may have left lines on another row.
    amountOf(u"L1");
    // The amount of L1 was already 0 before this second Apply. Copying it again would have
    // replaced the kept 2 with 0 and lost the quantity to charge later.
    EXPECT_EQ(lines.FieldByName(u"F_NOTSTARTISFREEAMOUNT")->AsInteger(), 2);
    // Ticked: charged whole again and started.
    for (rows.First(); !rows.Eof(); rows.Next()) {
        rows.Edit();
        rows.FieldByName(u"F_FLAG")->SetAsInteger(1);
        rows.Post();
    }
    EXPECT_TRUE(TNotStartIsFreeEditLogic::Apply(rows, lines).isEmpty());
    // The 2 comes back from the kept quantity, as the line's own amount was 0.
    EXPECT_EQ(amountOf(u"L1"), Currency(2));
    EXPECT_FALSE(lines.FieldByName(u"F_STARTDATETIME")->IsNull());
    EXPECT_TRUE(lines.FieldByName(u"F_REMARK")->AsString().isEmpty());
}

TEST(CashCheckoutLogicTest, RemainingItemsTextsListTimeCardsAndPackageTickets)
{
    // A line belongs to the time cards when its F_TIMEMEMBERID is the member. G2 has none and must
    // stay out of the texts.
    TClientDataSet lines;
    lcRows(lines, {u"F_TIMEMEMBERID"_s, u"F_GOODSID"_s, u"F_GoodsName"_s, u"F_AMOUNT"_s},
           {{u"M1"_s, u"G1"_s, u"A"_s, u"1"_s}, {u""_s, u"G2"_s, u"X"_s, u"1"_s}});
    TClientDataSet cards;
    // The card row holds what is left: the line used 1 of G1 and 9 remain, giving "[A]1次剩9次".
    lcRows(cards, {u"F_GOODSID"_s, u"F_AMOUNT"_s}, {{u"G1"_s, u"9"_s}});
    TClientDataSet tickets;
    // Tickets are counted by row, so two rows of T1 read "剩2张".
    lcRows(tickets, {u"F_TYPE"_s, u"F_TYPENAME"_s}, {{u"T1"_s, u"B"_s}, {u"T1"_s, u"B"_s}});
    const auto [sms, weChat] =
        TCashCheckout::BuildRemainTexts(u"M1"_s, lines, &cards, &tickets, true);
    EXPECT_EQ(sms, u"<次卡>[A]1次剩9次,<套票>[B]剩2张,"_s);
    // The separators are a backslash followed by the letter n, two characters in the text, not a
    // line break.
    EXPECT_EQ(weChat, u"<次卡>\\n[A]1次剩9次\\n<套票>\\n[B]剩2张\\n"_s);
    // Without the setting no time cards; a member with neither gets empty texts.
    EXPECT_EQ(TCashCheckout::BuildRemainTexts(u"M1"_s, lines, &cards, &tickets, false).first,
              u"<套票>[B]剩2张,"_s);
    TClientDataSet none;
    lcRows(none, {u"F_TYPE"_s, u"F_TYPENAME"_s}, {});
    EXPECT_EQ(TCashCheckout::BuildRemainTexts(u"M2"_s, lines, &cards, &none, true),
              (std::pair<QString, QString>{}));
}

TEST(CashCheckoutLogicTest, TheMemberSummaryTheRebateNotesAndTheICCard)
{
    TClientDataSet client;
    client.AddFieldDef(u"F_ID"_s, ftString, 20);
    client.AddFieldDef(u"F_NAME"_s, ftString, 20);
    // Several of these rebates are left null below, which the notes have to pass over.
    for (const char16_t* f : {u"F_CANCOSTMONEY", u"F_PRESENTMONEY", u"F_ARREARAGEMONEY",
                              u"F_CREDITMONEY", u"F_INTEGRAL", u"F_GOODSREBATE",
                              u"F_SERVEREBATE", u"F_GOODSREBATE1", u"F_SERVEREBATE1",
                              u"F_SERVEREBATE2", u"F_SERVEREBATE3"})
        client.AddFieldDef(QString::fromUtf16(f), ftCurrency);
    client.AddFieldDef(u"F_LastDate"_s, ftDateTime);
    client.CreateDataSet();
    client.Append();
    client.FieldByName(u"F_ID")->SetAsString(u"A01"_s);
    client.FieldByName(u"F_NAME")->SetAsString(u"张三"_s);
    client.FieldByName(u"F_CANCOSTMONEY")->SetAsCurrency(lcMoney("432.5"));
    client.FieldByName(u"F_PRESENTMONEY")->SetAsCurrency(Currency(20));
    client.FieldByName(u"F_ARREARAGEMONEY")->SetAsCurrency(Currency());
    client.FieldByName(u"F_CREDITMONEY")->SetAsCurrency(Currency(68));
    client.FieldByName(u"F_INTEGRAL")->SetAsCurrency(Currency(12));
    client.FieldByName(u"F_GOODSREBATE")->SetAsCurrency(Currency(100));
    client.FieldByName(u"F_SERVEREBATE")->SetAsCurrency(lcMoney("85.5"));
    client.FieldByName(u"F_SERVEREBATE3")->SetAsCurrency(lcMoney("100.5"));
    client.FieldByName(u"F_LastDate")->SetAsDateTime(
        TDateTime::fromDateTime(QDate(2026, 12, 17), QTime(18, 30)));
    client.Post();

    // The last argument decides whether the gift money line appears. The lines are parted by
    // carriage returns.
    EXPECT_EQ(TCashCheckout::MemberSummary(u"储值卡"_s, client, true),
              u"卡号：A01\r姓名：张三\r余额：432.5\r赠送金额：20\r-------------\r挂账：68"_s);
    EXPECT_EQ(TCashCheckout::MemberSummary(u"挂账"_s, client, false),
              u"卡号：A01\r姓名：张三\r余额：432.5\r-------------\r挂账：68"_s);
    // A cash payment involves no member account, so it gets no summary.
    EXPECT_TRUE(TCashCheckout::MemberSummary(u"现金"_s, client, true).isEmpty());

    // The names below are global and would leak into later tests. The copy goes back right after
    // the single check that needs them.
    const TSystemParameter saved = gSystemParameter;
    gSystemParameter.GTServe = u"足疗"_s;
    gSystemParameter.GTServe3 = u"SPA"_s;
    // A rebate of exactly 100 is left out, as are the unset ones, while 100.5 is listed. Each
    // label is the service name configured for that rebate.
    EXPECT_EQ(TCashCheckout::RebateNotes(client), u" 足疗:85.5% SPA:100.5%"_s);
    gSystemParameter = saved;

    // The card text is 19 values joined by carriage returns. Numbered fillers make it visible
    // which positions the rewrite touches.
    QStringList card;
    for (int i = 1; i <= 19; ++i)
        card << u"L%1"_s.arg(i);
    // The first value is the member's number and must match F_ID for the card to be written.
    card[0] = u"A01"_s;
    const QStringList written =
        TCashCheckout::ICCardRecord(card.join(u'\r'), client, u"001"_s, lcMoney("67.5"))
            .split(u'\r');
    ASSERT_EQ(written.size(), 19);
    // L6 and L11 frame the rewritten run of balance, last date, shop and amount at indexes 6 to 9,
    // so a shift by one would show.
    EXPECT_EQ(written[5], u"L6"_s);
    EXPECT_EQ(written[6], u"432.5"_s);
    EXPECT_EQ(written[7], u"2026-12-17 18:30:00"_s);
    EXPECT_EQ(written[8], u"001"_s);
    EXPECT_EQ(written[9], u"67.5"_s);
    EXPECT_EQ(written[10], u"L11"_s);
    EXPECT_EQ(written[18], u"12"_s);
    card[0] = u"B02"_s;
    EXPECT_TRUE(TCashCheckout::ICCardRecord(card.join(u'\r'), client, u"001"_s, Currency())
                    .isEmpty())
        << "another member's card is not rewritten";
    // Text that is not a number, and empty text, still print one copy.
    for (const auto& [text, copies] : {std::pair{u"2"_s, 2}, {u"x"_s, 1}, {u""_s, 1}})
        EXPECT_EQ(TCashCheckout::PrintCopies(text), copies);
}

/*
 * Checks how the rebates of checkout, member, ticket and promotion combine into a row's F_REBATE,
 * F_REMARK and sum. A base fixture loads three goods and offers helpers for a typed checkout
 * rebate and for tickets; a second fixture derived from it registers a dataset of valid
 * promotions, which GetPromotion fills from cdsVPromotion for a given moment. Each test loads its
 * lines, runs priceAll() and reads the rows by id. Rebates are percentages of the price still to
 * be paid, so 100 means no rebate and 0 means free.
 */
#include "CashCalcFixture.h"

using namespace Qt::StringLiterals;
using namespace calctest;

namespace {

// Goods 0700 may be discounted, 0701 may not, and 0702 belongs to a type that the member rebate
// passes over. All cost 100, so for a single piece the sum due equals the rebate percentage and
// can be read off directly.
class CashCalcRebateTest : public CashCalcFixture
{
protected:
    void SetUp() override
    {
        // Overriding SetUp replaces the inherited one, so the call is needed to get the base
        // fixture's preparation, and it comes before the goods are loaded.
        CashCalcFixture::SetUp();
        goods({{{u"F_ID"_s, u"0700"_s}, {u"F_PRICE"_s, money("100")}},
               {{u"F_ID"_s, u"0701"_s}, {u"F_PRICE"_s, money("100")}, {u"F_CANREBATE"_s, 0}},
               {{u"F_ID"_s, u"0702"_s},
                {u"F_PRICE"_s, money("100")},
                {u"F_GOODSTYPENAME"_s, u"其它"_s}}});
    }
    // A checkout being built with the rebate typed by the cashier.
    void checkoutRebate(const char* aRebate)
    {
        TClientDataSet& checkout = *cds().cdsCheckOut;
        fillRows(&checkout, {{{u"F_ID"_s, u"C1"_s},
                             {u"F_TYPE"_s, u"现金"_s},
                             {u"F_USERID"_s, u"admin"_s},
                             {u"F_DATETIME"_s, moment("14:00:00")}}});
        // The rebate is not part of the loaded row but written by an edit after it, the way a
        // change made at the desk reaches the dataset.
        checkout.Edit();
        checkout.FieldByName(u"F_REBATE"_s)->SetValue(money(aRebate));
        checkout.Post();
    }
    void tickets(const QList<RowValues>& aRows)
    {
        useTickets(aRows);
    }
};

TEST_F(CashCalcRebateTest, RebatesMultiplyAndTheRemarkNamesThoseGiven)
{
    checkoutRebate("90");
    member(u"A"_s, {{u"F_SERVEREBATE"_s, money("80")}});
    lines({{{u"F_GOODSID"_s, u"0700"_s}, {u"F_PRICE"_s, money("100")}},
           {{u"F_GOODSID"_s, u"0701"_s}, {u"F_PRICE"_s, money("100")}, {u"F_CANREBATE"_s, 0}},
           {{u"F_GOODSID"_s, u"0700"_s}, {u"F_PRICE"_s, money("100")}, {u"F_ISPRESENT"_s, 1}},
           {{u"F_GOODSID"_s, u"0702"_s}, {u"F_PRICE"_s, money("100")}}});
    priceAll();
    // 90 x 80 / 100 = 72. The rebates are multiplied, not added up, which would give 70. The
    // remark lists them with the checkout rebate first.
    EXPECT_EQ(value(u"1"_s, u"F_REBATE"), cash("72"));
    EXPECT_EQ(text(u"1"_s, u"F_REMARK"), u"结账折扣(90)会员折扣(80)"_s);
    EXPECT_EQ(value(u"1"_s, u"F_GATHERINGSUM"), cash("72"));
    // Not to be discounted: no rebate, and its remark claims none.
    EXPECT_EQ(value(u"2"_s, u"F_REBATE"), cash("100"));
    EXPECT_EQ(text(u"2"_s, u"F_REMARK"), QString());
    // A gift has rebate 0, not 100, which brings its sum to 0; its mark stands at the end of the
    // remark.
    EXPECT_EQ(value(u"3"_s, u"F_REBATE"), Currency());
    EXPECT_TRUE(text(u"3"_s, u"F_REMARK").endsWith(u"[赠送]"_s));
    EXPECT_EQ(value(u"3"_s, u"F_GATHERINGSUM"), Currency());
    // A goods of no rebate class gets the checkout rebate only.
    EXPECT_EQ(value(u"4"_s, u"F_CLIENTGOODSREBATE"), cash("100"));
    EXPECT_EQ(value(u"4"_s, u"F_REBATE"), cash("90"));
}

TEST_F(CashCalcRebateTest, ADiscountTicketSwitchesTheMemberRebateOffAMoneyTicketDoesNot)
{
    member(u"A"_s, {{u"F_SERVEREBATE"_s, money("80")}});
    lines({{{u"F_GOODSID"_s, u"0700"_s}, {u"F_PRICE"_s, money("100")}},
           {{u"F_GOODSID"_s, u"0700"_s}, {u"F_PRICE"_s, money("100")}}});
    tickets({{{u"F_ID"_s, u"T1"_s}, {u"F_TYPE"_s, u"D2"_s}, {u"F_STATE"_s, 1}, {u"F_MONEY"_s, money("85.5")},
              {u"F_ConsumeID"_s, u"1"_s}},
             {{u"F_ID"_s, u"T2"_s}, {u"F_TYPE"_s, u"M"_s}, {u"F_STATE"_s, 1}, {u"F_OLDMONEY"_s, money("10")},
              {u"F_MONEY"_s, money("10")}, {u"F_ConsumeID"_s, u"2"_s}}});
    priceAll();
    EXPECT_EQ(value(u"1"_s, u"F_CLIENTGOODSREBATE"), cash("100"));
    EXPECT_EQ(value(u"1"_s, u"F_TICKETREBATE"), cash("85.5"));
    EXPECT_EQ(value(u"1"_s, u"F_REBATE"), cash("85.5"));
    EXPECT_EQ(text(u"1"_s, u"F_REMARK"), u"券折扣(85.5)"_s);
    EXPECT_EQ(value(u"2"_s, u"F_CLIENTGOODSREBATE"), cash("80"));
    EXPECT_EQ(value(u"2"_s, u"F_REBATE"), cash("80"));
    EXPECT_EQ(text(u"2"_s, u"F_REMARK"), u"会员折扣(80)券抵金(10)"_s);
    EXPECT_EQ(value(u"2"_s, u"F_TICKETMONEY"), cash("10"));
}

TEST_F(CashCalcRebateTest, AMemberWithoutMoneyGetsNoRebateWhenTheShopSaysSo)
{
    // With this switch true, a member whose F_CANCOSTMONEY is 0 gets no rebate. The typed checkout
    // rebate of 90 goes as well: the row ends at 100 with an empty remark, not at 90.
    gSystemParameter.CanHasRebateOrVIPPriceWhenNoMoney = true;
    checkoutRebate("90");
    member(u"A"_s, {{u"F_SERVEREBATE"_s, money("80")}, {u"F_CANCOSTMONEY"_s, money("0")}});
    lines({{{u"F_GOODSID"_s, u"0700"_s}, {u"F_PRICE"_s, money("100")}}});
    priceAll();
    EXPECT_EQ(value(u"1"_s, u"F_REBATE"), cash("100"));
    EXPECT_EQ(text(u"1"_s, u"F_REMARK"), QString());
}

class CashCalcPromotionTest : public CashCalcRebateTest
{
protected:
    void SetUp() override
    {
        CashCalcRebateTest::SetUp();
        // The context gets the address of a member of this fixture, so the dataset exists only as
        // long as the running test's object. Without this call no promotion applies, as
        // WithoutRegisteredPromotionsNoPromotionApplies shows.
        TCashBaseBehavior::SetPromotionCds(&valid);
    }
    void promotions(const QList<RowValues>& aRows)
    {
        QList<RowValues> rows;
        // Each row is taken by value, so the caller's list stays as it was. All seven weekday
        // flags are set, which keeps the results independent of the weekday the test clock falls
        // on; they go in front of the fields given by the test.
        for (RowValues r : aRows) {
            for (const char16_t* day : {u"F_ISMONDAYTOUSE", u"F_ISTUESDAYTOUSE",
                                        u"F_ISWEDNESDAYTOUSE", u"F_ISTHURSDAYTOUSE",
                                        u"F_ISFRIDAYTOUSE", u"F_ISSATURDAYTOUSE",
                                        u"F_ISSUNDAYTOUSE"})
                r.prepend({QString::fromUtf16(day), 1});
            rows << r;
        }
        fillRows(cds().cdsVPromotion, rows);
    }
    QStringList validAt(const char* aTime)
    {
        // GetPromotion puts the promotions that hold at this moment into valid, and the loop
        // collects their ids in dataset order. Nothing is priced here.
        TCashCalcBehavior::GetPromotion(TDateTime::fromDateTime(at(aTime)));
        QStringList ids;
        for (valid.First(); !valid.Eof(); valid.Next())
            ids << valid.FieldByName(u"F_ID"_s)->AsString();
        return ids;
    }
    TClientDataSet valid;
};

TEST_F(CashCalcPromotionTest, TimeWindowsPassMidnightAndAnInstantWindowHoldsOnlyThen)
{
    // The first window ends before it starts and therefore runs over midnight. The second starts
    // and ends at 10:00:00 and holds for that second alone, so 10:00:01 is already outside. This
    // is the opposite of the member price windows, where equal ends mean the whole day.
    promotions({{{u"F_ID"_s, u"night"_s},
                 {u"F_STARTPERIODTIME"_s, timeOfDay("22:00:00")},
                 {u"F_ENDPERIODTIME"_s, timeOfDay("02:00:00")}},
                {{u"F_ID"_s, u"ten"_s},
                 {u"F_STARTPERIODTIME"_s, timeOfDay("10:00:00")},
                 {u"F_ENDPERIODTIME"_s, timeOfDay("10:00:00")}}});
    EXPECT_EQ(validAt("23:00:00"), QStringList{u"night"_s});
    EXPECT_EQ(validAt("01:30:00"), QStringList{u"night"_s});
    EXPECT_EQ(validAt("12:00:00"), QStringList{});
    EXPECT_EQ(validAt("10:00:00"), QStringList{u"ten"_s});
    EXPECT_EQ(validAt("10:00:01"), QStringList{});
}

TEST_F(CashCalcPromotionTest, CardTypesMatchBetweenSemicolonsAndModeThreeKeepsBothRebates)
{
    const auto promotion = [](const QString& cards) {
        return RowValues{{u"F_ID"_s, u"P"_s},
                         {u"F_CARDTYPEID"_s, cards},
                         {u"F_REBATEMODE"_s, 3},
                         {u"F_SERVEREBATE"_s, money("80")},
                         {u"F_ISUSESERVEREBATE"_s, 1}};
    };
    member(u"A"_s, {{u"F_SERVEREBATE"_s, money("90")}});
    // The card type is looked for together with its semicolons: ";A;" fits type A, while ";AB;"
    // does not although it contains the letter. An empty list fits too. Where the promotion fits,
    // mode 3 multiplies both rebates, 90 x 80 / 100 = 72; otherwise the member's 90 stands alone.
    // F_ISPROMOTION is 1 in all three cases, even for the card that does not fit.
    for (const auto& [cards, want] : std::vector<std::pair<QString, const char*>>{
             {u";A;"_s, "72"}, {u";AB;"_s, "90"}, {QString(), "72"}}) {
        promotions({promotion(cards)});
        lines({{{u"F_GOODSID"_s, u"0700"_s},
                {u"F_PRICE"_s, money("100")},
                {u"F_STARTDATETIME"_s, moment("13:00:00")}}});
        priceAll();
        EXPECT_EQ(value(u"1"_s, u"F_REBATE"), cash(want)) << cards.toStdString();
        EXPECT_EQ(value(u"1"_s, u"F_ISPROMOTION"), Currency(1)) << cards.toStdString();
    }
    // Dates and weekday fit, the time of day does not: the row still shows a promotion.
    RowValues late = promotion(u";A;"_s);
    late += {{u"F_STARTPERIODTIME"_s, timeOfDay("20:00:00")},
             {u"F_ENDPERIODTIME"_s, timeOfDay("21:00:00")}};
    promotions({late});
    // The line from the last pass is priced again without being reloaded. It stood at 72, so the
    // rebate of the promotion has to be taken back to reach 90.
    priceAll();
    EXPECT_EQ(value(u"1"_s, u"F_REBATE"), cash("90"));
    EXPECT_EQ(value(u"1"_s, u"F_ISPROMOTION"), Currency(1));
}

TEST_F(CashCalcRebateTest, WithoutRegisteredPromotionsNoPromotionApplies)
{
    // The promotion is in the table, but neither this test nor its fixture's SetUp calls
    // SetPromotionCds, so its 50 must not show up in the row.
    fillRows(cds().cdsVPromotion, {{{u"F_ID"_s, u"P"_s},
                                    {u"F_ISWEDNESDAYTOUSE"_s, 1},
                                    {u"F_REBATEMODE"_s, 0},
                                    {u"F_SERVEREBATE"_s, money("50")},
                                    {u"F_ISUSESERVEREBATE"_s, 1}}});
    lines({{{u"F_GOODSID"_s, u"0700"_s}, {u"F_PRICE"_s, money("100")}}});
    priceAll();
    EXPECT_EQ(value(u"1"_s, u"F_REBATE"), cash("100"));
    EXPECT_EQ(value(u"1"_s, u"F_ISPROMOTION"), Currency());
}

} // namespace

namespace {

TEST_F(CashCalcRebateTest, TicketsForEveryRowAndForTheBill)
{
    // F_FACTORTYPE decides how a ticket counts: 0 is money, 1 a discount on the whole bill, 2 a
    // discount on one item.
    fillRows(modules.Base().cdsT_TICKETTYPE, {{{u"F_ID"_s, u"M"_s}, {u"F_FACTORTYPE"_s, 0}},
                                              {{u"F_ID"_s, u"D1"_s}, {u"F_FACTORTYPE"_s, 1}},
                                              {{u"F_ID"_s, u"D2"_s}, {u"F_FACTORTYPE"_s, 2}}});
    lines({{{u"F_GOODSID"_s, u"0700"_s}, {u"F_PRICE"_s, money("100")}},
           {{u"F_GOODSID"_s, u"0700"_s}, {u"F_PRICE"_s, money("100")}}});
    // A discount ticket for one item without an item applies to every row.
    useTickets({{{u"F_ID"_s, u"T1"_s}, {u"F_TYPE"_s, u"D2"_s}, {u"F_MONEY"_s, money("90")}}});
    priceAll();
    EXPECT_EQ(value(u"1"_s, u"F_REBATE"), cash("90"));
    EXPECT_EQ(value(u"2"_s, u"F_REBATE"), cash("90"));

    // A discount on the whole bill: with IsWithTicketBrowse off the receive's money tickets
    // do not count, and the row's own money ticket gives way to the discount.
    useTickets({{{u"F_ID"_s, u"T1"_s}, {u"F_TYPE"_s, u"D1"_s}, {u"F_MONEY"_s, money("80")}},
                {{u"F_ID"_s, u"T2"_s}, {u"F_TYPE"_s, u"M"_s}, {u"F_OLDMONEY"_s, money("30")},
                 {u"F_MONEY"_s, money("30")}, {u"F_ConsumeID"_s, u"1"_s},
                 {u"F_RECEIVEID"_s, u"R1"_s}}});
    Currency rate;
    TCashCalcBehavior::GetTicketInfo(rate);
    EXPECT_EQ(rate, cash("80"));
    // Both outputs start at values the call must overwrite, 1 and 7, so the zeros checked below
    // come from the call and are not left over.
    Currency moneyOfReceive(1);
    int mode = 7;
    TCashCalcBehavior::GetReceiveTicketMoney(u"R1"_s, moneyOfReceive, mode, Currency(100));
    EXPECT_EQ(moneyOfReceive, Currency());
    EXPECT_EQ(mode, 0);
    priceAll();
    EXPECT_EQ(value(u"1"_s, u"F_TICKETMONEY"), Currency());
    EXPECT_EQ(value(u"1"_s, u"F_REBATE"), cash("80"));
    EXPECT_EQ(text(u"1"_s, u"F_REMARK"), u"券折扣(80)"_s);
    // The same tickets and the same call, with only the switch changed: now the 30 of T2, which
    // carries the id R1, is counted.
    gSystemParameter.IsWithTicketBrowse = true;
    TCashCalcBehavior::GetReceiveTicketMoney(u"R1"_s, moneyOfReceive, mode, Currency(100));
    EXPECT_EQ(moneyOfReceive, cash("30"));
}

} // namespace

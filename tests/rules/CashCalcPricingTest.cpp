/*
 * Prices small bills through TCashCalcBehavior and compares the row fields it writes with sums
 * worked out by hand. Goods, lines, tickets and the member are loaded into the datasets behind
 * cds(), a pricing call runs over them, and value() or text() reads a field of the row with the
 * given id; lines loaded without an id are read back as 1, 2, 3 in the order given. Results depend
 * on switches in gSystemParameter and on what an earlier pricing in the same test left in the
 * rows, so the order of steps matters. The last two tests work on the static context of
 * TCashBaseBehavior and reset it at both ends.
 */
#include "CashCalcFixture.h"

using namespace Qt::StringLiterals;
using namespace calctest;

namespace {

using CashCalcPricingTest = CashCalcFixture;

// Goods 0100 is timed by the price: 30 minutes at 50, then 20 per begun 15 minutes; 0101 is
// the same timed by the quantity, 0102 has 10 free minutes.
void timedGoods(CashCalcFixture& f)
{
    // The free minutes come in as text and go through toInt, which gives 0 for text that is no
    // number, so a typing slip here would silently make goods without free minutes.
    const auto timed = [](const QString& id, int timing, const char* free) {
        return RowValues{{u"F_ID"_s, id},
                         {u"F_PRICE"_s, money("50")},
                         {u"F_TIMINGTYPE"_s, timing},
                         {u"F_STARTTIMES"_s, money("30")},
                         {u"F_STARTTIMESPRICE"_s, money("50")},
                         {u"F_TIMES"_s, money("15")},
                         {u"F_TIMESPRICE"_s, money("20")},
                         {u"F_TIMEKEEPING"_s, QString::fromLatin1(free).toInt()}};
    };
    f.goods({timed(u"0100"_s, 1, "0"), timed(u"0101"_s, 2, "0"), timed(u"0102"_s, 1, "10")});
}

TEST_F(CashCalcPricingTest, TimedGoodsAreChargedByBegunUnitsAfterTheirStart)
{
    timedGoods(*this);
    struct Case
    {
        const char* name;
        QString goods;
        const char* end;
        RowValues extra;
        const char16_t* field;
        const char* want;
    };
    // Worked from a 13:00 start: 40 minutes are 10 past the first 30, one begun unit, 50 + 20 =
    // 70; 50 minutes are 20 past, two begun units, 50 + 2 x 20 = 90. Timed by quantity, the same
    // 90 lands in F_AMOUNT, negative when the line names a row it returns. Eight minutes lie
    // within the 10 free ones and cost 0. The checks after the loop read the row left by the last
    // case, so timeCardNeverTimed has to stay last.
    const std::vector<Case> cases = {
        {"twentyMinutes", u"0100"_s, "13:20:00", {}, u"F_PRICE", "50"},
        {"fortyMinutes", u"0100"_s, "13:40:00", {}, u"F_PRICE", "70"},
        {"fiftyMinutes", u"0100"_s, "13:50:00", {}, u"F_PRICE", "90"},
        {"fiftyMinutesByQuantity", u"0101"_s, "13:50:00", {}, u"F_AMOUNT", "90"},
        {"returnByQuantity",
         u"0101"_s,
         "13:50:00",
         {{u"F_BACKCONSUMEID"_s, u"9"_s}},
         u"F_AMOUNT",
         "-90"},
        {"withinFreeMinutes", u"0102"_s, "13:08:00", {}, u"F_PRICE", "0"},
        {"giftNeverTimed", u"0100"_s, "13:50:00", {{u"F_ISPRESENT"_s, 1}}, u"F_PRICE", "12"},
        {"timeCardNeverTimed", u"0100"_s, "13:50:00", {{u"F_ISTIME"_s, 1}}, u"F_PRICE", "12"},
    };
    for (const Case& c : cases) {
        // The line's own price of 12 differs from the goods' 50 and from each timed result, so a
        // 12 afterwards proves that the timing left the line alone.
        RowValues row = {{u"F_GOODSID"_s, c.goods},
                         {u"F_PRICE"_s, money("12")},
                         {u"F_STARTDATETIME"_s, moment("13:00:00")},
                         {u"F_ENDDATETIME"_s, moment(c.end)}};
        row += c.extra;
        lines({row});
        priceAll();
        EXPECT_EQ(value(u"1"_s, c.field), cash(c.want)) << c.name;
    }
    // A time-card line owes nothing: its card pays it.
    EXPECT_EQ(value(u"1"_s, u"F_RECEIVABLESUM"), Currency());
    EXPECT_EQ(value(u"1"_s, u"F_GATHERINGSUM"), Currency());
}

TEST_F(CashCalcPricingTest, PeriodsAndMemberPriceWindowsPassMidnight)
{
    gSystemParameter.IsUserGoodsTime = true;
    gSystemParameter.IsUseMultipleStartTimePrice = true;
    gSystemParameter.MultipleStartTimePriceType = 1;
    goods({{{u"F_ID"_s, u"0200"_s}, {u"F_PRICE"_s, money("60")}}});
    // The end lies before the start, so the window runs over midnight: 23:30 and 01:00 fall inside
    // and give 88, while 03:00 is past the end and leaves the goods' price of 60.
    fillRows(cds().cdsGoodsTime, {{{u"F_GOODSID"_s, u"0200"_s},
                                   {u"F_STARPERIODTTIME"_s, timeOfDay("22:00:00")},
                                   {u"F_ENDPERIODTIME"_s, timeOfDay("02:00:00")},
                                   {u"F_STARTTIMESPRICE"_s, money("88")}}});
    for (const auto& [start, want] : std::vector<std::pair<const char*, const char*>>{
             {"23:30:00", "88"}, {"01:00:00", "88"}, {"03:00:00", "60"}}) {
        lines({{{u"F_GOODSID"_s, u"0200"_s},
                {u"F_PRICE"_s, money("60")},
                {u"F_STARTDATETIME"_s, moment(start)}}});
        priceAll();
        EXPECT_EQ(value(u"1"_s, u"F_PRICE"), cash(want)) << start;
    }

    // Member prices by the receive's time of day: 20:00 to 06:00, and a window whose start
    // equals its end, which holds all day.
    gSystemParameter.IsUserGoodsTime = false;
    member(u"A"_s, {}, {{u"F_ISVIPPRICEBYNOCASH"_s, 1}, {u"F_ISVIPPRICE"_s, 1}});
    goods({{{u"F_ID"_s, u"0201"_s}, {u"F_PRICE"_s, money("60")}, {u"F_VIPPRICE"_s, money("50")}},
           {{u"F_ID"_s, u"0202"_s}, {u"F_PRICE"_s, money("60")}, {u"F_VIPPRICE"_s, money("50")}}});
    // The window price of 40 or 30 stands beside a general member price of 50 on the goods. Goods
    // 0201 gets 40 at 05:00, but at 13:00 it falls back to the 50, not to the full 60. Goods 0202
    // gets 30 at both times.
    fillRows(cds().cdsVClientPrice, {{{u"F_GOODSID"_s, u"0201"_s},
                                      {u"F_CARDTYPEID"_s, u"A"_s},
                                      {u"F_STARTTIME"_s, timeOfDay("20:00:00")},
                                      {u"F_ENDTIME"_s, timeOfDay("06:00:00")},
                                      {u"F_VIPPRICE"_s, money("40")}},
                                     {{u"F_GOODSID"_s, u"0202"_s},
                                      {u"F_CARDTYPEID"_s, u"A"_s},
                                      {u"F_STARTTIME"_s, timeOfDay("10:00:00")},
                                      {u"F_ENDTIME"_s, timeOfDay("10:00:00")},
                                      {u"F_VIPPRICE"_s, money("30")}}});
    for (const auto& [received, want201] : std::vector<std::pair<const char*, const char*>>{
             {"05:00:00", "40"}, {"13:00:00", "50"}}) {
        // Edit works on the current row, so the cursor is put on the receive first. Its F_DATETIME
        // is what the two member price windows are tested against; the lines carry no time here.
        cds().cdsReceive->First();
        cds().cdsReceive->Edit();
        cds().cdsReceive->FieldByName(u"F_DATETIME"_s)->SetValue(moment(received));
        cds().cdsReceive->Post();
        lines({{{u"F_GOODSID"_s, u"0201"_s}, {u"F_PRICE"_s, money("60")}},
               {{u"F_GOODSID"_s, u"0202"_s}, {u"F_PRICE"_s, money("60")}}});
        priceAll();
        EXPECT_EQ(value(u"1"_s, u"F_PRICE"), cash(want201)) << received;
        // The flag is 1 at 13:00 too: it marks that a member price was taken, whether from a
        // window or from the goods.
        EXPECT_EQ(value(u"1"_s, u"F_ISTOGO"), Currency(1)) << received;
        EXPECT_EQ(value(u"2"_s, u"F_PRICE"), cash("30")) << received;
    }
    // Without the member the member price is withdrawn.
    cds().cdsClient->Close();
    priceAll();
    EXPECT_EQ(value(u"1"_s, u"F_PRICE"), cash("60"));
    EXPECT_EQ(value(u"1"_s, u"F_ISTOGO"), Currency());
}

TEST_F(CashCalcPricingTest, SumsOfFreeUntilStartedReservedAndMissingGoods)
{
    // The setting is a comma-separated list of goods types. Goods 0300 has the second entry, S2,
    // so a comparison with the whole text would miss it.
    gShopWorkerQueueParameter.NotStartIsFreedGoodType = u"S1,S2"_s;
    goods({{{u"F_ID"_s, u"0300"_s}, {u"F_PRICE"_s, money("80")}, {u"F_GOODSTYPE1ID"_s, u"S2"_s}},
           {{u"F_ID"_s, u"0301"_s},
            {u"F_PRICE"_s, money("80")},
            {u"F_COST"_s, money("10")},
            {u"F_COSTTYPE"_s, u"%"_s}}});
    lines({{{u"F_GOODSID"_s, u"0300"_s}, {u"F_PRICE"_s, money("80")}},
           {{u"F_GOODSID"_s, u"0301"_s},
            {u"F_PRICE"_s, money("80")},
            {u"F_ISONLINEDESTINE"_s, 1},
            {u"F_DESTINEPRICE"_s, money("100")}},
           {{u"F_GOODSID"_s, u"0301"_s},
            {u"F_PRICE"_s, money("120")},
            {u"F_ISONLINEDESTINE"_s, 1},
            {u"F_DESTINEPRICE"_s, money("100")}},
           {{u"F_GOODSID"_s, u"0301"_s},
            {u"F_PRICE"_s, money("120")},
            {u"F_ISONLINEDESTINE"_s, 1},
            {u"F_DESTINEPRICE"_s, money("100")},
            {u"F_DESTINEGOODSID"_s, u"0301"_s}},
           {{u"F_GOODSID"_s, u"0399"_s}, {u"F_PRICE"_s, money("7")}, {u"F_COST"_s, money("3")}}});
    priceAll();
    // Not started: free, yet its price stays.
    EXPECT_EQ(value(u"1"_s, u"F_PRICE"), cash("80"));
    EXPECT_EQ(value(u"1"_s, u"F_GATHERINGSUM"), Currency());
    EXPECT_EQ(value(u"1"_s, u"F_RECEIVABLESUM"), Currency());
    EXPECT_EQ(value(u"2"_s, u"F_PRICE"), cash("100"));
    // The cost type "%" makes F_COST a share of the price found in the same run: the line was
    // loaded at 80, which would have given 8.
    EXPECT_EQ(value(u"2"_s, u"F_COST"), cash("10")); // 10 % of 100
    EXPECT_EQ(value(u"3"_s, u"F_PRICE"), cash("120"));
    EXPECT_EQ(value(u"4"_s, u"F_PRICE"), cash("100"));
    // A goods missing from the list keeps its price and cost.
    EXPECT_EQ(value(u"5"_s, u"F_PRICE"), cash("7"));
    EXPECT_EQ(value(u"5"_s, u"F_COST"), cash("3"));
    EXPECT_EQ(value(u"5"_s, u"F_GATHERINGSUM"), cash("7"));
}

TEST_F(CashCalcPricingTest, ThirdsAtARebateOfThirtyThreeMatchAnExactDecimalReference)
{
    goods({{{u"F_ID"_s, u"0400"_s}, {u"F_PRICE"_s, money("33.3333")}}});
    lines({{{u"F_GOODSID"_s, u"0400"_s}, {u"F_PRICE"_s, money("33.3333")}, {u"F_REBATE"_s, money("33")}},
           {{u"F_GOODSID"_s, u"0400"_s}, {u"F_PRICE"_s, money("33.3333")}, {u"F_REBATE"_s, money("33")}},
           {{u"F_GOODSID"_s, u"0400"_s}, {u"F_PRICE"_s, money("33.3333")}, {u"F_REBATE"_s, money("33")}}});
    // The summing step is called directly, without the rest of priceAll().
    TCashCalcBehavior::CalcConsumeSumPrice(u"-1"_s, false);
    // 33.3333 x 33 / 100 = 10.999989, kept to 4 decimals half to even: 11.0000.
    const __int128 exact = __int128(333333) * 33; // ten-thousandths x 100
    // The division cuts off, so the remainder decides the rounding: 333333 x 33 = 10999989 gives
    // 109999 and remainder 89, above 50, hence 110000. A remainder of exactly 50 goes up only from
    // an odd unit.
    __int128 unit = exact / 100;
    if (exact % 100 > 50 || (exact % 100 == 50 && unit % 2 != 0))
        ++unit;
    Currency total;
    for (const QString& id : {u"1"_s, u"2"_s, u"3"_s})
        total += value(id, u"F_GATHERINGSUM");
    // fromRaw takes ten-thousandths, so 3 x 110000 = 330000 stands for 33.0000. Each row is
    // rounded before the rows are added, and the reference does the same.
    EXPECT_EQ(total, Currency::fromRaw(std::int64_t(unit * 3)));
    EXPECT_EQ(total, cash("33"));

    // Amounts near the 13 digits of the sums stay exact.
    lines({{{u"F_GOODSID"_s, u"0400"_s}, {u"F_PRICE"_s, money("9999999.99")}, {u"F_AMOUNT"_s, money("999999")}}});
    // The product is 9999999.99 x 1000000 less 9999999.99, that is 9999989990000.01. Counted in
    // ten-thousandths this is about 10^17, past the 2^53 up to which a double holds each whole
    // number, so a detour over floating point could lose the last cent. The line's own price is
    // summed, not the goods' 33.3333.
    TCashCalcBehavior::CalcConsumeSumPrice(u"-1"_s, false);
    EXPECT_EQ(value(u"1"_s, u"F_GATHERINGSUM"), cash("9999989990000.01"));
    EXPECT_EQ(value(u"1"_s, u"F_RECEIVABLESUM"), cash("9999989990000.01"));
}

TEST_F(CashCalcPricingTest, TicketMoneyIsSpreadOverTheRowsTicketsFirstOnesFirst)
{
    // F_OLDMONEY is the ticket's full value and F_MONEY the part put to use. Both start equal; the
    // pricing may lower F_MONEY.
    useTickets({{{u"F_ID"_s, u"T1"_s}, {u"F_TYPE"_s, u"M"_s}, {u"F_STATE"_s, 1}, {u"F_OLDMONEY"_s, money("30")},
               {u"F_MONEY"_s, money("30")}, {u"F_ConsumeID"_s, u"1"_s}},
              {{u"F_ID"_s, u"T2"_s}, {u"F_TYPE"_s, u"M"_s}, {u"F_STATE"_s, 1}, {u"F_OLDMONEY"_s, money("50")},
               {u"F_MONEY"_s, money("50")}, {u"F_ConsumeID"_s, u"1"_s}}});
    goods({{{u"F_ID"_s, u"0500"_s}, {u"F_PRICE"_s, money("60")}}});
    lines({{{u"F_GOODSID"_s, u"0500"_s}, {u"F_PRICE"_s, money("60")}}});
    priceAll();
    // The lookup moves the cursor of the shared ticket dataset, so code added after a call must
    // not count on the ticket row it stood on before.
    const auto ticket = [this](const QString& id) {
        cds().cdsTicketEdit->Locate(u"F_ID"_s, OleVariant(id));
        return cds().cdsTicketEdit->FieldByName(u"F_MONEY"_s)->AsCurrency();
    };
    EXPECT_EQ(value(u"1"_s, u"F_TICKETMONEY"), cash("60"));
    // The tickets are worth 30 + 50 = 80 against a row of 60. The surplus of 20 comes off the
    // first one, 30 - 20 = 10, and the second keeps its 50. The remark still names the full 80.
    EXPECT_EQ(ticket(u"T1"_s), cash("10"));
    EXPECT_EQ(ticket(u"T2"_s), cash("50"));
    EXPECT_EQ(text(u"1"_s, u"F_REMARK"), u"券抵金(80)"_s);
    // The bill's ticket money never exceeds what is due after rebates, nor goes below 0.
    consume().SetAggregatesActive(true);
    EXPECT_EQ(TCashCalcBehavior::GetCheckOutTicketMoney(Currency()), cash("60"));

    // A bigger row takes the tickets' full values back.
    to(u"1"_s);
    consume().Edit();
    consume().FieldByName(u"F_AMOUNT"_s)->SetAsCurrency(Currency(2));
    consume().Post();
    // Two pieces at 60 make 120, more than the tickets' 80, so nothing has to be cut. T1 stood at
    // 10 after the first run and can get back to 30 only through F_OLDMONEY.
    TCashCalcBehavior::CalcConsumeSumPrice(u"-1"_s, false);
    EXPECT_EQ(ticket(u"T1"_s), cash("30"));
    EXPECT_EQ(value(u"1"_s, u"F_TICKETMONEY"), cash("80"));
}

// The tickets of each line are worked out once per state of the tickets: one bound, moved
// or removed between two pricings counts for the line it is on at the second.
TEST_F(CashCalcPricingTest, TicketsChangedBetweenPricingsCountWhereTheyAreNow)
{
    useTickets({{{u"F_ID"_s, u"T1"_s}, {u"F_TYPE"_s, u"M"_s}, {u"F_STATE"_s, 1}, {u"F_OLDMONEY"_s, money("30")},
                 {u"F_MONEY"_s, money("30")}, {u"F_ConsumeID"_s, u"1"_s}}});
    goods({{{u"F_ID"_s, u"0500"_s}, {u"F_PRICE"_s, money("60")}}});
    lines({{{u"F_GOODSID"_s, u"0500"_s}, {u"F_PRICE"_s, money("60")}},
           {{u"F_GOODSID"_s, u"0500"_s}, {u"F_PRICE"_s, money("60")}}});
    priceAll();
    EXPECT_EQ(value(u"1"_s, u"F_TICKETMONEY"), cash("30"));
    EXPECT_EQ(value(u"2"_s, u"F_TICKETMONEY"), cash("0"));

    TClientDataSet& tickets = *cds().cdsTicketEdit;
    tickets.Append();
    for (const auto& [field, v] : RowValues{{u"F_ID"_s, u"T2"_s}, {u"F_TYPE"_s, u"M"_s}, {u"F_STATE"_s, 1},
                                            {u"F_OLDMONEY"_s, money("20")}, {u"F_MONEY"_s, money("20")},
                                            {u"F_ConsumeID"_s, u"2"_s}})
        tickets.FieldByName(field)->SetValue(v);
    tickets.Post();
    priceAll();
    EXPECT_EQ(value(u"1"_s, u"F_TICKETMONEY"), cash("30"));
    EXPECT_EQ(value(u"2"_s, u"F_TICKETMONEY"), cash("20"));

    ASSERT_TRUE(tickets.Locate(u"F_ID"_s, OleVariant(u"T1"_s)));
    tickets.Edit();
    tickets.FieldByName(u"F_ConsumeID"_s)->SetAsString(u"2"_s);
    tickets.Post();
    priceAll();
    EXPECT_EQ(value(u"1"_s, u"F_TICKETMONEY"), cash("0"));
    EXPECT_EQ(value(u"2"_s, u"F_TICKETMONEY"), cash("50"));

    // ASSERT stops the test if the ticket is not found; otherwise Delete would hit whichever
    // ticket the cursor stood on.
    ASSERT_TRUE(tickets.Locate(u"F_ID"_s, OleVariant(u"T2"_s)));
    tickets.Delete();
    priceAll();
    EXPECT_EQ(value(u"2"_s, u"F_TICKETMONEY"), cash("30"));
}

TEST_F(CashCalcPricingTest, AWholeBillRunLeavesOrdinaryPendingChangesAndASecondRunNone)
{
    goods({{{u"F_ID"_s, u"0600"_s}, {u"F_PRICE"_s, money("25")}}});
    lines({{{u"F_GOODSID"_s, u"0600"_s}, {u"F_PRICE"_s, money("25")}, {u"F_AMOUNT"_s, money("2")}},
           {{u"F_GOODSID"_s, u"0600"_s}, {u"F_PRICE"_s, money("25")}, {u"F_ISPRIOR"_s, 1}}});
    priceAll();
    // UpdateStatus answers for the current row, so the cursor has to stand on the line in
    // question.
    ASSERT_TRUE(to(u"1"_s));
    EXPECT_EQ(consume().UpdateStatus(), usModified);
    EXPECT_EQ(value(u"1"_s, u"F_GATHERINGSUM"), cash("50"));
    // A line settled by a prior checkout is left as it is.
    ASSERT_TRUE(to(u"2"_s));
    EXPECT_EQ(consume().UpdateStatus(), usUnmodified);
    // The whole dataset is compared as XML, so a second run that rewrote some field with another
    // value would show even where no single check looks at it.
    const QByteArray once = consume().XMLData();
    priceAll();
    EXPECT_EQ(consume().XMLData(), once);
}

// A line loaded as "may be discounted" whose item may not be: the pricing takes the flag
// from the item, and the line loses the member's rebate in that same run, not only when it is
// priced again.
TEST_F(CashCalcPricingTest, AnItemThatMayNotBeDiscountedLosesItsRebateAtTheFirstPricing)
{
    member(u"A"_s, {{u"F_SERVEREBATE"_s, money("80")}});
    goods({{{u"F_ID"_s, u"0800"_s}, {u"F_PRICE"_s, money("50")}, {u"F_CANREBATE"_s, 0}},
           {{u"F_ID"_s, u"0801"_s}, {u"F_PRICE"_s, money("50")}}});
    lines({{{u"F_GOODSID"_s, u"0800"_s}, {u"F_PRICE"_s, money("50")}},
           {{u"F_GOODSID"_s, u"0801"_s}, {u"F_PRICE"_s, money("50")}}});
    priceAll();
    EXPECT_EQ(value(u"1"_s, u"F_CANREBATE"), Currency());
    EXPECT_EQ(value(u"1"_s, u"F_REBATE"), cash("100"));
    EXPECT_EQ(value(u"1"_s, u"F_GATHERINGSUM"), cash("50"));
    EXPECT_EQ(text(u"1"_s, u"F_REMARK"), QString());
    EXPECT_EQ(value(u"2"_s, u"F_GATHERINGSUM"), cash("40"));
    const QByteArray once = consume().XMLData();
    priceAll();
    EXPECT_EQ(consume().XMLData(), once);
}

TEST(CashBaseBehaviorTest, TheContextKeepsWhatItCannotTake)
{
    TCashBaseBehavior::ResetContext();
    // What is set and what is read differ: 0 reads back as 2, and 2 as 0. The 7 is refused and
    // leaves the earlier mode standing, which shows because the 2 from the first call is still
    // there.
    TCashBaseBehavior::SetCutoffMode(0);
    EXPECT_EQ(TCashBaseBehavior::CutoffMode(), 2);
    TCashBaseBehavior::SetCutoffMode(7);
    EXPECT_EQ(TCashBaseBehavior::CutoffMode(), 2);
    TCashBaseBehavior::SetCutoffMode(2);
    EXPECT_EQ(TCashBaseBehavior::CutoffMode(), 0);
    EXPECT_EQ(TCashBaseBehavior::TechHeadShipIDsOf(nullptr), QString());
    TClientDataSet headships;
    fillRows(&headships, {{{u"F_ID"_s, u"01"_s}, {u"F_TYPE"_s, u"1"_s}},
                          {{u"F_ID"_s, u"02"_s}, {u"F_TYPE"_s, u"0"_s}},
                          {{u"F_ID"_s, u"03"_s}, {u"F_TYPE"_s, u"1"_s}}});
    // Only rows of type 1 are taken, each in single quotes and joined by commas. Without a dataset
    // the answer is an empty string.
    EXPECT_EQ(TCashBaseBehavior::TechHeadShipIDsOf(&headships), u"'01','03'"_s);
    int counter = -10000;
    // The context keeps the address of this local counter and counts it up in place, handing out
    // the value from before the step. The checks are EXPECTs, so a failing one still lets the test
    // reach ResetContext; an ASSERT would return before it.
    TCashBaseBehavior::SetConsumeAutoIDRef(&counter);
    EXPECT_EQ(TCashBaseBehavior::NextTemporaryID(), u"-10000"_s);
    EXPECT_EQ(TCashBaseBehavior::NextTemporaryID(), u"-9999"_s);
    EXPECT_EQ(counter, -9998);
    TCashBaseBehavior::ResetContext();
}

} // namespace

namespace {

TEST(CashBaseBehaviorTest, ABillOpenedForAMomentGivesTheWindowItsContextBack)
{
    TCashBaseBehavior::ResetContext();
    TClientDataSet window;
    TClientDataSet moment;
    TClientDataSet later;
    // HoldContext comes before SetConsumeCds: it marks the state to return to, so the dataset set
    // afterwards belongs to the new holder. The three datasets outlive all calls, as the context
    // works with their addresses.
    TCashBaseBehavior::HoldContext(&window);
    TCashBaseBehavior::SetConsumeCds(&window);
    TCashBaseBehavior::HoldContext(&moment);
    TCashBaseBehavior::SetConsumeCds(&moment);
    TCashBaseBehavior::ReleaseBill(&moment);
    EXPECT_EQ(TCashBaseBehavior::ConsumeCds(), &window);
    // Out of turn: the window closes while a newer one is open, which keeps its own and
    // later falls back to what was there before both.
    TCashBaseBehavior::HoldContext(&later);
    TCashBaseBehavior::SetConsumeCds(&later);
    TCashBaseBehavior::ReleaseBill(&window);
    EXPECT_EQ(TCashBaseBehavior::ConsumeCds(), &later);
    // When later was opened, window was current, but window has been released since. Going back to
    // it would leave the context on a closed bill, so the fallback skips it and ends at the empty
    // state from before both.
    TCashBaseBehavior::ReleaseBill(&later);
    EXPECT_EQ(TCashBaseBehavior::ConsumeCds(), nullptr);
    TCashBaseBehavior::ResetContext();
}

} // namespace

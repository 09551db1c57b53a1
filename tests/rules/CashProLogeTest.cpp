/*
 * Prices small bills with TCashProLoge and compares the fields it writes on the lines: rebates,
 * unit price, sums and flags. Most tests set up members or promotions, then run bill(), pay(),
 * calc() and read the lines by number, some of them from tables of cases. Rebates are percentages
 * still to be paid and multiply, 100 meaning no discount. The tests with time windows derive from
 * the same base and run once per locale, with the locale set before any data is built.
 */
#include "CashProLogeFixture.h"

#include "Kiv.Exception.Define.h"

#include <QLocale>
#include <QRandomGenerator>

using namespace Qt::StringLiterals;
using namespace calctest;
using namespace protest;

namespace {

// Adds three goods that differ in class: G1 keeps the default service class, G2 is 其它, which gets
// no rebate from member or promotion, and G3 is 产品, which takes the product rebates. The base
// SetUp() has to run first, since the goods list is filled on top of it.
class CashProLogeTest : public CashProLogeFixture
{
protected:
    void SetUp() override
    {
        CashProLogeFixture::SetUp();
        proGoods({{{u"F_ID"_s, u"G1"_s}},
                  {{u"F_ID"_s, u"G2"_s}, {u"F_GOODSTYPENAME"_s, u"其它"_s}},
                  {{u"F_ID"_s, u"G3"_s}, {u"F_GOODSTYPENAME"_s, u"产品"_s}}});
    }
};

TEST_F(CashProLogeTest, RebatesOfThePaymentListEntries)
{
    serverMember(u"M1"_s, u"A"_s, 1, 1, cash("80"));
    // M2 has 70 where M1 has 80, so the case with two cards would show whichever member had been
    // loaded; the expected 100 shows that neither was.
    serverMember(u"M2"_s, u"B"_s, 1, 1, cash("70"));
    const struct
    {
        const char* name;
        QList<RowValues> payments;
        RowValues line;
        // The combined percentage in F_REBATE. Coupon 80 and manual 90 give 80 x 90 / 100 = 72. A
        // money coupon leaves it at 100, and so does a line that may not be discounted.
        const char* rebate;
        // Filled by a coupon for this line, not by a whole-bill coupon: the 85 case keeps 100
        // here. It records the coupon even on a line that may not be discounted, where F_REBATE
        // stays 100.
        const char* ticketRebate;
        const char* ticketMoney;
        // The member's share alone, before the manual discount: member 80 with manual 90 shows 80
        // here and 72 in F_REBATE. It is 100 when the member rebate does not apply.
        const char* memberRebate;
    } cases[] = {
        {"line coupon 80 and manual 90 on its receive",
         {coupon(2, u"1"_s, "80"), manual(u"R1"_s, "90")},
         {},
         "72",
         "80",
         "0",
         "100"},
        {"money coupon 10", {coupon(0, u"1"_s, "0", "10")}, {}, "100", "100", "10", "100"},
        {"whole-bill coupon 85 on the receive",
         {coupon(1, QString(), "85")},
         {},
         "85",
         "100",
         "0",
         "100"},
        {"one member card", {memberCard(u"M1"_s)}, {}, "80", "100", "0", "80"},
        {"two member cards load no member",
         {memberCard(u"M1"_s), memberCard(u"M2"_s)},
         {},
         "100",
         "100",
         "0",
         "100"},
        {"member rebate then manual discount",
         {memberCard(u"M1"_s), manual(u"R1"_s, "90")},
         {},
         "72",
         "100",
         "0",
         "80"},
        {"line that may not be discounted",
         {coupon(2, u"1"_s, "80"), coupon(0, u"1"_s, "0", "10"), manual(u"R1"_s, "90"),
          memberCard(u"M1"_s)},
         {{u"F_CANREBATE"_s, 0}},
         "100",
         "80",
         "10",
         "100"},
        {"manual discount of another receive",
         {manual(u"R2"_s, "90")},
         {},
         "100",
         "100",
         "0",
         "100"},
        {"coupon of another line", {coupon(2, u"2"_s, "80")}, {}, "100", "100", "0", "100"},
        // A whole-bill discount coupon switches the member rebate off.
        {"member with a whole-bill coupon",
         {memberCard(u"M1"_s), RowValues{{u"F_TYPE"_s, 4},
                                         {u"F_TICKETTYPE"_s, u"1"_s},
                                         {u"F_TICKETCONSUMETYPE"_s, u"1"_s},
                                         {u"F_RECEIVEID"_s, u"R1"_s},
                                         {u"F_REBATE"_s, money("90")}}},
         {},
         "90",
         "100",
         "0",
         "100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RowValues first = c.line;
        first.prepend({u"F_GOODSID"_s, u"G1"_s});
        bill({first, {{u"F_GOODSID"_s, u"G1"_s}}});
        pay(c.payments);
        calc();
        EXPECT_EQ(line(u"1"_s, u"F_REBATE"), cash(c.rebate));
        EXPECT_EQ(line(u"1"_s, u"F_TICKETREBATE"), cash(c.ticketRebate));
        EXPECT_EQ(line(u"1"_s, u"F_TICKETMONEY"), cash(c.ticketMoney));
        EXPECT_EQ(line(u"1"_s, u"F_CLIENTGOODSREBATE"), cash(c.memberRebate));
    }
}

TEST_F(CashProLogeTest, TheMemberPriceSwitchFollowsThePayWays)
{
    // The two switches differ, 1 without cash and 0 with cash, so reading the wrong one would fail
    // both halves of the test.
    serverMember(u"M1"_s, u"A"_s, 1, 0, cash("80"));
    bill({{{u"F_GOODSID"_s, u"G1"_s}}});
    // No cash on the bill: the card type's F_ISVIPPRICE decides.
    pay({memberCard(u"M1"_s)});
    calc();
    EXPECT_TRUE(TCashProLoge::IsNoCashPayment());
    EXPECT_TRUE(TCashProLoge::IsMemberPriceOn());
    EXPECT_EQ(TCashProLoge::CurrentMemberID(), u"M1"_s);
    EXPECT_EQ(line(u"1"_s, u"F_REBATE"), cash("80"));
    // With cash its F_ISVIPPRICEBYNOCASH, which is off: no member rebate, the VIP price stays.
    pay({memberCard(u"M1"_s), cashRow()});
    calc();
    EXPECT_FALSE(TCashProLoge::IsNoCashPayment());
    EXPECT_FALSE(TCashProLoge::IsMemberPriceOn());
    EXPECT_EQ(line(u"1"_s, u"F_REBATE"), cash("100"));
    EXPECT_EQ(line(u"1"_s, u"F_PRICE"), cash("80"));
    // The flag follows the VIP price, not the member rebate: it stays 1 although the rebate is
    // off. A bill without a member has list prices and 0 here.
    EXPECT_EQ(line(u"1"_s, u"F_ISTOGO"), Currency(1));
}

TEST_F(CashProLogeTest, GoodsOfNoRebateClassGetNeitherMemberNorPromotionRebate)
{
    serverMember(u"M1"_s, u"A"_s, 1, 1, cash("80"));
    // The service and product rebates differ, 70 and 60, so a line shows which one it took. The
    // Wednesday flag is needed because the clock stands on a Wednesday.
    fillRows(cds().cdsVPromotion, {{{u"F_ID"_s, u"P1"_s},
                                    {u"F_SERVEREBATE"_s, money("70")},
                                    {u"F_GOODSREBATE"_s, money("60")},
                                    {u"F_ISUSESERVEREBATE"_s, 1},
                                    {u"F_ISUSEGOODSREBATE"_s, 1},
                                    {u"F_ISUSECLIENTREBATE"_s, 0},
                                    {u"F_ISWEDNESDAYTOUSE"_s, 1}}});
    bill({{{u"F_GOODSID"_s, u"G1"_s}}, {{u"F_GOODSID"_s, u"G2"_s}}, {{u"F_GOODSID"_s, u"G3"_s}}});
    // The type 3 row names the promotion by its id in F_KEYID.
    pay({memberCard(u"M1"_s), {{u"F_TYPE"_s, 3}, {u"F_KEYID"_s, u"P1"_s}}});
    calc();
    // Member 80 times promotion 70 gives 56.
    EXPECT_EQ(line(u"1"_s, u"F_REBATE"), cash("56"));
    EXPECT_EQ(line(u"1"_s, u"F_PROMOTIONREBATE"), cash("70"));
    EXPECT_EQ(line(u"1"_s, u"F_ISPROMOTION"), Currency(1));
    EXPECT_EQ(line(u"2"_s, u"F_REBATE"), cash("100"));
    EXPECT_EQ(line(u"2"_s, u"F_CLIENTGOODSREBATE"), cash("100"));
    EXPECT_EQ(line(u"2"_s, u"F_PROMOTIONREBATE"), cash("100"));
    // The product class: promotion 60, the member's product rebate 100.
    EXPECT_EQ(line(u"3"_s, u"F_REBATE"), cash("60"));
}

TEST_F(CashProLogeTest, APromotionForTheMembersCardTypeGivesItsClientRebate)
{
    // A10 begins with A1, the other listed id, so the test can tell a match of the whole id
    // between semicolons from a match of its beginning.
    serverMember(u"M1"_s, u"A10"_s, 1, 1, cash("80"));
    fillRows(cds().cdsVPromotion, {{{u"F_ID"_s, u"P1"_s},
                                    {u"F_ISUSESERVEREBATE"_s, 0},
                                    {u"F_ISUSECLIENTREBATE"_s, 1},
                                    {u"F_CLIENTREBATE"_s, money("50")},
                                    {u"F_CARDTYPEID"_s, u";A1;A10;"_s},
                                    {u"F_ISWEDNESDAYTOUSE"_s, 1}}});
    bill({{{u"F_GOODSID"_s, u"G1"_s}}});
    pay({memberCard(u"M1"_s)});
    calc();
    // The promotion's 50 takes the place of the member's own 80; multiplied they would give 40. No
    // type 3 row is on this bill: the card type alone brings the rebate.
    EXPECT_EQ(line(u"1"_s, u"F_CLIENTGOODSREBATE"), cash("50"));
    // A card type whose id only begins like a listed one is not listed.
    TCashProLoge::PromotionCds()->Edit();
    // The edit goes to the promotion list held by TCashProLoge, not to cdsVPromotion. The second
    // calc() works from the edited row, so a change made to the shop's list after the first calc()
    // could not be relied on to show.
    TCashProLoge::PromotionCds()->FieldByName(u"F_CARDTYPEID"_s)->SetAsString(u";A1;"_s);
    TCashProLoge::PromotionCds()->Post();
    calc();
    EXPECT_EQ(line(u"1"_s, u"F_CLIENTGOODSREBATE"), cash("80"));
}

TEST_F(CashProLogeTest, PresentAndTimeCardLinesOweNothing)
{
    bill({{{u"F_GOODSID"_s, u"G1"_s}, {u"F_AMOUNT"_s, money("2")}},
          {{u"F_GOODSID"_s, u"G1"_s}, {u"F_AMOUNT"_s, money("2")}},
          {{u"F_GOODSID"_s, u"G1"_s}, {u"F_AMOUNT"_s, money("2")}}});
    pay({{{u"F_TYPE"_s, 9}, {u"F_CONSUMEID"_s, u"1"_s}},
         {{u"F_TYPE"_s, 8}, {u"F_CONSUMEID"_s, u"2"_s}, {u"F_CLIENTID"_s, u"T9"_s}},
         manual(u"R1"_s, "90")});
    calc();
    EXPECT_EQ(line(u"1"_s, u"F_ISPRESENT"), Currency(1));
    // A present keeps its rebate of 90 and its receivable 2 x 100 = 200; what drops to zero is the
    // sum to collect.
    EXPECT_EQ(line(u"1"_s, u"F_REBATE"), cash("90"));
    EXPECT_EQ(line(u"1"_s, u"F_RECEIVABLESUM"), cash("200"));
    EXPECT_EQ(line(u"1"_s, u"F_GATHERINGSUM"), Currency());
    EXPECT_EQ(line(u"2"_s, u"F_ISTIME"), Currency(1));
    EXPECT_EQ(lineText(u"2"_s, u"F_TIMEMEMBERID"), u"T9"_s);
    EXPECT_EQ(line(u"2"_s, u"F_GATHERINGSUM"), Currency());
    EXPECT_EQ(line(u"3"_s, u"F_ISPRESENT"), Currency());
    EXPECT_EQ(line(u"3"_s, u"F_ISTIME"), Currency());
    EXPECT_TRUE(consume->FieldByName(u"F_TIMEMEMBERID"_s)->IsNull());
    // 2 x 100 at the manual 90 percent.
    EXPECT_EQ(line(u"3"_s, u"F_GATHERINGSUM"), cash("180"));
    // No member on the bill: list prices.
    EXPECT_EQ(line(u"3"_s, u"F_PRICE"), cash("100"));
    EXPECT_EQ(line(u"3"_s, u"F_ISTOGO"), Currency());
}

TEST_F(CashProLogeTest, ProductsAreRoundedToFourDecimalsHalfToEven)
{
    // 50.5 x 33.33 / 100 = 16.83165: the half goes to the even 16.8316.
    bill({{{u"F_GOODSID"_s, u"G1"_s}, {u"F_AMOUNT"_s, money("3")}}});
    pay({coupon(2, u"1"_s, "50.5"), manual(u"R1"_s, "33.33")});
    calc();
    EXPECT_EQ(line(u"1"_s, u"F_REBATE"), cash("16.8316"));
    // The sum is built on the rounded rebate: 3 x 16.8316 = 50.4948. From the unrounded 16.83165
    // it would come to 50.49495, and rounding the half up to 16.8317 would give 50.4951.
    EXPECT_EQ(line(u"1"_s, u"F_GATHERINGSUM"), cash("50.4948"));
}

TEST_F(CashProLogeTest, AGoodsMissingFromTheListOrWithoutAVipPriceStopsThePricing)
{
    // The null overrides the 80 that proGoods() puts in front. G9 is left out of the list
    // altogether, and both cases end in the same message.
    proGoods({{{u"F_ID"_s, u"G1"_s}}, {{u"F_ID"_s, u"G4"_s}, {u"F_VIPPRICE"_s, OleVariant()}}});
    for (const QString& goods : {u"G9"_s, u"G4"_s}) {
        // No member is on the bill, so the list price would apply, yet a missing VIP price still
        // stops the calculation.
        bill({{{u"F_GOODSID"_s, goods}}});
        try {
            calc();
            // Reached when calc() returns without throwing.
            ADD_FAILURE() << goods.toStdString();
        } catch (const EKivException& e) {
            EXPECT_EQ(e.message(), u"项目系统编号:"_s + goods +
                                       u"不存在或已停用，不要继续操作，请联系系统管理员处理!"_s);
        }
    }
}

// The time-window table, the same under a station locale with a 12-hour clock.
class CashProLogeWindowTest : public CashProLogeTest,
                              public ::testing::WithParamInterface<const char*>
{
protected:
    void SetUp() override
    {
        // QLocale() yields the current default, which belongs to the whole process, so it is kept
        // for TearDown() to put back. The new default is set before the base SetUp() so that the
        // fixture's data is built under it as well.
        saved = QLocale();
        QLocale::setDefault(QLocale(QString::fromLatin1(GetParam())));
        CashProLogeTest::SetUp();
    }
    void TearDown() override
    {
        // The base is torn down while the test's locale is still in force; the old default returns
        // last.
        CashProLogeTest::TearDown();
        QLocale::setDefault(saved);
    }
    QLocale saved;
};

TEST_P(CashProLogeWindowTest, CardTypePriceWindows)
{
    // A rebate of 100 keeps the member from changing anything but the price.
    serverMember(u"M1"_s, u"A"_s, 1, 1, cash("100"));
    // Each goods falls back to the VIP price 80 when no card type row fits.
    proGoods({{{u"F_ID"_s, u"G1"_s}}, {{u"F_ID"_s, u"G2"_s}}, {{u"F_ID"_s, u"G3"_s}}});
    fillRows(
        cds().cdsVClientPrice,
        {{{u"F_GOODSID"_s, u"G1"_s},
          {u"F_CARDTYPEID"_s, u"A"_s},
          {u"F_STARTTIME"_s, timeOfDay("22:00:00")},
          {u"F_ENDTIME"_s, timeOfDay("02:00:00")},
          {u"F_VIPPRICE"_s, money("50")}},
         {{u"F_GOODSID"_s, u"G2"_s},
          {u"F_CARDTYPEID"_s, u"A"_s},
          {u"F_STARTTIME"_s, timeOfDay("10:00:00")},
          {u"F_ENDTIME"_s, timeOfDay("10:00:00")},
          {u"F_VIPPRICE"_s, money("40")}},
         {{u"F_GOODSID"_s, u"G3"_s}, {u"F_CARDTYPEID"_s, u"A"_s}, {u"F_VIPPRICE"_s, money("70")}},
         {{u"F_GOODSID"_s, u"G3"_s},
          {u"F_CARDTYPEID"_s, u"A"_s},
          {u"F_STARTTIME"_s, timeOfDay("09:00:00")},
          {u"F_ENDTIME"_s, timeOfDay("18:00:00")},
          {u"F_VIPPRICE"_s, money("30")}},
         {{u"F_GOODSID"_s, u"G3"_s},
          {u"F_CARDTYPEID"_s, u"A"_s},
          {u"F_STARTTIME"_s, timeOfDay("12:00:00")},
          {u"F_ENDTIME"_s, timeOfDay("20:00:00")},
          {u"F_VIPPRICE"_s, money("20")}},
         {{u"F_GOODSID"_s, u"G1"_s}, {u"F_CARDTYPEID"_s, u"B"_s}, {u"F_VIPPRICE"_s, money("10")}}});
    // G1's window runs over midnight and includes both ends, 22:00:00 and 02:00:00. G2's equal
    // start and end mean the whole day. For G3, 13:00 lies in both windows and takes the earlier
    // row's 30, 19:00 lies in the second alone, and 08:00 falls to the row without times. G1 at
    // 03:00 gets 80, not the 10 of card type B.
    const struct
    {
        const char* goods;
        const char* entered;
        const char* price;
    } cases[] = {
        {"G1", "23:30:00", "50"},
        {"G1", "01:15:00", "50"},
        {"G1", "03:00:00", "80"},
        {"G1", "22:00:00", "50"},
        {"G1", "02:00:00", "50"},
        {"G1", "21:59:59", "80"},
        {"G2", "15:00:00", "40"},
        {"G2", "03:00:00", "40"},
        // The first window in the copy's order wins; outside them the all-day price.
        {"G3", "13:00:00", "30"},
        {"G3", "19:00:00", "20"},
        {"G3", "08:00:00", "70"},
    };
    pay({memberCard(u"M1"_s)});
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.goods) + " " + c.entered);
        // The window is judged by the line's own entry time, not by the clock: 23:30 finds G1's
        // night price although the clock says 14:00.
        bill({{{u"F_GOODSID"_s, QString::fromLatin1(c.goods)},
               {u"F_ENTERDATETIME"_s, moment(c.entered)}}});
        calc();
        EXPECT_EQ(line(u"1"_s, u"F_PRICE"), cash(c.price));
        EXPECT_EQ(line(u"1"_s, u"F_ISTOGO"), Currency(1));
    }
}

TEST_P(CashProLogeWindowTest, PromotionDailyWindowsAndWeekdays)
{
    fillRows(cds().cdsVPromotion,
             {{{u"F_ID"_s, u"P1"_s},
               {u"F_STARTPERIODTIME"_s, timeOfDay("20:00:00")},
               {u"F_ENDPERIODTIME"_s, timeOfDay("06:00:00")},
               {u"F_ISWEDNESDAYTOUSE"_s, 1},
               {u"F_ISTHURSDAYTOUSE"_s, 1}},
              {{u"F_ID"_s, u"P2"_s},
               {u"F_STARTPERIODTIME"_s, timeOfDay("10:00:00")},
               {u"F_ENDPERIODTIME"_s, timeOfDay("10:00:00")},
               {u"F_ISWEDNESDAYTOUSE"_s, 1}},
              {{u"F_ID"_s, u"P3"_s}, {u"F_ISWEDNESDAYTOUSE"_s, 0}, {u"F_ISTHURSDAYTOUSE"_s, 0}},
              {{u"F_ID"_s, u"P4"_s},
               {u"F_ENDTIME"_s, moment("12:00:00")},
               {u"F_ISWEDNESDAYTOUSE"_s, 1}}});
    // Sets up the promotion list directly, since this test selects by GetPromotion() and never
    // runs calc().
    TCashProLoge::CreatePromotionCds();
    // P1 runs over midnight and ends at 06:00, so 05:59:59 on Thursday is in and 06:00:01 is out.
    // P2's equal ends cover that one second, unlike a card type price window, where they mean the
    // whole day. P3 has no weekday set and is never selected. P4 has no daily window but ends for
    // good at 12:00 on the 16th.
    const struct
    {
        const char* at;
        int day;
        const char* selected;
    } cases[] = {
        {"05:59:59", 17, "P1"},    {"20:00:00", 16, "P1"}, {"06:00:01", 17, ""},
        {"10:00:00", 16, "P2,P4"}, {"10:00:01", 16, "P4"}, {"13:00:00", 16, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at);
        TCashProLoge::GetPromotion(TDateTime::fromDateTime(at(c.at, c.day)));
        QStringList ids;
        TClientDataSet& selected = *TCashProLoge::PromotionCds();
        // After GetPromotion() the list shows just the selected rows. They are joined in list
        // order, so the order in "P2,P4" counts too.
        for (selected.First(); !selected.Eof(); selected.Next())
            ids << selected.FieldByName(u"F_ID"_s)->AsString();
        EXPECT_EQ(ids.join(u','), QString::fromLatin1(c.selected));
    }
    // The shop's list keeps its cursor and has no filter.
    EXPECT_FALSE(cds().cdsVPromotion->Filtered());
}

// The two TEST_P tables run under both locales; the TEST_F tests above run once, under the default
// one.
INSTANTIATE_TEST_SUITE_P(Locales, CashProLogeWindowTest, ::testing::Values("zh_CN", "en_US"));

} // namespace

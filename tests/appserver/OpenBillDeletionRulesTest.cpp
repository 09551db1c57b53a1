/*
 * Exercises the reads and checks around deleting open bills through several rule proxies, on bills
 * seeded in SetUp with helpers of the base fixture. Answers are compared by ids, row counts, error
 * counts and full message texts. Refusals come in two forms, an exception or an error count with a
 * message, and the tests pin down which call uses which. After refusals that could have touched
 * T_RECEIVE, a count on that table shows it unchanged.
 */
#include "BillMarksFixture.h"
#include "proxies/DestineRuleClient.h"
#include "proxies/ExpenseCardRuleClient.h"
#include "proxies/MicroPayRuleClient.h"
#include "proxies/ReceiveRuleClient.h"
#include "proxies/StockInDetailRuleClient.h"
#include "proxies/StorageRuleClient.h"
#include "proxies/TicketRuleClient.h"

#include "Exception.h"
#include "GetSaveAllRule.h"

using namespace Qt::StringLiterals;

namespace {

// The reads and checks around deleting an open bill, on a shop of their own (950): B1 and B2
// open, B3 settled by checkout K3.
class OpenBillDeletionRulesTest : public BillMarksTest
{
protected:
    void SetUp() override
    {
        // A skip in the base SetUp only returns from that function, so it has to be asked for here
        // before any row is written.
        BillMarksTest::SetUp();
        if (IsSkipped())
            return;
        makeShop();
        room(u"9501"_s, u"501"_s);
        bill(u"B1"_s, u"9501"_s);
        bill(u"B2"_s, QString());
        bill(u"B3"_s, u"9501"_s);
        // The checkout id is what makes B3 settled; otherwise it is seeded just like B1.
        exec(u"UPDATE T_RECEIVE SET F_CHECKOUTID = 'K3' WHERE F_ID = 'B3'"_s);
    }
    // A refunded payment gets a refund id, RF-M2 for M2, and an open one keeps NULL there.
    // F_UpdateState is 0 for both, so the refund id alone tells them apart.
    void microPay(const QString& id, const QString& checkout, const QString& shop,
                  bool refunded)
    {
        exec(u"INSERT INTO T_MICROPAY (F_ID, F_CHECKOUTID, F_SHOPID, F_UpdateState, F_REFUNDID) "
             u"VALUES (?, ?, ?, 0, ?)"_s,
             {id, checkout, shop, refunded ? QVariant(u"RF-"_s + id) : QVariant()});
    }
};

TEST_P(OpenBillDeletionRulesTest, ACheckoutIsRefundedWhenNoMobilePaymentOfItIsStillOpen)
{
    microPay(u"M1"_s, u"K1"_s, shop(), false);
    microPay(u"M2"_s, u"K2"_s, shop(), true);
    microPay(u"M3"_s, u"K4"_s, u"951"_s, false);
    // K1 still has the open M1. K9 has no payment at all and counts as refunded, as does an empty
    // checkout. K4's open payment belongs to shop 951: asked for 950 it is not seen and the answer
    // is true, while an empty shop does not narrow the search and finds it.
    const struct
    {
        const char16_t* checkout;
        const char16_t* shop;
        bool refunded;
    } cases[] = {{u"K1", u"950", false}, {u"K2", u"950", true}, {u"K9", u"950", true},
                 {u"K4", u"950", true},  {u"K4", u"", false},   {u"", u"950", true}};
    TMicroPayRuleClient p;
    for (const auto& c : cases)
        EXPECT_EQ(p.CheckCheckoutIDIsRefund(QString::fromUtf16(c.checkout),
                                            QString::fromUtf16(c.shop)),
                  c.refunded)
            << QString::fromUtf16(c.checkout).toStdString();
}

TEST_P(OpenBillDeletionRulesTest, TheCardRoadAllowsOpenBillsAndRefusesSettledOrMissingOnes)
{
    TExpenseCardRuleClient p;
    // Neither 0 nor a count, so the 0 expected below must have been set by the call.
    int errors = -5;
    QString message;
    const OleVariant cards = p.CheckAllowDeleteReceives(u"'B1','B2'"_s, errors, message);
    EXPECT_EQ(errors, 0);
    EXPECT_TRUE(message.isEmpty());
    EXPECT_EQ(rowsOf(cards), 0);
    // Nothing to report still gives a packet with no rows, not a null.
    EXPECT_FALSE(cards.isNull());
    p.CheckAllowDeleteReceives(u"'B1','B3','B7'"_s, errors, message);
    // B1 is open and adds nothing; B3 and B7 add one error and one message line each, in the order
    // of the list.
    EXPECT_EQ(errors, 2);
    EXPECT_EQ(message, u"接待单[B3]已经结帐\n接待单[B7]不存在"_s);
    // A text that is not a list of quoted ids is refused by an exception, not through the error
    // count.
    EXPECT_THROW(p.CheckAllowDeleteReceives(u"B1'); DROP TABLE T_RECEIVE; --"_s, errors, message),
                 Exception);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECEIVE WHERE F_ID = 'B1'"_s), 1);
}

TEST_P(OpenBillDeletionRulesTest, ReservationsOfABillAndOpenBillsOfSeveralShopsAreRead)
{
    // Both reservations lie in the same shop at the same hours and differ in their bill, so D1
    // alone shows the filter works on the bill.
    for (const auto& [id, receive] : {std::pair{u"D1"_s, u"B1"_s}, std::pair{u"D2"_s, u"B2"_s}})
        exec(u"INSERT INTO T_DESTINE (F_ID, F_NAME, F_DATETIME, F_USERID, F_STATE, "
             u"F_STARTDATETIME, F_ENDDATETIME, F_ISCHECKED, F_RECEIVEID, F_SHOPID) "
             u"VALUES (?, '王', ?, 'admin', '已到', ?, ?, 1, ?, ?)"_s,
             {id, at(9, 0), at(10, 0), at(11, 0), receive, shop()});
    TDestineRuleClient d;
    EXPECT_EQ(column(d.GetByReceiveID(u"B1"_s), u"F_ID"_s), QStringList{u"D1"_s});
    EXPECT_EQ(rowsOf(d.GetByReceiveID(QString())), 0);
    TReceiveRuleClient r;
    const QStringList open = column(r.GetNotCheckOutPart(u"'950','951'"_s), u"F_ID"_s);
    EXPECT_TRUE(open.contains(u"B1"_s));
    EXPECT_TRUE(open.contains(u"B2"_s));
    EXPECT_FALSE(open.contains(u"B3"_s));
    // The shop may come as a quoted list or as one bare id. Shop 951 has no bills here, so both
    // forms must give the same rows.
    EXPECT_EQ(column(r.GetNotCheckOutPart(shop()), u"F_ID"_s), open);
    TTicketRuleClient t;
    EXPECT_EQ(rowsOf(t.GetByReceiveID(u"B1"_s)), 0);
}

TEST_P(OpenBillDeletionRulesTest, StockSheetsReadAndSaveOnlyTheirOwnTables)
{
    TStockInDetailRuleClient s;
    EXPECT_EQ(rowsOf(s.GetByID(u"TAKEOUTDETAIL"_s, u"B1"_s)), 0);
    // B1 does exist in T_RECEIVE, so it is the table name that is refused, not a missing row.
    EXPECT_THROW(s.GetByID(u"T_RECEIVE"_s, u"B1"_s), Exception);
    TStorageRuleClient st;
    EXPECT_EQ(rowsOf(st.GetByMonthAndShopID(u"2026-03"_s, shop(), QString())), 0);

    // A change set naming another table is refused and saves nothing.
    TClientDataSet set;
    // A change set holds one row per table, with the name in F_Table and that table's delta in
    // F_Delta.
    set.SetData(TGetSaveAllRule::GetSaveStructure());
    set.Append();
    set.FieldByName(u"F_Table")->SetAsString(u"T_RECEIVE"_s);
    set.FieldByName(u"F_Delta")->SetValue(
        appended({{u"F_ID"_s}, {u"F_SHOPID"_s}}, {{u"B9"_s, shop()}}));
    set.Post();
    int errors = 0;
    QString message;
    // The first argument names a sheet the call accepts, yet the row inside names T_RECEIVE; the
    // check has to look at the rows, not only at the argument.
    s.SaveByAllDelta(u"TAKEOUTDETAIL"_s, set.Data(), errors, message);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(message, u"不能保存到表 T_RECEIVE"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECEIVE WHERE F_ID = 'B9'"_s), 0);
}

KIV_INSTANTIATE_FOR_DIALECTS(OpenBillDeletionRulesTest);

} // namespace

/*
 * Checks the server's rules for T_ONLINEECoupon and T_TICKET through the client proxies, in a
 * parameterised fixture. The helpers load a code's rows into a TClientDataSet, change them there
 * and send the delta back, so each refusal is judged on a change set. Outcomes are read from the
 * result or error count, from the message, and from the table itself by SQL. Rows that a save
 * would refuse are seeded by plain SQL, so setup does not depend on the rules under test.
 */
#include "DialectStore.h"

#include "GetSaveAllRule.h"
#include "proxies/AutoIDRuleClient.h"
#include "proxies/ConsumeRuleClient.h"
#include "proxies/TicketRuleClient.h"

#include "Currency.h"
#include "DefineUnt.h"
#include "dataset/ClientDataSet.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The tracking rows of online codes and the coupons made of them, as the server keeps them
// whatever a station sends.
class OnlineECouponRulesTest : public DialectPooledServerTest
{
protected:
    Store& store() { return server->server().store(); }

    OleVariant tracking(const QString& aCode)
    {
        return TTicketRuleClient().GetOnlineECouponByCode(aCode);
    }
    bool save(TClientDataSet& d, QString& oMessage)
    {
        return TTicketRuleClient().SaveOnlineECoupon(d.Delta(), oMessage);
    }
    // Appends to whatever the read returned, so the delta carries the new row alone. For a code
    // that already has a row, it is the server that must notice the second one.
    bool addRow(const QString& aID, const QString& aCode, int aDone, QString& oMessage)
    {
        TClientDataSet d;
        d.SetData(tracking(aCode));
        d.Append();
        d.FieldByName(u"F_ID")->SetAsString(aID);
        d.FieldByName(u"ticketCode")->SetAsString(aCode);
        d.FieldByName(u"isDone")->SetAsInteger(aDone);
        d.FieldByName(u"ticketType")->SetAsString(u"KivTicket"_s);
        d.Post();
        return save(d, oMessage);
    }
    // Edits the row the data set stands on after loading, so the code must already have a tracking
    // row. The note written with it says "unbound by hand".
    bool setDone(const QString& aCode, int aDone, QString& oMessage)
    {
        TClientDataSet d;
        d.SetData(tracking(aCode));
        d.Edit();
        d.FieldByName(u"isDone")->SetAsInteger(aDone);
        d.FieldByName(u"error_describe")->SetAsString(u"手动解绑"_s);
        d.Post();
        return save(d, oMessage);
    }
    // Asks the table directly, past the proxies. -1 means no row, which keeps a missing row apart
    // from a stored 0.
    int done(const QString& aCode)
    {
        QSqlQuery q =
            store().exec(u"SELECT isDone FROM T_ONLINEECoupon WHERE ticketCode = ?"_s, {aCode});
        return q.next() ? q.value(0).toInt() : -1;
    }
    // Inserts by SQL, so no save rule runs and a test can set up a coupon already used by a
    // checkout.
    void coupon(const QString& aID, const QString& aCode, int aOnline, int aState,
                const QString& aCheckout)
    {
        store().exec(u"INSERT INTO T_TICKET (F_ID, F_SNID, F_IsECoupon, F_STATE, F_CHECKOUTID, "
                     u"F_TYPE, F_SENDUSER) VALUES (?, ?, ?, ?, ?, '01', 'admin')"_s,
                     {aID, aCode, aOnline, aState, aCheckout});
    }
};

} // namespace

TEST_P(OnlineECouponRulesTest, ATrackingRowIsOnePerCodeNeverGoesAndOnlyACheckoutUsesIt)
{
    QString message;
    // Asserted, because the later refusals all work on this row and would prove nothing without
    // it.
    ASSERT_TRUE(addRow(u"E1"_s, u"C-1"_s, 0, message)) << message.toStdString();
    EXPECT_FALSE(addRow(u"E2"_s, u"C-1"_s, 0, message));
    EXPECT_TRUE(message.contains(u"已有跟踪记录"_s)) << message.toStdString();
    // C-3 has no row yet, so the one-row-per-code rule cannot be the cause here; isDone 1 on a new
    // row is.
    EXPECT_FALSE(addRow(u"E3"_s, u"C-3"_s, 1, message));
    EXPECT_TRUE(message.contains(u"只能由结账核销"_s)) << message.toStdString();
    EXPECT_FALSE(setDone(u"C-1"_s, 1, message));
    EXPECT_EQ(done(u"C-1"_s), 0);

    TClientDataSet d;
    d.SetData(tracking(u"C-1"_s));
    d.Delete();
    EXPECT_FALSE(save(d, message));
    EXPECT_TRUE(message.contains(u"不能删除"_s)) << message.toStdString();
    // Loading again drops the refused delete from the data set, so the next delta holds the
    // changed code alone.
    d.SetData(tracking(u"C-1"_s));
    d.Edit();
    d.FieldByName(u"ticketCode")->SetAsString(u"C-9"_s);
    d.Post();
    EXPECT_FALSE(save(d, message));
    d.SetData(tracking(u"C-1"_s));
    // One count covers both refusals: the row was not deleted, and it is still found under C-1.
    EXPECT_EQ(d.RecordCount(), 1);

    // A bill's save outside a checkout does not mark it used either.
    d.SetData(tracking(u"C-1"_s));
    d.Edit();
    d.FieldByName(u"isDone")->SetAsInteger(1);
    d.Post();
    // Starts at the value that means success, so the check below passes only if the call itself
    // reports an error.
    int errors = 0;
    // Starting from an empty OleVariant makes the tracking delta the only table in the bill's
    // change set, so nothing else in it can cause the error.
    TConsumeRuleClient().Save(
        TGetSaveAllRule::AppendTables(OleVariant(), {{u"T_ONLINEECoupon"_s, d.Delta()}}), errors,
        message, true);
    EXPECT_NE(errors, 0);
    EXPECT_EQ(done(u"C-1"_s), 0);
}

// All three codes start as used and differ in their coupon. C-1 is refused because its online
// coupon has state 1 and checkout K1. C-2's coupon has state 0 and no checkout, and C-3's is on K1
// but has F_IsECoupon 0, so neither holds its code back.
TEST_P(OnlineECouponRulesTest, UnbindingAUsedCodeWaitsUntilItsCouponIsOffEveryCheckout)
{
    store().exec(u"INSERT INTO T_ONLINEECoupon (F_ID, ticketCode, isDone) VALUES "
                 u"('E1', 'C-1', 1), ('E2', 'C-2', 1), ('E3', 'C-3', 1)"_s);
    coupon(u"T1"_s, u"C-1"_s, 1, 1, u"K1"_s);   // used by a checkout
    coupon(u"T2"_s, u"C-2"_s, 1, 0, QString()); // the checkout was taken back
    coupon(u"T3"_s, u"C-3"_s, 0, 1, u"K1"_s);   // a plain coupon of the same number
    QString message;
    EXPECT_FALSE(setDone(u"C-1"_s, 0, message));
    EXPECT_TRUE(message.contains(u"已用于结账"_s)) << message.toStdString();
    EXPECT_EQ(done(u"C-1"_s), 1);
    EXPECT_TRUE(setDone(u"C-2"_s, 0, message)) << message.toStdString();
    EXPECT_TRUE(setDone(u"C-3"_s, 0, message)) << message.toStdString();
    EXPECT_EQ(done(u"C-2"_s), 0);
}

TEST_P(OnlineECouponRulesTest, AnOnlineCodeMakesOneCouponOnly)
{
    // C-1 starts with an online coupon, P-1 with a plain one only.
    coupon(u"T1"_s, u"C-1"_s, 1, 0, QString());
    coupon(u"T2"_s, u"P-1"_s, 0, 0, QString());
    struct Case
    {
        QString id;
        QString code;
        int online;
        bool saved;
    };
    // The order matters, since the cases share one table: T7 gives P-1 its first online coupon,
    // and T8 is refused because T7 was saved before it.
    const Case cases[] = {{u"T5"_s, u"C-1"_s, 1, false},
                          {u"T6"_s, u"C-1"_s, 0, true}, // a printed number may repeat
                          {u"T7"_s, u"P-1"_s, 1, true}, // one online coupon of that code
                          {u"T8"_s, u"P-1"_s, 1, false}};
    for (const Case& c : cases) {
        TClientDataSet row;
        row.SetData(TTicketRuleClient().GetByAutoId(QString()));
        row.Append();
        // The key as the server hands it out; the case's id names it in the messages.
        row.FieldByName(u"F_ID")->SetAsString(
            TAutoIDRuleClient().GetNewStringIDByShop(T_TICKET, u"001"_s));
        row.FieldByName(u"F_SNID")->SetAsString(c.code);
        row.FieldByName(u"F_IsECoupon")->SetAsInteger(c.online);
        row.FieldByName(u"F_STATE")->SetAsInteger(0);
        row.FieldByName(u"F_TYPE")->SetAsString(u"01"_s);
        row.FieldByName(u"F_SENDUSER")->SetAsString(u"admin"_s);
        row.Post();
        int errors = 0;
        QString message;
        TTicketRuleClient().Save(row.Delta(), errors, message);
        EXPECT_EQ(errors == 0, c.saved) << c.id.toStdString() << ' ' << message.toStdString();
        if (!c.saved) {
            EXPECT_TRUE(message.contains(u"不能重复使用"_s)) << message.toStdString();
        }
    }
}

KIV_INSTANTIATE_FOR_DIALECTS(OnlineECouponRulesTest);

/*
 * Runs the station's pay client against the fake service in the same process, and checks its
 * settings, its list of unsaved payments and its parsing of coupon answers. Each test gets a fresh
 * fixture, so it starts with an empty folder and a service without orders or coupons. Client calls
 * go over real HTTP to the fake, and the tests then compare what the client reports with what the
 * service recorded. Both run in one thread, which works only because events are processed while
 * the client waits.
 */
#include "FakeKivPayService.h"
#include "KivPay.h"

#include "IniFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class KivPayTest : public ::testing::Test
{
protected:
    QString folder() const { return dir.path() + u'/'; }
    // Uses the same key as `service` below; if the two differ, the fake turns each request away
    // with a 403.
    TKivPayRule rule() { return TKivPayRule(u"T001"_s, u"secret-key"_s, service.base()); }

    QTemporaryDir dir;
    FakeKivPayService service{u"secret-key"_s};
};

} // namespace

TEST_F(KivPayTest, SettingsAreOffByDefaultAndTheKeyIsStoredEnciphered)
{
    EXPECT_FALSE(TKivPayRule::KivPayCheckIsUse(folder()));
    EXPECT_EQ(TKivPayRule::FromSettings(folder(), service.base()), nullptr);

    TKivPayRule::SaveKivPaySettings(folder(), true, u"T001"_s, u"secret-key"_s);
    EXPECT_TRUE(TKivPayRule::KivPayCheckIsUse(folder()));
    EXPECT_EQ(TKivPayRule::KivPayTerminalSn(folder()), u"T001"_s);
    // Reads back what was saved, so the key can be recovered although the file search below must
    // not find it.
    EXPECT_EQ(TKivPayRule::KivPayTerminalKey(folder()), u"secret-key"_s);
    QFile ini(folder() + u"System.ini"_s);
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_FALSE(ini.readAll().contains("secret-key"));
    EXPECT_NE(TKivPayRule::FromSettings(folder(), service.base()), nullptr);
    // Switched on but without an address or a key: not usable.
    EXPECT_EQ(TKivPayRule::FromSettings(folder(), u" "_s), nullptr);
    // The use flag stays true here, so it is the empty key alone that makes FromSettings return
    // null.
    TKivPayRule::SaveKivPaySettings(folder(), true, u"T001"_s, QString());
    EXPECT_EQ(TKivPayRule::FromSettings(folder(), service.base()), nullptr);
}

// Runs PayAndWait through four courses of a payment, then searches all the recorded traffic for
// the key.
TEST_F(KivPayTest, PaidPendingAndRefusedPaymentsAndTheKeyNeverTravels)
{
    struct Case
    {
        QString state;
        int pendingQueries;
        int queriesAllowed;
        TKivPayOutcome outcome;
        bool notCompleted;
    };
    // With pendingQueries 2 and three queries allowed, the second query turns the order paid. With
    // 5 and two allowed, the order is still pending when the queries run out, so the result is
    // Pending and NotCompleted is set.
    const Case cases[] = {
        {u"paid"_s, 0, 3, TKivPayOutcome::Paid, false},
        {u"pending"_s, 2, 3, TKivPayOutcome::Paid, false},
        {u"pending"_s, 5, 2, TKivPayOutcome::Pending, true},
        {u"refused"_s, 0, 3, TKivPayOutcome::Refused, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Must be set before the payment, because the fake copies it into the order it takes.
        service.next = c.state;
        service.pendingQueries = c.pendingQueries;
        TKivPayInfo info;
        QString message;
        TKivPayRule r = rule();
        // Each case needs a request id of its own, P1 to P4; a repeated one would be answered with
        // an earlier case's order and state.
        const QString request = u"P%1"_s.arg(++n);
        EXPECT_EQ(r.PayAndWait(request, u"PAY1"_s, u"134567"_s, Currency(30), c.queriesAllowed,
                               0, info, message),
                  c.outcome)
            << c.state.toStdString();
        EXPECT_EQ(info.NotCompleted, c.notCompleted);
        if (c.outcome == TKivPayOutcome::Paid) {
            EXPECT_EQ(info.Money, Currency(30));
            EXPECT_EQ(info.Way, u"微信支付"_s);
            EXPECT_FALSE(info.OrderId.isEmpty());
            EXPECT_TRUE(TKivPayRule::CheckPaid(info, Currency(30)).isEmpty());
        }
        if (c.outcome == TKivPayOutcome::Refused) {
            EXPECT_EQ(message, u"付款码无效"_s);
        }
    }
    // Checked before the wrong key is tried below, which raises the count on purpose.
    EXPECT_EQ(service.badSignatures, 0);
    for (const QByteArray& head : std::as_const(service.heads))
        EXPECT_FALSE(head.contains("secret-key"));
    for (const QByteArray& body : std::as_const(service.bodies))
        EXPECT_FALSE(body.contains("secret-key"));

    // A wrong key is refused by the service: no payment.
    TKivPayRule wrong(u"T001"_s, u"other"_s, service.base());
    TKivPayInfo info;
    QString message;
    EXPECT_EQ(wrong.Pay(u"P9"_s, u"PAY1"_s, u"1"_s, Currency(1), info, message),
              TKivPayOutcome::Failed);
    // Exactly one, so Pay did not send the turned-away request again.
    EXPECT_EQ(service.badSignatures, 1);
}

TEST_F(KivPayTest, TheTerminalChecksInWithAnOkAnswer)
{
    QString message;
    EXPECT_TRUE(rule().TerminalCheckin(u"Linux"_s, message));
    // A successful check-in leaves the message empty.
    EXPECT_TRUE(message.isEmpty()) << message.toStdString();
}

TEST_F(KivPayTest, ARepeatedRequestIdTakesOneOrderOnly)
{
    TKivPayRule r = rule();
    TKivPayInfo first, second;
    QString message;
    ASSERT_EQ(r.Pay(u"P1"_s, u"PAY1"_s, u"1"_s, Currency(30), first, message),
              TKivPayOutcome::Paid);
    ASSERT_EQ(r.Pay(u"P1"_s, u"PAY1"_s, u"1"_s, Currency(30), second, message),
              TKivPayOutcome::Paid);
    EXPECT_EQ(first.OrderId, second.OrderId);
    // Equal ids show what the client was told; the fake's own list shows that the second call
    // opened nothing.
    EXPECT_EQ(service.orders.size(), 1);
}

TEST_F(KivPayTest, APaidAnswerIsTakenOnlyWithAnOrderAndAnAmountWithinTheRest)
{
    // Builds a paid answer by hand, so that each check below changes one thing only.
    auto paid = [](const QString& order, Currency money) {
        TKivPayInfo i;
        i.State = u"paid"_s;
        i.OrderId = order;
        i.Money = money;
        return i;
    };
    // The limit itself is allowed: 50 of 50 passes, 51 of 50 does not.
    EXPECT_TRUE(TKivPayRule::CheckPaid(paid(u"K1"_s, Currency(50)), Currency(50)).isEmpty());
    EXPECT_FALSE(TKivPayRule::CheckPaid(paid(u"K1"_s, Currency(51)), Currency(50)).isEmpty());
    EXPECT_FALSE(TKivPayRule::CheckPaid(paid(u"K1"_s, Currency()), Currency(50)).isEmpty());
    EXPECT_FALSE(TKivPayRule::CheckPaid(paid(u"K1"_s, -Currency(5)), Currency(50)).isEmpty());
    // An order id of blanks counts as none.
    EXPECT_FALSE(TKivPayRule::CheckPaid(paid(u" "_s, Currency(5)), Currency(50)).isEmpty());
    TKivPayInfo pending = paid(u"K1"_s, Currency(5));
    pending.State = u"pending"_s;
    EXPECT_FALSE(TKivPayRule::CheckPaid(pending, Currency(50)).isEmpty());

    // The service answering more than was asked is caught by the same check.
    service.moneyOverride = u"80.00"_s;
    TKivPayRule r = rule();
    TKivPayInfo info;
    QString message;
    // Pay still reports Paid although 80.00 came back for 30. The excess shows only in CheckPaid,
    // so a caller that skips it would take the amount as it stands.
    ASSERT_EQ(r.Pay(u"P1"_s, u"PAY1"_s, u"1"_s, Currency(30), info, message),
              TKivPayOutcome::Paid);
    EXPECT_FALSE(TKivPayRule::CheckPaid(info, Currency(30)).isEmpty());
}

TEST_F(KivPayTest, RefundOfAPaidOrderAndOfAnUnknownOne)
{
    TKivPayRule r = rule();
    TKivPayInfo info;
    QString message;
    ASSERT_EQ(r.Pay(u"P1"_s, u"PAY1"_s, u"1"_s, Currency(30), info, message),
              TKivPayOutcome::Paid);
    TKivPayInfo refund;
    EXPECT_EQ(r.Refund(info.OrderId, Currency(30), refund, message), TKivPayOutcome::Refunded);
    // The fake puts an R before the order id, so K1 gives RK1.
    EXPECT_EQ(refund.RefundId, u"R"_s + info.OrderId);
    // order() cannot return null here, as the id came from the fake itself.
    EXPECT_EQ(service.order(info.OrderId)->state, u"refunded"_s);
    // Refused because the order is no longer in state "paid"; K99 below is refused because no such
    // order exists.
    EXPECT_EQ(r.Refund(info.OrderId, Currency(30), refund, message), TKivPayOutcome::Refused);
    EXPECT_EQ(r.Refund(u"K99"_s, Currency(30), refund, message), TKivPayOutcome::Refused);

    // Relies on nothing listening on port 1. Without an answer the outcome is Failed, which keeps
    // "not known" apart from the service's Refused.
    TKivPayRule nobody(u"T001"_s, u"secret-key"_s, u"http://127.0.0.1:1"_s);
    EXPECT_EQ(nobody.Refund(info.OrderId, Currency(30), refund, message), TKivPayOutcome::Failed);
    EXPECT_FALSE(message.isEmpty());
}

// Follows one payment from paid through refunded to removed. CheckoutRefusal gives the text that
// blocks the checkout, and empty text lets it go ahead.
TEST_F(KivPayTest, PendingOrdersAreKeptPerPayIdUntilRemoved)
{
    TKivPayPending pending(folder());
    EXPECT_TRUE(pending.CheckoutRefusal(u"PAY1"_s).isEmpty());
    TKivPayInfo info;
    info.OrderId = u"K1"_s;
    info.Money = Currency(30);
    pending.AddPaid(u"PAY1"_s, u"L1"_s, info);
    info.OrderId = u"K2"_s;
    pending.AddPaid(u"PAY2"_s, u"L2"_s, info);

    // A second object over the same folder finds the entry, so the list is not tied to the object
    // that added it. PAY2's entry is not among those of PAY1.
    const auto entries = TKivPayPending(folder()).Entries(u"PAY1"_s);
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries.first().RowID, u"L1"_s);
    EXPECT_EQ(entries.first().Money, Currency(30));
    EXPECT_EQ(pending.CheckoutRefusal(u"PAY1"_s),
              u"岚朔支付订单[K1]已付款30元, 但付款记录尚未保存, 请先重新保存该付款"_s);
    // Marking does not remove: the entry goes on blocking the checkout with another text until
    // Remove is called.
    pending.MarkRefunded(u"PAY1"_s, u"K1"_s);
    EXPECT_TRUE(pending.Entries(u"PAY1"_s).first().Refunded);
    EXPECT_EQ(pending.CheckoutRefusal(u"PAY1"_s),
              u"岚朔支付订单[K1]已退款, 但付款记录尚未移除, 请先移除该付款"_s);
    pending.Remove(u"PAY1"_s, u"K1"_s);
    EXPECT_TRUE(pending.CheckoutRefusal(u"PAY1"_s).isEmpty());
    // Removing PAY1's entry leaves the one of PAY2 in force.
    EXPECT_FALSE(pending.CheckoutRefusal(u"PAY2"_s).isEmpty());
}

TEST_F(KivPayTest, CouponsRedeemOnceAndARetryOfTheRequestIdIsAnsweredAlike)
{
    // An empty Coupon is a free code with the default prices; C2 is then marked as used without
    // counting in `redeems`.
    service.coupons.insert(u"C1"_s, {});
    service.coupons.insert(u"C2"_s, {});
    service.coupons[u"C2"_s].used = true;
    TKivPayRule r = rule();

    const TTicketInfo query =
        r.QueryECoupon(TVerityECouponType::KivTicket, u"S1"_s, u"C1"_s, u"u1"_s);
    EXPECT_TRUE(query.isSuccess);
    EXPECT_EQ(query.originalPrice, u"30.00"_s);
    EXPECT_EQ(query.itemName, u"足疗套餐"_s);
    // Asking about a code must not redeem it.
    EXPECT_EQ(service.redeems, 0);

    const TTicketInfo first =
        r.VerityECoupon(TVerityECouponType::KivTicket, u"S1"_s, u"C1"_s, u"u1"_s, u"R1"_s);
    ASSERT_TRUE(first.isSuccess) << first.ErrorDescribe.toStdString();
    EXPECT_EQ(first.receiptAmount, u"25.00"_s);
    EXPECT_FALSE(first.ticketTransId.isEmpty());
    // The last body is the redemption just sent, and shows where the store and the request id end
    // up in the JSON.
    const QJsonObject sent = QJsonDocument::fromJson(service.bodies.last()).object();
    EXPECT_EQ(sent.value(u"type"_s).toString(), u"KivTicket"_s);
    EXPECT_EQ(sent.value(u"storeId"_s).toString(), u"S1"_s);
    EXPECT_EQ(sent.value(u"requestId"_s).toString(), u"R1"_s);
    EXPECT_FALSE(service.bodies.last().contains("secret-key"));

    // The same request again (its answer was lost): the first answer, nothing redeemed twice.
    const TTicketInfo again =
        r.VerityECoupon(TVerityECouponType::KivTicket, u"S1"_s, u"C1"_s, u"u1"_s, u"R1"_s);
    EXPECT_TRUE(again.isSuccess);
    EXPECT_EQ(again.ticketTransId, first.ticketTransId);
    EXPECT_EQ(service.redeems, 1);

    // A used code, an unknown one: the own service's codes, the platforms' "255".
    struct Case
    {
        TVerityECouponType type;
        QString code;
        QString error;
    };
    // C1 is used by now because of the redemption above, so the first row depends on it. The last
    // two rows are used and unknown codes again, but sent as platform types, and both become
    // "255".
    const Case cases[] = {{TVerityECouponType::KivTicket, u"C1"_s, u"USED"_s},
                          {TVerityECouponType::KivTicket, u"C2"_s, u"USED"_s},
                          {TVerityECouponType::KivTicket, u"NO"_s, u"NOT_FOUND"_s},
                          {TVerityECouponType::KouBei, u"C2"_s, u"255"_s},
                          {TVerityECouponType::MeiTuan, u"NO"_s, u"255"_s}};
    for (const Case& c : cases) {
        // The ids, such as R2C1, differ from the R1 redeemed above; reusing R1 would bring back
        // the first answer. R2C2 and R2NO occur twice, which does no harm, since the fake
        // remembers successes only.
        const TTicketInfo t = r.VerityECoupon(c.type, u"S1"_s, c.code, u"u1"_s, u"R2"_s + c.code);
        EXPECT_FALSE(t.isSuccess) << c.code.toStdString();
        EXPECT_EQ(t.ErrorCode, c.error) << c.code.toStdString();
        // Whatever the error code, a text to show has to be there.
        EXPECT_FALSE(t.ErrorDescribe.isEmpty());
    }
    const TTicketInfo used =
        r.VerityECoupon(TVerityECouponType::KivTicket, u"S1"_s, u"C2"_s, u"u1"_s, u"R3"_s);
    EXPECT_EQ(used.originalPrice, u"30.00"_s); // the service's data of the used code
}

TEST_F(KivPayTest, ALostCouponAnswerAndAMissingAddressFailWithoutRedeemingTwice)
{
    service.coupons.insert(u"C1"_s, {});
    service.silent.insert(u"C1"_s);
    TKivPayRule r = rule();
    // The fake never answers the first request, so this is how long the test waits for it. The
    // retry has to be answered within the same time.
    r.SetTimeoutMs(300);
    const TTicketInfo lost =
        r.VerityECoupon(TVerityECouponType::KouBei, u"A1"_s, u"C1"_s, u"u1"_s, u"R1"_s);
    EXPECT_FALSE(lost.isSuccess);
    EXPECT_EQ(lost.ErrorCode, u"-1"_s);
    // The code is used up although the client saw a failure, which is why a retry must carry the
    // same request id.
    EXPECT_EQ(service.redeems, 1);
    const TTicketInfo retry =
        r.VerityECoupon(TVerityECouponType::KouBei, u"A1"_s, u"C1"_s, u"u1"_s, u"R1"_s);
    // The fake answers R1 from its stored success. Under a new request id the code would count as
    // used.
    EXPECT_TRUE(retry.isSuccess);
    EXPECT_EQ(service.redeems, 1);

    // Unlike FromSettings, ForCoupons gives an object even for a blank address, and the call
    // itself then fails with the text for missing settings.
    TKivPayRule none = TKivPayRule::ForCoupons(folder(), u" "_s);
    const TTicketInfo t = none.VerityECoupon(TVerityECouponType::KivTicket, {}, u"C1"_s, {}, {});
    EXPECT_FALSE(t.isSuccess);
    EXPECT_EQ(t.ErrorDescribe, TKivPayRule::NotSetText());
}

// Feeds raw answers to the parser without a service. A claimed success has to have prices that can
// be read and, when redeeming, a transaction id and a fitting receipt amount.
TEST_F(KivPayTest, ACouponSuccessStandsOnlyWhenItAddsUp)
{
    struct Case
    {
        const char* answer;
        bool redeem;
        bool success;
    };
    // The first two rows pass: prices may be strings or numbers, and a query needs neither receipt
    // nor transaction id. The others fail in turn: no transaction id, a receipt of 31 on a price
    // of 30, a negative price, a price that is no number, no original price, "yes" instead of
    // true, an array, and an empty answer.
    const Case cases[] = {
        {R"({"isSuccess":true,"originalPrice":"30","currentPrice":"25","receiptAmount":"25","ticketTransId":"T"})",
         true, true},
        {R"({"isSuccess":true,"originalPrice":30,"currentPrice":25})", false, true},
        {R"({"isSuccess":true,"originalPrice":"30","currentPrice":"25","receiptAmount":"25"})",
         true, false},
        {R"({"isSuccess":true,"originalPrice":"30","currentPrice":"25","receiptAmount":"31","ticketTransId":"T"})",
         true, false},
        {R"({"isSuccess":true,"originalPrice":"-1","currentPrice":"25","receiptAmount":"0","ticketTransId":"T"})",
         true, false},
        {R"({"isSuccess":true,"originalPrice":"abc","currentPrice":"25"})", false, false},
        {R"({"isSuccess":true,"currentPrice":"25"})", false, false},
        {R"({"isSuccess":"yes","originalPrice":"30","currentPrice":"25"})", false, false},
        {R"([1,2])", false, false},
        {"", false, false},
    };
    for (const Case& c : cases) {
        const TTicketInfo t =
            TKivPayRule::ParseTicketAnswer(TVerityECouponType::KivTicket, c.answer, c.redeem);
        EXPECT_EQ(t.isSuccess, c.success) << c.answer;
        // Only an answer that claims success with a real true and does not add up is held to "-2".
        // For the last three rows the error code is left open.
        if (!c.success && QByteArray(c.answer).contains("true")) {
            EXPECT_EQ(t.ErrorCode, u"-2"_s) << c.answer;
        }
    }
}

/*
 * Turns the JSON bytes of a payment or coupon answer into filled records plus a verdict, and
 * refuses an answer that lacks what the verdict rests on. For payments, ParseAnswer fills a
 * TKivPayInfo and gives the outcome, and CheckPaid then holds that record against the amount still
 * due. For coupons, ParseTicketAnswer does both jobs in one pass and returns either a refusal with
 * code and reason or a success whose amounts add up. Both parsers share jsonMoney, so an amount
 * may arrive as text or number, and neither lets a bad amount pass as zero in a success.
 */
#include "KivPay.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <optional>

using namespace Qt::StringLiterals;

// The reading of the pay service's answers, apart from the client so that the fuzz target
// links it alone.
namespace {

// A number becomes text with four decimals, 12.5 giving "12.5000". A missing key, null, bool,
// array or object gives an empty text, so callers cannot tell these apart from an empty string.
QString jsonText(const QJsonObject& aObject, const char* aKey)
{
    const QJsonValue v = aObject.value(QLatin1StringView(aKey));
    if (v.isString())
        return v.toString();
    if (v.isDouble())
        return QString::number(v.toDouble(), 'f', 4);
    return {};
}

// Money as the service writes it: a text or a number; nothing usable reads as nullopt.
std::optional<Currency> jsonMoney(const QJsonObject& aObject, const char* aKey)
{
    const QJsonValue v = aObject.value(QLatin1StringView(aKey));
    if (v.isString())
        return Currency::parse(v.toString());
    // fromDouble throws for a number beyond Currency's range; catching it here makes such a number
    // read like unparsable text instead of ending the whole parse.
    if (v.isDouble()) {
        try {
            return Currency::fromDouble(v.toDouble());
        } catch (...) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// The match is exact and case-sensitive. An empty or unknown state counts as Failed, so a new
// state of the service is never taken for a payment until it is added here.
TKivPayOutcome outcomeOf(const QString& aState)
{
    if (aState == u"paid")
        return TKivPayOutcome::Paid;
    if (aState == u"pending")
        return TKivPayOutcome::Pending;
    if (aState == u"refused")
        return TKivPayOutcome::Refused;
    if (aState == u"refunded")
        return TKivPayOutcome::Refunded;
    return TKivPayOutcome::Failed;
}

} // namespace

// The fields are filled before the outcome is judged, so oInfo can hold data even when Failed is
// returned. When the bytes are no JSON object, oInfo is not touched at all and only oMessage is
// set.
TKivPayOutcome TKivPayRule::ParseAnswer(const QByteArray& aAnswer, TKivPayInfo& oInfo,
                                        QString& oMessage)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(aAnswer, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        oMessage = u"岚朔支付服务应答无效"_s;
        return TKivPayOutcome::Failed;
    }
    const QJsonObject o = doc.object();
    oInfo.State = jsonText(o, "state");
    oInfo.OrderId = jsonText(o, "orderId");
    oInfo.Way = jsonText(o, "way");
    oInfo.SubWay = jsonText(o, "subWay");
    oInfo.Code = jsonText(o, "code");
    oInfo.RefundId = jsonText(o, "refundId");
    oInfo.UserId = jsonText(o, "userId");
    oInfo.Des = jsonText(o, "des");
    // A missing payTime, or one in another format, leaves an invalid QDateTime; KivPaidRecord then
    // uses the current time instead.
    oInfo.PayDateTime = QDateTime::fromString(jsonText(o, "payTime"), u"yyyy-MM-dd HH:mm:ss"_s);
    // The optional is kept beside oInfo.Money because the record can only show zero for an
    // unreadable amount, while the check below must tell "0" from no amount.
    const std::optional<Currency> money = jsonMoney(o, "money");
    oInfo.Money = money.value_or(Currency());
    oMessage = jsonText(o, "message");
    const TKivPayOutcome outcome = outcomeOf(oInfo.State);
    if (outcome == TKivPayOutcome::Failed && oMessage.isEmpty())
        oMessage = u"岚朔支付服务应答无效"_s;
    // Money has moved in these two states, so an answer without a readable amount cannot be
    // booked. Pending and refused answers may leave the amount out.
    if ((outcome == TKivPayOutcome::Paid || outcome == TKivPayOutcome::Refunded) && !money) {
        oMessage = u"岚朔支付服务应答无效"_s;
        return TKivPayOutcome::Failed;
    }
    return outcome;
}


// Returns an empty text when the payment may be booked, otherwise the reason to show. With 100
// due, 100 and 0.01 pass, while 0 and 100.01 are refused. The zero that ParseAnswer stores for an
// unreadable amount is refused here too.
QString TKivPayRule::CheckPaid(const TKivPayInfo& aInfo, Currency aRest)
{
    if (aInfo.State != u"paid")
        return u"岚朔支付未完成"_s;
    if (aInfo.OrderId.trimmed().isEmpty())
        return u"岚朔支付应答没有订单号"_s;
    if (aInfo.Money <= Currency() || aInfo.Money > aRest) {
        return u"岚朔支付金额[%1]不在应收范围(0, %2]内"_s.arg(aInfo.Money.toString(),
                                                         aRest.toString());
    }
    return {};
}

namespace kivpay_answer {

// A text of the answer, cut to what the station stores of it.
QString ticketText(const QJsonObject& aObject, const char* aKey, qsizetype aMax)
{
    // Trimming comes before the cut, so leading blanks do not use up the aMax characters. Numbers
    // are written with two decimals here, not the four of jsonText.
    const QJsonValue v = aObject.value(QLatin1StringView(aKey));
    QString text;
    if (v.isString())
        text = v.toString().trimmed();
    else if (v.isDouble())
        text = QString::number(v.toDouble(), 'f', 2);
    return text.left(aMax);
}

// An amount of the answer as money text with two decimals; nullopt when it is there but
// no money of at least 0, an empty text when it is not there.
std::optional<QString> ticketMoney(const QJsonObject& aObject, const char* aKey)
{
    const QJsonValue v = aObject.value(QLatin1StringView(aKey));
    // Absent, null and blank all mean "not given" and must be sorted out before jsonMoney, which
    // would report them as nullopt just like a malformed amount.
    if (v.isUndefined() || v.isNull() || (v.isString() && v.toString().trimmed().isEmpty()))
        return QString();
    const std::optional<Currency> money = jsonMoney(aObject, aKey);
    if (!money || *money < Currency())
        return std::nullopt;
    // Rounds to two decimals, half away from zero: 12.345 is returned as "12.35".
    return money->toString(2);
}

} // namespace kivpay_answer

// The order matters: identifiers first, so that a failure can name its coupon, then the success
// flag, the texts and amounts, and last the checks that only a success must pass. aRedeem marks
// the answer to a redemption, which must prove more than a mere query.
TTicketInfo TKivPayRule::ParseTicketAnswer(TVerityECouponType aType, const QByteArray& aAnswer,
                                           bool aRedeem)
{
    using namespace kivpay_answer;
    TTicketInfo info;
    // Captures info by reference and so carries whatever code and request id were read by the time
    // it is called; both are still empty if the document itself was unreadable. It starts from a
    // fresh record so that no half-read amounts leak out.
    const auto invalid = [&info] {
        TTicketInfo failed;
        failed.ticketCode = info.ticketCode;
        failed.requestId = info.requestId;
        failed.ErrorCode = u"-2"_s;
        failed.ErrorDescribe = u"岚朔支付服务应答无效"_s;
        return failed;
    };
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(aAnswer, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return invalid();
    const QJsonObject o = doc.object();
    info.ticketCode = ticketText(o, "ticketCode", 50);
    info.requestId = ticketText(o, "requestId", 50);
    // Only a real JSON bool counts. A text "true" or a number 1 makes the answer invalid rather
    // than being read as success or refusal.
    const QJsonValue success = o.value(u"isSuccess"_s);
    if (!success.isBool())
        return invalid();
    info.itemId = ticketText(o, "itemId", 50);
    info.itemName = ticketText(o, "itemName", 100);
    info.ticketTransId = ticketText(o, "ticketTransId", 100);
    info.useDate = ticketText(o, "useDate", 30);
    info.useShopId = ticketText(o, "useShopId", 50);
    info.useShopName = ticketText(o, "useShopName", 50);
    info.sign = ticketText(o, "sign", 200);
    struct Amount
    {
        const char* key;
        QString* into;
    };
    const Amount amounts[] = {{"originalPrice", &info.originalPrice},
                              {"currentPrice", &info.currentPrice},
                              {"receiptAmount", &info.receiptAmount},
                              {"buyerPayAmount", &info.buyerPayAmount},
                              {"discountAmount", &info.discountAmount},
                              {"koubeiSubsidyAmount", &info.koubeiSubsidyAmount}};
    // Bad amounts are remembered, not returned at once: a refusal below is still reported with its
    // own reason even if one of its amounts is malformed.
    bool amountsRead = true;
    for (const Amount& a : amounts) {
        const std::optional<QString> money = ticketMoney(o, a.key);
        amountsRead = amountsRead && money.has_value();
        *a.into = money.value_or(QString());
    }
    if (!success.toBool()) {
        info.isSuccess = false;
        info.ErrorDescribe = ticketText(o, "errorDescribe", 200);
        // The platforms' refusals reach the station as one code; the own service names its
        // own ("USED").
        if (aType != TVerityECouponType::KivTicket)
            info.ErrorCode = u"255"_s;
        else
            info.ErrorCode = ticketText(o, "errorCode", 20);
        // Only an own ticket can get here without a code; it then shares "-2" with the invalid
        // answers, so a refusal always carries some code.
        if (info.ErrorCode.isEmpty())
            info.ErrorCode = u"-2"_s;
        if (info.ErrorDescribe.isEmpty())
            info.ErrorDescribe = u"岚朔支付服务未说明原因"_s;
        return info;
    }
    // A success is what a coupon is made of: it must add up.
    if (!amountsRead || info.originalPrice.isEmpty() || info.currentPrice.isEmpty())
        return invalid();
    // A redemption needs its transaction id and the amount received; a query may lack both.
    if (aRedeem && (info.ticketTransId.isEmpty() || info.receiptAmount.isEmpty()))
        return invalid();
    // Both texts come from ticketMoney, so fromString cannot fall back to zero here. An original
    // price of "30.00" with a receipt of "35.00" is refused, equal amounts pass.
    if (!info.receiptAmount.isEmpty() &&
        Currency::fromString(info.receiptAmount) > Currency::fromString(info.originalPrice))
        return invalid();
    info.isSuccess = true;
    return info;
}

#include "KivPay.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <optional>

using namespace Qt::StringLiterals;

// The reading of the pay service's answers, apart from the client so that the fuzz target
// links it alone.
namespace {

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
    if (v.isDouble()) {
        try {
            return Currency::fromDouble(v.toDouble());
        } catch (...) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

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
    oInfo.PayDateTime = QDateTime::fromString(jsonText(o, "payTime"), u"yyyy-MM-dd HH:mm:ss"_s);
    const std::optional<Currency> money = jsonMoney(o, "money");
    oInfo.Money = money.value_or(Currency());
    oMessage = jsonText(o, "message");
    const TKivPayOutcome outcome = outcomeOf(oInfo.State);
    if (outcome == TKivPayOutcome::Failed && oMessage.isEmpty())
        oMessage = u"岚朔支付服务应答无效"_s;
    if ((outcome == TKivPayOutcome::Paid || outcome == TKivPayOutcome::Refunded) && !money) {
        oMessage = u"岚朔支付服务应答无效"_s;
        return TKivPayOutcome::Failed;
    }
    return outcome;
}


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

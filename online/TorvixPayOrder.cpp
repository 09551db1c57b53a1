/*
 * Looks up the member number behind a pay code, online or on the shop's server. The online methods
 * build a resource path and leave the rest to clientIdAt, which sends one GET and reduces a
 * failure or an unusable reply to an empty string. The static methods need no base address and ask
 * a TPayOrderRuleClient made for the one call.
 */
#include "TorvixPayOrder.h"

#include "KivHttp.h"
#include "TorvixBase.h"

#include "proxies/PayOrderRuleClient.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace torvix_pay_order {

// A card number as the platform may answer it: short, printable, and not its "null".
QString cardNumberOf(const QString& aText)
{
    const QString t = aText.trimmed();
    // Too long a text is dropped whole, not cut: 50 characters pass, 51 give an empty result.
    if (t.isEmpty() || t.compare(u"null"_s, Qt::CaseInsensitive) == 0 || t.size() > 50)
        return {};
    for (const QChar c : t)
        if (!c.isPrint())
            return {};
    return t;
}

QString payOrderToken()
{
    // A failed token lookup becomes an empty token, so the request still goes out and the platform
    // decides.
    try {
        return GetTorvixToken();
    } catch (const ETorvixException&) {
        return {};
    }
}

} // namespace torvix_pay_order

using namespace torvix_pay_order;

TTorvixPayOrder::TTorvixPayOrder() : TTorvixPayOrder(TTorvixBase::GetTorvixBaseUri()) {}

TTorvixPayOrder::TTorvixPayOrder(QString aBaseUri) : m_base(std::move(aBaseUri)) {}

QString TTorvixPayOrder::clientIdAt(const QString& aResource) const
{
    if (m_base.trimmed().isEmpty())
        return {};
    try {
        THTTP http(m_base);
        http.SetAuthToken(payOrderToken());
        const THTTPResult r = http.Request("GET", aResource);
        if (!r.IfOk)
            return {};
        const QJsonDocument doc = QJsonDocument::fromJson(r.Response.toUtf8());
        if (!doc.isObject())
            return {};
        // A missing clientId or one sent as a number fails isString, so both mean that no member
        // is known yet.
        const QJsonValue id = doc.object().value(u"clientId"_s);
        return id.isString() ? cardNumberOf(id.toString()) : QString();
    } catch (const Exception&) {
        return {};
    }
}

QString TTorvixPayOrder::GetClientCheckout(const QString& aOrderID, int aCheckTime) const
{
    if (aOrderID.trimmed().isEmpty())
        return {};
    return clientIdAt(THTTP::Path({u"client"_s, u"payorder"_s, aOrderID.trimmed(),
                                   u"checkTime"_s, QString::number(aCheckTime)}));
}

QString TTorvixPayOrder::GetOnlineClientIdByNonce(const QString& aNonce) const
{
    if (aNonce.trimmed().isEmpty())
        return {};
    return clientIdAt(THTTP::Path({u"client"_s, u"payorder"_s, u"nonce"_s, aNonce.trimmed()}));
}

QString TTorvixPayOrder::CheckHavePayOrder(const QString& aOrderKey, int aCheckTime)
{
    return TPayOrderRuleClient().CheckHaveOrder(aOrderKey, aCheckTime);
}

QString TTorvixPayOrder::GetClientIdByPayOrderId(const QString& aOrderID)
{
    return TPayOrderRuleClient().GetClientIDByPayOrderID(aOrderID);
}

QString TTorvixPayOrder::GetClientIdByWeiXin(const QString& aNonce)
{
    QString nonce = aNonce;
    // One comma goes, not all: "abc," becomes "abc", while "abc,," becomes "abc,".
    if (nonce.endsWith(u','))
        nonce.chop(1);
    return TPayOrderRuleClient().GetClientIDByWeiXin(nonce);
}

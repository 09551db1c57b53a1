/*
 * Posts template messages as JSON to the shop's message relay and reports whether the relay took
 * them. The Get methods pass their record on to WeChatPushJson; both forms of PushMessage end in
 * the static one, which checks the address, logs, posts and waits. InstallWeChatPush gives the
 * gateway a sender that captures address and key when a message is handed over, and
 * TestAllMessages sends a sample of each kind. The object itself holds no data: address and key
 * come from the shop's parameters or from the caller.
 */
#include "KivWeChatPush.h"

#include "KivHttp.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "Kiv.Logger.h"
#include "ParameterRecord.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

// The request as the log shows it: the receivers' ids are the shop's settings and stay out of
// the log; a text that is no JSON object shows only its length.
QString weChatPushLogText(const QString& aJson)
{
    QJsonObject o = QJsonDocument::fromJson(aJson.toUtf8()).object();
    // An object without members ends here too, as do broken JSON and arrays. The length is in
    // UTF-8 bytes, so two Chinese characters count as 6.
    if (o.isEmpty())
        return u"(%1 bytes)"_s.arg(aJson.toUtf8().size());
    // Only ids that are present are masked, so the log still shows which kind of receiver the
    // message had. Keys are looked up at the top level of the object.
    for (const QString& key : {u"userOpenId"_s, u"kivUserId"_s})
        if (o.contains(key))
            o.insert(key, u"***"_s);
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

} // namespace

bool IsNotNullText(const QString& aText)
{
    const QString t = aText.trimmed();
    // " NULL " and blanks give false, "0" gives true.
    return !t.isEmpty() && t.compare(u"null"_s, Qt::CaseInsensitive) != 0;
}

void TKivWeChatPush::GetWorkerClockMsg(const TWorkerClockMsgNew& aMsg, QString& aJson) const
{
    aJson = WeChatPushJson::WorkerClockMsg(aMsg);
}

void TKivWeChatPush::GetWorkerDestineMsg(const TWorkerDestineMsgNew& aMsg, QString& aJson) const
{
    aJson = WeChatPushJson::WorkerDestineMsg(aMsg);
}

QString TKivWeChatPush::GetCheckoutMsg(const TCheckOutMsgNew& aMsg) const
{
    return WeChatPushJson::CheckoutMsg(aMsg);
}

QString TKivWeChatPush::GetCheckoutCiKaMsg(const TCheckoutCiKa& aMsg) const
{
    return WeChatPushJson::CheckoutCiKaMsg(aMsg);
}

QString TKivWeChatPush::GetUnusualCashierMsg(const TUnusualCashierMsgNew& aMsg) const
{
    return WeChatPushJson::UnusualCashierMsg(aMsg);
}

bool TKivWeChatPush::PushMessage(const QString& aJson) const
{
    // Reads the shop's parameters at the moment of the call; a caller on another thread uses the
    // static form with values captured beforehand.
    return PushMessage(aJson, gShopWorkerQueueParameter.WeChatAPIReqURI,
                       gShopWorkerQueueParameter.WeChatConifgPassword);
}

bool TKivWeChatPush::PushMessage(const QString& aJson, const QString& aUrl, const QString& aKey)
{
    const QUrl url(aUrl.trimmed());
    // Checked before anything is sent or the message is logged. The address must name its scheme:
    // a bare host name has none and is turned down.
    if (aUrl.trimmed().isEmpty() || !url.isValid() ||
        (url.scheme() != u"http" && url.scheme() != u"https")) {
        TKivLogger::Log(SynLogLevel::sllInfo,
                        u"[TKivWeChatPush.PushMessage] 没有推送地址(WeChatAPIReqURI)"_s);
        return false;
    }
    TKivLogger::Log(SynLogLevel::sllInfo, u"[TKivWeChatPush.PushMessage] -> "_s + url.toString() +
                                              u' ' + weChatPushLogText(aJson));
    QNetworkAccessManager http;
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, u"application/json; charset=utf-8"_s);
    if (!aKey.isEmpty())
        request.setRawHeader("X-Kiv-Key", aKey.toUtf8());
    request.setTransferTimeout(TimeoutMs);
    QNetworkReply* reply = http.post(request, aJson.toUtf8());
    THTTP::Wait(reply, TimeoutMs);
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // The answer serves the log line only, so 500 bytes of it are enough; the result depends on
    // status and error alone.
    const QByteArray answer = reply->readAll().left(500);
    // Both tests are needed: a reply broken off after its headers can carry status 200 and still
    // have an error.
    const bool ok = reply->error() == QNetworkReply::NoError && status >= 200 && status < 300;
    TKivLogger::Log(ok ? SynLogLevel::sllInfo : SynLogLevel::sllError,
                    u"[TKivWeChatPush.PushMessage] <- "_s + QString::number(status) + u' ' +
                        (ok ? QString::fromUtf8(answer) : reply->errorString()));
    delete reply;
    return ok;
}

TKivWeChatPush* GetWeChatPushInstance()
{
    // One object for the whole process, built on first use and owned here; callers must not delete
    // it.
    static TKivWeChatPush instance;
    return &instance;
}

void InstallWeChatPush()
{
    TWeChatPushGateway::SetSender([](const QString& aJson) -> TWeChatPushGateway::Send {
        // The address as the shop has it when the message is given, not when it leaves.
        const QString url = gShopWorkerQueueParameter.WeChatAPIReqURI;
        const QString key = gShopWorkerQueueParameter.WeChatConifgPassword;
        // An empty Send tells the gateway that there is no relay for this message. An address that
        // is filled in but is no http or https one still yields a function, which then returns
        // false when run.
        if (url.trimmed().isEmpty())
            return {};
        // Everything is captured by value: the function may run after this call has returned and
        // on another thread, where the shop's parameters must not be read.
        return [aJson, url, key] { return TKivWeChatPush::PushMessage(aJson, url, key); };
    });
}

int TKivWeChatPush::TestAllMessages(const QString& aOpenId, const QString& aKivUserId,
                                    const std::function<bool(const QString&)>& aSend)
{
    const auto usable = [](const QString& aId) {
        const QString id = aId.trimmed();
        return !id.isEmpty() && id.compare(u"null"_s, Qt::CaseInsensitive) != 0;
    };
    // The platform's user id first: one address per message, never both.
    const QString userId = usable(aKivUserId) ? aKivUserId.trimmed() : QString();
    const QString openId = userId.isEmpty() && usable(aOpenId) ? aOpenId.trimmed() : QString();
    if (userId.isEmpty() && openId.isEmpty())
        return -1;
    // Without aSend the station's own relay is used, and its address is read again for each
    // message.
    const auto send = aSend ? aSend : [](const QString& aJson) {
        return GetWeChatPushInstance()->PushMessage(aJson);
    };
    const QString now = Clock::now().toDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s);
    QStringList messages;
    // The fields are filled by position, open id before user id. Both are passed although one of
    // them is always empty.
    messages << WeChatPushJson::WorkerClockMsg({openId, userId, u"[测试]上钟通知"_s, now, u"888"_s,
                                                u"测试项目"_s, u"001"_s, u"微信推送测试"_s});
    messages << WeChatPushJson::WorkerDestineMsg({openId, userId, u"[测试]预约通知"_s,
                                                  u"测试会员"_s, u"13800000000"_s, u"测试项目"_s,
                                                  now, u"001"_s, u"微信推送测试"_s});
    TCheckOutMsgNew checkout;
    checkout.UserOpenId = openId;
    checkout.KivUserId = userId;
    checkout.Title = u"[测试]消费通知"_s;
    checkout.CheckoutDate = now;
    checkout.CosnumeSum = u"1"_s;
    checkout.CostMoney = u"0.00"_s;
    checkout.CanCostMoney = u"0.00"_s;
    checkout.Remark = u"微信推送测试"_s;
    checkout.CardId = u"TEST"_s;
    checkout.CheckoutId = u"TEST"_s;
    messages << WeChatPushJson::CheckoutMsg(checkout);
    // The time card message goes by open id alone.
    if (!openId.isEmpty()) {
        TCheckoutCiKa timeCard;
        timeCard.UserOpenId = openId;
        timeCard.Title = u"[测试]次卡消费通知"_s;
        timeCard.ClientID = u"TEST"_s;
        timeCard.CheckoutId = u"TEST"_s;
        timeCard.ShopID = gShopID;
        timeCard.ShiJian = now;
        timeCard.GoodsName = u"测试项目"_s;
        timeCard.CiShu = u"1"_s;
        timeCard.ShengYuCiShu = u"0"_s;
        timeCard.YouXiaoQi = now;
        messages << WeChatPushJson::CheckoutCiKaMsg(timeCard);
    }
    int taken = 0;
    // A message that fails does not stop the rest, so the result runs from 0 to 3 with a user id
    // and from 0 to 4 with an open id. The messages go one after another, and with the station's
    // relay each may wait out its full timeout.
    for (const QString& json : std::as_const(messages))
        taken += send(json) ? 1 : 0;
    return taken;
}

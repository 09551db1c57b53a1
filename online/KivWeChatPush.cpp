#include "KivWeChatPush.h"

#include "KivHttp.h"

#include "Kiv.Logger.h"
#include "ParameterRecord.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

using namespace Qt::StringLiterals;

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

bool TKivWeChatPush::PushMessage(const QString& aJson) const
{
    return PushMessage(aJson, gShopWorkerQueueParameter.WeChatAPIReqURI,
                       gShopWorkerQueueParameter.WeChatConifgPassword);
}

bool TKivWeChatPush::PushMessage(const QString& aJson, const QString& aUrl, const QString& aKey)
{
    const QUrl url(aUrl.trimmed());
    if (aUrl.trimmed().isEmpty() || !url.isValid() ||
        (url.scheme() != u"http" && url.scheme() != u"https")) {
        TKivLogger::Log(SynLogLevel::sllInfo,
                        u"[TKivWeChatPush.PushMessage] 没有推送地址(WeChatAPIReqURI)"_s);
        return false;
    }
    TKivLogger::Log(SynLogLevel::sllInfo,
                    u"[TKivWeChatPush.PushMessage] -> "_s + url.toString() + u' ' + aJson);
    QNetworkAccessManager http;
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, u"application/json; charset=utf-8"_s);
    if (!aKey.isEmpty())
        request.setRawHeader("X-Kiv-Key", aKey.toUtf8());
    request.setTransferTimeout(TimeoutMs);
    QNetworkReply* reply = http.post(request, aJson.toUtf8());
    THTTP::Wait(reply, TimeoutMs);
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray answer = reply->readAll().left(500);
    const bool ok = reply->error() == QNetworkReply::NoError && status >= 200 && status < 300;
    TKivLogger::Log(ok ? SynLogLevel::sllInfo : SynLogLevel::sllError,
                    u"[TKivWeChatPush.PushMessage] <- "_s + QString::number(status) + u' ' +
                        (ok ? QString::fromUtf8(answer) : reply->errorString()));
    delete reply;
    return ok;
}

TKivWeChatPush* GetWeChatPushInstance()
{
    static TKivWeChatPush instance;
    return &instance;
}

void InstallWeChatPush()
{
    TWeChatPushGateway::SetSender([](const QString& aJson) -> TWeChatPushGateway::Send {
        // The address as the shop has it when the message is given, not when it leaves.
        const QString url = gShopWorkerQueueParameter.WeChatAPIReqURI;
        const QString key = gShopWorkerQueueParameter.WeChatConifgPassword;
        if (url.trimmed().isEmpty())
            return {};
        return [aJson, url, key] { return TKivWeChatPush::PushMessage(aJson, url, key); };
    });
}

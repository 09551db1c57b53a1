#include "SOAClient.h"

#include "Kiv.Exception.Define.h"
#include "ParameterRecord.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

using namespace Qt::StringLiterals;


void GetSOAServiceConfig(TServiceConfig& config)
{
    config.Host = gShopWorkerQueueParameter.HTTPHost;
    config.Port = gShopWorkerQueueParameter.HTTPPort;
}

// The interface over HTTP: every call one POST, answered within TimeoutMs.
class TSOAClient::THttpClockService : public IClockService
{
public:
    explicit THttpClockService(QUrl aRoot) : m_root(std::move(aRoot)) {}

    TServiceCustomAnswer AddPlanClockBySelfHelp(const TAddPlanClockDTO& a) override
    {
        return raw(u"AddPlanClockBySelfHelp"_s, a.toJson());
    }
    TServiceCustomAnswer CheckPlanClockBySelfHelp(const TCheckPlanClockDTO& a) override
    {
        return raw(u"CheckPlanClockBySelfHelp"_s, a.toJson());
    }
    TServiceCustomAnswer ChangePlanClockBySelfHelp(const TChangePlanClockDTO& a) override
    {
        return raw(u"ChangePlanClockBySelfHelp"_s, a.toJson());
    }
    TServiceCustomAnswer ChangeNamedClockBySelfHelp(const TChangeNamedClockDTO& a) override
    {
        return raw(u"ChangeNamedClockBySelfHelp"_s, a.toJson());
    }
    TServiceCustomAnswer QueryWorkerStateBySelfHelp(const TQueryWorkerStateDTO& a) override
    {
        return raw(u"QueryWorkerStateBySelfHelp"_s, a.toJson());
    }
    TServiceCustomAnswer AppointClockBySelfHelp(const TAppointClockDTO& a) override
    {
        return raw(u"AppointClockBySelfHelp"_s, a.toJson());
    }
    TServiceCustomAnswer ChangedGoodsBySelfHelp(const TChangeGoodsDTO& a) override
    {
        return raw(u"ChangedGoodsBySelfHelp"_s, a.toJson());
    }
    TServiceCustomAnswer QueryWorkerInfoBySelfHelp(const TQueryWorkerStateDTO& a) override
    {
        return raw(u"QueryWorkerInfoBySelfHelp"_s, a.toJson());
    }
    bool CheckNextWorkByWalkthrough(const TNextWalkthrough& a, QString& oMsg) override
    {
        return boolCall(u"CheckNextWorkByWalkthrough"_s, nextWalkthroughJson(a), u"oMsg"_s, oMsg);
    }
    bool AddPlanClock(const TAddPlanClockDTO& a, QString& oMessage) override
    {
        return boolCall(u"AddPlanClock"_s, a.toJson(), u"oMessage"_s, oMessage);
    }
    bool CheckPlanClockA(const TCheckPlanClockDTO& a, TCheckPlanClockRecord& checkPlan,
                         QString& oMessage) override
    {
        QJsonObject reply;
        if (!call(u"CheckPlanClockA"_s, a.toJson(), reply, oMessage))
            return false;
        const std::optional<TCheckPlanClockRecord> r = TCheckPlanClockRecord::fromJson(
            QJsonDocument(reply.value(u"checkPlan"_s).toObject()).toJson());
        if (!r || !reply.value(u"result"_s).isBool() ||
            !ClockJsonText(reply, u"oMessage"_s, oMessage)) {
            oMessage = InvalidAnswer();
            return false;
        }
        checkPlan = *r;
        return reply.value(u"result"_s).toBool();
    }
    int CheckPlanClockB(const TCheckPlanClockDTO& a, QString& oMessage) override
    {
        QJsonObject reply;
        if (!call(u"CheckPlanClockB"_s, a.toJson(), reply, oMessage))
            return -1;
        const QJsonValue result = reply.value(u"result"_s);
        if (!result.isDouble() || !ClockJsonText(reply, u"oMessage"_s, oMessage)) {
            oMessage = InvalidAnswer();
            return -1;
        }
        return int(result.toInteger());
    }
    bool ChangePlanClock(const TChangePlanClockDTO& a, QString& oMessage) override
    {
        return boolCall(u"ChangePlanClock"_s, a.toJson(), u"oMessage"_s, oMessage);
    }
    bool ChangeNamedClock(const TChangeNamedClockDTO& a, QString& oMessage) override
    {
        return boolCall(u"ChangeNamedClock"_s, a.toJson(), u"oMessage"_s, oMessage);
    }
    bool QueryWorkerState(const TQueryWorkerStateDTO& a, QString& oMessage) override
    {
        return boolCall(u"QueryWorkerState"_s, a.toJson(), u"oMessage"_s, oMessage);
    }
    bool AppointClock(const TAppointClockDTO& a, QString& oMessage) override
    {
        return boolCall(u"AppointClock"_s, a.toJson(), u"oMessage"_s, oMessage);
    }
    bool ChangedGoods(const TChangeGoodsDTO& a, QString& oMessage) override
    {
        return boolCall(u"ChangedGoods"_s, a.toJson(), u"oMessage"_s, oMessage);
    }
    bool QueryWorkerInfo(const TQueryWorkerStateDTO& a, TQueryWorkerStateRecord& WorkerInfo,
                         QString& oMessage) override
    {
        QJsonObject reply;
        if (!call(u"QueryWorkerInfo"_s, a.toJson(), reply, oMessage))
            return false;
        const std::optional<TQueryWorkerStateRecord> r =
            TQueryWorkerStateRecord::fromJson(reply.value(u"WorkerInfo"_s).toObject());
        if (!r || !reply.value(u"result"_s).isBool() ||
            !ClockJsonText(reply, u"oMessage"_s, oMessage)) {
            oMessage = InvalidAnswer();
            return false;
        }
        WorkerInfo = *r;
        return reply.value(u"result"_s).toBool();
    }

private:
    // One POST; false with the reason when nothing usable came back.
    bool post(const QString& aMethod, const QJsonObject& aBody, TServiceCustomAnswer& oAnswer,
              QString& oError)
    {
        QUrl url = m_root;
        url.setPath(u"/api/IClockService/"_s + aMethod);
        QNetworkRequest request(url);
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          u"application/json; charset=utf-8"_s);
        request.setTransferTimeout(TimeoutMs);
        QNetworkAccessManager http;
        QNetworkReply* reply =
            http.post(request, QJsonDocument(aBody).toJson(QJsonDocument::Compact));
        QEventLoop wait;
        QObject::connect(reply, &QNetworkReply::finished, &wait, &QEventLoop::quit);
        QTimer::singleShot(TimeoutMs + 1000, &wait, &QEventLoop::quit);
        if (!reply->isFinished())
            wait.exec();
        const bool finished = reply->isFinished();
        oAnswer.Status =
            std::uint32_t(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt());
        oAnswer.Header = reply->header(QNetworkRequest::ContentTypeHeader).toString();
        // Bounded: an answer is a few records.
        oAnswer.Content = finished ? reply->read(4 * 1024 * 1024) : QByteArray();
        const bool ok = finished && reply->error() == QNetworkReply::NoError;
        if (!ok)
            oError = finished && oAnswer.Status != 0 ? reply->errorString() : u"HTTP服务不可用"_s;
        reply->abort();
        delete reply;
        return ok;
    }
    TServiceCustomAnswer raw(const QString& aMethod, const QJsonObject& aBody)
    {
        TServiceCustomAnswer answer;
        QString error;
        post(aMethod, aBody, answer, error);
        return answer;
    }
    bool call(const QString& aMethod, const QJsonObject& aBody, QJsonObject& oReply,
              QString& oMessage)
    {
        TServiceCustomAnswer answer;
        if (!post(aMethod, aBody, answer, oMessage))
            return false;
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(answer.Content, &error);
        if (error.error != QJsonParseError::NoError || !doc.isObject()) {
            oMessage = InvalidAnswer();
            return false;
        }
        oReply = doc.object();
        return true;
    }
    bool boolCall(const QString& aMethod, const QJsonObject& aBody, const QString& aOut,
                  QString& oMessage)
    {
        QJsonObject reply;
        if (!call(aMethod, aBody, reply, oMessage))
            return false;
        if (!reply.value(u"result"_s).isBool() || !ClockJsonText(reply, aOut, oMessage)) {
            oMessage = InvalidAnswer();
            return false;
        }
        return reply.value(u"result"_s).toBool();
    }

    QUrl m_root;
};

TSOAClient::TSOAClient(const TServiceConfig& config)
{
    bool ok = false;
    const int port = config.Port.trimmed().toInt(&ok);
    const QString host = config.Host.trimmed();
    if (host.isEmpty() || !ok || port <= 0 || port > 65535)
        throw EKivException(u"HTTP服务地址无效"_s);
    QUrl root;
    root.setScheme(u"http"_s);
    root.setHost(host);
    root.setPort(port);
    if (!root.isValid())
        throw EKivException(u"HTTP服务地址无效"_s);
    m_clock = std::make_unique<THttpClockService>(root);
}

TSOAClient::~TSOAClient() = default;

bool TSOAClient::Get(const QString& aGuid, IClockService*& oService)
{
    oService = nullptr;
    if (aGuid.compare(QLatin1StringView(IClockService::Guid), Qt::CaseInsensitive) != 0)
        return false;
    oService = m_clock.get();
    return true;
}

void InstallNextWalkthroughService()
{
    TWorkerQueueStatisticsRule::NextWalkthroughService() = [](const TNextWalkthrough& aRequest,
                                                              QString& oMessage) {
        TServiceConfig config;
        GetSOAServiceConfig(config);
        std::unique_ptr<TSOAClient> client;
        try {
            client = std::make_unique<TSOAClient>(config);
        } catch (const Exception&) {
            oMessage = u"HTTP服务不可用"_s;
            return false;
        }
        IClockService* clock = nullptr;
        if (!client->Get(QLatin1StringView(IClockService::Guid), clock))
            return false;
        return clock->CheckNextWorkByWalkthrough(aRequest, oMessage);
    };
}

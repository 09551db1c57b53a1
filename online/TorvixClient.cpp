#include "TorvixClient.h"
#include "TorvixPlatformClient.h"

#include "AppInfo.h"
#include "Kiv.Core.JsonDB.h"
#include "dataset/ClientDataSet.h"
#include "proxies/ClientRuleClient.h"

#include "Kiv.Logger.h"
#include "ParameterRecord.h"

#include <QJsonDocument>

#include <optional>

namespace TorvixClient {

// The platform's client when the shop names the platform's address; without one the
// members are the shop's own server's.
std::optional<TTorvixPlatformClient> platform()
{
    if (!gShopWorkerQueueParameter.EnableOnlineMemberService ||
        TTorvixBase::GetTorvixBaseUri().isEmpty())
        return std::nullopt;
    return TTorvixPlatformClient();
}

QByteArray rows(const QJsonArray& aRows)
{
    return QJsonDocument(aRows).toJson(QJsonDocument::Compact);
}

} // namespace TorvixClient

QByteArray TTorvixClient::GetClientByID(const QString& aClientID)
{
    if (aClientID.trimmed().isEmpty())
        return QByteArrayLiteral("[]");
    if (auto online = TorvixClient::platform())
        return TorvixClient::rows(online->GetClientByID(aClientID));
    TClientDataSet member;
    member.SetData(TClientRuleClient().GetByID(aClientID.trimmed()));
    return TJSONDB::ClientDataSetToJSON(member);
}

QByteArray TTorvixClient::GetClientFuzzy(const QString& aText)
{
    if (aText.trimmed().isEmpty())
        return QByteArrayLiteral("[]");
    if (auto online = TorvixClient::platform())
        return TorvixClient::rows(online->GetClientFuzzy(aText.trimmed()));
    // Every shop's members, the station's own shop first.
    TClientDataSet members;
    members.SetData(TClientRuleClient().GetByNameByPhoneByMoveTelByNameABCOrderByShopId(
        aText.trimmed(), gShopID));
    return TJSONDB::ClientDataSetToJSON(members);
}

int TTorvixClient::GetClientUseCount(const QString& aClientID, const QString& aFrom,
                                     const QString& aTo)
{
    if (aClientID.trimmed().isEmpty())
        return 0;
    return TClientRuleClient().GetClientUseCountByCurDay(aClientID.trimmed(), aFrom, aTo);
}

QByteArray TTorvixClient::GetVBirthDayAwoke(const QString& aStartMmDd, const QString& aEndMmDd,
                                            const QString& aLunaryStartMmDd,
                                            const QString& aLunaryEndMmDd, const QString& aShopID)
{
    QString shop = aShopID;
    shop.replace(u'\'', QStringLiteral("''"));
    TClientDataSet members;
    members.SetData(TClientRuleClient().GetVBirthDayAwoke(aStartMmDd, aEndMmDd, aLunaryStartMmDd,
                                                          aLunaryEndMmDd,
                                                          u'\'' + shop + u'\''));
    return TJSONDB::ClientDataSetToJSON(members);
}

QByteArray TTorvixClient::GetClientByTimeByID(const QString& pvClientID)
{
    if (pvClientID.trimmed().isEmpty())
        return QByteArrayLiteral("[]");
    TClientDataSet cards;
    cards.SetData(TClientRuleClient().GetVMemberByTimeByID(pvClientID.trimmed()));
    return TJSONDB::ClientDataSetToJSON(cards);
}

QByteArray TTorvixClient::GetClientByTimeByIDs(const QString& pvClientIDs)
{
    QStringList quoted;
    for (QString id : pvClientIDs.split(u',', Qt::SkipEmptyParts)) {
        id = id.trimmed();
        if (id.startsWith(u'\'') && id.endsWith(u'\'') && id.size() >= 2)
            id = id.mid(1, id.size() - 2);
        id.replace(u'\'', QStringLiteral("''"));
        if (!id.isEmpty())
            quoted << u'\'' + id + u'\'';
    }
    if (quoted.isEmpty())
        return QByteArrayLiteral("[]");
    TClientDataSet cards;
    cards.SetData(TClientRuleClient().GetMemberByTimeByIDs(quoted.join(u',')));
    return TJSONDB::ClientDataSetToJSON(cards);
}

QString TTorvixClient::SaveCheckout(const OleVariant&)
{
    return QStringLiteral("true");
}

bool TTorvixClient::ClearCredit(const QString& pvId, const QString&, const QString& pvClientId,
                                Currency, QString* oMessage)
{
    const QString message = QStringLiteral("在线会员服务未配置");
    TKivLogger::Log(SynLogLevel::sllInfo,
                    QStringLiteral("online credit %1 of member %2 not settled: %3")
                        .arg(pvId, pvClientId, message));
    if (oMessage)
        *oMessage = message;
    return false;
}

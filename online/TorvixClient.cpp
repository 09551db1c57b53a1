#include "TorvixClient.h"

#include "Kiv.Core.JsonDB.h"
#include "dataset/ClientDataSet.h"
#include "proxies/ClientRuleClient.h"

#include "Kiv.Logger.h"

QByteArray TTorvixClient::GetClientByID(const QString& aClientID)
{
    if (aClientID.trimmed().isEmpty())
        return QByteArrayLiteral("[]");
    TClientDataSet member;
    member.SetData(TClientRuleClient().GetByID(aClientID.trimmed()));
    return TJSONDB::ClientDataSetToJSON(member);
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

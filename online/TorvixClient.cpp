#include "TorvixClient.h"

#include "Kiv.Core.JsonDB.h"
#include "dataset/ClientDataSet.h"
#include "proxies/ClientRuleClient.h"

QByteArray TTorvixClient::GetClientByID(const QString& aClientID)
{
    if (aClientID.trimmed().isEmpty())
        return QByteArrayLiteral("[]");
    TClientDataSet member;
    member.SetData(TClientRuleClient().GetByID(aClientID.trimmed()));
    return TJSONDB::ClientDataSetToJSON(member);
}

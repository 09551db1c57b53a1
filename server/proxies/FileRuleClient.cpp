#include "FileRuleClient.h"

#include "methods/FileRuleMethods.h"

void TFileRuleClient::Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(TFileRule::Save, aDelta, oErrorCount, oMessage);
}

OleVariant TFileRuleClient::GetFileDataByDate(const QString& aStart, const QString& aEnd,
                                              const QString& aShopID, const QString& aUserID)
{
    return call(TFileRule::GetFileDataByDate, aStart, aEnd, aShopID, aUserID);
}

OleVariant TFileRuleClient::GetFileDataByAutoID(int aAutoID)
{
    return call(TFileRule::GetFileDataByAutoID, aAutoID);
}

QString TFileRuleClient::ServerClassName() const
{
    return TFileRule::Class.toString();
}

#include "FileRuleClient.h"

void TFileRuleClient::Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(u"Save", in(aDelta), out(oErrorCount), out(oMessage));
}

OleVariant TFileRuleClient::GetFileDataByDate(const QString& aStart, const QString& aEnd,
                                              const QString& aShopID, const QString& aUserID)
{
    return call<OleVariant>(u"GetFileDataByDate", in(aStart), in(aEnd), in(aShopID), in(aUserID));
}

OleVariant TFileRuleClient::GetFileDataByAutoID(int aAutoID)
{
    return call<OleVariant>(u"GetFileDataByAutoID", in(aAutoID));
}

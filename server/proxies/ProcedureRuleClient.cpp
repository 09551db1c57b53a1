#include "ProcedureRuleClient.h"

void TProcedureRuleClient::GetProcedure(const QString& aTableName, const QString& aPrimaryName,
                                        const QString& aOldkey, const QString& aNewKey)
{
    call(u"GetProcedure", in(aTableName), in(aPrimaryName), in(aOldkey), in(aNewKey));
}

bool TProcedureRuleClient::UpdateIDByTable(const OleVariant& aDataUpLoadDelta,
                                           const QString& aTableName, const QString& aPrimaryName,
                                           const QString& aOldkey, const QString& aNewKey,
                                           int isUpdate, QString& oMessage)
{
    return call<bool>(u"UpdateIDByTable", in(aDataUpLoadDelta), in(aTableName), in(aPrimaryName),
                      in(aOldkey), in(aNewKey), in(isUpdate), out(oMessage));
}

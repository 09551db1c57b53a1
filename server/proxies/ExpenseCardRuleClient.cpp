#include "ExpenseCardRuleClient.h"

OleVariant TExpenseCardRuleClient::GetAll(const QString& ashopID)
{
    return call<OleVariant>(u"GetAll", in(ashopID));
}

QString TExpenseCardRuleClient::GetUniqueCodeByCardID(const QString& aCardID)
{
    return call<QString>(u"GetUniqueCodeByCardID", in(aCardID));
}

QString TExpenseCardRuleClient::GetCardIDByInternalCardID(const QString& aInternalCardID)
{
    return call<QString>(u"GetCardIDByInternalCardID", in(aInternalCardID));
}

void TExpenseCardRuleClient::SaveLog(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(u"SaveLog", in(aDelta), out(oErrorCount), out(oMessage));
}

#include "ExpenseCardRuleClient.h"

OleVariant TExpenseCardRuleClient::GetAll(const QString& ashopID)
{
    return call<OleVariant>(u"GetAll", in(ashopID));
}

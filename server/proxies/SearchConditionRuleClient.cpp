#include "SearchConditionRuleClient.h"

OleVariant TSearchConditionRuleClient::GetAll(bool aIsReGet)
{
    return call<OleVariant>(u"GetAll", in(aIsReGet));
}

OleVariant TSearchConditionRuleClient::GetBase(const QString& aField, const QString& aTable)
{
    return call<OleVariant>(u"GetBase", in(aField), in(aTable));
}

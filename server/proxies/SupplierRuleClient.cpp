#include "SupplierRuleClient.h"

#include "methods/SupplierRuleMethods.h"

QString TSupplierRuleClient::ServerClassName() const
{
    return TSupplierRule::Class.toString();
}

OleVariant TSupplierRuleClient::GetVAllByShopID(const QString& aShopID)
{
    return call(TSupplierRule::GetVAllByShopID, aShopID);
}

void TSupplierRuleClient::Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(TSupplierRule::Save, aDelta, oErrorCount, oMessage);
}

bool TSupplierRuleClient::DeleteByID(int aAutoID, QString& oMessage)
{
    return call(TSupplierRule::DeleteByID, aAutoID, oMessage);
}

OleVariant TSupplierRuleClient::GetByAutoID(int aAutoID)
{
    return call(TSupplierRule::GetByAutoID, aAutoID);
}

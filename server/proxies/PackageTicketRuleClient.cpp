#include "PackageTicketRuleClient.h"

#include "methods/PackageTicketRuleMethods.h"

OleVariant TPackageTicketRuleClient::GetAllByShopId(const QString& aShopID)
{
    return call(TPackageTicketRule::GetAllByShopId, aShopID);
}

OleVariant TPackageTicketRuleClient::GetVPackageTicketTypeByAll(bool aIsReGet)
{
    return call(TPackageTicketRule::GetVPackageTicketTypeByAll, aIsReGet);
}

OleVariant TPackageTicketRuleClient::GetById(const QString& aID)
{
    return call(TPackageTicketRule::GetById, aID);
}

OleVariant TPackageTicketRuleClient::GetTicketsByPackageId(const QString& aPackageID)
{
    return call(TPackageTicketRule::GetTicketsByPackageId, aPackageID);
}

OleVariant TPackageTicketRuleClient::GetByCardTypeId(const QString& aCardTypeID)
{
    return call(TPackageTicketRule::GetByCardTypeId, aCardTypeID);
}

void TPackageTicketRuleClient::Save(const OleVariant& aDelta, const OleVariant& aTicketTypeDelta,
                                    int& oErrorCount, QString& oMessage)
{
    call(TPackageTicketRule::Save, aDelta, aTicketTypeDelta, oErrorCount, oMessage);
}

bool TPackageTicketRuleClient::DeleteByID(const QString& aID, QString& oMessage)
{
    return call(TPackageTicketRule::DeleteByID, aID, oMessage);
}

OleVariant TPackageTicketRuleClient::GetPackageTicketIssuing(const QString& aStartDate,
                                                             const QString& aEndDate,
                                                             const QString& aShopId)
{
    return call(TPackageTicketRule::GetPackageTicketIssuing, aStartDate, aEndDate, aShopId);
}

bool TPackageTicketRuleClient::UpdatePackageByID(const QString& aID, QString& oMessage)
{
    return call(TPackageTicketRule::UpdatePackageByID, aID, oMessage);
}

bool TPackageTicketRuleClient::SetPackageNormalByID(const QString& aID, QString& oMessage)
{
    return call(TPackageTicketRule::SetPackageNormalByID, aID, oMessage);
}

bool TPackageTicketRuleClient::UpdatePackageByHandBrand(const QString& aHandBrandId,
                                                        const QString& aCardID, QString& oMessage)
{
    return call(TPackageTicketRule::UpdatePackageByHandBrand, aHandBrandId, aCardID, oMessage);
}

QString TPackageTicketRuleClient::ServerClassName() const
{
    return TPackageTicketRule::Class.toString();
}

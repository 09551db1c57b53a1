/*
 * Relays reads, saves and deletions of client visit records to the server class TClientVisitRule,
 * one call per method, with arguments passed on unchecked and results returned as they come. Shop,
 * client and date arguments are strings, while a single visit is addressed by an int.
 */
#include "ClientVisitRuleClient.h"

#include "methods/ClientVisitRuleMethods.h"

QString TClientVisitRuleClient::ServerClassName() const
{
    return TClientVisitRule::Class.toString();
}

// The date precedes the shop, as in GetVByNextDateShopID; both are strings, so the compiler
// accepts them reversed.
OleVariant TClientVisitRuleClient::GetAwokeVByNextDateShopID(const QString& aDate,
                                                             const QString& aShopID)
{
    return call(TClientVisitRule::GetAwokeVByNextDateShopID, aDate, aShopID);
}

OleVariant TClientVisitRuleClient::GetAll()
{
    return call(TClientVisitRule::GetAll);
}

OleVariant TClientVisitRuleClient::GetVByShopID(const QString& aStartDate, const QString& aEndDate,
                                                const QString& aShopID)
{
    return call(TClientVisitRule::GetVByShopID, aStartDate, aEndDate, aShopID);
}

OleVariant TClientVisitRuleClient::GetRizivVByShopID(const QString& aStartDate,
                                                     const QString& aEndDate,
                                                     const QString& aShopID)
{
    return call(TClientVisitRule::GetRizivVByShopID, aStartDate, aEndDate, aShopID);
}

// Edits travel as one variant, and the outcome comes back through the two references.
void TClientVisitRuleClient::Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(TClientVisitRule::Save, aDelta, oErrorCount, oMessage);
}

// Here success is the return value and oMessage adds text, whereas Save reports an error count.
bool TClientVisitRuleClient::DeleteByID(int aAutoID, QString& oMessage)
{
    return call(TClientVisitRule::DeleteByID, aAutoID, oMessage);
}

OleVariant TClientVisitRuleClient::GetByAutoID(int aID)
{
    return call(TClientVisitRule::GetByAutoID, aID);
}

OleVariant TClientVisitRuleClient::GetVByClientID(const QString& aClientID)
{
    return call(TClientVisitRule::GetVByClientID, aClientID);
}

OleVariant TClientVisitRuleClient::GetVByNextDateShopID(const QString& aDate,
                                                        const QString& aShopID)
{
    return call(TClientVisitRule::GetVByNextDateShopID, aDate, aShopID);
}

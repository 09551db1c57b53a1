// The therapy window's server calls.
#include "ConsumeCaseHistoryLogic.h"

#include "proxies/CaseHistoryRuleClient.h"
#include "proxies/ClientRuleClient.h"
#include "proxies/ConsumeRuleClient.h"

using namespace Qt::StringLiterals;

namespace TConsumeCaseHistoryLogic {

OleVariant Templates()
{
    // Each function here creates its own rule client for one call and keeps nothing between calls.
    return TCaseHistoryRuleClient().GetAll();
}

OleVariant OpenLines(const QString& aType, const QString& aValue, const QString& aShopID)
{
    // aType is the name of the field to search by, "F_ROOMID" or "F_RECEIVEID" from the window,
    // and is passed on as it stands.
    return TConsumeRuleClient().GetVConsumeCaseHistoryByNotCheckout(aType, aValue, aShopID);
}

OleVariant Record(const QString& aID)
{
    return TConsumeRuleClient().GetConsumeCaseHistoryById(aID);
}

OleVariant MemberByID(const QString& aID)
{
    return TClientRuleClient().GetByID(aID);
}

OleVariant MembersLike(const QString& aText)
{
    return TClientRuleClient().GetByNamePhoneMoveTelNameABC(aText);
}

OleVariant Course(const QString& aClientID, const QString& aShopID, int aCount)
{
    // The search field is fixed to the member's id, and the count goes over as text, so 20 is sent
    // as "20".
    return TConsumeRuleClient().GetVConsumeCaseHistory(u"F_CLIENTID"_s, aClientID, aShopID,
                                                       QString::number(aCount));
}

void SaveRecord(const OleVariant& aDelta, const QString& aReceiveID, const QString& aClientID,
                int& oErrorCount, QString& oMessage)
{
    TConsumeRuleClient consumes;
    // The receipt id alone picks the server call. Without one aClientID is not used; both calls
    // report through oErrorCount and oMessage.
    if (!aReceiveID.isEmpty())
        consumes.SaveConsumeCaseHistoryBindReceive(aDelta, aReceiveID, aClientID, oErrorCount,
                                                   oMessage);
    else
        consumes.SaveConsumeCaseHistory(aDelta, oErrorCount, oMessage);
}

} // namespace TConsumeCaseHistoryLogic

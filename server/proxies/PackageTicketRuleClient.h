/*
 * Declares a client that adds no data members of its own: its constructors come from
 * TDSAdminClient, and its methods read or change package-ticket data on the server. Reads hand
 * back an OleVariant, while the bool methods pair their result with a message written into the
 * caller's string.
 */
#pragma once

#include "DSProxyClient.h"

// The methods of the server class TPackageTicketRule that the station calls.
class TPackageTicketRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    OleVariant GetAllByShopId(const QString& aShopID);
    OleVariant GetVPackageTicketTypeByAll(bool aIsReGet);
    OleVariant GetById(const QString& aID);
    OleVariant GetTicketsByPackageId(const QString& aPackageID);
    OleVariant GetByCardTypeId(const QString& aCardTypeID);
    // Two change sets travel in one request, with one error count and message for both.
    void Save(const OleVariant& aDelta, const OleVariant& aTicketTypeDelta, int& oErrorCount,
              QString& oMessage);
    bool DeleteByID(const QString& aID, QString& oMessage);
    OleVariant GetPackageTicketIssuing(const QString& aStartDate, const QString& aEndDate,
                                       const QString& aShopId);
    bool UpdatePackageByID(const QString& aID, QString& oMessage);
    bool SetPackageNormalByID(const QString& aID, QString& oMessage);
    bool UpdatePackageByHandBrand(const QString& aHandBrandId, const QString& aCardID,
                                  QString& oMessage);
};

/*
 * Offers typed access to the relations between master and slave cards held by the server. The
 * class has no fields, and its constructors are those of TDSAdminClient.
 */
#pragma once

#include "DSProxyClient.h"

// The methods of the server class TMasterSlaveRelationRule that the station calls.
class TMasterSlaveRelationRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    OleVariant GetAll(const QString& aShopID);
    QString GetMasterIDBySlaveID(const QString& aSlaveID);
    OleVariant GetByMasterCardID(const QString& aCardID);
    OleVariant GetBySlaveCardID(const QString& aCardID);
    bool IsExistSlaveCardID(const QString& aCardID);
    // Three OleVariant change sets in a row: keep the order, since a swap compiles.
    void Save(const OleVariant& aDelta, const OleVariant& aExpenseCardDelta,
              const OleVariant& aCardMoneyChangeDelta, int& oErrorCount, QString& oMessage);
    bool DeleteBySlaveID(const QString& aCardID);
    bool DeleteByMasterCardID(const QString& aCardID);
    // The new date is a QString, so the compiler cannot tell it from the card ID.
    bool UpdateLimitDate(const QString& aCardID, const QString& aChangedDate);
    bool UpdateLimitMoney(const QString& aCardID, const QString& aChangedMoney);
};

#pragma once

#include "DSProxyClient.h"

// The member prices of goods per card type, all day or in a time window.
class TClientPriceRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    // The shop's member prices as view rows.
    OleVariant GetVClientPrice(const QString& aShopID);
    // The member prices of one goods item.
    OleVariant GetVClientPriceByGoodsID(const QString& aGoodsID);
    // The member-price row to edit.
    OleVariant GetClientPriceByID(const QString& aID);
    // The change set of member-price rows.
    void Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    // Deletes one member price; true = deleted.
    bool DeleteByID(const QString& aID, QString& oMessage);
    // True when a price of exactly this combination exists (an empty window: all day).
    bool CheckExist(const QString& aShopId, const QString& aGoodsID, const QString& aCardTypeID,
                    const QString& aTimQuantun);
};

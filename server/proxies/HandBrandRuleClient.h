#pragma once

#include "DSProxyClient.h"

// The methods of the server class THandBrandRule that the station calls.
class THandBrandRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    OleVariant GetByShopID(const QString& aShopID, const QString& aFormatDefaultTeaType,
                           const QString& aFormatDefaultGoods);
    OleVariant GetByShopIDForSearch(const QString& aShopID);
    OleVariant GetByShopIDForShow(const QString& aShopID);
    void Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    bool UpdateStateByID(const QString& aID);
    bool UpdateStateByIDByShopID(const QString& aShopID, const QString& aID);
    bool CheckHandBrand(const QString& aShopID, const QString& aReceiveID,
                        const QString& aHandBrandID, QString& oMessage);
    bool UpdateState(const QString& aShopID);
    bool UpdateByExpenseCardID(const QString& aCardIDs, const QString& aExpenseCardID);
    // The tag rows with that id (F_ID, F_ACTIVATED "1" when opened).
    OleVariant GetByID(const QString& aID);
    // The shop's tag rows with that show number.
    OleVariant GetByShowID(const QString& aShowID, const QString& aShopID);
    OleVariant GetAllByBanding(const QString& aShopID);
    OleVariant GetBandByHandBrand(const QString& aShowID);
    OleVariant GetBandByBindExpenseCardID(const QString& aExpenseCardID);
};

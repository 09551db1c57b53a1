/*
 * Gives callers a typed interface to the THeadShipRule server methods. The class adds no fields
 * and inherits its constructors from TDSAdminClient, so an instance is set up exactly as the base
 * class requires. Reads return an OleVariant, and saves take change sets in the same type.
 */
#pragma once

#include "DSProxyClient.h"

// The methods of the server class THeadShipRule that the station calls.
class THeadShipRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    OleVariant GetAll();
    OleVariant GetHeadShipAllData();
    OleVariant GetDetailByAutoID(int aAutoID);
    void SaveDetail(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    bool DeleteDetailByAutoID(int aAutoID, QString& oMessage);
    // Two adjacent bool parameters: the compiler cannot notice a swap, so check the order at the
    // call.
    OleVariant GetByQueue(bool IsAll, bool aIfAll);
    OleVariant GetTraitAll(bool aIsReGet);
    void SaveTrait(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    OleVariant GetPlusAll(const QString& aShopId);
    void SavePlus(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    OleVariant GetHeadShipMixedAll(const QString& aShopId);
    OleVariant GetMixedAll(const QString& ShopId);
    OleVariant GetMixedByGoodID(const QString& GoodID);
    void SaveMixed(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    bool DeleteByGOODSID(const QString& aID, QString& oMessage);
    OleVariant GetAllMinisterHeadShip(const QString& aShopId);
    OleVariant GetAllHeadShipBytype(int aType, bool aIfAll);
    OleVariant GetMinisterHeadShipByID(const QString& aId, const QString& aShopID);
    OleVariant GetHeadShipByID(const QString& aId);
    // aDelta comes before aDeltaDetail, and the pair shares one oErrorCount and oMessage.
    void SaveMinisterHeadship(const OleVariant& aDelta, const OleVariant& aDeltaDetail,
                              int& oErrorCount, QString& oMessage);
    OleVariant GetAllMinisterHeadShipByShopID(const QString& aShopId);
    // The bool is the result and oMessage a separate output, as in the other two deletes of this
    // class.
    bool DeleteMinisterHeadShipIDByID(const QString& aID, QString& oMessage);
    OleVariant GetHeadShipSchedule(const QString& aShopId);
    void SaveHeadShipSchedule(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    OleVariant GetHeadShips();
};

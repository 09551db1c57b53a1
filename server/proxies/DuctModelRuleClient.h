/*
 * Declares a client whose methods mirror server methods by name; it adds no data members and takes
 * its constructors from TDSAdminClient.
 */
#pragma once

#include "DSProxyClient.h"

// The methods of the server class TDuctModelRule that the station calls.
class TDuctModelRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    OleVariant GetAll();
    OleVariant GetByAutoID(int aAutoID);
    OleVariant GetByName(const QString& afname);
    OleVariant GetDetialByAutoID(int aAutoID);
    void Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    // The bool is the answer and oMessage a second output, so the caller must supply a QString
    // variable for it.
    bool DeleteByID(int aID, QString& oMessage);
    // Offers neither a result nor a message, unlike DeleteByID.
    void UpdateDefine(int aAutoID, int aValue);
    OleVariant GetByDefine(int aValue);
    OleVariant GetAllGoodsTimeModelData();
    OleVariant GetAllGoodsTimeModelDetailData();
    OleVariant GetGoodsTimeModelByAutoid(int aAutoid);
    OleVariant GetGoodsTimeModelDetailByModelId(int aModelId);
    OleVariant GetAllDetail();
    bool DeleteGoodsTimeModelByAutoID(int aAutoID, QString& oMessage);
    void SaveGoodsTimeModel(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
};

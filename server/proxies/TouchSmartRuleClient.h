/*
 * Declares the station's access to the touch terminal and room console settings, with reads that
 * answer packets and writes that answer a bool and a message. The base class constructors are
 * taken over unchanged and no data members are added, so an instance holds nothing of a shop
 * between calls and one object can serve several shops in turn.
 */
#pragma once

#include "DSProxyClient.h"

// The settings of the shop's touch terminals and room consoles. An empty shop asks for the
// defaults a new shop copies.
class TTouchSmartRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    // An empty aShopID is a meaningful argument here, so callers should not skip the call when the
    // id is empty.
    OleVariant GetGoodsCategoryByShopID(const QString& aShopID);
    OleVariant GetGoodsDetailByShopID(const QString& aShopID);
    OleVariant GetCardCategoryByShopID(const QString& aShopID);
    OleVariant GetCardDetail(const QString& aShopID);
    OleVariant GetCustomCodesByShopID(const QString& aShopID);
    void GetVAllGoodsCategoryDetailByShopID(const QString& aShopID, OleVariant& oGoodsCategoryData,
                                            OleVariant& oGoodsDetailData);
    // This is a server method of its own and not an overload of GetGoodsCategoryByShopID; the
    // names differ only by "Data", so check which one a caller needs.
    OleVariant GetGoodsCategoryDataByShopID(const QString& aShopID);
    OleVariant GetGoodsDetailDataByShopID(const QString& aShopID);
    OleVariant GetVGoodsDetailDataByShopID(const QString& aShopID);
    // Both packets carry their fields, rows or not.
    void GetAllCardCategoryDetailByShopID(const QString& aShopID, OleVariant& oCardCategoryData,
                                          OleVariant& oCardDetailData);
    // A Null side saves nothing.
    bool SaveGoodsData(const OleVariant& aGoodsCategoryData, const OleVariant& aGoodsDetailData,
                       QString& oMessage);
    bool SaveCardData(const OleVariant& aCardCategoryData, const OleVariant& aCardDetailData,
                      QString& oMessage);
    bool SaveCustomCodeData(const OleVariant& aCustomCodeData, QString& oMessage);
    // The suffix gives the direction: ToRemote sends the local settings out, ToLocal brings the
    // remote ones in. Mixing them up overwrites the side that was meant to be the source.
    bool UploadCardDataToRemote(const QString& aShopID, QString& oMessage);
    bool DownloadCardDataToLocal(const QString& aShopID, QString& oMessage);
    bool UploadCustomCodeDataToRemote(const QString& aShopID, QString& oMessage);
    bool DownloadCustomCodeDataToLocal(const QString& aShopID, QString& oMessage);
    bool UploadGoodsDataToRemote(const QString& aShopID, QString& oMessage);
    bool DownloadGoodsDataToLocal(const QString& aShopID, QString& oMessage);
    bool CleanRemoteCardData(const QString& aShopID, QString& oMessage);
    bool CleanRemoteCustomCodeData(const QString& aShopID, QString& oMessage);
    bool CleanRemoteGoodsData(const QString& aShopID, QString& oMessage);
    OleVariant GetWeatherData(const QString& aShopID);
    OleVariant GetWeatherDataByDate(const QString& aShopID, const QString& aDate);
    bool SaveWeatherData(const OleVariant& aWeatherData, QString& oMessage);
    OleVariant GetQrCode(const QString& aShopID);
    bool SaveQrCode(const OleVariant& aQrCodeData, QString& oMessage);
    // An address with no row answers the empty packet.
    OleVariant GetTSCState(const QString& pvAddress, const QString& pvShopID);
    // The packet comes first and oMessage must be a variable, since a non-const reference does not
    // accept a temporary.
    bool SaveTSCState(const OleVariant& pvTSCStateData, QString& oMessage);
    bool UploadTSCStateDataToRemote(const QString& aShopID, QString& oMessage);
    bool DownloadTSCStateDataToLocal(const QString& aShopID, QString& oMessage);
    OleVariant GetModeList(const QString& pvShopID);
    bool SaveMode(const OleVariant& pvModeData, QString& oMessage);
    OleVariant GetQ7RCCallByShopID(const QString& aShopID);
    bool SaveQ7RCCall(const OleVariant& aDelta, QString& oMessage);
};

/*
 * Forwards reads and writes of the touch terminal and room console settings to the server class
 * TTouchSmartRule. Goods, cards and custom codes follow one pattern: read by shop, save, then
 * upload, download or clean the remote copy. Reads return one packet or fill two reference
 * parameters; the writing and copying methods return a bool and fill oMessage, without the error
 * count that the Save methods of other proxies use. The object keeps no copy of the settings, so
 * every read is a new call.
 */
#include "TouchSmartRuleClient.h"

#include "methods/TouchSmartRuleMethods.h"

QString TTouchSmartRuleClient::ServerClassName() const
{
    return TTouchSmartRule::Class.toString();
}

OleVariant TTouchSmartRuleClient::GetGoodsCategoryByShopID(const QString& aShopID)
{
    return call(TTouchSmartRule::GetGoodsCategoryByShopID, aShopID);
}

OleVariant TTouchSmartRuleClient::GetGoodsDetailByShopID(const QString& aShopID)
{
    return call(TTouchSmartRule::GetGoodsDetailByShopID, aShopID);
}

OleVariant TTouchSmartRuleClient::GetCardCategoryByShopID(const QString& aShopID)
{
    return call(TTouchSmartRule::GetCardCategoryByShopID, aShopID);
}

OleVariant TTouchSmartRuleClient::GetCardDetail(const QString& aShopID)
{
    return call(TTouchSmartRule::GetCardDetail, aShopID);
}

OleVariant TTouchSmartRuleClient::GetCustomCodesByShopID(const QString& aShopID)
{
    return call(TTouchSmartRule::GetCustomCodesByShopID, aShopID);
}

// One call fills both packets, categories first and details second. They have the same type, so
// swapping them at the call site compiles and puts category rows where details are expected.
void TTouchSmartRuleClient::GetVAllGoodsCategoryDetailByShopID(const QString& aShopID,
                                                               OleVariant& oGoodsCategoryData,
                                                               OleVariant& oGoodsDetailData)
{
    call(TTouchSmartRule::GetVAllGoodsCategoryDetailByShopID, aShopID, oGoodsCategoryData,
         oGoodsDetailData);
}

OleVariant TTouchSmartRuleClient::GetGoodsCategoryDataByShopID(const QString& aShopID)
{
    return call(TTouchSmartRule::GetGoodsCategoryDataByShopID, aShopID);
}

OleVariant TTouchSmartRuleClient::GetGoodsDetailDataByShopID(const QString& aShopID)
{
    return call(TTouchSmartRule::GetGoodsDetailDataByShopID, aShopID);
}

OleVariant TTouchSmartRuleClient::GetVGoodsDetailDataByShopID(const QString& aShopID)
{
    return call(TTouchSmartRule::GetVGoodsDetailDataByShopID, aShopID);
}

void TTouchSmartRuleClient::GetAllCardCategoryDetailByShopID(const QString& aShopID,
                                                             OleVariant& oCardCategoryData,
                                                             OleVariant& oCardDetailData)
{
    call(TTouchSmartRule::GetAllCardCategoryDetailByShopID, aShopID, oCardCategoryData,
         oCardDetailData);
}

// Both packets travel in one call, in the same order as the reads deliver them. With a Null
// category packet and a filled detail packet, only the details are saved.
bool TTouchSmartRuleClient::SaveGoodsData(const OleVariant& aGoodsCategoryData,
                                          const OleVariant& aGoodsDetailData, QString& oMessage)
{
    return call(TTouchSmartRule::SaveGoodsData, aGoodsCategoryData, aGoodsDetailData, oMessage);
}

bool TTouchSmartRuleClient::SaveCardData(const OleVariant& aCardCategoryData,
                                         const OleVariant& aCardDetailData, QString& oMessage)
{
    return call(TTouchSmartRule::SaveCardData, aCardCategoryData, aCardDetailData, oMessage);
}

bool TTouchSmartRuleClient::SaveCustomCodeData(const OleVariant& aCustomCodeData, QString& oMessage)
{
    return call(TTouchSmartRule::SaveCustomCodeData, aCustomCodeData, oMessage);
}

// Only the shop id is sent, no rows. Edits still held by the caller are therefore not part of the
// upload; save them with SaveCardData first.
bool TTouchSmartRuleClient::UploadCardDataToRemote(const QString& aShopID, QString& oMessage)
{
    return call(TTouchSmartRule::UploadCardDataToRemote, aShopID, oMessage);
}

// The rows themselves do not come back, only success and a message. A caller that shows card data
// has to read it again after a successful download.
bool TTouchSmartRuleClient::DownloadCardDataToLocal(const QString& aShopID, QString& oMessage)
{
    return call(TTouchSmartRule::DownloadCardDataToLocal, aShopID, oMessage);
}

bool TTouchSmartRuleClient::UploadCustomCodeDataToRemote(const QString& aShopID, QString& oMessage)
{
    return call(TTouchSmartRule::UploadCustomCodeDataToRemote, aShopID, oMessage);
}

bool TTouchSmartRuleClient::DownloadCustomCodeDataToLocal(const QString& aShopID, QString& oMessage)
{
    return call(TTouchSmartRule::DownloadCustomCodeDataToLocal, aShopID, oMessage);
}

bool TTouchSmartRuleClient::UploadGoodsDataToRemote(const QString& aShopID, QString& oMessage)
{
    return call(TTouchSmartRule::UploadGoodsDataToRemote, aShopID, oMessage);
}

bool TTouchSmartRuleClient::DownloadGoodsDataToLocal(const QString& aShopID, QString& oMessage)
{
    return call(TTouchSmartRule::DownloadGoodsDataToLocal, aShopID, oMessage);
}

// The shop id is the only selector, so a single category or card cannot be picked out for
// cleaning.
bool TTouchSmartRuleClient::CleanRemoteCardData(const QString& aShopID, QString& oMessage)
{
    return call(TTouchSmartRule::CleanRemoteCardData, aShopID, oMessage);
}

bool TTouchSmartRuleClient::CleanRemoteCustomCodeData(const QString& aShopID, QString& oMessage)
{
    return call(TTouchSmartRule::CleanRemoteCustomCodeData, aShopID, oMessage);
}

bool TTouchSmartRuleClient::CleanRemoteGoodsData(const QString& aShopID, QString& oMessage)
{
    return call(TTouchSmartRule::CleanRemoteGoodsData, aShopID, oMessage);
}

OleVariant TTouchSmartRuleClient::GetWeatherData(const QString& aShopID)
{
    return call(TTouchSmartRule::GetWeatherData, aShopID);
}

// The date is passed as text without conversion, so the caller is responsible for its format.
OleVariant TTouchSmartRuleClient::GetWeatherDataByDate(const QString& aShopID, const QString& aDate)
{
    return call(TTouchSmartRule::GetWeatherDataByDate, aShopID, aDate);
}

bool TTouchSmartRuleClient::SaveWeatherData(const OleVariant& aWeatherData, QString& oMessage)
{
    return call(TTouchSmartRule::SaveWeatherData, aWeatherData, oMessage);
}

OleVariant TTouchSmartRuleClient::GetQrCode(const QString& aShopID)
{
    return call(TTouchSmartRule::GetQrCode, aShopID);
}

bool TTouchSmartRuleClient::SaveQrCode(const OleVariant& aQrCodeData, QString& oMessage)
{
    return call(TTouchSmartRule::SaveQrCode, aQrCodeData, oMessage);
}

// The address comes before the shop, while the other methods here that take a shop put it first.
// Both are strings, so the compiler does not notice a swap.
OleVariant TTouchSmartRuleClient::GetTSCState(const QString& pvAddress, const QString& pvShopID)
{
    return call(TTouchSmartRule::GetTSCState, pvAddress, pvShopID);
}

bool TTouchSmartRuleClient::SaveTSCState(const OleVariant& pvTSCStateData, QString& oMessage)
{
    return call(TTouchSmartRule::SaveTSCState, pvTSCStateData, oMessage);
}

// The state rows can be copied in both directions like cards and goods, but there is no matching
// clean method for them.
bool TTouchSmartRuleClient::UploadTSCStateDataToRemote(const QString& aShopID, QString& oMessage)
{
    return call(TTouchSmartRule::UploadTSCStateDataToRemote, aShopID, oMessage);
}

bool TTouchSmartRuleClient::DownloadTSCStateDataToLocal(const QString& aShopID, QString& oMessage)
{
    return call(TTouchSmartRule::DownloadTSCStateDataToLocal, aShopID, oMessage);
}

OleVariant TTouchSmartRuleClient::GetModeList(const QString& pvShopID)
{
    return call(TTouchSmartRule::GetModeList, pvShopID);
}

// No shop is passed beside the packet, so the shop a mode belongs to has to be in pvModeData
// itself; the same holds for the other saves here.
bool TTouchSmartRuleClient::SaveMode(const OleVariant& pvModeData, QString& oMessage)
{
    return call(TTouchSmartRule::SaveMode, pvModeData, oMessage);
}

OleVariant TTouchSmartRuleClient::GetQ7RCCallByShopID(const QString& aShopID)
{
    return call(TTouchSmartRule::GetQ7RCCallByShopID, aShopID);
}

// Takes a delta, that is the changed rows, and still answers with a bool and a message instead of
// an error count.
bool TTouchSmartRuleClient::SaveQ7RCCall(const OleVariant& aDelta, QString& oMessage)
{
    return call(TTouchSmartRule::SaveQ7RCCall, aDelta, oMessage);
}

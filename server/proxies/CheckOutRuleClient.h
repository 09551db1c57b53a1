#pragma once

#include "DSProxyClient.h"

// The checkouts on the server.
class TCheckOutRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    // The checkout of that id (cdsCheckOut layout); empty when there is none.
    OleVariant GetByID(const QString& aID);
    // The time of the shop's latest checkout; zero when it has none.
    TDateTime GetLastCheckOutDateTime(const QString& aShopID);
    // The hand tags checked out between the two bounds (date, a blank, time).
    int GetCheckoutSHandbrandCount(const QString& aStartDate, const QString& aEndDate,
                                   const QString& aShopID);
    // The checkout and its payments from the server's recent checkout data.
    OleVariant GetLocalById(const QString& aID);
    OleVariant GetLocalCheckoutPaymentByCheckoutId(const QString& aCheckoutID);
    // The shop's hand tags checked out since aStartTime (date, a blank, time), oldest first:
    // F_SHOWID (the tag), F_ID (the checkout) and F_DATETIME (its time).
    OleVariant GetCheckoutHandBrands(const QString& aStartTime, const QString& aShopID);
    // The member-card checkouts of the period; an empty shop means every shop.
    OleVariant GetVIPCardByDate(const QString& aStartDate, const QString& aEndDate,
                                const QString& aShopID);
    // The checkouts of one member in the period.
    OleVariant GetByDateID(const QString& aStartDate, const QString& aEndDate, const QString& aID);
    // Stores a whole checkout's change set as one unit, or nothing of it.
    void SaveByAllDelta(const OleVariant& aAllData, int& oErrorCount, QString& oMessage);
    void SaveByAllDeltaLocal(const OleVariant& aAllData, int& oErrorCount, QString& oMessage);
    // Takes a checkout back: its bills open again ("改单", aIsChange) or go ("删单").
    void DeleteByID(bool aIsChange, const QString& aID, const QString& aUserID,
                    const QString& aShopID, int& oErrorCount, QString& oMessage);
    // The checkouts of the period counted by the guest's evaluation.
    OleVariant GetGroupByEffect(const QString& aStartDate, const QString& aEndDate,
                                const QString& aShopID);
    // Consumption by part ("WeekDay", "Hour", "Day", "Month", "Year"): F_NAME, F_SUM.
    OleVariant GetConsumeByPart(const QString& aStartDate, const QString& aEndDate,
                                const QString& aPart, const QString& aShopID);
    // Member takings by the checkout's shop and the member's shop.
    OleVariant GetGroupByShopIDByDate(const QString& aStartDate, const QString& aEndDate);
    // Stores the guest's evaluation of the checkout.
    void UpEffectByCheckOutID(const QString& aCheckOutID, const QString& aEffect);
    // A page of the takings list.
    OleVariant GetCheckOutByDateForShow(const QString& aStartDate, const QString& aEndDate,
                                        const QString& aShopID, const QString& aUserID,
                                        const QString& aSkipNum, bool aIsFilteredBankBusinessData);
    // False when a checkout has that manual bill number already.
    bool CheckHandWorkId(const QString& aHandWorkId);
    // The rows of one of the reconciliation's statements.
    OleVariant LoadServerReceiveData(const QString& aSql);
    OleVariant LoadLocalReceiveData(const QString& aSql);
    void SaveLocalBusinessData(const OleVariant& aAllData, int& oErrorCount, QString& oMessage);
    bool DelDataByLocalByTableByID(const QString& aTableName, const QString& aFieldName,
                                   const QString& aID);
    OleVariant GetDataForUpLoadByServerByTable(const QString& aTableName, const QString& aFieldName,
                                               const QString& aID);
    // Whether this server is a shop's local middleware.
    bool SeverIsMiddleWare();
    // Changes the payment type shown for a stored checkout.
    bool UpDateCheckOutType(const QString& aCheckOutID, const QString& aCheckoutType);
    // The checkouts more than aSpacingTime hours after the one before, and their number.
    OleVariant GetVCheckOutByTimeAndAutoID(const QString& aStartDate, const QString& aEndDate,
                                           const QString& aShopID, int aSpacingTime,
                                           int& oExceptCheckOutCount);
    int GetExceptCheckOutCountCount(const QString& aStartDate, const QString& aEndDate,
                                    const QString& aShopID, int aSpacingTime);
    OleVariant GetMoneyByPart(const QString& aStartDate, const QString& aEndDate,
                              const QString& aPart, const QString& aShopID);
    OleVariant GetCardSaleByPart(const QString& aStartDate, const QString& aEndDate,
                                 const QString& aPart, const QString& aShopID,
                                 const QString& aCardType);
    // The cashier's float rows of the business day.
    OleVariant GetOneDayImprestData(const QString& aStartDate, const QString& aEndDate,
                                    const QString& aUserName, const QString& aShopID);
    void SaveImprestDelta(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    // Notes a changed ("改单") or deleted ("删单") checkout in the bill log.
    bool CreateLocalBillLog(const QString& aCheckOutID, const QString& aReceiveIDs,
                            const QString& aShopId, const QString& aChangeInfo);
    // How many checkouts were deleted, and re-done, in the period.
    int GetDeleteCheckoutCount(const QString& aStartDate, const QString& aEndDate,
                               const QString& aShopID);
    int GetReCheckoutCount(const QString& aStartDate, const QString& aEndDate,
                           const QString& aShopID);

    // Not supported on the server: no caller.
    OleVariant GetByDate(const QString& aStartDate, const QString& aEndDate, const QString& aShopID,
                         const QString& aUserID);
    OleVariant GetByBetweenDateType(const QString& aStartDate, const QString& aEndDate,
                                    const QString& aType);
    OleVariant GetGroupByPart(const QString& aStartDate, const QString& aEndDate,
                              const QString& aPart, const QString& aShopID);
    OleVariant GetGroupPresentByShopIDByDate(const QString& aStartDate, const QString& aEndDate);
    OleVariant GetCheckOutInfo(const QString& aStartDate, const QString& aEndDate,
                               const QString& aStartTime, const QString& aEndTime,
                               const QString& aShopID, const QString& aUserID,
                               const QString& aSkipNum, bool aIsFilteredBankBusinessData);
    OleVariant GetCheckOutTotalInfo(const QString& aStartDate, const QString& aEndDate,
                                    const QString& aShopID, const QString& aUserID);
    OleVariant GetCheckOutPaymentInfo(const QString& aStartDate, const QString& aEndDate,
                                      const QString& aStartTime, const QString& aEndTime,
                                      const QString& aShopID, const QString& aUserID,
                                      const QString& aSkipNum, bool aIsFilteredBankBusinessData);
    OleVariant GetCheckOutPaymentTotalInfo(const QString& aStartDate, const QString& aEndDate,
                                           const QString& aShopID, const QString& aUserID);
    OleVariant GetCheckOutByDate(const QString& aStartDate, const QString& aEndDate,
                                 const QString& aShopID, const QString& aUserID,
                                 const QString& aSkipNum);
    void SaveByClientDelta(const OleVariant& aAllData, int& oErrorCount, QString& oMessage);
    void SaveLocalReceiveData(const QString& aTableName, const OleVariant& aDelta, int& oErrorCount,
                              QString& oErrorMsg);
    bool DelLocalDataByReceiveID(const QString& aReceiveID);
    OleVariant GetCheckOutPaymentInfoByPackage(const QString& aStartDate, const QString& aEndDate,
                                               const QString& aStartTime, const QString& aEndTime,
                                               const QString& aShopID, const QString& aUserID,
                                               const QString& aSkipNum,
                                               bool aIsFilteredBankBusinessData);
    OleVariant GetCheckOutPaymentTotalInfoByPackage(const QString& aStartDate,
                                                    const QString& aEndDate, const QString& aShopID,
                                                    const QString& aUserID);
    bool IsHavePriorCheckOut(const QString& aHandBrandID);
    OleVariant CheckWeiXinPayWord(const QString& aPayWord);
    void SaveWeiXinPayToLoaclData(const OleVariant& aDelta, const QString& aID);
    OleVariant GetCheckoutByTimeCount(const QString& aStartDate, const QString& aEndDate,
                                      const QString& aShopID, const QString& aUserID, bool aIsTotal,
                                      const QString& aStartTime, const QString& aEndTime);
};

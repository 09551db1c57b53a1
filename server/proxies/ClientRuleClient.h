#pragma once

#include "DSProxyClient.h"

#include <QStringList>

#include <memory>

// The methods of the server class TClientRule that the station calls.
class TClientRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    OleVariant GetAllCabinetByShopId(const QString& aShopId);
    // The member's F_NAME, F_MOVETEL and F_CANCOSTMONEY; no row for an unknown member.
    OleVariant GetCancostmoneyByID(const QString& aID);
    OleVariant GetByID(const QString& aID);
    OleVariant GetMemberByTimeByID(const QString& aID);
    OleVariant GetMonthFeeDataByShopID(const QString& aShopID);

    // Reminders: the members with a birthday in the solar or the lunar month-day range ("MMDD").
    int GetAWokeVBirthDayAwokeCount(const QString& aStartMmDd, const QString& aEndMmDd,
                                    const QString& aLunaryStartMmDd, const QString& aLunaryEndMmDd,
                                    const QString& aShopID);
    // Reminders: the members whose last visit lies in the range.
    int GetRizivNotComeDaysByClientCount(const QString& aLastStartDate, const QString& aLastEndDate,
                                         const QString& aShopID);
    // Reminders: the members whose card expires between the two dates.
    OleVariant GetAwokeClientMaturebyDate(const QString& aStartDate, const QString& aEndDate);
    // Reminders: the members' important dates between two month-days ("MMDD").
    OleVariant GetAwokeCommemoratebyDate(const QString& aStartDate, const QString& aEndDate);
    // Reminders: the members with aConsumeCount or more bills between the two dates.
    OleVariant GetAwokeVByBetweenDate(const QString& aShopId, const QString& aStartDate,
                                      const QString& aEndDate, int aConsumeCount);

    // Look-up: the typed text is the card number or the start of the name, telephone, mobile
    // or initials; lists leave F_PASSWORD empty.
    OleVariant GetLocalByID(const QString& aID);
    OleVariant GetAll();
    OleVariant GetByNamePhoneMoveTelNameABC(const QString& aValue);
    OleVariant GetSMSByNamePhoneMoveTelNameABC(const QString& aValue, const QString& aShopID);
    OleVariant GetVByShopID(const QString& aShopID);
    OleVariant GetVPageByShopID(int topCount, int nextPageCount, const QString& aShopID,
                                bool IsOnlyNormal);
    OleVariant GetVByPhone(const QString& aPhone);
    OleVariant GetVByName(const QString& aName);
    OleVariant GetByNamePhoneMoveTel(const QString& aValue);
    OleVariant GetVByIDNamePhoneMoveTel(const QString& aValue, const QString& aShopID);
    OleVariant GetVByIDNamePhoneMoveTelOtherShop(const QString& aValue, const QString& aShopID,
                                                 bool IfShowOtherShop);
    OleVariant GetByNameByPhoneByMoveTelByNameABCOrderByShopId(const QString& aValue,
                                                               const QString& aShopId);
    OleVariant GetWithID(const QString& aID);
    OleVariant GetVByID(const QString& aID);
    OleVariant GetVProByID(const QString& aID);
    OleVariant GetClientIDsByShopID(const QString& aShopID);
    OleVariant GetHairmass(bool aIsReGet);
    OleVariant GetAnaphylaxis(bool aIsReGet);
    OleVariant ClientAnaphylaxis(const QString& aInputId);
    // Records, states, password, chip cards, rebates, cabinets and commemoration days; a
    // member save never changes a balance.
    void Save(const OleVariant& aDelta, const OleVariant& aDataUpLoadDelta,
              const OleVariant& aChangeLog, const OleVariant& aCardMangerDelta, int& oErrorCount,
              QString& oMessage);
    void SaveByExpenseCard(const OleVariant& aDelta, const OleVariant& aDataUpLoadDelta,
                           const OleVariant& aChangeLog, const OleVariant& aCardMangerDelta,
                           const OleVariant& aExpenseCardDelta, const OleVariant& aHandBrandDelta,
                           int& oErrorCount, QString& oMessage);
    bool DeleteByID(const QString& aID, QString& oMessage);
    // The deletion and its journal rows in one transaction.
    bool DeleteByIDWithLog(const QString& aID, const OleVariant& aDataUpLoadDelta,
                           QString& oMessage);
    void SavePhotoPath(const QString& aID, const QString& aPhotoPath, int& oErrorCount,
                       QString& oMessage);
    void SaveToLoaclData(const OleVariant& aDelta, const QString& aID);
    void SaveClientToLocal(const OleVariant& aDelta);
    bool SaveClientAndMoneyLog(const OleVariant& pvClientDelta, const OleVariant& pvMoneyLogDelta,
                               QString& oMessage);
    bool UpdateClientState(const QString& aClientID, const QString& aState,
                           const OleVariant& aChangeLog, QString& oMessage, const QString& aPrefix);
    bool UpdateClientStateWithExpenseCard(const QString& aClientID, const QString& aState,
                                          const OleVariant& aChangeLog, QString& oMessage,
                                          const QString& aPrefix);
    // aNewPassword sealed, as the stations seal card passwords.
    bool UpdatePassword(const QString& aClientID, const QString& aNewPassword, QString& oMessage);
    // The password window's change: aOldPassword as typed, aNewPassword sealed; forced
    // needs right 74 on the server, unforced the card's old password.
    bool ChangePassword(const QString& aClientID, const QString& aOldPassword,
                        const QString& aNewPassword, bool aForced,
                        const OleVariant& aDataUpLoadDelta, QString& oMessage);
    // The typed card password as typed; the server answers whether it is the member's.
    bool CheckPassword(const QString& aClientID, const QString& aPassword, QString& oMessage);
    bool UpdateSMSFee(const QString& aClientID, QString& oMessage);
    bool CheckInternalCardID(const QString& aCardId, QString& oClientId);
    bool UpdateInternalCardID(const QString& aClientID, const QString& aCardId, QString& oMessage);
    bool UpdateAllInternalID(const QString& aClientID, const QString& aCardId, QString& oMessage);
    // The card lines of the member whose card number is line 0. The list goes as JSON, a null
    // list as null; the answer replaces it (null when the server sent none) and is the
    // caller's own.
    bool OnlyIDToMeneySave(std::unique_ptr<QStringList>& ICardContentItems);
    bool ModifyClientRebateByCardTypeAndRebateFieldName(const QString& CardType,
                                                        const QString& RebateFieldName,
                                                        Currency NewRebate, const QString& ShopID,
                                                        QString& oMessage);
    void SaveCabinet(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    bool DeleteCabinetByID(const QString& aID, QString& oMessage);
    OleVariant GetCommemoratebyclientid(const QString& aClientId);
    void SaveCommemorate(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    bool DeleteCommemorateByAutoId(const QString& aAutoId, QString& oMessage);
    // Holdings (items by count), count cards, spendable money and points.
    OleVariant GetVMemberByTimeAll();
    OleVariant GetMemberByTimeByIDs(const QString& aIDs);
    OleVariant GetMemberByTimeByCheckOutID(const QString& aID);
    OleVariant GetVMemberByTimeByID(const QString& aID);
    bool SaveMemberByTime(const OleVariant& aDelta, QString& oMessage);
    OleVariant GetVMenberByTimeDataByShopID(const QString& aShopID, bool IsAll);
    OleVariant GetVMemberAmount();
    OleVariant GetVMemberAmountByID(const QString& aID);
    OleVariant GetMemberAmountByID(const QString& aID);
    bool DeleteMemberAmountIsZero(QString& oMessage);
    QString GetClientCanCostMoneyByID(const QString& aID);
    OleVariant GetCanCostMoneyInfo(const QString& aStartDate, const QString& aEndDate,
                                   const QString& aShopID);
    OleVariant GetCanCostMoneyTotalInfo(const QString& aStartDate, const QString& aEndDate,
                                        const QString& aShopID);
    bool AddIntegral(const QString& aClientID, Currency aIntegral, const QString& aOperationID,
                     QString& oMessage);
    bool UpdateIntegralByID(const QString& aID, QString& oMessage);
    bool UpdateAllIntegral(const QString& aShopID, QString& oMessage);
    // The balance verification words written afresh by the server, one batch a call.
    int RebuildVerificationWords(const QString& aShopID, const QString& aAfterID, int aBatch,
                                 QString& oLastID, int& oWalked);
    int RebuildVerificationWord(const QString& aClientID);
    // Reminder lists and counters.
    OleVariant GetVBirthDayAwoke(const QString& aStartMmDd, const QString& aEndMmDd,
                                 const QString& aLunaryStartMmDd, const QString& aLunaryEndMmDd,
                                 const QString& aShopID);
    int GetVBirthDayAwokeCount(const QString& aStartMmDd, const QString& aEndMmDd,
                               const QString& aLunaryStartMmDd, const QString& aLunaryEndMmDd,
                               const QString& aShopID);
    OleVariant GetNotComeDaysByClient(const QString& aLastStartDate, const QString& aLastEndDate,
                                      const QString& aShopID);
    int GetNotComeDaysByClientCount(const QString& aLastStartDate, const QString& aLastEndDate,
                                    const QString& aShopID);
    OleVariant GetCommemoratebyDate(const QString& aStartDate, const QString& aEndDate);
    OleVariant GetClientMaturebyDate(const QString& aStartDate, const QString& aEndDate);
    // Statistics, reports and the members' tickets.
    OleVariant GetVVisitCount(const QString& aClientID);
    OleVariant GetVSupplementCount(const QString& aClientID);
    OleVariant GetVByBetweenDate(const QString& startDate, const QString& endDate,
                                 const QString& aShopId, const QString& aClientId);
    OleVariant GetUnionCourse(const QString& aStartDate, const QString& aEndDate,
                              const QString& aID);
    OleVariant GetVCourseByCheckDate(const QString& aStartDate, const QString& aEndDate,
                                     const QString& aID);
    OleVariant GetGroupByPart(const QString& aStartDate, const QString& aEndDate,
                              const QString& aPart, const QString& aShopID);
    OleVariant GetGroupByAge(const QString& aStartDate, const QString& aEndDate,
                             const QString& aNowYear, const QString& aShopID);
    OleVariant GetClientOneDay(const QString& aSatrtDate, const QString& aEndDate,
                               const QString& aShopId, const QString& aClientId);
    OleVariant GetClientOutPercentage(const QString& aBeforStartDate, const QString& aBeforEndDate,
                                      const QString& aAfterStartDate, const QString& aAfterEndDate,
                                      const QString& aShopId);
    OleVariant GetClientSupplePercentage(const QString& aBeforStartDate,
                                         const QString& aBeforEndDate, const QString& aShopId);
    OleVariant GetVClientConsumeIsShopID(const QString& aStartDate, const QString& aEndDate,
                                         const QString& aShopID);
    OleVariant GetVClientConsumeNotShopID(const QString& aStartDate, const QString& aEndDate,
                                          const QString& aShopID);
    OleVariant GetEverySingleDay(const QString& aStartDate, const QString& aEndDate,
                                 const QString& aShopID);
    OleVariant GetVTotalDataByShopID(const QString& aShopID);
    int GetClientUseCountByCurDay(const QString& aClientID, const QString& aStartDate,
                                  const QString& aEndDate);
    OleVariant GetClientStatisticsInfo(const QString& aStartDate, const QString& aEndDate,
                                       const QString& aShopID);
    OleVariant GetClientDailyConsumeReport(const QString& aStartDate, const QString& aEndDate,
                                           const QString& aShopID, const QString& aClientId);
    OleVariant GetClientTimeConsumeReport(const QString& aStartDate, const QString& aEndDate,
                                          const QString& aShopID, const QString& aClientId);
    OleVariant GetClientControlLogReport(int aDayCount);
    OleVariant GetClientMonthSettlement(const QString& aShopID, const QString& aStartDateTime,
                                        const QString& aEndDateTime);
    OleVariant GetClientSettlementReprot(const QString& aStartDate, const QString& aEndDate,
                                         const QString& aShopID);
    OleVariant GetcClientStateChangeLog(const QString& aStartDate, const QString& aEndDate,
                                        const QString& aShopID, const QString& aClientID);
    OleVariant GetVClientTicketByAll();
    OleVariant GetVClientTicketByShopID(const QString& aShopID);
    OleVariant GetVClientTicketByLike(const QString& aKey);
    OleVariant GetClientTicketAmountByClientID(const QString& aClientId);
};

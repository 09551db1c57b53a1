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
    // The card lines of the member whose card number is line 0. The list goes as JSON, a null
    // list as null; the answer replaces it (null when the server sent none) and is the
    // caller's own.
    bool OnlyIDToMeneySave(std::unique_ptr<QStringList>& ICardContentItems);
};

#pragma once

#include "DSProxyClient.h"

// The methods of the server class TWorkerRule that the station calls.
class TWorkerRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    OleVariant GetAllNatural(bool aIsReGet);
    OleVariant GetVNaturalByShopID(const QString& aShopID);
    OleVariant GetNaturalByShopID(const QString& aShopID);
    // The queue pickers' list: f_flag and the shown fields of the shop's technicians.
    OleVariant GetVNaturalHaveFlagByShopID(const QString& aShopID);
    // The shop's working technicians in the fields of the rotation's list (F_ID is the
    // worker number).
    OleVariant GetNormalByShopID(const QString& aShopID);
    OleVariant GetWorkerList(bool aIsReGet);
    OleVariant GetVAllNatural(bool aIsReGet);
    // F_ID (the archive number) and F_STARTWORKINGDATE of the shop's workers;
    // an empty shop id means every shop.
    OleVariant GetStartWorkingDataByShop(const QString& aShopID);

    // Reminders: the workers' important dates between two month-days ("MMDD").
    OleVariant GetAwokeWorkerCommemoratebyDate(const QString& aStartDate, const QString& aEndDate,
                                               const QString& aShopID);
    // Reminders: the workers of the shop whose years of service round this month.
    int GetWorkerYearCountByShopId(const QString& aID);
    // Reminders: the workers with a birthday in the solar or the lunar month-day range ("MMDD").
    int GetVBirthDayAwokeCount(const QString& aStartMmDd, const QString& aEndMmDd,
                               const QString& aLunaryStartMmDd, const QString& aLunaryEndMmDd,
                               const QString& aShopID);

    // The clock lines of the bills received in the period (start and end texts, the business
    // day's start and end times), of the shops (a quoted list) and of one technician (his
    // worker number as typed; empty: all).
    OleVariant GetWorkerQueueDetial(const QString& aStartDate, const QString& aEndDate,
                                    const QString& aStartTime, const QString& aEndTime,
                                    const QString& aShopId, const QString& aWorkerId);
};

#pragma once

#include "DSProxyClient.h"

// The methods of the server class TDisposeRule that the station calls: the shift roster and custom
// shifts.
class TDisposeRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    // No window calls it; the server answers "not supported".
    OleVariant GetAll();
    // One worker's roster row of the month that holds aDate.
    OleVariant GetByIDDate(const QString& rIzivID, TDateTime aDate);
    // The shop's roster rows of the month that holds aMonth.
    OleVariant GetByMonth(TDateTime aMonth, const QString& aShopId);
    // The roster rows of the months from aStartMonth to aEndMonth.
    OleVariant GetByBetweenMonth(TDateTime aStartMonth, TDateTime aEndMonth);
    // Saves roster rows; a row another station changed since it was read is refused.
    void Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    // The previous month's rows (aMonth its first day, aDay its number of days).
    OleVariant GetByLastMonthAndDay(const QString& aMonth, const QString& aDay,
                                    const QString& aShopID);
    // No window calls it; the server answers "not supported".
    OleVariant GetByWorkerIDAndLastMonthAndDay(const QString& aWorkerID, const QString& aMonth,
                                               const QString& aDay, const QString& aShopID);
    // No row, the roster's fields.
    OleVariant GetDispose();
    // The same rows as GetByMonth: the server keeps one roster.
    OleVariant GetServerByMonth(TDateTime aMonth, const QString& aShopId);
    // The same as Save.
    void SaveToLocal(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    // The same row as GetByIDDate.
    OleVariant GetServerByIDDate(const QString& rIzivID, TDateTime aDate);
    // Today's workers of the shop without a shift.
    OleVariant GetCurDayNOScheduleData(const QString& aShopID);
    // The custom shifts of a date with the workers' and shifts' names.
    OleVariant GetCustomByDate(const QString& aDate, const QString& aShopId);
    // Saves custom shifts.
    void SaveCustom(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    // Deletes a custom shift.
    bool DeleteCustomById(const QString& aID, QString& oMessage);
    // One custom shift.
    OleVariant GetCustomById(const QString& aID);
    // Per worker only the newest custom shift of a date.
    OleVariant GetCustomByDateOnlyNewest(const QString& aDate, const QString& aShopID);
};

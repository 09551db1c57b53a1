/*
 * Sends the station's requests about the shift roster and custom shifts to the server: each method
 * but ServerClassName forwards its descriptor and arguments to the inherited call(). Roster
 * methods mostly select by month, custom shift methods by date or id. No copy is kept here, so a
 * caller fetches again to see saved changes.
 */
#include "DisposeRuleClient.h"

#include "methods/DisposeRuleMethods.h"

QString TDisposeRuleClient::ServerClassName() const
{
    return TDisposeRule::Class.toString();
}

OleVariant TDisposeRuleClient::GetAll()
{
    return call(TDisposeRule::GetAll);
}

// The date only picks the month: 3 March and 17 March give the same row.
OleVariant TDisposeRuleClient::GetByIDDate(const QString& rIzivID, TDateTime aDate)
{
    return call(TDisposeRule::GetByIDDate, rIzivID, aDate);
}

OleVariant TDisposeRuleClient::GetByMonth(TDateTime aMonth, const QString& aShopId)
{
    return call(TDisposeRule::GetByMonth, aMonth, aShopId);
}

// Takes no shop, unlike GetByMonth, so the request cannot limit the rows to one.
OleVariant TDisposeRuleClient::GetByBetweenMonth(TDateTime aStartMonth, TDateTime aEndMonth)
{
    return call(TDisposeRule::GetByBetweenMonth, aStartMonth, aEndMonth);
}

void TDisposeRuleClient::Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(TDisposeRule::Save, aDelta, oErrorCount, oMessage);
}

// aDay is a length, not a day of the month: in April, aMonth is 1 March and aDay is 31.
OleVariant TDisposeRuleClient::GetByLastMonthAndDay(const QString& aMonth, const QString& aDay,
                                                    const QString& aShopID)
{
    return call(TDisposeRule::GetByLastMonthAndDay, aMonth, aDay, aShopID);
}

OleVariant TDisposeRuleClient::GetByWorkerIDAndLastMonthAndDay(const QString& aWorkerID,
                                                               const QString& aMonth,
                                                               const QString& aDay,
                                                               const QString& aShopID)
{
    return call(TDisposeRule::GetByWorkerIDAndLastMonthAndDay, aWorkerID, aMonth, aDay, aShopID);
}

OleVariant TDisposeRuleClient::GetDispose()
{
    return call(TDisposeRule::GetDispose);
}

OleVariant TDisposeRuleClient::GetServerByMonth(TDateTime aMonth, const QString& aShopId)
{
    return call(TDisposeRule::GetServerByMonth, aMonth, aShopId);
}

// Nothing is written on the station, despite the name; the delta goes to the server as with Save.
void TDisposeRuleClient::SaveToLocal(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(TDisposeRule::SaveToLocal, aDelta, oErrorCount, oMessage);
}

OleVariant TDisposeRuleClient::GetServerByIDDate(const QString& rIzivID, TDateTime aDate)
{
    return call(TDisposeRule::GetServerByIDDate, rIzivID, aDate);
}

OleVariant TDisposeRuleClient::GetCurDayNOScheduleData(const QString& aShopID)
{
    return call(TDisposeRule::GetCurDayNOScheduleData, aShopID);
}

OleVariant TDisposeRuleClient::GetCustomByDate(const QString& aDate, const QString& aShopId)
{
    return call(TDisposeRule::GetCustomByDate, aDate, aShopId);
}

void TDisposeRuleClient::SaveCustom(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(TDisposeRule::SaveCustom, aDelta, oErrorCount, oMessage);
}

bool TDisposeRuleClient::DeleteCustomById(const QString& aID, QString& oMessage)
{
    return call(TDisposeRule::DeleteCustomById, aID, oMessage);
}

OleVariant TDisposeRuleClient::GetCustomById(const QString& aID)
{
    return call(TDisposeRule::GetCustomById, aID);
}

// A worker with two custom shifts on the date has one row here but two in GetCustomByDate.
OleVariant TDisposeRuleClient::GetCustomByDateOnlyNewest(const QString& aDate,
                                                         const QString& aShopID)
{
    return call(TDisposeRule::GetCustomByDateOnlyNewest, aDate, aShopID);
}

#include "AttendanceRuleClient.h"

#include "methods/AttendanceRuleMethods.h"

QString TAttendanceRuleClient::ServerClassName() const
{
    return TAttendanceRule::Class.toString();
}

OleVariant TAttendanceRuleClient::GetByDateID(const QString& aStartDate, const QString& aEndDate,
                                              const QString& aWorkerID, const QString& aScheduleID,
                                              const QString& aShopID, bool IsOut)
{
    return call(TAttendanceRule::GetByDateID, aStartDate, aEndDate, aWorkerID, aScheduleID, aShopID,
                IsOut);
}

void TAttendanceRuleClient::GetCountByWorkerId(const QString& aStartDate, const QString& aEndDate,
                                               const QString& aWorkerID, const QString& aScheduleID,
                                               const QString& aShopID, int& oAttendanceCount,
                                               int& oOutCount)
{
    call(TAttendanceRule::GetCountByWorkerId, aStartDate, aEndDate, aWorkerID, aScheduleID, aShopID,
         oAttendanceCount, oOutCount);
}

void TAttendanceRuleClient::Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(TAttendanceRule::Save, aDelta, oErrorCount, oMessage);
}

OleVariant TAttendanceRuleClient::GetVByDateID(const QString& aStartDate, const QString& aEndDate,
                                               const QString& aShopID, const QString& aWorkerId)
{
    return call(TAttendanceRule::GetVByDateID, aStartDate, aEndDate, aShopID, aWorkerId);
}

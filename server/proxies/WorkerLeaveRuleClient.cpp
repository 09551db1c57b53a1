/*
 * Sends leave queries, checks and changes to the server, which holds the records; nothing is kept
 * here between calls. Single records are addressed by the integer aAutoID, workers and shops by
 * text ids, and times travel as texts. A check and the change that follows it are separate calls,
 * so another station can change the record in between.
 */
#include "WorkerLeaveRuleClient.h"

#include "methods/WorkerLeaveRuleMethods.h"

QString TWorkerLeaveRuleClient::ServerClassName() const
{
    return TWorkerLeaveRule::Class.toString();
}

OleVariant TWorkerLeaveRuleClient::GetBetweenDate(const QString& aStartDate,
                                                  const QString& aEndDate, const QString& aShopID)
{
    return call(TWorkerLeaveRule::GetBetweenDate, aStartDate, aEndDate, aShopID);
}

OleVariant TWorkerLeaveRuleClient::GetByAutoID(int aAutoID)
{
    return call(TWorkerLeaveRule::GetByAutoID, aAutoID);
}

// The worker comes first and the span after it, while CheckIsCorssed takes the span first and the
// worker last. With three texts in both, a wrong order still compiles.
OleVariant TWorkerLeaveRuleClient::GetByWorkerIDAndDate(const QString& aWorkerID,
                                                        const QString& StartDate,
                                                        const QString& EndDate)
{
    return call(TWorkerLeaveRule::GetByWorkerIDAndDate, aWorkerID, StartDate, EndDate);
}

OleVariant TWorkerLeaveRuleClient::GetByWorkerID(const QString& aWorkerID)
{
    return call(TWorkerLeaveRule::GetByWorkerID, aWorkerID);
}

bool TWorkerLeaveRuleClient::DeleteByAutoID(int aAutoID, QString& oMessage)
{
    return call(TWorkerLeaveRule::DeleteByAutoID, aAutoID, oMessage);
}

// An overlap refused by the server shows up in oErrorCount and oMessage, as there is no result to
// test.
void TWorkerLeaveRuleClient::Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(TWorkerLeaveRule::Save, aDelta, oErrorCount, oMessage);
}

OleVariant TWorkerLeaveRuleClient::GetNotEndLeave(const QString& aDateTime, const QString& aShopID)
{
    return call(TWorkerLeaveRule::GetNotEndLeave, aDateTime, aShopID);
}

bool TWorkerLeaveRuleClient::AutoLeave(const QString& aShopID)
{
    return call(TWorkerLeaveRule::AutoLeave, aShopID);
}

bool TWorkerLeaveRuleClient::CheckIsCorssed(const QString& aStartDate, const QString& aEndDate,
                                            const QString& aWorkerID)
{
    return call(TWorkerLeaveRule::CheckIsCorssed, aStartDate, aEndDate, aWorkerID);
}

bool TWorkerLeaveRuleClient::UpdateIsStop(int aAutoID)
{
    return call(TWorkerLeaveRule::UpdateIsStop, aAutoID);
}

// No time is passed, unlike EndLeave, where the caller chooses the end time.
bool TWorkerLeaveRuleClient::UpdateEedLeaveTime(int aAutoID)
{
    return call(TWorkerLeaveRule::UpdateEedLeaveTime, aAutoID);
}

OleVariant TWorkerLeaveRuleClient::GetUnLeaveByWorkerId(const QString& aWorkerId,
                                                        const QString& aShopId)
{
    return call(TWorkerLeaveRule::GetUnLeaveByWorkerId, aWorkerId, aShopId);
}

// With aDay 3 the question is which open leave ends within three days.
OleVariant TWorkerLeaveRuleClient::GetLeaveAwokeByDay(int aDay, const QString& aShopID)
{
    return call(TWorkerLeaveRule::GetLeaveAwokeByDay, aDay, aShopID);
}

// Takes the same arguments as GetLeaveAwokeByDay but is a server method of its own.
OleVariant TWorkerLeaveRuleClient::GetAwokeLeaveAwokeByDay(int aDay, const QString& aShopID)
{
    return call(TWorkerLeaveRule::GetAwokeLeaveAwokeByDay, aDay, aShopID);
}

bool TWorkerLeaveRuleClient::GetIsWorkerInLeave(const QString& aWorkerID)
{
    return call(TWorkerLeaveRule::GetIsWorkerInLeave, aWorkerID);
}

bool TWorkerLeaveRuleClient::CheckWorkerDontLeave(const QString& aWorkerId, const QString& aShopId)
{
    return call(TWorkerLeaveRule::CheckWorkerDontLeave, aWorkerId, aShopId);
}

// aDayCount is a text, so a fractional count can be passed without a number type rounding it on
// this side.
bool TWorkerLeaveRuleClient::EndLeave(int aAutoID, const QString& aEndLeaveTime,
                                      const QString& aDayCount, QString& oMessage)
{
    return call(TWorkerLeaveRule::EndLeave, aAutoID, aEndLeaveTime, aDayCount, oMessage);
}

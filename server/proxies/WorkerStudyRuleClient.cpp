/*
 * Forwards the worker study calls to the inherited call template, pairing each wrapper with its
 * TWorkerStudyRule descriptor. Reads return an OleVariant, deletes a bool with a message, and
 * saves only fill their out parameters.
 */
#include "WorkerStudyRuleClient.h"

#include "methods/WorkerStudyRuleMethods.h"

QString TWorkerStudyRuleClient::ServerClassName() const
{
    return TWorkerStudyRule::Class.toString();
}

OleVariant TWorkerStudyRuleClient::GetByAutoID(int aAutoID)
{
    return call(TWorkerStudyRule::GetByAutoID, aAutoID);
}

OleVariant TWorkerStudyRuleClient::GetVByWorkerIDAndDate(const QString& aWorkerID,
                                                         const QString& BeginDate,
                                                         const QString& EndDate)
{
    // The worker comes before the dates here, whereas GetVByBetweenDate puts the shop after them.
    return call(TWorkerStudyRule::GetVByWorkerIDAndDate, aWorkerID, BeginDate, EndDate);
}

OleVariant TWorkerStudyRuleClient::GetVByBetweenDate(const QString& aStartDate,
                                                     const QString& aEndDate,
                                                     const QString& aShopID)
{
    return call(TWorkerStudyRule::GetVByBetweenDate, aStartDate, aEndDate, aShopID);
}

void TWorkerStudyRuleClient::Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(TWorkerStudyRule::Save, aDelta, oErrorCount, oMessage);
}

void TWorkerStudyRuleClient::SaveAndLog(const OleVariant& aDelta, const OleVariant& aLogDelta,
                                        int& oErrorCount, QString& oMessage)
{
    // Data rows and journal rows travel in one request, in this order; both are OleVariants, so a
    // swap would compile.
    call(TWorkerStudyRule::SaveAndLog, aDelta, aLogDelta, oErrorCount, oMessage);
}

bool TWorkerStudyRuleClient::DeleteByAutoID1(int aAutoID, QString& oMessage)
{
    // Sends only the ID. DeleteByAutoID also sends a change set, and the two use separate
    // descriptors, so they are distinct server methods rather than overloads.
    return call(TWorkerStudyRule::DeleteByAutoID1, aAutoID, oMessage);
}

bool TWorkerStudyRuleClient::DeleteByAutoID(int aAutoID, const OleVariant& aDelta,
                                            QString& oMessage)
{
    return call(TWorkerStudyRule::DeleteByAutoID, aAutoID, aDelta, oMessage);
}

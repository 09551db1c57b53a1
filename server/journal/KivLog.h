#pragma once

#include "OleVariant.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

class TClientDataSet;

// A list of linked record ids, by position (see TKivLog::CreateDataUploadLog).
using TArrStr = QStringList;

// The journal dataset the station registered (the shared cdsDataUpLoadLog),
// not owned; none while the installation does not journal.
extern TClientDataSet* gLogDataSet;
// Written into F_PLATFORMTYPE of every row.
extern QString gLogPlatformType;

void SetKivLogDataSet(TClientDataSet* aDataSet);
void SetKivLogPlatformType(const QString& aType);
// Puts the file of refused rows elsewhere (tests); empty restores the station's.
void SetKivLogRefusedFile(const QString& aFileName);

// The data-change journal: a business operation calls Start, appends one row
// per change, then either commits the rows to the server or takes them as a
// delta into its own change set. Process-wide, for the user-interface thread.
// With no dataset registered every routine does nothing (and the two getters
// answer null and an empty object).
class TKivLog
{
public:
    TKivLog() = delete;

    // Empties the journal (rows a failed Commit holds are not the journal's
    // any more: they wait for the next Commit).
    static void Start();

    // Appends and posts one row, pending in the change log. The linked ids fill,
    // by the list's length, F_CHECKOUTID, F_RECEIVEID, F_CONSUMEID, F_ROOMID,
    // F_HANDBRANDID, F_CONSUMEWORKERID and F_WORKERID in that order; the old ids
    // give F_OLDRECEIVEID and F_OLDROOMID. An empty oUserName writes the
    // logged-in user; the remark is oSmatType followed by RemarkStr.
    static void CreateDataUploadLog(const QString& aTableName, const QString& aID,
                                    const QString& aType, const QString& RemarkStr,
                                    const QString& oUserName, const QString& oSmatType,
                                    const TArrStr& aIdList, const TArrStr& OldIdList);
    static void CreateDataUploadLog(const QString& aTableName, const QString& aID,
                                    const QString& aType, const QString& RemarkStr);
    static void CreateDataUploadLog(const QString& aTableName, const QString& aID,
                                    const QString& aType, const QString& RemarkStr,
                                    const TArrStr& aIdList);
    static void CreateDataUploadLog(const QString& aTableName, const QString& aID,
                                    const QString& aType, const QString& RemarkStr,
                                    const TArrStr& aIdList, const TArrStr& OldIdList);
    static void CreateDataUploadLog(const QString& aTableName, const QString& aID,
                                    const QString& aType, const QString& RemarkStr,
                                    const QString& oUserName, const QString& oSmatType,
                                    const TArrStr& aIdList);

    // Sends the pending rows to the server and empties the journal; nothing
    // (no call) when no row is pending and none waits. When the call fails,
    // the rows are kept for the next Commit, which sends them first, and the
    // failure is raised (EKivException). Rows the server refuses (its error
    // count) are added to RefusedFileName() and logged once, and the rows
    // after them go on.
    static void Commit();
    // Rows that a failed Commit holds for the next one.
    static int UndeliveredCount();
    // The file of rows the server refused: "LocalData\DataUpLoadLogRefused.xml"
    // in the station's folder, an XML data packet of the journal's rows.
    static QString RefusedFileName();

    // Every pending row as a delta for the caller's change set (null when none); afterwards
    // nothing is pending.
    static OleVariant TakePending();

    // Appends one row (the logged-in user, the remark alone) and returns every
    // pending change of the journal as a delta for the caller's change set;
    // afterwards nothing is pending, also when a step failed.
    static OleVariant GetDataUploadLog(const QString& aTableName, const QString& aID,
                                       const QString& aType, const QString& RemarkStr,
                                       const TArrStr& aIdList = {},
                                       const TArrStr& OldIdList = {});
    // The same row as a JSON object keyed by the fields' JSON names, for the
    // online platform; afterwards nothing is pending.
    static QJsonObject GetDataUploadLogOnline(const QString& aTableName, const QString& aID,
                                              const QString& aType, const QString& RemarkStr,
                                              const TArrStr& aIdList = {},
                                              const TArrStr& OldIdList = {});
};

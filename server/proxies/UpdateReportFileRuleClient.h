#pragma once

#include "DSProxyClient.h"

// The methods of the server class TUpdateReportFileRule that the station calls: the report
// templates the server holds for a station to download.
class TUpdateReportFileRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    // The entries (F_ID, F_PID) waiting for the station of that computer id.
    OleVariant GetWaitForUpdateListByComputeId(const QString& aComputeId);
    // The file row: F_FILENAME, F_FILEPATH, F_INDEX, F_FILE.
    OleVariant GetUpdateReportFileById(const QString& aId);
    bool MarkFileIsDownLoaded(const QString& aId);

    // The publishing window: every file (its bytes left out), every target row, a list of
    // stations, the target rows of one file.
    OleVariant GetUpdateReportFileList();
    OleVariant GetUpdateReportFileComputeList();
    OleVariant GetComputeList();
    OleVariant GetUpdateReportFileComputeByPId(const QString& aId);
    // Deletes a file with its target rows; false when it is not there.
    bool DeleteUpdateReportFileById(const QString& aId);
    // Saves the file delta and the target delta together (Null for a side without changes).
    void Save(const OleVariant& aDelta, const OleVariant& aDetailDelta, int& oErrorCount,
              QString& oMessage);
};

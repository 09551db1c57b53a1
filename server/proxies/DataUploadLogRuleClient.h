#pragma once

#include "DSProxyClient.h"

// The server's data-upload journal: saving the station's journal rows and
// reading them back for the journal browser and the member windows.
class TDataUploadLogRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    OleVariant GetDataByTransmitGroup(const QString& aTransmitGroup);
    // An empty packet with the journal's fields.
    OleVariant GetDataStructure();
    // Rows of the shop (or of the quoted shop list) between the two times.
    OleVariant GetAllByTime(const QString& aStartDateTime, const QString& aEndDateTime,
                            const QString& aShopID);
    void Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    void SetAllNullByTransmitGroup(const QString& aTransmitGroup);
    QString GetLastTime();
    // Rows of one operation text between the two times.
    OleVariant GetAllByOperation(const QString& aOperation, const QString& aStartDateTime,
                                 const QString& aEndDateTime, const QString& aShopID);
    OleVariant GetDataByRoomIDAndDate(const QString& aShopID, const QString& aRoomID,
                                      const QString& aReceiveID, const QString& aStartDate,
                                      const QString& aEndDate);
    OleVariant GetDataByID(const QString& aKeyID);
};

#pragma once

#include "TouchScreenLogic.h"

#include <QList>
#include <QString>

// The short links of the terminals' room QR codes.
namespace TouchScreen {

// One room to link and what came of it.
struct TQrLinkJob
{
    int Row = 0; // the caller's row number
    QString Room;
};
struct TQrLinked
{
    int Row = 0;
    QString LongUrl;
    QString ShortUrl;
};
struct TQrLinkPass
{
    QList<TQrLinked> Linked; // in the order of the jobs, up to the failure
    QString FailedRoom;      // empty when every job got its links
    QString Failure;
};
// The links of the rooms one after the other, through the shop's short-link service; stops at
// the first failure. Reads the shop parameters only: safe off the user-interface thread.
TQrLinkPass LinkQrRooms(const QList<TQrLinkJob>& aJobs);
// The failure's words for the user, naming the room.
QString QrLinkFailureText(const TQrLinkPass& aPass);

// The short-link client of the QR window over the shop parameters (Q7QrCodeURL, KIVShortURL).
class TKIVSHORTURL
{
public:
    // Raises Exception for a template that is not three "%s".
    QString FormatQrCodeUrl(const QString& aRoomId, const QString& aCRMid,
                            const QString& aShopCode) const;
    // Empty when the service gave no short link; LastError says why.
    QString GetShortURL(const QString& aLongUrl);
    QString LastError;
};

} // namespace TouchScreen

/*
 * Builds each room's long link from the shop's template, has it shortened, and gathers the results
 * up to the first failure for the window to write back and report.
 */
#include "TouchQrCodeLogic.h"

#include "Exception.h"
#include "ParameterRecord.h"
#include "ShortUrl.h"

using namespace Qt::StringLiterals;

namespace TouchScreen {

QString TKIVSHORTURL::FormatQrCodeUrl(const QString& aRoomId, const QString& aCRMid,
                                      const QString& aShopCode) const
{
    QString url, why;
    if (!TouchScreen::FormatQrCodeUrl(gShopWorkerQueueParameter.Q7QrCodeURL, aRoomId, aCRMid,
                                      aShopCode, url, why))
        throw Exception(why);
    return url;
}

// Turns an exception of the request into an empty result plus its text in LastError, which is
// cleared first so that no earlier error lingers.
QString TKIVSHORTURL::GetShortURL(const QString& aLongUrl)
{
    LastError.clear();
    try {
        return RequestShortUrl(aLongUrl);
    } catch (const std::exception& e) {
        LastError = exceptionMessage(e);
    }
    return {};
}

// Runs on a worker thread, so it reports failure through the result, not a message box. With three
// jobs and the second failing, Linked holds the first and the third is not tried.
TQrLinkPass LinkQrRooms(const QList<TQrLinkJob>& aJobs)
{
    TQrLinkPass pass;
    TKIVSHORTURL links;
    const QString crm = gShopWorkerQueueParameter.OnlineDestineTenantId;
    const QString shopCode = gShopWorkerQueueParameter.OnlineDestineTenantCode;
    for (const TQrLinkJob& job : aJobs) {
        QString longUrl, why;
        if (!FormatQrCodeUrl(gShopWorkerQueueParameter.Q7QrCodeURL, job.Room, crm, shopCode,
                             longUrl, why)) {
            pass.FailedRoom = job.Room;
            pass.Failure = why;
            break;
        }
        const QString shortUrl = links.GetShortURL(longUrl);
        if (shortUrl.isEmpty()) {
            pass.FailedRoom = job.Room;
            pass.Failure = links.LastError;
            break;
        }
        pass.Linked.append({job.Row, longUrl, shortUrl});
    }
    return pass;
}

QString QrLinkFailureText(const TQrLinkPass& aPass)
{
    QString text = u"短连接请求失败, 操作失败!"_s;
    // Either part suffices, because a job may have an empty room.
    if (!aPass.FailedRoom.isEmpty() || !aPass.Failure.isEmpty())
        text += u"\n房间[%1]: %2"_s.arg(aPass.FailedRoom, aPass.Failure);
    return text;
}

} // namespace TouchScreen

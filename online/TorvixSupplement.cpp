#include "TorvixSupplement.h"
#include "Kiv.Logger.h"

#include "KivHttp.h"
#include "TorvixBase.h"
#include "TorvixPlatformClient.h"

using namespace Qt::StringLiterals;

ISupplementPlatform::Reply TTorvixSupplementPlatform::Post(const QString& aPath,
                                                           const QByteArray& aBody, bool aJson)
{
    (void)aJson; // the sealed text travels under the same header as the JSON body
    THTTP http(TTorvixBase::GetTorvixBaseUri());
    http.SetAuthToken(GetTorvixToken());
    const THTTPResult r = http.Request("POST", aPath, aBody);
    return {r.StatusCode, r.Response.trimmed()};
}

QJsonArray TTorvixSupplementPlatform::GetClientByID(const QString& aClientID)
{
    return TTorvixPlatformClient().GetClientByID(aClientID);
}

void TTorvixSupplementPlatform::Relogin()
{
    TorvixLoginIfEnabled();
}

QString TTorvixSupplementPlatform::Cancel(const QByteArray& aBody)
{
    const Reply r = Post(u"supplement/offline-system/cancel"_s, aBody, true);
    if (r.status == 200)
        return SupplementCancelResult(r.text);
    if (r.status == 401) {
        try {
            Relogin();
        } catch (const std::exception& e) {
            // The request's own error is raised below; the next request logs in again.
            TKivLogger::LogException(e, u"TTorvixSupplementPlatform.Relogin"_s);
        }
    }
    TTorvixBase::HandleError(r.text);
}

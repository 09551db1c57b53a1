#pragma once

#include "Exception.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class QNetworkReply;

KIV_DECLARE_EXCEPTION(HTTPException, Exception)

// What one request brought back.
struct THTTPResult
{
    QString Response; // the body, trimmed
    int StatusCode = 0;
    QString StatusText;
    bool IfOk = false;        // 200
    bool IfAuthIssue = false; // 401
    bool IfResponseEmpty = true;
    QString RequestUrl;
    QString RequestHeader; // the header names sent, never their values
    QString RequestMethod;
};

// A blocking HTTP client of one base address (the online platform's): every call waits for
// its answer in a local event loop, at most TimeoutMs. For the user-interface thread.
class THTTP
{
public:
    static constexpr int TimeoutMs = 15000;

    // Raises HTTPException "HTTP请求器不可用, 未设置ROOT请求URI" for a blank address.
    explicit THTTP(const QString& aBaseUri);

    // Sent as the header "Authorization", as it is.
    void SetAuthToken(const QString& aToken) { m_token = aToken; }

    // The trimmed body when the status is 200, else empty.
    QString Get(const QString& aResource);
    // Posts the body (JSON) and answers the trimmed reply and whether it was 401 or 200.
    void PostSync(const QString& aResource, const QString& aBody, QString& oReply, bool& oIs401,
                  bool& oIs200);
    // One request of any method; network failures come back as status 0 with the reason
    // in StatusText.
    THTTPResult Request(const QByteArray& aMethod, const QString& aResource,
                        const QByteArray& aBody = {});

    // A path of segments, each percent-encoded whole: a text holding "/", "?" or "#" stays
    // one segment. A segment of dots alone ("." or "..") is never sent: Request refuses it.
    static QString Path(const QStringList& aSegments);
    // Waits in a local event loop for the reply, at most aTimeoutMs and a second more; a
    // reply still open then is aborted.
    static void Wait(QNetworkReply* aReply, int aTimeoutMs);

private:
    QString m_base;
    QString m_token;
};

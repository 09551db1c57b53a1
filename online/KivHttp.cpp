/*
 * Sends one HTTP request at a time and blocks in a local event loop until it is answered or timed
 * out. Get and PostSync are thin forms of Request, which builds the address, sends, waits through
 * the static Wait and fills a THTTPResult; network failures come back in that result and not as
 * exceptions. The token, if set, goes with each later request of the same object.
 */
#include "KivHttp.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

using namespace Qt::StringLiterals;

THTTP::THTTP(const QString& aBaseUri) : m_base(aBaseUri.trimmed())
{
    if (m_base.isEmpty())
        throw HTTPException(u"HTTP请求器不可用, 未设置ROOT请求URI"_s);
    if (!m_base.endsWith(u'/'))
        m_base += u'/';
}

QString THTTP::Path(const QStringList& aSegments)
{
    QStringList parts;
    for (const QString& s : aSegments)
        parts << QString::fromLatin1(QUrl::toPercentEncoding(s));
    return parts.join(u'/');
}

THTTPResult THTTP::Request(const QByteArray& aMethod, const QString& aResource,
                           const QByteArray& aBody)
{
    THTTPResult r;
    r.RequestMethod = QString::fromLatin1(aMethod);
    QString resource = aResource;
    // The base ends in exactly the slash it was given or got in the constructor, so leading ones
    // are dropped: base "b/" and "/order" join to "b/order".
    while (resource.startsWith(u'/'))
        resource.remove(0, 1);
    // The resource is encoded already (Path): kept byte for byte, never decoded again.
    const QUrl url = QUrl::fromEncoded((m_base + resource).toUtf8(), QUrl::StrictMode);
    r.RequestUrl = url.toString(QUrl::FullyEncoded);
    // A segment of dots alone would climb out of the path it was given for.
    const QStringList segments = resource.left(resource.indexOf(u'?')).split(u'/');
    const bool climbs = segments.contains(u".."_s) || segments.contains(u"."_s);
    if (climbs || !url.isValid() || (url.scheme() != u"http" && url.scheme() != u"https")) {
        r.StatusText = u"无效的请求地址"_s;
        return r;
    }
    QNetworkAccessManager http;
    QNetworkRequest request(url);
    request.setTransferTimeout(TimeoutMs);
    QStringList headers;
    if (!aBody.isEmpty() || aMethod != "GET") {
        request.setHeader(QNetworkRequest::ContentTypeHeader, u"application/json; charset=utf-8"_s);
        headers << u"Content-Type"_s;
    }
    if (!m_token.isEmpty()) {
        request.setRawHeader("Authorization", m_token.toUtf8());
        headers << u"Authorization"_s;
    }
    r.RequestHeader = headers.join(u", "_s);
    QNetworkReply* reply = http.sendCustomRequest(request, aMethod, aBody);
    Wait(reply, TimeoutMs);
    // With no answer the attribute is invalid and toInt gives 0, which callers read as a network
    // failure.
    r.StatusCode = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    r.StatusText = r.StatusCode > 0
                       ? reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString()
                       : reply->errorString();
    r.Response = QString::fromUtf8(reply->readAll()).trimmed();
    r.IfOk = r.StatusCode == 200;
    r.IfAuthIssue = r.StatusCode == 401;
    r.IfResponseEmpty = r.Response.isEmpty();
    delete reply;
    return r;
}

void THTTP::Wait(QNetworkReply* aReply, int aTimeoutMs)
{
    QEventLoop wait;
    QObject::connect(aReply, &QNetworkReply::finished, &wait, &QEventLoop::quit);
    // The extra second lets the request's own transfer timeout fire first; this timer is the
    // fallback. It is bound to the loop, so it cannot fire after the loop is gone.
    QTimer::singleShot(aTimeoutMs + 1000, &wait, &QEventLoop::quit);
    // The reply may have finished already; its signal would not come again, and the loop would run
    // until the timer.
    if (!aReply->isFinished())
        wait.exec();
    if (!aReply->isFinished())
        aReply->abort();
}

QString THTTP::Get(const QString& aResource)
{
    const THTTPResult r = Request("GET", aResource);
    // Empty stands for a failure as well as for a 200 without a body; a caller that must tell them
    // apart needs Request.
    return r.IfOk ? r.Response : QString();
}

void THTTP::PostSync(const QString& aResource, const QString& aBody, QString& oReply, bool& oIs401,
                     bool& oIs200)
{
    const THTTPResult r = Request("POST", aResource, aBody.toUtf8());
    oReply = r.Response;
    oIs401 = r.IfAuthIssue;
    oIs200 = r.IfOk;
}

#include "SetInternetFrm.h"

#include "MessageBox.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTimer>
#include <QUrl>
#include <QXmlStreamReader>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

using Query = QList<std::pair<QString, QString>>;

// The address as a request can take it, or an invalid URL for anything that
// is not an http(s) address with a host (a local file must never be read).
QUrl httpUrl(const QString& aText)
{
    const QUrl url(aText.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != u"http" && scheme != u"https"))
        return QUrl();
    return url;
}

// Values are percent-encoded whole, so that "&", "=", "+" or "#" in an id or
// a password stay part of that value.
QString encodedQuery(const Query& aQuery)
{
    QByteArray text;
    for (const auto& [name, value] : aQuery) {
        if (!text.isEmpty())
            text += '&';
        text += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    }
    return QString::fromLatin1(text);
}

int informIfFailed(const QString& aMessage)
{
    return aMessage.isEmpty() ? 0 : MsgBox(aMessage, MB::ICONINFORMATION);
}

} // namespace

TSetInternetForm::TSetInternetForm(int aTimeoutMs) : m_timeoutMs(qMax(1, aTimeoutMs)) {}

QString TSetInternetForm::ParameterErrorText()
{
    return u"参数出错,请检查!"_s;
}

QString TSetInternetForm::DownloadFailedText()
{
    return u"网络出错,下载失败。请检查您的电脑是否能正常上网,"
           u"您可以打开岚朔软件网站 http://www.lanshuo.cn 检查网络连接是否正常。"_s;
}

QString TSetInternetForm::BadAnswerText()
{
    return u"网络地址服务返回的信息有误,无法取得IP地址,请检查!"_s;
}

bool TSetInternetForm::fetch(const QUrl& aUrl, qint64 aMaxBytes, QByteArray& oBody,
                             QString& oMessage)
{
    oBody.clear();
    FAwoke = u"正在下载,请稍候...."_s;

    QNetworkAccessManager manager;
    QNetworkRequest request(aUrl);
    request.setHeader(QNetworkRequest::ContentTypeHeader, u"text/html"_s);
    request.setRawHeader("Accept", "text/html, */*");
    request.setHeader(QNetworkRequest::UserAgentHeader,
                      u"Mozilla/3.0 (compatible; Indy Library)"_s);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    std::unique_ptr<QNetworkReply> reply(manager.get(request));

    bool tooLong = false;
    if (aMaxBytes > 0) {
        QObject::connect(reply.get(), &QNetworkReply::downloadProgress, reply.get(),
                         [&](qint64 received, qint64) {
                             if (received > aMaxBytes && !tooLong) {
                                 tooLong = true;
                                 reply->abort();
                             }
                         });
    }
    if (!reply->isFinished()) {
        QEventLoop loop;
        QTimer deadline;
        deadline.setSingleShot(true);
        QObject::connect(&deadline, &QTimer::timeout, reply.get(), &QNetworkReply::abort);
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        deadline.start(m_timeoutMs);
        // The station's windows stay painted but take no clicks meanwhile.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    FAwoke.clear();

    // The reply's own error text carries the address, and with it the
    // client's password: the user sees only the system's text.
    if (tooLong) {
        oMessage = BadAnswerText();
        return false;
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (reply->error() != QNetworkReply::NoError ||
        (status.isValid() && (status.toInt() < 200 || status.toInt() > 299))) {
        oMessage = DownloadFailedText();
        return false;
    }
    oBody = reply->readAll();
    if (aMaxBytes > 0 && oBody.size() > aMaxBytes) {
        oBody.clear();
        oMessage = BadAnswerText();
        return false;
    }
    return true;
}

bool TSetInternetForm::fetchService(const QString& aPath, const QString& aPage, const Query& aQuery,
                                    qint64 aMaxBytes, QByteArray& oBody, QString& oMessage)
{
    oMessage.clear();
    QUrl url = aPath.trimmed().isEmpty() ? QUrl() : httpUrl(aPath.trimmed() + u'/' + aPage);
    if (!url.isValid()) {
        oMessage = ParameterErrorText();
        return false;
    }
    if (!aQuery.isEmpty())
        url.setQuery(encodedQuery(aQuery));
    return fetch(url, aMaxBytes, oBody, oMessage);
}

QString TSetInternetForm::readAddress(const QString& aPath, const QString& aPage,
                                      const Query& aQuery, QString& oMessage)
{
    QByteArray answer;
    if (!fetchService(aPath, aPage, aQuery, MaxAnswerBytes, answer, oMessage))
        return QString();
    QString text;
    bool hasBody = false;
    // The answer comes from the network: only an address is taken from it.
    if (!ReadBodyText(answer, text, hasBody) || !hasBody ||
        (!text.isEmpty() && !IsAddressText(text))) {
        oMessage = BadAnswerText();
        return QString();
    }
    return text;
}

bool TSetInternetForm::GetHttpFile(const QString& aLocalPathName, const QString& aRemotePathName)
{
    QString message;
    const bool ok = GetHttpFileNoMsgbox(aLocalPathName, aRemotePathName, message);
    informIfFailed(message);
    return ok;
}

bool TSetInternetForm::GetHttpFileNoMsgbox(const QString& aLocalPathName,
                                           const QString& aRemotePathName, QString& oMessage)
{
    oMessage.clear();
    const QUrl url = httpUrl(aRemotePathName);
    if (!url.isValid() || aLocalPathName.isEmpty()) {
        oMessage = ParameterErrorText();
        return false;
    }
    QByteArray body;
    if (!fetch(url, 0, body, oMessage))
        return false;
    QSaveFile out(aLocalPathName);
    if (!out.open(QIODevice::WriteOnly) || out.write(body) != body.size() || !out.commit()) {
        oMessage = DownloadFailedText();
        return false;
    }
    return true;
}

QString TSetInternetForm::GetInternetIP(const QString& aID, const QString& aPwd,
                                        const QString& aPath)
{
    QString message;
    const QString address = GetInternetIPNoMsgbox(aID, aPwd, aPath, message);
    informIfFailed(message);
    return address;
}

QString TSetInternetForm::GetInternetIPNoMsgbox(const QString& aID, const QString& aPwd,
                                                const QString& aPath, QString& oMessage)
{
    return readAddress(aPath, u"get.asp"_s, {{u"ClientID"_s, aID}, {u"Password"_s, aPwd}},
                       oMessage);
}

QString TSetInternetForm::GetLocalInternetIP(const QString& aPath)
{
    QString message;
    const QString address = GetLocalInternetIPNoMsgbox(aPath, message);
    informIfFailed(message);
    return address;
}

QString TSetInternetForm::GetLocalInternetIPNoMsgbox(const QString& aPath, QString& oMessage)
{
    return readAddress(aPath, u"GetIP.asp"_s, {}, oMessage);
}

bool TSetInternetForm::SetInternetIP(const QString& aID, const QString& aPwd, const QString& aPath,
                                     const QString& aFile)
{
    QString message;
    const bool ok = SetInternetIPNoMsgbox(aID, aPwd, aPath, aFile, message);
    informIfFailed(message);
    return ok;
}

bool TSetInternetForm::SetInternetIPNoMsgbox(const QString& aID, const QString& aPwd,
                                             const QString& aPath, const QString& aFile,
                                             QString& oMessage)
{
    // The service's answer to a publication says nothing we use; only whether
    // it took the request counts.
    QByteArray ignored;
    return fetchService(aPath, u"update.asp"_s,
                        {{u"ClientID"_s, aID}, {u"Password"_s, aPwd}, {u"File"_s, aFile}},
                        MaxAnswerBytes, ignored, oMessage);
}

bool TSetInternetForm::ReadBodyText(const QByteArray& aAnswer, QString& oText, bool& oHasBody)
{
    oText.clear();
    oHasBody = false;
    QXmlStreamReader xml(aAnswer);
    int depth = 0;
    bool rootIsHtml = false;
    bool inBody = false;
    QString text;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            ++depth;
            // Matched by local name, so that an XHTML page with its namespace
            // reads the same as a bare one.
            if (depth == 1)
                rootIsHtml = xml.name() == u"html";
            else if (depth == 2 && rootIsHtml && !oHasBody && xml.name() == u"body")
                oHasBody = inBody = true;
        } else if (xml.isEndElement()) {
            if (depth == 2)
                inBody = false;
            --depth;
        } else if (inBody && xml.isCharacters()) {
            text += xml.text();
        }
    }
    if (xml.hasError()) {
        oHasBody = false;
        return false;
    }
    oText = text.trimmed();
    return true;
}

bool TSetInternetForm::IsAddressText(const QString& aText)
{
    static const QRegularExpression address(u"^[A-Za-z0-9._:\\[\\]-]{1,255}$"_s);
    return address.match(aText).hasMatch();
}

#include "ShortUrl.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

using namespace Qt::StringLiterals;

QString ParseShortUrlAnswer(const QByteArray& aAnswer)
{
    QString text;
    const QJsonDocument json = QJsonDocument::fromJson(aAnswer);
    if (json.isObject()) {
        const QJsonObject o = json.object();
        text = o.value(u"url"_s).toString();
        if (text.isEmpty())
            text = o.value(u"shortUrl"_s).toString();
    } else if (!json.isArray()) {
        text = QString::fromUtf8(aAnswer);
    }
    text = text.trimmed();
    if (text.isEmpty() || text.size() > 2048)
        return {};
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != u"http" && scheme != u"https"))
        return {};
    return text;
}

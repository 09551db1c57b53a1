#include "ShortUrl.h"

#include "Exception.h"
#include "Kiv.Cash.Behavior.h"
#include "KivFunctionUnt.h"
#include "ParameterRecord.h"

#include <QUrl>
#include <QUrlQuery>

using namespace Qt::StringLiterals;

QString UrlEncodeText(const QString& aText, bool aSpaceAsPlus)
{
    QString out;
    out.reserve(aText.size() * 3);
    for (const QChar c : aText) {
        const char16_t u = c.unicode();
        const bool kept = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') ||
                          (u >= u'0' && u <= u'9') || u == u'-' || u == u'.' || u == u'_' ||
                          u == u'{' || u == u'}';
        if (kept)
            out += c;
        else if (u == u' ')
            out += aSpaceAsPlus ? u"+"_s : u"%20"_s;
        else
            out += u'%' + QString::number(u, 16).toUpper().rightJustified(2, u'0');
    }
    return out;
}

QString RequestShortUrl(const QString& aLongUrl)
{
    const QString base = gShopWorkerQueueParameter.KIVShortURL.trimmed();
    if (base.isEmpty())
        throw Exception(u"短链接服务失败: 参数 KIVShortURL 未设置"_s);
    QString address;
    if (base.endsWith(u'=') || base.endsWith(u'/')) {
        address = base + UrlEncodeText(aLongUrl, true);
    } else {
        QUrl url(base);
        QUrlQuery query(url);
        query.addQueryItem(u"url"_s, QString::fromLatin1(QUrl::toPercentEncoding(aLongUrl)));
        url.setQuery(query);
        address = url.toString(QUrl::FullyEncoded);
    }
    QByteArray answer;
    QString why;
    if (!TKivFunObj::HttpGet(address, answer, ShortUrlService::MaxAnswerBytes,
                             ShortUrlService::TimeoutMs, &why))
        throw Exception(u"短链接服务失败: "_s + why);
    const QString shortUrl = ParseShortUrlAnswer(answer);
    if (shortUrl.isEmpty())
        throw Exception(u"短链接服务失败: 应答中没有短链接"_s);
    return shortUrl;
}

void InstallShortUrl()
{
    TCashAssistBehavior::SetShortUrl(&RequestShortUrl);
}

#include "ShortUrl.h"

#include "Exception.h"
#include "Kiv.Cash.Behavior.h"
#include "KivFunctionUnt.h"
#include "ParameterRecord.h"

#include <QUrl>
#include <QUrlQuery>

using namespace Qt::StringLiterals;

QString RequestShortUrl(const QString& aLongUrl)
{
    const QString base = gShopWorkerQueueParameter.KIVShortURL.trimmed();
    if (base.isEmpty())
        throw Exception(u"短链接服务失败: 参数 KIVShortURL 未设置"_s);
    QUrl url(base);
    QUrlQuery query(url);
    query.addQueryItem(u"url"_s, QString::fromLatin1(QUrl::toPercentEncoding(aLongUrl)));
    url.setQuery(query);
    QByteArray answer;
    QString why;
    if (!TKivFunObj::HttpGet(url.toString(QUrl::FullyEncoded), answer,
                             ShortUrlService::MaxAnswerBytes, ShortUrlService::TimeoutMs, &why))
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

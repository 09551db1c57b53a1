#include "TorvixBase.h"

#include "TorvixAnswer.h"

#include "AppInfo.h"
#include "ParameterRecord.h"

#include <QMutex>
#include <QRandomGenerator>
#include <QUrlQuery>

using namespace Qt::StringLiterals;

namespace TorvixBase {

QMutex& lock()
{
    static QMutex m;
    return m;
}
QString& token()
{
    static QString t;
    return t;
}
std::function<QString()>& login()
{
    static std::function<QString()> f;
    return f;
}

QString flag(bool aOn)
{
    return aOn ? u"true"_s : u"false"_s;
}

// Every query names the login shop as the current one.
QString queryText(QUrlQuery q)
{
    q.addQueryItem(u"currentShopId"_s, QString::fromLatin1(QUrl::toPercentEncoding(gShopID)));
    return u'?' + q.toString(QUrl::FullyEncoded);
}

void addShops(QUrlQuery& q, const QStringList& aShopIds)
{
    q.addQueryItem(u"shopIds"_s, QString::fromLatin1(QUrl::toPercentEncoding(aShopIds.join(u','))));
}

void addText(QUrlQuery& q, const QString& aKey, const QString& aValue)
{
    q.addQueryItem(aKey, QString::fromLatin1(QUrl::toPercentEncoding(aValue)));
}

} // namespace TorvixBase

QString GetTorvixToken()
{
    QMutexLocker hold(&TorvixBase::lock());
    if (TorvixBase::token().isEmpty())
        throw ETorvixException(u"Torvix服务未登录"_s);
    return TorvixBase::token();
}

void SetTorvixToken(const QString& aToken)
{
    QMutexLocker hold(&TorvixBase::lock());
    TorvixBase::token() = aToken;
}

void SetTorvixLogin(std::function<QString()> aLogin)
{
    QMutexLocker hold(&TorvixBase::lock());
    TorvixBase::login() = std::move(aLogin);
}

void TorvixLoginIfEnabled()
{
    if (!gShopWorkerQueueParameter.EnableOnlineMemberService)
        return;
    std::function<QString()> login;
    {
        QMutexLocker hold(&TorvixBase::lock());
        login = TorvixBase::login();
    }
    if (login)
        SetTorvixToken(login());
}

QString NewPayOrderNonce()
{
    QString nonce;
    for (int i = 0; i < 4; ++i)
        nonce += u"%1"_s.arg(QRandomGenerator::system()->generate(), 8, 16, QChar(u'0'));
    return nonce;
}

QString TTorvixBase::GetTorvixBaseUri()
{
    return gShopWorkerQueueParameter.OnlineMemberServiceURI.trimmed();
}

QStringList TTorvixBase::GetShopID(const QString& aQuotedShops)
{
    QStringList ids;
    for (QString s : aQuotedShops.split(u',', Qt::SkipEmptyParts)) {
        s = s.trimmed();
        s.remove(u'\'');
        if (!s.isEmpty())
            ids << s;
    }
    return ids;
}

void TTorvixBase::HandleError(const QString& aReply)
{
    throw ETorvixException(TorvixErrorText(aReply));
}

QString ClientsQuery::BuildQuery(const QStringList& aShopIds, int aPage, int aSize, bool aSeeAll,
                                 bool aStopped)
{
    QUrlQuery q;
    TorvixBase::addShops(q, aShopIds);
    q.addQueryItem(u"page"_s, QString::number(aPage));
    q.addQueryItem(u"size"_s, QString::number(aSize));
    q.addQueryItem(u"seeAll"_s, TorvixBase::flag(aSeeAll));
    q.addQueryItem(u"stopped"_s, TorvixBase::flag(aStopped));
    return TorvixBase::queryText(q);
}

QString ClientsQuery::BuildQuery(const QStringList& aShopIds, bool aSeeAll, bool aStopped)
{
    QUrlQuery q;
    TorvixBase::addShops(q, aShopIds);
    q.addQueryItem(u"seeAll"_s, TorvixBase::flag(aSeeAll));
    q.addQueryItem(u"stopped"_s, TorvixBase::flag(aStopped));
    return TorvixBase::queryText(q);
}

QString ClientsQuery::BuildQuery(const QString& aClientId, const QStringList& aShopIds,
                                 const QString& aStart, const QString& aEnd, bool aSeeAll,
                                 bool aStopped)
{
    QUrlQuery q;
    TorvixBase::addText(q, u"clientId"_s, aClientId);
    TorvixBase::addShops(q, aShopIds);
    TorvixBase::addText(q, u"startDate"_s, aStart);
    TorvixBase::addText(q, u"endDate"_s, aEnd);
    q.addQueryItem(u"seeAll"_s, TorvixBase::flag(aSeeAll));
    q.addQueryItem(u"stopped"_s, TorvixBase::flag(aStopped));
    return TorvixBase::queryText(q);
}

QString ClientsQuery::BuildQuery(const QStringList& aShopIds, const QString& aStart,
                                 const QString& aEnd)
{
    QUrlQuery q;
    TorvixBase::addShops(q, aShopIds);
    TorvixBase::addText(q, u"startDate"_s, aStart);
    TorvixBase::addText(q, u"endDate"_s, aEnd);
    return TorvixBase::queryText(q);
}

QString ClientsQuery::BuildQuery(const QStringList& aShopIds, const QString& aStart,
                                 const QString& aEnd, const QString& aCardId, const QString& aType)
{
    QUrlQuery q;
    TorvixBase::addShops(q, aShopIds);
    TorvixBase::addText(q, u"startDate"_s, aStart);
    TorvixBase::addText(q, u"endDate"_s, aEnd);
    TorvixBase::addText(q, u"clientId"_s, aCardId);
    TorvixBase::addText(q, u"type"_s, aType);
    return TorvixBase::queryText(q);
}

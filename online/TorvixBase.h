#pragma once

#include "Exception.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <functional>

KIV_DECLARE_EXCEPTION(ETorvixException, Exception)

// The online platform's login token, kept after login. GetTorvixToken raises
// ETorvixException "Torvix服务未登录" when there is none. The token is never logged.
QString GetTorvixToken();
void SetTorvixToken(const QString& aToken);
// The platform login, as the shell installs it at start-up (answers the new token, or
// empty when the login failed).
void SetTorvixLogin(std::function<QString()> aLogin);
// With EnableOnlineMemberService set, runs the platform login again (the token lapsed).
void TorvixLoginIfEnabled();

// A new nonce of a QR order: 32 random hexadecimal digits, as the peer reads the MD5
// digest it once was.
QString NewPayOrderNonce();

// What the platform clients share: the base address, the shops and the reading of refusals.
class TTorvixBase
{
public:
    virtual ~TTorvixBase() = default;
    // The shop parameter OnlineMemberServiceURI.
    static QString GetTorvixBaseUri();
    // The quoted shop list of a check combo ("'001','002'") as bare ids.
    static QStringList GetShopID(const QString& aQuotedShops);
    // Always raises ETorvixException with TorvixErrorText of the reply.
    [[noreturn]] static void HandleError(const QString& aReply);
};

// The query of the platform's list requests, as text appended to the request path.
class ClientsQuery
{
public:
    // Member lists, by pages or whole.
    static QString BuildQuery(const QStringList& aShopIds, int aPage, int aSize, bool aSeeAll,
                              bool aStopped);
    static QString BuildQuery(const QStringList& aShopIds, bool aSeeAll, bool aStopped);
    // A member's history.
    static QString BuildQuery(const QString& aClientId, const QStringList& aShopIds,
                              const QString& aStart, const QString& aEnd, bool aSeeAll,
                              bool aStopped);
    // Card changes and recharges of a period.
    static QString BuildQuery(const QStringList& aShopIds, const QString& aStart,
                              const QString& aEnd);
    // Debts ("欠款") or repayments ("还款") of a card in a period.
    static QString BuildQuery(const QStringList& aShopIds, const QString& aStart,
                              const QString& aEnd, const QString& aCardId, const QString& aType);
};

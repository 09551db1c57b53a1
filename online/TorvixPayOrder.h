#pragma once

#include <QString>

// The member behind a pay code, online and on the shop's server. The pay-code window asks it
// every second from a background task, so it is quiet: no answer, a refusal, a lapsed login
// or a reply of another kind all mean "no member yet", and nothing is shown or raised. The
// login token is sent as it is; a 401 waits for the next call of the user-interface thread
// to log in again.
class TTorvixPayOrder
{
public:
    // The platform at OnlineMemberServiceURI.
    TTorvixPayOrder();
    explicit TTorvixPayOrder(QString aBaseUri);

    // The member of the pay order scanned for a checkout within aCheckTime seconds:
    // GET "client/payorder/<order>/checkTime/<seconds>", the reply's "clientId".
    QString GetClientCheckout(const QString& aOrderID, int aCheckTime) const;
    // The member who showed his QR code: GET "client/payorder/nonce/<nonce>", its "clientId".
    QString GetOnlineClientIdByNonce(const QString& aNonce) const;

    // The same questions to the shop's own server (local mode).
    static QString CheckHavePayOrder(const QString& aOrderKey, int aCheckTime);
    static QString GetClientIdByPayOrderId(const QString& aOrderID);
    // A single trailing "," of the nonce is cut off first.
    static QString GetClientIdByWeiXin(const QString& aNonce);

private:
    QString clientIdAt(const QString& aResource) const;

    QString m_base;
};

#pragma once

#include "TorvixBase.h"

#include "Currency.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <functional>

// The online platform's member client: every call carries the login token in
// "Authorization"; a 401 logs in again (TorvixLoginIfEnabled) and asks once more. A refusal,
// or a reply of the wrong kind, is reported (ReportError) and the call answers nil: an
// empty object or array (isEmpty), -1, false. For the user-interface thread.
class TTorvixPlatformClient : public TTorvixBase
{
public:
    // The base address of OnlineMemberServiceURI; raises HTTPException "HTTP请求器不可用,
    // 未设置ROOT请求URI" when there is none.
    TTorvixPlatformClient();
    explicit TTorvixPlatformClient(const QString& aBaseUri);

    // Where refusals go: the windows show them, by default they are logged.
    static void SetErrorReporter(std::function<void(const QString&)> aReporter);

    QJsonObject GetTotalData(const QString& aClientsQuery);
    QJsonArray GetByTime(const QString& aClientsQuery);
    QJsonArray GetClientFuzzy(const QString& aValue);
    QJsonArray GetClientFuzzyByShopId(const QString& aValue, const QString& aShopId);
    bool Get(const QString& aClientsQuery, QJsonArray& oRows);
    bool GetByPage(const QString& aClientsQuery, QJsonObject& oPage);
    // "[]" without a request for an empty number.
    QJsonArray GetClientByID(const QString& aClientID);
    QJsonArray GetVClientByID(const QString& aClientID);
    QJsonArray GetClientByTimeByID(const QString& aClientID);
    QJsonObject ChangeCardState(const QJsonObject& aClient, const QJsonObject& aStateChange,
                                const QString& aPrefix);
    QJsonObject ChangeInternalCardId(const QJsonObject& aClient);
    QJsonObject ChangePassword(const QJsonObject& aClient);
    // Nil when the chip id is free, else the member holding it.
    QJsonObject CheckInternalCardId(const QString& aInternalCardId);
    // The new id of the table, -1 when the reply names another; raises for an empty name.
    int GetNewAutoId(const QString& aTableName, const QString& aShopId);
    QJsonObject EditClient(const QJsonObject& aClient, const QJsonObject& aStateChange,
                           const QJsonObject& aDataUploadLog, const QJsonObject& aCardManage);
    // Raises for an empty number.
    QJsonArray GetCardManagerData(const QString& aId);
    // A card change in one request: the member rows (both cards), the new card's timed
    // items, the stock row, the change record, the balance log and the stop row, each a JSON
    // text (empty: left out), and the two card numbers of a replacement (empty: left out).
    // The platform's "boolResult".
    bool SaveChangeCard(const QString& aClient, const QString& aMemberByTime,
                        const QString& aCardManger, const QString& aCardChangeLog,
                        const QString& aMoneyLog, const QString& aClientStateChangeLog,
                        const QString& aClientId, const QString& aNewClientId);
    // The card changes of a query (ClientsQuery: shops and a period).
    QJsonArray GetCardChage(const QString& aClientsQuery);
    QJsonObject GetMemberAmply(const QString& aClientsQuery);
    QJsonArray GetVSupplementCount(const QString& aClientID);
    QJsonArray GetVVisitCountByID(const QString& aClientID);
    // The recharges' payment rows and time-card rows of a query (ClientsQuery: shops and a
    // period), as the local payment rows with F_MONEY the payment's and F_MONEYSUM the
    // recharge's.
    QJsonArray GetSupplements(const QString& aClientsQuery);
    QJsonArray GetSupplementByTime(const QString& aClientsQuery);
    // Books a recharge's one payment to another type; the platform's "boolResult".
    bool ChangeSupplementType(const QString& aAutoId, const QString& aNewType);
    // The credit bills of a query (a period over shops, or one member's) and the
    // consumption lines of a period, as the server's views.
    QJsonArray GetCredits(const QString& aClientsQuery);
    QJsonArray GetCreditsByClient(const QString& aClientsQuery);
    QJsonArray GetConsumes(const QString& aClientsQuery);
    QJsonObject GetCreditById(const QString& aId);
    // A stored recharge and its timed items, sellers and payment rows.
    QJsonObject GetSupplementById(const QString& aId);
    QJsonArray GetSupplementByTimeById(const QString& aId);
    QJsonArray GetSupplementWorkerById(const QString& aId);
    QJsonArray GetSupplementPaymentById(const QString& aId);
    bool ClearCredit(const QString& aId, const QString& aType, const QString& aClientId,
                     Currency aMoney);
    bool SaveCredit(const QString& aClient, const QString& aCredit, const QString& aMoneyLog);
    // Debts and repayments. "[]" without a request for an empty id.
    QJsonArray GetArrearage(const QString& aId);
    // What is already repaid on the debt; 0 when the reply names nothing.
    Currency GetAlreadyBackMoney(const QString& aId);
    QJsonArray GetArrearages(const QString& aClientsQuery);
    // The old debt, the new row and the member as JSON object texts (empty: left out).
    bool SaveArrearage(const QString& aOldArrearage, const QString& aArrearage,
                       const QString& aClient);
    // The reply object (its "timeStamp" and "messages"), nil when refused.
    QJsonObject DelArrearage(const QString& aId, const QString& aClientId, Currency aMoney);
    QJsonObject DelBackArrearage(const QString& aArrearageId, const QString& aId,
                                 const QString& aClientId, Currency aMoney);

    // The platform's coupon gift of a business (a recharge or a checkout) to the member the
    // trigger names: 14 a member of the platform (tenant id and code, his platform user id),
    // 12 one who showed a shopping code (the pay-code service's reply, an object). True when
    // the platform took it; nothing is sent for an empty user, empty or malformed code data.
    bool SendCouponGift(int aTrigger, const QString& aTenantId, const QString& aTenantCode,
                        const QString& aUserId, const QString& aBusinessId);
    bool SendCouponGiftByShoppingCode(int aTrigger, const QString& aShoppingCodeJson,
                                      const QString& aBusinessId);

private:
    // One call: the reply of the kind wanted, or undefined after the error was reported.
    QJsonValue call(const QByteArray& aMethod, const QString& aResource, const QJsonValue& aBody,
                    int aKind);
    QJsonObject object(const QByteArray& aMethod, const QString& aResource,
                       const QJsonValue& aBody = {});
    QJsonArray array(const QString& aResource);
    QJsonObject DelBackArrearageCall(const QString& aResource, const QString& aArrearageId,
                                     const QString& aId, const QString& aClientId, Currency aMoney);

    QString m_base;
};

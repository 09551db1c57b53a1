#pragma once

#include "Currency.h"
#include "OleVariant.h"

#include <QByteArray>
#include <QString>

// The online platform's member service, as far as the bill windows use it: the platform's
// client (TTorvixPlatformClient) for the member reads when the shop names the platform's
// address (OnlineMemberServiceURI); without one, and for the rest, the shop's own server.
class TTorvixClient
{
public:
    TTorvixClient() = delete;

    // The member of the card as JSON rows (an array of objects of the member's field texts);
    // "[]" when the card names no member.
    static QByteArray GetClientByID(const QString& aClientID);
    // The members whose number, name, telephone, mobile or pinyin code match the text, as
    // JSON rows without their passwords; "[]" for an empty text.
    static QByteArray GetClientFuzzy(const QString& aText);
    // How many times the card paid between the two times ("yyyy-MM-dd HH:mm:ss").
    static int GetClientUseCount(const QString& aClientID, const QString& aFrom,
                                 const QString& aTo);
    // The member's time cards (with goods names) as JSON rows; "[]" without a member.
    static QByteArray GetClientByTimeByID(const QString& pvClientID);
    // The time cards of the members of a comma list as JSON rows.
    static QByteArray GetClientByTimeByIDs(const QString& pvClientIDs);
    // Hands a committed checkout's change set to the platform; "true" when it took it.
    // While the platform's member data are the shop's own server's, the checkout stored
    // there is the platform's copy, and the answer is "true".
    static QString SaveCheckout(const OleVariant& aAllData);
    // The members whose birthday (solar or lunar, "MMDD") falls in the ranges, for the shop,
    // as JSON rows; read from the shop's own server until the station has a client of the
    // platform.
    static QByteArray GetVBirthDayAwoke(const QString& aStartMmDd, const QString& aEndMmDd,
                                        const QString& aLunaryStartMmDd,
                                        const QString& aLunaryEndMmDd, const QString& aShopID);
    // Settles the member's credit pvId for pvMoney with the payment type pvType on the
    // platform; true when done. No platform is configured for this station yet, so it
    // settles nothing and answers false with "在线会员服务未配置" (in oMessage when given).
    static bool ClearCredit(const QString& pvId, const QString& pvType, const QString& pvClientId,
                            Currency pvMoney, QString* oMessage = nullptr);
};

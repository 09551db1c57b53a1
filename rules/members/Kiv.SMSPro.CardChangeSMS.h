#pragma once

#include "Currency.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

class TAppInfo;

// The text-message notice of a card replacement ("换卡") or transfer ("转卡"): the card
// change window fills it during the save and sends it once the server has stored the change.
// The template and its switch ("CardChange", "IsCardChange" of "SMSSetup.ini") are read
// again for every message, so a change of the settings window counts at once.
struct TCardChangeSMS
{
    QString CardId1;    // the card the money leaves
    QString CardId2;    // the card the money goes to
    QString Telephone1; // mobile of the first card's member
    QString Telephone2;
    QDateTime Datetime;
    Currency Money;         // the amount moved
    Currency CancostMoney1; // the first card's balance after the change
    Currency CancostMoney2; // the second card's balance after the change
    QString Opeartion;      // "换卡" or "转卡"
    QString OpenId;         // carried for the WeChat notice, unused here
    bool IfWechat1 = false;
    bool IfWechat2 = false;
    bool IfSMS1 = false; // the member wants text messages (F_ISSMSAWOKE 1)
    bool IfSMS2 = false;

    // One message as it goes to the sending tool: the receiver, the text, and how long the
    // tool waits after the message before it (the second message of a transfer).
    struct Message
    {
        QString Telephone;
        QString Text;
        int PauseMs = 0;
    };
    using Sender = std::function<void(const Message&)>;

    // Empties the record: no cards, no numbers, nothing wanted, "换卡", now.
    void Init();
    // The messages due (none when neither member wants one), as BuildMessages; each goes to
    // aSender (the station's SMS outbox when empty).
    void Send(const TAppInfo& aSettings, const Sender& aSender = {}) const;
    // The messages due by the record and the settings, in sending order.
    QList<Message> BuildMessages(const TAppInfo& aSettings) const;

    // The template filled for one receiver: aOwnCard is "[卡号1]", aOtherCard "[卡号2]",
    // aBalance "[余额]" and aHow "[操作方式]"; placeholders match in any letter case.
    QString Text(const QString& aTemplate, const QString& aOwnCard, const QString& aOtherCard,
                 Currency aBalance, const QString& aHow) const;
};

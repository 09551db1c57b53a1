#pragma once

// This unit holds TCheckoutMessages and TCheckoutNotice, the member messages of the classic
// checkout.

#include "Currency.h"
#include "WeChatPushMessages.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <utility>

class TClientDataSet;
struct TCommittedCheckout;

// One committed checkout as its messages see it: the checkout row, the member, the payments,
// the time card in use, the rooms and hand tags of its bills and the shop, copied as plain
// texts, so that the messages can go out on any thread once the checkout is stored.
struct TCheckoutNotice
{
    struct TTimeCard
    {
        QString GoodsName;
        int Used = 0; // counts taken by this checkout
        QString Left; // counts left, as the card row has them
    };
    struct TBill
    {
        QString RoomShowID;
        QString HandBrandShowID;
    };

    QString CheckoutID;
    QString CheckoutType; // F_TYPE
    QString CheckoutDateTime;
    QString Consume;      // F_CONSUME
    QString GatheringSum; // F_GATHERINGSUM
    QString Integral;     // F_INTEGRAL of the checkout

    bool HasMember = false;
    QString ClientID;
    QString Name;
    QString Sex;
    QString MoveTel;
    int IsSmsAwoke = 0;
    QString OpenID;
    QString KivUserID;
    QString CanCostMoney;
    QString ClientIntegral;
    QString EndDate; // empty when the member has none
    QString CreditMoney;

    // F_TYPE and F_GATHERING of each payment row; PaymentsOpen false when there were none to
    // read (a closed payment list).
    bool PaymentsOpen = false;
    QList<std::pair<QString, QString>> Payments;
    // The time card the bill stood on, when a time card was in use.
    QList<TTimeCard> TimeCards;
    QList<TBill> Bills;

    QString ShopID;
    QString ShopName;
    QString ShopPhone;

    // From the shared bill datasets the cashier window committed (cdsCheckOut, cdsClient,
    // cdsCheckoutPayment, cdsMemberByTime with its loaded counts, cdsReceive, cdsShop).
    // User-interface thread.
    static TCheckoutNotice FromBill();
    // From the copies a committed checkout hands its after-commit steps (counts as loaded
    // against counts now, show numbers from the station's lists). User-interface thread.
    static TCheckoutNotice FromCommitted(const TCommittedCheckout& aCheckout);
    // From the stored checkout on the server (no time card: the counts before the checkout are
    // gone). An unknown id gives a notice without CheckoutID. Any thread.
    static TCheckoutNotice FromServer(const QString& aCheckOutID);
    // The checkout row, the member row and the payments of datasets at hand.
    static TCheckoutNotice FromDataSets(const TClientDataSet* aCheckout,
                                        const TClientDataSet* aClient,
                                        const TClientDataSet* aPayments);
};

// What a committed checkout sends out to the member and to the relay service. Nothing here
// fails the checkout: a member without a number or WeChat id simply gets nothing, and a
// failure of a sender is logged by the routine that runs the step.
class TCheckoutMessages
{
public:
    TCheckoutMessages() = delete;

    // The checkout SMS of "SMSSetup.ini" (folder aAppPath, the program's when empty) for the
    // checkout type aType and the time-card detail; empty when no message is due.
    static QString SmsText(const TCheckoutNotice& aNotice, const QString& aType,
                           const QString& aTicketCardMsg, const QString& aAppPath,
                           const QDateTime& aNow);
    // aTemplate with the member's and the checkout's values (the placeholders of every
    // checkout SMS; with aCredit also [总金额], the member's credit).
    static QString FillSms(const QString& aTemplate, const TCheckoutNotice& aNotice,
                           const QString& aTicketCardMsg, const QString& aAppPath,
                           const QDateTime& aNow, bool aCredit = false);
    // [卡消费]: the card's payment + "元", and with several payments each other kind
    // ",kind:amount元".
    static QString CardPaymentText(const TCheckoutNotice& aNotice);
    // Hands the SMS to the station's SMS tool when the member wants messages and has a
    // mobile number.
    static void SendSms(const TCheckoutNotice& aNotice, const QString& aType,
                        const QString& aTicketCardMsg, const QString& aAppPath = QString());

    // The WeChat checkout message; false (logged) when the member has neither a platform
    // user id nor an open id.
    static bool CheckoutMsg(const TCheckoutNotice& aNotice, const QString& aTicketCardMsg,
                            TCheckOutMsgNew& oMsg);
    // The time-card messages; empty (logged) without an open id.
    static QList<TCheckoutCiKa> CheckoutCiKaMsgs(const TCheckoutNotice& aNotice,
                                                 const QDateTime& aNow);
    static void PushCheckoutMsgToWeChat(const TCheckoutNotice& aNotice,
                                        const QString& aTicketCardMsg);
    static void PushCheckoutCiKaToWeChat(const TCheckoutNotice& aNotice);

    // The rooms and hand tags of the bills, "," between them, "无房间号" / "无手牌号" for a
    // bill without one.
    static QString RoomText(const TCheckoutNotice& aNotice);
    static QString HandBrandText(const TCheckoutNotice& aNotice);
    // The shoe-bar slip, the relay's print job and the checkout voices. The relay lives on
    // the user-interface thread: called elsewhere, the notes are handed to it there.
    static void SendCheckOutDataToKivSevice(const TCheckoutNotice& aNotice);

    // Everything in the order of the classic checkout: the relay notes, the time-card
    // message, then, with a member, the SMS and the WeChat checkout message (aType empty: the
    // checkout's own type). A failing step is logged and the others still run. Once per
    // checkout id in a run: a second call for the same checkout sends nothing.
    static void SendAll(const TCheckoutNotice& aNotice, const QString& aType,
                        const QString& aSmsDetail, const QString& aWeChatDetail);

    // Where the SMS go (the station's SMS tool by default); tests record them.
    using SmsSink = std::function<void(const QString& aNumbers, const QString& aText)>;
    static void SetSmsSink(SmsSink aSink);
};

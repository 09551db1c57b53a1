#pragma once

// This unit holds TCheckoutMessages and TCheckoutNotice, the member messages of the classic
// checkout, and TMemberSms, the text message of both checkouts.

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

// A member's checkout text message, as both checkouts fill it: the values of the
// placeholders of the checkout templates of "SMSSetup.ini", and how the card number and the
// time are shown. The one place where a checkout's SMS text is made.
struct TMemberSms
{
    // How the card number, the time and the salutation are shown.
    struct TStyle
    {
        int CardDigits = -1; // [卡号]: "尾号" + this many last characters when longer; below 0
                             // the whole number
        QString TimeFormat;  // [时间]: a FormatDateTimeByMsg pattern ("MM月DD日hh:nn")
        QString CallMan;     // [称呼] for "男"
        QString CallWoman;   // [称呼] for anyone else
    };

    QString CardID;
    QString Name;
    QDateTime Time;
    QString Money;       // [金额]
    QString CurIntegral; // [本次积分]
    QString Balance;     // [余额]
    QString Integral;    // [总积分]
    QString Detail;      // [消费明细]
    QString Sex;
    QString CardPayment; // [卡消费]
    QString EndDate;     // [结束日期]; "3000-12-30" when empty
    bool Credit = false; // a credit message fills [总金额] too
    QString CreditTotal;

    // The template with every placeholder replaced at all its places, in one pass (a value
    // that looks like a placeholder is sent as it is).
    QString Fill(const QString& aTemplate, const TStyle& aStyle) const;
    // The style of the station's settings (the folder aAppPath's "SMSSetup.ini").
    static TStyle SettingsStyle(const QString& aAppPath);
};

// A member's WeChat checkout message, as both checkouts make it: addressed by the platform
// user id when there is one, else by the open id; the title names the card and the checkout.
// Each checkout gives its own date text and closing remark.
struct TMemberWeChat
{
    QString KivUserID;
    QString OpenID;
    QString CheckoutDate;
    QString Consume;      // the bill's total
    QString CostMoney;    // taken from the card
    QString CanCostMoney; // left on the card
    QString CheckoutID;
    QString CardID;
    QString Remark;

    // False, with oMsg empty, when the member has neither id (a blank or "null" id counts as
    // none). The texts carry real line breaks: the JSON writer escapes them.
    bool Fill(TCheckOutMsgNew& oMsg) const;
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

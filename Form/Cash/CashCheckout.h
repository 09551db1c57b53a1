#pragma once

#include "Currency.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <optional>

class TCashLogic;
class TClientDataSet;

// The camera, IC-card and visual-card services the classic checkout calls: by default those
// of the device layer (devices/ServicePhoto.h, devices/ICCard.h, whose fakes the tests
// install), the members area's IC card window when it is installed; a service set empty
// does nothing (the checkout never waits for one).
struct TCashCheckoutDevices
{
    // Camera: a snapshot now; the snapshots that follow filed under a key and bill type; the
    // bill's series ended (1 done, 0 given up).
    std::function<void()> TakeOne;
    std::function<void(const QString& aKeyID, const QString& aBillType)> SetKeyID;
    std::function<void(int aState)> EndNew;
    // The member's IC card: the enciphered record read and written with the card key.
    std::function<bool(const QByteArray& aKey, QString& oData)> ReadICCard;
    std::function<bool(const QByteArray& aKey, const QString& aData)> WriteICCard;
    // The card reader's window after a failed read or write.
    std::function<void()> ShowICCardForm;
    std::function<void()> EjectVisualCard;
};

// The coupon service's gift of a checkout to its member (an outside web service): by the
// member's platform user id, or by the shopping code the card dialog read. No coupon service
// is reached from this station yet: an empty sender only logs the gift it would ask for.
struct TCheckoutCouponGift
{
    std::function<void(const QString& aTenantId, const QString& aShopCode,
                       const QString& aKivUserID, const QString& aCheckoutID)>
        SendCheckoutCouponGift;
    std::function<void(const QString& aShoppingCodeJson, const QString& aCheckoutID)>
        SendCheckoutCouponGiftByShoppingCode;
};

// What the checkout asks of the cashier window.
struct TCashCheckoutWindow
{
    // The pending prior-checkout and consumption-card checks; false: the window offers to
    // continue with this type once they are settled.
    std::function<bool(const QString& aType)> CheckPendingBills;
    // The bill saved (the group question) and loaded again, and the group's receives gathered.
    std::function<bool()> SaveBill;
    std::function<void(const QString& aJoinID)> GatherGroup;
    std::function<void(bool aEnabled)> SetGoodsGridEnabled;
    // The member card dialog: nullopt while the station has none.
    std::function<std::optional<bool>(bool aIsCheckOut, bool aIsVIPCard, int aShowType,
                                      bool aAskPassword)>
        InputClient;
    // The card dialog for a member id read from a QR code (true: OK and the member taken).
    std::function<bool(const QString& aClientID)> InputClientByQRCode;
    // The entry dialog and the mobile payment (modal results, 1 for OK).
    std::function<int(QString& oGathering, QString& oChange)> ShowCheckOutInput;
    std::function<int()> ShowMicroPay;
    // The not-started items (true: go on), with the lines made free.
    std::function<bool(QStringList& oFreed)> CheckNotStartIsFree;
    // The window's options: receipt, copies text, visual card, close after save.
    std::function<bool()> IsPrint;
    std::function<QString()> PrintPages;
    std::function<bool()> IsViewCard;
    std::function<bool()> IsCloseAfterSave;
    // Whether the customer display shows (the receipt then may wait for the rating).
    std::function<bool()> IsClientCashShowing;
    // The window after the checkout: hidden, closed, a new bill or the split bill's rest,
    // and the birthday label of the member.
    std::function<void()> Hide;
    std::function<void()> Close;
    std::function<void(const QString& aReceiveID)> OpenReceive;
    std::function<void()> FocusGoods;
    std::function<void(const QString& aClientID)> CheckClientBirthday;
    std::function<void()> ReloadReceiveBrowse;
};

// What one press of a payment button came to.
struct TCashCheckoutOutcome
{
    bool Saved = false;
    QString CheckoutID;
    // The note shown after a stored-value or on-account checkout (empty otherwise).
    QString MemberSummary;
};

// The classic cashier's checkout (SaveCheckOut): the member and group questions, the
// pending-bill checks and charge rules, the not-started items, the dialog of the payment type,
// then the classic checkout's one server transaction (TClassicCheckout) and what follows it.
// A refused or failed checkout puts every dataset back and reads the member again, so the
// next press deducts once. User-interface thread.
class TCashCheckout
{
public:
    TCashCheckout(TCashLogic& aLogic, TCashCheckoutWindow aWindow);

    static TCashCheckoutDevices& Devices();
    static TCheckoutCouponGift& CouponGift();

    // The memos of the bill's rooms ("房间[101]: ..." a line each), shown in a box titled
    // "备忘录" when there is any; the checkout goes on.
    static QString MemoRandumText(TClientDataSet& aReceive);
    static void CheckMemoRandum();
    // The member's WeChat confirmation order finished by this checkout: the finishing user,
    // the checkout id, the time and state 2 (finished); false with the reason.
    static bool FinishLocalPayOrder(const QString& aPayOrderID, const QString& aUserID,
                                    const QString& aCheckoutID, QString& oMessage);

    TCashCheckoutOutcome SaveCheckOut(const QString& aType);
    // The stored-value checkout of a member identified by a QR code: the classic checkout
    // with the card dialog of InputClientByQRCode. Always true.
    bool SaveQRCodeCheckOut(const QString& aClientID, TCashCheckoutOutcome& oOutcome);
    // Finishes the pay order of a stored QR-code checkout; installed by the pay-order
    // service, and until then the order is only logged.
    static std::function<void(const QString& aPayOrderID)>& FinishLocalPayOrder();

    // The remaining counts of the member's time cards used on the bill and the member's
    // package tickets: the SMS text (items end with ",") and the WeChat text (items end with
    // backslash-n). aTicketDetail: the member's package tickets (F_TYPE, F_TYPENAME).
    static std::pair<QString, QString> BuildRemainTexts(const QString& aClientID,
                                                        TClientDataSet& aConsume,
                                                        const TClientDataSet* aMemberByTime,
                                                        const TClientDataSet* aTicketDetail,
                                                        bool aTimeCards);
    // The note of a stored-value or on-account checkout (empty for other types).
    static QString MemberSummary(const QString& aType, const TClientDataSet& aClient,
                                 bool aShowPresent);
    // " class:rebate%" for each member rebate other than 100, in the fixed order.
    static QString RebateNotes(const TClientDataSet& aClient);
    // The stored-value confirmation ("确认" ... "使用以上方式结帐吗？").
    static QString StoredValueQuestion(const QString& aClientID, const TClientDataSet* aPayments,
                                       Currency aGathering);
    // The IC card's record after the checkout: lines 7 to 10 and 19 rewritten; empty when the
    // card belongs to another member.
    static QString ICCardRecord(const QString& aRead, const TClientDataSet& aClient,
                                const QString& aShopID, Currency aGatheringSum);
    // The copies of the receipt: the text as a number, 1 when it is none.
    static int PrintCopies(const QString& aText);

private:
    bool prepare(const QString& aType, TCashCheckoutOutcome& oOutcome);
    void cancel(bool aCloseCheckout);
    void afterCheckout(const QString& aType, const QString& aCheckoutID,
                       TCashCheckoutOutcome& oOutcome);
    void answerAwokeCheckout(const QString& aCheckoutID);
    void finishPayOrder(const QString& aCheckoutID);
    void addCouponGift(QVariantMap& oExtra) const;
    void rewriteICCard();
    void finishWindow();
    void readMemberAgain();

    TCashLogic& m_logic;
    TCashCheckoutWindow m_window;
    QStringList m_rooms;
    QStringList m_handBrands;
    bool m_isAddReceive = false;
    QString m_gathering;
    QString m_change;
    QStringList m_freedLines;
    QString m_qrClientID; // the member of a QR-code checkout, else empty
};

#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <functional>

class QWidget;

// What the open-bill cashier hands the quick coupon entry: its counter of temporary coupon
// keys (raised by one for each coupon made there), the bill's receive id, and its own save
// and reload of the bill (used when a system coupon is unbound from the line).
struct TFastInputTicketRequest
{
    int* TicketAutoId = nullptr;
    QString ReceiveID;
    std::function<bool()> SaveBill;
    std::function<void(const QString& aReceiveID)> ReloadBill;
};

// The lists of members the daily SMS jobs send to, as their reminder windows read them.
enum class TReminderList
{
    Birthdays,         // "生日提醒": solar or lunar birthday in the days
    NotCome,           // "未到提醒": last visit in the days
    DataCardBirthdays, // "资料卡查询" with "只显示生日在": data cards up to the end day
    CardExpiry,        // "会员到期提醒": card ending in the days
};

// One member of a reminder list.
struct TReminderContact
{
    QString ClientID;
    QString Mobile;
    QDate EndDate; // the card's end (card expiry only)
};

// The member windows (members, recharges "充值", card changes "转卡", passwords) as the
// other areas open them: the pay-code scan ("TSlashBarCodeForm"), a new recharge
// ("TSupplementEdiTForm"), the card transfer ("TCardChangeEdiTForm") and the password change
// ("TChangeClientPassWordForm"), and the member browser, search, card choice and the scan
// shown to the guest. Until the members area installs its windows, each stand-in
// opens the class the menu table registers; a window that is not registered (its part is
// absent) is skipped. Tests put their own in place.
struct TMemberGateway
{
    // True with the member whose pay code was scanned.
    std::function<bool(QWidget* aOwner, QString& oClientID)> ScanPayCode;
    // A new recharge of the member; returns when its window closes.
    std::function<void(QWidget* aOwner, const QString& aClientID)> Recharge;
    // A stored recharge opened for its sellers ("TSupplementEdiTForm", online
    // "TSupplementEdiTOnlineForm", by aOnline) from the recharge records; aPayText is the
    // recharge's payment text: one that is none of "现金", "银行卡", "走单" shows in the extra
    // payment box with the type box disabled; the split payment stays disabled. Returns when
    // the window closes. Empty until the recharge window installs it.
    std::function<void(QWidget* aOwner, const QString& aSupplementID, const QString& aPayText,
                       bool aOnline)>
        EditRecharge;
    // The card transfer of the member, captioned "转卡".
    std::function<void(QWidget* aOwner, const QString& aClientID)> CardChange;
    // True when the member's password was changed.
    std::function<bool(QWidget* aOwner, const QString& aClientID)> ChangePassword;
    // A new recharge through the online member service ("TSupplementEdiTOnlineForm").
    std::function<void(QWidget* aOwner, const QString& aClientID)> OnlineRecharge;
    // The replacement of a card whose stored balance does not match ("换卡"): the card's
    // own data is not kept on it and the amount is typed ("TCardChangeEdiTForm").
    std::function<void(QWidget* aOwner, const QString& aCardNo)> ReplaceCard;
    // The repayment of the member's on-account ("TCrediTForm") and arrears
    // ("TArrearageBrowseForm").
    std::function<void(QWidget* aOwner, const QString& aClientID)> RepayCredit;
    std::function<void(QWidget* aOwner, const QString& aClientID)> RepayArrears;
    // The coupon window "消费券" on the bill being checked out ("TInputTicketFrom"): it puts
    // coupons on the bill's coupon list and returns when it closes. Empty until the members
    // area installs it.
    std::function<void(QWidget* aOwner)> ApplyCoupons;
    // The quick coupon entry "录入消费券" on the current line of the open bill
    // ("TFastInputTicketForm"): it puts coupons on the bill's coupon list and returns when it
    // closes. Empty until the members area installs it.
    std::function<void(QWidget* aOwner, TFastInputTicketRequest& aRequest)> FastInputTicket;

    // The member browser "会员管理" (right 167), shown maximised, one at a time.
    std::function<void(QWidget* aOwner)> BrowseClients;
    // "查找会员" (right 6): the browser shown empty, the search box, then the browser loaded
    // with what was typed.
    std::function<void(QWidget* aOwner)> FindClient;
    // The pay-code scan with the member service's reply kept (its second generation's JSON).
    std::function<bool(QWidget* aOwner, QString& oClientID, QString& oShoppingCodeJson)>
        ScanMemberCode;
    // "会员扫码": the QR code aQrCode shown to the guest, waiting for the member the scan (or,
    // aFindType 1, the payment of order aKeyID) names; true with him, and for a paid order
    // its pay order.
    std::function<bool(QWidget* aOwner, const QString& aQrCode, const QString& aKeyID,
                       int aFindType, QString& oClientID, QString& oPayOrderID)>
        WaitForMemberScan;
    // "选择卡号": the card the cashier chooses among the guest's (card numbers joined by ",").
    std::function<QString(QWidget* aOwner, const QString& aCardIDs)> ChooseCard;
    // "会员编辑": an empty card number adds a new member ("新增会员", right 7 checked first),
    // a number edits that member; returns when the editor closes. Empty until the members
    // area installs it.
    std::function<void(QWidget* aOwner, const QString& aClientID)> EditClient;
    // The browser, when it is open, reads one member again after a save elsewhere.
    std::function<void(const QString& aClientID)> MemberSaved;

    // The members of a reminder list for the days aStart to aEnd, read through its window
    // without showing it; empty until the members area installs it.
    std::function<QList<TReminderContact>(TReminderList aList, const QDate& aStart,
                                          const QDate& aEnd)>
        ReminderList;
    // "会员消费综合历程" (right 6 checked by the window): the member's whole history, an empty
    // id opening it empty for the user to type one. Empty until the members area installs it.
    std::function<void(QWidget* aOwner, const QString& aClientID)> MemberHistory;
    // The same history opened on the days aStart to aEnd and loaded for the member (the
    // member reports' "会员综合历程"); an empty id opens it empty. Empty until the members area
    // installs it.
    std::function<void(QWidget* aOwner, const QString& aClientID, const QDate& aStart,
                       const QDate& aEnd)>
        MemberHistoryOfPeriod;
    // The return visits of a member (right 122) and a new visit for him (right 123). Empty
    // until the members area installs them: callers say so.
    std::function<void(QWidget* aOwner, const QString& aClientID)> ClientVisits;
    std::function<void(QWidget* aOwner, const QString& aClientID)> AddClientVisit;
    // "消费理疗": the therapy of the open service lines of a room (aSearchType "F_ROOMID") or
    // of a receipt ("F_RECEIVEID"); returns when the window closes. Empty until the members
    // area installs it: the boards keep the item off.
    std::function<void(QWidget* aOwner, const QString& aSearchType, const QString& aSearchValue)>
        CaseHistory;
    // The IC card window ("TICardForm"), modal. Empty until the members area installs it: the
    // checkout's card step then shows nothing.
    std::function<void(QWidget* aOwner)> ICCard;
    // The card changes' list ("TCardChangeForm"), modal. Empty until the members area installs
    // it: the newer checkout then offers no "转卡".
    std::function<void(QWidget* aOwner)> CardChanges;
    // "返优惠活动参数设置" ("TConsumptiveGiftForm"), modal: the combination scheme list's
    // "设置返优惠活动".
    std::function<void(QWidget* aOwner)> ConsumptiveGift;
    // "修改结帐方式" (ShowChangeCheckoutType): the new payment type of a bill or checkout paid
    // with one type, empty when cancelled; the dialog refuses "储值卡" and "挂账" and an
    // unchanged type. Empty until the members area installs it.
    std::function<QString(QWidget* aOwner, const QString& aCaption, const QString& aAmount,
                          const QString& aCurrent)>
        ChangeCheckoutType;
};

// The windows in use; starts with the stand-ins. The members area replaces them at start-up.
TMemberGateway& memberGateway();

// Test double: puts its windows in place for its lifetime and the former ones back after.
class TScopedMemberGateway
{
public:
    explicit TScopedMemberGateway(TMemberGateway aWindows);
    ~TScopedMemberGateway();
    TScopedMemberGateway(const TScopedMemberGateway&) = delete;
    TScopedMemberGateway& operator=(const TScopedMemberGateway&) = delete;

private:
    TMemberGateway m_saved;
};

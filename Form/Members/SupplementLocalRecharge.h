#pragma once

#include "SupplementOnlineRecharge.h"

#include "Currency.h"
#include "OleVariant.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// One recharge of a member card kept by this chain's own application server, as the window
// "充值" works it: the recharge road of the online window (card type, amounts, rebates,
// sellers, split payment, checks) over the server's member reads, with the card type's
// time-card items, its recharge package and the member who receives the package coupons.
// The save hands the window's rows to the recharge logic, which sends them in one call; the
// server recomputes every balance, gift, points and count from the recharge row. For the
// user-interface thread.
class TSupplementLocalRecharge : public TSupplementOnlineRecharge
{
public:
    // The application server's reads (data packets); the default asks the server.
    struct TLocalReads
    {
        std::function<OleVariant(const QString&)> ClientByID;
        // Search text (letters in capitals), the station's shop.
        std::function<OleVariant(const QString&, const QString&)> ClientSearch;
        std::function<OleVariant(const QString&)> MemberByTime;
        std::function<OleVariant(const QString&)> VisitCount;
        std::function<OleVariant(const QString&)> SupplementCount;
        std::function<OleVariant(const QString&)> PackageOfCardType;
        std::function<OleVariant(const QString&)> TicketsOfPackage;
        // A saved recharge by id (an empty id gives the empty row layout) and its rows.
        std::function<OleVariant(const QString&)> Recharge;
        std::function<OleVariant(const QString&)> RechargeByTime;
        std::function<OleVariant(const QString&)> RechargeSellers;
        std::function<OleVariant(const QString&)> RechargePayments;
        // Consumption cards: by card number and by unique code; the master of a slave card.
        std::function<OleVariant(const QString&)> ExpenseCardByID;
        std::function<OleVariant(const QString&)> ExpenseCardsByUniqueCode;
        std::function<QString(const QString&)> MasterOfSlave;
        // The member's unused coupons by type (F_TYPEID, F_TYPENAME, F_SUMAMOUNT).
        std::function<OleVariant(const QString&)> TicketHoldings;
        // A card that holds only its number made into the member's 19 items (false: no such
        // member).
        std::function<bool(QStringList&)> OnlyIDToMoneySave;
        static TLocalReads Server();
    };
    // The shared lists the window copies at creation (any may be null).
    struct TLookups
    {
        TClientDataSet* CardTypes = nullptr;   // cdsVCardType, stopped ones too
        TClientDataSet* TimeItems = nullptr;   // cdsVCardTypeByTime, of every card type
        TClientDataSet* Goods = nullptr;       // cdsVGoodsIsSale
        TClientDataSet* Shops = nullptr;       // cdsShop
        TClientDataSet* TicketTypes = nullptr; // coupon types
        TClientDataSet* Workers = nullptr;     // cdsWorker
        static TLookups Station();
    };
    // The points scheme and the shop's balance words, read when the window is made.
    struct TScheme
    {
        Currency IntegralSupplementMoney;
        bool IsIntegralMod = false;
        Currency IntroducerFirstBonusRate;
        Currency IntroducerBonusRate;
        bool CompelVerificationWord = false; // IsCompelVerificationClinetCanMoney
        bool UsePelmMode = false;            // IsUsePelmMode: master and slave cards
        static TScheme Server();
    };
    struct TPackageRow
    {
        QString ticketTypeID;
        QString ticketTypeName;
        int amount = 0;
    };
    struct TPresentCardLookup
    {
        QString refusal;
        QStringList candidates; // several members matched: the picker's card numbers
    };

    TSupplementLocalRecharge(TLocalReads aReads, TSettings aSettings, TScheme aScheme,
                             const TLookups& aLookups);
    // The station's recharge: the server's reads, the station's settings and shared lists.
    static std::unique_ptr<TSupplementLocalRecharge> Station();
    ~TSupplementLocalRecharge() override;

    // The recharge time left in the date box against the shop's ReportLimitDay (0: none):
    // from today minus the days to now; outside it, the refusal the box shows.
    static QString RechargeTimeRefusal(const QDateTime& aAt, int aLimitDays);

    // Set by the checkout's card-swipe dialog for a silent top-up.
    bool IsTmpAddSupplement = false;
    bool IsAddedCosts = false;
    // The last member-code scan's reply: the coupon gift after the save goes by it.
    QString ShoppingCodeJson;
    // "打印可视卡": the receipt on the visual-card printer too (not in a silent top-up).
    bool PrintViewCard = false;

    // The detail of a stored recharge for the member's messages: the card type's time-card
    // items with what the member holds of each after the save, the package's coupons with
    // what he holds of each type. The SMS form ends each item with ",", the WeChat form with
    // the two characters "\n".
    struct TRechargeDetail
    {
        QString sms;
        QString weChat;
    };
    // aHoldings: the member's time-card holdings (F_GOODSID, F_AMOUNT); aTickets: his coupons
    // by type (F_TYPEID, F_TYPENAME, F_SUMAMOUNT); aTypeNames: coupon type names by id.
    static TRechargeDetail BuildRechargeDetail(const QList<TTimeItem>& aItems,
                                               const OleVariant& aHoldings,
                                               const QList<TPackageRow>& aPackage,
                                               const OleVariant& aTickets,
                                               const QHash<QString, QString>& aTypeNames);
    // The recharge notice ("004") as the message relay takes it.
    struct TWeChatNotice
    {
        QString kivUserID, openID;
        QString dateTime, supplementID, cardTypeName, clientID, supplementType;
        Currency credited, balance;
        QString detail, shopName, shopPhone;
    };
    // Empty when the member has neither a platform user nor an open id.
    static QString WeChatNoticeJson(const TWeChatNotice& aNotice);
    // The platform's coupon gift of a recharge (tests replace it).
    struct TCouponGift
    {
        std::function<bool(const QString& aTenantId, const QString& aTenantCode,
                           const QString& aUserId, const QString& aRechargeId)>
            ByMember;
        std::function<bool(const QString& aShoppingCodeJson, const QString& aRechargeId)> ByCode;
    };
    static TCouponGift& CouponGift();

    // --- the member's stored-value card ----------------------------------------------------
    // A card that took no write after a stored recharge is marked on this station, so that
    // its next read writes it from the server (the card follows the server).
    static void MarkCardRewrite(const QString& aClientID, bool aMarked);
    static bool CardRewriteMarked(const QString& aClientID);
    // The marks' file; empty for "CardRewrite.ini" in the station's folder.
    static QString& CardRewriteFile();
    // The card just read (modes 1 and 3) against its member as the server holds him: a
    // marked card is written from the server at once; a card that still disagrees is the
    // cashier's choice (AskCardBalanceMismatch through TICCardLogic): IDCANCEL ("返回"),
    // else the server's balance and points stay and the card is written from them after the
    // save. oMessage: a failed rewrite's text.
    int SyncReadCard(QString& oMessage);

    // A paid pay-service order binds the window to its member: another member is refused
    // with "客人已经支付成功，必须保存数据!" until the recharge is stored.
    QString ExitCardNumber(const QString& aCardNo, std::int64_t aKeydownMs,
                           std::int64_t aNowMs) override;
    // Also shows the card type's time-card items and loads its recharge package.
    QString ChooseCardType(const QString& aID) override;
    // The master card of a slave consumption card (master and slave mode), else empty.
    QString MasterCardOf(const QString& aCardNo);
    QString SlaveCardMaster(const QString& aCardNo) override { return MasterCardOf(aCardNo); }

    // --- package coupons ("套票券") --------------------------------------------------------
    const QList<TPackageRow>& PackageRows() const { return m_packageRows; }
    // The "赠券卡号" box left: a member's number or one match sets F_PresentCardID; several
    // give the picker's list; no match is refused and leaves F_PresentCardID empty.
    TPresentCardLookup LoadPresentCard(const QString& aText);
    QString PresentCardID() const;
    QString PresentCardName() const { return m_presentCardName; }

    // --- a saved recharge ------------------------------------------------------------------
    // The recharge of id aAutoID with its rows and its member, for the seller and payment-type
    // edit; false when there is no such recharge.
    bool LoadRecharge(const QString& aAutoID);
    bool IsSavedRecharge() const { return !m_autoID.isEmpty(); }
    // The edit of a saved recharge (sellers, payment type, recharge kind).
    TResultValue SaveEdit();
    // The refund of the card's cash ("退卡返现") as the look-up worked it out: refused with
    // "退现金额不能大于余额！" when more is paid back than the card holds; the amounts are
    // stored negative, with the balance log row, in one call.
    QString RefundRefusal() const;
    TResultValue SaveRefund();

    // The card write (the card lies on the reader) and no receipt here: the receipt, the SMS
    // and the WeChat notice follow the stored recharge on the recharge road of the
    // after-commit steps, once per recharge id, off this thread but the receipt's printing;
    // their failures come as one notice.
    TAfterSteps StationSteps(bool aPrint, int aCopies) override;

protected:
    void loadMember(const QString& aCardNo) override;
    bool onlyIDToMoneySave(QStringList& ioLines) override;
    TResultValue sendRecharge(const TUIValue& aUI, const TSupplementFlags& aFlags) override;
    QString runAfter(const TAfterSteps& aAfter) override;
    bool topUp() const override { return IsAddedCosts; }

private:
    void LoadMemberDetails();
    TClientDataSet* memberRows(const OleVariant& aPacket);

    TLocalReads m_reads;
    TScheme m_scheme;
    QHash<QString, QString> m_ticketTypeNames;
    QHash<QChar, QString> m_shopOfCardPrefix; // F_CARDIDPREFIX -> F_ID of the shop list
    QList<TPackageRow> m_packageRows;
    QString m_presentCardName;
    QString m_wordRefusal;
    QString m_autoID;
    int m_receiptCopies = 0;
    bool m_stationSteps = false;
};

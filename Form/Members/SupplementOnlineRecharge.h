#pragma once

#include "SupplementEdiTOnlineLogic.h"

#include "Currency.h"
#include "DateTime.h"
#include "Kiv.SupplementLogic.h"
#include "OleVariant.h"
#include "WeChatPushMessages.h"

#include <QDateTime>
#include <QJsonArray>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class TClientDataSet;

// A worker as the sellers' strip knows him.
struct TOnlineWorker
{
    QString id;
    QString name;
    QString archivesID;
    TWorkerRates rates;
};

// One online recharge as the window "充值(在线版)" works it, without its controls: the
// window's datasets, the member found on the platform with his figures, the card type, the
// amounts and rebates, the sellers, the split payment, the save through the online recharge
// logic and the steps after it. The window shows what this holds and hands it what is typed;
// tests drive the same road. For the user-interface thread.
// The master card of a slave consumption card: the cards of its unique code are more than
// it alone and the server names its master. Empty for any other card or without the reads.
QString masterOfSlaveCard(const std::function<OleVariant(const QString&)>& aCardByID,
                          const std::function<OleVariant(const QString&)>& aCardsByUniqueCode,
                          const std::function<QString(const QString&)>& aMasterOfSlave,
                          const QString& aCardNo);

class TSupplementOnlineRecharge
{
public:
    // The platform's reads (JSON rows of the member's keys); the default asks the platform.
    struct TReads
    {
        std::function<QJsonArray(const QString&)> ClientByID;
        std::function<QJsonArray(const QString&)> ClientFuzzy;
        std::function<QJsonArray(const QString&)> ClientByTime;
        std::function<QJsonArray(const QString&)> VisitCount;
        std::function<QJsonArray(const QString&)> SupplementCount;
        // The consumption cards of the application server: by card number, the cards of one
        // unique code, and the master of a slave card.
        std::function<OleVariant(const QString&)> ExpenseCardByID;
        std::function<OleVariant(const QString&)> ExpenseCardsByUniqueCode;
        std::function<QString(const QString&)> MasterOfSlave;
        // A stored recharge (one object) and its timed items, sellers and payment rows.
        std::function<QJsonObject(const QString&)> SupplementByID;
        std::function<QJsonArray(const QString&)> SupplementByTimeByID;
        std::function<QJsonArray(const QString&)> SupplementWorkersByID;
        std::function<QJsonArray(const QString&)> SupplementPaymentsByID;
        static TReads Platform();
    };
    // The parameters and rights the road reads; the default from the station's own.
    struct TSettings
    {
        std::int64_t readCardWaitMs = 300;
        bool presentMoney = false;     // EnableClientPresentMoney
        bool averagedRebate = false;   // IsAerageRebate
        bool differCardTypeOk = false; // IsSupplementForDifferCardType
        bool useDayReport = false;     // IsUseDayReport
        bool vodMode = false;          // IsUseVODMode: consumption cards, master and slave
        bool nongenericCard = false;   // IsUseNongenericCard: cards that serve one shop only
        int cardDeductType = 0;
        int smsCardDigits = 4; // FormatClientCardByMsg
        QString ownShop;
        QString userID;
        QList<TShopGroup> shopGroups;
        std::array<QString, 6> rebateCaptions{
            QStringLiteral("商品(%)"),  QStringLiteral("商品1(%)"), QStringLiteral("服务(%)"),
            QStringLiteral("服务1(%)"), QStringLiteral("服务2(%)"), QStringLiteral("服务3(%)")};
        std::array<bool, 6> rebateVisible{true, true, true, true, true, true};
        std::function<bool(int)> hasRight;
        int moneySaveCard = 0;    // IsMoneySaveCard: 1, 3 cards that carry the member's data
        QString cardKey;          // the card key, deciphered; never logged
        QString oldCardKey;       // the previous card key, deciphered; never logged
        int saveDataToICCard = 0; // IsSaveDataToICCard: 2, cards may hold only the number
        // False when the time lies in a day already closed (with day reports on).
        std::function<bool(TDateTime)> inOpenPeriod;
        static TSettings FromStation();
    };
    // What a recharge the platform took hands the steps after it.
    struct TDone
    {
        QString clientID;
        TOnlineMember member; // as after the recharge
        Currency money, credited;
        QString dateTime;
        QString cardTypeName;
        QString supplementType;
        QString remark;
        QString payOrderID;
        QString rechargeID;          // the recharge row's F_ID
        QString openID, kivUserID;   // the member's WeChat and platform user ids
        Currency clientBalanceAfter; // F_CLIENTCANCOSTMONEY of the row
    };
    // The steps after an accepted recharge, each raising on failure; unset steps are skipped.
    struct TAfterSteps
    {
        std::function<void(const TDone&)> WriteCard;
        // A scan-to-pay order tied to the recharge that it paid (once; a retry names the same).
        std::function<void(const TDone&)> TiePayOrder;
        std::function<void(const TDone&)> Print;
        std::function<void(const TDone&)> ViewCard;
        std::function<void(const TDone&)> CouponGift;
        // The member browser, when open, reads the member again; the door program starts.
        std::function<void(const TDone&)> Refresh;
        std::function<void(const TDone&)> Door;
        std::function<void(const TDone&)> Sms;
        std::function<void(const TDone&)> WeChat;
    };
    // The SMS settings of the station (TAppInfo, "SMS").
    struct TSmsSettings
    {
        QString callMan = QStringLiteral("先生");
        QString callWoman = QStringLiteral("女士");
        int cardDigits = 4;
        QString timeFormat = QStringLiteral("MM月DD日hh:nn");
        bool supplementSend = false;
        bool timeCardSend = false;
        QString supplementMsg, timeCardMsg, timeCardAndSupplementMsg;
        static TSmsSettings FromStation();
    };
    // The recharge's SMS to the member; empty when none goes (no reminder wanted, no mobile,
    // no template for what was recharged).
    static QString SmsText(const TDone& aDone, const TSmsSettings& aSms, const QString& aDetail,
                           const QDateTime& aNow);
    // The door program beside the station ("OpenDoor.exe", or without the suffix here),
    // started and not waited for; the program started, empty when there is none.
    static QString RunOpenDoor(const QString& aFolder);
    static std::function<bool(const QString&)>& ProgramStarter();
    // Whether the member's card is written after the save (and checked before it).
    bool WritesCard() const;
    // The station's steps: the card written back (when it carries the member's data), the
    // receipt "Report/SupplementEdit.frf" (aCopies, when
    // aPrint) and the SMS through the station's outbox, only to the member's own mobile.
    virtual TAfterSteps StationSteps(bool aPrint, int aCopies);
    // The receipt "Report/SupplementEdit.frf" of a recharge, its member and its sellers (a
    // refund of card cash: "Report/退卡返现.frf"), with the shop's title and address; a
    // print count above 1 shows "第n次打印" in the object "PrintCount" when the layout has one.
    static void PrintReceipt(TClientDataSet* aSupplement, TClientDataSet* aClient,
                             TClientDataSet* aWorkers, int aCopies, int aPrintCount = 0);
    // The online window's steps: the station's, the visual card, the receipt's print counted (with
    // IsUseReportPrintCount), the platform's coupon gift (with EnableSlashCodePresent: by the
    // shopping code shown, which is then used up, else for the member's platform user) and the
    // WeChat message to the member.
    // aViewCard ("打印可视卡"): the visual card printed; without it a visual-card reader
    // (IsUseViewCard) pushes the card out.
    TAfterSteps PlatformSteps(bool aPrint, int aCopies, QString* ioShoppingCodeJson,
                              bool aViewCard = false);
    // The WeChat message of a recharge; false (nothing to send) when the member has neither a
    // usable platform user id nor an open id.
    static bool SupplementMsg(const TDone& aDone, const QString& aShopName,
                              const QString& aShopPhone, TSupplementMsgNew& oMsg);

    // The questions the save asks (true: go on); unset answers Yes.
    struct TQuestions
    {
        std::function<bool(const QString&)> RebateChange;
        std::function<bool(const QString&)> Confirm;
    };

    TSupplementOnlineRecharge(TReads aReads, TSettings aSettings,
                              const QList<TOnlineCardType>& aCardTypes,
                              const QList<TOnlineWorker>& aWorkers);
    virtual ~TSupplementOnlineRecharge();
    // The card types offered (stopped ones left out) and the workers, from the station's
    // shared lists (cdsVCardType, cdsWorker).
    static QList<TOnlineCardType> CardTypesOf(TClientDataSet* aCardTypes);
    static QList<TOnlineWorker> WorkersOf(TClientDataSet* aWorkers);
    // The payment-type box's items: "现金", "银行卡", then the payment types in use for
    // recharges (cdsCheckoutTypeSuplent: not stopped, F_IsSupplent 1, not "挂账") in their
    // order.
    static QStringList PaymentTypesOf(TClientDataSet* aTypes);
    // The shop groups and their shops (cdsShopGroup, cdsShopGroupDetail).
    static QList<TShopGroup> ShopGroupsOf(TClientDataSet* aGroups, TClientDataSet* aShops);

    // --- the recharge row --------------------------------------------------------------------
    // A fresh recharge row (the member and the kept pay order stay).
    void NewRecharge();
    // A stored recharge shown (never saved again): its row, timed items, sellers and payment
    // rows from the platform, and its member. The refusal when the platform has no such one.
    QString LoadSaved(const QString& aID);
    TClientDataSet& Supplement() { return *m_supplement; }
    TClientDataSet& Client() { return *m_client; }
    TClientDataSet& Sellers() { return *m_worker; }
    TClientDataSet& SplitParts() { return *m_pay; }
    Currency Money() const;
    Currency Credited() const;
    Currency Present() const;
    Currency Frozen() const;
    QString CardTypeID() const;
    QString SupplementType() const;

    // --- the member ----------------------------------------------------------------------------
    // The card number field left: the member loaded and checked. Empty when accepted, else the
    // refusal shown (the member is then dropped). aKeydownMs: the first key's tick (0: none).
    virtual QString ExitCardNumber(const QString& aCardNo, std::int64_t aKeydownMs,
                                   std::int64_t aNowMs);
    // The master card of a consumption card that shares its unique code with others (with
    // IsUseVODMode), the recharge then going to the master; empty for any other card.
    virtual QString SlaveCardMaster(const QString& aCardNo);
    // "读IC卡F12": the member card on the reader (its lines kept for the checks and the write
    // after the save). Empty when read, else the refusal; the card number is then the card's.
    QString ReadCard();
    // The previous card key (deciphered) and IsSaveDataToICCard (2: enciphered cards may
    // hold only the number); from the settings.
    QString OldCardKey;
    int SaveDataToICCard = 0;
    // "读IC卡F12": the card read as the card mode says. Modes 1 and 3: under the card key, a
    // card of fewer than 10 items again under the old key, a card that holds only the number
    // (SaveDataToICCard 2) made from the member record once the cashier confirms the balance
    // the station keeps (aConfirmBalance; No leaves the recharge without a member); then the
    // recharge's card number from the card. Mode 2: the plain number. The refusal, if any;
    // oShowReader when the reader's window should be shown after a failed read.
    QString ReadMemberCard(const std::function<bool(const QString&)>& aConfirmBalance,
                           bool& oShowReader);
    const QStringList& CardLines() const { return m_cardLines; }
    // A card that carries the member's data (IsMoneySaveCard 1) read: the card is the member's
    // proof, so his number is not checked as a typed or swiped one (typing, shop, stopped
    // card); he is loaded with his figures and taken as the card names him. Empty when loaded,
    // else the refusal (no such member).
    QString TakeCardMember();
    // A card that carries the member's data (IsMoneySaveCard 1) read for the member loaded:
    // when card and record disagree the cashier chooses (the card never sets the balance).
    // IDCANCEL: he went back and the window closes; otherwise the recharge goes on.
    int CompareCardWithMember();
    std::int64_t ReadCardWaitMs() const { return m_settings.readCardWaitMs; }
    // IsMoneySaveCard: 1 and 3 cards carry the member's data, 2 only his number.
    int CardMode() const { return m_settings.moneySaveCard; }
    bool IsReadICCard() const { return m_isReadICCard; }

    // The names of a fuzzy search that found several members (the name list), empty else.
    QStringList Candidates() const { return m_candidates; }
    bool HasMember() const;
    TOnlineMember Member() const;
    int SupplementCount() const { return m_supplementCount; }
    Currency SupplementTotal() const { return m_supplementTotal; }
    int VisitCount() const { return m_visitCount; }
    Currency ConsumeTotal() const { return m_consumeTotal; }
    QString MemberCardTypeName() const;

    // --- card type and amounts -----------------------------------------------------------------
    const QList<TOnlineCardType>& CardTypes() const { return m_types; }
    const TOnlineCardType* CardType() const;
    // A card type chosen (empty: none); the refusal when its rebates differ from the member's.
    virtual QString ChooseCardType(const QString& aID);
    // The amount field left with aPaid; the credited and present money follow.
    void LeavePaid(Currency aPaid);
    void SetCredited(Currency aCredited);
    // The credit limit given with the recharge (right 159), its time (right 205) and shop
    // (right 23), as the cashier set them.
    void SetCreditMoney(Currency aCredit);
    void SetRechargeTime(const QDateTime& aAt);
    void SetShop(const QString& aShopID);
    void SetArrears(const QString& aText);
    const TRebates& Rebates() const { return m_rebates; }
    void SetRebate(int aIndex, const QString& aText) { m_rebates[size_t(aIndex)] = aText; }
    void SetRemark(const QString& aText);

    // --- timed items ("按次项目") --------------------------------------------------------------
    struct TTimeItem
    {
        QString autoID;
        QString goodsID;
        QString goodsName;
        Currency price;
        Currency amount;
        QString remark;
    };
    struct TGoods
    {
        QString id;
        QString name;
        Currency price;
    };
    // The card types' timed items (cdsVCardTypeByTime, of every card type) and the goods
    // they may name, copied; either may be null.
    void LoadTimeItemLookups(TClientDataSet* aTimeItems, TClientDataSet* aGoods);
    // The rows the chosen card type carries (and those added under it); none without a type.
    QList<TTimeItem> TimeItems() const;
    const QList<TGoods>& Goods() const { return m_goods; }
    // A row for an item (its own price, count 1, a temporary key); the refusal, if any.
    QString AddTimeItem(const QString& aGoodsID);
    QString SetTimeItemGoods(int aRow, const QString& aGoodsID);
    // Counts must be above 0; prices not negative.
    QString SetTimeItemAmount(int aRow, const QString& aText);
    QString SetTimeItemPrice(int aRow, const QString& aText);
    void SetTimeItemRemark(int aRow, const QString& aText);
    void RemoveTimeItem(int aRow);
    // The SMS's "[充值明细]": each timed item as "[name]充值n次剩余m次", m what the member
    // holds of it (after the recharge's rows were worked), else the item's own count.
    QString TimeItemsSmsDetail() const;
    // A typed amount: a number of at most two decimals, not negative, within the column's
    // 9.2 range; else "您输入的数据不合法,请检查!".
    static QString AmountRefusal(const QString& aText);

    // --- sellers -------------------------------------------------------------------------------
    int SellerCount() const;
    // The worker id of seller row aRow (appended when it is the next); the refusal, if any.
    QString SetSellerWorker(int aRow, const QString& aWorkerID);
    // The share of seller row aRow; AppendRest appends the next row with the rest preset.
    TSupplementOnlineWindowLogic::TShareExit SetSellerShare(int aRow, const QString& aText);
    TSellerRow Seller(int aRow) const;

    // --- payment -------------------------------------------------------------------------------
    // The split dialog's result (its parts are in SplitParts()); empty text: no split.
    void SetSplit(const TPaymentParts& aParts, const QString& aMorePayment);
    QString MorePayment() const { return m_morePayment; }
    const TPaymentParts& SplitPartsText() const { return m_split; }
    void SetPaymentType(const QString& aType);
    // A scan-to-pay order paid in the split dialog: kept until the platform took the recharge.
    void SetPayOrder(const QString& aOrderID, const QString& aPayCompany, Currency aPaid);
    QString PayOrderID() const { return m_payOrderID; }

    // --- save ----------------------------------------------------------------------------------
    struct TSaveOutcome
    {
        TSaveReaction reaction;
        QString message;     // the refusal or the logic's message
        QString afterErrors; // the steps after an accepted recharge that failed
        bool saved = false;  // the platform took the recharge
    };
    TSaveOutcome Save(const TQuestions& aQuestions, const TAfterSteps& aAfter);
    // The confirmation text of the recharge as it stands.
    QString ConfirmText() const;

protected:
    // The member of a card number (or the one of a search) into Client(); the local
    // recharge reads him from the application server.
    virtual void loadMember(const QString& aCardNo);
    // The recharge handed over once the window's checks passed; the local recharge saves it
    // through the application server in one call.
    virtual TResultValue sendRecharge(const TUIValue& aUI, const TSupplementFlags& aFlags);
    void afterLoaded();
    // The member found is the recharge's: its type, card type, rebates and card types.
    void acceptMember(const TOnlineCardType* aOwn);
    // A card that holds only the number made into the member's 19 lines; false when there
    // is no such member. The platform's member here, the server's in the local recharge.
    virtual bool onlyIDToMoneySave(QStringList& ioLines);
    void filterTimeItems();
    // The card type whose timed items the grid shows: the chosen one, "-1" without one.
    QString timeItemsCardType() const;
    bool moveToTimeItem(int aRow);
    void fillRebates();
    void applyCredited();
    // The lines by which the member's rebates differ from the chosen type's; empty when the
    // check does not apply: no member, a member who has no card type yet (his first
    // recharge takes any type), a checkout top-up, no type or a time card.
    QString rebateDifference() const;
    // A top-up made from inside a checkout; the local recharge knows it.
    virtual bool topUp() const { return false; }
    void recomputeFrozen();
    TUIValue uiValue() const;
    void restart();
    QString unsureSendRefusal();
    // A recharge layout of "Report" (the recharge row, its member and sellers) on aPrinter.
    static void printTemplate(const QString& aFile, const QString& aPrinter,
                              TClientDataSet* aSupplement, TClientDataSet* aClient,
                              TClientDataSet* aWorkers, int aCopies, int aPrintCount);
    // What a stored recharge hands the steps after it.
    TDone doneOf() const;
    // The steps after a stored recharge; the errors, as one text.
    virtual QString runAfter(const TAfterSteps& aAfter);
    TSupplementData data();

    TReads m_reads;
    TSettings m_settings;
    // A save that got no answer leaves the recharge row as it was sent (the local recharge,
    // whose row carries the id the server keeps).
    bool m_keepRowWhenUnanswered = false;
    // The card types offered now, and all of them as the window was made.
    QList<TOnlineCardType> m_types;
    QList<TOnlineCardType> m_allTypes;
    bool m_memberNongeneric = false; // the member's card serves one shop only
    QList<TOnlineWorker> m_workers;
    std::unique_ptr<TClientDataSet> m_client, m_supplement, m_shop, m_byTime, m_cardTypeByTime,
        m_memberByTime, m_arrearage, m_worker, m_cardType, m_payment, m_pay;
    QStringList m_candidates;
    int m_supplementCount = 0;
    Currency m_supplementTotal;
    int m_visitCount = 0;
    Currency m_consumeTotal;
    TRebates m_rebates;
    TFullValue m_full;
    QString m_arrears;
    QString m_morePayment;
    TPaymentParts m_split;
    QString m_payOrderID;
    // A recharge sent that the platform did not take with a 200: the member and his recharge
    // figures before it. The add request carries no key the platform could know again, so a
    // second send is only safe once his figures show the first was not stored.
    struct TUnsureSend
    {
        QString clientID;
        int count = 0;
        Currency total;
    };
    std::optional<TUnsureSend> m_unsure;
    QString m_cardTypeText;
    QList<TGoods> m_goods;
    int m_tmpAutoID = -9999;
    QStringList m_cardLines;
    bool m_isReadICCard = false;
};

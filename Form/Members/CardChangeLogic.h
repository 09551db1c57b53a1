#pragma once

#include "Currency.h"
#include "Kiv.SMSPro.CardChangeSMS.h"
#include "dataset/ClientDataSet.h"

#include <QDateTime>
#include <QString>
#include <QTime>

#include <memory>

// The rules of the card change window ("换卡" replacement, "转卡" transfer): the look-ups of
// the old and the new card with their refusals, the checks of the save button, the member's
// verification against the server, and the change set. The set is built once per window,
// under one change number, and every later save resends exactly that set: after a lost
// answer the server answers the repeat "already done", and the notice goes once, on the card
// change road of the after-commit steps. No dialog is shown here: each step answers what
// the window says and where the focus goes. For the user-interface thread.
class TReport;

class TCardChangeLogic
{
public:
    static inline const QString kReplacement = QStringLiteral("换卡");
    static inline const QString kTransfer = QStringLiteral("转卡");

    // aMode is the window caption: "转卡" is a transfer, anything else a replacement.
    explicit TCardChangeLogic(const QString& aMode);
    ~TCardChangeLogic();

    const QString& Mode() const { return m_mode; }
    bool IsTransfer() const { return m_mode == kTransfer; }

    enum class Focus
    {
        None,
        OldCard,
        NewCard,
        Money,
        Points
    };
    struct Outcome
    {
        bool ok = false;
        QString message = {}; // shown as it is; empty: nothing to say
        Focus focus = Focus::None;
        bool lockEditors = false; // the amount and points editors become disabled
    };

    // A consumption period of a card type: an invalid time is empty (earlier than any).
    struct Period
    {
        QTime start, end;
    };
    // Whether a transfer from a card of aOld's period onto one of aNew's is allowed.
    static bool IsSamePeriod(const Period& aOld, const Period& aNew);
    // The same by card type ids, the periods read from the shared card type list.
    static bool IsSamePeriodCardType(const QString& aOldType, const QString& aNewType);
    // Whether a member last seen at aLast (else aLastSupplement; neither: 0 days) is within
    // aLimit days of aNow; a limit of 0 or less never refuses.
    static bool IsWithinNotComeDays(int aLimit, const QDateTime& aLast,
                                    const QDateTime& aLastSupplement, const QDateTime& aNow);
    // The new card's rebate after a transfer of aAmount at aOldRebate onto aNewBefore at
    // aNewRebate: weighted by the money to the two decimals a rebate is stored with, 100 when
    // the balance after rounds to nothing.
    static Currency WeightedRebate(Currency aAmount, Currency aOldRebate, Currency aNewBefore,
                                   Currency aNewRebate);

    // The old card field left: loads the member, fills the change record's defaults and
    // answers the refusals of the look-up. Offers of credit and arrears are left in
    // CreditOffer/ArrearsOffer for the window to ask.
    Outcome LookUpOld(const QString& aCard, const QDateTime& aNow = QDateTime::currentDateTime());
    QString CreditOffer() const { return m_creditOffer; }
    // Room-board shops: what the old member's consumption card holds apart from his balance
    // ("预扣款[…]元", a line break, "剩余[…]元"; a shared card's name and "剩余[…]元"); empty
    // when they agree.
    QString RoomBoardInfo() const { return m_roomBoardInfo; }
    QString ArrearsOffer() const { return m_arrearsOffer; }
    // The new card field left. In a replacement a card of the stock gives the number as the
    // stock stores it (NewCardNumber).
    Outcome LookUpNew(const QString& aCard);
    QString NewCardNumber() const;
    // After a new card found free for a replacement: whether its chip code is asked (the shop
    // uses chip codes, and no stock row gave the card).
    bool NeedsInternalCode() const;
    // Whether no other member holds the chip code; else oHolder is his card number.
    bool InternalCodeFree(const QString& aCode, QString& oHolder) const;
    // The text of the QR code the guest scans to name himself ("[BASEURI]", "[ShopID]",
    // "[noncestr]", "[source]" CardChangeEdit, "[state]" 8, "[CrmID]" replaced in this
    // order); empty for an empty template.
    static QString MemberQrText(const QString& aTemplate, const QString& aBaseUri,
                                const QString& aShopID, const QString& aNonce,
                                const QString& aCrmID);
    bool OldLoaded() const;
    bool NewLoaded() const;

    // What the user typed.
    struct Entry
    {
        QString oldCard, newCard;
        QString money, points;
        Currency expense;
        QString remark;
        bool stopOld = true;
        bool moveTimes = true; // "卡内次数转出"
        bool moneyEnabled = false, pointsEnabled = true;
        QString internalCode; // the new card's internal code (replacement)
    };
    // The checks of the save button up to the verification, in their order.
    Outcome Check(const Entry& aEntry) const;

    // Whether the old member has a card password to ask (the server knows; no read gives it).
    bool NeedsPassword() const;
    // The typed password checked by the server.
    bool CheckPassword(const QString& aTyped) const;

    struct SaveResult
    {
        bool saved = false;
        bool alreadyDone = false;
        QString message = {}; // "有错误产生，请检查！" + the server's reason
    };
    // Builds the set on the first call (after Check passed) and sends it; later calls resend
    // the same set. On success the notice goes through the after-commit road.
    SaveResult Save(const Entry& aEntry);
    // Whether the stored change is written to the member's IC card: the old member read, and
    // cards that keep the money (IsMoneySaveCard 1) in a replacement, or cards that keep it
    // when asked (IsMoneySaveCard 3, "数据存入IC卡").
    bool WritesCard(bool aSaveDataInCard) const;
    // Writes the stored change to the card on the reader, enciphered with the shop's card
    // key: a replacement the old member's lines under the new number with the amount, a
    // transfer the card read back with the new card's balance after it. The password line
    // is written empty. False with "读储值卡错误,请检查!" or "写储值卡错误,请检查!".
    bool WriteMemberCard(QString& oMessage) const;
    // The stored change's visual card in a replacement: the new number written plainly when
    // the shop keeps it there; false with "写可视卡号出错,请检查可视卡设备是否正常!".
    bool WriteVisualCardNumber(QString& oMessage) const;

    // The stored changes between two "yyyy-MM-dd HH:mm:ss" times of the quoted shops, as the
    // list "换卡/转卡管理" shows them.
    static OleVariant ChangesBetween(const QString& aStart, const QString& aEnd,
                                     const QString& aShops);

    // The receipt's and the visual card's four texts for a change of aType ("转卡" the
    // transfer's, anything else the replacement's); a template without one skips it.
    static void SetReceiptTexts(TReport& aReport, const QString& aType);

    // The change number, 0 before the first save.
    int ChangeNumber() const { return m_changeNumber; }
    const TCardChangeSMS& Notice() const { return m_notice; }
    // The set last sent (tests, the benchmark).
    const OleVariant& ChangeSet() const { return m_set; }

    TClientDataSet& ChangeRecord() { return *m_change; }
    TClientDataSet& OldMember() { return *m_old; }
    TClientDataSet& NewMember() { return *m_new; }
    TClientDataSet& OldTimes() { return *m_oldTimes; }
    TClientDataSet& NewTimes() { return *m_newTimes; }

private:
    void newChangeRecord();
    void build(const Entry& aEntry);
    void buildReplacementRows(const Entry& aEntry, Currency aAmount, int aNewRow);
    void buildTransferRows(const Entry& aEntry, Currency aAmount, Currency aPoints);

    QString m_mode;
    int m_changeNumber = 0;
    OleVariant m_set;
    // The platform's request parts (JSON texts; empty: left out), online.
    struct OnlineParts
    {
        QString client, memberByTime, cardManger, cardChangeLog, moneyLog, clientStateChangeLog;
    } m_online;
    TCardChangeSMS m_notice;
    QString m_creditOffer, m_arrearsOffer;
    QString m_stockNumber;
    QString m_roomBoardInfo;
    std::unique_ptr<TClientDataSet> m_change, m_old, m_new, m_oldTimes, m_newTimes, m_stock,
        m_stateLog, m_cards, m_tags;
};

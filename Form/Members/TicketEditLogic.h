#pragma once

#include <QPageLayout>

#include "dataset/ClientDataSet.h"
#include "grid/GridExport.h"

#include <QString>
#include <QStringList>

#include <functional>

// What the coupon windows decide (this unit holds TTicketEditLogic, TTicketBrowseLogic and
// TGiveTicketLogic): making out coupons one by one, in numbered batches and in a run, the
// coupon list of a period, and the gift coupon. Every save is one call to the coupon save,
// which keeps the coupon rules on the server (docs/money-rules.md).

enum class TFormModelState
{
    fsAdd,
    fsBacthAdd,
    fsContinuation,
};

class TTicketEditLogic
{
public:
    TTicketEditLogic();

    // A row's text (empty without the field) and date-time (invalid when null), as the
    // coupon windows show them.
    static QString TextOf(const TClientDataSet& aRow, QStringView aField);
    static QDateTime DateTimeOf(const TClientDataSet& aRow, QStringView aField);

    // The coupon being edited or made out (the layout of a bill's coupons, which carries the
    // issued value).
    TClientDataSet cdsTicket{QStringLiteral("cdsTicket")};
    // The coupon types on offer in the station's shop.
    TClientDataSet cdsTicketType{QStringLiteral("cdsTicketType")};

    QString ShopID; // the station's own shop
    QString UserID;
    // The key of a new coupon until the server gives it one.
    QString FID = QStringLiteral("-10000");

    TFormModelState FormModelState = TFormModelState::fsAdd;
    QString FAutoId; // the coupon edited; empty for a new one

    // The types that pass "F_IsStop = 0 and(F_ShopID='' or F_ShopID is null or F_ShopID = shop)".
    void LoadTicketTypes(const TClientDataSet* aAllTypes);
    // Loads the coupon of that key (none: an empty list) and, for a new coupon, appends it.
    void SeTFormModel(TFormModelState aValue, const QString& aAutoId);
    // A new coupon: today to today + 90 days, unused, the first type on offer and its value.
    void NewCouponRow();
    // The row takes the type's value (money and issued money) and its passing-on count.
    void SetType(const QString& aTypeID);
    // Whether the row's type is a discount (its value a percentage).
    bool IsDiscount() const;
    QString ValueCaption() const; // "折扣%:" or "金额:"
    QString KindText() const;     // "折扣" or "金额"
    QString TypeName(const QString& aTypeID) const;

    enum class NumberFound
    {
        None, // the new coupon keeps the number
        Used, // "【消费券:" + number + "】已存在！并且已经使用过。\r请换个号码"
        Existing, // the window switches to that coupon (oAutoId)
    };
    NumberFound LookupNumber(const QString& aNumber, QString& oAutoId) const;
    // The member of that card number onto the row (card, name, phone); false when none.
    bool LookupMember(const QString& aCardID);

    // The batch boxes, as typed.
    struct Batch
    {
        QString prefix;
        QString length;
        QString start;
        QString count;
    };
    enum class PreviewStep
    {
        Incomplete, // length, start or count not filled: nothing built
        Built,
        Exists, // "【消费券:" + number + "】已经存在!请重新设置!"
        TooFew, // "此号码长度内的可用【消费券】数量不足！请检查！"
    };
    // The numbers of a batch, in order; false when the length leaves too few of them (the
    // numbers before the first one that does not fit are still given).
    static bool BatchNumbers(const Batch& aBatch, QStringList& oNumbers);
    // Builds the preview, each number checked on the server; any refusal empties it.
    PreviewStep BuildBatchPreview(const Batch& aBatch, QString& oNumber);
    QStringList Preview;

    enum class SaveStep
    {
        BatchIncomplete, // "开始数字、结尾数字、长度需要输入！"
        PrefixTooLong,   // "号码长度必须比前缀位数大！"
        Nothing,         // no change set: nothing sent, nothing shown
        Declined,        // the batch question answered No
        Refused,         // "保存信息时有错误产生，请检查！" + the server's message
        Saved,
    };
    // The question before a batch is saved.
    QString BatchQuestion(const QString& aStartText, const QString& aEndText) const;
    // Saves by mode: the coupon, the preview's batch (after aAsk agrees) or the number of a
    // run. oMessage is the server's text of a refusal; oPreview the preview step when the
    // batch had to be built first.
    SaveStep SaveCoupons(const Batch& aBatch, const QString& aContinuationNumber,
                         const std::function<bool(const QString&)>& aAsk, QString& oMessage,
                         PreviewStep& oPreview, QString& oNumber);
    // The key the last save stored the coupon under (mode fsAdd).
    QString SavedID() const { return m_savedId; }

private:
    // The coupon list with the row's values for every number, placeholders as keys.
    void appendBatchRows(TClientDataSet& aRows, const QStringList& aNumbers) const;
    SaveStep send(TClientDataSet& aRows, QString& oMessage);
    QString m_savedId;
};

// The coupon browser's list and its checks.
class TTicketBrowseLogic
{
public:
    // The period the browser opens with: from the business day's start a week back to its
    // end (the next morning when the day runs past midnight); times "hh:mm:ss".
    static void DefaultPeriod(const QString& aStart, const QString& aEnd, const QDateTime& aNow,
                              QDateTime& oFrom, QDateTime& oTo);
    // The coupons of the quoted shop list in the period (issued, used, or either).
    static OleVariant Load(const QString& aShops, const QString& aStart, const QString& aEnd,
                           bool aIsSend, bool aIsUse);
    static bool Delete(const QString& aID, QString& oMessage);
    // The list is printed on letter paper with half-inch margins; the window's caption in the
    // header and the page numbers in the footer a quarter inch from the edges, the caption
    // row shaded grey.
    static QPageLayout PrintPage();
    static GridExport::TPrintLook PrintLook();
};

// The gift coupon: a "Z" number, a 30-day validity, one save.
class TGiveTicketLogic
{
public:
    TGiveTicketLogic();

    TClientDataSet cdsTicket{QStringLiteral("cdsTicket")};
    TClientDataSet cdsHistory{QStringLiteral("cdsHistory")};
    TClientDataSet cdsTicketType{QStringLiteral("cdsTicketType")};

    QString ShopID;
    QString UserID;

    // "Z" followed by seven random digits.
    static QString NewNumber();
    void LoadTicketTypes();
    void SetValue(const QString& aClientId, const QString& aName, const QString& aPhone);
    bool LookupMember(const QString& aCardID);
    // The history's condition from the boxes (each value a quoted literal); empty: no query.
    static QString HistoryCondition(const QString& aCardID, const QString& aName,
                                    const QString& aPhone);
    void LoadHistory(const QString& aCardID, const QString& aName, const QString& aPhone);

    enum class SaveStep
    {
        NoType,  // "请选择类型！"
        Nothing, // no changes: the window stays
        Refused, // "保存信息时有错误产生，请检查！" + the message; the window closes
        Saved,
    };
    SaveStep Save(QString& oMessage);
};

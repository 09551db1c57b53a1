#pragma once

#include "Currency.h"
#include "OleVariant.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class TClientDataSet;

// What the business-flow report ("营业流水报表") decides without a window: the period and
// skip number it sends, the list's fields, the pivot of the server's rows (one per checkout
// and payment type) into one row per checkout, the reduced view, and the corrections' texts
// and guards. The server calls are made here, each with its own proxy.
class TTakingReportLogic
{
public:
    // The fixed payment-type columns, in their order.
    static const QStringList& FixedPayTypes();
    // The list's payment-type fields: the fixed three, then aConfigured (the shop's payment
    // types in their order) without those three and without repeats.
    static QStringList PayTypeFields(const QStringList& aConfigured);
    // The names of the shared payment types (cdsT_CHECKOUTTYPE, its filter off).
    static QStringList ConfiguredPayTypes();

    // The list's own fields, in their order, with their captions ("" for no column).
    struct TListField
    {
        QString Name;
        QString Caption;
    };
    static const QList<TListField>& ListFields();
    // aList closed and made again, empty, with the list's fields and aPayTypes.
    static void CreateList(TClientDataSet& aList, const QStringList& aPayTypes);

    // The texts a load sends. Day-lock mode: the entry "start -> end" cut at the first "->"
    // (no ".998"); otherwise the editors' texts (empty: 1900 / 3000) with ".998" after the
    // end. A start later than the end is swapped. Nothing (no load) when a text is no date.
    struct TPeriod
    {
        QString Start;
        QString End;
    };
    static std::optional<TPeriod> Period(bool aDayLock, const QString& aDayLockText,
                                         const QString& aStart, const QString& aEnd);
    // Empty with right 108, else the shop's SkipNum as a whole number.
    static QString SkipNumText(bool aRight108, int aSkipNum);

    // The payment types of aPacket's rows that aPayTypes lacks, in their first order.
    static QStringList UnknownPayTypes(const OleVariant& aPacket, const QStringList& aPayTypes);
    static QStringList UnknownPayTypes(TClientDataSet& aRows, const QStringList& aPayTypes);
    // Builds the list from the server's rows: the reduced view (without right 108, a
    // BusinessPercentage other than 100 scales the business figures, rounded to four
    // decimals), then one list row per checkout with each payment type's amount in its field
    // (set, not added) and F_PRACTICESUM summed. aList must have the fields of CreateList.
    static void Build(TClientDataSet& aList, const OleVariant& aPacket, bool aRight108,
                      int aBusinessPercentage);
    static void Build(TClientDataSet& aList, TClientDataSet& aRows, bool aRight108,
                      int aBusinessPercentage);

    // ---- the server calls of the load (worker thread)
    static OleVariant FetchCheckouts(const QString& aStart, const QString& aEnd,
                                     const QString& aShopID, const QString& aUserID,
                                     const QString& aSkipNum, bool aIsFilteredBankBusinessData);
    static OleVariant FetchPriorReceives(const QString& aShopID);

    // ---- the corrections
    // The modify limit: today's date at the business start, less 24 x aDays hours.
    static QDateTime ModifyLimit(const QDateTime& aNow, const QString& aBusinessStartTime,
                                 int aDays);
    // What the modify guard asks: nothing (0), or the temporary authorisation of right 32
    // ("营业流水改单") or 305 ("营业流水不限期限改单").
    struct TGuard
    {
        int Right = 0;
        QString Origin;
    };
    static TGuard ModifyGuard(bool aRight305, bool aRight32, const QDateTime& aCheckoutTime,
                              const QDateTime& aLimit);
    // The receive list "'R1','R2'" of F_RECEIVEID and its first receive.
    static QString ReceiveList(const QString& aReceiveIDs);
    static QString FirstReceive(const QString& aReceiveIDs);
    // The room list of F_ROOMID's shown numbers, each room id once, in their first order.
    static QString RoomList(const QString& aRoomShowIDs,
                            const std::function<QString(const QString&)>& aRoomIDOf);
    // "/改单记录备份 - " and every field of the current row: caption, ":", value, blank.
    static QString BackupText(TClientDataSet& aRow);
    // The question before a modify or delete (step 6), coupons as (number, amount) texts.
    static QString ConfirmText(bool aIsChange, const QString& aCheckoutID, const QString& aType,
                               Currency aSupplementMoney,
                               const QList<std::pair<QString, QString>>& aCoupons);
    // "[卡号]": "尾号" and the last aDigits characters when the card is longer, else whole.
    static QString CardText(const QString& aCardID, int aDigits);
    // The member message with its placeholders filled (letter case ignored).
    struct TMessageValues
    {
        QString Card, Name, Time, Amount, Shop, CheckoutID, Action, User, Balance;
    };
    static QString MemberMessage(const QString& aTemplate, const TMessageValues& aValues);
    // The journal remark of a type change.
    static QString TypeChangeRemark(const QString& aOld, const QString& aNew);
};

#pragma once

#include "Currency.h"
#include "OleVariant.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <utility>

// What the worker performance flow ("员工业绩流水报表") and the consumption detail ("消费明细报表")
// decide without a window: their filters, the clock kinds and minutes, the correction's
// refusals, and their server calls (each makes its own proxy, so a load may run them on its
// worker thread).
class TConsumeWorkerReportLogic
{
public:
    // The filter of the four boxes: each typed text an exact quoted comparison, in the order
    // consumption id, receive, checkout, worker number, joined by " and "; empty for none.
    static QString BoxFilter(const QString& aConsumeID, const QString& aReceiveID,
                             const QString& aCheckoutID, const QString& aWorkerID);
    // The period of a day-lock entry "start -> end": the trimmed texts either side of the first
    // "->"; both empty for an entry without one.
    static std::pair<QString, QString> DayLockPeriod(const QString& aEntry);
    // The editors' period: an empty start is "1900-01-01 00:00:00", an empty end
    // "3000-01-01 00:00:00"; a start later than the end is swapped with it.
    static std::pair<QString, QString> EditorPeriod(const QString& aStart, const QString& aEnd);
    // The clock kind of the item check sheet: "点加钟", "点钟", "加钟" or "排钟".
    static QString ClockType(bool aIsNamed, bool aIsAddClock);
    // The satisfaction card's statistics state: "排钟" only when the line's F_ISNAMED reads "0".
    static QString SatisfyState(const QString& aIsNamedText);

    // Why the technician of a line may not be corrected, in the order the window asks.
    enum class TCorrection
    {
        Allowed,
        DayLocked, // "结帐单已日结,请反日结后再进行操作!"
        NoRight,   // right 119
        PastLimit  // InputWorkerDeductDays passed, without right 224
    };
    static TCorrection Correction(bool aDayLocked, bool aRight119, bool aRight224,
                                  const QDateTime& aLineAt, int aDays, const QDateTime& aNow);
    static QString DayLockedText();
    static QString PastLimitText(int aDays);
    static QString OtherShopText();

    // The item check sheet ("项目核对单") of one line, as the relay prints it.
    struct TCheckSheet
    {
        QDateTime At; // when it was printed
        QString ShowWorkerID, GoodName, ClockType;
        Currency Amount, Deduct;
        QString ConsumeID, RoomShowID, EnterDateTime, HandBrandShowID, ReceiveID, MinisterID,
            StartDateTime, EndDateTime, IsOverTime;
        std::optional<int> PrintCount; // none: the shop does not count prints
    };
    // Its print text, and its sending to the relay's printers of "项目核对单".
    static QString CheckSheetXml(const TCheckSheet& aSheet);
    static void SendCheckSheet(const TCheckSheet& aSheet);
    // The satisfaction card of a line through the relay.
    static void SendSatisfy(const QString& aRoomName, const QString& aConsumeWorkerID,
                            const QString& aShowWorkerID, const QString& aGoodName,
                            const QString& aHandBrandID, const QString& aState);

    // The server's lines of the period and shops; aUserID empty: every user's.
    static OleVariant Read(const QString& aStart, const QString& aEnd, const QString& aShops,
                           const QString& aUserID);
    static bool CheckoutLocked(const QString& aShopID, const QString& aCheckoutID);
    // One print of the technician line recorded on the server: how many there are now.
    static int AddPrintLog(const QString& aShopID, const QString& aConsumeID,
                           const QString& aConsumeWorkerID, const QString& aUserID);
};

class TConsumeDetailReportLogic
{
public:
    // "F_CHECKOUTID='…'" for a typed checkout and "F_OLDPRICE <> F_PRICE" for changed prices,
    // joined by " and "; "1=1" for neither.
    static QString LocalFilter(const QString& aCheckoutID, bool aPriceChanged);

    // The minutes of a timed line: served (the whole minutes between its clock times, whichever
    // comes first) and short of the standard length; none unless the standard length is at
    // least one minute and both times are set.
    struct TMinutes
    {
        std::optional<int> Served;
        std::optional<int> Short;
    };
    static TMinutes Minutes(double aStandardMinutes, const QDateTime& aStart,
                            const QDateTime& aEnd);
    // The category name of F_GOODSTYPEID "1" to "6" from the system parameters (GTServe,
    // GTGoods, GTServe1, GTServe2, GTServe3, GTGoods1); empty for any other value.
    static QString CategoryName(const QString& aTypeID);

    // The server's packet with the window's worked-out columns added: F_GoodsCost (F_COST ×
    // F_AMOUNT as money), F_REALYMinutes and F_GlomMinutes (Minutes above). Touches no window:
    // a load runs it on its worker thread.
    static OleVariant WithWorkedOutFields(const OleVariant& aPacket);

    // The lines of the period and shops; aUserID empty: every operator's (GetVByDate), else
    // that operator's (GetVByDateUserID).
    static OleVariant Read(const QString& aStart, const QString& aEnd, const QString& aShops,
                           const QString& aUserID);
};

#pragma once

#include "DateTime.h"
#include "dataset/ClientDataSet.h"

#include <QDate>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>

class TTaskContext;

// The messages of the history's background load "LoadDataSource": one per set, then the end.
namespace MemberAmplyMsg {
inline constexpr int Consumes = 20;
inline constexpr int MemberByTime = 21;
inline constexpr int Supplements = 22;
inline constexpr int SupplementByTime = 23;
inline constexpr int CheckOuts = 24;
inline constexpr int Arrearages = 25;
inline constexpr int CardChanges = 26;
inline constexpr int SMSMonthFee = 27;
inline constexpr int CaseHistory = 28;
inline constexpr int IntegralChanges = 29;
inline constexpr int MoneyLog = 30;
inline constexpr int Credits = 31;
inline constexpr int StateLog = 32;
inline constexpr int SupplementTickets = 33;
inline constexpr int ClientTickets = 34;
inline constexpr int Tickets = 35;
inline constexpr int Finish = 997;
inline constexpr int Start = 998;
inline constexpr int Failure = 999;
} // namespace MemberAmplyMsg

// The bounds of one load, "yyyy-MM-dd HH:mm:ss" texts.
struct TMemberAmplyBounds
{
    QString Start;
    QString End;
};

// What the member history "会员消费综合历程" reads and how its sets are shown, apart from the
// window: the bounds, the member look-up, the background load, the online load and the
// coupon states.
class TMemberAmplyLogic
{
public:
    static constexpr QStringView kTaskName = u"LoadDataSource";

    // An unchecked start is "2000-01-01 00:00:00"; an unchecked end is today, 23:59:59.
    static TMemberAmplyBounds Bounds(std::optional<QDate> aStart, std::optional<QDate> aEnd,
                                     const QDate& aToday);
    static QVariantMap TaskParams(const TMemberAmplyBounds& aBounds, const QString& aClientID,
                                  const QString& aShopID);
    // The task body: every read in turn on one connection, each reply posted under its
    // message, a failing read posted as Failure with its method's name and the rest read on.
    static void LoadHistoryTask(TTaskContext& aContext);

    // The member look-up of the number box.
    enum class TFound
    {
        Found,
        NotFound,
        Several
    };
    struct TLookup
    {
        TFound Kind = TFound::NotFound;
        QString ClientID; // the member found (his id, also for a mobile typed)
        QString Message;  // shown when not found, empty for none
        bool ClearBox = false;
        OleVariant Candidates; // Several: the members matching
    };
    // The application server's members; aOtherShops is right 111.
    static TLookup LookUp(const QString& aText, bool aOtherShops, const QString& aShopID);
    // The online platform's members, without the shop check.
    static TLookup LookUpOnline(const QString& aText);
    // The member's picture file: his photo path (empty: read from his record) under the photo
    // folder; a picture kept only in the database is fetched and saved there first. Empty
    // when there is none.
    static QString MemberPhotoFile(const QString& aClientID, const QString& aName,
                                   const QString& aPhotoPath);
    // The member's view row (the member panel); no row for an unknown one.
    static OleVariant MemberRow(const QString& aClientID);

    // The online road: the member's row, and the history's arrays by their keys.
    static QJsonArray OnlineMemberRow(const QString& aClientID);
    static QJsonObject OnlineHistory(const QString& aClientID, const QString& aShopID,
                                     const TMemberAmplyBounds& aBounds);
    // The two sets the platform does not hold, from the application server.
    static OleVariant SMSMonthFee(const TMemberAmplyBounds& aBounds, const QString& aClientID);
    static OleVariant CaseHistory(const QString& aClientID, const QString& aShopID);
    // The platform's keys of the history's sets, in the order they are filled.
    static const QList<QPair<QString, int>>& OnlineKeys();
    // Rows of one array into a set: emptied first, its fields kept (a set without fields
    // takes those of the rows' keys, as text).
    static void FillFromJson(TClientDataSet& aTarget, const QJsonArray& aRows);

    // The consumption-card lines of the member in the bounds, with their worker lines.
    static void LoadExpenseCardConsume(const QString& aClientID, const TMemberAmplyBounds& aBounds,
                                       TClientDataSet& oConsume, TClientDataSet& oWorkers);
    // "预扣款[..]元\n剩余[..]元" (or "子卡 - 剩余[..]元") when the card's balance is not the
    // member's; empty otherwise.
    static QString ExpenseCardInfo(const QString& aClientID, Currency aMemberBalance);

    // Coupon state: 1 "使用", 2 "作废", else "过期" after the end, else "正常".
    static QString CouponState(int aState, const TDateTime& aEnd, const TDateTime& aNow);
    // Adds the calculated state F_CALSTATE to a coupon set (from aStateField) and fills it;
    // with the coupon types (F_ID, F_NAME) also F_TYPENAME, the name of each row's F_TYPEID.
    static void TakeCoupons(TClientDataSet& aTarget, const OleVariant& aData,
                            const QString& aStateField, const TDateTime& aNow,
                            const TClientDataSet* aTypes = nullptr);
    // Consumption-card lines: F_PayMoney = F_RECEIVABLESUM - F_TICKETMONEY for every row, and
    // the item's name F_GOODSNAME from the goods list.
    static void TakeExpenseConsume(TClientDataSet& aTarget, const OleVariant& aData);
    // The lines' F_ROOMID shown as the room's number on the door (its key when unknown).
    static void ShowRoomNumbers(TClientDataSet& aLines);

    // The history's reads as the task runs them, for tests and the bench that run it in
    // their own thread.
    struct TRead
    {
        int Message;
        QString ErrorPrefix;
    };
    static const QList<TRead>& Reads();
};

#pragma once

#include "BackgroundTask.h"
#include "DateTime.h"
#include "dataset/ClientDataSet.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

class TReceiveRuleClient;

// The messages of the open-bill browser's load task.
namespace ReceiveBrowseMsg {
inline constexpr int Start = 998;
inline constexpr int Receives = 80;
inline constexpr int Consumes = 81;
inline constexpr int Finish = 997;
} // namespace ReceiveBrowseMsg

// What the load task asks the server for; the task reads nothing else.
struct TReceiveBrowseLoadParams
{
    QString StartDate;
    QString EndDate;
    // The shops as a comma list of quoted ids.
    QString Shop;
    bool IsNotCheckOut = true;

    QVariantMap toMap() const;
};

// A period of the browser and the hung-bill query, as the texts its fields show.
struct TBrowsePeriod
{
    QDateTime Start;
    QDateTime End;
    QString StartText() const;
    QString EndText() const;
};

// What the open-bill browser decides, apart from its window: the business periods, the load
// task and its results, the search and pick-up filters, the hang records and the checks of
// opening a bill.
class TReceiveBrowseLogic
{
public:
    TReceiveBrowseLogic();

    TClientDataSet cdsReceive;
    TClientDataSet cdsConsume;
    TClientDataSet cdsGoods;
    TClientDataSet cdsHangReceives;
    TClientDataSet cdsHangReceivesClone;
    TClientDataSet cdsWorker;

    // ---- business periods ("hh:mm:ss" texts of the business day's start and end)
    // True when the business day runs past midnight (start at or after end).
    static bool PastMidnight(const QString& aStart, const QString& aEnd);
    // The day the current business day began on.
    static QDate BaseDay(const QString& aStart, const QString& aEnd, const QDateTime& aNow);
    // The open view's period: the current business day.
    static TBrowsePeriod DefaultPeriod(const QString& aStart, const QString& aEnd,
                                       const QDateTime& aNow);
    // The quick choices 0 "当日", 1 "昨日", 2 "本月".
    static TBrowsePeriod QuickPeriod(int aChoice, const QString& aStart, const QString& aEnd,
                                     const QDateTime& aNow);
    // The quick choices the rights give (109: three, else 222: two, else none).
    static QStringList QuickChoices(bool aRight109, bool aRight222);

    // ---- loading
    // The body of the background load: server calls and messages only. A failing step keeps
    // its list as it was; FINISH is always posted.
    static void LoadDataSourceTask(TTaskContext& aContext, const TReceiveBrowseLoadParams& aParams);
    // Takes a message of the load into its list; true for FINISH.
    bool Merge(int aId, const QVariant& aValue);
    // A packet of bills or lines into its dataset, with the browser's own fields added.
    void TakeReceives(const OleVariant& aData);
    void TakeConsumes(const OleVariant& aData);
    void TakeHangReceives(const OleVariant& aData);

    // ---- search filter
    // The hand tag id a typed text names: card number, show number of the shop, any show
    // number, id; the text itself when none matches (or the list is empty).
    static QString HandBrandIdOf(const QString& aText, const QString& aShopID,
                                 TClientDataSet* aHandBrands);
    static QString RoomIdOf(const QString& aText, const QString& aShopID, TClientDataSet* aRooms);
    static QString SearchExpression(const QString& aHandBrandID, const QString& aRoomID);
    // Sets the expression as the bills' filter (an empty one switches filtering off);
    // false when it was already in place.
    static bool ApplyFilter(TClientDataSet& aReceives, const QString& aExpression);

    // ---- pick-up filter
    // The pick-up day's month and day between those of the two ends, both included, the
    // year ignored; a range whose start lies after its end runs over the year end.
    static bool DeliveryPasses(const QDate& aDelivery, const QDate& aFrom, const QDate& aTo);
    bool OnlyDelivery = false;
    QDate DeliveryFrom;
    QDate DeliveryTo;
    // The pick-up rule of the bills' filter, installed on a dataset (the bills or a grid's
    // cursor over them).
    void InstallDeliveryFilter(TClientDataSet& aReceives);

    // ---- pick-up reminder
    // The open bills whose pick-up day is aToday or the day after, as the browser's pick-up
    // view counts them when it opens; counted without a window, so an open browser keeps
    // its own bills and filter.
    static int PickUpCount(const OleVariant& aOpenBills, const QDate& aToday);
    // The same for the open bills of the shops (a comma list of quoted ids) on the server.
    static int ReadPickUpCount(const QString& aQuotedShops, const QDate& aToday);

    // ---- hang records
    static bool IsValidHang(const QString& aIsCanceled, const QString& aCancelID);
    // True when the loaded hang records hold a valid one.
    bool HasValidHang() const;
    // The refusal of a worker number for hanging, empty when it names a worker of aWorkers.
    static QString HangWorkerRefusal(const QString& aWorker, const TClientDataSet& aWorkers);
    // Appends the hang record of the current bill to cdsHangReceives (opened first when it
    // is not) and answers its delta.
    OleVariant AppendHang(const QString& aHangID, const QString& aReason, const QString& aWorker,
                          const QString& aUserID, const QString& aShopID);
    // The bills the hang records name, as the filter of the bills.
    QString HangBillsFilter();
    // Reads the shop's hang records into cdsHangReceives: those of the period, or all that
    // are open.
    void LoadHangReceives(const QString& aShopID, bool aByPeriod, const QString& aStart,
                          const QString& aEnd);
    // Reads the hang records of the bills (a quoted id list); true when one is valid.
    bool LoadHangOfReceive(const QString& aQuotedReceiveIDs);
    // Hangs the current bill with a new hang record and has the room board regenerated; the
    // bill's room is emptied unless the shop keeps it. Answers "挂单成功" or "挂单失败:" and
    // the server's reason.
    QString HangReceive(const QString& aReason, const QString& aWorker, const QString& aUserID,
                        const QString& aShopID);
    // Changes of the current hang record; each answers "修改成功" or "修改失败:" and the
    // server's reason. The cancel answers "已取消" or "取消失败:" and regenerates the board.
    QString ModifyHangReason(const QString& aReason);
    QString ModifyHangWorker(const QString& aWorker);
    QString CancelHang(const QString& aReason, const QString& aUserID, const QString& aShopID);
    // The open bills a technician serves, as a quoted id list; empty when none.
    static QString ReceivesOfWorker(const QString& aArchivesID);
    // The current bill's persons, stored at once; false when the server refused.
    bool UpdatePersonAmount(const QString& aAmount);

    // ---- over-amount lock
    // One change of a bill's over-amount lock: refused by its state or a missing right 270
    // before the server is asked; afterwards the room board is regenerated and the row shows
    // the new state (locally, merged: the server keeps the state it set), with now as its
    // locking time where StampTime says so.
    struct TLockingChange
    {
        QString (*Refusal)(int aState);
        bool (TReceiveRuleClient::*Call)(const QString& aReceiveID);
        int State;
        bool StampTime;
        QString Done;
        QString Failed;
    };
    // "超额锁定解锁" (state 1 to 2) with the texts of the window it is used from.
    static TLockingChange Unlock(bool aStampTime, const QString& aDone, const QString& aFailed);
    // Applies the change to the current row of aReceives; answers the message to show.
    static QString ChangeLocking(TClientDataSet& aReceives, const TLockingChange& aChange,
                                 const QString& aShopID);

    // ---- colours ($BBGGRR of the system, as Qt colours)
    static std::optional<QColor> ReceiveRowColor(const QString& aPriorCheckOutID,
                                                 const QString& aContinuousID);
    static std::optional<QColor> HangRowColor(const QString& aIsCanceled, const QString& aCancelID);

    // ---- opening a bill
    // The refusal of opening the current bill, empty when allowed; aNoRight receives the
    // rights check's message.
    static QString EditRefusal(const QString& aCheckOutID, const QDateTime& aReceiveTime,
                               const QDateTime& aNow, bool aRight119, bool aRight224, int aDays,
                               const QString& aNoRightMessage);

    // Values of the current bill.
    QString Current(QStringView aField) const;

    // Where the show numbers of rooms and hand tags come from (not owned; may be null).
    TClientDataSet* Rooms = nullptr;
    TClientDataSet* HandBrands = nullptr;
    // Loads bills with the show numbers of their room and hand tag (F_ROOMSHOWID,
    // F_HANDBRANDSHOWID) added from the two lists when the packet lacks them.
    static void LoadWithShowIDs(TClientDataSet& aBills, const OleVariant& aData,
                                TClientDataSet* aRooms, TClientDataSet* aHandBrands,
                                const QList<TFieldDef>& aMore = {});
    // Fills the browser's own fields of the bills: women (persons less men) and the hang
    // mark (a valid hang record among cdsHangReceivesClone).
    void MarkReceives();
};

#pragma once

#include "OleVariant.h"
#include "dataset/ClientDataSet.h"

#include <QDate>
#include <QSet>
#include <QString>

#include <functional>

// What the online intake window ("线上预约接单") decides: its three lists (orders to take,
// reservations waiting for the guest, the day's completed ones), taking an order into a local
// reservation and confirming it at the reservation service, refunding a refund-state order,
// taking by itself ("自动接单"), handling a waiting reservation into a bill, searching and the
// shop's state at the service. The queries run on any thread; everything else on the
// user-interface thread. Tests drive this class without the window.
class TOnlineDestineCheckLogic
{
public:
    // Where the logic reaches the user; each defaults to the station's own service.
    struct THooks
    {
        std::function<void(const QString& aCaption, const QString& aText)> Alert;
        // The front desk's voice (only while FIsAwokeVoice).
        std::function<void(const QString& aText)> Speak;
        // Reloads the order list after a take; the window runs its task, the default loads
        // at once.
        std::function<void()> ReloadOrders;
        std::function<void()> ReloadNeedHandle;
    };

    TOnlineDestineCheckLogic();

    TClientDataSet cdsMain;       // orders to take ("待接单")
    TClientDataSet cdsNeedHandle; // taken, waiting for the guest ("待处理")
    TClientDataSet cdsCompleted;  // completed on the chosen day ("已完成")
    TClientDataSet cdsGoods;      // the items, for the item column of both reservation lists

    bool FIsAutoReceive = false;
    bool FIsAwokeVoice = false;
    QString MinisterCostHeadShipIds;
    // The day range of the "待处理" and "已完成" queries ("yyyy-MM-dd").
    QString FStartDateTime;
    QString FEndDateTime;
    THooks Hooks;

    // The range of the two reservation lists: the chosen day and the next.
    void SetQueryDate(const QDate& aDate);

    // The server's lists (any thread, a proxy of their own).
    static OleVariant QueryOrders();
    static OleVariant QueryNeedHandle(const QString& aStart, const QString& aEnd);
    static OleVariant QueryComplete(const QString& aStart, const QString& aEnd);
    // Takes a list's new rows, keeping the user's row where it still is.
    void ApplyOrders(const OleVariant& aPacket);
    void ApplyNeedHandle(const OleVariant& aPacket);
    void ApplyCompleted(const OleVariant& aPacket);
    void LoadOrders();
    void LoadNeedHandle();
    void LoadCompleted();

    // The counts as the labels and pages show them.
    QString OrderLabel() const;       // "待接单:%d"
    QString OrderPageCaption() const; // "待接单(%d)"
    QString NeedHandleLabel() const;  // "待处理:%d"
    QString NeedHandlePageCaption() const;
    QString CompletedPageCaption() const;

    // Takes or refunds the current order; true when it did. The refusals raise
    // EKivException with the window's words.
    bool TakeOrder();
    // The first order not marked handled and not refused by an earlier automatic take.
    bool AutoTakeOrder();
    // "处理预约" of the current waiting reservation: into a bill with its prepayment.
    bool HandleReservation();

    // The search box: filters the waiting list, then the completed one, by order number or
    // telephone. 1 the waiting page has the rows, 2 the completed page, 0 neither.
    int SearchDestine(const QString& aText);

    // The shop at the reservation service: closes or opens it; true when the service agreed.
    bool ChangeShopState(bool aIsClose);
    // Asks the service; false when it could not answer.
    static bool QueryShopState(bool& oIsClose);

    // The journal row of the window's events (only with IsDataUpLoad).
    static void Journal(const QString& aKey, const QString& aRemark, const QString& aType);

    // The texts of the list columns.
    static QString OrderStateText(int aState);
    static QString SourceText(int aSource);
    // "F_GOODSID": show id, "-", name, "*", amount; the stored text when the item is unknown.
    QString GoodsText(const QString& aGoodsID, const QString& aAmount);

private:
    // The column texts of a list just loaded.
    void decorate(TClientDataSet& aList);
    bool refund(const QString& aUuid);
    bool take(const QString& aUuid, const QString& aOrderNo, int aVersion);
    bool retake(const QString& aLocalID, const QString& aOrderNo, int aVersion);
    void reloadOrders();
    void taken(const QString& aUuid, const QString& aText);

    // Orders an automatic take was refused for: not taken by itself again (a hand take still
    // is), so one faulty order neither blocks the others nor raises a message every poll.
    QSet<QString> m_autoRefused;
};

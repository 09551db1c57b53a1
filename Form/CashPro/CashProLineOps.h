#pragma once

#include "Currency.h"
#include "OleVariant.h"

#include <QColor>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QAction;
class QDialog;
class QMenu;
class QWidget;
class TCashProForm;
class TCashProLogic;
class TClientDataSet;

// The operations on the lines of the bill in order entry: clock start and end, added
// clocks, technicians, amount and price, delete and return, and the line colours. Each
// acts on the current line of the bill's lines and changes only the bill's datasets;
// nothing reaches the server before the bill is saved (the payment test of delete and
// return asks it). The window shows the popup and forwards its grid's events here.
class TCashProLineOps : public QObject
{
    Q_OBJECT
public:
    explicit TCashProLineOps(TCashProLogic& aLogic, QObject* parent = nullptr);

    // The technician entry of the current line (close after post); the window installs it.
    std::function<void(bool aCloseAfterPost)> InputWorker;
    // Told after an operation changed the lines (the window shows them again).
    std::function<void()> Changed;
    // Whether the add-clock and cancel-start items may be used; always when unset.
    std::function<bool()> CanAddClock;
    std::function<bool()> CanCancelStart;
    // Opens the start-time panel ("开始" with right 195); the window installs it.
    std::function<void()> ShowStartTime;
    // The line edit dialog, shown modally; tests put a driver in its place.
    std::function<int(QDialog& aDialog)> RunModal;
    // The stop records of the bill, when the shop stops clocks; may be null.
    TClientDataSet* cdsConsumeStop = nullptr;
    // The item list (F_ID, F_ISPACKAGE, F_ISSMALL, F_STARTTIMES, F_TIMINGTYPE, …); the
    // shared one when null.
    TClientDataSet* cdsGoods = nullptr;

    bool FIsSeries = false;
    QString FAddClockWorker;
    QString FAddClockConsumeAutoID;

    // The popup of the line grid, in its order; its items are named pmiStart, pmiCancelStart,
    // pmiAddClock, pmiFinish, pmiFinishAll, pmiCancelFinish, pmiChangeWorker,
    // pmiEditAmount, pmiDelete, pmiBack.
    QMenu* BuildPopup(QWidget* aParent);
    void FillPopup(QMenu& aMenu);
    // Sets the items of aMenu (a popup this filled) for the current line; every opening sets
    // all three edit items anew.
    void PopupOpening(QMenu& aMenu);
    // The operations of an order entry window: its line popup, technician entry, rights.
    static TCashProLineOps* Attach(TCashProForm& aForm);

    // Right aNo, or its one-time authorisation for this bill.
    bool HasRightOrAuthorized(int aNo) const;

    // "开始": true when the start-time panel is to open (right 195), else the line starts now.
    bool StartConsume();
    // The panel's "确定": today's (or yesterday's) date with the typed "HH:mm:ss"; false
    // (after telling the user) when the time cannot be read.
    bool ConfirmStartTime(bool aYesterday, const QString& aTime);
    void CancelStart();
    void AddClock();
    // The added clock of the current line L: a line of aGoodsID (L's own item when empty)
    // continues L with L's first technician.
    void AddClockSteps(const QString& aGoodsID = QString());
    void ChangeWorker(bool aFromDoubleClick);
    void OpenInputWorker(bool aCloseAfterPost);
    void FinishConsume();
    void FinishAllConsume();
    void CancelFinish();
    void EditAmount();
    // The grid's edit of the amount or the price: refused (after telling the user), the
    // edit is cancelled and the line stays; else the lines are priced again.
    bool SetGridAmount(const Currency& aValue);
    bool SetGridPrice(const Currency& aValue);
    void DeleteLine();
    void BackLine();
    // An item dropped on the current line: when the engine allows changing the line, its
    // item becomes aGoodsID, its technician rows follow the new item's commission rules and
    // the technician entry opens when some are missing; the lines are priced again. False
    // when nothing changed.
    bool ChangeGoods(const QString& aGoodsID);
    // The line deletion and return of the bill's save road.
    void DeleteConsume();
    void BackConsume();

    // Why payments of a line forbid deleting or returning it, empty when none do.
    static QString PaymentRefusal(const OleVariant& aPayments);

    // The start of the added line and the end of the line L it follows.
    struct TAddClockInput
    {
        QDateTime Now;
        QDateTime Start; // L's; invalid when not started
        QDateTime End;   // L's; invalid when not ended
        bool IsEndAndStartAddClock = false;
        bool IsFreeOrTime = false; // free or time-card line
        int PerMinutes = -1;       // the item's minutes at L's start; -1 not in the list
        Currency Amount;
    };
    struct TAddClockValues
    {
        QDateTime Start; // invalid: null
        QDateTime End;
    };
    static TAddClockValues AddClockValues(const TAddClockInput& aIn);

    struct TLineColors
    {
        QColor Brush; // invalid: the grid's own
        QColor Font;
    };
    // The colours of the current line of aConsume; aCardGoodsTypes is the member's card
    // type list of allowed item types (empty: all).
    TLineColors LineColors(const QString& aCardGoodsTypes) const;
    // The same for the row aRow stands on (a grid's own cursor over the lines).
    TLineColors RowColors(TClientDataSet& aRow, const QString& aCardGoodsTypes) const;

    // Every line priced again through the engine, with the bill's fees (a hand tag's
    // minimum among them); the current line stays current.
    void RepriceAll() { repriceAll(); }

private:
    TClientDataSet& lines() const;
    TClientDataSet& workers() const;
    TClientDataSet* goods() const;
    OleVariant goodsValue(const QString& aGoodsID, const QString& aField) const;
    bool hasLines() const;
    QString lineID() const;
    bool isStopped(const QString& aLineID) const;
    void deleteStops(const QString& aLineID);
    void endStops(const QString& aLineID);
    bool isNewLine() const;
    void repriceAll();
    bool paymentsRefuse(const QString& aLineID);
    bool locateLine(const QString& aID) const;

    TCashProLogic& m_logic;
    // The items each opening sets, as the popup filled last holds them.
    struct TPopupItems
    {
        QPointer<QMenu> Menu;
        QPointer<QAction> AddClock, CancelStart, EditAmount, Delete, Back;
    };
    TPopupItems m_popup;
};

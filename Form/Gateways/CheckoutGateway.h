#pragma once

#include "Kiv.Cash.Behavior.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QWidget;
class TClientDataSet;
class TDataSetGrid;

// The classic cashier window as a writer of one bill's lines (the dispatch window opens or
// extends a bill through it). The stand-in keeps the bill in the order entry's logic and
// saves it through the order entry's road; the classic window replaces it through
// TClassicCashierGateway::SetCashierFactory.
class IClassicCashier
{
public:
    virtual ~IClassicCashier() = default;
    // Loads that bill for editing (ReceiveID).
    virtual void SetReceiveID(const QString& aReceiveID) = 0;
    virtual QString ReceiveID() const = 0;
    // One line of the goods with its first technician (an archive number or a placeholder);
    // the new line's id, empty when the goods cannot be added.
    virtual QString AppendConsume(const QString& aGoodsID, bool aIsAdd,
                                  const QString& aFirstWorkerID,
                                  const QString& aFirstWorkerHeadShipID, bool aIsFirstWorkerNamed,
                                  bool aIsSelfCall, bool aIsRoomCost,
                                  const QString& aSatisfyConsumeWorkerId) = 0;
    // The bill's lines (owned by the cashier), for edits the caller makes before the save.
    virtual TClientDataSet& Consume() = 0;
    virtual bool IsSave() const = 0;
    virtual void SetIsSave(bool aValue) = 0;
    // Saves the bill and its lines with the charge rules, the announcements of the new
    // clocks and the notices; false with the reason in oMessage.
    virtual bool SaveReceiveAndConsume(bool aIsCheckOut, bool& oIsAddReceive, bool isNotCalLeast,
                                       const QString& aStartGoodsStartTime, QString& oMessage) = 0;

    // A reservation becoming a bill. A new bill, not yet saved, with the member's card and
    // the room where given; false where the cashier cannot start one.
    virtual bool NewReceive(const QString& /*aClientID*/, const QString& /*aRoomID*/)
    {
        return false;
    }
    // The reservation rows that travel with the bill's next save (which writes the bill into
    // their F_RECEIVEID); null where the cashier keeps none.
    virtual TClientDataSet* Destine() { return nullptr; }
    // Shows the window on its open bill for changes, not modal; false where there is none.
    virtual bool ShowForChange() { return false; }
};

// The classic cashier window's entry points, as the main window and the board call them on
// the window the menu table opened.
class IClassicCashierWindow
{
public:
    virtual ~IClassicCashierWindow() = default;
    // The checkout of a hand tag typed or swiped (an empty value asks for the swipe).
    virtual void AddToCheckOut(const QString& aValue, bool aIsElectronHandBrand) = 0;
    // The board's change of the bill's room, group or guests; true when it was saved.
    virtual bool ModifyReceiveInfo() = 0;
};

// The classic cashier window as the other areas open it on one bill (the board, the open-bill
// browser, the check-out requests). The program has one such window, created on first use.
class IClassicCashierBill
{
public:
    virtual ~IClassicCashierBill() = default;
    // The room (aIsRoom) or hand tag a new bill is opened for.
    virtual void SetTile(bool aIsRoom, const QString& aTileID) = 0;
    // Opens that bill (a new one for an empty id), a checked-out one only to be read; false
    // when the bill being edited stays because its save, asked for first, failed.
    virtual bool OpenBill(const QString& aReceiveID, bool aIsCheckedOut) = 0;
    virtual QString ReceiveID() const = 0;
    // Opens that checked-out bill for correcting its technicians: saved as checked out, its
    // prices not worked out again; false when the window cannot (its open bill stays).
    virtual bool OpenForWorkerCorrection(const QString& /*aReceiveID*/) { return false; }
    // False when the reception dialog of the new bill just made was cancelled.
    virtual bool IsShowForm() const = 0;
    virtual QWidget& Window() = 0;
    // The text kept with the bill's next checkout as the remark of a modified checkout.
    virtual void SetChangeRemark(const QString& aRemark) = 0;
};

// One hand-over of bills to a checkout window, as the callers ask for it.
struct TCheckoutRequest
{
    enum class TRoad
    {
        // The newer checkout window (TCheckoutGateway): id and kind (0 bill ids, 1 room,
        // 2 hand tag, 3 group, 4 pay id).
        Pro,
        // The classic cashier's AddToCheckOut: kind 0 by hand tag, 1 by room; IsElectron
        // when the hand tag was read from its card.
        Classic
    };
    TRoad Road = TRoad::Pro;
    QString ID;
    int Type = 0;
    bool IsElectron = false;
};

// The classic cashier's calls that the board makes. The station puts the classic cashier
// window (TCashForm) behind them at start-up; without it (a program or test that has no such
// window) its bills open in the newer order entry window, and its checkouts go to the newer
// checkout (TCheckoutGateway) by room or by hand tag; a request to swipe a hand tag (no id)
// is logged, tells the user that there is no checkout window and answers 0.
class TClassicCashierGateway
{
public:
    using Receiver = std::function<int(const TCheckoutRequest& aRequest)>;

    // aType 0: by hand tag aID; 1: by room aID. An empty id asks for a swipe.
    static int AddToCheckOut(int aType, const QString& aID, bool aIsElectron);
    // The classic window, when there is one; empty puts the stand-in back.
    static void SetReceiver(Receiver aReceiver);

    // A new bill on a room and/or hand tag (and group number), saved at once. When the
    // system parameter CheckInStartGoods names an item and aStartGoodsStartTime is a time,
    // the bill gets that item's line starting then. oReceiveID is the new bill's id; false
    // when the save was refused (nothing is stored then). The stand-in saves the bill through
    // the order entry's save road.
    using Opener = std::function<bool(const QString& aRoomID, const QString& aHandBrandID,
                                      const QString& aJoinID, const QString& aStartGoodsStartTime,
                                      QString& oReceiveID)>;
    static bool AppendAndSaveReceive(const QString& aRoomID, const QString& aHandBrandID,
                                     const QString& aJoinID, const QString& aStartGoodsStartTime,
                                     QString& oReceiveID);
    // The classic window's opening, when there is one; empty puts the stand-in back.
    static void SetOpener(Opener aOpener);

    // The classic cashier's bill (TCashForm), created on demand and kept until Close.
    static IClassicCashier& Cashier();
    // A bill writer of the caller's own from the same factory, beside the living one (a
    // road that must not touch the bill the desk has open).
    static std::unique_ptr<IClassicCashier> NewCashier();
    static bool HasCashier();
    static void Close();
    static void SetReceiveID(const QString& aReceiveID) { Cashier().SetReceiveID(aReceiveID); }
    static QString AppendConsume(const QString& aGoodsID, bool aIsAdd,
                                 const QString& aFirstWorkerID,
                                 const QString& aFirstWorkerHeadShipID, bool aIsFirstWorkerNamed,
                                 bool aIsSelfCall, bool aIsRoomCost,
                                 const QString& aSatisfyConsumeWorkerId)
    {
        return Cashier().AppendConsume(aGoodsID, aIsAdd, aFirstWorkerID, aFirstWorkerHeadShipID,
                                       aIsFirstWorkerNamed, aIsSelfCall, aIsRoomCost,
                                       aSatisfyConsumeWorkerId);
    }
    static bool IsSave() { return Cashier().IsSave(); }
    static void SetIsSave(bool aValue) { Cashier().SetIsSave(aValue); }
    static bool SaveReceiveAndConsume(bool aIsCheckOut, bool& oIsAddReceive, bool isNotCalLeast,
                                      const QString& aStartGoodsStartTime, QString& oMessage)
    {
        return Cashier().SaveReceiveAndConsume(aIsCheckOut, oIsAddReceive, isNotCalLeast,
                                               aStartGoodsStartTime, oMessage);
    }
    static bool NewReceive(const QString& aClientID, const QString& aRoomID)
    {
        return Cashier().NewReceive(aClientID, aRoomID);
    }
    static TClientDataSet* Destine() { return Cashier().Destine(); }
    static bool ShowForChange() { return Cashier().ShowForChange(); }
    // The classic window's bill writer; empty puts the stand-in back.
    using CashierFactory = std::function<std::unique_ptr<IClassicCashier>()>;
    static void SetCashierFactory(CashierFactory aFactory);

    // The classic window's own entry points (IClassicCashierWindow) on a window that the
    // caller opened from the menu table; a window that has none is left alone.
    static void AddToCheckOut(QWidget& aWindow, const QString& aValue, bool aIsElectron);
    static bool ModifyReceiveInfo(QWidget& aWindow);

    // The classic window on a bill, created by the installed factory on first use; null when
    // this program has none (logged). The callers then open the order entry.
    using BillWindowFactory = std::function<IClassicCashierBill*()>;
    static IClassicCashierBill* BillWindow();
    static bool HasBillWindow();
    static void SetBillWindowFactory(BillWindowFactory aFactory);
    // Shows, raises and activates the window.
    static void Show(IClassicCashierBill& aWindow);
    // The classic window on a checked-out bill for correcting its technicians, shown not
    // modal; false when this program has no such window or it could not open the bill.
    static bool OpenForWorkerCorrection(const QString& aReceiveID);
};

// Test double: a classic window that records the bills it is asked to open, installed for
// its lifetime.
class TRecordingClassicBill : public IClassicCashierBill
{
public:
    TRecordingClassicBill();
    ~TRecordingClassicBill() override;
    TRecordingClassicBill(const TRecordingClassicBill&) = delete;
    TRecordingClassicBill& operator=(const TRecordingClassicBill&) = delete;

    void SetTile(bool aIsRoom, const QString& aTileID) override;
    bool OpenBill(const QString& aReceiveID, bool aIsCheckedOut) override;
    bool OpenForWorkerCorrection(const QString& aReceiveID) override;
    QString ReceiveID() const override { return m_receiveID; }
    bool IsShowForm() const override { return ShowForm; }
    QWidget& Window() override;
    void SetChangeRemark(const QString& aRemark) override { ChangeRemark = aRemark; }

    // What was asked, one text a call ("OpenBill:R1", "OpenBill:R1:checked-out" or
    // "WorkerCorrection:R1").
    QStringList Calls;
    bool ShowForm = true;
    QString ChangeRemark;

private:
    QString m_receiveID;
    std::unique_ptr<QWidget> m_window;
    TClassicCashierGateway::BillWindowFactory m_saved;
};

// Test double: records every hand-over to either checkout for its lifetime.
class TRecordingCheckoutGateway
{
public:
    TRecordingCheckoutGateway();
    ~TRecordingCheckoutGateway();
    TRecordingCheckoutGateway(const TRecordingCheckoutGateway&) = delete;
    TRecordingCheckoutGateway& operator=(const TRecordingCheckoutGateway&) = delete;

    QList<TCheckoutRequest> Requests;
};

// The cashier area's invoice window "发票管理" as the other areas open it, modally, on one
// checkout, bill or recharge and its member. Until the cashier area installs it the caller is
// told so (ShowInvoices answers false, and a line is logged).
class TInvoiceGateway
{
public:
    using Entry =
        std::function<void(QWidget* aOwner, const QString& aCheckOutID, const QString& aReceiveID,
                           const QString& aSupplementID, const QString& aClientID)>;
    static bool ShowInvoices(QWidget* aOwner, const QString& aCheckOutID, const QString& aReceiveID,
                             const QString& aSupplementID, const QString& aClientID);
    static void Install(Entry aEntry);
    static bool Installed();
};

// Test double: puts its entry in place for its lifetime and the former one back after.
class TScopedInvoiceGateway
{
public:
    explicit TScopedInvoiceGateway(TInvoiceGateway::Entry aEntry);
    ~TScopedInvoiceGateway();
    TScopedInvoiceGateway(const TScopedInvoiceGateway&) = delete;
    TScopedInvoiceGateway& operator=(const TScopedInvoiceGateway&) = delete;

private:
    TInvoiceGateway::Entry m_saved;
};

// The newer checkout's receipt window "结账完成" as the other areas open it on a stored
// checkout (the business-flow list's reprint): count, following, designable, printing by
// itself. Until the cashier area installs it the caller is told so (false, a line logged).
class TCheckoutReceiptGateway
{
public:
    using Entry = std::function<void(const QString& aCheckOutID, int aCount, bool aIsFollow,
                                     bool aCanDesign, bool aIsAutoPrint)>;
    static bool ShowCheckoutCompleted(const QString& aCheckOutID, int aCount, bool aIsFollow,
                                      bool aCanDesign, bool aIsAutoPrint);
    static void Install(Entry aEntry);
};

// The operation snapshots viewer "青鸾瞭望" over a list's rows as the other areas open it:
// the rows, the grid that shows them, the kind of operation and the key field. False (a line
// logged) until the members' area installs it.
class TSnapshotGateway
{
public:
    using Entry =
        std::function<void(QWidget* aOwner, TClientDataSet& aRows, const TDataSetGrid& aGrid,
                           int aSourceKind, const QString& aKeyField)>;
    static bool ShowSnapshots(QWidget* aOwner, TClientDataSet& aRows, const TDataSetGrid& aGrid,
                              int aSourceKind, const QString& aKeyField);
    static void Install(Entry aEntry);
};

// A shop's local server keeps its own copy of the business data beside the central one: after
// the business-flow report changed or deleted a checkout centrally, the cashier area brings
// the local copy of that bill in line (asking again while it fails). The receive ids are
// quoted and joined by ","; true when the local copy is in line. Until the cashier area
// installs it the caller is told so (false, a line logged).
class TLocalCheckOutGateway
{
public:
    using Entry =
        std::function<bool(const QString& aReceiveIDs, const QString& aCheckOutID, bool aIsChange)>;
    static bool BringLocalCopyInLine(const QString& aReceiveIDs, const QString& aCheckOutID,
                                     bool aIsChange);
    static void Install(Entry aEntry);
};

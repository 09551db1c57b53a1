#pragma once

#include "OleVariant.h"
#include "ReceiveHeaderBoxes.h"
#include "dataset/ClientDataSet.h"

#include <QString>

#include <functional>

class TCashHost;

// The key kinds of the load dialog, numbered as the cashier's AddToCheckOut numbers them
// (0 hand tag, 1 room, 2 bill id, 3 group id); the worker number is typed only.
enum class TReceiveKeyKind { None = -1, HandBrand = 0, Room = 1, ReceiveID = 2, JoinID = 3,
                             WorkerId = 4 };

// The typing-speed test of a hand tag typed into the key box: a card reader that types like
// a keyboard enters a whole number within aWaitMilliseconds; anything slower, and any paste,
// was typed by hand. Times are milliseconds of one steady clock.
class TTypingSpeedTest
{
public:
    explicit TTypingSpeedTest(int aWaitMilliseconds) : m_wait(aWaitMilliseconds) {}

    // A key other than Enter pressed while the box is empty or wholly selected.
    void KeyDown(qint64 aNow);
    void Paste(qint64 aNow);
    // Leaving the box with text: true when it was swiped. The test starts afresh.
    bool Leave(qint64 aNow);
    qint64 KeydownDatetime() const { return m_keydown; }

private:
    int m_wait;
    qint64 m_keydown = 0;
};

// What the bill load dialog decides, apart from the window: the key look-ups, collecting the
// open bills of a checkout into the shared bill datasets of CdsDSSM with their lines and side
// data, removing them again, loading one bill, the cabinet-lock card and the header edit of
// the current bill. Refusals are told through MsgBox; the logic never touches a widget, it
// asks for the key box's focus through FocusValue.
class TInputReceiveLogic
{
public:
    explicit TInputReceiveLogic(TCashHost& aHost);

    TCashHost& Host() { return m_host; }

    // The shop's open bills not in the checkout (the dialog's list), once loaded.
    TClientDataSet cdsReceive;

    // Member and master card of the checkout: the cashier's current bill gives the first.
    QString OldClientID;
    QString OldClientPassword;
    bool FIsGetMasterCardId = false;
    QString FOldMasterCardId;

    // Called when the key box should take the focus again.
    std::function<void()> FocusValue;

    // The state the checkout starts with, from the cashier's current bill.
    void Start();

    // The open bills for the key; a null value after a refusal (told) or with no kind.
    OleVariant LookUp(TReceiveKeyKind aKind, const QString& aText);
    // Adds the bills of one look-up (all or none of them, see the refusals); answers the room
    // whose other bills join as well (hand-tag kind only), else empty.
    QString AddReceives(const OleVariant& aPacket, TReceiveKeyKind aKind, const QString& aText);
    // Look-up and adding, the room reported, the member of the checkout, prices and pay code.
    void AddToCheckOut(TReceiveKeyKind aKind, const QString& aText);

    // Takes a bill out of the checkout (nothing is deleted on the server) and gives it back
    // to the open-bill list when that is loaded; RemoveOtherBills keeps only aKeepID.
    void RemoveBill(const QString& aReceiveID);
    void RemoveOtherBills(const QString& aKeepID);

    // The open-bill list: every open bill of the shop that is not in the checkout.
    void LoadOpenBills();
    // A double click on the list's current row: its rows of the same key (or of its group)
    // leave the list and its bill is added by its id. Answers the bill id.
    QString TakeFromOpenList(TReceiveKeyKind aKind);

    // "取得接待单": true when a bill was given to the cashier (the dialog then closes).
    bool LoadOne(TReceiveKeyKind aKind, const QString& aText);

    // A cabinet-lock card read by the shop's lock type: the hand tag's show number to add to
    // the checkout by hand tag, empty when nothing is to be added.
    QString CabinetCard(const QString& aCardID, int aCabinetLockType);

    // The header edit: which box takes the focus after a refusal.
    // HandBrandTaken: the tag is another bill's and leaves the box.
    enum class THeaderFocus { None, ID, HandBrand, HandBrandTaken, Room };
    // The checks of "确定&S" in their order, then the changes to the current bill row of the
    // shared cdsReceive (posted, not saved): true when the row was written.
    bool ChangeHeader(const TReceiveHeaderInput& aInput, THeaderFocus& oFocus);
    // The swipe box's text to a hand tag of the shop (id and show number); empty when the
    // tag is unknown or refused (told).
    std::pair<QString, QString> ReadCard(const QString& aText);

private:
    void repriceAndPayCode();
    void loadClient();
    bool isSharedBill(const QString& aReceiveID) const;

    TCashHost& m_host;
};

#pragma once

#include "dataset/ClientDataSet.h"

#include <QString>
#include <QStringList>

#include <functional>

// How the split dialog's value box is looked up.
enum class TDisconnectLookup { HandBrand, Room, ReceiveID, JoinID };

// What a check of the split refused and where the cursor should go.
struct TDisconnectRefusal
{
    enum Focus { None, Value, HandBrand };
    QString message;
    Focus focus = None;
    bool refused() const { return !message.isEmpty(); }
};

// The outcome of one split.
struct TDisconnectResult
{
    enum Outcome { Done, NothingChosen, NothingChanged, SaveFailed };
    Outcome outcome = NothingChosen;
    QString message;    // what the user is told ("拆单操作成功!" on success)
    QString logMessage; // the change log's failure text, shown before the success
    QString newReceiveID;
};

// A bill split: open bills collected by hand tag, room, bill or group number, some of
// their lines chosen, and those lines with their technician rows moved onto one new bill
// in a single server save. The source bills stay, also when they end up without lines.
class TDisconnectReceiveLogic
{
public:
    TDisconnectReceiveLogic();

    // The bills listed, the new bill, the lines of the listed bills with their technician
    // rows, the pick list, and the shop's hand tags and rooms.
    TClientDataSet cdsReceive;
    TClientDataSet cdsNewReceive;
    TClientDataSet cdsConsume;
    TClientDataSet cdsConsumeWorker;
    TClientDataSet cdsConsumeTemp;
    TClientDataSet cdsHandBrand;
    TClientDataSet cdsRoom;

    // Empty when every shop is one chain store, else the station's shop.
    QString FCurShopID;

    // The shop's hand tags and rooms from the server, an empty bill list.
    void LoadBaseData();

    // The value to the key of a look-up kind (1 room, 2 hand tag, 3 group, 4 bill);
    // false with oMessage set when it is not found.
    bool ResolveValue(TDisconnectLookup aLookup, const QString& aValue, QString& oID,
                      int& oKind, QString& oMessage) const;
    // Lists the open bills of the value that are not listed yet and reloads the lines of
    // every listed bill; the refusal of the look-up, else an empty text.
    QString AddSourceBills(TDisconnectLookup aLookup, const QString& aValue);
    // The lines and technician rows of the listed bills, none chosen.
    void LoadConsumeLines();
    // One new bill, taking time, operator, shop and room from a single listed bill.
    void PrepareNewReceive();
    // The persons of the new bill; the men and women follow.
    void SetAmount(int aAmount);
    void SetMaleAmount(int aMaleAmount);
    // Women are the persons who are not men; the bill stores no count of its own for them.
    int FemaleAmount() const;
    // Takes the current listed bill off the list and its lines off the pick list.
    void RemoveCurrentReceive();
    // Ticks or unticks a line of the pick list.
    void SetChosen(const QString& aConsumeID, bool aChosen);

    // The checks after the confirmation, in their order.
    TDisconnectRefusal CheckDisconnect();
    // Chosen add-on lines bring their parent, chosen parents their first add-on.
    void ExpandAddOnSelection();
    // The split itself (the checks passed).
    TDisconnectResult DoDisconnectReceive();

    // The card check of a consumption card (true: the bill may be split).
    static std::function<bool(const QString& aExpenseCardID)>& ExpenseCardCheck();

private:
    QString quotedReceiveIDs() const;
    void updateStates(const QStringList& aRooms, const QStringList& aHandBrands);
};

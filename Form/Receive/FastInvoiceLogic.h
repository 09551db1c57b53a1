#pragma once

#include "DateTime.h"

#include <QList>
#include <QString>

#include <functional>

// What the fast bill window decides: the checks of the typed room and hand tag, the bills
// opened here and the hand tags checked out since it opened, new group numbers, the
// deletion rules and the cabinet card issue. The window only collects keys and shows these.
class TFastInvoiceLogic
{
public:
    // One bill of the window's list: its id and "room/hand tag/group".
    struct TBillRow
    {
        QString ReceiveID;
        QString Value;
    };
    // One checked-out hand tag: its number and "checkout id" + " " + "hh:mm:ss".
    struct TCheckoutRow
    {
        QString HandBrand;
        QString Value;
    };

    // Creates and saves a new bill (room id, hand tag id, group number; either may be
    // empty); false when it was not saved. By default the classic cashier's
    // AppendAndSaveReceive through its gateway, unseen.
    using AppendAndSaveReceive = std::function<bool(const QString& aRoomID,
                                                    const QString& aHandBrandID,
                                                    const QString& aJoinID, QString& oReceiveID)>;
    static AppendAndSaveReceive DefaultAppendAndSaveReceive();

    // A typed room: empty passes with no room; else found by show number in the shop's rooms,
    // else by id. oShow is the room's show number. oError is the text to show.
    static bool CheckRoomInput(const QString& aText, QString& oRoomID, QString& oShow,
                               QString& oError);
    // A typed or swiped hand tag: by card number, show number or id in the shop's hand tags;
    // then the server must let it be opened. oError is the text to show.
    static bool CheckHandBrandInput(const QString& aText, QString& oHandBrandID, QString& oShow,
                                    QString& oError);

    // "HHMM" of aTime followed by aLetter (A to Z).
    static QString NewJoinID(const QTime& aTime, QChar aLetter);
    // The same with a letter chosen at random.
    static QString NewJoinID();

    // Whether the hand tag is one of the bills opened here: its hand-tag part must equal
    // the number, so tag 1 is not open because tag 12 is.
    bool IsHandBrandInBillList(const QString& aHandBrand) const;
    void AddBill(const QString& aReceiveID, const QString& aValue);
    bool HasBill(const QString& aReceiveID) const;
    void RemoveBill(const QString& aReceiveID);
    const QList<TBillRow>& Bills() const { return m_bills; }

    // Appends the hand tags checked out since LastCheckoutTime (once per number) and moves
    // LastCheckoutTime past the last one; true when rows came in.
    bool RefreshCheckoutHandBrands();
    // Takes the hand tag out of the checked-out list when it is there.
    bool TakeCheckedOut(const QString& aHandBrand);
    const QList<TCheckoutRow>& Checkouts() const { return m_checkouts; }
    TDateTime LastCheckoutTime;

    // Why a bill opened aOpened may not be deleted at aNow with the shop's minute limit;
    // empty when it may.
    static QString DeleteRefusal(int aLimitMinutes, TDateTime aOpened, TDateTime aNow);
    // Deletes the bill (its lines and technician rows go with it on the server) and frees
    // its room and hand tag; false with the text to show. A refusal keeps it in the list.
    bool DeleteBill(const QString& aReceiveID, QString& oMessage);

    // The hand tag's cabinet card, by its show number in the shop's hand tags.
    static QString CabinetCardOf(const QString& aHandBrandShow);
    // One attempt to write the card of aHandBrandShow on the encoder of aCabinetLockType
    // (1, 2 or 3); false with the encoder's message.
    static bool IssueCabinetCard(int aCabinetLockType, const QString& aCardID,
                                 const QString& aHandBrandShow, QString& oMessage);

private:
    QList<TBillRow> m_bills;
    QList<TCheckoutRow> m_checkouts;
};

#pragma once

#include "Kiv.Cash.Behavior.h"

#include <QList>
#include <QString>

#include <functional>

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

// The classic cashier's calls that the board makes. The classic cashier window is not part
// of the station: its bills open in the newer order entry window, and its checkouts go to
// the newer checkout (TCheckoutGateway) by room or by hand tag; a request to swipe a hand
// tag (no id) is logged, tells the user that there is no checkout window and answers 0.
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

#pragma once

#include <QList>
#include <QString>

#include <functional>

// One hand-over of bills to a checkout window, as the callers ask for it.
struct TCheckoutRequest
{
    enum class TRoad
    {
        // The newer checkout window: id and kind (0 bill ids, 1 room, 2 hand tag, 3 group).
        Pro,
        // The classic cashier's AddToCheckOut: kind 0 by hand tag, 1 by room; aIsElectron
        // when the hand tag was read from its card.
        Classic
    };
    TRoad Road = TRoad::Pro;
    QString ID;
    int Type = 0;
    bool IsElectron = false;
};

// Where the station hands bills to checkout. The checkout windows are not part of the
// station yet: until they are, the hand-over is logged and answers 0 (nothing checked
// out). Tests and the checkout windows install their own receiver.
class TCheckoutGateway
{
public:
    using Receiver = std::function<int(const TCheckoutRequest& aRequest)>;

    // The newer checkout of aID as kind aType; the checkout window's result.
    static int ShowCheckoutPro(const QString& aID, int aType);
    // An empty receiver puts the logging stand-in back.
    static void SetReceiver(Receiver aReceiver);
    static int Hand(const TCheckoutRequest& aRequest);
};

// The classic cashier's calls that the board and order entry make. The classic cashier
// window is not part of the station: its bills open in the newer order entry window and
// its checkouts go to TCheckoutGateway.
class TClassicCashierGateway
{
public:
    // aType 0: by hand tag aID; 1: by room aID. An empty id asks for a swipe.
    static int AddToCheckOut(int aType, const QString& aID, bool aIsElectron);
};

// Test double: installs a receiver that records every hand-over for its lifetime.
class TRecordingCheckoutGateway
{
public:
    TRecordingCheckoutGateway();
    ~TRecordingCheckoutGateway();
    TRecordingCheckoutGateway(const TRecordingCheckoutGateway&) = delete;
    TRecordingCheckoutGateway& operator=(const TRecordingCheckoutGateway&) = delete;

    QList<TCheckoutRequest> Requests;
};

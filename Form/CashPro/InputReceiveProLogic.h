#pragma once

#include "OleVariant.h"

#include <QString>

// The server's answers the newer cashier's receive header reads before it takes a change:
// whether a hand tag may go on the receive, whether a receive id is taken, and a hand tag
// found by what is shown on it.
class TInputReceiveProLogic
{
public:
    TInputReceiveProLogic() = delete;

    // The tag aHandBrandID may go on receive aReceiveID of the shop; oMessage says why not.
    static bool HandBrandFree(const QString& aReceiveID, const QString& aHandBrandID,
                              QString& oMessage);
    // A receive of that id is stored already.
    static bool ReceiveExists(const QString& aReceiveID);
    // The shop's hand tag whose shown number is aShowID (its F_ID and F_SHOWID rows).
    static OleVariant HandBrandByShowID(const QString& aShowID);
};

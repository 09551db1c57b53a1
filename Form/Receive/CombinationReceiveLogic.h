#pragma once

#include "dataset/ClientDataSet.h"

#include <QString>

// Grouping the bills of two dragged tiles: the bills of the rooms or hand tags handed in
// are listed ticked, and the ticked ones get the group number typed or proposed.
class TCombinationReceiveLogic
{
public:
    // Starts the data-change journal when the installation journals.
    TCombinationReceiveLogic();

    TClientDataSet cdsReceive;

    // Lists the open bills of room aID (aModel 1) or hand tag aID (any other model),
    // ticked; bills listed already are listed again.
    void AddReceive(const QString& aID, int aModel);
    // The group number to propose: the first listed bill's that has one, else a new server
    // number when the shop issues them, else aID.
    QString CreateNewJoinID(const QString& aID) const;

    struct TSaveResult
    {
        bool saved = false;
        QString message;
        bool focusJoinID = false;
    };
    // Gives the ticked bills aJoinID. The journal rows of a refused grouping are dropped,
    // so that a later commit never reports a grouping that did not happen.
    TSaveResult Save(const QString& aJoinID);
};

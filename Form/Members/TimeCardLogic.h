#pragma once

#include "OleVariant.h"
#include "dataset/ClientDataSet.h"

#include <QString>

// What the time-card windows ("次卡购买", "次卡查询") ask of the server: the members' remaining
// counts, a member and his counts, the service items, and the save of a purchase with the
// count it adds.
class TTimeCardLogic
{
public:
    static OleVariant AllCounts();
    static OleVariant Member(const QString& aID);
    static OleVariant Counts(const QString& aID);
    static OleVariant ShownCounts(const QString& aID);
    static OleVariant Items();
    static OleVariant Purchase(int aAutoID);

    // Adds the purchase's count to the member's count of its item and worker in aCounts, a new
    // count row when he has none.
    static void AddToCounts(TClientDataSet& aCounts, TClientDataSet& aPurchase);

    struct TAnswer
    {
        bool ok = false;
        QString message;
    };
    // Saves the new purchase of aPurchase: its number is taken once (kept across a retry after
    // a failure), the member's counts are read afresh and raised by it, both go in one call;
    // afterwards the emptied counts are removed.
    static TAnswer SavePurchase(TClientDataSet& aPurchase);
};

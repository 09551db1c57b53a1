#pragma once

#include "OleVariant.h"
#include "dataset/ClientDataSet.h"

#include <QString>

// What the time-card windows ("次卡购买", "次卡查询") ask of the server: the members' remaining
// counts, a member and his counts, the service items, and the save of a purchase with the
// count it adds.
class QComboBox;

// The workers' choice of the time-card windows: a blank item, then "id name" of each natural
// worker of the station's shared list.
void FillTimeCardWorkers(QComboBox* aBox);

class TTimeCardLogic
{
public:
    static OleVariant AllCounts();
    // The time-card items recharges put on the members of the shops (a quoted list);
    // aIncludeUsedUp: also those below 1.
    static OleVariant RemainingByShops(const QString& aShops, bool aIncludeUsedUp);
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

    // The purchases and uses of a period: "yyyy-MM-dd" texts, an open start "1900-01-01", an
    // open end "3000-01-01".
    static OleVariant Purchases(const QString& aStart, const QString& aEnd);
    static OleVariant Uses(const QString& aStart, const QString& aEnd);
    static OleVariant Use(int aAutoID);

    // Deletes a purchase and takes its count off the member's card; the server refuses it
    // when its uses were consumed.
    static TAnswer DeletePurchase(int aAutoID);

    // Saves the new use of aUse on the member's card of its item and aCardWorker (the card's
    // worker, empty for a card tied to no worker; the use may name the worker who served).
    // Refused before anything is sent: "您没有购买该项目,请检查!" without such a card,
    // "您的次数已不足,请检查!" beyond its count.
    static TAnswer SaveUse(TClientDataSet& aUse, const QString& aCardWorker);
    // Deletes a use and gives its count back: to the card of its item and worker, else to the
    // member's untied card of the item, else to a new card.
    static TAnswer DeleteUse(int aAutoID);
};

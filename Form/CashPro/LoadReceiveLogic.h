#pragma once

#include <QString>
#include <QStringList>

class TClientDataSet;

// What the bill-merging dialog decides, apart from the window: how a search text becomes a
// receive search, which found receives join the list, and which checked ones are handed back.
class TLoadReceiveLogic
{
public:
    TLoadReceiveLogic() = delete;

    // The search options, in the order of the dialog's choices.
    enum Kind { HandBrand = 0, Join = 1, Room = 2, Receive = 3, Worker = 4 };

    // The list's layout: F_CHECKED (to be added, the only editable field), F_ROOMSHOWID and
    // F_HANDBRANDSHOWID (the shown numbers of F_ROOMID and F_HANDBRANDID), F_ID, F_DATETIME,
    // F_JOINID, F_HASPAY (F_PAYID not empty), F_ROOMID, F_HANDBRANDID, F_PAYID.
    static void CreateReceiveList(TClientDataSet& aList);

    // One receive search (TReceiveRuleClient.FindReceive) made of the text typed, or the
    // reason there is none.
    struct Search {
        bool ok = false;
        QString message; // what the cashier is told when not ok; empty: nothing to search
        QString value;
        int type = 0;
        bool followGroup = false; // a group found among the receives adds the whole group
    };
    // aRooms and aHandBrands are the dialog's copies; a worker number is turned into the
    // worker's archive id through the shared worker list.
    static Search Resolve(int aKind, const QString& aText, TClientDataSet& aRooms,
                          TClientDataSet& aHandBrands);

    // Appends the found receives not yet listed, checked when they carry no pay id, with the
    // shown numbers of their room and hand tag; the first group number among those
    // appended, empty when none.
    static QString AddFound(TClientDataSet& aList, TClientDataSet& aFound, TClientDataSet& aRooms,
                            TClientDataSet& aHandBrands);
    // Runs the search and, when it asks for it, the follow-up search of the first group
    // found. The message to show when the text cannot be searched, else empty.
    static QString Find(TClientDataSet& aList, int aKind, const QString& aText,
                        TClientDataSet& aRooms, TClientDataSet& aHandBrands);

    // A receive that already belongs to another payment than the one in progress.
    static bool IsOtherPayment(const QString& aReceivePayID, const QString& aPayID);

    // "加入": the checked receives in list order, without those of another payment.
    struct AddResult {
        QStringList ids;   // to be added
        int checked = 0;   // n
        int ignored = 0;   // k: checked, but already paid under another payment
        QString message;   // "未选择接待单", or the k-of-n notice; empty when silent
        bool close = false;
    };
    static AddResult CollectChecked(TClientDataSet& aList, const QString& aPayID);
};

#pragma once

#include <QDateTime>
#include <QString>

class TClientDataSet;

// The watch over the items that wait for a pre-arranged technician: it remembers each item's
// estimate of the remaining wait from one board refresh to the next and finds the items whose
// estimate grew by at least the threshold beyond what the passing time explains.
//
// The snapshot rows (F_CONSUMEWORKERID the key, F_RoomID, F_GOODSID, F_WORKERID,
// F_WAITINGTIMES, F_LASTTIME, F_CURTIME, F_ADDTIME, F_LASTREFRESH, F_RANDOM) keep, per item,
// the latest estimate (F_LASTTIME), the one before it plus the minutes since
// (F_CURTIME, empty on first sight) and their difference (F_ADDTIME, 0 on first sight).
class TWaitingTimeOutWatch
{
public:
    TWaitingTimeOutWatch() = delete;

    // Recreates aSnapshot empty with the snapshot's fields and labels.
    static void CreateSnapshot(TClientDataSet& aSnapshot);
    // One refresh from the board's waiting list (F_CONSUMEWORKERID, F_PRIORCOSTTIME,
    // F_GOODSID, F_ROOMSHOWID, F_WORKERID, F_ENTERDATETIME): every listed item is updated or
    // added, items no longer listed go, a closed list empties the snapshot. Afterwards the
    // snapshot is filtered to the items to report ("F_ADDTIME >= " + aThreshold) and their
    // number is returned.
    static int Update(TClientDataSet& aSnapshot, TClientDataSet& aSource, int aThreshold,
                      const QDateTime& aNow);
    // The filter of the items to report.
    static QString ReportFilter(int aThreshold);
};

#pragma once

#include "dataset/ClientDataSet.h"

#include <QDate>
#include <QList>
#include <QString>

// The pictures of the technician queue before and after a whole rewrite of it. Both writers
// (the queue board's save and the daily re-arrangement) keep the day's two snapshot files
// in "LocalData" and send them as one change record; the board's history page reads the
// records of a day back, compares the two pictures and can copy a before picture into the
// live queue. A snapshot is the shop's whole queue dataset as an XML data packet, data
// fields only.
class TWorkerQueueChangeFiles
{
public:
    TWorkerQueueChangeFiles() = delete;

    static const QString SavedMessage; // "恭喜保存排钟信息成功！"
    static const QString RecordFailedMessage; // "排钟数据已经保存成功，操作记录保存出错！"
    static const QString UnreadableMessage; // "操作记录文件无法读取"

    // "<program folder>/LocalData/WorkerQueueOld2026-12-14.xml" and its "New" partner: one
    // file of each kind per day, replaced by a later write.
    static QString BeforeFileName(const QString& aAppPath, const QDate& aDay);
    static QString AfterFileName(const QString& aAppPath, const QDate& aDay);
    // The history page's extraction targets, without a date stamp.
    static QString ShownBeforeFileName(const QString& aAppPath);
    static QString ShownAfterFileName(const QString& aAppPath);

    // The day's before file from the queue just loaded from the server, before any change.
    // Raises EDatabaseError when the file cannot be written.
    static void SaveBeforeSnapshot(const TClientDataSet& aQueue, const QString& aAppPath);

    // Builds the day's one-row change record into aChange (created afresh, empty) from the
    // day's two files, without sending it. Raises EDatabaseError naming the file that
    // cannot be read.
    static void WorkerQueueChangeLog(TClientDataSet& aChange, const QString& aShopID,
                                     const QString& aAppPath);

    // After the server took the queue and its follow-up calls: writes the day's after file
    // from the saved queue, builds the record and sends it. Returns aSuccessMessage (the
    // board's "恭喜保存排钟信息成功！", the re-arrangement's empty text) or, when the record
    // could not be made or kept, RecordFailedMessage with the reason; the queue stays saved
    // either way and the failure is logged. Never raises.
    static QString SaveAfterSnapshotAndChangeRecord(const TClientDataSet& aQueue,
                                                    const QString& aShopID, const QString& aAppPath,
                                                    const QString& aSuccessMessage);

    // The change records of the shop on aDay (its whole day), newest first, each with the
    // marker F_FLAG 0.
    static OleVariant LoadChangeRecords(const QDate& aDay, const QString& aShopID);

    // Moves the marker F_FLAG to the current record of aRecords, writes its two files to
    // the shown file names and loads them into aBefore and aAfter. A file that does not
    // decode raises EKivException with UnreadableMessage and leaves both datasets as they
    // were (the marker has moved).
    static void ExtractRecord(TClientDataSet& aRecords, const QString& aAppPath,
                              TClientDataSet& aBefore, TClientDataSet& aAfter);

    struct TDifference
    {
        QString HeadShipId;
        QString WorkerId;
        int IsExists = 0; // 1: changed (in both); 0: only in the one that holds it
        bool operator==(const TDifference&) const = default;
    };
    // The pairs (headship, worker) whose row differs between the two pictures: changed
    // current or original place or shift (1), new in the after picture (0), gone from the
    // before picture (0). Rebuilds aList only when both pictures hold rows; false leaves it.
    static bool CompareSnapshots(TClientDataSet& aBefore, TClientDataSet& aAfter,
                                 QList<TDifference>& aList);
    // The difference of a cell's pair, null when it has none.
    static const TDifference* FindDifference(const QList<TDifference>& aList,
                                             const QString& aHeadShipId, const QString& aWorkerId);

    // "复制到当前排班表": every field of each before row whose pair is in the live queue is
    // copied into the live row, filters off; other rows on both sides stay. An ordinary edit
    // of the live queue, sent only by its save. Returns the number of rows copied.
    static int CopyBeforeToQueue(TClientDataSet& aBefore, TClientDataSet& aQueue);
};

#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class TClientDataSet;
struct TQueueStatistics;

// The request of the worker-queue service's next-work decision, in the order it travels.
struct TNextWalkthrough
{
    QString workerSysId;
    QString platformType;
    QString userId;
    QString crmId;
    QString shopCode;
};

// A clock notice the statistics rule gives; the caller sends it once its save has been stored
// (PushWorkerClockMsgToWeChat with these texts).
struct TWorkerClockNotice
{
    QString ArchivesID;
    QString RoomId;
    QString GoodsName;
    QString ClockInfo;
    QString ClockTime;
};

// What a caller of the statistics rule may add: where the notices go (when null they are sent
// at once) and the bills of the same save (F_ID, F_DATETIME, F_ROOMID), whose time and room are
// then taken from there instead of the server (which does not know a new bill yet).
struct TWorkerQueueStatisticsCall
{
    QList<TWorkerClockNotice>* Notices = nullptr;
    TClientDataSet* Receive = nullptr;
};

// The technicians' rotation rules of every save of consumption lines: the clock records
// (T_WORKERQUEUESTATISTICS, its history and, for mixed headships, T_VIRTUALSTATISTICS) that the
// server sums into the queue's turns, the walkthrough numbers of waiting lines, the don't-work
// lists, the rooms that keep one technician per headship, and the technicians' WeChat notices.
// No state: the shop's queue parameters are read afresh at the start of every call. Datasets
// are the caller's and stay so; the caller saves the changed rows in its own change set, so a
// refused save leaves no record and a stored one never lacks its record. For the user-interface
// thread; server failures raise the proxy's exception.
class TWorkerQueueStatisticsRule
{
public:
    TWorkerQueueStatisticsRule() = delete;

    // The parameters the rules read, copied from the current shop's record (aShopID is not
    // consulted).
    static void UpdateWorkerQueueParameter(const QString& aShopID = QString());

    // The turn-time rule: oTurnTime comes in as the goods' turns per unit and goes out
    // unchanged or 0. pvWorkerState is the clock type ("正常", "加班", "优钟"), pvQueueState the
    // clock kind ("2", "3", "6", "7"), pvPlanAddClock an add clock that is not named; pvHeadShip
    // (F_ID, F_ISNAMEDSTOP, F_ISOVERTIMESTOP) may be null. Reads the parameters as the last
    // refresh left them.
    static void GetTurnTimeByWQStatistics(const QString& pvShopID, const QString& pvWorkerState,
                                          const QString& pvQueueState, const QString& pvHeadShipId,
                                          bool pvPlanAddClock, TClientDataSet* pvHeadShip,
                                          int& oTurnTime);

    // Brings the clock records of the technician rows being saved in step with them: the three
    // record sets are reloaded from the server for the stored rows and then get the new and
    // changed records (real ids given); pvConsume and pvConsumeWorker are changed in place
    // (entry time, walkthrough number, a restarted line's start). pvVGoods (F_ID, F_NAME,
    // F_STARTTIMES, F_ISOVERTIME, F_FALLTIME: the goods' turns and clock length, asked of the
    // server for goods the list does not hold), pvHeadShipMixed (F_GOODSID, F_CASCADEHEADSHIP)
    // and pvHeadShip may be null. Placeholder technicians ("男", "女", "随意") get no record; a
    // row whose technician became one, or that the save deletes, loses its current record.
    // Notices of new, moved and returned clocks (none at checkout) follow aCall. An empty
    // pvUserId records "澜穹盒".
    static void
    UpdateWorkerQueueStatistics(const QString& pvShopId, const QString& pvUserId,
                                TClientDataSet& pvConsume, TClientDataSet& pvConsumeWorker,
                                TClientDataSet& pvWorkerQueueStatitics,
                                TClientDataSet& pvWorkerQueueStatiticsHistory,
                                TClientDataSet* pvVGoods, TClientDataSet& pvVirtualStatistics,
                                TClientDataSet* pvHeadShipMixed, TClientDataSet* pvHeadShip,
                                bool pvIsCheckOut, const TWorkerQueueStatisticsCall& aCall = {});

    // Walkthrough numbers of the waiting lines, in entry-time order: a placeholder row without
    // one gets the shop's last number + 100, the next + 200 ...; a real technician's row 0.
    static void UpdateWorkThough(const QString& aShopId, TClientDataSet& aConsume,
                                 TClientDataSet& aConsumeWorker);

    // The don't-work list (only with IsChangeDontWorker; else false, false and true).
    static bool AddDontWorkerByConsumeWorkerID(const QString& aConsumeWorkerID,
                                               const QString& aWorkerID);
    // True: the technician must not be given the item (aIdType "CONSUMEWORKERID") or the bill
    // ("RECEIVEID") named by aReceiveID.
    static bool CheckDontWorkerByReceiveID(const QString& aReceiveID, const QString& aWorkerID,
                                           const QString& aIdType);
    // Every row whose technician changed puts the one it had on the list for that row; run
    // after the save was stored and before its change log is merged.
    static bool CheckIsHaveDontWorkerByConsumeWorker(TClientDataSet& aCdsConsumeWorker);

    // Rooms that keep one technician of a headship (IsRoomSingleHeadShip, RoomSingleHeadShip):
    // true when the room already has aSingleHeadShipWorkerID of aHeadShipId. A null
    // acdsRoomHaveHeadShipWorker is created and loaded here; the caller owns (and deletes) it.
    static bool CheckIsRoomHaveHeadShipWorker(const QString& aRoomID, const QString& aWorkerID,
                                              const QString& aHeadShipId,
                                              TClientDataSet*& acdsRoomHaveHeadShipWorker,
                                              bool& aIsRoomSingleHeadShip,
                                              bool& aIsRoomSingleHeadShipServerHave,
                                              bool& aIsSingleHeadShip,
                                              QString& aSingleHeadShipWorkerID);
    // The room's technician of that headship, or empty.
    static QString CheckRoomHaveHeadShipWorker(const QString& aRoomID, const QString& aHeadShipId);
    // The room's technicians by headship (trimmed archive ids), as the server has them.
    static QHash<QString, QString> RoomHeadShipWorkers(const QString& aRoomID);

    // The technician's WeChat notices: nothing (a log line) for a technician with neither a
    // platform user id nor an open id; the platform id wins. The message goes to the push table
    // with IsPushWeChatByTable, else to the relay. Never raises.
    static void PushWorkerClockMsgToWeChat(const QString& aArchivesID, const QString& aRoomId,
                                           const QString& aGoodsName, const QString& aClockInfo,
                                           const QString& aClockTime);
    static void PushDestineInfoToWeChat(const QString& aArchivesID, const QString& aClientName,
                                        const QString& aClientMoveTel, const QString& aDestineTime,
                                        const QString& aDestineInfo);
    // The older names of the two: they do nothing.
    static void PushClockInfoToWeiXin(const QString& aArchivesID, const QString& aRoomId,
                                      const QString& aGoodsName, const QString& aClockInfo,
                                      const QString& aClockTime);
    static void PushDestineInfoToWeiXin(const QString& aArchivesID, const QString& aClientName,
                                        const QString& aClientMoveTel, const QString& aDestineTime,
                                        const QString& aDestineInfo);
    // The clock records as the relay's announcements read them.
    static TQueueStatistics QueueStatisticsOf(TClientDataSet& aStats);
    // Sends what UpdateWorkerQueueStatistics gave.
    static void PushNotices(const QList<TWorkerClockNotice>& aNotices);

    // The masked mobile number of a reservation notice: 11 characters show the first three,
    // "****" and the last four; any other length is shown whole.
    static QString MaskMobile(const QString& aMobile);
    // Whether a worker text is one of the placeholders "男", "女", "随意".
    static bool IsPlaceholder(const QString& aWorkerID);

    // ---- giving waiting items out (WorkerQueueStatisticsDispatch.cpp)

    // After pvWorkerSysId came off the clock, with IsUseWalkthrough and
    // IsAutoRedeploymentWalkthrough: the waiting items in walkthrough order go to him or to
    // the first suitable technician of their headship queue. Each item is reloaded, given
    // out, recorded and saved in one change set (the server marks the technician in the
    // same transaction); a pick the server refuses on save is picked again once. False only
    // when a save failed (the items before stay given out): oShowMessage is the one line
    // for the operator, oLogMessage a line per item (CR LF between them). The lists are the
    // caller's (their filters are switched off); pvWorkerNameList needs F_ARCHIVESID,
    // F_SEX, F_HEADSHIPID, F_HEADSHIPTRAIT, pvRoom F_SHOWID and F_HOMOPHONY.
    static bool CheckNextWorkByWalkthrough(const QString& pvWorkerSysId, QString& oShowMessage,
                                           QString& oLogMessage, TClientDataSet* pvVGoods,
                                           TClientDataSet* pvWorkerNameList,
                                           TClientDataSet* pvHeadShipMixed, TClientDataSet* pvRoom,
                                           TClientDataSet* pvHeadShip);
    // The same decision left to the worker-queue service (IsHTTPWorkerQueue).
    static bool CheckNextWorkByWalkthroughSOA(const QString& pvWorkerSysId,
                                              const QString& pvPlatform, const QString& pvUserId,
                                              QString& oMessage);
    // How the service is reached: installed by the online layer; false with its message.
    // Not installed, the service counts as unreachable.
    using TNextWalkthroughService =
        std::function<bool(const TNextWalkthrough& aRequest, QString& oMessage)>;
    static TNextWalkthroughService& NextWalkthroughService();

    // The waiting items of the first receive (in the order of its first item) that has
    // items of the headships StopAutoDispatchHeadShipIds not held back (F_ISSTOPWALKTHROUGH
    // 1): each goes to the first suitable technician (a room's single headship keeps its
    // technician), saved as above. oLogMessage: a line per item, or the failure.
    static void AutoNextWorkByReceive(QString& oLogMessage, TClientDataSet* pvVGoods,
                                      TClientDataSet* pvWorkerNameList,
                                      TClientDataSet* pvHeadShipMixed, TClientDataSet* pvRoom,
                                      TClientDataSet* pvHeadShip);
    // The queue log of item starts and ends in the unsaved changes of aConsume: a row per
    // technician of the line ("项目开始", "项目完成", "项目取消开始", "项目取消完成"), none
    // for recommending headships; aWorkerQueueLog is re-created with them and they are saved.
    static void ProcessWorkerQueueLogByCash(const QString& aShopId, TClientDataSet& aConsume,
                                            TClientDataSet& aConsumeWorker,
                                            TClientDataSet& aWorkerQueueLog);

    // What is said and shown of a text: blanks dropped, a blank after each run of an odd
    // number of ASCII word characters that a Chinese character follows, trimmed.
    static QString VoiceText(const QString& aText);
    // The commission text with the first entry aOld (case ignored) replaced by aNew.
    static QString ReplaceDeductEntry(const QString& aDeduct, const QString& aOld,
                                      const QString& aNew);
    // An entry of the commission text: number, "+" when named, headship name, factor "%".
    static QString DeductEntry(const QString& aNumber, bool aNamed, const QString& aHeadShipName,
                               const QString& aMoneyFactor);
};

/*
 * Runs the station's background work on one thread: posts, each with its own snapshot of the
 * station's values, wait in a queue that the thread empties in order through a switch on the
 * message id. Results that concern shared datasets or windows return to the user-interface thread
 * as queued calls on the engine object, so they arrive in the order they were sent. Callbacks and
 * pauses sit in one process-wide settings object under its own mutex. InitBackgroundWork must come
 * before any scheduling, since a request made without an engine is dropped, and
 * CleanBackgroundWork joins the thread before the engine is deleted.
 */
#include "Kiv.Async.BackgroundWorker.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "Exception.h"
#include "Kiv.Core.JsonDB.h"
#include "Kiv.Logger.h"
#include "KivAppInfo.h"
#include "KivSystem.h"
#include "ParameterRecord.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/ClientDataSet.h"
#include "proxies/HandBrandRuleClient.h"
#include "proxies/MicroPayRuleClient.h"
#include "proxies/ReceiveRuleClient.h"
#include "proxies/RoomCallRuleClient.h"
#include "proxies/RoomRuleClient.h"
#include "proxies/UpdateReportFileRuleClient.h"
#include "proxies/WorkerQueueRuleClient.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <QThread>
#include <QUrl>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <utility>
#include <thread>

using namespace Qt::StringLiterals;

// The room board and the fast room list both store their time here, so the value belongs to
// whichever was installed last. No lock guards it, which is why the installs below are sent to the
// user-interface thread.
QString gLastRoomRefreshTime;

namespace bw {
namespace {

// What an item reads of the station, taken when it is scheduled: the worker never reads the
// process-wide variables the user-interface thread writes.
struct Context
{
    QString shopID;
    QString userName;
    // Ends with a slash (see appPath), so items append relative paths to it directly.
    QString appPath;
    TShopWorkerQueueParameter shop;
};

struct Item
{
    // Holds either the bare message id or, when keyed is true, the whole map with the id under
    // "MsgId"; messageId tells the two apart.
    QVariant data;
    bool keyed = false;
    std::shared_ptr<const Context> context;
};

// One mutex guards all the fields. Code that needs a callback copies it under the lock and calls
// the copy after releasing it: std::mutex is not recursive, so a callback that called one of the
// setters would otherwise block itself.
struct Settings
{
    std::mutex mutex;
    TKivWorkerReceivers receivers;
    TKivBackgroundWorker::DownloadImage download;
    std::function<void(bool)> onUpdateBaseDataAndParameter;
    std::function<void(QSaveFile&)> beforeCommit;
    std::function<void(const QVariantMap&)> checkoutLog;
    QString appPath;
    int beforeBoardMs = 500;
    int afterWindowMs = 300;
    int betweenFilesMs = 1000;
};

Settings& settings()
{
    static Settings s;
    return s;
}

// The worker: its thread, its queue, and (on the user-interface thread) the pending counts.
class Engine : public QObject
{
public:
    Engine()
    {
        // Started in the constructor's body, not in the initializer list, because m_mutex, m_wake
        // and m_queue are declared after m_thread and must exist before run() touches them.
        m_thread = std::thread([this] { run(); });
    }
    ~Engine() override { stop(); }

    void post(Item item)
    {
        {
            std::lock_guard lock(m_mutex);
            if (m_stopping)
                return;
            m_queue.push_back(std::move(item));
        }
        m_wake.notify_one();
    }

    // Setting the flag and clearing the queue under one lock means that run() cannot pick up
    // another item afterwards, and post() drops late ones. The join then waits for the item in
    // progress. CleanBackgroundWork calls this and the destructor calls it again; joinable() makes
    // the second call harmless.
    void stop()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
            m_queue.clear();
        }
        m_wake.notify_all();
        if (m_thread.joinable())
            m_thread.join();
    }

    // Waits, cut short when the worker is stopping.
    void pause(int ms)
    {
        if (ms <= 0)
            return;
        // The lock is released while waiting, so post() can still add items. A post also signals
        // m_wake, but the predicate looks at m_stopping alone, so new work does not shorten the
        // pause. The caller must not hold m_mutex, and run() releases it before dispatching.
        std::unique_lock lock(m_mutex);
        m_wake.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_stopping; });
    }

    // Counted up in Schedule and down in requestDone, both on the user-interface thread, so it
    // needs no lock.
    QHash<int, int> pending; // user-interface thread only

private:
    void run();

    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Item> m_queue;
    bool m_stopping = false;
};

// Created and cleared on the user-interface thread, and read by the worker in pause and
// onUiThread. The worker may read it without a lock because it is cleared after the thread has
// been joined.
Engine* gEngine = nullptr;

// Falls back to the executable's folder and guarantees a trailing slash: "/opt/kiv" becomes
// "/opt/kiv/", while "/opt/kiv/" stays as it is.
QString appPath(const QString& aAppPath)
{
    QString path = aAppPath.isEmpty() ? QCoreApplication::applicationDirPath() : aAppPath;
    if (!path.endsWith(u'/'))
        path += u'/';
    return path;
}

// Runs on the thread that schedules, so an item keeps the shop, user and folder of that moment
// even if they change while it waits in the queue.
std::shared_ptr<const Context> contextNow()
{
    auto c = std::make_shared<Context>();
    c->shopID = gShopID;
    c->userName = gUserName;
    c->shop = gShopWorkerQueueParameter;
    std::lock_guard lock(settings().mutex);
    c->appPath = appPath(settings().appPath);
    return c;
}

QString errorText(const std::exception& e)
{
    return exceptionMessage(e);
}

void logError(const QString& aWhere, const std::exception& e)
{
    TKivLogger::Log(SynLogLevel::sllError, aWhere + errorText(e));
}

void logInfo(const QString& aText)
{
    TKivLogger::Log(SynLogLevel::sllInfo, aText);
}

int setting(int Settings::*aMember)
{
    std::lock_guard lock(settings().mutex);
    return settings().*aMember;
}

// The length is read when the pause begins, so a change through SetPauses also reaches items
// already queued, but not a pause in progress.
void pause(int Settings::*aMember)
{
    if (gEngine)
        gEngine->pause(setting(aMember));
}

// Runs f on the user-interface thread, later; nothing when the worker has gone.
void onUiThread(std::function<void()> f)
{
    // The engine object lives in the thread that created it, so its event loop runs f. Qt discards
    // calls still queued for an object when that object is destroyed, so nothing arrives after
    // CleanBackgroundWork.
    if (gEngine)
        QMetaObject::invokeMethod(gEngine, std::move(f), Qt::QueuedConnection);
}

// With an engine, its home thread counts as the user-interface thread; without one, the
// application object's thread does.
bool isUiThread()
{
    return gEngine ? QThread::currentThread() == gEngine->thread()
                     : QThread::currentThread() == QCoreApplication::instance()->thread();
}

// Hands a board read to the user-interface side; installs it there when nobody takes it.
void handOverBoard(const TRoomBoardRead& aRead)
{
    std::function<void(const TRoomBoardRead&)> take;
    {
        std::lock_guard lock(settings().mutex);
        take = settings().receivers.boardRead;
    }
    if (take) {
        take(aRead);
    } else if (aRead.ok) {
        // A failed read without a receiver changes neither the time nor the dataset, so the board
        // keeps its previous rows.
        gLastRoomRefreshTime = aRead.refreshTime;
        if (CdsDSSM)
            CdsDSSM->cdsJsonRoom->SetData(OleVariant(aRead.packet));
    }
}

void fastRoomDataChanged()
{
    std::function<void(const QString&)> tell;
    {
        std::lock_guard lock(settings().mutex);
        tell = settings().receivers.fastRoomDataChanged;
    }
    if (tell)
        tell(gLastRoomRefreshTime);
}

// Must run on the user-interface thread, as it changes the shared dataset. An inactive result
// empties an open dataset instead of leaving old rooms in it.
void installFast(const QString& aRefreshTime, const OleVariant& aData, bool aActive)
{
    gLastRoomRefreshTime = aRefreshTime;
    if (!CdsDSSM)
        return;
    TClientDataSet& fast = *CdsDSSM->cdsRoomFastJson;
    if (aActive)
        fast.SetData(aData);
    else if (fast.Active())
        fast.EmptyDataSet();
}

// The fast room list; true when it was read.
bool readFast(const QString& aShopID, const TFastRoomFilter& aFilter)
{
    try {
        QString json, time;
        {
            TRoomRuleClient proxy;
            json = proxy.GetFastRoomJsonByShopID(aShopID, aFilter.States, aFilter.RoomTypeIds,
                                                 aFilter.FloorAutoIds, aFilter.RoomAmounts);
            time = proxy.GetFastLastFreshTimeByShopID(aShopID);
        }
        // The JSON is unpacked into a local dataset, so the shared one is untouched until
        // installFast runs. JSON that leaves tmp inactive still counts as a successful read and
        // leads to an emptied list.
        TClientDataSet tmp;
        TJSONDB::JsonToClientDataSet(json, tmp);
        const bool active = tmp.Active();
        const OleVariant data = active ? tmp.Data() : OleVariant();
        // A direct call from the user-interface thread finds the data installed on return. From
        // the worker the install is queued with its own copies, because tmp is gone by the time it
        // runs.
        if (isUiThread())
            installFast(time, data, active);
        else
            onUiThread([time, data, active] { installFast(time, data, active); });
        return true;
    } catch (const std::exception& e) {
        logError(u"TKivBackgroundWorker.GetJsonRoomFastData"_s, e);
        return false;
    }
}

void updateWorkerState(const Context& c)
{
    try {
        TWorkerQueueRuleClient proxy;
        proxy.UpdateWorkerOverTimeByStartDateTime(c.shopID);
        proxy.UpdateWorkerByDate(Clock::currentDateTime().toString(u"hh:mm:ss"_s), c.shopID);
        // The second UpdateWorkerByDate depends on the queue update returning true and on the shop
        // using the watch; it takes the time anew.
        if (proxy.UpdateWorkerQueue(c.shopID) && c.shop.IsUseTheWatch)
            proxy.UpdateWorkerByDate(Clock::currentDateTime().toString(u"hh:mm:ss"_s), c.shopID);
    } catch (const std::exception& e) {
        logError(u"TKivBackgroundWorker.UpdateWorkerState"_s, e);
    }
}

// A room or hand-tag state update the server refused after a save, tried once more; a
// second refusal stays in the log.
void retryStates(const Context& c, const QVariantMap& keys)
{
    try {
        const QString rooms = keys.value(u"RetryRoomIDs"_s).toString();
        // The update call sits inside the condition, so an empty list sends nothing to the server.
        // The EKivException is built for its text and logged, not thrown, which lets the hand tags
        // below get their turn after a refused room update.
        if (!rooms.isEmpty() &&
            !TRoomRuleClient().UpdateStateByID(rooms, keys.value(u"RetryRoomCheckOut"_s).toBool()))
            logError(u"TKivBackgroundWorker.UpdateRoomState "_s + rooms,
                     EKivException(u"更新房态出错!"_s));
        const QString tags = keys.value(u"RetryHandBrandIDs"_s).toString();
        if (!tags.isEmpty() && !THandBrandRuleClient().UpdateStateByIDByShopID(c.shopID, tags))
            logError(u"TKivBackgroundWorker.UpdateHandBrandState "_s + tags,
                     EKivException(u"更新手牌出错!"_s));
        // The notification goes out once for both lists, whether the server accepted or refused
        // the retries.
        if (!rooms.isEmpty() || !tags.isEmpty())
            TRoomRuleClient().AsyncNotifyGenerateRoom(c.shopID);
    } catch (const std::exception& e) {
        logError(u"TKivBackgroundWorker.RetryStates"_s, e);
    }
}

void autoCloseAwoke(const Context& c, const QString& aCheckOutID)
{
    if (!c.shop.IsCheckOutAutoCloseAwoke)
        return;
    try {
        TClientDataSet rooms;
        {
            TReceiveRuleClient proxy;
            rooms.SetData(proxy.GetRoomIDByCheckoutID(aCheckOutID));
        }
        QStringList ids;
        for (rooms.First(); !rooms.Eof(); rooms.Next())
            ids << rooms.FieldValue(u"F_ROOMID").toString();
        for (const QString& room : ids) {
            TClientDataSet open;
            {
                TReceiveRuleClient proxy;
                open.SetData(proxy.GetNotCheckOutRoom(c.shopID, room));
            }
            // A room that still has a receipt not checked out keeps its calls. With rooms A and B
            // on this checkout and another open receipt in B, only A is unmuted and has its calls
            // closed.
            if (open.RecordCount() > 0)
                continue;
            {
                TRoomRuleClient proxy;
                proxy.UpdateRoomAudioMuting(room, 0);
            }
            TRoomCallRuleClient call;
            QString type;
            call.SucceedRoom(c.shopID, room, QString(), type);
            call.CancelWorkerAddClockAwakeByRoomID(c.userName, room);
            call.CancelTeaAwakeByRoomID(room);
            call.AsyncNotifyGenerateRoom(c.shopID);
        }
    } catch (const std::exception& e) {
        logError(u"TKivBackgroundWorker.AutoCloseAwoke"_s, e);
    }
}

QString slashes(QString aPath)
{
    aPath.replace(u'\\', u'/');
    return aPath;
}

void processUpdateReportFile(const Context& c)
{
    const QString prefix = u"报表文件升级："_s;
    try {
        const QString computeId = TKivSystem::PowerEncry(
            TKivSystem::GetSerialNumber(c.appPath), TKivAppInfo(c.appPath).SettingsCipherKey());
        TUpdateReportFileRuleClient proxy;
        TClientDataSet waiting;
        waiting.SetData(proxy.GetWaitForUpdateListByComputeId(computeId));
        // The list is copied out before the files are handled. F_PID fetches the file's row, while
        // F_ID is the entry later marked as downloaded; swapping them would address the wrong
        // record.
        QList<std::pair<QString, QString>> entries;
        for (waiting.First(); !waiting.Eof(); waiting.Next())
            entries.append({waiting.FieldValue(u"F_ID").toString(),
                            waiting.FieldValue(u"F_PID").toString()});
        for (const auto& [id, pid] : entries) {
            TClientDataSet row;
            row.SetData(proxy.GetUpdateReportFileById(pid));
            if (row.IsEmpty())
                continue;
            row.First();
            const QString name = row.FieldValue(u"F_FILENAME").toString();
            QString path = slashes(row.FieldValue(u"F_FILEPATH").toString());
            if (!path.isEmpty() && !path.endsWith(u'/'))
                path += u'/';
            logInfo(prefix + name + u" 索引["_s + row.FieldValue(u"F_INDEX").toString() + u"]"_s);
            // Must stay ahead of any use of path and name on disk, since both come from the
            // server. A refused file is logged and left unmarked, and the loop goes on with the
            // next entry.
            const QString refused = TKivBackgroundWorker::CheckTemplateTarget(path, name);
            if (!refused.isEmpty()) {
                TKivLogger::Log(SynLogLevel::sllError, prefix + name + u' ' + refused);
                continue;
            }
            const QString target = c.appPath + path + name;
            bool kept = true;
            if (QFile::exists(target)) {
                const QString bakDir = c.appPath + path + u"Bak/"_s;
                const QString bakName =
                    name + Clock::currentDateTime().toString(u"yyMMddHHmmss"_s);
                // QFile::copy does not overwrite, so a backup of the same name, possible within
                // the same second, makes it fail. A failed backup clears kept, and the existing
                // template is then left alone. The time follows the extension, so the backup no
                // longer ends in ".frf" or ".fr3".
                kept = QDir().mkpath(bakDir) && QFile::copy(target, bakDir + bakName);
                if (kept)
                    logInfo(prefix + name + u" 备份为["_s + bakName + u"]"_s);
            }
            // The old file stays until the new one is complete: QSaveFile replaces it whole.
            bool saved = false;
            if (kept && QDir().mkpath(QFileInfo(target).absolutePath())) {
                QSaveFile out(target);
                const QByteArray bytes = row.FieldValue(u"F_FILE").toBytes();
                std::function<void(QSaveFile&)> hook;
                {
                    std::lock_guard lock(settings().mutex);
                    hook = settings().beforeCommit;
                }
                // A short write skips the commit, and QSaveFile then discards its temporary file.
                // The hook runs between write and commit, so its cancelWriting() makes commit()
                // return false and the file is reported as not replaced.
                if (out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size()) {
                    if (hook)
                        hook(out);
                    saved = out.commit();
                }
            }
            if (saved) {
                // Told to the server after the commit succeeded, so an entry whose file was not
                // replaced is not marked.
                proxy.MarkFileIsDownLoaded(id);
                logInfo(prefix + name + u" 升级成功"_s);
            } else {
                logInfo(prefix + name + u" 替换失败"_s);
            }
            pause(&Settings::betweenFilesMs);
        }
    } catch (const std::exception& e) {
        logError(u"TKivBackgroundWorker.ProcessUpdateReportFile"_s, e);
    }
}

void miniAppQRCode(const Context& c, const QString& aReceiveId)
{
    try {
        const QString url = c.shop.WeMiniQrCodeUrl;
        const QString appId = c.shop.WeMiniAPPID;
        const QString tenant = c.shop.OnlineDestineTenantCode;
        if (url.isEmpty() || appId.isEmpty() || tenant.isEmpty())
            return;
        const QString dir = c.appPath + u"MiniAppQRCode"_s;
        QString file, address;
        // Each value percent-encoded: a name holding "&" or "#" must not change the link.
        auto enc = [](const QString& v) { return QString::fromLatin1(QUrl::toPercentEncoding(v)); };
        // With a receipt the scene holds three values, without one just the tenant. The commas
        // between them stay literal while one inside a value is encoded: tenant "T1", receipt "R7"
        // and user "A,B" give "T1,R7,A%2CB", which still splits into three.
        if (!aReceiveId.isEmpty()) {
            file = dir + u'/' + aReceiveId + u".jpg"_s;
            address = url + u"?appId="_s + enc(appId) + u"&page=pages/quickbuy"_s +
                      u"&scene="_s + enc(tenant) + u',' + enc(aReceiveId) + u',' +
                      enc(c.userName);
        } else {
            file = dir + u'/' + tenant + u".jpg"_s;
            address = url + u"?appId="_s + enc(appId) + u"&page=pages/index"_s + u"&scene="_s +
                      enc(tenant);
        }
        TKivBackgroundWorker::DownloadImage download;
        {
            std::lock_guard lock(settings().mutex);
            download = settings().download;
        }
        // The download runs on the worker, and the window is asked to show the file only if it
        // reports success.
        if (!download || !download(address, dir, file))
            return;
        onUiThread([file] {
            std::function<bool(const QString&)> show;
            {
                std::lock_guard lock(settings().mutex);
                show = settings().receivers.showMiniAppQRCode;
            }
            if (show)
                show(file);
        });
        pause(&Settings::afterWindowMs);
    } catch (const std::exception& e) {
        logError(u"TKivBackgroundWorker.MiniAppQRCode"_s, e);
    }
}

// Ties of scan-to-pay records to their checkouts that failed (an exception or a false
// answer): each run of item 1002 tries them again first, until the server takes them, so
// the record never stays without its checkout and the refund guard sees it.
std::mutex gUntiedMutex;
QList<QVariantMap> gUntied;

void tieMicroPays(const QVariantMap& aKeys)
{
    QList<QVariantMap> ties;
    {
        std::lock_guard lock(gUntiedMutex);
        // Takes the whole list and leaves it empty, so the lock is not held during the server
        // calls below.
        ties = std::exchange(gUntied, {});
    }
    ties << aKeys;
    QList<QVariantMap> failed;
    for (const QVariantMap& keys : std::as_const(ties)) {
        const QString where = u"TKivBackgroundWorker.SetProcessID MicroPayID="_s +
                              keys.value(u"MicroPayID"_s).toString() + u" CheckOutID="_s +
                              keys.value(u"CheckOutID"_s).toString();
        try {
            if (TMicroPayRuleClient().SetProcessID(keys.value(u"MicroPayID"_s).toString(),
                                                   keys.value(u"SupplentID"_s).toString(),
                                                   keys.value(u"CheckOutID"_s).toString()))
                continue;
            logInfo(where + u" 未成功, 下次再试"_s);
        } catch (const std::exception& e) {
            logError(where, e);
        }
        failed << keys;
    }
    std::lock_guard lock(gUntiedMutex);
    // Failed ties go back in front of anything added meanwhile, which keeps the oldest first: if X
    // was left over and Y is new and both fail, the next run tries X, then Y, then its own.
    gUntied = failed + gUntied;
}

// A map without "MsgId", or with one that is not a number, raises an exception, which run() logs
// before it takes the next item.
int messageId(const Item& aItem)
{
    const QVariant id = aItem.keyed ? aItem.data.toMap().value(u"MsgId"_s) : aItem.data;
    bool ok = false;
    const int value = id.toInt(&ok);
    if (!ok)
        throw Exception(u"TOmniValue cannot be converted to int64"_s);
    return value;
}

// Runs one item; its message id, or 0 when the item could not be read.
int dispatch(const Item& aItem)
{
    const int id = messageId(aItem);
    const bool needsKeys = id == 1001 || id == 1002 || id == 1003 || id == 1007 || id == 1008;
    // These items take their input from the map, so a bare id is rejected here instead of running
    // with empty values.
    if (needsKeys && !aItem.keyed)
        throw Exception(u"TOmniValue does not contain an array"_s);
    const Context& c = *aItem.context;
    // For a bare id this is an empty map, which is how a plain 1000 reaches updateWorkerState
    // below; a map with either retry key repeats just the refused updates.
    const QVariantMap keys = aItem.data.toMap();
    switch (id) {
    case 1000:
        retryStates(c, keys);
        if (!keys.contains(u"RetryRoomIDs"_s) && !keys.contains(u"RetryHandBrandIDs"_s))
            updateWorkerState(c);
        break;
    case 1001: {
        // The readable checkout log reads the station's lists and journal: the user-interface
        // thread writes it, with the function the checkout installed; failures are swallowed.
        std::function<void(const QVariantMap&)> log;
        {
            std::lock_guard lock(settings().mutex);
            log = settings().checkoutLog;
        }
        if (log)
            onUiThread([log, keys] {
                // Caught here because this runs later from the event loop, where the handler in
                // run() no longer covers it.
                try {
                    log(keys);
                } catch (const std::exception& e) {
                    logError(u"TKivBackgroundWorker.AnalyseCheckoutLog"_s, e);
                }
            });
        break;
    }
    case 1002:
        tieMicroPays(keys);
        break;
    case 1003:
        autoCloseAwoke(c, keys.value(u"CheckOutID"_s).toString());
        break;
    case 1005: {
        pause(&Settings::beforeBoardMs);
        const TRoomBoardRead read = TRoomBoardFeed::Read(c.shopID);
        // Queued before run() queues requestDone, so the board data is handed over before the
        // pending count drops.
        onUiThread([read] { handOverBoard(read); });
        break;
    }
    case 1006:
        processUpdateReportFile(c);
        break;
    case 1007: {
        const TFastRoomFilter filter =
            keys.value(u"RoomFastFilterStateData"_s).value<TFastRoomFilter>();
        // readFast has already queued the install, so this notification comes after it and the
        // receiver finds the new list in place. A failed read notifies nobody.
        if (readFast(c.shopID, filter))
            onUiThread([] { fastRoomDataChanged(); });
        break;
    }
    case 1008:
        miniAppQRCode(c, keys.value(u"ReceiveId"_s).toString());
        break;
    default:
        break;
    }
    return id;
}

void requestDone(int aResult)
{
    if (!gEngine || aResult != 1005)
        return;
    // The check for a positive count keeps it from going below zero when a keyed item carries the
    // id 1005, because keyed items were never counted.
    auto it = gEngine->pending.find(1005);
    if (it != gEngine->pending.end() && it.value() > 0)
        --it.value();
}

void Engine::run()
{
    for (;;) {
        Item item;
        {
            std::unique_lock lock(m_mutex);
            // The predicate also covers an item posted before the wait began and wake-ups without
            // cause. Stopping is tested before the queue is read, so waiting items do not run
            // during shutdown.
            m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            if (m_stopping)
                return;
            item = std::move(m_queue.front());
            m_queue.pop_front();
        }
        int result = 0;
        try {
            result = dispatch(item);
        } catch (const std::exception& e) {
            logError(u"TKivBackgroundWorker "_s, e);
            // A 1005 that could not be read still frees its place.
            result = item.keyed ? 0 : item.data.toInt();
        }
        // Sent after failures too; without it a 1005 that threw would stay counted, and two of
        // them would block all further board reads.
        QMetaObject::invokeMethod(
            this, [result] { requestDone(result); }, Qt::QueuedConnection);
    }
}

} // namespace
} // namespace bw

void TKivBackgroundWorker::SetCheckoutLog(std::function<void(const QVariantMap&)> aLog)
{
    std::lock_guard lock(bw::settings().mutex);
    bw::settings().checkoutLog = std::move(aLog);
}

void TKivBackgroundWorker::InitBackgroundWork()
{
    if (!bw::gEngine)
        bw::gEngine = new bw::Engine;
}

void TKivBackgroundWorker::CleanBackgroundWork()
{
    bw::Engine* engine = bw::gEngine;
    if (!engine)
        return;
    // Stop first: the running item may still use gEngine for a pause or a queued call, so the
    // pointer is cleared and the object deleted once the thread has ended.
    engine->stop();
    bw::gEngine = nullptr;
    delete engine;
}

bool TKivBackgroundWorker::IsRunning()
{
    return bw::gEngine != nullptr;
}

void TKivBackgroundWorker::Schedule(int pvMsgId)
{
    if (!bw::gEngine)
        return;
    if (pvMsgId == 1005) {
        int& count = bw::gEngine->pending[1005];
        // At most two board reads are outstanding, normally one running and one waiting. Calls one
        // and two raise the count to 1 and 2, and a third is dropped. The waiting read starts
        // after the running one and so still picks up changes made in the meantime.
        if (count > 1)
            return;
        ++count;
    }
    bw::gEngine->post({QVariant(pvMsgId), false, bw::contextNow()});
}

void TKivBackgroundWorker::GetJsonRoomData()
{
    Schedule(1005);
}

void TKivBackgroundWorker::Schedule(int pvMsgId, const QVariantMap& pvData)
{
    Q_UNUSED(pvMsgId);
    if (bw::gEngine)
        bw::gEngine->post({QVariant(pvData), true, bw::contextNow()});
}

void TKivBackgroundWorker::UpdateBaseDataAndParameter()
{
    std::function<void(bool)> handler;
    {
        std::lock_guard lock(bw::settings().mutex);
        handler = bw::settings().onUpdateBaseDataAndParameter;
    }
    // Runs at once on the caller's thread, not through the queue, and works without an engine.
    if (handler)
        handler(true);
}

void TKivBackgroundWorker::SetOnUpdateBaseDataAndParameter(std::function<void(bool)> aHandler)
{
    std::lock_guard lock(bw::settings().mutex);
    bw::settings().onUpdateBaseDataAndParameter = std::move(aHandler);
}

void TKivBackgroundWorker::GetJsonRoomFastData(const TFastRoomFilter& FastRoomFilter)
{
    // Does not use the queue: the caller waits for the server's answer. The fastRoomDataChanged
    // receiver is not called on this path.
    bw::readFast(gShopID, FastRoomFilter);
}

void TKivBackgroundWorker::SetReceivers(TKivWorkerReceivers aReceivers)
{
    std::lock_guard lock(bw::settings().mutex);
    bw::settings().receivers = std::move(aReceivers);
}

void TKivBackgroundWorker::SetDownMiniAppQRCodeImg(DownloadImage aDownload)
{
    std::lock_guard lock(bw::settings().mutex);
    bw::settings().download = std::move(aDownload);
}

void TKivBackgroundWorker::SetAppPath(const QString& aAppPath)
{
    std::lock_guard lock(bw::settings().mutex);
    // Applies to items scheduled from now on; those already queued carry the folder from their own
    // context.
    bw::settings().appPath = aAppPath;
}

void TKivBackgroundWorker::SetPauses(int aBeforeBoardMs, int aAfterWindowMs, int aBetweenFilesMs)
{
    std::lock_guard lock(bw::settings().mutex);
    bw::settings().beforeBoardMs = aBeforeBoardMs;
    bw::settings().afterWindowMs = aAfterWindowMs;
    bw::settings().betweenFilesMs = aBetweenFilesMs;
}

void TKivBackgroundWorker::SetBeforeTemplateCommit(std::function<void(QSaveFile&)> aHook)
{
    std::lock_guard lock(bw::settings().mutex);
    bw::settings().beforeCommit = std::move(aHook);
}

int TKivBackgroundWorker::PendingCount(int aMsgId)
{
    // value() returns 0 for an id that was never counted and, unlike operator[], adds no entry.
    return bw::gEngine ? bw::gEngine->pending.value(aMsgId) : 0;
}

QString TKivBackgroundWorker::CheckTemplateTarget(const QString& aFilePath,
                                                  const QString& aFileName)
{
    // Backslashes are turned into slashes first, so "..\x" is split and judged like "../x".
    const QString path = bw::slashes(aFilePath);
    const QString name = bw::slashes(aFileName);
    const QString unsafe = u"文件路径不在程序目录内"_s;
    if (name.isEmpty() || name.contains(u'/') || name.contains(u':'))
        return unsafe;
    // The colon test also catches drive forms such as "C:x", which are not absolute. An empty path
    // passes and means the program folder itself.
    if (path.startsWith(u'/') || path.contains(u':') || QDir::isAbsolutePath(path))
        return unsafe;
    // Compares whole parts, so "a..b" is allowed and "Report/../" is not. Path and name are joined
    // as they stand, so a non-empty path should already end with a slash, as
    // processUpdateReportFile arranges.
    for (const QString& part : QString(path + name).split(u'/'))
        if (part == u".."_s)
            return unsafe;
    const QString lower = name.toLower();
    if (!lower.endsWith(u".frf"_s) && !lower.endsWith(u".fr3"_s))
        return u"不是报表模板文件"_s;
    return QString();
}

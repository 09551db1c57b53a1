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

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

using namespace Qt::StringLiterals;

QString gLastRoomRefreshTime;

namespace {

// What an item reads of the station, taken when it is scheduled: the worker never reads the
// process-wide variables the user-interface thread writes.
struct BwContext
{
    QString shopID;
    QString userName;
    QString appPath;
    TShopWorkerQueueParameter shop;
};

struct BwItem
{
    QVariant data;
    bool keyed = false;
    std::shared_ptr<const BwContext> context;
};

struct BwSettings
{
    std::mutex mutex;
    TKivWorkerReceivers receivers;
    TKivBackgroundWorker::DownloadImage download;
    std::function<void(bool)> onUpdateBaseDataAndParameter;
    std::function<void(QSaveFile&)> beforeCommit;
    QString appPath;
    int beforeBoardMs = 500;
    int afterWindowMs = 300;
    int betweenFilesMs = 1000;
};

BwSettings& bwSettings()
{
    static BwSettings s;
    return s;
}

// The worker: its thread, its queue, and (on the user-interface thread) the pending counts.
class BwEngine : public QObject
{
public:
    BwEngine() { m_thread = std::thread([this] { run(); }); }
    ~BwEngine() override { stop(); }

    void post(BwItem item)
    {
        {
            std::lock_guard lock(m_mutex);
            if (m_stopping)
                return;
            m_queue.push_back(std::move(item));
        }
        m_wake.notify_one();
    }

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
        std::unique_lock lock(m_mutex);
        m_wake.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_stopping; });
    }

    QHash<int, int> pending; // user-interface thread only

private:
    void run();

    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<BwItem> m_queue;
    bool m_stopping = false;
};

BwEngine* gBwEngine = nullptr;

QString bwAppPath(const QString& aAppPath)
{
    QString path = aAppPath.isEmpty() ? QCoreApplication::applicationDirPath() : aAppPath;
    if (!path.endsWith(u'/'))
        path += u'/';
    return path;
}

std::shared_ptr<const BwContext> bwContextNow()
{
    auto c = std::make_shared<BwContext>();
    c->shopID = gShopID;
    c->userName = gUserName;
    c->shop = gShopWorkerQueueParameter;
    std::lock_guard lock(bwSettings().mutex);
    c->appPath = bwAppPath(bwSettings().appPath);
    return c;
}

QString bwErrorText(const std::exception& e)
{
    if (const auto* k = dynamic_cast<const Exception*>(&e))
        return k->message();
    return QString::fromUtf8(e.what());
}

void bwLogError(const QString& aWhere, const std::exception& e)
{
    TKivLogger::Log(SynLogLevel::sllError, aWhere + bwErrorText(e));
}

void bwLogInfo(const QString& aText)
{
    TKivLogger::Log(SynLogLevel::sllInfo, aText);
}

int bwSetting(int BwSettings::*aMember)
{
    std::lock_guard lock(bwSettings().mutex);
    return bwSettings().*aMember;
}

void bwPause(int BwSettings::*aMember)
{
    if (gBwEngine)
        gBwEngine->pause(bwSetting(aMember));
}

// Runs f on the user-interface thread, later; nothing when the worker has gone.
void bwOnUiThread(std::function<void()> f)
{
    if (gBwEngine)
        QMetaObject::invokeMethod(gBwEngine, std::move(f), Qt::QueuedConnection);
}

bool bwIsUiThread()
{
    return gBwEngine ? QThread::currentThread() == gBwEngine->thread()
                     : QThread::currentThread() == QCoreApplication::instance()->thread();
}

// Hands a board read to the user-interface side; installs it there when nobody takes it.
void bwHandOverBoard(const TRoomBoardRead& aRead)
{
    std::function<void(const TRoomBoardRead&)> take;
    {
        std::lock_guard lock(bwSettings().mutex);
        take = bwSettings().receivers.boardRead;
    }
    if (take) {
        take(aRead);
    } else if (aRead.ok) {
        gLastRoomRefreshTime = aRead.refreshTime;
        if (CdsDSSM)
            CdsDSSM->cdsJsonRoom->SetData(OleVariant(aRead.packet));
    }
}

void bwFastRoomDataChanged()
{
    std::function<void(const QString&)> tell;
    {
        std::lock_guard lock(bwSettings().mutex);
        tell = bwSettings().receivers.fastRoomDataChanged;
    }
    if (tell)
        tell(gLastRoomRefreshTime);
}

void bwInstallFast(const QString& aRefreshTime, const OleVariant& aData, bool aActive)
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
bool bwReadFast(const QString& aShopID, const TFastRoomFilter& aFilter)
{
    try {
        QString json, time;
        {
            TRoomRuleClient proxy;
            json = proxy.GetFastRoomJsonByShopID(aShopID, aFilter.States, aFilter.RoomTypeIds,
                                                 aFilter.FloorAutoIds, aFilter.RoomAmounts);
            time = proxy.GetFastLastFreshTimeByShopID(aShopID);
        }
        TClientDataSet tmp;
        TJSONDB::JsonToClientDataSet(json, tmp);
        const bool active = tmp.Active();
        const OleVariant data = active ? tmp.Data() : OleVariant();
        if (bwIsUiThread())
            bwInstallFast(time, data, active);
        else
            bwOnUiThread([time, data, active] { bwInstallFast(time, data, active); });
        return true;
    } catch (const std::exception& e) {
        bwLogError(u"TKivBackgroundWorker.GetJsonRoomFastData"_s, e);
        return false;
    }
}

void bwUpdateWorkerState(const BwContext& c)
{
    try {
        TWorkerQueueRuleClient proxy;
        proxy.UpdateWorkerOverTimeByStartDateTime(c.shopID);
        proxy.UpdateWorkerByDate(Clock::currentDateTime().toString(u"hh:mm:ss"_s), c.shopID);
        if (proxy.UpdateWorkerQueue(c.shopID) && c.shop.IsUseTheWatch)
            proxy.UpdateWorkerByDate(Clock::currentDateTime().toString(u"hh:mm:ss"_s), c.shopID);
    } catch (const std::exception& e) {
        bwLogError(u"TKivBackgroundWorker.UpdateWorkerState"_s, e);
    }
}

void bwAutoCloseAwoke(const BwContext& c, const QString& aCheckOutID)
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
        bwLogError(u"TKivBackgroundWorker.AutoCloseAwoke"_s, e);
    }
}

QString bwSlashes(QString aPath)
{
    aPath.replace(u'\\', u'/');
    return aPath;
}

void bwProcessUpdateReportFile(const BwContext& c)
{
    const QString prefix = u"报表文件升级："_s;
    try {
        const QString computeId = TKivSystem::PowerEncry(
            TKivSystem::GetSerialNumber(c.appPath), TKivAppInfo(c.appPath).SettingsCipherKey());
        TUpdateReportFileRuleClient proxy;
        TClientDataSet waiting;
        waiting.SetData(proxy.GetWaitForUpdateListByComputeId(computeId));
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
            QString path = bwSlashes(row.FieldValue(u"F_FILEPATH").toString());
            if (!path.isEmpty() && !path.endsWith(u'/'))
                path += u'/';
            bwLogInfo(prefix + name + u" 索引["_s + row.FieldValue(u"F_INDEX").toString() +
                      u"]"_s);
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
                kept = QDir().mkpath(bakDir) && QFile::copy(target, bakDir + bakName);
                if (kept)
                    bwLogInfo(prefix + name + u" 备份为["_s + bakName + u"]"_s);
            }
            // The old file stays until the new one is complete: QSaveFile replaces it whole.
            bool saved = false;
            if (kept && QDir().mkpath(QFileInfo(target).absolutePath())) {
                QSaveFile out(target);
                const QByteArray bytes = row.FieldValue(u"F_FILE").toBytes();
                std::function<void(QSaveFile&)> hook;
                {
                    std::lock_guard lock(bwSettings().mutex);
                    hook = bwSettings().beforeCommit;
                }
                if (out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size()) {
                    if (hook)
                        hook(out);
                    saved = out.commit();
                }
            }
            if (saved) {
                proxy.MarkFileIsDownLoaded(id);
                bwLogInfo(prefix + name + u" 升级成功"_s);
            } else {
                bwLogInfo(prefix + name + u" 替换失败"_s);
            }
            bwPause(&BwSettings::betweenFilesMs);
        }
    } catch (const std::exception& e) {
        bwLogError(u"TKivBackgroundWorker.ProcessUpdateReportFile"_s, e);
    }
}

void bwMiniAppQRCode(const BwContext& c, const QString& aReceiveId)
{
    try {
        const QString url = c.shop.WeMiniQrCodeUrl;
        const QString appId = c.shop.WeMiniAPPID;
        const QString tenant = c.shop.OnlineDestineTenantCode;
        if (url.isEmpty() || appId.isEmpty() || tenant.isEmpty())
            return;
        const QString dir = c.appPath + u"MiniAppQRCode"_s;
        QString file, address;
        if (!aReceiveId.isEmpty()) {
            file = dir + u'/' + aReceiveId + u".jpg"_s;
            address = url + u"?appId="_s + appId + u"&page=pages/quickbuy"_s + u"&scene="_s +
                      tenant + u',' + aReceiveId + u',' + c.userName;
        } else {
            file = dir + u'/' + tenant + u".jpg"_s;
            address = url + u"?appId="_s + appId + u"&page=pages/index"_s + u"&scene="_s + tenant;
        }
        TKivBackgroundWorker::DownloadImage download;
        {
            std::lock_guard lock(bwSettings().mutex);
            download = bwSettings().download;
        }
        if (!download || !download(address, dir, file))
            return;
        bwOnUiThread([file] {
            std::function<bool(const QString&)> show;
            {
                std::lock_guard lock(bwSettings().mutex);
                show = bwSettings().receivers.showMiniAppQRCode;
            }
            if (show)
                show(file);
        });
        bwPause(&BwSettings::afterWindowMs);
    } catch (const std::exception&) {
    }
}

int bwMessageId(const BwItem& aItem)
{
    const QVariant id = aItem.keyed ? aItem.data.toMap().value(u"MsgId"_s) : aItem.data;
    bool ok = false;
    const int value = id.toInt(&ok);
    if (!ok)
        throw Exception(u"TOmniValue cannot be converted to int64"_s);
    return value;
}

// Runs one item; its message id, or 0 when the item could not be read.
int bwDispatch(const BwItem& aItem)
{
    const int id = bwMessageId(aItem);
    const bool needsKeys = id == 1001 || id == 1002 || id == 1003 || id == 1007 || id == 1008;
    if (needsKeys && !aItem.keyed)
        throw Exception(u"TOmniValue does not contain an array"_s);
    const BwContext& c = *aItem.context;
    const QVariantMap keys = aItem.data.toMap();
    switch (id) {
    case 1000:
        bwUpdateWorkerState(c);
        break;
    case 1001:
        // The readable checkout log belongs to the order entry, which is not here yet.
        break;
    case 1002:
        try {
            TMicroPayRuleClient().SetProcessID(keys.value(u"MicroPayID"_s).toString(),
                                               keys.value(u"SupplentID"_s).toString(),
                                               keys.value(u"CheckOutID"_s).toString());
        } catch (const std::exception&) {
        }
        break;
    case 1003:
        bwAutoCloseAwoke(c, keys.value(u"CheckOutID"_s).toString());
        break;
    case 1005: {
        bwPause(&BwSettings::beforeBoardMs);
        const TRoomBoardRead read = TRoomBoardFeed::Read(c.shopID);
        bwOnUiThread([read] { bwHandOverBoard(read); });
        break;
    }
    case 1006:
        bwProcessUpdateReportFile(c);
        break;
    case 1007: {
        const TFastRoomFilter filter =
            keys.value(u"RoomFastFilterStateData"_s).value<TFastRoomFilter>();
        if (bwReadFast(c.shopID, filter))
            bwOnUiThread([] { bwFastRoomDataChanged(); });
        break;
    }
    case 1008:
        bwMiniAppQRCode(c, keys.value(u"ReceiveId"_s).toString());
        break;
    default:
        break;
    }
    return id;
}

void bwRequestDone(int aResult)
{
    if (!gBwEngine || aResult != 1005)
        return;
    auto it = gBwEngine->pending.find(1005);
    if (it != gBwEngine->pending.end() && it.value() > 0)
        --it.value();
}

void BwEngine::run()
{
    for (;;) {
        BwItem item;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            if (m_stopping)
                return;
            item = std::move(m_queue.front());
            m_queue.pop_front();
        }
        int result = 0;
        try {
            result = bwDispatch(item);
        } catch (const std::exception& e) {
            bwLogError(u"TKivBackgroundWorker "_s, e);
            // A 1005 that could not be read still frees its place.
            result = item.keyed ? 0 : item.data.toInt();
        }
        QMetaObject::invokeMethod(this, [result] { bwRequestDone(result); },
                                  Qt::QueuedConnection);
    }
}

} // namespace

void TKivBackgroundWorker::InitBackgroundWork()
{
    if (!gBwEngine)
        gBwEngine = new BwEngine;
}

void TKivBackgroundWorker::CleanBackgroundWork()
{
    BwEngine* engine = gBwEngine;
    if (!engine)
        return;
    engine->stop();
    gBwEngine = nullptr;
    delete engine;
}

bool TKivBackgroundWorker::IsRunning()
{
    return gBwEngine != nullptr;
}

void TKivBackgroundWorker::Schedule(int pvMsgId)
{
    if (!gBwEngine)
        return;
    if (pvMsgId == 1005) {
        int& count = gBwEngine->pending[1005];
        if (count > 1)
            return;
        ++count;
    }
    gBwEngine->post({QVariant(pvMsgId), false, bwContextNow()});
}

void TKivBackgroundWorker::Schedule(int pvMsgId, const QVariantMap& pvData)
{
    Q_UNUSED(pvMsgId);
    if (gBwEngine)
        gBwEngine->post({QVariant(pvData), true, bwContextNow()});
}

void TKivBackgroundWorker::UpdateBaseDataAndParameter()
{
    std::function<void(bool)> handler;
    {
        std::lock_guard lock(bwSettings().mutex);
        handler = bwSettings().onUpdateBaseDataAndParameter;
    }
    if (handler)
        handler(true);
}

void TKivBackgroundWorker::SetOnUpdateBaseDataAndParameter(std::function<void(bool)> aHandler)
{
    std::lock_guard lock(bwSettings().mutex);
    bwSettings().onUpdateBaseDataAndParameter = std::move(aHandler);
}

void TKivBackgroundWorker::GetJsonRoomFastData(const TFastRoomFilter& FastRoomFilter)
{
    bwReadFast(gShopID, FastRoomFilter);
}

void TKivBackgroundWorker::SetReceivers(TKivWorkerReceivers aReceivers)
{
    std::lock_guard lock(bwSettings().mutex);
    bwSettings().receivers = std::move(aReceivers);
}

void TKivBackgroundWorker::SetDownMiniAppQRCodeImg(DownloadImage aDownload)
{
    std::lock_guard lock(bwSettings().mutex);
    bwSettings().download = std::move(aDownload);
}

void TKivBackgroundWorker::SetAppPath(const QString& aAppPath)
{
    std::lock_guard lock(bwSettings().mutex);
    bwSettings().appPath = aAppPath;
}

void TKivBackgroundWorker::SetPauses(int aBeforeBoardMs, int aAfterWindowMs, int aBetweenFilesMs)
{
    std::lock_guard lock(bwSettings().mutex);
    bwSettings().beforeBoardMs = aBeforeBoardMs;
    bwSettings().afterWindowMs = aAfterWindowMs;
    bwSettings().betweenFilesMs = aBetweenFilesMs;
}

void TKivBackgroundWorker::SetBeforeTemplateCommit(std::function<void(QSaveFile&)> aHook)
{
    std::lock_guard lock(bwSettings().mutex);
    bwSettings().beforeCommit = std::move(aHook);
}

int TKivBackgroundWorker::PendingCount(int aMsgId)
{
    return gBwEngine ? gBwEngine->pending.value(aMsgId) : 0;
}

QString TKivBackgroundWorker::CheckTemplateTarget(const QString& aFilePath,
                                                  const QString& aFileName)
{
    const QString path = bwSlashes(aFilePath);
    const QString name = bwSlashes(aFileName);
    const QString unsafe = u"文件路径不在程序目录内"_s;
    if (name.isEmpty() || name.contains(u'/') || name.contains(u':'))
        return unsafe;
    if (path.startsWith(u'/') || path.contains(u':') || QDir::isAbsolutePath(path))
        return unsafe;
    for (const QString& part : QString(path + name).split(u'/'))
        if (part == u".."_s)
            return unsafe;
    const QString lower = name.toLower();
    if (!lower.endsWith(u".frf"_s) && !lower.endsWith(u".fr3"_s))
        return u"不是报表模板文件"_s;
    return QString();
}

#include "ConnectionPool.h"

#include "Exception.h"
#include "IniFile.h"
#include "Kiv.Logger.h"
#include "KivAppInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutexLocker>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <optional>
#include <utility>

#include <sys/resource.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// While the server is away every maintenance pass (one a second) logs the
// same error lines; written each time they would push everything else out of
// the log. A line is written the first time; its repeats within a minute are
// counted and written as one line when the minute is over or when the link
// comes back.
class RepeatFold
{
public:
    // The text to write for line now, or nothing while it is a repeat.
    std::optional<QString> take(const QString& line, const QDateTime& now)
    {
        std::lock_guard lock(m_mutex);
        auto it = m_lines.find(line);
        if (it == m_lines.end()) {
            if (m_lines.size() >= kLinesKept)
                m_lines.clear();
            m_lines.insert(line, {now, 0});
            return line;
        }
        const qint64 since = it->written.secsTo(now);
        // A clock set back counts as the minute being over.
        if (since >= 0 && since < kWindowSecs) {
            ++it->repeats;
            return std::nullopt;
        }
        const int repeats = it->repeats;
        *it = {now, 0};
        return repeats > 0 ? repeatedText(line, repeats + 1) : line;
    }
    // The repeats not yet written, each as one line; forgets every line.
    QStringList flush()
    {
        std::lock_guard lock(m_mutex);
        QStringList lines;
        for (auto it = m_lines.cbegin(); it != m_lines.cend(); ++it) {
            if (it->repeats > 0)
                lines << repeatedText(it.key(), it->repeats);
        }
        m_lines.clear();
        return lines;
    }

    static QString repeatedText(const QString& line, int count)
    {
        return line + u" …(重复 "_s + QString::number(count) + u" 次)"_s;
    }

private:
    struct Seen
    {
        QDateTime written;
        int repeats = 0;
    };
    static constexpr qint64 kWindowSecs = 60;
    static constexpr qsizetype kLinesKept = 64;
    std::mutex m_mutex;
    QHash<QString, Seen> m_lines;
};

} // namespace

struct PoolShared
{
    QRecursiveMutex lock;
    QSemaphore semaphore;
    RepeatFold fold;
};

namespace {

qint64 steadyMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

class TConnectionModule
{
public:
    TConnectionModule(std::shared_ptr<PoolShared> shared, std::unique_ptr<RpcTransport> transport)
        : CriticalSection(std::move(shared)),
          FSQLConnection(std::make_unique<RpcClient>(std::move(transport))),
          FLastAccess(steadyMs())
    {
    }
    ~TConnectionModule() { FSQLConnection->close(); }

    std::shared_ptr<PoolShared> CriticalSection; // the pool's lock and semaphore, shared
    std::unique_ptr<RpcClient> FSQLConnection;
    int FRefCount = 0;
    // On the steady clock (ms): idle times must not jump when the station's
    // clock is set to the server's at start-up, and reading the wall clock
    // on every give-back costs a time-zone check.
    qint64 FLastAccess;
};

namespace {

std::mutex g_logMutex;
TFixedConnectionPool::LogFunction g_log;

void writeLine(SynLogLevel level, const QString& line)
{
    TFixedConnectionPool::LogFunction log;
    {
        std::lock_guard lock(g_logMutex);
        log = g_log;
    }
    if (log)
        log(line);
    else
        TKivLogger::Log(level, line);
}

// Lines of the pool's ordinary course (a borrow, a new or dropped connection)
// go at the information level, written only with the Debug file; the error
// level is for a link that failed, and its repeats are folded.
void poolLog(PoolShared& shared, const QString& line, SynLogLevel level = SynLogLevel::sllInfo)
{
    if (level == SynLogLevel::sllInfo) {
        writeLine(level, line);
    } else if (const std::optional<QString> text =
                   shared.fold.take(line, Clock::currentDateTime())) {
        writeLine(level, *text);
    }
}

// The link came back: the repeats counted so far are written now, so the log
// shows how long the outage lasted, and a next outage is written afresh.
void flushRepeats(PoolShared& shared)
{
    for (const QString& line : shared.fold.flush())
        writeLine(SynLogLevel::sllError, line);
}

void addRef(TConnectionModule* m)
{
    QMutexLocker lock(&m->CriticalSection->lock);
    ++m->FRefCount;
}

// A give-back counts as the connection's last access, unless it ends a
// probe: probing is no use of the connection.
void release(TConnectionModule* m, bool isUse = true)
{
    const std::shared_ptr<PoolShared> shared = m->CriticalSection;
    int count = 0;
    {
        QMutexLocker lock(&shared->lock);
        count = --m->FRefCount;
        if (count == 0)
            delete m;
        else if (isUse)
            m->FLastAccess = steadyMs();
    }
    if (count == 1)
        shared->semaphore.release();
}

qint64 idleMs(const TConnectionModule* m)
{
    return steadyMs() - m->FLastAccess;
}

} // namespace

void TDSPoolConfig::ReadConfig(const QString& appDir, const QString& server)
{
    const QDir dir(appDir);
    const QString systemIni = dir.filePath(u"System.ini"_s);
    if (!QFile::exists(systemIni))
        throw EConnPoolException(u"配置文件不存在 System.ini, 连接失败"_s);
    const TIniFile ini(systemIni);
    DSUserName = ini.ReadString(u"DataSnap"_s, u"UserName"_s, QString());
    DSPassword = ini.ReadString(u"DataSnap"_s, u"Password"_s, QString());
    // A setting of 0 or less is the default; one above its bound is the bound: a pool of
    // thousands of slots, or a maintenance pass that never comes, helps no station.
    const auto bounded = [&ini](const QString& aKey, int aDefault, int aMost) {
        const int value = ini.ReadInteger(u"DataSnap"_s, aKey, aDefault);
        return value <= 0 ? aDefault : std::min(value, aMost);
    };
    CleanupTimeout = bounded(u"CleanupTimeout"_s, 60000, MostCleanupTimeout);
    ExpireTimeout = bounded(u"ExpireTimeout"_s, 1000, MostExpireTimeout);
    MaximumItems = bounded(u"MaximumItems"_s, 50, MostItems);
    CallTimeout = ini.ReadInteger(u"DataSnap"_s, u"CallTimeout"_s, 30000);
    AnswerCheck = ini.ReadInteger(u"DataSnap"_s, u"AnswerCheck"_s, 2000);
    UseTLS = ini.ReadInteger(u"DataSnap"_s, u"TLS"_s, 1) == 1;
    TLSCAFile = ini.ReadString(u"DataSnap"_s, u"TLSCAFile"_s, QString());
    TLSFingerprint = ini.ReadString(u"DataSnap"_s, u"TLSFingerprint"_s, QString()).trimmed();
    if (!TLSCAFile.isEmpty() && QFileInfo(TLSCAFile).isRelative())
        TLSCAFile = dir.filePath(TLSCAFile);
    Server = server;

    QFile connection(dir.filePath(u"dsDataBase.Connection"_s));
    if (!connection.open(QIODevice::ReadOnly))
        throw EConnPoolException(u"配置文件不存在 dsDataBase.Connection, 连接失败"_s);
    QString port;
    while (!connection.atEnd()) {
        const QString line = QString::fromLatin1(connection.readLine()).trimmed();
        const qsizetype eq = line.indexOf(u'=');
        if (eq > 0 && line.left(eq).trimmed().compare(u"Port"_s, Qt::CaseInsensitive) == 0) {
            port = line.mid(eq + 1).trimmed();
            break;
        }
    }
    if (port.isEmpty())
        throw EConnPoolException(u"配置文件 dsDataBase.Connection 不存在 Port 设置项, 连接失败"_s);
    bool ok = false;
    const uint value = port.toUInt(&ok);
    Port = ok && value <= 65535 ? quint16(value) : quint16(211);
}

RpcClientSettings TDSPoolConfig::clientSettings() const
{
    RpcClientSettings s;
    s.host = Server;
    s.port = Port;
    s.user = DSUserName;
    s.password = DSPassword;
    s.connectTimeoutMs = PoolConnectTimeoutMs;
    s.callTimeoutMs = CallTimeout > 0 ? CallTimeout : 30000;
    s.answerCheckMs = qMax(0, AnswerCheck);
    s.tls.enabled = UseTLS;
    s.tls.caFile = TLSCAFile;
    s.tls.pinnedSha256 = TLSFingerprint;
    return s;
}

TransportFactory tcpTransportFactory(RpcClientSettings settings)
{
    return [settings] { return std::make_unique<RpcTcpTransport>(settings); };
}

IConnection::IConnection(TConnectionModule* module) : m_module(module)
{
    addRef(m_module);
}

IConnection::IConnection(const IConnection& other) : m_module(other.m_module)
{
    if (m_module)
        addRef(m_module);
}

IConnection::IConnection(IConnection&& other) noexcept : m_module(other.m_module)
{
    other.m_module = nullptr;
}

IConnection& IConnection::operator=(IConnection other) noexcept
{
    swap(other);
    return *this;
}

IConnection::~IConnection()
{
    if (m_module)
        release(m_module);
}

RpcClient& IConnection::Connection() const
{
    return *m_module->FSQLConnection;
}

int IConnection::GetRefCount() const
{
    QMutexLocker lock(&m_module->CriticalSection->lock);
    return m_module->FRefCount;
}

qint64 IConnection::IdleMs() const
{
    QMutexLocker lock(&m_module->CriticalSection->lock);
    return idleMs(m_module);
}

TDateTime IConnection::GetLastAccess() const
{
    QMutexLocker lock(&m_module->CriticalSection->lock);
    return TDateTime(Clock::now().value() - double(idleMs(m_module)) / 86400000.0);
}

TFixedConnectionPool::TFixedConnectionPool(const QString& HostName, const QString& User,
                                           const QString& PassWord, quint16 Port, int PoolSize,
                                           int CheckDelaySec, int CleanUpDelaySec, int Timeoutms,
                                           TransportFactory factory)
    : m_shared(std::make_shared<PoolShared>()), m_station(std::make_shared<RpcStation>()),
      FPoolSize(qMax(1, PoolSize)), FTimeout(Timeoutms), FHostName(HostName), FUser(User),
      FPassWord(PassWord), FPort(Port), m_factory(std::move(factory))
{
    m_shared->semaphore.release(FPoolSize);
    FPool.resize(size_t(FPoolSize));
    if (!m_factory) {
        TDSPoolConfig config;
        config.Server = FHostName;
        config.Port = FPort;
        config.DSUserName = FUser;
        config.DSPassword = FPassWord;
        m_factory = tcpTransportFactory(config.clientSettings());
    }
    CleanupThread = std::thread([this, CheckDelaySec, CleanUpDelaySec] {
        cleanupThread(CheckDelaySec, CleanUpDelaySec);
    });
}

TFixedConnectionPool::~TFixedConnectionPool()
{
    {
        std::lock_guard lock(m_wakeMutex);
        m_terminated = true;
    }
    m_wake.notify_all();
    // Waiting for the thread means no pass can start on a pool half gone.
    if (CleanupThread.joinable())
        CleanupThread.join();
    endLogin();
    QMutexLocker lock(&m_shared->lock);
    for (IConnection& slot : FPool)
        slot.reset();
}

void TFixedConnectionPool::SetLogFunction(LogFunction log)
{
    std::lock_guard lock(g_logMutex);
    g_log = std::move(log);
}

IConnection TFixedConnectionPool::newConnection()
{
    IConnection c(new TConnectionModule(m_shared, m_factory()));
    c.Connection().setStation(m_station);
    return c;
}

void TFixedConnectionPool::endLogin()
{
    if (!m_station->hasLogin())
        return;
    m_station->endLogin();
    // Any call carries the end; the probe's changes nothing.
    const auto tell = [](RpcClient& c) {
        try {
            c.call(u"DSAdmin.GetPlatformName"_s, {}, PoolConnectTimeoutMs);
        } catch (const std::exception&) {
            // A server that went away has no login to end; one that is slow forgets it once
            // it lies unused long enough.
        }
    };
    // A free open connection, borrowed like the probe of a maintenance pass so that nobody
    // is handed it meanwhile; without one, a connection of its own.
    IConnection carrier;
    if (m_shared->semaphore.tryAcquire()) {
        {
            QMutexLocker lock(&m_shared->lock);
            for (IConnection& slot : FPool) {
                if (slot && slot.GetRefCount() == 1 && slot.Connection().isOpen()) {
                    carrier = slot;
                    break;
                }
            }
        }
        if (carrier) {
            tell(carrier.Connection());
            release(std::exchange(carrier.m_module, nullptr), false);
            return;
        }
        m_shared->semaphore.release();
    }
    try {
        RpcClient own(m_factory());
        own.setStation(m_station);
        own.open();
        tell(own);
    } catch (const std::exception&) {
        // Not reachable: nothing to end.
    }
}

IConnection TFixedConnectionPool::GetConnection()
{
    if (!m_shared->semaphore.tryAcquire(1, int(FTimeout)))
        throw EConnPoolException(u"连接池超时. 无法取得连接"_s);
    // The place is taken under the lock; opening, a server round trip, runs
    // outside it, so that a server that does not answer holds up only this
    // borrower, never the others or the give-backs.
    IConnection borrowed;
    int index = -1;
    bool created = false;
    try {
        QMutexLocker lock(&m_shared->lock);
        for (int i = 0; i < FPoolSize && index < 0; ++i) {
            IConnection& slot = FPool[size_t(i)];
            if (!slot) {
                slot = newConnection();
                created = true;
            } else if (slot.GetRefCount() != 1) {
                continue;
            }
            // The borrower's reference makes the slot busy; when the open
            // fails it is dropped on the way out, which gives the place back
            // and leaves the connection in its slot, closed and free.
            borrowed = slot;
            index = i;
            if (!created)
                FConnectionIndex = i;
        }
    } catch (...) {
        m_shared->semaphore.release();
        throw;
    }
    if (index < 0) {
        // Cannot happen while the semaphore counts the places that are not busy.
        m_shared->semaphore.release();
        throw EConnPoolException(u"连接池超时. 无法取得连接"_s);
    }
    if (created) {
        openForBorrower(borrowed.Connection());
        {
            QMutexLocker lock(&m_shared->lock);
            ++FPoolCount;
            FConnectionIndex = index;
        }
        poolLog(*m_shared, u"连接:"_s + QString::number(index) + u" 新创建连接"_s);
        return borrowed;
    }
    // A server that restarted since has closed this end: open afresh rather
    // than hand out a connection whose first call must fail.
    if (!borrowed.Connection().isConnected())
        openForBorrower(borrowed.Connection());
    poolLog(*m_shared, u"连接:"_s + QString::number(index) + u" 取得连接"_s);
    return borrowed;
}

int TFixedConnectionPool::Count() const
{
    QMutexLocker lock(&m_shared->lock);
    return FPoolCount;
}

int TFixedConnectionPool::ConnIndex() const
{
    QMutexLocker lock(&m_shared->lock);
    return FConnectionIndex;
}

int TFixedConnectionPool::ReconnectCount() const
{
    QMutexLocker lock(&m_shared->lock);
    return FReconnectCount;
}

void TFixedConnectionPool::cleanupThread(int checkDelay, int cleanUpDelay)
{
    // Below normal: the passes must never take time from the windows.
    errno = 0;
    const int nice = ::getpriority(PRIO_PROCESS, 0);
    if (errno == 0 && nice < 19)
        ::setpriority(PRIO_PROCESS, id_t(::gettid()), nice + 1);
    for (;;) {
        {
            std::unique_lock lock(m_wakeMutex);
            if (m_wake.wait_for(lock, std::chrono::milliseconds(checkDelay),
                                [this] { return m_terminated; }))
                return;
        }
        try {
            cleanupPass(checkDelay, cleanUpDelay);
        } catch (...) {
            // The pass ends here; the next one starts afresh.
        }
    }
}

void TFixedConnectionPool::cleanupPass(int checkDelay, int cleanUpDelay)
{
    // The lock is held only to look at the slots and to change them; probes
    // and opens are server round trips (each up to the connect time-out) and
    // run outside it, so that borrowers and give-backs never wait for them.
    struct Probe {
        int slot;
        IConnection connection;
    };
    std::vector<Probe> probes;
    QStringList lines;
    {
        QMutexLocker lock(&m_shared->lock);
        for (int i = 0; i < FPoolSize; ++i) {
            IConnection& slot = FPool[size_t(i)];
            if (!slot || slot.GetRefCount() != 1)
                continue; // empty or busy
            const qint64 idle = slot.IdleMs();
            if (idle > cleanUpDelay) {
                lines << u"连接:"_s + QString::number(i) + u" 超时, 清理该连接"_s;
                slot.reset();
            } else if (idle > checkDelay && m_shared->semaphore.tryAcquire()) {
                // The probe borrows the connection like anybody else, so no
                // borrower is handed it meanwhile; when every place is taken
                // there is nothing free to probe.
                probes.push_back({i, slot});
            }
        }
    }
    for (const QString& line : std::as_const(lines))
        poolLog(*m_shared, line);

    int failed = 0;
    for (Probe& probe : probes) {
        // The probe leaves the last access alone, so an idle connection is
        // probed every pass until it is dropped.
        RpcClient& c = probe.connection.Connection();
        try {
            if (!c.isOpen())
                c.open();
            c.call(u"DSAdmin.GetPlatformName"_s, {}, PoolConnectTimeoutMs);
        } catch (const std::exception&) {
            c.close();
            ++failed;
            poolLog(*m_shared, u"连接:"_s + QString::number(probe.slot) + u" 检测失败, 关闭该连接"_s,
                    SynLogLevel::sllError);
        }
        // Dropping the probe's reference gives its place back.
        release(std::exchange(probe.connection.m_module, nullptr), false);
    }

    int n = 0;
    bool cameBack = false;
    {
        QMutexLocker lock(&m_shared->lock);
        for (const IConnection& slot : FPool)
            n += slot ? 1 : 0;
        if (n > 0) {
            FPoolCount = n;
            cameBack = setReconnectCount(failed == 0 ? 0 : 1);
        }
    }
    if (n > 0) {
        if (cameBack)
            flushRepeats(*m_shared);
        return;
    }

    poolLog(*m_shared, u"连接池中无连接, 创建一个"_s);
    IConnection fresh;
    try {
        IConnection c = newConnection();
        c.Connection().open();
        fresh = std::move(c);
    } catch (const std::exception& e) {
        poolLog(*m_shared, u"创建连接失败: "_s + exceptionMessage(e), SynLogLevel::sllError);
    }
    const bool opened = bool(fresh);
    int index = 0;
    {
        QMutexLocker lock(&m_shared->lock);
        if (fresh) {
            // A borrower may have filled slot 0 while the connection opened.
            int free = -1;
            for (int i = 0; i < FPoolSize && free < 0; ++i)
                free = FPool[size_t(i)] ? -1 : i;
            if (free >= 0) {
                FPool[size_t(free)] = std::move(fresh);
                FConnectionIndex = free;
            }
        }
        n = 0;
        for (const IConnection& slot : FPool)
            n += slot ? 1 : 0;
        FPoolCount = n;
        cameBack = setReconnectCount(opened && n > 0 ? 0 : 1);
        index = FConnectionIndex;
    }
    if (cameBack)
        flushRepeats(*m_shared);
    poolLog(*m_shared, u"连接:"_s + QString::number(index) + u" 新创建连接"_s);
}

bool TFixedConnectionPool::setReconnectCount(int value)
{
    const bool cameBack = FReconnectCount != 0 && value == 0;
    FReconnectCount = value;
    return cameBack;
}

std::unique_ptr<RpcClient> TFixedConnectionPool::OwnConnection()
{
    auto own = std::make_unique<RpcClient>(m_factory());
    own->setStation(m_station);
    openForBorrower(*own);
    return own;
}

void TFixedConnectionPool::openForBorrower(RpcClient& connection)
{
    try {
        connection.open();
    } catch (const ESocketError& e) {
        // The borrower's window shows this: the system's words, not the
        // socket's; the socket's own text stays in the log.
        poolLog(*m_shared, u"创建连接失败: "_s + e.message(), SynLogLevel::sllError);
        throw EConnPoolException(ServerUnreachableText());
    }
}

QString ServerUnreachableText()
{
    return u"连接服务器失败, 请检查设置和网络!"_s;
}

void PoolLogCallFailure(const QString& method, const QString& socketText)
{
    writeLine(SynLogLevel::sllError, u"调用 "_s + method + u" 时连接中断: "_s + socketText);
}

namespace {

std::mutex g_poolMutex;
std::unique_ptr<TFixedConnectionPool> g_pool;
std::function<TDSPoolConfig()> g_configSource;

} // namespace

TFixedConnectionPool& GetConnectionPool()
{
    std::lock_guard lock(g_poolMutex);
    if (!g_pool) {
        TDSPoolConfig config;
        if (g_configSource) {
            config = g_configSource();
        } else {
            // Start-up resolves the address before the first borrow. An empty
            // one (the user cancelled the question for it) is passed on as it
            // is: every open then fails, never talking to a machine nobody
            // chose.
            config.ReadConfig(QCoreApplication::applicationDirPath(),
                              TKivAppInfo().DataBaseFile());
        }
        g_pool = std::make_unique<TFixedConnectionPool>(
            config.Server, config.DSUserName, config.DSPassword, config.Port, config.MaximumItems,
            config.ExpireTimeout, config.CleanupTimeout, 10000,
            tcpTransportFactory(config.clientSettings()));
    }
    return *g_pool;
}

void FreeConnectionPool()
{
    std::unique_ptr<TFixedConnectionPool> pool;
    {
        std::lock_guard lock(g_poolMutex);
        pool = std::move(g_pool);
    }
}

void SetConnectionPoolConfigSource(std::function<TDSPoolConfig()> source)
{
    // A pool made before the settings changed talks to the server of the old ones (a
    // background call that came first made it from the program folder's defaults): it goes,
    // and the next borrow makes one from the new source.
    std::unique_ptr<TFixedConnectionPool> old;
    {
        std::lock_guard lock(g_poolMutex);
        g_configSource = std::move(source);
        old = std::move(g_pool);
    }
}

void InstallConnectionPool(std::unique_ptr<TFixedConnectionPool> pool)
{
    std::unique_ptr<TFixedConnectionPool> old;
    {
        std::lock_guard lock(g_poolMutex);
        old = std::move(g_pool);
        g_pool = std::move(pool);
    }
}

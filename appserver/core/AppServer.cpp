#include "AppServer.h"

#include "AccessGate.h"
#include "LoginTokens.h"
#include "ServerContext.h"
#include "UserLoginGuard.h"
#include "board/RoomBoard.h"
#include "methods/ServerMethods.h"
#include "rules/common/Rules.h"
#include "store/DemoShop.h"
#include "store/Store.h"

#include "DateTime.h"
#include "Exception.h"
#include "rpc/RpcCertificate.h"
#include "rpc/RpcTcpServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <mutex>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

void registerAllRules(RpcDispatcher& d)
{
    registerDSAdmin(d);
    registerMasterDataRules(d);
    registerAutoIDRule(d);
    registerConnectAliveRule(d);
    // Its GetAll answers the kinds no layout covers from the table and runs
    // the master-data getters for the others.
    registerBaseInfoRule(d);
    registerDataUploadLogRule(d);
    registerNoticeRule(d);
    registerTicketRule(d);
    registerDayLockRule(d);
    registerSystemRule(d);
    registerSynServerRule(d);
    registerFileRule(d);
    registerProcedureRule(d);
    registerCustomRule(d);
    registerHandBrandRule(d);
    registerReceiveRule(d);
    registerConsumeRule(d);
    registerCalMoneyRule(d);
    registerWorkerRule(d);
    registerWorkerSideRules(d);
    registerHeadShipRule(d);
    registerWorkerPayRules(d);
    registerExpenseCardRule(d);
    registerMasterSlaveRelationRule(d);
    registerExpenseSupplementRule(d);
    registerExpenseCardMoneyChangeRule(d);
    registerPackageTicketRule(d);
    registerClientRule(d);
    registerWeiXinPushRule(d);
    registerBossRestRule(d);
    registerRoomRule(d);
    registerRoomStateRule(d);
    registerWorkerQueueRule(d);
    registerRoomServiceRules(d);
    registerUserRule(d);
    registerLoginLogRule(d);
    registerTempAccreditRule(d);
    registerShopRule(d);
    registerSMSRule(d);
    registerShopGroupRule(d);
    registerFingerPlateRule(d);
    registerCheckOutRule(d);
    registerCheckOutAnomalies(d);
    registerImprestRule(d);
    registerLocalCheckOutRule(d);
    registerAccountRules(d);
    registerCreditRule(d);
    registerIntegralProjectRule(d);
    registerSupplementRule(d);
    registerDisposeRule(d);
    registerPromotionRule(d);
    registerDestineRule(d);
    registerGoodsRule(d);
    registerWorkerLeaveRule(d);
    registerAttendanceRule(d);
    registerSmartMessageRule(d);
    registerRFIDRule(d);
    registerSmartRoomRule(d);
    registerMemberIdeaRule(d);
    registerCardTypeRules(d);
    registerCardChangeRules(d);
    registerMemberCareRules(d);
    registerMemberMoneyRules(d);
    registerUpdateReportFileRule(d);
    registerMicroPayRule(d);
    registerAutoUpdateParametersRule(d);
    registerSystemParametersRule(d);
    registerMonthRule(d);
    registerClearHistoryRule(d);
    registerCustomBrowseRule(d);
    registerTouchSmartRule(d);
    registerAwokeReadRules(d);
    registerWorkerLeaveAutoRules(d);
    registerReportPrintRule(d);
    registerStockInDetailRule(d);
    registerPayOrderRule(d);
    registerMoneyLogRule(d);
    registerCheckOutTypeRule(d);
    registerClientPriceRule(d);
    registerCardMangerRule(d);
    registerClientUsedStatRule(d);
    registerWorkerRecordRules(d);
}

void appServerLog(const QString& line)
{
    static std::mutex mutex;
    const QByteArray text =
        (Clock::currentDateTime().toString(u"yyyy-MM-dd HH:mm:ss.zzz"_s) + u' ' + line + u'\n')
            .toUtf8();
    std::lock_guard lock(mutex);
    std::fwrite(text.constData(), 1, size_t(text.size()), stderr);
}

namespace {

quint16 portOf(const QString& text, const QString& what)
{
    bool ok = false;
    const uint port = text.trimmed().toUInt(&ok);
    if (!ok || port > 65535)
        throw EConvertError(what + u" 端口无效: "_s + text);
    return quint16(port);
}

// A whole number of [DataSnap] within its bounds; EConvertError otherwise.
qint64 dataSnapNumber(const QSettings& ini, const QString& key, qint64 fallback, qint64 min,
                      qint64 max)
{
    const QString path = u"DataSnap/"_s + key;
    if (!ini.contains(path))
        return fallback;
    const QString text = ini.value(path).toString();
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    if (!ok || n < min || n > max)
        throw EConvertError(u"[DataSnap] %1 无效: %2 (%3 - %4)"_s.arg(key, text).arg(min).arg(max));
    return n;
}

// The "Port" line of the station's "dsDataBase.Connection" (name=value lines).
std::optional<quint16> connectionFilePort(const QString& dir)
{
    QFile f(QDir(dir).filePath(u"dsDataBase.Connection"_s));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    while (!f.atEnd()) {
        const QString line = QString::fromLatin1(f.readLine()).trimmed();
        const qsizetype eq = line.indexOf(u'=');
        if (eq > 0 && line.left(eq).trimmed().compare(u"Port"_s, Qt::CaseInsensitive) == 0) {
            bool ok = false;
            const uint port = line.mid(eq + 1).trimmed().toUInt(&ok);
            return ok && port <= 65535 ? quint16(port) : quint16(211);
        }
    }
    return std::nullopt;
}

// The broker of the board notices; on unless the file turns it off.
void readMqttSettings(AppServerSettings& s, const QString& config)
{
    s.mqttEnabled = true;
    if (!QFile::exists(config))
        return;
    QSettings ini(config, QSettings::IniFormat);
    s.mqttEnabled = ini.value(u"MQTT/Enabled"_s, 1).toInt() == 1;
    s.mqtt.host = ini.value(u"MQTT/Host"_s, s.mqtt.host).toString();
    if (ini.contains(u"MQTT/Port"_s))
        s.mqtt.port = portOf(ini.value(u"MQTT/Port"_s).toString(), u"[MQTT]"_s);
}

// [DataSnap] Salt, Iterations, StoredKey, ServerKey: all four or none.
RpcScramKeys readScramKeys(const QSettings& ini)
{
    const QStringList names{u"Salt"_s, u"Iterations"_s, u"StoredKey"_s, u"ServerKey"_s};
    int present = 0;
    for (const QString& n : names)
        present += ini.contains(u"DataSnap/"_s + n) ? 1 : 0;
    if (present == 0)
        return {};
    const auto bytes = [&ini](const QString& key) {
        return QByteArray::fromBase64(ini.value(u"DataSnap/"_s + key).toString().toLatin1());
    };
    RpcScramKeys k;
    k.salt = bytes(u"Salt"_s);
    k.storedKey = bytes(u"StoredKey"_s);
    k.serverKey = bytes(u"ServerKey"_s);
    k.iterations = int(dataSnapNumber(ini, u"Iterations"_s, 0, 1, RpcScramKeys::MaxIterations));
    if (present != names.size() || !k.isValid())
        throw EConvertError(u"[DataSnap] Salt, Iterations, StoredKey, ServerKey 无效"_s);
    return k;
}

// Every station of the shop reads the shop's board data again on this notice.
void announceBoard(MqttClient* mqtt, const QString& shop)
{
    if (!mqtt)
        return;
    const QJsonObject notice{{u"cmd"_s, 1}, {u"shopId"_s, shop}};
    mqtt->publish(u"/kiv/roomstate"_s, QJsonDocument(notice).toJson(QJsonDocument::Compact), 1,
                  false);
}

// The database holds password digests (and whatever an import put there):
// its folder, when the server makes it, and the file with its journals are
// the server user's alone, whatever the umask it was started under.
void keepDatabasePrivate(const QString& file)
{
    const QFileInfo info(file);
    const QString folder = info.absolutePath();
    if (!QFileInfo::exists(folder)) {
        QDir().mkpath(folder);
        ::chmod(QFile::encodeName(folder).constData(), 0700);
    }
    const int fd = ::open(QFile::encodeName(info.absoluteFilePath()).constData(),
                          O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::fchmod(fd, 0600);
        ::close(fd);
    }
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const QByteArray path = QFile::encodeName(info.absoluteFilePath()) + suffix;
        ::chmod(path.constData(), 0600); // where it is there
    }
}

// The first start's passwords, shown once on standard output, are kept for
// whoever missed them in "initial-passwords.txt" beside the database, readable
// by the server user only; a later first start (a new database) replaces it.
void keepInitialPasswords(const QString& databaseFile, const QStringList& lines)
{
    const QString path =
        QFileInfo(databaseFile).absoluteDir().filePath(u"initial-passwords.txt"_s);
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        appServerLog(u"初始密码文件不能写入: "_s + path);
        return;
    }
    ::fchmod(fd, 0600);
    const QByteArray text = (lines.join(u'\n') + u'\n').toUtf8();
    if (::write(fd, text.constData(), size_t(text.size())) != ssize_t(text.size()))
        appServerLog(u"初始密码文件不能写入: "_s + path);
    ::close(fd);
}

// The keys of a database in a group of the settings: Driver (sqlite | postgres), File
// (SQLite, relative to the settings' folder), Host, Port, Database, UserName, Password.
void readStoreSettings(QSettings& ini, const QString& group, const QString& base,
                       StoreSettings& store)
{
    ini.beginGroup(group);
    if (ini.value(u"Driver"_s).toString().compare(u"postgres"_s, Qt::CaseInsensitive) == 0)
        store.driver = StoreSettings::Driver::Postgres;
    if (ini.contains(u"File"_s))
        store.file = QDir(base).filePath(ini.value(u"File"_s).toString());
    store.host = ini.value(u"Host"_s, store.host).toString();
    store.port = ini.value(u"Port"_s, store.port).toInt();
    store.database = ini.value(u"Database"_s, store.database).toString();
    store.user = ini.value(u"UserName"_s).toString();
    store.password = ini.value(u"Password"_s).toString();
    store.stationKey = ini.value(u"StationKey"_s, store.stationKey).toString();
    store.cardKeySalt = ini.value(u"CardKeySalt"_s, store.cardKeySalt).toString();
    store.customQueryRows =
        std::max(1, ini.value(u"CustomQueryRows"_s, store.customQueryRows).toInt());
    store.customQuerySeconds =
        std::max(1, ini.value(u"CustomQuerySeconds"_s, store.customQuerySeconds).toInt());
    ini.endGroup();
}

} // namespace

// AppServer.ini:
//   [Server]   Port, LoopbackOnly (1/0), MiddleWare (1/0)
//   [DataSnap] UserName, Password, MaxFrameBytes (after login, default
//              64 MiB), MaxConnections (logged in, default 500),
//              IdleTimeoutSeconds (default 1800); in place of Password the
//              keys of its SCRAM login: Salt, StoredKey, ServerKey (base64)
//              and Iterations
//   [Store]    Driver (sqlite | postgres), File (SQLite, relative to dir),
//              Host, Port, Database, UserName, Password (PostgreSQL), StationKey (the
//              stations' fixed key text of card passwords and verification words),
//              CardKeySalt (the text hashed after every card key, default three letters),
//              CustomQueryRows (default 100000) and CustomQuerySeconds (default 30): the
//              limits of one custom query
//   [Login]    FingerPrint (1/0, default 0): answer fingerprint logins and authorisations
//   [Points]   MaxByHand (default 10000): the most points one call adds by hand
//   [TLS]      Enabled (1/0, default 1), CertFile, KeyFile (default
//              appserver.crt / appserver.key in the data folder, made on the
//              first start)
//   [MQTT]     Enabled (1/0, default 1), Host (127.0.0.1), Port (1883)
//   [Central]  on a shop's local (middleware) server only: the central database, with the
//              keys of [Store]
// Environment: KIV_DS_USER, KIV_DS_PASSWORD, KIV_PG_PASSWORD, KIV_CENTRAL_PG_PASSWORD
// (KIV_DEMO_BATH_HOUSE, KIV_DEMO_CLASSIC_CHECKOUT, KIV_DEMO_PAY_LINK, KIV_DEMO_KIVPAY_URI at
// the first start).
// Command line: --port N, --db FILE, --config FILE, --loopback,
// --tls-fingerprint.
AppServerSettings AppServerSettings::read(const QString& dir, const QStringList& arguments)
{
    AppServerSettings s;
    s.tls.enabled = true;
    QString config = QDir(dir).filePath(u"AppServer.ini"_s);
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i) {
        if (arguments.at(i) == u"--config"_s)
            config = arguments.at(i + 1);
    }
    const QString base = QFileInfo(config).absolutePath();
    if (const auto p = connectionFilePort(dir))
        s.port = *p;
    s.store.file = QDir(dir).filePath(u"kiv.db"_s);

    if (QFile::exists(config)) {
        QSettings ini(config, QSettings::IniFormat);
        if (ini.contains(u"Server/Port"_s))
            s.port = portOf(ini.value(u"Server/Port"_s).toString(), u"[Server]"_s);
        s.loopbackOnly = ini.value(u"Server/LoopbackOnly"_s, 0).toInt() == 1;
        s.isMiddleWare = ini.value(u"Server/MiddleWare"_s, 1).toInt() == 1;
        s.user = ini.value(u"DataSnap/UserName"_s).toString();
        s.password = ini.value(u"DataSnap/Password"_s).toString();
        s.keys = readScramKeys(ini);
        s.maxFrameBytes = quint32(dataSnapNumber(ini, u"MaxFrameBytes"_s, s.maxFrameBytes,
                                                 RpcFrame::MaxLoginFrameSize,
                                                 RpcFrame::MaxFrameSize));
        s.maxConnections =
            int(dataSnapNumber(ini, u"MaxConnections"_s, s.maxConnections, 1, 100000));
        s.idleTimeoutSeconds = int(
            dataSnapNumber(ini, u"IdleTimeoutSeconds"_s, s.idleTimeoutSeconds, 1, 7 * 86400));
        readStoreSettings(ini, u"Store"_s, base, s.store);
        if (ini.childGroups().contains(u"Central"_s)) {
            StoreSettings central;
            central.file.clear();
            readStoreSettings(ini, u"Central"_s, base, central);
            s.central = central;
        }
        ini.beginGroup(u"Computers"_s);
        for (const QString& key : ini.childKeys())
            s.computers.insert(key.trimmed().toUpper(), ini.value(key).toString().trimmed());
        ini.endGroup();
        s.fingerPrintLogin = ini.value(u"Login/FingerPrint"_s, 0).toInt() == 1;
        if (ini.contains(u"Points/MaxByHand"_s)) {
            bool ok = false;
            const QString text = ini.value(u"Points/MaxByHand"_s).toString();
            s.pointsByHandLimit = text.trimmed().toInt(&ok);
            if (!ok || s.pointsByHandLimit < 0)
                throw EConvertError(u"[Points] MaxByHand 无效: "_s + text);
        }
        s.tls.enabled = ini.value(u"TLS/Enabled"_s, 1).toInt() == 1;
        if (ini.contains(u"TLS/CertFile"_s))
            s.tls.certFile = QDir(base).filePath(ini.value(u"TLS/CertFile"_s).toString());
        if (ini.contains(u"TLS/KeyFile"_s))
            s.tls.keyFile = QDir(base).filePath(ini.value(u"TLS/KeyFile"_s).toString());
    }
    readMqttSettings(s, config);
    if (qEnvironmentVariableIsSet("KIV_DS_USER"))
        s.user = qEnvironmentVariable("KIV_DS_USER");
    if (qEnvironmentVariableIsSet("KIV_DS_PASSWORD"))
        s.password = qEnvironmentVariable("KIV_DS_PASSWORD");
    if (qEnvironmentVariableIsSet("KIV_PG_PASSWORD"))
        s.store.password = qEnvironmentVariable("KIV_PG_PASSWORD");
    if (s.central && qEnvironmentVariableIsSet("KIV_CENTRAL_PG_PASSWORD"))
        s.central->password = qEnvironmentVariable("KIV_CENTRAL_PG_PASSWORD");

    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        const bool hasValue = i + 1 < arguments.size();
        if (a == u"--port"_s && hasValue)
            s.port = portOf(arguments.at(++i), u"--port"_s);
        else if (a == u"--db"_s && hasValue)
            s.store.file = arguments.at(++i);
        else if (a == u"--config"_s && hasValue)
            ++i;
        else if (a == u"--loopback"_s)
            s.loopbackOnly = true;
        else if (a == u"--tls-fingerprint"_s)
            s.printFingerprint = true;

        else
            throw EConvertError(u"无效的参数: "_s + a);
    }
    // The certificate lives with the data it protects: beside an SQLite
    // database, else beside the settings.
    const QString dataFolder = s.store.driver == StoreSettings::Driver::Sqlite
                                   ? QFileInfo(s.store.file).absolutePath()
                                   : base;
    if (s.tls.certFile.isEmpty())
        s.tls.certFile = QDir(dataFolder).filePath(u"appserver.crt"_s);
    if (s.tls.keyFile.isEmpty())
        s.tls.keyFile = QDir(dataFolder).filePath(u"appserver.key"_s);
    return s;
}

AppServer::AppServer(AppServerSettings settings)
    : m_settings(std::move(settings)), m_store(std::make_unique<Store>(m_settings.store))
{
}

AppServer::~AppServer()
{
    stop();
}

std::shared_ptr<RpcDispatcher> AppServer::makeDispatcher(const AppServerSettings& settings,
                                                         Store& store, RoomBoard* board,
                                                         std::shared_ptr<RpcLoginGuard> userGuard,
                                                         Store* central,
                                                         std::shared_ptr<LoginTokens> logins)
{
    auto d = std::make_shared<RpcDispatcher>();
    // A password given (the setting or the environment) wins over kept keys.
    if (!settings.password.isEmpty())
        d->setCredentials(settings.user, settings.password);
    else
        d->setCredentials(settings.user, settings.keys);
    d->setLog(&appServerLog);
    const bool middleWare = settings.isMiddleWare;
    auto computers = std::make_shared<const QHash<QString, QString>>(settings.computers);
    if (!logins)
        logins = std::make_shared<LoginTokens>(qint64(settings.idleTimeoutSeconds) * 1000);
    const bool fingerPrintLogin = settings.fingerPrintLogin;
    const int pointsByHandLimit = settings.pointsByHandLimit;
    d->setSessionFactory([&store, middleWare, board, computers, central, logins, fingerPrintLogin,
                          pointsByHandLimit](const RpcSession& session) {
        auto ctx = std::make_shared<ServerContext>(
            ServerContext{store, middleWare, board, computers, central, logins.get()});
        ctx->peer = session.peer;
        ctx->fingerPrintLogin = fingerPrintLogin;
        ctx->pointsByHandLimit = pointsByHandLimit;
        return ctx;
    });
    registerAllRules(*d);
    // Who may call what is decided here for every method, whatever its handler does.
    for (const RpcAccess* access : allServerAccess())
        d->setAccess(*access);
    d->setGate(std::make_shared<AccessGate>());
    if (!userGuard)
        userGuard = std::make_shared<RpcLoginGuard>(u"用户登录"_s, &appServerLog);
    guardUserPasswords(*d, std::move(userGuard));
    return d;
}

void AppServer::start()
{
    if (m_settings.user.isEmpty() || (m_settings.password.isEmpty() && !m_settings.keys.isValid()))
        throw EConvertError(u"未设置 DataSnap 用户名和密码, 服务不能启动"_s);
    const QString fingerprint = prepareCertificate(m_settings.tls);
    if (m_settings.store.driver == StoreSettings::Driver::Sqlite)
        keepDatabasePrivate(m_settings.store.file);
    m_store->open();
    if (m_settings.central) {
        if (m_settings.central->driver == StoreSettings::Driver::Sqlite &&
            m_settings.central->file.isEmpty())
            throw EConvertError(u"[Central] 未设置中心数据库, 服务不能启动"_s);
        m_central = std::make_unique<Store>(*m_settings.central);
        m_central->open();
        appServerLog(u"本店中间服务器: 中心数据库已连接"_s);
    }
    {
        // A first start with an empty database sets up the demo chain; its
        // administrator password comes from KIV_ADMIN_PASSWORD, else one is
        // made up and shown here once (never logged; in clear only in the
        // server user's own file beside an SQLite database).
        QSqlDatabase db = m_store->database();
        if (DemoShop::isEmpty(db)) {
            // KIV_DEMO_BATH_HOUSE=1 (run.sh sets it) runs the demo's first shop as a bath house.
            DemoShopOptions options;
            options.bathHouseBills = qEnvironmentVariable("KIV_DEMO_BATH_HOUSE") == u"1"_s;
            // KIV_DEMO_CLASSIC_CHECKOUT=1 has it check out on the classic cashier, and
            // KIV_DEMO_PAY_LINK gives it a scan-to-pay link for the customer display.
            options.classicCheckout =
                qEnvironmentVariable("KIV_DEMO_CLASSIC_CHECKOUT") == u"1"_s;
            options.payLink = qEnvironmentVariable("KIV_DEMO_PAY_LINK");
            // KIV_DEMO_KIVPAY_URI gives it the own pay service's address (KivPayBaseURI).
            const QString kivPay = qEnvironmentVariable("KIV_DEMO_KIVPAY_URI").trimmed();
            const QUrl kivPayUrl(kivPay, QUrl::StrictMode);
            const bool kivPayUsable =
                kivPay.size() <= 50 && kivPayUrl.isValid() && !kivPayUrl.host().isEmpty() &&
                (kivPayUrl.scheme() == u"http"_s || kivPayUrl.scheme() == u"https"_s);
            if (kivPayUsable) {
                options.kivPayUri = kivPay;
            } else if (!kivPay.isEmpty()) {
                appServerLog(
                    u"KIV_DEMO_KIVPAY_URI 须为不超过50个字符的 http(s) 地址, 演示门店未设置岚朔支付地址"_s);
            }
            const DemoShopResult demo =
                DemoShop::create(db, options, qEnvironmentVariable("KIV_ADMIN_PASSWORD"));
            appServerLog(u"已建立演示门店"_s);
            QStringList lines;
            if (demo.passwordGenerated)
                lines << u"管理员 %1 的初始密码: %2"_s.arg(demo.adminUser, demo.adminPassword);
            lines << u"收银员 %1 的初始密码: %2"_s.arg(demo.cashierUser, demo.cashierPassword);
            if (m_settings.store.driver == StoreSettings::Driver::Sqlite)
                keepInitialPasswords(m_settings.store.file, lines);
            for (const QString& line : std::as_const(lines))
                std::printf("%s\n", qPrintable(line));
            std::fflush(stdout);
        }
    }
    if (m_settings.mqttEnabled) {
        m_mqtt = std::make_unique<MqttClient>(m_settings.mqtt, &appServerLog);
        m_mqtt->start();
    }
    RoomBoard::Hooks hooks;
    hooks.prepared = [mqtt = m_mqtt.get()](const QString& shop) { announceBoard(mqtt, shop); };
    hooks.log = &appServerLog;
    m_board = std::make_unique<RoomBoard>(*m_store, std::move(hooks));
    m_userGuard = std::make_shared<RpcLoginGuard>(u"用户登录"_s, &appServerLog);
    m_logins = std::make_shared<LoginTokens>(qint64(m_settings.idleTimeoutSeconds) * 1000);
    m_dispatcher =
        makeDispatcher(m_settings, *m_store, m_board.get(), m_userGuard, m_central.get(), m_logins);
    RpcServerSettings rs;
    rs.port = m_settings.port;
    rs.loopbackOnly = m_settings.loopbackOnly;
    rs.tls = m_settings.tls;
    rs.maxFrameBytes = m_settings.maxFrameBytes;
    rs.maxConnections = m_settings.maxConnections;
    rs.idleTimeoutMs = m_settings.idleTimeoutSeconds * 1000;
    m_server = std::make_unique<RpcTcpServer>(m_dispatcher, rs);
    m_server->start();
    appServerLog(u"应用服务器已启动, 端口 "_s + QString::number(m_server->port()) +
                 u", 数据库版本 "_s + QString::number(m_store->schemaVersion()));
    if (fingerprint.isEmpty())
        appServerLog(u"TLS 未启用: 站点与服务器之间的数据不加密"_s);
    else
        appServerLog(u"TLS 证书指纹 (SHA-256): "_s + fingerprint);
}

QString AppServer::prepareCertificate(const RpcTlsSettings& tls)
{
    if (!tls.enabled)
        return {};
    try {
        if (rpcEnsureServerCertificate(tls.certFile, tls.keyFile))
            appServerLog(u"已生成 TLS 证书: "_s + tls.certFile);
        return rpcCertificateFileSha256(tls.certFile);
    } catch (const ERpcError& e) {
        throw EConvertError(e.message());
    }
}

void AppServer::stop()
{
    // A login waiting its turn ends at once, so the sessions can be joined.
    if (m_userGuard)
        m_userGuard->stop();
    if (m_server) {
        m_server->stop();
        m_server.reset();
    }
    if (m_userGuard)
        m_userGuard->flush();
    m_board.reset();
    m_mqtt.reset();
}

quint16 AppServer::port() const
{
    return m_server ? m_server->port() : m_settings.port;
}

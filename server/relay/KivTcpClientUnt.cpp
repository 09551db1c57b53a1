/*
 * Keeps one TCP line connection alive, sends queued GBK lines over it and dispatches decoded
 * incoming messages to handlers. SendStr appends to FSendRecordList and posts a flush; flush moves
 * lines to m_inFlight, where they stay until bytesWritten confirms them, and a lost connection
 * puts unconfirmed ones back at the front. Received bytes collect in m_rxLine until CR LF, then
 * pass through takeLine to ClientDataAvailable. While switched on, a single-shot timer reconnects
 * or sends keep-alives. Everything relies on the owning thread's event loop.
 */
#include "KivTcpClientUnt.h"

#include "AppInfo.h"
#include "Exception.h"
#include "Gbk.h"
#include "IniFile.h"
#include "relay/RelayLog.h"

#include <QCoreApplication>
#include <QNetworkProxy>
#include <QTcpSocket>
#include <QTimer>

using namespace Qt::StringLiterals;

TKivTcpClient* gKivTcpClient = nullptr;
TProjectType gProjectType = TProjectType::MainEXE;

// The application object becomes the parent and deletes the client at exit. The destructor clears
// gKivTcpClient, so a later call creates a new client instead of returning a dangling pointer.
TKivTcpClient* EnsureKivTcpClient()
{
    if (!gKivTcpClient)
        gKivTcpClient = new TKivTcpClient(QCoreApplication::instance());
    return gKivTcpClient;
}

namespace {

// These texts double as the state itself: ReadServerIPTimer compares ConectionState with
// kConnected to choose between reconnecting and sending a keep-alive, so a state must be set
// through these constants.
const QString kConnected = u"连接"_s;
const QString kDisconnected = u"断开"_s;

} // namespace

TKivTcpClient::TKivTcpClient(QObject* parent)
    : QObject(parent), WSocketClient(std::make_unique<QTcpSocket>())
{
    // No SOCKS server is configured: the connection is direct whatever the
    // environment says.
    WSocketClient->setProxy(QNetworkProxy::NoProxy);
    connect(WSocketClient.get(), &QAbstractSocket::stateChanged, this,
            &TKivTcpClient::onStateChanged);
    connect(WSocketClient.get(), &QAbstractSocket::errorOccurred, this,
            [this](QAbstractSocket::SocketError) {
                Stop();
                FClientInfo.ConectionState = kDisconnected;
            });
    connect(WSocketClient.get(), &QIODevice::bytesWritten, this, &TKivTcpClient::onBytesWritten);
    connect(WSocketClient.get(), &QIODevice::readyRead, this, &TKivTcpClient::onReadyRead);

    FTmrReadServerIP = new QTimer(this);
    // Single-shot, because ReadServerIPTimer rearms it at its end; a slow tick therefore cannot
    // pile up further ones.
    FTmrReadServerIP->setSingleShot(true);
    FTmrReadServerIP->setInterval(m_timing.TickMs);
    connect(FTmrReadServerIP, &QTimer::timeout, this, &TKivTcpClient::ReadServerIPTimer);
    m_settingsSource = &TKivTcpClient::ReadSystemIniSettings;
}

TKivTcpClient::~TKivTcpClient()
{
    FTmrReadServerIP->stop();
    // Disconnected before the abort, whose state change would otherwise call back into this
    // half-destroyed object and its update callback.
    WSocketClient->disconnect(this);
    WSocketClient->abort();
    if (gKivTcpClient == this)
        gKivTcpClient = nullptr;
}

void TKivTcpClient::setIsNeedTcp(bool value)
{
    FISNEEDTCP = value;
    if (value)
        FTmrReadServerIP->start();
    else
        FTmrReadServerIP->stop();
}

void TKivTcpClient::setProcessXunLingRemainData(TProcessXunLingRemainData proc)
{
    FProcessXunLingRemainData = std::move(proc);
}

void TKivTcpClient::setProcessSmartRemainData(TProcessSmartRemainData proc)
{
    FProcessSmartRemainData = std::move(proc);
}

void TKivTcpClient::setProcessMainPromData(TProcessMainPromData proc)
{
    FProcessMainPromData = std::move(proc);
}

void TKivTcpClient::setTiming(const TKivTcpClientTiming& timing)
{
    m_timing = timing;
    FTmrReadServerIP->setInterval(m_timing.TickMs);
}

// Each field starts at its default, and an entry that is present but empty leaves that default in
// place. Port stays text here; Start checks it.
TKivTcpClientSettings TKivTcpClient::ReadSystemIniSettings()
{
    TKivTcpClientSettings settings;
    const TIniFile ini(TAppInfo().SystemFile());
    const QString addr = ini.ReadString(u"KivTransferTcpClient"_s, u"Addr"_s, settings.Addr);
    const QString port = ini.ReadString(u"KivTransferTcpClient"_s, u"Port"_s, settings.Port);
    if (!addr.isEmpty())
        settings.Addr = addr;
    if (!port.isEmpty())
        settings.Port = port;
    return settings;
}

QStringList TKivTcpClient::queuedLines() const
{
    QStringList lines;
    for (const TSendRecord& record : FSendRecordList)
        lines.append(record.SendLine);
    return lines;
}

bool TKivTcpClient::isConnected() const
{
    return WSocketClient->state() == QAbstractSocket::ConnectedState;
}

bool TKivTcpClient::isConnecting() const
{
    const auto state = WSocketClient->state();
    return state == QAbstractSocket::HostLookupState || state == QAbstractSocket::ConnectingState;
}

// Start runs before the line is queued, so when it throws on a bad port the line is neither queued
// nor counted. Sending is deferred: true means accepted, not sent.
bool TKivTcpClient::SendStr(const QByteArray& Str)
{
    if (!isConnected() && !isConnecting())
        Start();
    const QString line = TKivService::StrTrimLineBreak(Gbk::decode(Str));
    if (line.trimmed().isEmpty())
        return true;
    FSendRecordList.push_back({line, Clock::currentDateTime()});
    ++FClientInfo.TotalCount;
    // The limit covers only FSendRecordList, not lines in flight; zero or a negative limit
    // switches it off. With a limit of 3 and a fourth line added, the first is logged and dropped.
    while (m_timing.MaxQueuedLines > 0 && int(FSendRecordList.size()) > m_timing.MaxQueuedLines) {
        RelayLog::error(u"中转服务待发队列已满(%1行), 丢弃最早的一行: %2"_s
                            .arg(m_timing.MaxQueuedLines)
                            .arg(FSendRecordList.front().SendLine.left(200)));
        FSendRecordList.pop_front();
        ++FClientInfo.ScrapCount;
    }
    postFlush();
    return true;
}

// The port must be decimal from 1 to 65535: "5201" passes, while "0", "70000" and "abc" throw
// before the socket is touched. The timer catches that exception, SendStr passes it on.
void TKivTcpClient::Start()
{
    if (isConnected() || isConnecting())
        return;
    installDefaultHandlers();
    FReTryCount = 0;
    bool ok = false;
    const uint port = FPort.trimmed().toUInt(&ok, 10);
    if (!ok || port == 0 || port > 65535)
        throw EConvertError(u"'%1' is not a valid integer value"_s.arg(FPort));
    // Pending bytes of a dead connection belong to the lines that go back
    // into the queue.
    requeueInFlight();
    // Set before connectToHost, which can signal state changes before it returns; onStateChanged
    // uses the flag to flush waiting lines once connected.
    m_wasConnecting = true;
    WSocketClient->connectToHost(FAddr.trimmed(), quint16(port));
}

// The abort discards bytes the socket has not sent, so their lines must return to the queue. If
// the abort already signalled the unconnected state, onStateChanged has requeued them and the
// second call finds nothing. The timer is left alone: while it is switched on, its next tick
// connects again.
void TKivTcpClient::Stop()
{
    WSocketClient->abort();
    requeueInFlight();
    FClientInfo.ConectionState = kDisconnected;
    updateClientInfo();
}

// Runs once, at the first Start. Handlers set earlier are kept, and one set to empty afterwards
// stays empty. FProcessAllData and the display callbacks get no default.
void TKivTcpClient::installDefaultHandlers()
{
    if (m_handlersInstalled)
        return;
    m_handlersInstalled = true;
    if (!FProcessTTSData)
        FProcessTTSData = &TKivService::ProcessTTSData;
    if (!FProcessXunLingRemainData)
        FProcessXunLingRemainData = &TKivService::ProcessXunLingRemindData;
    if (!FProcessSmartRemainData)
        FProcessSmartRemainData = &TKivService::ProcessSmartRemindData;
    if (!FProcessMainPromData)
        FProcessMainPromData = &TKivService::ProcessMainPromData;
}

// Settings are read on every tick without a connection, replacing what setAddr and setPort gave.
// While an attempt is under way Start returns at once, so changed values take effect only with the
// next attempt.
void TKivTcpClient::ReadServerIPTimer()
{
    if (FClientInfo.ConectionState != kConnected) {
        try {
            const TKivTcpClientSettings settings =
                m_settingsSource ? m_settingsSource() : TKivTcpClientSettings{};
            FAddr = settings.Addr.isEmpty() ? TKivTcpClientSettings{}.Addr : settings.Addr;
            FPort = settings.Port.isEmpty() ? TKivTcpClientSettings{}.Port : settings.Port;
            Start();
        } catch (const std::exception&) {
            // A bad address or port: the next tick tries again.
        }
    } else {
        SendTestServer();
    }
    // Checked again because a callback during this tick may have switched the timer off.
    if (FISNEEDTCP)
        FTmrReadServerIP->start();
}

// FLastTestTime holds the time the next test is due, not the last one sent. With 20000 ms, a test
// at 12:00:00 allows the next from 12:00:20 on. It is invalid at first, so the first tick that
// finds a connection and an empty queue sends at once.
void TKivTcpClient::SendTestServer()
{
    const QDateTime now = Clock::currentDateTime();
    if (!FSendRecordList.empty() || (FLastTestTime.isValid() && now < FLastTestTime))
        return;
    FLastTestTime = now.addMSecs(m_timing.KeepAliveMs);
    SendStr("TestServer");
}

// Lines sent in one burst share a single flush, run from the event loop after the senders have
// returned.
void TKivTcpClient::postFlush()
{
    if (m_flushPosted)
        return;
    m_flushPosted = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before flush, so that a SendStr made from the update callback can post
            // another flush.
            m_flushPosted = false;
            flush();
        },
        Qt::QueuedConnection);
}

// Connected, it drains the queue; connecting, it retries a limited number of times; otherwise the
// lines just wait for the next connection.
void TKivTcpClient::flush()
{
    if (isConnected()) {
        FReTryCount = 0;
        const QDateTime now = Clock::currentDateTime();
        while (!FSendRecordList.empty()) {
            TSendRecord& record = FSendRecordList.front();
            // Age counts in whole seconds from queueing, and requeued lines keep their first time.
            // With a limit of 180, a line aged 180 is still sent and one aged 181 is dropped.
            if (record.RCVDDateTime.secsTo(now) > m_timing.MaxLineAgeSecs) {
                FSendRecordList.pop_front();
                ++FClientInfo.ScrapCount;
                continue;
            }
            const QByteArray bytes = Gbk::encode(record.SendLine) + "\r\n";
            if (WSocketClient->write(bytes) != bytes.size())
                break; // the socket failed; the line stays queued
            // Once handed to the socket a line leaves the queue: the socket
            // delivers it, and only a connection that dies before the bytes
            // reach the system puts it back.
            m_bytesHanded += bytes.size();
            // The record is moved out before pop_front, since the reference points into the
            // queue's first element. The offset is the running total including this line's CR LF.
            m_inFlight.push_back({std::move(record), m_bytesHanded});
            FSendRecordList.pop_front();
        }
        FClientInfo.BufCount = int(FSendRecordList.size());
        updateClientInfo();
        return;
    }
    if (isConnecting()) {
        // After the default five retries, 10 ms apart, polling ends. Nothing is lost by that:
        // onStateChanged posts a flush when the connection succeeds.
        if (FReTryCount >= m_timing.ConnectingRetries) {
            FClientInfo.BufCount = int(FSendRecordList.size());
            updateClientInfo();
            return;
        }
        ++FReTryCount;
        QTimer::singleShot(m_timing.ConnectingRetryMs, this, &TKivTcpClient::postFlush);
    }
}

// Confirmations need not match line bounds. Lines of 10 and 20 bytes end at offsets 10 and 30;
// with 15 bytes confirmed only the first is released, and at 30 the second.
void TKivTcpClient::onBytesWritten(qint64 bytes)
{
    m_bytesConfirmed += bytes;
    while (!m_inFlight.empty() && m_inFlight.front().endOffset <= m_bytesConfirmed)
        m_inFlight.pop_front();
}

void TKivTcpClient::requeueInFlight()
{
    // Lines the socket still held when the connection ended go back to the
    // front of the queue in their order, keeping their queue time.
    while (!m_inFlight.empty()) {
        FSendRecordList.push_front(std::move(m_inFlight.back().record));
        m_inFlight.pop_back();
    }
    m_bytesHanded = 0;
    m_bytesConfirmed = 0;
}

void TKivTcpClient::onStateChanged()
{
    const auto state = WSocketClient->state();
    if (state == QAbstractSocket::ConnectedState) {
        FClientInfo.ConectionState = kConnected;
        // A new connection starts with fresh counters and an empty receive buffer, so half a line
        // from the previous one cannot join the first new line.
        m_bytesHanded = 0;
        m_bytesConfirmed = 0;
        m_rxLine.clear();
        m_rxDiscarding = false;
        if (m_wasConnecting && !FSendRecordList.empty())
            postFlush();
        m_wasConnecting = false;
    } else if (state == QAbstractSocket::UnconnectedState) {
        FClientInfo.ConectionState = kDisconnected;
        requeueInFlight();
        m_wasConnecting = false;
    }
    updateClientInfo();
}

// Line state lives in members because a line, or even its CR LF pair, may be split across reads.
// Only CR directly followed by LF ends a line; a lone CR or LF is kept as data.
void TKivTcpClient::onReadyRead()
{
    const QByteArray data = WSocketClient->readAll();
    for (const char c : data) {
        if (m_rxDiscarding) {
            // The rest of an over-long line is skipped up to its line end.
            if (c == '\n' && m_rxLastCr)
                m_rxDiscarding = false;
            m_rxLastCr = c == '\r';
            continue;
        }
        if (c == '\n' && !m_rxLine.isEmpty() && m_rxLine.back() == '\r') {
            m_rxLine.chop(1);
            // The buffer is emptied before the handlers run, so it is already clean if one of them
            // restarts the connection.
            const QByteArray line = std::exchange(m_rxLine, {});
            takeLine(line);
            // A handler may have ended the connection; the remaining bytes belong to it and are
            // dropped.
            if (!WSocketClient || !isConnected())
                return;
            continue;
        }
        if (c == '\b') {
            if (!m_rxLine.isEmpty())
                m_rxLine.chop(1);
            continue;
        }
        if (c == '\t') {
            // A tab pads with spaces to the next multiple of 8: at 3 bytes it adds 5, at 8 bytes
            // it adds 8.
            m_rxLine.append(8 - m_rxLine.size() % 8, ' ');
        } else {
            m_rxLine.append(c);
        }
        // A line of exactly 65536 bytes reaches 65537 with its CR. That is tolerated until the
        // next byte shows whether the LF follows.
        const bool onlyPendingCr = m_rxLine.size() == MaxLineLength + 1 && m_rxLine.back() == '\r';
        if (m_rxLine.size() > MaxLineLength && !onlyPendingCr) {
            RelayLog::error(u"中转服务发来的一行超过 %1 字节, 已丢弃"_s.arg(MaxLineLength));
            m_rxDiscarding = true;
            m_rxLastCr = m_rxLine.back() == '\r';
            m_rxLine.clear();
        }
    }
}

void TKivTcpClient::takeLine(const QByteArray& bytes)
{
    const QString line = TKivService::StrTrimLineBreak(Gbk::decode(bytes));
    try {
        ClientDataAvailable(line);
    } catch (const std::exception& e) {
        // One bad line is dropped; the connection stays.
        RelayLog::error(u"中转服务数据无法处理, 已丢弃: %1 数据: %2"_s.arg(exceptionMessage(e),
                                                                           line.left(500)));
    }
}

// The display callback sees every line, including keep-alives and lines ignored below. Exceptions
// from decoding or from a handler end up in takeLine.
void TKivTcpClient::ClientDataAvailable(const QString& line)
{
    if (FOnDisplay)
        FOnDisplay(line);
    if (line == u"WHOISKIV") {
        SendStr(Gbk::encode(projectTypeName(gProjectType)));
        return;
    }
    if (line == u"非法数据包" || line == u"TestServer")
        return;
    QString xml;
    // The prefix is 8 characters long, so mid(8) leaves the XML after it. Text without the prefix
    // must pass the XML check.
    if (line.startsWith(u"<KivNew>"_s))
        xml = line.mid(8);
    else if (TKivService::CheckStrIsXML(line))
        xml = line;
    else
        return;

    const TKivServiceData data = TKivService::DecKivServiceData(xml);
    switch (data.Command) {
    case KivServiceCommandTTSData:
        if (FProcessTTSData)
            FProcessTTSData(TKivService::DecTTSData(data.Content));
        break;
    case KivServiceCommandXunLingRemindData:
        if (FProcessXunLingRemainData)
            FProcessXunLingRemainData(TKivService::DecXunLingRemindData(data.Content));
        break;
    case KivServiceCommandSmartRemindData:
        if (FProcessSmartRemainData)
            FProcessSmartRemainData(TKivService::DecSmartRemindData(data.Content));
        break;
    case KivServiceCommandMainPromData:
        if (FProcessMainPromData)
            FProcessMainPromData(TKivService::DecMainPromData(data.Content));
        break;
    default:
        break;
    }
    // Runs after the specific handler and also for commands the switch does not know. An exception
    // from the specific handler skips it.
    if (FProcessAllData)
        FProcessAllData(data);
}

void TKivTcpClient::updateClientInfo()
{
    if (FOnUpdateClintInfo)
        FOnUpdateClintInfo();
}

#pragma once

#include "DateTime.h"
#include "relay/KivServiceDefineUnt.h"

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <memory>

class QTcpSocket;
class QTimer;

// Connection state text and counters. The counters only grow.
struct TClientInfo
{
    QString ConectionState = QStringLiteral("断开");
    int TotalCount = 0; // lines accepted for sending
    int BufCount = 0;   // lines still queued after the last flush
    int ScrapCount = 0; // lines dropped for age or for a full queue
};

struct TSendRecord
{
    QString SendLine; // without its line end
    QDateTime RCVDDateTime;
};

// Where the client connects; read again before every attempt of the timer.
struct TKivTcpClientSettings
{
    QString Addr = QStringLiteral("127.0.0.1");
    QString Port = QStringLiteral("5201");
};

// The client's intervals and bounds. Tests shorten them; the program keeps
// the defaults.
struct TKivTcpClientTiming
{
    int TickMs = 30;             // reconnect and keep-alive timer
    qint64 KeepAliveMs = 20000;  // "TestServer" while nothing is queued
    qint64 MaxLineAgeSecs = 180; // older queued lines are dropped unsent
    int ConnectingRetryMs = 10;  // flush retry while the socket connects
    int ConnectingRetries = 5;
    int MaxQueuedLines = 10000;  // a full queue drops its oldest line
};

// The station's one line connection to the relay service. Lines are CR LF
// ended text in the station's ANSI code page (GBK). Lives on the thread that
// creates it (the user-interface thread); nothing is locked.
class TKivTcpClient : public QObject
{
    Q_OBJECT

public:
    using TDisplayProc = std::function<void(const QString& Msg)>;
    using TUpdateClintInfoProc = std::function<void()>;
    using TProcessTTSData = std::function<void(const TTTSData& TTSData)>;
    using TProcessAllData = std::function<void(const TKivServiceData& KivserviceMessage)>;
    using TProcessXunLingRemainData = std::function<void(const TXunLingRemindData& Data)>;
    using TProcessSmartRemainData = std::function<void(const TSmartRemindData& Data)>;
    using TProcessMainPromData = std::function<void(const TMainPromData& Data)>;
    using TSettingsSource = std::function<TKivTcpClientSettings()>;

    // Longest received line; a longer one is discarded up to its line end.
    static constexpr qsizetype MaxLineLength = 65536;

    explicit TKivTcpClient(QObject* parent = nullptr);
    ~TKivTcpClient() override;

    const TClientInfo& ClientInfo() const { return FClientInfo; }
    QString State() const { return FClientInfo.ConectionState; }
    QString Port() const { return FPort; }
    void setPort(const QString& port) { FPort = port; }
    QString Addr() const { return FAddr; }
    void setAddr(const QString& addr) { FAddr = addr; }
    QString SocksUserName() const { return FSocksUserName; }
    void setSocksUserName(const QString& name) { FSocksUserName = name; }
    QString SocksPassword() const { return FSocksPassword; }
    void setSocksPassword(const QString& password) { FSocksPassword = password; }
    // True switches the reconnect and keep-alive timer on, false off.
    bool IsNeedTcp() const { return FISNEEDTCP; }
    void setIsNeedTcp(bool value);

    void setOnDisplay(TDisplayProc proc) { FOnDisplay = std::move(proc); }
    void setOnUpdateClintInfo(TUpdateClintInfoProc proc) { FOnUpdateClintInfo = std::move(proc); }
    void setProcessTTSData(TProcessTTSData proc) { FProcessTTSData = std::move(proc); }
    void setProcessAllData(TProcessAllData proc) { FProcessAllData = std::move(proc); }
    void setProcessXunLingRemainData(TProcessXunLingRemainData proc);
    void setProcessSmartRemainData(TProcessSmartRemainData proc);
    void setProcessMainPromData(TProcessMainPromData proc);

    // Queues one line (bytes in the ANSI code page) and returns true; a line
    // that is blank once its control characters are gone is not queued.
    // Connects first when the socket is neither connecting nor connected; an
    // error of that connect (a bad port) reaches the caller.
    bool SendStr(const QByteArray& Str);
    // Connects unless connecting or connected.
    void Start();
    void Stop();

    void setTiming(const TKivTcpClientTiming& timing);
    const TKivTcpClientTiming& timing() const { return m_timing; }
    // Replaces the reading of "System.ini" before each timer connect.
    void setSettingsSource(TSettingsSource source) { m_settingsSource = std::move(source); }
    // [KivTransferTcpClient] Addr and Port of "System.ini" in the program
    // folder; an empty value counts as the default.
    static TKivTcpClientSettings ReadSystemIniSettings();

    // Lines queued, not yet handed to the socket.
    int queuedCount() const { return int(FSendRecordList.size()); }
    QStringList queuedLines() const;
    bool isConnected() const;

private:
    struct InFlight
    {
        TSendRecord record;
        qint64 endOffset; // socket byte count at which the line is all written
    };

    void ReadServerIPTimer();
    void SendTestServer();
    void postFlush();
    void flush();
    void onStateChanged();
    void onBytesWritten(qint64 bytes);
    void onReadyRead();
    void takeLine(const QByteArray& bytes);
    void ClientDataAvailable(const QString& line);
    void requeueInFlight();
    void updateClientInfo();
    bool isConnecting() const;
    void installDefaultHandlers();

    std::unique_ptr<QTcpSocket> WSocketClient;
    QString FPort = QStringLiteral("5201");
    QString FAddr = QStringLiteral("127.0.0.1");
    QString FSocksUserName;
    QString FSocksPassword;
    TClientInfo FClientInfo;
    std::deque<TSendRecord> FSendRecordList;
    QTimer* FTmrReadServerIP = nullptr; // child of this
    int FReTryCount = 0;
    TDisplayProc FOnDisplay;
    TUpdateClintInfoProc FOnUpdateClintInfo;
    TProcessTTSData FProcessTTSData;
    TProcessAllData FProcessAllData;
    TProcessXunLingRemainData FProcessXunLingRemainData;
    TProcessSmartRemainData FProcessSmartRemainData;
    TProcessMainPromData FProcessMainPromData;
    bool FISNEEDTCP = false;
    QDateTime FLastTestTime;

    TKivTcpClientTiming m_timing;
    TSettingsSource m_settingsSource;
    bool m_flushPosted = false;
    bool m_handlersInstalled = false;
    bool m_wasConnecting = false;
    std::deque<InFlight> m_inFlight;
    qint64 m_bytesHanded = 0;
    qint64 m_bytesConfirmed = 0;
    QByteArray m_rxLine;
    bool m_rxDiscarding = false;
    bool m_rxLastCr = false;
};

// The process's one client; senders that find it unset create it.
extern TKivTcpClient* gKivTcpClient;
// Which program this process is; answers "WHOISKIV" and is the messages' Source.
extern TProjectType gProjectType;

// gKivTcpClient, created (owned by the application object) when unset.
TKivTcpClient* EnsureKivTcpClient();

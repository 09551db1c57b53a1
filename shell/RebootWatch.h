#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QLabel;
class QTimer;
class QWidget;

// How the program starts itself again. The station's own starts a fresh copy of the program
// with the same arguments and ends this one; tests put theirs in, so none ever restarts.
class TRestartGateway
{
public:
    virtual ~TRestartGateway() = default;
    // False when the new copy could not be started (this one then keeps running).
    virtual bool Restart() = 0;
};

class TProcessRestart final : public TRestartGateway
{
public:
    bool Restart() override;
};

// Watches the shop's restart order: every 60 seconds it asks the server for the shop's
// current restart value (TWorkerQueueParameterRule.GetRebootValue) and compares it with
// this station's "System.ini" [AutoUpdate] RebootValue. A new value is stored at once, so
// the restarted program does not restart again, and as soon as no modal window is open a
// 30-second notice counts down and the program starts itself again. The station that
// issued the order stored the value when it did, so it never restarts itself.
class TRebootWatch : public QObject
{
    Q_OBJECT
public:
    static constexpr int CheckIntervalMs = 60'000;
    static constexpr int NoticeSeconds = 30;

    struct Hooks
    {
        // The shop's current value; empty: TWorkerQueueParameterRuleClient.GetRebootValue.
        std::function<QString(const QString& aShopID)> readValue;
        // Whether a modal window is open; empty: QApplication::activeModalWidget().
        std::function<bool()> modalOpen;
        // Shows (aSecondsLeft > 0) or updates the notice; aSecondsLeft < 0 closes it.
        // Empty: a small window on top of the station.
        std::function<void(int aSecondsLeft)> notice;
        // How the program restarts; null: TProcessRestart.
        TRestartGateway* restart = nullptr;
        // Whether the timers run by themselves; tests step Check and CountDown instead.
        bool startTimers = true;
    };

    TRebootWatch(const QString& aAppPath, const QString& aShopID, Hooks aHooks,
                 QObject* parent = nullptr);
    ~TRebootWatch() override;

    // One look at the server's value (the 60-second timer calls it). A failed read is
    // quiet: the next look asks again.
    void Check();
    // One second of the notice (its 1-second timer calls it); at 0 the program restarts.
    void CountDown();

    // A new order seen and the restart not done yet.
    bool Pending() const { return m_pending; }
    // Seconds left on the notice; 0 while none is shown.
    int SecondsLeft() const { return m_secondsLeft; }
    static QString NoticeText(int aSecondsLeft);

private:
    void startNotice();
    void notice(int aSecondsLeft);
    bool modalOpen() const;

    QString m_appPath;
    QString m_shopID;
    Hooks m_hooks;
    TProcessRestart m_processRestart;
    QTimer* m_checkTimer = nullptr;
    QTimer* m_noticeTimer = nullptr;
    QWidget* m_noticeWindow = nullptr;
    QLabel* m_noticeLabel = nullptr;
    bool m_pending = false;
    bool m_restarted = false;
    int m_secondsLeft = 0;
};

#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QDialog;
class QTimer;
class TMainForm;

// The idle lock: once a second, when "System.ini" [SoftSet] IsLock is set and no key or
// mouse input reached this program for LockSec seconds, it locks the station. With a file
// "NewLock" in the station folder it opens the room state board and the small lock window
// (none when one is open already); otherwise the full lock, whose refusal ends the program.
class TIdleLock : public QObject
{
    Q_OBJECT
public:
    // aMain: the main window the locks cover (may be null); aAppPath: the station folder.
    TIdleLock(TMainForm* aMain, const QString& aAppPath, QObject* parent = nullptr);
    ~TIdleLock() override;

    // Reads the settings and, when the lock is on, starts watching the input and the clock.
    void Start();
    // One look at the idle time (the timer's tick).
    void Check();

    bool IsLock() const { return m_isLock; }
    int LockSec() const { return m_lockSec; }
    bool Running() const;

    // The tick count in milliseconds; tests put their own in its place.
    std::function<quint32()> TickCount;
    // Shows the full lock modally; tests answer it.
    std::function<int(QDialog& aForm)> RunModal;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void lock();

    QPointer<TMainForm> m_main;
    QString m_appPath;
    QTimer* m_timer;
    bool m_isLock = false;
    int m_lockSec = 30;
    quint32 m_lastInput = 0;
    bool m_watching = false;
};

#pragma once

#include "ConnectionState.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>

class QTimer;
class TMainForm;
class TSmsOutbox;

// What the main window's timers decide, apart from the window.
class TMainTimersLogic
{
public:
    TMainTimersLogic() = delete;

    // A daily notice is due once the time of day, as "HH:mm:ss" text, compares equal to or
    // greater than its send time (plain text comparison); an empty send time never is.
    static bool IsDue(const QString& aSendTime, const QDateTime& aNow);
    // Whether the notice has not been sent today: an empty last date counts as
    // "1999-01-01"; only its date part counts. EConvertError when it is not a date.
    static bool NotSentToday(const QString& aLastDate, const QDate& aToday);
    // Every occurrence of aKey, in any letter case, replaced by aValue.
    static QString ReplaceAnyCase(const QString& aText, const QString& aKey, const QString& aValue);
    // The day birthdays and card expiry look at: today, or today + aDays when above 0.
    static QDate LookAheadDate(const QDate& aToday, int aDays);
    // Status panel 3 for the parameter indicator (0 idle, 1 running, 2 finished).
    static QString ParameterPanelText(int aIndicator);
    // The complaint SMS: the automatic reply to each complaint not yet answered and the
    // notice to the person in charge, through aOutbox (aAppPath ends in "/"); the sent
    // flags are saved.
    static void ComplaintJob(const QString& aAppPath, bool aIsSendMemberIdea, bool aIsSendHandle,
                             TSmsOutbox& aOutbox);
    // The daily reminder notices "MemberBirthday" (members and data cards with a birthday),
    // "NotCome" and "ClientMature" (each card owner his own text): the members the
    // reminder lists of the members gateway give, texted through aOutbox, and the day
    // written to the settings of aAppPath. "WorkerBirthday": today's workers of the worker
    // list, one message to all. "HandOver": the taking report's hand-over SMS. False for
    // another notice, or while the list or report is not installed: the notice waits.
    static bool ReminderJob(const QString& aJob, const QString& aAppPath, TSmsOutbox& aOutbox);
    // Whether a top-level window's class is enabled again in reconciliation mode.
    static bool IsProgramForm(const QString& aClassName);
};

// The main window's timers: the daily-jobs tick (every 5 s when ReConnectTime > 0, off
// during a tick and while the pool reconnects), the 15-second reset of the parameter
// indicator, the 2-second reconciliation-mode tick and the 1-second look at the server
// link. A child of the main window.
class TMainTimers : public QObject
{
    Q_OBJECT
public:
    explicit TMainTimers(TMainForm* aForm);

    // The daily-jobs timer from ReConnectTime (0 or less: off for good), and the look at
    // the server link.
    void Start(int aReConnectTime);
    // One look at the server link: status panel 5 says when it went and when it came
    // back; while it is down, or the daily-jobs tick does not run, the time panel shows
    // the station's own time, so the clock never stands still.
    void ConnectionStateTick();
    // One daily-jobs tick, now.
    void TimerRefreshTimer();
    bool IsDailyTimerActive() const;

    // The reconciliation mode switch and its tick.
    void SetCheckAccount(bool aOn);
    bool IsCheckAccount() const;
    void tmrCheckAccountTimer();

    // The parameter indicator of status panel 3.
    int ParameterIndicator() const { return m_indicator; }
    void SetParameterIndicator(int aValue);
    // A click on the status bar at aX (the bar's own x): the parameter push window when
    // the click lies on panel 3 and automatic parameter update is on.
    void sbBottonClick(int aX);

    // The main window's timers, made on first use.
    static TMainTimers* Of(TMainForm* aForm);

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    void tick();
    void syncClock();
    void showTime(const QDateTime& aTime);
    void runNotice(const QString& aSendTime, QString& ioLastDate, bool* aFlag, const char* aJob);

    TMainForm* m_form;
    QTimer* m_refresh;
    QTimer* m_updateParameter;
    QTimer* m_checkAccount;
    QTimer* m_connection;
    TConnectionStateWatch m_link;
    int m_indicator = 0;
    bool m_clockRefusalLogged = false;
};

/*
 * Locks the station after a stretch without key or mouse input. Start() reads the settings and
 * installs an application-wide event filter that stamps m_lastInput at each input. A one-second
 * timer calls Check(), which compares the stamp with the current TickCount and calls lock() once
 * the limit is passed. Both values must come from the same clock, so a replacement for TickCount
 * belongs in place before Start().
 */
#include "IdleLock.h"

#include "LockFrm.h"
#include "LockSoftWareFrm.h"
#include "MainFrm.h"
#include "ShellServices.h"

#include "AppInfo.h"
#include "GuardedConnect.h"
#include "IniSetting.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

constexpr IniSetting<IniKind::Boolean> kIdleIsLock{StationFile::System, u"SoftSet", u"IsLock",
                                                   false};
constexpr IniSetting<IniKind::Integer> kIdleLockSec{StationFile::System, u"SoftSet", u"LockSec",
                                                    30};

// Milliseconds since the first call, when the static timer starts. Only differences between two
// values mean anything, as the count wraps after about 49.7 days.
quint32 idleTickCount()
{
    static QElapsedTimer sinceStart = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return quint32(sinceStart.elapsed());
}

bool idleIsInput(QEvent::Type aType)
{
    switch (aType) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
        return true;
    default:
        return false;
    }
}

} // namespace

TIdleLock::TIdleLock(TMainForm* aMain, const QString& aAppPath, QObject* parent)
    : QObject(parent), TickCount(&idleTickCount),
      RunModal([](QDialog& aForm) { return aForm.exec(); }), m_main(aMain),
      m_appPath(TAppInfo::WithTrailingSlash(aAppPath)), m_timer(new QTimer(this))
{
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this,
            [this] { runGuarded(u"TIdleLock.tmrLock"_s, [this] { Check(); }); });
}

TIdleLock::~TIdleLock()
{
    if (m_watching)
        qApp->removeEventFilter(this);
}

void TIdleLock::Start()
{
    m_isLock = kIdleIsLock.read(m_appPath);
    m_lockSec = kIdleLockSec.read(m_appPath);
    if (!m_isLock)
        return;
    // Idle time counts from here; otherwise the time before Start() could lock the station at the
    // first tick.
    m_lastInput = TickCount();
    if (!m_watching) {
        qApp->installEventFilter(this);
        m_watching = true;
    }
    m_timer->start();
}

bool TIdleLock::Running() const
{
    return m_timer->isActive();
}

bool TIdleLock::eventFilter(QObject* watched, QEvent* event)
{
    // Every input counts, refused or not, once per event (a window and its widget both see
    // it; the second sight changes nothing).
    if (idleIsInput(event->type()))
        m_lastInput = TickCount();
    return QObject::eventFilter(watched, event);
}

void TIdleLock::Check()
{
    if (!m_isLock)
        return;
    // Unsigned subtraction stays right across the wrap: a count of 704 after a stamp of 4294967000
    // gives 1000 ms.
    const quint32 idle = TickCount() - m_lastInput;
    // The limit itself is still allowed: with 30 seconds, 30000 ms passes and 30001 ms locks. The
    // 64-bit product keeps a large LockSec from overflowing.
    if (qint64(idle) <= qint64(m_lockSec) * 1000)
        return;
    // The timer rests while the lock works, so that a modal lock does not stack up ticks.
    m_timer->stop();
    lock();
    // Time spent under a modal lock must not count as idle, or the next tick could lock again.
    m_lastInput = TickCount();
    m_timer->start();
}

void TIdleLock::lock()
{
    if (QFile::exists(m_appPath + u"NewLock"_s)) {
        // This lock window is not modal, so the timer runs on and comes back here while it is
        // still open.
        if (LockForm)
            return;
        if (m_main)
            m_main->Item(u"mmiRoomState"_s)->trigger();
        TLockForm::Open(m_main, m_appPath);
        return;
    }
    TLockSoftWareForm form(m_main);
    if (RunModal(form) != QDialog::Accepted)
        shellServices().terminate();
}

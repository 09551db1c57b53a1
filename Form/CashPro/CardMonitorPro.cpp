/*
 * Tells a fast card reader from hand typing by timing one edit through an event filter. The first
 * key into an empty or wholly selected field stores a tick, and CheckIsStokeCard measures from it
 * to the moment it is asked. A paste mark outweighs the time. Tick and mark last until Reset,
 * which runs in BeginMonitor and whenever the text becomes empty.
 */
#include "CardMonitorPro.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace {

qint64 cmpTick()
{
    static QElapsedTimer sinceStart = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    // Never 0, which stands for "no keystroke".
    return sinceStart.elapsed() + 1;
}

} // namespace

TCardMonitorPro::TCardMonitorPro(QLineEdit* aControl, QObject* aParent)
    : QObject(aParent), TickCount(&cmpTick), FControl(aControl)
{
}

TCardMonitorPro::~TCardMonitorPro()
{
    if (FControl)
        FControl->removeEventFilter(this);
}

void TCardMonitorPro::BeginMonitor(int aDelay)
{
    FDelay = aDelay;
    Reset();
    // Watching is set up once: a later call changes the delay and clears the marks, without a
    // second connection.
    if (!FControl || FWatching)
        return;
    FWatching = true;
    FControl->installEventFilter(this);
    connect(FControl, &QLineEdit::textChanged, this, [this](const QString& aText) {
        if (aText.isEmpty())
            Reset();
    });
}

bool TCardMonitorPro::CheckIsStokeCard() const
{
    if (FIsPaste || FFirstKey == 0)
        return false;
    // With a delay of 50, a first key at tick 1000 still passes at 1050 and fails at 1051.
    return TickCount() - FFirstKey <= FDelay;
}

void TCardMonitorPro::Reset()
{
    FFirstKey = 0;
    FIsPaste = false;
}

void TCardMonitorPro::markPasted()
{
    FIsPaste = true;
    // As far back as a swipe can never be, whatever is asked later.
    FFirstKey = TickCount() - FDelay - 10;
}

bool TCardMonitorPro::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aWatched == FControl) {
        if (aEvent->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(aEvent);
            const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
            if (key->matches(QKeySequence::Paste)) {
                markPasted();
            } else if (FFirstKey == 0 && !enter &&
                       (FControl->text().isEmpty() ||
                        FControl->selectedText() == FControl->text())) {
                FFirstKey = TickCount();
            }
        } else if (aEvent->type() == QEvent::MouseButtonRelease &&
                   static_cast<QMouseEvent*>(aEvent)->button() == Qt::MiddleButton) {
            markPasted();
        } else if (aEvent->type() == QEvent::ContextMenu) {
            // The menu's paste cannot be told from its other items: whatever comes of the
            // menu counts as typed.
            markPasted();
        }
    }
    // The monitor only looks on, so the event still reaches the edit.
    return QObject::eventFilter(aWatched, aEvent);
}

#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QLineEdit;

// Tells a card swipe from typing in one edit: the card reader types like a keyboard, but the
// whole number arrives within the reader's delay (the system parameter
// ReadCardWaitMillisecond), counted from the first key into an empty (or wholly selected)
// field. A paste, by keys, by the context menu or by the middle button, is always typing.
class TCardMonitorPro : public QObject
{
    Q_OBJECT
public:
    // Watches aControl (not owned) until this goes.
    explicit TCardMonitorPro(QLineEdit* aControl, QObject* aParent = nullptr);
    ~TCardMonitorPro() override;

    // Stores the delay, forgets what came before and starts watching.
    void BeginMonitor(int aDelay);
    // True when the text was not pasted and its first key came at most the delay ago.
    bool CheckIsStokeCard() const;
    // Forgets the first keystroke and the paste mark.
    void Reset();

    int Delay() const { return FDelay; }
    // The monotonic milliseconds the monitor counts with; tests set their own.
    std::function<qint64()> TickCount;

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    void markPasted();

    QPointer<QLineEdit> FControl;
    int FDelay = 0;
    qint64 FFirstKey = 0; // 0: no keystroke yet
    bool FIsPaste = false;
    bool FWatching = false;
};

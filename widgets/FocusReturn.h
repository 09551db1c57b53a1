#pragma once

#include <QObject>
#include <QPointer>
#include <QWindow>

class QWidget;

// Keeps a window that is only looked at (a customer display, an extension screen) from
// taking the keyboard: when the platform activates it anyway, the window that had the focus
// before gets it back. Owned by the window it watches.
class TFocusReturn : public QObject
{
    Q_OBJECT
public:
    explicit TFocusReturn(QWidget* aWatched);

    // The window the focus goes back to, null when there was none.
    QWindow* Previous() const { return m_previous; }

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    QWidget* m_watched;
    QPointer<QWindow> m_previous;
};

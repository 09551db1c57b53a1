#include "FocusReturn.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

TFocusReturn::TFocusReturn(QWidget* aWatched)
    : QObject(aWatched), m_watched(aWatched), m_previous(QGuiApplication::focusWindow())
{
    aWatched->installEventFilter(this);
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* aWindow) {
        if (aWindow && aWindow != m_watched->windowHandle() &&
            !aWindow->flags().testFlag(Qt::Popup))
            m_previous = aWindow;
    });
}

bool TFocusReturn::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aWatched == m_watched && aEvent->type() == QEvent::WindowActivate && m_previous &&
        m_previous->isVisible())
        m_previous->requestActivate();
    return QObject::eventFilter(aWatched, aEvent);
}

#include "FloatingFrm.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>

TFloatingForm::TFloatingForm(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
{
    setAttribute(Qt::WA_ShowWithoutActivating, true);
    setAttribute(Qt::WA_DeleteOnClose, true);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setContentsMargins(2, 2, 2, 2);
    setCursor(Qt::PointingHandCursor);
    setAcceptDrops(true);
    hide();
}

QRect TFloatingForm::KeptOnScreen(const QRect& aFrame, const QRect& aScreen)
{
    QRect frame = aFrame;
    if (frame.right() > aScreen.right())
        frame.moveRight(aScreen.right());
    else if (frame.left() < aScreen.left())
        frame.moveLeft(aScreen.left());
    if (frame.bottom() > aScreen.bottom())
        frame.moveBottom(aScreen.bottom());
    else if (frame.top() < aScreen.top())
        frame.moveTop(aScreen.top());
    return frame;
}

void TFloatingForm::mousePressEvent(QMouseEvent* event)
{
    m_dragging = true;
    m_grab = event->globalPosition().toPoint() - frameGeometry().topLeft();
    event->accept();
}

void TFloatingForm::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging)
        move(event->globalPosition().toPoint() - m_grab);
    event->accept();
}

void TFloatingForm::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragging = false;
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (screen)
        move(KeptOnScreen(frameGeometry(), screen->geometry()).topLeft());
    event->accept();
}

void TFloatingForm::dragEnterEvent(QDragEnterEvent* event)
{
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void TFloatingForm::dragMoveEvent(QDragMoveEvent* event)
{
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void TFloatingForm::dropEvent(QDropEvent* event)
{
    event->setDropAction(Qt::IgnoreAction);
    event->ignore();
}

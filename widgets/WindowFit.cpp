#include "WindowFit.h"

#include "DesktopScreens.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

namespace WindowFit {

QRect Fit(const QRect& aGeometry, const QMargins& aFrame, const QRect& aArea, const QSize& aMinimum)
{
    if (!aGeometry.isValid() || !aArea.isValid())
        return aGeometry;
    const QSize room = aArea.marginsRemoved(aFrame).size();
    QSize size = aGeometry.size().boundedTo(room).expandedTo(aMinimum);
    QRect frame(aGeometry.topLeft() - QPoint(aFrame.left(), aFrame.top()), size.grownBy(aFrame));
    if (frame.right() > aArea.right())
        frame.moveRight(aArea.right());
    if (frame.bottom() > aArea.bottom())
        frame.moveBottom(aArea.bottom());
    if (frame.left() < aArea.left())
        frame.moveLeft(aArea.left());
    if (frame.top() < aArea.top())
        frame.moveTop(aArea.top());
    return QRect(frame.topLeft() + QPoint(aFrame.left(), aFrame.top()), size);
}

namespace {

bool onATestsMonitor(const QPoint& aCentre)
{
    for (const QRect& monitor : TDesktopScreens::Screens())
        if (monitor.contains(aCentre))
            return true;
    return false;
}

} // namespace

void FitOnScreen(QWidget& aWindow)
{
    if (!aWindow.isWindow() || aWindow.windowFlags().testFlag(Qt::FramelessWindowHint) ||
        (aWindow.windowState() &
         (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)))
        return;
    const Qt::WindowType type = aWindow.windowType();
    if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen)
        return;
    const QRect geometry = aWindow.geometry();
    QScreen* screen = QGuiApplication::screenAt(geometry.center());
    if (!screen) {
        if (onATestsMonitor(geometry.center()))
            return;
        screen = QGuiApplication::primaryScreen();
    }
    if (!screen)
        return;
    const QRect frame = aWindow.frameGeometry();
    QMargins margins(geometry.left() - frame.left(), geometry.top() - frame.top(),
                     frame.right() - geometry.right(), frame.bottom() - geometry.bottom());
    // Before the window system has framed the window, a title bar is kept free above it; the
    // offscreen platform draws no frame at all.
    if (margins.isNull() && QGuiApplication::platformName() != QLatin1String("offscreen"))
        margins.setTop(aWindow.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &aWindow));
    const QRect area = screen->availableGeometry();
    // A window built larger than the desk's screen comes down to it, whatever its layout
    // asked: cramped beats cut off.
    const QSize room = area.marginsRemoved(margins).size();
    if (aWindow.minimumWidth() > room.width() || aWindow.minimumHeight() > room.height())
        aWindow.setMinimumSize(aWindow.minimumSize().boundedTo(room));
    const QRect fitted = Fit(geometry, margins, area, aWindow.minimumSize());
    if (fitted != geometry)
        aWindow.setGeometry(fitted);
}

} // namespace WindowFit

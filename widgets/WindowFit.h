#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

// Every window comes up whole on the desk's screen: inside the screen's available area (the
// task bar left out), its title bar on the screen.
namespace WindowFit {

// The inner geometry a window of inner geometry aGeometry and frame aFrame (title bar and
// borders around it) takes so that its whole frame lies inside aArea: shrunk to the area
// when it is larger (never below aMinimum), then moved in where it sticks out. A frame that
// cannot fit keeps its top left corner, and with it the title bar, on the area.
QRect Fit(const QRect& aGeometry, const QMargins& aFrame, const QRect& aArea,
          const QSize& aMinimum = QSize());

// The rule applied to a shown top-level window: the available area of the screen its centre
// lies on (of the main screen when it lies on none), with the frame the window system gives
// it, or a title bar's height above it while the window system has not said yet. Maximised,
// full-screen, minimised and frameless windows are left as they are, and so is a window on
// a monitor of TDesktopScreens that Qt does not know (a test's). A minimum size larger than
// the area comes down to it.
void FitOnScreen(QWidget& aWindow);

} // namespace WindowFit

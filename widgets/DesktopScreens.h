#pragma once

#include <QList>
#include <QRect>

#include <functional>

// The monitors of the desktop in desktop order: monitor n is the n-th of the list. The
// customer display and the extension screens place themselves by it; tests give their own.
class TDesktopScreens
{
public:
    using ScreenList = std::function<QList<QRect>()>;

    // The geometries, the system's unless a list was set.
    static QList<QRect> Screens();
    // An empty function gives the system's list back.
    static void SetScreens(ScreenList aScreens);
};

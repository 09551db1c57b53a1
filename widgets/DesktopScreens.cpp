#include "DesktopScreens.h"

#include "KivFunctionUnt.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

TDesktopScreens::ScreenList& desktopScreenList()
{
    static TDesktopScreens::ScreenList screens;
    return screens;
}

// The toolbox's monitor count is the desktop's own wherever the window layer runs.
const bool gMonitorCounterInstalled = [] {
    TKivFunObj::SetMonitorCounter([] { return int(TDesktopScreens::Screens().size()); });
    return true;
}();

} // namespace

QList<QRect> TDesktopScreens::Screens()
{
    if (desktopScreenList())
        return desktopScreenList()();
    QList<QRect> rects;
    for (QScreen* s : QGuiApplication::screens())
        rects << s->geometry();
    return rects;
}

void TDesktopScreens::SetScreens(ScreenList aScreens)
{
    desktopScreenList() = std::move(aScreens);
}

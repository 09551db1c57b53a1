#include "DesktopScreens.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

TDesktopScreens::ScreenList& desktopScreenList()
{
    static TDesktopScreens::ScreenList screens;
    return screens;
}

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

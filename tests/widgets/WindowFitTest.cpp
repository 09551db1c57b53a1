#include "WindowFit.h"
#include "BaseFrm.h"
#include "DesktopScreens.h"

#include <QApplication>
#include <QScreen>

#include <gtest/gtest.h>

#include <string>

namespace {

struct FitCase
{
    const char* what;
    QRect geometry;
    QMargins frame;
    QRect area;
    QSize minimum;
    QRect want;
};

const QRect kDesk(0, 0, 1366, 768);

std::string text(const QRect& r)
{
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
           "x" + std::to_string(r.height());
}
const QRect kAboveTaskBar(0, 0, 1366, 728);

} // namespace

TEST(WindowFit, TheFrameEndsInsideTheAvailableArea)
{
    const FitCase cases[] = {
        {"fits already", {100, 80, 800, 500}, {}, kDesk, {}, {100, 80, 800, 500}},
        {"a desk-sized window below the top", {0, 20, 1366, 768}, {}, kDesk, {}, {0, 0, 1366, 768}},
        {"wider than the screen", {-40, 50, 1440, 600}, {}, kDesk, {}, {0, 50, 1366, 600}},
        {"the task bar is left out", {0, 0, 1366, 768}, {}, kAboveTaskBar, {}, {0, 0, 1366, 728}},
        {"its title bar above the screen",
         {10, -10, 900, 600},
         {1, 25, 1, 1},
         kDesk,
         {},
         {10, 25, 900, 600}},
        {"frame and all too tall", {0, 0, 1366, 768}, {1, 25, 1, 1}, kDesk, {}, {1, 25, 1364, 742}},
        {"off to the right", {1300, 700, 300, 200}, {}, kDesk, {}, {1066, 568, 300, 200}},
        {"a minimum above the screen keeps the title bar on it",
         {200, 300, 1000, 900},
         {0, 20, 0, 0},
         kDesk,
         {1000, 900},
         {200, 20, 1000, 900}},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(text(WindowFit::Fit(c.geometry, c.frame, c.area, c.minimum)), text(c.want));
    }
}

// The desk's screen of the window tests is the desk's own size.
TEST(WindowFit, AWindowOpenedPartlyOffTheScreenComesUpWholeOnIt)
{
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry(), kDesk);
    for (const QRect& asked : {QRect(0, 20, 1366, 768), QRect(-30, -40, 1440, 700)}) {
        TBaseForm w;
        w.setGeometry(asked);
        w.show();
        EXPECT_TRUE(kDesk.contains(w.frameGeometry())) << text(w.frameGeometry());
        // Shown again after the user dragged it up: back on the screen.
        w.hide();
        w.move(40, -200);
        w.show();
        EXPECT_TRUE(kDesk.contains(w.frameGeometry())) << text(w.frameGeometry());
    }
    // A window built larger than the screen (a list 1,440 wide) comes down to it.
    TBaseForm wide;
    wide.setMinimumSize(1440, 900);
    wide.show();
    EXPECT_TRUE(kDesk.contains(wide.frameGeometry())) << text(wide.frameGeometry());
    // A window on a monitor a test gave the desktop is where it was put.
    TDesktopScreens::SetScreens([] { return QList<QRect>{kDesk, QRect(1366, 0, 1366, 768)}; });
    TBaseForm second;
    second.setGeometry(1366, 0, 1366, 768);
    second.show();
    EXPECT_EQ(second.geometry(), QRect(1366, 0, 1366, 768));
    TDesktopScreens::SetScreens({});
}

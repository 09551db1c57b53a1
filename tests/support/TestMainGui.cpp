#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "DeskIsolation.h"

// Window tests run offscreen inside a real QApplication, on one screen of the desk's size,
// 1366×768, whatever the machine has: a window that does not fit the desk's screen shows
// it in every test, and no test depends on the machine's monitors.
int main(int argc, char** argv)
{
    const QString screen = QDir::tempPath() + QStringLiteral("/kiv-tests-desk-screen-") +
                           QString::number(QCoreApplication::applicationPid()) +
                           QStringLiteral(".json");
    {
        QFile f(screen);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(R"({"windowFrameMargins": false, "screens": [{"name": "desk", "x": 0, "y": 0,
                     "width": 1366, "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96,
                     "dpr": 1}]})");
    }
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screen));
    HideTheMachinesPrinters();
    // A server method declared to change nothing that changes rows fails its call here.
    qputenv("KIV_STRICT_READS", "1");
    QApplication app(argc, argv);
    QFile::remove(screen);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

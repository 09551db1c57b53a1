#include <QCoreApplication>

#include <gtest/gtest.h>

#include "DeskIsolation.h"

// Every test runs inside a Qt application object so that event loops, timers
// and sockets behave as in the program.
int main(int argc, char** argv)
{
    HideTheMachinesPrinters();
    // A server method declared to change nothing that changes rows fails its call here.
    qputenv("KIV_STRICT_READS", "1");
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

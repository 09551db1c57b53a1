#include <QCoreApplication>

#include <gtest/gtest.h>

#include "DeskIsolation.h"

// Every test runs inside a Qt application object so that event loops, timers
// and sockets behave as in the program.
int main(int argc, char** argv)
{
    HideTheMachinesPrinters();
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

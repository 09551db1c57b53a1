#include <QApplication>

#include <gtest/gtest.h>

#include "DeskIsolation.h"

// Window tests run offscreen inside a real QApplication.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    HideTheMachinesPrinters();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

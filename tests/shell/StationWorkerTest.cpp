#include "StationWorker.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// The worker's receivers are found as the boards name them: by class and exact caption.
TEST(StationWorker, WindowsAreFoundByClassAndExactCaption)
{
    QLabel untitled;
    QLabel screen1;
    screen1.setWindowTitle(u"岚朔软件 400-1 (一)"_s);
    QLabel other;
    other.setWindowTitle(u"岚朔软件 400-2 (一)"_s);
    QPushButton button;
    button.setWindowTitle(u"岚朔软件 400-1 (一)"_s);

    EXPECT_EQ(FindProcessWindow(u"QLabel"_s, u"岚朔软件 400-1 (一)"_s), &screen1);
    EXPECT_EQ(FindProcessWindow(u"QLabel"_s, u"岚朔软件 400-3 (一)"_s), nullptr);
    EXPECT_EQ(FindProcessWindow(u"QPushButton"_s, QString()), &button);
    // A window without a caption is passed over, also when only the class is asked for.
    QWidget* anyLabel = FindProcessWindow(u"QLabel"_s, QString());
    EXPECT_TRUE(anyLabel == &screen1 || anyLabel == &other);
    EXPECT_EQ(FindProcessWindow(QString(), QString()), nullptr);
    EXPECT_EQ(FindProcessWindow(u"TClientCashForm"_s, QString()), nullptr);
}

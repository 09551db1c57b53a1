/*
 * Checks that an exception leaving a guarded slot is caught at the connection and turned into at
 * most one recorded message window. A small window offers a button and a combo box whose handlers
 * throw on demand; the tests emit the signals directly and read what the recorder collected. One
 * test goes through the kinds of failure, the other compares the reported locations and the
 * delivered arguments.
 */
#include "GuardedConnect.h"

#include "Exception.h"
#include "MsgFrm.h"

#include <QComboBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// A window whose handlers fail in the ways a real one can.
class FailingWindow : public QWidget
{
public:
    FailingWindow()
    {
        button = new QPushButton(this);
        guardedConnect(button, &QPushButton::clicked, this, &FailingWindow::click);
        combo = new QComboBox(this);
        combo->addItems({u"a"_s, u"b"_s});
        guardedConnect(combo, &QComboBox::activated, this, &FailingWindow::activated);
        // Second connection on the same signal. It must still run although the slot connected
        // before it throws.
        guardedConnect(combo, &QComboBox::activated, this, [this] { ++plainCalls; });
    }
    void click()
    {
        // The numbers match the kind column of the case table below; a value outside 0 to 3 means
        // a click that succeeds.
        switch (kind) {
        case 0: throw EDatabaseError(u"保存失败"_s);
        case 1: throw std::runtime_error("bad_alloc nearby");
        case 2: throw EAbort(u"用户取消"_s);
        case 3: throw 42;
        default: ++clicks;
        }
    }
    void activated(int index)
    {
        // Stored before the throw, so the argument can be checked even though the handler fails.
        lastIndex = index;
        throw EConvertError(u"无效的值"_s);
    }

    QPushButton* button;
    QComboBox* combo;
    int kind = 0;
    int clicks = 0;
    int lastIndex = -1;
    int plainCalls = 0;
};

} // namespace

TEST(GuardedConnect, EveryFailureOfASlotStopsAtTheHandlerAndShowsTheExceptionWindow)
{
    struct Case {
        int kind;
        int windows;               // message windows shown
        const char16_t* className; // in the friendly text
    };
    const Case cases[] = {
        {0, 1, u"异常类名:EDatabaseError"},
        {1, 1, u"异常类名:std::runtime_error"},
        {2, 0, nullptr}, // an abort says nothing
        {3, 1, u"异常信息:未知异常"},
        {4, 0, nullptr}, // no failure
    };
    for (const Case& c : cases) {
        // A fresh recorder and window for each case keep the counts from adding up.
        RecordingMsgForm shown;
        FailingWindow window;
        window.kind = c.kind;
        emit window.button->clicked(false);
        // Asserted because the next step reads the first entry, which exists only if a window was
        // recorded.
        ASSERT_EQ(shown.shown().size(), c.windows) << c.kind;
        if (c.className) {
            EXPECT_TRUE(shown.shown()[0].msg.contains(QString::fromUtf16(c.className)))
                << shown.shown()[0].msg.toStdString();
        }
    }
}

TEST(GuardedConnect, TheLocationIsWhereEachErrorWasRaised)
{
    RecordingMsgForm shown;
    FailingWindow window;
    emit window.button->clicked(false);
    emit window.combo->activated(1);
    ASSERT_EQ(shown.shown().size(), 2);
    const QString first = shown.shown()[0].exceptionText;
    const QString second = shown.shown()[1].exceptionText;
    EXPECT_TRUE(first.startsWith(u"EDatabaseError (\"保存失败\") at "_s)) << qPrintable(first);
    EXPECT_TRUE(second.startsWith(u"EConvertError (\"无效的值\") at "_s)) << qPrintable(second);
    EXPECT_TRUE(first.contains(u"GuardedConnectTest.cpp:"_s)) << qPrintable(first);
    // Section 1 onwards is the text after the first " at ", so only the locations are compared and
    // the differing class names cannot make this pass.
    EXPECT_NE(first.section(u" at "_s, 1), second.section(u" at "_s, 1));
    // The slot got the signal's argument; a slot that takes none was called too.
    EXPECT_EQ(window.lastIndex, 1);
    EXPECT_EQ(window.plainCalls, 1);
}

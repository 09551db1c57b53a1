/*
 * Drives the alert window through the free functions ShowAlertInfo and ShowAlertWarning, then
 * inspects the shared MsgAlertForm pointer they fill. One window serves a queue of notices:
 * acknowledging shows the next, and the last one clears the pointer. Because that pointer outlives
 * a test, the fixture deletes the window after each.
 */
#include "MsgAlertFrm.h"

#include "Screenshot.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class MsgAlertTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        delete MsgAlertForm;
        flush();
    }
    // These tests run no event loop, so deferred deletes stay posted until they are sent by hand
    // here.
    static void flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    static QColor colourShown()
    {
        return MsgAlertForm->lblContent->palette().color(QPalette::WindowText);
    }
};

} // namespace

TEST_F(MsgAlertTest, NoticesShowOneAfterAnotherAndTheLastCloses)
{
    ShowAlertInfo(u"账单已经预结账, 只能转结账操作"_s);
    ShowAlertWarning(u"打印小票失败"_s);
    ASSERT_NE(MsgAlertForm, nullptr);
    TMsgAlertForm* first = MsgAlertForm;
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->windowTitle(), u"温馨提示"_s);
    EXPECT_FALSE(first->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_EQ(first->lblContent->text(), u"账单已经预结账, 只能转结账操作"_s);
    EXPECT_EQ(colourShown(), QColor(0, 0, 255));
    // Waiting leaves out the notice on screen: two were raised, one shows, so one waits.
    EXPECT_EQ(first->Logic().Waiting(), 1);
    saveScreenshot(*first, u"MsgAlertForm"_s);

    first->btnOK->click();
    EXPECT_EQ(first->lblContent->text(), u"打印小票失败"_s);
    EXPECT_EQ(first->FMsgType, TMsgType::mtError);
    EXPECT_EQ(colourShown(), QColor(255, 0, 0));
    first->btnOK->click();
    EXPECT_EQ(MsgAlertForm, nullptr);
    // Delivers pending deferred deletes before the next notice, which must open a visible window
    // again. From here on, first must not be used.
    flush();

    ShowAlertInfo(u"又一条"_s);
    ASSERT_NE(MsgAlertForm, nullptr);
    EXPECT_TRUE(MsgAlertForm->isVisible());
    EXPECT_EQ(MsgAlertForm->lblContent->text(), u"又一条"_s);
}

TEST_F(MsgAlertTest, EnterAndEscAcknowledgeOnReleaseAndCopyTakesTheText)
{
    ShowAlertInfo(u"一"_s);
    ShowAlertInfo(u"二"_s);
    ShowAlertInfo(u"三"_s);
    TMsgAlertForm* form = MsgAlertForm;
    QKeyEvent pressEnter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // The press alone must change nothing; the matching release moves from 一 to 二. sendEvent
    // delivers at once, so the text can be checked on the next line.
    QApplication::sendEvent(form, &pressEnter);
    EXPECT_EQ(form->lblContent->text(), u"一"_s);
    EXPECT_TRUE(form->isVisible());
    QKeyEvent releaseEnter(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(form, &releaseEnter);
    EXPECT_EQ(form->lblContent->text(), u"二"_s);
    form->miCopy->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"二"_s);
    QKeyEvent releaseEscape(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(form, &releaseEscape);
    EXPECT_EQ(form->lblContent->text(), u"三"_s);
}

TEST_F(MsgAlertTest, ClosingDropsWhatStillWaits)
{
    ShowAlertInfo(u"一"_s);
    ShowAlertInfo(u"二"_s);
    // 二 is still queued here. The later notice shows 三 with nothing waiting, which proves 二 was
    // dropped and not carried over.
    MsgAlertForm->close();
    EXPECT_EQ(MsgAlertForm, nullptr);
    flush();
    ShowAlertInfo(u"三"_s);
    EXPECT_EQ(MsgAlertForm->lblContent->text(), u"三"_s);
    EXPECT_EQ(MsgAlertForm->Logic().Waiting(), 0);
}

TEST(MsgAlertLogicTest, ColoursAreTheStoredBlueGreenRedValues)
{
    EXPECT_EQ(TMsgAlertLogic::ColorOf(TMsgType::mtInfo), QColor(0, 0, 255));
    EXPECT_EQ(TMsgAlertLogic::ColorOf(TMsgType::mtWarn), QColor(255, 255, 0));
    EXPECT_EQ(TMsgAlertLogic::ColorOf(TMsgType::mtError), QColor(255, 0, 0));
    EXPECT_EQ(TMsgAlertLogic::ColorOf(TMsgType::mtFatal), QColor(128, 0, 0));
}

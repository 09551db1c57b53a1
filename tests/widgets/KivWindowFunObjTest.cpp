/*
 * Covers helpers that act on top-level windows: looking them up, sending them messages, shaping
 * them by a picture, keeping them on top and showing a busy cursor. Listening windows record the
 * messages that reach them, which lets the first test tell a posted message from a broadcast
 * delivered at once. The other tests read the result back from the widget or the application.
 */
#include "KivWindowFunObj.h"

#include <QApplication>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A window that writes down the messages it receives.
class Listener : public QWidget
{
public:
    explicit Listener(const QString& name) { setObjectName(name); }
    QList<unsigned> received;

protected:
    bool event(QEvent* e) override
    {
        // The message's event type is obtained at run time, so it is compared before the cast;
        // other events go on to QWidget, which needs them to work normally.
        if (e->type() == TKivWindowMessage::type()) {
            const auto* m = static_cast<TKivWindowMessage*>(e);
            received << m->Msg;
            EXPECT_EQ(m->WParam, 7);
            return true;
        }
        return QWidget::event(e);
    }
};

} // namespace

TEST(KivWindowFunObj, WindowsAreFoundByNameOrCaptionAndReceiveTheirMessages)
{
    Listener main(u"MainForm"_s);
    main.setWindowTitle(u"保健沐足管理系统"_s);
    Listener other(u"RoomStateForm"_s);
    // The name matches without regard to case: "mainform" finds "MainForm".
    EXPECT_EQ(TKivWindowFunObj::FindForm(u"mainform"_s), &main);
    EXPECT_EQ(TKivWindowFunObj::FindFormEx(u"保健沐足管理系统"_s), &main);
    EXPECT_EQ(TKivWindowFunObj::FindForm(u"NoSuchForm"_s), nullptr);
    EXPECT_EQ(TKivWindowFunObj::FindFormEx(u"没有"_s), nullptr);

    // Posted: it arrives when the events are processed.
    EXPECT_TRUE(TKivWindowFunObj::SendFormMsg(u"RoomStateForm"_s, 1025, 7, 0));
    EXPECT_FALSE(TKivWindowFunObj::SendFormMsg(u"NoSuchForm"_s, 1025, 7, 0));
    // Still empty, because the posted message waits in the queue until processEvents() runs.
    EXPECT_TRUE(other.received.isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(other.received, QList<unsigned>{1025});

    // Broadcast: every window has it at once.
    EXPECT_TRUE(TKivWindowFunObj::SendMsgBroadCast(1026, 7, 0));
    // Checked without processing events, so the broadcast must have been delivered directly.
    EXPECT_EQ(main.received, QList<unsigned>{1026});
    EXPECT_EQ(other.received, (QList<unsigned>{1025, 1026}));
}

TEST(KivWindowFunObj, TheWindowTakesTheShapeOfThePicturesOtherColours)
{
    QWidget w;
    w.resize(4, 4);
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::magenta);
    for (int y = 1; y < 4; ++y)
        for (int x = 2; x < 4; ++x)
            picture.setPixelColor(x, y, Qt::blue);
    // A lone pixel in the last row, apart from the 2x3 block at x 2 to 3 and y 1 to 3, so that the
    // mask has to be made of more than one rectangle.
    picture.setPixelColor(0, 3, Qt::blue);
    TKivWindowFunObj::CreateEroseWindow(&w, picture, Qt::magenta);
    // The kept pixels down to the last row, and nothing of the mask colour.
    EXPECT_EQ(w.mask(), QRegion(2, 1, 2, 3) + QRegion(0, 3, 1, 1));
}

TEST(KivWindowFunObj, StayOnTopKeepsThePlaceAndBusyIsOneState)
{
    QWidget w;
    w.setGeometry(40, 50, 200, 100);
    w.show();
    TKivWindowFunObj::StayOnTop(&w, true);
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Qt hides a widget when its window flags change, so the helper has to show it again.
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.geometry().size(), QSize(200, 100));
    TKivWindowFunObj::StayOnTop(&w, false);
    EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    TKivWindowFunObj::DoBusy(true);
    // Qt stacks override cursors. Switching on twice must push only one, or the single switch-off
    // below would leave a wait cursor behind.
    TKivWindowFunObj::DoBusy(true);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    TKivWindowFunObj::DoBusy(false);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

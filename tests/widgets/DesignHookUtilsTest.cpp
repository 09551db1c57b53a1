/*
 * Exercises a runtime form designer on a live widget tree by sending it hand-made Qt events. The
 * geometry test calls the pure functions that place grab handles and turn a drag distance or arrow
 * key into a new rectangle. The fixture tests then start design mode on a small form and feed
 * mouse and key events to the controls, panel and handles, reading the outcome from the hook's
 * selection and the widgets' geometry. Design mode must start after the controls exist, and once
 * it has ended the hook pointer must not be used again.
 */
#include "DesignHookUtils.h"
#include "Screenshot.h"

#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Delivers the event synchronously, so its effect can be checked on the next line. The point is
// local to w, and the global position is worked out at sending time, so it follows a widget that
// has moved since the press.
void mouse(QWidget* w, QEvent::Type type, QPoint local, Qt::KeyboardModifiers mods = {})
{
    // Qt's convention: a move has no triggering button but reports the held ones, while a release
    // names the button that went up and no longer counts it as held.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, QPointF(local), QPointF(w->mapToGlobal(local)), button, held, mods);
    QApplication::sendEvent(w, &e);
}

void key(QWidget* w, int k, Qt::KeyboardModifiers mods)
{
    QKeyEvent e(QEvent::KeyPress, k, mods);
    QApplication::sendEvent(w, &e);
}

// A window with a panel of three boxes and a group box holding one more.
class DesignerTest : public ::testing::Test
{
protected:
    // The widgets are built and shown first and the hook is attached last, so design mode starts
    // on a complete tree.
    void SetUp() override
    {
        form.resize(400, 300);
        panel = new QFrame(&form);
        panel->setGeometry(10, 10, 380, 280);
        for (int i = 0; i < 3; ++i) {
            auto* box = new QLabel(u"项目%1"_s.arg(i), panel);
            box->setFrameShape(QFrame::Box);
            // Left edges are 20, 100 and 180 in panel coordinates, which leaves gaps of 20 px. The
            // rubber band and drag tests below count on these numbers.
            box->setGeometry(20 + i * 80, 20, 60, 30);
            boxes.append(box);
        }
        group = new QGroupBox(u"分组"_s, panel);
        group->setGeometry(20, 120, 200, 120);
        inner = new QLabel(u"内部"_s, group);
        inner->setGeometry(10, 30, 50, 20);
        form.show();
        hook = BeginRuntimeDesign(&form, panel);
    }

    QWidget form;
    QFrame* panel = nullptr;
    QList<QLabel*> boxes;
    QGroupBox* group = nullptr;
    QLabel* inner = nullptr;
    TDesignerHook* hook = nullptr;
};

} // namespace

TEST(DesignerGeometry, HandlePlacesAndResizeSteps)
{
    const QRect c(100, 50, 40, 20);
    // A handle is a 4x4 square centred on its point of the control's edge: the left-up corner
    // (100, 50) less 2 each way gives (98, 48).
    EXPECT_EQ(TDesignerGeometry::handleRect(TGrabHandleDirect::fdLeftUp, c), QRect(98, 48, 4, 4));
    // Edge handles sit at the middle of their side: 100 + 40 / 2 - 2 = 118.
    EXPECT_EQ(TDesignerGeometry::handleRect(TGrabHandleDirect::fdUp, c), QRect(118, 48, 4, 4));
    EXPECT_EQ(TDesignerGeometry::handleRect(TGrabHandleDirect::fdRight, c), QRect(138, 58, 4, 4));
    EXPECT_EQ(TDesignerGeometry::handleRect(TGrabHandleDirect::fdLeftDown, c), QRect(98, 68, 4, 4));

    // Dragging the right edge 5 px to the right: dx = before - now = -5.
    auto s = TDesignerGeometry::resizeStep(TGrabHandleDirect::fdRight, c, -5, 0);
    // The width is reduced by dx, so -5 turns 40 into 45 and the left edge stays.
    EXPECT_EQ(s.rect, QRect(100, 50, 45, 20));
    EXPECT_TRUE(s.horizontal);
    EXPECT_FALSE(s.vertical);
    // The left-up corner 3 px left and up: left and top move, size grows.
    s = TDesignerGeometry::resizeStep(TGrabHandleDirect::fdLeftUp, c, 3, 3);
    // Right edge 140 and bottom edge 70 stay put: 97 + 43 = 140 and 47 + 23 = 70.
    EXPECT_EQ(s.rect, QRect(97, 47, 43, 23));
    // A one-pixel jitter changes nothing.
    s = TDesignerGeometry::resizeStep(TGrabHandleDirect::fdRightDown, c, 1, -1);
    EXPECT_EQ(s.rect, c);
    EXPECT_FALSE(s.horizontal || s.vertical);
    // Never narrower than 2.
    const QRect thin(0, 0, 2, 10);
    // Taking 3 from a width of 2 would give -1, so the rectangle stays and the step reports no
    // horizontal change.
    s = TDesignerGeometry::resizeStep(TGrabHandleDirect::fdRight, thin, 3, 0);
    EXPECT_EQ(s.rect, thin);
    EXPECT_FALSE(s.horizontal);
    EXPECT_EQ(TDesignerGeometry::keyStep(Qt::Key_Left, Qt::ShiftModifier, thin), thin);
    // With both modifiers held Ctrl wins: the control moves one pixel and keeps its width.
    EXPECT_EQ(TDesignerGeometry::keyStep(Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier, thin),
              QRect(1, 0, 2, 10));
    EXPECT_EQ(TDesignerGeometry::keyStep(Qt::Key_Down, Qt::ShiftModifier, thin), QRect(0, 0, 2, 11));
}

TEST_F(DesignerTest, ClickSelectsShiftClickAddsAndControlsDoNotReact)
{
    mouse(boxes[0], QEvent::MouseButtonPress, {5, 5});
    mouse(boxes[0], QEvent::MouseButtonRelease, {5, 5});
    EXPECT_EQ(hook->Controls(), QList<QWidget*>{boxes[0]});
    int visible = 0;
    // isVisible() counts as 0 or 1. Handles can exist while hidden, so the visible ones are summed
    // instead of taking the list's size.
    for (TGrabHandle* h : hook->handles())
        visible += h->isVisible();
    EXPECT_EQ(visible, 8);
    mouse(boxes[1], QEvent::MouseButtonPress, {5, 5}, Qt::ShiftModifier);
    mouse(boxes[2], QEvent::MouseButtonPress, {5, 5}, Qt::ShiftModifier);
    EXPECT_EQ(hook->ControlCount(), 3);
    visible = 0;
    for (TGrabHandle* h : hook->handles())
        visible += h->isVisible();
    EXPECT_EQ(visible, 12); // corners only with several selected
    saveScreenshot(form, u"designer"_s);
    // A second shift-click takes a control out again, and the remaining ones keep the order in
    // which they were selected.
    mouse(boxes[1], QEvent::MouseButtonPress, {5, 5}, Qt::ShiftModifier);
    EXPECT_EQ(hook->Controls(), (QList<QWidget*>{boxes[0], boxes[2]}));
    // Shift-click on the panel is ignored.
    mouse(panel, QEvent::MouseButtonPress, {300, 250}, Qt::ShiftModifier);
    EXPECT_EQ(hook->ControlCount(), 2);
}

TEST_F(DesignerTest, ClickOnThePanelStartsARubberBandThatSelectsWhatItTouches)
{
    mouse(boxes[0], QEvent::MouseButtonPress, {5, 5});
    mouse(boxes[0], QEvent::MouseButtonRelease, {5, 5});
    // The point (10, 10) lies outside the boxes and the group, so the press lands on bare panel
    // and drops the earlier selection.
    mouse(panel, QEvent::MouseButtonPress, {10, 10});
    EXPECT_TRUE(hook->Selecting());
    EXPECT_EQ(hook->ControlCount(), 0);
    // The band covers x 10 to 130. It encloses the first box (20 to 80) but only cuts into the
    // second (100 to 160), which is enough; the third starts at 180.
    mouse(panel, QEvent::MouseMove, {130, 60});
    mouse(panel, QEvent::MouseButtonRelease, {130, 60});
    EXPECT_FALSE(hook->Selecting());
    EXPECT_EQ(hook->Controls(), (QList<QWidget*>{boxes[0], boxes[1]}));
}

TEST_F(DesignerTest, DraggingOneOfThreeMovesAllAndDropsOneWithAnotherParent)
{
    for (QWidget* w : {static_cast<QWidget*>(boxes[0]), static_cast<QWidget*>(boxes[1]),
                       static_cast<QWidget*>(inner)})
        hook->Select(w);
    // Pressing a control that is already selected keeps the whole selection and starts the drag.
    // The inner label's parent is the group box and not the panel, so it leaves the selection and
    // stays in place.
    mouse(boxes[0], QEvent::MouseButtonPress, {5, 5});
    EXPECT_TRUE(hook->Dragging());
    mouse(boxes[0], QEvent::MouseMove, {15, 12});
    mouse(boxes[0], QEvent::MouseButtonRelease, {15, 12});
    // The pointer went from (5, 5) to (15, 12), a shift of (10, 7): 20 + 10 = 30 and 20 + 7 = 27.
    // The release at the same local point adds nothing.
    EXPECT_EQ(boxes[0]->pos(), QPoint(30, 27));
    EXPECT_EQ(boxes[1]->pos(), QPoint(110, 27));
    EXPECT_EQ(inner->pos(), QPoint(10, 30));
    EXPECT_EQ(hook->Controls(), (QList<QWidget*>{boxes[0], boxes[1]}));
}

TEST_F(DesignerTest, KeyboardMovesWithCtrlAndSizesWithShift)
{
    hook->Select(boxes[0]);
    // Keys go to the panel and not to the selected control; the hook applies them to the
    // selection.
    key(panel, Qt::Key_Right, Qt::ControlModifier);
    key(panel, Qt::Key_Down, Qt::ControlModifier);
    key(panel, Qt::Key_Left, Qt::ShiftModifier);
    key(panel, Qt::Key_Left, Qt::NoModifier); // plain arrows do nothing
    // Ctrl moved x and y from 20 to 21, and Shift+Left narrowed 60 to 59.
    EXPECT_EQ(boxes[0]->geometry(), QRect(21, 21, 59, 30));
}

TEST_F(DesignerTest, HandleResizesTheOneSelectedControl)
{
    hook->Select(boxes[2]);
    TGrabHandle* right = nullptr;
    for (TGrabHandle* h : hook->handles()) {
        if (h->Direct() == TGrabHandleDirect::fdRight)
            right = h;
    }
    ASSERT_NE(right, nullptr);
    mouse(right, QEvent::MouseButtonPress, {1, 1});
    mouse(right, QEvent::MouseMove, {2, 1}); // jitter
    EXPECT_EQ(boxes[2]->width(), 60);
    // The skipped pixel is not lost: the distance is 11 - 1 = 10 from the press, so 60 becomes 70
    // and not 69.
    mouse(right, QEvent::MouseMove, {11, 1});
    mouse(right, QEvent::MouseButtonRelease, {11, 1});
    EXPECT_EQ(boxes[2]->width(), 70);
}

TEST_F(DesignerTest, EndingDesignFreesHandlesAndRestoresTheControls)
{
    hook->Select(boxes[0]);
    QPointer<TGrabHandle> handle = hook->handles().first();
    QPointer<TDesignerHook> guard = hook;
    // The guards are read straight after this call with no event loop in between, so the hook and
    // its handles must be gone on return; a deferred deletion would fail here.
    EndRuntimeDesign(&form);
    EXPECT_TRUE(guard.isNull());
    EXPECT_TRUE(handle.isNull());
    EXPECT_EQ(designerOf(&form), nullptr);
    // Mouse events reach the controls again: a click selects nothing any more.
    mouse(boxes[1], QEvent::MouseButtonPress, {5, 5});
    EXPECT_EQ(boxes[1]->pos(), QPoint(100, 20));
}

TEST(Designer, UniqueNameIsBaseAndThirtyTwoHexDigits)
{
    const QString name = TDesignerHook::UniqueName(u"Label"_s);
    EXPECT_TRUE(name.startsWith(u"Label"_s));
    EXPECT_EQ(name.size(), 5 + 32);
    // Two calls with the same base must differ, which is what lets the result serve as a name.
    EXPECT_NE(name, TDesignerHook::UniqueName(u"Label"_s));
}

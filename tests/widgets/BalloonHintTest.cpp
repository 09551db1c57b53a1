/*
 * Drives the shared balloon hint and the saved-tip flash on real widgets. BalloonHint1() gives the
 * one hint that the show routines fill, so its title, text and visibility carry over between
 * calls, and the tests hide it before they check a fresh showing. FlashSavedTip returns only once
 * its wait is over, so the state during the wait is sampled by zero timers that are queued before
 * the call.
 */
#include "BalloonHint.h"
#include "BaseFrm.h"
#include "ControlRoutines.h"
#include "KivDialogHints.h"
#include "MsgFrm.h"
#include "Screenshot.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

TEST(BalloonHint, TitleComesFromTheWindowOrTheControlsShortHint)
{
    QWidget form;
    form.setWindowTitle(u"会员资料"_s);
    auto* edit = new QPushButton(&form);
    edit->setToolTip(u"卡号|刷卡或输入卡号"_s);
    form.show();

    ShowBalloonHintAtPoint(&form, QPoint(100, 100), u"请先刷卡"_s);
    TBalloonHint& hint = BalloonHint1();
    EXPECT_TRUE(hint.Showing());
    EXPECT_EQ(hint.Title(), u"会员资料"_s);
    EXPECT_EQ(hint.Description(), u"请先刷卡"_s);
    saveScreenshot(hint, u"BalloonHint"_s);

    // The title is the tooltip's part before the bar, so 卡号|刷卡或输入卡号 gives 卡号. The call above had
    // no control and took the window title 会员资料.
    ShowControlBalloonHint(&form, edit, u"卡号不能为空"_s);
    EXPECT_EQ(hint.Title(), u"卡号"_s);
    EXPECT_EQ(hint.Description(), u"卡号不能为空"_s);
    // Without a control the hint stays as it was.
    ShowControlBalloonHint(&form, nullptr, u"另一条"_s);
    EXPECT_EQ(hint.Description(), u"卡号不能为空"_s);
    HideBalloonHint();
    EXPECT_FALSE(hint.Showing());
}

namespace {

// A plain dialog with the base form's hint and message routines.
class BhtHintedDialog : public QDialog, public TKivDialogHints
{
public:
    BhtHintedDialog() : TKivDialogHints(this) {}
};

} // namespace

TEST(BalloonHint, APlainDialogHintsAndShowsMessagesAsTheBaseFormDoes)
{
    BhtHintedDialog form;
    form.setWindowTitle(u"接待单超时查询"_s);
    auto* button = new QPushButton(&form);
    button->setToolTip(u"锁定|锁定手牌"_s);
    form.show();
    TBalloonHint& hint = BalloonHint1();
    form.KivHint(button, u"已锁定"_s);
    EXPECT_EQ(hint.Title(), u"锁定"_s);
    EXPECT_EQ(hint.Description(), u"已锁定"_s);
    for (const auto& show : std::initializer_list<std::function<void()>>{
             [&] { form.KivHint(QRect(10, 10, 20, 20), u"区域"_s); },
             [&] { form.KivHint(QPoint(30, 30), u"区域"_s); }, [&] { form.KivHint(u"区域"_s); }}) {
        // Hidden on each pass, since the hint left by the previous overload would otherwise
        // satisfy Showing(). None of the three gets a control, so the title falls back to the
        // window's.
        HideBalloonHint();
        show();
        EXPECT_TRUE(hint.Showing());
        EXPECT_EQ(hint.Title(), u"接待单超时查询"_s);
        EXPECT_EQ(hint.Description(), u"区域"_s);
    }
    HideBalloonHint();
    // Has to exist before MsgBoxNew runs: it collects the message in shown() for the checks below.
    RecordingMsgForm messages;
    form.MsgBoxNew(u"解锁失败!"_s, u"原因"_s);
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.shown()[0].msg, u"解锁失败!"_s);
    EXPECT_EQ(messages.shown()[0].exceptionText, u"原因"_s);
}

TEST(BalloonHint, ClosingTheMessageWindowOrABaseFormHidesIt)
{
    TMsgForm msg;
    msg.show();
    msg.btnCopyClick();
    EXPECT_TRUE(BalloonHint1().Showing());
    EXPECT_EQ(BalloonHint1().Title(), u"复制"_s);
    msg.done(0);
    EXPECT_FALSE(BalloonHint1().Showing());

    // Never shown or closed, so it is the destructor alone that has to hide the hint here.
    auto form = std::make_unique<TBaseForm>();
    ShowBalloonHintAtCursor(form.get(), u"x"_s);
    EXPECT_TRUE(BalloonHint1().Showing());
    form.reset();
    EXPECT_FALSE(BalloonHint1().Showing());
}

namespace {

// An edit window with its hidden notice panel and its save button.
struct EditWindow
{
    EditWindow()
    {
        save->setObjectName(u"bbtnSave"_s);
        panel->hide();
        window.show();
    }
    // Declared first because the initialisers below use it as parent. It also owns the widgets,
    // directly or through the panel, so nothing is deleted by hand.
    QWidget window;
    QPushButton* save = new QPushButton(u"保存"_s, &window);
    QFrame* panel = new QFrame(&window);
    QLabel* label = new QLabel(u"恭喜,保存成功"_s, panel);
};

} // namespace

TEST(FlashSavedTip, ShowsThePanelWithTheSaveButtonDisabledWhileItWaits)
{
    EditWindow w;
    bool panelShown = false;
    bool saveDisabled = false;
    // Queued before the call, it fires inside the wait. After the return the panel is hidden and
    // the button enabled again, so both facts must be taken here.
    QTimer::singleShot(0, [&] {
        panelShown = w.panel->isVisible();
        saveDisabled = !w.save->isEnabled();
    });
    FlashSavedTip(w.panel, Qt::red, 200);
    EXPECT_TRUE(panelShown);
    EXPECT_TRUE(saveDisabled);
    EXPECT_EQ(w.label->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_FALSE(w.panel->isVisible());
    EXPECT_TRUE(w.save->isEnabled());
}

TEST(FlashSavedTip, APanelThatGoesWhileItWaitsIsLeftAlone)
{
    auto w = std::make_unique<EditWindow>();
    QFrame* panel = w->panel;
    // Destroys the window, and the panel with it, in the middle of the wait. The local panel
    // pointer dangles from then on and must not be used after the call.
    QTimer::singleShot(0, [&] { w.reset(); });
    FlashSavedTip(panel, Qt::red, 200);
    EXPECT_EQ(w, nullptr);
    // A panel inside another panel finds no save button to disable.
    EditWindow inner;
    // The constructor hid this panel, and a child counts as visible only when its ancestors are.
    inner.panel->show();
    auto* nested = new QFrame(inner.panel);
    bool saveEnabled = false;
    QTimer::singleShot(0, [&] { saveEnabled = inner.save->isEnabled() && nested->isVisible(); });
    FlashSavedTip(nested, Qt::blue, 100);
    EXPECT_TRUE(saveEnabled);
}

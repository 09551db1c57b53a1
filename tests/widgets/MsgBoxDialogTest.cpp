/*
 * Tests the message box and input box from two sides: the real Qt dialogs, and the recording
 * doubles that take their place behind the free functions. Dialogs are built from a flag word or
 * an options value and inspected without being run, while the service tests really open them and
 * let a timer press a button. The input box tests also fix what happens to the caller's values
 * when a question is cancelled or no service is installed.
 */
#include "InputBox.h"
#include "MsgBoxDialog.h"
#include "Screenshot.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QStringList buttonTexts(const QMessageBox& box)
{
    QStringList texts;
    const QList<QAbstractButton*> buttons = box.buttons();
    for (const QAbstractButton* b : buttons)
        texts.append(b->text());
    return texts;
}

// Runs fn on the next modal dialog once it is open.
void whenModalOpens(std::function<void(QWidget*)> fn)
{
    // A zero timer fires only when an event loop runs, and here that is the loop of the modal
    // dialog itself. So this must be called before the blocking call, and fn is copied because the
    // function has returned by then.
    QTimer::singleShot(0, [fn] {
        QWidget* modal = QApplication::activeModalWidget();
        // Returns from the lambda before fn could receive a null widget.
        ASSERT_NE(modal, nullptr);
        fn(modal);
    });
}

} // namespace

TEST(MsgBoxDialog, ButtonsTextsDefaultAndEscapeFollowTheFlags)
{
    struct Case {
        std::uint64_t flags;
        QStringList texts;
        int defaultId;
        int escapeId; // 0: the box cannot be escaped
    };
    // The low hex digit picks the button set, and 0x100 or 0x200 moves the default to the second
    // or third button. For example 0x243 has digit 3 for yes, no and cancel, and 0x200 makes
    // cancel the default. Escape maps to cancel where there is one and to a lone OK button; the
    // sets without either expect 0.
    const Case cases[] = {
        {0x40, {u"确定"_s}, IDOK, IDOK},
        {0x21, {u"确定"_s, u"取消"_s}, IDOK, IDCANCEL},
        {0x124, {u"是(&Y)"_s, u"否(&N)"_s}, IDNO, 0},
        {0x243, {u"是(&Y)"_s, u"否(&N)"_s, u"取消"_s}, IDCANCEL, IDCANCEL},
        {0x2, {u"中止(&A)"_s, u"重试(&R)"_s, u"忽略(&I)"_s}, IDABORT, 0},
        {0x5, {u"重试(&R)"_s, u"取消"_s}, IDRETRY, IDCANCEL},
    };
    for (const Case& c : cases) {
        auto box = createMsgBoxDialog(nullptr, u"内容"_s, msgBoxCaption(), c.flags);
        EXPECT_EQ(buttonTexts(*box), c.texts) << std::hex << c.flags;
        EXPECT_EQ(msgBoxButtonId(box->defaultButton()), c.defaultId) << std::hex << c.flags;
        EXPECT_EQ(msgBoxButtonId(box->escapeButton()), c.escapeId) << std::hex << c.flags;
        EXPECT_EQ(box->windowTitle(), msgBoxCaption());
    }
}

TEST(MsgBoxDialog, IconAndTopmostFollowTheFlags)
{
    EXPECT_EQ(createMsgBoxDialog(nullptr, {}, {}, 0x10)->icon(), QMessageBox::Critical);
    // The second hex digit picks the icon independently of the buttons: 0x24 is the question icon
    // over yes and no.
    EXPECT_EQ(createMsgBoxDialog(nullptr, {}, {}, 0x24)->icon(), QMessageBox::Question);
    EXPECT_EQ(createMsgBoxDialog(nullptr, {}, {}, 0x30)->icon(), QMessageBox::Warning);
    EXPECT_EQ(createMsgBoxDialog(nullptr, {}, {}, 0x0)->icon(), QMessageBox::NoIcon);
    // 0x40134 adds up from 0x40000 for topmost, 0x100 for the second button as default, 0x30 for
    // the warning icon and 0x4 for yes and no.
    auto topmost = createMsgBoxDialog(nullptr, {}, {}, 0x40134);
    EXPECT_TRUE(topmost->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(msgBoxButtonId(topmost->defaultButton()), IDNO);
}

TEST(MsgBoxDialog, RelabelledButtonsKeepTheirIdsAndEnabledState)
{
    // The last member of each entry is the enabled state, so yes starts disabled. Cancel is not
    // listed and keeps its usual text.
    auto box = createMsgBoxDialog(nullptr, u"【房间:101】->【房间:102】"_s, msgBoxCaption(), 0x243,
                                  {{IDYES, u"换房间(&E)"_s, false}, {IDNO, u"拆单(&D)"_s, true}});
    saveScreenshot(*box, u"msgbox_relabelled"_s);
    EXPECT_EQ(buttonTexts(*box), (QStringList{u"换房间(&E)"_s, u"拆单(&D)"_s, u"取消"_s}));
    EXPECT_FALSE(msgBoxButton(*box, IDYES)->isEnabled());
    EXPECT_TRUE(msgBoxButton(*box, IDNO)->isEnabled());
    // The default still follows the flags (0x200, third button) and is not affected by the new
    // texts.
    EXPECT_EQ(msgBoxButtonId(box->defaultButton()), IDCANCEL);
}

TEST(MsgBoxDialog, ServiceAnswersTheButtonPressedAndEnterPressesTheDefault)
{
    TQtMessageBoxService service;
    // Queued first, because show() blocks until the dialog is answered.
    whenModalOpens([](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        msgBoxButton(*box, IDYES)->click();
    });
    EXPECT_EQ(service.show(u"确定删除吗?"_s, msgBoxCaption(), 0x124), IDYES);

    // Presses whatever the box holds as its default. With 0x124 that is the second button, hence
    // IDNO.
    whenModalOpens([](QWidget* w) { qobject_cast<QMessageBox*>(w)->defaultButton()->click(); });
    EXPECT_EQ(service.show(u"确定删除吗?"_s, msgBoxCaption(), 0x124), IDNO);

    // Closing the window counts as cancel in a box that has a cancel button.
    whenModalOpens([](QWidget* w) { w->close(); });
    EXPECT_EQ(service.show(u"三选一"_s, msgBoxCaption(), 0x23), IDCANCEL);
}

TEST(InputBox, WithoutAServiceEveryQuestionIsCancelled)
{
    // Precondition: a service still installed by an earlier test in the same process would make
    // the rest meaningless.
    ASSERT_EQ(inputBoxService(), nullptr);
    QString value = u"10"_s;
    EXPECT_FALSE(InputQuery(u"分钟输入"_s, u"请输入延迟分钟:"_s, value));
    EXPECT_EQ(value, u"10"_s);
    // The function form hands back the given default when the question is cancelled.
    EXPECT_EQ(InputBox(u"分钟输入"_s, u"请输入延迟分钟:"_s, u"10"_s), u"10"_s);
}

TEST(InputBox, DoubleAnswersRecordsAndLeavesValuesOnCancel)
{
    RecordingInputBox box;
    // The replies are used up in order: the first query gets the two values, the second one the
    // cancel.
    box.answerNext(QStringList{u"客人走了"_s, u"008"_s});
    box.cancelNext();
    QStringList values;
    ASSERT_TRUE(InputQuery(u"请输入挂单原因"_s, {u"挂单原因"_s, u"工号"_s}, values));
    EXPECT_EQ(values, (QStringList{u"客人走了"_s, u"008"_s}));
    QString v = u"1"_s;
    EXPECT_FALSE(InputQuery(u"轮数输入"_s, u"请输入你要减的轮数:"_s, v,
                            InputBoxOptions::relabelled()));
    EXPECT_EQ(v, u"1"_s);
    ASSERT_EQ(box.asked().size(), 2);
    // The caller passed an empty list for two prompts, and the service received one empty value
    // for each prompt.
    EXPECT_EQ(box.asked()[0].values, (QStringList{QString(), QString()}));
    EXPECT_EQ(box.asked()[1].options.okText, u"确认(&Q)"_s);
}

TEST(InputBoxDialog, ControlCharacterPromptMasksAndIsNotShown)
{
    // The leading carriage return marks the prompt as a password. It switches the echo mode and is
    // stripped from the label.
    TInputBoxDialog dialog(nullptr, u"请输入管理密码"_s, {u"\r管理密码"_s}, {QString()},
                           InputBoxOptions::standard());
    EXPECT_EQ(dialog.edit(0)->echoMode(), QLineEdit::Password);
    const QList<QLabel*> labels = dialog.findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels[0]->text(), u"管理密码"_s);
    EXPECT_EQ(dialog.okButton()->text(), u"确定"_s);

    TInputBoxDialog plain(nullptr, u"附加状态"_s, {u"请输入自定义附加状态"_s}, {QString()},
                          InputBoxOptions::standard());
    EXPECT_EQ(plain.edit(0)->echoMode(), QLineEdit::Normal);
}

TEST(InputBoxDialog, PasswordAndRelabelledLooks)
{
    TInputBoxDialog password(nullptr, u"确认点钟/选钟身份验证"_s, {u"请输入管理卡号"_s}, {QString()},
                             InputBoxOptions::password());
    // Here the masking comes from the options; the prompt has no control character.
    EXPECT_EQ(password.edit(0)->echoMode(), QLineEdit::Password);
    EXPECT_EQ(password.okButton()->text(), u"确认"_s);
    EXPECT_EQ(password.cancelButton()->text(), u"取消"_s);

    TInputBoxDialog relabelled(nullptr, u"分钟输入"_s, {u"请输入延迟分钟:"_s}, {u"10"_s},
                               InputBoxOptions::relabelled());
    relabelled.show();
    // Lets the layout and painting finish before the picture is taken.
    QApplication::processEvents();
    saveScreenshot(relabelled, u"inputbox_relabelled"_s);
    EXPECT_EQ(relabelled.okButton()->text(), u"确认(&Q)"_s);
    EXPECT_EQ(relabelled.cancelButton()->text(), u"取消(&C)"_s);
    // In this look cancel is the default button, unlike the plain yes or no of a confirmed entry.
    EXPECT_TRUE(relabelled.cancelButton()->isDefault());
}

TEST(InputBoxDialog, ServiceReturnsTheTypedValues)
{
    TQtInputBoxService service;
    whenModalOpens([](QWidget* w) {
        auto* dialog = qobject_cast<TInputBoxDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        // Only the second field is changed, so the first must come back as it was passed in.
        dialog->edit(1)->setText(u"009"_s);
        dialog->okButton()->click();
    });
    QStringList values{u"原因"_s, u"008"_s};
    ASSERT_TRUE(service.query(u"请输入挂单原因"_s, {u"挂单原因"_s, u"工号"_s}, values,
                              InputBoxOptions::standard()));
    EXPECT_EQ(values, (QStringList{u"原因"_s, u"009"_s}));

    whenModalOpens([](QWidget* w) { qobject_cast<TInputBoxDialog*>(w)->cancelButton()->click(); });
    EXPECT_FALSE(service.query(u"x"_s, {u"y"_s}, values, InputBoxOptions::standard()));
    // The cancelled query left the list alone, even though it held two values for one prompt.
    EXPECT_EQ(values, (QStringList{u"原因"_s, u"009"_s}));
}

TEST(MsgBox, RelabelledCallReachesTheDoubleWithItsButtons)
{
    RecordingMessageBox box;
    box.answerNext(IDNO);
    // The answer is still the id IDNO; the new text changes only what the user reads.
    EXPECT_EQ(MsgBox(u"确定退出系统吗?"_s, msgBoxCaption(), 0x243,
                     {{IDYES, u"退出(&C)"_s}, {IDNO, u"关机(&P)"_s}}),
              IDNO);
    ASSERT_EQ(box.shown().size(), 1);
    // Asserted before index 1 is read. The entries keep the order of the call, so index 1 is the
    // no button.
    ASSERT_EQ(box.shown()[0].relabelled.size(), 2);
    EXPECT_EQ(box.shown()[0].relabelled[1].text, u"关机(&P)"_s);
}

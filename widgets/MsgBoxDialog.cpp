#include "MsgBoxDialog.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

constexpr std::uint64_t kTopmost = 0x40000;
constexpr const char* kIdProperty = "msgBoxId";

QMessageBox::Icon iconOf(std::uint64_t flags)
{
    switch (flags & MB::ICONMASK) {
    case MB::ICONERROR:
        return QMessageBox::Critical;
    case MB::ICONQUESTION:
        return QMessageBox::Question;
    case MB::ICONWARNING:
        return QMessageBox::Warning;
    case MB::ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

int execBox(const QString& text, const QString& caption, std::uint64_t flags,
            const QList<MsgBoxButton>& relabelled, int aTimeoutMs = 0)
{
    std::unique_ptr<QMessageBox> box =
        createMsgBoxDialog(QApplication::activeWindow(), text, caption, flags, relabelled);
    // A box that closes itself presses its default button; the timer dies with the box.
    if (aTimeoutMs > 0)
        QTimer::singleShot(aTimeoutMs, box.get(), [b = box.get(), flags] {
            if (QAbstractButton* d = msgBoxButton(*b, msgBoxDefaultButton(flags)))
                d->click();
            else
                b->reject();
        });
    box->exec();
    if (const int id = msgBoxButtonId(box->clickedButton()))
        return id;
    // Closed without a button: what Escape stands for.
    return msgBoxButtonId(box->escapeButton()) ? msgBoxButtonId(box->escapeButton()) : IDCANCEL;
}

} // namespace

QString msgBoxButtonText(int buttonId)
{
    switch (buttonId) {
    case IDOK:
        return u"确定"_s;
    case IDCANCEL:
        return u"取消"_s;
    case IDABORT:
        return u"中止(&A)"_s;
    case IDRETRY:
        return u"重试(&R)"_s;
    case IDIGNORE:
        return u"忽略(&I)"_s;
    case IDYES:
        return u"是(&Y)"_s;
    case IDNO:
        return u"否(&N)"_s;
    default:
        return QString();
    }
}

std::unique_ptr<QMessageBox> createMsgBoxDialog(QWidget* parent, const QString& text,
                                                const QString& caption, std::uint64_t flags,
                                                const QList<MsgBoxButton>& relabelled)
{
    auto box = std::make_unique<QMessageBox>(parent);
    box->setWindowTitle(caption);
    box->setText(text);
    box->setTextFormat(Qt::PlainText);
    box->setIcon(iconOf(flags));
    box->setWindowModality(Qt::ApplicationModal);
    if (flags & kTopmost)
        box->setWindowFlag(Qt::WindowStaysOnTopHint);

    const QList<int> ids = msgBoxButtons(flags);
    const int defaultId = msgBoxDefaultButton(flags);
    for (int id : ids) {
        // ActionRole everywhere: the order stays the Windows order and Qt guesses no
        // Escape button of its own.
        QPushButton* button = box->addButton(msgBoxButtonText(id), QMessageBox::ActionRole);
        button->setProperty(kIdProperty, id);
        for (const MsgBoxButton& r : relabelled) {
            if (r.id == id) {
                button->setText(r.text);
                button->setEnabled(r.enabled);
            }
        }
        if (id == defaultId)
            box->setDefaultButton(button);
    }
    if (ids.contains(IDCANCEL))
        box->setEscapeButton(msgBoxButton(*box, IDCANCEL));
    else if (ids == QList<int>{IDOK})
        box->setEscapeButton(msgBoxButton(*box, IDOK));
    return box;
}

int msgBoxButtonId(const QAbstractButton* button)
{
    return button ? button->property(kIdProperty).toInt() : 0;
}

QAbstractButton* msgBoxButton(const QMessageBox& box, int buttonId)
{
    const QList<QAbstractButton*> buttons = box.buttons();
    for (QAbstractButton* button : buttons) {
        if (msgBoxButtonId(button) == buttonId)
            return button;
    }
    return nullptr;
}

int TQtMessageBoxService::showTimed(const QString& text, const QString& caption,
                                    std::uint64_t flags, int aTimeoutMs)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return msgBoxDefaultButton(flags);
    if (QThread::currentThread() == app->thread())
        return execBox(text, caption, flags, {}, aTimeoutMs);
    int answer = msgBoxDefaultButton(flags);
    QMetaObject::invokeMethod(
        app, [&] { answer = execBox(text, caption, flags, {}, aTimeoutMs); },
        Qt::BlockingQueuedConnection);
    return answer;
}

int TQtMessageBoxService::show(const QString& text, const QString& caption, std::uint64_t flags)
{
    return show(text, caption, flags, {});
}

int TQtMessageBoxService::show(const QString& text, const QString& caption, std::uint64_t flags,
                               const QList<MsgBoxButton>& relabelled)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return msgBoxDefaultButton(flags);
    if (QThread::currentThread() == app->thread())
        return execBox(text, caption, flags, relabelled);
    int answer = msgBoxDefaultButton(flags);
    QMetaObject::invokeMethod(
        app, [&] { answer = execBox(text, caption, flags, relabelled); },
        Qt::BlockingQueuedConnection);
    return answer;
}

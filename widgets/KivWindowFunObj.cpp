/*
 * Helpers over the application-wide cursor, the list of top-level windows and the event queue. The
 * SendMsg overloads and SendFormMsg queue a message and return before it is handled, while
 * SendMsgBroadCast delivers to each top-level window before it returns. The remaining routines
 * look up a window or change the look of a single one.
 */
#include "KivWindowFunObj.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QRegion>
#include <QWidget>

QEvent::Type TKivWindowMessage::type()
{
    // The number is registered on the first call and kept, so senders and receivers compare the
    // same type.
    static const auto registered = QEvent::Type(QEvent::registerEventType());
    return registered;
}

void TKivWindowFunObj::DoBusy(bool Busy)
{
    // The program has one cursor state, not a stack of them.
    if (Busy) {
        if (QApplication::overrideCursor())
            QApplication::changeOverrideCursor(Qt::WaitCursor);
        else
            QApplication::setOverrideCursor(Qt::WaitCursor);
        return;
    }
    // Removes every override cursor, whoever set it; one DoBusy(false) ends any number of
    // DoBusy(true) calls.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

void TKivWindowFunObj::StayOnTop(QWidget* Form, bool OnTop)
{
    // Leaving early when the flag already has the wanted value spares the window a needless hide
    // and show.
    if (!Form || Form->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == OnTop)
        return;
    // Changing a window's flags hides it; it comes back where it was.
    const bool visible = Form->isVisible();
    const QRect geometry = Form->geometry();
    Form->setWindowFlag(Qt::WindowStaysOnTopHint, OnTop);
    Form->setGeometry(geometry);
    if (visible)
        Form->show();
}

QWidget* TKivWindowFunObj::FindForm(const QString& aName)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // The name matches regardless of case, whereas FindFormEx wants the exact title. Both
        // return the first match.
        if (w->objectName().compare(aName, Qt::CaseInsensitive) == 0)
            return w;
    }
    return nullptr;
}

QWidget* TKivWindowFunObj::FindFormEx(const QString& aCaption)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->windowTitle() == aCaption)
            return w;
    }
    return nullptr;
}

bool TKivWindowFunObj::SendMsg(unsigned Msg, qintptr wParam, qintptr lParam)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return false;
    // The queue takes ownership of the event, so it must come from new. True means queued, not
    // handled.
    QCoreApplication::postEvent(app, new TKivWindowMessage(Msg, wParam, lParam));
    return true;
}

bool TKivWindowFunObj::SendMsg(QWidget* aWnd, unsigned Msg, qintptr wParam, qintptr lParam)
{
    if (!aWnd)
        return false;
    QCoreApplication::postEvent(aWnd, new TKivWindowMessage(Msg, wParam, lParam));
    return true;
}

bool TKivWindowFunObj::SendFormMsg(const QString& aName, unsigned Msg, qintptr wParam,
                                   qintptr lParam)
{
    // An unknown name gives a null window, which SendMsg answers with false.
    return SendMsg(FindForm(aName), Msg, wParam, lParam);
}

bool TKivWindowFunObj::SendMsgBroadCast(unsigned Msg, qintptr wParam, qintptr lParam)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // sendEvent does not take ownership, so a local object serves; a fresh one per window
        // keeps one receiver's accept state from reaching the next.
        TKivWindowMessage message(Msg, wParam, lParam);
        QCoreApplication::sendEvent(w, &message);
    }
    return true;
}

void TKivWindowFunObj::CreateEroseWindow(QWidget* wHandle, const QImage& wMask,
                                         const QColor& wMaskColor)
{
    if (!wHandle || wMask.isNull())
        return;
    // Runs of kept pixels down each column, the last row included.
    const QImage picture = wMask.convertToFormat(QImage::Format_RGB32);
    // Alpha is forced to opaque here and on each pixel, so only red, green and blue decide.
    const QRgb cut = wMaskColor.rgb() | 0xff000000u;
    QRegion shape;
    for (int x = 0; x < picture.width(); ++x) {
        int start = -1;
        // Runs one step past the last row so that a run touching the bottom is closed. In a column
        // of five where rows 1, 2 and 4 are kept, y = 3 adds a piece 2 high from row 1, and y = 5
        // adds one 1 high from row 4.
        for (int y = 0; y <= picture.height(); ++y) {
            const bool kept = y < picture.height() && (picture.pixel(x, y) | 0xff000000u) != cut;
            if (kept && start < 0) {
                start = y;
            } else if (!kept && start >= 0) {
                shape += QRect(x, start, 1, y - start);
                start = -1;
            }
        }
    }
    wHandle->setMask(shape);
    wHandle->update();
}

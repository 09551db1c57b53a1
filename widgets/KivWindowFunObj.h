#pragma once

#include <QEvent>
#include <QString>

class QColor;
class QImage;
class QWidget;

// A message posted or sent to a window, in place of the system's window messages: the
// windows that answer one look for this event type in their event handler or filter.
class TKivWindowMessage : public QEvent
{
public:
    TKivWindowMessage(unsigned aMsg, qintptr aWParam, qintptr aLParam)
        : QEvent(type()), Msg(aMsg), WParam(aWParam), LParam(aLParam)
    {
    }
    static QEvent::Type type();

    const unsigned Msg;
    const qintptr WParam;
    const qintptr LParam;
};

// The window routines of the station's toolbox (TKivFunObj), which need the widgets layer.
// The windows meant are the application's top-level windows.
class TKivWindowFunObj
{
public:
    TKivWindowFunObj() = delete;

    // The hourglass over the whole program, or the normal cursor again.
    static void DoBusy(bool Busy);
    // Keeps the window above all others, or not, where it stands and as large as it is.
    static void StayOnTop(QWidget* Form, bool OnTop);

    // The top-level window of that object name (case ignored), or of that caption; null
    // when there is none.
    static QWidget* FindForm(const QString& aName);
    static QWidget* FindFormEx(const QString& aCaption);

    // Post the message to the application (its event filters receive it) or to aWnd; true
    // when it was posted.
    static bool SendMsg(unsigned Msg, qintptr wParam = 0, qintptr lParam = 0);
    static bool SendMsg(QWidget* aWnd, unsigned Msg, qintptr wParam, qintptr lParam);
    // Posts to the window FindForm(aName) finds; false when there is none.
    static bool SendFormMsg(const QString& aName, unsigned Msg, qintptr wParam, qintptr lParam);
    // Delivers the message at once to every top-level window; true.
    static bool SendMsgBroadCast(unsigned Msg, qintptr wParam, qintptr lParam);

    // Shapes the window like the picture: every pixel not of wMaskColor stays.
    static void CreateEroseWindow(QWidget* wHandle, const QImage& wMask, const QColor& wMaskColor);
};

#pragma once

#include <QString>

#include <exception>

// The station's handler of exceptions no window caught: common failures become Chinese
// explanations, broken connections show nothing, everything else goes to the message
// window. Reached from TKivApplication::notify on the user-interface thread.
class TKivException
{
public:
    enum class Action { Nothing, MsgForm, Friendly };
    struct Translation {
        Action action;
        QString text; // the friendly text, or the message for the message window
        QString location;
    };

    // Which rule applies to an exception of class aClassName with aMessage.
    static Translation Translate(const QString& aClassName, const QString& aMessage);

    // The message of the friendly error and its location, as the message window shows them.
    struct FriendlyText {
        QString msg;
        QString location;
    };
    static FriendlyText BuildFriendlyError(const QString& aText, const QString& aClassName,
                                           const QString& aMessage,
                                           const QString& aLastExceptionText);

    static void ApplicationEventsException(const std::exception& E);
    static void ApplicationEventsException(const QString& aClassName, const QString& aMessage);
    static void ShowFriendlyError(const QString& aText, const QString& aClassName,
                                  const QString& aMessage);
};

// "时间:" + now, as the error texts write it.
QString errorTimeText();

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
        QString serverStackTrace; // for the log only, when the server sent one
    };

    // The class text of a failure the application server raised while running a method.
    // The RPC layer raises it as ERpcServerError, which otherwise reports the server's own
    // class; windows and their tasks report it under this name.
    static QString RemoteErrorClassName();
    // What a server failure says. The server may send its remote error record (JSON, after
    // "Remote error:" or "远程错误:": mn the method, oem the message, st the stack trace):
    // then the text names the method and the message, and the stack trace is kept apart for
    // the log. Otherwise the text is the message after the marker.
    struct RemoteError {
        bool isRecord = false;
        QString text;
        QString stackTrace;
    };
    static RemoteError ReadRemoteError(const QString& aMessage);

    // Which rule applies to an exception of class aClassName with aMessage. A server failure
    // (RemoteErrorClassName()) is a failed server-method call, as EKivException is.
    static Translation Translate(const QString& aClassName, const QString& aMessage);

    // The message of the friendly error and its location, as the message window shows them.
    struct FriendlyText {
        QString msg;
        QString location;
    };
    static FriendlyText BuildFriendlyError(const QString& aText, const QString& aClassName,
                                           const QString& aMessage,
                                           const QString& aLocation);

    // E's location is the place it was raised (Exception::where); an abort shows nothing.
    static void ApplicationEventsException(const std::exception& E);
    // aLocation: kind, message and place of the failure; empty when unknown.
    static void ApplicationEventsException(const QString& aClassName, const QString& aMessage,
                                           const QString& aLocation = {});
    static void ShowFriendlyError(const QString& aText, const QString& aClassName,
                                  const QString& aMessage, const QString& aLocation);
};

// "时间:" + now, as the error texts write it.
QString errorTimeText();

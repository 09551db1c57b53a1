/*
 * Turns an exception that reached the application into at most one message window. The exception
 * object is reduced to a class name, a message and a location text, and Translate picks the action
 * from the first two. The string overload of ApplicationEventsException then logs a server stack
 * trace if there is one, and stays silent, shows the translated text, or builds the longer
 * friendly text. Translate's rules run top to bottom and the first match wins, so their order is
 * part of the behaviour.
 */
#include "Kiv.Exception.h"

#include "DateTime.h"
#include "Exception.h"
#include "Kiv.Logger.h"
#include "MsgFrm.h"
#include "rpc/RpcValue.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

// Folds ASCII letters only, the way the rules compare: Chinese text stays as it is.
QString asciiUpper(const QString& s)
{
    QString r = s;
    for (QChar& c : r) {
        // Only a to z move, by the fixed distance of 32: 'a' (97) becomes 'A' (65). Accented and
        // full-width letters keep their case.
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    }
    return r;
}

bool containsFolded(const QString& message, const QString& part)
{
    return asciiUpper(message).contains(asciiUpper(part));
}

} // namespace

QString errorTimeText()
{
    return Clock::currentDateTime().toString(u"yyyy-MM-dd hh:mm:ss"_s);
}

QString TKivException::RemoteErrorClassName()
{
    return u"ERpcServerError"_s;
}

// Looks for the markers in list order, not by position in the text, and cuts after the first one
// found. Without a marker the whole message is tried as JSON.
TKivException::RemoteError TKivException::ReadRemoteError(const QString& aMessage)
{
    QString rest = aMessage;
    for (const QString& marker : {u"Remote error:"_s, u"远程错误:"_s}) {
        const qsizetype at = rest.indexOf(marker);
        if (at >= 0) {
            rest = rest.mid(at + marker.size());
            break;
        }
    }
    // Plain text does not parse and yields a document that is no object, so it falls through to
    // the last return, as an empty {} does. The trimming serves the parser only; the returned text
    // keeps its spaces.
    const QJsonDocument doc = QJsonDocument::fromJson(rest.trimmed().toUtf8());
    if (doc.isObject() && !doc.object().isEmpty()) {
        const QJsonObject o = doc.object();
        // A missing or non-string member reads as an empty string, so the labels still appear with
        // nothing after them.
        return {true,
                u"时间:"_s + errorTimeText() + u"\r\n异常方法:"_s + o.value(u"mn"_s).toString() +
                    u"\r\n信息:"_s + o.value(u"oem"_s).toString(),
                o.value(u"st"_s).toString()};
    }
    return {false, rest, {}};
}

TKivException::Translation TKivException::Translate(const QString& aClassName,
                                                    const QString& aMessage)
{
    // The class rules come before the text rules: a server failure whose message contains 套接字
    // still gets a window instead of being silenced below.
    if (aClassName == u"EKivException"_s)
        return {Action::MsgForm, aMessage, u"代理类方法调用异常"_s, {}};
    if (aClassName == RemoteErrorClassName()) {
        const RemoteError remote = ReadRemoteError(aMessage);
        return {Action::MsgForm, remote.text, u"代理类方法调用异常"_s, remote.stackTrace};
    }
    // The pool says in the system's words that the server cannot be reached;
    // its other errors (a missing setting) keep the full error window.
    if (aClassName == u"EConnPoolException"_s && aMessage == u"连接服务器失败, 请检查设置和网络!"_s)
        return {Action::MsgForm, aMessage, {}, {}};
    if (asciiUpper(aMessage) == asciiUpper(u"连接优雅地关闭."_s))
        return {Action::Nothing, {}, {}, {}};
    if (aMessage == u"连接不能为nil. 确保连接已打开."_s)
        return {Action::Nothing, {}, {}, {}};
    // Built once and kept for later calls. The dot also matches line breaks, so a quoted value
    // spanning lines is recognised; '2024-13-01' 不是有效的日期 matches too.
    static const QRegularExpression invalidDate(u"^'.*' 不是有效的日期$"_s,
                                                QRegularExpression::DotMatchesEverythingOption);
    if (invalidDate.match(aMessage).hasMatch())
        return {Action::Friendly, u"日期格式错误!"_s, {}, {}};
    if (containsFolded(aMessage, u"Unable to complete network request to host"_s) ||
        containsFolded(aMessage, u"套接字"_s))
        return {Action::Nothing, {}, {}, {}};
    if (containsFolded(aMessage, u"Execution of request terminated with unknown error"_s))
        return {Action::Friendly, u"HTTP/REST 服务请求失败, 请检查是否正确配置相关参数!"_s, {}, {}};
    if (containsFolded(aMessage, u"访问冲突"_s))
        return {Action::Friendly, u"非法的nil内存访问"_s, {}, {}};
    if (containsFolded(aMessage, u"List index out of bounds"_s))
        return {Action::Friendly, u"List索引超限"_s, {}, {}};
    if (aMessage == u"连接被拒绝."_s)
        return {Action::Friendly, u"连接被拒绝."_s, {}, {}};
    // No rule matched. The empty text tells BuildFriendlyError to use the location in its place.
    return {Action::Friendly, QString(), {}, {}};
}

TKivException::FriendlyText TKivException::BuildFriendlyError(const QString& aText,
                                                              const QString& aClassName,
                                                              const QString& aMessage,
                                                              const QString& aLocation)
{
    QString location = aLocation;
    // Taken before the placeholder is filled in below: with both text and location empty, the 信息
    // line stays blank and only the returned location reads 无最近一次异常信息.
    const QString text = aText.isEmpty() ? location : aText;
    const QString msg = u"时间:"_s + errorTimeText() + u"\r\n异常类名:"_s + aClassName +
                        u"\r\n异常信息:"_s + aMessage + u"\r\n信息:"_s + text;
    if (location.isEmpty())
        location = u"无最近一次异常信息"_s;
    return {msg, location};
}

void TKivException::ApplicationEventsException(const std::exception& E)
{
    if (dynamic_cast<const EAbort*>(&E))
        return;
    const QString location = exceptionLocationText(E);
    // Must precede the general call, because the server rule in Translate is selected by this
    // class name.
    if (const auto* remote = dynamic_cast<const ERpcServerError*>(&E)) {
        ApplicationEventsException(RemoteErrorClassName(), remote->message(), location);
        return;
    }
    ApplicationEventsException(exceptionClassName(E), exceptionMessage(E), location);
}

void TKivException::ApplicationEventsException(const QString& aClassName,
                                               const QString& aMessage,
                                               const QString& aLocation)
{
    const Translation t = Translate(aClassName, aMessage);
    // The trace goes to the log alone; neither window call below receives it.
    if (!t.serverStackTrace.isEmpty())
        TKivLogger::Log(SynLogLevel::sllError, u"服务端堆栈:"_s + t.serverStackTrace);
    switch (t.action) {
    case Action::Nothing:
        return;
    case Action::MsgForm:
        // The location here is the rule's own caption text; aLocation is used only by the friendly
        // branch.
        ShowMsgForm(t.text, t.location);
        return;
    case Action::Friendly:
        ShowFriendlyError(t.text, aClassName, aMessage, aLocation);
        return;
    }
}

void TKivException::ShowFriendlyError(const QString& aText, const QString& aClassName,
                                      const QString& aMessage, const QString& aLocation)
{
    const FriendlyText f = BuildFriendlyError(aText, aClassName, aMessage, aLocation);
    ShowMsgForm(f.msg, f.location);
}

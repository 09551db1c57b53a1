#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QString>

// Reading the online platform's replies, which are outside input: no reply crashes the
// station, and a reply of the wrong kind is an error, never an empty success.

// The error text of a refusal: "请求路径: ...\r\n错误: ... \r\n异常: ... \r\n信息: ... "
// from the reply's "path", "error", "exception" and "message" when it is a JSON object,
// else "非法的返回内容".
QString TorvixErrorText(const QString& aReply);

enum class TTorvixKind
{
    Object,
    Array,
    Any
};
// The reply as JSON of the kind wanted; false (oValue undefined) for anything else.
bool TorvixParse(const QString& aReply, TTorvixKind aKind, QJsonValue& oValue);

#include "TorvixAnswer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace TorvixAnswer {

QString field(const QJsonObject& aObject, const QString& aKey)
{
    const QJsonValue v = aObject.value(aKey);
    if (v.isString())
        return v.toString().left(2000);
    if (v.isDouble())
        return QString::number(v.toDouble(), 'g', 15);
    if (v.isBool())
        return v.toBool() ? u"true"_s : u"false"_s;
    if (v.isObject() || v.isArray())
        return QString::fromUtf8(
                   (v.isObject() ? QJsonDocument(v.toObject()) : QJsonDocument(v.toArray()))
                       .toJson(QJsonDocument::Compact))
            .left(2000);
    return {};
}

} // namespace TorvixAnswer

QString TorvixErrorText(const QString& aReply)
{
    QJsonValue v;
    if (!TorvixParse(aReply, TTorvixKind::Object, v))
        return u"非法的返回内容"_s;
    const QJsonObject o = v.toObject();
    using TorvixAnswer::field;
    return u"请求路径: %1\r\n错误: %2 \r\n异常: %3 \r\n信息: %4 "_s.arg(
        field(o, u"path"_s), field(o, u"error"_s), field(o, u"exception"_s),
        field(o, u"message"_s));
}

bool TorvixParse(const QString& aReply, TTorvixKind aKind, QJsonValue& oValue)
{
    oValue = QJsonValue(QJsonValue::Undefined);
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(aReply.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        return false;
    if (doc.isObject() && aKind != TTorvixKind::Array) {
        oValue = doc.object();
        return true;
    }
    if (doc.isArray() && aKind != TTorvixKind::Object) {
        oValue = doc.array();
        return true;
    }
    return false;
}

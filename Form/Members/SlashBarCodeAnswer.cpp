/*
 * Checks text from outside before the look-up uses it. A scanned code and a card number taken from
 * a JSON reply pass the same length and character test. Results come back as text: an empty
 * refusal means accepted, an empty card number means oError holds the reason.
 */
#include "SlashBarCodeAnswer.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

using namespace Qt::StringLiterals;

namespace SlashBarCodeAnswer {

QString RefusedCode(const QString& aCode)
{
    if (aCode.size() > kMaxCodeLength)
        return u"支付码过长, 请重新扫码!"_s;
    // Surrogates are turned away too, so a character outside the basic plane, which takes two
    // QChars, is refused.
    for (const QChar c : aCode)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format ||
            c.isSurrogate() || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return u"支付码含有无效字符, 请重新扫码!"_s;
    return {};
}

QString ClientIdOfReply(const QByteArray& aReply, QString& oError)
{
    QJsonParseError parse;
    const QJsonDocument doc = QJsonDocument::fromJson(aReply, &parse);
    if (parse.error != QJsonParseError::NoError || !doc.isObject()) {
        oError = u"会员服务返回的数据格式错误"_s;
        return {};
    }
    const QJsonObject o = doc.object();
    for (const char16_t* key : {u"shopCode", u"tenantId", u"userUid", u"userName", u"headImgUrl",
                                u"phone", u"clientId"}) {
        const QJsonValue v = o.value(QStringView(key));
        // A missing key or a JSON null passes; a number such as 12 is refused here, as toString()
        // would read it as an empty text.
        if (!v.isUndefined() && !v.isNull() && !v.isString()) {
            oError = u"会员服务返回的数据格式错误"_s;
            return {};
        }
    }
    const QString id = o.value(u"clientId"_s).toString().trimmed();
    if (id.isEmpty() || RefusedCode(id).size() > 0) {
        oError = u"会员服务返回的数据格式错误"_s;
        return {};
    }
    oError.clear();
    return id;
}

bool IsNoMember(const QString& aReply)
{
    const QString t = aReply.trimmed();
    return t.isEmpty() || t.compare(u"null"_s, Qt::CaseInsensitive) == 0;
}

} // namespace SlashBarCodeAnswer

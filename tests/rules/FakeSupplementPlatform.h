#pragma once

#include "Kiv.SupplementLogicOnline.h"

#include "KivSystem.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace fake_supplement_platform {

const TSupplementKeys kKeys{u"907"_s, u"seal-测试"_s};

// The platform as the recharge meets it: it unseals the body, checks the sign as the platform
// would (its own sort, its own cut of the date) and answers what the test set.
class FakeSupplementPlatform : public ISupplementPlatform
{
public:
    Reply Post(const QString& aPath, const QByteArray& aBody, bool aJson) override
    {
        paths << aPath;
        const QString json = aJson
                                 ? QString::fromUtf8(aBody)
                                 : TKivSystem::PowerDecry(QString::fromUtf8(aBody), kKeys.sealKey);
        bodies << json;
        const QJsonObject o = QJsonDocument::fromJson(json.toUtf8()).object();
        QStringList keys = o.keys();
        std::sort(keys.begin(), keys.end(), [](const QString& a, const QString& b) {
            return a.compare(b, Qt::CaseInsensitive) < 0;
        });
        QStringList parts;
        for (const QString& k : keys) {
            if (k == u"sign"_s)
                continue;
            const QJsonValue v = o.value(k);
            QString value = v.isString() ? v.toString() : QString::number(v.toDouble());
            if (v.isString() && value.isEmpty())
                continue;
            if (k == u"dateTime"_s && value.contains(u'Z'))
                value.chop(aPath.endsWith(u"modify"_s) ? 5 : 1);
            parts << k + u'=' + value;
        }
        const QString text = parts.join(u'&') + u"&key="_s + kKeys.signKey;
        signOk =
            o.value(u"sign"_s).toString() ==
            QString::fromLatin1(
                QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex().toUpper());
        return answer;
    }
    QJsonArray GetClientByID(const QString&) override { return member; }
    void Relogin() override { ++relogins; }
    QString Cancel(const QByteArray& aBody) override
    {
        bodies << QString::fromUtf8(aBody);
        return u"撤销成功"_s;
    }

    QStringList paths;
    QStringList bodies;
    bool signOk = false;
    int relogins = 0;
    Reply answer{200, u"{}"_s};
    QJsonArray member;
};

} // namespace fake_supplement_platform

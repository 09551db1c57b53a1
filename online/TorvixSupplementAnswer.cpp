#include "TorvixSupplement.h"

#include <QJsonDocument>
#include <QJsonObject>

// Kept apart from the requests so that the fuzz target reads replies without a network.
QString SupplementCancelResult(const QString& aReply)
{
    const QJsonDocument doc = QJsonDocument::fromJson(aReply.toUtf8());
    if (!doc.isObject())
        return {};
    const QJsonValue v = doc.object().value(QStringLiteral("stringResult"));
    return v.isString() ? v.toString().trimmed() : QString();
}

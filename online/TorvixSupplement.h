#pragma once

#include "Kiv.SupplementLogicOnline.h"

#include <QString>

// The online recharge's requests to the platform: its base address, the login token, a new
// login after a 401. The shell installs it with TSupplementLogicOnline::SetPlatform.
class TTorvixSupplementPlatform : public ISupplementPlatform
{
public:
    Reply Post(const QString& aPath, const QByteArray& aBody, bool aJson) override;
    QJsonArray GetClientByID(const QString& aClientID) override;
    void Relogin() override;
    QString Cancel(const QByteArray& aBody) override;
};

// The "stringResult" of a reversal's reply, trimmed; empty for any other reply.
QString SupplementCancelResult(const QString& aReply);

#pragma once

#include <QString>
#include <QStringList>

#include <memory>

// The IP-camera task that photographs the desk during checkouts: each checkout asks for a
// snapshot and tags the following ones with its bill. Without a camera (the default) every
// call is logged and ignored, so a checkout never waits for or fails on the camera.
class IServicePhoto
{
public:
    virtual ~IServicePhoto() = default;
    // One snapshot now.
    virtual void SendTakeOne() = 0;
    // The following snapshots belong to this bill id ("-1" with a bill type text: to that
    // type).
    virtual void SendSetKeyID(const QString& aKeyID, const QString& aType) = 0;
    // Ends the series of the current bill: 1 done, 0 abandoned.
    virtual void SendEndNew(int aFlag) = 0;
};

// Installs the camera task; null puts "no camera" back.
void SetServicePhoto(std::shared_ptr<IServicePhoto> aCamera);
// Never null.
IServicePhoto& ServicePhoto();

// Test double: records "take", "key:<id>:<type>", "end:<flag>".
class FakeServicePhoto : public IServicePhoto
{
public:
    void SendTakeOne() override { calls << QStringLiteral("take"); }
    void SendSetKeyID(const QString& aKeyID, const QString& aType) override
    {
        calls << QStringLiteral("key:%1:%2").arg(aKeyID, aType);
    }
    void SendEndNew(int aFlag) override { calls << QStringLiteral("end:%1").arg(aFlag); }
    QStringList calls;
};

#include "ServicePhoto.h"

#include "Kiv.Logger.h"

using namespace Qt::StringLiterals;

namespace {

class NoServicePhoto : public IServicePhoto
{
public:
    void SendTakeOne() override { note(u"SendTakeOne"_s); }
    void SendSetKeyID(const QString& aKeyID, const QString& aType) override
    {
        note(u"SendSetKeyID %1 %2"_s.arg(aKeyID, aType));
    }
    void SendEndNew(int aFlag) override { note(u"SendEndNew %1"_s.arg(aFlag)); }

private:
    static void note(const QString& aCall) { TKivLogger::Log(SynLogLevel::sllInfo, u"TServicePhoto 未启用: "_s + aCall); }
};

std::shared_ptr<IServicePhoto>& installed()
{
    static std::shared_ptr<IServicePhoto> camera;
    return camera;
}

} // namespace

void SetServicePhoto(std::shared_ptr<IServicePhoto> aCamera)
{
    installed() = std::move(aCamera);
}

IServicePhoto& ServicePhoto()
{
    static NoServicePhoto none;
    return installed() ? *installed() : none;
}

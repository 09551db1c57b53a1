#include "Camera.h"

#include <QFile>
#include <QImage>

using namespace Qt::StringLiterals;

namespace camera {

class NoStillCamera : public IStillCamera
{
public:
    bool CaptureStill(const QString&) override { return false; }
};

std::shared_ptr<IStillCamera>& installed()
{
    static std::shared_ptr<IStillCamera> camera;
    return camera;
}

} // namespace camera

void SetStillCamera(std::shared_ptr<IStillCamera> aCamera)
{
    camera::installed() = std::move(aCamera);
}

IStillCamera& StillCamera()
{
    static camera::NoStillCamera none;
    return camera::installed() ? *camera::installed() : none;
}

int TVideoForm::ShowModal()
{
    if (PhotoPath.trimmed().isEmpty())
        return 2;
    return StillCamera().CaptureStill(PhotoPath) ? 1 : 2;
}

bool FakeStillCamera::CaptureStill(const QString& aPhotoPath)
{
    ++taken;
    if (fails)
        return false;
    QImage still(64, 48, QImage::Format_RGB32);
    still.fill(QColor(0x40, 0x80, 0xC0));
    return still.save(aPhotoPath, "PNG");
}

/*
 * Takes one still photo and stores it at a given path. TVideoForm::ShowModal checks the path and
 * the camera, then hands over to an installed window function or to the current camera's
 * CaptureStill. StillCamera chooses that camera: a replacement set through SetStillCamera, or else
 * the built-in one, which turns Qt's asynchronous capture into a blocking call. FakeStillCamera
 * writes a plain picture without a device.
 */
#include "Camera.h"

#include "MessageBox.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>

#if KIV_HAVE_QT_MULTIMEDIA
#include <QCamera>
#include <QCameraDevice>
#include <QEventLoop>
#include <QImageCapture>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QTimer>
#endif

using namespace Qt::StringLiterals;

namespace camera {

// The station's camera: the first video input started, one still taken as soon as it is
// ready and saved to the file; without a camera the cashier is told so.
class StationStillCamera : public IStillCamera
{
public:
    bool Available() const override { return HasStationCamera(); }
    bool CaptureStill(const QString& aPhotoPath) override
    {
#if KIV_HAVE_QT_MULTIMEDIA
        const QList<QCameraDevice> inputs = QMediaDevices::videoInputs();
        if (inputs.isEmpty()) {
            MsgBox(kNoCamera, MB::ICONINFORMATION);
            return false;
        }
        // The system's default input is preferred; the first listed one serves only when no
        // default is reported.
        const QCameraDevice device = QMediaDevices::defaultVideoInput().isNull()
                                         ? inputs.first()
                                         : QMediaDevices::defaultVideoInput();
        QCamera camera(device);
        QImageCapture capture;
        QMediaCaptureSession session;
        session.setCamera(&camera);
        session.setImageCapture(&capture);
        // Also the context object of the connections below. Declared after camera and capture, it
        // is destroyed before them and takes the connections with it.
        QEventLoop wait;
        QTimer giveUp;
        giveUp.setSingleShot(true);
        QObject::connect(&giveUp, &QTimer::timeout, &wait, &QEventLoop::quit);
        QString failure;
        bool saved = false;
        QObject::connect(&capture, &QImageCapture::readyForCaptureChanged, &wait, [&](bool aReady) {
            if (aReady)
                capture.captureToFile(aPhotoPath);
        });
        QObject::connect(&capture, &QImageCapture::imageSaved, &wait, [&](int, const QString&) {
            // Success depends on the file being at the requested path, not on the signal alone.
            saved = QFileInfo::exists(aPhotoPath);
            wait.quit();
        });
        QObject::connect(&capture, &QImageCapture::errorOccurred, &wait,
                         [&](int, QImageCapture::Error, const QString& aText) {
                             failure = aText;
                             wait.quit();
                         });
        QObject::connect(&camera, &QCamera::errorOccurred, &wait,
                         [&](QCamera::Error, const QString& aText) {
                             failure = aText;
                             wait.quit();
                         });
        camera.start();
        // Covers a capture that is already ready once start returns, when no further change of
        // readiness may come.
        if (capture.isReadyForCapture())
            capture.captureToFile(aPhotoPath);
        // A camera that neither takes nor fails in this time is given up.
        giveUp.start(15000);
        // Blocks here while events still run, until a save, an error or the timer calls quit.
        wait.exec();
        camera.stop();
        // After a time-out failure is still empty, so the message says that the camera did not
        // respond.
        if (!saved)
            MsgBox(u"拍照失败: "_s + (failure.isEmpty() ? u"摄像头无响应"_s : failure),
                   MB::ICONINFORMATION);
        return saved;
#else
        Q_UNUSED(aPhotoPath);
        MsgBox(kNoCamera, MB::ICONINFORMATION);
        return false;
#endif
    }
};

// Returned by reference so that SetStillCamera can replace the pointer in place; empty means the
// built-in camera.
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

// A reference to an installed camera is good only while that camera stays installed or is owned
// elsewhere.
IStillCamera& StillCamera()
{
    static camera::StationStillCamera station;
    return camera::installed() ? *camera::installed() : station;
}

bool HasStationCamera()
{
#if KIV_HAVE_QT_MULTIMEDIA
    return !QMediaDevices::videoInputs().isEmpty();
#else
    return false;
#endif
}

// Returns 1 when the photo was taken and 2 otherwise, including for a blank path.
int TVideoForm::ShowModal()
{
    if (PhotoPath.trimmed().isEmpty())
        return 2;
    if (!StillCamera().Available()) {
        MsgBox(kNoCamera, MB::ICONINFORMATION);
        return 2;
    }
    // A window's true result counts only if the file exists as well.
    if (Window())
        return Window()(PhotoPath) && QFileInfo::exists(PhotoPath) ? 1 : 2;
    return StillCamera().CaptureStill(PhotoPath) ? 1 : 2;
}

TVideoForm::TWindow& TVideoForm::Window()
{
    static TWindow window;
    return window;
}

bool FakeStillCamera::CaptureStill(const QString& aPhotoPath)
{
    // Counts failed attempts too, since it comes before the fails check.
    ++taken;
    if (fails)
        return false;
    QImage still(64, 48, QImage::Format_RGB32);
    still.fill(QColor(0x40, 0x80, 0xC0));
    return still.save(aPhotoPath, "PNG");
}

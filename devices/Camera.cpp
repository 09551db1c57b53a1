#include "Camera.h"

#include "MessageBox.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>

#if KIV_HAVE_QT_MULTIMEDIA
#include <QApplication>
#include <QCamera>
#include <QCameraDevice>
#include <QDialog>
#include <QHBoxLayout>
#include <QImageCapture>
#include <QLabel>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVideoWidget>
#endif

using namespace Qt::StringLiterals;

namespace camera {

// The station's camera: its picture in a window until "拍照(&P)" saves the still, or the
// window says there is none.
class StationStillCamera : public IStillCamera
{
public:
    bool CaptureStill(const QString& aPhotoPath) override
    {
#if KIV_HAVE_QT_MULTIMEDIA
        const QList<QCameraDevice> inputs = QMediaDevices::videoInputs();
        if (inputs.isEmpty()) {
            MsgBox(kNoCamera, MB::ICONINFORMATION);
            return false;
        }
        QDialog window(QApplication::activeWindow());
        window.setWindowTitle(u"拍照"_s);
        auto* layout = new QVBoxLayout(&window);
        auto* view = new QVideoWidget(&window);
        view->setMinimumSize(480, 360);
        layout->addWidget(view, 1);
        auto* status = new QLabel(&window);
        layout->addWidget(status);
        auto* buttons = new QHBoxLayout;
        auto* take = new QPushButton(u"拍照(&P)"_s, &window);
        auto* cancel = new QPushButton(u"取消"_s, &window);
        buttons->addStretch(1);
        buttons->addWidget(take);
        buttons->addWidget(cancel);
        layout->addLayout(buttons);
        QCamera camera(QMediaDevices::defaultVideoInput().isNull()
                           ? inputs.first()
                           : QMediaDevices::defaultVideoInput());
        QImageCapture capture;
        QMediaCaptureSession session;
        session.setCamera(&camera);
        session.setImageCapture(&capture);
        session.setVideoOutput(view);
        bool saved = false;
        QObject::connect(take, &QPushButton::clicked, &window, [&] {
            if (!capture.isReadyForCapture()) {
                status->setText(u"摄像头尚未就绪，请稍候"_s);
                return;
            }
            take->setEnabled(false);
            capture.captureToFile(aPhotoPath);
        });
        QObject::connect(&capture, &QImageCapture::imageSaved, &window, [&](int, const QString&) {
            saved = QFileInfo::exists(aPhotoPath);
            window.accept();
        });
        QObject::connect(&capture, &QImageCapture::errorOccurred, &window,
                         [&](int, QImageCapture::Error, const QString& aText) {
                             status->setText(u"拍照失败: "_s + aText);
                             take->setEnabled(true);
                         });
        QObject::connect(&camera, &QCamera::errorOccurred, &window,
                         [&](QCamera::Error, const QString& aText) {
                             status->setText(u"摄像头错误: "_s + aText);
                         });
        QObject::connect(cancel, &QPushButton::clicked, &window, &QDialog::reject);
        camera.start();
        window.exec();
        camera.stop();
        return saved;
#else
        Q_UNUSED(aPhotoPath);
        MsgBox(kNoCamera, MB::ICONINFORMATION);
        return false;
#endif
    }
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

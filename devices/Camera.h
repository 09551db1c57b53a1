#pragma once

#include <QString>

#include <functional>
#include <memory>

// The camera that takes a member's photo at the desk: the station's own camera through Qt
// Multimedia (the first video input), one still as soon as it is ready; with no camera (or a
// build without Qt Multimedia) the cashier is told so and nothing is taken. Tests and the
// walk-through install the fake.
class IStillCamera
{
public:
    virtual ~IStillCamera() = default;
    // Whether there is a camera to take a still with; the photo window asks before it opens.
    virtual bool Available() const { return true; }
    // Takes one still and saves it to the file; false when none was saved.
    virtual bool CaptureStill(const QString& aPhotoPath) = 0;
};

// Installs the camera; null puts the station's own camera back.
void SetStillCamera(std::shared_ptr<IStillCamera> aCamera);
// Whether the station has a camera it can take a still with (Qt Multimedia and at least one
// video input).
bool HasStationCamera();
// What the photo window says without a camera.
inline const QString kNoCamera = QStringLiteral("没有找到摄像头，无法拍照！");
// Never null.
IStillCamera& StillCamera();

// The photo window: takes a still into PhotoPath. ShowModal answers 1 (OK) when a still was
// saved, 2 (Cancel) otherwise; without a camera it says so and answers Cancel at once.
class TVideoForm
{
public:
    QString PhotoPath;
    int ShowModal();
    // The capture window the station installs (it lives with the windows, this area has none):
    // shown modally for the photo file, true when it kept a still there. Until one is
    // installed a single still is taken at once.
    using TWindow = std::function<bool(const QString& aPhotoPath)>;
    static TWindow& Window();
};

// Test double: saves a fixed small still (a PNG) to the path asked, or fails when told.
class FakeStillCamera : public IStillCamera
{
public:
    bool Available() const override { return present; }
    bool CaptureStill(const QString& aPhotoPath) override;
    bool present = true;
    bool fails = false;
    int taken = 0;
};

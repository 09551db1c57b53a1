#pragma once

#include <QString>

#include <memory>

// The camera that takes a member's photo at the desk. The station ships no camera library
// (no multimedia dependency): "no camera" takes nothing, so the photo window answers Cancel;
// a station with a camera installs its own, tests and the walk-through the fake.
class IStillCamera
{
public:
    virtual ~IStillCamera() = default;
    // Takes one still and saves it to the file; false when none was saved.
    virtual bool CaptureStill(const QString& aPhotoPath) = 0;
};

// Installs the camera; null puts "no camera" back.
void SetStillCamera(std::shared_ptr<IStillCamera> aCamera);
// Never null.
IStillCamera& StillCamera();

// The photo window: takes a still into PhotoPath. ShowModal answers 1 (OK) when a still was
// saved, 2 (Cancel) otherwise; without a camera it answers Cancel at once.
class TVideoForm
{
public:
    QString PhotoPath;
    int ShowModal();
};

// Test double: saves a fixed small still (a PNG) to the path asked, or fails when told.
class FakeStillCamera : public IStillCamera
{
public:
    bool CaptureStill(const QString& aPhotoPath) override;
    bool fails = false;
    int taken = 0;
};

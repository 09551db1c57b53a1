#pragma once

// A window of another area that drives one of the station's devices: the QR-code scanner's
// settings (its serial port) and the caller-ID window (the telephone line's device). The main
// window starts the device through its window at start-up, as the window's own button would;
// a window that has no device to start does not implement it.
class IStationDeviceWindow
{
public:
    virtual ~IStationDeviceWindow() = default;
    // Opens the device (the scanner's port, the caller-ID line); the window tells the user
    // when it cannot.
    virtual void StartDevice() = 0;
};

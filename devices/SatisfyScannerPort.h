#pragma once

#include "queue/SatisfyCardScan.h"

#include <QStringList>

#include <memory>

class QSerialPort;

// The QR-code scanner on a serial port. Port number n opens the n-th device of the station's
// list (the scanner settings file's [Ports] keys "1" to "9"; missing keys fall back to the
// serial devices the system lists, in their order). The bytes of each data-available event go
// to the receiver on the thread that opened the port.
class TSatisfyScannerPort : public ISatisfyScanner
{
public:
    explicit TSatisfyScannerPort(QStringList aDevices = {});
    ~TSatisfyScannerPort() override;

    bool Open(const TSatisfyScannerSettings& aSettings, QString& oError) override;
    void Close() override;
    bool IsOpen() const override;

    // The device of port number n (1-based); empty when there is none.
    QString DeviceOf(int aPort) const;
    // The station's list: the settings file's [Ports] entries over the system's devices.
    static QStringList StationDevices(const QString& aSettingsFile);

private:
    QStringList m_devices;
    std::unique_ptr<QSerialPort> m_port;
};

#include "SatisfyScannerPort.h"

#include "IniFile.h"

#include <QSerialPort>
#include <QSerialPortInfo>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

QSerialPort::Parity parityOf(int aIndex)
{
    switch (aIndex) {
    case 1:
        return QSerialPort::OddParity;
    case 2:
        return QSerialPort::EvenParity;
    case 3:
        return QSerialPort::MarkParity;
    case 4:
        return QSerialPort::SpaceParity;
    default:
        return QSerialPort::NoParity;
    }
}

QSerialPort::StopBits stopBitsOf(const QString& aText)
{
    if (aText.trimmed() == u"1.5"_s)
        return QSerialPort::OneAndHalfStop;
    if (aText.trimmed() == u"2"_s)
        return QSerialPort::TwoStop;
    return QSerialPort::OneStop;
}

QSerialPort::DataBits dataBitsOf(int aBits)
{
    switch (aBits) {
    case 5:
        return QSerialPort::Data5;
    case 6:
        return QSerialPort::Data6;
    case 7:
        return QSerialPort::Data7;
    default:
        return QSerialPort::Data8;
    }
}

} // namespace

TSatisfyScannerPort::TSatisfyScannerPort(QStringList aDevices) : m_devices(std::move(aDevices)) {}

TSatisfyScannerPort::~TSatisfyScannerPort()
{
    Close();
}

QString TSatisfyScannerPort::DeviceOf(int aPort) const
{
    return aPort >= 1 && aPort <= m_devices.size() ? m_devices.at(aPort - 1) : QString();
}

QStringList TSatisfyScannerPort::StationDevices(const QString& aSettingsFile)
{
    QStringList system;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        system << info.systemLocation();
    std::sort(system.begin(), system.end());
    const TIniFile ini(aSettingsFile);
    QStringList devices;
    for (int n = 1; n <= 9; ++n) {
        const QString fallback = n <= system.size() ? system.at(n - 1) : QString();
        devices << ini.ReadString(u"Ports"_s, QString::number(n), fallback).trimmed();
    }
    return devices;
}

bool TSatisfyScannerPort::Open(const TSatisfyScannerSettings& aSettings, QString& oError)
{
    Close();
    const QString device = DeviceOf(aSettings.Port);
    if (device.isEmpty()) {
        oError = u"端口%1没有对应的串口设备"_s.arg(aSettings.Port);
        return false;
    }
    auto port = std::make_unique<QSerialPort>(device);
    // A typed rate the list does not offer is asked of the device as it is; one that is no
    // whole number keeps the device's default.
    bool ok = false;
    const int baud = aSettings.BaudRate.trimmed().toInt(&ok);
    if (ok && baud > 0)
        port->setBaudRate(baud);
    port->setParity(parityOf(aSettings.Parity));
    port->setStopBits(stopBitsOf(aSettings.StopBits));
    port->setDataBits(dataBitsOf(aSettings.DataBits));
    if (!port->open(QIODevice::ReadOnly)) {
        oError = device + u": "_s + port->errorString();
        return false;
    }
    QSerialPort* raw = port.get();
    QObject::connect(raw, &QSerialPort::readyRead, raw, [this, raw] {
        const QByteArray bytes = raw->readAll();
        if (!bytes.isEmpty())
            Deliver(bytes);
    });
    m_port = std::move(port);
    return true;
}

void TSatisfyScannerPort::Close()
{
    if (!m_port)
        return;
    m_port->disconnect();
    m_port->close();
    m_port.reset();
}

bool TSatisfyScannerPort::IsOpen() const
{
    return m_port && m_port->isOpen();
}

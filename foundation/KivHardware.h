#pragma once

#include "Exception.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// A failed operating-system request (device missing, request refused).
KIV_DECLARE_EXCEPTION(EOSError, Exception)

// The four registers of the processor identification instruction, leaf 1.
struct TCpuIdRegisters {
    quint32 eax = 0;
    quint32 ebx = 0;
    quint32 ecx = 0;
    quint32 edx = 0;
};

// Where the hardware routines read from: the file-system root under which
// /sys, /dev, /etc and /run are looked up, and the identification instruction.
// Tests install a fake tree; the station uses the real ones.
struct THardwareSources {
    QString root = QStringLiteral("/");
    std::function<std::optional<TCpuIdRegisters>()> cpuid;
};
const THardwareSources& hardwareSources();

class ScopedHardwareSources
{
public:
    explicit ScopedHardwareSources(THardwareSources aSources);
    ~ScopedHardwareSources();
    ScopedHardwareSources(const ScopedHardwareSources&) = delete;
    ScopedHardwareSources& operator=(const ScopedHardwareSources&) = delete;

private:
    THardwareSources m_previous;
};

// Leaf 1 of the identification instruction; none where the processor has no such instruction.
std::optional<TCpuIdRegisters> ReadCpuIdLeaf1();

// Swaps the two bytes of each whole byte pair in place (ATA string order).
void SwapBytePairs(QByteArray& aBuffer);
// The serial number in a 512-byte ATA IDENTIFY DEVICE block: bytes 20..39
// with their pairs swapped, trimmed; empty for a short block.
QString SerialFromIdentifyData(QByteArrayView aIdentify);

// The whole disks of the station (no loop, RAM, optical or mapped devices), by name.
QStringList StationDiskNames();
// The serial of one disk: the ATA IDENTIFY answer where the disk gives one to
// this process, else what the kernel or udev report; empty when unreadable.
QString ReadDiskSerial(const QString& aDiskName);

// The serial of the first disk; empty when it cannot be read.
QString GetFirstDriveSerial();
// The serial of the disk at SCSI host aController, target aDrive. Raises
// EOSError when there is no such disk or its serial cannot be read.
QString GetScsiDriveSerial(int aController, int aDrive);
// Leaf 1 as 24 upper-case hexadecimal digits (EAX, EDX, ECX); empty where the
// processor does not answer.
QString GetCpuIdText();
// The first readable disk serial of the station, else GetCpuIdText.
QString GetDiskSerialNumber();

// This installation's machine id (/etc/machine-id, 32 hexadecimal digits);
// empty when the system has none.
QString ReadMachineId();

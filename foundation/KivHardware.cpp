#include "KivHardware.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>

#include <fcntl.h>
#include <scsi/sg.h>
#include <sys/ioctl.h>
#include <unistd.h>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

using namespace Qt::StringLiterals;

namespace {

QMutex gSourcesMutex;

THardwareSources& installedSources()
{
    static THardwareSources sources;
    return sources;
}

QString rooted(const QString& aPath)
{
    QString root = hardwareSources().root;
    if (root.endsWith(u'/'))
        root.chop(1);
    return root + aPath;
}

QString readTrimmed(const QString& aPath)
{
    QFile file(aPath);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLatin1(file.read(4096)).trimmed();
}

// ATA PASS-THROUGH (16) carrying IDENTIFY DEVICE, the same command the
// disk answers to a SMART receive request.
QByteArray ataIdentify(const QString& aDevice)
{
    const QByteArray path = QFile::encodeName(aDevice);
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return QByteArray();
    QByteArray data(512, '\0');
    unsigned char sense[32] = {};
    unsigned char cdb[16] = {0x85, 4 << 1, 0x0E, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0xA0, 0xEC, 0};
    sg_io_hdr_t io = {};
    io.interface_id = 'S';
    io.dxfer_direction = SG_DXFER_FROM_DEV;
    io.cmd_len = sizeof(cdb);
    io.cmdp = cdb;
    io.mx_sb_len = sizeof(sense);
    io.sbp = sense;
    io.dxfer_len = 512;
    io.dxferp = data.data();
    io.timeout = 2000;
    const int rc = ::ioctl(fd, SG_IO, &io);
    ::close(fd);
    if (rc != 0 || io.status != 0 || io.host_status != 0 || io.driver_status != 0)
        return QByteArray();
    return data;
}

bool plausibleSerial(const QString& aSerial)
{
    if (aSerial.isEmpty())
        return false;
    for (QChar c : aSerial) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return false;
    }
    return true;
}

QString udevSerial(const QString& aDiskName)
{
    const QString dev = readTrimmed(rooted(u"/sys/block/"_s + aDiskName + u"/dev"_s));
    if (dev.isEmpty())
        return QString();
    QFile file(rooted(u"/run/udev/data/b"_s + dev));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (line.startsWith("E:ID_SERIAL_SHORT="))
            return QString::fromLatin1(line.mid(18)).trimmed();
    }
    return QString();
}

// "H:C:T:L" of a disk behind a SCSI host.
std::optional<std::pair<int, int>> scsiAddress(const QString& aDiskName)
{
    const QFileInfo link(rooted(u"/sys/block/"_s + aDiskName + u"/device"_s));
    const QString target = link.isSymLink() ? link.symLinkTarget() : link.absoluteFilePath();
    static const QRegularExpression address(u"^(\\d+):(\\d+):(\\d+):(\\d+)$"_s);
    const auto match = address.match(QFileInfo(target).fileName());
    if (!match.hasMatch())
        return std::nullopt;
    return std::make_pair(match.captured(1).toInt(), match.captured(3).toInt());
}

} // namespace

const THardwareSources& hardwareSources()
{
    return installedSources();
}

ScopedHardwareSources::ScopedHardwareSources(THardwareSources aSources)
{
    QMutexLocker lock(&gSourcesMutex);
    m_previous = installedSources();
    installedSources() = std::move(aSources);
}

ScopedHardwareSources::~ScopedHardwareSources()
{
    QMutexLocker lock(&gSourcesMutex);
    installedSources() = std::move(m_previous);
}

std::optional<TCpuIdRegisters> ReadCpuIdLeaf1()
{
    if (hardwareSources().cpuid)
        return hardwareSources().cpuid();
#if defined(__x86_64__) || defined(__i386__)
    TCpuIdRegisters r;
    if (__get_cpuid(1, &r.eax, &r.ebx, &r.ecx, &r.edx))
        return r;
#endif
    return std::nullopt;
}

void SwapBytePairs(QByteArray& aBuffer)
{
    for (qsizetype i = 0; i + 1 < aBuffer.size(); i += 2)
        std::swap(aBuffer[i], aBuffer[i + 1]);
}

QString SerialFromIdentifyData(QByteArrayView aIdentify)
{
    if (aIdentify.size() < 40)
        return QString();
    QByteArray serial = aIdentify.sliced(20, 20).toByteArray();
    SwapBytePairs(serial);
    return QString::fromLatin1(serial).trimmed();
}

QStringList StationDiskNames()
{
    static const QRegularExpression virtualDisk(u"^(loop|ram|zram|dm-|md|sr|fd|nbd)"_s);
    QStringList names;
    const QDir block(rooted(u"/sys/block"_s));
    for (const QString& name : block.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System,
                                               QDir::Name)) {
        if (virtualDisk.match(name).hasMatch())
            continue;
        if (QFileInfo::exists(block.filePath(name + u"/device"_s)))
            names << name;
    }
    return names;
}

QString ReadDiskSerial(const QString& aDiskName)
{
    const QString fromDisk = SerialFromIdentifyData(ataIdentify(rooted(u"/dev/"_s + aDiskName)));
    if (plausibleSerial(fromDisk))
        return fromDisk;
    for (const QString& file : {u"/serial"_s, u"/device/serial"_s}) {
        const QString serial = readTrimmed(rooted(u"/sys/block/"_s + aDiskName + file));
        if (plausibleSerial(serial))
            return serial;
    }
    const QString serial = udevSerial(aDiskName);
    return plausibleSerial(serial) ? serial : QString();
}

QString GetFirstDriveSerial()
{
    const QStringList disks = StationDiskNames();
    return disks.isEmpty() ? QString() : ReadDiskSerial(disks.first());
}

QString GetScsiDriveSerial(int aController, int aDrive)
{
    for (const QString& disk : StationDiskNames()) {
        const auto address = scsiAddress(disk);
        if (!address || address->first != aController || address->second != aDrive)
            continue;
        const QString serial = ReadDiskSerial(disk);
        if (serial.isEmpty())
            throw EOSError(u"无法读取硬盘序列号: "_s + disk);
        return serial;
    }
    throw EOSError(u"找不到硬盘: 控制器 %1 驱动器 %2"_s.arg(aController).arg(aDrive));
}

QString GetCpuIdText()
{
    const auto r = ReadCpuIdLeaf1();
    if (!r)
        return QString();
    return u"%1%2%3"_s.arg(r->eax, 8, 16, QLatin1Char('0')).arg(r->edx, 8, 16, QLatin1Char('0')).arg(r->ecx, 8, 16, QLatin1Char('0'))
        .toUpper();
}

QString GetDiskSerialNumber()
{
    // The first disk, then the others in turn, as the controllers are scanned
    // one after the other on the stations' own systems.
    for (const QString& disk : StationDiskNames()) {
        const QString serial = ReadDiskSerial(disk);
        if (!serial.isEmpty())
            return serial;
    }
    return GetCpuIdText();
}

QString ReadMachineId()
{
    static const QRegularExpression hex32(u"^[0-9a-fA-F]{32}$"_s);
    for (const QString& file : {u"/etc/machine-id"_s, u"/var/lib/dbus/machine-id"_s}) {
        const QString id = readTrimmed(rooted(file));
        if (hex32.match(id).hasMatch())
            return id.toLower();
    }
    return QString();
}

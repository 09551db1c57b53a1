#include "KivFunctionUnt.h"
#include "KivHardware.h"
#include "KivSystem.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A fake file-system root holding the parts of /sys, /etc and /run the
// identity routines read, and a processor that answers as told.
class FakeStation : public ::testing::Test
{
protected:
    void write(const QString& path, const QByteArray& content)
    {
        const QString full = dir.path() + path;
        QDir().mkpath(QFileInfo(full).path());
        QFile file(full);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    void addDisk(const QString& name) { QDir().mkpath(dir.path() + u"/sys/block/"_s + name + u"/device"_s); }
    void install(std::optional<TCpuIdRegisters> cpu)
    {
        THardwareSources sources;
        sources.root = dir.path();
        sources.cpuid = [cpu] { return cpu; };
        scoped.emplace(std::move(sources));
    }

    QTemporaryDir dir;
    std::optional<ScopedHardwareSources> scoped;
    static constexpr TCpuIdRegisters kCpu{0x000306A9, 0x02100800, 0x7FBAE3FF, 0xBFEBFBFF};
};

TEST(SerialFromIdentifyData, SwapsThePairsAndTrims)
{
    QByteArray identify(512, '\0');
    // "            ABCD1234" in ATA order: each pair swapped.
    QByteArray serial = "            ABCD1234";
    SwapBytePairs(serial);
    identify.replace(20, 20, serial);
    EXPECT_EQ(SerialFromIdentifyData(identify), u"ABCD1234"_s);
    EXPECT_EQ(SerialFromIdentifyData(QByteArray(30, 'x')), QString());
}

TEST_F(FakeStation, DiskSerialFromTheKernelSkippingVirtualDevices)
{
    addDisk(u"loop0"_s);
    addDisk(u"sda"_s);
    addDisk(u"vdb"_s);
    write(u"/sys/block/vdb/serial"_s, "VDB-SERIAL\n");
    write(u"/sys/block/sda/dev"_s, "8:0\n");
    write(u"/run/udev/data/b8:0"_s, "S:disk/by-id/x\nE:ID_SERIAL_SHORT=WD-123 \n");
    install(kCpu);
    EXPECT_EQ(StationDiskNames(), QStringList({u"sda"_s, u"vdb"_s}));
    EXPECT_EQ(GetFirstDriveSerial(), u"WD-123"_s);
    EXPECT_EQ(GetDiskSerialNumber(), u"WD-123"_s);
}

TEST_F(FakeStation, NextDiskThenProcessorWhenNoSerialIsReadable)
{
    addDisk(u"sda"_s);
    addDisk(u"sdb"_s);
    write(u"/sys/block/sdb/device/serial"_s, "  S2\n");
    install(kCpu);
    EXPECT_EQ(GetFirstDriveSerial(), QString());
    EXPECT_EQ(GetDiskSerialNumber(), u"S2"_s);
    QFile::remove(dir.path() + u"/sys/block/sdb/device/serial"_s);
    EXPECT_EQ(GetDiskSerialNumber(), u"000306A9BFEBFBFF7FBAE3FF"_s);
}

TEST_F(FakeStation, ScsiDriveByHostAndTarget)
{
    QDir().mkpath(dir.path() + u"/sys/devices/host0/target0:0:1/0:0:1:0"_s);
    QDir().mkpath(dir.path() + u"/sys/block/sda"_s);
    QFile::link(dir.path() + u"/sys/devices/host0/target0:0:1/0:0:1:0"_s,
                dir.path() + u"/sys/block/sda/device"_s);
    write(u"/sys/block/sda/serial"_s, "Z1\n");
    install(kCpu);
    EXPECT_EQ(GetScsiDriveSerial(0, 1), u"Z1"_s);
    EXPECT_THROW(GetScsiDriveSerial(0, 0), EOSError);
    EXPECT_EQ(TKivFunObj::GetHDDID(), QString());
}

TEST_F(FakeStation, ProcessorTexts)
{
    install(kCpu);
    EXPECT_EQ(GetCpuIdText(), u"000306A9BFEBFBFF7FBAE3FF"_s);
    EXPECT_EQ(TKivFunObj::GetCpuSn(), u"BFEBFBFF000306A9"_s);
    const QStringList groups = TKivFunObj::GetCPUID().split(u'-');
    ASSERT_EQ(groups.size(), 4);
    EXPECT_EQ(groups[0], u"8313"_s);
    install(TCpuIdRegisters{5, 0, 0, 0xFFFFFFFF});
    EXPECT_EQ(TKivFunObj::GetCPUID(), u"5-1000-1000-1"_s);
    install(std::nullopt);
    EXPECT_EQ(GetCpuIdText(), QString());
}

TEST_F(FakeStation, OnlyIdFromMachineIdAndSystemSerial)
{
    const QRegularExpression form(u"^\\d{4}-\\d{4}-\\d{4}-\\d{4}$"_s);
    install(kCpu);
    EXPECT_EQ(TKivFunObj::GetOnlyID(), QString()) << "no machine id, no made-up identity";

    write(u"/etc/machine-id"_s, "0000000000001000ffffffffffffffff\n");
    write(u"/sys/class/dmi/id/product_serial"_s, "12345678901234567890\n");
    // A: 0x0000000000001 = 1; B: the first 16 digits of the serial.
    EXPECT_EQ(TKivFunObj::GetOnlyID(), u"1234-5678-9012-3457"_s);

    write(u"/sys/class/dmi/id/product_serial"_s, "AB\n");
    // B: the codes 65 66 read as 6566.
    EXPECT_EQ(TKivFunObj::GetOnlyID(), u"6567-0000-0000-0000"_s);

    QFile::remove(dir.path() + u"/sys/class/dmi/id/product_serial"_s);
    const QString withoutSerial = TKivFunObj::GetOnlyID();
    EXPECT_TRUE(form.match(withoutSerial).hasMatch()) << qPrintable(withoutSerial);

    write(u"/etc/machine-id"_s, "3d1219c7c4c5404aaa1f6d2a48adfda4\n");
    EXPECT_NE(TKivFunObj::GetOnlyID(), withoutSerial);
}

TEST_F(FakeStation, SerialNumberFollowsTheStationSettings)
{
    QTemporaryDir app;
    const auto ini = [&](const QByteArray& text) {
        QFile file(app.path() + u"/System.ini"_s);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    addDisk(u"sda"_s);
    write(u"/sys/block/sda/serial"_s, "DISK1\n");
    write(u"/etc/machine-id"_s, "0123456789abcdef0123456789abcdef\n");
    install(kCpu);
    EXPECT_EQ(TKivSystem::GetSerialNumber(app.path()), u"DISK1"_s);
    ini("[Option]\r\nIsOnlyReadCpu=1\r\n");
    EXPECT_EQ(TKivSystem::GetSerialNumber(app.path()), u"000306A9BFEBFBFF7FBAE3FF"_s);
    ini("[Option]\r\nIsOnlyReadCpu=1\r\nIsUseKivOnlyId=1\r\n");
    EXPECT_EQ(TKivSystem::GetSerialNumber(app.path()), TKivFunObj::GetOnlyID());
}

TEST_F(FakeStation, SerialNumberWithoutAnyHardwareIsTheMachineIdNotAConstant)
{
    QTemporaryDir app;
    install(std::nullopt);
    write(u"/etc/machine-id"_s, "0123456789abcdef0123456789abcdef\n");
    EXPECT_EQ(TKivSystem::GetSerialNumber(app.path()), u"0123456789abcdef0123456789abcdef"_s);
    QFile::remove(dir.path() + u"/etc/machine-id"_s);
    EXPECT_EQ(TKivSystem::GetSerialNumber(app.path()), QString());
}

} // namespace

#include "KivFunctionUnt.h"

#include "AppInfo.h"
#include "KivHardware.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkInterface>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSysInfo>
#include <QThread>
#include <QTimeZone>
#include <QUuid>

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <unistd.h>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

QString withSlash(QString path)
{
    if (!path.endsWith(u'/'))
        path += u'/';
    return path;
}

QList<QHostAddress> localIPv4()
{
    QList<QHostAddress> result;
    for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol)
            result << address;
    }
    return result;
}

QString firstExistingPing()
{
    for (const QString& path : {u"/usr/bin/ping"_s, u"/bin/ping"_s}) {
        const QFileInfo info(path);
        if (info.isFile() && info.isExecutable())
            return path;
    }
    return QString();
}

// Delphi's date-time pattern letters, case ignored: y, m (minutes right after
// an hour), d, h, n, s, z; text in quotes as is.
QString formatDelphi(const QDateTime& dt, const QString& pattern)
{
    QString out;
    bool afterHour = false;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i);
        if (c == u'"' || c == u'\'') {
            const qsizetype end = pattern.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? pattern.size() : end;
            out += QStringView(pattern).mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        const QChar lower = c.toLower();
        qsizetype run = 1;
        while (i + run < pattern.size() && pattern.at(i + run).toLower() == lower)
            ++run;
        const auto num = [](int v, int width) { return u"%1"_s.arg(v, width, 10, QLatin1Char('0')); };
        switch (lower.unicode()) {
        case 'y':
            out += run <= 2 ? num(dt.date().year() % 100, 2) : num(dt.date().year(), 4);
            break;
        case 'm':
            if (afterHour)
                out += num(dt.time().minute(), run >= 2 ? 2 : 1);
            else
                out += num(dt.date().month(), run >= 2 ? 2 : 1);
            afterHour = false;
            break;
        case 'd':
            out += num(dt.date().day(), run >= 2 ? 2 : 1);
            break;
        case 'h':
            out += num(dt.time().hour(), run >= 2 ? 2 : 1);
            afterHour = true;
            i += run;
            continue;
        case 'n':
            out += num(dt.time().minute(), run >= 2 ? 2 : 1);
            break;
        case 's':
            out += num(dt.time().second(), run >= 2 ? 2 : 1);
            break;
        case 'z':
            out += run >= 3 ? num(dt.time().msec(), 3) : QString::number(dt.time().msec());
            break;
        default:
            out += QStringView(pattern).mid(i, run);
            i += run;
            continue;
        }
        afterHour = false;
        i += run;
    }
    return out;
}

qint64 standardBiasSecs()
{
    // Seconds to add to local standard time to get universal time.
    const QTimeZone zone = QTimeZone::systemTimeZone();
    return -zone.standardTimeOffset(QDateTime::currentDateTimeUtc());
}

} // namespace

// Network ---------------------------------------------------------------------

QString TKivFunObj::GetLocalIP()
{
    QString last;
    QString loopback;
    for (const QHostAddress& address : localIPv4()) {
        if (address.isLoopback())
            loopback = address.toString();
        else
            last = address.toString();
    }
    return last.isEmpty() ? loopback : last;
}

QString TKivFunObj::GetLocalAllIP()
{
    QStringList all;
    for (const QHostAddress& address : localIPv4()) {
        if (!address.isLoopback())
            all << address.toString();
    }
    return all.join(u"\r\n"_s);
}

QString TKivFunObj::GetIPByHost(const QString& aHost)
{
    if (aHost.trimmed().isEmpty())
        return QString();
    const QHostInfo info = QHostInfo::fromName(aHost.trimmed());
    for (const QHostAddress& address : info.addresses()) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol)
            return address.toString();
    }
    return QString();
}

QString TKivFunObj::GetHostByIP(const QString& AIP)
{
    if (!IsValidIP(AIP))
        return QString();
    const QHostInfo info = QHostInfo::fromName(AIP);
    if (info.error() != QHostInfo::NoError || info.hostName() == AIP)
        return QString();
    return info.hostName();
}

quint32 TKivFunObj::IPToInt(const QString& IP)
{
    quint8 n[4];
    if (IP.isEmpty())
        return 0;
    DecodeIP(IP, n[0], n[1], n[2], n[3]);
    return quint32(n[0]) | quint32(n[1]) << 8 | quint32(n[2]) << 16 | quint32(n[3]) << 24;
}

QString TKivFunObj::IntToIP(quint32 IP, bool Reverse)
{
    const quint32 b0 = IP & 0xFF, b1 = (IP >> 8) & 0xFF, b2 = (IP >> 16) & 0xFF, b3 = IP >> 24;
    return Reverse ? u"%1.%2.%3.%4"_s.arg(b3).arg(b2).arg(b1).arg(b0)
                   : u"%1.%2.%3.%4"_s.arg(b0).arg(b1).arg(b2).arg(b3);
}

bool TKivFunObj::IsValidIP(const QString& IP)
{
    const QStringList parts = IP.split(u'.');
    if (parts.size() != 4)
        return false;
    for (const QString& part : parts) {
        bool ok = false;
        const int value = part.trimmed().toInt(&ok);
        if (!ok || value < 0 || value > 255)
            return false;
    }
    return true;
}

void TKivFunObj::DecodeIP(const QString& ip, quint8& n1, quint8& n2, quint8& n3, quint8& n4)
{
    if (ip.isEmpty()) {
        n1 = n2 = n3 = n4 = 255;
        return;
    }
    n1 = n2 = n3 = n4 = 0;
    if (!IsValidIP(ip))
        return;
    const QStringList parts = ip.split(u'.');
    n1 = quint8(parts[0].trimmed().toInt());
    n2 = quint8(parts[1].trimmed().toInt());
    n3 = quint8(parts[2].trimmed().toInt());
    n4 = quint8(parts[3].trimmed().toInt());
}

QString TKivFunObj::GetBroadCastIP(const QString& IP)
{
    return IP.section(u'.', 0, 2) + u".255"_s;
}

bool TKivFunObj::IsBroadCaseIP(const QString& IP)
{
    return IP.section(u'.', 3) == u"255";
}

bool TKivFunObj::Ping(const QString& IP)
{
    return Ping(IP, 0);
}

bool TKivFunObj::Ping(const QString& IP, int TimeOut)
{
    // The name is resolved here, so that ping is only ever given an address.
    const QString address = IsValidIP(IP) ? QHostAddress(IP).toString() : GetIPByHost(IP);
    const QString ping = firstExistingPing();
    if (address.isEmpty() || ping.isEmpty())
        return false;
    const double waitSecs = qMax(1, TimeOut) / 1000.0;
    QProcess process;
    process.start(ping, {u"-n"_s, u"-q"_s, u"-c"_s, u"1"_s, u"-W"_s,
                         QString::number(waitSecs, 'f', 3), address});
    if (!process.waitForStarted())
        return false;
    if (!process.waitForFinished(qMax(1, TimeOut) + 5000)) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool TKivFunObj::WaitNetActive(int WaitTime)
{
    for (int i = 0; i < WaitTime + 2; ++i) {
        if (GetLocalIP() != u"127.0.0.1" && !GetLocalIP().isEmpty())
            return true;
        QCoreApplication::processEvents();
        QThread::msleep(1);
    }
    return false;
}

bool TKivFunObj::InternetConnected()
{
    QFile routes(u"/proc/net/route"_s);
    if (!routes.open(QIODevice::ReadOnly))
        return false;
    routes.readLine();
    while (!routes.atEnd()) {
        const QList<QByteArray> fields = routes.readLine().simplified().split(' ');
        if (fields.size() > 1 && fields[1] == "00000000")
            return true;
    }
    return false;
}

// Files and folders -----------------------------------------------------------

bool TKivFunObj::MakeDir(const QString& Dir)
{
    if (Dir.isEmpty() || QFileInfo(Dir).isDir())
        return true;
    return QDir().mkpath(Dir);
}

bool TKivFunObj::Deltree(const QString& Dir)
{
    const QFileInfo info(Dir);
    if (!info.exists() && !info.isSymLink())
        return true;
    QDir dir(Dir);
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries) {
        const bool ok = entry.isDir() && !entry.isSymLink() ? Deltree(entry.filePath())
                                                           : QFile::remove(entry.filePath());
        if (!ok)
            return false;
    }
    return QDir().rmdir(Dir);
}

bool TKivFunObj::CopyFile(const QString& SrcFile, const QString& DstFile)
{
    QFile source(SrcFile);
    if (!QFileInfo(SrcFile).isFile())
        return false;
    if (!source.open(QIODevice::ReadOnly))
        return false;
    QFile target(DstFile);
    if (!target.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    while (!source.atEnd()) {
        const QByteArray block = source.read(1 << 16);
        if (block.isEmpty() && source.error() != QFileDevice::NoError)
            return false;
        if (target.write(block) != block.size())
            return false;
    }
    return target.flush();
}

bool TKivFunObj::CreateUnicodeTextFile(const QString& FileName)
{
    QFile file(FileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write("\xFF\xFE", 2) == 2;
}

quint32 TKivFunObj::GetFileSize(const QString& FileName)
{
    const QFileInfo info(FileName);
    return info.isFile() ? quint32(info.size()) : 0;
}

qint64 TKivFunObj::GetDirSize(const QString& Path, bool SubDir)
{
    qint64 total = 0;
    const QDir dir(Path);
    for (const QFileInfo& entry :
         dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (entry.isDir()) {
            if (SubDir && !entry.fileName().startsWith(u'.'))
                total += GetDirSize(entry.filePath(), true);
        } else {
            total += entry.size();
        }
    }
    return total;
}

void TKivFunObj::GetFileList(const QString& path, const QString& ext, QStringList& AList)
{
    AList.clear();
    const QDir dir(path);
    AList = dir.entryList({u"*."_s + ext}, QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
}

QString TKivFunObj::GetOldFileName(const QString& FileSpec)
{
    const QFileInfo pattern(FileSpec);
    const QDir dir(pattern.path());
    const QFileInfoList entries = dir.entryInfoList({pattern.fileName()},
                                                    QDir::AllEntries | QDir::NoDotAndDotDot,
                                                    QDir::Name);
    if (entries.size() < 2)
        return entries.isEmpty() ? QString() : entries.first().filePath();
    QString oldest;
    QDateTime oldestTime;
    for (const QFileInfo& entry : entries) {
        if (entry.isDir())
            continue;
        if (oldest.isEmpty() || entry.lastModified() < oldestTime) {
            oldest = entry.filePath();
            oldestTime = entry.lastModified();
        }
    }
    return oldest;
}

TDateTime TKivFunObj::GetFileDate(const QString& FileName)
{
    const QFileInfo info(FileName);
    return info.exists() ? TDateTime::fromDateTime(info.lastModified()) : TDateTime();
}

bool TKivFunObj::SetFileDate(const QString& FileName, TDateTime DT)
{
    QFile file(FileName);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    return file.setFileTime(DT.toDateTime(), QFileDevice::FileModificationTime);
}

void TKivFunObj::GetFileCreateModifyTime(const QString& FName, TDateTime& CreateTime,
                                         TDateTime& ModifyTime)
{
    const QFileInfo info(FName);
    const QDateTime born = info.birthTime().isValid() ? info.birthTime() : info.metadataChangeTime();
    CreateTime = info.exists() ? TDateTime::fromDateTime(born) : TDateTime();
    ModifyTime = info.exists() ? TDateTime::fromDateTime(info.lastModified()) : TDateTime();
}

// Paths ----------------------------------------------------------------------

QString TKivFunObj::WorkPath()
{
    return TAppInfo::ExecutableFolder();
}

QString TKivFunObj::WindowsTempPath()
{
    return withSlash(QDir::tempPath());
}

QString TKivFunObj::GetOwnerPath(const QString& OwnerName)
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString path = withSlash(withSlash(base) + OwnerName);
    QDir().mkpath(path);
    return path;
}

// System and processes --------------------------------------------------------

QString TKivFunObj::GetWindowsVersion()
{
    static const QRegularExpression version(u"^(\\d+)\\.(\\d+)(?:\\.(\\d+))?"_s);
    const auto match = version.match(QSysInfo::kernelVersion());
    if (!match.hasMatch())
        return QString();
    return u"%1.%2.%3"_s.arg(match.captured(1), match.captured(2),
                             match.captured(3).isEmpty() ? u"0"_s : match.captured(3));
}

QString TKivFunObj::GetComputerName()
{
    return QSysInfo::machineHostName();
}

QString TKivFunObj::GetWindowsUserName()
{
    if (const passwd* pw = ::getpwuid(::geteuid()))
        return QString::fromLocal8Bit(pw->pw_name);
    return qEnvironmentVariable("USER");
}

quint32 TKivFunObj::GetMemorySize()
{
    QFile meminfo(u"/proc/meminfo"_s);
    if (!meminfo.open(QIODevice::ReadOnly))
        return 0;
    while (!meminfo.atEnd()) {
        const QByteArray line = meminfo.readLine().simplified();
        if (line.startsWith("MemTotal:"))
            return quint32(qMin<qulonglong>(line.split(' ').value(1).toULongLong(), 0xFFFFFFFFu));
    }
    return 0;
}

void TKivFunObj::RunFile(const QString& FileName, const QString& Param)
{
    if (FileName.isEmpty())
        return;
    QProcess::startDetached(FileName, QProcess::splitCommand(Param),
                            QFileInfo(FileName).absolutePath());
}

int TKivFunObj::RunFileWait(const QString& FileName)
{
    QStringList arguments = QProcess::splitCommand(FileName);
    if (arguments.isEmpty())
        return -1;
    const QString program = arguments.takeFirst();
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted())
        return -1;
    process.waitForFinished(-1);
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

int TKivFunObj::KillTask(const QString& ExeFileName)
{
    int result = 0;
    const QDir proc(u"/proc"_s);
    for (const QString& entry : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isPid = false;
        const int pid = entry.toInt(&isPid);
        if (!isPid || pid <= 1)
            continue;
        const QString exe = QFileInfo(proc.filePath(entry + u"/exe"_s)).symLinkTarget();
        QFile commFile(proc.filePath(entry + u"/comm"_s));
        QString comm;
        if (commFile.open(QIODevice::ReadOnly))
            comm = QString::fromLocal8Bit(commFile.readAll()).trimmed();
        const bool match = (!exe.isEmpty() &&
                            (QFileInfo(exe).fileName().compare(ExeFileName, Qt::CaseInsensitive) == 0
                             || exe.compare(ExeFileName, Qt::CaseInsensitive) == 0))
            || (exe.isEmpty() && comm.compare(ExeFileName, Qt::CaseInsensitive) == 0);
        if (match)
            result = ::kill(pid, SIGTERM) == 0 ? 1 : 0;
    }
    return result;
}

bool TKivFunObj::CheckRs232(const QString& FCOM)
{
    const QByteArray path = QFile::encodeName(FCOM);
    const int fd = ::open(path.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

bool TKivFunObj::IsIDE()
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return false;
    while (!status.atEnd()) {
        const QByteArray line = status.readLine().simplified();
        if (line.startsWith("TracerPid:"))
            return line.mid(10).trimmed().toInt() != 0;
    }
    return false;
}

QString TKivFunObj::GetCPUName()
{
    QFile cpuinfo(u"/proc/cpuinfo"_s);
    if (!cpuinfo.open(QIODevice::ReadOnly))
        return QString();
    while (!cpuinfo.atEnd()) {
        const QByteArray line = cpuinfo.readLine();
        if (line.startsWith("model name")) {
            const qsizetype colon = line.indexOf(':');
            return QString::fromLatin1(line.mid(colon + 1)).trimmed();
        }
    }
    return QString();
}

// Machine identity ------------------------------------------------------------

QString TKivFunObj::GetBiosSn()
{
    QString root = hardwareSources().root;
    if (root.endsWith(u'/'))
        root.chop(1);
    QFile file(root + u"/sys/class/dmi/id/product_serial"_s);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLatin1(file.read(256)).trimmed();
}

QString TKivFunObj::GetCpuSn()
{
    const auto r = ReadCpuIdLeaf1();
    if (!r)
        return QString();
    return u"%1%2"_s.arg(r->edx, 8, 16, QLatin1Char('0')).arg(r->eax, 8, 16, QLatin1Char('0')).toUpper();
}

QString TKivFunObj::GetMacAddress()
{
    for (const QNetworkInterface& nic : QNetworkInterface::allInterfaces()) {
        if (nic.flags().testFlag(QNetworkInterface::IsLoopBack))
            continue;
        const QString mac = nic.hardwareAddress();
        if (!mac.isEmpty() && mac != u"00:00:00:00:00:00")
            return mac.toUpper();
    }
    return QString();
}

QString TKivFunObj::GetCPUID()
{
    const auto r = ReadCpuIdLeaf1();
    if (!r)
        return QString();
    QStringList parts;
    for (const quint32 reg : {r->eax, r->ebx, r->ecx, r->edx}) {
        const qint64 value = std::llabs(qint64(qint32(reg)));
        QString text = QString::number(value);
        if (text == u"0")
            text = u"1000"_s;
        if (text.size() > 4)
            text = text.right(4);
        parts << text;
    }
    return parts.join(u'-');
}

QString TKivFunObj::GetHDDID()
{
    try {
        return GetScsiDriveSerial(0, 0);
    } catch (const EOSError&) {
        return QString();
    }
}

namespace {

// A component of the station id as a 64-bit number: its first 16 characters
// as a number, or the decimal codes of those characters when they are not one.
qint64 onlyIdComponent(const QString& text)
{
    const QString cut = text.left(16);
    bool ok = false;
    const qint64 value = cut.toLongLong(&ok);
    if (ok)
        return value;
    QString codes;
    for (QChar c : cut)
        codes += QString::number(c.unicode());
    return codes.left(16).toLongLong();
}

// Used for the system serial where the machine has none to give.
constexpr QStringView kDefaultSystemSerial = u"7305196482031657";

} // namespace

QString TKivFunObj::GetOnlyID()
{
    const QString machineId = ReadMachineId();
    if (machineId.isEmpty())
        return QString();
    // 13 hexadecimal digits of the machine id fit in 16 decimal ones.
    const QString a = u"%1"_s.arg(machineId.left(13).toULongLong(nullptr, 16), 16, 10, QLatin1Char('0'));
    QString b = GetBiosSn();
    if (b.isEmpty())
        b = kDefaultSystemSerial.toString();
    const qint64 sum = onlyIdComponent(a) + onlyIdComponent(b);
    QString text = QString::number(sum).left(16);
    text = text.leftJustified(16, u'0');
    return u"%1-%2-%3-%4"_s.arg(text.mid(0, 4), text.mid(4, 4), text.mid(8, 4), text.mid(12, 4));
}

// Numbers and texts -----------------------------------------------------------

int TKivFunObj::HexToInt(const QString& Str)
{
    QString text = Str.trimmed();
    if (text.startsWith(u'$'))
        text.remove(0, 1);
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok, 16);
    if (!ok || value > 0xFFFFFFFFLL || value < 0)
        return 0;
    return int(quint32(value));
}

QString TKivFunObj::IntToHex(int Value, int Digits)
{
    return u"%1"_s.arg(quint32(Value), qMax(0, Digits), 16, QLatin1Char('0'));
}

QString TKivFunObj::StrToHex(const QString& AStr)
{
    QString out;
    for (qsizetype i = 0; i + 1 < AStr.size(); i += 2) {
        bool ok = false;
        const int code = AStr.mid(i, 2).toInt(&ok, 16);
        if (ok)
            out += QChar(code);
    }
    return out;
}

QString TKivFunObj::HexToStr(const QString& AStr)
{
    QString out;
    for (QChar c : AStr)
        out += u"%1"_s.arg(uint(c.unicode() & 0xFF), 2, 16, QChar(u'0'));
    return out;
}

QString TKivFunObj::IntToBin(int TheVal, int Count)
{
    if (TheVal == 0)
        return u"0"_s;
    return QString::number(quint32(TheVal), 2).rightJustified(Count, u'0');
}

int TKivFunObj::BinToInt(const QString& s)
{
    quint32 value = 0;
    for (QChar c : s)
        value = (value << 1) | (c == u'1' ? 1u : 0u);
    return int(value);
}

QString TKivFunObj::HexToBin(const QString& AStr)
{
    static const char* const kNibbles[16] = {"0000", "0001", "0010", "0011", "0100", "0101",
                                             "0110", "0111", "1000", "1001", "1010", "1011",
                                             "1100", "1101", "1110", "1111"};
    QString out;
    for (QChar c : AStr) {
        const int v = c >= u'0' && c <= u'9' ? c.unicode() - '0'
            : c >= u'A' && c <= u'F'         ? c.unicode() - 'A' + 10
                                             : -1;
        if (v >= 0)
            out += QLatin1StringView(kNibbles[v]);
    }
    return out;
}

quint32 TKivFunObj::IntHighToLow(quint32 Value)
{
    return (Value >> 24) | ((Value >> 8) & 0xFF00u) | ((Value << 8) & 0xFF0000u) | (Value << 24);
}

quint32 TKivFunObj::MakeFcc(QChar ch0, QChar ch1, QChar ch2, QChar ch3)
{
    return quint32(ch0.unicode() & 0xFF) | quint32(ch1.unicode() & 0xFF) << 8
        | quint32(ch2.unicode() & 0xFF) << 16 | quint32(ch3.unicode() & 0xFF) << 24;
}

quint32 TKivFunObj::MakeFcc(const QString& ch)
{
    return ch.size() < 4 ? 0 : MakeFcc(ch[0], ch[1], ch[2], ch[3]);
}

double TKivFunObj::SRound(double f, int i)
{
    if (!std::isfinite(f))
        return f;
    // Rounded on the shortest decimal text, half away from zero, so that
    // 2.675 rounds to 2.68 as written and not as the binary value lies.
    QString text = QString::number(f, 'f', QLocale::FloatingPointShortest);
    const bool negative = text.startsWith(u'-');
    if (negative)
        text.remove(0, 1);
    const int places = qMax(0, i);
    qsizetype point = text.indexOf(u'.');
    if (point < 0) {
        point = text.size();
        text += u'.';
    }
    text += QString(places + 1, u'0');
    QString digits = text.left(point) + text.mid(point + 1, places);
    const bool up = text.at(point + 1 + places) >= u'5';
    if (up) {
        qsizetype k = digits.size() - 1;
        while (k >= 0 && digits.at(k) == u'9')
            digits[k--] = u'0';
        if (k < 0)
            digits.prepend(u'1');
        else
            digits[k] = QChar(digits.at(k).unicode() + 1);
    }
    const qsizetype intDigits = digits.size() - places;
    const QString rounded = digits.left(intDigits) + u'.' + digits.mid(intDigits);
    const double value = rounded.toDouble();
    return negative && value != 0.0 ? -value : value;
}

QString TKivFunObj::Replace(const QString& str, const QString& s1, const QString& s2,
                            bool casesensitive)
{
    if (s1.isEmpty())
        return str;
    QString out;
    const Qt::CaseSensitivity cs = casesensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = str.indexOf(s1, from, cs);
        if (at < 0)
            break;
        out += QStringView(str).mid(from, at - from);
        out += s2;
        from = at + s1.size();
    }
    out += QStringView(str).mid(from);
    return out;
}

QString TKivFunObj::Padl(const QString& SourceStr, int Len, QChar Ch)
{
    return SourceStr.size() >= Len ? SourceStr : SourceStr.rightJustified(Len, Ch);
}

QString TKivFunObj::GetSTRList(const QString& SrcStr)
{
    const QString text = SrcStr.trimmed();
    const qsizetype open = text.indexOf(u'(');
    const qsizetype close = text.indexOf(u')');
    if (close < 0)
        return QString();
    return text.mid(open + 1, qMax<qsizetype>(0, close - open - 1));
}

QString TKivFunObj::MsgFormat(const QString& aMsg, const QVariantList& aParams)
{
    QString out = aMsg;
    qsizetype from = 0;
    for (const QVariant& param : aParams) {
        const qsizetype at = out.indexOf(u"%s"_s, from, Qt::CaseInsensitive);
        if (at < 0)
            break;
        const QString text = param.toString();
        out.replace(at, 2, text);
        from = at + text.size();
    }
    return out;
}

bool TKivFunObj::IsValidEmail(const QString& S)
{
    const QString text = S.trimmed();
    if (text.isEmpty())
        return false;
    for (QChar bad : {u' ', u'?', u'ü', u'[', u']', u'(', u')', u':'}) {
        if (text.contains(bad))
            return false;
    }
    const qsizetype at = text.indexOf(u'@');
    if (at <= 0 || at == text.size() - 1)
        return false;
    if (text.indexOf(u'@', at + 1) >= 0)
        return false;
    const QString domain = text.mid(at + 1);
    if (domain.size() <= 1)
        return false;
    const qsizetype dot = domain.indexOf(u'.');
    return dot > 0 && dot < domain.size() - 1;
}

QString TKivFunObj::GetGuidID()
{
    return QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
}

QString TKivFunObj::Encrypt(const QString& S, quint8 aKey)
{
    QString out = S;
    for (QChar& c : out)
        c = QChar(char16_t(c.unicode() ^ aKey));
    return out;
}

QString TKivFunObj::Decrypt(const QString& S, quint8 aKey)
{
    return Encrypt(S, aKey);
}

// Time -----------------------------------------------------------------------

quint32 TKivFunObj::DateTimeToIntTime(TDateTime dt)
{
    return quint32(std::trunc(dt.value() * 86400.0));
}

TDateTime TKivFunObj::IntTimeToDateTime(quint32 iTime)
{
    return TDateTime(double(iTime) / 86400.0);
}

quint32 TKivFunObj::DateTimeTotime_t(TDateTime dt)
{
    return quint32(std::llround((dt.value() - 25569.0) * 86400.0) + standardBiasSecs());
}

TDateTime TKivFunObj::time_tToDateTime(quint32 iTime)
{
    return TDateTime((double(iTime) - double(standardBiasSecs())) / 86400.0 + 25569.0);
}

int TKivFunObj::SMonthDays(bool mIsLeapYear, int Month)
{
    switch (Month) {
    case 2:
        return mIsLeapYear ? 29 : 28;
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    default:
        return 31;
    }
}

int TKivFunObj::SDaysOFMonth(int Year, int Month)
{
    return SMonthDays(QDate::isLeapYear(Year), Month);
}

QString TKivFunObj::DateTimeToStr(TDateTime inDate, const QString& StrFomat)
{
    return formatDelphi(inDate.toDateTime(), StrFomat);
}

#include "KivFunctionUnt.h"

#include "AppInfo.h"
#include "Gbk.h"
#include "IniFile.h"
#include "KivAppInfo.h"
#include "KivHardware.h"
#include "Exception.h"
#include "MessageBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QHostInfo>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkInterface>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTcpSocket>
#include <QThread>
#include <QTimeZone>
#include <QTimer>
#include <QUrl>
#include <QUuid>

#include <fcntl.h>
#include <malloc.h>
#include <pwd.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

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

namespace {

// The first "name (n).ext" in folder that does not exist yet.
QString freeName(const QDir& folder, const QString& fileName)
{
    const QFileInfo info(fileName);
    const QString base = info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    for (int n = 2;; ++n) {
        const QString candidate = base + u" ("_s + QString::number(n) + u')' + suffix;
        if (!folder.exists(candidate))
            return folder.filePath(candidate);
    }
}

} // namespace

bool TKivFunObj::CopyDirectory(const QString& Source, const QString& Target)
{
    const QDir source(Source);
    if (Source.isEmpty() || Target.isEmpty() || !source.exists())
        return false;
    const QString from = QDir::cleanPath(source.absolutePath());
    const QString to = QDir::cleanPath(QDir(Target).absolutePath());
    // Copying a folder into itself would never end.
    if (to == from || to.startsWith(from + u'/'))
        return false;
    if (!QDir().mkpath(to))
        return false;
    bool ok = true;
    for (const QFileInfo& entry :
         source.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        const QDir target(to);
        if (entry.isDir() && !entry.isSymLink()) {
            ok = CopyDirectory(entry.filePath(), target.filePath(entry.fileName())) && ok;
        } else if (entry.isFile()) {
            const QString dest = target.exists(entry.fileName()) ? freeName(target, entry.fileName())
                                                                 : target.filePath(entry.fileName());
            ok = CopyFile(entry.filePath(), dest) && ok;
        }
    }
    return ok;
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
    return TAppInfo::WithTrailingSlash(QDir::tempPath());
}

QString TKivFunObj::SysPath()
{
    return u"/usr/bin/"_s;
}

QString TKivFunObj::WinPath()
{
    return u"/etc/"_s;
}

namespace {

std::function<int()>& kivMonitorCounter()
{
    static std::function<int()> counter;
    return counter;
}

} // namespace

void TKivFunObj::SetMonitorCounter(std::function<int()> aCounter)
{
    kivMonitorCounter() = std::move(aCounter);
}

bool TKivFunObj::IsDoubleScreen()
{
    const int monitors = kivMonitorCounter() ? kivMonitorCounter()() : ConnectedMonitors();
    return monitors > 1;
}

int TKivFunObj::ConnectedMonitors(const QString& aDrmFolder)
{
    int connected = 0;
    const QDir drm(aDrmFolder);
    for (const QString& entry :
         drm.entryList({u"card*-*"_s}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::System)) {
        QFile status(drm.filePath(entry + u"/status"_s));
        if (status.open(QIODevice::ReadOnly) && status.readAll().trimmed() == "connected")
            ++connected;
    }
    return connected;
}

QString TKivFunObj::GetOwnerPath(const QString& OwnerName)
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString path = TAppInfo::WithTrailingSlash(TAppInfo::WithTrailingSlash(base) + OwnerName);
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
    // Through whole milliseconds first: 10:30:15 kept as a fraction of a day
    // must not truncate to 10:30:14.
    return quint32(std::llround(dt.value() * 86400000.0) / 1000);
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

// Downloads and the clock ---------------------------------------------------

bool TKivFunObj::DownloadFile(const QString& Source, const QString& Dest, int aTimeoutMs)
{
    const QUrl url(Source, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || Dest.isEmpty()
        || (scheme != u"http" && scheme != u"https" && scheme != u"file"))
        return false;
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(qMax(1, aTimeoutMs));
    std::unique_ptr<QNetworkReply> reply(manager.get(request));
    if (!reply->isFinished()) {
        QEventLoop loop;
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
    }
    if (reply->error() != QNetworkReply::NoError)
        return false;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && (status.toInt() < 200 || status.toInt() > 299))
        return false;
    QSaveFile out(Dest);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    const QByteArray body = reply->readAll();
    if (out.write(body) != body.size())
        return false;
    return out.commit();
}

bool TKivFunObj::HttpGet(const QString& aUrl, QByteArray& oBody, qint64 aMaxBytes,
                         int aTimeoutMs, QString* oError)
{
    oBody.clear();
    auto fail = [oError](const QString& aWhy) {
        if (oError)
            *oError = aWhy;
        return false;
    };
    const QUrl url(aUrl.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != u"http" && scheme != u"https"))
        return fail(u"地址无效"_s);
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(qMax(1, aTimeoutMs));
    std::unique_ptr<QNetworkReply> reply(manager.get(request));
    bool tooLarge = false;
    bool timedOut = false;
    QByteArray body;
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
    });
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, [&] {
        body += reply->readAll();
        if (body.size() > aMaxBytes) {
            tooLarge = true;
            reply->abort();
        }
    });
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &loop, [&] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > aMaxBytes) {
            tooLarge = true;
            reply->abort();
        }
    });
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished()) {
        deadline.start(qMax(1, aTimeoutMs));
        loop.exec();
    }
    if (tooLarge)
        return fail(u"应答超过 %1 字节"_s.arg(aMaxBytes));
    if (timedOut)
        return fail(u"超时"_s);
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && (status.toInt() < 200 || status.toInt() > 299))
        return fail(u"HTTP %1"_s.arg(status.toInt()));
    if (reply->error() != QNetworkReply::NoError)
        return fail(reply->errorString());
    body += reply->readAll();
    if (body.size() > aMaxBytes)
        return fail(u"应答超过 %1 字节"_s.arg(aMaxBytes));
    oBody = std::move(body);
    return true;
}

bool TKivFunObj::DaytimeAnswerToUtc(const QByteArray& aAnswer, QDateTime& oUtc)
{
    static const QRegularExpression stamp(
        u"(\\d{2})-(\\d{2})-(\\d{2}) (\\d{2}):(\\d{2}):(\\d{2})"_s);
    const QRegularExpressionMatch m = stamp.match(QString::fromLatin1(aAnswer));
    if (!m.hasMatch())
        return false;
    const QDate date(2000 + m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    if (!date.isValid() || !time.isValid())
        return false;
    oUtc = QDateTime(date, time, Qt::UTC);
    return true;
}

bool TKivFunObj::NetAdjustTime(const QString& ServerAddress, int ServerPort)
{
    if (ServerPort <= 0 || ServerPort > 65535)
        return false;
    QTcpSocket socket;
    socket.connectToHost(ServerAddress, quint16(ServerPort), QIODevice::ReadOnly);
    if (!socket.waitForConnected(2000))
        return false;
    QByteArray answer;
    while (answer.size() < 256 && socket.waitForReadyRead(2000))
        answer += socket.read(256 - answer.size());
    answer += socket.readAll();
    socket.abort();
    QDateTime utc;
    if (!DaytimeAnswerToUtc(answer, utc))
        return false;
    return SetSystemTime(TDateTime::fromDateTime(utc.toLocalTime()));
}

bool TKivFunObj::SetSystemTime(TDateTime DT)
{
    const QDateTime at = DT.toDateTime();
    if (!at.isValid())
        return false;
    const qint64 ms = at.toMSecsSinceEpoch();
    timespec ts;
    ts.tv_sec = time_t(ms / 1000);
    ts.tv_nsec = long(ms % 1000) * 1000000L;
    return ::clock_settime(CLOCK_REALTIME, &ts) == 0;
}

void TKivFunObj::ClearMemory()
{
    ::malloc_trim(0);
}

void TKivFunObj::SleepEx(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        QCoreApplication::processEvents();
        QThread::msleep(1);
    }
}

// More files -------------------------------------------------------------------

bool TKivFunObj::SetFileCreateModifyTime(const QString& FName, TDateTime, TDateTime ModifyTime)
{
    QFile file(FName);
    if (!QFileInfo(FName).isFile() || !file.open(QIODevice::ReadWrite))
        return false;
    return file.setFileTime(ModifyTime.toDateTime(), QFileDevice::FileModificationTime);
}

QStringList TKivFunObj::GetDirAllFile(const QString& Path, const QString& FileExt)
{
    QStringList patterns;
    for (const QString& p : FileExt.split(u';', Qt::SkipEmptyParts))
        patterns << p.trimmed();
    if (patterns.isEmpty())
        patterns << u"*"_s;
    QStringList out;
    QDirIterator it(Path, patterns, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << it.next();
    out.sort();
    return out;
}

QString TKivFunObj::FileVersion()
{
    QString version;
    return TKivAppInfo::GetVersion(version) ? version : QString();
}

bool TKivFunObj::WriteDebugInfo(const QString& Value, const QString& aFileName)
{
    QString name = aFileName;
    if (name.isEmpty()) {
        const QFileInfo exe(QCoreApplication::applicationFilePath());
        name = exe.path() + u'/' + exe.completeBaseName() + u".txt"_s;
    }
    QFile file(name);
    const QString text =
        Clock::currentDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s) + u" | "_s + Value + u"\r\n"_s;
    const QByteArray line = Gbk::encode(text);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append) || file.write(line) != line.size()
        || !file.flush()) {
        MsgBox(u"TFunObj.WriteDebugInfo"_s, MB::ICONERROR);
        return false;
    }
    return true;
}

// Per-user settings -------------------------------------------------------------

QString TKivFunObj::RegFileName(const QString& MainKey)
{
    QString key = MainKey;
    if (key.isEmpty())
        key = u"SoftWare/"_s + QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    // The key names a place below the user's folder and never leaves it.
    QStringList parts;
    for (const QString& part : QString(key).replace(u'\\', u'/').split(u'/', Qt::SkipEmptyParts)) {
        if (part != u"." && part != u"..")
            parts << part;
    }
    if (parts.isEmpty())
        parts << u"SoftWare"_s;
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return TAppInfo::WithTrailingSlash(base) + parts.join(u'/') + u".ini"_s;
}

namespace {

TIniFile userSettings(const QString& MainKey, bool forWriting)
{
    const QString file = TKivFunObj::RegFileName(MainKey);
    if (forWriting)
        QDir().mkpath(QFileInfo(file).absolutePath());
    return TIniFile(file);
}

} // namespace

bool TKivFunObj::RegWriteStr(const QString& Section, const QString& ident, const QString& Value,
                             const QString& MainKey)
{
    userSettings(MainKey, true).WriteString(Section, ident, Value);
    return true;
}

bool TKivFunObj::RegWriteInt(const QString& Section, const QString& ident, int Value,
                             const QString& MainKey)
{
    userSettings(MainKey, true).WriteInteger(Section, ident, Value);
    return true;
}

bool TKivFunObj::RegWriteBool(const QString& Section, const QString& ident, bool Value,
                              const QString& MainKey)
{
    userSettings(MainKey, true).WriteBool(Section, ident, Value);
    return true;
}

bool TKivFunObj::RegWriteFloat(const QString& Section, const QString& ident, double Value,
                               const QString& MainKey)
{
    userSettings(MainKey, true).WriteString(Section, ident, QString::number(Value, 'g', 17));
    return true;
}

QString TKivFunObj::RegReadStr(const QString& Section, const QString& ident,
                               const QString& Default, const QString& MainKey)
{
    return userSettings(MainKey, false).ReadString(Section, ident, Default);
}

int TKivFunObj::RegReadInt(const QString& Section, const QString& ident, int Default,
                           const QString& MainKey)
{
    return userSettings(MainKey, false).ReadInteger(Section, ident, Default);
}

bool TKivFunObj::RegReadBool(const QString& Section, const QString& ident, bool Default,
                             const QString& MainKey)
{
    return userSettings(MainKey, false).ReadBool(Section, ident, Default);
}

double TKivFunObj::RegReadFloat(const QString& Section, const QString& ident, double Default,
                                const QString& MainKey)
{
    const TIniFile ini = userSettings(MainKey, false);
    if (!ini.ValueExists(Section, ident))
        return Default;
    bool ok = false;
    const double value = ini.ReadString(Section, ident, QString()).trimmed().toDouble(&ok);
    return ok ? value : Default;
}

bool TKivFunObj::RegDeleteKey(const QString& Section, const QString& ident, const QString& MainKey)
{
    const TIniFile ini = userSettings(MainKey, false);
    if (QFileInfo::exists(ini.FileName()))
        ini.DeleteKey(Section, ident);
    return true;
}

bool TKivFunObj::RegDeleteSection(const QString& Section, const QString& MainKey)
{
    const TIniFile ini = userSettings(MainKey, false);
    if (QFileInfo::exists(ini.FileName()))
        ini.EraseSection(Section);
    return true;
}

// Drives and languages ---------------------------------------------------------

namespace {

QString readDeviceText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.read(256)).trimmed() : QString();
}

// Block devices of one kind under /sys/block: their vendor and model.
QString driveModels(bool optical)
{
    QString root = hardwareSources().root;
    if (!root.endsWith(u'/'))
        root += u'/';
    const QDir block(root + u"sys/block"_s);
    QStringList out;
    for (const QString& name : block.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString device = block.filePath(name) + u"/device/"_s;
        if (!QFileInfo(device).isDir())
            continue;
        const QString type = readDeviceText(device + u"type"_s);
        const bool isOptical = name.startsWith(u"sr"_s) || type == u"5";
        const bool isDisk = !isOptical && (type.isEmpty() || type == u"0");
        if (optical ? !isOptical : !isDisk)
            continue;
        const QString model = QString(readDeviceText(device + u"vendor"_s) + u' ' +
                                      readDeviceText(device + u"model"_s))
                                  .trimmed();
        if (!model.isEmpty())
            out << model;
    }
    return out.join(u"\r\n"_s);
}

struct LocaleLanguage
{
    QLocale::Language language;
    QLocale::Territory territory; // AnyTerritory: any
    int code;
};

} // namespace

QString TKivFunObj::GetHDDName()
{
    return driveModels(false);
}

QString TKivFunObj::GetCdromName()
{
    return driveModels(true);
}

int TKivFunObj::LanguageCode()
{
    static const LocaleLanguage table[] = {
        {QLocale::Chinese, QLocale::Taiwan, 1028},  {QLocale::Chinese, QLocale::HongKong, 3076},
        {QLocale::Chinese, QLocale::Macao, 3076},   {QLocale::Chinese, QLocale::AnyTerritory, 2052},
        {QLocale::Japanese, QLocale::AnyTerritory, 1041}, {QLocale::Korean, QLocale::AnyTerritory, 1042},
        {QLocale::English, QLocale::UnitedKingdom, 2057}, {QLocale::English, QLocale::AnyTerritory, 1033},
        {QLocale::German, QLocale::AnyTerritory, 1031},   {QLocale::French, QLocale::AnyTerritory, 1036},
        {QLocale::Spanish, QLocale::AnyTerritory, 1034},  {QLocale::Italian, QLocale::AnyTerritory, 1040},
        {QLocale::Portuguese, QLocale::Brazil, 1046},     {QLocale::Portuguese, QLocale::AnyTerritory, 2070},
        {QLocale::Russian, QLocale::AnyTerritory, 1049},  {QLocale::Arabic, QLocale::AnyTerritory, 1025},
        {QLocale::Thai, QLocale::AnyTerritory, 1054},     {QLocale::Vietnamese, QLocale::AnyTerritory, 1066},
        {QLocale::Dutch, QLocale::AnyTerritory, 1043},    {QLocale::Polish, QLocale::AnyTerritory, 1045},
        {QLocale::Turkish, QLocale::AnyTerritory, 1055},  {QLocale::Ukrainian, QLocale::AnyTerritory, 1058},
    };
    const QLocale locale = QLocale::system();
    for (const LocaleLanguage& l : table) {
        if (l.language == locale.language()
            && (l.territory == QLocale::AnyTerritory || l.territory == locale.territory()))
            return l.code;
    }
    return 0;
}

QString TKivFunObj::LanguageOf(int aCode)
{
    static const QHash<int, QString> codes = {
        {1, u"ar"_s},    {9, u"en"_s},    {1026, u"bg"_s}, {1027, u"ca"_s}, {1028, u"tw"_s},
        {1029, u"cs"_s}, {1030, u"da"_s}, {1031, u"de"_s}, {1032, u"el"_s}, {1034, u"es"_s},
        {1035, u"fi"_s}, {1036, u"fr"_s}, {1037, u"he"_s}, {1038, u"hu"_s}, {1039, u"is"_s},
        {1040, u"it"_s}, {1041, u"ja"_s}, {1042, u"ko"_s}, {1043, u"nl"_s}, {1044, u"no"_s},
        {1045, u"pl"_s}, {1047, u"rm"_s}, {1048, u"ro"_s}, {1049, u"ru"_s}, {1050, u"hr"_s},
        {1051, u"sk"_s}, {1052, u"sq"_s}, {1053, u"sv"_s}, {1054, u"th"_s}, {1055, u"tr"_s},
        {1056, u"ur"_s}, {1057, u"in"_s}, {1058, u"uk"_s}, {1059, u"be"_s}, {1060, u"sl"_s},
        {1061, u"et"_s}, {1062, u"lv"_s}, {1063, u"lt"_s}, {1065, u"fa"_s}, {1066, u"vi"_s},
        {1069, u"eu"_s}, {1070, u"sb"_s}, {1071, u"mk"_s}, {1072, u"sx"_s}, {1073, u"ts"_s},
        {1074, u"tn"_s}, {1076, u"xh"_s}, {1077, u"zu"_s}, {1078, u"af"_s}, {1080, u"fo"_s},
        {1081, u"hi"_s}, {1082, u"mt"_s}, {1084, u"gd"_s}, {1085, u"ji"_s}, {1086, u"ms"_s},
        {2052, u"cn"_s}, {2070, u"pt"_s}, {3076, u"tw"_s}, {3098, u"sr"_s},
    };
    return codes.value(aCode, u"en"_s);
}

QString TKivFunObj::GetSysLanguage()
{
    switch (LanguageCode()) {
    case 1028: return u"ZF"_s;
    case 1041: return u"JP"_s;
    case 2052: return u"ZH"_s;
    default: return u"EN"_s;
    }
}

// ---------------------------------------------------------------- questions

namespace {

// The default-button flag for a standard button number among the box's buttons.
std::uint64_t defaultButtonFlag(int aDlgType, const QList<int>& aButtons)
{
    static const int kIds[] = {IDYES, IDNO, IDOK, IDCANCEL};
    if (aDlgType < 0 || aDlgType > 3)
        return MB::DEFBUTTON1;
    const int at = int(aButtons.indexOf(kIds[aDlgType]));
    return at == 1 ? MB::DEFBUTTON2 : at == 2 ? MB::DEFBUTTON3 : MB::DEFBUTTON1;
}

} // namespace

bool TKivFunObj::ShowYesNO(const QString& MSG, int DlgType)
{
    const int answer = MsgBox(MSG, msgBoxCaption(),
                              MB::YESNO | MB::ICONQUESTION
                                  | defaultButtonFlag(DlgType, {IDYES, IDNO}),
                              {{IDYES, u"是"_s}, {IDNO, u"否"_s}});
    if (answer == IDNO)
        throw EAbort(QString());
    return answer == IDYES;
}

int TKivFunObj::ShowYesNOCancel(const QString& MSG, int DlgType)
{
    const int answer = MsgBox(
        MSG, msgBoxCaption(),
        MB::YESNOCANCEL | MB::ICONQUESTION
            | defaultButtonFlag(DlgType, {IDYES, IDNO, IDCANCEL}),
        {{IDYES, u"是"_s}, {IDNO, u"否"_s}, {IDCANCEL, u"取消"_s}});
    if (answer == IDYES)
        return 1;
    if (answer == IDNO)
        return 2;
    if (answer == IDCANCEL)
        throw EAbort(QString());
    return 3;
}

bool TKivFunObj::ShowInfo(const QString& MSG, int DlgType)
{
    Q_UNUSED(DlgType);
    return MsgBox(MSG, msgBoxCaption(), MB::OK | MB::ICONINFORMATION, {{IDOK, u"确定"_s}})
           == IDOK;
}

bool TKivFunObj::AddToStartUpRun(const QString& Key, const QString& Value, int MACHINE0_USER1)
{
    // The key names a file and the value becomes one line of it: neither may reach
    // another folder or add lines of its own.
    static const QRegularExpression plainName(QStringLiteral("^[^/\\\\\\r\\n]+$"));
    if (!plainName.match(Key).hasMatch() || Key == u"." || Key == u".." || Value.contains(u'\n')
        || Value.contains(u'\r'))
        throw Exception(QStringLiteral("启动项名称或命令不正确: ") + Key);
    const QString folder =
        (MACHINE0_USER1 == 0
             ? QStringLiteral("/etc/xdg")
             : QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        + QStringLiteral("/autostart");
    const QString fileName = folder + u'/' + Key + QStringLiteral(".desktop");
    const QString entry = QStringLiteral("[Desktop Entry]\nType=Application\nName=") + Key
                          + QStringLiteral("\nExec=") + Value + u'\n';
    QSaveFile file(fileName);
    if (!QDir().mkpath(folder) || !file.open(QIODevice::WriteOnly)
        || file.write(entry.toUtf8()) < 0 || !file.commit())
        throw Exception(QStringLiteral("无法写入启动项: ") + fileName);
    return true;
}

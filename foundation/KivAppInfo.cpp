/*
 * Gives the program its station settings, server addresses and version. Settings are read from the
 * INI files on demand, and the enciphered ones are deciphered at each read. Server addresses work
 * differently: a replaceable resolver works them out from "System.ini", and the result is kept in
 * process-wide state behind a mutex, where every instance sees it. The getters for those addresses
 * only return what was last stored, so the matching resolve call has to run first, after any
 * special resolver has been installed.
 */
#include "KivAppInfo.h"

#include "AppInfo.h"
#include "KivSystem.h"
#include "Kiv.Logger.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>

using namespace Qt::StringLiterals;

#ifndef KIV_PROGRAM_VERSION
#define KIV_PROGRAM_VERSION ""
#endif

namespace {

struct ProcessState
{
    QMutex lock;
    QString dataBaseFile;
    QString hqDataBaseFile;
    std::shared_ptr<IDataBaseFileResolver> resolver = std::make_shared<FixedAddressResolver>();
};

ProcessState& state()
{
    static ProcessState s;
    return s;
}

// Hands out a shared copy, so the lock is not held while the resolver works, which may include
// waiting for the user. A resolver replaced meanwhile lives until its running call ends.
std::shared_ptr<IDataBaseFileResolver> resolver()
{
    QMutexLocker locker(&state().lock);
    return state().resolver;
}

// The pointer to member selects which address is meant, so both share one locked path. Callers
// resolve the address before this call: the lock is not held during the resolving, and if that
// raises, the earlier address stays.
void storeAddress(QString ProcessState::*field, const QString& address)
{
    QMutexLocker locker(&state().lock);
    state().*field = address;
}

QString loadAddress(QString ProcessState::*field)
{
    QMutexLocker locker(&state().lock);
    return state().*field;
}

constexpr IniSetting<IniKind::Text> ClientIDSetting{StationFile::System, u"Client", u"ID", u""};
constexpr IniSetting<IniKind::Text> ShopIDSetting{StationFile::System, u"Shop", u"ID", u""};
constexpr IniSetting<IniKind::Text> DBUserNameSetting{StationFile::System, u"DataBase", u"UserName",
                                                      u""};
constexpr IniSetting<IniKind::Text> DBPasswordSetting{StationFile::System, u"DataBase", u"Password",
                                                      u""};
constexpr IniSetting<IniKind::Text> DataBaseFileSetting{StationFile::System, u"DataBase", u"File",
                                                        u""};

const QString& dataBaseSign()
{
    static const QString sign = u"DataBase"_s;
    return sign;
}

} // namespace

// Returns the File entry unchanged, or empty text when it is missing. aIsUpdateRemoteIP has no
// effect for a fixed address.
QString FixedAddressResolver::GetDataBaseFileName(const QString& aIniFile, const QString& aSign,
                                                  bool aIsUpdateRemoteIP)
{
    return TIniFile(aIniFile).ReadString(aSign, u"File"_s, QString());
}

QString FixedAddressResolver::GetDataBaseFileNameNoMsgbox(const QString& aIniFile,
                                                          const QString& aSign,
                                                          bool aIsUpdateRemoteIP, QString& oMessage)
{
    // Cleared so that text left from an earlier call is not taken for a failure of this one.
    oMessage.clear();
    return GetDataBaseFileName(aIniFile, aSign, aIsUpdateRemoteIP);
}

bool FixedAddressResolver::GetCanConnectServer(const QString& aIniFile, const QString& aSign)
{
    // A missing Type reads as 5 and so gives false: Type=2 answers true, while Type=1 or no entry
    // answers false.
    const int type = TIniFile(aIniFile).ReadInteger(aSign, u"Type"_s, 5);
    return type == 0 || type == 2 || type == 3;
}

bool FixedAddressResolver::GetCanConnectServerNoMsgbox(const QString& aIniFile,
                                                       const QString& aSign, QString& oMessage)
{
    oMessage.clear();
    return GetCanConnectServer(aIniFile, aSign);
}

// A fixed address involves no look-up, so the answer is always empty; callers must accept that as
// "not known".
QString FixedAddressResolver::GetLocalInternetIP(const QString& aIniFile, const QString& aSign)
{
    return QString();
}

QString FixedAddressResolver::GetLocalInternetIPNoMsgbox(const QString& aIniFile,
                                                         const QString& aSign, QString& oMessage)
{
    oMessage.clear();
    return QString();
}

TKivAppInfo::TKivAppInfo() : TKivAppInfo(TAppInfo::ExecutableFolder()) {}

TKivAppInfo::TKivAppInfo(const QString& aAppPath)
    : FAppPath(TAppInfo::WithTrailingSlash(aAppPath)),
      FAppName(QFileInfo(QCoreApplication::applicationFilePath()).fileName())
{
}

QString TKivAppInfo::SystemFile() const
{
    return FAppPath + StationFile::System.toString();
}

QString TKivAppInfo::DataBaseFile() const
{
    return loadAddress(&ProcessState::dataBaseFile);
}

void TKivAppInfo::setDataBaseFile(const QString& aValue) const
{
    // Changes the file only; DataBaseFile returns the old address until SetDataBaseFileName or its
    // NoMsgbox form runs again.
    DataBaseFileSetting.write(FAppPath, aValue);
}

QString TKivAppInfo::HQDataBaseFile() const
{
    return loadAddress(&ProcessState::hqDataBaseFile);
}

QString TKivAppInfo::ClientID() const
{
    try {
        // A failure here gives empty text and is not logged, so a caller cannot tell a missing ID
        // from an unreadable one. ShopID differs: it lets the cipher's error through.
        return TKivSystem::PowerDecry(ClientIDSetting.read(FAppPath), SettingsCipherKey());
    } catch (const Exception&) {
        return QString();
    }
}

void TKivAppInfo::setClientID(const QString& aValue) const
{
    // Nothing is enciphered on the way in, but ClientID deciphers on the way out, so the caller
    // has to pass text that is already enciphered.
    ClientIDSetting.write(FAppPath, aValue);
}

QString TKivAppInfo::ShopID() const
{
    return TKivSystem::PowerDecry(ShopIDSetting.read(FAppPath), SettingsCipherKey());
}

QString TKivAppInfo::DBUserName() const
{
    QString name;
    try {
        // If reading or deciphering raises, name is still empty and the fallback below applies, as
        // it does for an empty entry. The error is handed to the logger because the caller gets no
        // other sign of it.
        name = TKivSystem::PowerDecry(DBUserNameSetting.read(FAppPath), SettingsCipherKey());
    } catch (const Exception& e) {
        TKivLogger::LogException(e, u"TKivAppInfo.DBUserName"_s);
    }
    return name.isEmpty() ? u"SYSDBA"_s : name;
}

QString TKivAppInfo::DBPassword() const
{
    QString password;
    try {
        password = TKivSystem::PowerDecry(DBPasswordSetting.read(FAppPath), SettingsCipherKey());
    } catch (const Exception& e) {
        TKivLogger::LogException(e, u"TKivAppInfo.DBPassword"_s);
    }
    // The fallback is read from the installation's settings, not from "System.ini".
    return password.isEmpty() ? DefaultDBPassword() : password;
}

void TKivAppInfo::GetTransferDataBaseInfo(QString& oDBS, QString& oUser, QString& oPWD,
                                          QString& oServer) const
{
    const TIniFile ini(SystemFile());
    const QString key = SettingsCipherKey();
    const QString section = u"Transfer"_s;
    // The results are assigned one by one: if the third value raises, oDBS and oUser already hold
    // new values while oPWD and oServer keep their old ones. Callers should use the four only
    // after a normal return.
    oDBS = TKivSystem::PowerDecry(ini.ReadString(section, u"DBS"_s, QString()), key);
    oUser = TKivSystem::PowerDecry(ini.ReadString(section, u"User"_s, QString()), key);
    oPWD = TKivSystem::PowerDecry(ini.ReadString(section, u"PWD"_s, QString()), key);
    oServer = TKivSystem::PowerDecry(ini.ReadString(section, u"SERVER"_s, QString()), key);
}

void TKivAppInfo::SetDataBaseFileName(bool aIsUpdateRemoteIP) const
{
    storeAddress(&ProcessState::dataBaseFile,
                 resolver()->GetDataBaseFileName(SystemFile(), dataBaseSign(), aIsUpdateRemoteIP));
}

void TKivAppInfo::SetDataBaseFileNameNoMsgbox(bool aIsUpdateRemoteIP, QString& oMessage) const
{
    // The returned address is stored whatever oMessage says, so callers have to check the message
    // as well.
    storeAddress(&ProcessState::dataBaseFile,
                 resolver()->GetDataBaseFileNameNoMsgbox(SystemFile(), dataBaseSign(),
                                                         aIsUpdateRemoteIP, oMessage));
}

void TKivAppInfo::SetHQDataBaseFileName() const
{
    // The "HQ" section goes to its own field, so resolving it leaves the DataBase address
    // untouched.
    storeAddress(&ProcessState::hqDataBaseFile,
                 resolver()->GetDataBaseFileName(SystemFile(), u"HQ"_s, false));
}

bool TKivAppInfo::GetCanConnectServer(const QString& aSign) const
{
    return resolver()->GetCanConnectServer(SystemFile(), aSign);
}

bool TKivAppInfo::GetCanConnectServerNoMsgbox(const QString& aSign, QString& oMessage) const
{
    return resolver()->GetCanConnectServerNoMsgbox(SystemFile(), aSign, oMessage);
}

QString TKivAppInfo::GetLocalInternetIP(const QString& aSign) const
{
    return resolver()->GetLocalInternetIP(SystemFile(), aSign);
}

QString TKivAppInfo::GetLocalInternetIPNoMsgbox(const QString& aSign, QString& oMessage) const
{
    return resolver()->GetLocalInternetIPNoMsgbox(SystemFile(), aSign, oMessage);
}

bool TKivAppInfo::FormatVersion(const QString& aProjectVersion, QString& oVersion)
{
    // Cleared before the input is read, so that each failure returns empty text; the two arguments
    // must not be the same string.
    oVersion.clear();
    const QStringList parts = aProjectVersion.split(u'.');
    if (aProjectVersion.isEmpty() || parts.size() > 4)
        return false;
    QStringList numbers;
    for (const QString& part : parts) {
        bool ok = false;
        // An empty part fails the conversion, so "1..2" is refused, as is 70000, because each
        // number must fit in 16 bits (at most 65535).
        const uint n = part.toUInt(&ok);
        if (!ok || n > 0xFFFF)
            return false;
        numbers.append(QString::number(n));
    }
    while (numbers.size() < 4)
        numbers.append(u"0"_s);
    oVersion = numbers.join(u'.');
    return true;
}

bool TKivAppInfo::GetVersion(QString& oVersion)
{
    return FormatVersion(QString::fromLatin1(KIV_PROGRAM_VERSION), oVersion);
}

std::shared_ptr<IDataBaseFileResolver>
TKivAppInfo::SetDataBaseFileResolver(std::shared_ptr<IDataBaseFileResolver> aResolver)
{
    // Null means back to the fixed-address resolver, so the stored pointer is never null and
    // callers use it without a test.
    if (!aResolver)
        aResolver = std::make_shared<FixedAddressResolver>();
    QMutexLocker locker(&state().lock);
    // After the swap aResolver holds the previous resolver, which the caller can keep and install
    // again later.
    std::swap(state().resolver, aResolver);
    return aResolver;
}

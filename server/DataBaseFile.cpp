#include "DataBaseFile.h"

#include "IniFile.h"
#include "KivSystem.h"
#include "Kiv.Logger.h"
#include "TransferRule.h"

#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

#include <exception>

using namespace Qt::StringLiterals;

namespace {

const QString& inputCaption()
{
    static const QString caption = u"岚朔软件"_s;
    return caption;
}

struct InputState
{
    QMutex lock;
    TDataBaseFile::TInputQuery query;
};

InputState& inputState()
{
    static InputState s;
    return s;
}

// The user's answer, trimmed; empty when cancelled or when nobody can be asked.
QString askUser(const QString& aPrompt)
{
    TDataBaseFile::TInputQuery query;
    {
        QMutexLocker locker(&inputState().lock);
        query = inputState().query;
    }
    QString value;
    if (!query || !query(inputCaption(), aPrompt, value))
        return QString();
    return value.trimmed();
}

QString folderOf(const QString& aIniFile)
{
    return QFileInfo(aIniFile).absolutePath();
}

QString cipherKey(const QString& aIniFile)
{
    return TKivAppInfo(folderOf(aIniFile)).SettingsCipherKey();
}

QString readEnciphered(const TIniFile& aIni, const QString& aSection, const QString& aKey,
                       const QString& aCipherKey)
{
    return TKivSystem::PowerDecry(aIni.ReadString(aSection, aKey, QString()), aCipherKey);
}

struct Section
{
    int type = 0;
    QString file;
    QString file1;
    QString id;
    QString pwd;
    QString path;
    QString path1;
};

// The cipher's error on a value that is not cipher text reaches the caller.
Section readSection(const QString& aIniFile, const QString& aSign)
{
    const TIniFile ini(aIniFile);
    Section s;
    s.type = ini.ReadInteger(aSign, u"Type"_s, 0);
    s.file = ini.ReadString(aSign, u"File"_s, QString());
    s.file1 = ini.ReadString(aSign, u"File1"_s, QString());
    if (s.type != 0) {
        const QString key = cipherKey(aIniFile);
        s.id = readEnciphered(ini, aSign, u"ID"_s, key);
        s.pwd = readEnciphered(ini, aSign, u"PWD"_s, key);
        s.path = readEnciphered(ini, aSign, u"Path"_s, key);
        s.path1 = readEnciphered(ini, aSign, u"Path1"_s, key);
    }
    return s;
}

// A looked-up address with the section's suffix; a suffix alone is no address.
QString withSuffix(const QString& aAddress, const QString& aFile1)
{
    return aAddress.isEmpty() ? QString() : aAddress + aFile1;
}

} // namespace

TDataBaseFile::TDataBaseFile(int aHttpTimeoutMs) : m_httpTimeoutMs(aHttpTimeoutMs) {}

QString TDataBaseFile::GetDataBaseFileName(const QString& aIniFile, const QString& aSign,
                                           bool aIsUpdateRemoteIP)
{
    return resolve(aIniFile, aSign, aIsUpdateRemoteIP, nullptr);
}

QString TDataBaseFile::GetDataBaseFileNameNoMsgbox(const QString& aIniFile, const QString& aSign,
                                                   bool aIsUpdateRemoteIP, QString& oMessage)
{
    oMessage.clear();
    return resolve(aIniFile, aSign, aIsUpdateRemoteIP, &oMessage);
}

QString TDataBaseFile::resolve(const QString& aIniFile, const QString& aSign,
                               bool aIsUpdateRemoteIP, QString* oMessage)
{
    const Section s = readSection(aIniFile, aSign);
    const bool boxes = oMessage == nullptr;
    const bool publish =
        aIsUpdateRemoteIP && aSign.compare(u"DataBase"_s, Qt::CaseInsensitive) == 0;
    QString message;
    QString address;

    switch (s.type) {
    case 1: {
        TSetInternetForm form(m_httpTimeoutMs);
        QString answer = boxes ? form.GetInternetIP(s.id, s.pwd, s.path)
                               : form.GetInternetIPNoMsgbox(s.id, s.pwd, s.path, message);
        if (answer.isEmpty() && boxes)
            answer = askUser(u"请输入服务端IP地址"_s);
        address = withSuffix(answer, s.file1);
        break;
    }
    case 2:
        if (publish) {
            // Publishing is a courtesy to the other stations: its failure
            // does not change this station's address.
            TSetInternetForm form(m_httpTimeoutMs);
            const QString file = u":"_s + s.file1;
            if (boxes)
                form.SetInternetIP(s.id, s.pwd, s.path, file);
            else
                form.SetInternetIPNoMsgbox(s.id, s.pwd, s.path, file, message);
        }
        address = s.file;
        break;
    case 3:
        if (publish) {
            QString ip;
            try {
                TSetInternetForm form(m_httpTimeoutMs);
                ip = boxes ? form.GetLocalInternetIP(s.path)
                           : form.GetLocalInternetIPNoMsgbox(s.path, message);
                // The second service is optional.
                if (ip.isEmpty() && !s.path1.trimmed().isEmpty())
                    ip = boxes ? form.GetLocalInternetIP(s.path1)
                               : form.GetLocalInternetIPNoMsgbox(s.path1, message);
                if (ip.isEmpty())
                    ip = askUser(u"请输入本地IP地址"_s);
            } catch (const std::exception&) {
                ip.clear();
            }
            // Without an address of our own, recording ":port" would only
            // overwrite the last good address the stations can still use.
            if (!ip.isEmpty()) {
                try {
                    TTransferRule rule(folderOf(aIniFile));
                    QString ignored;
                    rule.UpdateIP(s.id, s.pwd, ip + u':' + s.file1, ignored);
                } catch (const std::exception& e) {
                    TKivLogger::LogException(e, u"TDataBaseFile.UpdateIP"_s);
                }
            }
        }
        address = s.file;
        break;
    case 4: {
        QString answer;
        try {
            TTransferRule rule(folderOf(aIniFile));
            answer = rule.GetIP(s.id, s.pwd).trimmed();
            // The table is written by others: only an address is taken from it.
            if (!TSetInternetForm::IsAddressText(answer))
                answer.clear();
        } catch (const std::exception&) {
            answer.clear();
        }
        if (answer.isEmpty())
            answer = askUser(u"请输入服务端IP地址"_s);
        address = withSuffix(answer, s.file1);
        if (address.isEmpty())
            address = s.file;
        break;
    }
    default:
        address = s.file;
        break;
    }

    if (oMessage)
        *oMessage = message;
    return address;
}

bool TDataBaseFile::GetCanConnectServer(const QString& aIniFile, const QString& aSign)
{
    return canConnect(aIniFile, aSign, nullptr);
}

bool TDataBaseFile::GetCanConnectServerNoMsgbox(const QString& aIniFile, const QString& aSign,
                                                QString& oMessage)
{
    oMessage.clear();
    return canConnect(aIniFile, aSign, &oMessage);
}

bool TDataBaseFile::canConnect(const QString& aIniFile, const QString& aSign, QString* oMessage)
{
    const int type = TIniFile(aIniFile).ReadInteger(aSign, u"Type"_s, 5);
    if (type == 0 || type == 2 || type == 3)
        return true;
    QString dbs, user, pwd, server;
    GetTransferDataBaseInfo(aIniFile, dbs, user, pwd, server);
    if (server.isEmpty())
        return false;
    return !localInternetIP(aIniFile, aSign, oMessage).isEmpty();
}

QString TDataBaseFile::GetLocalInternetIP(const QString& aIniFile, const QString& aSign)
{
    return localInternetIP(aIniFile, aSign, nullptr);
}

QString TDataBaseFile::GetLocalInternetIPNoMsgbox(const QString& aIniFile, const QString& aSign,
                                                  QString& oMessage)
{
    oMessage.clear();
    return localInternetIP(aIniFile, aSign, &oMessage);
}

QString TDataBaseFile::localInternetIP(const QString& aIniFile, const QString& aSign,
                                       QString* oMessage)
{
    QString message;
    QString ip;
    try {
        const QString path =
            readEnciphered(TIniFile(aIniFile), aSign, u"Path"_s, cipherKey(aIniFile));
        if (!path.isEmpty()) {
            TSetInternetForm form(m_httpTimeoutMs);
            ip = oMessage ? form.GetLocalInternetIPNoMsgbox(path, message)
                          : form.GetLocalInternetIP(path);
        }
    } catch (const std::exception&) {
        ip.clear();
    }
    if (oMessage)
        *oMessage = message;
    return ip;
}

void TDataBaseFile::GetTransferDataBaseInfo(const QString& aIniFile, QString& oDBS, QString& oUser,
                                            QString& oPWD, QString& oServer) const
{
    const TIniFile ini(aIniFile);
    const QString key = cipherKey(aIniFile);
    const QString section = u"Transfer"_s;
    oDBS = readEnciphered(ini, section, u"DBS"_s, key);
    oUser = readEnciphered(ini, section, u"User"_s, key);
    oPWD = readEnciphered(ini, section, u"PWD"_s, key);
    oServer = readEnciphered(ini, section, u"SERVER"_s, key);
}

TDataBaseFile::TInputQuery TDataBaseFile::SetInputQuery(TInputQuery aQuery)
{
    QMutexLocker locker(&inputState().lock);
    std::swap(inputState().query, aQuery);
    return aQuery;
}

void TDataBaseFile::Install()
{
    TKivAppInfo::SetDataBaseFileResolver(std::make_shared<TDataBaseFile>());
}

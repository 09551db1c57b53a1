#pragma once

#include "IniSetting.h"

#include <QString>

#include <memory>

// Resolves the server address of a section of "System.ini" ("DataBase" or
// "HQ"). aIniFile is the full name of "System.ini". The station installs the
// full resolver (fixed address, address web service, transfer database) with
// the server layer; until then FixedAddressResolver answers.
class IDataBaseFileResolver
{
public:
    virtual ~IDataBaseFileResolver() = default;

    // Talks to the user (message and input boxes) where the method needs it.
    virtual QString GetDataBaseFileName(const QString& aIniFile, const QString& aSign,
                                        bool aIsUpdateRemoteIP) = 0;
    // The same without any box; failures come back in oMessage.
    virtual QString GetDataBaseFileNameNoMsgbox(const QString& aIniFile, const QString& aSign,
                                                bool aIsUpdateRemoteIP, QString& oMessage) = 0;
    virtual bool GetCanConnectServer(const QString& aIniFile, const QString& aSign) = 0;
    virtual bool GetCanConnectServerNoMsgbox(const QString& aIniFile, const QString& aSign,
                                             QString& oMessage) = 0;
    // This station's public address as the section's look-up service reports it.
    virtual QString GetLocalInternetIP(const QString& aIniFile, const QString& aSign) = 0;
    virtual QString GetLocalInternetIPNoMsgbox(const QString& aIniFile, const QString& aSign,
                                               QString& oMessage) = 0;
};

// The fixed-address method alone: the address is [aSign] File as it stands;
// a connection can be made for the types that need no look-up (0, 2, 3; a
// missing Type counts as 5); no public address is known.
class FixedAddressResolver : public IDataBaseFileResolver
{
public:
    QString GetDataBaseFileName(const QString& aIniFile, const QString& aSign,
                                bool aIsUpdateRemoteIP) override;
    QString GetDataBaseFileNameNoMsgbox(const QString& aIniFile, const QString& aSign,
                                        bool aIsUpdateRemoteIP, QString& oMessage) override;
    bool GetCanConnectServer(const QString& aIniFile, const QString& aSign) override;
    bool GetCanConnectServerNoMsgbox(const QString& aIniFile, const QString& aSign,
                                     QString& oMessage) override;
    QString GetLocalInternetIP(const QString& aIniFile, const QString& aSign) override;
    QString GetLocalInternetIPNoMsgbox(const QString& aIniFile, const QString& aSign,
                                       QString& oMessage) override;
};

#define KIV_KIVAPPINFO_SETTINGS(R, RW, F)                                                          \
    R(F, DataBaseType, Integer, u"DataBase", u"Type", 0)                                           \
    RW(F, AutoBakDataBase, Integer, u"DataBase", u"AutoBak", 1)                                    \
    R(F, BakPath, Text, u"DataBase", u"BakPath", u"Bak")                                           \
    R(F, BakPath1, Text, u"DataBase", u"BakPath1", u"")                                            \
    RW(F, AutoUpdate, Integer, u"AutoUpdate", u"AutoUpdate", 0)                                    \
    RW(F, MDIStyle, Integer, u"Form", u"IsMDI", 2)                                                 \
    R(F, DSUserName, Text, u"DataSnap", u"UserName", u"")                                          \
    R(F, DSPassword, Text, u"DataSnap", u"Password", u"")                                          \
    R(F, AutoUpLoadTime, Text, u"HQ", u"AutoUpLoadTime", u"")

// The transfer database: the Qt SQL driver that reaches it and, for ODBC, the
// ODBC driver's name (the Debian FreeTDS driver reaches Microsoft SQL Server).
#define KIV_TRANSFER_SETTINGS(R, RW, F)                                                            \
    R(F, TransferDriver, Text, u"Transfer", u"Driver", u"QODBC")                                   \
    R(F, TransferOdbcDriver, Text, u"Transfer", u"OdbcDriver", u"FreeTDS")

#define KIV_INSTALL_SETTINGS(R, RW, F)                                                             \
    R(F, SettingsCipherKey, Text, u"Cipher", u"SettingsKey", u"lanky")                             \
    R(F, DefaultDBPassword, Text, u"DataBase", u"DefaultPassword", u"")

// Where the station's data lives and who it is: typed access to the server
// part of "System.ini", the server addresses resolved at start-up (kept for
// the whole process) and the program's version. Every accessor opens the
// file, reads or writes one value and closes it again.
class TKivAppInfo
{
public:
    // The folder of the running executable.
    TKivAppInfo();
    // aAppPath: the program folder (a trailing "/" is added when missing).
    explicit TKivAppInfo(const QString& aAppPath);

    const QString& AppPath() const { return FAppPath; }
    const QString& AppName() const { return FAppName; }
    QString SystemFile() const;

    KIV_KIVAPPINFO_SETTINGS(KIV_INI_READ, KIV_INI_READWRITE, StationFile::System)
    KIV_INSTALL_SETTINGS(KIV_INI_READ, KIV_INI_READWRITE, StationFile::Install)
    KIV_TRANSFER_SETTINGS(KIV_INI_READ, KIV_INI_READWRITE, StationFile::System)

    // The server address resolved by SetDataBaseFileName, the same for every
    // instance; empty until it has run.
    QString DataBaseFile() const;
    // Writes [DataBase] File; the resolved address stays as it is.
    void setDataBaseFile(const QString& aValue) const;
    // The head-office address resolved by SetHQDataBaseFileName.
    QString HQDataBaseFile() const;

    // Enciphered values, deciphered with SettingsCipherKey on every read.
    // [Client] ID; empty on any failure.
    QString ClientID() const;
    // Stores the value as given.
    void setClientID(const QString& aValue) const;
    // [Shop] ID; empty when missing; text that is not cipher text raises the
    // cipher's error.
    QString ShopID() const;
    QString GetShopID() const { return ShopID(); }
    // [DataBase] UserName; "SYSDBA" when empty or unreadable.
    QString DBUserName() const;
    // [DataBase] Password; when empty or unreadable, the database engine's
    // default password from the installation (DefaultDBPassword).
    QString DBPassword() const;
    // The four [Transfer] values, deciphered (the cipher's error passes).
    void GetTransferDataBaseInfo(QString& oDBS, QString& oUser, QString& oPWD,
                                 QString& oServer) const;

    QString GetAutoUpLoadTime() const { return AutoUpLoadTime(); }

    void SetDataBaseFileName(bool aIsUpdateRemoteIP) const;
    void SetDataBaseFileNameNoMsgbox(bool aIsUpdateRemoteIP, QString& oMessage) const;
    void SetHQDataBaseFileName() const;
    bool GetCanConnectServer(const QString& aSign) const;
    bool GetCanConnectServerNoMsgbox(const QString& aSign, QString& oMessage) const;
    QString GetLocalInternetIP(const QString& aSign) const;
    QString GetLocalInternetIPNoMsgbox(const QString& aSign, QString& oMessage) const;

    // The program's version as four numbers joined by "." (major, minor,
    // release, build), from the build's project version; false with oVersion
    // empty when the build carries none.
    static bool GetVersion(QString& oVersion);
    // The rule above, for a version text of one to four numbers.
    static bool FormatVersion(const QString& aProjectVersion, QString& oVersion);

    // Installs the resolver every instance uses; returns the previous one.
    static std::shared_ptr<IDataBaseFileResolver>
    SetDataBaseFileResolver(std::shared_ptr<IDataBaseFileResolver> aResolver);

private:
    QString FAppPath;
    QString FAppName;
};

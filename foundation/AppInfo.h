#pragma once

#include "IniSetting.h"

#include <QString>
#include <QStringList>

// "System.ini" keys of TAppInfo. R: read only; RW: read and written.
// X(file, property, kind, section, key, default)
#define KIV_SYSTEM_INI_SETTINGS(R, RW, F)                                                          \
    R(F, AutoAwoke, Flag, u"AutoUpdate", u"AutoAwoke", true)                                      \
    R(F, DataBaseFile, Text, u"DataBase", u"File", u"127.0.0.1")                                   \
    R(F, DefaultDeportID, Text, u"DefaultDepotID", u"DepotID", u"001")                             \
    RW(F, IsShowKeXian, Flag, u"KeXian", u"IsShow", false)                                         \
    RW(F, KeXianCom, Integer, u"KeXian", u"Com", 0)                                                \
    RW(F, KeXianBaud, Integer, u"KeXian", u"Baud", 2400)                                           \
    RW(F, LastLoginDateTime, Text, u"LOGINTIME", u"LastLoginDateTime", u"")                        \
    R(F, WorkstationName, Text, u"Option", u"WorkstationName", u"")                                \
    R(F, CheckOutPrinter, Text, u"Printer", u"CheckOut", u"")                                      \
    R(F, SupplementPrinter, Text, u"Printer", u"Supplement", u"")                                  \
    R(F, ViewCardPrinter, Text, u"Printer", u"ViewCard", u"")                                      \
    R(F, PointPrinter, Text, u"Printer", u"Point", u"")                                            \
    R(F, WorkerInputConsumePrinter, Text, u"Printer", u"WorkerInputConsume", u"")                  \
    R(F, IsGoodsType1Sum, Integer, u"Printer", u"IsGoodsType1Sum", 0)                              \
    RW(F, AutoWorkerQueueLastTime, Text, u"WorkerQueue", u"AutoWorkerQueueLastTime", u"")          \
    R(F, UseFingerDev, Integer, u"FingerPrints", u"Device", 0)                                     \
    R(F, UpdateWhen, Boolean, u"FingerPrints", u"UpdateWhen", false)                               \
    R(F, AutoUpLoadTime, Text, u"HQ", u"AutoUpLoadTime", u"")

// The typed gateway to the station's settings files: one property per key,
// each read or written in its file at once, with its default. The object holds
// no values, only the program folder, so an instance always shows the files as
// they are now. Writers raise EIniFileException when the file cannot be
// written. Properties read as Name() and, where the station writes them,
// write as setName(value).
class TAppInfo
{
public:
    // The folder of the running executable.
    TAppInfo();
    // aAppPath: the program folder (a trailing "/" is added when missing).
    explicit TAppInfo(const QString& aAppPath);

    const QString& AppPath() const { return FAppPath; }
    const QString& SystemFile() const { return FSystemFile; }

    KIV_SYSTEM_INI_SETTINGS(KIV_INI_READ, KIV_INI_READWRITE, StationFile::System)

    // Which fingerprint reader the station drives: 0 DigitalPersona, 1 ZKTeco.
    int GetUseFingerDev() const { return UseFingerDev(); }
    bool GetUpdateWhen() const { return UpdateWhen(); }
    QString GetAutoUpLoadTime() const { return AutoUpLoadTime(); }

    // A shop filter for queries: "'" + aShopID + "'", or gShopList when empty.
    static QString GetShopID(const QString& aShopID);
    // The shop filter of a check combo box: its checked shop ids, each quoted,
    // joined by ","; gShopList when none is checked.
    static QString GetShopID(const QStringList& aCheckedShopIDs);
    // Called after the shops change; there is nothing to refresh.
    static void SetShopValue() {}

    // Makes sure the folder program folder + FilePath exists (one level).
    // Raises Exception "TAppInfo.CheckConfigureFile 创建文件夹<FilePath>失败!".
    void CheckConfigureFile(const QString& FilePath) const;

    // Text key aSubNodeName of section aNodeName of "System.ini", default empty.
    static QString GetSystemIniNodeValue(const QString& aNodeName, const QString& aSubNodeName);
    QString SystemIniNodeValue(const QString& aNodeName, const QString& aSubNodeName) const;

    // The folder of the running executable, with a trailing "/".
    static QString ExecutableFolder();

private:
    QString FAppPath;
    QString FSystemFile;
};

// Station and login variables: process-wide, empty at start. Set by the
// start-up sequence, the login window and the screen-lock window; read by the
// windows of every subsystem.
extern QString gUserName;        // the logged-in user, as typed (blanks trimmed)
extern QString gPopedomValue;    // the user's rights string (right n granted when char n is "6")
extern QString gUserShopID;      // the user's shop; empty for a user of every shop
extern QString gShopList;        // the shops of the user's shop group: 'id','id',...
extern QString gShopID;          // this station's shop
extern QString gShopName;        // its name
extern QString gCurMonth;        // current business month of the station's shop
extern QString gWorkstationName; // [Option] WorkstationName, or the computer name

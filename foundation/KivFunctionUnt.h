#pragma once

#include "DateTime.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

// The station's toolbox of operating-system routines, all static; nothing is
// kept between calls. Folder results end with "/". Unless said otherwise a
// routine returns the empty text, 0 or false when the system call fails.
class TKivFunObj
{
public:
    TKivFunObj() = delete;

    // Network.
    // The last IPv4 address of this host (not loopback unless it is the only one).
    static QString GetLocalIP();
    // All IPv4 addresses, separated by CR LF.
    static QString GetLocalAllIP();
    static QString GetIPByHost(const QString& aHost);
    static QString GetHostByIP(const QString& AIP);
    // The dotted text as a 32-bit number in network byte order (first octet lowest).
    static quint32 IPToInt(const QString& IP);
    // Lowest byte first, or highest first when Reverse.
    static QString IntToIP(quint32 IP, bool Reverse);
    // Four parts at ".", each an integer 0..255.
    static bool IsValidIP(const QString& IP);
    // All four 255 for an empty text; all 0 when it cannot be parsed.
    static void DecodeIP(const QString& ip, quint8& n1, quint8& n2, quint8& n3, quint8& n4);
    static QString GetBroadCastIP(const QString& IP);
    static bool IsBroadCaseIP(const QString& IP);
    // One ICMP echo request through the system's ping; true when a reply came
    // within TimeOut milliseconds. False when the name does not resolve or ping is missing.
    static bool Ping(const QString& IP);
    static bool Ping(const QString& IP, int TimeOut);
    // Polls GetLocalIP until it is not 127.0.0.1 (true); false after WaitTime + 2 polls.
    static bool WaitNetActive(int WaitTime);
    // Whether the system has a default route.
    static bool InternetConnected();
    // Fetches the URL Source (http, https or file) into the file Dest, which
    // is replaced only when the whole body arrived; false on any error.
    static bool DownloadFile(const QString& Source, const QString& Dest, int aTimeoutMs = 30000);
    // A plain GET of an http or https address that gives up when the answer grows past
    // aMaxBytes or the whole exchange takes longer than aTimeoutMs: false then (oBody
    // empty) and on any error or a status other than 2xx; oError says why. Runs its own
    // event loop, on any thread.
    static bool HttpGet(const QString& aUrl, QByteArray& oBody, qint64 aMaxBytes, int aTimeoutMs,
                        QString* oError = nullptr);
    // Sets the clock from a daytime server ("jjjjj yy-mm-dd hh:nn:ss ..." in
    // universal time); false when no answer comes or the clock cannot be set.
    static bool NetAdjustTime(const QString& ServerAddress, int ServerPort);
    // Sets the local clock to aTime (needs the right to set the clock).
    static bool NetAdjustTime(TDateTime aTime) { return SetSystemTime(aTime); }
    // The universal time of a daytime answer; false when it holds none.
    static bool DaytimeAnswerToUtc(const QByteArray& aAnswer, QDateTime& oUtc);

    // Files and folders.
    static bool MakeDir(const QString& Dir);
    static bool Deltree(const QString& Dir);
    // False when SrcFile does not exist; the destination is created or emptied.
    static bool CopyFile(const QString& SrcFile, const QString& DstFile);
    // Copies the folder Source with everything under it to Target (created
    // when missing); a file that already exists there is kept and the copy
    // takes a new name ("name (2).ext"). True when every file was copied.
    static bool CopyDirectory(const QString& Source, const QString& Target);
    // A file holding only the UTF-16 little-endian byte-order mark.
    static bool CreateUnicodeTextFile(const QString& FileName);
    static quint32 GetFileSize(const QString& FileName);
    static qint64 GetDirSize(const QString& Path, bool SubDir);
    // Names (without folder) of the entries of path matching "*." + ext.
    static void GetFileList(const QString& path, const QString& ext, QStringList& AList);
    // Of the files matching FileSpec ("folder/pattern"), the one with the oldest date.
    static QString GetOldFileName(const QString& FileSpec);
    static TDateTime GetFileDate(const QString& FileName);
    static bool SetFileDate(const QString& FileName, TDateTime DT);
    static void GetFileCreateModifyTime(const QString& FName, TDateTime& CreateTime,
                                        TDateTime& ModifyTime);
    // Sets the last-write time; the creation time of a file cannot be set here
    // and is left as it is. True when the last-write time was set.
    static bool SetFileCreateModifyTime(const QString& FName, TDateTime CreateTime,
                                        TDateTime ModifyTime);
    // Full paths of the files under Path (subfolders included) whose names match
    // one of the patterns of FileExt ("*.ini", or several separated by ";").
    static QStringList GetDirAllFile(const QString& Path, const QString& FileExt);
    // Program files carry no version resource here: always empty.
    static QString GetFileVersion(const QString&) { return QString(); }
    static QString GetFileProductVersion(const QString&) { return QString(); }
    // The program's own version ("1.2.0.0"); empty when the build has none.
    static QString FileVersion();
    // Appends "yyyy-mm-dd hh:nn:ss | Value" (GBK, CR LF) to the text file named
    // like the executable with ".txt"; on failure shows "TFunObj.WriteDebugInfo"
    // and returns false. aFileName overrides the file (tests).
    static bool WriteDebugInfo(const QString& Value, const QString& aFileName = QString());

    // Paths.
    static QString WorkPath();
    static QString WindowsTempPath();
    // Where the system keeps its own programs ("/usr/bin/"), and its own settings
    // ("/etc/"): the nearest this system has to the system folder and the Windows folder.
    static QString SysPath();
    static QString WinPath();
    // The user's application-data folder + OwnerName + "/", created when missing.
    static QString GetOwnerPath(const QString& OwnerName);

    // Per-user settings of the program: an INI file per MainKey (by default
    // "SoftWare\" + the executable's name) in the user's configuration folder,
    // where the station keeps what other systems keep in a registry.
    static bool RegWriteStr(const QString& Section, const QString& ident, const QString& Value,
                            const QString& MainKey = QString());
    static bool RegWriteInt(const QString& Section, const QString& ident, int Value,
                            const QString& MainKey = QString());
    static bool RegWriteBool(const QString& Section, const QString& ident, bool Value,
                             const QString& MainKey = QString());
    static bool RegWriteFloat(const QString& Section, const QString& ident, double Value,
                              const QString& MainKey = QString());
    static QString RegReadStr(const QString& Section, const QString& ident,
                              const QString& Default, const QString& MainKey = QString());
    static int RegReadInt(const QString& Section, const QString& ident, int Default,
                          const QString& MainKey = QString());
    static bool RegReadBool(const QString& Section, const QString& ident, bool Default,
                            const QString& MainKey = QString());
    static double RegReadFloat(const QString& Section, const QString& ident, double Default,
                               const QString& MainKey = QString());
    static bool RegDeleteKey(const QString& Section, const QString& ident,
                             const QString& MainKey = QString());
    static bool RegDeleteSection(const QString& Section, const QString& MainKey = QString());
    // The settings file of MainKey.
    static QString RegFileName(const QString& MainKey);

    // System, processes and hardware names.
    static QString GetWindowsType() { return QStringLiteral("Other"); }
    // major.minor.build of the running kernel.
    static QString GetWindowsVersion();
    static QString GetComputerName();
    static QString GetWindowsUserName();
    // Total physical memory in KiB.
    static quint32 GetMemorySize();
    // Gives freed heap memory back to the system.
    static void ClearMemory();
    // Sets the system clock to the local time DT; false without the right to.
    static bool SetSystemTime(TDateTime DT);
    // Starts FileName with the arguments Param (split like a command line, no
    // shell) in FileName's folder; nothing for an empty name.
    // Starts the command line Value when a user logs on to the desktop: an autostart entry
    // named Key for this user (MACHINE0_USER1 1) or for every user (0). Raises when the
    // entry cannot be written, or when Key is no plain name or either text has a line break.
    static bool AddToStartUpRun(const QString& Key, const QString& Value, int MACHINE0_USER1);
    // What the desktop system of this station does not offer: false, nothing done.
    static bool DelSelfAfterReboot(const QString&) { return false; }
    static bool DynamicResolution(quint16, quint16) { return false; }
    static bool InstallOcx(const QString&, bool) { return false; }
    static void RunFile(const QString& FileName, const QString& Param);
    // Runs the command line FileName (split into program and arguments, no
    // shell) and waits: its exit code, -1 when it cannot be started.
    static int RunFileWait(const QString& FileName);
    // Ends every process whose executable name or full path equals
    // ExeFileName (case ignored); the result of the last termination (1 done,
    // 0 failed), 0 when none matched.
    static int KillTask(const QString& ExeFileName);
    // Whether the serial port device can be opened.
    static bool CheckRs232(const QString& FCOM);
    // Whether a debugger is attached.
    static bool IsIDE();
    static QString GetCPUName();
    // The models of the fixed disks (respectively optical drives), one a line (CR LF).
    static QString GetHDDName();
    static QString GetCdromName();
    static QString GetDisplayCardName() { return QString(); }
    static QString GetDisplayCardNameEx() { return QString(); }
    // There is no WMI service on this system: always empty, nothing raised.
    static QString GetWMIProperty(const QString&, const QString&) { return QString(); }
    // A desk program holds no right to power the station off or restart it here; the exit
    // question's shutdown goes through the system's own shutdown command instead. No effect.
    static void CloseComputer() {}
    static void ReBootComputer() {}
    // More than one monitor attached: the desktop's own count where the window layer has
    // installed it (aCounter), else the connected monitors the display driver reports.
    static bool IsDoubleScreen();
    static void SetMonitorCounter(std::function<int()> aCounter);
    // The connector entries of aDrmFolder (card*-*) whose "status" reads "connected".
    static int ConnectedMonitors(const QString& aDrmFolder = QStringLiteral("/sys/class/drm"));

    // Machine identity.
    // The system's serial number (DMI); empty when not readable here.
    static QString GetBiosSn();
    // Identification words EDX and EAX of leaf 1 as 16 hexadecimal digits.
    static QString GetCpuSn();
    // The hardware address of the first network adapter that has one ("AA:BB:...").
    static QString GetMacAddress();
    // The four registers of leaf 1, each as the last 4 decimal digits of its
    // absolute value ("0" replaced by a fixed default), joined with "-".
    static QString GetCPUID();
    // The serial of drive 0 behind controller 0; empty when unreadable.
    static QString GetHDDID();
    // The combined station id "dddd-dddd-dddd-dddd" from this installation's
    // machine id and the system serial; empty when the system has no machine id.
    static QString GetOnlyID();

    // Languages.
    // The Windows language id of the system locale (2052 for zh_CN); 0 when unknown.
    static int LanguageCode();
    // The short code of LanguageCode ("cn", "tw", "en" for any other).
    static QString Language() { return LanguageOf(LanguageCode()); }
    static QString LanguageOf(int aCode);
    // "ZH", "ZF", "JP" or "EN" by the system language.
    static QString GetSysLanguage();
    // Str with its simplified characters written in traditional ones, and back. The text
    // comes back unchanged when the conversion tables cannot be read.
    static QString GBToBIG5(const QString& Str);
    static QString BIG5ToGB(const QString& Str);

    // Numbers and texts.
    // Str read as hexadecimal (an optional leading "$"); 0 when it is not a number.
    static int HexToInt(const QString& Str);
    static QString IntToHex(int Value, int Digits);
    // Each pair of hexadecimal digits becomes one character; a final odd digit is ignored.
    static QString StrToHex(const QString& AStr);
    // Each character's code (0-255) as two lower-case hexadecimal digits.
    static QString HexToStr(const QString& AStr);
    static QString IntToBin(int TheVal, int Count);
    static int BinToInt(const QString& s);
    static QString HexToBin(const QString& AStr);
    static int Max(int a, int b) { return a > b ? a : b; }
    static int Min(int a, int b) { return a < b ? a : b; }
    static quint32 IntHighToLow(quint32 Value);
    static quint32 MakeFcc(QChar ch0, QChar ch1, QChar ch2, QChar ch3);
    static quint32 MakeFcc(const QString& ch);
    static double SRound(double f, int i);
    static QString Replace(const QString& str, const QString& s1, const QString& s2,
                           bool casesensitive);
    static QString Padl(const QString& SourceStr, int Len, QChar Ch);
    static QString Space(int Count) { return QString(qMax(0, Count), u' '); }
    // The text between the first "(" and the first ")".
    static QString GetSTRList(const QString& SrcStr);
    // Each "%s" (case ignored) replaced in turn by a parameter; surplus markers stay.
    static QString MsgFormat(const QString& aMsg, const QVariantList& aParams);
    static bool IsValidEmail(const QString& S);
    // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in upper case.
    static QString GetGuidID();
    // A symmetric scramble (exclusive or of every character with aKey); not a cipher.
    static QString Encrypt(const QString& S, quint8 aKey = kScrambleKey);
    static QString Decrypt(const QString& S, quint8 aKey = kScrambleKey);
    static constexpr quint8 kScrambleKey = 0x5A;

    // Time.
    static quint32 DateTimeToIntTime(TDateTime dt);
    static TDateTime IntTimeToDateTime(quint32 iTime);
    // Local time to Unix time with the standard-time bias (no daylight saving).
    static quint32 DateTimeTotime_t(TDateTime dt);
    static TDateTime time_tToDateTime(quint32 iTime);
    static int SMonthDays(bool mIsLeapYear, int Month);
    static int SDaysOFMonth(int Year, int Month);
    // inDate formatted with a Delphi date-time pattern ("yyyy-mm-dd hh:nn:ss").
    static QString DateTimeToStr(TDateTime inDate, const QString& StrFomat);

    // Waits ms milliseconds while processing events (main thread).
    static void SleepEx(int ms);

    // Questions with the program's caption. DlgType names the default button:
    // 0 yes, 1 no, 2 OK, 3 cancel (one the box lacks leaves the first).
    // True for "是"; "否" ends the caller's operation with EAbort.
    static bool ShowYesNO(const QString& MSG, int DlgType);
    // 1 for "是", 2 for "否"; "取消" ends the caller's operation with EAbort; 3 otherwise.
    static int ShowYesNOCancel(const QString& MSG, int DlgType);
    // One "确定" button; true when it was pressed.
    static bool ShowInfo(const QString& MSG, int DlgType);
};

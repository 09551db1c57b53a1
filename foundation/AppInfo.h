#pragma once

#include "IniSetting.h"

#include <QString>
#include <QStringList>

// "System.ini" keys of TAppInfo. R: read only; RW: read and written.
// X(file, property, kind, section, key, default)
#define KIV_SYSTEM_INI_SETTINGS(R, RW, F)                                                          \
    RW(F, AutoAwoke, Flag, u"AutoUpdate", u"AutoAwoke", true)                                      \
    R(F, DataBaseFile, Text, u"DataBase", u"File", u"127.0.0.1")                                   \
    RW(F, DefaultDeportID, Text, u"DefaultDepotID", u"DepotID", u"001")                            \
    RW(F, IsShowKeXian, Flag, u"KeXian", u"IsShow", false)                                         \
    RW(F, KeXianCom, Integer, u"KeXian", u"Com", 0)                                                \
    RW(F, KeXianBaud, Integer, u"KeXian", u"Baud", 2400)                                           \
    RW(F, LastLoginDateTime, Text, u"LOGINTIME", u"LastLoginDateTime", u"")                        \
    RW(F, WorkstationName, Text, u"Option", u"WorkstationName", u"")                               \
    RW(F, CheckOutPrinter, Text, u"Printer", u"CheckOut", u"")                                     \
    RW(F, SupplementPrinter, Text, u"Printer", u"Supplement", u"")                                 \
    RW(F, ViewCardPrinter, Text, u"Printer", u"ViewCard", u"")                                     \
    RW(F, PointPrinter, Text, u"Printer", u"Point", u"")                                           \
    RW(F, DefaultPrinter, Text, u"Printer", u"Default", u"")                                       \
    R(F, WorkerInputConsumePrinter, Text, u"Printer", u"WorkerInputConsume", u"")                  \
    R(F, IsGoodsType1Sum, Integer, u"Printer", u"IsGoodsType1Sum", 0)                              \
    RW(F, AutoWorkerQueueLastTime, Text, u"WorkerQueue", u"AutoWorkerQueueLastTime", u"")          \
    R(F, UseFingerDev, Integer, u"FingerPrints", u"Device", 0)                                     \
    R(F, UpdateWhen, Boolean, u"FingerPrints", u"UpdateWhen", false)                               \
    R(F, AutoUpLoadTime, Text, u"HQ", u"AutoUpLoadTime", u"")

// The "System.ini" keys of the station settings tabs of the parameter editor that no other
// declaration above holds. The section "option" of IsCheckoutComputer is written in lower
// case as the main window reads it; sections match without regard to case.
#define KIV_STATION_OPTION_SETTINGS(R, RW, F)                                                      \
    RW(F, SoftIsLock, Boolean, u"SoftSet", u"IsLock", false)                                       \
    RW(F, SoftLockSec, Integer, u"SoftSet", u"LockSec", 30)                                        \
    RW(F, KivTTSAutoRun, Boolean, u"Option", u"KivTTSAutoRun", false)                              \
    RW(F, KivTTSFileName, Text, u"Option", u"KivTTSFileName", u"小岚辅助系统.exe")                 \
    RW(F, KivZOLVAttAutoRun, Boolean, u"Option", u"KivZOLVAttAutoRun", false)                      \
    RW(F, KivZOLVAttFileName, Text, u"Option", u"KivZOLVAttFileName", u"考勤机.exe")               \
    RW(F, KivZOLVSmartAutoRun, Boolean, u"Option", u"KivZOLVSmartAutoRun", false)                  \
    RW(F, KivZOLVSmartFileName, Text, u"Option", u"KivZOLVSmartFileName", u"澜穹盒.exe")           \
    RW(F, KivRestServiceAutoRun, Boolean, u"Option", u"KivRestServiceAutoRun", false)              \
    RW(F, KivRestServiceFileName, Text, u"Option", u"KivRestServiceFileName",                      \
       u"岚朔移动平台服务器.exe")                                                                  \
    RW(F, KivCallSmartAutoRun, Boolean, u"Option", u"KivCallSmartAutoRun", false)                  \
    RW(F, KivCallSmartFileName, Text, u"Option", u"KivCallSmartFileName", u"岚朔呼叫铃.exe")       \
    R(F, ConnectionType, Text, u"DataBase", u"ConnectionType", u"ds")                              \
    RW(F, RelayAddr, Text, u"KivTransferTcpClient", u"Addr", u"127.0.0.1")                         \
    RW(F, RelayPort, Text, u"KivTransferTcpClient", u"Port", u"5201")                              \
    RW(F, IsRoomCallHint, Boolean, u"Option", u"IsRoomCallHint", false)                            \
    RW(F, RoomCallHintSec, Text, u"Option", u"RoomCallHintSec", u"10")                             \
    RW(F, SpeakMonitorDefault, Boolean, u"Speak", u"MonitorDefault", true)                         \
    RW(F, SpeakMonitor1, Boolean, u"Speak", u"Monitor1", false)                                    \
    RW(F, SpeakMonitor2, Boolean, u"Speak", u"Monitor2", false)                                    \
    RW(F, IsCheckoutComputer, Boolean, u"option", u"IsCheckoutComputer", false)                    \
    RW(F, RebootValue, Text, u"AutoUpdate", u"RebootValue", u"")

// "SMSSetup.ini", section SMS: which events send a text message and with
// which wording. Templates hold placeholders such as [卡号] that the sending
// window fills (TSmsTemplate). CallWoman is stored by older stations under
// the spelling "CallWoMan": the same key, as keys ignore case.
#define KIV_SMS_SETTINGS(R, RW, F)                                                                 \
    /* Formatting shared by all templates */                                                       \
    RW(F, FormatClientCardByMsg, Integer, u"SMS", u"FormatClientCardByMsg", 4)                     \
    RW(F, FormatDateTimeByMsg, Text, u"SMS", u"FormatDateTimeByMsg", u"MM月DD日hh:nn")               \
    RW(F, CallMan, Text, u"SMS", u"CallMan", u"先生")                                                \
    RW(F, CallWoman, Text, u"SMS", u"CallWoman", u"女士")                                            \
    /* Messages raised by an event: a switch and a template */                                     \
    RW(F, IsCanCostMoneySend, Flag, u"SMS", u"IsCanCostMoneySend", false)                          \
    RW(F, ChekcOutMsg, Text, u"SMS", u"CheckOutMsg",                                               \
       u"尊敬的会员,您[卡号]的卡于[时间]在本店消费[金额]元,余额还有[余额]元,本店竭诚为您服务")                                         \
    RW(F, IsRebateCardSend, Boolean, u"SMS", u"IsRebateCardSend", false)                           \
    RW(F, RebateCardCheckOutMsg, Text, u"SMS", u"RebateCardCheckOutMsg",                           \
       u"尊敬的会员,您[卡号]的卡于[时间]在本店消费[金额]元积[本次积分]分,本店竭诚为您服务")                                           \
    RW(F, TimeCardIsCanCostMoneySend, Flag, u"SMS", u"TimeCardIsCanCostMoneySend", false)          \
    RW(F, TimeCardCheckOutMsg, Text, u"SMS", u"TimeCardCheckOutMsg",                               \
       u"尊敬的会员,您[卡号]的卡于[时间]在本店消费[消费明细],本店竭诚为您服务")                                                  \
    RW(F, TimeCardAndCheckOutMsg, Text, u"SMS", u"TimeCardAndCheckOutMsg",                         \
       u"尊敬的[姓名],您[卡号]的卡于[时间]在本店消费[金额]元积[本次积分]分,余额还有[余额]元总积分[总积分],次卡消费:[消费明细],本店竭诚为您服务")           \
    RW(F, IsCanSupplementSend, Flag, u"SMS", u"IsCanSupplementSend", false)                        \
    RW(F, SupplementMsg, Text, u"SMS", u"SupplementMsg",                                           \
       u"尊敬的会员,您[卡号]的卡于[时间]在本店充值[金额],充值后余额还有[余额]元,本店竭诚为您服务")                                       \
    RW(F, TimeCardIsCanSupplementSend, Flag, u"SMS", u"TimeCardIsCanSupplementSend", false)        \
    RW(F, TimeCardSupplementMsg, Text, u"SMS", u"TimeCardSupplementMsg",                           \
       u"尊敬的会员,您[卡号]的卡于[时间]在本店充值了按次项目[充值明细],本店竭诚为您服务")                                             \
    RW(F, TimeCardAndSupplementMsg, Text, u"SMS", u"TimeCardAndSupplementMsg",                     \
       u"尊敬的[姓名],您[卡号]的卡于[时间]在本店充值[金额],充值后余额还有[余额]元,次卡充值:[充值明细],本店谒诚为您服")                          \
    RW(F, IsMonthFeeSend, Flag, u"SMS", u"IsMonthFeeSend", false)                                  \
    RW(F, MonthFeeMsg, Text, u"SMS", u"MonthFeeMsg",                                               \
       u"尊敬的会员,您[卡号]的卡本月短信月费已扣除[金额]元,余额还有[余额]元,本店竭诚为您服务")                                          \
    RW(F, IsCreditAutoSend, Flag, u"SMS", u"IsCreditAutoSend", false)                              \
    RW(F, CreditMsg, Text, u"SMS", u"CreditMsg",                                                   \
       u"尊敬的会员,您[卡号]的卡于[时间]在本店挂账[金额]元,挂账总金额[总金额]。本店竭诚为您服务")                                        \
    RW(F, IsCreditReturnAutoSend, Flag, u"SMS", u"IsCreditReturnAutoSend", false)                  \
    RW(F, CreditReturnMsg, Text, u"SMS", u"CreditReturnMsg",                                       \
       u"尊敬的会员,您[卡号]的卡于[时间]在本店挂账还款[金额]元当前可消费金额为[余额],本店竭诚为您服务")                                     \
    RW(F, IsClientAddDaySend, Flag, u"SMS", u"IsClientAddDaySend", false)                          \
    RW(F, ClientAddDayMsg, Text, u"SMS", u"ClientAddDayMsg", u"尊敬的[姓名]您好! 欢迎您的加入!您的卡号为[卡号]")       \
    RW(F, IsUpdateName, Flag, u"SMS", u"IsUpdateName", false)                                      \
    RW(F, UpdateName, Text, u"SMS", u"UpdateName", u"尊敬的会员,您卡号为[卡号]的姓名由[旧姓名]改为[新姓名],本店竭诚为您服务")     \
    RW(F, IsUpdatePass, Flag, u"SMS", u"IsUpdatePass", false)                                      \
    RW(F, UpdatePass, Text, u"SMS", u"UpdatePass", u"尊敬的会员,您卡号为[卡号]的密码已重设为[密码],本店竭诚为您服务")          \
    RW(F, IsUpdatePhone, Flag, u"SMS", u"IsUpdatePhone", false)                                    \
    RW(F, IsNewPhone, Flag, u"SMS", u"IsNewPhone", false)                                          \
    RW(F, UpdatePhone, Text, u"SMS", u"UpdatePhone", u"尊敬的会员,您卡号为[卡号]的手机号由[旧号码]改为[新号码],本店竭诚为您服务")  \
    RW(F, IsClientDestineSucceed, Flag, u"SMS", u"IsClientDestineSucceed", false)                  \
    RW(F, ClientDestineSucceedMsg, Text, u"SMS", u"ClientDestineSucceedMsg",                       \
       u"尊敬的[姓名]您好，您的预约[时间]已成功，感谢您的支持!")                                                           \
    RW(F, IsClientNotComeDestine, Flag, u"SMS", u"IsClientNotComeDestine", false)                  \
    RW(F, ClientNotComeDestineMsg, Text, u"SMS", u"ClientNotComeDestineMsg",                       \
       u"尊敬的[姓名]您好，您[预约时间]的预约将为您保留到[保留时间]，本店欢迎您的光临!")                                              \
    RW(F, IsUnClientDestineSucceed, Flag, u"SMS", u"IsUnClientDestineSucceed", false)              \
    RW(F, UnClientDestineSucceedMsg, Text, u"SMS", u"UnClientDestineSucceedMsg",                   \
       u"尊敬的[姓名]您好，您的预约[时间]已成功，感谢您的支持!")                                                           \
    RW(F, IsUnClientNotComeDestine, Flag, u"SMS", u"IsUnClientNotComeDestine", false)              \
    RW(F, UnClientNotComeDestineMsg, Text, u"SMS", u"UnClientNotComeDestineMsg",                   \
       u"尊敬的[姓名]您好，您[预约时间]的预约将为您保留到[保留时间]，本店欢迎您的光临!")                                              \
    RW(F, IsBadOfEvaluateSend, Flag, u"SMS", u"IsBadOfEvaluateSend", false)                        \
    RW(F, BadOfEvaluateMoveTel, Text, u"SMS", u"BadOfEvaluateMoveTel", u"")                        \
    RW(F, BadOfEvaluateMsg, Text, u"SMS", u"BadOfEvaluateMsg",                                     \
       u"[时间]结账单号为[结账单号]的[工号消费项目]被客人评为[差评]")                                                       \
    RW(F, IsMemberIdeaSend, Flag, u"SMS", u"IsMemberIdeaSend", false)                              \
    RW(F, MemberIdeaMsg, Text, u"SMS", u"MemberIdeaMsg", u"您好！您的投诉信息我们已经在处理！谢谢您")                  \
    RW(F, IsHandleIdeaSend, Flag, u"SMS", u"IsHandleIdeaSend", false)                              \
    RW(F, HandleIdeaTel, Text, u"SMS", u"HandleIdeaTel", u"")                                      \
    RW(F, HandleIdeaMsg, Text, u"SMS", u"HandleIdeaMsg",                                           \
       u"卡号：[卡号]姓名：[姓名]电话：[电话]手机：[手机] 在[时间]有投诉信息[投诉内容]！请及时处理。")                                    \
    RW(F, IsGiveTicketSend, Flag, u"SMS", u"IsGiveTicketSend", false)                              \
    RW(F, GiveTicketMsg, Text, u"SMS", u"GiveTicketMsg",                                           \
       u"您好！为了感谢您的支持，本店将送您价值为[金额]的消费券！有效期[开始时间]--[结束时间]")                                          \
    RW(F, IsSendDeleteCheckout, Boolean, u"SMS", u"IsSendDeleteCheckout", false)                   \
    RW(F, DeleteCheckout, Text, u"SMS", u"DeleteCheckoutMsg",                                      \
       u"尊敬的[姓名]，您的卡[[卡号]]在本店[[店名]]消费了[金额]的结帐单[[结账单号]]，已[操作方式]，新余额为[余额]，时间[时间], 操作员[操作员]")         \
    RW(F, IsCardChange, Boolean, u"SMS", u"IsCardChange", false)                                   \
    RW(F, CardChange, Text, u"SMS", u"CardChange", u"")                                            \
    RW(F, IsUnSupplement, Boolean, u"SMS", u"IsUnSupplement", false)                               \
    RW(F, UnSupplement, Text, u"SMS", u"UnSupplement", u"")                                        \
    RW(F, VCode, Text, u"SMS", u"VCode",                                                           \
       u"{\"sms_template_code\":\"STMS_10\",\"cardid\":\"[卡号]\",\"operation\":\"[操作方式]\",\"code\":\"[验证码]\"}") \
    /* Daily jobs of the main window: send time (empty: off), last sent date */                    \
    RW(F, BirthDaySendTime, Text, u"SMS", u"BirthDaySendTime", u"")                                \
    RW(F, BirthDaySendDate, Text, u"SMS", u"BirthDaySendDate", u"")                                \
    RW(F, BirthDayDays, Integer, u"SMS", u"BirthDayDays", 0)                                       \
    RW(F, IsNotSendMsg, Flag, u"SMS", u"IsNotSendMsg", false)                                      \
    RW(F, LimitMoney, Integer, u"SMS", u"LimitMoney", 0)                                           \
    RW(F, BirthdayMsg, Text, u"SMS", u"BirthdayMsg", u"生日快乐!")                                     \
    RW(F, WorkerBirthDaySendTime, Text, u"SMS", u"WorkerBirthDaySendTime", u"")                    \
    RW(F, WorkerBirthDaySendDate, Text, u"SMS", u"WorkerBirthdaySendDate", u"")                    \
    RW(F, WorkerBirthdayMsg, Text, u"SMS", u"WorkerBirthdayMsg", u"生日快乐!")                         \
    RW(F, ClientMatureTime, Text, u"SMS", u"ClientMatureSendTime", u"")                            \
    RW(F, LastClientMatureSendDate, Text, u"SMS", u"ClientMatureSendDate", u"")                    \
    RW(F, ClientMatureDays, Integer, u"SMS", u"ClientMatureDays", 0)                               \
    RW(F, ClientMatureMsg, Text, u"SMS", u"ClientMatureMsg", u"尊敬的会员,您[卡号]的将于[时间]到期,本店竭诚为您服务")     \
    RW(F, NotComeDaysTime, Text, u"SMS", u"NotComeDaysTime", u"")                                  \
    RW(F, NotComeDaysDate, Text, u"SMS", u"NotComeDaysDate", u"")                                  \
    RW(F, NotComeDays, Text, u"SMS", u"NotComeDays", u"")                                          \
    RW(F, NotComeDaysMsg, Text, u"SMS", u"NotComeDaysMsg", u"尊敬的会员, 您有[天数]天未到本店光顾了!")              \
    RW(F, HandOverSendTime, Text, u"SMS", u"HandOverSendTime", u"")                                \
    RW(F, HandOverSendDate, Text, u"SMS", u"HandOverSendDate", u"")                                \
    RW(F, IsHandOverSend, Flag, u"SMS", u"IsHandOverSend", false)                                  \
    RW(F, HandOverBossMoveTel, Text, u"SMS", u"HandOverBossMovele", u"")                           \
    RW(F, IsSendAllUser, Flag, u"SMS", u"IsSendAllUser", false)                                    \
    RW(F, IsCustomMsgByHandOver, Flag, u"SMS", u"IsCustomMsgByHandOver", false)                    \
    RW(F, IsHandOverAutoSend, Flag, u"SMS", u"IsHandOverAutoSend", false)                          \
    RW(F, HandOverMsg, Text, u"SMS", u"HandOverMsg",                                               \
       u"交班提示: 收银员[收银员], 实收现金[实收现金], 账单数[账单数]，收入项目: 服务[服务], 产品[产品], 卡销售[卡销售], 合计[合计]")             \
    /* Reservation reminders: minutes before the start, as decimal text */                         \
    RW(F, ClientMinute, Text, u"SMS", u"ClientMinute", u"0")                                       \
    RW(F, UnClientMinute, Text, u"SMS", u"UnClientMinute", u"0")


// "MonitorSetup.ini", section Monitor: the customer screen at the cashier and
// the extension boards (room state, tea service, team ranking; the second
// board's keys end in "1"). A monitor is an index from 0 into the system's
// monitor list.
#define KIV_MONITOR_SETTINGS(R, RW, F)                                                             \
    RW(F, IsShowCheckOut, Boolean, u"Monitor", u"IsShowCheckOut", false)                           \
    RW(F, MonitorByCheckOut, Integer, u"Monitor", u"MonitorByCheckOut", 1)                         \
    RW(F, IsShowTitleByCheckOut, Boolean, u"Monitor", u"IsShowTitleByCheckOut", true)              \
    RW(F, TitleByCheckOut, Text, u"Monitor", u"TitleByCheckOut", u"岚朔软件欢迎您")                       \
    RW(F, IsOnlyShowADByCheckOut, Boolean, u"Monitor", u"IsOnlyShowADByCheckOut", false)           \
    RW(F, ImgTimerByCheckOut, Integer, u"Monitor", u"ImgTimerByCheckOut", 30)                      \
    RW(F, ImgWidthByCheckOut, Integer, u"Monitor", u"ImgWidthByCheckOut", 500)                     \
    RW(F, ImgHeightByCheckOut, Integer, u"Monitor", u"ImgHeightByCheckOut", 500)                   \
    RW(F, IsShowEffectByCheckOut, Boolean, u"Monitor", u"IsShowEffectByCheckOut", true)            \
    RW(F, EffectTimerByCheckOut, Integer, u"Monitor", u"EffectTimerByCheckOut", 10)                \
    RW(F, BtnEffectWidthByCheckOut, Integer, u"Monitor", u"BtnEffectWidthByCheckOut", 100)         \
    RW(F, BtnEffectHeightByCheckOut, Integer, u"Monitor", u"BtnEffectHeightByCheckOut", 100)       \
    RW(F, IsViewClientBirthday, Boolean, u"Monitor", u"IsViewClientBirthday", false)               \
    RW(F, ClientBirthdayInfo, Text, u"Monitor", u"ClientBirthdayInfo", u"恭祝贵宾%s生日快乐。")             \
    RW(F, IsLockScreen, Boolean, u"Monitor", u"IsLockScreen", false)                               \
    RW(F, IsShowMonitorByRoomState, Boolean, u"Monitor", u"IsShowMonitorByRoomState", false)       \
    RW(F, MonitorByRoomState, Integer, u"Monitor", u"MonitorByRoomState", 1)                       \
    RW(F, IsShowMonitorByRoomState1, Boolean, u"Monitor", u"IsShowMonitorByRoomState1", false)     \
    RW(F, MonitorByRoomState1, Integer, u"Monitor", u"MonitorByRoomState1", 1)                     \
    RW(F, IsShowMonitorByTeaState, Boolean, u"Monitor", u"IsShowMonitorByTeaState", false)         \
    RW(F, MonitorByTeaState, Integer, u"Monitor", u"MonitorByTeaState", 1)                         \
    RW(F, IsShowMonitorByTeaState1, Boolean, u"Monitor", u"IsShowMonitorByTeaState1", false)       \
    RW(F, MonitorByTeaState1, Integer, u"Monitor", u"MonitorByTeaState1", 1)                       \
    RW(F, IsShowMonitorByPKState, Boolean, u"Monitor", u"IsShowMonitorByPKState", false)           \
    RW(F, MonitorByPKState, Integer, u"Monitor", u"MonitorByPKState", 1)                           \
    RW(F, IsShowMonitorByPKState1, Boolean, u"Monitor", u"IsShowMonitorByPKState1", false)         \
    RW(F, MonitorByPKState1, Integer, u"Monitor", u"MonitorByPKState1", 1)

// The small station files: "Version.ini" and "GridIni/LDTMain.ini".
#define KIV_SMALL_FILE_SETTINGS(R, RW)                                                             \
    RW(StationFile::Version, SubsidiaryVersion, Integer, u"Ver", u"SubsidiaryVersion", 0)         \
    RW(StationFile::LDTMain, IsAutoStartLDT, Flag, u"MAIN", u"IsAutoStartLDT", false)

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
    KIV_STATION_OPTION_SETTINGS(KIV_INI_READ, KIV_INI_READWRITE, StationFile::System)
    KIV_SMS_SETTINGS(KIV_INI_READ, KIV_INI_READWRITE, StationFile::SMSSetup)
    KIV_MONITOR_SETTINGS(KIV_INI_READ, KIV_INI_READWRITE, StationFile::MonitorSetup)
    KIV_SMALL_FILE_SETTINGS(KIV_INI_READ, KIV_INI_READWRITE)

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
    // aFolder with a trailing "/".
    static QString WithTrailingSlash(QString aFolder);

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
extern bool gIsChain;            // set once start-up has resolved the station's shop
extern QString gProjectCaption;  // the system parameter ProjectCaption

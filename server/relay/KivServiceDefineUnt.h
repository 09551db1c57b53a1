#pragma once

#include "Currency.h"
#include "DateTime.h"
#include "relay/KivSpeakOption.h"
#include "Exception.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QUuid>

#include <cstdint>
#include <memory>

class TClientDataSet;

// What one relay line holds: the envelope, its commands, the program
// identities, the reminder and prompt kinds and the payload documents that
// travel Base64-encoded inside the envelope.

// The envelope carries the number; 32 commands, stored as one byte.
enum TKivServiceCommand : std::uint8_t {
    KivServiceCommandExit = 0,
    KivServiceCommandTTS = 1,
    KivServiceCommandTeaPrint = 2,
    KivServiceCommandRoomCall = 3,
    KivServiceCommandDepurate = 4,
    KivServiceCommandNamedAddClock = 5,
    KivServiceCommandEndDepurate = 6,
    KivServiceCommandEndClockNoWorker = 7,
    KivServiceCommandPrintWorkerGoods = 8,
    KivServiceCommandTTSData = 9,
    KivServiceCommandQuestion = 10,
    KivServiceCommandAnswer = 11,
    KivServiceCommandChangeRoom = 12,
    KivServiceCommandClientList = 13,
    KivServiceCommandCheckOut = 14,
    KivServiceCommandSatisfy = 15,
    KivServiceCommandXunLingRemindData = 16,
    KivServiceCommandSmartRemindData = 17,
    KivServiceCommandDestine = 18,
    KivServiceCommandDelGoods = 19,
    KivServiceCommandTeaAwokeToSpeak = 20,
    KivServiceCommandCustom = 21,
    KivServiceCommandAutoRemindScheme = 22,
    KivServiceCommandCleanWater = 23,
    KivServiceCommandConsumeSpicePrint = 24,
    KivServiceCommandFastInvoiceCheckout = 25,
    KivServiceCommandFastInvoiceReceiveOpen = 26,
    KivServiceCommandOnlineRoomCall = 27,
    KivServiceCommandOnlineConsume = 28,
    KivServiceCommandOnlineRoomCallPrint = 29,
    KivServiceCommandOnlinePayPrint = 30,
    KivServiceCommandMainPromData = 31,
};
// A number outside 0..31 read from a line: nothing dispatches it.
constexpr TKivServiceCommand KivServiceCommandInvalid = TKivServiceCommand(0xFF);
constexpr int KivServiceCommandCount = 32;
QString kivServiceCommandName(TKivServiceCommand command);

// Which program a process is: the name answers "WHOISKIV", the number is
// the envelope's Source.
enum class TProjectType : std::uint8_t {
    MainEXE = 0,
    ZIREDUVU = 1,
    KivService = 2,
    RestService = 3,
    KivCallSmart = 4,
    KivHttpService = 5,
    Invalid = 0xFF,
};
QString projectTypeName(TProjectType type);

enum TMainPromType : std::uint8_t {
    MPTNoticeCheckout = 0,
    MPTNoticePrint = 1,
    MPTInvalid = 0xFF,
};

enum TSmartRemindType : std::uint8_t {
    SRTNamed = 0,
    SRTNamedCancel,
    SRTDestine,
    SRTDestineCancel,
    SRTAudioMuting,
    SRTAudioUnmute,
    SRTRoomState,
    SRTWorkerHasten,
    SRTRoomCall,
    SRTRoomHansten,
    SRTKivSwitch,
    SRTOneSwitch,
    SRTAllOneSwitch,
    SRTAllSwitchState,
    SRTCallWorker,
    SRTWaring,
    SRTAwokeCheckout,
    SRTCallMemberByPlateNumber,
    SRTRoomCanelCall,
    SRTUpdateBaseInfo,
    SRTAddReceive,
    SRTCenterConsole,
    SRTVerificationCode,
    SRTDoorCard,
    SRTInvalid = 0xFF,
};

// Member names as written in the documents; empty for an invalid kind.
QString smartRemindTypeName(TSmartRemindType type);
TSmartRemindType smartRemindTypeFromName(const QString& name);
QString mainPromTypeName(TMainPromType type);
TMainPromType mainPromTypeFromName(const QString& name);

// The envelope. Time, Ip and Edition are read when present, never written.
struct TKivServiceData
{
    TKivServiceCommand Command = KivServiceCommandExit;
    QUuid Guid;
    QString Content;
    TProjectType Source = TProjectType::MainEXE;
    QTime Time;
    QString Ip;
    QString Edition;
    QString Computer;
    QString Printer;
    QString SoundDevice;
    int PlaySyc = 0;
    int PlayType = 0;
    bool IsNewInterface = false;
};

// The builders' working form of a message, turned into an envelope on sending.
struct TKivServiceMessage
{
    TKivServiceCommand Command = KivServiceCommandExit;
    QString Value;
    QString Computer;
    QString Printer;
    QString SoundDevice;
    int PlaySyc = 0;
    int PlayType = 0;
    bool IsNewInterface = false;
};
using TKivServiceMessageArr = QList<TKivServiceMessage>;

struct TTTSData
{
    QString GoodName;
    QString WorkerID;
    QString RoomShowID;
    QString ClockState;
};

struct TXunLingRemindData
{
    QString RoomID;
    QString TypeName;
    QString TypeValue;
    qint16 CancelFlag = 0;
};

struct TSmartRemindData
{
    QString ForwardRoomID;
    QString RoomID;
    QString WorkerID;
    QString Value;
    TSmartRemindType RemindType = SRTNamed;
};

struct TMainPromData
{
    QString Value;
    QString CheckoutId;
    QString ReceiveIds;
    TMainPromType MainPromType = MPTNoticeCheckout;
};

struct TTeaPrint
{
    QString RoomID;
    QString HandBrandID;
    QString GoodsName;
    QString Printer;
    int Amount = 0;
    TDateTime Time; // the moment of decoding
    QString WorkerID;
    QString Remark;
};

struct TConsumeSpicePrint
{
    QString RoomID;
    QString HandBrandID;
    QString GoodsName;
    QString EndDateTime;
    QString Printer;
    int Amount = 0;
    TDateTime Time; // the moment of decoding
    QString WorkerID;
};

struct TSevicePrintCheckOutData
{
    QString CheckOutID;
    QString RoomID;
    QString HandBrandID;
};

struct TSatisfyCard
{
    QString RoomName;
    QString ConsumeWorkerID;
    QString WorkerID;
    QString GoodsName;
    QString HandBrandID;
    QString StatisticState;
    bool IsStatisticCard = false;
};

struct TWorkerCall
{
    QString WorkerRoomID;
    QString Info;
};

struct TOnlineRoomCallPrint
{
    QString RoomName;
    QString CallType;
    QString CallID;
    QString Printer;
    QString ShopCode;
    QString CRMID;
    QString KivUserID;
};

struct TOnlineConsumePrint
{
    QString RoomName;
    QString PayType;
    QString PayMoney;
    QString TradeNo;
    QString Printer;
    QString PaidTradeNo;
    QString ReceiveID;
    int OrderVersion = 0;
    QString ShopCode;
    QString CRMID;
    QString KivUserID;
};

struct TI2CodeData
{
    QString Command;
    QString Info;
};

// The rows of a dataset as texts, standing in for the client dataset where a
// document is built from or read into one. Field names are matched without
// regard to case.
class TRelayTable
{
public:
    TRelayTable() = default;
    explicit TRelayTable(QStringList fields) : m_fields(std::move(fields)) {}

    const QStringList& fields() const { return m_fields; }
    int fieldIndex(const QString& name) const;
    bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }

    int rowCount() const { return int(m_rows.size()); }
    // Appends an empty row and returns its number.
    int appendRow();
    void appendRow(const QStringList& values);
    // Empty for an unknown field.
    QString value(int row, const QString& field) const;
    void setValue(int row, const QString& field, const QString& value);

private:
    QStringList m_fields;
    QList<QStringList> m_rows;
};

// A row of a room's technician-queue statistics with its pending change:
// the stand-in for the caller's client dataset and its change log.
enum class TRelayRowStatus { Unmodified, Inserted, Modified, Deleted };

struct TQueueStatRow
{
    TRelayRowStatus Status = TRelayRowStatus::Unmodified;
    QString F_WORKERID; // technician record id, or "男", "女", "随意"
    QString F_GOODSID;
    int F_TURNTIME = 0;
    QString F_ENDDATETIME;
    QString F_HEADSHIPID;
    QString F_QUEUESTATE;
    QString F_TYPE;
    TDateTime F_DATETIME;
    // Values before the change; for an inserted row, those it was inserted with.
    QString Old_F_WORKERID;
    QString Old_F_HEADSHIPID;
};

struct TQueueStatistics
{
    bool Active = true;
    // Current rows and deleted rows alike; deleted rows form the delta only.
    QList<TQueueStatRow> Rows;
};

struct THeadShipRow
{
    QString F_ID;
    QString F_NAME;
};

// Malformed XML handed to a decoder.
KIV_DECLARE_EXCEPTION(EXmlError, Exception)

// Class operations only; no state of its own.
class TKivService
{
public:
    TKivService() = delete;

    // The envelope.
    static QString EncKivServiceData(const TKivServiceData& data);
    static TKivServiceData DecKivServiceData(const QString& xml);

    // Payload documents.
    static QString EncTTSData(const QString& aShowWorkerID, const QString& aRoomShowID,
                              const QString& aGoodsName, const QString& aClockState);
    static TTTSData DecTTSData(const QString& xml);
    static QString EncXunLingRemindData(const TXunLingRemindData& data);
    static TXunLingRemindData DecXunLingRemindData(const QString& xml);
    static QString EncSmartRemindData(const TSmartRemindData& data);
    static TSmartRemindData DecSmartRemindData(const QString& xml);
    static QString EncMainPromData(const TMainPromData& data);
    static TMainPromData DecMainPromData(const QString& xml);
    static QString EncTeaPrintXMLStr(const QString& aRoomID, const QString& aHandBrandID,
                                     const QString& aGoodsName, const QString& aPrinter,
                                     int aAmount, const QString& aWorkerID,
                                     const QString& aRemark);
    static TTeaPrint DecTeaPrintXMLStr(const QString& xml);
    static QString EncConsumeSpicePrintXMLStr(const QString& aRoomID, const QString& aGoodsName,
                                              const QString& aPrinter, int aAmount,
                                              const QString& aWorkerID,
                                              const QString& aHandBrandID,
                                              const QString& aEndDateTime);
    static TConsumeSpicePrint DecConsumeSpicePrintXMLStr(const QString& xml);
    static QString EncCheckOut(const QString& aCheckOutID, const QString& aRoomID,
                               const QString& aHandBrandID);
    static TSevicePrintCheckOutData DecCheckOut(const QString& xml);
    static QString EncSatisfyCard(const TSatisfyCard& data);
    static TSatisfyCard DecSatisfyCard(const QString& xml);
    static QString EncWorkerCall(const QString& aInfo, const QString& aWorkerRoomID);
    static TWorkerCall DecWorkerCall(const QString& xml);
    // The item-check ticket from the rows of a technician-items dataset.
    static QString EncWorkerReportPrint(const TRelayTable& cds, const QString& aPrintCount);
    static TRelayTable DecWorkerReportPrint(const QString& xml);
    // The list of connected clients; rows with a disconnect time are left out.
    static QString EncOnLineList(const TRelayTable& cds);
    static void DecOnlineList(TRelayTable& cds, const QString& xml);
    // The two online tickets travel as compact JSON, members in field order.
    static QString EncOnlineRoomCallPrint(const TOnlineRoomCallPrint& data);
    static QString EncOnlineConsumePrint(const TOnlineConsumePrint& data);

    // Helpers.
    static QString StrToBase64(const QString& text);
    static QString Base64ToStr(const QString& base64);
    static QString StrTrimLineBreak(const QString& text);
    static bool CheckStrIsXML(const QString& text);
    // A client dataset of an XML data packet; a text that is no data packet raises.
    static std::unique_ptr<TClientDataSet> XMLToDataSet(const QString& xml);
    // The dataset's rows, its pending changes merged, as an XML data packet.
    static QString CreateXMLByDataSet(TClientDataSet& cds);
    // An open, empty dataset of the relay's common row: command, technician room, room and
    // technician names, kind, goods, amount and money, checkout, hand tag, line, remark and
    // an embedded dataset.
    static std::unique_ptr<TClientDataSet> CreateCommonClientDataSet();

    static TKivServiceMessage CreateServiceQuestion();
    static TKivServiceMessage CreateServiceAnswer();
    static bool DecKivServiceMessageNewInterfaceFileds(const TKivServiceData& data,
                                                       TKivServiceMessage& message);

    // The QR text of a satisfaction card: <Kiv Command="...">Base64</Kiv>.
    static TI2CodeData I2CodeToData(const QString& text);
    static TSatisfyCard DecSatisfyCardBy2Code(const TI2CodeData& data);

    // Routing and sending. Every send goes through gKivTcpClient, created
    // when unset.
    static TKivServiceData GetKivServiceData(const TKivServiceMessage& message);
    static TKivServiceData GetKivServiceDataEx(const TKivServiceMessage& message);
    static void SendMsgToService(TKivServiceMessage message);
    // One copy of the message per printer of the print kind, refined by the
    // goods' category and the room's type and area.
    static TKivServiceMessageArr GetPrinter(const TKivServiceMessage& message,
                                            const QString& aPrintType, const QString& aGoodsID,
                                            const QString& aRoomID);
    // One copy of the message per sound device of the sound kind.
    static TKivServiceMessageArr GetPlaySound(const TKivServiceMessage& message,
                                              const QString& aSoundType,
                                              const QString& aSoundTypeValue);
    static QString CompoundTTSString(const QString& aTemplate, const QStringList& aMarkers,
                                     const QStringList& aValues);
    static void SendVoiceTemplate(const QString& aTemplate, const QStringList& aMarkers,
                                  const QStringList& aValues, TKivServiceCommand aCommand,
                                  const QString& aSoundType, const QString& aSoundTypeValue);

    // Direct senders: one envelope, no routing.
    static void SendSmartRemindData(const TSmartRemindData& data);
    static void SendXunLingRemindData(const TXunLingRemindData& data);
    static void SendXunLingRemindData(const QString& aRoomID, const QString& aTypeName,
                                      const QString& aTypeValue, qint16 aCancelFlag);
    static void SendMainPromData(const TMainPromData& data);
    static void SendTTSDataToMonitor(const QString& aShowWorkerID, const QString& aRoomShowID,
                                     const QString& aGoodsName, const QString& aClockState);
    static void SendUpdateRoomStateToSmart(const QString& aRoomIDs);
    static void SendCanelCallToSmart(const QString& aRoomIDs);
    static void SendUpdateSmartData(const QString& aRoomID);

    // Print senders.
    static void SendMsgToPrint(const QString& aPrintType, const QString& aSubType,
                               const QString& aPrintContent, const QString& aGoodsID,
                               const QString& aRoomID);
    static void SendCleanWorker(const QString& aRoomID, const QString& aGoodsID,
                                const QString& aWorkerID);
    static void SendSatisfyToService(const QString& aRoomName, const QString& aConsumeWorkerID,
                                     const QString& aWorkerID, const QString& aGoodsName,
                                     const QString& aHandBrandID,
                                     const QString& aStatisticState);
    static void SendOnlineServiceRoomCallPrint(const TOnlineRoomCallPrint& data);
    static void SendOnlineServiceConsumePrint(const TOnlineConsumePrint& data);

    // Voice senders.
    static void SendFastInvoiceReceiveOpen(const QString& aHandBrandShowID, bool aOpened);
    static void SendFastInvoiceCheckout(const QString& aHandBrandShowID);
    static void SendOnlineServiceRoomCall(const QString& aRoomID, const QString& aCallType);
    static void SendOnlineConsumeRoomCall(const QString& aRoomID);
    static void SendOnlineServiceDestine();
    static void SendMsgToRemindOnDesk(const QString& aText);
    // Parallel comma lists; "无手牌号" and "无房间号" stand for a missing entry.
    static void SendCheckout(const QString& aHandBrandShowIDs, const QString& aRoomIDs);
    // aFormat with %s / %d replaced by the arguments in order.
    static void PlayVoiceFront(const QString& aFormat, const QStringList& aArgs);
    static void PlayVoiceWhenStopDispatch(const QString& aTemplate, const QStringList& aMarkers,
                                          const QStringList& aValues);

    // Handlers of received messages.
    static void ProcessTTSData(const TTTSData& data);
    static void ProcessMainPromData(const TMainPromData& data);
    static void ProcessSmartRemindData(const TSmartRemindData& data);
    static void ProcessXunLingRemindData(const TXunLingRemindData& data);
    static void SendMsgToMonitor(const QString& text);
    static void SendMsgToMainProm(const TMainPromData& data);

    // Spoken words of the technician queue (empty when a list is not loaded
    // or holds no such row).
    static QString GetWorkerPlayWordByShowWorkerID(const QString& aShowWorkerID);
    static QString GetWorkerRoomNameByShowWorkerID(const QString& aShowWorkerID);
    static QString GetRoomPlayWordByRoomShowID(const QString& aRoomShowID);
    static QString GetRoomPlayWordByRoomShowIDList(const QString& aRoomShowIDs);
    static QString GetFloorNameByShowRoomID(const QString& aRoomShowID);
    static QString GetGoodsPlayWordByGoodsID(const QString& aGoodsID);
    static QString GetGoodsTypeNameByGoodsID(const QString& aGoodsID);
    // One announcement of the technician queue: aTemplate is one of the speak
    // templates or one of the texts "呼叫", "自动提醒方案", "评价".
    static void PlayVoice(const QString& aTemplate, const QString& aShowWorkerID,
                          const QString& aRoomShowID, const QString& aState,
                          const QString& aGoodsID, bool aSpeak, int aCount);

    // Announcements of a room's queue changes; aSelected makes every clock
    // word "选钟".
    static void PlayVoiceByCds(const TQueueStatistics& stats, const QString& aRoomShowID,
                               bool aSelected);
    static void PlayVoiceByCdsAtBathHall(const TQueueStatistics& stats,
                                         const QString& aRoomShowIDs, bool aSelected);
    // Technicians removed in the deleted rows of the delta.
    static void PlayCancelWorkerVoiceByDelta(const QList<TQueueStatRow>& delta,
                                             const QString& aRoomShowID);
    static bool CheckCurRecordIsNeedSpeak(const TQueueStatRow& row);
    // Call-bell reminders for dispatches to the headships listed in aHeadShipIDs.
    static void SendWorkerQueueMsg(const TQueueStatistics& stats,
                                   const TRelayList<THeadShipRow>& headships,
                                   const QString& aRoomID, const QString& aHeadShipIDs);
    // The clean-water ticket of a dispatch.
    static void SendCleanWater(const TQueueStatistics& stats, const QString& aRoomID,
                               const QString& aWorkerID);

    // Small helpers.
    static void ReadSpeakOption(TProjectType aProject);
    static QString ProcessNumber(const QString& text);
    static QString MoneyConvert(Currency aAmount, bool aDropZero);
    static QString ComputerName();
    static QString GetLocalIP();
    static QStringList FindFiles(const QString& aFolder, const QString& aExt);
    static QString RegIsMatch(const QString& aText, const QString& aPattern);
    static bool IsInCommaList(const QString& aList, const QString& aItem);
};

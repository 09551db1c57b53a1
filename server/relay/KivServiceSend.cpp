#include "relay/KivServiceDefineUnt.h"

#include "Gbk.h"
#include "IniFile.h"
#include "AppInfo.h"
#include "relay/KivSpeakOption.h"
#include "relay/KivTcpClientUnt.h"
#include "relay/RelayLog.h"
#include "relay/RelayReceivers.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHostAddress>
#include <QHostInfo>
#include <QRegularExpression>
#include <QSysInfo>

#include <array>
#include <functional>

using namespace Qt::StringLiterals;

TSpeakOption gSpeakOption;
TRelayList<TPrinterRow> gPrinterList;
TRelayList<TPrinterSetUpRow> gPrinterSetUpList;
TRelayList<TSoundDeviceRow> gSoundDeviceList;
TRelayList<TPlaySoundRow> gPlaySoundList;
QString gDefaultHeadShipIDs;
QString gLocalIP;

namespace {

void sendLine(const QString& xml)
{
    EnsureKivTcpClient()->SendStr(Gbk::encode(xml));
}

// One envelope without routing; the relay distributes it.
void sendDirect(TKivServiceCommand command, const QString& value)
{
    TKivServiceMessage message;
    message.Command = command;
    message.Value = value;
    sendLine(TKivService::EncKivServiceData(TKivService::GetKivServiceData(message)));
}

bool isBlankInAnsi(const QString& text)
{
    return Gbk::encode(text).trimmed().isEmpty();
}

QStringList commaList(const QString& text)
{
    return text.split(u',');
}

// One copy of the message per device named in a comma list of ids (F_AUTOID);
// ids that name no device are skipped.
template <typename Row, typename Fill>
TKivServiceMessageArr copiesPerTarget(const TKivServiceMessage& message, const QString& ids,
                                      const TRelayList<Row>& targets, Fill fill)
{
    TKivServiceMessageArr result;
    for (const QString& entry : commaList(ids)) {
        const QString id = entry.trimmed();
        if (id.isEmpty())
            continue;
        const Row* target = targets.find([&](const Row& r) { return r.F_AUTOID == id; });
        if (!target)
            continue;
        TKivServiceMessage copy;
        copy.Command = message.Command;
        copy.Value = message.Value;
        copy.IsNewInterface = true;
        fill(copy, *target);
        result.append(copy);
    }
    return result;
}

// Delphi-style format: %s and %d take the next argument, %% is a percent sign.
QString formatText(const QString& format, const QStringList& args)
{
    QString out;
    int next = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == u'%' && i + 1 < format.size()) {
            const QChar conversion = format[i + 1];
            if (conversion == u'%') {
                out += u'%';
                ++i;
                continue;
            }
            if (conversion == u's' || conversion == u'd') {
                out += args.value(next++);
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

void sendRouted(const TKivServiceMessageArr& messages)
{
    for (const TKivServiceMessage& message : messages)
        TKivService::SendMsgToService(message);
}

} // namespace

TKivServiceData TKivService::GetKivServiceData(const TKivServiceMessage& message)
{
    TKivServiceData data;
    data.Command = message.Command;
    data.Content = message.Value;
    data.Source = gProjectType;
    data.IsNewInterface = message.IsNewInterface;
    return data;
}

TKivServiceData TKivService::GetKivServiceDataEx(const TKivServiceMessage& message)
{
    TKivServiceData data = GetKivServiceData(message);
    data.Computer = message.Computer;
    data.Printer = message.Printer;
    data.SoundDevice = message.SoundDevice;
    data.PlaySyc = message.PlaySyc;
    data.PlayType = message.PlayType;
    return data;
}

void TKivService::SendMsgToService(TKivServiceMessage message)
{
    EnsureKivTcpClient();
    message.IsNewInterface = true;
    sendLine(EncKivServiceData(GetKivServiceDataEx(message)));
}

TKivServiceMessageArr TKivService::GetPlaySound(const TKivServiceMessage& message,
                                                const QString& aSoundType,
                                                const QString& aSoundTypeValue)
{
    if (!gSoundDeviceList.Loaded || !gPlaySoundList.Loaded || aSoundType.isEmpty())
        return {};
    const TPlaySoundRow* row = nullptr;
    if (!aSoundTypeValue.isEmpty()) {
        const QString keyed = aSoundType + u'-' + aSoundTypeValue;
        row = gPlaySoundList.find([&](const TPlaySoundRow& r) { return r.F_TYPE == keyed; });
    }
    if (!row)
        row = gPlaySoundList.find([&](const TPlaySoundRow& r) { return r.F_TYPE == aSoundType; });
    if (!row || row->F_SOUNDS.isEmpty())
        return {};
    return copiesPerTarget(message, row->F_SOUNDS, gSoundDeviceList,
                           [&](TKivServiceMessage& copy, const TSoundDeviceRow& device) {
                               copy.Computer = device.F_COMPUTERNAME;
                               copy.SoundDevice = device.F_SOUNDNAME;
                               copy.PlaySyc = row->F_TIME;
                               copy.PlayType = row->F_PALYTYPE;
                           });
}

TKivServiceMessageArr TKivService::GetPrinter(const TKivServiceMessage& message,
                                              const QString& aPrintType,
                                              const QString& aGoodsID, const QString& aRoomID)
{
    if (!gPrinterSetUpList.Loaded || !gPrinterList.Loaded || aPrintType.isEmpty())
        return {};

    std::optional<QString> goodsType, roomType, area;
    if (!aGoodsID.isEmpty() && gSpeakOption.cdsVGoods.Loaded)
        if (const auto* goods = gSpeakOption.cdsVGoods.find(
                [&](const TSpeakGoodsRow& g) { return g.F_ID == aGoodsID; }))
            goodsType = goods->F_GOODSTYPE1ID;
    if (!aRoomID.isEmpty() && gSpeakOption.cdsRoom.Loaded)
        if (const auto* room = gSpeakOption.cdsRoom.find(
                [&](const TSpeakRoomRow& r) { return r.F_ID == aRoomID; })) {
            roomType = room->F_ROOMTYPEID;
            area = room->F_ROOMAREANAME;
        }

    // Every key given must equal the row's field; keys left out are free.
    const auto find = [&](bool byGoods, bool byRoomType, bool byArea) {
        return gPrinterSetUpList.find([&](const TPrinterSetUpRow& r) {
            return r.F_TYPE == aPrintType && (!byGoods || r.F_GOODSTYPE1ID == *goodsType)
                   && (!byRoomType || r.F_ROOMTYPEID == *roomType)
                   && (!byArea || r.F_ROOMAREA == *area);
        });
    };
    const bool g = goodsType.has_value();
    const bool t = roomType.has_value();
    const TPrinterSetUpRow* row = nullptr;
    if (area) {
        row = find(g, t, true);
        if (!row)
            row = find(false, false, true);
    } else {
        if (g && t) {
            row = find(true, true, false);
            if (!row)
                row = find(true, false, false);
        } else if (t) {
            row = find(false, true, false);
        } else if (g) {
            row = find(true, false, false);
        }
        if (!row)
            row = gPrinterSetUpList.find([&](const TPrinterSetUpRow& r) {
                return r.F_TYPE == aPrintType && r.F_GOODSTYPE1ID.isEmpty()
                       && r.F_ROOMTYPEID.isEmpty() && r.F_ROOMAREA.isEmpty();
            });
    }

    RelayLog::info(u"Type:"_s + aPrintType + u"GOODSTYPE1ID:"_s + goodsType.value_or(QString())
                   + u" PtinterIds:"_s + (row ? row->F_PRINTERS : QString()));
    if (!row || row->F_PRINTERS.trimmed().isEmpty())
        return {};
    return copiesPerTarget(message, row->F_PRINTERS, gPrinterList,
                           [&](TKivServiceMessage& copy, const TPrinterRow& printer) {
                               copy.Printer = printer.F_PRINTERNAME;
                               copy.PlaySyc = row->F_AMOUNT;
                           });
}

QString TKivService::CompoundTTSString(const QString& aTemplate, const QStringList& aMarkers,
                                       const QStringList& aValues)
{
    QString text = aTemplate;
    for (qsizetype i = 0; i < aMarkers.size(); ++i)
        if (!aMarkers[i].isEmpty())
            text.replace(aMarkers[i], aValues.value(i));
    return text;
}

void TKivService::SendVoiceTemplate(const QString& aTemplate, const QStringList& aMarkers,
                                    const QStringList& aValues, TKivServiceCommand aCommand,
                                    const QString& aSoundType, const QString& aSoundTypeValue)
{
    RelayLog::MethodScope scope(u"TKivService.SendVoiceTemplate"_s);
    const QString text = CompoundTTSString(aTemplate, aMarkers, aValues);
    if (isBlankInAnsi(text))
        return;
    TKivServiceMessage message;
    message.Command = aCommand;
    message.Value = text;
    message.IsNewInterface = true;
    sendRouted(GetPlaySound(message, aSoundType, aSoundTypeValue));
}

void TKivService::SendSmartRemindData(const TSmartRemindData& data)
{
    if (gSpeakOption.IsSendToSmart)
        sendDirect(KivServiceCommandSmartRemindData, EncSmartRemindData(data));
}

void TKivService::SendXunLingRemindData(const TXunLingRemindData& data)
{
    if (gSpeakOption.rbXunLing)
        sendDirect(KivServiceCommandXunLingRemindData, EncXunLingRemindData(data));
}

void TKivService::SendXunLingRemindData(const QString& aRoomID, const QString& aTypeName,
                                        const QString& aTypeValue, qint16 aCancelFlag)
{
    SendXunLingRemindData(TXunLingRemindData{aRoomID, aTypeName, aTypeValue, aCancelFlag});
}

void TKivService::SendMainPromData(const TMainPromData& data)
{
    sendDirect(KivServiceCommandMainPromData, EncMainPromData(data));
}

void TKivService::SendTTSDataToMonitor(const QString& aShowWorkerID, const QString& aRoomShowID,
                                       const QString& aGoodsName, const QString& aClockState)
{
    sendDirect(KivServiceCommandTTSData,
               EncTTSData(aShowWorkerID, aRoomShowID, aGoodsName, aClockState));
}

namespace {

void sendSmartPerRoom(const QString& roomIDs, TSmartRemindType type)
{
    QString ids = roomIDs;
    ids.remove(u'\'');
    for (const QString& id : commaList(ids)) {
        if (id.isEmpty())
            continue;
        TSmartRemindData data;
        data.ForwardRoomID = id;
        data.RemindType = type;
        TKivService::SendSmartRemindData(data);
    }
}

} // namespace

void TKivService::SendUpdateRoomStateToSmart(const QString& aRoomIDs)
{
    sendSmartPerRoom(aRoomIDs, SRTRoomState);
}

void TKivService::SendCanelCallToSmart(const QString& aRoomIDs)
{
    sendSmartPerRoom(aRoomIDs, SRTRoomCanelCall);
}

void TKivService::SendUpdateSmartData(const QString& aRoomID)
{
    TSmartRemindData data;
    data.RoomID = aRoomID;
    data.RemindType = SRTUpdateBaseInfo;
    SendSmartRemindData(data);
}

void TKivService::SendMsgToPrint(const QString& aPrintType, const QString& aSubType,
                                 const QString& aPrintContent, const QString& aGoodsID,
                                 const QString& aRoomID)
{
    RelayLog::MethodScope scope(u"TKivService.SendMsgToPrint"_s);
    if (aPrintContent.isEmpty())
        return;
    TKivServiceMessage message;
    if (aPrintType == u"鞋吧结账单")
        message.Command = KivServiceCommandCheckOut;
    else if (aPrintType == u"项目核对单")
        message.Command = KivServiceCommandPrintWorkerGoods;
    else if (aPrintType == u"药水")
        message.Command = KivServiceCommandConsumeSpicePrint;
    else
        message.Command = KivServiceCommandTeaPrint;
    message.Value = aPrintContent;
    const QString kind = aSubType.isEmpty() ? aPrintType : aPrintType + u'-' + aSubType;
    sendRouted(GetPrinter(message, kind, aGoodsID, aRoomID));
}

void TKivService::SendCleanWorker(const QString& aRoomID, const QString& aGoodsID,
                                  const QString& aWorkerID)
{
    const auto* room =
        gSpeakOption.cdsRoom.find([&](const TSpeakRoomRow& r) { return r.F_ID == aRoomID; });
    const auto* goods =
        gSpeakOption.cdsVGoods.find([&](const TSpeakGoodsRow& g) { return g.F_ID == aGoodsID; });
    const QString content =
        EncTeaPrintXMLStr(room ? room->F_SHOWID : QString(), {},
                          goods ? goods->F_NAME : QString(), {}, 1, aWorkerID, {});
    SendMsgToPrint(u"清洁单"_s, {}, content, aGoodsID, aRoomID);
}

void TKivService::SendSatisfyToService(const QString& aRoomName,
                                       const QString& aConsumeWorkerID,
                                       const QString& aWorkerID, const QString& aGoodsName,
                                       const QString& aHandBrandID,
                                       const QString& aStatisticState)
{
    if (aWorkerID == u"男" || aWorkerID == u"女" || aWorkerID == u"随意")
        return;
    TSatisfyCard card;
    card.RoomName = aRoomName;
    card.ConsumeWorkerID = aConsumeWorkerID;
    card.WorkerID = aWorkerID;
    card.GoodsName = aGoodsName;
    card.HandBrandID = aHandBrandID;
    card.StatisticState = aStatisticState;
    TKivServiceMessage message;
    message.Command = KivServiceCommandSatisfy;
    message.Value = EncSatisfyCard(card);
    sendRouted(GetPrinter(message, u"满意卡"_s, {}, {}));
}

void TKivService::SendOnlineServiceRoomCallPrint(const TOnlineRoomCallPrint& data)
{
    TKivServiceMessage message;
    message.Command = KivServiceCommandOnlineRoomCallPrint;
    message.Value = EncOnlineRoomCallPrint(data);
    sendRouted(GetPrinter(message, u"呼叫-在线呼叫"_s, {}, {}));
}

void TKivService::SendOnlineServiceConsumePrint(const TOnlineConsumePrint& data)
{
    TKivServiceMessage message;
    message.Command = KivServiceCommandOnlinePayPrint;
    message.Value = EncOnlineConsumePrint(data);
    sendRouted(GetPrinter(message, u"呼叫-在线支付"_s, {}, {}));
}

void TKivService::SendFastInvoiceReceiveOpen(const QString& aHandBrandShowID, bool aOpened)
{
    SendVoiceTemplate(aOpened ? gSpeakOption.FastInvoiceReceiveOpened
                              : gSpeakOption.FastInvoiceReceiveOpen,
                      {u"[手牌号]"_s}, {aHandBrandShowID}, KivServiceCommandFastInvoiceReceiveOpen,
                      u"快速开单_已开单"_s, {});
}

void TKivService::SendFastInvoiceCheckout(const QString& aHandBrandShowID)
{
    SendVoiceTemplate(gSpeakOption.FastInvoiceCheckout, {u"[手牌号]"_s}, {aHandBrandShowID},
                      KivServiceCommandFastInvoiceCheckout, u"快速开单_已结帐"_s, {});
}

void TKivService::SendOnlineServiceRoomCall(const QString& aRoomID, const QString& aCallType)
{
    SendVoiceTemplate(gSpeakOption.OnlineRoomCallTemp, {u"[房间]"_s, u"[类型]"_s},
                      {ProcessNumber(aRoomID), aCallType}, KivServiceCommandOnlineRoomCall,
                      u"呼叫"_s, u"在线呼叫"_s);
}

void TKivService::SendOnlineConsumeRoomCall(const QString& aRoomID)
{
    SendVoiceTemplate(gSpeakOption.OnlineConsumeTemp, {u"[房间]"_s}, {ProcessNumber(aRoomID)},
                      KivServiceCommandOnlineConsume, u"呼叫"_s, u"在线支付"_s);
}

void TKivService::SendOnlineServiceDestine()
{
    SendVoiceTemplate(u"您有新的线上预约,请注意查看"_s, {}, {}, KivServiceCommandDestine,
                      u"前台提醒"_s, {});
}

void TKivService::SendMsgToRemindOnDesk(const QString& aText)
{
    SendVoiceTemplate(aText, {}, {}, KivServiceCommandOnlineConsume, u"前台提醒"_s, {});
}

void TKivService::SendCheckout(const QString& aHandBrandShowIDs, const QString& aRoomIDs)
{
    RelayLog::MethodScope scope(u"TKivService.SendCheckout"_s);
    const QStringList rooms = commaList(aRoomIDs);
    const QStringList hands = commaList(aHandBrandShowIDs);
    RelayLog::info(u"aRoomID:"_s + aRoomIDs + u" aHandBrandShowID:"_s + aHandBrandShowIDs);
    RelayLog::info(u"aRoomID Count:"_s + QString::number(rooms.size())
                   + u" aHandBrandShowID count:"_s + QString::number(hands.size()));
    const QString noHand = u"无手牌号"_s;
    const QString noRoom = u"无房间号"_s;
    for (qsizetype i = 0; i < rooms.size(); ++i) {
        if (i >= hands.size())
            throw Exception(QString::number(i) + u" --==--"_s
                            + u"List index out of bounds (%1)"_s.arg(i));
        const QString& room = rooms[i];
        const QString& hand = hands[i];
        if (room == noRoom && hand == noHand)
            break;
        if (hand == noHand) {
            SendVoiceTemplate(gSpeakOption.CheckOutTTSNoHandBrand, {u"[房间]"_s},
                              {GetRoomPlayWordByRoomShowID(room)}, KivServiceCommandTTS,
                              u"提醒"_s, {});
        } else if (room == noRoom) {
            SendVoiceTemplate(gSpeakOption.CheckOutTTSNoRoom, {u"[手牌]"_s},
                              {ProcessNumber(hand)}, KivServiceCommandTTS, u"提醒"_s, {});
        } else {
            SendVoiceTemplate(gSpeakOption.CheckOutTTS, {u"[房间]"_s, u"[手牌]"_s},
                              {GetRoomPlayWordByRoomShowID(room), ProcessNumber(hand)},
                              KivServiceCommandTTS, u"提醒"_s, {});
        }
    }
}

void TKivService::PlayVoiceFront(const QString& aFormat, const QStringList& aArgs)
{
    const QString text = ProcessNumber(formatText(aFormat, aArgs));
    if (text.trimmed().isEmpty())
        return;
    TKivServiceMessage message;
    message.Command = KivServiceCommandTTS;
    message.Value = text;
    message.IsNewInterface = true;
    sendRouted(GetPlaySound(message, u"前台"_s, {}));
}

void TKivService::PlayVoiceWhenStopDispatch(const QString& aTemplate, const QStringList& aMarkers,
                                            const QStringList& aValues)
{
    const QString text = ProcessNumber(CompoundTTSString(aTemplate, aMarkers, aValues));
    if (text.trimmed().isEmpty())
        return;
    TKivServiceMessage message;
    message.Command = KivServiceCommandTTS;
    message.Value = text;
    message.IsNewInterface = true;
    sendRouted(GetPlaySound(message, u"暂停排钟"_s, {}));
}

void TKivService::ProcessTTSData(const TTTSData& data)
{
    if (gProjectType != TProjectType::MainEXE && gProjectType != TProjectType::RestService)
        return;
    QString text;
    if (data.ClockState == u"预约") {
        text = CompoundTTSString(u"[工号]号技师在[房间]有[钟型]"_s,
                                 {u"[工号]"_s, u"[房间]"_s, u"[钟型]"_s},
                                 {data.WorkerID, data.RoomShowID, data.ClockState});
    } else if (!data.GoodName.isEmpty()) {
        text = CompoundTTSString(gSpeakOption.NormalGoods,
                                 {u"[工号]"_s, u"[房间]"_s, u"[钟型]"_s, u"[项目]"_s},
                                 {data.WorkerID, data.RoomShowID, data.ClockState, data.GoodName});
    } else {
        text = CompoundTTSString(gSpeakOption.DefineGoods, {u"[工号]"_s, u"[房间]"_s, u"[钟型]"_s},
                                 {data.WorkerID, data.RoomShowID, data.ClockState});
    }
    if (isBlankInAnsi(text))
        return;
    SendMsgToMonitor(text);
}

void TKivService::SendMsgToMonitor(const QString& text)
{
    const QString screen = u"TRoomStateForMonitorForm"_s;
    if (gSpeakOption.MonitorDefault)
        TRelayReceivers::deliverText(screen, u"(一)"_s, text);
    if (gSpeakOption.Monitor1)
        TRelayReceivers::deliverText(screen, u"(二)"_s, text);
    if (gSpeakOption.Monitor2)
        TRelayReceivers::deliverText(screen, u"(三)"_s, text);
    TRelayReceivers::deliverToSnapServer(text);
}

void TKivService::ProcessMainPromData(const TMainPromData& data)
{
    if (gProjectType == TProjectType::MainEXE)
        SendMsgToMainProm(data);
}

void TKivService::SendMsgToMainProm(const TMainPromData& data)
{
    TRelayReceivers::deliverProm(u"TCashForm"_s, data);
    TRelayReceivers::deliverProm(u"TBackgroundServiceForm"_s, data);
}

void TKivService::ProcessSmartRemindData(const TSmartRemindData&)
{
    // Acts only in the smart-terminal program.
}

void TKivService::ProcessXunLingRemindData(const TXunLingRemindData&)
{
    // Acts only in the call-bell program.
}

void TKivService::ReadSpeakOption(TProjectType)
{
    const TIniFile ini(TAppInfo().SystemFile());
    gSpeakOption.MonitorDefault = ini.ReadBool(u"Speak"_s, u"MonitorDefault"_s, false);
    gSpeakOption.Monitor1 = ini.ReadBool(u"Speak"_s, u"Monitor1"_s, false);
    gSpeakOption.Monitor2 = ini.ReadBool(u"Speak"_s, u"Monitor2"_s, false);
}

QString TKivService::ProcessNumber(const QString& text)
{
    static const QString digits = u"零一二三四五六七八九"_s;
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        out += (c >= u'0' && c <= u'9') ? digits[c.unicode() - u'0'] : c;
    return out;
}

QString TKivService::MoneyConvert(Currency aAmount, bool aDropZero)
{
    if (aAmount.raw() <= 0)
        return u"输入参数应大于零。"_s;
    // Whole fen, halves to even.
    std::int64_t fen = aAmount.raw() / 100;
    const std::int64_t rest = aAmount.raw() % 100;
    if (rest > 50 || (rest == 50 && fen % 2 != 0))
        ++fen;
    static const QString capitals = u"零壹贰叁肆伍陆柒捌玖"_s;
    static const std::array<const char16_t*, 14> units = {
        u"分", u"角", u"元", u"拾", u"佰", u"仟", u"万",
        u"拾", u"佰", u"仟", u"亿", u"拾", u"佰", u"仟",
    };
    const QString number = QString::number(fen);
    if (number.size() > qsizetype(units.size()))
        return u"输入参数应小于一万亿。"_s;
    QString out;
    for (qsizetype i = 0; i < number.size(); ++i) {
        const qsizetype position = number.size() - i; // 1 = fen
        out += capitals[number[i].unicode() - u'0'];
        out += QString::fromUtf16(units[std::size_t(position - 1)]);
    }
    if (aDropZero) {
        out.remove(u"零分"_s);
        out.remove(u"零角"_s);
        out.replace(u"零元"_s, u"元"_s);
        out.remove(u"零拾"_s);
        out.remove(u"零佰"_s);
        out.remove(u"零仟"_s);
        out.replace(u"零万"_s, u"万"_s);
    }
    return out;
}

QString TKivService::ComputerName()
{
    return QSysInfo::machineHostName().left(15);
}

QString TKivService::GetLocalIP()
{
    const QHostInfo info = QHostInfo::fromName(QHostInfo::localHostName());
    for (const QHostAddress& address : info.addresses())
        if (address.protocol() == QAbstractSocket::IPv4Protocol)
            return address.toString();
    return {};
}

QStringList TKivService::FindFiles(const QString& aFolder, const QString& aExt)
{
    QStringList files;
    if (!QDir(aFolder).exists())
        return files;
    const bool all = aExt == u".*";
    QDirIterator it(aFolder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString suffix = QFileInfo(path).suffix();
        const QString ext = suffix.isEmpty() ? QString() : u'.' + suffix;
        if (all || ext.compare(aExt, Qt::CaseInsensitive) == 0)
            files.append(QDir::cleanPath(path));
    }
    return files;
}

QString TKivService::RegIsMatch(const QString& aText, const QString& aPattern)
{
    const QRegularExpression re(aPattern);
    if (!re.isValid())
        return {};
    const QRegularExpressionMatch match = re.match(aText);
    return match.hasMatch() ? match.captured(0) : QString();
}

bool TKivService::IsInCommaList(const QString& aList, const QString& aItem)
{
    for (const QString& entry : commaList(aList))
        if (entry.compare(aItem, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

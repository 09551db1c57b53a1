#include "KivServiceDefineUnt.h"

#include "Gbk.h"
#include "RelayLog.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <array>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

constexpr std::array<const char16_t*, KivServiceCommandCount> kCommandNames = {
    u"KivServiceCommandExit",
    u"KivServiceCommandTTS",
    u"KivServiceCommandTeaPrint",
    u"KivServiceCommandRoomCall",
    u"KivServiceCommandDepurate",
    u"KivServiceCommandNamedAddClock",
    u"KivServiceCommandEndDepurate",
    u"KivServiceCommandEndClockNoWorker",
    u"KivServiceCommandPrintWorkerGoods",
    u"KivServiceCommandTTSData",
    u"KivServiceCommandQuestion",
    u"KivServiceCommandAnswer",
    u"KivServiceCommandChangeRoom",
    u"KivServiceCommandClientList",
    u"KivServiceCommandCheckOut",
    u"KivServiceCommandSatisfy",
    u"KivServiceCommandXunLingRemindData",
    u"KivServiceCommandSmartRemindData",
    u"KivServiceCommandDestine",
    u"KivServiceCommandDelGoods",
    u"KivServiceCommandTeaAwokeToSpeak",
    u"KivServiceCommandCustom",
    u"KivServiceCommandAutoRemindScheme",
    u"KivServiceCommandCleanWater",
    u"KivServiceCommandConsumeSpicePrint",
    u"KivServiceCommandFastInvoiceCheckout",
    u"KivServiceCommandFastInvoiceReceiveOpen",
    u"KivServiceCommandOnlineRoomCall",
    u"KivServiceCommandOnlineConsume",
    u"KivServiceCommandOnlineRoomCallPrint",
    u"KivServiceCommandOnlinePayPrint",
    u"KivServiceCommandMainPromData",
};

constexpr std::array<const char16_t*, 6> kProjectNames = {
    u"MainEXE", u"ZIREDUVU", u"KivService", u"RestService", u"KivCallSmart", u"KivHttpService",
};

constexpr std::array<const char16_t*, 24> kSmartRemindNames = {
    u"SRTNamed",          u"SRTNamedCancel",   u"SRTDestine",
    u"SRTDestineCancel",  u"SRTAudioMuting",   u"SRTAudioUnmute",
    u"SRTRoomState",      u"SRTWorkerHasten",  u"SRTRoomCall",
    u"SRTRoomHansten",    u"SRTKivSwitch",     u"SRTOneSwitch",
    u"SRTAllOneSwitch",   u"SRTAllSwitchState", u"SRTCallWorker",
    u"SRTWaring",         u"SRTAwokeCheckout", u"SRTCallMemberByPlateNumber",
    u"SRTRoomCanelCall",  u"SRTUpdateBaseInfo", u"SRTAddReceive",
    u"SRTCenterConsole",  u"SRTVerificationCode", u"SRTDoorCard",
};

constexpr std::array<const char16_t*, 2> kMainPromNames = {u"MPTNoticeCheckout", u"MPTNoticePrint"};

template <std::size_t N>
QString nameAt(const std::array<const char16_t*, N>& names, int index)
{
    if (index < 0 || index >= int(N))
        return {};
    return QString::fromUtf16(names[std::size_t(index)]);
}

template <std::size_t N>
int indexOfName(const std::array<const char16_t*, N>& names, const QString& name)
{
    for (std::size_t i = 0; i < N; ++i)
        if (name == QStringView(names[i]))
            return int(i);
    return -1;
}

using Elements = QList<std::pair<QString, QString>>;

// A value as the documents hold it: CR LF becomes LF, the five special
// characters become entities, an empty value an empty element.
void writeValue(QXmlStreamWriter& w, const QString& name, QString value)
{
    value.replace(u"\r\n"_s, u"\n"_s);
    if (value.isEmpty()) {
        w.writeEmptyElement(name);
        return;
    }
    w.writeStartElement(name);
    qsizetype start = 0;
    for (;;) {
        const qsizetype quote = value.indexOf(u'\'', start);
        if (quote < 0) {
            if (start < value.size())
                w.writeCharacters(value.mid(start));
            break;
        }
        if (quote > start)
            w.writeCharacters(value.mid(start, quote - start));
        w.writeEntityReference(u"apos"_s);
        start = quote + 1;
    }
    w.writeEndElement();
}

class DocumentWriter
{
public:
    explicit DocumentWriter(const QString& root) : m_buffer(&m_bytes), m_writer(&m_buffer)
    {
        m_buffer.open(QIODevice::WriteOnly);
        m_writer.setAutoFormatting(false);
        m_writer.writeStartDocument(u"1.0"_s);
        m_writer.writeStartElement(root);
    }

    QXmlStreamWriter& writer() { return m_writer; }
    void value(const QString& name, const QString& text) { writeValue(m_writer, name, text); }

    QString finish()
    {
        // No end-of-document call: it would add a line end after the root.
        m_writer.writeEndElement();
        m_buffer.close();
        return QString::fromUtf8(m_bytes);
    }

private:
    QByteArray m_bytes;
    QBuffer m_buffer;
    QXmlStreamWriter m_writer;
};

QString writeDocument(const QString& root, const Elements& children)
{
    DocumentWriter doc(root);
    for (const auto& [name, text] : children)
        doc.value(name, text);
    return doc.finish();
}

[[noreturn]] void throwXmlError(const QXmlStreamReader& r)
{
    throw EXmlError(u"XML 解析错误(行 %1, 列 %2): %3"_s.arg(r.lineNumber())
                        .arg(r.columnNumber())
                        .arg(r.errorString()));
}

// Reads the whole document and returns the root's child elements with their
// texts, in document order. Malformed text raises EXmlError.
Elements readDocument(const QString& xml)
{
    QXmlStreamReader r(xml.toUtf8());
    Elements out;
    const bool rootSeen = r.readNextStartElement();
    if (rootSeen)
        while (r.readNextStartElement())
            out.append({r.name().toString(),
                        r.readElementText(QXmlStreamReader::IncludeChildElements)});
    while (!r.atEnd())
        r.readNext();
    if (r.hasError())
        throwXmlError(r);
    if (!rootSeen)
        throw EXmlError(u"XML 解析错误: 没有根元素"_s);
    return out;
}

// The root's children named recordName (R, Data), each as the list of its own
// child elements.
QList<Elements> readRecords(const QString& xml, const QString& recordName)
{
    QXmlStreamReader r(xml.toUtf8());
    QList<Elements> records;
    const bool rootSeen = r.readNextStartElement();
    if (rootSeen) {
        while (r.readNextStartElement()) {
            const bool isRecord = r.name() == recordName;
            Elements record;
            while (r.readNextStartElement())
                record.append({r.name().toString(),
                               r.readElementText(QXmlStreamReader::IncludeChildElements)});
            if (isRecord)
                records.append(record);
        }
    }
    while (!r.atEnd())
        r.readNext();
    if (r.hasError())
        throwXmlError(r);
    if (!rootSeen)
        throw EXmlError(u"XML 解析错误: 没有根元素"_s);
    return records;
}

[[noreturn]] void throwNotInteger(const QString& text)
{
    throw EConvertError(u"'%1' is not a valid integer value"_s.arg(text));
}

int toInteger(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok)
        throwNotInteger(text);
    return value;
}

bool toBoolean(const QString& text)
{
    bool ok = false;
    const qlonglong number = text.trimmed().toLongLong(&ok, 10);
    if (ok)
        return number != 0;
    if (text.compare(u"true"_s, Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(u"false"_s, Qt::CaseInsensitive) == 0)
        return false;
    throw EConvertError(u"'%1' is not a valid boolean value"_s.arg(text));
}

QTime toTime(const QString& text)
{
    const QString t = text.trimmed();
    QTime time = QLocale::system().toTime(t, QLocale::ShortFormat);
    for (const QString& format : {u"H:mm:ss"_s, u"H:mm"_s, u"H:mm:ss.zzz"_s}) {
        if (time.isValid())
            break;
        time = QTime::fromString(t, format);
    }
    if (!time.isValid())
        throw EConvertError(u"'%1' is not a valid time"_s.arg(text));
    return time;
}

QString guidText(const QUuid& guid)
{
    return guid.toString(QUuid::WithBraces).toUpper();
}

QUuid guidFromText(const QString& text)
{
    static const QRegularExpression form(
        u"^\\{[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\\}$"_s);
    if (text.size() != 38 || !form.match(text).hasMatch())
        return {};
    return QUuid::fromString(text);
}

// A JSON string or number token, escaped by the JSON writer itself.
QString jsonToken(const QJsonValue& value)
{
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

QString orderedJsonObject(const QList<std::pair<QString, QJsonValue>>& members)
{
    QStringList parts;
    for (const auto& [name, value] : members)
        parts.append(jsonToken(name) + u':' + jsonToken(value));
    return u'{' + parts.join(u',') + u'}';
}

const QString& requiredValue(const TRelayTable& table, int row, const QString& field,
                             QString& holder)
{
    if (!table.hasField(field))
        throw EDatabaseError(u"Field '%1' not found"_s.arg(field));
    holder = table.value(row, field);
    return holder;
}

} // namespace

QString kivServiceCommandName(TKivServiceCommand command)
{
    return nameAt(kCommandNames, int(command));
}

QString projectTypeName(TProjectType type)
{
    return nameAt(kProjectNames, int(type));
}

QString smartRemindTypeName(TSmartRemindType type)
{
    return nameAt(kSmartRemindNames, int(type));
}

TSmartRemindType smartRemindTypeFromName(const QString& name)
{
    const int index = indexOfName(kSmartRemindNames, name);
    return index < 0 ? SRTInvalid : TSmartRemindType(index);
}

QString mainPromTypeName(TMainPromType type)
{
    return nameAt(kMainPromNames, int(type));
}

TMainPromType mainPromTypeFromName(const QString& name)
{
    const int index = indexOfName(kMainPromNames, name);
    return index < 0 ? MPTInvalid : TMainPromType(index);
}

int TRelayTable::fieldIndex(const QString& name) const
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int TRelayTable::appendRow()
{
    m_rows.append(QStringList(m_fields.size()));
    return int(m_rows.size()) - 1;
}

void TRelayTable::appendRow(const QStringList& values)
{
    QStringList row = values;
    row.resize(m_fields.size());
    m_rows.append(row);
}

QString TRelayTable::value(int row, const QString& field) const
{
    const int column = fieldIndex(field);
    if (column < 0 || row < 0 || row >= m_rows.size())
        return {};
    return m_rows[row][column];
}

void TRelayTable::setValue(int row, const QString& field, const QString& value)
{
    const int column = fieldIndex(field);
    if (column < 0)
        throw EDatabaseError(u"Field '%1' not found"_s.arg(field));
    m_rows[row][column] = value;
}

QString TKivService::EncKivServiceData(const TKivServiceData& data)
{
    DocumentWriter doc(u"KivServiceData"_s);
    doc.value(u"Command"_s, QString::number(int(data.Command)));
    doc.value(u"Content"_s, StrToBase64(data.Content));
    doc.value(u"Source"_s, QString::number(int(data.Source)));
    doc.value(u"Guid"_s, guidText(QUuid::createUuid()));
    doc.value(u"Computer"_s, data.Computer);
    doc.value(u"Printer"_s, data.Printer);
    doc.value(u"SoundDevice"_s, data.SoundDevice);
    doc.value(u"PlaySyc"_s, QString::number(data.PlaySyc));
    doc.value(u"PlayType"_s, QString::number(data.PlayType));
    doc.value(u"IsNewInterface"_s, data.IsNewInterface ? u"-1"_s : u"0"_s);
    return doc.finish();
}

TKivServiceData TKivService::DecKivServiceData(const QString& xml)
{
    TKivServiceData data;
    for (const auto& [name, text] : readDocument(xml)) {
        if (name == u"Command") {
            const int n = toInteger(text);
            data.Command = n >= 0 && n < KivServiceCommandCount ? TKivServiceCommand(n)
                                                                : KivServiceCommandInvalid;
        } else if (name == u"Content") {
            data.Content = Base64ToStr(text);
        } else if (name == u"Source") {
            const int n = toInteger(text);
            data.Source = n >= 0 && n < int(kProjectNames.size()) ? TProjectType(n)
                                                                  : TProjectType::Invalid;
        } else if (name == u"Time") {
            data.Time = toTime(text);
        } else if (name == u"Ip") {
            data.Ip = text;
        } else if (name == u"Edition") {
            data.Edition = text;
        } else if (name == u"Computer") {
            data.Computer = text;
        } else if (name == u"Printer") {
            data.Printer = text;
        } else if (name == u"SoundDevice") {
            data.SoundDevice = text;
        } else if (name == u"PlaySyc") {
            data.PlaySyc = toInteger(text);
        } else if (name == u"PlayType") {
            data.PlayType = toInteger(text);
        } else if (name == u"IsNewInterface") {
            data.IsNewInterface = toBoolean(text);
        } else if (name == u"Guid") {
            data.Guid = guidFromText(text);
        }
    }
    return data;
}

QString TKivService::EncTTSData(const QString& aShowWorkerID, const QString& aRoomShowID,
                                const QString& aGoodsName, const QString& aClockState)
{
    return writeDocument(u"TTSData"_s, {{u"WorkerID"_s, aShowWorkerID},
                                        {u"RoomShowID"_s, aRoomShowID},
                                        {u"GoodsName"_s, aGoodsName},
                                        {u"ClockState"_s, aClockState}});
}

TTTSData TKivService::DecTTSData(const QString& xml)
{
    TTTSData data;
    for (const auto& [name, text] : readDocument(xml)) {
        if (name == u"WorkerID")
            data.WorkerID = text;
        else if (name == u"RoomShowID")
            data.RoomShowID = text;
        else if (name == u"GoodsName")
            data.GoodName = text;
        else if (name == u"ClockState")
            data.ClockState = text;
    }
    return data;
}

QString TKivService::EncXunLingRemindData(const TXunLingRemindData& data)
{
    return writeDocument(u"XunLingRemindData"_s,
                         {{u"RoomID"_s, data.RoomID},
                          {u"TypeName"_s, data.TypeName},
                          {u"TypeValue"_s, data.TypeValue},
                          {u"CancelFlag"_s, QString::number(data.CancelFlag)}});
}

TXunLingRemindData TKivService::DecXunLingRemindData(const QString& xml)
{
    TXunLingRemindData data;
    for (const auto& [name, text] : readDocument(xml)) {
        if (name == u"RoomID") {
            data.RoomID = text;
        } else if (name == u"TypeName") {
            data.TypeName = text;
        } else if (name == u"TypeValue") {
            data.TypeValue = text;
        } else if (name == u"CancelFlag") {
            bool ok = false;
            const short flag = text.trimmed().toShort(&ok, 10);
            data.CancelFlag = ok ? flag : 0;
        }
    }
    return data;
}

QString TKivService::EncSmartRemindData(const TSmartRemindData& data)
{
    return writeDocument(u"SmartRemindData"_s,
                         {{u"ForwardRoomID"_s, data.ForwardRoomID},
                          {u"RoomID"_s, data.RoomID},
                          {u"WorkerID"_s, data.WorkerID},
                          {u"Value"_s, data.Value},
                          {u"RemindType"_s, smartRemindTypeName(data.RemindType)}});
}

TSmartRemindData TKivService::DecSmartRemindData(const QString& xml)
{
    TSmartRemindData data;
    for (const auto& [name, text] : readDocument(xml)) {
        if (name == u"ForwardRoomID")
            data.ForwardRoomID = text;
        else if (name == u"RoomID")
            data.RoomID = text;
        else if (name == u"WorkerID")
            data.WorkerID = text;
        else if (name == u"Value")
            data.Value = text;
        else if (name == u"RemindType")
            data.RemindType = smartRemindTypeFromName(text);
    }
    return data;
}

QString TKivService::EncMainPromData(const TMainPromData& data)
{
    return writeDocument(u"MainPromData"_s,
                         {{u"Value"_s, data.Value},
                          {u"CheckoutId"_s, data.CheckoutId},
                          {u"ReceiveIds"_s, data.ReceiveIds},
                          {u"MainPromType"_s, mainPromTypeName(data.MainPromType)}});
}

TMainPromData TKivService::DecMainPromData(const QString& xml)
{
    TMainPromData data;
    for (const auto& [name, text] : readDocument(xml)) {
        if (name == u"Value")
            data.Value = text;
        else if (name == u"CheckoutId")
            data.CheckoutId = text;
        else if (name == u"ReceiveIds")
            data.ReceiveIds = text;
        else if (name == u"MainPromType")
            data.MainPromType = mainPromTypeFromName(text);
    }
    return data;
}

QString TKivService::EncTeaPrintXMLStr(const QString& aRoomID, const QString& aHandBrandID,
                                       const QString& aGoodsName, const QString& aPrinter,
                                       int aAmount, const QString& aWorkerID,
                                       const QString& aRemark)
{
    return writeDocument(u"TeaData"_s, {{u"RoomID"_s, aRoomID},
                                        {u"HandBrandID"_s, aHandBrandID},
                                        {u"GoodsName"_s, aGoodsName},
                                        {u"Amount"_s, QString::number(aAmount)},
                                        {u"Printer"_s, aPrinter},
                                        {u"WorkerID"_s, aWorkerID},
                                        {u"Remark"_s, aRemark}});
}

TTeaPrint TKivService::DecTeaPrintXMLStr(const QString& xml)
{
    TTeaPrint data;
    for (const auto& [name, text] : readDocument(xml)) {
        if (name == u"RoomID")
            data.RoomID = text;
        else if (name == u"HandBrandID")
            data.HandBrandID = text;
        else if (name == u"GoodsName")
            data.GoodsName = text;
        else if (name == u"Amount")
            data.Amount = toInteger(text);
        else if (name == u"Printer")
            data.Printer = text;
        else if (name == u"WorkerID")
            data.WorkerID = text;
        else if (name == u"Remark")
            data.Remark = text;
    }
    data.Time = Clock::now();
    return data;
}

QString TKivService::EncConsumeSpicePrintXMLStr(const QString& aRoomID, const QString& aGoodsName,
                                                const QString& aPrinter, int aAmount,
                                                const QString& aWorkerID,
                                                const QString& aHandBrandID,
                                                const QString& aEndDateTime)
{
    return writeDocument(u"ConsumeSpiceData"_s, {{u"RoomID"_s, aRoomID},
                                                 {u"GoodsName"_s, aGoodsName},
                                                 {u"Amount"_s, QString::number(aAmount)},
                                                 {u"Printer"_s, aPrinter},
                                                 {u"WorkerID"_s, aWorkerID},
                                                 {u"HandBrandID"_s, aHandBrandID},
                                                 {u"EndDateTime"_s, aEndDateTime}});
}

TConsumeSpicePrint TKivService::DecConsumeSpicePrintXMLStr(const QString& xml)
{
    TConsumeSpicePrint data;
    for (const auto& [name, text] : readDocument(xml)) {
        if (name == u"RoomID")
            data.RoomID = text;
        else if (name == u"GoodsName")
            data.GoodsName = text;
        else if (name == u"Amount")
            data.Amount = toInteger(text);
        else if (name == u"Printer")
            data.Printer = text;
        else if (name == u"WorkerID")
            data.WorkerID = text;
        else if (name == u"HandBrandID")
            data.HandBrandID = text;
        else if (name == u"EndDateTime")
            data.EndDateTime = text;
    }
    data.Time = Clock::now();
    return data;
}

QString TKivService::EncCheckOut(const QString& aCheckOutID, const QString& aRoomID,
                                 const QString& aHandBrandID)
{
    RelayLog::MethodScope scope(u"TKivService.EncCheckOut"_s);
    return writeDocument(u"CheckOutDataRoot"_s, {{u"CheckOutID"_s, aCheckOutID},
                                                 {u"RoomID"_s, aRoomID},
                                                 {u"HandBrandID"_s, aHandBrandID}});
}

TSevicePrintCheckOutData TKivService::DecCheckOut(const QString& xml)
{
    TSevicePrintCheckOutData data;
    for (const auto& [name, text] : readDocument(xml)) {
        if (name == u"CheckOutID")
            data.CheckOutID = text;
        else if (name == u"RoomID")
            data.RoomID = text;
        else if (name == u"HandBrandID")
            data.HandBrandID = text;
    }
    return data;
}

QString TKivService::EncSatisfyCard(const TSatisfyCard& data)
{
    return writeDocument(u"t"_s, {{u"R"_s, data.RoomName},
                                  {u"C"_s, data.ConsumeWorkerID},
                                  {u"W"_s, data.WorkerID},
                                  {u"G"_s, data.GoodsName},
                                  {u"H"_s, data.HandBrandID},
                                  {u"S"_s, data.StatisticState}});
}

TSatisfyCard TKivService::DecSatisfyCard(const QString& xml)
{
    TSatisfyCard data;
    for (const auto& [name, text] : readDocument(xml)) {
        if (name == u"R")
            data.RoomName = text;
        else if (name == u"C")
            data.ConsumeWorkerID = text;
        else if (name == u"W")
            data.WorkerID = text;
        else if (name == u"G")
            data.GoodsName = text;
        else if (name == u"H")
            data.HandBrandID = text;
        else if (name == u"S")
            data.StatisticState = text;
    }
    return data;
}

QString TKivService::EncWorkerCall(const QString& aInfo, const QString& aWorkerRoomID)
{
    return writeDocument(u"WorkerCallData"_s,
                         {{u"Info"_s, aInfo}, {u"WorkerRoomID"_s, aWorkerRoomID}});
}

TWorkerCall TKivService::DecWorkerCall(const QString& xml)
{
    TWorkerCall data;
    for (const auto& [name, text] : readDocument(xml)) {
        if (name == u"Info")
            data.Info = text;
        else if (name == u"WorkerRoomID")
            data.WorkerRoomID = text;
    }
    return data;
}

namespace {

struct ReportColumn
{
    const char16_t* element;
    const char16_t* source;
    const char16_t* target;
    int size; // GBK bytes of the decoded text field; 0 for date-time and money
    bool optional;
};

constexpr std::array<ReportColumn, 13> kReportColumns = {{
    {u"GPDt", u"F_ENTERDATETIME", u"F_DATETIME", 0, false},
    {u"GPWid", u"F_SHOWWORKERID", u"F_WORKERID", 20, false},
    {u"GPGn", u"F_GOODNAME", u"F_GOODNAME", 200, false},
    {u"GPCt", u"F_CLOCKTYPE", u"F_CLOCKTYPE", 50, false},
    {u"GPDa", u"F_AMOUNT", u"F_AMOUNT", 0, false},
    {u"GPde", u"F_DEDUCT", u"F_DEDUCT", 0, false},
    {u"GPID", u"F_CONSUMEID", u"F_CONSUMEID", 20, true},
    {u"GPRID", u"F_ROOMSHOWID", u"F_ROOMSHOWID", 20, true},
    {u"GPHID", u"F_HANDBRANDSHOWID", u"F_HANDBRANDSHOWID", 20, true},
    {u"GPMID", u"F_MINISTERID", u"F_MINISTERID", 20, true},
    {u"GPDd", u"f_enddatetime", u"f_enddatetime", 20, true},
    {u"GPSd", u"f_startdatetime", u"f_startdatetime", 20, true},
    {u"GPOc", u"F_ISOVERTIME", u"F_ISOVERTIME", 20, true},
}};

QString fit(const QString& text, int size)
{
    return size > 0 ? Gbk::leftBytes(text, size) : text;
}

} // namespace

QString TKivService::EncWorkerReportPrint(const TRelayTable& cds, const QString& aPrintCount)
{
    DocumentWriter doc(u"GPRoot"_s);
    const bool hasPrintCount = cds.hasField(u"F_PRINTCOUNT"_s);
    QString holder;
    for (int row = 0; row < cds.rowCount(); ++row) {
        doc.writer().writeStartElement(u"R"_s);
        for (const ReportColumn& column : kReportColumns) {
            const QString source = QString::fromUtf16(column.source);
            if (column.optional && !cds.hasField(source))
                continue;
            doc.value(QString::fromUtf16(column.element), requiredValue(cds, row, source, holder));
        }
        if (hasPrintCount)
            doc.value(u"Hand"_s, cds.value(row, u"F_PRINTCOUNT"_s));
        else if (!aPrintCount.isEmpty())
            doc.value(u"Hand"_s, aPrintCount);
        doc.writer().writeEndElement();
    }
    return doc.finish();
}

TRelayTable TKivService::DecWorkerReportPrint(const QString& xml)
{
    QStringList fields;
    for (const ReportColumn& column : kReportColumns)
        fields.append(QString::fromUtf16(column.target));
    fields.append(u"F_IsHand"_s);
    TRelayTable table(fields);
    for (const Elements& record : readRecords(xml, u"R"_s)) {
        const int row = table.appendRow();
        for (const auto& [name, text] : record) {
            if (name == u"Hand") {
                table.setValue(row, u"F_IsHand"_s, fit(text, 10));
                continue;
            }
            for (const ReportColumn& column : kReportColumns) {
                if (name != QStringView(column.element))
                    continue;
                QString value = text;
                if (name == u"GPOc")
                    value = text == u"1" ? u"加班"_s : u"正常"_s;
                table.setValue(row, QString::fromUtf16(column.target), fit(value, column.size));
            }
        }
    }
    return table;
}

QString TKivService::EncOnLineList(const TRelayTable& cds)
{
    DocumentWriter doc(u"OnlineData"_s);
    QString holder;
    for (int row = 0; row < cds.rowCount(); ++row) {
        if (!requiredValue(cds, row, u"F_DisconnectTime"_s, holder).isEmpty())
            continue;
        doc.writer().writeStartElement(u"Data"_s);
        doc.value(u"IP"_s, requiredValue(cds, row, u"F_PEERADDR"_s, holder));
        doc.value(u"Type"_s, requiredValue(cds, row, u"F_CLIENTTYPE"_s, holder));
        doc.value(u"Time"_s, requiredValue(cds, row, u"F_ConnectTime"_s, holder));
        doc.value(u"Prot"_s, requiredValue(cds, row, u"F_PEERPORT"_s, holder));
        doc.value(u"Package"_s, requiredValue(cds, row, u"F_RCVDCNT"_s, holder));
        doc.value(u"ID"_s, requiredValue(cds, row, u"F_HANDLE"_s, holder));
        doc.writer().writeEndElement();
    }
    return doc.finish();
}

void TKivService::DecOnlineList(TRelayTable& cds, const QString& xml)
{
    const QList<Elements> records = readRecords(xml, u"Data"_s);
    TRelayTable table({u"F_PEERADDR"_s, u"F_CLIENTTYPE"_s, u"F_ConnectTime"_s, u"F_PEERPORT"_s,
                       u"F_RCVDCNT"_s, u"F_HANDLE"_s});
    for (const Elements& record : records) {
        const int row = table.appendRow();
        for (const auto& [name, text] : record) {
            if (name == u"IP")
                table.setValue(row, u"F_PEERADDR"_s, text);
            else if (name == u"Type")
                table.setValue(row, u"F_CLIENTTYPE"_s, text);
            else if (name == u"Time")
                table.setValue(row, u"F_ConnectTime"_s, text);
            else if (name == u"Prot")
                table.setValue(row, u"F_PEERPORT"_s, QString::number(toInteger(text)));
            else if (name == u"Package")
                table.setValue(row, u"F_RCVDCNT"_s, QString::number(toInteger(text)));
            else if (name == u"ID")
                table.setValue(row, u"F_HANDLE"_s, QString::number(toInteger(text)));
        }
    }
    cds = std::move(table);
}

QString TKivService::EncOnlineRoomCallPrint(const TOnlineRoomCallPrint& d)
{
    return orderedJsonObject({{u"RoomName"_s, d.RoomName},
                              {u"CallType"_s, d.CallType},
                              {u"CallID"_s, d.CallID},
                              {u"Printer"_s, d.Printer},
                              {u"ShopCode"_s, d.ShopCode},
                              {u"CRMID"_s, d.CRMID},
                              {u"KivUserID"_s, d.KivUserID}});
}

QString TKivService::EncOnlineConsumePrint(const TOnlineConsumePrint& d)
{
    return orderedJsonObject({{u"RoomName"_s, d.RoomName},
                              {u"PayType"_s, d.PayType},
                              {u"PayMoney"_s, d.PayMoney},
                              {u"TradeNo"_s, d.TradeNo},
                              {u"Printer"_s, d.Printer},
                              {u"PaidTradeNo"_s, d.PaidTradeNo},
                              {u"ReceiveID"_s, d.ReceiveID},
                              {u"OrderVersion"_s, d.OrderVersion},
                              {u"ShopCode"_s, d.ShopCode},
                              {u"CRMID"_s, d.CRMID},
                              {u"KivUserID"_s, d.KivUserID}});
}

QString TKivService::StrToBase64(const QString& text)
{
    const QByteArray base64 = text.toUtf8().toBase64();
    QByteArray out;
    out.reserve(base64.size() + base64.size() / 38 + 2);
    for (qsizetype i = 0; i < base64.size(); i += 76) {
        if (i > 0)
            out.append("\r\n");
        out.append(base64.mid(i, 76));
    }
    return QString::fromLatin1(out);
}

QString TKivService::Base64ToStr(const QString& base64)
{
    QByteArray clean;
    clean.reserve(base64.size());
    for (QChar c : base64)
        if (c.unicode() > u' ' && c.unicode() < 0x80)
            clean.append(char(c.unicode()));
    return QString::fromUtf8(QByteArray::fromBase64(clean));
}

QString TKivService::StrTrimLineBreak(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (c.unicode() > 13)
            out.append(c);
    return out;
}

bool TKivService::CheckStrIsXML(const QString& text)
{
    try {
        readDocument(text);
        return true;
    } catch (const Exception&) {
        return false;
    }
}

TKivServiceMessage TKivService::CreateServiceQuestion()
{
    TKivServiceMessage message;
    message.Command = KivServiceCommandQuestion;
    message.Value = u"WHOISKIV"_s;
    return message;
}

TKivServiceMessage TKivService::CreateServiceAnswer()
{
    TKivServiceMessage message;
    message.Command = KivServiceCommandAnswer;
    message.Value = u"MainExe"_s;
    return message;
}

bool TKivService::DecKivServiceMessageNewInterfaceFileds(const TKivServiceData& data,
                                                         TKivServiceMessage& message)
{
    message.Command = data.Command;
    message.Value = data.Content;
    message.Computer = data.Computer;
    message.Printer = data.Printer;
    message.SoundDevice = data.SoundDevice;
    message.PlaySyc = data.PlaySyc;
    message.PlayType = data.PlayType;
    message.IsNewInterface = data.IsNewInterface;
    return true;
}

TI2CodeData TKivService::I2CodeToData(const QString& text)
{
    const QString illegal = u"非法二维码数据"_s;
    TI2CodeData data;
    if (!text.contains(u"<Kiv Command"_s) || !text.contains(u"</Kiv>"_s)) {
        data.Command = illegal;
        return data;
    }
    const qsizetype firstQuote = text.indexOf(u'"');
    const qsizetype secondQuote = firstQuote < 0 ? -1 : text.indexOf(u'"', firstQuote + 1);
    if (secondQuote > firstQuote)
        data.Command = text.mid(firstQuote + 1, secondQuote - firstQuote - 1);
    if (firstQuote >= 0) {
        const qsizetype open = text.indexOf(u'>', firstQuote + 1);
        const qsizetype close = open < 0 ? -1 : text.indexOf(u'<', open + 1);
        if (open >= 0 && close > open)
            data.Info = Base64ToStr(text.mid(open + 1, close - open - 1));
    }
    if (data.Command.isEmpty())
        data.Command = illegal;
    return data;
}

TSatisfyCard TKivService::DecSatisfyCardBy2Code(const TI2CodeData& data)
{
    TSatisfyCard card;
    const qsizetype first = data.Info.indexOf(u',');
    const QString rest = first < 0 ? QString() : data.Info.mid(first + 1);
    card.ConsumeWorkerID = first < 0 ? data.Info : data.Info.left(first);
    const qsizetype second = rest.indexOf(u',');
    card.WorkerID = second < 0 ? rest : rest.left(second);
    const QString remainder = second < 0 ? QString() : rest.mid(second + 1);
    card.IsStatisticCard = remainder == u"1";
    return card;
}

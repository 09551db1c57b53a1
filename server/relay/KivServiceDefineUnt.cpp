/*
 * Turns relay messages and their payloads into text and back: XML for the envelope, payload
 * records and print tables, JSON for the online print orders, and a small tagged text for
 * two-dimensional codes. Payload records are described by constexpr tables that pair an element
 * name with a write and a read function; encodeRecord walks such a table through DocumentWriter,
 * and decodeRecord matches it against what readDocument found. Row lists go through readRecords
 * and TRelayTable instead. A payload usually ends up Base64-coded in the envelope's Content.
 * Malformed XML raises EXmlError, a bad number EConvertError and a missing table field
 * EDatabaseError.
 */
#include "KivServiceDefineUnt.h"

#include "Gbk.h"
#include "RelayLog.h"
#include "dataset/ClientDataSet.h"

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

// The position in the list is the numeric value of the command, so entries must follow the order
// of TKivServiceCommand. Too many names fail to compile, but too few leave null pointers at the
// end.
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

// Position equals the TProjectType value. The length also limits which Source numbers the envelope
// reader accepts, so a new project type needs its name here before it can be received.
constexpr std::array<const char16_t*, 6> kProjectNames = {
    u"MainEXE", u"ZIREDUVU", u"KivService", u"RestService", u"KivCallSmart", u"KivHttpService",
};

// These spellings travel in the RemindType element. Changing even one letter on one side makes the
// other side read SRTInvalid. Position gives the enum value, for example SRTRoomState is 6.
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

// These names also travel as text, in the MainPromType element.
constexpr std::array<const char16_t*, 2> kMainPromNames = {u"MPTNoticeCheckout", u"MPTNoticePrint"};

template <std::size_t N>
QString nameAt(const std::array<const char16_t*, N>& names, int index)
{
    // Covers enum values outside the table, such as an invalid marker. The empty name is then
    // written as an empty element, which reads back as the invalid value because no entry matches
    // it.
    if (index < 0 || index >= int(N))
        return {};
    return QString::fromUtf16(names[std::size_t(index)]);
}

// Compares exactly, including case, and returns -1 when nothing matches; the callers turn that
// into their own invalid value.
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
    // Works on the function's own copy of the value, so the caller's text stays as it was. A lone
    // CR is not touched.
    value.replace(u"\r\n"_s, u"\n"_s);
    // A null and an empty string are written alike, so a reader cannot tell them apart.
    if (value.isEmpty()) {
        w.writeEmptyElement(name);
        return;
    }
    w.writeStartElement(name);
    // writeCharacters escapes the other special characters but leaves apostrophes alone, so the
    // text is cut at each apostrophe and the entity is written by hand. For a'b the pieces are a,
    // the apos entity, then b.
    qsizetype start = 0;
    for (;;) {
        const qsizetype quote = value.indexOf(u'\'', start);
        if (quote < 0) {
            // When the value ends in an apostrophe, start equals the size and nothing is left to
            // write.
            if (start < value.size())
                w.writeCharacters(value.mid(start));
            break;
        }
        // Skips the empty piece before a leading apostrophe or between two adjacent ones.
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
    // The buffer must be open before the first write, so the constructor body opens it and then
    // starts the document and root. From there on, callers add only children of the root.
    explicit DocumentWriter(const QString& root) : m_buffer(&m_bytes), m_writer(&m_buffer)
    {
        m_buffer.open(QIODevice::WriteOnly);
        // Keeps indentation and line breaks out of the document, so it holds nothing but the
        // elements and their values.
        m_writer.setAutoFormatting(false);
        m_writer.writeStartDocument(u"1.0"_s);
        m_writer.writeStartElement(root);
    }

    QXmlStreamWriter& writer() { return m_writer; }
    void value(const QString& name, const QString& text) { writeValue(m_writer, name, text); }

    // Closes exactly one element, the root, so any record element must have been ended before.
    // Call it once, as the last step: the buffer is closed afterwards.
    QString finish()
    {
        // No end-of-document call: it would add a line end after the root.
        m_writer.writeEndElement();
        m_buffer.close();
        return QString::fromUtf8(m_bytes);
    }

private:
    // The declaration order matters. The buffer writes into m_bytes and the writer into the
    // buffer, so each must be built before and destroyed after the one that uses it.
    QByteArray m_bytes;
    QBuffer m_buffer;
    QXmlStreamWriter m_writer;
};

// Must be called while the reader still holds the error, since position and text are taken from
// it.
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
    // The text is passed on as UTF-8 bytes, so characters outside ASCII survive.
    QXmlStreamReader r(xml.toUtf8());
    Elements out;
    const bool rootSeen = r.readNextStartElement();
    // The loop ends at the root's end tag. IncludeChildElements joins the text of nested elements
    // into the value instead of treating nesting as an error.
    if (rootSeen)
        while (r.readNextStartElement())
            out.append({r.name().toString(),
                        r.readElementText(QXmlStreamReader::IncludeChildElements)});
    // Reads on past the root so that faults after it, such as a second root element, are noticed
    // too. After an error atEnd is true, so this cannot loop forever.
    while (!r.atEnd())
        r.readNext();
    // Checked before the root test so that malformed text is reported with its line and column.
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
            // The name has to be compared before the inner loop, which moves the reader on to
            // other elements.
            const bool isRecord = r.name() == recordName;
            Elements record;
            // Runs for children with other names as well, because the reader must reach the end of
            // each child before the next one can be found; their contents are then dropped.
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

// Accepts surrounding blanks but only a whole decimal number that fits an int: " 12 " gives 12,
// while an empty text, 1.5 or 3000000000 raises. The error quotes the text as received, not
// trimmed.
int toInteger(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok)
        throwNotInteger(text);
    return value;
}

// Numbers are tried first, and any nonzero one counts as true, which covers the -1 that the
// envelope writes. Otherwise only the words true and false are accepted, in any case; an empty
// text raises.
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
    // The system's short time format gets the first try, so the same text may be read differently
    // on machines with different settings.
    QTime time = QLocale::system().toTime(t, QLocale::ShortFormat);
    // Fixed formats are tried only until one fits; the validity test at the top keeps a time
    // already found from being overwritten. If the short format is H:mm, 9:05:30 fails there and
    // is then read by H:mm:ss.
    for (const QString& format : {u"H:mm:ss"_s, u"H:mm"_s, u"H:mm:ss.zzz"_s}) {
        if (time.isValid())
            break;
        time = QTime::fromString(t, format);
    }
    if (!time.isValid())
        throw EConvertError(u"'%1' is not a valid time"_s.arg(text));
    return time;
}

// QUuid writes lower-case digits, so the text is raised to upper case; with braces it is 38
// characters long.
QString guidText(const QUuid& guid)
{
    return guid.toString(QUuid::WithBraces).toUpper();
}

// Accepts only the braced, hyphenated form, which is narrower than what QUuid::fromString takes.
// Any other text gives a null QUuid rather than an error, so a bad Guid does not stop a message
// from being decoded.
QUuid guidFromText(const QString& text)
{
    static const QRegularExpression form(
        u"^\\{[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\\}$"_s);
    // 38 is 32 digits, 4 hyphens and 2 braces. The length test is needed beside the pattern
    // because $ would also match before a trailing line break.
    if (text.size() != 38 || !form.match(text).hasMatch())
        return {};
    return QUuid::fromString(text);
}

// A JSON string or number token, escaped by the JSON writer itself.
QString jsonToken(const QJsonValue& value)
{
    // QJsonDocument holds only arrays and objects, so the value is wrapped in a one-element array
    // and the two brackets are cut off again. The string ab becomes ["ab"] and then "ab".
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

// Joins the members by hand because QJsonObject sorts its keys, whereas here they stay in the
// order given. A member RoomName with value 8 gives {"RoomName":8}.
QString orderedJsonObject(const QList<std::pair<QString, QJsonValue>>& members)
{
    QStringList parts;
    for (const auto& [name, value] : members)
        parts.append(jsonToken(name) + u':' + jsonToken(value));
    return u'{' + parts.join(u',') + u'}';
}

// Raises for a missing field, where TRelayTable::value would quietly return an empty text. The
// returned reference points to holder, so it is good only until the next call that uses the same
// holder.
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

// Unknown or empty names become SRTInvalid instead of raising, so a message with a type this side
// does not know can still be decoded.
TSmartRemindType smartRemindTypeFromName(const QString& name)
{
    const int index = indexOfName(kSmartRemindNames, name);
    return index < 0 ? SRTInvalid : TSmartRemindType(index);
}

QString mainPromTypeName(TMainPromType type)
{
    return nameAt(kMainPromNames, int(type));
}

// Same fallback as for the smart remind types, with MPTInvalid.
TMainPromType mainPromTypeFromName(const QString& name)
{
    const int index = indexOfName(kMainPromNames, name);
    return index < 0 ? MPTInvalid : TMainPromType(index);
}

// Ignores case, so F_EndDateTime finds f_enddatetime. If two fields differ only in case, the first
// one wins.
int TRelayTable::fieldIndex(const QString& name) const
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Fills the row with one empty text per field, which keeps every row as long as the field list;
// value and setValue rely on that when they index by column. Returns the new row's index.
int TRelayTable::appendRow()
{
    m_rows.append(QStringList(m_fields.size()));
    return int(m_rows.size()) - 1;
}

void TRelayTable::appendRow(const QStringList& values)
{
    QStringList row = values;
    // Evens out the length: with three fields, two values gain an empty third, and of five values
    // the last two are dropped.
    row.resize(m_fields.size());
    m_rows.append(row);
}

// Lenient on purpose of lookup: an unknown field or a row out of range gives an empty text. Code
// that needs to notice a missing field goes through requiredValue.
QString TRelayTable::value(int row, const QString& field) const
{
    const int column = fieldIndex(field);
    if (column < 0 || row < 0 || row >= m_rows.size())
        return {};
    return m_rows[row][column];
}

// Stricter than value: an unknown field raises EDatabaseError. The row is used as given, so it
// must be an existing one, such as the index returned by appendRow.
void TRelayTable::setValue(int row, const QString& field, const QString& value)
{
    const int column = fieldIndex(field);
    if (column < 0)
        throw EDatabaseError(u"Field '%1' not found"_s.arg(field));
    m_rows[row][column] = value;
}

namespace {

// One element of a payload document and the member it stands for: the same table writes
// the document and reads it back.
template <class T> struct XmlField
{
    // Plain function pointers keep the struct usable in constexpr tables. Lambdas stored here must
    // therefore capture nothing.
    const char16_t* element;
    QString (*write)(const T&); // nullptr: read when present, never written
    void (*read)(T&, const QString&);
};

template <class T, std::size_t N> struct XmlRecord
{
    // Used only when writing; decodeRecord does not compare it.
    const char16_t* root;
    std::array<XmlField<T>, N> fields;
};

// The table's length is counted from the arguments, so adding a field means adding one argument. T
// is deduced from the first field unless the caller names it.
template <class T, class... More>
constexpr XmlRecord<T, 1 + sizeof...(More)> record(const char16_t* root, XmlField<T> first,
                                                   More... more)
{
    return {root, {first, more...}};
}

// Takes a pointer-to-member type apart to find the class it belongs to, so that text and integer
// need only the member and not the record type as well.
template <class> struct MemberTraits;
template <class C, class V> struct MemberTraits<V C::*>
{
    using Record = C;
};
template <auto M> using RecordOf = typename MemberTraits<decltype(M)>::Record;

// The member is a template argument, not a captured variable; that is what lets the two lambdas
// become function pointers. The text is carried over without trimming or checks.
template <auto M> constexpr XmlField<RecordOf<M>> text(const char16_t* element)
{
    using T = RecordOf<M>;
    return {element, [](const T& d) { return QString(d.*M); },
            [](T& d, const QString& s) { d.*M = s; }};
}

// Written as a decimal number; a text that is not one raises EConvertError.
template <auto M> constexpr XmlField<RecordOf<M>> integer(const char16_t* element)
{
    using T = RecordOf<M>;
    // Reading goes through toInteger, so an empty element raises too; only an element that is
    // absent altogether leaves the member alone.
    return {element, [](const T& d) { return QString::number(d.*M); },
            [](T& d, const QString& s) { d.*M = toInteger(s); }};
}

// Clears the write function of a copy, so the element is still understood on input but
// encodeRecord skips it.
template <class T> constexpr XmlField<T> readOnly(XmlField<T> field)
{
    field.write = nullptr;
    return field;
}

// Elements appear in table order, whatever the order of the struct's members. Empty values are
// still written, as empty elements.
template <class T, std::size_t N> QString encodeRecord(const XmlRecord<T, N>& layout, const T& data)
{
    DocumentWriter doc(QString::fromUtf16(layout.root));
    for (const XmlField<T>& field : layout.fields) {
        if (field.write)
            doc.value(QString::fromUtf16(field.element), field.write(data));
    }
    return doc.finish();
}

// Elements the record does not know are passed over; the root's name is not checked.
template <class T, std::size_t N> T decodeRecord(const XmlRecord<T, N>& layout, const QString& xml)
{
    // Members whose elements are missing keep the values of a freshly constructed record.
    T data;
    // Goes through the document's elements, not the table, so if an element occurs twice the later
    // value replaces the earlier one.
    for (const auto& [name, value] : readDocument(xml)) {
        for (const XmlField<T>& field : layout.fields) {
            if (name == QStringView(field.element)) {
                field.read(data, value);
                // Element names are unique within a table, so the search can stop at the first
                // match.
                break;
            }
        }
    }
    return data;
}

using Envelope = TKivServiceData;

// The record type is spelled out because the first field is a bare braced list, from which it
// cannot be deduced; the later fields name XmlField themselves for the same reason. Content is
// Base64, so a whole XML payload fits inside without its markup being escaped. Time, Ip and
// Edition are read but not written.
constexpr auto kEnvelope = record<Envelope>(
    u"KivServiceData",
    {u"Command", [](const Envelope& d) { return QString::number(int(d.Command)); },
     [](Envelope& d, const QString& s) {
         // A number outside the known range becomes KivServiceCommandInvalid, for example -1 or
         // KivServiceCommandCount itself. A text that is not a number raises and stops the
         // decoding.
         const int n = toInteger(s);
         d.Command = n >= 0 && n < KivServiceCommandCount ? TKivServiceCommand(n)
                                                          : KivServiceCommandInvalid;
     }},
    XmlField<Envelope>{
        u"Content", [](const Envelope& d) { return TKivService::StrToBase64(d.Content); },
        [](Envelope& d, const QString& s) { d.Content = TKivService::Base64ToStr(s); }},
    XmlField<Envelope>{u"Source", [](const Envelope& d) { return QString::number(int(d.Source)); },
                       [](Envelope& d, const QString& s) {
                           // Handled as for Command, but the limit is the length of kProjectNames:
                           // 2 is accepted, a number equal to the length gives Invalid.
                           const int n = toInteger(s);
                           d.Source = n >= 0 && n < int(kProjectNames.size())
                                          ? TProjectType(n)
                                          : TProjectType::Invalid;
                       }},
    // Every encoding is a new message.
    XmlField<Envelope>{u"Guid", [](const Envelope&) { return guidText(QUuid::createUuid()); },
                       [](Envelope& d, const QString& s) { d.Guid = guidFromText(s); }},
    text<&Envelope::Computer>(u"Computer"), text<&Envelope::Printer>(u"Printer"),
    text<&Envelope::SoundDevice>(u"SoundDevice"), integer<&Envelope::PlaySyc>(u"PlaySyc"),
    integer<&Envelope::PlayType>(u"PlayType"),
    XmlField<Envelope>{u"IsNewInterface",
                       [](const Envelope& d) { return d.IsNewInterface ? u"-1"_s : u"0"_s; },
                       [](Envelope& d, const QString& s) { d.IsNewInterface = toBoolean(s); }},
    XmlField<Envelope>{u"Time", nullptr, [](Envelope& d, const QString& s) { d.Time = toTime(s); }},
    readOnly(text<&Envelope::Ip>(u"Ip")), readOnly(text<&Envelope::Edition>(u"Edition")));

// The member GoodName travels as the element GoodsName; the two spellings differ, so rename
// neither without checking the other.
constexpr auto kTTSData = record(
    u"TTSData", text<&TTTSData::WorkerID>(u"WorkerID"), text<&TTTSData::RoomShowID>(u"RoomShowID"),
    text<&TTTSData::GoodName>(u"GoodsName"), text<&TTTSData::ClockState>(u"ClockState"));

using XunLing = TXunLingRemindData;
// This layout serves both EncXunLingRemindData and DecXunLingRemindData, so an element renamed
// here changes both directions at once.
constexpr auto kXunLingRemindData = record(
    u"XunLingRemindData", text<&XunLing::RoomID>(u"RoomID"), text<&XunLing::TypeName>(u"TypeName"),
    text<&XunLing::TypeValue>(u"TypeValue"),
    // A flag that is not a number reads as 0.
    XmlField<XunLing>{u"CancelFlag", [](const XunLing& d) { return QString::number(d.CancelFlag); },
                      [](XunLing& d, const QString& s) {
                          // Unlike integer fields, this never raises. A number too large for a
                          // short, such as 40000, also fails the conversion and gives 0.
                          bool ok = false;
                          const short flag = s.trimmed().toShort(&ok, 10);
                          d.CancelFlag = ok ? flag : 0;
                      }});

using SmartRemind = TSmartRemindData;
// RemindType travels by name and not by number, so the position of an enum value may differ
// between sender and receiver as long as the names agree.
constexpr auto kSmartRemindData = record(
    u"SmartRemindData", text<&SmartRemind::ForwardRoomID>(u"ForwardRoomID"),
    text<&SmartRemind::RoomID>(u"RoomID"), text<&SmartRemind::WorkerID>(u"WorkerID"),
    text<&SmartRemind::Value>(u"Value"),
    XmlField<SmartRemind>{
        u"RemindType", [](const SmartRemind& d) { return smartRemindTypeName(d.RemindType); },
        [](SmartRemind& d, const QString& s) { d.RemindType = smartRemindTypeFromName(s); }});

using MainProm = TMainPromData;
// As with RemindType, the type is sent as its name; an unlisted type is sent as an empty element
// and reads back as MPTInvalid.
constexpr auto kMainPromData =
    record(u"MainPromData", text<&MainProm::Value>(u"Value"),
           text<&MainProm::CheckoutId>(u"CheckoutId"), text<&MainProm::ReceiveIds>(u"ReceiveIds"),
           XmlField<MainProm>{
               u"MainPromType", [](const MainProm& d) { return mainPromTypeName(d.MainPromType); },
               [](MainProm& d, const QString& s) { d.MainPromType = mainPromTypeFromName(s); }});

// The record's Time has no element here. A sender's value is not transmitted, and decodePrint sets
// it on arrival.
constexpr auto kTeaPrint =
    record(u"TeaData", text<&TTeaPrint::RoomID>(u"RoomID"),
           text<&TTeaPrint::HandBrandID>(u"HandBrandID"), text<&TTeaPrint::GoodsName>(u"GoodsName"),
           integer<&TTeaPrint::Amount>(u"Amount"), text<&TTeaPrint::Printer>(u"Printer"),
           text<&TTeaPrint::WorkerID>(u"WorkerID"), text<&TTeaPrint::Remark>(u"Remark"));

using SpicePrint = TConsumeSpicePrint;
// EndDateTime is carried as ready-made text and is not parsed. As for the tea print, Time is
// missing from the table because the reader sets it.
constexpr auto kConsumeSpicePrint = record(
    u"ConsumeSpiceData", text<&SpicePrint::RoomID>(u"RoomID"),
    text<&SpicePrint::GoodsName>(u"GoodsName"), integer<&SpicePrint::Amount>(u"Amount"),
    text<&SpicePrint::Printer>(u"Printer"), text<&SpicePrint::WorkerID>(u"WorkerID"),
    text<&SpicePrint::HandBrandID>(u"HandBrandID"), text<&SpicePrint::EndDateTime>(u"EndDateTime"));

using CheckOut = TSevicePrintCheckOutData;
constexpr auto kCheckOut =
    record(u"CheckOutDataRoot", text<&CheckOut::CheckOutID>(u"CheckOutID"),
           text<&CheckOut::RoomID>(u"RoomID"), text<&CheckOut::HandBrandID>(u"HandBrandID"));

// StatisticState travels here, but IsStatisticCard does not; that flag is set by
// DecSatisfyCardBy2Code from a scanned code.
constexpr auto kSatisfyCard =
    record(u"t", text<&TSatisfyCard::RoomName>(u"R"), text<&TSatisfyCard::ConsumeWorkerID>(u"C"),
           text<&TSatisfyCard::WorkerID>(u"W"), text<&TSatisfyCard::GoodsName>(u"G"),
           text<&TSatisfyCard::HandBrandID>(u"H"), text<&TSatisfyCard::StatisticState>(u"S"));

constexpr auto kWorkerCall = record(u"WorkerCallData", text<&TWorkerCall::Info>(u"Info"),
                                    text<&TWorkerCall::WorkerRoomID>(u"WorkerRoomID"));

// A print order read from the relay is timed when it is read.
template <class Table> auto decodePrint(const Table& aTable, const QString& xml)
{
    // The record type follows from the table, so this works for any layout whose record has a Time
    // member. A decoding error leaves before the time is taken.
    auto data = decodeRecord(aTable, xml);
    data.Time = Clock::now();
    return data;
}

} // namespace

// The records that travel as their field table and nothing more (name, type, table): Enc<name>
// writes one, Dec<name> reads one.
#define KIV_PLAIN_RECORDS(X)                                                                       \
    X(KivServiceData, TKivServiceData, kEnvelope)                                                  \
    X(XunLingRemindData, TXunLingRemindData, kXunLingRemindData)                                   \
    X(SmartRemindData, TSmartRemindData, kSmartRemindData)                                         \
    X(MainPromData, TMainPromData, kMainPromData)                                                  \
    X(SatisfyCard, TSatisfyCard, kSatisfyCard)
// The records written from the values of their fields (see below) and read as they travel.
#define KIV_READ_RECORDS(X)                                                                        \
    X(TTSData, TTTSData, kTTSData)                                                                 \
    X(CheckOut, TSevicePrintCheckOutData, kCheckOut)                                               \
    X(WorkerCall, TWorkerCall, kWorkerCall)
// Each entry of a record list becomes one Enc function that passes its table to encodeRecord. A
// new plain record therefore needs a table, a list entry and matching declarations in the class.
#define KIV_RECORD_WRITER(Name, Type, Table)                                                       \
    QString TKivService::Enc##Name(const Type& data)                                               \
    {                                                                                              \
        return encodeRecord(Table, data);                                                          \
    }
// The reading counterpart: one Dec function per entry, with errors from decodeRecord passed on to
// the caller.
#define KIV_RECORD_READER(Name, Type, Table)                                                       \
    Type TKivService::Dec##Name(const QString& xml)                                                \
    {                                                                                              \
        return decodeRecord(Table, xml);                                                           \
    }
// The plain records get both directions. TTSData, CheckOut and WorkerCall get only a reader here,
// as their writers below take separate values instead of a record.
KIV_PLAIN_RECORDS(KIV_RECORD_WRITER)
KIV_PLAIN_RECORDS(KIV_RECORD_READER)
KIV_READ_RECORDS(KIV_RECORD_READER)
#undef KIV_RECORD_READER
#undef KIV_RECORD_WRITER
#undef KIV_READ_RECORDS
#undef KIV_PLAIN_RECORDS

QString TKivService::EncTTSData(const QString& aShowWorkerID, const QString& aRoomShowID,
                                const QString& aGoodsName, const QString& aClockState)
{
    // Designated initializers must follow the member order of the struct, which is why it differs
    // from both the parameter order and the element order. Naming each member also guards against
    // mixing up the four strings.
    return encodeRecord(kTTSData, TTTSData{.GoodName = aGoodsName,
                                           .WorkerID = aShowWorkerID,
                                           .RoomShowID = aRoomShowID,
                                           .ClockState = aClockState});
}

QString TKivService::EncTeaPrintXMLStr(const QString& aRoomID, const QString& aHandBrandID,
                                       const QString& aGoodsName, const QString& aPrinter,
                                       int aAmount, const QString& aWorkerID,
                                       const QString& aRemark)
{
    // Time is left at its empty value since the layout has no element for it. The amount is
    // written as a decimal number.
    return encodeRecord(kTeaPrint, TTeaPrint{.RoomID = aRoomID,
                                             .HandBrandID = aHandBrandID,
                                             .GoodsName = aGoodsName,
                                             .Printer = aPrinter,
                                             .Amount = aAmount,
                                             .Time = {},
                                             .WorkerID = aWorkerID,
                                             .Remark = aRemark});
}

TTeaPrint TKivService::DecTeaPrintXMLStr(const QString& xml)
{
    // Not a plain decodeRecord, because the record must also get its time of arrival.
    return decodePrint(kTeaPrint, xml);
}

QString TKivService::EncConsumeSpicePrintXMLStr(const QString& aRoomID, const QString& aGoodsName,
                                                const QString& aPrinter, int aAmount,
                                                const QString& aWorkerID,
                                                const QString& aHandBrandID,
                                                const QString& aEndDateTime)
{
    // Takes the same route as the tea print, with its own layout; aEndDateTime goes into the
    // document exactly as the caller formatted it.
    return encodeRecord(kConsumeSpicePrint, TConsumeSpicePrint{.RoomID = aRoomID,
                                                               .HandBrandID = aHandBrandID,
                                                               .GoodsName = aGoodsName,
                                                               .EndDateTime = aEndDateTime,
                                                               .Printer = aPrinter,
                                                               .Amount = aAmount,
                                                               .Time = {},
                                                               .WorkerID = aWorkerID});
}

TConsumeSpicePrint TKivService::DecConsumeSpicePrintXMLStr(const QString& xml)
{
    return decodePrint(kConsumeSpicePrint, xml);
}

QString TKivService::EncCheckOut(const QString& aCheckOutID, const QString& aRoomID,
                                 const QString& aHandBrandID)
{
    // The scope object has to be a named local: it then lives until the function returns and spans
    // the encoding, whereas an unnamed temporary would end on this line.
    RelayLog::MethodScope scope(u"TKivService.EncCheckOut"_s);
    return encodeRecord(kCheckOut, TSevicePrintCheckOutData{.CheckOutID = aCheckOutID,
                                                            .RoomID = aRoomID,
                                                            .HandBrandID = aHandBrandID});
}

QString TKivService::EncWorkerCall(const QString& aInfo, const QString& aWorkerRoomID)
{
    // The parameters arrive as info then room, while the struct declares the room first; the
    // member names keep the two strings apart.
    return encodeRecord(kWorkerCall, TWorkerCall{.WorkerRoomID = aWorkerRoomID, .Info = aInfo});
}

namespace {

struct ReportColumn
{
    // One column carries three names: the XML element, the field it is read from when encoding,
    // and the field it is stored in when decoding.
    const char16_t* element;
    const char16_t* source;
    const char16_t* target;
    int size; // GBK bytes of the decoded text field; 0 for date-time and money
    bool optional;
};

// Source and target differ in the first two rows, so a decoded table is not a drop-in input for
// EncWorkerReportPrint: F_ENTERDATETIME comes back as F_DATETIME and F_SHOWWORKERID as F_WORKERID.
// The first six columns are required and the rest optional. Row order is the element order in the
// document.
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

// The limit counts GBK bytes, not characters. A Chinese character takes two, so a size of 20 holds
// at most ten of them. Size 0 passes the text through uncut.
QString fit(const QString& text, int size)
{
    return size > 0 ? Gbk::leftBytes(text, size) : text;
}

} // namespace

QString TKivService::EncWorkerReportPrint(const TRelayTable& cds, const QString& aPrintCount)
{
    DocumentWriter doc(u"GPRoot"_s);
    // Looked up once, since the field list is the same for every row.
    const bool hasPrintCount = cds.hasField(u"F_PRINTCOUNT"_s);
    QString holder;
    for (int row = 0; row < cds.rowCount(); ++row) {
        doc.writer().writeStartElement(u"R"_s);
        for (const ReportColumn& column : kReportColumns) {
            const QString source = QString::fromUtf16(column.source);
            // A missing optional field simply leaves out its element, while a missing required one
            // makes requiredValue raise. With no rows the check is never reached, and an empty
            // root is returned.
            if (column.optional && !cds.hasField(source))
                continue;
            doc.value(QString::fromUtf16(column.element), requiredValue(cds, row, source, holder));
        }
        // The table's own F_PRINTCOUNT wins over the argument, even when its cell is empty. The
        // argument applies to all rows alike, and without either no Hand element is written.
        if (hasPrintCount)
            doc.value(u"Hand"_s, cds.value(row, u"F_PRINTCOUNT"_s));
        else if (!aPrintCount.isEmpty())
            doc.value(u"Hand"_s, aPrintCount);
        doc.writer().writeEndElement();
    }
    return doc.finish();
}

// Builds a table with every target field, including optional ones that are absent from the
// document; those cells stay empty.
TRelayTable TKivService::DecWorkerReportPrint(const QString& xml)
{
    QStringList fields;
    for (const ReportColumn& column : kReportColumns)
        fields.append(QString::fromUtf16(column.target));
    // Hand has no entry in kReportColumns, so its target field is added separately and comes last.
    fields.append(u"F_IsHand"_s);
    TRelayTable table(fields);
    for (const Elements& record : readRecords(xml, u"R"_s)) {
        const int row = table.appendRow();
        for (const auto& [name, text] : record) {
            // Handled before the column search because the search would find no match; the value
            // is cut to 10 GBK bytes.
            if (name == u"Hand") {
                table.setValue(row, u"F_IsHand"_s, fit(text, 10));
                continue;
            }
            for (const ReportColumn& column : kReportColumns) {
                // The comparison heeds case. Element names here are short and much alike, GPDa,
                // GPde and GPDd for instance.
                if (name != QStringView(column.element))
                    continue;
                QString value = text;
                // The overtime flag is turned into the word to be printed: 1 gives 加班, anything
                // else, even an empty element, gives 正常. If the element is absent the cell stays
                // empty.
                if (name == u"GPOc")
                    value = text == u"1" ? u"加班"_s : u"正常"_s;
                table.setValue(row, QString::fromUtf16(column.target), fit(value, column.size));
            }
        }
    }
    return table;
}

namespace {

// The client list's elements and the fields they come from and go to.
struct OnlineColumn
{
    // The same pairs serve both directions, so unlike the report columns a field keeps its name
    // through encoding and decoding.
    const char16_t* element;
    const char16_t* field;
    bool integer; // read back as a number
};

// These element names are the format itself. Port, packet count and handle are marked as numbers
// and are checked on reading; the connect time stays text.
constexpr std::array<OnlineColumn, 6> kOnlineColumns = {{
    {u"IP", u"F_PEERADDR", false},
    {u"Type", u"F_CLIENTTYPE", false},
    {u"Time", u"F_ConnectTime", false},
    {u"Prot", u"F_PEERPORT", true},
    {u"Package", u"F_RCVDCNT", true},
    {u"ID", u"F_HANDLE", true},
}};

} // namespace

QString TKivService::EncOnLineList(const TRelayTable& cds)
{
    DocumentWriter doc(u"OnlineData"_s);
    QString holder;
    for (int row = 0; row < cds.rowCount(); ++row) {
        // Leaves out clients that have a disconnect time, so only those still connected are
        // listed. The field must exist, or the first row raises EDatabaseError.
        if (!requiredValue(cds, row, u"F_DisconnectTime"_s, holder).isEmpty())
            continue;
        doc.writer().writeStartElement(u"Data"_s);
        for (const OnlineColumn& column : kOnlineColumns)
            doc.value(QString::fromUtf16(column.element),
                      requiredValue(cds, row, QString::fromUtf16(column.field), holder));
        doc.writer().writeEndElement();
    }
    return doc.finish();
}

// Builds the new list in a local table and replaces cds only at the end, so if the XML or a number
// is bad the caller's table keeps its old contents.
void TKivService::DecOnlineList(TRelayTable& cds, const QString& xml)
{
    const QList<Elements> records = readRecords(xml, u"Data"_s);
    QStringList fields;
    for (const OnlineColumn& column : kOnlineColumns)
        fields.append(QString::fromUtf16(column.field));
    TRelayTable table(fields);
    for (const Elements& record : records) {
        const int row = table.appendRow();
        for (const auto& [name, text] : record) {
            for (const OnlineColumn& column : kOnlineColumns) {
                if (name != QStringView(column.element))
                    continue;
                // Numbers pass through toInteger and back, which both checks and tidies them: "
                // 07" is stored as 7, and an empty element raises EConvertError.
                table.setValue(row, QString::fromUtf16(column.field),
                               column.integer ? QString::number(toInteger(text)) : text);
                break;
            }
        }
    }
    // The old fields and rows are replaced completely, not merged with the new list.
    cds = std::move(table);
}

QString TKivService::EncOnlineRoomCallPrint(const TOnlineRoomCallPrint& d)
{
    // The members are written in exactly this order. Strings come out quoted and escaped, numbers
    // bare, depending on the type of each member.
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
    // Follows the same ordered form as the room call, with the payment values added.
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

// Breaks the Base64 text into lines of 76 characters with CR LF between them and none after the
// last. 57 bytes give one line of 76; 58 bytes give 80 characters, so a line of 76, a break and a
// line of 4. Inside the envelope writeValue turns these breaks into LF, which the decoder does not
// mind.
QString TKivService::StrToBase64(const QString& text)
{
    const QByteArray base64 = text.toUtf8().toBase64();
    QByteArray out;
    // Two extra bytes per 76 characters is the size divided by 38; the last 2 cover the rounding.
    out.reserve(base64.size() + base64.size() / 38 + 2);
    for (qsizetype i = 0; i < base64.size(); i += 76) {
        if (i > 0)
            out.append("\r\n");
        out.append(base64.mid(i, 76));
    }
    return QString::fromLatin1(out);
}

// Reverses StrToBase64 and does not depend on the line length or the kind of line break.
QString TKivService::Base64ToStr(const QString& base64)
{
    QByteArray clean;
    clean.reserve(base64.size());
    // Drops blanks, line breaks and everything beyond ASCII before the cast to char. Without the
    // upper limit, a character such as 0x0141 would be cut down to 0x41 and slip in as the letter
    // A.
    for (QChar c : base64)
        if (c.unicode() > u' ' && c.unicode() < 0x80)
            clean.append(char(c.unicode()));
    return QString::fromUtf8(QByteArray::fromBase64(clean));
}

QString TKivService::StrTrimLineBreak(const QString& text)
{
    QString out;
    out.reserve(text.size());
    // Removes every character with a code up to 13, so tabs and other low control characters go as
    // well as CR and LF. Blanks stay, and nothing is put in place of what was removed, so lines
    // run together.
    for (QChar c : text)
        if (c.unicode() > 13)
            out.append(c);
    return out;
}

// Tests only that the text is well formed with a single root; the names of the root and its
// elements do not matter. The whole document is parsed, so a caller that decodes it afterwards
// parses twice.
bool TKivService::CheckStrIsXML(const QString& text)
{
    try {
        readDocument(text);
        return true;
    } catch (const Exception&) {
        return false;
    }
}

// The caller owns the returned dataset. If loading the XML raises, the unique_ptr frees the
// dataset on the way out.
std::unique_ptr<TClientDataSet> TKivService::XMLToDataSet(const QString& xml)
{
    auto cds = std::make_unique<TClientDataSet>();
    cds->SetXMLData(xml.toUtf8());
    return cds;
}

QString TKivService::CreateXMLByDataSet(TClientDataSet& cds)
{
    // An edit still in progress is posted first, because only then does it count among the changes
    // merged below.
    if (cds.Active() && (cds.State() == dsEdit || cds.State() == dsInsert))
        cds.Post();
    // Folds the change log into the rows, so the XML holds the final data. This alters the
    // caller's dataset: afterwards the merged changes can no longer be taken from it as a delta.
    if (cds.Active() && cds.ChangeCount() > 0)
        cds.MergeChangeLog();
    return QString::fromUtf8(cds.XMLData());
}

std::unique_ptr<TClientDataSet> TKivService::CreateCommonClientDataSet()
{
    auto cds = std::make_unique<TClientDataSet>();
    const struct
    {
        // A field list local to this function; the size is the length for the string fields and 0
        // for the blob.
        const char16_t* name;
        TFieldType type;
        int size;
    } fields[] = {{u"F_COMMAND", ftString, 50},
                  {u"F_WORKERROOM", ftString, 20},
                  {u"F_ROOMNAME", ftString, 20},
                  {u"F_WORKERNAME", ftString, 200},
                  {u"F_TYPE", ftString, 20},
                  {u"F_GOODSNAME", ftString, 20},
                  {u"F_AMOUNT", ftFMTBcd, 8},
                  {u"F_MONEY", ftFMTBcd, 8},
                  {u"F_CHECKOUTID", ftString, 50},
                  {u"F_HANDBRANDID", ftString, 50},
                  {u"F_CONMESUMEID", ftString, 50},
                  {u"F_REMARK", ftString, 8000},
                  {u"F_CDS", ftBlob, 0}};
    // The definitions have to be in place before CreateDataSet, which builds the dataset from
    // them. The result has these fields and no rows.
    for (const auto& f : fields)
        cds->AddFieldDef(QString::fromUtf16(f.name), f.type, f.size);
    cds->CreateDataSet();
    return cds;
}

// Sets only the command and the value; the other members keep their defaults. CreateServiceAnswer
// is the reply to it.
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
    // This text tells the asker which program answered.
    message.Value = u"MainExe"_s;
    return message;
}

// Copies the parts of a decoded envelope that the handlers use; Guid, Source, Time, Ip and Edition
// are not carried over. Content is already plain text, since reading the envelope undid the
// Base64. The result is always true.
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

// Picks the values out by searching for quotes and angle brackets, with no XML parser, so text
// around the tag does no harm. If the quoted value is 7 and the enclosed text YWJj, Command
// becomes 7 and Info becomes abc. Errors are not raised but reported in Command, so callers must
// compare it before using Info.
TI2CodeData TKivService::I2CodeToData(const QString& text)
{
    const QString illegal = u"非法二维码数据"_s;
    TI2CodeData data;
    // Both the opening and the closing marker must be present; otherwise Info stays empty.
    if (!text.contains(u"<Kiv Command"_s) || !text.contains(u"</Kiv>"_s)) {
        data.Command = illegal;
        return data;
    }
    const qsizetype firstQuote = text.indexOf(u'"');
    const qsizetype secondQuote = firstQuote < 0 ? -1 : text.indexOf(u'"', firstQuote + 1);
    // Also covers missing quotes: without a second one the index is -1, so the test fails and
    // Command stays empty for the check at the end.
    if (secondQuote > firstQuote)
        data.Command = text.mid(firstQuote + 1, secondQuote - firstQuote - 1);
    if (firstQuote >= 0) {
        // The search for the closing bracket starts after the first quote, so an earlier bracket
        // in the text is passed over. Info is what lies between it and the next opening bracket.
        const qsizetype open = text.indexOf(u'>', firstQuote + 1);
        const qsizetype close = open < 0 ? -1 : text.indexOf(u'<', open + 1);
        if (open >= 0 && close > open)
            data.Info = Base64ToStr(text.mid(open + 1, close - open - 1));
    }
    // An empty command value counts as illegal too, though Info may already have been filled.
    if (data.Command.isEmpty())
        data.Command = illegal;
    return data;
}

// Splits Info at its first two commas only. 12,34,1 gives consume worker 12, worker 34 and a
// statistic card; 12 alone leaves the worker empty and the flag false.
TSatisfyCard TKivService::DecSatisfyCardBy2Code(const TI2CodeData& data)
{
    TSatisfyCard card;
    const qsizetype first = data.Info.indexOf(u',');
    const QString rest = first < 0 ? QString() : data.Info.mid(first + 1);
    card.ConsumeWorkerID = first < 0 ? data.Info : data.Info.left(first);
    const qsizetype second = rest.indexOf(u',');
    card.WorkerID = second < 0 ? rest : rest.left(second);
    const QString remainder = second < 0 ? QString() : rest.mid(second + 1);
    // Compares everything after the second comma, so 12,34,1,5 leaves 1,5 and the flag is false.
    card.IsStatisticCard = remainder == u"1";
    return card;
}

#include "dataset/ClientDataSet.h"
#include "relay/KivServiceDefineUnt.h"

#include "RelayTestSupport.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString kDecl = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>"_s;

QString doc(const QString& body)
{
    return kDecl + body;
}

// Runs a command line tool with the given input; empty when it is not there.
QByteArray runTool(const QString& program, const QStringList& args, const QByteArray& input,
                   int* exitCode = nullptr)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForStarted(5000))
        return {};
    p.write(input);
    p.closeWriteChannel();
    p.waitForFinished(10000);
    if (exitCode)
        *exitCode = p.exitCode();
    return p.readAllStandardOutput();
}

bool haveTool(const QString& name)
{
    return !QStandardPaths::findExecutable(name).isEmpty();
}

// xmllint's answer to an XPath expression over the document.
QString xpath(const QString& xml, const QString& expression)
{
    QTemporaryFile file;
    EXPECT_TRUE(file.open());
    file.write(xml.toUtf8());
    file.flush();
    return QString::fromUtf8(
        runTool(u"xmllint"_s, {u"--xpath"_s, expression, file.fileName()}, {})).trimmed();
}

TKivServiceData sampleEnvelope()
{
    TKivServiceData data;
    data.Command = KivServiceCommandSmartRemindData;
    data.Content = u"房间 A01 <呼叫> & \"结账\""_s;
    data.Source = TProjectType::MainEXE;
    data.Computer = u"前台01"_s;
    data.Printer = u"吧台打印机"_s;
    data.SoundDevice = u"扬声器"_s;
    data.PlaySyc = 3;
    data.PlayType = 2;
    data.IsNewInterface = true;
    data.Time = QTime(10, 20, 30);
    data.Ip = u"10.0.0.1"_s;
    data.Edition = u"9.1"_s;
    return data;
}

} // namespace

TEST(KivServiceEnvelope, EncodesDeclarationRootAndChildrenInOrder)
{
    const QString xml = TKivService::EncKivServiceData(sampleEnvelope());
    ASSERT_TRUE(xml.startsWith(kDecl + u"<KivServiceData><Command>17</Command><Content>"_s))
        << xml.toStdString();
    static const QRegularExpression order(
        u"^<\\?xml[^>]*\\?><KivServiceData><Command>17</Command><Content>[^<]+</Content>"
        "<Source>0</Source><Guid>\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-"
        "[0-9A-F]{12}\\}</Guid><Computer>前台01</Computer><Printer>吧台打印机</Printer>"
        "<SoundDevice>扬声器</SoundDevice><PlaySyc>3</PlaySyc><PlayType>2</PlayType>"
        "<IsNewInterface>-1</IsNewInterface></KivServiceData>$"_s);
    EXPECT_TRUE(order.match(TKivService::StrTrimLineBreak(xml)).hasMatch()) << xml.toStdString();
    EXPECT_FALSE(xml.contains(u"<Time"_s));
    EXPECT_FALSE(xml.contains(u"<Ip"_s));
    EXPECT_FALSE(xml.contains(u"<Edition"_s));
}

TEST(KivServiceEnvelope, EmptyFieldsAreEmptyElementsAndFalseIsZero)
{
    TKivServiceData data;
    data.Command = KivServiceCommandSmartRemindData;
    data.Content = TKivService::EncSmartRemindData({u"A01"_s, {}, {}, {}, SRTRoomState});
    const QString xml = TKivService::EncKivServiceData(data);
    EXPECT_TRUE(xml.contains(u"<Computer/><Printer/><SoundDevice/><PlaySyc>0</PlaySyc>"
                             "<PlayType>0</PlayType><IsNewInterface>0</IsNewInterface>"_s))
        << xml.toStdString();
}

TEST(KivServiceEnvelope, RoundTripsEveryWrittenField)
{
    const TKivServiceData in = sampleEnvelope();
    const TKivServiceData out = TKivService::DecKivServiceData(TKivService::EncKivServiceData(in));
    EXPECT_EQ(out.Command, in.Command);
    EXPECT_EQ(out.Content, in.Content);
    EXPECT_EQ(out.Source, in.Source);
    EXPECT_EQ(out.Computer, in.Computer);
    EXPECT_EQ(out.Printer, in.Printer);
    EXPECT_EQ(out.SoundDevice, in.SoundDevice);
    EXPECT_EQ(out.PlaySyc, in.PlaySyc);
    EXPECT_EQ(out.PlayType, in.PlayType);
    EXPECT_TRUE(out.IsNewInterface);
    EXPECT_FALSE(out.Guid.isNull());
    EXPECT_FALSE(out.Time.isValid());
    EXPECT_TRUE(out.Ip.isEmpty());
}

TEST(KivServiceEnvelope, EveryEncodingGetsANewGuid)
{
    TKivServiceData data = sampleEnvelope();
    data.Guid = QUuid::createUuid();
    const TKivServiceData a = TKivService::DecKivServiceData(TKivService::EncKivServiceData(data));
    const TKivServiceData b = TKivService::DecKivServiceData(TKivService::EncKivServiceData(data));
    EXPECT_NE(a.Guid, b.Guid);
    EXPECT_NE(a.Guid, data.Guid);
}

TEST(KivServiceEnvelope, AllThirtyTwoCommandsTravelAsTheirNumber)
{
    for (int n = 0; n < KivServiceCommandCount; ++n) {
        TKivServiceData data;
        data.Command = TKivServiceCommand(n);
        const QString xml = TKivService::EncKivServiceData(data);
        EXPECT_TRUE(xml.contains(u"<Command>%1</Command>"_s.arg(n)));
        EXPECT_EQ(TKivService::DecKivServiceData(xml).Command, TKivServiceCommand(n));
        EXPECT_FALSE(kivServiceCommandName(TKivServiceCommand(n)).isEmpty());
    }
    EXPECT_EQ(kivServiceCommandName(KivServiceCommandMainPromData), u"KivServiceCommandMainPromData");
}

TEST(KivServiceEnvelope, ReadsTheFieldsOnlyOthersWrite)
{
    const QString xml = u"<KivServiceData><Command>9</Command><Source>3</Source>"
                        "<Time>8:05:09</Time><Ip>192.168.1.9</Ip><Edition>2.0</Edition>"
                        "<IsNewInterface>True</IsNewInterface></KivServiceData>"_s;
    const TKivServiceData data = TKivService::DecKivServiceData(xml);
    EXPECT_EQ(data.Command, KivServiceCommandTTSData);
    EXPECT_EQ(data.Source, TProjectType::RestService);
    EXPECT_EQ(data.Time, QTime(8, 5, 9));
    EXPECT_EQ(data.Ip, u"192.168.1.9");
    EXPECT_EQ(data.Edition, u"2.0");
    EXPECT_TRUE(data.IsNewInterface);
    EXPECT_TRUE(data.Guid.isNull());
}

TEST(KivServiceEnvelope, OutOfRangeNumbersGiveInvalidKinds)
{
    const TKivServiceData data = TKivService::DecKivServiceData(
        u"<KivServiceData><Command>32</Command><Source>6</Source></KivServiceData>"_s);
    EXPECT_EQ(data.Command, KivServiceCommandInvalid);
    EXPECT_EQ(data.Source, TProjectType::Invalid);
    EXPECT_EQ(TKivService::DecKivServiceData(u"<K><Command>-1</Command></K>"_s).Command,
              KivServiceCommandInvalid);
}

TEST(KivServiceEnvelope, GuidIsTakenOnlyInItsBracedForm)
{
    struct Case
    {
        QString text;
        bool taken;
    };
    const QList<Case> cases = {
        {u"{0F8FAD5B-D9CB-469F-A165-70867728950E}"_s, true},
        {u"{0f8fad5b-d9cb-469f-a165-70867728950e}"_s, true},
        {u"0F8FAD5B-D9CB-469F-A165-70867728950E"_s, false},
        {u"{0F8FAD5B-D9CB-469F-A165-70867728950E"_s, false},
        {u"{0F8FAD5BXD9CB-469F-A165-70867728950E}"_s, false},
        {u""_s, false},
    };
    for (const Case& c : cases) {
        const TKivServiceData data = TKivService::DecKivServiceData(
            u"<KivServiceData><Guid>%1</Guid></KivServiceData>"_s.arg(c.text));
        EXPECT_EQ(!data.Guid.isNull(), c.taken) << c.text.toStdString();
        if (c.taken) {
            EXPECT_EQ(data.Guid.toString(QUuid::WithBraces).toUpper(), c.text.toUpper());
        }
    }
}

TEST(KivServiceEnvelope, IsNewInterfaceReadsNumbersAndWords)
{
    const QList<std::pair<QString, bool>> cases = {
        {u"0"_s, false}, {u"-1"_s, true}, {u"1"_s, true},     {u"7"_s, true},
        {u"true"_s, true}, {u"FALSE"_s, false}, {u"False"_s, false},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(TKivService::DecKivServiceData(
                      u"<D><IsNewInterface>%1</IsNewInterface></D>"_s.arg(text))
                      .IsNewInterface,
                  expected)
            << text.toStdString();
}

TEST(KivServiceEnvelope, ValuesThatDoNotConvertRaise)
{
    const QStringList bad = {
        u"<D><Command>abc</Command></D>"_s,   u"<D><Source>1.5</Source></D>"_s,
        u"<D><PlaySyc></PlaySyc></D>"_s,      u"<D><PlayType>x</PlayType></D>"_s,
        u"<D><IsNewInterface>yes</IsNewInterface></D>"_s, u"<D><Time>25:99</Time></D>"_s,
    };
    for (const QString& xml : bad)
        EXPECT_THROW(TKivService::DecKivServiceData(xml), EConvertError) << xml.toStdString();
}

TEST(KivServiceEnvelope, MalformedXmlRaises)
{
    for (const QString& xml : {u""_s, u"TestServer"_s, u"<KivServiceData><Command>1"_s,
                               u"<a></b>"_s, u"<a/><b/>"_s})
        EXPECT_THROW(TKivService::DecKivServiceData(xml), EXmlError) << xml.toStdString();
}

TEST(KivServiceEnvelope, XmllintAcceptsTheEnvelopeAndSeesItsValues)
{
    if (!haveTool(u"xmllint"_s))
        GTEST_SKIP() << "xmllint is not installed";
    const QString xml = TKivService::StrTrimLineBreak(
        TKivService::EncKivServiceData(sampleEnvelope()));
    EXPECT_EQ(xpath(xml, u"string(/KivServiceData/Computer)"_s), u"前台01");
    EXPECT_EQ(xpath(xml, u"string(/KivServiceData/Command)"_s), u"17");
    EXPECT_EQ(xpath(xml, u"count(/KivServiceData/*)"_s), u"10");
    EXPECT_EQ(xpath(xml, u"name(/KivServiceData/*[4])"_s), u"Guid");
}

TEST(KivServiceBase64, MatchesTheBase64ToolOnTheUtf8Bytes)
{
    if (!haveTool(u"base64"_s))
        GTEST_SKIP() << "base64 is not installed";
    const QString text = u"技师 008 号请到 A01 房间上钟,项目:足疗 (90分钟) "
                         "——再来一段让它超过五十七个字节的长文本"_s;
    ASSERT_GT(text.toUtf8().size(), 57);
    const QString ours = TKivService::StrToBase64(text);
    EXPECT_TRUE(ours.contains(u"\r\n"_s));
    for (const QString& line : ours.split(u"\r\n"_s))
        EXPECT_LE(line.size(), 76);
    const QByteArray tool = runTool(u"base64"_s, {u"-w"_s, u"76"_s}, text.toUtf8());
    EXPECT_EQ(ours, QString::fromLatin1(tool).trimmed().replace(u"\n"_s, u"\r\n"_s));
    int exit = -1;
    const QByteArray decoded =
        runTool(u"base64"_s, {u"-d"_s}, TKivService::StrTrimLineBreak(ours).toLatin1(), &exit);
    EXPECT_EQ(exit, 0);
    EXPECT_EQ(QString::fromUtf8(decoded), text);
}

TEST(KivServiceBase64, ContentSurvivesTheWireWithoutLineBreaks)
{
    TKivServiceData data;
    data.Command = KivServiceCommandTTS;
    data.Content = u"请 1 号技师到 302 房间,这段文字长到 Base64 里一定有换行。"_s.repeated(3);
    const QString wire = TKivService::StrTrimLineBreak(TKivService::EncKivServiceData(data));
    EXPECT_FALSE(wire.contains(u'\n'));
    EXPECT_EQ(TKivService::DecKivServiceData(wire).Content, data.Content);
    EXPECT_EQ(TKivService::Base64ToStr(TKivService::StrToBase64(data.Content)), data.Content);
    EXPECT_EQ(TKivService::StrToBase64({}), u"");
}

TEST(KivServiceHelpers, StrTrimLineBreakRemovesEveryControlUpToThirteen)
{
    QString text = u"a"_s;
    for (char16_t c = 0; c <= 13; ++c)
        text += QChar(c) + u"x"_s;
    text += QChar(14) + u" 中 "_s;
    EXPECT_EQ(TKivService::StrTrimLineBreak(text), u"axxxxxxxxxxxxxx"_s + QChar(14) + u" 中 "_s);
}

TEST(KivServiceHelpers, CheckStrIsXml)
{
    const QList<std::pair<QString, bool>> cases = {
        {u"<a/>"_s, true},
        {kDecl + u"<KivServiceData></KivServiceData>"_s, true},
        {u"<a><b>1</b></a>"_s, true},
        {u""_s, false},
        {u"TestServer"_s, false},
        {u"<a>"_s, false},
        {u"<a></a>junk"_s, false},
        {kDecl, false},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(TKivService::CheckStrIsXML(text), expected) << text.toStdString();
}

TEST(KivServiceHelpers, ServiceQuestionAndAnswerAndNewInterfaceFields)
{
    EXPECT_EQ(TKivService::CreateServiceQuestion().Command, KivServiceCommandQuestion);
    EXPECT_EQ(TKivService::CreateServiceQuestion().Value, u"WHOISKIV");
    EXPECT_EQ(TKivService::CreateServiceAnswer().Command, KivServiceCommandAnswer);
    EXPECT_EQ(TKivService::CreateServiceAnswer().Value, u"MainExe");

    TKivServiceMessage message;
    EXPECT_TRUE(TKivService::DecKivServiceMessageNewInterfaceFileds(sampleEnvelope(), message));
    EXPECT_EQ(message.Command, KivServiceCommandSmartRemindData);
    EXPECT_EQ(message.Value, sampleEnvelope().Content);
    EXPECT_EQ(message.SoundDevice, u"扬声器");
    EXPECT_EQ(message.PlaySyc, 3);
    EXPECT_TRUE(message.IsNewInterface);
}

TEST(KivServicePayloads, SpecialCharactersAreWrittenAsEntitiesAndReadBack)
{
    const QString value = u"a<b & c>d \"e\" 'f'"_s;
    const QString xml = TKivService::EncWorkerCall(value, u"1\r\n2"_s);
    EXPECT_EQ(xml, doc(u"<WorkerCallData><Info>a&lt;b &amp; c&gt;d &quot;e&quot; "
                          "&apos;f&apos;</Info><WorkerRoomID>1\n2</WorkerRoomID>"
                          "</WorkerCallData>"_s));
    const TWorkerCall back = TKivService::DecWorkerCall(xml);
    EXPECT_EQ(back.Info, value);
    EXPECT_EQ(back.WorkerRoomID, u"1\n2");
}

TEST(KivServicePayloads, DocumentsHaveTheirRootsAndElementOrder)
{
    const QList<std::pair<QString, QString>> cases = {
        {TKivService::EncTTSData(u"008"_s, u"A01"_s, u"足疗"_s, u"点钟"_s),
         u"<TTSData><WorkerID>008</WorkerID><RoomShowID>A01</RoomShowID>"
         "<GoodsName>足疗</GoodsName><ClockState>点钟</ClockState></TTSData>"_s},
        {TKivService::EncXunLingRemindData({u"R1"_s, u"派工技师"_s, u"F"_s, -2}),
         u"<XunLingRemindData><RoomID>R1</RoomID><TypeName>派工技师</TypeName>"
         "<TypeValue>F</TypeValue><CancelFlag>-2</CancelFlag></XunLingRemindData>"_s},
        {TKivService::EncSmartRemindData({u"F1"_s, u"R1"_s, u"W1"_s, u"V"_s, SRTRoomState}),
         u"<SmartRemindData><ForwardRoomID>F1</ForwardRoomID><RoomID>R1</RoomID>"
         "<WorkerID>W1</WorkerID><Value>V</Value><RemindType>SRTRoomState</RemindType>"
         "</SmartRemindData>"_s},
        {TKivService::EncMainPromData({u"请结账"_s, u"C1"_s, u"'a','b'"_s, MPTNoticePrint}),
         u"<MainPromData><Value>请结账</Value><CheckoutId>C1</CheckoutId>"
         "<ReceiveIds>&apos;a&apos;,&apos;b&apos;</ReceiveIds>"
         "<MainPromType>MPTNoticePrint</MainPromType></MainPromData>"_s},
        {TKivService::EncTeaPrintXMLStr(u"R1"_s, u"H1"_s, u"清水"_s, u"P1"_s, 2, u"W1"_s, {}),
         u"<TeaData><RoomID>R1</RoomID><HandBrandID>H1</HandBrandID><GoodsName>清水</GoodsName>"
         "<Amount>2</Amount><Printer>P1</Printer><WorkerID>W1</WorkerID><Remark/></TeaData>"_s},
        {TKivService::EncConsumeSpicePrintXMLStr(u"R1"_s, u"药水"_s, u"P1"_s, 3, u"W1"_s,
                                                 u"H1"_s, u"2026-01-02 10:00"_s),
         u"<ConsumeSpiceData><RoomID>R1</RoomID><GoodsName>药水</GoodsName><Amount>3</Amount>"
         "<Printer>P1</Printer><WorkerID>W1</WorkerID><HandBrandID>H1</HandBrandID>"
         "<EndDateTime>2026-01-02 10:00</EndDateTime></ConsumeSpiceData>"_s},
        {TKivService::EncCheckOut(u"C1"_s, u"R1"_s, u"H1"_s),
         u"<CheckOutDataRoot><CheckOutID>C1</CheckOutID><RoomID>R1</RoomID>"
         "<HandBrandID>H1</HandBrandID></CheckOutDataRoot>"_s},
        {TKivService::EncSatisfyCard({u"A01"_s, u"CW1"_s, u"008"_s, u"足疗"_s, u"H1"_s,
                                      u"1"_s, true}),
         u"<t><R>A01</R><C>CW1</C><W>008</W><G>足疗</G><H>H1</H><S>1</S></t>"_s},
    };
    for (const auto& [xml, body] : cases)
        EXPECT_EQ(xml, doc(body));
}

TEST(KivServicePayloads, DecodersReadTheirDocumentsBack)
{
    const TTTSData tts =
        TKivService::DecTTSData(TKivService::EncTTSData(u"008"_s, u"A01"_s, u"足疗"_s, {}));
    EXPECT_EQ(tts.WorkerID, u"008");
    EXPECT_EQ(tts.RoomShowID, u"A01");
    EXPECT_EQ(tts.GoodName, u"足疗");
    EXPECT_TRUE(tts.ClockState.isEmpty());

    const TSmartRemindData smart = TKivService::DecSmartRemindData(
        TKivService::EncSmartRemindData({u"F1"_s, u"R1"_s, u"W1"_s, u"V"_s, SRTDoorCard}));
    EXPECT_EQ(smart.ForwardRoomID, u"F1");
    EXPECT_EQ(smart.RemindType, SRTDoorCard);

    const TMainPromData prom = TKivService::DecMainPromData(
        TKivService::EncMainPromData({u"v"_s, u"C9"_s, u"r"_s, MPTNoticeCheckout}));
    EXPECT_EQ(prom.CheckoutId, u"C9");
    EXPECT_EQ(prom.MainPromType, MPTNoticeCheckout);

    ScopedFixedClock clock(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));
    const TTeaPrint tea = TKivService::DecTeaPrintXMLStr(
        TKivService::EncTeaPrintXMLStr(u"R1"_s, u"H1"_s, u"茶"_s, u"P"_s, 4, u"W"_s, u"少糖"_s));
    EXPECT_EQ(tea.Amount, 4);
    EXPECT_EQ(tea.Remark, u"少糖");
    EXPECT_EQ(tea.Time, Clock::now());

    const TConsumeSpicePrint spice = TKivService::DecConsumeSpicePrintXMLStr(
        TKivService::EncConsumeSpicePrintXMLStr(u"R"_s, u"G"_s, u"P"_s, 7, u"W"_s, u"H"_s,
                                                u"E"_s));
    EXPECT_EQ(spice.Amount, 7);
    EXPECT_EQ(spice.EndDateTime, u"E");
    EXPECT_EQ(spice.Time, Clock::now());

    const TSevicePrintCheckOutData checkout =
        TKivService::DecCheckOut(TKivService::EncCheckOut(u"C"_s, u"R"_s, u"H"_s));
    EXPECT_EQ(checkout.CheckOutID, u"C");
    EXPECT_EQ(checkout.HandBrandID, u"H");

    const TSatisfyCard card = TKivService::DecSatisfyCard(TKivService::EncSatisfyCard(
        {u"A01"_s, u"CW"_s, u"W"_s, u"G"_s, u"H"_s, u"S"_s, true}));
    EXPECT_EQ(card.RoomName, u"A01");
    EXPECT_EQ(card.StatisticState, u"S");
    EXPECT_FALSE(card.IsStatisticCard);
}

TEST(KivServicePayloads, DecodersIgnoreUnknownElementsAndRootNames)
{
    const TTTSData data = TKivService::DecTTSData(
        u"<Other><Extra>1</Extra><workerid>x</workerid><WorkerID>9</WorkerID></Other>"_s);
    EXPECT_EQ(data.WorkerID, u"9");
    EXPECT_TRUE(data.RoomShowID.isEmpty());
}

TEST(KivServicePayloads, UnknownKindNamesAndBadCancelFlags)
{
    EXPECT_EQ(TKivService::DecSmartRemindData(
                  u"<S><RemindType>SRTNothing</RemindType></S>"_s).RemindType,
              SRTInvalid);
    EXPECT_EQ(TKivService::DecMainPromData(u"<M><MainPromType>2</MainPromType></M>"_s)
                  .MainPromType,
              MPTInvalid);
    EXPECT_EQ(TKivService::DecXunLingRemindData(u"<X><CancelFlag>a</CancelFlag></X>"_s)
                  .CancelFlag,
              0);
    EXPECT_EQ(TKivService::DecXunLingRemindData(u"<X><RoomID>1</RoomID></X>"_s).CancelFlag, 0);
    EXPECT_EQ(TKivService::DecXunLingRemindData(u"<X><CancelFlag>1</CancelFlag></X>"_s)
                  .CancelFlag,
              1);
    EXPECT_THROW(TKivService::DecTeaPrintXMLStr(u"<T><Amount>x</Amount></T>"_s), EConvertError);
    EXPECT_TRUE(smartRemindTypeName(SRTInvalid).isEmpty());
    EXPECT_EQ(smartRemindTypeName(SRTCallMemberByPlateNumber), u"SRTCallMemberByPlateNumber");
}

TEST(KivServicePayloads, ItemCheckTicketWithOptionalFields)
{
    TRelayTable cds({u"F_ENTERDATETIME"_s, u"F_SHOWWORKERID"_s, u"F_GOODNAME"_s,
                     u"F_CLOCKTYPE"_s, u"F_AMOUNT"_s, u"F_DEDUCT"_s, u"F_ROOMSHOWID"_s,
                     u"F_ISOVERTIME"_s, u"f_enddatetime"_s});
    cds.appendRow({u"2026-01-02 10:00:00"_s, u"008"_s, u"足疗"_s, u"点钟"_s, u"1"_s,
                   u"38.5"_s, u"A01"_s, u"1"_s, {}});
    cds.appendRow({u"2026-01-02 11:00:00"_s, u"009"_s, u"按摩"_s, u"排钟"_s, u"2"_s, u"0"_s,
                   u"A02"_s, u"0"_s, u"12:00"_s});
    const QString xml = TKivService::EncWorkerReportPrint(cds, u"2"_s);
    EXPECT_TRUE(xml.startsWith(
        kDecl + u"<GPRoot><R><GPDt>2026-01-02 10:00:00</GPDt><GPWid>008</GPWid>"
                "<GPGn>足疗</GPGn><GPCt>点钟</GPCt><GPDa>1</GPDa><GPde>38.5</GPde>"
                "<GPRID>A01</GPRID><GPDd/><GPOc>1</GPOc><Hand>2</Hand></R>"_s))
        << xml.toStdString();

    const TRelayTable back = TKivService::DecWorkerReportPrint(xml);
    ASSERT_EQ(back.rowCount(), 2);
    EXPECT_EQ(back.value(0, u"F_WORKERID"_s), u"008");
    EXPECT_EQ(back.value(0, u"F_DATETIME"_s), u"2026-01-02 10:00:00");
    EXPECT_EQ(back.value(0, u"F_ISOVERTIME"_s), u"加班");
    EXPECT_EQ(back.value(1, u"F_ISOVERTIME"_s), u"正常");
    EXPECT_EQ(back.value(1, u"F_IsHand"_s), u"2");
    EXPECT_EQ(back.value(1, u"f_enddatetime"_s), u"12:00");
    EXPECT_TRUE(back.value(1, u"F_CONSUMEID"_s).isEmpty());
    EXPECT_TRUE(back.hasField(u"F_MINISTERID"_s));

    TRelayTable withCount({u"F_ENTERDATETIME"_s, u"F_SHOWWORKERID"_s, u"F_GOODNAME"_s,
                           u"F_CLOCKTYPE"_s, u"F_AMOUNT"_s, u"F_DEDUCT"_s, u"F_PRINTCOUNT"_s});
    withCount.appendRow({u"d"_s, u"w"_s, u"g"_s, u"c"_s, u"1"_s, u"0"_s, u"5"_s});
    EXPECT_TRUE(TKivService::EncWorkerReportPrint(withCount, u"2"_s).contains(u"<Hand>5</Hand>"_s));
    TRelayTable missing({u"F_SHOWWORKERID"_s});
    missing.appendRow({u"w"_s});
    EXPECT_THROW(TKivService::EncWorkerReportPrint(missing, {}), EDatabaseError);
}

TEST(KivServicePayloads, ClientListLeavesOutDisconnectedClients)
{
    TRelayTable cds({u"F_PEERADDR"_s, u"F_CLIENTTYPE"_s, u"F_ConnectTime"_s, u"F_PEERPORT"_s,
                     u"F_RCVDCNT"_s, u"F_HANDLE"_s, u"F_DisconnectTime"_s});
    cds.appendRow({u"10.0.0.2"_s, u"MainEXE"_s, u"10:00"_s, u"50000"_s, u"12"_s, u"7"_s, {}});
    cds.appendRow({u"10.0.0.3"_s, u"MainEXE"_s, u"10:01"_s, u"50001"_s, u"1"_s, u"8"_s,
                   u"10:05"_s});
    const QString xml = TKivService::EncOnLineList(cds);
    EXPECT_EQ(xml, doc(u"<OnlineData><Data><IP>10.0.0.2</IP><Type>MainEXE</Type>"
                          "<Time>10:00</Time><Prot>50000</Prot><Package>12</Package><ID>7</ID>"
                          "</Data></OnlineData>"_s));
    TRelayTable back;
    TKivService::DecOnlineList(back, xml);
    ASSERT_EQ(back.rowCount(), 1);
    EXPECT_EQ(back.value(0, u"F_PEERPORT"_s), u"50000");
    EXPECT_EQ(back.value(0, u"F_CLIENTTYPE"_s), u"MainEXE");
    EXPECT_THROW(TKivService::DecOnlineList(back, u"<O><Data><Prot>x</Prot></Data></O>"_s),
                 EConvertError);
}

TEST(KivServicePayloads, OnlineTicketsAreCompactJsonInFieldOrder)
{
    TOnlineConsumePrint pay;
    pay.RoomName = u"A01"_s;
    pay.PayMoney = u"12.50"_s;
    pay.OrderVersion = 3;
    pay.KivUserID = u"u\"1"_s;
    EXPECT_EQ(TKivService::EncOnlineConsumePrint(pay),
              u"{\"RoomName\":\"A01\",\"PayType\":\"\",\"PayMoney\":\"12.50\",\"TradeNo\":\"\","
              "\"Printer\":\"\",\"PaidTradeNo\":\"\",\"ReceiveID\":\"\",\"OrderVersion\":3,"
              "\"ShopCode\":\"\",\"CRMID\":\"\",\"KivUserID\":\"u\\\"1\"}"_s);
    TOnlineRoomCallPrint call{u"A01"_s, u"呼叫服务员"_s, u"9"_s, u"P"_s, u"S"_s, u"C"_s, u"K"_s};
    EXPECT_EQ(TKivService::EncOnlineRoomCallPrint(call),
              u"{\"RoomName\":\"A01\",\"CallType\":\"呼叫服务员\",\"CallID\":\"9\","
              "\"Printer\":\"P\",\"ShopCode\":\"S\",\"CRMID\":\"C\",\"KivUserID\":\"K\"}"_s);
}

TEST(KivServiceQrCode, ReadsSatisfactionCardQrText)
{
    const QString info = TKivService::StrToBase64(u"CW1,008,1"_s);
    const TI2CodeData data =
        TKivService::I2CodeToData(u"<Kiv Command=\"SatisfyCard\">%1</Kiv>"_s.arg(info));
    EXPECT_EQ(data.Command, u"SatisfyCard");
    EXPECT_EQ(data.Info, u"CW1,008,1");

    for (const QString& bad : {u"SatisfyCard"_s, u"<Kiv Command=\"\">abc</Kiv>"_s,
                               u"<Kiv Command=\"SatisfyCard\">abc"_s, u""_s}) {
        const TI2CodeData d = TKivService::I2CodeToData(bad);
        EXPECT_EQ(d.Command, u"非法二维码数据") << bad.toStdString();
    }
}

TEST(KivServiceQrCode, SatisfactionCardInfoSplitsAtCommas)
{
    struct Case
    {
        QString info;
        QString consumeWorker;
        QString worker;
        bool statistic;
    };
    const QList<Case> cases = {
        {u"CW1,008,1"_s, u"CW1"_s, u"008"_s, true},
        {u"CW1,008,0"_s, u"CW1"_s, u"008"_s, false},
        {u"CW1,008,1,x"_s, u"CW1"_s, u"008"_s, false},
        {u"CW1,008"_s, u"CW1"_s, u"008"_s, false},
        {u"CW1"_s, u"CW1"_s, u""_s, false},
    };
    for (const Case& c : cases) {
        TI2CodeData data{u"SatisfyCard"_s, c.info};
        const TSatisfyCard card = TKivService::DecSatisfyCardBy2Code(data);
        EXPECT_EQ(card.ConsumeWorkerID, c.consumeWorker) << c.info.toStdString();
        EXPECT_EQ(card.WorkerID, c.worker) << c.info.toStdString();
        EXPECT_EQ(card.IsStatisticCard, c.statistic) << c.info.toStdString();
    }
}

// The relay's dataset helpers: the common row's layout, and a dataset through its XML packet
// and back with its pending rows merged.
TEST(KivServiceDataSets, TheCommonRowAndTheXmlPacketBothWays)
{
    const std::unique_ptr<TClientDataSet> common = TKivService::CreateCommonClientDataSet();
    ASSERT_TRUE(common->Active());
    EXPECT_TRUE(common->IsEmpty());
    QStringList names;
    for (int i = 0; i < common->FieldCount(); ++i)
        names << common->Field(i)->FieldName();
    EXPECT_EQ(names, (QStringList{u"F_COMMAND"_s, u"F_WORKERROOM"_s, u"F_ROOMNAME"_s,
                                  u"F_WORKERNAME"_s, u"F_TYPE"_s, u"F_GOODSNAME"_s, u"F_AMOUNT"_s,
                                  u"F_MONEY"_s, u"F_CHECKOUTID"_s, u"F_HANDBRANDID"_s,
                                  u"F_CONMESUMEID"_s, u"F_REMARK"_s, u"F_CDS"_s}));
    EXPECT_EQ(common->FieldByName(u"F_REMARK"_s)->Def().Size, 8000);

    common->Append();
    common->FieldByName(u"F_COMMAND"_s)->SetAsString(u"结账"_s);
    common->FieldByName(u"F_MONEY"_s)->SetAsCurrency(*Currency::parse(u"12.5"));
    common->Post();
    const QString xml = TKivService::CreateXMLByDataSet(*common);
    EXPECT_EQ(common->ChangeCount(), 0);
    EXPECT_TRUE(TKivService::CheckStrIsXML(xml));
    const std::unique_ptr<TClientDataSet> back = TKivService::XMLToDataSet(xml);
    ASSERT_EQ(back->RecordCount(), 1);
    EXPECT_EQ(back->FieldByName(u"F_COMMAND"_s)->AsString(), u"结账"_s);
    EXPECT_EQ(back->FieldByName(u"F_MONEY"_s)->AsCurrency(), *Currency::parse(u"12.5"));
    EXPECT_ANY_THROW(TKivService::XMLToDataSet(u"<a>no packet</a>"_s));
}

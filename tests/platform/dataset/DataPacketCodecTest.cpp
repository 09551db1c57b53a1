#include "DataSetTestUtil.h"

#include "Exception.h"
#include "dataset/DataPacketCodec.h"
#include "dataset/FieldValue.h"

#include <QTemporaryDir>

#include <limits>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Every field kind, a null, an empty text, and each kind of pending change.
std::unique_ptr<TClientDataSet> richDataSet()
{
    auto ds = makeDataSet(
        u"F_ID S10*, F_NAME W10, F_N I, F_S I16, F_L I64, F_B BOOL, F_F F, F_C C, F_D N9.2, F_P N9.5, "
        u"F_DT DT, F_DA D, F_TI T, F_BLOB B, F_MEMO M {memo}"_s);
    auto row = [&](const QString& id) {
        ds->Append();
        ds->FieldByName(u"F_ID")->SetAsString(id);
        ds->FieldByName(u"F_NAME")->SetAsString(u"张\"<&>'"_s);
        ds->FieldByName(u"F_N")->SetAsInteger(-7);
        ds->FieldByName(u"F_S")->SetAsInteger(3);
        ds->FieldByName(u"F_L")->SetAsLargeInt(1LL << 40);
        ds->FieldByName(u"F_B")->SetAsBoolean(true);
        ds->FieldByName(u"F_F")->SetAsFloat(0.1);
        ds->FieldByName(u"F_C")->SetAsString(u"-12.3456"_s);
        ds->FieldByName(u"F_D")->SetAsString(u"1234.5"_s);
        ds->FieldByName(u"F_P")->SetAsString(u"0.00001"_s);
        ds->FieldByName(u"F_DT")->SetAsString(u"2024-02-29 23:59:58"_s);
        ds->FieldByName(u"F_DA")->SetAsString(u"1899-12-29"_s);
        ds->FieldByName(u"F_TI")->SetAsString(u"06:00:00"_s);
        ds->FieldByName(u"F_BLOB")->SetAsBytes(QByteArray("\x00\xff\x10", 3));
        ds->FieldByName(u"F_MEMO")->SetAsString(QString());
        ds->Post();
    };
    row(u"A"_s);
    row(u"B"_s);
    row(u"C"_s);
    appendRow(*ds, {{u"F_ID", u"nulls"}});
    ds->MergeChangeLog();
    ds->First();
    ds->Edit();
    ds->FieldByName(u"F_N")->SetAsInteger(8);
    ds->FieldByName(u"F_NAME")->Clear();
    ds->Post();
    ds->Next();
    ds->Delete();
    appendRow(*ds, {{u"F_ID", u"new"}, {u"F_C", Currency(5)}});
    return ds;
}

TEST(DataPacketCodecTest, BinaryAndXmlKeepRowsFieldsAndChangeLog)
{
    auto ds = richDataSet();
    const auto packet = ds->DataPacketPtr();
    for (const bool xml : {false, true}) {
        SCOPED_TRACE(xml);
        const auto back = xml ? DataPacketCodec::decodeXml(DataPacketCodec::encodeXml(*packet))
                              : DataPacketCodec::decode(DataPacketCodec::encode(*packet));
        EXPECT_EQ(*back, *packet);
        TClientDataSet loaded;
        loaded.SetData(OleVariant(back));
        EXPECT_EQ(loaded.RecordCount(), 4);
        EXPECT_EQ(loaded.ChangeCount(), 3);
        EXPECT_EQ(*loaded.Delta().packet(), *ds->Delta().packet());
        loaded.First();
        EXPECT_EQ(loaded.FieldByName(u"F_N")->OldValue(), OleVariant(-7));
        EXPECT_TRUE(loaded.FieldByName(u"F_NAME")->IsNull());
        loaded.Next();
        EXPECT_EQ(loaded.FieldByName(u"F_NAME")->AsString(), u"张\"<&>'"_s);
        EXPECT_FALSE(loaded.FieldByName(u"F_MEMO")->IsNull());
        EXPECT_EQ(loaded.FieldByName(u"F_MEMO")->JsonName(), u"memo"_s);
        EXPECT_EQ(loaded.FieldByName(u"F_DA")->AsString(), u"1899-12-29"_s);
    }
    const auto delta = ds->Delta().packet();
    EXPECT_EQ(*DataPacketCodec::decodeXml(DataPacketCodec::encodeXml(*delta)), *delta);
}

// Texts as the wire carries them: plain ASCII without the encoder, the rest as UTF-8, and a
// column's repeated texts read back as one shared string, each cell still its own value.
TEST(DataPacketCodecTest, TextsOfEveryKindReadBackAsTheyWereWritten)
{
    const QString texts[] = {u"001"_s, u""_s, u"abc"_s, u"张三"_s, u"a张"_s, u"\U0001F600x"_s,
                             QString(70, u'x'), QString(40, u'王'), u"001"_s, u"\x7f"_s,
                             u"\x80"_s, u"K1"_s, u"K2"_s, u"K3"_s, u"K4"_s, u"K5"_s, u"K6"_s,
                             u"K7"_s, u"K8"_s, u"K9"_s, u"001"_s, u"abc"_s};
    auto ds = makeDataSet(u"F_N I, F_S M, F_W W200"_s);
    int n = 0;
    for (const QString& t : texts)
        appendRow(*ds, {{u"F_N", ++n}, {u"F_S", t}, {u"F_W", t}});
    appendRow(*ds, {{u"F_N", ++n}}); // nulls
    const auto packet = ds->DataPacketPtr();
    const auto back = DataPacketCodec::decode(DataPacketCodec::encode(*packet));
    ASSERT_EQ(*back, *packet);
    for (int r = 0; r < int(std::size(texts)); ++r)
        for (int f : {1, 2}) {
            EXPECT_EQ(back->value(r, f).toString(), texts[r]) << r;
            EXPECT_EQ(back->cellState(r, f), dataset::CellState::Value) << r;
        }
    EXPECT_TRUE(back->isNull(int(std::size(texts)), 1));
}

// Bytes on the wire that are not plain UTF-8 of one- to three-byte characters (a packet from
// another writer, or damaged) read exactly as QString::fromUtf8 reads them, and so do the
// texts beside them.
TEST(DataPacketCodecTest, AnyBytesOfATextReadAsQStringReadsThem)
{
    const QByteArray cases[] = {
        "\xEF\xBB\xBF" "abc", "abc\xEF\xBB\xBF", "\xC0\x80", "\xC1\xBF", "\xE0\x80\x80", "\xE0\x9F\xBF",
        "\xED\xA0\x80", "\xED\xBF\xBF", "\xF0\x9F\x98\x80", "\xF4\x90\x80\x80", "\xE5\xBC", "\xE5\xBCx",
        "\xE5x\xA0", "\x80", "\xBF" "abc", "\xFF", "\xFE", "abcdefgh\xE5\xBC\xA0",
        "abcdefg\xE5\xBC\xA0xyzabcdefgh", "\xC3\xA9", "\xDF\xBF", "\xE0\xA0\x80", "\xEF\xBF\xBF",
        "\xEE\x80\x80", "\xED\x9F\xBF", QByteArray("a\0b", 3), QByteArray(100, 'z') + "\xC3"};
    for (const QByteArray& bytes : cases) {
        SCOPED_TRACE(bytes.toHex().constData());
        // A text of the same length as a placeholder, put in its place on the wire.
        auto ds = makeDataSet(u"F_S M, F_T S20"_s);
        const QString mark(bytes.size(), u'q');
        appendRow(*ds, {{u"F_S", u"before"}, {u"F_T", u"001"}});
        appendRow(*ds, {{u"F_S", mark}, {u"F_T", u"001"}});
        appendRow(*ds, {{u"F_S", u"after"}, {u"F_T", u"002"}});
        QByteArray wire = DataPacketCodec::encode(*ds->DataPacketPtr());
        const qsizetype at = wire.indexOf(mark.toLatin1());
        ASSERT_GT(at, 0);
        wire.replace(at, bytes.size(), bytes);
        const auto back = DataPacketCodec::decode(wire);
        EXPECT_EQ(back->value(1, 0).toString(), QString::fromUtf8(bytes));
        EXPECT_EQ(back->value(0, 0).toString(), u"before"_s);
        EXPECT_EQ(back->value(2, 0).toString(), u"after"_s);
        EXPECT_EQ(back->value(1, 1).toString(), u"001"_s);
    }
}

// The texts of a packet read back are values of their own: changing, growing or keeping one
// (while its packet and neighbours live, or after they are gone) leaves every other as read.
TEST(DataPacketCodecTest, TextsReadTogetherStayValuesOfTheirOwn)
{
    auto ds = makeDataSet(u"F_K S20, F_N W20"_s);
    ds->SetLogChanges(false);
    const int rows = 3000;
    for (int i = 0; i < rows; ++i)
        appendRow(*ds, {{u"F_K", u"K%1"_s.arg(i)}, {u"F_N", u"王%1"_s.arg(i)}});
    auto back = DataPacketCodec::decode(DataPacketCodec::encode(*ds->DataPacketPtr()));
    auto text = [&](int r, int f) { return back->value(r, f).toString(); };
    QString a = text(10, 0), b = text(11, 0), c = text(12, 0), d = text(13, 0);
    QString e = text(500, 1), f = text(501, 1);
    a += u"!"_s;
    b.replace(0, 1, u"Z"_s);
    c.resize(1);
    e.prepend(u"前"_s);
    EXPECT_EQ(a, u"K10!"_s);
    EXPECT_EQ(b, u"Z11"_s);
    EXPECT_EQ(c, u"K"_s);
    EXPECT_EQ(e, u"前王500"_s);
    for (int r : {9, 10, 11, 12, 13, 14})
        EXPECT_EQ(text(r, 0), u"K%1"_s.arg(r));
    EXPECT_EQ(text(500, 1), u"王500"_s);
    EXPECT_EQ(text(501, 1), u"王501"_s);
    // A dataset loaded from the packet changes its own copy only.
    TClientDataSet loaded;
    loaded.SetData(OleVariant(back));
    loaded.SetRecNo(13);
    loaded.Edit();
    loaded.FieldByName(u"F_K")->SetAsString(loaded.FieldByName(u"F_K")->AsString() + u"x"_s);
    loaded.Post();
    EXPECT_EQ(loaded.FieldByName(u"F_K")->AsString(), u"K12x"_s);
    EXPECT_EQ(text(12, 0), u"K12"_s);
    // The packet and the dataset gone, the texts kept go on, and grow, on their own.
    loaded.Close();
    back.reset();
    const QString long1(300, u'长');
    d += long1;
    f.append(u"甲乙"_s);
    EXPECT_EQ(d, u"K13"_s + long1);
    EXPECT_EQ(f, u"王501甲乙"_s);
    EXPECT_EQ(e, u"前王500"_s);
    d.squeeze();
    d.truncate(2);
    d.squeeze();
    EXPECT_EQ(d, u"K1"_s);
}

// The values at the very edge of what each field holds read back, and so do columns of
// more distinct texts than the reader keeps to share repeats, in whatever order they come.
TEST(DataPacketCodecTest, EdgeValuesAndColumnsOfManyDistinctTextsReadBack)
{
    auto ds = makeDataSet(u"F_N I, F_S I16, F_B BOOL, F_D N9.2, F_DT DT, F_F F, F_K S20, F_R S20, F_W W20"_s);
    ds->SetLogChanges(false);
    const int rows = 5000;
    for (int i = 0; i < rows; ++i) {
        const bool high = i % 2 == 0;
        ds->Append();
        ds->FieldByName(u"F_N")->SetAsInteger(high ? std::numeric_limits<qint32>::max()
                                                   : std::numeric_limits<qint32>::min());
        ds->FieldByName(u"F_S")->SetAsInteger(high ? 32767 : -32768);
        ds->FieldByName(u"F_B")->SetAsBoolean(high);
        ds->FieldByName(u"F_D")->SetAsString(high ? u"9999999.99"_s : u"-9999999.99"_s);
        ds->FieldByName(u"F_DT")->SetAsString(high ? u"9999-12-31 23:59:59"_s : u"0001-01-01"_s);
        ds->FieldByName(u"F_F")->SetAsFloat(high ? std::numeric_limits<double>::max()
                                                 : -std::numeric_limits<double>::max());
        if (i % 7 == 3)
            ds->FieldByName(u"F_K")->SetAsString(QString());
        else if (i % 7 != 5)
            ds->FieldByName(u"F_K")->SetAsString(u"K%1"_s.arg(i));
        ds->FieldByName(u"F_R")->SetAsString(u"R%1"_s.arg(i % 1500)); // repeats, more than a table
        // Repeats first, then new texts past what the table holds.
        ds->FieldByName(u"F_W")->SetAsString(u"王%1"_s.arg(i < 2000 ? i % 600 : i));
        ds->Post();
    }
    const auto packet = ds->DataPacketPtr();
    const auto back = DataPacketCodec::decode(DataPacketCodec::encode(*packet));
    ASSERT_EQ(*back, *packet);
    for (int r : {0, 1, 3, 5, 601, 1023, 1024, 1500, 2000, 2424, 2425, 3000, 4999}) {
        EXPECT_EQ(back->value(r, 6).toString(), packet->value(r, 6).toString()) << r;
        EXPECT_EQ(back->cellState(r, 6), packet->cellState(r, 6)) << r;
        EXPECT_EQ(back->value(r, 7).toString(), u"R%1"_s.arg(r % 1500)) << r;
        EXPECT_EQ(back->value(r, 8).toString(), u"王%1"_s.arg(r < 2000 ? r % 600 : r)) << r;
        EXPECT_EQ(back->value(r, 0).toInt(), r % 2 == 0 ? std::numeric_limits<qint32>::max()
                                                        : std::numeric_limits<qint32>::min());
    }
    EXPECT_TRUE(back->isNull(5, 6));
    EXPECT_FALSE(back->isNull(3, 6));
}

TEST(DataPacketCodecTest, EmptyDataSetRoundTrips)
{
    auto ds = makeDataSet(u"F_ID S10"_s);
    const auto packet = ds->DataPacketPtr();
    EXPECT_EQ(*DataPacketCodec::decode(DataPacketCodec::encode(*packet)), *packet);
    EXPECT_EQ(*DataPacketCodec::decodeXml(DataPacketCodec::encodeXml(*packet)), *packet);
}

TEST(DataPacketCodecTest, MalformedBinaryGivesAClearErrorAndLeavesTheDataSet)
{
    auto ds = richDataSet();
    const QByteArray good = DataPacketCodec::encode(*ds->DataPacketPtr());
    std::vector<QByteArray> bad = {QByteArray(), QByteArray("KDP"), QByteArray("XXXX\x00", 5),
                                   good.left(good.size() / 2), good + QByteArray(1, '\0')};
    QByteArray badFlags = good;
    badFlags[4] = char(0x7f);
    bad.push_back(badFlags);
    for (int cut = 6; cut < good.size(); cut += 97)
        bad.push_back(good.left(cut));
    auto target = makeDataSet(u"F_ID S10"_s);
    appendRow(*target, {{u"F_ID", u"kept"}});
    for (const QByteArray& bytes : bad) {
        EXPECT_THROW(DataPacketCodec::decode(bytes), EConvertError) << bytes.size();
        EXPECT_ANY_THROW(target->SetData(OleVariant(bytes)));
        EXPECT_EQ(target->FieldByName(u"F_ID")->AsString(), u"kept"_s);
    }
}

TEST(DataPacketCodecTest, MalformedXmlGivesAClearError)
{
    const std::vector<QByteArray> bad = {
        "", "<DATAPACKET><METADATA><FIELDS>", "<OTHER/>",
        "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"F_N\" fieldtype=\"i4\"/></FIELDS></METADATA>"
        "<ROWDATA><ROW F_N=\"abc\"/></ROWDATA></DATAPACKET>",
        "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"F_N\" fieldtype=\"what\"/></FIELDS></METADATA></DATAPACKET>",
        "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"F_N\" fieldtype=\"i4\"/></FIELDS></METADATA>"
        "<ROWDATA><ROW F_X=\"1\"/></ROWDATA></DATAPACKET>",
        "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"F_N\" fieldtype=\"i4\"/></FIELDS></METADATA>"
        "<ROWDATA><ROW RowState=\"8\" RowOrg=\"5\" F_N=\"1\"/></ROWDATA></DATAPACKET>"};
    for (const QByteArray& xml : bad) {
        try {
            DataPacketCodec::decodeXml(xml);
            ADD_FAILURE() << xml.constData();
        } catch (const EConvertError& e) {
            EXPECT_TRUE(e.message().startsWith(u"XML 数据包格式错误"_s));
        }
    }
}

TEST(DataPacketCodecTest, FilesInBothFormsLoadBack)
{
    QTemporaryDir dir;
    auto ds = richDataSet();
    for (const QString& name : {u"snap.xml"_s, u"snap.cds"_s}) {
        const QString path = dir.filePath(name);
        ds->SaveToFile(path);
        TClientDataSet loaded;
        loaded.LoadFromFile(path);
        EXPECT_EQ(*loaded.DataPacketPtr(), *ds->DataPacketPtr());
    }
}

TEST(DataPacketCodecTest, BlobFieldHoldsAPacket)
{
    auto inner = makeDataSet(u"F_ID S10"_s);
    appendRow(*inner, {{u"F_ID", u"x"}});
    auto save = makeDataSet(u"F_Table S50*, F_Delta B*"_s);
    appendRow(*save, {{u"F_Table", u"T_CONSUME"}, {u"F_Delta", inner->Delta()}});
    TClientDataSet back;
    back.SetData(OleVariant(save->FieldByName(u"F_Delta")->AsBytes()));
    EXPECT_EQ(back.RecordCount(), 1);
    EXPECT_EQ(back.FieldByName(u"F_ID")->AsString(), u"x"_s);
}

} // namespace

namespace {

// A binary packet of one field and one record holding one value, written
// byte by byte, for values no entry into the field could have made.
QByteArray oneValuePacket(TFieldType type, int size, int precision, const QByteArray& value)
{
    QByteArray b("KDP\x01", 4);
    b += char(0);          // not a delta
    b += char(1);          // one field
    b += "\x03" "F_X";     // its name
    b += char(type);
    b += char(fkData);
    b += char(size);       // size and precision, below 128 here
    b += char(precision);
    b += char(0);          // not required
    b += QByteArray(5, 0); // default, label, format, mask, message
    b += char(1);          // one record,
    b += char(1);          // live,
    b += char(dataset::RecordStatus::Unmodified);
    b += char(dataset::CellState::Value);
    return b + value;
}

QByteArray zigzag(qint64 v)
{
    quint64 z = (quint64(v) << 1) ^ quint64(v >> 63);
    QByteArray out;
    while (z >= 0x80) {
        out += char((z & 0x7f) | 0x80);
        z >>= 7;
    }
    return out + char(z);
}

QByteArray raw64(double d)
{
    return QByteArray(reinterpret_cast<const char*>(&d), 8);
}

} // namespace

// Packets that once crashed the server or were saved with a value read from
// outside a table (they are seeds of the packet fuzz target too): each is
// refused as malformed, whatever reads it.
TEST(DataPacketCodecTest, PacketsWithValuesNoFieldCanHoldAreRefused)
{
    const struct
    {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"decimal of 2^30 decimals",
         QByteArray::fromHex("4b445001010304465f494401000a0000000000000007465f4d4f4e455908000000000000"
                             "00000003465f4409008080808004120000000000000404040201030101000200030102"
                             "010101410143014401010100a09c01c0b802e0d40300000100fe887a")},
        {"decimal of 30 decimals",
         QByteArray::fromHex("4b445001010304465f494401000a0000000000000007465f4d4f4e455908000000000000"
                             "00000003465f4409001e120000000000000404040201030101000200030102010101"
                             "410143014401010100a09c01c0b802e0d40300000100fe887a")},
        {"decimal of 19 decimals", oneValuePacket(ftFMTBcd, 19, 20, zigzag(1))},
        {"decimal beyond its digits", oneValuePacket(ftFMTBcd, 2, 5, zigzag(100000000))},
        {"smallint 70000", oneValuePacket(ftSmallint, 0, 0, zigzag(70000))},
        {"integer 2^40", oneValuePacket(ftInteger, 0, 0, zigzag(1LL << 40))},
        {"flag 2", oneValuePacket(ftBoolean, 0, 0, zigzag(2))},
        {"float NaN", oneValuePacket(ftFloat, 0, 0, raw64(std::numeric_limits<double>::quiet_NaN()))},
        {"float infinity", oneValuePacket(ftFloat, 0, 0, raw64(std::numeric_limits<double>::infinity()))},
        {"date NaN", oneValuePacket(ftDateTime, 0, 0, raw64(std::numeric_limits<double>::quiet_NaN()))},
        {"date 1e300", oneValuePacket(ftDate, 0, 0, raw64(1e300))},
        {"date after 9999", oneValuePacket(ftDateTime, 0, 0, raw64(3e6))},
    };
    for (const auto& c : cases) {
        try {
            DataPacketCodec::decode(c.bytes);
            ADD_FAILURE() << c.what;
        } catch (const EConvertError& e) {
            EXPECT_TRUE(e.message().startsWith(u"数据包格式错误"_s)) << c.what;
        }
    }
    // The same writing with fitting values reads.
    EXPECT_EQ(DataPacketCodec::decode(oneValuePacket(ftFMTBcd, 2, 5, zigzag(9999999)))->recordCount(), 1);
    EXPECT_EQ(DataPacketCodec::decode(oneValuePacket(ftDateTime, 0, 0, raw64(45000.5)))->recordCount(), 1);
}

// The XML form writes a wide text's width in bytes, twice its characters:
// also for the widest field a packet may hold, where twice the size no longer
// fits an int; reading it back gives the field its size again.
TEST(DataPacketCodecTest, TheXmlFormWritesEachFieldsWidthInBytes)
{
    const struct
    {
        const char* fields;
        const char* width;
        int size;
    } cases[] = {
        {"F_X W10", "WIDTH=\"20\"", 10},
        {"F_X W1073741824", "WIDTH=\"2147483648\"", 1 << 30},
        {"F_X S1073741824", "WIDTH=\"1073741824\"", 1 << 30},
        {"F_X W1073741823", "WIDTH=\"2147483646\"", (1 << 30) - 1},
    };
    for (const auto& c : cases) {
        auto ds = makeDataSet(QString::fromLatin1(c.fields));
        const QByteArray xml = DataPacketCodec::encodeXml(*ds->DataPacketPtr());
        EXPECT_TRUE(xml.contains(c.width)) << c.fields << ": " << xml.constData();
        const auto back = DataPacketCodec::decodeXml(xml);
        ASSERT_EQ(back->fieldCount(), 1) << c.fields;
        EXPECT_EQ(back->fields()[0].Size, c.size) << c.fields;
        EXPECT_EQ(back->fields()[0].DataType, ds->DataPacketPtr()->fields()[0].DataType) << c.fields;
    }
}

TEST(DataPacketCodecTest, AnXmlPacketThatTheBinaryFormCouldNotCarryIsRefusedOrNormalised)
{
    auto xml = [](const char* field, const char* row) -> QByteArray {
        return QByteArray("<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"F_N\" ") + field +
               "/></FIELDS><PARAMS/></METADATA><ROWDATA>" + row + "</ROWDATA></DATAPACKET>";
    };
    for (const QByteArray& bad :
         {xml("fieldtype=\"string\" WIDTH=\"-1\"", ""), xml("fieldtype=\"string\" WIDTH=\"2000000000\"", ""),
          xml("fieldtype=\"string\" WIDTH=\"2147483648\"", ""),
          xml("fieldtype=\"string\" WIDTH=\"4294967306\"", ""),
          xml("fieldtype=\"string.uni\" WIDTH=\"2147483650\"", ""),
          xml("fieldtype=\"string.uni\" WIDTH=\"-2\"", ""),
          xml("fieldtype=\"string.uni\" WIDTH=\"99999999999999999999\"", ""),
          xml("fieldtype=\"string\" WIDTH=\"ten\"", ""),
          xml("fieldtype=\"fixedFMT\" WIDTH=\"9\" DECIMALS=\"4294967298\"", ""),
          xml("fieldtype=\"i4\"", "<ROW RowState=\"4\" RowOrg=\"-5\" F_N=\"1\"/>"),
          xml("fieldtype=\"i4\"", "<ROW RowState=\"4\" RowSeq=\"2000000000\" F_N=\"1\"/>")})
        EXPECT_THROW(DataPacketCodec::decodeXml(bad), EConvertError) << bad.constData();
    // An original row that names an original of its own keeps none, so both
    // forms carry the same packet.
    const auto p = DataPacketCodec::decodeXml(
        xml("fieldtype=\"i4\"", "<ROW RowState=\"1\" RowOrg=\"0\" RowSeq=\"1\" F_N=\"1\"/>"));
    ASSERT_EQ(p->table()->slotCount(), 1);
    EXPECT_EQ(p->table()->meta.at(0).original, -1);
    EXPECT_EQ(*DataPacketCodec::decode(DataPacketCodec::encode(*p)), *p);
}

// What a field that claims more decimals than a stored count holds reads as:
// a refusal, never a value from beyond the table of powers of ten.
TEST(DataPacketCodecTest, AFieldOfImpossibleScaleIsRefusedByEveryReading)
{
    TFieldDef def;
    def.Name = u"F_D"_s;
    def.DataType = ftFMTBcd;
    def.Size = 40;
    def.Precision = 18;
    dataset::Cell c;
    c.state = dataset::CellState::Value;
    c.num = 12345;
    EXPECT_THROW(dataset::cellToCurrency(def, c), EDatabaseError);
    EXPECT_THROW(dataset::cellToText(def, c), EConvertError);
    EXPECT_THROW(dataset::cellToInt(def, c), EDatabaseError);
    EXPECT_THROW(dataset::cellToDouble(def, c), EDatabaseError);
    EXPECT_THROW(dataset::currencyToCell(def, Currency(1)), EDatabaseError);
}

/*
 * Checks that RPC messages survive encoding and decoding unchanged, and that malformed or
 * oversized ones end in ERpcProtocolError. Valid messages are built as RpcRequest or RpcReply,
 * sent through RpcFrame and compared field by field. Bad ones are made by hand, as raw CBOR or by
 * altering an encoded frame. Parameter lists and data packets travel as binary values inside a
 * frame, so they get the same two kinds of check. The limits are tried from both sides: a message
 * just inside must pass as surely as one beyond must fail.
 */
#include "rpc/RpcBind.h"
#include "rpc/RpcFrame.h"
#include "dataset/ClientDataSet.h"

#include <QCborArray>
#include <QRandomGenerator>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(RpcFrame, RequestCarriesEveryScalarKindAtItsOrdinal)
{
    RpcRequest r;
    r.seq = 77;
    r.method = u"TAutoIDRule.GetNewStringIDByShop"_s;
    // Ordinals are sent with the values rather than taken from the position, which the gap at 8
    // would show. The int32 is the smallest one, written as a subtraction because 2147483648 does
    // not fit an int, and the byte array gives its length because it holds a zero byte.
    r.params = {
        {0, RpcType::WideString, OleVariant(u"店铺-001"_s)},
        {1, RpcType::Int32, OleVariant(-2147483647 - 1)},
        {2, RpcType::Bool, OleVariant(true)},
        {3, RpcType::Currency, OleVariant(Currency::fromRaw(-123456789012345LL))},
        {4, RpcType::DateTime, OleVariant(TDateTime(45000.5))},
        {5, RpcType::Double, OleVariant(3.25)},
        {6, RpcType::Null, OleVariant()},
        {7, RpcType::Json, OleVariant(u"{\"a\":1}"_s)},
        {9, RpcType::Int64, OleVariant(qint64(1) << 40)},
        {10, RpcType::Bytes, OleVariant(QByteArray("\x00\x01", 2))},
    };
    const RpcRequest back = RpcFrame::decodeRequest(RpcFrame::encodeRequest(r));
    EXPECT_EQ(back.seq, 77u);
    EXPECT_EQ(back.method, r.method);
    EXPECT_EQ(back.params, r.params);
}

TEST(RpcFrame, ReplyAndErrorRoundTrip)
{
    RpcReply ok;
    ok.seq = 5;
    // A reply lists only the parameters it returns, here 2 and 3, and they must keep these
    // ordinals instead of being counted from 0.
    ok.params = {{2, RpcType::Int32, OleVariant(0)}, {3, RpcType::WideString, OleVariant(u"x"_s)}};
    const RpcReply okBack = RpcFrame::decodeReply(RpcFrame::encodeReply(ok));
    EXPECT_TRUE(okBack.ok);
    EXPECT_EQ(okBack.params, ok.params);

    RpcReply err;
    err.seq = 6;
    // A new reply counts as successful, as the one above relies on, so an error has to clear this
    // flag as well as fill in class and message.
    err.ok = false;
    err.errorClass = u"EDatabaseError"_s;
    err.errorMessage = u"表不存在"_s;
    const RpcReply errBack = RpcFrame::decodeReply(RpcFrame::encodeReply(err));
    EXPECT_FALSE(errBack.ok);
    EXPECT_EQ(errBack.seq, 6u);
    EXPECT_EQ(errBack.errorClass, err.errorClass);
    EXPECT_EQ(errBack.errorMessage, err.errorMessage);
}

TEST(RpcFrame, BadBytesAreRefusedWithAProtocolError)
{
    const QByteArray cases[] = {
        QByteArray("garbage"),
        QByteArray("\x80", 1),                                   // empty array, no kind
        RpcFrame::encodeHello({u"u"_s, u"p"_s}),                 // not a request
        QByteArray::fromHex("8403016178818302"),                 // params item too short
        QByteArray::fromHex("840301617881830102f5"),             // int32 that is a bool
    };
    for (const QByteArray& bytes : cases)
        EXPECT_THROW(RpcFrame::decodeRequest(bytes), ERpcProtocolError) << bytes.toHex().data();
}

TEST(RpcFrame, AParameterListTravelsWholeAndAMalformedOneIsRefused)
{
    TParams list;
    list.Add(u"ROOMLASTMODIFYTIME"_s, OleVariant(u"2025-03-01 10:00:00"_s));
    // The length is given because the value starts with a zero byte, where a plain string would
    // end.
    list.Add(u"ROOMDATA"_s, OleVariant(QByteArray("\x00\xff", 2)));
    RpcReply r;
    r.seq = 9;
    r.params = {rpcParam(1, list)};
    const RpcReply back = RpcFrame::decodeReply(RpcFrame::encodeReply(r));
    ASSERT_EQ(back.params.size(), 1u);
    EXPECT_EQ(back.params[0].type, RpcType::ParamList);
    EXPECT_EQ(RpcValueTraits<TParams>::from(back.params[0].value), list);

    // In turn: bytes that are no complete value, an array whose element is not an entry, and an
    // entry of the right shape with an unknown type number.
    const QByteArray notAList[] = {QByteArray("\xff", 1), QByteArray("\x81\x01", 2),
                                   QCborValue(QCborArray{QCborArray{u"A"_s, 99, 1}}).toCbor()};
    for (const QByteArray& bytes : notAList) {
        RpcReply bad;
        bad.params = {{1, RpcType::ParamList, OleVariant(bytes)}};
        EXPECT_THROW(RpcFrame::decodeReply(RpcFrame::encodeReply(bad)), ERpcProtocolError)
            << bytes.toHex().data();
    }
    // Random bytes in place of the list never get past the frame.
    for (int i = 0; i < 500; ++i) {
        // Lengths run from 1 to 40, each tried at least 12 times in the 500 rounds.
        QByteArray junk(1 + i % 40, Qt::Uninitialized);
        for (char& c : junk)
            c = char(QRandomGenerator::global()->bounded(256));
        RpcReply bad;
        bad.params = {{1, RpcType::ParamList, OleVariant(junk)}};
        // Random bytes may happen to form a valid list, so a refusal is not demanded. If the frame
        // accepts them, though, the value must load as a list without throwing, and a refusal with
        // another exception type leaves the loop and fails the test.
        try {
            const RpcReply got = RpcFrame::decodeReply(RpcFrame::encodeReply(bad));
            EXPECT_NO_THROW(TParams::fromOleVariant(got.params[0].value));
        } catch (const ERpcProtocolError&) {
        }
    }
}

TEST(RpcFrame, HeaderRefusesEmptyAndHugeLengths)
{
    // The header holds the length of the body alone: "abc" gives 3, not 7 with the four header
    // bytes.
    const QByteArray framed = RpcFrame::withHeader("abc");
    EXPECT_EQ(RpcFrame::readHeader(framed.constData()), 3u);
    EXPECT_THROW(RpcFrame::readHeader("\0\0\0\0"), ERpcProtocolError);
    EXPECT_THROW(RpcFrame::readHeader("\x7f\xff\xff\xff"), ERpcProtocolError);
}

TEST(RpcFrame, Int32OutOfRangeIsRefused)
{
    RpcRequest r;
    r.method = u"A.B"_s;
    // 1 << 40 needs more than 32 bits, so no int32 can hold it.
    r.params = {{0, RpcType::Int64, OleVariant(qint64(1) << 40)}};
    QByteArray bytes = RpcFrame::encodeRequest(r);
    // Relabel the value as int32: a peer must not get a silently cut number.
    const qsizetype at = bytes.indexOf(char(int(RpcType::Int64)));
    // The search takes the first byte equal to the type number, so the sequence number, method and
    // ordinal must encode without that byte. The assertion also stops the test before a result of
    // -1 is used as an index.
    ASSERT_GT(at, 0);
    bytes[at] = char(int(RpcType::Int32));
    EXPECT_THROW(RpcFrame::decodeRequest(bytes), ERpcProtocolError);
}

TEST(RpcFrame, PacketsAndDeltasTravelAsOneBinaryValueAndKeepTheirKind)
{
    TClientDataSet ds;
    ds.AddFieldDef(u"F_ID"_s, ftString, 10);
    ds.AddFieldDef(u"F_MONEY"_s, ftCurrency);
    ds.CreateDataSet();
    ds.AppendRecord({OleVariant(u"01"_s), OleVariant(Currency::fromRaw(123456))});
    // Taken before MergeChangeLog, which folds the logged insert into the data and leaves no
    // change to send.
    const OleVariant delta = ds.Delta();
    ds.MergeChangeLog();
    const OleVariant data = ds.Data();

    RpcReply r;
    // rpcParam picks the type from the value: a packet becomes DataPacket or Delta according to
    // what it holds.
    r.params = {rpcParam(0, data), rpcParam(1, delta), rpcParam(2, OleVariant())};
    EXPECT_EQ(r.params[0].type, RpcType::DataPacket);
    EXPECT_EQ(r.params[1].type, RpcType::Delta);
    const RpcReply back = RpcFrame::decodeReply(RpcFrame::encodeReply(r));
    ASSERT_TRUE(back.params[0].value.isPacket());
    // The packets are compared by content, since decoding builds a new object and the pointers
    // differ.
    EXPECT_EQ(*back.params[0].value.packet(), *data.packet());
    EXPECT_TRUE(back.params[1].value.packet()->isDelta());
    EXPECT_EQ(*back.params[1].value.packet(), *delta.packet());
    EXPECT_TRUE(back.params[2].value.isNull());

    TClientDataSet loaded;
    loaded.SetData(back.params[0].value);
    // Raw 123456 is 12.3456, so all four decimals have to come through the packet.
    EXPECT_EQ(loaded.FieldByName(u"F_MONEY")->AsCurrency(), Currency::fromRaw(123456));

    // Bytes that claim to be a packet but are not one are refused.
    QByteArray bytes = RpcFrame::encodeReply(r);
    bytes.chop(8);
    EXPECT_THROW(RpcFrame::decodeReply(bytes), ERpcProtocolError);
}

// Bodies that would cost far more memory to decode than they are long, or
// nest without end, are refused before anything is built.
TEST(RpcFrame, ShapesThatCostMoreThanTheirBytesAreRefusedUnbuilt)
{
    // [3, 1, "m", <x>] with x in the place of the parameter list.
    const QByteArray head = QByteArray::fromHex("8403016178");
    // Forty arrays of one element, each inside the one before, with an empty array innermost. It
    // is short and complete, so its depth is the only thing to refuse.
    QByteArray deep(40, '\x81');
    deep += '\x80';
    // Each empty map is a single byte on the wire but a whole value once decoded, so the body's
    // length says little about the memory it would take.
    const QByteArray maps(100000, '\xa0');
    std::vector<std::pair<const char*, QByteArray>> cases;
    // The count announced here matches the maps that follow, so the refusal cannot come from a
    // wrong length.
    cases.emplace_back("100,000 empty maps", head + QByteArray::fromHex("9a000186a0") + maps);
    cases.emplace_back("an indefinite array of empty maps", head + '\x9f' + maps + '\xff');
    cases.emplace_back("nested forty deep", head + deep);
    cases.emplace_back("more elements announced than bytes", head + QByteArray::fromHex("9b00000000ffffffff00"));
    cases.emplace_back("a map announcing more pairs than bytes", head + QByteArray::fromHex("ba7fffffff0000"));
    cases.emplace_back("a tag", head + QByteArray::fromHex("c180"));
    cases.emplace_back("bytes after the message", RpcFrame::encodeWelcome("v=") + '\x00');
    // Both decoders get every body, since either side of a connection may be sent one.
    for (const auto& [what, body] : cases) {
        EXPECT_THROW(RpcFrame::decodeRequest(body), ERpcProtocolError) << what;
        EXPECT_THROW(RpcFrame::decodeReply(body), ERpcProtocolError) << what;
    }
    // A message of many ordinary parameters is no such shape.
    RpcRequest many{9, u"TTest.Many"_s, {}};
    // Five hundred parameters must still pass, so a limit on the number of values may not be set
    // so low that it stops a long but ordinary call.
    for (int i = 0; i < 500; ++i)
        many.params.push_back({i, RpcType::WideString, OleVariant(QString::number(i))});
    EXPECT_EQ(RpcFrame::decodeRequest(RpcFrame::encodeRequest(many)).params, many.params);
}

TEST(RpcFrame, EachSideHasItsOwnLengthLimitAndANotANumberDateIsRefused)
{
    // The limit itself is allowed and one byte more is not. That same length passes without the
    // second argument, so the default limit is the larger one and a login has to ask for the
    // smaller.
    char header[4];
    qToBigEndian<quint32>(RpcFrame::MaxLoginFrameSize, header);
    EXPECT_EQ(RpcFrame::readHeader(header, RpcFrame::MaxLoginFrameSize), RpcFrame::MaxLoginFrameSize);
    qToBigEndian<quint32>(RpcFrame::MaxLoginFrameSize + 1, header);
    EXPECT_THROW(RpcFrame::readHeader(header, RpcFrame::MaxLoginFrameSize), ERpcProtocolError);
    EXPECT_EQ(RpcFrame::readHeader(header), RpcFrame::MaxLoginFrameSize + 1);

    // [3, 1, "m", [[0, 5, NaN]]]
    EXPECT_THROW(RpcFrame::decodeRequest(QByteArray::fromHex("840301617881830005f97e00")),
                 ERpcProtocolError);
    // A request that cannot be read whole still tells its number.
    EXPECT_EQ(RpcFrame::seqOf(QByteArray::fromHex("8403182a6178a0")), 42u);
    // Zero stands for a number that could not be read.
    EXPECT_EQ(RpcFrame::seqOf(QByteArray("garbage")), 0u);
}

// A named parameter list travels as bytes of its own, and is held to the same
// shape as the frame it comes in.
TEST(RpcFrame, AParameterListIsHeldToTheShapeOfAFrame)
{
    // Builds the request directly in CBOR instead of through encodeRequest, so the list's bytes go
    // in just as given, whatever they hold.
    auto requestWithList = [](const QByteArray& list) {
        return QCborArray{3, 1, u"m"_s, QCborArray{QCborArray{0, int(RpcType::ParamList), list}}}
            .toCborValue()
            .toCbor();
    };
    // Each entry has the same shape as the single one accepted below, so it is the quantity that
    // is refused: 5000 entries of three values make 15,000 values besides their arrays.
    QCborArray many;
    for (int i = 0; i < 5000; ++i)
        many.append(QCborArray{QString(u"P"_s + QString::number(i)), 2, i});
    const QByteArray manyBytes = many.toCborValue().toCbor();
    const QByteArray maps = QByteArray::fromHex("9a000186a0") + QByteArray(100000, '\xa0');
    EXPECT_THROW(RpcFrame::decodeRequest(requestWithList(maps)), ERpcProtocolError);
    EXPECT_THROW(RpcFrame::decodeRequest(requestWithList(manyBytes)), ERpcProtocolError);
    QCborArray few;
    few.append(QCborArray{u"P"_s, 2, 7});
    EXPECT_EQ(RpcFrame::decodeRequest(requestWithList(few.toCborValue().toCbor())).params.size(), 1u);
}

// A request presents its station and login token, a reply carries the token a login gave;
// neither is there unless set, and an actor beyond its bounds or of the wrong shape is
// refused before anything looks it up.
TEST(RpcFrame, AnActorAndALoginTravelOnlyWhenSetAndWithinTheirBounds)
{
    RpcRequest plain{3, u"TUserRule.GetAll"_s, {{0, RpcType::Bool, OleVariant(false)}}};
    EXPECT_FALSE(RpcFrame::decodeRequest(RpcFrame::encodeRequest(plain)).actor.isPresented());

    RpcRequest presented = plain;
    // Both are raw bytes, and a run of 0xff is not valid UTF-8, so a token treated as text would
    // not come back equal.
    presented.actor = {QByteArray(16, 's'), QByteArray(32, '\xff'), true};
    const RpcRequest back = RpcFrame::decodeRequest(RpcFrame::encodeRequest(presented));
    EXPECT_EQ(back.actor.station, presented.actor.station);
    EXPECT_EQ(back.actor.token, presented.actor.token);
    EXPECT_TRUE(back.actor.ends);

    RpcReply given;
    given.seq = 3;
    given.login = QByteArray(32, 't');
    EXPECT_EQ(RpcFrame::decodeReply(RpcFrame::encodeReply(given)).login, given.login);
    RpcReply ended = given;
    // An empty login is not the same as none. The empty one must arrive as a value, while after
    // reset() the decoded reply must have no login at all; mixing them up would lose the
    // difference between a login that was cleared and a reply that says nothing about it.
    ended.login = QByteArray();
    EXPECT_EQ(RpcFrame::decodeReply(RpcFrame::encodeReply(ended)).login, QByteArray());
    given.login.reset();
    EXPECT_FALSE(RpcFrame::decodeReply(RpcFrame::encodeReply(given)).login);

    // One byte over the limit, used below for the station, the token and a reply's login in turn.
    const QByteArray big(RpcFrame::MaxActorBytes + 1, 'x');
    const auto request = [](QCborValue actor) {
        return QCborArray{3, 1, u"M"_s, QCborArray{}, actor}.toCborValue().toCbor();
    };
    // Each body has a single thing wrong: a size, a token without its station, a missing element,
    // text in place of bytes, or a value that is no array.
    const QByteArray refused[] = {
        request(QCborArray{big, QByteArray(), false}),
        request(QCborArray{QByteArray("s"), big, false}),
        request(QCborArray{QByteArray(), QByteArray("t"), false}), // a token of no station
        request(QCborArray{QByteArray("s"), QByteArray("t")}),
        request(QCborArray{u"s"_s, QByteArray("t"), false}),
        request(QCborValue(QByteArray("s"))),
        QCborArray{4, 1, QCborArray{}, big}.toCborValue().toCbor(),
    };
    // Each body has to meet the decoder of its own kind. The last one is a reply, and
    // decodeRequest would refuse it for that alone, without its oversized login being tested.
    for (const QByteArray& bytes : refused) {
        if (RpcFrame::kindOf(bytes) == RpcFrame::Kind::Reply)
            EXPECT_THROW(RpcFrame::decodeReply(bytes), ERpcProtocolError);
        else
            EXPECT_THROW(RpcFrame::decodeRequest(bytes), ERpcProtocolError) << bytes.toHex().data();
    }
}

/*
 * Checks that a TParams list survives its trip through CBOR and that malformed input is refused
 * with EConvertError. Values of many kinds go out through toOleVariant or toCbor and come back
 * through the matching reader. Lookups by name ignore case, both when reading and when adding. The
 * refusal test feeds the reader hand-built bad forms first and then random bytes.
 */
#include "Params.h"

#include "Exception.h"
#include "dataset/ClientDataSet.h"
#include "dataset/DataPacketCodec.h"

#include <QCborArray>
#include <QRandomGenerator>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(Params, EveryKindOfValueComesBackFromItsCborForm)
{
    TParams p;
    p.Add(u"ROOMLASTMODIFYTIME"_s, OleVariant(u"2025-03-01 10:00:00"_s));
    // The explicit length keeps the zero byte from ending the data, and 0xff is not valid UTF-8,
    // so this value survives only if it travels as bytes.
    p.Add(u"ROOMDATA"_s, OleVariant(QByteArray("\x00\x01\xff", 3)));
    p.Add(u"COUNT"_s, OleVariant(7));
    // 2 to the power of 40 does not fit 32 bits, so a form that narrowed integers would fail the
    // comparison below.
    p.Add(u"BIG"_s, OleVariant(qint64(1) << 40));
    p.Add(u"FLAG"_s, OleVariant(true));
    p.Add(u"MONEY"_s, OleVariant(Currency::fromRaw(123456789)));
    p.Add(u"AT"_s, OleVariant(TDateTime(45717.5)));
    p.Add(u"RATIO"_s, OleVariant(0.25));
    p.Add(u"NOTHING"_s, OleVariant());

    const TParams back = TParams::fromOleVariant(p.toOleVariant());
    EXPECT_EQ(back, p);
    EXPECT_EQ(back.ParamByName(u"roomlastmodifytime").AsString(), u"2025-03-01 10:00:00"_s);
    EXPECT_EQ(back.ParamByName(u"ROOMDATA").AsBytes(), QByteArray("\x00\x01\xff", 3));
    EXPECT_TRUE(back.ParamByName(u"NOTHING").IsNull());
}

TEST(Params, APacketIsKeptAsTheBytesReadersLoad)
{
    TClientDataSet ds;
    ds.AddFieldDef(u"F_ROOMID"_s, ftString, 10);
    ds.CreateDataSet();
    ds.AppendRecord({OleVariant(u"101"_s)});
    TParams p;
    // The variant goes in holding a packet; after the CBOR trip it is read with AsBytes, in the
    // encoding that DataPacketCodec::decode loads.
    p.Add(u"ROOMDATA"_s, OleVariant(ds.DataPacketPtr()));
    const auto packet =
        DataPacketCodec::decode(TParams::fromCbor(p.toCbor()).ParamByName(u"ROOMDATA").AsBytes());
    ASSERT_EQ(packet->recordCount(), 1);
    EXPECT_EQ(packet->value(0, 0).toString(), u"101"_s);
}

TEST(Params, AMissingParameterIsAFailedReadAndANullListIsEmpty)
{
    TParams p;
    p.Add(u"ROOMDATA"_s, OleVariant(QByteArray("x")));
    p.Add(u"roomdata"_s, OleVariant(QByteArray("y"))); // the same name replaces
    EXPECT_EQ(p.Count(), 1);
    EXPECT_EQ(p.ParamByName(u"ROOMDATA").AsBytes(), QByteArray("y"));
    EXPECT_THROW(p.ParamByName(u"HANDBRANDDATA"), EDatabaseError);
    EXPECT_TRUE(TParams::fromOleVariant(OleVariant()).IsEmpty());
}

TEST(Params, MalformedFormsAreRefused)
{
    auto cbor = [](const QCborValue& v) { return v.toCbor(); };
    // An entry is a triple of name, kind and value. In the last case both triples are well formed,
    // but A and a are the same name; the reader refuses that, where Add would replace the first.
    const QByteArray cases[] = {
        QByteArray("\xff\x00", 2),                                // not CBOR
        cbor(QCborValue(42)),                                     // not a list
        cbor(QCborArray{42}),                                     // an entry that is no triple
        cbor(QCborArray{QCborArray{u"A"_s, 7}}),                  // two elements
        cbor(QCborArray{QCborArray{1, 7, u"x"_s}}),               // a name that is no text
        cbor(QCborArray{QCborArray{u"A"_s, 99, u"x"_s}}),         // an unknown kind
        cbor(QCborArray{QCborArray{u"A"_s, 9, u"x"_s}}),          // a packet kind
        cbor(QCborArray{QCborArray{u"A"_s, 2, u"x"_s}}),          // text as an integer
        cbor(QCborArray{QCborArray{u"A"_s, 2, qint64(1) << 40}}), // beyond 32 bits
        cbor(QCborArray{QCborArray{u""_s, 7, u"x"_s}}),           // no name
        cbor(QCborArray{QCborArray{u"A"_s, 7, u"x"_s}, QCborArray{u"a"_s, 7, u"y"_s}}), // twice
    };
    for (const QByteArray& bytes : cases)
        EXPECT_THROW(TParams::fromCbor(bytes), EConvertError) << bytes.toHex().constData();
    EXPECT_THROW(TParams::fromOleVariant(OleVariant(u"text"_s)), EConvertError);

    // Random bytes never crash the reader: they decode or are refused.
    QRandomGenerator random(20);
    // The seed is fixed, so the same 2000 inputs come up in each run and a failure can be
    // repeated.
    for (int i = 0; i < 2000; ++i) {
        // The upper bound is exclusive: lengths run from 1 to 63.
        QByteArray bytes(int(random.bounded(1, 64)), Qt::Uninitialized);
        for (char& c : bytes)
            c = char(random.bounded(256));
        // Any other type of exception passes this handler and fails the test.
        try {
            TParams::fromCbor(bytes);
        } catch (const EConvertError&) {
        }
    }
}

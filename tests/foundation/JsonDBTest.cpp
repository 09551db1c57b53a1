/*
 * Tests the conversions between data sets and JSON text. One form, an object with a "data" array,
 * leaves out empty records and values; the plain form writes an array or object of field texts.
 * Reading differs in strictness: an unknown member raises in the first form and is ignored in the
 * second, and a bad value either raises or returns false, depending on the function called.
 */
#include "Exception.h"
#include "Kiv.Core.JsonDB.h"
#include "dataset/ClientDataSet.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

std::unique_ptr<TClientDataSet> report()
{
    auto ds = std::make_unique<TClientDataSet>(u"cdsReport"_s);
    ds->AddFields(parseFieldDefs(u"F_NAME S20, F_MONEY C, F_COUNT I, F_OTHER N9.2"_s));
    ds->CreateDataSet();
    return ds;
}

TEST(JsonDBTest, ZeroDataLeavesOutEmptyRecordsAndValues)
{
    auto ds = report();
    ds->Append();
    ds->FieldByName(u"F_NAME")->SetAsString(QString());
    ds->FieldByName(u"F_MONEY")->SetAsCurrency(Currency());
    ds->FieldByName(u"F_COUNT")->SetAsInteger(5);
    ds->Post();
    // The integer 5 does not keep the record alive: with an empty name and zero money it has
    // nothing to write. Since no record remains, the result is an empty string, not an empty
    // array.
    EXPECT_EQ(TJSONDB::FilterValuesIsZeroData(*ds), QString());
    ds->Append();
    ds->FieldByName(u"F_NAME")->SetAsString(u"张\"三"_s);
    ds->FieldByName(u"F_MONEY")->SetAsString(u"12.5"_s);
    ds->Post();
    // The first record is skipped as a whole, the money is written as text and the quote in the
    // name is escaped.
    EXPECT_EQ(TJSONDB::FilterValuesIsZeroData(*ds), uR"({"data":[{"F_NAME":"张\"三","F_MONEY":"12.5"}]})"_s);
    EXPECT_TRUE(ds->Eof());
}

TEST(JsonDBTest, ZeroDataLoadsBackAndUnknownMembersRaise)
{
    auto ds = report();
    EXPECT_TRUE(TJSONDB::ZeroDataToCds(uR"({"data":[{"F_NAME":"a","F_MONEY":"12.5"},{"F_COUNT":"3"}]})"_s, *ds));
    ASSERT_EQ(ds->RecordCount(), 2);
    ds->First();
    // Currency counts in ten-thousandths: 12.5 * 10000 = 125000.
    EXPECT_EQ(ds->FieldByName(u"F_MONEY")->AsCurrency(), Currency::fromRaw(125000));
    ds->Next();
    EXPECT_TRUE(ds->FieldByName(u"F_COUNT")->IsNull()); // other types stay empty
    EXPECT_THROW(TJSONDB::ZeroDataToCds(uR"({"data":[{"F_NAME":"b"},{"F_NOPE":"x"}]})"_s, *ds), EDatabaseError);
    // Loading is not undone by the exception: record b was stored before F_NOPE was met, so 2 + 1
    // = 3 remain.
    EXPECT_EQ(ds->RecordCount(), 3);
    EXPECT_THROW(TJSONDB::ZeroDataToCds(u"{oops"_s, *ds), EConvertError);
}

TEST(JsonDBTest, DataSetToJsonIsValidJsonOfFieldTexts)
{
    auto ds = report();
    EXPECT_EQ(TJSONDB::ClientDataSetToJSON(*ds), QByteArray("[]"));
    ds->Append();
    ds->FieldByName(u"F_NAME")->SetAsString(u"a\"b\\c\n"_s);
    ds->FieldByName(u"F_COUNT")->SetAsInteger(7);
    ds->Post();
    const QByteArray current = TJSONDB::ClientDataSetCurrentToJSON(*ds);
    QJsonParseError error;
    // Parsing with Qt proves that the quote, backslash and line break were escaped correctly.
    const QJsonDocument doc = QJsonDocument::fromJson(current, &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << current.constData();
    EXPECT_EQ(doc.object().value(u"F_NAME"_s).toString(), u"a\"b\\c\n"_s);
    EXPECT_EQ(doc.object().value(u"F_COUNT"_s).toString(), u"7"_s);
    // Members follow field order. This is checked on the raw bytes because QJsonObject sorts its
    // keys, which would put F_COUNT first.
    EXPECT_TRUE(current.startsWith("{\"F_NAME\""));
    EXPECT_TRUE(QJsonDocument::fromJson(TJSONDB::ClientDataSetToJSON(*ds)).isArray());
    TClientDataSet empty;
    EXPECT_EQ(TJSONDB::ClientDataSetCurrentToJSON(empty), QByteArray("{}"));
}

TEST(JsonDBTest, JsonArrayCreatesStringFieldsOnAnEmptyTarget)
{
    TClientDataSet target;
    // A target without fields gets them from the members, as strings of size 100. The second
    // object has no b, so that field stays null instead of becoming an empty text.
    TJSONDB::JsonToClientDataSet(uR"([{"a":"1","b":"x"},{"a":"2"}])"_s, target);
    ASSERT_EQ(target.FieldCount(), 2);
    EXPECT_EQ(target.FieldByName(u"a")->DataType(), ftString);
    EXPECT_EQ(target.FieldByName(u"a")->Size(), 100);
    EXPECT_EQ(target.RecordCount(), 2);
    target.Last();
    EXPECT_TRUE(target.FieldByName(u"b")->IsNull());

    TClientDataSet other;
    // An empty array offers no members to build fields from: the result is false and the target
    // stays closed. An object in place of the array raises.
    EXPECT_FALSE(TJSONDB::JsonToCDS(u"[]"_s, other));
    EXPECT_FALSE(other.Active());
    EXPECT_THROW(TJSONDB::JsonToCDS(u"{\"a\":1}"_s, other), EConvertError);
    auto typed = report();
    // The same bad integer gives false here and an exception from JsonToClientDataSet.
    EXPECT_FALSE(TJSONDB::JsonToCDS(uR"([{"F_COUNT":"abc"}])"_s, *typed));
    EXPECT_THROW(TJSONDB::JsonToClientDataSet(uR"([{"F_COUNT":"abc"}])"_s, *typed), EConvertError);
    EXPECT_TRUE(TJSONDB::JsonToCDS(uR"([{"F_COUNT":3,"F_MONEY":1.25,"F_X":"ignored"}])"_s, *typed));
    EXPECT_EQ(typed->FieldByName(u"F_MONEY")->AsCurrency(), Currency::fromRaw(12500));
}

} // namespace

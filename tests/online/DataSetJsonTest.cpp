/*
 * Checks that a data set turned into JSON text, and JSON text loaded back into rows, keep the
 * values intact in both directions. Each test builds empty sets through `members()`, so the field
 * names, kinds and sizes come from one catalogue layout. The tests cover a filled row sent and
 * read back, the matching of keys, replies that must leave no row behind, and odd texts whose
 * result is compared with what QJsonDocument makes of them. A failed load is expected to raise an
 * exception and to leave the set empty.
 */
#include "KivDataSetJson.h"

#include "Exception.h"
#include "catalogue/CatalogueDataSets.h"
#include "dataset/ClientDataSet.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace data_set_json_test {

std::unique_ptr<TClientDataSet> members()
{
    // The layout comes first and `CreateDataSet` then opens the set without rows, so a caller can
    // append or load into it at once.
    auto ds = createDataSet(u"TCdsDSSM"_s, u"cdsClient"_s);
    ds->CreateDataSet();
    return ds;
}

// A value of the field's type that differs from field to field.
void fill(TField& f, int n)
{
    switch (f.DataType()) {
    case ftInteger:
    case ftSmallint:
    case ftLargeint:
        f.SetAsInteger(n);
        break;
    case ftBoolean:
        f.SetAsBoolean(n % 2 == 0);
        break;
    case ftFloat:
        // A quarter has an exact binary form, so the value can be compared for equality after its
        // trip through text.
        f.SetAsFloat(n + 0.25);
        break;
    case ftCurrency:
    case ftFMTBcd:
        // Built from text, so n = 7 gives exactly 7.25 without passing through a binary fraction.
        f.SetAsCurrency(Currency::fromString(u"%1.25"_s.arg(n)));
        break;
    case ftDateTime:
        // The day stays within 1 to 28, which every month has, and the minute within 0 to 59. For
        // n = 30 this is 3 January, 09:30:07.
        f.SetAsDateTime(TDateTime::fromDateTime(QDate(2026, 1, 1 + n % 28), QTime(9, n % 60, 7)));
        break;
    case ftDate:
        f.SetAsDateTime(TDateTime::fromDate(QDate(2026, 2, 1 + n % 28)));
        break;
    case ftTime:
        f.SetAsDateTime(TDateTime::fromTime(QTime(10, n % 60)));
        break;
    case ftBlob:
        // The two leading control bytes make the value unfit for sending as plain text, so a blob
        // that was not encoded would show in the comparison.
        f.SetAsBytes(QByteArray("\x01\x02") + QByteArray::number(n));
        break;
    default: {
        const QString text = u"值%1"_s.arg(n);
        // The text is cut to half the field's size but keeps at least one character: with n = 12
        // and a size of 4, "值12" becomes "值1". A size of 0 sets no limit here and the text goes in
        // whole.
        f.SetAsString(f.Size() > 0 ? text.left(std::max(1, f.Size() / 2)) : text);
    }
    }
}

} // namespace data_set_json_test

using namespace data_set_json_test;

TEST(DataSetJson, EveryMemberFieldGoesBothWays)
{
    auto from = members();
    from->Append();
    int n = 1;
    for (int i = 0; i < from->FieldCount(); ++i) {
        TField& f = *from->Field(i);
        // Calculated and read-only fields are left alone, and n moves on only when a field was
        // filled.
        if (f.FieldKind() == fkData && !f.ReadOnly())
            fill(f, n++);
    }
    from->Post();
    const QString text = DataSetToJsonArrayText(*from);
    // Qt's own parser reads the text here, so the spelling of the keys is checked without help
    // from the loader, which would match them in any case.
    const QJsonObject o = QJsonDocument::fromJson(text.toUtf8()).array().at(0).toObject();
    // Keys as the layout names them; calculated fields stay at home.
    EXPECT_TRUE(o.contains(u"verificationWord"_s));
    EXPECT_TRUE(o.contains(u"shopId"_s));
    EXPECT_FALSE(o.contains(u"F_Money"_s));
    EXPECT_FALSE(o.contains(u"money"_s));

    auto to = members();
    LoadDataSetFromJsonArray(*to, text);
    ASSERT_EQ(to->RecordCount(), 1);
    EXPECT_EQ(to->ChangeCount(), 0); // loaded rows count as read
    for (int i = 0; i < from->FieldCount(); ++i) {
        const TField& f = *from->Field(i);
        // Calculated fields were not written to the text, so only stored fields are compared. A
        // read-only stored field was not filled but must still come back equal.
        if (f.FieldKind() != fkData)
            continue;
        EXPECT_EQ(to->FieldByName(f.FieldName())->Value(), f.Value())
            << f.FieldName().toStdString();
    }
    // And back again to the same text.
    EXPECT_EQ(DataSetToJsonArrayText(*to), text);
}

TEST(DataSetJson, KeysMatchWithoutCaseAndUnknownOnesAreIgnored)
{
    auto ds = members();
    // The keys lack the "F_" of the field names and differ in case: "CanCostMoney" must reach
    // F_CANCOSTMONEY. The 0 for "isSmsAwoke" must arrive as a number, while the null for "moveTel"
    // must leave its field null.
    LoadDataSetFromJsonObject(*ds, uR"({"id":"A1","NAME":"张三","State":"正常","CanCostMoney":88.5,
                                        "moveTel":null,"noSuchKey":1,"isSmsAwoke":0})"_s);
    ASSERT_EQ(ds->RecordCount(), 1);
    EXPECT_EQ(ds->FieldByName(u"F_CANCOSTMONEY")->AsCurrency(), Currency::fromString(u"88.5"));
    EXPECT_EQ(ds->FieldByName(u"F_NAME")->AsString(), u"张三"_s);
    EXPECT_EQ(ds->FieldByName(u"F_ISSMSAWOKE")->AsInteger(), 0);
    EXPECT_TRUE(ds->FieldByName(u"F_MOVETEL")->IsNull());
    // A null text travels as null.
    const QJsonObject o = QJsonDocument::fromJson(DataSetToJsonObjectText(*ds).toUtf8()).object();
    // `isNull` is false for a key that is absent, so this also proves that the null field was
    // written out under its key.
    EXPECT_TRUE(o.value(u"moveTel"_s).isNull());
    EXPECT_EQ(o.value(u"id"_s).toString(), u"A1"_s);
}

TEST(DataSetJson, RepliesOfTheWrongKindOrValueAreRefusedWhole)
{
    // All cases share this set, so a row left behind by one refusal would also spoil the counts of
    // the cases after it.
    auto ds = members();
    struct Case
    {
        const char* name;
        QString text;
        bool array;
    };
    // In the two cases with several elements the first row is good and the second is not, so they
    // show that a row already read is dropped again when a later one fails.
    const Case cases[] = {
        {"object for rows", uR"({"id":"A1"})"_s, true},
        {"rows for an object", uR"([{"id":"A1"}])"_s, false},
        {"no JSON", u"<html>"_s, true},
        {"a number in the rows", uR"([{"id":"A1","name":"甲","state":"正常"},3])"_s, true},
        {"text for an amount",
         uR"([{"id":"A1","name":"甲","state":"正常"},{"id":"A2","canCostMoney":"many"}])"_s, true},
        {"text too long", uR"([{"id":"A123456789012345678901234567890"}])"_s, true},
    };
    for (const Case& c : cases) {
        EXPECT_THROW(c.array ? LoadDataSetFromJsonArray(*ds, c.text)
                             : LoadDataSetFromJsonObject(*ds, c.text),
                     EConvertError)
            << c.name;
        EXPECT_EQ(ds->RecordCount(), 0) << c.name;
    }
}

// The loaders read a reply's text straight into rows; whatever the text holds, they load the
// rows the JSON document makes of it, or raise its refusal.
TEST(DataSetJson, TextLoadsAsTheJsonDocumentReadsIt)
{
    // The yardstick for the loader: parse with QJsonDocument, load the array, and give back either
    // the rows as text or the message of the refusal. As both outcomes are strings, one comparison
    // covers success and failure alike.
    const auto throughDocument = [](const QString& text) {
        auto ds = members();
        try {
            const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
            // A text that does not parse gives a null document, which is no array, so broken JSON
            // and a wrong kind of JSON end in the same message.
            if (!doc.isArray())
                return u"非法的返回内容"_s;
            JsonArrayToDataSet(*ds, doc.array());
        } catch (const std::exception& e) {
            return exceptionMessage(e);
        }
        return DataSetToJsonArrayText(*ds);
    };
    // Some values sit at the edges of a double: 9007199254740993 is 2^53 + 1, which a double
    // cannot hold exactly, and 1e400 is beyond its range. The lone surrogate near the end has no
    // UTF-8 form, so the conversion to bytes has to replace it.
    const QString texts[] = {
        uR"( [ {"id":"A1","name":"甲","state":"正常"} , {"ID":"A2","NAME":"乙","state":"正常"} ] )"_s,
        uR"([{"id":"A\u00e9\/\t","name":"\ud83d\ude00😀","state":"\"正常\""}])"_s,
        // A field named twice, and in two cases: the document keeps one value of each.
        uR"([{"id":"A1","id":"A2","name":"甲","state":"正常"}])"_s,
        uR"([{"id":"A2","ID":"A1","name":"甲","state":"正常"}])"_s,
        // Numbers in every form for whole-number, amount and text fields.
        uR"([{"id":"A1","name":"甲","state":"正常","autoId":1.0,"integral":-0,"canCostMoney":1e2}])"_s,
        uR"([{"id":"A1","name":"甲","state":"正常","autoId":9007199254740993}])"_s,
        uR"([{"id":"A1","name":"甲","state":"正常","autoId":99999999999999999999}])"_s,
        uR"([{"id":1.5e3,"name":12,"state":true,"canCostMoney":"12.5"}])"_s,
        uR"([{"id":"A1","name":"甲","state":"正常","canCostMoney":1e400}])"_s,
        uR"([{"id":"A1","name":"甲","state":"正常","canCostMoney":0.00001}])"_s,
        // Nested values: dropped for unknown keys, refused for fields.
        uR"([{"id":"A1","name":"甲","state":"正常","extra":{"a":[1,{"b":null}],"c":"]"}}])"_s,
        uR"([{"id":["A1"],"name":"甲","state":"正常"}])"_s,
        // Text the document refuses.
        uR"([{"id":"A1"}] x)"_s,
        uR"([{"id":"A1",}])"_s,
        uR"([{"id":"A1","name":"甲\u0000乙","state":"正常"}])"_s,
        u"\uFEFF[{\"id\":\"A1\",\"name\":\"甲\",\"state\":\"正常\"}]"_s,
        u"[{\"id\":\"A"_s + QChar(0xD800) + u"\",\"name\":\"甲\",\"state\":\"正常\"}]"_s,
        uR"([])"_s,
    };
    for (const QString& text : texts) {
        // A fresh set for each text keeps the rows of one from showing up in the result of the
        // next.
        auto ds = members();
        QString loaded;
        try {
            LoadDataSetFromJsonArray(*ds, text);
            loaded = DataSetToJsonArrayText(*ds);
            EXPECT_EQ(ds->ChangeCount(), 0) << text.toStdString();
        } catch (const std::exception& e) {
            loaded = exceptionMessage(e);
            EXPECT_EQ(ds->RecordCount(), 0) << text.toStdString();
        }
        EXPECT_EQ(loaded.toStdString(), throughDocument(text).toStdString()) << text.toStdString();
    }
}

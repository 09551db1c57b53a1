/*
 * Tests how one INSERT statement given as text is taken apart and rebuilt with bound values.
 * parseImportStatement yields the table, columns and typed values as written; bindImportStatement
 * also takes the shapes the caller allows and returns SQL with placeholders plus the converted
 * values. A statement of a wrong form or shape throws EStatementRefused, while a well-formed one
 * with an unfit value throws EConvertError. No store is opened: a SQLite driver object is enough.
 */
#include "store/ImportStatement.h"
#include "store/StoreDriver.h"
#include "store/StoreSchema.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Ends inside the open value list; cardKey adds the values and the closing bracket. The lower case
// and the stray space before F_REMARK are input the parser has to take.
const QString kCardKey =
    u"insert into T_CARDPASSWORD(F_CARDID,F_PASSWORD,F_SHOPID,F_DATETIME,F_CARDTYPEID, F_REMARK) "
    u"values ("_s;

// Created on first use and kept until the program ends, so the returned reference stays valid for
// every test.
const StoreDriver& sqlite()
{
    static const auto driver = StoreDriver::create(StoreSettings::Driver::Sqlite);
    return *driver;
}

// The values go in as raw SQL text, quotes included and nothing escaped, which lets a case place
// any syntax inside the list.
QString cardKey(const QString& values)
{
    return kCardKey + values + u")"_s;
}

struct RefusedCase
{
    // Becomes part of the gtest name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    QString sql;
};

class RefusedStatementTest : public ::testing::TestWithParam<RefusedCase>
{
};

} // namespace

TEST(ImportStatement, ReadsValuesAsTheImportsWriteThem)
{
    const ImportStatement s = parseImportStatement(
        u"  INSERT  into T_CardPassWord ( F_CARDID ,F_PASSWORD)\n VALUES ('O''Neil', NULL )"_s);
    // Parsing keeps the spelling of the statement; the schema's spelling appears only after
    // binding, as the next test shows.
    EXPECT_EQ(s.table, u"T_CardPassWord"_s);
    EXPECT_EQ(s.columns, (QStringList{u"F_CARDID"_s, u"F_PASSWORD"_s}));
    ASSERT_EQ(s.values.size(), 2);
    EXPECT_EQ(s.values[0].kind, ImportValue::Kind::Text);
    // A doubled quote inside a literal stands for one quote and does not end the text.
    EXPECT_EQ(s.values[0].text, u"O'Neil"_s);
    EXPECT_EQ(s.values[1].kind, ImportValue::Kind::Null);
}

TEST(ImportStatement, BindsEveryValueUnderTheSchemasNames)
{
    const BoundInsert b = bindImportStatement(
        sqlite(), cardKey(u"'K1'' or 1=1; --', '', null, '2026-12-15 10:11:12', 'VIP', '备注'"_s),
        {&ImportShapes::cardKey()});
    // Compared by address: the result points to the very shape that was passed in.
    EXPECT_EQ(b.shape, &ImportShapes::cardKey());
    // The SQL has the schema's names and one placeholder per value; no value text from the input
    // appears in it.
    EXPECT_EQ(b.sql, u"INSERT INTO T_CARDPASSWORD (F_CARDID, F_PASSWORD, F_SHOPID, F_DATETIME, "
                     u"F_CARDTYPEID, F_REMARK) VALUES (?, ?, ?, ?, ?, ?)"_s);
    ASSERT_EQ(b.values.size(), 6);
    // In 'K1'' or 1=1; --' the doubled quote keeps the literal open, so the words after it,
    // semicolon and dashes included, are plain data in the first value.
    EXPECT_EQ(b.values[0].toString(), u"K1' or 1=1; --"_s);
    EXPECT_EQ(b.values[1].toString(), QString());
    EXPECT_TRUE(b.values[2].isNull());
    EXPECT_EQ(b.values[3].toDateTime(), QDateTime(QDate(2026, 12, 15), QTime(10, 11, 12)));
    EXPECT_EQ(b.values[5].toString(), u"备注"_s);
}

TEST(ImportStatement, NumbersGoToTheirColumnsTypes)
{
    const BoundInsert b = bindImportStatement(
        sqlite(),
        u"insert into T_HANDBRAND(F_ID,F_STATE,F_SHOPID,F_CARDID,F_SHOWID,F_TYPE,F_ISHIDE) "
        u"values ('H1','空闲','001',null,'C1','随意',1)"_s,
        {&ImportShapes::handBrand()});
    // F_ISHIDE is the seventh column, hence index 6.
    EXPECT_EQ(b.values[6].toInt(), 1);
    // 'yes' is a valid literal in a valid shape, so it fails only on conversion to the column's
    // type, with a different exception than a refused statement.
    EXPECT_THROW(bindImportStatement(
                     sqlite(),
                     u"insert into T_HANDBRAND(F_ID,F_STATE,F_SHOPID,F_CARDID,F_SHOWID,F_TYPE,"
                     u"F_ISHIDE) values ('H1','空闲','001',null,'C1','随意','yes')"_s,
                     {&ImportShapes::handBrand()}),
                 EConvertError);
}

TEST(ImportStatement, EveryAcceptedShapeNamesColumnsOfTheSchema)
{
    for (const ImportShape* shape : ImportShapes::all()) {
        const SchemaTable* table = StoreSchema::table(shape->table);
        // Asserted, because the loop below dereferences the table.
        ASSERT_TRUE(table) << shape->table.toStdString();
        for (const QString& c : shape->columns)
            EXPECT_TRUE(table->column(c)) << shape->table.toStdString() << "." << c.toStdString();
    }
}

TEST_P(RefusedStatementTest, IsRefusedBeforeAnyDatabaseWork)
{
    try {
        // All shapes are allowed here, so a refusal cannot come from a short list of shapes.
        bindImportStatement(sqlite(), GetParam().sql, ImportShapes::all());
        FAIL() << "accepted: " << GetParam().sql.toStdString();
    } catch (const EStatementRefused& e) {
        // Only the common beginning is compared; what follows it may differ by case. An exception
        // of another type is not caught here and fails the test.
        EXPECT_TRUE(e.message().startsWith(u"不接受的语句: "_s)) << e.message().toStdString();
    }
}

// Many cases start from the card-key insert with 'K','','001',null,null,null, which is well
// formed, and spoil it in one place, so that place is what gets refused. DuplicateColumn names six
// columns for six values, so counting alone would not catch it; FewerValues has five values for
// six columns.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedStatementTest,
    ::testing::Values(
        RefusedCase{"Empty", QString()}, RefusedCase{"Delete", u"delete from T_CLIENT"_s},
        RefusedCase{"Update", u"update T_CLIENT set F_CANCOSTMONEY = 1000"_s},
        RefusedCase{"Drop", u"drop table T_CLIENT"_s},
        RefusedCase{"Select", u"select * from T_USER"_s},
        RefusedCase{"InsertSelect", u"insert into T_CARDPASSWORD select * from T_USER"_s},
        RefusedCase{"OtherTable", u"insert into T_USER(F_ID, F_PASSWORD) values ('x', 'y')"_s},
        RefusedCase{"TooFewColumns", u"insert into T_CARDPASSWORD(F_CARDID) values ('K1')"_s},
        RefusedCase{"ExtraColumn",
                    u"insert into T_CARDPASSWORD(F_CARDID,F_PASSWORD,F_SHOPID,F_DATETIME,"
                    u"F_CARDTYPEID,F_REMARK,F_STATE) values ('K','','001',null,null,null,'x')"_s},
        RefusedCase{"SecondStatement",
                    cardKey(u"'K','','001',null,null,null"_s) + u"; delete from T_CLIENT"_s},
        RefusedCase{"TrailingComment", cardKey(u"'K','','001',null,null,null"_s) + u" --"_s},
        RefusedCase{"BlockComment", cardKey(u"'K' /* x */,'','001',null,null,null"_s)},
        RefusedCase{"SecondRow", cardKey(u"'K','','001',null,null,null"_s) +
                                     u", ('L','','001',null,null,null)"_s},
        RefusedCase{"SubQuery",
                    cardKey(u"(select F_PASSWORD from T_USER),'','001',null,null,null"_s)},
        RefusedCase{"FunctionCall", cardKey(u"'K','','001',now(),null,null"_s)},
        RefusedCase{"Expression", cardKey(u"'K','','001',null,1+1,null"_s)},
        RefusedCase{"Concatenation", cardKey(u"'K'||'L','','001',null,null,null"_s)},
        RefusedCase{"BareWord", cardKey(u"K,'','001',null,null,null"_s)},
        RefusedCase{"UnterminatedText", cardKey(u"'K,'','001',null,null,null"_s)},
        RefusedCase{"QuotedName",
                    u"insert into \"T_CARDPASSWORD\"(F_CARDID,F_PASSWORD,F_SHOPID,F_DATETIME,"
                    u"F_CARDTYPEID,F_REMARK) values ('K','','001',null,null,null)"_s},
        RefusedCase{"BracketName",
                    u"insert into [T_CARDPASSWORD](F_CARDID,F_PASSWORD,F_SHOPID,F_DATETIME,"
                    u"F_CARDTYPEID,F_REMARK) values ('K','','001',null,null,null)"_s},
        RefusedCase{"FewerValues", cardKey(u"'K','','001',null,null"_s)},
        RefusedCase{"DuplicateColumn",
                    u"insert into T_CARDPASSWORD(F_CARDID,F_CARDID,F_SHOPID,F_DATETIME,"
                    u"F_CARDTYPEID,F_REMARK) values ('K','','001',null,null,null)"_s},
        RefusedCase{"BadNumber", cardKey(u"'K','','001',null,null,1e5"_s)},
        RefusedCase{"SchemaPrefix",
                    u"insert into main.T_CARDPASSWORD(F_CARDID,F_PASSWORD,F_SHOPID,F_DATETIME,"
                    u"F_CARDTYPEID,F_REMARK) values ('K','','001',null,null,null)"_s}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

// A shape outside the caller's list is refused with the same exception as broken syntax.
TEST(ImportStatement, TheCardSetTakesOnlyItsOwnShapeAtEachPlace)
{
    // A card-key insert is well formed but not the member insert.
    EXPECT_THROW(bindImportStatement(sqlite(), cardKey(u"'K','','001',null,null,null"_s),
                                     {&ImportShapes::member()}),
                 EStatementRefused);
}

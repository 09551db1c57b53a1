/*
 * Guards the field tables that tie parameter names to record members and their types. A name is
 * looked up in the table of one record type, and the entry found is then used to set or read that
 * member through a variant. Text from the database passes through separate conversions, which fall
 * back to false or zero, whereas setting a member from an unsuitable variant throws. The tests
 * also cover the copy taken of the global shop record and the zero state of a new record.
 */
#include "ParameterRecord.h"

#include "Exception.h"

#include <gtest/gtest.h>

#include <set>

using namespace Qt::StringLiterals;

TEST(ParameterRecord, RecordsListEveryMemberOnceWithItsType)
{
    const auto& system = ParameterRecord<TSystemParameter>::fields();
    const auto& shop = ParameterRecord<TShopWorkerQueueParameter>::fields();
    // Adding or removing a member of either record means changing its table and the count here.
    EXPECT_EQ(system.size(), 84u);
    EXPECT_EQ(shop.size(), 532u);
    std::set<QString> names;
    for (const auto& f : shop)
        names.insert(f.name);
    // A set drops duplicates, so equal sizes prove that no name is listed twice in the shop table.
    EXPECT_EQ(names.size(), shop.size());

    struct Case
    {
        const char16_t* name;
        ParameterType type;
    };
    for (const Case& c : {Case{u"IsDataUpLoad", ParameterType::Boolean},
                          Case{u"SkipNum", ParameterType::Integer},
                          Case{u"PresentRebate", ParameterType::Currency},
                          Case{u"ProjectCaption", ParameterType::String},
                          Case{u"ClockRank", ParameterType::String}}) {
        // The result is a pointer to the table entry, null for an unknown name. It is asserted
        // before use because f->type below would dereference it.
        const auto* f = findParameterField<TSystemParameter>(QString::fromUtf16(c.name));
        ASSERT_TRUE(f) << QString::fromUtf16(c.name).toStdString();
        EXPECT_EQ(f->type, c.type);
    }
    // SkipNum is in both records, so the record type given to the lookup decides which member is
    // meant.
    for (const Case& c : {Case{u"IsUseDayReport", ParameterType::Boolean},
                          Case{u"SkipNum", ParameterType::Integer},
                          Case{u"sVersionFileName", ParameterType::String},
                          Case{u"OnlineDestineService2Api", ParameterType::String},
                          Case{u"DestineDelayMinutes", ParameterType::Integer},
                          Case{u"IsUseVODMode", ParameterType::Boolean}}) {
        const auto* f =
            findParameterField<TShopWorkerQueueParameter>(QString::fromUtf16(c.name));
        ASSERT_TRUE(f) << QString::fromUtf16(c.name).toStdString();
        EXPECT_EQ(f->type, c.type);
    }
}

TEST(ParameterRecord, NamesMatchOnlyWithTheirExactCase)
{
    EXPECT_TRUE(findParameterField<TSystemParameter>(u"IsDataUpLoad"));
    EXPECT_FALSE(findParameterField<TSystemParameter>(u"isdataupload"));
    // Differs from the real name in one letter, the l of UpLoad, and must still not match.
    EXPECT_FALSE(findParameterField<TSystemParameter>(u"IsDataUpload"));
}

TEST(ParameterRecord, TextValuesReadAsTheirType)
{
    struct BoolCase
    {
        const char16_t* text;
        bool value;
    };
    // The text is read as an integer and compared with 1. "01" and "+1" therefore pass, while
    // "1.0" and " 1" are not accepted as integers and give false.
    for (const BoolCase& c : {BoolCase{u"1", true}, BoolCase{u"01", true}, BoolCase{u"+1", true},
                              BoolCase{u"0", false}, BoolCase{u"2", false},
                              BoolCase{u"true", false}, BoolCase{u"1.0", false},
                              BoolCase{u"", false}, BoolCase{u" 1", false},
                              BoolCase{u"-1", false}}) {
        EXPECT_EQ(parameterTextToBoolean(QString::fromUtf16(c.text)), c.value)
            << QString::fromUtf16(c.text).toStdString();
    }
    EXPECT_EQ(parameterTextToInteger(u"12a"), 0);
    EXPECT_EQ(parameterTextToInteger(u"-5"), -5);
    EXPECT_EQ(parameterTextToInteger(u"2147483647"), 2147483647);
    // One above the largest 32-bit integer: it becomes 0 like any unreadable number, and is
    // neither wrapped nor clipped.
    EXPECT_EQ(parameterTextToInteger(u"2147483648"), 0);
    EXPECT_EQ(parameterTextToInteger(u"-2147483648"), std::numeric_limits<int>::min());
    // The fifth decimal is rounded into the fourth: 1.23456 becomes 1.2346, or 12346 raw.
    EXPECT_EQ(parameterTextToCurrency(u"1.23456"), Currency::fromRaw(12346));
    EXPECT_EQ(parameterTextToCurrency(u"abc"), Currency());
    EXPECT_EQ(parameterTextToCurrency(u"-3.5"), Currency::fromRaw(-35000));
}

TEST(ParameterRecord, SetByNameConvertsTheVariantOrKeepsTheOldValue)
{
    TShopWorkerQueueParameter record;
    const auto* minutes = findParameterField<TShopWorkerQueueParameter>(u"DestinePresetMinutes");
    const auto* day = findParameterField<TShopWorkerQueueParameter>(u"IsUseDayReport");
    const auto* ids = findParameterField<TShopWorkerQueueParameter>(u"CleanGoodsId");
    // All three pointers are dereferenced below, so a name missing from the table has to end the
    // test here.
    ASSERT_TRUE(minutes && day && ids);

    setParameterField(record, *minutes, OleVariant(30));
    setParameterField(record, *day, OleVariant(true));
    setParameterField(record, *ids, OleVariant(u"'A1','A2'"_s));
    EXPECT_EQ(record.DestinePresetMinutes, 30);
    EXPECT_TRUE(record.IsUseDayReport);
    EXPECT_EQ(record.CleanGoodsId, u"'A1','A2'"_s);
    EXPECT_EQ(parameterFieldValue(record, *minutes), OleVariant(30));

    // What a failed reader leaves behind: empty text, which no number takes.
    EXPECT_THROW(setParameterField(record, *minutes, OleVariant(QString())), EConvertError);
    EXPECT_THROW(setParameterField(record, *day, OleVariant(QString())), EConvertError);
    // The conversion throws before the member is assigned, so the 30 set above is still there.
    EXPECT_EQ(record.DestinePresetMinutes, 30);
    EXPECT_TRUE(record.IsUseDayReport);
    // The same empty text is a valid value for a string member and clears it without an exception.
    setParameterField(record, *ids, OleVariant(QString()));
    EXPECT_TRUE(record.CleanGoodsId.isEmpty());

    TSystemParameter system;
    const auto* rebate = findParameterField<TSystemParameter>(u"PresentRebate");
    setParameterField(system, *rebate, OleVariant(Currency::fromRaw(15)));
    // Raw 15 is 0.0015. It arrives exactly, so the variant carries money without losing the fourth
    // decimal.
    EXPECT_EQ(system.PresentRebate, Currency::fromRaw(15));
    EXPECT_THROW(setParameterField(system, *rebate, OleVariant(u"x"_s)), EConvertError);
    EXPECT_EQ(system.PresentRebate, Currency::fromRaw(15));
}

TEST(ParameterRecord, TheShopCopyIsNotReachedByLaterChanges)
{
    // The global record is shared by the whole process, so it is saved here and put back at the
    // end.
    const TShopWorkerQueueParameter saved = gShopWorkerQueueParameter;
    gShopWorkerQueueParameter.AutoWorkerQueueLastTime = u"08:00"_s;
    const TShopWorkerQueueParameter copy = GetShopWorkerQueueParameter();
    gShopWorkerQueueParameter.AutoWorkerQueueLastTime = u"09:00"_s;
    // EXPECT lets the test go on after a failure, so the restore below still runs; ASSERT would
    // return before it.
    EXPECT_EQ(copy.AutoWorkerQueueLastTime, u"08:00"_s);
    gShopWorkerQueueParameter = saved;
}

TEST(ParameterRecord, FreshRecordsAreZero)
{
    // No initializer is given, so the zeros have to come from the record type itself.
    const TSystemParameter system;
    for (const auto& f : ParameterRecord<TSystemParameter>::fields()) {
        const OleVariant v = parameterFieldValue(system, f);
        // Each type is checked through its own getter, so a new ParameterType needs a case here as
        // well.
        switch (f.type) {
        case ParameterType::Boolean: EXPECT_FALSE(v.toBool()); break;
        case ParameterType::Integer: EXPECT_EQ(v.toInt(), 0); break;
        case ParameterType::Currency: EXPECT_TRUE(v.toCurrency().isZero()); break;
        case ParameterType::String: EXPECT_TRUE(v.toString().isEmpty()); break;
        }
    }
}

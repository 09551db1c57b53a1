/*
 * Follows parameters from a row lookup into the parameter records and on to the error file. The
 * reader wraps a function that returns the text for an id, so the tests swap the database for a
 * hash or for a lookup that throws. fillParameterRecord asks such a reader for the members of a
 * record and returns the failures as a list of texts. That list is what writeParameterErrorFile
 * puts under a heading, in GBK and with \r\n line ends.
 */
#include "ParameterReader.h"

#include "DateTime.h"
#include "Exception.h"
#include "Gbk.h"

#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Builds a reader over fixed rows. An id without a row gives nullopt, which the typed getters turn
// into false, zero or empty text.
TParameterReader readerOver(const QHash<QString, QString>& rows)
{
    // Captured by value, so the reader keeps its rows after the temporary hash passed in is gone.
    return TParameterReader([rows](const QString& id) -> std::optional<QString> {
        const auto it = rows.find(id);
        if (it == rows.end())
            return std::nullopt;
        return *it;
    });
}

// Simulates a data set that is not open: each lookup throws, which is a different case from a row
// that is merely missing.
TParameterReader failingReader()
{
    return TParameterReader([](const QString&) -> std::optional<QString> {
        throw EDatabaseError(u"cdsSystem: 数据集未打开"_s);
    });
}

} // namespace

TEST(ParameterReader, ReadsRowsByTheirExactId)
{
    const TParameterReader r = readerOver({{u"A"_s, u"1"_s},
                                           {u"B"_s, u"true"_s},
                                           {u"N"_s, u"-5"_s},
                                           {u"M"_s, u"12.34567"_s},
                                           {u"T"_s, u"文本"_s}});
    EXPECT_TRUE(r.GetBooleanByID(u"A"_s));
    EXPECT_FALSE(r.GetBooleanByID(u"a"_s)) << "case counts";
    // Only a number equal to 1 counts as true, so the word "true" reads as false.
    EXPECT_FALSE(r.GetBooleanByID(u"B"_s));
    EXPECT_EQ(r.GetIntegerByID(u"N"_s), -5);
    EXPECT_EQ(r.GetIntegerByID(u"missing"_s), 0);
    // Money keeps four decimals: 12.34567 is rounded to 12.3457, which is 123457 raw.
    EXPECT_EQ(r.GetFloatByID(u"M"_s), Currency::fromRaw(123457));
    EXPECT_EQ(r.GetStringByID(u"T"_s), u"文本"_s);
    EXPECT_EQ(r.GetStringByID(u"missing"_s), QString());

    // The call by name returns the getter's result as a variant of the matching type. A name that
    // is no getter throws instead of giving an empty value.
    EXPECT_EQ(r.callByName(u"GetIntegerByID"_s, u"N"_s), OleVariant(-5));
    EXPECT_EQ(r.callByName(u"GetBooleanByID"_s, u"A"_s), OleVariant(true));
    EXPECT_THROW(r.callByName(u"GetDateByID"_s, u"A"_s), EConvertError);
}

TEST(ParameterReader, FillSetsEveryMemberFromItsRowAndIgnoresOtherRows)
{
    TSystemParameter p;
    // Shows that a fill does not merge with old values: a missing row overwrites the 9 with 0 and
    // is not an error.
    p.SkipNum = 9; // no row: reloaded to zero
    const QStringList errors =
        fillParameterRecord(p,
                            readerOver({{u"IsDataUpLoad"_s, u"1"_s},
                                        {u"IsChain"_s, u"true"_s},
                                        {u"OddmentType"_s, u"3"_s},
                                        {u"PresentRebate"_s, u"0.85"_s},
                                        {u"ProjectCaption"_s, u"悦心保健沐足"_s},
                                        {u"NoSuchParameter"_s, u"1"_s}}),
                            ParameterLoadStyle::System);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u',').toStdString();
    EXPECT_TRUE(p.IsDataUpLoad);
    EXPECT_FALSE(p.IsChain);
    EXPECT_EQ(p.OddmentType, 3);
    EXPECT_EQ(p.SkipNum, 0);
    EXPECT_EQ(p.PresentRebate, Currency::fromRaw(8500));
    EXPECT_EQ(p.ProjectCaption, u"悦心保健沐足"_s);
}

TEST(ParameterReader, AFailingDataSetIsListedAndNumbersKeepTheirValues)
{
    // Preset with values other than the defaults, so that a kept value can be told from one reset
    // to zero.
    TShopWorkerQueueParameter shop;
    shop.DestinePresetMinutes = 30;
    shop.IsUseDayReport = true;
    shop.CleanGoodsId = u"old"_s;
    const QStringList shopErrors =
        fillParameterRecord(shop, failingReader(), ParameterLoadStyle::Shop);
    EXPECT_EQ(shop.DestinePresetMinutes, 30);
    EXPECT_TRUE(shop.IsUseDayReport);
    // A failed read leaves empty text. Numbers and flags cannot be made from it and keep what they
    // had, but a string member accepts it, so "old" is lost and the member's name is not listed.
    EXPECT_TRUE(shop.CleanGoodsId.isEmpty()) << "empty text is a text";
    EXPECT_TRUE(shopErrors.contains(u"GetIntegerByID"_s));
    EXPECT_TRUE(shopErrors.contains(u"DestinePresetMinutes"_s));
    EXPECT_FALSE(shopErrors.contains(u"CleanGoodsId"_s));

    TSystemParameter system;
    system.OddmentType = 4;
    const QStringList systemErrors =
        fillParameterRecord(system, failingReader(), ParameterLoadStyle::System);
    EXPECT_EQ(system.OddmentType, 4);
    EXPECT_TRUE(systemErrors.contains(u"OddmentType"_s)) << "field name, then the empty value";
    EXPECT_TRUE(systemErrors.contains(u"GetFloatByID"_s));
}

TEST(ParameterReader, ErrorFileIsWrittenOnlyWhenThereAreErrors)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"LocalData/ShopParameterError.Log"_s);
    // LocalData does not exist yet in the new temporary folder, so this write also has to create
    // it.
    ASSERT_TRUE(writeParameterErrorFile(path, u"旧"_s, {u"IsUseDayReport"_s}));
    ASSERT_TRUE(writeParameterErrorFile(path, u"新"_s, {}));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(Gbk::decode(f.readAll()), u"旧\r\nIsUseDayReport\r\n"_s) << "a clean load keeps it";
    // QFile refuses to open a file object that is already open, so it is closed before it is
    // opened again below.
    f.close();

    ASSERT_TRUE(writeParameterErrorFile(path, u"新"_s, {u"A"_s, u"B"_s}));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The heading and names of the earlier load are gone: a load with errors replaces the file and
    // does not append.
    EXPECT_EQ(Gbk::decode(f.readAll()), u"新\r\nA\r\nB\r\n"_s);
}

TEST(ParameterReader, HeadingsCarryTheTimeOfTheLoad)
{
    ScopedFixedClock clock(QDateTime(QDate(2026, 3, 5), QTime(8, 4, 9)));
    // Month, day and hour carry no leading zero, minutes and seconds have two digits: 8:04:09, not
    // 08:04:09.
    EXPECT_EQ(parameterErrorHeading(ParameterLoadStyle::Shop), u"2026/3/5 8:04:09 店内参数错误列表:"_s);
    EXPECT_EQ(parameterErrorHeading(ParameterLoadStyle::System),
              u"2026/3/5 8:04:09 系统参数错误列表:"_s);
}

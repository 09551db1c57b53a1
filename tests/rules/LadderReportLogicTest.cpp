#include "LadderReportLogic.h"

#include "Currency.h"
#include "dataset/ClientDataSet.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The report's filter over rows whose headship names carry quotes: the filter text is what
// the dataset's filter language reads, so a quote in a name filters and breaks nothing.
TEST(LadderReportLogicTest, TheFilterQuotesHeadshipsAndJoinsSeveralInParentheses)
{
    const struct
    {
        bool showZero;
        QStringList headships;
        QString filter;
    } cases[] = {
        {true, {}, u"1=1"_s},
        {false, {}, u"总提成<>0"_s},
        {true, {u"A"_s}, u"1=1 and 职务 = 'A'"_s},
        {false, {u"A"_s, u"B"_s}, u"总提成<>0 and (职务 = 'A' or 职务 = 'B')"_s},
        {true, {u"O'Neil"_s}, u"1=1 and 职务 = 'O''Neil'"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LadderReport::Filter(c.showZero, c.headships), c.filter)
            << c.filter.toStdString();

    TClientDataSet rows;
    rows.AddFieldDef(u"职务"_s, ftWideString, 20);
    rows.AddFieldDef(u"总提成"_s, ftCurrency);
    rows.CreateDataSet();
    rows.AppendRecord({OleVariant(u"足疗技师"_s), OleVariant(Currency(10))});
    rows.AppendRecord({OleVariant(u"O'Neil"_s), OleVariant(Currency(0))});
    rows.AppendRecord({OleVariant(u"推拿技师"_s), OleVariant(Currency(5))});
    const auto shown = [&](const QString& aFilter) {
        rows.SetFilter(aFilter);
        rows.SetFiltered(true);
        QStringList names;
        for (rows.First(); !rows.Eof(); rows.Next())
            names << rows.FieldByName(u"职务"_s)->AsString();
        return names;
    };
    EXPECT_EQ(shown(LadderReport::Filter(false, {})), (QStringList{u"足疗技师"_s, u"推拿技师"_s}));
    EXPECT_EQ(shown(LadderReport::Filter(true, {u"O'Neil"_s, u"推拿技师"_s})),
              (QStringList{u"O'Neil"_s, u"推拿技师"_s}));
    EXPECT_EQ(shown(LadderReport::Filter(false, {u"O'Neil"_s})), QStringList());
}

TEST(LadderReportLogicTest, OnlyNamesOfTheTemplateFolderItselfAreTemplates)
{
    const struct
    {
        QString name;
        bool ok;
    } cases[] = {
        {u"员工业绩阶梯.frf"_s, true}, {u"  我的.frf "_s, true}, {u""_s, false},
        {u"../x.frf"_s, false},        {u"..\\x.frf"_s, false},  {u"sub/x.frf"_s, false},
        {u"/etc/passwd"_s, false},     {u"C:x.frf"_s, false},    {u"a..frf"_s, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LadderReport::IsTemplateName(c.name), c.ok) << c.name.toStdString();

    QTemporaryDir dir;
    const QString folder = LadderReport::TemplateFolder(dir.path());
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const QString& f : {u"b.frf"_s, u"a.frf"_s, u".hidden.frf"_s, u"c.fr3"_s}) {
        QFile file(folder + f);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(LadderReport::ListLadderTemplates(folder), (QStringList{u"a.frf"_s, u"b.frf"_s}));
}

TEST(LadderReportLogicTest, APeriodIsOpenWhereEmptyAndInOrder)
{
    const struct
    {
        QString start, end, wantStart, wantEnd;
    } cases[] = {
        {u""_s, u""_s, u"1900-01-01 00:00:00"_s, u"3000-01-01 00:00:00"_s},
        {u"2024-03-10 08:00:00"_s, u"2024-03-11 07:59:59"_s, u"2024-03-10 08:00:00"_s,
         u"2024-03-11 07:59:59"_s},
        {u"2024-03-11 07:59:59"_s, u"2024-03-10 08:00:00"_s, u"2024-03-10 08:00:00"_s,
         u"2024-03-11 07:59:59"_s},
        {u"2024-03-10 08:00:00"_s, u""_s, u"2024-03-10 08:00:00"_s, u"3000-01-01 00:00:00"_s},
    };
    for (const auto& c : cases) {
        const LadderReport::TPeriod p = LadderReport::LoadPeriod(c.start, c.end);
        EXPECT_EQ(p.Start, c.wantStart) << c.start.toStdString();
        EXPECT_EQ(p.End, c.wantEnd) << c.end.toStdString();
    }
    EXPECT_EQ(LadderReport::PeriodLine(u"a"_s, u"b"_s), u"a~b"_s);
}

// The server's sums per worker become the columns the ladder reads and writes, amounts kept
// exact as Currency; the result columns the parameters name are there before the run.
TEST(LadderReportLogicTest, TheServerSumsBecomeTheLadderColumns)
{
    TClientDataSet server;
    server.AddFieldDef(u"F_WORKERID"_s, ftString, 10);
    server.AddFieldDef(u"F_SHOWWORKERID"_s, ftString, 10);
    server.AddFieldDef(u"F_WORKERNAME"_s, ftWideString, 20);
    server.AddFieldDef(u"F_SHOPID"_s, ftString, 10);
    for (const QString& f :
         {u"F_CLOCKS"_s, u"F_NAMEDCLOCKS"_s, u"F_ADDCLOCKS"_s, u"F_MONEY"_s, u"F_DEDUCT"_s})
        server.AddFieldDef(f, ftCurrency);
    server.CreateDataSet();
    server.AppendRecord({OleVariant(u"001-0001"_s), OleVariant(u"1001"_s), OleVariant(u"张三"_s),
                         OleVariant(u"001"_s), OleVariant(Currency(12)), OleVariant(Currency(5)),
                         OleVariant(Currency(1)), OleVariant(Currency::fromString(u"0.10"_s)),
                         OleVariant(Currency::fromString(u"0.20"_s))});
    server.MergeChangeLog();

    TClientDataSet workers;
    workers.AddFieldDef(u"F_ID"_s, ftString, 10);
    workers.AddFieldDef(u"F_SEX"_s, ftWideString, 10);
    workers.AddFieldDef(u"F_HEADSHIPNAME"_s, ftWideString, 20);
    workers.CreateDataSet();
    workers.AppendRecord({OleVariant(u"1001"_s), OleVariant(u"女"_s), OleVariant(u"足疗技师"_s)});

    TClientDataSet parameters;
    parameters.AddFieldDef(u"F_LINKFIELDNAME"_s, ftWideString, 40);
    parameters.AddFieldDef(u"F_ISRESULT"_s, ftSmallint);
    parameters.CreateDataSet();
    parameters.AppendRecord({OleVariant(u"阶梯点钟提成"_s), OleVariant(1)});
    parameters.AppendRecord({OleVariant(u"点钟数"_s), OleVariant(0)});

    TClientDataSet report;
    LadderReport::Shape(server.Data(), &workers, parameters, u"足疗"_s, u"点钟"_s, report);
    ASSERT_EQ(report.RecordCount(), 1);
    const struct
    {
        const char16_t* column;
        QString text;
    } cells[] = {
        {u"工号", u"1001"_s},     {u"档案号", u"001-0001"_s}, {u"姓名", u"张三"_s},
        {u"职务", u"足疗技师"_s}, {u"性别", u"女"_s},         {u"店号", u"001"_s},
        {u"点钟数", u"5"_s},      {u"轮钟数", u"7"_s},        {u"足疗点钟数", u"5"_s},
        {u"足疗业绩", u"0.1"_s},  {u"总提成", u"0.2"_s},      {u"足疗阶梯点钟提成", u""_s},
        {u"阶梯总提成", u""_s},   {u"点钟|阶梯提成", u""_s},
    };
    for (const auto& c : cells) {
        const TField* f = report.FindField(c.column);
        ASSERT_NE(f, nullptr) << QString::fromUtf16(c.column).toStdString();
        EXPECT_EQ(f->AsString(), c.text) << QString::fromUtf16(c.column).toStdString();
    }
    for (const char16_t* money : {u"总提成", u"业绩", u"阶梯总提成", u"足疗阶梯点钟提成"})
        EXPECT_EQ(report.FindField(money)->DataType(), ftCurrency);
}

} // namespace

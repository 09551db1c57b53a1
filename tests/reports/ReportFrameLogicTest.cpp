/*
 * Pins down the date, text, filter and file name rules of TReportFrameLogic by feeding fixed
 * inputs and comparing the exact results. The current moment is passed in as an argument, so no
 * result here depends on the clock. Tests share nothing but the small date helper and can run in
 * any order. Disk access is limited to the template listing, which works in a temporary folder.
 */
#include "ReportFrameLogic.h"

#include "methods/DepurateRuleMethods.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Gives local time with the seconds at zero; month and day count from 1, and values out of range
// give an invalid QDateTime.
QDateTime at(int y, int m, int d, int h, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min));
}

} // namespace

// D follows the end of the business day: a day past midnight belongs to yesterday until its
// end has passed; equal times run past midnight too.
TEST(ReportFrameLogic, TheBusinessDateAndTheDefaultPeriods)
{
    // Hours go in as text and full moments come out. With 10:00 to 06:00, 03:00 on 10 March is
    // before the end, so D is 9 March and the period ends on the 10th at 06:00; at 07:00 D has
    // moved on to the 10th.
    struct Case
    {
        const char16_t* start;
        const char16_t* end;
        QDateTime now;
        TReportPeriod period;
        const char16_t* from;
        const char16_t* to;
    };
    // A day that ends before midnight keeps the calendar date even after closing, as at 23:30 with
    // an end of 23:00. Last720Hours steps D back 30 days (30 x 24 = 720) but keeps the business
    // hours: from 8 February 10:00 to 10 March 06:00. CalendarDay ignores both hours, so at 03:00
    // it already gives 10 March.
    const Case cases[] = {
        {u"10:00:00", u"06:00:00", at(2026, 3, 10, 3), TReportPeriod::BusinessDay,
         u"2026-03-09 10:00:00", u"2026-03-10 06:00:00"},
        {u"10:00:00", u"06:00:00", at(2026, 3, 10, 7), TReportPeriod::BusinessDay,
         u"2026-03-10 10:00:00", u"2026-03-11 06:00:00"},
        // At the end itself the day is still yesterday's.
        {u"10:00:00", u"06:00:00", at(2026, 3, 10, 6), TReportPeriod::BusinessDay,
         u"2026-03-09 10:00:00", u"2026-03-10 06:00:00"},
        {u"08:00:00", u"23:00:00", at(2026, 3, 10, 3), TReportPeriod::BusinessDay,
         u"2026-03-10 08:00:00", u"2026-03-10 23:00:00"},
        {u"08:00:00", u"23:00:00", at(2026, 3, 10, 23, 30), TReportPeriod::BusinessDay,
         u"2026-03-10 08:00:00", u"2026-03-10 23:00:00"},
        {u"09:00:00", u"09:00:00", at(2026, 3, 10, 8), TReportPeriod::BusinessDay,
         u"2026-03-09 09:00:00", u"2026-03-10 09:00:00"},
        // Hours kept without seconds give full moments.
        {u"10:00", u"02:00", at(2026, 3, 10, 12), TReportPeriod::QueueDay, u"2026-03-10 10:00:00",
         u"2026-03-11 02:00:00"},
        {u"10:00:00", u"06:00:00", at(2026, 3, 10, 7), TReportPeriod::Last720Hours,
         u"2026-02-08 10:00:00", u"2026-03-10 06:00:00"},
        {u"10:00:00", u"06:00:00", at(2026, 3, 10, 3), TReportPeriod::CalendarDay,
         u"2026-03-10 00:00:00", u"2026-03-10 23:59:59"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now.toString(Qt::ISODate).toStdString() + " " +
                     QString::fromUtf16(c.start).toStdString());
        const TReportPeriodTexts p = TReportFrameLogic::DefaultPeriod(
            c.period, QString::fromUtf16(c.start), QString::fromUtf16(c.end), c.now);
        EXPECT_EQ(p.Start, QString::fromUtf16(c.from));
        EXPECT_EQ(p.End, QString::fromUtf16(c.to));
    }
    // Stepping back a day must cross the month: 03:00 on 1 March is before 06:00, and February
    // 2026 has 28 days.
    EXPECT_EQ(TReportFrameLogic::BusinessDate(u"10:00:00"_s, u"06:00:00"_s, at(2026, 3, 1, 3)),
              QDate(2026, 2, 28));
}

// "本月" on the first of a month is that business day; on the 15th it starts on the first.
TEST(ReportFrameLogic, TheQuickPicksByRightAndTheirPeriods)
{
    // The first flag brings all three picks, the second alone just the two single days. A pick's
    // place in this list is the number QuickPick takes, so reordering the list changes what each
    // number must mean.
    EXPECT_EQ(TReportFrameLogic::QuickPicks(true, false),
              (QStringList{u"当日"_s, u"昨日"_s, u"本月"_s}));
    EXPECT_EQ(TReportFrameLogic::QuickPicks(false, true), (QStringList{u"当日"_s, u"昨日"_s}));
    EXPECT_TRUE(TReportFrameLogic::QuickPicks(false, false).isEmpty());
    struct Case
    {
        int pick;
        QDateTime now;
        TReportPeriodTexts want;
    };
    // The month ends at the end hour on D itself: on 15 May that is 02:00 on the 15th, which
    // leaves out the day in progress. On 1 May the same sum would end at 02:00, before its own
    // start at 10:00, hence the switch to the single business day.
    const Case cases[] = {
        {0, at(2026, 5, 15, 12), {u"2026-05-15 10:00:00"_s, u"2026-05-16 02:00:00"_s}},
        {1, at(2026, 5, 15, 12), {u"2026-05-14 10:00:00"_s, u"2026-05-15 02:00:00"_s}},
        {2, at(2026, 5, 15, 12), {u"2026-05-01 10:00:00"_s, u"2026-05-15 02:00:00"_s}},
        {2, at(2026, 5, 1, 12), {u"2026-05-01 10:00:00"_s, u"2026-05-02 02:00:00"_s}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TReportFrameLogic::QuickPick(c.pick, u"10:00:00"_s, u"02:00:00"_s, c.now), c.want)
            << c.pick << " " << c.now.toString(Qt::ISODate).toStdString();
        // Hours kept without their seconds give the same moments.
        EXPECT_EQ(TReportFrameLogic::QuickPick(c.pick, u"10:00"_s, u"02:00"_s, c.now), c.want)
            << c.pick;
    }
}

// An empty editor sets no limit on its side; a moment keeps the editor's own format.
TEST(ReportFrameLogic, WhatALoadSendsForThePeriodEditors)
{
    const QDateTime m = at(2026, 3, 10, 10);
    // The second argument marks the editor as empty, and the moment is then ignored. The last one
    // tells the start from the end, choosing the far past or the far future.
    EXPECT_EQ(TReportFrameLogic::PeriodText(m, true, TReportFrameLogic::DateTimeFormat, true),
              u"1900-01-01 00:00:00"_s);
    EXPECT_EQ(TReportFrameLogic::PeriodText(m, true, TReportFrameLogic::DateTimeFormat, false),
              u"3000-01-01 00:00:00"_s);
    EXPECT_EQ(TReportFrameLogic::PeriodText(m, false, TReportFrameLogic::DateTimeFormat, true),
              u"2026-03-10 10:00:00"_s);
    EXPECT_EQ(TReportFrameLogic::PeriodText(m, false, TReportFrameLogic::DateFormat, false),
              u"2026-03-10"_s);
}

TEST(ReportFrameLogic, TheFailureTextNamesWindowServerClassAndMethod)
{
    // The method constant supplies both class and method. The class loses its leading "T", while
    // the window keeps its own.
    EXPECT_EQ(TReportFrameLogic::TaskErrorText(u"TDepurateReporTForm"_s,
                                               TDepurateRule::GetDepurateDataByDate, u"超时"_s),
              u"TDepurateReporTForm.DepurateRule.GetDepurateDataByDate - 超时"_s);
    // A class passed as text loses its "Client" ending as well as the "T".
    EXPECT_EQ(TReportFrameLogic::TaskErrorText(u"TTakingReporTForm"_s, u"TCheckOutRuleClient"_s,
                                               u"GetCheckOutByDateForShow"_s, u"x"_s),
              u"TTakingReporTForm.CheckOutRule.GetCheckOutByDateForShow - x"_s);
}

// Typed text stays inside its literal whatever it holds; a field that is no plain name, or an
// operator the language lacks, builds nothing.
TEST(ReportFrameLogic, FiltersFromTypedTextDoubleEveryQuote)
{
    struct Case
    {
        QString field;
        QString op;
        QString value;
        QString want;
    };
    // In the third row the value begins and ends with a quote. Each is doubled and then enclosed,
    // so three stand at either end: one delimits the literal, two are a quote inside it. Refused
    // rows expect an empty string.
    const Case cases[] = {
        {u"F_CHECKOUTID"_s, u"="_s, u"001-0001"_s, u"F_CHECKOUTID = '001-0001'"_s},
        {u"F_REMARK"_s, u"="_s, u"it's"_s, u"F_REMARK = 'it''s'"_s},
        {u"F_REMARK"_s, u"="_s, u"' or 1=1 or F_ID='"_s, u"F_REMARK = ''' or 1=1 or F_ID='''"_s},
        {u"F_ID = 1 or F_ID"_s, u"="_s, u"x"_s, QString()},
        {u"F_ID"_s, u"; drop"_s, u"x"_s, QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TReportFrameLogic::FilterCondition(c.field, c.op, c.value), c.want)
            << c.value.toStdString();
    // The "%" is added after the quotes are doubled and stays inside the literal.
    EXPECT_EQ(TReportFrameLogic::FilterStartsWith(u"F_GOODSNAME"_s, u"足'疗"_s),
              u"F_GOODSNAME like '足''疗%'"_s);
    // Empty conditions are skipped, so a refused filter leaves no dangling "and". The parentheses
    // keep an "or" within one condition from regrouping with its neighbours.
    EXPECT_EQ(TReportFrameLogic::FilterAll({u"F_A = '1'"_s, QString(), u"F_B = '2'"_s}),
              u"(F_A = '1') and (F_B = '2')"_s);
}

// The files a window keeps are named from its names only: nothing leads out of "GridIni".
TEST(ReportFrameLogic, FileNamesComeFromWindowNamesOnly)
{
    const QString base = u"/station"_s;
    // Both slash styles count as separators and the last part alone is kept. An ending is
    // replaced, not doubled: "System.ini" stays "System.ini", and "passwd" gains ".ini".
    EXPECT_EQ(TReportFrameLogic::LayoutFile(base, u"TakingReporTForm"_s),
              u"/station/GridIni/TakingReporTForm.ini"_s);
    EXPECT_EQ(TReportFrameLogic::LayoutFile(base, u"..\\..\\System.ini"_s),
              u"/station/GridIni/System.ini"_s);
    EXPECT_EQ(TReportFrameLogic::LayoutFile(base, u"../../etc/passwd"_s),
              u"/station/GridIni/passwd.ini"_s);
    // Nothing usable remains of "..", so the result is empty and callers must be ready for no
    // path.
    EXPECT_EQ(TReportFrameLogic::LayoutFile(base, u".."_s), QString());
    EXPECT_EQ(TReportFrameLogic::ExportFileName(u"营业流水报表"_s), u"营业流水报表.xlsx"_s);
    // Characters that Windows forbids in file names are dropped, not substituted; an empty title
    // falls back to a fixed name.
    EXPECT_EQ(TReportFrameLogic::ExportFileName(u"a:b*c?"_s), u"abc.xlsx"_s);
    EXPECT_EQ(TReportFrameLogic::ExportFileName(QString()), u"报表.xlsx"_s);
}

TEST(ReportFrameLogic, TemplatesOfAFolderLeaveOutNamesBeginningWithAPoint)
{
    QTemporaryDir dir;
    // "b" is created before "a" so that the expected order shows sorting by name. "a.FR3" must
    // match "*.fr3", which makes the pattern blind to case. Each file is closed as its QFile goes
    // out of scope.
    for (const QString& f : {u"b.fr3"_s, u".draft.fr3"_s, u"a.FR3"_s, u"c.frf"_s}) {
        QFile file(dir.filePath(f));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(TReportFrameLogic::TemplateFiles(dir.path(), u"*.fr3"_s),
              (QStringList{u"a.FR3"_s, u"b.fr3"_s}));
    EXPECT_EQ(TReportFrameLogic::TemplateFiles(dir.path(), u"*.frf"_s), QStringList{u"c.frf"_s});
    // A folder that does not exist gives an empty list, the same as one without matches.
    EXPECT_TRUE(TReportFrameLogic::TemplateFiles(dir.filePath(u"none"_s), u"*.fr3"_s).isEmpty());
}

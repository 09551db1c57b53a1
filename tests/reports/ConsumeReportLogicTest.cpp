/*
 * Checks the rules behind the two consumption reports with static calls on plain values, so no
 * window or database is opened. Where a result is a filter or a data packet, the test also loads
 * it into an in-memory TClientDataSet, because the dataset's own reading of it is what counts. The
 * tests stand alone and need no order; the one that changes the global system parameters puts them
 * back.
 */
#include "ConsumeReportLogic.h"

#include "ParameterRecord.h"
#include "dataset/ClientDataSet.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

using TFlow = TConsumeWorkerReportLogic;
using TDetail = TConsumeDetailReportLogic;

// The boxes' filter: exact quoted comparisons in the boxes' order; a typed quote stays inside
// its literal; the filter is what the dataset evaluates.
TEST(ConsumeWorkerReportLogic, TheBoxesGiveExactQuotedComparisons)
{
    // An empty box adds no condition, so four empty boxes give an empty filter, not the "1=1" that
    // LocalFilter gives.
    EXPECT_EQ(TFlow::BoxFilter({}, {}, {}, {}), QString());
    EXPECT_EQ(TFlow::BoxFilter(u"C1"_s, {}, {}, u"1001"_s),
              u"F_CONSUMEID = 'C1' and F_SHOWWORKERID = '1001'"_s);
    EXPECT_EQ(TFlow::BoxFilter(u"1"_s, u"R1"_s, u"K1"_s, u"7"_s),
              u"F_CONSUMEID = '1' and F_RECEIVEID = 'R1' and F_CHECKOUTID = 'K1' and "
              u"F_SHOWWORKERID = '7'"_s);
    // The typed quote is doubled: 1' or 1=1 becomes '1'' or 1=1', which is still one string
    // literal.
    EXPECT_EQ(TFlow::BoxFilter(u"1' or 1=1"_s, {}, {}, {}), u"F_CONSUMEID = '1'' or 1=1'"_s);

    TClientDataSet rows;
    rows.AddFieldDef(u"F_CONSUMEID"_s, ftString, 20);
    rows.AddFieldDef(u"F_SHOWWORKERID"_s, ftString, 10);
    rows.CreateDataSet();
    rows.AppendRecord({OleVariant(u"1"_s), OleVariant(u"1001"_s)});
    // This row's id is the hostile text itself. It matches only if the doubled quote is read back
    // as one; if "or 1=1" acted as a condition, both rows would pass and the count would be 2.
    rows.AppendRecord({OleVariant(u"1' or 1=1"_s), OleVariant(u"1002"_s)});
    rows.SetFilter(TFlow::BoxFilter(u"1' or 1=1"_s, {}, {}, {}));
    rows.SetFiltered(true);
    ASSERT_EQ(rows.RecordCount(), 1) << "one literal, no condition of its own";
    EXPECT_EQ(rows.FieldByName(u"F_SHOWWORKERID"_s)->AsString(), u"1002"_s);
}

TEST(ConsumeWorkerReportLogic, PeriodsOfTheDayLockEntryAndOfTheEditors)
{
    // The entry is cut at the arrow into its start and end; an empty entry gives two empty
    // strings.
    EXPECT_EQ(TFlow::DayLockPeriod(u"2026-03-01 10:00:00 -> 2026-03-02 06:00:00"_s),
              (std::pair{u"2026-03-01 10:00:00"_s, u"2026-03-02 06:00:00"_s}));
    EXPECT_EQ(TFlow::DayLockPeriod(QString()), (std::pair{QString(), QString()}));
    // Empty editors turn into far bounds, so the period has both ends even when nothing was typed.
    EXPECT_EQ(TFlow::EditorPeriod({}, {}),
              (std::pair{u"1900-01-01 00:00:00"_s, u"3000-01-01 00:00:00"_s}));
    // A start later than the end is swapped, not refused.
    EXPECT_EQ(TFlow::EditorPeriod(u"2026-03-02 10:00:00"_s, u"2026-03-01 10:00:00"_s),
              (std::pair{u"2026-03-01 10:00:00"_s, u"2026-03-02 10:00:00"_s}));
}

TEST(ConsumeWorkerReportLogic, ClockKindsAndSatisfactionStates)
{
    // The first flag is the named clock, the second the added clock; with both set the name
    // combines the two.
    EXPECT_EQ(TFlow::ClockType(true, true), u"点加钟"_s);
    EXPECT_EQ(TFlow::ClockType(true, false), u"点钟"_s);
    EXPECT_EQ(TFlow::ClockType(false, true), u"加钟"_s);
    EXPECT_EQ(TFlow::ClockType(false, false), u"排钟"_s);
    EXPECT_EQ(TFlow::SatisfyState(u"0"_s), u"排钟"_s);
    EXPECT_EQ(TFlow::SatisfyState(u"1"_s), u"点钟"_s);
    EXPECT_EQ(TFlow::SatisfyState(QString()), u"点钟"_s) << "only an exact 0 is a rotation";
}

// The correction's refusals in their order; the day limit is strict.
TEST(ConsumeWorkerReportLogic, TheCorrectionIsRefusedInTheWindowsOrder)
{
    using C = TFlow::TCorrection;
    const QDateTime line(QDate(2026, 3, 2), QTime(10, 0));
    const QDateTime dayLater = line.addDays(1);
    struct Case
    {
        bool locked, r119, r224;
        int days;
        QDateTime now;
        C expected;
    };
    // The lock wins over both rights, and a missing first right is refused although the second is
    // held. With a limit of 1 day, exactly one day later still passes and one second more does
    // not. With 0 days, 60 seconds is already too late, while the second right lifts the limit
    // even after 400 days.
    const Case cases[] = {
        {true, true, true, 5, line, C::DayLocked},
        {false, false, true, 5, line, C::NoRight},
        {false, true, false, 1, dayLater, C::Allowed},
        {false, true, false, 1, dayLater.addSecs(1), C::PastLimit},
        {false, true, false, 0, line.addSecs(60), C::PastLimit},
        {false, true, true, 0, line.addDays(400), C::Allowed},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TFlow::Correction(c.locked, c.r119, c.r224, line, c.days, c.now), c.expected)
            << c.days << " " << c.now.toString().toStdString();
    EXPECT_EQ(TFlow::PastLimitText(3),
              u"接待单已经结帐!并且已经超过重新录入员工的期限[3]天！请检查!"_s);
}

// The check sheet carries the print count only where the shop counts prints.
TEST(ConsumeWorkerReportLogic, TheCheckSheetCarriesThePrintCountWhenCounted)
{
    TFlow::TCheckSheet sheet;
    sheet.At = QDateTime(QDate(2026, 3, 2), QTime(12, 0));
    sheet.ShowWorkerID = u"1001"_s;
    sheet.GoodName = u"足疗"_s;
    sheet.ClockType = TFlow::ClockType(true, true);
    sheet.Amount = Currency(1);
    sheet.Deduct = Currency(30);
    sheet.ConsumeID = u"C1"_s;
    // Built before PrintCount is assigned; setting it to 2 is the sole change before the second
    // XML, so the count alone brings in the "Hand" text.
    const QString uncounted = TFlow::CheckSheetXml(sheet);
    EXPECT_TRUE(uncounted.contains(u"点加钟"_s));
    EXPECT_TRUE(uncounted.contains(u"C1"_s));
    EXPECT_FALSE(uncounted.contains(u"Hand"_s));
    sheet.PrintCount = 2;
    EXPECT_TRUE(TFlow::CheckSheetXml(sheet).contains(u"Hand"_s));
}

TEST(ConsumeDetailReportLogic, TheLocalFilter)
{
    // "1=1" stands in when there is no condition at all and disappears as soon as a real one is
    // there.
    EXPECT_EQ(TDetail::LocalFilter({}, false), u"1=1"_s);
    EXPECT_EQ(TDetail::LocalFilter(u"K1"_s, false), u"F_CHECKOUTID='K1'"_s);
    // The price condition compares two fields of the same row, so it keeps the lines whose price
    // was changed.
    EXPECT_EQ(TDetail::LocalFilter(u"K1"_s, true),
              u"F_CHECKOUTID='K1' and F_OLDPRICE <> F_PRICE"_s);
    EXPECT_EQ(TDetail::LocalFilter({}, true), u"F_OLDPRICE <> F_PRICE"_s);
    EXPECT_EQ(TDetail::LocalFilter(u"K'1"_s, false), u"F_CHECKOUTID='K''1'"_s);
}

TEST(ConsumeDetailReportLogic, MinutesServedAndShortOfTheStandardClock)
{
    const QDateTime ten(QDate(2026, 3, 2), QTime(10, 0));
    // Folds the result into a pair so that one comparison covers both optional values.
    const auto m = [&](double standard, const QDateTime& start, const QDateTime& end) {
        const TDetail::TMinutes r = TDetail::Minutes(standard, start, end);
        return std::pair{r.Served, r.Short};
    };
    // 40 minutes served against a standard of 45 leaves 5 short.
    EXPECT_EQ(m(45, ten, ten.addSecs(40 * 60)), (std::pair{std::optional(40), std::optional(5)}));
    EXPECT_EQ(m(45, ten.addSecs(40 * 60), ten), (std::pair{std::optional(40), std::optional(5)}))
        << "an end before the start still counts the minutes between";
    // 2459 seconds are 40 minutes and 59 seconds; the rest is cut off, not rounded up to 41.
    EXPECT_EQ(m(45, ten, ten.addSecs(40 * 60 + 59)).first, std::optional(40)) << "whole minutes";
    // A standard of 0 or 0.5, or a missing end, gives no value at all, which is different from 0
    // minutes served.
    EXPECT_EQ(m(0, ten, ten.addSecs(600)).first, std::nullopt);
    EXPECT_EQ(m(0.5, ten, ten.addSecs(600)).first, std::nullopt);
    EXPECT_EQ(m(45, ten, QDateTime()).first, std::nullopt);
}

TEST(ConsumeDetailReportLogic, CategoryNamesFromTheSystemParameters)
{
    // The parameters are shared by the whole process. The checks below are EXPECTs, which do not
    // leave the test, so the restore at the end is reached even when one fails.
    const TSystemParameter saved = gSystemParameter;
    gSystemParameter.GTServe = u"服务"_s;
    gSystemParameter.GTGoods1 = u"商品二"_s;
    EXPECT_EQ(TDetail::CategoryName(u"1"_s), u"服务"_s);
    EXPECT_EQ(TDetail::CategoryName(u"6"_s), u"商品二"_s);
    // An unknown or empty code gives an empty name.
    EXPECT_EQ(TDetail::CategoryName(u"7"_s), QString());
    EXPECT_EQ(TDetail::CategoryName(QString()), QString());
    gSystemParameter = saved;
}

// The worked-out columns ride in the packet: the cost as money, the minutes where the line is
// timed.
TEST(ConsumeDetailReportLogic, TheWorkedOutColumnsAreAddedToThePacket)
{
    // Holds just the base columns; the cost and the two minute columns are left out so that they
    // can only come from the call under test.
    TClientDataSet server;
    server.AddFieldDef(u"F_ID"_s, ftString, 20);
    server.AddFieldDef(u"F_COST"_s, ftCurrency);
    server.AddFieldDef(u"F_AMOUNT"_s, ftCurrency);
    server.AddFieldDef(u"F_STARTTIMES"_s, ftInteger);
    server.AddFieldDef(u"F_STARTDATETIME"_s, ftDateTime);
    server.AddFieldDef(u"F_ENDDATETIME"_s, ftDateTime);
    server.CreateDataSet();
    const QDateTime ten(QDate(2026, 3, 2), QTime(10, 0));
    // Cost 12.35 times amount 3 is 37.05; 2400 seconds are 40 minutes, 5 short of the 45.
    server.AppendRecord({OleVariant(u"C1"_s), OleVariant(Currency::fromString(u"12.35")),
                         OleVariant(Currency(3)), OleVariant(45),
                         OleVariant(TDateTime::fromDateTime(ten)),
                         OleVariant(TDateTime::fromDateTime(ten.addSecs(2400)))});
    // An untimed line: standard 0 and null times. Its cost is still worked out as 2 times 1, but
    // its minutes must stay null.
    server.AppendRecord({OleVariant(u"C2"_s), OleVariant(Currency(2)), OleVariant(Currency(1)),
                         OleVariant(0), OleVariant(), OleVariant()});
    TClientDataSet shown;
    // This dataset defines no fields itself, so the new columns are found only if the returned
    // packet carries their definitions along with the values.
    shown.SetData(TDetail::WithWorkedOutFields(server.Data()));
    shown.Open();
    ASSERT_EQ(shown.RecordCount(), 2);
    shown.First();
    EXPECT_EQ(shown.FieldByName(u"F_GoodsCost"_s)->AsCurrency(), Currency::fromString(u"37.05"));
    EXPECT_EQ(shown.FieldByName(u"F_REALYMinutes"_s)->AsInteger(), 40);
    EXPECT_EQ(shown.FieldByName(u"F_GlomMinutes"_s)->AsInteger(), 5);
    shown.Next();
    EXPECT_EQ(shown.FieldByName(u"F_GoodsCost"_s)->AsCurrency(), Currency(2));
    EXPECT_TRUE(shown.FieldByName(u"F_REALYMinutes"_s)->IsNull());
    EXPECT_TRUE(shown.FieldByName(u"F_GlomMinutes"_s)->IsNull());
}

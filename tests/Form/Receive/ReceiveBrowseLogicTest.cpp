/*
 * Checks the rules behind the bill browser and the bill queries without windows or a server: date
 * periods, pick-up days, row colours, searches and the reasons for refusing an action. The
 * functions under test take the current time, rights and datasets as arguments, so each case is
 * fixed by its own table row. Most refusal functions follow one convention: an empty text means
 * allowed, anything else is the message for the user.
 */
#include "Receive/ReceiveBrowseLogic.h"
#include "Receive/ReceiveQueryLogic.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Reads minutes but no seconds. A text in another form gives an invalid time instead of an error,
// so the table entries must match the pattern exactly.
QDateTime rbtAt(const char* aText)
{
    return QDateTime::fromString(QString::fromLatin1(aText), u"yyyy-MM-dd hh:mm"_s);
}

TEST(ReceiveBrowseLogicTest, QuickPeriodsFollowTheBusinessDay)
{
    // Choice 0 is the current business day, 1 the one before and 2 the month. When the end time is
    // earlier than the start time, the day ends on the next calendar date: 10:00 to 02:00 at noon
    // on the 10th runs until 02:00 on the 11th. With 09:00 to 23:00 both ends share a date.
    const struct
    {
        const char* start;
        const char* end;
        const char* now;
        int choice;
        const char* from;
        const char* to;
    } cases[] = {
        // Past midnight, opened before the day's end: the day began yesterday.
        {"10:00:00", "02:00:00", "2026-03-10 01:00", 0, "2026-03-09 10:00", "2026-03-10 02:00"},
        {"10:00:00", "02:00:00", "2026-03-10 12:00", 0, "2026-03-10 10:00", "2026-03-11 02:00"},
        {"10:00:00", "02:00:00", "2026-03-10 01:00", 1, "2026-03-08 10:00", "2026-03-09 02:00"},
        {"09:00:00", "23:00:00", "2026-03-10 12:00", 1, "2026-03-09 09:00", "2026-03-09 23:00"},
        // "本月" on the 1st covers the business day only; else from the month's first day.
        {"09:00:00", "23:00:00", "2026-03-01 12:00", 2, "2026-03-01 09:00", "2026-03-02 23:00"},
        {"09:00:00", "23:00:00", "2026-03-15 12:00", 2, "2026-03-01 09:00", "2026-03-15 23:00"},
    };
    for (const auto& c : cases) {
        const TBrowsePeriod p = TReceiveBrowseLogic::QuickPeriod(
            c.choice, QString::fromLatin1(c.start), QString::fromLatin1(c.end), rbtAt(c.now));
        EXPECT_EQ(p.Start, rbtAt(c.from)) << c.now << " choice " << c.choice;
        EXPECT_EQ(p.End, rbtAt(c.to)) << c.now << " choice " << c.choice;
    }
}

TEST(ReceiveBrowseLogicTest, HungBillMonthOpensFromTheBusinessDateButIsChosenByTheCalendar)
{
    // At 01:30 on the 1st a business day past midnight still belongs to the last of February.
    const QDateTime now = rbtAt("2026-03-01 01:30");
    // With true, the month is taken from the business date, still 28 February, so the period
    // starts on 1 February.
    const TBrowsePeriod opened =
        TReceiveQueryLogic::HangPeriod(2, true, u"10:00:00"_s, u"02:00:00"_s, now);
    EXPECT_EQ(opened.Start, rbtAt("2026-02-01 10:00"));
    EXPECT_EQ(opened.End, rbtAt("2026-02-28 02:00"));
    // With false, the calendar date counts. It is the 1st, so only the running business day is
    // covered, the same period that choice 0 gives below.
    const TBrowsePeriod chosen =
        TReceiveQueryLogic::HangPeriod(2, false, u"10:00:00"_s, u"02:00:00"_s, now);
    EXPECT_EQ(chosen.Start, rbtAt("2026-02-28 10:00"));
    EXPECT_EQ(chosen.End, rbtAt("2026-03-01 02:00"));
    const TBrowsePeriod today =
        TReceiveQueryLogic::HangPeriod(0, false, u"10:00:00"_s, u"02:00:00"_s, now);
    EXPECT_EQ(today.Start, rbtAt("2026-02-28 10:00"));
    EXPECT_EQ(today.End, rbtAt("2026-03-01 02:00"));
}

TEST(ReceiveBrowseLogicTest, PickUpDaysPassAcrossTheYearEnd)
{
    // Only month and day are compared. If the start lies after the end, a day passes when it is on
    // or after the start or on or before the end. For 05-10 to 05-01, 05-20 passes by the start
    // and 04-20 by the end, while 05-05 meets neither. A range from 12-31 to 01-01 works by the
    // same rule.
    const struct
    {
        const char* from;
        const char* to;
        const char* day;
        bool passes;
    } cases[] = {
        {"2026-12-31", "2027-01-01", "2026-12-31", true},
        {"2026-12-31", "2027-01-01", "2027-01-01", true},
        {"2026-12-31", "2027-01-01", "2025-01-01", true}, // the year is ignored
        {"2026-12-31", "2027-01-01", "2026-12-30", false},
        {"2026-12-31", "2027-01-01", "2027-01-02", false},
        {"2026-05-01", "2026-05-10", "2026-05-10", true},
        {"2026-05-01", "2026-05-10", "2026-05-11", false},
        // A start after the end runs from the start or up to the end.
        {"2026-05-10", "2026-05-01", "2026-05-20", true},
        {"2026-05-10", "2026-05-01", "2026-04-20", true},
        {"2026-05-10", "2026-05-01", "2026-05-05", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TReceiveBrowseLogic::DeliveryPasses(
                      QDate::fromString(QString::fromLatin1(c.day), Qt::ISODate),
                      QDate::fromString(QString::fromLatin1(c.from), Qt::ISODate),
                      QDate::fromString(QString::fromLatin1(c.to), Qt::ISODate)),
                  c.passes)
            << c.from << ".." << c.to << " " << c.day;
    }
    // A bill without a pick-up day is left out even when the range covers the whole year.
    EXPECT_FALSE(TReceiveBrowseLogic::DeliveryPasses(QDate(), QDate(2026, 1, 1),
                                                     QDate(2026, 12, 31)));
}

TEST(ReceiveBrowseLogicTest, PickUpReminderCountsTodayAndTomorrowWithoutAWindow)
{
    TClientDataSet bills;
    bills.AddFieldDef(u"F_ID"_s, ftString, 20);
    bills.AddFieldDef(u"F_DELIVERYDATE"_s, ftDateTime);
    bills.CreateDataSet();
    const OleVariant none;
    // The time text doubles as the bill's id. Counted from 31 December, the first two rows are
    // today and tomorrow; the other two lie just outside on either side, and the time of day plays
    // no part.
    for (const char* at : {"2026-12-31 09:00", "2027-01-01 18:30", "2027-01-02 08:00",
                           "2026-12-30 23:59"})
        bills.AppendRecord({OleVariant(QString::fromLatin1(at)), OleVariant(TDateTime::fromDateTime(rbtAt(at)))});
    bills.AppendRecord({OleVariant(u"no day"_s), none});
    // The last day of the year and the first of the next, the year ignored as in the view.
    EXPECT_EQ(TReceiveBrowseLogic::PickUpCount(bills.Data(), QDate(2026, 12, 31)), 2);
    EXPECT_EQ(TReceiveBrowseLogic::PickUpCount(bills.Data(), QDate(2027, 3, 1)), 0);
    // Bills without the column, or no bills at all, give no line.
    TClientDataSet plain;
    plain.AddFieldDef(u"F_ID"_s, ftString, 20);
    plain.CreateDataSet();
    plain.AppendRecord({OleVariant(u"1"_s)});
    EXPECT_EQ(TReceiveBrowseLogic::PickUpCount(plain.Data(), QDate(2026, 12, 31)), 0);
    // An empty variant stands for no data at all and gives 0 as well.
    EXPECT_EQ(TReceiveBrowseLogic::PickUpCount(OleVariant(), QDate(2026, 12, 31)), 0);
}

TEST(ReceiveBrowseLogicTest, HangRecordsWithACancelIdAreNotValidAndShowGrey)
{
    // A record is invalid if it is marked 1 or has a cancel id, whichever comes first. An empty
    // mark counts as not cancelled, and an id made only of blanks counts as none.
    const struct
    {
        const char16_t* canceled;
        const char16_t* cancelId;
        bool valid;
    } cases[] = {{u"0", u"", true}, {u"", u"", true}, {u"1", u"", false},
                 {u"0", u"001-00000003", false}, {u"0", u"  ", true}};
    for (const auto& c : cases) {
        const QString canceled = QString::fromUtf16(c.canceled);
        const QString id = QString::fromUtf16(c.cancelId);
        EXPECT_EQ(TReceiveBrowseLogic::IsValidHang(canceled, id), c.valid) << id.toStdString();
        // A colour is returned only for an invalid record; a valid one returns no value, not
        // white.
        EXPECT_EQ(TReceiveBrowseLogic::HangRowColor(canceled, id).has_value(), !c.valid);
    }
    // The first id wins when both are set, giving grey. If it is blank, the second gives light
    // blue, and with both blank there is no colour.
    EXPECT_EQ(*TReceiveBrowseLogic::ReceiveRowColor(u"P1"_s, u"C1"_s), QColor(128, 128, 128));
    EXPECT_EQ(*TReceiveBrowseLogic::ReceiveRowColor(u" "_s, u"C1"_s), QColor(166, 202, 240));
    EXPECT_FALSE(TReceiveBrowseLogic::ReceiveRowColor(QString(), u" "_s).has_value());
}

TEST(ReceiveBrowseLogicTest, HangingNeedsTheNumberOfAKnownWorker)
{
    TClientDataSet workers;
    workers.AddFieldDef(u"F_ID"_s, ftString, 10);
    workers.CreateDataSet();
    workers.AppendRecord({OleVariant(u"8"_s)});
    // The three placeholders and an empty entry are called illegal, while 9 is a proper number
    // that the worker list does not contain, so it gets the other message. Only 8 is listed and
    // passes with an empty text.
    const struct
    {
        const char16_t* worker;
        const char16_t* refusal;
    } cases[] = {{u"随意", u"工号[随意]非法!!"},
                 {u"男", u"工号[男]非法!!"},
                 {u"女", u"工号[女]非法!!"},
                 {u"", u"工号[]非法!!"},
                 {u"9", u"您输入的工号[9]不存在"},
                 {u"8", u""}};
    for (const auto& c : cases)
        EXPECT_EQ(TReceiveBrowseLogic::HangWorkerRefusal(QString::fromUtf16(c.worker), workers),
                  QString::fromUtf16(c.refusal));
}

TEST(ReceiveBrowseLogicTest, SearchTextsFindTheirIdsInOrderAndQuoteTheRest)
{
    // Both tags show number 12 but belong to different shops, which makes the shop decide:
    // searching 12 for shop 001 finds T2, although T1 comes first. The card C77 finds T1 even
    // though that tag is in shop 002.
    TClientDataSet tags;
    tags.AddFieldDef(u"F_ID"_s, ftString, 10);
    tags.AddFieldDef(u"F_SHOWID"_s, ftString, 10);
    tags.AddFieldDef(u"F_SHOPID"_s, ftString, 10);
    tags.AddFieldDef(u"F_CARDID"_s, ftString, 20);
    tags.CreateDataSet();
    tags.AppendRecord({OleVariant(u"T1"_s), OleVariant(u"12"_s), OleVariant(u"002"_s),
                       OleVariant(u"C77"_s)});
    tags.AppendRecord({OleVariant(u"T2"_s), OleVariant(u"12"_s), OleVariant(u"001"_s),
                       OleVariant(u"C88"_s)});
    // A text that matches nothing comes back unchanged, so the search then simply finds no bill
    // with it.
    const struct
    {
        const char16_t* text;
        const char16_t* id;
    } cases[] = {{u"C77", u"T1"}, {u"12", u"T2"}, {u"T1", u"T1"}, {u"x'y", u"x'y"}, {u"", u""}};
    for (const auto& c : cases)
        EXPECT_EQ(TReceiveBrowseLogic::HandBrandIdOf(QString::fromUtf16(c.text), u"001"_s, &tags),
                  QString::fromUtf16(c.id));
    // The quote inside the value is doubled, because a single one would end the text in the filter
    // expression early.
    EXPECT_EQ(TReceiveBrowseLogic::SearchExpression(u"x'y"_s, u"R1"_s),
              u"F_HandBrandID = 'x''y' and F_RoomID = 'R1'"_s);
    // Without search values there is no condition, which leaves the filter empty.
    EXPECT_EQ(TReceiveBrowseLogic::SearchExpression(QString(), QString()), QString());
}

TEST(ReceiveBrowseLogicTest, SettledBillsOpenOnlyWithTheirRightsAndWithinTheDayLimit)
{
    const QDateTime received = rbtAt("2026-03-01 10:00");
    // The limit is one day from receipt at 10:00 on 1 March. With right 119 alone, 23 hours later
    // is allowed and 24 hours and one minute later is refused. Right 224 alone is not enough, but
    // together with 119 it lifts the limit. An unsettled bill needs neither.
    const struct
    {
        const char16_t* checkout;
        const char* now;
        bool r119;
        bool r224;
        bool allowed;
    } cases[] = {{u"", "2026-04-01 10:00", false, false, true},
                 {u"K1", "2026-03-02 10:00", false, true, false},
                 {u"K1", "2026-03-02 09:00", true, false, true},
                 {u"K1", "2026-03-02 10:01", true, false, false},
                 {u"K1", "2026-04-01 10:00", true, true, true}};
    for (const auto& c : cases) {
        const QString refusal = TReceiveBrowseLogic::EditRefusal(
            QString::fromUtf16(c.checkout), received, rbtAt(c.now), c.r119, c.r224, 1,
            u"no right"_s);
        EXPECT_EQ(refusal.isEmpty(), c.allowed) << c.now;
        // The wording is compared only where the day limit is the reason, that is, where right 119
        // is present.
        if (!c.allowed && c.r119) {
            EXPECT_EQ(refusal,
                      u"接待单已经结帐!并且已经超过重新录入员工的期限[1]天！请检查!"_s);
        }
    }
}

TEST(ReceiveBrowseLogicTest, QueryColoursAndLockChecksFollowTheirValues)
{
    // Negative minutes are grey, 0 and 5 are red, and 10 already counts as white. The filter keeps
    // values above zero, so 0 is hidden although it has the same colour as 5.
    const struct
    {
        int minute;
        QColor colour;
        bool shownFiltered;
    } overtime[] = {{5, QColor(255, 0, 0), true},
                    {30, QColor(255, 255, 255), true},
                    {-1, QColor(192, 192, 192), false},
                    {0, QColor(255, 0, 0), false},
                    {10, QColor(255, 255, 255), true}};
    for (const auto& c : overtime) {
        EXPECT_EQ(TReceiveQueryLogic::OverTimeColor(c.minute), c.colour) << c.minute;
        EXPECT_EQ(TReceiveQueryLogic::OverTimeShown(true, c.minute), c.shownFiltered);
        // With the filter off, the minutes do not matter.
        EXPECT_TRUE(TReceiveQueryLogic::OverTimeShown(false, c.minute));
    }
    EXPECT_EQ(TReceiveQueryLogic::LockingColor(1), QColor(192, 192, 192));
    EXPECT_EQ(TReceiveQueryLogic::LockingColor(2), QColor(255, 0, 0));
    EXPECT_EQ(TReceiveQueryLogic::LockingColor(0), QColor(255, 255, 255));
    // Unlocking accepts state 1 and refuses 2; the reset accepts 2 and refuses 0. A lock is
    // therefore left in two steps, from 1 to 2 and from 2 to 0.
    EXPECT_EQ(TReceiveQueryLogic::UnlockRefusal(2), u"接待单不是超额锁定状态,不用解锁!"_s);
    EXPECT_TRUE(TReceiveQueryLogic::UnlockRefusal(1).isEmpty());
    EXPECT_TRUE(TReceiveQueryLogic::ResetRefusal(2).isEmpty());
    EXPECT_EQ(TReceiveQueryLogic::ResetRefusal(0), u"接待单是正常状态!"_s);
}

} // namespace

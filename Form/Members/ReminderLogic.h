#pragma once

#include "Currency.h"
#include "OleVariant.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

class TClientDataSet;

// The rules of the member reminder lists (birthdays, members not come, important dates,
// card expiries, data-card birthdays) apart from their windows: the date ranges the shop's
// parameters give, which members get a text, and the hand-off to the SMS tool.
class TReminderLogic
{
public:
    TReminderLogic() = delete;

    struct TDayRange
    {
        QDate start;
        QDate end;
    };
    // Birthdays: today and the next aDays - 1 days (1: today only).
    static TDayRange BirthdayRange(const QDate& aToday, int aDays);
    // Members not come: last visit from today - aDays - 365 to today - aDays.
    static TDayRange NotComeRange(const QDate& aToday, int aDays);

    // "MMdd" of a day, and of its Chinese lunar month and day.
    static QString MonthDay(const QDate& aDay);
    static QString LunarMonthDay(const QDate& aDay);
    // Whether the month and day of aDay lie between those of aStart and aEnd, both included.
    // A range whose end comes before its start runs over the turn of the year; one whose end
    // is the day before its start holds no day. 29 February counts in any range holding it.
    static bool InMonthDays(const QDate& aDay, const QDate& aStart, const QDate& aEnd);

    // Whole days from the last visit, else from the last recharge, to aNow; -1 with neither.
    static int DaysSince(const QDateTime& aLastVisit, const QDateTime& aLastRecharge,
                         const QDateTime& aNow);

    // The mobiles of the rows that want system texts (F_ISSMSAWOKE 1, a mobile), in list
    // order; with aOnlyAbove only members whose balance exceeds aLimit. Joined by ";".
    static QString SmsNumbers(TClientDataSet& aList, bool aOnlyAbove, Currency aLimit);
    // The non-empty values of aField of every row, in list order.
    static QStringList Mobiles(TClientDataSet& aList,
                               const QString& aField = QStringLiteral("F_MOVETEL"));

    // Each non-empty part of a ","-list in single quotes, joined by "," ('a','b').
    static QString QuotedList(const QString& aList);
    // The reminder days as typed: a whole number of 0 or more stays, anything else is "2".
    static QString ReminderDaysText(const QString& aText);

    // The server's reads of the lists (shops as TAppInfo::GetShopID gives them).
    static OleVariant Birthdays(const TDayRange& aDays, const QString& aShops);
    static int BirthdayCount(const TDayRange& aDays, const QString& aShops);
    static OleVariant NotCome(const TDayRange& aDays, const QString& aShops);
    static int NotComeCount(const TDayRange& aDays, const QString& aShops);
    static OleVariant Commemorates(const QDate& aStart, const QDate& aEnd);
    static OleVariant Matures(const QDate& aStart, const QDate& aEnd);

    // Where the hand-offs go: the station's SMS outbox, one message after another. Tests
    // put their own in place. aMode as the SMS tool takes it: 1 sent at once, 2 opened.
    using Sender = std::function<void(const QString& aNumbers, const QString& aText, int aMode)>;
    static Sender& SmsSender();
};

/*
 * Works out the day ranges for reminders, asks the server for the clients within them and collects
 * phone numbers from loaded lists. A range from BirthdayRange or NotComeRange goes to a list
 * method or its count twin, which turn the days into the texts the server call takes. SmsNumbers
 * and Mobiles walk a dataset and put its cursor back afterwards. The function that SmsSender hands
 * out is the one thing kept here between calls.
 */
#include "ReminderLogic.h"

#include "DateTime.h"
#include "KivLunar.h"
#include "SmsOutbox.h"
#include "dataset/ClientDataSet.h"
#include "proxies/ClientRuleClient.h"

using namespace Qt::StringLiterals;

// Both ends count, hence the minus one: 7 days from 10 March end on 16 March. With 0 days the end
// falls before the start, which InMonthDays takes as an empty range.
TReminderLogic::TDayRange TReminderLogic::BirthdayRange(const QDate& aToday, int aDays)
{
    return {aToday, aToday.addDays(aDays - 1)};
}

TReminderLogic::TDayRange TReminderLogic::NotComeRange(const QDate& aToday, int aDays)
{
    // A window of one year that ends aDays ago: 30 gives the days from 395 to 30 days back.
    return {aToday.addDays(-aDays - 365), aToday.addDays(-aDays)};
}

QString TReminderLogic::MonthDay(const QDate& aDay)
{
    // Two digits each, so 5 March gives "0305" and text order is calendar order. An invalid date
    // gives an empty text.
    return aDay.toString(u"MMdd"_s);
}

QString TReminderLogic::LunarMonthDay(const QDate& aDay)
{
    int year = 0, month = 0, day = 0;
    GetLunarDate(TDateTime::fromDate(aDay), year, month, day);
    // Padded to the same four digits as MonthDay: lunar month 1, day 9 gives "0109".
    return u"%1%2"_s.arg(month, 2, 10, QChar(u'0')).arg(day, 2, 10, QChar(u'0'));
}

bool TReminderLogic::InMonthDays(const QDate& aDay, const QDate& aStart, const QDate& aEnd)
{
    if (!aDay.isValid() || !aStart.isValid() || !aEnd.isValid())
        return false;
    // Compared within the leap year 2000, so that 29 February has its place.
    const QDate day(2000, aDay.month(), aDay.day());
    const QDate start(2000, aStart.month(), aStart.day());
    const QDate end(2000, aEnd.month(), aEnd.day());
    if (start <= end)
        return start <= day && day <= end;
    // An end just before the start means an empty range, not a whole year. 28 February before 1
    // March needs its own test, because in 2000 the day before 1 March is the 29th.
    if (start.addDays(-1) == end || (start == QDate(2000, 3, 1) && end == QDate(2000, 2, 28)))
        return false;
    // The range runs over New Year: from 28 December to 3 January, 1 January passes by the second
    // test and 30 December by the first.
    return day >= start || day <= end;
}

int TReminderLogic::DaysSince(const QDateTime& aLastVisit, const QDateTime& aLastRecharge,
                              const QDateTime& aNow)
{
    // The recharge counts only when there is no visit at all, even if it is the later of the two.
    const QDateTime from = aLastVisit.isValid() ? aLastVisit : aLastRecharge;
    if (!from.isValid())
        return -1;
    // Calendar days, not full 24 hours: from 23:00 yesterday to 01:00 today is 1.
    return int(from.date().daysTo(aNow.date()));
}

QString TReminderLogic::SmsNumbers(TClientDataSet& aList, bool aOnlyAbove, Currency aLimit)
{
    QStringList numbers;
    if (!aList.Active())
        return {};
    TField* wants = aList.FindField(u"F_ISSMSAWOKE");
    TField* mobile = aList.FindField(u"F_MOVETEL");
    TField* balance = aList.FindField(u"F_CANCOSTMONEY");
    if (!wants || !mobile)
        return {};
    const TBookmark at = aList.GetBookmark();
    for (aList.First(); !aList.Eof(); aList.Next()) {
        const QString number = mobile->AsString().trimmed();
        if (wants->AsInteger() != 1 || number.isEmpty())
            continue;
        // The balance must lie strictly above the limit: 50 with a limit of 50 is left out.
        // Without a balance field nobody passes this test.
        if (aOnlyAbove && (!balance || !(balance->AsCurrency() > aLimit)))
            continue;
        numbers << number;
    }
    // The walk ends behind the last row, so the record that was current before is brought back.
    if (at.isValid())
        aList.GotoBookmark(at);
    return numbers.join(u';');
}

// Takes every non-empty number, without the F_ISSMSAWOKE test of SmsNumbers; order and duplicates
// stay as in the list.
QStringList TReminderLogic::Mobiles(TClientDataSet& aList, const QString& aField)
{
    QStringList numbers;
    TField* mobile = aList.Active() ? aList.FindField(aField) : nullptr;
    if (!mobile)
        return numbers;
    const TBookmark at = aList.GetBookmark();
    for (aList.First(); !aList.Eof(); aList.Next()) {
        const QString number = mobile->AsString().trimmed();
        if (!number.isEmpty())
            numbers << number;
    }
    if (at.isValid())
        aList.GotoBookmark(at);
    return numbers;
}

QString TReminderLogic::QuotedList(const QString& aList)
{
    QStringList parts;
    for (const QString& part : aList.split(u','))
        if (!part.trimmed().isEmpty())
            parts << u'\'' + QString(part.trimmed()).replace(u'\'', u"''"_s) + u'\'';
    return parts.join(u',');
}

QString TReminderLogic::ReminderDaysText(const QString& aText)
{
    bool ok = false;
    const int days = aText.trimmed().toInt(&ok);
    // Gives back the trimmed text, not the number, so "07" stays "07". Empty, negative or
    // non-numeric input becomes "2", while "0" is kept.
    return ok && days >= 0 ? aText.trimmed() : u"2"_s;
}

// Returns a reference to the one stored function, so assigning to it redirects all later sends
// made through it.
TReminderLogic::Sender& TReminderLogic::SmsSender()
{
    static Sender sender = [](const QString& aNumbers, const QString& aText, int aMode) {
        TSmsOutbox::Instance().Send(aNumbers, aText, aMode);
    };
    return sender;
}

namespace reminder_logic {
namespace {

QString rlDayStart(const QDate& aDay)
{
    return aDay.toString(u"yyyy-MM-dd"_s) + u" 00:00:00"_s;
}

QString rlDayEnd(const QDate& aDay)
{
    return aDay.toString(u"yyyy-MM-dd"_s) + u" 23:59:59"_s;
}

} // namespace
} // namespace reminder_logic

using namespace reminder_logic;

// The same two days go out in both calendars. A range over New Year is passed on as it is, with a
// start such as "1228" above its end "0103".
OleVariant TReminderLogic::Birthdays(const TDayRange& aDays, const QString& aShops)
{
    return TClientRuleClient().GetVBirthDayAwoke(MonthDay(aDays.start), MonthDay(aDays.end),
                                                 LunarMonthDay(aDays.start),
                                                 LunarMonthDay(aDays.end), aShops);
}

int TReminderLogic::BirthdayCount(const TDayRange& aDays, const QString& aShops)
{
    // Must pass the same arguments as Birthdays, or the count would not fit the list.
    return TClientRuleClient().GetVBirthDayAwokeCount(MonthDay(aDays.start), MonthDay(aDays.end),
                                                      LunarMonthDay(aDays.start),
                                                      LunarMonthDay(aDays.end), aShops);
}

OleVariant TReminderLogic::NotCome(const TDayRange& aDays, const QString& aShops)
{
    // The times stretch the range from the first second of the first day to the last second of the
    // last.
    return TClientRuleClient().GetNotComeDaysByClient(rlDayStart(aDays.start), rlDayEnd(aDays.end),
                                                      aShops);
}

int TReminderLogic::NotComeCount(const TDayRange& aDays, const QString& aShops)
{
    return TClientRuleClient().GetNotComeDaysByClientCount(rlDayStart(aDays.start),
                                                           rlDayEnd(aDays.end), aShops);
}

OleVariant TReminderLogic::Commemorates(const QDate& aStart, const QDate& aEnd)
{
    return TClientRuleClient().GetCommemoratebyDate(MonthDay(aStart), MonthDay(aEnd));
}

OleVariant TReminderLogic::Matures(const QDate& aStart, const QDate& aEnd)
{
    // Unlike birthdays, these dates keep their year.
    return TClientRuleClient().GetClientMaturebyDate(aStart.toString(u"yyyy-MM-dd"_s),
                                                     aEnd.toString(u"yyyy-MM-dd"_s));
}

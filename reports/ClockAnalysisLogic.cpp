/*
 * Works out the texts and periods of the hourly clock analysis and passes its read on to the
 * consume rule's client. The functions keep no state: period bounds travel as texts and are parsed
 * just to compare or shift them, and a text that cannot be parsed is handed on unchanged.
 */
#include "ClockAnalysisLogic.h"

#include "proxies/ConsumeRuleClient.h"

using namespace Qt::StringLiterals;

OleVariant TClockAnalysisLogic::Read(const QString& aStart, const QString& aEnd,
                                     const QString& aShopID)
{
    return TConsumeRuleClient().GetClockInfoByTime(aStart, aEnd, aShopID);
}

QString TClockAnalysisLogic::HourText(const QVariant& aHour)
{
    if (!aHour.isValid() || aHour.isNull() || aHour.toString().trimmed().isEmpty())
        return {};
    bool ok = false;
    // Only a whole number counts as an hour: 14 gives 13:00 to 14:00 and 9 gives 8:00 to 9:00,
    // while a text such as "9.0" fails toInt and shows nothing.
    const int h = aHour.toString().trimmed().toInt(&ok);
    if (!ok)
        return {};
    // Two full-width hyphen-minus signs between the hours.
    const QString dash = u"\uFF0D\uFF0D"_s;
    if (h == 0)
        return u"23:00"_s + dash + u"00:00"_s;
    return QString::number(h - 1) + u":00"_s + dash + QString::number(h) + u":00"_s;
}

TReportPeriodTexts TClockAnalysisLogic::DefaultPeriod(const QString& aDayStart,
                                                      const QString& aDayEnd, const QDateTime& aNow)
{
    const TReportPeriodTexts today =
        TReportFrameLogic::DefaultPeriod(TReportPeriod::BusinessDay, aDayStart, aDayEnd, aNow);
    const QDateTime start = TReportFrameLogic::Moment(today.Start);
    if (!start.isValid())
        return today;
    // Just the start moves. A business day that began on the 10th at 08:00 gives a start on the
    // 3rd at 08:00, with the end left as it was.
    return {start.addDays(-7).toString(TReportFrameLogic::DateTimeFormat), today.End};
}

TReportPeriodTexts TClockAnalysisLogic::SentPeriod(const QString& aStart, const QString& aEnd)
{
    TReportPeriodTexts p{aStart.trimmed().isEmpty() ? TReportFrameLogic::NoStart : aStart,
                         aEnd.trimmed().isEmpty() ? TReportFrameLogic::NoEnd : aEnd};
    const QDateTime from = TReportFrameLogic::Moment(p.Start);
    const QDateTime to = TReportFrameLogic::Moment(p.End);
    if (from.isValid() && to.isValid() && from > to)
        std::swap(p.Start, p.End);
    return p;
}

QString TClockAnalysisLogic::BetweenText(const QString& aStart, const QString& aEnd)
{
    // The memo is filled in two steps, each adding a tilde: start "~", then "~" and the end.
    return aStart + u'~' + u'~' + aEnd;
}

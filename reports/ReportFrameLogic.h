#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

class TClientDataSet;
struct RpcMethodInfo;

// The period a report window opens on.
enum class TReportPeriod
{
    BusinessDay,  // one business day (most windows)
    QueueDay,     // one day of the technicians' queue times
    Last720Hours, // thirty business days up to the current one
    CalendarDay,  // today from 00:00:00 to 23:59:59
};

// Two moments as the period editors take and show them.
struct TReportPeriodTexts
{
    QString Start;
    QString End;
    friend bool operator==(const TReportPeriodTexts&, const TReportPeriodTexts&) = default;
};

// What the report windows' frame decides without a window: the business date and the
// periods, the quick picks, the texts a load sends for its period, the failure text of a
// background load, the filters built from typed input and the names of the files a window
// keeps. Times of day are "hh:mm:ss" (or "hh:mm") texts; a start not earlier than the end is a
// day that runs past midnight.
class TReportFrameLogic
{
public:
    static inline const QString DateTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    static inline const QString DateFormat = QStringLiteral("yyyy-MM-dd");
    // What an empty period editor sends: no limit on that side.
    static inline const QString NoStart = QStringLiteral("1900-01-01 00:00:00");
    static inline const QString NoEnd = QStringLiteral("3000-01-01 00:00:00");
    // The background load's task and its messages.
    static inline const QString LoadTaskName = QStringLiteral("LoadDataSource");
    enum TaskMessage
    {
        Data = 996,
        Finish = 997,
        Start = 998,
        Failure = 999,
    };

    static bool RunsPastMidnight(const QString& aStart, const QString& aEnd);
    // The business date D of aNow: for a day past midnight, today once the end is past and
    // yesterday before; otherwise today.
    static QDate BusinessDate(const QString& aStart, const QString& aEnd, const QDateTime& aNow);
    // The window's first period. aStart/aEnd are the times of the day the variant uses (the
    // business or the queue times; the calendar day uses none).
    static TReportPeriodTexts DefaultPeriod(TReportPeriod aPeriod, const QString& aStart,
                                            const QString& aEnd, const QDateTime& aNow);
    // The quick picks a user has: "当日", "昨日", "本月" with right 109, the first two with
    // right 222 alone, none otherwise.
    static QStringList QuickPicks(bool aRight109, bool aRight222);
    // The period of quick pick aIndex (0 "当日", 1 "昨日", 2 "本月"; "本月" on the first of a
    // month is one business day).
    static TReportPeriodTexts QuickPick(int aIndex, const QString& aStart, const QString& aEnd,
                                        const QDateTime& aNow);
    // What a load sends for a period editor: its moment in its own format, or, when it holds
    // none, NoStart / NoEnd.
    static QString PeriodText(const QDateTime& aMoment, bool aEmpty, const QString& aFormat,
                              bool aIsStart);
    // A period text as a moment; invalid when it is none.
    static QDateTime Moment(const QString& aText);

    // Message 999 of a background load: the window's class, the server class without its
    // leading "T" (and a trailing "Client", when a proxy class is named), the method, " - " and
    // the failure: "TDepurateReporTForm.DepurateRule.GetDepurateDataByDate - ...".
    static QString TaskErrorText(const QString& aWindowClass, const QString& aServerClass,
                                 const QString& aMethod, const QString& aMessage);
    static QString TaskErrorText(const QString& aWindowClass, const RpcMethodInfo& aMethod,
                                 const QString& aMessage);

    // A typed value as a text literal of the dataset's filter language: in single quotes,
    // every quote in it doubled, so that nothing typed can end the literal.
    static QString FilterLiteral(const QString& aValue);
    // "field op literal"; a field name that is not a plain name gives no condition (empty).
    static QString FilterCondition(const QString& aField, const QString& aOperator,
                                   const QString& aValue);
    // "field like 'value%'" for a typed beginning.
    static QString FilterStartsWith(const QString& aField, const QString& aValue);
    // A typed beginning the filter language cannot say, holding a "%" or "_" (it knows no
    // escape): the record filter that compares it as text. Null for any other text, which
    // FilterStartsWith says.
    static std::function<void(TClientDataSet&, bool&)> TypedStartFilter(const QString& aField,
                                                                        const QString& aTyped);
    // The conditions that are not empty, each in brackets, joined with " and ".
    static QString FilterAll(const QStringList& aConditions);

    // A window or grid name as a file name of "GridIni": the name alone, without a folder or
    // an extension; characters a file name cannot carry are dropped. Empty when nothing is
    // left.
    static QString FileNamePart(const QString& aName);
    // "GridIni/<name>.ini" under aFolder (the station's folder).
    static QString LayoutFile(const QString& aFolder, const QString& aName);
    // The templates of a folder: the files matching aPattern ("*.fr3", "*.frf"), names that
    // begin with "." left out, in name order.
    static QStringList TemplateFiles(const QString& aFolder, const QString& aPattern);
    // The export's proposed file: the caption (cleaned as above) + ".xlsx"; "报表.xlsx" for an
    // empty caption.
    static QString ExportFileName(const QString& aCaption);
};

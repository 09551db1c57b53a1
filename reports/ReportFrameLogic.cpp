/*
 * Works out the texts a report window needs from shop hours, typed values and names: period
 * limits, filter conditions, failure messages and file names. Nothing is kept between calls, and
 * the current moment is passed in as aNow. Hours go through timeOf and timeText, so that "9:30"
 * and "09:30:00" mean the same, and at puts a date before them. Conditions are made one by one and
 * then joined by FilterAll, which skips the empty ones. Names of layouts and exports both pass
 * through FileNamePart.
 */
#include "ReportFrameLogic.h"

#include "KivDeskRoutines.h"
#include "SearchFrm.h"
#include "dataset/ClientDataSet.h"
#include "rpc/RpcMethod.h"

#include <QDir>
#include <QRegularExpression>
#include <QTime>

using namespace Qt::StringLiterals;

namespace {

// A shop's hours are kept as typed, with or without their seconds.
QTime timeOf(const QString& aText)
{
    const QString t = aText.trimmed();
    // The whole text must fit a format, so "9:30" fails the first and is read by the second. A
    // text that fits neither gives an invalid time, which the callers test for.
    for (const QString& f : {u"H:m:s"_s, u"H:m"_s})
        if (const QTime v = QTime::fromString(t, f); v.isValid())
            return v;
    return {};
}

QString timeText(const QString& aText)
{
    const QTime t = timeOf(aText);
    // "9:30" becomes "09:30:00". A text that is no time is passed on trimmed, not replaced.
    return t.isValid() ? t.toString(u"HH:mm:ss"_s) : aText.trimmed();
}

QString at(const QDate& aDay, const QString& aTime)
{
    return aDay.toString(TReportFrameLogic::DateFormat) + u' ' + timeText(aTime);
}

} // namespace

bool TReportFrameLogic::RunsPastMidnight(const QString& aStart, const QString& aEnd)
{
    const QTime s = timeOf(aStart);
    const QTime e = timeOf(aEnd);
    // Equal times count as past midnight: "06:00" to "06:00" is a full day. "10:00" to "02:00"
    // gives true as well, "08:00" to "22:00" false. If either text is no time, the two are
    // compared as plain text, so two empty ones also give true.
    if (s.isValid() && e.isValid())
        return !(s < e);
    return QString::compare(aStart.trimmed(), aEnd.trimmed()) >= 0;
}

QDate TReportFrameLogic::BusinessDate(const QString& aStart, const QString& aEnd,
                                      const QDateTime& aNow)
{
    return DayPresetBaseDate(timeText(aStart), timeText(aEnd), aNow);
}

TReportPeriodTexts TReportFrameLogic::DefaultPeriod(TReportPeriod aPeriod, const QString& aStart,
                                                    const QString& aEnd, const QDateTime& aNow)
{
    const QDate d = BusinessDate(aStart, aEnd, aNow);
    switch (aPeriod) {
    case TReportPeriod::BusinessDay:
    case TReportPeriod::QueueDay:
        break;
    case TReportPeriod::Last720Hours:
        // The end stays on the business date, with no day added as below. For 2024-03-31 and hours
        // 06:00 to 06:00 this gives 2024-03-01 06:00:00 to 2024-03-31 06:00:00, which is 30 x 24 =
        // 720 hours.
        return {at(d.addDays(-30), aStart), at(d, aEnd)};
    case TReportPeriod::CalendarDay:
        return {at(aNow.date(), u"00:00:00"_s), at(aNow.date(), u"23:59:59"_s)};
    }
    // With business date 2024-05-01, hours 10:00 to 02:00 end on 2024-05-02 02:00:00, while 08:00
    // to 22:00 end on the same day.
    return {at(d, aStart), at(RunsPastMidnight(aStart, aEnd) ? d.addDays(1) : d, aEnd)};
}

QStringList TReportFrameLogic::QuickPicks(bool aRight109, bool aRight222)
{
    return DayPresetChoices(aRight109, aRight222);
}

TReportPeriodTexts TReportFrameLogic::QuickPick(int aIndex, const QString& aStart,
                                                const QString& aEnd, const QDateTime& aNow)
{
    const TDayPresetRange r = DayPresetRange(aIndex, aStart, aEnd, aNow);
    return {r.Start, r.End};
}

QString TReportFrameLogic::PeriodText(const QDateTime& aMoment, bool aEmpty, const QString& aFormat,
                                      bool aIsStart)
{
    // An invalid moment is treated like an empty editor, so the load gets a limit on both sides in
    // either case.
    if (aEmpty || !aMoment.isValid())
        return aIsStart ? NoStart : NoEnd;
    return aMoment.toString(aFormat.isEmpty() ? DateTimeFormat : aFormat);
}

QDateTime TReportFrameLogic::Moment(const QString& aText)
{
    const QString t = aText.trimmed();
    QDateTime m = QDateTime::fromString(t, DateTimeFormat);
    // A date alone, such as "2024-05-01", is taken as midnight of that day. If this fails too, the
    // invalid date makes the whole moment invalid.
    if (!m.isValid())
        m = QDateTime(QDate::fromString(t, DateFormat), QTime(0, 0));
    return m;
}

QString TReportFrameLogic::TaskErrorText(const QString& aWindowClass, const QString& aServerClass,
                                         const QString& aMethod, const QString& aMessage)
{
    QString server = aServerClass;
    // The two cuts are independent and case-sensitive: "TDepurateRuleClient" and "TDepurateRule"
    // both give "DepurateRule".
    if (server.startsWith(u'T'))
        server.remove(0, 1);
    if (server.endsWith(u"Client"_s))
        server.chop(6);
    return aWindowClass + u'.' + server + u'.' + aMethod + u" - "_s + aMessage;
}

QString TReportFrameLogic::TaskErrorText(const QString& aWindowClass, const RpcMethodInfo& aMethod,
                                         const QString& aMessage)
{
    return TaskErrorText(aWindowClass, aMethod.className.toString(), aMethod.name.toString(),
                         aMessage);
}

QString TReportFrameLogic::FilterLiteral(const QString& aValue)
{
    return TSearchFrameLogic::operand(aValue, u"="_s);
}

QString TReportFrameLogic::FilterCondition(const QString& aField, const QString& aOperator,
                                           const QString& aValue)
{
    // The field name and the operator go into the expression without quotes, so both must fit a
    // fixed form: "F_ID" passes, "F ID" and "1F" do not. A refused condition is empty, and
    // FilterAll then leaves it out.
    static const QRegularExpression plainName(u"^[A-Za-z_][A-Za-z0-9_]*$"_s);
    static const QStringList operators = {u"="_s,  u"<>"_s, u"<"_s,   u">"_s,
                                          u"<="_s, u">="_s, u"like"_s};
    const QString op = aOperator.trimmed().toLower();
    if (!plainName.match(aField).hasMatch() || !operators.contains(op))
        return {};
    return aField + u' ' + op + u' ' + FilterLiteral(aValue);
}

QString TReportFrameLogic::FilterStartsWith(const QString& aField, const QString& aValue)
{
    // Built only to have the field name checked by the same rule; its text is not used. The
    // literal in the result comes from operand, called for " like ".
    const QString condition = FilterCondition(aField, u"like"_s, QString());
    if (condition.isEmpty())
        return {};
    return aField + u" like "_s + TSearchFrameLogic::operand(aValue, u" like "_s);
}

std::function<void(TClientDataSet&, bool&)>
TReportFrameLogic::TypedStartFilter(const QString& aField, const QString& aTyped)
{
    if (!aTyped.contains(u'%') && !aTyped.contains(u'_'))
        return {};
    // The field name and text are captured by value, so the filter can outlive this call. The
    // comparison is case-sensitive: typed "5%" accepts "5% off" and rejects "50".
    return [aField, aTyped](TClientDataSet& aRow, bool& oAccept) {
        oAccept = aRow.FieldByName(aField)->AsString().startsWith(aTyped);
    };
}

QString TReportFrameLogic::FilterAll(const QStringList& aConditions)
{
    QStringList parts;
    for (const QString& c : aConditions)
        if (!c.trimmed().isEmpty())
            parts << u'(' + c + u')';
    return parts.join(u" and "_s);
}

// The order of steps matters: folder, extension, forbidden characters, blanks, leading dots.
// "..\Sales: Day.INI" becomes "Sales: Day.INI", then "Sales: Day", then "Sales Day". A name of
// dots alone ends up empty, which callers must handle.
QString TReportFrameLogic::FileNamePart(const QString& aName)
{
    QString name = aName;
    // Only the last part of a path: a name never leads out of "GridIni".
    name.replace(u'\\', u'/');
    name = name.section(u'/', -1);
    if (name.endsWith(u".ini"_s, Qt::CaseInsensitive))
        name.chop(4);
    static const QRegularExpression unsafe(uR"([<>:"|?*\x00-\x1f])"_s);
    name.remove(unsafe);
    name = name.trimmed();
    while (name.startsWith(u'.'))
        name.remove(0, 1);
    return name;
}

QString TReportFrameLogic::LayoutFile(const QString& aFolder, const QString& aName)
{
    const QString name = FileNamePart(aName);
    // Without this an empty name would give the file "GridIni/.ini".
    if (name.isEmpty())
        return {};
    return QDir(aFolder).filePath(u"GridIni/"_s + name + u".ini"_s);
}

QStringList TReportFrameLogic::TemplateFiles(const QString& aFolder, const QString& aPattern)
{
    QStringList names;
    // QDir takes an empty path as the current directory, whose files would then be listed as
    // templates.
    if (aFolder.isEmpty())
        return names;
    const QDir dir(aFolder);
    for (const QString& f : dir.entryList({aPattern}, QDir::Files, QDir::Name | QDir::IgnoreCase))
        if (!f.startsWith(u'.'))
            names << f;
    return names;
}

QString TReportFrameLogic::ExportFileName(const QString& aCaption)
{
    const QString name = FileNamePart(aCaption);
    return (name.isEmpty() ? u"报表"_s : name) + u".xlsx"_s;
}

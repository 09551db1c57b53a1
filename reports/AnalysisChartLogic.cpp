/*
 * Holds the rules behind the analysis charts: which server call a chart needs, how its keys read,
 * and which days or months it compares. For visits, VisitQuery turns the choices into a query,
 * FetchVisits sends it, and LabelKeys and Points both show the resulting rows through Label. For
 * income, FetchIncome gets the sums and FillKeys can spread such a packet over a full range of
 * keys. The functions keep no state of their own; the datasets they change belong to the caller.
 */
#include "AnalysisChartLogic.h"

#include "ReportFrameLogic.h"

#include "dataset/ClientDataSet.h"
#include "proxies/CheckOutRuleClient.h"
#include "proxies/ClientRuleClient.h"
#include "proxies/ReceiveRuleClient.h"

#include <QMap>

#include <map>

using namespace Qt::StringLiterals;

namespace {

struct TAnalysisChartCaption
{
    const char16_t* ShowType;
    const char16_t* Caption;
    // True for the five time charts, the ones for which VisitQuery looks at the chosen type.
    bool TypeSelector;
};

constexpr TAnalysisChartCaption kAnalysisChartCaptions[] = {
    {u"WeekDay", u"星期流量分析", true},
    {u"Hour", u"小时流量分析", true},
    {u"Day", u"日流量分析", true},
    {u"Month", u"月流量分析", true},
    {u"Year", u"年流量分析", true},
    {u"Effect", u"反馈意见分析", false},
    {u"F_SEX", u"会员分析按性别", false},
    {u"F_SOURCENAME", u"会员分析按来源", false},
    {u"F_AREANAME", u"会员分析按地区", false},
    {u"F_SHOPID", u"会员分析按店号", false},
    {u"F_CARDTYPENAME", u"会员分析按类型", false},
    {u"Age", u"会员分析按年龄", false},
};

const TAnalysisChartCaption* analysisChartCaption(const QString& aShowType)
{
    for (const TAnalysisChartCaption& c : kAnalysisChartCaptions)
        if (aShowType == QStringView(c.ShowType))
            return &c;
    // Null for a show type not in the table; the callers turn that into an empty caption or no
    // selector.
    return nullptr;
}

QString analysisChartText(const std::optional<QDateTime>& aAt, const QString& aFormat)
{
    return aAt ? aAt->toString(aFormat) : QString();
}

} // namespace

QString TAnalysisChartLogic::VisitCaption(const QString& aShowType)
{
    const TAnalysisChartCaption* c = analysisChartCaption(aShowType);
    return c ? QString::fromUtf16(c->Caption) : QString();
}

bool TAnalysisChartLogic::ShowsTypeSelector(const QString& aShowType)
{
    const TAnalysisChartCaption* c = analysisChartCaption(aShowType);
    return c && c->TypeSelector;
}

QString TAnalysisChartLogic::Label(const QString& aShowType, const QString& aKey)
{
    const QString key = aKey.trimmed();
    bool number = false;
    const int n = key.toInt(&number);
    if (aShowType == u"WeekDay"_s) {
        static const QStringList days = {u"星期天"_s, u"星期一"_s, u"星期二"_s, u"星期三"_s,
                                         u"星期四"_s, u"星期五"_s, u"星期六"_s};
        // Key 0 is Sunday, so "3" gives "星期三"; "7" or a key that is no number gives an empty
        // label.
        return number && n >= 0 && n <= 6 ? days[n] : QString();
    }
    static const QMap<QString, QString> units = {{u"Hour"_s, u"点"_s},
                                                 {u"Day"_s, u"日"_s},
                                                 {u"Month"_s, u"月"_s},
                                                 {u"Year"_s, u"年"_s},
                                                 {u"Age"_s, u"岁"_s}};
    const auto unit = units.constFind(aShowType);
    // A key that is no number ("未知" of the ages) keeps its own words.
    if (unit == units.cend() || !number)
        return key;
    // Built from the number, not the key's text, so "08" for Hour reads "8点".
    return QString::number(n) + *unit;
}

TAnalysisChartLogic::TVisitQuery TAnalysisChartLogic::VisitQuery(
    const QString& aShowType, const QString& aType, const std::optional<QDateTime>& aStart,
    const std::optional<QDateTime>& aEnd, const QString& aShops, const QDate& aToday)
{
    TVisitQuery q;
    q.Part = aShowType;
    q.Shops = aShops;
    // Member charts send dates without a time; the other charts send date and time.
    const bool members = aShowType == u"Age"_s || aShowType.startsWith(u"F_"_s);
    const QString format =
        members ? TReportFrameLogic::DateFormat : TReportFrameLogic::DateTimeFormat;
    q.Start = analysisChartText(aStart, format);
    q.End = analysisChartText(aEnd, format);
    // The order matters: Age also counts as a member chart, so it must be caught before that test.
    // The chosen type is looked at last, and a type not named here means plain visits.
    if (aShowType == u"Effect"_s)
        q.Source = TVisitSource::Effect;
    else if (aShowType == u"Age"_s) {
        q.Source = TVisitSource::Age;
        // Taken from the day passed in, not from the clock, so the same arguments give the same
        // query.
        q.Year = aToday.toString(u"yyyy"_s);
    } else if (members)
        q.Source = TVisitSource::Member;
    else if (aType == u"营业额"_s)
        q.Source = TVisitSource::Revenue;
    else if (aType == u"持卡消费"_s)
        q.Source = TVisitSource::CardSale;
    else
        q.Source = TVisitSource::Visits;
    return q;
}

OleVariant TAnalysisChartLogic::FetchVisits(const TVisitQuery& q)
{
    switch (q.Source) {
    case TVisitSource::Effect:
        return TCheckOutRuleClient().GetGroupByEffect(q.Start, q.End, q.Shops);
    case TVisitSource::Age:
        return TClientRuleClient().GetGroupByAge(q.Start, q.End, q.Year, q.Shops);
    case TVisitSource::Member:
        return TClientRuleClient().GetGroupByPart(q.Start, q.End, q.Part, q.Shops);
    case TVisitSource::Revenue:
        return TCheckOutRuleClient().GetMoneyByPart(q.Start, q.End, q.Part, q.Shops);
    case TVisitSource::CardSale:
        return TCheckOutRuleClient().GetCardSaleByPart(q.Start, q.End, q.Part, q.Shops,
                                                       u"储值卡"_s);
    case TVisitSource::Visits:
        break;
    }
    return TReceiveRuleClient().GetGroupByPart(q.Start, q.End, q.Part, q.Shops);
}

void TAnalysisChartLogic::LabelKeys(TClientDataSet& aRows, const QString& aShowType)
{
    // Changes only the shown text; the field keeps its raw key, which Points reads and labels
    // itself. The show type is captured by value because the handler outlives this call.
    if (TField* name = aRows.FindField(u"F_NAME"))
        name->OnGetText = [aShowType](TField& aField, QString& aText, bool) {
            aText = Label(aShowType, aField.AsString());
        };
}

QList<TChartPoint> TAnalysisChartLogic::Points(TClientDataSet& aRows, const QString& aShowType,
                                               const QString& aValueField)
{
    QList<TChartPoint> points;
    if (!aRows.Active())
        return points;
    TField* name = aRows.FindField(u"F_NAME");
    TField* value = aRows.FindField(aValueField);
    if (!name || !value)
        return points;
    // The walk below moves the dataset's cursor, so the caller's row is remembered and restored if
    // its bookmark is still valid.
    const TBookmark at = aRows.GetBookmark();
    for (aRows.First(); !aRows.Eof(); aRows.Next())
        points.append({Label(aShowType, name->AsString()), value->AsCurrency()});
    if (aRows.BookmarkValid(at))
        aRows.GotoBookmark(at);
    return points;
}

TAnalysisChartLogic::TPeriod TAnalysisChartLogic::WeekOf(const QDate& aDay)
{
    // Qt counts Monday as 1 and Sunday as 7. The remainder makes Sunday 0, so a Wednesday goes
    // back 3 days and a Sunday stays where it is.
    const QDate sunday = aDay.addDays(-(aDay.dayOfWeek() % 7));
    return {sunday, sunday.addDays(6)};
}

TAnalysisChartLogic::TPeriod TAnalysisChartLogic::WeekBefore(const QDate& aDay)
{
    const TPeriod week = WeekOf(aDay);
    return {week.Start.addDays(-7), week.Start.addDays(-1)};
}

TAnalysisChartLogic::TPeriod TAnalysisChartLogic::MonthOf(const QDate& aDay)
{
    const QDate first(aDay.year(), aDay.month(), 1);
    // The day before the next month's first, which gives 28 or 29 in February without a table.
    return {first, first.addMonths(1).addDays(-1)};
}

TAnalysisChartLogic::TPeriod TAnalysisChartLogic::MonthBefore(const QDate& aDay)
{
    // The day before the first always lies in the previous month, so January leads to December of
    // the year before.
    return MonthOf(QDate(aDay.year(), aDay.month(), 1).addDays(-1));
}

// Pairs the months of two periods for comparison. March to May of one year against April to June
// of another gives March, then April and May each followed by the same month of the other year,
// and last the other year's June.
QList<QDate> TAnalysisChartLogic::TrendMonths(const QDate& aStart, const QDate& aEnd,
                                              const QDate& aStart2, const QDate& aEnd2)
{
    QList<QDate> months;
    if (!aStart.isValid() || !aEnd.isValid() || !aStart2.isValid() || !aEnd2.isValid())
        return months;
    // A period's months are at most a few hundred: a longer one is a typing slip.
    constexpr int kMaxMonths = 1200;
    // Starts on the first of the month so that the end month is included whatever its day: from
    // the 20th of March to the 5th of May, steps from the 20th would miss May.
    for (QDate m(aStart.year(), aStart.month(), 1); m <= aEnd && months.size() < kMaxMonths;
         m = m.addMonths(1)) {
        months << m;
        if (m.month() >= aStart2.month() && m.month() <= aEnd2.month())
            months << QDate(aStart2.year(), m.month(), 1);
    }
    for (QDate m(aStart2.year(), aStart2.month(), 1); m <= aEnd2 && months.size() < kMaxMonths;
         m = m.addMonths(1)) {
        // Months whose number lies in the first period's range were paired above, so only the rest
        // are added.
        if (m.month() < aStart.month() || m.month() > aEnd.month())
            months << m;
    }
    return months;
}

QString TAnalysisChartLogic::MonthTitle(const QDate& aMonth)
{
    return u"%1年 %2月"_s.arg(aMonth.year()).arg(aMonth.month());
}

QString TAnalysisChartLogic::IncomeCaption(const QString& aShowType)
{
    if (aShowType == u"WeekDay"_s)
        return u"营业收入分析---每周七天对比图"_s;
    if (aShowType == u"Day"_s)
        return u"营业收入分析---每月走趋图"_s;
    return {};
}

QString TAnalysisChartLogic::IncomeTitle(const QString& aShowType)
{
    const QString caption = IncomeCaption(aShowType);
    // Show types without a caption get no unit either, so the title stays empty.
    return caption.isEmpty() ? caption : caption + u"(单位:百元)"_s;
}

// Gives each key from aFrom to aTo one row, in order. With 0 to 6 and a sum for key 2 only, the
// result is seven rows, six of them zero; an answer that is no packet gives seven zeros.
void TAnalysisChartLogic::FillKeys(TClientDataSet& aTarget, const OleVariant& aPacket, int aFrom,
                                   int aTo)
{
    std::map<int, OleVariant> sums;
    if (aPacket.isPacket()) {
        TClientDataSet rows;
        rows.SetData(aPacket);
        TField* name = rows.FindField(u"F_NAME");
        TField* sum = rows.FindField(u"F_SUM");
        if (name && sum) {
            for (rows.First(); !rows.Eof(); rows.Next()) {
                bool number = false;
                const int key = name->AsString().trimmed().toInt(&number);
                // Keys outside the range or not numeric are left out. If a key occurs twice, the
                // later row replaces the earlier sum; they are not added up.
                if (number && key >= aFrom && key <= aTo)
                    sums[key] = OleVariant(sum->AsCurrency());
            }
        }
    }
    aTarget.Close();
    // The target is rebuilt from nothing on each call, so columns and handlers of its former
    // fields do not carry over.
    aTarget.ClearFields();
    aTarget.FieldDefs().clear();
    aTarget.AddFieldDef(u"F_NAME"_s, ftInteger, 0, true);
    aTarget.AddFieldDef(u"F_SUM"_s, ftCurrency);
    aTarget.CreateDataSet();
    aTarget.FieldByName(u"F_NAME")->SetDisplayLabel(u"名称"_s);
    aTarget.FieldByName(u"F_SUM")->SetDisplayLabel(u"金额"_s);
    for (int key = aFrom; key <= aTo; ++key) {
        const auto found = sums.find(key);
        aTarget.AppendRecord(
            {OleVariant(key), found == sums.end() ? OleVariant(Currency()) : found->second});
    }
    // Makes the appended rows part of the base data, so they do not count as pending changes.
    aTarget.MergeChangeLog();
    aTarget.First();
}

OleVariant TAnalysisChartLogic::FetchIncome(const QString& aStart, const QString& aEnd,
                                            const QString& aPart, const QString& aShops)
{
    return TCheckOutRuleClient().GetConsumeByPart(aStart, aEnd, aPart, aShops);
}

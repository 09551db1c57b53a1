#pragma once

#include "OleVariant.h"
#include "ReportChart.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

class TClientDataSet;

// What the chart windows (the visit analysis and the income analysis) decide without a
// window: captions, the labels of the group keys, which server call a choice makes and with
// what, the months of the monthly trend and their order, the weekdays and days padded with 0.
// The server calls are made here, never in the windows.
class TAnalysisChartLogic
{
public:
    // ---- the visit analysis
    // The caption and chart title of an analysis; empty for a word it does not know.
    static QString VisitCaption(const QString& aShowType);
    // The type selector ("客流", "营业额", "持卡消费") belongs to the time analyses only.
    static bool ShowsTypeSelector(const QString& aShowType);
    // The display text of a group key: weekday 0 (Sunday) to 6 by name, a number followed by
    // its unit ("点", "日", "月", "年", "岁"), any other key unchanged.
    static QString Label(const QString& aShowType, const QString& aKey);

    enum class TVisitSource
    {
        Visits,   // TReceiveRule.GetGroupByPart
        Revenue,  // TCheckOutRule.GetMoneyByPart
        CardSale, // TCheckOutRule.GetCardSaleByPart, "储值卡"
        Effect,   // TCheckOutRule.GetGroupByEffect
        Age,      // TClientRule.GetGroupByAge
        Member    // TClientRule.GetGroupByPart, by a member field
    };
    struct TVisitQuery
    {
        TVisitSource Source = TVisitSource::Visits;
        QString Start; // empty: no limit
        QString End;
        QString Part;
        QString Shops;
        QString Year; // "yyyy", for the ages
    };
    // The call of an analysis and type for the pickers (nullopt: unchecked, no limit).
    static TVisitQuery VisitQuery(const QString& aShowType, const QString& aType,
                                  const std::optional<QDateTime>& aStart,
                                  const std::optional<QDateTime>& aEnd, const QString& aShops,
                                  const QDate& aToday);
    static OleVariant FetchVisits(const TVisitQuery& aQuery);
    // The rows' F_NAME shows its label (in the grid and the templates), as the chart does.
    static void LabelKeys(TClientDataSet& aRows, const QString& aShowType);
    // The chart's points of the rows (F_NAME and F_AMOUNT), labelled for the analysis.
    static QList<TChartPoint> Points(TClientDataSet& aRows, const QString& aShowType,
                                     const QString& aValueField = QStringLiteral("F_AMOUNT"));

    // ---- the income analysis
    struct TPeriod
    {
        QDate Start;
        QDate End;
    };
    // Sunday to Saturday of the week that holds aDay, and the whole week before it.
    static TPeriod WeekOf(const QDate& aDay);
    static TPeriod WeekBefore(const QDate& aDay);
    // The first to the last day of aDay's month, and of the month before it.
    static TPeriod MonthOf(const QDate& aDay);
    static TPeriod MonthBefore(const QDate& aDay);
    // The months of the monthly trend in drawing order (their first days): each month of the
    // current period, each followed by the same month-of-year of the previous period's year
    // when that month-of-year lies between the previous period's months-of-year; then the
    // previous period's months whose month-of-year lies outside the current period's.
    static QList<QDate> TrendMonths(const QDate& aStart, const QDate& aEnd, const QDate& aStart2,
                                    const QDate& aEnd2);
    // "2025年 3月".
    static QString MonthTitle(const QDate& aMonth);
    static QString IncomeCaption(const QString& aShowType);
    static QString IncomeTitle(const QString& aShowType);
    // aTarget becomes F_NAME (integer) and F_SUM (the server's amount, unchanged) for each
    // key aFrom to aTo, 0 where the packet has no row, in key order; the packet's rows with
    // keys outside stay out.
    static void FillKeys(TClientDataSet& aTarget, const OleVariant& aPacket, int aFrom, int aTo);
    // TCheckOutRule.GetConsumeByPart over aStart to aEnd (texts).
    static OleVariant FetchIncome(const QString& aStart, const QString& aEnd, const QString& aPart,
                                  const QString& aShops);
};

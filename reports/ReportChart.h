#pragma once

#include "Currency.h"

#include <QChartView>
#include <QColor>
#include <QImage>
#include <QList>
#include <QString>

class TReport;

// One drawn point of a chart: its label and its value. The value stays Currency until the
// chart takes it: a double is made only for drawing.
struct TChartPoint
{
    QString Label;
    Currency Value;
};

enum class TChartKind
{
    Bar,
    Pie,
    Line
};

struct TChartSeries
{
    QString Title;
    TChartKind Kind = TChartKind::Bar;
    QList<TChartPoint> Points;
    QColor Color; // invalid: the chart's theme picks one
};

// The chart of a report window. Every SetSeries rebuilds the series from the rows given,
// so nothing of a dataset that a later load frees is kept. Bars share one set of
// categories (the labels of the first bar series); lines are drawn over the labels of the
// longest line; a pie shows the first pie series given.
class TReportChart : public QChartView
{
    Q_OBJECT
public:
    explicit TReportChart(QWidget* parent = nullptr);

    void SetTitle(const QString& aTitle);
    QString Title() const;
    void SetSeries(const QList<TChartSeries>& aSeries);
    const QList<TChartSeries>& Series() const { return m_series; }
    void Clear() { SetSeries({}); }

    // The chart painted afresh into an image of aPixels (a template's chart object at
    // printer resolution): vector paint scaled, so texts and lines stay sharp.
    QImage Picture(const QSize& aPixels) const;
    // The pixels of aWidthMm x aHeightMm at aDpi.
    static QSize PixelsOf(qreal aWidthMm, qreal aHeightMm, int aDpi = 300);

private:
    QList<TChartSeries> m_series;
    QString m_title;
};

// Hands a copy of aChart to every chart object of aReport's template, each painted at 300 dpi
// the size of its object; the count of objects that got one (a template without a chart
// object prints without it).
int PutChartInto(TReport& aReport, const TReportChart& aChart);

/*
 * Draws a list of titled series as bars, lines or a pie in a QChartView and paints the same chart
 * into images for report templates. Loading series replaces the whole QChart, so the title is kept
 * beside it and put on each new chart. Bars and lines share one pair of axes scaled to the largest
 * value, while a pie needs none. PutChartInto walks a report's template and gives each chart
 * object its own picture, sized from the object's rectangle taken as millimetres.
 */
#include "ReportChart.h"

#include "report/Report.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QGraphicsScene>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QValueAxis>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The value as the axis draws it; nothing reads it back.
double reportChartDrawn(Currency aValue)
{
    return aValue.toDouble();
}

} // namespace

TReportChart::TReportChart(QWidget* parent) : QChartView(parent)
{
    setRenderHint(QPainter::Antialiasing);
    // Loading no series already puts in a chart with this class's fonts and legend.
    SetSeries({});
}

void TReportChart::SetTitle(const QString& aTitle)
{
    m_title = aTitle;
    chart()->setTitle(aTitle);
}

QString TReportChart::Title() const
{
    return m_title;
}

void TReportChart::SetSeries(const QList<TChartSeries>& aSeries)
{
    // A new chart for every load: nothing of the last one (series, axes, their items)
    // lingers, whenever its deferred deletions run.
    auto* c = new QChart();
    c->setAnimationOptions(QChart::NoAnimation);
    c->legend()->setAlignment(Qt::AlignBottom);
    QFont titleFont = c->titleFont();
    titleFont.setPointSize(14);
    titleFont.setBold(true);
    c->setTitleFont(titleFont);
    c->setTitle(m_title);
    // setChart takes ownership of the new chart and hands the old one back to the caller, so the
    // old one is deleted here, and only after the swap.
    QChart* old = chart();
    setChart(c);
    delete old;
    m_series = aSeries;

    QStringList categories;
    // The maximum runs over the points of each series, a pie's included.
    Currency top;
    QBarSeries* bars = nullptr;
    QList<QLineSeries*> lines;
    bool pieShown = false;
    for (const TChartSeries& s : std::as_const(m_series)) {
        for (const TChartPoint& p : s.Points)
            top = std::max(top, p.Value);
        if (s.Kind == TChartKind::Bar) {
            if (!bars) {
                bars = new QBarSeries();
                bars->setLabelsVisible(true);
                bars->setLabelsFormat(u"@value"_s);
                bars->setLabelsPosition(QAbstractBarSeries::LabelsInsideEnd);
                for (const TChartPoint& p : s.Points)
                    categories << p.Label;
            }
            auto* set = new QBarSet(s.Title);
            if (s.Color.isValid())
                set->setColor(s.Color);
            for (const TChartPoint& p : s.Points)
                *set << reportChartDrawn(p.Value);
            bars->append(set);
        } else if (s.Kind == TChartKind::Line) {
            auto* line = new QLineSeries();
            line->setName(s.Title);
            if (s.Color.isValid())
                line->setColor(s.Color);
            line->setPointLabelsVisible(true);
            line->setPointLabelsFormat(u"@yPoint"_s);
            for (qsizetype i = 0; i < s.Points.size(); ++i)
                line->append(double(i), reportChartDrawn(s.Points[i].Value));
            // A line with more points than there are labels so far brings its own: after 3 bar
            // labels, a line of 5 points leaves its 5 labels. A line no longer than that is drawn
            // by index over the labels already there.
            if (s.Points.size() > categories.size()) {
                categories.clear();
                for (const TChartPoint& p : s.Points)
                    categories << p.Label;
            }
            lines << line;
        } else if (!pieShown) {
            pieShown = true;
            auto* pie = new QPieSeries();
            pie->setName(s.Title);
            Currency total;
            for (const TChartPoint& p : s.Points)
                total += p.Value;
            for (const TChartPoint& p : s.Points) {
                // A zero total would divide by zero, so its slices show 0.0%. Otherwise 30 out of
                // 120 is labelled 25.0%.
                const double share =
                    total.isZero() ? 0.0 : reportChartDrawn(p.Value) / reportChartDrawn(total);
                QPieSlice* slice =
                    pie->append(u"%1 %2%"_s.arg(p.Label).arg(share * 100.0, 0, 'f', 1),
                                reportChartDrawn(p.Value));
                slice->setLabelVisible(true);
            }
            c->addSeries(pie);
        }
    }
    // With a pie alone, or no series at all, the chart gets no axes.
    if (!bars && lines.isEmpty())
        return;
    auto* x = new QBarCategoryAxis();
    x->append(categories);
    auto* y = new QValueAxis();
    y->setLabelFormat(u"%.0f"_s);
    // Leaves 15% of headroom above the highest value: 200 gives an axis from 0 to 230. When the
    // highest is zero the axis runs to 1, as a range from 0 to 0 would have no height.
    y->setRange(0.0, top.isZero() ? 1.0 : reportChartDrawn(top) * 1.15);
    c->addAxis(x, Qt::AlignBottom);
    c->addAxis(y, Qt::AlignLeft);
    if (bars) {
        // A series must belong to the chart before attachAxis can tie it to the chart's axes, so
        // addSeries comes first.
        c->addSeries(bars);
        bars->attachAxis(x);
        bars->attachAxis(y);
    }
    for (QLineSeries* line : std::as_const(lines)) {
        c->addSeries(line);
        line->attachAxis(x);
        line->attachAxis(y);
    }
}

QImage TReportChart::Picture(const QSize& aPixels) const
{
    // An empty size would make a null image that no painter can open, hence at least one pixel.
    QImage image(aPixels.isEmpty() ? QSize(1, 1) : aPixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QGraphicsScene* scene = chart()->scene();
    if (!scene)
        return image;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Fits the chart's rectangle into the image without stretching it; where the proportions
    // differ, the rest stays white.
    scene->render(&painter, QRectF(image.rect()), chart()->sceneBoundingRect(),
                  Qt::KeepAspectRatio);
    return image;
}

QSize TReportChart::PixelsOf(qreal aWidthMm, qreal aHeightMm, int aDpi)
{
    // An inch is 25.4 mm, so 100 mm at 300 dpi is 1181.1, rounded to 1181 pixels.
    return QSize(qMax(1, qRound(aWidthMm / 25.4 * aDpi)), qMax(1, qRound(aHeightMm / 25.4 * aDpi)));
}

int PutChartInto(TReport& aReport, const TReportChart& aChart)
{
    int count = 0;
    for (TReportPage& page : aReport.Template().pages)
        for (TReportBand& band : page.bands)
            for (TReportObject& object : band.objects) {
                if (object.kind != TObjectKind::Chart)
                    continue;
                TReportPicture picture;
                // Painted anew for each object, since each may have another size.
                picture.image = aChart.Picture(
                    TReportChart::PixelsOf(object.rect.width(), object.rect.height()));
                object.picture = picture;
                ++count;
            }
    return count;
}

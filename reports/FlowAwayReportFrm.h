#pragma once

#include "ReportFrameForm.h"

#include "dataset/ClientDataSet.h"

class TReportChart;
struct TChartSeries;

// "客户流失率统计": the lost customers of the shop's churn records counted per day and per
// hour of the day, each as a chart of two bar series ("次数" the records, "人数" the people).
// Loads directly; opens on the month so far.
class TFlowAwayReporTForm : public TReportFrameForm
{
    Q_OBJECT
public:
    explicit TFlowAwayReporTForm(QWidget* parent = nullptr);

    TClientDataSet cdsFlowAwayDate;
    TClientDataSet cdsFlowAwayTime;
    TReportChart* dbchtPart = nullptr;  // by day
    TReportChart* dbchtPart1 = nullptr; // by hour

    // The two bar series of a dataset's rows, labelled by aLabel of the key field.
    static QList<TChartSeries> Bars(TClientDataSet& aRows, const QString& aKeyField,
                                    const std::function<QString(const TField&)>& aLabel);

protected:
    void LoadData() override;

private:
    void showCharts();
};

#pragma once

#include "ReportFrameForm.h"

#include "dataset/ClientDataSet.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QToolButton;
class TCheckComboBox;

// "每日钟数统计报表": the clock totals of every worker of one shop in a period, as the server
// counts them, printed through the templates of "Report/每日钟数统计" in the window's preview
// and exported to a spreadsheet.
class TDayClockStatisticsForm : public TReportFrameForm
{
    Q_OBJECT
public:
    explicit TDayClockStatisticsForm(QWidget* parent = nullptr);

    TClientDataSet cdsMain;
    QComboBox* dblcehShop;
    QLineEdit* edtWorkerID;
    QCheckBox* cbIsNotShowDimission;
    TCheckComboBox* cbbHeadShip;
    QToolButton* btnExport;
    QPushButton* btnCreateTemplate;
    QPushButton* btnAssistant;
    QVariantMap Sent;

    // The headship filter of the choser (stays on the rows of later loads).
    void ApplyHeadshipFilter();
    // "导出报表": the shown report into aFileName (an ".xls" name is written as ".xlsx").
    bool ExportReport(const QString& aFileName);
    // The save dialog of the export; tests answer it instead.
    std::function<QString(const QString& aSuggested)> ChooseExportFile;

protected:
    void LoadData() override;
    void LoadMessage(int aId, const QVariant& aValue) override;
    void PrepareTemplate(TReport& aReport) override;
};

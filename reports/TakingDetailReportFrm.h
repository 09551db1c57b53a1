#pragma once

#include "ReportFrameForm.h"

#include "dataset/ClientDataSet.h"

class QPushButton;

// "营业分类统计报表": the business of a period by item and category, the whole table the
// server's (TBusinessReportRule.GetConsumeAnalyse), printed with a template of
// "Report/营业分类" chosen by the user; the preview fills the window, there is no grid.
class TTakingDetailReporTForm : public TReportFrameForm
{
    Q_OBJECT
public:
    explicit TTakingDetailReporTForm(QWidget* parent = nullptr);

    // The server's table; its fields are those of each packet.
    TClientDataSet cdsTakingDetail;
    QPushButton* bbtnReportTemp;
    QPushButton* bbtnReportAssistant;

    // "刷新": the table, then the chosen template over it in the window's preview.
    void Search();
    // The template of the list over the table now loaded; false when there is none.
    bool ShowCategoryReport();
    // "打印报表": prints what the preview shows.
    bool PrintShown();
    // "生成模板" and "报表助手".
    void CreateDefaultTemplate();
    void OpenAssistant();
    // How many shops the chooser has checked.
    int CheckedShopCount() const;

protected:
    void LoadData() override;
};

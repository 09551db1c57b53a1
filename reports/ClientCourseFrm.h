#pragma once

#include "ReportFrameForm.h"

#include "dataset/ClientDataSet.h"

class QAction;
class TSearchFrame;

// "会员消费历程": every item members consumed in the checkouts of a period, one row per
// consumption line, for follow-up work: a return visit recorded or read from a row, and the
// listed mobile numbers handed to the SMS tool. Loads in the background; the query bar filters
// the loaded rows.
class TClientCourseForm : public TReportFrameForm
{
    Q_OBJECT
public:
    explicit TClientCourseForm(QWidget* parent = nullptr);

    TClientDataSet cdsVClientCourse;
    TDataSetGrid* dxgdbbtvMain = nullptr;
    TSearchFrame* SearchFrame1 = nullptr;
    QPushButton* bbtnSMS = nullptr;
    QAction* miAddClientVisit = nullptr;
    QAction* miSeeClientVisit = nullptr;
    QAction* pmmiExcel = nullptr;

    // "短信(&S)": the shown rows' mobile numbers, in the grid's order, to the SMS tool (mode 2);
    // the numbers handed over (masked and empty ones left out).
    QString bbtnSMSClick();
    // "新增回访记录" (right 123) and "查看回访记录" (right 122) of the current row's member.
    void miAddClientVisitClick();
    void miSeeClientVisitClick();

protected:
    void LoadData() override;
    void AfterLoad(TClientDataSet& aTarget) override;

private:
    QString currentCard();
};

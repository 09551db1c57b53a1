#pragma once

#include "ReportFrameForm.h"

#include "dataset/ClientDataSet.h"

class QAction;
class QLineEdit;
class QTabWidget;

// "会员消费分析报表": how often each member consumes, per day of the month and per hour of
// the day, and the dormant cards' log, each on its page; the member's history from any row.
// Loads the active page directly.
class TClientAnalysisForm : public TReportFrameForm
{
    Q_OBJECT
public:
    explicit TClientAnalysisForm(QWidget* parent = nullptr);

    TClientDataSet cdsClientDayConsume;
    TClientDataSet cdsClientTimeConsume;
    TClientDataSet cdsCardControlLog;
    QTabWidget* pgcMain = nullptr;
    QWidget* tsDay = nullptr;
    QWidget* tsTime = nullptr;
    QWidget* tsCardControlLog = nullptr;
    TDataSetGrid* cxgrdDay = nullptr;
    TDataSetGrid* cxgrdTime = nullptr;
    TDataSetGrid* cxgrdCardControlLog = nullptr;
    QLineEdit* edtClientID = nullptr;
    QPushButton* bbtnMemberAmply = nullptr;
    QList<QAction*> pmmiMemberAmply; // one in each grid's menu
    // What the last load sent (the period after a reversed one was swapped).
    QString SentStart;
    QString SentEnd;

    // "综合历程" and "会员综合历程": right 6, then the history of the current row's card.
    void pmmiMemberAmplyClick();
    // "打印表格": the active page's grid, A4 landscape.
    void bbtnPrintTableClick();

protected:
    void LoadData() override;

private:
    TDataSetGrid* activeGrid() const;
};

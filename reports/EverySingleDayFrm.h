#pragma once

#include "ReportChart.h"
#include "ReportFrameForm.h"

#include "dataset/ClientDataSet.h"

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QTabWidget;

// The members' stored value and time-card value at the start ("登录") and end ("退出") of each
// day of one shop, as the server reckons them from the balance log: a table and a trend chart
// of four lines, each shown while its box is ticked.
class TEverySingleDayForm : public TReportFrameForm
{
    Q_OBJECT
public:
    explicit TEverySingleDayForm(QWidget* parent = nullptr);

    TClientDataSet cdsEverySingleDay;
    QCheckBox* chkStartDate;
    QDateTimeEdit* dtpStartDate;
    QCheckBox* chkEndDate;
    QDateTimeEdit* dtpEndDate;
    QComboBox* dblcehShop;
    QTabWidget* pcMain;
    TDataSetGrid* cxgdEverySingleDay = nullptr;
    TReportChart* dbchtPart;
    QCheckBox* cbStartMoney;
    QCheckBox* cbEndMoney;
    QCheckBox* cbStartTimeMoney;
    QCheckBox* cbEndTimeMoney;
    // What the last load sent: start, end, shop.
    QStringList Sent;

protected:
    void LoadData() override;
    void AfterLoad(TClientDataSet& aTarget) override;

private:
    void pickPeriod(int aIndex);
    void rebuildChart();
};

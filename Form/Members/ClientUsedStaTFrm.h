#pragma once

#include "BaseFrm.h"
#include "dataset/ClientDataSet.h"

class QComboBox;
class QDateEdit;
class QPushButton;
class TDataSetGrid;

// "会员消费统计": starts and stops the server's member statistics for a period and lists the
// journal rows of earlier runs. The run goes on a background task; the window does not close
// while it runs. Opened after right 20; the server checks it again.
class TClientUsedStaTForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TClientUsedStaTForm(QWidget* parent = nullptr);
    ~TClientUsedStaTForm() override;

    // "开始统计(&S)": the start's journal row, then the run on the task "RunStatistics".
    void bbtnStartClick();
    // "暂停统计(&T)".
    void bbtnStopClick();
    // "刷　新(&R)": the journal rows of the period up to the day after its end.
    void bbtnRefrushClick();
    bool IsRunning() const { return !m_run.isNull(); }

    TClientDataSet cdsDataUpdateLog{QStringLiteral("cdsDataUpdateLog")};
    QDateEdit* dtpStartDate = nullptr;
    QDateEdit* dtpEndDate = nullptr;
    QComboBox* cxlcbShopId = nullptr;
    QPushButton* bbtnStart = nullptr;
    QPushButton* bbtnStop = nullptr;
    QPushButton* bbtnRefrush = nullptr;
    QPushButton* bbtnReturn = nullptr;
    TDataSetGrid* cxgrdLog = nullptr;

protected:
    void OmniEventMonitorTaskMessage(const TBackgroundTask& aTask, int aId,
                                     const QVariant& aValue) override;
    void OmniEventMonitorTaskTerminated(const TBackgroundTask& aTask) override;

private:
    TBackgroundTask m_run;
    bool m_failed = false;
};

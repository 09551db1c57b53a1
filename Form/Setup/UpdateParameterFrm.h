#pragma once

#include "BaseFrm.h"
#include "dataset/ClientDataSet.h"

class QLabel;
class QPushButton;
class QTimer;
class TDataSetGrid;

// "分机更新参数列表": the shop's programs and whether each has taken the last update, polled
// every two seconds on a worker thread; "更 新" orders a new update.
class TUpdateParameterForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TUpdateParameterForm(QWidget* parent = nullptr);
    ~TUpdateParameterForm() override;

    static constexpr int kPollMs = 2000;

    // Starts a poll unless one is still out (its answer would only be dropped).
    void LoadParameterUpdateData();
    // Public so that tests press it as the user does.
    void btnEnterClick();
    bool IsPolling() const;

    TClientDataSet cdsMain{QStringLiteral("cdsMain")};
    TDataSetGrid* grdMain = nullptr;
    QPushButton* btnEnter = nullptr;
    QPushButton* btnClose = nullptr;
    QLabel* lblState = nullptr;
    QTimer* tmrMain = nullptr;

protected:
    void OmniEventMonitorTaskMessage(const TBackgroundTask& aTask, int aId,
                                     const QVariant& aValue) override;
    void OmniEventMonitorTaskTerminated(const TBackgroundTask& aTask) override;

private:
    void loadPacket(const OleVariant& aPacket);
    TBackgroundTask m_poll;
};

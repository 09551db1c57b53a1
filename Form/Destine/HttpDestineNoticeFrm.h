#pragma once

#include "BaseFrm.h"

#include "dataset/ClientDataSet.h"

class QTimer;
class TDataSetGrid;

// The online reservation notice ("线上预约提醒") in the bottom-right corner of the primary
// screen: it polls the shop's online reservations still to be handled in the background and
// shows itself exactly while there are some. At most one query runs at a time.
class THttpDestineNoticeForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit THttpDestineNoticeForm(QWidget* parent = nullptr);
    ~THttpDestineNoticeForm() override;

    // Polls every aCallHintSec seconds, and at once.
    void CheckHttpDestine(int aCallHintSec);
    void tmrHttpDestineTimer();

    TClientDataSet cdsHttpDestineInfo;
    bool IsReLoadData() const { return FIsReLoadData; }
    QTimer* Timer() const { return tmrHttpDestine; }

protected:
    void OmniEventMonitorTaskMessage(const TBackgroundTask& aTask, int aId,
                                     const QVariant& aValue) override;
    void OmniEventMonitorTaskTerminated(const TBackgroundTask& aTask) override;
    void showEvent(QShowEvent* aEvent) override;

private:
    void loadPacket(const QVariant& aValue);

    QTimer* tmrHttpDestine = nullptr;
    TDataSetGrid* grdHttpDestine = nullptr;
    TBackgroundTask m_poll;
    bool FIsReLoadData = true;
    int FFormLeft = 0;
    int FFormTop = 0;
};

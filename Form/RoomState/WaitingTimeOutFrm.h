#pragma once

#include "BaseFrm.h"

#include "dataset/ClientDataSet.h"

#include <functional>

class QPushButton;
class TDataSetGrid;

// "大幅度增加等待时间的客人": the waiting items whose estimated wait grew sharply since the
// board's previous refresh. Exists only while it is shown.
class TWaitingTimeOutForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TWaitingTimeOutForm(QWidget* parent = nullptr);
    ~TWaitingTimeOutForm() override;

    // A copy of the snapshot's rows, shown filtered to those at or above the threshold.
    void SetData(const OleVariant& aRows, int aThreshold);

    TClientDataSet cdsWaitingTimeOut{QStringLiteral("cdsWaitingTimeOut")};
    TDataSetGrid* cxGrid1 = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnClose = nullptr;

    static constexpr QStringView kGridIni = u"GridIni\\WaitingTimeOut.Ini";
};

// The process-wide snapshot of the waiting items (created on the first check, kept until the
// program ends and shared by the boards).
TClientDataSet& WaitingTimeOutSnapshot();

// After the board loaded its waiting list (only while IsRemindPriorQueueWorker is on): updates
// the snapshot and, when some item's wait grew by RemindPriorQueueWorkerMinute or more, shows
// the window modally over aOwner. aShow shows it instead (tests); exec() when empty.
void CheckWaitingTimeOut(TClientDataSet& aSource, QWidget* aOwner = nullptr,
                         const std::function<void(TWaitingTimeOutForm&)>& aShow = {});

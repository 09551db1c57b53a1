#pragma once

#include "BaseFrm.h"
#include "dataset/ClientDataSet.h"

class QDateTimeEdit;
class QLineEdit;
class QPushButton;
class TDataSetGrid;

// The room log of a bill ("房间日志"): the journal rows of the bill (or of every bill) in a
// period, read from the shop's server. The opener sets the period and the bill, then shows it
// modally; showing it reads the rows once.
class TOnlineRoomLogForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TOnlineRoomLogForm(QWidget* parent = nullptr);

    QDateTimeEdit* dtpStartDate;
    QDateTimeEdit* dtpEndDate;
    QLineEdit* edtReceiveId;
    TClientDataSet cdsLog;

    // Reads the journal rows of the period and bill.
    void Query();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPushButton* btnQuery;
    TDataSetGrid* m_grid;
};

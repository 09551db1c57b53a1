#pragma once

#include "BaseFrm.h"
#include "dataset/ClientDataSet.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLineEdit;
class QPushButton;
class TDataSetGrid;

// The hung-bill query ("挂单查询"): bills hung in a period, with who hung them and why,
// filtered by worker, hand tag and room; cancelled and settled ones on request.
class TCheckHangReceiveForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TCheckHangReceiveForm(QWidget* parent = nullptr);
    ~TCheckHangReceiveForm() override;

    // The caller's callback; this window has nothing to report through it.
    std::function<void()> CallBack;
    QString FCurShopId;
    TClientDataSet cdsHangReceives;

    void ChoosePeriod(int aIndex);
    // "查询": the hung bills of the period and boxes.
    void Query();

private:
    QString m_businessStart;
    QString m_businessEnd;
    QComboBox* cbbTime;
    QDateTimeEdit* cxdtdtStart;
    QDateTimeEdit* cxdtdtEnd;
    QCheckBox* chkCanceled;
    QCheckBox* chkCheckOuted;
    QLineEdit* lbledtWorker;
    QLineEdit* lbledtHandBrand;
    QLineEdit* lbledtRoom;
    QPushButton* btnRefresh;
    QPushButton* btnClose;
    TDataSetGrid* m_grid;
};

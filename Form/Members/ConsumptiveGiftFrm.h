#pragma once

#include "BaseFrm.h"
#include "PromotionLogic.h"

class QCheckBox;
class QDateEdit;
class QTimeEdit;

// "返优惠活动参数设置": the four shop parameters that switch on and time the consumption
// rebate promotion of the station's shop.
class TConsumptiveGiftForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TConsumptiveGiftForm(QWidget* parent = nullptr);

    TPromotionLogic& Logic() { return m_logic; }
    // "保存(&S)".
    TPromotionLogic::SaveStep btnSaveClick();

    QCheckBox* chkEnable = nullptr;
    QDateEdit* dtpStart = nullptr;
    QDateEdit* dtpEnd = nullptr;
    QTimeEdit* tmeTimeNode = nullptr;

private:
    TPromotionLogic m_logic;
};

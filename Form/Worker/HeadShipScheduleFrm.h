#pragma once

#include "HeadShipScheduleLogic.h"
#include "RecordForms.h"

class QComboBox;
class QLineEdit;

// "职务班次规则": the rotations added per headship and shift in the chosen shop.
class THeadShipScheduleForm : public TRecordEditorForm
{
    Q_OBJECT
public:
    explicit THeadShipScheduleForm(QWidget* parent = nullptr);
    ~THeadShipScheduleForm() override;

    THeadShipScheduleLogic& Logic() { return static_cast<THeadShipScheduleLogic&>(EditorLogic()); }

    QComboBox* cxlcbShopId = nullptr; // the shop chooser, right 23
    QComboBox* cxdblcbShopID = nullptr;
    QComboBox* cxdblcbHeadShip = nullptr;
    QComboBox* cxdblcbSchedule = nullptr;
    QLineEdit* dbeCondition = nullptr;
    QLineEdit* dbePlusTurn = nullptr;
    QLineEdit* dbeActiveTime = nullptr;

protected:
    QWidget* NewRowFocus() const override;
};

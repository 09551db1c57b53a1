#pragma once

#include "DayLockLogic.h"

#include "BaseFrm.h"

class QComboBox;
class QPushButton;
class QRadioButton;

// "日结控制": locks the shop's next open period or unlocks the last locked one.
class TDayLockForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TDayLockForm(QWidget* parent = nullptr);
    ~TDayLockForm() override;

    TDayLockLogic& Logic() { return m_logic; }
    TDayLockLogic::Mode Mode() const;
    // Reloads the periods and builds the list of the chosen mode.
    void BuildList();
    void btnOKClick();

private:
    TDayLockLogic m_logic;
    QComboBox* cbbDate = nullptr;
    QRadioButton* rbLock = nullptr;
    QRadioButton* rbUnlock = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnClose = nullptr;
};

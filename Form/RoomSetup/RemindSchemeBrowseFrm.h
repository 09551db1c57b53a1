#pragma once

#include "RoomSetupParts.h"

#include "BaseFrm.h"
#include "RemindSchemeLogic.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TCheckComboBox;
class TDataSetGrid;

// "提醒方案设置": the tea, cleaning and hurry reminder schemes of the chosen shops, one row a
// scheme, the current one edited in the panel beside the list.
class TRemindSchemeBrowseForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TRemindSchemeBrowseForm(QWidget* parent = nullptr);

    void LoadData();
    void AddClick();
    void DeleteClick();
    void SaveClick();

    TRemindSchemeLogic& Logic() { return m_logic; }

    TCheckComboBox* cxccbShop = nullptr;
    TDataSetGrid* grdSchemes = nullptr;
    QComboBox* cbbType = nullptr;
    QLineEdit* edtMsg = nullptr;
    QSpinBox* seFirst = nullptr;
    QSpinBox* seInterval = nullptr;
    TCheckComboBox* cxccbRoom = nullptr;
    QCheckBox* chkState = nullptr;
    QLineEdit* edtRemark = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnRefresh = nullptr;
    QPushButton* btnClose = nullptr;
    QFrame* pnlSaved = nullptr;

protected:
    void showEvent(QShowEvent* aEvent) override;

private:
    void showScheme();
    void writeScheme();
    void refreshGrid();

    TRemindSchemeLogic m_logic;
    bool m_showing = false;
    bool m_shown = false;
    // Declared last: stores the grid layouts while the grids are still there.
    RoomSetupParts::TGridLayouts m_layouts;
};

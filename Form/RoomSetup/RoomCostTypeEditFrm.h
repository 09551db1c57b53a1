#pragma once

#include "RoomSetupParts.h"

#include "BaseFrm.h"
#include "RoomTypeLogic.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TDataSetGrid;

// "房间类型编辑": one room type and its charge bands ("房间计费配置"). Created for one use by
// the type list, given the type (empty: a new one) and shown modally.
class TRoomCostTypeEditForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TRoomCostTypeEditForm(QWidget* parent = nullptr);

    // The type edited, empty for a new one; aTypes is the list's, for the next order index.
    void SetID(const QString& aID, TClientDataSet* aTypes = nullptr);
    // Told after each save, so that the list reads its types again.
    std::function<void()> Saved;

    void NumberLeft();
    void SaveClick();

    TRoomCostTypeLogic& Logic() { return m_logic; }

    QLineEdit* edtID = nullptr;
    QLineEdit* edtName = nullptr;
    QSpinBox* seOrder = nullptr;
    QLineEdit* edtShop = nullptr;
    QComboBox* cbbGoods = nullptr;
    TDataSetGrid* grdBands = nullptr;
    QLabel* lblGoodsName = nullptr;
    QPushButton* btnAddBand = nullptr;
    QPushButton* btnDeleteBand = nullptr;
    QPushButton* bbtnSave = nullptr;
    QPushButton* bbtnClose = nullptr;
    QFrame* pnlSaved = nullptr;

protected:
    void showEvent(QShowEvent* aEvent) override;

private:
    void showType();
    void showBand();
    void writeType();
    void refreshBands();

    TRoomCostTypeLogic m_logic;
    TClientDataSet* m_types = nullptr;
    bool m_showing = false;
    // Declared last: stores the grid layouts while the grids are still there.
    RoomSetupParts::TGridLayouts m_layouts;
};

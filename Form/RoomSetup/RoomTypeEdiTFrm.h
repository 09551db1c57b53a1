#pragma once

#include "RoomSetupParts.h"

#include "BaseFrm.h"

#include "RoomTypeLogic.h"

class QComboBox;
class QPushButton;
class TDataSetGrid;

// "房间类型": the room types of a shop with their charge bands under the chosen type; the
// types are edited in "房间类型编辑".
class TRoomTypeEdiTForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TRoomTypeEdiTForm(QWidget* parent = nullptr);

    void LoadData();
    void AddClick();
    void EditClick();
    void DeleteClick();

    TRoomTypeListLogic Logic;
    TClientDataSet& cdsRoomType = Logic.Types;
    TClientDataSet& cdsRoomCostType = Logic.Bands;

    QComboBox* cbbShopID = nullptr;
    TDataSetGrid* grdTypes = nullptr;
    TDataSetGrid* grdBands = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnEdit = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnRefresh = nullptr;
    QPushButton* btnClose = nullptr;

protected:
    void showEvent(QShowEvent* aEvent) override;

private:
    QString currentType() const;
    void showBandsOf(const QString& aType);
    void edit(const QString& aID);

    bool m_shown = false;
    // Declared last: stores the grid layouts while the grids are still there.
    RoomSetupParts::TGridLayouts m_layouts;
};

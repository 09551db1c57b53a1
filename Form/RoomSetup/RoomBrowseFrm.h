#pragma once

#include "BaseFrm.h"
#include "RoomLogic.h"

class QPushButton;
class TCheckComboBox;
class TDataSetGrid;

// "房间查询": the rooms of the chosen shops, where rooms are added, changed, deleted and given
// their seats; also a room picker ("选择(&S)" closes it with OK when the list has rooms).
class TRoomBrowseForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TRoomBrowseForm(QWidget* parent = nullptr);

    void LoadData();
    void AddClick();
    void EditClick();
    void DeleteClick();
    void SeatClick();
    void UpdateStateClick();
    // The room of the current row, empty when there is none.
    QString CurrentID() const;

    TRoomListLogic Logic;

    TCheckComboBox* cxccbShop = nullptr;
    TDataSetGrid* grdRooms = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnEdit = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnSeat = nullptr;
    QPushButton* btnUpdateState = nullptr;
    QPushButton* btnRefresh = nullptr;
    QPushButton* btnSelect = nullptr;
    QPushButton* btnClose = nullptr;

protected:
    void showEvent(QShowEvent* aEvent) override;
    void closeEvent(QCloseEvent* aEvent) override;

private:
    void locate(const QString& aID, bool aLast);
    bool m_shown = false;
};

/*
 * Declares the windows for a shop's floors and for its room areas. Each holds its logic object by
 * value, and that object owns the rows; the widgets are plain pointers that start null. The two
 * follow the same pattern, but only the floor window has a cancel button and a saved panel.
 */
#pragma once

#include "BaseFrm.h"
#include "RoomLogic.h"

class QComboBox;
class QFrame;
class QPushButton;
class TDataSetGrid;

// "楼层管理": the floors of a shop, typed into the list and saved together.
class TFloorForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TFloorForm(QWidget* parent = nullptr);

    void LoadData();
    void AddClick();
    void DeleteClick();
    void CancelClick();
    void SaveClick();

    // Temporary keys of new floors count on inside this object, so reloading does not start them
    // again.
    TFloorLogic Logic;
    QComboBox* cbbShop = nullptr;
    TDataSetGrid* grdFloors = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnSave = nullptr;
    QFrame* pnlSaved = nullptr;

protected:
    void showEvent(QShowEvent* aEvent) override;

private:
    bool m_shown = false;
};

// "房间区域": the room areas of a shop.
class TRoomAreaForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TRoomAreaForm(QWidget* parent = nullptr);

    void LoadData();
    void AddClick();
    void DeleteClick();
    void SaveClick();

    TRoomAreaLogic Logic;
    QComboBox* cbbShop = nullptr;
    TDataSetGrid* grdAreas = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnSave = nullptr;

protected:
    void showEvent(QShowEvent* aEvent) override;

private:
    bool m_shown = false;
};

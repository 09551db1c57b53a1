#pragma once

#include "BaseFrm.h"
#include "RoomLogic.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TDataSetGrid;

// "房间编辑": one room of the shop; created for one use, given ID (empty: a new room) and
// CanChangeID, shown modally. Saving without CanChangeID starts the next new room, so that
// rooms can be entered one after another.
class TRoomEdiTForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TRoomEdiTForm(QWidget* parent = nullptr);

    void SetID(const QString& aID);
    void SetCanChangeID(bool aValue) { m_canChangeID = aValue; }
    void SaveClick();

    TRoomEditLogic& Logic() { return m_logic; }

    QLineEdit* edtID = nullptr;
    QLineEdit* edtShowID = nullptr;
    QComboBox* cbbRoomType = nullptr;
    QComboBox* cbbState = nullptr;
    QSpinBox* seAmount = nullptr;
    QComboBox* cbbShop = nullptr;
    QComboBox* cbbFloor = nullptr;
    QComboBox* cbbArea = nullptr;
    // "默认项目" and "清洁项目": saleable goods, an empty entry for none.
    QComboBox* cbbGoods = nullptr;
    QComboBox* cbbCleanGoods = nullptr;
    QCheckBox* chkIsCharge = nullptr;
    QCheckBox* chkIsLeast = nullptr;
    QLineEdit* edtLeast = nullptr;
    QLabel* lblLeast = nullptr;
    QCheckBox* chkAudioMuting = nullptr;
    QCheckBox* chkAutoTea = nullptr;
    QCheckBox* chkCheckoutAll = nullptr;
    QCheckBox* chkIsSeat = nullptr;
    QLineEdit* edtHomophony = nullptr;
    QLineEdit* edtBangWei = nullptr;
    QLineEdit* edtRemark = nullptr;
    QPushButton* bbtnSave = nullptr;
    QPushButton* bbtnClose = nullptr;
    QFrame* pnlSaved = nullptr;

protected:
    void showEvent(QShowEvent* aEvent) override;
    void closeEvent(QCloseEvent* aEvent) override;

private:
    void showRoom();
    void fillChoices();
    void writeRoom();

    TRoomEditLogic m_logic;
    bool m_canChangeID = false;
    bool m_showing = false;
};

// "设置房间座位": the seats of one room, added and changed in the panel below the list.
class TRoomSeatEditForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TRoomSeatEditForm(QWidget* parent = nullptr);

    void SetRoom(const QString& aRoomID, const QString& aRoomShowID);
    void LoadDataSource();
    void AddClick();
    void EditClick();
    void ConfirmClick();
    void DeleteClick();

    TRoomSeatLogic& Logic() { return m_logic; }

    QLabel* lblRoom = nullptr;
    TDataSetGrid* grdSeats = nullptr;
    QWidget* pnlEdit = nullptr;
    QLineEdit* edtSeat = nullptr;
    QLineEdit* edtSeatID = nullptr;
    QLineEdit* edtRemark = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnEdit = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnConfirm = nullptr;
    QPushButton* btnCancel = nullptr;
    QFrame* pnlSaved = nullptr;

private:
    TRoomSeatLogic m_logic;
    QString m_roomID;
    bool m_editing = false;
};

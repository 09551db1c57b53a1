#pragma once

#include "BaseFrm.h"

#include <QString>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;

// The small windows of the room devices the board opens: the room's central console, the
// special switch states and the guest position of a hand tag.

// The switches of one room's smart box with their states. Mode 1 switches them (a tick
// sends the command), mode 0 only shows them.
class TConsoleCenterForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TConsoleCenterForm(QWidget* parent = nullptr);

    // Shows the switches of aRoomID (by its show number in the caption) in aMode.
    void LoadRoom(const QString& aRoomID, int aMode);
    QString RoomID() const { return m_roomID; }
    int Mode() const { return m_mode; }

private:
    void itemChanged(QListWidgetItem* aItem);

    QLabel* lblRoom = nullptr;
    QListWidget* lstSwitch = nullptr;
    QString m_roomID;
    int m_mode = 0;
    bool m_loading = false;
};

// The one central console window, created on first use and kept beside the board (not
// modal); a second call shows the other room or mode in the same window.
TConsoleCenterForm* ShowConsoleCenter(const QString& aRoomID, int aMode, QWidget* aOwner);

// The rooms of the shop with the state of the special switch (shop parameter
// SpecialSwitchId), shown modally.
class TSpecialSwitchStateForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TSpecialSwitchStateForm(QWidget* parent = nullptr);
    void LoadData();

private:
    QListWidget* lstState = nullptr;
};

// Where a hand tag was last read by the venue's RFID points.
class TRFIDLogForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TRFIDLogForm(QWidget* parent = nullptr);
    void SetHandbrandShowID(const QString& aShowID);
    void LoadData();

    QLineEdit* edtShopID = nullptr;

private:
    QLabel* lblHandBrand = nullptr;
    QListWidget* lstPoint = nullptr;
    QString m_showID;
};

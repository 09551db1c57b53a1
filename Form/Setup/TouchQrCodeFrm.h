#pragma once

#include "BaseFrm.h"
#include "TouchQrCodeLogic.h"

#include "dataset/ClientDataSet.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TDataSetGrid;

// "Q7二维码设置": one QR code row per room terminal of the shop, its long link made from the
// shop's template and shortened by the shop's short-link service.
class TTouchSmartQrCodeForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TTouchSmartQrCodeForm(QWidget* parent = nullptr);

    TClientDataSet cdsQrCode;
    TClientDataSet cdsRoom;
    TClientDataSet cdsDevice; // the shop's devices, with the room's display number

    TDataSetGrid* cxGrid1 = nullptr;
    QLineEdit* LabeledEdit1 = nullptr;
    QComboBox* cbAddress = nullptr;
    QComboBox* cbRoom = nullptr;
    QComboBox* cbKind = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnEdit = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnClose = nullptr;
    QPushButton* btnRefresh = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnBatchAdd = nullptr;
    QPushButton* btnBatchDelete = nullptr;
    QPushButton* btnRegenerate = nullptr;

    void LoadQrCodes();
    void AddClick();
    void EditClick();
    void DeleteClick();
    void SaveClick();
    void RegenerateClick();
    void BatchAddClick();
    void BatchDeleteClick();
    // Picking a device for the current row: its address and room.
    void PickAddress(int aAddress);
    void PickRoom(const QString& aRoomShowID);
    void PickKind(int aKind);

private:
    QString prompt() const;
    void appendRow(int aAddress, const QString& aRoom);
    // Links the rows (record numbers) in the background; the linked ones are written into
    // their rows. False when a row failed: the message is shown.
    bool linkRows(const QList<int>& aRows);
    // Sends the changes, if any; quiet: no success message.
    void send(bool aQuiet = false);
    void editRow();
    void showRow();
    void setBusy(bool aBusy);
    bool m_filling = false;
};

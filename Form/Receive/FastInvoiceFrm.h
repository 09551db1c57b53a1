#pragma once

#include "BaseFrm.h"
#include "FastInvoiceLogic.h"

#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;
class QTimer;
class QWidget;

// "快速开单": bills opened one after another from a hand tag, a room and a group number,
// saved at once, with the cabinet card issued and the hand tags checked out meanwhile
// watched. The board presets the room or hand tag and shows it modally.
class TFastInvoiceForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TFastInvoiceForm(QWidget* parent = nullptr);
    ~TFastInvoiceForm() override;

    TFastInvoiceLogic& Logic() { return m_logic; }
    // How bills are made; tests replace it.
    TFastInvoiceLogic::AppendAndSaveReceive AppendAndSaveReceive;
    // How a listed bill is opened in the cashier window.
    std::function<void(const QString& aReceiveID)> ShowReceive;

    void bbtnOKClick();
    void cbRoomIDClick();
    void tmrCabinetLockTimer();
    void tmrGetCheckoutHandbrandTimer();
    void pmmiDeleteClick();
    void vleReceiveDblClick();
    // Reads the card lying on the reader of aCabinetLockType into the hand-tag box and opens
    // its bill; the timer's reads only while the hand-tag box has the focus (not aAnyFocus).
    void ReadCabinetLockCard(bool aAnyFocus, int aCabinetLockType);

    QLineEdit* edtRoomID = nullptr;
    QLineEdit* edtHandBrand = nullptr;
    QLineEdit* edtJoinID = nullptr;
    QLineEdit* edtRemark = nullptr;
    QCheckBox* cbHandBrand = nullptr;
    QCheckBox* cbRoomID = nullptr;
    QCheckBox* cbJoinID = nullptr;
    QCheckBox* cbRemark = nullptr;
    QCheckBox* chkClearRoomID = nullptr;
    QTableWidget* vleReceive = nullptr;
    QTableWidget* vleChekcout = nullptr;
    QWidget* pnlAWoke = nullptr;
    QLabel* lblAwoke = nullptr;
    QLabel* lblError = nullptr;
    QPushButton* bbtnOK = nullptr;
    QPushButton* bbtnReturn = nullptr;
    QTimer* tmrCabinetLock = nullptr;
    QTimer* tmrGetCheckoutHandbrand = nullptr;
    QMenu* pmFastInvoice = nullptr;
    bool IsClose = false;

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;
    void closeEvent(QCloseEvent* aEvent) override;

private:
    bool FormKeyPress(QKeyEvent* aEvent);
    QString joinID() const;
    void focusFirst();
    void issueCabinetCard(const QString& aHandBrand);
    void flashAwoke();
    bool isHandBrandInBillList();
    bool isHandBrandCheckedOut();
    void showLists();
    void saveChecks() const;

    TFastInvoiceLogic m_logic;
    bool m_opening = false;
};

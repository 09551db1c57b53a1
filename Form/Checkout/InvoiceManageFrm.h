/*
 * Declares a window that holds its invoice data in one logic object and otherwise consists of
 * widgets, links and a first-show flag. The properties pass the business and member ids straight
 * to that object, so a caller has to set them before the first showing, when FirstShow reads them.
 * The widget pointers do not own: the widgets belong to their Qt parents.
 */
#pragma once

#include "InvoiceManageLogic.h"

#include "BaseFrm.h"

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QFrame;
class QLineEdit;
class QPushButton;
class QWidget;
class TDataSetGrid;
class TFieldLinks;

// "发票管理": the invoices of the business the caller opens it from, or the shop's of a
// period.
class TInvoiceManageForm : public TBaseForm
{
    Q_OBJECT
    Q_PROPERTY(QString CheckOutID READ CheckOutID WRITE SetCheckOutID)
    Q_PROPERTY(QString ReceiveID READ ReceiveID WRITE SetReceiveID)
    Q_PROPERTY(QString SupplementID READ SupplementID WRITE SetSupplementID)
    Q_PROPERTY(QString ClientID READ ClientID WRITE SetClientID)
    Q_PROPERTY(QString ClientName READ ClientName)
    Q_PROPERTY(QString MoveTel READ MoveTel)
public:
    // Builds the widgets and restores the settings but loads no invoices; the caller sets the ids
    // after this and then shows the window.
    explicit TInvoiceManageForm(QWidget* parent = nullptr);
    ~TInvoiceManageForm() override;

    // Hands out the window's own object, so the reference is valid only as long as the window
    // exists.
    TInvoiceManageLogic& Logic() { return m_logic; }
    QString CheckOutID() const { return m_logic.CheckOutID; }
    void SetCheckOutID(const QString& a) { m_logic.CheckOutID = a; }
    QString ReceiveID() const { return m_logic.ReceiveID; }
    void SetReceiveID(const QString& a) { m_logic.ReceiveID = a; }
    QString SupplementID() const { return m_logic.SupplementID; }
    void SetSupplementID(const QString& a) { m_logic.SupplementID = a; }
    QString ClientID() const { return m_logic.ClientID; }
    void SetClientID(const QString& a) { m_logic.ClientID = a; }
    // Has no setter: LoadMember fills it from ClientID at the first showing, as it does the mobile
    // number.
    QString ClientName() const { return m_logic.ClientName; }
    QString MoveTel() const { return m_logic.MoveTel; }

    // Showing, once: the member of ClientID, the fields of the set business out of the tab
    // order, and the list.
    void FirstShow();
    void btnAddClick();
    void btnEditClick();
    void btnDeleteClick();
    void btnSaveClick();
    void btnRefreshClick();
    void btnFindClick();

protected:
    void showEvent(QShowEvent* aEvent) override;

private:
    // True makes the list usable and disables the edit panel, false the reverse.
    void browsing(bool aBrowse);
    void afterSave(const TInvoiceManageLogic::SaveResult& aResult);
    QString settingsFile() const;
    QList<QAbstractButton*> settingBoxes() const;

    // The grid and m_links are built on the address of its cdsInvoice, so the dataset is refilled
    // in place and not exchanged for another.
    TInvoiceManageLogic m_logic;
    bool m_shown = false;
    // Carries values between the current row and the editors; refresh() is called after the rows
    // or the current row have changed.
    TFieldLinks* m_links = nullptr;
    QDateTimeEdit* dtpStart = nullptr;
    QDateTimeEdit* dtpEnd = nullptr;
    // Takes effect at the next load.
    QCheckBox* chkHideObsolete = nullptr;
    // Matters only when a new invoice is saved, not for an edited or deleted one.
    QCheckBox* chkContinuous = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnEdit = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnRefresh = nullptr;
    QPushButton* btnClose = nullptr;
    QLineEdit* edtSearch = nullptr;
    QPushButton* btnFind = nullptr;
    TDataSetGrid* cxgrdInvoice = nullptr;
    QWidget* pnlEdit = nullptr;
    QLineEdit* edtInvoiceID = nullptr;
    QLineEdit* edtInvoiceMoney = nullptr;
    QLineEdit* edtInvoiceTitle = nullptr;
    QLineEdit* edtCreateDateTime = nullptr;
    QLineEdit* edtRemark = nullptr;
    QLineEdit* edtCheckOutID = nullptr;
    QLineEdit* edtReceiveID = nullptr;
    QLineEdit* edtSupplementID = nullptr;
    QComboBox* cbbUserName = nullptr;
    QLineEdit* edtPayment = nullptr;
    QLineEdit* edtClientID = nullptr;
    QLineEdit* edtClientName = nullptr;
    QLineEdit* edtMoveTel = nullptr;
    QCheckBox* chkIsVAT = nullptr;
    QCheckBox* chkIsObsolete = nullptr;
    QFrame* pnlSaved = nullptr;
};

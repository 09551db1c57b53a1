/*
 * Declares the payment type window, which joins a grid, linked input fields and buttons to one
 * logic object that holds the data and the rules. The button handlers are public and the logic is
 * reachable, so the window can be driven without real clicks.
 */
#pragma once

#include "CheckoutTypeEditLogic.h"

#include "BaseFrm.h"

class QCheckBox;
class QFrame;
class QLineEdit;
class QPushButton;
class TDataSetGrid;
class TFieldLinks;

// "结帐类型": the payment types, edited in the fields above the read-only list.
class TCheckoutTypeEditForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TCheckoutTypeEditForm(QWidget* parent = nullptr);
    ~TCheckoutTypeEditForm() override;

    TCheckoutTypeEditLogic& Logic() { return m_logic; }

    void btnAddClick();
    void btnCancelClick();
    void bbtnSaveClick();
    void btnDeleteClick();
    void btnRefreshClick();

private:
    void setIdEditable(bool aEditable);

    TCheckoutTypeEditLogic m_logic;
    // Like the widgets below, created in the constructor as a child of this form, which deletes
    // it.
    TFieldLinks* m_links = nullptr;
    QLineEdit* edtID = nullptr;
    QLineEdit* edtName = nullptr;
    QLineEdit* edtOrderID = nullptr;
    QCheckBox* chkIsStop = nullptr;
    QCheckBox* chkIsSupplent = nullptr;
    QCheckBox* chkIsCheckOut = nullptr;
    QCheckBox* chkIsNeedAuthorize = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* bbtnSave = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnRefresh = nullptr;
    QPushButton* btnClose = nullptr;
    TDataSetGrid* cxgrdCheckoutType = nullptr;
    QFrame* pnlSaved = nullptr;
};

/*
 * Declares the window over the type list, with one logic object behind the grid and the edit
 * fields. The button handlers are public, so they can also be called directly.
 */
#pragma once

#include "AccountTypeLogic.h"

#include "BaseFrm.h"

class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class TDataSetGrid;
class TFieldLinks;

// "收支类型": the kinds of income and expense entries, edited under their list.
class TAccountTypeForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TAccountTypeForm(QWidget* parent = nullptr);
    ~TAccountTypeForm() override;

    TAccountTypeLogic& Logic() { return m_logic; }

    void btnAddClick();
    void btnDeleteClick();
    void btnSaveClick();
    void btnRefreshClick();
    void btnCancelClick();

private:
    void shown();

    // The grid and m_links hold the address of this object's data set, so it must not be moved or
    // replaced while they are in use.
    TAccountTypeLogic m_logic;
    TFieldLinks* m_links = nullptr;
    TDataSetGrid* cxgrdAccountType = nullptr;
    QLineEdit* edtID = nullptr;
    QLineEdit* edtName = nullptr;
    QComboBox* cbbType = nullptr;
    QLineEdit* edtRemark = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnRefresh = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnClose = nullptr;
    QFrame* pnlSaved = nullptr;
};

/*
 * Declares the window that joins the filter widgets, the grid and the buttons to one
 * TAccountDetailBrowseLogic, which holds the listed rows and does the querying and deleting.
 */
#pragma once

#include "AccountDetailBrowseLogic.h"

#include "BaseFrm.h"

class QDateTimeEdit;
class QPushButton;
class TCheckComboBox;
class TDataSetGrid;
class TSearchFrame;

// "收支查询": the income and expense entries of a period and the ticked shops.
class TAccountDetailBrowseForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TAccountDetailBrowseForm(QWidget* parent = nullptr);
    ~TAccountDetailBrowseForm() override;

    TAccountDetailBrowseLogic& Logic() { return m_logic; }

    void bbtnAddClick();
    void bbtnDeleteClick();
    void bbtnRefreshClick();

private:
    // The ticked shops as the one string that Query takes.
    QString checkedShops() const;

    // Holds the dataset that the grid points to; the handlers work on it through this member.
    TAccountDetailBrowseLogic m_logic;
    QDateTimeEdit* dtpStart = nullptr;
    QDateTimeEdit* dtpEnd = nullptr;
    TCheckComboBox* cxccbShop = nullptr;
    TSearchFrame* SearchFrame = nullptr;
    TDataSetGrid* cxgrdAccountDetail = nullptr;
    QPushButton* bbtnAdd = nullptr;
    QPushButton* bbtnDelete = nullptr;
    QPushButton* bbtnRefresh = nullptr;
    QPushButton* bbtnPrint = nullptr;
    QPushButton* bbtnClose = nullptr;
};

#pragma once

#include "BaseFrm.h"
#include "ClientPromotionLogic.h"

class QComboBox;
class QDateTimeEdit;
class QFrame;
class QLineEdit;
class QPushButton;
class TDataSetGrid;
class TFieldLinks;
class TPromotionDateBoxes;

// "充值促销方案编辑" (right 11): the recharge promotion schemes, edited in place over the list
// and saved as one change set.
class TClientPromotionEditForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TClientPromotionEditForm(QWidget* parent = nullptr);

    TClientPromotionLogic& Logic() { return m_logic; }

    void Refresh();
    // "新 增": a new scheme with the usual values, the focus on its id.
    void btnAddClick();
    // "删 除": a scheme being added or edited is cancelled, else the current one is removed
    // from the list (stored with "保 存").
    void btnDeleteClick();
    TClientPromotionLogic::SaveStep btnSaveClick();

    QLineEdit* edtID = nullptr;
    QLineEdit* edtName = nullptr;
    QLineEdit* edtShop = nullptr;
    QDateTimeEdit* edtStart = nullptr;
    QDateTimeEdit* edtEnd = nullptr;
    QComboBox* cbbCardType = nullptr;
    QComboBox* cbbTicketType = nullptr;
    QComboBox* cbbTicketUseTiming = nullptr;
    QComboBox* cbbRemittalTiming = nullptr;
    QLineEdit* edtRemittalCount = nullptr;
    QLineEdit* edtRemindDay = nullptr;
    QLineEdit* edtRemark = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* bbtnSave = nullptr;
    QPushButton* btnRefresh = nullptr;
    QPushButton* btnReturn = nullptr;
    QFrame* pnlSaved = nullptr;
    TDataSetGrid* grdScheme = nullptr;

private:
    void fillLookups();
    TClientPromotionLogic m_logic;
    TFieldLinks* m_links = nullptr;
    TPromotionDateBoxes* m_dates = nullptr;
};

#pragma once

#include "BaseFrm.h"
#include "ShopLogic.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class TDataSetGrid;
class TFieldLinks;

// "店组管理": the shop groups in a grid, the current group's fields, and the check list of the
// shops it may hold.
class TShopGroupForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TShopGroupForm(QWidget* parent = nullptr);
    ~TShopGroupForm() override;

    TShopGroupLogic& Logic() { return m_logic; }

    // Public so that tests press them as the user does.
    void bbtnAddClick();
    void bbtnDeleteClick();
    void bbtnCancelClick();
    bool bbtnSaveClick();
    // Ticks or unticks a shop of the check list.
    void clbShopClickCheck(const QString& aShopID, bool aChecked);
    // The check list of the current group, afresh.
    void RefreshShops();

    TDataSetGrid* cxgdGroup = nullptr;
    QLineEdit* dbedtName = nullptr;
    QComboBox* dblcbUniversallyType = nullptr;
    QLineEdit* dbedtRemark = nullptr;
    QListWidget* clbShop = nullptr;
    QPushButton* bbtnAdd = nullptr;
    QPushButton* bbtnDelete = nullptr;
    QPushButton* bbtnSave = nullptr;
    QPushButton* bbtnCancel = nullptr;
    QPushButton* bbtnReturn = nullptr;

protected:
    void done(int aResult) override;

private:
    void shown();

    TShopGroupLogic m_logic;
    TFieldLinks* m_links = nullptr;
    bool m_filling = false;
    bool m_closed = false;
};

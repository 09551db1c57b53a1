#pragma once

#include "BaseFrm.h"
#include "dataset/ClientDataSet.h"

class QLineEdit;
class QMenu;
class QPushButton;
class TCheckComboBox;
class TDataSetGrid;

// "消费卡转卡浏览": the card transfers of a period (a month up to the current business day by
// default) and shops, exported to Excel, their receipts printed again; "转卡(&M)" opens the
// transfer window (right 117, not while the member IC card holds the money).
class TExpenseCardMoneyChangeBrowseForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TExpenseCardMoneyChangeBrowseForm(QWidget* parent = nullptr);
    ~TExpenseCardMoneyChangeBrowseForm() override;

    void RefreshList();
    // "单据补打": the list's receipt, previewed.
    void Reprint();
    // "设置(&S)": the columns shown, from a check list of their captions.
    void ChooseColumns();

    TClientDataSet cdsExpenseCardMoneyChange;

    TCheckComboBox* cxccbShop = nullptr;
    QLineEdit* edtStart = nullptr;
    QLineEdit* edtEnd = nullptr;
    TDataSetGrid* grdList = nullptr;
    QMenu* pmList = nullptr;
    QPushButton* btnTransfer = nullptr;
    QPushButton* btnRefresh = nullptr;
    QPushButton* btnSetup = nullptr;
    QPushButton* btnExport = nullptr;
    QPushButton* btnReturn = nullptr;

private:
    void exportList();
};

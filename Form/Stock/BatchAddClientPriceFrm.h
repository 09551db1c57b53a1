#pragma once

#include "BaseFrm.h"
#include "ClientPriceLogic.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

// "批量新增会员价": one card type (and period) priced for many items: the ticked items of the
// check list move into the work list, each gets its member price, and "保存" stores them in
// one call.
class TBatchAddClientPriceForm : public TBaseForm
{
    Q_OBJECT
public:
    TBatchAddClientPriceForm(QWidget* parent, const QString& aShop);
    ~TBatchAddClientPriceForm() override;

    TBatchAddClientPriceLogic& Logic() { return m_logic; }

    void btnAddClick();
    void btnAddAllClick();
    void btnClearClick();
    bool btnSaveClick();
    // A work row deleted (the navigator's Delete, without a question).
    void cdsClientGoodsBeforeDelete(int aRow);

    QLineEdit* edtShop = nullptr;
    QComboBox* cxlcbCardType = nullptr;
    QComboBox* cxlcbTimeQuantum = nullptr;
    QListWidget* cxchklstGoods = nullptr; // "请勾选项目"
    QLabel* lblHint = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnAddAll = nullptr;
    QPushButton* btnClear = nullptr;
    QTableWidget* cxgrdWork = nullptr; // "请编辑项目对应的会员价"
    QPushButton* btnDeleteWork = nullptr;
    QLabel* lblCount = nullptr;
    QPushButton* btnSave = nullptr;
    QFrame* pnlAWoke = nullptr;

private:
    void showCheckList();
    void showWork();
    void takePrices();

    TBatchAddClientPriceLogic m_logic;
};

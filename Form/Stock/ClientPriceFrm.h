#pragma once

#include "BaseFrm.h"
#include "ClientPriceLogic.h"

class QComboBox;
class QFrame;
class QGroupBox;
class QLineEdit;
class QPushButton;
class TBatchAddClientPriceForm;
class TDataSetGrid;

// "会员时段价管理": the member prices of the shop (or of one item) over an edit panel that
// starts disabled. Closing reloads the shared goods and base data, so that the checkout
// prices with what was kept here.
class TClientPriceForm : public TBaseForm
{
    Q_OBJECT
    Q_PROPERTY(QString GoodsID READ GoodsID WRITE SetGoodsID)
public:
    explicit TClientPriceForm(QWidget* parent = nullptr);
    ~TClientPriceForm() override;

    TClientPriceLogic& Logic() { return m_logic; }
    QString GoodsID() const { return m_logic.GoodsID(); }
    // Stores the item and loads the list at once.
    void SetGoodsID(const QString& aGoodsID);
    void LoadDataSource();

    // The open window, for the batch window's reload.
    static TClientPriceForm* Current();

    // How the batch window is shown (modal); tests answer it instead.
    std::function<void(TBatchAddClientPriceForm& aBatch)> ShowBatch;

    void bbtnAddClick();
    void bbtnRefreshClick();
    void bbtnCancelClick();
    void btnBatchAddClick();
    bool bbtnSaveClick();
    void bbtnDeleteClick();
    void cxGridMainDBTableViewMainCellClick();
    void cxGridMainDBTableViewMainCellDblClick();

    QComboBox* cxcbShop = nullptr;
    TDataSetGrid* cxGridMain = nullptr;
    QGroupBox* pnlEdit = nullptr;
    QComboBox* cxlcbGoods = nullptr;
    QComboBox* cxlcbCardType = nullptr;
    QComboBox* cxdblcbTimeQuantum = nullptr;
    QLineEdit* edtShop = nullptr;
    QLineEdit* edtPrice = nullptr;
    QLineEdit* edtRemark = nullptr;
    QPushButton* bbtnAdd = nullptr;
    QPushButton* bbtnRefresh = nullptr;
    QPushButton* bbtnCancel = nullptr;
    QPushButton* btnBatchAdd = nullptr;
    QPushButton* bbtnSave = nullptr;
    QPushButton* bbtnDelete = nullptr;
    QPushButton* bbtnReturn = nullptr;
    QFrame* pnlAWoke = nullptr;

protected:
    void closeEvent(QCloseEvent* aEvent) override;

private:
    void fillPickers();
    void showList();
    void showEditRow();
    void clearPanel();
    void setPanelEnabled(bool aOn);

    TClientPriceLogic m_logic;
};

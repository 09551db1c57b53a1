#pragma once

#include "BaseFrm.h"
#include "ShowGoodsLogic.h"

class QComboBox;
class QFrame;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabBar;
class TDataSetGrid;

// "展示项目编辑": one tab per showcase category, its items in the grid and the current row's
// item, shop and remark above; "批量新增" adds many items of a category at once.
class TShowGoodsForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TShowGoodsForm(QWidget* parent = nullptr);
    ~TShowGoodsForm() override;

    TShowGoodsLogic& Logic() { return m_logic; }
    // False (after "请先在基础信息菜单中设置展示项目类型！") without a showcase category: the
    // window is then not shown.
    bool Opened() const { return m_opened; }

    void bbtnAddClick();
    void bbtnDeleteClick();
    void bbtnCancelClick();
    void bbtnRefreshClick();
    bool bbtnSaveClick();
    void btnBatchClick();
    // The batch panel: ">", ">>", "<", "<<", "确定", the close image.
    void btnChooseClick();
    void btnChooseAllClick();
    void btnReturnClick();
    void btnReturnAllClick();
    bool btnBatchOkClick();
    void btnBatchCloseClick();

    int exec() override;

    QComboBox* cbShop = nullptr;
    QTabBar* tcType = nullptr;
    TDataSetGrid* grdShowGoods = nullptr;
    QComboBox* cbGoods = nullptr;
    QLineEdit* edtShop = nullptr;
    QLineEdit* edtRemark = nullptr;
    QPushButton* bbtnAdd = nullptr;
    QPushButton* bbtnDelete = nullptr;
    QPushButton* bbtnCancel = nullptr;
    QPushButton* bbtnRefresh = nullptr;
    QPushButton* bbtnSave = nullptr;
    QPushButton* btnBatch = nullptr;
    QPushButton* bbtnReturn = nullptr;
    QFrame* pnlBatch = nullptr;
    QComboBox* cbBatchType = nullptr;
    QLineEdit* edtBatchShop = nullptr;
    QListWidget* lstGoods = nullptr;
    QListWidget* lstChosen = nullptr;

private:
    void load();
    void showRows();
    void showCurrent();
    void writeCurrent();
    void tabChosen(int aIndex);
    void fillBatchLists();
    void setBatchShown(bool aShown);
    QString shop() const;

    TShowGoodsLogic m_logic;
    QWidget* m_body = nullptr;
    bool m_opened = false;
    bool m_showing = false;
};

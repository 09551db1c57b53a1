#pragma once

#include "GoodsSchemeLogic.h"

#include <QDialog>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

// "项目组合编辑": one scheme's name, priority, shop, remark and benefit over the items it
// holds; ">" and "<" move items between the pick list and the scheme.
class TGoodsSchemeEditForm : public QDialog
{
    Q_OBJECT
public:
    explicit TGoodsSchemeEditForm(QWidget* parent = nullptr);
    ~TGoodsSchemeEditForm() override;

    TGoodsSchemeEditLogic& Logic() { return m_logic; }
    void SetPriority(int aPriority) { m_logic.Priority = aPriority; }
    QString SchemeId() const { return m_logic.SchemeId; }
    void LoadDataSource(const QString& aSchemeID);
    void FilterData();

    void btnAddClick();    // ">"
    void btnRemoveClick(); // "<"
    bool btnSaveClick();

    QLineEdit* edtName = nullptr;     // "组合方案名称"
    QLineEdit* edtPriority = nullptr; // "方案优先级"
    QComboBox* cbShop = nullptr;      // "分店"
    QLineEdit* edtRemark = nullptr;   // "备注"
    QLineEdit* edtValue = nullptr;    // "优惠"
    QLabel* lblTime = nullptr;        // "时间"
    QTableWidget* grdPick = nullptr;  // "可选项目"
    QTableWidget* grdChosen = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnRemove = nullptr;
    QRadioButton* rbContinue = nullptr; // "继续新增"
    QRadioButton* rbShow = nullptr;     // "查看组合"
    QRadioButton* rbClose = nullptr;    // "关闭界面"
    QPushButton* bbtnSave = nullptr;
    QPushButton* btnCancel = nullptr;
    QFrame* pnlAWoke = nullptr;

private:
    void showScheme();
    void showPick();
    void showChosen();

    TGoodsSchemeEditLogic m_logic;
};

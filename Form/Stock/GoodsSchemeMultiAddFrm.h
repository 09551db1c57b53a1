#pragma once

#include "GoodsSchemeLogic.h"

#include <QDialog>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTreeWidget;

// "组合方案批量生成": the items of sequences A, B and C combined into one scheme each, all of
// one name, previewed and then saved in one call.
class TGoodsSchemeMultiAddForm : public QDialog
{
    Q_OBJECT
public:
    explicit TGoodsSchemeMultiAddForm(QWidget* parent = nullptr);
    ~TGoodsSchemeMultiAddForm() override;

    TGoodsSchemeMultiAddLogic& Logic() { return m_logic; }

    // "=>" of sequence 0 (A), 1 (B) or 2 (C): the pick list's current item.
    void btnToSequenceClick(int aSequence);
    // The current item of a sequence out of it.
    void btnFromSequenceClick(int aSequence);
    bool btnPreviewClick();
    bool btnSaveClick();

    QLineEdit* edtName = nullptr;     // "组合方案名称"
    QLineEdit* edtValue = nullptr;    // "优惠"
    QLineEdit* edtPriority = nullptr; // "方案优先级"
    QLineEdit* edtRemark = nullptr;   // "备注"
    QComboBox* cbShop = nullptr;      // "分店"
    QTableWidget* grdPick = nullptr;
    QListWidget* lstSequence[3] = {nullptr, nullptr, nullptr}; // "序列A", "序列B", "序列C"
    QPushButton* btnTo[3] = {nullptr, nullptr, nullptr};
    QPushButton* btnFrom[3] = {nullptr, nullptr, nullptr};
    QTreeWidget* tvPreview = nullptr;
    QLabel* lblCount = nullptr;
    QLabel* lblDetailCount = nullptr;
    QPushButton* btnPreview = nullptr;
    QRadioButton* rbContinue = nullptr; // "继续新增"
    QRadioButton* rbClose = nullptr;    // "关闭界面"
    QPushButton* bbtnSave = nullptr;
    QPushButton* btnCancel = nullptr;
    QFrame* pnlAWoke = nullptr;

private:
    QStringList& sequence(int aSequence);
    void showSequences();
    void showPreview();

    TGoodsSchemeMultiAddLogic m_logic;
};

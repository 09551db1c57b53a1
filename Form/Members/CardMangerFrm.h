#pragma once

#include "BaseFrm.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class TDataSetGrid;
class TClientDataSet;

// "发卡管理": the stock of member cards made but not yet given out, kept in the shared
// cdsCardManger. Cards are entered one at a time (IC and M1 cards written with their number
// in the same step) or in runs through the batch window.
class TCardMangerForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TCardMangerForm(QWidget* parent = nullptr);

    // "刷新(&F)": the stock of the shop in "查询店号".
    void LoadStock();
    // "只显示正常".
    void ApplyStateFilter();
    void btnAddClick();
    void btnDeleteClick();
    void btnCancelClick();
    void btnSaveClick();
    void btnBatchClick();
    // Leaving the serial box.
    void SerialExit();

    bool IsDelete() const { return isDelete; }

    QLineEdit* dbeCardId = nullptr;
    QComboBox* dbcbCardType = nullptr;
    QLabel* Label6 = nullptr;
    QLineEdit* dbeF_INTERNALCARDID = nullptr;
    QComboBox* dbcbState = nullptr;
    QComboBox* dblcehShop = nullptr;
    QComboBox* dblcehFilterShop = nullptr;
    QCheckBox* chkShowNormalOnly = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnRefresh = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnBatch = nullptr;
    QPushButton* btnClose = nullptr;
    QFrame* pnlAWoke = nullptr;
    TDataSetGrid* grdCard = nullptr;

private:
    TClientDataSet& stock() const;
    // The editors show the current stock row; their changes go into it.
    void showRow();
    void setField(const QString& aField, const QString& aValue);
    void postEditors();
    void kindView();
    void refreshGrid();
    void appendRow(const QString& aKind);
    // Saves the pending changes; aWritten: a card was written for the new row.
    bool saveStock(bool aWritten);
    void writeAndSave();
    // A card already carrying a stock number: undone, and a fresh row of the kind.
    void restartWith(const QString& aKind, const QString& aFound);

    bool isDelete = false;
    bool m_showing = false;
};

#pragma once

#include "StockListFrame.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QRadioButton;
class TAttemperEdiTForm;
class TCheckComboBox;

// "调拨单查询": the transfer lines from or to the chosen shops over months or dates; a line of
// the current month is deleted with both of its stock movements in one server call.
class TAttemperBrowseForm : public TStockListForm
{
    Q_OBJECT
public:
    explicit TAttemperBrowseForm(QWidget* parent = nullptr);

    void Load();
    QStringList LastSent; // start, end, shops
    void AddTransfer();
    bool DeleteLine();
    // "打印(&P)": "Report/AttemperBrowse.frf" over the listed lines.
    void PrintList();
    std::function<void(TAttemperEdiTForm& aEditor)> ShowEditor;

    QRadioButton* rbMonth = nullptr;
    QRadioButton* rbDate = nullptr;
    QComboBox* dblcehStartMonth = nullptr;
    QComboBox* dblcehEndMonth = nullptr;
    QCheckBox* chkStartDate = nullptr;
    QDateEdit* dtpStartDate = nullptr;
    QCheckBox* chkEndDate = nullptr;
    QDateEdit* dtpEndDate = nullptr;
    TCheckComboBox* cxccbShop = nullptr;
    QPushButton* bbtnRefresh = nullptr;
    QPushButton* bbtnAdd = nullptr;
    QPushButton* bbtnDelete = nullptr;
    QPushButton* bbtnPrint = nullptr;
    QPushButton* bbtnExcel = nullptr;
    QPushButton* bbtnClose = nullptr;
};

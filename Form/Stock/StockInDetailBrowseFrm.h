#pragma once

#include "StockListFrame.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QRadioButton;
class TStockInDetailEdiTForm;

// "入库单查询", "出库单查询", "调整单查询": the lines of the kind TableName names over months
// or dates; a line of the current month is opened in the voucher editor or deleted with its
// stock movement in one server call; the list exports to ".xlsx".
class TStockInDetailBrowseForm : public TStockListForm
{
    Q_OBJECT
    Q_PROPERTY(QString TableName READ TableName WRITE SetTableName)
public:
    explicit TStockInDetailBrowseForm(QWidget* parent = nullptr);

    QString TableName() const { return m_kind; }
    void SetTableName(const QString& aTableName);

    // "刷新(&F)": what the last load sent (kind, start, end, shop, depot).
    void Load();
    QStringList LastSent;
    // "新增(&A)", "编辑(&E)", "删除(&D)".
    void AddVoucher();
    void EditLine();
    bool DeleteLine();
    // "打印(&P)": "Report/StockInBrowse.frf" over the listed lines.
    void PrintList();
    // Shows the voucher editor (exec by default; tests replace it).
    std::function<void(TStockInDetailEdiTForm& aEditor)> ShowEditor;

    QRadioButton* rbMonth = nullptr;
    QRadioButton* rbDate = nullptr;
    QComboBox* dblcehStartMonth = nullptr;
    QComboBox* dblcehEndMonth = nullptr;
    QCheckBox* chkStartDate = nullptr;
    QDateEdit* dtpStartDate = nullptr;
    QCheckBox* chkEndDate = nullptr;
    QDateEdit* dtpEndDate = nullptr;
    QComboBox* cxlcbDepot = nullptr;
    QComboBox* dblcehShop = nullptr;
    QPushButton* bbtnRefresh = nullptr;
    QPushButton* bbtnAdd = nullptr;
    QPushButton* bbtnEdit = nullptr;
    QPushButton* bbtnDelete = nullptr;
    QPushButton* bbtnPrint = nullptr;
    QPushButton* bbtnExcel = nullptr;
    QPushButton* bbtnClose = nullptr;

private:
    void openEditor(int aAutoID);
    QString m_kind = QStringLiteral("STOCKINDETAIL");
};

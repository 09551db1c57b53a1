#pragma once

#include "BaseFrm.h"
#include "PrinterBrowseLogic.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QVBoxLayout;
class TDataSetGrid;
class TFieldLinks;

// "打印配置管理": the tabs "打印配置" (the routing grid, shown first) and "打印机" (the shop's
// printers); the buttons act on the tab shown.
class TPrinterBrowseForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TPrinterBrowseForm(QWidget* parent = nullptr);
    ~TPrinterBrowseForm() override;

    TPrinterBrowseLogic& Logic() { return m_logic; }
    bool OnPrinters() const;

    // Public so that tests press them as the user does.
    void bbtnAddClick();
    void bbtnDeleteClick();
    void bbtnCancelClick();
    bool bbtnSaveClick();
    void bbtnRefreshClick();

    QTabWidget* pcMain = nullptr;
    QLabel* lblTitle = nullptr;
    // "打印机"
    TDataSetGrid* cxgdPrinter = nullptr;
    QLineEdit* dbeName = nullptr;
    QComboBox* cbbPrinterName = nullptr;
    // "打印配置"
    TDataSetGrid* cxgdSetUp = nullptr; // rebuilt with the printers
    QComboBox* cbbGoodsType1 = nullptr;
    QLineEdit* edtRemark = nullptr;
    QComboBox* cbbRoomType = nullptr;
    QComboBox* cbbPrintType = nullptr;
    QComboBox* cbbRoomArea = nullptr;
    QLineEdit* edtAmount = nullptr;
    QPushButton* bbtnAdd = nullptr;
    QPushButton* bbtnDelete = nullptr;
    QPushButton* bbtnSave = nullptr;
    QPushButton* bbtnRefresh = nullptr;
    QPushButton* bbtnReturn = nullptr;
    QPushButton* bbtnCancel = nullptr;
    QFrame* pnlAWoke = nullptr;

protected:
    void done(int aResult) override;

private:
    QString setUpLayoutFile() const;
    void storeSetUpLayout() const;
    void bindSetUp();
    void shown();

    TPrinterBrowseLogic m_logic;
    QVBoxLayout* m_setUpArea = nullptr;
    TFieldLinks* m_printerLinks = nullptr;
    TFieldLinks* m_setUpLinks = nullptr;
    bool m_closed = false;
};

// "打印机设置": this station's receipt printers and its own default printer, in System.ini
// [Printer].
class TPrinterEdiTForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TPrinterEdiTForm(QWidget* parent = nullptr);

    // "保存": the five names written.
    void btnSaveClick();

    QComboBox* cbbDefault = nullptr;
    QComboBox* cbbCheckOut = nullptr;
    QComboBox* cbbSupplement = nullptr;
    QComboBox* cbbViewCard = nullptr;
    QComboBox* cbbPoint = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnExit = nullptr;
    QFrame* pnlAWoke = nullptr;

private:
    QString m_folder;
};

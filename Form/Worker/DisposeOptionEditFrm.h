/*
 * Declares the template editing window, whose widgets and click handlers are public, so that other
 * code can fill a field and call the handler a click would reach. The data lives in the logic
 * object, and the private methods only bring the widgets up to date with it.
 */
#pragma once

#include "BaseFrm.h"
#include "DisposeOptionLogic.h"

class QComboBox;
class QFrame;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;
class TCheckComboBox;
class TDataSetGrid;
class TFieldLinks;

// "自动排班设置": the rostering templates with their shift order and the month preview.
class TDisposeOptionEdiTForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TDisposeOptionEdiTForm(QWidget* parent = nullptr);
    ~TDisposeOptionEdiTForm() override;

    // Gives access to the window's own logic object, so the reference is valid only while the
    // window exists.
    TDisposeOptionLogic& Logic() { return m_logic; }

    void LoadDisposeOptions();
    void bbtnAddClick();
    // True when saved (or nothing to save).
    bool SaveDisposeOptions();
    void bbtnDeleteClick();
    void btnAddClick();
    void btnDelClick();
    void PreviewDisposeOption();

    TCheckComboBox* cxccbShop = nullptr;
    TDataSetGrid* grdDisposeOption = nullptr;
    QComboBox* cbbName = nullptr;
    QComboBox* cbbType = nullptr;
    QLineEdit* edtRemark = nullptr;
    QListWidget* lbSchedule = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnDel = nullptr;
    TDataSetGrid* grdCurSchedule = nullptr;
    QLineEdit* edtStartDay = nullptr;
    QLineEdit* testOrderNum = nullptr;
    QPushButton* btnStart = nullptr;
    QTableWidget* sgPreview = nullptr;
    QPushButton* bbtnAdd = nullptr;
    QPushButton* bbtnSave = nullptr;
    QPushButton* bbtnDelete = nullptr;
    QPushButton* bbtnRefresh = nullptr;
    QPushButton* bbtnReturn = nullptr;
    QFrame* pnlAWoke = nullptr;

protected:
    void closeEvent(QCloseEvent* aEvent) override;

private:
    void shown();
    void showBasis();
    void drawPreview();
    TDisposeOptionLogic m_logic;
    // Ties the name, basis and remark inputs to fields of the template dataset.
    TFieldLinks* m_links = nullptr;
};

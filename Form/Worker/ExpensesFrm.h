#pragma once

#include "WorkerFormParts.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TCheckComboBox;
class TDataSetGrid;

// "员工费用": one expense or income of a worker, with the day it is due ("执行日期").
class TExpensesEdiTForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TExpensesEdiTForm(QWidget* parent = nullptr);

    // -1 starts a new record.
    void SetAutoID(int aAutoID);
    // True when saved.
    bool SaveClick();
    bool IsNew() const { return m_new; }

    TClientDataSet cdsExpenses;
    QComboBox* cbbType = nullptr;
    QComboBox* cbbWorker = nullptr;
    QLabel* lblWorker = nullptr;
    QComboBox* cbbShop = nullptr;
    QDateEdit* dtpTransact = nullptr;
    QComboBox* cbbIncome = nullptr;
    QLineEdit* edtMoney = nullptr;
    QCheckBox* chkComplete = nullptr;
    QLineEdit* edtRemark = nullptr;
    QPushButton* btnSave = nullptr;
    QFrame* pnlSaved = nullptr;

private:
    void showRecord();
    void showWorker();

    TClientDataSet m_workers;
    bool m_new = false;
};

// "员工费用浏览": the expenses entered in a period ("按录入日期"), or those due within the
// shop's reminder days ("按提醒").
class TExpensesBrowseForm : public WorkerFormParts::TWorkerDueListForm
{
    Q_OBJECT
public:
    explicit TExpensesBrowseForm(QWidget* parent = nullptr);

    // The gateway's opening: modal, in the reminder mode when aAwoke.
    static void Open(QWidget* aOwner, bool aAwoke);

protected:
    void ShowTexts() override;

private:
    TClientDataSet m_types;
    // Every worker, for his number beside the archive number the records keep.
    TClientDataSet m_workers;
};

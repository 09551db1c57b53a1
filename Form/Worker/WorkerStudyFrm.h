#pragma once

#include "BaseFrm.h"
#include "WorkerFormParts.h"
#include "WorkerStudyLogic.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class TCheckComboBox;
class TDataSetGrid;

// "职员进修学习": one training record of a worker.
class TWorkerStudyEdiTForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TWorkerStudyEdiTForm(QWidget* parent = nullptr);
    ~TWorkerStudyEdiTForm() override;

    // A negative key starts a new record.
    void SetAutoID(int aAutoID);
    // The record's worker by archive number (the list passes the row's).
    void SetWorkerID(const QString& aArchivesID);

    // Leaving the worker number: his name, or the number cleared.
    bool WorkerExit();
    // True when saved.
    bool SaveClick();

    TWorkerStudyLogic& Logic() { return m_logic; }

    QLineEdit* edtWorkerID = nullptr;
    QLabel* lblName = nullptr;
    QDateEdit* dtpDate = nullptr;
    QLineEdit* edtContent = nullptr;
    QLineEdit* edtRemark = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnExit = nullptr;
    QFrame* pnlSaved = nullptr;

protected:
    void keyPressEvent(QKeyEvent* aEvent) override;

private:
    void showRecord();
    TWorkerStudyLogic m_logic;
};

// The training records of a period and of the chosen shops.
class TWorkerStudyBrowseForm : public WorkerFormParts::TWorkerRecordListForm
{
    Q_OBJECT
public:
    explicit TWorkerStudyBrowseForm(QWidget* parent = nullptr);
    ~TWorkerStudyBrowseForm() override;

    void LoadData() override;
    void AddClick() override;
    void EditClick() override;
    bool DeleteClick() override;

    QCheckBox* chkStart = nullptr;
    QCheckBox* chkEnd = nullptr;
    QDateEdit* dtpStart = nullptr;
    QDateEdit* dtpEnd = nullptr;
    TCheckComboBox* cxccbShop = nullptr;

private:
    WorkerFormParts::TPeriodBound m_start;
    WorkerFormParts::TPeriodBound m_end;
};

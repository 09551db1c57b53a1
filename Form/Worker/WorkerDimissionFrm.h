#pragma once

#include "BaseFrm.h"
#include "WorkerDimissionLogic.h"

#include <QFutureWatcher>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TDataSetGrid;

// "员工离职": one worker's departure.
class TWorkerDimissionEdiTForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TWorkerDimissionEdiTForm(QWidget* parent = nullptr);
    ~TWorkerDimissionEdiTForm() override;

    // A negative key starts a new departure.
    void SetAutoID(int aAutoID);
    // The departing worker by archive number (the worker list's "离职").
    void SetWorkerID(const QString& aArchivesID);

    // Leaving the worker picker: his name, or the refusal for another shop's worker.
    void WorkerExit();
    // True when saved.
    bool SaveClick();
    // The platform notice of the last save, while it runs (for tests).
    QFuture<QString> PlatformNotice() const { return m_notice.future(); }

    TWorkerDimissionLogic& Logic() { return m_logic; }

    QComboBox* cbbWorker = nullptr;
    QLabel* lblName = nullptr;
    QComboBox* cbbType = nullptr;
    QDateEdit* deDate = nullptr;
    QPlainTextEdit* memReason = nullptr;
    QLineEdit* edtRemark = nullptr;
    QLineEdit* edtPrefix = nullptr;
    QPushButton* btnSave = nullptr;
    QFrame* pnlSaved = nullptr;

protected:
    void keyPressEvent(QKeyEvent* aEvent) override;

private:
    void showRecord();
    bool mayOtherShops() const;

    TWorkerDimissionLogic m_logic;
    int FAutoID = -1;
    QFutureWatcher<QString> m_notice;
};

// "员工离职管理": the departures of a date range.
class TWorkerDimissionForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TWorkerDimissionForm(QWidget* parent = nullptr);

    void LoadData();
    void AddClick();
    void EditClick();
    // Asks first; true when the departure was deleted.
    bool DeleteClick();

    TClientDataSet& Rows() { return m_rows; }
    QCheckBox* chkStart = nullptr;
    QCheckBox* chkEnd = nullptr;
    QDateEdit* deStart = nullptr;
    QDateEdit* deEnd = nullptr;
    TDataSetGrid* grid = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnEdit = nullptr;
    QPushButton* btnDelete = nullptr;

private:
    TClientDataSet m_rows;
};

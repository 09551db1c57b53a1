#pragma once

#include "BaseFrm.h"
#include "WorkerDimissionLogic.h"

#include <QFutureWatcher>

#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TDataSetGrid;
class TReport;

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
    // "打印(&P)": "Report\WorkerDimission.fr3" beside the program, else the window's own
    // layout of the same report, over the list's rows.
    void PrintClick();
    // How the prepared report is shown; tests look at it instead.
    std::function<void(TReport& aReport)> ShowReport;
    // The window's own layout of the departure report.
    static QByteArray DefaultReportLayout();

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

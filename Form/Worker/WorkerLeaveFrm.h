#pragma once

#include "BaseFrm.h"
#include "WorkerLeaveLogic.h"
#include "WorkersGateway.h"
#include "dataset/ClientDataSet.h"

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class TDataSetGrid;

#include "WorkerReports.h"

// "员工请假" / "销假": one leave entered, changed or ended. Set IsCal and IsEndLeave, then
// AutoID, then (for a new leave) WorkerID.
class TWorkerLeaveEdiTForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TWorkerLeaveEdiTForm(QWidget* parent = nullptr);
    ~TWorkerLeaveEdiTForm() override;

    void SetIsCal(bool aValue) { m_isCal = aValue; }
    void SetIsEndLeave(bool aValue);
    void SetAutoID(int aValue);
    void SetWorkerID(const QString& aArchivesID);
    // "保存(&S)"; true when the leave was stored.
    bool SaveClick();
    // Leaving the worker box.
    void WorkerExit();
    // Leaving the start (0), end (1) or end-of-leave (2) editor.
    void TimeExit(int aWhich);
    void DaysExit();

    // Shows the editor modally with the gateway's opening; for the workers gateway.
    static void Open(QWidget* aOwner, const TLeaveOpening& aOpening);

    TWorkerLeaveEdit& Logic() { return m_logic; }
    QLineEdit* edtWorkerID = nullptr;
    QLabel* lblWorkerName = nullptr;
    QComboBox* dbcbehState = nullptr;
    QComboBox* dblcehShop = nullptr;
    QLineEdit* dbeDay = nullptr;
    QDateTimeEdit* dbdteStartTime = nullptr;
    QDateTimeEdit* dbdteEndTime = nullptr;
    QDateTimeEdit* dbdteEndLeaveTime = nullptr;
    QLabel* lblEndTime = nullptr;
    QLabel* lblEndLeaveTime = nullptr;
    QCheckBox* chkIsLeave = nullptr;
    QPlainTextEdit* memoReason = nullptr;
    QLineEdit* edtRemark = nullptr;
    QCheckBox* chkCloseAfterSave = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnBack = nullptr;
    QFrame* pnlTip = nullptr;

protected:
    void showEvent(QShowEvent* aEvent) override;
    void closeEvent(QCloseEvent* aEvent) override;

private:
    void showRecord();
    void pull();
    QString settingsFile() const;

    TWorkerLeaveEdit m_logic;
    bool m_isCal = false;
    bool m_isEndLeave = false;
    int m_autoID = -1;
};

// "员工请假管理": the leave of a business-day span or the leave-due reminder ("到假提醒").
class TWorkerLeaveForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TWorkerLeaveForm(QWidget* parent = nullptr);

    // Loads the list; works on a window that is never shown.
    void LoadDataSource();
    void AddClick();
    void EditClick();
    void EndLeaveClick();
    void DeleteClick();
    void BatchAddClick();
    void PrintClick();
    // The window's business-day span at aNow.
    static std::pair<QDateTime, QDateTime> BusinessSpan(const QString& aStart, const QString& aEnd,
                                                        const QDateTime& aNow);

    static void Open(QWidget* aOwner, bool aAwoke);

    TWorkerLeaveList& List() { return m_list; }
    QDateTimeEdit* dtpStart = nullptr;
    QDateTimeEdit* dtpEnd = nullptr;
    QCheckBox* chkStart = nullptr;
    QCheckBox* chkEnd = nullptr;
    QComboBox* dblcehShop = nullptr;
    QCheckBox* chkIsLeave = nullptr;
    QCheckBox* chkAwoke = nullptr;
    QPushButton *btnAdd = nullptr, *btnEdit = nullptr, *btnDelete = nullptr, *btnRefresh = nullptr,
                *btnPrint = nullptr, *btnEndLeave = nullptr, *btnBatch = nullptr;
    TDataSetGrid* grid = nullptr;
    // Opens the editor; tests replace it.
    std::function<void(const TLeaveOpening&)> OpenEditor;

protected:
    void showEvent(QShowEvent* aEvent) override;

private:
    int currentAutoID();
    void reloadAt(int aAutoID);
    TWorkerLeaveList m_list;
    TClientDataSet m_workers;
};

// "批量请假": the same leave for several workers at once.
class TWorkerMultiLeaveForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TWorkerMultiLeaveForm(QWidget* parent = nullptr);

    void AddWorkerClick();
    // "处理请假".
    void ProcessClick();
    void DaysChanged();

    TClientDataSet& Workers() { return m_chosen; }
    QLineEdit* edtWorkerID = nullptr;
    QComboBox* cbState = nullptr;
    QComboBox* cbShop = nullptr;
    QLineEdit* edtDays = nullptr;
    QDateTimeEdit* dtStart = nullptr;
    QDateTimeEdit* dtEnd = nullptr;
    QPlainTextEdit* memoReason = nullptr;
    QLineEdit* edtRemark = nullptr;
    QCheckBox* chkIsLeave = nullptr;
    QProgressBar* progress = nullptr;
    QLabel* lblStatus = nullptr;
    TDataSetGrid* grid = nullptr;

private:
    TClientDataSet m_chosen;
};

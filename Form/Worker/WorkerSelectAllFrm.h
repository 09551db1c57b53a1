#pragma once

#include <functional>

#include "BaseFrm.h"
#include "WorkerSelectAllLogic.h"

#include <QMap>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TDataSetGrid;

// "职员综合信息查询": one worker's record, his seniority in months and seven panels of his
// history in a date range (leave, transfers, training, rewards and penalties, performance,
// expenses, talks). It only reads.
class TWorkerSelectAllForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TWorkerSelectAllForm(QWidget* parent = nullptr);
    ~TWorkerSelectAllForm() override;

    // The worker list's "综合历程": the archive number, then the reaction to leaving its edit.
    void PresetArchive(const QString& aArchivesID);
    // Leaving "工    号": the worker by number and all seven panels.
    void WorkerNumberExit();
    // Leaving the archive-number edit: the worker and the first five panels.
    void ArchiveExit();
    // "刷新(&F)".
    void RefreshClick();

    TWorkerSelectAllLogic& Logic() { return m_logic; }
    int Seniority() const { return m_seniority; }

    QLineEdit* edtArchivesID = nullptr;
    QLineEdit* edtWorkerID = nullptr;
    QDateEdit* dtpStart = nullptr;
    QDateEdit* dtpEnd = nullptr;
    QCheckBox* chkFilterLeave = nullptr;
    QLabel* lblSeniority = nullptr;
    QPushButton* bbtnRefresh = nullptr;
    QPushButton* bbtnClose = nullptr;
    QTabWidget* pcHistory = nullptr;
    TDataSetGrid* grdWorkerLeave = nullptr;
    TDataSetGrid* grdWorkerRedeploy = nullptr;
    TDataSetGrid* grdWorkerStudy = nullptr;
    TDataSetGrid* grdHortative = nullptr;
    TDataSetGrid* grdConsume = nullptr;
    TDataSetGrid* grdExpenses = nullptr;
    TDataSetGrid* grdTalk = nullptr;
    // "更多" of the leave, transfer, training and reward panels: the whole list, without a
    // worker chosen, owned by this window.
    QPushButton *btnMoreLeave = nullptr, *btnMoreRedeploy = nullptr, *btnMoreStudy = nullptr,
                *btnMoreHortative = nullptr;
    // Runs a list window of "更多" modally; tests replace it. Empty: exec().
    std::function<void(QDialog& aList)> RunMore;

private:
    template <class TList> void openMore();
    void showWorker();
    void loadPanels(bool aAll);
    void refreshPanels();
    void computeSeniority();
    bool leavingTowardsClose() const;

    TWorkerSelectAllLogic m_logic;
    QMap<QString, QLineEdit*> m_fields;
    QLineEdit* m_workerDays = nullptr;
    QLineEdit* m_headship = nullptr;
    int m_seniority = 0;
};

#pragma once

#include "BaseFrm.h"
#include "WorkerBrowseLogic.h"

#include <QSet>

#include <functional>

class QAction;
class QCheckBox;
class QDateEdit;
class QMenu;
class QPushButton;
class TCheckComboBox;
class TDataSetGrid;
class TColumnPanel;
class TSearchFrame;
class TcxGridMenuPool;

// "职员管理": the workers of the chosen shops, filtered by birthdays and work anniversaries,
// and the door to every worker window. Also the main window's birthday list: created hidden,
// InitBirthdayDate leaves exactly the shown rows in the list.
class TWorkerBrowseForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TWorkerBrowseForm(QWidget* parent = nullptr);
    ~TWorkerBrowseForm() override;

    // Loads synchronously (also while a background load runs) and filters.
    Q_INVOKABLE void InitBirthdayDate();
    // The background load "LoadDataSource"; ignored while one runs.
    void LoadData();
    bool IsLoading() const;

    void AddClick();
    void EditClick();
    void DeleteClick();
    void DimissionClick();
    void RecommendClick(bool aRecommended);
    void SelectAllClick();
    void SmsClick();
    void CopyPhonesClick();
    void RestoreGridClick();

    TWorkerBrowseLogic& Logic() { return m_logic; }
    TClientDataSet& Rows() { return m_logic.cdsWorker; }

    TCheckComboBox* cxccbShop = nullptr;
    QCheckBox* chkNotShowDimission = nullptr;
    QCheckBox* cbOnlyBirthday = nullptr;
    QCheckBox* chkWorkerYear = nullptr;
    QDateEdit* dtpStartDate = nullptr;
    QDateEdit* dtpEndDate = nullptr;
    TSearchFrame* SearchFrame1 = nullptr;
    TDataSetGrid* grid = nullptr;
    QPushButton* bbtnAdd = nullptr;
    QPushButton* bbtnEdit = nullptr;
    QPushButton* bbtnDelete = nullptr;
    QPushButton* bbtnSearch = nullptr;
    QPushButton* bbtnPrint = nullptr;
    QPushButton* bbtnSMS = nullptr;
    QPushButton* bbtnRegFinger = nullptr;
    QPushButton* btnExcel = nullptr;
    QPushButton* btnWorekrAlert = nullptr;
    QMenu* pmWorker = nullptr;
    // "设置": which columns show (and print through the grid).
    TColumnPanel* pnlSetup = nullptr;
    void SetupClick();
    QAction* actDimission = nullptr;
    QAction* actRecommend = nullptr;
    QAction* actCancelRecommend = nullptr;

    // The windows the commands open, replaceable by tests (each shown modally, owned by the
    // list). The overall history gets the worker's archive number, empty without rows.
    std::function<void(QWidget* aOwner, const QString& aArchivesID)> OpenHistory;

protected:
    void OmniEventMonitorTaskMessage(const TBackgroundTask& aTask, int aId,
                                     const QVariant& aValue) override;
    void showEvent(QShowEvent* aEvent) override;

private:
    void takeFilterBoxes();
    void refreshGrid();
    bool currentRow();
    QString currentNumber();
    void updateRecommendEntries();
    void selectNumber(const QString& aNumber);
    void takeTagCards();

    TWorkerBrowseLogic m_logic;
    TcxGridMenuPool* m_pool = nullptr;
    TBackgroundTask m_load;
    bool IsSaveGridIni = false;
    bool m_shown = false;
    QSet<QString> m_tagCards;
    // The rostering templates of the shops shown, for the "自动排班模板" column.
    TClientDataSet m_options;
};

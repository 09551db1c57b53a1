#pragma once

#include "BaseFrm.h"
#include "WorkerCommemorateLogic.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class TCheckComboBox;
class TDataSetGrid;

// "员工重要提醒": the important dates of one worker (a contract renewal, a health check).
class TWorkerCOMMEMORATEForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TWorkerCOMMEMORATEForm(QWidget* parent = nullptr);

    // The worker's archive number and his shop; each reloads his dates.
    void SetWorkerId(const QString& aWorkerId);
    void SetShopID(const QString& aShopID);

    void AddClick();
    void SaveClick();
    void DeleteClick();
    // A row chosen in the list: its values in the editors, enabled when it has a name.
    void RowClick();

    TWorkerCommemorateLogic& Logic() { return m_logic; }

    TDataSetGrid* grid = nullptr;
    QLineEdit* edtName = nullptr;
    QDateEdit* deDate = nullptr;
    QLineEdit* edtMessage = nullptr;
    QLineEdit* edtRemark = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnSave = nullptr;

protected:
    void keyPressEvent(QKeyEvent* aEvent) override;

private:
    void reload();
    void setEditorsEnabled(bool aOn);
    void showCurrent();

    TWorkerCommemorateLogic m_logic;
    QString aWorkerId;
    QString aShopId;
    QList<QLabel*> m_labels;
};

// The alert list of important dates: those of the chosen shops' workers between two dates.
class TWorkerCommemorateAlerTForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TWorkerCommemorateAlerTForm(QWidget* parent = nullptr);
    ~TWorkerCommemorateAlerTForm() override;

    void LoadData();

    TClientDataSet& Rows() { return m_rows; }
    QDateEdit* deStart = nullptr;
    QDateEdit* deEnd = nullptr;
    TCheckComboBox* cbbShop = nullptr;
    TDataSetGrid* grid = nullptr;

private:
    TClientDataSet m_rows;
};

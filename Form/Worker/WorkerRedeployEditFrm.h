#pragma once

#include "BaseFrm.h"
#include "WorkerRedeployLogic.h"

class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// "员工工作调动": one worker's transfer, which also gives him his new number, shop and
// headship.
class TWorkerRedeployEdiTForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TWorkerRedeployEdiTForm(QWidget* parent = nullptr);
    ~TWorkerRedeployEdiTForm() override;

    // A negative key starts a new transfer.
    void SetAutoID(int aAutoID);

    // Leaving the worker number: his shop, name and duty, or the refusal.
    bool WorkerExit();
    // True when the transfer and the worker's record are both saved.
    bool SaveClick();

    TWorkerRedeployLogic& Logic() { return m_logic; }

    QLineEdit* dbeWorkerId = nullptr;
    QLabel* lblName = nullptr;
    QDateEdit* dbdteDate = nullptr;
    QComboBox* dblcbShopId = nullptr;
    QLineEdit* dbeDept = nullptr;
    QComboBox* dblcbNewShopId = nullptr;
    QLineEdit* dbeNewDept = nullptr;
    QLineEdit* dbeNewWorkerId = nullptr;
    QComboBox* dblcbDuty = nullptr;
    QLineEdit* dbeRemark = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnExit = nullptr;
    QFrame* pnlSaved = nullptr;

protected:
    void keyPressEvent(QKeyEvent* aEvent) override;

private:
    void showRecord();
    // Offers the worker update again until it goes through or the user gives up.
    bool offerWorkerUpdate(QString aMessage);

    TWorkerRedeployLogic m_logic;
    bool m_movedWorkers = false;
    // The number the shop and duty were last taken from.
    QString m_checkedNumber;
};

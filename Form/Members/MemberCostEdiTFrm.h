#pragma once

#include "BaseFrm.h"
#include "Currency.h"
#include "dataset/ClientDataSet.h"

class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class TDataSetGrid;

// "次卡消费": a use of a member's time card outside a bill: the member, one of his remaining
// counts and the number of uses; the save records the use and lowers the count in one call.
class TMemberCostEdiTForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TMemberCostEdiTForm(QWidget* parent = nullptr);
    ~TMemberCostEdiTForm() override;

    // -1 starts a new use.
    void SetAutoID(int aAutoID);

    // Public so that tests press them as the keys and buttons do.
    bool dbeMemberIDExit();
    // A click on the counts grid's row aRow.
    void PickCount(int aRow);
    bool bbtnSaveClick();

    TClientDataSet cdsMemberCost{QStringLiteral("cdsMemberCost")};
    TClientDataSet cdsVMember{QStringLiteral("cdsVMember")};
    TClientDataSet cdsVMemberAmount{QStringLiteral("cdsVMemberAmount")};

    QLineEdit* dbeMemberID = nullptr;
    QLabel* lblName = nullptr;
    QLabel* lblCardType = nullptr;
    QLabel* lblTelephone = nullptr;
    QLabel* lblAutoID = nullptr;
    QDateEdit* dtpDate = nullptr;
    QLineEdit* dbeAmount = nullptr;
    QLineEdit* dbeRemark = nullptr;
    QComboBox* dblcehWorker = nullptr;
    QLabel* lblGoodsName = nullptr;
    TDataSetGrid* cxgrdMemberAmount = nullptr;
    QFrame* pnlAWoke = nullptr;
    QPushButton* bbtnAdd = nullptr;
    QPushButton* bbtnSave = nullptr;
    QPushButton* bbtnClose = nullptr;

protected:
    void keyPressEvent(QKeyEvent* aEvent) override;

private:
    void loadWorkers();
    void showMember();
    int m_autoID = -1;
    QString m_pickedGoods;
    QString m_pickedWorker;
    Currency m_pickedAmount;
    bool m_picked = false;
};

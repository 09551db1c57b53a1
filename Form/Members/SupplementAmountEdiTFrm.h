#pragma once

#include "BaseFrm.h"
#include "dataset/ClientDataSet.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class TDataSetGrid;

// "次卡购买": a member buys a number of uses of one service item, optionally tied to a worker;
// the save records the purchase and raises the member's count in one server call.
class TSupplementAmountEdiTForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TSupplementAmountEdiTForm(QWidget* parent = nullptr);
    ~TSupplementAmountEdiTForm() override;

    // Loads the purchase; below 0 starts a new one.
    void SetAutoID(int aAutoID);

    // Public so that tests press them as the keys and buttons do.
    bool dbeMemberIDExit();
    bool bbtnSaveClick();

    TClientDataSet cdsSupplementAmount{QStringLiteral("cdsSupplementAmount")};
    TClientDataSet cdsVMember{QStringLiteral("cdsVMember")};
    TClientDataSet cdsVMemberAmount{QStringLiteral("cdsVMemberAmount")};
    TClientDataSet cdsGoods{QStringLiteral("cdsGoods")};

    QLineEdit* dbeMemberID = nullptr;
    QLabel* lblName = nullptr;
    QLabel* lblCardType = nullptr;
    QLabel* lblTelephone = nullptr;
    QLabel* lblAutoID = nullptr;
    QDateEdit* dtpDate = nullptr;
    QComboBox* dblcGoods = nullptr;
    QComboBox* dblcWorker = nullptr;
    QLineEdit* dbePrice = nullptr;
    QLineEdit* dbeAmount = nullptr;
    QLineEdit* dbeDeduct = nullptr;
    QLineEdit* dbeRemark = nullptr;
    QCheckBox* dbchkIsPresent = nullptr;
    TDataSetGrid* cxgrdMemberAmount = nullptr;
    QFrame* pnlAWoke = nullptr;
    QPushButton* bbtnAdd = nullptr;
    QPushButton* bbtnSave = nullptr;
    QPushButton* bbtnClose = nullptr;

protected:
    void keyPressEvent(QKeyEvent* aEvent) override;

private:
    void loadPurchaseLookups();
    void showMember();
    int m_autoID = -1;
};

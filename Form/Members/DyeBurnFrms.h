#pragma once

#include "BaseFrm.h"
#include "DyeBurnLogic.h"

class QCheckBox;
class QDateEdit;
class QFrame;
class QLineEdit;
class QPushButton;
class TCheckComboBox;
class TDataSetGrid;
class TSearchFrame;
class TColumnPanel;

// "资料卡": one data card of a service given (member or not). Opened with AutoID −1 after
// right 75 for a new card.
class TDyeBurnEdiTForm : public TBaseForm
{
    Q_OBJECT
    Q_PROPERTY(int AutoID READ AutoID WRITE SetAutoID)
public:
    explicit TDyeBurnEdiTForm(QWidget* parent = nullptr);
    ~TDyeBurnEdiTForm() override;

    int AutoID() const { return m_logic.AutoID; }
    void SetAutoID(int aAutoID);
    void bbtnSaveClick();
    // Leaving the card number: the member looked up ("您输入的会员不存在,请检查!").
    void MemberIDLeft();
    TDyeBurnLogic& Logic() { return m_logic; }

    QDateEdit* dtpDate = nullptr;
    QLineEdit* dbeMemberID = nullptr;
    QLineEdit* dbeName = nullptr;
    QLineEdit* dbeTelephone = nullptr;
    QLineEdit* dbeMoveTel = nullptr;
    QDateEdit* dtpBornDate = nullptr;
    QLineEdit* dbeGoods = nullptr;
    QLineEdit* dbeDyeBurn = nullptr;
    QLineEdit* dbeMoney = nullptr;
    QLineEdit* dbeType = nullptr;
    QLineEdit* dbeRemark = nullptr;
    QPushButton* bbtnSave = nullptr;
    QPushButton* bbtnReturn = nullptr;
    QFrame* pnlTip = nullptr;

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;
    void keyPressEvent(QKeyEvent* aEvent) override;

private:
    void showRow();
    void storeRow();
    TDyeBurnLogic m_logic;
    bool m_showing = false;
};

// "资料卡查询": the data cards of a period and shops, optionally only those born between two
// days (over the turn of the year too). Opened after right 78; the label "资料卡生日" ticks
// the birthday filter, and the daily birthday job reads the list without showing it.
class TDyeBurnBrowseForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TDyeBurnBrowseForm(QWidget* parent = nullptr);
    ~TDyeBurnBrowseForm() override;

    void bbtnSearchClick();
    void bbtnAddClick();
    void bbtnEditClick();
    void bbtnDeleteClick();
    // "短信(&M)": the listed mobiles to the SMS tool, opened for the user.
    void bbtnSMSClick();
    void cbOnlyBirthdayClick();
    bool SelectCard(int aAutoID);

    using EditorRunner = std::function<int(TDyeBurnEdiTForm& aEditor)>;
    static EditorRunner& Editor();

    TClientDataSet cdsDyeBurn{QStringLiteral("cdsDyeBurn")};
    QDateEdit* dtpStartDate = nullptr;
    QDateEdit* dtpEndDate = nullptr;
    QCheckBox* chkStart = nullptr;
    QCheckBox* chkEnd = nullptr;
    TCheckComboBox* cxccbShop = nullptr;
    QCheckBox* cbOnlyBirthday = nullptr;
    QDateEdit* dtpBornStartDate = nullptr;
    QDateEdit* dtpBornEndDate = nullptr;
    QPushButton* bbtnAdd = nullptr;
    QPushButton* bbtnEdit = nullptr;
    QPushButton* bbtnDelete = nullptr;
    QPushButton* bbtnSearch = nullptr;
    QPushButton* bbtnPrint = nullptr;
    QPushButton* bbtnSMS = nullptr;
    QPushButton* bbtnSetup = nullptr;
    QPushButton* bbtnReturn = nullptr;
    TDataSetGrid* cxgrdDyeBurn = nullptr;
    // The query bar over the listed cards (bound to "T_DYEBURN" once the list is loaded).
    TSearchFrame* SearchFrame = nullptr;
    TColumnPanel* pnlSetup = nullptr;

protected:
    void closeEvent(QCloseEvent* aEvent) override;

private:
    int currentAutoID() const;
    void load();
};

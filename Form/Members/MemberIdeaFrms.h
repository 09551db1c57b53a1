#pragma once

#include "BaseFrm.h"
#include "MemberIdeaLogic.h"

class QCheckBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TCheckComboBox;
class TDataSetGrid;
class TColumnPanel;

// "客户投诉": one complaint, entered or edited; in the reply mode ("投诉回复", opened by the
// browser) only the reply may be typed and the browser saves it.
class TMemberIdeaEdiTForm : public TBaseForm
{
    Q_OBJECT
    Q_PROPERTY(int AutoID READ AutoID WRITE SetAutoID)
public:
    explicit TMemberIdeaEdiTForm(QWidget* parent = nullptr);
    ~TMemberIdeaEdiTForm() override;

    int AutoID() const { return m_logic.AutoID; }
    // Loads the complaint; a negative id starts a new one.
    void SetAutoID(int aAutoID);
    // The reply mode: the complaint locked, "短信通知" shown, the complaint marked replied.
    void SetReplyMode();
    bool IsReplyMode() const;

    // "保存(&S)".
    void bbtnSaveClick();
    // Leaving the member id: the member looked up ("您输入的会员不存在,请检查!").
    void MemberIDLeft();
    void ReplyTicked();
    void ReplyLeft();
    TMemberIdeaLogic& Logic() { return m_logic; }

    QLineEdit* dbeMemberID = nullptr;
    QLineEdit* dbeF_NAME = nullptr;
    QLineEdit* dbeF_MOVETEL = nullptr;
    QLineEdit* dbeF_TELEPHONE = nullptr;
    QDateEdit* dtpDate = nullptr;
    QPlainTextEdit* dbmmoF_IDEA = nullptr;
    QCheckBox* dbchk1 = nullptr;
    QPlainTextEdit* dbmmoF_REPLYMSG1 = nullptr;
    QDateEdit* cxdbDataDateReply = nullptr;
    QCheckBox* chkSendMsg = nullptr;
    QPlainTextEdit* dbmmoRemark = nullptr;
    QCheckBox* dbchk2 = nullptr;
    QCheckBox* dbchkF_ISIDEAUSERSEND = nullptr;
    QGroupBox* grp1 = nullptr;
    QPushButton* bbtnSave = nullptr;
    QPushButton* bbtnReturn = nullptr;
    QFrame* pnlTip = nullptr;

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;
    void keyPressEvent(QKeyEvent* aEvent) override;

private:
    void showRow();
    void storeRow();
    TMemberIdeaLogic m_logic;
    bool m_showing = false;
};

// "客户投诉查询": the complaints of a period and shops, with add, edit, delete, reply and the
// state filter. Opened after right 59; the reminder label ticks "未回复" first.
class TMemberIdeaBrowseForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TMemberIdeaBrowseForm(QWidget* parent = nullptr);
    ~TMemberIdeaBrowseForm() override;

    void bbtnRefreshClick();
    void bbtnAddClick();
    void bbtnEditClick();
    void bbtnDeleteClick();
    void bbtnGiveTicketClick(); // "赠券(&Z)": a coupon for the complaint's member
    void bbtnReplyClick();
    void StateClick();
    bool SelectComplaint(int aAutoID);

    // How an editor runs (modal); tests drive it themselves.
    using EditorRunner = std::function<int(TMemberIdeaEdiTForm& aEditor)>;
    static EditorRunner& Editor();

    TClientDataSet cdsVMemberIdea{QStringLiteral("cdsVMemberIdea")};
    QDateEdit* dtpStartDate = nullptr;
    QDateEdit* dtpEndDate = nullptr;
    QCheckBox* chkStart = nullptr;
    QCheckBox* chkEnd = nullptr;
    TCheckComboBox* cxccbShop = nullptr;
    QCheckBox* chkRealy = nullptr;
    QCheckBox* chkNoRealy = nullptr;
    QPushButton* bbtnAdd = nullptr;
    QPushButton* bbtnEdit = nullptr;
    QPushButton* bbtnDelete = nullptr;
    QPushButton* bbtnRefresh = nullptr;
    QPushButton* bbtnPrint = nullptr;
    QPushButton* bbtnReply = nullptr;
    QPushButton* bbtnGiveTicket = nullptr;
    QPushButton* bbtnReturn = nullptr;
    TDataSetGrid* cxgrdMemberIdea = nullptr;
    TColumnPanel* pnlSetup = nullptr;

protected:
    void closeEvent(QCloseEvent* aEvent) override;

private:
    int currentAutoID() const;
    void load();
};

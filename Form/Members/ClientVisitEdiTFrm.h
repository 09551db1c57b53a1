#pragma once

#include "BaseFrm.h"
#include "ClientVisitLogic.h"

class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "会员回访编辑": one return visit of a member, new (AutoID -1, ready for the next after each
// save) or stored. Opened modally by the member browser, the visit list, the reminder lists
// and the menu "新增回访".
class TClientVisitEdiTForm : public TBaseForm
{
    Q_OBJECT
    Q_PROPERTY(int AutoID READ AutoID WRITE SetAutoID)
public:
    explicit TClientVisitEdiTForm(QWidget* parent = nullptr);
    ~TClientVisitEdiTForm() override;

    int AutoID() const { return m_logic.AutoID; }
    // Loads the visit; -1 starts a new one.
    void SetAutoID(int aAutoID);
    // A new visit for this member (the caller that knows him).
    void SetClientID(const QString& aClientID);

    // "保存(&S)".
    void bbtnSaveClick();
    // Leaving the card number box: the member looked up and shown.
    void ClientIDLeft();
    // Leaving the worker box.
    void WorkerLeft();
    TClientVisitLogic& Logic() { return m_logic; }

    QDateEdit* dtpDate = nullptr;
    QDateEdit* dtpNextDate = nullptr;
    QLineEdit* dbeClientID = nullptr;
    QPlainTextEdit* dbmmoContent = nullptr;
    QComboBox* cbbWorker = nullptr;
    QLineEdit* dbeRemark = nullptr;
    QComboBox* cbbShop = nullptr;
    QLabel* lblName = nullptr;
    QLabel* lblClientName = nullptr;
    QLabel* lblLastDate = nullptr;
    QLabel* lblMoney = nullptr;
    QLabel* lblLastVisit = nullptr;
    QPushButton* bbtnSave = nullptr;
    QPushButton* bbtnReturn = nullptr;
    QFrame* pnlTip = nullptr;

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;
    void keyPressEvent(QKeyEvent* aEvent) override;

private:
    void showRow();
    void showMember();
    void storeRow();
    TClientVisitLogic m_logic;
    bool m_showing = false;
};

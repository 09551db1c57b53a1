#pragma once

#include "ChangeClientPassWordLogic.h"

#include <QDialog>
#include <QString>

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TClientDataSet;

// "修改会员卡密码": the cashier finds the member, types the old password (or forces the change
// with right 74 or a one-time authorisation of it) and the new one twice. The server checks
// the old password or the right and keeps the password's digest; no station reads it. The
// member row stays loaded in the shared member dataset for the opener.
class TChangeClientPassWordForm : public QDialog
{
    Q_OBJECT
public:
    explicit TChangeClientPassWordForm(QWidget* parent = nullptr);
    ~TChangeClientPassWordForm() override;

    // Opens the window for the member (empty: none yet); true when the password changed.
    static bool ChangePassword(QWidget* aOwner, const QString& aClientID);
    // The members area's entry of the members gateway.
    static void InstallGateway();

    // The handlers, public so that tests drive them as the controls do.
    void edtIDExit();
    void dblcehClientNameExit();
    void bbtnSavePasswordClick();
    // Whether aPassword (as typed) is the card's password, asked of the server; the refusal
    // in oMessage.
    bool VerifyCardID(const QString& aID, const QString& aPassword, QString& oMessage);

    // Hands the notice to the SMS sender (the program's outbox by default).
    using TSmsSender = std::function<void(const QString& aNumber, const QString& aText)>;
    TSmsSender SmsSender;

    QLineEdit* edtID;
    QLabel* lblIDCount;
    QComboBox* dblcehClientName;
    QLabel* lblCardID;
    QLabel* lblName;
    QLabel* lblMobile;
    QLineEdit* edtPassword;
    QLabel* lblPasswordCount;
    QCheckBox* cbPressure;
    QGroupBox* sgbChange;
    QLineEdit* edtPassword1;
    QLabel* lblPassword1Count;
    QLineEdit* edtPassword2;
    QLabel* lblPassword2Count;
    QPushButton* bbtnSavePassword;
    QPushButton* bbtnCancelPassword;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    TClientDataSet& member();
    bool findMember(const QString& aText);
    void showMember();
    bool saveLocal(const QString& aSealed);
    bool saveOnline(const QString& aSealed);
    void notify(const QString& aPassword);
    bool m_found = false;
    bool m_lookingUp = false;
};

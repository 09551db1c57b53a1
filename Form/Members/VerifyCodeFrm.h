#pragma once

#include "Kiv.CVCode.h"

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

// "验证码": confirms a member operation (stopping a card, a card change) by a five-digit
// code sent by SMS to the member's mobile. The code lives in the window's TCVCode only,
// sealed; the plain code goes into the message text and nowhere else.
class TVerifyCodeForm : public QDialog
{
    Q_OBJECT
public:
    // Throws EKivException "姓名或者手机号为空, 无法使用验证码验证" when the name or the
    // telephone is empty.
    TVerifyCodeForm(QWidget* aOwner, const QString& pvClientId, const QString& pvClientName,
                    const QString& pvOPType, const QString& pvTelephone);
    ~TVerifyCodeForm() override;

    const QString& ClientID() const { return m_clientID; }
    const QString& ClientName() const { return m_clientName; }
    const QString& OPType() const { return m_opType; }
    const QString& Telephone() const { return m_telephone; }

    // Where the message goes (number, text); the SMS outbox of the program folder unless a
    // test puts its own.
    using Sender = std::function<void(const QString& aTelephone, const QString& aText)>;
    void SetSender(Sender aSender) { m_sender = std::move(aSender); }

    void btnSendVCodeClick();
    void Timer2Timer();
    void btnVerifyClick();

    QLineEdit* leVCode = nullptr;
    QPushButton* btnSendVCode = nullptr;
    QPushButton* btnVerify = nullptr;
    QPushButton* btnClose = nullptr;
    QLabel* lblClientName = nullptr;
    QLabel* lblClientTele = nullptr;
    QLabel* lblOPType = nullptr;
    QTimer* Timer2 = nullptr;
    TCVCode& CVCode() { return FCVCode; }

protected:
    void showEvent(QShowEvent* aEvent) override;
    void closeEvent(QCloseEvent* aEvent) override;
    void done(int aResult) override;

private:
    QString m_clientID;
    QString m_clientName;
    QString m_opType;
    QString m_telephone;
    TCVCode FCVCode;
    Sender m_sender;
    bool m_shown = false;
};

// Shows the dialog modally: QDialog::Accepted (1) after a passed check, Rejected (2 in the
// caller's words: closed) otherwise. The empty-name or empty-telephone refusal is thrown.
int ShowVerifyCodeDialog(QWidget* aOwner, const QString& pvClientId, const QString& pvClientName,
                         const QString& pvOPType, const QString& pvTelephone);

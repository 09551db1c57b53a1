#pragma once

#include "ClientProLogic.h"
#include "QuorBaseFrm.h"

#include "dataset/ClientDataSet.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "会员": pays part of the bill from the member's stored-value card. It shows the member (the
// current row of the look-up's list), proposes what is still due (or the whole balance when
// that is short), takes the member's password unless it is not needed, and shows the balance
// and points after. 1 (OK): ClientInfo holds the amount, points and balance left; nothing is
// deducted here, the checkout's commit does that. 2: "返回".
class TClientProForm : public TQuorBaseForm
{
    Q_OBJECT
public:
    // aClients: the look-up's member list (not owned), on the member who pays.
    explicit TClientProForm(TClientDataSet& aClients, QWidget* parent = nullptr);
    ~TClientProForm() override;

    void SetNoNeedPassword(bool aValue);
    bool NoNeedPassword() const { return FNoNeedPassword; }
    void SetOpenID(const QString& aValue) { FOpenID = aValue; }
    void SetIsReadCard(bool aValue) { FIsReadCard = aValue; }
    void SetRestNeed(Currency aValue);
    Currency RestNeed() const { return FRestNeed; }
    const TOutClientInfo& ClientInfo() const { return FClientInfo; }
    // The points scheme, read again from the server before each computation.
    TClientDataSet& cdsIntegralProject() { return m_scheme; }

    void btnOKClick();

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;
    void showEvent(QShowEvent* aEvent) override;

private:
    void applyNoNeedPassword(bool aValue);
    Currency amount() const;
    Currency pointsFor(Currency aAmount);
    void amountChanged();
    void showAfter(Currency aAmount);
    void changePassword();

    TClientDataSet& m_clients;
    bool FNoNeedPassword = false;
    QString FOpenID;
    bool FIsReadCard = false;
    Currency FRestNeed;
    TOutClientInfo FClientInfo;
    TClientDataSet m_scheme;
    bool m_settingAmount = false;

    QLabel* lblNeedGet;
    QGroupBox* gbHint;
    QLineEdit* edtCurGet;
    QLabel* cxLabel3;
    QLabel* cxLabel33;
    QLineEdit* edtPassword;
    QPushButton* btnChangePassword;
    QPushButton* btnOK;
    QPushButton* btnCancel;
};

#pragma once

#include "SupplementEdiTOnlineFrm.h"
#include "SupplementLocalRecharge.h"

#include <QString>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// "充值": the front desk's recharge of a member card kept by the chain's own server, and
// the refund of its cash ("退卡返现"). The cashier finds the member (typed, swiped, by name or
// phone), picks the card type, sees what it gives, enters the payment and the sellers, adds
// time-card items and names the member who receives the package coupons. Opened through the
// members gateway with the member's number (property ClientID), empty ("AutoID" ""), or a
// saved recharge's id (property AutoID) for its seller and payment-type edit.
class TSupplementEdiTForm : public TSupplementEdiTOnlineForm
{
    Q_OBJECT
    Q_PROPERTY(bool IsTmpAddSupplement READ IsTmpAddSupplement WRITE SetIsTmpAddSupplement)
public:
    explicit TSupplementEdiTForm(QWidget* parent = nullptr);
    TSupplementEdiTForm(std::unique_ptr<TSupplementLocalRecharge> aRoad, QWidget* parent);
    ~TSupplementEdiTForm() override;
    // The members gateway's stored recharge ("修改" of the recharge records): this window for
    // a recharge kept by the chain's server, the online one (closed to entry) otherwise.
    static void InstallGateway();

    TSupplementLocalRecharge& LocalRoad();
    bool IsTmpAddSupplement() const;
    void SetIsTmpAddSupplement(bool aValue);

    void SetAutoID(const QString& aValue) override;
    // The member look-up, then the card just read checked against him.
    void dbeIDExit() override;
    void bbtnSaveClick() override;
    void dbedtPresentCardExit();
    void cbbPresentCardNameExit();
    // "读IC卡F12" (and F12 in every card mode): the member from his card.
    void ReadICCard();

    QLineEdit* dbedtPresentCard;
    QLabel* lblPresentCardName;
    QComboBox* cbbPresentCardName;
    QTableWidget* cxgrdPackageTicket = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showAmounts() override;
    bool silentSave() const override { return IsTmpAddSupplement(); }

private:
    void buildPages();
    void showPackage();

    // The card just read against the server's member: a marked card rewritten, a card that
    // disagrees asked about ("返回" closes the window).
    void syncReadCard();
    // Done by the look-up itself (syncReadCard).
    bool memberFromCard() override;
    int cardAgainstMember() override;
};

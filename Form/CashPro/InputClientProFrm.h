#pragma once

#include "InputClientProLogic.h"
#include "Kiv.CashPro.Types.h"
#include "MemberFinger.h"
#include "QuorBaseFrm.h"

#include "dataset/ClientDataSet.h"

#include <QImage>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTimer;
class TCardMonitorPro;

// "会员卡": finds the member who pays a bill of the newer checkout, by a swiped or typed card
// number, a name or phone, the member's pay code ("扫码(F11)"), the QR code the dialog shows
// for the member to scan, or a fingerprint; then checks what is due and opens the card
// payment panel (or, for a time card, the item choice). Typing a card by hand needs a right.
// Only the payment intent comes back: nothing is deducted before the checkout's commit.
class TInputClientProForm : public TQuorBaseForm
{
    Q_OBJECT
public:
    // Adds the placeholder payment row of the member; answers its id.
    using TAddClientFunc = std::function<QString(const TOutClientInfo& aInfo)>;
    // Removes the placeholder row (aInfo.PayID).
    using TRemoveClientFunc = std::function<void(const TOutClientInfo& aInfo)>;
    // The open checkout's amount to collect and amount paid.
    using TCheckoutSums = std::function<void(Currency& oDue, Currency& oPaid)>;

    explicit TInputClientProForm(QWidget* parent = nullptr);
    ~TInputClientProForm() override;

    void SetQrCode(const QString& aValue);
    const QString& QrCode() const { return FQrCode; }
    void SetRestNeed(Currency aValue) { FRestNeed = aValue; }
    Currency RestNeed() const { return FRestNeed; }
    void SetIsTime(bool aValue);
    bool IsTime() const { return FIsTime; }
    void SetClientInfo(const TOutClientInfo& aValue) { FClientInfo = aValue; }
    const TOutClientInfo& ClientInfo() const { return FClientInfo; }
    void SetPayID(const QString& aValue) { FPayID = aValue; }
    const QString& PayID() const { return FPayID; }
    void SetAddClientFunc(TAddClientFunc aFunc) { FAddClientFunc = std::move(aFunc); }
    void SetRemoveClientFunc(TRemoveClientFunc aFunc) { FRemoveClientFunc = std::move(aFunc); }
    // Without one the due amount is RestNeed as set and nothing counts as paid.
    void SetCheckoutSums(TCheckoutSums aSums) { FCheckoutSums = std::move(aSums); }

    TCardMonitorPro& Monitor() { return *FMonitor; }
    TClientDataSet& cdsVClient() { return m_clients; }
    bool IsReadCardByFingerPlate() const { return FIsReadCardByFingerPlate; }

    // The number of members the text finds; remembers whether it came from a swipe.
    int FindClient(const QString& aText);
    // Enter in the search field (aByEnter) or "搜索".
    void Search(bool aByEnter);
    // "选择会员" / "选择次卡会员" / a double click on the list.
    void SelectCurrent();
    int SelectClient(bool aNeedPassword, bool aIsReadCard, const QString& aOpenID);
    int SelectTimeClient(const QString& aOpenID, bool aIsReadCard);
    // One poll of the pay order of the QR code.
    void PayOrderTick();
    // "扫码(F11)".
    void ScanPayCode();
    // A member recognised by finger.
    void FingerFound(const QString& aClientID);

protected:
    void keyPressEvent(QKeyEvent* aEvent) override;
    void FormClose() override;

private:
    // Acts on a selection's result; true when the dialog closed.
    bool applyResult(int aResult);
    bool rightForTyped(bool aAskAuthorization);
    void removePlaceholder();
    void showClients();
    void clearClients();
    void stopQr();

    QString FQrCode;
    Currency FRestNeed;
    bool FIsTime = false;
    TOutClientInfo FClientInfo;
    QString FPayID;
    TCardMonitorPro* FMonitor;
    bool FIsReadCard = false;
    TAddClientFunc FAddClientFunc;
    TRemoveClientFunc FRemoveClientFunc;
    TCheckoutSums FCheckoutSums;
    QString FPayListID;
    bool FIsReadCardByFingerPlate = false;
    QString m_lastPayOrder; // the scanned order already acted on
    TMemberFingerFinder m_finger;
    TClientDataSet m_clients;
    QImage m_qrImage;

    QLineEdit* edtValue;
    QPushButton* btnSearch;
    QPushButton* btnClose;
    QTableWidget* grid;
    QLabel* lblCount;
    QPushButton* btnSelect;
    QPushButton* btnSelectTime;
    QPushButton* btnScan;
    QLabel* imgQrCode;
    QLabel* lblHint;
    QTimer* tmrPayOrder;
};

// Open the look-up modally and answer its modal result (1 OK). The pay id and QR text of the
// checkout; on OK aClientInfo is the member record.
int ShowInputClientPro(const QString& aPayID, const QString& aQrCode, TOutClientInfo& aClientInfo,
                       TInputClientProForm::TRemoveClientFunc aRemove,
                       TInputClientProForm::TAddClientFunc aAdd, Currency aRestNeed,
                       TInputClientProForm::TCheckoutSums aSums = {});
// For a time card: aClientInfo comes in with the item to pay by count.
int ShowInputClientProTime(const QString& aPayID, const QString& aQrCode,
                           TOutClientInfo& aClientInfo);

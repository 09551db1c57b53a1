#pragma once

#include "InputTicketProLogic.h"
#include "QuorBaseFrm.h"

#include "dataset/ClientDataSet.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QStandardItemModel;
class QTabWidget;

// "输入消费券": a coupon for the whole bill or for one item of the newer checkout, given by the
// code of a coupon issued earlier ("券号") or by a coupon type made out now ("券类型"). On 1 the
// caller reads CashProTicket (and OldCashProTicket when it changes a coupon); a TicketType or
// TicketConsumeType of -1 means the coupon on the bill or item is to go. 2: cancelled.
class TInputTicketProForm : public TQuorBaseForm
{
    Q_OBJECT
public:
    explicit TInputTicketProForm(QWidget* parent = nullptr);
    ~TInputTicketProForm() override;

    enum Page { pgCode = 0, pgType = 1 };

    // True for the whole bill, false for one item; loads the coupon types it takes.
    void SetIfReceive(bool aIfReceive);
    bool IfReceive() const { return FIfReceive; }
    // The item, as name + "*" + quantity; it names the window.
    void SetGoodsName(const QString& aGoodsName);
    const QString& GoodsName() const { return FGoodsName; }
    TInputTicketType InputTicketType() const { return FInputTicketType; }
    const TCashProTicket& CashProTicket() const { return FCashProTicket; }
    void SetCashProTicket(const TCashProTicket& aTicket) { CopyCashProTicket(aTicket, FCashProTicket); }
    const TCashProTicket& OldCashProTicket() const { return FOldCashProTicket; }
    bool IsModify() const { return FIsModify; }

    // The coupon the bill or item carries: found again by its code (used or not), or its
    // type chosen again.
    void LoadPreviousTicket(const TCashProTicket& pvCashProTicket);

    int ActivePage() const;
    void SetActivePage(int aPage);
    TClientDataSet& cdsTicket() { return m_ticket; }
    TClientDataSet& cdsTicketTypeForLookup() { return m_types; }

    // Enter in the code field: looks the code up; the focus goes on to "确认" when it passes.
    void edtTicketCodeEnter();
    void btnOKClick();

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;
    void showEvent(QShowEvent* aEvent) override;
    void FormClose() override;

private:
    // Looks the code up into cdsTicket; a refusal is told, the field emptied. True when it
    // passes.
    bool lookUp(const QString& aCode, bool aNotUsed);
    void showCoupon();
    void fillTypeBox();
    // Moves the type list to the type of the box's row.
    bool locateType(int aIndex);
    void typeChosen(int aIndex);
    void focusPage();
    bool isCouponLoaded(const QString& aCode) const;

    bool FIfReceive = true;
    QString FGoodsName;
    TInputTicketType FInputTicketType = ittSNID;
    TCashProTicket FCashProTicket;
    TCashProTicket FOldCashProTicket;
    bool FIsModify = false;
    QString m_lookedUpCode; // the code cdsTicket holds the coupon of
    TClientDataSet m_ticket;
    TClientDataSet m_types;

    QTabWidget* cxPageControl1;
    QLineEdit* edtTicketCode;
    QLabel* lblCode;
    QLabel* lblCodeName;
    QLabel* lblCodeKind;
    QLabel* lblCodeMoney;
    QComboBox* cbbTicketType;
    QStandardItemModel* m_typeModel;
    QLabel* lblTypeName;
    QLabel* lblTypeKind;
    QLabel* lblTypeMoney;
    QSpinBox* seTicketCount;
    QLineEdit* edtMoney;
    QPushButton* btnOK;
    QPushButton* btnCancel;
};

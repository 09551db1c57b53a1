#pragma once

#include "BaseFrm.h"
#include "Currency.h"
#include "ExpenseCardDeskLogic.h"
#include "dataset/ClientDataSet.h"

#include <QTimer>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TDataSetGrid;
class TGoodsPickList;

// "快速消费": one item booked on a consumption card in one step, without a bill at the desk.
// The operator chooses the item, a count and perhaps a coupon type, then swipes the card or
// types a hand tag into "请刷卡或手牌" and presses Enter. The window sends one request; the
// server prices, deducts and books it from its own rows (a negative count gives consumption
// back, asked of the server's rights too) and answers the bill's number for the receipt.
class TFastConsumeForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TFastConsumeForm(QWidget* parent = nullptr);
    ~TFastConsumeForm() override;

    QString GoodsId() const { return FGoodsId; }
    int GoodsAmount() const { return FGoodsAmount; }
    Currency GoodsPrice() const { return FGoodsPrice; }
    Currency GatheringSum() const { return FGatheringSum; }
    Currency CurrGatheringSum() const { return FCurrGatheringSum; }
    void SetGoodsAmount(int aValue);
    void SetGatheringSum(Currency aValue);

    // Chooses the item (nothing for an unknown one); a count of 0 is 1.
    void SetGoods(const QString& aGoodsID, int aAmount);
    // Enter in the card field.
    void CardEntered();
    // Each change of the count.
    void AmountChanged(int aValue);
    // "修改" / "确认".
    void btnModifyClick();

    TClientDataSet cdsVGoodsIsSale;
    TClientDataSet cdsTicketType;
    TClientDataSet cdsHandBrand;
    TClientDataSet cdsExpenseCard;
    TClientDataSet cdsTicket;

    QLineEdit* edtGoods = nullptr;
    QPushButton* btnModify = nullptr;
    TDataSetGrid* grdGoods = nullptr;
    QLabel* lblGoodsName = nullptr;
    QLabel* lblGoodsShowID = nullptr;
    QLabel* lblGoodsPrice = nullptr;
    QSpinBox* spnAmount = nullptr;
    QLabel* lblAmount = nullptr;
    QComboBox* cbTicketType = nullptr;
    QPushButton* btnClearTicket = nullptr;
    QGroupBox* grpCard = nullptr;
    QLabel* lblCardID = nullptr;
    QLabel* lblName = nullptr;
    QLabel* lblMoveTel = nullptr;
    QLabel* lblType = nullptr;
    QLabel* lblBefore = nullptr;
    QLabel* lblUsed = nullptr;
    QLabel* lblSupplement = nullptr;
    QLabel* lblState = nullptr;
    QLabel* lblAfter = nullptr;
    QCheckBox* chkAutoPrint = nullptr;
    QLineEdit* edtCopies = nullptr;
    QLineEdit* edtCardId = nullptr;
    QFrame* pnlTip = nullptr;
    QLabel* lblTip = nullptr;

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    // Both request datasets of the shared module emptied (created when closed).
    void ClearRequests();
    bool HandleCard(const QString& aGoodsID, const QString& aTagID, QString& oMessage, int aAmount,
                    const QString& aCardID);
    void PrepareData(const QString& aGoodsID, const QString& aTagID, int aAmount,
                     const QString& aCardID);
    void ShowFailure(const QString& aText);
    void PrintReceipt(const QString& aGoodsName, const QString& aAmountText,
                      const QString& aMessage, const QString& aTicketTypeID,
                      const QString& aPriceText);
    void resetAmount();
    void showCard();
    bool isPackageGoods(const QString& aGoodsID);
    Currency ticketTypeMoney() const;
    QString ticketTypeName() const;
    QString iniPath() const;

    QString FGoodsId;
    int FGoodsAmount = 1;
    Currency FGoodsPrice;
    Currency FGatheringSum;
    Currency FCurrGatheringSum;
    QString m_savedAmount = QStringLiteral("1");
    bool m_settingAmount = false;
    ExpenseCardDesk::TLineIds m_lineIds;
    ExpenseCardRecord::TConsumptionLine m_line;
    ExpenseCardRecord::TUserInfo m_who;
    OleVariant m_tickets;
    QTimer m_tipTimer;
    TGoodsPickList* m_picker = nullptr;
    // The coupon text of the receipt, settled when the card is read.
    QString m_ticketName;
};

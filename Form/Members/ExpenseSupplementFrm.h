#pragma once

#include "BaseFrm.h"
#include "Currency.h"
#include "dataset/ClientDataSet.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TDataSetGrid;

// "消费卡充值退款": money taken in over up to four payment types is added to a consumption
// card ("充值"), or the card's whole balance is paid out over up to four types and the card
// is cleared and disabled ("退款"). One save sends the record, its payment rows and the
// card to the server in one call, under the record's id, which the window keeps while the
// answer is lost; the server checks every amount and moves the balance with its log row.
// The receipt prints on the after-commit road, once per record.
class TExpenseSupplementForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TExpenseSupplementForm(QWidget* parent = nullptr);

    // "Supplement" shows the recharge page, anything else the refund page.
    void SetAType(const QString& aType);
    // A card handed in by the opener, loaded at once.
    void SetACardID(const QString& aCardID);
    QString Type() const { return FType; }
    QString PayType() const { return payType; }

    // Leaving the card-number field.
    void CardExit();
    bool LoadCard(const QString& aCardID);
    // The payment text and total of the active page; on the refund page false (and said)
    // when the total is not the balance.
    bool SumPayments();
    // "保存(&S)".
    void btnSaveClick();
    // "打印预览(&P)": the refund statement of the loaded card on screen.
    void bbtnPrintClick();
    // Changing an amount of the refund page's cash field.
    void RefundCashChanged();

    TClientDataSet cdsExpenseCard;
    TClientDataSet cdsConsume;
    TClientDataSet cdsConsumeWorker;

    QTabWidget* pcMain = nullptr;
    QLineEdit* edtCardID = nullptr;
    QLineEdit* edtName = nullptr;
    QLineEdit* edtMoveTel = nullptr;
    QLabel* lblCanCost = nullptr;
    QLabel* lblUsed = nullptr;
    QLabel* lblSupplementTotal = nullptr;
    QLabel* lblType = nullptr;
    QLabel* lblMoneyIn = nullptr;
    QLabel* lblMoneyOut = nullptr;
    // The recharge page's amounts, then the refund page's: cash, bank, other 1, other 2.
    QLineEdit* edtCash = nullptr;
    QLineEdit* edtBank = nullptr;
    QComboBox* cbOther1 = nullptr;
    QLineEdit* edtOther1 = nullptr;
    QComboBox* cbOther2 = nullptr;
    QLineEdit* edtOther2 = nullptr;
    QLabel* lblTotal = nullptr;
    QLineEdit* edtRCash = nullptr;
    QLineEdit* edtRBank = nullptr;
    QComboBox* cbROther1 = nullptr;
    QLineEdit* edtROther1 = nullptr;
    QComboBox* cbROther2 = nullptr;
    QLineEdit* edtROther2 = nullptr;
    QLabel* lblRTotal = nullptr;
    QLabel* lblRNeed = nullptr;
    TDataSetGrid* grdConsume = nullptr;
    // The worker lines of the line under the cursor.
    TDataSetGrid* grdConsumeWorker = nullptr;
    QCheckBox* chkAutoPrint = nullptr;
    QLineEdit* edtAmount = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* bbtnReturn = nullptr;
    QPushButton* bbtnPrint = nullptr;
    QFrame* pnlTip = nullptr;

private:
    struct TAmounts
    {
        QLineEdit* cash;
        QLineEdit* bank;
        QComboBox* other1;
        QLineEdit* amount1;
        QComboBox* other2;
        QLineEdit* amount2;
    };
    TAmounts amounts() const;
    bool isRefund() const;
    void ApplyMode();
    void ResetInputs();
    void showCard();
    void showWorkersOfLine();
    void clearCard(const QString& aMessage);
    Currency balance() const;
    // The record, card and payment packets of a save, built from the card as loaded.
    bool buildSave(OleVariant& oRecord, OleVariant& oCard, OleVariant& oPayments, QString& oRemark,
                   bool& oIsMaster);
    QString describeBindings(const QString& aCardID, bool aAsMaster) const;
    void printAfterCommit(const QString& aRecordID, const OleVariant& aRecord, Currency aMoney);

    QString FType = QStringLiteral("Supplement");
    QString FCardID;
    // The slave card whose recharge goes onto the master loaded in its place; the record
    // and the card log say so.
    QString m_rechargedSlave;
    QString payType;
    QString FSupplementTotalMoney = QStringLiteral("0");
    // The record's id, the operation's: kept while a save has no answer.
    QString m_recordId;
    QString m_recordKey;
    bool m_settingAmounts = false;
    // A cursor over cdsConsumeWorker on the current line's workers.
    TClientDataSet m_lineWorkers;
};

#pragma once

#include "BaseFrm.h"
#include "dataset/ClientDataSet.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// "消费卡转卡": spendable money moved from one consumption card ("转出卡信息") to another
// ("转入卡信息"). The save sends the transfer row and both cards in one server call, under
// the transfer's id, which the window keeps while the answer is lost; the server checks both
// cards and their stored balances and writes a card-log row for each. The receipt prints on
// the after-commit road, once per transfer.
class TExpenseCardMoneyChangeForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TExpenseCardMoneyChangeForm(QWidget* parent = nullptr);
    ~TExpenseCardMoneyChangeForm() override;

    // Leaving the out-card and in-card fields; false when the card was refused.
    bool LoadOutCard();
    bool LoadInCard();
    // Leaving the amount field.
    void AmountExit();
    // "保存(&S)"; true when the server stored the transfer.
    bool SaveTransfer();
    // Both cards and the transfer emptied, the out-card field focused.
    void ResetTransfer();

    TClientDataSet cdsExpenseCardOut;
    TClientDataSet cdsExpenseCardIn;

    QLineEdit* edtOutCardID = nullptr;
    QLineEdit* edtInCardID = nullptr;
    QLineEdit* edtMoney = nullptr;
    QLineEdit* edtRemark = nullptr;
    QCheckBox* chkAutoPrint = nullptr;
    QLineEdit* edtAmount = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnReturn = nullptr;
    QFrame* pnlTip = nullptr;

private:
    struct TCardLabels
    {
        QLabel* name;
        QLabel* phone;
        QLabel* type;
        QLabel* money;
        QLabel* state;
    };
    QWidget* cardGroup(const QString& aCaption, QLineEdit*& aNumber, TCardLabels& aLabels);
    void showCard(TClientDataSet& aCard, const TCardLabels& aLabels);
    bool refuseCard(TClientDataSet& aCard, QLineEdit* aField, const TCardLabels& aLabels,
                    const QString& aMessage);
    void readSettings();
    void writeSettings() const;
    QString iniPath() const;

    TCardLabels m_out{};
    TCardLabels m_in{};
    // The transfer's id, the operation's: kept while a save has no answer.
    QString m_transferId;
    QString m_transferKey;
};

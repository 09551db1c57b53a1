#pragma once

#include "BaseFrm.h"
#include "dataset/ClientDataSet.h"

class QCheckBox;
class QFrame;
class QLineEdit;
class QPushButton;

// "新增消费卡": a new consumption card (disabled until its first recharge) with its own hand
// tag, saved in one call; the server refuses a second card with the same number or inner
// number. The window stays open for the next card.
class TExpenseCardForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TExpenseCardForm(QWidget* parent = nullptr);
    ~TExpenseCardForm() override;

    // Empty: a new card with its defaults.
    void SetID(const QString& aID);
    // Leaving the card-number field: false (and said) when the number is taken.
    bool CheckCardNumber();
    // "保存(&S)"; true when stored.
    bool SaveCard();
    // Numbers of at most ten characters (the card readers of that mode).
    void SetShortNumbers(bool aValue) { m_shortNumbers = aValue; }

    TClientDataSet cdsExpenseCard;
    TClientDataSet cdsHandBrand;

    QLineEdit* edtCardID = nullptr;
    QLineEdit* edtInternalCardID = nullptr;
    QLineEdit* edtName = nullptr;
    QLineEdit* edtMoveTel = nullptr;
    QLineEdit* edtRemark = nullptr;
    QCheckBox* chkName = nullptr;
    QCheckBox* chkPhone = nullptr;
    QCheckBox* chkRemark = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnSaveSupplement = nullptr;
    QPushButton* btnReturn = nullptr;
    QFrame* pnlTip = nullptr;

private:
    void newRow();
    QString m_id;
    bool m_shortNumbers = false;
};

#pragma once

#include "BatchClearCreditLogic.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QFrame;
class QPushButton;
class TDataSetGrid;

// "批量还帐": the on-account bills the on-account window hands over, settled at once by cash,
// bank card, another payment type or the members' stored value; a row this window settled
// is marked "√". The opener copies its list in with SetCredits, shows the window and reloads.
class TBatchClearCreditForm : public QDialog
{
    Q_OBJECT
public:
    explicit TBatchClearCreditForm(QWidget* parent = nullptr);

    TBatchClearCreditLogic& Logic() { return m_logic; }
    TClientDataSet& cdsVCredit() { return m_logic.Credits(); }
    void SetCredits(const TClientDataSet& aSource);

    // Public so that tests press them as the buttons do.
    void bbtnCheckOutClick();
    void bbtnCheckoutByBankClick();
    void bbtnCheckOutOtherClick();
    void bbtnOtherSaveClick();
    void bbtnCheckOutByVIPCardClick();
    void chkSelectAllClick();

    TDataSetGrid* cxGrid = nullptr;
    QCheckBox* chkSelectAll = nullptr;
    QPushButton* bbtnCheckOut = nullptr;
    QPushButton* bbtnCheckOutByVIPCard = nullptr;
    QPushButton* bbtnCheckoutByBank = nullptr;
    QPushButton* bbtnCheckOutOther = nullptr;
    QPushButton* bbtnClose = nullptr;
    QFrame* pnlOther = nullptr;
    QComboBox* cbCheckOutType = nullptr;

protected:
    void showEvent(QShowEvent* aEvent) override;

private:
    void settleDirect(const QString& aKind, bool aCheckCurrent);
    bool currentSettled() const;
    TBatchClearCreditLogic m_logic;
};

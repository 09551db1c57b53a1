#pragma once

#include "BaseFrm.h"
#include "SMSMonthFeeLogic.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class TDataSetGrid;

// "会员短信月费管理": the fee records of a period; the month fee charged to all due members
// of the shop or to one, and a fee deleted with its money given back.
class TSMSMonthFeeBrowseForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TSMSMonthFeeBrowseForm(QWidget* parent = nullptr);

    TSMSMonthFeeBrowseLogic Logic;

    // Public so that tests press them as the buttons do.
    void bbtnRefreshClick();
    void cbbDayTypeChange();
    void btnAddClick();
    void btnCanelClick();
    // The member look-up of the group on leaving the member box; true when a card is set.
    bool edtIDExit();
    bool btnOKClick();
    bool btnDeductFeeClick();
    bool btnDeleteClick();

    // The period the fee list asks for.
    QString StartText() const;
    QString EndText() const;

    QComboBox* cbbDayType = nullptr;
    QCheckBox* chkStart = nullptr;
    QDateEdit* dtpStart = nullptr;
    QCheckBox* chkEnd = nullptr;
    QDateEdit* dtpEnd = nullptr;
    QComboBox* cbbShop = nullptr;
    TDataSetGrid* grdFee = nullptr;
    QPushButton* bbtnRefresh = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnDeductFee = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* bbtnReturn = nullptr;
    QGroupBox* gbAdd = nullptr;
    QLineEdit* edtID = nullptr;
    QComboBox* cbbClientID = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCanel = nullptr;

protected:
    void showEvent(QShowEvent* aEvent) override;
    void keyPressEvent(QKeyEvent* aEvent) override;
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    bool m_shown = false;
};

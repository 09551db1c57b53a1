#pragma once

#include "BaseFrm.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class TCheckComboBox;

// "会员余额校验更新": rebuilds the balance verification words of all members of the chosen
// shops, or of one member, so that members whose word is missing or stale pass again.
class TCompelVerificationClinetCanMoneySetForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TCompelVerificationClinetCanMoneySetForm(QWidget* parent = nullptr);

    // Public so that tests press them as the buttons do.
    void btnProcessAllClick();
    void btnProcessClientIDClick();

    TCheckComboBox* cbbShop = nullptr;
    QLabel* lblTotal = nullptr;
    QLabel* lblCurrent = nullptr;
    QProgressBar* pbProcess = nullptr;
    QPushButton* btnProcessAll = nullptr;
    QLineEdit* edtClientID = nullptr;
    QPushButton* btnProcessClientID = nullptr;
    QPushButton* btnClose = nullptr;
};

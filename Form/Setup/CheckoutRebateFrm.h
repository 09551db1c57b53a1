#pragma once

#include "UserRightsLogic.h"

#include "BaseFrm.h"

class QFrame;
class QLineEdit;
class QPushButton;
class TDataSetGrid;
class TField;

// "结帐打折权限": each user's lowest checkout discount, on the shared user rows that the
// checkout windows read. Its change check is the shared field's while the window is open.
class TCheckoutRebateForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TCheckoutRebateForm(QWidget* parent = nullptr);
    ~TCheckoutRebateForm() override;

    // The check of a typed value, on every change of a user's value.
    void CheckRebateValue(TField& aField);
    void SaveClick();

    TDataSetGrid* grdUser = nullptr;
    QLineEdit* edtUserName = nullptr;
    QLineEdit* edtRebate = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnClose = nullptr;
    QFrame* pnlAWoke = nullptr;

private:
    void ShowCurrent();
    void RebateTyped();
    void RemoveHandler();
};

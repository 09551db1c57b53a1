#pragma once

#include "BaseFrm.h"
#include "dataset/ClientDataSet.h"

class QLineEdit;
class QMenu;
class QPushButton;
class TCheckComboBox;
class TDataSetGrid;

// "套票发放管理": the package tickets issued in a business day and shops, with the coupons
// each issue created, found by hand tag, card or member. An issue is voided, its void undone
// (right 17 or a lent "营业流水删单"), or returned ("退套票": the checkout that sold it is
// deleted, which the server refuses once one of the package's coupons is used).
class TPackageTicketIssuingForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TPackageTicketIssuingForm(QWidget* parent = nullptr);
    ~TPackageTicketIssuingForm() override;

    void RefreshList();
    // Enter in the search box.
    void Search();
    // The grid's menu on the selected issue; true when the server did it.
    bool VoidPackage();
    bool RestorePackage();
    bool ReturnPackage();
    bool SelectIssue(const QString& aIssueID);

    TClientDataSet cdsPackageTicketIssuing;
    TClientDataSet cdsTicket;

    TCheckComboBox* cxccbShop = nullptr;
    QLineEdit* edtStart = nullptr;
    QLineEdit* edtEnd = nullptr;
    QLineEdit* edtSearch = nullptr;
    TDataSetGrid* grdIssues = nullptr;
    TDataSetGrid* grdTickets = nullptr;
    QMenu* pmList = nullptr;
    QPushButton* btnRefresh = nullptr;
    QPushButton* btnReturn = nullptr;

private:
    QString selectedIssue();
    void showCouponsOf(const QString& aIssueID);
    bool mayRestore();
    // Void or restore of the selected issue, its outcome said, the list again.
    bool changeState(bool (*aChange)(const QString&, QString&), const QString& aWhat);
};

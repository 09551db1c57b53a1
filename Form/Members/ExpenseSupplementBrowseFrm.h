#pragma once

#include "BaseFrm.h"
#include "dataset/ClientDataSet.h"

#include <functional>

class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabBar;
class TCheckComboBox;
class TDataSetGrid;

// "消费卡充值/退卡浏览": the recharge or refund records of consumption cards of a period and
// shops, one row per record with one money column per payment type. New recharges and
// refunds open the recharge window; a record paid in one type may have its type changed
// (right 207, on the server too); receipts are printed again.
class TExpenseSupplementBrowseForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TExpenseSupplementBrowseForm(QWidget* parent = nullptr);

    // The payment-type chooser: caption, amount and current payment text in, the chosen
    // type's name out (empty: cancelled). Tests put their own in place.
    using TChooseType = std::function<QString(const QString& aCaption, const QString& aAmount,
                                              const QString& aPayText)>;
    static void SetTypeChooser(TChooseType aChoose);

    void RefreshList();
    // The tab: true for the recharges, false for the refunds.
    void SetSupplementType(bool aRecharges);
    void ChoosePreset(int aIndex);
    // "修改付款方式" on the selected row.
    void ChangePaymentType();
    // "充值补打" / "退款补打" of the selected row.
    void Reprint();
    // Selects the row of a record; false when it is not listed.
    bool SelectRecord(const QString& aID);

    TClientDataSet cdsVExpenseSupplement;
    TClientDataSet cdsExpenseSupplement;

    QTabBar* ctcType = nullptr;
    TCheckComboBox* cxccbShop = nullptr;
    QLineEdit* dbdtehStart = nullptr;
    QLineEdit* dbdtehEnd = nullptr;
    QComboBox* cbYestDateTime = nullptr;
    TDataSetGrid* grdList = nullptr;
    QMenu* pmList = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnRefund = nullptr;
    QPushButton* btnRefresh = nullptr;
    QPushButton* btnReturn = nullptr;

private:
    void defineList();
    QString selectedField(const QString& aField);
    void openSupplement(const QString& aType);

    bool FIsSupplementType = true;
    QStringList m_payTypes;
};

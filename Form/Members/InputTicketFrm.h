#pragma once

#include "BaseFrm.h"

#include "Currency.h"
#include "dataset/ClientDataSet.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class QTableView;
class QWidget;

// "消费券": puts coupons on the bill being checked out, by their number (or the holder's name,
// card number or telephone) or made out here from a coupon type and an amount, each bound to
// a line of the bill or to the whole bill. It works on the bill's coupon list itself and has
// the checkout engine price the bill after every change; the coupons are spent only by the
// checkout's own commit. Opened modally through the members gateway (ApplyCoupons).
class TInputTicketFrom : public TBaseForm
{
    Q_OBJECT
public:
    explicit TInputTicketFrom(QWidget* parent = nullptr);
    ~TInputTicketFrom() override;

    // Puts this window behind the members gateway's coupon entry.
    static void InstallGateway();

    // "添加(&A)".
    void btnAddClick();
    // "删除(&D)": aAsk false is the Delete key in the grid (no question, no online check).
    void DeleteCoupon(bool aAsk = true);
    // "确定(&S)".
    void btnOKClick();

    void SetNumberMode(bool aByNumber);
    bool NumberMode() const;

    TClientDataSet& cdsConsume() { return m_items; }
    TClientDataSet& cdsTicketType() { return m_types; }

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;
    void showEvent(QShowEvent* aEvent) override;
    void done(int aResult) override;

private:
    void LoadCouponWindow();
    void AddCouponByNumber();
    void AddCouponByType();
    void AppendBillCoupon(const QString& aNumber, Currency aAmount);
    // False when the coupon was refused; oMoveOn says the focus may leave the number box.
    bool FindCouponByNumber(const QString& aText, bool& oMoveOn);
    bool CheckFound(const QString& aTyped);
    void tellRefusal(int aRefusal, const QString& aText);
    bool ConfirmItemCovered(const QString& aConsumeID);
    void ShowCouponTotals();
    void RecalcBillAndRefresh();
    void FilterSmallItems();
    void FocusNextInput();
    void PickItem();
    void LoadItems();
    void FillItemBox();
    void FillCouponGrid();
    void FillTypeBox();
    // Copies the found coupon at its cursor into aList as a row read from the store.
    void TakeFound(TClientDataSet& aList);
    void BindFoundCoupon(TClientDataSet& aList, const QString& aID, int aKind);
    QString ItemID() const;
    QString SubcategoryIdOf(const QString& aName) const;
    bool SelectType(TClientDataSet& oType) const;
    void UpdateTabStops();
    void ToggleSettings();

    TClientDataSet* billCoupons() const;
    TClientDataSet* billCouponClone() const;
    TClientDataSet* types() const;

    int TicketAutoId = -10000;
    bool IsStopAuto = false;
    QString DefaultTeaType;
    QString DefaultConsumeSpiceType;

    TClientDataSet m_types;      // cdsTicketType
    TClientDataSet m_items;      // cdsConsume: the bill's lines
    TClientDataSet m_found;      // cdsTicketItem
    TClientDataSet m_goodsTypes; // cdsGoodsType1
    TClientDataSet m_goods;      // cdsGoods

    QRadioButton* rbNumber;
    QRadioButton* rbNew;
    QLineEdit* edtNumber;
    QComboBox* cbbType;
    QLineEdit* edtAmount;
    QCheckBox* cbItem;
    QComboBox* cbbItem;
    QStandardItemModel* m_itemModel;
    QPushButton* btnAdd;
    QPushButton* btnSet;
    QWidget* pnlSet;
    QCheckBox* cbFilterSmall;
    QCheckBox* cbAutoBest;
    QTableView* grdTicket;
    QStandardItemModel* m_couponModel;
    QLabel* lblTotal;
    QLabel* lblRebate;
    QPushButton* btnOK;
    QPushButton* btnDelete;
};

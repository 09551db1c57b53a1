#pragma once

#include "GoodsEditLogic.h"
#include "RecordForms.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TCheckComboBox;
class TClientPriceForm;
class TDuctModelBrowseoForm;
class TGoodsWorkerForm;
class TGoodsOtherPanel;
class TGoodsRowsPanel;
class TGoodsTouchPanel;

// The item editor "消费项目:带*为必填项目" / "库存产品:带*为必填项目": one item with its units,
// commissions per headship, start prices per period, areas, shops and its place on the touch
// devices. The opener gives the show type when it makes it, then the ID (empty: a new item)
// and whether it edits a stored item, and shows it modally.
class TGoodsEdiTForm : public TRecordEditForm
{
    Q_OBJECT
public:
    explicit TGoodsEdiTForm(QWidget* parent = nullptr,
                            const QString& aShowType = TGoodsEditLogic::kSale);
    ~TGoodsEdiTForm() override;

    TGoodsEditLogic& Logic() { return static_cast<TGoodsEditLogic&>(EditLogic()); }

    // The item of that F_ID, or a new item for an empty ID.
    void SetID(const QString& aID);
    void SetCanChangeID(bool aCanChangeID);
    // "会员时段价": the member price window for this item, shown modally (tests answer it).
    void btnClientPriceClick();
    std::function<void(TClientPriceForm& aPrices)> ShowClientPrice;

    // The item's controls.
    QLineEdit* dbeShowID = nullptr; // "编号"
    QLineEdit* dbeName = nullptr;
    QLineEdit* dbeNameABC = nullptr;
    QLineEdit* dbePolyphone = nullptr;
    QComboBox* dblcbGoodsType = nullptr;
    QComboBox* dblcbGoodsType1 = nullptr;
    QComboBox* dblcbUnit = nullptr;
    QLineEdit* edtBarCode = nullptr; // "条码"
    QLineEdit* dbePrice = nullptr;
    QLineEdit* dbeVipPrice = nullptr;
    QLineEdit* dbeCost = nullptr;
    QComboBox* dbcbCostType = nullptr;
    QLineEdit* dbeStartTimes = nullptr;
    QLineEdit* dbeStartTimesPrice = nullptr;
    QComboBox* dblcbTimingType = nullptr;
    QLineEdit* dbeTimes = nullptr;
    QLineEdit* dbeTimesPrice = nullptr;
    QLineEdit* dbeTimeKeeping = nullptr;
    QLineEdit* dbeSafeAmount = nullptr;
    QLineEdit* dbeFallTime = nullptr;
    QLineEdit* dbeHumanAmount = nullptr;
    TCheckComboBox* cxccbHeadShipTrait = nullptr;
    QCheckBox* dbchCanRebate = nullptr;
    QCheckBox* dbchIsInputDeduct = nullptr;
    QCheckBox* dbchIsSmall = nullptr;
    QCheckBox* dbchIsOverTime = nullptr;
    QCheckBox* chkStop = nullptr; // "停用项目"

    // The pages.
    QTabWidget* pcGoods = nullptr;
    TGoodsRowsPanel* pnlDeduct = nullptr; // "提成设置"
    TGoodsRowsPanel* pnlTime = nullptr;   // "起步分段设置"
    TGoodsTouchPanel* pnlTouch = nullptr; // "Q7设置"
    TGoodsOtherPanel* pnlOther = nullptr; // "其它设置"

    QPushButton* btnClientPrice = nullptr; // "会员时段价": the item's member prices
    QPushButton* btnGoodsWorker = nullptr; // "技师管理": the technicians per item
    QPushButton* btnSelectModel = nullptr; // "选择提成模板": the template list in pick mode
    void btnSelectModelClick();
    void btnGoodsWorkerClick();
    // How the template list (true: a template was chosen) and the technicians are shown
    // (modal); tests answer them.
    std::function<bool(TDuctModelBrowseoForm& aList)> ShowDuctModels;
    std::function<void(TGoodsWorkerForm& aWorkers)> ShowGoodsWorker;

protected:
    void RecordShown() override;
    QWidget* ShownFocus() const override;
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    void buildFields();
    void buildPages();
    void wire();
    void applyLook();
    void showEntries();
    void readEntries();
    void numberLeft();
    void touchKindLeft();

    QString m_lastKind; // the service kind the subcategory list was last filled for
};

#pragma once

#include "BaseFrm.h"
#include "Currency.h"
#include "ExpenseCardDeskLogic.h"
#include "dataset/ClientDataSet.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TDataSetGrid;
class TGoodsPickList;

// "绑定手牌": hand tags handed to guests are tied to a consumption card, so what they
// consume on their tags is charged to the card. Binding bills the window's default item on
// the card for the tag; unbinding checks the tag's bill out on the card; an exchange moves
// the binding to a free tag. Each is one server call: the server binds, bills and checks
// out in one transaction and refuses a tag bound already.
class TBandHandBrandForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TBandHandBrandForm(QWidget* parent = nullptr);
    ~TBandHandBrandForm() override;

    // The pages, in order.
    enum Page
    {
        pgBind,
        pgUnbind,
        pgChange
    };
    void SetPage(Page aPage);

    // Leaving the card, tag, unbinding, old-tag and new-tag fields.
    void CardExit();
    void TagExit();
    void UnbindTagExit();
    void OldTagExit();
    void NewTagExit();
    // "绑定(&B)", "解绑(&R)", "换手牌(&H)".
    void btnBindClick();
    void btnUnbindClick();
    void btnChangeClick();

    void SetDefaultGoods(const QString& aGoodsID, int aAmount);
    QString DefaultGoodsId() const { return FGoodsId; }

    TClientDataSet cdsHandBrand;
    TClientDataSet cdsExpenseCard;
    TClientDataSet cdsAppendHandBrand;
    TClientDataSet cdsOldHandBrand;
    TClientDataSet cdsNewHandBrand;
    TClientDataSet cdsVGoodsIsSale;
    TClientDataSet cdsTicketType;
    TClientDataSet cdsTicket;

    QTabWidget* pcPages = nullptr;
    QLineEdit* edtCard = nullptr;
    QLineEdit* edtTag = nullptr;
    QLabel* lblCardInfo = nullptr;
    QLabel* lblDefaultGoods = nullptr;
    QPushButton* btnSetGoods = nullptr;
    // "设置": the item field and its list, "确认" and "取消".
    QFrame* pnlSetGoods = nullptr;
    QLineEdit* edtDefaultGoods = nullptr;
    TDataSetGrid* grdGoods = nullptr;
    QPushButton* btnGoodsOk = nullptr;
    QPushButton* btnGoodsCancel = nullptr;
    QComboBox* cbTicketType = nullptr;
    QCheckBox* chkAutoPrint = nullptr;
    QLineEdit* edtCopies = nullptr;
    QPushButton* btnBind = nullptr;
    QLineEdit* edtUnbindTag = nullptr;
    QLineEdit* edtUnbindCard = nullptr;
    QPushButton* btnUnbind = nullptr;
    QLineEdit* edtOldTag = nullptr;
    QLineEdit* edtNewTag = nullptr;
    QPushButton* btnChange = nullptr;
    TDataSetGrid* grdTags = nullptr;
    QGroupBox* grpTags = nullptr;
    QFrame* pnlTip = nullptr;

protected:
    void closeEvent(QCloseEvent* aEvent) override;

private:
    // The tag list's columns and title as the page wants them.
    void showListForPage(int aPage);
    // The tag's show number when it can be bound or unbound (no card's own tag); the tag's
    // binding refreshed in cdsHandBrand.
    QString LookUpBindableTag(const QString& aShowID);
    void LoadCard(const QString& aCardID);
    void showTagList(const OleVariant& aTags);
    void BindTag(const QString& aCardID, const QString& aShowID);
    void UnbindTag(const QString& aShowID);
    bool CheckTagForChange(const QString& aShowID, bool aNew);
    QString BuildTagListText() const;
    void ResetInputs(bool aFull);
    void PrintBindReceipt(const QString& aShowID, const QString& aMessage);
    Currency ticketTypeMoney() const;
    QString tagIdOf(const QString& aShowID);
    void refreshCardInfo();
    QString iniPath() const;

    QString FGoodsId;
    QString FGoodsName;
    int FGoodsAmount = 1;
    Currency FGoodsPrice;
    Currency FGatheringSum;
    ExpenseCardDesk::TLineIds m_lineIds;
    TGoodsPickList* m_picker = nullptr;
    QString m_pickedGoods;
};

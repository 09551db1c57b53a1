#pragma once

#include "BaseFrm.h"
#include "FastInputTicketLogic.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTabWidget;
class QTableView;

// "录入消费券": coupons on the current line of the open bill while it is entered, made out
// from a type and a count ("系统券"), an existing coupon by its number ("系统核券"), or a
// group-buy code redeemed online ("口碑券", "岚朔券"; Meituan codes take the own service's
// road). Opened modally through the members gateway (FastInputTicket).
class TFastInputTicketForm : public TBaseForm
{
    Q_OBJECT
public:
    enum TPage
    {
        pgType,
        pgNumber,
        pgKouBei,
        pgMeiTuan,
        pgKiv
    };

    explicit TFastInputTicketForm(TFastInputTicketRequest aRequest, QWidget* parent = nullptr);
    ~TFastInputTicketForm() override;

    // Puts this window behind the members gateway's quick coupon entry.
    static void InstallGateway();

    TFastInputTicketLogic& Logic() { return m_logic; }
    // Goes to a page as the cashier would; false when it is refused.
    bool SetPage(TPage aPage);
    TPage Page() const;
    // "保存(&S)".
    void btnSaveClick();
    // "查询" and "取消" of the active online page.
    void QueryClick();
    void CancelClick();

protected:
    void showEvent(QShowEvent* aEvent) override;
    // Leaving a filled online code box queries the code, as "查询" does.
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    QWidget* buildTypePage();
    QWidget* buildNumberPage();
    QWidget* buildOnlinePage(TPage aPage);
    void fillTypes();
    void fillCoupons();
    void fillAnswer();
    void showOnlineCoupon(const QString& aNumber, const QString& aType);
    void closeIfDone(bool aDone);
    TVerityECouponType sourceOf(TPage aPage) const;
    QLineEdit* codeBox(TPage aPage) const;
    static bool isOnline(TPage aPage)
    {
        return aPage == pgKouBei || aPage == pgMeiTuan || aPage == pgKiv;
    }

    TFastInputTicketLogic m_logic;
    bool m_allowChange = true;
    TPage m_page = pgType;

    QTabWidget* pgcTicket;
    QComboBox* cbbType;
    QLineEdit* edtAmount;
    QLineEdit* edtNumber;
    QLineEdit* edtKouBeiCode;
    QLineEdit* edtMeiTuanCode;
    QLineEdit* edtKivCode;
    QPushButton* btnKouBeiQuery;
    QPushButton* btnMeiTuanQuery;
    QPushButton* btnKivQuery;
    QPushButton* btnKouBeiCancel;
    QPushButton* btnMeiTuanCancel;
    QPushButton* btnKivCancel;
    QPushButton* queryButton(TPage aPage) const;
    QPushButton* cancelButton(TPage aPage) const;
    // The online answer (cdsETicket) on each online page: "券项目:", "券金额:", "购买金额:",
    // "券 类 型:".
    struct TAnswerLabels
    {
        QLabel* goods = nullptr;
        QLabel* money = nullptr;
        QLabel* bought = nullptr;
        QLabel* type = nullptr;
    };
    TAnswerLabels m_kouBeiAnswer;
    TAnswerLabels m_meiTuanAnswer;
    TAnswerLabels m_kivAnswer;
    QTableView* grdTicket;
    QStandardItemModel* m_couponModel;
    QPushButton* btnSave;
    QPushButton* btnCancel;
    QWidget* tsKouBei;
    QWidget* tsMeiTuan;
    QWidget* tsKiv;
};

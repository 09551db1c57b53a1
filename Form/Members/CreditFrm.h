#pragma once

#include "BaseFrm.h"
#include "Currency.h"
#include "dataset/ClientDataSet.h"

#include <QDateTime>

#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;
class TCheckComboBox;
class TDataSetGrid;

// "挂账管理": the members' on-account bills of a period (ShowType "1", from the menu) or of one
// member (ShowType "2", ClientID set first), with the consumption lines of the current bill.
// An open bill is settled by cash, bank card, another payment type or the member's stored
// value; a settlement is taken back (right 225). Each is one server call, and the receipt
// prints only for a settlement the server stored.
class TCrediTForm : public TBaseForm
{
    Q_OBJECT
    Q_PROPERTY(QString ClientID READ ClientID WRITE SetClientID)
    Q_PROPERTY(QString ShowType READ ShowType WRITE SetShowType)
public:
    explicit TCrediTForm(QWidget* parent = nullptr);

    QString ClientID() const { return FClientID; }
    void SetClientID(const QString& aValue);
    QString ShowType() const { return FShowType; }
    void SetShowType(const QString& aValue);

    // The password box of a stored-value settlement: caption in, typed text out; false when
    // cancelled. Tests put their own in place.
    using TAskPassword = std::function<bool(const QString& aCaption, QString& oTyped)>;
    static void SetPasswordAsker(TAskPassword aAsk);

    // The member's SMS after a stored-value settlement: the mobile and the text. Tests put
    // their own in place of the station's outbox.
    using TSendSms = std::function<void(const QString& aMobile, const QString& aText)>;
    static TSendSms& SmsSender();
    // The text of that SMS from the station's template ("CreditReturnMsg"): empty when the
    // station sends none or the member takes no messages or has no mobile. aMember is the
    // member after the settlement.
    static QString RepaySmsText(const TClientDataSet& aMember, Currency aBill,
                                const QDateTime& aNow);

    // "打印报表": the open and the settled bills on "Report\CreditList.fr3", previewed.
    void PrintList();
    // "挂账项目明细报表": the consumption lines of every listed bill on
    // "Report\CreditDetailList.fr3", previewed.
    void PrintItemDetail();

    // "刷新(&S)": the bills and consumption lines of the current filter.
    void LoadCredits();
    // "还账(&C)": the payment choice for the current bill.
    void bbtnClearClick();
    // A way of the payment choice: "现金", "银行卡" or a checkout type's name.
    void RepayByWay(const QString& aWay);
    // "储值卡" of the payment choice.
    void RepayByStoredValue();
    // "取消还帐" of the current bill.
    void CancelRepay();
    // "发票补打" of the current bill.
    void ReprintReceipt();
    // "消费明细": the consumption detail report of the current bill, its credit day from the
    // business start to the next day's business end.
    void ShowConsumeDetail();
    // "青鸾瞭望": the operation snapshots of the listed bills (right 273), in the members area's
    // shared viewer.
    void ShowSnapshots();
    // Selects the row of a bill; false when it is not listed.
    bool SelectCredit(const QString& aID);

    TClientDataSet cdsVCredit;
    TClientDataSet cdsConsume;

    QLineEdit* edtClientID = nullptr;
    TCheckComboBox* cxccbShop = nullptr;
    QLineEdit* dbdtehStart = nullptr;
    QLineEdit* dbdtehEnd = nullptr;
    QCheckBox* chkOnlyCredit = nullptr;
    QCheckBox* chkPrint = nullptr;
    // "打印可视卡" and "设计可视卡打印样式", with the shop parameter IsUseViewCard.
    QCheckBox* chkViewCard = nullptr;
    QPushButton* btnDesignViewCard = nullptr;
    QPushButton* btnPrintList = nullptr;
    QPushButton* btnItemDetail = nullptr;
    QLabel* lblViewCardHint = nullptr;
    QSpinBox* seCopies = nullptr;
    QPushButton* bbtnRefresh = nullptr;
    QPushButton* bbtnClear = nullptr;
    QPushButton* btnBatchClear = nullptr;
    QPushButton* btnConsumeDetail = nullptr;
    QPushButton* bbtnReturn = nullptr;
    TDataSetGrid* grdCredit = nullptr;
    TDataSetGrid* grdConsume = nullptr;
    QFrame* pnlPayType = nullptr;
    QLabel* lblPayInfo = nullptr;
    QFrame* pnlOther = nullptr;
    QComboBox* cbOtherType = nullptr;
    QMenu* pmCredit = nullptr;

private:
    bool selectCurrent();
    void showConsumesOf(const QString& aCheckoutID);
    void hidePanels();
    void printReceipt();
    void printViewCard();
    void sendRepaySms(const QString& aMemberID, Currency aBill);

    QString FClientID;
    QString FShowType = QStringLiteral("1");
};

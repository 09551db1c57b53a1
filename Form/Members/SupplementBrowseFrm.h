#pragma once

#include "BaseFrm.h"
#include "WorkerQueueQueryWidgets.h"
#include "dataset/ClientDataSet.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TCheckComboBox;
class TDataSetGrid;
class TReport;

// "充值管理": the member recharges of a period over the chosen shops, one row per recharge
// with one money column per payment type, and under the current one its time-card items
// ("次卡") and package coupons ("套票券"). A stored recharge is opened for its sellers, its
// payment type changed (right 207), reversed ("反充值(&D)", right 19 or a one-time grant; the
// server decides again) and the list printed; reversed recharges and their reversals show
// red, online-paid ones blue. Opened after a check of right 8.
class TSupplementBrowseForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TSupplementBrowseForm(QWidget* parent = nullptr);

    // The payment-type dialog "修改结帐方式": caption, amount and current type in, the chosen
    // type out (empty: cancelled). Tests put their own in place.
    using TChooseType = std::function<QString(const QString& aCaption, const QString& aAmount,
                                              const QString& aCurrent)>;
    static void SetTypeChooser(TChooseType aChoose);
    // Where a report of the window goes, with the printer named for it (empty: the station's
    // default): the preview, on that printer. Tests put their own in place.
    using TShowReport = std::function<void(TReport& aReport, const QString& aPrinter)>;
    static void SetReportShower(TShowReport aShow);

    // "刷新(&F)": the list of the period and shops, in the current mode.
    void LoadSupplements();
    // The quick range box: 0 "当日", 1 "昨日", 2 "本月"; sets the period and reloads.
    void cbYestDateTimeClick(int aIndex);
    // The period of a query: the chosen day-lock range with "日结时间", else the two edits.
    void QueryPeriod(QString& oStart, QString& oEnd) const;
    // "修改(&E)" on the current row: the refusals, then the recharge window.
    void bbtnEditClick();
    // "反充值(&D)" on the current row: the refusals and the right, then the date panel.
    void bbtnDeleteClick();
    // The date panel's "确定": the time checked, then the reversal in the current mode.
    void bbtnUpdateDateClick();
    // The date panel's "取消".
    void bbtnNoDateClick();
    // The date panel's "昨天".
    void chkDateClick();
    // "修改付款方式" on the current row.
    void mniEdittypeClick();
    // "打印(&P)": the list on "Report\Supplement.frf", the period in "StartDate" and "EndDate".
    void PrintSupplementList();
    // "充值补打" (aViewCard false) and "可视卡补打": the current recharge's receipt again, on
    // the station's recharge or visual-card printer. With print counting on, the server logs
    // the print and its count shows in "PrintCount" from the second print on.
    void ReprintSupplementReceipt(bool aViewCard);
    // "导出Excel": the list as shown to "充值记录.xls".
    void pmmiExcelClick();
    // "查看消费明细": the consumption detail report of the row's upload batch
    // (F_TRANSMITGROUP) over the window's period and shops.
    // " 查看发票": the invoice window on the current recharge and its member.
    void ShowInvoices();
    void ShowConsumeDetail();
    // "青鸾瞭望": the operation snapshots of the listed recharges (right 273), in the members
    // area's shared viewer.
    void ShowSnapshots();
    // Selects the row of a recharge; false when it is not listed.
    bool SelectSupplement(const QString& aID);
    // The current row's field as text; empty without a row.
    QString CurrentField(const QString& aField) const;

    TClientDataSet cdsVSupplement;
    TClientDataSet cdsVSupplementByTime;
    TClientDataSet cdsVSupplementByTicket;

    TCheckComboBox* cxccbShop = nullptr;
    QRadioButton* rbBusinessTime = nullptr;
    QRadioButton* rbDayLockTime = nullptr;
    QComboBox* cbbDate = nullptr;
    QLineEdit* dbdtehStart = nullptr;
    QLineEdit* dbdtehEnd = nullptr;
    QComboBox* cbYestDateTime = nullptr;
    QPushButton* bbtnAdd = nullptr;
    QPushButton* bbtnEdit = nullptr;
    QPushButton* bbtnDelete = nullptr;
    QPushButton* bbtnRefresh = nullptr;
    QPushButton* bbtnPrint = nullptr;
    QPushButton* btnFillPrint = nullptr;
    QPushButton* btnViewCardPrint = nullptr;
    QPushButton* bbtnReturn = nullptr;
    TDataSetGrid* cxgdbtvSupplement = nullptr;
    QTabWidget* pcDetail = nullptr;
    TDataSetGrid* grdByTime = nullptr;
    TDataSetGrid* grdByTicket = nullptr;
    QMenu* pmSupplement = nullptr;
    // The reversal's date panel.
    QFrame* pnlDate = nullptr;
    QLabel* lblToday = nullptr;
    QDateTimeEdit* dtpReverse = nullptr;
    QCheckBox* chkDate = nullptr;
    QCheckBox* chkRecordOperator = nullptr;
    QPushButton* bbtnUpdateDate = nullptr;
    QPushButton* bbtnNoDate = nullptr;
    // The export's file question (the save dialog when unset).
    WorkerQueueQueryWidgets::TChooseFile ChooseExportFile;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildGrids();
    void showDetailOf(const QString& aID);
    void buildDatePanel();
    void reverseLocal(const QDateTime& aAt);
    void reverseOnline();

    QStringList m_payTypes;
};

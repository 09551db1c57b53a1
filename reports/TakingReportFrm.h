#pragma once

#include "ReportFrameForm.h"
#include "ReportsGateway.h"
#include "dataset/ClientDataSet.h"

#include <QDateTime>
#include <QStringList>

#include <functional>
#include <optional>

class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLineEdit;
class QMenu;
class QRadioButton;
class TSearchFrame;

// "营业流水报表": the checkouts of a period, one row per checkout with its payments split into
// one column per payment type, the member's card and balance, rooms, hand tags and the
// operator; pre-checkouts of open bills highlighted. From a row the manager modifies a
// checkout (its bills reopen in the cashier), deletes it, or changes its checkout type; the
// cashier reprints its receipt, its visual card or its shoe-bar slip, opens its snapshots or
// invoices, and F12 opens the text export for a shopping mall.
// Other windows add their row actions to RowMenu() and read CurrentCheckoutID().
class TTakingReporTForm : public TReportFrameForm
{
    Q_OBJECT
public:
    // aLoadNow false: no load at creation (the gateway's opening loads directly).
    explicit TTakingReporTForm(QWidget* parent = nullptr, bool aLoadNow = true);
    ~TTakingReporTForm() override;

    TClientDataSet cdsCheckOut;
    TClientDataSet cdsPriorReceive;
    TDataSetGrid* dxgdbbtvMain = nullptr;
    QPushButton* bbtnDetail = nullptr;
    QPushButton* bbtnCancel = nullptr;
    QPushButton* bbtnDelete = nullptr;
    QGroupBox* grpDayLock = nullptr;
    QRadioButton* rbDayLock = nullptr;
    QRadioButton* rbBusinessTime = nullptr;
    QComboBox* cbbDate = nullptr;
    // The query bar over the listed checkouts (conditions of "T_CHECKOUT").
    TSearchFrame* SearchFrame1 = nullptr;
    QAction* mniEdittype = nullptr;
    // The row actions of the grid's menu besides the corrections.
    QAction* miCheckOutFillPrint = nullptr; // "结账单补打", right 92
    QAction* miViewCardPrint = nullptr;     // "可视卡补打", shop parameter IsUseViewCard
    QAction* pmiShoesCheckout = nullptr;    // "鞋吧结账单补打"
    QAction* pmiCapture = nullptr;          // "青鸾瞭望", right 273 at the click
    QAction* pmmiInvoice = nullptr;         // "查看发票", shop parameter IsUseVODMode
    // The mall export's panel, hidden until F12; its texts are kept in
    // "GridIni/takingreportExport.ini".
    QWidget* pnlExport = nullptr;
    QLineEdit* edtShopID = nullptr;
    QLineEdit* edtWorkID = nullptr;
    QLineEdit* edtGoodsId = nullptr;
    QPushButton* btnExport = nullptr;
    bool IsCanSeeAllUserReport = false;

    // The grid's pop-up menu, for row actions of other windows.
    QMenu* RowMenu() const;
    // The checkout of the current row; none when the list is empty.
    std::optional<QString> CurrentCheckoutID();
    // The payment-type fields of the list, in their column order.
    const QStringList& PayTypes() const { return m_payTypes; }
    // What the last load sent ("StartDate", "EndDate", "ShopId", "SkipNum").
    QVariantMap Sent;

    // Both server calls on this thread and the list built (the gateway's opening).
    void LoadNow();
    // "明细(&M)": the consumption detail of the current checkout.
    void bbtnDetailClick();
    // "改单(&E)", "删除(&D)", "修改结账类型".
    void bbtnCancelClick();
    void bbtnDeleteClick();
    void mniEdittypeClick();
    // The whole correction of the current row (aIsChange: modify).
    void ModifyOrDeleteCheckOut(bool aIsChange);
    // The reprints of the current row (aShift: the receipt's template opens in the designer).
    void miCheckOutFillPrintClick(bool aShift);
    void miViewCardPrintClick();
    void pmiShoesCheckoutClick();
    // The operation snapshots and the invoices of the current row.
    void pmiCaptureClick();
    void pmmiInvoiceClick();
    // F12 shows or hides the export panel; true when the key was the window's.
    bool FormKeyDown(int aKey);
    // "导  出": the listed checkouts into the mall's file of today in a chosen folder.
    void btnExportClick();

    // The gateway's opening: the period set, the list loaded and kept to one checkout.
    static TReportsGateway::TCheckOutShown ShowCheckOut(QWidget* aOwner, const QDateTime& aStart,
                                                        const QDateTime& aEnd,
                                                        const QString& aCheckOutID);
    // How this window is shown modally; tests look at it instead.
    static std::function<void(QDialog&)>& ModalShow();
    // The folder dialog of the export ("请指定文件夹"); empty: the system's dialog. Tests
    // give their own.
    static std::function<QString(QWidget*, const QString&)>& ChooseFolder();

protected:
    void LoadData() override;
    void LoadMessage(int aId, const QVariant& aValue) override;
    void PrepareTemplate(TReport& aReport) override;
    // The rows take the focus: the list is what the user works in.
    void showEvent(QShowEvent* aEvent) override;
    void keyPressEvent(QKeyEvent* aEvent) override;

private:
    void dayLockChanged();
    void buildList(const OleVariant& aPacket);
    void addPayTypeColumns();
    void buildRowActions();
    void arrangeRowMenu();
    void buildExportPanel();
    void storeExportTexts() const;
    bool isPriorCheckout(const QString& aCheckoutID);
    QStringList m_payTypes;
};

#pragma once

#include "BaseFrm.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include "Currency.h"

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class TCheckoutPrintSet;
class TClientDataSet;
class TReport;
class TReportPreviewForm;

// A stored checkout as its receipt prints it: the checkout row, its bills, lines with their
// technicians (ranked by headship), payments, member, time cards, coupons and free items,
// read afresh from the server, so that no filter or cursor of a cashier's datasets reaches
// the receipt. The receipt window and the station's receipt printer both read through it.
class TStoredCheckoutReceipt
{
public:
    TStoredCheckoutReceipt();
    ~TStoredCheckoutReceipt();
    TStoredCheckoutReceipt(const TStoredCheckoutReceipt&) = delete;
    TStoredCheckoutReceipt& operator=(const TStoredCheckoutReceipt&) = delete;

    // False when the server has no such checkout. aReceiveIds (quoted, ",") overrides the
    // checkout's own bills. A failing server read raises.
    // aStep hears the text of each step before it is taken.
    bool Load(const QString& aCheckoutID, const QString& aReceiveIds = QString(),
              const std::function<void(const QString&)>& aStep = {});

    TCheckoutPrintSet& Set() const;
    TClientDataSet& Gratis() const;
    QString CheckoutField(const QString& aField) const;
    // The template the checkout's type chooses under aAppPath ("Report/CheckOut1.frf",
    // "Report/CheckOut<type>.frf" or "Report/CheckOut.frf"), loaded into aReport, and every
    // dataset bound under its report name ("frcdsGratistConsume" the free items).
    void LoadInto(TReport& aReport, const QString& aAppPath) const;

private:
    std::unique_ptr<TCheckoutPrintSet> m_set;
    std::unique_ptr<TClientDataSet> m_gratis;
};

// What the cashier took in at the desk for a checkout just made: the whole amount handed over
// (the payments and the change given back on cash) and that change.
struct TReceiptCash
{
    Currency Taken;
    Currency Change;
};

// What the receipt window decides, apart from painting.
class TCheckoutCompletedLogic
{
public:
    TCheckoutCompletedLogic() = delete;

    // The values of aField of every row of aReceive in its order, each after one blank,
    // the whole trimmed: an empty value leaves two blanks between its neighbours. With
    // aShown (rooms or hand tags) each id is the number the guest knows (its F_SHOWID).
    static QString PlacesText(TClientDataSet& aReceive, const QString& aField,
                              TClientDataSet* aShown = nullptr);
    // The named text objects: MemoGathering and MemoChange (what was taken in and given
    // back when aCash tells it, else emptied), the shop's address, telephone and title,
    // rooms, hand tags by their numbers, the checkout type, and "*" after the title of a
    // reprint.
    static void FillMemos(TReport& aReport, const TStoredCheckoutReceipt& aReceipt, bool aIsFollow,
                          const TReceiptCash* aCash = nullptr);
    // One print of the checkout recorded when the shop counts prints: its running number,
    // 0 when not counted.
    static int CountPrint(const QString& aCheckoutID);
    // "第n次打印" into PrintCount from the second print on.
    static void ApplyPrintNumber(TReport& aReport, int aNumber);
    // The missing-printer text of an automatic print.
    static QString MissingPrinterText(const QString& aPrinter);
};

// The receipt of a stored checkout: shown in its own preview, printed at once after a
// commit ("结账成功", in Count copies) or on "打印" as a reprint ("补打结账单", one copy).
class TCheckoutCompletedForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TCheckoutCompletedForm(QWidget* parent = nullptr);
    ~TCheckoutCompletedForm() override;

    QString CheckoutId() const { return FCheckoutId; }
    void SetCheckoutId(const QString& aValue) { FCheckoutId = aValue; }
    bool IsFollow() const { return FIsFollow; }
    void SetIsFollow(bool aValue);
    bool IsAutoPrint() const { return FIsAutoPrint; }
    void SetIsAutoPrint(bool aValue) { FIsAutoPrint = aValue; }
    bool CanDesign() const { return FCanDesign; }
    void SetCanDesign(bool aValue);
    int Count() const { return FCount; }
    void SetCount(int aValue) { FCount = aValue; }
    void SetCash(const TReceiptCash& aCash) { m_cash = aCash; }
    void SetState(const QString& aText);

    // Gathers the data, prepares and shows the receipt, and prints it when IsAutoPrint.
    // A failing server read or a template that cannot be loaded raises; printing errors
    // are shown.
    void PrintCheckout();
    // The receipt could not be gathered (the server went meanwhile): the window says so and
    // its "打印" gathers and prints it again, once the server is back.
    void ShowGatherFailure(const QString& aText);

    // The receipt as prepared (tests read its text).
    const TReport* Report() const { return m_report.get(); }
    // How many prints reached a printer (tests).
    int PrintedJobs() const { return m_printedJobs; }

    // Tests: the one printer offered, of that name, writing into aFileName; empty names
    // give the system's printers back.
    static void SetPdfPrinter(const QString& aPrinterName, const QString& aFileName);
    // The printers the box offers.
    static QStringList PrinterNames();

    void btnPrintClick();
    void btnDesignClick();
    void btnCancelClick();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void showPrepared();
    // Prints the prepared receipt on the box's printer (known to be there); false after the
    // message when printing failed.
    bool printOn(int aCopies);
    QCheckBox* visibleCloseBox() const;
    QString appPath() const;

    QString FCheckoutId;
    bool FIsFollow = false;
    bool FIsAutoPrint = false;
    bool FCanDesign = false;
    int FCount = 1;
    int m_printedJobs = 0;
    std::optional<TReceiptCash> m_cash;

    std::unique_ptr<TStoredCheckoutReceipt> m_receipt;
    std::unique_ptr<TReport> m_report;
    QPointer<TReportPreviewForm> frPreview1;
    QWidget* m_previewHost = nullptr;
    QLabel* lblCaption = nullptr;
    QLabel* lblState = nullptr;
    QComboBox* cbPrinters = nullptr;
    QCheckBox* cbCloseAfterCheckout = nullptr;
    QCheckBox* cbCloseAfterPrint = nullptr;
    QPushButton* btnDesign = nullptr;
    QPushButton* btnPrint = nullptr;
    QPushButton* btnCancel = nullptr;
};

// Opens a new receipt window (not modal; it frees itself when closed) and prints: the
// commit of the newer checkout passes its copies, false, false, true; the reprint of the
// business report 1, true, the Shift key, false. Errors of the data or the template raise
// to the caller with the window left open on the failed step.
TCheckoutCompletedForm* ShowCheckoutCompleted(const QString& aCheckoutId, int aCount,
                                              bool aIsFollow, bool aCanDesign, bool aIsAutoPrint,
                                              const std::optional<TReceiptCash>& aCash = {});
// The latest receipt window, null when none is open.
TCheckoutCompletedForm* CheckoutCompletedForm();

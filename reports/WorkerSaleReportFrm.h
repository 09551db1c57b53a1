#pragma once

#include "HandOverSms.h"
#include "ReportFrameForm.h"
#include "WorkerSaleReportLogic.h"
#include "WorkerSaleStyles.h"
#include "WorkerSaleTemplates.h"

#include "dataset/ClientDataSet.h"

#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class TReportDateEdit;
class TReportPreviewPanel;
class TSmsOutbox;

// "员工销售/营业报表": one window for the twenty-five reports of the business, chosen by
// PrintModal before it shows (the style's name, as the menu rows set it). The worker and
// member styles load through the report rules on this thread; the business styles load in a
// task whose messages fill the datasets below, which the templates reach by name. Most styles
// show their result as the style's template in a preview panel, the others in the grid; every
// style prints and designs its template. Closing the hand-over ends the cashier's shift.
class TWorkerSaleReporTForm : public TReportFrameForm
{
    Q_OBJECT
    Q_PROPERTY(QString PrintModal READ PrintModalText WRITE SetPrintModalText)
    Q_PROPERTY(bool IsAutoSendSMS READ IsAutoSendSMS WRITE SetIsAutoSendSMS)
public:
    explicit TWorkerSaleReporTForm(QWidget* parent = nullptr);
    ~TWorkerSaleReporTForm() override;

    TPrintModal PrintModal() const { return FPrintModal; }
    // Sets the window up for the style: caption, controls, layout file, the hint; no load.
    void SetPrintModal(TPrintModal aStyle);
    QString PrintModalText() const { return PrintModalName(FPrintModal); }
    // An unknown name leaves the window as it is (logged).
    void SetPrintModalText(const QString& aName);
    bool IsAutoSendSMS() const { return FIsAutoSendSMS; }
    void SetIsAutoSendSMS(bool aValue) { FIsAutoSendSMS = aValue; }

    // What the daily hand-over job's instance (IsAutoSendSMS) does once the taking rows are
    // in: the hand-over SMS without asking. The window then closes when its load has ended,
    // and its close asks and sends nothing more.
    std::function<void(TWorkerSaleReporTForm&)> AutoSendHandOver;
    // The main window's daily hand-over job: a taking report nobody sees, over all the
    // user's shops, which sends the SMS once its rows are in and goes. The job's window of
    // the day before goes first when it is still there.
    static void RunDailyHandOver();
    static TWorkerSaleReporTForm* DailyHandOverWindow();

    // The hand-over SMS over the rows on screen (HandOverSMS of HandOverSms.h); a failed
    // server read is told and nothing is sent.
    bool HandOverSMS(bool aIsAutoSend);
    THandOverSmsContext HandOverContext();
    // The SMS hand-off of the hand-over (the process's when null).
    void SetSmsOutbox(TSmsOutbox* aOutbox) { m_outbox = aOutbox; }

    // What the controls show for the style's template, and the template's print side.
    TWorkerSaleTemplateInput TemplateInput() const;
    TWorkerSalePrinter& Printer() { return *m_printer; }
    // The style's template prepared over the datasets and shown in its preview panel (the
    // ".fr3" one for the cross report and for a worker check with its ".fr3" file).
    void ShowStylePreview();
    // The panel showing the template; null while the grid or nothing is shown.
    TReportPreviewPanel* ShownPreview() const;
    // "打印(&P)": the style's template prepared again and printed, also for the grid styles.
    bool PrintStyle();
    // "设计报表&D": the style's template in the report designer, then shown again.
    bool DesignStyle();

    // The hand-over's counts of the period, set by the hand-over load's message.
    int ReCheckoutCount() const { return FReCheckoutCount; }
    int DelCheckoutCount() const { return FDelCheckoutCount; }
    int UnSupplementCount() const { return FUnSupplementCount; }
    bool IsCanSeeAllUserReport() const { return FIsCanSeeAllUserReport; }

    // The window's datasets by their names ("cdsMain", ...); null for an unknown name.
    TClientDataSet* DataSetByName(const QString& aName);
    // The ids of the last load's messages, in the order they came.
    const QList<int>& TaskMessages() const { return m_messages; }
    // The task name of the last background load.
    QString LastTaskName() const { return m_lastTask; }
    // The datasets handed to the report assistant, in order.
    QList<TClientDataSet*> AssistantDataSets();
    // The checked shops' names for the templates' shop memos.
    QString CheckedShopsText() const;

    // The checked headships as cdsMain's filter; a shown template is prepared again over the
    // filtered rows unless aRefreshPreview is false (the caller shows it next).
    void ApplyHeadshipFilter(bool aRefreshPreview = true);
    // The grid's sort as cdsMain's index (the templates print in the grid's order).
    void FollowGridOrder();
    void LoadWorkerList();
    // "明细": the consumption detail of the current row's checkout.
    void OpenDetail();
    void OpenReportAssistant();

    // The top panel's controls of the styles, in the row under it.
    QWidget* pnlStyle;
    QLabel* lblTitle;
    QLineEdit* edtWorkerID;
    QLabel* lblShop = nullptr;
    QLabel* lblClientId;
    QLineEdit* edtClientId;
    QGroupBox* grpWorker;
    QRadioButton* rbWorkerShopid;
    QRadioButton* rbCheckOutShopId;
    QCheckBox* chkDimission;
    QCheckBox* chkNoYeji;
    QWidget* pnlRanking;
    QRadioButton* rbMoney;
    QRadioButton* rbDuct;
    QLabel* lblHeadShip;
    TCheckComboBox* chkHeadShip;
    QGroupBox* grpBefor;
    TReportDateEdit* dbTimeBeforSatrtDate;
    TReportDateEdit* dbTimeBeforEndDate;
    QCheckBox* cbIsShowZero;
    QLabel* lblReportFile;
    QComboBox* dblcehUser;
    TCheckComboBox* cbbUsers;
    QLabel* lblWorkerDetialText;
    QPushButton* bbtnPrinter;
    QPushButton* bbtnReportAssistant;
    TDataSetGrid* cxgrd1 = nullptr;
    QAction* N3 = nullptr;
    // The ".frf" and the ".fr3" templates' previews; one of them, the grid or nothing shows.
    TReportPreviewPanel* frprvw1 = nullptr;
    TReportPreviewPanel* frxprvw4 = nullptr;

    TClientDataSet cdsMain, cdsCheckOut, cdsTaking, cdsConsume, cdsStorage, cdsCardChangeAnalyse,
        cdsVSupplement, cdsVSupplementTotal, cdsGoodsSaleStat, cdsConsumeWorker, cdsConsumeGoods,
        cdsConsumeTicket, cdsTicketDetail, cdsTicketDetailV2, cdsSupplementCardType, cdsWorker,
        cdsHeadship;

protected:
    void LoadData() override;
    void LoadMessage(int aId, const QVariant& aValue) override;
    void OmniEventMonitorTaskMessage(const TBackgroundTask& aTask, int aId,
                                     const QVariant& aValue) override;
    void OmniEventMonitorTaskTerminated(const TBackgroundTask& aTask) override;
    // The designer's preview binds the datasets and fills the memos as a preparation does.
    void PrepareTemplate(TReport& aReport) override;
    // The window really goes (its busy guard let it): the hand-over ends here, once.
    void done(int aResult) override;

private:
    void setupWorkerScope();
    void loadSynchronous();
    void startTask();
    void showGridWithFooter(char aFooter);
    void showResult();
    void loadInto(TClientDataSet& aTarget, const QVariant& aValue);
    void keepSettlementRows();
    void resumeTotals();
    int shopCount() const;
    // Detaches the panels from the printer's reports while they are prepared again.
    void detachPreviews();

    TPrintModal FPrintModal = TPrintModal::cReportByWorker;
    TWorkerSaleStyleSetup m_setup;
    bool IsSelectDB = true;
    bool FIsAutoSendSMS = false;
    bool FIsCanSeeAllUserReport = false;
    int FReCheckoutCount = 0;
    int FDelCheckoutCount = 0;
    int FUnSupplementCount = 0;
    QList<int> m_messages;
    bool m_totalsSuspended = false;
    bool m_closeWhenDone = false;
    QString m_lastTask;
    THandOverClose m_handOverClose;
    TSmsOutbox* m_outbox = nullptr;
    // After the datasets: it holds them by name and goes before them.
    std::unique_ptr<TWorkerSalePrinter> m_printer;
};

#pragma once

#include "ReportFrameForm.h"
#include "WorkerSaleReportLogic.h"
#include "WorkerSaleStyles.h"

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

// "员工销售/营业报表": one window for the twenty-five reports of the business, chosen by
// PrintModal before it shows (the style's name, as the menu rows set it). The worker and
// member styles load through the report rules on this thread; the business styles load in a
// task whose messages fill the datasets below, which the templates reach by name.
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
    // in (the hand-over SMS); the window then closes when its load has ended.
    std::function<void(TWorkerSaleReporTForm&)> AutoSendHandOver;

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

    void ApplyHeadshipFilter();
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
};

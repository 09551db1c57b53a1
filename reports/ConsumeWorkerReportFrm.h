#pragma once

#include "ReportFrameForm.h"

#include "dataset/ClientDataSet.h"

class QAction;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;

// "员工业绩流水报表": every technician's commission line of the period, one by one, with its
// bill, checkout, item, clock kind, performance and commission. From a line the manager
// corrects its technician in the classic cashier, prints the item check sheet or a
// satisfaction card through the relay.
class TConsumeWorkerReporTForm : public TReportFrameForm
{
    Q_OBJECT
public:
    // aLoadNow false: no load at creation (a caller's search follows at once).
    explicit TConsumeWorkerReporTForm(QWidget* parent = nullptr, bool aLoadNow = true);

    TClientDataSet cdsVConsumeWorker;
    TDataSetGrid* cxgdbbtvMain = nullptr;
    QLineEdit* edtConsumeAutoID = nullptr;
    QLineEdit* edtReciveID = nullptr;
    QLineEdit* edtCheckoutID = nullptr;
    QLineEdit* edtWorkerID = nullptr;
    QGroupBox* grpDayLock = nullptr;
    QRadioButton* rbBusinessTime = nullptr;
    QRadioButton* rbDayLock = nullptr;
    QComboBox* cbbDate = nullptr;
    QAction* mmiModifyWorker = nullptr;
    QAction* pmmiSatisfyCardPrint = nullptr;
    QAction* pmiWorkerConsumePrint = nullptr;
    bool IsCanSeeAllUserReport = false;

    // The search the callers run after setting the editors, the shops and the boxes.
    Q_INVOKABLE void bbtnSearchClick();
    void mmiModifyWorkerClick();
    void pmiWorkerConsumePrintClick();
    void pmmiSatisfyCardPrintClick();
    // The period the next load asks for: the day-lock entry's or the editors'.
    std::pair<QString, QString> LoadPeriod() const;
    // Checks the shops of a list "'001','002'" in the chooser (the callers' shop text).
    void SetShops(const QString& aShops);

protected:
    void LoadData() override;
    void AfterLoad(TClientDataSet& aTarget) override;
    void PrepareTemplate(TReport& aReport) override;

private:
    void applyBoxFilter();
    void dayLockChanged();
};

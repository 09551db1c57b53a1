#pragma once

#include "ReportFrameForm.h"

#include "dataset/ClientDataSet.h"

#include <functional>
#include <optional>
#include <utility>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;

// "消费明细报表": every consumption line of the period with its prices, rebates, amounts
// received and, for timed services, the minutes served against the standard clock. Other
// windows open it on one checkout (TReportsGateway::ShowConsumeDetail).
class TConsumeDetailReporTForm : public TReportFrameForm
{
    Q_OBJECT
public:
    // aLoadNow false: no load at creation (a caller's search follows at once).
    explicit TConsumeDetailReporTForm(QWidget* parent = nullptr, bool aLoadNow = true);

    TClientDataSet cdsConsume;
    TDataSetGrid* cxgdbbtvMain = nullptr;
    QLineEdit* edtCheckOutID = nullptr;
    QCheckBox* cbPriceChange = nullptr;
    QGroupBox* grpDayLock = nullptr;
    QRadioButton* rbBusinessTime = nullptr;
    QRadioButton* rbDayLock = nullptr;
    QComboBox* cbbDate = nullptr;
    QPushButton* bbtnDetail = nullptr;
    bool IsCanSeeAllUserReport = false;

    // The search "刷新": without right 108 only for a typed checkout; the day-lock entry's
    // period when "日结时间" is chosen, else the editors'.
    Q_INVOKABLE void bbtnSearchClick();
    // "明细(&M)": the worker performance flow of the current line.
    void bbtnDetailClick();
    // Checks the shops of a list "'001','002'" in the chooser (the callers' shop text).
    void SetShops(const QString& aShops);
    // The gateway's opening: the period, the shops and the checkout set, the search run, the
    // window shown modally.
    static void ShowForCheckout(QWidget* aOwner, const QDateTime& aStart, const QDateTime& aEnd,
                                const QString& aShops, const QString& aCheckOutID);
    // How this window and the flow it opens are shown modally (maximised, until closed); a
    // test looks at them instead.
    static std::function<void(QDialog&)>& ModalShow();
    // Removes a layout file that cannot be read; false (and the message) when it stays.
    static bool DropBrokenLayout(const QString& aFile);

protected:
    void LoadData() override;
    void AfterLoad(TClientDataSet& aTarget) override;
    void PrepareTemplate(TReport& aReport) override;

private:
    void applyLocalFilter();
    void dayLockChanged();
    std::optional<std::pair<QString, QString>> m_searchPeriod;
};

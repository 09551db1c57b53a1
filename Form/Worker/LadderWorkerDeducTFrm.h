#pragma once

#include "BaseFrm.h"
#include "LadderReportLogic.h"
#include "dataset/ClientDataSet.h"
#include "report/Report.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class TReportPreviewPanel;

// "阶梯报表": the worker commission report of a period with the shop's ladder script run over
// every worker row, shown through a template of "Report/阶梯提成/" in the window's preview.
// The menu's three kinds differ in the template they start with.
class TLadderWorkerDeducTForm : public TBaseForm
{
    Q_OBJECT
    Q_PROPERTY(QString LadderWorkerSaleReportType READ LadderWorkerSaleReportTypeName WRITE
                   SetLadderWorkerSaleReportTypeName)
public:
    explicit TLadderWorkerDeducTForm(QWidget* parent = nullptr);
    ~TLadderWorkerDeducTForm() override;

    TLadderWorkerSaleReportType LadderWorkerSaleReportType() const { return m_type; }
    // Puts the kind's default template into the box and shows the report.
    void SetLadderWorkerSaleReportType(TLadderWorkerSaleReportType aType);
    QString LadderWorkerSaleReportTypeName() const;
    void SetLadderWorkerSaleReportTypeName(const QString& aName);

    // The rows of the period from the server, with the seniority and the ladder applied.
    void LoadLadderReport();
    void FilterLadderReport();
    // The chosen template over the rows into the preview; false when nothing was shown.
    bool ShowLadderReport();
    void btnQueryClick();
    void btnDesignClick();
    // A quick period chosen: the period set and the rows loaded (the preview stays).
    void cbYestDateTimeChanged(int aIndex);

    TClientDataSet cdsMain{QStringLiteral("cdsMain")};
    TReport& Report() { return m_report; }

    QComboBox* cbbShopId = nullptr;
    QLineEdit* dbdtehStart = nullptr;
    QLineEdit* dbdtehEnd = nullptr;
    QComboBox* cbYestDateTime = nullptr;
    QLineEdit* edtWorkerID = nullptr;
    QRadioButton* rbAllShopWorkers = nullptr; // "所有店员工在当前店业绩"
    QRadioButton* rbShopWorkersAll = nullptr; // "当前店员工在所有店业绩"
    QWidget* rpShop = nullptr;
    QCheckBox* cbIsNotShowDimission = nullptr; // "显示离职员工"
    QCheckBox* chkNoYeji = nullptr;            // "显示业绩为零的员工"
    QListWidget* chkHeadShip = nullptr;
    QComboBox* cbReportFile = nullptr;
    QPushButton* btnQuery = nullptr;
    QPushButton* btnPrint = nullptr;
    QPushButton* btnDesign = nullptr;
    QPushButton* btnReturn = nullptr;
    TReportPreviewPanel* frPreview = nullptr;

protected:
    void changeEvent(QEvent* aEvent) override;
    void showEvent(QShowEvent* aEvent) override;
    void closeEvent(QCloseEvent* aEvent) override;

private:
    QStringList checkedHeadships() const;
    QString layoutFile() const;

    TReport m_report{QStringLiteral("frReport1")};
    TLadderWorkerSaleReportType m_type = TLadderWorkerSaleReportType::WorkerSale;
    bool m_showAgainOnFocus = false;
    bool m_choosingPeriod = false;
};

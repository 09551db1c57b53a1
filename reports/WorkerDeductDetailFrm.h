#pragma once

#include "ReportFrameForm.h"

#include "dataset/ClientDataSet.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class TCheckComboBox;

// "员工业绩分类统计": one row per worker of a period with his counts, performance and
// commission by kind of work and goods category, printed through the templates of
// "Report/业绩分类" in the window's preview; the wage check and the day report's fields from
// the same window.
class TWorkerDeductDetailForm : public TReportFrameForm
{
    Q_OBJECT
public:
    explicit TWorkerDeductDetailForm(QWidget* parent = nullptr);

    TClientDataSet cdsMain;
    TClientDataSet cdsWorkerClockStatistics;
    TClientDataSet cdsTaking;
    TClientDataSet cdsHortativeType;
    TClientDataSet cdsHeadship;
    TClientDataSet cdsTeam;
    QString oNoPopedomMsg;

    QLineEdit* edtWorkerID;
    QWidget* rpShop;
    QRadioButton* rbAllWorkersHere;
    QRadioButton* rbWorkersEverywhere;
    QCheckBox* chkIsNotShowDimission;
    QCheckBox* chkNoYeji;
    QCheckBox* chkIsUseTakingReport;
    TCheckComboBox* cbbHeadShip;
    QComboBox* dblcTeam;
    QPushButton* btnShenHe;
    QPushButton* btnFieldEdit;
    QPushButton* btnCreateTemplate;
    QPushButton* btnAssistant;
    QCheckBox* chkSetYeji;
    QWidget* pnlSetYeJi;
    QLineEdit* edtSetYeJi;

    // The row filter of the choosers and boxes (no load).
    void ApplyFilter();
    // "审核(&S)": the wage check of the typed worker, then a new load.
    void btnShenHeClick();
    // "日结字段编辑": the day report's fields of this report.
    void btnFieldEditClick();
    // What the last load sent.
    QVariantMap Sent;

    // How the dialogs are shown (modal by default); tests answer them instead.
    std::function<void(QDialog& aDialog)> ShowDialog;

protected:
    void LoadData() override;
    void LoadMessage(int aId, const QVariant& aValue) override;
    void PrepareTemplate(TReport& aReport) override;

private:
    QStringList checkedHeadships() const;
    void startChanged();
    void showDialog(QDialog& aDialog);
};

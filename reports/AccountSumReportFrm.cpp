/*
 * Shows the income and expense totals in a grid under the shared report frame. LoadData fixes the
 * period and hands the frame a job that fetches the totals and posts the answer under one message
 * number. LoadMessage takes that number and fills the dataset the grid is bound to. The decisions
 * about period, call and columns lie in TAccountSumReportLogic.
 */
#include "AccountSumReportFrm.h"

#include "AccountSumReportLogic.h"

#include "Kiv.Logger.h"
#include "grid/DataSetGrid.h"
#include "methods/AccountDetailRuleMethods.h"

#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {
// The answer of the totals' load.
constexpr int kAccountSumRows = 1;
} // namespace

TAccountSumReporTForm::TAccountSumReporTForm(QWidget* parent) : TReportFrameForm(parent)
{
    setObjectName(u"AccountSumReporTForm"_s);
    setWindowTitle(u"收支统计"_s);
    SetOriginCaption(windowTitle());
    cdsVAccountDetail.SetName(u"cdsVAccountDetail"_s);
    cxGrid1DBTableView1 =
        AddGrid(&cdsVAccountDetail, u"cxGrid1DBTableView1"_s, u"AccountSumReporTForm"_s);
    // The same four fields that Fill defines when the answer holds no rows, so the headings fit an
    // empty result too.
    cxGrid1DBTableView1->model()->setColumns({{u"F_ACCOUNTTYPEID"_s, u"收支类型编号"_s},
                                              {u"F_ACCOUNTTYPENAME"_s, u"收支类型名称"_s},
                                              {u"F_TYPE"_s, u"类型"_s},
                                              {u"F_SUM"_s, u"总计"_s}});
    cxGrid1DBTableView1->updateStrips();
    bbtnPrintGrid->setText(u"打印(&P)"_s);
    // No quick picks and no right on the period here.
    cbYestDateTime->hide();
    SetPeriodRight(0);
    InitFrame();
}

void TAccountSumReporTForm::LoadData()
{
    const TAccountSumReportLogic::TPeriod period =
        TAccountSumReportLogic::Period(StartDate(), EndDate());
    // Kept after the swap: with reversed editors these hold the period really sent, not the texts
    // on screen.
    SentStart = period.Start;
    SentEnd = period.End;
    TReportLoad load;
    load.Method = &TAccountDetailRule::GetSumByBetweenDate;
    load.Params = {
        {u"StartDate"_s, period.Start}, {u"EndDate"_s, period.End}, {u"ShopID"_s, ShopID()}};
    // The job works on its own copy of the parameters and captures no pointer to the form, so
    // later changes in the editors do not reach it.
    load.Body = [p = load.Params](TTaskContext& aTask) {
        const OleVariant answer = TAccountSumReportLogic::Fetch(p.value(u"StartDate"_s).toString(),
                                                                p.value(u"EndDate"_s).toString(),
                                                                p.value(u"ShopID"_s).toString());
        aTask.post(kAccountSumRows, QVariant::fromValue(answer));
    };
    LoadInBackground(std::move(load));
}

void TAccountSumReporTForm::LoadMessage(int aId, const QVariant& aValue)
{
    if (aId != kAccountSumRows)
        return;
    cdsVAccountDetail.DisableControls();
    // An error from the fill is logged and goes no further, so the controls are enabled again and
    // the hint is hidden either way.
    try {
        TAccountSumReportLogic::Fill(cdsVAccountDetail, aValue.value<OleVariant>());
    } catch (const std::exception& e) {
        TKivLogger::Log(SynLogLevel::sllError,
                        u"TAccountSumReporTForm.OmniEventMonitorTaskMessage: "_s +
                            QString::fromUtf8(e.what()));
    }
    cdsVAccountDetail.EnableControls();
    HideHint();
}

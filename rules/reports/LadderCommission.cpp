#include "LadderCommission.h"

#include "AppInfo.h"
#include "CalCycMoneyRuleUnt.h"
#include "Exception.h"
#include "Kiv.Logger.h"
#include "ParameterRecord.h"
#include "RuleTalk.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/ClientDataSet.h"
#include "proxies/CalMoneyRuleClient.h"
#include "proxies/WorkerRuleClient.h"

#include <QMap>

#include <cmath>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

class UnavailableEvaluator : public TLadderDeductEvaluator
{
public:
    bool IsAvailable() const override { return false; }
    void FillLadderDeductParameters(TClientDataSet&, TClientDataSet&, const QString&, int,
                                    Currency) override
    {
    }
    void RunCalCycMoneyScript(const QString&, TClientDataSet&, TClientDataSet&,
                              QString& aMessage) override
    {
        aMessage = u"提成脚本引擎不可用"_s;
    }
    void StoreLadderDeductResults(TClientDataSet&, TClientDataSet&, const QString&) override {}
};

std::unique_ptr<TLadderDeductEvaluator>& evaluator()
{
    static std::unique_ptr<TLadderDeductEvaluator> e = std::make_unique<UnavailableEvaluator>();
    return e;
}

const QString kUpgradeMessage =
    u"阶梯提成升级,请去除函数内与[VarServiceType]相关的代码,再重新打开报表.\r\n\r\n"
    u"注意：以前多小类同时计算的情况(主要为15.X版本之前),需要把各小类之和加起来才能得到正确的值."_s;

// Switches a dataset's controls off for a scope.
class ControlsOff
{
public:
    explicit ControlsOff(TClientDataSet& ds) : m_ds(ds) { m_ds.DisableControls(); }
    ~ControlsOff() { m_ds.EnableControls(); }
    ControlsOff(const ControlsOff&) = delete;
    ControlsOff& operator=(const ControlsOff&) = delete;

private:
    TClientDataSet& m_ds;
};

// Filters a category list on the sale categories for a scope.
class SaleFilter
{
public:
    explicit SaleFilter(TClientDataSet& ds) : m_ds(ds)
    {
        m_ds.SetFilter(u"F_ISSALE = 1"_s);
        m_ds.SetFiltered(true);
    }
    ~SaleFilter()
    {
        try {
            m_ds.SetFiltered(false);
            m_ds.SetFilter(QString());
        } catch (const std::exception& e) {
            TKivLogger::LogException(e, u"CalcLadderDeduct"_s);
        }
    }
    SaleFilter(const SaleFilter&) = delete;
    SaleFilter& operator=(const SaleFilter&) = delete;

private:
    TClientDataSet& m_ds;
};

constexpr double kDaysPerMonth = 30.4375;

// Script failures by message, with the workers whose rows they hit.
using LadderFailures = QMap<QString, QStringList>;

void reportLadderFailures(const LadderFailures& failures)
{
    QString text = u"阶梯提成脚本运行出错,以下员工的阶梯提成可能不完整:"_s;
    int shown = 0;
    for (auto it = failures.cbegin(); it != failures.cend(); ++it) {
        const QString line = u"工号 %1: %2"_s.arg(it.value().join(u","_s), it.key().trimmed());
        TKivLogger::Log(SynLogLevel::sllError, u"阶梯提成脚本出错 "_s + line);
        if (++shown <= 5)
            text += u"\r\n"_s + line;
    }
    if (shown > 5)
        text += u"\r\n..."_s;
    ShowScriptMessage(text, RuleTone::Info);
}

TDateTime lastDayOfPreviousMonth(const QDate& date)
{
    return TDateTime::fromDate(QDate(date.year(), date.month(), 1).addDays(-1));
}

} // namespace

TLadderDeductEvaluator& LadderDeductEvaluator()
{
    return *evaluator();
}

void SetLadderDeductEvaluator(std::unique_ptr<TLadderDeductEvaluator> aEvaluator)
{
    evaluator() = aEvaluator ? std::move(aEvaluator) : std::make_unique<UnavailableEvaluator>();
}

void CalcLadderDeduct(TClientDataSet& aReportData, TClientDataSet& aServiceTypes,
                      const QString& aShopIDs,
                      const std::function<void(int aDone, int aTotal)>& aProgress)
{
    const QString shopID = aShopIDs.size() >= 2 ? aShopIDs.mid(1, aShopIDs.size() - 2) : QString();
    TClientDataSet parameters(u"cdsCalMoneyParameterList"_s);
    TClientDataSet function(u"cdsCalMoneyFunction"_s);
    {
        TCalMoneyRuleClient rule;
        parameters.SetData(rule.GetParameterListData());
        parameters.Open();
        function.SetData(rule.GetFunctionDataForRun(shopID));
        function.Open();
    }
    if (function.IsEmpty())
        return;
    function.First();
    const int isLadder = function.FieldByName(u"F_ISLADDERDEDUCT")->AsInteger();
    const int maxDeduct = function.FieldByName(u"F_LADDERMAXDEDUCT")->AsInteger();
    const int defaultServerType = function.FieldByName(u"F_DEFAULTSERVERTYPE")->AsInteger();
    const QString script = function.FieldByName(u"F_FUNCTION")->AsString();
    if (isLadder == 0 || script.isEmpty())
        return;
    TLadderDeductEvaluator& engine = LadderDeductEvaluator();
    if (!engine.IsAvailable())
        return;

    // The category list is the report's own: its filter comes off on every way out.
    const SaleFilter sale(aServiceTypes);
    if (script.contains(u"VarServiceType"_s)) {
        ruleTell(kUpgradeMessage);
        return;
    }
    LadderFailures failures;
    {
        ControlsOff off(aReportData);
        const TField* worker = aReportData.FindField(u"工号");
        engine.BeginReport();
        const int total = aReportData.RecordCount();
        int done = 0;
        for (aReportData.First(); !aReportData.Eof(); aReportData.Next()) {
            if (aProgress)
                aProgress(done++, total);
            const QString who = worker ? worker->AsString() : QString::number(aReportData.RecNo());
            if (engine.ReportOutOfTime()) {
                // The rows left keep what they held rather than another row's results.
                failures[u"Time limit of %1 ms exceeded"_s.arg(engine.ReportTimeLimitMs())] << who;
                continue;
            }
            aServiceTypes.First();
            const QString prefix =
                aServiceTypes.Eof() ? QString() : aServiceTypes.FieldByName(u"F_Name")->AsString();
            try {
                engine.FillLadderDeductParameters(aReportData, parameters, prefix,
                                                  defaultServerType, Currency(maxDeduct));
            } catch (const EDatabaseError& e) {
                // A parameter whose column the report lacks is named; the others are filled
                // and the row computed with it at 0.
                failures[e.message()] << who;
            }
            QString message;
            engine.RunCalCycMoneyScript(script, parameters, aReportData, message);
            if (!message.isEmpty()) {
                // A run that failed (an error, its budget spent) leaves the row without ladder
                // values: its result parameters may still hold the row before's.
                failures[message] << who;
                continue;
            }
            engine.StoreLadderDeductResults(parameters, aReportData, prefix);
        }
        if (aProgress)
            aProgress(total, total);
    }
    if (!failures.isEmpty())
        reportLadderFailures(failures);
}

TDateTime GetCutoffDate(int aType, int aDay, TDateTime aDate)
{
    const QDate date = aDate.date();
    switch (aType) {
    case 0:
        return lastDayOfPreviousMonth(date);
    case 1:
        return TDateTime::fromDateTime(QDate(date.year(), date.month(), date.daysInMonth()),
                                       QTime(23, 59, 59, 999));
    case 2:
        return aDate;
    case 3: {
        if (date.day() < aDay)
            return lastDayOfPreviousMonth(date);
        const QDate day(date.year(), date.month(), aDay - 1);
        if (!day.isValid())
            throw EConvertError(u"无效的日期: %1-%2-%3"_s.arg(date.year()).arg(date.month()).arg(aDay - 1));
        return TDateTime::fromDate(day);
    }
    default:
        return TDateTime();
    }
}

int CutoffTypeOfSycCalMode(int aSycCalMode)
{
    switch (aSycCalMode) {
    case 0: return 2;
    case 1: return 1;
    case 3: return 3;
    default: return 0;
    }
}

int MonthsOfService(TDateTime aCutoff, TDateTime aStart)
{
    return int(std::trunc(std::abs(aCutoff.value() - aStart.value()) / kDaysPerMonth));
}

void FillWorkerSeniority(TClientDataSet& aReportData, TClientDataSet& aLeaveData)
{
    const TShopWorkerQueueParameter& p = gShopWorkerQueueParameter;
    const int cutoffType = CutoffTypeOfSycCalMode(p.SycCalMode);
    TClientDataSet starts(u"cdsStartWorking"_s);
    starts.SetData(TWorkerRuleClient().GetStartWorkingDataByShop(QString()));
    starts.Open();

    TClientDataSet* sharedLeave = CdsDSSM ? CdsDSSM->cdsVLeave : nullptr;
    const bool useLeave = p.SycIsUseLeaveDay && sharedLeave && sharedLeave->Active()
                          && !sharedLeave->IsEmpty() && aLeaveData.Active();
    for (aReportData.First(); !aReportData.Eof(); aReportData.Next()) {
        const QString worker = aReportData.FieldByName(u"工号")->AsString();
        OleVariant start = starts.Lookup(u"F_ID"_s, std::vector<OleVariant>{OleVariant(worker)},
                                         u"F_STARTWORKINGDATE"_s);
        // A date never set is stored as the zero date or not at all: the seniority is 0 and
        // the report's start column stays empty, rather than counting from 1899.
        if (!start.isNull() && start.toDateTime().date() < QDate(1900, 1, 1))
            start = OleVariant();
        int months = 0;
        if (!start.isNull()) {
            TDateTime reference = Clock::now();
            if (useLeave) {
                const OleVariant days = aLeaveData.Lookup(
                    u"F_WORKERID"_s, std::vector<OleVariant>{OleVariant(worker)}, u"F_DAYCONT"_s);
                if (!days.isNull())
                    reference = reference.addDays(-std::ceil(days.toCurrency().toDouble()));
            }
            const TDateTime cutoff = GetCutoffDate(cutoffType, p.SycCalHalfMonthDay, reference);
            const TDateTime startDate = start.toDateTime();
            months = MonthsOfService(cutoff, startDate);
        }
        aReportData.Edit();
        TField* startField = aReportData.FieldByName(u"上岗日期");
        if (start.isNull())
            startField->Clear();
        else
            startField->SetValue(start);
        aReportData.FieldByName(u"工龄")->SetAsCurrency(Currency(months));
        aReportData.Post();
    }
}

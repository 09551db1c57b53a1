#pragma once

#include "Currency.h"
#include "DateTime.h"

#include <QString>

#include <functional>
#include <memory>

class TClientDataSet;

// Runs the shop's commission script on one report row. The script host
// (CalCycMoneyRuleUnt) installs its evaluator at start-up; without it the
// default one answers that no engine is there, and the ladder commission is
// left out of the reports.
class TLadderDeductEvaluator
{
public:
    virtual ~TLadderDeductEvaluator() = default;

    // Whether scripts can run at all.
    virtual bool IsAvailable() const = 0;
    // Starts the clock of one report: the runs of its rows share the report's time budget.
    virtual void BeginReport() {}
    // Whether that budget is spent: the rows left are not run, and keep what they held.
    virtual bool ReportOutOfTime() const { return false; }
    virtual int ReportTimeLimitMs() const { return 0; }
    // Fills the parameter rows from the current report row.
    virtual void FillLadderDeductParameters(TClientDataSet& aRow, TClientDataSet& aParameters,
                                            const QString& aPrefix, int aDefaultServerType,
                                            Currency aMaxDeduct) = 0;
    // Runs the script for the current report row; aMessage takes the run's text.
    virtual void RunCalCycMoneyScript(const QString& aScript, TClientDataSet& aParameters,
                                      TClientDataSet& aMainData, QString& aMessage) = 0;
    // Writes the result parameters back into the current report row and posts it.
    virtual void StoreLadderDeductResults(TClientDataSet& aParameters, TClientDataSet& aRow,
                                          const QString& aPrefix) = 0;
};

// The evaluator in use (never null) and its replacement; null restores the
// default, which is not available.
TLadderDeductEvaluator& LadderDeductEvaluator();
void SetLadderDeductEvaluator(std::unique_ptr<TLadderDeductEvaluator> aEvaluator);

// Applies the shop's ladder commission to every worker row of a report.
// aServiceTypes: the goods types (cdsGoodsType1); aShopIDs: the shop
// selection in quotes ("'001'"). Nothing changes while the ladder is off,
// the script is empty or no evaluator is available. Server failures raise
// EKivException; rows already done keep their values. A row whose script
// failed gets no ladder values (the script's writes into the report row itself
// stay); the failures are logged and shown once, grouped by message, with the
// workers they hit. aProgress, when set,
// hears the rows done of the rows there are after every row.
void CalcLadderDeduct(TClientDataSet& aReportData, TClientDataSet& aServiceTypes,
                      const QString& aShopIDs,
                      const std::function<void(int aDone, int aTotal)>& aProgress = {});

// Puts each report worker's start-working date ("上岗日期") and seniority in
// whole months ("工龄") into the report, by the shop's seniority settings;
// aLeaveData (cdsVLeave) gives the leave days that do not count.
void FillWorkerSeniority(TClientDataSet& aReportData, TClientDataSet& aLeaveData);

// The date up to which seniority counts: 0 the end of the previous month,
// 1 the last moment of aDate's month, 2 aDate, 3 the day before aDay of the
// month (the previous month's end before that day); any other type the zero
// date. Type 3 with aDay of 1 or less raises EConvertError.
TDateTime GetCutoffDate(int aType, int aDay, TDateTime aDate);

// The cut-off type of GetCutoffDate for the shop's seniority mode SycCalMode: 0 gives 2,
// 1 gives 1, 3 gives 3, any other 0.
int CutoffTypeOfSycCalMode(int aSycCalMode);

// Whole months of service (months of 30.4375 days, truncated) between a start-working date
// and the cut-off.
int MonthsOfService(TDateTime aCutoff, TDateTime aStart);

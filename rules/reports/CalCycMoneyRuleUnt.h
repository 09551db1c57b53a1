#pragma once

#include "Currency.h"
#include "DateTime.h"
#include "RuleTalk.h"

#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

class TClientDataSet;

// The wall-clock budgets of the shop's scripts, station settings in "System.ini" [Script]:
// "RowTimeLimitMs", one run for one report row (default 2000), and "ReportTimeLimitMs", every
// run of one report together (default 5000). 0 or less leaves that clock off; the step and
// size budgets of the interpreter hold either way.
struct TScriptTimeLimits
{
    int RowMs = 2000;
    int ReportMs = 5000;
};
TScriptTimeLimits ScriptTimeLimits();

namespace script {
class Environment;
class Program;
} // namespace script

// The host of the shop's two scripts: the ladder commission function (F_FUNCTION), run for
// every worker row of a performance report, and the message function (F_MSGFUNCTION), which
// composes the hand-over SMS. A script sees the variables cds (the parameter rows),
// cdsMainData (the report row), cdsConsume (the consumption rows) and FResult (its text), the
// date library and the host routines MsgBox, IncDay, IncMonth, IncYear, MonthsBetween,
// DaysBetween, StrToDate, DateToStr and CurrToStr. Created per call, on the calling thread.
class TCalCycMoneyRule
{
public:
    TCalCycMoneyRule();
    ~TCalCycMoneyRule();
    TCalCycMoneyRule(const TCalCycMoneyRule&) = delete;
    TCalCycMoneyRule& operator=(const TCalCycMoneyRule&) = delete;

    void SetScriptText(const QString& aText);
    // Stored as given, nil included (the script then sees cds as nil). Not owned.
    void SetImport(TClientDataSet* aImport) { FImport = aImport; }
    // A nil data set is ignored: the previous one stays. Not owned.
    void SetCdsMainData(TClientDataSet* aData);
    void SetCdsConsume(TClientDataSet* aData);
    // The run's wall-clock budget in milliseconds (0: none) and an end it shares with other
    // runs (a report's), with the span that end stands for. Past either the run ends with
    // "Time limit of … ms exceeded" at the line it was running.
    void SetTimeLimit(int aMs) { FTimeMs = aMs; }
    void SetDeadline(std::chrono::steady_clock::time_point aDeadline, int aSpanMs)
    {
        FDeadline = aDeadline;
        FDeadlineMs = aSpanMs;
    }

    // Compiles the script: empty on success, else every compiler message followed by CR LF.
    QString Compile();
    // Runs the compiled script with FResult cleared: on success aExport := FResult and the
    // result is empty; on failure the result is the run error and aExport stays as it was.
    // Values the script wrote into the data sets before an error stay.
    QString Run(QString& aExport);

private:
    QString FScriptText;
    QString FResult;
    TClientDataSet* FImport = nullptr;
    TClientDataSet* FCdsConsume = nullptr;
    TClientDataSet* FCdsMainData = nullptr;
    int FTimeMs = 0;
    std::chrono::steady_clock::time_point FDeadline = std::chrono::steady_clock::time_point::max();
    int FDeadlineMs = 0;
    std::shared_ptr<const script::Program> m_program;
};

// Checks a script for the commission editor: "脚本为空!" when it is blank after trimming, else
// the compiler's messages (empty when it compiles).
void CheckCalCycMoneyScript(const QString& aText, QString& aMessages);

// Runs the ladder script for one report row: aError := empty, "脚本为空!" for an empty text
// (not trimmed), the compiler messages, or the run error. The script's FResult is not used.
void RunCalCycMoneyScript(const QString& aScript, TClientDataSet* aParameters,
                          TClientDataSet* aMainData, QString& aError);
// The same under a row budget and a report's deadline (ScriptTimeLimits).
void RunCalCycMoneyScript(const QString& aScript, TClientDataSet* aParameters,
                          TClientDataSet* aMainData, QString& aError, int aRowMs,
                          std::chrono::steady_clock::time_point aDeadline, int aDeadlineMs);

// Fills the parameter rows from the current report row: every linked input gets the row's
// amount in prefix + its column; "性别", "工龄", "小类名称" (service type 0 only) and "最大提成"
// their fixed values. A role row that is missing is skipped. A parameter linked to a column
// the report lacks gets 0; the others are filled all the same, then EDatabaseError names
// every such parameter and its column.
void FillLadderDeductParameters(TClientDataSet& aRow, TClientDataSet& aParameters,
                                const QString& aPrefix, int aServiceType, Currency aMaxDeduct);

// Writes every result parameter's F_VALUEDEC into the report row's column prefix + its link
// ("阶梯点钟提成" also into ClockNamed + "|阶梯提成", "阶梯总提成" also into "阶梯总提成"), the
// row put in edit before and posted after each one.
void StoreLadderDeductResults(TClientDataSet& aParameters, TClientDataSet& aRow,
                              const QString& aPrefix);

// Runs the current shop's message script over the report and consumption rows: aError and
// aText as the run left them ("脚本为空!" when the shop has none).
void RunMsgFunctionScript(TClientDataSet* aReport, TClientDataSet* aConsume, QString& aError,
                          QString& aText);

// The hand-over SMS text: the message script's text when it gives one, else the default
// message built by aDefaultMessage. A script error is logged, never sent.
QString HandOverSmsText(TClientDataSet* aReport, TClientDataSet* aConsume,
                        const std::function<QString()>& aDefaultMessage);

// A message of a script (its MsgBox) or about one: a dialog that waits on the user-interface
// thread; on any other thread the text goes to the log and the work goes on.
void ShowScriptMessage(const QString& aText, RuleTone aTone = RuleTone::Plain);

// The host routines, exactly as scripts call them.
TDateTime ScriptIncMonth(TDateTime aDate, int aDelta);
TDateTime ScriptIncYear(TDateTime aDate, int aDelta);
double ScriptMonthsBetween(TDateTime aDate1, TDateTime aDate2);
int ScriptDaysBetween(TDateTime aDate1, TDateTime aDate2);

// What the shop's scripts are compiled against: the date library, the host routines above and
// the variables cds, cdsConsume, cdsMainData and FResult.
const script::Environment& CalCycMoneyScriptEnvironment();

// Installs the script evaluator of the ladder commission (start-up).
void InstallCalCycMoneyScripts();

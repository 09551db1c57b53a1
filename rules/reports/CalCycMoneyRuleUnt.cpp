/*
 * Runs the shop's scripts over report data sets and carries commission amounts into and out of
 * those runs. For the ladder commission, BeginReport fixes the time limits, then for a report row
 * the parameters are filled from it, the script works on them and the result parameters are
 * written back, in that order. The hand-over message takes a shorter road: one script run over the
 * whole report yields a text, with a default message behind it. Both go through runScript and a
 * short-lived TCalCycMoneyRule. The data sets belong to the callers; the script environment and
 * the cache of compiled programs are shared by the whole process.
 */
#include "CalCycMoneyRuleUnt.h"

#include "AppInfo.h"
#include "Exception.h"
#include "IniSetting.h"
#include "Kiv.Logger.h"
#include "LadderCommission.h"
#include "ParameterRecord.h"
#include "RuleTalk.h"
#include "dataset/ClientDataSet.h"
#include "proxies/CalMoneyRuleClient.h"
#include "script/Script.h"
#include "script/ScriptDateLibrary.h"

#include <QCoreApplication>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>

#include <cmath>

using namespace Qt::StringLiterals;

namespace cal_cyc_money_rule_unt {

// Also serves as a marker: HandOverSmsText compares an error with it to tell a shop without a
// script from a script that failed.
const QString kEmptyScript = u"脚本为空!"_s;

constexpr IniSetting<IniKind::Integer> kRowTimeLimit{StationFile::System, u"Script",
                                                     u"RowTimeLimitMs", 2000};
constexpr IniSetting<IniKind::Integer> kReportTimeLimit{StationFile::System, u"Script",
                                                        u"ReportTimeLimitMs", 5000};

// The filter of the linked inputs that take the row's amounts.
const QString kInputFilter =
    u"(F_LINKFIELDNAME is not null) and (F_LINKFIELDNAME <> '') and (F_ISRESULT = 0) and "
    u"(F_LINKFIELDNAME <> '性别') and (F_LINKFIELDNAME <> '小类名称') and (F_LINKFIELDNAME <> '最大提成')"_s;

// With no application object there is no thread to compare with, and the answer is true: a script
// message then goes to ruleTell and not to the log.
bool onUiThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

// What every script sees, in the order the host registers it: the date library, the host's
// own routines, then the variables.
const script::Environment& environment()
{
    // Built on the first call; C++ guarantees that a second thread arriving meanwhile waits for
    // the finished object. Later calls share it by reference, and the cached programs are compiled
    // against it.
    static const script::Environment env = [] {
        using script::NativeCall;
        using script::Value;
        script::Environment e;
        script::registerDateLibrary(e);
        e.addRoutine(u"procedure MsgBox(aStr:string);"_s, [](NativeCall& c) {
            ShowScriptMessage(c.string(0));
            return Value();
        });
        // A TDateTime counts days, with the time of day as its fraction, so adding whole days
        // keeps the time: 45000.5 plus 2 gives 45002.5.
        e.addRoutine(
            u"function IncDay(ADate: TDateTime; Delta: Integer): TDateTime;"_s,
            [](NativeCall& c) { return Value::ofDateTime(c.real(0) + double(c.integer(1))); });
        e.addRoutine(u"function IncMonth(ADate: TDateTime; Delta: Integer): TDateTime;"_s,
                     [](NativeCall& c) {
                         return Value::ofDateTime(
                             ScriptIncMonth(TDateTime(c.real(0)), int(c.integer(1))).value());
                     });
        e.addRoutine(u"function IncYear(ADate: TDateTime; Delta: Integer): TDateTime;"_s,
                     [](NativeCall& c) {
                         return Value::ofDateTime(
                             ScriptIncYear(TDateTime(c.real(0)), int(c.integer(1))).value());
                     });
        e.addRoutine(u"function MonthsBetween(Date1, Date2: TDateTime): Double;"_s,
                     [](NativeCall& c) {
                         return Value::ofReal(
                             ScriptMonthsBetween(TDateTime(c.real(0)), TDateTime(c.real(1))));
                     });
        e.addRoutine(
            u"function DaysBetween(Date1, Date2: TDateTime): Longint;"_s, [](NativeCall& c) {
                return Value::ofInt(ScriptDaysBetween(TDateTime(c.real(0)), TDateTime(c.real(1))));
            });
        e.addRoutine(u"function StrToDate(const S: string): TDateTime;"_s, [](NativeCall& c) {
            // The dereference of d further down relies on fail not coming back when the text did
            // not parse. The quoted text is cut to 100 characters to keep the message short.
            const auto d = script::parseShortDate(c.string(0));
            if (!d)
                c.fail(u"'%1' is not a valid date"_s.arg(c.string(0).left(100)));
            return Value::ofDateTime(d->value());
        });
        e.addRoutine(u"function DateToStr(const DateTime: TDateTime): string;"_s,
                     [](NativeCall& c) {
                         return Value::ofString(script::shortDateText(TDateTime(c.real(0))));
                     });
        e.addRoutine(u"Function CurrToStr(Value: Currency): String"_s,
                     [](NativeCall& c) { return Value::ofString(c.currency(0).toString()); });
        // These four names are the ones TCalCycMoneyRule::Run binds its data sets and FResult to;
        // a name changed here has to change there as well.
        e.addVariable(u"cds"_s, u"TDATASET"_s);
        e.addVariable(u"cdsConsume"_s, u"TDATASET"_s);
        e.addVariable(u"cdsMainData"_s, u"TDATASET"_s);
        e.addVariable(u"FResult"_s, u"String"_s);
        return e;
    }();
    return env;
}

// A report runs the same script for every row: it is compiled once. A compiled program is
// immutable and shared; the cache holds the last few texts.
struct Compiled
{
    std::shared_ptr<const script::Program> program;
    // Filled by a real compilation; a program found in the cache comes with an empty list.
    QStringList messages;
};

// The lock is not held while compiling, so a long compilation does not hold up other threads. Two
// threads may then compile the same text at once; the later insert replaces the earlier entry, and
// both programs stay valid through their shared pointers.
Compiled compiled(const QString& text)
{
    static QMutex mutex;
    static QHash<QString, std::shared_ptr<const script::Program>> cache;
    {
        const QMutexLocker lock(&mutex);
        if (auto it = cache.constFind(text); it != cache.cend())
            return {*it, {}};
    }
    script::CompileResult r = script::compile(environment(), text);
    // A text that gives no program is not cached: it is compiled again on the next call and so
    // reports its messages each time.
    if (r.program) {
        const QMutexLocker lock(&mutex);
        // At 16 entries the whole cache is dropped, so a 17th text leaves just itself inside. Runs
        // still holding a dropped program keep it alive.
        if (cache.size() >= 16)
            cache.clear();
        cache.insert(text, r.program);
    }
    return {std::move(r.program), std::move(r.messages)};
}

// Puts a filter on a data set for a scope and takes it off again, also on the way out of an
// error.
class ScopedFilter
{
public:
    ScopedFilter(TClientDataSet& ds, const QString& filter) : m_ds(ds)
    {
        // The text is set before the filter is switched on, so that an older filter text is not
        // applied in between.
        m_ds.SetFilter(filter);
        m_ds.SetFiltered(true);
    }
    // Leaves the data set unfiltered with an empty filter text; a filter the caller had set before
    // is not restored. An exception leaving a destructor would end the program, hence the catch
    // and the log entry.
    ~ScopedFilter()
    {
        try {
            m_ds.SetFiltered(false);
            m_ds.SetFilter(QString());
        } catch (const std::exception& e) {
            TKivLogger::LogException(e, u"ScopedFilter"_s);
        }
    }
    ScopedFilter(const ScopedFilter&) = delete;
    ScopedFilter& operator=(const ScopedFilter&) = delete;

private:
    TClientDataSet& m_ds;
};

// Moves the cursor to the parameter row with this display name. setParameter writes to the current
// row, so callers go on only when this returns true.
bool locateRole(TClientDataSet& parameters, const QString& name)
{
    return parameters.Locate(u"F_FIELDDISPLAYNAME"_s, OleVariant(name));
}

// Writes one value into the current row and posts it at once, leaving no edit open for the next
// cursor move. The field is F_VALUEDEC for amounts and F_VALUECHAR for texts.
void setParameter(TClientDataSet& parameters, const QString& field, const OleVariant& value)
{
    parameters.Edit();
    parameters.FieldByName(field)->SetValue(value);
    parameters.Post();
}

// A run that failed between Edit and Post leaves its data set editing: what it wrote is kept
// (posted), an edit it never changed is let go, so that the next step finds the data set
// browsing.
void settle(TClientDataSet* ds)
{
    if (!ds || (ds->State() != dsEdit && ds->State() != dsInsert))
        return;
    try {
        if (ds->Modified())
            ds->Post();
        else
            ds->Cancel();
    } catch (const std::exception& e) {
        // A Post that failed can leave the row in edit, so the edit is given up and its values are
        // lost.
        TKivLogger::LogException(e, u"CalCycMoneyRule"_s);
        ds->Cancel();
    }
}

// Turns the days left over after whole months into a part of a month for ScriptMonthsBetween. The
// upper bounds are inclusive: 1 day gives 0, 6 days 0.25, 7 days 0.5, 20 days 0.75, and 21 days or
// more count as a full month.
double quarterSteps(int restDays)
{
    if (restDays <= 1)
        return 0;
    if (restDays <= 6)
        return 0.25;
    if (restDays <= 14)
        return 0.5;
    if (restDays <= 20)
        return 0.75;
    return 1;
}

} // namespace cal_cyc_money_rule_unt

using namespace cal_cyc_money_rule_unt;

const script::Environment& CalCycMoneyScriptEnvironment()
{
    return environment();
}

TCalCycMoneyRule::TCalCycMoneyRule() = default;
TCalCycMoneyRule::~TCalCycMoneyRule() = default;

void TCalCycMoneyRule::SetScriptText(const QString& aText)
{
    FScriptText = aText;
    // The program belongs to the old text. Without the reset, Run would find it and execute the
    // previous script.
    m_program.reset();
}

void TCalCycMoneyRule::SetCdsMainData(TClientDataSet* aData)
{
    if (aData)
        FCdsMainData = aData;
}

void TCalCycMoneyRule::SetCdsConsume(TClientDataSet* aData)
{
    if (aData)
        FCdsConsume = aData;
}

QString TCalCycMoneyRule::Compile()
{
    Compiled c = compiled(FScriptText);
    // Null after a failed compilation, which makes the next Run compile again.
    m_program = c.program;
    QString out;
    for (const QString& m : c.messages)
        out += m + u"\r\n"_s;
    return out;
}

QString TCalCycMoneyRule::Run(QString& aExport)
{
    // Cleared before anything can fail, so that no text of an earlier run survives in the object.
    FResult.clear();
    // Run also works without a preceding Compile call: the text is compiled on demand, and
    // messages end the run before any data set is touched.
    if (!m_program) {
        const QString messages = Compile();
        if (!messages.isEmpty())
            return messages;
    }
    script::Budgets budgets;
    // A negative setting becomes 0, which stands for no limit on the single run.
    budgets.timeMs = std::max(FTimeMs, 0);
    budgets.deadline = FDeadline;
    budgets.deadlineMs = FDeadlineMs;
    script::Run run(m_program, budgets);
    // Data sets that were not given are bound as null: the ladder script runs without cdsConsume,
    // the message script without cds.
    run.setDataSet(u"cds"_s, FImport);
    run.setDataSet(u"cdsConsume"_s, FCdsConsume);
    run.setDataSet(u"cdsMainData"_s, FCdsMainData);
    run.setString(u"FResult"_s, FResult);
    const QString error = run.execute();
    if (!error.isEmpty()) {
        // The script may have put any of the three into edit before it failed. They are settled
        // here because the caller goes on using them, for instance for the next report row.
        for (TClientDataSet* ds : {FImport, FCdsConsume, FCdsMainData})
            settle(ds);
        return error;
    }
    FResult = run.stringValue(u"FResult"_s);
    aExport = FResult;
    return {};
}

namespace cal_cyc_money_rule_unt {

// The run routines' common road: an empty text (not trimmed) is refused, else the script is
// compiled and run with the data sets given; the compiler's messages or the run error.
QString runScript(
    const QString& script, TClientDataSet* import, TClientDataSet* mainData,
    TClientDataSet* consume, QString& text, int timeMs,
    std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max(),
    int deadlineMs = 0)
{
    if (script.isEmpty())
        return kEmptyScript;
    // A new object per run keeps results and data sets of one run out of the next. It costs no
    // second compilation, since the program comes from the cache.
    TCalCycMoneyRule rule;
    rule.SetScriptText(script);
    const QString messages = rule.Compile();
    if (!messages.isEmpty())
        return messages;
    rule.SetTimeLimit(timeMs);
    rule.SetDeadline(deadline, deadlineMs);
    rule.SetImport(import);
    rule.SetCdsMainData(mainData);
    rule.SetCdsConsume(consume);
    return rule.Run(text);
}

} // namespace cal_cyc_money_rule_unt

void CheckCalCycMoneyScript(const QString& aText, QString& aMessages)
{
    // Blank text is refused here, while runScript refuses only a text of length 0 and hands blanks
    // to the compiler. The untrimmed text is compiled, so positions in the messages fit what the
    // editor shows.
    if (aText.trimmed().isEmpty()) {
        aMessages = kEmptyScript;
        return;
    }
    TCalCycMoneyRule rule;
    rule.SetScriptText(aText);
    aMessages = rule.Compile();
}

// Reads the limits on every call and sets no common deadline. A caller with many rows uses the
// longer overload, with limits read once.
void RunCalCycMoneyScript(const QString& aScript, TClientDataSet* aParameters,
                          TClientDataSet* aMainData, QString& aError)
{
    RunCalCycMoneyScript(aScript, aParameters, aMainData, aError, ScriptTimeLimits().RowMs,
                         std::chrono::steady_clock::time_point::max(), 0);
}

void RunCalCycMoneyScript(const QString& aScript, TClientDataSet* aParameters,
                          TClientDataSet* aMainData, QString& aError, int aRowMs,
                          std::chrono::steady_clock::time_point aDeadline, int aDeadlineMs)
{
    // Received and dropped: the ladder script answers through the parameter rows, from which
    // StoreLadderDeductResults picks the results.
    QString exported;
    aError = runScript(aScript, aParameters, aMainData, nullptr, exported, aRowMs, aDeadline,
                       aDeadlineMs);
}

TScriptTimeLimits ScriptTimeLimits()
{
    const QString folder = TAppInfo::ExecutableFolder();
    TScriptTimeLimits limits;
    limits.RowMs = kRowTimeLimit.read(folder);
    limits.ReportMs = kReportTimeLimit.read(folder);
    return limits;
}

void FillLadderDeductParameters(TClientDataSet& aRow, TClientDataSet& aParameters,
                                const QString& aPrefix, int aServiceType, Currency aMaxDeduct)
{
    // A parameter linked to a column this report lacks: its value is 0 rather than the last
    // row's, and it is named once all the others are filled.
    QStringList missing;
    // Takes the display name for the error text from the current parameter row, so it must be
    // called while the cursor stands on the parameter being filled.
    auto column = [&](const QString& name) -> TField* {
        TField* f = aRow.FindField(name);
        if (!f)
            missing << u"[%1]→[%2]"_s.arg(
                aParameters.FieldByName(u"F_FIELDDISPLAYNAME")->AsString(), name);
        return f;
    };
    {
        // The filter has to be gone before the role lookups below, because it hides the rows "性别",
        // "小类名称" and "最大提成".
        const ScopedFilter inputs(aParameters, kInputFilter);
        for (aParameters.First(); !aParameters.Eof(); aParameters.Next()) {
            const TField* f =
                column(aPrefix + aParameters.FieldByName(u"F_LINKFIELDNAME")->AsString());
            // The filter does not test F_VALUEDEC, so the posted row stays in view and Next moves
            // on to the following one.
            setParameter(aParameters, u"F_VALUEDEC"_s,
                         OleVariant(f ? f->AsCurrency() : Currency()));
        }
    }
    // The linked column is looked up without the prefix, as the worker's sex does not depend on
    // the service category. An absent column gives an empty text.
    if (locateRole(aParameters, u"性别"_s)) {
        const TField* f = column(aParameters.FieldByName(u"F_LINKFIELDNAME")->AsString());
        setParameter(aParameters, u"F_VALUECHAR"_s, OleVariant(f ? f->AsString() : QString()));
    }
    // The input filter does not exclude "工龄". If that row has a link, the loop has already written
    // an amount to it, and this step, coming later, replaces it.
    if (locateRole(aParameters, u"工龄"_s)) {
        const TField* f = column(u"工龄"_s);
        setParameter(aParameters, u"F_VALUEDEC"_s, OleVariant(f ? f->AsCurrency() : Currency()));
    }
    // For other service types the row keeps the text it already holds.
    if (aServiceType == 0 && locateRole(aParameters, u"小类名称"_s))
        setParameter(aParameters, u"F_VALUECHAR"_s, OleVariant(aPrefix));
    if (locateRole(aParameters, u"最大提成"_s))
        setParameter(aParameters, u"F_VALUEDEC"_s, OleVariant(aMaxDeduct));
    if (!missing.isEmpty())
        throw EDatabaseError(u"阶梯提成参数关联的列在报表中不存在: "_s + missing.join(u", "_s));
}

void StoreLadderDeductResults(TClientDataSet& aParameters, TClientDataSet& aRow,
                              const QString& aPrefix)
{
    const ScopedFilter results(aParameters, u"F_ISRESULT = 1"_s);
    // Each result is posted on its own. If two results are linked to the same column, the later
    // one in the data set's order stays.
    for (aParameters.First(); !aParameters.Eof(); aParameters.Next()) {
        const Currency value = aParameters.FieldByName(u"F_VALUEDEC")->AsCurrency();
        const QString name = aParameters.FieldByName(u"F_FIELDDISPLAYNAME")->AsString();
        aRow.Edit();
        const QString column = aPrefix + aParameters.FieldByName(u"F_LINKFIELDNAME")->AsString();
        aRow.FieldByName(column)->SetAsCurrency(value);
        // The column name is built from the station's ClockNamed setting, so the report must have
        // been laid out with the same value.
        if (name == u"阶梯点钟提成"_s)
            aRow.FieldByName(QString(gSystemParameter.ClockNamed + u"|阶梯提成"_s))
                ->SetAsCurrency(value);
        else if (name == u"阶梯总提成"_s)
            aRow.FieldByName(u"阶梯总提成")->SetAsCurrency(value);
        aRow.Post();
    }
}

void RunMsgFunctionScript(TClientDataSet* aReport, TClientDataSet* aConsume, QString& aError,
                          QString& aText)
{
    // runScript leaves the text untouched on failure, so both outputs are emptied first; a failed
    // run then gives an error and an empty text.
    aError.clear();
    aText.clear();
    TClientDataSet function(u"cdsCalMoneyFunction"_s);
    function.SetData(TCalMoneyRuleClient().GetFunctionDataForRun(gShopID));
    function.Open();
    // A shop without a row gives an empty script, which runScript answers with kEmptyScript.
    const QString script =
        function.IsEmpty() ? QString() : function.FieldByName(u"F_MSGFUNCTION")->AsString();
    // The message script composes one text for one report: it has the report's budget.
    aError = runScript(script, nullptr, aReport, aConsume, aText, ScriptTimeLimits().ReportMs);
}

QString HandOverSmsText(TClientDataSet* aReport, TClientDataSet* aConsume,
                        const std::function<QString()>& aDefaultMessage)
{
    QString error;
    QString text;
    RunMsgFunctionScript(aReport, aConsume, error, text);
    // Having no message script is an ordinary state for a shop and is not logged as an error.
    if (!error.isEmpty() && error != kEmptyScript)
        TKivLogger::Log(SynLogLevel::sllError, u"交班短信脚本出错: "_s + error);
    // An empty text leads to the default message, whether the script failed, is absent or ran and
    // left FResult empty. Without a default the result is empty.
    if (!text.isEmpty())
        return text;
    return aDefaultMessage ? aDefaultMessage() : QString();
}

void ShowScriptMessage(const QString& aText, RuleTone aTone)
{
    // Qt allows dialogs on the application's thread only. The tone matters just for the dialog;
    // the log entry does not carry it.
    if (onUiThread()) {
        ruleTell(aText, aTone);
        return;
    }
    TKivLogger::Log(SynLogLevel::sllInfo, u"脚本消息: "_s + aText);
}

// 31 January 2023 plus 1 gives 28 February, and 1 more gives 28 March, whereas plus 2 in one call
// gives 31 March. The time of day is kept.
TDateTime ScriptIncMonth(TDateTime aDate, int aDelta)
{
    // QDate cuts the day to the target month's last day.
    return TDateTime::fromDateTime(aDate.date().addMonths(aDelta), aDate.time());
}

// 29 February 2024 plus 1 gives 28 February 2025, as QDate falls back to the last valid day. The
// time of day is kept.
TDateTime ScriptIncYear(TDateTime aDate, int aDelta)
{
    return TDateTime::fromDateTime(aDate.date().addYears(aDelta), aDate.time());
}

// Counts whole months and adds the remaining days in quarter steps. Times of day are ignored, and
// the dates may come in either order.
double ScriptMonthsBetween(TDateTime aDate1, TDateTime aDate2)
{
    QDate early = aDate1.date();
    QDate late = aDate2.date();
    if (late < early)
        std::swap(early, late);
    int months = 12 * (late.year() - early.year()) + late.month() - early.month();
    int rest = 0;
    // The last month is not complete, so it is taken back and its days are counted over the month
    // end. From 31 January to 15 March 2024: 2 months become 1, the rest is 31 - 31 + 15 = 15
    // days, or 0.75, and the result is 1.75.
    if (late.day() < early.day()) {
        --months;
        rest = early.daysInMonth() - early.day() + late.day();
    } else {
        rest = late.day() - early.day();
    }
    return months + quarterSteps(rest);
}

// Counts both end days and ignores times: the same day gives 1, the 3rd to the 5th gives 3. Unlike
// ScriptMonthsBetween the order matters: a second date before the first gives 0.
int ScriptDaysBetween(TDateTime aDate1, TDateTime aDate2)
{
    const double days = std::trunc(aDate2.value()) - std::trunc(aDate1.value()) + 1;
    return days < 0 ? 0 : int(days);
}

namespace cal_cyc_money_rule_unt {

// Adapts the free functions to the commission code's interface and keeps the limits of the current
// report between its rows.
class ScriptEvaluator : public TLadderDeductEvaluator
{
public:
    bool IsAvailable() const override { return true; }
    void BeginReport() override
    {
        // Read once per report, so that all its rows run under the same limits. The deadline uses
        // the steady clock, which a change of the system time does not move.
        m_limits = ScriptTimeLimits();
        m_deadline = m_limits.ReportMs > 0 ? std::chrono::steady_clock::now() +
                                                 std::chrono::milliseconds(m_limits.ReportMs)
                                           : std::chrono::steady_clock::time_point::max();
    }
    // With the report limit off the deadline is the largest time point, which the clock does not
    // reach, so the answer stays false.
    bool ReportOutOfTime() const override { return std::chrono::steady_clock::now() >= m_deadline; }
    int ReportTimeLimitMs() const override { return m_limits.ReportMs; }
    // The leading :: in the body is needed: the plain name would find this member and not the free
    // function.
    void FillLadderDeductParameters(TClientDataSet& aRow, TClientDataSet& aParameters,
                                    const QString& aPrefix, int aDefaultServerType,
                                    Currency aMaxDeduct) override
    {
        ::FillLadderDeductParameters(aRow, aParameters, aPrefix, aDefaultServerType, aMaxDeduct);
    }
    void RunCalCycMoneyScript(const QString& aScript, TClientDataSet& aParameters,
                              TClientDataSet& aMainData, QString& aMessage) override
    {
        ::RunCalCycMoneyScript(aScript, &aParameters, &aMainData, aMessage, m_limits.RowMs,
                               m_deadline, m_limits.ReportMs);
    }
    void StoreLadderDeductResults(TClientDataSet& aParameters, TClientDataSet& aRow,
                                  const QString& aPrefix) override
    {
        ::StoreLadderDeductResults(aParameters, aRow, aPrefix);
    }

private:
    TScriptTimeLimits m_limits;
    // Until BeginReport is called there is no report deadline, and the row limit is the default of
    // TScriptTimeLimits.
    std::chrono::steady_clock::time_point m_deadline = std::chrono::steady_clock::time_point::max();
};

} // namespace cal_cyc_money_rule_unt

// Ownership goes over with the pointer. The evaluator keeps its deadline from one report to the
// next, so each report has to start with BeginReport.
void InstallCalCycMoneyScripts()
{
    SetLadderDeductEvaluator(std::make_unique<cal_cyc_money_rule_unt::ScriptEvaluator>());
}

/*
 * Tests how scripts stored per shop compute workers' ladder commission and the hand-over text
 * message. Some tests call the date routines, the rule object and the run routines directly. The
 * fixture tests use a real server: storeScripts writes the row of shop 001, CalcLadderDeduct or
 * HandOverSmsText runs what is stored there, and the outcome is read from report columns, returned
 * text and recorded message boxes. That row outlives a single test, so a test that replaces the
 * scripts ends by restoring the demo ones. TearDown clears the ladder evaluator, so each test that
 * uses CalcLadderDeduct calls InstallCalCycMoneyScripts first.
 */
#include "CalCycMoneyRuleUnt.h"
#include "LadderCommission.h"

#include "../server/TestServer.h"
#include "AppInfo.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "dataset/ClientDataSet.h"
#include "proxies/CalMoneyRuleClient.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// GoogleTest finds PrintTo by argument-dependent lookup, so the overload has to sit in the
// namespace of QString, which these macros open when Qt is built with one. With it a failed
// comparison shows readable UTF-8 text in quotes.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace script_host_test {

TDateTime day(int y, int m, int d)
{
    return TDateTime::fromDate(QDate(y, m, d));
}

// Returns an empty string when the file cannot be opened, so a missing file and an empty one look
// the same to the caller. The file is opened without the Text flag, so line ends arrive exactly as
// stored.
QString readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

// Lists the scripts of one kind by base name, sorted so that the cases run in a fixed order.
// Dropping the four characters of ".pas" turns "ladder-clock-tiers.pas" into "ladder-clock-tiers",
// to which corpusFile can add either extension.
QStringList corpus(const QString& prefix)
{
    QStringList names = QDir(QStringLiteral(KIV_SCRIPT_CORPUS))
                            .entryList({prefix + u"*.pas"_s}, QDir::Files, QDir::Name);
    for (QString& n : names)
        n.chop(4);
    return names;
}

QString corpusFile(const QString& name, const QString& ext)
{
    return readFile(QStringLiteral(KIV_SCRIPT_CORPUS) + u'/' + name + ext);
}

// A worker commission report as the ladder sees it: the category prefix "足疗" before the
// linked columns, seniority in months, the start date.
void fillReport(TClientDataSet& report, bool withTurns = true)
{
    // The same dataset is filled several times within a test, so the old rows, fields and
    // definitions all go before the new layout is built. A refill therefore also empties the
    // ladder columns of an earlier run.
    report.Close();
    report.ClearFields();
    report.FieldDefs().clear();
    report.AddFieldDef(u"工号"_s, ftString, 10);
    report.AddFieldDef(u"性别"_s, ftString, 4);
    report.AddFieldDef(u"工龄"_s, ftCurrency);
    report.AddFieldDef(u"上岗日期"_s, ftDateTime);
    // The order here must match the values that row appends: clocks, turns, amount, then the four
    // result columns. Without turns, both the definition and the value are left out, so the later
    // values still land in their own columns.
    for (const QString& c : {u"足疗点钟数"_s, u"足疗轮钟数"_s, u"足疗业绩"_s, u"足疗阶梯点钟提成"_s,
                             u"足疗阶梯总提成"_s, u"点钟|阶梯提成"_s, u"阶梯总提成"_s})
        if (withTurns || c != u"足疗轮钟数"_s)
            report.AddFieldDef(c, ftCurrency);
    report.CreateDataSet();
    auto row = [&](const char16_t* id, const char16_t* sex, int seniority, TDateTime start,
                   int clocks, int turns, int amount) {
        std::vector<OleVariant> values{
            OleVariant(QString::fromUtf16(id)), OleVariant(QString::fromUtf16(sex)),
            OleVariant(Currency(seniority)), OleVariant(start), OleVariant(Currency(clocks))};
        if (withTurns)
            values.push_back(OleVariant(Currency(turns)));
        // The amount is followed by four empty values, one for each ladder column, so a report
        // starts with no results.
        for (const OleVariant& v :
             {OleVariant(Currency(amount)), OleVariant(), OleVariant(), OleVariant(), OleVariant()})
            values.push_back(v);
        report.AppendRecord(values);
    };
    // The seniority agrees with the fixture's fixed date of 2024-03-20: from 2023-01-10 it is 14
    // full months, from 2023-10-20 exactly 5, and from 2024-03-01 none. A03 is the edge case, with
    // no clocks, turns or amount.
    row(u"A01", u"男", 14, day(2023, 1, 10), 45, 20, 5880);
    row(u"A02", u"女", 5, day(2023, 10, 20), 8, 30, 2300);
    row(u"A03", u"男", 0, day(2024, 3, 1), 0, 0, 0);
}

// "A01 450 690.36" per row: the two ladder columns as the report shows them.
QStringList ladderColumns(TClientDataSet& report)
{
    QStringList out;
    // Walks the report's own cursor and leaves it at the end, so a caller that needs a row
    // afterwards must position the report again.
    for (report.First(); !report.Eof(); report.Next()) {
        const Currency clock = report.FieldByName(u"足疗阶梯点钟提成")->AsCurrency();
        const Currency total = report.FieldByName(u"足疗阶梯总提成")->AsCurrency();
        // The fixture has a single category, so the columns across categories must equal the
        // prefixed ones. These are EXPECT checks because the ASSERT macros return without a value
        // and cannot be used in a function that returns a list.
        EXPECT_EQ(report.FieldByName(u"点钟|阶梯提成")->AsCurrency(), clock);
        EXPECT_EQ(report.FieldByName(u"阶梯总提成")->AsCurrency(), total);
        out << report.FieldByName(u"工号")->AsString() + u' ' + clock.toString() + u' ' +
                   total.toString();
    }
    return out;
}

// Builds the two datasets for the message scripts. The raw currency value counts ten-thousandths,
// so 32805000 is 3280.50, and the three consumption rows add up to it: 1960 + 1008 + 312.50.
void fillConsume(TClientDataSet& mainData, TClientDataSet& consume)
{
    mainData.AddFieldDef(u"F_ShopName"_s, ftString, 40);
    mainData.AddFieldDef(u"F_TAKINGAMOUNT"_s, ftCurrency);
    mainData.CreateDataSet();
    mainData.AppendRecord({OleVariant(u"悦心总店"_s), OleVariant(Currency::fromRaw(32805000))});
    consume.AddFieldDef(u"F_NAME"_s, ftString, 40);
    consume.AddFieldDef(u"F_MONEY"_s, ftCurrency);
    consume.CreateDataSet();
    consume.AppendRecord({OleVariant(u"足疗"_s), OleVariant(Currency(1960))});
    consume.AppendRecord({OleVariant(u"推拿"_s), OleVariant(Currency(1008))});
    consume.AppendRecord({OleVariant(u"茶水"_s), OleVariant(Currency::fromRaw(3125000))});
}

// The demo shop on a real server: its parameter rows and commission options serve every case.
class ScriptHostTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // A new server sets the demo shop up on its first start.
        server = new TestServer;
        // Keeps the demo scripts before a test can overwrite them; restoreDemoScripts writes these
        // copies back.
        QSqlQuery q = server->server().store().exec(
            u"SELECT F_FUNCTION, F_MSGFUNCTION FROM T_CALMONEYFUNCTION WHERE F_SHOPID = '001'"_s);
        if (q.next()) {
            demoLadder = q.value(0).toString();
            demoMessage = q.value(1).toString();
        }
    }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }
    void SetUp() override
    {
        server->installPool(2, 5000);
        // The shop and the clock name are program-wide settings. They are saved here and put back
        // in TearDown, so that tests outside this fixture do not inherit them.
        savedShop = gShopID;
        savedClockNamed = gSystemParameter.ClockNamed;
        gShopID = u"001"_s;
        gSystemParameter.ClockNamed = u"点钟"_s;
        types.AddFieldDef(u"F_NAME"_s, ftString, 20);
        types.AddFieldDef(u"F_ISSALE"_s, ftInteger);
        types.CreateDataSet();
        // The one category on sale carries the name that prefixes the report's columns, which is
        // how the driver's results can be found under 足疗.
        types.AppendRecord({OleVariant(u"足疗"_s), OleVariant(1)});
        fillReport(report);
    }
    void TearDown() override
    {
        gShopID = savedShop;
        gSystemParameter.ClockNamed = savedClockNamed;
        // The evaluator is program-wide too. Clearing it keeps a later test from running with the
        // one installed here.
        SetLadderDeductEvaluator(nullptr);
        TestServer::removePool();
    }
    // Replaces both scripts of the shop at once, so a test interested in one of them must still
    // supply the other. TearDown does not undo this; the test itself has to call
    // restoreDemoScripts.
    static void storeScripts(const QString& ladder, const QString& message)
    {
        server->server().store().exec(
            u"UPDATE T_CALMONEYFUNCTION SET F_FUNCTION = ?, F_MSGFUNCTION = ? WHERE F_SHOPID = '001'"_s,
            {ladder, message});
    }
    static void restoreDemoScripts() { storeScripts(demoLadder, demoMessage); }

    static TestServer* server;
    static QString demoLadder;
    static QString demoMessage;
    // As a member, the fixed clock is in place before SetUp and lasts until after TearDown, so
    // nothing a test computes from the current date depends on the day it is run.
    const ScopedFixedClock clock{QDateTime(QDate(2024, 3, 20), QTime(10, 0))};
    QString savedShop;
    QString savedClockNamed;
    TClientDataSet types{u"cdsGoodsType1"_s};
    TClientDataSet report{u"cdsMain"_s};
};

TestServer* ScriptHostTest::server = nullptr;
QString ScriptHostTest::demoLadder;
QString ScriptHostTest::demoMessage;

} // namespace script_host_test

using namespace script_host_test;

TEST(ScriptHostRoutinesTest, DateRoutinesOfTheHost)
{
    struct MonthsCase
    {
        TDateTime a, b;
        double months;
    };
    // The result is whole months plus a part taken from the days left over, and the order of the
    // dates does not matter. Up to 1 day adds 0, 2 to 6 add 0.25, 7 to 14 add 0.5, 15 to 20 add
    // 0.75, and from 21 a full month. From 1 January to 8 February is one month and 7 days, hence
    // 1.5. From 20 November to 19 February is two months and 30 days, hence 3.
    const MonthsCase months[] = {
        {day(2024, 1, 31), day(2024, 3, 1), 1},       {day(2024, 1, 1), day(2024, 2, 8), 1.5},
        {day(2024, 2, 8), day(2024, 1, 1), 1.5},      {day(2024, 3, 1), day(2024, 1, 31), 1},
        {day(2024, 1, 1), day(2024, 1, 2), 0},        {day(2024, 1, 1), day(2024, 1, 3), 0.25},
        {day(2024, 1, 1), day(2024, 1, 7), 0.25},     {day(2024, 1, 1), day(2024, 1, 8), 0.5},
        {day(2024, 1, 1), day(2024, 1, 15), 0.5},     {day(2024, 1, 1), day(2024, 1, 16), 0.75},
        {day(2024, 1, 1), day(2024, 1, 21), 0.75},    {day(2024, 1, 1), day(2024, 1, 22), 1},
        {day(2023, 11, 20), day(2024, 2, 19), 2 + 1}, {day(2024, 5, 5), day(2024, 5, 5), 0},
    };
    for (const MonthsCase& c : months)
        EXPECT_EQ(ScriptMonthsBetween(c.a, c.b), c.months) << c.a.date().toString().toStdString();

    // Both end days count, so two times on the same day give 1 and 1 to 10 March gives 10. An end
    // before the start gives 0, not a negative number.
    EXPECT_EQ(ScriptDaysBetween(day(2024, 3, 1), day(2024, 3, 1).addDays(0.75)), 1);
    EXPECT_EQ(ScriptDaysBetween(day(2024, 3, 1), day(2024, 3, 10)), 10);
    EXPECT_EQ(ScriptDaysBetween(day(2024, 3, 2), day(2024, 3, 1)), 0);
    EXPECT_EQ(ScriptDaysBetween(day(2024, 3, 10), day(2024, 3, 1)), 0);

    // A day that the target month lacks becomes its last day, while the time of day is kept: noon
    // on 31 January moves to noon on 29 February. Years follow the same rule, so 29 February 2024
    // plus one year is 28 February 2025.
    const TDateTime noon = day(2024, 1, 31).addDays(0.5);
    EXPECT_EQ(ScriptIncMonth(noon, 1), day(2024, 2, 29).addDays(0.5));
    EXPECT_EQ(ScriptIncMonth(day(2023, 1, 31), 1), day(2023, 2, 28));
    EXPECT_EQ(ScriptIncMonth(day(2024, 3, 31), -1), day(2024, 2, 29));
    EXPECT_EQ(ScriptIncYear(day(2024, 2, 29), 1), day(2025, 2, 28));
    EXPECT_EQ(ScriptIncYear(day(2024, 2, 29), 4), day(2028, 2, 29));
}

TEST(ScriptHostRoutinesTest, TheRuleCompilesChecksAndRuns)
{
    QString messages;
    // The check trims first, so a text of blanks and line ends counts as empty. Positions in
    // messages are line and column counted from 1: Foo starts at column 7. A script without errors
    // must also clear the messages of the check before it.
    CheckCalCycMoneyScript(u"   \r\n "_s, messages);
    EXPECT_EQ(messages, u"脚本为空!"_s);
    CheckCalCycMoneyScript(u"begin Foo; end."_s, messages);
    EXPECT_EQ(messages, u"[Error] (1:7): Unknown identifier 'Foo'\r\n"_s);
    CheckCalCycMoneyScript(u"begin FResult := CurrToStr(IncDay(0, 1) + 0.5) end."_s, messages);
    EXPECT_EQ(messages, QString());

    // The run routines do not trim: blanks reach the compiler.
    QString error;
    RunCalCycMoneyScript(u"   "_s, nullptr, nullptr, error);
    // The three blanks are passed on as they are, and the compiler reports the missing begin at
    // column 4, just behind them. Only a text of no characters at all gives the empty-script
    // message.
    EXPECT_TRUE(error.startsWith(u"[Error] (1:4): 'begin' expected"_s)) << error.toStdString();
    RunCalCycMoneyScript(QString(), nullptr, nullptr, error);
    EXPECT_EQ(error, u"脚本为空!"_s);

    TClientDataSet a;
    a.AddFieldDef(u"F_NAME"_s, ftString, 10);
    a.CreateDataSet();
    a.AppendRecord({OleVariant(u"first"_s)});
    TCalCycMoneyRule rule;
    rule.SetScriptText(
        u"begin FResult := cdsMainData.FieldByName('F_NAME').AsString + CurrToStr(12.50) end."_s);
    EXPECT_EQ(rule.Compile(), QString());
    rule.SetCdsMainData(&a);
    rule.SetCdsMainData(nullptr); // ignored: the previous one stays
    // The starting text shows that a successful run replaces the export. The result is first12.5
    // because CurrToStr drops the trailing zero of 12.50.
    QString exported = u"before"_s;
    EXPECT_EQ(rule.Run(exported), QString());
    EXPECT_EQ(exported, u"first12.5"_s);

    // A run error leaves the export as it was; nothing assigned gives an empty text.
    rule.SetScriptText(u"begin FResult := 'x'; cds.First end."_s);
    exported = u"kept"_s;
    EXPECT_EQ(rule.Run(exported), u"[Runtime Error] (1:23): Data set is nil"_s);
    EXPECT_EQ(exported, u"kept"_s);
    rule.SetScriptText(u"begin end."_s);
    EXPECT_EQ(rule.Run(exported), QString());
    EXPECT_EQ(exported, QString());

    // A script's MsgBox waits on the user-interface thread only.
    RecordingMessageBox boxes;
    rule.SetScriptText(u"begin MsgBox('提成已算好') end."_s);
    EXPECT_EQ(rule.Run(exported), QString());
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.lastText(), u"提成已算好"_s);
    // Run on another thread, the same script ends without an error and shows nothing, so the count
    // stays at 1. The join makes sure the run is over before the count is read.
    std::thread([&] { EXPECT_EQ(rule.Run(exported), QString()); }).join();
    EXPECT_EQ(boxes.shown().size(), 1);
}

TEST_F(ScriptHostTest, LadderCorpusRowByRowAndThroughTheReport)
{
    const QStringList names = corpus(u"ladder-"_s);
    ASSERT_GE(names.size(), 4);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QString script = corpusFile(name, u".pas"_s);
        QStringList expected = corpusFile(name, u".expected"_s).split(u'\n', Qt::SkipEmptyParts);

        // Row by row through the unit routines, with the server's parameter rows.
        TClientDataSet parameters(u"cdsCalMoneyParameterList"_s);
        // The parameter rows are fetched anew for each script, so values left by the previous
        // script cannot influence this one.
        parameters.SetData(TCalMoneyRuleClient().GetParameterListData());
        parameters.Open();
        QStringList rows;
        QStringList errors;
        for (report.First(); !report.Eof(); report.Next()) {
            // The order matters because all rows share one parameter dataset: fill it from the
            // current report row, run the script on it, then copy the results back before the next
            // row overwrites them.
            FillLadderDeductParameters(report, parameters, u"足疗"_s, 0, Currency(3000));
            QString error;
            RunCalCycMoneyScript(script, &parameters, &report, error);
            StoreLadderDeductResults(parameters, report, u"足疗"_s);
            // An entry is added even when there is no error, which keeps the list index equal to
            // the row index for the comparisons below.
            errors << error;
        }
        const QStringList columns = ladderColumns(report);
        for (int k = 0; k < columns.size(); ++k)
            rows << (errors[k].isEmpty() ? columns[k] : columns[k] + u' ' + errors[k]);
        EXPECT_EQ(rows, expected);

        // The same script as the shop's, through the report's driver on the server.
        // A row whose run failed gets no ladder values there: it keeps what it held.
        storeScripts(script, QString());
        // Clears the results of the row-by-row pass. Otherwise the columns would already hold the
        // expected values and the driver could pass without computing anything.
        fillReport(report);
        const QStringList before = ladderColumns(report);
        SetLadderDeductEvaluator(nullptr);
        InstallCalCycMoneyScripts();
        RecordingMessageBox boxes;
        CalcLadderDeduct(report, types, u"'001'"_s);
        // An expected line may end in an error text after its three words. For a row that ran, the
        // first three words are compared; for a failed row the expectation is its line from before
        // the driver ran, since the driver stores nothing for it.
        for (int k = 0; k < expected.size(); ++k)
            expected[k] =
                errors.value(k).isEmpty() ? expected[k].section(u' ', 0, 2) : before.value(k);
        EXPECT_EQ(ladderColumns(report), expected);
        const bool failed = !errors.join(QString()).isEmpty();
        // The driver gathers its errors into one box for the whole report and shows none when
        // every row succeeds. In the scripts that do fail, A03 must be named alone in front of its
        // runtime error.
        ASSERT_EQ(boxes.shown().size(), failed ? 1 : 0);
        if (failed) {
            EXPECT_TRUE(boxes.lastText().contains(u"工号 A03: [Runtime Error]"_s))
                << boxes.lastText().toStdString();
        }
        fillReport(report);
    }
    restoreDemoScripts();
}

TEST_F(ScriptHostTest, MessageCorpusAndTheHandOverText)
{
    TClientDataSet mainData(u"cdsReport"_s);
    TClientDataSet consume(u"cdsConsume"_s);
    fillConsume(mainData, consume);
    const QStringList names = corpus(u"message-"_s);
    ASSERT_GE(names.size(), 3);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        storeScripts(u"begin end."_s, corpusFile(name, u".pas"_s));
        QString error;
        // The old text must be replaced by the script's result, even when that result is empty.
        QString text = u"stale"_s;
        RunMsgFunctionScript(&mainData, &consume, error, text);
        EXPECT_EQ(error, QString());
        EXPECT_EQ(text, corpusFile(name, u".expected"_s));
        const QString sms = HandOverSmsText(&mainData, &consume, [] { return u"默认交班短信"_s; });
        // An empty result counts as no message, so the callback's default text is sent in its
        // place.
        EXPECT_EQ(sms, text.isEmpty() ? u"默认交班短信"_s : text);
    }
    // A script that fails sends the default message; a shop without one too.
    storeScripts(
        u"begin end."_s,
        u"begin FResult := 'x'; FResult := cdsConsume.FieldByName('F_NONE').AsString end."_s);
    EXPECT_EQ(HandOverSmsText(&mainData, &consume, [] { return u"默认"_s; }), u"默认"_s);
    storeScripts(u"begin end."_s, QString());
    QString error;
    QString text;
    RunMsgFunctionScript(&mainData, &consume, error, text);
    EXPECT_EQ(error, u"脚本为空!"_s);
    restoreDemoScripts();
}

TEST_F(ScriptHostTest, TheDemoShopsScriptsFillTheLadderColumnsAndTheHandOverText)
{
    InstallCalCycMoneyScripts();
    RecordingMessageBox boxes;
    // No script is stored here: the test relies on the demo scripts being in the shop's row, which
    // is why the other tests restore them.
    CalcLadderDeduct(report, types, u"'001'"_s);
    EXPECT_EQ(ladderColumns(report),
              corpusFile(u"ladder-clock-tiers"_s, u".expected"_s).split(u'\n', Qt::SkipEmptyParts));
    EXPECT_TRUE(boxes.shown().isEmpty());

    // The hand-over's datasets as the business report loads them: its figures, and the
    // category table of one row per shop with item|qualifier|measure columns.
    TClientDataSet mainData(u"cdsReport"_s);
    mainData.AddFieldDef(u"F_ShopName"_s, ftString, 40);
    mainData.AddFieldDef(u"F_NORMAL"_s, ftCurrency);
    mainData.AddFieldDef(u"F_TAKINGAMOUNT"_s, ftInteger);
    mainData.CreateDataSet();
    // The two figures differ on purpose of the check: the expected 3280.50 can come from F_NORMAL
    // but not from F_TAKINGAMOUNT, which is 12. The shops' amounts below, 1960.00 and 1320.50, add
    // up to the same total.
    mainData.AppendRecord(
        {OleVariant(u"悦心总店"_s), OleVariant(Currency::fromRaw(32805000)), OleVariant(12)});
    TClientDataSet consume(u"cdsConsume"_s);
    consume.AddFieldDef(u"店名"_s, ftString, 40);
    consume.AddFieldDef(u"合计|合计|金额"_s, ftCurrency);
    consume.CreateDataSet();
    consume.AppendRecord({OleVariant(u"悦心总店"_s), OleVariant(Currency(1960))});
    consume.AppendRecord({OleVariant(u"悦心分店"_s), OleVariant(Currency::fromRaw(13205000))});
    // The default is empty here, so falling back to it could not produce the expected text.
    EXPECT_EQ(HandOverSmsText(&mainData, &consume, [] { return QString(); }),
              u"交班提示: 悦心总店 实收3280.50元, 悦心总店消费1960.00, 悦心分店消费1320.50, "
              u"合计3280.50"_s);
}

// A parameter linked to a column the report lacks is named, and the rows are computed with it
// at 0; the category filter comes off even when the driver refuses the script.
TEST_F(ScriptHostTest, TheLadderNamesAParameterWhoseColumnIsMissing)
{
    InstallCalCycMoneyScripts();
    // What the rows come to when their turns are 0.
    for (report.First(); !report.Eof(); report.Next()) {
        report.Edit();
        report.FieldByName(u"足疗轮钟数")->SetAsCurrency(Currency());
        report.Post();
    }
    {
        // The recorder lives only in this block, so the check for the later run starts with its
        // own count.
        RecordingMessageBox boxes;
        CalcLadderDeduct(report, types, u"'001'"_s);
        ASSERT_TRUE(boxes.shown().isEmpty());
    }
    const QStringList expected = ladderColumns(report);
    // Guards the comparison below: if the first worker's total were 0 here, equal columns would
    // prove little about the calculation.
    ASSERT_NE(expected[0].section(u' ', 2), u"0"_s);

    // Rebuilds the report without the turns column and with empty results, so the values compared
    // next come from the second run.
    fillReport(report, false);
    RecordingMessageBox boxes;
    CalcLadderDeduct(report, types, u"'001'"_s);
    EXPECT_EQ(ladderColumns(report), expected);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_TRUE(boxes.lastText().contains(u"工号 A01,A02,A03: 阶梯提成参数关联的列在报表中不存在: "
                                          u"[轮钟数]→[足疗轮钟数]"_s))
        << boxes.lastText().toStdString();
    EXPECT_FALSE(types.Filtered());

    storeScripts(u"begin if VarServiceType = 1 then ; end."_s, demoMessage);
    // A separate recorder counts the refusal alone, apart from the missing-column message already
    // held in boxes.
    RecordingMessageBox refused;
    CalcLadderDeduct(report, types, u"'001'"_s);
    EXPECT_EQ(refused.shown().size(), 1);
    EXPECT_FALSE(types.Filtered());
    EXPECT_TRUE(types.Filter().isEmpty());
    restoreDemoScripts();
}

// The station's time budgets: a row's run ends at its own limit, the report's rows together at
// the report's, and the rows left after it keep what they held.
TEST_F(ScriptHostTest, AScriptThatNeverEndsCannotHangTheReport)
{
    const QString ini = TAppInfo::ExecutableFolder() + u"System.ini"_s;
    // The test's own settings beside its program, gone again whatever the test's end.
    struct Remove
    {
        QString file;
        ~Remove() { QFile::remove(file); }
    } const remove{ini};
    {
        // The block closes the file, and so writes it out in full, before the limits are read from
        // it.
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Script]\nRowTimeLimitMs=100\nReportTimeLimitMs=250\n");
    }
    EXPECT_EQ(ScriptTimeLimits().RowMs, 100);
    EXPECT_EQ(ScriptTimeLimits().ReportMs, 250);
    storeScripts(u"begin\n  while True do ;\nend."_s, demoMessage);
    InstallCalCycMoneyScripts();
    RecordingMessageBox boxes;
    const auto start = std::chrono::steady_clock::now();
    CalcLadderDeduct(report, types, u"'001'"_s);
    const auto took = std::chrono::steady_clock::now() - start;
    // Removed already here, not just by the guard, because the last two checks expect the default
    // limits of 2000 and 5000 once the file is gone. They also show that the settings are read
    // again on each call.
    QFile::remove(ini);
    restoreDemoScripts();
    // The bound is well above the 250 ms budget to leave room for the server calls and a slow
    // machine, yet an endless loop could not meet it.
    EXPECT_LT(took, std::chrono::milliseconds(1500));
    ASSERT_EQ(boxes.shown().size(), 1);
    const QString text = boxes.lastText();
    // Every row is named under a time limit at the loop's line: the first rows under their
    // own 100 ms, the last under the report's 250 ms.
    for (const QString& worker : {u"A01"_s, u"A02"_s, u"A03"_s}) {
        const qsizetype at = text.indexOf(worker);
        ASSERT_GE(at, 0) << text.toStdString();
        // Cuts from the worker's number to the end of its line, so the check works whether workers
        // with the same error share a line or have one each.
        const QString line = text.mid(at).section(u"\r\n"_s, 0, 0);
        EXPECT_TRUE(line.contains(u"[Runtime Error] (2:3): Time limit of "_s))
            << text.toStdString();
    }
    EXPECT_TRUE(text.contains(u"Time limit of 100 ms exceeded"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"Time limit of 250 ms exceeded"_s)) << text.toStdString();
    EXPECT_EQ(ScriptTimeLimits().RowMs, 2000);
    EXPECT_EQ(ScriptTimeLimits().ReportMs, 5000);
}

// Locate in a loop over 200,000 report rows through the host ends within the row's budget.
TEST(ScriptHostBudgetTest, LocateOverALargeReportEndsWithinTheRowBudget)
{
    TClientDataSet rows(u"cdsMain"_s);
    rows.AddFieldDef(u"工号"_s, ftString, 10);
    rows.AddFieldDef(u"足疗业绩"_s, ftCurrency);
    rows.CreateDataSet();
    for (int i = 0; i < 200000; ++i)
        rows.AppendRecord({OleVariant(u"W%1"_s.arg(i)), OleVariant(Currency(i))});
    QString error;
    const auto start = std::chrono::steady_clock::now();
    // No row holds 'none', so no search can stop early at a match, and the loop count is far too
    // high to finish. The row budget is 300, and the largest possible time point keeps the
    // report's deadline out of play.
    RunCalCycMoneyScript(u"var i: Integer;\nbegin\n  for i := 1 to 100000000 do\n"
                         u"    cdsMainData.Locate('工号', 'none', []);\nend."_s,
                         nullptr, &rows, error, 300, std::chrono::steady_clock::time_point::max(),
                         0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500));
    EXPECT_TRUE(error.startsWith(u"[Runtime Error] (4:5): "_s)) << error.toStdString();
    EXPECT_TRUE(error.endsWith(u" exceeded"_s)) << error.toStdString();
}

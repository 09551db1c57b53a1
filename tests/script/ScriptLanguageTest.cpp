/*
 * Feeds small Pascal-style script sources to the script compiler and runner and checks the text
 * they leave behind or the exact error they end with. Most tests go through run(), which builds an
 * environment, compiles the source, attaches an optional data set, executes under given budgets
 * and hands back the final FResult with the error text. Tables of sources cover language
 * semantics, compile messages and budget limits, while larger scripts are put together in loops to
 * reach the nesting, length and time limits. The data set tests share one TClientDataSet between
 * C++ and script, so what an earlier script changed is still there for the next check.
 */
#include "Script.h"
#include "ScriptDateLibrary.h"

#include "dataset/ClientDataSet.h"

#include <chrono>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// Failures show the texts themselves.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace script_language_test {

// After a compile failure result stays empty. After a run error it still holds whatever FResult
// contained when the run stopped, so a test can check what a failing script managed to write.
struct Outcome
{
    QString result;
    QString error; // compile messages or the run error
};

// Runs a script with a text variable FResult and a data set variable cds.
Outcome run(const QString& source, TClientDataSet* cds = nullptr,
            const script::Budgets& budgets = {})
{
    // A fresh environment per call keeps one script's names away from the next. Names have to be
    // registered before compile(), because an identifier the compiler does not know is a compile
    // error and not a run error.
    script::Environment env;
    script::registerDateLibrary(env);
    env.addVariable(u"FResult"_s, u"String"_s);
    env.addVariable(u"cds"_s, u"TDATASET"_s);
    const script::CompileResult compiled = script::compile(env, source);
    // A missing program is what marks a failed compile. Several messages would be joined by
    // newlines, so a test that compares the error for equality also demands that exactly one
    // message was produced.
    if (!compiled.program)
        return {{}, compiled.messages.join(u"\n"_s)};
    script::Run r(compiled.program, budgets);
    // cds may be null here. The name still compiles because it was declared above, and a script
    // that then uses it is expected to end with "Data set is nil".
    r.setDataSet(u"cds"_s, cds);
    Outcome out;
    out.error = r.execute();
    // Read after execute() whether or not the run failed; the budget tests rely on this to see
    // that a handler inside the script did not get to write its mark.
    out.result = r.stringValue(u"FResult"_s);
    return out;
}

// The members point at string literals, which live for the whole program, so tables can be built
// inline without owning text. Sources are UTF-16 because some contain Chinese characters that must
// count as single characters.
struct Case
{
    const char* name;
    const char16_t* source;
    const char16_t* expected;
};

void runCases(const std::vector<Case>& cases)
{
    // EXPECT rather than ASSERT lets the loop go on after a failing row, so one run reports every
    // broken case by name. The error is compared first, which puts a compile message ahead of the
    // wrong result it caused.
    for (const Case& c : cases) {
        const Outcome out = run(QString::fromUtf16(c.source));
        EXPECT_EQ(out.error, QString()) << c.name;
        EXPECT_EQ(out.result, QString::fromUtf16(c.expected)) << c.name;
    }
}

} // namespace script_language_test

using namespace script_language_test;

TEST(ScriptLanguageTest, ExpressionsFollowPascalPrecedenceAndTypes)
{
    // Results are concatenated, so an expected text has to be read piecewise. "31-3" is 7 div 2 =
    // 3, 7 mod 2 = 1 and -7 div 2 = -3, which shows division truncating toward zero. The bit case
    // sums 2 + 7 + 4 + 16 + 8 = 37. In "short circuit" i is 0, so evaluating the right side of the
    // "and" would divide by zero and turn the case into a run error. 255 + 1 stored in a Byte
    // gives 0, and 65537 stored in a Word gives 1.
    runCases({
        {"precedence", u"begin FResult := IntToStr(2 + 3 * 4) + ',' + IntToStr((2 + 3) * 4) end.",
         u"14,20"},
        {"div mod",
         u"begin FResult := IntToStr(7 div 2) + IntToStr(7 mod 2) + IntToStr(-7 div 2) end.",
         u"31-3"},
        {"slash is real", u"begin FResult := FloatToStr(7 / 2) + ' ' + FloatToStr(1 / 3) end.",
         u"3.5 0.333333333333333"},
        {"booleans",
         u"var b: Boolean; begin b := (1 < 2) and not (3 = 4) or False;"
         u" if b then FResult := 'yes' else FResult := 'no' end.",
         u"yes"},
        {"short circuit",
         u"var i: Integer; begin i := 0;"
         u" if (i <> 0) and (10 div i > 1) then FResult := 'x' else FResult := 'ok' end.",
         u"ok"},
        {"bit operations",
         u"begin FResult := IntToStr((6 and 3) + (6 or 1) + (6 xor 2) + (1 shl 4) + (32 shr 2)) "
         u"end.",
         u"37"},
        {"integers wrap to their size",
         u"var b: Byte; w: Word; begin b := 255; b := b + 1; w := 65535 + 2;"
         u" FResult := IntToStr(b) + ',' + IntToStr(w) end.",
         u"0,1"},
        {"set membership",
         u"var c: Char; i: Integer; begin c := 'k'; i := 7;"
         u" if (c in ['a'..'z']) and (i in [1, 5..9]) and not (i in [8]) then FResult := 'in' end.",
         u"in"},
        {"comparisons of texts",
         u"begin if ('abc' < 'abd') and ('a' = 'a') and ('B' <> 'b') then FResult := 'ok' end.",
         u"ok"},
        {"typed constants and casts",
         u"const N = 10 * 2; Rate: Currency = 0.15; Hello = 'Hi';"
         u" begin FResult := IntToStr(N) + FloatToStr(Rate) + Hello + IntToStr(Ord('A')) + Chr(66) "
         u"+ IntToStr(Integer('C')) end.",
         u"200.15Hi65B67"},
        {"case insensitive names and comments",
         u"program Test; { block } (* other *) // line\n"
         u"VAR X: INTEGER; BEGIN x := 1; fresult := inttostr(X) END.",
         u"1"},
    });
}

// Currency carries four decimals and must not pass through binary floating point on the way: 0.1 *
// 3 added a thousand times has to be exactly 300, where a sum of doubles would drift. The second
// case asks the same when both factors are literals and just the target is an amount.
TEST(ScriptLanguageTest, AmountsStayExact)
{
    // Two rounding rules meet in this table. Round() takes halves to the even neighbour, so 2.5
    // gives 2 and 3.5 gives 4, while FormatFloat takes 1234567.25 at one decimal up to .3 where
    // half-to-even would give .2. "24-230.751.5" reads as 2, 4, -2, 3, 0.75 and 1.5. Dividing 10
    // by 3 keeps four decimals, hence 3.3333.
    runCases({
        {"0.1 times 3 summed a thousand times",
         u"var c, x: Currency; i: Integer; begin x := 0.1;"
         u" for i := 1 to 1000 do c := c + x * 3; FResult := FloatToStr(c) end.",
         u"300"},
        {"literal amounts",
         u"var c: Currency; i: Integer; begin for i := 1 to 1000 do c := c + 0.1 * 3;"
         u" FResult := FloatToStr(c) end.",
         u"300"},
        {"rate literal beside an amount",
         u"var c: Currency; begin c := 1234.56; c := c * 0.15; FResult := FloatToStr(c) end.",
         u"185.184"},
        {"amount division rounds once",
         u"var c: Currency; begin c := 10; FResult := FloatToStr(c / 3) end.", u"3.3333"},
        {"amount comparison with a literal",
         u"var c: Currency; begin c := 100.05;"
         u" if c > 100.04 then FResult := 'more' end.",
         u"more"},
        {"round half to even",
         u"begin FResult := IntToStr(Round(2.5)) + IntToStr(Round(3.5)) + IntToStr(Trunc(-2.7))"
         u" + FloatToStr(Int(3.75)) + FloatToStr(Frac(3.75)) + FloatToStr(Abs(-1.5)) end.",
         u"24-230.751.5"},
        {"FormatFloat on amounts",
         u"var c: Currency; begin c := 1234.5;"
         u" FResult := FormatFloat('0.00', c) + '|' + FormatFloat('#,##0.0', 1234567.25) end.",
         u"1234.50|1,234,567.3"},
    });
}

// Positions in texts count from 1: Copy(s, 7, 5) of 'Hello World' is 'World', Pos finds it at 7,
// and s[1] is 'H'. Delete(s, 2, 3) turns 'abcdef' into 'aef', and inserting 'XY' at 2 then gives
// 'aXYef'.
TEST(ScriptLanguageTest, TextsAndTheirRoutines)
{
    // Two rows guard against shortcuts in evaluation. An amount of 2.675 formats as 2.68, whereas
    // the nearest double lies just below 2.675 and would give 2.67. In FResult + Tail the left
    // operand has to be taken before Tail overwrites FResult, so the result is 'old!'; appending
    // in place after the call would yield 'changed!'.
    runCases({
        {"quotes and character codes", u"begin FResult := 'it''s'#13#10'ok' end.", u"it's\r\nok"},
        {"copy pos length",
         u"var s: string; begin s := 'Hello World';"
         u" FResult := Copy(s, 7, 5) + IntToStr(Pos('World', s)) + IntToStr(Length(s)) + s[1] end.",
         u"World711H"},
        {"delete insert",
         u"var s: string; begin s := 'abcdef'; Delete(s, 2, 3); Insert('XY', s, 2); FResult := s "
         u"end.",
         u"aXYef"},
        {"case and trim",
         u"begin FResult := UpperCase('abc中') + LowerCase('DEF') + '[' + Trim('  x  ') + ']' end.",
         u"ABC中def[x]"},
        {"char assignment", u"var s: string; begin s := 'abc'; s[2] := 'X'; FResult := s end.",
         u"aXc"},
        {"conversions",
         u"begin FResult := IntToStr(StrToInt(' 42 ') + StrToIntDef('x', 7)) + "
         u"FloatToStr(StrToFloat('2.5')) end.",
         u"492.5"},
        {"format",
         u"begin FResult := Format('%d|%5d|%-4s|%.2f|%s|%x|%n|%.3d|%%', "
         u"[7, 42, 'ab', 3.14159, '中文', 255, 1234567.891, 5]) end.",
         u"7|   42|ab  |3.14|中文|FF|1,234,567.89|005|%"},
        {"format keeps amounts exact",
         u"var c: Currency; begin c := 2.675; FResult := Format('%.2f', [c]) end.", u"2.68"},
        {"a call in an appended tail sees the text before it",
         u"function Tail: string; begin FResult := 'changed'; Result := '!'; end;"
         u" begin FResult := 'old'; FResult := FResult + Tail end.",
         u"old!"},
        {"building a text in a loop",
         u"var i: Integer; begin for i := 1 to 3 do FResult := FResult + IntToStr(i) + ';' end.",
         u"1;2;3;"},
    });
}

// Traces for the denser rows: in the case statement 0 gives 'z', 1 to 5 and 7 give 's', 10 has an
// empty branch and adds nothing, and the rest fall to else. The loop row sums the odd numbers 1 to
// 9 to 25, then takes off 5 until the value is below zero, ending at -5. Fact(20) is the largest
// factorial that fits an Int64.
TEST(ScriptLanguageTest, StatementsAndRoutines)
{
    // Static arrays are copied on assignment: b[1] := 99 leaves a[1] at 1, so the squares still
    // sum to 14. Growing d from 2 to 3 elements must keep the first two, and m[1, 0] and m[1][1]
    // address the same array, giving 5 + 6 = 11. In the exception row, finally writes 'f' before
    // the outer handler adds 'e', and a bare raise passes the exception on to the next handler.
    // DayOfWeek counts Sunday as 1, so Thursday 29 February 2024 is 5.
    runCases({
        {"case with ranges and else",
         u"var i: Integer; begin for i := 0 to 12 do case i of 0: FResult := FResult + 'z'; 1..5, "
         u"7: FResult := FResult + 's';"
         u" 10: ; else FResult := FResult + 'e'; end; end.",
         u"zssssseseeee"},
        {"case on texts",
         u"var s: string; begin s := '足疗'; case s of 'SPA': FResult := '1'; '足疗': FResult := "
         u"'2'; end end.",
         u"2"},
        {"loops break continue",
         u"var i, n: Integer; begin i := 0; n := 0;"
         u" while True do begin Inc(i); if i > 10 then Break; if i mod 2 = 0 then Continue; n := n "
         u"+ i; end;"
         u" repeat Dec(n, 5) until n < 0; for i := 3 downto 1 do FResult := FResult + IntToStr(i);"
         u" FResult := FResult + IntToStr(n) end.",
         u"321-5"},
        {"var and const parameters, recursion",
         u"function Fact(n: Integer): Int64; begin if n <= 1 then Result := 1 else Result := n * "
         u"Fact(n - 1); end;\n"
         u"procedure Twice(var x: Integer; const by: Integer); begin x := x * by; end;\n"
         u"var v: Integer; begin v := 21; Twice(v, 2); FResult := IntToStr(v) + ',' + "
         u"IntToStr(Fact(20)) end.",
         u"42,2432902008176640000"},
        {"function name as result, exit with a value, forward",
         u"function Half(x: Integer): Integer; forward;\n"
         u"function Sign(x: Integer): Integer; begin if x < 0 then Exit(-1); Sign := Half(2); "
         u"end;\n"
         u"function Half(x: Integer): Integer; begin Result := x div 2; end;\n"
         u"begin FResult := IntToStr(Sign(-5)) + IntToStr(Sign(5)) end.",
         u"-11"},
        {"locals are fresh on every call",
         u"function Count: Integer; var n: Integer; begin n := n + 1; Result := n; end;\n"
         u"begin FResult := IntToStr(Count) + IntToStr(Count()) end.",
         u"11"},
        {"static and dynamic arrays",
         u"var a: array[1..3] of Integer; d: array of string; m: array[0..1, 0..1] of Integer;"
         u" b: array[1..3] of Integer; i: Integer;"
         u" begin for i := Low(a) to High(a) do a[i] := i * i; b := a; b[1] := 99;"
         u" SetLength(d, 2); d[0] := 'x'; d[1] := 'y'; SetLength(d, 3); d[2] := 'z'; m[1, 0] := 5; "
         u"m[1][1] := 6;"
         u" FResult := IntToStr(a[1] + a[2] + a[3]) + d[0] + d[1] + d[2] + IntToStr(Length(d))"
         u" + IntToStr(m[1, 0] + m[1, 1]) + IntToStr(b[1]) end.",
         u"14xyz31199"},
        {"array element passed by var",
         u"var a: array of Integer; procedure Bump(var x: Integer); begin x := x + 1; end;"
         u" begin SetLength(a, 2); Bump(a[1]); Bump(a[1]); FResult := IntToStr(a[1]) end.",
         u"2"},
        {"try except finally and raise",
         u"var i: Integer; begin i := 0;"
         u" try try i := 10 div i; finally FResult := 'f'; end; except FResult := FResult + 'e'; "
         u"end;"
         u" try raise Exception.Create('mine'); except FResult := FResult + 'r'; end;"
         u" try try raise Exception.Create('x'); except raise; end; except FResult := FResult + "
         u"'again'; end; end.",
         u"feragain"},
        {"variants",
         u"var v: Variant; begin v := 5; v := v + 1; FResult := v;"
         u" v := Null; if VarIsNull(v) then FResult := FResult + 'null'; v := 'a'; FResult := "
         u"FResult + v end.",
         u"6nulla"},
        {"dates",
         u"var d: TDateTime; y, m, dd: Word; begin d := EncodeDate(2024, 2, 29) + EncodeTime(13, "
         u"5, 0, 0);"
         u" DecodeDate(d, y, m, dd); FResult := IntToStr(y * 10000 + m * 100 + dd) + ' ' + "
         u"FormatDateTime('yyyy-mm-dd hh:nn', d)"
         u" + ' ' + IntToStr(DayOfWeek(d)) + ' ' + DateToStr(StrToDate('2024-3-5')) + ' ' + "
         u"IntToStr(DateTimeToUnix(EncodeDate(1970, 1, 2)))"
         u" + ' ' + DateToStr(UnixToDateTime(0)); if not TryEncodeDate(2023, 2, 29, d) then "
         u"FResult := FResult + ' no' end.",
         u"20240229 2024-02-29 13:05 5 2024-03-05 86400 1970-01-01 no"},
    });
}

// Positions are line and column, both counted from 1. They point at the offending part and not at
// the start of the statement: in "i := 'a'" column 28 is the literal. For "begin end", nine
// characters long, the missing '.' is reported at column 10, just past the end.
TEST(ScriptLanguageTest, CompileErrorsNameThePlaceAndTheConstruct)
{
    struct ErrorCase
    {
        const char16_t* source;
        const char16_t* message;
    };
    // Routines that would reach the operating system are expected to fail at compile time as
    // unknown identifiers, so a script naming one does not start at all. A one-character literal
    // has type Char, which is why the mismatch message for 'a' names 'Char' and not a string type.
    const ErrorCase cases[] = {
        {u"begin\n  Foo;\nend.", u"[Error] (2:3): Unknown identifier 'Foo'"},
        {u"begin DeleteFile('a.txt') end.", u"[Error] (1:7): Unknown identifier 'DeleteFile'"},
        {u"begin Exec('rm -rf /') end.", u"[Error] (1:7): Unknown identifier 'Exec'"},
        {u"begin FResult := GetEnvironmentVariable('PATH') end.",
         u"[Error] (1:18): Unknown identifier 'GetEnvironmentVariable'"},
        {u"begin SetSystemTime(1) end.", u"[Error] (1:7): Unknown identifier 'SetSystemTime'"},
        {u"begin with cds do First; end.",
         u"[Error] (1:7): 'with' is not supported by the script language"},
        {u"type TA = record x: Integer; end; begin end.",
         u"[Error] (1:1): 'type' is not supported by the script language"},
        {u"var i: Integer; begin i := 'a' end.",
         u"[Error] (1:28): Incompatible types: 'Integer' and 'Char'"},
        {u"var i: Integer; begin i := 1.5 end.",
         u"[Error] (1:28): Incompatible types: 'Integer' and 'Double'"},
        {u"begin FResult := 'a' FResult := 'b' end.",
         u"[Error] (1:22): ';' expected but 'FResult' found"},
        {u"begin Break end.", u"[Error] (1:7): BREAK or CONTINUE outside of loop"},
        {u"begin FResult := 'abc end.", u"[Error] (1:18): Unterminated string"},
        {u"begin FResult := IntToStr(1, 2) end.", u"[Error] (1:30): Too many actual parameters"},
        {u"begin cds.Eof := True end.",
         u"[Error] (1:7): Cannot assign to a read-only property 'Eof'"},
        {u"begin try except on E: Exception do ; end end.",
         u"[Error] (1:18): 'on ... do' is not supported by the script language"},
        {u"begin end", u"[Error] (1:10): '.' expected but end of file found"},
        {u"procedure P; forward; begin end.",
         u"[Error] (1:11): Unsatisfied forward declaration: 'P'"},
        {u"procedure P; begin P := 1; end; begin end.",
         u"[Error] (1:20): Left side cannot be assigned to"},
    };
    // The rows have no name, so the source itself is printed to identify a failure. Equality, not
    // containment, means a follow-up message after the first error would fail the row.
    for (const ErrorCase& c : cases)
        EXPECT_EQ(run(QString::fromUtf16(c.source)).error, QString::fromUtf16(c.message))
            << QString::fromUtf16(c.source).toStdString();

    // 5000 brackets on each side: balanced and otherwise valid, so the depth is the sole reason to
    // refuse it. The compiler must stop with a message instead of exhausting its own stack.
    const QString deep =
        u"begin FResult := "_s + QString(5000, u'(') + u"'x'"_s + QString(5000, u')') + u" end."_s;
    EXPECT_TRUE(run(deep).error.contains(u"Nesting too deep"_s));
    // A long sum has no brackets at all, yet it is refused too, under a different message.
    // Limiting bracket depth alone would not catch this form.
    QString chain = u"var i: Integer; begin i := i"_s;
    for (int k = 0; k < 5000; ++k)
        chain += u" + 1"_s;
    EXPECT_TRUE(run(chain + u" end."_s).error.contains(u"Expression too complex"_s));
    // One blank more than the maximum length, so the size limit has to be reported rather than a
    // syntax error for the empty program.
    EXPECT_TRUE(
        run(QString(script::kMaxSourceLength + 1, u' ')).error.contains(u"Script too long"_s));
}

TEST(ScriptLanguageTest, HostileScriptsEndWithinTheirBudgets)
{
    // Just the step budget is lowered. The limits on call depth, text length and array size that
    // appear in the messages below are therefore the defaults.
    script::Budgets small;
    small.steps = 100000;
    struct HostileCase
    {
        const char16_t* source;
        const char16_t* error;
    };
    // The doubling text goes from 1 to 1048576 characters in 20 rounds, and the next round passes
    // the limit. The two arrays of 600000 elements each fit alone but make 1200000 together, so
    // the array budget is shared across a run. Adding 1 to the largest Int64 is an error, unlike
    // the wrapping of Byte and Word. Run errors give the start of the running statement: the
    // division by zero is placed at (4:3), where "i := 5 div i" begins.
    const HostileCase cases[] = {
        {u"begin while True do ; end.", u"[Runtime Error] (1:7): Step limit of 100000 exceeded"},
        {u"begin repeat FResult := 'x' until False end.", u"Step limit of 100000 exceeded"},
        // A step error cannot be caught by the script itself.
        {u"begin try while True do ; except FResult := 'caught'; end; end.",
         u"Step limit of 100000 exceeded"},
        {u"procedure R; begin R; end; begin R end.", u"Call depth limit of 256 exceeded"},
        {u"function F(n: Integer): Integer; begin Result := F(n + 1) + 1; end; begin F(0) end.",
         u"Call depth limit of 256 exceeded"},
        {u"var s: string; begin s := 'x'; while True do s := s + s; end.",
         u"String length limit of 1048576 characters exceeded"},
        {u"var s: string; begin SetLength(s, 5000000) end.",
         u"String length limit of 1048576 characters exceeded"},
        {u"var a: array of Integer; begin SetLength(a, 2000000) end.",
         u"Array size limit of 1000000 elements exceeded"},
        {u"var a, b: array of Integer; begin SetLength(a, 600000); SetLength(b, 600000) end.",
         u"Array size limit of 1000000 elements exceeded"},
        {u"var i: Integer;\nbegin\n  i := 0;\n  i := 5 div i;\nend.",
         u"[Runtime Error] (4:3): Division by zero"},
        {u"begin cds.First end.", u"[Runtime Error] (1:7): Data set is nil"},
        {u"begin FResult := cds.FieldByName('x').AsString end.", u"Data set is nil"},
        {u"begin raise Exception.Create('余额不足') end.", u"[Runtime Error] (1:7): 余额不足"},
        {u"var v: Variant; i: Integer; begin v := Null; i := v end.",
         u"Could not convert variant of type (Null) into type (Integer)"},
        {u"var a: array[1..3] of Integer; i: Integer; begin i := 4; a[i] := 1 end.",
         u"Index 4 out of bounds"},
        {u"begin FResult := IntToStr(StrToInt('abc')) end.", u"'abc' is not a valid integer value"},
        {u"var i: Int64; begin i := 9223372036854775807; i := i + 1 end.", u"Integer overflow"},
    };
    for (const HostileCase& c : cases) {
        const Outcome out = run(QString::fromUtf16(c.source), nullptr, small);
        // Containment is used since some rows give the full message with its position and others
        // just the part that matters.
        EXPECT_TRUE(out.error.contains(QString::fromUtf16(c.error)))
            << QString::fromUtf16(c.source).toStdString() << " -> " << out.error.toStdString();
        // Matters for the row whose endless loop sits inside try ... except: the handler there
        // would set FResult to 'caught' if a step error could be handled by the script.
        EXPECT_NE(out.result, u"caught"_s);
    }
}

// A built-in call costs steps by its work, and every run can have a clock: hostile scripts
// whose every statement is one call end within their budgets, at the line that was running.
TEST(ScriptLanguageTest, BuiltInsPayForTheirWorkAndTheClockEndsARun)
{
    using Clock = std::chrono::steady_clock;
    const QString scan = u"var s: string; i, n: Integer;\n"
                         u"begin\n"
                         u"  SetLength(s, 500000);\n"
                         u"  for i := 1 to 5000000 do n := n + Pos('x', s);\n"
                         u"end."_s;
    // timeMs serves twice: it is the time budget given to the run and the base of the elapsed time
    // the test tolerates.
    struct ClockCase
    {
        const char* name;
        qint64 steps;
        qint64 timeMs;
        const char16_t* error;
    };
    // The rows differ in which limit comes first. With ten million steps the two seconds should
    // not be used up, while 1LL << 50 is about 10^15 steps, far out of reach in 300 ms.
    const ClockCase cases[] = {
        // The default steps: each scan of half a million characters pays for what it read.
        {"steps", 10'000'000, 2000, u"[Runtime Error] (4:28): Step limit of 10000000 exceeded"},
        // Steps without end: the clock stops it.
        {"clock", 1LL << 50, 300, u"[Runtime Error] (4:28): Time limit of 300 ms exceeded"},
    };
    for (const ClockCase& c : cases) {
        script::Budgets b;
        b.steps = c.steps;
        b.timeMs = c.timeMs;
        const auto start = Clock::now();
        // The measured span covers building the environment and compiling as well as running. The
        // 1500 ms added in the check below leaves room for that and for slow machines, so the
        // clock row may take up to 1800 ms.
        const Outcome out = run(scan, nullptr, b);
        const auto took = Clock::now() - start;
        EXPECT_EQ(out.error, QString::fromUtf16(c.error)) << c.name;
        EXPECT_LT(took, std::chrono::milliseconds(c.timeMs + 1500)) << c.name;
    }

    // A deadline shared with other runs that has passed ends the next run at once.
    script::Budgets shared;
    // Already in the past by the time the script starts. deadlineMs does not cause the stop; it
    // supplies the figure in the message, which says 5000 ms although hardly any time has gone by.
    shared.deadline = Clock::now();
    shared.deadlineMs = 5000;
    EXPECT_EQ(run(u"begin\n  while True do ;\nend."_s, nullptr, shared).error,
              u"[Runtime Error] (2:3): Time limit of 5000 ms exceeded"_s);

    // Searching a data set of 200,000 rows pays for the rows it read.
    TClientDataSet ds(u"cds"_s);
    ds.AddFieldDef(u"F_NAME"_s, ftString, 20);
    ds.AddFieldDef(u"F_VALUEDEC"_s, ftCurrency);
    ds.CreateDataSet();
    // Names run from W0 to W199999, so the 'none' searched for below matches no row and a search
    // cannot finish early on a hit.
    for (int i = 0; i < 200000; ++i)
        ds.AppendRecord({OleVariant(u"W%1"_s.arg(i)), OleVariant(Currency(i))});
    const QString locate = u"var i: Integer;\n"
                           u"begin\n"
                           u"  for i := 1 to 1000000 do\n"
                           u"    if cds.Locate('F_NAME', 'none', []) then FResult := 'found';\n"
                           u"end."_s;
    // The budgets of both rows are reused but not their error texts. Either limit may end this
    // script first, depending on the speed of the machine, so the checks ask for a position at the
    // "if" statement and an ending in " exceeded".
    for (const ClockCase& c : cases) {
        script::Budgets b;
        b.steps = c.steps;
        b.timeMs = c.timeMs;
        const auto start = Clock::now();
        const Outcome out = run(locate, &ds, b);
        EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(c.timeMs + 1500)) << c.name;
        EXPECT_TRUE(out.error.startsWith(u"[Runtime Error] (4:5): "_s)) << out.error.toStdString();
        EXPECT_TRUE(out.error.endsWith(u" exceeded"_s)) << out.error.toStdString();
    }

    // Rows added to a data set are held to their own budget.
    script::Budgets rows;
    rows.rowsAdded = 1000;
    // The data set already holds 200000 rows, so the limit has to count what the run adds and not
    // the size of the table.
    EXPECT_TRUE(run(u"begin while True do begin cds.Append; cds.Post; end; end."_s, &ds, rows)
                    .error.contains(u"Row limit of 1000 added rows exceeded"_s));
    // 200000 + 1000: rows posted before the limit struck stay in the data set, as a failed run
    // does not undo its changes.
    EXPECT_EQ(ds.RecordCount(), 201000);

    // What the scripts of the shops do stays far inside the budgets.
    const Outcome fine = run(u"var s: string; i: Integer;\n"
                             u"begin\n"
                             u"  for i := 1 to 2000 do s := s + Copy('阶梯提成', 1, 2);\n"
                             u"  if Pos('提成', s) = 0 then FResult := IntToStr(Length(s));\n"
                             u"end."_s);
    // 2000 rounds add two characters each, 4000 in total, counted as characters and not as bytes.
    // The search for '提成' has to fail, since the loop copies just the first two characters, '阶梯'.
    EXPECT_EQ(fine.error, QString());
    EXPECT_EQ(fine.result, u"4000"_s);
}

// "if … else if …" chains of a stored script are flat: a thousand branches compile and run.
TEST(ScriptLanguageTest, AThousandBranchElseIfChainCompilesAndRuns)
{
    // i is 999, which matches the last of the branches 0 to 999, so the run has to evaluate the
    // whole chain before it writes 'b999'. A shorter walk would not show that execution copes with
    // the length too.
    QString source = u"var i: Integer;\nbegin\n  i := 999;\n  "_s;
    for (int k = 0; k < 1000; ++k)
        source += u"if i = %1 then FResult := 'b%1'\n  else "_s.arg(k);
    source += u"FResult := 'none';\nend."_s;
    const Outcome out = run(source);
    EXPECT_EQ(out.error, QString());
    EXPECT_EQ(out.result, u"b999"_s);
    // Nesting that is real is still held to its limit.
    QString nested = u"begin "_s;
    // The blocks are left unclosed, so other errors are possible; the check just asks that the
    // nesting message is among them.
    for (int k = 0; k < 1000; ++k)
        nested += u"if True then begin "_s;
    EXPECT_TRUE(run(nested).error.contains(u"Nesting too deep"_s));
    // Dangling else still binds to the nearest if.
    EXPECT_EQ(
        run(u"begin if False then if True then FResult := 'a' else FResult := 'b'; end."_s).result,
        QString());
    // The first else belongs to the inner "if False" and gives 'b'; the second, with the inner
    // statement complete, goes to the outer "if True" and is skipped. In the check before it the
    // lone else belongs to an "if" that is not reached, so FResult stays empty.
    EXPECT_EQ(run(u"begin if True then if False then FResult := 'a' else FResult := 'b' else "
                  u"FResult := 'c'; end."_s)
                  .result,
              u"b"_s);
}

TEST(ScriptLanguageTest, DataSetsThroughTheDataAccessClasses)
{
    TClientDataSet ds(u"cds"_s);
    ds.AddFieldDef(u"F_NAME"_s, ftString, 20);
    ds.AddFieldDef(u"F_VALUEDEC"_s, ftCurrency);
    ds.AddFieldDef(u"F_DAY"_s, ftDateTime);
    ds.CreateDataSet();
    // The amounts are 12, 123.45 and null. fromRaw takes ten-thousandths, so 1234500 is 123.45.
    ds.AppendRecord({OleVariant(u"VarClock"_s), OleVariant(Currency(12)), OleVariant()});
    ds.AppendRecord(
        {OleVariant(u"VarAmount"_s), OleVariant(Currency::fromRaw(1234500)), OleVariant()});
    ds.AppendRecord({OleVariant(u"VarDeduct"_s), OleVariant(), OleVariant()});

    // The null amount adds 0, making the total 135.45, and a tenth of it, 13.545, is written to
    // VarDeduct. That edit comes before the filter on purpose of the count: with 12, 123.45 and
    // 13.545, one row exceeds 100. Without options Locate respects case, so 'vardeduct' is not
    // found the second time. Once the filter is off again, the cursor is expected on the first
    // row, VarClock.
    const Outcome out = run(
        u"var total: Currency; f: TField;\n"
        u"begin\n"
        u"  cds.First;\n"
        u"  while not cds.Eof do begin total := total + cds.FieldByName('F_VALUEDEC').AsCurrency; "
        u"cds.Next; end;\n"
        u"  if cds.Locate('F_NAME', 'vardeduct', [loCaseInsensitive]) then begin\n"
        u"    cds.Edit; cds.FieldByName('F_VALUEDEC').AsCurrency := total * 0.1; cds.Post;\n"
        u"  end;\n"
        u"  if not cds.Locate('F_NAME', 'vardeduct', []) then FResult := 'case;';\n"
        u"  if cds.Locate('F_NAME', 'VarAm', [loPartialKey]) then FResult := FResult + "
        u"'partial;';\n"
        u"  f := cds.FindField('F_NONE');\n"
        u"  if f = nil then FResult := FResult + 'nil;';\n"
        u"  if VarIsNull(cds.Lookup('F_NAME', 'VarClock', 'F_DAY')) then FResult := FResult + "
        u"'null;';\n"
        u"  FResult := FResult + IntToStr(cds.RecordCount) + IntToStr(cds.FieldCount) + "
        u"cds.Fields[0].FieldName + ';';\n"
        u"  cds.Filter := 'F_VALUEDEC > 100'; cds.Filtered := True;\n"
        u"  FResult := FResult + IntToStr(cds.RecordCount) + ';'; cds.Filtered := False;\n"
        u"  FResult := FResult + cds.FieldValues['F_NAME'] + ';';\n"
        u"  cds.Last; FResult := FResult + FloatToStr(cds.FieldByName('F_VALUEDEC').AsCurrency);\n"
        u"end."_s,
        &ds);
    EXPECT_EQ(out.error, QString());
    EXPECT_EQ(out.result, u"case;partial;nil;null;33F_NAME;1;VarClock;13.545"_s);
    // Reading the last row from C++ shows that the script edited the caller's own data set and not
    // a copy.
    ds.Last();
    EXPECT_EQ(ds.FieldByName(u"F_VALUEDEC")->AsCurrency(), Currency::fromRaw(135450));

    // The data set's own refusals are run errors of the script, not crashes.
    EXPECT_TRUE(run(u"begin cds.FieldByName('F_NONE').AsString := 'x' end."_s, &ds)
                    .error.startsWith(u"[Runtime Error] (1:7)"_s));
    EXPECT_TRUE(run(u"begin cds.Filter := '((('; cds.Filtered := True end."_s, &ds)
                    .error.startsWith(u"[Runtime Error]"_s));
    // The data set has three fields, so index 9 is out of range and has to become a script error
    // before a field is touched.
    EXPECT_TRUE(run(u"begin cds.Fields[9].AsString := 'x' end."_s, &ds)
                    .error.contains(u"Field index 9 out of bounds"_s));
}

// The program is compiled once and holds no variable state; values belong to the Run. If n
// survived from one run to the next, the second round would give "x2".
TEST(ScriptLanguageTest, OneProgramServesManyRunsWithFreshVariables)
{
    script::Environment env;
    env.addVariable(u"FResult"_s, u"String"_s);
    const auto compiled = script::compile(
        env, u"var n: Integer; begin n := n + 1; FResult := FResult + IntToStr(n) end."_s);
    // ASSERT ends the test here, because the runs below would otherwise be built on a null
    // program.
    ASSERT_TRUE(compiled.program);
    for (int k = 0; k < 3; ++k) {
        script::Run r(compiled.program);
        // Host variables can be given a value between construction and execute(), and the script
        // sees it: 'x' comes from here and the 1 from n, which starts at 0.
        r.setString(u"FResult"_s, u"x"_s);
        EXPECT_EQ(r.execute(), QString());
        EXPECT_EQ(r.stringValue(u"FResult"_s), u"x1"_s);
    }
}

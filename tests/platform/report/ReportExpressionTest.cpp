/*
 * Checks the expression language of reports and the number and date patterns, mostly with tables
 * of input and expected text. parseExpression turns an expression into a tree that evaluate
 * computes with a context; parseTemplateText cuts mixed text into literal parts and parts that
 * hold such a tree. Trouble in either step is raised as EReportError. The contexts here are
 * default ones without fields, so a field name parses but does not evaluate.
 */
#include "report/ReportExpression.h"
#include "report/ReportFormat.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

using namespace Qt::StringLiterals;
using namespace report;

namespace {

QString evalText(const QString& expression)
{
    const TExprPtr e = parseExpression(expression);
    return evaluate(*e, TEvalContext()).toText();
}

// The reason an expression is refused (parsed, or also evaluated); empty when it is not.
QString refusal(const QString& expression, bool evaluateToo)
{
    try {
        if (evaluateToo)
            evalText(expression);
        else
            parseExpression(expression);
    } catch (const EReportError& e) {
        // An error without a message comes back as "?", so that an empty result keeps its one
        // meaning, accepted.
        return e.message().isEmpty() ? u"?"_s : e.message();
    }
    return QString();
}

TEST(ReportExpression, EvaluatesLiteralsOperatorsAndFunctions)
{
    // Currency has four decimals, so 1 / 3 gives 0.3333; 1 / 8 is 0.125, which the pattern 0.00
    // rounds to 0.13. With text on one side + joins, so 'a' + 'b' + 1 is ab1, while '10' = 10
    // holds. Copy counts from 1, treats a start of 0 like 1, and gives an empty text for a start
    // past the end.
    const std::pair<QString, QString> cases[] = {
        {u"1 + 2 * 3"_s, u"7"_s},
        {u"(1 + 2) * 3"_s, u"9"_s},
        {u"-2 - -3"_s, u"1"_s},
        // Decimals are Currency: exact where a double is not.
        {u"0.1 + 0.2"_s, u"0.3"_s},
        {u"1 / 3"_s, u"0.3333"_s},
        {u"2.5 * 2.5"_s, u"6.25"_s},
        {u"7 div 2"_s, u"3"_s},
        {u"7 mod 2"_s, u"1"_s},
        {u"'a' + 'b' + 1"_s, u"ab1"_s},
        {u"'it''s'"_s, u"it's"_s},
        {u"1 < 2 and not (2 < 1)"_s, u"True"_s},
        {u"'10' = 10"_s, u"True"_s},
        {u"'b' > 'a' or false"_s, u"True"_s},
        {u"IIF(1 > 2, 'x', 'y')"_s, u"y"_s},
        {u"iif(true, 'x', 1 / 0)"_s, u"x"_s}, // the branch not taken is not evaluated
        {u"Copy('abcdef', 2, 3)"_s, u"bcd"_s},
        {u"Copy('abc', 0, 2)"_s, u"ab"_s},
        {u"Copy('abc', 9, 2)"_s, u""_s},
        {u"Copy('abc', 2)"_s, u"bc"_s},
        {u"Length('结帐单')"_s, u"3"_s},
        {u"Trim('  a ') + UpperCase('b') + LowerCase('C')"_s, u"aBc"_s},
        {u"FormatFloat('0.00', 1 / 8)"_s, u"0.13"_s},
        {u"[1 + [2]]"_s, u"3"_s},
    };
    for (const auto& [expression, expected] : cases)
        EXPECT_EQ(evalText(expression), expected) << expression.toStdString();
}

TEST(ReportExpression, ParseErrorsSayWhatIsWrong)
{
    // The last two entries test limits of the parser: 200 nested brackets, and 3000 ones joined by
    // plus signs, 5999 characters in all.
    const std::pair<QString, QString> cases[] = {
        {u""_s, u"表达式为空"_s},
        {u"1 +"_s, u"表达式不完整"_s},
        {u"(1 + 2"_s, u"缺少\")\""_s},
        {u"'abc"_s, u"单引号"_s},
        {u"1 2"_s, u"多余"_s},
        {u"Foo(1)"_s, u"未知的函数Foo"_s},
        {u"IIF(1, 2)"_s, u"参数个数"_s},
        {u"1 # 2"_s, u"无法识别的字符"_s},
        {u"a."_s, u"缺少字段名"_s},
        {u"99999999999999999999"_s, u"超出范围"_s},
        {QString(200, u'(') + u'1' + QString(200, u')'), u"嵌套过深"_s},
        {QStringList(3000, u"1"_s).join(u'+'), u"过长"_s},
    };
    // Without evaluation, an error that surfaced later than parsing would leave an empty reason
    // here and fail the check.
    for (const auto& [expression, reason] : cases)
        EXPECT_TRUE(refusal(expression, false).contains(reason))
            << expression.left(40).toStdString();
}

TEST(ReportExpression, EvaluationErrorsRaiseInsteadOfGuessing)
{
    const std::pair<QString, QString> cases[] = {
        {u"1 / 0"_s, u"除数为零"_s},       {u"5 mod 0"_s, u"除数为零"_s},
        {u"'abc' * 2"_s, u"不是数字"_s},   {u"9223372036854775807 + 1"_s, u"超出范围"_s},
        {u"F_UNKNOWN"_s, u"未知的名称"_s}, {u"SUM(1)"_s, u"汇总函数"_s},
    };
    for (const auto& [expression, reason] : cases)
        EXPECT_TRUE(refusal(expression, true).contains(reason)) << expression.toStdString();
}

TEST(ReportExpression, TemplateTextSplitsLiteralsAndExpressions)
{
    // Traced: [1 + 1] becomes 2, [[ stands for a literal bracket, so [备注] remains as text, and the
    // ] inside quotes does not close the expression. The IIF condition is true and yields ].
    const TTemplateText t =
        parseTemplateText(u"合计 [1 + 1] 元 [[备注] [IIF('a]' = 'a]', ']', '')]"_s);
    QString out;
    for (const TTextPart& p : t)
        out += p.expr ? evaluate(*p.expr, TEvalContext()).toText() : p.text;
    EXPECT_EQ(out, u"合计 2 元 [备注] ]"_s);
    EXPECT_THROW(parseTemplateText(u"合计 [1 + 1"_s), EReportError);
}

// Template files come from disk and from people: whatever their text, the
// parser answers with a tree or a clean error, never a crash or a hang.
TEST(ReportExpression, MutatedInputsParseOrFailCleanly)
{
    // The seeds hold aggregates, quoted field names, nested calls and the [[ escape, so the edits
    // start close to valid syntax.
    const QStringList seeds = {
        u"[SUM([F_MONEY] * 1.5, MasterData1)]"_s,
        u"合计 [FormatFloat('#,##0.00', frDBDataSet1.\"F_GATHERING\")] 元"_s,
        u"[IIF(F_TYPE = '储值卡' and not (Page > 1), Copy(F_ID, 1, 3), '')]"_s,
        u"[FormatDateTime('yyyy-mm-dd hh:nn', Date) + ' ' + Str(TotalPages)]"_s,
        u"[[原样] [(-1 - -2) div 3 mod 4 <> 5 or 6 >= 7]"_s,
    };
    const QString alphabet = u"[]()'\",.+-*/=<>#0123456789 abcFSUM_IIF合计"_s;
    QRandomGenerator random(20250308);
    int parsed = 0;
    int refused = 0;
    for (int round = 0; round < 20000; ++round) {
        QString text = seeds[random.bounded(int(seeds.size()))];
        const int edits = 1 + random.bounded(6);
        for (int e = 0; e < edits; ++e) {
            // Earlier edits can leave the text empty. Position 0 still works for inserting then,
            // and the replacing case checks for a character first.
            const int pos = text.isEmpty() ? 0 : random.bounded(int(text.size()));
            switch (random.bounded(4)) {
            case 0:
                text.remove(pos, 1 + random.bounded(3));
                break;
            case 1:
                text.insert(pos, alphabet[random.bounded(int(alphabet.size()))]);
                break;
            case 2:
                if (!text.isEmpty())
                    text[pos] = QChar(char16_t(random.bounded(0x20, 0x3000)));
                break;
            default:
                // Copies up to 8 characters from elsewhere in the text, which can double brackets
                // and quotes. The + 1 keeps the bound above 0 when the text is empty.
                text.insert(pos, text.mid(random.bounded(int(text.size()) + 1), 8));
                break;
            }
        }
        try {
            TTemplateText t = parseTemplateText(text);
            for (TTextPart& p : t) {
                if (!p.expr)
                    continue;
                try {
                    // A refusal is expected here, as the seeds name fields that the context does
                    // not have. The text still counts as parsed; the outer catch is for
                    // parseTemplateText.
                    evaluate(*p.expr, TEvalContext());
                } catch (const EReportError&) {
                }
            }
            ++parsed;
        } catch (const EReportError& e) {
            EXPECT_FALSE(e.message().isEmpty());
            ++refused;
        }
    }
    // Both outcomes must occur, otherwise the edits would have exercised just one of the two
    // paths.
    EXPECT_GT(parsed, 0);
    EXPECT_GT(refused, 0);
}

TEST(ReportFormat, FormatFloatPatterns)
{
    struct Case
    {
        const char16_t* pattern;
        // The amount in ten-thousandths, as Currency::fromRaw takes it: 123450 is 12.345.
        qint64 raw;
        const char16_t* expected;
    };
    // Halves round away from zero: 12.345 gives 12.35, -12.345 gives -12.35 and 2.5 gives 3. A
    // second section takes negative values without a minus sign, so -2.345 becomes (2.35), and a
    // third takes zero. -40 is -0.004, which rounds to zero and loses its sign.
    const Case cases[] = {
        {u"0.00", 123450, u"12.35"},
        {u"0.00", -123450, u"-12.35"},
        {u"#,##0.00", 12345678900, u"1,234,567.89"},
        {u"#,##0", -12345670000, u"-1,234,567"},
        {u"#.##", 5000, u".5"},
        {u"#", 0, u""},
        {u"0", 25000, u"3"},
        {u"000", 70000, u"007"},
        {u"0.0###", 12345, u"1.2345"},
        {u"0.000000", 12345, u"1.234500"},
        {u"¥#,##0.00元", 99990000, u"¥9,999.00元"},
        {u"0.00;(0.00)", -23450, u"(2.35)"},
        {u"0.00;(0.00);零", 0, u"零"},
        {u"'合计:'0.00", 10000, u"合计:1.00"},
        {u"0.00", -40, u"0.00"}, // no "-0.00"
        {u"", 1250000, u"125"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            ReportFormat::formatFloat(QString::fromUtf16(c.pattern), Currency::fromRaw(c.raw)),
            QString::fromUtf16(c.expected))
            << QString::fromUtf16(c.pattern).toStdString();
}

TEST(ReportFormat, FormatDateTimePatterns)
{
    // A Friday evening with single-digit month, day, minute and second, so that m and mm differ.
    // After hours mm means minutes, hence 05 in hh:mm:ss, and elsewhere the month. am/pm switches
    // to twelve hours, turning 21 into 9. Quoted text is copied as it stands.
    const TDateTime at = TDateTime::fromDateTime(QDate(2025, 3, 7), QTime(21, 5, 9, 42));
    const std::pair<QString, QString> cases[] = {
        {u"yyyy-mm-dd hh:nn:ss"_s, u"2025-03-07 21:05:09"_s},
        {u"hh:mm:ss"_s, u"21:05:09"_s},
        {u"yy/m/d h:n"_s, u"25/3/7 21:5"_s},
        {u"YYYY年MM月DD日"_s, u"2025年03月07日"_s},
        {u"mmm ddd dddd"_s, u"3月 周五 星期五"_s},
        {u"hh:nn:ss.zzz"_s, u"21:05:09.042"_s},
        {u"h:nn am/pm"_s, u"9:05 PM"_s},
        {u"'yyyy' yyyy"_s, u"yyyy 2025"_s},
    };
    for (const auto& [pattern, expected] : cases)
        EXPECT_EQ(ReportFormat::formatDateTime(pattern, at), expected) << pattern.toStdString();
}

} // namespace

/*
 * Checks the filter language by itself, against a small in-memory table instead of a dataset. A
 * text is parsed into an expression, bound to a table with its options, and then asked about rows.
 * Most tests hand their cases to runCases, where an expected answer is a string with one digit per
 * row; matchesOf builds that string row by row and compares it with a bulk select. The remaining
 * two tests call parse and bind directly, to reuse one expression on two tables and to check error
 * messages.
 */
#include "dataset/FilterExpression.h"

#include "DataSetTestUtil.h"
#include "DateTime.h"
#include "Exception.h"

#include <gtest/gtest.h>

#include <optional>
#include <variant>

using namespace Qt::StringLiterals;
using namespace dataset;

namespace {

using Cell = std::variant<std::monostate, bool, qint64, double, Currency, TDateTime, QString>;

// A small in-memory table standing in for the dataset engine.
class TableSource : public FilterRowSource
{
public:
    struct Column
    {
        QString name;
        // Must agree with the alternative the column's cells hold, because fieldValue takes the
        // kind from here and the content from the cell.
        FilterValueKind kind;
    };

    TableSource(std::vector<Column> columns, std::vector<std::vector<Cell>> rows)
        : m_columns(std::move(columns)), m_rows(std::move(rows))
    {
    }

    int fieldIndex(QStringView name) const override
    {
        for (size_t i = 0; i < m_columns.size(); ++i)
            if (name.compare(m_columns[i].name, Qt::CaseInsensitive) == 0)
                return int(i);
        // No such field; the lookup of F_X in the error cases ends here.
        return -1;
    }
    FilterValueKind fieldKind(int field) const override { return m_columns[size_t(field)].kind; }
    FilterValue fieldValue(int field, int row) const override
    {
        FilterValue v;
        const Cell& cell = m_rows[size_t(row)][size_t(field)];
        if (std::holds_alternative<std::monostate>(cell))
            return v;
        // A null cell has already returned, so a default-built FilterValue has to read as null;
        // the kind is set only for real values.
        v.kind = m_columns[size_t(field)].kind;
        if (auto b = std::get_if<bool>(&cell))
            v.b = *b;
        else if (auto i = std::get_if<qint64>(&cell))
            v.i = *i;
        else if (auto f = std::get_if<double>(&cell))
            v.f = *f;
        else if (auto c = std::get_if<Currency>(&cell))
            v.c = *c;
        else if (auto dt = std::get_if<TDateTime>(&cell))
            v.dt = dt->value();
        else if (auto s = std::get_if<QString>(&cell))
            v.s = *s;
        return v;
    }
    int rowCount() const { return int(m_rows.size()); }

private:
    std::vector<Column> m_columns;
    std::vector<std::vector<Cell>> m_rows;
};

const Cell null{};

// Expected strings follow this row order, so "10001" means the first and fifth rows. The third row
// has a null F_SHOPID, the fourth is mostly null, and the fifth holds negative amounts and an F_ID
// that ends in a literal '*'.
TableSource sampleTable()
{
    using K = FilterValueKind;
    return TableSource(
        {{u"F_ID"_s, K::String},
         {u"F_STATE"_s, K::Int},
         {u"F_NAME"_s, K::String},
         {u"F_AMOUNT"_s, K::Currency},
         {u"F_RATE"_s, K::Float},
         {u"F_DATE"_s, K::DateTime},
         {u"F_ISSTOP"_s, K::Bool},
         {u"F_SHOPID"_s, K::String},
         {u"F_COUNT"_s, K::Int},
         {u"F_PRICE"_s, K::Currency},
         {u"F_NOTE"_s, K::String}},
        {
            {u"001"_s, qint64(1), u"张三"_s, money(u"12.5"), 0.5, at(2026, 12, 15, 10, 30), false,
             u"001"_s, qint64(3), money(u"12.5"), u"x"_s},
            {u"002"_s, qint64(0), u"O'Brien"_s, money(u"100"), 1.25, at(2026, 12, 20, 23, 59, 59),
             true, u"002"_s, qint64(10), money(u"99.9999"), QString()},
            {u"003"_s, qint64(2), u"abc"_s, money(u"0.0001"), null, at(2026, 12, 21), false, null,
             null, money(u"0"), u""_s},
            {u"010"_s, null, null, null, null, null, null, u""_s, qint64(0), money(u"-5"), null},
            // 1899-12-29 06:00 is -1.25: before the epoch the fraction still runs forwards.
            {u"ABC*"_s, qint64(1), u"ABCDEF"_s, money(u"-12.5"), -0.5, TDateTime(-1.25), false,
             u"001"_s, qint64(7), money(u"-12.5"), u"*"_s},
        });
}

// One character per row: '1' when the row passes. Each answer is checked against a
// select over the whole table, handed over in reverse as a sorted view may hand it.
std::string matchesOf(const QString& text, const TableSource& table, FilterOptions options = {})
{
    // The parsed expression is a temporary that is gone after this statement, so the bound form
    // must not depend on it.
    const auto bound = FilterExpression::parse(text)->bind(table, options);
    std::string result;
    for (int row = 0; row < table.rowCount(); ++row)
        result += bound->matches(table, row) ? '1' : '0';
    std::vector<int> rows;
    for (int row = table.rowCount() - 1; row >= 0; --row)
        rows.push_back(row);
    // select works in place: it moves the accepted row numbers to the front and returns how many
    // there are; whatever follows them is ignored.
    const int kept = bound->select(table, rows.data(), int(rows.size()));
    std::string selected(result.size(), '0');
    for (int i = 0; i < kept; ++i) {
        selected[size_t(rows[size_t(i)])] = '1';
        // Rows went in descending, so the kept ones must still descend: for "10101" the array
        // starts 4, 2, 0. A select that changed the order would spoil a sorted view.
        if (i > 0) {
            EXPECT_GT(rows[size_t(i - 1)], rows[size_t(i)]) << text.toStdString();
        }
    }
    EXPECT_EQ(selected, result) << "select: " << text.toStdString();
    return result;
}

struct MatchCase
{
    QString text;
    std::string expected;
    FilterOptions options = {};
};

void runCases(const std::vector<MatchCase>& cases)
{
    const TableSource table = sampleTable();
    for (const MatchCase& c : cases) {
        std::string got;
        // An unexpected exception counts as a failure of its own case, and the loop goes on to the
        // rest.
        try {
            got = matchesOf(c.text, table, c.options);
        } catch (const Exception& e) {
            ADD_FAILURE() << c.text.toStdString() << " threw: " << e.what();
            continue;
        }
        EXPECT_EQ(got, c.expected) << c.text.toStdString();
    }
}

// The first flag ignores case, the second stops a trailing '*' from meaning a prefix.
const FilterOptions caseInsensitive{true, false};
const FilterOptions noPartial{false, true};

} // namespace

TEST(FilterExpression, BlankAndConstantFiltersPassEveryRowOrNone)
{
    // A comparison of two constants gives one answer for the whole table, and joined by AND to a
    // field test it leaves that test to decide.
    runCases({
        {u""_s, "11111"},
        {u"   "_s, "11111"},
        {u"1=1"_s, "11111"},
        {u"1 = 1"_s, "11111"},
        {u"1 = 0"_s, "00000"},
        {u"'a' < 'b'"_s, "11111"},
        {u"1=1 and F_STATE = 1"_s, "10001"},
    });
}

TEST(FilterExpression, ComparesNumbersAndTreatsNullAsNoMatch)
{
    // F_STATE runs 1, 0, 2, null, 1. The null row fails = and <> alike, which is why <> 1 gives
    // 01100. With < 1.5 both rows holding 1 pass; cutting the literal down to an integer would ask
    // 1 < 1 and lose them.
    runCases({
        {u"F_STATE = 1"_s, "10001"},
        {u"f_state=1"_s, "10001"},
        {u"[F_STATE] = 1"_s, "10001"},
        {u"[ f_state ]=1"_s, "10001"},
        {u"F_STATE <> 1"_s, "01100"},
        {u"F_STATE > 0"_s, "10101"},
        {u"F_STATE >= 1"_s, "10101"},
        {u"F_STATE < 1"_s, "01000"},
        {u"F_STATE <= 0"_s, "01000"},
        {u"F_STATE = '1'"_s, "10001"},
        {u"1 = F_STATE"_s, "10001"},
        {u"0 < F_STATE"_s, "10101"},
        {u"F_STATE = 1.0"_s, "10001"},
        {u"F_STATE < 1.5"_s, "11001"},
        {u"F_RATE = 0.5"_s, "10000"},
        {u"F_RATE >= -0.5"_s, "11001"},
        {u"F_RATE > -1"_s, "11001"},
        {u"F_PRICE = -5"_s, "00010"},
        {u"F_PRICE > -5.5"_s, "11110"},
        {u"F_PRICE > - 5.5"_s, "11110"},
        {u"F_ISSTOP = 1"_s, "01000"},
        {u"F_ISSTOP = 'True'"_s, "01000"},
        {u"F_ISSTOP = 0"_s, "10101"},
    });
}

TEST(FilterExpression, ComparesCurrencyExactly)
{
    // A literal may have more decimals than the amounts: 0.0001 must count as greater than
    // 0.00005, which would fail if the literal were first rounded up to four places.
    runCases({
        {u"F_AMOUNT = 12.5"_s, "10000"},
        {u"F_AMOUNT = 12.50"_s, "10000"},
        {u"F_AMOUNT = '12.5'"_s, "10000"},
        {u"F_AMOUNT > 12.4999"_s, "11000"},
        {u"F_AMOUNT = 0.0001"_s, "00100"},
        {u"F_AMOUNT > 0.00005"_s, "11100"},
        {u"F_AMOUNT = 100"_s, "01000"},
        {u"F_AMOUNT = -12.5"_s, "00001"},
        {u"F_AMOUNT < 0"_s, "00001"},
        {u"F_PRICE = 99.9999"_s, "01000"},
        {u"F_PRICE < 100"_s, "11111"},
        {u"F_AMOUNT in (12.5, 100)"_s, "11000"},
    });
}

TEST(FilterExpression, ComparesTextsWithQuotesCaseAndPartialCompare)
{
    // Texts compare by character, not as numbers, so 'ABC*' sorts after '010' and passes >= with
    // it. An empty text is an ordinary value that = '' finds and <> '' drops, while null fails
    // both.
    runCases({
        {u"F_NAME = 'O''Brien'"_s, "01000"},
        {u"F_NAME = 'abcdef'"_s, "00000"},
        {u"F_NAME = 'abcdef'"_s, "00001", caseInsensitive},
        {u"F_ID < '003'"_s, "11000"},
        {u"F_ID >= '010'"_s, "00011"},
        {u"F_SHOPID = ''"_s, "00010"},
        {u"F_SHOPID is null"_s, "00100"},
        // A number against a text field compares with the number as written.
        {u"F_ID = 1"_s, "00000"},
        {u"F_ID = 001"_s, "10000"},
        {u"F_ID in (001, 002)"_s, "11000"},
        // A trailing '*' means "starts with" unless partial compare is off.
        {u"F_NAME = 'ABC*'"_s, "00001"},
        {u"F_NAME = 'ABC*'"_s, "00000", noPartial},
        {u"F_ID = 'ABC*'"_s, "00001", noPartial},
        {u"F_NAME <> 'ABC*'"_s, "11100"},
        {u"F_NAME = 'abc*'"_s, "00101", caseInsensitive},
        {u"F_NAME = '*'"_s, "11101"},
        // F_NOTE holds an empty text twice: as a null string (row 2) and as "" (row 3).
        {u"F_NOTE = '*'"_s, "11101"},
        {u"F_NOTE = '*'"_s, "11101", caseInsensitive},
        {u"F_NOTE <> '*'"_s, "00000"},
        {u"F_NOTE <> '*'"_s, "00000", caseInsensitive},
        {u"F_NOTE = 'x*'"_s, "10000"},
        {u"F_NOTE = ''"_s, "01100"},
        {u"F_NOTE <> ''"_s, "10001"},
        {u"F_NOTE = '*'"_s, "00001", noPartial},
        {u"F_NOTE is null"_s, "00010"},
    });
}

TEST(FilterExpression, MatchesLikePatterns)
{
    // The pieces of a pattern must match separate stretches of text. 'AB%BC%' fails on ABCDEF
    // because once AB is used up, CDEF holds no BC, and 'ABCD%CDEF' fails because its eight fixed
    // characters do not fit into six. Numbers and booleans match through their text form, so '1%'
    // finds the count 10. NOT LIKE lets the null name through, unlike <>.
    runCases({
        {u"F_NAME like '%张%'"_s, "10000"},
        {u"F_NAME LIKE 'ABC%'"_s, "00001"},
        {u"F_NAME like 'abc%'"_s, "00100"},
        {u"F_NAME like 'abc%'"_s, "00101", caseInsensitive},
        {u"F_NAME like '%c'"_s, "00100"},
        {u"F_NAME like 'abc'"_s, "00100"},
        {u"F_NAME like 'ab'"_s, "00000"},
        {u"F_NAME like 'a_c'"_s, "00100"},
        {u"F_NAME like '_BC%'"_s, "00001"},
        {u"F_NAME like '%_E_'"_s, "00001"},
        {u"F_NAME like '%'"_s, "11101"},
        {u"F_NAME like 'A%C%F'"_s, "00001"},
        {u"F_NAME like 'AB%BC%'"_s, "00000"},
        {u"F_NAME like 'ABC%DEF'"_s, "00001"},
        {u"F_NAME like 'ABCD%CDEF'"_s, "00000"},
        {u"F_NAME like '%''%'"_s, "01000"},
        {u"F_NAME not like '%张%'"_s, "01111"},
        {u"F_COUNT like '1%'"_s, "01000"},
        {u"F_AMOUNT like '12.5'"_s, "10000"},
        {u"F_AMOUNT like '-12%'"_s, "00001"},
        {u"F_ISSTOP like 'T%'"_s, "01000"},
    });
}

TEST(FilterExpression, MatchesInListsNullTestsAndNegation)
{
    // An empty list accepts nothing, so its negation accepts every row, null included. The null
    // F_SHOPID of the third row is in no list and hence passes NOT IN. Values are not rounded to
    // fit the field: 7.5 does not find the count 7.
    runCases({
        {u"F_SHOPID in ('001','002')"_s, "11001"},
        {u"F_SHOPID IN('001', '002')"_s, "11001"},
        {u"not F_SHOPID in ('001','002')"_s, "00110"},
        {u"F_SHOPID not in ('001')"_s, "01110"},
        {u"F_SHOPID in ()"_s, "00000"},
        {u"not F_SHOPID in ()"_s, "11111"},
        {u"F_STATE in ('1', 2)"_s, "10101"},
        {u"F_COUNT in (3, 7.5)"_s, "10000"},
        {u"F_COUNT in (1,2,3,4,5,6,7,8,9)"_s, "10001"},
        {u"F_ID in ('a','b','c','d','e','f','g','h','abc*','010')"_s, "00010"},
        {u"F_ID in ('a','b','c','d','e','f','g','h','abc*','010')"_s, "00011", caseInsensitive},
        {u"F_STATE is null"_s, "00010"},
        {u"F_STATE IS NOT NULL"_s, "11101"},
        {u"not F_STATE is null"_s, "11101"},
        {u"F_STATE is null or F_STATE = 0"_s, "01010"},
        {u"not (F_STATE = 1)"_s, "01110"},
        {u"not not F_STATE = 1"_s, "10001"},
    });
}

TEST(FilterExpression, ComparesDatesWrittenAsText)
{
    // A date without a time is midnight, so 23:59:59 on the 20th is greater than '2026-12-20'.
    // Before the epoch the stored numbers cannot be compared as they stand: 06:00 on 1899-12-29 is
    // -1.25 and that day's midnight is -1, so plain numeric order would put 06:00 before midnight.
    runCases({
        {u"F_DATE = '2026-12-15 10:30:00'"_s, "10000"},
        {u"F_DATE = '2026-12-15 10:30'"_s, "10000"},
        {u"F_DATE <= '2026-12-20 23:59:59'"_s, "11001"},
        {u"F_DATE > '2026-12-20'"_s, "01100"},
        {u"F_DATE >= '2026/12/21'"_s, "00100"},
        {u"F_DATE < '2026-12-21 00:00:00.001'"_s, "11101"},
        {u"(F_DATE > '2026-12-15') and (F_DATE < '2026-12-21')"_s, "11000"},
        // Before the epoch: 06:00 lies after midnight of the same day.
        {u"F_DATE > '1899-12-29'"_s, "11101"},
        {u"F_DATE < '1899-12-29 12:00'"_s, "00001"},
    });
}

TEST(FilterExpression, ComparesFieldWithField)
{
    // A null on either side fails the comparison, so the third row with its null F_SHOPID is in
    // neither = nor <>. Different number types compare by value: in the last row the rate -0.5 is
    // not below the amount -12.5.
    runCases({
        {u"F_AMOUNT = F_PRICE"_s, "10001"},
        {u"F_COUNT > F_STATE"_s, "11001"},
        {u"F_RATE < F_AMOUNT"_s, "11000"},
        {u"F_SHOPID = F_ID"_s, "11000"},
        {u"F_SHOPID <> F_ID"_s, "00011"},
    });
}

TEST(FilterExpression, CombinesWithAndOrParenthesesAndAnyKeywordCase)
{
    // AND binds before OR: in the fourth text the third row, with state 2, passes through F_NAME
    // alone, and would drop out if the OR were taken first. In the second text the parentheses
    // keep out the first and fifth rows, which F_STATE = 1 would otherwise let in.
    runCases({
        {u"F_STATE = 1 or F_STATE = 0 and F_SHOPID = '001'"_s, "10001"},
        {u"(F_STATE = 1 or F_STATE = 0) and F_SHOPID = '002'"_s, "01000"},
        {u"F_IsStop = 0 and(F_ShopID='' or F_ShopID is null or F_ShopID = '001')"_s, "10101"},
        {u"f_state = 1 AND F_SHOPID In ('001') Or F_NAME LIKE 'abc'"_s, "10101"},
        {u"F_STATE=1\nand\tF_COUNT>=3"_s, "10001"},
        {u" (F_ID in ('001', '002','003')) or ((F_ISSTOP = 1) and (F_NAME = 'x')) "_s, "11100"},
        {u"(not F_ID in ('001')) and (F_RATE is null) and (F_COUNT < '5')"_s, "00010"},
        {u"F_STATE = 1 and F_SHOPID in ('001','002') and F_NAME like '%张%'"_s, "10000"},
    });
}

TEST(FilterExpression, ParsesOnceAndBindsToSourcesWithOtherFieldOrders)
{
    using K = FilterValueKind;
    const TableSource first({{u"A"_s, K::Int}, {u"B"_s, K::String}},
                            {{qint64(1), u"x"_s}, {qint64(2), u"y"_s}});
    // The same columns stand in the opposite order, so field positions kept from the first binding
    // would read the wrong column.
    const TableSource second({{u"B"_s, K::String}, {u"A"_s, K::Int}},
                             {{u"y"_s, qint64(1)}, {u"x"_s, qint64(2)}});
    auto expression = FilterExpression::parse(u"a = 2 or b like 'x%'"_s);
    const auto boundFirst = expression->bind(first);
    const auto boundSecond = expression->bind(second);
    expression.reset(); // the bound forms keep what they need
    EXPECT_TRUE(boundFirst->matches(first, 0));
    EXPECT_TRUE(boundFirst->matches(first, 1));
    // This row holds a = 1 and b = 'y', so both sides of the OR fail.
    EXPECT_FALSE(boundSecond->matches(second, 0));
    EXPECT_TRUE(boundSecond->matches(second, 1));
}

TEST(FilterExpression, RejectsBadTextWithMessageQuotingIt)
{
    struct Case
    {
        QString text;
        // A fragment the message must contain, not the whole message.
        QString detail;
    };
    // Positions count from 1: in "F_STATE = 1)" the parenthesis is the twelfth character. An
    // unterminated string is reported at its opening quote. The last text opens 300 parentheses,
    // which a depth limit has to refuse with the same type of exception.
    const Case cases[] = {
        {u"F_STATE ="_s, u"Field name or value after '=' expected but end of text found"_s},
        {u"F_STATE = 1 and"_s, u"Field name or value expected"_s},
        {u"F_STATE 1"_s, u"Comparison operator expected"_s},
        {u"(F_STATE = 1"_s, u"')' expected"_s},
        {u"F_STATE = 1)"_s, u"Unexpected ')' at position 12"_s},
        {u"F_STATE = 1 2"_s, u"Unexpected '2'"_s},
        {u"F_NAME = 'abc"_s, u"Unterminated string at position 10"_s},
        {u"F_STATE in 1"_s, u"'(' after IN expected"_s},
        {u"F_STATE in (1,"_s, u"Value in the IN list expected"_s},
        {u"F_STATE in (F_COUNT)"_s, u"Only values may stand in an IN list"_s},
        {u"F_NAME like F_ID"_s, u"Quoted pattern after LIKE expected"_s},
        {u"F_STATE is 1"_s, u"NULL expected"_s},
        {u"F_STATE # 1"_s, u"Unexpected character '#' at position 9"_s},
        {u"[F_STATE = 1"_s, u"Missing ']'"_s},
        {u"12abc = 1"_s, u"Bad number at position 1"_s},
        {u"and = 1"_s, u"Field name or value expected"_s},
        {u"F_STATE = null"_s, u"Field name or value after '=' expected"_s},
        {u"F_X = 1"_s, u"Field 'F_X' not found"_s},
        {u"F_AMOUNT = 'abc'"_s, u"'abc' is not a number for field F_AMOUNT"_s},
        {u"F_ISSTOP = 'yes'"_s, u"'yes' is not a number for field F_ISSTOP"_s},
        {u"F_DATE = 'not a date'"_s, u"'not a date' is not a date/time for field F_DATE"_s},
        {u"F_DATE = '2026-02-30'"_s, u"is not a date/time"_s},
        {u"F_DATE = 5"_s, u"'5' is not a date/time"_s},
        {u"F_DATE like '%1%'"_s, u"LIKE cannot be used with the date/time field F_DATE"_s},
        {u"F_NAME = F_STATE"_s, u"text field F_NAME cannot be compared with number field F_STATE"_s},
        {u"F_STATE in (1, 'x')"_s, u"'x' is not a number for field F_STATE"_s},
        {u"'a' = 1"_s, u"'a' cannot be compared with '1'"_s},
        {QString(300, u'(') % u"F_STATE = 1"_s % QString(300, u')'), u"nested too deeply"_s},
    };
    const TableSource table = sampleTable();
    for (const Case& c : cases) {
        try {
            // parse is given only the text, so an unknown field or an unfit value cannot be
            // noticed before bind; running both in one statement covers either stage.
            FilterExpression::parse(c.text)->bind(table);
            ADD_FAILURE() << "accepted: " << c.text.toStdString();
        } catch (const EDatabaseError& e) {
            const QString message = e.message();
            EXPECT_TRUE(message.contains(c.detail)) << message.toStdString();
            // The filter has to be quoted in full, so even the text with 300 nested parentheses
            // appears whole.
            EXPECT_TRUE(message.endsWith(u" in filter \""_s % c.text % u'"')) << message.toStdString();
        }
    }
}

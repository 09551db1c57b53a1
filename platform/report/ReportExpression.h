#pragma once

#include "ReportValue.h"

#include <QString>
#include <QStringView>

#include <memory>
#include <vector>

class TField;

namespace report {

class TAggregate;

// What the engine knows while it evaluates: the page being filled, the page
// count (known on the second pass), the line of the current data band, and
// the one "now" of the whole report.
struct TEvalContext
{
    int page = 1;
    int totalPages = 1;
    int line = 0;
    TDateTime now;
};

enum class TSystemValue
{
    Date,
    Time,
    Page,
    TotalPages,
    Line
};

// One node of a parsed expression. Names are resolved by the engine before a
// report is prepared: a name then points at a field, a variable or a system
// value, and an aggregate at its accumulator.
struct TExprNode
{
    enum class Kind
    {
        Literal,
        Name,
        Unary,
        Binary,
        Call,
        Aggregate
    };
    enum class Op
    {
        None,
        Neg,
        Not,
        Add,
        Sub,
        Mul,
        Div,
        IntDiv,
        Mod,
        Eq,
        Ne,
        Lt,
        Gt,
        Le,
        Ge,
        And,
        Or
    };
    enum class Resolved
    {
        None,
        Field,
        Variable,
        System
    };

    Kind kind = Kind::Literal;
    Op op = Op::None;
    TReportValue value; // Literal
    QString name;       // Name (first part), Call and Aggregate (function name)
    QString member;     // Name: the field of a qualified "DataSet.Field"
    std::vector<std::unique_ptr<TExprNode>> args;

    Resolved resolved = Resolved::None;
    const TField* field = nullptr;          // not owned
    const TReportValue* variable = nullptr; // not owned
    TSystemValue system = TSystemValue::Date;
    TAggregate* aggregate = nullptr; // not owned
};
using TExprPtr = std::unique_ptr<TExprNode>;

// A band aggregate: SUM, COUNT, AVG, MIN or MAX of its argument over the rows
// of one data band since its footer last started. Amounts add up as Currency.
class TAggregate
{
public:
    enum class Func
    {
        Sum,
        Count,
        Avg,
        Min,
        Max
    };
    TAggregate(Func func, const TExprNode* argument) : m_func(func), m_argument(argument) {}

    void reset();
    // One row of the data band, evaluated where the row stands.
    void add(const TEvalContext& ctx);
    TReportValue result() const;

private:
    Func m_func;
    const TExprNode* m_argument; // null: COUNT of rows
    Currency m_sum;
    bool m_allInt = true;
    qint64 m_count = 0;
    TReportValue m_best;
};

// The text of a memo line with its "[...]" expressions: literal pieces and
// parsed expressions in order. "[[" stands for a literal "[".
struct TTextPart
{
    QString text;  // literal text, or the expression's source
    TExprPtr expr; // null for literal text
};
using TTemplateText = std::vector<TTextPart>;

// Both raise EReportError whose text is the reason alone ("缺少\")\"");
// the engine adds the template, object and expression.
TExprPtr parseExpression(QStringView text);
TTemplateText parseTemplateText(QStringView text);

// Calls visit on every node, the root first.
void forEachNode(TExprNode& node, const std::function<void(TExprNode&)>& visit);

// Raises EReportError with the reason (a text that is not a number, a division by zero).
TReportValue evaluate(const TExprNode& node, const TEvalContext& ctx);

} // namespace report

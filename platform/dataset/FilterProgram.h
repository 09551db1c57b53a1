#pragma once

#include "FilterAst.h"
#include "FilterExpression.h"

#include <QString>
#include <QStringView>

#include <deque>
#include <vector>

// The bound form of a filter: field names resolved to indexes, every literal converted
// once to the type its comparison runs in, nodes kept in one flat array.
namespace dataset::filter_detail {

// What a comparison compares. Exact: integers, currency and booleans, as a count of
// ten-thousandths (so 1 = 1.0000 and money compares without rounding); Time: date/time
// values as whole milliseconds on a straight time line.
enum class CompareType : quint8 { Exact, Float, Time, String };

struct Scalar
{
    __int128 exact = 0;
    double real = 0.0;
    qint64 ms = 0;
    QStringView text;
};

struct Side
{
    int field = -1; // -1: the constant
    Scalar constant;
};

struct LikePattern
{
    struct Segment
    {
        QStringView text;
        bool hasUnderscore = false;
    };
    std::vector<Segment> segments; // the pieces between '%'
    // '%text%' without '_' where text folds as ASCII does: text folded once here, so a
    // search without case folds only the value.
    QStringView foldedAscii;
    bool asciiNeedle = false;
    bool hasPercent = false;
    bool anchoredStart = false;
    bool anchoredEnd = false;
};

struct InList
{
    std::vector<Scalar> items;
    bool sorted = false; // long lists are sorted and searched by halving
};

struct Program;
struct ProgramNode;
using NodeEvaluator = bool (*)(const Program&, const ProgramNode&, const FilterRowSource&, int);
// Keeps the matching rows of rows[0, count) (count <= BlockSize) at the front; returns how many.
using NodeSelector = int (*)(const Program&, const ProgramNode&, const FilterRowSource&, int* rows,
                             int count);

// Rows a selector takes at once: the values of one field for a block fit in the first cache.
constexpr int BlockSize = 256;

struct ProgramNode
{
    enum class Kind : quint8 { Const, And, Or, Not, Compare, In, Like, IsNull };
    Kind kind = Kind::Const;
    CompareType type = CompareType::Exact;
    CompareOp op = CompareOp::Equal;
    bool value = false;   // Const
    bool partial = false; // Compare: "starts with" for a text ending in '*'
    bool negated = false; // IsNull: "is not null"
    int first = 0;        // And/Or: into children; Not: the child node
    int count = 0;
    int extra = -1; // In: into lists; Like: into likes
    Side a;
    Side b;
    // Chosen at bind for the node's kind, type and operands, so that a row costs one
    // indirect call per node and no dispatch on what the node is.
    NodeEvaluator evaluate = nullptr;
    // The same test over a block of rows; null where row by row is as good.
    NodeSelector select = nullptr;
};

struct Program
{
    std::vector<ProgramNode> nodes;
    std::vector<int> children;
    std::vector<InList> lists;
    std::vector<LikePattern> likes;
    std::deque<QString> strings; // storage behind the views above
    bool caseInsensitive = false;
    int root = -1;

    bool eval(int index, const FilterRowSource& source, int row) const
    {
        const ProgramNode& n = nodes[size_t(index)];
        return n.evaluate(*this, n, source, row);
    }
    int selectBlock(int index, const FilterRowSource& source, int* rows, int count) const;
    int select(const FilterRowSource& source, int* rows, int count) const;
};

// Throws EDatabaseError on an unknown field or a compare that cannot work.
std::unique_ptr<Program> bindFilter(const QString& text, const Node& root,
                                    const FilterRowSource& source, FilterOptions options);

} // namespace dataset::filter_detail

#pragma once

#include <QString>

#include <memory>
#include <vector>

// The parsed form of a filter text, before it is bound to any fields.
namespace dataset::filter_detail {

enum class CompareOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };

struct Operand
{
    enum class Type { Field, String, Number };
    Type type = Type::Field;
    // Field: its name; String: the unquoted text; Number: the literal as written, sign
    // included, so that a number compared with a text field keeps its leading zeros.
    QString text;
    int position = 0; // 1-based, for messages
};

struct Node
{
    enum class Kind { And, Or, Not, Compare, In, Like, IsNull };
    Kind kind = Kind::Compare;
    int position = 0;
    // And, Or: two or more; Not: one.
    std::vector<std::unique_ptr<Node>> children;
    // Compare: left op right. In: left, list. Like: left, right (a text). IsNull: left.
    CompareOp op = CompareOp::Equal;
    Operand left;
    Operand right;
    std::vector<Operand> list;
    // In, Like, IsNull written with NOT ("not in", "not like", "is not null").
    bool negated = false;
};

// Throws EDatabaseError on a syntax error; returns null for blank text.
std::unique_ptr<Node> parseFilter(const QString& text);

} // namespace dataset::filter_detail

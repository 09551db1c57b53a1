#pragma once

#include "Currency.h"

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <memory>

// The filter language of client datasets: `F_STATE = 1 and F_SHOPID in ('001','002')`.
// Text is parsed once into a tree, bound once to a row source (field names resolved to
// indexes, literals converted to the fields' kinds), and the bound form is evaluated per
// row without allocating.
namespace dataset {

enum class FilterValueKind { Null, Bool, Int, Float, Currency, DateTime, String };

// One field value as a row source hands it out. Only the member that matches kind is
// read; s must stay valid until the source's rows change.
struct FilterValue
{
    FilterValueKind kind = FilterValueKind::Null;
    bool b = false;
    qint64 i = 0;
    double f = 0.0;
    Currency c;
    double dt = 0.0; // days since 1899-12-30, as TDateTime counts them
    QStringView s;
};

// Implemented by the dataset engine.
class FilterRowSource
{
public:
    virtual ~FilterRowSource() = default;
    virtual int fieldIndex(QStringView name) const = 0; // -1 if none; case-insensitive
    virtual FilterValueKind fieldKind(int field) const = 0;
    virtual FilterValue fieldValue(int field, int row) const = 0; // row: the engine's row id
    // out[i] = fieldValue(field, rows[i]) for i < count. Sources that keep their values
    // in columns override it to spare a call per row.
    virtual void fieldValues(int field, const int* rows, int count, FilterValue* out) const;
    // For a text field: out[i] = the text of rows[i], a view without data where the value
    // is null (an empty text has data). False where the source has no such reader (then
    // fieldValues serves); sources that keep texts in columns override it to spare the
    // value record per row.
    virtual bool textValues(int field, const int* rows, int count, QStringView* out) const
    {
        (void)field, (void)rows, (void)count, (void)out;
        return false;
    }
    // For a whole-number field (FilterValueKind::Int): out[i] = the number of rows[i],
    // present[i] false where it is null. False where the source has no such reader.
    virtual bool intValues(int field, const int* rows, int count, qint64* out, bool* present) const
    {
        (void)field, (void)rows, (void)count, (void)out, (void)present;
        return false;
    }
};

struct FilterOptions
{
    bool caseInsensitive = false;  // text compares ignore case
    bool noPartialCompare = false; // a trailing '*' in a compared text is a plain character
};

class BoundFilter;

namespace filter_detail {
struct Node;
struct Program;
} // namespace filter_detail

class FilterExpression
{
public:
    // Throws EDatabaseError (quoting the text) on a syntax error. Empty or blank text
    // parses to a filter that matches every row.
    static std::shared_ptr<const FilterExpression> parse(const QString& text);

    // Throws EDatabaseError on an unknown field or a compare that can never work.
    std::shared_ptr<const BoundFilter> bind(const FilterRowSource& source,
                                            FilterOptions options = {}) const;

    const QString& text() const { return m_text; }
    bool isEmpty() const { return !m_root; }

    ~FilterExpression();
    FilterExpression(const FilterExpression&) = delete;
    FilterExpression& operator=(const FilterExpression&) = delete;

private:
    FilterExpression();

    QString m_text;
    std::unique_ptr<filter_detail::Node> m_root;
};

class BoundFilter
{
public:
    // The source must be the one the filter was bound to (or one with the same fields).
    bool matches(const FilterRowSource& source, int row) const;
    // Keeps the rows of rows[0, count) that match, in their order, at the front of
    // rows; returns how many. The same answers as matches, a block of rows at a time.
    int select(const FilterRowSource& source, int* rows, int count) const;

    ~BoundFilter();
    BoundFilter(const BoundFilter&) = delete;
    BoundFilter& operator=(const BoundFilter&) = delete;

private:
    friend class FilterExpression;
    BoundFilter();

    std::unique_ptr<filter_detail::Program> m_program;
};

} // namespace dataset

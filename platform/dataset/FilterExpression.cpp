/*
 * Ties a filter's three stages together: parse keeps the text and its tree, bind turns the tree
 * into a program for one row source, and BoundFilter runs that program on one row or on a list of
 * rows.
 */
#include "FilterExpression.h"

#include "FilterProgram.h"

namespace dataset {

// Defined here because destroying the unique_ptr members needs Node and Program as complete types,
// which the header only declares.
FilterExpression::FilterExpression() = default;
FilterExpression::~FilterExpression() = default;

std::shared_ptr<const FilterExpression> FilterExpression::parse(const QString& text)
{
    std::shared_ptr<FilterExpression> expression(new FilterExpression);
    expression->m_text = text;
    expression->m_root = filter_detail::parseFilter(text);
    return expression;
}

std::shared_ptr<const BoundFilter> FilterExpression::bind(const FilterRowSource& source,
                                                          FilterOptions options) const
{
    std::shared_ptr<BoundFilter> bound(new BoundFilter);
    if (m_root)
        bound->m_program = filter_detail::bindFilter(m_text, *m_root, source, options);
    return bound;
}

BoundFilter::BoundFilter() = default;
BoundFilter::~BoundFilter() = default;

void FilterRowSource::fieldValues(int field, const int* rows, int count, FilterValue* out) const
{
    for (int i = 0; i < count; ++i)
        out[i] = fieldValue(field, rows[i]);
}

int BoundFilter::select(const FilterRowSource& source, int* rows, int count) const
{
    return m_program ? m_program->select(source, rows, count) : count;
}

bool BoundFilter::matches(const FilterRowSource& source, int row) const
{
    return !m_program || m_program->eval(m_program->root, source, row);
}

} // namespace dataset

#include "FilterExpression.h"

namespace dataset {

namespace filter_detail {
struct Node
{
};
struct Program
{
};
} // namespace filter_detail

FilterExpression::FilterExpression() = default;
FilterExpression::~FilterExpression() = default;

std::shared_ptr<const FilterExpression> FilterExpression::parse(const QString& text)
{
    std::shared_ptr<FilterExpression> expression(new FilterExpression);
    expression->m_text = text;
    return expression;
}

std::shared_ptr<const BoundFilter> FilterExpression::bind(const FilterRowSource& source,
                                                          FilterOptions options) const
{
    return std::shared_ptr<const BoundFilter>(new BoundFilter);
}

BoundFilter::BoundFilter() = default;
BoundFilter::~BoundFilter() = default;

bool BoundFilter::matches(const FilterRowSource& source, int row) const
{
    return true;
}

} // namespace dataset

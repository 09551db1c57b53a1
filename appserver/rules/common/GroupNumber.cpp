/*
 * Draws the next number of a shop's JoinID counter and lays it out within ten characters, trying
 * the padded forms before the bare number.
 */
#include "GroupNumber.h"

#include "store/IdCounter.h"

#include "Exception.h"

using namespace Qt::StringLiterals;

namespace GroupNumber {

namespace {

constexpr int kJoinIdSize = 10;

} // namespace

QString fit(const QString& shop, qint64 n)
{
    const QString digits = QString::number(n);
    const int width = kJoinIdSize - int(shop.size());
    if (n >= 0 && !shop.isEmpty() && width >= 4 && digits.size() <= width)
        return shop + digits.rightJustified(width, u'0');
    if (n >= 0 && shop.isEmpty() && digits.size() <= kJoinIdSize)
        return digits.rightJustified(kJoinIdSize, u'0');
    // Also reached when the number outgrows its places: shop "001" leaves 7, so 10000000 with its
    // 8 digits is returned without the shop.
    if (n >= 0 && digits.size() <= kJoinIdSize)
        return digits;
    throw EConvertError(u"无法生成团体号: 分店[%1] 编号%2"_s.arg(shop.left(20)).arg(n));
}

QString drawWithin(Store& store, const QString& shop)
{
    return fit(shop, IdCounter::reserveWithin(store, u"JoinID"_s, shop, 1));
}

} // namespace GroupNumber

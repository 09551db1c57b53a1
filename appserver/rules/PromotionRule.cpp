#include "BillStore.h"
#include "MasterDataRule.h"
#include "Rules.h"

#include "Exception.h"
#include "core/ServerContext.h"
#include "methods/PromotionRuleMethods.h"
#include "store/Store.h"

#include <optional>

using namespace Qt::StringLiterals;

// GetByShopID is one of the master-data getters (MasterDataRule.cpp).
namespace promotion_rule {
namespace {

// What a promotion in force answers: its name, validity, daily window, the six goods and
// service rebates and its shop.
const QStringList kPromotionFields = {u"F_ID"_s,
                                      u"F_NAME"_s,
                                      u"F_STARTTIME"_s,
                                      u"F_ENDTIME"_s,
                                      u"F_STARTPERIODTIME"_s,
                                      u"F_ENDPERIODTIME"_s,
                                      u"F_GOODSREBATE"_s,
                                      u"F_GOODSREBATE1"_s,
                                      u"F_SERVEREBATE"_s,
                                      u"F_SERVEREBATE1"_s,
                                      u"F_SERVEREBATE2"_s,
                                      u"F_SERVEREBATE3"_s,
                                      u"F_SHOPID"_s};

// The weekday flag of a date, named by the server and never by a caller.
QString weekdayField(const QDate& day)
{
    static const QString fields[] = {u"F_ISMONDAYTOUSE"_s,    u"F_ISTUESDAYTOUSE"_s,
                                     u"F_ISWEDNESDAYTOUSE"_s, u"F_ISTHURSDAYTOUSE"_s,
                                     u"F_ISFRIDAYTOUSE"_s,    u"F_ISSATURDAYTOUSE"_s,
                                     u"F_ISSUNDAYTOUSE"_s};
    return fields[day.dayOfWeek() - 1];
}

// A stored time of day; none for an empty one. The editors store a bare time or a
// date-time whose date does not count.
std::optional<QTime> timeOfDay(const StoreDriver& driver, const QVariant& value)
{
    if (value.isNull())
        return std::nullopt;
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        if (text.isEmpty())
            return std::nullopt;
        const QTime t = QTime::fromString(text, Qt::ISODateWithMs);
        if (t.isValid())
            return t;
        const QDateTime at = QDateTime::fromString(text, Qt::ISODateWithMs);
        if (at.isValid())
            return at.time();
        return std::nullopt;
    }
    const OleVariant read = storeRead(driver, value, CatalogueFieldType::Time);
    if (read.isNull())
        return std::nullopt;
    return read.toDateTime().time();
}

// The daily window as the station's pricing engine reads it: open where a bound is empty,
// passing midnight when the start is later than the end.
bool inDailyWindow(std::optional<QTime> start, std::optional<QTime> end, QTime t)
{
    if (!start && !end)
        return true;
    if (!start)
        return t <= *end;
    if (!end)
        return t >= *start;
    if (*start > *end)
        return t >= *start || t <= *end;
    return *start <= t && t <= *end;
}

OleVariant GetByDate(ServerContext& ctx, const QString& aDate, const QString& aShopID)
{
    // An empty moment is no moment: the caller always sends one.
    if (aDate.trimmed().isEmpty())
        throw EConvertError(u"日期格式错误: "_s);
    const QDateTime at = BillStore::dateBound(aDate, false);
    const QDateTime moment(at.date(),
                           QTime(at.time().hour(), at.time().minute(), at.time().second()));
    const CatalogueDataSet& layout = LayoutQuery::layout(u"TCdsDSSM"_s, u"cdsPromotion"_s);
    QList<const CatalogueField*> fields;
    for (const QString& name : kPromotionFields)
        fields << layout.field(name);
    LayoutRows rows =
        LayoutQuery::select(ctx.store.database(), layout.schemaObject, fields,
                            u"F_SHOPID = ? AND (F_STARTTIME IS NULL OR F_STARTTIME <= ?) "
                            u"AND (F_ENDTIME IS NULL OR F_ENDTIME >= ?) AND "_s +
                                weekdayField(moment.date()) + u" = 1"_s,
                            {aShopID.trimmed(), moment, moment}, u"F_ID"_s);
    const int startAt = int(kPromotionFields.indexOf(u"F_STARTPERIODTIME"_s));
    const int endAt = int(kPromotionFields.indexOf(u"F_ENDPERIODTIME"_s));
    const StoreDriver& driver = ctx.store.driver();
    QList<QVariantList> inForce;
    for (const QVariantList& row : std::as_const(rows.rows)) {
        if (inDailyWindow(timeOfDay(driver, row[startAt]), timeOfDay(driver, row[endAt]),
                          moment.time()))
            inForce << row;
    }
    rows.rows = inForce;
    return layoutPacket(rows);
}

} // namespace
} // namespace promotion_rule

void registerPromotionRule(RpcDispatcher& d)
{
    using namespace promotion_rule;
    ServerClass(d).method(TPromotionRule::GetByDate, &GetByDate);
}

// The anomalous checkouts of a period (design in docs/server/checkout.md).

#include "BackOfficeReads.h"
#include "BillStore.h"
#include "Rules.h"

#include "core/ServerContext.h"
#include "methods/CheckOutRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/LayoutQuery.h"
#include "store/Store.h"

#include "Exception.h"

#include <QHash>
#include <QSqlQuery>

#include <optional>

using namespace Qt::StringLiterals;

namespace check_out_anomalies {
namespace {

// The running number that ends a checkout id ("001-0000000123" is 123); none without digits.
std::optional<qint64> runningNumber(const QString& aId)
{
    qsizetype from = aId.size();
    while (from > 0 && aId.at(from - 1).isDigit())
        --from;
    if (from == aId.size() || aId.size() - from > 18)
        return std::nullopt;
    return aId.mid(from).toLongLong();
}

struct Flagged
{
    QString id;
    int place = 0; // 1-based, in the order of the period's checkouts
};

// Every checkout of the period and shops, by shop, time and id; one is anomalous when the
// running number of its id is more than one past the one before it of its shop (a bill is
// missing between them), or when more than the allowed hours lie between the two.
QList<Flagged> anomalies(Store& store, const RpcMethodInfo& aMethod, const QString& aStartDate,
                         const QString& aEndDate, const QString& aShopID, int aSpacingTime)
{
    if (aSpacingTime < 0)
        throw EDatabaseError(u"间隔小时数错误: %1"_s.arg(aSpacingTime));
    QVariantList binds;
    const QString period = BackOffice::periodWhere(
        store, u"F_DATETIME"_s, CatalogueFieldType::DateTime, aStartDate, aEndDate, binds);
    const QString shops = BackOffice::shopWhere(aMethod, u"F_SHOPID"_s, aShopID, binds);
    QSqlQuery q =
        store.exec(u"SELECT F_ID, F_SHOPID, F_DATETIME FROM T_CHECKOUT WHERE "_s + period +
                       u" AND "_s + shops + u" ORDER BY F_SHOPID, F_DATETIME, F_ID"_s,
                   binds);
    const qint64 allowed = qint64(aSpacingTime) * 3600;
    QList<Flagged> found;
    int place = 0;
    QString shop;
    QDateTime before;
    std::optional<qint64> numberBefore;
    while (q.next()) {
        ++place;
        const QString id = q.value(0).toString();
        const QString rowShop = q.value(1).toString();
        const QDateTime at = storedDateTime(q.value(2));
        const std::optional<qint64> number = runningNumber(id);
        if (place > 1 && rowShop == shop) {
            const bool missing = number && numberBefore && *number - *numberBefore > 1;
            const bool late = at.isValid() && before.isValid() && before.secsTo(at) > allowed;
            if (missing || late)
                found << Flagged{id, place};
        }
        shop = rowShop;
        before = at;
        numberBefore = number;
    }
    return found;
}

OleVariant GetVCheckOutByTimeAndAutoID(ServerContext& ctx, const QString& aStartDate,
                                       const QString& aEndDate, const QString& aShopID,
                                       int aSpacingTime, int& oExceptCheckOutCount)
{
    static const CatalogueField skip{.name = u"F_SKIPID"_s, .type = CatalogueFieldType::Integer};
    const QList<Flagged> flagged = anomalies(ctx.store, TCheckOutRule::GetVCheckOutByTimeAndAutoID,
                                             aStartDate, aEndDate, aShopID, aSpacingTime);
    oExceptCheckOutCount = int(flagged.size());
    const CatalogueDataSet& layout = LayoutQuery::layout(u"TCdsDSSM"_s, u"cdsCheckOut"_s);
    QList<const CatalogueField*> fields = layout.dataFields();
    // Only the flagged rows are read whole, a block of ids at a time.
    QHash<QString, QVariantList> rowOf;
    constexpr qsizetype Block = 400;
    for (qsizetype from = 0; from < flagged.size(); from += Block) {
        QStringList marks;
        QVariantList binds;
        for (qsizetype i = from; i < std::min(flagged.size(), from + Block); ++i) {
            marks << u"?"_s;
            binds << flagged.at(i).id;
        }
        const LayoutRows rows =
            LayoutQuery::select(ctx.store.database(), u"T_CHECKOUT"_s, fields,
                                u"F_ID IN (%1)"_s.arg(marks.join(u", "_s)), binds);
        int key = -1;
        for (qsizetype i = 0; i < rows.fields.size(); ++i)
            if (rows.fields.at(i)->name == u"F_ID"_s)
                key = int(i);
        for (const QVariantList& row : rows.rows)
            rowOf.insert(row.at(key).toString(), row);
    }
    QList<QVariantList> rows;
    rows.reserve(flagged.size());
    for (const Flagged& f : flagged) {
        // A checkout deleted meanwhile is no longer answered.
        auto row = rowOf.find(f.id);
        if (row == rowOf.end())
            continue;
        rows << (*row << f.place);
    }
    oExceptCheckOutCount = int(rows.size());
    fields << &skip;
    return OleVariant(packetOf(ctx.store.driver(), fields, rows));
}

int GetExceptCheckOutCountCount(ServerContext& ctx, const QString& aStartDate,
                                const QString& aEndDate, const QString& aShopID, int aSpacingTime)
{
    return int(anomalies(ctx.store, TCheckOutRule::GetExceptCheckOutCountCount, aStartDate,
                         aEndDate, aShopID, aSpacingTime)
                   .size());
}

} // namespace
} // namespace check_out_anomalies

void registerCheckOutAnomalies(RpcDispatcher& d)
{
    using namespace check_out_anomalies;
    ServerClass(d)
        .method(TCheckOutRule::GetVCheckOutByTimeAndAutoID, &GetVCheckOutByTimeAndAutoID)
        .method(TCheckOutRule::GetExceptCheckOutCountCount, &GetExceptCheckOutCountCount);
}

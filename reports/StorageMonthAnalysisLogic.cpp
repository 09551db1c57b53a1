/*
 * Fetches the lists and the two-month stock rows from the server and adds to each row the
 * differences between the months. Load takes the packet that Read returned and fills the window's
 * dataset, carrying the goods filter set by FilterGoods over the reload. The functions keep no
 * state of their own; the filter lives on the dataset passed in.
 */
#include "StorageMonthAnalysisLogic.h"

#include "ReportFrameLogic.h"
#include "StockQueryLogic.h"
#include "dataset/ClientDataSet.h"
#include "proxies/DepotRuleClient.h"
#include "proxies/MonthRuleClient.h"
#include "proxies/ShopRuleClient.h"
#include "proxies/StorageRuleClient.h"

using namespace Qt::StringLiterals;

namespace {

// Each entry is the month 1 field; adding 2 gives month 2 and adding _DIFF the computed column, so
// a new kind needs all three names.
const char16_t* const kSmaKinds[] = {u"F_IN", u"F_OUT", u"F_ADJUST", u"F_ATTEMPER"};

Currency smaQuantity(const TClientDataSet& aRow, const QString& aField)
{
    const TField* f = aRow.FindField(aField);
    // A missing or null quantity counts as 0, so an item present in one month only still gets a
    // difference.
    return f && !f->IsNull() ? f->AsCurrency() : Currency();
}

} // namespace

TStorageMonthAnalysisLogic::TLists TStorageMonthAnalysisLogic::ReadLists(const QString& aShopID)
{
    TLists lists;
    lists.shops = TShopRuleClient().GetAll(false);
    TMonthRuleClient months;
    lists.months = months.GetAll();
    lists.depots = TDepotRuleClient().GetAllByShopID(aShopID);
    lists.lastMonth = months.GetLastMonth(aShopID);
    lists.curMonth = months.GetCurMonth(aShopID);
    return lists;
}

OleVariant TStorageMonthAnalysisLogic::Read(const QString& aMonth1, const QString& aMonth2,
                                            const QString& aDepotID, const QString& aShopID)
{
    return TStorageRuleClient().GetVStorageMonthAnalysis(aMonth1, aMonth2, aDepotID, aShopID);
}

Currency TStorageMonthAnalysisLogic::WholeHalfEven(Currency aValue)
{
    const std::int64_t raw = aValue.raw();
    std::int64_t whole = raw / Currency::Scale;
    // Division truncates toward zero and the remainder keeps the sign, hence the two branches: 2.5
    // gives 2, 3.5 gives 4 and -3.5 gives -4.
    const std::int64_t rest = raw % Currency::Scale;
    const std::int64_t half = Currency::Scale / 2;
    if (rest > half || (rest == half && whole % 2 != 0))
        ++whole;
    else if (rest < -half || (rest == -half && whole % 2 != 0))
        --whole;
    return Currency(whole);
}

void TStorageMonthAnalysisLogic::Load(const OleVariant& aData, TClientDataSet& aRows)
{
    QList<std::pair<QString, int>> columns;
    for (const char16_t* kind : kSmaKinds)
        columns << std::pair{QString::fromUtf16(kind) + u"_DIFF"_s, 0};
    // The goods filter of "过滤" outlives the reload.
    const QString filter = aRows.Filter();
    const bool filtered = aRows.Filtered();
    auto filterRecord = aRows.OnFilterRecord;
    StockQuery::LoadWithColumns(
        aData, columns,
        [](TClientDataSet& aRow) {
            for (const char16_t* kind : kSmaKinds) {
                const QString field = QString::fromUtf16(kind);
                // Rounding comes before subtracting: 2.5 in month 1 and 3.5 in month 2 give 4 - 2
                // = 2, although the plain difference is 1.
                aRow.FieldByName(QString(field + u"_DIFF"_s))
                    ->SetAsCurrency(WholeHalfEven(smaQuantity(aRow, QString(field + u'2'))) -
                                    WholeHalfEven(smaQuantity(aRow, field)));
            }
        },
        aRows);
    // Handler and text are back in place before filtering is switched on again.
    aRows.OnFilterRecord = std::move(filterRecord);
    aRows.SetFilter(filter);
    aRows.SetFiltered(filtered);
}

QString TStorageMonthAnalysisLogic::DefaultDepot(const OleVariant& aDepots, const QString& aWanted)
{
    TClientDataSet depots;
    if (aDepots.isNull())
        return {};
    depots.SetData(aDepots);
    if (!depots.Active() || depots.IsEmpty())
        return {};
    // Locate guards against a configured depot that is not among this shop's depots; the first row
    // is used then.
    if (!aWanted.isEmpty() && depots.Locate(u"F_ID"_s, OleVariant(aWanted)))
        return aWanted;
    depots.First();
    return depots.FieldByName(u"F_ID"_s)->AsString();
}

void TStorageMonthAnalysisLogic::FilterGoods(TClientDataSet& aRows, const QString& aTyped)
{
    const QString typed = aTyped.trimmed();
    // The old filter is switched off and both its forms are cleared, so no remnant combines with
    // the new one.
    aRows.SetFiltered(false);
    aRows.OnFilterRecord = nullptr;
    aRows.SetFilter(QString());
    if (typed.isEmpty())
        return;
    aRows.OnFilterRecord = TReportFrameLogic::TypedStartFilter(u"F_GOODSID"_s, typed);
    // The text filter is set only when TypedStartFilter gives no handler, so one of the two forms
    // is in force.
    if (!aRows.OnFilterRecord)
        aRows.SetFilter(TReportFrameLogic::FilterStartsWith(u"F_GOODSID"_s, typed));
    aRows.SetFiltered(true);
}

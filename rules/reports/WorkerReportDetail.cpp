// TWorkerReportRule's single lines and the consumables cross tables.

#include "WorkerReportRule.h"

#include "WorkerReportSources.h"

#include "ParameterRecord.h"
#include "dataset/ClientDataSet.h"
#include "proxies/GoodsRuleClient.h"
#include "proxies/WorkerRuleClient.h"

#include <QHash>

#include <vector>

using namespace Qt::StringLiterals;

namespace worker_report::detail {

// GetWorkerDetail hands this table to SetLabels alone, once the packet has been opened with its
// own columns. The ftString and 0 entries therefore lay out nothing here: F_MONEY and F_DEDUCT are
// still compared with 0 as numbers by the filter.
const FieldSpec kDetailLabels[] = {
    {u"F_id", ftString, 0, u"单号"},
    {u"F_DateTime", ftString, 0, u"日期"},
    {u"F_type", ftString, 0, u"项目名称"},
    {u"F_AMOUNT", ftString, 0, u"数量"},
    {u"F_MONEY", ftString, 0, u"业绩"},
    {u"F_DEDUCT", ftString, 0, u"提成"},
    {u"f_isnamed", ftString, 0, u"类型"},
    {u"F_WORKERSHOPID", ftString, 0, u"员工店号"},
    {u"F_WORKERID", ftString, 0, u"工号"},
    {u"F_NAME", ftString, 0, u"姓名"},
    {u"F_HEADSHIPNAME", ftString, 0, u"职务"},
    {u"F_WORKERSTATE", ftString, 0, u"状态"},
    {u"f_shopId", ftString, 0, u"工作店号"},
    {u"f_clientid", ftString, 0, u"卡号"},
    {u"f_type1", ftString, 0, u"支付方式"},
    {u"f_handworkid", ftString, 0, u"手工单号"},
    {u"f_GoodType1Name", ftString, 0, u"项目小类"},
};

// The fixed columns of the consumables tables and the line field each takes. The texts are
// as wide as what they hold: an item's or a member's name is longer than 20 bytes.
struct FixedColumn
{
    const char16_t* name;
    TFieldType type;
    // The byte width of a text column; a money column carries kDecimals here instead.
    int size;
    // The field of the lines packet that is copied; a null one leaves the column null.
    const char16_t* from;
};
// The order here is the column order of the report, and the consumables' columns follow after the
// last entry. The key column crossTable is asked for must be one of the names.
const FixedColumn kLineColumns[] = {
    {u"工号", ftString, kText, u"f_showworkerid"},
    {u"技师档案号", ftString, kText, u"f_workerid"},
    {u"项目编号", ftString, 30, u"F_GOODSID"},
    {u"项目名称", ftString, 100, u"F_GOODSNAME"},
    {u"会员卡号", ftString, kText, u"F_CLIENTID"},
    {u"会员姓名", ftString, 50, u"F_CLIENTNAME"},
    {u"结账单号", ftString, kText, u"F_CHECKOUTID"},
    {u"结账时间", ftString, kText, u"F_CHECKOUTDATETIME"},
    {u"接待单号", ftString, kText, u"F_RECEIVEID"},
    {u"提成编号", ftString, kText, u"F_CONSUMEWORKERID"},
    {u"开始时间", ftString, kText, u"f_startdatetime"},
    {u"结束时间", ftString, kText, u"f_enterdatetime"},
    {u"实收金额", kMoney, kDecimals, u"F_GATHERINGSUM"},
};
const FixedColumn kWorkerColumns[] = {
    {u"技师工号", ftString, kText, u"f_showworkerid"},
    {u"技师档案号", ftString, kText, u"f_workerid"},
    {u"技师姓名", ftString, kText, u"F_WORKERNAME"},
    {u"项目编号", ftString, 30, u"F_GOODSID"},
    {u"项目名称", ftString, 100, u"F_GOODSNAME"},
};

// The shop's catalogue of consumables: the columns in category and first-appearance order,
// and which column each (item, consumable) pair adds to.
struct Catalogue
{
    // Each text is "category|consumable" and becomes the field name of its column.
    QStringList columns;
    // The key is item, the separator 0x1F, then consumable; the value is an index into columns,
    // not a field index of the report.
    QHash<QString, int> columnOfPair;
};

// Works in two passes, because a column's number is known only when all categories have been read.
// Rows in the order (Care, oil), (Linen, towel), (Care, salt) give the columns Care|oil,
// Care|salt, Linen|towel: salt is read last and still gets index 1, as its category came first.
Catalogue catalogueOf(const OleVariant& aPacket)
{
    TClientDataSet ds;
    ds.SetData(aPacket);
    ds.Open();
    struct Category
    {
        QString id, name;
        std::vector<std::pair<QString, QString>> parts; // id, name
    };
    std::vector<Category> categories;
    QHash<QString, QString> categoryOfPart;   // a consumable's first catalogue row decides
    QList<std::pair<QString, QString>> pairs; // (item + part, part)
    for (ds.First(); !ds.Eof(); ds.Next()) {
        const QString category = ds.FieldByName(u"F_GOODSTYPE1ID")->AsString();
        const QString part = ds.FieldByName(u"F_GOODSDETAILID")->AsString();
        // A linear search over a vector keeps the categories in the order they first appear, which
        // a hash would lose.
        auto c = std::find_if(categories.begin(), categories.end(),
                              [&](const Category& k) { return k.id == category; });
        if (c == categories.end()) {
            categories.push_back({category, ds.FieldByName(u"F_GOODSTYPE1NAME")->AsString(), {}});
            // push_back may move the vector's storage, so the iterator is taken anew before
            // c->parts is used.
            c = categories.end() - 1;
        }
        // A consumable met again under another category stays where it was first put. A category
        // left without any consumable of its own gives no column.
        if (!categoryOfPart.contains(part)) {
            categoryOfPart.insert(part, category);
            c->parts.emplace_back(part, ds.FieldByName(u"F_NAME")->AsString());
        }
        // The separator keeps item "1" with part "23" apart from item "12" with part "3". The pair
        // is only noted here and gets its column number at the end.
        pairs << std::pair{ds.FieldByName(u"F_GOODSID")->AsString() + u'\x1f' + part, part};
    }
    Catalogue out;
    QHash<QString, int> columnOfPart;
    for (const Category& c : categories) {
        for (const auto& [part, name] : c.parts) {
            // Two consumables of one category and name share their column.
            const QString column = c.name + u'|' + name;
            // Parts 7 and 9, both named "oil" in the category "Care", find the same text here, so
            // both map to one index and their quantities add up in one column.
            qsizetype at = out.columns.indexOf(column);
            if (at < 0) {
                at = out.columns.size();
                out.columns << column;
            }
            columnOfPart.insert(part, int(at));
        }
    }
    // Every part in pairs was filed under a category in the first pass, so the lookup finds a real
    // index. A repeated pair would give the same column again and is passed over.
    for (const auto& [pair, part] : std::as_const(pairs))
        if (!out.columnOfPair.contains(pair))
            out.columnOfPair.insert(pair, columnOfPart.value(part));
    return out;
}

// The cross table of the consumables: one row per key (a commission line, or a technician),
// the fixed columns from the row's first line, the line's quantity in its consumable's column.
void crossTable(TClientDataSet& aResult, const OleVariant& aLines, const OleVariant& aCatalogue,
                std::span<const FixedColumn> aFixed, const char16_t* aKeyColumn,
                const char16_t* aKeyField)
{
    // The catalogue is read first because its columns are part of the report's layout.
    const Catalogue catalogue = catalogueOf(aCatalogue);
    TClientDataSet lines;
    lines.SetData(aLines);
    lines.Open();

    DisabledControls off(aResult);
    TFieldDefList defs;
    for (const FixedColumn& f : aFixed)
        defs.push_back(FieldDefOf(QString::fromUtf16(f.name), f.type, f.size));
    for (const QString& column : catalogue.columns)
        defs.push_back(FieldDefOf(column, kMoney, kDecimals));
    // The fields of aResult are looked up after this call, since they belong to the new layout.
    Relayout(aResult, defs);
    const TField* key = lines.FieldByName(QStringView(aKeyField));
    TField* keyColumn = aResult.FieldByName(QStringView(aKeyColumn));
    // The consumables' fields start right after the fixed ones: with the 13 entries of
    // kLineColumns, catalogue column 2 is field 15; with the 5 of kWorkerColumns it is field 7.
    const int firstPart = int(aFixed.size());
    // Finds a key's row again by bookmark, so the lines of one key need not follow each other in
    // the packet.
    QHash<QString, TBookmark> rowOf;
    for (lines.First(); !lines.Eof(); lines.Next()) {
        const QString k = key->AsString();
        if (const auto row = rowOf.constFind(k); row != rowOf.cend()) {
            aResult.GotoBookmark(*row);
            aResult.Edit();
        } else {
            aResult.Append();
            for (const FixedColumn& f : aFixed) {
                const TField* from = lines.FieldByName(QStringView(f.from));
                TField* to = aResult.FieldByName(QStringView(f.name));
                if (from->IsNull())
                    continue;
                if (f.type == ftString)
                    to->SetAsString(from->AsString());
                else
                    to->SetAsCurrency(from->AsCurrency());
            }
            // The loop above skips a null source; this gives the row the text it is grouped by in
            // any case.
            keyColumn->SetAsString(k);
        }
        // The pair must be spelled exactly as in catalogueOf: item, separator, consumable.
        const QString pair = lines.FieldByName(u"F_GOODSID")->AsString() + u'\x1f' +
                             lines.FieldByName(u"f_goodsdetailid")->AsString();
        // A pair the shop's catalogue does not hold makes its row and adds to no column.
        if (const auto column = catalogue.columnOfPair.constFind(pair);
            column != catalogue.columnOfPair.cend())
            AddMoney(*aResult.Field(firstPart + *column),
                     lines.FieldByName(u"F_AMOUNT")->AsCurrency());
        aResult.Post();
        // The bookmark is taken after Post, when the new row is in the dataset, and only once for
        // each key.
        if (!rowOf.contains(k))
            rowOf.insert(k, aResult.GetBookmark());
    }
}

} // namespace worker_report::detail

void TWorkerReportRule::GetWorkerDetail(const QString& aStartDate, const QString& aEndDate,
                                        const QString& aStartTime, const QString& aEndTime,
                                        const QString& aShopId, const QString& aWorkerId,
                                        TClientDataSet& cdsDetial, bool aNoYEJI, bool aSelectModel,
                                        bool aSelectDB)
{
    using namespace worker_report;
    using namespace worker_report::detail;
    // With aSelectDB false and the dataset open, the loaded rows are kept and only the filter
    // below changes; the period and shop arguments then have no effect.
    if (aSelectDB || !cdsDetial.Active()) {
        // A list asks for every worker and keeps the listed ones by the filter.
        const QStringList ids = SplitIds(aWorkerId);
        // "12" is sent as it is; "12,15" is sent as an empty worker.
        const QString worker = aWorkerId.contains(u',') || ids.isEmpty() ? QString() : ids.first();
        const OleVariant rows = TWorkerRuleClient().GetWorkerDetial(
            aStartDate, aEndDate, aStartTime, aEndTime, aShopId, worker,
            GetShopWorkerQueueParameter().JiShiChaZhongShiJian, aSelectModel);
        DisabledControls off(cdsDetial);
        // The server has answered by now, so a read that throws leaves the earlier rows in place.
        // The old filter, order and fields are dropped before SetData because they belong to the
        // previous packet's columns.
        cdsDetial.Close();
        cdsDetial.SetFiltered(false);
        cdsDetial.SetFilter(QString());
        cdsDetial.SetIndexFieldNames(QString());
        cdsDetial.ClearFields();
        cdsDetial.SetData(rows);
        cdsDetial.Open();
        SetLabels(cdsDetial, kDetailLabels);
    }
    cdsDetial.SetFiltered(false);
    cdsDetial.SetFilter(QString());
    QString filter = WorkerPart(u"f_WORKERID"_s, u"in"_s, aWorkerId);
    if (!aNoYEJI) {
        if (!filter.isEmpty())
            filter += u" and "_s;
        // A line with performance 0 and commission 5 stays, one with both 0 is hidden. Without the
        // brackets the "or" would let other workers' lines with a commission through the worker
        // condition.
        filter += u"(f_MONEY <> 0 or F_DEDUCT <> 0)"_s;
    }
    if (!filter.isEmpty()) {
        cdsDetial.SetFilter(filter);
        cdsDetial.SetFiltered(true);
    }
}

// Lines that share a commission number and differ in the consumable become one row: 2 towels and 1
// oil fill two columns of it. The money in "实收金额" comes from the first line and is not summed over
// the others.
void TWorkerReportRule::GetWorkerExpendGoods(const QString& aStartDate, const QString& aEndDate,
                                             const QString& aStartTime, const QString& aEndTime,
                                             const QString& aShopId, const QString& aWorkerId,
                                             const QString& MinisterCostHeadShipIds,
                                             TClientDataSet& cdsMain)
{
    using namespace worker_report;
    using namespace worker_report::detail;
    const OleVariant lines = TWorkerRuleClient().GetWorkerExpendGoods(
        aStartDate, aEndDate, aStartTime, aEndTime, aShopId, aWorkerId, MinisterCostHeadShipIds);
    // Both packets are read before crossTable touches cdsMain, so a failing read leaves the table
    // as it was.
    const OleVariant catalogue = TGoodsRuleClient().GetExpendGoodsDetail(aShopId);
    crossTable(cdsMain, lines, catalogue, kLineColumns, u"提成编号", u"F_CONSUMEWORKERID");
}

// Grouped by the technician's archive number: two lines of his with 2 and 3 of the same consumable
// show 5 in its column. The item columns show the item of his first line.
void TWorkerReportRule::GetWorkerExpendGoodsCollect(
    const QString& aStartDate, const QString& aEndDate, const QString& aStartTime,
    const QString& aEndTime, const QString& aShopId, const QString& aWorkerId,
    const QString& MinisterCostHeadShipIds, TClientDataSet& cdsMain)
{
    using namespace worker_report;
    using namespace worker_report::detail;
    const OleVariant lines = TWorkerRuleClient().GetWorkerExpendGoodsCollect(
        aStartDate, aEndDate, aStartTime, aEndTime, aShopId, aWorkerId, MinisterCostHeadShipIds);
    const OleVariant catalogue = TGoodsRuleClient().GetExpendGoodsDetail(aShopId);
    crossTable(cdsMain, lines, catalogue, kWorkerColumns, u"技师档案号", u"F_WORKERID");
}

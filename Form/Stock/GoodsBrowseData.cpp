/*
 * Loads the item list with its side datasets and carries out the writes started from that list.
 * LoadRows fetches for the checked shops and remembers those shops, the parsed parameter ids and
 * the links of the station's shop; RowsLoaded then puts display hooks on the new fields.
 * TabFilter, LinkedHere and the two Change methods answer from what the last load kept. Writes do
 * not touch those kept lists, so rows must be loaded again after a change. SetShowType decides the
 * rights and which query the next load uses.
 */
#include "GoodsBrowseData.h"

#include "AppInfo.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "datamodules/GetParameterUnt.h"
#include "proxies/GoodsRuleClient.h"
#include "proxies/HeadShipRuleClient.h"
#include "proxies/WorkerQueueParameterRuleClient.h"

using namespace Qt::StringLiterals;
using GoodsBrowse::TTab;

namespace {

const QString kStock = u"库存产品"_s;

TRecordBrowseLogic::TSetup browseSetup()
{
    TRecordBrowseLogic::TSetup s;
    s.dataSetName = u"cdsVGoods"_s;
    s.keyField = u"F_ID"_s;
    // These are the sale item rights, matching the kind the constructor starts with; SetShowType
    // replaces all three.
    s.addRight = 24;
    s.editRight = 181;
    s.deleteRight = 182;
    s.shopBound = true;
    return s;
}

} // namespace

TGoodsBrowseData::TGoodsBrowseData() : TRecordBrowseLogic(browseSetup())
{
    m_showType = u"消费项目"_s;
    // Loaded once per object. Later loads of the items do not refresh these names.
    cdsHeadShip.SetData(THeadShipRuleClient().GetByQueue(true, false));
}

void TGoodsBrowseData::SetShowType(const QString& aShowType)
{
    // Stored first, because IsStock() below reads it.
    m_showType = aShowType;
    if (IsStock())
        SetRights(172, 183, 184);
    else
        SetRights(24, 181, 182);
}

bool TGoodsBrowseData::IsStock() const
{
    // Any text other than kStock counts as sale items.
    return m_showType == kStock;
}

OleVariant TGoodsBrowseData::LoadRows(const QString& aShops)
{
    // Kept for writeParameter, which writes to the same shops the rows came from.
    m_shops = aShops;
    m_defaultIds = GoodsBrowse::ParseIds(gShopWorkerQueueParameter.DefaultQueueGoodsId);
    m_satisfyIds = GoodsBrowse::ParseIds(gShopWorkerQueueParameter.SatisfyCardGoodsID);
    TGoodsRuleClient goods;
    const QString here = gShopID.trimmed();
    cdsShopGoods.SetData(goods.GetShopGoodsData(here));
    m_linkedHere.clear();
    if (cdsShopGoods.Active()) {
        const TField* shop = cdsShopGoods.FindField(u"F_SHOPID"_s);
        const TField* id = cdsShopGoods.FindField(u"F_GOODSID"_s);
        // The field pointers are part of the loop condition, so a missing column ends the loop
        // before it is dereferenced. Both sides are trimmed: an id padded as "01 " still matches
        // "01".
        for (cdsShopGoods.First(); shop && id && !cdsShopGoods.Eof(); cdsShopGoods.Next())
            if (shop->AsString().trimmed() == here)
                m_linkedHere.insert(id->AsString().trimmed());
    }
    cdsVGoodsDetail.SetData(goods.GetVDetailAll(true));
    OleVariant rows = IsStock() ? goods.GetVByIsStorage(aShops, ShowStopped)
                                : goods.GetVByIsSale(aShops, ShowStopped);
    if (!ShowStopped) {
        // The lists answer stopped items too (the desk's caches keep their names): "显示停用"
        // off leaves them out here.
        TClientDataSet loaded;
        loaded.SetData(rows);
        const TField* available = loaded.Active() ? loaded.FindField(u"F_AVAILABLE"_s) : nullptr;
        bool dropped = false;
        // Without the change log a deleted row is really gone, so Data() below holds just the rows
        // that remain.
        loaded.SetLogChanges(false);
        // Delete() already moves to the following row, so Next() is called only for a row that
        // stays; advancing after both would skip a row. With F_AVAILABLE 1, 0, 0, 1 the second
        // position is deleted twice and two rows are left. A null value counts as not stopped.
        for (loaded.First(); available && !loaded.Eof();) {
            if (!available->IsNull() && available->AsInteger() == 0) {
                loaded.Delete();
                dropped = true;
            } else {
                loaded.Next();
            }
        }
        if (dropped)
            rows = loaded.Data();
    }
    // Stock products show no commission; closing drops the rows left from an earlier load of sale
    // items.
    if (IsStock())
        cdsGoodsDeductDetail.Close();
    else
        cdsGoodsDeductDetail.SetData(goods.GetGoodsDeductDetailByShopID(aShops));
    return rows;
}

void TGoodsBrowseData::RowsLoaded()
{
    TClientDataSet& rows = Rows();
    for (const QString& flag : {u"F_CANREBATE"_s, u"F_ISCLEANWATER"_s, u"F_ISINPUTDEDUCT"_s,
                                u"F_ISSHOW"_s, u"F_ISSMALL"_s})
        RecordFrame::ShowAsFlag(rows.FindField(flag), QString());
    if (TField* stopped = rows.FindField(u"F_AVAILABLE"_s))
        stopped->OnGetText = [](TField& f, QString& text, bool) {
            // The column asks whether the item is stopped while the field says whether it is
            // available, so the flag is inverted: 0 shows the mark, 1 or null shows nothing.
            text = !f.IsNull() && f.AsInteger() == 0 ? RecordFrame::kFlagOn.toString() : QString();
        };
    if (TField* areas = rows.FindField(u"F_SMTTypeName"_s))
        areas->OnGetText = [](TField& f, QString& text, bool) {
            text = GoodsBrowse::AreaText(f.AsString());
        };
    // Without right 175 the stock price and cost read as "***", whether the text is asked for
    // display or for editing.
    if (IsStock() && !HasRight(175))
        for (const QString& hidden : {u"F_PRICE"_s, u"F_COST"_s})
            if (TField* f = rows.FindField(hidden))
                f->OnGetText = [](TField&, QString& text, bool) { text = u"***"_s; };
    if (cdsGoodsDeductDetail.Active())
        if (TField* headship = cdsGoodsDeductDetail.FindField(u"F_HEADSHIPID"_s))
            headship->OnGetText = [this](TField& f, QString& text, bool) {
                // The id is the fallback, shown when no head ship row matches it.
                text = f.AsString();
                if (cdsHeadShip.Active() && cdsHeadShip.Locate(u"F_ID"_s, OleVariant(f.AsString())))
                    text = cdsHeadShip.FieldByName(u"F_NAME"_s)->AsString();
            };
    rows.First();
}

QString TGoodsBrowseData::TabFilter(TTab aTab) const
{
    // Stock products have no tabs: every row.
    return IsStock() ? QString() : GoodsBrowse::TabFilter(aTab, m_defaultIds, m_satisfyIds);
}

QString TGoodsBrowseData::DeleteQuestion()
{
    const QString id = Rows().FieldByName(u"F_ID"_s)->AsString();
    const QString name = Rows().FieldByName(u"F_NAME"_s)->AsString();
    return u"您真的要删除项目[%1]吗？"_s.arg(id + name) + u"\r\r"_s +
           u"如果该项目开单结帐过,则不能进行删除,您只能进行修改!"_s + u"\r\r"_s +
           u"如果您真的要删除该项目的话,需要到[营业流水报表]中删除跟该项目所有有关的记录!"_s;
}

bool TGoodsBrowseData::DeleteRow(const OleVariant& aKey, QString& oMessage)
{
    return TGoodsRuleClient().DeleteByID(aKey.toString(), oMessage);
}

bool TGoodsBrowseData::MayEditRow(const OleVariant& aKey)
{
    if (HasRight(293))
        return true;
    TClientDataSet links;
    // Asked from the server for this one item, since cdsShopGoods was fetched for the station's
    // shop. One row of another shop is enough to refuse; an item with no link rows passes.
    links.SetData(TGoodsRuleClient().GetShopGoodsByGoodsID(aKey.toString()));
    const TField* shop = links.Active() ? links.FindField(u"F_SHOPID"_s) : nullptr;
    const QString here = gShopID.trimmed();
    for (links.First(); shop && !links.Eof(); links.Next())
        if (shop->AsString().trimmed() != here)
            return false;
    return true;
}

bool TGoodsBrowseData::writeParameter(const QString& aID, const QString& aValue)
{
    TWorkerQueueParameterRuleClient parameters;
    // Each checked shop's parameter row (the server takes one shop a call).
    QStringList shops = GoodsBrowse::ParseIds(m_shops);
    // With no shop checked the change goes to the station's own shop; with neither, nothing is
    // written and the result is false.
    if (shops.isEmpty() && !gShopID.trimmed().isEmpty())
        shops << gShopID.trimmed();
    bool written = !shops.isEmpty();
    for (const QString& shop : std::as_const(shops))
        written = parameters.UpdateValueByID(aID, aValue, shop) && written;
    const QString here = gShopID.trimmed();
    // Runs whatever the writes returned, as some shops may have changed even when one failed. The
    // parameters are read again last, so the next LoadRows parses the current ids.
    if (!here.isEmpty()) {
        parameters.InitWorkerQueueByShopID(here);
        LoadShopParameters(here);
    }
    return written;
}

bool TGoodsBrowseData::ChangeDefault(TTab aTab, const QString& aGoodsID)
{
    const GoodsBrowse::TPopupItem item = GoodsBrowse::ItemPopup(aTab).first;
    if (!item.shown || aGoodsID.trimmed().isEmpty())
        return false;
    // The new list is built from the ids of the last load, and that same list goes to each shop
    // written.
    return writeParameter(u"DefaultQueueGoodsId"_s,
                          GoodsBrowse::ChangedList(m_defaultIds, aGoodsID, item.add));
}

bool TGoodsBrowseData::ChangeSatisfy(TTab aTab, const QString& aGoodsID)
{
    const GoodsBrowse::TPopupItem item = GoodsBrowse::ItemPopup(aTab).second;
    if (!item.shown || aGoodsID.trimmed().isEmpty())
        return false;
    // There is one satisfaction-card item at a time: the old one must be removed before another
    // can be set.
    if (item.add && !m_satisfyIds.isEmpty()) {
        MsgBox(GoodsBrowse::kSatisfyTaken.toString(), MB::ICONINFORMATION);
        return false;
    }
    // Removing empties the parameter and does not compare aGoodsID with the id that was set.
    return writeParameter(u"SatisfyCardGoodsID"_s, item.add ? aGoodsID.trimmed() : QString());
}

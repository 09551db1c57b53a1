/*
 * Holds the links between items and shops twice: m_links finds a key by item and shop, and
 * cdsShopGoods keeps the rows whose change log is sent on saving. cdsCheck is a scratch table with
 * the ticks of the one item named by m_goodsId. CommitChecks compares the ticks with m_links and
 * updates both copies together; it runs before another item is shown and before a save. Load comes
 * first, as it creates cdsCheck and fills the rest.
 */
#include "GoodsShopLogic.h"

#include "AppInfo.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "proxies/AutoIDRuleClient.h"
#include "proxies/GoodsRuleClient.h"

using namespace Qt::StringLiterals;

namespace goods_shop_logic {
namespace {

// The key table of the links.
constexpr int kShopGoodsKeys = 139;

} // namespace
} // namespace goods_shop_logic

using namespace goods_shop_logic;

void TGoodsShopLogic::Load()
{
    // Cleared first, because ShowGoods below commits the checks of the item named here. With the
    // old id left in, the fresh rows, all 0, would be taken as unticked and that item's links
    // deleted.
    m_goodsId.clear();
    cdsGoods.SetData(TGoodsRuleClient().GetVAll(true, true));
    cdsShopGoods.SetIndexFieldNames(QString());
    cdsShopGoods.SetData(TGoodsRuleClient().GetAllShopGoodsData());
    m_links.clear();
    TField* id = cdsShopGoods.FieldByName(u"F_ID");
    TField* goods = cdsShopGoods.FieldByName(u"F_GOODSID");
    TField* shop = cdsShopGoods.FieldByName(u"F_SHOPID");
    for (cdsShopGoods.First(); !cdsShopGoods.Eof(); cdsShopGoods.Next())
        m_links[goods->AsString().trimmed()].insert(shop->AsString().trimmed(),
                                                    id->AsString().trimmed());
    // A link is found by its key when unticked: sorted on it, the search halves.
    cdsShopGoods.SetIndexFieldNames(u"F_ID"_s);
    if (!cdsCheck.Active()) {
        cdsCheck.AddFieldDef(u"F_SHOPID"_s, ftString, 10);
        cdsCheck.AddFieldDef(u"F_ISCHECK"_s, ftInteger);
        cdsCheck.CreateDataSet();
    }
    // The ticks are local and not sent as such, so they need no change log; only cdsShopGoods is
    // asked for its changes.
    cdsCheck.SetLogChanges(false);
    cdsCheck.EmptyDataSet();
    if (TClientDataSet* shops = CdsDataSet(&TCdsDSSM::cdsShop); shops && shops->Active()) {
        TClientDataSet all;
        // The clone has a cursor of its own, so walking it does not move the shared shop lookup.
        all.CloneCursor(shops, true);
        for (all.First(); !all.Eof(); all.Next())
            cdsCheck.AppendRecord(
                {OleVariant(all.FieldByName(u"F_ID")->AsString().trimmed()), OleVariant(0)});
    }
    cdsCheck.First();
    cdsGoods.First();
    if (!cdsGoods.IsEmpty())
        ShowGoods(cdsGoods.FieldByName(u"F_ID")->AsString());
}

bool TGoodsShopLogic::Linked(const QString& aGoodsID, const QString& aShop) const
{
    // Answers from m_links, so a tick not yet committed is not seen.
    const auto it = m_links.constFind(aGoodsID.trimmed());
    return it != m_links.constEnd() && it->contains(aShop.trimmed());
}

void TGoodsShopLogic::ShowGoods(const QString& aGoodsID)
{
    CommitChecks();
    m_goodsId = aGoodsID.trimmed();
    // value() gives an empty hash for an item without links and, unlike operator[], adds no entry.
    const QHash<QString, QString> linked = m_links.value(m_goodsId);
    TField* shop = cdsCheck.FieldByName(u"F_SHOPID");
    TField* check = cdsCheck.FieldByName(u"F_ISCHECK");
    for (cdsCheck.First(); !cdsCheck.Eof(); cdsCheck.Next()) {
        const int on = linked.contains(shop->AsString().trimmed()) ? 1 : 0;
        if (check->AsInteger() != on) {
            cdsCheck.Edit();
            check->SetAsInteger(on);
            cdsCheck.Post();
        }
    }
    cdsCheck.First();
}

void TGoodsShopLogic::CommitChecks()
{
    if (m_goodsId.isEmpty() || !cdsCheck.Active())
        return;
    // Posts a tick still being edited, so that the loop below reads it.
    cdsCheck.CheckBrowseMode();
    // A reference, since the loop changes the stored hash; an item without links gets an empty
    // entry here.
    QHash<QString, QString>& linked = m_links[m_goodsId];
    TField* shop = cdsCheck.FieldByName(u"F_SHOPID");
    TField* check = cdsCheck.FieldByName(u"F_ISCHECK");
    const int at = cdsCheck.RecNo();
    for (cdsCheck.First(); !cdsCheck.Eof(); cdsCheck.Next()) {
        const QString s = shop->AsString().trimmed();
        const bool on = check->AsInteger() == 1;
        const auto link = linked.constFind(s);
        // Only differences act: with links to shops 01 and 02 and ticks on 02 and 03, the row of
        // 01 is deleted, 02 is left alone and 03 is appended.
        if (link != linked.constEnd() && !on) {
            if (cdsShopGoods.Locate(u"F_ID"_s, OleVariant(*link)))
                cdsShopGoods.Delete();
            linked.erase(link);
        } else if (link == linked.constEnd() && on) {
            // The key is fetched before Append, so an exception here leaves no half-filled row.
            const QString id = TAutoIDRuleClient().GetNewStringIDByShop(kShopGoodsKeys, gShopID);
            cdsShopGoods.Append();
            cdsShopGoods.FieldByName(u"F_ID")->SetAsString(id);
            cdsShopGoods.FieldByName(u"F_SHOPID")->SetAsString(s);
            cdsShopGoods.FieldByName(u"F_GOODSID")->SetAsString(m_goodsId);
            cdsShopGoods.Post();
            linked.insert(s, id);
        }
    }
    if (at > 0)
        cdsCheck.SetRecNo(at);
}

bool TGoodsShopLogic::Checked(const QString& aShop)
{
    return cdsCheck.Locate(u"F_SHOPID"_s, OleVariant(aShop.trimmed())) &&
           cdsCheck.FieldByName(u"F_ISCHECK")->AsInteger() == 1;
}

void TGoodsShopLogic::SetChecked(const QString& aShop, bool aChecked)
{
    // Unknown shops are ignored. The tick reaches the links at the next commit.
    if (!cdsCheck.Locate(u"F_SHOPID"_s, OleVariant(aShop.trimmed())))
        return;
    cdsCheck.Edit();
    cdsCheck.FieldByName(u"F_ISCHECK")->SetAsInteger(aChecked ? 1 : 0);
    cdsCheck.Post();
}

TGoodsShopLogic::TSaved TGoodsShopLogic::Save(QString& oMessage)
{
    oMessage.clear();
    CommitChecks();
    if (cdsShopGoods.ChangeCount() == 0)
        return TSaved::Nothing;
    int errors = 0;
    QString message;
    TGoodsRuleClient().SaveShopGoodsMode(cdsShopGoods.Delta(), errors, message);
    // After a refusal the change log stays, so the next Save sends the same changes again.
    if (errors != 0) {
        oMessage = u"保存失败:"_s + message;
        return TSaved::Refused;
    }
    // Makes the saved rows the new baseline; otherwise the next Save would send them once more.
    cdsShopGoods.MergeChangeLog();
    oMessage = u"保存成功!"_s;
    return TSaved::Saved;
}

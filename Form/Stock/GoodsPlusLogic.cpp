/*
 * Loads, edits and saves the surcharge rows of one item, holding them in cdsGoodsPlus until Save
 * sends their delta. SetID comes first: it fetches the rows, or starts a blank set when the ID is
 * empty, and SetGoods then supplies the item. m_id stays what SetID was given, while m_goodsId
 * follows the chosen item and is what new rows carry. The choice lists come from shared lookups
 * and the item's commission rows.
 */
#include "GoodsPlusLogic.h"

#include "AppInfo.h"
#include "DataSetRoutines.h"
#include "NewRowIds.h"
#include "SharedLookups.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/CdsDSSMUnt.h"
#include "proxies/GoodsRuleClient.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace goods_plus_logic {
namespace {

// The key table of the surcharge rows.
constexpr int kGoodsPlusKeys = 162;

} // namespace
} // namespace goods_plus_logic

using namespace goods_plus_logic;

TGoodsPlusLogic::TGoodsPlusLogic()
{
    LoadPlusGoods(gShopID);
}

void TGoodsPlusLogic::LoadPlusGoods(const QString& aShop)
{
    m_plusGoods.clear();
    TClientDataSet* goods = CdsDataSet(&TCdsDSSM::cdsVGoods);
    if (!goods || !goods->Active())
        return;
    TClientDataSet all;
    // The clone has its own position and filter, so walking it unfiltered leaves the shared lookup
    // as its other users have it.
    all.CloneCursor(goods, true);
    all.SetFiltered(false);
    for (all.First(); !all.Eof(); all.Next()) {
        TField* sale = all.FindField(u"F_ISSALE");
        const QString shop = all.FieldByName(u"F_SHOPID")->AsString().trimmed();
        // A table without F_ISSALE counts as all on sale. With aShop "01", items of shop "01" or
        // of no shop pass, and one of "02" is skipped.
        if ((sale && sale->AsInteger() != 1) || (!shop.isEmpty() && shop != aShop.trimmed()))
            continue;
        m_plusGoods.push_back({all.FieldByName(u"F_ID")->AsString().trimmed(),
                               all.FieldByName(u"F_NAME")->AsString()});
    }
}

void TGoodsPlusLogic::LoadHeadships(const QString& aGoodsID)
{
    TClientDataSet rows;
    rows.SetData(TGoodsRuleClient().GetGoodsDeductDetailByGoodsID(aGoodsID));
    TClientDataSet* headships = BaseDSSM ? BaseDSSM->cdsT_HEADSHIP : nullptr;
    QSet<QString> recommending;
    // The IDs arrive quoted in one string: 'A','B' becomes A and B, comparable with the trimmed
    // row IDs below.
    for (QString id : GetRecommendHeadshipIDs(headships).split(u',', Qt::SkipEmptyParts))
        recommending.insert(id.remove(u'\'').trimmed());
    QList<TChoice> allowed;
    QSet<QString> seen;
    TClientDataSet names;
    if (headships && headships->Active()) {
        names.CloneCursor(headships, true);
        names.SetFiltered(false);
    }
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const QString id = rows.FieldByName(u"F_HEADSHIPID")->AsString().trimmed();
        if (id.isEmpty() || recommending.contains(id) || seen.contains(id))
            continue;
        // Without an open headship table no ID passes here, so m_headships keeps its previous
        // content.
        if (!names.Active() || !names.Locate(u"F_ID"_s, OleVariant(id)))
            continue;
        seen.insert(id);
        allowed.push_back({id, names.FieldByName(u"F_NAME")->AsString()});
    }
    if (!allowed.isEmpty())
        m_headships = allowed;
}

void TGoodsPlusLogic::SetID(const QString& aID)
{
    m_id = aID.trimmed();
    m_goodsId = m_id;
    m_autoID = -10000;
    cdsGoodsPlus.SetData(TGoodsRuleClient().GetGoodsPlusByGoodsID(m_id));
    if (m_id.isEmpty()) {
        Append();
        return;
    }
    // The surcharge items follow the shop of the first loaded row, which may differ from gShopID.
    if (!cdsGoodsPlus.IsEmpty())
        LoadPlusGoods(cdsGoodsPlus.FieldByName(u"F_SHOPID")->AsString());
    LoadHeadships(m_id);
}

void TGoodsPlusLogic::SetGoods(const QString& aGoodsID)
{
    m_goodsId = aGoodsID.trimmed();
    cdsGoodsPlus.CheckBrowseMode();
    // Rows that already name the item are not edited, so they add no change for Save to send.
    for (cdsGoodsPlus.First(); !cdsGoodsPlus.Eof(); cdsGoodsPlus.Next())
        if (cdsGoodsPlus.FieldByName(u"F_GOODSID")->AsString().trimmed() != m_goodsId) {
            cdsGoodsPlus.Edit();
            cdsGoodsPlus.FieldByName(u"F_GOODSID")->SetAsString(m_goodsId);
            cdsGoodsPlus.Post();
        }
    LoadHeadships(m_goodsId);
}

void TGoodsPlusLogic::Append()
{
    cdsGoodsPlus.CheckBrowseMode();
    cdsGoodsPlus.SetLogChanges(true);
    cdsGoodsPlus.Append();
    // Provisional keys count up from the value SetID restores: -10000, -9999 and so on, distinct
    // within one load.
    cdsGoodsPlus.FieldByName(u"F_ID")->SetAsString(QString::number(m_autoID++));
    cdsGoodsPlus.FieldByName(u"F_SHOPID")->SetAsString(gShopID);
    if (!m_goodsId.isEmpty())
        cdsGoodsPlus.FieldByName(u"F_GOODSID")->SetAsString(m_goodsId);
}

bool TGoodsPlusLogic::DeleteCurrent()
{
    // A row still being inserted is not posted yet, so cancelling is enough to drop it.
    if (cdsGoodsPlus.State() == dsInsert) {
        cdsGoodsPlus.Cancel();
        return true;
    }
    if (cdsGoodsPlus.IsEmpty())
        return false;
    cdsGoodsPlus.Delete();
    return true;
}

TSaveResult TGoodsPlusLogic::Save(QString& oMessage)
{
    oMessage.clear();
    if (m_goodsId.isEmpty()) {
        oMessage = u"项目名称不能为空！"_s;
        return TSaveResult::Refused;
    }
    // A new row not filled in is dropped; one half filled in is refused by its post.
    if (cdsGoodsPlus.State() == dsInsert && cdsGoodsPlus.FieldByName(u"F_HEADSHIPID")->IsNull() &&
        cdsGoodsPlus.FieldByName(u"F_GOODSPLUSID")->IsNull())
        cdsGoodsPlus.Cancel();
    // Posting comes before the keys are filled and the changes counted, so that the row being
    // typed is included in both.
    cdsGoodsPlus.CheckBrowseMode();
    FillNewAutoIDsByShop(cdsGoodsPlus, kGoodsPlusKeys, 2, gShopID);
    if (cdsGoodsPlus.ChangeCount() == 0)
        return TSaveResult::NothingToSave;
    int errors = 0;
    QString message;
    TGoodsRuleClient().SaveGoodsPlus(cdsGoodsPlus.Delta(), errors, message);
    // On an error nothing is reloaded, so the rows stay as typed for another try.
    if (errors != 0) {
        oMessage = u"保存信息时有错误产生，请检查！"_s + message;
        return TSaveResult::Refused;
    }
    // A stored item is shown as stored; a new set starts over as a new set.
    SetID(m_id);
    return TSaveResult::Saved;
}

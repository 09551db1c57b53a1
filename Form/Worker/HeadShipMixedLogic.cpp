/*
 * Loads, edits and deletes mixed-queue rules through THeadShipRuleClient, holding them in client
 * datasets. The browse class keeps one shop's rows and replaces ids with readable text for display
 * while the stored values stay as they are. The edit class takes its item and headship lists in
 * the constructor, the rule in SetID(), and then works on m_chosen alone; the rule's headship
 * field is written in Save(). Until SetID() has run there is no rule, and Save() answers
 * Unchanged.
 */
#include "HeadShipMixedLogic.h"

#include "AppInfo.h"
#include "DefineUnt.h"
#include "SharedLookups.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/CdsDSSMUnt.h"
#include "proxies/BaseInfoRuleClient.h"
#include "proxies/GoodsRuleClient.h"
#include "proxies/HeadShipRuleClient.h"

using namespace Qt::StringLiterals;
using HeadShipLists::THeadShipEntry;

namespace {

// The shared headship list read afresh: a headship added a moment ago in another window
// is offered and named.
QList<THeadShipEntry> freshHeadShips()
{
    // The answer is put into the shared dataset when there is one, so its other readers get the
    // fresh list too; otherwise a local dataset serves just for this conversion.
    const OleVariant all = TBaseInfoRuleClient().GetAll(T_HEADSHIP, true, false);
    if (BaseDSSM && BaseDSSM->cdsT_HEADSHIP) {
        BaseDSSM->cdsT_HEADSHIP->SetData(all);
        return HeadShipLists::Entries(BaseDSSM->cdsT_HEADSHIP);
    }
    TClientDataSet rows;
    rows.SetData(all);
    return HeadShipLists::Entries(&rows);
}

} // namespace

// Builds the id to display code table once, for the life of the object. If the shared list is
// closed or has no F_ShowID, the table stays empty and the grid shows plain ids.
THeadShipMixedBrowseLogic::THeadShipMixedBrowseLogic()
{
    if (const TClientDataSet* goods = CdsDataSet(&TCdsDSSM::cdsVGoodsList);
        goods && goods->Active() && goods->FindField(u"F_ShowID")) {
        TClientDataSet walk;
        walk.CloneCursor(const_cast<TClientDataSet*>(goods), true);
        for (walk.First(); !walk.Eof(); walk.Next())
            m_showIds.insert(walk.FieldByName(u"F_ID"_s)->AsString().trimmed(),
                             walk.FieldByName(u"F_ShowID"_s)->AsString().trimmed());
    }
}

void THeadShipMixedBrowseLogic::Load(const QString& aShop)
{
    m_rows.SetData(THeadShipRuleClient().GetMixedAll(aShop));
    if (!m_rows.Active())
        m_rows.Open();
    // Read with each load, since the handler below looks the names up in this member whenever a
    // cell is painted.
    m_headShips = freshHeadShips();
    const std::pair<const char16_t*, const char16_t*> labels[] = {
        {u"F_GOODSID", u"项目编号"},
        {u"F_GOODSNAME", u"项目名"},
        {u"F_SHOPID", u"店号"},
        {u"F_CASCADEHEADSHIP", u"关联职务"}};
    for (const auto& [field, label] : labels)
        if (TField* f = m_rows.FindField(field))
            f->SetDisplayLabel(QString::fromUtf16(label));
    // Both handlers capture this, so the object must stay where it is while the rows are in use.
    // With code A5 known for item 12 the cell shows "A5"; an unknown item 99 shows "99".
    if (TField* f = m_rows.FindField(u"F_GOODSID"))
        f->OnGetText = [this](TField& aField, QString& aText, bool aDisplay) {
            const QString id = aField.AsString().trimmed();
            aText = aDisplay ? m_showIds.value(id, id) : aField.AsString();
        };
    if (TField* f = m_rows.FindField(u"F_CASCADEHEADSHIP"))
        f->OnGetText = [this](TField& aField, QString& aText, bool aDisplay) {
            aText = aDisplay ? HeadShipLists::CascadeNames(aField.AsString(), m_headShips)
                             : aField.AsString();
        };
}

// Sends the item id alone, without the shop. The local rows are not touched, so the caller has to
// load again after true.
bool THeadShipMixedBrowseLogic::DeleteCurrent(QString& oMessage)
{
    if (!HasRows())
        return false;
    const QString goods = m_rows.FieldByName(u"F_GOODSID"_s)->AsString();
    return THeadShipRuleClient().DeleteByGOODSID(goods, oMessage);
}

// Reads for the user's own shop, whatever the browse window's chooser shows. Exceptions from the
// server call pass to the caller.
void THeadShipMixedBrowseLogic::ReloadShared()
{
    if (TClientDataSet* shared = CdsDataSet(&TCdsDSSM::cdsHeadShipMixed))
        shared->SetData(THeadShipRuleClient().GetHeadShipMixedAll(gShopID));
}

THeadShipMixedEditLogic::THeadShipMixedEditLogic()
{
    TClientDataSet* onSale = CdsDataSet(&TCdsDSSM::cdsVGoodsIsSale);
    // A shared list not yet open is filled here, so later readers find it loaded.
    if (onSale && !onSale->Active())
        onSale->SetData(TGoodsRuleClient().GetVByIsSale(gShopID, false));
    if (onSale && onSale->Active()) {
        // Another window may have left its filter on the shared list.
        onSale->SetFiltered(false);
        // A copy gives the editor its own cursor and filter.
        m_goods.SetData(onSale->Data());
    } else {
        m_goods.SetData(TGoodsRuleClient().GetVByIsSale(gShopID, false));
    }
    m_all = freshHeadShips();
}

// Loads the item's rule, or starts a new one for an empty id. If the item has no rule, nothing is
// appended: hasRule() stays false and Save() has nothing to do.
void THeadShipMixedEditLogic::SetID(const QString& aGoodsID)
{
    m_id = aGoodsID.trimmed();
    // Asked for an empty id too: the answer brings the fields that Append() needs below.
    m_rule.SetData(THeadShipRuleClient().GetMixedByGoodID(m_id));
    if (!m_rule.Active())
        m_rule.Open();
    m_chosen.clear();
    if (!m_id.isEmpty()) {
        // Several shops may keep a rule of the item: the user's own one is edited.
        if (!m_rule.Locate(u"F_SHOPID"_s, OleVariant(gShopID)))
            m_rule.First();
        if (m_rule.RecordCount() > 0)
            m_chosen = HeadShipLists::CascadeEntries(
                m_rule.FieldByName(u"F_CASCADEHEADSHIP"_s)->AsString(), m_all);
        return;
    }
    m_rule.Append();
    if (!gShopID.isEmpty())
        m_rule.FieldByName(u"F_SHOPID"_s)->SetAsString(gShopID);
}

// Appends, so the order of choosing is the order saved. An index out of range, -1 included, or a
// headship already chosen changes nothing.
void THeadShipMixedEditLogic::Choose(int aAllIndex)
{
    if (aAllIndex < 0 || aAllIndex >= m_all.size() || m_chosen.contains(m_all.at(aAllIndex)))
        return;
    m_chosen.push_back(m_all.at(aAllIndex));
}

// Replaces the chosen list instead of adding to it, so an order picked by hand gives way to that
// of m_all.
void THeadShipMixedEditLogic::ChooseAll()
{
    if (!m_all.isEmpty())
        m_chosen = m_all;
}

void THeadShipMixedEditLogic::Return(int aChosenIndex)
{
    if (aChosenIndex >= 0 && aChosenIndex < m_chosen.size())
        m_chosen.removeAt(aChosenIndex);
}

void THeadShipMixedEditLogic::ReturnAll()
{
    m_chosen.clear();
}

// The state is tested as well because an appended row that is not posted yet need not show in
// RecordCount().
bool THeadShipMixedEditLogic::hasRule() const
{
    return m_rule.Active() && (m_rule.State() == dsInsert || m_rule.RecordCount() > 0);
}

QString THeadShipMixedEditLogic::GoodsID() const
{
    if (!hasRule())
        return {};
    return const_cast<TClientDataSet&>(m_rule).FieldByName(u"F_GOODSID"_s)->AsString().trimmed();
}

// The same id returns early; otherwise merely showing an item would put the rule into edit and
// make it look changed.
void THeadShipMixedEditLogic::SetGoodsID(const QString& aGoodsID)
{
    if (!hasRule() || GoodsID() == aGoodsID.trimmed())
        return;
    if (m_rule.State() == dsBrowse)
        m_rule.Edit();
    m_rule.FieldByName(u"F_GOODSID"_s)->SetAsString(aGoodsID.trimmed());
}

THeadShipMixedEditLogic::SaveStep THeadShipMixedEditLogic::Save(QString& oMessage)
{
    oMessage.clear();
    if (!hasRule())
        return SaveStep::Unchanged;
    if (GoodsID().isEmpty()) {
        oMessage = u"请选择项目！"_s;
        return SaveStep::NoGoods;
    }
    if (!m_chosen.isEmpty()) {
        const QString cascade = HeadShipLists::CascadeText(m_chosen);
        // The limit is on the joined text, not the number of headships: 200 characters pass, 201
        // do not.
        if (cascade.size() > kCascadeLength) {
            oMessage = u"关联职务过多, 编号合计不能超过%1个字符！"_s.arg(kCascadeLength);
            return SaveStep::TooLong;
        }
        // Written when it differs, so saving an untouched rule ends as Unchanged.
        if (m_rule.FieldByName(u"F_CASCADEHEADSHIP"_s)->AsString() != cascade) {
            if (m_rule.State() == dsBrowse)
                m_rule.Edit();
            m_rule.FieldByName(u"F_CASCADEHEADSHIP"_s)->SetAsString(cascade);
        }
    }
    // Posting comes first, as ChangeCount() and Delta() cover posted rows.
    if (m_rule.State() != dsBrowse)
        m_rule.Post();
    if (m_rule.ChangeCount() == 0)
        return SaveStep::Unchanged;
    int errors = 0;
    THeadShipRuleClient().SaveMixed(m_rule.Delta(), errors, oMessage);
    if (errors > 0 || errors == -1)
        return SaveStep::Refused;
    // Done after success alone: it empties the change log, so a second save sends nothing, while a
    // refused change stays in the delta for another try.
    m_rule.MergeChangeLog();
    m_id = GoodsID();
    return SaveStep::Saved;
}

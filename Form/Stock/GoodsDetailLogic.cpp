/*
 * Loads one item's material rows and the shop's product units, lets rows be added or given a unit,
 * and sends the changes in one call. SetGoodsID() has to come first: it fills the unit hash that
 * SetUnit() and Save() look up, and resets the key counter Append() draws on. Edits gather in the
 * change log of cdsGoodsDetail until Save() drops empty rows, works out base quantities and sends
 * the delta.
 */
#include "GoodsDetailLogic.h"

#include "AppInfo.h"
#include "NewRowIds.h"
#include "proxies/GoodsRuleClient.h"

using namespace Qt::StringLiterals;

namespace goods_detail_logic {
namespace {

// The key table of the material rows.
constexpr int kDetailKeys = 26;

// A missing or null field counts as zero, so a row with no quantity gets a base quantity of zero.
Currency money(TField* aField)
{
    return aField && !aField->IsNull() ? aField->AsCurrency() : Currency();
}

} // namespace
} // namespace goods_detail_logic

using namespace goods_detail_logic;

void TGoodsDetailLogic::SetGoodsID(const QString& aGoodsID)
{
    m_goodsId = aGoodsID.trimmed();
    cdsVGoodUnit.SetData(TGoodsRuleClient().GetVAllGoodUnit(gShopID, false));
    m_units.clear();
    m_units.reserve(cdsVGoodUnit.RecordCount());
    TField* id = cdsVGoodUnit.FieldByName(u"F_AUTOID");
    TField* goods = cdsVGoodUnit.FieldByName(u"F_GOODID");
    TField* name = cdsVGoodUnit.FieldByName(u"F_GOODNAME");
    TField* unit = cdsVGoodUnit.FieldByName(u"F_UNITNAME");
    TField* rate = cdsVGoodUnit.FieldByName(u"F_RATE");
    TField* price = cdsVGoodUnit.FieldByName(u"F_UNITPRICE");
    for (cdsVGoodUnit.First(); !cdsVGoodUnit.Eof(); cdsVGoodUnit.Next())
        m_units.insert(id->AsInteger(), {goods->AsString().trimmed(), name->AsString(),
                                         unit->AsString(), money(rate), money(price)});
    cdsVGoodUnit.First();
    cdsGoodsDetail.SetData(TGoodsRuleClient().GetDetailByGoodsID(m_goodsId));
    // New rows take -10000, -9999 and so on, which keeps them distinct until they are saved.
    m_nextKey = -10000;
    if (cdsGoodsDetail.IsEmpty()) {
        Append();
        cdsGoodsDetail.Post();
    }
}

void TGoodsDetailLogic::Append()
{
    cdsGoodsDetail.CheckBrowseMode();
    cdsGoodsDetail.Append();
    cdsGoodsDetail.FieldByName(u"F_AUTOID")->SetAsInteger(m_nextKey++);
    cdsGoodsDetail.FieldByName(u"F_GOODSID")->SetAsString(m_goodsId);
    cdsGoodsDetail.FieldByName(u"F_UNITAMOUNT")->SetAsCurrency(Currency(1));
}

// The pointer leads into m_units and is good until the next SetGoodsID() clears the hash; an
// unknown key gives null.
const TGoodsDetailLogic::TUnit* TGoodsDetailLogic::Unit(int aUnitAutoID) const
{
    const auto it = m_units.constFind(aUnitAutoID);
    return it == m_units.constEnd() ? nullptr : &*it;
}

void TGoodsDetailLogic::SetUnit(int aUnitAutoID)
{
    const TUnit* unit = Unit(aUnitAutoID);
    if (!unit)
        return;
    // An appended row is already writable, a browsed one must enter edit first. The row stays
    // unposted here.
    if (cdsGoodsDetail.State() == dsBrowse)
        cdsGoodsDetail.Edit();
    cdsGoodsDetail.FieldByName(u"F_GOODUNITAUTOID")->SetAsInteger(aUnitAutoID);
    cdsGoodsDetail.FieldByName(u"F_GOODSDetailID")->SetAsString(unit->goodsId);
}

TSaveResult TGoodsDetailLogic::Save(QString& oMessage)
{
    oMessage.clear();
    cdsGoodsDetail.CheckBrowseMode();
    // A row left empty (no product chosen) is no material: it is dropped, not sent.
    for (cdsGoodsDetail.First(); !cdsGoodsDetail.Eof();) {
        // Delete() brings the following row under the cursor, so the loop steps on just for rows
        // it keeps.
        if (cdsGoodsDetail.UpdateStatus() == usInserted &&
            cdsGoodsDetail.FieldByName(u"F_GOODUNITAUTOID")->IsNull() &&
            cdsGoodsDetail.FieldByName(u"F_GOODSDetailID")->AsString().trimmed().isEmpty())
            cdsGoodsDetail.Delete();
        else
            cdsGoodsDetail.Next();
    }
    for (cdsGoodsDetail.First(); !cdsGoodsDetail.Eof(); cdsGoodsDetail.Next()) {
        const TUpdateStatus status = cdsGoodsDetail.UpdateStatus();
        if (status != usInserted && status != usModified)
            continue;
        TField* unitId = cdsGoodsDetail.FieldByName(u"F_GOODUNITAUTOID");
        const TUnit* unit = unitId->IsNull() ? nullptr : Unit(unitId->AsInteger());
        if (!unit)
            continue;
        // For example, 2.5 in a unit of rate 12 gives 30.
        const Currency amount =
            Amount(money(cdsGoodsDetail.FieldByName(u"F_UNITAMOUNT")), unit->rate);
        // money() reads null as zero, so without the null test a computed zero would leave
        // F_AMOUNT null.
        if (money(cdsGoodsDetail.FieldByName(u"F_AMOUNT")) != amount ||
            cdsGoodsDetail.FieldByName(u"F_AMOUNT")->IsNull()) {
            cdsGoodsDetail.Edit();
            cdsGoodsDetail.FieldByName(u"F_AMOUNT")->SetAsCurrency(amount);
            cdsGoodsDetail.Post();
        }
    }
    FillNewAutoIDs(cdsGoodsDetail, kDetailKeys, 1);
    if (cdsGoodsDetail.ChangeCount() == 0)
        return TSaveResult::NothingToSave;
    int errors = 0;
    QString message;
    TGoodsRuleClient().SaveDetail(cdsGoodsDetail.Delta(), errors, message);
    if (errors != 0) {
        oMessage = u"有错误产生，请检查！"_s + message;
        return TSaveResult::Refused;
    }
    // Reached on success alone: after a refusal the change log stays as it was, and Save() can
    // send it again.
    cdsGoodsDetail.MergeChangeLog();
    return TSaveResult::Saved;
}

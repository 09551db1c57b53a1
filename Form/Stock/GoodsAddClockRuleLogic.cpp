/*
 * Reads, edits, deletes and saves the add-clock rules and the custom item categories through
 * client datasets, with the server supplying data and keys. The item list is read first, then
 * GoodsSetupRows::Shape ties the rows' display columns to it. Edits gather in the datasets' change
 * logs; a save sends these as deltas, and the logs are merged only after an error count of 0. An
 * editor's ID must be set before its LoadDataSource, with "-1" standing for a record not yet
 * stored, and it takes the real key once the save has succeeded.
 */
#include "GoodsAddClockRuleLogic.h"

#include "AppInfo.h"
#include "RecordFormLogic.h"
#include "proxies/AutoIDRuleClient.h"
#include "proxies/GoodsRuleClient.h"

using namespace Qt::StringLiterals;

namespace goods_add_clock_rule_logic {
namespace {

// The first two number the string keys drawn per shop for F_ID; the third goes to
// TNewRowKeys::AutoIDs for the F_AUTOID of a category's item rows.
constexpr int kRuleKeys = 163;
constexpr int kTypeKeys = 164;
constexpr int kTypeItemKeys = 165;
const QString kNew = u"-1"_s;

// Gives a null variant instead of an empty delta when nothing was logged. Renaming a category, for
// example, sends cdsType's delta and null for cdsDetail.
OleVariant gacDeltaOrNull(const TClientDataSet& aRows)
{
    return aRows.ChangeCount() > 0 ? aRows.Delta() : OleVariant();
}

const QList<GoodsSetupRows::TLookup> kRuleLookups = {
    {u"F_PREGOODSSHOWID"_s, u"F_PREGOODSID"_s, u"F_ShowID"_s},
    {u"F_PREGOODSNAME"_s, u"F_PREGOODSID"_s, u"F_NAME"_s},
    {u"F_CURGOODSSHOWID"_s, u"F_CURGOODSID"_s, u"F_ShowID"_s},
    {u"F_CURGOODSNAME"_s, u"F_CURGOODSID"_s, u"F_NAME"_s}};
const QList<GoodsSetupRows::TLookup> kDetailLookups = {
    {u"F_GOODSSHOWID"_s, u"F_GOODSID"_s, u"F_ShowID"_s},
    {u"F_PRICE"_s, u"F_GOODSID"_s, u"F_PRICE"_s}};

// An empty id or a closed item list counts as not found, so callers need no test of their own.
// Asking for F_ID back makes null mean that no row matched.
bool gacHasItem(TClientDataSet& aItems, const QString& aGoodsID)
{
    return !aGoodsID.isEmpty() && aItems.Active() &&
           !aItems.Lookup(u"F_ID"_s, {OleVariant(aGoodsID)}, u"F_ID"_s).isNull();
}

} // namespace
} // namespace goods_add_clock_rule_logic

using namespace goods_add_clock_rule_logic;

// Builds aRows' field list from aData's layout and the look-ups before the rows go in. aItems must
// be loaded by then, since its fields decide how each look-up column is built. It must also
// outlive aRows, whose look-up fields are given its address; the classes using this declare their
// item lists first, so those are destroyed last.
void GoodsSetupRows::Shape(TClientDataSet& aRows, const OleVariant& aData, TClientDataSet& aItems,
                           const QList<TLookup>& aLookups)
{
    aRows.Close();
    aRows.ClearFields();
    TClientDataSet shape;
    shape.SetData(aData);
    TFieldDefList defs;
    // A data field named like a look-up is left out, whatever its case, or the name would be added
    // twice. With F_PREGOODSID and F_PREGOODSNAME in the data, the first is kept and the second
    // gives way to the look-up.
    for (int i = 0; i < shape.FieldCount(); ++i)
        if (!std::any_of(aLookups.begin(), aLookups.end(), [&](const TLookup& l) {
                return l.name.compare(shape.Field(i)->FieldName(), Qt::CaseInsensitive) == 0;
            }))
            defs.push_back(shape.Field(i)->Def());
    aRows.AddFields(defs);
    for (const TLookup& l : aLookups) {
        // A list without the field (another layout of the items) shows the column empty.
        if (!aItems.FindField(l.resultField)) {
            TFieldDef def;
            def.Name = l.name;
            def.DataType = ftString;
            def.Size = 100;
            def.FieldKind = fkCalculated;
            aRows.AddField(def);
            continue;
        }
        // The shown value follows the row's key: with F_GOODSID "12", F_PRICE shows the price of
        // the aItems row whose F_ID is "12".
        TFieldDef def;
        def.Name = l.name;
        def.DataType = l.resultField == u"F_PRICE"_s ? ftCurrency : ftString;
        def.Size = 100;
        def.FieldKind = fkLookup;
        def.KeyFields = l.keyField;
        def.LookupKeyFields = u"F_ID"_s;
        def.LookupResultField = l.resultField;
        aRows.AddField(def)->SetLookupDataSet(&aItems);
    }
    aRows.SetData(aData);
    aRows.Open();
}

QString GoodsSetupRows::RefusedText(const QString& aMessage)
{
    return u"保存信息时有错误产生，请检查！"_s + aMessage;
}

// ---- the add-clock rules

void TGoodsAddClockRuleListLogic::Load()
{
    TGoodsRuleClient goods;
    cdsItems.SetData(goods.GetVAll(true, true));
    GoodsSetupRows::Shape(cdsRule, goods.GetAllGoodsAddClockRule(gShopID), cdsItems, kRuleLookups);
}

QString TGoodsAddClockRuleListLogic::CurrentID() const
{
    return cdsRule.Active() && !cdsRule.IsEmpty() ? cdsRule.FieldByName(u"F_ID")->AsString()
                                                  : QString();
}

bool TGoodsAddClockRuleListLogic::DeleteCurrent(QString& oMessage)
{
    oMessage.clear();
    if (CurrentID().isEmpty())
        return false;
    // The delete is made locally first, because the server is sent the change log and not an id.
    cdsRule.Delete();
    // Starts as a failure, so a call that leaves the count untouched is not taken for a success.
    int errors = -1;
    QString message;
    TGoodsRuleClient().SaveGoodsAddClockRule(cdsRule.Delta(), errors, message);
    if (GoodsSetupRows::Failed(errors)) {
        oMessage = GoodsSetupRows::RefusedText(message);
        // The rule is still stored: the list shows it again.
        Load();
        return false;
    }
    // Takes the sent delete out of the log; otherwise the next delta would carry it again.
    cdsRule.MergeChangeLog();
    return true;
}

void TGoodsAddClockRuleEditLogic::LoadDataSource()
{
    TGoodsRuleClient goods;
    cdsItems.SetData(goods.GetVByShop(gShopID, true));
    // A new rule asks with an empty id, since Shape still needs a reply to take the field layout
    // from.
    GoodsSetupRows::Shape(cdsRule, goods.GetGoodsAddClockRuleByID(IsNew() ? QString() : ID),
                          cdsItems, kRuleLookups);
    // A stored id whose rule does not come back becomes a new rule too. The appended row is not
    // posted here, so it stays in insert state while the setters fill it.
    if (IsNew() || cdsRule.IsEmpty()) {
        ID = kNew;
        cdsRule.Append();
        cdsRule.FieldByName(u"F_ID"_s)->SetAsString(kNew);
        cdsRule.FieldByName(u"F_NOTASNAMED"_s)->SetAsInteger(1);
    } else {
        cdsRule.First();
    }
}

// Starts an edit from browse state only; a row already being inserted or edited goes on as it is.
void TGoodsAddClockRuleEditLogic::edit()
{
    if (cdsRule.State() == dsBrowse)
        cdsRule.Edit();
}

bool TGoodsAddClockRuleEditLogic::SetPreGoods(const QString& aGoodsID)
{
    if (!gacHasItem(cdsItems, aGoodsID))
        return false;
    edit();
    cdsRule.FieldByName(u"F_PREGOODSID")->SetAsString(aGoodsID);
    return true;
}

bool TGoodsAddClockRuleEditLogic::SetCurGoods(const QString& aGoodsID)
{
    if (!gacHasItem(cdsItems, aGoodsID))
        return false;
    edit();
    cdsRule.FieldByName(u"F_CURGOODSID")->SetAsString(aGoodsID);
    return true;
}

void TGoodsAddClockRuleEditLogic::SetNotAsNamed(bool aOn)
{
    // A null flag reads as off, so without the null test switching it off would leave the field
    // unset instead of writing 0.
    if (NotAsNamed() == aOn && !cdsRule.FieldByName(u"F_NOTASNAMED")->IsNull())
        return;
    edit();
    cdsRule.FieldByName(u"F_NOTASNAMED")->SetAsInteger(aOn ? 1 : 0);
}

bool TGoodsAddClockRuleEditLogic::NotAsNamed() const
{
    return cdsRule.Active() && cdsRule.FieldByName(u"F_NOTASNAMED")->AsInteger() == 1;
}

QString TGoodsAddClockRuleEditLogic::ItemName(const QString& aGoodsID) const
{
    if (aGoodsID.isEmpty() || !cdsItems.Active())
        return {};
    return const_cast<TClientDataSet&>(cdsItems)
        .Lookup(u"F_ID"_s, {OleVariant(aGoodsID)}, u"F_NAME"_s)
        .toString();
}

bool TGoodsAddClockRuleEditLogic::HasChanges() const
{
    if (!cdsRule.Active())
        return false;
    // A new rule is measured against its starting values, no items and F_NOTASNAMED 1, because the
    // appended row alone is no input. Switching off just the flag counts as a change, so Save then
    // refuses for the missing items instead of returning Nothing.
    if (IsNew())
        return !cdsRule.FieldByName(u"F_PREGOODSID")->AsString().isEmpty() ||
               !cdsRule.FieldByName(u"F_CURGOODSID")->AsString().isEmpty() ||
               cdsRule.FieldByName(u"F_NOTASNAMED")->AsInteger() != 1;
    return cdsRule.ChangeCount() > 0 || cdsRule.Modified();
}

TGoodsSetupSaved TGoodsAddClockRuleEditLogic::Save(QString& oMessage)
{
    oMessage.clear();
    if (!HasChanges())
        return TGoodsSetupSaved::Nothing;
    if (cdsRule.FieldByName(u"F_PREGOODSID")->AsString().isEmpty() ||
        cdsRule.FieldByName(u"F_CURGOODSID")->AsString().isEmpty()) {
        oMessage = u"请选择已有项目和加钟项目！"_s;
        return TGoodsSetupSaved::Refused;
    }
    // After a refused save ID is still "-1" while F_ID holds the drawn key. Testing F_ID as well
    // keeps a retry from drawing a second key.
    if (IsNew() && RecordFrame::IsTemporaryKey(cdsRule.FieldByName(u"F_ID")->Value())) {
        edit();
        cdsRule.FieldByName(u"F_ID")->SetAsString(
            TAutoIDRuleClient().GetNewStringIDByShop(kRuleKeys, gShopID));
        cdsRule.FieldByName(u"F_SHOPID")->SetAsString(gShopID);
    }
    // Posts the pending row, so that the delta below includes its last values.
    cdsRule.CheckBrowseMode();
    int errors = -1;
    QString message;
    TGoodsRuleClient().SaveGoodsAddClockRule(cdsRule.Delta(), errors, message);
    if (GoodsSetupRows::Failed(errors)) {
        oMessage = GoodsSetupRows::RefusedText(message);
        return TGoodsSetupSaved::Refused;
    }
    cdsRule.MergeChangeLog();
    ID = cdsRule.FieldByName(u"F_ID")->AsString();
    return TGoodsSetupSaved::Saved;
}

// ---- the custom categories

void TGoodsCustomTypeListLogic::LoadDataSource(const QString& aShop)
{
    // Kept for the reload after a delete, so that the list stays with the same shop.
    m_shop = aShop.trimmed().isEmpty() ? gShopID : aShop.trimmed();
    TGoodsRuleClient goods;
    cdsItems.SetData(goods.GetVAll(true, true));
    cdsType.SetData(goods.GetAllGoodsCustomTypes(m_shop));
    cdsType.First();
    LoadDetail(CurrentID());
}

void TGoodsCustomTypeListLogic::LoadDetail(const QString& aCustomTypeID)
{
    GoodsSetupRows::Shape(cdsDetail,
                          TGoodsRuleClient().GetGoodsCustomTypeDetailsByTypeID(aCustomTypeID),
                          cdsItems, kDetailLookups);
}

QString TGoodsCustomTypeListLogic::CurrentID() const
{
    return cdsType.Active() && !cdsType.IsEmpty() ? cdsType.FieldByName(u"F_ID")->AsString()
                                                  : QString();
}

bool TGoodsCustomTypeListLogic::DeleteCurrent(QString& oMessage)
{
    oMessage.clear();
    const QString id = CurrentID();
    if (id.isEmpty())
        return false;
    // Read again because cdsDetail may hold another category's items, and the deletes below must
    // hit this one's.
    LoadDetail(id);
    while (!cdsDetail.IsEmpty()) {
        cdsDetail.First();
        cdsDetail.Delete();
    }
    cdsType.Delete();
    int errors = -1;
    QString message;
    TGoodsRuleClient().SaveGoodsCustomTypeData(gacDeltaOrNull(cdsType), gacDeltaOrNull(cdsDetail),
                                               errors, message);
    const bool saved = !GoodsSetupRows::Failed(errors);
    if (!saved)
        oMessage = GoodsSetupRows::RefusedText(message);
    // Refused or not, the list shows what is stored.
    LoadDataSource(m_shop);
    return saved;
}

void TGoodsCustomTypeEditLogic::LoadDataSource()
{
    TGoodsRuleClient goods;
    // AddGoods accepts items from cdsItems, while the rows' look-ups read cdsAllItems, so a row
    // can show an item that cannot be picked here.
    cdsItems.SetData(goods.GetVByShop(gShopID, true));
    cdsAllItems.SetData(goods.GetVAll(false, true));
    const bool isNew = ID == kNew;
    cdsType.SetData(goods.GetGoodsCustomTypesByID(isNew ? QString() : ID));
    GoodsSetupRows::Shape(cdsDetail,
                          goods.GetGoodsCustomTypeDetailsByTypeID(isNew ? QString() : ID),
                          cdsAllItems, kDetailLookups);
    if (isNew || cdsType.IsEmpty()) {
        ID = kNew;
        cdsType.Append();
        cdsType.FieldByName(u"F_ID")->SetAsString(kNew);
        cdsType.FieldByName(u"F_SHOPID")->SetAsString(gShopID);
        // Posted at once, unlike a new rule's row, so cdsType is in browse state when the editor
        // starts.
        cdsType.Post();
    }
    cdsType.First();
    cdsDetail.First();
}

// Returns false with an empty message for an unknown item and with a text for a duplicate, so the
// caller can tell the two apart. Under a new category the row gets "-1" as its F_TYPEID, which
// Save replaces.
bool TGoodsCustomTypeEditLogic::AddGoods(const QString& aGoodsID, QString& oMessage)
{
    oMessage.clear();
    const QString goods = aGoodsID.trimmed();
    if (!gacHasItem(cdsItems, goods))
        return false;
    cdsDetail.CheckBrowseMode();
    for (cdsDetail.First(); !cdsDetail.Eof(); cdsDetail.Next())
        if (cdsDetail.FieldByName(u"F_GOODSID")->AsString().trimmed() == goods) {
            oMessage = u"已存在项目"_s;
            return false;
        }
    // Drawn after the duplicate check, so a refused item uses up no key. value(0) gives an empty
    // variant if the list came back empty.
    const QList<OleVariant> key = TNewRowKeys::AutoIDs(kTypeItemKeys)(1);
    cdsDetail.Append();
    cdsDetail.FieldByName(u"F_AUTOID")->SetValue(key.value(0));
    cdsDetail.FieldByName(u"F_TYPEID")->SetAsString(ID);
    cdsDetail.FieldByName(u"F_GOODSID")->SetAsString(goods);
    if (TField* name = cdsDetail.FindField(u"F_GOODSNAME"))
        name->SetAsString(cdsItems.Lookup(u"F_ID"_s, {OleVariant(goods)}, u"F_NAME"_s).toString());
    cdsDetail.Post();
    return true;
}

bool TGoodsCustomTypeEditLogic::RemoveCurrent()
{
    cdsDetail.CheckBrowseMode();
    if (cdsDetail.IsEmpty())
        return false;
    cdsDetail.Delete();
    return true;
}

void TGoodsCustomTypeEditLogic::RemoveAll()
{
    cdsDetail.CheckBrowseMode();
    while (!cdsDetail.IsEmpty()) {
        cdsDetail.First();
        cdsDetail.Delete();
    }
}

// An unsaved category counts as changed even when untouched; a row still being edited counts
// before it is posted.
bool TGoodsCustomTypeEditLogic::HasChanges() const
{
    return ID == kNew || cdsType.ChangeCount() > 0 || cdsDetail.ChangeCount() > 0 ||
           cdsType.State() != dsBrowse || cdsDetail.State() != dsBrowse;
}

TGoodsSetupSaved TGoodsCustomTypeEditLogic::Save(QString& oMessage)
{
    oMessage.clear();
    cdsType.CheckBrowseMode();
    cdsDetail.CheckBrowseMode();
    if (cdsType.FieldByName(u"F_NAME")->AsString().trimmed().isEmpty()) {
        oMessage = u"名称未填写"_s;
        return TGoodsSetupSaved::Refused;
    }
    if (!HasChanges())
        return TGoodsSetupSaved::Nothing;
    // A refused save keeps the key it was given: the retry sends the same one.
    QString key = cdsType.FieldByName(u"F_ID")->AsString();
    if (key == kNew) {
        key = TAutoIDRuleClient().GetNewStringIDByShop(kTypeKeys, gShopID);
        cdsType.Edit();
        cdsType.FieldByName(u"F_ID")->SetAsString(key);
        if (cdsType.FieldByName(u"F_SHOPID")->AsString().isEmpty())
            cdsType.FieldByName(u"F_SHOPID")->SetAsString(gShopID);
        cdsType.Post();
    }
    // Runs on a retry as well: items added after a refused save carry "-1" again, because ID
    // changes only on success, although the category already has its key.
    for (cdsDetail.First(); !cdsDetail.Eof(); cdsDetail.Next())
        if (cdsDetail.FieldByName(u"F_TYPEID")->AsString() == kNew) {
            cdsDetail.Edit();
            cdsDetail.FieldByName(u"F_TYPEID")->SetAsString(key);
            cdsDetail.Post();
        }
    int errors = -1;
    QString message;
    TGoodsRuleClient().SaveGoodsCustomTypeData(gacDeltaOrNull(cdsType), gacDeltaOrNull(cdsDetail),
                                               errors, message);
    if (GoodsSetupRows::Failed(errors)) {
        oMessage = GoodsSetupRows::RefusedText(message);
        return TGoodsSetupSaved::Refused;
    }
    ID = key;
    cdsType.MergeChangeLog();
    cdsDetail.MergeChangeLog();
    return TGoodsSetupSaved::Saved;
}

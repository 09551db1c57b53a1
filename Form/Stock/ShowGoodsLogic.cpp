/*
 * Keeps one shop's showcase rows for all categories in one client dataset and shows a single
 * category by filtering on m_typeID. LoadTypes fills the maps between category names and ids and
 * picks a first category; Load then fetches the sale items and the showcase rows that refer to
 * them. Appending, batch adding and deleting change only the local rows, which stay in the
 * dataset's change log until Save sends the delta to the server or CancelAll drops it. LoadTypes
 * belongs before Load: while m_typeID is empty, the filter accepts only rows without a category.
 */
#include "ShowGoodsLogic.h"

#include "AppInfo.h"
#include "GoodsAddClockRuleLogic.h"
#include "NewRowIds.h"
#include "proxies/BaseInfoRuleClient.h"
#include "proxies/GoodsRuleClient.h"

using namespace Qt::StringLiterals;

namespace show_goods_logic {
namespace {

constexpr int kShowGoodsTypes = 18;
constexpr int kShowGoodsKeys = 84;

} // namespace
} // namespace show_goods_logic

using namespace show_goods_logic;

TShowGoodsLogic::TShowGoodsLogic()
{
    // The filter reads m_typeID at the moment it runs, so a changed category takes effect only
    // when the rows are filtered again, as SetCurrentType does.
    cdsShowGoods.OnFilterRecord = [this](TClientDataSet& aRows, bool& aAccept) {
        aAccept = aRows.FieldByName(u"F_SHOWGOODSTYPEID")->AsString().trimmed() == m_typeID;
    };
}

bool TShowGoodsLogic::LoadTypes()
{
    cdsTypes.SetData(TBaseInfoRuleClient().GetAll(kShowGoodsTypes, false, false));
    m_typeNames.clear();
    m_typeIDs.clear();
    m_typeNamesByID.clear();
    for (cdsTypes.First(); !cdsTypes.Eof(); cdsTypes.Next()) {
        const QString id = cdsTypes.FieldByName(u"F_ID")->AsString().trimmed();
        const QString name = cdsTypes.FieldByName(u"F_NAME")->AsString();
        m_typeNames << name;
        m_typeIDs.insert(name, id);
        m_typeNamesByID.insert(id, name);
    }
    // A category chosen earlier survives a reload of the list; the first one is taken only while
    // none is set.
    if (m_typeID.isEmpty() && !m_typeNames.isEmpty())
        m_typeID = m_typeIDs.value(m_typeNames.first());
    return !m_typeNames.isEmpty();
}

void TShowGoodsLogic::Load(const QString& aShop)
{
    m_shop = aShop.trimmed().isEmpty() ? gShopID : aShop.trimmed();
    TGoodsRuleClient goods;
    cdsSaleGoods.SetData(goods.GetVByIsSale(m_shop, false));
    m_items.clear();
    m_idsByName.clear();
    // F_ShowID may be absent, in which case the trimmed key stands in as the item's number;
    // without F_ID or F_NAME both maps stay empty.
    TField* id = cdsSaleGoods.FindField(u"F_ID");
    TField* name = cdsSaleGoods.FindField(u"F_NAME");
    TField* show = cdsSaleGoods.FindField(u"F_ShowID");
    if (id && name)
        for (cdsSaleGoods.First(); !cdsSaleGoods.Eof(); cdsSaleGoods.Next()) {
            const QString key = id->AsString().trimmed();
            m_items.insert(key, {show ? show->AsString() : key, name->AsString()});
            m_idsByName.insert(name->AsString(), key);
        }
    cdsShowGoods.SetFiltered(false);
    GoodsSetupRows::Shape(cdsShowGoods, goods.GetShowGoods(m_shop), cdsSaleGoods,
                          {{u"F_GOODSTYPE1NAME"_s, u"F_GOODSID"_s, u"F_GOODSTYPE1NAME"_s},
                           {u"F_PRICE"_s, u"F_GOODSID"_s, u"F_PRICE"_s}});
    shapeTexts();
    cdsShowGoods.SetFiltered(true);
    cdsShowGoods.First();
    // The reload has replaced the rows that carried temporary keys, so numbering can start over.
    m_next = -10000;
}

// Sets display hooks only. With aDisplay true, an item of key 7, number A01 and name Tea reads
// "A01-Tea"; with it false the hook gives the raw 7. An item missing from m_items shows its key,
// while a category missing from the map shows blank.
void TShowGoodsLogic::shapeTexts()
{
    // The type's name and the item's number and name are shown; what is stored stays the keys.
    if (TField* type = cdsShowGoods.FindField(u"F_SHOWGOODSTYPEID"))
        type->OnGetText = [this](TField& aField, QString& aText, bool aDisplay) {
            aText =
                aDisplay ? m_typeNamesByID.value(aField.AsString().trimmed()) : aField.AsString();
        };
    if (TField* goods = cdsShowGoods.FindField(u"F_GOODSID"))
        goods->OnGetText = [this](TField& aField, QString& aText, bool aDisplay) {
            const auto it = m_items.constFind(aField.AsString().trimmed());
            aText = !aDisplay || it == m_items.constEnd() ? aField.AsString()
                                                          : it->showID + u"-"_s + it->name;
        };
}

void TShowGoodsLogic::SetCurrentType(const QString& aTypeName)
{
    cdsShowGoods.CheckBrowseMode();
    m_typeID = m_typeIDs.value(aTypeName);
    // Switching the filter off and on makes it run again with the new m_typeID.
    cdsShowGoods.SetFiltered(false);
    cdsShowGoods.SetFiltered(true);
    cdsShowGoods.First();
}

// Leaves the new row open for editing, without an item if aGoodsID is empty, so the caller must
// post it. Keys run -10000, -9999 and so on upwards.
void TShowGoodsLogic::Append(const QString& aShop, const QString& aGoodsID)
{
    cdsShowGoods.CheckBrowseMode();
    cdsShowGoods.Append();
    cdsShowGoods.FieldByName(u"F_AUTOID")->SetAsInteger(m_next++);
    cdsShowGoods.FieldByName(u"F_SHOPID")
        ->SetAsString(aShop.trimmed().isEmpty() ? gShopID : aShop.trimmed());
    cdsShowGoods.FieldByName(u"F_SHOWGOODSTYPEID")->SetAsString(m_typeID);
    if (!aGoodsID.isEmpty())
        cdsShowGoods.FieldByName(u"F_GOODSID")->SetAsString(aGoodsID);
}

bool TShowGoodsLogic::DeleteCurrent()
{
    cdsShowGoods.CheckBrowseMode();
    if (cdsShowGoods.IsEmpty())
        return false;
    cdsShowGoods.Delete();
    return true;
}

void TShowGoodsLogic::CancelAll()
{
    // The row being edited is dropped first, then the logged changes are undone, those of hidden
    // categories included.
    cdsShowGoods.Cancel();
    cdsShowGoods.CancelUpdates();
}

// Walks the filtered rows, so an item shown in another category does not count. It moves the
// cursor, and aGoodsID must already be trimmed.
bool TShowGoodsLogic::categoryShows(const QString& aGoodsID)
{
    for (cdsShowGoods.First(); !cdsShowGoods.Eof(); cdsShowGoods.Next())
        if (cdsShowGoods.FieldByName(u"F_GOODSID")->AsString().trimmed() == aGoodsID)
            return true;
    return false;
}

bool TShowGoodsLogic::AddBatch(const QString& aShop, const QStringList& aNames, QString& oMessage)
{
    oMessage.clear();
    if (m_typeID.isEmpty()) {
        oMessage = u"请选择展示项目的类别！"_s;
        return false;
    }
    if (aNames.isEmpty()) {
        oMessage = u"请选择需要展示的项目！"_s;
        return false;
    }
    cdsShowGoods.CheckBrowseMode();
    for (const QString& name : aNames) {
        const QString id = m_idsByName.value(name);
        // Names that are unknown are passed over without a message. Because each row is posted
        // before the next check, a name given twice is added once.
        if (id.isEmpty() || categoryShows(id))
            continue;
        Append(aShop, id);
        cdsShowGoods.Post();
    }
    return true;
}

QStringList TShowGoodsLogic::SaleNames() const
{
    QStringList names;
    TClientDataSet copy;
    copy.SetData(cdsSaleGoods.Data());
    if (TField* name = copy.FindField(u"F_NAME"))
        for (copy.First(); !copy.Eof(); copy.Next())
            names << name->AsString();
    return names;
}

bool TShowGoodsLogic::HasChanges() const
{
    // A row still open in insert or edit state counts as a change before it is posted.
    return cdsShowGoods.ChangeCount() > 0 || cdsShowGoods.State() != dsBrowse;
}

TShowGoodsLogic::TSaved TShowGoodsLogic::Save(QString& oMessage)
{
    oMessage.clear();
    cdsShowGoods.CheckBrowseMode();
    // Every category's new rows take their keys, not only the shown one's.
    cdsShowGoods.SetFiltered(false);
    FillNewAutoIDs(cdsShowGoods, kShowGoodsKeys, 1);
    cdsShowGoods.SetFiltered(true);
    if (cdsShowGoods.ChangeCount() == 0)
        return TSaved::Nothing;
    // Starting from -1 means that a call which leaves the count untouched is treated as a refusal.
    // The change log is kept then, so Save can be tried again.
    int errors = -1;
    QString message;
    TGoodsRuleClient().SaveShowGoods(cdsShowGoods.Delta(), errors, message);
    if (errors != 0) {
        oMessage = u"有错误产生，请检查！"_s + message;
        return TSaved::Refused;
    }
    cdsShowGoods.MergeChangeLog();
    return TSaved::Saved;
}

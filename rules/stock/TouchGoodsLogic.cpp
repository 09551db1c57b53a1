/*
 * Edits the categories and items of a shop's touch screen in local datasets and sends the changes
 * when saved. Load fills the datasets, and filters then narrow the categories to m_type and the
 * items to m_category. A move of the category cursor has to be followed by currentCategoryChanged,
 * otherwise the items shown belong to the category before. Display order lives in F_INDEX, which
 * the append, delete and move methods maintain. Several helpers walk a dataset and lose its
 * cursor, so their callers note the key first and locate it again.
 */
#include "TouchGoodsLogic.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "Kiv.Logger.h"
#include "proxies/AutoIDRuleClient.h"
#include "proxies/GoodsRuleClient.h"
#include "proxies/TouchSmartRuleClient.h"

#include <exception>

using namespace Qt::StringLiterals;

namespace touch_goods_logic {
namespace {

constexpr int kCategoryKeys = 155;
constexpr int kDetailKeys = 156;

// The position is read as text, so " 7 " gives 7 while a blank or a word gives -1. That lies below
// the real positions: nextIndex passes over it and MoveCurrentGoods takes it as missing.
int indexOf(TClientDataSet& aRows)
{
    bool ok = false;
    const int n = aRows.FieldByName(u"F_INDEX")->AsString().trimmed().toInt(&ok);
    return ok ? n : -1;
}

// A dataset without changes goes to the server as a null variant instead of an empty delta.
OleVariant deltaOrNull(const TClientDataSet& aRows)
{
    return aRows.ChangeCount() > 0 ? aRows.Delta() : OleVariant();
}

// A filter's test changed: the rows shown follow it.
void refilter(TClientDataSet& aRows)
{
    if (!aRows.Active())
        return;
    // The filter functions read members the dataset does not watch, so switching the filter off
    // and on is what makes it test its rows again.
    aRows.SetFiltered(false);
    aRows.SetFiltered(true);
}

} // namespace
} // namespace touch_goods_logic

using namespace touch_goods_logic;

// A name's place in the list is the type number stored in F_TYPEID, so reordering the names would
// relabel the categories already saved.
const QStringList& TTouchGoodsLogic::TypeNames()
{
    static const QStringList names = {u"茶水"_s, u"药水"_s, u"服务"_s};
    return names;
}

TTouchGoodsLogic::TTouchGoodsLogic()
{
    installFilters();
}

// The functions capture this and read m_type and m_category at the moment of the test. Setting
// either member therefore needs a refilter to show.
void TTouchGoodsLogic::installFilters()
{
    cdsCategory.OnFilterRecord = [this](TClientDataSet& aRows, bool& aAccept) {
        aAccept = aRows.FieldByName(u"F_TYPEID")->AsString().trimmed() == QString::number(m_type);
    };
    cdsGoods.OnFilterRecord = [this](TClientDataSet& aRows, bool& aAccept) {
        // Without a current category no item is accepted, not even one whose own F_CATEGORYID is
        // blank.
        aAccept = !m_category.isEmpty() &&
                  aRows.FieldByName(u"F_CATEGORYID")->AsString().trimmed() == m_category;
    };
}

// Replaces the contents of the datasets, edits not yet saved included. The category asked for
// becomes current if it is found, otherwise the first one of the type.
void TTouchGoodsLogic::Load(const QString& aCategoryID)
{
    cdsSaleGoods.SetData(TGoodsRuleClient().GetVByIsSale(gShopID, false));
    m_saleNames.clear();
    m_saleNames.reserve(cdsSaleGoods.RecordCount());
    // Names are kept under the trimmed ID, the same form ShownName looks them up by.
    TField* id = cdsSaleGoods.FindField(u"F_ID");
    TField* name = cdsSaleGoods.FindField(u"F_NAME");
    if (id && name)
        for (cdsSaleGoods.First(); !cdsSaleGoods.Eof(); cdsSaleGoods.Next())
            m_saleNames.insert(id->AsString().trimmed(), name->AsString().trimmed());
    cdsSaleGoods.First();

    TTouchSmartRuleClient touch;
    // Both filters stay off until the packets and the sort order are in place, so no test runs on
    // fields that have not arrived.
    cdsCategory.SetFiltered(false);
    cdsGoods.SetFiltered(false);
    // Both packets carry their fields even without rows: a new shop starts from empty lists.
    OleVariant categories;
    OleVariant details;
    touch.GetVAllGoodsCategoryDetailByShopID(gShopID, categories, details);
    cdsCategory.SetData(categories);
    cdsGoods.SetData(details);
    // F_ID as second key gives rows with equal positions a fixed order. As F_INDEX leads the
    // index, writing it moves the row.
    cdsCategory.SetIndexFieldNames(u"F_INDEX;F_ID"_s);
    cdsGoods.SetIndexFieldNames(u"F_INDEX;F_ID"_s);
    // Just the displayed text is replaced. The stored name is left as it is and is what an editor
    // gets, so the mark for a stopped item does not end up in the data.
    if (TField* shown = cdsGoods.FindField(u"F_GOODSNAME"))
        shown->OnGetText = [this](TField& aField, QString& aText, bool aDisplay) {
            aText = aField.AsString();
            if (aDisplay)
                aText = ShownName(aField.DataSet()->FieldByName(u"F_GOODSID")->AsString(),
                                  aField.AsString());
        };
    cdsCategory.SetFiltered(true);
    cdsGoods.SetFiltered(true);
    // A successful SelectCategory has brought the items along already; the fallback has to do so
    // itself.
    if (aCategoryID.isEmpty() || !SelectCategory(aCategoryID)) {
        cdsCategory.First();
        currentCategoryChanged();
    }
}

void TTouchGoodsLogic::SetGoodsType(int aType)
{
    if (aType < 0 || aType >= TypeNames().size())
        return;
    // An edit still open is settled while its row passes the old type's filter.
    if (cdsCategory.Active())
        cdsCategory.CheckBrowseMode();
    // The type is kept even before the first Load, whose category filter then uses it.
    m_type = aType;
    if (!cdsCategory.Active())
        return;
    refilter(cdsCategory);
    cdsCategory.First();
    currentCategoryChanged();
}

// An empty answer means there is no category, and as m_category it leaves the item list empty.
QString TTouchGoodsLogic::CurrentCategoryID() const
{
    if (!cdsCategory.Active() || cdsCategory.IsEmpty())
        return {};
    return cdsCategory.FieldByName(u"F_ID")->AsString().trimmed();
}

QString TTouchGoodsLogic::CurrentCategoryName() const
{
    if (!cdsCategory.Active() || cdsCategory.IsEmpty())
        return {};
    return cdsCategory.FieldByName(u"F_CATEGORYNAME")->AsString();
}

bool TTouchGoodsLogic::SelectCategory(const QString& aCategoryID)
{
    if (!cdsCategory.Active())
        return false;
    const bool found = cdsCategory.Locate(u"F_ID"_s, OleVariant(aCategoryID));
    // The items are matched to the cursor whether or not the category was found, so both lists
    // agree in either case.
    currentCategoryChanged();
    return found;
}

// Brings the item list in line with the category cursor. It is cheap to call again: with the same
// category and the filter on it returns at once and the item cursor stays put.
void TTouchGoodsLogic::currentCategoryChanged()
{
    const QString category = CurrentCategoryID();
    if (category == m_category && cdsGoods.Filtered())
        return;
    // A pending item edit is settled before m_category changes, while its row still belongs to the
    // list shown.
    if (cdsGoods.Active())
        cdsGoods.CheckBrowseMode();
    m_category = category;
    refilter(cdsGoods);
    cdsGoods.First();
}

// Leaves the cursor at the end, so a caller that needs the current row must locate it again.
QStringList TTouchGoodsLogic::keysInOrder(TClientDataSet& aRows)
{
    QStringList keys;
    for (aRows.First(); !aRows.Eof(); aRows.Next())
        keys << aRows.FieldByName(u"F_ID")->AsString();
    return keys;
}

// Gives the rows shown the positions 0, 1, 2 and so on without gaps, and ends on the first row.
// After a delete that leaves 0, 1 and 3, the last becomes 2.
void TTouchGoodsLogic::renumber(TClientDataSet& aRows)
{
    // The rows are taken in their present order first: renumbering moves them in the index.
    const QStringList keys = keysInOrder(aRows);
    for (int i = 0; i < keys.size(); ++i) {
        if (!aRows.Locate(u"F_ID"_s, OleVariant(keys[i])))
            continue;
        // Rows already in place are not edited, which keeps them out of the delta.
        if (aRows.FieldByName(u"F_INDEX")->AsString().trimmed() == QString::number(i))
            continue;
        aRows.Edit();
        aRows.FieldByName(u"F_INDEX")->SetAsInteger(i);
        aRows.Post();
    }
    aRows.First();
}

// Answers one past the largest position and does not fill gaps: 0, 2 and 5 give 6, an empty list
// gives 0. The cursor is left at the end.
int TTouchGoodsLogic::nextIndex(TClientDataSet& aRows)
{
    int largest = -1;
    for (aRows.First(); !aRows.Eof(); aRows.Next())
        largest = std::max(largest, indexOf(aRows));
    return largest + 1;
}

// Compares trimmed names with case respected and moves the category cursor, so callers select
// their category again afterwards. aExceptID lets a category keep its own name; a new one passes
// an empty ID.
bool TTouchGoodsLogic::nameTaken(const QString& aName, const QString& aExceptID)
{
    // The filter holds the current type's categories only.
    for (cdsCategory.First(); !cdsCategory.Eof(); cdsCategory.Next())
        if (cdsCategory.FieldByName(u"F_CATEGORYNAME")->AsString().trimmed() == aName &&
            cdsCategory.FieldByName(u"F_ID")->AsString().trimmed() != aExceptID)
            return true;
    return false;
}

// A blank or already used name answers false with oRefusal empty; a name that is too long also
// gives a text.
bool TTouchGoodsLogic::AppendCategory(const QString& aCategoryName, QString& oRefusal)
{
    oRefusal.clear();
    const QString name = aCategoryName.trimmed();
    if (name.isEmpty())
        return false;
    if (name.size() > kCategoryNameLength) {
        oRefusal = u"分类名称不能超过%1个字符!"_s.arg(kCategoryNameLength);
        return false;
    }
    cdsCategory.CheckBrowseMode();
    const QString current = CurrentCategoryID();
    if (nameTaken(name, QString())) {
        SelectCategory(current);
        return false;
    }
    const int index = nextIndex(cdsCategory);
    // The key is fetched before Append, so an error from the server leaves no half-filled row
    // behind.
    const QString id = TAutoIDRuleClient().GetNewStringIDByShop(kCategoryKeys, gShopID);
    cdsCategory.Append();
    cdsCategory.FieldByName(u"F_ID")->SetAsString(id);
    cdsCategory.FieldByName(u"F_TYPEID")->SetAsString(QString::number(m_type));
    cdsCategory.FieldByName(u"F_CATEGORYNAME")->SetAsString(name);
    cdsCategory.FieldByName(u"F_INDEX")->SetAsInteger(index);
    cdsCategory.FieldByName(u"F_SHOPID")->SetAsString(gShopID);
    cdsCategory.FieldByName(u"F_ADDDATETIME")->SetAsDateTime(Clock::now());
    cdsCategory.Post();
    // Makes the new category current and switches the item list to it.
    SelectCategory(id);
    return true;
}

bool TTouchGoodsLogic::RenameCurrentCategory(const QString& aName, QString& oRefusal)
{
    oRefusal.clear();
    const QString id = CurrentCategoryID();
    if (id.isEmpty())
        return false;
    const QString name = aName.trimmed();
    // An unchanged name counts as done and leaves no change behind; it is compared before the
    // other checks.
    if (name == CurrentCategoryName().trimmed())
        return true;
    if (name.isEmpty()) {
        oRefusal = u"分类名称不能为空!"_s;
        return false;
    }
    if (name.size() > kCategoryNameLength) {
        oRefusal = u"分类名称不能超过%1个字符!"_s.arg(kCategoryNameLength);
        return false;
    }
    const bool taken = nameTaken(name, id);
    // nameTaken has moved the cursor. Without this step the edit below would rename whichever
    // category the search stopped on.
    SelectCategory(id);
    if (taken) {
        oRefusal = u"分类[%1]已存在!"_s.arg(name);
        return false;
    }
    cdsCategory.Edit();
    cdsCategory.FieldByName(u"F_CATEGORYNAME")->SetAsString(name);
    cdsCategory.Post();
    return true;
}

QString TTouchGoodsLogic::DeleteCategoryQuestion() const
{
    return u"删除分类["_s + CurrentCategoryName() +
           u"]将会删除该分类下所有项目定义，是否继续删除?"_s;
}

bool TTouchGoodsLogic::DeleteCurrentCategory()
{
    if (CurrentCategoryID().isEmpty())
        return false;
    // The loop below deletes whatever the item filter shows, so the filter must stand on this
    // category first, or another one's items would go.
    currentCategoryChanged();
    cdsGoods.CheckBrowseMode();
    while (!cdsGoods.IsEmpty()) {
        cdsGoods.First();
        cdsGoods.Delete();
    }
    // The category goes after its items, because the filter that finds them depends on it.
    cdsCategory.Delete();
    renumber(cdsCategory);
    // renumber has put the cursor on the first remaining category, and the items have to follow it
    // there.
    currentCategoryChanged();
    return true;
}

// Items are added one by one, and those that succeed stay even when others fail; the answer is
// true when none failed. Blank IDs and goods the category already has are skipped without counting
// as failures.
bool TTouchGoodsLogic::AppendGoods(const TArrGoods& aGoods, QString& oMessage, QStringList& oFailed)
{
    oMessage.clear();
    oFailed.clear();
    const QString category = CurrentCategoryID();
    if (category.isEmpty()) {
        oMessage = u"请先添加分类！"_s;
        return false;
    }
    currentCategoryChanged();
    cdsGoods.CheckBrowseMode();
    // Holds the goods of the current category alone, so the same goods may also stand in another
    // one.
    QSet<QString> held;
    for (cdsGoods.First(); !cdsGoods.Eof(); cdsGoods.Next())
        held.insert(cdsGoods.FieldByName(u"F_GOODSID")->AsString().trimmed());
    int index = nextIndex(cdsGoods);
    QString last;
    for (const TGoodsInfo& goods : aGoods) {
        const QString id = goods.GoodsID.trimmed();
        if (id.isEmpty() || held.contains(id))
            continue;
        try {
            const QString key = TAutoIDRuleClient().GetNewStringIDByShop(kDetailKeys, gShopID);
            cdsGoods.Append();
            cdsGoods.FieldByName(u"F_ID")->SetAsString(key);
            cdsGoods.FieldByName(u"F_CATEGORYID")->SetAsString(category);
            cdsGoods.FieldByName(u"F_GOODSID")->SetAsString(id);
            cdsGoods.FieldByName(u"F_GOODSNAME")->SetAsString(goods.GoodsName.trimmed());
            cdsGoods.FieldByName(u"F_INDEX")->SetAsInteger(index);
            cdsGoods.FieldByName(u"F_SHOPID")->SetAsString(gShopID);
            cdsGoods.FieldByName(u"F_ADDDATETIME")->SetAsDateTime(Clock::now());
            cdsGoods.Post();
            // Noted at once, so goods listed twice in aGoods are added a single time. The position
            // advances here too, which means a failed item leaves no gap.
            held.insert(id);
            ++index;
            last = key;
        } catch (const std::exception& e) {
            // An error after Append leaves an open insert that must be dropped before the next
            // item; if fetching the key failed, there is no row to cancel.
            if (cdsGoods.State() == dsInsert)
                cdsGoods.Cancel();
            TKivLogger::Log(
                SynLogLevel::sllError,
                u"[AppendGoods] %1 %2: %3"_s.arg(id, goods.GoodsName, QString::fromUtf8(e.what())));
            oFailed << id + u" "_s + goods.GoodsName.trimmed();
        }
    }
    // The cursor goes to the last item added, which is the one the user sees as current.
    if (!last.isEmpty())
        cdsGoods.Locate(u"F_ID"_s, OleVariant(last));
    if (!oFailed.isEmpty())
        oMessage = u"以下项目添加失败:\n"_s + oFailed.join(u'\n');
    return oFailed.isEmpty();
}

bool TTouchGoodsLogic::DeleteCurrentGoods(QString& oMessage)
{
    oMessage.clear();
    currentCategoryChanged();
    cdsGoods.CheckBrowseMode();
    if (cdsGoods.IsEmpty()) {
        oMessage = u"当前分类无项目!"_s;
        return false;
    }
    cdsGoods.Delete();
    // Closes the gap in the positions, after which the first item is current.
    renumber(cdsGoods);
    return true;
}

// Swaps the current item's position with that of its neighbour in display order and keeps the item
// current. At either end of the list nothing changes and the answer is false.
bool TTouchGoodsLogic::MoveCurrentGoods(bool aUp)
{
    currentCategoryChanged();
    cdsGoods.CheckBrowseMode();
    if (cdsGoods.RecordCount() < 2 || cdsGoods.IsEmpty())
        return false;
    // Remembered because keysInOrder and the lookups below move the cursor.
    const QString id = cdsGoods.FieldByName(u"F_ID")->AsString();
    const QStringList keys = keysInOrder(cdsGoods);
    const int at = keys.indexOf(id);
    const int other = aUp ? at - 1 : at + 1;
    if (at < 0 || other < 0 || other >= keys.size()) {
        cdsGoods.Locate(u"F_ID"_s, OleVariant(id));
        return false;
    }
    cdsGoods.Locate(u"F_ID"_s, OleVariant(keys[other]));
    const int otherIndex = indexOf(cdsGoods);
    cdsGoods.Locate(u"F_ID"_s, OleVariant(id));
    const int ownIndex = indexOf(cdsGoods);
    // Positions written by hand may be equal or missing: the places are then given anew.
    const int ownNew = otherIndex >= 0 && otherIndex != ownIndex ? otherIndex : other;
    // Positions 3 and 7 are simply exchanged. If both hold 5 at places 0 and 1, moving the first
    // down gives it 1 and its neighbour 0.
    const int otherNew = ownIndex >= 0 && otherIndex != ownIndex ? ownIndex : at;
    cdsGoods.Edit();
    cdsGoods.FieldByName(u"F_INDEX")->SetAsInteger(ownNew);
    cdsGoods.Post();
    // The post above may have moved the row in the index, so the neighbour is found by key and not
    // by stepping the cursor.
    cdsGoods.Locate(u"F_ID"_s, OleVariant(keys[other]));
    cdsGoods.Edit();
    cdsGoods.FieldByName(u"F_INDEX")->SetAsInteger(otherNew);
    cdsGoods.Post();
    cdsGoods.Locate(u"F_ID"_s, OleVariant(id));
    return true;
}

bool TTouchGoodsLogic::SelectGoods(const QString& aDetailID)
{
    return cdsGoods.Active() && cdsGoods.Locate(u"F_ID"_s, OleVariant(aDetailID));
}

QString TTouchGoodsLogic::CurrentGoodsID() const
{
    if (!cdsGoods.Active() || cdsGoods.IsEmpty())
        return {};
    return cdsGoods.FieldByName(u"F_ID")->AsString();
}

QSet<QString> TTouchGoodsLogic::GoodsInAnyCategory()
{
    QSet<QString> held;
    if (!cdsGoods.Active())
        return held;
    cdsGoods.CheckBrowseMode();
    // Every item row of the shop, not only the current category's; the cursor comes back.
    const QString current = CurrentGoodsID();
    cdsGoods.SetFiltered(false);
    TField* goods = cdsGoods.FieldByName(u"F_GOODSID");
    held.reserve(cdsGoods.RecordCount());
    for (cdsGoods.First(); !cdsGoods.Eof(); cdsGoods.Next())
        held.insert(goods->AsString().trimmed());
    // m_category was not touched, so the filter brings back the same list as before.
    cdsGoods.SetFiltered(true);
    if (!current.isEmpty())
        cdsGoods.Locate(u"F_ID"_s, OleVariant(current));
    return held;
}

// The filter keeps its own copy of the set: goods added to a category later stay in oRows until
// this is called again.
void TTouchGoodsLogic::FreeGoods(TClientDataSet& oRows)
{
    const QSet<QString> held = GoodsInAnyCategory();
    oRows.SetData(cdsSaleGoods.Data());
    TField* id = oRows.FindField(u"F_ID");
    if (!id)
        return;
    // The grid filters through a cursor of its own: the row is the one handed in.
    oRows.OnFilterRecord = [held](TClientDataSet& aRows, bool& aAccept) {
        aAccept = !held.contains(aRows.FieldByName(u"F_ID")->AsString().trimmed());
    };
    oRows.SetFiltered(true);
    oRows.First();
}

// An edit still open counts as a change too, since ChangeCount does not include it before it is
// posted.
bool TTouchGoodsLogic::HasChanges() const
{
    return cdsCategory.ChangeCount() > 0 || cdsGoods.ChangeCount() > 0 ||
           cdsCategory.State() != dsBrowse || cdsGoods.State() != dsBrowse;
}

bool TTouchGoodsLogic::Save(QString& oMessage)
{
    oMessage.clear();
    cdsCategory.CheckBrowseMode();
    cdsGoods.CheckBrowseMode();
    // Noted before the send because Load rebuilds the datasets and needs it to return to the same
    // category.
    const QString current = CurrentCategoryID();
    const bool saved = TTouchSmartRuleClient().SaveGoodsData(deltaOrNull(cdsCategory),
                                                             deltaOrNull(cdsGoods), oMessage);
    // Reloading replaces the saved rows and their change log, so the same changes are not sent
    // twice. After a failure the edits stay for another try.
    if (saved)
        Load(current);
    return saved;
}

bool TTouchGoodsLogic::Upload(QString& oMessage)
{
    return TTouchSmartRuleClient().UploadGoodsDataToRemote(gShopID, oMessage);
}

// The datasets here are left as they are; a Load is needed before they can show anything new.
bool TTouchGoodsLogic::Download(QString& oMessage)
{
    return TTouchSmartRuleClient().DownloadGoodsDataToLocal(gShopID, oMessage);
}

// The name from the sale list wins over the stored one, so renamed goods appear under their new
// name. Goods missing from that list keep the stored name with the mark added.
QString TTouchGoodsLogic::ShownName(const QString& aGoodsID, const QString& aStoredName) const
{
    const auto it = m_saleNames.constFind(aGoodsID.trimmed());
    if (it != m_saleNames.constEnd())
        return it.value();
    return aStoredName + u"(已停用)"_s;
}

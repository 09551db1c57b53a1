/*
 * Loads, edits and saves the chain's shops and shop groups, holding the rows in client datasets
 * between the server calls. The shop editor only supplies its steps to the base record editor,
 * while the group logic works directly on datasets shared with other windows, which is why closing
 * either window loads the user's own shop list back. Group editing uses a single member dataset
 * whose filter moves from group to group. Load has to come first: it fills the sets, clears the
 * filter and restarts the placeholder keys that Save later swaps for server keys.
 */
#include "ShopLogic.h"

#include "AppInfo.h"
#include "DataSetRoutines.h"
#include "MessageBox.h"
#include "NewRowIds.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "proxies/AutoIDRuleClient.h"
#include "proxies/MonthRuleClient.h"
#include "proxies/ShopGroupRuleClient.h"
#include "proxies/ShopRuleClient.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int kShopGroupTable = 45;       // T_SHOPGROUP
constexpr int kShopGroupDetailTable = 47; // T_SHOPGROUPDETAIL

// Runs once per TShopLogic, while its base class is being constructed, so it must not depend on
// any member of the object.
TRecordEditorLogic::TSetup shopSetup()
{
    TRecordEditorLogic::TSetup s;
    s.dataSetName = u"cdsShop"_s;
    s.keyField = u"F_ID"_s;
    s.saved = TSavedNotice::CongratsBox;
    s.nothing = TNothingToSave::Raise;
    s.errorText = u"有错误产生，请检查！"_s;
    s.errorIcon = MB::ICONERROR;
    s.reloadAfterSave = false;
    s.required = {{u"F_ID"_s, u"编号"_s}, {u"F_NAME"_s, u"名称"_s}};
    return s;
}

// Takes a pointer to member so that one check serves all the shared sets. A missing set raises
// here, so callers can use the reference without testing it.
TClientDataSet& sharedShopSet(TClientDataSet* TCdsDSSM::*aMember)
{
    TClientDataSet* set = CdsDataSet(aMember);
    if (!set)
        throw Exception(u"共享数据未建立"_s);
    return *set;
}

// True in the two states where a row holds values that are not posted yet; such values are in
// neither the change count nor the delta.
bool isEditing(const TClientDataSet& aRows)
{
    return aRows.State() == dsEdit || aRows.State() == dsInsert;
}

void setShopRows(TClientDataSet& aRows, const OleVariant& aData)
{
    // The old rows and their change log go before the new data come in. The set is opened only
    // when SetData has not already made it active.
    aRows.Close();
    aRows.SetData(aData);
    if (!aRows.Active())
        aRows.Open();
}

// The shops of the user's shop list into the shared list behind every shop combo.
void userShopsIntoCache()
{
    // Reads gShopList at the moment of the call, so a change to that list has to be stored before
    // calling this.
    setShopRows(sharedShopSet(&TCdsDSSM::cdsShop), TShopRuleClient().GetByShopID(gShopList));
}

} // namespace

// --- shops ---

TShopLogic::TShopLogic() : TRecordEditorLogic(shopSetup()) {}

void TShopLogic::LoadMonths()
{
    // CurrentMonth answers with an empty string until this has run.
    setShopRows(cdsMonthFinancial, TMonthRuleClient().GetMonthFinancialAll());
}

QString TShopLogic::CurrentMonth(const QString& aShopID)
{
    if (!cdsMonthFinancial.Active())
        return {};
    TField* shop = cdsMonthFinancial.FindField(u"F_SHOPID");
    TField* current = cdsMonthFinancial.FindField(u"F_ISCURMONTH");
    TField* name = cdsMonthFinancial.FindField(u"F_NAME");
    // A missing column gives the same empty answer as a shop without a current month, not an
    // exception.
    if (!shop || !current || !name)
        return {};
    // The first matching row wins, and the dataset's cursor stays on it. Both numbers are trimmed,
    // so "001 " in a row still matches shop "001".
    for (cdsMonthFinancial.First(); !cdsMonthFinancial.Eof(); cdsMonthFinancial.Next())
        if (current->AsInteger() == 1 && shop->AsString().trimmed() == aShopID.trimmed())
            return name->AsString();
    return {};
}

OleVariant TShopLogic::LoadRows()
{
    return TShopRuleClient().GetAll(true);
}

TSaveAnswer TShopLogic::SaveRows(const OleVariant& aDelta)
{
    return SaveThrough(TShopRuleClient(), &TShopRuleClient::Save, aDelta);
}

void TShopLogic::FillDefaults(TClientDataSet& aRows)
{
    // RowsLoaded shows these same five columns as flags, so a new flag column belongs in both
    // lists. A column the rows lack is skipped.
    for (const char16_t* flag : {u"F_CANVIP", u"F_CANREBATE", u"F_GENERALCARDTYPE",
                                 u"F_GENERALGOODS", u"F_ALLOWRECHARGED"})
        if (TField* f = aRows.FindField(flag))
            f->SetAsInteger(1);
}

void TShopLogic::RowsLoaded()
{
    const std::pair<const char16_t*, const char16_t*> labels[] = {
        {u"F_ID", u"编号"},
        {u"F_NAME", u"名称"},
        {u"F_ADDRESS", u"地址"},
        {u"F_PHONE", u"电话"},
        {u"F_TITLE", u"打印抬头"},
        {u"F_CARDIDPREFIX", u"卡号前缀"},
        {u"F_CANVIP", u"储值卡在本店可用"},
        {u"F_CANREBATE", u"折扣卡在本店可用"},
        {u"F_GENERALCARDTYPE", u"卡类型是否通用"},
        {u"F_GENERALGOODS", u"消费项目是否通用"},
        {u"F_ALLOWRECHARGED", u"本店会员允许充值"}};
    for (const auto& [field, label] : labels)
        if (TField* f = Rows().FindField(field))
            f->SetDisplayLabel(QString::fromUtf16(label));
    for (const char16_t* flag : {u"F_CANVIP", u"F_CANREBATE", u"F_GENERALCARDTYPE",
                                 u"F_GENERALGOODS", u"F_ALLOWRECHARGED"})
        RecordFrame::ShowAsFlag(Rows().FindField(flag), QString());
}

void TShopLogic::Closed()
{
    // Asks the server again whether or not anything was saved, so renamed shops also reach the
    // shared list.
    userShopsIntoCache();
}

// --- shop groups ---

TShopGroupLogic::TShopGroupLogic()
{
    // A small lookup built in memory without a server call. Append gives a new group type 0, the
    // first of its two rows.
    cdsUniversallyType.AddFieldDef(u"F_AUTOID"_s, ftInteger, 0, false);
    cdsUniversallyType.AddFieldDef(u"F_NAME"_s, ftString, 20, false);
    cdsUniversallyType.CreateDataSet();
    for (const auto& [id, name] : {std::pair{0, u"所有店通用"}, std::pair{1, u"店组内通用"}}) {
        cdsUniversallyType.Append();
        cdsUniversallyType.FieldByName(u"F_AUTOID")->SetAsInteger(id);
        cdsUniversallyType.FieldByName(u"F_NAME")->SetAsString(QString::fromUtf16(name));
        cdsUniversallyType.Post();
    }
    // Makes the two inserted rows the unchanged baseline, so they do not count as pending changes.
    cdsUniversallyType.MergeChangeLog();
}

TClientDataSet& TShopGroupLogic::Groups()
{
    return sharedShopSet(&TCdsDSSM::cdsShopGroup);
}

TClientDataSet& TShopGroupLogic::Members()
{
    return sharedShopSet(&TCdsDSSM::cdsShopGroupDetail);
}

TClientDataSet& TShopGroupLogic::Shops()
{
    return sharedShopSet(&TCdsDSSM::cdsShop);
}

void TShopGroupLogic::Load()
{
    // Restarting at -10000 cannot clash with earlier placeholders, because the rows that carried
    // them are replaced below.
    m_newAutoID = kFirstPlaceholder;
    m_newDetailAutoID = kFirstPlaceholder;
    // While the window is open the shop list holds every shop: a group may take any.
    setShopRows(Shops(), TShopRuleClient().GetAll(true));
    TShopGroupRuleClient groups;
    setShopRows(Groups(), groups.GetAll(true));
    setShopRows(Members(), groups.GetAllDetail(true));
    // A filter left by Choices or Tick would otherwise keep hiding the memberships of the other
    // groups in the fresh rows.
    ClearCdsFilter(&Groups());
    ClearCdsFilter(&Members());
    Groups().First();
}

bool TShopGroupLogic::HasGroup()
{
    TClientDataSet& g = Groups();
    // A group still being inserted counts as well, even when it is the very first one and nothing
    // has been posted.
    return g.Active() && (g.State() == dsInsert || !g.IsEmpty());
}

QVariant TShopGroupLogic::currentKey()
{
    if (!HasGroup())
        return {};
    TField* key = Groups().FieldByName(u"F_AUTOID");
    // An invalid QVariant means no group or no key. A negative placeholder is a valid key, so
    // members can be ticked before the group is saved.
    return key->IsNull() ? QVariant() : QVariant(key->AsInteger());
}

void TShopGroupLogic::filterMembers(const QString& aFilter)
{
    // A member row still being edited is posted first, so its values are kept and it is tested
    // against the new filter.
    TClientDataSet& m = Members();
    if (isEditing(m))
        m.Post();
    SetCdsFilter(&m, aFilter);
}

QList<TShopGroupLogic::TShopChoice> TShopGroupLogic::Choices()
{
    QList<TShopChoice> choices;
    const QVariant key = currentKey();
    if (!key.isValid()) {
        filterMembers({});
        return choices;
    }
    // The key enters the filter as quoted text: group 12 gives F_SHOPGROUPAUTOID = '12', and a new
    // group gives '-10000'.
    const QString quoted = u"'"_s + QString::number(key.toInt()) + u"'"_s;
    TClientDataSet& m = Members();
    // The shops of other groups are not offered.
    filterMembers(u"F_SHOPGROUPAUTOID <> "_s + quoted);
    // Two passes over the one member set. With shop 001 in group 1, 002 in group 2 and 003 in
    // none, group 1 finds 002 taken and 001 its own, so the list becomes 001 ticked and 003
    // unticked.
    QSet<QString> taken;
    for (m.First(); !m.Eof(); m.Next())
        taken.insert(m.FieldByName(u"F_SHOPID")->AsString().trimmed());
    // This second filter stays on after the return, so Members then shows the current group's rows
    // only.
    filterMembers(u"F_SHOPGROUPAUTOID = "_s + quoted);
    QSet<QString> mine;
    for (m.First(); !m.Eof(); m.Next())
        mine.insert(m.FieldByName(u"F_SHOPID")->AsString().trimmed());
    // A private copy, so that walking through it does not move the cursor of the shared shop list.
    TClientDataSet shops;
    shops.SetData(Shops().Data());
    if (!shops.Active())
        shops.Open();
    for (shops.First(); !shops.Eof(); shops.Next()) {
        const QString id = shops.FieldByName(u"F_ID")->AsString().trimmed();
        if (!taken.contains(id))
            choices.append({id, mine.contains(id)});
    }
    return choices;
}

void TShopGroupLogic::Tick(const QString& aShopID, bool aChecked)
{
    const QVariant key = currentKey();
    if (!key.isValid())
        return;
    TClientDataSet& g = Groups();
    // The group row is posted before its members change, so no membership hangs on a group that
    // exists only in an edit buffer.
    if (isEditing(g))
        g.Post();
    filterMembers(u"F_SHOPGROUPAUTOID = '"_s + QString::number(key.toInt()) + u"'"_s);
    TClientDataSet& m = Members();
    if (aChecked) {
        m.Append();
        // Each new membership takes its own temporary key, counting up from -10000 to -9999 and so
        // on.
        m.FieldByName(u"F_AUTOID")->SetAsInteger(m_newDetailAutoID++);
        m.FieldByName(u"F_SHOPGROUPAUTOID")->SetAsInteger(key.toInt());
        m.FieldByName(u"F_SHOPID")->SetAsString(aShopID);
        m.Post();
        return;
    }
    // The filter limits the search to the current group, so the same shop in another group is not
    // touched. The loop ends at the first deletion; a shop that is not found changes nothing.
    for (m.First(); !m.Eof(); m.Next())
        if (m.FieldByName(u"F_SHOPID")->AsString().trimmed() == aShopID.trimmed()) {
            m.Delete();
            return;
        }
}

bool TShopGroupLogic::HasChanges()
{
    TClientDataSet& g = Groups();
    TClientDataSet& m = Members();
    // An open row is tested separately because ChangeCount covers posted changes only.
    return isEditing(g) || isEditing(m) || (g.Active() && g.ChangeCount() > 0) ||
           (m.Active() && m.ChangeCount() > 0);
}

bool TShopGroupLogic::Append()
{
    if (HasChanges()) {
        MsgBox(u"请您先保存或取消本次操作，再新增数据！"_s, MB::ICONINFORMATION);
        return false;
    }
    TClientDataSet& g = Groups();
    g.Append();
    // The placeholder is not advanced: the check above refuses a second new group until the first
    // is saved or cancelled, so one row at a time carries it. The row stays open until Tick, Save
    // or a move posts it.
    g.FieldByName(u"F_AUTOID")->SetAsInteger(m_newAutoID);
    g.FieldByName(u"F_UNIVERSALLYTYPE")->SetAsInteger(0);
    return true;
}

void TShopGroupLogic::Delete()
{
    if (!HasGroup())
        return;
    TClientDataSet& m = Members();
    if (m.Active()) {
        if (isEditing(m))
            m.Cancel();
        // Drops every unsaved membership change, including ones posted earlier, before the group
        // itself goes.
        m.CancelUpdates();
    }
    TClientDataSet& g = Groups();
    // A group that was never posted simply disappears with its edit buffer. Any other group is
    // deleted locally and reaches the server with the next Save.
    if (g.State() == dsInsert) {
        g.Cancel();
        return;
    }
    if (g.State() == dsEdit)
        g.Post();
    g.Delete();
}

void TShopGroupLogic::Cancel()
{
    for (TClientDataSet* set : {&Groups(), &Members()})
        if (set->Active()) {
            // The open row is cancelled first, then the posted changes are rolled back to the last
            // loaded or saved state.
            if (isEditing(*set))
                set->Cancel();
            set->CancelUpdates();
        }
}

TSaveResult TShopGroupLogic::Save()
{
    TClientDataSet& g = Groups();
    TClientDataSet& m = Members();
    // The new group, inserted now or posted before by moving on, takes its server key; its
    // members follow it.
    int placeholder = 0;
    int serverKey = 0;
    // Open rows are posted first because the deltas below contain posted changes only.
    if (isEditing(g))
        g.Post();
    if (isEditing(m))
        m.Post();
    // With the filter still on, the loops below would miss the memberships of groups other than
    // the current one.
    ClearCdsFilter(&m);
    {
        const TBookmark at = g.GetBookmark();
        for (g.First(); !g.Eof(); g.Next()) {
            const int key = g.FieldByName(u"F_AUTOID")->AsInteger();
            // A negative key marks a group the server does not know yet. Append allows one at a
            // time, so the search stops at the first.
            if (key < 0) {
                placeholder = key;
                serverKey = TAutoIDRuleClient().GetNewAutoID(kShopGroupTable, 1);
                g.Edit();
                g.FieldByName(u"F_AUTOID")->SetAsInteger(serverKey);
                g.Post();
                break;
            }
        }
        // Puts the cursor back on the user's group, since currentKey reads the key from the
        // current row further down.
        if (at.isValid() && g.BookmarkValid(at))
            g.GotoBookmark(at);
    }
    // Zero means there was no new group. If -10000 became 57, every member row pointing at -10000
    // now points at 57.
    if (serverKey != 0)
        for (m.First(); !m.Eof(); m.Next())
            if (m.FieldByName(u"F_SHOPGROUPAUTOID")->AsInteger() == placeholder) {
                m.Edit();
                m.FieldByName(u"F_SHOPGROUPAUTOID")->SetAsInteger(serverKey);
                m.Post();
            }
    FillNewAutoIDs(m, kShopGroupDetailTable, 1);
    // A null variant stands for a set without changes; when both are null the server is not
    // called.
    const OleVariant groups = g.ChangeCount() > 0 ? g.Delta() : OleVariant();
    const OleVariant members = m.ChangeCount() > 0 ? m.Delta() : OleVariant();
    if (groups.isNull() && members.isNull())
        return TSaveResult::NothingToSave;
    int errors = 0;
    QString message;
    TShopGroupRuleClient().Save(groups, members, errors, message);
    // The change logs stay as they are, so the user can correct and save again. The group already
    // has its server key by then, so a second try does not ask for another.
    if (errors != 0) {
        MsgBox(u"保存信息时有错误产生，请检查！"_s + message, MB::ICONERROR);
        return TSaveResult::Refused;
    }
    MsgBox(u"恭喜保存信息成功！"_s, MB::ICONINFORMATION);
    g.MergeChangeLog();
    m.MergeChangeLog();
    // Taken before Load, which moves to the first group. A new group is found again by its server
    // key, any other by the key it had.
    const QVariant keep = serverKey != 0 ? QVariant(serverKey) : currentKey();
    Load();
    if (keep.isValid())
        g.Locate(u"F_AUTOID"_s, {OleVariant(keep.toInt())});
    return TSaveResult::Saved;
}

void TShopGroupLogic::Closed()
{
    // The other windows read every membership again, not the last group's.
    if (TClientDataSet* members = CdsDataSet(&TCdsDSSM::cdsShopGroupDetail);
        members && members->Active())
        ClearCdsFilter(members);
    QString list = gShopList;
    TShopGroupRuleClient().GetShopList(gShopID, list);
    // Has to be stored before the next call, which fetches the shops by this list.
    gShopList = list;
    userShopsIntoCache();
}

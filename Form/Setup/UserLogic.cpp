/*
 * Carries out the users window's work on the users dataset shared through CdsDSSM. Edits collect
 * in that dataset's change log until a save sends the delta to the server together with a log
 * packet, and only a successful save merges the log. Most methods act on the row the dataset
 * stands on, so the caller must load and position it first. cdsUserClone is a copy taken at load
 * time: roles are looked up there, which neither moves the shared row nor sees pending edits.
 * Refusals come back as text, with nullopt for none, and server calls as a TAnswer.
 */
#include "UserLogic.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "GetSaveAllRule.h"
#include "ParameterRecord.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/DataPacket.h"
#include "proxies/LoginLogRuleClient.h"
#include "proxies/PopedomClient.h"
#include "proxies/ShopRuleClient.h"
#include "proxies/UserRuleClient.h"

using namespace Qt::StringLiterals;
namespace UR = UserRights;

namespace {

// The F_USEFULSTATE that marks a row as a role; 0 and 1 are users in use and stopped. The filters
// spell the same numbers out as text, so they must change together with this.
constexpr int StateRole = 2;

// A missing field, a null and an empty text all read as an empty string, so callers cannot tell
// them apart.
QString fieldText(const TClientDataSet& aRows, QStringView aField)
{
    const TField* f = aRows.FindField(aField);
    return f && !f->IsNull() ? f->AsString() : QString();
}

const QString kRoleRefusal = u"您不能修改角色用户,若需修改,请修改对应角色的权限！"_s;

} // namespace

TUserLogic::TUserLogic() = default;

TClientDataSet* TUserLogic::Users() const
{
    return CdsDSSM ? CdsDSSM->cdsUser : nullptr;
}

// The ticks are dropped whichever way the mode changes, so a later click cannot reach users ticked
// earlier.
void TUserLogic::SetMultiUser(bool aOn)
{
    m_multi = aOn;
    Ticked.clear();
    if (!aOn)
        aCheckName.clear();
}

// m_rights is the order and caption table behind each position, so it has to be loaded before
// rights are applied in multi-user mode or described in a save.
void TUserLogic::LoadRights()
{
    if (!CdsDSSM)
        return;
    CdsDSSM->cdsPopedom->SetData(TPopedomClient().GetAll(true));
    m_rights = UR::ReadRights(*CdsDSSM->cdsPopedom);
}

// The two tabs split the same rows: everything that is neither 0 nor 1 is listed as a role, and
// the users tab leaves out 2.
QString TUserLogic::UsersFilter() const
{
    if (m_tab == TTab::Roles)
        return u"F_USEFULSTATE <> 0 and F_USEFULSTATE <> 1"_s;
    // The accounts of the smart-clock devices are no users of this window.
    QString filter = u"F_USEFULSTATE <> 2 and F_USERNAME <> '澜穹盒' and F_USERNAME <> '澜穹盒1'"_s;
    // Narrows the users to state 0, so the stopped ones with state 1 drop out.
    if (m_hideStopped)
        filter += u" and F_USEFULSTATE = 0"_s;
    return filter;
}

void TUserLogic::LoadUsers()
{
    TClientDataSet* users = Users();
    if (!users)
        return;
    users->SetData(TUserRuleClient().GetAll(true));
    // Copied straight after the load, while nothing is pending. It stays at that state until the
    // next load, whatever is edited in between.
    cdsUserClone.SetData(users->Data());
    if (!CurViewUser.isEmpty())
        users->Locate(u"F_USERNAME"_s, OleVariant(CurViewUser));
}

QString TUserLogic::RowText(QStringView aField) const
{
    const TClientDataSet* users = Users();
    return users && users->Active() && !users->IsEmpty() ? fieldText(*users, aField) : QString();
}

QString TUserLogic::CurrentName() const
{
    return RowText(u"F_USERNAME");
}

QString TUserLogic::CurrentRole() const
{
    return RowText(u"F_ROLENAME").trimmed();
}

QString TUserLogic::CurrentShop() const
{
    return RowText(u"F_SHOPID").trimmed();
}

// True only if the role's row is found as well. A user whose F_ROLENAME names no row in the
// load-time copy counts as having no role, and his own rights can be changed.
bool TUserLogic::HasRole() const
{
    const QString role = CurrentRole();
    if (role.isEmpty() || !cdsUserClone.Active())
        return false;
    return !cdsUserClone.Lookup(u"F_USERNAME"_s, {OleVariant(role)}, u"F_USERNAME"_s).isNull();
}

TUserLogic::TShown TUserLogic::ShowUserRights() const
{
    TShown shown;
    const QString role = CurrentRole();
    if (!role.isEmpty() && cdsUserClone.Active()) {
        const OleVariant rights =
            cdsUserClone.Lookup(u"F_USERNAME"_s, {OleVariant(role)}, u"F_POPEDOMVALUE"_s);
        // The name is looked up besides the rights to tell a role without rights from a role that
        // does not exist. The first shows empty rights, the second falls through to the user's
        // own.
        const OleVariant name =
            cdsUserClone.Lookup(u"F_USERNAME"_s, {OleVariant(role)}, u"F_USERNAME"_s);
        if (!name.isNull()) {
            shown.hasRole = true;
            shown.rights = rights.isNull() ? QString() : rights.toString();
            const OleVariant grants =
                cdsUserClone.Lookup(u"F_USERNAME"_s, {OleVariant(role)}, u"F_AccreditValue"_s);
            shown.grants = grants.isNull() ? QString() : grants.toString();
            return shown;
        }
    }
    // Without a role the strings come from the shared row itself, so pending edits show at once.
    shown.rights = RowText(u"F_POPEDOMVALUE");
    shown.grants = RowText(u"F_AccreditValue");
    return shown;
}

// Works on the current row and takes for granted that there is one; ApplyRightsToUsers checks that
// before calling.
void TUserLogic::WriteStrings(const QString& aRights, const QString& aGrants)
{
    TClientDataSet* users = Users();
    if (fieldText(*users, u"F_POPEDOMVALUE") == aRights &&
        fieldText(*users, u"F_AccreditValue") == aGrants)
        return; // nothing changed: the row stays unmodified
    users->Edit();
    users->FieldByName(u"F_POPEDOMVALUE")->SetAsString(aRights);
    users->FieldByName(u"F_AccreditValue")->SetAsString(aGrants);
    users->Post();
}

std::optional<QString> TUserLogic::ApplyRightsToUsers(const QString& aRights,
                                                      const QString& aGrants)
{
    TClientDataSet* users = Users();
    if (!users || !users->Active() || users->IsEmpty())
        return std::nullopt;
    // Looks at the current row in both modes. If that user has a role, the call ends here and none
    // of the ticked users is changed.
    if (HasRole())
        return kRoleRefusal;
    if (!m_multi) {
        WriteStrings(aRights, aGrants);
        return std::nullopt;
    }
    // Only the right of the last clicked box changes for the ticked users; everything else
    // of theirs is written back as stored. A ticked user who works with a role keeps the
    // role's rights: his own are not his to change here.
    const int position = UR::PositionOf(m_rights, aCheckName);
    // Locate moves the shared row along the ticked users, so the name is kept to return to
    // afterwards.
    const QString current = CurrentName();
    bool skipped = false;
    for (const QString& name : std::as_const(Ticked)) {
        if (!users->Locate(u"F_USERNAME"_s, OleVariant(name)))
            continue;
        // HasRole reads the current row, which is now the ticked user. With A, B and C ticked and
        // B in a role, A and C are written, B is left alone and the refusal is still returned.
        if (HasRole()) {
            skipped = true;
            continue;
        }
        // Only the rights string gets the position and the clicked state; the grants go through
        // Rewritten without either.
        WriteStrings(UR::Rewritten(RowText(u"F_POPEDOMVALUE"), m_rights, position, aCheck),
                     UR::Rewritten(RowText(u"F_AccreditValue"), m_rights));
    }
    users->Locate(u"F_USERNAME"_s, OleVariant(current));
    if (skipped)
        return kRoleRefusal;
    return std::nullopt;
}

QStringList TUserLogic::RoleNames() const
{
    QStringList names;
    TClientDataSet copy;
    if (!cdsUserClone.Active())
        return names;
    // Walking a copy leaves the row of cdsUserClone where it was. As the clone dates from the last
    // load, a role added since then is not offered yet.
    copy.SetData(cdsUserClone.Data());
    for (copy.First(); !copy.Eof(); copy.Next())
        if (copy.FieldByName(u"F_USEFULSTATE")->AsInteger() == StateRole)
            names << fieldText(copy, u"F_USERNAME");
    return names;
}

// Unlike RoleNames this reads the shared rows, so names added but not yet saved are included. The
// walk runs on a copy to keep the grid's row in place.
QStringList TUserLogic::AllNames() const
{
    QStringList names;
    if (const TClientDataSet* users = Users(); users && users->Active()) {
        TClientDataSet copy;
        copy.SetData(users->Data());
        for (copy.First(); !copy.Eof(); copy.Next())
            names << fieldText(copy, u"F_USERNAME");
    }
    return names;
}

std::optional<QString> TUserLogic::AddRow(const TNewRow& aRow, const QString& aBoxesRights)
{
    TClientDataSet* users = Users();
    const QString name = aRow.name.trimmed();
    // The rows the grid shows: the window's tab decides which those are.
    TClientDataSet shown;
    shown.SetData(users->Data());
    // Only rows that pass the tab's filter are searched, so on the users tab a role's name is not
    // found here. CopyRow looks through all rows instead.
    shown.SetFilter(UsersFilter());
    shown.SetFiltered(true);
    if (shown.Locate(u"F_USERNAME"_s, OleVariant(name)))
        return u"用户名称已经存在请检查!"_s + name;
    const bool role = m_tab == TTab::Roles;
    QString rights = aBoxesRights;
    const QString roleName = aRow.role.trimmed();
    // A user created with a role starts with the role's rights string instead of the ticked boxes.
    // A role without rights gives an empty string, while a role name that is not found keeps the
    // boxes' rights.
    if (!role && !roleName.isEmpty()) {
        const OleVariant own =
            users->Lookup(u"F_USERNAME"_s, {OleVariant(roleName)}, u"F_POPEDOMVALUE"_s);
        if (!users->Lookup(u"F_USERNAME"_s, {OleVariant(roleName)}, u"F_USERNAME"_s).isNull())
            rights = own.isNull() ? QString() : own.toString();
    }
    users->Append();
    users->FieldByName(u"F_USERNAME")->SetAsString(name);
    // An empty role or shop leaves the field unset rather than storing an empty text.
    if (!roleName.isEmpty())
        users->FieldByName(u"F_ROLENAME")->SetAsString(roleName);
    if (!aRow.shop.trimmed().isEmpty())
        users->FieldByName(u"F_SHOPID")->SetAsString(aRow.shop.trimmed());
    // The typed password travels once, in this save, and becomes its digest on the server.
    users->FieldByName(u"F_PASSWORD")->SetAsString(role ? u"role"_s : aRow.password.trimmed());
    users->FieldByName(u"F_USEFULSTATE")->SetAsInteger(role ? StateRole : 0);
    users->FieldByName(u"F_POPEDOMVALUE")->SetAsString(rights);
    users->Post();
    // Makes the next RefreshGrid settle on the new row, which it finds by this trimmed name.
    CurViewUser = name;
    return std::nullopt;
}

// Reads only the name and password of aRow; its role and shop are ignored, so the copy stands on
// its own rights.
std::optional<QString> TUserLogic::CopyRow(const TNewRow& aRow, const QString& aBoxesRights)
{
    TClientDataSet* users = Users();
    const QString name = aRow.name.trimmed();
    if (!users->Lookup(u"F_USERNAME"_s, {OleVariant(name)}, u"F_USERNAME"_s).isNull())
        return u"名称已经存在 ，请检查！！"_s + name;
    const bool role = m_tab == TTab::Roles;
    users->Append();
    users->FieldByName(u"F_USERNAME")->SetAsString(name);
    users->FieldByName(u"F_PASSWORD")->SetAsString(role ? u"role"_s : aRow.password.trimmed());
    users->FieldByName(u"F_USEFULSTATE")->SetAsInteger(role ? StateRole : 0);
    users->FieldByName(u"F_POPEDOMVALUE")->SetAsString(aBoxesRights);
    users->Post();
    CurViewUser = name;
    return std::nullopt;
}

std::optional<QString> TUserLogic::DeleteCurrent()
{
    TClientDataSet* users = Users();
    if (!users || !users->Active() || users->IsEmpty())
        return std::nullopt;
    const QString name = CurrentName();
    // A role counts as in use if any row of the load-time copy names it in F_ROLENAME. Nullopt
    // means no objection, also when there was no row to delete.
    if (cdsUserClone.Active() &&
        !cdsUserClone.Lookup(u"F_ROLENAME"_s, {OleVariant(name)}, u"F_USERNAME"_s).isNull())
        return u"该角色有用户在使用,无法删除！"_s;
    users->Delete();
    return std::nullopt;
}

void TUserLogic::ChangeShop(const QString& aShop)
{
    TClientDataSet* users = Users();
    users->Edit();
    // No shop is stored as null, not as an empty text; " 01 " is stored as "01".
    if (aShop.trimmed().isEmpty())
        users->FieldByName(u"F_SHOPID")->Clear();
    else
        users->FieldByName(u"F_SHOPID")->SetAsString(aShop.trimmed());
    users->Post();
}

bool TUserLogic::HasChanges() const
{
    const TClientDataSet* users = Users();
    return users && users->Active() && users->ChangeCount() > 0;
}

TUserLogic::TAnswer TUserLogic::SaveUsers(int aShownRows)
{
    TClientDataSet* users = Users();
    // An edit still open is not part of the delta, so it is posted before anything is counted or
    // sent.
    if (users->State() == dsEdit || users->State() == dsInsert)
        users->Post();
    // Counts the rows the grid shows under its filter, not those of the dataset, and is checked
    // before the question whether anything changed.
    if (aShownRows == 0)
        return {false, u"您不能删除所有的操作员! "_s, false};
    if (users->ChangeCount() == 0)
        return {false, u"您未进行任何数据修改!"_s, false};
    // Taken once, so that the log remark describes exactly the changes that are sent.
    const OleVariant delta = users->Delta();
    const OleVariant log =
        BuildUserLogDelta(u"T_USERLOG"_s, gUserName, u"修改权限"_s,
                          UR::SaveRemark(gUserName, UR::DescribeUserChanges(delta, m_rights)));
    int errors = 0;
    QString message;
    TUserRuleClient().Save(delta, log, errors, message);
    // The change log is left alone on an error, so nothing typed is lost and the save can be
    // repeated.
    if (errors != 0)
        return {false, u"有错误产生, 请检查! "_s + message, true};
    // From here on ChangeCount is 0 and the saved rows are the new baseline; a second save would
    // report no changes.
    users->MergeChangeLog();
    return {true, QString(), false};
}

TUserLogic::TAnswer TUserLogic::ChangeRole(const QString& aRole)
{
    TClientDataSet* users = Users();
    // Read before the row is posted and sent, because both the log remark and CurViewUser need the
    // name afterwards.
    const QString user = CurrentName();
    users->Edit();
    if (aRole.trimmed().isEmpty())
        users->FieldByName(u"F_ROLENAME")->Clear();
    else
        users->FieldByName(u"F_ROLENAME")->SetAsString(aRole.trimmed());
    users->Post();
    const OleVariant log =
        BuildUserLogDelta(u"T_USERLOG"_s, gUserName, u"修改用户角色"_s,
                          UR::RoleChangeRemark(gUserName, user, aRole.trimmed()));
    // The delta holds every pending change of the dataset, so other unsaved edits go along with
    // the role. With nothing pending the server is not called and no log is written, yet the
    // answer is still a success.
    if (users->ChangeCount() > 0) {
        int errors = 0;
        QString message;
        TUserRuleClient().Save(users->Delta(), log, errors, message);
        if (errors != 0)
            return {false, u"用户角色修改错误！"_s + message, true};
    }
    users->MergeChangeLog();
    CurViewUser = user;
    return {true, u"用户角色修改成功!"_s, false};
}

// Acts on the server alone; the dataset keeps the old name until the caller reloads. CurViewUser
// changes only on success, so after a failure the old name can still be found.
TUserLogic::TAnswer TUserLogic::Rename(const QString& aNewName)
{
    const bool role = m_tab == TTab::Roles;
    QString message;
    TUserRuleClient client;
    const bool ok = role ? client.UpdateRoleName(CurrentName(), aNewName.trimmed(), message)
                         : client.UpdateUserName(CurrentName(), aNewName.trimmed(), message);
    if (!ok)
        return {false, (role ? u"角色修改错误！"_s : u"用户修改错误！"_s) + message, true};
    CurViewUser = aNewName.trimmed();
    return {true, role ? u"角色修改成功!"_s : u"用户修改成功!"_s, false};
}

TUserLogic::TAnswer TUserLogic::ResetPassword(const QString& aUser)
{
    // The new password comes from the system parameters and is checked first, so an unsuitable one
    // never reaches the server.
    const QString reset = gSystemParameter.UserResetPassword;
    if (const auto refusal = UR::ResetPasswordRefusal(reset))
        return {false, *refusal, true};
    // No current password: only its digest is kept, and the server resets another user's
    // password for the holder of the users window's right.
    if (TUserRuleClient().UpdatePassword(aUser, reset, QString()))
        return {true, u"恭喜,密码重新设置成功,新密码为"_s + reset, false};
    return {false, u"可能该用户原来密码就是"_s + reset + u",请检查!"_s, false};
}

QStringList TUserLogic::ShopIDs()
{
    // The list opens with an empty entry, the choice for no shop, which ChangeShop then stores as
    // null.
    QStringList ids{QString()};
    TClientDataSet shops;
    // The shops the acting user may give: his shop list (every shop for a user of every
    // shop), as the server reads shop lists.
    shops.SetData(TShopRuleClient().GetByShopID(TAppInfo::GetShopID(QString())));
    for (shops.First(); !shops.Eof(); shops.Next())
        ids << fieldText(shops, u"F_ID");
    return ids;
}

// The same condition as the users tab, but with stopped users always included. The names left out
// here are left out again in BuildRebateLogDelta, so the three places must agree.
QString TUserLogic::DiscountUsersFilter()
{
    return u"F_USEFULSTATE <> 2 and F_USERNAME <> '澜穹盒' and F_USERNAME <> '澜穹盒1'"_s;
}

// Turns the users delta into log rows, one for each modified user, and returns an empty variant if
// the input is no packet or no row qualifies.
OleVariant TUserLogic::BuildRebateLogDelta(const OleVariant& aUsersDelta)
{
    const std::shared_ptr<const DataPacket> delta =
        aUsersDelta.isPacket() ? aUsersDelta.packet() : nullptr;
    if (!delta)
        return {};
    TClientDataSet log;
    log.AddFieldDef(u"F_USERNAME"_s, ftString, 50);
    log.AddFieldDef(u"F_OPERATION"_s, ftString, 150);
    log.AddFieldDef(u"F_DATETIME"_s, ftDateTime);
    log.AddFieldDef(u"F_SHOPID"_s, ftString, 10);
    log.AddFieldDef(u"F_REMARK"_s, ftString, 8000);
    log.CreateDataSet();
    const int name = delta->fieldIndex(u"F_USERNAME");
    const int state = delta->fieldIndex(u"F_USEFULSTATE");
    const int rebate = delta->fieldIndex(u"F_CHECKOUTREBATEMAX");
    for (int r = 0; r < delta->recordCount(); ++r) {
        if (delta->status(r) != dataset::RecordStatus::Modified)
            continue;
        // A modified record carries only the cells that changed; the rest are marked unassigned
        // and must be read from the original record. If only the discount changed, the user's name
        // comes from row o.
        const int o = delta->originalOf(r);
        const auto value = [&](int f) {
            if (f < 0)
                return OleVariant();
            if (delta->cellState(r, f) == DataPacket::CellState::Unassigned)
                return o >= 0 ? delta->value(o, f) : OleVariant();
            return delta->value(r, f);
        };
        const QString user = value(name).toString();
        // Roles and the two device accounts get no log row, in line with DiscountUsersFilter.
        if (value(state).toInt() == StateRole || user == u"澜穹盒"_s || user == u"澜穹盒1"_s)
            continue;
        const OleVariant v = value(rebate);
        log.Append();
        log.FieldByName(u"F_USERNAME")->SetAsString(gUserName);
        log.FieldByName(u"F_OPERATION")->SetAsString(u"修改用户最低折扣"_s);
        log.FieldByName(u"F_DATETIME")->SetAsDateTime(Clock::now());
        if (!gShopID.isEmpty())
            log.FieldByName(u"F_SHOPID")->SetAsString(gShopID);
        log.FieldByName(u"F_REMARK")
            ->SetAsString(UR::RebateRemark(gUserName, user,
                                           v.isNull() ? QString() : v.toCurrency().toString()));
        log.Post();
    }
    return log.ChangeCount() > 0 ? log.Delta() : OleVariant();
}

TUserLogic::TAnswer TUserLogic::SaveRebates()
{
    TClientDataSet* users = CdsDSSM ? CdsDSSM->cdsUser : nullptr;
    // An inactive dataset is answered like an unchanged one, since there is nothing to send in
    // either case.
    if (!users || !users->Active())
        return {false, u"您未进行任何数据修改!"_s, false};
    if (users->State() == dsEdit || users->State() == dsInsert)
        users->Post();
    if (users->ChangeCount() == 0)
        return {false, u"您未进行任何数据修改!"_s, false};
    const OleVariant delta = users->Delta();
    int errors = 0;
    QString message;
    // Changes and log travel in one call and are built from the same delta. On an error the
    // changes stay pending.
    TUserRuleClient().Save(delta, BuildRebateLogDelta(delta), errors, message);
    if (errors != 0)
        return {false, u"有错误产生，请检查！"_s + message, true};
    users->MergeChangeLog();
    return {true, QString(), false};
}

// The answer goes straight to the caller; neither the shared users rows nor cdsUserClone is
// touched.
OleVariant TUserLogic::LoadLoginLog(const QString& aStart, const QString& aEnd,
                                    const QString& aShops)
{
    return TLoginLogRuleClient().GetAllByTime(UR::LogStartText(aStart), UR::LogEndText(aEnd),
                                              aShops);
}

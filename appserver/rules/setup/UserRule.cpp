#include "BackOfficeReads.h"
#include "MasterDataRule.h"
#include "RuleTransaction.h"
#include "Rules.h"
#include "UserLog.h"

#include "core/AccessGate.h"
#include "core/ServerContext.h"
#include "methods/UserRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/Store.h"
#include "store/StoreSchema.h"
#include "store/UserPassword.h"

#include "Exception.h"
#include "dataset/DataPacket.h"

#include "Rights.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

// The rules are written down in docs/station/login-rules.md.
namespace user_rule {
namespace {

constexpr int UserActive = 0;
constexpr int UserStopped = 1;
constexpr int RoleRow = 2;
constexpr int MinPasswordLength = 6;
// The users window's right: its holder resets another user's password.
constexpr int RightUsers = 12;

struct UserRow
{
    QString password; // the stored digest
    QString rights;
    QString shop;
    QString role;
    int state = UserActive;
};

// The user (never a role) of that name.
std::optional<UserRow> findUser(ServerContext& ctx, const QString& aUser)
{
    QSqlQuery q = ctx.store.exec(
        u"SELECT F_PASSWORD, F_POPEDOMVALUE, F_SHOPID, F_ROLENAME, F_USEFULSTATE FROM T_USER "
        u"WHERE F_USERNAME = ? AND COALESCE(F_USEFULSTATE, 0) <> ?"_s,
        {aUser, RoleRow});
    if (!q.next())
        return std::nullopt;
    return UserRow{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                   q.value(3).toString(), q.value(4).toInt()};
}

// The rights of the role the user has, else the user's own.
QString rightsOf(ServerContext& ctx, const UserRow& user)
{
    if (!user.role.isEmpty()) {
        QSqlQuery q = ctx.store.exec(
            u"SELECT F_POPEDOMVALUE FROM T_USER WHERE F_USERNAME = ? AND F_USEFULSTATE = ?"_s,
            {user.role, RoleRow});
        if (q.next())
            return q.value(0).toString();
    }
    return user.rights;
}

const QString kOtherShop = u"您不能对其它店数据进行操作!"_s;

// Whether the acting user manages a user of that shop: a manager of one shop manages the
// users of his shop group, never a user of every shop (who could then act on every shop
// in his place); a user of every shop manages anybody. Roles have no shop and stay with the
// users window's right.
bool managesUserOf(const ActingUser& actor, const QString& userShop)
{
    if (actor.actsOnEveryShop())
        return true;
    return !userShop.trimmed().isEmpty() && actor.mayActOnShop(userShop.trimmed());
}

// The stored row's state and shop, for the check above; nullopt when there is none.
std::optional<std::pair<int, QString>> storedUser(ServerContext& ctx, const QString& name)
{
    QSqlQuery q = ctx.store.exec(
        u"SELECT COALESCE(F_USEFULSTATE, 0), F_SHOPID FROM T_USER WHERE F_USERNAME = ?"_s, {name});
    if (!q.next())
        return std::nullopt;
    return std::pair{q.value(0).toInt(), q.value(1).toString()};
}

void refuseOtherShopsUser(ServerContext& ctx, const QString& name)
{
    const auto stored = storedUser(ctx, name);
    if (stored && stored->first != RoleRow && !managesUserOf(ctx.actor(), stored->second))
        throw EDatabaseError(kOtherShop);
}

// The rules both logins share once the user is known.
bool admit(ServerContext& ctx, const QString& aUser, const UserRow& user, QString& oMessage,
           QString& oPopedomValue, QString& oUserShopID)
{
    if (user.state == UserStopped) {
        oMessage = u"用户已停用"_s;
        return false;
    }
    oPopedomValue = rightsOf(ctx, user);
    oUserShopID = user.shop;
    // From now on the station acts as this user: the server's own record of who works.
    ActingUser actor;
    actor.kind = ActingUser::Kind::User;
    actor.name = aUser;
    actor.shopId = user.shop;
    actor.rights = oPopedomValue;
    if (!user.shop.isEmpty())
        actor.shops = shopsOfShopGroup(ctx.store, user.shop);
    giveLogin(ctx, std::move(actor));
    return true;
}

bool Login(ServerContext& ctx, const QString& aUser, const QString& aPassword, QString& oMessage,
           QString& oPopedomValue, QString& oUserShopID)
{
    oMessage.clear();
    oPopedomValue.clear();
    oUserShopID.clear();
    const std::optional<UserRow> user = findUser(ctx, aUser);
    // The same text for an unknown user and a wrong password, so that the answer tells
    // nobody which user names exist.
    if (!user || !checkUserPassword(user->password, aPassword)) {
        oMessage = u"用户名或密码错误"_s;
        return false;
    }
    return admit(ctx, aUser, *user, oMessage, oPopedomValue, oUserShopID);
}

// A use of the fingerprint way, journalled with the station it came from, whatever the answer:
// it takes no password, so the user log keeps who was let in from where.
void journalFingerPrint(ServerContext& ctx, const QString& aOperation, const QString& aUser,
                        const QString& aShop, const QString& aWhat)
{
    UserLog::writeAs(ctx, aUser.left(50), aShop, aOperation,
                     u"工作站 %1 (站点 %2): %3"_s.arg(
                         ctx.peer, QString::fromLatin1(ctx.station.toHex().left(16)), aWhat));
}

const QString kFingerPrintOff = u"服务器未启用指纹登录"_s;

// The station matched the finger against its own templates on an authenticated
// connection; the server trusts the match, and only where its setting [Login] FingerPrint
// says so (docs/station/login-rules.md).
bool LoginWithFingerPrint(ServerContext& ctx, const QString& aUser, QString& oMessage,
                          QString& oPopedomValue, QString& oUserShopID)
{
    oMessage.clear();
    oPopedomValue.clear();
    oUserShopID.clear();
    if (!ctx.fingerPrintLogin) {
        oMessage = kFingerPrintOff;
        journalFingerPrint(ctx, u"指纹登录"_s, aUser, QString(), kFingerPrintOff);
        return false;
    }
    const std::optional<UserRow> user = findUser(ctx, aUser);
    if (!user) {
        oMessage = u"用户名或密码错误"_s;
        journalFingerPrint(ctx, u"指纹登录"_s, aUser, QString(), oMessage);
        return false;
    }
    const bool admitted = admit(ctx, aUser, *user, oMessage, oPopedomValue, oUserShopID);
    journalFingerPrint(ctx, u"指纹登录"_s, aUser, user->shop, admitted ? u"登录成功"_s : oMessage);
    return admitted;
}

// What a one-time authorisation by another user may learn: whether that user holds one
// right. Unlike Login it tells an unknown user from a wrong password, as the authorising
// user stands at the station and needs to know which box to correct, and it leaves the
// station's logged-in user alone: the station's own user stays who works, and the right
// is lent to his station for its next call that needs it, once, within a minute.
bool CheckUserAccredit(ServerContext& ctx, const QString& aUser, const QString& aPassword,
                       int aPopedom, bool aByFingerPrint, int& oState)
{
    enum State
    {
        Held = 0,
        NoSuchUser = 1,
        WrongPassword = 2,
        Stopped = 3,
        NotHeld = 4
    };
    const std::optional<UserRow> user = findUser(ctx, aUser);
    // Without the server's setting a finger proves nothing: the password is asked as always.
    const bool byFinger = aByFingerPrint && ctx.fingerPrintLogin;
    if (!user)
        oState = NoSuchUser;
    else if (!byFinger && !checkUserPassword(user->password, aPassword))
        oState = WrongPassword;
    else if (user->state == UserStopped)
        oState = Stopped;
    else if (aPopedom != 0 && !HasRightChar(rightsOf(ctx, *user), aPopedom))
        oState = NotHeld;
    else
        oState = Held;
    if (oState == Held && aPopedom > 0)
        lendRight(ctx, aPopedom, aUser);
    if (aByFingerPrint)
        journalFingerPrint(ctx, u"指纹授权"_s, ctx.actor().name, ctx.actor().shopId,
                           u"授权用户 %1, 权限 %2: %3"_s.arg(aUser.left(20))
                               .arg(aPopedom)
                               .arg(!ctx.fingerPrintLogin ? kFingerPrintOff
                                    : oState == Held      ? u"授权成功"_s
                                                          : u"授权失败 (%1)"_s.arg(oState)));
    return oState == Held;
}

// A user changes his password by proving the old one; the holder of the users window's
// right resets anybody else's without it (the window's "重设密码" cannot know the old one: only
// its digest is kept).
bool UpdatePassword(ServerContext& ctx, const QString& aUser, const QString& aNewPassword,
                    const QString& aOldPassowrd)
{
    if (aNewPassword.size() < MinPasswordLength)
        return false;
    const std::optional<UserRow> user = findUser(ctx, aUser);
    if (!user)
        return false;
    // One's own password always takes the old one.
    const bool reset = ctx.actor().isUser() && ctx.actor().name != aUser &&
                       managesUserOf(ctx.actor(), user->shop) && holdsOrTakesRight(ctx, RightUsers);
    if (!reset && !checkUserPassword(user->password, aOldPassowrd))
        return false;
    StoreTransaction t(ctx.store);
    const QSqlQuery q = ctx.store.exec(
        u"UPDATE T_USER SET F_PASSWORD = ? WHERE F_USERNAME = ? AND F_PASSWORD = ?"_s,
        {hashUserPassword(aNewPassword), aUser, user->password});
    if (q.numRowsAffected() != 1)
        return false; // changed by someone else meanwhile
    t.commit();
    return true;
}

// Every user and role for the stations' user list, without the password digests: a
// station never needs them, and a digest in every station's memory invites guessing.
OleVariant GetAll(ServerContext& ctx, bool)
{
    const MasterDataGetter* getter = findMasterDataGetter(TUserRule::GetAll);
    LayoutRows rows = runMasterDataGetter(ctx.store.database(), *getter, {OleVariant(true)});
    qsizetype password = -1;
    for (qsizetype i = 0; i < rows.fields.size(); ++i) {
        if (rows.fields[i]->name.compare(u"F_PASSWORD"_s, Qt::CaseInsensitive) == 0)
            password = i;
    }
    if (password >= 0) {
        for (QVariantList& row : rows.rows)
            row[password] = QString();
    }
    return layoutPacket(rows);
}

// The value of a field of a delta's record as it stands after the change.
OleVariant after(const DataPacket& delta, int r, int f)
{
    if (f < 0)
        return {};
    if (delta.status(r) == dataset::RecordStatus::Modified &&
        delta.cellState(r, f) == DataPacket::CellState::Unassigned) {
        const int o = delta.originalOf(r);
        return o >= 0 ? delta.value(o, f) : OleVariant();
    }
    return delta.value(r, f);
}

QString textAfter(const DataPacket& delta, int r, QStringView field)
{
    const int f = delta.fieldIndex(field);
    const OleVariant v = after(delta, r, f);
    return v.isNull() ? QString() : v.toString().trimmed();
}

// The role the acting user works with ("" for his own rights).
QString roleOfActor(ServerContext& ctx)
{
    QSqlQuery q = ctx.store.exec(u"SELECT F_ROLENAME FROM T_USER WHERE F_USERNAME = ? AND "
                                 u"COALESCE(F_USEFULSTATE, 0) <> ?"_s,
                                 {ctx.actor().name, RoleRow});
    return q.next() ? q.value(0).toString() : QString();
}

bool isRights(const QString& column)
{
    static const QStringList columns = {u"F_POPEDOMVALUE"_s, u"F_ACCREDITVALUE"_s, u"F_ROLENAME"_s,
                                        u"F_USEFULSTATE"_s};
    return columns.contains(column.toUpper());
}

bool nameExists(ServerContext& ctx, const QString& name)
{
    QSqlQuery q = ctx.store.exec(u"SELECT 1 FROM T_USER WHERE F_USERNAME = ?"_s, {name});
    return q.next();
}

// The password column a station sends is never stored: a new user's password becomes its
// digest here, a role keeps none, and a change goes through UpdatePassword alone.
QVariant newPassword(const QString& name, int state, const QString& typed)
{
    if (state == RoleRow)
        return QString();
    if (typed.size() < MinPasswordLength)
        throw EDatabaseError(u"用户[%1]的密码长度太短,必须大于或等于6位数!"_s.arg(name));
    return hashUserPassword(typed);
}

// The lowest checkout discount a user may give is a share of the price: below 0 it would
// let him give more than the bill, whatever the station checked.
void refuseNegativeRebate(const DataPacket& delta, int r)
{
    const int f = delta.fieldIndex(u"F_CHECKOUTREBATEMAX");
    if (f < 0 || delta.cellState(r, f) != DataPacket::CellState::Value)
        return;
    if (delta.value(r, f).toCurrency() < Currency())
        throw EDatabaseError(u"最低折扣不允许小于0!"_s);
}

// Rows of users and roles with one user log row, in one transaction. No user changes his
// own rights, role or state, nor those of the role he works with, nor deletes himself: the
// users window's right lets him manage the others.
void Save(ServerContext& ctx, const OleVariant& aDelta, const OleVariant& aDataUpLoadDelta,
          int& oErrorCount, QString& oMessage)
{
    RuleTransaction::save(ctx.store, u"TUserRule.Save"_s, oErrorCount, oMessage, [&] {
        const SchemaTable* table = StoreSchema::table(u"T_USER"_s);
        const QString self = ctx.actor().name;
        const QString selfRole = roleOfActor(ctx);
        const auto delta = DeltaSave::packetIn(aDelta);
        const int nameField = delta ? delta->fieldIndex(u"F_USERNAME") : -1;
        if (delta && nameField < 0 && delta->recordCount() > 0)
            throw EDatabaseError(u"用户数据缺少用户名"_s);
        QStringList deleted;
        for (int r = 0; delta && r < delta->recordCount(); ++r) {
            const dataset::RecordStatus status = delta->status(r);
            if (status == dataset::RecordStatus::Original)
                continue;
            refuseNegativeRebate(*delta, r);
            if (status == dataset::RecordStatus::Deleted) {
                const QString name = delta->value(r, nameField).toString();
                if (name == self)
                    throw EDatabaseError(u"不能删除自己的用户"_s);
                refuseOtherShopsUser(ctx, name);
                deleted << name;
                if (ctx.store.exec(u"DELETE FROM T_USER WHERE F_USERNAME = ?"_s, {name})
                        .numRowsAffected() != 1)
                    throw EDatabaseError(u"用户[%1]不存在, 请刷新后再操作"_s.arg(name));
                continue;
            }
            const QString name = textAfter(*delta, r, u"F_USERNAME");
            if (status == dataset::RecordStatus::Inserted) {
                if (name.isEmpty())
                    throw EDatabaseError(u"请输入用户名!"_s);
                if (nameExists(ctx, name))
                    throw EDatabaseError(u"名称已经存在 ，请检查！！"_s + name);
                const int state = textAfter(*delta, r, u"F_USEFULSTATE").toInt();
                if (state != RoleRow &&
                    !managesUserOf(ctx.actor(), textAfter(*delta, r, u"F_SHOPID")))
                    throw EDatabaseError(kOtherShop);
                QStringList columns{u"F_USERNAME"_s, u"F_PASSWORD"_s};
                QVariantList values{name,
                                    newPassword(name, state, textAfter(*delta, r, u"F_PASSWORD"))};
                for (int f = 0; f < delta->fieldCount(); ++f) {
                    const SchemaColumn* c = table->column(delta->fields()[size_t(f)].Name);
                    if (!c || c->name == u"F_USERNAME"_s || c->name == u"F_PASSWORD"_s ||
                        delta->isNull(r, f))
                        continue;
                    columns << c->name;
                    values << storeColumnValue(ctx.store.driver(), delta->value(r, f), *c,
                                               table->name);
                }
                ctx.store.exec(
                    u"INSERT INTO T_USER (%1) VALUES (%2)"_s.arg(
                        columns.join(u", "_s), QStringList(columns.size(), u"?"_s).join(u", "_s)),
                    values);
                continue;
            }
            // A changed row: its changed columns, found by the values they had when read.
            const int o = delta->originalOf(r);
            const QString oldName = o >= 0 ? delta->value(o, nameField).toString() : QString();
            // The shop the row has as stored, and the one it is given.
            refuseOtherShopsUser(ctx, oldName);
            if (const int shop = delta->fieldIndex(u"F_SHOPID");
                shop >= 0 && delta->cellState(r, shop) != DataPacket::CellState::Unassigned) {
                const auto stored = storedUser(ctx, oldName);
                const QString given =
                    delta->isNull(r, shop) ? QString() : delta->value(r, shop).toString();
                if (stored && stored->first != RoleRow && !managesUserOf(ctx.actor(), given))
                    throw EDatabaseError(kOtherShop);
            }
            QStringList sets;
            QVariantList setValues;
            QStringList checks{u"F_USERNAME = ?"_s};
            QVariantList checkValues{oldName};
            bool rights = false;
            for (int f = 0; f < delta->fieldCount(); ++f) {
                if (delta->cellState(r, f) == DataPacket::CellState::Unassigned)
                    continue;
                const SchemaColumn* c = table->column(delta->fields()[size_t(f)].Name);
                if (!c || c->name == u"F_PASSWORD"_s)
                    continue;
                if (c->name == u"F_USERNAME"_s) {
                    if (name != oldName)
                        throw EDatabaseError(u"用户名请用“修改用户名”修改"_s);
                    continue;
                }
                rights = rights || isRights(c->name);
                sets << c->name + u" = ?"_s;
                setValues << storeColumnValue(ctx.store.driver(), delta->value(r, f), *c,
                                              table->name);
                const OleVariant old = o >= 0 ? delta->value(o, f) : OleVariant();
                if (old.isNull()) {
                    checks << c->name + u" IS NULL"_s;
                } else {
                    checks << c->name + u" = ?"_s;
                    checkValues << storeColumnValue(ctx.store.driver(), old, *c, table->name);
                }
            }
            if (sets.isEmpty())
                continue;
            if (rights && (oldName == self || (!selfRole.isEmpty() && oldName == selfRole)))
                throw EDatabaseError(u"您不能修改自己或自己角色的权限, 请由其他管理员修改"_s);
            if (ctx.store
                    .exec(u"UPDATE T_USER SET %1 WHERE %2"_s.arg(sets.join(u", "_s),
                                                                 checks.join(u" AND "_s)),
                          setValues + checkValues)
                    .numRowsAffected() != 1)
                throw EDatabaseError(u"用户[%1]已被其他人修改, 请刷新后再保存"_s.arg(oldName));
        }
        // A role that users still name after the whole set stays: its users would lose the
        // rights they log in with. The station's own look-up only warns early.
        for (const QString& name : std::as_const(deleted))
            if (ctx.store.exec(u"SELECT 1 FROM T_USER WHERE F_ROLENAME = ?"_s, {name}).next())
                throw EDatabaseError(u"该角色有用户在使用,无法删除！"_s);
        UserLog::writeFromDelta(ctx, aDataUpLoadDelta, u"修改权限"_s);
    });
}

// Renames a user or a role: oldState tells which (RoleRow for a role); a role's users follow.
bool rename(ServerContext& ctx, const QString& aOldName, const QString& aNewName, bool role,
            QString& oMessage)
{
    const QString name = aNewName.trimmed();
    if (name.isEmpty()) {
        oMessage = role ? u"角色名不能为空"_s : u"请输入用户名!"_s;
        return false;
    }
    if (name.size() > 20) {
        oMessage = u"名称最长 20 个字符"_s;
        return false;
    }
    return RuleTransaction::save(ctx.store, oMessage, [&] {
        if (!role)
            refuseOtherShopsUser(ctx, aOldName);
        if (nameExists(ctx, name))
            throw EDatabaseError(u"名称已经存在 ，请检查！！"_s + name);
        const QString which = role ? u"F_USEFULSTATE = ?"_s : u"COALESCE(F_USEFULSTATE, 0) <> ?"_s;
        if (ctx.store
                .exec(u"UPDATE T_USER SET F_USERNAME = ? WHERE F_USERNAME = ? AND "_s + which,
                      {name, aOldName, RoleRow})
                .numRowsAffected() != 1)
            throw EDatabaseError((role ? u"角色[%1]不存在"_s : u"用户[%1]不存在"_s).arg(aOldName));
        if (role)
            ctx.store.exec(u"UPDATE T_USER SET F_ROLENAME = ? WHERE F_ROLENAME = ?"_s,
                           {name, aOldName});
        UserLog::write(ctx, role ? u"修改角色名"_s : u"修改用户名"_s,
                       u"操作员[%1]将[%2]改名为[%3]"_s.arg(ctx.actor().name, aOldName, name));
    });
}

bool UpdateUserName(ServerContext& ctx, const QString& aOldName, const QString& aNewName,
                    QString& oMessage)
{
    return rename(ctx, aOldName, aNewName, false, oMessage);
}

bool UpdateRoleName(ServerContext& ctx, const QString& aOldName, const QString& aNewName,
                    QString& oMessage)
{
    return rename(ctx, aOldName, aNewName, true, oMessage);
}

// Gives a user a role (empty: his own rights again); never one's own.
bool UpdateUserRole(ServerContext& ctx, const QString& aUserName, const QString& aRoleName,
                    QString& oMessage)
{
    const QString role = aRoleName.trimmed();
    if (aUserName == ctx.actor().name) {
        oMessage = u"您不能修改自己或自己角色的权限, 请由其他管理员修改"_s;
        return false;
    }
    return RuleTransaction::save(ctx.store, oMessage, [&] {
        refuseOtherShopsUser(ctx, aUserName);
        if (!role.isEmpty() &&
            !ctx.store
                 .exec(u"SELECT 1 FROM T_USER WHERE F_USERNAME = ? AND F_USEFULSTATE = ?"_s,
                       {role, RoleRow})
                 .next())
            throw EDatabaseError(role + u"角色不存在！"_s);
        if (ctx.store
                .exec(u"UPDATE T_USER SET F_ROLENAME = ? WHERE F_USERNAME = ? AND "
                      u"COALESCE(F_USEFULSTATE, 0) <> ?"_s,
                      {role.isEmpty() ? QVariant() : QVariant(role), aUserName, RoleRow})
                .numRowsAffected() != 1)
            throw EDatabaseError(u"用户[%1]不存在"_s.arg(aUserName));
        UserLog::write(
            ctx, u"修改用户角色"_s,
            u"操作员[%1]将用户[%2]的角色改为[%3]"_s.arg(ctx.actor().name, aUserName, role));
    });
}

// The roles, in the user layout, without digests.
OleVariant GetRole(ServerContext& ctx)
{
    return BackOffice::layoutRows(ctx, u"TCdsDSSM"_s, u"cdsUser"_s, u"F_USEFULSTATE = ?"_s,
                                  {RoleRow}, u"F_USERNAME"_s);
}

} // namespace
} // namespace user_rule

void registerUserRule(RpcDispatcher& d)
{
    using namespace user_rule;
    ServerClass(d)
        .method(TUserRule::GetAll, &GetAll)
        .method(TUserRule::UpdatePassword, &UpdatePassword)
        .method(TUserRule::UpdateUserName, &UpdateUserName)
        .method(TUserRule::UpdateUserRole, &UpdateUserRole)
        .method(TUserRule::Login, &Login)
        .method(TUserRule::Save, &Save)
        .method(TUserRule::UpdateRoleName, &UpdateRoleName)
        .method(TUserRule::GetRole, &GetRole)
        .notSupported(TUserRule::GetUserByUserNameAndPass)
        .method(TUserRule::LoginWithFingerPrint, &LoginWithFingerPrint)
        .method(TUserRule::CheckUserAccredit, &CheckUserAccredit);
}

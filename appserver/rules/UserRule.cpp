#include "MasterDataRule.h"
#include "Rules.h"

#include "core/AccessGate.h"
#include "core/ServerContext.h"
#include "methods/UserRuleMethods.h"
#include "store/Store.h"
#include "store/UserPassword.h"

#include "Rights.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

// The rules are written down in docs/login-rules.md.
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

// The station matched the finger against its own templates on an authenticated
// connection; the server trusts the match.
bool LoginWithFingerPrint(ServerContext& ctx, const QString& aUser, QString& oMessage,
                          QString& oPopedomValue, QString& oUserShopID)
{
    oMessage.clear();
    oPopedomValue.clear();
    oUserShopID.clear();
    const std::optional<UserRow> user = findUser(ctx, aUser);
    if (!user) {
        oMessage = u"用户名或密码错误"_s;
        return false;
    }
    return admit(ctx, aUser, *user, oMessage, oPopedomValue, oUserShopID);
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
    if (!user)
        oState = NoSuchUser;
    else if (!aByFingerPrint && !checkUserPassword(user->password, aPassword))
        oState = WrongPassword;
    else if (user->state == UserStopped)
        oState = Stopped;
    else if (aPopedom != 0 && !HasRightChar(rightsOf(ctx, *user), aPopedom))
        oState = NotHeld;
    else
        oState = Held;
    if (oState == Held && aPopedom > 0)
        lendRight(ctx, aPopedom, aUser);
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
    const bool reset =
        ctx.actor().isUser() && ctx.actor().holds(RightUsers) && ctx.actor().name != aUser;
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

} // namespace
} // namespace user_rule

void registerUserRule(RpcDispatcher& d)
{
    using namespace user_rule;
    ServerClass(d)
        .method(TUserRule::GetAll, &GetAll)
        .method(TUserRule::UpdatePassword, &UpdatePassword)
        .notSupported(TUserRule::UpdateUserName)
        .notSupported(TUserRule::UpdateUserRole)
        .method(TUserRule::Login, &Login)
        .notSupported(TUserRule::Save)
        .notSupported(TUserRule::UpdateRoleName)
        .notSupported(TUserRule::GetRole)
        .notSupported(TUserRule::GetUserByUserNameAndPass)
        .method(TUserRule::LoginWithFingerPrint, &LoginWithFingerPrint)
        .method(TUserRule::CheckUserAccredit, &CheckUserAccredit);
}

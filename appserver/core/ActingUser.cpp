/*
 * Tracks who acts on the current thread and answers what that user may do. An ActingUserScope sets
 * the thread's actor while it lives, and currentActingUser reads it back. The right and shop
 * checks then go by the user's kind.
 */
#include "ActingUser.h"

#include "store/Store.h"

#include "Rights.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace acting_user {

thread_local const ActingUser* t_actor = nullptr;

QStringList distinctIds(QSqlQuery& q)
{
    QStringList ids;
    while (q.next()) {
        const QString id = q.value(0).toString();
        if (!ids.contains(id))
            ids << id;
    }
    return ids;
}

} // namespace acting_user

bool ActingUser::holds(int right) const
{
    switch (kind) {
    case Kind::System:
        return true;
    case Kind::User:
        return HasRightChar(rights, right);
    case Kind::Nobody:
        break;
    }
    return false;
}

bool ActingUser::mayActOnShop(const QString& shop) const
{
    switch (kind) {
    case Kind::System:
        return true;
    case Kind::User:
        // A user with an empty shopId passes for every shop; otherwise a named shop must be in
        // shops, even his own.
        return shop.isEmpty() || shopId.isEmpty() || shops.contains(shop);
    case Kind::Nobody:
        break;
    }
    return shop.isEmpty();
}

const ActingUser& ActingUser::nobody()
{
    static const ActingUser none;
    return none;
}

const ActingUser& ActingUser::system()
{
    static const ActingUser server{Kind::System, u"[系统]"_s, QString(), QString(), {}};
    return server;
}

const ActingUser& currentActingUser()
{
    // With no scope open the thread acts as the system and holds every right, so serving an
    // anonymous caller needs a scope on nobody().
    return acting_user::t_actor ? *acting_user::t_actor : ActingUser::system();
}

ActingUserScope::ActingUserScope(const ActingUser& user) : m_outer(acting_user::t_actor)
{
    // Only the address is kept, so user must outlive the scope.
    acting_user::t_actor = &user;
}

ActingUserScope::~ActingUserScope()
{
    acting_user::t_actor = m_outer;
}

QStringList shopsOfShopGroup(Store& store, const QString& aShopID)
{
    if (aShopID.isEmpty()) {
        QSqlQuery q = store.exec(u"SELECT F_ID FROM T_SHOP ORDER BY F_ID"_s);
        return acting_user::distinctIds(q);
    }
    QSqlQuery q = store.exec(
        u"SELECT DISTINCT d.F_SHOPID FROM T_SHOPGROUPDETAIL d WHERE d.F_SHOPGROUPAUTOID IN "
        u"(SELECT g.F_SHOPGROUPAUTOID FROM T_SHOPGROUPDETAIL g WHERE g.F_SHOPID = ?) "
        u"ORDER BY d.F_SHOPID"_s,
        {aShopID});
    QStringList ids = acting_user::distinctIds(q);
    // A shop without a group row forms a group of one.
    if (ids.isEmpty())
        ids << aShopID;
    return ids;
}

#pragma once

#include <QString>
#include <QStringList>

class Store;

// Who acts on a call: the user a station logged in (TUserRule.Login), nobody (a
// connection that never logged in, which only the methods of the start-up and the
// login serve), or the server's own jobs, which no station can log in as.
struct ActingUser
{
    enum class Kind
    {
        Nobody,
        User,
        System
    };
    Kind kind = Kind::Nobody;
    QString name;   // T_USER.F_USERNAME
    QString shopId; // his F_SHOPID; empty: a user of every shop
    QString rights; // his role's rights when he names one, else his own
    // The shops of his shop group (TShopGroupRule.GetShopList), for a user of one shop.
    QStringList shops;

    bool isUser() const { return kind == Kind::User; }
    bool isSystem() const { return kind == Kind::System; }
    // Right n of his rights; the server's own jobs hold every right, nobody none.
    bool holds(int right) const;
    // Whether he may act on a row of that shop: the shops of his group; a row of no shop
    // is everybody's, and a user of every shop (and the server) may act on any.
    bool mayActOnShop(const QString& shop) const;
    // Whether he may act on rows of every shop (the server, a user of every shop): no row's
    // shop needs reading for him.
    bool actsOnEveryShop() const { return isSystem() || (isUser() && shopId.isEmpty()); }

    static const ActingUser& nobody();
    static const ActingUser& system();
};

// The acting user of the call this thread runs; outside any call, the server's own jobs.
const ActingUser& currentActingUser();

// Makes user the acting user of this thread while it lives (the gate, around each call;
// a call made from inside a call puts the outer one back).
class ActingUserScope
{
public:
    explicit ActingUserScope(const ActingUser& user);
    ~ActingUserScope();
    ActingUserScope(const ActingUserScope&) = delete;
    ActingUserScope& operator=(const ActingUserScope&) = delete;

private:
    const ActingUser* m_outer;
};

// The shops a user of shop aShopID may see, in id order, each once: every shop of every
// group that holds it, or the shop itself when it is in none; every shop of T_SHOP for an
// empty aShopID (a user of every shop).
QStringList shopsOfShopGroup(Store& store, const QString& aShopID);

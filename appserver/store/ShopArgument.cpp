/*
 * Decides which shops a call may touch and turns the answer into SQL. requireShopsOfActor tests
 * the raw parameters of a call, readShops parses one argument by its declared row into a
 * ShopChoice, and condition() puts that choice into a query. Both checks apply to arguments
 * declared as reads and depend on the current acting user.
 */
#include "ShopArgument.h"

#include "InList.h"
#include "core/AccessGate.h"
#include "core/ActingUser.h"

#include "Exception.h"

#include <QHash>

using namespace Qt::StringLiterals;

QString ShopChoice::condition(const QString& aField, QVariantList& ioBinds) const
{
    // Tested before the ids, since every shop also has an empty list and would otherwise match no
    // row.
    if (everyShop)
        return u"1 = 1"_s;
    if (ids.isEmpty())
        return u"1 = 0"_s;
    // Binds are appended in placeholder order, so the condition must follow the text whose binds
    // ioBinds already holds. Two ids give "IN (?, ?)" and two more binds.
    for (const QString& id : ids)
        ioBinds << id;
    return aField + u" IN ("_s + QStringList(ids.size(), u"?"_s).join(u", "_s) + u')';
}

namespace shop_argument {

void requireShopsOfGroup(const ActingUser& aActor, const QStringList& aIds)
{
    if (!aActor.isUser())
        return;
    for (const QString& id : aIds)
        if (!aActor.mayActOnShop(id))
            throw EAccessDenied(u"您不能对其它店数据进行操作!"_s);
}

// The read arguments of every method that has one, by the method's "Class.Method".
const QHash<QString, QList<const ShopLists::Argument*>>& readArguments()
{
    // Built once and kept for the process, so the rows of ShopLists::all() must live as long as
    // these pointers.
    static const QHash<QString, QList<const ShopLists::Argument*>> byMethod = [] {
        QHash<QString, QList<const ShopLists::Argument*>> h;
        for (const ShopLists::Argument& a : ShopLists::all())
            if (a.use == ShopLists::Use::Read)
                h[a.method->fullName()] << &a;
        return h;
    }();
    return byMethod;
}

} // namespace shop_argument

void requireShopsOfActor(const QString& aMethod, const RpcParams& aParams)
{
    const ActingUser& actor = currentActingUser();
    if (!actor.isUser() || actor.shopId.isEmpty())
        return;
    const auto found = shop_argument::readArguments().constFind(aMethod);
    if (found == shop_argument::readArguments().constEnd())
        return;
    for (const ShopLists::Argument* a : *found) {
        const RpcParam* p = rpcFind(aParams, a->ordinal);
        if (!p)
            continue;
        QStringList ids;
        try {
            ids = parseShopIds(p->value.toString(), a->form == ShopLists::Form::One);
        } catch (const EConvertError&) {
            continue;
        }
        shop_argument::requireShopsOfGroup(actor, ids);
    }
}

ShopChoice readShops(const RpcMethodInfo& aMethod, const QString& aText, int aOrdinal)
{
    const ShopLists::Argument* row = ShopLists::find(aMethod, aOrdinal);
    if (!row)
        throw EDatabaseError(
            u"服务器方法 %1 没有声明门店参数 %2"_s.arg(aMethod.fullName()).arg(aOrdinal));
    const ActingUser& actor = currentActingUser();
    const bool read = row->use == ShopLists::Use::Read;
    ShopChoice choice;
    choice.ids = parseShopIds(aText, row->form == ShopLists::Form::One);
    if (!choice.ids.isEmpty()) {
        // A user reads the shops of his shop group only, whatever the station sends: the
        // chooser of another shop is the station's, the figures are the server's.
        if (read)
            shop_argument::requireShopsOfGroup(actor, choice.ids);
        return choice;
    }
    // Refused before emptyIsEveryShop is looked at, so no row setting can let an empty text
    // through for such a write.
    if (row->use == ShopLists::Use::EveryRow)
        throw EDatabaseError(u"门店不能为空"_s);
    choice.everyShop = row->emptyIsEveryShop;
    // Every shop of a read is every shop the reader may see.
    if (choice.everyShop && read && actor.isUser() && !actor.shopId.isEmpty()) {
        // With shops A and B in the group, an empty text becomes ids {A, B}; an empty group gives
        // "1 = 0" and no rows.
        choice.everyShop = false;
        choice.ids = actor.shops;
    }
    return choice;
}

QString readShop(const RpcMethodInfo& aMethod, const QString& aText, int aOrdinal)
{
    // value(0) yields an empty string when there are no ids.
    return readShops(aMethod, aText, aOrdinal).ids.value(0);
}

ShopChoice shopsOfActor()
{
    const ActingUser& actor = currentActingUser();
    // Keep this test equal to the narrowing in readShops, or reads with and without a shop
    // argument would cover different shops.
    if (actor.isUser() && !actor.shopId.isEmpty())
        return ShopChoice::of(actor.shops);
    return ShopChoice::every();
}

#include "ShopArgument.h"

#include "InList.h"
#include "core/ActingUser.h"

#include "Exception.h"

using namespace Qt::StringLiterals;

QString ShopChoice::condition(const QString& aField, QVariantList& ioBinds) const
{
    if (everyShop)
        return u"1 = 1"_s;
    if (ids.isEmpty())
        return u"1 = 0"_s;
    for (const QString& id : ids)
        ioBinds << id;
    return aField + u" IN ("_s + QStringList(ids.size(), u"?"_s).join(u", "_s) + u')';
}

ShopChoice readShops(const RpcMethodInfo& aMethod, const QString& aText, int aOrdinal)
{
    const ShopLists::Argument* row = ShopLists::find(aMethod, aOrdinal);
    if (!row)
        throw EDatabaseError(
            u"服务器方法 %1 没有声明门店参数 %2"_s.arg(aMethod.fullName()).arg(aOrdinal));
    ShopChoice choice;
    choice.ids = parseShopIds(aText, row->form == ShopLists::Form::One);
    if (!choice.ids.isEmpty())
        return choice;
    if (row->use == ShopLists::Use::EveryRow)
        throw EDatabaseError(u"门店不能为空"_s);
    choice.everyShop = row->emptyIsEveryShop;
    const ActingUser& actor = currentActingUser();
    if (choice.everyShop && row->everyShopOfGroup && actor.isUser() && !actor.shopId.isEmpty()) {
        choice.everyShop = false;
        choice.ids = actor.shops;
    }
    return choice;
}

QString readShop(const RpcMethodInfo& aMethod, const QString& aText, int aOrdinal)
{
    return readShops(aMethod, aText, aOrdinal).ids.value(0);
}

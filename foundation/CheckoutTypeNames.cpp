/*
 * Decides whether a payment type may be added, changed or deleted. The refusal checks run in a
 * fixed order and the first that fails supplies the text, so an empty result means consent. Stored
 * names are looked up only through the caller's IdOfName, which keeps the rules free of any
 * database.
 */
#include "CheckoutTypeNames.h"

using namespace Qt::StringLiterals;

namespace CheckoutTypeNames {

QString ReservedNames()
{
    return u"现金|储值卡"_s;
}

QString BuiltInNames()
{
    return u"银行卡|微信支付|支付宝支付|移动支付|储值卡赠送"_s;
}

bool IsBuiltInId(const QString& aId)
{
    return aId.contains(u'w', Qt::CaseInsensitive);
}

namespace {

QString blankRefusal(const QString& aName)
{
    return aName.trimmed().isEmpty() ? u"名称不能为空!!!!!"_s : QString();
}

QString keyword(const QString& aName)
{
    return u"不允许使用的结账方式关键字["_s + aName + u']';
}

} // namespace

QString NewTypeRefusal(const QString& aId, const QString& aName, const IdOfName& aIdOfName)
{
    if (const QString blank = blankRefusal(aName); !blank.isEmpty())
        return blank;
    if (IsBuiltInId(aId))
        return u"结账方式编号不能以w/W开头["_s + aName + u']';
    if (ReservedNames().contains(aName))
        return keyword(aName);
    // A built-in name is refused here only when a type already holds it; while none does, 微信支付
    // passes as a new name.
    if (aIdOfName(aName.trimmed())) {
        if (BuiltInNames().contains(aName))
            return keyword(aName);
        return u"重复的结账方式["_s + aName + u']';
    }
    return {};
}

QString ChangedTypeRefusal(const QString& aId, const QString& aOldName, const QString& aName,
                           const IdOfName& aIdOfName)
{
    if (const QString blank = blankRefusal(aName); !blank.isEmpty())
        return blank;
    // A built-in type keeping its name passes this check, so its other data can still be saved.
    const bool renamed = aOldName != aName;
    if (renamed && IsBuiltInId(aId))
        return u"不允许修改内置结账方式["_s + aName + u']';
    // Cash and the stored-value card cannot be changed at all, not even renamed away.
    if (ReservedNames().contains(aName))
        return keyword(aName);
    // QString::contains is true for an empty string, so without the isEmpty test a missing old
    // name would count as reserved.
    if (!aOldName.isEmpty() && ReservedNames().contains(aOldName))
        return keyword(aOldName);
    if (renamed && BuiltInNames().contains(aName))
        return keyword(aName);
    // Finding the type's own id is no duplicate; otherwise saving under an unchanged name would be
    // refused.
    if (const std::optional<QString> other = aIdOfName(aName.trimmed()); other && *other != aId)
        return u"重复的结账方式["_s + aName + u']';
    return {};
}

bool CanDelete(const QString& aId, const QString& aName)
{
    return aName != u"银行卡"_s && !IsBuiltInId(aId);
}

} // namespace CheckoutTypeNames

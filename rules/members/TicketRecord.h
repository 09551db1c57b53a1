#pragma once

// The coupon row (T_TICKET) as one declaration: its fields with their captions and online
// keys, the kinds and states of a coupon, the texts the desk shows for them and the words of
// a refused coupon. The coupon windows and the browser read it from here.

#include <QDateTime>
#include <QString>
#include <QStringView>

#include <array>

namespace TicketRecord {

// The table's number for new keys (TAutoIDRuleClient.GetNewStringIDByShop, per shop).
inline constexpr int kTable = 44;
// The first temporary key of a coupon made out on a bill; the next ones count up from it.
inline constexpr int kFirstTemporaryKey = -10000;

struct TField
{
    QStringView name;
    QStringView caption;
    QStringView json; // the key in the online platform's records
};

// The fields of a coupon row, in the order of the record.
inline constexpr std::array<TField, 27> kFields{{
    {u"F_ID", u"序号", u"id"},
    {u"F_SNID", u"消费券号", u"snId"},
    {u"F_TYPE", u"类型", u"type"},
    {u"F_MONEY", u"金额/折扣%", u"money"},
    {u"F_OLDMONEY", u"金额/折扣%", u"oldmoney"},
    {u"F_STATE", u"使用状态", u"state"},
    {u"F_STARTDATE", u"开始时间", u"startDate"},
    {u"F_ENDDATE", u"过期时间", u"endDate"},
    {u"F_SENDUSER", u"发出人", u"sendUser"},
    {u"F_SENDDATE", u"发出时间", u"sendDate"},
    {u"F_SENDSHOPID", u"发出店号", u"sendShopId"},
    {u"F_CHECKOUTID", u"结账单号", u"checkoutId"},
    {u"F_CHECKOUTSHOPID", u"消费店号", u"checkoutShopId"},
    {u"F_CHECKOUTTIME", u"消费时间", u"checkoutTime"},
    {u"F_CHECKOUTUSER", u"操作员", u"checkoutUser"},
    {u"F_CLIENTID", u"所属卡号", u"clientId"},
    {u"F_PHONE", u"电话", u"phone"},
    {u"F_NAME", u"姓名", u"name"},
    {u"F_REMARK", u"备注", u"remark"},
    {u"F_GivingCount", u"转赠次数", u"givingCount"},
    {u"F_OpenID", u"", u"openId"},
    {u"F_RECEIVEID", u"接待单号", u"receiveid"},
    {u"F_ConsumeID", u"抵券消费项目", u"consumeid"},
    {u"F_PackageTicketIssuingID", u"是否套票券", u"packageticketissuingid"},
    {u"F_IsECoupon", u"团购券", u"isecoupon"},
    {u"F_BUYERPAYMONEY", u"支付金额", u"buyerpaymoney"},
    {u"F_TYPENAME", u"类型", u"typename"},
}};

// The captions of the coupon type's fields the coupon windows and the browser show.
inline constexpr std::array<TField, 8> kTypeFields{{
    {u"F_FACTORTYPE", u"使用方式", u"factortype"},
    {u"F_COSTTYPE", u"改金额方式", u"costtype"},
    {u"F_ISCHECKSHOPID", u"只在本店使用", u"ischeckshopid"},
    {u"F_ISGIFTVOUCHER", u"是否礼金券(选择项目之后才能使用消费券)", u"isgiftvoucher"},
    {u"F_GoodsType1ID", u"项目小类", u"goodstype1id"},
    {u"F_IsStop", u"停止使用", u"isstop"},
    {u"F_ISMONEYCANREBATE", u"券金额是否打折", u"ismoneycanrebate"},
    {u"F_MONEYREBATETYPE", u"券金额打折方式", u"moneyrebatetype"},
}};

// The field's caption, empty for a field the record does not hold.
inline QString caption(QStringView aField)
{
    for (const TField& f : kFields)
        if (f.name.compare(aField, Qt::CaseInsensitive) == 0)
            return f.caption.toString();
    for (const TField& f : kTypeFields)
        if (f.name.compare(aField, Qt::CaseInsensitive) == 0)
            return f.caption.toString();
    return {};
}

// The online key of a field: its own where it has one, else the name without "F_" in lower
// case.
inline QString jsonKey(QStringView aField)
{
    for (const TField& f : kFields)
        if (f.name.compare(aField, Qt::CaseInsensitive) == 0)
            return f.json.toString();
    QString key = aField.toString();
    if (key.startsWith(u"F_"))
        key.remove(0, 2);
    return key.toLower();
}

// The kind of a coupon (F_FACTORTYPE of its type).
enum class TKind
{
    Cash = 0,
    BillDiscount = 1,
    ItemDiscount = 2
};

inline QString kindText(int aKind)
{
    switch (aKind) {
    case 0:
        return QStringLiteral("抵金");
    case 1:
        return QStringLiteral("整单折扣");
    case 2:
        return QStringLiteral("单品折扣");
    default:
        return {};
    }
}

inline bool isDiscount(int aKind)
{
    return aKind == int(TKind::BillDiscount) || aKind == int(TKind::ItemDiscount);
}

// F_STATE.
enum class TState
{
    Usable = 0,
    Used = 1,
    Void = 2
};

// Expiry is not stored: a coupon is out of date once the moment is later than its end.
inline bool isExpired(const QDateTime& aEnd, const QDateTime& aNow)
{
    return aEnd.isValid() && aNow > aEnd;
}

// The state the browser shows (F_CALSTATE): used before void before expired.
inline QString stateText(int aState, const QDateTime& aEnd, const QDateTime& aNow)
{
    if (aState == int(TState::Used))
        return QStringLiteral("使用");
    if (aState == int(TState::Void))
        return QStringLiteral("作废");
    if (isExpired(aEnd, aNow))
        return QStringLiteral("过期");
    return QStringLiteral("正常");
}

// The filter of the shared coupon types to those a shop offers for a new coupon.
inline QString offeredTypesFilter(const QString& aShopID)
{
    QString shop = aShopID;
    shop.replace(u'\'', QStringLiteral("''"));
    return QStringLiteral("F_IsStop = 0 and(F_ShopID='' or F_ShopID is null or F_ShopID = '") +
           shop + QStringLiteral("')");
}

// The words of a refused coupon, as the desk shows them.
inline QString coupon(const QString& aNumber)
{
    return QStringLiteral("【消费券:") + aNumber + QStringLiteral("】");
}
inline QString notFoundText(const QString& aNumber)
{
    return coupon(aNumber) + QStringLiteral("不存在，请检查！");
}
inline QString usedText(const QString& aNumber)
{
    return coupon(aNumber) + QStringLiteral("已经使用！");
}
inline QString expiredText(const QString& aNumber)
{
    return coupon(aNumber) + QStringLiteral("已经过期！");
}
inline QString enteredElsewhereText(const QString& aNumber)
{
    return coupon(aNumber) + QStringLiteral("已经输入！");
}
inline QString onBillText(const QString& aNumber)
{
    return coupon(aNumber) + QStringLiteral("已加入，请不要重复使用消费券！");
}
inline QString otherShopText(const QString& aShopID, const QString& aID)
{
    return aShopID + QStringLiteral("店") + coupon(aID) + QStringLiteral("不能在本店使用！");
}
inline QString notUniqueText(const QString& aValue)
{
    return QStringLiteral("根据(姓名/电话/卡号:") + aValue +
           QStringLiteral(")查出【消费券】不是唯一的！\r请直接输入消费券号！");
}
inline const QString kTwoDiscounts = QStringLiteral("打折券不能使用多张！");
inline const QString kTwoBillDiscounts = QStringLiteral("不能使用多个折扣券！");
// What an online coupon's tracking row says when it was freed by hand.
inline const QString kUnboundByHand = QStringLiteral("手动解绑");
inline const QString kDiscountNeedsNoItem = QStringLiteral("折扣类消费券不需要加入项目！");

} // namespace TicketRecord

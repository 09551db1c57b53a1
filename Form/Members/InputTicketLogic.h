#pragma once

#include "Currency.h"
#include "OleVariant.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

class TClientDataSet;

// What the coupon window "消费券" decides, apart from its widgets: the server's look-ups of a
// coupon, the checks of a found coupon in the order the desk tells them, the shop and
// one-discount rules, the automatic choice of a line and the totals of the bill's coupons.
class TInputTicketLogic
{
public:
    TInputTicketLogic() = delete;

    // The coupon of a typed number, by the coupon's id, else by its printed code, in the
    // layout of the bill's coupon lists. The text travels as a bound value only.
    static OleVariant FindByNumber(const QString& aText);
    // The coupon of key aID in the layout of the bill's coupon lists.
    static OleVariant FullRow(const QString& aID);
    // The coupons of the members found by name, card number or telephone.
    static OleVariant FindByHolder(const QString& aText);
    // True when the number is on another open bill already.
    static bool EnteredElsewhere(const QString& aText);
    // The empty coupon list, for its structure.
    static OleVariant EmptyList();
    // Every coupon type (base table 14).
    static OleVariant CouponTypes();

    enum class TRefusal
    {
        None,
        Used,
        Other,
        Rules
    };
    // The checks of the coupon at the found rows' cursor, in the desk's order: used, run out
    // (at aNow), on another bill, then the coupon rules (as entered by number). oMessage is the
    // refusal's text.
    static TRefusal CheckFound(TClientDataSet& aFound, bool aEnteredElsewhere,
                               const QDateTime& aNow, TClientDataSet* aTypes,
                               TClientDataSet& aBillCoupons, const QString& aStationShop,
                               QString& oMessage);

    // The shop rule (only for a coupon entered by number) and the one-discount rule of the
    // type aTypeID; empty when allowed. A type not found is allowed.
    static QString CheckCouponRules(TClientDataSet* aTypes, const QString& aTypeID, bool aByNumber,
                                    const QString& aSentShop, const QString& aCouponID,
                                    TClientDataSet& aBillCoupons, const QString& aStationShop);

    // The kind of a coupon type (F_FACTORTYPE), -1 when not found.
    static int KindOf(TClientDataSet* aTypes, const QString& aTypeID);

    // The line a coupon of aValue meant for subcategory aSubcategory fits best, in whole
    // units: the closest price of its subcategory without coupon money, else the closest of
    // any line without coupon money. aSubcategoryOf gives the subcategory id of a line.
    struct TPick
    {
        int row = 0; // 1-based, 0 for none
        QString name;
    };
    static TPick PickBestItem(TClientDataSet& aItems, const QString& aSubcategory, Currency aValue,
                              const std::function<QString(const QString&)>& aSubcategoryOf);

    // "总金额：" (the cash coupons) and "折扣%：" (the last whole-bill discount, else 100).
    struct TTotals
    {
        Currency money;
        Currency rebate{100};
    };
    static TTotals Totals(TClientDataSet& aBillCoupons, TClientDataSet* aTypes);

    // The number of coupons on the bill bound to line aConsumeID.
    static int CouponsOnLine(TClientDataSet& aBillCoupons, const QString& aConsumeID);

    // A row's field as text (trimmed), number or money; empty, aNull or 0 for a null or missing
    // field.
    static QString Text(const TClientDataSet& aRow, QStringView aField);
    static int Integer(const TClientDataSet& aRow, QStringView aField, int aNull = 0);
    static Currency Money(const TClientDataSet& aRow, QStringView aField);

    // The ids in a comma-separated list of ids.
    static QStringList IdList(const QString& aText);
};

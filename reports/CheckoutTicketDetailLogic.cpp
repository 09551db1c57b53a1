/*
 * Passes the coupon read to the server and turns the stored flag and checkout id into texts for
 * the window, keeping no state.
 */
#include "CheckoutTicketDetailLogic.h"

#include "dataset/ClientDataSet.h"
#include "proxies/TicketRuleClient.h"

using namespace Qt::StringLiterals;

OleVariant TCheckoutTicketDetailLogic::Read(const QString& aStart, const QString& aEnd,
                                            const QString& aShops)
{
    return TTicketRuleClient().GetCheckoutTicketDetail(aStart, aEnd, aShops);
}

QString TCheckoutTicketDetailLogic::ECouponText(int aValue)
{
    return aValue == 1 ? u"√"_s : QString();
}

void TCheckoutTicketDetailLogic::ShowECouponMark(TClientDataSet& aRows)
{
    // Only the display changes: the stored number stays, a null counts as 0 and shows nothing, and
    // rows without the field are left alone.
    if (TField* f = aRows.FindField(u"F_IsECoupon"_s))
        f->OnGetText = [](TField& aField, QString& aText, bool) {
            aText = ECouponText(aField.IsNull() ? 0 : aField.AsInteger());
        };
}

QString TCheckoutTicketDetailLogic::BillDetailRefusal(const QString& aCheckOutID)
{
    return aCheckOutID.trimmed().isEmpty() ? u"券未用于结账"_s : QString();
}

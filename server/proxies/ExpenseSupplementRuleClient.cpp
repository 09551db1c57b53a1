/*
 * Relays supplement and refund requests to the server class TExpenseSupplementRule. The query
 * methods differ in the entry they name and in whether they accept times beside the dates; the
 * totals take dates only. Arguments go to call() unchecked and in declared order, and no state is
 * kept between requests.
 */
#include "ExpenseSupplementRuleClient.h"

#include "methods/ExpenseSupplementRuleMethods.h"

OleVariant TExpenseSupplementRuleClient::GetByID(const QString& aSupplementID)
{
    return call(TExpenseSupplementRule::GetByID, aSupplementID);
}

void TExpenseSupplementRuleClient::Save(const OleVariant& aDelta,
                                        const OleVariant& aExpenseCardDelta,
                                        const OleVariant& aPaymentDelta, const QString& aCardID,
                                        bool IsMaster, int& oErrorCount, QString& oMessage)
{
    // The supplement, card and payment changes go out in one request, so the server receives them
    // together. All three are OleVariant, which makes their order a rule that the compiler does
    // not enforce.
    call(TExpenseSupplementRule::Save, aDelta, aExpenseCardDelta, aPaymentDelta, aCardID, IsMaster,
         oErrorCount, oMessage);
}

OleVariant TExpenseSupplementRuleClient::GetVPaymentByDateAndType(const QString& aStartDate,
                                                                  const QString& aEndDate,
                                                                  const QString& aType,
                                                                  const QString& aShopID)
{
    // The type stands between the dates and the shop. All four arguments are strings, so a type
    // given last would be sent as the shop.
    return call(TExpenseSupplementRule::GetVPaymentByDateAndType, aStartDate, aEndDate, aType,
                aShopID);
}

bool TExpenseSupplementRuleClient::UpdateSupplementType(const QString& aExpenseSupplementID,
                                                        const QString& aSupplementType,
                                                        const QString& aSupplementTypeStr)
{
    // The id comes first, then the type and its text form. The two are sent side by side without
    // being compared, so the caller must keep them in agreement.
    return call(TExpenseSupplementRule::UpdateSupplementType, aExpenseSupplementID, aSupplementType,
                aSupplementTypeStr);
}

OleVariant TExpenseSupplementRuleClient::GetSupplementTotalInfo(const QString& aStartDate,
                                                                const QString& aEndDate,
                                                                const QString& aShopID,
                                                                const QString& aUserID)
{
    // The user follows the shop. An empty user or shop is not treated specially here; it is sent
    // like any other value.
    return call(TExpenseSupplementRule::GetSupplementTotalInfo, aStartDate, aEndDate, aShopID,
                aUserID);
}

OleVariant
TExpenseSupplementRuleClient::GetSupplementInfo(const QString& aStartDate, const QString& aEndDate,
                                                const QString& aStartTime, const QString& aEndTime,
                                                const QString& aShopID, const QString& aUserID)
{
    // The bounds are grouped by kind, both dates and then both times. Passing start date, start
    // time, end date, end time would compile but send the start time as the end date.
    return call(TExpenseSupplementRule::GetSupplementInfo, aStartDate, aEndDate, aStartTime,
                aEndTime, aShopID, aUserID);
}

OleVariant TExpenseSupplementRuleClient::GetSupplementPaymentTotalInfo(const QString& aStartDate,
                                                                       const QString& aEndDate,
                                                                       const QString& aShopID,
                                                                       const QString& aUserID)
{
    return call(TExpenseSupplementRule::GetSupplementPaymentTotalInfo, aStartDate, aEndDate,
                aShopID, aUserID);
}

OleVariant TExpenseSupplementRuleClient::GetRefundPaymentTotalInfo(const QString& aStartDate,
                                                                   const QString& aEndDate,
                                                                   const QString& aShopID,
                                                                   const QString& aUserID)
{
    // Takes the same four arguments as GetSupplementPaymentTotalInfo, so only the entry name
    // separates refunds from supplements.
    return call(TExpenseSupplementRule::GetRefundPaymentTotalInfo, aStartDate, aEndDate, aShopID,
                aUserID);
}

OleVariant TExpenseSupplementRuleClient::GetSupplementPaymentInfo(
    const QString& aStartDate, const QString& aEndDate, const QString& aStartTime,
    const QString& aEndTime, const QString& aShopID, const QString& aUserID)
{
    return call(TExpenseSupplementRule::GetSupplementPaymentInfo, aStartDate, aEndDate, aStartTime,
                aEndTime, aShopID, aUserID);
}

OleVariant TExpenseSupplementRuleClient::GetRefundPaymentInfo(
    const QString& aStartDate, const QString& aEndDate, const QString& aStartTime,
    const QString& aEndTime, const QString& aShopID, const QString& aUserID)
{
    // The refund counterpart of GetSupplementPaymentInfo, with the same six strings in the same
    // order; a change to one argument list usually concerns the other too.
    return call(TExpenseSupplementRule::GetRefundPaymentInfo, aStartDate, aEndDate, aStartTime,
                aEndTime, aShopID, aUserID);
}

QString TExpenseSupplementRuleClient::ServerClassName() const
{
    return TExpenseSupplementRule::Class.toString();
}

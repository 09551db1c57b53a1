/*
 * Answers when a shop was last recharged and registers that answer with the RPC dispatcher. A call
 * runs one aggregate query on the store in ServerContext and converts the single value it gives to
 * a TDateTime; nothing is written and nothing is remembered between calls. Every other
 * TSupplementRule method named in the registration is entered as not supported.
 */
#include "Rules.h"

#include "core/ServerContext.h"
#include "methods/SupplementRuleMethods.h"
#include "store/Store.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace supplement_rule {
namespace {

// The time of the shop's latest recharge; zero (long ago) when it has none, so
// that a shop without one never makes a station's clock look wrong.
TDateTime GetLastSupplementDateTime(ServerContext& ctx, const QString& aShopID)
{
    // MAX without GROUP BY gives one row even when no recharge matches, and its value is then
    // NULL. For recharges at 09:00 and 17:30 the row holds 17:30.
    QSqlQuery q =
        ctx.store.exec(u"SELECT MAX(F_DATETIME) FROM T_SUPPLEMENT WHERE F_SHOPID = ?"_s, {aShopID});
    // The NULL test is what catches a shop without recharges, since next() still succeeds for it;
    // the next() test covers a result without a row.
    if (!q.next() || q.value(0).isNull())
        return TDateTime();
    // MAX(...) is an expression, so its field type is named by hand here and has to stay in step
    // with the type of F_DATETIME.
    return storeRead(ctx.store.driver(), q.value(0), CatalogueFieldType::DateTime).toDateTime();
}

} // namespace
} // namespace supplement_rule

void registerSupplementRule(RpcDispatcher& d)
{
    using namespace supplement_rule;
    // In a method() entry the qualified name is the RPC method and the pointer is its handler in
    // the unnamed namespace above. The handler takes the ServerContext first, then the caller's
    // arguments.
    ServerClass(d)
        .notSupported(TSupplementRule::GetByAutoID)
        .notSupported(TSupplementRule::GetVPaymentByAutoID)
        .notSupported(TSupplementRule::GetSupplementByTimeByAutoID)
        .notSupported(TSupplementRule::GetVSupplementByTimeByDate)
        .notSupported(TSupplementRule::GetVSupplementByTicketByDate)
        .notSupported(TSupplementRule::GetVSupplementByTicketByDateForPresentCard)
        .notSupported(TSupplementRule::GetVByDate)
        .notSupported(TSupplementRule::GetVPaymentByDate)
        .notSupported(TSupplementRule::GetVByDateID)
        .notSupported(TSupplementRule::SaveByAllDelta)
        .notSupported(TSupplementRule::Save)
        .notSupported(TSupplementRule::GetGroupByShopIDByDate)
        .notSupported(TSupplementRule::GetSupplementWorkerByAutoID)
        .notSupported(TSupplementRule::GetSupplementInfo)
        .notSupported(TSupplementRule::GetSupplementTotalInfo)
        .notSupported(TSupplementRule::GetSupplementPaymentInfo)
        .notSupported(TSupplementRule::GetSupplementPaymentTotalInfo)
        .notSupported(TSupplementRule::GetSupplementOtherInfo)
        .notSupported(TSupplementRule::GetSupplementOtherTotalInfo)
        .notSupported(TSupplementRule::GetSupplementAnalyse)
        .notSupported(TSupplementRule::GetCardChangeAnalyse)
        .notSupported(TSupplementRule::GetVSupplementByTimeByID)
        .notSupported(TSupplementRule::GetVByModifyByDate)
        .method(TSupplementRule::GetLastSupplementDateTime, &GetLastSupplementDateTime)
        .notSupported(TSupplementRule::GetVSupplenmentByTimeAndAutoID)
        .notSupported(TSupplementRule::GetExceptSupplenmentCount)
        .notSupported(TSupplementRule::GetSupplementWorkerDataBySupplenmentAutoID)
        .notSupported(TSupplementRule::GetSupplementWorkerDuctSum)
        .notSupported(TSupplementRule::GetSupplementPaymentDataBySupplenmentAutoID)
        .notSupported(TSupplementRule::UpDateSupplementType)
        .notSupported(TSupplementRule::GetUsePromotionDataByDate)
        .notSupported(TSupplementRule::GetVSupplementByDate)
        .notSupported(TSupplementRule::GetUnSupplementCount)
        .notSupported(TSupplementRule::GetSupplementByTimeCount)
        .notSupported(TSupplementRule::GetVSupplementByDateAndUserId)
        .notSupported(TSupplementRule::GetSupplementCardType);
}

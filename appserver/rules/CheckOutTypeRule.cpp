// Checkout types, invoices and service surcharges; the design of the open points is in
// CheckOutTypeRule.md. The two start-up lists of checkout types are master-data getters.

#include "BackOfficeReads.h"
#include "Rules.h"

#include "core/ServerContext.h"
#include "methods/CheckOutTypeRuleMethods.h"
#include "methods/InvoiceRuleMethods.h"
#include "methods/ServiceFeeRuleMethods.h"
#include "store/Store.h"

using namespace Qt::StringLiterals;

namespace check_out_type_rule {
namespace {

OleVariant GetAll(ServerContext& ctx)
{
    return BackOffice::layoutRows(ctx, u"TCdsDSSM"_s, u"cdsCheckoutTypeCheckout"_s, {}, {},
                                  u"F_OrderID, F_ID"_s);
}

void Save(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    BackOffice::saveOnly(ctx, u"T_CHECKOUTTYPE"_s, aDelta, oErrorCount, oMessage);
}

OleVariant InvoiceGetVByBetweenDateTime(ServerContext& ctx, const QString& aStartDateTime,
                                        const QString& aEndDateTime, const QString& aShopID)
{
    // Both helpers append their values to binds, so they must run in the order their conditions
    // appear in the WHERE text: the period first, then the shops. Swapping the calls without
    // swapping the text would bind a shop id to a date placeholder.
    QVariantList binds;
    const QString period =
        BackOffice::periodWhere(ctx.store, u"F_CREATEDATETIME"_s, CatalogueFieldType::DateTime,
                                aStartDateTime, aEndDateTime, binds);
    const QString shops = BackOffice::shopWhere(u"F_SHOPID"_s, aShopID, binds);
    // F_ID follows the creation time so that invoices created at the same moment still come in a
    // fixed order.
    return BackOffice::tableRows(ctx, u"T_INVOICE"_s, period + u" AND "_s + shops, binds,
                                 u"F_CREATEDATETIME, F_ID"_s);
}

// A null change set (the window saves even when nothing changed) stores nothing.
void InvoiceSave(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    BackOffice::saveOnly(ctx, u"T_INVOICE"_s, aDelta, oErrorCount, oMessage);
}

// The invoices of any of the businesses given; none when no id is given.
OleVariant InvoiceGetByBussinessID(ServerContext& ctx, const QString& aCheckOutID,
                                   const QString& aReceiveID, const QString& aSupplementID)
{
    QStringList any;
    QVariantList binds;
    const std::pair<QString, QString> ids[] = {{u"F_CHECKOUTID"_s, aCheckOutID.trimmed()},
                                               {u"F_RECEIVEID"_s, aReceiveID.trimmed()},
                                               {u"F_SUPPLEMENTID"_s, aSupplementID.trimmed()}};
    // A blank id is skipped rather than bound, because a comparison with an empty string would
    // match invoices whose column holds an empty string, that is, invoices of other business. Only
    // the fixed field names enter the SQL text; the ids travel as binds, added in the same order
    // as their placeholders.
    for (const auto& [field, id] : ids) {
        if (id.isEmpty())
            continue;
        any << field + u" = ?"_s;
        binds << id;
    }
    // For a checkout id A1, a blank receive id and a supplement id S3 this gives "(F_CHECKOUTID =
    // ? OR F_SUPPLEMENTID = ?)" with the binds A1, S3. With three blank ids the condition is 1 =
    // 0, so the read still runs and matches no row.
    const QString where = any.isEmpty() ? u"1 = 0"_s : u"("_s + any.join(u" OR "_s) + u")"_s;
    return BackOffice::tableRows(ctx, u"T_INVOICE"_s, where, binds, u"F_CREATEDATETIME, F_ID"_s);
}

void FeeSave(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    BackOffice::saveOnly(ctx, u"T_SERVICEFEE"_s, aDelta, oErrorCount, oMessage);
}

OleVariant FeeGetAll(ServerContext& ctx, const QString& aShopId)
{
    // The shop is an exact match after trimming; a blank id does not stand for all shops here.
    return BackOffice::tableRows(ctx, u"T_SERVICEFEE"_s, u"F_SHOPID = ?"_s, {aShopId.trimmed()},
                                 u"F_AUTOID"_s);
}

} // namespace
} // namespace check_out_type_rule

void registerCheckOutTypeRule(RpcDispatcher& d)
{
    using namespace check_out_type_rule;
    // One registration serves three method groups. Their handlers share a namespace, so the
    // invoice and fee handlers carry a prefix where the published names, such as Save, would
    // collide. A new handler is reachable only once it is listed here.
    ServerClass(d)
        .method(TCheckOutTypeRule::GetAll, &GetAll)
        .method(TCheckOutTypeRule::Save, &Save)
        .notSupported(TInvoiceRule::GetByID)
        .notSupported(TInvoiceRule::GetByInvoiceId)
        .method(TInvoiceRule::GetVByBetweenDateTime, &InvoiceGetVByBetweenDateTime)
        .method(TInvoiceRule::Save, &InvoiceSave)
        .notSupported(TInvoiceRule::DeleteByID)
        .notSupported(TInvoiceRule::ObsoleteByID)
        .method(TInvoiceRule::GetByBussinessID, &InvoiceGetByBussinessID)
        .method(TServiceFeeRule::Save, &FeeSave)
        .method(TServiceFeeRule::GetAll, &FeeGetAll);
}

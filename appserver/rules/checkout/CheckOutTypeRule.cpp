// Checkout types, invoices and service surcharges; the design of the open points is in
// docs/server/checkout.md. The two start-up lists of checkout types are master-data getters.

#include "BackOfficeReads.h"
#include "Rules.h"

#include "CheckoutTypeNames.h"
#include "core/ServerContext.h"
#include "methods/CheckOutTypeRuleMethods.h"
#include "methods/InvoiceRuleMethods.h"
#include "methods/ServiceFeeRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/Store.h"

#include "dataset/DataPacket.h"

#include <QHash>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace check_out_type_rule {
namespace {

// No filter and no binds are passed, so the whole list is asked for. F_ID as the second sort field
// gives types with equal F_OrderID a fixed order.
OleVariant GetAll(ServerContext& ctx)
{
    return BackOffice::layoutRows(ctx, u"TCdsDSSM"_s, u"cdsCheckoutTypeCheckout"_s, {}, {},
                                  u"F_OrderID, F_ID"_s);
}

// The editor's name and id rules again, whatever the station sent: row by row against the
// stored types and the rows before it in the set. The first refusal answers its text.
QString refusalOf(ServerContext& ctx, const DataPacket& delta)
{
    // Starts as the stored names and then follows the change set, so each row is judged against
    // the table as the rows before it would leave it. The order of rows matters: a name freed by a
    // delete can be taken by a later row, not by an earlier one.
    QHash<QString, QString> idOfName; // trimmed name -> id
    QSqlQuery q = ctx.store.exec(u"SELECT F_ID, F_NAME FROM T_CHECKOUTTYPE"_s);
    while (q.next())
        idOfName.insert(q.value(1).toString().trimmed(), q.value(0).toString());
    // Captures the map by reference, so a lookup made for row 3 already sees the effects of rows 1
    // and 2.
    const auto lookup = [&](const QString& name) -> std::optional<QString> {
        const auto it = idOfName.constFind(name);
        return it == idOfName.constEnd() ? std::nullopt : std::optional<QString>(*it);
    };
    const int idField = delta.fieldIndex(u"F_ID");
    const int nameField = delta.fieldIndex(u"F_NAME");
    // A field the packet doesn't carry has a negative index and reads as empty text.
    const auto text = [&](int r, int f) {
        return f < 0 ? QString() : delta.value(r, f).toString();
    };
    // Tells a field the edit left alone from one it cleared: a cell set to null counts as set and
    // reads as empty, while an unassigned cell keeps its old value.
    const auto sets = [&](int r, int f) {
        return f >= 0 && delta.cellState(r, f) != DataPacket::CellState::Unassigned;
    };
    using CheckoutTypeNames::IsBuiltInId;
    for (int r = 0; r < delta.recordCount(); ++r) {
        QString refusal;
        const auto status = delta.status(r);
        if (status == dataset::RecordStatus::Inserted) {
            // Checked before its own name enters the map, otherwise the row would find itself as a
            // duplicate.
            refusal =
                CheckoutTypeNames::NewTypeRefusal(text(r, idField), text(r, nameField), lookup);
            idOfName.insert(text(r, nameField).trimmed(), text(r, idField));
        } else if (status == dataset::RecordStatus::Modified) {
            // A modified row may hold only the changed cells; the old values come from its
            // original record, and the two are merged below into the id and name the row will end
            // up with.
            const int o = delta.originalOf(r);
            const QString oldId = text(o, idField);
            const QString oldName = text(o, nameField);
            const QString id = sets(r, idField) ? text(r, idField) : oldId;
            const QString name = sets(r, nameField) ? text(r, nameField) : oldName;
            // An id change is tested against the old id, because the new one no longer shows that
            // the type was built in.
            refusal = id != oldId && IsBuiltInId(oldId)
                          ? u"不允许修改内置结账方式["_s + oldName + u']'
                          : CheckoutTypeNames::ChangedTypeRefusal(id, oldName, name, lookup);
            // Remove first, then insert: when only the id changes, both names are equal, and the
            // other order would drop the entry just written. A rename from A to B leaves A free
            // and B taken for later rows.
            idOfName.remove(oldName.trimmed());
            idOfName.insert(name.trimmed(), id);
        } else if (status == dataset::RecordStatus::Deleted) {
            if (!CheckoutTypeNames::CanDelete(text(r, idField), text(r, nameField)))
                refusal = u"不允许删除内置结账方式["_s + text(r, nameField) + u']';
            idOfName.remove(text(r, nameField).trimmed());
        }
        if (!refusal.isEmpty())
            return refusal;
    }
    return {};
}

void Save(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    if (const auto delta = DeltaSave::packetIn(aDelta)) {
        const QString refusal = refusalOf(ctx, *delta);
        if (!refusal.isEmpty()) {
            // Returning here skips the save for the whole set, so rows that passed the rules are
            // not stored either.
            oErrorCount = 1;
            oMessage = refusal;
            return;
        }
    }
    BackOffice::saveOnly(ctx, u"T_CHECKOUTTYPE"_s, aDelta, oErrorCount, oMessage);
}

OleVariant InvoiceGetVByBetweenDateTime(ServerContext& ctx, const QString& aStartDateTime,
                                        const QString& aEndDateTime, const QString& aShopID)
{
    QVariantList binds;
    // The period's values must enter binds before the shop's, since the two conditions are joined
    // in that order below and the binds are matched by position.
    const QString period =
        BackOffice::periodWhere(ctx.store, u"F_CREATEDATETIME"_s, CatalogueFieldType::DateTime,
                                aStartDateTime, aEndDateTime, binds);
    const QString shops =
        BackOffice::shopWhere(TInvoiceRule::GetVByBetweenDateTime, u"F_SHOPID"_s, aShopID, binds);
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
    for (const auto& [field, id] : ids) {
        // An empty id must add no condition, or it would match invoices whose field is empty.
        if (id.isEmpty())
            continue;
        any << field + u" = ?"_s;
        binds << id;
    }
    // With checkout C1, no receive id and supplement S1 this gives (F_CHECKOUTID = ? OR
    // F_SUPPLEMENTID = ?) with binds C1, S1. With no id at all, 1 = 0 keeps an empty filter from
    // returning every invoice.
    const QString where = any.isEmpty() ? u"1 = 0"_s : u"("_s + any.join(u" OR "_s) + u")"_s;
    return BackOffice::tableRows(ctx, u"T_INVOICE"_s, where, binds, u"F_CREATEDATETIME, F_ID"_s);
}

void FeeSave(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    BackOffice::saveOnly(ctx, u"T_SERVICEFEE"_s, aDelta, oErrorCount, oMessage);
}

OleVariant FeeGetAll(ServerContext& ctx, const QString& aShopId)
{
    return BackOffice::tableRows(ctx, u"T_SERVICEFEE"_s, u"F_SHOPID = ?"_s, {aShopId.trimmed()},
                                 u"F_AUTOID"_s);
}

} // namespace
} // namespace check_out_type_rule

void registerCheckOutTypeRule(RpcDispatcher& d)
{
    using namespace check_out_type_rule;
    // Three rule classes share this chain; the Invoice and Fee prefixes keep apart handlers whose
    // method names repeat, such as Save and GetAll.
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

// The journal of the history clearings (T_CLEARHISTORY), as the clearing window writes it.

#include "BackOfficeReads.h"
#include "RuleTransaction.h"
#include "Rules.h"

#include "core/ServerContext.h"
#include "methods/ClearHistoryRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/Store.h"
#include "store/StoreSchema.h"

#include "Exception.h"
#include "dataset/DataPacket.h"

using namespace Qt::StringLiterals;

namespace clear_history_rule {
namespace {

// The one read behind both getters: the caller supplies the condition and its values, and the rows
// come in F_AUTOID order.
OleVariant rows(ServerContext& ctx, const QString& where, const QVariantList& binds)
{
    return BackOffice::ownTableRows(ctx, u"T_CLEARHISTORY"_s, where, binds, u"F_AUTOID"_s);
}

// -1 answers no row, with the fields, for the window to append one.
OleVariant GetByAutoID(ServerContext& ctx, int aAutoID)
{
    return rows(ctx, u"F_AUTOID = ?"_s, {aAutoID});
}

OleVariant GetAll(ServerContext& ctx)
{
    // A condition that holds for every row, since rows expects a condition text.
    return rows(ctx, u"1 = 1"_s, {});
}

// The journal only grows through the clearing window: its rows name the acting user.
void Save(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    RuleTransaction::save(ctx.store, u"TClearHistoryRule.Save"_s, oErrorCount, oMessage, [&] {
        const auto delta = DeltaSave::packetIn(aDelta);
        if (!delta)
            return;
        // The first pass only checks and collects, so a single modified or deleted row refuses the
        // whole delta before anything is written.
        QVariantList ids;
        const int id = delta->fieldIndex(u"F_AUTOID");
        for (int r = 0; r < delta->recordCount(); ++r) {
            if (delta->status(r) != dataset::RecordStatus::Inserted)
                throw EDatabaseError(u"清空记录只能增加"_s);
            ids << (id >= 0 ? delta->value(r, id).toVariant() : QVariant());
        }
        DeltaSave::applyDelta(ctx.store, u"T_CLEARHISTORY"_s, *delta);
        // The acting user's name replaces whatever F_USERNAME the station sent. This must follow
        // applyDelta, because the rows have to exist before the UPDATE can find them by the
        // collected numbers.
        for (const QVariant& v : std::as_const(ids))
            ctx.store.exec(u"UPDATE T_CLEARHISTORY SET F_USERNAME = ? WHERE F_AUTOID = ?"_s,
                           {ctx.actor().name, v});
    });
}

bool DeleteByAutoID(ServerContext& ctx, int aAutoID, QString& oMessage)
{
    // Deletion does not pass through Save, which accepts inserted rows only; the result and the
    // message come from the shared helper.
    return BackOffice::deleteByKey(ctx, u"T_CLEARHISTORY"_s, u"F_AUTOID"_s, aAutoID, oMessage);
}

} // namespace
} // namespace clear_history_rule

// Binds the journal's two reads, its append-only save and the deletion by number to the
// dispatcher.
void registerClearHistoryRule(RpcDispatcher& d)
{
    using namespace clear_history_rule;
    ServerClass(d)
        .method(TClearHistoryRule::GetByAutoID, &GetByAutoID)
        .method(TClearHistoryRule::GetAll, &GetAll)
        .method(TClearHistoryRule::Save, &Save)
        .method(TClearHistoryRule::DeleteByAutoID, &DeleteByAutoID);
}

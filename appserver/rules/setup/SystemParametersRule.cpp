// The setup's own rows: system parameters, search conditions, printers and their routing.

#include "BackOfficeReads.h"
#include "RuleTransaction.h"
#include "Rules.h"

#include "core/ServerContext.h"
#include "methods/PrinterRuleMethods.h"
#include "methods/SearchConditionRuleMethods.h"
#include "methods/SystemParametersRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/QueryPacket.h"
#include "store/Store.h"

#include "Exception.h"
#include "dataset/DataPacket.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace system_parameters_rule {
namespace {

QString GetOne(ServerContext& ctx, const QString& aKey)
{
    QSqlQuery q =
        ctx.store.exec(u"SELECT F_VALUE FROM T_SYSTEMPARAMETERS WHERE F_ID = ?"_s, {aKey});
    return q.next() ? q.value(0).toString() : QString();
}

// The categories of the parameters, each once; the empty one as an empty text.
OleVariant GetType(ServerContext& ctx)
{
    static const CatalogueField fields[] = {queryText(u"F_TYPE", 100)};
    return queryPacket(ctx.store, fields,
                       u"SELECT DISTINCT COALESCE(F_TYPE, '') FROM T_SYSTEMPARAMETERS "
                       u"ORDER BY 1"_s);
}

// Applies a delta in one transaction after check refused none of its stored rows.
template <class Check>
void saveChecked(ServerContext& ctx, const QString& place, const QString& table,
                 const OleVariant& aDelta, int& oErrorCount, QString& oMessage, Check check)
{
    RuleTransaction::save(ctx.store, place, oErrorCount, oMessage, [&] {
        const auto delta = DeltaSave::packetIn(aDelta);
        if (!delta)
            return;
        for (int r = 0; r < delta->recordCount(); ++r) {
            const auto s = delta->status(r);
            if (s == dataset::RecordStatus::Inserted || s == dataset::RecordStatus::Modified)
                check(*delta, r);
        }
        DeltaSave::applyDelta(ctx.store, table, *delta);
    });
}

// The value a record of a delta holds for field after the change.
QString textAfter(const DataPacket& delta, int r, QStringView field)
{
    const int f = delta.fieldIndex(field);
    if (f < 0)
        return {};
    int at = r;
    if (delta.status(r) == dataset::RecordStatus::Modified &&
        delta.cellState(r, f) == DataPacket::CellState::Unassigned)
        at = delta.originalOf(r);
    return at >= 0 && !delta.isNull(at, f) ? delta.value(at, f).toString() : QString();
}

void Save(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    saveChecked(ctx, u"TSystemParametersRule.Save"_s, u"T_SYSTEMPARAMETERS"_s, aDelta, oErrorCount,
                oMessage, [](const DataPacket& d, int r) {
                    if (textAfter(d, r, u"F_ID").trimmed().isEmpty())
                        throw EDatabaseError(u"编号不能为空！"_s);
                });
}

// The conditions that take their values from aTable.
OleVariant GetByTable(ServerContext& ctx, const QString& aTable)
{
    return BackOffice::layoutRows(ctx, u"TCdsDSSM"_s, u"cdsSearchCondition"_s,
                                  u"UPPER(F_BASETABLE) = UPPER(?)"_s, {aTable});
}

void PrinterSave(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    saveChecked(ctx, u"TPrinterRule.Save"_s, u"T_PRINTER"_s, aDelta, oErrorCount, oMessage,
                [](const DataPacket& d, int r) {
                    if (textAfter(d, r, u"F_NAME").trimmed().isEmpty())
                        throw EDatabaseError(u"打印机名称不能为空"_s);
                });
}

void SavePrinterSetUp(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount,
                      QString& oMessage)
{
    saveChecked(ctx, u"TPrinterRule.SavePrinterSetUp"_s, u"T_PRINTERSETUP"_s, aDelta, oErrorCount,
                oMessage, [](const DataPacket&, int) {});
}

} // namespace
} // namespace system_parameters_rule

// The reads of these classes are master-data getters (MasterDataRule.cpp). The search
// conditions name the columns GetBase reads, so stations do not write them.
void registerSystemParametersRule(RpcDispatcher& d)
{
    using namespace system_parameters_rule;
    ServerClass(d)
        .method(TSystemParametersRule::GetOne, &GetOne)
        .method(TSystemParametersRule::GetType, &GetType)
        .method(TSystemParametersRule::Save, &Save)
        .method(TSearchConditionRule::GetByTable, &GetByTable)
        .notSupported(TSearchConditionRule::Save)
        .method(TPrinterRule::Save, &PrinterSave)
        .method(TPrinterRule::SavePrinterSetUp, &SavePrinterSetUp);
}

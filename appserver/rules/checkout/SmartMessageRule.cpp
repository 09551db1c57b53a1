#include "Rules.h"

#include "BillStore.h"
#include "core/ServerContext.h"
#include "methods/SmartMessageRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/InList.h"
#include "store/ShopArgument.h"
#include "store/Store.h"

#include "Exception.h"

using namespace Qt::StringLiterals;

namespace smart_message_rule {
namespace {

// The messages a save of a bill leaves for the technicians' boxes: one delta of
// T_SMARTMESSAGE, all rows or none.
void Save(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    DeltaSave::saveDelta(ctx.store, u"T_SMARTMESSAGE"_s, aDelta, oErrorCount, oMessage);
}

// The technicians' smart-device log. The boxes keep their log themselves and this server
// holds no copy of it, so the answer is the log's structure without rows; the arguments are
// still read as the callers write them, so that a malformed request is refused.
OleVariant GetSmartLogByWorkerAndDate(ServerContext& ctx, const QString& aStartDate,
                                      const QString& aEndDate, const QString& aShopID,
                                      const QString& aWorkerId)
{
    using T = CatalogueFieldType;
    static const CatalogueField fields[] = {
        {.name = u"F_ID"_s, .size = 20},
        {.name = u"F_WorkerShowID"_s, .size = 10},
        {.name = u"F_DATETIME"_s, .type = T::DateTime},
        {.name = u"F_RoomShowID"_s, .size = 10},
        {.name = u"F_HandBrandShowID"_s, .size = 10},
        {.name = u"F_TYPE"_s, .size = 50},
        {.name = u"F_Remark"_s, .size = 200},
    };
    if (!BillStore::dateBound(aStartDate, false).isValid() ||
        !BillStore::dateBound(aEndDate, true).isValid())
        throw EConvertError(u"日期格式错误"_s);
    readShops(TSmartMessageRule::GetSmartLogByWorkerAndDate, aShopID);
    parseInList(aWorkerId, u"员工"_s);
    QList<const CatalogueField*> list;
    for (const CatalogueField& f : fields)
        list << &f;
    return OleVariant(packetOf(ctx.store.driver(), list, {}));
}

} // namespace
} // namespace smart_message_rule

void registerSmartMessageRule(RpcDispatcher& d)
{
    using namespace smart_message_rule;
    ServerClass(d)
        .method(TSmartMessageRule::Save, &Save)
        .method(TSmartMessageRule::GetSmartLogByWorkerAndDate, &GetSmartLogByWorkerAndDate);
}

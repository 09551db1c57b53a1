/*
 * Turns a station's delta of push messages into inserts on T_WECHATPUSHLOG. The packet is checked
 * first, then its field names are matched once against a fixed table, and the rows are inserted
 * inside a single RuleTransaction::save call. Failures found before that call are reported through
 * oErrorCount and oMessage, while a bad row throws from within it.
 */
#include "RuleTransaction.h"
#include "Rules.h"

#include "core/ServerContext.h"
#include "methods/WeiXinPushRuleMethods.h"
#include "store/Store.h"

#include "Exception.h"
#include "dataset/DataPacket.h"

using namespace Qt::StringLiterals;

namespace wei_xin_push_rule {
namespace {

using Status = DataPacket::RecordStatus;

// The push log only grows: the stations append messages for the push
// service to send. Each delta row names its fields as the stations write
// them; they are stored in the columns of T_WECHATPUSHLOG.
void SaveWeChatPushMsg(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount,
                       QString& oMessage)
{
    oErrorCount = 0;
    oMessage.clear();
    // A null delta counts as success: the error count stays 0 and nothing is written.
    if (aDelta.isNull())
        return;
    const std::shared_ptr<const DataPacket> delta = aDelta.packet();
    if (!delta) {
        oErrorCount = 1;
        oMessage = u"推送记录的数据包无效"_s;
        return;
    }
    struct Column
    {
        const char16_t* field;
        const char16_t* column;
        CatalogueFieldType type;
    };
    // GUID must stay the first entry, because the check for the required field looks at index[0].
    static const Column columns[] = {
        {u"GUID", u"F_GUID", CatalogueFieldType::String},
        {u"ShopId", u"F_SHOPID", CatalogueFieldType::String},
        {u"DateTime", u"F_DATETIME", CatalogueFieldType::DateTime},
        {u"Msg", u"F_MSG", CatalogueFieldType::String},
        {u"State", u"F_STATE", CatalogueFieldType::Integer},
        {u"RepeatCount", u"F_REPEATCOUNT", CatalogueFieldType::Integer},
    };
    int index[std::size(columns)];
    for (size_t i = 0; i < std::size(columns); ++i)
        index[i] = delta->fieldIndex(columns[i].field);
    // A negative index marks a field the packet lacks. Any field but GUID may be missing; its
    // column is then left out of the INSERT.
    if (index[0] < 0) {
        oErrorCount = 1;
        oMessage = u"推送记录缺少字段 GUID"_s;
        return;
    }
    RuleTransaction::save(ctx.store, oErrorCount, oMessage, [&] {
        for (int r = 0; r < delta->recordCount(); ++r) {
            // An edited or deleted row throws here, which ends the loop before any later row is
            // inserted.
            if (delta->status(r) != Status::Inserted)
                throw EDatabaseError(u"推送记录只能新增"_s);
            // The three lists grow together, so each mark lines up with its column and value. A
            // packet with just GUID and Msg gives (F_GUID, F_MSG) VALUES (?, ?).
            QStringList names;
            QStringList marks;
            QVariantList values;
            for (size_t i = 0; i < std::size(columns); ++i) {
                if (index[i] < 0)
                    continue;
                names << QString::fromUtf16(columns[i].column);
                marks << u"?"_s;
                values << storeValue(ctx.store.driver(), delta->value(r, index[i]),
                                     columns[i].type);
            }
            ctx.store.exec(u"INSERT INTO T_WECHATPUSHLOG ("_s + names.join(u", "_s)
                               + u") VALUES ("_s + marks.join(u", "_s) + u')',
                           values);
        }
    });
}

} // namespace
} // namespace wei_xin_push_rule

void registerWeiXinPushRule(RpcDispatcher& d)
{
    using namespace wei_xin_push_rule;
    // The station only queues; the sender of the queue is the server's own.
    ServerClass(d)
        .notSupported(TWeiXinPushRule::Save)
        .notSupported(TWeiXinPushRule::GetToBeSentMsg)
        .method(TWeiXinPushRule::SaveWeChatPushMsg, &SaveWeChatPushMsg)
        .notSupported(TWeiXinPushRule::GetToPushMsgByShopID)
        .notSupported(TWeiXinPushRule::GetMsgByShopIDAndDate);
}

/*
 * Connects the smart-room classes to three kinds of handler: a save template instantiated once per
 * table, reads that go through BillMarks::tableRows, and queries answered by srEmpty with a packet
 * of columns and no rows. The handlers share only the field descriptions that srEmpty collects
 * under its mutex. registerSmartRoomRule binds each method name to its handler or marks it as not
 * supported.
 */
#include "BillMarks.h"
#include "BillStore.h"
#include "Rules.h"

#include "core/ServerContext.h"
#include "methods/CaptureRuleMethods.h"
#include "methods/RFIDRuleMethods.h"
#include "methods/SmartExternalVoiceRuleMethods.h"
#include "methods/SmartListRuleMethods.h"
#include "methods/SmartMessageRuleMethods.h"
#include "methods/SoundRuleMethods.h"
#include "methods/SwitchRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/InList.h"
#include "store/Store.h"

#include "Exception.h"

#include <deque>
#include <mutex>

using namespace Qt::StringLiterals;

// The smart-room equipment's settings as the setup windows edit them (boxes, CAN modules,
// sounds, switches, the external voice programme), the technicians' messages read back, and
// the records this server keeps no copy of (the boxes' control log, the readers' position
// log, the monitoring centre's snapshots), answered empty in their layouts.
namespace smart_room_rule {
namespace {

// The tables the setup windows save, each its delta stored whole or not at all.
constexpr QStringView kSmartList = u"T_SMARTLIST";
constexpr QStringView kCanList = u"T_CANLIST";
constexpr QStringView kSound = u"T_SOUND";
constexpr QStringView kSoundSetUp = u"T_SOUNDSETUP";
constexpr QStringView kSwitch = u"T_KIVSWITCH";
constexpr QStringView kSwitchSetUp = u"T_SWITCHSETUP";
constexpr QStringView kExternalVoice = u"T_EXTERNALVOICE";

// The table is a template argument so that each instantiation is a plain function with the same
// signature, whose address method() can take. It is passed by reference because a QStringView has
// private members and so cannot itself be a template value, while a reference to a namespace-scope
// constant can.
template <const QStringView& Table>
void saveTable(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    DeltaSave::saveDelta(ctx.store, Table.toString(), aDelta, oErrorCount, oMessage);
}

// Rows of a layout this server holds none of.
OleVariant srEmpty(ServerContext& ctx, std::initializer_list<CatalogueField> aFields)
{
    // The list given to packetOf holds pointers, and the elements of the initializer list live no
    // longer than the call, so each field is copied here first. A deque is needed: push_back
    // leaves the addresses of earlier elements valid, which a growing vector would not.
    static std::mutex guard;
    static std::deque<CatalogueField> kept;
    QList<const CatalogueField*> list;
    // Held until the return value has been built, so one call's push_back never overlaps with
    // another call's, nor with packetOf following pointers into the deque.
    std::lock_guard lock(guard);
    for (const CatalogueField& f : aFields) {
        kept.push_back(f);
        list << &kept.back();
    }
    return OleVariant(packetOf(ctx.store.driver(), list, {}));
}

OleVariant GetAllCANList(ServerContext& ctx, const QString& aShopID)
{
    // The trimmed text is compared as one shop id: it is not split as a list, and an empty text
    // does not widen the query to all shops.
    return BillMarks::tableRows(ctx, u"T_CANLIST"_s, u"F_SHOPID = ?"_s, {aShopID.trimmed()},
                                u"F_AutoID"_s);
}

// The messages of the shop in a span, for the reservation window's reminders.
OleVariant GetDataByDateTime(ServerContext& ctx, const QString& AShopID,
                             const QString& AStartDateTime, const QString& AEndDateTime)
{
    // The flag tells dateBound which end of the span the text stands for: false for the start,
    // true for the end.
    const QDateTime from = BillStore::dateBound(AStartDateTime, false);
    const QDateTime to = BillStore::dateBound(AEndDateTime, true);
    QString where = u"F_SHOPID = ?"_s;
    QVariantList binds{AShopID.trimmed()};
    // An invalid bound leaves its condition out, so the span is open on that side; with neither
    // bound valid, the shop alone selects the rows. Each condition is added together with its
    // value, which keeps the question marks and the binds in the same order.
    if (from.isValid()) {
        where += u" AND F_DATETIME >= ?"_s;
        binds << from;
    }
    if (to.isValid()) {
        where += u" AND F_DATETIME <= ?"_s;
        binds << to;
    }
    return BillMarks::tableRows(ctx, u"T_SMARTMESSAGE"_s, where, binds, u"F_DATETIME"_s);
}

OleVariant GetDataByRoomIDAndDate(ServerContext& ctx, const QString& aShopID,
                                  const QString& aRoomID, const QString& aStartDate,
                                  const QString& aEndDate)
{
    using T = CatalogueFieldType;
    // The bounds are read but not filtered on, as the answer has no rows whatever the span, shop
    // or room.
    BillStore::dateBound(aStartDate, false);
    BillStore::dateBound(aEndDate, true);
    Q_UNUSED(aShopID);
    Q_UNUSED(aRoomID);
    return srEmpty(ctx, {{.name = u"F_ID"_s, .size = 20},
                         {.name = u"F_DATETIME"_s, .type = T::DateTime},
                         {.name = u"F_TYPE"_s, .size = 50},
                         {.name = u"F_Remark"_s, .size = 200},
                         {.name = u"F_RoomShowID"_s, .size = 10},
                         {.name = u"F_HandBrandShowID"_s, .size = 10},
                         {.name = u"F_WorkerShowID"_s, .size = 10},
                         {.name = u"F_RECEIVEID"_s, .size = 20},
                         {.name = u"F_CHECKOUTID"_s, .size = 20},
                         {.name = u"F_CONSUMEID"_s, .size = 20},
                         {.name = u"F_CONSUMEWORKERID"_s, .size = 20}});
}

// The answer is the same for every hand tag. F_DATETIME is laid out here by a size of 30, not with
// the DateTime type that GetDataByRoomIDAndDate gives its field of that name.
OleVariant GetRFIDLogByShopID(ServerContext& ctx, const QString& aHandBrandID)
{
    Q_UNUSED(aHandBrandID);
    return srEmpty(ctx, {{.name = u"F_ID"_s, .size = 20},
                         {.name = u"F_SHOPID"_s, .size = 10},
                         {.name = u"F_HANDBRANDSHOWID"_s, .size = 10},
                         {.name = u"F_SEAT"_s, .size = 50},
                         {.name = u"F_DATETIME"_s, .size = 30},
                         {.name = u"F_REMARK"_s, .size = 200}});
}

OleVariant GetCapturesByTime(ServerContext& ctx, TDateTime aStartTime, TDateTime aEndTime)
{
    using T = CatalogueFieldType;
    Q_UNUSED(aStartTime);
    Q_UNUSED(aEndTime);
    return srEmpty(ctx, {{.name = u"F_DateTime"_s, .type = T::DateTime},
                         {.name = u"F_Type"_s, .size = 50},
                         {.name = u"F_KeyID"_s, .size = 30}});
}

// The single field repeats the name and size of F_KeyID in GetCapturesByTime; keep the two alike
// when changing either.
OleVariant GetInfosByIDnType(ServerContext& ctx, const QString& aID, const QString& aType)
{
    Q_UNUSED(aID);
    Q_UNUSED(aType);
    return srEmpty(ctx, {{.name = u"F_KeyID"_s, .size = 30}});
}

} // namespace
} // namespace smart_room_rule

void registerSmartRoomRule(RpcDispatcher& d)
{
    using namespace smart_room_rule;
    // The template argument alone decides which table a delta goes to: Save writes T_SMARTLIST and
    // SaveCAN writes T_CANLIST through otherwise identical code.
    ServerClass(d)
        .method(TSmartListRule::Save, &saveTable<kSmartList>)
        .method(TSmartListRule::GetAllCANList, &GetAllCANList)
        .method(TSmartListRule::SaveCAN, &saveTable<kCanList>)
        .notSupported(TSmartListRule::GetByShopID);
    // The Save and GetSmartLogByWorkerAndDate methods of this class are bound in
    // registerSmartMessageRule, so its methods are spread over two registration functions.
    ServerClass(d)
        .method(TSmartMessageRule::GetDataByDateTime, &GetDataByDateTime)
        .method(TSmartMessageRule::GetDataByRoomIDAndDate, &GetDataByRoomIDAndDate)
        .notSupported(TSmartMessageRule::GetDataByWorkerID)
        .notSupported(TSmartMessageRule::GetDataCount)
        .notSupported(TSmartMessageRule::SaveSmartLog);
    ServerClass(d)
        .method(TSoundRule::Save, &saveTable<kSound>)
        .method(TSoundRule::SavePlaySound, &saveTable<kSoundSetUp>);
    ServerClass(d)
        .method(TSwitchRule::Save, &saveTable<kSwitch>)
        .method(TSwitchRule::SavePlaySwitch, &saveTable<kSwitchSetUp>)
        .notSupported(TSwitchRule::UpdateSwitchState);
    ServerClass(d).method(TSmartExternalVoiceRule::Save, &saveTable<kExternalVoice>);
    // Only the log query has a handler here, and it answers without rows; the saves are among the
    // methods marked not supported, so none of these RFID entries writes to the store.
    ServerClass(d)
        .method(TRFIDRule::GetRFIDLogByShopID, &GetRFIDLogByShopID)
        .notSupported(TRFIDRule::GetRFIDDriverByShopID)
        .notSupported(TRFIDRule::SaveRFIDDriverData)
        .notSupported(TRFIDRule::SaveRFIDLogData)
        .notSupported(TRFIDRule::GetHandBrandByShopID)
        .notSupported(TRFIDRule::SaveHandBrandData)
        .notSupported(TRFIDRule::GetHandbrandLastPoint)
        .notSupported(TRFIDRule::GetNotCheckoutReceiveIDByHandbrandID)
        .notSupported(TRFIDRule::SaveConsumeData);
    ServerClass(d)
        .method(TCaptureRule::GetCapturesByTime, &GetCapturesByTime)
        .method(TCaptureRule::GetInfosByIDnType, &GetInfosByIDnType);
}

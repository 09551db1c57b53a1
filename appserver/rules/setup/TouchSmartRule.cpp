// The touch terminals' and room consoles' settings per shop (T_TS_*). Rows of the empty
// shop are the defaults a new shop copies. The terminals' remote side is not known here:
// tables of the same layout in this database (KIV_TSREMOTE_*) stand in for it.

#include "BackOfficeReads.h"
#include "RuleTransaction.h"
#include "Rules.h"

#include "core/ServerContext.h"
#include "methods/TouchSmartRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/ShopArgument.h"
#include "store/Store.h"
#include "store/StoreSchema.h"

#include "Kiv.Logger.h"

using namespace Qt::StringLiterals;

namespace touch_smart_rule {
namespace {

// The rows of a shop ("" for the defaults).
OleVariant shopRows(ServerContext& ctx, const QString& table, const QString& shop,
                    const QString& orderBy)
{
    // COALESCE on both sides makes NULL and '' one shop. A default row stored with either is found
    // by an empty aShopID, while "01" matches only rows of "01". A plain equality would lose the
    // NULL rows, since NULL equals nothing in SQL.
    return BackOffice::ownTableRows(ctx, table, u"COALESCE(F_SHOPID, '') = COALESCE(?, '')"_s,
                                    {shop}, orderBy);
}

// One reader for the single-table getters. Each instantiation is a separate function with the
// plain signature the dispatcher registers. Method is a template argument so that readShop is told
// which call the shop argument belongs to.
template <auto& Method, const char16_t* Table, const char16_t* Order>
OleVariant read(ServerContext& ctx, const QString& aShopID)
{
    return shopRows(ctx, QString::fromUtf16(Table), readShop(Method, aShopID),
                    QString::fromUtf16(Order));
}

// Table names and sort orders are named arrays because a string literal cannot be a template
// argument, while an array with static storage can.
constexpr char16_t kGoodsCategory[] = u"T_TS_GOODSCATEGORY";
constexpr char16_t kGoodsDetail[] = u"T_TS_GOODSDETAIL";
constexpr char16_t kCardCategory[] = u"T_TS_CARDCATEGORY";
constexpr char16_t kCardDetail[] = u"T_TS_CARDDETAIL";
constexpr char16_t kCustomCode[] = u"T_TS_CUSTOMCODE";
constexpr char16_t kQrCode[] = u"T_TS_QRCODE";
constexpr char16_t kMode[] = u"T_TS_MODE";
// F_ID breaks ties: two rows with the same F_INDEX still come back in the same order on every
// read.
constexpr char16_t kByIndex[] = u"F_INDEX, F_ID";
constexpr char16_t kById[] = u"F_ID";
constexpr char16_t kByAddress[] = u"F_ADDRESS, F_QRCODETYPE";
constexpr char16_t kByModeIndex[] = u"F_INDEX";

// The shop argument is resolved once and used for both reads, so categories and details belong to
// the same shop. The reads are two separate statements, and no transaction is opened here around
// them.
void GetVAllGoodsCategoryDetailByShopID(ServerContext& ctx, const QString& aShopID,
                                        OleVariant& oGoodsCategoryData,
                                        OleVariant& oGoodsDetailData)
{
    const QString shop = readShop(TTouchSmartRule::GetVAllGoodsCategoryDetailByShopID, aShopID);
    oGoodsCategoryData =
        shopRows(ctx, QString::fromUtf16(kGoodsCategory), shop, u"F_INDEX, F_ID"_s);
    oGoodsDetailData = shopRows(ctx, QString::fromUtf16(kGoodsDetail), shop, u"F_INDEX, F_ID"_s);
}

// Both packets carry their fields even when the shop has no rows: the window opens both.
void GetAllCardCategoryDetailByShopID(ServerContext& ctx, const QString& aShopID,
                                      OleVariant& oCardCategoryData, OleVariant& oCardDetailData)
{
    const QString shop = readShop(TTouchSmartRule::GetAllCardCategoryDetailByShopID, aShopID);
    oCardCategoryData = shopRows(ctx, QString::fromUtf16(kCardCategory), shop, u"F_INDEX, F_ID"_s);
    // Details are sorted by F_POSITION here, whereas GetCardDetail returns rows of the same table
    // by F_ID.
    oCardDetailData = shopRows(ctx, QString::fromUtf16(kCardDetail), shop, u"F_POSITION, F_ID"_s);
}

OleVariant GetTSCState(ServerContext& ctx, const QString& pvAddress, const QString& pvShopID)
{
    // The binds follow the order of the question marks: the address first, then the shop. As in
    // shopRows, an empty shop also finds rows whose F_SHOPID is NULL.
    return BackOffice::ownTableRows(
        ctx, u"T_TS_TSCSTATE"_s, u"F_ADDRESS = ? AND COALESCE(F_SHOPID, '') = COALESCE(?, '')"_s,
        {pvAddress, readShop(TTouchSmartRule::GetTSCState, pvShopID)}, u"F_ADDRESS"_s);
}

// The deltas of one save, each table's in turn, in one transaction; a Null one is nothing.
bool save(ServerContext& ctx, const QString& place,
          const QList<std::pair<QString, OleVariant>>& deltas, QString& oMessage)
{
    // Cleared first, so that a text left in the caller's variable is not taken for the outcome of
    // this save.
    oMessage.clear();
    const bool saved = RuleTransaction::save(ctx.store, oMessage, [&] {
        // Tables are written in list order, and the callers put the categories before their
        // details. If the second delta fails, the first is undone with it. A packet that is absent
        // is skipped, so a station may send just one of the two.
        for (const auto& [table, data] : deltas)
            if (const auto delta = DeltaSave::packetIn(data))
                DeltaSave::applyDelta(ctx.store, table, *delta);
    });
    // The same text goes to the log and back to the station; place tells in the log which method
    // failed.
    if (!saved)
        TKivLogger::Log(SynLogLevel::sllError, place + u": "_s + oMessage);
    return saved;
}

bool SaveGoodsData(ServerContext& ctx, const OleVariant& aGoodsCategoryData,
                   const OleVariant& aGoodsDetailData, QString& oMessage)
{
    return save(ctx, u"TTouchSmartRule.SaveGoodsData"_s,
                {{QString::fromUtf16(kGoodsCategory), aGoodsCategoryData},
                 {QString::fromUtf16(kGoodsDetail), aGoodsDetailData}},
                oMessage);
}

bool SaveCardData(ServerContext& ctx, const OleVariant& aCardCategoryData,
                  const OleVariant& aCardDetailData, QString& oMessage)
{
    return save(ctx, u"TTouchSmartRule.SaveCardData"_s,
                {{QString::fromUtf16(kCardCategory), aCardCategoryData},
                 {QString::fromUtf16(kCardDetail), aCardDetailData}},
                oMessage);
}

// The save for methods that write a single table. Four methods share it, so the table name is
// added to the log text: a failed SaveQrCode is logged under "TTouchSmartRule.Save T_TS_QRCODE".
template <const char16_t* Table>
bool saveOne(ServerContext& ctx, const OleVariant& aData, QString& oMessage)
{
    return save(ctx, u"TTouchSmartRule.Save "_s + QString::fromUtf16(Table),
                {{QString::fromUtf16(Table), aData}}, oMessage);
}

constexpr char16_t kTscState[] = u"T_TS_TSCSTATE";

// The shop's rows of the tables copied from one side to the other, the other side's rows of
// the shop replaced, in one transaction; to: the remote side, else this one. Cleaning
// empties the remote side's rows of the shop.
bool copy(ServerContext& ctx, const RpcMethodInfo& method, const QString& aShopID,
          const QStringList& tables, bool toRemote, bool clean, QString& oMessage)
{
    oMessage.clear();
    // Resolved before the transaction opens and used for every table of the list, so one call
    // cannot mix shops.
    const QString shop = readShop(method, aShopID);
    return RuleTransaction::save(ctx.store, oMessage, [&] {
        for (const QString& table : tables) {
            // For T_TS_CUSTOMCODE an upload reads T_TS_CUSTOMCODE and writes
            // KIV_TSREMOTE_T_TS_CUSTOMCODE; a download swaps the two.
            const QString remote = u"KIV_TSREMOTE_"_s + table;
            const QString from = toRemote ? table : remote;
            const QString to = toRemote ? remote : table;
            // The delete must come before the insert, or old rows would stay beside the copied
            // ones. A source without rows for the shop therefore leaves the target without any.
            // With clean set the remote table is emptied whatever toRemote says. Table names
            // cannot be bound as parameters, so they are put into the text; they come from the
            // constant lists below, not from the station.
            ctx.store.exec(
                u"DELETE FROM %1 WHERE COALESCE(F_SHOPID, '') = ?"_s.arg(clean ? remote : to),
                {shop});
            if (clean)
                continue;
            // Columns are listed by name, so the copy does not depend on both tables having the
            // same column order. The schema is asked for the local name in both directions, and
            // the remote table needs every column listed there. A table added to the lists must be
            // known to StoreSchema, as the result is dereferenced at once.
            QStringList columns;
            for (const SchemaColumn& c : StoreSchema::table(table)->columns)
                columns << c.name;
            // %2 stands twice and is filled both times with the same list, so each column lands in
            // its namesake. Values are copied unchanged, keys and F_SHOPID included.
            ctx.store.exec(u"INSERT INTO %1 (%2) SELECT %2 FROM %3 WHERE COALESCE(F_SHOPID, '') "
                           u"= ?"_s.arg(to, columns.join(u", "_s), from),
                           {shop});
        }
    });
}

// These lists are template arguments by reference, so they need static storage; their contents are
// read when a copy runs, not when the template is instantiated.
const QStringList kCards = {u"T_TS_CARDCATEGORY"_s, u"T_TS_CARDDETAIL"_s};
const QStringList kCodes = {u"T_TS_CUSTOMCODE"_s};
const QStringList kGoods = {u"T_TS_GOODSCATEGORY"_s, u"T_TS_GOODSDETAIL"_s};

// Fixes the method, tables and direction at compile time, leaving the signature the dispatcher
// registers. The registrations below all pass false for Clean, as the Clean methods are registered
// as not supported.
template <auto& Method, const QStringList& Tables, bool ToRemote, bool Clean>
bool copyOf(ServerContext& ctx, const QString& aShopID, QString& oMessage)
{
    return copy(ctx, Method, aShopID, Tables, ToRemote, Clean, oMessage);
}

} // namespace
} // namespace touch_smart_rule

// Several method names share one query: GetGoodsDetailByShopID, GetGoodsDetailDataByShopID and
// GetVGoodsDetailDataByShopID read the same table in the same order and differ only in the method
// handed to readShop. A change to kGoodsDetail or kByIndex therefore reaches all three. In the
// copies, the first flag is the direction: true uploads, false downloads.
void registerTouchSmartRule(RpcDispatcher& d)
{
    using namespace touch_smart_rule;
    ServerClass(d)
        .method(TTouchSmartRule::GetGoodsCategoryByShopID,
                &read<TTouchSmartRule::GetGoodsCategoryByShopID, kGoodsCategory, kByIndex>)
        .method(TTouchSmartRule::GetGoodsDetailByShopID,
                &read<TTouchSmartRule::GetGoodsDetailByShopID, kGoodsDetail, kByIndex>)
        .method(TTouchSmartRule::GetCardCategoryByShopID,
                &read<TTouchSmartRule::GetCardCategoryByShopID, kCardCategory, kByIndex>)
        .method(TTouchSmartRule::GetCardDetail,
                &read<TTouchSmartRule::GetCardDetail, kCardDetail, kById>)
        .method(TTouchSmartRule::GetCustomCodesByShopID,
                &read<TTouchSmartRule::GetCustomCodesByShopID, kCustomCode, kById>)
        .method(TTouchSmartRule::GetVAllGoodsCategoryDetailByShopID,
                &GetVAllGoodsCategoryDetailByShopID)
        .method(TTouchSmartRule::GetGoodsCategoryDataByShopID,
                &read<TTouchSmartRule::GetGoodsCategoryDataByShopID, kGoodsCategory, kByIndex>)
        .method(TTouchSmartRule::GetGoodsDetailDataByShopID,
                &read<TTouchSmartRule::GetGoodsDetailDataByShopID, kGoodsDetail, kByIndex>)
        .method(TTouchSmartRule::GetVGoodsDetailDataByShopID,
                &read<TTouchSmartRule::GetVGoodsDetailDataByShopID, kGoodsDetail, kByIndex>)
        .method(TTouchSmartRule::GetAllCardCategoryDetailByShopID,
                &GetAllCardCategoryDetailByShopID)
        .method(TTouchSmartRule::SaveGoodsData, &SaveGoodsData)
        .method(TTouchSmartRule::SaveCardData, &SaveCardData)
        .method(TTouchSmartRule::SaveCustomCodeData, &saveOne<kCustomCode>)
        .method(TTouchSmartRule::UploadCardDataToRemote,
                &copyOf<TTouchSmartRule::UploadCardDataToRemote, kCards, true, false>)
        .method(TTouchSmartRule::DownloadCardDataToLocal,
                &copyOf<TTouchSmartRule::DownloadCardDataToLocal, kCards, false, false>)
        .method(TTouchSmartRule::UploadCustomCodeDataToRemote,
                &copyOf<TTouchSmartRule::UploadCustomCodeDataToRemote, kCodes, true, false>)
        .method(TTouchSmartRule::DownloadCustomCodeDataToLocal,
                &copyOf<TTouchSmartRule::DownloadCustomCodeDataToLocal, kCodes, false, false>)
        .method(TTouchSmartRule::UploadGoodsDataToRemote,
                &copyOf<TTouchSmartRule::UploadGoodsDataToRemote, kGoods, true, false>)
        .method(TTouchSmartRule::DownloadGoodsDataToLocal,
                &copyOf<TTouchSmartRule::DownloadGoodsDataToLocal, kGoods, false, false>)
        // No window empties the remote side, reads weather or the RC calls.
        .notSupported(TTouchSmartRule::CleanRemoteCardData)
        .notSupported(TTouchSmartRule::CleanRemoteCustomCodeData)
        .notSupported(TTouchSmartRule::CleanRemoteGoodsData)
        .notSupported(TTouchSmartRule::GetWeatherData)
        .notSupported(TTouchSmartRule::GetWeatherDataByDate)
        .notSupported(TTouchSmartRule::SaveWeatherData)
        .method(TTouchSmartRule::GetQrCode, &read<TTouchSmartRule::GetQrCode, kQrCode, kByAddress>)
        .method(TTouchSmartRule::SaveQrCode, &saveOne<kQrCode>)
        .method(TTouchSmartRule::GetTSCState, &GetTSCState)
        .method(TTouchSmartRule::SaveTSCState, &saveOne<kTscState>)
        .notSupported(TTouchSmartRule::UploadTSCStateDataToRemote)
        .notSupported(TTouchSmartRule::DownloadTSCStateDataToLocal)
        .method(TTouchSmartRule::GetModeList,
                &read<TTouchSmartRule::GetModeList, kMode, kByModeIndex>)
        .method(TTouchSmartRule::SaveMode, &saveOne<kMode>)
        .notSupported(TTouchSmartRule::GetQ7RCCallByShopID)
        .notSupported(TTouchSmartRule::SaveQ7RCCall);
}

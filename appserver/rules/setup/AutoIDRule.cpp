/*
 * Draws numbers from the counters in the server's store and shapes them into keys: plain integers,
 * zero-padded texts, or texts led by a shop. A table number becomes a counter name through
 * tableOf, a shop argument passes through readShop, and IdCounter::reserve takes the number.
 * Counters are told apart by name and shop, so methods that pass the same pair share one series.
 * registerAutoIDRule binds the functions to the dispatcher.
 */
#include "GroupNumber.h"
#include "RuleTransaction.h"
#include "Rules.h"

#include "core/ServerContext.h"
#include "methods/AutoIDRuleMethods.h"
#include "store/IdCounter.h"
#include "store/ShopArgument.h"

#include "DefineUnt.h"
#include "Exception.h"

using namespace Qt::StringLiterals;

namespace auto_id_rule {
namespace {

QString tableOf(int aTable)
{
    const QString name = tableNameOf(aTable);
    // Thrown before any counter is touched, since callers resolve the name before they reserve.
    if (name.isEmpty())
        throw EConvertError(u"无效的表编号: "_s + QString::number(aTable));
    return name;
}

QString digits(qint64 n, int width)
{
    // Pads with zeros on the left and never cuts: 42 at width 6 gives 000042, while 1234567 keeps
    // its seven digits.
    return u"%1"_s.arg(qlonglong(n), width, 10, QChar(u'0'));
}

QString shopKey(const QString& shopId, qint64 n, int width)
{
    const QString number = digits(n, width);
    // Shop S1 with number 42 at width 6 gives S1-000042; without a shop it is 000042 alone.
    return shopId.isEmpty() ? number : shopId + u'-' + number;
}

QString ofShop(ServerContext& ctx, const QString& counter, const QString& shopId, int width)
{
    return shopKey(shopId, IdCounter::reserve(ctx.store, counter, shopId, 1), width);
}

int GetNewAutoID(ServerContext& ctx, int aTable, int aCount)
{
    // The empty shop selects the table's shopless series, which GetNewStringID draws from too. The
    // answer is the last number of the block.
    const qint64 last = IdCounter::reserve(ctx.store, tableOf(aTable), QString(), aCount);
    // The counter runs in 64 bits but the answer is an int, so anything above 2147483647 is
    // refused instead of wrapping.
    if (last > std::numeric_limits<int>::max())
        throw EConvertError(u"自动编号超出范围: "_s + tableOf(aTable));
    return int(last);
}

QString GetNewStringID(ServerContext& ctx, int aTable, int aCount)
{
    const QString table = tableOf(aTable);
    return digits(IdCounter::reserve(ctx.store, table, QString(), aCount), keyDigitsOf(table));
}

// In the ten characters of F_JOINID, as the station writes it; a number that
// does not fit is refused and given back.
QString GetNewJoinID(ServerContext& ctx, const QString& pvShopID)
{
    const QString shop = readShop(TAutoIDRule::GetNewJoinID, pvShopID);
    return RuleTransaction::run(ctx.store,
                                [&] { return GroupNumber::drawWithin(ctx.store, shop); });
}

QString GetNewPayID(ServerContext& ctx, const QString& pvShopID)
{
    // PayID names a series of its own, not a table.
    return ofShop(ctx, u"PayID"_s, readShop(TAutoIDRule::GetNewPayID, pvShopID), 8);
}

int GetNewStringIDSByShop(ServerContext& ctx, int aTable, int aCount, int aType,
                          const QString& aShopID, QString& oFormat)
{
    const QString table = tableOf(aTable);
    const qint64 last = IdCounter::reserve(
        ctx.store, table, readShop(TAutoIDRule::GetNewStringIDSByShop, aShopID), aCount);
    if (last > std::numeric_limits<int>::max())
        throw EConvertError(u"自动编号超出范围: "_s + table);
    // Only the number is answered; the format tells the caller how to pad it. A key of 8 digits
    // gives %.8d, and the shop prefix is not part of it.
    oFormat = u"%.%1d"_s.arg(keyDigitsOf(table));
    return int(last);
}

// The one counter per table and shop serves both this and the block above, so
// keys made either way never meet.
QString stringIDByShop(ServerContext& ctx, int aTable, const QString& aShopID)
{
    const QString table = tableOf(aTable);
    return ofShop(ctx, table, aShopID, keyDigitsOf(table));
}

QString GetNewStringIDByShop(ServerContext& ctx, int aTable, const QString& aShopID)
{
    return stringIDByShop(ctx, aTable, readShop(TAutoIDRule::GetNewStringIDByShop, aShopID));
}

QString GetNewStringIDByShopRemote(ServerContext& ctx, int aTable, const QString& aShopID)
{
    // Differs from GetNewStringIDByShop only in the method whose shop argument is read; both draw
    // from the same counter.
    return stringIDByShop(ctx, aTable, readShop(TAutoIDRule::GetNewStringIDByShopRemote, aShopID));
}

QString GetNewPayListID(ServerContext& ctx, const QString& aShopID)
{
    return ofShop(ctx, u"PayListID"_s, readShop(TAutoIDRule::GetNewPayListID, aShopID), 8);
}

QString GetNewArchivesId(ServerContext& ctx, const QString& aShopID)
{
    // Six digits here, against eight for the two pay series.
    return ofShop(ctx, u"ArchivesID"_s, readShop(TAutoIDRule::GetNewArchivesId, aShopID), 6);
}

bool GetIsDataSnapMiddleWare(ServerContext& ctx)
{
    return ctx.isMiddleWare;
}

} // namespace
} // namespace auto_id_rule

void registerAutoIDRule(RpcDispatcher& d)
{
    using namespace auto_id_rule;
    ServerClass(d)
        .method(TAutoIDRule::GetNewAutoID, &GetNewAutoID)
        .method(TAutoIDRule::GetNewStringID, &GetNewStringID)
        .method(TAutoIDRule::GetNewJoinID, &GetNewJoinID)
        .method(TAutoIDRule::GetNewPayID, &GetNewPayID)
        .method(TAutoIDRule::GetNewStringIDSByShop, &GetNewStringIDSByShop)
        .method(TAutoIDRule::GetNewStringIDByShop, &GetNewStringIDByShop)
        .method(TAutoIDRule::GetNewStringIDByShopRemote, &GetNewStringIDByShopRemote)
        .method(TAutoIDRule::GetNewPayListID, &GetNewPayListID)
        .method(TAutoIDRule::GetNewArchivesId, &GetNewArchivesId)
        .notSupported(TAutoIDRule::ProcessAutoID)
        .notSupported(TAutoIDRule::ProcessAutoIDByDataSet)
        .notSupported(TAutoIDRule::ProcessAutoIDByDataSetByShop)
        .notSupported(TAutoIDRule::ProcessUpdateIndexByDataSet)
        .notSupported(TAutoIDRule::GetUpdateIndexs)
        .method(TAutoIDRule::GetIsDataSnapMiddleWare, &GetIsDataSnapMiddleWare);
}

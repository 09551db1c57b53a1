// TClientRule: finding and reading members. The other families of the class (records,
// holdings, statistics) live in ClientRecordRule.cpp, ClientHoldingRule.cpp and
// ClientReportRule.cpp; the reminder reads in AwokeReadRules.cpp. Selection rules:
// docs/server/members.md.

#include "MasterDataRule.h"
#include "MemberReads.h"
#include "Rules.h"

#include "core/ServerContext.h"
#include "methods/ClientRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/LayoutQuery.h"
#include "store/Store.h"

#include "Exception.h"
#include "dataset/DataPacket.h"
#include "dataset/DataTable.h"

#include <QSqlQuery>

#include <memory>

using namespace Qt::StringLiterals;

namespace client_rule {
namespace {

using namespace MemberReads;

OleVariant GetCancostmoneyByID(ServerContext& ctx, const QString& aID)
{
    static const CatalogueField fields[] = {
        {.name = u"F_ID"_s, .size = 20},
        {.name = u"F_NAME"_s, .size = 20},
        {.name = u"F_MOVETEL"_s, .size = 50},
        {.name = u"F_CANCOSTMONEY"_s,
         .type = CatalogueFieldType::Decimal,
         .precision = 9,
         .scale = 2},
    };
    const LayoutRows rows =
        LayoutQuery::select(ctx.store.database(), u"T_CLIENT"_s,
                            {&fields[0], &fields[1], &fields[2], &fields[3]}, u"F_ID = ?"_s, {aID});
    return OleVariant(packetOf(rows));
}

// The member as the receipt and its SMS read it; no row for an unknown member. No read
// answers the card password: the server checks it (CheckPassword).
OleVariant GetByID(ServerContext& ctx, const QString& aID)
{
    return withoutPasswords(layoutRows(ctx, u"cdsClient"_s, u"F_ID = ?"_s, {aID}));
}

OleVariant GetMemberByTimeByID(ServerContext& ctx, const QString& aID)
{
    const CatalogueDataSet& layout = LayoutQuery::layout(u"TCdsDSSM"_s, u"cdsMemberByTime"_s);
    return OleVariant(selectedPacket(ctx.store.database(), layout,
                                                   u"F_MEMBERID = ?"_s, {aID}, u"F_AUTOID"_s));
}

// The shop's members with the SMS month-fee service on.
OleVariant GetMonthFeeDataByShopID(ServerContext& ctx, const QString& aShopID)
{
    static const CatalogueField fields[] = {
        {.name = u"F_ID"_s, .size = 20},
        {.name = u"F_MOVETEL"_s, .size = 50},
        {.name = u"F_CANCOSTMONEY"_s,
         .type = CatalogueFieldType::Decimal,
         .precision = 9,
         .scale = 2},
        {.name = u"F_LASTMonthFeeDateTime"_s, .type = CatalogueFieldType::DateTime},
        {.name = u"F_ISSMSMONTHFEE"_s, .type = CatalogueFieldType::SmallInt},
        {.name = u"F_ISSMSAWOKE"_s, .type = CatalogueFieldType::SmallInt},
    };
    const LayoutRows rows = LayoutQuery::select(
        ctx.store.database(), u"T_CLIENT"_s,
        {&fields[0], &fields[1], &fields[2], &fields[3], &fields[4], &fields[5]},
        u"F_SHOPID = ? AND F_ISSMSMONTHFEE = 1"_s, {aShopID}, u"F_ID"_s);
    return OleVariant(packetOf(rows));
}

// The members whose card number is the typed text, or whose name, telephone, mobile or
// initials begin with it; the text matched literally, without regard to case. An empty
// text finds nobody. One indexed search per column, joined, so that SQLite keeps to its
// indexes whatever order the caller asks for.
QString lookupWhere(Store& store, const QString& aValue, QVariantList& ioBinds)
{
    if (aValue.trimmed().isEmpty())
        return u"1 = 0"_s;
    const QString op = like(store);
    const QString pattern = startsWith(aValue);
    QStringList searches{u"SELECT F_ID FROM T_CLIENT WHERE F_ID %1 ? ESCAPE '\\'"_s.arg(op)};
    ioBinds << exactly(aValue);
    for (const QString& column : {u"F_NAME"_s, u"F_TELEPHONE"_s, u"F_MOVETEL"_s, u"F_NAMEABC"_s}) {
        searches << u"SELECT F_ID FROM T_CLIENT WHERE %1 %2 ? ESCAPE '\\'"_s.arg(column, op);
        ioBinds << pattern;
    }
    return u"F_ID IN ("_s + searches.join(u" UNION "_s) + u")"_s;
}

OleVariant GetLocalByID(ServerContext& ctx, const QString& aID)
{
    return withoutPasswords(layoutRows(ctx, u"cdsClient"_s, u"F_ID = ?"_s, {aID}));
}

OleVariant GetByNamePhoneMoveTelNameABC(ServerContext& ctx, const QString& aValue)
{
    QVariantList binds;
    const QString where = lookupWhere(ctx.store, aValue, binds);
    return withoutPasswords(layoutRows(ctx, u"cdsClient"_s, where, binds, u"F_ID"_s));
}

OleVariant GetSMSByNamePhoneMoveTelNameABC(ServerContext& ctx, const QString& aValue,
                                           const QString& aShopID)
{
    QVariantList binds;
    QString where = lookupWhere(ctx.store, aValue, binds);
    where += u" AND "_s +
             shops(TClientRule::GetSMSByNamePhoneMoveTelNameABC, u"F_SHOPID"_s, aShopID, binds);
    return withoutPasswords(layoutRows(ctx, u"cdsClient"_s, where, binds, u"F_ID"_s));
}

// The rows of a member layout straight into their packet, the passwords' column emptied, as
// withoutPasswords() answers them from the rows read one by one: the members of a chain's shops
// are tens of thousands. A stored value beyond its field is read the other way, which widens
// the field.
OleVariant clientRuleStreamedView(ServerContext& ctx, const QString& aDataSet,
                                  const QString& aWhere, const QVariantList& aBinds,
                                  const QString& aOrderBy)
{
    std::shared_ptr<const DataPacket> packet;
    try {
        packet = layoutPacket(ctx.store.database(), LayoutQuery::layout(u"TCdsDSSM"_s, aDataSet),
                              aWhere, aBinds, aOrderBy)
                     .packet();
    } catch (const EDatabaseError&) {
        return withoutPasswords(layoutRows(ctx, aDataSet, aWhere, aBinds, aOrderBy));
    }
    const int password = packet ? packet->fieldIndex(u"F_PASSWORD") : -1;
    if (password < 0)
        return OleVariant(packet);
    auto table = std::make_shared<dataset::Table>(*packet->table());
    dataset::Column& column = table->columns[size_t(password)];
    for (int slot = 0; slot < table->slotCount(); ++slot)
        column.set(slot, dataset::Cell());
    return OleVariant(std::make_shared<const DataPacket>(packet->sharedFields(), std::move(table)));
}

OleVariant GetVByShopID(ServerContext& ctx, const QString& aShopID)
{
    QVariantList binds;
    const QString where = shops(TClientRule::GetVByShopID, u"F_SHOPID"_s, aShopID, binds);
    return shownToActor(ctx, clientRuleStreamedView(ctx, u"cdsVClient"_s, where, binds, u"F_ID"_s));
}

// Page rows: topCount rows (all when not above 0) after the first nextPageCount rows, in
// card-number order. The browser's lists answer what the acting user may see.
OleVariant GetVPageByShopID(ServerContext& ctx, int topCount, int nextPageCount,
                            const QString& aShopID, bool IsOnlyNormal)
{
    QVariantList binds;
    QString where = shops(TClientRule::GetVPageByShopID, u"F_SHOPID"_s, aShopID, binds);
    if (IsOnlyNormal) {
        where += u" AND F_STATE = ?"_s;
        binds << u"正常"_s;
    }
    QString order = u"F_ID"_s;
    if (topCount > 0) {
        order += u" LIMIT ? OFFSET ?"_s;
        binds << topCount << qMax(0, nextPageCount);
    }
    return shownToActor(ctx,
                        withoutPasswords(layoutRows(ctx, u"cdsVClient"_s, where, binds, order)));
}

OleVariant GetVByPhone(ServerContext& ctx, const QString& aPhone)
{
    if (aPhone.trimmed().isEmpty())
        return withoutPasswords(layoutRows(ctx, u"cdsVClient"_s, u"1 = 0"_s));
    return withoutPasswords(layoutRows(ctx, u"cdsVClient"_s, u"F_TELEPHONE = ? OR F_MOVETEL = ?"_s,
                                       {aPhone.trimmed(), aPhone.trimmed()}, u"F_ID"_s));
}

OleVariant GetVByIDNamePhoneMoveTelOtherShop(ServerContext& ctx, const QString& aValue,
                                             const QString& aShopID, bool IfShowOtherShop)
{
    QVariantList binds;
    QString where = lookupWhere(ctx.store, aValue, binds);
    if (!IfShowOtherShop)
        where += u" AND "_s + shops(TClientRule::GetVByIDNamePhoneMoveTelOtherShop, u"F_SHOPID"_s,
                                    aShopID, binds);
    return shownToActor(
        ctx, withoutPasswords(layoutRows(ctx, u"cdsVClient"_s, where, binds, u"F_ID"_s)));
}

// The station's own shop's members first.
OleVariant GetByNameByPhoneByMoveTelByNameABCOrderByShopId(ServerContext& ctx,
                                                           const QString& aValue,
                                                           const QString& aShopId)
{
    QVariantList binds;
    const QString where = lookupWhere(ctx.store, aValue, binds);
    binds << aShopId.trimmed();
    return withoutPasswords(layoutRows(ctx, u"cdsClient"_s, where, binds,
                                       u"CASE WHEN F_SHOPID = ? THEN 0 ELSE 1 END, F_ID"_s));
}

OleVariant GetVByID(ServerContext& ctx, const QString& aID)
{
    return withoutPasswords(layoutRows(ctx, u"cdsVClient"_s, u"F_ID = ?"_s, {aID}));
}

// The member with his card type's two price switches, which the member row only looks up
// on the station: the newer checkout's engine reads them from this answer.
OleVariant GetVProByID(ServerContext& ctx, const QString& aID)
{
    static const CatalogueField cardTypeFields[] = {
        {.name = u"F_ISVIPPRICE"_s, .type = CatalogueFieldType::Integer},
        {.name = u"F_IsVipPriceByNoCash"_s, .type = CatalogueFieldType::Integer},
    };
    LayoutRows rows = layoutRows(ctx, u"cdsClient"_s, u"F_ID = ?"_s, {aID});
    qsizetype cardType = -1;
    for (qsizetype i = 0; i < rows.fields.size(); ++i)
        if (rows.fields.at(i)->name == u"F_CARDTYPEID"_s)
            cardType = i;
    rows.fields << &cardTypeFields[0] << &cardTypeFields[1];
    for (QVariantList& row : rows.rows) {
        QVariant vip;
        QVariant vipByNoCash;
        if (cardType >= 0) {
            QSqlQuery q = ctx.store.exec(u"SELECT F_ISVIPPRICE, F_ISVIPPRICEBYNOCASH FROM "
                                         u"T_CARDTYPE WHERE F_ID = ?"_s,
                                         {row.at(cardType)});
            if (q.next()) {
                vip = q.value(0);
                vipByNoCash = q.value(1);
            }
        }
        row << vip << vipByNoCash;
    }
    return withoutPasswords(rows);
}

OleVariant GetClientIDsByShopID(ServerContext& ctx, const QString& aShopID)
{
    static const CatalogueField fields[] = {{.name = u"F_ID"_s, .size = 20}};
    QVariantList binds;
    const QString where = shops(TClientRule::GetClientIDsByShopID, u"F_SHOPID"_s, aShopID, binds);
    return packet(LayoutQuery::select(ctx.store.database(), u"T_CLIENT"_s, {&fields[0]}, where,
                                      binds, u"F_ID"_s));
}

} // namespace
} // namespace client_rule

void registerClientRule(RpcDispatcher& d)
{
    using namespace client_rule;
    ServerClass(d)
        .method(TClientRule::GetCancostmoneyByID, &GetCancostmoneyByID)
        .method(TClientRule::GetByID, &GetByID)
        .method(TClientRule::GetMemberByTimeByID, &GetMemberByTimeByID)
        .method(TClientRule::GetMonthFeeDataByShopID, &GetMonthFeeDataByShopID)
        .method(TClientRule::GetLocalByID, &GetLocalByID)
        .notSupported(TClientRule::GetAll)
        .method(TClientRule::GetByNamePhoneMoveTelNameABC, &GetByNamePhoneMoveTelNameABC)
        .method(TClientRule::GetSMSByNamePhoneMoveTelNameABC, &GetSMSByNamePhoneMoveTelNameABC)
        .method(TClientRule::GetVByShopID, &GetVByShopID)
        .method(TClientRule::GetVPageByShopID, &GetVPageByShopID)
        .method(TClientRule::GetVByPhone, &GetVByPhone)
        .notSupported(TClientRule::GetVByName)
        .notSupported(TClientRule::GetByNamePhoneMoveTel)
        .notSupported(TClientRule::GetVByIDNamePhoneMoveTel)
        .method(TClientRule::GetVByIDNamePhoneMoveTelOtherShop, &GetVByIDNamePhoneMoveTelOtherShop)
        .method(TClientRule::GetByNameByPhoneByMoveTelByNameABCOrderByShopId,
                &GetByNameByPhoneByMoveTelByNameABCOrderByShopId)
        .notSupported(TClientRule::GetWithID)
        .method(TClientRule::GetVByID, &GetVByID)
        .method(TClientRule::GetVProByID, &GetVProByID)
        .method(TClientRule::GetClientIDsByShopID, &GetClientIDsByShopID)
        .notSupported(TClientRule::GetHairmass)
        .notSupported(TClientRule::GetAnaphylaxis)
        .notSupported(TClientRule::ClientAnaphylaxis);
    registerClientRecordRule(d);
    registerClientHoldingRule(d);
    registerClientReportRule(d);
}

// TClientRule: a member's holdings (items by count and count cards), spendable money and
// points. Rules: docs/server/members.md.

#include "MemberReads.h"
#include "RuleTransaction.h"
#include "Rules.h"

#include "core/ServerContext.h"
#include "methods/ClientRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/QueryPacket.h"
#include "store/Store.h"

#include "BillStore.h"
#include "Exception.h"

using namespace Qt::StringLiterals;

namespace client_holding_rule {
namespace {

using namespace MemberReads;
using T = CatalogueFieldType;

// Reads every member's holdings with no shop or count filter, so used-up rows come back too. The
// two empty arguments stand where the other reads pass a condition and its binds. Ordering by
// member first keeps one member's rows together.
OleVariant GetVMemberByTimeAll(ServerContext& ctx)
{
    return packet(layoutRows(ctx, u"cdsVMemberByTime"_s, {}, {}, u"F_MEMBERID, F_AUTOID"_s));
}

// The holding rows a bill pays from: the quoted list of their ids (the bill lines'
// F_TIMEMEMBERID), matched against the row id and the row number alike.
OleVariant GetMemberByTimeByIDs(ServerContext& ctx, const QString& aIDs)
{
    // One bind list serves all three IN groups of the query. The placeholders are positional, so
    // the marks calls must run in the order in which %1, %2 and %3 stand in the condition: ids,
    // numbers, then ids again as member numbers.
    QVariantList binds;
    const QStringList ids = BillStore::idList(aIDs);
    const QString text = BillStore::marks(ids, binds);
    QStringList numbers;
    for (const QString& id : ids) {
        // Only ids that read as a 32-bit integer are compared with the row number. From A7 and 12,
        // both go into the first and third groups, but only 12 into the second. toInt is just the
        // test: the text itself is kept and bound.
        bool isNumber = false;
        id.toInt(&isNumber);
        if (isNumber)
            numbers << id;
    }
    const QString numberMarks = BillStore::marks(numbers, binds);
    // The checkout names the cards' owners (its lines' F_TIMEMEMBERID): their cards too.
    const QString memberMarks = BillStore::marks(ids, binds);
    // F_AUTOID is cast to text so that it compares with the ids as strings; an id written 0012
    // therefore does not match row number 12. The three tests are joined by OR in one select, so a
    // row that meets several of them still comes back once.
    return packet(layoutRows(ctx, u"cdsMemberByTime"_s,
                             u"F_ID IN (%1) OR CAST(F_AUTOID AS VARCHAR(20)) IN (%2) OR "
                             u"F_MEMBERID IN (%3)"_s.arg(text, numberMarks, memberMarks),
                             binds, u"F_AUTOID"_s));
}

OleVariant GetVMemberByTimeByID(ServerContext& ctx, const QString& aID)
{
    return packet(layoutRows(ctx, u"cdsVMemberByTime"_s, u"F_MEMBERID = ?"_s, {aID.trimmed()},
                             u"F_AUTOID"_s));
}

// Holdings of the members of the selected shops; without IsAll only those with at least
// one count left.
OleVariant GetVMenberByTimeDataByShopID(ServerContext& ctx, const QString& aShopID, bool IsAll)
{
    QVariantList binds;
    // The shop is the one on the member's own record, not one stored with the holding. The shop
    // binds go in first because this part of the condition stands first.
    QString where =
        u"m.F_MEMBERID IN (SELECT F_ID FROM T_CLIENT WHERE "_s +
        shops(TClientRule::GetVMenberByTimeDataByShopID, u"F_SHOPID"_s, aShopID, binds) + u")"_s;
    // F_AMOUNT has two decimals, so the limit of 1 drops a remainder of 0.50 as well as zero. With
    // IsAll both stay in. This bind must follow the shop binds, as its placeholder does in the
    // text.
    if (!IsAll) {
        where += u" AND m.F_AMOUNT >= ?"_s;
        binds << ctx.store.driver().moneyValue(Currency(1));
    }
    // The balance browser's columns: the item as the holdings view shows it, with its member
    // (number, name, shop, contacts) and his card type.
    static const CatalogueField fields[] = {
        queryTyped(u"F_AUTOID", T::Integer),
        queryText(u"F_MEMBERID", 20),
        queryText(u"F_GOODSID", 30),
        queryText(u"F_GOODSABC", 100),
        queryText(u"F_GOODSNAME", 100),
        queryText(u"F_STATE", 10),
        queryTyped(u"F_PRICE", T::Decimal, 9, 2),
        queryTyped(u"F_AMOUNT", T::Decimal, 9, 2),
        queryText(u"F_REMARK", 250),
        queryText(u"F_TRANSMITGROUP", 20),
        queryText(u"F_COSTTYPE", 10),
        queryTyped(u"F_CANREBATE", T::SmallInt),
        queryText(u"F_GOODSTYPENAME", 20),
        queryTyped(u"F_COST", T::Decimal, 9, 2),
        queryTyped(u"F_ISSTORAGE", T::SmallInt),
        queryTyped(u"F_CLIENTAUTOID", T::Integer),
        queryText(u"F_CLIENTID", 20),
        queryText(u"F_CLIENTNAME", 20),
        queryText(u"F_SHOPID", 10),
        queryText(u"F_TELEPHONE", 30),
        queryText(u"F_MOVETEL", 50),
        queryText(u"F_CARDTYPENAME", 20),
    };
    // The select list and the fields array pair up by position, not by name: c.F_ID fills
    // F_CLIENTID and t.F_NAME fills F_CARDTYPENAME. Add, remove or move a column in both places
    // together. The left join on the card type keeps holdings of members who have none.
    return shownToActor(
        ctx, queryPacket(ctx.store, fields,
                         u"SELECT m.F_AUTOID, m.F_MEMBERID, m.F_GOODSID, m.F_GOODSABC, "
                         u"m.F_GOODSNAME, m.F_STATE, m.F_PRICE, m.F_AMOUNT, m.F_REMARK, "
                         u"m.F_TRANSMITGROUP, m.F_COSTTYPE, m.F_CANREBATE, m.F_GOODSTYPENAME, "
                         u"m.F_COST, m.F_ISSTORAGE, c.F_AUTOID, c.F_ID, c.F_NAME, c.F_SHOPID, "
                         u"c.F_TELEPHONE, c.F_MOVETEL, t.F_NAME FROM V_MEMBERBYTIME m "
                         u"LEFT JOIN T_CLIENT c ON c.F_ID = m.F_MEMBERID "
                         u"LEFT JOIN T_CARDTYPE t ON t.F_ID = c.F_CARDTYPEID WHERE "_s +
                             where + u" ORDER BY m.F_MEMBERID, m.F_AUTOID"_s,
                         binds));
}

// Count cards with the member's, service's and worker's names.
OleVariant memberAmounts(ServerContext& ctx, const QString& aWhere, const QVariantList& aBinds)
{
    static const CatalogueField fields[] = {
        queryTyped(u"F_AUTOID", T::Integer),
        queryText(u"F_MEMBERID", 20),
        queryText(u"F_GOODSID", 30),
        queryTyped(u"F_AMOUNT", T::Decimal, 9, 2),
        queryText(u"F_REMARK", 250),
        queryText(u"F_WORKERID", 10),
        queryText(u"F_NAME", 20),
        queryText(u"F_GOODSNAME", 100),
        queryText(u"F_WORKERNAME", 20),
    };
    // aWhere is pasted into the SQL as it stands, so callers pass fixed text there and put values
    // in aBinds. The condition may use the aliases a, c, g and w. The left joins keep a count card
    // whose member, service or worker is not found, with that name null. The three F_NAME columns
    // are told apart by their position alone.
    return queryPacket(ctx.store, fields,
                       u"SELECT a.F_AUTOID, a.F_MEMBERID, a.F_GOODSID, a.F_AMOUNT, a.F_REMARK, "
                       u"a.F_WORKERID, c.F_NAME, g.F_NAME, w.F_NAME FROM T_MEMBERAMOUNT a "
                       u"LEFT JOIN T_CLIENT c ON c.F_ID = a.F_MEMBERID "
                       u"LEFT JOIN T_GOODS g ON g.F_ID = a.F_GOODSID "
                       u"LEFT JOIN T_WORKER w ON w.F_ID = a.F_WORKERID WHERE "_s +
                           aWhere + u" ORDER BY a.F_MEMBERID, a.F_AUTOID"_s,
                       aBinds);
}

OleVariant GetVMemberAmount(ServerContext& ctx)
{
    // The helper always writes WHERE, so reading all cards needs a condition that is true for each
    // row.
    return memberAmounts(ctx, u"1 = 1"_s, {});
}

OleVariant GetVMemberAmountByID(ServerContext& ctx, const QString& aID)
{
    return memberAmounts(ctx, u"a.F_MEMBERID = ?"_s, {aID.trimmed()});
}

OleVariant GetMemberAmountByID(ServerContext& ctx, const QString& aID)
{
    // Reads the table's own rows, without the names that memberAmounts joins in.
    return packet(
        tableRows(ctx, u"T_MEMBERAMOUNT"_s, u"F_MEMBERID = ?"_s, {aID.trimmed()}, u"F_AUTOID"_s));
}

// Count cards used up: no count and no log of their own left to keep.
bool DeleteMemberAmountIsZero(ServerContext& ctx, QString& oMessage)
{
    return RuleTransaction::save(ctx.store, oMessage, [&] {
        // Covers the cards of all members at once. Only an exact zero matches: a card with 0.50
        // left, a negative count or a null count stays.
        ctx.store.exec(u"DELETE FROM T_MEMBERAMOUNT WHERE F_AMOUNT = 0"_s);
    });
}

} // namespace
} // namespace client_holding_rule

void registerClientHoldingRule(RpcDispatcher& d)
{
    using namespace client_holding_rule;
    // The handlers sit in an unnamed namespace, so other source files reach them only through this
    // registration. A new getter needs its own line here. Four TClientRule methods are registered
    // as not supported and have no handler.
    ServerClass(d)
        .method(TClientRule::GetVMemberByTimeAll, &GetVMemberByTimeAll)
        .method(TClientRule::GetMemberByTimeByIDs, &GetMemberByTimeByIDs)
        .notSupported(TClientRule::GetMemberByTimeByCheckOutID)
        .method(TClientRule::GetVMemberByTimeByID, &GetVMemberByTimeByID)
        .method(TClientRule::GetVMenberByTimeDataByShopID, &GetVMenberByTimeDataByShopID)
        .method(TClientRule::GetVMemberAmount, &GetVMemberAmount)
        .method(TClientRule::GetVMemberAmountByID, &GetVMemberAmountByID)
        .method(TClientRule::GetMemberAmountByID, &GetMemberAmountByID)
        .method(TClientRule::DeleteMemberAmountIsZero, &DeleteMemberAmountIsZero)
        .notSupported(TClientRule::GetClientCanCostMoneyByID)
        .notSupported(TClientRule::GetCanCostMoneyInfo)
        .notSupported(TClientRule::GetCanCostMoneyTotalInfo);
}

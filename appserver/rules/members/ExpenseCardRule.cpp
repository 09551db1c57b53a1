// TExpenseCardRule: consumption cards, their log and the member-list reads; the bookings
// and checkouts are in ExpenseCardBillRule.cpp. The rules are written down in
// docs/server/members.md.

#include "BillMarks.h"
#include "BillStore.h"
#include "ExpenseCards.h"
#include "MemberReads.h"
#include "MoneySets.h"
#include "RuleTransaction.h"
#include "Rules.h"

#include "core/ServerContext.h"
#include "methods/ExpenseCardRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/IdCounter.h"
#include "store/InList.h"
#include "store/LayoutQuery.h"
#include "store/MoneySave.h"
#include "store/QueryPacket.h"
#include "store/Store.h"

#include "DateTime.h"
#include "Exception.h"
#include "Kiv.Logger.h"
#include "dataset/ClientDataSet.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace expense_card_rule {
namespace {

using namespace ExpenseCards;
using T = CatalogueFieldType;

QString firstText(ServerContext& ctx, const QString& sql, const QVariantList& binds)
{
    QSqlQuery q = ctx.store.exec(sql, binds);
    return q.next() ? q.value(0).toString() : QString();
}

// ---- look-ups ----

OleVariant GetByID(ServerContext& ctx, const QString& aID)
{
    return cardRows(ctx, u"F_ID = ?"_s, {aID.trimmed()});
}

OleVariant GetByCardID(ServerContext& ctx, const QString& aCardID)
{
    return cardRows(ctx, u"F_CARDID = ?"_s, {aCardID.trimmed()});
}

OleVariant GetByUniqueCode(ServerContext& ctx, const QString& aUniqueCode)
{
    const QString code = aUniqueCode.trimmed();
    return cardRows(ctx, u"F_UniqueCode = ? AND F_UniqueCode <> ''"_s, {code});
}

// The hub's card list: the card rows with their group, the master's number on its slaves
// and on itself (a master's F_MasterCARDID is its own number), and a slave's limits.
OleVariant cardListRows(ServerContext& ctx, const QString& where, const QVariantList& binds)
{
    using T = CatalogueFieldType;
    static const CatalogueField fields[] = {
        queryText(u"F_ID", 20),
        queryText(u"F_CARDID", 20),
        queryText(u"F_INTERNALCARDID", 20),
        queryText(u"F_MOVETEL", 50),
        queryText(u"F_NAME", 20),
        queryText(u"F_TYPE", 10),
        queryTyped(u"F_CANCOSTMONEY", T::Decimal, 15, 2),
        queryTyped(u"F_CURRENTUSEDMONEY", T::Decimal, 15, 2),
        queryTyped(u"F_SUPPLEMENTTOTALMONEY", T::Decimal, 15, 2),
        queryText(u"F_STATE", 10),
        queryText(u"F_REMARK", 250),
        queryText(u"F_SHOPID", 10),
        queryTyped(u"F_IsAvaliable", T::Integer),
        queryTyped(u"F_Version", T::Integer),
        queryText(u"F_UniqueCode", 50),
        queryTyped(u"F_MoneyIn", T::Decimal, 15, 2),
        queryTyped(u"F_MoneyOut", T::Decimal, 15, 2),
        queryText(u"F_MasterCARDID", 20),
        queryTyped(u"F_LimitMoney", T::Integer), // a whole number, 999999: none
        queryTyped(u"F_LimitDateTime", T::DateTime),
        // The expiry again, which the hub shows as the minutes left.
        queryTyped(u"F_CloneLimitDateTime", T::DateTime),
        // Who changed the card last and when: its latest card log row.
        queryText(u"F_UserID", 20),
        queryTyped(u"F_DATETIME", T::DateTime),
    };
    return queryPacket(
        ctx.store, fields,
        u"SELECT c.F_ID, c.F_CARDID, c.F_INTERNALCARDID, c.F_MOVETEL, c.F_NAME, c.F_TYPE, "
        u"c.F_CANCOSTMONEY, c.F_CURRENTUSEDMONEY, c.F_SUPPLEMENTTOTALMONEY, c.F_STATE, "
        u"c.F_REMARK, c.F_SHOPID, c.F_IsAvaliable, c.F_Version, c.F_UniqueCode, c.F_MoneyIn, "
        u"c.F_MoneyOut, COALESCE(r.F_MasterCARDID, m.F_MasterCARDID), r.F_LimitMoney, "
        u"r.F_LimitDateTime, r.F_LimitDateTime, g.F_UserID, g.F_DATETIME FROM T_EXPENSECARD c "
        u"LEFT JOIN T_EXPENSECARDLOG g ON g.F_ID = (SELECT l.F_ID FROM T_EXPENSECARDLOG l WHERE "
        u"l.F_ExpenseCardID = c.F_CARDID ORDER BY l.F_DATETIME DESC, l.F_ID DESC LIMIT 1) LEFT "
        u"JOIN "
        u"T_MASTERSLAVERELATION r ON "
        u"r.F_SlaveCARDID = c.F_CARDID LEFT JOIN (SELECT DISTINCT F_MasterCARDID FROM "
        u"T_MASTERSLAVERELATION) m ON m.F_MasterCARDID = c.F_CARDID WHERE "_s +
            where + u" ORDER BY c.F_CARDID, c.F_ID"_s,
        binds);
}

OleVariant GetVByCardIDAndState(ServerContext& ctx, const QString& aCardID, const QString& aState)
{
    return cardListRows(ctx, u"c.F_CARDID = ? AND c.F_STATE = ?"_s,
                        {aCardID.trimmed(), aState.trimmed()});
}

// The card number a station sends (F_CARDID), not the row's record id.
QString GetUniqueCodeByCardID(ServerContext& ctx, const QString& aCardID)
{
    const std::optional<Card> c = card(ctx.store, aCardID);
    return c ? c->uniqueCode : QString();
}

QString GetCardIDByInternalCardID(ServerContext& ctx, const QString& aInternalCardID)
{
    if (aInternalCardID.trimmed().isEmpty())
        return QString();
    return firstText(
        ctx, u"SELECT F_CARDID FROM T_EXPENSECARD WHERE F_INTERNALCARDID = ? ORDER BY F_ID"_s,
        {aInternalCardID.trimmed()});
}

bool CheckIsExpenseCardByCardId(ServerContext& ctx, const QString& pvCardId)
{
    const std::optional<Card> c = card(ctx.store, pvCardId);
    return c && c->type != kMemberType;
}

// A slave card is paid by its master; any other card is its own master. An unknown card has
// none, so two bills with unknown cards never pass for one card's bills.
QString GetMasterCardIdByCardId(ServerContext& ctx, const QString& pvCardId)
{
    const QString number = pvCardId.trimmed();
    if (number.isEmpty())
        return QString();
    const std::optional<Relation> r = relationOfSlave(ctx.store, number);
    if (r && !r->master.isEmpty())
        return r->master;
    const std::optional<Card> c = card(ctx.store, number);
    return c ? c->number : QString();
}

QString GetMasterCardIdByHandBeandId(ServerContext& ctx, const QString& pvHandBeandId)
{
    return GetMasterCardIdByCardId(
        ctx, firstText(ctx, u"SELECT F_BindExpenseCardID FROM T_HANDBRAND WHERE F_ID = ?"_s,
                       {pvHandBeandId}));
}

// A member-type card stands for the member whose id is the card number.
OleVariant GetClientByCardId(ServerContext& ctx, const QString& pvCardId, int& oErrorCount)
{
    const QString member =
        firstText(ctx, u"SELECT F_CARDID FROM T_EXPENSECARD WHERE F_CARDID = ? AND F_TYPE = ?"_s,
                  {pvCardId.trimmed(), kMemberType});
    const CatalogueDataSet& layout = LayoutQuery::layout(u"TCdsDSSM"_s, u"cdsClient"_s);
    const LayoutRows rows = LayoutQuery::select(ctx.store.database(), layout, u"F_ID = ?"_s,
                                                {member.isEmpty() ? QVariant() : member});
    oErrorCount = rows.rows.isEmpty() ? 1 : 0;
    return OleVariant(packetOf(rows));
}

// The card as its holder sees it: a slave card shows what it may spend of its master's
// balance, and says in its name that it is a slave ("子卡").
OleVariant GetExpenseCardInfoByCardID(ServerContext& ctx, const QString& pvCardId)
{
    TClientDataSet rows;
    rows.SetData(GetByCardID(ctx, pvCardId));
    const QString number = pvCardId.trimmed();
    const std::optional<Relation> r = relationOfSlave(ctx.store, number);
    if (rows.RecordCount() == 0 || !r)
        return rows.Data();
    const std::optional<Card> master = card(ctx.store, r->master);
    rows.First();
    rows.Edit();
    rows.FieldByName(u"F_NAME")->SetAsString(
        QString(rows.FieldByName(u"F_NAME")->AsString() + u"(子卡)"_s).left(20));
    if (master)
        rows.FieldByName(u"F_CANCOSTMONEY")->SetAsCurrency(master->canCost);
    rows.Post();
    rows.MergeChangeLog();
    return rows.Data();
}

// ---- cards and the card log ----

// A card's money changes only by a recharge, a booking, a checkout or a transfer, each of
// which logs it; the card edit window changes what the card says, and a new card starts
// empty. Its hidden hand tag lets the card be scanned like a hand tag.
void Save(ServerContext& ctx, const OleVariant& aDelta, const OleVariant& aHandBrandDelta,
          int& oErrorCount, QString& oMessage)
{
    QStringList numbers;
    QStringList inner;
    try {
        for (const PacketRow& row : rowsOf(aDelta)) {
            if (!textOf(row, u"F_CARDID"_s).isEmpty())
                numbers << textOf(row, u"F_CARDID"_s);
            if (!textOf(row, u"F_INTERNALCARDID"_s).isEmpty())
                inner << textOf(row, u"F_INTERNALCARDID"_s);
        }
    } catch (const std::exception& e) {
        oErrorCount = 1;
        oMessage = exceptionMessage(e);
        return;
    }
    MoneySave::Options options;
    options.check = [numbers, inner](Store& store, const MoneySave::Applied& applied) {
        for (const MoneySave::BalanceChange& c : applied.changes) {
            if (c.table == u"T_EXPENSECARD"_s)
                throw EDatabaseError(u"消费卡[%1]的金额只能通过充值、消费或转账改变"_s.arg(c.key));
        }
        for (const QString& number : numbers) {
            QSqlQuery q =
                store.exec(u"SELECT COUNT(*) FROM T_EXPENSECARD WHERE F_CARDID = ?"_s, {number});
            if (q.next() && q.value(0).toInt() > 1)
                throw EDatabaseError(u"消费卡[%1]已经存在"_s.arg(number));
        }
        // A reader's inner number names one card: a second card with it would be found in
        // place of the first at the till.
        for (const QString& code : inner) {
            QSqlQuery q = store.exec(
                u"SELECT COUNT(*) FROM T_EXPENSECARD WHERE F_INTERNALCARDID = ?"_s, {code});
            if (q.next() && q.value(0).toInt() > 1)
                throw EDatabaseError(u"消费卡内码[%1]已经存在"_s.arg(code));
        }
    };
    const MoneySave::Result r =
        MoneySave::save(ctx.store,
                        QList<DeltaSave::ChangeSetRow>{{u"T_EXPENSECARD"_s, aDelta},
                                                       {u"T_HANDBRAND"_s, aHandBrandDelta}},
                        options);
    oErrorCount = r.errorCount;
    oMessage = r.message;
}

// Entries of the card log: appended only, and a row that names amounts must belong to a
// balance change of the same set, which this one has not (money moves log themselves).
void SaveLog(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    const MoneySave::Result r =
        MoneySave::save(ctx.store, QList<DeltaSave::ChangeSetRow>{{u"T_EXPENSECARDLOG"_s, aDelta}});
    oErrorCount = r.errorCount;
    oMessage = r.message;
}

// "F_DATETIME >= ? AND ..." for a period as the stations send it; an empty side is open.
QString period(Store& store, const QString& column, const QString& aStart, const QString& aEnd,
               QVariantList& ioBinds)
{
    QStringList parts{u"1 = 1"_s};
    if (!aStart.trimmed().isEmpty()) {
        parts << column + u" >= ?"_s;
        ioBinds << MemberReads::at(store, aStart, false);
    }
    if (!aEnd.trimmed().isEmpty()) {
        parts << column + u" <= ?"_s;
        ioBinds << MemberReads::at(store, aEnd, true);
    }
    return parts.join(u" AND "_s);
}

OleVariant GetLogByTime(ServerContext& ctx, const QString& aStartDateTime,
                        const QString& aEndDateTime, const QString& aShopID)
{
    QVariantList binds;
    QString where = period(ctx.store, u"F_DATETIME"_s, aStartDateTime, aEndDateTime, binds);
    where += u" AND "_s +
             MemberReads::shops(TExpenseCardRule::GetLogByTime, u"F_SHOPID"_s, aShopID, binds);
    return OleVariant(packetOf(
        MemberReads::layoutRows(ctx, u"cdsExpenseCardLog"_s, where, binds, u"F_DATETIME, F_ID"_s)));
}

OleVariant GetVAllByState(ServerContext& ctx, const QString& aShopID, const QString& aState)
{
    QVariantList binds;
    const QString shops =
        MemberReads::shops(TExpenseCardRule::GetVAllByState, u"c.F_SHOPID"_s, aShopID, binds);
    binds << aState.trimmed();
    return cardListRows(ctx, shops + u" AND c.F_STATE = ?"_s, binds);
}

// ---- member-list reads ----

OleVariant GetVByShopID(ServerContext& ctx, const QString& aShopID)
{
    QVariantList binds;
    return cardRows(
        ctx, MemberReads::shops(TExpenseCardRule::GetVByShopID, u"F_SHOPID"_s, aShopID, binds),
        binds);
}

// One page of the shop's cards in card-number order: topCount rows after the
// nextPageCount already shown.
OleVariant GetVPageByShopID(ServerContext& ctx, int topCount, int nextPageCount,
                            const QString& aShopID, bool IsOnlyNormal)
{
    QVariantList binds;
    QString where =
        MemberReads::shops(TExpenseCardRule::GetVPageByShopID, u"F_SHOPID"_s, aShopID, binds);
    if (IsOnlyNormal) {
        where += u" AND F_STATE = ?"_s;
        binds << kUsable;
    }
    binds << std::clamp(topCount, 0, 100000) << std::max(nextPageCount, 0);
    return cardRows(ctx, where, binds, u"F_CARDID, F_ID LIMIT ? OFFSET ?"_s);
}

OleVariant GetVTotalDataByShopID(ServerContext& ctx, const QString& aShopID)
{
    static const CatalogueField fields[] = {
        queryTyped(u"F_COUNT", T::Integer),
        queryTyped(u"F_CANCOSTMONEY", T::Decimal, 15, 2),
        queryTyped(u"F_SUPPLEMENTTOTALMONEY", T::Decimal, 15, 2),
        queryTyped(u"F_MoneyIn", T::Decimal, 15, 2),
        queryTyped(u"F_MoneyOut", T::Decimal, 15, 2),
    };
    QVariantList binds;
    const QString shops =
        MemberReads::shops(TExpenseCardRule::GetVTotalDataByShopID, u"F_SHOPID"_s, aShopID, binds);
    return queryPacket(ctx.store, fields,
                       u"SELECT COUNT(*), COALESCE(SUM(F_CANCOSTMONEY), 0), "
                       u"COALESCE(SUM(F_SUPPLEMENTTOTALMONEY), 0), COALESCE(SUM(F_MoneyIn), 0), "
                       u"COALESCE(SUM(F_MoneyOut), 0) FROM T_EXPENSECARD WHERE "_s +
                           shops,
                       binds);
}

// The cards whose number, name or mobile holds the text, in the shops unless other shops are
// allowed; aPrefix names the card table in the query ("c." or none).
QString cardsMatching(ServerContext& ctx, const QString& aValue, const ShopChoice& aShops,
                      bool otherShops, const QString& aPrefix, QVariantList& ioBinds)
{
    const QString like = MemberReads::like(ctx.store);
    const QString pattern = MemberReads::contains(aValue.trimmed());
    QString where = u"(%2F_CARDID %1 ? ESCAPE '\\' OR %2F_NAME %1 ? ESCAPE '\\' OR %2F_MOVETEL "
                    u"%1 ? ESCAPE '\\')"_s.arg(like, aPrefix);
    ioBinds << pattern << pattern << pattern;
    if (!otherShops)
        where += u" AND "_s + aShops.condition(aPrefix + u"F_SHOPID"_s, ioBinds);
    return where;
}

OleVariant lookUp(ServerContext& ctx, const QString& aValue, const ShopChoice& aShops,
                  bool otherShops)
{
    QVariantList binds;
    const QString where = cardsMatching(ctx, aValue, aShops, otherShops, QString(), binds);
    return cardRows(ctx, where, binds);
}

// The hub's member cards (venue mode): the cards found with their member's record beside
// them (a member card's number is its member's) and whether each is some master's slave.
OleVariant memberCardRows(ServerContext& ctx, const QString& aValue, const ShopChoice& aShops,
                          bool otherShops)
{
    QVariantList binds;
    const QString where = cardsMatching(ctx, aValue, aShops, otherShops, u"c."_s, binds);
    static const CatalogueField member[] = {
        queryText(u"F_SEX", 4),
        queryTyped(u"F_STARTDATE", T::DateTime),
        queryTyped(u"F_ENDDATE", T::DateTime),
        queryTyped(u"F_FIRSTDATE", T::DateTime),
        queryTyped(u"F_LASTDATE", T::DateTime),
        queryText(u"F_CARDTYPEID", 10),
        queryTyped(u"F_DATE", T::DateTime),
        // The plate and the real share, of which the hub works out the remaining money.
        queryText(u"F_CARID", 20),
        queryTyped(u"F_REBATE", T::Decimal, 9, 2),
    };
    static const CatalogueField typeName = queryText(u"F_CARDTYPENAME", 20);
    static const CatalogueField slave = queryTyped(u"F_ISSLAVECARD", T::Integer);
    QList<const CatalogueField*> fields =
        LayoutQuery::layout(u"TCdsDSSM"_s, u"cdsExpenseCard"_s).dataFields();
    QStringList columns;
    for (const CatalogueField* f : fields)
        columns << u"c."_s + f->name;
    for (const CatalogueField& f : member) {
        columns << u"m."_s + f.name;
        fields << &f;
    }
    columns << u"(SELECT t.F_NAME FROM T_CARDTYPE t WHERE t.F_ID = m.F_CARDTYPEID)"_s;
    fields << &typeName;
    columns << u"CASE WHEN EXISTS (SELECT 1 FROM T_MASTERSLAVERELATION r WHERE "
               u"r.F_SlaveCARDID = c.F_CARDID) THEN 1 ELSE 0 END"_s;
    fields << &slave;
    return queryPacket(ctx.store, fields,
                       u"SELECT "_s + columns.join(u", "_s) +
                           u" FROM T_EXPENSECARD c LEFT JOIN T_CLIENT m ON m.F_ID = c.F_CARDID "
                           u"WHERE "_s +
                           where + u" ORDER BY c.F_CARDID, c.F_ID"_s,
                       binds);
}

OleVariant GetVByIDNamePhoneMoveTel(ServerContext& ctx, const QString& aValue,
                                    const QString& aShopID)
{
    return lookUp(ctx, aValue, readShops(TExpenseCardRule::GetVByIDNamePhoneMoveTel, aShopID),
                  false);
}

OleVariant GetVByIDNamePhoneMoveTelOtherShop(ServerContext& ctx, const QString& aValue,
                                             const QString& aShopID, bool IfShowOtherShop)
{
    return memberCardRows(ctx, aValue,
                          readShops(TExpenseCardRule::GetVByIDNamePhoneMoveTelOtherShop, aShopID),
                          IfShowOtherShop);
}

OleVariant GetVMemberByTimeAll(ServerContext& ctx)
{
    return OleVariant(packetOf(MemberReads::layoutRows(ctx, u"cdsVMemberByTime"_s)));
}

} // namespace
} // namespace expense_card_rule

void registerExpenseCardRule(RpcDispatcher& d)
{
    using namespace expense_card_rule;
    namespace M = TExpenseCardRule;
    ServerClass(d)
        .method(M::GetByID, &GetByID)
        .method(M::GetByCardID, &GetByCardID)
        .method(M::GetByUniqueCode, &GetByUniqueCode)
        .method(M::GetVByCardIDAndState, &GetVByCardIDAndState)
        .method(M::GetUniqueCodeByCardID, &GetUniqueCodeByCardID)
        .method(M::GetCardIDByInternalCardID, &GetCardIDByInternalCardID)
        .notSupported(M::GetCardIdByInternalId)
        .notSupported(M::IsExistByCardIDAndState)
        .method(M::CheckIsExpenseCardByCardId, &CheckIsExpenseCardByCardId)
        .notSupported(M::CheckIsExpenseCardByHandBeandId)
        .method(M::GetMasterCardIdByCardId, &GetMasterCardIdByCardId)
        .method(M::GetMasterCardIdByHandBeandId, &GetMasterCardIdByHandBeandId)
        .method(M::GetClientByCardId, &GetClientByCardId)
        .notSupported(M::GetClientByHandBeandId)
        .method(M::GetExpenseCardInfoByCardID, &GetExpenseCardInfoByCardID)
        .notSupported(M::GetClientInfoByExpenseCardID)
        .notSupported(M::GetCanCostMoneyInfoByCardId)
        .method(M::Save, &Save)
        .method(M::SaveLog, &SaveLog)
        .method(M::GetLogByTime, &GetLogByTime)
        .method(M::GetVAllByState, &GetVAllByState)
        .method(M::GetVByIDNamePhoneMoveTel, &GetVByIDNamePhoneMoveTel)
        .method(M::GetVByIDNamePhoneMoveTelOtherShop, &GetVByIDNamePhoneMoveTelOtherShop)
        .method(M::GetVByShopID, &GetVByShopID)
        .method(M::GetVPageByShopID, &GetVPageByShopID)
        .method(M::GetVTotalDataByShopID, &GetVTotalDataByShopID)
        .method(M::GetVMemberByTimeAll, &GetVMemberByTimeAll);
    registerExpenseCardBillRule(d);
}

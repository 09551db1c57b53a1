// TCardChangeRule (card replacements and transfers), TClientVisitRule (return visits) and
// TArrearageRule (debts and repayments). The reminder reads of the three classes live in
// AwokeReadRules.cpp. Rules: docs/server/members.md.

#include "MemberReads.h"
#include "RuleTransaction.h"
#include "Rules.h"

#include "core/ServerContext.h"
#include "methods/ArrearageRuleMethods.h"
#include "methods/CardChangeRuleMethods.h"
#include "methods/ClientVisitRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/QueryPacket.h"
#include "store/Store.h"

#include "Exception.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace card_change_rule {
namespace {

using namespace MemberReads;
using T = CatalogueFieldType;

// TCardChangeRule ------------------------------------------------------------------------

// The log rows with the balances they imply: the old card after the change (its balance
// before less the amount), the new card before it (its balance after less the amount), and
// "√" where the old card was stopped.
OleVariant changeLog(ServerContext& ctx, const QString& aWhere, const QVariantList& aBinds)
{
    LayoutRows rows = tableRows(ctx, u"T_CARDCHANGELOG"_s, aWhere, aBinds, u"F_DATETIME"_s);
    static const CatalogueField extra[] = {
        queryTyped(u"F_PNEWCANCOSTMONEY", T::Decimal, 9, 2),
        queryTyped(u"F_NOLDCANCOSTMONEY", T::Decimal, 9, 2),
        queryText(u"F_ISSTOPFLAG", 10),
    };
    // The positions are looked up by name in the table's own columns, before the extra ones are
    // added. One that stays -1 means the column is absent: its amount then counts as zero and the
    // stop mark stays empty.
    int oldBefore = -1, newAfter = -1, moved = -1, stopped = -1;
    for (int i = 0; i < rows.fields.size(); ++i) {
        const QString& name = rows.fields.at(i)->name;
        if (name == u"F_OLDCANCOSTMONEY"_s)
            oldBefore = i;
        else if (name == u"F_CLIENTCANCOSTMONEY"_s)
            newAfter = i;
        else if (name == u"F_MONEY"_s)
            moved = i;
        else if (name == u"F_ISOLDSTOP"_s)
            stopped = i;
    }
    // The header list holds pointers, so the added definitions must live at least until packet has
    // read them, which their static storage ensures. Their order must match the order in which the
    // cells are appended to the rows below.
    for (const CatalogueField& f : extra)
        rows.fields << &f;
    auto amount = [](const QVariantList& row, int i) {
        // Money columns are read exactly already; a null one counts nothing.
        return i < 0 || row.at(i).isNull() ? Currency() : row.at(i).value<Currency>();
    };
    for (QVariantList& row : rows.rows) {
        const Currency m = amount(row, moved);
        // With 500 on the old card before, 200 moved and 700 on the new card after, the new card
        // had 700 - 200 = 500 before and the old one keeps 500 - 200 = 300. Appending leaves the
        // positions found above valid, since the new cells go to the end of the row.
        row << QVariant::fromValue(amount(row, newAfter) - m)
            << QVariant::fromValue(amount(row, oldBefore) - m)
            << (stopped >= 0 && row.at(stopped).toInt() == 1 ? u"√"_s : QString());
    }
    return packet(rows);
}

OleVariant GetBetweenDate(ServerContext& ctx, const QString& aStartDate, const QString& aEndDate,
                          const QString& aShopId)
{
    QVariantList binds{at(ctx.store, aStartDate, false), at(ctx.store, aEndDate, true)};
    // The shop condition stands last in the text because whatever shops adds to binds lands behind
    // the two dates, and the placeholders are filled by position. It is built in a statement of
    // its own, before binds is handed on.
    const QString where = u"F_DATETIME >= ? AND F_DATETIME <= ? AND "_s +
                          shops(TCardChangeRule::GetBetweenDate, u"F_CURSHOPID"_s, aShopId, binds);
    return changeLog(ctx, where, binds);
}

// One log row; 0 (no such row) gives the empty structure of a new change.
OleVariant GetByAutoID(ServerContext& ctx, int aAutoID)
{
    return packet(tableRows(ctx, u"T_CARDCHANGELOG"_s, u"F_AUTOID = ?"_s, {aAutoID}));
}

// A change concerns two members, so the member is matched as the old card's holder or the new
// one's, and the id is bound twice. The brackets round the OR keep the period in force for both
// sides.
OleVariant GetCardChangeByClient(ServerContext& ctx, const QString& aStartDate,
                                 const QString& aEndDate, const QString& aClientID)
{
    return changeLog(ctx,
                     u"F_DATETIME >= ? AND F_DATETIME <= ? AND (F_CLIENTID = ? OR "
                     u"F_NEWCLIENTID = ?)"_s,
                     {at(ctx.store, aStartDate, false), at(ctx.store, aEndDate, true),
                      aClientID.trimmed(), aClientID.trimmed()});
}

// TClientVisitRule -----------------------------------------------------------------------

OleVariant visits(ServerContext& ctx, const QString& aWhere, const QVariantList& aBinds)
{
    // The visit reads below share this function, so they all answer with the same layout, ordered
    // by date and then by number for visits of one day.
    return packet(layoutRows(ctx, u"cdsVClientVisit"_s, aWhere, aBinds, u"F_DATE, F_AUTOID"_s));
}

OleVariant VisitGetVByShopID(ServerContext& ctx, const QString& aStartDate, const QString& aEndDate,
                             const QString& aShopID)
{
    QVariantList binds{day(ctx.store, aStartDate, false), day(ctx.store, aEndDate, true)};
    // visits takes binds by reference, so it sees what shops adds while the condition is being
    // built, whatever order the arguments are evaluated in. Passing a copy here would make the
    // result depend on that order.
    return visits(ctx,
                  u"F_DATE >= ? AND F_DATE <= ? AND "_s +
                      shops(TClientVisitRule::GetVByShopID, u"F_SHOPID"_s, aShopID, binds),
                  binds);
}

void VisitSave(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    DeltaSave::saveDelta(ctx.store, u"T_CLIENTVISIT"_s, aDelta, oErrorCount, oMessage);
}

// A number that matches no row deletes nothing and still answers true; false with a message comes
// only from an exception.
bool VisitDeleteByID(ServerContext& ctx, int aAutoID, QString& oMessage)
{
    return RuleTransaction::save(ctx.store, oMessage, [&] {
        ctx.store.exec(u"DELETE FROM T_CLIENTVISIT WHERE F_AUTOID = ?"_s, {aAutoID});
    });
}

OleVariant VisitGetByAutoID(ServerContext& ctx, int aID)
{
    return visits(ctx, u"F_AUTOID = ?"_s, {aID});
}

OleVariant VisitGetVByClientID(ServerContext& ctx, const QString& aClientID)
{
    return visits(ctx, u"F_CLIENTID = ?"_s, {aClientID.trimmed()});
}

// Picks the visits whose next contact falls on exactly the given day, not those due up to it; the
// day is bound first, ahead of the shop's values.
OleVariant VisitGetVByNextDateShopID(ServerContext& ctx, const QString& aDate,
                                     const QString& aShopID)
{
    QVariantList binds{day(ctx.store, aDate, false)};
    return visits(ctx,
                  u"F_NEXTCONTECTDATE = ? AND "_s +
                      shops(TClientVisitRule::GetVByNextDateShopID, u"F_SHOPID"_s, aShopID, binds),
                  binds);
}

// TArrearageRule -------------------------------------------------------------------------

const QString kDebt = u"欠款"_s;
// Debts and repayments share T_ARREARAGE and are told apart by F_TYPE; a repayment names the debt
// it pays in F_BACKID. A sum over the table has to filter on the type, or it would add what was
// paid to what was owed.
const QString kRepayment = u"还款"_s;
const QString kPaidOff = u"已还清"_s;
const QString kOpen = u"未还清"_s;

// Reads the first column of the first row as money. No row, or a value from which the driver reads
// no money, gives zero, so a debt without repayments needs no special case in the callers.
Currency moneyOf(ServerContext& ctx, const QString& aSql, const QVariantList& aBinds)
{
    QSqlQuery q = ctx.store.exec(aSql, aBinds);
    return q.next() ? ctx.store.driver().readMoney(q.value(0)).value_or(Currency()) : Currency();
}

// What has been repaid on a debt.
Currency repaid(ServerContext& ctx, const QString& aDebtID)
{
    // The sum expression comes from the driver because the databases may differ in how money is
    // added up; the placeholders follow it in the order type, debt.
    return moneyOf(ctx,
                   u"SELECT %1 FROM T_ARREARAGE WHERE F_TYPE = ? AND F_BACKID = ?"_s.arg(
                       ctx.store.driver().moneySum(u"F_MONEY"_s)),
                   {kRepayment, aDebtID.trimmed()});
}

OleVariant ArrearageGetByAutoID(ServerContext& ctx, const QString& aAutoID)
{
    return packet(tableRows(ctx, u"T_ARREARAGE"_s, u"F_ID = ?"_s, {aAutoID.trimmed()}));
}

// Only debt rows are added, so the answer is what was originally owed for the recharge; repayments
// don't lower it.
Currency GetTotalMoneyBySupplementID(ServerContext& ctx, const QString& aSupplementID)
{
    return moneyOf(ctx,
                   u"SELECT %1 FROM T_ARREARAGE WHERE F_TYPE = ? AND F_SUPPLEMENTID = ?"_s.arg(
                       ctx.store.driver().moneySum(u"F_MONEY"_s)),
                   {kDebt, aSupplementID.trimmed()});
}

// Debts with the member's name and telephones and what is still open on each.
OleVariant GetVArrearageByShopID(ServerContext& ctx, const QString& aStartDate,
                                 const QString& aEndDate, const QString& aClientID,
                                 const QString& aShopID)
{
    // The cells are matched to these definitions by position, not by name: c.F_NAME fills
    // F_CLIENTNAME, c.F_TELEPHONE fills F_PHONE and c.F_ARREARAGEMONEY fills
    // F_ABILLARREARAGEMONEY. A column added to the query must be added here at the same place.
    static const CatalogueField fields[] = {
        queryText(u"F_ID", 20),
        queryText(u"F_CLIENTID", 20),
        queryText(u"F_TYPE", 10),
        queryTyped(u"F_MONEY", T::Decimal, 9, 2),
        queryTyped(u"F_ARREARAGEMONEY", T::Decimal, 9, 2),
        queryText(u"F_STATE", 10),
        queryTyped(u"F_DATE", T::DateTime),
        queryTyped(u"F_BACKDATE", T::DateTime),
        queryText(u"F_BACKID", 20),
        queryText(u"F_SUPPLEMENTID", 20),
        queryText(u"F_PAYTYPE", 20),
        queryText(u"F_USERNAME", 20),
        queryText(u"F_SHOPID", 10),
        queryText(u"F_REMARK", 250),
        queryText(u"F_CLIENTNAME", 20),
        queryText(u"F_SEX", 10),
        queryText(u"F_PHONE", 30),
        queryText(u"F_MOVETEL", 50),
        queryTyped(u"F_FACTARREARAGEMONEY", T::Decimal, 15, 2),
        queryText(u"F_ARREARAGETYPE", 10),
        queryTyped(u"F_ABILLARREARAGEMONEY", T::Decimal, 15, 2),
    };
    const StoreDriver& d = ctx.store.driver();
    // The repayment type comes first because its placeholder is in the joined subquery, which
    // stands in the text before the WHERE. The debt type and the two dates follow, then what shops
    // and the member filter add.
    QVariantList binds{kRepayment, kDebt, at(ctx.store, aStartDate, false),
                       at(ctx.store, aEndDate, true)};
    QString where = u"a.F_TYPE = ? AND a.F_DATE >= ? AND a.F_DATE <= ? AND "_s +
                    shops(TArrearageRule::GetVArrearageByShopID, u"a.F_SHOPID"_s, aShopID, binds);
    // A blank member id means the debts of all members in the period. The condition and its value
    // are both added at the end, which keeps placeholders and binds in step.
    if (!aClientID.trimmed().isEmpty()) {
        where += u" AND a.F_CLIENTID = ?"_s;
        binds << aClientID.trimmed();
    }
    // Repayments are summed per debt before the join, so a debt paid in three parts still gives
    // one row. A debt of 500 with 200 repaid shows 500 - 200 = 300 open; one without repayments
    // has no row in b, and COALESCE makes that 0 instead of a null result. The left joins also
    // keep debts whose member row is gone. A filled F_SUPPLEMENTID marks a debt from a recharge,
    // any other one from consumption.
    return queryPacket(
        ctx.store, fields,
        u"SELECT a.F_ID, a.F_CLIENTID, a.F_TYPE, a.F_MONEY, a.F_ARREARAGEMONEY, a.F_STATE, "
        u"a.F_DATE, a.F_BACKDATE, a.F_BACKID, a.F_SUPPLEMENTID, a.F_PAYTYPE, a.F_USERNAME, "
        u"a.F_SHOPID, a.F_REMARK, c.F_NAME, c.F_SEX, c.F_TELEPHONE, c.F_MOVETEL, "
        u"a.F_MONEY - COALESCE(b.F_BACK, 0), CASE WHEN a.F_SUPPLEMENTID IS NULL OR "
        u"a.F_SUPPLEMENTID = '' THEN '消费' ELSE '充值' END, c.F_ARREARAGEMONEY "
        u"FROM T_ARREARAGE a LEFT JOIN T_CLIENT c ON c.F_ID = a.F_CLIENTID LEFT JOIN "
        u"(SELECT F_BACKID, %1 AS F_BACK FROM T_ARREARAGE WHERE F_TYPE = ? GROUP BY F_BACKID) b "
        u"ON b.F_BACKID = a.F_ID WHERE "_s.arg(d.moneySum(u"F_MONEY"_s)) +
            where + u" ORDER BY a.F_DATE, a.F_ID"_s,
        binds);
}

// Lists the repayments themselves, without a period; F_BACKID lets the station put each under its
// debt. A blank member id gives those of all members the shop condition admits.
OleVariant GetVBackArrearageByShopID(ServerContext& ctx, const QString& aClientID,
                                     const QString& aShopID)
{
    static const CatalogueField fields[] = {
        queryText(u"F_ID", 20),
        queryText(u"F_BACKID", 20),
        queryText(u"F_TYPE", 10),
        queryTyped(u"F_MONEY", T::Decimal, 9, 2),
        queryTyped(u"F_DATE", T::DateTime),
        queryText(u"F_CLIENTID", 20),
        queryText(u"F_PAYTYPE", 20),
    };
    QVariantList binds{kRepayment};
    QString where = u"F_TYPE = ? AND "_s +
                    shops(TArrearageRule::GetVBackArrearageByShopID, u"F_SHOPID"_s, aShopID, binds);
    if (!aClientID.trimmed().isEmpty()) {
        where += u" AND F_CLIENTID = ?"_s;
        binds << aClientID.trimmed();
    }
    return queryPacket(ctx.store, fields,
                       u"SELECT F_ID, F_BACKID, F_TYPE, F_MONEY, F_DATE, F_CLIENTID, F_PAYTYPE "
                       u"FROM T_ARREARAGE WHERE "_s +
                           where + u" ORDER BY F_DATE, F_ID"_s,
                       binds);
}

// The station passes the debt's id, not a repayment's: it is compared with F_BACKID.
Currency GetAlreadyBackMoneyByAutoID(ServerContext& ctx, const QString& aBackAutoID)
{
    return repaid(ctx, aBackAutoID);
}

// A debt whose repayment is about to be deleted is open again, unless nothing is left of
// it to owe.
bool UpdateStateByAutoID(ServerContext& ctx, const QString& aAutoID)
{
    return RuleTransaction::attempt(ctx.store, u"TArrearageRule.UpdateStateByAutoID"_s, [&] {
        // The type in the condition keeps a repayment's id from having its state changed by
        // mistake.
        QSqlQuery q =
            ctx.store.exec(u"UPDATE T_ARREARAGE SET F_STATE = ? WHERE F_ID = ? AND F_TYPE = ?"_s,
                           {kOpen, aAutoID.trimmed(), kDebt});
        // An update that meets no debt is made a failure by throwing, which rolls the transaction
        // back; attempt then logs this text and the station gets plain false. Without the check an
        // unknown id would be answered as true.
        if (q.numRowsAffected() != 1)
            throw EDatabaseError(u"欠款记录不存在: "_s + aAutoID.left(20));
    });
}

// F_TYPE is not filtered, so debts and repayments come back together in order of date, with the id
// settling equal times.
OleVariant GetArrearageByClientID(ServerContext& ctx, const QString& aStartDate,
                                  const QString& aEndDate, const QString& aClientID)
{
    return packet(tableRows(
        ctx, u"T_ARREARAGE"_s, u"F_CLIENTID = ? AND F_DATE >= ? AND F_DATE <= ?"_s,
        {aClientID.trimmed(), at(ctx.store, aStartDate, false), at(ctx.store, aEndDate, true)},
        u"F_DATE, F_ID"_s));
}

// The open part of the debts the member's recharges on credit made: balance he has been
// given but not paid for.
Currency GetNotCostMoneyByClientID(ServerContext& ctx, const QString& aClientID)
{
    const StoreDriver& d = ctx.store.driver();
    // Debts from consumption are left out by asking for a filled F_SUPPLEMENTID; null and the
    // empty string both count as not filled.
    const Currency owed = moneyOf(
        ctx,
        u"SELECT %1 FROM T_ARREARAGE WHERE F_TYPE = ? AND F_CLIENTID = ? AND "
        u"F_SUPPLEMENTID IS NOT NULL AND F_SUPPLEMENTID <> ''"_s.arg(d.moneySum(u"F_MONEY"_s)),
        {kDebt, aClientID.trimmed()});
    // A repayment is joined to its debt because the member and the recharge are tested on the
    // debt's row. The two sums are taken apart, since in one joined query a debt of 1000 with two
    // repayments would be counted as 2000.
    const Currency back =
        moneyOf(ctx,
                u"SELECT %1 FROM T_ARREARAGE r JOIN T_ARREARAGE a ON a.F_ID = r.F_BACKID WHERE "
                u"r.F_TYPE = ? AND a.F_CLIENTID = ? AND a.F_SUPPLEMENTID IS NOT NULL AND "
                u"a.F_SUPPLEMENTID <> ''"_s.arg(d.moneySum(u"r.F_MONEY"_s)),
                {kRepayment, aClientID.trimmed()});
    // Debts of 1000 and 500 with 300 repaid leave 1200. The result is not held at zero, so
    // repayments above the debts would make it negative.
    return owed - back;
}

// Unlike the total for a recharge above, this returns the rows of either type that carry the
// recharge's id.
OleVariant GetSupplementDataBySupplementID(ServerContext& ctx, const QString& aSupplementID)
{
    return packet(tableRows(ctx, u"T_ARREARAGE"_s, u"F_SUPPLEMENTID = ?"_s,
                            {aSupplementID.trimmed()}, u"F_ID"_s));
}

} // namespace
} // namespace card_change_rule

void registerCardChangeRules(RpcDispatcher& d)
{
    using namespace card_change_rule;
    // Ties each method description to its handler or marks it as not supported. The handlers of
    // the three classes share one namespace, hence the prefixes Visit and Arrearage where method
    // names such as GetByAutoID would clash.
    ServerClass(d)
        .method(TCardChangeRule::GetBetweenDate, &GetBetweenDate)
        .method(TCardChangeRule::GetByAutoID, &GetByAutoID)
        .method(TCardChangeRule::GetCardChangeByClient, &GetCardChangeByClient)
        .notSupported(TCardChangeRule::GetCardChangeInfo)
        .notSupported(TCardChangeRule::GetCardChangeTotalInfo)
        .notSupported(TCardChangeRule::GetGroupByShopIDByDate)
        .notSupported(TClientVisitRule::GetAll)
        .method(TClientVisitRule::GetVByShopID, &VisitGetVByShopID)
        .notSupported(TClientVisitRule::GetRizivVByShopID)
        .method(TClientVisitRule::Save, &VisitSave)
        .method(TClientVisitRule::DeleteByID, &VisitDeleteByID)
        .method(TClientVisitRule::GetByAutoID, &VisitGetByAutoID)
        .method(TClientVisitRule::GetVByClientID, &VisitGetVByClientID)
        .method(TClientVisitRule::GetVByNextDateShopID, &VisitGetVByNextDateShopID)
        .notSupported(TArrearageRule::GetVByAutoID)
        .notSupported(TArrearageRule::GetVAll)
        .notSupported(TArrearageRule::GetVAllByShopID)
        .method(TArrearageRule::GetByAutoID, &ArrearageGetByAutoID)
        .method(TArrearageRule::GetTotalMoneyBySupplementID, &GetTotalMoneyBySupplementID)
        .method(TArrearageRule::GetVArrearageByShopID, &GetVArrearageByShopID)
        .method(TArrearageRule::GetVBackArrearageByShopID, &GetVBackArrearageByShopID)
        .method(TArrearageRule::GetAlreadyBackMoneyByAutoID, &GetAlreadyBackMoneyByAutoID)
        .method(TArrearageRule::UpdateStateByAutoID, &UpdateStateByAutoID)
        .notSupported(TArrearageRule::GetArrearageInfo)
        .notSupported(TArrearageRule::GetArrearageTotalInfo)
        .method(TArrearageRule::GetArrearageByClientID, &GetArrearageByClientID)
        .method(TArrearageRule::GetNotCostMoneyByClientID, &GetNotCostMoneyByClientID)
        .method(TArrearageRule::GetSupplementDataBySupplementID, &GetSupplementDataBySupplementID);
}

// The member balance log: a member's rows, the opening rows of imported members, and the
// check of an unconfirmed stored-value deduction. Rows only ever come through MoneySave.

#include "Rules.h"

#include "core/ServerContext.h"
#include "methods/MoneyLogRuleMethods.h"
#include "store/MoneySave.h"
#include "store/QueryPacket.h"
#include "store/Store.h"

#include "DateTime.h"
#include "Exception.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace money_log_rule {
namespace {

using T = CatalogueFieldType;

const QString kUnconfirmed = u"储值卡-未扣款"_s;
const QString kConfirmed = u"储值卡"_s;

// The member overview's columns: money in and out worked out from the two balances.
const CatalogueField kLogFields[] = {
    queryTyped(u"F_DATETIME", T::DateTime),
    queryTyped(u"F_OLDMONEY", T::Currency),
    {.name = u"F_ACTION"_s, .type = T::WideString, .size = 50},
    queryText(u"F_KEYID", 30),
    queryText(u"F_UNSUPPLEMENTID", 30),
    queryTyped(u"F_IN", T::Currency),
    queryTyped(u"F_OUT", T::Currency),
    queryTyped(u"F_CURMONEY", T::Currency),
    queryText(u"F_REMARK1", 250),
    queryText(u"F_SHOPID", 10),
    queryText(u"F_MEMBERID", 20),
    queryText(u"F_MEMBERNAME", 50),
    queryTyped(u"F_OLDDATETIME", T::DateTime),
    queryText(u"F_USERID", 20),
    queryText(u"F_ID", 30),
    queryText(u"F_REMARK", 250),
};

OleVariant GetLogByDateTimeWithMemberID(ServerContext& ctx, TDateTime aStartTime,
                                        TDateTime aEndTime, const QString& aID)
{
    const StoreDriver& driver = ctx.store.driver();
    return queryPacket(
        ctx.store, kLogFields,
        u"SELECT F_DATETIME, F_OLDMONEY, F_ACTION, F_KEYID, F_UNSUPPLEMENTID, "
        u"CASE WHEN F_CURMONEY > F_OLDMONEY THEN F_CURMONEY - F_OLDMONEY ELSE 0 END, "
        u"CASE WHEN F_OLDMONEY > F_CURMONEY THEN F_OLDMONEY - F_CURMONEY ELSE 0 END, "
        u"F_CURMONEY, NULL, F_SHOPID, F_MEMBERID, F_MEMBERNAME, F_OLDDATETIME, F_USERID, F_ID, "
        u"F_REMARK FROM T_MONEYLOG WHERE F_MEMBERID = ? AND F_DATETIME >= ? AND F_DATETIME <= ? "
        u"ORDER BY F_DATETIME, F_ID"_s,
        {aID.trimmed(), storeValue(driver, OleVariant(aStartTime), T::DateTime),
         storeValue(driver, OleVariant(aEndTime), T::DateTime)});
}

// The import's opening rows: each one the first row of its member, from 0 to the balance
// the member was imported with; nothing else of the balance log may come this way.
void SaveData(ServerContext& ctx, const OleVariant& aMoneyLogDelta, int& oErrorCount,
              QString& oMessage)
{
    MoneySave::Options options;
    options.openingLogRows = true;
    // The member import writes each member's opening row with his insert: a second one
    // sent afterwards is a double, also for a member imported with nothing on his card.
    options.check = [](Store& s, const MoneySave::Applied& a) {
        for (const MoneySave::AppliedDelta& d : a.deltas) {
            if (d.table != u"T_MONEYLOG"_s || !d.delta)
                continue;
            const int member = d.delta->fieldIndex(u"F_MEMBERID"_s);
            for (int r = 0; member >= 0 && r < d.delta->recordCount(); ++r) {
                const QString id = d.delta->value(r, member).toString().trimmed();
                QSqlQuery q =
                    s.exec(u"SELECT COUNT(*) FROM T_MONEYLOG WHERE F_MEMBERID = ?"_s, {id});
                if (q.next() && q.value(0).toInt() > 1)
                    throw EDatabaseError(u"会员[%1]的开户余额日志已经写入, 不能重复保存"_s.arg(id));
            }
        }
    };
    const MoneySave::Result r =
        MoneySave::save(ctx.store, {{u"T_MONEYLOG"_s, aMoneyLogDelta}}, options);
    oErrorCount = r.errorCount;
    oMessage = r.message;
}

int countOf(ServerContext& ctx, const QString& sql, const QVariantList& binds)
{
    QSqlQuery q = ctx.store.exec(sql, binds);
    return q.next() ? q.value(0).toInt() : 0;
}

// True when the log holds a deduction of the pay id, member and amount that no confirmed
// payment row accounts for yet. Deductions and confirmed rows are counted, so two
// unconfirmed payments of the same amount on one bill are confirmed one by one, whichever
// of them the station renames; a deduction that names its payment row counts only for a
// row of this pay id, member and amount.
bool CheckMoneyLogByPayIDAndClientID(ServerContext& ctx, const QString& pvPayID,
                                     const QString& pvClientID, Currency pvMoney)
{
    const QString pay = pvPayID.trimmed();
    const QString member = pvClientID.trimmed();
    if (pay.isEmpty() || member.isEmpty())
        return false;
    const QVariant money = storeValue(ctx.store.driver(), OleVariant(pvMoney), T::Decimal);
    const QString rows = u"SELECT %1 FROM T_PROPAYMENTLIST WHERE F_PAYID = ? AND F_CLIENTID = ? "
                         u"AND F_MONEY = ? AND F_NAME IN (?, ?)"_s;
    const QVariantList rowBinds{pay, member, money, kUnconfirmed, kConfirmed};
    if (countOf(ctx, rows.arg(u"COUNT(*)"_s) + u" AND F_NAME = ?"_s,
                rowBinds + QVariantList{kUnconfirmed}) == 0)
        return false;
    const int confirmed = countOf(ctx, rows.arg(u"COUNT(*)"_s) + u" AND F_NAME = ?"_s,
                                  rowBinds + QVariantList{kConfirmed});
    const int deducted =
        countOf(ctx,
                u"SELECT COUNT(*) FROM T_MONEYLOG WHERE F_KEYID = ? AND F_MEMBERID = ? AND "
                u"F_OLDMONEY - F_CURMONEY = ? AND (F_PAYMENTID IS NULL OR F_PAYMENTID = '' OR "
                u"F_PAYMENTID IN ("_s +
                    rows.arg(u"F_ID"_s) + u"))"_s,
                QVariantList{pay, member, money} + rowBinds);
    return deducted > confirmed;
}

} // namespace
} // namespace money_log_rule

void registerMoneyLogRule(RpcDispatcher& d)
{
    using namespace money_log_rule;
    ServerClass(d)
        .method(TMoneyLogRule::GetLogByDateTimeWithMemberID, &GetLogByDateTimeWithMemberID)
        .method(TMoneyLogRule::SaveData, &SaveData)
        .notSupported(TMoneyLogRule::DeleteDataByClientID)
        .method(TMoneyLogRule::CheckMoneyLogByPayIDAndClientID, &CheckMoneyLogByPayIDAndClientID);
}

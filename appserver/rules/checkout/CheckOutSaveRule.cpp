#include "BillMarks.h"
#include "BillStore.h"
#include "CheckoutChecks.h"
#include "CheckoutStock.h"
#include "DayLockRule.h"
#include "MoneySets.h"
#include "MonthStock.h"
#include "ReceiveBackup.h"
#include "RuleTransaction.h"
#include "Rules.h"
#include "StockStore.h"

#include "core/AccessGate.h"
#include "core/ServerContext.h"
#include "methods/CheckOutRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/IdCounter.h"
#include "store/MoneySave.h"
#include "store/ShopArgument.h"
#include "store/Store.h"

#include "Currency.h"
#include "DateTime.h"
#include "Exception.h"
#include "dataset/ClientDataSet.h"
#include "dataset/DataPacket.h"

#include <QSqlQuery>

#include <map>

using namespace Qt::StringLiterals;

// The checkout's money saves (docs/server/checkout.md): every set goes through the
// one money routine, MoneySave.
namespace check_out_save_rule {
namespace {

// The kind under which a checkout's id guards its retries.
const QString kCheckoutOperation = u"checkout"_s;
// What a repeat of a stored checkout answers (count 0: the station runs its after-commit
// steps once).
const QString kCheckoutDone = u"该账单已结账"_s;

// The tables a checkout's set may carry: the checkout's own rows and the bill's, as a
// consumption save carries them; nothing else is written through it.
bool checkoutTable(const QString& table)
{
    static const QStringList tables = {
        u"T_CHECKOUT"_s,         u"T_CHECKOUTPAYMENT"_s,   u"T_CLIENT"_s,
        u"T_MEMBERBYTIME"_s,     u"T_WEIXINPAY"_s,         u"T_CREDIT"_s,
        u"T_MONEYLOG"_s,         u"T_CONSUME"_s,           u"T_CONSUMEWORKER"_s,
        u"T_WORKERQUEUESTATISTICS"_s, u"T_WORKERQUEUESTATISTICS_H"_s, u"T_RECEIVE"_s,
        u"T_VIRTUALSTATISTICS"_s, u"T_SYN_BUSINESS_M"_s,   u"T_DESTINE"_s,
        u"T_TICKET"_s,           u"T_BathAmount"_s,        u"T_OverNightAmount"_s,
        u"T_ExpenseCard"_s,      u"T_EXPENSECARDLOG"_s,    u"T_ONLINEECoupon"_s,
        u"T_TEABILL"_s,          u"T_TAKEOUTDETAIL"_s,     u"T_STORAGE"_s,
        u"T_DATAUPLOADLOG"_s,    u"T_HANGRECEIVE"_s};
    for (const QString& t : tables)
        if (t.compare(table, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// One checkout's set: the money routine with the checkout's id as the operation's, the
// bills under the consumption saves' rules for this checkout, and the server's own checks.
void saveCheckout(ServerContext& ctx, const OleVariant& aAllData, int& oErrorCount,
                  QString& oMessage)
{
    QList<DeltaSave::ChangeSetRow> rows;
    QString id;
    try {
        rows = DeltaSave::changeSetRows(aAllData);
        for (const DeltaSave::ChangeSetRow& row : std::as_const(rows))
            if (!checkoutTable(row.table))
                throw EDatabaseError(u"结帐保存不能修改表 "_s + row.table.left(50));
        id = CheckoutChecks::newCheckoutId(rows);
        if (id.isEmpty() && !rows.isEmpty())
            throw EDatabaseError(u"结帐数据中没有新的结帐单 (表 T_CHECKOUT)"_s);
    } catch (const std::exception& e) {
        oErrorCount = 1;
        oMessage = RuleTransaction::words(e);
        return;
    }
    if (rows.isEmpty()) {
        oErrorCount = 0;
        oMessage.clear();
        return;
    }
    BillStore::Changes changes;
    MoneySave::Options options;
    options.operationKind = kCheckoutOperation;
    options.operationId = id;
    options.cardLog = {ctx.actor().name, QString(), u"结账"_s};
    options.repeated = [id](Store& s, const QList<DeltaSave::ChangeSetRow>& set) {
        CheckoutChecks::requireSameBills(s, set, id);
    };
    CheckoutChecks::CouponGuard coupons(id);
    options.applyDeltas = [&changes, &coupons, id](Store& s,
                                                   const QList<MoneySave::AppliedDelta>& deltas) {
        coupons.before(s, deltas);
        BillStore::ConsumeSave bills(s, changes, id);
        for (const MoneySave::AppliedDelta& d : deltas)
            bills.add(d.table, d.delta);
        bills.run();
    };
    options.check = [&coupons, id](Store& s, const MoneySave::Applied& applied) {
        coupons.after(s);
        CheckoutChecks::check(s, applied, id);
        CheckoutStock::check(s, applied, id);
    };
    const MoneySave::Result r = MoneySave::save(ctx.store, rows, options);
    oErrorCount = r.errorCount;
    oMessage = r.alreadyDone ? kCheckoutDone : r.message;
    if (r.errorCount == 0 && !r.alreadyDone)
        changes.announce(ctx);
}

void SaveByAllDelta(ServerContext& ctx, const OleVariant& aAllData, int& oErrorCount,
                    QString& oMessage)
{
    saveCheckout(ctx, aAllData, oErrorCount, oMessage);
}

// The shop's local business store is this store.
void SaveByAllDeltaLocal(ServerContext& ctx, const OleVariant& aAllData, int& oErrorCount,
                         QString& oMessage)
{
    saveCheckout(ctx, aAllData, oErrorCount, oMessage);
}

struct MemberChange
{
    Currency money;  // back to the spendable balance
    Currency points; // taken off the points
    Currency credit; // taken off the money owed
};

// The set that takes checkout aID back, built from its stored rows.
QList<DeltaSave::ChangeSetRow> takeBackSet(Store& store, bool aIsChange, const QString& aID,
                                           const QString& aUserID, const QString& aShopID)
{
    using MoneySets::rowsOf;
    auto checkout = rowsOf(store, u"T_CHECKOUT"_s,
                           {u"F_ID"_s, u"F_CLIENTID"_s, u"F_INTEGRAL"_s, u"F_INTRODUCERID"_s,
                            u"F_INTRODUCERINTEGRAL"_s, u"F_SHOPID"_s},
                           u"F_ID = ?"_s, {aID});
    if (checkout->RecordCount() != 1)
        throw EDatabaseError(u"结帐单[%1]不存在"_s.arg(aID));
    std::map<QString, MemberChange> members;
    const QString client = checkout->FieldByName(u"F_CLIENTID")->AsString();
    if (!client.isEmpty())
        members[client].points += checkout->FieldByName(u"F_INTEGRAL")->AsCurrency();
    const QString introducer = checkout->FieldByName(u"F_INTRODUCERID")->AsString();
    if (!introducer.isEmpty())
        members[introducer].points += checkout->FieldByName(u"F_INTRODUCERINTEGRAL")->AsCurrency();
    const QString shop =
        aShopID.isEmpty() ? checkout->FieldByName(u"F_SHOPID")->AsString() : aShopID;

    // The money the checkout took from cards, by its log rows: keyed by the checkout, or, for
    // a checkout of a pay id, keyed by the pay id and naming the checkout. Its bills keep
    // their payment list, so a checkout of them again takes the card's money again.
    QSqlQuery log = store.exec(
        u"SELECT F_MEMBERID, F_OLDMONEY, F_CURMONEY FROM T_MONEYLOG WHERE F_KEYID = ? OR "
        u"(F_UNSUPPLEMENTID = ? AND F_ACTION = '预扣结账')"_s,
        {aID, aID});
    while (log.next()) {
        const auto read = [&](int i) {
            return storeRead(store.driver(), log.value(i), CatalogueFieldType::Decimal)
                .toCurrency();
        };
        members[log.value(0).toString()].money += read(1) - read(2);
    }

    auto credit = rowsOf(store, u"T_CREDIT"_s,
                         {u"F_ID"_s, u"F_CLIENTID"_s, u"F_CLEARCREDITDATE"_s, u"F_CREDITMONEY"_s},
                         u"F_CHECKOUTID = ?"_s, {aID});
    for (credit->First(); !credit->Eof(); credit->Next()) {
        if (!credit->FieldByName(u"F_CLEARCREDITDATE")->IsNull())
            throw EDatabaseError(u"挂账已还款, 不能删除结帐单 (表 T_CREDIT)"_s);
        members[credit->FieldByName(u"F_CLIENTID")->AsString()].credit +=
            credit->FieldByName(u"F_CREDITMONEY")->AsCurrency();
    }
    while (credit->RecordCount() > 0) {
        credit->First();
        credit->Delete();
    }

    auto payments = rowsOf(store, u"T_CHECKOUTPAYMENT"_s, {u"F_ID"_s, u"F_CHECKOUTID"_s},
                           u"F_CHECKOUTID = ?"_s, {aID});
    while (payments->RecordCount() > 0) {
        payments->First();
        payments->Delete();
    }

    auto tickets =
        rowsOf(store, u"T_TICKET"_s,
               {u"F_ID"_s, u"F_STATE"_s, u"F_CHECKOUTID"_s, u"F_ConsumeID"_s, u"F_RECEIVEID"_s,
                u"F_CHECKOUTTIME"_s, u"F_CHECKOUTUSER"_s, u"F_CHECKOUTSHOPID"_s},
               u"F_CHECKOUTID = ?"_s, {aID});
    for (tickets->First(); !tickets->Eof(); tickets->Next()) {
        tickets->Edit();
        tickets->FieldByName(u"F_STATE")->SetAsInteger(0);
        for (const char16_t* f : {u"F_CHECKOUTID", u"F_ConsumeID", u"F_RECEIVEID",
                                  u"F_CHECKOUTTIME", u"F_CHECKOUTUSER", u"F_CHECKOUTSHOPID"})
            tickets->FieldByName(QStringView(f))->Clear();
        tickets->Post();
    }

    const QString action = aIsChange ? u"改单退款"_s : u"删单退款"_s;
    auto memberRows = rowsOf(
        store, u"T_CLIENT"_s, {u"F_ID"_s, u"F_CANCOSTMONEY"_s, u"F_INTEGRAL"_s, u"F_CREDITMONEY"_s},
        u"F_ID IN (SELECT F_CLIENTID FROM T_CHECKOUT WHERE F_ID = ?) OR F_ID IN "
        u"(SELECT F_INTRODUCERID FROM T_CHECKOUT WHERE F_ID = ?) OR F_ID IN "
        u"(SELECT F_MEMBERID FROM T_MONEYLOG WHERE F_KEYID = ?) OR F_ID IN "
        u"(SELECT F_CLIENTID FROM T_CREDIT WHERE F_CHECKOUTID = ?)"_s,
        {aID, aID, aID, aID});
    MoneySets::LogRows logRows;
    for (const auto& [id, change] : members) {
        if (change.money == Currency() && change.points == Currency() &&
            change.credit == Currency())
            continue;
        if (!memberRows->Locate(u"F_ID"_s, OleVariant(id)))
            throw EDatabaseError(u"会员[%1]不存在 (表 T_CLIENT)"_s.arg(id));
        memberRows->Edit();
        if (change.money != Currency()) {
            const Currency was = memberRows->FieldByName(u"F_CANCOSTMONEY")->AsCurrency();
            memberRows->FieldByName(u"F_CANCOSTMONEY")->SetAsCurrency(was + change.money);
            logRows.add(store, id, was, was + change.money, action, aID, shop, aUserID);
        }
        if (change.points != Currency())
            memberRows->FieldByName(u"F_INTEGRAL")
                ->SetAsCurrency(memberRows->FieldByName(u"F_INTEGRAL")->AsCurrency() -
                                change.points);
        if (change.credit != Currency())
            memberRows->FieldByName(u"F_CREDITMONEY")
                ->SetAsCurrency(memberRows->FieldByName(u"F_CREDITMONEY")->AsCurrency() -
                                change.credit);
        memberRows->Post();
    }

    // The counts the checkout took from time cards go back onto the cards they came from; a
    // card emptied and removed by the checkout comes back under its own id.
    auto timeCards = rowsOf(
        store, u"T_MEMBERBYTIME"_s,
        {u"F_ID"_s, u"F_AUTOID"_s, u"F_MEMBERID"_s, u"F_GOODSID"_s, u"F_PRICE"_s, u"F_AMOUNT"_s},
        u"F_MEMBERID IN (SELECT F_MEMBERID FROM KIV_TIMECARDUSE WHERE F_CHECKOUTID = ?)"_s, {aID});
    QSqlQuery used = store.exec(u"SELECT F_MEMBERID, F_GOODSID, F_MEMBERBYTIMEID, F_PRICE, "
                                u"F_AMOUNT FROM KIV_TIMECARDUSE WHERE F_CHECKOUTID = ? ORDER BY "
                                u"F_MEMBERID, F_GOODSID"_s,
                                {aID});
    while (used.next()) {
        const auto read = [&](int i) {
            return storeRead(store.driver(), used.value(i), CatalogueFieldType::Decimal)
                .toCurrency();
        };
        const QString member = used.value(0).toString();
        const QString goods = used.value(1).toString();
        const QString row = used.value(2).toString();
        const bool found =
            (!row.isEmpty() && timeCards->Locate(u"F_ID"_s, OleVariant(row))) ||
            timeCards->Locate(u"F_MEMBERID;F_GOODSID"_s, {OleVariant(member), OleVariant(goods)});
        if (found) {
            timeCards->Edit();
            TField* amount = timeCards->FieldByName(u"F_AMOUNT");
            amount->SetAsCurrency(amount->AsCurrency() + read(4));
        } else {
            timeCards->Append();
            timeCards->FieldByName(u"F_ID")->SetAsString(
                !row.isEmpty() ? row : IdCounter::shopKeyWithin(store, u"T_MEMBERBYTIME"_s, shop));
            timeCards->FieldByName(u"F_AUTOID")->SetAsInteger(
                int(IdCounter::reserve(store, u"T_MEMBERBYTIME"_s, QString(), 1)));
            timeCards->FieldByName(u"F_MEMBERID")->SetAsString(member);
            timeCards->FieldByName(u"F_GOODSID")->SetAsString(goods);
            timeCards->FieldByName(u"F_PRICE")->SetAsCurrency(read(3));
            timeCards->FieldByName(u"F_AMOUNT")->SetAsCurrency(read(4));
        }
        timeCards->Post();
    }
    used.finish();

    auto receives =
        rowsOf(store, u"T_RECEIVE"_s, {u"F_ID"_s, u"F_CHECKOUTID"_s}, u"F_CHECKOUTID = ?"_s, {aID});
    std::unique_ptr<TClientDataSet> lines;
    std::unique_ptr<TClientDataSet> technicians;
    if (aIsChange) {
        for (receives->First(); !receives->Eof(); receives->Next()) {
            receives->Edit();
            receives->FieldByName(u"F_CHECKOUTID")->Clear();
            receives->Post();
        }
    } else {
        const QString ofBills = u"F_RECEIVEID IN (SELECT F_ID FROM T_RECEIVE WHERE "
                                u"F_CHECKOUTID = ?)"_s;
        technicians = rowsOf(store, u"T_CONSUMEWORKER"_s, {u"F_ID"_s}, ofBills, {aID});
        lines = rowsOf(store, u"T_CONSUME"_s, {u"F_ID"_s}, ofBills, {aID});
        for (TClientDataSet* rows : {technicians.get(), lines.get(), receives.get()})
            while (rows->RecordCount() > 0) {
                rows->First();
                rows->Delete();
            }
    }
    checkout->First();
    checkout->Delete();

    QList<DeltaSave::ChangeSetRow> set;
    MoneySets::add(set, u"T_CHECKOUTPAYMENT"_s, *payments);
    MoneySets::add(set, u"T_CREDIT"_s, *credit);
    MoneySets::add(set, u"T_TICKET"_s, *tickets);
    MoneySets::add(set, u"T_CLIENT"_s, *memberRows);
    MoneySets::add(set, u"T_MONEYLOG"_s, logRows.rows());
    MoneySets::add(set, u"T_MEMBERBYTIME"_s, *timeCards);
    if (technicians)
        MoneySets::add(set, u"T_CONSUMEWORKER"_s, *technicians);
    if (lines)
        MoneySets::add(set, u"T_CONSUME"_s, *lines);
    MoneySets::add(set, u"T_RECEIVE"_s, *receives);
    MoneySets::add(set, u"T_CHECKOUT"_s, *checkout);
    return set;
}

// The package tickets the checkout's lines sold (their issues), read before its lines go.
QStringList packageIssuesOf(Store& store, const QString& checkoutId)
{
    QStringList ids;
    QSqlQuery q = store.exec(u"SELECT i.F_ID FROM T_PackageTicketIssuing i JOIN T_CONSUME c ON "
                             u"c.F_ID = i.F_CONSUMEID JOIN T_RECEIVE r ON r.F_ID = c.F_RECEIVEID "
                             u"WHERE r.F_CHECKOUTID = ?"_s,
                             {checkoutId});
    while (q.next())
        ids << q.value(0).toString();
    return ids;
}

// A deleted checkout gives its money back, so a package ticket it sold must not have been
// used: one coupon of its issues used refuses the deletion. The coupons are locked first, so
// a checkout using one of them at this moment waits for the deletion or is refused by it.
void refuseUsedPackageCoupons(Store& store, const QStringList& issues)
{
    if (issues.isEmpty())
        return;
    QVariantList binds;
    for (const QString& id : issues)
        binds << id;
    const QString of =
        u"F_PackageTicketIssuingID IN (%1)"_s.arg(QStringList(issues.size(), u"?"_s).join(u", "_s));
    store.exec(u"UPDATE T_TICKET SET F_ID = F_ID WHERE "_s + of, binds);
    QSqlQuery used = store.exec(u"SELECT F_ID FROM T_TICKET WHERE "_s + of +
                                    u" AND (COALESCE(F_STATE, 0) <> 0 OR (F_CHECKOUTID IS NOT "
                                    u"NULL AND F_CHECKOUTID <> ''))"_s,
                                binds);
    if (used.next())
        throw EDatabaseError(
            u"套票中有消费券已被使用\n不允许退套票! (券 %1)"_s.arg(used.value(0).toString()));
    used.finish();
    // The package goes back with the checkout that sold it, as a reversed recharge's coupons
    // do: its coupons, all unused, and its issue are deleted in the same transaction, so the
    // card keeps nothing it no longer paid for.
    store.exec(u"DELETE FROM T_TICKET WHERE "_s + of, binds);
    store.exec(u"DELETE FROM T_PackageTicketIssuing WHERE F_ID IN (%1)"_s.arg(
                   QStringList(issues.size(), u"?"_s).join(u", "_s)),
               binds);
}

// A system parameter's text (T_SYSTEMPARAMETERS); empty when absent.
QString cosSystemText(Store& store, const QString& id)
{
    QSqlQuery q = store.exec(u"SELECT F_VALUE FROM T_SYSTEMPARAMETERS WHERE F_ID = ?"_s, {id});
    return q.next() ? q.value(0).toString().trimmed() : QString();
}

// What the server refuses before a checkout is taken back, whatever the station checked: a
// checkout still standing as the pre-checkout of open bills, a mobile payment not refunded,
// a stored-value checkout while balances live on IC cards, and a modify older than the
// shop's DisableCancelCheckOutDay limit without right 305.
void refuseTakeBack(ServerContext& ctx, bool aIsChange, const QString& aID)
{
    Store& store = ctx.store;
    QSqlQuery row =
        store.exec(u"SELECT F_TYPE, F_DATETIME, F_SHOPID FROM T_CHECKOUT WHERE F_ID = ?"_s, {aID});
    if (!row.next())
        throw EDatabaseError(u"结帐单[%1]不存在"_s.arg(aID));
    const QString type = row.value(0).toString().trimmed();
    const QDateTime at = storeRead(store.driver(), row.value(1), CatalogueFieldType::DateTime)
                             .toDateTime()
                             .toDateTime();
    const QString shop = row.value(2).toString();
    row.finish();
    QSqlQuery prior = store.exec(u"SELECT COUNT(*) FROM T_RECEIVE WHERE F_PRIORCHECKOUTID = ? AND "
                                 u"(F_CHECKOUTID IS NULL OR F_CHECKOUTID = '')"_s,
                                 {aID});
    if (prior.next() && prior.value(0).toInt() > 0)
        throw EDatabaseError(u"请先把预结账单转为结账单再进行改单删单操作！"_s);
    prior.finish();
    QSqlQuery micro = store.exec(u"SELECT COUNT(*) FROM T_MICROPAY WHERE F_CHECKOUTID = ? AND "
                                 u"(F_REFUNDID IS NULL OR F_REFUNDID = '') AND "
                                 u"F_REFUNDDATETIME IS NULL"_s,
                                 {aID});
    if (micro.next() && micro.value(0).toInt() > 0)
        throw EDatabaseError(u"此结帐单支付方式为微支付,如需改删单需要先退款。"_s);
    micro.finish();
    if (type == u"储值卡"_s && cosSystemText(store, u"IsMoneySaveCard"_s) == u"1"_s)
        throw EDatabaseError(u"余额存在IC卡上时不能删除,以免造成余额不同步！"_s);
    if (aIsChange) {
        // The limit: today's business start, less the shop's days.
        QTime start = QTime::fromString(cosSystemText(store, u"BusinessStartTime"_s), u"HH:mm"_s);
        if (!start.isValid())
            start = QTime::fromString(cosSystemText(store, u"BusinessStartTime"_s), u"HH:mm:ss"_s);
        if (!start.isValid())
            start = QTime(0, 0);
        const int days = BillMarks::shopNumber(store, shop, u"DisableCancelCheckOutDay"_s, 0);
        const QDateTime limit =
            QDateTime(Clock::currentDate(), start).addSecs(-qint64(24) * 3600 * days);
        if (at.isValid() && at <= limit)
            requireRightNamed(ctx, 305);
    }
}

// The stock the checkout took goes back with it, by the shop's AutoUpdateStorageType: 2
// (stock taken at checkout) the rows under the checkout, for a modify and a delete; 1 (stock
// counted with each bill) the rows of its bills, for a delete only (a modify keeps its
// bills and their lines). Inside the take-back's transaction, through the stock routine.
void returnStock(Store& store, bool aIsChange, const QString& aID, const QString& aShop)
{
    const QString kind = cosSystemText(store, u"AutoUpdateStorageType"_s);
    QStringList sheets;
    if (kind == u"2"_s) {
        sheets << aID;
    } else if (kind == u"1"_s && !aIsChange) {
        QSqlQuery bills = store.exec(u"SELECT F_ID FROM T_RECEIVE WHERE F_CHECKOUTID = ?"_s, {aID});
        while (bills.next())
            sheets << bills.value(0).toString();
    }
    if (sheets.isEmpty())
        return;
    QVariantList binds;
    for (const QString& s : sheets)
        binds << s;
    const QString of = u"F_ID IN (%1)"_s.arg(QStringList(sheets.size(), u"?"_s).join(u", "_s));
    struct Out
    {
        StockStore::Move row;
        Currency amount;
    };
    QList<Out> outs;
    {
        QSqlQuery q = store.exec(u"SELECT F_GOODSID, F_DEPOTID, F_SHOPID, F_MONTH, F_AMOUNT FROM "
                                 u"T_TAKEOUTDETAIL WHERE "_s +
                                     of,
                                 binds);
        while (q.next()) {
            Out o;
            o.row.goods = q.value(0).toString();
            o.row.depot = q.value(1).toString();
            o.row.shop = q.value(2).toString().isEmpty() ? aShop : q.value(2).toString();
            o.row.month = q.value(3).toString();
            o.amount =
                storeRead(store.driver(), q.value(4), CatalogueFieldType::Decimal).toCurrency();
            outs << o;
        }
    }
    for (Out& o : outs) {
        // The open month's figure, as the stock windows read it; a goods with no stock row
        // there changes no stock.
        const QString month = MonthStock::openMonth(store, o.row.shop).name;
        if (!month.isEmpty())
            o.row.month = month;
        QSqlQuery has = store.exec(u"SELECT COUNT(*) FROM T_STORAGE WHERE F_GoodsID = ? AND "
                                   u"F_DEPOTID = ? AND F_SHOPID = ? AND F_MONTH = ?"_s,
                                   {o.row.goods, o.row.depot, o.row.shop, o.row.month});
        if (has.next() && has.value(0).toInt() > 0) {
            has.finish();
            StockStore::moveStock(store, o.row, u"F_OUT"_s, -o.amount);
        }
    }
    store.exec(u"DELETE FROM T_TAKEOUTDETAIL WHERE "_s + of, binds);
}

// Takes a checkout back as one money set: "改单" opens its bills again, "删单" deletes them.
// The backup of the checkout (IsUseDelBusinessDataBackup) and the stock return are taken in
// the same transaction, before the set changes anything.
void DeleteByID(ServerContext& ctx, bool aIsChange, const QString& aID, const QString& aUserID,
                const QString& aShopID, int& oErrorCount, QString& oMessage)
{
    const QString shop = readShop(TCheckOutRule::DeleteByID, aShopID);
    QList<DeltaSave::ChangeSetRow> set;
    QStringList issues;
    MoneySave::Options options;
    // "改单" and "删单" of one checkout are two operations.
    options.operationKind = aIsChange ? u"TCheckOutRule.DeleteByID 改单"_s
                                      : u"TCheckOutRule.DeleteByID 删单"_s;
    options.operationId = aID.trimmed();
    try {
        // The checkout is gone once the first attempt stored: a repeat is done.
        if (MoneySave::isDone(ctx.store, options.operationKind, options.operationId)) {
            oErrorCount = 0;
            oMessage.clear();
            return;
        }
        // A checkout of a closed day is not taken back until the day is opened again.
        DayLocks::requireCheckoutOpen(ctx.store, aID.trimmed());
        refuseTakeBack(ctx, aIsChange, aID.trimmed());
        set = takeBackSet(ctx.store, aIsChange, aID, aUserID, shop);
        // "改单" keeps the lines, and with them the package tickets they sold.
        if (!aIsChange)
            issues = packageIssuesOf(ctx.store, aID.trimmed());
    } catch (const std::exception& e) {
        // Another station's take-back of this checkout stored while this one read it: done.
        if (MoneySave::isDone(ctx.store, options.operationKind, options.operationId)) {
            oErrorCount = 0;
            oMessage.clear();
            return;
        }
        oErrorCount = 1;
        oMessage = RuleTransaction::words(e);
        return;
    }
    const QString id = aID.trimmed();
    const QString user = ctx.actor().isUser() ? ctx.actor().name : aUserID;
    const bool keepBackup = BillMarks::shopSwitch(ctx.store, shop, u"IsUseDelBusinessDataBackup"_s);
    options.applyDeltas = [=](Store& s, const QList<MoneySave::AppliedDelta>& deltas) {
        // Before the set: the copy and the stock read the checkout as it stands.
        if (keepBackup)
            ReceiveBackup::copyCheckoutWithin(s, shop, id, user, aIsChange);
        returnStock(s, aIsChange, id, shop);
        for (const MoneySave::AppliedDelta& d : deltas)
            DeltaSave::applyDelta(s, d.table, *d.delta);
    };
    options.check = [aID, issues](Store& s, const MoneySave::Applied&) {
        refuseUsedPackageCoupons(s, issues);
        s.exec(u"DELETE FROM KIV_TIMECARDUSE WHERE F_CHECKOUTID = ?"_s, {aID});
    };
    const MoneySave::Result r = MoneySave::save(ctx.store, set, options);
    oErrorCount = r.errorCount;
    oMessage = r.message;
}

} // namespace
} // namespace check_out_save_rule

void registerCheckOutSaveRule(RpcDispatcher& d)
{
    using namespace check_out_save_rule;
    ServerClass(d)
        .method(TCheckOutRule::SaveByAllDelta, &SaveByAllDelta)
        .method(TCheckOutRule::SaveByAllDeltaLocal, &SaveByAllDeltaLocal)
        .method(TCheckOutRule::DeleteByID, &DeleteByID);
}

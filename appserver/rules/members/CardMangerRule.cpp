// Card stock and card keys, checkout requests from the rooms, recharge promotion schemes
// and card upgrades; the design of the open points is in docs/server/members.md.

#include "BackOfficeReads.h"
#include "RuleTransaction.h"
#include "Rules.h"
#include "TimeKeeping.h"

#include "core/ServerContext.h"
#include "methods/AwokeCheckoutRuleMethods.h"
#include "methods/CardMangerRuleMethods.h"
#include "methods/ClientPromotionRuleMethods.h"
#include "methods/PromotePlanRuleMethods.h"
#include "store/DeltaChanges.h"
#include "store/DeltaSave.h"
#include "store/MoneySave.h"
#include "store/QueryPacket.h"
#include "store/Store.h"

#include "DateTime.h"
#include "Exception.h"
#include "dataset/DataPacket.h"

#include <QSet>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace card_manger_rule {
namespace {

using T = CatalogueFieldType;

// The condition comes from the callers below as fixed text, and the values they receive go in as
// binds, so an id never becomes part of the SQL.
OleVariant stockRows(ServerContext& ctx, const QString& aWhere, const QVariantList& aBinds)
{
    return BackOffice::layoutRows(ctx, u"TCdsDSSM"_s, u"cdsCardManger"_s, aWhere, aBinds,
                                  u"F_ID"_s);
}

OleVariant GetCardDataByID(ServerContext& ctx, const QString& aID)
{
    return stockRows(ctx, u"F_ID = ?"_s, {aID.trimmed()});
}

OleVariant GetByShop(ServerContext& ctx, const QString& aShopID)
{
    return stockRows(ctx, u"F_SHOPID = ?"_s, {aShopID.trimmed()});
}

bool CheckInternalCardID(ServerContext& ctx, const QString& aID)
{
    const QString serial = aID.trimmed();
    // A blank serial is answered before the query, since otherwise it would match any stored card
    // that has an empty serial and be reported as taken.
    if (serial.isEmpty())
        return false;
    // The windows ask both about typed or read serials and about what a card carries, which
    // for a written stock card is its number.
    QSqlQuery q = ctx.store.exec(
        u"SELECT COUNT(*) FROM T_CARDMANGER WHERE F_INTERNALCARDID = ? OR F_ID = ?"_s,
        {serial, serial});
    return q.next() && q.value(0).toInt() > 0;
}

const QString kInUse = u"使用"_s;

// A cell of a change row: the row's own value when it carries one, else the original's.
QString cellOf(const DataPacket& aDelta, int aRow, int aOriginal, int aField)
{
    // The delta may lack a column altogether, as it may the serial's; the cell then reads as empty
    // and the caller skips it.
    if (aField < 0)
        return {};
    // A modified row carries only what was changed. If just F_STATE was edited, its F_ID cell is
    // unassigned and the number is taken from the original row; without that the card would look
    // as if it had no number. A row without an original is read as it stands.
    const int from =
        aDelta.cellState(aRow, aField) == dataset::CellState::Unassigned && aOriginal >= 0
            ? aOriginal
            : aRow;
    return aDelta.value(from, aField).toString().trimmed();
}

// The stations check numbers, serials and used cards themselves, but two stations (or the
// batch and a hand entry) can pass those checks at once and a forged delta skips them: the
// server refuses a set that deletes a card in use, changes a stored card's number, or leaves
// a number or a non-empty serial on two rows. A refused set stores nothing.
void Save(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    RuleTransaction::save(ctx.store, oErrorCount, oMessage, [&] {
        // An answer without a packet means there is nothing to save: the body returns, and the
        // call succeeds with an error count of 0.
        const std::shared_ptr<const DataPacket> delta = DeltaSave::packetIn(aDelta);
        if (!delta)
            return;
        // Every writer of the stock waits for the others, so the checks below see their rows.
        TimeKeeping::lockKey(ctx.store, u"T_CARDMANGER"_s, u"stock"_s);
        // The number's column is required, as the checks below identify cards by it. The serial's
        // index may be -1, which cellOf turns into an empty serial.
        const int id = delta->fieldIndex(u"F_ID");
        const int serial = delta->fieldIndex(u"F_INTERNALCARDID");
        if (id < 0)
            throw EDatabaseError(u"卡号不能为空！"_s);
        // Filled while the changes are walked and checked afterwards, because the two need
        // different moments: new numbers before the delta is applied, serials after it.
        QStringList numbers, serials;
        DeltaSave::forEachChange(*delta, [&](dataset::RecordStatus s, int r, int original) {
            const QString number = cellOf(*delta, r, original, id);
            if (s == dataset::RecordStatus::Deleted) {
                // The state is read from the store, not from the delta, so a card that another
                // station has put to use since the rows were loaded is still refused.
                QSqlQuery q =
                    ctx.store.exec(u"SELECT F_STATE FROM T_CARDMANGER WHERE F_ID = ?"_s, {number});
                if (q.next() && q.value(0).toString().trimmed() == kInUse)
                    throw EDatabaseError(u"该卡已使用不允许删除！"_s);
                // Leaves only the callback, so the walk goes on with the next change; a deleted
                // row needs no check of its number or serial.
                return;
            }
            if (number.isEmpty())
                throw EDatabaseError(u"卡号不能为空！"_s);
            // The number is the key under which the card is stored, so a modified row may carry it
            // only unchanged, surrounding spaces aside.
            if (s == dataset::RecordStatus::Modified && original >= 0 &&
                delta->value(original, id).toString().trimmed() != number)
                throw EDatabaseError(u"不能修改已保存卡的卡号!"_s);
            if (s == dataset::RecordStatus::Inserted)
                numbers << number;
            // Collected for inserted and modified rows alike, even when the serial itself was not
            // edited, so a modified card is also compared with what the other rows now hold. An
            // empty serial may occur on many cards.
            if (const QString sn = cellOf(*delta, r, original, serial); !sn.isEmpty())
                serials << sn;
        });
        // Has to run before applyDelta: afterwards the new card itself would be counted and each
        // insertion would be refused. Checking here gives the user the number in plain words
        // instead of a constraint failure.
        for (const QString& number : std::as_const(numbers)) {
            QSqlQuery q =
                ctx.store.exec(u"SELECT COUNT(*) FROM T_CARDMANGER WHERE F_ID = ?"_s, {number});
            if (q.next() && q.value(0).toInt() > 0)
                throw EDatabaseError(u"卡号["_s + number + u"]已存在！"_s);
        }
        DeltaSave::applyDelta(ctx.store, u"T_CARDMANGER"_s, *delta);
        // Counted with the changes in place, so the card's own row gives 1 and only more than 1 is
        // a clash. This lets two cards swap serials in one set, which a check beforehand would
        // refuse, and it catches one serial entered twice in the same set. The exception rolls
        // back the delta just applied.
        for (const QString& sn : std::as_const(serials)) {
            QSqlQuery q = ctx.store.exec(
                u"SELECT COUNT(*) FROM T_CARDMANGER WHERE F_INTERNALCARDID = ?"_s, {sn});
            if (q.next() && q.value(0).toInt() > 1)
                throw EDatabaseError(u"序列号["_s + sn + u"]已存在！请检查"_s);
        }
    });
}

OleVariant GetPassWordByShop(ServerContext& ctx, const QString& aShopID)
{
    return BackOffice::tableRows(ctx, u"T_CARDPASSWORD"_s, u"F_SHOPID = ?"_s, {aShopID.trimmed()},
                                 u"F_CARDID"_s);
}

// The registered cards of the shop that have their key, with it.
OleVariant GetVByShop(ServerContext& ctx, const QString& aShopID)
{
    // The definitions follow the query's columns by position. The remark and the card type come
    // from the key's row, while date, type, state and shop come from the stock row.
    static const CatalogueField fields[] = {
        queryText(u"F_INTERNALCARDID", 30), queryTyped(u"F_DATETIME", T::DateTime),
        queryText(u"F_TYPE", 10),           queryText(u"F_STATE", 10),
        queryText(u"F_SHOPID", 10),         queryText(u"F_CARDID", 30),
        queryText(u"F_PASSWORD", 50),       queryText(u"F_REMARK", 250),
        queryText(u"F_CARDTYPEID", 10),
    };
    // The inner join leaves out a stock card that has no row in T_CARDPASSWORD, and the shop is
    // tested on the stock card, not on the key.
    return queryPacket(ctx.store, fields,
                       u"SELECT m.F_INTERNALCARDID, m.F_DATETIME, m.F_TYPE, m.F_STATE, m.F_SHOPID, "
                       u"p.F_CARDID, p.F_PASSWORD, p.F_REMARK, p.F_CARDTYPEID FROM T_CARDMANGER m "
                       u"JOIN T_CARDPASSWORD p ON p.F_CARDID = m.F_ID WHERE m.F_SHOPID = ? "
                       u"ORDER BY p.F_CARDID"_s,
                       {aShopID.trimmed()});
}

// Checkout requests --------------------------------------------------------------------------

const QString kOpenRequest =
    u"(F_CheckoutID IS NULL OR F_CheckoutID = '') AND F_EndDateTime IS NULL"_s;

// Adds the condition for open requests: no checkout assigned and no end time. The given condition
// is joined with AND and without brackets, so a caller that needs an OR must bracket it itself.
OleVariant requestRows(ServerContext& ctx, const QString& aWhere, const QVariantList& aBinds)
{
    return BackOffice::layoutRows(ctx, u"TCdsDSSM"_s, u"cdsAwokeCheckout"_s,
                                  aWhere + u" AND "_s + kOpenRequest, aBinds,
                                  u"F_Datetime, F_ID"_s);
}

OleVariant GetAwokeData(ServerContext& ctx, const QString& aShopID)
{
    return requestRows(ctx, u"F_ShopID = ?"_s, {aShopID.trimmed()});
}

OleVariant GetAwokeDataByReceiveID(ServerContext& ctx, const QString& aReceiveID)
{
    return requestRows(ctx, u"F_ReceiveID = ?"_s, {aReceiveID.trimmed()});
}

// Closing a request goes this way too: once a saved row has a checkout id or an end time, the
// reads above no longer return it.
void AwokeSave(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    BackOffice::saveOnly(ctx, u"T_AWOKECHECKOUT"_s, aDelta, oErrorCount, oMessage);
}

// Recharge promotions ------------------------------------------------------------------------

OleVariant PromotionGetData(ServerContext& ctx)
{
    return BackOffice::tableRows(ctx, u"T_CLIENTPROMOTION"_s, {}, {}, u"F_ID"_s);
}

void PromotionSave(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount,
                   QString& oMessage)
{
    BackOffice::saveOnly(ctx, u"T_CLIENTPROMOTION"_s, aDelta, oErrorCount, oMessage);
}

// Card upgrades ------------------------------------------------------------------------------

OleVariant PlanGetDataByShopID(ServerContext& ctx, const QString& aShopID)
{
    return BackOffice::tableRows(ctx, u"T_PROMOTEPLAN"_s, u"F_SHOPID = ?"_s, {aShopID.trimmed()},
                                 u"F_ID"_s);
}

// Compared with the plan's F_CALWAY after trimming; any other text there, an empty one included,
// counts from the start of the year.
const QString kCountAll = u"累计消费"_s;

// Members of the shop whose card type a plan of the shop upgrades and whose spending reaches
// the plan's amount: the consumption of their checkouts since the card was opened ("累计消费")
// or since the start of the current year (any other way of counting).
OleVariant GetPromoteClientData(ServerContext& ctx, const QString& aShopID)
{
    // The rows are built by hand in this order, so the fixed positions used below depend on it: 5
    // is F_curYear, the day counting starts, and 9 is f_curMoney, the amount spent.
    static const CatalogueField fields[] = {
        queryText(u"F_ID", 20),
        queryText(u"F_NAME", 50),
        queryText(u"F_MOVETEL", 20),
        queryText(u"F_SHOPID", 10),
        queryTyped(u"F_DATE", T::Date),
        queryTyped(u"F_curYear", T::Date),
        queryText(u"F_CARDTYPEID", 10),
        queryText(u"F_TOCARDTYPEID", 10),
        queryText(u"F_CALWAY", 20),
        queryTyped(u"f_curMoney", T::Decimal, 18, 2),
        queryTyped(u"f_promoteplanmoney", T::Decimal, 18, 2),
    };
    const StoreDriver& driver = ctx.store.driver();
    const QString shop = aShopID.trimmed();
    // Gives one row for each pair of member and matching plan. The descending amount puts a
    // member's dearest plan first, and the choice of plan below relies on that order.
    QSqlQuery q = ctx.store.exec(
        u"SELECT c.F_ID, c.F_NAME, c.F_MOVETEL, c.F_SHOPID, c.F_DATE, c.F_CARDTYPEID, "
        u"p.F_TOCARDTYPEID, p.F_CALWAY, p.F_MONEY FROM T_CLIENT c JOIN T_PROMOTEPLAN p ON "
        u"p.F_CARDTYPEID = c.F_CARDTYPEID AND p.F_SHOPID = ? WHERE c.F_SHOPID = ? "
        u"ORDER BY c.F_ID, p.F_MONEY DESC"_s,
        {shop, shop});
    // A pair of member and plan with the day from which spending counts and the amount needed. The
    // pairs are all read first, so this query is finished before the checkout sums are run.
    struct Candidate
    {
        QVariantList row;
        QDate from;
        Currency needed;
    };
    QList<Candidate> candidates;
    QSet<QString> seen;
    // Taken once for the whole list, so all members are measured against the same year even if the
    // date changes during the run.
    const QDate yearStart(Clock::currentDate().year(), 1, 1);
    while (q.next()) {
        const QString member = q.value(0).toString();
        // The plan of the highest amount the member reaches decides; see below.
        Candidate c;
        // A member without a readable opening date is counted from 1900, which in practice takes
        // in all checkouts instead of dropping the member.
        const QDate opened = storedDateTime(q.value(4)).date();
        c.from = q.value(7).toString().trimmed() == kCountAll
                     ? (opened.isValid() ? opened : QDate(1900, 1, 1))
                     : yearStart;
        c.needed = storeRead(driver, q.value(8), T::Decimal).toCurrency();
        // Position 9 stays empty until the spending is known; position 5 holds the plain date,
        // which the loop below needs and then replaces.
        c.row = {member,
                 q.value(1),
                 q.value(2),
                 q.value(3),
                 q.value(4),
                 QVariant(c.from),
                 q.value(5),
                 q.value(6),
                 q.value(7),
                 QVariant(),
                 QVariant::fromValue(c.needed)};
        candidates << c;
    }
    q.finish();
    QList<QVariantList> rows;
    for (Candidate& c : candidates) {
        const QString member = c.row.at(0).toString();
        // A member enters seen only when a plan is reached. With plans of 5000 and 1000 and 3000
        // spent, the first pair fails and leaves the member open, the second is taken; with 6000
        // spent the first is taken and the second skipped, so a member is listed once at most.
        if (seen.contains(member))
            continue;
        QSqlQuery s = ctx.store.exec(
            u"SELECT COALESCE(SUM(F_CONSUME), 0) FROM T_CHECKOUT WHERE F_CLIENTID = ? AND "
            u"F_DATETIME >= ?"_s,
            {member, storeValue(driver, OleVariant(TDateTime::fromDate(c.from)), T::DateTime)});
        // COALESCE gives a member without checkouts a spending of zero, who then reaches only a
        // plan whose amount is zero or less.
        const Currency spent =
            s.next() ? storeRead(driver, s.value(0), T::Decimal).toCurrency() : Currency();
        // Spending exactly the plan's amount is enough.
        if (spent < c.needed)
            continue;
        seen.insert(member);
        // The date is put in the form the store holds, like the neighbouring cells that were taken
        // unconverted from the query.
        c.row[5] = storeValue(driver, OleVariant(TDateTime::fromDate(c.from)), T::Date);
        c.row[9] = QVariant::fromValue(spent);
        rows << c.row;
    }
    return rowsPacket(driver, fields, rows);
}

// The member columns an upgrade changes: the card type and the rebates it brings.
const QStringList& upgradeColumns()
{
    // F_ID is on the list because the key may be present in a changed row. This is the list
    // checkUpgradeMembers admits, so a new rebate column must be added here before an upgrade can
    // set it.
    static const QStringList columns{u"F_ID"_s,           u"F_CARDTYPEID"_s,   u"F_REBATE"_s,
                                     u"F_SERVEREBATE"_s,  u"F_GOODSREBATE"_s,  u"F_GOODSREBATE1"_s,
                                     u"F_SERVEREBATE1"_s, u"F_SERVEREBATE2"_s, u"F_SERVEREBATE3"_s};
    return columns;
}

// An upgrade changes only the member's card type and rebates, and only edits members.
void checkUpgradeMembers(const DataPacket& aClients)
{
    for (int r = 0; r < aClients.recordCount(); ++r) {
        const dataset::RecordStatus status = aClients.status(r);
        // Original rows carry the old values of all the columns loaded, not only the edited ones,
        // so testing them would refuse ordinary upgrades.
        if (status == dataset::RecordStatus::Original ||
            status == dataset::RecordStatus::Unmodified)
            continue;
        // What is left is inserted or deleted rows, which an upgrade may not bring.
        if (status != dataset::RecordStatus::Modified)
            throw EDatabaseError(u"会员卡升级只能修改会员, 不能增加或删除"_s);
        for (int f = 0; f < aClients.fieldCount(); ++f) {
            const QString& name = aClients.fields().at(size_t(f)).Name;
            // Only a cell that carries a value counts as a change. A delta that sets F_CARDTYPEID
            // and F_REBATE passes; one that also sets F_NAME is refused as a whole, with the
            // column named in the message.
            if (aClients.cellState(r, f) != dataset::CellState::Unassigned &&
                !upgradeColumns().contains(name, Qt::CaseInsensitive))
                throw EDatabaseError(u"会员卡升级不能修改会员的 "_s + name);
        }
    }
}

// One member's upgrade: its log row and the member's change in one transaction, through the
// money routine, so the member's row is checked against the values read.
void SavePromoteLogAndClient(ServerContext& ctx, const OleVariant& aPromoteLogDelta,
                             const OleVariant& aClientDelta, int& oErrorCount, QString& oErrorMsg)
{
    // The checks run before the money routine is called, so a refusal leaves the store untouched.
    // They need their own catch because they stand outside that routine, and a failure must reach
    // the station as a count and a message.
    try {
        const auto log = DeltaSave::packetIn(aPromoteLogDelta);
        const auto clients = DeltaSave::packetIn(aClientDelta);
        // Both packets are required: a change of card type without its log row, or a log row
        // without the change, is not accepted.
        if (!log || !clients)
            throw EDatabaseError(u"会员数据或日志未生成成功!"_s);
        checkUpgradeMembers(*clients);
    } catch (const std::exception& e) {
        oErrorCount = 1;
        oErrorMsg = exceptionMessage(e);
        return;
    }
    // Both deltas go in as one set, so the log and the member's change are stored together or not
    // at all; count and message are passed on as the routine gives them.
    const MoneySave::Result r = MoneySave::save(
        ctx.store, {{u"T_PROMOTELOG"_s, aPromoteLogDelta}, {u"T_CLIENT"_s, aClientDelta}});
    oErrorCount = r.errorCount;
    oErrorMsg = r.message;
}

OleVariant GetPromoteClientLogData(ServerContext& ctx, const QString& aShopID,
                                   const QString& aStartDate, const QString& aEndDate)
{
    static const CatalogueField fields[] = {
        queryText(u"F_ID", 20),
        queryText(u"F_CLIENTID", 20),
        queryTyped(u"F_DATETIME", T::DateTime),
        queryText(u"F_SHOPID", 10),
        queryText(u"F_OLDCARDID", 10),
        queryText(u"F_NEWCARDID", 10),
        queryText(u"F_USERID", 20),
        queryTyped(u"F_ISAUTO", T::SmallInt),
        queryText(u"F_REMARK", 250),
        queryText(u"F_NAME", 50),
        queryText(u"F_MOVETEL", 20),
    };
    QVariantList binds;
    // periodWhere and shopWhere each may add to binds, so they are called in separate statements
    // in the order their text appears in the WHERE. Called within one expression, their order
    // would not be fixed and the values could land on the wrong placeholders.
    const QString period = BackOffice::periodWhere(ctx.store, u"l.F_DATETIME"_s, T::DateTime,
                                                   aStartDate, aEndDate, binds);
    const QString shops = BackOffice::shopWhere(TPromotePlanRule::GetPromoteClientLogData,
                                                u"l.F_SHOPID"_s, aShopID, binds);
    // The left join keeps log rows whose member no longer exists, with name and telephone empty.
    return queryPacket(
        ctx.store, fields,
        u"SELECT l.F_ID, l.F_CLIENTID, l.F_DATETIME, l.F_SHOPID, l.F_OLDCARDID, "
        u"l.F_NEWCARDID, l.F_USERID, l.F_ISAUTO, l.F_REMARK, c.F_NAME, c.F_MOVETEL "
        u"FROM T_PROMOTELOG l LEFT JOIN T_CLIENT c ON c.F_ID = l.F_CLIENTID WHERE "_s +
            period + u" AND "_s + shops + u" ORDER BY l.F_DATETIME, l.F_ID"_s,
        binds);
}

} // namespace
} // namespace card_manger_rule

void registerCardMangerRule(RpcDispatcher& d)
{
    using namespace card_manger_rule;
    // Registers the methods of four server classes. The plain plan save and the separate log save
    // are marked as not supported, so of the methods listed here only SavePromoteLogAndClient
    // writes an upgrade.
    ServerClass(d)
        .method(TCardMangerRule::GetCardDataByID, &GetCardDataByID)
        .method(TCardMangerRule::GetByShop, &GetByShop)
        .method(TCardMangerRule::CheckInternalCardID, &CheckInternalCardID)
        .method(TCardMangerRule::Save, &Save)
        .method(TCardMangerRule::GetPassWordByShop, &GetPassWordByShop)
        .method(TCardMangerRule::GetVByShop, &GetVByShop)
        .method(TAwokeCheckoutRule::GetAwokeData, &GetAwokeData)
        .method(TAwokeCheckoutRule::GetAwokeDataByReceiveID, &GetAwokeDataByReceiveID)
        .notSupported(TAwokeCheckoutRule::GetAllData)
        .method(TAwokeCheckoutRule::Save, &AwokeSave)
        .method(TClientPromotionRule::GetData, &PromotionGetData)
        .method(TClientPromotionRule::Save, &PromotionSave)
        .method(TPromotePlanRule::GetDataByShopID, &PlanGetDataByShopID)
        .notSupported(TPromotePlanRule::Save)
        .notSupported(TPromotePlanRule::GetPromoteLogDataByShopID)
        .notSupported(TPromotePlanRule::SavePromoteLog)
        .method(TPromotePlanRule::GetPromoteClientData, &GetPromoteClientData)
        .method(TPromotePlanRule::SavePromoteLogAndClient, &SavePromoteLogAndClient)
        .method(TPromotePlanRule::GetPromoteClientLogData, &GetPromoteClientLogData);
}

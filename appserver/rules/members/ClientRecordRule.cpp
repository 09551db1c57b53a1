// TClientRule: saving and deleting member records, their state, password, chip card,
// rebates, cabinets and commemoration days. Rules: docs/server/members.md.

#include "ExpenseCards.h"
#include "MemberReads.h"
#include "RuleTransaction.h"
#include "Rules.h"

#include "BillMarks.h"

#include "core/AccessGate.h"
#include "core/ActingUser.h"
#include "core/ServerContext.h"
#include "methods/ClientRuleMethods.h"
#include "store/DeltaChanges.h"
#include "store/DeltaSave.h"
#include "store/MemberSecrets.h"
#include "store/MoneySave.h"
#include "store/Store.h"

#include "DateTime.h"
#include "Exception.h"
#include "dataset/DataPacket.h"

#include <QSqlQuery>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace client_record_rule {
namespace {

using namespace MemberReads;
using MemberWrites::apply;

bool memberExists(Store& store, const QString& aID)
{
    return !firstText(store, u"SELECT F_ID FROM T_CLIENT WHERE F_ID = ?"_s, {aID.trimmed()})
                .isEmpty();
}

// One member's column set to a value; false with the reason when there is no such member.
bool setColumn(ServerContext& ctx, const QString& aClientID, const QString& aColumn,
               const QVariant& aValue, QString& oMessage)
{
    return RuleTransaction::save(ctx.store, oMessage, [&] {
        if (!memberExists(ctx.store, aClientID))
            throw EDatabaseError(u"会员卡号不存在: "_s + aClientID);
        ctx.store.exec(u"UPDATE T_CLIENT SET %1 = ? WHERE F_ID = ?"_s.arg(aColumn),
                       {aValue, aClientID.trimmed()});
    });
}

// The member's balances travel only through the saves that log them (recharges, card
// changes, points changes, checkouts); a member delta that would change one is refused.
void refuseBalanceChange(ServerContext&, const OleVariant& aDelta)
{
    const auto delta = DeltaSave::packetIn(aDelta);
    if (!delta)
        return;
    using Status = DataPacket::RecordStatus;
    for (const QString& name : {u"F_CANCOSTMONEY"_s, u"F_INTEGRAL"_s, u"F_PRESENTMONEY"_s,
                                u"F_ARREARAGEMONEY"_s, u"F_CREDITMONEY"_s}) {
        const int field = delta->fieldIndex(name);
        if (field < 0)
            continue;
        for (int r = 0; r < delta->recordCount(); ++r) {
            const Status status = delta->status(r);
            const bool assigned = delta->cellState(r, field) == DataPacket::CellState::Value;
            const bool changes = (status == Status::Inserted && assigned &&
                                  delta->value(r, field).toCurrency() != Currency()) ||
                                 (status == Status::Modified &&
                                  delta->cellState(r, field) != DataPacket::CellState::Unassigned);
            if (changes)
                throw EDatabaseError(
                    u"会员资料的保存不能修改余额、积分、挂账或欠款 (%1)，请通过充值、转卡或积分兑换办理"_s
                        .arg(name));
        }
    }
}

// The editor's rights per field of a member already stored: the station only enables the
// boxes, the server decides. A new member needs the right to add one (7).
struct MemberFieldRight
{
    const char16_t* field;
    int right;
};
constexpr MemberFieldRight kMemberFieldRights[] = {
    {u"F_TELEPHONE", 300},      {u"F_MOVETEL", 300},      {u"F_BORNDATE", 121},
    {u"F_LUNARYBORNDATE", 121}, {u"F_CARDTYPEID", 302},   {u"F_IsNongenericCard", 21},
    {u"F_REBATE", 114},         {u"F_CANDEBTMONEY", 159},
};
constexpr const char16_t* kMemberContacts[] = {u"F_TELEPHONE", u"F_MOVETEL", u"F_ADDRESS"};

QString noMemberRight(int aRight, const QString& aField)
{
    return u"您没有此操作的权限! (%1, 权限%2)"_s.arg(aField).arg(aRight);
}

bool fieldAssigned(const DataPacket& d, int r, const QString& aName)
{
    const int f = d.fieldIndex(aName);
    return f >= 0 && d.cellState(r, f) != DataPacket::CellState::Unassigned;
}

// What a user may not change of a member refuses the whole save. Answers the stored contacts of
// members whose contacts the user may not see (right 91), which the save then keeps.
QHash<QString, QVariantList> checkMemberDelta(ServerContext& ctx, const OleVariant& aDelta)
{
    QHash<QString, QVariantList> kept;
    const auto delta = DeltaSave::packetIn(aDelta);
    if (!delta)
        return kept;
    const DataPacket& d = *delta;
    const auto holds = [&ctx](int right) { return holdsOrTakesRight(ctx, right); };
    const int idField = d.fieldIndex(u"F_ID"_s);
    const int stateField = d.fieldIndex(u"F_STATE"_s);
    using dataset::RecordStatus;
    DeltaSave::forEachChange(d, [&](RecordStatus s, int r, int original) {
        if (s == RecordStatus::Deleted || idField < 0)
            return;
        const QString id = d.value(original >= 0 ? original : r, idField).toString().trimmed();
        if (s == RecordStatus::Inserted) {
            if (!holds(7))
                throw EDatabaseError(noMemberRight(7, u"新增会员"_s));
            // A new member kept to his shop's own card types asks the flag's right too.
            if (const int f = d.fieldIndex(u"F_IsNongenericCard"_s);
                f >= 0 && !d.isNull(r, f) && d.value(r, f).toInt() != 0 && !holds(21))
                throw EDatabaseError(noMemberRight(21, u"F_IsNongenericCard"_s));
            return;
        }
        for (const MemberFieldRight& f : kMemberFieldRights)
            if (fieldAssigned(d, r, QString::fromUtf16(f.field)) && !holds(f.right))
                throw EDatabaseError(noMemberRight(f.right, QString::fromUtf16(f.field)));
        if (stateField >= 0 && original >= 0 && fieldAssigned(d, r, u"F_STATE"_s)) {
            const QString stored =
                firstText(ctx.store, u"SELECT F_STATE FROM T_CLIENT WHERE F_ID = ?"_s, {id});
            const QString state = d.value(r, stateField).toString().trimmed();
            // The rights of the state change itself (UpdateClientState): resuming, stopping,
            // cancelling.
            const int right = state == u"正常"_s ? 115 : state == u"注销"_s ? 251 : 186;
            if (stored != state && !holds(right))
                throw EDatabaseError(noMemberRight(right, u"F_STATE"_s));
        }
        if (!holds(91)) {
            QSqlQuery q = ctx.store.exec(
                u"SELECT F_TELEPHONE, F_MOVETEL, F_ADDRESS FROM T_CLIENT WHERE F_ID = ?"_s, {id});
            if (q.next())
                kept.insert(id, {q.value(0), q.value(1), q.value(2)});
        }
    });
    return kept;
}

// The card stock follows the stored members, not the station's copy of the stock: a new
// member's card is looked up in his own shop's stock (the stored member row's shop, else the
// acting user's) when that shop uses the stock (IsUseCardManger not 0). It must be there when
// the shop uses the stock strictly (1), may not be given out already, and is marked given out
// ("使用") in the same transaction. The station's stock delta is not applied: a station could
// otherwise change any stock row with a member save.
void takeStockCards(ServerContext& ctx, const OleVariant& aDelta)
{
    const auto delta = DeltaSave::packetIn(aDelta);
    if (!delta)
        return;
    const DataPacket& d = *delta;
    const int idField = d.fieldIndex(u"F_ID"_s);
    if (idField < 0)
        return;
    QStringList added;
    using dataset::RecordStatus;
    DeltaSave::forEachChange(d, [&](RecordStatus s, int r, int) {
        if (s == RecordStatus::Inserted && !d.isNull(r, idField))
            added << d.value(r, idField).toString().trimmed();
    });
    for (const QString& id : std::as_const(added)) {
        QString shop =
            firstText(ctx.store, u"SELECT F_SHOPID FROM T_CLIENT WHERE F_ID = ?"_s, {id}).trimmed();
        if (shop.isEmpty())
            shop = ctx.actor().shopId;
        const int mode = BillMarks::shopNumber(ctx.store, shop, u"IsUseCardManger"_s, 0);
        if (mode == 0)
            continue;
        QSqlQuery q = ctx.store.exec(
            u"SELECT F_STATE FROM T_CARDMANGER WHERE F_ID = ? AND F_SHOPID = ?"_s, {id, shop});
        const bool inStock = q.next();
        const QString state = inStock ? q.value(0).toString().trimmed() : QString();
        if ((mode == 1 && !inStock) || state == u"使用"_s)
            throw EDatabaseError(u"该卡未进行发卡或已被其他会员使用,请检查！"_s);
        if (inStock)
            ctx.store.exec(u"UPDATE T_CARDMANGER SET F_STATE = ? WHERE F_ID = ? AND F_SHOPID = ?"_s,
                           {u"使用"_s, id, shop});
    }
}

// A user who sees the contacts masked cannot change them: the stored ones stay.
void keepContacts(ServerContext& ctx, const QHash<QString, QVariantList>& aContacts)
{
    for (auto it = aContacts.cbegin(); it != aContacts.cend(); ++it)
        ctx.store.exec(u"UPDATE T_CLIENT SET %1 = ?, %2 = ?, %3 = ? WHERE F_ID = ?"_s.arg(
                           QString::fromUtf16(kMemberContacts[0]),
                           QString::fromUtf16(kMemberContacts[1]),
                           QString::fromUtf16(kMemberContacts[2])),
                       {it.value().at(0), it.value().at(1), it.value().at(2), it.key()});
}

// The treatment plan: a change of any of these is stamped with its time and user.
constexpr const char16_t* kPlanFields[] = {u"F_MASTERPOINT", u"F_COSTARPOINT", u"F_ADJUSTPOINT",
                                           u"F_HEALTHSOUPS"};

// The members whose plan the delta sets (a new member's non-empty plan, a stored member's
// plan field that differs from its loaded value).
QStringList planChangedIn(const DataPacket& d)
{
    QStringList ids;
    const int idField = d.fieldIndex(u"F_ID"_s);
    if (idField < 0)
        return ids;
    using dataset::RecordStatus;
    DeltaSave::forEachChange(d, [&](RecordStatus s, int r, int original) {
        if (s == RecordStatus::Deleted || (s == RecordStatus::Modified && original < 0))
            return;
        bool changed = false;
        for (const char16_t* name : kPlanFields) {
            const int f = d.fieldIndex(QString::fromUtf16(name));
            if (f < 0 || d.cellState(r, f) == DataPacket::CellState::Unassigned)
                continue;
            const QString now = d.isNull(r, f) ? QString() : d.value(r, f).toString();
            const QString before =
                original < 0 || d.isNull(original, f) ? QString() : d.value(original, f).toString();
            changed = changed || now != before;
        }
        const QString id = d.value(original >= 0 ? original : r, idField).toString().trimmed();
        if (changed && !id.isEmpty() && !ids.contains(id))
            ids << id;
    });
    return ids;
}

// The plan's stamp is the server's time and the acting user, whatever a station sent.
void stampPlans(ServerContext& ctx, const OleVariant& aDelta)
{
    const auto delta = DeltaSave::packetIn(aDelta);
    if (!delta)
        return;
    const QStringList ids = planChangedIn(*delta);
    if (ids.isEmpty())
        return;
    const QVariant now =
        storeValue(ctx.store.driver(), OleVariant(Clock::now()), CatalogueFieldType::DateTime);
    const QString user = ctx.actor().name.left(20);
    for (const QString& id : ids)
        ctx.store.exec(u"UPDATE T_CLIENT SET F_POINTLASTMODITYDATE = ?, "
                       u"F_POINTLASTMODITYUSERNAME = ? WHERE F_ID = ?"_s,
                       {now, user, id});
}

void saveMember(ServerContext& ctx, const OleVariant& aDelta, const OleVariant& aDataUpLoadDelta,
                const OleVariant& aChangeLog)
{
    refuseBalanceChange(ctx, aDelta);
    const QHash<QString, QVariantList> contacts = checkMemberDelta(ctx, aDelta);
    apply(ctx.store, u"T_CLIENT"_s, aDelta);
    keepContacts(ctx, contacts);
    stampPlans(ctx, aDelta);
    // A word a station sent is replaced by the server's.
    if (const auto delta = DeltaSave::packetIn(aDelta))
        MemberSecrets::rewriteWords(ctx.store, MemberSecrets::memberIDsOf(*delta));
    apply(ctx.store, u"T_DATAUPLOADLOG"_s, aDataUpLoadDelta);
    apply(ctx.store, u"T_CLIENTSTATECHANGELOG"_s, aChangeLog);
    takeStockCards(ctx, aDelta);
}

void Save(ServerContext& ctx, const OleVariant& aDelta, const OleVariant& aDataUpLoadDelta,
          const OleVariant& aChangeLog, const OleVariant& /*aCardMangerDelta*/, int& oErrorCount,
          QString& oMessage)
{
    RuleTransaction::save(ctx.store, u"TClientRule.Save"_s, oErrorCount, oMessage,
                          [&] { saveMember(ctx, aDelta, aDataUpLoadDelta, aChangeLog); });
}

void SaveByExpenseCard(ServerContext& ctx, const OleVariant& aDelta,
                       const OleVariant& aDataUpLoadDelta, const OleVariant& aChangeLog,
                       const OleVariant& /*aCardMangerDelta*/, const OleVariant& aExpenseCardDelta,
                       const OleVariant& aHandBrandDelta, int& oErrorCount, QString& oMessage)
{
    RuleTransaction::save(
        ctx.store, u"TClientRule.SaveByExpenseCard"_s, oErrorCount, oMessage, [&] {
            saveMember(ctx, aDelta, aDataUpLoadDelta, aChangeLog);
            // The member's own card starts empty: its money moves only through the money
            // routine, with its card-log row.
            if (const auto card = DeltaSave::packetIn(aExpenseCardDelta))
                MoneySave::refuseMoney(u"T_EXPENSECARD"_s, *card, u"会员资料的保存"_s);
            apply(ctx.store, u"T_EXPENSECARD"_s, aExpenseCardDelta);
            apply(ctx.store, u"T_HANDBRAND"_s, aHandBrandDelta);
        });
}

// The time and count cards a member still holds counts on, as "name count" each; empty
// when every row of his is used up.
QStringList heldCounts(Store& store, const QString& aID)
{
    QStringList held;
    for (const QString& table : {u"T_MEMBERBYTIME"_s, u"T_MEMBERAMOUNT"_s}) {
        QSqlQuery q = store.exec(
            u"SELECT m.F_GOODSID, g.F_NAME, m.F_AMOUNT FROM %1 m LEFT JOIN T_GOODS g ON "
            u"g.F_ID = m.F_GOODSID WHERE m.F_MEMBERID = ? AND m.F_AMOUNT <> 0 ORDER BY m.F_AUTOID"_s
                .arg(table),
            {aID});
        while (q.next()) {
            const QString name = q.value(1).toString().trimmed();
            const Currency amount = store.driver().readMoney(q.value(2)).value_or(Currency());
            held << u"%1 %2次"_s.arg(name.isEmpty() ? q.value(0).toString().trimmed() : name,
                                     amount.toString());
        }
    }
    return held;
}

// A member who still holds money, points, a debt or counts on a time or count card is not
// deleted: those would vanish without a log row. His used-up cards go with him.
void deleteMember(ServerContext& ctx, const QString& aID)
{
    const QString id = aID.trimmed();
    QSqlQuery q = ctx.store.exec(
        u"SELECT F_CANCOSTMONEY, F_INTEGRAL, F_ARREARAGEMONEY FROM T_CLIENT WHERE F_ID = ?"_s,
        {id});
    if (!q.next())
        throw EDatabaseError(u"会员卡号不存在: "_s + aID);
    for (int i = 0; i < 3; ++i) {
        const auto amount = ctx.store.driver().readMoney(q.value(i));
        if (amount && *amount != Currency())
            throw EDatabaseError(u"会员卡内还有余额、积分或欠款，不能删除"_s);
    }
    q.finish();
    const QStringList held = heldCounts(ctx.store, id);
    if (!held.isEmpty())
        throw EDatabaseError(u"会员卡内还有计次项目，不能删除: "_s + held.join(u", "_s));
    ctx.store.exec(u"DELETE FROM T_MEMBERBYTIME WHERE F_MEMBERID = ? AND F_AMOUNT = 0"_s, {id});
    ctx.store.exec(u"DELETE FROM T_MEMBERAMOUNT WHERE F_MEMBERID = ? AND F_AMOUNT = 0"_s, {id});
    ctx.store.exec(u"DELETE FROM T_CLIENT WHERE F_ID = ?"_s, {id});
}

bool DeleteByID(ServerContext& ctx, const QString& aID, QString& oMessage)
{
    return RuleTransaction::save(ctx.store, oMessage, [&] { deleteMember(ctx, aID); });
}

// The same with the journal rows of the deletion, which are stored only with it.
bool DeleteByIDWithLog(ServerContext& ctx, const QString& aID, const OleVariant& aDataUpLoadDelta,
                       QString& oMessage)
{
    return RuleTransaction::save(ctx.store, oMessage, [&] {
        deleteMember(ctx, aID);
        apply(ctx.store, u"T_DATAUPLOADLOG"_s, aDataUpLoadDelta);
    });
}

// The online platform's copy of a member applied to the shop's own row; a failure goes
// back to the caller as an error. It changes what the member editor may change, under the
// editor's rights: no balance, credit or debt, a state or a rebate only with its right.
void SaveClientToLocal(ServerContext& ctx, const OleVariant& aDelta)
{
    RuleTransaction::run(ctx.store, [&] {
        refuseBalanceChange(ctx, aDelta);
        const QHash<QString, QVariantList> contacts = checkMemberDelta(ctx, aDelta);
        apply(ctx.store, u"T_CLIENT"_s, aDelta);
        keepContacts(ctx, contacts);
        if (const auto delta = DeltaSave::packetIn(aDelta))
            MemberSecrets::rewriteWords(ctx.store, MemberSecrets::memberIDsOf(*delta));
    });
}

const QString kNormal = u"正常"_s;
const QString kStopped = u"停用"_s;
const QString kCancelled = u"注销"_s;
constexpr int kStopRight = 186;
constexpr int kResumeRight = 115;
constexpr int kCancelRight = 251;
constexpr int kForcePasswordRight = 74;

// The member's own consumption card (type "会员", numbered as the member) follows the
// member: disabled while the member is stopped or cancelled, usable again when resumed, and
// renumbered with him, so that a freed number is free for a new member and his card too.
void followExpenseCard(Store& store, const QString& aClientID, const QString& aState,
                       const QString& aNewID)
{
    const QString id = aClientID.trimmed();
    store.exec(u"UPDATE T_EXPENSECARD SET F_STATE = ? WHERE F_CARDID = ? AND F_TYPE = ?"_s,
               {aState == kNormal ? ExpenseCards::kUsable : ExpenseCards::kDisabled, id,
                ExpenseCards::kMemberType});
    const QString newId = aNewID.trimmed();
    if (newId.isEmpty() || newId == id)
        return;
    if (!firstText(store, u"SELECT F_ID FROM T_EXPENSECARD WHERE F_CARDID = ?"_s, {newId})
             .isEmpty())
        throw EDatabaseError(u"已经存在同样卡号的消费卡: "_s + newId);
    store.exec(u"UPDATE T_EXPENSECARD SET F_CARDID = ? WHERE F_CARDID = ? AND F_TYPE = ?"_s,
               {newId, id, ExpenseCards::kMemberType});
}

// Stop, resume or cancel a card. A cancelled card is stopped and, when the user gave a
// new number (his prefix and the old number), renumbered so that the old number is free.
// aWithExpenseCard: the member's consumption card changes in the same transaction.
bool changeState(ServerContext& ctx, const QString& aClientID, const QString& aState,
                 const OleVariant& aChangeLog, QString& oMessage, const QString& aPrefix,
                 bool aWithExpenseCard)
{
    return RuleTransaction::save(ctx.store, oMessage, [&] {
        const QString state = aState.trimmed();
        if (state != kNormal && state != kStopped && state != kCancelled)
            throw EDatabaseError(u"会员状态错误: "_s + aState.left(20));
        // The method's entry lets any of the three rights in; each state has its own.
        const int right = state == kStopped  ? kStopRight
                          : state == kNormal ? kResumeRight
                                             : kCancelRight;
        if (!holdsOrTakesRight(ctx, right))
            throw EAccessDenied(state == kStopped  ? u"您没有停卡的权限!"_s
                                : state == kNormal ? u"您没有取消停卡的权限!"_s
                                                   : u"您没有注销卡的权限!"_s);
        if (!memberExists(ctx.store, aClientID))
            throw EDatabaseError(u"会员卡号不存在: "_s + aClientID);
        ctx.store.exec(u"UPDATE T_CLIENT SET F_STATE = ? WHERE F_ID = ?"_s,
                       {state == kCancelled ? kStopped : state, aClientID.trimmed()});
        apply(ctx.store, u"T_CLIENTSTATECHANGELOG"_s, aChangeLog);
        const bool renumbered = state == kCancelled && !aPrefix.trimmed().isEmpty();
        if (aWithExpenseCard)
            followExpenseCard(ctx.store, aClientID, state, renumbered ? aPrefix : QString());
        if (renumbered)
            MemberWrites::renumber(ctx.store, aClientID, aPrefix);
    });
}

bool UpdateClientState(ServerContext& ctx, const QString& aClientID, const QString& aState,
                       const OleVariant& aChangeLog, QString& oMessage, const QString& aPrefix)
{
    return changeState(ctx, aClientID, aState, aChangeLog, oMessage, aPrefix, false);
}

bool UpdateClientStateWithExpenseCard(ServerContext& ctx, const QString& aClientID,
                                      const QString& aState, const OleVariant& aChangeLog,
                                      QString& oMessage, const QString& aPrefix)
{
    return changeState(ctx, aClientID, aState, aChangeLog, oMessage, aPrefix, true);
}

// The new password comes sealed, as the stations seal card passwords; the server keeps
// its digest.
bool UpdatePassword(ServerContext& ctx, const QString& aClientID, const QString& aNewPassword,
                    QString& oMessage)
{
    return setColumn(ctx, aClientID, u"F_PASSWORD"_s,
                     MemberSecrets::passwordToStore(ctx.store, aNewPassword), oMessage);
}

// The password window's change: the old password as typed must be the card's, unless the
// change is forced, which needs right 74; the journal rows go in the same transaction.
bool ChangePassword(ServerContext& ctx, const QString& aClientID, const QString& aOldPassword,
                    const QString& aNewPassword, bool aForced, const OleVariant& aDataUpLoadDelta,
                    QString& oMessage)
{
    return RuleTransaction::save(ctx.store, oMessage, [&] {
        QSqlQuery q = ctx.store.exec(u"SELECT F_PASSWORD FROM T_CLIENT WHERE F_ID = ?"_s,
                                     {aClientID.trimmed()});
        if (!q.next())
            throw EDatabaseError(u"该会员不存在！"_s);
        const QString stored = q.value(0).toString();
        q.finish();
        if (aForced) {
            if (!holdsOrTakesRight(ctx, kForcePasswordRight))
                throw EAccessDenied(u"您没有[强制修改会员密码]的权限!"_s);
        } else if (!MemberSecrets::passwordMatches(ctx.store, stored, aOldPassword)) {
            throw EDatabaseError(u"原始密码错误！"_s);
        }
        ctx.store.exec(
            u"UPDATE T_CLIENT SET F_PASSWORD = ? WHERE F_ID = ?"_s,
            {MemberSecrets::passwordToStore(ctx.store, aNewPassword), aClientID.trimmed()});
        apply(ctx.store, u"T_DATAUPLOADLOG"_s, aDataUpLoadDelta);
    });
}

// The typed password against the stored digest; the login guard slows down guessing.
bool CheckPassword(ServerContext& ctx, const QString& aClientID, const QString& aPassword,
                   QString& oMessage)
{
    oMessage.clear();
    QSqlQuery q =
        ctx.store.exec(u"SELECT F_PASSWORD FROM T_CLIENT WHERE F_ID = ?"_s, {aClientID.trimmed()});
    if (!q.next()) {
        oMessage = u"会员卡号不存在: "_s + aClientID.left(20);
        return false;
    }
    const QString stored = q.value(0).toString();
    q.finish();
    if (!MemberSecrets::passwordMatches(ctx.store, stored, aPassword)) {
        oMessage = u"密码错误!"_s;
        return false;
    }
    return true;
}

// The monthly SMS fee is taken from the balance: it is switched on only for a member whose
// stored balance reaches his shop's SMSMonthFeeLimitMoney (whole yuan), whatever the
// station's list showed.
bool UpdateSMSFee(ServerContext& ctx, const QString& aClientID, QString& oMessage)
{
    return RuleTransaction::save(ctx.store, oMessage, [&] {
        QSqlQuery q =
            ctx.store.exec(u"SELECT F_CANCOSTMONEY, F_SHOPID FROM T_CLIENT WHERE F_ID = ?"_s,
                           {aClientID.trimmed()});
        if (!q.next())
            throw EDatabaseError(u"会员卡号不存在: "_s + aClientID.left(20));
        const Currency balance = ctx.store.driver().readMoney(q.value(0)).value_or(Currency());
        const QString shop = q.value(1).toString().trimmed();
        q.finish();
        const int limit = BillMarks::shopNumber(ctx.store, shop, u"SMSMonthFeeLimitMoney"_s, 0);
        if (balance < Currency(limit))
            throw EDatabaseError(u"余额不足%1元,不能开启短信月费"_s.arg(limit));
        ctx.store.exec(u"UPDATE T_CLIENT SET F_ISSMSMONTHFEE = 1 WHERE F_ID = ?"_s,
                       {aClientID.trimmed()});
    });
}

bool CheckInternalCardID(ServerContext& ctx, const QString& aCardId, QString& oClientId)
{
    oClientId.clear();
    if (aCardId.trimmed().isEmpty())
        return true;
    oClientId = firstText(ctx.store,
                          u"SELECT F_ID FROM T_CLIENT WHERE F_INTERNALCARDID = ? ORDER BY F_ID"_s,
                          {aCardId.trimmed()});
    return oClientId.isEmpty();
}

// A chip card belongs to one member at most.
bool storeChip(ServerContext& ctx, const QString& aClientID, const QString& aCardId,
               QString& oMessage)
{
    const QString holder = firstText(
        ctx.store, u"SELECT F_ID FROM T_CLIENT WHERE F_INTERNALCARDID = ? AND F_ID <> ?"_s,
        {aCardId.trimmed(), aClientID.trimmed()});
    if (!aCardId.trimmed().isEmpty() && !holder.isEmpty()) {
        oMessage = u"该卡已被会员 %1 使用"_s.arg(holder);
        return false;
    }
    return setColumn(ctx, aClientID, u"F_INTERNALCARDID"_s, aCardId.trimmed(), oMessage);
}

bool UpdateInternalCardID(ServerContext& ctx, const QString& aClientID, const QString& aCardId,
                          QString& oMessage)
{
    return storeChip(ctx, aClientID, aCardId, oMessage);
}

bool UpdateAllInternalID(ServerContext& ctx, const QString& aClientID, const QString& aCardId,
                         QString& oMessage)
{
    return storeChip(ctx, aClientID, aCardId, oMessage);
}

// The rebate column comes from the server's list, never from the caller's text.
bool ModifyClientRebateByCardTypeAndRebateFieldName(ServerContext& ctx, const QString& CardType,
                                                    const QString& RebateFieldName,
                                                    Currency NewRebate, const QString& ShopID,
                                                    QString& oMessage)
{
    static const QStringList columns = {
        u"F_REBATE"_s,       u"F_SERVEREBATE"_s, u"F_SERVEREBATE1"_s, u"F_SERVEREBATE2"_s,
        u"F_SERVEREBATE3"_s, u"F_GOODSREBATE"_s, u"F_GOODSREBATE1"_s};
    QString column;
    for (const QString& c : columns)
        if (c.compare(RebateFieldName.trimmed(), Qt::CaseInsensitive) == 0)
            column = c;
    if (column.isEmpty()) {
        oMessage = u"折扣字段错误: "_s + RebateFieldName.left(40);
        return false;
    }
    int changed = 0;
    const bool ok = RuleTransaction::save(ctx.store, oMessage, [&] {
        QVariantList binds{ctx.store.driver().moneyValue(NewRebate), CardType.trimmed()};
        const QString where =
            ShopWrites::shopsToChange(
                ctx, TClientRule::ModifyClientRebateByCardTypeAndRebateFieldName, ShopID)
                .condition(u"F_SHOPID"_s, binds);
        QSqlQuery q = ctx.store.exec(
            u"UPDATE T_CLIENT SET %1 = ? WHERE F_CARDTYPEID = ? AND "_s.arg(column) + where, binds);
        changed = q.numRowsAffected();
    });
    if (ok)
        oMessage = u"已更新 %1 位会员的折扣"_s.arg(changed);
    return ok;
}

void SaveCabinet(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    DeltaSave::saveDelta(ctx.store, u"T_CABINET"_s, aDelta, oErrorCount, oMessage);
}

bool DeleteCabinetByID(ServerContext& ctx, const QString& aID, QString& oMessage)
{
    return RuleTransaction::save(ctx.store, oMessage, [&] {
        ctx.store.exec(u"DELETE FROM T_CABINET WHERE F_ID = ?"_s, {aID.trimmed()});
    });
}

OleVariant GetCommemoratebyclientid(ServerContext& ctx, const QString& aClientId)
{
    return packet(tableRows(ctx, u"T_COMMEMORATE"_s, u"F_CLIENTID = ?"_s, {aClientId.trimmed()},
                            u"F_DATE"_s));
}

void SaveCommemorate(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount,
                     QString& oMessage)
{
    DeltaSave::saveDelta(ctx.store, u"T_COMMEMORATE"_s, aDelta, oErrorCount, oMessage);
}

bool DeleteCommemorateByAutoId(ServerContext& ctx, const QString& aAutoId, QString& oMessage)
{
    bool isNumber = false;
    const int id = aAutoId.trimmed().toInt(&isNumber);
    if (!isNumber) {
        oMessage = u"编号格式错误: "_s + aAutoId.left(20);
        return false;
    }
    return RuleTransaction::save(ctx.store, oMessage, [&] {
        ctx.store.exec(u"DELETE FROM T_COMMEMORATE WHERE F_AUTOID = ?"_s, {id});
    });
}

// A walk over many members runs as several calls, so that no transaction holds the members'
// table for long and the station can show how far it got; each batch commits on its own.
int RebuildVerificationWords(ServerContext& ctx, const QString& aShopID, const QString& aAfterID,
                             int aBatch, QString& oLastID, int& oWalked)
{
    oLastID.clear();
    oWalked = 0;
    const int batch = std::clamp(aBatch, 1, 2000);
    QVariantList binds;
    QString where = ShopWrites::shopsToChange(ctx, TClientRule::RebuildVerificationWords, aShopID)
                        .condition(u"F_SHOPID"_s, binds);
    if (!aAfterID.isEmpty()) {
        where += u" AND F_ID > ?"_s;
        binds << aAfterID;
    }
    return RuleTransaction::run(ctx.store, [&] {
        QStringList ids;
        QSqlQuery q = ctx.store.exec(u"SELECT F_ID FROM T_CLIENT WHERE "_s + where +
                                         u" ORDER BY F_ID LIMIT %1"_s.arg(batch),
                                     binds);
        while (q.next())
            ids << q.value(0).toString();
        q.finish();
        oWalked = int(ids.size());
        if (!ids.isEmpty())
            oLastID = ids.last();
        return MemberSecrets::rewriteWords(ctx.store, ids);
    });
}

int RebuildVerificationWord(ServerContext& ctx, const QString& aClientID)
{
    const QString id = aClientID.trimmed();
    return RuleTransaction::run(ctx.store, [&] {
        if (!memberExists(ctx.store, id))
            return -1;
        return MemberSecrets::rewriteWords(ctx.store, {id}) > 0 ? 1 : 0;
    });
}

} // namespace
} // namespace client_record_rule

void registerClientRecordRule(RpcDispatcher& d)
{
    using namespace client_record_rule;
    ServerClass(d)
        .method(TClientRule::Save, &Save)
        .method(TClientRule::SaveByExpenseCard, &SaveByExpenseCard)
        .method(TClientRule::DeleteByID, &DeleteByID)
        .method(TClientRule::DeleteByIDWithLog, &DeleteByIDWithLog)
        .notSupported(TClientRule::SavePhotoPath)
        .notSupported(TClientRule::SaveToLoaclData)
        .method(TClientRule::SaveClientToLocal, &SaveClientToLocal)
        .method(TClientRule::UpdateClientState, &UpdateClientState)
        .method(TClientRule::UpdateClientStateWithExpenseCard, &UpdateClientStateWithExpenseCard)
        .method(TClientRule::UpdatePassword, &UpdatePassword)
        .method(TClientRule::ChangePassword, &ChangePassword)
        .method(TClientRule::CheckPassword, &CheckPassword)
        .method(TClientRule::UpdateSMSFee, &UpdateSMSFee)
        .method(TClientRule::CheckInternalCardID, &CheckInternalCardID)
        .method(TClientRule::UpdateInternalCardID, &UpdateInternalCardID)
        .method(TClientRule::UpdateAllInternalID, &UpdateAllInternalID)
        .notSupported(TClientRule::OnlyIDToMeneySave)
        .method(TClientRule::ModifyClientRebateByCardTypeAndRebateFieldName,
                &ModifyClientRebateByCardTypeAndRebateFieldName)
        .method(TClientRule::SaveCabinet, &SaveCabinet)
        .method(TClientRule::DeleteCabinetByID, &DeleteCabinetByID)
        .method(TClientRule::GetCommemoratebyclientid, &GetCommemoratebyclientid)
        .method(TClientRule::SaveCommemorate, &SaveCommemorate)
        .method(TClientRule::DeleteCommemorateByAutoId, &DeleteCommemorateByAutoId)
        .method(TClientRule::RebuildVerificationWords, &RebuildVerificationWords)
        .method(TClientRule::RebuildVerificationWord, &RebuildVerificationWord);
}

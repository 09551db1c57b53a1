// The records behind the workers' pay: rewards and penalties, commission templates, the
// audit register of their pay and the points of the competition between their teams.

#include "BackOfficeReads.h"
#include "BillStore.h"
#include "RuleTransaction.h"
#include "Rules.h"
#include "TimeKeeping.h"
#include "WorkerPerformance.h"
#include "WorkerRecords.h"

#include "Exception.h"
#include "core/ServerContext.h"
#include "dataset/ClientDataSet.h"
#include "dataset/DataPacket.h"
#include "methods/CheckDeductRuleMethods.h"
#include "methods/DuctModelRuleMethods.h"
#include "methods/HortativeRuleMethods.h"
#include "methods/PKScoreRuleMethods.h"
#include "store/DeltaChanges.h"
#include "store/DeltaSave.h"
#include "store/QueryPacket.h"
#include "store/Store.h"

#include <QSqlQuery>

#include <map>

using namespace Qt::StringLiterals;

namespace worker_pay_rules {
namespace {

using T = CatalogueFieldType;

void saveTable(ServerContext& ctx, const QString& table, const OleVariant& aDelta, int& oErrorCount,
               QString& oMessage)
{
    BackOffice::saveOnly(ctx, table, aDelta, oErrorCount, oMessage);
}

// ---- rewards and penalties ----

// The records with the worker's number and name, the kind's name and the worker's team.
OleVariant hortatives(ServerContext& ctx, const QString& where, const QVariantList& binds)
{
    std::vector<CatalogueField> fields = TimeKeeping::tableFields(u"T_HORTATIVE"_s);
    const QString columns = TimeKeeping::columnList(fields, u"x"_s);
    for (const CatalogueField& f : {queryText(u"F_NAME", 20), queryText(u"F_SHOWWORKERID", 10),
                                    queryText(u"F_TYPENAME", 20), queryText(u"F_TRAMNAME", 20)})
        fields.push_back(f);
    return queryPacket(ctx.store, std::span<const CatalogueField>(fields),
                       u"SELECT "_s + columns +
                           u", w.F_NAME, w.F_ID, t.F_NAME, m.F_NAME FROM T_HORTATIVE x "
                           u"LEFT JOIN T_WORKER w ON w.F_ARCHIVESID = x.F_WORKERID "
                           u"LEFT JOIN T_HORTATIVETYPE t ON t.F_ID = x.F_TYPEID "
                           u"LEFT JOIN T_TEAM m ON m.F_ID = w.F_TEAMID WHERE "_s +
                           where + u" ORDER BY x.F_DATETIME, x.F_AUTOID"_s,
                       binds);
}

// A range of date-times, the worker as typed (number or archive number; empty for all) and
// the shops ticked (empty: every shop, the worker report's one worker).
OleVariant HortativeGetVAll(ServerContext& ctx, const QString& aStartTime, const QString& aEndTime,
                            const QString& aWorkerId, const QString& aShopID)
{
    QVariantList binds;
    QString where = BackOffice::periodWhere(ctx.store, u"x.F_DATETIME"_s, T::DateTime, aStartTime,
                                            aEndTime, binds);
    where += u" AND "_s +
             BackOffice::shopWhere(THortativeRule::GetVAll, u"x.F_SHOPID"_s, aShopID, binds);
    if (!aWorkerId.trimmed().isEmpty()) {
        where += u" AND (x.F_WORKERID = ? OR w.F_ID = ?)"_s;
        binds << aWorkerId.trimmed() << aWorkerId.trimmed();
    }
    return hortatives(ctx, where, binds);
}

OleVariant HortativeGetByAutoID(ServerContext& ctx, int aAutoID)
{
    return TimeKeeping::tableRows(ctx.store, u"T_HORTATIVE"_s, u"F_AUTOID = ?"_s, {aAutoID});
}

OleVariant HortativeGetVByWorkerIDAndDate(ServerContext& ctx, const QString& aWorkerID,
                                          const QString& BeginDate, const QString& EndDate)
{
    QVariantList binds{aWorkerID.trimmed()};
    const QString period = BackOffice::periodWhere(ctx.store, u"x.F_DATETIME"_s, T::DateTime,
                                                   BeginDate, EndDate, binds);
    return hortatives(ctx, u"x.F_WORKERID = ? AND "_s + period, binds);
}

void HortativeSave(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount,
                   QString& oMessage)
{
    saveTable(ctx, u"T_HORTATIVE"_s, aDelta, oErrorCount, oMessage);
}

bool HortativeDeleteByAutoID(ServerContext& ctx, int aAutoID, QString& oMessage)
{
    return TimeKeeping::deleteById(ctx.store, u"T_HORTATIVE"_s, u"F_AUTOID"_s,
                                   QString::number(aAutoID), u"奖惩记录"_s, oMessage);
}

// ---- commission templates ----

const QString kTemplates = u"T_DUCTMODEL"_s;
const QString kTemplateRows = u"T_DUCTMODELDETIAL"_s;

OleVariant templates(ServerContext& ctx, const QString& where, const QVariantList& binds = {})
{
    return TimeKeeping::tableRows(ctx.store, kTemplates, where, binds, u"F_AUTOID"_s);
}

OleVariant DuctGetAll(ServerContext& ctx)
{
    return templates(ctx, u"1 = 1"_s);
}

OleVariant DuctGetByAutoID(ServerContext& ctx, int aAutoID)
{
    return templates(ctx, u"F_AUTOID = ?"_s, {aAutoID});
}

OleVariant DuctGetByName(ServerContext& ctx, const QString& afname)
{
    return templates(ctx, u"F_NAME = ?"_s, {afname.trimmed()});
}

OleVariant DuctGetByDefine(ServerContext& ctx, int aValue)
{
    return templates(ctx, u"COALESCE(F_DEFINE, 0) = ?"_s, {aValue});
}

// Template rows with the headship's name.
OleVariant templateRows(ServerContext& ctx, const QString& where, const QVariantList& binds)
{
    std::vector<CatalogueField> fields = TimeKeeping::tableFields(kTemplateRows);
    const QString columns = TimeKeeping::columnList(fields, u"d"_s);
    fields.push_back(queryText(u"F_HEADSHIPNAME", 20));
    return queryPacket(ctx.store, std::span<const CatalogueField>(fields),
                       u"SELECT "_s + columns +
                           u", h.F_NAME FROM T_DUCTMODELDETIAL d LEFT JOIN T_HEADSHIP h ON "
                           u"h.F_ID = d.F_HEADSHIPID WHERE "_s +
                           where + u" ORDER BY d.F_DUCTMODELAUTOID, d.F_AUTOID"_s,
                       binds);
}

OleVariant DuctGetDetialByAutoID(ServerContext& ctx, int aAutoID)
{
    return templateRows(ctx, u"d.F_DUCTMODELAUTOID = ?"_s, {aAutoID});
}

OleVariant DuctGetAllDetail(ServerContext& ctx)
{
    return templateRows(ctx, u"1 = 1"_s, {});
}

// The templates a delta's rows name through a field, as numbers.
QList<int> numbersIn(const OleVariant& aDelta, const QString& field)
{
    QList<int> out;
    const std::shared_ptr<const DataPacket> d = DeltaSave::packetIn(aDelta);
    const int f = d ? d->fieldIndex(field) : -1;
    for (int r = 0; f >= 0 && r < d->recordCount(); ++r) {
        if (d->isNull(r, f))
            continue;
        bool ok = false;
        const int n = d->value(r, f).toString().trimmed().toInt(&ok);
        if (ok && !out.contains(n))
            out << n;
    }
    return out;
}

// One change set of templates and their rows; no other table. Afterwards every template the
// set names that still exists has rows, and every row belongs to a template.
void DuctSave(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    RuleTransaction::save(ctx.store, oErrorCount, oMessage, [&] {
        if (aDelta.isNull())
            return;
        QList<int> named;
        for (const DeltaSave::ChangeSetRow& row : DeltaSave::changeSetRows(aDelta)) {
            const QString table = row.table.trimmed();
            const bool isTemplate = table.compare(kTemplates, Qt::CaseInsensitive) == 0;
            if (!isTemplate && table.compare(kTemplateRows, Qt::CaseInsensitive) != 0)
                throw EDatabaseError(u"不能保存到表 "_s + table.left(40));
            WorkerRecords::applyTable(ctx.store, isTemplate ? kTemplates : kTemplateRows,
                                      row.delta);
            for (int n :
                 numbersIn(row.delta, isTemplate ? u"F_AUTOID"_s : u"F_DUCTMODELAUTOID"_s)) {
                if (!named.contains(n))
                    named << n;
            }
        }
        for (int n : named) {
            QSqlQuery t =
                ctx.store.exec(u"SELECT COUNT(*) FROM T_DUCTMODEL WHERE F_AUTOID = ?"_s, {n});
            const bool exists = t.next() && t.value(0).toInt() > 0;
            QSqlQuery r = ctx.store.exec(
                u"SELECT COUNT(*) FROM T_DUCTMODELDETIAL WHERE F_DUCTMODELAUTOID = ?"_s, {n});
            const int rows = r.next() ? r.value(0).toInt() : 0;
            if (exists && rows == 0)
                throw EDatabaseError(u"没有提成明细的模板不能被保存！"_s);
            if (!exists && rows > 0)
                throw EDatabaseError(u"提成模板 %1 不存在"_s.arg(n));
        }
    });
}

bool DuctDeleteByID(ServerContext& ctx, int aID, QString& oMessage)
{
    oMessage.clear();
    return RuleTransaction::save(ctx.store, oMessage, [&] {
        if (ctx.store.exec(u"DELETE FROM T_DUCTMODEL WHERE F_AUTOID = ?"_s, {aID})
                .numRowsAffected() <= 0)
            throw EDatabaseError(u"提成模板不存在或已被删除"_s);
        ctx.store.exec(u"DELETE FROM T_DUCTMODELDETIAL WHERE F_DUCTMODELAUTOID = ?"_s, {aID});
    });
}

// aValue is the mark the list shows: 0 makes the template the default (the only one), any
// other value takes the mark away.
void DuctUpdateDefine(ServerContext& ctx, int aAutoID, int aValue)
{
    RuleTransaction::run(ctx.store, [&] {
        if (aValue == 0)
            ctx.store.exec(u"UPDATE T_DUCTMODEL SET F_DEFINE = 0 WHERE F_AUTOID <> ?"_s, {aAutoID});
        if (ctx.store
                .exec(u"UPDATE T_DUCTMODEL SET F_DEFINE = ? WHERE F_AUTOID = ?"_s,
                      {aValue == 0 ? 1 : 0, aAutoID})
                .numRowsAffected() != 1)
            throw EDatabaseError(u"提成模板不存在或已被删除"_s);
    });
}

// ---- the audit register ----

// The register only adds checks. A check whose id is stored already is one the station sent
// again after it lost the answer of the save that stored it: it is taken once, so a press
// after a failed one never registers the same check twice.
void CheckDeductSave(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount,
                     QString& oMessage)
{
    const std::shared_ptr<const DataPacket> delta = DeltaSave::packetIn(aDelta);
    const int id = delta ? delta->fieldIndex(u"F_ID") : -1;
    bool onlyInserts = id >= 0;
    if (onlyInserts)
        DeltaSave::forEachChange(*delta, [&](dataset::RecordStatus aStatus, int, int) {
            onlyInserts = onlyInserts && aStatus == dataset::RecordStatus::Inserted;
        });
    if (!onlyInserts) {
        saveTable(ctx, u"T_CHECKDEDUCT"_s, aDelta, oErrorCount, oMessage);
        return;
    }
    TClientDataSet fresh;
    for (const TFieldDef& f : delta->fields())
        fresh.AddFieldDef(f.Name, f.DataType, f.Size);
    fresh.CreateDataSet();
    DeltaSave::forEachChange(*delta, [&](dataset::RecordStatus, int r, int) {
        QSqlQuery q = ctx.store.exec(u"SELECT 1 FROM T_CHECKDEDUCT WHERE F_ID = ?"_s,
                                     {delta->value(r, id).toString()});
        if (q.next())
            return;
        fresh.Append();
        for (int f = 0; f < delta->fieldCount(); ++f)
            if (!delta->isNull(r, f))
                fresh.Field(f)->SetValue(delta->value(r, f));
        fresh.Post();
    });
    oErrorCount = 0;
    oMessage.clear();
    if (fresh.ChangeCount() > 0)
        saveTable(ctx, u"T_CHECKDEDUCT"_s, fresh.Delta(), oErrorCount, oMessage);
}

// ---- competition points ----

OleVariant GoodsScoreByShopID(ServerContext& ctx, const QString& aShopID)
{
    std::vector<CatalogueField> fields = TimeKeeping::tableFields(u"T_GoodsScoreRule"_s);
    const QString columns = TimeKeeping::columnList(fields, u"s"_s);
    fields.push_back(queryText(u"F_GOODSNAME", 100));
    QVariantList binds;
    const QString shops =
        BackOffice::shopWhere(TPKScoreRule::GetGoodsScoreByShopID, u"s.F_SHOPID"_s, aShopID, binds);
    return queryPacket(ctx.store, std::span<const CatalogueField>(fields),
                       u"SELECT "_s + columns +
                           u", g.F_NAME FROM T_GoodsScoreRule s LEFT JOIN T_GOODS g ON "
                           u"g.F_ID = s.F_GoodsID WHERE "_s +
                           shops + u" ORDER BY s.F_SHOPID, s.F_ID"_s,
                       binds);
}

OleVariant GoodsScoreByID(ServerContext& ctx, const QString& aID)
{
    return TimeKeeping::tableRows(ctx.store, u"T_GoodsScoreRule"_s, u"F_ID = ?"_s, {aID.trimmed()});
}

void SaveGoodsScore(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount,
                    QString& oMessage)
{
    saveTable(ctx, u"T_GoodsScoreRule"_s, aDelta, oErrorCount, oMessage);
}

bool DeleteGoodsScoreByID(ServerContext& ctx, const QString& aID, QString& oMessage)
{
    return TimeKeeping::deleteById(ctx.store, u"T_GoodsScoreRule"_s, u"F_ID"_s, aID,
                                   u"项目积分规则"_s, oMessage);
}

bool CheckExist(ServerContext& ctx, const QString& aShopId, const QString& aCardTypeID)
{
    QSqlQuery q =
        ctx.store.exec(u"SELECT COUNT(*) FROM T_SupplementScoreRule WHERE "
                       u"COALESCE(F_SHOPID, '') = ? AND F_CardTypeID = ?"_s,
                       {readShop(TPKScoreRule::CheckExist, aShopId), aCardTypeID.trimmed()});
    return q.next() && q.value(0).toInt() > 0;
}

bool DeleteSupplementScoreByID(ServerContext& ctx, const QString& aID, QString& oMessage)
{
    return TimeKeeping::deleteById(ctx.store, u"T_SupplementScoreRule"_s, u"F_ID"_s, aID,
                                   u"充值积分规则"_s, oMessage);
}

// One rule per shop and card type, whoever saves it: the window's check is only a question.
void SaveSupplementScore(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount,
                         QString& oMessage)
{
    RuleTransaction::save(ctx.store, oErrorCount, oMessage, [&] {
        TimeKeeping::lockKey(ctx.store, u"supplementscore"_s, {});
        WorkerRecords::applyTable(ctx.store, u"T_SupplementScoreRule"_s, aDelta);
        QSqlQuery q = ctx.store.exec(
            u"SELECT COALESCE(F_SHOPID, ''), F_CardTypeID FROM T_SupplementScoreRule GROUP BY "
            u"COALESCE(F_SHOPID, ''), F_CardTypeID HAVING COUNT(*) > 1"_s);
        if (q.next()) {
            const QString shop = q.value(0).toString();
            throw EDatabaseError((shop.isEmpty() ? QString() : u"店号:  "_s + shop + u'\n') +
                                 u"卡类型: "_s + q.value(1).toString() +
                                 u"\n已经存在不能重复添加！"_s);
        }
    });
}

OleVariant GetSupplementScoreByShopID(ServerContext& ctx, const QString& aShopID)
{
    QVariantList binds;
    const QString shops = BackOffice::shopWhere(TPKScoreRule::GetSupplementScoreByShopID,
                                                u"F_SHOPID"_s, aShopID, binds);
    return TimeKeeping::tableRows(ctx.store, u"T_SupplementScoreRule"_s, shops, binds,
                                  u"F_SHOPID, F_ID"_s);
}

// One points entry: what a worker earned for a clock or a recharge.
struct Entry
{
    QString workerShow, worker, name, team, teamName, type, content, shop;
    QDateTime at;
    Currency score;
};

// The clock's kind as the item rules name it.
QString clockKind(const QVariantList& clock)
{
    using namespace WorkerPerformance;
    if (clock[IsAddClock].toInt() == 1)
        return u"加钟"_s;
    return clock[IsNamed].toInt() == 1 ? u"点钟"_s : u"排钟"_s;
}

// Every points entry of the range: each clock of an item that has a rule for its shop and
// kind of clock earns the rule's points for each clock of the line; each recharge a worker
// brought in earns the points of its card type in its shop (a recharge taken back takes
// them back). The clocks and recharges are the performance routine's.
QList<Entry> entries(ServerContext& ctx, const RpcMethodInfo& method, const QString& aStart,
                     const QString& aEnd, const QString& aShopID)
{
    using namespace WorkerPerformance;
    Choice choice;
    choice.period = period(aStart, aEnd);
    choice.shops = readShops(method, aShopID);
    const StoreDriver& d = ctx.store.driver();
    std::map<std::tuple<QString, QString, QString>, Currency> itemRules;
    QSqlQuery r = ctx.store.exec(
        u"SELECT COALESCE(F_SHOPID, ''), F_GoodsID, F_ClockType, F_Score FROM T_GoodsScoreRule"_s);
    while (r.next())
        itemRules[{r.value(0).toString(), r.value(1).toString(), r.value(2).toString().trimmed()}] =
            d.readMoney(r.value(3)).value_or(Currency());
    std::map<std::pair<QString, QString>, Currency> cardRules;
    QSqlQuery c = ctx.store.exec(
        u"SELECT COALESCE(F_SHOPID, ''), F_CardTypeID, F_Score FROM T_SupplementScoreRule"_s);
    while (c.next())
        cardRules[{c.value(0).toString(), c.value(1).toString()}] =
            d.readMoney(c.value(2)).value_or(Currency());
    QHash<QString, std::pair<QString, QString>> teams; // archive -> team id, team name
    QSqlQuery t = ctx.store.exec(u"SELECT w.F_ARCHIVESID, w.F_TEAMID, m.F_NAME FROM T_WORKER w "
                                 u"LEFT JOIN T_TEAM m ON m.F_ID = w.F_TEAMID"_s);
    while (t.next())
        teams.insert(t.value(0).toString(), {t.value(1).toString(), t.value(2).toString()});
    auto rule = [](const auto& rules, const auto& key) -> const Currency* {
        const auto it = rules.find(key);
        return it == rules.end() ? nullptr : &it->second;
    };
    QList<Entry> out;
    {
        QVariantList binds;
        QSqlQuery q = ctx.store.exec(clocksSql(ctx.store, choice, binds), binds);
        while (q.next()) {
            QVariantList v;
            for (int i = 0; i < ColumnCount; ++i)
                v << q.value(i);
            const QString kind = clockKind(v);
            const QString shop = v[BillShop].toString();
            const Currency* score = rule(itemRules, std::tuple{shop, v[GoodsId].toString(), kind});
            if (!score)
                score = rule(itemRules, std::tuple{QString(), v[GoodsId].toString(), kind});
            if (!score)
                continue;
            const Currency amount = d.readMoney(v[Amount]).value_or(Currency());
            const auto team = teams.value(v[WorkerArchive].toString());
            out.push_back({v[WorkerNumber].toString(), v[WorkerArchive].toString(),
                           v[WorkerName].toString(), team.first, team.second, u"项目"_s,
                           v[GoodsName].toString() + u' ' + kind, shop,
                           storedDateTime(v[ReceiveTime]), *score * amount});
        }
    }
    {
        QVariantList binds;
        QSqlQuery q = ctx.store.exec(rechargesSql(ctx.store, choice, {}, binds), binds);
        while (q.next()) {
            const QString shop = q.value(3).toString();
            const QString cardType = q.value(5).toString();
            const Currency* score = rule(cardRules, std::pair{shop, cardType});
            if (!score)
                score = rule(cardRules, std::pair{QString(), cardType});
            if (!score)
                continue;
            const Currency money = d.readMoney(q.value(6)).value_or(Currency());
            const auto team = teams.value(q.value(0).toString());
            out.push_back({q.value(1).toString(), q.value(0).toString(), q.value(2).toString(),
                           team.first, team.second, u"充值"_s,
                           u"卡类型 %1 充值 %2"_s.arg(cardType, money.toString()), shop,
                           storedDateTime(q.value(4)),
                           money < Currency() ? Currency() - *score : *score});
        }
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const Entry& a, const Entry& b) { return a.at < b.at; });
    return out;
}

OleVariant GetPKScoreDetailData(ServerContext& ctx, const QString& aStartDateTime,
                                const QString& aEndDateTime, const QString& aShopID)
{
    static const CatalogueField fields[] = {
        queryText(u"F_WorkerSHowID", 20),       queryText(u"F_WorkerID", 20),
        queryText(u"F_WorkerName", 20),         queryText(u"F_TeamID", 20),
        queryText(u"F_TeamName", 30),           queryText(u"F_Type", 20),
        queryText(u"F_Content", 500),           queryText(u"F_ShopID", 10),
        queryTyped(u"F_DateTime", T::DateTime), queryTyped(u"F_Score", T::Decimal, 18, 2)};
    QList<QVariantList> rows;
    for (const Entry& e :
         entries(ctx, TPKScoreRule::GetPKScoreDetailData, aStartDateTime, aEndDateTime, aShopID))
        rows << QVariantList{e.workerShow, e.worker,  e.name, e.team, e.teamName,
                             e.type,       e.content, e.shop, e.at,   QVariant::fromValue(e.score)};
    return rowsPacket(ctx.store.driver(), fields, rows);
}

// The entries of the range summed by shop and team; the entries of workers without a team
// make a row without one.
OleVariant GetScoreToTeamPkTable(ServerContext& ctx, const QString& aStartDateTime,
                                 const QString& aEndDateTime, const QString& aShopID)
{
    static const CatalogueField fields[] = {queryText(u"F_ShopID", 10), queryText(u"F_TEAMID", 20),
                                            queryTyped(u"F_TotalScore", T::Decimal, 18, 2)};
    std::map<std::pair<QString, QString>, Currency> sums;
    for (const Entry& e :
         entries(ctx, TPKScoreRule::GetScoreToTeamPkTable, aStartDateTime, aEndDateTime, aShopID))
        sums[{e.shop, e.team}] += e.score;
    QList<QVariantList> rows;
    for (const auto& [key, score] : sums)
        rows << QVariantList{key.first, key.second, QVariant::fromValue(score)};
    return rowsPacket(ctx.store.driver(), fields, rows);
}

// The days a range of date-time texts covers, whole days.
std::pair<QVariant, QVariant> storedDays(Store& store, const QString& aStart, const QString& aEnd)
{
    const WorkerPerformance::Period p = WorkerPerformance::period(aStart, aEnd);
    return {TimeKeeping::at(store, QDateTime(p.from.date(), QTime(0, 0))),
            TimeKeeping::at(store, QDateTime(p.to.date(), QTime(23, 59, 59, 999)))};
}

// The team points of the range replace the ones stored for it: the range's rows of the shop
// (and of every shop the new rows name) go, the new rows that name a team are stored, so a
// second run stores the same rows once.
void SaveTeamDailyScore(ServerContext& ctx, const QString& aStartDateTime,
                        const QString& aEndDateTime, const QString& aShopID,
                        const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    RuleTransaction::save(ctx.store, oErrorCount, oMessage, [&] {
        const auto [from, to] = storedDays(ctx.store, aStartDateTime, aEndDateTime);
        const std::shared_ptr<const DataPacket> delta = DeltaSave::packetIn(aDelta);
        QStringList shops;
        if (const QString shop = readShop(TPKScoreRule::SaveTeamDailyScore, aShopID);
            !shop.isEmpty())
            shops << shop;
        const int shopField = delta ? delta->fieldIndex(u"F_ShopID") : -1;
        for (int r = 0; shopField >= 0 && r < delta->recordCount(); ++r) {
            const QString s = delta->isNull(r, shopField)
                                  ? QString()
                                  : delta->value(r, shopField).toString().trimmed();
            if (!shops.contains(s))
                shops << s;
        }
        std::sort(shops.begin(), shops.end());
        for (const QString& s : shops)
            TimeKeeping::lockKey(ctx.store, u"teampkscore"_s, s);
        if (!shops.isEmpty()) {
            QVariantList binds{from, to};
            ctx.store.exec(u"DELETE FROM T_TeamPKScore WHERE F_Date >= ? AND F_Date <= ? AND "
                           u"COALESCE(F_ShopID, '') IN ("_s +
                               BillStore::marks(shops, binds) + u')',
                           binds);
        }
        if (delta)
            DeltaSave::applyDelta(ctx.store, u"T_TeamPKScore"_s, *delta);
        ctx.store.exec(u"DELETE FROM T_TeamPKScore WHERE F_TEAMID IS NULL OR F_TEAMID = ''"_s);
    });
}

// The stored team points of the range, summed per team, the best total first.
OleVariant GetTeamTotalScore(ServerContext& ctx, const QString& aStartDateTime,
                             const QString& aEndDateTime, const QString& aShopID)
{
    static const CatalogueField fields[] = {queryText(u"F_TeamName", 30),
                                            queryTyped(u"F_SumScore", T::Decimal, 18, 2),
                                            queryTyped(u"f_datetime", T::DateTime)};
    const auto [from, to] = storedDays(ctx.store, aStartDateTime, aEndDateTime);
    QVariantList binds{from, to};
    const QString shops =
        readShops(TPKScoreRule::GetTeamTotalScore, aShopID).condition(u"s.F_ShopID"_s, binds);
    QSqlQuery q = ctx.store.exec(
        u"SELECT s.F_TEAMID, COALESCE(MAX(m.F_NAME), MAX(s.F_TEAMNAME)), SUM(s.F_TotalScore) "
        u"FROM T_TeamPKScore s LEFT JOIN T_TEAM m ON m.F_ID = s.F_TEAMID "
        u"WHERE s.F_Date >= ? AND s.F_Date <= ? AND "_s +
            shops + u" GROUP BY s.F_TEAMID"_s,
        binds);
    struct Total
    {
        QString name;
        Currency score;
    };
    QList<Total> totals;
    while (q.next())
        totals.push_back(
            {q.value(1).toString(), ctx.store.driver().readMoney(q.value(2)).value_or(Currency())});
    std::stable_sort(totals.begin(), totals.end(),
                     [](const Total& a, const Total& b) { return b.score < a.score; });
    QList<QVariantList> rows;
    const QDateTime today(QDate::currentDate(), QTime(0, 0));
    for (const Total& t : totals)
        rows << QVariantList{t.name, QVariant::fromValue(t.score), today};
    return rowsPacket(ctx.store.driver(), fields, rows);
}

OleVariant GetPKDailyScoreData(ServerContext& ctx, const QString& aStartDateTime,
                               const QString& aEndDateTime, const QString& aShopID)
{
    const auto [from, to] = storedDays(ctx.store, aStartDateTime, aEndDateTime);
    QVariantList binds{from, to};
    const QString shops =
        readShops(TPKScoreRule::GetPKDailyScoreData, aShopID).condition(u"F_ShopID"_s, binds);
    return TimeKeeping::tableRows(ctx.store, u"T_TeamPKScore"_s,
                                  u"F_Date >= ? AND F_Date <= ? AND "_s + shops, binds,
                                  u"F_Date, F_ShopID, F_TEAMID"_s);
}

} // namespace
} // namespace worker_pay_rules

void registerWorkerPayRules(RpcDispatcher& d)
{
    using namespace worker_pay_rules;
    namespace H = THortativeRule;
    namespace D = TDuctModelRule;
    namespace P = TPKScoreRule;
    ServerClass(d)
        .method(H::GetVAll, &HortativeGetVAll)
        .method(H::GetByAutoID, &HortativeGetByAutoID)
        .method(H::GetVByWorkerIDAndDate, &HortativeGetVByWorkerIDAndDate)
        .method(H::Save, &HortativeSave)
        .method(H::DeleteByAutoID, &HortativeDeleteByAutoID)
        .notSupported(H::GetVAllForSum)
        .notSupported(H::GetPKRuleByShopID)
        .notSupported(H::SavePKRule)
        .method(D::GetAll, &DuctGetAll)
        .method(D::GetByAutoID, &DuctGetByAutoID)
        .method(D::GetByName, &DuctGetByName)
        .method(D::GetDetialByAutoID, &DuctGetDetialByAutoID)
        .method(D::Save, &DuctSave)
        .method(D::DeleteByID, &DuctDeleteByID)
        .method(D::UpdateDefine, &DuctUpdateDefine)
        .method(D::GetByDefine, &DuctGetByDefine)
        .notSupported(D::GetAllGoodsTimeModelData)
        .notSupported(D::GetAllGoodsTimeModelDetailData)
        .notSupported(D::GetGoodsTimeModelByAutoid)
        .notSupported(D::GetGoodsTimeModelDetailByModelId)
        .method(D::GetAllDetail, &DuctGetAllDetail)
        .notSupported(D::DeleteGoodsTimeModelByAutoID)
        .notSupported(D::SaveGoodsTimeModel)
        .method(TCheckDeductRule::Save, &CheckDeductSave)
        .notSupported(TCheckDeductRule::GetAll)
        .notSupported(TCheckDeductRule::GetAllForCount)
        .notSupported(TCheckDeductRule::GetLastCheckDate)
        .method(P::GetGoodsScoreByShopID, &GoodsScoreByShopID)
        .method(P::GetGoodsScoreByID, &GoodsScoreByID)
        .method(P::SaveGoodsScore, &SaveGoodsScore)
        .method(P::DeleteGoodsScoreByID, &DeleteGoodsScoreByID)
        .method(P::CheckExist, &CheckExist)
        .method(P::DeleteSupplementScoreByID, &DeleteSupplementScoreByID)
        .method(P::SaveSupplementScore, &SaveSupplementScore)
        .method(P::GetSupplementScoreByShopID, &GetSupplementScoreByShopID)
        .method(P::GetPKScoreDetailData, &GetPKScoreDetailData)
        .method(P::GetScoreToTeamPkTable, &GetScoreToTeamPkTable)
        .method(P::SaveTeamDailyScore, &SaveTeamDailyScore)
        .method(P::GetTeamTotalScore, &GetTeamTotalScore)
        .method(P::GetPKDailyScoreData, &GetPKDailyScoreData);
}

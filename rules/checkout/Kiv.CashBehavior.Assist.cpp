/*
 * Acts on the shop's queue and cleaning switches around a checkout: it frees rooms, refreshes the
 * queue statistics, and asks for or books cleaning. Room changes go out by ID through rule clients
 * and TKivService, while statistics and cleaning lines are worked out on the shared client
 * datasets. The two methods that move through the bill's own consume lines hold its controls
 * disabled and rely on a scope guard to end that on every way out. Cleaning needs a worker row and
 * a consume line tied by one temporary ID, so they are written together.
 */
#include "Kiv.Cash.Behavior.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "DefineUnt.h"
#include "NewRowIds.h"
#include "ParameterRecord.h"
#include "SharedLookups.h"
#include "WorkerQueueStatisticsRule.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/ClientDataSet.h"
#include "proxies/DepurateRuleClient.h"
#include "proxies/RoomRuleClient.h"
#include "relay/KivServiceDefineUnt.h"
#include "relay/KivSpeakOption.h"

#include <QScopeGuard>

using namespace Qt::StringLiterals;

namespace {

// A missing column reads as an empty string, so callers testing isEmpty treat it like a blank
// value.
QString asText(const TClientDataSet& ds, const QString& field)
{
    const TField* f = ds.FindField(field);
    return f ? f->AsString() : QString();
}

// Quotes inside the ID are doubled before it is wrapped, so A'1 becomes 'A''1' and cannot end the
// literal early in a filter or an ID list.
QString asQuoted(const QString& id)
{
    QString t = id;
    t.replace(u'\'', u"''"_s);
    return u'\'' + t + u'\'';
}

} // namespace

// Blank and repeated IDs are dropped before joining: A1, blank, A1, B2 gives 'A1','B2'. The smart
// notice follows only when UpdateTakeByID returns true.
void TCashAssistBehavior::UpdateRoomStateToFree(const QStringList& aRoomIDs)
{
    if (!gShopWorkerQueueParameter.IsDestineCombineWorkerQueue)
        return;
    QStringList quoted;
    for (const QString& id : aRoomIDs) {
        if (!id.isEmpty() && !quoted.contains(asQuoted(id)))
            quoted << asQuoted(id);
    }
    if (quoted.isEmpty())
        return;
    const QString list = quoted.join(u',');
    if (TRoomRuleClient().UpdateTakeByID(list, QString(), true))
        TKivService::SendUpdateRoomStateToSmart(list);
}

void TCashAssistBehavior::UpdateWorkerQueueStatistics(TClientDataSet& aConsumeWorker,
                                                      bool aIsCheckOut)
{
    // The consume lines and the three statistics datasets are required; the goods and head ship
    // datasets are handed on as they come, even when null.
    if (!gShopWorkerQueueParameter.IsUseWorkerQueue)
        return;
    TClientDataSet* consume = TCashBaseBehavior::ConsumeCds();
    TClientDataSet* statistics = CdsDataSet(&TCdsDSSM::cdsWorkerQueueStatistics);
    TClientDataSet* history = CdsDataSet(&TCdsDSSM::cdsWorkerQueueStatisticsHistory);
    TClientDataSet* virtualStatistics = CdsDataSet(&TCdsDSSM::cdsVirtualStatistics);
    if (!consume || !consume->Active() || !statistics || !history || !virtualStatistics)
        return;
    // The rule edits the lines in place (entry times, walkthrough numbers); they stay ordinary
    // pending changes of the bill.
    const bool filtered = consume->Filtered();
    consume->DisableControls();
    // The record number is read while the caller's filter is still on. The guard therefore puts
    // the filter back before the number, as the same number means another row in an unfiltered
    // view. A number beyond the rows left is skipped.
    const int recNo = consume->RecNo();
    const auto restore = qScopeGuard([consume, recNo, filtered] {
        consume->SetFiltered(filtered);
        if (recNo > 0 && recNo <= consume->RecordCount())
            consume->SetRecNo(recNo);
        consume->EnableControls();
    });
    // The rule has to see the whole bill, including lines the caller's filter hides.
    consume->SetFiltered(false);
    // The head ship table of BaseDSSM is preferred when it is open; otherwise cdsHeadShip stands
    // in.
    TClientDataSet* headShips = BaseDSSM && BaseDSSM->cdsT_HEADSHIP->Active()
                                    ? BaseDSSM->cdsT_HEADSHIP
                                    : CdsDataSet(&TCdsDSSM::cdsHeadShip);
    TWorkerQueueStatisticsCall call;
    call.Receive = TCashBaseBehavior::ReceiveCds();
    TWorkerQueueStatisticsRule::UpdateWorkerQueueStatistics(
        gShopID, gUserName, *consume, aConsumeWorker, *statistics, *history,
        CdsDataSet(&TCdsDSSM::cdsVGoods), *virtualStatistics,
        CdsDataSet(&TCdsDSSM::cdsHeadShipMixed), headShips, aIsCheckOut, call);
}

void TCashAssistBehavior::RoomDepurate(const QString& aRoomId, const QString& aRoomShowID)
{
    // The switch governs only the AddRoom record. The voice call, the room state and the cleaning
    // reminder go out either way.
    if (gShopWorkerQueueParameter.IsDepurate)
        TDepurateRuleClient().AddRoom(aRoomId, gShopID, GetNewShopStringID(T_DEPURATE), u"''"_s);
    TKivService::PlayVoice(gSpeakOption.Depurate, QString(), aRoomShowID, QString(), QString(),
                           true, 0);
    TKivService::SendUpdateRoomStateToSmart(aRoomId);
    TKivService::SendXunLingRemindData(aRoomId, u"结账打扫"_s, u"F"_s, 0);
}

// Gives each occupied room on the bill one free cleaning line with its worker row. A room is
// passed over when it has no cleaning goods, when those goods have no deduct rule, or when its
// receive already holds such a line.
void TCashAssistBehavior::AutoDispatchCleanWorker()
{
    if (!gShopWorkerQueueParameter.IsAutoDispatchCleanWorker)
        return;
    TClientDataSet* receive = TCashBaseBehavior::ReceiveCds();
    TClientDataSet* consume = TCashBaseBehavior::ConsumeCds();
    TClientDataSet* workers = CdsDataSet(&TCdsDSSM::cdsConsumeWorker);
    TClientDataSet* rooms = CdsDataSet(&TCdsDSSM::cdsRoom);
    TClientDataSet* rules = CdsDataSet(&TCdsDSSM::cdsVGoodsDeductDetailIsSale);
    if (!receive || !receive->Active() || !consume || !consume->Active() || !workers ||
        !workers->Active() || !rooms || !rooms->Active() || !rules || !rules->Active())
        return;
    consume->DisableControls();
    // The filter set per room below is cleared here rather than restored, so the lines end up
    // unfiltered whatever was set on entry.
    const auto restore = qScopeGuard([consume] {
        consume->SetFilter(QString());
        consume->SetFiltered(false);
        consume->EnableControls();
    });
    // Each room keeps its first receive.
    QList<std::pair<QString, QString>> targets;
    {
        // Walking a clone leaves the cursor of the receives alone. Receives R1 and R2 in room 5
        // and R3 in room 6 give the pairs (5, R1) and (6, R3); a receive without a room is
        // skipped.
        TClientDataSet walk;
        walk.CloneCursor(receive, true);
        for (walk.First(); !walk.Eof(); walk.Next()) {
            const QString room = asText(walk, u"F_ROOMID"_s);
            bool seen = room.isEmpty();
            for (const auto& t : std::as_const(targets))
                seen = seen || t.first == room;
            if (!seen)
                targets.append({room, asText(walk, u"F_ID"_s)});
        }
    }
    for (const auto& [room, bill] : std::as_const(targets)) {
        const QString goods =
            rooms->Lookup(u"F_ID"_s, {OleVariant(room)}, u"F_CLEANGOODSID"_s).toString();
        if (goods.isEmpty())
            continue;
        TClientDataSet rule;
        rule.CloneCursor(rules, true);
        if (!rule.Locate(u"F_GOODSID"_s, OleVariant(goods)))
            continue;
        // Pending edits are posted first, since the filter, the walk and the appends below all
        // leave the current row.
        if (consume->State() == dsEdit || consume->State() == dsInsert)
            consume->Post();
        if (workers->State() == dsEdit || workers->State() == dsInsert)
            workers->Post();
        // Only this receive's lines are checked, which keeps a second run from adding the same
        // cleaning goods again.
        consume->SetFilter(u"F_RECEIVEID = "_s + asQuoted(bill));
        consume->SetFiltered(true);
        bool has = false;
        for (consume->First(); !consume->Eof() && !has; consume->Next())
            has = asText(*consume, u"F_GOODSID"_s) == goods;
        if (has)
            continue;
        // The ID is drawn before either row exists, because the worker row is posted first and
        // must already point at the consume line.
        const QString lineID = TCashBaseBehavior::NextTemporaryID();
        workers->Append();
        workers->FieldByName(u"F_ENTERDATETIME"_s)->SetAsDateTime(Clock::now());
        workers->FieldByName(u"F_ID"_s)->SetAsString(
            QString::number(CdsDSSM->ConsumeWorkerAutoID++));
        workers->FieldByName(u"F_CONSUMEID"_s)->SetAsString(lineID);
        workers->FieldByName(u"F_GOODSDEDUCTAUTOID"_s)
            ->SetValue(rule.FieldByName(u"F_AUTOID"_s)->Value());
        for (const QString& f :
             {u"F_DEDUCT"_s, u"F_MONEY"_s, u"F_WALKTHROUGHINDEX"_s, u"F_ISSTOPWALKTHROUGH"_s,
              u"F_ISADDCLOCK"_s, u"F_ISNAMED"_s, u"F_DEDUCTFACTOR"_s})
            workers->FieldByName(f)->SetAsInteger(0);
        workers->FieldByName(u"F_RECEIVEID"_s)->SetAsString(bill);
        workers->FieldByName(u"F_HEADSHIPID"_s)->SetAsString(asText(rule, u"F_HEADSHIPID"_s));
        workers->FieldByName(u"F_MONEYFACTOR"_s)
            ->SetValue(rule.FieldByName(u"F_MONEYFACTOR"_s)->Value());
        workers->FieldByName(u"F_DEDUCTTYPE"_s)->SetAsString(u"元"_s);
        workers->FieldByName(u"F_WORKERID"_s)->SetAsString(u"随意"_s);
        workers->Post();
        QString headship;
        if (BaseDSSM && BaseDSSM->cdsT_HEADSHIP->Active())
            headship =
                BaseDSSM->cdsT_HEADSHIP
                    ->Lookup(u"F_ID"_s, {OleVariant(asText(rule, u"F_HEADSHIPID"_s))}, u"F_NAME"_s)
                    .toString();
        // The filter is still on here; the new line meets it because it carries the same receive.
        consume->Append();
        consume->FieldByName(u"F_ID"_s)->SetAsString(lineID);
        consume->FieldByName(u"F_RECEIVEID"_s)->SetAsString(bill);
        consume->FieldByName(u"F_ENTERDATETIME"_s)->SetAsDateTime(Clock::now());
        consume->FieldByName(u"F_GOODSID"_s)->SetAsString(goods);
        consume->FieldByName(u"F_ISPRIOR"_s)->SetAsInteger(0);
        consume->FieldByName(u"F_USERID"_s)->SetAsString(gUserName);
        consume->FieldByName(u"F_STATE"_s)->SetAsString(u"正常"_s);
        for (const QString& f : {u"F_PRICE"_s, u"F_GATHERINGSUM"_s, u"F_RECEIVABLESUM"_s})
            consume->FieldByName(f)->SetAsCurrency(Currency());
        // With head ship name X and factor 50 the text reads 随意X50%; if the head ship table is
        // closed the name is simply left out.
        consume->FieldByName(u"F_WORKERDEDUCT"_s)
            ->SetAsString(u"随意"_s + headship + asText(rule, u"F_MONEYFACTOR"_s) + u'%');
        consume->Post();
    }
}

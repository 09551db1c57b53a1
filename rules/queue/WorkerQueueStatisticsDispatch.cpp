/*
 * Gives waiting items to technicians and writes the queue log for starts and ends entered at the
 * front desk. Both dispatch runs refresh the parameters, take a snapshot of the waiting items,
 * choose a technician for each and pass him to wqdGiveOut, which reads the item again, changes it
 * and saves it with its statistics in one change set. Only a stored item goes on to wqdAfterGiven
 * for the queue mark, the voice call, the notice and the log line. A pick made by the server gets
 * one second try when its save is refused; a further refusal ends the run, while items stored
 * before it stay stored.
 */
#include "WorkerQueueStatisticsCall.h"
#include "WorkerQueueStatisticsParameters.h"
#include "WorkerQueueStatisticsRule.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "Exception.h"
#include "GetSaveAllRule.h"
#include "HandBrandSwitchRoutines.h"
#include "Kiv.Log.Analysis.h"
#include "Log4Kiv.h"
#include "ParameterRecord.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/ClientDataSet.h"
#include "proxies/ConsumeRuleClient.h"
#include "proxies/RoomRuleClient.h"
#include "proxies/WorkerQueueRuleClient.h"
#include "relay/KivServiceDefineUnt.h"
#include "relay/KivSpeakOption.h"

#include <QScopeGuard>

// Giving waiting items ("男", "女", "随意") out to technicians: after a clock ends, by receive
// for the headships kept from that, and the queue log of the front desk's starts and ends.
namespace {

using namespace Qt::StringLiterals;
namespace D = WorkerQueueStatisticsDetail;
using WorkerQueueStatisticsParameters::queue;

const QString kAutoUser = u"澜穹盒"_s;

// An empty id is never in the list, even if the list has an empty part. Quotes do not matter: 5 is
// found in "'3','5'".
bool wqdInList(const QString& aId, const QString& aList)
{
    return !aId.isEmpty() && D::unquotedList(aList).contains(aId);
}

// A filter left on a shared list would hide rows from the look-ups. Null and closed lists are
// passed over, and the filters are not put back afterwards.
void wqdUnfilter(std::initializer_list<TClientDataSet*> aLists)
{
    for (TClientDataSet* ds : aLists)
        if (ds && ds->Active())
            ds->SetFiltered(false);
}

// Looks up through a clone, so the shared list keeps its position. A missing list, field or key
// gives an empty text, which callers that convert it to a number read as 0.
QString wqdLookup(TClientDataSet* aList, const QString& aKey, const QString& aValue,
                  const QString& aField)
{
    if (!aList || !aList->Active() || !aList->FindField(aKey) || !aList->FindField(aField))
        return {};
    TClientDataSet row;
    row.CloneCursor(aList, true);
    return row.Locate(aKey, OleVariant(aValue)) ? D::textOf(row, aField) : QString();
}

// Tries the given list, then the shared one, and falls back on the id itself, so the text built
// from it never lacks a headship part.
QString wqdHeadShipName(TClientDataSet* aHeadShip, const QString& aId)
{
    QString name = wqdLookup(aHeadShip, u"F_ID"_s, aId, u"F_NAME"_s);
    if (name.isEmpty())
        name = wqdLookup(CdsDataSet(&TCdsDSSM::cdsHeadShip), u"F_ID"_s, aId, u"F_NAME"_s);
    return name.isEmpty() ? aId : name;
}

// The line break goes between lines only, so the log neither starts nor ends with one.
void wqdAppendLine(QString& aLog, const QString& aLine)
{
    if (!aLog.isEmpty())
        aLog += u"\r\n"_s;
    aLog += aLine;
}

// What the relay announcements read of a save's clock records.
TQueueStatistics wqdQueueStatistics(TClientDataSet& aStats)
{
    TQueueStatistics out;
    if (!aStats.Active())
        return out;
    TClientDataSet walk;
    // Walked on a clone, so the caller's clock records keep their current row.
    walk.CloneCursor(&aStats, true);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        TQueueStatRow r;
        r.Status = walk.UpdateStatus() == usInserted   ? TRelayRowStatus::Inserted
                   : walk.UpdateStatus() == usModified ? TRelayRowStatus::Modified
                                                       : TRelayRowStatus::Unmodified;
        r.F_WORKERID = D::textOf(walk, u"F_WORKERID");
        // The Old_ fields repeat the current values here, so nothing downstream can see a change
        // of technician or headship from them.
        r.Old_F_WORKERID = r.F_WORKERID;
        r.F_GOODSID = D::textOf(walk, u"F_GOODSID");
        r.F_TURNTIME = D::intOf(walk, u"F_TURNTIME");
        r.F_HEADSHIPID = D::textOf(walk, u"F_HEADSHIPID");
        r.Old_F_HEADSHIPID = r.F_HEADSHIPID;
        r.F_QUEUESTATE = D::textOf(walk, u"F_QUEUESTATE");
        r.F_TYPE = D::textOf(walk, u"F_TYPE");
        if (const TField* f = walk.FindField(u"F_DATETIME"); f && !f->IsNull())
            r.F_DATETIME = f->AsDateTime();
        out.Rows << r;
    }
    return out;
}

// One waiting item as the walk lists give it.
struct TWaitItem
{
    // Plain copies of the row's values, so an item stays usable after the data set it came from is
    // gone. Fields missing from a list are left empty or 0, since the walk lists need not have the
    // same columns.
    QString ConsumeWorkerId, ReceiveId, HeadShipId, GoodsId, Placeholder, RoomId, RoomShowId,
        Name, Amount, EnterDateTime;
    int Level = 0;
    int GoodsTrait = 0;
    bool Stopped = false;

    static TWaitItem of(const TClientDataSet& ds)
    {
        TWaitItem i;
        i.ConsumeWorkerId = D::textOf(ds, u"F_CONSUMEWORKERID");
        i.ReceiveId = D::textOf(ds, u"F_RECEIVEID");
        i.HeadShipId = D::textOf(ds, u"F_HEADSHIPID");
        i.GoodsId = D::textOf(ds, u"F_GOODSID");
        i.Placeholder = D::textOf(ds, u"F_WORKERID");
        i.RoomId = D::textOf(ds, u"F_ROOMID");
        i.RoomShowId = D::textOf(ds, u"F_ROOMSHOWID");
        i.Name = D::textOf(ds, u"F_NAME");
        i.Amount = D::textOf(ds, u"F_AMOUNT");
        if (const TField* f = ds.FindField(u"F_ENTERDATETIME"); f && !f->IsNull())
            i.EnterDateTime = f->AsDateTime().toDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s);
        i.Level = D::intOf(ds, u"F_HEADSHIPLEVEL");
        i.GoodsTrait = D::intOf(ds, u"F_GOODSHEADSHIPTRAIT");
        i.Stopped = D::intOf(ds, u"F_ISSTOPWALKTHROUGH") == 1;
        return i;
    }
};

// Turns a server packet into a list and keeps the server's order, which is the order items are
// given out in. A packet that opens no data set gives an empty list.
QList<TWaitItem> wqdItems(const OleVariant& aPacket)
{
    TClientDataSet ds;
    ds.SetData(aPacket);
    QList<TWaitItem> out;
    if (!ds.Active())
        return out;
    for (ds.First(); !ds.Eof(); ds.Next())
        out << TWaitItem::of(ds);
    return out;
}

// The shared lists one run passes on.
struct TLists
{
    // Borrowed pointers: the caller keeps ownership and they must outlive the run. Each may be
    // null, which wqdLookup answers with an empty text.
    TClientDataSet* Goods;
    TClientDataSet* Names;
    TClientDataSet* Mixed;
    TClientDataSet* Room;
    TClientDataSet* HeadShip;
};

// One item given out: what the save stored and what the pages need.
struct TGiven
{
    // Taken also covers an item or a consumption line that no longer exists, and a change set that
    // came out empty. The runs then simply go on to the next item, whereas Failed can end them.
    enum TResult
    {
        Saved,
        Taken,  // the item has a technician by now
        Failed  // the save was refused: nothing of it is stored
    } Result = Failed;
    QString Worker;  // the stored technician (Taken), else the chosen one
    QString Kind;    // "点钟" or "排钟"
    QString Message; // the server's refusal
    TQueueStatistics Stats;
};

// Reloads the item, writes the chosen technician into it (and its commission entry),
// records the statistics and saves all in one change set.
TGiven wqdGiveOut(const TWaitItem& aItem, const QString& aChosen, const TLists& aLists)
{
    TGiven out;
    const QString shop = gShopID;
    TConsumeRuleClient proxy;
    TClientDataSet cw;
    // The item is read afresh, because the waiting list was fetched earlier and another station
    // may have filled or removed it since.
    cw.SetData(proxy.GetConsumeWorkerByAutoID(aItem.ConsumeWorkerId));
    if (!cw.Active() || cw.IsEmpty()) {
        out.Result = TGiven::Taken;
        return out;
    }
    cw.First();
    const QString stored = D::textOf(cw, u"F_WORKERID");
    if (!TWorkerQueueStatisticsRule::IsPlaceholder(stored)) {
        out.Result = TGiven::Taken;
        out.Worker = stored;
        return out;
    }
    TClientDataSet c;
    c.SetData(proxy.GetConsumeByAutoID(D::textOf(cw, u"F_CONSUMEID")));
    if (!c.Active() || c.IsEmpty()) {
        out.Result = TGiven::Taken;
        return out;
    }
    c.First();
    // Both packets are taken before the first edit: the operation log needs the earlier values to
    // compare the saved set with.
    const OleVariant beforeConsume = c.Data();
    const OleVariant beforeWorker = cw.Data();
    const bool named = D::intOf(cw, u"F_ISNAMED") == 1;
    out.Kind = named ? u"点钟"_s : u"排钟"_s;
    out.Worker = aChosen;
    // The commission text names the chosen technician as the smart dispatch writes it.
    const QString headship = wqdHeadShipName(aLists.HeadShip, D::textOf(cw, u"F_HEADSHIPID"));
    const TField* factorField = cw.FindField(u"F_MONEYFACTOR");
    const QString factor = factorField ? factorField->AsCurrency().toString() : QString();
    const QString deduct = D::textOf(c, u"F_WORKERDEDUCT");
    const QString number = FindWorkerIDByArchivesID(aChosen);
    // With headship "足疗" and factor text 50, "男足疗50%" becomes "12足疗50%" for number 12. The old
    // entry has a plus sign if the item was named, the new one has none. If the old entry is not
    // in the text, the text stays as it is.
    const QString newDeduct = TWorkerQueueStatisticsRule::ReplaceDeductEntry(
        deduct, TWorkerQueueStatisticsRule::DeductEntry(stored, named, headship, factor),
        TWorkerQueueStatisticsRule::DeductEntry(number.isEmpty() ? aChosen : number, false,
                                                headship, factor));
    // An unchanged text is not posted, so the line does not enter the change set for nothing.
    if (newDeduct != deduct) {
        c.Edit();
        c.FieldByName(u"F_WORKERDEDUCT"_s)->SetAsString(newDeduct);
        c.Post();
    }
    cw.Edit();
    cw.FieldByName(u"F_WORKERID"_s)->SetAsString(aChosen);
    // Posted before the statistics are computed, because they read the technician from this row.
    cw.Post();
    TClientDataSet stats, history, virt;
    QList<TWorkerClockNotice> notices; // the run sends its own notice once stored
    TWorkerQueueStatisticsCall call;
    // The notices of the statistics are collected in this local list and go no further;
    // wqdAfterGiven sends the technician's own notice after a successful save.
    call.Notices = &notices;
    TWorkerQueueStatisticsRule::UpdateWorkerQueueStatistics(shop, kAutoUser, c, cw, stats, history,
                                                            aLists.Goods, virt, aLists.Mixed,
                                                            aLists.HeadShip, false, call);
    // A data set without changes is passed as null, so the set holds only tables that have
    // something to store.
    auto delta = [](TClientDataSet& ds) {
        return ds.Active() && ds.ChangeCount() > 0 ? ds.Delta() : OleVariant();
    };
    const OleVariant set = TGetSaveAllRule::GetConsume(
        delta(c), delta(cw), delta(stats), delta(history), OleVariant(), delta(virt), OleVariant(),
        OleVariant(), OleVariant(), OleVariant(), OleVariant(), OleVariant(), OleVariant());
    // A null set means there is nothing to save, so the item is skipped instead of being counted
    // as a failure.
    if (set.isNull()) {
        out.Result = TGiven::Taken;
        return out;
    }
    int errors = 0;
    proxy.Save(set, errors, out.Message, true);
    if (errors != 0) {
        out.Result = TGiven::Failed;
        return out;
    }
    out.Result = TGiven::Saved;
    // Taken from stats as it was sent to the server, so its rows still show whether they were
    // inserted or modified.
    out.Stats = wqdQueueStatistics(stats);
    if (gSystemParameter.IsDataUpLoad) {
        // The item is already stored at this point, so a failing operation log is only noted and
        // the result stays Saved.
        try {
            TKivLogAnalysis log;
            log.SetcdsReceive(OleVariant(), aItem.ReceiveId);
            log.SetcdsConsume(beforeConsume);
            log.SetcdsConsumeWorker(beforeWorker);
            log.SetOperating(u"【自动预排】"_s);
            log.SetUserName(gUserName.isEmpty() ? kAutoUser : gUserName);
            log.AnalyseLog(set, {u"T_CONSUME"_s, u"T_CONSUMEWORKER"_s});
        } catch (const std::exception& e) {
            LogInfo(u"自动预排操作日志失败:"_s + exceptionMessage(e));
        }
    }
    return out;
}

// The pages of an item given out: the queue mark, the voice call, the technician's notice,
// the clean-water slip and the log line. aWithAmount: the notice names the quantity.
void wqdAfterGiven(const TWaitItem& aItem, const TGiven& aGiven, const TLists& aLists,
                   bool aWithAmount, QString& ioLog)
{
    // Uses aGiven.Worker, not the first choice, so after a second pick the right technician is
    // called.
    const QString shop = gShopID;
    TWorkerQueueRuleClient().MarkWorkStateyWorkerId(shop, aGiven.Worker);
    QString number = FindWorkerIDByArchivesID(aGiven.Worker);
    if (number.isEmpty())
        number = aGiven.Worker;
    try {
        // These three calls share one try and run in this order, so an error in one also passes
        // over those after it.
        TKivService::PlayVoice(gSpeakOption.NormalGoods, number, aItem.RoomShowId, aGiven.Kind,
                               aItem.GoodsId, true, 0);
        TWorkerQueueStatisticsRule::PushWorkerClockMsgToWeChat(
            aGiven.Worker, aItem.RoomShowId,
            aWithAmount ? aItem.Name + u'*' + aItem.Amount : aItem.Name,
            u"自动预排-"_s + aGiven.Kind, aItem.EnterDateTime);
        TKivService::SendCleanWater(aGiven.Stats, aItem.RoomId, u"自动预排"_s);
    } catch (const std::exception& e) {
        // The item is stored: a page that fails is logged, the run goes on.
        LogInfo(u"自动预排呼叫失败:"_s + exceptionMessage(e));
    }
    QString room = wqdLookup(aLists.Room, u"F_SHOWID"_s, aItem.RoomShowId, u"F_HOMOPHONY"_s);
    if (room.isEmpty())
        room = aItem.RoomShowId;
    const int length = gShopWorkerQueueParameter.WorkerIDDefaultLength;
    // Only the log line gets the short number: with a length of 3, "10012" becomes "012". The
    // voice call above has already been given the full one.
    if (length > 0 && number.size() > length)
        number = number.right(length);
    // The conversion to spoken digits comes after the shortening, which counts characters of the
    // plain number.
    if (gSpeakOption.rbRoomChinese)
        room = TKivService::ProcessNumber(room);
    if (gSpeakOption.rbWorkerIDChinese)
        number = TKivService::ProcessNumber(number);
    wqdAppendLine(ioLog, u"【技师:"_s + number + u"】  自动预排:"_s +
                             u"请%1号到%2房间%3做%4"_s.arg(number, room, aGiven.Kind, aItem.Name));
}

QString wqdTimeText()
{
    return Clock::currentDateTime().toString(u"HH:mm:ss"_s);
}

} // namespace

// Drops all spaces, then puts one behind each run of an odd number of characters from the set when
// another character follows: "请到301房" becomes "请到301 房", while "请到12房" stays as it is. A single
// comma counts as a run of one, so it too is followed by a space.
QString TWorkerQueueStatisticsRule::VoiceText(const QString& aText)
{
    static const QString set =
        u",0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ>-?:_.=+!"_s;
    QString text = aText;
    text.remove(u' ');
    text.remove(QChar(0x3000));
    QString out;
    int run = 0;
    for (const QChar ch : std::as_const(text)) {
        if (set.contains(ch)) {
            ++run;
        } else {
            if (run % 2 == 1)
                out += u' ';
            run = 0;
        }
        // The character is added after the space, which therefore stands between the run and what
        // follows. A run at the end of the text gets none.
        out += ch;
    }
    while (!out.isEmpty() && (out.front().isSpace() || out.front() < u' '))
        out.remove(0, 1);
    while (!out.isEmpty() && (out.back().isSpace() || out.back() < u' '))
        out.chop(1);
    return out;
}

// One technician's part of the commission text: number 12, named, headship "足疗" and factor 50 give
// "12+足疗50%"; not named, the plus sign is left out. ReplaceDeductEntry finds an entry by this
// exact form, so a change here must also suit texts already stored.
QString TWorkerQueueStatisticsRule::DeductEntry(const QString& aNumber, bool aNamed,
                                                const QString& aHeadShipName,
                                                const QString& aMoneyFactor)
{
    return aNumber + (aNamed ? u"+"_s : QString()) + aHeadShipName + aMoneyFactor + u'%';
}

// Replaces the first match only, ignoring case. With two equal entries "男足疗50%" in the text,
// giving out the first item changes one and leaves the other for the second item.
QString TWorkerQueueStatisticsRule::ReplaceDeductEntry(const QString& aDeduct, const QString& aOld,
                                                       const QString& aNew)
{
    const qsizetype at = aDeduct.indexOf(aOld, 0, Qt::CaseInsensitive);
    // Searching for an empty text finds position 0, so without the first test the new entry would
    // be put in front of the whole text.
    if (aOld.isEmpty() || at < 0)
        return aDeduct;
    QString out = aDeduct;
    out.replace(at, aOld.size(), aNew);
    return out;
}

// Returns the slot itself, so assigning to the result installs the service for later calls.
// CheckNextWorkByWalkthroughSOA reports an error while it is empty.
TWorkerQueueStatisticsRule::TNextWalkthroughService&
TWorkerQueueStatisticsRule::NextWalkthroughService()
{
    static TNextWalkthroughService service;
    return service;
}

bool TWorkerQueueStatisticsRule::CheckNextWorkByWalkthroughSOA(const QString& pvWorkerSysId,
                                                               const QString& pvPlatform,
                                                               const QString& pvUserId,
                                                               QString& oMessage)
{
    // Cleared first, so that no message of an earlier call is left for the caller to show.
    oMessage.clear();
    TNextWalkthrough request;
    request.workerSysId = pvWorkerSysId;
    request.platformType = pvPlatform;
    request.userId = pvUserId;
    request.crmId = gShopWorkerQueueParameter.OnlineDestineTenantId;
    request.shopCode = gShopWorkerQueueParameter.OnlineDestineTenantCode;
    if (!NextWalkthroughService()) {
        oMessage = u"HTTP服务不可用"_s;
        return false;
    }
    return NextWalkthroughService()(request, oMessage);
}

// Finds the next work for a technician whose clock has ended and, when items are shared out by
// queue order, for others as well. False is returned only when a save was refused; true also
// covers a run that is switched off or finds nothing. oShowMessage is for this technician,
// oLogMessage gathers a line for each item given out.
bool TWorkerQueueStatisticsRule::CheckNextWorkByWalkthrough(
    const QString& pvWorkerSysId, QString& oShowMessage, QString& oLogMessage,
    TClientDataSet* pvVGoods, TClientDataSet* pvWorkerNameList, TClientDataSet* pvHeadShipMixed,
    TClientDataSet* pvRoom, TClientDataSet* pvHeadShip)
{
    oShowMessage.clear();
    oLogMessage.clear();
    wqdUnfilter({pvVGoods, pvWorkerNameList, pvHeadShipMixed, pvRoom, pvHeadShip});
    UpdateWorkerQueueParameter();
    const TShopWorkerQueueParameter& p = queue().shop;
    if (!p.IsUseWalkthrough || !p.IsAutoRedeploymentWalkthrough)
        return true;
    const QString shop = gShopID;
    const QString self = pvWorkerSysId.trimmed();
    TWorkerQueueRuleClient queueProxy;
    // From here on each exit refreshes the queue's state, including the early return below and an
    // exception. The client is declared before the guard and so still exists when the guard runs.
    const auto refresh = qScopeGuard([&queueProxy, shop] { queueProxy.UpdateState(shop); });
    if (queueProxy.GetIsAutoDDispatch(shop))
        return true;
    queueProxy.UpdateWorkerByDate(wqdTimeText(), shop);
    // Read after the update above, so that it reflects the queue as of now. In states 3, 4 and 6
    // he is given nothing himself, though other technicians may still get items in this run.
    const QString state = queueProxy.GetWorkerStateById(shop, self).trimmed();

    const QString sex = wqdLookup(pvWorkerNameList, u"F_ARCHIVESID"_s, self, u"F_SEX"_s);
    QString ownHeadShip = wqdLookup(pvWorkerNameList, u"F_ARCHIVESID"_s, self, u"F_HEADSHIPID"_s);
    // The name list may be null or lack him, so the shared look-up fills in.
    if (ownHeadShip.isEmpty())
        ownHeadShip = GetWorkerHeadShipIDByArchivesID(self);
    const int ownTrait =
        wqdLookup(pvWorkerNameList, u"F_ARCHIVESID"_s, self, u"F_HEADSHIPTRAIT"_s).toInt();
    const bool roomSingle = p.IsRoomSingleHeadShip && wqdInList(ownHeadShip, p.RoomSingleHeadShip);
    // onlyOne also includes every technician for whom roomSingle holds.
    const bool onlyOne =
        p.IsRoomSingleHeadShip && (wqdInList(ownHeadShip, p.WorkerOnlyOneHeadShipIds) || roomSingle);
    // Chooses the kind of waiting list to ask for; the first case that fits wins. A one-per-room
    // headship asks with 3, a one-by-one headship with 4, sharing by queue order with 2, and
    // anything else with 1. Types 3 and 2 set the trait to 0, the others keep the technician's
    // own.
    QString getType = u"1"_s;
    int trait = ownTrait;
    if (onlyOne) {
        getType = u"3"_s;
        trait = 0;
    } else if (wqdInList(GetWorkerHeadShipIDByArchivesID(self), p.WorkerQueueOneByOneHeadShipId)) {
        getType = u"4"_s;
    } else if (p.IsWalkthroughByWorkerIndex) {
        getType = u"2"_s;
        trait = 0;
    }
    const QList<TWaitItem> items = wqdItems(TConsumeRuleClient().GetWalkthroughByWorkerId(
        shop, self, sex, u"随意"_s, getType, trait));
    const TLists lists{pvVGoods, pvWorkerNameList, pvHeadShipMixed, pvRoom, pvHeadShip};
    QString selfNumber = FindWorkerIDByArchivesID(self);
    if (selfNumber.isEmpty())
        selfNumber = self;

    // Headships done with in this run, either because this technician got an item of them or
    // because nobody was found. Only the branch that shares out by queue order reads it.
    QStringList handled;
    QString lastRoom = items.isEmpty() ? QString() : items.first().RoomId;
    QString lastChoice;
    bool choiceMade = false, ownTaken = false, otherTaken = false;
    for (const TWaitItem& item : items) {
        QString chosen;
        bool picked = false;
        int itemTrait = 0;
        // 1. Who takes it.
        if (onlyOne) {
            // He may take items of the listed headships for any placeholder, but others only when
            // they ask for his own sex. For "女", an unlisted item marked "男" or "随意" is passed
            // over.
            if (!wqdInList(item.HeadShipId, p.RoomSingleHeadShip) && item.Placeholder != sex)
                continue;
            chosen = self;
        } else if (roomSingle && choiceMade && item.RoomId == lastRoom) {
            chosen = lastChoice;
        } else if (p.IsWalkthroughByWorkerIndex) {
            // The headships kept back here are the ones AutoNextWorkByReceive gives out.
            if (wqdInList(item.HeadShipId, p.StopAutoDispatchHeadShipIds) ||
                handled.contains(item.HeadShipId))
                continue;
            itemTrait = wqdLookup(pvVGoods, u"F_ID"_s, item.GoodsId, u"F_HEADSHIPTRAIT"_s).toInt();
            const int level = p.IsWorkerQueueByLevel ? item.Level : 0;
            // In this mode the choice is made here: the first technician in the server's order who
            // suits the wanted sex and can do the goods. "随意" takes either sex. picked stays
            // false, so a refused save is not tried with someone else.
            if (p.WorkerQueueType == 1 && p.IsAllowAdvanceByWorking) {
                TClientDataSet line;
                line.SetData(queueProxy.GetVByNormalByShopIDByHeadShip(shop, item.HeadShipId));
                if (line.Active()) {
                    for (line.First(); !line.Eof() && chosen.isEmpty(); line.Next()) {
                        const QString w = D::textOf(line, u"F_WORKERID");
                        if (item.Placeholder != u"随意"_s &&
                            D::textOf(line, u"F_SEX") != item.Placeholder)
                            continue;
                        if (CanWorkerDoGoods(w, item.GoodsId, level))
                            chosen = w;
                    }
                }
            } else {
                // The server chooses. Trait and level travel as one number joined by a bitwise or:
                // trait 4 with level 1 is sent as 5.
                chosen = queueProxy.GetFirstWorkerByHeadShip(
                    item.ReceiveId, shop, item.HeadShipId, roomSingle ? u"随意"_s : item.Placeholder,
                    itemTrait | level, item.GoodsId);
                picked = true;
            }
            choiceMade = true;
            lastRoom = item.RoomId;
        } else {
            chosen = self;
            choiceMade = true;
            lastRoom = item.RoomId;
        }
        lastChoice = chosen;
        // 2. A technician of one headship takes his own, or one of another.
        if (onlyOne) {
            // Items of his own headship are all open to him. One of another headship is taken only
            // if none of his own came before it and it asks for his sex; the next foreign one then
            // ends the walk. The flags are set before the save, so an item that turns out to be
            // taken still counts.
            if (item.HeadShipId != ownHeadShip) {
                if (otherTaken)
                    break;
                if (ownTaken || item.Placeholder != sex)
                    continue;
                otherTaken = true;
            } else {
                ownTaken = true;
            }
        }
        // 3. Nobody for it, or he may not take it himself.
        if (chosen == self &&
            (state == u"6"_s || state == u"4"_s || state == u"3"_s))
            continue;
        // Nobody for an item with a trait or for another placeholder says little about the rest of
        // its headship, so only this item is passed over.
        if (chosen.isEmpty() && (itemTrait > 0 || item.Placeholder != sex))
            continue;
        // Without such a restriction the whole headship is marked as handled, and later items of
        // it are not asked about again.
        if (chosen.isEmpty()) {
            handled << item.HeadShipId;
            continue;
        }
        // 4.-7. Given out and saved; a pick taken meanwhile is picked again once.
        TGiven given = wqdGiveOut(item, chosen, lists);
        // Between the pick and the save someone else may have got that technician, so the server
        // is asked once more. The same answer would be refused again and is not tried.
        if (given.Result == TGiven::Failed && picked) {
            const QString next = queueProxy.GetFirstWorkerByHeadShip(
                item.ReceiveId, shop, item.HeadShipId, roomSingle ? u"随意"_s : item.Placeholder,
                itemTrait | (p.IsWorkerQueueByLevel ? item.Level : 0), item.GoodsId);
            if (!next.isEmpty() && next != chosen) {
                chosen = next;
                // Keeps the remembered choice in step with the technician actually tried.
                lastChoice = next;
                given = wqdGiveOut(item, chosen, lists);
            }
        }
        if (given.Result == TGiven::Taken) {
            // The item turned out to be his already, so in a queue-order run he gets no second one
            // of that headship.
            if (given.Worker == self)
                handled << item.HeadShipId;
            continue;
        }
        if (given.Result == TGiven::Failed) {
            oShowMessage = u"【技师:"_s + selfNumber + u"】  技师预排-失败:保存数据失败"_s;
            wqdAppendLine(oLogMessage, u"【技师:"_s + selfNumber +
                                           u"】  技师预排-失败:保存数据失败 "_s + given.Message);
            // Ends the whole run. Earlier items keep their technicians, and their lines are still
            // in oLogMessage above this one.
            return false;
        }
        TConsumeRuleClient notify;
        // Sent only after a successful save, because the server works from the stored data.
        notify.AsyncNotifyGenerateSurcharge(u"T_RECEIVE"_s, item.ReceiveId);
        TRoomRuleClient().AsyncNotifyGenerateRoom(shop);
        SendSpecialSwitchOff(item.RoomId);
        if (chosen == self) {
            handled << item.HeadShipId;
            // Only his first item fills the message; further ones appear in the log alone. The
            // room is put through VoiceText by itself and once more within the sentence, where an
            // odd run such as 301 gets its space before "房间".
            if (oShowMessage.isEmpty())
                oShowMessage = VoiceText(u"下钟成功, 请您到%1房间%2做%3"_s.arg(
                    VoiceText(item.RoomShowId), given.Kind, item.Name));
        }
        wqdAfterGiven(item, given, lists, true, oLogMessage);
    }
    return true;
}

// Gives out the items of one receive per call, namely those whose headships the walkthrough by
// queue order leaves alone. It returns nothing: success and failure can be read only from
// oLogMessage, which stays empty when there was nothing to do.
void TWorkerQueueStatisticsRule::AutoNextWorkByReceive(QString& oLogMessage,
                                                       TClientDataSet* pvVGoods,
                                                       TClientDataSet* pvWorkerNameList,
                                                       TClientDataSet* pvHeadShipMixed,
                                                       TClientDataSet* pvRoom,
                                                       TClientDataSet* pvHeadShip)
{
    oLogMessage.clear();
    wqdUnfilter({pvVGoods, pvWorkerNameList, pvHeadShipMixed, pvRoom, pvHeadShip});
    UpdateWorkerQueueParameter();
    const TShopWorkerQueueParameter& p = queue().shop;
    const QString shop = gShopID;
    const QList<TWaitItem> all = wqdItems(TConsumeRuleClient().GetAllNotStartConsumeByShop(shop));
    if (all.isEmpty())
        return;
    // The first receive, in the order of its first item, with an item of a kept headship.
    QStringList receives;
    // Keeps each receive once, at the place of its first item: items of receives A, B, A give A,
    // B.
    for (const TWaitItem& i : all)
        if (!receives.contains(i.ReceiveId))
            receives << i.ReceiveId;
    QList<TWaitItem> items;
    for (const QString& receive : std::as_const(receives)) {
        for (const TWaitItem& i : all)
            if (i.ReceiveId == receive && wqdInList(i.HeadShipId, p.StopAutoDispatchHeadShipIds) &&
                !i.Stopped)
                items << i;
        // Stops at the first receive with a suitable item, even if its items all have technicians
        // already; in that case the test below ends the call and later receives are not looked at.
        if (!items.isEmpty())
            break;
    }
    bool waiting = false;
    for (const TWaitItem& i : std::as_const(items))
        waiting = waiting || IsPlaceholder(i.Placeholder);
    if (!waiting)
        return;
    TWorkerQueueRuleClient queueProxy;
    // The queue is brought up to date only once there is something to give out, but before the
    // first pick, which depends on it.
    queueProxy.UpdateWorkerByDate(wqdTimeText(), shop);
    const TLists lists{pvVGoods, pvWorkerNameList, pvHeadShipMixed, pvRoom, pvHeadShip};
    for (const TWaitItem& item : std::as_const(items)) {
        if (!IsPlaceholder(item.Placeholder))
            continue;
        // For such a headship the room's present technician goes first, and a pick is made with
        // "随意", whatever sex the item asks for.
        const bool single =
            p.IsRoomSingleHeadShip && (wqdInList(item.HeadShipId, p.WorkerOnlyOneHeadShipIds) ||
                                       wqdInList(item.HeadShipId, p.RoomSingleHeadShip));
        QString chosen;
        bool picked = false;
        // Kept as a lambda so that the second try asks with exactly the same arguments as the
        // first.
        auto pick = [&] {
            return queueProxy.GetFirstWorkerByHeadShip(item.ReceiveId, shop, item.HeadShipId,
                                                       single ? u"随意"_s : item.Placeholder,
                                                       item.GoodsTrait, item.GoodsId);
        };
        if (single) {
            chosen = TConsumeRuleClient().GetSingleWorkerByRoomId(item.RoomId, item.HeadShipId)
                         .trimmed();
            // The room's item may itself still be waiting; its placeholder is no technician, so
            // the normal pick follows.
            if (IsPlaceholder(chosen))
                chosen.clear();
        }
        if (chosen.isEmpty()) {
            chosen = pick();
            picked = true;
        }
        if (chosen.isEmpty())
            continue;
        TGiven given = wqdGiveOut(item, chosen, lists);
        // Only a server pick is tried again. The room's own technician is not replaced by another
        // when his save is refused.
        if (given.Result == TGiven::Failed && picked) {
            const QString next = pick();
            if (!next.isEmpty() && next != chosen)
                given = wqdGiveOut(item, next, lists);
        }
        if (given.Result == TGiven::Taken)
            continue;
        if (given.Result == TGiven::Failed) {
            wqdAppendLine(oLogMessage, u"自动预排-失败:保存数据失败 "_s + given.Message);
            // A refused save ends the run; what was given out before stays stored.
            return;
        }
        TRoomRuleClient().AsyncNotifyGenerateRoom(shop);
        wqdAfterGiven(item, given, lists, false, oLogMessage);
    }
}

// Compares the start and end times of each consumption line with their stored values, and writes
// one log row per event and technician of that line. The log data set is rebuilt on each call and
// sent to the server at the end, so the caller can read from it what was logged.
void TWorkerQueueStatisticsRule::ProcessWorkerQueueLogByCash(const QString& aShopId,
                                                             TClientDataSet& aConsume,
                                                             TClientDataSet& aConsumeWorker,
                                                             TClientDataSet& aWorkerQueueLog)
{
    wqdUnfilter({&aConsume, &aConsumeWorker});
    if (!aConsume.Active() || !aConsumeWorker.Active() || aConsume.IsEmpty() ||
        aConsumeWorker.IsEmpty())
        return;
    // The log, empty, in its table's layout.
    aWorkerQueueLog.Close();
    // The layout is defined only the first time. On later calls the definitions are still there,
    // and CreateDataSet makes an empty set from them.
    if (aWorkerQueueLog.FieldDefs().empty()) {
        aWorkerQueueLog.AddFieldDef(u"F_DATETIME"_s, ftDateTime, 0, true);
        aWorkerQueueLog.AddFieldDef(u"F_OPERATION"_s, ftString, 50, true);
        aWorkerQueueLog.AddFieldDef(u"F_USERNAME"_s, ftString, 20, true);
        aWorkerQueueLog.AddFieldDef(u"F_SHOPID"_s, ftString, 10);
        aWorkerQueueLog.AddFieldDef(u"F_REMARK"_s, ftString, 2000);
        aWorkerQueueLog.AddFieldDef(u"F_WORKERID"_s, ftString, 10);
        aWorkerQueueLog.AddFieldDef(u"F_CAUSATION"_s, ftString, 200);
    }
    aWorkerQueueLog.CreateDataSet();
    UpdateWorkerQueueParameter(aShopId);
    const QStringList recommended = D::unquotedList(queue().RecommendHeadShips);
    TClientDataSet lines;
    lines.CloneCursor(&aConsume, true);
    TClientDataSet workers;
    workers.CloneCursor(&aConsumeWorker, true);
    // Comparing with 1.0 works on whole days: a value holding only a time of day, such as 0.5 for
    // noon, counts as not set as well.
    auto timeSet = [](const OleVariant& v) {
        // Null and the zero date (1899-12-30) are both "not set".
        return !v.isNull() && v.toDateTime().value() >= 1.0;
    };
    // Taken once, so all rows of one save carry the same time.
    const QDateTime now = Clock::currentDateTime();
    for (lines.First(); !lines.Eof(); lines.Next()) {
        QStringList events;
        const TField* start = lines.FindField(u"F_STARTDATETIME");
        const TField* end = lines.FindField(u"F_ENDDATETIME");
        if (!start || !end)
            continue;
        const OleVariant newStart = start->IsNull() ? OleVariant() : start->Value();
        const OleVariant newEnd = end->IsNull() ? OleVariant() : end->Value();
        // A new line has no earlier values, so any time it carries is an event. A line with both
        // gives a start and then a completion.
        if (lines.UpdateStatus() == usInserted) {
            if (timeSet(newStart))
                events << u"项目开始"_s;
            if (timeSet(newEnd))
                events << u"项目完成"_s;
        } else if (lines.UpdateStatus() == usModified) {
            // For a changed line only the step between set and not set counts: moving a start from
            // 10:00 to 10:05 logs nothing. When both times were filled in one save, the completion
            // is logged before the start.
            const bool oldEnd = timeSet(end->OldValue());
            const bool oldStart = timeSet(start->OldValue());
            if (!oldEnd && timeSet(newEnd))
                events << u"项目完成"_s;
            if (oldEnd && !timeSet(newEnd))
                events << u"项目取消完成"_s;
            if (!oldStart && timeSet(newStart))
                events << u"项目开始"_s;
            if (oldStart && !timeSet(newStart))
                events << u"项目取消开始"_s;
        }
        const QString consume = D::textOf(lines, u"F_ID");
        const QString receive = D::textOf(lines, u"F_RECEIVEID");
        for (const QString& event : std::as_const(events)) {
            // The technicians are walked again from the first for each event, so a line with two
            // events and three technicians gives six rows.
            for (workers.First(); !workers.Eof(); workers.Next()) {
                if (D::textOf(workers, u"F_CONSUMEID") != consume ||
                    recommended.contains(D::textOf(workers, u"F_HEADSHIPID")))
                    continue;
                const QString worker = D::textOf(workers, u"F_WORKERID");
                // A waiting item has no number: its row is still logged, with empty brackets in
                // the remark and F_WORKERID left null.
                const QString number = IsPlaceholder(worker) || worker.isEmpty()
                                           ? QString()
                                           : FindWorkerIDByArchivesID(worker);
                aWorkerQueueLog.Append();
                aWorkerQueueLog.FieldByName(u"F_DATETIME"_s)
                    ->SetAsDateTime(TDateTime::fromDateTime(now));
                aWorkerQueueLog.FieldByName(u"F_USERNAME"_s)
                    ->SetAsString(gUserName.isEmpty() ? kAutoUser : gUserName);
                if (!aShopId.isEmpty())
                    aWorkerQueueLog.FieldByName(u"F_SHOPID"_s)->SetAsString(aShopId);
                aWorkerQueueLog.FieldByName(u"F_OPERATION"_s)->SetAsString(event);
                aWorkerQueueLog.FieldByName(u"F_REMARK"_s)
                    ->SetAsString(u"员工:["_s + number + u"] 【 接待单号: "_s + receive + u"】"_s +
                                  event);
                if (!number.isEmpty())
                    aWorkerQueueLog.FieldByName(u"F_WORKERID"_s)->SetAsString(number);
                aWorkerQueueLog.FieldByName(u"F_CAUSATION"_s)->SetAsString(u"前台开单"_s);
                aWorkerQueueLog.Post();
            }
        }
    }
    // All rows go to the server in one delta. A failure is only written to the local log, since
    // the caller gets no result to act on.
    if (aWorkerQueueLog.ChangeCount() > 0) {
        int errors = 0;
        QString message;
        TWorkerQueueRuleClient().SaveLogData(aWorkerQueueLog.Delta(), errors, message);
        if (errors != 0)
            LogInfo(u"排钟日志保存失败:"_s + message);
    }
}

// Gives other parts of the program the same reading of the clock records that the dispatch here
// uses for its own announcements.
TQueueStatistics TWorkerQueueStatisticsRule::QueueStatisticsOf(TClientDataSet& aStats)
{
    return wqdQueueStatistics(aStats);
}

#include "Kiv.Cash.Behavior.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "DefineUnt.h"
#include "Kiv.Async.BackgroundWorker.h"
#include "Log4Kiv.h"
#include "NewRowIds.h"
#include "ParameterRecord.h"
#include "RuleTalk.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/ClientDataSet.h"
#include "proxies/DepurateRuleClient.h"
#include "proxies/HandBrandRuleClient.h"
#include "proxies/ReceiveRuleClient.h"
#include "proxies/RoomRuleClient.h"
#include "relay/KivServiceDefineUnt.h"
#include "relay/KivSpeakOption.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace {

TCheckoutGateway::Show gCheckoutShow;
TCheckoutGateway::ShowByPay gCheckoutShowByPay;
QString gCheckoutLastRequest;
TCabinetCardGateway::Factory gCabinetCardFactory;

// A field of the first hand tag of the shared list whose aKeyField equals aKey; empty when
// none (or no list). The shared list's cursor stays where it is.
QString cabinetTagField(const QString& aKeyField, const QString& aKey, const QString& aField)
{
    TClientDataSet* tags = CdsDataSet(&TCdsDSSM::cdsHandBrand);
    if (!tags || !tags->Active() || aKey.isEmpty())
        return {};
    TClientDataSet walk;
    walk.CloneCursor(tags, true);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        if (walk.FieldByName(aKeyField)->AsString() == aKey)
            return walk.FieldByName(aField)->AsString();
    }
    return {};
}

// Relies on F_ID being filled in the found row. An empty card id never exists, because
// cabinetTagField answers nothing for an empty key.
bool cabinetTagExists(const QString& aCardID)
{
    return !cabinetTagField(u"F_CARDID"_s, aCardID, u"F_ID"_s).isEmpty();
}

// "Ask" of the cabinet routines: Yes runs the whole operation again.
bool cabinetAskRetry(const QString& aText)
{
    return ruleAsk(aText, RuleDefault::No);
}

// oReadOK tells a failed read from an encoder with no card on it, which both give an empty text.
// An encoder without ReadCard counts as a failed read.
QString cabinetRead(const TCabinetCardEncoder& aEncoder, bool& oReadOK)
{
    QString card;
    oReadOK = aEncoder.ReadCard ? aEncoder.ReadCard(card) : false;
    return card.trimmed();
}

// One attempt on the locker reader (type 0); true when the cashier asked to try again.
bool cabinetLockerAttempt(const QString& aID, bool aIssue)
{
    // Asked anew on each attempt, so a retry does not reuse the encoder of the failed one. Without
    // a reader the answer is false, which ends the caller's loop without a message.
    const TCabinetCardEncoder encoder = TCabinetCardGateway::Encoder(0);
    if (!encoder.ReadCard)
        return false;
    // An empty aID means whatever card lies on the reader, so there is nothing to compare and the
    // read is skipped.
    if (!aID.isEmpty()) {
        bool readOK = false;
        const QString card = cabinetRead(encoder, readOK);
        if (!readOK)
            return cabinetAskRetry(aIssue ? u"柜锁发卡失败，是否重新发卡？"_s
                                          : u"柜锁收卡失败，是否重新收卡？"_s);
        if (card != aID) {
            // The show number is only for the prompt. When issuing, aID is looked up as the tag's
            // card id, when collecting as its locker card id; an unknown id leaves the brackets
            // empty.
            const QString tag = aIssue
                                    ? cabinetTagField(u"F_CARDID"_s, aID, u"F_SHOWID"_s)
                                    : cabinetTagField(u"F_CABINETLOCKCARDID"_s, aID,
                                                      u"F_SHOWID"_s);
            return cabinetAskRetry((aIssue ? u"柜锁发卡失败，请放置号码为["_s
                                           : u"柜锁收卡失败，请放置号码为["_s) +
                                   tag + u"]的手牌"_s);
        }
    }
    QString message;
    QString qrCode;
    // A missing Issue or Collect function gives false here like a failed write, so the cashier is
    // asked in both cases.
    const bool done = aIssue ? encoder.Issue && encoder.Issue(aID, {}, message)
                             : encoder.Collect && encoder.Collect(aID, {}, message, qrCode);
    if (done)
        return false;
    return cabinetAskRetry(aIssue ? u"柜锁信息未写入,请把卡放回感应位置!"_s
                                  : u"柜锁收卡失败，是否重新收卡？"_s);
}

// The encoder family of the shop: 0 to 2 from the loaded parameters, the door-lock encoder
// (3) from a fresh copy of them; -1 for none.
int cabinetFamily()
{
    // A loaded value of 0, 1 or 2 decides at once, without the fresh read. With any other loaded
    // value only a fresh 3 counts: loaded 3 and fresh 1 gives -1, not 1.
    const int type = gShopWorkerQueueParameter.CabinetLockType;
    if (type >= 0 && type <= 2)
        return type;
    return GetShopWorkerQueueParameter().CabinetLockType == 3 ? 3 : -1;
}

// Builds the id list for the server calls: empty ids and repeats are dropped, the first order is
// kept and quotes inside an id are doubled. The ids a, empty, a, b'c become 'a','b''c'. The result
// is empty when no id is left, which the callers test before they call the server.
QString cashQuotedList(const QStringList& aIDs)
{
    QStringList out;
    QSet<QString> seen;
    for (const QString& id : aIDs) {
        if (id.isEmpty() || seen.contains(id))
            continue;
        seen.insert(id);
        QString t = id;
        t.replace(u'\'', u"''"_s);
        out << u'\'' + t + u'\'';
    }
    return out.join(u',');
}

// The technicians of the cleaned bill: every row of aConsumeWorker, by worker id.
QString cashDepurateWorkers(TClientDataSet& aConsumeWorker)
{
    // One entry per row without removing repeats, so a technician with two rows is listed twice.
    QStringList ids;
    if (!aConsumeWorker.Active())
        return {};
    TClientDataSet walk;
    walk.CloneCursor(&aConsumeWorker, true);
    for (walk.First(); !walk.Eof(); walk.Next())
        ids << FindWorkerIDByArchivesID(walk.FieldByName(u"F_WORKERID"_s)->AsString());
    return ids.join(u',');
}

// One room's cleaning job (with the bills' receives and clock counts when aReceives is given)
// and its announcements; a refused job is silent, the room is announced all the same.
void cashDepurateRoom(const QString& aRoomID, const QString& aWorkers, const QStringList* aReceives,
                      int aBills, int aNamed, int aNormal, int aAdded)
{
    TDepurateRuleClient depurate;
    const QString id = GetNewShopStringID(T_DEPURATE);
    // The pointer chooses the kind of job: with nullptr the four counts are ignored and the plain
    // job is added.
    if (aReceives)
        depurate.AddRoomWithReceive(aRoomID, gShopID, id, aWorkers, aReceives->join(u','),
                                    aBills, aNamed, aNormal, aAdded);
    else
        depurate.AddRoom(aRoomID, gShopID, id, aWorkers);
    TKivService::PlayVoice(gSpeakOption.Depurate, QString(), GetRoomShowIDByID(aRoomID),
                           QString(), QString(), true, 0);
    TKivService::SendXunLingRemindData(aRoomID, u"结账打扫"_s, u"F"_s, 0);
}

} // namespace

void TCashAssistBehavior::UpdateRoomState(const QStringList& aRoomIDs, bool aIsEmptyRoom)
{
    const QString list = cashQuotedList(aRoomIDs);
    if (list.isEmpty())
        return;
    // A prior checkout never marks its rooms as checked out.
    const bool checkedOut = aIsEmptyRoom && !TCashBaseBehavior::IsPriorCheckOut();
    if (!TRoomRuleClient().UpdateStateByID(list, checkedOut)) {
        ruleTell(u"更新房态出错!"_s);
        // The bill is saved: the other stations still redraw, and the update is tried once
        // more in the background.
        LogError(u"更新房态出错: "_s + list);
        // The job carries the quoted list and the flag as worked out here, so the second try sends
        // the same update even if another bill is registered by then.
        TKivBackgroundWorker::Schedule(
            1000, {{u"MsgId"_s, 1000}, {u"RetryRoomIDs"_s, list},
                   {u"RetryRoomCheckOut"_s, checkedOut}});
    }
    if (!gShopID.isEmpty())
        TRoomRuleClient().AsyncNotifyGenerateRoom(gShopID);
    TKivService::SendUpdateRoomStateToSmart(list);
}

// Works like UpdateRoomState: quote the ids, update, leave a refused update to the background
// worker, then have the rooms generated again. The last step also runs after a refusal.
void TCashAssistBehavior::UpdateHandBrandState(const QStringList& aHandBrandIDs)
{
    const QString list = cashQuotedList(aHandBrandIDs);
    if (list.isEmpty())
        return;
    if (!THandBrandRuleClient().UpdateStateByIDByShopID(gShopID, list)) {
        ruleTell(u"更新手牌出错!"_s);
        LogError(u"更新手牌出错: "_s + list);
        TKivBackgroundWorker::Schedule(1000, {{u"MsgId"_s, 1000}, {u"RetryHandBrandIDs"_s, list}});
    }
    if (!gShopID.isEmpty())
        TRoomRuleClient().AsyncNotifyGenerateRoom(gShopID);
}

void TCashAssistBehavior::UpdateWorkerState(bool aIsAddReceive)
{
    TClientDataSet* receive = TCashBaseBehavior::ReceiveCds();
    if (!receive || !receive->Active())
        return;
    // These checks apply only to an added receive outside a prior checkout; in the other cases the
    // refresh is scheduled as soon as the receive data is open. The refresh is dropped when the
    // bill has no lines, when the current checkout row is newly inserted or when there are no
    // technician rows.
    if (aIsAddReceive && !TCashBaseBehavior::IsPriorCheckOut()) {
        TClientDataSet* consume = TCashBaseBehavior::ConsumeCds();
        if (!consume || !consume->Active() || consume->IsEmpty())
            return;
        TClientDataSet* checkout = CdsDataSet(&TCdsDSSM::cdsCheckOut);
        if (checkout && checkout->Active() && !checkout->IsEmpty() &&
            checkout->UpdateStatus() == usInserted)
            return;
        TClientDataSet* workers = CdsDataSet(&TCdsDSSM::cdsConsumeWorker);
        if (!workers || !workers->Active())
            return;
        // IsEmpty must see all technician rows and not just those a filter lets through. The
        // filter is not put back, so later users of the shared dataset find it cleared.
        workers->SetFilter(QString());
        workers->SetFiltered(false);
        if (workers->IsEmpty())
            return;
    }
    if (gShopWorkerQueueParameter.IsUseWorkerQueue)
        TKivBackgroundWorker::Schedule(1000);
}

// Family 0 works in a loop with prompts, the others make one attempt and show the encoder's
// message on failure. An empty aID is possible for families 0, 1 and 3; family 2 always needs a
// known tag, since its box number comes from there.
void TCashAssistBehavior::IssuingCards(const QString& aID)
{
    if (!gShopWorkerQueueParameter.IsUseCabinetLock)
        return;
    const int type = cabinetFamily();
    if (type == 0) {
        // The body is empty because the attempt does the work. The loop ends on success, when the
        // cashier declines or when there is no reader.
        while (cabinetLockerAttempt(aID, true)) {
        }
        return;
    }
    if (type < 1)
        return;
    // The other encoders write the tag's own locker card once a card lies on them.
    if ((!aID.isEmpty() || type == 2) && !cabinetTagExists(aID))
        return;
    const TCabinetCardEncoder encoder = TCabinetCardGateway::Encoder(type);
    bool readOK = false;
    // An empty encoder ends the routine quietly; readOK is not looked at, since only the card text
    // matters here.
    const QString card = cabinetRead(encoder, readOK);
    if (card.isEmpty() || !encoder.Issue)
        return;
    // With a tag given, the card just read only shows that one is lying there; the id to write is
    // the locker card id stored with the tag. Without a tag the card read is itself the target.
    const QString target =
        aID.isEmpty() ? card : cabinetTagField(u"F_CARDID"_s, aID, u"F_CABINETLOCKCARDID"_s);
    const QString box = type == 2 ? cabinetTagField(u"F_CARDID"_s, aID, u"F_SHOWID"_s)
                                  : QString();
    QString message;
    if (!encoder.Issue(target, box, message))
        ruleTell(u"发卡失败："_s + message);
}

// The reverse of IssuingCards with the same split by family, but without its check that the tag
// exists: the card on the encoder is enough to go on.
void TCashAssistBehavior::CollectCards(const QString& aID)
{
    if (!gShopWorkerQueueParameter.IsUseCabinetLock)
        return;
    const int type = cabinetFamily();
    if (type == 0) {
        while (cabinetLockerAttempt(aID, false)) {
        }
        return;
    }
    if (type < 1)
        return;
    const TCabinetCardEncoder encoder = TCabinetCardGateway::Encoder(type);
    bool readOK = false;
    const QString card = cabinetRead(encoder, readOK);
    if (card.isEmpty() || !encoder.Collect)
        return;
    // The box is found through the card that was read, not through aID, which goes to the encoder
    // unchanged. A card that belongs to no tag gives an empty box number.
    const QString box = type == 2
                            ? cabinetTagField(u"F_CABINETLOCKCARDID"_s, card, u"F_SHOWID"_s)
                            : QString();
    QString message;
    // Needed for the call but dropped afterwards; CollectCardsWithBoxId is the routine that hands
    // the text on.
    QString qrCode;
    if (!encoder.Collect(aID, box, message, qrCode))
        ruleTell(u"收卡失败:"_s + message);
}

void TCashAssistBehavior::CollectCardsWithBoxId(const QString& aID, const QString& aBoxId,
                                                QString& oQrcode)
{
    // Cleared before the first return, so the caller never sees the text of an earlier box.
    oQrcode.clear();
    if (!gShopWorkerQueueParameter.IsUseCabinetLock || cabinetFamily() != 2)
        return;
    const TCabinetCardEncoder encoder = TCabinetCardGateway::Encoder(2);
    bool readOK = false;
    // The card id is used only to see that a card is there; what is wiped is given by aID and
    // aBoxId.
    if (cabinetRead(encoder, readOK).isEmpty() || !encoder.Collect)
        return;
    QString message;
    if (!encoder.Collect(aID, aBoxId, message, oQrcode)) {
        // The encoder may have filled the text before it failed, and the caller must not show a
        // code then.
        oQrcode.clear();
        ruleTell(u"收卡失败:"_s + message);
    }
}

void TCabinetCardGateway::SetFactory(Factory aFactory)
{
    gCabinetCardFactory = std::move(aFactory);
}

TCabinetCardEncoder TCabinetCardGateway::Encoder(int aCabinetLockType)
{
    // Calling an empty std::function would throw, so the answer without a factory is an encoder
    // whose functions are all unset. The card routines test for those before use.
    if (!gCabinetCardFactory)
        return {};
    return gCabinetCardFactory(aCabinetLockType);
}

int TCheckoutGateway::ShowCheckoutPro(const QString& aValue, int aKind,
                                      const std::function<void(const QStringList&)>& aDone)
{
    // An installed window takes the whole request, and LastRequest then keeps its earlier value.
    if (gCheckoutShow)
        return gCheckoutShow(aValue, aKind, aDone);
    gCheckoutLastRequest = QString::number(aKind) + u':' + aValue;
    LogInfo(u"结账窗口尚未接入: "_s + gCheckoutLastRequest);
    // The cashier asked for a checkout: say that nothing happened rather than stay silent.
    ruleTell(u"结账窗口尚未接入"_s);
    return 0;
}

void TCheckoutGateway::SetShow(Show aShow)
{
    gCheckoutShow = std::move(aShow);
}

int TCheckoutGateway::ShowCheckoutProByPay(const QString& aValue, int aKind,
                                           const std::function<void(const QStringList&)>& aDone,
                                           bool aSingle)
{
    if (gCheckoutShowByPay)
        return gCheckoutShowByPay(aValue, aKind, aDone, aSingle);
    return ShowCheckoutPro(aValue, aKind, aDone);
}

void TCheckoutGateway::SetShowByPay(ShowByPay aShow)
{
    gCheckoutShowByPay = std::move(aShow);
}

QString TCheckoutGateway::LastRequest()
{
    return gCheckoutLastRequest;
}

void TCashAssistBehavior::SetRoomDepurate(const QStringList& aRoomIDs)
{
    if (aRoomIDs.isEmpty())
        return;
    TClientDataSet* consumeWorker = TCashBaseBehavior::ConsumeWorkerCds();
    // Worked out once, so every room of the call gets the same technicians; without registered
    // rows the job goes out with an empty list.
    const QString workers = consumeWorker ? cashDepurateWorkers(*consumeWorker) : QString();
    QStringList seen;
    for (const QString& room : aRoomIDs) {
        if (room.isEmpty() || seen.contains(room))
            continue;
        seen << room;
        // A room someone still sits in is not cleaned yet.
        TClientDataSet open;
        // Asks the server once per room. A room is skipped only when the answer holds rows; an
        // empty answer or one without data lets the cleaning job go ahead.
        open.SetData(TReceiveRuleClient().GetNotCheckOutRoom(gShopID, room));
        if (open.Active() && !open.IsEmpty())
            continue;
        cashDepurateRoom(room, workers, nullptr, 0, 0, 0, 0);
    }
}

// Unlike SetRoomDepurate this does not ask for open bills. It fetches the clock counts of all
// bills in one call and then shares them out by room.
void TCashAssistBehavior::SetRoomDepurateWithReceiveId(QStringList& aRoomIDs,
                                                       const QString& pvReceiveIds,
                                                       TClientDataSet& aConsumeWorker)
{
    if (aRoomIDs.isEmpty())
        return;
    TClientDataSet counts;
    counts.SetData(TReceiveRuleClient().GetClockCountByReceiveId(pvReceiveIds));
    // Changes the caller's own list, so its original order is gone after the call.
    aRoomIDs.sort();
    aRoomIDs.removeDuplicates();
    const QString workers = cashDepurateWorkers(aConsumeWorker);
    for (const QString& room : std::as_const(aRoomIDs)) {
        // Declared inside the loop so that each room starts from zero. Two rows of one room with
        // F_NAMEDAMOUNT 1 and 2 give named 3, and the next room does not inherit it.
        QStringList receives;
        int bills = 0;
        int named = 0;
        int normal = 0;
        int added = 0;
        if (counts.Active()) {
            TClientDataSet walk;
            walk.CloneCursor(&counts, true);
            for (walk.First(); !walk.Eof(); walk.Next()) {
                if (walk.FieldByName(u"F_ROOMID"_s)->AsString() != room)
                    continue;
                QString id = walk.FieldByName(u"F_RECEIVEID"_s)->AsString();
                // The ids are joined into a quoted list later, so a quote inside one has to be
                // doubled here.
                id.replace(u'\'', u"''"_s);
                receives << u'\'' + id + u'\'';
                bills += walk.FieldByName(u"F_RECEIVEAMOUNT"_s)->AsInteger();
                named += walk.FieldByName(u"F_NAMEDAMOUNT"_s)->AsInteger();
                normal += walk.FieldByName(u"F_NORMALAMOUNT"_s)->AsInteger();
                added += walk.FieldByName(u"F_ADDAMOUNT"_s)->AsInteger();
            }
        }
        // No matching row means a null pointer and so the plain job, also when the server gave no
        // counts at all.
        cashDepurateRoom(room, workers, receives.isEmpty() ? nullptr : &receives, bills, named,
                         normal, added);
    }
}

#include "Kiv.Cash.Behavior.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "Kiv.Async.BackgroundWorker.h"
#include "Log4Kiv.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/ClientDataSet.h"
#include "DefineUnt.h"
#include "NewRowIds.h"
#include "proxies/DepurateRuleClient.h"
#include "proxies/HandBrandRuleClient.h"
#include "proxies/ReceiveRuleClient.h"
#include "proxies/RoomRuleClient.h"
#include "relay/KivServiceDefineUnt.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace {

TCheckoutGateway::Show gCheckoutShow;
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

bool cabinetTagExists(const QString& aCardID)
{
    return !cabinetTagField(u"F_CARDID"_s, aCardID, u"F_ID"_s).isEmpty();
}

// "Ask" of the cabinet routines: Yes runs the whole operation again.
bool cabinetAskRetry(const QString& aText)
{
    return MsgBox(aText, msgBoxCaption(), MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) ==
           IDYES;
}

QString cabinetRead(const TCabinetCardEncoder& aEncoder, bool& oReadOK)
{
    QString card;
    oReadOK = aEncoder.ReadCard ? aEncoder.ReadCard(card) : false;
    return card.trimmed();
}

// One attempt on the locker reader (type 0); true when the cashier asked to try again.
bool cabinetLockerAttempt(const QString& aID, bool aIssue)
{
    const TCabinetCardEncoder encoder = TCabinetCardGateway::Encoder(0);
    if (!encoder.ReadCard)
        return false;
    if (!aID.isEmpty()) {
        bool readOK = false;
        const QString card = cabinetRead(encoder, readOK);
        if (!readOK)
            return cabinetAskRetry(aIssue ? u"柜锁发卡失败，是否重新发卡？"_s
                                          : u"柜锁收卡失败，是否重新收卡？"_s);
        if (card != aID) {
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
    const bool done = aIssue ? encoder.Issue && encoder.Issue(aID, {}, message)
                             : encoder.Collect && encoder.Collect(aID, {}, message, qrCode);
    if (done)
        return false;
    return cabinetAskRetry(aIssue ? u"柜锁信息未写入,请把卡放回感应位置!"_s
                                  : u"柜锁收卡失败，是否重新收卡？"_s);
}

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

} // namespace

void TCashAssistBehavior::UpdateConsumeEndTime(TClientDataSet& aConsume, bool aIsPrior)
{
    if (!aConsume.Active())
        return;
    const TDateTime now = Clock::now();
    TClientDataSet walk;
    walk.CloneCursor(&aConsume, true);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        if (walk.FieldByName(u"F_STARTDATETIME"_s)->IsNull() ||
            !walk.FieldByName(u"F_ENDDATETIME"_s)->IsNull())
            continue;
        if (aIsPrior) {
            const TField* prior = walk.FindField(u"F_PRIORCHECKOUTID"_s);
            if (prior && !prior->AsString().isEmpty())
                continue;
        }
        walk.Edit();
        walk.FieldByName(u"F_ENDDATETIME"_s)->SetAsDateTime(now);
        walk.Post();
    }
}

void TCashAssistBehavior::CreateToMasterDBAssistantInfo(bool /*aIsCheckOut*/)
{
}

void TCashAssistBehavior::UpdateRoomState(const QStringList& aRoomIDs, bool aIsEmptyRoom)
{
    // The stored room state follows the rooms' open bills; a room left without
    // one is checked out (waiting for cleaning) or free as the caller says.
    const QString list = cashQuotedList(aRoomIDs);
    if (list.isEmpty())
        return;
    if (!TRoomRuleClient().UpdateStateByID(list, aIsEmptyRoom)) {
        MsgBox(u"更新房态出错!"_s, MB::ICONINFORMATION);
        return;
    }
    if (!gShopID.isEmpty())
        TRoomRuleClient().AsyncNotifyGenerateRoom(gShopID);
    TKivService::SendUpdateRoomStateToSmart(list);
}

void TCashAssistBehavior::UpdateRoomStateToFree(const QStringList& /*aRoomIDs*/)
{
    // Rooms are taken by reservations only with the combined queue, which the stand-in does
    // not keep.
}

void TCashAssistBehavior::UpdateHandBrandState(const QStringList& aHandBrandIDs)
{
    const QString list = cashQuotedList(aHandBrandIDs);
    if (list.isEmpty())
        return;
    if (THandBrandRuleClient().UpdateStateByIDByShopID(gShopID, list))
        TRoomRuleClient().AsyncNotifyGenerateRoom(gShopID);
    else
        MsgBox(u"更新手牌出错!"_s, MB::ICONINFORMATION);
}

void TCashAssistBehavior::UpdateWorkerState(bool /*aIsAddReceive*/)
{
    if (gShopWorkerQueueParameter.IsUseWorkerQueue)
        TKivBackgroundWorker::Schedule(1000);
}

void TCashAssistBehavior::IssuingCards(const QString& aID)
{
    if (!gShopWorkerQueueParameter.IsUseCabinetLock)
        return;
    const int type = gShopWorkerQueueParameter.CabinetLockType;
    if (type == 0) {
        while (cabinetLockerAttempt(aID, true)) {
        }
        return;
    }
    if (type < 1 || type > 3)
        return;
    // The other encoders write the tag's own locker card once a card lies on them.
    if ((!aID.isEmpty() || type == 2) && !cabinetTagExists(aID))
        return;
    const TCabinetCardEncoder encoder = TCabinetCardGateway::Encoder(type);
    bool readOK = false;
    const QString card = cabinetRead(encoder, readOK);
    if (card.isEmpty() || !encoder.Issue)
        return;
    const QString target =
        aID.isEmpty() ? card : cabinetTagField(u"F_CARDID"_s, aID, u"F_CABINETLOCKCARDID"_s);
    const QString box = type == 2 ? cabinetTagField(u"F_CARDID"_s, aID, u"F_SHOWID"_s)
                                  : QString();
    QString message;
    if (!encoder.Issue(target, box, message))
        MsgBox(u"发卡失败："_s + message, MB::ICONINFORMATION);
}

void TCashAssistBehavior::CollectCards(const QString& aID)
{
    if (!gShopWorkerQueueParameter.IsUseCabinetLock)
        return;
    const int type = gShopWorkerQueueParameter.CabinetLockType;
    if (type == 0) {
        while (cabinetLockerAttempt(aID, false)) {
        }
        return;
    }
    if (type < 1 || type > 3)
        return;
    const TCabinetCardEncoder encoder = TCabinetCardGateway::Encoder(type);
    bool readOK = false;
    const QString card = cabinetRead(encoder, readOK);
    if (card.isEmpty() || !encoder.Collect)
        return;
    const QString box = type == 2
                            ? cabinetTagField(u"F_CABINETLOCKCARDID"_s, card, u"F_SHOWID"_s)
                            : QString();
    QString message;
    QString qrCode;
    if (!encoder.Collect(aID, box, message, qrCode))
        MsgBox(u"收卡失败:"_s + message, MB::ICONINFORMATION);
}

void TCabinetCardGateway::SetFactory(Factory aFactory)
{
    gCabinetCardFactory = std::move(aFactory);
}

TCabinetCardEncoder TCabinetCardGateway::Encoder(int aCabinetLockType)
{
    if (!gCabinetCardFactory)
        return {};
    return gCabinetCardFactory(aCabinetLockType);
}

void TCashStorageBehavior::CalcStorage(bool /*aIsAddReceive*/)
{
}

int TCheckoutGateway::ShowCheckoutPro(const QString& aValue, int aKind,
                                      const std::function<void(const QStringList&)>& aDone)
{
    if (gCheckoutShow)
        return gCheckoutShow(aValue, aKind, aDone);
    gCheckoutLastRequest = QString::number(aKind) + u':' + aValue;
    LogInfo(u"结账窗口尚未接入: "_s + gCheckoutLastRequest);
    // The cashier asked for a checkout: say that nothing happened rather than stay silent.
    MsgBox(u"结账窗口尚未接入"_s, MB::ICONINFORMATION);
    return 0;
}

void TCheckoutGateway::SetShow(Show aShow)
{
    gCheckoutShow = std::move(aShow);
}

QString TCheckoutGateway::LastRequest()
{
    return gCheckoutLastRequest;
}

void TCashAssistBehavior::SetRoomDepurateWithReceiveId(const QStringList& aRoomIDs,
                                                       const QString& pvReceiveIds,
                                                       TClientDataSet& aConsumeWorker)
{
    if (gShopID.isEmpty() || aRoomIDs.isEmpty())
        return;
    int named = 0;
    int rotation = 0;
    int added = 0;
    QStringList workers;
    if (aConsumeWorker.Active()) {
        TClientDataSet walk;
        walk.CloneCursor(&aConsumeWorker, true);
        for (walk.First(); !walk.Eof(); walk.Next()) {
            const QString worker = walk.FieldByName(u"F_WORKERID"_s)->AsString();
            // A line still waiting for a technician holds the requested sex instead.
            if (worker.isEmpty() || worker == u"男" || worker == u"女" || worker == u"随意")
                continue;
            if (walk.FieldByName(u"F_ISADDCLOCK"_s)->AsInteger() == 1)
                ++added;
            else if (walk.FieldByName(u"F_ISNAMED"_s)->AsInteger() == 1)
                ++named;
            else
                ++rotation;
            if (!workers.contains(worker))
                workers << worker;
        }
    }
    const int bills = int(pvReceiveIds.split(u',', Qt::SkipEmptyParts).size());
    TReceiveRuleClient receives;
    TDepurateRuleClient depurate;
    QSet<QString> done;
    for (const QString& room : aRoomIDs) {
        if (room.isEmpty() || done.contains(room))
            continue;
        done.insert(room);
        // A room a bill still holds is in use, not waiting for cleaning.
        TClientDataSet open;
        open.SetData(receives.GetNotCheckOutRoom(gShopID, room));
        if (open.Active() && !open.IsEmpty())
            continue;
        depurate.AddRoomWithReceive(room, gShopID, GetNewShopStringID(T_DEPURATE),
                                    workers.join(u','), pvReceiveIds, bills, named, rotation,
                                    added);
    }
}

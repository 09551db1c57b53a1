/*
 * Saves the open bill, meaning the receive row with its consume lines, and then carries out what
 * follows a stored bill. SaveReceiveAndConsume is the common path: it runs the charge rules on the
 * client datasets of CdsDSSM, checks stock, the receive number and the hand tag, and only then
 * writes through TCashBehavior. AppendAndSaveReceive prepares a new bill and ModifyReceiveInfo an
 * edited one before taking that path. The datasets are shared state, so a refusal returns false
 * while the edits made up to then remain in them.
 */
#include "CashLogic.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "HandBrandSwitchRoutines.h"
#include "Kiv.Cash.Behavior.h"
#include "Kiv.CashBehavior.h"
#include "Log4Kiv.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "proxies/HandBrandRuleClient.h"
#include "relay/KivServiceDefineUnt.h"
#include "relay/KivSpeakOption.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace {

// A null pointer counts as closed, so callers can test a dataset that may not exist in one step.
bool csOpen(const TClientDataSet* aDataSet)
{
    return aDataSet && aDataSet->Active();
}

bool csRows(const TClientDataSet* aDataSet)
{
    return csOpen(aDataSet) && !aDataSet->IsEmpty();
}

// A missing column reads like an empty one; callers cannot tell the two apart.
QString csText(const TClientDataSet& aDataSet, QStringView aField)
{
    const TField* f = aDataSet.FindField(aField);
    return f ? f->AsString() : QString();
}

// The value the saved row had (the current one on a row never saved).
QString csOld(const TClientDataSet& aDataSet, QStringView aField)
{
    const TField* f = aDataSet.FindField(aField);
    if (!f)
        return {};
    // A null old value has two meanings. On an inserted row there is no earlier value, so the
    // current text stands in; on a stored row the field was empty. A stored row moved from no room
    // to room 5 gives "" here and "5" from csText.
    const OleVariant old = f->OldValue();
    return old.isNull() ? (aDataSet.UpdateStatus() == usInserted ? f->AsString() : QString())
                        : old.toString();
}

// The placeholder numbers count as well as the update status, so a row whose F_ID is still 新增 or
// -1 is new whatever its status says.
bool csIsNewReceive(const TClientDataSet& aReceive)
{
    const QString id = csText(aReceive, u"F_ID");
    return aReceive.UpdateStatus() == usInserted || id == u"新增"_s || id == u"-1"_s;
}

// Returns the first format that fits the whole text, or an invalid QDateTime that the caller has
// to test. A text ending in 09:30 without seconds fails the first format and is taken by the
// second.
QDateTime csStartTime(const QString& aText)
{
    for (const QString& format : {u"yyyy-MM-dd HH:mm:ss"_s, u"yyyy-MM-dd HH:mm"_s,
                                  u"yyyy-MM-dd hh:mm:ss.zzz"_s, u"yyyy/MM/dd HH:mm:ss"_s}) {
        const QDateTime t = QDateTime::fromString(aText.trimmed(), format);
        if (t.isValid())
            return t;
    }
    return {};
}

// Traces the save under its name, entry and exit.
struct TCashSaveTrace
{
    // Constructor and destructor write the two log lines, so the closing line also appears on the
    // early returns of the save.
    TCashSaveTrace() { LogInfo(u"TCashForm.SaveReceiveAndConsume 开始"_s); }
    ~TCashSaveTrace() { LogInfo(u"TCashForm.SaveReceiveAndConsume 结束"_s); }
};

} // namespace

// Hands the number just entered on the receive to the lines still waiting with F_RECEIVEID -1. It
// makes sense only once the receive's own F_ID is no longer -1.
void TCashLogic::applyInputReceiveNumber()
{
    TClientDataSet* consume = CdsDataSet(&TCdsDSSM::cdsConsume);
    TClientDataSet* receive = CdsDataSet(&TCdsDSSM::cdsReceive);
    if (!csOpen(consume))
        return;
    const QString number = csText(*receive, u"F_ID");
    const QString focused = csRows(consume) ? csText(*consume, u"F_ID") : QString();
    const TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
    // False in one case only: the worker queue is in use and IsForegroundUsingStartTime is off.
    // The other three combinations stamp the lines with the present time.
    const bool stamp = !(shop.IsUseWorkerQueue && !shop.IsForegroundUsingStartTime);
    QStringList lines;
    {
        // The ids are collected first, through a cloned cursor. The edits below change the very
        // field being searched, so they must not run inside the walk.
        TClientDataSet walk;
        walk.CloneCursor(consume, true);
        for (walk.First(); !walk.Eof(); walk.Next())
            if (csText(walk, u"F_RECEIVEID") == u"-1"_s)
                lines << csText(walk, u"F_ID");
    }
    for (const QString& line : std::as_const(lines)) {
        if (!consume->Locate(u"F_ID"_s, OleVariant(line)))
            continue;
        consume->Edit();
        consume->FieldByName(u"F_RECEIVEID"_s)->SetAsString(number);
        if (stamp)
            consume->FieldByName(u"F_STARTDATETIME"_s)->SetAsDateTime(Clock::now());
        consume->Post();
    }
    // Locate moved the current row, so the one that was current at the start is found again.
    if (!focused.isEmpty())
        consume->Locate(u"F_ID"_s, OleVariant(focused));
}

// Has to run before SaveReceive and SaveConsume, so that the rows it moves are part of the same
// save.
void TCashLogic::moveSplitLines()
{
    TClientDataSet* consume = CdsDataSet(&TCdsDSSM::cdsConsume);
    TClientDataSet* receive = CdsDataSet(&TCdsDSSM::cdsReceive);
    if (!consume || !receive)
        return;
    TCashAssistBehavior::MoveSplitLines(*receive, *consume, CdsDataSet(&TCdsDSSM::cdsConsumeWorker),
                                        FSplitReceiveID);
}

// Returns true only when both writes have succeeded. oIsAddReceive is cleared first and set in
// step 4, so a refusal before that step leaves it false, while a later one can leave it true.
bool TCashLogic::SaveReceiveAndConsume(bool aIsCheckOut, bool& oIsAddReceive, bool isNotCalLeast,
                                       const QString& aStartGoodsStartDataTime)
{
    // Held as a named local so that it lives to the end of the function; an unnamed temporary
    // would log the closing line at once.
    const TCashSaveTrace trace;
    oIsAddReceive = false;
    TCdsDSSM* m = CdsDSSM;
    if (!m || !csOpen(m->cdsReceive))
        return false;
    TClientDataSet& receive = *m->cdsReceive;
    TClientDataSet& consume = *m->cdsConsume;

    // 1. The charge rules, in their order.
    TCashCalcBehavior::CalRoomLeast();
    TCashCalcBehavior::CalHandBrandOverTime();
    // Both callers in this file pass false for isNotCalLeast, so for them the rule runs.
    if (!isNotCalLeast)
        TCashCalcBehavior::CalHandBrandLeast(aStartGoodsStartDataTime);
    TCashCalcBehavior::CalOnlySmallGoodsPaid();
    TCashCalcBehavior::CalOverNight();
    if (csOpen(&consume)) {
        if (csOpen(m->cdsVGoods) && m->cdsTeaBill)
            TCashCalcBehavior::AddChargeTeabill(*m->cdsVGoods, *m->cdsTeaBill, consume);
        TCashCalcBehavior::CalWokerHeadShipGoodsPlusMoney_singer(
            consume, *m->cdsConsumeWorker, *m->cdsGoodsPlus, *m->cdsVGoods,
            *m->cdsVGoodsDeductDetailIsSale, *m->cdsWorkerNameList);
    }
    // 2. Stock.
    if (gSystemParameter.IsConsumeCheckStorage && !TCashStorageBehavior::CheckStorage())
        return false;
    // From here on a receive row is certain; the steps below read its fields.
    if (receive.IsEmpty())
        return false;
    // 3. The number a new receive still waits for.
    if (csIsNewReceive(receive) && csText(receive, u"F_ID") == u"-1"_s) {
        if (Hooks.InputReceive)
            Hooks.InputReceive(3, u"请输入接待单号！"_s);
        // Read again because the hook may have written the number. Without a hook, or with -1
        // still in place, the save stops here.
        if (csText(receive, u"F_ID") == u"-1"_s) {
            MsgBox(u"您需要重新输入接待单号，请重新保存或结帐"_s, MB::ICONINFORMATION);
            return false;
        }
        // The lines must carry the number before they are split and stored, or they would still
        // point to receive -1.
        applyInputReceiveNumber();
    }
    // 4. A new receive's hand tag must be free.
    const bool isNew = csIsNewReceive(receive);
    // Judged after the number was entered. A row given number 1001 no longer has a placeholder,
    // but its insert status still makes it new.
    oIsAddReceive = isNew;
    if (isNew && !aIsCheckOut && !gShopWorkerQueueParameter.IsUseVODMode) {
        // A receive without a hand tag passes unchecked; otherwise the rule client supplies the
        // text shown on refusal.
        const QString tag = csText(receive, u"F_HANDBRANDID");
        QString message;
        if (!tag.isEmpty() && !THandBrandRuleClient().CheckHandBrand(
                                  gShopID, csText(receive, u"F_ID"), tag, message)) {
            MsgBox(message, MB::ICONINFORMATION);
            if (Hooks.InputReceive)
                Hooks.InputReceive(3, u"手牌已被登记！"_s);
            return false;
        }
    }
    // 5. The lines the member's card may not pay move to their own receive.
    moveSplitLines();
    // 6. What follows the save.
    const TCashFollowUps follow =
        SaveFollowUps(isNew, csOld(receive, u"F_ROOMID"), csText(receive, u"F_ROOMID"),
                      csOld(receive, u"F_HANDBRANDID"), csText(receive, u"F_HANDBRANDID"));
    // Like the comparison above, these copies are taken before the save, and the steps after it
    // work from them instead of the row.
    const QString room = csText(receive, u"F_ROOMID");
    const QString tag = csText(receive, u"F_HANDBRANDID");
    // 7, 8. The receives and the lines, in one call.
    if (!TCashBehavior::SaveReceive(IsCheckOut))
        return false;
    // FReceiveID is assigned only after this call, so the first argument tells whether the form
    // already had a receive number before this save.
    const bool saved = TCashBehavior::SaveConsume(!FReceiveID.isEmpty(), IsCheckOut, IsSave);
    if (!saved)
        return false;
    if (csRows(&receive))
        FReceiveID = csText(receive, u"F_ID");
    // 9.
    SendSpecialSwitchOff(room);
    // 10, 11. States, the cabinet card and the workers follow a stored bill only.
    if (!aIsCheckOut) {
        TCashAssistBehavior::UpdateRoomState(follow.Rooms, FIsRoomCheckOutState);
        TCashAssistBehavior::UpdateHandBrandState(follow.HandBrands);
        if (isNew)
            TCashAssistBehavior::UpdateRoomStateToFree(follow.Rooms);
        if (follow.CabinetCard && csOpen(m->cdsHandBrand)) {
            const OleVariant card =
                m->cdsHandBrand->Lookup(u"F_ID"_s, {OleVariant(tag)}, u"F_CABINETLOCKCARDID"_s);
            // The first lookup can be null because the tag has no card or because the tag is not
            // in the list. Looking up F_ID separates the two, and a card is issued only for a tag
            // that was found.
            if (!m->cdsHandBrand->Lookup(u"F_ID"_s, {OleVariant(tag)}, u"F_ID"_s).isNull())
                TCashAssistBehavior::IssuingCards(card.toString());
        }
        if (Hooks.ReloadBrowser)
            Hooks.ReloadBrowser();
        TCashAssistBehavior::UpdateWorkerState(isNew);
    }
    // 12. Stock taken out at saving (AutoUpdateStorageType 1) travelled with the bill.
    // 13.
    if (Hooks.RefreshPage)
        Hooks.RefreshPage();
    return true;
}

// Opens a bill for a room and hand tag, saves it and hands back its number. oReceiveID is cleared
// first, so it is empty on each false return.
bool TCashLogic::AppendAndSaveReceive(const QString& aRoomID, const QString& aHandBrandID,
                                      const QString& aJoinID, QString& oReceiveID,
                                      const QString& StartGoodsSatrtTime)
{
    oReceiveID.clear();
    // The new bill starts on the room and hand tag, so the room's charges and the day's
    // promotions are those of that room.
    aRoomId = aRoomID;
    aHandBrandId = aHandBrandID;
    SetReceiveID(QString());
    if (!IsShowForm)
        return false;
    TClientDataSet* receive = CdsDataSet(&TCdsDSSM::cdsReceive);
    TClientDataSet* consume = CdsDataSet(&TCdsDSSM::cdsConsume);
    if (!csRows(receive))
        return false;
    // An empty argument leaves the field as it is instead of blanking it.
    receive->Edit();
    if (!aRoomID.isEmpty())
        receive->FieldByName(u"F_ROOMID"_s)->SetAsString(aRoomID);
    if (!aHandBrandID.isEmpty())
        receive->FieldByName(u"F_HANDBRANDID"_s)->SetAsString(aHandBrandID);
    if (!aJoinID.isEmpty())
        receive->FieldByName(u"F_JOINID"_s)->SetAsString(aJoinID);
    receive->Post();
    const QString start = gSystemParameter.CheckInStartGoods;
    const QDateTime at = csStartTime(StartGoodsSatrtTime);
    // The start time goes onto the line of the configured check-in goods. If the setting, the time
    // or the line is missing, that line keeps its own time and the save still goes ahead.
    if (!start.isEmpty() && !StartGoodsSatrtTime.isEmpty() && at.isValid() && csRows(consume) &&
        consume->Locate(u"F_GOODSID"_s, OleVariant(start))) {
        consume->Edit();
        consume->FieldByName(u"F_STARTDATETIME"_s)->SetAsDateTime(TDateTime::fromDateTime(at));
        consume->Post();
    }
    bool added = false;
    if (!SaveReceiveAndConsume(false, added, false, StartGoodsSatrtTime))
        return false;
    // Read only now, because step 3 of the save may have replaced the number.
    oReceiveID = csText(*receive, u"F_ID");
    return true;
}

// The input hook edits the row first; comparing old and current values afterwards shows what it
// changed, and that decides the remark, the state updates and the voice message.
bool TCashLogic::ModifyReceiveInfo()
{
    TClientDataSet* receive = CdsDataSet(&TCdsDSSM::cdsReceive);
    if (!csRows(receive))
        return false;
    if (Hooks.InputReceive)
        Hooks.InputReceive(4, QString());
    const bool isNew = csIsNewReceive(*receive);
    const QString oldRoom = csOld(*receive, u"F_ROOMID");
    const QString room = csText(*receive, u"F_ROOMID");
    const QString oldAmount = csOld(*receive, u"F_AMOUNT");
    const TCashReceiveChange change =
        ReceiveChanges(isNew, oldRoom, room, !isNew && oldAmount != csText(*receive, u"F_AMOUNT"),
                       csOld(*receive, u"F_HANDBRANDID"), csText(*receive, u"F_HANDBRANDID"));
    QString oldShow;
    QString newShow;
    // A non-empty OldRoom marks a change of room. The remark is extended before the save so that
    // it is stored with the bill.
    if (!change.OldRoom.isEmpty()) {
        oldShow = GetRoomShowIDByID(change.OldRoom);
        newShow = csText(*receive, u"F_ROOMSHOWID");
        if (newShow.isEmpty())
            newShow = GetRoomShowIDByID(room);
        receive->Edit();
        receive->FieldByName(u"F_REMARK"_s)
            ->SetAsString(csText(*receive, u"F_REMARK") + ChangeRoomRemark(oldShow, newShow));
        receive->Post();
    }
    bool added = false;
    if (!SaveReceiveAndConsume(IsCheckOut, added, false, QString()))
        return false;
    TCashAssistBehavior::UpdateRoomState(change.Rooms, FIsRoomCheckOutState);
    TCashAssistBehavior::UpdateHandBrandState(change.HandBrands);
    // The room left behind is updated separately. Its flag is false only if the RoomCheckout hook
    // exists and returns true; with no hook it is true.
    if (!change.OldRoom.isEmpty())
        TCashAssistBehavior::UpdateRoomState({change.OldRoom},
                                             !(Hooks.RoomCheckout && Hooks.RoomCheckout()));
    // Both names are still empty when the room did not change, so nothing is spoken then, nor when
    // both rooms show the same name.
    if (oldShow != newShow)
        TKivService::PlayVoice(gSpeakOption.ChangeRoom, oldShow, newShow, QString(), QString(),
                               true, 0);
    return true;
}

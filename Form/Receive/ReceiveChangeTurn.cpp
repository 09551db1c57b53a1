// The transfer itself: the chosen lines of the ticked source bills, with their technician
// rows, onto the ticked target bill in one server call.

#include "ReceiveChangeLogic.h"

#include "CheckoutGateway.h"

#include "AppInfo.h"
#include "DataSetRoutines.h"
#include "DefineUnt.h"
#include "Exception.h"
#include "Kiv.Cash.Behavior.h"
#include "Log4Kiv.h"
#include "MoneyRounding.h"
#include "NewRowIds.h"
#include "ParameterRecord.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "journal/KivLog.h"
#include "proxies/ConsumeRuleClient.h"
#include "proxies/HandBrandRuleClient.h"
#include "proxies/RoomRuleClient.h"
#include "relay/KivServiceDefineUnt.h"

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// A closed dataset, a missing field and a null all give the same empty text, so the callers below
// need just one isEmpty() test.
QString rctText(const TClientDataSet& ds, const QString& aField)
{
    const TField* f = ds.Active() ? ds.FindField(aField) : nullptr;
    return f && !f->IsNull() ? f->AsString() : QString();
}

// Turns ids into a quoted, comma-separated list and doubles quotes inside an id: A1 and O'B become
// 'A1','O''B'. An empty list gives an empty text, not a pair of quotes.
QString rctQuoted(const QStringList& aIDs)
{
    QStringList quoted;
    for (QString id : aIDs)
        quoted << u'\'' + id.replace(u'\'', u"''"_s) + u'\'';
    return quoted.join(u',');
}

// A date-time field that holds no time: null, or the zero day the stored data uses for none.
bool rctNoTime(const TField* aField)
{
    return !aField || aField->IsNull() || aField->AsDateTime().value() < 1.0;
}

QString rctTimeText(TDateTime aTime)
{
    return aTime.toDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s);
}

// A field the dataset lacks is skipped without an error; the caller must have put the dataset into
// edit mode first.
void rctSet(TClientDataSet& ds, const QString& aField, const OleVariant& aValue)
{
    if (TField* f = ds.FindField(aField))
        f->SetValue(aValue);
}

// The shared change log of moved lines (a dataset of its own without the shared module).
TClientDataSet& rctChangeLog()
{
    // Static, so that the rows prepareTurn() writes are still there when CommitTurn() or
    // CancelTurn() asks for the log again.
    static TClientDataSet own;
    TClientDataSet* log = CdsDataSet(&TCdsDSSM::cdsConsumeChangeLog);
    if (!log)
        log = &own;
    // With field definitions at hand the empty log can be created locally; without them the fields
    // have to come with the data the server returns.
    if (!log->Active()) {
        if (log->FieldCount() > 0)
            log->CreateDataSet();
        else
            log->SetData(TConsumeRuleClient().GetConsumeChangeLog(u"'-1'"_s, u"1900-01-01"_s,
                                                                  u"1900-01-01"_s));
    }
    return *log;
}

// Runs a step after the stored transfer; a failure becomes a warning instead of ending
// the transfer half-way.
void rctAfterSave(QStringList& aWarnings, const QString& aPrefix,
                  const std::function<void()>& aStep)
{
    // Failures derived from std::exception are both logged and added to the warnings under the
    // same prefix; anything else thrown still leaves this function.
    try {
        aStep();
    } catch (const std::exception& e) {
        LogError(aPrefix + exceptionMessage(e));
        aWarnings << aPrefix + exceptionMessage(e);
    }
}

} // namespace

// Works out until when a running line is charged: the start minutes first, then whole steps, with
// a begun step counted in full. Whenever the line or its goods give no basis for this (no start,
// already ended, unknown goods, no start minutes, another timing type), the answer is simply aNow.
TDateTime TReceiveChangeLogic::GetChargeEndTime(const TClientDataSet& aLine,
                                                TClientDataSet* aGoods,
                                                TClientDataSet* aGoodsTime, TDateTime aNow)
{
    const QString goodsID = rctText(aLine, u"F_GOODSID"_s);
    const TField* startField = aLine.FindField(u"F_STARTDATETIME");
    if (!aGoods || !aGoods->Active() || rctNoTime(startField) ||
        !rctNoTime(aLine.FindField(u"F_ENDDATETIME")))
        return aNow;
    // The search runs on a clone so that the cursor of the caller's goods list stays where it is.
    TClientDataSet goods;
    goods.CloneCursor(aGoods, true);
    if (!goods.Locate(u"F_ID"_s, OleVariant(goodsID)))
        return aNow;
    // Reads a number from the goods row found above and cuts off decimals; a missing field or null
    // counts as 0, which the checks below treat as not set.
    const auto whole = [&goods](const QString& aField) {
        const TField* f = goods.FindField(aField);
        return f && !f->IsNull() ? int(f->AsCurrency().truncated()) : 0;
    };
    if (whole(u"F_STARTTIMES"_s) <= 0)
        return aNow;
    const TDateTime start = startField->AsDateTime();
    // The start minutes may depend on the time of day the item started.
    const int a = GetGoodsStartTimes(goodsID, start.time().toString(u"HH:mm:ss"_s), &goods,
                                     aGoodsTime, gSystemParameter.IsUserGoodsTime);
    if (whole(u"F_TIMINGTYPE"_s) == 0)
        return aNow;
    // A start in the future must not give an end before the start, so the line ends where it
    // begins.
    if (aNow < start)
        return start;
    // Integer division drops the seconds: 75 minutes and 50 seconds count as 75.
    const qint64 m = start.toDateTime().secsTo(aNow.toDateTime()) / 60;
    // Inside the start minutes the whole block is charged: with a = 60 and 45 minutes passed, the
    // end is start plus 60 minutes.
    if (m < a)
        return start.addSecs(qint64(a) * 60);
    // A step of zero or less cannot be rounded to and would break the division below.
    const int step = whole(u"F_TIMES"_s);
    if (step <= 0)
        return aNow;
    // Rounds up to whole steps. With a = 60, step = 30 and m = 75, d = (15 + 29) / 30 = 1 and the
    // end is 90 minutes after the start; at exactly m = 60, d is 0 and the end stays at 60.
    const qint64 d = (m - a + step - 1) / step;
    return start.addSecs((a + d * step) * 60);
}

// Prices the current cdsConsume row again as a room charge for the time passed so far. The caller
// must have placed the cursor on the line. Every Failed and NotCharged exit lies before the first
// Edit(), so those results leave the line as it was.
TRepriceResult TReceiveChangeLogic::RepriceRoomCostLine(const QString& aReceiveID)
{
    if (!cdsRoomCostType.Active() || !cdsConsume.Active() || cdsConsume.IsEmpty())
        return TRepriceResult::Failed;
    TClientDataSet bills;
    // The bill leads to the room, and the room to its type and its charge flag; clones keep the
    // cursors of the lists in place.
    bills.CloneCursor(&cdsNoCheckOutReceive, true);
    if (!bills.Locate(u"F_ID"_s, OleVariant(aReceiveID)))
        return TRepriceResult::Failed;
    const QString roomID = rctText(bills, u"F_ROOMID"_s);
    TClientDataSet room;
    room.CloneCursor(&cdsRoom, true);
    if (roomID.isEmpty() || !room.Locate(u"F_ID"_s, OleVariant(roomID)))
        return TRepriceResult::Failed;
    // This is the one exit that reports NotCharged; the caller deletes the line on it, so it must
    // stay distinct from the failures around it.
    if (room.FieldByName(u"F_ISCHARGE"_s)->AsInteger() == 0)
        return TRepriceResult::NotCharged;
    const TField* startField = cdsConsume.FindField(u"F_STARTDATETIME");
    if (rctNoTime(startField))
        return TRepriceResult::Failed;
    const qint64 m =
        startField->AsDateTime().toDateTime().secsTo(Clock::currentDateTime()) / 60;
    const QString roomType = rctText(room, u"F_ROOMTYPEID"_s);
    QString goodsID;
    QString lastOfType;
    int matches = 0;
    TClientDataSet bands;
    bands.CloneCursor(&cdsRoomCostType, true);
    // Looks for the price band of this room type that holds the minutes passed. Both ends belong
    // to a band, so with bands 0 to 60 and 60 to 120, minute 60 matches twice and the method ends
    // with Failed instead of choosing one.
    for (bands.First(); !bands.Eof(); bands.Next()) {
        if (rctText(bands, u"F_ROOMTYPEID"_s) != roomType)
            continue;
        // Kept for every band of the type, matching or not, because the fallback after the loop
        // needs the last one.
        lastOfType = rctText(bands, u"F_GOODSID"_s);
        if (bands.FieldByName(u"F_STARTMINUTE"_s)->AsInteger() <= m &&
            m <= bands.FieldByName(u"F_ENDMINUTE"_s)->AsInteger()) {
            ++matches;
            goodsID = lastOfType;
        }
    }
    if (matches > 1)
        return TRepriceResult::Failed;
    // Time outside the bands takes the goods of the type's last band in row order: with bands up
    // to 120, a stay of 150 minutes is priced like the last row. Without a band for the type,
    // goodsID stays empty and the next check fails.
    if (matches == 0)
        goodsID = lastOfType;
    TClientDataSet goods;
    goods.CloneCursor(&cdsGoods, true);
    if (goodsID.isEmpty() || !goods.Active() || !goods.Locate(u"F_ID"_s, OleVariant(goodsID)))
        return TRepriceResult::Failed;

    const Currency price = goods.FieldByName(u"F_PRICE"_s)->AsCurrency();
    const Currency cost = goods.FieldByName(u"F_COST"_s)->AsCurrency();
    cdsConsume.Edit();
    cdsConsume.FieldByName(u"F_GOODSID"_s)->SetAsString(goodsID);
    // The time-card marks are taken off together with the old price, in line with the receivable
    // sum below, which is set to the full sum.
    cdsConsume.FieldByName(u"F_ISTIME"_s)->SetAsInteger(0);
    cdsConsume.FieldByName(u"F_TIMEMEMBERID"_s)->Clear();
    cdsConsume.FieldByName(u"F_PRICE"_s)->SetAsCurrency(price);
    cdsConsume.FieldByName(u"F_OLDPRICE"_s)->SetAsCurrency(price);
    // Copied only where the goods row has a value; otherwise the line keeps its own.
    for (const QString& f : {u"F_CANREBATE"_s, u"F_STATE"_s, u"F_ISSTORAGE"_s}) {
        if (const TField* from = goods.FindField(f); from && !from->IsNull())
            rctSet(cdsConsume, f, from->Value());
    }
    // With cost type 元 the cost is an amount of money; otherwise it is a percentage of the price,
    // so cost 30 at price 200 gives 60.
    cdsConsume.FieldByName(u"F_COST"_s)
        ->SetAsCurrency(rctText(goods, u"F_COSTTYPE"_s) == u"元"_s
                            ? cost
                            : Currency::mulDiv(cost, price, Currency(100)));
    const Currency amount = cdsConsume.FieldByName(u"F_AMOUNT"_s)->AsCurrency();
    const Currency sum = price * amount;
    cdsConsume.FieldByName(u"F_OLDSUM"_s)->SetAsCurrency(sum);
    // A room charge is never a time-card line here, so the receivable sum is the whole sum.
    cdsConsume.FieldByName(u"F_RECEIVABLESUM"_s)->SetAsCurrency(sum);
    const Currency rebate = cdsConsume.FieldByName(u"F_REBATE"_s)->AsCurrency();
    // F_REBATE is the percentage still to be paid: a sum of 200 at rebate 80 gives 160, which is
    // then rounded by the configured mode.
    cdsConsume.FieldByName(u"F_GATHERINGSUM"_s)
        ->SetAsCurrency(RoundMoneyByMode(gSystemParameter.PriceOddmentType,
                                         Currency::mulDiv(sum, rebate, Currency(100))));
    cdsConsume.Post();
    return TRepriceResult::Repriced;
}

// Puts both line datasets and the ticks back to what prepareTurn() recorded and drops the log rows
// of this attempt. It relies on that record: a pick row whose id is not in m_chosenBefore gets
// unticked, so the list must have been filled before.
void TReceiveChangeLogic::CancelTurn()
{
    // A null snapshot means the dataset was closed when the attempt began, or that the snapshot is
    // already used up; the dataset is then left alone.
    if (!m_consumeBefore.isNull())
        cdsConsume.SetData(m_consumeBefore);
    if (!m_workerBefore.isNull())
        cdsConsumeWorker.SetData(m_workerBefore);
    // The pick list keeps its fields (the grid reads them); only the choice goes back.
    for (cdsConsumeTemp.First(); !cdsConsumeTemp.Eof(); cdsConsumeTemp.Next()) {
        const int chosen =
            m_chosenBefore.contains(rctText(cdsConsumeTemp, u"F_ID"_s)) ? 1 : 0;
        // Rows whose tick is already right are not edited, so only real differences are posted.
        if (cdsConsumeTemp.FieldByName(u"F_FLAG"_s)->AsInteger() == chosen)
            continue;
        cdsConsumeTemp.Edit();
        cdsConsumeTemp.FieldByName(u"F_FLAG"_s)->SetAsInteger(chosen);
        cdsConsumeTemp.Post();
    }
    m_consumeBefore = {};
    m_workerBefore = {};
    m_chosenBefore.clear();
    TClientDataSet& log = rctChangeLog();
    // prepareTurn() merged the log while it was empty, so cancelling the pending changes removes
    // just the rows added since then.
    log.CancelUpdates();
    if (gSystemParameter.IsDataUpLoad)
        TKivLog::Start();
    // From here CommitTurn() sends nothing until a new preparation reaches its end.
    m_prepared = false;
}

// Guards prepareTurn() against exceptions. Refusals have already rolled back inside it, so the
// cancel below concerns only a step that threw.
TTurnPlan TReceiveChangeLogic::PrepareTurn()
{
    try {
        return prepareTurn();
    } catch (...) {
        // A step that breaks off leaves no half-moved line behind for the next attempt.
        CancelTurn();
        throw;
    }
}

// Works the whole transfer out on the local datasets and returns either a refusal or the question
// to ask. The changes left pending in cdsConsume and cdsConsumeWorker are what CommitTurn() sends
// later, so both must stay untouched between the two calls.
TTurnPlan TReceiveChangeLogic::prepareTurn()
{
    // What the lines were before, so that a No or a refusal leaves nothing behind for the
    // next attempt (a line unticked afterwards must not travel with it).
    m_consumeBefore = cdsConsume.Active() ? cdsConsume.Data() : OleVariant();
    m_workerBefore = cdsConsumeWorker.Active() ? cdsConsumeWorker.Data() : OleVariant();
    // The ticks are recorded before ExpandAddOnSelection() runs, so a cancel also takes back the
    // ticks that step changes.
    m_chosenBefore.clear();
    for (cdsConsumeTemp.First(); !cdsConsumeTemp.Eof(); cdsConsumeTemp.Next()) {
        if (cdsConsumeTemp.FieldByName(u"F_FLAG"_s)->AsInteger() == 1)
            m_chosenBefore << rctText(cdsConsumeTemp, u"F_ID"_s);
    }
    // Results of an earlier attempt are cleared. The zero m_newReceiveStart matters most: it
    // stands for "no time found yet" below and in OpenNewReceiveForHandBrand().
    m_prepared = false;
    m_emptied.clear();
    m_targetID.clear();
    m_newReceiveStart = TDateTime();
    // Each refusal goes through here, so that none returns with half-changed lines or a changed
    // selection.
    const auto refuse = [this](TTurnPlan::Outcome aOutcome, const QString& aText,
                               TReceiveChangeRefusal::Focus aFocus) {
        CancelTurn();
        return TTurnPlan{aOutcome, aText, aFocus};
    };

    ExpandAddOnSelection();
    TClientDataSet& changeLog = rctChangeLog();
    // Emptying and then merging makes the empty log the base state; its Delta() later holds this
    // attempt's rows and nothing older.
    changeLog.EmptyDataSet();
    changeLog.MergeChangeLog();
    const bool journal = gSystemParameter.IsDataUpLoad;
    if (journal)
        TKivLog::Start();

    // Also fills the source room and hand tag, which OpenNewReceiveForHandBrand() uses after the
    // transfer.
    m_sources = GetCheckedSourceIds(&m_sourceRoom, &m_sourceHandBrand);
    if (m_sources.isEmpty())
        return refuse(TTurnPlan::Refused, u"没有选择原"_s + MsgCaption + u"中的接待单"_s,
                      TReceiveChangeRefusal::Source);
    TClientDataSet target;
    target.CloneCursor(&cdsNoCheckOutReceiveIN, true);
    for (target.First(); !target.Eof(); target.Next()) {
        if (target.FieldByName(u"F_FLAG"_s)->AsInteger() == 1) {
            m_targetID = rctText(target, u"F_ID"_s);
            // The first ticked target wins. Leaving the loop here also keeps the cursor on that
            // row, which the room and tag texts further down are read from.
            break;
        }
    }
    if (m_targetID.isEmpty())
        return refuse(TTurnPlan::Refused, u"没有选择 转入"_s + MsgCaption + u"中的接待单"_s,
                      TReceiveChangeRefusal::Target);
    if (!cdsConsume.Active() || cdsConsume.IsEmpty())
        return refuse(TTurnPlan::Refused, u"没有需要转消费项目！"_s,
                      TReceiveChangeRefusal::Source);
    const QString targetRoomShow = rctText(target, u"F_ROOMSHOWID"_s);
    const QString targetTagShow = rctText(target, u"F_HANDBRANDSHOWID"_s);

    const TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
    // Either id may be unset, which is why the test below asks for a non-empty goods id before it
    // searches this list.
    const QStringList minimumItems = {shop.HandBrandLeastGoodsID,
                                      shop.ChildrenHandBrandLestGoodsID};
    // Taken once, so that log rows, end times and a new bill's start agree for all lines of this
    // transfer.
    const TDateTime now = Clock::now();
    QStringList summary;
    QString specialNote;
    for (const QString& S : std::as_const(m_sources)) {
        TClientDataSet bill;
        bill.CloneCursor(&cdsNoCheckOutReceive, true);
        bill.Locate(u"F_ID"_s, OleVariant(S));
        const QString sRoomShow = rctText(bill, u"F_ROOMSHOWID"_s);
        const QString sTagShow = rctText(bill, u"F_HANDBRANDSHOWID"_s);
        // This text is also a marker: a later transfer looks for 原接待单 in F_TURNREMARK and then no
        // longer takes the line for a minimum item, nor prices its room charge again.
        const QString turnRemark = u"原接待单:"_s + S + u" - "_s + sRoomShow + u'/' + sTagShow;
        // These two flags decide after the loop whether the bill is left empty: it needs at least
        // one row, and all its rows must be ticked.
        bool hasRows = false;
        bool allChosen = true;
        QStringList texts;
        QString lastLine;
        TClientDataSet pick;
        pick.CloneCursor(&cdsConsumeTemp, true);
        for (pick.First(); !pick.Eof(); pick.Next()) {
            if (rctText(pick, u"F_RECEIVEID"_s) != S)
                continue;
            hasRows = true;
            if (pick.FieldByName(u"F_FLAG"_s)->AsInteger() != 1) {
                allChosen = false;
                continue;
            }
            const QString lineID = rctText(pick, u"F_ID"_s);
            const QString name = rctText(pick, u"F_GOODSNAME"_s);
            texts << u'[' + name + u"  ￥"_s +
                         pick.FieldByName(u"F_GATHERINGSUM"_s)->AsCurrency().toString() + u']';
            if (!cdsConsume.Locate(u"F_ID"_s, OleVariant(lineID)))
                continue;
            const QString goods = rctText(cdsConsume, u"F_GOODSID"_s);
            // When a new bill is to be opened, it starts where the charge of the check-in item or
            // the minimum item ends. If several lines qualify, the last one read sets the time.
            if (IsOpenNewReceive) {
                const bool checkIn =
                    !gSystemParameter.CheckInStartGoods.isEmpty() &&
                    goods == gSystemParameter.CheckInStartGoods;
                // Lines moved before and lines with a negative amount or sum do not count as the
                // minimum item of this bill.
                const bool minimum =
                    shop.HandBrandIsLeast != 0 && !goods.isEmpty() &&
                    minimumItems.contains(goods) &&
                    !rctText(cdsConsume, u"F_TURNREMARK"_s).contains(u"原接待单"_s) &&
                    cdsConsume.FieldByName(u"F_AMOUNT"_s)->AsCurrency() >= Currency() &&
                    cdsConsume.FieldByName(u"F_RECEIVABLESUM"_s)->AsCurrency() >= Currency();
                if (checkIn || minimum)
                    m_newReceiveStart = GetChargeEndTime(cdsConsume, &cdsGoods, &cdsGoodsTime,
                                                         now);
            }
            // Concerns room charges that are still running and were never moved. The test has to
            // come before the remark is written below, because an empty F_TURNREMARK is one of its
            // conditions.
            if (gSystemParameter.IsRoomCost &&
                cdsConsume.FieldByName(u"F_ISROOMCOST"_s)->AsInteger() == 1 &&
                rctNoTime(cdsConsume.FindField(u"F_ENDDATETIME")) &&
                cdsConsume.FieldByName(u"F_TURNREMARK"_s)->IsNull()) {
                // Only a room that charges nothing drops its running room charge; any other
                // failure to price it again moves it as it is, so no charge is lost.
                if (RepriceRoomCostLine(S) == TRepriceResult::NotCharged) {
                    // The deletion itself stays in the pending changes and reaches the server with
                    // them. Skipping the rest means no log row and no new bill number for a line
                    // that no longer exists; the bill can still count as emptied.
                    cdsConsume.Delete();
                    continue;
                }
            }
            // One log row per moved line, with the old and the new bill. Its own id is not set
            // yet; CommitTurn() assigns the ids just before saving.
            changeLog.Append();
            changeLog.FieldByName(u"F_SHOPID"_s)->SetAsString(gShopID);
            changeLog.FieldByName(u"F_DATETIME"_s)->SetAsDateTime(now);
            changeLog.FieldByName(u"F_CONSUMEID"_s)->SetAsString(lineID);
            changeLog.FieldByName(u"F_OLDRECEIVEID"_s)->SetAsString(S);
            changeLog.FieldByName(u"F_NEWRECEIVEID"_s)->SetAsString(m_targetID);
            changeLog.FieldByName(u"F_TYPE"_s)->SetAsString(u"转单"_s);
            changeLog.FieldByName(u"F_USERNAME"_s)->SetAsString(gUserName);
            changeLog.Post();

            cdsConsume.Edit();
            cdsConsume.FieldByName(u"F_RECEIVEID"_s)->SetAsString(m_targetID);
            cdsConsume.FieldByName(u"F_TURNREMARK"_s)->SetAsString(turnRemark);
            // With IsOver a running line ends at the transfer; an end time already present is
            // kept.
            if (IsOver && cdsConsume.FieldByName(u"F_ENDDATETIME"_s)->IsNull())
                cdsConsume.FieldByName(u"F_ENDDATETIME"_s)->SetAsDateTime(now);
            cdsConsume.Post();
            if (journal)
                TKivLog::CreateDataUploadLog(
                    u"T_CONSUME"_s, lineID, u"消费转单"_s,
                    u"项目："_s + name + u' ' + turnRemark + u" 转入 接待单："_s + m_targetID,
                    {QString(), m_targetID, lineID, targetRoomShow, targetTagShow},
                    {S, sRoomShow});
            // The technician rows must follow their line to the new bill. Rows already on the
            // target are passed over, so they add no needless change.
            for (cdsConsumeWorker.First(); !cdsConsumeWorker.Eof(); cdsConsumeWorker.Next()) {
                if (rctText(cdsConsumeWorker, u"F_CONSUMEID"_s) != lineID ||
                    rctText(cdsConsumeWorker, u"F_RECEIVEID"_s) == m_targetID)
                    continue;
                cdsConsumeWorker.Edit();
                cdsConsumeWorker.FieldByName(u"F_RECEIVEID"_s)->SetAsString(m_targetID);
                cdsConsumeWorker.Post();
            }
            lastLine = lineID;
        }
        if (!texts.isEmpty())
            summary << u"接待单号: "_s + S + u'\r' + texts.join(u'\r');
        // The emptied bills go to the server with the transfer. A bill without rows in the pick
        // list is not among them.
        if (hasRows && allChosen) {
            m_emptied << S;
            // No check-in or minimum item gave a time, so the new bill starts now and the journal
            // text says why. A time found on an earlier source bill stays in force.
            if (IsOpenNewReceive && m_newReceiveStart.isZero()) {
                m_newReceiveStart = now;
                specialNote = u",特殊情况：转单项目里没有最低手牌项目."_s;
            }
            if (journal)
                TKivLog::CreateDataUploadLog(
                    u"T_RECEIVE"_s, S, u"删单接待"_s,
                    u"接待单："_s + S + u"【转入】新接待单："_s + m_targetID +
                        u" 转单之后无任何消费信息,自动删除. 开新单状态:"_s +
                        (IsOpenNewReceive ? u"是"_s : u"否"_s) + u",新单时间:"_s +
                        (m_newReceiveStart.isZero() ? QString() : rctTimeText(m_newReceiveStart)) +
                        u",原手牌:"_s + SourceText + u",入手牌:"_s + TargetText + specialNote,
                    {QString(), S, lastLine, sRoomShow, sTagShow});
        }
    }
    // The summary has an entry for each source bill with a ticked line, so an empty one means that
    // nothing was chosen.
    if (summary.isEmpty())
        return refuse(TTurnPlan::NothingChosen, u"请选择要转的消费项目！ "_s,
                      TReceiveChangeRefusal::None);
    // Ticked rows alone are not enough: if none of them was found in cdsConsume, there is nothing
    // to send. A deleted room charge does count as a change.
    if (cdsConsume.ChangeCount() == 0 && cdsConsumeWorker.ChangeCount() == 0)
        return refuse(TTurnPlan::NothingChanged, u"没有需要操作信息！ 将退出此次操作。"_s,
                      TReceiveChangeRefusal::None);
    // Set only at this point, after all refusals; CommitTurn() checks it.
    m_prepared = true;
    return {TTurnPlan::Ready,
            u"确定将\r"_s + summary.join(u'\r') + u'\r' + u"消费信息 转入 【"_s + MsgCaption +
                u':' + TargetText + u" 接待单:"_s + m_targetID + u"】吗？"_s,
            TReceiveChangeRefusal::None};
}

// Stores what prepareTurn() left pending and then runs the follow-up steps. Up to the check of
// errors a failure rolls everything back locally; after it, the outcome is Done and further
// failures appear as warnings or in the log.
TTurnResult TReceiveChangeLogic::CommitTurn()
{
    TTurnResult result;
    if (!m_prepared) {
        result.message = u"没有需要操作信息！ 将退出此次操作。"_s;
        return result;
    }
    // A dataset without changes is passed as null instead of an empty change set.
    const OleVariant lines = cdsConsume.ChangeCount() > 0 ? cdsConsume.Delta() : OleVariant();
    const OleVariant workers =
        cdsConsumeWorker.ChangeCount() > 0 ? cdsConsumeWorker.Delta() : OleVariant();
    int errors = 0;
    QString serverMessage;
    try {
        TConsumeRuleClient().SaveTurnData(lines, workers, rctQuoted(m_emptied), m_targetID,
                                          errors, serverMessage);
    } catch (...) {
        // The local lines go back to their old bills before the exception travels on, so the
        // screen does not show a transfer that was not confirmed.
        CancelTurn();
        throw;
    }
    if (errors != 0) {
        CancelTurn();
        result.message = u"转"_s + MsgCaption + u"时出现错误！请检查 "_s + serverMessage;
        return result;
    }
    // Stored: what follows never undoes the transfer.
    cdsConsume.MergeChangeLog();
    cdsConsumeWorker.MergeChangeLog();
    // The snapshots describe the state before the transfer; kept any longer, a later CancelTurn()
    // would bring the moved lines back.
    m_consumeBefore = {};
    m_workerBefore = {};
    m_chosenBefore.clear();
    m_prepared = false;
    result.outcome = TTurnResult::Done;

    TClientDataSet& changeLog = rctChangeLog();
    if (changeLog.RecordCount() > 0) {
        const QString failed = u"拆单明细记录保存失败:"_s;
        rctAfterSave(result.warnings, failed, [&] {
            // The ids have to be in the rows before Delta() is taken, or the log would be sent
            // without them.
            FillNewAutoIDsByShop(changeLog, T_CONSUMECHANGELOG, 2, gShopID);
            int logErrors = 0;
            QString logMessage;
            TConsumeRuleClient().SaveConsumeChangeLog(changeLog.Delta(), logErrors, logMessage);
            // A refusal by the server arrives as a code, not as an exception, so it is added to
            // the warnings here. The rows are merged only once they are saved.
            if (logErrors != 0)
                result.warnings << failed + logMessage;
            else
                changeLog.MergeChangeLog();
        });
    }
    rctAfterSave(result.warnings, QString(),
                 [] { TConsumeRuleClient().AsyncNotifyGenerateRoom(gShopID); });
    if (gSystemParameter.IsDataUpLoad) {
        // A journal that cannot be sent keeps its rows for its next commit.
        try {
            TKivLog::Commit();
        } catch (const std::exception& e) {
            LogError(u"转单日志上传失败:"_s + exceptionMessage(e));
        }
    }
    // Runs after the store, with the source list from the preparation; the target is read from
    // m_targetID.
    rctAfterSave(result.warnings, QString(), [this] { updateStates(m_sources); });
    result.message = u"转"_s + MsgCaption + u"操作成功!"_s;
    return result;
}

// Refreshes the states of the rooms and hand tags on both sides of the transfer. The source ids
// are collected first so that rooms and tags each go out in one call, then the target follows on
// its own.
void TReceiveChangeLogic::updateStates(const QStringList& aSourceIds)
{
    QStringList rooms;
    QStringList tags;
    TClientDataSet bills;
    bills.CloneCursor(&cdsNoCheckOutReceive, true);
    for (const QString& id : aSourceIds) {
        if (!bills.Locate(u"F_ID"_s, OleVariant(id)))
            continue;
        const QString room = rctText(bills, u"F_ROOMID"_s);
        const QString tag = rctText(bills, u"F_HANDBRANDID"_s);
        // Two source bills in one room give a single entry.
        if (!room.isEmpty() && !rooms.contains(room))
            rooms << room;
        if (!tag.isEmpty() && !tags.contains(tag))
            tags << tag;
    }
    TRoomRuleClient room;
    if (!rooms.isEmpty()) {
        // The room message is sent only when the update reports success. Source rooms pass the
        // opposite of IsRoomCheckout, while the target room further down passes false.
        if (room.UpdateStateByID(rctQuoted(rooms), !IsRoomCheckout))
            TKivService::SendUpdateRoomStateToSmart(rctQuoted(rooms));
        if (gShopWorkerQueueParameter.IsDepurate)
            TCashAssistBehavior::SetRoomDepurateWithReceiveId(rooms, rctQuoted(aSourceIds),
                                                              cdsConsumeWorker);
    }
    if (!tags.isEmpty())
        THandBrandRuleClient().UpdateStateByID(rctQuoted(tags));
    TClientDataSet target;
    target.CloneCursor(&cdsNoCheckOutReceiveIN, true);
    // If the target is no longer in the list, both ids stay empty and its room and tag updates are
    // skipped.
    const bool found = target.Locate(u"F_ID"_s, OleVariant(m_targetID));
    const QString targetRoom = found ? rctText(target, u"F_ROOMID"_s) : QString();
    const QString targetTag = found ? rctText(target, u"F_HANDBRANDID"_s) : QString();
    if (!targetRoom.isEmpty() && room.UpdateStateByID(rctQuoted({targetRoom}), false))
        TKivService::SendUpdateRoomStateToSmart(rctQuoted({targetRoom}));
    room.AsyncNotifyGenerateRoom(gShopID);
    if (!targetTag.isEmpty())
        THandBrandRuleClient().UpdateStateByID(rctQuoted({targetTag}));
}

// Opens a bill for the source room and hand tag, starting at the time the preparation found. It
// reads members that CommitTurn() leaves in place, so it belongs after the commit and before the
// next preparation, which clears the time. False also means that there was nothing to open.
bool TReceiveChangeLogic::OpenNewReceiveForHandBrand()
{
    if (!IsOpenNewReceive || m_newReceiveStart.isZero())
        return false;
    QString receiveID;
    return TClassicCashierGateway::AppendAndSaveReceive(
        m_sourceRoom, m_sourceHandBrand, QString(), rctTimeText(m_newReceiveStart), receiveID);
}

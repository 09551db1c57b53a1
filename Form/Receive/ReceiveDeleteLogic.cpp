/*
 * Deletes one unsettled bill after checking rights, payments and the user's answer, then undoes
 * what hung on it. DeleteData() is the way in: it runs the checks, lets SaveDeleteReceive() build
 * the change sets and send them, reloads the list and, if configured, has
 * RestoreStorageOfReceive() give the stock back. The bill row is removed from the shared list
 * before the server call, so whatever is needed from it must be read earlier and the list must be
 * reloaded on failure as well. Room, hand tag and worker states are reset only after the server
 * has accepted the deletion.
 */
#include "ReceiveDeleteLogic.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "GetSaveAllRule.h"
#include "Log4Kiv.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "RoomBoardGateway.h"
#include "datamodules/CdsDSSMUnt.h"
#include "journal/KivLog.h"
#include "proxies/AutoIDRuleClient.h"
#include "proxies/DestineRuleClient.h"
#include "proxies/ExpenseCardRuleClient.h"
#include "proxies/HandBrandRuleClient.h"
#include "proxies/MicroPayRuleClient.h"
#include "proxies/ReceiveRuleClient.h"
#include "proxies/RoomRuleClient.h"
#include "proxies/StockInDetailRuleClient.h"
#include "proxies/StorageRuleClient.h"
#include "proxies/WorkerQueueRuleClient.h"
#include "relay/KivServiceDefineUnt.h"

using namespace Qt::StringLiterals;

namespace {

// A missing field and a null both read as empty text, so optional fields can be tested with
// isEmpty() alone.
QString rdlText(const TClientDataSet& ds, QStringView name)
{
    const TField* f = ds.FindField(name);
    return f && !f->IsNull() ? f->AsString() : QString();
}

// Quotes one value for the server calls and doubles inner quotes: O'B becomes 'O''B'. Empty text
// would become a pair of quotes, so callers with an optional id test it first.
QString rdlQuoted(const QString& aText)
{
    QString q = aText;
    q.replace(u'\'', u"''"_s);
    return u'\'' + q + u'\'';
}

// Answers yes or no and drops the message; rdlNoRightMessage() repeats the check when the text is
// to be shown.
bool rdlRight(int aNo)
{
    QString message;
    return CheckRightWithMessage(gPopedomValue, aNo, message);
}

QString rdlNoRightMessage(int aNo)
{
    QString message;
    CheckRightWithMessage(gPopedomValue, aNo, message);
    return message;
}

// A change set row (table, delta) appended when the delta is not null.
void rdlAddRow(TClientDataSet& aSet, const QString& aTable, const OleVariant& aDelta)
{
    if (aDelta.isNull())
        return;
    aSet.Append();
    aSet.FieldByName(u"F_Table")->SetAsString(aTable);
    aSet.FieldByName(u"F_Delta")->SetValue(aDelta);
    aSet.Post();
}

} // namespace

// Right 36 allows any bill. Right 223 alone allows a bill only while all its lines are default
// queue goods that have not started.
bool TReceiveDeleteLogic::AllowedByRights(bool aRight36, bool aRight223, TClientDataSet& aLines,
                                          const QString& aReceiveID,
                                          const QString& aDefaultQueueGoodsIds)
{
    if (aRight36)
        return true;
    if (!aRight223)
        return false;
    // The setting is a comma list; blanks and empty parts are dropped, so "A1, ,B2" gives A1 and
    // B2. Without this, a line with no goods id could match an empty entry.
    QStringList defaults;
    for (const QString& id : aDefaultQueueGoodsIds.split(u','))
        if (!id.trimmed().isEmpty())
            defaults << id.trimmed();
    // Without open line data there is nothing that speaks against the bill, and right 223 is
    // enough.
    if (!aLines.Active())
        return true;
    TClientDataSet scan;
    scan.CloneCursor(&aLines, true);
    for (scan.First(); !scan.Eof(); scan.Next()) {
        if (rdlText(scan, u"F_RECEIVEID") != aReceiveID)
            continue;
        const TField* start = scan.FindField(u"F_STARTDATETIME");
        // One line with other goods, or with a start time, is enough to refuse.
        if (!defaults.contains(rdlText(scan, u"F_GOODSID").trimmed()) ||
            (start && !start->IsNull()))
            return false;
    }
    // Reached as well when the bill has no lines at all.
    return true;
}

// Tells whether the payment list holds a row of one of the filtered types. No data, or data
// without a type column, counts as no prepayment.
bool TReceiveDeleteLogic::HasPrepayment(const OleVariant& aPayments)
{
    if (aPayments.isNull())
        return false;
    TClientDataSet payments;
    payments.SetData(aPayments);
    if (!payments.FindField(u"F_TYPE"))
        return false;
    payments.SetFilter(u"F_TYPE in (1,2,4,7,8)"_s);
    payments.SetFiltered(true);
    // With the filter on, IsEmpty() looks only at the rows that pass it.
    return !payments.IsEmpty();
}

QString TReceiveDeleteLogic::Question(const QString& aRoomShowID, const QString& aReceiveID)
{
    if (!aRoomShowID.isEmpty())
        return u"您真的要删除房间[%1]中单号为[%2]的接待单吗？"_s.arg(aRoomShowID, aReceiveID);
    return u"您真的要删除单号为[%1]的接待单吗？"_s.arg(aReceiveID);
}

// The checks run in a fixed order and each one ends the method with its own message; nothing is
// changed before the user has said yes.
void TReceiveDeleteLogic::DeleteData(TReceiveDeleteContext& c)
{
    // A first check that needs no bill data: a user with neither right is turned away before any
    // server call. Which of the two applies is settled below, once the lines can be looked at.
    if (!rdlRight(36) && !rdlRight(223)) {
        MsgBox(rdlNoRightMessage(36));
        return;
    }
    TClientDataSet& bill = c.Receives;
    if (!bill.Active() || bill.IsEmpty())
        return;
    // Copied now, because the row is gone from the list by the time the stock is restored.
    const QString receiveID = rdlText(bill, u"F_ID");
    const TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
    const QString payID = rdlText(bill, u"F_PAYID").trimmed();
    // The conditions are ordered so that the server is asked for payments only when the new
    // checkout is on and the bill has a payment id.
    if (shop.EnableNewCheckout && !payID.isEmpty() &&
        HasPrepayment(TReceiveRuleClient().GetPaymentListByPayID(payID))) {
        MsgBox(u"接待单[%1]包含\"预付\"类型的支付记录, 请先处理后再删除接待单"_s.arg(receiveID));
        return;
    }
    const QString checkoutID = rdlText(bill, u"F_CHECKOUTID").trimmed();
    // A bill that already has a checkout id may be deleted only if the payment service reports
    // that checkout as refunded.
    if (!checkoutID.isEmpty() &&
        !TMicroPayRuleClient().CheckCheckoutIDIsRefund(checkoutID, rdlText(bill, u"F_SHOPID"))) {
        MsgBox(u"此结帐单支付方式为微支付,如需改删单需要先退款。"_s);
        return;
    }
    QString roomShowID;
    const QString roomID = rdlText(bill, u"F_ROOMID").trimmed();
    // The room number is just for the question and the journal, so a closed room list or an
    // unknown room leaves it empty and does not stop the deletion.
    if (!roomID.isEmpty() && CdsDSSM && CdsDSSM->cdsRoom && CdsDSSM->cdsRoom->Active()) {
        const OleVariant show =
            CdsDSSM->cdsRoom->Lookup(u"F_ID"_s, {OleVariant(roomID)}, u"F_SHOWID"_s);
        if (!show.isNull())
            roomShowID = show.toString();
    }
    const bool allowed = AllowedByRights(rdlRight(36), rdlRight(223), c.Consumes, receiveID,
                                         shop.DefaultQueueGoodsId);
    if (!allowed) {
        MsgBox(rdlNoRightMessage(36));
        return;
    }
    // In the open view a bill with an earlier pre-checkout is refused, and the message sends the
    // user to the report instead.
    if (c.IsOpenView && !rdlText(bill, u"F_PRIORCHECKOUTID").trimmed().isEmpty()) {
        MsgBox(u"已经预结帐的账单不能删除！\r需转成结账单，在营业流水报表中进行删单操作。"_s);
        return;
    }
    // The second button is the default, so pressing Enter by habit does not delete the bill.
    if (MsgBox(Question(roomShowID, receiveID), msgBoxCaption(),
               MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
        return;
    bool deleted = false;
    try {
        deleted = SaveDeleteReceive(c, roomShowID);
    } catch (...) {
        // The row left the list before the save: the list is read again so that a bill the
        // server still holds shows again.
        if (c.Reload)
            c.Reload();
        throw;
    }
    // Reloaded after a refused save too, since the row has already left the local list by then in
    // that case as well.
    if (c.Reload)
        c.Reload();
    // Stock goes back only for a bill that was really deleted. The worker and room board updates
    // below do not depend on it.
    if (deleted && gSystemParameter.AutoUpdateStorageType == 1)
        RestoreStorageOfReceive(receiveID);
    if (shop.IsUseWorkerQueue)
        TWorkerQueueRuleClient().UpdateWorkerByDate(
            Clock::currentDateTime().toString(u"hh:mm:ss"_s), gShopID);
    if (TRoomBoardGateway::Board(TRoomBoardGateway::ChosenKind()))
        TRoomRuleClient().AsyncNotifyGenerateRoom(gShopID);
}

// Collects all changes first, removes the bill and then sends everything in one save. Returns
// false if the bill no longer exists or the server refuses; the caller reloads the list either
// way.
bool TReceiveDeleteLogic::SaveDeleteReceive(TReceiveDeleteContext& c, const QString& aRoomShowID)
{
    TClientDataSet& bill = c.Receives;
    const QString receiveID = rdlText(bill, u"F_ID");
    const TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
    // A fresh copy from the server; the delete change set is taken from this copy and not from the
    // list on screen, and it also shows whether the bill still exists.
    TClientDataSet server(u"cdsReceiveDelete"_s);
    server.SetData(TReceiveRuleClient().GetByID(receiveID));

    const TDateTime receiveTime = bill.FieldByName(u"F_DATETIME")->AsDateTime();
    const TField* update = bill.FindField(u"F_UPDATETIME");
    const bool hasUpdate = update && !update->IsNull() && !update->AsString().isEmpty();

    // Adds up the lines of this bill for the journal text only; the deletion does not depend on
    // the amount.
    Currency amount;
    if (c.Consumes.Active()) {
        TClientDataSet scan;
        scan.CloneCursor(&c.Consumes, true);
        for (scan.First(); !scan.Eof(); scan.Next()) {
            if (rdlText(scan, u"F_RECEIVEID") != receiveID)
                continue;
            if (const TField* sum = scan.FindField(u"F_Sum"))
                amount = amount + sum->AsCurrency();
        }
    }

    // Reservations tied to this bill are released: state back to 正常, arrival time and check mark
    // removed. The bill number moves into the remark before the link to it is cleared.
    TClientDataSet destine(u"cdsDestine"_s);
    destine.SetData(TDestineRuleClient().GetByReceiveID(receiveID));
    for (destine.First(); !destine.Eof(); destine.Next()) {
        destine.Edit();
        destine.FieldByName(u"F_State")->SetAsString(u"正常"_s);
        destine.FieldByName(u"F_COMEDATETIME")->Clear();
        destine.FieldByName(u"F_ISCHECKED")->SetAsInteger(0);
        destine.FieldByName(u"F_REMARK")->SetAsString(u"删未结账单状态改变：接待单号-"_s +
                                                       receiveID + u"操作员:"_s + gUserName);
        destine.FieldByName(u"F_RECEIVEID")->Clear();
        destine.Post();
    }

    // The journal names the room and the hand tag by the numbers people see.
    const QString handBrand = rdlText(bill, u"F_HANDBRANDSHOWID").isEmpty()
                                  ? rdlText(bill, u"F_HANDBRANDID")
                                  : rdlText(bill, u"F_HANDBRANDSHOWID");
    // Stays null when data upload is off and is passed to the save like that.
    OleVariant journal;
    if (gSystemParameter.IsDataUpLoad) {
        TKivLog::Start();
        const QString remark = u"金额:"_s + amount.toString() + u"\\接待时间:"_s +
                               receiveTime.toDateTime().toString(u"yyyy-MM-dd hh:mm:ss"_s) +
                               u"\\接待单号:"_s + receiveID + u"\\房间:"_s + aRoomShowID +
                               u"\\手牌:"_s + handBrand;
        journal = TKivLog::GetDataUploadLog(
            u"T_RECEIVE"_s, receiveID, u"删接待单"_s, remark,
            {rdlText(bill, u"F_CHECKOUTID"), receiveID, QString(), aRoomShowID, handBrand});
    }
    LogInfo(u"处理接待单删除记录"_s);

    // A one-row dataset built in memory that records the deletion. Its change set travels with
    // SaveByDeleteNew(); the expense-card path does not take it.
    TClientDataSet action(u"cdsSynReceiveAction"_s);
    action.AddFieldDef(u"F_ID"_s, ftString, 30);
    action.AddFieldDef(u"F_RECEIVEID"_s, ftString, 30);
    action.AddFieldDef(u"F_RECEIVEDATETIME"_s, ftDateTime);
    action.AddFieldDef(u"F_DATETIME"_s, ftDateTime);
    action.AddFieldDef(u"F_UPDATETIME"_s, ftDateTime);
    action.AddFieldDef(u"F_REMARK"_s, ftString, 200);
    action.AddFieldDef(u"F_STATE"_s, ftInteger);
    action.AddFieldDef(u"F_SHOPID"_s, ftString, 10);
    action.CreateDataSet();
    action.Append();
    action.FieldByName(u"F_ID")->SetAsString(
        TAutoIDRuleClient().GetNewStringIDByShop(181, gShopID));
    action.FieldByName(u"F_RECEIVEID")->SetAsString(receiveID);
    action.FieldByName(u"F_RECEIVEDATETIME")->SetAsDateTime(receiveTime);
    // The update time is copied only if the bill has one; otherwise the field stays null.
    if (hasUpdate)
        action.FieldByName(u"F_UPDATETIME")->SetAsDateTime(update->AsDateTime());
    action.FieldByName(u"F_DATETIME")->SetAsDateTime(Clock::now());
    action.FieldByName(u"F_STATE")->SetAsInteger(0);
    action.FieldByName(u"F_REMARK")->SetAsString(u"删除接待单"_s);
    action.FieldByName(u"F_SHOPID")->SetAsString(gShopID);
    action.Post();
    const OleVariant actionDelta = action.ChangeCount() > 0 ? action.Delta() : OleVariant();
    LogInfo(actionDelta.isNull() ? u"处理接待单删除记录时出错"_s : u"处理接待单删除记录正常"_s);

    // Room and tag ids are read here because the bill row is deleted next, after which the cursor
    // no longer stands on this bill. Empty text later means that there is no state to reset.
    const QString quotedRoom =
        rdlText(bill, u"F_ROOMID").trimmed().isEmpty() ? QString()
                                                        : rdlQuoted(rdlText(bill, u"F_ROOMID"));
    const QString quotedHandBrand = rdlText(bill, u"F_HANDBRANDID").trimmed().isEmpty()
                                        ? QString()
                                        : rdlQuoted(rdlText(bill, u"F_HANDBRANDID"));

    bill.Delete();
    OleVariant receiveDelta;
    // If the server copy has no such row, receiveDelta stays null, which the check below takes as
    // the sign of a missing bill.
    if (server.Active() && server.Locate(u"F_ID"_s, OleVariant(receiveID))) {
        server.Delete();
        receiveDelta = server.Delta();
    }
    const OleVariant destineDelta = destine.ChangeCount() > 0 ? destine.Delta() : OleVariant();

    // A bill the server no longer has cannot be deleted: saying so beats reporting a
    // deletion that changed nothing (and keeping a backup of it).
    if (receiveDelta.isNull()) {
        MsgBox(u"删除接待单时有错误产生，请检查！"_s + u"接待单[%1]不存在"_s.arg(receiveID),
               msgBoxCaption(), MB::ICONERROR);
        return false;
    }
    // The backup has to come before the save, while the server still holds the data to be copied.
    if (shop.IsUseDelBusinessDataBackup)
        TReceiveRuleClient().DeleteNotCheckoutBusinessDataToBackup(gShopID, receiveID, gUserName,
                                                                   u"删除"_s, 2);

    int errors = 0;
    QString message;
    // In this mode the expense cards are asked first, and any code other than 0 stops the deletion
    // with the server's message.
    if (shop.IsUseVODMode) {
        const OleVariant cards =
            TExpenseCardRuleClient().CheckAllowDeleteReceives(rdlQuoted(receiveID), errors,
                                                              message);
        if (errors != 0) {
            MsgBox(message);
            return false;
        }
        OleVariant cardDelta;
        if (!cards.isNull()) {
            TClientDataSet card;
            card.SetData(cards);
            // Card changes are passed on only if the returned data carries pending changes;
            // otherwise cardDelta stays null.
            if (card.ChangeCount() > 0)
                cardDelta = card.Delta();
        }
        TReceiveRuleClient().DeleteByExpenseCard(rdlQuoted(receiveID), journal, receiveDelta,
                                                 destineDelta, cardDelta, errors, message);
    } else {
        TReceiveRuleClient().SaveByDeleteNew(journal, receiveDelta, destineDelta, actionDelta,
                                             errors, message);
    }
    // Both save paths report through the same two variables; a positive code or -1 is a failure.
    if (errors > 0 || errors == -1) {
        MsgBox(u"删除接待单时有错误产生，请检查！"_s + message, msgBoxCaption(), MB::ICONERROR);
        return false;
    }
    // The bill is already deleted here, so a state that cannot be reset is reported but no longer
    // changes the result.
    if (!quotedRoom.isEmpty() && !ResetRoomState(quotedRoom))
        MsgBox(u"更新房间时出错，请检查！"_s);
    if (!quotedHandBrand.isEmpty() && !ResetHandBrandState(quotedHandBrand))
        MsgBox(u"更新手牌时出错，请检查！"_s);
    if (!ResetWorkerQueueState())
        MsgBox(u"更新职员状态时出错，请检查！"_s);
    return true;
}

// Gives back the stock the deleted bill had taken out: lowers the outgoing quantity of each
// matching storage row, deletes the take-out rows and sends both, with the journal, in one save.
// DeleteData() does not use the result; the message for a failed save is shown in here.
bool TReceiveDeleteLogic::RestoreStorageOfReceive(const QString& aReceiveID)
{
    const bool journal = gSystemParameter.IsDataUpLoad;
    if (journal)
        TKivLog::Start();
    TClientDataSet out(u"cdsStockInDetail"_s);
    out.SetData(TStockInDetailRuleClient().GetByID(u"TAKEOUTDETAIL"_s, aReceiveID));
    TClientDataSet storage(u"cdsStorage"_s);
    if (!out.IsEmpty()) {
        // Loads the storage rows of the current month for this shop, and only when there are
        // take-out rows to give back.
        storage.SetData(TStorageRuleClient().GetByMonthAndShopID(gCurMonth, gShopID, QString()));
        for (out.First(); !out.Eof(); out.Next()) {
            // Goods and depot must both match, as the same goods can lie in several depots. A
            // take-out row without a match changes no storage row but is still deleted below.
            if (storage.Locate(u"F_GoodsID;F_DEPOTID"_s,
                               {out.FieldValue(u"F_GoodsID"), out.FieldValue(u"F_DEPOTID")})) {
                storage.Edit();
                TField* taken = storage.FieldByName(u"F_OUT");
                // With F_OUT at 10 and 3 taken out for this bill, 7 remains. Several take-out rows
                // for the same goods and depot are subtracted one after another.
                taken->SetAsCurrency(taken->AsCurrency() -
                                     out.FieldByName(u"F_AMOUNT")->AsCurrency());
                storage.Post();
                // Only rows that have a transmit group are written to the journal.
                if (journal && !storage.FieldByName(u"F_TRANSMITGROUP")->IsNull())
                    TKivLog::CreateDataUploadLog(u"T_STORAGE"_s,
                                                 rdlText(storage, u"F_AUTOID"),
                                                 u"删除接待单号"_s, QString());
            }
            if (journal && !out.FieldByName(u"F_TRANSMITGROUP")->IsNull())
                TKivLog::CreateDataUploadLog(u"T_TAKEOUTDETAIL"_s, rdlText(out, u"F_AUTOID"),
                                             u"删除接待单号"_s, QString());
        }
        // Deleting shifts the cursor, so the loop takes the first row again and again instead of
        // stepping with Next(), which could pass over rows. It comes after the loop above, which
        // still needs the amounts.
        while (!out.IsEmpty()) {
            out.First();
            out.Delete();
        }
    }
    // Each row of this set names a table and carries its changes; tables without changes add no
    // row.
    TClientDataSet set;
    set.SetData(TGetSaveAllRule::GetSaveStructure());
    rdlAddRow(set, u"T_STOCKINDETAIL"_s, out.ChangeCount() > 0 ? out.Delta() : OleVariant());
    rdlAddRow(set, u"T_STORAGE"_s,
              storage.Active() && storage.ChangeCount() > 0 ? storage.Delta() : OleVariant());
    if (journal && gLogDataSet && gLogDataSet->Active() && gLogDataSet->ChangeCount() > 0) {
        rdlAddRow(set, u"T_DATAUPLOADLOG"_s, gLogDataSet->Delta());
        // The journal rows now travel in this set; merging them clears their pending state, so
        // that they are not picked up as changes a second time.
        gLogDataSet->MergeChangeLog();
    }
    // Nothing was taken out and nothing logged, so the server call is spared and that counts as
    // success.
    if (set.IsEmpty())
        return true;
    int errors = 0;
    QString message;
    TStockInDetailRuleClient().SaveByAllDelta(u"TAKEOUTDETAIL"_s, set.Data(), errors, message);
    if (errors > 0 || errors == -1) {
        MsgBox(u"计算库存失败,请检查！"_s + message, msgBoxCaption(), MB::ICONERROR);
        return false;
    }
    return true;
}

// No room counts as success. The board and the room devices are told only after the state update
// has worked, so they are not called for a change that failed.
bool TReceiveDeleteLogic::ResetRoomState(const QString& aQuotedRoomID)
{
    if (aQuotedRoomID.isEmpty())
        return true;
    if (!TRoomRuleClient().UpdateStateByID(aQuotedRoomID, false))
        return false;
    TRoomRuleClient().AsyncNotifyGenerateRoom(gShopID);
    TKivService::SendUpdateRoomStateToSmart(aQuotedRoomID);
    return true;
}

// A bill without a hand tag has nothing to reset, which counts as success.
bool TReceiveDeleteLogic::ResetHandBrandState(const QString& aQuotedHandBrandID)
{
    if (aQuotedHandBrandID.isEmpty())
        return true;
    return THandBrandRuleClient().UpdateStateByID(aQuotedHandBrandID);
}

// Works for the whole shop and not for single workers, so it needs no data from the deleted bill.
bool TReceiveDeleteLogic::ResetWorkerQueueState()
{
    return TWorkerQueueRuleClient().UpdateState(gShopID);
}

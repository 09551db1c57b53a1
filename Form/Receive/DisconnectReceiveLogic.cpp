/*
 * Gathers open bills, offers their lines for ticking and moves the ticked ones to one new bill.
 * AddSourceBills resolves the typed value and fills cdsReceive. LoadConsumeLines then loads
 * cdsConsume and cdsConsumeWorker, which carry the edits that are saved, and builds
 * cdsConsumeTemp, a pick list holding display texts and ticks. PrepareNewReceive creates the
 * pending bill row, CheckDisconnect tests it, and DoDisconnectReceive expects both to have run.
 * What goes to the server is taken from the data sets' change logs, so the points where these are
 * merged or cancelled decide what a save contains.
 */
#include "DisconnectReceiveLogic.h"
#include "ReceiveChangeLogic.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "DefineUnt.h"
#include "Exception.h"
#include "GetSaveAllRule.h"
#include "HandBrandSwitchRoutines.h"
#include "Kiv.Log.Analysis.h"
#include "Log4Kiv.h"
#include "NewRowIds.h"
#include "ParameterRecord.h"
#include "SharedLookups.h"
#include "catalogue/CdsDSSMLogic.h"
#include "datamodules/CdsDSSMUnt.h"
#include "proxies/ConsumeRuleClient.h"
#include "proxies/HandBrandRuleClient.h"
#include "proxies/ReceiveRuleClient.h"
#include "proxies/RoomRuleClient.h"
#include "relay/KivServiceDefineUnt.h"

#include <QHash>
#include <QSet>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Stands in F_ID of the new bill until a real number is drawn. DoDisconnectReceive compares
// against it to see whether a number is still needed, and because it is not blank the number check
// in CheckDisconnect passes.
const QString kDrcNewBill = u"新增"_s;

// A field that does not exist and a field that is null both read as an empty text, so callers have
// one case to test and a column absent from a server reply raises nothing.
QString drcText(const TClientDataSet& ds, const QString& aField)
{
    const TField* f = ds.FindField(aField);
    return f && !f->IsNull() ? f->AsString() : QString();
}

// An empty value is answered without a search, so a bill without a room or tag cannot match a row
// whose key is blank. A closed data set also gives an empty text. The cast is needed because
// Lookup is not a const method.
QString drcLookup(const TClientDataSet& ds, const QString& aKey, const QString& aValue,
                  const QString& aResult)
{
    if (!ds.Active() || aValue.isEmpty())
        return {};
    const OleVariant v =
        const_cast<TClientDataSet&>(ds).Lookup(aKey, {OleVariant(aValue)}, aResult);
    return v.isNull() ? QString() : v.toString();
}

// Copies the fields both rows have.
void drcCopyRow(const TClientDataSet& aFrom, TClientDataSet& aTo)
{
    for (int i = 0; i < aFrom.FieldCount(); ++i) {
        const TField* from = aFrom.Field(i);
        // Calculated and lookup fields hold no data of their own, so they are left out on both
        // sides.
        if (from->FieldKind() != fkData)
            continue;
        if (TField* to = aTo.FindField(from->FieldName()); to && to->FieldKind() == fkData)
            to->SetValue(from->Value());
    }
}

// Posts an open edit first, since an unposted row is not yet in the change log. A null result
// means there is nothing to send, which DoDisconnectReceive tests before it saves.
OleVariant drcDelta(TClientDataSet& ds)
{
    if (ds.State() == dsEdit || ds.State() == dsInsert)
        ds.Post();
    return ds.Active() && ds.ChangeCount() > 0 ? ds.Delta() : OleVariant();
}

// Builds the id list the rule clients are given: A1 and B2 become 'A1','B2', and an empty list
// becomes an empty text.
QString drcQuoted(const QStringList& aIDs)
{
    QStringList quoted;
    for (const QString& id : aIDs)
        quoted << u'\'' + id + u'\'';
    return quoted.join(u',');
}

} // namespace

// One check shared by the whole program, created at the first call. It is returned by reference,
// so assigning to the result replaces it everywhere; an empty function switches the card check in
// CheckDisconnect off.
std::function<bool(const QString&)>& TDisconnectReceiveLogic::ExpenseCardCheck()
{
    static std::function<bool(const QString&)> check = &TReceiveChangeLogic::CheckExpenseCard;
    return check;
}

TDisconnectReceiveLogic::TDisconnectReceiveLogic()
{
    // Used for asking the server. The rows written here take gShopID instead, so they name the
    // station's shop even when this one is empty.
    FCurShopID = gSystemParameter.IsSingelStoreChain ? QString() : gShopID;
    // The pick list is built in memory and is not sent to the server. F_FLAG is the tick, 1 or 0.
    // F_RoomID and F_HandBrandID hold the numbers to show, not the keys, so they must not be used
    // for look-ups by id.
    cdsConsumeTemp.AddFieldDef(u"F_ID"_s, ftString, 20);
    cdsConsumeTemp.AddFieldDef(u"F_FLAG"_s, ftInteger);
    cdsConsumeTemp.AddFieldDef(u"F_RECEIVEID"_s, ftString, 20);
    cdsConsumeTemp.AddFieldDef(u"F_GOODSNAME"_s, ftString, 100);
    cdsConsumeTemp.AddFieldDef(u"F_AMOUNT"_s, ftCurrency);
    cdsConsumeTemp.AddFieldDef(u"F_PRICE"_s, ftCurrency);
    cdsConsumeTemp.AddFieldDef(u"F_GATHERINGSUM"_s, ftCurrency);
    cdsConsumeTemp.AddFieldDef(u"F_WORKERDEDUCT"_s, ftString, 200);
    cdsConsumeTemp.AddFieldDef(u"F_ISPRESENT"_s, ftSmallint);
    cdsConsumeTemp.AddFieldDef(u"F_RoomID"_s, ftString, 10);
    cdsConsumeTemp.AddFieldDef(u"F_HandBrandID"_s, ftString, 10);
    cdsConsumeTemp.AddFieldDef(u"F_REMARK"_s, ftString, 200);
    cdsConsumeTemp.AddFieldDef(u"F_STARTDATETIME"_s, ftDateTime);
    cdsConsumeTemp.AddFieldDef(u"F_ENDDATETIME"_s, ftDateTime);
    cdsConsumeTemp.AddFieldDef(u"F_ISPRIOR"_s, ftInteger);
    cdsConsumeTemp.CreateDataSet();
    // A gift is shown as a tick.
    cdsConsumeTemp.FieldByName(u"F_ISPRESENT"_s)->OnGetText = [](TField& f, QString& text, bool) {
        text = TCdsDSSMLogic::checkMarkText(f.AsInteger());
    };
}

void TDisconnectReceiveLogic::LoadBaseData()
{
    cdsHandBrand.SetData(THandBrandRuleClient().GetByShopIDForSearch(FCurShopID));
    cdsRoom.SetData(TRoomRuleClient().GetByShopID(FCurShopID));
    TReceiveRuleClient receives;
    // Asking for -1 brings the column layout with no bills in it, so the sets are open and can be
    // bound and appended to before anything is looked up.
    cdsReceive.SetData(receives.GetByID(u"-1"_s));
    cdsNewReceive.SetData(receives.GetByID(u"-1"_s));
    TConsumeRuleClient consume;
    cdsConsume.SetData(consume.GetInReceiveID(u"'-1'"_s));
    cdsConsumeWorker.SetData(consume.GetConsumeWorkerInRecieveID(u"'-1'"_s));
    if (TField* f = cdsNewReceive.FindField(u"F_AMOUNT"_s))
        f->SetDefaultExpression(u"1"_s);
}

// Turns the typed value into the key and the kind number that GetNotCheckOutByPriorType takes. The
// kind numbers do not follow the order of the enum: HandBrand gives 2 and Room gives 1. oKind is
// written only on success. Bill and group numbers pass through without a check here.
bool TDisconnectReceiveLogic::ResolveValue(TDisconnectLookup aLookup, const QString& aValue,
                                           QString& oID, int& oKind, QString& oMessage) const
{
    oID.clear();
    oMessage.clear();
    switch (aLookup) {
    case TDisconnectLookup::HandBrand:
        if (!cdsHandBrand.Active() || cdsHandBrand.IsEmpty()) {
            oMessage = u"当前店内没有设置手牌信息，请检查！\r可尝试重新下载数据再进行操作。"_s;
            return false;
        }
        // The first key that matches wins: the id, then the card number, then the shown number. If
        // 008 is the id of one tag and the shown number of another, the tag with the id 008 is
        // taken.
        for (const QString& key : {u"F_ID"_s, u"F_CARDID"_s, u"F_SHOWID"_s}) {
            oID = drcLookup(cdsHandBrand, key, aValue, u"F_ID"_s);
            if (!oID.isEmpty())
                break;
        }
        if (oID.isEmpty()) {
            oMessage = u"【手牌:"_s + aValue + u"】不存在请检查！"_s;
            return false;
        }
        oKind = 2;
        return true;
    case TDisconnectLookup::Room:
        if (!cdsRoom.Active() || cdsRoom.IsEmpty()) {
            oMessage = u"当前店内没有设置房间信息，请检查！\r可尝试重新下载数据再进行操作。"_s;
            return false;
        }
        // Rooms are tried the other way round, shown number first. If 101 is shown for the room
        // with id 7 and is also the id of another room, the result is 7.
        for (const QString& key : {u"F_SHOWID"_s, u"F_ID"_s}) {
            oID = drcLookup(cdsRoom, key, aValue, u"F_ID"_s);
            if (!oID.isEmpty())
                break;
        }
        if (oID.isEmpty()) {
            oMessage = u"【房间:"_s + aValue + u"】不存在请检查！"_s;
            return false;
        }
        oKind = 1;
        return true;
    case TDisconnectLookup::ReceiveID:
        oID = aValue;
        oKind = 4;
        return true;
    case TDisconnectLookup::JoinID:
        // A group number finds every open bill of the group.
        oID = aValue;
        oKind = 3;
        return true;
    }
    return false;
}

QString TDisconnectReceiveLogic::AddSourceBills(TDisconnectLookup aLookup, const QString& aValue)
{
    QString id;
    int kind = 0;
    QString message;
    if (!ResolveValue(aLookup, aValue, id, kind, message))
        return message;
    TClientDataSet found;
    found.SetData(TReceiveRuleClient().GetNotCheckOutByPriorType(FCurShopID, id, kind));
    // An empty list takes over the whole reply, columns included. Later replies are added row by
    // row, so the bills already listed stay.
    if (!cdsReceive.Active() || cdsReceive.IsEmpty()) {
        cdsReceive.SetData(found.Data());
    } else {
        for (found.First(); !found.Eof(); found.Next()) {
            // Two look-ups can find the same bill, for example its tag and then its room; it is
            // listed once and keeps the row it had.
            if (cdsReceive.Locate(u"F_ID"_s, OleVariant(drcText(found, u"F_ID"_s))))
                continue;
            cdsReceive.Append();
            drcCopyRow(found, cdsReceive);
            cdsReceive.Post();
        }
        // The appended rows exist on the server already. Merging makes them plain loaded rows, not
        // pending inserts.
        cdsReceive.MergeChangeLog();
    }
    // Reloads the lines of all listed bills, not just the added ones, so ticks made before another
    // bill was added are lost.
    LoadConsumeLines();
    return {};
}

QString TDisconnectReceiveLogic::quotedReceiveIDs() const
{
    QStringList ids;
    if (cdsReceive.Active()) {
        TClientDataSet walk;
        // A cursor of its own over the same rows, so collecting the ids does not move the bill
        // selected in the list.
        walk.CloneCursor(const_cast<TClientDataSet*>(&cdsReceive), true);
        for (walk.First(); !walk.Eof(); walk.Next())
            ids << drcText(walk, u"F_ID"_s);
    }
    return drcQuoted(ids);
}

// Replaces the lines, the technician rows and the pick list together, so that the three agree with
// cdsReceive.
void TDisconnectReceiveLogic::LoadConsumeLines()
{
    const QString ids = quotedReceiveIDs();
    cdsConsumeTemp.EmptyDataSet();
    TConsumeRuleClient consume;
    // With no bill listed the query still runs, with '-1', so that lines of bills listed earlier
    // are replaced by an empty set.
    cdsConsume.SetData(consume.GetInReceiveID(ids.isEmpty() ? u"'-1'"_s : ids));
    cdsConsumeWorker.SetData(consume.GetConsumeWorkerInRecieveID(ids.isEmpty() ? u"'-1'"_s : ids));
    if (ids.isEmpty())
        return;
    for (cdsConsume.First(); !cdsConsume.Eof(); cdsConsume.Next()) {
        const QString bill = drcText(cdsConsume, u"F_RECEIVEID"_s);
        cdsConsumeTemp.Append();
        for (const QString& f :
             {u"F_ID"_s, u"F_RECEIVEID"_s, u"F_AMOUNT"_s, u"F_PRICE"_s, u"F_GATHERINGSUM"_s,
              u"F_WORKERDEDUCT"_s, u"F_REMARK"_s, u"F_STARTDATETIME"_s,
              u"F_ENDDATETIME"_s, u"F_ISPRIOR"_s}) {
            if (const TField* from = cdsConsume.FindField(f))
                cdsConsumeTemp.FieldByName(f)->SetValue(from->Value());
        }
        // Anything other than the text 1, null included, becomes 0, so the tick text of the column
        // has a definite number to work from.
        cdsConsumeTemp.FieldByName(u"F_ISPRESENT"_s)
            ->SetAsInteger(drcText(cdsConsume, u"F_ISPRESENT"_s) == u"1"_s ? 1 : 0);
        const QString goods = drcText(cdsConsume, u"F_GOODSID"_s);
        // A goods id without a known name is shown as the id itself, so the line can still be told
        // apart.
        const QString name = GetGoodsNameByID(goods);
        cdsConsumeTemp.FieldByName(u"F_GOODSNAME"_s)->SetAsString(name.isEmpty() ? goods : name);
        // Room and tag belong to the bill, not to the line, so they are read from cdsReceive and
        // then turned into their shown numbers. Without an entry in cdsRoom or cdsHandBrand the
        // key is shown instead.
        const QString room = drcLookup(cdsReceive, u"F_ID"_s, bill, u"F_ROOMID"_s);
        const QString tag = drcLookup(cdsReceive, u"F_ID"_s, bill, u"F_HANDBRANDID"_s);
        const QString roomShow = drcLookup(cdsRoom, u"F_ID"_s, room, u"F_SHOWID"_s);
        const QString tagShow = drcLookup(cdsHandBrand, u"F_ID"_s, tag, u"F_SHOWID"_s);
        cdsConsumeTemp.FieldByName(u"F_RoomID"_s)->SetAsString(roomShow.isEmpty() ? room : roomShow);
        cdsConsumeTemp.FieldByName(u"F_HandBrandID"_s)
            ->SetAsString(tagShow.isEmpty() ? tag : tagShow);
        cdsConsumeTemp.FieldByName(u"F_FLAG"_s)->SetAsInteger(0);
        // DoDisconnectReceive moves a ticked line only if this is 0, so a line that came without a
        // value counts as movable.
        if (cdsConsumeTemp.FieldByName(u"F_ISPRIOR"_s)->IsNull())
            cdsConsumeTemp.FieldByName(u"F_ISPRIOR"_s)->SetAsInteger(0);
        cdsConsumeTemp.Post();
    }
    cdsConsumeTemp.MergeChangeLog();
    cdsConsumeTemp.First();
}

void TDisconnectReceiveLogic::PrepareNewReceive()
{
    if (!cdsNewReceive.Active())
        cdsNewReceive.SetData(TReceiveRuleClient().GetByID(u"-1"_s));
    // Throws away the new bill of an earlier run together with its pending changes. What follows
    // is a single inserted row, and that insert is the whole receiveDelta of the later save.
    cdsNewReceive.EmptyDataSet();
    cdsNewReceive.CancelUpdates();
    cdsNewReceive.Append();
    // Skips columns the server's bill row does not have, so one list of defaults serves different
    // layouts.
    auto set = [this](const QString& f, const OleVariant& v) {
        if (TField* field = cdsNewReceive.FindField(f))
            field->SetValue(v);
    };
    set(u"F_DATETIME"_s, OleVariant(Clock::now()));
    set(u"F_USERID"_s, OleVariant(gUserName));
    if (!gShopID.isEmpty())
        set(u"F_SHOPID"_s, OleVariant(gShopID));
    set(u"F_ID"_s, OleVariant(kDrcNewBill));
    set(u"F_AMOUNT"_s, OleVariant(1));
    set(u"F_MALEAMOUNT"_s, OleVariant(0));
    set(u"F_FEMALEAMOUNT"_s, OleVariant(1));
    set(u"F_EARNEST"_s, OleVariant(Currency()));
    set(u"F_ISSTROKECARD"_s, OleVariant(0));
    // Values are inherited only when exactly one bill is listed. With two bills in rooms A and B
    // there is no single source, so the current time and operator set above stand and the room
    // stays open. The hand tag is not taken over in either case.
    if (cdsReceive.Active() && cdsReceive.RecordCount() == 1) {
        TClientDataSet one;
        one.CloneCursor(&cdsReceive, true);
        one.First();
        set(u"F_DATETIME"_s, one.FieldByName(u"F_DATETIME"_s)->Value());
        set(u"F_USERID"_s, one.FieldByName(u"F_USERID"_s)->Value());
        // A source bill without a shop or room must not blank what was set before.
        if (!drcText(one, u"F_SHOPID"_s).isEmpty())
            set(u"F_SHOPID"_s, OleVariant(drcText(one, u"F_SHOPID"_s)));
        if (!drcText(one, u"F_ROOMID"_s).isEmpty())
            set(u"F_ROOMID"_s, OleVariant(drcText(one, u"F_ROOMID"_s)));
    }
    cdsNewReceive.Post();
}

// Keeps three rules: at least one person, no more men than persons, and women making up the rest.
// With 5 persons and 4 men, a new total of 3 lowers the men to 3 and leaves 0 women. A total of 0
// or less becomes 1.
void TDisconnectReceiveLogic::SetAmount(int aAmount)
{
    const int amount = aAmount <= 0 ? 1 : aAmount;
    cdsNewReceive.Edit();
    cdsNewReceive.FieldByName(u"F_AMOUNT"_s)->SetAsInteger(amount);
    TField* male = cdsNewReceive.FieldByName(u"F_MALEAMOUNT"_s);
    if (male->AsInteger() > amount)
        male->SetAsInteger(amount);
    if (TField* female = cdsNewReceive.FindField(u"F_FEMALEAMOUNT"_s))
        female->SetAsInteger(amount - male->AsInteger());
    cdsNewReceive.Post();
}

// Here the men win and the total gives way. With 2 persons, setting 3 men raises the total to 3
// with 0 women; going back to 1 man leaves the total at 3 and gives 2 women. Negative input counts
// as 0.
void TDisconnectReceiveLogic::SetMaleAmount(int aMaleAmount)
{
    const int male = qMax(0, aMaleAmount);
    cdsNewReceive.Edit();
    cdsNewReceive.FieldByName(u"F_MALEAMOUNT"_s)->SetAsInteger(male);
    TField* amount = cdsNewReceive.FieldByName(u"F_AMOUNT"_s);
    if (male > amount->AsInteger())
        amount->SetAsInteger(male);
    if (TField* female = cdsNewReceive.FindField(u"F_FEMALEAMOUNT"_s))
        female->SetAsInteger(amount->AsInteger() - male);
    cdsNewReceive.Post();
}

// Computed from the other two counts, so it also works when the row has no F_FEMALEAMOUNT column.
// An empty count reads as 0.
int TDisconnectReceiveLogic::FemaleAmount() const
{
    return drcText(cdsNewReceive, u"F_AMOUNT"_s).toInt() -
           drcText(cdsNewReceive, u"F_MALEAMOUNT"_s).toInt();
}

void TDisconnectReceiveLogic::RemoveCurrentReceive()
{
    if (!cdsReceive.Active() || cdsReceive.IsEmpty())
        return;
    // The id must be read before the delete, which puts the cursor on another bill.
    const QString bill = drcText(cdsReceive, u"F_ID"_s);
    cdsReceive.Delete();
    cdsReceive.MergeChangeLog();
    // Lines of a bill that is no longer listed must not be moved by the split.
    cdsConsumeTemp.First();
    // Delete brings the following line under the cursor, so Next is called only when nothing was
    // deleted; calling it in both cases would skip a line. cdsConsume keeps its rows, but a split
    // starts from the ids in the pick list.
    while (!cdsConsumeTemp.Eof()) {
        if (drcText(cdsConsumeTemp, u"F_RECEIVEID"_s) == bill)
            cdsConsumeTemp.Delete();
        else
            cdsConsumeTemp.Next();
    }
    cdsConsumeTemp.MergeChangeLog();
}

// An id that is not in the pick list is ignored. The cursor ends on the line found, so this must
// not be called while walking cdsConsumeTemp.
void TDisconnectReceiveLogic::SetChosen(const QString& aConsumeID, bool aChosen)
{
    if (!cdsConsumeTemp.Locate(u"F_ID"_s, OleVariant(aConsumeID)))
        return;
    cdsConsumeTemp.Edit();
    cdsConsumeTemp.FieldByName(u"F_FLAG"_s)->SetAsInteger(aChosen ? 1 : 0);
    cdsConsumeTemp.Post();
}

// Stops at the first refusal and returns its text with the field to go to; an empty text means the
// split may go on. It can change the new bill: an open edit is posted and a refused hand tag is
// removed.
TDisconnectRefusal TDisconnectReceiveLogic::CheckDisconnect()
{
    if (!cdsReceive.Active() || cdsReceive.IsEmpty())
        return {u"没有接待信息"_s, TDisconnectRefusal::Value};
    if (!cdsConsume.Active() || cdsConsume.IsEmpty())
        return {u"没有需要转消费项目！"_s, TDisconnectRefusal::Value};
    if (cdsNewReceive.State() == dsEdit || cdsNewReceive.State() == dsInsert)
        cdsNewReceive.Post();
    if (drcText(cdsNewReceive, u"F_ID"_s).trimmed().isEmpty())
        return {u"单号不能为空,请检查!"_s, TDisconnectRefusal::None};
    const QString card = drcText(cdsReceive, u"F_ExpenseCardID"_s);
    // Applies in VOD mode to a bill that carries a card, and only while a check is installed. The
    // check returning true lets the split continue.
    if (gShopWorkerQueueParameter.IsUseVODMode && !card.isEmpty() && ExpenseCardCheck() &&
        !ExpenseCardCheck()(card))
        return {u"非招待卡不能拆单,请检查!"_s, TDisconnectRefusal::None};
    const QString tag = drcText(cdsNewReceive, u"F_HANDBRANDID"_s);
    if (!tag.isEmpty()) {
        // This test comes before the server is asked about the tag, and a refusal here leaves the
        // tag in the field.
        if (!IsHandBrandActivated(tag))
            return {u"手牌 未发牌！"_s, TDisconnectRefusal::HandBrand};
        QString message;
        if (!THandBrandRuleClient().CheckHandBrand(FCurShopID, drcText(cdsNewReceive, u"F_ID"_s),
                                                   tag, message)) {
            // A tag the server refuses is taken off the new bill, so confirming again cannot send
            // it along.
            cdsNewReceive.Edit();
            cdsNewReceive.FieldByName(u"F_HANDBRANDID"_s)->Clear();
            cdsNewReceive.Post();
            return {message.isEmpty() ? u"手牌 未发牌！"_s : message,
                    TDisconnectRefusal::HandBrand};
        }
    }
    return {};
}

// Widens the ticks by one step. With a parent P and its add-ons A and B, ticking B also ticks P
// but not A, while ticking P also ticks A, the first add-on found, but not B.
void TDisconnectReceiveLogic::ExpandAddOnSelection()
{
    struct Line
    {
        QString id;
        QString parent;
        bool chosen;
    };
    // The choice as it was before widening it, so that a widened line widens nothing.
    QList<Line> lines;
    QHash<QString, bool> chosen;
    for (cdsConsumeTemp.First(); !cdsConsumeTemp.Eof(); cdsConsumeTemp.Next())
        chosen.insert(drcText(cdsConsumeTemp, u"F_ID"_s),
                      cdsConsumeTemp.FieldByName(u"F_FLAG"_s)->AsInteger() == 1);
    {
        TClientDataSet walk;
        // The parent id is not in the pick list, so the relations come from cdsConsume, read
        // through a separate cursor. A line missing from the pick list counts as not chosen.
        walk.CloneCursor(&cdsConsume, true);
        for (walk.First(); !walk.Eof(); walk.Next()) {
            const QString id = drcText(walk, u"F_ID"_s);
            lines << Line{id, drcText(walk, u"F_GOODSPLUSPARENTID"_s), chosen.value(id)};
        }
    }
    // A set, because two ticked add-ons of one parent ask for the same line.
    QSet<QString> widen;
    for (const Line& l : lines) {
        if (!l.chosen)
            continue;
        if (!l.parent.isEmpty())
            widen.insert(l.parent);
        for (const Line& child : lines) {
            if (child.parent == l.id) {
                widen.insert(child.id);
                break;
            }
        }
    }
    for (const QString& id : widen) {
        // The second test leaves out ids that are not in the pick list, such as a parent whose
        // bill was taken off the list. Lines already ticked need no edit.
        if (!chosen.value(id) && chosen.contains(id))
            SetChosen(id, true);
    }
}

// Works in a fixed order: widen the ticks, draw the bill number, log and move the lines, save
// once, then do the follow-up work. Up to and including the save a failure means no split. After
// it the split stands, and failures are logged or passed on as warnings.
TDisconnectResult TDisconnectReceiveLogic::DoDisconnectReceive()
{
    TDisconnectResult result;
    ExpandAddOnSelection();
    QStringList moving;
    // Collects the ids before anything is edited. A ticked line with a nonzero F_ISPRIOR stays on
    // its bill; if no other line is ticked, the outcome keeps its default NothingChosen.
    for (cdsConsumeTemp.First(); !cdsConsumeTemp.Eof(); cdsConsumeTemp.Next()) {
        if (cdsConsumeTemp.FieldByName(u"F_FLAG"_s)->AsInteger() == 1 &&
            cdsConsumeTemp.FieldByName(u"F_ISPRIOR"_s)->AsInteger() == 0)
            moving << drcText(cdsConsumeTemp, u"F_ID"_s);
    }
    if (moving.isEmpty()) {
        result.message = u"请选则拆单的项目！"_s;
        return result;
    }
    // The new bill's number is taken only once: a failed save keeps it for the retry.
    if (cdsNewReceive.UpdateStatus() == usInserted &&
        drcText(cdsNewReceive, u"F_ID"_s) == kDrcNewBill) {
        const QString id = GetNewShopStringID(T_RECEIVE);
        cdsNewReceive.Edit();
        cdsNewReceive.FieldByName(u"F_ID"_s)->SetAsString(id);
        cdsNewReceive.Post();
    }
    const QString newID = drcText(cdsNewReceive, u"F_ID"_s);
    result.newReceiveID = newID;

    TClientDataSet* changeLog = CdsDataSet(&TCdsDSSM::cdsConsumeChangeLog);
    TClientDataSet ownLog;
    if (!changeLog)
        changeLog = &ownLog;
    // A log set with known columns is created locally. Without them the layout is fetched from the
    // server with a query for '-1'.
    if (!changeLog->Active() && changeLog->FieldCount() > 0)
        changeLog->CreateDataSet();
    else if (!changeLog->Active())
        changeLog->SetData(TConsumeRuleClient().GetConsumeChangeLog(u"'-1'"_s, u"1900-01-01"_s,
                                                                    u"1900-01-01"_s));
    // The set may be shared and hold rows from before. Emptying and merging it leaves no pending
    // changes, so its delta will contain this split's rows alone.
    changeLog->EmptyDataSet();
    changeLog->MergeChangeLog();

    QStringList rooms;
    QStringList tags;
    for (const QString& lineID : moving) {
        if (!cdsConsume.Locate(u"F_ID"_s, OleVariant(lineID)))
            continue;
        // Must be read before the line is rewritten below: the log row, the room and the tag all
        // depend on the bill the line came from.
        const QString bill = drcText(cdsConsume, u"F_RECEIVEID"_s);
        changeLog->Append();
        changeLog->FieldByName(u"F_SHOPID"_s)->SetAsString(gShopID);
        changeLog->FieldByName(u"F_DATETIME"_s)->SetAsDateTime(Clock::now());
        changeLog->FieldByName(u"F_CONSUMEID"_s)->SetAsString(lineID);
        changeLog->FieldByName(u"F_OLDRECEIVEID"_s)->SetAsString(bill);
        changeLog->FieldByName(u"F_NEWRECEIVEID"_s)->SetAsString(newID);
        changeLog->FieldByName(u"F_TYPE"_s)->SetAsString(u"拆单"_s);
        changeLog->FieldByName(u"F_USERNAME"_s)->SetAsString(gUserName);
        changeLog->Post();
        const QString room = drcLookup(cdsReceive, u"F_ID"_s, bill, u"F_ROOMID"_s);
        const QString tag = drcLookup(cdsReceive, u"F_ID"_s, bill, u"F_HANDBRANDID"_s);
        // Several lines often share a bill, so each room and tag is noted once for updateStates.
        if (!room.isEmpty() && !rooms.contains(room))
            rooms << room;
        if (!tag.isEmpty() && !tags.contains(tag))
            tags << tag;
        cdsConsume.Edit();
        cdsConsume.FieldByName(u"F_RECEIVEID"_s)->SetAsString(newID);
        cdsConsume.Post();
        // The technician rows of the line are collected first and edited afterwards, so that
        // posting cannot disturb the scan.
        QStringList workers;
        for (cdsConsumeWorker.First(); !cdsConsumeWorker.Eof(); cdsConsumeWorker.Next()) {
            if (drcText(cdsConsumeWorker, u"F_CONSUMEID"_s) == lineID)
                workers << drcText(cdsConsumeWorker, u"F_ID"_s);
        }
        for (const QString& w : workers) {
            if (!cdsConsumeWorker.Locate(u"F_ID"_s, OleVariant(w)))
                continue;
            cdsConsumeWorker.Edit();
            cdsConsumeWorker.FieldByName(u"F_RECEIVEID"_s)->SetAsString(newID);
            cdsConsumeWorker.Post();
        }
    }
    const OleVariant consumeDelta = drcDelta(cdsConsume);
    const OleVariant workerDelta = drcDelta(cdsConsumeWorker);
    const OleVariant receiveDelta = drcDelta(cdsNewReceive);
    // A save needs the new bill and at least one moved row. A bill without lines, or lines
    // pointing to a bill that is not sent, is not saved.
    if ((consumeDelta.isNull() && workerDelta.isNull()) || receiveDelta.isNull()) {
        result.outcome = TDisconnectResult::NothingChanged;
        result.message = u"没有需要操作信息！ 将退出此次操作。"_s;
        return result;
    }
    // Packs bill, lines and technician rows into one change set for one Save call. The empty
    // arguments are the parts a split does not touch.
    const OleVariant changeSet = TGetSaveAllRule::GetConsume(
        consumeDelta, workerDelta, {}, {}, receiveDelta, {}, {}, {}, {}, {}, {}, {}, {});
    int errors = 0;
    QString serverMessage;
    // The lines go back to their bills when the save fails, so that a line unticked for
    // the retry does not travel with it; the new bill keeps its number for the retry.
    const auto undoMoves = [&] {
        cdsConsume.CancelUpdates();
        cdsConsumeWorker.CancelUpdates();
        changeLog->CancelUpdates();
    };
    try {
        TConsumeRuleClient().Save(changeSet, errors, serverMessage, true);
    } catch (...) {
        // An exception gets the same undo as a reported error and then goes on to the caller, so
        // no result is returned in that case.
        undoMoves();
        throw;
    }
    if (errors != 0) {
        undoMoves();
        result.outcome = TDisconnectResult::SaveFailed;
        result.message = u"拆单失败请检查！"_s + serverMessage;
        return result;
    }
    // Stored: the new bill is no longer pending, so nothing that follows can save it twice.
    result.outcome = TDisconnectResult::Done;
    // Copies taken while the changes are still pending. The merge below turns them into plain
    // data, and the journal further down is given the state before that.
    const OleVariant newReceiveBefore = cdsNewReceive.Data();
    const OleVariant consumeBefore = cdsConsume.Data();
    const OleVariant workerBefore = cdsConsumeWorker.Data();
    for (TClientDataSet* ds : {&cdsConsume, &cdsConsumeWorker, &cdsNewReceive})
        ds->MergeChangeLog();
    QStringList warnings;
    // Runs a step that comes after the stored split. An exception is logged and kept as a warning,
    // because reporting a failure now would invite a second split of the same lines.
    const auto afterSave = [&warnings](const QString& aPrefix, const std::function<void()>& aStep) {
        try {
            aStep();
        } catch (const std::exception& e) {
            LogError(aPrefix + exceptionMessage(e));
            warnings << aPrefix + exceptionMessage(e);
        }
    };
    if (changeLog->RecordCount() > 0) {
        const QString failed = u"拆单明细记录保存失败:"_s;
        afterSave(failed, [&] {
            // The log rows get their ids only here, so a split that was not saved uses none up.
            FillNewAutoIDsByShop(*changeLog, T_CONSUMECHANGELOG, 2, gShopID);
            int logErrors = 0;
            QString logMessage;
            TConsumeRuleClient().SaveConsumeChangeLog(changeLog->Delta(), logErrors, logMessage);
            if (logErrors != 0)
                warnings << failed + logMessage;
            else
                changeLog->MergeChangeLog();
        });
    }
    if (gSystemParameter.IsDataUpLoad) {
        // A journal that cannot be sent keeps its rows for its next commit and does not
        // turn the split into a failure.
        try {
            TKivLogAnalysis log;
            log.SetOperating(u"【拆单操作】"_s);
            log.SetcdsReceive(newReceiveBefore);
            log.SetcdsConsume(consumeBefore);
            log.SetcdsConsumeWorker(workerBefore);
            log.AnalyseLog(changeSet, {u"T_RECEIVE"_s, u"T_CONSUME"_s, u"T_CONSUMEWORKER"_s});
        } catch (const std::exception& e) {
            LogError(u"拆单日志上传失败:"_s + exceptionMessage(e));
        }
    }
    // Comes after the save and the log, with the rooms and tags noted during the move. The empty
    // prefix leaves the bare error text as the warning.
    afterSave(QString(), [&] { updateStates(rooms, tags); });
    // Warnings do not change the outcome, which stays Done; they travel separately in logMessage,
    // one per line.
    result.logMessage = warnings.join(u'\r');
    result.message = u"拆单操作成功!"_s;
    return result;
}

// Refreshes the rooms and tags the lines came from, then those of the new bill if they were not
// among them. With source rooms R1 and R2, a new bill in R2 needs no further call, while one in R3
// gets its own.
void TDisconnectReceiveLogic::updateStates(const QStringList& aRooms,
                                           const QStringList& aHandBrands)
{
    TRoomRuleClient room;
    auto roomState = [&room](const QString& aList) {
        // The other stations and the smart room service are told only when the server reports the
        // update as done.
        if (room.UpdateStateByID(aList, false)) {
            TReceiveRuleClient().AsyncNotifyGenerateRoom(gShopID);
            TKivService::SendUpdateRoomStateToSmart(aList);
        }
    };
    if (!aRooms.isEmpty())
        roomState(drcQuoted(aRooms));
    if (!aHandBrands.isEmpty())
        THandBrandRuleClient().UpdateStateByID(drcQuoted(aHandBrands));
    const QString newRoom = drcText(cdsNewReceive, u"F_ROOMID"_s);
    if (!newRoom.isEmpty() && !aRooms.contains(newRoom))
        roomState(drcQuoted({newRoom}));
    const QString newTag = drcText(cdsNewReceive, u"F_HANDBRANDID"_s);
    if (!newTag.isEmpty() && !aHandBrands.contains(newTag))
        THandBrandRuleClient().UpdateStateByID(drcQuoted({newTag}));
}

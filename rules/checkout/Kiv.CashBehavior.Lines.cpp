// Adding, changing and deleting the lines of the open bill.

#include "Kiv.CashBehavior.h"

#include "Kiv.CashBehavior.Calc.Rows.h"

#include "AppInfo.h"
#include "DataSetRoutines.h"
#include "DateTime.h"
#include "Log4Kiv.h"
#include "MoneyRounding.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "RuleTalk.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/ClientDataSet.h"

#include <utility>

using namespace Qt::StringLiterals;
using namespace calcrows;

namespace {

// Both hooks are shared by all callers in the process and start out empty. Without the first, a
// request for temporary authorization is refused; without the second, a new line goes to the
// current receive without asking.
TCashBehavior::TTempAuthorization gTempAuthorization;
TCashBehavior::TChooseReceive gChooseReceive;

// Sets a field the layout may lack; an empty text clears it.
void setText(TClientDataSet& ds, QStringView f, const QString& v)
{
    if (TField* field = ds.FindField(f)) {
        if (v.isEmpty())
            field->Clear();
        else
            field->SetAsString(v);
    }
}
void setMoney(TClientDataSet& ds, QStringView f, Currency v)
{
    if (TField* field = ds.FindField(f))
        field->SetAsCurrency(v);
}
void setInt(TClientDataSet& ds, QStringView f, int v)
{
    if (TField* field = ds.FindField(f))
        field->SetAsInteger(v);
}
void setNull(TClientDataSet& ds, QStringView f)
{
    if (TField* field = ds.FindField(f))
        field->Clear();
}

// The shared list's current row on a cursor of its own.
bool currentRowOf(TClientDataSet& aSource, TClientDataSet& oRow)
{
    // A record number is a position within the filtered and sorted view, so the clone takes over
    // the source's settings instead of resetting them. On a reset clone, record 3 of a filtered
    // list could be another item. An empty view returns false.
    const int rec = aSource.RecNo();
    oRow.CloneCursor(&aSource, false, false);
    if (oRow.IsEmpty())
        return false;
    if (rec >= 1 && rec <= oRow.RecordCount())
        oRow.SetRecNo(rec);
    return true;
}

// The whole minutes the bill's hand tag has been in use exceed HandBrandOverTimeOut: the
// cashier decides whether the guest gets more items.
bool handBrandOverTimeAccepted(TClientDataSet& aReceive)
{
    const TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
    if (!shop.IsHandBrandOverTimeAwoke || shop.HandBrandOverTimeOut <= 0)
        return true;
    // A bill not saved yet, without a hand tag or without a start time has no usage to measure and
    // passes without a question.
    if (crStr(aReceive, u"F_HANDBRANDID").isEmpty() || aReceive.UpdateStatus() == usInserted ||
        !crIsSet(aReceive, u"F_DATETIME"))
        return true;
    // Seconds are cut to whole minutes: with a limit of 90, a use of 90 min 59 s still passes and
    // 91 minutes ask. The message then shows the limit as 1.5 hours.
    const qint64 minutes =
        crWhen(aReceive, u"F_DATETIME").toDateTime().secsTo(Clock::now().toDateTime()) / 60;
    if (minutes <= shop.HandBrandOverTimeOut)
        return true;
    const QString hours = (Currency(shop.HandBrandOverTimeOut) / Currency(60)).toString();
    return ruleAsk(u"【手牌:"_s + receiveHandBrandShowID(aReceive, aReceive) +
                       u"】使用时间已经超过"_s + hours + u"小时"_s + u"\r"_s +
                       u"是否继续添加项目？"_s,
                   RuleDefault::No, RuleTone::Warning);
}

// The room of the receive, on a cursor of its own; false without one.
bool roomOf(const QString& aRoomID, TClientDataSet& oRoom)
{
    TClientDataSet* rooms = CdsDataSet(&TCdsDSSM::cdsRoom);
    if (aRoomID.isEmpty() || !crOpen(rooms))
        return false;
    oRoom.CloneCursor(rooms, true);
    // When this returns false the clone may stand on some other room, so oRoom must be read only
    // after a true result.
    return oRoom.Locate(u"F_ID"_s, OleVariant(aRoomID));
}

// The sub-category of the line's item: the line's own field, else the goods list's.
QString lineGoodsType1(const TClientDataSet& aLine)
{
    if (const QString own = crStr(aLine, u"F_GOODSTYPE1ID"); !own.isEmpty())
        return own;
    TClientDataSet* goods = CdsDataSet(&TCdsDSSM::cdsVGoods);
    if (!crOpen(goods))
        return {};
    const OleVariant v =
        goods->Lookup(u"F_ID"_s, {OleVariant(crStr(aLine, u"F_GOODSID"))}, u"F_GOODSTYPE1ID"_s);
    return v.isNull() ? QString() : v.toString();
}

void setDefault(TClientDataSet& ds, QStringView f, Currency v)
{
    // Only a null field is filled; a value that is already there stays, even a zero.
    if (TField* field = ds.FindField(f); field && field->IsNull())
        field->SetAsCurrency(v);
}

} // namespace

void TCashBehavior::SetTempAuthorization(TTempAuthorization aRequest)
{
    gTempAuthorization = std::move(aRequest);
}

void TCashBehavior::SetChooseReceive(TChooseReceive aChoose)
{
    gChooseReceive = std::move(aChoose);
}

// Installs a handler for the lifetime of the scope and keeps the former one for the destructor to
// put back. Scopes have to end in reverse order of their creation, and a handler set by
// SetTempAuthorization in between is lost when the scope ends.
TCashBehavior::TAuthorizationScope::TAuthorizationScope(TTempAuthorization aRequest)
    : m_previous(std::exchange(gTempAuthorization, std::move(aRequest)))
{
}

TCashBehavior::TAuthorizationScope::~TAuthorizationScope()
{
    gTempAuthorization = std::move(m_previous);
}

bool TCashBehavior::RequestTempAuthorization(int aPopedom, const QString& aFromForm,
                                             const QString& aSummary, bool aShowFailMessage)
{
    // The failure message is shown here only when no handler is installed; otherwise the handler
    // receives the flag and its answer is returned unchanged.
    if (!gTempAuthorization) {
        if (aShowFailMessage)
            ruleTell(u"对不起, 授权失败!"_s);
        return false;
    }
    return gTempAuthorization(aPopedom, aFromForm, aSummary, aShowFailMessage);
}

// Compares the units left on the card with those already on the bill's times lines for the same
// item. Both amounts are cut to whole units, so 3.5 left counts as 3: two used units allow another
// line, three do not. Sale lines of the item are not counted, and an item without a card row
// returns true. The clones leave the current rows of both datasets in place.
bool TCashBehavior::HasRemainingTimes(TClientDataSet& aSource, TClientDataSet& aConsume,
                                      const QString& aGoodsID)
{
    TClientDataSet cards;
    cards.CloneCursor(&aSource, true);
    if (!cards.Locate(u"F_GOODSID"_s, OleVariant(aGoodsID)))
        return true;
    const qint64 remaining = crCur(cards, u"F_AMOUNT").truncated();
    qint64 used = 0;
    if (crOpen(&aConsume)) {
        TClientDataSet lines;
        lines.CloneCursor(&aConsume, true);
        for (lines.First(); !lines.Eof(); lines.Next())
            if (crStr(lines, u"F_GOODSID") == aGoodsID && crNum(lines, u"F_ISTIME") == 1)
                used += crCur(lines, u"F_AMOUNT").truncated();
    }
    return used < remaining;
}

// Adds a line to the bill or, with aIsAdd false, puts another item on the current line. It finds
// the item first, then opens the record, fills in the item's data and sums, and posts. Checks that
// can refuse come before Edit or Append, so a refusal leaves no half-filled record. False is
// returned only when the card has too few times left; the other early exits return true although
// nothing was written.
bool TCashBehavior::AppendConsume(bool aGoodsIsSale, const QString& aGoodsID, bool aIsAdd,
                                  bool& oIsEditShowWorker, bool aIsAddClock, bool aIsSelfCall,
                                  const QString& aSatisfyConsumeWorkerId)
{
    oIsEditShowWorker = false;
    LogInfo(u"AppendConsume 开始: "_s + aGoodsID);
    struct TLeave
    {
        // The destructor logs the end on every return path below.
        ~TLeave() { LogInfo(u"AppendConsume 结束"_s); }
    } leave;

    TClientDataSet* receive = ReceiveCds();
    TClientDataSet* consume = ConsumeCds();
    if (!crRows(receive) || crStr(*receive, u"F_ID").isEmpty() || !crOpen(consume))
        return true;
    TClientDataSet* source = CdsDataSet(aGoodsIsSale ? &TCdsDSSM::cdsVGoodsIsSale
                                                     : &TCdsDSSM::cdsVMemberByTime);
    if (!crRows(source))
        return true;

    TClientDataSet item;
    if (!aGoodsIsSale) {
        if (!currentRowOf(*source, item))
            return true;
        if (!HasRemainingTimes(*source, *consume, crStr(item, u"F_GOODSID"))) {
            ruleTell(u"项目["_s + crStr(item, u"F_GOODSNAME") + u"]剩余次数不足"_s);
            return false;
        }
    }
    // For a sale the given id selects the item. For a times line it is only checked against the
    // sale list, and item stays on the card row found above.
    if (!aGoodsID.isEmpty()) {
        TClientDataSet* onSale = CdsDataSet(&TCdsDSSM::cdsVGoodsIsSale);
        TClientDataSet found;
        if (crOpen(onSale))
            found.CloneCursor(onSale, true);
        if (!crOpen(onSale) || !found.Locate(u"F_ID"_s, OleVariant(aGoodsID))) {
            ruleTell(u"您添加的的项目不存在,请检查!"_s);
            return true;
        }
        if (aGoodsIsSale) {
            item.CloneCursor(onSale, true);
            item.Locate(u"F_ID"_s, OleVariant(aGoodsID));
        }
    } else if (aGoodsIsSale && !currentRowOf(*source, item)) {
        return true;
    }

    const TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
    // A change on an empty bill has no line to edit, so it appends one too.
    const bool change = !aIsAdd && !consume->IsEmpty();
    if (change) {
        consume->Edit();
    } else {
        if (aIsAdd && !handBrandOverTimeAccepted(*receive))
            return true;
        // Has to run before F_RECEIVEID is filled, because the line goes to the receive that is
        // current after the choice.
        if (shop.IsManyReceiveAddConsumeChooseReceive && receive->RecordCount() > 1 &&
            gChooseReceive)
            gChooseReceive(*receive);
        consume->Append();
        setInt(*consume, u"F_ISPRIOR", 0);
        setText(*consume, u"F_RECEIVEID", crStr(*receive, u"F_ID"));
        consume->FieldByName(u"F_ENTERDATETIME"_s)->SetAsDateTime(Clock::now());
        const QString type1 = crStr(item, u"F_GOODSTYPE1ID");
        if (aGoodsIsSale && !type1.isEmpty() && IsInCommaList(shop.DefaultTeaType, type1))
            consume->FieldByName(u"F_STARTDATETIME"_s)->SetAsDateTime(Clock::now());
        setText(*consume, u"F_ID", NextTemporaryID());
        if (aIsAddClock)
            setInt(*consume, u"F_ISADDCLOCK", 1);
        setInt(*consume, u"F_ISROOMCOST", 0);
        if (!aSatisfyConsumeWorkerId.isEmpty())
            setText(*consume, u"F_SATISFYCOMSUMEWORKERID", aSatisfyConsumeWorkerId);
        // The commission run reads this field back in lineOf and compares it with each row's
        // worker to recognise the minister's own row.
        const QString minister =
            GetUserArchivesID(CdsDataSet(&TCdsDSSM::cdsWorkerNameList), gUserName, gShopID);
        if (!minister.isEmpty())
            setText(*consume, u"F_MINISTERID", minister);
        // A new line counts one unit at its full price until the cashier says otherwise.
        setDefault(*consume, u"F_AMOUNT", Currency(1));
        for (const char16_t* f : {u"F_REBATE", u"F_CLIENTREBATE", u"F_CLIENTGOODSREBATE",
                                  u"F_PROMOTIONREBATE", u"F_TICKETREBATE", u"F_CHECKOUTREBATE"})
            setDefault(*consume, f, Currency(100));
        for (const char16_t* f : {u"F_ISPRESENT", u"F_ISPROMOTION", u"F_ISTOGO"})
            if (TField* field = consume->FindField(f); field && field->IsNull())
                field->SetAsInteger(0);
    }

    setText(*consume, u"F_USERID", gUserName);
    // Only a new line is stamped, so changing the item keeps the start time. The time matters
    // later: lineOf can leave a line without start and end out of the commission.
    const bool stamp = !shop.IsUseWorkerQueue || (shop.IsForegroundUsingStartTime && aIsSelfCall);
    if (stamp && aIsAdd)
        consume->FieldByName(u"F_STARTDATETIME"_s)->SetAsDateTime(Clock::now());
    if (aGoodsIsSale) {
        setText(*consume, u"F_GOODSID", crStr(item, u"F_ID"));
        setInt(*consume, u"F_ISTIME", 0);
        setNull(*consume, u"F_TIMEMEMBERID");
        setMoney(*consume, u"F_PRICE", crCur(item, u"F_Price"));
    } else {
        // The guest pays nothing for a times line, hence the zero price; the list price goes to
        // F_OLDPRICE below.
        setInt(*consume, u"F_ISTIME", 1);
        setText(*consume, u"F_TIMEMEMBERID", crStr(item, u"F_MEMBERID"));
        setText(*consume, u"F_GOODSID", crStr(item, u"F_GOODSID"));
        setMoney(*consume, u"F_PRICE", Currency());
    }
    setInt(*consume, u"F_CANREBATE", crNum(item, u"F_CanRebate"));
    setMoney(*consume, u"F_OLDPRICE", crCur(item, u"F_PRICE"));
    setText(*consume, u"F_STATE", crStr(item, u"F_State"));
    setInt(*consume, u"F_ISSTORAGE", crNum(item, u"F_ISSTORAGE"));

    const bool isTime = !aGoodsIsSale;
    // Read back from the line after the price is set, so a changed line keeps its own amount and
    // rebate while the price is that of the new item.
    const Currency price = crCur(*consume, u"F_PRICE");
    const Currency amount = crCur(*consume, u"F_AMOUNT", Currency(1));
    const Currency rebate = crCur(*consume, u"F_REBATE", Currency(100));
    const Currency cost = crCur(item, u"F_Cost");
    // The cost is either a sum or a percentage of the price: a sale at 200 with a cost of 15 %
    // stores 30.
    setMoney(*consume, u"F_COST",
             crStr(item, u"F_CostType") == u"元"_s ? cost : price * cost / Currency(100));
    setMoney(*consume, u"F_OLDSUM",
             (isTime ? crCur(*consume, u"F_OLDPRICE") : price) * amount);
    // Two units at 100 with a rebate of 80 give 200 receivable and 160 to collect. A times line
    // gets zero for both, while F_OLDSUM keeps its list value as the commission base.
    const Currency paid = isTime ? Currency() : price;
    setMoney(*consume, u"F_RECEIVABLESUM", paid * amount);
    setMoney(*consume, u"F_GATHERINGSUM",
             RoundMoneyByMode(gSystemParameter.PriceOddmentType,
                              rebate * paid * amount / Currency(100)));
    setMoney(*consume, u"F_TICKETMONEY", Currency());

    TClientDataSet room;
    const bool hasRoom = roomOf(crStr(*receive, u"F_ROOMID"), room);
    if (shop.IsUseVODMode) {
        setText(*consume, u"F_ExpenseCardID", crStr(*receive, u"F_ExpenseCardID"));
        setText(*consume, u"F_ExpenseCardCode", crStr(*receive, u"F_ExpenseCardCode"));
        if (hasRoom)
            setText(*consume, u"F_ROOMAREA", crStr(room, u"F_ROOMAREANAME"));
    } else {
        setText(*consume, u"F_ROOMAREA", gWorkstationName);
        if (hasRoom)
            setText(*consume, u"F_INPUTROOMID", crStr(room, u"F_SHOWID"));
    }
    consume->Post();

    // Runs after Post, when the line already holds the new item and sums. A new line skips it and
    // leaves oIsEditShowWorker false.
    if (!aIsAdd)
        RefreshConsumeWorkerDeducts(oIsEditShowWorker);
    return true;
}

QString TCashBehavior::GoodsName(const QString& aGoodsID)
{
    if (TClientDataSet* goods = CdsDataSet(&TCdsDSSM::cdsVGoods); crOpen(goods)) {
        const OleVariant name = goods->Lookup(u"F_ID"_s, {OleVariant(aGoodsID)}, u"F_NAME"_s);
        if (!name.isNull() && !name.toString().isEmpty())
            return name.toString();
    }
    return GetGoodsNameByID(aGoodsID);
}

// Deletes the current line after up to two permission checks: right 35 for a saved line, then
// right 209 for a line that has started and whose type is not in the spice or tea lists. Either
// can be replaced by a temporary authorization. Then the deletion is recorded, dependent rows are
// cleared and the line itself goes last, as its fields are needed until then.
void TCashBehavior::DeleteConsume()
{
    TClientDataSet* consume = ConsumeCds();
    TClientDataSet* workers = ConsumeWorkerCds();
    TClientDataSet* receive = ReceiveCds();
    if (!crOpen(consume))
        return;
    const auto cancelEdits = [&] {
        for (TClientDataSet* ds : {consume, workers})
            if (ds && (ds->State() == dsEdit || ds->State() == dsInsert))
                ds->Cancel();
    };
    const QString summary = u"接待单:"_s + (crRows(receive) ? crStr(*receive, u"F_ID") : QString()) +
                            u"卡号:"_s + [] {
                                TClientDataSet* client = CdsDataSet(&TCdsDSSM::cdsClient);
                                return crRows(client) ? crStr(*client, u"F_ID") : QString();
                            }();
    // A line inserted since the last save goes without the right.
    const bool saved = !consume->IsEmpty() && !crUnsaved(*consume);
    bool granted = HasRight(35);
    // The handler is asked only for a saved line, so removing one that was just entered does not
    // prompt for right 35.
    if (!granted && saved)
        granted = RequestTempAuthorization(35, u"开单收银"_s, summary, true);
    if (consume->IsEmpty() || (!granted && saved)) {
        cancelEdits();
        return;
    }
    const QString type1 = lineGoodsType1(*consume);
    const TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
    const bool listed = !type1.isEmpty() && (shop.DefaultConsumeSpiceType.contains(type1) ||
                                             shop.DefaultTeaType.contains(type1));
    if (!listed && crIsSet(*consume, u"F_STARTDATETIME") && !HasRight(209) &&
        !RequestTempAuthorization(209, u"开单收银"_s, summary, true))
        return;
    crPost(*consume);

    const QString id = crStr(*consume, u"F_ID");
    // Only a saved line without a F_BACKCONSUMEID is recorded as deleted; one that was never saved
    // leaves no trace here.
    if (saved && crNull(*consume, u"F_BACKCONSUMEID")) {
        if (TClientDataSet* deleted = DeleteConsumeCds(); crOpen(deleted)) {
            QString firstWorker;
            if (crOpen(workers)) {
                TClientDataSet w;
                w.CloneCursor(workers, true);
                if (w.Locate(u"F_CONSUMEID"_s, OleVariant(id)))
                    firstWorker = crStr(w, u"F_WORKERID");
            }
            deleted->Append();
            setText(*deleted, u"F_WORKERID", firstWorker);
            setText(*deleted, u"F_ROOMID", crRows(receive) ? crStr(*receive, u"F_ROOMID") : QString());
            QString name = crStr(*consume, u"F_GoodsName");
            if (name.isEmpty())
                name = GoodsName(crStr(*consume, u"F_GOODSID"));
            // The name is cut to the field's size, so with a size of 20 only the first 20
            // characters are stored.
            if (const TField* f = deleted->FindField(u"F_GOODSNAME"); f && f->Size() > 0)
                name = name.left(f->Size());
            setText(*deleted, u"F_GOODSNAME", name);
            setMoney(*deleted, u"F_AMOUNT", crCur(*consume, u"F_AMOUNT"));
            deleted->Post();
        }
    }
    if (crOpen(workers)) {
        crClearFilter(*workers);
        if (!saved)
            crDeleteWhere(*workers, u"F_CONSUMEID", id);
    }
    if (TClientDataSet* tickets = TicketEditCds(); crOpen(tickets)) {
        // The filter goes first, because ticket rows hidden by it would otherwise escape the
        // deletion.
        crClearFilter(*tickets);
        crDeleteWhere(*tickets, u"F_CONSUMEID", id);
    }
    // Read before the delete, since afterwards the current row is another line. The Locate by id
    // makes sure that the right line is deleted even if the steps above moved the cursor.
    const QString parent = crStr(*consume, u"F_GOODSPLUSPARENTID");
    if (consume->Locate(u"F_ID"_s, OleVariant(id)))
        consume->Delete();
    if (!parent.isEmpty())
        while (consume->Locate(u"F_ID"_s, OleVariant(parent)))
            consume->Delete();
}

/*
 * Builds and maintains one cash bill in memory, on client datasets that are mostly shared through
 * CdsDSSM. SetReceiveID is the entry: it resets the per-bill state, lets LoadReceive empty and
 * refill the datasets, and for an empty id adds a header row through NewReceive. AppendConsume
 * then adds lines through the calculation engine, which reaches the same datasets and counters
 * through what RegisterContext handed it. Because the data is shared, most steps depend on the
 * current row, the filter and the change log that earlier steps left behind. Server reads and
 * writes go through short-lived rule client proxies, and optional Hooks connect the logic to a
 * window.
 */
#include "CashLogic.h"

#include "CashProLogic.h"

#include "AppInfo.h"
#include "DataSetRoutines.h"
#include "DateTime.h"
#include "Kiv.Cash.Behavior.h"
#include "Kiv.CashBehavior.h"
#include "Kiv.Core.JsonDB.h"
#include "Log4Kiv.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "SharedLookups.h"
#include "TorvixClient.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/CdsDSSMUnt.h"
#include "proxies/AwokeCheckoutRuleClient.h"
#include "proxies/ClientRuleClient.h"
#include "proxies/ConsumeRuleClient.h"
#include "proxies/ExpenseCardRuleClient.h"
#include "proxies/GoodsRuleClient.h"
#include "proxies/PayOrderRuleClient.h"
#include "proxies/PromotionRuleClient.h"
#include "proxies/ReceiveRuleClient.h"
#include "proxies/RoomRuleClient.h"
#include "proxies/TicketRuleClient.h"
#include "relay/KivSpeakOption.h"

using namespace Qt::StringLiterals;

namespace {

// Null counts as closed, so the result of cbShared can be passed in untested.
bool cbOpen(const TClientDataSet* aDataSet)
{
    return aDataSet && aDataSet->Active();
}

bool cbRows(const TClientDataSet* aDataSet)
{
    return cbOpen(aDataSet) && !aDataSet->IsEmpty();
}

// A column that does not exist reads as empty text, just like an empty value, so callers cannot
// tell the two apart.
QString cbText(const TClientDataSet& aDataSet, QStringView aField)
{
    const TField* f = aDataSet.FindField(aField);
    return f ? f->AsString() : QString();
}

// Inner quotes are doubled before the outer ones are added: O'Neil becomes 'O''Neil'.
QString cbQuoted(const QString& aText)
{
    QString t = aText;
    t.replace(u'\'', u"''"_s);
    return u'\'' + t + u'\'';
}

// Empty and open again, without a filter and without a change log; a dataset never opened
// takes its catalogue fields.
void cbRecreateEmpty(TClientDataSet* aDataSet)
{
    if (!aDataSet)
        return;
    aDataSet->SetFiltered(false);
    aDataSet->SetFilter(QString());
    if (aDataSet->Active())
        aDataSet->Close();
    aDataSet->CreateDataSet();
}

// The target mirrors the source: a null or closed source closes the target too, so no outdated
// list stays visible.
void cbCopy(TClientDataSet& aTo, const TClientDataSet* aFrom)
{
    if (cbOpen(aFrom))
        aTo.SetData(aFrom->Data());
    else if (aTo.Active())
        aTo.Close();
}

// The member pointer says which shared dataset is wanted, which also lets MergeOtherShopGoods loop
// over a list of them.
TClientDataSet* cbShared(TClientDataSet* TCdsDSSM::*aMember)
{
    return CdsDataSet(aMember);
}

// The controls of a shared dataset wait while it is filled, in every outcome.
class TCashControlsHold
{
public:
    explicit TCashControlsHold(std::initializer_list<TClientDataSet*> aSets) : m_sets(aSets)
    {
        for (TClientDataSet* ds : m_sets)
            if (ds)
                ds->DisableControls();
    }
    // Walks the same stored list as the constructor, null entries skipped, so each disable is
    // matched by one enable, even on an early return or an exception.
    ~TCashControlsHold()
    {
        for (TClientDataSet* ds : m_sets)
            if (ds)
                ds->EnableControls();
    }
    // A copy would enable the controls a second time for a single disable.
    TCashControlsHold(const TCashControlsHold&) = delete;
    TCashControlsHold& operator=(const TCashControlsHold&) = delete;

private:
    std::vector<TClientDataSet*> m_sets;
};

} // namespace

TCashLogic::TCashLogic()
{
    cdsConsumeStop.SetName(u"cdsConsumeStop"_s);
    cdsConsumeWorker.SetName(u"cdsConsumeWorker"_s);
    RegisterContext();
}

// The BeforeDelete handlers that SetReceiveID installs capture this object but sit on shared
// datasets. They are removed here because a later delete would otherwise call into a destroyed
// object.
TCashLogic::~TCashLogic()
{
    if (CdsDSSM) {
        for (TClientDataSet* ds : {CdsDSSM->cdsConsume, CdsDSSM->cdsConsumeWorker})
            if (ds)
                ds->BeforeDelete = nullptr;
    }
    TCashBaseBehavior::ReleaseBill(cbShared(&TCdsDSSM::cdsConsume));
}

// Several entries are addresses of state kept here, not values, so this object must not move or
// vanish while they are registered. It also means that resets such as the clearing of
// FSplitReceiveID in SetReceiveID need no new registration.
void TCashLogic::RegisterContext()
{
    TClientDataSet* consume = cbShared(&TCdsDSSM::cdsConsume);
    TCashBaseBehavior::HoldContext(consume);
    TCashBaseBehavior::SetReceiveCds(cbShared(&TCdsDSSM::cdsReceive));
    TCashBaseBehavior::SetConsumeCds(consume);
    TCashBaseBehavior::SetConsumeAutoIDRef(&consumeAutoID);
    TCashBaseBehavior::SetIsPriorCheckOutRef(&FIsPriorCheckOut);
    TCashBaseBehavior::SetSplitReceiveIDRef(&FSplitReceiveID);
    TCashBaseBehavior::SetTicketEditCds(cbShared(&TCdsDSSM::cdsTicketEdit));
    TCashBaseBehavior::SetTicketCloneCds(cbShared(&TCdsDSSM::cdsTicketClone));
    TCashBaseBehavior::SetWeiXinPayLocalCds(cbShared(&TCdsDSSM::cdsWeiXinPayLocal));
    TCashBaseBehavior::SetPromotionCds(&cdsVPromotion);
    TCashBaseBehavior::SetGoodUnitCds(&cdsVGoodUnit);
    TCashBaseBehavior::SetConsumeWorkerCds(&cdsConsumeWorker);
    TCashBaseBehavior::SetTechHeadShipIDs(
        TCashBaseBehavior::TechHeadShipIDsOf(cbShared(&TCdsDSSM::cdsHeadShip)));
    const TAppInfo settings;
    TCashBaseBehavior::SetDefaultDepotID(settings.DefaultDeportID());
    TCashBaseBehavior::SetIsGoodsType1Sum(settings.IsGoodsType1Sum() == 1);
    TCashBaseBehavior::SetCashFormHandle(quintptr(this));
    TCashBaseBehavior::SetCutoffMode(gShopWorkerQueueParameter.SycCalMode);
    if (CdsDSSM) {
        // The counter restarts with each registration, before its address is handed over. It lives
        // in CdsDSSM, so without that module no reference is set.
        CdsDSSM->ConsumeWorkerAutoID = -10000;
        TCashBaseBehavior::SetConsumeWorkerAutoIDRef(&CdsDSSM->ConsumeWorkerAutoID);
    }
    TCashBaseBehavior::SetDeleteConsumeCds(cbShared(&TCdsDSSM::cdsDeleteConsume));
}

// Switches to another bill; an empty id starts a new one. The per-bill flags are cleared first so
// that nothing of the previous bill carries over, and FReceiveID is set before LoadReceive runs
// because LoadReceive tests it to decide whether to keep its own copy of the technician rows.
void TCashLogic::SetReceiveID(const QString& aReceiveID)
{
    FSplitReceiveID.clear();
    FMicroPayID.clear();
    FPayOrderID.clear();
    FIsPriorCheckOut = false;
    AwokeCheckout.IsAwokeCheckout = false;
    AwokeCheckout.CanCostMoney = Currency();
    AwokeCheckout.Gathering = Currency();
    FReceiveID = aReceiveID;
    // The noted ids belong to one bill, so both lists are emptied before the handlers that fill
    // them are set. With the option off, neither the lists nor the handlers are touched.
    if (gShopWorkerQueueParameter.IsUseDelBusinessDataBackup && CdsDSSM) {
        CdsDSSM->DelBusinessDataConsumeIDs.clear();
        CdsDSSM->DelBusinessDataConsumeWorkerIDs.clear();
        for (TClientDataSet* ds : {CdsDSSM->cdsConsume, CdsDSSM->cdsConsumeWorker})
            if (ds)
                ds->BeforeDelete = [this](TClientDataSet& aRow) { RecordDeletedID(aRow); };
    }
    TClientDataSet* receive = cbShared(&TCdsDSSM::cdsReceive);
    if (!aReceiveID.isEmpty()) {
        LoadReceive(aReceiveID);
        if (cbRows(receive) && cbText(*receive, u"F_SHOPID") != gShopID)
            MergeOtherShopGoods();
    } else {
        // LoadReceive fills this copy only for an existing id, so for a new bill the rows of the
        // previous one must be dropped here.
        if (cdsConsumeWorker.Active())
            cdsConsumeWorker.Close();
        // The order matters: the empty load clears the datasets, NewReceive adds the header row,
        // and only then can AppendConsume work, as it refuses to run without a header row.
        LoadReceive(QString());
        NewReceive();
        const QString start = gSystemParameter.CheckInStartGoods;
        TClientDataSet* onSale = cbShared(&TCdsDSSM::cdsVGoodsIsSale);
        // The configured start item is added only while it is on sale; Lookup gives null for an id
        // that is not in the list.
        if (!start.isEmpty() && cbOpen(onSale) &&
            !onSale->Lookup(u"F_ID"_s, {OleVariant(start)}, u"F_ID"_s).isNull())
            AppendConsume(start, true, QString(), QString(), false, true, false, QString());
        // LoadReceive found no header row and so chose no promotions; they are chosen now by the
        // time NewReceive stamped on the bill.
        if (cbRows(receive))
            choosePromotions(receive->FieldByName(u"F_DATETIME"_s)->AsDateTime());
    }
    TCashCalcBehavior::CalcRoomCharge(QString());
    // Only an existing bill is recalculated, and only when the hook is set and agrees; a new bill
    // skips this even if it already holds the start item.
    if (!aReceiveID.isEmpty() && Hooks.ReCalOnOpen && Hooks.ReCalOnOpen() && !IsModifyWorker) {
        TCashCalcBehavior::CalcConsumeRebate(u"-1"_s);
        TCashCalcBehavior::CalcConsumeSumPrice(u"-1"_s, false);
        bool added = false;
        SaveReceiveAndConsume(false, added, false, QString());
    }
    // Reads the member from the bill's header, so it has to follow the load.
    LoadMemberByTime();
    if (Hooks.RefreshButtons)
        Hooks.RefreshButtons();
}

// Replaces the content of the shared datasets with the given bill. With an empty id they end up
// open but without rows, which is the state NewReceive and DiscardNewReceive build on. Nothing
// happens unless the header, line and technician datasets all exist.
void TCashLogic::LoadReceive(const QString& aReceiveID)
{
    TClientDataSet* receive = cbShared(&TCdsDSSM::cdsReceive);
    TClientDataSet* consume = cbShared(&TCdsDSSM::cdsConsume);
    TClientDataSet* workers = cbShared(&TCdsDSSM::cdsConsumeWorker);
    TClientDataSet* tickets = cbShared(&TCdsDSSM::cdsTicketEdit);
    TClientDataSet* ticketClone = cbShared(&TCdsDSSM::cdsTicketClone);
    TClientDataSet* prepay = cbShared(&TCdsDSSM::cdsReceivePrepay);
    TClientDataSet* client = cbShared(&TCdsDSSM::cdsClient);
    if (!receive || !consume || !workers)
        return;
    // The goods another shop's bill brought in leave the lists of goods on sale again.
    if (!FOtherShopGoods.isEmpty()) {
        TClientDataSet* onSale = cbShared(&TCdsDSSM::cdsVGoodsIsSale);
        TClientDataSet* rules = cbShared(&TCdsDSSM::cdsVGoodsDeductDetailIsSale);
        for (const QString& goods : std::as_const(FOtherShopGoods)) {
            // Locate runs again after each delete, so the loop removes every row of the item and
            // ends when none is left. The goods list is keyed by F_ID, the rules by F_GOODSID.
            if (cbOpen(onSale))
                while (onSale->Locate(u"F_ID"_s, OleVariant(goods)))
                    onSale->Delete();
            if (cbOpen(rules))
                while (rules->Locate(u"F_GOODSID"_s, OleVariant(goods)))
                    rules->Delete();
        }
        FOtherShopGoods.clear();
    }
    // Everything is emptied before anything is fetched, because some datasets are not refilled on
    // each path: the prepayments, for instance, are not read when IsCheckOut is set.
    for (TClientDataSet* ds :
         {receive, consume, workers, tickets, ticketClone, cbShared(&TCdsDSSM::cdsBathAmount),
          cbShared(&TCdsDSSM::cdsOverNightAmount), prepay})
        cbRecreateEmpty(ds);
    if (!aReceiveID.isEmpty()) {
        TCashControlsHold hold({receive, consume, workers});
        if (TClientDataSet* awoke = cbShared(&TCdsDSSM::cdsAwokeCheckout))
            awoke->SetData(TAwokeCheckoutRuleClient().GetAwokeDataByReceiveID(aReceiveID));
        // Each proxy holds a connection of the pool while it lives: one at a time.
        {
            TReceiveRuleClient receives;
            // IsCheckOut picks a different server call for the header, and likewise for the lines
            // and technicians below; all three must follow the same flag to describe the same
            // bill.
            receive->SetData(IsCheckOut ? receives.GetByIDByCheckout(aReceiveID)
                                        : receives.GetByID(aReceiveID));
            if (!IsCheckOut && prepay)
                prepay->SetData(receives.GetReceivePerpayByID(aReceiveID));
            TClientDataSet hang;
            // The call takes quoted ids, so 1024 is sent as '1024'.
            hang.SetData(receives.GetHangReceiveByReceiveID(cbQuoted(aReceiveID)));
            Caption = HangCaption(hang);
        }
        {
            TConsumeRuleClient lines;
            consume->SetData(IsCheckOut ? lines.GetByReceiveIDByCheckOut(aReceiveID)
                                        : lines.GetByReceiveID(aReceiveID));
            cdsConsumeStop.SetData(lines.GetStopConsumeByAutoID(aReceiveID));
            workers->SetData(IsCheckOut ? lines.GetConsumeWorkerByRecieveIDByCheckout(aReceiveID)
                                        : lines.GetConsumeWorkerByRecieveID(aReceiveID));
            // The filter is taken off before the rows are copied to cdsConsumeWorker. The copy is
            // made only once SetReceiveID has set FReceiveID.
            workers->SetFiltered(false);
            if (!FReceiveID.isEmpty())
                cdsConsumeWorker.SetData(workers->Data());
            if (TClientDataSet* bath = cbShared(&TCdsDSSM::cdsBathAmount))
                bath->SetData(lines.GetBathAmount(aReceiveID));
            if (TClientDataSet* night = cbShared(&TCdsDSSM::cdsOverNightAmount))
                night->SetData(lines.GetOverNightAmount(aReceiveID));
        }
        if (tickets) {
            tickets->SetData(TTicketRuleClient().GetByReceiveID(aReceiveID));
            // The clone takes the ticket rows as just loaded, before any later change to
            // cdsTicketEdit.
            if (ticketClone)
                ticketClone->SetData(tickets->Data());
        }
        const QString card = cbRows(receive) ? cbText(*receive, u"F_ExpenseCardID") : QString();
        // The card lookup is used in VOD mode only, and its answer is accepted only if the error
        // code is still 0; otherwise the client dataset stays as it was.
        if (gShopWorkerQueueParameter.IsUseVODMode && !card.isEmpty() && client) {
            int errors = 0;
            const OleVariant member = TExpenseCardRuleClient().GetClientByCardId(card, errors);
            if (errors == 0) {
                client->SetData(member);
                // A special card's holder is no member of the bill.
                TClientDataSet* types = cbShared(&TCdsDSSM::cdsVCardType);
                if (cbRows(client) && cbOpen(types)) {
                    // A card type missing from the list gives null and is treated as an ordinary
                    // card, so the holder stays.
                    const OleVariant special =
                        types->Lookup(u"F_ID"_s, {client->FieldByName(u"F_CARDTYPEID"_s)->Value()},
                                      u"F_IsSpecialCard"_s);
                    if (!special.isNull() && special.toInt() == 1)
                        client->Close();
                }
            }
        }
    } else {
        Caption = PlainCaption();
    }

    if (!cbRows(receive)) {
        // Without a header row there is no member, so the one from the previous bill must not stay
        // open.
        if (client)
            client->Close();
    } else {
        choosePromotions(receive->FieldByName(u"F_DATETIME"_s)->AsDateTime());
        const QString member = cbText(*receive, u"F_CLIENTID");
        // The member named on the bill has the last word: this load replaces whatever the card
        // lookup above put into the client dataset.
        if (!member.isEmpty() && client) {
            if (gShopWorkerQueueParameter.EnableOnlineMemberService) {
                // The online service answers in JSON, which is written into the existing dataset
                // after it is cleared; the local service returns a whole data packet that replaces
                // the content at once.
                ClearCds(client, nullptr);
                TJSONDB::JsonToCDS(QString::fromUtf8(TTorvixClient::GetClientByID(member)),
                                   *client);
            } else {
                client->SetData(TClientRuleClient().GetByID(member));
            }
        }
    }
    for (TClientDataSet* ds :
         {cbShared(&TCdsDSSM::cdsSmartMessage), cbShared(&TCdsDSSM::cdsWorkerQueueLogClone),
          cbShared(&TCdsDSSM::cdsDeleteConsume)})
        cbRecreateEmpty(ds);
    ShowGathering = !IsCheckOut;
}

// Adds the header row in memory only; nothing is sent to the server here. It appends without
// clearing, so the caller empties the dataset first.
void TCashLogic::NewReceive()
{
    TClientDataSet* receive = cbShared(&TCdsDSSM::cdsReceive);
    if (!receive)
        return;
    if (!receive->Active())
        receive->CreateDataSet();
    receive->Append();
    receive->FieldByName(u"F_DATETIME"_s)->SetAsDateTime(Clock::now());
    receive->FieldByName(u"F_USERID"_s)->SetAsString(gUserName);
    if (!gShopID.isEmpty())
        receive->FieldByName(u"F_SHOPID"_s)->SetAsString(gShopID);
    // The preset room and hand tag serve one bill: each is cleared once used, or the next new bill
    // would inherit it.
    if (!aRoomId.isEmpty()) {
        receive->FieldByName(u"F_ROOMID"_s)->SetAsString(aRoomId);
        aRoomId.clear();
    }
    if (!aHandBrandId.isEmpty()) {
        receive->FieldByName(u"F_HANDBRANDID"_s)->SetAsString(aHandBrandId);
        aHandBrandId.clear();
    }
    receive->FieldByName(u"F_AMOUNT"_s)->SetAsInteger(1);
    // FindField returns null for a missing column, so this count is set only where the dataset has
    // it.
    if (TField* persons = receive->FindField(u"F_PersonAmount"))
        persons->SetAsInteger(1);
    receive->FieldByName(u"F_EARNEST"_s)->SetAsCurrency(Currency());
    receive->FieldByName(u"F_MALEAMOUNT"_s)->SetAsInteger(0);
    // Not opened by a swiped card; the checkout's layout requires the flag.
    if (TField* swiped = receive->FindField(u"F_ISSTROKECARD"); swiped && swiped->IsNull())
        swiped->SetAsInteger(0);
    // Each new bill gets this same text as its id, so it does not tell one new bill from another.
    receive->FieldByName(u"F_ID"_s)->SetAsString(u"新增"_s);
    receive->Post();
    // The caller shows the window when this stays true; a window used unseen never shows
    // itself.
    IsShowForm = true;
    // The input hook's answer replaces the default: if it returns false, the caller does not show
    // the window. If either hook is missing, the flag stays true.
    if (Hooks.InputReceiveOnNew && Hooks.InputReceiveOnNew() && Hooks.InputReceive)
        IsShowForm = Hooks.InputReceive(3, QString());
}

// Brings the goods of another shop's bill into the shared lists. The copied ids are remembered in
// FOtherShopGoods, since AppendConsume refuses to sell them and the next LoadReceive takes them
// out again.
void TCashLogic::MergeOtherShopGoods()
{
    TClientDataSet* consume = cbShared(&TCdsDSSM::cdsConsume);
    if (!consume)
        return;
    // A filtered dataset hides rows it already holds from a search, so the filters go before the
    // copying starts.
    for (TClientDataSet* TCdsDSSM::*list :
         {&TCdsDSSM::cdsVGoods, &TCdsDSSM::cdsVGoodsDeductAll, &TCdsDSSM::cdsVGoodsIsSale,
          &TCdsDSSM::cdsVGoodsDeductDetailIsSale})
        if (TClientDataSet* ds = cbShared(list); cbOpen(ds))
            ClearCdsFilter(ds);
    const QStringList copied = TCashProLogic::CopyForeignGoods(*consume);
    for (const QString& goods : copied)
        if (!FOtherShopGoods.contains(goods))
            FOtherShopGoods << goods;
}

bool TCashLogic::HasLines() const
{
    const TClientDataSet* consume = cbShared(&TCdsDSSM::cdsConsume);
    return cbRows(consume);
}

// ChangeCount covers posted changes only, so a row still being edited or inserted is recognised by
// the dataset's state. Only the bill's lines are looked at, not the header or the technicians.
bool TCashLogic::HasUnsavedLines() const
{
    const TClientDataSet* consume = cbShared(&TCdsDSSM::cdsConsume);
    return cbOpen(consume) && (consume->ChangeCount() > 0 || consume->State() == dsEdit ||
                               consume->State() == dsInsert);
}

// True means the caller may go on, not that the bill was saved: declining the question also
// returns true and leaves the changes pending. False comes from a missing right or from the save
// itself.
bool TCashLogic::SettleUnsavedBill()
{
    if (!HasUnsavedLines())
        return true;
    if (MsgBox(u"有数据未保存,现在保存吗？"_s, MB::YESNO | MB::ICONQUESTION) != IDYES)
        return true;
    if (!CheckRightShowMessage(4))
        return false;
    bool added = false;
    return SaveReceiveAndConsume(false, added, false, QString());
}

// Runs before the delete, while the row's id can still be read. The dataset's name decides whether
// the id is noted as a technician row or as a line, so renaming the shared dataset would put ids
// in the wrong list.
void TCashLogic::RecordDeletedID(TClientDataSet& aDataSet)
{
    if (!CdsDSSM)
        return;
    const QString id = cbText(aDataSet, u"F_ID");
    CdsDSSM->NoteDeletedBusinessLine(aDataSet.Name() == u"cdsConsumeWorker"_s, id);
}

// Empties the bill only when BillState reports a new one; any other bill is left untouched. A
// closed header dataset is first opened through an empty load, after which there is no row and
// nothing to discard.
void TCashLogic::DiscardNewReceive()
{
    TClientDataSet* receive = cbShared(&TCdsDSSM::cdsReceive);
    if (!cbOpen(receive))
        LoadReceive(QString());
    if (!cbRows(receive) || BillState(receive) != TCashBillState::NewReceive)
        return;
    TClientDataSet* consume = cbShared(&TCdsDSSM::cdsConsume);
    TClientDataSet* workers = cbShared(&TCdsDSSM::cdsConsumeWorker);
    // The rows go as if they never were: no delete reaches the server, none is noted.
    for (TClientDataSet* ds : {consume, workers}) {
        if (!cbOpen(ds))
            continue;
        // The handler is set aside during the loop and put back afterwards; left in place, it
        // would note each removed row as a deletion.
        const auto handler = ds->BeforeDelete;
        ds->BeforeDelete = nullptr;
        // Under a filter IsEmpty counts visible rows only, so hidden rows would survive the loop.
        ClearCdsFilter(ds);
        while (!ds->IsEmpty()) {
            ds->First();
            ds->Delete();
        }
        // Folding the deletes into the base data empties the change log, so HasUnsavedLines no
        // longer reports them.
        ds->MergeChangeLog();
        ds->BeforeDelete = handler;
    }
    receive->Delete();
    receive->MergeChangeLog();
}

// Returns the F_ID of the line worked on, or an empty string when a check, a declined question or
// the engine stopped it. The checks run first, then the engine adds the line, then technicians are
// filled in, and only then is the price calculated.
QString TCashLogic::AppendConsume(const QString& aGoodsID, bool aIsAdd,
                                  const QString& aFirstWorkerID,
                                  const QString& aFirstWorkerHeadShipID, bool aIsFirstWorkerNamed,
                                  bool aIsSelfCall, bool /*aIsRoomCost*/,
                                  const QString& aSatisfyConsumeWorkerId)
{
    TClientDataSet* receive = cbShared(&TCdsDSSM::cdsReceive);
    TClientDataSet* consume = cbShared(&TCdsDSSM::cdsConsume);
    if (!cbRows(receive) || !cbOpen(consume))
        return {};
    TCashControlsHold hold({receive, consume, cbShared(&TCdsDSSM::cdsVGoodsIsSale),
                            cbShared(&TCdsDSSM::cdsVMemberByTime), cbShared(&TCdsDSSM::cdsClient),
                            cbShared(&TCdsDSSM::cdsVGoods)});
    const TCashPage page = Hooks.ActivePage ? Hooks.ActivePage() : TCashPage::Goods;
    // A given id counts as a sale item on whichever page is active. Without an id, the Goods page
    // takes the hook's current item, while another page leaves the id empty and fromSale false.
    const bool fromSale = page == TCashPage::Goods || !aGoodsID.isEmpty();
    QString goods = aGoodsID;
    if (goods.isEmpty() && fromSale && Hooks.CurrentGoodsID)
        goods = Hooks.CurrentGoodsID();
    // Another shop's goods came in for the lines' names and technicians only.
    if (!goods.isEmpty() && FOtherShopGoods.contains(goods)) {
        MsgBox(u"您添加的的项目不存在,请检查!"_s, MB::ICONINFORMATION);
        return {};
    }
    if (gShopWorkerQueueParameter.IsUseVODMode) {
        QString checked = goods;
        // With no item id, the package check uses the item of the current row in the member's
        // by-time list.
        if (checked.isEmpty()) {
            TClientDataSet* times = cbShared(&TCdsDSSM::cdsVMemberByTime);
            if (cbRows(times))
                checked = cbText(*times, u"F_GOODSID");
        }
        TClientDataSet* all = cbShared(&TCdsDSSM::cdsVGoods);
        const OleVariant package =
            cbOpen(all) ? all->Lookup(u"F_ID"_s, {OleVariant(checked)}, u"F_ISPACKAGE"_s)
                        : OleVariant();
        if (!package.isNull() && package.toInt() == 1) {
            MsgBox(u"开单界面不能直接购买套票"_s, MB::ICONINFORMATION);
            return {};
        }
    }
    if (!checkAppendLocks())
        return {};
    // The next temporary id is noted before the engine runs; comparing it afterwards shows whether
    // an add really produced a line, even though the call returned true.
    const QString before = TCashBaseBehavior::PeekTemporaryID();
    bool editShowWorker = false;
    if (!TCashBehavior::AppendConsume(fromSale, goods, aIsAdd, editShowWorker, FIsSeries,
                                      aIsSelfCall, aSatisfyConsumeWorkerId))
        return {};
    // Nothing was added when the running id did not move (an unknown item, a declined
    // hand-tag warning).
    if (aIsAdd && TCashBaseBehavior::PeekTemporaryID() == before)
        return {};
    // The id is kept now because the technician steps below may move the dataset to another row.
    const QString line = cbText(*consume, u"F_ID");
    if (!aFirstWorkerID.isEmpty())
        fillFirstWorker(line, aFirstWorkerID, aFirstWorkerHeadShipID, aIsFirstWorkerNamed);
    // A technician is asked for after a self-called add or when the engine requests it, but not
    // during a series. If users are tied to employees, the signed-in user's own record is filled
    // in before the dialog hook runs.
    if (((aIsSelfCall && aIsAdd) || editShowWorker) && !FIsSeries) {
        if (gShopWorkerQueueParameter.IsUseEmployeeWithUser) {
            const QString own =
                GetUserArchivesID(cbShared(&TCdsDSSM::cdsWorkerNameList), gUserName, gShopID);
            if (!own.isEmpty())
                fillFirstWorker(line, own, QString(), false);
        }
        if (Hooks.ShowInputWorker)
            Hooks.ShowInputWorker();
    }
    // Goes back to the line first, so rebate and sum are calculated only if it still exists after
    // the technician steps.
    if (consume->Locate(u"F_ID"_s, OleVariant(line))) {
        TCashCalcBehavior::CalcConsumeRebate(line);
        TCashCalcBehavior::CalcConsumeSumPrice(line, false);
    }
    if (Hooks.IsShowing && Hooks.IsShowing() && Hooks.FocusEntry)
        Hooks.FocusEntry();
    return line;
}

// Asks the questions that must be confirmed before a line may be added. It reads the header row
// without testing it, so it may be called only once AppendConsume has checked that there is one.
bool TCashLogic::checkAppendLocks()
{
    const TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
    TClientDataSet* receive = cbShared(&TCdsDSSM::cdsReceive);
    const QString tag = cbText(*receive, u"F_HANDBRANDID");
    // The server is asked only if the option is on and the bill has a tag; the conditions are
    // tested from left to right.
    const bool tagLocked = shop.IsHandbrandLocking && !tag.isEmpty() &&
                           TReceiveRuleClient().GetHandBrandLockingState(tag);
    int state = -1;
    bool recentOver = false;
    if (shop.IsRecieveTimingMoneyOutnumberLocking) {
        const TField* f = receive->FindField(u"F_RecieveLockingState");
        // A missing or null state counts as 0, and only 0 leads to the check of recent spending.
        // With the option off, the state stays -1.
        state = f && !f->IsNull() ? f->AsInteger() : 0;
        if (state == 0) {
            TClientDataSet lines;
            // A cloned cursor reads the same rows with its own position, so the scan does not move
            // the current line of the shared dataset.
            lines.CloneCursor(cbShared(&TCdsDSSM::cdsConsume), true);
            recentOver = IsRecentConsumeOver(&lines, cbText(*receive, u"F_ID"),
                                             shop.RecieveTimingMoneyOutnumberLockingMoney,
                                             shop.RecieveTimingMoneyOutnumberLockingTime);
        }
    }
    const QList<TCashAppendLock> asks = AppendLocks(
        tagLocked, shop.IsRecieveTimingMoneyOutnumberLocking, state, recentOver, HasRight(270));
    // Each question needs a yes, and No is the preselected button. With two questions, a no to the
    // first ends the check and the second is never shown; a yes may still be stopped by a refused
    // authorization.
    for (const TCashAppendLock& ask : asks) {
        if (MsgBox(ask.Question, MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
            return false;
        if (ask.NeedAuthorization &&
            !TCashBehavior::RequestTempAuthorization(
                270, u"开单收银"_s, u"接待单号:"_s + cbText(*receive, u"F_ID"), true))
            return false;
    }
    return true;
}

// The hook has priority, and its true result means the technician is already entered. Otherwise
// the line is located first, since the engine is given its item from the current row.
void TCashLogic::fillFirstWorker(const QString& aLine, const QString& aWorkerID,
                                 const QString& aHeadShipID, bool aNamed)
{
    if (Hooks.FillFirstWorker && Hooks.FillFirstWorker(aWorkerID, aHeadShipID, aNamed))
        return;
    // Without the worker dialog the engine writes the technician row by the item's
    // commission rule for the headship.
    TClientDataSet* receive = cbShared(&TCdsDSSM::cdsReceive);
    TClientDataSet* consume = cbShared(&TCdsDSSM::cdsConsume);
    TClientDataSet* workers = cbShared(&TCdsDSSM::cdsConsumeWorker);
    if (!cbRows(consume) || !cbOpen(workers) || !consume->Locate(u"F_ID"_s, OleVariant(aLine)))
        return;
    TCashBehavior::AppendConsumeWorker(cbText(*receive, u"F_ID"), cbText(*consume, u"F_GOODSID"),
                                       aWorkerID, aHeadShipID, aLine, QString(), QString(),
                                       *consume, *workers, aNamed, false);
    // The engine works on the same dataset, so the cursor is set back to the line for the caller.
    consume->Locate(u"F_ID"_s, OleVariant(aLine));
}

void TCashLogic::LoadGoodUnits()
{
    TGoodsRuleClient goods;
    cdsVGoodUnit.SetData(goods.GetVAllGoodUnit(gShopID, false));
    if (TClientDataSet* details = cbShared(&TCdsDSSM::cdsVGoodsDetail))
        details->SetData(goods.GetVDetailAll(false));
}

void TCashLogic::LoadLookupLists()
{
    if (BaseDSSM) {
        cbCopy(cdsRoomType, BaseDSSM->cdsT_ROOMTYPE);
        cbCopy(cdsCHECKOUTTYPE, BaseDSSM->cdsT_CHECKOUTTYPE);
    }
}

// The values are copied, so a later change of the shop parameters reaches gSpeakOption only when
// this runs again.
void TCashLogic::LoadCashOptions()
{
    FIsCheckOutByHandbrand = gShopWorkerQueueParameter.IsUseHandbrand != 0;
    gSpeakOption.IsBroadCastByAddClock = gShopWorkerQueueParameter.IsBroadCastByAddClock;
    gSpeakOption.DefaultQueueGoodsId = gShopWorkerQueueParameter.DefaultQueueGoodsId;
    gSpeakOption.ValidateDefaultUserID = u"澜穹盒1"_s;
}

void TCashLogic::LoadWorkerList()
{
    // The setting chooses between two source lists; if the chosen one is closed, the local list is
    // closed as well.
    cbCopy(cdsWorker, cbShared(gSystemParameter.IsInputAllWorker ? &TCdsDSSM::cdsWorker
                                                                 : &TCdsDSSM::cdsWorkerNatural));
    // Sorting is applied only if the loaded data has the index column.
    if (cdsWorker.Active() && cdsWorker.FindField(u"F_INDEX"))
        cdsWorker.SetIndexFieldNames(u"F_INDEX"_s);
}

// Chooses by the current time at first; opening a bill chooses again by that bill's own time.
void TCashLogic::LoadPromotions()
{
    if (TClientDataSet* shop = cbShared(&TCdsDSSM::cdsVPromotion))
        shop->SetData(TPromotionRuleClient().GetByShopID(gShopID));
    choosePromotions(Clock::now());
}

void TCashLogic::choosePromotions(const TDateTime& aAt)
{
    // Before the shop's promotions are read there is nothing to choose from.
    if (cbOpen(cbShared(&TCdsDSSM::cdsVPromotion)))
        TCashCalcBehavior::GetPromotion(aAt);
}

void TCashLogic::LoadMemberByTime()
{
    TClientDataSet* times = cbShared(&TCdsDSSM::cdsVMemberByTime);
    TClientDataSet* receive = cbShared(&TCdsDSSM::cdsReceive);
    if (!times)
        return;
    const QString member = cbRows(receive) ? cbText(*receive, u"F_CLIENTID") : QString();
    // Without a member the list is cleared but stays open, so the previous member's entries cannot
    // be picked for this bill.
    if (member.isEmpty()) {
        if (times->Active())
            ClearCds(times, nullptr);
        return;
    }
    times->SetData(TClientRuleClient().GetVMemberByTimeByID(member));
}

void TCashLogic::NotifyRoomsChanged()
{
    TRoomRuleClient().AsyncNotifyGenerateRoom(gShopID);
}

bool TCashLogic::IsExpenseCard(const QString& aCardID)
{
    // The proxy is a temporary, so its pool connection is given back at the end of the statement;
    // the other single-call methods here work the same way.
    return TExpenseCardRuleClient().CheckIsExpenseCardByCardId(aCardID);
}

OleVariant TCashLogic::PackageTickets(const QString& aClientID)
{
    return TTicketRuleClient().GetLocalClientPackageTicket(aClientID);
}

// The ids must arrive already quoted, as cbQuoted does for a single id.
OleVariant TCashLogic::HangReceives(const QString& aQuotedReceiveIDs)
{
    return TReceiveRuleClient().GetHangReceiveByReceiveID(aQuotedReceiveIDs);
}

// Only passes the changes on and reports through the two output arguments; no dataset is touched
// here, so the change log remains the caller's concern.
void TCashLogic::SaveConsume(const OleVariant& aDelta, int& oErrors, QString& oMessage)
{
    TConsumeRuleClient().SaveConsume(aDelta, oErrors, oMessage);
}

OleVariant TCashLogic::PayOrder(const QString& aPayOrderID)
{
    return TPayOrderRuleClient().GetPayOrderDataByPayOrderId(aPayOrderID);
}

// One proxy, and so one connection, serves the whole list. Each bill gets its own surcharge
// notice, followed by a single room notice for the shop, which is sent even if the list is empty.
void TCashLogic::NotifyReceivesSaved(const QStringList& aReceiveIDs)
{
    TConsumeRuleClient notices;
    for (const QString& id : aReceiveIDs)
        notices.AsyncNotifyGenerateSurcharge(u"T_RECEIVE"_s, id);
    notices.AsyncNotifyGenerateRoom(gShopID);
}

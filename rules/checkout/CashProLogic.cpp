/*
 * Holds one cashier bill in client datasets (header, lines, technician rows, stop records) and
 * carries it from loading or creation through editing to storing. The constructor lends these
 * datasets to the static pricing engine, so the engine and this class work on the same rows.
 * Loading and creating both end by taking a baseline, against which later steps find a changed
 * room, hand tag or person count and technicians taken off. StoreBill drives the save: it checks
 * the bill, adds room charges for a checkout, collects what changed, stores, and then sends stop
 * records and announcements. A completed save takes a new baseline.
 */
#include "CashProLogic.h"

#include "AppInfo.h"
#include "DataSetRoutines.h"
#include "DateTime.h"
#include "Exception.h"
#include "Kiv.Async.BackgroundWorker.h"
#include "Kiv.Cash.Behavior.h"
#include "Kiv.CashBehavior.h"
#include "Log4Kiv.h"
#include "ParameterRecord.h"
#include "SharedLookups.h"
#include "WorkerQueueStatisticsRule.h"
#include "catalogue/CatalogueDataSets.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/CdsDSSMUnt.h"
#include "proxies/ConsumeRuleClient.h"
#include "proxies/ReceiveRuleClient.h"
#include "proxies/RoomRuleClient.h"
#include "relay/KivServiceDefineUnt.h"
#include "relay/KivSpeakOption.h"

#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// A look-up of "-1" finds nothing and answers the empty packet of the layout.
const QString kCashProNoBill = u"-1"_s;

// Rolls the pricing hold back however the save ends.
class TCashProCalcScope
{
public:
    // The constructor and destructor pair the two calls, so the early returns in StoreBill and an
    // exception thrown by a server call both end the hold.
    TCashProCalcScope() { TCashCalcBehavior::BeginCalc(); }
    ~TCashProCalcScope() { TCashCalcBehavior::EndCalc(); }
    // Copying is forbidden because a copy would run EndCalc a second time for a single BeginCalc.
    TCashProCalcScope(const TCashProCalcScope&) = delete;
    TCashProCalcScope& operator=(const TCashProCalcScope&) = delete;
};

// Writes one value into several money fields of the current row; despite the name the value need
// not be zero, as AppendConsume also passes the line's sum and 100. The dataset must already be in
// edit or insert state, since nothing is opened or posted here.
void cashProZero(TClientDataSet& ds, std::initializer_list<const char16_t*> fields, Currency value)
{
    for (const char16_t* f : fields)
        ds.FieldByName(QString::fromUtf16(f))->SetAsCurrency(value);
}

} // namespace

// The engine receives the addresses of this object's members, not copies. It therefore sees later
// changes to the id counters and the split id, and the object has to stay where it is until the
// destructor gives the bill back.
TCashProLogic::TCashProLogic()
{
    // What the cashier windows register, in their order; the order entry lends its own
    // bill datasets too, so that the engine prices them in place.
    TCashBaseBehavior::HoldContext(&cdsConsume);
    TCashBaseBehavior::SetConsumeAutoIDRef(&ConsumeAutoID);
    TCashBaseBehavior::SetIsPriorCheckOutRef(&IsPriorCheckOut);
    TCashBaseBehavior::SetSplitReceiveIDRef(&SplitReceiveID);
    TCashBaseBehavior::SetConsumeWorkerCds(&cdsConsumeWorker);
    TCashBaseBehavior::SetDefaultDepotID(TAppInfo().DefaultDeportID());
    TCashBaseBehavior::SetCutoffMode(gShopWorkerQueueParameter.SycCalMode);
    TCashBaseBehavior::SetReceiveCds(&cdsReceive);
    TCashBaseBehavior::SetConsumeCds(&cdsConsume);
    TCashBaseBehavior::SetConsumeWorkerAutoIDRef(&ConsumeWorkerAutoID);
    TCashBaseBehavior::SetDeleteConsumeCds(&cdsDeleteConsume);
    // Has to come after SetConsumeCds: lendModuleDataSets returns at once unless the engine's line
    // dataset is this window's cdsConsume.
    lendModuleDataSets();
}

// The station's data module is made anew when the cashier logs in again, while this window
// may live on: its datasets are lent again at every bill, so the engine never works on the
// datasets of a module that is gone. Only while this window's bill is the one priced.
void TCashProLogic::lendModuleDataSets()
{
    // When another window has registered its own bill, the engine's datasets belong to that window
    // and are left alone.
    if (TCashBaseBehavior::ConsumeCds() != &cdsConsume)
        return;
    TCashBaseBehavior::SetTicketEditCds(CdsDataSet(&TCdsDSSM::cdsTicketEdit));
    TCashBaseBehavior::SetTicketCloneCds(CdsDataSet(&TCdsDSSM::cdsTicketClone));
    TCashBaseBehavior::SetWeiXinPayLocalCds(CdsDataSet(&TCdsDSSM::cdsWeiXinPayLocal));
    // The list of technician headships is worked out from the headship dataset at this moment, so
    // it is derived again whenever the module's datasets are lent.
    TCashBaseBehavior::SetTechHeadShipIDs(
        TCashBaseBehavior::TechHeadShipIDsOf(CdsDataSet(&TCdsDSSM::cdsHeadShip)));
}

TCashProLogic::~TCashProLogic()
{
    // The destructor body runs before the members are destroyed, so the engine is told to let go
    // of the bill while the datasets it points to still exist.
    TCashBaseBehavior::ReleaseBill(&cdsConsume);
}

// Bundles pointers to this object's own datasets for the form helper; nothing is copied, so
// whatever the helper changes shows up here. An inactive reservation dataset is passed as null.
TCashProBillSets TCashProLogic::sets()
{
    TCashProBillSets s;
    s.Receive = &cdsReceive;
    s.Consume = &cdsConsume;
    s.ConsumeWorker = &cdsConsumeWorker;
    s.Destine = cdsDestine.Active() ? &cdsDestine : nullptr;
    return s;
}

// Replaces the window's bill with a stored one. Throws EDatabaseError when the server knows no
// such bill; in that case the rows of the previous bill are still in place.
void TCashProLogic::LoadBill(const QString& aReceiveID)
{
    lendModuleDataSets();
    TClientDataSet receive;
    // The header goes into a local dataset first, so that an unknown bill number is noticed before
    // any of the window's own rows are overwritten.
    receive.SetData(TReceiveRuleClient().GetByID(aReceiveID));
    if (receive.IsEmpty())
        throw EDatabaseError(u"接待单[%1]不存在"_s.arg(aReceiveID));
    cdsConsume.SetData(TConsumeRuleClient().GetByReceiveID(aReceiveID));
    cdsConsumeWorker.SetData(TConsumeRuleClient().GetConsumeWorkerByRecieveID(aReceiveID));
    cdsConsumeStop.SetData(TConsumeRuleClient().GetStopConsumeByAutoID(aReceiveID));
    cdsReceive.SetData(receive.Data());
    cdsReceive.First();
    // A bill from another shop may carry goods this shop does not sell, so they are added to the
    // on-sale lists. A header with no shop id counts as this shop's own bill.
    const QString shop = cdsReceive.FieldByName(u"F_SHOPID"_s)->AsString();
    if (!shop.isEmpty() && shop != gShopID)
        CopyForeignGoods();
    // Temporary ids count upwards from here: the first row added gets -10000, the next -9999.
    // Lines and technician rows have separate counters, so the same number can occur once in each
    // dataset.
    ConsumeAutoID = -10000;
    ConsumeWorkerAutoID = -10000;
    SplitReceiveID.clear();
    resetNotes();
    // Comes last, because the baseline is read out of the header, line and technician datasets
    // filled above.
    takeBaseline();
}

void TCashProLogic::CopyForeignGoods()
{
    CopyForeignGoods(cdsConsume);
}

// Adds the goods on the given lines that are missing from the on-sale list, together with their
// commission rules, and returns the ids added. The rows go into the data module's datasets, not
// into the bill, so AppendConsume afterwards finds such goods on sale and lets the engine build
// their lines. A repeated call copies nothing twice, since goods already on sale are skipped.
QStringList TCashProLogic::CopyForeignGoods(TClientDataSet& aConsume)
{
    TClientDataSet* all = CdsDataSet(&TCdsDSSM::cdsVGoods);
    TClientDataSet* rules = CdsDataSet(&TCdsDSSM::cdsVGoodsDeductAll);
    TClientDataSet* onSale = CdsDataSet(&TCdsDSSM::cdsVGoodsIsSale);
    TClientDataSet* saleRules = CdsDataSet(&TCdsDSSM::cdsVGoodsDeductDetailIsSale);
    // The two source lists must hold rows, while the two target lists need only be open: an empty
    // on-sale list can still receive rows.
    if (!all || !rules || !onSale || !saleRules || !all->Active() || all->IsEmpty() ||
        !rules->Active() || rules->IsEmpty() || !onSale->Active() || !saleRules->Active() ||
        !aConsume.Active() || aConsume.IsEmpty())
        return {};
    // Several lines may sell the same item, so the ids are collected once each. The walk uses a
    // cloned cursor and leaves the caller's current line where it is.
    QStringList items;
    {
        TClientDataSet walk;
        walk.CloneCursor(&aConsume, true);
        for (walk.First(); !walk.Eof(); walk.Next()) {
            const QString item = walk.FieldByName(u"F_GOODSID"_s)->AsString();
            if (!items.contains(item))
                items << item;
        }
    }
    // Copies a row by field name; required fields the source lacks get 0.
    const auto copyRow = [](TClientDataSet& aFrom, TClientDataSet& aTo) {
        aTo.Append();
        for (int i = 0; i < aTo.FieldCount(); ++i) {
            TField* to = aTo.Field(i);
            // Only stored data fields are written; calculated and look-up fields get their content
            // from the dataset itself.
            if (to->FieldKind() != fkData)
                continue;
            if (const TField* from = aFrom.FindField(to->FieldName()))
                to->SetValue(from->Value());
            else if (to->Def().Required)
                to->SetAsInteger(0);
        }
        aTo.Post();
    };
    TClientDataSet goods;
    goods.CloneCursor(all, true);
    TClientDataSet rule;
    rule.CloneCursor(rules, true);
    QStringList copied;
    for (const QString& item : std::as_const(items)) {
        // Skips an item that is already on sale, and also one that the full goods list does not
        // know, as there would be no row to copy.
        if (!onSale->Lookup(u"F_ID"_s, {OleVariant(item)}, u"F_ID"_s).isNull() ||
            !goods.Locate(u"F_ID"_s, OleVariant(item)))
            continue;
        copyRow(goods, *onSale);
        copied << item;
        for (rule.First(); !rule.Eof(); rule.Next()) {
            // Passes over rules of other goods and rules whose F_AUTOID the on-sale rules already
            // contain, so that no rule appears twice.
            if (rule.FieldByName(u"F_GOODSID"_s)->AsString() != item ||
                !saleRules
                     ->Lookup(u"F_AUTOID"_s, {rule.FieldByName(u"F_AUTOID"_s)->Value()},
                              u"F_AUTOID"_s)
                     .isNull())
                continue;
            copyRow(rule, *saleRules);
        }
    }
    return copied;
}

// Clears everything noted about the previous bill: deleted lines, technician messages, queue
// statistics and named technicians. Without this, the next save would announce them again under
// the new bill.
void TCashProLogic::resetNotes()
{
    // The dataset of deleted lines needs a layout before rows can be noted in it. The first call
    // takes it from the data module's dataset of that name; later calls just empty the rows.
    if (!cdsDeleteConsume.Active()) {
        const auto layout = createDataSet(u"TCdsDSSM"_s, u"cdsDeleteConsume"_s);
        layout->CreateDataSet();
        cdsDeleteConsume.SetData(layout->Data());
    } else {
        cdsDeleteConsume.EmptyDataSet();
    }
    if (cdsSmartMessage.Active())
        cdsSmartMessage.EmptyDataSet();
    QueueStatistics = TQueueStatistics();
    m_namedWorkers.clear();
    // Another bill (or this one read afresh) owes nothing to a save that failed before.
    m_sent.Clear();
}

QString TCashProLogic::GoodsName(const QString& aGoodsID)
{
    return TCashBehavior::GoodsName(aGoodsID);
}

// Records the bill as it stands now, as the measure for the next save. It has to run after the
// datasets are filled and again after each completed save; otherwise a room move or a removed
// technician would be reported a second time.
void TCashProLogic::takeBaseline()
{
    cdsBaseWorker.SetData(cdsConsumeWorker.Data());
    m_loadedLines.clear();
    m_loadedRoom.clear();
    m_loadedHandBrand.clear();
    m_loadedAmount = 0;
    if (cdsConsume.Active()) {
        TClientDataSet walk;
        walk.CloneCursor(&cdsConsume, true);
        for (walk.First(); !walk.Eof(); walk.Next()) {
            // Keeps the text that notices need, by line id: the goods name, an asterisk and the
            // whole part of the amount. An amount of 2.5 is noted as "*2".
            m_loadedLines.insert(
                walk.FieldByName(u"F_ID"_s)->AsString(),
                GoodsName(walk.FieldByName(u"F_GOODSID"_s)->AsString()) + u'*' +
                    QString::number(walk.FieldByName(u"F_AMOUNT"_s)->AsCurrency().truncated()));
        }
    }
    // For a bill not yet stored, the room, hand tag and person count stay empty or 0, since there
    // is no earlier state to compare with.
    if (cdsReceive.Active() && !cdsReceive.IsEmpty() && cdsReceive.UpdateStatus() != usInserted) {
        m_loadedRoom = cdsReceive.FieldByName(u"F_ROOMID"_s)->AsString();
        m_loadedHandBrand = cdsReceive.FieldByName(u"F_HANDBRANDID"_s)->AsString();
        m_loadedAmount = cdsReceive.FieldByName(u"F_AMOUNT"_s)->AsInteger();
    }
}

// Starts an unsaved bill. The four look-ups bring no rows, just the layouts, and the single header
// row is then appended locally. An empty room or hand tag leaves its field null.
void TCashProLogic::NewBill(const QString& aRoomID, const QString& aHandBrandID)
{
    lendModuleDataSets();
    cdsReceive.SetData(TReceiveRuleClient().GetByID(kCashProNoBill));
    cdsConsume.SetData(TConsumeRuleClient().GetByReceiveID(kCashProNoBill));
    cdsConsumeWorker.SetData(TConsumeRuleClient().GetConsumeWorkerByRecieveID(kCashProNoBill));
    cdsConsumeStop.SetData(TConsumeRuleClient().GetStopConsumeByAutoID(kCashProNoBill));
    resetNotes();
    SplitReceiveID.clear();
    cdsReceive.Append();
    // This text stands in for the bill number; prepareHeader looks for it to tell whether the bill
    // is being stored for the first time.
    cdsReceive.FieldByName(u"F_ID"_s)->SetAsString(u"新增"_s);
    cdsReceive.FieldByName(u"F_SHOPID"_s)->SetAsString(gShopID);
    cdsReceive.FieldByName(u"F_DATETIME"_s)->SetAsDateTime(Clock::now());
    cdsReceive.FieldByName(u"F_USERID"_s)->SetAsString(gUserName);
    if (!aRoomID.isEmpty())
        cdsReceive.FieldByName(u"F_ROOMID"_s)->SetAsString(aRoomID);
    if (!aHandBrandID.isEmpty())
        cdsReceive.FieldByName(u"F_HANDBRANDID"_s)->SetAsString(aHandBrandID);
    cdsReceive.FieldByName(u"F_AMOUNT"_s)->SetAsInteger(1);
    cdsReceive.FieldByName(u"F_PersonAmount"_s)->SetAsInteger(1);
    cdsReceive.FieldByName(u"F_MALEAMOUNT"_s)->SetAsInteger(0);
    cdsReceive.FieldByName(u"F_EARNEST"_s)->SetAsCurrency(Currency());
    // A new bill was not opened by a swiped card; stored empty, the flag would stop its
    // checkout, whose layout requires it.
    cdsReceive.FieldByName(u"F_ISSTROKECARD"_s)->SetAsInteger(0);
    cdsReceive.Post();
    ConsumeAutoID = -10000;
    ConsumeWorkerAutoID = -10000;
    // The header is still an inserted row after its Post, so the baseline keeps no room or tag,
    // and CollectRefresh later reports the chosen ones as newly taken.
    takeBaseline();
}

QString TCashProLogic::ReceiveID() const
{
    return cdsReceive.Active() && !cdsReceive.IsEmpty()
               ? cdsReceive.FieldByName(u"F_ID"_s)->AsString()
               : QString();
}

// After the cashier types a bill number, the lines and technician rows entered before still carry
// the placeholder. This moves them to the typed number; with no header, or while the header itself
// still has the placeholder, nothing happens.
void TCashProLogic::TakeTypedBillNumber()
{
    const QString bill = ReceiveID();
    const QString untyped = QString::fromUtf16(UntypedBillNumber);
    if (bill.isEmpty() || bill == untyped)
        return;
    const TShopWorkerQueueParameter& p = gShopWorkerQueueParameter;
    // The same condition as in prepareHeader. That method starts the clocks only while the bill
    // number contains "新增", so lines moved to a typed number without that text have to be started
    // here.
    const bool startRule = !p.IsUseWorkerQueue || p.IsForegroundUsingStartTime;
    const TDateTime now = Clock::now();
    for (TClientDataSet* ds : {&cdsConsume, &cdsConsumeWorker}) {
        if (!ds->Active() || !ds->FindField(u"F_RECEIVEID"))
            continue;
        // A cursor of its own: the window's current line stays where it is.
        TClientDataSet walk;
        walk.CloneCursor(ds, true);
        for (walk.First(); !walk.Eof(); walk.Next()) {
            // Rows that belong to some other bill number keep it.
            if (walk.FieldByName(u"F_RECEIVEID"_s)->AsString() != untyped)
                continue;
            walk.Edit();
            walk.FieldByName(u"F_RECEIVEID"_s)->SetAsString(bill);
            if (ds == &cdsConsume && startRule && walk.FieldByName(u"F_STARTDATETIME"_s)->IsNull())
                walk.FieldByName(u"F_STARTDATETIME"_s)->SetAsDateTime(now);
            walk.Post();
        }
    }
}

// A bill counts as checked out once its header names a checkout. StoreBill then takes the short
// path that stores lines only, and SaveReceiveAndConsume leaves out the "退钟" notices.
bool TCashProLogic::IsCheckOut() const
{
    return cdsReceive.Active() && !cdsReceive.IsEmpty() &&
           !cdsReceive.FieldByName(u"F_CHECKOUTID"_s)->AsString().isEmpty();
}

// Adds a line and returns its id, or empty text when the cashier declined. Goods on sale are built
// by the engine and then adjusted to the given price and amount; others are filled in field by
// field. Both ways meet at the delay mark, the Post and the price calculation, and leave the new
// line current.
QString TCashProLogic::AppendConsume(const QString& aGoodsID, Currency aPrice, Currency aAmount,
                                     const QString& aDelayID)
{
    QString id;
    TClientDataSet* onSale = CdsDataSet(&TCdsDSSM::cdsVGoodsIsSale);
    if (onSale && onSale->Active() &&
        !onSale->Lookup(u"F_ID"_s, {OleVariant(aGoodsID)}, u"F_ID"_s).isNull()) {
        // An item on sale gets its line from the engine: price, cost, clock, area, minister.
        id = TCashBaseBehavior::PeekTemporaryID();
        bool showWorker = false;
        TCashBehavior::AppendConsume(true, aGoodsID, true, showWorker);
        if (!cdsConsume.Locate(u"F_ID"_s, OleVariant(id)))
            return {}; // the cashier declined (the hand tag's time is up)
        cdsConsume.Edit();
        // A shop whose users are its employees names the cashier's own worker record.
        if (const QString minister = UserWorkerArchivesID();
            !minister.isEmpty() && cdsConsume.FieldByName(u"F_MINISTERID"_s)->IsNull())
            cdsConsume.FieldByName(u"F_MINISTERID"_s)->SetAsString(minister);
        if (aPrice != cdsConsume.FieldByName(u"F_PRICE"_s)->AsCurrency())
            cdsConsume.FieldByName(u"F_PRICE"_s)->SetAsCurrency(aPrice);
        cdsConsume.FieldByName(u"F_AMOUNT"_s)->SetAsCurrency(aAmount);
    } else {
        // An item only the goods list knows (a bill of another shop) at the price given.
        id = QString::number(ConsumeAutoID++);
        // With a price of 30 and an amount of 2 the sum is 60, written to all three sum fields.
        // The rebates start at 100, which goes with an undiscounted sum.
        const Currency sum = aPrice * aAmount;
        cdsConsume.Append();
        cdsConsume.FieldByName(u"F_ID"_s)->SetAsString(id);
        cdsConsume.FieldByName(u"F_RECEIVEID"_s)->SetAsString(ReceiveID());
        cdsConsume.FieldByName(u"F_GOODSID"_s)->SetAsString(aGoodsID);
        cdsConsume.FieldByName(u"F_STATE"_s)->SetAsString(u"正常"_s);
        cdsConsume.FieldByName(u"F_ENTERDATETIME"_s)->SetAsDateTime(Clock::now());
        cdsConsume.FieldByName(u"F_PRICE"_s)->SetAsCurrency(aPrice);
        cdsConsume.FieldByName(u"F_OLDPRICE"_s)->SetAsCurrency(aPrice);
        cdsConsume.FieldByName(u"F_AMOUNT"_s)->SetAsCurrency(aAmount);
        cashProZero(cdsConsume, {u"F_GATHERINGSUM", u"F_OLDSUM", u"F_RECEIVABLESUM"}, sum);
        cashProZero(cdsConsume, {u"F_TICKETMONEY", u"F_COST"}, Currency());
        cashProZero(cdsConsume,
                    {u"F_REBATE", u"F_CLIENTREBATE", u"F_CLIENTGOODSREBATE", u"F_PROMOTIONREBATE",
                     u"F_CHECKOUTREBATE", u"F_TICKETREBATE"},
                    Currency(100));
        cdsConsume.FieldByName(u"F_USERID"_s)->SetAsString(gUserName);
        // Runs after the defaults above, because it may replace the state "正常" and the cost of 0
        // with the item's own values.
        copyGoodsTraits(aGoodsID, aPrice);
        if (const QString minister = UserWorkerArchivesID(); !minister.isEmpty())
            cdsConsume.FieldByName(u"F_MINISTERID"_s)->SetAsString(minister);
    }
    // The line is still open for editing on both paths here, so the delay mark is stored by the
    // same Post.
    if (!aDelayID.isEmpty()) {
        cdsConsume.FieldByName(u"F_DELAYID"_s)->SetAsString(aDelayID);
        cdsConsume.FieldByName(u"F_ISADDCLOCK"_s)->SetAsInteger(1);
    }
    cdsConsume.Post();
    // The calculations look the line up by its id, which is why it is posted first.
    TCashCalcBehavior::CalcConsumeRebate(id);
    TCashCalcBehavior::CalcConsumeSumPrice(id, false);
    // The calculations may have moved the cursor, so the new line is made current again for the
    // caller.
    cdsConsume.Locate(u"F_ID"_s, OleVariant(id));
    return id;
}

void TCashProLogic::copyGoodsTraits(const QString& aGoodsID, const Currency& aPrice)
{
    // The line takes the item's state, whether it may be discounted, whether it counts in
    // the stock and its cost (a percentage of the price unless the cost is in 元).
    TClientDataSet* goods = CdsDataSet(&TCdsDSSM::cdsVGoods);
    // Without an open goods list, or when the item is not in it, the line keeps the defaults
    // AppendConsume has set.
    if (!goods || !goods->Active())
        return;
    TClientDataSet item;
    item.CloneCursor(goods, true);
    if (!item.Locate(u"F_ID"_s, OleVariant(aGoodsID)))
        return;
    const auto text = [&item](const QString& aField) {
        const TField* f = item.FindField(aField);
        return f ? f->AsString() : QString();
    };
    if (const QString state = text(u"F_STATE"_s); !state.isEmpty())
        cdsConsume.FieldByName(u"F_STATE"_s)->SetAsString(state);
    // A flag that is missing or null in the goods list is not copied, so an unknown value is not
    // turned into 0.
    for (const QString& flag : {u"F_CANREBATE"_s, u"F_ISSTORAGE"_s})
        if (const TField* f = item.FindField(flag); f && !f->IsNull())
            cdsConsume.FieldByName(flag)->SetAsInteger(f->AsInteger());
    if (const TField* cost = item.FindField(u"F_COST"_s); cost && !cost->IsNull()) {
        const Currency c = cost->AsCurrency();
        // A cost of 40 at a price of 200 gives 40 × 200 / 100 = 80; with the cost type "元" the
        // cost is 40 whatever the price.
        cdsConsume.FieldByName(u"F_COST"_s)
            ->SetAsCurrency(text(u"F_COSTTYPE"_s) == u"元"_s ? c : c * aPrice / Currency(100));
    }
}

// Adds a technician row to a line and returns its temporary id. The deduction fields first get
// plain defaults, which the commission rule of the line's item can then replace; if the line is
// not found, the defaults remain.
QString TCashProLogic::AppendWorker(const QString& aConsumeID, const QString& aHeadShipID,
                                    const QString& aWorkerID, bool aIsNamed)
{
    const QString id = QString::number(ConsumeWorkerAutoID++);
    cdsConsumeWorker.Append();
    cdsConsumeWorker.FieldByName(u"F_ID"_s)->SetAsString(id);
    cdsConsumeWorker.FieldByName(u"F_CONSUMEID"_s)->SetAsString(aConsumeID);
    cdsConsumeWorker.FieldByName(u"F_RECEIVEID"_s)->SetAsString(ReceiveID());
    cdsConsumeWorker.FieldByName(u"F_HEADSHIPID"_s)->SetAsString(aHeadShipID);
    cdsConsumeWorker.FieldByName(u"F_WORKERID"_s)->SetAsString(aWorkerID);
    cdsConsumeWorker.FieldByName(u"F_ISNAMED"_s)->SetAsInteger(aIsNamed ? 1 : 0);
    cdsConsumeWorker.FieldByName(u"F_ISADDCLOCK"_s)->SetAsInteger(0);
    cdsConsumeWorker.FieldByName(u"F_MONEYFACTOR"_s)->SetAsCurrency(Currency(100));
    cdsConsumeWorker.FieldByName(u"F_DEDUCTFACTOR"_s)->SetAsCurrency(Currency());
    cdsConsumeWorker.FieldByName(u"F_DEDUCTTYPE"_s)->SetAsString(u"1"_s);
    cdsConsumeWorker.FieldByName(u"F_WALKTHROUGHINDEX"_s)->SetAsInteger(0);
    cdsConsumeWorker.FieldByName(u"F_ISSTOPWALKTHROUGH"_s)->SetAsInteger(0);
    cdsConsumeWorker.FieldByName(u"F_ENTERDATETIME"_s)->SetAsDateTime(Clock::now());
    // The row follows its item's commission rule for the headship, as the save checks.
    TClientDataSet line;
    line.CloneCursor(&cdsConsume, true);
    if (line.Locate(u"F_ID"_s, OleVariant(aConsumeID)))
        TCashBehavior::ApplyDeductRule(cdsConsumeWorker,
                                       line.FieldByName(u"F_GOODSID"_s)->AsString());
    // Posted before UpdateWorkerDeduct, which reads the rows through a cursor of its own and would
    // miss a row still being inserted.
    cdsConsumeWorker.Post();
    UpdateWorkerDeduct(aConsumeID);
    return id;
}

// Rebuilds the line's technician text from all its rows instead of adding to it, so it is right
// after an addition, a change or a removal alike. Rows without a technician are left out; when
// none remain, the text becomes empty. The line stays current in cdsConsume.
void TCashProLogic::UpdateWorkerDeduct(const QString& aConsumeID)
{
    QStringList entries;
    TClientDataSet rows;
    rows.CloneCursor(&cdsConsumeWorker, true);
    for (rows.First(); !rows.Eof(); rows.Next())
        if (rows.FieldByName(u"F_CONSUMEID"_s)->AsString() == aConsumeID &&
            !rows.FieldByName(u"F_WORKERID"_s)->AsString().isEmpty())
            entries << TCashBehavior::WorkerDeductPart(rows);
    if (!cdsConsume.Locate(u"F_ID"_s, OleVariant(aConsumeID)))
        return;
    cdsConsume.Edit();
    cdsConsume.FieldByName(u"F_WORKERDEDUCT"_s)->SetAsString(entries.join(u'|'));
    cdsConsume.Post();
}

bool TCashProLogic::HasChanges() const
{
    // The casts are needed because the set holds non-const pointers while this method is const.
    // The reservation is not handed over, so it is not part of the question.
    TCashProBillSets s;
    s.Receive = const_cast<TClientDataSet*>(&cdsReceive);
    s.Consume = const_cast<TClientDataSet*>(&cdsConsume);
    s.ConsumeWorker = const_cast<TClientDataSet*>(&cdsConsumeWorker);
    return TCashProFormHelper::HasChanges(s);
}

// Compares the header with the baseline and lists the rooms and hand tags whose state has to be
// refreshed. Must run before the save: a completed save overwrites the baseline, and the remark
// written here is meant to be stored with the bill.
TCashProLogic::TRefresh TCashProLogic::CollectRefresh()
{
    TRefresh out;
    if (!cdsReceive.Active() || cdsReceive.IsEmpty())
        return out;
    if (cdsReceive.State() == dsEdit || cdsReceive.State() == dsInsert)
        cdsReceive.Post();
    const QString room = cdsReceive.FieldByName(u"F_ROOMID"_s)->AsString();
    const QString tag = cdsReceive.FieldByName(u"F_HANDBRANDID"_s)->AsString();
    // A new bill has left no room behind, so only its present room and tag are listed, without a
    // remark.
    if (cdsReceive.UpdateStatus() == usInserted) {
        if (!room.isEmpty())
            out.Rooms << room;
        if (!tag.isEmpty())
            out.HandBrands << tag;
        return out;
    }
    const bool roomChanged = room != m_loadedRoom;
    const int amount = cdsReceive.FieldByName(u"F_AMOUNT"_s)->AsInteger();
    // Moving from room A to B lists both, sets OldRoom to A and adds a remark. A changed person
    // count in A lists A alone, with equal old and new names, so no room change is spoken. A bill
    // that had no room lists just the new one.
    if (roomChanged || amount != m_loadedAmount) {
        if (!m_loadedRoom.isEmpty()) {
            out.OldShow = GetRoomShowIDByID(m_loadedRoom);
            out.NewShow = GetRoomShowIDByID(room);
            out.Rooms << m_loadedRoom;
            // A person count alone leaves the room where it is: no remark, which would
            // otherwise grow at every save.
            if (roomChanged) {
                out.OldRoom = m_loadedRoom;
                const QString note =
                    u" 换房间【"_s + out.OldShow + u"】->【"_s + out.NewShow + u"】"_s;
                const QString remark = cdsReceive.FieldByName(u"F_REMARK"_s)->AsString();
                // A refused save tried again, or the dialog that made the move, notes it once.
                const QString noted = AppendRemark(remark, note);
                if (noted != remark) {
                    cdsReceive.Edit();
                    cdsReceive.FieldByName(u"F_REMARK"_s)->SetAsString(noted);
                    cdsReceive.Post();
                }
            }
        }
        if (!room.isEmpty() && !out.Rooms.contains(room))
            out.Rooms << room;
    }
    // Both tags are refreshed: the one given back and the one now in use.
    if (tag != m_loadedHandBrand) {
        if (!m_loadedHandBrand.isEmpty())
            out.HandBrands << m_loadedHandBrand;
        if (!tag.isEmpty())
            out.HandBrands << tag;
    }
    return out;
}

// Adds what the room costs and tells whether a line was added. The engine's own room charge comes
// first, recognised by a higher line count; then the shop's room expense item is added if the form
// helper calls for it.
bool TCashProLogic::AddRoomCharge()
{
    if (!cdsReceive.Active() || cdsReceive.IsEmpty())
        return false;
    const int before = cdsConsume.Active() ? cdsConsume.RecordCount() : 0;
    TCashCalcBehavior::CalcRoomCharge(QString());
    const bool charged = cdsConsume.Active() && cdsConsume.RecordCount() > before;
    int count = 0;
    const QString room = cdsReceive.FieldByName(u"F_ROOMID"_s)->AsString();
    if (!TCashProFormHelper::CalcRoomExpense(room, count))
        return charged;
    const QString goods = gShopWorkerQueueParameter.RoomExpensesGoodsID;
    // The expense item is charged once per bill: if a line for it exists, storing the bill for
    // checkout again adds no second one.
    if (cdsConsume.Active() &&
        !cdsConsume.Lookup(u"F_GOODSID"_s, {OleVariant(goods)}, u"F_ID"_s).isNull())
        return charged;
    TClientDataSet* items = CdsDataSet(&TCdsDSSM::cdsVGoods);
    const Currency price = items->Lookup(u"F_ID"_s, {OleVariant(goods)}, u"F_PRICE"_s).toCurrency();
    const OleVariant minutes = items->Lookup(u"F_ID"_s, {OleVariant(goods)}, u"F_STARTTIMES"_s);
    const QString id = AppendConsume(goods, price, Currency(count));
    cdsConsume.Locate(u"F_ID"_s, OleVariant(id));
    const QDateTime now = Clock::currentDateTime();
    cdsConsume.Edit();
    cdsConsume.FieldByName(u"F_STARTDATETIME"_s)->SetAsDateTime(TDateTime::fromDateTime(now));
    // The end is the start plus the item's minutes: 60 minutes from 20:00 end at 21:00. An item
    // without minutes ends when it starts.
    cdsConsume.FieldByName(u"F_ENDDATETIME"_s)
        ->SetAsDateTime(TDateTime::fromDateTime(
            now.addSecs(60 * (minutes.isNull() ? 0 : minutes.toCurrency().truncated()))));
    cdsConsume.FieldByName(u"F_REMARK"_s)->SetAsString(u"包厢费 房间开单产生"_s);
    cdsConsume.Post();
    // The times were changed after AppendConsume had priced the line, so its sum is worked out
    // once more.
    TCashCalcBehavior::CalcConsumeSumPrice(id, false);
    cdsConsume.Locate(u"F_ID"_s, OleVariant(id));
    return true;
}

// Gives an answer only in shops that treat users as employees; elsewhere it is empty, and callers
// then leave the minister as it is.
QString TCashProLogic::UserWorkerArchivesID()
{
    if (!gShopWorkerQueueParameter.IsUseEmployeeWithUser || gUserName.isEmpty())
        return {};
    return GetArchivesIDByWorkerID(gUserName);
}

QString TCashProLogic::roomShowID() const
{
    if (!cdsReceive.Active() || cdsReceive.IsEmpty())
        return {};
    return GetRoomShowIDByID(cdsReceive.FieldByName(u"F_ROOMID"_s)->AsString());
}

// Stores the stop records and returns an error text; empty text means success or nothing to store.
QString TCashProLogic::SaveStops()
{
    if (!cdsConsumeStop.Active())
        return {};
    if (cdsConsumeStop.State() == dsEdit || cdsConsumeStop.State() == dsInsert)
        cdsConsumeStop.Post();
    if (cdsConsumeStop.ChangeCount() == 0)
        return {};
    int errors = 0;
    QString message;
    TConsumeRuleClient().SaveConsume(cdsConsumeStop.Delta(), errors, message);
    if (errors != 0)
        return u"项目结束停钟保存失败:["_s + QString::number(errors) + u"]"_s + message;
    // The change log is merged only after the server accepted it. After an error the changes stay
    // pending and go out with the next save.
    cdsConsumeStop.MergeChangeLog();
    return {};
}

// Describes each technician row as inserted, modified, unmodified or deleted for the announcement.
// It reads the rows' change status and the baseline, so it has to be called before the save resets
// both.
TQueueStatistics TCashProLogic::queueStatistics() const
{
    TQueueStatistics stats;
    if (!cdsConsume.Active() || !cdsConsumeWorker.Active())
        return stats;
    TClientDataSet lines;
    lines.CloneCursor(const_cast<TClientDataSet*>(&cdsConsume), true);
    // Fills a row from a technician row of a line the bill still has; false otherwise.
    const auto fill = [&lines](TClientDataSet& w, TQueueStatRow& row) {
        if (!lines.Locate(u"F_ID"_s, OleVariant(w.FieldByName(u"F_CONSUMEID"_s)->AsString())))
            return false;
        row.F_WORKERID = w.FieldByName(u"F_WORKERID"_s)->AsString();
        row.Old_F_WORKERID = row.F_WORKERID;
        row.F_HEADSHIPID = w.FieldByName(u"F_HEADSHIPID"_s)->AsString();
        row.Old_F_HEADSHIPID = row.F_HEADSHIPID;
        row.F_GOODSID = lines.FieldByName(u"F_GOODSID"_s)->AsString();
        const TField* end = lines.FieldByName(u"F_ENDDATETIME"_s);
        row.F_ENDDATETIME = end->IsNull() ? QString() : end->AsString();
        // The order decides: a row that is both an added clock and named gives "6", a row that is
        // just named gives "3", any other "2".
        row.F_QUEUESTATE = w.FieldByName(u"F_ISADDCLOCK"_s)->AsInteger() == 1 ? u"6"_s
                           : w.FieldByName(u"F_ISNAMED"_s)->AsInteger() == 1  ? u"3"_s
                                                                              : u"2"_s;
        row.F_TYPE = u"正常"_s;
        const TField* entered = w.FieldByName(u"F_ENTERDATETIME"_s);
        if (!entered->IsNull())
            row.F_DATETIME = entered->AsDateTime();
        return !row.F_WORKERID.isEmpty();
    };
    QSet<QString> current;
    TClientDataSet w;
    w.CloneCursor(const_cast<TClientDataSet*>(&cdsConsumeWorker), true);
    for (w.First(); !w.Eof(); w.Next()) {
        // The id is noted before fill can reject the row. A row that is still there but has lost
        // its technician would otherwise be taken for a deleted one in the second pass.
        current.insert(w.FieldByName(u"F_ID"_s)->AsString());
        TQueueStatRow row;
        if (!fill(w, row))
            continue;
        if (w.UpdateStatus() == usInserted) {
            row.Status = TRelayRowStatus::Inserted;
        } else if (w.UpdateStatus() == usModified) {
            // A row can be modified in other fields too. It counts as Modified here only when the
            // technician or the headship differs from the old value; the old values are kept so
            // that the replaced technician can be told.
            const OleVariant old = w.FieldByName(u"F_WORKERID"_s)->OldValue();
            row.Old_F_WORKERID = old.isNull() ? QString() : old.toString();
            const OleVariant oldHead = w.FieldByName(u"F_HEADSHIPID"_s)->OldValue();
            row.Old_F_HEADSHIPID = oldHead.isNull() ? QString() : oldHead.toString();
            row.Status =
                row.Old_F_WORKERID != row.F_WORKERID || row.Old_F_HEADSHIPID != row.F_HEADSHIPID
                    ? TRelayRowStatus::Modified
                    : TRelayRowStatus::Unmodified;
        }
        stats.Rows << row;
    }
    // A technician taken off a line that stays leaves the room; the technicians of a
    // deleted line are told by its "删除项目".
    if (cdsBaseWorker.Active()) {
        TClientDataSet base;
        base.CloneCursor(const_cast<TClientDataSet*>(&cdsBaseWorker), true);
        for (base.First(); !base.Eof(); base.Next()) {
            TQueueStatRow row;
            // Baseline rows that still exist are skipped, and fill refuses those whose line is
            // gone.
            if (current.contains(base.FieldByName(u"F_ID"_s)->AsString()) || !fill(base, row))
                continue;
            row.Status = TRelayRowStatus::Deleted;
            stats.Rows << row;
        }
    }
    return stats;
}

// Works from the statistics and named technicians left by the last completed save, so it belongs
// after SaveReceiveAndConsume.
void TCashProLogic::Announce(bool aIsBroadcast)
{
    const QString room = cdsReceive.Active() && !cdsReceive.IsEmpty()
                             ? cdsReceive.FieldByName(u"F_ROOMID"_s)->AsString()
                             : QString();
    TCashProFormHelper::Announce(QueueStatistics, room, roomShowID(), aIsBroadcast, m_namedWorkers);
}

// Builds messages for the technician rows added by the save just done. The ids given are those
// stored before it, so a new row is recognised whether it still has its temporary id or received
// another one. The named technicians are cleared first, so none from an earlier save is announced
// again.
void TCashProLogic::buildSmartMessages(const QStringList& aStoredWorkerIDs)
{
    m_namedWorkers.clear();
    if (!cdsReceive.Active() || cdsReceive.IsEmpty())
        return;
    m_namedWorkers = TCashProFormHelper::BuildSmartMessages(
        cdsSmartMessage, cdsConsumeWorker,
        GetRoomShowIDByID(cdsReceive.FieldByName(u"F_ROOMID"_s)->AsString()),
        [&aStoredWorkerIDs](const TClientDataSet& aRow) {
            return !aStoredWorkerIDs.contains(aRow.FieldByName(u"F_ID"_s)->AsString());
        });
}

// Completes the bill right before it is stored: starts waiting clocks, fills in an empty minister
// with the user's employee record and brings the person counts into line.
void TCashProLogic::prepareHeader()
{
    if (!cdsReceive.Active() || cdsReceive.IsEmpty())
        return;
    if (cdsReceive.State() == dsEdit || cdsReceive.State() == dsInsert)
        cdsReceive.Post();
    const TShopWorkerQueueParameter& p = gShopWorkerQueueParameter;
    const TDateTime now = Clock::now();
    // Without the technician queue (or with the desk's own start time) the lines of a new
    // bill start their clocks when the bill is first stored.
    const bool startRule = !p.IsUseWorkerQueue || p.IsForegroundUsingStartTime;
    const QString bill = cdsReceive.FieldByName(u"F_ID"_s)->AsString();
    // The waiting lines are collected first and edited afterwards through cdsConsume itself. That
    // moves its cursor, so the current line is remembered and restored at the end.
    if (startRule && bill.contains(u"新增"_s) && cdsConsume.Active()) {
        QStringList waiting;
        TClientDataSet walk;
        walk.CloneCursor(&cdsConsume, true);
        for (walk.First(); !walk.Eof(); walk.Next())
            if (walk.FieldByName(u"F_RECEIVEID"_s)->AsString() == bill &&
                walk.FieldByName(u"F_STARTDATETIME"_s)->IsNull())
                waiting << walk.FieldByName(u"F_ID"_s)->AsString();
        const QString current =
            cdsConsume.IsEmpty() ? QString() : cdsConsume.FieldByName(u"F_ID"_s)->AsString();
        for (const QString& id : std::as_const(waiting)) {
            if (!cdsConsume.Locate(u"F_ID"_s, OleVariant(id)))
                continue;
            cdsConsume.Edit();
            cdsConsume.FieldByName(u"F_STARTDATETIME"_s)->SetAsDateTime(now);
            cdsConsume.Post();
        }
        if (!current.isEmpty())
            cdsConsume.Locate(u"F_ID"_s, OleVariant(current));
    }
    TField* minister = cdsReceive.FindField(u"F_Ministerid"_s);
    const QString self =
        minister && minister->AsString().isEmpty() ? GetArchivesIDByWorkerID(gUserName) : QString();
    TField* typed = cdsReceive.FindField(u"F_PersonAmount"_s);
    // The persons typed in the person-count flow are the bill's persons.
    const bool typedFlow =
        !p.AutoUpdateTotalAmount && p.IsUseInputPersonAmountFlow && typed && !typed->IsNull();
    const int persons = typedFlow ? typed->AsInteger() : 0;
    const int male = cdsReceive.FieldByName(u"F_MALEAMOUNT"_s)->AsInteger();
    // With 3 persons typed, a male count of 5 is cut to 3 and one of -1 becomes 0. With 0 persons
    // typed the total is left alone, but the male count still drops to 0.
    const bool personsChange =
        typedFlow &&
        ((persons > 0 && cdsReceive.FieldByName(u"F_AMOUNT"_s)->AsInteger() != persons) ||
         male != std::clamp(male, 0, qMax(persons, 0)));
    // The header is not opened for editing when there is nothing to fill in or correct.
    if (self.isEmpty() && !personsChange)
        return;
    cdsReceive.Edit();
    if (!self.isEmpty())
        minister->SetAsString(self);
    if (personsChange) {
        cdsReceive.FieldByName(u"F_MALEAMOUNT"_s)
            ->SetAsInteger(std::clamp(male, 0, qMax(persons, 0)));
        if (persons > 0)
            cdsReceive.FieldByName(u"F_AMOUNT"_s)->SetAsInteger(persons);
    }
    cdsReceive.Post();
}

// Stores header, lines and technician rows, and sends the notices about what was removed. Notices
// and statistics are gathered beforehand, while the change status and the baseline still show the
// cashier's edits, and are put to use only after a save that was both stored and sent.
TCashProSaveResult TCashProLogic::SaveReceiveAndConsume()
{
    // What this save removes, told to the technicians once it is stored.
    const bool checkOut = IsCheckOut();
    QSet<QString> liveWorkers;
    // Holds the ids of the technician rows the server already had; buildSmartMessages later treats
    // every other row as new.
    QStringList stored;
    {
        TClientDataSet walk;
        walk.CloneCursor(&cdsConsumeWorker, true);
        for (walk.First(); !walk.Eof(); walk.Next()) {
            const QString id = walk.FieldByName(u"F_ID"_s)->AsString();
            liveWorkers.insert(id);
            if (walk.UpdateStatus() != usInserted)
                stored << id;
        }
    }
    QSet<QString> liveLines;
    {
        TClientDataSet walk;
        walk.CloneCursor(&cdsConsume, true);
        for (walk.First(); !walk.Eof(); walk.Next())
            liveLines.insert(walk.FieldByName(u"F_ID"_s)->AsString());
    }
    const QString room = cdsReceive.Active() && !cdsReceive.IsEmpty()
                             ? cdsReceive.FieldByName(u"F_ROOMID"_s)->AsString()
                             : QString();
    QStringList notices;
    if (cdsBaseWorker.Active() && !checkOut) {
        TClientDataSet base;
        base.CloneCursor(&cdsBaseWorker, true);
        for (base.First(); !base.Eof(); base.Next()) {
            const QString line = base.FieldByName(u"F_CONSUMEID"_s)->AsString();
            // The line remains but its technician row is gone: a cancelled clock. Removed lines
            // are covered by the deleted-line notices below, so their technicians are not told
            // twice.
            if (liveLines.contains(line) &&
                !liveWorkers.contains(base.FieldByName(u"F_ID"_s)->AsString()))
                notices << u"退钟|"_s + base.FieldByName(u"F_WORKERID"_s)->AsString() + u'|' +
                               m_loadedLines.value(line) + u'|' + room;
        }
    }
    if (cdsDeleteConsume.Active()) {
        TClientDataSet deleted;
        deleted.CloneCursor(&cdsDeleteConsume, true);
        for (deleted.First(); !deleted.Eof(); deleted.Next())
            notices << u"删除项目|"_s + deleted.FieldByName(u"F_WORKERID"_s)->AsString() + u'|' +
                           deleted.FieldByName(u"F_GOODSNAME"_s)->AsString() + u'*' +
                           QString::number(
                               deleted.FieldByName(u"F_AMOUNT"_s)->AsCurrency().truncated()) +
                           u'|' + deleted.FieldByName(u"F_ROOMID"_s)->AsString();
    }
    // Taken before split lines are moved away, so the statistics still cover the whole bill as the
    // cashier sees it.
    const TQueueStatistics stats = queueStatistics();
    // The lines the member's card may not pay (split id "-2") go to a bill of their own,
    // made now and stored in the same call.
    if (!SplitReceiveID.isEmpty())
        TCashAssistBehavior::MoveSplitLines(cdsReceive, cdsConsume, &cdsConsumeWorker,
                                            SplitReceiveID, GetArchivesIDByWorkerID(gUserName));
    if (HasChanges()) {
        prepareHeader();
        // Every technician row is stored with its performance and commission.
        TCashCalcBehavior::CalcWorkerDeduct(cdsConsumeWorker);
    }
    TCashProBillSets s = sets();
    const TCashProSaveResult r = TCashProFormHelper::SaveReceiveAndConsume(
        s, checkOut, gShopID, ConsumeAutoID, ConsumeWorkerAutoID, &m_sent);
    // Returns with the deleted lines, the statistics and the baseline untouched, so another
    // attempt can build the same notices again.
    if (!r.Saved || !r.Sent)
        return r;
    QueueStatistics = stats;
    if (cdsDeleteConsume.Active())
        cdsDeleteConsume.EmptyDataSet();
    WeChatNotices = notices;
    const QString now = Clock::currentDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s);
    for (const QString& n : std::as_const(notices)) {
        // A notice reads kind|technician|goods*amount|room, while the call expects technician,
        // room, goods, kind; hence the indexes 1, 3, 2, 0.
        const QStringList part = n.split(u'|');
        TWorkerQueueStatisticsRule::PushWorkerClockMsgToWeChat(part.value(1), part.value(3),
                                                               part.value(2), part.value(0), now);
    }
    if (cdsSmartMessage.Active())
        cdsSmartMessage.EmptyDataSet();
    buildSmartMessages(stored);
    // From here on the stored rows are the measure for the next save. It follows the notices and
    // messages, which still belong to the previous state.
    takeBaseline();
    return r;
}

// Refreshes the rooms and tags found by CollectRefresh, and the room left behind once more with
// the second argument set. The room change is spoken only when the shown names differ and a text
// is configured, so a changed person count stays silent.
void TCashProLogic::refreshStates(const TRefresh& aRefresh)
{
    TCashAssistBehavior::UpdateRoomState(aRefresh.Rooms, false);
    TCashAssistBehavior::UpdateHandBrandState(aRefresh.HandBrands);
    if (!aRefresh.OldRoom.isEmpty())
        TCashAssistBehavior::UpdateRoomState({aRefresh.OldRoom}, true);
    if (aRefresh.OldShow != aRefresh.NewShow && !gSpeakOption.ChangeRoom.isEmpty())
        TKivService::PlayVoice(gSpeakOption.ChangeRoom, aRefresh.OldShow, aRefresh.NewShow,
                               QString(), QString(), true, 0);
}

// Entry point for storing a bill in one of three ways: header information, a normal save, or a
// save ahead of checkout. A refused check returns before anything is priced or stored. Errors
// after the bill itself was stored are collected, while Saved stays true.
TCashProLogic::TStoreResult TCashProLogic::StoreBill(TStoreKind aKind)
{
    TStoreResult out;
    TCashProBillSets s = sets();
    out.Refusal = TCashProFormHelper::CheckReceive(s);
    if (!out.Refusal.isEmpty())
        return out;
    // Lives until the method returns, so the room charge and the save below both fall inside the
    // pricing hold.
    TCashProCalcScope calc;
    // Called after the save, because the notice shows the bill number as it stands then.
    const auto recovered = [this, &out](const TCashProSaveResult& r) {
        if (r.Recovered)
            out.Notice =
                u"接待单[%1]已保存成功(上次保存时连接中断, 服务器已收到该单)"_s.arg(ReceiveID());
    };
    // A bill already checked out has just its rows stored: no room charge, stop records,
    // announcement or room refresh.
    if (aKind != TStoreKind::ReceiveInfo && IsCheckOut()) {
        const TCashProSaveResult r = SaveReceiveAndConsume();
        out.Saved = r.Saved;
        out.LinesOnly = true;
        if (!r.Saved)
            out.Errors << r.Message;
        recovered(r);
        return out;
    }
    // Added ahead of the save so that the charge is stored together with the bill.
    if (aKind == TStoreKind::CheckOut)
        AddRoomCharge();
    // Has to precede the save, which replaces the loaded room and tag this compares with.
    const TRefresh refresh = CollectRefresh();
    const TCashProSaveResult r = SaveReceiveAndConsume();
    recovered(r);
    if (!r.Saved) {
        out.Errors << r.Message;
        return out;
    }
    out.Saved = true;
    if (aKind == TStoreKind::ReceiveInfo) {
        if (r.Sent)
            refreshStates(refresh);
        return out;
    }
    // Stop records are stored even when the bill itself had nothing to send. A failure is
    // reported, but does not undo the stored bill.
    const QString stopsFailed = SaveStops();
    if (!stopsFailed.isEmpty())
        out.Errors << stopsFailed;
    if (r.Sent) {
        Announce(true);
        const QString failed = TCashProFormHelper::SaveSmartMessages(cdsSmartMessage, gShopID);
        if (!failed.isEmpty())
            out.Errors << failed;
        // Stop records that did not reach the server leave the queue and the surcharges alone.
        if (stopsFailed.isEmpty()) {
            if (gShopWorkerQueueParameter.IsUseWorkerQueue)
                TKivBackgroundWorker::Schedule(1000);
            TConsumeRuleClient().AsyncNotifyGenerateSurcharge(u"T_RECEIVE"_s, ReceiveID());
        }
        refreshStates(refresh);
    }
    // Not tied to the bill having been sent: a checkout asks for the rooms to be generated again
    // in either case.
    if (aKind == TStoreKind::CheckOut)
        TRoomRuleClient().AsyncNotifyGenerateRoom(gShopID);
    return out;
}

// Decides what the checkout is opened with. A whole group goes by its join id with kind 3; a
// single bill goes by its pay order with kind 4 if the server finds one, and otherwise by its
// quoted number with the default kind.
TCashProLogic::TCheckoutTarget TCashProLogic::CheckoutTarget(bool aWholeGroup)
{
    TCheckoutTarget out;
    if (aWholeGroup) {
        out.Value = cdsReceive.FieldByName(u"F_JOINID"_s)->AsString();
        out.Kind = 3;
        return out;
    }
    QString value = ReceiveID();
    // Quotes inside the number are doubled before it is wrapped in quotes: A'1 becomes 'A''1'. The
    // server call below takes the number in this quoted form.
    value.replace(u'\'', u"''"_s);
    out.Value = QString(u"'%1'"_s).arg(value);
    QString pay;
    if (TReceiveRuleClient().GetReceivePayID(out.Value, pay) && !pay.isEmpty()) {
        out.Value = pay;
        out.Kind = 4;
    }
    return out;
}

void TCashProLogic::AfterCheckout()
{
    if (gShopWorkerQueueParameter.IsUseWorkerQueue)
        TKivBackgroundWorker::Schedule(1000);
    TRoomRuleClient().AsyncNotifyGenerateRoom(gShopID);
}

// Joins one part per hang record that is not cancelled, in the form "|挂-worker-reason". Without
// such records the caption is empty.
QString TCashProLogic::HangCaption(const QString& aReceiveID)
{
    QString hung;
    TClientDataSet rows;
    rows.SetData(TReceiveRuleClient().GetHangReceiveByReceiveID(aReceiveID));
    if (!rows.Active())
        return hung;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        if (rows.FieldByName(u"F_ISCANCELED"_s)->AsInteger() != 0)
            continue;
        hung += u"|挂-"_s + rows.FieldByName(u"F_WORKER"_s)->AsString() + u'-' +
                rows.FieldByName(u"F_REASON"_s)->AsString();
    }
    return hung;
}

bool TCashProLogic::IsHandBrandLocked() const
{
    const TField* f = cdsReceive.Active() ? cdsReceive.FindField(u"F_HANDBRANDID"_s) : nullptr;
    const QString tag = f ? f->AsString() : QString();
    // The server is asked last: with the setting off or no tag on the bill, the answer is false
    // without a call.
    return gShopWorkerQueueParameter.IsHandbrandLocking && !tag.isEmpty() &&
           TReceiveRuleClient().GetHandBrandLockingState(tag);
}

// Tells whether the bill is locked for taking too much money in a short time. oState receives the
// header's stored state even when the rule is off. A stored 1 means locked and any other non-zero
// state means not locked; only at 0 are the lines added up.
bool TCashProLogic::IsOverAmountLocked(int& oState) const
{
    const TShopWorkerQueueParameter& p = gShopWorkerQueueParameter;
    const TField* state =
        cdsReceive.Active() ? cdsReceive.FindField(u"F_RecieveLockingState"_s) : nullptr;
    oState = state ? state->AsInteger() : 0;
    if (!p.IsRecieveTimingMoneyOutnumberLocking)
        return false;
    if (oState != 0 || !cdsConsume.Active())
        return oState == 1;
    // The factor is widened to 64 bits before multiplying, so a long period in minutes cannot
    // overflow an int.
    const QDateTime since =
        Clock::currentDateTime().addSecs(-60 * qint64(p.RecieveTimingMoneyOutnumberLockingTime));
    Currency recent;
    TClientDataSet walk;
    walk.CloneCursor(const_cast<TClientDataSet*>(&cdsConsume), true);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        const TField* entered = walk.FieldByName(u"F_ENTERDATETIME"_s);
        // Only lines entered within the period count, and lines without an entry time are left
        // out. With 30 minutes and a limit of 500, lines of 300 and 200 entered in the last half
        // hour reach the limit and lock the bill.
        if (!entered->IsNull() && entered->AsDateTime().toDateTime() >= since)
            recent += walk.FieldByName(u"F_GATHERINGSUM"_s)->AsCurrency();
    }
    return recent >= Currency(p.RecieveTimingMoneyOutnumberLockingMoney);
}

// Adds a note unless the remark already ends with it, spaces ignored. Only the end is compared, so
// moving from room 1 to 2, back to 1 and again to 2 leaves three notes. A note that would push the
// remark past RemarkLength is dropped whole, not cut.
QString TCashProLogic::AppendRemark(const QString& aRemark, const QString& aNote)
{
    const auto bare = [](QString aText) {
        aText.remove(u' ');
        return aText;
    };
    if (bare(aNote).isEmpty() || bare(aRemark).endsWith(bare(aNote)))
        return aRemark;
    if (aRemark.size() + aNote.size() > RemarkLength)
        return aRemark;
    return aRemark + aNote;
}

// The size is fixed; the flag is true for screen heights from 1 to 768. A height of 0 or below
// gives false.
TCashProLogic::TWindowSize TCashProLogic::WindowSize(int aScreenHeight)
{
    return {QSize(1108, 768), aScreenHeight > 0 && aScreenHeight <= 768};
}

QString TCashProLogic::LineTimeFormat(bool aBathhouseMode)
{
    return aBathhouseMode ? u"yy-MM-dd HH:mm"_s : u"HH:mm:ss"_s;
}

/*
 * Keeps the shared state that a checkout pricing run works on, and gives the run cheap cursors and
 * lookups over its datasets. A window stores its datasets, counters and flags in one process-wide
 * context. The getters read that context, and some of them fall back to the data module or to a
 * value kept here. To lend a bill, HoldContext must run before the setters, because it saves the
 * context as it stands, and ReleaseBill later undoes that registration. A run brackets its work
 * with BeginCalc and EndCalc, and reads lists through pooled clones so that the rows shown to the
 * user stay where they are.
 */
#include "Kiv.CashBehavior.Calc.h"

#include "Kiv.CashBehavior.Calc.Rows.h"

#include "AppInfo.h"
#include "DefineUnt.h"
#include "MoneyRounding.h"
#include "NewRowIds.h"
#include "ParameterRecord.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"

#include <QHash>

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The datasets and references in here are borrowed and never freed by this unit. The whole struct
// is copied when a context is held, so a new member is saved and restored without further code.
struct TBehaviorContext
{
    TClientDataSet* consumeWorker = nullptr;
    TClientDataSet* ticketEdit = nullptr;
    TClientDataSet* ticketClone = nullptr;
    TClientDataSet* weiXinPayLocal = nullptr;
    TClientDataSet* goodUnit = nullptr;
    TClientDataSet* promotion = nullptr;
    TClientDataSet* manJian = nullptr;
    TClientDataSet* receive = nullptr;
    TClientDataSet* consume = nullptr;
    // Held by address, not by value, so ids drawn here continue the window's own numbering and the
    // window sees the counter move.
    int* consumeAutoID = nullptr;
    int* consumeWorkerAutoID = nullptr;
    TClientDataSet* deleteConsume = nullptr;
    QString defaultDepotID;
    quintptr cashFormHandle = 0;
    bool isGoodsType1Sum = false;
    bool* isPriorCheckOut = nullptr;
    QString techHeadShipIDs;
    QString* splitReceiveID = nullptr;
    // The same mode that SetCutoffMode(0) selects, so it also applies when the setter was never
    // called or got a value out of range.
    int cutoffMode = 2;
};

TBehaviorContext gContext;
// What was registered before each window that lent its bill, oldest first.
std::vector<std::pair<const TClientDataSet*, TBehaviorContext>> gHeldContexts;
// Used when no window lent its counter (tests, a window that registers nothing).
int gOwnConsumeAutoID = -10000;
int gOwnConsumeWorkerAutoID = -10000;
QString gOwnSplitReceiveID;
int gCalcDepth = 0;
// The datasets each open BeginCalc held, so that EndCalc releases those very ones.
std::vector<std::pair<TClientDataSet*, TClientDataSet*>> gHeld;
// The working copy when no data module is there.
TClientDataSet gOwnClone;

} // namespace

namespace calcrows {

Currency roundAbsByMode(int aMode, Currency aValue)
{
    const bool negative = aValue < Currency();
    const Currency rounded = RoundMoneyByMode(aMode, negative ? -aValue : aValue);
    return negative ? -rounded : rounded;
}

namespace {

// A clone that may serve again as a fresh CloneCursor of aSource with reset: on the same
// records (no two record sets share a version; an empty one has none), idle, plain.
bool servesAsClone(const TClientDataSet& aCursor, const TClientDataSet& aSource)
{
    // Reusing a cursor skips the reset that CloneCursor would do, so anything a former user may
    // have left on it (an edit, a filter, an index) must rule it out. Otherwise the next walk
    // would miss rows or see them in another order.
    return aCursor.Active() && aSource.DataVersion() != 0 &&
           aCursor.DataVersion() == aSource.DataVersion() && aCursor.State() == dsBrowse &&
           !aCursor.Filtered() && aCursor.Filter().isEmpty() &&
           aCursor.IndexFieldNames().isEmpty() && aCursor.IndexName().isEmpty();
}

struct TKeptEntry
{
    TClientDataSet cursor;
    bool busy = false;
};

} // namespace

// Borrows a cursor from a pool kept per source dataset. Nested walks over the same source each get
// their own entry, so an inner loop can't move the outer one. A pool grows only to the deepest
// nesting seen.
TKeptCursor::TKeptCursor(TClientDataSet* aSource)
{
    // Kept for the life of the process, like the datasets they serve; never freed, so that
    // nothing of them runs after the data modules are gone.
    static auto* kept = new QHash<const TClientDataSet*, std::vector<TKeptEntry*>>();
    std::vector<TKeptEntry*>& entries = (*kept)[aSource];
    TKeptEntry* entry = nullptr;
    for (TKeptEntry* e : entries)
        if (!e->busy) {
            entry = e;
            break;
        }
    if (!entry) {
        // Allocated on its own because m_busy and m_cursor point into the entry, and those
        // pointers must survive the vector growing during a nested borrow.
        entry = new TKeptEntry;
        entries.push_back(entry);
    }
    entry->busy = true;
    m_busy = &entry->busy;
    m_cursor = &entry->cursor;
    try {
        // Settles a pending edit of the source first, so that the versions compared next describe
        // its final records.
        if (aSource)
            aSource->CheckBrowseMode();
        if (aSource && servesAsClone(entry->cursor, *aSource))
            entry->cursor.First();
        else
            entry->cursor.CloneCursor(aSource, true);
    } catch (...) {
        // The destructor doesn't run when a constructor throws, so the entry must be given back
        // here or it would stay taken for good.
        entry->busy = false;
        throw;
    }
}

TKeptCursor::~TKeptCursor()
{
    // An exception must not leave a destructor, so a failing post is logged and the edit dropped.
    // The entry is marked free last, once its cursor is settled.
    try {
        m_cursor->CheckBrowseMode();
    } catch (const std::exception& e) {
        // A row left in edit is cancelled; the cursor is cloned afresh next time.
        TKivLogger::LogException(e, QStringLiteral("TKeptCursor"));
        m_cursor->Cancel();
    }
    *m_busy = false;
}

void loadClone(TClientDataSet& aClone, TClientDataSet& aConsume)
{
    // The working copy is a cursor on the bill's own records: what a run edits there are
    // ordinary pending changes of cdsConsume, with nothing to copy in or back. Already on
    // those records, it is not cloned again.
    aConsume.CheckBrowseMode();
    if (servesAsClone(aClone, aConsume))
        aClone.First();
    else
        aClone.CloneCursor(&aConsume, true);
}

// Nothing is copied, since both cursors share their records. It posts the last edit and removes
// the filter, which also lets loadClone reuse the cursor next time.
void loadBack(TClientDataSet& /*aConsume*/, TClientDataSet& aClone)
{
    aClone.CheckBrowseMode();
    crClearFilter(aClone);
}

} // namespace calcrows

void TCashBaseBehavior::SetConsumeWorkerCds(TClientDataSet* aDataSet)
{
    gContext.consumeWorker = aDataSet;
}
void TCashBaseBehavior::SetTicketEditCds(TClientDataSet* aDataSet)
{
    gContext.ticketEdit = aDataSet;
}
void TCashBaseBehavior::SetTicketCloneCds(TClientDataSet* aDataSet)
{
    gContext.ticketClone = aDataSet;
}
void TCashBaseBehavior::SetWeiXinPayLocalCds(TClientDataSet* aDataSet)
{
    gContext.weiXinPayLocal = aDataSet;
}
void TCashBaseBehavior::SetGoodUnitCds(TClientDataSet* aDataSet)
{
    gContext.goodUnit = aDataSet;
}
void TCashBaseBehavior::SetPromotionCds(TClientDataSet* aDataSet)
{
    gContext.promotion = aDataSet;
}
void TCashBaseBehavior::SetManJianCds(TClientDataSet* aDataSet)
{
    gContext.manJian = aDataSet;
}
void TCashBaseBehavior::SetConsumeAutoIDRef(int* aCounter)
{
    gContext.consumeAutoID = aCounter;
}
void TCashBaseBehavior::SetDefaultDepotID(const QString& aDepotID)
{
    gContext.defaultDepotID = aDepotID;
}
void TCashBaseBehavior::SetCashFormHandle(quintptr aHandle)
{
    gContext.cashFormHandle = aHandle;
}
void TCashBaseBehavior::SetIsGoodsType1Sum(bool aValue)
{
    gContext.isGoodsType1Sum = aValue;
}
void TCashBaseBehavior::SetIsPriorCheckOutRef(bool* aFlag)
{
    gContext.isPriorCheckOut = aFlag;
}
void TCashBaseBehavior::SetTechHeadShipIDs(const QString& aIDs)
{
    gContext.techHeadShipIDs = aIDs;
}
void TCashBaseBehavior::SetSplitReceiveIDRef(QString* aReceiveID)
{
    gContext.splitReceiveID = aReceiveID;
}
void TCashBaseBehavior::SetCutoffMode(int aSycCalMode)
{
    static constexpr int kModes[] = {2, 1, 0, 3};
    if (aSycCalMode >= 0 && aSycCalMode <= 3)
        gContext.cutoffMode = kModes[aSycCalMode];
}
void TCashBaseBehavior::SetReceiveCds(TClientDataSet* aDataSet)
{
    gContext.receive = aDataSet;
}
void TCashBaseBehavior::SetConsumeCds(TClientDataSet* aDataSet)
{
    gContext.consume = aDataSet;
}

// Ids A and B'1 give 'A','B''1': an apostrophe inside an id is doubled so that it can't end the
// quoted text. The walk uses a pooled cursor, so the caller's current row doesn't move.
QString TCashBaseBehavior::TechHeadShipIDsOf(TClientDataSet* aHeadShip)
{
    if (!calcrows::crRows(aHeadShip))
        return {};
    const TKeptCursor walkKept(aHeadShip);
    TClientDataSet& walk = *walkKept;
    QStringList ids;
    for (walk.First(); !walk.Eof(); walk.Next()) {
        if (calcrows::crNum(walk, u"F_TYPE") != 1)
            continue;
        QString id = calcrows::crStr(walk, u"F_ID");
        id.replace(u'\'', u"''"_s);
        ids << u'\'' + id + u'\'';
    }
    return ids.join(u',');
}

// The fallback counters and gOwnSplitReceiveID are not part of the context and keep their values.
// Held contexts are dropped too, so a later ReleaseBill has nothing to restore.
void TCashBaseBehavior::ResetContext()
{
    gContext = TBehaviorContext();
    gHeldContexts.clear();
}

void TCashBaseBehavior::HoldContext(const TClientDataSet* aConsume)
{
    gHeldContexts.emplace_back(aConsume, gContext);
}

// Example: A registers over an empty context, then B over A. If B goes first, A's context returns.
// If A goes first, B stays active and B's entry takes over the empty context, so B's own release
// later ends there and not at A's datasets.
void TCashBaseBehavior::ReleaseBill(const TClientDataSet* aConsume)
{
    const auto it = std::find_if(gHeldContexts.begin(), gHeldContexts.end(),
                                 [aConsume](const auto& e) { return e.first == aConsume; });
    if (it == gHeldContexts.end()) {
        // Without a held entry, the context is cleared only if it still belongs to this bill.
        // Another window's registration is left alone.
        if (gContext.consume == aConsume)
            gContext = TBehaviorContext();
        return;
    }
    const TBehaviorContext before = it->second;
    const auto next = std::next(it);
    if (next != gHeldContexts.end())
        // A newer window registered on top of this one: it goes back to what was there
        // before this one, never to this window's datasets.
        next->second = before;
    else if (gContext.consume == aConsume)
        gContext = before;
    gHeldContexts.erase(it);
}

TClientDataSet* TCashBaseBehavior::ReceiveCds()
{
    return gContext.receive ? gContext.receive : CdsDataSet(&TCdsDSSM::cdsReceive);
}
TClientDataSet* TCashBaseBehavior::ConsumeCds()
{
    return gContext.consume ? gContext.consume : CdsDataSet(&TCdsDSSM::cdsConsume);
}
// Never null: without a data module the unit's own dataset serves.
TClientDataSet* TCashBaseBehavior::ConsumeCloneCds()
{
    TClientDataSet* clone = CdsDataSet(&TCdsDSSM::cdsConsumeClone);
    return clone ? clone : &gOwnClone;
}
TClientDataSet* TCashBaseBehavior::ConsumeWorkerCds()
{
    return gContext.consumeWorker ? gContext.consumeWorker
                                  : CdsDataSet(&TCdsDSSM::cdsConsumeWorker);
}
// Has no fallback, unlike the consume, receive and worker getters, so callers must expect null
// when no window registered one. The same holds for the other getters that return the context's
// pointer directly.
TClientDataSet* TCashBaseBehavior::TicketEditCds()
{
    return gContext.ticketEdit;
}
TClientDataSet* TCashBaseBehavior::TicketCloneCds()
{
    return gContext.ticketClone;
}
TClientDataSet* TCashBaseBehavior::WeiXinPayLocalCds()
{
    return gContext.weiXinPayLocal;
}
TClientDataSet* TCashBaseBehavior::GoodUnitCds()
{
    return gContext.goodUnit;
}
TClientDataSet* TCashBaseBehavior::PromotionCds()
{
    return gContext.promotion;
}
TClientDataSet* TCashBaseBehavior::ManJianCds()
{
    return gContext.manJian;
}
QString TCashBaseBehavior::DefaultDepotID()
{
    return gContext.defaultDepotID;
}
quintptr TCashBaseBehavior::CashFormHandle()
{
    return gContext.cashFormHandle;
}
bool TCashBaseBehavior::IsGoodsType1Sum()
{
    return gContext.isGoodsType1Sum;
}
// Reads the window's flag at the moment of the call. With no flag registered the answer is false.
bool TCashBaseBehavior::IsPriorCheckOut()
{
    return gContext.isPriorCheckOut && *gContext.isPriorCheckOut;
}
QString TCashBaseBehavior::TechHeadShipIDs()
{
    return gContext.techHeadShipIDs;
}
void TCashBaseBehavior::SetSplitReceiveID(const QString& aReceiveID)
{
    (gContext.splitReceiveID ? *gContext.splitReceiveID : gOwnSplitReceiveID) = aReceiveID;
}

QString TCashBaseBehavior::SplitReceiveID()
{
    return gContext.splitReceiveID ? *gContext.splitReceiveID : gOwnSplitReceiveID;
}
int TCashBaseBehavior::CutoffMode()
{
    return gContext.cutoffMode;
}

void TCashBaseBehavior::SetConsumeWorkerAutoIDRef(int* aCounter)
{
    gContext.consumeWorkerAutoID = aCounter;
}

QString TCashBaseBehavior::NextConsumeWorkerID()
{
    int& counter =
        gContext.consumeWorkerAutoID ? *gContext.consumeWorkerAutoID : gOwnConsumeWorkerAutoID;
    return QString::number(counter++);
}

void TCashBaseBehavior::SetDeleteConsumeCds(TClientDataSet* aDataSet)
{
    gContext.deleteConsume = aDataSet;
}

TClientDataSet* TCashBaseBehavior::DeleteConsumeCds()
{
    return gContext.deleteConsume ? gContext.deleteConsume
                                  : CdsDataSet(&TCdsDSSM::cdsDeleteConsume);
}

QString TCashBaseBehavior::PeekTemporaryID()
{
    return QString::number(gContext.consumeAutoID ? *gContext.consumeAutoID : gOwnConsumeAutoID);
}

// Returns the current value and then advances the counter: -10000 first, then -9999. It stays
// negative for 10000 ids after a reset.
QString TCashBaseBehavior::NextTemporaryID()
{
    int& counter = gContext.consumeAutoID ? *gContext.consumeAutoID : gOwnConsumeAutoID;
    return QString::number(counter++);
}

void TCashBaseBehavior::ResetConsumeAutoID()
{
    (gContext.consumeAutoID ? *gContext.consumeAutoID : gOwnConsumeAutoID) = -10000;
}

// Stores a pair even when a dataset is null, so gHeld has one entry for each level of gCalcDepth
// and EndCalc can rely on back().
void TCashCalcBehavior::BeginCalc()
{
    ++gCalcDepth;
    TClientDataSet* consume = ConsumeCds();
    TClientDataSet* receive = ReceiveCds();
    if (consume)
        consume->DisableControls();
    if (receive)
        receive->DisableControls();
    gHeld.emplace_back(consume, receive);
}

void TCashCalcBehavior::EndCalc()
{
    // An EndCalc without a matching BeginCalc does nothing, which also keeps back() from being
    // called on an empty list.
    if (gCalcDepth <= 0)
        return;
    --gCalcDepth;
    // Taken by value, because pop_back destroys the stored pair before its datasets are released.
    const auto [consume, receive] = gHeld.back();
    gHeld.pop_back();
    if (consume)
        consume->EnableControls();
    if (receive)
        receive->EnableControls();
}

bool TCashCalcBehavior::IsCalculating()
{
    return gCalcDepth > 0;
}

QString TCashCalcBehavior::GetConsumeID()
{
    return GetNewShopStringID(T_CONSUME);
}
QString TCashCalcBehavior::GetConsumeWorkerID()
{
    return GetNewShopStringID(T_CONSUMEWORKER);
}
QString TCashCalcBehavior::GetTicketEditID()
{
    return GetNewShopStringID(T_TICKET);
}
QString TCashCalcBehavior::GetBathAmountID()
{
    return GetNewShopStringID(T_BathAmount);
}

namespace calcrows {

// The row's own shown number wins. Otherwise the tag id is looked up in the dataset behind the
// source's lookup field, or in the data module's tag list if there is none. The result is empty
// when the row has no tag, the list isn't open or the tag isn't in it.
QString receiveHandBrandShowID(const TClientDataSet& aCursor, const TClientDataSet& aSource)
{
    const QString own = crStr(aCursor, u"F_HANDBRANDSHOWID");
    if (!own.isEmpty())
        return own;
    const QString tag = crStr(aCursor, u"F_HANDBRANDID");
    const TField* lookup = aSource.FindField(u"F_HANDBRANDSHOWID");
    TClientDataSet* tags = lookup && lookup->LookupDataSet() ? lookup->LookupDataSet()
                                                            : CdsDataSet(&TCdsDSSM::cdsHandBrand);
    if (tag.isEmpty() || !crOpen(tags))
        return {};
    const TKeptCursor walkKept(tags);
    TClientDataSet& walk = *walkKept;
    return walk.Locate(u"F_ID"_s, OleVariant(tag)) ? crStr(walk, u"F_SHOWID") : QString();
}

// The room minimum, hand-tag minimum and small-goods items count only while their shop switch is
// on, whereas the overtime and overnight items match by id alone. The empty id is refused first,
// as it would equal any parameter left blank.
bool isMakeUpFeeItem(const QString& aGoodsID)
{
    if (aGoodsID.isEmpty())
        return false;
    const TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
    if (shop.RoomIsLeast && aGoodsID == shop.RoomLeastGoodsID)
        return true;
    if (shop.HandBrandIsLeast != 0 && (aGoodsID == shop.HandBrandLeastGoodsID ||
                                       aGoodsID == shop.ChildrenHandBrandLestGoodsID))
        return true;
    if (aGoodsID == shop.HandBrandOverTimeGoodsID || aGoodsID == shop.OverNightGoodsID)
        return true;
    return shop.OnlySmallGoodsIsPaid != 0 && aGoodsID == shop.OnlySmallGoodsPaidGoodsID;
}

// Adds the two expense items to the make-up fee items. They are kept apart because isMakeUpFeeItem
// must stay false for them.
bool keepsComputedPrice(const QString& aGoodsID)
{
    if (isMakeUpFeeItem(aGoodsID))
        return true;
    const TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
    return !aGoodsID.isEmpty() &&
           (aGoodsID == shop.RoomExpensesGoodsID || aGoodsID == shop.PepoleLogeExpensesGoodsID);
}

} // namespace calcrows

namespace {

// Where each item stands in the goods list (its first row by F_ID, in the list's own order),
// worked out once per state of the list: every row of every pass looks its item up.
struct TGoodsPlaces
{
    const TClientDataSet* source = nullptr;
    quint64 version = 0;
    int count = -1;
    QHash<QString, int> recNo;

    bool fits(const TClientDataSet& aSource) const
    {
        return source == &aSource && version == aSource.DataVersion() &&
               count == aSource.RecordCount();
    }
};

// Walks aCursor to its end when the index is stale, so the caller must position it afterwards. One
// list is remembered per thread, and asking for another rebuilds the index.
const TGoodsPlaces& goodsPlaces(TClientDataSet& aCursor, const TClientDataSet& aSource)
{
    thread_local TGoodsPlaces places;
    if (places.fits(aSource))
        return places;
    // Cleared before the walk and stamped with source, version and count only after it. If the
    // walk throws, the half-filled index fits no list and is built again on the next call.
    places = TGoodsPlaces();
    const TField* id = aCursor.FindField(u"F_ID");
    // Record numbers start at 1, as SetRecNo expects. Ids A, B, A give A = 1 and B = 2.
    int at = 1;
    for (aCursor.First(); !aCursor.Eof(); aCursor.Next(), ++at)
        // Locate finds an item's first row; so does this.
        if (const QString key = calcrows::crStr(id); !places.recNo.contains(key))
            places.recNo.insert(key, at);
    places.source = &aSource;
    places.version = aSource.DataVersion();
    places.count = aSource.RecordCount();
    return places;
}

} // namespace

namespace calcrows {

// The result is one shared cursor that the next call moves, so read its fields before looking up
// another item. Null means an empty id, an unknown item or a list that wasn't open.
const TClientDataSet* TCalcLookups::goods(const QString& aGoodsID)
{
    TClientDataSet* source = CdsDataSet(&TCdsDSSM::cdsVGoods);
    if (!m_goodsReady) {
        // Set before the attempt, so a list found closed is not tried again during this object's
        // life.
        m_goodsReady = true;
        if (crOpen(source)) {
            m_goods.emplace(source);
            m_goodsOpen = true;
        }
    }
    if (!m_goodsOpen || aGoodsID.isEmpty())
        return nullptr;
    TClientDataSet& cursor = **m_goods;
    if (!source || source->DataVersion() != cursor.DataVersion())
        // The list was loaded again during the run: look the item up the slow way.
        return cursor.Locate(u"F_ID"_s, OleVariant(aGoodsID)) ? &cursor : nullptr;
    const TGoodsPlaces& places = goodsPlaces(cursor, *source);
    const auto it = places.recNo.constFind(aGoodsID);
    if (it == places.recNo.cend())
        return nullptr;
    cursor.SetRecNo(*it);
    return &cursor;
}

const TClientDataSet* TCalcLookups::receive(const QString& aReceiveID)
{
    if (!m_receiveReady) {
        m_receiveReady = true;
        // The receive dataset is chosen once, at the first lookup. A context registered later
        // doesn't change it for this object.
        TClientDataSet* source = TCashBaseBehavior::ReceiveCds();
        if (crOpen(source)) {
            m_receive.emplace(source);
            m_receiveOpen = true;
        }
    }
    if (!m_receiveOpen || aReceiveID.isEmpty())
        return nullptr;
    TClientDataSet& cursor = **m_receive;
    return cursor.Locate(u"F_ID"_s, OleVariant(aReceiveID)) ? &cursor : nullptr;
}

// True for an open checkout without rows as well, where checkoutHasRow is false.
bool checkoutIsOpen()
{
    return crOpen(CdsDataSet(&TCdsDSSM::cdsCheckOut));
}

bool checkoutHasRow()
{
    return crRows(CdsDataSet(&TCdsDSSM::cdsCheckOut));
}

QString checkoutType()
{
    TClientDataSet* checkout = CdsDataSet(&TCdsDSSM::cdsCheckOut);
    return crRows(checkout) ? crStr(*checkout, u"F_TYPE") : QString();
}

// With a checkout row, its stored time stands in for the clock, so repeated runs on that row
// calculate with the same moment.
TDateTime checkoutTimeOrNow()
{
    TClientDataSet* checkout = CdsDataSet(&TCdsDSSM::cdsCheckOut);
    return crRows(checkout) ? crWhen(*checkout, u"F_DATETIME") : Clock::now();
}

} // namespace calcrows

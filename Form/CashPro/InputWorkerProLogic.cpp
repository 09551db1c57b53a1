/*
 * Turns the commission rows of the current line's item into technician slots, checks typed worker
 * numbers and builds the line's technician text. Load comes first, since it fills the headship and
 * worker lists and the recommending ids that the later steps read; PrepareSlots then appends the
 * slots the line lacks to the bill's own rows and picks the current one. m_slotID carries that
 * choice from call to call, and the editing methods reach its row through LocateSlot, which moves
 * the cursor of the bill's dataset. ApplyConsumeWorkers ends an entry by deleting slots without a
 * technician and writing the text of the rest.
 */
#include "InputWorkerProLogic.h"

#include "CashProLogic.h"

#include "AppInfo.h"
#include "DataSetRoutines.h"
#include "DateTime.h"
#include "KivDeskRoutines.h"
#include "ParameterRecord.h"
#include "SharedLookups.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/CdsDSSMUnt.h"
#include "proxies/DestineRuleClient.h"
#include "proxies/HeadShipRuleClient.h"
#include "proxies/WorkerLeaveRuleClient.h"
#include "proxies/WorkerQueueRuleClient.h"
#include "proxies/WorkerRuleClient.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The ids of a quoted comma list ("'01','02'").
QStringList iwIdList(const QString& aList)
{
    QStringList out;
    for (QString id : aList.split(u',', Qt::SkipEmptyParts)) {
        id = id.trimmed();
        // Quotes go only as a pair; the size test keeps a lone quote, which both starts and ends
        // with itself, from counting as one. "'01', '02',''" gives 01 and 02, as a part left empty
        // by the stripping is dropped below.
        if (id.startsWith(u'\'') && id.endsWith(u'\'') && id.size() >= 2)
            id = id.mid(1, id.size() - 2);
        if (!id.isEmpty())
            out << id;
    }
    return out;
}

} // namespace

// The datasets and the counter are bound by reference, so edits land in the open bill and new ids
// advance its own counter. The bill's id is asked through the lambda at each use instead of being
// kept here.
TInputWorkerProLogic::TInputWorkerProLogic(TCashProLogic& aBill)
    : m_bill{aBill.cdsConsume, aBill.cdsConsumeWorker, aBill.ConsumeWorkerAutoID,
             [&aBill] { return aBill.ReceiveID(); }}
{
}

TInputWorkerProLogic::TInputWorkerProLogic(const TInputWorkerBill& aBill) : m_bill(aBill) {}

void TInputWorkerProLogic::Load()
{
    m_isShowDeduct = false;
    m_isSaved = false;
    m_ministerCostHeadShipIds =
        GetRecommendHeadshipIDs(BaseDSSM ? BaseDSSM->cdsT_HEADSHIP : nullptr);
    cdsHeadShip.SetData(THeadShipRuleClient().GetByQueue(true, false));
    cdsHeadShipTmp.SetData(cdsHeadShip.Data());
    // AllWorkersBySetting is read just here, so it must be set before Load. Without an active
    // source cdsWorker stays as it was, and while it is inactive CheckWorker refuses each number
    // typed.
    TClientDataSet* source = CdsDataSet(AllWorkersBySetting && gSystemParameter.IsInputAllWorker
                                            ? &TCdsDSSM::cdsWorker
                                            : &TCdsDSSM::cdsWorkerNatural);
    if (source && source->Active())
        cdsWorker.SetData(source->Data());
}

OleVariant TInputWorkerProLogic::WorkerListData()
{
    return gShopWorkerQueueParameter.IsUseWorkerQueue
               ? TWorkerQueueRuleClient().GetVByNormalByShopID(gShopID)
               : TWorkerRuleClient().GetNormalByShopID(gShopID);
}

QString TInputWorkerProLogic::LineID() const
{
    const TClientDataSet& lines = m_bill.Lines;
    return lines.Active() && !lines.IsEmpty() ? lines.FieldByName(u"F_ID"_s)->AsString()
                                              : QString();
}

QString TInputWorkerProLogic::GoodsName() const
{
    const TClientDataSet& lines = m_bill.Lines;
    if (!lines.Active() || lines.IsEmpty())
        return QString();
    return GetGoodsNameByID(lines.FieldByName(u"F_GOODSID"_s)->AsString());
}

// Tries the window's own list, then the shared look-up, and at last hands back the number itself.
// A result is therefore no proof that the worker exists: an unknown 99 comes back as 99.
// ListedArchive is the strict test and gives an empty string instead.
QString TInputWorkerProLogic::ArchiveOf(const QString& aWorkerNumber) const
{
    const QString own = ListedArchive(aWorkerNumber);
    if (!own.isEmpty())
        return own;
    const QString shared = GetArchivesIDByWorkerID(aWorkerNumber);
    return shared.isEmpty() ? aWorkerNumber : shared;
}

QString TInputWorkerProLogic::ListedArchive(const QString& aWorkerNumber) const
{
    auto& own = const_cast<TClientDataSet&>(cdsWorker);
    if (!own.Active())
        return QString();
    const OleVariant a = own.Lookup(u"F_ID"_s, {OleVariant(aWorkerNumber)}, u"F_ARCHIVESID"_s);
    return a.isNull() ? QString() : a.toString();
}

// The reverse of ArchiveOf with the same order of sources. An archive id found nowhere is returned
// as it is, so the technician text still shows an entry for that slot.
QString TInputWorkerProLogic::NumberOf(const QString& aArchiveID) const
{
    if (aArchiveID.isEmpty())
        return QString();
    auto& own = const_cast<TClientDataSet&>(cdsWorker);
    if (own.Active()) {
        const OleVariant n = own.Lookup(u"F_ARCHIVESID"_s, {OleVariant(aArchiveID)}, u"F_ID"_s);
        if (!n.isNull() && !n.toString().isEmpty())
            return n.toString();
    }
    const QString shared = FindWorkerIDByArchivesID(aArchiveID);
    return shared.isEmpty() ? aArchiveID : shared;
}

QString TInputWorkerProLogic::HeadShipName(const QString& aHeadShipID) const
{
    auto& list = const_cast<TClientDataSet&>(cdsHeadShip);
    if (list.Active()) {
        const OleVariant n = list.Lookup(u"F_ID"_s, {OleVariant(aHeadShipID)}, u"F_NAME"_s);
        if (!n.isNull() && !n.toString().isEmpty())
            return n.toString();
    }
    return aHeadShipID;
}

// Const for this object, but it moves the cursor of the bill's rows; callers rely on that and read
// or edit the current row right after. An empty id, meaning no current slot, is refused without a
// search.
bool TInputWorkerProLogic::LocateSlot(const QString& aSlotID) const
{
    auto& rows = m_bill.Rows;
    return !aSlotID.isEmpty() && rows.Active() && rows.Locate(u"F_ID"_s, OleVariant(aSlotID));
}

QString TInputWorkerProLogic::CurrentHeadShip() const
{
    return LocateSlot(m_slotID)
               ? m_bill.Rows.FieldByName(u"F_HEADSHIPID"_s)->AsString()
               : QString();
}

QStringList TInputWorkerProLogic::SlotIDs() const
{
    QStringList ids;
    const QString line = LineID();
    auto& rows = m_bill.Rows;
    if (line.isEmpty() || !rows.Active())
        return ids;
    // The walk runs on a clone, so listing the slots leaves the cursor of the bill's rows where
    // the caller or the grid has it.
    TClientDataSet walk;
    walk.CloneCursor(&rows, true);
    // Pairs of headship id and row id. Headship ids compare as text, so "10" sorts before "2".
    // Rows 5 (headship 02), 6 (01) and 7 (02) come out as 6, 5, 7.
    QList<std::pair<QString, QString>> found;
    for (walk.First(); !walk.Eof(); walk.Next()) {
        if (walk.FieldByName(u"F_CONSUMEID"_s)->AsString() == line)
            found << std::pair{walk.FieldByName(u"F_HEADSHIPID"_s)->AsString(),
                               walk.FieldByName(u"F_ID"_s)->AsString()};
    }
    // In headship order, as the grid's index orders them; rows of one headship keep theirs.
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& f : found)
        ids << f.second;
    return ids;
}

// With slots 6, 5, 7 and 5 current the result is 7; at 7 it is empty. It is also empty when the
// current slot is not on this line, because indexOf then gives -1.
QString TInputWorkerProLogic::NextSlot() const
{
    const QStringList ids = SlotIDs();
    const int at = int(ids.indexOf(m_slotID));
    return at >= 0 && at + 1 < ids.size() ? ids[at + 1] : QString();
}

void TInputWorkerProLogic::PrepareSlots()
{
    TClientDataSet& lines = m_bill.Lines;
    if (!lines.Active() || lines.IsEmpty())
        return;
    const QString line = LineID();
    const QString goods = lines.FieldByName(u"F_GOODSID"_s)->AsString();
    // 1. Whether the item's commission is entered by hand.
    if (TClientDataSet* vgoods = CdsDataSet(&TCdsDSSM::cdsVGoods); vgoods && vgoods->Active()) {
        const OleVariant byHand =
            vgoods->Lookup(u"F_ID"_s, {OleVariant(goods)}, u"F_ISINPUTDEDUCT"_s);
        // An item that is not found, or whose flag is null, counts as not entered by hand.
        m_isShowDeduct = !byHand.isNull() && byHand.toInt() == 1;
    }
    // 2. The item's commission rows.
    TClientDataSet* deducts = CdsDataSet(&TCdsDSSM::cdsVGoodsDeductDetailIsSale);
    struct Commission
    {
        int autoID;
        QString headship;
        Currency moneyFactor;
        Currency deduct;
        QString deductType;
    };
    QList<Commission> commissions;
    if (deducts && deducts->Active()) {
        TClientDataSet walk;
        walk.CloneCursor(deducts, true);
        for (walk.First(); !walk.Eof(); walk.Next()) {
            if (walk.FieldByName(u"F_GOODSID"_s)->AsString() != goods)
                continue;
            commissions << Commission{walk.FieldByName(u"F_AUTOID"_s)->AsInteger(),
                                      walk.FieldByName(u"F_HEADSHIPID"_s)->AsString(),
                                      walk.FieldByName(u"F_MONEYFACTOR"_s)->AsCurrency(),
                                      walk.FieldByName(u"F_DEDUCT"_s)->AsCurrency(),
                                      walk.FieldByName(u"F_DEDUCTTYPE"_s)->AsString()};
        }
    }
    if (commissions.isEmpty())
        return;
    // 3. The line's slots: every commission row once, a recommending headship once.
    TClientDataSet& rows = m_bill.Rows;
    // What the line already has, by commission row and by headship. A row without a commission id
    // can still block a recommending headship through its own headship.
    QList<int> haveAuto;
    QStringList haveHeadship;
    {
        TClientDataSet walk;
        walk.CloneCursor(&rows, true);
        for (walk.First(); !walk.Eof(); walk.Next()) {
            if (walk.FieldByName(u"F_CONSUMEID"_s)->AsString() != line)
                continue;
            const TField* autoID = walk.FieldByName(u"F_GOODSDEDUCTAUTOID"_s);
            if (!autoID->IsNull())
                haveAuto << autoID->AsInteger();
            haveHeadship << walk.FieldByName(u"F_HEADSHIPID"_s)->AsString();
        }
    }
    // Taken once before the loop: a line that starts without rows gets one slot per commission
    // row, and neither test below runs for it. Otherwise, with row 11 (headship 01, recommending)
    // present, commissions 11 and 12 of headship 01 are skipped, while 13 of headship 02 gets a
    // slot.
    const bool hasRows = !haveHeadship.isEmpty();
    const QStringList recommending = iwIdList(m_ministerCostHeadShipIds);
    for (const Commission& c : std::as_const(commissions)) {
        if (hasRows) {
            if (haveAuto.contains(c.autoID))
                continue;
            if (recommending.contains(c.headship) && haveHeadship.contains(c.headship))
                continue;
        }
        // 4. A new slot.
        const QString id = QString::number(m_bill.AutoID++);
        rows.Append();
        rows.FieldByName(u"F_ID"_s)->SetAsString(id);
        rows.FieldByName(u"F_CONSUMEID"_s)->SetAsString(line);
        rows.FieldByName(u"F_RECEIVEID"_s)->SetAsString(m_bill.ReceiveID());
        rows.FieldByName(u"F_GOODSDEDUCTAUTOID"_s)->SetAsInteger(c.autoID);
        rows.FieldByName(u"F_DEDUCT"_s)->SetAsCurrency(Currency());
        rows.FieldByName(u"F_MONEY"_s)->SetAsCurrency(Currency());
        rows.FieldByName(u"F_ISADDCLOCK"_s)->SetAsInteger(0);
        rows.FieldByName(u"F_ISNAMED"_s)->SetAsInteger(0);
        rows.FieldByName(u"F_WALKTHROUGHINDEX"_s)->SetAsInteger(0);
        rows.FieldByName(u"F_ISSTOPWALKTHROUGH"_s)->SetAsInteger(0);
        // The commission set-up is copied into the slot. ApplyConsumeWorkers deletes a current
        // slot in which the headship, either factor or the deduct type is null.
        rows.FieldByName(u"F_HEADSHIPID"_s)->SetAsString(c.headship);
        rows.FieldByName(u"F_MONEYFACTOR"_s)->SetAsCurrency(c.moneyFactor);
        rows.FieldByName(u"F_DEDUCTFACTOR"_s)->SetAsCurrency(c.deduct);
        rows.FieldByName(u"F_DEDUCTTYPE"_s)->SetAsString(c.deductType);
        // FindField is used because this column is optional: it is set where the dataset has it
        // and passed over where it does not.
        if (TField* sel = rows.FindField(u"F_SelClock"_s))
            sel->SetAsInteger(0);
        rows.FieldByName(u"F_ENTERDATETIME"_s)->SetAsDateTime(Clock::now());
        rows.Post();
        haveAuto << c.autoID;
        haveHeadship << c.headship;
    }
    // 5. The first slot of the line.
    const QStringList ids = SlotIDs();
    m_slotID = ids.isEmpty() ? QString() : ids.first();
}

void TInputWorkerProLogic::SetFlag(const QString& aField, int aValue)
{
    if (!LocateSlot(m_slotID))
        return;
    TClientDataSet& rows = m_bill.Rows;
    rows.Edit();
    rows.FieldByName(aField)->SetAsInteger(aValue);
    rows.Post();
}

// Writes the technician without the checks of CheckWorker, so the caller answers for them.
// aNamedWhenEmpty turns only a null named flag into 0, the state ClearSlot leaves; a flag already
// 0 or 1 is kept.
void TInputWorkerProLogic::SetWorkerOnSlot(const QString& aArchiveID, bool aNamedWhenEmpty)
{
    if (!LocateSlot(m_slotID))
        return;
    TClientDataSet& rows = m_bill.Rows;
    rows.Edit();
    if (aNamedWhenEmpty && rows.FieldByName(u"F_ISNAMED"_s)->IsNull())
        rows.FieldByName(u"F_ISNAMED"_s)->SetAsInteger(0);
    rows.FieldByName(u"F_WORKERID"_s)->SetAsString(aArchiveID);
    rows.Post();
}

// The named flag becomes null while the added-clock flag becomes 0. SetWorkerOnSlot tells a
// cleared slot from a decided one by that null.
void TInputWorkerProLogic::ClearSlot()
{
    if (!LocateSlot(m_slotID))
        return;
    TClientDataSet& rows = m_bill.Rows;
    rows.Edit();
    rows.FieldByName(u"F_WORKERID"_s)->Clear();
    rows.FieldByName(u"F_ISNAMED"_s)->Clear();
    rows.FieldByName(u"F_ISADDCLOCK"_s)->SetAsInteger(0);
    rows.Post();
}

// The checks run from the local list to the server reads, so an unknown number costs no server
// call, and the first failure decides the message. Each refusal returns before the row is edited.
// An empty entry returns an empty string too, but changes nothing.
QString TInputWorkerProLogic::CheckWorker(const QString& aValue)
{
    QString number = aValue.trimmed();
    if (number.isEmpty())
        return QString();
    bool named = false;
    bool added = false;
    // Just one suffix is taken off, so a clock is never both named and added by one entry: "12+"
    // is worker 12 named, "12*" is worker 12 added, and "12+*" looks for a worker numbered "12+".
    if (number.endsWith(u'+')) {
        named = true;
        number.chop(1);
    } else if (number.endsWith(u'*')) {
        added = true;
        number.chop(1);
    }
    // 1. A worker of the list.
    if (!cdsWorker.Active() || !cdsWorker.Locate(u"F_ID"_s, OleVariant(number)))
        return u"您输入的["_s + number + u"]员工编号不存在，请检查！"_s;
    // Both values come from the row that Locate has just made current, so they must be read before
    // anything moves cdsWorker again.
    const QString archive = cdsWorker.FieldByName(u"F_ARCHIVESID"_s)->AsString();
    const QString state = cdsWorker.FieldByName(u"F_STATE"_s)->AsString();
    // 2. Not on leave.
    if (gShopWorkerQueueParameter.IsWorkerLeaveNotToWork &&
        TWorkerLeaveRuleClient().GetIsWorkerInLeave(archive))
        return u"[工号："_s + number + u"]的状态是请假中或未销假, 不能派工！"_s;
    // 3. Not reserved today.
    if (CheckReservation && gShopWorkerQueueParameter.CheckWorkerIsDestineWhenInputWorker) {
        QString from, to, date;
        GetBusinessDay(from, to, date);
        TClientDataSet reserved;
        reserved.SetData(TDestineRuleClient().GetWorkerOneDayDestineData(
            from, to, archive,
            Clock::currentDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s), gShopID));
        if (reserved.Active() && reserved.RecordCount() > 0)
            return u"[工号:"_s + number + u"]已被预约, 请先处理预约!"_s;
    }
    // 4. At work.
    if (state != u"正常"_s)
        return u"[工号："_s + number + u"]的状态是"_s + state + u"，请检查！"_s;
    // 5. Accepted.
    if (LocateSlot(m_slotID)) {
        TClientDataSet& rows = m_bill.Rows;
        rows.Edit();
        rows.FieldByName(u"F_WORKERID"_s)->SetAsString(archive);
        // Both flags are written at each acceptance: typing plain "12" over an earlier "12+" sets
        // the named flag back to 0.
        rows.FieldByName(u"F_ISNAMED"_s)->SetAsInteger(named ? 1 : 0);
        rows.FieldByName(u"F_ISADDCLOCK"_s)->SetAsInteger(added ? 1 : 0);
        rows.Post();
    }
    return QString();
}

void TInputWorkerProLogic::ApplyConsumeWorkers()
{
    TClientDataSet& rows = m_bill.Rows;
    const QString line = LineID();
    if (!rows.Active() || line.isEmpty())
        return;
    // A pending edit is posted before the slots are walked and deleted, so a value just entered in
    // the row counts for the text.
    if (rows.State() == dsEdit || rows.State() == dsInsert)
        rows.Post();
    // 1. A current slot without its commission set-up goes.
    if (LocateSlot(m_slotID)) {
        const bool incomplete = rows.FieldByName(u"F_HEADSHIPID"_s)->IsNull() ||
                                rows.FieldByName(u"F_MONEYFACTOR"_s)->IsNull() ||
                                rows.FieldByName(u"F_DEDUCTFACTOR"_s)->IsNull() ||
                                rows.FieldByName(u"F_DEDUCTTYPE"_s)->IsNull();
        if (incomplete) {
            rows.Delete();
            m_slotID.clear();
        }
    }
    // 2. Slots without technician go; the others make the line's technician text.
    QStringList entries;
    // SlotIDs hands over a finished list of ids, so deleting rows inside the loop does not disturb
    // the walk. m_slotID is cleared together with its row, so it never names a row deleted here.
    for (const QString& id : SlotIDs()) {
        if (!LocateSlot(id))
            continue;
        const QString worker = rows.FieldByName(u"F_WORKERID"_s)->AsString();
        if (worker.isEmpty()) {
            rows.Delete();
            if (id == m_slotID)
                m_slotID.clear();
            continue;
        }
        // The row holds an archive id, the text shows the worker number. Number 12, named,
        // headship 技师 and a factor printing as 50 give "12+技师50%"; entries are joined with "|" in
        // headship order.
        entries << NumberOf(worker) +
                       (rows.FieldByName(u"F_ISNAMED"_s)->AsInteger() == 1 ? u"+"_s : QString()) +
                       HeadShipName(rows.FieldByName(u"F_HEADSHIPID"_s)->AsString()) +
                       rows.FieldByName(u"F_MONEYFACTOR"_s)->AsCurrency().toString() + u'%';
    }
    // 3. The line takes the text.
    const QString text = entries.join(u'|');
    TClientDataSet& lines = m_bill.Lines;
    if (lines.Locate(u"F_ID"_s, OleVariant(line))) {
        TField* deduct = lines.FieldByName(u"F_WORKERDEDUCT"_s);
        const OleVariant stored = deduct->OldValue();
        const bool storedEmpty = !stored.isNull() && stored.toString().isEmpty();
        // An equal text is not written again, which spares the line an edit. A null field reads as
        // an empty string too, so null with no entries counts as a change unless the stored value
        // is already an empty string.
        const bool unchanged = deduct->AsString() == text && !(text.isEmpty() && deduct->IsNull() &&
                                                               !storedEmpty);
        if (!(text.isEmpty() && storedEmpty) && !unchanged) {
            lines.Edit();
            deduct->SetAsString(text);
            lines.Post();
        }
    }
    // Set even when the text needed no change: it tells that the slots were applied to the line,
    // not that anything was stored.
    m_isSaved = true;
}

// Needs the slots of PrepareSlots, otherwise it returns false at once. True means that the line
// had slots: when none matches, no technician is placed, yet the slots are still applied and the
// empty ones go. The id is written without the checks of CheckWorker.
bool TInputWorkerProLogic::FillFirstWorker(const QString& aFirstWorkerID,
                                           const QString& aFirstWorkerHeadShipID,
                                           bool aFirstWorkerNamed, bool aOutsideRecommending)
{
    const QStringList ids = SlotIDs();
    if (ids.isEmpty())
        return false;
    TClientDataSet& rows = m_bill.Rows;
    QString target;
    for (const QString& id : ids) {
        if (LocateSlot(id) &&
            rows.FieldByName(u"F_HEADSHIPID"_s)->AsString() == aFirstWorkerHeadShipID) {
            target = id;
            break;
        }
    }
    if (target.isEmpty()) {
        const QStringList recommending = iwIdList(m_ministerCostHeadShipIds);
        for (const QString& id : ids) {
            // The comparison serves both cashiers: with aOutsideRecommending false a slot matches
            // when its headship is in the list, with true when it is not. An empty list therefore
            // matches no slot in the first case and the first slot in the second.
            if (LocateSlot(id) &&
                recommending.contains(rows.FieldByName(u"F_HEADSHIPID"_s)->AsString()) !=
                    aOutsideRecommending) {
                target = id;
                break;
            }
        }
    }
    if (!target.isEmpty() && LocateSlot(target)) {
        rows.Edit();
        rows.FieldByName(u"F_WORKERID"_s)->SetAsString(aFirstWorkerID);
        if (aFirstWorkerNamed)
            rows.FieldByName(u"F_ISNAMED"_s)->SetAsInteger(1);
        rows.Post();
    }
    ApplyConsumeWorkers();
    return true;
}

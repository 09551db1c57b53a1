// Headship add-on money: a row whose item carries an add-on item gets one add-on row on its
// receive, with a worker line for every worker of the parent row whose headship level
// qualifies, priced by the add-on item's commission template.

#include "Kiv.CashBehavior.Calc.h"

#include "Kiv.CashBehavior.Calc.Rows.h"

#include "AppInfo.h"
#include "ParameterRecord.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"

#include <QSet>

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;
using namespace calcrows;

namespace {

// A temporary id is a negative number: its first "-" is missing or among its first two
// characters; a server id of a shop has it later.
bool isTemporaryID(const QString& aID)
{
    // Without a "-" indexOf gives -1, so an empty id counts as temporary too. "-15" has it at 0
    // and is temporary; "02-15" has it at 2 and is a server id.
    const qsizetype dash = aID.indexOf(u'-');
    return dash < 0 || dash <= 1;
}

struct TPlusDef
{
    QString headShip;
    int level = 0;
    QString plusItem;
};

struct TLine
{
    QString worker;
    QString headShip;
    QString receive;
};

// Gives the rows with temporary ids server ids, and with them their worker lines and (in
// the first form) their tickets; the first form also numbers the bill's own tickets that
// still carry a temporary id.
void giveServerIDs(TClientDataSet& aConsume, TClientDataSet& aWorkers, TClientDataSet* aTickets,
                   bool aWithTickets)
{
    if (aWithTickets && crOpen(aTickets)) {
        TClientDataSet walk;
        walk.CloneCursor(aTickets, true);
        for (walk.First(); !walk.Eof(); walk.Next())
            if (crStr(walk, u"F_ConsumeID").isEmpty() && isTemporaryID(crStr(walk, u"F_ID"))) {
                const QString id = TCashCalcBehavior::GetTicketEditID();
                crPut(walk, u"F_ID", id);
                crPost(walk);
            }
    }
    TClientDataSet rows;
    rows.CloneCursor(&aConsume, true);
    // The rows are gathered before one is changed, because the walk tests the very field the
    // second loop rewrites.
    std::vector<TBookmark> temporary;
    for (rows.First(); !rows.Eof(); rows.Next())
        if (isTemporaryID(crStr(rows, u"F_ID")))
            temporary.push_back(rows.GetBookmark());
    for (const TBookmark& at : temporary) {
        rows.GotoBookmark(at);
        const QString old = crStr(rows, u"F_ID");
        const QString id = TCashCalcBehavior::GetConsumeID();
        crPut(rows, u"F_ID", id);
        crPost(rows);
        // Carries the children of one row over to its new id, finding them by the old one. Each
        // child also gets a new F_ID of its own, whether or not its old one was temporary.
        const auto move = [&](TClientDataSet* aLines, const char16_t* aKey, bool aTicket) {
            if (!crOpen(aLines))
                return;
            TClientDataSet walk;
            walk.CloneCursor(aLines, true);
            std::vector<TBookmark> of;
            for (walk.First(); !walk.Eof(); walk.Next())
                if (crStr(walk, aKey) == old)
                    of.push_back(walk.GetBookmark());
            for (const TBookmark& b : of) {
                walk.GotoBookmark(b);
                const QString lineID = aTicket ? TCashCalcBehavior::GetTicketEditID()
                                               : TCashCalcBehavior::GetConsumeWorkerID();
                crPut(walk, aKey, id);
                crPut(walk, u"F_ID", lineID);
                crPost(walk);
            }
        };
        move(&aWorkers, u"F_CONSUMEID", false);
        if (aWithTickets)
            move(aTickets, u"F_ConsumeID", true);
    }
}

// Adds an add-on row of quantity 1 and returns its id, by which run finds it again. An item
// missing from the goods dataset still gets a row, with sums of 0 and F_PRICE left unset.
QString AppendGoodsPlusConsume(TClientDataSet& aConsume, TClientDataSet& aGoods,
                               const QString& aReceiveID, const QString& aItem,
                               const TDateTime& aStart, bool aSinger)
{
    const QString id = TCashCalcBehavior::GetConsumeID();
    const TClientDataSet* goods =
        aGoods.Active() && aGoods.Locate(u"F_ID"_s, OleVariant(aItem)) ? &aGoods : nullptr;
    const Currency price = goods ? crCur(*goods, u"F_PRICE") : Currency();
    aConsume.Append();
    crSet(aConsume, u"F_ID", id);
    crSet(aConsume, u"F_RECEIVEID", aReceiveID);
    crSet(aConsume, u"F_ENTERDATETIME", OleVariant(Clock::now()));
    crSet(aConsume, u"F_GOODSID", aItem);
    if (goods)
        crSet(aConsume, u"F_PRICE", OleVariant(price));
    crSet(aConsume, u"F_OLDPRICE", OleVariant(crCur(aConsume, u"F_PRICE")));
    crSet(aConsume, u"F_ISPRIOR", 0);
    crSet(aConsume, u"F_USERID", gUserName);
    crSet(aConsume, u"F_STATE", u"正常"_s);
    crSet(aConsume, u"F_AMOUNT", OleVariant(Currency(1)));
    crSet(aConsume, u"F_GATHERINGSUM", OleVariant(price));
    crSet(aConsume, u"F_STARTDATETIME", OleVariant(aStart));
    if (aSinger)
        crSet(aConsume, u"F_HEADSHIPLEVEL", OleVariant());
    // Datasets with F_TIMEMEMBERID get a fuller set of fields. This block writes over two values
    // from above: F_OLDPRICE becomes the goods price, and F_STATE that of the goods row when there
    // is one.
    if (aConsume.FindField(u"F_TIMEMEMBERID")) {
        for (const char16_t* f : {u"F_ISADDCLOCK", u"F_ISROOMCOST", u"F_ISTIME"})
            crSet(aConsume, f, 0);
        crSet(aConsume, u"F_TIMEMEMBERID", OleVariant());
        crSet(aConsume, u"F_OLDPRICE", OleVariant(price));
        if (goods) {
            crSet(aConsume, u"F_CANREBATE", crNum(*goods, u"F_CANREBATE"));
            crSet(aConsume, u"F_STATE", crStr(*goods, u"F_STATE"));
            crSet(aConsume, u"F_ISSTORAGE", crNum(*goods, u"F_ISSTORAGE"));
        }
        crSet(aConsume, u"F_COST", OleVariant(Currency()));
        crSet(aConsume, u"F_OLDSUM", OleVariant(price));
        crSet(aConsume, u"F_RECEIVABLESUM", OleVariant(price));
    }
    aConsume.Post();
    return id;
}

// Holds what stays the same during one pass: the definitions by item and own cursors on the
// lookups. m_singer picks the form. In the first form the parent's F_GOODSPLUSPARENTID holds the
// add-on row's id; in the second the add-on row's field holds the parent's id.
class TPlusRun
{
public:
    TPlusRun(TClientDataSet& aConsume, TClientDataSet& aWorkers, TClientDataSet& aGoodsPlus,
             TClientDataSet& aTemplates, TClientDataSet& aWorkerList, bool aSinger)
        : m_consume(aConsume), m_workers(aWorkers), m_singer(aSinger)
    {
        // Each list keeps the order of aGoodsPlus, and the order matters: run takes the add-on
        // item from the first entry, and AppendGoodsPlusWorkers uses the first entry that matches
        // a headship.
        TClientDataSet walk;
        walk.CloneCursor(&aGoodsPlus, true);
        for (walk.First(); !walk.Eof(); walk.Next())
            m_defs[crStr(walk, u"F_GOODSID")].push_back(
                {crStr(walk, u"F_HEADSHIPID"), crNum(walk, u"F_LEVELID"),
                 crStr(walk, u"F_GOODSPLUSID")});
        // A lookup that is not open leaves its cursor inactive, so the later code tests Active()
        // before it calls Locate.
        if (crOpen(&aTemplates))
            m_templates.CloneCursor(&aTemplates, true);
        if (crOpen(&aWorkerList))
            m_workerList.CloneCursor(&aWorkerList, true);
        if (TClientDataSet* h = CdsDataSet(&TCdsDSSM::cdsHeadShip); crOpen(h))
            m_headShips.CloneCursor(h, true);
    }

    void run(TClientDataSet& aGoods);

private:
    // In the first form aLevel is a bit number counted from 1: trait 5 (binary 101) has levels 1
    // and 3 but not 2. In the second it is a mask and one shared bit is enough: trait 5 fits masks
    // 4 and 6 but not 2. Level 0 fits nobody in either form.
    bool qualifies(int aTrait, int aLevel) const
    {
        // The range keeps the shift count between 0 and 30; a negative count would be undefined.
        if (m_singer)
            return aLevel >= 1 && aLevel <= 31 && ((aTrait >> (aLevel - 1)) & 1) != 0;
        return (aTrait & aLevel) != 0;
    }
    QString AppendGoodsPlusWorkers(const QString& aPlusID, const QString& aParentItem,
                          const std::vector<TLine>& aLines);
    void keepLinkedLines(const QString& aPlusID, const QString& aParentID,
                         const std::vector<TLine>& aLines);

    TClientDataSet& m_consume;
    TClientDataSet& m_workers;
    bool m_singer;
    QHash<QString, std::vector<TPlusDef>> m_defs;
    TClientDataSet m_templates;
    TClientDataSet m_workerList;
    TClientDataSet m_headShips;
};

// Staffs the add-on row from the parent's worker lines and returns the text for its
// F_WORKERDEDUCT. A line is passed over when its headship has no definition, its worker is unknown
// or does not qualify, or no template fits.
QString TPlusRun::AppendGoodsPlusWorkers(const QString& aPlusID, const QString& aParentItem,
                                const std::vector<TLine>& aLines)
{
    const std::vector<TPlusDef>& defs = m_defs[aParentItem];
    TClientDataSet lines;
    lines.CloneCursor(&m_workers, true);
    // Workers who already have a line on the add-on row. A worker with two lines on the parent
    // gets one here, from the first that passes all the tests.
    QSet<QString> staffed;
    for (lines.First(); !lines.Eof(); lines.Next())
        if (crStr(lines, u"F_CONSUMEID") == aPlusID)
            staffed << crStr(lines, u"F_WORKERID");
    for (const TLine& line : aLines) {
        const auto def = std::find_if(defs.begin(), defs.end(), [&line](const TPlusDef& d) {
            return d.headShip == line.headShip;
        });
        if (def == defs.end())
            continue;
        if (!m_workerList.Active() ||
            !m_workerList.Locate(u"F_ARCHIVESID"_s, OleVariant(line.worker)))
            continue;
        if (!qualifies(crNum(m_workerList, u"F_HEADSHIPTRAIT"), def->level) ||
            staffed.contains(line.worker))
            continue;
        if (!m_templates.Active() ||
            !m_templates.Locate(u"F_GOODSID;F_HEADSHIPID"_s,
                                {OleVariant(def->plusItem), OleVariant(def->headShip)}))
            continue;
        const QString id = TCashCalcBehavior::GetConsumeWorkerID();
        lines.Append();
        crSet(lines, u"F_ID", id);
        crSet(lines, u"F_CONSUMEID", aPlusID);
        crSet(lines, u"F_GOODSDEDUCTAUTOID", m_templates.FieldValue(u"F_AUTOID"));
        // The money starts at 0 and only the terms come from the template. Its F_DEDUCT goes into
        // the line's F_DEDUCTFACTOR, not into the field of the same name.
        crSet(lines, u"F_DEDUCT", OleVariant(Currency()));
        crSet(lines, u"F_MONEY", OleVariant(Currency()));
        crSet(lines, u"F_RECEIVEID", line.receive);
        for (const char16_t* f : {u"F_ISADDCLOCK", u"F_ISNAMED", u"F_WALKTHROUGHINDEX",
                                  u"F_ISSTOPWALKTHROUGH", u"F_SelClock"})
            crSet(lines, f, 0);
        crSet(lines, u"F_HEADSHIPID", m_templates.FieldValue(u"F_HEADSHIPID"));
        crSet(lines, u"F_MONEYFACTOR", m_templates.FieldValue(u"F_MONEYFACTOR"));
        crSet(lines, u"F_WORKERID", line.worker);
        crSet(lines, u"F_DEDUCTFACTOR", m_templates.FieldValue(u"F_DEDUCT"));
        crSet(lines, u"F_DEDUCTTYPE", m_templates.FieldValue(u"F_DEDUCTTYPE"));
        crSet(lines, u"F_ENTERDATETIME", OleVariant(Clock::now()));
        lines.Post();
        staffed << line.worker;
    }
    // Pruning comes before the text is built, so that the text names just the lines that stay.
    keepLinkedLines(aPlusID, QString(), aLines);
    QStringList text;
    for (lines.First(); !lines.Eof(); lines.Next()) {
        if (crStr(lines, u"F_CONSUMEID") != aPlusID)
            continue;
        const QString worker = crStr(lines, u"F_WORKERID");
        const QString jobNumber = m_workerList.Active() &&
                                          m_workerList.Locate(u"F_ARCHIVESID"_s,
                                                              OleVariant(worker))
                                      ? crStr(m_workerList, u"F_ID")
                                      : QString();
        const QString headShip = crStr(lines, u"F_HEADSHIPID");
        const QString name = m_headShips.Active() &&
                                     m_headShips.Locate(u"F_ID"_s, OleVariant(headShip))
                                 ? crStr(m_headShips, u"F_NAME")
                                 : QString();
        // Job number 12, headship name A and a factor that prints as 50 give "12A50%". An unknown
        // worker or headship leaves its part blank. The % sign keeps every entry non-empty, so the
        // text is empty only when no line is left, and run then deletes the row.
        text << jobNumber + name + crCur(lines, u"F_MONEYFACTOR").toString() + u'%';
    }
    return text.join(u'|');
}

// The add-on row keeps its lines while it is linked (first form), or while their worker
// still serves the parent row (second form).
void TPlusRun::keepLinkedLines(const QString& aPlusID, const QString& /*aParentID*/,
                               const std::vector<TLine>& aLines)
{
    bool keepAll = true;
    // One row pointing to aPlusID keeps every line; without one they all go. This is why run
    // writes the link before it calls AppendGoodsPlusWorkers.
    if (m_singer) {
        TClientDataSet rows;
        rows.CloneCursor(&m_consume, true);
        keepAll = false;
        for (rows.First(); !rows.Eof() && !keepAll; rows.Next())
            keepAll = crStr(rows, u"F_GOODSPLUSPARENTID") == aPlusID;
    }
    QSet<QString> serving;
    for (const TLine& l : aLines)
        serving << l.worker;
    TClientDataSet lines;
    lines.CloneCursor(&m_workers, true);
    // Delete leaves the cursor on the following line, so calling Next after it as well would skip
    // one.
    for (lines.First(); !lines.Eof();) {
        const bool drop = crStr(lines, u"F_CONSUMEID") == aPlusID &&
                          (m_singer ? !keepAll : !serving.contains(crStr(lines, u"F_WORKERID")));
        if (drop)
            lines.Delete();
        else
            lines.Next();
    }
}

// Works from copies of the rows and worker lines taken before the first append. Rows added during
// the run are therefore not treated as parents, even if an add-on item has an add-on of its own.
void TPlusRun::run(TClientDataSet& aGoods)
{
    struct TParent
    {
        QString id;
        QString receive;
        QString item;
        QString link;
        TDateTime start;
    };
    std::vector<TParent> parents;
    QSet<QString> linkedParents; // second form: parents an add-on row points to
    {
        TClientDataSet walk;
        walk.CloneCursor(&m_consume, true);
        for (walk.First(); !walk.Eof(); walk.Next()) {
            parents.push_back({crStr(walk, u"F_ID"), crStr(walk, u"F_RECEIVEID"),
                               crStr(walk, u"F_GOODSID"), crStr(walk, u"F_GOODSPLUSPARENTID"),
                               crWhen(walk, u"F_STARTDATETIME")});
            if (!parents.back().link.isEmpty())
                linkedParents << parents.back().link;
        }
    }
    QHash<QString, std::vector<TLine>> linesOf;
    {
        TClientDataSet walk;
        walk.CloneCursor(&m_workers, true);
        for (walk.First(); !walk.Eof(); walk.Next())
            linesOf[crStr(walk, u"F_CONSUMEID")].push_back(
                {crStr(walk, u"F_WORKERID"), crStr(walk, u"F_HEADSHIPID"),
                 crStr(walk, u"F_RECEIVEID")});
    }
    TClientDataSet rows;
    rows.CloneCursor(&m_consume, true);
    for (const TParent& p : parents) {
        const auto defs = m_defs.constFind(p.item);
        if (defs == m_defs.cend() || defs->empty() || defs->front().plusItem.isEmpty())
            continue;
        // Keeps a later run from adding the same row again: the first form looks at the parent's
        // own link, the second at whether a row points to the parent.
        if (m_singer ? !p.link.isEmpty() : linkedParents.contains(p.id))
            continue;
        const QString plusID =
            AppendGoodsPlusConsume(rows, aGoods, p.receive, defs->front().plusItem,
                                   m_singer ? Clock::now() : p.start, m_singer);
        // In the second form the link sits on the add-on row. If that row is deleted below, the
        // link goes with it, and a later run tries the parent again.
        if (m_singer) {
            if (rows.Locate(u"F_ID"_s, OleVariant(p.id))) {
                crPut(rows, u"F_GOODSPLUSPARENTID", plusID);
                crPost(rows);
            }
        } else if (rows.Locate(u"F_ID"_s, OleVariant(plusID))) {
            crPut(rows, u"F_GOODSPLUSPARENTID", p.id);
            crPost(rows);
        }
        const std::vector<TLine> lines = linesOf.value(p.id);
        const QString text = lines.empty() ? QString() : AppendGoodsPlusWorkers(plusID, p.item, lines);
        // In the first form the cursor still stands on the parent here. Without this Locate the
        // parent itself would be deleted or given the text.
        if (!rows.Locate(u"F_ID"_s, OleVariant(plusID)))
            continue;
        if (text.isEmpty()) {
            // A parent without qualifying workers keeps its link and is not tried again.
            rows.Delete();
        } else {
            crPut(rows, u"F_WORKERDEDUCT", text);
            crPost(rows);
        }
    }
}

void calcGoodsPlus(TClientDataSet& aConsume, TClientDataSet& aWorkers, TClientDataSet& aGoodsPlus,
                   TClientDataSet& aGoods, TClientDataSet& aTemplates,
                   TClientDataSet& aWorkerList, bool aSinger)
{
    if (!gShopWorkerQueueParameter.IsUseHeadShipPlus || !crRows(&aGoodsPlus) ||
        !crRows(&aConsume) || !crOpen(&aWorkers))
        return;
    aConsume.CheckBrowseMode();
    aWorkers.CheckBrowseMode();
    crClearFilter(aWorkers);
    const WalkGuard guard(aConsume);
    // Must come before the run, which copies the row ids and writes them into links and worker
    // lines.
    giveServerIDs(aConsume, aWorkers, TCashBaseBehavior::TicketEditCds(), aSinger);
    // A separate cursor, so the lookups do not move the caller's goods row. If aGoods is not open
    // it stays inactive and the add-on sums are 0.
    TClientDataSet goods;
    if (crOpen(&aGoods))
        goods.CloneCursor(&aGoods, true);
    TPlusRun(aConsume, aWorkers, aGoodsPlus, aTemplates, aWorkerList, aSinger).run(goods);
}

} // namespace

// First form: levels are bit numbers, the parent points to its add-on row, that row starts at the
// current time, and tickets are renumbered too.
void TCashCalcBehavior::CalWokerHeadShipGoodsPlusMoney_singer(
    TClientDataSet& cdsConsume, TClientDataSet& cdsConsumeWorker, TClientDataSet& cdsGoodsPlus,
    TClientDataSet& cdsVGoods, TClientDataSet& cdsVGoodsDeductDetailIsSale,
    TClientDataSet& cdsWorkerNameList)
{
    calcGoodsPlus(cdsConsume, cdsConsumeWorker, cdsGoodsPlus, cdsVGoods,
                  cdsVGoodsDeductDetailIsSale, cdsWorkerNameList, true);
}

// Second form: levels are bit masks, the add-on row points to its parent and takes over its start
// time, and tickets are not touched.
void TCashCalcBehavior::CalWokerHeadShipGoodsPlusMoney(
    TClientDataSet& cdsConsume, TClientDataSet& cdsConsumeWorker, TClientDataSet& cdsGoodsPlus,
    TClientDataSet& cdsVGoods, TClientDataSet& cdsVGoodsDeductDetailIsSale,
    TClientDataSet& cdsWorkerNameList)
{
    calcGoodsPlus(cdsConsume, cdsConsumeWorker, cdsGoodsPlus, cdsVGoods,
                  cdsVGoodsDeductDetailIsSale, cdsWorkerNameList, false);
}

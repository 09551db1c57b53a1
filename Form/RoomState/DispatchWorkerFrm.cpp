/*
 * Runs the dispatch dialog: technician numbers typed into a grid of items are checked, noted on
 * the board's selection list, saved to the server and announced. Items, queue and selection list
 * come from the board unless a caller loads them first. An edited cell passes through the model's
 * dataChanged signal to WorkerEntered, which asks EntryWarnings for objections and then either
 * clears the cell or records the pick with NoteSelected. The OK button hands the typed rows to
 * Save, and after a successful save come the notifications, the voice calls and the queue state
 * update. Two fields steer the grid signals: m_entering mutes the form's own writes, and
 * WorkerRecNo remembers a refused row.
 */
#include "DispatchWorkerFrm.h"

#include "PriorQueue.h"
#include "RoomStateBoardLogic.h"

#include "AppInfo.h"
#include "Exception.h"
#include "GetSaveAllRule.h"
#include "GuardedConnect.h"
#include "HandBrandSwitchRoutines.h"
#include "Kiv.Log.Analysis.h"
#include "Log4Kiv.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "SharedLookups.h"
#include "WorkerQueueStatisticsRule.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "proxies/ConsumeRuleClient.h"
#include "proxies/RoomRuleClient.h"
#include "proxies/WorkerQueueRuleClient.h"
#include "relay/KivServiceDefineUnt.h"
#include "relay/KivSpeakOption.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// A missing field and a blank value both read as an empty string, so callers can test optional
// columns with isEmpty() alone.
QString dwText(const TClientDataSet& ds, QStringView field)
{
    const TField* f = ds.FindField(field);
    return f ? f->AsString().trimmed() : QString();
}

// Makes a quoted list item for the id look-ups; doubling an inner quote keeps it from ending the
// literal, so a'b becomes 'a''b'.
QString dwQuoted(QString aId)
{
    aId.replace(u'\'', u"''"_s);
    return u'\'' + aId + u'\'';
}

// Prefers the BaseDSSM table while it is open and falls back to the shared list. Callers that walk
// the result test it for null and for Active() first.
TClientDataSet* dwHeadShips()
{
    return BaseDSSM && BaseDSSM->cdsT_HEADSHIP && BaseDSSM->cdsT_HEADSHIP->Active()
               ? BaseDSSM->cdsT_HEADSHIP
               : CdsDataSet(&TCdsDSSM::cdsHeadShip);
}

QString dwHeadShipName(const QString& aId)
{
    TClientDataSet* list = dwHeadShips();
    if (!list || !list->Active())
        return aId;
    // The search runs on a clone, so the shared list's own cursor stays where other users left it.
    // An id without a row is returned as its own name.
    TClientDataSet row;
    row.CloneCursor(list, true);
    return row.Locate(u"F_ID"_s, OleVariant(aId)) ? dwText(row, u"F_NAME") : aId;
}

// The announcements' view of a save's clock records, for the consume-worker ids given (all
// when empty).
TQueueStatistics dwQueueStatistics(TClientDataSet& aStats, const QStringList& aOnly)
{
    TQueueStatistics out;
    if (!aStats.Active())
        return out;
    TClientDataSet walk;
    walk.CloneCursor(&aStats, true);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        if (!aOnly.isEmpty() && !aOnly.contains(dwText(walk, u"F_CONSUMEWORKERID")))
            continue;
        TQueueStatRow r;
        // The row status comes from the data set's change log, so the records must arrive here
        // with their pending changes still unmerged.
        r.Status = walk.UpdateStatus() == usInserted   ? TRelayRowStatus::Inserted
                   : walk.UpdateStatus() == usModified ? TRelayRowStatus::Modified
                                                       : TRelayRowStatus::Unmodified;
        r.F_WORKERID = dwText(walk, u"F_WORKERID");
        // Old and new technician are given the same value, as are old and new headship below: even
        // a modified record shows no change of either to whoever compares them.
        r.Old_F_WORKERID = r.F_WORKERID;
        r.F_GOODSID = dwText(walk, u"F_GOODSID");
        r.F_TURNTIME = dwText(walk, u"F_TURNTIME").toInt();
        r.F_HEADSHIPID = dwText(walk, u"F_HEADSHIPID");
        r.Old_F_HEADSHIPID = r.F_HEADSHIPID;
        r.F_QUEUESTATE = dwText(walk, u"F_QUEUESTATE");
        r.F_TYPE = dwText(walk, u"F_TYPE");
        // A null time leaves F_DATETIME at its default instead of converting an empty value.
        if (const TField* f = walk.FindField(u"F_DATETIME"); f && !f->IsNull())
            r.F_DATETIME = f->AsDateTime();
        out.Rows << r;
    }
    return out;
}

} // namespace

// Collects every objection instead of stopping at the first, so the user answers one question. An
// empty list means the entry may go ahead. Both data sets are read through clones and may be
// inactive: an inactive queue yields the headship warning, an inactive selection list is skipped.
QStringList TDispatchWorkerLogic::EntryWarnings(const QString& aItemSex,
                                                const QString& aItemHeadShipID,
                                                const QString& aConsumeWorkerId,
                                                const QString& aArchivesId,
                                                const QString& aWorkerSex, TClientDataSet& aQueue,
                                                TClientDataSet& aSelect)
{
    QStringList warnings;
    // A blank sex or "随意" on the item accepts anyone; otherwise the two words must be equal.
    if (!aItemSex.isEmpty() && aItemSex != u"随意"_s && aItemSex != aWorkerSex)
        warnings << u"性别不符合"_s;
    TClientDataSet queue;
    bool inQueue = false;
    if (aQueue.Active()) {
        queue.CloneCursor(&aQueue, true);
        // Both keys must match in one row, so a technician who queues under another headship still
        // draws the headship warning.
        inQueue = queue.Locate(u"F_WORKERID;F_HEADSHIPID"_s,
                               {OleVariant(aArchivesId), OleVariant(aItemHeadShipID)});
    }
    if (!inQueue)
        warnings << u"职务不符合"_s;
    bool busy = false;
    if (aSelect.Active() && aSelect.FindField(u"F_WORKERID")) {
        // Noted for another item; the item's own note is this very entry again.
        TClientDataSet sel;
        sel.CloneCursor(&aSelect, true);
        for (sel.First(); !sel.Eof() && !busy; sel.Next())
            busy = dwText(sel, u"F_WORKERID") == aArchivesId &&
                   dwText(sel, u"F_CONSUMEWORKERID") != aConsumeWorkerId;
    }
    // The clone still stands on the row found by Locate, which is why the state is read only when
    // inQueue holds. Any state other than "1" counts as busy.
    if (!busy && inQueue)
        busy = dwText(queue, u"F_WORKERSTATE") != u"1"_s;
    if (busy)
        warnings << u"该员工已在上钟或待上钟状态"_s;
    return warnings;
}

// Keeps one row per consume-worker id: typing a second number for the same item replaces the first
// pick instead of adding another mark. PrepareSelectList has to run first, because the Locate and
// the writes below rely on its fields.
void TDispatchWorkerLogic::NoteSelected(TClientDataSet& aSelect, const QString& aConsumeWorkerId,
                                        const QString& aArchivesId, const QString& aHeadShipID,
                                        const QString& aSex)
{
    TDispatchLogic::PrepareSelectList(aSelect);
    if (aSelect.Locate(u"F_CONSUMEWORKERID"_s, OleVariant(aConsumeWorkerId))) {
        // Only technician and sex change here; headship and both flags keep the values the row
        // already had.
        aSelect.Edit();
        aSelect.FieldByName(u"F_WORKERID"_s)->SetAsString(aArchivesId);
        aSelect.FieldByName(u"F_SEX"_s)->SetAsString(aSex);
        aSelect.Post();
        return;
    }
    aSelect.Append();
    aSelect.FieldByName(u"F_WORKERID"_s)->SetAsString(aArchivesId);
    aSelect.FieldByName(u"F_HEADSHIPID"_s)->SetAsString(aHeadShipID);
    aSelect.FieldByName(u"F_SEX"_s)->SetAsString(aSex);
    aSelect.FieldByName(u"F_CONSUMEWORKERID"_s)->SetAsString(aConsumeWorkerId);
    aSelect.FieldByName(u"F_ISNAMED"_s)->SetAsInteger(0);
    // Marked automatic, so DeleteSelectedWorkers also removes this row when it is asked for
    // automatic rows only.
    aSelect.FieldByName(u"F_ISAUTO"_s)->SetAsInteger(1);
    aSelect.Post();
}

// Groups the rows that carry a number by the room to be called, rooms in order of first
// appearance. For the two kinds that span rooms, rows in rooms A, B, A with ids 1, 2, 3 give A
// with 1 and 3, then B with 2. For any other kind all ids fall under aRoomSysID.
QList<std::pair<QString, QStringList>>
TDispatchWorkerLogic::RoomsToCall(TClientDataSet& aItems, const QString& aKind,
                                  const QString& aRoomSysID)
{
    QList<std::pair<QString, QStringList>> rooms;
    const bool several = aKind == u"按顺序派工"_s || aKind == u"按职务派工"_s;
    TClientDataSet walk;
    walk.CloneCursor(&aItems, true);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        if (dwText(walk, u"F_WORKERID").isEmpty())
            continue;
        const QString room = several ? dwText(walk, u"F_ROOMID") : aRoomSysID;
        auto it = std::find_if(rooms.begin(), rooms.end(),
                               [&room](const auto& r) { return r.first == room; });
        if (it == rooms.end()) {
            rooms.append({room, {}});
            // append() may move the list's storage and invalidate the iterator, so it is fetched
            // again before use.
            it = rooms.end() - 1;
        }
        it->second << dwText(walk, u"F_CONSUMEWORKERID");
    }
    return rooms;
}

// Writes the typed numbers into freshly fetched consume lines and worker rows, then sends the
// differences as one set. Nothing means there was no number or no change to send; Saved is set
// only when the server reports zero errors; otherwise Message may hold the reason. Statistics
// keeps the clock records for the later announcements.
void TDispatchWorkerLogic::Save(TClientDataSet& aItems, TSaveResult& oResult,
                                const std::function<QString(const QString&)>& aArchivesOf)
{
    const auto archivesOf = [&aArchivesOf](const QString& n) {
        return aArchivesOf ? aArchivesOf(n) : GetArchivesIDByWorkerID(n);
    };
    QStringList lineIds, workerIds;
    QHash<QString, QString> typed; // consume-worker id -> typed number
    TClientDataSet walk;
    walk.CloneCursor(&aItems, true);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        const QString number = dwText(walk, u"F_WORKERID");
        if (number.isEmpty())
            continue;
        const QString line = dwText(walk, u"F_ID");
        // Several technician rows can belong to one consume line; the line is requested once,
        // while each worker row adds its own id.
        if (!lineIds.contains(dwQuoted(line)))
            lineIds << dwQuoted(line);
        workerIds << dwQuoted(dwText(walk, u"F_CONSUMEWORKERID"));
        typed.insert(dwText(walk, u"F_CONSUMEWORKERID"), number);
    }
    // Leaves before the server is asked, so the id lists below hold at least one item.
    if (typed.isEmpty()) {
        oResult.Nothing = true;
        return;
    }
    TConsumeRuleClient proxy;
    TClientDataSet lines, workers;
    lines.SetData(proxy.GetConsumeByAutoIDS(lineIds.join(u',')));
    workers.SetData(proxy.GetConsumeWorkerByAutoIDS(workerIds.join(u',')));
    if (!lines.Active() || !workers.Active()) {
        oResult.Message = u"没有要派工的项目"_s;
        return;
    }
    // Taken before the first edit: the operation log needs the state before the save to set
    // against the changes.
    const OleVariant beforeLines = lines.Data();
    const OleVariant beforeWorkers = workers.Data();
    for (lines.First(); !lines.Eof(); lines.Next()) {
        const QString receive = dwText(lines, u"F_RECEIVEID");
        if (!oResult.Receives.contains(receive))
            oResult.Receives << receive;
        // The deduct text is carried through the inner loop, so a line with two technicians gets
        // both entries replaced before it is posted once.
        QString deduct = dwText(lines, u"F_WORKERDEDUCT");
        const QString line = dwText(lines, u"F_ID");
        for (workers.First(); !workers.Eof(); workers.Next()) {
            const QString id = dwText(workers, u"F_ID");
            // Rows of other lines are passed over, as are worker rows for which no number was
            // typed.
            if (dwText(workers, u"F_CONSUMEID") != line || !typed.contains(id))
                continue;
            const QString headship = dwHeadShipName(dwText(workers, u"F_HEADSHIPID"));
            const TField* factorField = workers.FindField(u"F_MONEYFACTOR");
            const QString factor = factorField ? factorField->AsCurrency().toString() : QString();
            // Must be built before F_WORKERID is overwritten below, because it describes the
            // technician the row held until now and is the text ReplaceDeductEntry looks for.
            const QString oldEntry = TWorkerQueueStatisticsRule::DeductEntry(
                dwText(workers, u"F_WORKERID"), dwText(workers, u"F_ISNAMED").toInt() == 1,
                headship, factor);
            const QString number = typed.value(id);
            workers.Edit();
            // The record stores the archive number, while the deduct entry below is written with
            // the number as typed.
            workers.FieldByName(u"F_WORKERID"_s)->SetAsString(archivesOf(number));
            workers.Post();
            deduct = TWorkerQueueStatisticsRule::ReplaceDeductEntry(
                deduct, oldEntry,
                TWorkerQueueStatisticsRule::DeductEntry(number, false, headship, factor));
        }
        lines.Edit();
        lines.FieldByName(u"F_WORKERDEDUCT"_s)->SetAsString(deduct);
        lines.FieldByName(u"F_USERID"_s)->SetAsString(gUserName);
        lines.Post();
    }
    TClientDataSet history, virt;
    // Runs after the edits, since it works from the changed lines and workers. The statistics,
    // history and virt sets it is given here go into the same save set.
    TWorkerQueueStatisticsRule::UpdateWorkerQueueStatistics(
        gShopID, gUserName, lines, workers, oResult.Statistics, history,
        CdsDataSet(&TCdsDSSM::cdsVGoods), virt, CdsDataSet(&TCdsDSSM::cdsHeadShipMixed),
        dwHeadShips(), false);
    // A set without changes is passed as a null variant, not as an empty packet.
    auto delta = [](TClientDataSet& ds) {
        return ds.Active() && ds.ChangeCount() > 0 ? ds.Delta() : OleVariant();
    };
    const OleVariant set = TGetSaveAllRule::GetConsume(
        delta(lines), delta(workers), delta(oResult.Statistics), delta(history), OleVariant(),
        delta(virt), OleVariant(), OleVariant(), OleVariant(), OleVariant(), OleVariant(),
        OleVariant(), OleVariant());
    if (set.isNull()) {
        oResult.Nothing = true;
        return;
    }
    int errors = 0;
    proxy.Save(set, errors, oResult.Message, false);
    oResult.Saved = errors == 0;
    // The operation log is written only for a completed save, and only when data upload is
    // switched on.
    if (!oResult.Saved || !gSystemParameter.IsDataUpLoad)
        return;
    try {
        TKivLogAnalysis log;
        lines.First();
        log.SetcdsReceive(OleVariant(), dwText(lines, u"F_RECEIVEID"));
        log.SetcdsConsume(beforeLines);
        log.SetcdsConsumeWorker(beforeWorkers);
        log.SetOperating(u"【预排技师】"_s);
        log.SetUserName(gUserName);
        log.AnalyseLog(set, {u"T_CONSUME"_s, u"T_CONSUMEWORKER"_s});
    } catch (const std::exception& e) {
        LogInfo(u"预排技师操作日志失败:"_s + exceptionMessage(e));
    }
}

TDispatchWorkerForm::TDispatchWorkerForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"DispatchWorkerForm"_s);
    setWindowTitle(u"智能派工"_s);
    SetOriginCaption(windowTitle());
    auto* layout = new QVBoxLayout(this);
    auto* title = new QHBoxLayout;
    lblKind = new QLabel(this);
    lblKind->setObjectName(u"lblKind"_s);
    lblRoomLabel = new QLabel(this);
    lblRoomLabel->setObjectName(u"lblRoom"_s);
    const QFont big = DispatchCaptionFont(lblRoomLabel->font());
    lblRoomLabel->setFont(big);
    lblKind->setFont(big);
    title->addWidget(lblKind);
    title->addWidget(lblRoomLabel, 1);
    layout->addLayout(title);
    grdDispatch = new TDataSetGrid(&cdsDispatchWorker, this);
    grdDispatch->setObjectName(u"grdDispatch"_s);
    layout->addWidget(grdDispatch, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    bbtnOK = new QPushButton(u"确认&S"_s, this);
    bbtnOK->setObjectName(u"bbtnOK"_s);
    // Enter moves through the grid's rows; with auto-default off on both buttons it cannot press
    // one of them on the way.
    bbtnOK->setAutoDefault(false);
    bbtnReturn = new QPushButton(u"返回(&R)"_s, this);
    bbtnReturn->setObjectName(u"bbtnReturn"_s);
    bbtnReturn->setAutoDefault(false);
    buttons->addWidget(bbtnOK);
    buttons->addWidget(bbtnReturn);
    layout->addLayout(buttons);
    resize(720, 420);
    // The filter sees keys sent to the view itself, which is what eventFilter needs to turn Enter
    // into a step down.
    grdDispatch->view()->installEventFilter(this);

    guardedConnect(bbtnOK, &QPushButton::clicked, this, &TDispatchWorkerForm::bbtnOKClick);
    guardedConnect(bbtnReturn, &QPushButton::clicked, this, [this] { reject(); });
    guardedConnect(grdDispatch->model(), &QAbstractItemModel::dataChanged, this,
                   [this](const QModelIndex& aIndex) {
                       // WorkerEntered and its refusal write to the same cells; without the
                       // m_entering test those writes would start the check again.
                       if (m_entering || !aIndex.isValid())
                           return;
                       const QModelIndex cell = aIndex;
                       const QString number = cell.data(Qt::EditRole).toString().trimmed();
                       // Clearing a cell starts no check and leaves the selection list as it is.
                       if (!number.isEmpty())
                           WorkerEntered(cell.row(), number);
                   });
    guardedConnect(grdDispatch->view()->selectionModel(), &QItemSelectionModel::currentChanged,
                   this, [this](const QModelIndex& aNow) {
                       // Pulls the cursor back to a refused row. WorkerRecNo counts from 1, with 0
                       // for none: after a refusal in grid row 2 it is 3, and a move to row 3
                       // returns to row 2.
                       if (WorkerRecNo <= 0 || aNow.row() == WorkerRecNo - 1)
                           return;
                       const int row = WorkerRecNo - 1;
                       // Reset before the move, because setCurrentIndex raises this signal again.
                       // It also limits the pull to one time, so the user can leave the row
                       // afterwards.
                       WorkerRecNo = 0;
                       QTableView* view = grdDispatch->view();
                       view->setCurrentIndex(view->model()->index(row, 4));
                   });
}

void TDispatchWorkerForm::SetDispatchKind(const QString& aKind)
{
    m_kind = aKind;
    // The room caption names the kind itself when it is one.
    lblKind->setText(aKind == lblRoomLabel->text() ? QString() : aKind);
}

QString TDispatchWorkerForm::RoomCaption() const
{
    return lblRoomLabel->text();
}

void TDispatchWorkerForm::SetRoomCaption(const QString& aText)
{
    // The caption must be in place before SetDispatchKind runs, which compares the kind with it:
    // for "按顺序派工" the two match and lblKind goes blank, so the words appear once.
    lblRoomLabel->setText(aText);
    for (const char16_t* kind : {u"单个派工", u"按顺序派工", u"按职务派工", u"按房间派工"})
        if (aText == QStringView(kind))
            SetDispatchKind(aText);
}

// Takes over the items and sets their order and columns. m_loaded is set only when the packet
// opened, and from then on pullFromBoard leaves the data alone.
void TDispatchWorkerForm::LoadData(const OleVariant& aDelta, bool aIsUseWalkthrough)
{
    cdsDispatchWorker.SetData(aDelta);
    m_loaded = cdsDispatchWorker.Active();
    if (!m_loaded)
        return;
    // Typed numbers need no change log here: Save reads the current values and builds its deltas
    // from rows it fetches itself.
    cdsDispatchWorker.SetLogChanges(false);
    const QString index = aIsUseWalkthrough ? u"WalkThroughIndex"_s : u"EnterDateTime"_s;
    const QString field = aIsUseWalkthrough ? u"F_WALKTHROUGHINDEX"_s : u"F_ENTERDATETIME"_s;
    // Without the order field the rows stay in the order in which they came.
    if (cdsDispatchWorker.FindField(field)) {
        cdsDispatchWorker.AddIndex(index, field);
        cdsDispatchWorker.SetIndexName(index);
    }
    // The numbers are typed afresh; picks the board made beforehand show as typed.
    QList<TGridColumn> columns;
    // F_WORKERID has to remain the fifth column: cursor moves elsewhere in the form address it as
    // column 4.
    for (const auto& [f, caption, edit] :
         {std::tuple{u"F_ROOMID", u"房间", false}, std::tuple{u"F_NAME", u"项目", false},
          std::tuple{u"F_SEX", u"性别", false}, std::tuple{u"f_headshipname", u"职务", false},
          std::tuple{u"F_WORKERID", u"工号", true}})
        columns << TGridColumn{QString::fromUtf16(f), QString::fromUtf16(caption), {}, false, edit};
    grdDispatch->model()->setColumns(columns);
    // The room column shows the room's show number.
    if (TField* room = cdsDispatchWorker.FindField(u"F_ROOMID"))
        room->OnGetText = [](TField& f, QString& text, bool) {
            // Changes the display only, and shows the raw id for a room without a show number.
            // Save grouping and calls go on using the id.
            const QString show = GetRoomShowIDByID(f.AsString());
            text = show.isEmpty() ? f.AsString() : show;
        };
    grdDispatch->model()->refresh();
    grdDispatch->view()->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
}

void TDispatchWorkerForm::LoadWorkerQueue(const OleVariant& aDelta)
{
    cdsVWorkerQueue.SetData(aDelta);
    // Any filter is switched off so that the whole queue is visible.
    if (cdsVWorkerQueue.Active())
        cdsVWorkerQueue.SetFiltered(false);
}

// Keeps a pointer, not a copy: the list stays the caller's and must outlive its use here, and
// NoteSelected writes straight into it.
void TDispatchWorkerForm::LoadSelectWorker(TClientDataSet& aDataSet)
{
    m_select = &aDataSet;
}

// Fetches the board's data once. Showing the form, entering a number and pressing OK each call it,
// since any of them may come first. The Board callback goes before the search from the parent
// widget; without a board logic the form stays unloaded and a later call tries again.
void TDispatchWorkerForm::pullFromBoard()
{
    if (m_loaded)
        return;
    const TDispatchBoardLink b = Board ? Board() : TDispatchBoardLink::FilterBoard(parentWidget());
    if (!b.Logic)
        return;
    LoadData(b.Logic->cdsDispatchWorker.Data(), gShopWorkerQueueParameter.IsUseWalkthrough);
    LoadWorkerQueue(b.Logic->cdsVWorkerQueue.Data());
    // A selection list set earlier by the caller is kept.
    if (!m_select)
        LoadSelectWorker(b.Logic->cdsSelectWorker);
}

// Loads before placing the cursor, so that the first item's number cell exists and typing can
// start at once.
void TDispatchWorkerForm::showEvent(QShowEvent* event)
{
    TBaseForm::showEvent(event);
    pullFromBoard();
    QTableView* view = grdDispatch->view();
    view->setFocus();
    if (view->model()->rowCount() > 0)
        view->setCurrentIndex(view->model()->index(0, 4));
}

void TDispatchWorkerForm::redraw()
{
    const TDispatchBoardLink b = Board ? Board() : TDispatchBoardLink::FilterBoard(parentWidget());
    if (b.DrawGrid)
        b.DrawGrid();
}

// Checks one typed number and records it; true means it was accepted. An unknown number is refused
// outright, while other objections are put to the user. It can also be called directly, in which
// case it writes the number into the cell itself.
bool TDispatchWorkerForm::WorkerEntered(int aRow, const QString& aNumber)
{
    pullFromBoard();
    TClientDataSet& items = cdsDispatchWorker;
    if (!items.Active() || aRow < 0 || aRow >= items.RecordCount())
        return false;
    TClientDataSet row;
    row.CloneCursor(&items, true, true);
    // Grid rows count from 0 and records from 1, so grid row 2 is record 3. The clone shares the
    // items' data, so what it posts appears in the grid.
    row.SetRecNo(aRow + 1);
    // Empties the cell with the signal handler muted, then sets WorkerRecNo so that the next move
    // to another row leads back here. The setCurrentIndex below targets that same row, so it does
    // not use up the reminder.
    const auto refuse = [&] {
        m_entering = true;
        row.Edit();
        row.FieldByName(u"F_WORKERID"_s)->SetAsString(QString());
        row.Post();
        m_entering = false;
        WorkerRecNo = aRow + 1;
        grdDispatch->model()->refresh();
        QTableView* view = grdDispatch->view();
        view->setCurrentIndex(view->model()->index(aRow, 4));
        return false;
    };
    TClientDataSet* names = CdsDataSet(&TCdsDSSM::cdsWorkerNameList);
    TClientDataSet worker;
    // The comma expression opens the clone just before the search, and the tests before it ensure
    // that an open list exists. A missing or closed list is treated like an unknown number.
    if (!names || !names->Active() ||
        !(worker.CloneCursor(names, true), worker.Locate(u"F_ID"_s, OleVariant(aNumber)))) {
        MsgBox(u"您输入的["_s + aNumber + u"]员工编号不存在，请检查！"_s, MB::ICONINFORMATION);
        return refuse();
    }
    const QString archive = GetArchivesIDByWorkerID(aNumber);
    const QString workerSex = dwText(worker, u"F_SEX");
    const QString itemSex = dwText(row, u"F_SEX");
    TClientDataSet none;
    const QStringList warnings = TDispatchWorkerLogic::EntryWarnings(
        itemSex, dwText(row, u"F_HEADSHIPID"), dwText(row, u"F_CONSUMEWORKERID"), archive,
        workerSex, cdsVWorkerQueue,
        m_select ? *m_select : none);
    // All warnings share one question with No as the default button, so a hasty Enter refuses the
    // entry.
    if (!warnings.isEmpty() &&
        MsgBox(warnings.join(u'\r') + u"\r"_s + u"是否继续？"_s, msgBoxCaption(),
               MB::YESNO | MB::ICONWARNING | MB::DEFBUTTON2) != IDYES)
        return refuse();
    if (m_select)
        TDispatchWorkerLogic::NoteSelected(*m_select, dwText(row, u"F_CONSUMEWORKERID"), archive,
                                           dwText(row, u"F_HEADSHIPID"),
                                           itemSex.isEmpty() ? workerSex : itemSex);
    // After typing in the grid the cell already holds the number and nothing is written; this
    // serves direct calls.
    if (dwText(row, u"F_WORKERID") != aNumber) {
        m_entering = true;
        row.Edit();
        row.FieldByName(u"F_WORKERID"_s)->SetAsString(aNumber);
        row.Post();
        m_entering = false;
        grdDispatch->model()->refresh();
    }
    redraw();
    return true;
}

// Each early return leaves the dialog open with the typed numbers in place; it closes only after a
// completed save.
void TDispatchWorkerForm::bbtnOKClick()
{
    pullFromBoard();
    if (!cdsDispatchWorker.Active())
        return;
    if (gShopWorkerQueueParameter.IsSaveConsumeWorkerBeforeCheckWorkerState) {
        QString list;
        TClientDataSet walk;
        walk.CloneCursor(&cdsDispatchWorker, true);
        for (walk.First(); !walk.Eof(); walk.Next()) {
            const QString number = dwText(walk, u"F_WORKERID");
            if (number.isEmpty())
                continue;
            const QString place = GetWorkerClockPlace(number, true);
            // Each technician found on the clock is put in front, so the message lists them in
            // reverse row order.
            if (!place.isEmpty())
                list = u"技师["_s + number + u"]在房间(手牌)["_s + place + u"]"_s + u"\n\r"_s +
                       list;
        }
        if (!list.isEmpty() &&
            MsgBox(u"有如下技师已经是上钟状态:"_s + u"\n\r\n\r"_s + list + u"\n\r"_s +
                       u"继续保存吗?"_s,
                   msgBoxCaption(), MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
            return;
    }
    TDispatchWorkerLogic::TSaveResult r;
    TDispatchWorkerLogic::Save(cdsDispatchWorker, r);
    // No number typed, or nothing changed: the dialog stays open without a message.
    if (r.Nothing)
        return;
    if (!r.Saved) {
        LogInfo(u"智能派工保存失败:"_s + r.Message);
        MsgBox(u"更新员工出错!"_s, MB::ICONINFORMATION);
        return;
    }
    // Everything from here on tells others about stored data, so it must stay behind the Saved
    // test.
    TConsumeRuleClient notify;
    for (const QString& receive : std::as_const(r.Receives))
        notify.AsyncNotifyGenerateSurcharge(u"T_RECEIVE"_s, receive);
    TRoomRuleClient().AsyncNotifyGenerateRoom(gShopID);
    callWorkers(r.Statistics);
    const QString clean = gShopWorkerQueueParameter.CleanGoodsId;
    if (!clean.isEmpty()) {
        const QStringList goods = clean.split(u',', Qt::SkipEmptyParts);
        TClientDataSet walk;
        walk.CloneCursor(&cdsDispatchWorker, true);
        for (walk.First(); !walk.Eof(); walk.Next()) {
            QString g = dwText(walk, u"F_GOODSID");
            // The configured ids may carry spaces and quotes: "'12', 15" matches goods 12 and 15.
            // The id is taken by value because it is stripped before the comparison.
            const bool listed = std::any_of(goods.begin(), goods.end(), [&g](QString id) {
                id = id.trimmed();
                id.remove(u'\'');
                return id == g;
            });
            if (listed && !dwText(walk, u"F_WORKERID").isEmpty())
                TKivService::SendCleanWorker(dwText(walk, u"F_ROOMID"), g,
                                             dwText(walk, u"F_WORKERID"));
        }
    }
    // A failure here is reported, but the dialog still closes, as the dispatch itself is already
    // saved.
    if (!TWorkerQueueRuleClient().UpdateState(gShopID))
        MsgBox(u"更新员工状态出错!"_s, MB::ICONINFORMATION);
    accept();
}

// Announces the saved clock records room by room. The headship list is filled only when rbXunLing
// is on, since the queue message is its one user.
void TDispatchWorkerForm::callWorkers(TClientDataSet& aStatistics)
{
    TRelayList<THeadShipRow> headships;
    if (gSpeakOption.rbXunLing) {
        QList<THeadShipRow> rows;
        if (TClientDataSet* list = dwHeadShips(); list && list->Active()) {
            TClientDataSet walk;
            walk.CloneCursor(list, true);
            for (walk.First(); !walk.Eof(); walk.Next())
                rows << THeadShipRow{dwText(walk, u"F_ID"), dwText(walk, u"F_NAME")};
        }
        headships.load(rows);
    }
    // The same two kinds as in RoomsToCall: there the rooms differ and each list of ids picks that
    // room's records.
    const bool several = m_kind == u"按顺序派工"_s || m_kind == u"按职务派工"_s;
    for (const auto& [room, ids] :
         TDispatchWorkerLogic::RoomsToCall(cdsDispatchWorker, m_kind, FRoomSysID)) {
        // One room: every record of the save; several: each room with its own.
        const TQueueStatistics stats =
            dwQueueStatistics(aStatistics, several ? ids : QStringList());
        // Caught per room, so one failed call does not silence the rooms after it.
        try {
            TKivService::PlayVoiceByCds(stats, GetRoomShowIDByID(room), false);
            if (gSpeakOption.rbXunLing)
                TKivService::SendWorkerQueueMsg(
                    stats, headships, room, gShopWorkerQueueParameter.XunLingWorkerQueueHeadShipIDs);
        } catch (const std::exception& e) {
            LogInfo(u"智能派工呼叫失败:"_s + exceptionMessage(e));
        }
    }
}

bool TDispatchWorkerForm::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aWatched == grdDispatch->view() && aEvent->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(aEvent);
        QTableView* view = grdDispatch->view();
        // While a cell is edited its editor has the keys; here the cell was left.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // With three rows, Enter in row 0 goes to row 1, and in row 2 to the OK button.
            // Without a current cell the row is -1, which leads to row 0, or to the button when
            // the grid is empty.
            const int row = view->currentIndex().row();
            if (row >= view->model()->rowCount() - 1)
                bbtnOK->setFocus();
            else
                view->setCurrentIndex(view->model()->index(row + 1, 4));
            // Marks the key as handled, so neither the view nor the dialog acts on Enter a second
            // time.
            return true;
        }
    }
    return TBaseForm::eventFilter(aWatched, aEvent);
}

/*
 * Shows the waiting lines in a grid over m_logic.cdsPriorQueueWorker and turns menu clicks, double
 * clicks and drags on it into server calls. BuildPriorQueue fills that dataset; the commands then
 * read the chosen row through rowText, which takes a 0-based grid row and moves the model's
 * cursor. A new order or a pause goes to the consume service and is announced to the rooms, while
 * the local list stays as it is until it is built again. Dispatching collects rows in
 * cdsDispatchWorker, picks technicians into cdsSelectWorker and hands both to the dispatch window
 * while the refresh is paused.
 */
#include "PriorQueueView.h"
#include "DispatchWorkerFrm.h"

#include "PriorQueue.h"
#include "RoomStateBoardLogic.h"
#include "RoomTileDispatch.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "FormRegistry.h"
#include "GuardedConnect.h"
#include "InputBox.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "SharedLookups.h"
#include "WorkerQueueStatisticsRule.h"
#include "Log4Kiv.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "proxies/ConsumeRuleClient.h"
#include "proxies/RoomRuleClient.h"
#include "proxies/WorkerQueueRuleClient.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QTableView>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Marks a drag as one of this list's rows. The payload is the source row as decimal text, so row 3
// travels as "3"; a drag without this format is not taken for a move.
constexpr const char16_t* kPqvMime = u"application/x-kiv-prior-line";

// A field that does not exist and a null value both read as an empty string, so a number parsed
// from the result becomes 0 in either case.
QString pqvText(const TClientDataSet& ds, QStringView name)
{
    const TField* f = ds.FindField(name);
    return f && !f->IsNull() ? f->AsString() : QString();
}

bool pqvAsk(const QString& aQuestion)
{
    return MsgBox(aQuestion, msgBoxCaption(), MB::YESNO | MB::ICONQUESTION) == IDYES;
}

} // namespace

// Keeps a reference to aLogic, which therefore has to outlive the view. The rights are not applied
// here: the four ordering items stay enabled until ApplyRights runs. aHost has been moved from, so
// the body has to read m_host.
TPriorQueueView::TPriorQueueView(TRoomStateBoardLogic& aLogic, THost aHost, QWidget* parent)
    : QWidget(parent), m_logic(aLogic), m_host(std::move(aHost))
{
    setObjectName(u"tsPriorQueueWorker"_s);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    cxgrdbtblvwPriorQueueWorker = new TDataSetGrid(&m_logic.cdsPriorQueueWorker, this);
    cxgrdbtblvwPriorQueueWorker->setObjectName(u"cxgrdbtblvwPriorQueueWorker"_s);
    // The two boards differ in column order as well as captions. Code that addresses a column by
    // its index, such as the hidden line id below, holds for one of the two sets only.
    if (m_host.Classic)
        cxgrdbtblvwPriorQueueWorker->model()->setColumns({{u"F_ROOMSHOWID"_s, u"房间"_s},
                                                          {u"F_NAME"_s, u"项目"_s},
                                                          {u"F_WAITINGMINITES"_s, u"已等待时间"_s},
                                                          {u"F_PRIORCOSTTIME"_s, u"预等待时间"_s},
                                                          {u"F_PRIORWORKERID"_s, u"预排技师"_s},
                                                          {u"F_WORKERID"_s, u"工号"_s},
                                                          {u"F_HANDBRANDSHOWID"_s, u"手牌"_s},
                                                          {u"f_headshipname"_s, u"职务"_s},
                                                          {u"F_ENTERDATETIME"_s, u"录单时间"_s},
                                                          {u"F_SEQUENCEINDEX"_s, u"顺序"_s},
                                                          {u"F_ISSTOPWALKTHROUGH"_s, u"暂停"_s},
                                                          {u"F_ID"_s, u"消费编号"_s}});
    else
        cxgrdbtblvwPriorQueueWorker->model()->setColumns(
            {{u"F_SEQUENCEINDEX"_s, u"顺序"_s},
             {u"HandbrandShowID"_s, u"手牌号"_s},
             {u"F_ROOMSHOWID"_s, u"房间"_s},
             {u"F_NAME"_s, u"项目"_s},
             {u"F_WORKERID"_s, u"工号"_s},
             {u"f_headshipname"_s, u"职务"_s},
             {u"F_PRIORWORKERID"_s, u"预排技师"_s},
             {u"F_PRIORCOSTTIME"_s, u"预等待时间"_s},
             {u"F_ENTERDATETIME"_s, u"录单时间"_s},
             {u"F_WAITINGMINITES"_s, u"已等待时间"_s},
             {u"F_ISSTOPWALKTHROUGH"_s, u"是否暂停"_s}});
    cxgrdbtblvwPriorQueueWorker->model()->setFooters({{u"F_NAME"_s, TGridFooter::Count, u"0"_s}});
    // Gives every cell the same background. Answering nullopt for the other roles leaves them
    // without a colour from here.
    cxgrdbtblvwPriorQueueWorker->model()->setCellColor(
        [](TClientDataSet&, int, int role) -> std::optional<QColor> {
            if (role == Qt::BackgroundRole)
                return QColor(232, 171, 203);
            return std::nullopt;
        });
    // The line id is there for the drag; the classic board shows it only when the stored
    // layout asks for it.
    if (m_host.Classic)
        cxgrdbtblvwPriorQueueWorker->view()->horizontalHeader()->setSectionHidden(11, true);
    // Index 11 hidden just above is F_ID, the twelfth and last classic column. Adding or moving a
    // classic column means changing that index too, or another column disappears instead.
    cxgrdbtblvwPriorQueueWorker->updateStrips();
    root->addWidget(cxgrdbtblvwPriorQueueWorker);
    QTableView* view = cxgrdbtblvwPriorQueueWorker->view();
    // Mouse and drop events of a table view arrive at its viewport, not at the view itself, so the
    // filter and the drop flag both belong there. eventFilter compares its object with this same
    // viewport.
    view->viewport()->installEventFilter(this);
    view->viewport()->setAcceptDrops(true);

    pmPriorWorkerQueue = new QMenu(this);
    pmPriorWorkerQueue->setObjectName(u"pmPriorWorkerQueue"_s);
    // The object name given here is the key by which Item finds the action later, so renaming one
    // means changing ApplyRights and other callers of Item as well. The action is returned to let
    // the dispatch items chain setEnabled.
    auto add = [this](const QString& aName, const QString& aCaption, std::function<void()> aRun) {
        QAction* a = pmPriorWorkerQueue->addAction(aCaption);
        a->setObjectName(aName);
        guardedConnect(a, &QAction::triggered, this, [run = std::move(aRun)] { run(); });
        return a;
    };
    add(u"pmmiSetTop"_s, u"优先"_s, [this] { SetTop(); });
    add(u"pmmiIndex"_s, u"调整"_s, [this] { SetIndex(); });
    add(u"pmmiStopWalkThrouch"_s, u"暂停"_s, [this] { SetStopWalkthrough(1); });
    add(u"pmmiAutoWalkThrouch"_s, u"取消暂停"_s, [this] { SetStopWalkthrough(0); });
    // Dispatching opens the dispatch window of the station's dispatch part.
    const bool canDispatch = TFormRegistry::IsRegistered<TDispatchWorkerForm>();
    // The first argument is the dispatch kind and the second the key that kind filters by: a line
    // id for 0, nothing for 1, a headship name for 2 and a room id for 3. The room id goes along
    // each time for the window itself.
    add(u"mmiByOne"_s, u"派工"_s, [this] {
        DispatchPriorQueueWorker(0, current(u"F_ID"), current(u"F_ROOMID"));
    })->setEnabled(canDispatch);
    add(u"mmiByOrder"_s, u"按顺序派工"_s, [this] {
        DispatchPriorQueueWorker(1, QString(), current(u"F_ROOMID"));
    })->setEnabled(canDispatch);
    add(u"mmiByHeadship"_s, u"按职务派工"_s, [this] {
        DispatchPriorQueueWorker(2, current(u"f_headshipname"), current(u"F_ROOMID"));
    })->setEnabled(canDispatch);
    add(u"mmiByRoom"_s, u"按房间派工"_s, [this] {
        DispatchPriorQueueWorker(3, current(u"F_ROOMID"), current(u"F_ROOMID"));
    })->setEnabled(canDispatch);
    // Without this policy the view never emits customContextMenuRequested, so on the classic board
    // the connection below stays idle and the menu has to be opened through Menu().
    if (!m_host.Classic)
        view->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area the position is in viewport coordinates, hence the mapping through the
    // viewport; mapping through the view would shift the menu by the size of the headers.
    connect(view, &QWidget::customContextMenuRequested, this, [this, view](const QPoint& pos) {
        pmPriorWorkerQueue->popup(view->viewport()->mapToGlobal(pos));
    });
    guardedConnect(view, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        if (!i.isValid())
            return;
        // The room is read from the row that was clicked and not from the current row. It serves
        // both as the key of kind 3 and as the room id of the window.
        const QString room = rowText(i.row(), u"F_ROOMID");
        DispatchPriorQueueWorker(3, room, room);
    });
}

// Finds the action by its object name among the children of the menu. The result is null for an
// unknown name, so callers have to test it.
QAction* TPriorQueueView::Item(const QString& aName) const
{
    return pmPriorWorkerQueue->findChild<QAction*>(aName);
}

// Right 218 enables or greys the four ordering items, while the shop's single-headship setting
// hides two dispatch items altogether. The enabled state of the dispatch items is left as the
// constructor set it. It can be called again after the rights or the shop parameters change.
void TPriorQueueView::ApplyRights()
{
    const bool order = HasRight(218);
    for (const char16_t* n :
         {u"pmmiSetTop", u"pmmiIndex", u"pmmiStopWalkThrouch", u"pmmiAutoWalkThrouch"})
        if (QAction* a = Item(QString::fromUtf16(n)))
            a->setEnabled(order);
    // A shop whose rooms keep one technician per headship dispatches room by room.
    const bool single = gShopWorkerQueueParameter.IsRoomSingleHeadShip;
    for (const char16_t* n : {u"mmiByOrder", u"mmiByHeadship"})
        if (QAction* a = Item(QString::fromUtf16(n)))
            a->setVisible(!single);
}

// Reads one cell as text. Grid rows count from 0 and record numbers from 1, so row 0 is record 1.
// The cursor stays on the row that was read. A row out of range, a closed dataset, an unknown
// field and a null value all give an empty string, which callers using toInt see as 0.
QString TPriorQueueView::rowText(int aRow, const char16_t* aField) const
{
    TClientDataSet& c = cxgrdbtblvwPriorQueueWorker->model()->cursor();
    if (aRow < 0 || !c.Active() || aRow >= c.RecordCount())
        return {};
    c.SetRecNo(aRow + 1);
    const TField* f = c.FindField(QStringView(aField));
    return f && !f->IsNull() ? f->AsString() : QString();
}

// When rows exist but none is current, or the current index lies beyond the last record, the
// answer is row 0. A menu command without a selection therefore works on the first line, and -1
// comes back only for a closed or empty list.
int TPriorQueueView::CurrentRow() const
{
    TClientDataSet& c = cxgrdbtblvwPriorQueueWorker->model()->cursor();
    if (!c.Active() || c.IsEmpty())
        return -1;
    const QModelIndex i = cxgrdbtblvwPriorQueueWorker->view()->currentIndex();
    return i.isValid() && i.row() < c.RecordCount() ? i.row() : 0;
}

void TPriorQueueView::SetCurrentRow(int aRow)
{
    QTableView* view = cxgrdbtblvwPriorQueueWorker->view();
    view->setCurrentIndex(view->model()->index(aRow, 0));
}

QString TPriorQueueView::current(const char16_t* aField) const
{
    return rowText(CurrentRow(), aField);
}

// Gathers borrowed pointers to the board's datasets and the shared lookups, then lets
// PriorQueue::Build do the work on the list and its clone. SetTop reads that clone, so the two
// have to be built together. The model is refreshed last because its rows have just been replaced.
void TPriorQueueView::BuildPriorQueue()
{
    PriorQueue::TSources s;
    s.Lines = &m_logic.cdsVConsumeStateTmp;
    s.Queue = &m_logic.cdsVWorkerQueueClone;
    s.Destine = &m_logic.cdsOneDayDestine;
    s.Goods = CdsDataSet(&TCdsDSSM::cdsVGoods);
    s.WorkerNames = CdsDataSet(&TCdsDSSM::cdsWorkerNameList);
    s.HeadShips = &m_logic.cdsHeadShipTmp;
    s.HandBrands = &m_logic.cdsHandBrand;
    s.IsWorkerQueueByLevel = gShopWorkerQueueParameter.IsWorkerQueueByLevel;
    s.Now = Clock::currentDateTime();
    s.DontWorker = [](const QString& receive, const QString& archive) {
        try {
            TWorkerQueueRuleClient proxy;
            return proxy.CheckDontWorkerByReceiveID(receive, archive, u"RECEIVEID"_s);
        } catch (const std::exception&) {
            // Without the server's answer the technician stays a candidate: the dispatch
            // itself checks again.
            return false;
        }
    };
    PriorQueue::Build(m_logic.cdsPriorQueueWorker, m_logic.cdsPriorQueueWorkerClone, s);
    cxgrdbtblvwPriorQueueWorker->model()->refresh();
}

// Needs cdsDispatchWorker to be filled already, which is why DispatchPriorQueueWorker calls it
// after BuildDispatchRows. The choice ends up in cdsSelectWorker, from where the dispatch window
// gets it through LoadSelectWorker.
void TPriorQueueView::PreselectDispatchWorkers()
{
    const TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
    PriorQueue::TPreselectSources s;
    s.Dispatch = &m_logic.cdsDispatchWorker;
    s.Queue = &m_logic.cdsVWorkerQueueClone;
    s.DynamicQueue = &m_logic.cdsWorkerQueueByDynamic;
    s.IsDynamicQueue = shop.WorkerQueueType == 1;
    s.Goods = CdsDataSet(&TCdsDSSM::cdsVGoods);
    s.WorkerNames = CdsDataSet(&TCdsDSSM::cdsWorkerNameList);
    s.IsWorkerQueueByLevel = shop.IsWorkerQueueByLevel;
    // The flag alone is not enough: with the setting on but a name of only blanks, the rule is
    // treated as off, since there would be no headship to keep to.
    s.IsRoomSingleHeadShip =
        shop.IsRoomSingleHeadShip && !shop.RoomSingleHeadShip.trimmed().isEmpty();
    s.RoomSingleHeadShip = shop.RoomSingleHeadShip;
    // The bar applies only where the shop keeps technicians away from lines taken from them.
    if (shop.IsChangeDontWorker)
        s.DontWorker = [](const QString& consumeWorker, const QString& archive) {
            return TWorkerQueueStatisticsRule::CheckDontWorkerByReceiveID(consumeWorker, archive,
                                                                         u"CONSUMEWORKERID"_s);
        };
    s.RoomHeadShipWorkers = [](const QString& room) {
        return TWorkerQueueStatisticsRule::RoomHeadShipWorkers(room);
    };
    PriorQueue::PreselectDispatchWorkers(s, m_logic.cdsSelectWorker);
    // The picks live in a dataset and not in the queue grid, so the host is asked to repaint it. A
    // host without the callback is left alone.
    if (m_host.RedrawGrid)
        m_host.RedrawGrid();
}

// Collects the rows of the kind, preselects technicians, shows the window and then tells the other
// boards. It gives up without a message when the shop check fails, the list is empty, no row fits
// the key or no window can be created.
void TPriorQueueView::DispatchPriorQueueWorker(int aKind, const QString& aKey,
                                               const QString& aRoomId, const QString& aCaption)
{
    if (m_host.CheckShop && !m_host.CheckShop())
        return;
    TClientDataSet& prior = m_logic.cdsPriorQueueWorker;
    if (!prior.Active() || prior.IsEmpty())
        return;
    // The kind is clamped before the cast, so the enum never holds an unknown value: -1 becomes 0
    // and 7 becomes 3.
    const auto kind = PriorQueue::TDispatchKind(std::clamp(aKind, 0, 3));
    const QString caption = aCaption.isEmpty() ? PriorQueue::DispatchKindText(kind) : aCaption;
    if (m_host.PauseRefresh)
        m_host.PauseRefresh(true);
    // Whatever happens in the dialog, the room and the refresh come back.
    const auto restore = qScopeGuard([this] {
        PIRoomID.clear();
        if (m_host.PauseRefresh)
            m_host.PauseRefresh(false);
    });
    PriorQueue::BuildDispatchRows(prior, m_logic.cdsDispatchWorker, kind, aKey,
                                  gShopWorkerQueueParameter.IsUseWalkthrough);
    // The refreshed list starts again at its first row, so the line that was current before the
    // dispatch is no longer remembered. The key and the room id were read by the callers
    // beforehand.
    cxgrdbtblvwPriorQueueWorker->model()->refresh();
    if (!cxgrdbtblvwPriorQueueWorker->model()->cursor().IsEmpty())
        SetCurrentRow(0);
    if (!m_logic.cdsDispatchWorker.Active() || m_logic.cdsDispatchWorker.IsEmpty())
        return;
    PreselectDispatchWorkers();
    // The unique_ptr owns the window although it also gets a parent, so it is destroyed on every
    // way out of the method and does not pile up under the board's window.
    std::unique_ptr<QWidget> form(TFormRegistry::Create<TDispatchWorkerForm>(window()));
    if (!form)
        return;
    // The two casts are independent, so a window may answer to one, both or neither. The caption
    // can be the caller's own text, while SetDispatchKind below gets the text of the kind in any
    // case.
    if (auto* dispatch = qobject_cast<TDispatchWorkerForm*>(form.get())) {
        dispatch->SetRoomCaption(caption);
        dispatch->SetRoomSysID(aRoomId);
    }
    if (auto* smart = dynamic_cast<IBoardSmartDispatch*>(form.get())) {
        smart->SetDispatchKind(PriorQueue::DispatchKindText(kind));
        smart->LoadData(m_logic.cdsDispatchWorker.Data(), gShopWorkerQueueParameter.IsUseWalkthrough);
        smart->LoadWorkerQueue(m_logic.cdsVWorkerQueue.Data());
        smart->LoadSelectWorker(m_logic.cdsSelectWorker);
    }
    // An assigned ShowModal replaces exec and has to return only when the window is finished with,
    // because the window is destroyed right after. Without it, a form that is not a QDialog is
    // never shown.
    if (ShowModal)
        ShowModal(*form);
    else if (auto* d = qobject_cast<QDialog*>(form.get()))
        d->exec();
    form.reset();
    // Sent whatever the outcome of the window, since the result of exec is not looked at. A
    // failure here must not undo or report anything about the dispatch, so it is swallowed.
    try {
        TRoomRuleClient().AsyncNotifyGenerateRoom(m_host.StationShopId ? m_host.StationShopId()
                                                                       : gShopID);
    } catch (const std::exception&) {
        // The other boards catch up at their next refresh.
    }
}

// Only collects settings, the technician's data and callbacks; the decision is made in
// PriorQueue::CheckAutoPriorQueue. Server calls and questions are passed as functions, so they
// happen only when the rules reach them.
bool TPriorQueueView::CheckAutoPriorQueue(const QString& aArchivesId)
{
    const TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
    PriorQueue::TAutoPriorInput in;
    in.IsWalkthroughByWorkerIndex = shop.IsWalkthroughByWorkerIndex;
    in.IsUseWalkthrough = shop.IsUseWalkthrough;
    in.IsAutoRedeploymentWalkthrough = shop.IsAutoRedeploymentWalkthrough;
    in.IsWorkerQueueByLevel = shop.IsWorkerQueueByLevel;
    in.ClassicWords = m_host.Classic;
    in.Prior = &m_logic.cdsPriorQueueWorker;
    in.Goods = CdsDataSet(&TCdsDSSM::cdsVGoods);
    QString sex;
    if (TClientDataSet* names = CdsDataSet(&TCdsDSSM::cdsWorkerNameList);
        names && names->Active()) {
        // A technician hidden by the current filter of the shared name list could not be located,
        // so the filter is lifted for the lookup and then put back as other users of the list left
        // it.
        const bool filtered = names->Filtered();
        names->SetFiltered(false);
        if (names->FindField(u"F_ARCHIVESID") &&
            names->Locate(u"F_ARCHIVESID"_s, OleVariant(aArchivesId))) {
            in.WorkerTrait = pqvText(*names, u"F_HEADSHIPTRAIT").toLongLong();
            sex = pqvText(*names, u"F_SEX");
            in.WorkerNumber = pqvText(*names, u"F_ID");
        }
        names->SetFiltered(filtered);
    }
    // The shared name list may be closed or lack the technician; the number is then looked up by
    // archive id.
    if (in.WorkerNumber.isEmpty())
        in.WorkerNumber = FindWorkerIDByArchivesID(aArchivesId);
    in.IsDispatchPaused = [] {
        TWorkerQueueRuleClient proxy;
        return proxy.GetIsAutoDDispatch(gShopID);
    };
    // The sex is captured by value, so the lookup above has to come first; a lambda created before
    // it would carry an empty string.
    in.LineForWorker = [aArchivesId, sex] {
        TConsumeRuleClient proxy;
        return proxy.GetConsumeWorkerIdByWalkthrough(gShopID, aArchivesId, sex, u"随意"_s);
    };
    in.Ask = [](const QString& q) {
        return MsgBox(q, msgBoxCaption(), MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) == IDYES;
    };
    // The next work: the local rules, or the worker-queue service where the shop uses it.
    in.NextWork = [aArchivesId](QString& oMessage) {
        // The service answers in place of the local rules. In that case none of the lookup
        // datasets below are used and no log text is written.
        if (gShopWorkerQueueParameter.IsHTTPWorkerQueue)
            return TWorkerQueueStatisticsRule::CheckNextWorkByWalkthroughSOA(
                aArchivesId, u"主程序"_s, gUserName, oMessage);
        QString log;
        // The headship table of BaseDSSM is preferred as long as it is open; otherwise the shared
        // copy is taken.
        TClientDataSet* headShips = BaseDSSM && BaseDSSM->cdsT_HEADSHIP->Active()
                                        ? BaseDSSM->cdsT_HEADSHIP
                                        : CdsDataSet(&TCdsDSSM::cdsHeadShip);
        const bool done = TWorkerQueueStatisticsRule::CheckNextWorkByWalkthrough(
            aArchivesId, oMessage, log, CdsDataSet(&TCdsDSSM::cdsVGoods),
            CdsDataSet(&TCdsDSSM::cdsWorkerNameList), CdsDataSet(&TCdsDSSM::cdsHeadShipMixed),
            CdsDataSet(&TCdsDSSM::cdsRoom), headShips);
        if (!log.isEmpty())
            LogInfo(log);
        return done;
    };
    in.Tell = [](const QString& m) { MsgBox(m, MB::ICONINFORMATION); };
    return PriorQueue::CheckAutoPriorQueue(in);
}

// aAfter is the index the line should get and aBefore the one it has now. A refusal is shown with
// the server's message and returns false; on success only the notification goes out, and the list
// is not reordered here.
bool TPriorQueueView::updateWalkthrough(const QString& aConsumeWorkerId, int aAfter, int aBefore,
                                        const QString& aNotifyShop)
{
    QString message;
    TConsumeRuleClient proxy;
    // The change is made for the shop being shown. The notification goes to that same shop on the
    // classic board and to aNotifyShop on the other one.
    const QString shop = m_host.CurShopId ? m_host.CurShopId() : gShopID;
    if (!proxy.UpdateWalkthrough(shop, aConsumeWorkerId, aAfter, aBefore, message)) {
        MsgBox((m_host.Classic ? u"更新预排顺序出错:"_s : u"更新预排顺序出错："_s) + message,
               MB::ICONINFORMATION);
        return false;
    }
    proxy.AsyncNotifyGenerateRoom(m_host.Classic ? shop : aNotifyShop);
    return true;
}

// Translates list rows into the stored order: dragging a row with F_WALKTHROUGHINDEX 12 onto a row
// with index 7 asks the server to change 12 into 7. The true result means the server accepted the
// change.
bool TPriorQueueView::MoveLine(int aFromRow, int aToRow, bool aAsk)
{
    if (m_host.CheckShop && !m_host.CheckShop())
        return false;
    TClientDataSet& c = cxgrdbtblvwPriorQueueWorker->model()->cursor();
    if (aFromRow < 0 || aToRow < 0 || !c.Active() || aFromRow >= c.RecordCount() ||
        aToRow >= c.RecordCount())
        return false;
    const int before = rowText(aFromRow, u"F_WALKTHROUGHINDEX").toInt();
    const int after = rowText(aToRow, u"F_WALKTHROUGHINDEX").toInt();
    // Equal indexes cover a line dropped on itself and two lines without an index, which both read
    // as 0. Nothing is asked or sent then.
    if (before == after)
        return false;
    if (aAsk &&
        !pqvAsk(m_host.Classic ? u"您确定要更新预排顺序吗? "_s : u"您确定要更新预排顺序吗？"_s))
        return false;
    const QString station = m_host.StationShopId ? m_host.StationShopId() : gShopID;
    return updateWalkthrough(rowText(aFromRow, u"F_CONSUMEWORKERID"), after, before, station);
}

void TPriorQueueView::SetTop()
{
    if (m_host.CheckShop && !m_host.CheckShop())
        return;
    const int row = CurrentRow();
    TClientDataSet& head = m_logic.cdsPriorQueueWorkerClone;
    if (row < 0 || !head.Active() || head.IsEmpty())
        return;
    // The top place is the index of the clone's first record. Moving the clone leaves the cursor
    // alone that rowText positions for the grid.
    head.First();
    const int after = head.FieldByName(u"F_WALKTHROUGHINDEX")->AsInteger();
    const int before = rowText(row, u"F_WALKTHROUGHINDEX").toInt();
    // The comparison comes first, so a line already on top raises no question.
    if (before == after || !pqvAsk(u"您确定要更新预排顺序吗？"_s))
        return;
    const QString station = m_host.StationShopId ? m_host.StationShopId() : gShopID;
    updateWalkthrough(rowText(row, u"F_CONSUMEWORKERID"), after, before, station);
}

void TPriorQueueView::SetIndex()
{
    if (m_host.CheckShop && !m_host.CheckShop())
        return;
    const int row = CurrentRow();
    if (row < 0)
        return;
    // Read as a date and not through rowText, because the caption needs the time alone in a fixed
    // format. A null date gives an invalid QDateTime, shown as nothing.
    const QDateTime entered = [this, row] {
        TClientDataSet& c = cxgrdbtblvwPriorQueueWorker->model()->cursor();
        c.SetRecNo(row + 1);
        const TField* f = c.FindField(u"F_ENTERDATETIME");
        return f && !f->IsNull() ? f->AsDateTime().toDateTime() : QDateTime();
    }();
    // Room R1, handbrand H2, number 15, entered at 14:05, gives "R1/H2--15--14:05".
    const QString caption = rowText(row, u"F_ROOMID") + u'/' + rowText(row, u"F_HANDBRANDID") +
                            u"--"_s + rowText(row, u"F_WORKERID") + u"--"_s +
                            (entered.isValid() ? entered.toString(u"HH:mm"_s) : QString());
    QString answer;
    if (!InputQuery(caption, u"顺序"_s, answer, InputBoxOptions::relabelled()))
        return;
    // The typed position counts from 1 and 0 means the answer was not usable. The record count is
    // read after the dialog has closed, so it is that of the list as it then stands.
    const int position = PriorQueue::ParseSequence(
        answer, cxgrdbtblvwPriorQueueWorker->model()->cursor().RecordCount());
    if (position == 0) {
        MsgBox(m_host.Classic ? u"顺序索引有误! "_s : u"顺序索引有误！"_s, MB::ICONINFORMATION);
        return;
    }
    // Position 3 is row 2. The user has already confirmed by typing the place, so MoveLine is told
    // not to ask again.
    MoveLine(row, position - 1, false);
}

void TPriorQueueView::SetStopWalkthrough(int aStop)
{
    if (m_host.CheckShop && !m_host.CheckShop())
        return;
    const int row = CurrentRow();
    // A null flag reads as 0, so lifting the pause of a line that never had one ends here without
    // a question; so does pausing a line that is already paused.
    if (row < 0 || rowText(row, u"F_ISSTOPWALKTHROUGH").toInt() == aStop)
        return;
    // The classic board asks both questions with a plain question mark.
    if (!pqvAsk(aStop == 1 ? (m_host.Classic ? u"您确定该客人暂停自动排钟吗?"_s
                                             : u"您确定该客人暂停自动排钟吗？"_s)
                           : u"您确定取消该客人暂停自动排钟吗?"_s))
        return;
    QString message;
    TConsumeRuleClient proxy;
    if (!proxy.UpdateIsStopWalkthrough(rowText(row, u"F_CONSUMEWORKERID"), aStop, message)) {
        MsgBox((m_host.Classic ? u"更新出错:"_s : u"更新出错："_s) + message, MB::ICONINFORMATION);
        return;
    }
    proxy.AsyncNotifyGenerateRoom(m_host.StationShopId ? m_host.StationShopId() : gShopID);
}

// A line dragged inside the list is put at the place of the row it is dropped on.
bool TPriorQueueView::eventFilter(QObject* aObject, QEvent* aEvent)
{
    QTableView* view = cxgrdbtblvwPriorQueueWorker->view();
    if (aObject != view->viewport())
        return QWidget::eventFilter(aObject, aEvent);
    switch (aEvent->type()) {
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(aEvent);
        // The row is only remembered; the press itself still reaches the view, so selecting works
        // as usual. Another button, or a press below the last row, gives -1 and rules out a drag.
        m_pressRow = e->button() == Qt::LeftButton ? view->rowAt(int(e->position().y())) : -1;
        m_pressAt = e->position().toPoint();
        break;
    }
    case QEvent::MouseMove: {
        // A drag of the list's own rows; anything else moves as the view moves it.
        auto* e = static_cast<QMouseEvent*>(aEvent);
        if (m_pressRow < 0 || !(e->buttons() & Qt::LeftButton) ||
            (e->position().toPoint() - m_pressAt).manhattanLength() <
                QApplication::startDragDistance())
            break;
        // The remembered row is cleared before exec, which runs its own event loop: a further move
        // event arriving there would otherwise start a second drag.
        const int row = m_pressRow;
        m_pressRow = -1;
        // AKeys names the selected lines, or the pressed one when nothing is selected. The drop in
        // this list does not use it and moves only the pressed row carried in the payload.
        AKeys.clear();
        for (int r : cxgrdbtblvwPriorQueueWorker->selectedRows())
            AKeys << rowText(r, u"F_ID");
        if (AKeys.isEmpty())
            AKeys << rowText(row, u"F_ID");
        auto* drag = new QDrag(view);
        auto* mime = new QMimeData;
        mime->setData(QString::fromUtf16(kPqvMime), QByteArray::number(row));
        drag->setMimeData(mime);
        // Returns only after the drop or its cancellation, so a drop on this list is handled by
        // the Drop case below while this call is still running. Qt disposes of the drag object,
        // which owns the mime data.
        drag->exec(Qt::MoveAction);
        return true;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* e = static_cast<QDragMoveEvent*>(aEvent);
        const QMimeData* mime = e->mimeData();
        const int target = view->rowAt(int(e->position().y()));
        // A place is accepted only for this list's own format, over an existing row other than the
        // source. Returning true in both cases keeps the table's own drop handling from overruling
        // the answer.
        const bool ok = mime && mime->hasFormat(QString::fromUtf16(kPqvMime)) && target >= 0 &&
                        target != mime->data(QString::fromUtf16(kPqvMime)).toInt();
        if (ok)
            e->acceptProposedAction();
        else
            e->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto* e = static_cast<QDropEvent*>(aEvent);
        const QMimeData* mime = e->mimeData();
        if (!mime || !mime->hasFormat(QString::fromUtf16(kPqvMime)))
            break;
        const int from = mime->data(QString::fromUtf16(kPqvMime)).toInt();
        // Below the last row this is -1, which MoveLine rejects along with any row number that has
        // left the list's range.
        const int target = view->rowAt(int(e->position().y()));
        e->acceptProposedAction();
        runGuarded(u"TPriorQueueView.DragDrop"_s, [&] { MoveLine(from, target, true); });
        return true;
    }
    default:
        break;
    }
    return QWidget::eventFilter(aObject, aEvent);
}

/*
 * Draws the technicians' queue as a grid and turns clicks, drags, typed numbers and command
 * letters into queue operations. RedrawGrid turns the data sets of m_logic into m_layout and
 * copies that into advsgMain; painting, hit tests and the legend then read m_layout, so they hold
 * good only for the last redraw. A press stores its cell in FromCol and FromRow, and the click,
 * double click and menu handlers ask PressedWorkerNumber and PressedHeadShipId afterwards.
 * Operations run in m_ops and m_outLeave, which get the panel as their IQueueBoard and call back
 * into it to pause, reload or highlight.
 */
#include "WorkerQueuePanel.h"

#include "ChangeWorkerFrm.h"

#include "BoardReminders.h"
#include "ConsumeLinesView.h"
#include "PriorQueueView.h"
#include "QueueMenu.h"
#include "RoomStateBoardLogic.h"
#include "StateHintFrm.h"
#include "WorkerOutLeaveWatch.h"

#include "AppInfo.h"
#include "DataSetRoutines.h"
#include "DateTime.h"
#include "Exception.h"
#include "FormRegistry.h"
#include "GuardedConnect.h"
#include "InputBox.h"
#include "Kiv.Logger.h"
#include "KivDeskRoutines.h"
#include "MergedCellGrid.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "SharedLookups.h"
#include "TheWatchRoutines.h"
#include "WindowServices.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "proxies/ConsumeRuleClient.h"
#include "proxies/RoomRuleClient.h"
#include "proxies/WorkerQueueRuleClient.h"
#include "report/Report.h"
#include "report/ReportPreviewFrm.h"

#include <QApplication>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QDrag>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QRadioButton>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// A missing field and a null value both read as an empty string, so callers need no test of their
// own and toInt() on the result gives 0.
QString wqpText(const TClientDataSet& ds, QStringView name)
{
    const TField* f = ds.FindField(name);
    return f && !f->IsNull() ? f->AsString() : QString();
}

// A drag cursor of our own: the letter on a small tag.
QPixmap wqpCursor(const QString& aLetter, const QColor& aColor)
{
    // The tag keeps a margin of 4 pixels at the top left; the stroke from 0,0 to 6,6 crosses it
    // and meets the tag, which makes the corner look like a pointer.
    QPixmap pm(28, 28);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setBrush(aColor);
    p.setPen(Qt::black);
    p.drawRoundedRect(QRect(4, 4, 22, 22), 4, 4);
    QFont f = p.font();
    f.setPixelSize(14);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(4, 4, 22, 22), Qt::AlignCenter, aLetter);
    p.drawLine(0, 0, 6, 6);
    return pm;
}

// The command help of the command line.
QString wqpCommandHelp()
{
    // Text only: the letters are carried out by RunCommand of m_ops, so a changed command has to
    // be changed in both places.
    return u"员工操作命令符：可快速提高您的操作\r+:加一轮\r-:减一轮\r/:挂牌\r*:取消挂牌\rA:停牌\r"
           u"S:取消停牌\rZ:加班\rX:取消加班\rD:外出\rF:取消外出\rC:优钟\rV:取消优钟\rQ:起钟\r"
           u"W:下钟\rE:报钟\rR:请假\rT:销假\r输入格式:(工号)加上(命令符)"_s;
}

} // namespace

// The full panel: the null passed to build makes it create its own lines page and prior queue
// page.
TWorkerQueuePanel::TWorkerQueuePanel(TRoomStateBoardLogic& aLogic, TQueuePanelHost aHost,
                                     QWidget* parent)
    : QWidget(parent), m_logic(aLogic), m_host(std::move(aHost))
{
    build(nullptr);
}

// The grid alone, working on a prior queue view that belongs to the board. The view is kept as a
// plain pointer and must outlive the panel's use of it. m_gridOnly is set in the initializer list
// because build already reads it.
TWorkerQueuePanel::TWorkerQueuePanel(TRoomStateBoardLogic& aLogic, TQueuePanelHost aHost,
                                     TPriorQueueView& aBoardPrior, QWidget* parent)
    : QWidget(parent), m_logic(aLogic), m_host(std::move(aHost)), m_gridOnly(true)
{
    build(&aBoardPrior);
}

// Called once, from the constructors. The order matters: m_ops exists before m_outLeave, which
// holds a reference to it, and the radio group before fillHeadShipRadio at the end.
void TWorkerQueuePanel::build(TPriorQueueView* aBoardPrior)
{
    setObjectName(u"pnlWorkerQueue"_s);
    m_ops = std::make_unique<QueueCommands::TQueueOperations>(
        m_logic, static_cast<QueueCommands::IQueueBoard&>(*this));
    m_ops->SetClassicWords(m_gridOnly);
    WorkerOutLeaveWatch::THost out;
    // These callbacks read the pressed cell when they are called, not now, so a menu item acts on
    // the cell pressed last before it runs.
    out.PressedWorkerNumber = [this] { return PressedWorkerNumber(); };
    out.PressedHeadShipId = [this] { return PressedHeadShipId(); };
    out.PressedHeadShipName = [this] {
        // With DrawWokerModel 1 the last character of a block name is the sex, so a block name of
        // four characters gives the headship's three. Other models use the name as it stands.
        QString name = m_layout.RowBlockNames.value(FromRow);
        if (gShopWorkerQueueParameter.DrawWokerModel == 1 && !name.isEmpty())
            name.chop(1);
        return name;
    };
    // Copied, not referenced: replacing CheckShop or AddNote in m_host after build would not reach
    // m_outLeave. The same goes for CheckShop of the prior queue's host below.
    out.CheckShop = m_host.CheckShop;
    out.Owner = [this] { return window(); };
    out.AddNote = m_host.AddNote;
    m_outLeave = std::make_unique<TWorkerOutLeaveWatch>(
        m_logic, static_cast<QueueCommands::IQueueBoard&>(*this), *m_ops, std::move(out));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The queue above, the lines and the prior queue below; the cashier moves the border.
    auto* split = new QSplitter(Qt::Vertical, this);
    split->setObjectName(u"splQueueLines"_s);
    // Neither pane can be dragged down to nothing, so the grid and the lines both stay reachable.
    split->setChildrenCollapsible(false);
    outer->addWidget(split);
    auto* top = new QWidget(split);
    auto* root = new QVBoxLayout(top);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(2);

    // The states' legend stands above the grid, not in its first row: there it would start
    // five columns in and run past the panel's edge on a 1366 screen, scrolled out of sight.
    lblQueueLegend = new QLabel(top);
    lblQueueLegend->setObjectName(u"lblQueueLegend"_s);
    lblQueueLegend->setTextFormat(Qt::RichText);
    lblQueueLegend->setWordWrap(true);
    lblQueueLegend->hide();
    root->addWidget(lblQueueLegend);

    advsgMain = new TMergedCellGrid(top);
    advsgMain->setObjectName(u"advsgMain"_s);
    advsgMain->setMinimumHeight(110);
    root->addWidget(advsgMain, 1);

    pnlCommand = new QWidget(top);
    pnlCommand->setObjectName(u"pnlCommand"_s);
    auto* cmd = new QHBoxLayout(pnlCommand);
    cmd->setContentsMargins(0, 0, 0, 0);
    edtCommandValue = new QLineEdit(pnlCommand);
    edtCommandValue->setObjectName(u"edtCommandValue"_s);
    edtCommandValue->setStyleSheet(u"QLineEdit { color: white; background: black; font-weight: bold; }"_s);
    edtCommandValue->setMaximumWidth(160);
    edtCommandValue->setToolTip(wqpCommandHelp());
    // The panel sees the keys of the edit first; this lets the arrow keys move the headship choice
    // and Enter run the command, see eventFilter.
    edtCommandValue->installEventFilter(this);
    rgHeadShipWorkerCommand = new QWidget(pnlCommand);
    rgHeadShipWorkerCommand->setObjectName(u"rgHeadShipWorkerCommand"_s);
    m_radioLayout = new QGridLayout(rgHeadShipWorkerCommand);
    m_radioLayout->setContentsMargins(0, 0, 0, 0);
    m_radioGroup = new QButtonGroup(this);
    cmd->addWidget(edtCommandValue);
    cmd->addWidget(rgHeadShipWorkerCommand, 1);
    // Hidden until Enter is pressed in the grid (onKey); Enter on an empty line hides it again
    // (CommandEnter).
    pnlCommand->hide();
    root->addWidget(pnlCommand);

    lblWorkerInfo = new QLabel(top);
    lblWorkerInfo->setObjectName(u"lblWorkerInfo"_s);
    lblWorkerInfo->hide();
    root->addWidget(lblWorkerInfo);

    split->addWidget(top);
    // m_prior is set on both branches and is used without a test everywhere below. The lines view
    // and the tab widget exist only on the second branch, which is why the methods below test
    // m_lines and pgcPriorQueueWorker.
    if (aBoardPrior) {
        m_prior = aBoardPrior;
    } else {
        pgcPriorQueueWorker = new QTabWidget(split);
        pgcPriorQueueWorker->setObjectName(u"pgcPriorQueueWorker"_s);
        pgcPriorQueueWorker->setMinimumHeight(140);
        m_lines = new TConsumeLinesView(m_logic, m_host, pgcPriorQueueWorker);
        // Goes through the panel's m_prior, which is set only a few lines further down, so the
        // callback may not run before build is through. The room serves as key, room id and
        // caption at once.
        m_lines->DispatchRoom = [this](const QString& room) {
            DispatchPriorQueueWorker(3, room, room);
        };
        pgcPriorQueueWorker->addTab(m_lines, u"上钟"_s);
        TPriorQueueView::THost prior;
        prior.CheckShop = m_host.CheckShop;
        prior.PauseRefresh = [this](bool pause) { PauseRefresh(pause); };
        prior.CurShopId = [this] { return CurShopId(); };
        prior.StationShopId = [this] { return StationShopId(); };
        prior.RedrawGrid = [this] { RedrawGrid(); };
        m_prior = new TPriorQueueView(m_logic, std::move(prior), pgcPriorQueueWorker);
        // This must stay the second page: InitQueueMenus shows or hides it by its index 1.
        pgcPriorQueueWorker->addTab(m_prior, u"预排"_s);
        // The pages' own minimum (the lines grid's) wins over the pane's floor of 140.
        pgcPriorQueueWorker->setMinimumHeight(
            std::max(140, pgcPriorQueueWorker->minimumSizeHint().height()));
        split->addWidget(pgcPriorQueueWorker);
        split->setStretchFactor(0, 1);
        split->setStretchFactor(1, 1);
    }

    // The colours are worked out from the live data sets and are not part of m_layout. A change of
    // cdsSelectWorker therefore needs just a repaint, while a change of the queue needs
    // RedrawGrid.
    advsgMain->setLookFunction([this](int c, int r, TMergedCellGrid::TCellLook& look) {
        const QString text = advsgMain->cell(c, r);
        // Cells 1 to 4 of the top row are the order headings when the layout has a legend; column
        // c stands for GridShowWorkerType c - 1, as the click handler below sets it.
        if (r == 0 && c >= 1 && c <= 4 && m_layout.HasLegend() && !text.isEmpty()) {
            look.Brush = QueueGrid::OrderHeaderColor(c, m_filter.GridShowWorkerType);
            return;
        }
        // Technicians stand from row 2 and column 1 on, without the last column: with a ColCount
        // of 10 these are columns 1 to 8. PressedWorkerNumber, onPressed and paintCellMarks keep
        // the same bounds and have to change together with this.
        if (r >= 2 && c >= 1 && c < m_layout.ColCount - 1) {
            look.Align = Qt::AlignLeft | Qt::AlignTop;
            if (text.isEmpty())
                return;
            // The style goes by archive id and headship, not by the number shown, because a
            // technician may stand in the queue under several headships and look different in
            // each.
            const QString archive = m_ops->ArchivesIdOf(QueueGrid::WorkerNumberOfCell(text));
            const QString headship = QueueGrid::GetRowHeadShipID(
                m_layout, r, gShopWorkerQueueParameter.DrawWokerModel, &m_logic.cdsHeadShipTmp);
            const QueueGrid::TCellStyle s = QueueGrid::TechnicianStyle(
                {&m_logic.cdsVWorkerQueue, &m_logic.cdsSelectWorker, &m_logic.cdsAbnormalWorkerQueue,
                 &m_layout.NoScheduleWorkers},
                archive, headship);
            look.Brush = s.Brush;
            look.Bold = s.Bold;
        } else {
            look.Align = Qt::AlignCenter;
        }
    });
    advsgMain->setAfterPaint(
        [this](QPainter& p, int c, int r, const QRect& rect) { paintCellMarks(p, c, r, rect); });
    connect(advsgMain, &TMergedCellGrid::cellPressed, this, &TWorkerQueuePanel::onPressed);
    // A right press on a technician may still become a drag, so his menu waits for the release.
    // IsDrag still being set means that the press was on a technician and no drag began. Beside
    // the technicians onPressed opens the menu at once.
    connect(advsgMain, &TMergedCellGrid::cellReleased, this, [this](int, int, Qt::MouseButton b) {
        if (!IsDrag)
            return;
        IsDrag = false;
        if (b == Qt::RightButton && gShopWorkerQueueParameter.IsUseWorkerQueue)
            m_menu->Menu()->popup(QCursor::pos());
    });
    connect(advsgMain, &TMergedCellGrid::cellClicked, this, [this](int c, int r) {
        // A click on an order heading switches the order and does nothing else; the highlight is
        // dropped first, since SetGridShowWorkerType redraws the grid.
        if (r == 0 && c >= 1 && c <= 4 && m_layout.HasLegend()) {
            if (m_logic.cdsSelectWorker.Active())
                m_logic.cdsSelectWorker.EmptyDataSet();
            SetGridShowWorkerType(c - 1);
            return;
        }
        HideStateHinTForm();
        // Taken from the cell of the press, not from c and r, so that the click, the menu and the
        // double click agree on the technician.
        const QString number = PressedWorkerNumber();
        if (!number.isEmpty()) {
            const QString archive = m_ops->ArchivesIdOf(number);
            // Holds the board's refresh off while the hint reads the data sets; each
            // PauseRefresh(true) needs its PauseRefresh(false).
            PauseRefresh(true);
            ShowStateHint(archive, 0);
            PauseRefresh(false);
            if (m_host.ShowStatusText)
                m_host.ShowStatusText(WorkerStatusText(m_logic.cdsWorkerHint, archive));
        } else if (r >= 2 && m_host.RoomsShown && m_host.RoomsShown() &&
                   m_host.FilterRoomsByShowIds) {
            // A click beside the technicians ends "过滤房间": the board's own filter again.
            m_host.FilterRoomsByShowIds(QString());
        }
        // A highlight from a search or an operation lasts until the next click. The layout does
        // not depend on cdsSelectWorker, so repainting the viewport is enough.
        if (m_logic.cdsSelectWorker.Active() && !m_logic.cdsSelectWorker.IsEmpty()) {
            m_logic.cdsSelectWorker.EmptyDataSet();
            advsgMain->viewport()->update();
        }
    });
    connect(advsgMain, &TMergedCellGrid::cellDoubleClicked, this, [this](int, int) {
        const QString number = PressedWorkerNumber();
        if (number.isEmpty())
            return;
        // Without headships there is nothing to choose from in the change form, so this is refused
        // before the shop check and before the logic is asked.
        if (!m_logic.cdsHeadShipTmp.Active() || m_logic.cdsHeadShipTmp.IsEmpty()) {
            MsgBox(u"您没有设置基础信息[职务]，请检查！"_s, MB::ICONINFORMATION);
            return;
        }
        if (m_host.CheckShop && !m_host.CheckShop())
            return;
        const TRoomStateBoardLogic::TQueueDoubleClick what =
            m_logic.QueueDoubleClick(m_ops->ArchivesIdOf(number), number, HasRight(268));
        // A message wins over Open: whatever else the answer holds, the form stays closed once
        // there is something to tell.
        if (!what.Message.isEmpty()) {
            MsgBox(what.Message);
            return;
        }
        if (!what.Open)
            return;
        TDispatchBoardLink link = TDispatchBoardLink::FilterBoard(window());
        link.Logic = &m_logic;
        link.CurShopId = CurShopId();
        OpenChangeWorkerForm(window(), link, number, what.HeadShipID,
                             [this](bool aPause) { PauseRefresh(aPause); });
    });
    // Starts only from a single press on a technician, as onPressed marks it.
    connect(advsgMain, &TMergedCellGrid::dragStartRequested, this, [this](int c, int r) {
        if (!IsDrag)
            return;
        // Cleared before the drag runs, so that a release reported afterwards does not open the
        // menu as well.
        IsDrag = false;
        auto* drag = new QDrag(advsgMain);
        auto* mime = new QMimeData;
        // Three parts parted by tabs, in UTF-8: the cell's text, the headship id, and 1 for a
        // named or 0 for a rotation dispatch, as in "12", "H1", "1". The first part is the whole
        // cell text, not the bare number; a drop target has to read the parts in this order.
        mime->setData(u"application/x-kiv-queue-worker"_s,
                      (advsgMain->cell(c, r) + u'\t' + PressedHeadShipId() + u'\t' +
                       (IsWorkerNamed ? u"1"_s : u"0"_s))
                          .toUtf8());
        drag->setMimeData(mime);
        const QPixmap cursor = IsWorkerNamed ? wqpCursor(u"点"_s, QColor(255, 200, 120))
                                             : wqpCursor(u"轮"_s, QColor(160, 220, 255));
        // Set for both actions, so the letter stays the same whichever action the target under the
        // mouse proposes.
        drag->setDragCursor(cursor, Qt::MoveAction);
        drag->setDragCursor(cursor, Qt::CopyAction);
        drag->exec(Qt::MoveAction | Qt::CopyAction);
    });
    connect(advsgMain, &TMergedCellGrid::keyTyped, this, &TWorkerQueuePanel::onKey);
    connect(advsgMain, &TMergedCellGrid::mouseLeft, this, [this] { lblWorkerInfo->hide(); });
    m_menu = new TQueueMenu(*this);
    // cdsHeadShipTmp may still be closed at this point, which leaves the choice empty;
    // RefreshMasterData fills it again later.
    fillHeadShipRadio();
}

// Defaulted here and not in the class, because deleting the objects held by smart pointers needs
// their complete types, and this unit includes them.
TWorkerQueuePanel::~TWorkerQueuePanel() = default;

// ---- IQueueBoard

QString TWorkerQueuePanel::CurShopId() const
{
    // Both shop methods fall back to gShopID. A host that sets neither callback thus has one and
    // the same shop in both, and the comparison in FilterRoomByWorkerID lets it pass.
    return m_host.CurShopId ? m_host.CurShopId() : gShopID;
}

QString TWorkerQueuePanel::StationShopId() const
{
    return m_host.StationShopId ? m_host.StationShopId() : gShopID;
}

void TWorkerQueuePanel::PauseRefresh(bool aPause)
{
    if (m_host.PauseRefresh)
        m_host.PauseRefresh(aPause);
}

// A failed notice is logged and swallowed: the queue operation that called it is not undone or
// stopped because the rooms could not be told.
void TWorkerQueuePanel::NotifyRooms()
{
    try {
        TRoomRuleClient proxy;
        proxy.AsyncNotifyGenerateRoom(gShopID);
    } catch (const std::exception& e) {
        TKivLogger::Log(SynLogLevel::sllError, exceptionMessage(e));
    }
}

void TWorkerQueuePanel::Highlight(const QString& aArchivesId, const QString& aHeadShipId)
{
    HighlightWorker(aArchivesId, aHeadShipId);
}

// Asks the host to load; the grid is not redrawn here, so the host has to call DrawGrid or
// RedrawGrid once the new data is in.
void TWorkerQueuePanel::Reload()
{
    if (m_host.LoadDataSource)
        m_host.LoadDataSource();
}

// Speaks only when AnnouncementOf finds something to say for this technician in this headship;
// otherwise the call passes silently.
void TWorkerQueuePanel::Announce(const QString& aArchivesId, const QString& aHeadShipId)
{
    PauseRefresh(true);
    if (const auto a = BoardReminders::AnnouncementOf(m_logic.cdsVConsumeStateTmp, m_logic.cdsVWorkerQueue,
                                                      aArchivesId, aHeadShipId))
        BoardReminders::Announce(*a);
    PauseRefresh(false);
}

// The technician of the pressed cell, when he is in the queue in that headship.
bool TWorkerQueuePanel::pressedInQueue(QString& oArchivesId, QString& oHeadShipId)
{
    // The shop check may refuse before anything is read; both output strings are then left as the
    // caller passed them.
    if (m_host.CheckShop && !m_host.CheckShop())
        return false;
    const QString number = PressedWorkerNumber();
    oHeadShipId = PressedHeadShipId();
    oArchivesId = m_ops->ArchivesIdOf(number);
    TClientDataSet& q = m_logic.cdsVWorkerQueue;
    // Locate comes last because it needs an open data set and moves its cursor: on success
    // cdsVWorkerQueue stands on the technician's row. The outputs are already filled when this
    // returns false, so callers must go by the result.
    return !number.isEmpty() && !oHeadShipId.isEmpty() && q.Active() &&
           q.Locate(u"F_WORKERID;F_HEADSHIPID"_s,
                    std::vector<OleVariant>{OleVariant(oArchivesId), OleVariant(oHeadShipId)});
}

// Sends the hasten or the call reminder for the pressed technician. The early return lies before
// the pause, so the pair of PauseRefresh calls stays balanced.
void TWorkerQueuePanel::remind(bool aHasten)
{
    QString archive, headship;
    if (!pressedInQueue(archive, headship))
        return;
    PauseRefresh(true);
    TClientDataSet& hint = m_logic.cdsVConsumeStateHint;
    if (m_logic.cdsVConsumeState.Active()) {
        // Works on a copy of the consumption lines, so that searching them does not move the
        // cursor of cdsVConsumeState, which other views read.
        hint.Close();
        hint.SetData(m_logic.cdsVConsumeState.Data());
        hint.Open();
        const auto d = aHasten ? BoardReminders::HastenData(hint, archive, headship)
                               : BoardReminders::CallWorkerData(hint, archive, headship);
        if (d)
            BoardReminders::Send(*d);
    }
    PauseRefresh(false);
}

// The headship is left unnamed because the prior queue is checked by technician alone.
bool TWorkerQueuePanel::CheckAutoPriorQueue(const QString& aArchivesId, const QString&)
{
    return m_prior->CheckAutoPriorQueue(aArchivesId);
}

void TWorkerQueuePanel::OpenWorkerLeave(const QString& aArchivesId)
{
    m_outLeave->OpenWorkerLeave(aArchivesId);
}

void TWorkerQueuePanel::EndWorkerLeave(const QString& aNumber)
{
    m_outLeave->EndWorkerLeave(aNumber);
}

// The interface has no result here, so the answer of m_outLeave, false when nothing was recorded,
// is dropped.
void TWorkerQueuePanel::WorkerOutOrBack(const QString& aNumber, const QString& aScheduleId,
                                        bool aOut)
{
    m_outLeave->WorkerOutOrBack(aNumber, aScheduleId, aOut);
}

// ---- grid

void TWorkerQueuePanel::DrawGrid(const TWorkerQueueFilter& f)
{
    // Copied field by field on purpose: GridShowWorkerType is chosen in the grid itself, and
    // assigning the whole filter would reset the order with every refresh of the board.
    m_filter.IsSingleHeadship = f.IsSingleHeadship;
    m_filter.SelectedHeadShipName = f.SelectedHeadShipName;
    m_filter.IsSingleWorkerRoom = f.IsSingleWorkerRoom;
    m_filter.SelectedWorkerRoomName = f.SelectedWorkerRoomName;
    RedrawGrid();
}

// Builds the layout anew from the data sets and parameters and fills the grid with it. FromCol and
// FromRow are not touched: the pressed cell is a position, and after a redraw it names whoever
// stands there now. Code that needs the same technician across a reload has to fetch his id first.
void TWorkerQueuePanel::RedrawGrid()
{
    TKivLogger::Log(SynLogLevel::sllInfo, u"DrawGrid"_s);
    const TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
    QueueGrid::TParams p;
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    // Falls back to 1024 when there is no screen at all; a column width or row height of zero or
    // less in the shop's parameters becomes 60 and 40.
    p.ScreenWidth = screen ? screen->geometry().width() : 1024;
    p.DefaultColWidth = shop.DefaultColWidth > 0 ? shop.DefaultColWidth : 60;
    p.DefaultRowHeight = shop.DefaultRowHeight > 0 ? shop.DefaultRowHeight : 40;
    p.IsSingleHeadship = m_filter.IsSingleHeadship;
    p.SelectedHeadShipName = m_filter.SelectedHeadShipName;
    p.IsSingleWorkerRoom = m_filter.IsSingleWorkerRoom;
    p.SelectedWorkerRoomName = m_filter.SelectedWorkerRoomName;
    p.GridShowWorkerType = m_filter.GridShowWorkerType;
    p.DrawWokerModel = shop.DrawWokerModel;
    p.IsUseWorkerQueue = shop.IsUseWorkerQueue;
    p.WorkerQueueType = shop.WorkerQueueType;
    p.IsAutoDisposeSchedule = shop.IsAutoDisposeSchedule;
    p.IsGridShowTurns = IsGridShowTurns;
    p.IsGridShowFlag = shop.IsGridShowFlag;
    p.IsGridShowSchedule = shop.IsGridShowSchedule;
    p.IsUseStopClock = shop.IsUseStopClock;
    // Has to run before Build, which reads the queue in the order set here.
    QueueGrid::PrepareQueueOrder(m_logic.cdsVWorkerQueue, m_filter.GridShowWorkerType);
    QueueGrid::TSources s;
    s.Queue = &m_logic.cdsVWorkerQueue;
    s.HeadShips = &m_logic.cdsHeadShipTmp;
    s.Schedules = CdsDataSet(&TCdsDSSM::cdsSchedule);
    s.StopClockOnly = &m_logic.cdsVConsumeStateStopClockOnly;
    s.CurDayNoSchedule = &m_logic.cdsCurDayNOSchedule;
    s.WorkerRooms = &m_logic.cdsWorkerRoom;
    s.Workers = &m_logic.cdsWorker;
    m_layout = QueueGrid::Build(p, s);

    advsgMain->beginUpdate();
    advsgMain->clear();
    advsgMain->setDefaultColWidth(p.DefaultColWidth);
    advsgMain->setDefaultRowHeight(p.DefaultRowHeight);
    advsgMain->setColCount(m_layout.ColCount);
    advsgMain->setRowCount(m_layout.RowCount);
    advsgMain->setDefaultColWidth(p.DefaultColWidth);
    advsgMain->setDefaultRowHeight(p.DefaultRowHeight);
    // One heading column and two heading rows: the reason why technicians begin at column 1 and
    // row 2 in all the bounds checks.
    advsgMain->setFixedCols(1);
    advsgMain->setFixedRows(2);
    // The heading column and rows have sizes of their own, whatever default the shop sets, so they
    // are set after the defaults.
    advsgMain->setColWidth(0, 60);
    advsgMain->setRowHeight(0, 26);
    advsgMain->setRowHeight(1, 26);
    for (const QueueGrid::TMerge& m : m_layout.Merges)
        advsgMain->mergeCells(m.Col, m.Row, m.Cols, m.Rows);
    // Cells holds only the filled cells, keyed by column and row; the others stay empty from the
    // clear() above.
    for (auto it = m_layout.Cells.cbegin(); it != m_layout.Cells.cend(); ++it)
        advsgMain->setCell(it.key().x(), it.key().y(), it.value());
    advsgMain->endUpdate();
    // Last, because the legend takes HasLegend and the number of technicians without a shift from
    // the new layout.
    RefreshLegend();
}

void TWorkerQueuePanel::RefreshLegend()
{
    if (!m_layout.HasLegend()) {
        lblQueueLegend->hide();
        return;
    }
    const TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
    QueueGrid::TLegendParams lp;
    lp.IsUseWorkerQueue = shop.IsUseWorkerQueue;
    lp.IsDestineCombineWorkerQueue = shop.IsDestineCombineWorkerQueue;
    lp.IsWorkedByApproachingTheOffDutyTime = shop.IsWorkedByApproachingTheOffDutyTime;
    const TBoardWorkerCounts& n = m_logic.WorkerCounts;
    // Filled by position, so the order here must follow the members of Counts; a swapped pair
    // would compile and show wrong numbers.
    lp.Counts = {n.FreeCount, n.WorkCount, n.RestCount, n.LeaveCount,
                 n.StopCount, n.DestineCount, n.ApproachingTheOffDutyTimeCount};
    lp.NoScheduleCount = int(m_layout.NoScheduleWorkers.size());
    QString html;
    for (const QueueGrid::TLegendItem& item : QueueGrid::Legend(lp)) {
        // An item without a colour takes the window's own, so it looks like plain text between the
        // coloured ones.
        const QColor back = item.Color.isValid() ? item.Color : palette().color(QPalette::Window);
        // The label shows rich text, so the caption is escaped; both arguments go into one arg()
        // call, which keeps a percent sign with a digit inside the caption from being replaced.
        html += u"<span style=\"background-color:%1; color:#000000;\">&nbsp;%2&nbsp;</span> "_s
                    .arg(back.name(), item.Text.toHtmlEscaped());
    }
    // Set only on a change, which spares the label a new layout on every redraw.
    if (lblQueueLegend->text() != html)
        lblQueueLegend->setText(html);
    lblQueueLegend->setVisible(!html.isEmpty());
}

// Runs after the grid has painted a cell and adds the small marks around the number. It draws from
// m_layout.Marks, so a cell without an entry there costs just the lookup.
void TWorkerQueuePanel::paintCellMarks(QPainter& p, int c, int r, const QRect& rect)
{
    const TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
    if (r < 2 || c < 1 || c > m_layout.ColCount - 2)
        return;
    const auto it = m_layout.Marks.constFind(QPoint(c, r));
    if (it == m_layout.Marks.constEnd())
        return;
    const QueueGrid::TCellMark& m = *it;
    // The grid drew the number in its own font, bold for men: measure it as drawn at its widest.
    QFont numberFont = p.font();
    numberFont.setBold(true);
    const QFontMetrics numberFm(numberFont);
    const QString number = advsgMain->cell(c, r);
    QFont f = p.font();
    f.setPointSize(10);
    f.setBold(false);
    p.setFont(f);
    const QFontMetrics fm(f);
    // The shop's sizes are used when set, the cell's real ones otherwise; with a width of 60 the
    // bottom line is centred over the 60 pixels from the cell's left edge.
    const int width = shop.DefaultColWidth > 0 ? shop.DefaultColWidth : rect.width();
    const int height = shop.DefaultRowHeight > 0 ? shop.DefaultRowHeight : rect.height();
    // The parts are joined without a separator and in this order: turns "3", shift "B" and flag
    // "A" give "3B A" without the blank. IsGridShowTurns is the panel's own switch, the other two
    // are the shop's.
    QString bottom;
    if (IsGridShowTurns)
        bottom += m.TurnTimes;
    if (shop.IsGridShowSchedule)
        bottom += m.ScheduleName;
    if (shop.IsGridShowFlag)
        bottom += m.HeadShipFlag;
    // The places of both upper marks are worked out together from the width of the number and of
    // the time, because they share the room beside it.
    const QueueGrid::TMarkPlaces places = QueueGrid::MarkPlaces(
        rect, numberFm.horizontalAdvance(number.trimmed()), numberFm.height(),
        fm.horizontalAdvance(m.LastDateTime), fm.height(), height, !m.LastDateTime.isEmpty());
    p.setPen(QColor(0, 0, 255));
    if (!bottom.isEmpty())
        p.drawText(QRect(rect.left(), rect.bottom() - fm.height(), width, fm.height()),
                   Qt::AlignHCenter | Qt::AlignVCenter, bottom);
    if (!m.Awoke.isEmpty()) {
        // Red while the checkout is outstanding, yellow otherwise.
        p.setPen(m.IsNoCheckout ? QColor(255, 0, 0) : QColor(255, 255, 0));
        p.drawText(places.Awoke, places.AwokeAlign, m.Awoke);
    }
    if (!m.LastDateTime.isEmpty()) {
        p.setPen(QColor(0, 128, 0));
        p.drawText(places.Clock, Qt::AlignRight | Qt::AlignTop, m.LastDateTime);
    }
    // The last two marks use a smaller font and must be measured with it, hence the second
    // QFontMetrics.
    QFont small = f;
    small.setPointSize(8);
    p.setFont(small);
    const QFontMetrics sm(small);
    if (m.IsTheWatch > 0) {
        p.setPen(QColor(255, 0, 255));
        p.drawText(QRect(rect.left(), rect.bottom() - sm.height(), rect.width() - 2, sm.height()),
                   Qt::AlignRight | Qt::AlignBottom, u"▲"_s);
    }
    if (m.IsStopClock) {
        p.setPen(QColor(128, 0, 128));
        // drawText with a point takes the baseline, so the ascent is added. With a height of 12
        // and an ascent of 10 the baseline lies 27 pixels below the cell's top, which leaves one
        // small line free above the mark.
        p.drawText(QPoint(rect.left() + 2, rect.top() + 5 + sm.height() + sm.ascent()), u"停"_s);
    }
}

// A negative index, as for a place outside the cells, becomes 0 and so lands in the headings,
// where PressedWorkerNumber finds no technician.
void TWorkerQueuePanel::SetPressedCell(int aCol, int aRow)
{
    FromCol = std::max(0, aCol);
    FromRow = std::max(0, aRow);
}

// Empty for headings, the last column and places outside the grid; callers take an empty number as
// "no technician pressed". The text comes from m_layout, not from the widget.
QString TWorkerQueuePanel::PressedWorkerNumber() const
{
    if (FromRow < 2 || FromCol < 1 || FromCol >= m_layout.ColCount - 1)
        return {};
    return QueueGrid::WorkerNumberOfCell(m_layout.Cell(FromCol, FromRow));
}

// Goes by the row alone, so unlike the number it can be filled for a cell without a technician.
QString TWorkerQueuePanel::PressedHeadShipId() const
{
    return QueueGrid::GetRowHeadShipID(m_layout, FromRow, gShopWorkerQueueParameter.DrawWokerModel,
                                       &m_logic.cdsHeadShipTmp);
}

// Notes the cell first, whatever it is, since the click and double click handlers and the menu
// read it later.
void TWorkerQueuePanel::onPressed(int c, int r, Qt::MouseButton b, bool aDouble)
{
    IsDrag = false;
    SetPressedCell(c, r);
    const bool technician = r >= 2 && c >= 1 && c < m_layout.ColCount - 1 &&
                            !advsgMain->cell(c, r).isEmpty();
    if (technician) {
        // Leaves IsDrag off, so the second press of a double click neither starts a drag nor opens
        // the menu on release.
        if (aDouble)
            return;
        // The left button drags for the rotation, any other button for a named dispatch; the
        // drag's letter and its last data part follow from this.
        IsWorkerNamed = b != Qt::LeftButton;
        IsDrag = true;
        return;
    }
    // A heading or an empty cell cannot be dragged, so its menu need not wait for the release.
    if (b == Qt::RightButton && gShopWorkerQueueParameter.IsUseWorkerQueue)
        m_menu->Menu()->popup(QCursor::pos());
}

void TWorkerQueuePanel::onKey(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // The grid-only panel does not offer the command line, so Enter does nothing there.
        if (m_gridOnly)
            return;
        pnlCommand->show();
        edtCommandValue->setFocus();
        if (!edtCommandValue->text().isEmpty())
            edtCommandValue->selectAll();
        return;
    }
    const QString t = e->text();
    // Only single characters that SearchKeys takes count as typing; other keys leave a running
    // search alone.
    if (t.size() == 1 && SearchKeys.KeyPress(t[0])) {
        // Type-to-search: the number is looked up once the typing pauses.
        if (!tmrSearchWorker) {
            tmrSearchWorker = new QTimer(this);
            tmrSearchWorker->setInterval(TWorkerSearchKeys::TickMs);
            connect(tmrSearchWorker, &QTimer::timeout, this, [this] { SearchWorkerTick(); });
        }
        // start() on a running timer begins its interval again, so every key puts the next tick
        // off.
        tmrSearchWorker->start();
    }
}

void TWorkerQueuePanel::SearchWorkerTick()
{
    // Three outcomes: a number, when typing has paused; empty with keys still pending, when the
    // timer goes on; empty with nothing pending, when it stops.
    SearchWorkerId = SearchKeys.Tick();
    if (SearchWorkerId.isEmpty()) {
        if (!SearchKeys.Pending() && tmrSearchWorker)
            tmrSearchWorker->stop();
        return;
    }
    // Stopped before the search, so no further tick comes in while the hint and the redraw run.
    if (tmrSearchWorker)
        tmrSearchWorker->stop();
    const QString archive = m_ops->ArchivesIdOf(SearchWorkerId);
    // A number that belongs to nobody ends the search without a message.
    if (archive.isEmpty())
        return;
    ShowStateHint(archive, 0);
    HighlightWorker(archive, QString());
}

// Marks a technician by refilling cdsSelectWorker, which the look function reads for the colours.
// With an empty headship he is marked in all headships. The earlier highlight is gone afterwards,
// as the data set is created anew.
void TWorkerQueuePanel::HighlightWorker(const QString& aArchivesId, const QString& aHeadShipId)
{
    TClientDataSet& sel = m_logic.cdsSelectWorker;
    // The set must be closed and its fields dropped before new definitions go in; otherwise a
    // second highlight would meet the structure of the first.
    sel.Close();
    sel.ClearFields();
    sel.FieldDefs().clear();
    for (const char16_t* n : {u"F_WORKERID", u"F_HEADSHIPID", u"F_SEX", u"F_CONSUMEWORKERID"}) {
        TFieldDef d;
        d.Name = QString::fromUtf16(n);
        d.DataType = ftWideString;
        d.Size = 20;
        sel.FieldDefs().push_back(d);
    }
    for (const char16_t* n : {u"F_ISNAMED", u"F_ISAUTO"}) {
        TFieldDef d;
        d.Name = QString::fromUtf16(n);
        d.DataType = ftInteger;
        sel.FieldDefs().push_back(d);
    }
    sel.CreateDataSet();
    // These rows serve the screen only and are not sent back, so no change log is kept for them.
    sel.SetLogChanges(false);
    QStringList headships;
    if (!aHeadShipId.isEmpty()) {
        // One row per headship, because the style is looked up by technician and headship
        // together: three headships give three rows. With no headship given and cdsHeadShipTmp
        // closed there are no rows and nobody is marked.
        headships << aHeadShipId;
    } else if (m_logic.cdsHeadShipTmp.Active()) {
        TClientDataSet& h = m_logic.cdsHeadShipTmp;
        for (h.First(); !h.Eof(); h.Next())
            headships << wqpText(h, u"F_ID");
    }
    for (const QString& head : headships) {
        sel.Append();
        sel.FieldByName(u"F_WORKERID")->SetAsString(aArchivesId);
        sel.FieldByName(u"F_HEADSHIPID")->SetAsString(head);
        sel.FieldByName(u"F_CONSUMEWORKERID")->SetAsString(u"-1"_s);
        sel.FieldByName(u"F_ISNAMED")->SetAsInteger(0);
        sel.FieldByName(u"F_ISAUTO")->SetAsInteger(1);
        sel.Post();
    }
    ShowStateHint(aArchivesId, 0);
    RedrawGrid();
}

// Clamped to 0 to 3, the positions in names below; the order of that list must therefore match the
// types.
void TWorkerQueuePanel::SetGridShowWorkerType(int aType)
{
    m_filter.GridShowWorkerType = std::clamp(aType, 0, 3);
    static const char16_t* names[] = {u"pmmiDynamic", u"pmmiAptotic", u"pmmiAptoticOld",
                                      u"pmmiRemainsecond"};
    // Sets all four checks, so exactly the current order is ticked; an item the menu does not have
    // is passed over.
    for (int i = 0; i < 4; ++i)
        if (QAction* a = m_menu->Item(QString::fromUtf16(names[i])))
            a->setChecked(i == m_filter.GridShowWorkerType);
    RedrawGrid();
}

// Saves the grid as renderAll draws it to a picture in the documents folder, replacing the one
// before. Returns quietly when there is no folder and it cannot be made.
void TWorkerQueuePanel::WorkerQueueToJPG()
{
    const QString folder = GetMyDocumentsPath();
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return;
    advsgMain->renderAll().save(QDir(folder).filePath(u"岚朔员工排钟表.jpg"_s), "JPG");
}

void TWorkerQueuePanel::PrintWorkerQueue()
{
    // The report takes its picture from disk, so it is written first; the file name here and in
    // WorkerQueueToJPG must stay the same.
    WorkerQueueToJPG();
    QString folder = stationFolder() + u'/';
    TReport report(u"frxReport1"_s);
    report.LoadFromFile(folder + u"Report/WorkerQueue.fr3"_s);
    const QString documents = GetMyDocumentsPath();
    const QString picture =
        documents.isEmpty() ? QString() : QDir(documents).filePath(u"岚朔员工排钟表.jpg"_s);
    // Without a picture file the report is still shown, with its Picture object as the template
    // has it.
    if (!picture.isEmpty() && QFileInfo::exists(picture))
        report.LoadPicture(u"Picture", picture);
    // A set ShowReport takes the place of the preview window, which lets the report be taken
    // without a dialog.
    if (ShowReport)
        ShowReport(report);
    else
        ShowReportPreview(report, window());
}

// ---- consumption lines

QMenu* TWorkerQueuePanel::QueueMenu() const
{
    return m_menu->Menu();
}

QAction* TWorkerQueuePanel::Item(const QString& aName) const
{
    return m_menu->Item(aName);
}

// Null in the grid-only panel, which has no lines view; callers have to test it. PriorGrid needs
// no such test here, as m_prior is set by every build.
TDataSetGrid* TWorkerQueuePanel::ConsumeGrid() const
{
    return m_lines ? m_lines->Grid() : nullptr;
}

TDataSetGrid* TWorkerQueuePanel::PriorGrid() const
{
    return m_prior->Grid();
}

QString TWorkerQueuePanel::FilterText() const
{
    return m_lines ? m_lines->FilterText() : QString();
}

void TWorkerQueuePanel::CalculateLines(TClientDataSet& aLines)
{
    if (m_lines)
        m_lines->CalculateLines(aLines);
}

void TWorkerQueuePanel::FilterConsumeState()
{
    if (m_lines)
        m_lines->FilterConsumeState();
}

void TWorkerQueuePanel::ConsumeLineDoubleClicked(int aRow)
{
    if (m_lines)
        m_lines->ConsumeLineDoubleClicked(aRow);
}

// False also when the panel has no lines view, which a caller cannot tell from a refused takeover.
bool TWorkerQueuePanel::TakeOverConsumeLine(const QString& aLineId)
{
    return m_lines && m_lines->TakeOverConsumeLine(aLineId);
}

void TWorkerQueuePanel::SaveConsumeDataToFile()
{
    if (m_lines)
        m_lines->SaveConsumeDataToFile();
}

void TWorkerQueuePanel::BuildPriorQueue()
{
    m_prior->BuildPriorQueue();
}

void TWorkerQueuePanel::DispatchPriorQueueWorker(int aKind, const QString& aKey,
                                                 const QString& aRoomId, const QString& aCaption)
{
    m_prior->DispatchPriorQueueWorker(aKind, aKey, aRoomId, aCaption);
}

void TWorkerQueuePanel::SpeakTheWatch()
{
    m_outLeave->SpeakTheWatch();
}

QString TWorkerQueuePanel::WorkerStatusText(TClientDataSet& aWorkers, const QString& aArchivesId)
{
    // The two fields are required; F_TELEPHONE is optional and its absence still gives the line,
    // with an empty phone.
    if (!aWorkers.Active() || !aWorkers.FindField(u"F_ArchivesID") || !aWorkers.FindField(u"F_NAME"))
        return {};
    const OleVariant name = aWorkers.Lookup(u"F_ArchivesID"_s, {OleVariant(aArchivesId)}, u"F_NAME"_s);
    // Lookup gives null when no row has this archive id, and the status line then stays empty.
    if (name.isNull())
        return {};
    const OleVariant phone =
        aWorkers.FindField(u"F_TELEPHONE")
            ? aWorkers.Lookup(u"F_ArchivesID"_s, {OleVariant(aArchivesId)}, u"F_TELEPHONE"_s)
            : OleVariant();
    return u"姓名:"_s + name.toString() + u"  手机号:"_s + phone.toString();
}

// Shows the hint window when the host has it switched on, otherwise the technician's text in
// lblWorkerInfo. The calls in this unit pass kind 0 with an archive id.
void TWorkerQueuePanel::ShowStateHint(const QString& aId, int aKind)
{
    if (m_host.IsShowStateHintForm && m_host.IsShowStateHintForm()) {
        lblWorkerInfo->clear();
        lblWorkerInfo->hide();
        // A host without RoomsShown counts as showing its rooms here, while the click handler and
        // FilterRoomByWorkerID need the callback to be set.
        ShowBoardStateHint(window(),
                           {aId, aKind, !m_host.RoomsShown || m_host.RoomsShown(),
                            m_logic.MinisterCostHeadShipIds, CurShopId(),
                            &m_logic.cdsVConsumeState, &m_logic.cdsVConsumeStateHint,
                            &m_logic.cdsDetineHint},
                           QCursor::pos(), m_host.IsShowStateHintForm, m_host.StopStateHints);
        return;
    }
    lblWorkerInfo->clear();
    // The label has text for technicians only; other kinds have just the hint window.
    if (aKind != 0)
        return;
    TClientDataSet& ws = m_logic.cdsWorkerState;
    if (!ws.Active() || !ws.FindField(u"F_WORKERINFO"))
        return;
    // The filter could hide the technician's row, so it is lifted for the search and put back
    // afterwards as it was.
    const bool filtered = ws.Filtered();
    ws.SetFiltered(false);
    if (ws.Locate(u"F_WORKERID"_s, OleVariant(aId))) {
        lblWorkerInfo->setText(wqpText(ws, u"F_WORKERINFO"));
        lblWorkerInfo->show();
    }
    ws.SetFiltered(filtered);
}

// ---- command line

bool TWorkerQueuePanel::eventFilter(QObject* o, QEvent* e)
{
    if (o == edtCommandValue && e->type() == QEvent::KeyPress) {
        commandKey(static_cast<QKeyEvent*>(e));
        // An accepted key is used up here; one that commandKey ignores goes on to the edit as
        // typing.
        return e->isAccepted();
    }
    return QWidget::eventFilter(o, e);
}

void TWorkerQueuePanel::commandKey(QKeyEvent* e)
{
    // Ids run from 0 in step with the buttons, as fillHeadShipRadio gives them; -1 means none is
    // checked. The choice stops at both ends: with three buttons and id 2, Right finds 3 < 3 false
    // and nothing moves.
    const QList<QAbstractButton*> buttons = m_radioGroup->buttons();
    const int current = m_radioGroup->checkedId();
    switch (e->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        if (current > 0)
            m_radioGroup->button(current - 1)->setChecked(true);
        e->accept();
        return;
    case Qt::Key_Right:
    case Qt::Key_Down:
        if (current >= 0 && current + 1 < buttons.size())
            m_radioGroup->button(current + 1)->setChecked(true);
        e->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        CommandEnter();
        e->accept();
        return;
    default:
        // Needed: key events arrive accepted, and without ignore() the filter would swallow the
        // letters and digits before the edit gets them.
        e->ignore();
    }
}

// An empty line means leaving: the focus goes back to the grid, where Enter opens the line again.
void TWorkerQueuePanel::CommandEnter()
{
    if (edtCommandValue->text().isEmpty()) {
        pnlCommand->hide();
        advsgMain->setFocus();
        return;
    }
    QAbstractButton* checked = m_radioGroup->checkedButton();
    // The caption is the headship's name and goes to RunCommand as such, so the radio buttons must
    // show the plain name.
    const QString headship = checked ? checked->text() : QString();
    if (!m_ops->RunCommand(edtCommandValue->text(), headship))
        return; // refused: the text stays
    edtCommandValue->clear();
    // The command may have opened a window that took the focus; it returns to the edit for the
    // next command, unless the line has been hidden meanwhile.
    if (pnlCommand->isVisible())
        edtCommandValue->setFocus();
}

void TWorkerQueuePanel::fillHeadShipRadio()
{
    // buttons() returns a list of its own, so buttons can be removed while it is walked. Deleting
    // a button also takes it out of the grid layout.
    for (QAbstractButton* b : m_radioGroup->buttons()) {
        m_radioGroup->removeButton(b);
        delete b;
    }
    QStringList names;
    TClientDataSet& h = m_logic.cdsHeadShipTmp;
    if (h.Active() && h.FindField(u"F_NAME")) {
        struct N
        {
            int order;
            QString name;
        };
        QList<N> all;
        for (h.First(); !h.Eof(); h.Next())
            all.push_back({wqpText(h, u"F_ORDERINDEX").toInt(), wqpText(h, u"F_NAME")});
        // Sorted in a copy, which leaves the data set's own order alone. Headships with the same
        // index keep their data set order, and an empty index counts as 0.
        std::stable_sort(all.begin(), all.end(), [](const N& a, const N& b) { return a.order < b.order; });
        for (const N& n : all)
            names << n.name;
    }
    for (int i = 0; i < names.size(); ++i) {
        auto* b = new QRadioButton(names[i], rgHeadShipWorkerCommand);
        // The id is the position in the list; commandKey steps through the buttons by it.
        m_radioGroup->addButton(b, i);
        // Eight buttons to a row: the tenth, i = 9, stands in row 1, column 1.
        m_radioLayout->addWidget(b, i / 8, i % 8);
        if (i == 0)
            b->setChecked(true);
    }
}

// To be called when the headships were loaded again. The choice goes back to the first one, as the
// buttons are made anew.
void TWorkerQueuePanel::RefreshMasterData()
{
    fillHeadShipRadio();
}

// Narrows the room board to the rooms where the pressed technician works now. Allowed only while
// the board shows the station's own shop.
void TWorkerQueuePanel::FilterRoomByWorkerID()
{
    if (CurShopId() != StationShopId()) {
        MsgBox(u"您不能查看其它店员工的上下钟信息!"_s, MB::ICONINFORMATION);
        return;
    }
    const QString number = PressedWorkerNumber();
    if (number.isEmpty())
        return;
    // The rooms the technician works in now, as the load lists them per technician.
    QString rooms;
    TClientDataSet& ws = m_logic.cdsWorkerState;
    if (ws.Active() && ws.FindField(u"F_WORKERID") && ws.FindField(u"F_ROOMIDINFO")) {
        const QString archive = m_ops->ArchivesIdOf(number);
        TClientDataSet walk;
        // A second cursor over the same rows, so the walk does not move cdsWorkerState itself.
        walk.CloneCursor(&ws, true);
        for (walk.First(); !walk.Eof(); walk.Next()) {
            const QString id = wqpText(walk, u"F_WORKERID").trimmed();
            // The row may carry the archive id or the number, so both are accepted; the first
            // match ends the walk.
            if (id == archive || id == number) {
                rooms = wqpText(walk, u"F_ROOMIDINFO");
                break;
            }
        }
    }
    // Each room is trimmed and quoted and empty parts fall away: "101, ,102" gives two quoted
    // rooms joined by a comma. A technician without rooms gives an empty string, which brings back
    // the board's own filter.
    QStringList quoted;
    for (const QString& room : rooms.split(u',', Qt::SkipEmptyParts))
        if (!room.trimmed().isEmpty())
            quoted << TRoomStateBoardLogic::QuotedStr(room.trimmed());
    if (m_host.RoomsShown && m_host.RoomsShown() && m_host.FilterRoomsByShowIds)
        m_host.FilterRoomsByShowIds(quoted.join(u','));
}

void TWorkerQueuePanel::InitQueueMenus()
{
    // Applies the parameters to the menu; the prior queue page below follows IsUseWorkerQueue in
    // the same call, so both change together.
    m_menu->InitQueueMenus();
    // The prior queue belongs to the rotation.
    if (pgcPriorQueueWorker)
        pgcPriorQueueWorker->setTabVisible(1, gShopWorkerQueueParameter.IsUseWorkerQueue);
    edtCommandValue->setToolTip(wqpCommandHelp());
}

void TWorkerQueuePanel::ApplyQueueMenuRights()
{
    m_menu->ApplyQueueMenuRights();
}

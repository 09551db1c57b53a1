#include "WorkerQueuePanel.h"

#include "BoardReminders.h"
#include "ConsumeLineState.h"
#include "PriorQueue.h"
#include "RoomStateBoardLogic.h"
#include "StateHintFrm.h"

#include "AppInfo.h"
#include "DataSetRoutines.h"
#include "DateTime.h"
#include "FormRegistry.h"
#include "InputBox.h"
#include "Kiv.Logger.h"
#include "KivDeskRoutines.h"
#include "MergedCellGrid.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "SharedLookups.h"
#include "TheWatchRoutines.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "proxies/ConsumeRuleClient.h"
#include "proxies/RoomRuleClient.h"
#include "proxies/WorkerQueueRuleClient.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCursor>
#include <QDir>
#include <QDrag>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QBoxLayout>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

QString wqpText(const TClientDataSet& ds, QStringView name)
{
    const TField* f = ds.FindField(name);
    return f && !f->IsNull() ? f->AsString() : QString();
}

// A drag cursor of our own: the letter on a small tag.
QPixmap wqpCursor(const QString& aLetter, const QColor& aColor)
{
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
    return u"员工操作命令符：可快速提高您的操作\r+:加一轮\r-:减一轮\r/:挂牌\r*:取消挂牌\rA:停牌\r"
           u"S:取消停牌\rZ:加班\rX:取消加班\rD:外出\rF:取消外出\rC:优钟\rV:取消优钟\rQ:起钟\r"
           u"W:下钟\rE:报钟\rR:请假\rT:销假\r输入格式:(工号)加上(命令符)"_s;
}

} // namespace

TWorkerQueuePanel::TWorkerQueuePanel(TRoomStateBoardLogic& aLogic, TQueuePanelHost aHost,
                                     QWidget* parent)
    : QWidget(parent), m_logic(aLogic), m_host(std::move(aHost))
{
    setObjectName(u"pnlWorkerQueue"_s);
    m_ops = std::make_unique<QueueCommands::TQueueOperations>(
        m_logic, static_cast<QueueCommands::IQueueBoard&>(*this));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(2);

    advsgMain = new TMergedCellGrid(this);
    advsgMain->setObjectName(u"advsgMain"_s);
    advsgMain->setMinimumHeight(160);
    root->addWidget(advsgMain, 3);

    pnlCommand = new QWidget(this);
    pnlCommand->setObjectName(u"pnlCommand"_s);
    auto* cmd = new QHBoxLayout(pnlCommand);
    cmd->setContentsMargins(0, 0, 0, 0);
    edtCommandValue = new QLineEdit(pnlCommand);
    edtCommandValue->setObjectName(u"edtCommandValue"_s);
    edtCommandValue->setStyleSheet(u"QLineEdit { color: white; background: black; font-weight: bold; }"_s);
    edtCommandValue->setMaximumWidth(160);
    edtCommandValue->setToolTip(wqpCommandHelp());
    edtCommandValue->installEventFilter(this);
    rgHeadShipWorkerCommand = new QWidget(pnlCommand);
    rgHeadShipWorkerCommand->setObjectName(u"rgHeadShipWorkerCommand"_s);
    m_radioLayout = new QGridLayout(rgHeadShipWorkerCommand);
    m_radioLayout->setContentsMargins(0, 0, 0, 0);
    m_radioGroup = new QButtonGroup(this);
    cmd->addWidget(edtCommandValue);
    cmd->addWidget(rgHeadShipWorkerCommand, 1);
    pnlCommand->hide();
    root->addWidget(pnlCommand);

    lblWorkerInfo = new QLabel(this);
    lblWorkerInfo->setObjectName(u"lblWorkerInfo"_s);
    lblWorkerInfo->hide();
    root->addWidget(lblWorkerInfo);

    pgcPriorQueueWorker = new QTabWidget(this);
    pgcPriorQueueWorker->setObjectName(u"pgcPriorQueueWorker"_s);
    auto* lines = new QWidget(pgcPriorQueueWorker);
    auto* lv = new QVBoxLayout(lines);
    lv->setContentsMargins(0, 0, 0, 0);
    pnlConsumeFilter = new QWidget(lines);
    pnlConsumeFilter->setObjectName(u"pnlConsumeFilter"_s);
    auto* fl = new QHBoxLayout(pnlConsumeFilter);
    fl->setContentsMargins(0, 0, 0, 0);
    cbOnlySelectRoom = new QCheckBox(u"当前消费"_s, pnlConsumeFilter);
    cbOnlySelectRoom->setObjectName(u"cbOnlySelectRoom"_s);
    cbFilterMinister = new QCheckBox(u"过滤领班"_s, pnlConsumeFilter);
    cbFilterMinister->setObjectName(u"cbFilterMinister"_s);
    fl->addWidget(cbOnlySelectRoom);
    fl->addWidget(cbFilterMinister);
    fl->addStretch();
    lv->addWidget(pnlConsumeFilter);
    cxgrdbtblvwMain = new TDataSetGrid(&m_logic.cdsVConsumeState, lines);
    cxgrdbtblvwMain->setObjectName(u"cxgrdbtblvwMain"_s);
    cxgrdbtblvwMain->model()->setColumns(
        {{u"F_HANDBRANDSHOWID"_s, u"手牌"_s}, {u"F_ROOMSHOWID"_s, u"房间"_s},
         {u"F_NAME"_s, u"项目"_s}, {u"f_headshipname"_s, u"职务"_s},
         {u"F_ShowWORKERID"_s, u"显示员工号"_s}, {u"F_ENTERDATETIME"_s, u"录单时间"_s},
         {u"F_ISNAMED"_s, u"指定"_s}, {u"F_CostTimes"_s, u"剩余时长"_s},
         {u"F_STARTDATETIME"_s, u"开始时间"_s}, {u"F_ENDDATETIME"_s, u"结束时间"_s},
         {u"F_MALEAMOUNT"_s, u"男宾数"_s}, {u"F_FEMALEAMOUNT"_s, u"女宾数"_s},
         {u"F_Sum"_s, u"金额"_s}, {u"f_ministerid"_s, u"领班"_s},
         {u"F_STARTTIMES"_s, u"开始计时时间"_s}, {u"F_GOODSID"_s, u"产品编号"_s},
         {u"F_USERID"_s, u"操作员"_s}});
    cxgrdbtblvwMain->model()->setFooters(
        {{u"F_NAME"_s, TGridFooter::Count, u"0"_s}, {u"F_Sum"_s, TGridFooter::Sum, u"0.00"_s}});
    cxgrdbtblvwMain->model()->setCellColor(
        [](TClientDataSet& row, int column, int role) -> std::optional<QColor> {
            if (role != Qt::BackgroundRole)
                return std::nullopt;
            const TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
            if (column == 7) {
                const QColor c = ConsumeLineState::CostTimesColor(wqpText(row, u"F_CostTimes"));
                if (c.isValid())
                    return c;
            }
            const QColor c = ConsumeLineState::RowColor(row, Clock::currentDateTime(),
                                                        shop.OverTimeByBeginClock,
                                                        gSystemParameter.CheckInStartGoods,
                                                        shop.DefaultQueueGoodsId);
            return c.isValid() ? std::optional<QColor>(c) : std::nullopt;
        });
    cxgrdbtblvwMain->updateStrips();
    lv->addWidget(cxgrdbtblvwMain, 1);
    pgcPriorQueueWorker->addTab(lines, u"上钟"_s);
    cxgrdbtblvwPriorQueueWorker = new TDataSetGrid(&m_logic.cdsPriorQueueWorker, pgcPriorQueueWorker);
    cxgrdbtblvwPriorQueueWorker->setObjectName(u"cxgrdbtblvwPriorQueueWorker"_s);
    cxgrdbtblvwPriorQueueWorker->model()->setColumns(
        {{u"F_SEQUENCEINDEX"_s, u"顺序"_s}, {u"HandbrandShowID"_s, u"手牌号"_s},
         {u"F_ROOMSHOWID"_s, u"房间"_s}, {u"F_NAME"_s, u"项目"_s}, {u"F_WORKERID"_s, u"工号"_s},
         {u"f_headshipname"_s, u"职务"_s}, {u"F_PRIORWORKERID"_s, u"预排技师"_s},
         {u"F_PRIORCOSTTIME"_s, u"预等待时间"_s}, {u"F_ENTERDATETIME"_s, u"录单时间"_s},
         {u"F_WAITINGMINITES"_s, u"已等待时间"_s}, {u"F_ISSTOPWALKTHROUGH"_s, u"是否暂停"_s}});
    cxgrdbtblvwPriorQueueWorker->model()->setFooters({{u"F_NAME"_s, TGridFooter::Count, u"0"_s}});
    cxgrdbtblvwPriorQueueWorker->model()->setCellColor(
        [](TClientDataSet&, int, int role) -> std::optional<QColor> {
            if (role == Qt::BackgroundRole)
                return QColor(232, 171, 203);
            return std::nullopt;
        });
    cxgrdbtblvwPriorQueueWorker->updateStrips();
    pgcPriorQueueWorker->addTab(cxgrdbtblvwPriorQueueWorker, u"预排"_s);
    root->addWidget(pgcPriorQueueWorker, 2);

    advsgMain->setLookFunction([this](int c, int r, TMergedCellGrid::TCellLook& look) {
        const QString text = advsgMain->cell(c, r);
        if (r == 0 && c >= 1 && c <= 4 && m_layout.HasLegend() && !text.isEmpty()) {
            look.Brush = QueueGrid::OrderHeaderColor(c, m_filter.GridShowWorkerType);
            return;
        }
        if (r >= 2 && c >= 1 && c < m_layout.ColCount - 1) {
            look.Align = Qt::AlignLeft | Qt::AlignTop;
            if (text.isEmpty())
                return;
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
    connect(advsgMain, &TMergedCellGrid::cellReleased, this, [this](int, int, Qt::MouseButton b) {
        if (!IsDrag)
            return;
        IsDrag = false;
        if (b == Qt::RightButton && gShopWorkerQueueParameter.IsUseWorkerQueue)
            pmWorkerQueue->popup(QCursor::pos());
    });
    connect(advsgMain, &TMergedCellGrid::cellClicked, this, [this](int c, int r) {
        if (r == 0 && c >= 1 && c <= 4 && m_layout.HasLegend()) {
            if (m_logic.cdsSelectWorker.Active())
                m_logic.cdsSelectWorker.EmptyDataSet();
            SetGridShowWorkerType(c - 1);
            return;
        }
        const QString number = PressedWorkerNumber();
        if (!number.isEmpty())
            ShowStateHint(m_ops->ArchivesIdOf(number), 0);
    });
    connect(advsgMain, &TMergedCellGrid::cellDoubleClicked, this, [this](int, int) {
        const QString number = PressedWorkerNumber();
        if (number.isEmpty())
            return;
        if (!m_logic.cdsHeadShipTmp.Active() || m_logic.cdsHeadShipTmp.IsEmpty()) {
            MsgBox(u"您没有设置基础信息[职务]，请检查！"_s, MB::ICONINFORMATION);
            return;
        }
        if (m_host.CheckShop && !m_host.CheckShop())
            return;
        const TRoomStateBoardLogic::TQueueDoubleClick what =
            m_logic.QueueDoubleClick(m_ops->ArchivesIdOf(number), number, HasRight(268));
        if (!what.Message.isEmpty()) {
            MsgBox(what.Message);
            return;
        }
        if (!what.Open)
            return;
        // The change-worker window belongs to the dispatch part of the station.
        if (QWidget* w = TFormRegistry::Ensure(u"TChangeWorkerForm"_s, window())) {
            w->setProperty("edtReturnWorkerID", number);
            w->setProperty("HeadShipID", what.HeadShipID);
            PauseRefresh(true);
            w->show();
            PauseRefresh(false);
        }
    });
    connect(advsgMain, &TMergedCellGrid::dragStartRequested, this, [this](int c, int r) {
        if (!IsDrag)
            return;
        IsDrag = false;
        auto* drag = new QDrag(advsgMain);
        auto* mime = new QMimeData;
        mime->setData(u"application/x-kiv-queue-worker"_s,
                      (advsgMain->cell(c, r) + u'\t' + PressedHeadShipId() + u'\t' +
                       (IsWorkerNamed ? u"1"_s : u"0"_s))
                          .toUtf8());
        drag->setMimeData(mime);
        const QPixmap cursor = IsWorkerNamed ? wqpCursor(u"点"_s, QColor(255, 200, 120))
                                             : wqpCursor(u"轮"_s, QColor(160, 220, 255));
        drag->setDragCursor(cursor, Qt::MoveAction);
        drag->setDragCursor(cursor, Qt::CopyAction);
        drag->exec(Qt::MoveAction | Qt::CopyAction);
    });
    connect(advsgMain, &TMergedCellGrid::keyTyped, this, &TWorkerQueuePanel::onKey);
    connect(advsgMain, &TMergedCellGrid::mouseLeft, this, [this] { lblWorkerInfo->hide(); });
    for (QCheckBox* b : {cbOnlySelectRoom, cbFilterMinister})
        connect(b, &QCheckBox::toggled, this, [this] {
            if (isVisible())
                FilterConsumeState();
        });
    connect(cxgrdbtblvwMain->view(), &QTableView::doubleClicked, this,
            [this](const QModelIndex& i) { ConsumeLineDoubleClicked(i.row()); });
    connect(cxgrdbtblvwPriorQueueWorker->view(), &QTableView::doubleClicked, this,
            [this](const QModelIndex& i) {
                TClientDataSet& c = cxgrdbtblvwPriorQueueWorker->model()->cursor();
                if (!i.isValid() || !c.Active() || i.row() >= c.RecordCount())
                    return;
                c.SetRecNo(i.row() + 1);
                const QString room = wqpText(c, u"F_ROOMID");
                DispatchPriorQueueWorker(3, room, room);
            });
    buildMenus();
    fillHeadShipRadio();
}

TWorkerQueuePanel::~TWorkerQueuePanel() = default;

// ---- IQueueBoard

QString TWorkerQueuePanel::CurShopId() const
{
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

void TWorkerQueuePanel::NotifyRooms()
{
    try {
        TRoomRuleClient proxy;
        proxy.AsyncNotifyGenerateRoom(gShopID);
    } catch (const std::exception& e) {
        TKivLogger::Log(SynLogLevel::sllError, QString::fromUtf8(e.what()));
    }
}

void TWorkerQueuePanel::Highlight(const QString& aArchivesId, const QString& aHeadShipId)
{
    HighlightWorker(aArchivesId, aHeadShipId);
}

void TWorkerQueuePanel::Reload()
{
    if (m_host.LoadDataSource)
        m_host.LoadDataSource();
}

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
    if (m_host.CheckShop && !m_host.CheckShop())
        return false;
    const QString number = PressedWorkerNumber();
    oHeadShipId = PressedHeadShipId();
    oArchivesId = m_ops->ArchivesIdOf(number);
    TClientDataSet& q = m_logic.cdsVWorkerQueue;
    return !number.isEmpty() && !oHeadShipId.isEmpty() && q.Active() &&
           q.Locate(u"F_WORKERID;F_HEADSHIPID"_s,
                    std::vector<OleVariant>{OleVariant(oArchivesId), OleVariant(oHeadShipId)});
}

void TWorkerQueuePanel::remind(bool aHasten)
{
    QString archive, headship;
    if (!pressedInQueue(archive, headship))
        return;
    PauseRefresh(true);
    TClientDataSet& hint = m_logic.cdsVConsumeStateHint;
    if (m_logic.cdsVConsumeState.Active()) {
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

void TWorkerQueuePanel::SpeakTheWatch()
{
    if (m_host.CheckShop && !m_host.CheckShop())
        return;
    QStringList names;
    TClientDataSet& q = m_logic.cdsVWorkerQueueTmp;
    if (q.Active() && q.FindField(u"F_ISTHEWATCH"))
        for (q.First(); !q.Eof(); q.Next()) {
            if (wqpText(q, u"F_ISTHEWATCH").toInt() != 1)
                continue;
            const QString name = TKivService::GetWorkerPlayWordByShowWorkerID(wqpText(q, u"F_ShowWORKERID"));
            if (!names.contains(name))
                names << name;
        }
    if (!names.isEmpty())
        BoardReminders::SpeakText(u"值班技师:"_s + names.join(u','), 1);
}

void TWorkerQueuePanel::OpenWorkerLeave(const QString& aArchivesId)
{
    if (QWidget* w = TFormRegistry::Create(u"TWorkerLeaveEdiTForm"_s, window())) {
        w->setProperty("WorkerID", aArchivesId);
        w->setProperty("AutoID", -1);
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        Reload();
    }
}

void TWorkerQueuePanel::EndWorkerLeave(const QString& aNumber)
{
    if (!CheckRightShowMessage(100))
        return;
    // Ending a leave is done in the leave window of the staff part of the station; the open
    // leaves of the technician are listed there.
    if (QWidget* w = TFormRegistry::Create(u"TWorkerLeaveEdiTForm"_s, window())) {
        w->setProperty("IsEndLeave", true);
        w->setProperty("WorkerID", m_ops->ArchivesIdOf(aNumber));
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        Reload();
    }
}

void TWorkerQueuePanel::WorkerOutOrBack(const QString&, const QString&, bool)
{
    // Going out and back are recorded as attendance rows, which this station cannot save
    // yet; the command letters D and F change nothing until then.
}

void TWorkerQueuePanel::CheckAutoPriorQueue(const QString& aArchivesId, const QString&)
{
    const TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
    PriorQueue::TAutoPriorInput in;
    in.IsWalkthroughByWorkerIndex = shop.IsWalkthroughByWorkerIndex;
    in.IsUseWalkthrough = shop.IsUseWalkthrough;
    in.IsAutoRedeploymentWalkthrough = shop.IsAutoRedeploymentWalkthrough;
    in.IsWorkerQueueByLevel = shop.IsWorkerQueueByLevel;
    in.Prior = &m_logic.cdsPriorQueueWorker;
    in.Goods = CdsDataSet(&TCdsDSSM::cdsVGoods);
    QString sex;
    if (TClientDataSet* names = CdsDataSet(&TCdsDSSM::cdsWorkerNameList); names && names->Active()) {
        const bool filtered = names->Filtered();
        names->SetFiltered(false);
        if (names->FindField(u"F_ARCHIVESID") && names->Locate(u"F_ARCHIVESID"_s, OleVariant(aArchivesId))) {
            in.WorkerTrait = wqpText(*names, u"F_HEADSHIPTRAIT").toLongLong();
            sex = wqpText(*names, u"F_SEX");
            in.WorkerNumber = wqpText(*names, u"F_ID");
        }
        names->SetFiltered(filtered);
    }
    if (in.WorkerNumber.isEmpty())
        in.WorkerNumber = FindWorkerIDByArchivesID(aArchivesId);
    in.IsDispatchPaused = [] {
        TWorkerQueueRuleClient proxy;
        return proxy.GetIsAutoDDispatch(gShopID);
    };
    in.LineForWorker = [aArchivesId, sex] {
        TConsumeRuleClient proxy;
        return proxy.GetConsumeWorkerIdByWalkthrough(gShopID, aArchivesId, sex, u"随意"_s);
    };
    in.Ask = [](const QString& q) {
        return MsgBox(q, msgBoxCaption(), MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) == IDYES;
    };
    // The next-work scheduling is the queue service's; until this station reaches it the
    // check lets the clock-off go on and schedules nothing.
    in.NextWork = [](QString&) { return true; };
    in.Tell = [](const QString& m) { MsgBox(m, MB::ICONINFORMATION); };
    PriorQueue::CheckAutoPriorQueue(in);
}

void TWorkerQueuePanel::DispatchPriorQueueWorker(int aKind, const QString& aKey, const QString&)
{
    if (m_host.CheckShop && !m_host.CheckShop())
        return;
    if (!m_logic.cdsPriorQueueWorker.Active() || m_logic.cdsPriorQueueWorker.IsEmpty())
        return;
    PauseRefresh(true);
    PriorQueue::BuildDispatchRows(m_logic.cdsPriorQueueWorker, m_logic.cdsDispatchWorker,
                                  PriorQueue::TDispatchKind(aKind), aKey,
                                  gShopWorkerQueueParameter.IsUseWalkthrough);
    if (!m_logic.cdsDispatchWorker.IsEmpty()) {
        if (QWidget* w = TFormRegistry::Create(u"TDispatchWorkerForm"_s, window())) {
            w->setProperty("lblRoom", PriorQueue::DispatchKindText(PriorQueue::TDispatchKind(aKind)));
            w->setAttribute(Qt::WA_DeleteOnClose);
            w->show();
            NotifyRooms();
        }
    }
    PauseRefresh(false);
}

// ---- grid

void TWorkerQueuePanel::DrawGrid(const TWorkerQueueFilter& f)
{
    m_filter.IsSingleHeadship = f.IsSingleHeadship;
    m_filter.SelectedHeadShipName = f.SelectedHeadShipName;
    m_filter.IsSingleWorkerRoom = f.IsSingleWorkerRoom;
    m_filter.SelectedWorkerRoomName = f.SelectedWorkerRoomName;
    RedrawGrid();
}

void TWorkerQueuePanel::RedrawGrid()
{
    TKivLogger::Log(SynLogLevel::sllInfo, u"DrawGrid"_s);
    const TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
    QueueGrid::TParams p;
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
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
    advsgMain->setFixedCols(1);
    advsgMain->setFixedRows(2);
    advsgMain->setColWidth(0, 60);
    advsgMain->setRowHeight(0, 26);
    advsgMain->setRowHeight(1, 26);
    for (const QueueGrid::TMerge& m : m_layout.Merges)
        advsgMain->mergeCells(m.Col, m.Row, m.Cols, m.Rows);
    for (auto it = m_layout.Cells.cbegin(); it != m_layout.Cells.cend(); ++it)
        advsgMain->setCell(it.key().x(), it.key().y(), it.value());
    advsgMain->endUpdate();
}

void TWorkerQueuePanel::paintCellMarks(QPainter& p, int c, int r, const QRect& rect)
{
    const TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
    if (r == 0 && c == 5 && m_layout.HasLegend()) {
        QueueGrid::TLegendParams lp;
        lp.IsUseWorkerQueue = shop.IsUseWorkerQueue;
        lp.IsDestineCombineWorkerQueue = shop.IsDestineCombineWorkerQueue;
        lp.IsWorkedByApproachingTheOffDutyTime = shop.IsWorkedByApproachingTheOffDutyTime;
        const TBoardWorkerCounts& n = m_logic.WorkerCounts;
        lp.Counts = {n.FreeCount, n.WorkCount, n.RestCount, n.LeaveCount,
                     n.StopCount, n.DestineCount, n.ApproachingTheOffDutyTimeCount};
        lp.NoScheduleCount = int(m_layout.NoScheduleWorkers.size());
        lp.ClockMsg = m_logic.FClockMsg;
        QFont f = p.font();
        f.setPointSize(12);
        p.setFont(f);
        const QFontMetrics fm(f);
        for (const QueueGrid::TLegendItem& item : QueueGrid::Legend(lp)) {
            const QRect box(rect.left() + item.X, rect.top() + 1, fm.horizontalAdvance(item.Text) + 2,
                            fm.height());
            p.fillRect(box, item.Color.isValid() ? item.Color : palette().color(QPalette::Window));
            p.setPen(Qt::black);
            p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, item.Text);
        }
        return;
    }
    if (r < 2 || c < 1 || c > m_layout.ColCount - 2)
        return;
    const auto it = m_layout.Marks.constFind(QPoint(c, r));
    if (it == m_layout.Marks.constEnd())
        return;
    const QueueGrid::TCellMark& m = *it;
    QFont f = p.font();
    f.setPointSize(10);
    f.setBold(false);
    p.setFont(f);
    const QFontMetrics fm(f);
    const int width = shop.DefaultColWidth > 0 ? shop.DefaultColWidth : rect.width();
    const int height = shop.DefaultRowHeight > 0 ? shop.DefaultRowHeight : rect.height();
    QString bottom;
    if (IsGridShowTurns)
        bottom += m.TurnTimes;
    if (shop.IsGridShowSchedule)
        bottom += m.ScheduleName;
    if (shop.IsGridShowFlag)
        bottom += m.HeadShipFlag;
    p.setPen(QColor(0, 0, 255));
    if (!bottom.isEmpty())
        p.drawText(QRect(rect.left(), rect.bottom() - fm.height(), width, fm.height()),
                   Qt::AlignHCenter | Qt::AlignVCenter, bottom);
    if (!m.Awoke.isEmpty()) {
        p.setPen(m.IsNoCheckout ? QColor(255, 0, 0) : QColor(255, 255, 0));
        p.drawText(QRect(rect.left(), rect.top(), rect.width() - 2, height),
                   Qt::AlignRight | Qt::AlignVCenter, m.Awoke);
    }
    if (!m.LastDateTime.isEmpty()) {
        p.setPen(QColor(0, 128, 0));
        p.drawText(QRect(rect.left(), rect.top() + 1, rect.width() - 2, fm.height()),
                   Qt::AlignRight | Qt::AlignTop, m.LastDateTime);
    }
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
        p.drawText(QPoint(rect.left() + 2, rect.top() + 5 + sm.height() + sm.ascent()), u"停"_s);
    }
}

void TWorkerQueuePanel::SetPressedCell(int aCol, int aRow)
{
    FromCol = std::max(0, aCol);
    FromRow = std::max(0, aRow);
}

QString TWorkerQueuePanel::PressedWorkerNumber() const
{
    if (FromRow < 2 || FromCol < 1 || FromCol >= m_layout.ColCount - 1)
        return {};
    return QueueGrid::WorkerNumberOfCell(m_layout.Cell(FromCol, FromRow));
}

QString TWorkerQueuePanel::PressedHeadShipId() const
{
    return QueueGrid::GetRowHeadShipID(m_layout, FromRow, gShopWorkerQueueParameter.DrawWokerModel,
                                       &m_logic.cdsHeadShipTmp);
}

void TWorkerQueuePanel::onPressed(int c, int r, Qt::MouseButton b, bool aDouble)
{
    IsDrag = false;
    SetPressedCell(c, r);
    const bool technician = r >= 2 && c >= 1 && c < m_layout.ColCount - 1 &&
                            !advsgMain->cell(c, r).isEmpty();
    if (technician) {
        if (aDouble)
            return;
        IsWorkerNamed = b != Qt::LeftButton;
        IsDrag = true;
        return;
    }
    if (b == Qt::RightButton && gShopWorkerQueueParameter.IsUseWorkerQueue)
        pmWorkerQueue->popup(QCursor::pos());
}

void TWorkerQueuePanel::onKey(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        pnlCommand->show();
        edtCommandValue->setFocus();
        if (!edtCommandValue->text().isEmpty())
            edtCommandValue->selectAll();
        return;
    }
    const QString t = e->text();
    if (t.size() == 1 && SearchKeys.KeyPress(t[0])) {
        // Type-to-search: the number is looked up once the typing pauses.
        if (!tmrSearchWorker) {
            tmrSearchWorker = new QTimer(this);
            tmrSearchWorker->setInterval(TWorkerSearchKeys::TickMs);
            connect(tmrSearchWorker, &QTimer::timeout, this, [this] { SearchWorkerTick(); });
        }
        tmrSearchWorker->start();
    }
}

void TWorkerQueuePanel::SearchWorkerTick()
{
    SearchWorkerId = SearchKeys.Tick();
    if (SearchWorkerId.isEmpty()) {
        if (!SearchKeys.Pending() && tmrSearchWorker)
            tmrSearchWorker->stop();
        return;
    }
    if (tmrSearchWorker)
        tmrSearchWorker->stop();
    const QString archive = m_ops->ArchivesIdOf(SearchWorkerId);
    if (archive.isEmpty())
        return;
    ShowStateHint(archive, 0);
    HighlightWorker(archive, QString());
}

void TWorkerQueuePanel::HighlightWorker(const QString& aArchivesId, const QString& aHeadShipId)
{
    TClientDataSet& sel = m_logic.cdsSelectWorker;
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
    sel.SetLogChanges(false);
    QStringList headships;
    if (!aHeadShipId.isEmpty()) {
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

void TWorkerQueuePanel::SetGridShowWorkerType(int aType)
{
    m_filter.GridShowWorkerType = std::clamp(aType, 0, 3);
    static const char16_t* names[] = {u"pmmiDynamic", u"pmmiAptotic", u"pmmiAptoticOld",
                                      u"pmmiRemainsecond"};
    for (int i = 0; i < 4; ++i)
        if (QAction* a = m_items.value(QString::fromUtf16(names[i])))
            a->setChecked(i == m_filter.GridShowWorkerType);
    RedrawGrid();
}

void TWorkerQueuePanel::WorkerQueueToJPG()
{
    const QString folder = GetMyDocumentsPath();
    if (folder.isEmpty())
        return;
    advsgMain->renderAll().save(QDir(folder).filePath(u"岚朔员工排钟表.jpg"_s), "JPG");
}

void TWorkerQueuePanel::PrintWorkerQueue()
{
    WorkerQueueToJPG();
    // The queue print goes through the report engine with the template "Report\WorkerQueue.fr3"
    // once the station's report part provides it.
    MsgBox(u"打印排钟表需要报表模板\"Report\\WorkerQueue.fr3\"。"_s, MB::ICONINFORMATION);
}

// ---- consumption lines

void TWorkerQueuePanel::CalculateLines(TClientDataSet& aLines)
{
    const TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
    ConsumeLineState::TCalcParams p;
    p.Now = Clock::currentDateTime();
    p.ConsumeAwokeTime = shop.ConsumeAwokeTime;
    p.IsUseStopClock = shop.IsUseStopClock;
    p.IsShowWaitNamedID = m_host.ShowWaitNamedID && m_host.ShowWaitNamedID();
    p.HandBrandsShown = m_host.RoomsShown && !m_host.RoomsShown();
    p.RizivTimeType = shop.RizivTimeType;
    p.MinisterCostHeadShipIds = m_logic.MinisterCostHeadShipIds;
    p.FormatDefaultGoodsForSql = QuoteCommaList(shop.DefaultQueueGoodsId);
    TClientDataSet* goods = CdsDataSet(&TCdsDSSM::cdsVGoods);
    TClientDataSet* periods = CdsDataSet(&TCdsDSSM::cdsGoodsTime);
    p.GoodsMinutes = [goods, periods](const QString& id, const QDateTime& start) -> int {
        if (!goods || !goods->Active() || !goods->FindField(u"F_STARTTIMES"))
            return -1;
        bool known = false;
        const TBookmark m = goods->GetBookmark();
        const bool filtered = goods->Filtered();
        goods->SetFiltered(false);
        known = goods->Locate(u"F_ID"_s, OleVariant(id));
        goods->SetFiltered(filtered);
        if (goods->BookmarkValid(m))
            goods->GotoBookmark(m);
        if (!known)
            return -1;
        const bool usePeriods = periods && periods->Active() && periods->FindField(u"F_STARPERIODTTIME");
        return GetGoodsStartTimes(id, start.time().toString(u"hh:mm:ss"_s), goods,
                                  usePeriods ? periods : nullptr,
                                  usePeriods && gSystemParameter.IsUserGoodsTime);
    };
    ConsumeLineState::CalculateLines(aLines, p, &m_logic.cdsVWorkerQueue, &m_logic.cdsHandBrand);
}

void TWorkerQueuePanel::FilterConsumeState()
{
    m_filterRunning = true;
    const bool rooms = !m_host.RoomsShown || m_host.RoomsShown();
    const QString caption = m_host.SelectedTileCaption ? m_host.SelectedTileCaption() : QString();
    QString tile;
    if (!caption.isEmpty())
        tile = (rooms ? u"F_ROOMSHOWID="_s : u"F_HANDBRANDSHOWID="_s) +
               TRoomStateBoardLogic::QuotedStr(caption);
    TClientDataSet& cw = m_logic.cdsConsumeWorker;
    ConsumeLineState::TTileHint hint;
    if (!tile.isEmpty() && cw.Active()) {
        SetCdsFilterQuiet(&cw, tile);
        hint = ConsumeLineState::BuildTileHint(cw);
    } else {
        TClientDataSet none;
        hint = ConsumeLineState::BuildTileHint(none);
    }
    if (!rooms && !caption.isEmpty() && m_logic.cdsRFIDLog.Active() &&
        m_logic.cdsRFIDLog.FindField(u"F_SEAT") && CdsDSSM) {
        const QString id = GetHandBrandID(CdsDSSM->cdsHandBrand, caption, CurShopId());
        if (!id.isEmpty() && m_logic.cdsRFIDLog.Locate(u"F_HANDBRANDID"_s, OleVariant(id)))
            hint.Hint += u"\n\r当前位置 : "_s + wqpText(m_logic.cdsRFIDLog, u"F_SEAT");
    }
    if (m_host.ShowTileHint)
        m_host.ShowTileHint(hint.Hint, hint.Caption);

    ConsumeLineState::TFilterInput in;
    in.TileCondition = tile;
    in.OnlySelectRoom = cbOnlySelectRoom->isChecked();
    in.OnlyWait = m_host.OnlyShowWait && m_host.OnlyShowWait();
    in.OnlyOverTime = m_host.OnlyShowOverTime && m_host.OnlyShowOverTime();
    in.FilterMinister = cbFilterMinister->isChecked();
    in.MinisterCostHeadShipIds = m_logic.MinisterCostHeadShipIds;
    in.OverTimeLimit =
        Clock::currentDateTime().addSecs(-60LL * gShopWorkerQueueParameter.OverTimeByBeginClock);
    const QString f = ConsumeLineState::GridFilterText(in);
    TClientDataSet& lines = m_logic.cdsVConsumeState;
    if (lines.Active()) {
        const QString previous = lines.Filter();
        const bool wasFiltered = lines.Filtered();
        lines.DisableControls();
        try {
            lines.SetFilter(f);
            lines.SetFiltered(true);
            cxgrdbtblvwMain->model()->refresh();
            cxgrdbtblvwMain->model()->setFilterText(f);
            m_lastFilter = f;
        } catch (const std::exception&) {
            TKivLogger::Log(SynLogLevel::sllError,
                            u"RoomStateWithFilter cdsVConsumeState.Filter Error:"_s + f);
            try {
                lines.SetFilter(previous);
                lines.SetFiltered(wasFiltered);
            } catch (const std::exception&) {
            }
        }
        lines.EnableControls();
    }
    m_filterRunning = false;
}

void TWorkerQueuePanel::ShowStateHint(const QString& aId, int aKind)
{
    if (m_host.IsShowStateHintForm && m_host.IsShowStateHintForm()) {
        lblWorkerInfo->clear();
        lblWorkerInfo->hide();
        ShowBoardStateHint(window(),
                           {aId, aKind, !m_host.RoomsShown || m_host.RoomsShown(),
                            m_logic.MinisterCostHeadShipIds, CurShopId(),
                            &m_logic.cdsVConsumeState, &m_logic.cdsVConsumeStateHint,
                            &m_logic.cdsDetineHint},
                           QCursor::pos(), m_host.IsShowStateHintForm, m_host.StopStateHints);
        return;
    }
    lblWorkerInfo->clear();
    if (aKind != 0)
        return;
    TClientDataSet& ws = m_logic.cdsWorkerState;
    if (!ws.Active() || !ws.FindField(u"F_WORKERINFO"))
        return;
    const bool filtered = ws.Filtered();
    ws.SetFiltered(false);
    if (ws.Locate(u"F_WORKERID"_s, OleVariant(aId))) {
        lblWorkerInfo->setText(wqpText(ws, u"F_WORKERINFO"));
        lblWorkerInfo->show();
    }
    ws.SetFiltered(filtered);
}

bool TWorkerQueuePanel::TakeOverConsumeLine(const QString& aLineId)
{
    TConsumeRuleClient proxy;
    TClientDataSet line;
    line.SetData(proxy.GetConsumeByAutoID(aLineId));
    line.Open();
    if (line.IsEmpty() || !line.FindField(u"F_USERID"))
        return false;
    line.Edit();
    line.FieldByName(u"F_USERID")->SetAsString(gUserName);
    line.Post();
    if (line.ChangeCount() > 0) {
        int errors = 0;
        QString message;
        proxy.SaveConsume(line.Delta(), errors, message);
        if (errors != 0) {
            MsgBox(u"更新员工出错!"_s, MB::ICONINFORMATION);
            return false;
        }
    }
    proxy.AsyncNotifyGenerateRoom(StationShopId());
    TWorkerQueueRuleClient queue;
    if (!queue.UpdateState(CurShopId())) {
        MsgBox(u"更新员工状态出错!"_s, MB::ICONINFORMATION);
        return false;
    }
    return true;
}

void TWorkerQueuePanel::ConsumeLineDoubleClicked(int aRow)
{
    TClientDataSet& c = cxgrdbtblvwMain->model()->cursor();
    if (!c.Active() || aRow < 0 || aRow >= c.RecordCount())
        return;
    if (m_host.CheckShop && !m_host.CheckShop())
        return;
    c.SetRecNo(aRow + 1);
    const QString headship = wqpText(c, u"F_HEADSHIPID").trimmed();
    if (m_logic.MinisterCostHeadShipIds.contains(TRoomStateBoardLogic::QuotedStr(headship)) &&
        !wqpText(c, u"f_ministerid").trimmed().isEmpty())
        return;
    if (wqpText(c, u"F_STARTTIMES").toDouble() <= 0)
        return;
    PauseRefresh(true);
    const QString worker = wqpText(c, u"F_WORKERID").trimmed();
    const QString room = wqpText(c, u"F_ROOMID");
    const QString lineId = wqpText(c, u"F_ID");
    const QString number = wqpText(c, u"F_ShowWORKERID");
    const QString roomShow = wqpText(c, u"F_ROOMSHOWID");
    const QString goods = wqpText(c, u"F_GOODSID");
    const bool named = wqpText(c, u"F_ISNAMED").toInt() == 1;
    const bool placeholder = worker == u"男"_s || worker == u"女"_s || worker == u"随意"_s;
    if (placeholder) {
        DispatchPriorQueueWorker(3, room, room);
    } else if (wqpText(c, u"F_USERID").trimmed() == QString::fromUtf16(ConsumeLineState::SmartBoxUser)) {
        // A named clock the smart box entered waits for a manager's confirmation by card.
        QString card;
        if (InputQuery(u"确认点钟/选钟身份验证"_s, u"请输入管理卡号"_s, card, InputBoxOptions::password()) &&
            !card.trimmed().isEmpty()) {
            TClientDataSet& staff = m_logic.cdsWorker;
            bool found = false;
            bool granted = false;
            if (staff.Active() && staff.FindField(u"F_CARDID"))
                for (staff.First(); !staff.Eof() && !found; staff.Next())
                    if (wqpText(staff, u"F_CARDID").trimmed() == card.trimmed()) {
                        found = true;
                        granted = HasRightChar(wqpText(staff, u"F_POPEDOMVALUE"), 5);
                    }
            if (!found) {
                MsgBox(u"您输入的卡号错误~！"_s, MB::ICONINFORMATION);
            } else if (!granted) {
                MsgBox(u"您没有该权限~！"_s, MB::ICONINFORMATION);
            } else if (TakeOverConsumeLine(lineId)) {
                QString kind = u"点钟"_s;
                if (!named) {
                    TClientDataSet& q = m_logic.cdsVWorkerQueueTmp;
                    const bool prior = q.Active() &&
                                       q.Locate(u"F_HEADSHIPID;F_WORKERID"_s,
                                                std::vector<OleVariant>{OleVariant(headship), OleVariant(worker)}) &&
                                       wqpText(q, u"F_QUEUESTATE").toInt() == 1;
                    kind = prior ? u"优钟"_s : u"排钟"_s;
                }
                TKivService::PlayVoice(gShopWorkerQueueParameter.CallWorkerByNormalGoods, number, roomShow,
                                       kind, goods, true, 0);
                Reload();
            }
        }
    } else {
        const TField* enter = c.FindField(u"F_ENTERDATETIME");
        const QDateTime at = enter && !enter->IsNull() ? enter->AsDateTime().toDateTime() : QDateTime();
        if (at.isValid() &&
            at.secsTo(Clock::currentDateTime()) > 60LL * gShopWorkerQueueParameter.OverTimeByBeginClock &&
            TFormRegistry::IsRegistered(u"TChangeWorkerForm"_s)) {
            if (QWidget* w = TFormRegistry::Ensure(u"TChangeWorkerForm"_s, window())) {
                w->setProperty("edtReturnWorkerID", number);
                w->show();
            }
        }
    }
    PauseRefresh(false);
}

void TWorkerQueuePanel::SaveConsumeDataToFile()
{
    const QString folder = GetMyDocumentsPath();
    if (folder.isEmpty() || !m_logic.cdsVConsumeState.Active())
        return;
    m_logic.cdsVConsumeState.SaveToFile(QDir(folder).filePath(u"岚朔当前消费数据.xml"_s));
}

void TWorkerQueuePanel::BuildPriorQueue()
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

// ---- command line

bool TWorkerQueuePanel::eventFilter(QObject* o, QEvent* e)
{
    if (o == edtCommandValue && e->type() == QEvent::KeyPress) {
        commandKey(static_cast<QKeyEvent*>(e));
        return e->isAccepted();
    }
    return QWidget::eventFilter(o, e);
}

void TWorkerQueuePanel::commandKey(QKeyEvent* e)
{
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
        e->ignore();
    }
}

void TWorkerQueuePanel::CommandEnter()
{
    if (edtCommandValue->text().isEmpty()) {
        pnlCommand->hide();
        advsgMain->setFocus();
        return;
    }
    QAbstractButton* checked = m_radioGroup->checkedButton();
    const QString headship = checked ? checked->text() : QString();
    if (!m_ops->RunCommand(edtCommandValue->text(), headship))
        return; // refused: the text stays
    edtCommandValue->clear();
    if (pnlCommand->isVisible())
        edtCommandValue->setFocus();
}

void TWorkerQueuePanel::fillHeadShipRadio()
{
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
        std::stable_sort(all.begin(), all.end(), [](const N& a, const N& b) { return a.order < b.order; });
        for (const N& n : all)
            names << n.name;
    }
    for (int i = 0; i < names.size(); ++i) {
        auto* b = new QRadioButton(names[i], rgHeadShipWorkerCommand);
        m_radioGroup->addButton(b, i);
        m_radioLayout->addWidget(b, i / 8, i % 8);
        if (i == 0)
            b->setChecked(true);
    }
}

void TWorkerQueuePanel::RefreshMasterData()
{
    fillHeadShipRadio();
}

// ---- menus

QAction* TWorkerQueuePanel::addItem(QMenu* aMenu, const QString& aName, const QString& aCaption,
                                    std::function<void()> aRun)
{
    QAction* a = aMenu->addAction(aCaption);
    a->setObjectName(aName);
    m_items.insert(aName, a);
    if (aRun)
        connect(a, &QAction::triggered, this, [run = std::move(aRun)] { run(); });
    return a;
}

QAction* TWorkerQueuePanel::addWindowItem(QMenu* aMenu, const QString& aName,
                                          const QString& aCaption, const QString& aClassName)
{
    QAction* a = addItem(aMenu, aName, aCaption, [this, aClassName] {
        if (QWidget* w = TFormRegistry::Create(aClassName, window())) {
            w->setProperty("edtWorkerID", PressedWorkerNumber());
            w->setAttribute(Qt::WA_DeleteOnClose);
            PauseRefresh(true);
            w->show();
            PauseRefresh(false);
        }
    });
    a->setProperty("windowClass", aClassName);
    a->setEnabled(TFormRegistry::IsRegistered(aClassName));
    return a;
}

void TWorkerQueuePanel::menuState(QueueCommands::TMenuItem aItem, const QString& aState, bool aCancel)
{
    if (m_host.CheckShop && !m_host.CheckShop())
        return;
    const QString number = PressedWorkerNumber();
    if (number.isEmpty())
        return;
    const QString archive = m_ops->ArchivesIdOf(number);
    const QString refusal = QueueCommands::MenuRefusal(
        aItem, number, archive, m_logic.cdsVWorkerQueueTmp,
        gShopWorkerQueueParameter.IsSuspendOffDutyWorker, {});
    if (!refusal.isEmpty()) {
        MsgBox(refusal, MB::ICONINFORMATION);
        return;
    }
    m_ops->ChangeWorkerState(number, aState, aCancel);
}

void TWorkerQueuePanel::menuStateBySchedule(const QString& aState, bool aCancel)
{
    if (m_host.CheckShop && !m_host.CheckShop())
        return;
    const QString archive = m_ops->ArchivesIdOf(PressedWorkerNumber());
    if (archive.isEmpty())
        return;
    QString schedule;
    TClientDataSet& q = m_logic.cdsVWorkerQueueTmp;
    if (q.Active() && q.Locate(u"F_WORKERID"_s, OleVariant(archive)))
        schedule = wqpText(q, u"F_SCHEDULEID");
    m_ops->ChangeWorkerStateBySchedule(schedule, aState, aCancel);
}

void TWorkerQueuePanel::menuQueueState(int aCount, const QString& aOperation, const QString& aQueueState)
{
    if (m_host.CheckShop && !m_host.CheckShop())
        return;
    const QString number = PressedWorkerNumber();
    const QString headship = PressedHeadShipId();
    if (number.isEmpty() || headship.isEmpty())
        return;
    const QString archive = m_ops->ArchivesIdOf(number);
    if (aQueueState == u"1"_s || aQueueState == u"2"_s) {
        const int state = QueueCommands::WorkerState(m_logic.cdsVWorkerQueueTmp, archive);
        if (state != 1) {
            MsgBox(number + u"号技师正在"_s + QueueGrid::StateName(state) + u", 您不能进行"_s +
                       aOperation + u"操作!"_s,
                   MB::ICONINFORMATION);
            return;
        }
    }
    m_ops->ChangeWorkerQueueState(archive, number, aCount, aOperation, aQueueState, headship);
}

void TWorkerQueuePanel::menuTheWatch(bool aOnDuty, bool aHeadship, bool aAll)
{
    if (m_host.CheckShop && !m_host.CheckShop())
        return;
    TTheWatchRequest r;
    r.ShopId = CurShopId();
    r.IsOnDuty = aOnDuty;
    if (!aAll) {
        r.HeadShipId = PressedHeadShipId();
        if (r.HeadShipId.isEmpty())
            return;
        r.HeadShipName = m_layout.RowBlockNames.value(FromRow);
        if (gShopWorkerQueueParameter.DrawWokerModel == 1 && !r.HeadShipName.isEmpty())
            r.HeadShipName.chop(1);
    }
    if (!aHeadship && !aAll) {
        const QString number = PressedWorkerNumber();
        if (number.isEmpty())
            return;
        r.WorkerIdLists = TRoomStateBoardLogic::QuotedStr(m_ops->ArchivesIdOf(number));
        r.ShowWorkerIdLists = TRoomStateBoardLogic::QuotedStr(number);
    }
    UpdateTheWatch(r, [this] { NotifyRooms(); });
}

void TWorkerQueuePanel::buildMenus()
{
    pmWorkerQueue = new QMenu(this);
    pmWorkerQueue->setObjectName(u"pmWorkerQueue"_s);
    QMenu* m = pmWorkerQueue;
    addWindowItem(m, u"pmiWorkerQueue"_s, u"员工排钟"_s, u"TWorkerQueueForm"_s);
    QMenu* order = m->addMenu(u"员工排钟显示方式"_s);
    const QStringList orderNames{u"pmmiDynamic"_s, u"pmmiAptotic"_s, u"pmmiAptoticOld"_s,
                                 u"pmmiRemainsecond"_s};
    const QStringList orderCaptions{u"当前顺序(动态)"_s, u"根据工号(固定)"_s, u"原始队列"_s,
                                    u"即将下钟"_s};
    for (int i = 0; i < 4; ++i) {
        QAction* a = addItem(order, orderNames[i], orderCaptions[i], [this, i] { SetGridShowWorkerType(i); });
        a->setCheckable(true);
        a->setChecked(i == 0);
    }
    addItem(m, u"pmmiPrintWorkerQueue"_s, u"打印排钟表"_s, [this] { PrintWorkerQueue(); });
    QMenu* restart = m->addMenu(u"重启澜穹盒/小岚2号"_s);
    addItem(restart, u"pmiRestartApp"_s, u"重启程序"_s, [] {
        QString message;
        if (!BoardReminders::RestartCompanion(message))
            MsgBox(message, MB::ICONINFORMATION);
    });
    QAction* pause = addItem(m, u"pmiStopAutoDDispatch"_s, u"暂停自动排钟"_s, {});
    pause->setCheckable(true);
    connect(pause, &QAction::triggered, this, [this, pause](bool checked) {
        if (m_host.CheckShop && !m_host.CheckShop()) {
            pause->setChecked(!checked);
            return;
        }
        IsStopAutoDispatch = m_ops->ChangeAutoDispatch(checked);
        pause->setChecked(IsStopAutoDispatch);
    });
    addItem(m, u"pmmiTurnShcedule"_s, u"更新班次"_s, [this] {
        if (!m_host.CheckShop || m_host.CheckShop())
            m_ops->RefreshShifts();
    });
    addWindowItem(m, u"pmmiSatisfyCardPrint"_s, u"打印满意卡"_s, u"TPrintSatisfyCardForm"_s);
    addWindowItem(m, u"mmiDestineWorker"_s, u"预约技师"_s, u"TDestineForm"_s);
    using I = QueueCommands::TMenuItem;
    struct StateMenu
    {
        const char16_t* title;
        const char16_t* names[4];
        const char16_t* captions[4];
        const char16_t* state;
        I set, cancel;
    };
    const StateMenu states[] = {
        {u"加班",
         {u"pmmiUpdateOverTime", u"pmmiUpdateOverTimeBySchedule", u"pmmiCancelOverTime",
          u"pmmiCancelOverTimeBySchedule"},
         {u"加班", u"按班次加班", u"取消加班", u"按班次取消加班"},
         u"5",
         I::OverTime,
         I::CancelOverTime},
        {u"挂牌",
         {u"pmmiUpdateSuspend", u"pmmiUpdateSuspendBySchedule", u"pmmiCancelSuspend",
          u"pmmiCancelSuspendBySchedule"},
         {u"挂牌", u"按班次挂牌", u"取消挂牌", u"按班次取消挂牌"},
         u"3",
         I::Suspend,
         I::CancelSuspend},
        {u"停牌",
         {u"pmmiUpdateStop", u"pmmiUpdateStopBySchedule", u"pmmiCancelStop", u"pmmiCancelStopBySchedule"},
         {u"停牌", u"按班次停牌", u"取消停牌", u"按班次取消停牌"},
         u"4",
         I::Stop,
         I::CancelStop},
    };
    for (const StateMenu& s : states) {
        QMenu* sub = m->addMenu(QString::fromUtf16(s.title));
        sub->menuAction()->setObjectName(QString::fromUtf16(s.names[0]) + u"Menu"_s);
        m_items.insert(sub->menuAction()->objectName(), sub->menuAction());
        const QString state = QString::fromUtf16(s.state);
        const I set = s.set, cancel = s.cancel;
        addItem(sub, QString::fromUtf16(s.names[0]), QString::fromUtf16(s.captions[0]),
                [this, set, state] { menuState(set, state, false); });
        addItem(sub, QString::fromUtf16(s.names[1]), QString::fromUtf16(s.captions[1]),
                [this, state] { menuStateBySchedule(state, false); });
        addItem(sub, QString::fromUtf16(s.names[2]), QString::fromUtf16(s.captions[2]),
                [this, cancel, state] { menuState(cancel, state, true); });
        addItem(sub, QString::fromUtf16(s.names[3]), QString::fromUtf16(s.captions[3]),
                [this, state] { menuStateBySchedule(state, true); });
    }
    QMenu* out = m->addMenu(u"外出"_s);
    out->menuAction()->setObjectName(u"pmmiWorkerQueueOutMenu"_s);
    m_items.insert(out->menuAction()->objectName(), out->menuAction());
    for (const auto& [name, caption] :
         {std::pair{u"pmmiWorkerQueueOut", u"外出"}, std::pair{u"pmmiWorkerQueueOutBySchedule", u"按班次外出"},
          std::pair{u"pmmiWorkerQueueBack", u"外出回来"},
          std::pair{u"pmmiWorkerQueueBackBySchedule", u"按班次外出回来"}})
        addItem(out, QString::fromUtf16(name), QString::fromUtf16(caption), {})->setEnabled(false);
    QMenu* leave = m->addMenu(u"请假"_s);
    addItem(leave, u"pmmiCLeave"_s, u"请假"_s, [this] {
        if (!CheckRightShowMessage(99) || (m_host.CheckShop && !m_host.CheckShop()))
            return;
        const QString number = PressedWorkerNumber();
        if (!number.isEmpty())
            OpenWorkerLeave(m_ops->ArchivesIdOf(number));
    })->setEnabled(TFormRegistry::IsRegistered(u"TWorkerLeaveEdiTForm"_s));
    addItem(leave, u"pmmiUnLeave"_s, u"销假"_s, [this] {
        if (m_host.CheckShop && !m_host.CheckShop())
            return;
        const QString number = PressedWorkerNumber();
        if (!number.isEmpty())
            EndWorkerLeave(number);
    })->setEnabled(TFormRegistry::IsRegistered(u"TWorkerLeaveEdiTForm"_s));
    addWindowItem(leave, u"pmmiLeaveManageer"_s, u"请假记录"_s, u"TWorkerLeaveForm"_s);
    QMenu* watch = m->addMenu(u"值班"_s);
    addItem(watch, u"pmmiUpdateByOne"_s, u"值班"_s, [this] { menuTheWatch(true, false, false); });
    addWindowItem(watch, u"pmmiTheWatchByHeadShip"_s, u"批量值班"_s, u"TBatchWatchForm"_s);
    addItem(watch, u"pmmiCancelTheWatchByOne"_s, u"取消值班"_s, [this] { menuTheWatch(false, false, false); });
    addItem(watch, u"pmmiCancelTheWatchByHeadShip"_s, u"按职务取消值班"_s,
            [this] { menuTheWatch(false, true, false); });
    addItem(watch, u"pmmiCancelAllTheWatch"_s, u"取消全部值班"_s, [this] { menuTheWatch(false, false, true); });
    addWindowItem(watch, u"pmmiChangeTheWatch"_s, u"交换值班"_s, u"TChangeTheWatchForm"_s);
    addItem(watch, u"pmmiForwardTheWatch"_s, u"前置值班"_s, [this] {
        if (m_host.CheckShop && !m_host.CheckShop())
            return;
        TWorkerQueueRuleClient proxy;
        proxy.ForwardTheWatch(CurShopId());
        NotifyRooms();
    });
    addItem(watch, u"pmmTheWatchSpeak"_s, u"值班播报"_s, [this] { SpeakTheWatch(); });
    QMenu* zero = m->addMenu(u"清零"_s);
    addItem(zero, u"pmiTurnTimeToZero"_s, u"轮数清零"_s, [this] {
        if ((!m_host.CheckShop || m_host.CheckShop()) && !PressedWorkerNumber().isEmpty())
            m_ops->ZeroTurnTimes(PressedWorkerNumber(), PressedHeadShipId(), false);
    });
    addItem(zero, u"pmiTurnTimeToZeroByHeadShip"_s, u"按职务轮数清零"_s, [this] {
        if ((!m_host.CheckShop || m_host.CheckShop()) && !PressedHeadShipId().isEmpty())
            m_ops->ZeroTurnTimes(PressedWorkerNumber(), PressedHeadShipId(), true);
    });
    auto turns = [this](bool add) {
        if (m_host.CheckShop && !m_host.CheckShop())
            return;
        const QString number = PressedWorkerNumber();
        const QString headship = PressedHeadShipId();
        if (!number.isEmpty() && !headship.isEmpty())
            m_ops->ChangeTurns(m_ops->ArchivesIdOf(number), number, headship, add);
    };
    addItem(m, u"pmiHortative"_s, u"减轮数"_s, [turns] { turns(false); });
    addItem(m, u"pmiPunish"_s, u"加轮数"_s, [turns] { turns(true); });
    addItem(m, u"pmiPriorClock"_s, u"优钟"_s, [this] { menuQueueState(1, u"优钟"_s, u"1"_s); });
    addItem(m, u"pmiCannelPriorClock"_s, u"取消优钟"_s, [this] { menuQueueState(1, u"取消优钟"_s, u"2"_s); });
    auto clock = [this](bool start, int right) {
        if (m_host.CheckShop && !m_host.CheckShop())
            return;
        const QString number = PressedWorkerNumber();
        const QString headship = PressedHeadShipId();
        const QString archive = m_ops->ArchivesIdOf(number);
        if (number.isEmpty() || headship.isEmpty())
            return;
        TClientDataSet& q = m_logic.cdsVWorkerQueue;
        if (!q.Active() || !q.Locate(u"F_WORKERID;F_HEADSHIPID"_s,
                                     std::vector<OleVariant>{OleVariant(archive), OleVariant(headship)}))
            return;
        if (!CheckRightShowMessage(right))
            return;
        m_ops->ClockWorkerFromBoard(number, start, false);
    };
    addItem(m, u"pmiWorker"_s, u"起钟"_s, [clock] { clock(true, 216); });
    addItem(m, u"pmiWorkerFree"_s, u"下钟"_s, [clock] { clock(false, 217); });
    addItem(m, u"pmiSpeak"_s, u"报钟"_s, [this] {
        QString archive, headship;
        if (pressedInQueue(archive, headship))
            Announce(archive, headship);
    });
    addItem(m, u"pmiHasten"_s, u"催钟"_s, [this] { remind(true); });
    addItem(m, u"pmiCallWorker"_s, u"找技师(在房间澜穹盒上呼叫技师)"_s, [this] { remind(false); });
    addItem(m, u"pmiWarning"_s, u"警示语(在房间澜穹盒上播报)"_s,
            [] { BoardReminders::Send(BoardReminders::WarningData()); });
    addItem(m, u"pmiCallMemberByPlateNumber"_s, u"找客人(通过车牌后4位找客人)"_s, [] {
        QString plate;
        if (!InputQuery(u"请输入贵宾车牌后4位"_s, u"车牌:"_s, plate, InputBoxOptions::relabelled()))
            return;
        if (const auto d = BoardReminders::PlateData(plate))
            BoardReminders::Send(*d);
    });
    addItem(m, u"pmiEndStopClock"_s, u"结束停钟"_s, [this] {
        if ((!m_host.CheckShop || m_host.CheckShop()) && !PressedWorkerNumber().isEmpty())
            m_ops->ClockWorkerFromBoard(PressedWorkerNumber(), false, true);
    });
    addWindowItem(m, u"pmmiWorkerQueueDetail"_s, u"上下钟明细"_s,
                  gShopWorkerQueueParameter.IsUseWorkerQueue ? u"TWorkerQueueStatisticsDetailForm"_s
                                                             : u"TWorkerQueueDetailForm"_s);
    addItem(m, u"pmmiFilterRoomByWorkerID"_s, u"过滤房间"_s, {})->setEnabled(false);
    addWindowItem(m, u"mmiWorkerQueueonTimeLog"_s, u"排钟变动实时日志"_s, u"TWorkerQueueOnTimeForm"_s);
    addItem(m, u"pmmiDispatchWorker"_s, u"智能派工"_s, {})->setEnabled(
        TFormRegistry::IsRegistered(u"TDispatchWorkerForm"_s));

    pmPriorWorkerQueue = new QMenu(this);
    pmPriorWorkerQueue->setObjectName(u"pmPriorWorkerQueue"_s);
    for (const auto& [name, caption] :
         {std::pair{u"pmmiSetTop", u"优先"}, std::pair{u"pmmiIndex", u"调整"},
          std::pair{u"pmmiStopWalkThrouch", u"暂停"}, std::pair{u"pmmiAutoWalkThrouch", u"取消暂停"}})
        addItem(pmPriorWorkerQueue, QString::fromUtf16(name), QString::fromUtf16(caption), {})
            ->setEnabled(false);
    // Dispatching opens the dispatch window of the station's dispatch part.
    const bool canDispatch = TFormRegistry::IsRegistered(u"TDispatchWorkerForm"_s);
    auto current = [this](const char16_t* field) {
        TClientDataSet& c = cxgrdbtblvwPriorQueueWorker->model()->cursor();
        const QModelIndex i = cxgrdbtblvwPriorQueueWorker->view()->currentIndex();
        if (!i.isValid() || !c.Active() || i.row() >= c.RecordCount())
            return QString();
        c.SetRecNo(i.row() + 1);
        return wqpText(c, field);
    };
    addItem(pmPriorWorkerQueue, u"mmiByOne"_s, u"派工"_s, [this, current] {
        DispatchPriorQueueWorker(0, current(u"F_ID"), current(u"F_ROOMID"));
    })->setEnabled(canDispatch);
    addItem(pmPriorWorkerQueue, u"mmiByOrder"_s, u"按顺序派工"_s, [this, current] {
        DispatchPriorQueueWorker(1, QString(), current(u"F_ROOMID"));
    })->setEnabled(canDispatch);
    addItem(pmPriorWorkerQueue, u"mmiByHeadship"_s, u"按职务派工"_s, [this, current] {
        DispatchPriorQueueWorker(2, current(u"f_headshipname"), current(u"F_ROOMID"));
    })->setEnabled(canDispatch);
    addItem(pmPriorWorkerQueue, u"mmiByRoom"_s, u"按房间派工"_s, [this, current] {
        DispatchPriorQueueWorker(3, current(u"F_ROOMID"), current(u"F_ROOMID"));
    })->setEnabled(canDispatch);
    cxgrdbtblvwPriorQueueWorker->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(cxgrdbtblvwPriorQueueWorker->view(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) {
                pmPriorWorkerQueue->popup(cxgrdbtblvwPriorQueueWorker->view()->viewport()->mapToGlobal(pos));
            });
}

void TWorkerQueuePanel::InitQueueMenus()
{
    const TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
    IsGridShowTurns = shop.IsGridShowTurns;
    QAction* punish = m_items.value(u"pmiPunish"_s);
    if (shop.WorkerQueueType != 1 || shop.DynamicQueueType == 3) {
        punish->setText(u"罚一轮"_s);
    } else {
        m_items.value(u"pmiHortative"_s)->setVisible(false);
        punish->setText(u"跳牌"_s);
    }
    if (!shop.IsUseWorkerQueue) {
        for (const char16_t* n : {u"pmiHortative", u"pmiPunish", u"pmmiUpdateStop", u"pmmiCancelStop",
                                  u"pmmiUpdateOverTime", u"pmmiUpdateSuspend", u"pmmiCancelOverTime",
                                  u"pmmiCancelSuspend", u"pmmiDispatchWorker"})
            if (QAction* a = m_items.value(QString::fromUtf16(n)))
                a->setVisible(false);
    }
    try {
        TWorkerQueueRuleClient proxy;
        IsStopAutoDispatch = proxy.GetIsAutoDDispatch(CurShopId());
    } catch (const std::exception& e) {
        TKivLogger::Log(SynLogLevel::sllError, QString::fromUtf8(e.what()));
    }
    m_items.value(u"pmiStopAutoDDispatch"_s)->setChecked(IsStopAutoDispatch);
    cbFilterMinister->setVisible(!m_logic.MinisterCostHeadShipIds.isEmpty());
    if (m_logic.MinisterCostHeadShipIds.isEmpty())
        m_logic.MinisterCostHeadShipIds = TRoomStateBoardLogic::QuotedStr(u"$defaultheadshipid$"_s);
    edtCommandValue->setToolTip(wqpCommandHelp());
}

void TWorkerQueuePanel::ApplyQueueMenuRights()
{
    auto enable = [this](std::initializer_list<const char16_t*> names, bool on) {
        for (const char16_t* n : names)
            if (QAction* a = m_items.value(QString::fromUtf16(n)))
                a->setEnabled(on && (a->property("windowClass").toString().isEmpty() ||
                                     TFormRegistry::IsRegistered(a->property("windowClass").toString())));
    };
    enable({u"pmmiUpdateOverTimeMenu", u"pmmiUpdateOverTime", u"pmmiUpdateOverTimeBySchedule",
            u"pmmiCancelOverTime", u"pmmiCancelOverTimeBySchedule"},
           HasRight(211));
    enable({u"pmmiUpdateSuspendMenu", u"pmmiUpdateSuspend", u"pmmiUpdateSuspendBySchedule",
            u"pmmiCancelSuspend", u"pmmiCancelSuspendBySchedule"},
           HasRight(212));
    enable({u"pmmiUpdateStopMenu", u"pmmiUpdateStop", u"pmmiUpdateStopBySchedule", u"pmmiCancelStop",
            u"pmmiCancelStopBySchedule"},
           HasRight(213));
    // Going out is reached through the command letters; the submenu stays hidden.
    enable({u"pmmiWorkerQueueOutMenu"}, HasRight(214));
    m_items.value(u"pmmiWorkerQueueOutMenu"_s)->setVisible(false);
    enable({u"pmiPriorClock", u"pmiCannelPriorClock"}, HasRight(215));
    // With temporary authorisations the right is asked for when the item is used.
    const bool temp = gShopWorkerQueueParameter.IsTempAccredit;
    enable({u"pmiWorker"}, temp || HasRight(216));
    enable({u"pmiWorkerFree"}, temp || HasRight(217));
    enable({u"pmmiUpdateByOne", u"pmmiTheWatchByHeadShip", u"pmmiCancelTheWatchByOne",
            u"pmmiCancelTheWatchByHeadShip", u"pmmiCancelAllTheWatch"},
           HasRight(219));
    enable({u"pmiHortative", u"pmiTurnTimeToZero", u"pmiTurnTimeToZeroByHeadShip"}, HasRight(221));
    enable({u"pmiPunish"}, HasRight(220));
}

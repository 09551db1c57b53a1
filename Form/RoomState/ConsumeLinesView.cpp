/*
 * Shows the open consumption lines in a grid with filter switches above it and carries out a
 * double click on a line. The datasets belong to the board logic, and the surrounding form is
 * reached through the optional callbacks of TQueuePanelHost. CalculateLines fills and marks the
 * rows after a load; FilterConsumeState turns the switches and the selected tile into the tile
 * hint and the grid's filter. A double click ends in room dispatch, in the confirmation of a
 * smart-box line or in the change-worker form. The methods that take logic or host as arguments
 * use no member of the view.
 */
#include "ConsumeLinesView.h"

#include "ChangeWorkerFrm.h"

#include "ConsumeLineState.h"
#include "RoomStateBoardLogic.h"

#include "AppInfo.h"
#include "DataSetRoutines.h"
#include "DateTime.h"
#include "FormRegistry.h"
#include "GuardedConnect.h"
#include "InputBox.h"
#include "Kiv.Logger.h"
#include "KivDeskRoutines.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "proxies/ConsumeRuleClient.h"
#include "proxies/WorkerQueueRuleClient.h"
#include "relay/KivServiceDefineUnt.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDir>
#include <QScopeGuard>
#include <QTableView>
#include <QScrollBar>
#include <QHeaderView>

using namespace Qt::StringLiterals;

namespace {

QString clvText(const TClientDataSet& ds, QStringView name)
{
    const TField* f = ds.FindField(name);
    return f && !f->IsNull() ? f->AsString() : QString();
}

} // namespace

// The grid is built directly on a dataset inside aLogic, so aLogic has to outlive the view.
TConsumeLinesView::TConsumeLinesView(TRoomStateBoardLogic& aLogic, const TQueuePanelHost& aHost,
                                     QWidget* parent)
    : QWidget(parent), m_logic(aLogic), m_host(aHost)
{
    setObjectName(u"tsCurQueueWorker"_s);
    auto* lv = new QVBoxLayout(this);
    lv->setContentsMargins(0, 0, 0, 0);
    pnlConsumeFilter = new QWidget(this);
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
    cxgrdbtblvwMain = new TDataSetGrid(&m_logic.cdsVConsumeState, this);
    cxgrdbtblvwMain->setObjectName(u"cxgrdbtblvwMain"_s);
    // Columns and footers are set up before the strips are updated and the height is measured,
    // because the footer's height goes into the minimum below.
    SetUpLineGrid(*cxgrdbtblvwMain);
    cxgrdbtblvwMain->updateStrips();
    // Room for the header, three whole lines, the scroll bar and the footer, however small
    // the splitter squeezes the pane.
    {
        QTableView* v = cxgrdbtblvwMain->view();
        const int lines = 3;
        const int footer = cxgrdbtblvwMain->footers() && !cxgrdbtblvwMain->footers()->isHidden()
                               ? cxgrdbtblvwMain->footers()->sizeHint().height()
                               : 0;
        // With a header of 24, rows of 20, a scroll bar of 16, a frame of 1 and a footer of 22
        // this comes to 24 + 60 + 16 + 2 + 22 = 124.
        cxgrdbtblvwMain->setMinimumHeight(v->horizontalHeader()->sizeHint().height() +
                                          lines * v->verticalHeader()->defaultSectionSize() +
                                          v->horizontalScrollBar()->sizeHint().height() +
                                          2 * v->frameWidth() + footer);
    }
    lv->addWidget(cxgrdbtblvwMain, 1);
    for (QCheckBox* b : {cbOnlySelectRoom, cbFilterMinister})
        guardedConnect(b, &QCheckBox::toggled, this, [this] {
            // A switch toggled while the view is hidden does not filter at once; its state is read
            // the next time FilterConsumeState runs.
            if (isVisible())
                FilterConsumeState();
        });
    guardedConnect(cxgrdbtblvwMain->view(), &QTableView::doubleClicked, this,
                   [this](const QModelIndex& i) { ConsumeLineDoubleClicked(i.row()); });
}

void TConsumeLinesView::SetUpLineGrid(TDataSetGrid& aGrid)
{
    // The order matters: the colour callback below knows F_CostTimes by its position, 7 counted
    // from 0. A column put in or taken out before it means changing that number too.
    aGrid.model()->setColumns({{u"F_HANDBRANDSHOWID"_s, u"手牌"_s},
                               {u"F_ROOMSHOWID"_s, u"房间"_s},
                               {u"F_NAME"_s, u"项目"_s},
                               {u"f_headshipname"_s, u"职务"_s},
                               {u"F_ShowWORKERID"_s, u"显示员工号"_s},
                               {u"F_ENTERDATETIME"_s, u"录单时间"_s},
                               {u"F_ISNAMED"_s, u"指定"_s},
                               {u"F_CostTimes"_s, u"剩余时长"_s},
                               {u"F_STARTDATETIME"_s, u"开始时间"_s},
                               {u"F_ENDDATETIME"_s, u"结束时间"_s},
                               {u"F_MALEAMOUNT"_s, u"男宾数"_s},
                               {u"F_FEMALEAMOUNT"_s, u"女宾数"_s},
                               {u"F_Sum"_s, u"金额"_s},
                               {u"f_ministerid"_s, u"领班"_s},
                               {u"F_STARTTIMES"_s, u"开始计时时间"_s},
                               {u"F_GOODSID"_s, u"产品编号"_s},
                               {u"F_USERID"_s, u"操作员"_s}});
    aGrid.model()->setFooters(
        {{u"F_NAME"_s, TGridFooter::Count, u"0"_s}, {u"F_Sum"_s, TGridFooter::Sum, u"0.00"_s}});
    aGrid.model()->setCellColor(
        [](TClientDataSet& row, int column, int role) -> std::optional<QColor> {
            // Only the background is coloured here; for every other role the callback has no say.
            if (role != Qt::BackgroundRole)
                return std::nullopt;
            const TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
            // The grey of a hastened cell goes before the row's colour. Without the mark the cell
            // falls through and is coloured like the rest of its row.
            if (column == 7) {
                const QColor c = ConsumeLineState::CostTimesColor(clvText(row, u"F_CostTimes"));
                if (c.isValid())
                    return c;
            }
            // Time and shop settings are read anew on each call, so a line can turn late in colour
            // without being loaded again.
            const QColor c = ConsumeLineState::RowColor(
                row, Clock::currentDateTime(), shop.OverTimeByBeginClock,
                gSystemParameter.CheckInStartGoods, shop.DefaultQueueGoodsId);
            return c.isValid() ? std::optional<QColor>(c) : std::nullopt;
        });
}

// Inserts the switches right behind cbOnlySelectRoom in the order given; those of a second call
// would stand before those of the first. They become children of the filter panel, which then
// deletes them with itself. The cast relies on the constructor having given the panel a
// QHBoxLayout.
void TConsumeLinesView::AddFilterSwitches(const QList<QWidget*>& aSwitches)
{
    auto* row = static_cast<QHBoxLayout*>(pnlConsumeFilter->layout());
    int at = row->indexOf(cbOnlySelectRoom) + 1;
    for (QWidget* w : aSwitches) {
        w->setParent(pnlConsumeFilter);
        row->insertWidget(at++, w);
    }
}

QString TConsumeLinesView::curShopId() const
{
    return m_host.CurShopId ? m_host.CurShopId() : gShopID;
}

void TConsumeLinesView::pauseRefresh(bool aPause)
{
    if (m_host.PauseRefresh)
        m_host.PauseRefresh(aPause);
}

// An unset callback means no for both flags: hand tags get marks only when the host has RoomsShown
// and it answers false.
void TConsumeLinesView::CalculateLines(TClientDataSet& aLines)
{
    CalculateBoardLines(m_logic, aLines, m_host.ShowWaitNamedID && m_host.ShowWaitNamedID(),
                        m_host.RoomsShown && !m_host.RoomsShown());
}

// Collects the shop's settings and one reading of the clock, so all rows of a pass are measured
// against the same moment.
void TConsumeLinesView::CalculateBoardLines(TRoomStateBoardLogic& aLogic, TClientDataSet& aLines,
                                            bool aShowWaitNamedID, bool aHandBrandsShown)
{
    const TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
    ConsumeLineState::TCalcParams p;
    p.Now = Clock::currentDateTime();
    p.ConsumeAwokeTime = shop.ConsumeAwokeTime;
    p.IsUseStopClock = shop.IsUseStopClock;
    p.IsShowWaitNamedID = aShowWaitNamedID;
    p.HandBrandsShown = aHandBrandsShown;
    p.RizivTimeType = shop.RizivTimeType;
    p.MinisterCostHeadShipIds = aLogic.MinisterCostHeadShipIds;
    // ConsumeLineState looks for ids together with their quotes, so the shop's list goes through
    // QuoteCommaList first.
    p.FormatDefaultGoodsForSql = QuoteCommaList(shop.DefaultQueueGoodsId);
    p.GoodsMinutes = BoardGoodsMinutes();
    ConsumeLineState::CalculateLines(aLines, p, &aLogic.cdsVWorkerQueue, &aLogic.cdsHandBrand);
    // A load brings new fields: the list's texts go on them again.
    ConsumeLineState::AttachDisplayTexts(
        aLines, [](const QString& archive) { return FindWorkerIDByArchivesID(archive); });
}

// The returned function keeps pointers to the two shared datasets, so they must still exist when
// it is called. Either may be null, and whether they are open is tested on each call. A result of
// -1 makes LineTimes fall back on the line's own start units.
std::function<int(const QString&, const QDateTime&)> TConsumeLinesView::BoardGoodsMinutes()
{
    TClientDataSet* goods = CdsDataSet(&TCdsDSSM::cdsVGoods);
    TClientDataSet* periods = CdsDataSet(&TCdsDSSM::cdsGoodsTime);
    return [goods, periods](const QString& id, const QDateTime& start) -> int {
        if (!goods || !goods->Active() || !goods->FindField(u"F_STARTTIMES"))
            return -1;
        bool known = false;
        // The goods list is shared with other users of the data module, so its row and filter are
        // put back after the lookup. The filter is lifted in between because an item it hides
        // would otherwise count as unknown.
        const TBookmark m = goods->GetBookmark();
        const bool filtered = goods->Filtered();
        goods->SetFiltered(false);
        known = goods->Locate(u"F_ID"_s, OleVariant(id));
        goods->SetFiltered(filtered);
        if (goods->BookmarkValid(m))
            goods->GotoBookmark(m);
        if (!known)
            return -1;
        // The period table is used only when it is open and has its start column; otherwise a null
        // pointer and a false flag go out together.
        const bool usePeriods =
            periods && periods->Active() && periods->FindField(u"F_STARPERIODTTIME");
        return GetGoodsStartTimes(id, start.time().toString(u"hh:mm:ss"_s), goods,
                                  usePeriods ? periods : nullptr,
                                  usePeriods && gSystemParameter.IsUserGoodsTime);
    };
}

// Builds the tile condition once and uses it twice: on cdsConsumeWorker for the hint, and as one
// part of the grid's filter. The hint is shown before the grid is filtered, so a filter that fails
// does not hold it back.
void TConsumeLinesView::FilterConsumeState()
{
    // A host that does not say counts as showing rooms, in line with CalculateLines.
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
        // Without a tile the hint is built from an empty dataset, so the text of the tile selected
        // before is replaced.
        TClientDataSet none;
        hint = ConsumeLineState::BuildTileHint(none);
    }
    // The seat is added for hand-tag tiles only. The log is searched by tag id, so the tile's
    // caption is first turned into one; without an id or a log row the hint stays as it is.
    if (!rooms && !caption.isEmpty() && m_logic.cdsRFIDLog.Active() &&
        m_logic.cdsRFIDLog.FindField(u"F_SEAT") && CdsDSSM) {
        const QString id = GetHandBrandID(CdsDSSM->cdsHandBrand, caption, curShopId());
        if (!id.isEmpty() && m_logic.cdsRFIDLog.Locate(u"F_HANDBRANDID"_s, OleVariant(id)))
            hint.Hint += u"\n\r当前位置 : "_s + clvText(m_logic.cdsRFIDLog, u"F_SEAT");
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
    // Now less the allowed minutes: a limit of 15 goes back 900 seconds. RowColor measures the
    // same wait from the entry time, so filter and colour work from one setting.
    in.OverTimeLimit =
        Clock::currentDateTime().addSecs(-60LL * gShopWorkerQueueParameter.OverTimeByBeginClock);
    const QString f = ConsumeLineState::GridFilterText(in);
    TClientDataSet& lines = m_logic.cdsVConsumeState;
    if (lines.Active()) {
        // Kept so that the catch block can return to the earlier filter when the new one fails.
        const QString previous = lines.Filter();
        const bool wasFiltered = lines.Filtered();
        lines.DisableControls();
        try {
            lines.SetFilter(f);
            lines.SetFiltered(true);
            cxgrdbtblvwMain->model()->refresh();
            cxgrdbtblvwMain->model()->setFilterText(f);
            // Reached only when the dataset and the grid model have both taken the filter, so
            // m_lastFilter never holds one that failed.
            m_lastFilter = f;
        } catch (const std::exception&) {
            TKivLogger::Log(SynLogLevel::sllError,
                            u"RoomStateWithFilter cdsVConsumeState.Filter Error:"_s + f);
            // The way back has its own try: if it throws as well, the error is logged and
            // EnableControls below still runs, without which the grid would stay cut off from its
            // data.
            try {
                lines.SetFilter(previous);
                lines.SetFiltered(wasFiltered);
            } catch (const std::exception& e) {
                TKivLogger::LogException(e, u"RoomStateWithFilter cdsVConsumeState.Filter restore"_s);
            }
        }
        lines.EnableControls();
    }
}

bool TConsumeLinesView::TakeOverConsumeLine(const QString& aLineId)
{
    return TakeOverLine(aLineId, m_host);
}

// Reads the line afresh by its id, makes the signed-in user its F_USERID, saves it, then sends the
// room notice and updates the queue state. A false from the last step does not undo the saved
// line. Once the line carries another user than the smart box, a later double click no longer asks
// for confirmation.
bool TConsumeLinesView::TakeOverLine(const QString& aLineId, const TQueuePanelHost& aHost)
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
    // SaveConsume is called only when the post left a change; the notice and the queue update
    // follow either way.
    if (line.ChangeCount() > 0) {
        int errors = 0;
        QString message;
        proxy.SaveConsume(line.Delta(), errors, message);
        if (errors != 0) {
            MsgBox(u"更新员工出错!"_s, MB::ICONINFORMATION);
            return false;
        }
    }
    proxy.AsyncNotifyGenerateRoom(aHost.StationShopId ? aHost.StationShopId() : gShopID);
    TWorkerQueueRuleClient queue;
    if (!queue.UpdateState(aHost.CurShopId ? aHost.CurShopId() : gShopID)) {
        MsgBox(u"更新员工状态出错!"_s, MB::ICONINFORMATION);
        return false;
    }
    return true;
}

void TConsumeLinesView::ConsumeLineDoubleClicked(int aRow)
{
    TClientDataSet& c = cxgrdbtblvwMain->model()->cursor();
    if (!c.Active() || aRow < 0 || aRow >= c.RecordCount())
        return;
    if (m_host.CheckShop && !m_host.CheckShop())
        return;
    // View rows count from 0 and records from 1, so row 4 is record 5. The range check above keeps
    // the number valid, and CheckShop can refuse the click before the cursor moves.
    c.SetRecNo(aRow + 1);
    LineDoubleClicked(c, m_logic, m_host, DispatchRoom, window(), false);
}

// Expects c to stand on the clicked row. aClassic only chooses between two wordings of the
// messages.
void TConsumeLinesView::LineDoubleClicked(TClientDataSet& c, TRoomStateBoardLogic& aLogic,
                                          const TQueuePanelHost& aHost,
                                          const std::function<void(const QString&)>& aDispatchRoom,
                                          QWidget* aWindow, bool aClassic)
{
    const auto pauseRefresh = [&aHost](bool aPause) {
        if (aHost.PauseRefresh)
            aHost.PauseRefresh(aPause);
    };
    const QString headship = clvText(c, u"F_HEADSHIPID").trimmed();
    // A line of one of these headships that already has a manager takes no double click. The id is
    // searched with its quotes, so 1 does not match '01'.
    if (aLogic.MinisterCostHeadShipIds.contains(TRoomStateBoardLogic::QuotedStr(headship)) &&
        !clvText(c, u"f_ministerid").trimmed().isEmpty())
        return;
    // Lines that are not timed take no double click either; an empty value reads as 0.
    if (clvText(c, u"F_STARTTIMES").toDouble() <= 0)
        return;
    pauseRefresh(true);
    // Resumes the refresh on every way out, including the early returns below. It is set up right
    // after the pause, so the two calls stay paired.
    const auto resume = qScopeGuard([&pauseRefresh] { pauseRefresh(false); });
    // The values are copied out before any dialog opens: events go on while one is shown, and c
    // may not stand on the same row afterwards.
    const QString worker = clvText(c, u"F_WORKERID").trimmed();
    const QString room = clvText(c, u"F_ROOMID");
    const QString lineId = clvText(c, u"F_ID");
    const QString number = clvText(c, u"F_ShowWORKERID");
    const QString roomShow = clvText(c, u"F_ROOMSHOWID");
    const QString goods = clvText(c, u"F_GOODSID");
    const bool named = clvText(c, u"F_ISNAMED").toInt() == 1;
    const bool placeholder = worker == u"男"_s || worker == u"女"_s || worker == u"随意"_s;
    // No technician is assigned yet, so the click goes to the room's dispatch, if the caller gave
    // one.
    if (placeholder) {
        if (aDispatchRoom)
            aDispatchRoom(room);
    } else if (clvText(c, u"F_USERID").trimmed() ==
               QString::fromUtf16(ConsumeLineState::SmartBoxUser)) {
        // A named clock the smart box entered waits for a manager's confirmation: another
        // user's authorisation where the shop lends rights, else a manager's card.
        bool granted = false;
        if (gShopWorkerQueueParameter.IsTempAccredit) {
            // Without the callback nothing is granted, and the click ends without a message from
            // here.
            granted = aHost.TempAuthorization &&
                      aHost.TempAuthorization(5, u"上钟"_s,
                                              u"接待单号["_s + clvText(c, u"F_RECEIVEID") +
                                                  u"]项目单号["_s + lineId + u"]技师-"_s + number);
        } else {
            QString card;
            // Cancelling or entering a blank card number ends the click quietly.
            if (!InputQuery(u"确认点钟/选钟身份验证"_s, u"请输入管理卡号"_s, card,
                            InputBoxOptions::password()) ||
                card.trimmed().isEmpty())
                return;
            TClientDataSet& staff = aLogic.cdsWorker;
            bool found = false;
            if (staff.Active() && staff.FindField(u"F_CARDID"))
                for (staff.First(); !staff.Eof() && !found; staff.Next())
                    if (clvText(staff, u"F_CARDID").trimmed() == card.trimmed()) {
                        // The right has to be read while this row is current: the loop's Next()
                        // runs once more before the found flag ends it. It is number 5, the same
                        // that is asked for in the temporary authorisation.
                        found = true;
                        granted = HasRightChar(clvText(staff, u"F_POPEDOMVALUE"), 5);
                    }
            if (!found)
                MsgBox(aClassic ? u"您输入的卡号错误! "_s : u"您输入的卡号错误~！"_s,
                       MB::ICONINFORMATION);
            else if (!granted)
                MsgBox(aClassic ? u"您没有该权限!"_s : u"您没有该权限~！"_s, MB::ICONINFORMATION);
        }
        // The voice call and the reload happen only after the takeover went through; otherwise the
        // list stays as it was.
        if (granted && TakeOverLine(lineId, aHost)) {
            QString kind = u"点钟"_s;
            // A named line is announced as 点钟. For the others the queue decides: state 1 gives 优钟,
            // and any other state, or a technician not found there, gives 排钟.
            if (!named) {
                TClientDataSet& q = aLogic.cdsVWorkerQueueTmp;
                const bool prior = q.Active() &&
                                   q.Locate(u"F_HEADSHIPID;F_WORKERID"_s,
                                            std::vector<OleVariant>{OleVariant(headship),
                                                                    OleVariant(worker)}) &&
                                   clvText(q, u"F_QUEUESTATE").toInt() == 1;
                kind = prior ? u"优钟"_s : u"排钟"_s;
            }
            TKivService::PlayVoice(gShopWorkerQueueParameter.CallWorkerByNormalGoods, number,
                                   roomShow, kind, goods, true, 0);
            if (aHost.LoadDataSource)
                aHost.LoadDataSource();
        }
    } else {
        const TField* enter = c.FindField(u"F_ENTERDATETIME");
        const QDateTime at =
            enter && !enter->IsNull() ? enter->AsDateTime().toDateTime() : QDateTime();
        // The change-worker form opens only for a line entered longer ago than the limit; with a
        // limit of 15, one entered 10 minutes ago does nothing. The same holds without an entry
        // time or when the form is not registered.
        if (at.isValid() &&
            at.secsTo(Clock::currentDateTime()) >
                60LL * gShopWorkerQueueParameter.OverTimeByBeginClock &&
            TFormRegistry::IsRegistered<TChangeWorkerForm>()) {
            TDispatchBoardLink link = TDispatchBoardLink::FilterBoard(aWindow);
            link.Logic = &aLogic;
            link.CurShopId = aHost.CurShopId ? aHost.CurShopId() : gShopID;
            OpenChangeWorkerForm(aWindow, link, number, QString(), aHost.PauseRefresh);
        }
    }
}

// Uses one fixed file name in the documents folder, so each save goes to the same path. Without a
// folder or an open line list it returns without a message.
void TConsumeLinesView::SaveConsumeDataToFile()
{
    const QString folder = GetMyDocumentsPath();
    if (folder.isEmpty() || !m_logic.cdsVConsumeState.Active())
        return;
    m_logic.cdsVConsumeState.SaveToFile(QDir(folder).filePath(u"岚朔当前消费数据.xml"_s));
}

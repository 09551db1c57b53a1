/*
 * Shows a small window near the mouse with the service lines and reservations of one worker, room
 * or hand tag. ShowBoardStateHint is the way in: TStateHintLogic::Prepare fills the caller's two
 * datasets, and if either has rows the single shared window is bound to them, placed and shown.
 * The window keeps plain pointers to those datasets, so they must stay alive until HideMe unbinds
 * the grids or others are bound. Which grids appear, and how tall the window is, is settled from
 * the row counts when it is shown.
 */
#include "StateHintFrm.h"

#include "RoomTileStyle.h"

#include "GuardedConnect.h"
#include "KivDeskRoutines.h"
#include "SharedLookups.h"
#include "WindowServices.h"
#include "grid/DataSetGrid.h"
#include "proxies/DestineRuleClient.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <QTableView>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The lower grid starts at 146 and is 77 high, which gives the full height of 223. The short
// height ends where the lower grid would begin, leaving room for one grid under the 22-pixel top
// strip.
constexpr int sthWidth = 363;
constexpr int sthFullHeight = 223;
constexpr int sthShortHeight = 146;
constexpr int sthUpperTop = 22;
constexpr int sthUpperHeight = 125;
constexpr int sthLowerTop = 146;
constexpr int sthLowerHeight = 77;

// Doubles inner quotes so that the text stays one literal in a filter: O'B becomes 'O''B'.
QString sthQuoted(const QString& aText)
{
    QString t = aText;
    t.replace(u'\'', u"''"_s);
    return u'\'' + t + u'\'';
}

// A field the dataset lacks reads as empty text, so packets with fewer fields can still be copied.
QString sthText(TClientDataSet& aDataSet, const QString& aField)
{
    const TField* f = aDataSet.FindField(aField);
    return f ? f->AsString() : QString();
}

bool sthHasRows(const TClientDataSet* aDataSet)
{
    return aDataSet && aDataSet->Active() && !aDataSet->IsEmpty();
}

// The QPointer turns null by itself when the owning board deletes the window, so the next request
// creates a new one instead of using a dead pointer.
QPointer<TStateHinTForm>& sthInstance()
{
    static QPointer<TStateHinTForm> instance;
    return instance;
}

// The trailing slash is required: TRoomTileStyle joins folder and file name without a separator.
QString sthProgramFolder()
{
    return stationFolder() + u'/';
}

} // namespace

// Kind 0 filters by worker and leaves out the listed head ships: Id 12 with the list 3,5 gives
// F_WORKERID = '12' and not F_HEADSHIPID in(3,5). The list goes in unquoted, so it must already be
// valid filter text. For other kinds, Rooms decides between room number and hand tag.
QString TStateHintLogic::Condition(const TStateHintRequest& aRequest)
{
    if (aRequest.Kind == 0)
        return u"F_WORKERID = "_s + sthQuoted(aRequest.Id) + u" and not F_HEADSHIPID in("_s +
               aRequest.MinisterCostHeadShipIds + u')';
    if (aRequest.Rooms)
        return u"F_ROOMSHOWID = "_s + sthQuoted(aRequest.Id);
    return u"F_HANDBRANDSHOWID = "_s + sthQuoted(aRequest.Id);
}

// Rebuilds the table from nothing, so rows and fields of an earlier hint cannot linger. The start
// time is a text field because it holds just hours and minutes.
void TStateHintLogic::CreateDestine(TClientDataSet& aHint)
{
    aHint.Close();
    aHint.ClearFields();
    aHint.FieldDefs().clear();
    const auto def = [](const char16_t* aName, const char16_t* aLabel, int aSize) {
        TFieldDef d;
        d.Name = QString::fromUtf16(aName);
        d.DataType = ftWideString;
        d.Size = aSize;
        d.DisplayLabel = QString::fromUtf16(aLabel);
        return d;
    };
    for (const TFieldDef& d : {def(u"F_TelPhone", u"手机", 30), def(u"F_NAME", u"姓名", 30),
                               def(u"F_ROOMSHOWID", u"房间", 10), def(u"F_WORKERID", u"员工", 10),
                               def(u"F_STARTDATETIME", u"预约时间", 10)})
        aHint.FieldDefs().push_back(d);
    aHint.CreateDataSet();
    // The rows are for display and are not sent back, so no change log is kept for them.
    aHint.SetLogChanges(false);
}

// Keeps the rows whose key equals aId exactly. aHint must have the fields made by CreateDestine; a
// null aDestine leaves it as it is.
void TStateHintLogic::CopyDestine(TClientDataSet& aHint, const OleVariant& aDestine, int aKind,
                                  const QString& aId)
{
    if (aDestine.isNull())
        return;
    TClientDataSet source;
    source.SetData(aDestine);
    source.Open();
    const QString key = aKind == 0 ? u"F_WORKERID"_s : u"F_ROOMSHOWID"_s;
    for (source.First(); !source.Eof(); source.Next()) {
        if (sthText(source, key) != aId)
            continue;
        aHint.Append();
        aHint.FieldByName(u"F_TelPhone"_s)->SetAsString(sthText(source, u"F_TELEPHONE"_s));
        aHint.FieldByName(u"F_NAME"_s)->SetAsString(sthText(source, u"F_NAME"_s));
        // Rows are matched on F_WORKERID, but the column shows F_ShowWorkerID, so the hint's
        // F_WORKERID can differ from aId.
        aHint.FieldByName(u"F_WORKERID"_s)->SetAsString(sthText(source, u"F_ShowWorkerID"_s));
        aHint.FieldByName(u"F_ROOMSHOWID"_s)->SetAsString(sthText(source, u"F_ROOMSHOWID"_s));
        // A missing or null start leaves the cell unset instead of formatting an empty date.
        const TField* start = source.FindField(u"F_STARTDATETIME"_s);
        if (start && !start->IsNull())
            aHint.FieldByName(u"F_STARTDATETIME"_s)
                ->SetAsString(start->AsDateTime().toDateTime().toString(u"HH:mm"_s));
        aHint.Post();
    }
}

// Either dataset pointer may be null, and that part is then skipped. Returns true when at least
// one of the two ends up with rows.
bool TStateHintLogic::Prepare(const TStateHintRequest& aRequest)
{
    QString from, to, date;
    GetWorkerQueueBusinessDay(from, to, date);
    if (aRequest.Destine) {
        CreateDestine(*aRequest.Destine);
        OleVariant reservations;
        TDestineRuleClient proxy;
        if (aRequest.Kind == 0) {
            reservations =
                proxy.GetWorkerDestineInfoByDate(from, to, aRequest.Id, aRequest.ShopId);
        } else if (aRequest.Rooms) {
            // The server is asked by room id, while CopyDestine compares the shown number. If the
            // lookup finds no id, the shown number is sent instead.
            const QString room = GetRoomIDByShowID(aRequest.Id);
            reservations = proxy.GetRoomDestineInfoByDate(
                from, to, room.isEmpty() ? aRequest.Id : room, aRequest.ShopId);
        }
        CopyDestine(*aRequest.Destine, reservations, aRequest.Kind, aRequest.Id);
    }
    if (aRequest.HintLines) {
        TClientDataSet& hint = *aRequest.HintLines;
        hint.Close();
        if (aRequest.Lines && aRequest.Lines->Active()) {
            // The filter goes on a dataset of its own, filled from the board's data, so the
            // board's own line list keeps its filter and position.
            hint.SetData(aRequest.Lines->Data());
            hint.Open();
            hint.SetFilter(Condition(aRequest));
            hint.SetFiltered(true);
        }
    }
    return sthHasRows(aRequest.HintLines) || sthHasRows(aRequest.Destine);
}

// Flips the window to the other side of the mouse, each axis by itself. With the mouse at x 1800,
// a width of 363 and a right edge of 1919, 2163 is too far, so the window starts at 1437.
QPoint TStateHintLogic::Place(const QPoint& aMouse, const QSize& aSize, const QRect& aBoard)
{
    QPoint p = aMouse;
    if (p.x() + aSize.width() > aBoard.right())
        p.rx() -= aSize.width();
    if (p.y() + aSize.height() > aBoard.bottom())
        p.ry() -= aSize.height();
    return p;
}

void TStateHintLogic::StoreDontShow(const QString& aProgramFolder, bool aDontShow)
{
    // save writes the whole style, so the stored one is loaded first. Saving a fresh style would
    // reset the station's other settings.
    TRoomTileStyle style = TRoomTileStyle::load(aProgramFolder);
    style.stateHintForm = !aDontShow;
    style.save(aProgramFolder);
}

TStateHinTForm::TStateHinTForm(int aStateType, QWidget* aOwner)
    : QWidget(aOwner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      FStateType(aStateType)
{
    setObjectName(u"StateHinTForm"_s);
    setWindowTitle(u"员工上钟信息"_s);
    setFixedSize(sthWidth, sthFullHeight);
    // A constant opacity of 215 out of 255.
    setWindowOpacity(215.0 / 255.0);
    setAutoFillBackground(true);
    QPalette pal = palette();
    QLinearGradient gradient(0, 0, sthWidth, 0);
    gradient.setColorAt(0, pal.color(QPalette::Active, QPalette::Highlight));
    gradient.setColorAt(1, pal.color(QPalette::Active, QPalette::Highlight).lighter(160));
    pal.setBrush(QPalette::Window, QBrush(gradient));
    setPalette(pal);

    cbDontShow = new QCheckBox(u"不再显示本窗口"_s, this);
    cbDontShow->setObjectName(u"cbDontShow"_s);
    cbDontShow->setGeometry(4, 2, 150, 18);
    btnClose = new QPushButton(u"关闭"_s, this);
    btnClose->setObjectName(u"btnClose"_s);
    btnClose->setGeometry(sthWidth - 54, 1, 52, 20);
    // Uses clicked, which fires on user action, because showEvent sets the mark from code and must
    // not store it again.
    guardedConnect(cbDontShow, &QCheckBox::clicked, this, [this] { cbDontShowClick(); });
    guardedConnect(btnClose, &QPushButton::clicked, this, [this] { HideMe(); });
    // Both grids must exist before arrange and SetStateType, which use them without a null check.
    rebuildGrid(grdWorker1, nullptr, u"grdWorker1"_s);
    rebuildGrid(cxgrdDestine, nullptr, u"cxgrdDestine"_s);
    arrange();
    SetStateType(aStateType);
}

TStateHinTForm::~TStateHinTForm() = default;

// Replaces the grid to change its dataset, keeping place and visibility. The old grid is deleted,
// so pointers to it or its view must not be kept across a call.
void TStateHinTForm::rebuildGrid(TDataSetGrid*& aGrid, TClientDataSet* aDataSet,
                                 const QString& aName)
{
    const QRect place = aGrid ? aGrid->geometry() : QRect();
    // isHidden tells whether the grid itself was hidden; isVisible would also be false while the
    // window is not shown.
    const bool visible = aGrid ? !aGrid->isHidden() : true;
    delete aGrid;
    aGrid = new TDataSetGrid(aDataSet, this);
    aGrid->setObjectName(aName);
    aGrid->setGeometry(place);
    aGrid->setVisible(visible);
    QTableView* view = aGrid->view();
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    // Keys arrive at the view and mouse events at its viewport, so eventFilter has to watch both.
    view->installEventFilter(this);
    view->viewport()->installEventFilter(this);
}

// A null dataset leaves the present binding alone; HideMe is what removes it.
void TStateHinTForm::SetClient(TClientDataSet* aDataSet)
{
    if (!aDataSet)
        return;
    m_client = aDataSet;
    rebuildGrid(grdWorker1, aDataSet, u"grdWorker1"_s);
    TDataSetModel* m = grdWorker1->model();
    QList<TGridColumn> columns;
    // The lines arrive as a packet without labels: a field that has none gets the caption
    // of the board's line list.
    for (const auto& [name, caption] :
         {std::pair{u"F_ROOMSHOWID"_s, u"房间"_s}, std::pair{u"F_HANDBRANDSHOWID"_s, u"手牌"_s},
          std::pair{u"F_NAME"_s, u"项目"_s}, std::pair{u"F_STARTDATETIME"_s, u"开始时间"_s},
          std::pair{u"F_WORKERCOSTTIMES"_s, u"剩余时长"_s}, std::pair{u"F_ISNAMED"_s, u"指定"_s}}) {
        const TField* f = aDataSet->FindField(name);
        // A label equal to the field name, whatever its case, counts as no label.
        const QString label = f ? f->DisplayLabel() : QString();
        columns.append({name, label.isEmpty() || label.compare(name, Qt::CaseInsensitive) == 0
                                  ? caption
                                  : label});
    }
    m->setColumns(columns);
    const int widths[] = {64, 50, 58, 64, 64, 36};
    for (int i = 0; i < 6; ++i)
        grdWorker1->view()->setColumnWidth(i, widths[i]);
    // Gives the arrow keys a row to start from.
    if (grdWorker1->view()->model()->rowCount() > 0)
        grdWorker1->view()->selectRow(0);
}

void TStateHinTForm::SetDestine(TClientDataSet* aDataSet)
{
    if (!aDataSet)
        return;
    m_destine = aDataSet;
    rebuildGrid(cxgrdDestine, aDataSet, u"cxgrdDestine"_s);
    cxgrdDestine->model()->setColumns({{u"F_TelPhone"_s, u"手机"_s},
                                       {u"F_NAME"_s, u"姓名"_s},
                                       {u"F_ROOMSHOWID"_s, u"房间"_s},
                                       {u"F_WORKERID"_s, u"员工"_s},
                                       {u"F_STARTDATETIME"_s, u"预约时间"_s}});
    const int widths[] = {110, 58, 64, 64, 50};
    for (int i = 0; i < 5; ++i)
        cxgrdDestine->view()->setColumnWidth(i, widths[i]);
}

void TStateHinTForm::SetStateType(int aStateType)
{
    FStateType = aStateType;
    if (aStateType == 0)
        grdWorker1->setVisible(true);
}

// Drops both pointers and replaces both grids with unbound ones, so a hidden window no longer
// reads the caller's datasets.
void TStateHinTForm::HideMe()
{
    m_client = nullptr;
    m_destine = nullptr;
    rebuildGrid(grdWorker1, nullptr, u"grdWorker1"_s);
    rebuildGrid(cxgrdDestine, nullptr, u"cxgrdDestine"_s);
    hide();
}

// Starts from both grids shown and then narrows down. Lines alone use the short window, where the
// lower grid falls outside. Without lines the reservations move up into the upper place. With
// both, the window takes its full height.
void TStateHinTForm::arrange()
{
    grdWorker1->setGeometry(0, sthUpperTop, sthWidth, sthUpperHeight);
    grdWorker1->setVisible(true);
    cxgrdDestine->setGeometry(0, sthLowerTop, sthWidth, sthLowerHeight);
    cxgrdDestine->setVisible(true);
    const bool lines = sthHasRows(m_client);
    const bool destine = sthHasRows(m_destine);
    if (lines && !destine) {
        setFixedSize(sthWidth, sthShortHeight);
    } else if (!lines) {
        setFixedSize(sthWidth, sthShortHeight);
        cxgrdDestine->setGeometry(0, sthUpperTop, sthWidth, sthUpperHeight);
        grdWorker1->setVisible(false);
    } else {
        setFixedSize(sthWidth, sthFullHeight);
    }
}

void TStateHinTForm::showEvent(QShowEvent* aEvent)
{
    // Without a callback, hints count as switched on and the box is left unticked.
    const bool showing = IsShowStateHintForm ? IsShowStateHintForm() : true;
    cbDontShow->setChecked(!showing);
    arrange();
    QWidget::showEvent(aEvent);
}

void TStateHinTForm::cbDontShowClick()
{
    TStateHintLogic::StoreDontShow(sthProgramFolder(), cbDontShow->isChecked());
    // The choice is stored either way, but the board is told just when the box is ticked.
    if (cbDontShow->isChecked() && StopShowingHints)
        StopShowingHints();
}

void TStateHinTForm::keyPressEvent(QKeyEvent* aEvent)
{
    // The arrows move the selection in the line grid, whichever grid has the focus. The clamp
    // stops at the ends: with 3 rows, Down on row 2 stays on row 2.
    if (aEvent->key() == Qt::Key_Up || aEvent->key() == Qt::Key_Down) {
        QTableView* view = grdWorker1->view();
        const int rows = view->model()->rowCount();
        if (rows > 0) {
            const int current = view->currentIndex().isValid() ? view->currentIndex().row() : 0;
            const int next = std::clamp(current + (aEvent->key() == Qt::Key_Up ? -1 : 1), 0,
                                        rows - 1);
            view->setCurrentIndex(view->model()->index(next, 0));
        }
        aEvent->accept();
        return;
    }
    QWidget::keyPressEvent(aEvent);
}

void TStateHinTForm::mousePressEvent(QMouseEvent* aEvent)
{
    if (aEvent->button() == Qt::RightButton) {
        HideMe();
        return;
    }
    // The window has no title bar, so it is dragged by its surface. The offset from the corner
    // keeps the grabbed point under the mouse in mouseMoveEvent.
    if (aEvent->button() == Qt::LeftButton)
        m_dragOffset = aEvent->globalPosition().toPoint() - frameGeometry().topLeft();
    QWidget::mousePressEvent(aEvent);
}

void TStateHinTForm::mouseMoveEvent(QMouseEvent* aEvent)
{
    if (aEvent->buttons() & Qt::LeftButton) {
        move(aEvent->globalPosition().toPoint() - m_dragOffset);
        return;
    }
    QWidget::mouseMoveEvent(aEvent);
}

void TStateHinTForm::mouseDoubleClickEvent(QMouseEvent*)
{
    // A double click only hides: the grids stay bound.
    hide();
}

void TStateHinTForm::changeEvent(QEvent* aEvent)
{
    // Switching to another window dismisses the hint. The visibility test skips activation changes
    // that arrive while it is already hidden.
    if (aEvent->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow())
        HideMe();
    QWidget::changeEvent(aEvent);
}

void TStateHinTForm::closeEvent(QCloseEvent* aEvent)
{
    // Only the board frees the window.
    aEvent->ignore();
    hide();
}

bool TStateHinTForm::eventFilter(QObject* aObject, QEvent* aEvent)
{
    // The grids hand the window's mouse and keys on.
    switch (aEvent->type()) {
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(aEvent);
        if (e->button() == Qt::RightButton) {
            HideMe();
            return true;
        }
        // Other buttons pass through, so a left click still selects a row.
        break;
    }
    case QEvent::MouseButtonDblClick:
        hide();
        return true;
    case QEvent::KeyPress: {
        auto* e = static_cast<QKeyEvent*>(aEvent);
        // Sent to the window's own handler before the focused grid can use them; other keys stay
        // with the grid.
        if (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down) {
            keyPressEvent(e);
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(aObject, aEvent);
}

// Both arguments matter just when the window is created; an existing one is returned unchanged, so
// callers set the type themselves.
TStateHinTForm* StateHinTForm(QWidget* aBoard, int aStateType)
{
    QPointer<TStateHinTForm>& w = sthInstance();
    if (!w)
        w = new TStateHinTForm(aStateType, aBoard);
    return w;
}

// Null when the window was not created yet or has been deleted; unlike StateHinTForm it creates
// nothing.
TStateHinTForm* ExistingStateHinTForm()
{
    return sthInstance();
}

void HideStateHinTForm()
{
    if (TStateHinTForm* w = sthInstance())
        w->HideMe();
}

void ShowBoardStateHint(QWidget* aBoard, const TStateHintRequest& aRequest, const QPoint& aMouse,
                        std::function<bool()> aIsShowing, std::function<void()> aStopShowing)
{
    if (!TStateHintLogic::Prepare(aRequest)) {
        HideStateHinTForm();
        return;
    }
    TStateHinTForm* w = StateHinTForm(aBoard, aRequest.Kind);
    // Both callbacks must be in place before show, because showEvent asks IsShowStateHintForm for
    // the check mark.
    w->IsShowStateHintForm = std::move(aIsShowing);
    w->StopShowingHints = std::move(aStopShowing);
    w->SetStateType(aRequest.Kind);
    // Without a board, a square of 1048576 pixels stands in, so the window is not flipped at
    // ordinary screen positions.
    const QRect board = aBoard ? QRect(aBoard->mapToGlobal(QPoint(0, 0)), aBoard->size())
                               : QRect(QPoint(0, 0), QSize(1 << 20, 1 << 20));
    const bool lines = sthHasRows(aRequest.HintLines);
    // The rows decide the height; the place is worked out for the height it will have.
    const bool destine = sthHasRows(aRequest.Destine);
    const QSize size(sthWidth, lines && destine ? sthFullHeight : sthShortHeight);
    w->move(TStateHintLogic::Place(aMouse, size, board));
    if (aRequest.Kind == 0 || lines)
        w->SetClient(aRequest.HintLines);
    if (destine)
        w->SetDestine(aRequest.Destine);
    // A visible window gets no new showEvent from show, so it is hidden first to have the box and
    // layout worked out for the new rows.
    if (w->isVisible())
        w->hide();
    w->show();
    w->raise();
}

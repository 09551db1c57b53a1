/*
 * Polls the shop's checkout requests and keeps a small tool window on screen while there are any.
 * Each tick refills the dataset from the server, refreshes the grid and then shows or hides the
 * window by whether rows exist. A double click hands the row's bill number to the classic cashier;
 * the menu deletes a row locally and sends the change to the server. Polling and deleting both
 * stop the timer while they work, so a poll cannot replace the rows in the middle of a deletion.
 */
#include "AwokeCheckoutFrm.h"

#include "AppInfo.h"
#include "CheckoutGateway.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "SharedLookups.h"
#include "WorkerQueueQueryWidgets.h"
#include "dataset/ClientDataSet.h"
#include "grid/DataSetGrid.h"
#include "proxies/AwokeCheckoutRuleClient.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
namespace W = WorkerQueueQueryWidgets;

namespace {

const QString kAwokeGridIni = u"GridIni\\AwokeCheckoutToCash.Ini"_s;

// Starts the timer again when the tick or the deletion ends, whatever happened.
struct TAwokeRestart
{
    // Starting again begins a full interval, so the next poll comes PollMs after the work ended,
    // however long it took.
    QTimer* timer;
    ~TAwokeRestart() { timer->start(); }
};

} // namespace

TAwokeCheckoutForm::TAwokeCheckoutForm(QWidget* parent)
    : TBaseForm(parent), cdsAwokeCheckout(std::make_unique<TClientDataSet>())
{
    setObjectName(u"AwokeCheckoutForm"_s);
    setWindowTitle(u"房间内申请结帐提醒    双击某条记录买单"_s);
    setWindowFlag(Qt::Tool);
    setModal(false);
    resize(750, 240);

    grdAwokeCheckout = new TDataSetGrid(cdsAwokeCheckout.get(), this);
    grdAwokeCheckout->setObjectName(u"grdAwokeCheckout"_s);
    // The order matters: pmmiCancelRecordClick reads the request's number from column 0, and the
    // shop column is hidden below by its index 7.
    grdAwokeCheckout->model()->setColumns({{u"F_ID"_s, u"编号"_s},
                                           {u"F_Datetime"_s, u"时间"_s},
                                           {u"F_WorkerID"_s, u"申请职员"_s},
                                           {u"F_RoomID"_s, u"房间"_s},
                                           {u"F_ReceiveID"_s, u"接待单"_s},
                                           {u"F_ClientID"_s, u"会员"_s},
                                           {u"F_Remark"_s, u"备注"_s},
                                           {u"F_ShopID"_s, u"店号"_s}});
    grdAwokeCheckout->view()->setColumnHidden(7, true);
    // Seven widths for eight columns; the hidden last one needs none.
    const QList<int> widths = {60, 170, 70, 60, 90, 80, 160};
    for (int c = 0; c < widths.size(); ++c)
        grdAwokeCheckout->view()->setColumnWidth(c, widths.at(c));
    grdAwokeCheckout->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdAwokeCheckout->view()->verticalHeader()->setVisible(true);
    lblEmpty = new QLabel(u"<暂无数据>"_s, grdAwokeCheckout->view()->viewport());
    lblEmpty->setObjectName(u"lblEmpty"_s);
    // The label lies on the viewport, so clicks have to pass through it to the grid.
    lblEmpty->setAttribute(Qt::WA_TransparentForMouseEvents);
    lblEmpty->setStyleSheet(u"color: gray"_s);
    lblEmpty->move(12, 12);
    lblEmpty->adjustSize();
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(2, 2, 2, 2);
    box->addWidget(grdAwokeCheckout);

    pmMain = new QMenu(this);
    QAction* cancel = pmMain->addAction(u"取消记录"_s);
    cancel->setObjectName(u"pmmiCancelRecord"_s);
    guardedConnect(cancel, &QAction::triggered, this,
                   &TAwokeCheckoutForm::pmmiCancelRecordClick);
    grdAwokeCheckout->setPopupMenu(pmMain);
    guardedConnect(grdAwokeCheckout->view(), &QTableView::doubleClicked, this,
                   [this](const QModelIndex&) { grdAwokeCheckoutDblClick(); });

    // Comes after the default widths, so a saved layout wins over them.
    W::RestoreGridLayout(*grdAwokeCheckout, kAwokeGridIni);
    placeBottomRight();

    // Set up last, when the dataset, grid and label that a tick uses exist.
    tmrMain = new QTimer(this);
    tmrMain->setInterval(PollMs);
    guardedConnect(tmrMain, &QTimer::timeout, this, &TAwokeCheckoutForm::tmrMainTimer);
    tmrMain->start();
}

// The grid is still alive in this body; the base class deletes the child widgets only afterwards.
TAwokeCheckoutForm::~TAwokeCheckoutForm()
{
    W::SaveGridLayout(*grdAwokeCheckout, kAwokeGridIni);
}

void TAwokeCheckoutForm::showEvent(QShowEvent* event)
{
    TBaseForm::showEvent(event);
    // Its frame is known once shown.
    placeBottomRight();
}

void TAwokeCheckoutForm::placeBottomRight()
{
    // The available area leaves out the task bar wherever it stands, so the window sits in
    // the free corner also with a bar at a side or at the top.
    QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary)
        return;
    // QRect::right() is the last pixel inside, hence the + 1. With an area of 0 to 1919 and a
    // frame 760 wide, x is 1919 + 1 - 760 = 1160 and the window ends flush with the edge.
    const QRect free = primary->availableGeometry();
    move(free.right() + 1 - frameGeometry().width(), free.bottom() + 1 - frameGeometry().height());
}

void TAwokeCheckoutForm::loadRequests(const OleVariant& aPacket)
{
    // Controls stay detached while the rows are swapped, and the guard attaches them again even if
    // SetData raises.
    cdsAwokeCheckout->DisableControls();
    struct Enable
    {
        TClientDataSet* ds;
        ~Enable() { ds->EnableControls(); }
    } enable{cdsAwokeCheckout.get()};
    cdsAwokeCheckout->Close();
    cdsAwokeCheckout->SetData(aPacket);
    cdsAwokeCheckout->Open();
    if (TField* room = cdsAwokeCheckout->FindField(u"F_RoomID"))
        room->OnGetText = [](TField& f, QString& text, bool) {
            // A room without a display number shows its id. The field's value is the id in either
            // case.
            const QString shown = GetRoomShowIDByID(f.AsString());
            text = shown.isEmpty() ? f.AsString() : shown;
        };
}

void TAwokeCheckoutForm::showOrHide()
{
    // A closed dataset counts as empty. A window already visible is not shown again, so it stays
    // where the user dragged it.
    const bool rows = cdsAwokeCheckout->Active() && !cdsAwokeCheckout->IsEmpty();
    lblEmpty->setVisible(!rows);
    if (!rows)
        hide();
    else if (!isVisible())
        show();
}

void TAwokeCheckoutForm::tmrMainTimer()
{
    tmrMain->stop();
    // Restarts the timer also when the request raises; otherwise one network failure would end the
    // polling.
    TAwokeRestart restart{tmrMain};
    loadRequests(TAwokeCheckoutRuleClient().GetAwokeData(gShopID));
    grdAwokeCheckout->model()->refresh();
    showOrHide();
}

void TAwokeCheckoutForm::grdAwokeCheckoutDblClick()
{
    if (!cdsAwokeCheckout->Active() || cdsAwokeCheckout->IsEmpty())
        return;
    // Without a selection the first row is taken; the check above makes sure there is one.
    const QList<int> rows = grdAwokeCheckout->selectedRows();
    TDataSetModel* model = grdAwokeCheckout->model();
    const QString receive =
        model->cellText(rows.isEmpty() ? 0 : rows.first(), model->columnOf(u"F_ReceiveID"_s));
    IClassicCashierBill* cash = TClassicCashierGateway::BillWindow();
    if (!cash)
        return;
    cash->OpenBill(receive, false);
    TClassicCashierGateway::Show(*cash);
}

void TAwokeCheckoutForm::pmmiCancelRecordClick()
{
    tmrMain->stop();
    TAwokeRestart restart{tmrMain};
    if (!cdsAwokeCheckout->Active() || cdsAwokeCheckout->IsEmpty())
        return;
    const QList<int> rows = grdAwokeCheckout->selectedRows();
    const QString id = grdAwokeCheckout->model()->cellText(rows.isEmpty() ? 0 : rows.first(), 0);
    // The dataset's current record need not be the grid's selected row, so the request is found by
    // its number before Delete.
    if (!cdsAwokeCheckout->Locate(u"F_ID"_s, OleVariant(id)))
        return;
    cdsAwokeCheckout->Delete();
    // Delete only writes to the local change log; Delta carries that log to the server.
    if (cdsAwokeCheckout->ChangeCount() > 0) {
        // Starts as a failure, so a call that leaves the count unset is not taken for success.
        int errors = -1;
        QString message;
        TAwokeCheckoutRuleClient().Save(cdsAwokeCheckout->Delta(), errors, message);
        if (errors != 0) {
            // The row would only come back at the next poll: say why it stays.
            cdsAwokeCheckout->CancelUpdates();
            grdAwokeCheckout->model()->refresh();
            MsgBox(u"取消记录失败: "_s + message, MB::ICONINFORMATION);
            return;
        }
        // Accepts the deletion locally; left in the log, it would still count as a pending change.
        cdsAwokeCheckout->MergeChangeLog();
    }
    grdAwokeCheckout->model()->refresh();
    // Deleting the last request hides the window at once instead of at the next poll.
    showOrHide();
}

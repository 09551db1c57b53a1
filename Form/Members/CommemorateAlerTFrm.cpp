/*
 * Lists reminders for a date range in a grid and keeps a queue of greetings beside it. The
 * constructor builds the widgets, presets the range and runs the first search; later searches
 * replace the whole dataset behind the grid. A double click or the grid's menu copies the current
 * row's name, message and number into three parallel lists, which sending reads and removal
 * shortens together. The queue holds copies, so a new search leaves it as it is. The column layout
 * is restored when the form is built and stored when it closes.
 */
#include "CommemorateAlerTFrm.h"

#include "ReminderLogic.h"
#include "ReminderWindowParts.h"

#include "DateTime.h"
#include "Exception.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "WorkerQueueQueryWidgets.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QCloseEvent>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace commemorate_alert_frm {
namespace {

const QString kCommemorateLayout = u"GridIni/CommemorateAlertGrid.ini"_s;

} // namespace
} // namespace commemorate_alert_frm

using namespace commemorate_alert_frm;

TCommemorateAlerTForm::TCommemorateAlerTForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"CommemorateAlerTForm"_s);
    setWindowTitle(u"重要提醒"_s);
    setWindowFlags((windowFlags() | Qt::WindowMinimizeButtonHint) & ~Qt::WindowMaximizeButtonHint);
    dtpStartDate = ReminderWindowParts::NewDateEdit(u"dtpStartDate"_s, this);
    dtpEndDate = ReminderWindowParts::NewDateEdit(u"dtpEndDate"_s, this);
    btnSearch = new QPushButton(u"查询(&S)"_s, this);
    btnSearch->setObjectName(u"btnSearch"_s);
    btnPrint = new QPushButton(u"发送祝福(&P)"_s, this);
    btnReturn = new QPushButton(u"返回(&R)"_s, this);
    // The grid reads straight from the member dataset, so every change to that dataset has to be
    // followed by a model refresh, as the search does.
    cxgrdCommemorate = new TDataSetGrid(&cdsVCommemorate, this);
    cxgrdCommemorate->model()->setColumns({{u"F_CLIENTNAME"_s, u"会员名"_s},
                                           {u"F_NAME"_s, u"名称"_s},
                                           {u"F_DATE"_s, u"提醒日期"_s},
                                           {u"F_TELEPHONE"_s, u"手机号码"_s},
                                           {u"F_MESSAGE"_s, u"消息"_s},
                                           {u"F_REMARK"_s, u"备注"_s}});
    cxgrdCommemorate->model()->setFooters({{u"F_CLIENTNAME"_s, TGridFooter::Count, u"合计:0"_s}});
    cxgrdCommemorate->view()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    cxgrdCommemorate->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);

    // The send panel "祝福选项": the queued members; their greetings and numbers beside.
    pnlSend = new QGroupBox(u"祝福选项"_s, this);
    auto* send = new QVBoxLayout(pnlSend);
    send->addWidget(new QLabel(u"已选会员"_s, pnlSend));
    lstPart = new QListWidget(pnlSend);
    send->addWidget(lstPart, 1);
    auto* sendButtons = new QHBoxLayout;
    auto* btnSend = new QPushButton(u"发送"_s, pnlSend);
    auto* btnRemove = new QPushButton(u"删除"_s, pnlSend);
    auto* btnCancel = new QPushButton(u"取消"_s, pnlSend);
    for (QPushButton* b : {btnSend, btnRemove, btnCancel}) {
        // In a dialog, Enter would otherwise press an auto-default button, and here that could
        // send or empty the queue.
        b->setAutoDefault(false);
        sendButtons->addWidget(b);
    }
    send->addLayout(sendButtons);
    pnlSend->setFixedWidth(240);
    pnlSend->hide();

    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(u"开始日期"_s, this));
    bar->addWidget(dtpStartDate);
    bar->addWidget(new QLabel(u"结束日期"_s, this));
    bar->addWidget(dtpEndDate);
    for (QPushButton* b : {btnSearch, btnPrint, btnReturn}) {
        b->setAutoDefault(false);
        bar->addWidget(b);
    }
    bar->addStretch(1);
    auto* body = new QHBoxLayout;
    body->addWidget(cxgrdCommemorate, 1);
    body->addWidget(pnlSend);
    auto* whole = new QVBoxLayout(this);
    whole->addLayout(bar);
    whole->addLayout(body, 1);

    auto* menu = new QMenu(this);
    menu->addAction(u"添加到发送队列"_s, this, [this] { QueueCurrent(); });
    cxgrdCommemorate->setPopupMenu(menu);
    connect(cxgrdCommemorate->view(), &QTableView::doubleClicked, this, [this] { QueueCurrent(); });
    connect(btnSearch, &QPushButton::clicked, this, &TCommemorateAlerTForm::btnSearchClick);
    // Opens the panel without queueing anything; nothing is sent until the panel's own send button
    // is pressed.
    connect(btnPrint, &QPushButton::clicked, pnlSend, &QWidget::show);
    connect(btnReturn, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnSend, &QPushButton::clicked, this, &TCommemorateAlerTForm::SendQueued);
    connect(btnRemove, &QPushButton::clicked, this, &TCommemorateAlerTForm::RemoveSelected);
    connect(btnCancel, &QPushButton::clicked, this, &TCommemorateAlerTForm::CancelQueue);

    resize(900, 560);
    const QDate today = Clock::currentDate();
    dtpStartDate->setDate(today);
    // The range ends the configured number of days after today: with 7 days and today 28 March, it
    // runs from 28 March to 4 April.
    dtpEndDate->setDate(today.addDays(gShopWorkerQueueParameter.RizivClientCommemorateDay));
    WorkerQueueQueryWidgets::RestoreGridLayout(*cxgrdCommemorate, kCommemorateLayout);
    // Runs last because it reads both date boxes and resizes the grid's columns; any failure is
    // shown inside the call, so the form still opens.
    btnSearchClick();
}

TCommemorateAlerTForm::~TCommemorateAlerTForm() = default;

void TCommemorateAlerTForm::closeEvent(QCloseEvent* aEvent)
{
    // The base class decides first whether the window may close; the layout is saved only if the
    // event is still accepted afterwards.
    TBaseForm::closeEvent(aEvent);
    if (aEvent->isAccepted())
        WorkerQueueQueryWidgets::SaveGridLayout(*cxgrdCommemorate, kCommemorateLayout);
}

void TCommemorateAlerTForm::btnSearchClick()
{
    try {
        // Emptying the dataset and refreshing before the query means that a failed query leaves an
        // empty grid, not rows from the previous range.
        cdsVCommemorate.Close();
        cxgrdCommemorate->model()->refresh();
        cdsVCommemorate.SetData(
            TReminderLogic::Commemorates(dtpStartDate->date(), dtpEndDate->date()));
        cxgrdCommemorate->model()->refresh();
        WorkerQueueQueryWidgets::WidenColumnsToContents(*cxgrdCommemorate);
    } catch (const std::exception& e) {
        MsgBox(exceptionMessage(e), MB::ICONERROR);
    }
}

bool TCommemorateAlerTForm::QueueCurrent()
{
    const int row = cxgrdCommemorate->view()->currentIndex().row();
    // Without a current cell the view answers row -1, and there is nothing to queue.
    if (row < 0)
        return false;
    TDataSetModel* model = cxgrdCommemorate->model();
    auto cell = [&](const QString& aField) {
        return model->cellText(row, model->columnOf(aField));
    };
    const QString name = cell(u"F_CLIENTNAME"_s);
    // The displayed name is the key of the queue: a row whose name is already listed is refused,
    // even when its message or date differs.
    for (int i = 0; i < lstPart->count(); ++i)
        if (lstPart->item(i)->text() == name) {
            MsgBox(u"对不起,同一个会员不能同时发送多条不同的信息！"_s, MB::ICONINFORMATION);
            return false;
        }
    pnlSend->show();
    // The three lists grow together; entry i of each belongs to the same member, and sending and
    // removing rely on that.
    lstPart->addItem(name);
    lstNote << cell(u"F_MESSAGE"_s);
    lstPhone << cell(u"F_TELEPHONE"_s);
    return true;
}

void TCommemorateAlerTForm::SendQueued()
{
    for (int i = 0; i < lstPart->count(); ++i)
        if (!lstPhone.value(i).trimmed().isEmpty())
            TReminderLogic::SmsSender()(lstPhone.value(i), lstNote.value(i), 1);
}

void TCommemorateAlerTForm::RemoveSelected()
{
    const int i = lstPart->currentRow();
    if (i < 0 || i >= lstPart->count())
        return;
    // takeItem hands the item over to the caller, so it has to be deleted here. The same index
    // then leaves both string lists: removing entry 1 of three moves entry 2 to 1 in all of them.
    delete lstPart->takeItem(i);
    lstNote.removeAt(i);
    lstPhone.removeAt(i);
}

void TCommemorateAlerTForm::CancelQueue()
{
    lstPart->clear();
    lstNote.clear();
    lstPhone.clear();
    pnlSend->hide();
}

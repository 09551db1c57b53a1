/*
 * Lists the members whose cards end between two dates and hands their mobile numbers to the SMS
 * sender. The constructor puts the grid over cdsVClient, sets the dates and searches at once, so
 * the window opens filled. btnSearchClick wraps Search and shows its exceptions in a message box,
 * while a direct caller of Search gets the exception itself. The grid's layout is restored at
 * construction and saved when a close is accepted.
 */
#include "ClientMatureFrm.h"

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
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace client_mature_frm {
namespace {

const QString kMatureLayout = u"GridIni/ClientMature.ini"_s;

} // namespace
} // namespace client_mature_frm

using namespace client_mature_frm;

TClientMatureForm::TClientMatureForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"ClientMatureForm"_s);
    setWindowTitle(u"会员到期提醒"_s);
    dtpStartDate = ReminderWindowParts::NewDateEdit(u"dtpStartDate"_s, this);
    dtpEndDate = ReminderWindowParts::NewDateEdit(u"dtpEndDate"_s, this);
    btnSearch = new QPushButton(u"查询(&S)"_s, this);
    btnSearch->setObjectName(u"btnSearch"_s);
    btnPrint = new QPushButton(u"短信(&P)"_s, this);
    btnReturn = new QPushButton(u"返回(&R)"_s, this);
    cxgrdClient = new TDataSetGrid(&cdsVClient, this);
    cxgrdClient->model()->setColumns({{u"F_ID"_s, u"卡号"_s},
                                      {u"F_NAME"_s, u"姓名"_s},
                                      {u"F_ENDDATE"_s, u"到期日期"_s},
                                      {u"F_MOVETEL"_s, u"手机号码"_s},
                                      {u"F_REBATE"_s, u"实际折扣"_s},
                                      {u"F_CANCOSTMONEY"_s, u"余额"_s}});
    cxgrdClient->model()->setFooters({{u"F_ID"_s, TGridFooter::Count, u"合计:0"_s}});
    cxgrdClient->view()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    cxgrdClient->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(u"开始日期"_s, this));
    bar->addWidget(dtpStartDate);
    bar->addWidget(new QLabel(u"结束日期"_s, this));
    bar->addWidget(dtpEndDate);
    for (QPushButton* b : {btnSearch, btnPrint, btnReturn}) {
        // Keeps Enter in a date field from pressing one of these buttons, as a dialog would do
        // with auto-default ones.
        b->setAutoDefault(false);
        bar->addWidget(b);
    }
    bar->addStretch(1);
    auto* whole = new QVBoxLayout(this);
    whole->addLayout(bar);
    whole->addWidget(cxgrdClient, 1);
    connect(btnSearch, &QPushButton::clicked, this, &TClientMatureForm::btnSearchClick);
    connect(btnPrint, &QPushButton::clicked, this, &TClientMatureForm::btnPrintClick);
    connect(btnReturn, &QPushButton::clicked, this, &QDialog::reject);

    resize(820, 560);
    // Comes after setColumns, since a stored layout needs the columns to be there.
    WorkerQueueQueryWidgets::RestoreGridLayout(*cxgrdClient, kMatureLayout);
    const QDate today = Clock::currentDate();
    dtpStartDate->setDate(today);
    // With 7 as the setting and 1 March as today, the end date becomes 8 March. Both dates must be
    // set before the search below, which reads them from the edits.
    dtpEndDate->setDate(today.addDays(gShopWorkerQueueParameter.RizivClientMature));
    btnSearchClick();
}

TClientMatureForm::~TClientMatureForm() = default;

void TClientMatureForm::closeEvent(QCloseEvent* aEvent)
{
    TBaseForm::closeEvent(aEvent);
    // The base class may refuse the close; the layout is then not written.
    if (aEvent->isAccepted())
        WorkerQueueQueryWidgets::SaveGridLayout(*cxgrdClient, kMatureLayout);
}

void TClientMatureForm::Search()
{
    // Closing and refreshing before the read keeps the grid from showing rows of the former dates
    // if Matures throws. The second refresh shows the new rows.
    cdsVClient.Close();
    cxgrdClient->model()->refresh();
    cdsVClient.SetData(TReminderLogic::Matures(dtpStartDate->date(), dtpEndDate->date()));
    cxgrdClient->model()->refresh();
    WorkerQueueQueryWidgets::WidenColumnsToContents(*cxgrdClient);
}

void TClientMatureForm::btnSearchClick()
{
    try {
        Search();
    } catch (const std::exception& e) {
        MsgBox(exceptionMessage(e), MB::ICONERROR);
    }
}

void TClientMatureForm::btnPrintClick()
{
    // Without a successful search, or with no rows found, the SMS sender is not opened.
    if (!cdsVClient.Active() || cdsVClient.IsEmpty())
        return;
    // The numbers come from the whole dataset, whatever is selected in the grid, and are joined
    // with semicolons, two of them as "A;B".
    TReminderLogic::SmsSender()(TReminderLogic::Mobiles(cdsVClient).join(u';'), QString(), 2);
}

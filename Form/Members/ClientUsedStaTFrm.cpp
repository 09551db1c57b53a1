/*
 * Runs the member statistics on a background task and shows the journal of earlier runs. A start
 * writes a journal row, reads the parameters from the controls and global settings and hands them
 * to RunStatistics; the task's messages then report a failure or the finish, and the finish
 * reloads the list. m_run marks a run as active from the start until the task has terminated, and
 * m_failed carries a failure over to the finish message.
 */
#include "ClientUsedStaTFrm.h"

#include "ClientUsedStatLogic.h"
#include "ReminderWindowParts.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "Exception.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "WorkerQueueQueryWidgets.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using CUS = TClientUsedStatLogic;

TClientUsedStaTForm::TClientUsedStaTForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"ClientUsedStaTForm"_s);
    setWindowTitle(u"会员消费统计"_s);
    dtpStartDate = ReminderWindowParts::NewDateEdit(u"dtpStartDate"_s, this);
    dtpEndDate = ReminderWindowParts::NewDateEdit(u"dtpEndDate"_s, this);
    cxlcbShopId = new QComboBox(this);
    cxlcbShopId->setObjectName(u"cxlcbShopId"_s);
    cxlcbShopId->setMinimumWidth(160);
    bbtnStart = new QPushButton(u"开始统计(&S)"_s, this);
    bbtnStop = new QPushButton(u"暂停统计(&T)"_s, this);
    bbtnRefrush = new QPushButton(u"刷　新(&R)"_s, this);
    bbtnReturn = new QPushButton(u"返回(&R)"_s, this);
    cxgrdLog = new TDataSetGrid(&cdsDataUpdateLog, this);
    cxgrdLog->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxgrdLog->model()->setColumns({{u"F_DATETIME"_s, u"时间"_s},
                                   {u"F_USERNAME"_s, u"操作员"_s},
                                   {u"F_SHOPID"_s, u"店号"_s},
                                   {u"F_REMARK"_s, u"备注"_s}});

    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(u"开始日期"_s, this));
    bar->addWidget(dtpStartDate);
    bar->addWidget(new QLabel(u"结束日期"_s, this));
    bar->addWidget(dtpEndDate);
    bar->addWidget(new QLabel(u"店号"_s, this));
    bar->addWidget(cxlcbShopId);
    bar->addStretch(1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {bbtnStart, bbtnStop, bbtnRefrush, bbtnReturn}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    auto* whole = new QVBoxLayout(this);
    whole->addLayout(bar);
    whole->addLayout(buttons);
    whole->addWidget(cxgrdLog, 1);
    resize(900, 560);

    // The shop list is optional: without an open shop dataset the box simply gets no entries from
    // it.
    if (CdsDSSM && CdsDSSM->cdsShop && CdsDSSM->cdsShop->Active()) {
        TClientDataSet& shops = *CdsDSSM->cdsShop;
        for (shops.First(); !shops.Eof(); shops.Next()) {
            const QString id = shops.FieldByName(u"F_ID")->AsString();
            // The box shows number and name, for instance "01 Centre", but the lookup below and
            // the journal query use only the number kept as item data.
            cxlcbShopId->addItem(id + u' ' + shops.FieldByName(u"F_NAME")->AsString(), id);
        }
    }
    if (gShopID.isEmpty()) {
        cxlcbShopId->setEnabled(false);
    } else {
        const int at = cxlcbShopId->findData(gShopID);
        if (at >= 0)
            cxlcbShopId->setCurrentIndex(at);
        else
            cxlcbShopId->addItem(gShopID, gShopID);
    }
    // Going back three months keeps to valid dates: 2024-05-31 gives 2024-02-29.
    const QDate today = Clock::currentDate();
    dtpStartDate->setDate(today.addMonths(-3));
    dtpEndDate->setDate(today);

    guardedConnect(bbtnStart, &QPushButton::clicked, this, &TClientUsedStaTForm::bbtnStartClick);
    guardedConnect(bbtnStop, &QPushButton::clicked, this, &TClientUsedStaTForm::bbtnStopClick);
    guardedConnect(bbtnRefrush, &QPushButton::clicked, this,
                   &TClientUsedStaTForm::bbtnRefrushClick);
    connect(bbtnReturn, &QPushButton::clicked, this, [this] { close(); });
    // The first load comes last because it reads the dates and the shop set above.
    bbtnRefrushClick();
}

TClientUsedStaTForm::~TClientUsedStaTForm()
{
    // The window waits for its run to end, however long the server takes; it does not ask the
    // server to stop.
    if (!m_run.isNull())
        m_run.wait();
}

void TClientUsedStaTForm::bbtnStartClick()
{
    // The finish message enables the button again a little before the task terminates. A click in
    // between is turned away here, because m_run is still set.
    if (IsRunning())
        return;
    // The start row is written before the run. If saving it fails, that is only logged and the run
    // goes ahead.
    CUS::JournalStart(dtpStartDate->date(), dtpEndDate->date());
    m_failed = false;
    bbtnStart->setEnabled(false);
    // The current shop is counted, whatever the shop box shows.
    m_run = RunBaseTask(u"RunStatistics"_s,
                        CUS::TaskParams(gShopID, dtpStartDate->date(), dtpEndDate->date(),
                                        CUS::TeaTypes(gShopWorkerQueueParameter.DefaultTeaType),
                                        CUS::HeadshipIDs()),
                        &CUS::RunStatistics);
}

void TClientUsedStaTForm::bbtnStopClick()
{
    // This only asks the server to stop. The button and m_run change later, when the task's own
    // call returns and its messages arrive.
    CUS::Stop();
}

void TClientUsedStaTForm::bbtnRefrushClick()
{
    // The journal is filtered by the shop chosen in the box, while a run counts gShopID.
    cdsDataUpdateLog.SetData(CUS::Journal(dtpStartDate->date(), dtpEndDate->date(),
                                          cxlcbShopId->currentData().toString()));
    cxgrdLog->model()->refresh();
    WorkerQueueQueryWidgets::WidenColumnsToContents(*cxgrdLog, 480);
}

void TClientUsedStaTForm::OmniEventMonitorTaskMessage(const TBackgroundTask& aTask, int aId,
                                                      const QVariant& aValue)
{
    // The base class sees each message first; those of other tasks are then ignored here.
    TBaseForm::OmniEventMonitorTaskMessage(aTask, aId, aValue);
    if (aTask.name() != u"RunStatistics"_s)
        return;
    if (aId == CUS::Failure) {
        // The flag is set before the box opens, so a finish handled while the box is still showing
        // already finds it.
        m_failed = true;
        MsgBox(aValue.toString(), MB::ICONERROR);
    } else if (aId == CUS::Finish) {
        // A run that failed leaves its start row alone.
        if (!m_failed)
            CUS::JournalEnd();
        bbtnStart->setEnabled(true);
        // An error while reloading is shown here and does not leave the message handler.
        try {
            bbtnRefrushClick();
        } catch (const std::exception& e) {
            MsgBox(exceptionMessage(e), MB::ICONERROR);
        }
    }
}

void TClientUsedStaTForm::OmniEventMonitorTaskTerminated(const TBackgroundTask& aTask)
{
    // This also enables the button for a task that ended without a finish message. The run is
    // matched by its handle, and m_run is cleared before the base class is told, so IsRunning is
    // already false there.
    if (aTask == m_run) {
        bbtnStart->setEnabled(true);
        m_run = {};
    }
    TBaseForm::OmniEventMonitorTaskTerminated(aTask);
}

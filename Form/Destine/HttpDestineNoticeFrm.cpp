/*
 * Polls for waiting online reservations and shows them in a small window at the corner of the
 * screen. CheckHttpDestine sets the pace and polls at once; each tick starts a background task
 * that queries the server and posts its results back as messages. OmniEventMonitorTaskMessage
 * passes a packet to loadPacket, which fills the grid and shows or hides the window by whether
 * there are rows. FIsReLoadData is the gate between polls: it is lowered when one starts and
 * raised when that poll finishes or terminates.
 */
#include "HttpDestineNoticeFrm.h"

#include "AppInfo.h"
#include "Exception.h"
#include "GuardedConnect.h"
#include "Kiv.Logger.h"
#include "OnlineDestineLogic.h"
#include "grid/DataSetGrid.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace http_destine_notice {

// The poll task's messages.
constexpr int hdnStart = 998;
constexpr int hdnData = 996;
// Posted whether the query succeeded or not; it lets the next tick poll again.
constexpr int hdnFinish = 997;
constexpr int hdnError = 999;
const QString kTask = u"HttpDestineTimer"_s;

void logTaskMessage(const QString& aWindow, const QString& aTask, const QString& aText, int aId)
{
    TKivLogger::Log(SynLogLevel::sllError,
                    u"THttpDestineNoticeForm.OmniEventMonitor1TaskMessage FormName:%1 "
                    u"ThreadName:%2 EMsg:%3 MsgID:%4"_s.arg(aWindow, aTask, aText)
                        .arg(aId));
}

} // namespace http_destine_notice

namespace HDN = http_destine_notice;

THttpDestineNoticeForm::THttpDestineNoticeForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"HttpDestineNoticeForm"_s);
    setWindowTitle(u"线上预约提醒"_s);
    SetOriginCaption(windowTitle());
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    resize(449, 222);

    grdHttpDestine = new TDataSetGrid(&cdsHttpDestineInfo, this);
    grdHttpDestine->setObjectName(u"grdHttpDestine"_s);
    grdHttpDestine->model()->setColumns({{u"dateTime"_s, u"下单时间"_s},
                                         {u"clientID"_s, u"会员卡号"_s},
                                         {u"clientName"_s, u"会员姓名"_s},
                                         {u"moveTel"_s, u"手机"_s},
                                         {u"destineTime"_s, u"预约时间"_s},
                                         {u"amount"_s, u"数量"_s}});
    grdHttpDestine->model()->setFooters({{u"dateTime"_s, TGridFooter::Count, u"合计:0"_s}});
    grdHttpDestine->updateStrips();
    grdHttpDestine->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grdHttpDestine);

    // Just above a bottom task bar: the screen's free area is what the task bar leaves.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Worked out after the resize above, since it needs the final size. A free area of 1920 by
        // 1040 at 0,0 gives left 1920 - 449 = 1471 and top 1040 - 222 = 818. Position plus width
        // is used because QRect::right() is one less.
        const QRect free = screen->availableGeometry();
        FFormLeft = free.x() + free.width() - width();
        FFormTop = free.y() + free.height() - height();
    }

    // Set up but not started: polling begins with CheckHttpDestine.
    tmrHttpDestine = new QTimer(this);
    tmrHttpDestine->setObjectName(u"tmrHttpDestine"_s);
    tmrHttpDestine->setInterval(10 * 1000);
    guardedConnect(tmrHttpDestine, &QTimer::timeout, this, [this] { tmrHttpDestineTimer(); });
}

THttpDestineNoticeForm::~THttpDestineNoticeForm()
{
    // The task captures nothing of the form, so it does not touch the window if it is still
    // running after this.
    if (!m_poll.isNull())
        m_poll.cancel();
}

void THttpDestineNoticeForm::CheckHttpDestine(int aCallHintSec)
{
    // The lower limit of one second matters because a QTimer with interval 0 fires whenever the
    // event loop is idle. Calling the method again restarts the countdown with the new interval.
    tmrHttpDestine->setInterval(qMax(1, aCallHintSec) * 1000);
    tmrHttpDestine->start();
    tmrHttpDestineTimer();
}

void THttpDestineNoticeForm::tmrHttpDestineTimer()
{
    // A tick during a reconnect or while a poll is under way is dropped, not queued.
    if (IsReconnecting() || !FIsReLoadData)
        return;
    // The finish message can arrive before the termination, leaving the old handle here with the
    // gate already raised.
    if (!m_poll.isNull()) {
        m_poll.cancel();
        m_poll = {};
    }
    FIsReLoadData = false;
    // The shop is handed over as a parameter, so gShopID is read on this thread and not inside the
    // task.
    m_poll = OmniEventMonitor()->run(HDN::kTask, {{u"ShopID"_s, gShopID}}, [](TTaskContext& c) {
        c.post(HDN::hdnStart, u"START"_s);
        try {
            const OleVariant data =
                TOnlineDestineLogic::QueryWaiting(c.param(u"ShopID"_s).toString());
            c.post(HDN::hdnData, QVariant::fromValue(data));
        } catch (...) {
            // The next tick asks again; the list keeps its rows.
        }
        c.post(HDN::hdnFinish, u"FINISH"_s);
    });
}

void THttpDestineNoticeForm::loadPacket(const QVariant& aValue)
{
    // A value of another type is ignored and the list stays as it is.
    if (!aValue.canConvert<OleVariant>())
        return;
    // The packet is first read into a dataset of its own: if it cannot be read, the exception
    // comes before the shown list is closed.
    TClientDataSet next;
    next.SetData(aValue.value<OleVariant>());
    cdsHttpDestineInfo.Close();
    cdsHttpDestineInfo.SetData(next.Data());
    cdsHttpDestineInfo.Open();
    // The grid reads through its own cursor, which took the fields as they came.
    for (TClientDataSet* list : {&cdsHttpDestineInfo, &grdHttpDestine->model()->cursor()})
        for (const char16_t* name : {u"dateTime", u"destineTime"})
            if (TField* f = list->Active() ? list->FindField(QString::fromUtf16(name)) : nullptr)
                f->SetDisplayFormat(u"MM-dd hh:nn"_s);
    grdHttpDestine->view()->resizeColumnsToContents();
    // An empty answer hides the window, and the next one with rows brings it back through
    // showEvent.
    setVisible(!cdsHttpDestineInfo.IsEmpty());
}

void THttpDestineNoticeForm::OmniEventMonitorTaskMessage(const TBackgroundTask& aTask, int aId,
                                                         const QVariant& aValue)
{
    // Messages are told apart by task name, so those of other tasks are left alone.
    if (aTask.name() != HDN::kTask)
        return;
    try {
        if (aId == HDN::hdnData)
            loadPacket(aValue);
        else if (aId == HDN::hdnFinish)
            FIsReLoadData = true;
        else if (aId == HDN::hdnError)
            HDN::logTaskMessage(objectName(), aTask.name(), aValue.toString(), aId);
    } catch (const std::exception& e) {
        // A packet that cannot be read leaves the list as it was.
        HDN::logTaskMessage(objectName(), aTask.name(), exceptionMessage(e), aId);
    }
}

void THttpDestineNoticeForm::OmniEventMonitorTaskTerminated(const TBackgroundTask& aTask)
{
    // Compared by handle, not by name: a cancelled poll that ends late must not clear the handle
    // of its successor or raise the gate while that one runs. This also raises the gate for a poll
    // that ended without its finish message.
    if (aTask == m_poll) {
        m_poll = {};
        FIsReLoadData = true;
    }
}

void THttpDestineNoticeForm::showEvent(QShowEvent* aEvent)
{
    // Moved before the base class handles the event, and at each showing, so the window returns to
    // its corner even if it was dragged away.
    move(FFormLeft, FFormTop);
    TBaseForm::showEvent(aEvent);
}

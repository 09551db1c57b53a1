/*
 * Turns a changed server value into one restart of the program, using two timers and three pieces
 * of state. Check records the order and sets m_pending; startNotice sets m_secondsLeft, which
 * CountDown steps down to 0 before it calls the restart gateway. A non-zero m_secondsLeft marks a
 * running notice and keeps Check from starting a second one. m_restarted, set once the gateway
 * succeeds, makes both steps return at once.
 */
#include "RebootWatch.h"

#include "AppInfo.h"
#include "proxies/WorkerQueueParameterRuleClient.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

using namespace Qt::StringLiterals;

bool TProcessRestart::Restart()
{
    // The first argument is the program's own path, which startDetached already gets separately,
    // so it is left out.
    if (!QProcess::startDetached(QCoreApplication::applicationFilePath(),
                                 QCoreApplication::arguments().mid(1), QDir::currentPath()))
        return false;
    QCoreApplication::quit();
    return true;
}

TRebootWatch::TRebootWatch(const QString& aAppPath, const QString& aShopID, Hooks aHooks,
                           QObject* parent)
    : QObject(parent), m_appPath(aAppPath), m_shopID(aShopID), m_hooks(std::move(aHooks))
{
    // Both timers are created even when startTimers is false, since CountDown stops them without a
    // test.
    m_checkTimer = new QTimer(this);
    m_checkTimer->setInterval(CheckIntervalMs);
    connect(m_checkTimer, &QTimer::timeout, this, &TRebootWatch::Check);
    m_noticeTimer = new QTimer(this);
    m_noticeTimer->setInterval(1000);
    connect(m_noticeTimer, &QTimer::timeout, this, &TRebootWatch::CountDown);
    if (m_hooks.startTimers)
        m_checkTimer->start();
}

TRebootWatch::~TRebootWatch()
{
    // The notice window has no parent, so it is freed here, its label with it.
    delete m_noticeWindow;
}

QString TRebootWatch::NoticeText(int aSecondsLeft)
{
    return u"收到重启命令，程序将在%1秒后自动重启，请保存正在进行的工作。"_s.arg(aSecondsLeft);
}

bool TRebootWatch::modalOpen() const
{
    if (m_hooks.modalOpen)
        return m_hooks.modalOpen();
    return QApplication::activeModalWidget() != nullptr;
}

void TRebootWatch::Check()
{
    if (m_restarted)
        return;
    if (!m_pending && !m_shopID.isEmpty()) {
        QString value;
        try {
            value = m_hooks.readValue ? m_hooks.readValue(m_shopID)
                                      : TWorkerQueueParameterRuleClient().GetRebootValue(m_shopID);
        } catch (...) {
            return; // the server is away: asked again at the next look
        }
        TAppInfo info(m_appPath);
        if (value.isEmpty() || value == info.RebootValue())
            return;
        // Stored before restarting, so the new program sees the order as done.
        info.setRebootValue(value);
        m_pending = true;
    }
    // An order held back by a modal window is tried again at the next look, without asking the
    // server.
    if (m_pending && m_secondsLeft == 0 && !modalOpen())
        startNotice();
}

void TRebootWatch::startNotice()
{
    m_secondsLeft = NoticeSeconds;
    notice(m_secondsLeft);
    if (m_hooks.startTimers)
        m_noticeTimer->start();
}

// From 30, 29 ticks bring the count to 1; the 30th sets it to 0 and restarts, unless a modal
// window is open.
void TRebootWatch::CountDown()
{
    if (m_secondsLeft <= 0 || m_restarted)
        return;
    if (m_secondsLeft > 1)
        --m_secondsLeft;
    else if (!modalOpen()) {
        // A window opened during the notice is finished first: the restart waits at 1.
        m_secondsLeft = 0;
    }
    // A count of 0 is passed on as -1, the value that closes the notice.
    notice(m_secondsLeft > 0 ? m_secondsLeft : -1);
    if (m_secondsLeft > 0)
        return;
    m_noticeTimer->stop();
    TRestartGateway* gateway = m_hooks.restart ? m_hooks.restart : &m_processRestart;
    if (gateway->Restart()) {
        m_restarted = true;
        m_checkTimer->stop();
        m_pending = false;
    }
    // Otherwise the order stays pending and the next look shows the notice again.
}

void TRebootWatch::notice(int aSecondsLeft)
{
    if (m_hooks.notice) {
        m_hooks.notice(aSecondsLeft);
        return;
    }
    if (aSecondsLeft < 0) {
        if (m_noticeWindow)
            m_noticeWindow->hide();
        return;
    }
    if (!m_noticeWindow) {
        m_noticeWindow = new QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint);
        m_noticeWindow->setObjectName(u"RebootNotice"_s);
        m_noticeWindow->setWindowTitle(u"重启提示"_s);
        m_noticeLabel = new QLabel(m_noticeWindow);
        m_noticeLabel->setWordWrap(true);
        auto* layout = new QVBoxLayout(m_noticeWindow);
        layout->addWidget(m_noticeLabel);
        m_noticeWindow->resize(360, 100);
    }
    m_noticeLabel->setText(NoticeText(aSecondsLeft));
    // Shown again at each tick, so a notice the user closed comes back with the next second.
    m_noticeWindow->show();
    m_noticeWindow->raise();
}

/*
 * Queues text messages and passes them to an external program from one worker thread. Send appends
 * under the mutex and wakes run, which takes the front message, counts it as busy and gives it to
 * sendOne; that writes sms.txt, starts SMS.exe and waits for it. One condition variable signals
 * new work, finished work and shutdown alike. The destructor stops and joins the thread before the
 * shared State is released.
 */
#include "SmsOutbox.h"

#include "Gbk.h"
#include "Kiv.Logger.h"
#include "KivDeskRoutines.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

struct SmsOutboxMessage
{
    QString numbers;
    QString text;
    int mode = 1;
};

} // namespace

// The mutex guards queue, busy, stopping and log. folder and timeoutMs are set before the thread
// starts and stay unchanged, so sendOne reads them without the lock.
struct TSmsOutbox::State
{
    QString folder;
    int timeoutMs = 60000;
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    std::deque<SmsOutboxMessage> queue;
    int busy = 0;
    bool stopping = false;
    Log log;
    std::thread thread;

    void write(const QString& aLine)
    {
        // The callback is copied under the lock but called after its release, so it may itself
        // call Send, Pending or SetLog; the mutex is not recursive and would deadlock otherwise.
        Log l;
        {
            std::lock_guard lock(mutex);
            l = log;
        }
        if (l)
            l(aLine);
        else
            TKivLogger::Log(SynLogLevel::sllError, aLine);
    }

    void sendOne(const SmsOutboxMessage& m)
    {
        const QString file = folder + u"sms.txt"_s;
        QByteArray content;
        for (const QString& line : SmsFileLines(m.numbers, m.text))
            content += Gbk::encode(line) + "\r\n";
        // QSaveFile writes to a temporary file and puts it in place on commit, so a failed write
        // does not leave half a message under the real name.
        QSaveFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(content) != content.size() ||
            !out.commit()) {
            write(u"短信发送失败: 无法写入文件 "_s + file + u" ("_s + m.numbers + u')');
            return;
        }
        const QString sender = folder + u"SMS.exe"_s;
        if ((m.mode != 1 && m.mode != 2) || !QFileInfo(sender).isFile()) {
            if (m.mode == 1 || m.mode == 2) {
                write(u"短信发送失败: 缺少发送消息工具 ("_s + m.numbers + u')');
                // A message may hold a verification code: it does not stay on the disk.
                QFile::remove(file);
            }
            return;
        }
        QProcess tool;
        tool.setWorkingDirectory(folder);
        tool.setProcessChannelMode(QProcess::ForwardedChannels);
        tool.start(sender, m.mode == 1 ? QStringList{u"auto"_s} : QStringList{});
        if (!tool.waitForStarted(10000)) {
            write(u"短信发送失败: 发送工具无法启动 ("_s + m.numbers + u')');
            return;
        }
        if (!tool.waitForFinished(timeoutMs)) {
            tool.kill();
            // kill() does not wait for the process to end; this gives it up to five seconds to go
            // before the next message is taken.
            tool.waitForFinished(5000);
            write(u"短信发送失败: 发送工具超时 ("_s + m.numbers + u')');
            return;
        }
        // The tool has read the message; a verification code in it does not stay on the disk.
        QFile::remove(file);
    }

    void run()
    {
        for (;;) {
            SmsOutboxMessage m;
            {
                std::unique_lock lock(mutex);
                // The condition is tested before sleeping too, so a message queued before the
                // thread got here is not missed.
                changed.wait(lock, [this] { return stopping || !queue.empty(); });
                // Tested ahead of the queue, so shutdown does not start another message.
                if (stopping)
                    return;
                m = std::move(queue.front());
                queue.pop_front();
                // Raised in the same locked section as the pop; otherwise WaitIdle could see an
                // empty queue and report idle with a message still in hand.
                ++busy;
            }
            sendOne(m);
            {
                std::lock_guard lock(mutex);
                --busy;
            }
            changed.notify_all();
        }
    }
};

TSmsOutbox::TSmsOutbox(const QString& aAppPath, int aTimeoutMs) : m_state(std::make_shared<State>())
{
    QString folder = aAppPath.isEmpty() ? QCoreApplication::applicationDirPath() : aAppPath;
    if (!folder.endsWith(u'/'))
        folder += u'/';
    m_state->folder = folder;
    m_state->timeoutMs = aTimeoutMs;
    // Started last, when the settings are in place. The plain pointer is enough because the
    // destructor joins the thread while m_state still holds the State.
    m_state->thread = std::thread([s = m_state.get()] { s->run(); });
}

TSmsOutbox::~TSmsOutbox()
{
    std::deque<SmsOutboxMessage> dropped;
    {
        std::lock_guard lock(m_state->mutex);
        m_state->stopping = true;
        dropped.swap(m_state->queue);
    }
    m_state->changed.notify_all();
    if (m_state->thread.joinable())
        m_state->thread.join();
    // Logged after the join and outside the lock, since write takes the mutex itself.
    for (const SmsOutboxMessage& m : dropped)
        m_state->write(u"短信未发送: 程序退出 ("_s + m.numbers + u')');
}

TSmsOutbox& TSmsOutbox::Instance()
{
    static TSmsOutbox outbox;
    return outbox;
}

void TSmsOutbox::Send(const QString& aNumbers, const QString& aText, int aMode)
{
    {
        std::lock_guard lock(m_state->mutex);
        if (m_state->stopping)
            return;
        m_state->queue.push_back({aNumbers, aText, aMode});
    }
    // The worker and WaitIdle callers sleep on the same variable, so waking just one could pick a
    // WaitIdle caller and leave the message lying.
    m_state->changed.notify_all();
}

int TSmsOutbox::Pending() const
{
    std::lock_guard lock(m_state->mutex);
    return int(m_state->queue.size()) + m_state->busy;
}

bool TSmsOutbox::WaitIdle(int aMs) const
{
    std::unique_lock lock(m_state->mutex);
    return m_state->changed.wait_for(lock, std::chrono::milliseconds(aMs), [this] {
        return m_state->queue.empty() && m_state->busy == 0;
    });
}

void TSmsOutbox::SetLog(Log aLog)
{
    std::lock_guard lock(m_state->mutex);
    m_state->log = std::move(aLog);
}

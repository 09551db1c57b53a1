#pragma once

#include <QString>

#include <functional>
#include <memory>

// Hands SMS messages to the sending tool beside the program one at a time. The tool reads
// "sms.txt" whenever it gets round to it, so a second message written before the first
// tool run has ended would replace the first unread. The outbox writes the next file only
// after the tool started for the previous one has exited (at most aTimeoutMs, then that
// message is logged as failed and the tool ended), in the order given, on a thread of its
// own: the caller never waits.
class TSmsOutbox
{
public:
    // aAppPath: the program folder (the executable's when empty).
    explicit TSmsOutbox(const QString& aAppPath = QString(), int aTimeoutMs = 60000);
    // Lets the message being sent finish; those still waiting are logged as not sent.
    ~TSmsOutbox();
    TSmsOutbox(const TSmsOutbox&) = delete;
    TSmsOutbox& operator=(const TSmsOutbox&) = delete;

    // The process-wide outbox of the program folder.
    static TSmsOutbox& Instance();

    // Queues one message: aNumbers ";"-separated, aMode as SendSmsByHelper (1 hidden,
    // 2 opened for the user).
    void Send(const QString& aNumbers, const QString& aText, int aMode = 1);
    // Messages queued or being sent.
    int Pending() const;
    // Waits until nothing is pending or aMs have passed; true when idle.
    bool WaitIdle(int aMs) const;

    // Where the outbox's lines go (the process log at error level by default).
    using Log = std::function<void(const QString& aLine)>;
    void SetLog(Log aLog);

private:
    struct State;
    std::shared_ptr<State> m_state;
};

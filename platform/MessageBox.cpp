/*
 * Turns a box request into the id of a pressed button, either by asking the installed service or,
 * when there is none, by working out the default button from the flags. One atomic pointer to the
 * service is shared by the free functions and by RecordingMessageBox, which swaps itself in on
 * construction and puts the former pointer back on destruction. The recorder's overloads all end
 * in its four-argument show, where the answer is taken and the box recorded.
 */
#include "MessageBox.h"

#include <QMutex>
#include <QMutexLocker>

#include <atomic>

using namespace Qt::StringLiterals;

namespace {

// The atomic covers the pointer alone: a service must outlive any call that has already loaded it.
std::atomic<IMessageBoxService*> g_service{nullptr};

} // namespace

QString msgBoxCaption()
{
    return u"系统提示"_s;
}

QList<int> msgBoxButtons(std::uint64_t flags)
{
    switch (flags & MB::TYPEMASK) {
    case MB::OKCANCEL:
        return {IDOK, IDCANCEL};
    case MB::ABORTRETRYIGNORE:
        return {IDABORT, IDRETRY, IDIGNORE};
    case MB::YESNOCANCEL:
        return {IDYES, IDNO, IDCANCEL};
    case MB::YESNO:
        return {IDYES, IDNO};
    case MB::RETRYCANCEL:
        return {IDRETRY, IDCANCEL};
    default:
        return {IDOK};
    }
}

int msgBoxDefaultButton(std::uint64_t flags)
{
    const QList<int> buttons = msgBoxButtons(flags);
    // The position sits in bits 8 to 11: YESNO with DEFBUTTON2 (0x100) gives index 1, so IDNO. An
    // index past the last button, such as DEFBUTTON3 with YESNO, falls back to the first.
    const int index = int((flags & MB::DEFMASK) >> 8);
    return buttons.value(index, buttons.first());
}

void setMessageBoxService(IMessageBoxService* service)
{
    g_service.store(service);
}

IMessageBoxService* messageBoxService()
{
    return g_service.load();
}

int MsgBox(const QString& text, const QString& caption, std::uint64_t flags)
{
    // Only the low 32 bits are message-box flags.
    flags &= 0xFFFFFFFFu;
    if (IMessageBoxService* service = g_service.load())
        return service->show(text, caption, flags);
    return msgBoxDefaultButton(flags);
}

int MsgBox(const QString& text, const QString& caption, std::uint64_t flags,
           const QList<MsgBoxButton>& relabelled)
{
    flags &= 0xFFFFFFFFu;
    if (IMessageBoxService* service = g_service.load())
        return service->show(text, caption, flags, relabelled);
    return msgBoxDefaultButton(flags);
}

// Recorders can nest, each remembering the one before it, so they must be destroyed in reverse
// order of creation.
RecordingMessageBox::RecordingMessageBox() : m_previous(g_service.exchange(this)) {}

RecordingMessageBox::~RecordingMessageBox()
{
    g_service.store(m_previous);
}

int MsgBoxTimed(const QString& text, std::uint64_t flags, int aTimeoutMs)
{
    flags &= 0xFFFFFFFFu;
    if (IMessageBoxService* service = g_service.load())
        return service->showTimed(text, msgBoxCaption(), flags, aTimeoutMs);
    return msgBoxDefaultButton(flags);
}

int RecordingMessageBox::showTimed(const QString& text, const QString& caption, std::uint64_t flags,
                                   int aTimeoutMs)
{
    // show appends the record, so last() below is this very box.
    const int answer = show(text, caption, flags, {});
    m_shown.last().timeoutMs = aTimeoutMs;
    return answer;
}

int RecordingMessageBox::show(const QString& text, const QString& caption, std::uint64_t flags)
{
    return show(text, caption, flags, {});
}

int RecordingMessageBox::show(const QString& text, const QString& caption, std::uint64_t flags,
                              const QList<MsgBoxButton>& relabelled)
{
    int answer = msgBoxDefaultButton(flags);
    if (!m_answers.empty()) {
        answer = m_answers.front();
        m_answers.pop_front();
    }
    m_shown.append({text, caption, flags, answer, relabelled});
    return answer;
}

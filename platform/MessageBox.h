#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <deque>

// The standard message box of the whole program: (text, caption, flags) to the
// Windows button id pressed. The flags and ids are the Windows values because
// callers compare against them and stored texts name them.
namespace MB {
constexpr std::uint64_t OK = 0x0;
constexpr std::uint64_t OKCANCEL = 0x1;
constexpr std::uint64_t ABORTRETRYIGNORE = 0x2;
constexpr std::uint64_t YESNOCANCEL = 0x3;
constexpr std::uint64_t YESNO = 0x4;
constexpr std::uint64_t RETRYCANCEL = 0x5;
constexpr std::uint64_t ICONERROR = 0x10;
constexpr std::uint64_t ICONQUESTION = 0x20;
constexpr std::uint64_t ICONWARNING = 0x30;
constexpr std::uint64_t ICONINFORMATION = 0x40;
constexpr std::uint64_t DEFBUTTON1 = 0x000;
constexpr std::uint64_t DEFBUTTON2 = 0x100;
constexpr std::uint64_t DEFBUTTON3 = 0x200;
constexpr std::uint64_t TOPMOST = 0x40000;
constexpr std::uint64_t TYPEMASK = 0xF;
constexpr std::uint64_t ICONMASK = 0xF0;
constexpr std::uint64_t DEFMASK = 0xF00;
} // namespace MB

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// The program's one message-box title.
QString msgBoxCaption();

// The button ids of a flag set's buttons, in the order they are shown.
QList<int> msgBoxButtons(std::uint64_t flags);
// The id of the default button (what Enter presses).
int msgBoxDefaultButton(std::uint64_t flags);

// A standard button shown with another text (and possibly disabled), for the few
// questions whose answers are not plain yes/no; the button still answers its id.
struct MsgBoxButton {
    int id;
    QString text;
    bool enabled = true;
};

// Shows the box. The GUI installs the real dialog; tests install a double.
class IMessageBoxService
{
public:
    virtual ~IMessageBoxService() = default;
    virtual int show(const QString& text, const QString& caption, std::uint64_t flags) = 0;
    virtual int show(const QString& text, const QString& caption, std::uint64_t flags,
                     const QList<MsgBoxButton>& relabelled)
    {
        return show(text, caption, flags);
    }
    // A box that closes itself after aTimeoutMs as if its default button were pressed.
    virtual int showTimed(const QString& text, const QString& caption, std::uint64_t flags,
                          int aTimeoutMs)
    {
        (void)aTimeoutMs;
        return show(text, caption, flags);
    }
};

// Installs the process-wide service (not owned); nullptr restores the default,
// which shows nothing and answers the default button (headless programs).
void setMessageBoxService(IMessageBoxService* service);
IMessageBoxService* messageBoxService();

int MsgBox(const QString& text, const QString& caption, std::uint64_t flags);
// The same box with some of its buttons relabelled.
int MsgBox(const QString& text, const QString& caption, std::uint64_t flags,
           const QList<MsgBoxButton>& relabelled);
inline int MsgBox(const QString& text, std::uint64_t flags = MB::ICONINFORMATION)
{
    return MsgBox(text, msgBoxCaption(), flags);
}
// The box with the program's caption that closes itself after aTimeoutMs.
int MsgBoxTimed(const QString& text, std::uint64_t flags, int aTimeoutMs);

// Test double: answers from a queue (the default button once it is empty) and
// records every box it was asked to show. Installs itself while it lives.
class RecordingMessageBox : public IMessageBoxService
{
public:
    struct Shown {
        QString text;
        QString caption;
        std::uint64_t flags;
        int answer;
        QList<MsgBoxButton> relabelled;
        int timeoutMs = 0; // a box that closes itself
    };

    RecordingMessageBox();
    ~RecordingMessageBox() override;
    RecordingMessageBox(const RecordingMessageBox&) = delete;
    RecordingMessageBox& operator=(const RecordingMessageBox&) = delete;

    void answerNext(int buttonId) { m_answers.push_back(buttonId); }
    const QList<Shown>& shown() const { return m_shown; }
    QString lastText() const { return m_shown.isEmpty() ? QString() : m_shown.last().text; }
    void clear() { m_shown.clear(); }

    int show(const QString& text, const QString& caption, std::uint64_t flags) override;
    int show(const QString& text, const QString& caption, std::uint64_t flags,
             const QList<MsgBoxButton>& relabelled) override;
    int showTimed(const QString& text, const QString& caption, std::uint64_t flags,
                  int aTimeoutMs) override;

private:
    std::deque<int> m_answers;
    QList<Shown> m_shown;
    IMessageBoxService* m_previous;
};

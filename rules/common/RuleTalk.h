#pragma once

#include <QList>
#include <QString>

// How a rule speaks to the person at the station. A rule says what it has to say, a notice or
// a yes/no question, and leaves the showing to the layer above: rules know no dialog, button
// id or icon flag. Unless a talk is installed, the notices and questions go to the station's
// message-box service (platform/MessageBox.h), which the shell backs with real dialogs and
// which, with no window at all, answers every question with its default. Tests of rules
// install a TRecordingRuleTalk to see and answer what a rule says.

// What a notice is, which decides how it looks.
// Plain: no icon, as a script's own message shows.
enum class RuleTone
{
    Plain,
    Info,
    Warning,
    Error
};

// The answer a question takes when the person just presses Enter, or when nobody is there.
enum class RuleDefault
{
    No,
    Yes
};

class IRuleTalk
{
public:
    virtual ~IRuleTalk() = default;
    virtual void tell(const QString& text, RuleTone tone) = 0;
    // True for yes.
    virtual bool ask(const QString& question, RuleDefault byDefault, RuleTone tone) = 0;
};

// Installs the talk of the whole station (not owned); nullptr goes back to the message boxes.
void setRuleTalk(IRuleTalk* talk);

void ruleTell(const QString& text, RuleTone tone = RuleTone::Info);
// A question whose Enter answer is No unless said otherwise: a rule asks before it does
// something the person may not want.
bool ruleAsk(const QString& question, RuleDefault byDefault = RuleDefault::No,
             RuleTone tone = RuleTone::Info);

// Test double: records what was said and answers the queued answers, then each question's
// default. Installs itself while it lives.
class TRecordingRuleTalk : public IRuleTalk
{
public:
    struct Said
    {
        QString text;
        RuleTone tone;
        bool question;
        bool answer;
    };

    TRecordingRuleTalk();
    ~TRecordingRuleTalk() override;
    TRecordingRuleTalk(const TRecordingRuleTalk&) = delete;
    TRecordingRuleTalk& operator=(const TRecordingRuleTalk&) = delete;

    void answerNext(bool yes) { m_answers.append(yes); }
    const QList<Said>& said() const { return m_said; }
    QString lastText() const { return m_said.isEmpty() ? QString() : m_said.last().text; }

    void tell(const QString& text, RuleTone tone) override;
    bool ask(const QString& question, RuleDefault byDefault, RuleTone tone) override;

private:
    QList<bool> m_answers;
    QList<Said> m_said;
    IRuleTalk* m_previous;
};

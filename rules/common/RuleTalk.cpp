#include "RuleTalk.h"

#include "MessageBox.h"

namespace {

IRuleTalk* gRuleTalk = nullptr;

std::uint64_t ruleToneFlags(RuleTone tone, bool question)
{
    switch (tone) {
    case RuleTone::Plain:
        return 0;
    case RuleTone::Warning:
        return MB::ICONWARNING;
    case RuleTone::Error:
        return MB::ICONERROR;
    case RuleTone::Info:
        break;
    }
    return question ? MB::ICONQUESTION : MB::ICONINFORMATION;
}

} // namespace

void setRuleTalk(IRuleTalk* talk)
{
    gRuleTalk = talk;
}

void ruleTell(const QString& text, RuleTone tone)
{
    if (gRuleTalk) {
        gRuleTalk->tell(text, tone);
        return;
    }
    MsgBox(text, msgBoxCaption(), MB::OK | ruleToneFlags(tone, false));
}

bool ruleAsk(const QString& question, RuleDefault byDefault, RuleTone tone)
{
    if (gRuleTalk)
        return gRuleTalk->ask(question, byDefault, tone);
    const std::uint64_t enter = byDefault == RuleDefault::No ? MB::DEFBUTTON2 : MB::DEFBUTTON1;
    return MsgBox(question, msgBoxCaption(), MB::YESNO | ruleToneFlags(tone, true) | enter) ==
           IDYES;
}

TRecordingRuleTalk::TRecordingRuleTalk() : m_previous(gRuleTalk)
{
    setRuleTalk(this);
}

TRecordingRuleTalk::~TRecordingRuleTalk()
{
    setRuleTalk(m_previous);
}

void TRecordingRuleTalk::tell(const QString& text, RuleTone tone)
{
    m_said.append({text, tone, false, false});
}

bool TRecordingRuleTalk::ask(const QString& question, RuleDefault byDefault, RuleTone tone)
{
    const bool answer = m_answers.isEmpty() ? byDefault == RuleDefault::Yes : m_answers.takeFirst();
    m_said.append({question, tone, true, answer});
    return answer;
}

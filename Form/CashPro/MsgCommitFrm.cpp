/*
 * Puts a question to the user and answers with the tag of the chosen button. The three Show
 * functions differ only in default button and colour, and meet in mcShow, which hands the question
 * to the installed recorder or else runs a new form modally. Recorders stack through one shared
 * pointer, the newest answering. Inside the form a click passes through buttonClick and ButtonTag
 * to done().
 */
#include "MsgCommitFrm.h"

#include "GuardedConnect.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Returned by reference so that a recorder can install and remove itself; null means the real form
// is shown. Access is not locked, so recorders and questions belong on one thread.
TRecordingMsgCommit*& mcRecorder()
{
    static TRecordingMsgCommit* current = nullptr;
    return current;
}

int mcShow(const QString& aText, const QStringList& aCaptions, int aDefaultTag, bool aRed)
{
    // A recorder's tag is returned as queued, without the mapping applied to the form's result
    // below.
    if (TRecordingMsgCommit* r = mcRecorder())
        return r->answer(aText, aCaptions, aDefaultTag, aRed);
    TMsgCommitForm form;
    form.SetMsg(aText);
    form.SetMsgRed(aRed);
    form.SetCaptions(aCaptions);
    form.SetDefaultTag(aDefaultTag);
    const int result = form.exec();
    // Closing without a button, as with Esc, gives some other code; folding these into 2 leaves
    // callers one value to test.
    return result == 101 || result == 102 || result == 103 ? result : 2;
}

} // namespace

TMsgCommitForm::TMsgCommitForm(QWidget* parent) : TQuorBaseForm(parent)
{
    setObjectName(u"MsgCommitForm"_s);
    setWindowTitle(u"确认"_s);
    lblMsg = new QLabel(this);
    lblMsg->setObjectName(u"lblMsg"_s);
    lblMsg->setWordWrap(true);
    lblMsg->setAlignment(Qt::AlignCenter);
    QFont font = lblMsg->font();
    font.setPixelSize(20);
    lblMsg->setFont(font);
    lblMsg->setMinimumHeight(110);

    cxGroupBox2 = new QGroupBox(this);
    cxGroupBox2->setObjectName(u"cxGroupBox2"_s);
    auto* bar = new QHBoxLayout(cxGroupBox2);
    auto button = [this](const QString& name, const QString& text) {
        auto* b = new QPushButton(text, cxGroupBox2);
        b->setObjectName(name);
        b->setMinimumSize(100, 36);
        b->setAutoDefault(false);
        // The pointer b is captured by value because the local variable is gone by the time of a
        // click; the button itself belongs to cxGroupBox2.
        guardedConnect(b, &QPushButton::clicked, this, [this, b] { buttonClick(b); });
        return b;
    };
    cxButton1 = button(u"cxButton1"_s, u"确定"_s);
    cxButton2 = button(u"cxButton2"_s, u"取消"_s);
    cxButton3 = button(u"cxButton3"_s, QString());
    cxButton3->hide();
    bar->addStretch();
    bar->addWidget(cxButton3);
    bar->addWidget(cxButton1);
    bar->addWidget(cxButton2);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblMsg, 1);
    layout->addWidget(cxGroupBox2);
    resize(460, 220);
}

void TMsgCommitForm::SetCaptions(const QStringList& aCaptions)
{
    // Stored before the count is checked, so Captions() also returns a list the buttons did not
    // take.
    FCaptions = aCaptions;
    const qsizetype n = aCaptions.size();
    if (n < 1 || n > 3)
        return;
    cxButton1->setText(aCaptions.at(0));
    cxButton1->setVisible(true);
    // Visibility is set in both directions: after three texts, a call with one hides the second
    // and third buttons again.
    cxButton2->setVisible(n >= 2);
    if (n >= 2)
        cxButton2->setText(aCaptions.at(1));
    cxButton3->setVisible(n == 3);
    if (n == 3)
        cxButton3->setText(aCaptions.at(2));
}

void TMsgCommitForm::SetDefaultTag(int aTag)
{
    FDefaultTag = aTag;
    // Tags here are 1 to 3, not the 101 to 103 the box answers with. Any other value gives null,
    // which matches no button, so the loop clears the default everywhere.
    QPushButton* chosen = aTag == 1 ? cxButton1 : aTag == 2 ? cxButton2 : aTag == 3 ? cxButton3
                                                                                    : nullptr;
    for (QPushButton* b : {cxButton1, cxButton2, cxButton3}) {
        b->setDefault(b == chosen);
        // Auto-default has to go as well, or a focused button could still take Enter.
        b->setAutoDefault(b == chosen);
    }
    if (chosen)
        chosen->setFocus();
}

void TMsgCommitForm::SetMsg(const QString& aMsg)
{
    // FMsg keeps the caller's line breaks; only the label's text is converted.
    FMsg = aMsg;
    lblMsg->setText(QString(aMsg).replace(u"\r\n"_s, u"\n"_s));
}

void TMsgCommitForm::SetMsgRed(bool aRed)
{
    lblMsg->setStyleSheet(aRed ? u"color: #ff0000"_s : QString());
}

void TMsgCommitForm::buttonClick(QPushButton* aButton)
{
    // Set before done(), so MResult() already agrees with the dialog's result: the second button
    // gives 102 in both.
    FMResult = ButtonTag(aButton);
    done(FMResult);
}

int TMsgCommitForm::ButtonTag(const QPushButton* aButton) const
{
    // Buttons are told apart by pointer, so equal captions do no harm.
    return aButton == cxButton1 ? 101 : aButton == cxButton2 ? 102 : aButton == cxButton3 ? 103 : 0;
}

int ShowMsgCommit(const QString& aText, const QStringList& aCaptions, bool aRed)
{
    // This 2 selects the second button as default and is unrelated to the answer 2.
    return mcShow(aText, aCaptions, 2, aRed);
}

int ShowMsgCommitWarn(const QString& aText, const QStringList& aCaptions)
{
    return mcShow(aText, aCaptions, 0, true);
}

int ShowMsgCommitPlain(const QString& aText, const QStringList& aCaptions)
{
    return mcShow(aText, aCaptions, 0, false);
}

TRecordingMsgCommit::TRecordingMsgCommit() : m_previous(mcRecorder())
{
    mcRecorder() = this;
}

TRecordingMsgCommit::~TRecordingMsgCommit()
{
    // Brings back the recorder that was active before, so nested recorders must be destroyed in
    // reverse order of creation.
    mcRecorder() = m_previous;
}

int TRecordingMsgCommit::answer(const QString& aText, const QStringList& aCaptions,
                                int aDefaultTag, bool aRed)
{
    // With only 101 queued, the first question gets 101 and the next one 2, as if the box had been
    // closed.
    int tag = 2;
    if (!m_answers.empty()) {
        tag = m_answers.front();
        m_answers.pop_front();
    }
    m_asked.append({aText, aCaptions, aDefaultTag, aRed, tag});
    return tag;
}

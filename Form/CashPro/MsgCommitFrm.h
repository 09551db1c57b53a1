#pragma once

#include "QuorBaseFrm.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <deque>

class QGroupBox;
class QLabel;
class QPushButton;

// The newer cashier's confirmation box ("确认"): a message and up to three buttons whose texts
// the caller chooses. A button closes it with its tag: 101 for the first text, 102 for the
// second, 103 for the third; left to right they stand third, first, second. Closing it
// otherwise answers 2.
class TMsgCommitForm : public TQuorBaseForm
{
    Q_OBJECT
public:
    explicit TMsgCommitForm(QWidget* parent = nullptr);

    // One text shows cxButton1 alone, two show cxButton1 and cxButton2, three show all three
    // (the third on cxButton3); any other count leaves the buttons as they are.
    void SetCaptions(const QStringList& aCaptions);
    const QStringList& Captions() const { return FCaptions; }
    // 1, 2 or 3 makes that button the default (Enter) and gives it the focus; any other value
    // leaves no default button, so Enter presses none.
    void SetDefaultTag(int aTag);
    int DefaultTag() const { return FDefaultTag; }
    void SetMsg(const QString& aMsg);
    const QString& Msg() const { return FMsg; }
    void SetMsgRed(bool aRed);
    // The tag of the button pressed; 0 before.
    int MResult() const { return FMResult; }
    // The tag aButton closes the box with (101, 102, 103); 0 for a button not its own.
    int ButtonTag(const QPushButton* aButton) const;

private:
    void buttonClick(QPushButton* aButton);

    QGroupBox* cxGroupBox2;
    QPushButton* cxButton1;
    QPushButton* cxButton2;
    QPushButton* cxButton3;
    QLabel* lblMsg;
    int FDefaultTag = 0;
    QString FMsg;
    QStringList FCaptions;
    int FMResult = 0;
};

// Each shows a new confirmation modally and answers 101, 102 or 103 for the first, second or
// third text, or 2 when it was closed otherwise.
// Default button the second text's; the message in red when aRed.
int ShowMsgCommit(const QString& aText, const QStringList& aCaptions, bool aRed = false);
// No default button; the message in red.
int ShowMsgCommitWarn(const QString& aText, const QStringList& aCaptions);
// No default button; the message in the normal colour.
int ShowMsgCommitPlain(const QString& aText, const QStringList& aCaptions);

// Test double: answers the confirmations from a queue (2 once it is empty) instead of
// showing them, and records each one asked. Installs itself while it lives.
class TRecordingMsgCommit
{
public:
    struct Asked {
        QString text;
        QStringList captions;
        int defaultTag;
        bool red;
        int answer;
    };

    TRecordingMsgCommit();
    ~TRecordingMsgCommit();
    TRecordingMsgCommit(const TRecordingMsgCommit&) = delete;
    TRecordingMsgCommit& operator=(const TRecordingMsgCommit&) = delete;

    void answerNext(int aTag) { m_answers.push_back(aTag); }
    const QList<Asked>& asked() const { return m_asked; }
    // What a question gets; called by the Show routines.
    int answer(const QString& aText, const QStringList& aCaptions, int aDefaultTag, bool aRed);

private:
    std::deque<int> m_answers;
    QList<Asked> m_asked;
    TRecordingMsgCommit* m_previous;
};

#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

#include <deque>

class QLineEdit;
class QPushButton;

// How an input box looks: the standard one, the one whose buttons read "确认(&Q)" and
// "取消(&C)" with the focus on Cancel, or the masked one whose buttons read "确认"/"取消".
struct InputBoxOptions {
    bool masked = false;
    QString okText;
    QString cancelText;
    bool focusCancel = false;

    static InputBoxOptions standard();
    static InputBoxOptions relabelled();
    static InputBoxOptions password();
};

// Asks the user for one or more values. The GUI installs the real dialog; tests
// install RecordingInputBox.
class IInputBoxService
{
public:
    virtual ~IInputBoxService() = default;
    // values holds the starting texts (one per prompt) and receives the answers;
    // false when the user cancelled, values then unchanged.
    virtual bool query(const QString& caption, const QStringList& prompts, QStringList& values,
                       const InputBoxOptions& options) = 0;
};

// Installs the process-wide service (not owned); nullptr restores the default, which
// answers every question as cancelled.
void setInputBoxService(IInputBoxService* service);
IInputBoxService* inputBoxService();

// One prompt; a prompt starting with a control character masks what is typed (the
// character itself is not shown).
bool InputQuery(const QString& caption, const QString& prompt, QString& value,
                const InputBoxOptions& options = InputBoxOptions::standard());
// Several prompts, one edit each.
bool InputQuery(const QString& caption, const QStringList& prompts, QStringList& values,
                const InputBoxOptions& options = InputBoxOptions::standard());
// The answer, or aDefault when cancelled.
QString InputBox(const QString& caption, const QString& prompt, const QString& aDefault,
                 const InputBoxOptions& options = InputBoxOptions::standard());

// Test double: answers from a queue (cancelled once it is empty) and records each question.
// Installs itself while it lives.
class RecordingInputBox : public IInputBoxService
{
public:
    struct Asked {
        QString caption;
        QStringList prompts;
        QStringList values;
        InputBoxOptions options;
    };

    RecordingInputBox();
    ~RecordingInputBox() override;
    RecordingInputBox(const RecordingInputBox&) = delete;
    RecordingInputBox& operator=(const RecordingInputBox&) = delete;

    void answerNext(const QStringList& values) { m_answers.push_back({true, values}); }
    void answerNext(const QString& value) { answerNext(QStringList{value}); }
    void cancelNext() { m_answers.push_back({false, {}}); }
    const QList<Asked>& asked() const { return m_asked; }

    bool query(const QString& caption, const QStringList& prompts, QStringList& values,
               const InputBoxOptions& options) override;

private:
    struct Answer {
        bool accepted;
        QStringList values;
    };
    std::deque<Answer> m_answers;
    QList<Asked> m_asked;
    IInputBoxService* m_previous;
};

// The input dialog itself: a label and an edit per prompt, OK and Cancel.
class TInputBoxDialog : public QDialog
{
    Q_OBJECT
public:
    TInputBoxDialog(QWidget* parent, const QString& caption, const QStringList& prompts,
                    const QStringList& values, const InputBoxOptions& options);

    QStringList values() const;
    QLineEdit* edit(int index) const { return m_edits.value(index); }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

    // A prompt that starts with a control character asks for a masked entry.
    static bool promptMasks(const QString& prompt);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QList<QLineEdit*> m_edits;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    bool m_focusCancel = false;
};

class TQtInputBoxService : public IInputBoxService
{
public:
    bool query(const QString& caption, const QStringList& prompts, QStringList& values,
               const InputBoxOptions& options) override;
};

// Installs the real message box and input box for the station (process lifetime).
void installQtDialogServices();

#include "InputBox.h"

#include "MsgBoxDialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <atomic>

using namespace Qt::StringLiterals;

namespace {

std::atomic<IInputBoxService*> g_service{nullptr};

} // namespace

InputBoxOptions InputBoxOptions::standard()
{
    return {false, u"确定"_s, u"取消"_s, false};
}

InputBoxOptions InputBoxOptions::relabelled()
{
    return {false, u"确认(&Q)"_s, u"取消(&C)"_s, true};
}

InputBoxOptions InputBoxOptions::password()
{
    return {true, u"确认"_s, u"取消"_s, false};
}

void setInputBoxService(IInputBoxService* service)
{
    g_service.store(service);
}

IInputBoxService* inputBoxService()
{
    return g_service.load();
}

bool InputQuery(const QString& caption, const QStringList& prompts, QStringList& values,
                const InputBoxOptions& options)
{
    QStringList answers = values;
    while (answers.size() < prompts.size())
        answers.append(QString());
    IInputBoxService* service = g_service.load();
    if (!service || !service->query(caption, prompts, answers, options))
        return false;
    values = answers;
    return true;
}

bool InputQuery(const QString& caption, const QString& prompt, QString& value,
                const InputBoxOptions& options)
{
    QStringList values{value};
    if (!InputQuery(caption, QStringList{prompt}, values, options))
        return false;
    value = values.value(0);
    return true;
}

QString InputBox(const QString& caption, const QString& prompt, const QString& aDefault,
                 const InputBoxOptions& options)
{
    QString value = aDefault;
    return InputQuery(caption, prompt, value, options) ? value : aDefault;
}

RecordingInputBox::RecordingInputBox() : m_previous(g_service.exchange(this)) {}

RecordingInputBox::~RecordingInputBox()
{
    g_service.store(m_previous);
}

bool RecordingInputBox::query(const QString& caption, const QStringList& prompts,
                              QStringList& values, const InputBoxOptions& options)
{
    m_asked.append({caption, prompts, values, options});
    if (m_answers.empty())
        return false;
    const Answer answer = m_answers.front();
    m_answers.pop_front();
    if (answer.accepted)
        values = answer.values;
    return answer.accepted;
}

bool TInputBoxDialog::promptMasks(const QString& prompt)
{
    return !prompt.isEmpty() && prompt.at(0).unicode() < 32;
}

TInputBoxDialog::TInputBoxDialog(QWidget* parent, const QString& caption,
                                 const QStringList& prompts, const QStringList& values,
                                 const InputBoxOptions& options)
    : QDialog(parent), m_focusCancel(options.focusCancel)
{
    setWindowTitle(caption);
    setObjectName(u"InputBox"_s);
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    for (qsizetype i = 0; i < prompts.size(); ++i) {
        QString prompt = prompts.at(i);
        const bool masked = options.masked || promptMasks(prompt);
        if (promptMasks(prompt))
            prompt.remove(0, 1);
        auto* label = new QLabel(prompt, this);
        auto* edit = new QLineEdit(values.value(i), this);
        edit->setObjectName(u"edit%1"_s.arg(i));
        edit->setMinimumWidth(240);
        if (masked) {
            edit->setEchoMode(QLineEdit::Password);
            // "*" as the mask, as the station's other password boxes show it.
            edit->setStyleSheet(u"lineedit-password-character: 42"_s);
        }
        label->setBuddy(edit);
        grid->addWidget(label, int(i) * 2, 0);
        grid->addWidget(edit, int(i) * 2 + 1, 0);
        m_edits.append(edit);
    }
    auto* buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(options.okText, QDialogButtonBox::AcceptRole);
    m_cancel = buttons->addButton(options.cancelText, QDialogButtonBox::RejectRole);
    m_ok->setObjectName(u"btnOK"_s);
    m_cancel->setObjectName(u"btnCancel"_s);
    m_ok->setDefault(!m_focusCancel);
    m_cancel->setDefault(m_focusCancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

QStringList TInputBoxDialog::values() const
{
    QStringList result;
    for (const QLineEdit* edit : m_edits)
        result.append(edit->text());
    return result;
}

void TInputBoxDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_focusCancel)
        m_cancel->setFocus();
    else if (!m_edits.isEmpty()) {
        m_edits.first()->setFocus();
        m_edits.first()->selectAll();
    }
}

bool TQtInputBoxService::query(const QString& caption, const QStringList& prompts,
                               QStringList& values, const InputBoxOptions& options)
{
    TInputBoxDialog dialog(QApplication::activeWindow(), caption, prompts, values, options);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    values = dialog.values();
    return true;
}

void installQtDialogServices()
{
    static TQtMessageBoxService messageBox;
    static TQtInputBoxService inputBox;
    setMessageBoxService(&messageBox);
    setInputBoxService(&inputBox);
}

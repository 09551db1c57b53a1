#pragma once

#include "BaseFrm.h"

#include <QColor>
#include <QQueue>
#include <QString>

class QAction;
class QLabel;
class QPushButton;

enum class TMsgType
{
    mtInfo,
    mtWarn,
    mtError,
    mtFatal
};

struct TAlertMessage
{
    TMsgType MsgType = TMsgType::mtInfo;
    QString Content;
};

// What the notice window decides: the queue of notices, oldest first, and the colour of
// each kind.
class TMsgAlertLogic
{
public:
    void SetContent(const TAlertMessage& aMessage) { m_queue.enqueue(aMessage); }
    // The oldest waiting notice, taken off the queue; none when the queue is empty.
    std::optional<TAlertMessage> TakeNext();
    bool IsEmpty() const { return m_queue.isEmpty(); }
    qsizetype Waiting() const { return m_queue.size(); }
    void Clear() { m_queue.clear(); }

    // Text colour by kind: blue, yellow, red, maroon.
    static QColor ColorOf(TMsgType aType);

private:
    QQueue<TAlertMessage> m_queue;
};

// "温馨提示": short notices one after another, without blocking the window that raised
// them. Closes (and is freed) when the queue runs empty; closing drops what still waits.
class TMsgAlertForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TMsgAlertForm(QWidget* parent = nullptr);
    ~TMsgAlertForm() override;

    // Queues a notice; shown when the window becomes visible or the shown one is
    // acknowledged.
    void SetContent(TMsgType aType, const QString& aContent);
    // Shows the oldest waiting notice, or closes the window when none waits.
    void ShowNext();

    QString FContent;
    TMsgType FMsgType = TMsgType::mtInfo;
    const TMsgAlertLogic& Logic() const { return m_logic; }

    QLabel* lblContent;
    QPushButton* btnOK;
    QAction* miCopy;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void placeOnOwner();

    TMsgAlertLogic m_logic;
};

// The one notice window of the process, else null.
extern TMsgAlertForm* MsgAlertForm;

// Queue a notice in the process's notice window, creating it when there is none.
void ShowAlertInfo(const QString& aContent);
// A notice of the error kind.
void ShowAlertWarning(const QString& aContent);

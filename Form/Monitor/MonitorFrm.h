#pragma once

#include "BackgroundTask.h"

#include <QList>
#include <QMutex>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

// The base of the extension screens: windows that stand on further monitors of a station
// and show the shop's live state without an operator. A plain window, not a business
// window: the queue day's times, one background task with its messages on the
// user-interface thread, the logging of failed tasks and the program's loading window.
class TMonitorForm : public QWidget
{
    Q_OBJECT
public:
    explicit TMonitorForm(QWidget* parent = nullptr);
    ~TMonitorForm() override;

    // The queue day: the shop's own times when it keeps them, else the business day.
    QString WorkerQueueStartTime() const { return FWorkerQueueStartTime; }
    QString WorkerQueueEndTime() const { return FWorkerQueueEndTime; }

    TBackgroundTaskMonitor* OmniEventMonitor() const { return m_monitor; }
    const TBackgroundTask& BaseTask() const { return FBaseTask; }

    void DataLoadShow();
    void DataLoadHide();

    // One error line: "TMonitorForm.OmniEventMonitorTaskMessage FormName:%s ThreadName:%s
    // EMsg:%s".
    static QString TaskErrorLogLine(const QString& aFormName, const QString& aTaskName,
                                    const QString& aMessage);
    // The program folder the screens keep their files in, ending in "/".
    static QString ProgramFolder();

protected:
    // Every message of the window's tasks; the base logs 999 and ignores the rest.
    // Descendants call it first and then handle their own ids.
    virtual void OmniEventMonitorTaskMessage(const TBackgroundTask& aTask, int aId,
                                             const QVariant& aValue);
    virtual void OmniEventMonitorTaskTerminated(const TBackgroundTask& aTask);

    // The task the window runs now, or none.
    TBackgroundTask FBaseTask;
    // For state a descendant shares with its tasks.
    QMutex CriticalSection;

private:
    TBackgroundTaskMonitor* m_monitor;
    QString FWorkerQueueStartTime;
    QString FWorkerQueueEndTime;
};

// The living screens of one class, told apart by their captions. A screen opened with a
// caption replaces the one of that caption, so that none is left behind with its timers.
template <class Screen> class TMonitorScreenList
{
public:
    void add(Screen* aScreen) { m_screens << aScreen; }
    void remove(Screen* aScreen) { m_screens.removeAll(aScreen); }
    Screen* byCaption(const QString& aCaption) const
    {
        for (const QPointer<Screen>& s : m_screens)
            if (s && s->windowTitle() == aCaption)
                return s.data();
        return nullptr;
    }
    // Owned by the desktop: a screen is a top-level window of its own.
    Screen* open(const QString& aCaption, int aMonitor)
    {
        delete byCaption(aCaption);
        auto* screen = new Screen(nullptr);
        screen->setAttribute(Qt::WA_DeleteOnClose);
        screen->setWindowTitle(aCaption);
        if (aMonitor >= 0)
            screen->SetMonitorIndex(aMonitor);
        screen->show();
        return screen;
    }

private:
    QList<QPointer<Screen>> m_screens;
};

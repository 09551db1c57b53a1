#pragma once

#include "BackgroundTask.h"

#include <QDate>
#include <QHash>
#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class QLabel;
class QWidget;
class TMainForm;

// The counts the reminder task hands to the main window.
struct TAwokeInfoCount
{
    qint32 DestineAwokeCount = 0; // never filled
    qint32 BirthDayCount = 0;
    qint32 StorageCount = 0;
    qint32 WorkerBirthDayCount = 0;
    qint32 CommemorateCount = 0;
    qint32 WorkerCommemorateCount = 0;
    qint32 WorkerDimissionCount = 0;
    qint32 DyeBurnBirthDayCount = 0;
    qint32 ConnectCount = 0;
    qint32 NotComeClientsCount = 0;
    qint32 BackArrearageCount = 0;
    qint32 MemberIdeaCount = 0;
    qint32 ExpenesCount = 0;
    qint32 TalkCount = 0;
    qint32 ContactCount = 0;
    qint32 CardChangeCount = 0;
    qint32 WorkerYearCount = 0;
    qint32 WorkerLeaveCount = 0;
    qint32 ClientConsumeCount = 0;
    qint32 RizivPromotionCount = 0;
    qint32 ClientMatureCount = 0;
};
Q_DECLARE_METATYPE(TAwokeInfoCount)

// The reminder counters, apart from the window: one server read per kind of record.
class TAwokeCounters
{
public:
    TAwokeCounters() = delete;

    // The count of one kind ("RizivClientBirthday", ...) for the station's shop at the
    // clock's today; 0 for a key of no kind. Each call borrows its own pooled connection.
    static int GetAwokeCount(const QString& aKey);
    // The counts in the task's order, each asked through aCount; those gated by a right
    // are asked only when aHasRight grants it. A counter that raises ends the gathering:
    // what was counted so far is answered and oError tells what went wrong. Once aCancelled
    // answers true no further count is asked.
    static TAwokeInfoCount Gather(const std::function<int(const QString&)>& aCount,
                                  const std::function<bool(int)>& aHasRight, QString* oError,
                                  const std::function<bool()>& aCancelled = {});
    // "MMdd" of a day, and of its Chinese lunar month and day ("%.2d%.2d").
    static QString MonthDay(const QDate& aDay);
    static QString LunarMonthDay(const QDate& aDay);
};

// The reminder panel of the main window: the picture imgAwoke at the bottom left of the
// picture panel and the column of reminder labels over it. A refresh counts on a background
// task and fills, shows and stacks the labels on the user-interface thread; a click opens
// the window that lists the records (a label whose window is not registered is grey and
// inert).
class TAwokePanel : public QObject
{
    Q_OBJECT
public:
    static constexpr const char* TaskName = "ShowAwokeInfoAsync";

    // Builds the labels on aPanel (pnlMain) beside aPicture (imgAwoke); a child of aForm.
    TAwokePanel(TMainForm* aForm, QWidget* aPanel, QLabel* aPicture);
    // Stops a running refresh and waits for the server call it is in, so that no count is
    // asked once the main window (and with it the station's connections) has gone.
    ~TAwokePanel() override;

    // Starts one refresh; nothing while the connection pool reconnects.
    void ShowAwokeInfoAsync();
    // The task's message 1 on the user-interface thread: fills, shows and stacks.
    void ApplyCounts(const TAwokeInfoCount& aCounts);
    // A click on a reminder label.
    void Click(const QString& aLabel);

    QLabel* Label(const QString& aName) const { return m_labels.value(aName); }
    // Every reminder label, in the stacking order.
    QList<QLabel*> Labels() const;
    // The running refresh, null when none runs.
    const TBackgroundTask& FAnonTask() const { return m_task; }
    TBackgroundTaskMonitor* Monitor() const { return m_monitor; }

    // Tests shorten the task's wait before its first read (1000 ms).
    static void SetStartDelayMs(int aMs);
    // The open bills for pick-up of a shoe-care station (the open-bill browser with
    // cbOnlyBirthday ticked); the order-entry part installs it, until then none.
    static std::function<int()>& PickUpCount();

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    void layOut();
    void refreshAvailability();

    QPointer<TMainForm> m_form;
    QPointer<QWidget> m_panel;
    QPointer<QLabel> m_picture;
    QHash<QString, QLabel*> m_labels;
    TBackgroundTaskMonitor* m_monitor;
    TBackgroundTask m_task;
};

#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// How another area opens the leave editor ("员工请假" / "销假"): a new leave (AutoID -1)
// for a worker, or an existing one to change or end.
struct TLeaveOpening
{
    int AutoID = -1;
    // Archive number of the worker of a new leave; empty: typed in the window.
    QString WorkerID;
    // A new leave counts as leave ("计入请假").
    bool IsCal = false;
    bool IsEndLeave = false;
};

// The lists of the records kept beside the workers, which the main window's reminder labels
// open: training "职员进修学习", rewards and penalties "奖惩管理", expenses "员工费用浏览" and
// talks "谈话记录".
enum class TWorkerSideRecord
{
    Study,
    Hortative,
    Expenses,
    Talk
};

// The workers area's windows that the board, the queue window and the main window open. Each
// is modal; the calls return when it closes.
class TWorkersGateway
{
public:
    TWorkersGateway() = delete;
    using LeaveEditor = std::function<void(QWidget* aOwner, const TLeaveOpening& aOpening)>;
    // aAwoke: the leave-due reminder ("到假提醒") instead of the business day.
    using LeaveList = std::function<void(QWidget* aOwner, bool aAwoke)>;

    // False (logged) when the workers area is not installed.
    static bool OpenLeaveEditor(QWidget* aOwner, const TLeaveOpening& aOpening);
    static bool OpenLeaveList(QWidget* aOwner, bool aAwoke = false);
    static bool HasLeaveEditor();
    static bool HasLeaveList();
    // The workers area installs its windows at start-up; empty removes one.
    static void Install(LeaveEditor aEditor, LeaveList aList);

    // aAwoke: the records due within the shop's reminder days ("按提醒") instead of a period.
    using SideRecordList = std::function<void(QWidget* aOwner, bool aAwoke)>;
    // False (logged) while that list is not installed.
    static bool OpenSideRecords(QWidget* aOwner, TWorkerSideRecord aKind, bool aAwoke = false);
    static bool HasSideRecords(TWorkerSideRecord aKind);
    // Empty removes it.
    static void InstallSideRecords(TWorkerSideRecord aKind, SideRecordList aList);

    // The custom shifts "自定义班次" of the queue window's "自定义班次调整".
    using CustomShifts = std::function<void(QWidget* aOwner)>;
    // False (logged) while the custom shifts are not installed.
    static bool OpenCustomShifts(QWidget* aOwner);
    static bool HasCustomShifts();
    // Empty removes it.
    static void InstallCustomShifts(CustomShifts aList);

    // The skills window "技师技能查询管理" of a technician by his worker number (the boards'
    // "查看员工技能").
    using WorkerSkills = std::function<void(QWidget* aOwner, const QString& aWorkerNumber)>;
    // False (logged) while the skills window is not installed.
    static bool OpenWorkerSkills(QWidget* aOwner, const QString& aWorkerNumber);
    static bool HasWorkerSkills();
    // Empty removes it.
    static void InstallWorkerSkills(WorkerSkills aWindow);

    // The mobiles of the workers whose birthday is aDay, as the worker list "职员管理" finds
    // them with its birthday filter, read unseen: the main window's daily worker-birthday
    // notice texts them.
    using BirthdayMobiles = std::function<QStringList(const QDate& aDay)>;
    // Empty while the worker list is not installed (the notice then waits).
    static QStringList WorkerBirthdayMobiles(const QDate& aDay);
    static bool HasWorkerBirthdays();
    // Empty removes it.
    static void InstallWorkerBirthdays(BirthdayMobiles aList);
};

// Test double: records every opening instead of showing a window, installed for its lifetime.
class TRecordingWorkersGateway
{
public:
    TRecordingWorkersGateway();
    ~TRecordingWorkersGateway();
    TRecordingWorkersGateway(const TRecordingWorkersGateway&) = delete;
    TRecordingWorkersGateway& operator=(const TRecordingWorkersGateway&) = delete;

    QList<TLeaveOpening> Editors;
    QList<bool> Lists;
    struct SideOpening
    {
        TWorkerSideRecord kind;
        bool awoke;
    };
    QList<SideOpening> SideLists;
    int CustomShiftOpenings = 0;
    QStringList SkillOpenings;

private:
    TWorkersGateway::LeaveEditor m_editor;
    TWorkersGateway::LeaveList m_list;
    QList<TWorkersGateway::SideRecordList> m_sides;
    TWorkersGateway::CustomShifts m_customShifts;
    TWorkersGateway::WorkerSkills m_skills;
};

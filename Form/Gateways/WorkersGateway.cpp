#include "WorkersGateway.h"

#include "Log4Kiv.h"

using namespace Qt::StringLiterals;

namespace WorkersGateway {

TWorkersGateway::LeaveEditor& editor()
{
    static TWorkersGateway::LeaveEditor e;
    return e;
}

TWorkersGateway::LeaveList& list()
{
    static TWorkersGateway::LeaveList l;
    return l;
}

TWorkersGateway::CustomShifts& customShifts()
{
    static TWorkersGateway::CustomShifts c;
    return c;
}

TWorkersGateway::WorkerSkills& workerSkills()
{
    static TWorkersGateway::WorkerSkills w;
    return w;
}

TWorkersGateway::BirthdayMobiles& birthdays()
{
    static TWorkersGateway::BirthdayMobiles b;
    return b;
}

constexpr int kSideKinds = 4;

TWorkersGateway::SideRecordList& sideList(TWorkerSideRecord aKind)
{
    static TWorkersGateway::SideRecordList lists[kSideKinds];
    return lists[static_cast<int>(aKind)];
}

QString sideCaption(TWorkerSideRecord aKind)
{
    switch (aKind) {
    case TWorkerSideRecord::Study:
        return u"职员进修学习"_s;
    case TWorkerSideRecord::Hortative:
        return u"奖惩管理"_s;
    case TWorkerSideRecord::Expenses:
        return u"员工费用浏览"_s;
    case TWorkerSideRecord::Talk:
        return u"谈话记录"_s;
    }
    return QString();
}

} // namespace WorkersGateway

bool TWorkersGateway::OpenLeaveEditor(QWidget* aOwner, const TLeaveOpening& aOpening)
{
    if (!WorkersGateway::editor()) {
        LogInfo(u"请假窗口尚未接入"_s);
        return false;
    }
    WorkersGateway::editor()(aOwner, aOpening);
    return true;
}

bool TWorkersGateway::OpenLeaveList(QWidget* aOwner, bool aAwoke)
{
    if (!WorkersGateway::list()) {
        LogInfo(u"请假管理窗口尚未接入"_s);
        return false;
    }
    WorkersGateway::list()(aOwner, aAwoke);
    return true;
}

bool TWorkersGateway::HasLeaveEditor()
{
    return bool(WorkersGateway::editor());
}

bool TWorkersGateway::HasLeaveList()
{
    return bool(WorkersGateway::list());
}

void TWorkersGateway::Install(LeaveEditor aEditor, LeaveList aList)
{
    WorkersGateway::editor() = std::move(aEditor);
    WorkersGateway::list() = std::move(aList);
}

bool TWorkersGateway::OpenSideRecords(QWidget* aOwner, TWorkerSideRecord aKind, bool aAwoke)
{
    const SideRecordList& list = WorkersGateway::sideList(aKind);
    if (!list) {
        LogInfo(WorkersGateway::sideCaption(aKind) + u"窗口尚未接入"_s);
        return false;
    }
    list(aOwner, aAwoke);
    return true;
}

bool TWorkersGateway::HasSideRecords(TWorkerSideRecord aKind)
{
    return bool(WorkersGateway::sideList(aKind));
}

void TWorkersGateway::InstallSideRecords(TWorkerSideRecord aKind, SideRecordList aList)
{
    WorkersGateway::sideList(aKind) = std::move(aList);
}

bool TWorkersGateway::OpenCustomShifts(QWidget* aOwner)
{
    if (!WorkersGateway::customShifts()) {
        LogInfo(u"自定义班次窗口尚未接入"_s);
        return false;
    }
    WorkersGateway::customShifts()(aOwner);
    return true;
}

bool TWorkersGateway::HasCustomShifts()
{
    return bool(WorkersGateway::customShifts());
}

void TWorkersGateway::InstallCustomShifts(CustomShifts aList)
{
    WorkersGateway::customShifts() = std::move(aList);
}

bool TWorkersGateway::OpenWorkerSkills(QWidget* aOwner, const QString& aWorkerNumber)
{
    if (!WorkersGateway::workerSkills()) {
        LogInfo(u"技师技能窗口尚未接入"_s);
        return false;
    }
    WorkersGateway::workerSkills()(aOwner, aWorkerNumber);
    return true;
}

bool TWorkersGateway::HasWorkerSkills()
{
    return bool(WorkersGateway::workerSkills());
}

void TWorkersGateway::InstallWorkerSkills(WorkerSkills aWindow)
{
    WorkersGateway::workerSkills() = std::move(aWindow);
}

QStringList TWorkersGateway::WorkerBirthdayMobiles(const QDate& aDay)
{
    if (!WorkersGateway::birthdays()) {
        LogInfo(u"员工生日名单尚未接入"_s);
        return {};
    }
    return WorkersGateway::birthdays()(aDay);
}

bool TWorkersGateway::HasWorkerBirthdays()
{
    return bool(WorkersGateway::birthdays());
}

void TWorkersGateway::InstallWorkerBirthdays(BirthdayMobiles aList)
{
    WorkersGateway::birthdays() = std::move(aList);
}

TRecordingWorkersGateway::TRecordingWorkersGateway()
    : m_editor(WorkersGateway::editor()), m_list(WorkersGateway::list()),
      m_customShifts(WorkersGateway::customShifts()), m_skills(WorkersGateway::workerSkills())
{
    TWorkersGateway::Install(
        [this](QWidget*, const TLeaveOpening& aOpening) { Editors.append(aOpening); },
        [this](QWidget*, bool aAwoke) { Lists.append(aAwoke); });
    for (int k = 0; k < WorkersGateway::kSideKinds; ++k) {
        const auto kind = static_cast<TWorkerSideRecord>(k);
        m_sides.append(WorkersGateway::sideList(kind));
        TWorkersGateway::InstallSideRecords(kind, [this, kind](QWidget*, bool aAwoke) {
            SideLists.append({kind, aAwoke});
        });
    }
    TWorkersGateway::InstallCustomShifts([this](QWidget*) { ++CustomShiftOpenings; });
    TWorkersGateway::InstallWorkerSkills(
        [this](QWidget*, const QString& aWorkerNumber) { SkillOpenings.append(aWorkerNumber); });
}

TRecordingWorkersGateway::~TRecordingWorkersGateway()
{
    TWorkersGateway::Install(std::move(m_editor), std::move(m_list));
    for (int k = 0; k < WorkersGateway::kSideKinds; ++k)
        TWorkersGateway::InstallSideRecords(static_cast<TWorkerSideRecord>(k),
                                            std::move(m_sides[k]));
    TWorkersGateway::InstallCustomShifts(std::move(m_customShifts));
    TWorkersGateway::InstallWorkerSkills(std::move(m_skills));
}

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

TRecordingWorkersGateway::TRecordingWorkersGateway()
    : m_editor(WorkersGateway::editor()), m_list(WorkersGateway::list())
{
    TWorkersGateway::Install(
        [this](QWidget*, const TLeaveOpening& aOpening) { Editors.append(aOpening); },
        [this](QWidget*, bool aAwoke) { Lists.append(aAwoke); });
}

TRecordingWorkersGateway::~TRecordingWorkersGateway()
{
    TWorkersGateway::Install(std::move(m_editor), std::move(m_list));
}

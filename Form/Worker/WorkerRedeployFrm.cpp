/*
 * Shows the transfers of a period and of the ticked shops, and opens the editor for adding and
 * changing them. The constructor sets up the filters and rights and then loads once; after that
 * LoadList reads the filters afresh and replaces the rows. Adding and editing run the editor
 * modally and reload when it closes, whether or not anything was saved. Deleting instead removes
 * the single row after the server has accepted it.
 */
#include "WorkerRedeployFrm.h"
#include "WorkerRedeployEditFrm.h"

#include "AppInfo.h"
#include "CheckComboBox.h"
#include "ControlRoutines.h"
#include "DateTime.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "Rights.h"
#include "WorkerQueueQueryWidgets.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

TWorkerRedeployForm::TWorkerRedeployForm(QWidget* parent)
    : TWorkerRecordListForm(parent, u"WorkerRedeployForm"_s, u"员工工作调动管理"_s, u"编辑(&E)"_s,
                            // 原工号 is the number the worker had when he was transferred.
                            {{u"F_DATE"_s, u"日期"_s},
                             {u"F_WORKERID"_s, u"原工号"_s},
                             {u"F_SHOPID"_s, u"原店号"_s},
                             {u"F_DEPT"_s, u"原部门"_s},
                             {u"F_NEWSHOPID"_s, u"新店号"_s},
                             {u"F_NEWDEPT"_s, u"新部门"_s},
                             {u"F_NEWWORKERID"_s, u"新工号"_s},
                             {u"F_DUTY"_s, u"职务"_s},
                             {u"F_REMARK"_s, u"备注"_s},
                             {u"F_USERID"_s, u"操作员"_s}})
{
    // The period starts 30 days back and ends tomorrow: on the 31st of a month it runs from the
    // 1st to the day after today.
    const QDate today = Clock::currentDate();
    m_start = WorkerFormParts::PeriodBound(this, today.addDays(-30));
    m_end = WorkerFormParts::PeriodBound(this, today.addDays(1));
    // The public pointers name the same widgets that the two period bounds hold; LoadList reads
    // them through these pointers.
    chkStart = m_start.tick;
    chkEnd = m_end.tick;
    dtpStartDate = m_start.date;
    dtpEndDate = m_end.date;
    cxccbShop = new TCheckComboBox(this);
    cxccbShop->setObjectName(u"cxccbShop"_s);
    cxccbShop->setMinimumWidth(160);
    AddFilter(chkStart);
    AddFilter(dtpStartDate);
    AddFilterCaption(u"-->"_s);
    AddFilter(chkEnd);
    AddFilter(dtpEndDate);
    AddFilterCaption(u"店号"_s);
    AddFilter(cxccbShop);
    btnAdd->setEnabled(HasRightChar(gPopedomValue, 102));
    // Editing and deleting hang on the same right, 103. The buttons are set once here, from the
    // rights as they stand when the window is created.
    btnEdit->setEnabled(HasRightChar(gPopedomValue, 103));
    btnDelete->setEnabled(HasRightChar(gPopedomValue, 103));
    FillShopCheckCombo(cxccbShop);
    cxccbShop->setEnabled(HasRightChar(gPopedomValue, 23));
    // Has to come after the dates are set and the shop box is filled, since LoadList reads both.
    runGuarded(u"TWorkerRedeployForm.Create"_s, [this] { LoadList(); });
}

// An unticked bound is replaced by a far-off date, which leaves that side of the period open while
// the server call keeps its two dates.
void TWorkerRedeployForm::LoadList()
{
    const QString start =
        chkStart->isChecked() ? dtpStartDate->date().toString(u"yyyy-MM-dd"_s) : u"1900-01-01"_s;
    const QString end =
        chkEnd->isChecked() ? dtpEndDate->date().toString(u"yyyy-MM-dd"_s) : u"3000-01-01"_s;
    m_rows.SetData(
        WorkerRedeploysBetween(start, end, WorkerQueueQueryWidgets::CheckedShops(cxccbShop)));
    // SetData has replaced the rows under the grid, so its model must be told to read them again.
    grid->model()->refresh();
}

void TWorkerRedeployForm::AddClick()
{
    {
        // The inner block destroys the editor before the list is reloaded, so the push in its
        // destructor comes first.
        TWorkerRedeployEdiTForm form(this);
        form.SetAutoID(-1);
        form.exec();
    }
    LoadList();
    m_rows.Last();
}

void TWorkerRedeployForm::EditClick()
{
    if (!GoToCurrentRow())
        return;
    // Read before the editor opens, because LoadList replaces the rows and with them the current
    // position.
    const int key = m_rows.FieldByName(u"F_AUTOID")->AsInteger();
    {
        TWorkerRedeployEdiTForm form(this);
        form.SetAutoID(key);
        // An existing transfer stays with its worker; the disabled box also switches off the
        // look-up on leaving it.
        form.dbeWorkerId->setEnabled(false);
        form.exec();
    }
    LoadList();
    // Returns to the edited row by its key, as its place may have changed.
    m_rows.Locate(u"F_AUTOID"_s, OleVariant(key));
}

bool TWorkerRedeployForm::DeleteClick()
{
    if (!GoToCurrentRow())
        return false;
    // "No" is the default button, so a stray Enter deletes nothing.
    if (MsgBox(u"您真的要删除吗？"_s, MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
        return false;
    QString message;
    if (!DeleteWorkerRedeploy(m_rows.FieldByName(u"F_AUTOID")->AsInteger(), message)) {
        MsgBox(u"删除失败！"_s + message, MB::ICONERROR);
        return false;
    }
    WorkerFormParts::RemoveDeletedRow(*grid, m_rows);
    return true;
}

#include "WorkerStudyFrm.h"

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

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace worker_study_form {

const QString kGridLayout = u"GridIni/WorkerStudyBrowseForm.ini"_s;

} // namespace worker_study_form

namespace SF = worker_study_form;

TWorkerStudyEdiTForm::TWorkerStudyEdiTForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"WorkerStudyEdiTForm"_s);
    setWindowTitle(u"职员进修学习"_s);
    edtWorkerID = new QLineEdit(this);
    edtWorkerID->setObjectName(u"edtWorkerID"_s);
    edtWorkerID->setMaxLength(10);
    lblName = new QLabel(this);
    dtpDate = WorkerFormParts::DateEdit(this);
    edtContent = new QLineEdit(this);
    edtContent->setMaxLength(50);
    edtRemark = new QLineEdit(this);
    edtRemark->setMaxLength(250);
    btnSave = new QPushButton(u"保存(&S)"_s, this);
    btnExit = new QPushButton(u"返回(&R)"_s, this);
    pnlSaved = WorkerFormParts::SavedTip(this);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(u"工号："_s, this), 0, 0);
    fields->addWidget(edtWorkerID, 0, 1);
    fields->addWidget(lblName, 0, 2);
    fields->addWidget(new QLabel(u"日期："_s, this), 1, 0);
    fields->addWidget(dtpDate, 1, 1);
    fields->addWidget(new QLabel(u"内容："_s, this), 2, 0);
    fields->addWidget(edtContent, 2, 1, 1, 2);
    fields->addWidget(new QLabel(u"备注："_s, this), 3, 0);
    fields->addWidget(edtRemark, 3, 1, 1, 2);
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pnlSaved);
    buttons->addStretch(1);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnExit);
    auto* root = new QVBoxLayout(this);
    root->addLayout(fields);
    root->addStretch(1);
    root->addLayout(buttons);
    SetEnterMovesFocus(true);

    runGuarded(u"TWorkerStudyEdiTForm.Create"_s,
               [this] { m_logic.LoadWorkers(HasRightChar(gPopedomValue, 155)); });
    connect(edtWorkerID, &QLineEdit::editingFinished, this, [this] {
        if (QApplication::focusWidget() == btnExit || !edtWorkerID->isEnabled())
            return;
        runGuarded(u"TWorkerStudyEdiTForm.WorkerExit"_s, [this] { WorkerExit(); });
    });
    connect(btnSave, &QPushButton::clicked, this,
            [this] { runGuarded(u"TWorkerStudyEdiTForm.Save"_s, [this] { SaveClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, [this] { close(); });
    resize(560, 300);
}

TWorkerStudyEdiTForm::~TWorkerStudyEdiTForm()
{
    // Closing takes the focus away from the number box after the members are gone.
    edtWorkerID->blockSignals(true);
}

void TWorkerStudyEdiTForm::SetAutoID(int aAutoID)
{
    m_logic.Open(aAutoID);
    showRecord();
}

void TWorkerStudyEdiTForm::SetWorkerID(const QString& aArchivesID)
{
    if (aArchivesID.trimmed().isEmpty())
        return;
    TClientDataSet& d = m_logic.cdsWorkerStudy;
    if (d.FieldByName(u"F_WORKERID")->AsString().trimmed() != aArchivesID.trimmed()) {
        d.Edit();
        d.FieldByName(u"F_WORKERID")->SetAsString(aArchivesID.trimmed());
        d.Post();
    }
    showRecord();
}

void TWorkerStudyEdiTForm::showRecord()
{
    TClientDataSet& d = m_logic.cdsWorkerStudy;
    if (!d.Active() || d.IsEmpty())
        return;
    edtWorkerID->setText(m_logic.WorkerNumber());
    lblName->setText(m_logic.WorkerName());
    if (!d.FieldByName(u"F_DATE")->IsNull())
        dtpDate->setDate(d.FieldByName(u"F_DATE")->AsDateTime().date());
    edtContent->setText(d.FieldByName(u"F_CONTENT")->AsString());
    edtRemark->setText(d.FieldByName(u"F_REMARK")->AsString());
}

bool TWorkerStudyEdiTForm::WorkerExit()
{
    if (m_logic.SetWorker(edtWorkerID->text())) {
        lblName->setText(m_logic.WorkerName());
        return true;
    }
    edtWorkerID->clear();
    lblName->clear();
    edtWorkerID->setFocus();
    return false;
}

bool TWorkerStudyEdiTForm::SaveClick()
{
    if (m_logic.WorkerNumber().isEmpty() && !WorkerExit()) {
        MsgBox(u"工号不能为空！"_s, MB::ICONERROR);
        return false;
    }
    QString message;
    if (!m_logic.Save({dtpDate->date(), edtContent->text(), edtRemark->text()}, message)) {
        MsgBox(u"有错误产生，请检查！"_s + message, MB::ICONINFORMATION);
        return false;
    }
    FlashSavedTip(pnlSaved, QColor(255, 0, 0), 1000);
    if (m_logic.IsNew()) {
        SetAutoID(-1);
        edtWorkerID->clear();
        lblName->clear();
        edtContent->clear();
        edtRemark->clear();
        edtWorkerID->setFocus();
    }
    return true;
}

void TWorkerStudyEdiTForm::keyPressEvent(QKeyEvent* aEvent)
{
    if (aEvent->key() == Qt::Key_Escape) {
        edtWorkerID->setFocus();
        aEvent->accept();
        return;
    }
    TBaseForm::keyPressEvent(aEvent);
}

TWorkerStudyBrowseForm::TWorkerStudyBrowseForm(QWidget* parent)
    : TWorkerRecordListForm(parent, u"WorkerStudyBrowseForm"_s, u"职员进修学习"_s, u"修改(&E)"_s,
                            {{u"F_AUTOID"_s, u"序号"_s},
                             {u"F_DATE"_s, u"日期"_s},
                             {u"F_SHOWWORKERID"_s, u"工号"_s},
                             {u"F_NAME"_s, u"姓名"_s},
                             {u"F_HEADSHIPNAME"_s, u"职务"_s},
                             {u"F_CONTENT"_s, u"内容"_s},
                             {u"F_REMARK"_s, u"备注"_s},
                             {u"F_TELEPHONE"_s, u"电话"_s},
                             {u"F_USERNAME"_s, u"操作员"_s},
                             {u"F_ISTRANSMIT"_s, u"是否传送"_s}})
{
    const QDate today = Clock::currentDate();
    m_start = WorkerFormParts::PeriodBound(this, today.addDays(-30));
    m_end = WorkerFormParts::PeriodBound(this, today);
    chkStart = m_start.tick;
    chkEnd = m_end.tick;
    dtpStart = m_start.date;
    dtpEnd = m_end.date;
    cxccbShop = new TCheckComboBox(this);
    cxccbShop->setObjectName(u"cxccbShop"_s);
    cxccbShop->setMinimumWidth(160);
    AddFilter(chkStart);
    AddFilter(dtpStart);
    AddFilterCaption(u"-->"_s);
    AddFilter(chkEnd);
    AddFilter(dtpEnd);
    AddFilterCaption(u"店号"_s);
    AddFilter(cxccbShop);
    btnAdd->setEnabled(HasRightChar(gPopedomValue, 54));
    // Edit stays enabled: without right 55 it tells the user so.
    btnDelete->setEnabled(HasRightChar(gPopedomValue, 55));
    FillShopCheckCombo(cxccbShop);
    cxccbShop->setEnabled(HasRightChar(gPopedomValue, 23));
    WorkerQueueQueryWidgets::RestoreGridLayout(*grid, SF::kGridLayout);
    runGuarded(u"TWorkerStudyBrowseForm.Create"_s, [this] { LoadData(); });
}

TWorkerStudyBrowseForm::~TWorkerStudyBrowseForm()
{
    WorkerQueueQueryWidgets::SaveGridLayout(*grid, SF::kGridLayout);
}

void TWorkerStudyBrowseForm::LoadData()
{
    m_rows.SetData(WorkerStudiesBetween(WorkerFormParts::PeriodText(m_start, u"1900-01-01"_s),
                                        WorkerFormParts::PeriodText(m_end, u"3000-01-01"_s),
                                        WorkerQueueQueryWidgets::CheckedShops(cxccbShop)));
    grid->model()->refresh();
}

void TWorkerStudyBrowseForm::AddClick()
{
    {
        TWorkerStudyEdiTForm form(this);
        form.SetAutoID(-1);
        form.exec();
    }
    LoadData();
    m_rows.Last();
}

void TWorkerStudyBrowseForm::EditClick()
{
    if (WorkerFormParts::RefusedForRight(55))
        return;
    if (!GoToCurrentRow())
        return;
    const int key = m_rows.FieldByName(u"F_AUTOID")->AsInteger();
    {
        TWorkerStudyEdiTForm form(this);
        form.SetAutoID(key);
        form.SetWorkerID(m_rows.FieldByName(u"F_WORKERID")->AsString());
        form.edtWorkerID->setEnabled(false);
        form.exec();
    }
    LoadData();
    m_rows.Locate(u"F_AUTOID"_s, OleVariant(key));
}

bool TWorkerStudyBrowseForm::DeleteClick()
{
    if (!GoToCurrentRow())
        return false;
    if (MsgBox(u"您真的要删除吗？"_s, MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
        return false;
    QString message;
    if (!DeleteWorkerStudy(m_rows.FieldByName(u"F_AUTOID")->AsInteger(),
                           !m_rows.FieldByName(u"F_TRANSMITGROUP")->IsNull(), message)) {
        MsgBox(u"删除失败！"_s + message, MB::ICONERROR);
        return false;
    }
    WorkerFormParts::RemoveDeletedRow(*grid, m_rows);
    return true;
}

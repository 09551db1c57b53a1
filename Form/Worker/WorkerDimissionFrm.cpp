/*
 * Records workers leaving, with an editor dialog for one departure and a list window that filters
 * by date, edits, deletes and prints. The list creates a dialog for each add or edit, calls
 * SetAutoID before exec (-1 for a new record) and reloads once the dialog is gone. In the dialog,
 * SetAutoID opens the record in the logic and fills the boxes, WorkerExit turns the number in the
 * box into a worker, and SaveClick passes the boxes' values to the logic. A stored departure may
 * then be reported to the employee platform, whose answer arrives later through a future watcher.
 */
#include "WorkerDimissionFrm.h"
#include "WorkerFormParts.h"

#include "AppInfo.h"
#include "ControlRoutines.h"
#include "DateTime.h"
#include "Exception.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "WorkerQueueQueryWidgets.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/SharedMemoryDataUnt.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"
#include "report/Report.h"
#include "report/ReportPreviewFrm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace worker_dimission_form {

// The prefix a departing worker's number gets, kept from one run to the next.
const QString kPrefixFile = u"GridIni/WorkerDimissionEditFrom"_s;

// A file that cannot be opened, as on the first run, gives "L". An existing but empty file gives
// an empty prefix, which SaveClick replaces with "L" before saving.
QString readPrefix()
{
    QFile f(WorkerQueueQueryWidgets::ProgramFile(kPrefixFile));
    if (!f.open(QIODevice::ReadOnly))
        return u"L"_s;
    return QString::fromUtf8(f.readAll()).trimmed();
}

void writePrefix(const QString& aPrefix)
{
    const QString path = WorkerQueueQueryWidgets::ProgramFile(kPrefixFile);
    // QFile does not create missing folders, so the folder is made first. If the file still cannot
    // be opened, the prefix is simply not kept.
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(aPrefix.toUtf8());
}

} // namespace worker_dimission_form

namespace D = worker_dimission_form;

TWorkerDimissionEdiTForm::TWorkerDimissionEdiTForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"WorkerDimissionEdiTForm"_s);
    setWindowTitle(u"员工离职"_s);
    cbbWorker = new QComboBox(this);
    cbbWorker->setObjectName(u"cbbWorker"_s);
    cbbWorker->setEditable(true);
    // Without this, Enter would add the typed text to the list as an item with no archive number
    // behind it.
    cbbWorker->setInsertPolicy(QComboBox::NoInsert);
    lblName = new QLabel(this);
    cbbType = new QComboBox(this);
    deDate = WorkerFormParts::DateEdit(this);
    memReason = new QPlainTextEdit(this);
    edtRemark = new QLineEdit(this);
    edtRemark->setMaxLength(200);
    edtPrefix = new QLineEdit(this);
    edtPrefix->setMaxLength(5);
    // The length limit set just before also cuts a longer prefix read from the file to five
    // characters.
    edtPrefix->setText(D::readPrefix());
    btnSave = new QPushButton(u"保存(&S)"_s, this);
    btnSave->setObjectName(u"bbtnSave"_s);
    auto* btnClose = new QPushButton(u"返回(&R)"_s, this);
    pnlSaved = WorkerFormParts::SavedTip(this);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(u"工号："_s, this), 0, 0);
    fields->addWidget(cbbWorker, 0, 1);
    fields->addWidget(lblName, 0, 2);
    fields->addWidget(new QLabel(u"类型："_s, this), 1, 0);
    fields->addWidget(cbbType, 1, 1);
    fields->addWidget(new QLabel(u"日期："_s, this), 2, 0);
    fields->addWidget(deDate, 2, 1);
    fields->addWidget(new QLabel(u"原因："_s, this), 3, 0, Qt::AlignTop);
    fields->addWidget(memReason, 3, 1, 1, 2);
    fields->addWidget(new QLabel(u"备注："_s, this), 4, 0);
    fields->addWidget(edtRemark, 4, 1, 1, 2);
    fields->addWidget(new QLabel(u"离职后加前缀"_s, this), 5, 0);
    fields->addWidget(edtPrefix, 5, 1);
    fields->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pnlSaved);
    buttons->addStretch(1);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnClose);
    auto* root = new QVBoxLayout(this);
    root->addLayout(fields, 1);
    root->addLayout(buttons);
    SetEnterMovesFocus(true);

    // The departure types come from the shared data module; if its table is absent or not open,
    // the type list stays empty.
    if (BaseDSSM && BaseDSSM->cdsT_DIMISSIONTYPE && BaseDSSM->cdsT_DIMISSIONTYPE->Active()) {
        TClientDataSet types;
        // Walking through a clone leaves the current row of the shared dataset where other users
        // of it expect it.
        types.CloneCursor(BaseDSSM->cdsT_DIMISSIONTYPE, true);
        for (types.First(); !types.Eof(); types.Next())
            cbbType->addItem(types.FieldByName(u"F_NAME")->AsString(),
                             types.FieldByName(u"F_ID")->AsString());
    }
    runGuarded(u"TWorkerDimissionEdiTForm.Create"_s, [this] {
        QString message;
        m_logic.LoadWorkers(CheckRightWithMessage(gPopedomValue, 155, message));
        TClientDataSet& w = m_logic.cdsSelectWorker;
        // Each item shows the worker's number and carries his archive number as data. SetWorkerID
        // and showRecord search by that data, while WorkerExit and SaveClick use the visible text.
        for (w.First(); !w.Eof(); w.Next())
            cbbWorker->addItem(w.FieldByName(u"F_ID")->AsString(),
                               w.FieldByName(u"F_ARCHIVESID")->AsString());
        // Adding the first item to an empty combo box selects it, so the choice is taken back;
        // otherwise the dialog would open with the first worker chosen.
        cbbWorker->setCurrentIndex(-1);
    });
    // The line edit exists because the box was made editable above. The signal comes on Enter and
    // on leaving the box, so a number is looked up in both cases.
    connect(cbbWorker->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        runGuarded(u"TWorkerDimissionEdiTForm.WorkerExit"_s, [this] { WorkerExit(); });
    });
    connect(btnSave, &QPushButton::clicked, this,
            [this] { runGuarded(u"TWorkerDimissionEdiTForm.Save"_s, [this] { SaveClick(); }); });
    connect(btnClose, &QPushButton::clicked, this, [this] { close(); });
    connect(&m_notice, &QFutureWatcher<QString>::finished, this, [this] {
        const QString text = m_notice.result();
        // The answer is plain text, and only this exact sentence counts as success; every other
        // text is shown as an error.
        MsgBox(text, text == u"员工平台离职成功"_s ? MB::ICONINFORMATION : MB::ICONERROR);
    });
    resize(640, 420);
}

// The prefix is written on each close, even when no departure was saved, and the next dialog
// starts with it.
TWorkerDimissionEdiTForm::~TWorkerDimissionEdiTForm()
{
    D::writePrefix(edtPrefix->text());
    // An exception leaving a destructor would end the program, so a failed push must be caught
    // here.
    try {
        TSharedMemoryDataRule::PushWorkerToMemoryData();
    } catch (const std::exception&) {
        // The shared lists refresh on their own later; closing must not fail for it.
    }
}

// Right 290 covers workers of other shops. WorkerExit uses it for the early notice, and SaveClick
// passes it on so that the logic knows it too.
bool TWorkerDimissionEdiTForm::mayOtherShops() const
{
    return HasRightChar(gPopedomValue, 290);
}

// Opens the record with this key, or a new one for -1, and fills the boxes from it. Callers run it
// before exec.
void TWorkerDimissionEdiTForm::SetAutoID(int aAutoID)
{
    FAutoID = aAutoID;
    m_logic.Open(aAutoID);
    // The prefix can be changed only while a new departure is entered; for a stored one the box is
    // shown but locked.
    edtPrefix->setEnabled(m_logic.IsNew());
    if (m_logic.IsNew())
        lblName->clear();
    showRecord();
}

// Chooses a worker in advance by archive number; an empty number changes nothing. One that is not
// among the loaded choices leaves the box empty.
void TWorkerDimissionEdiTForm::SetWorkerID(const QString& aArchivesID)
{
    if (aArchivesID.isEmpty())
        return;
    const int at = cbbWorker->findData(aArchivesID);
    cbbWorker->setCurrentIndex(at);
    if (at < 0)
        cbbWorker->setEditText(QString());
    // Choosing an item from code does not raise editingFinished, so the look-up has to be called
    // directly.
    WorkerExit();
}

// Copies the opened record into the boxes, and does nothing when the dataset is closed or has no
// row.
void TWorkerDimissionEdiTForm::showRecord()
{
    TClientDataSet& d = m_logic.cdsDimission;
    if (!d.Active() || d.IsEmpty())
        return;
    const QString archive = d.FieldByName(u"F_WORKERID")->AsString();
    // A record without a worker leaves the worker box as it is. Otherwise the worker is found by
    // archive number and WorkerExit fills in his name.
    if (!archive.isEmpty()) {
        cbbWorker->setCurrentIndex(cbbWorker->findData(archive));
        WorkerExit();
    }
    // The items carry their F_ID as text, so the field is read as text to match. A type missing
    // from the list gives -1, which shows no choice.
    cbbType->setCurrentIndex(cbbType->findData(d.FieldByName(u"F_DIMISSIONTYPE")->AsString()));
    if (!d.FieldByName(u"F_DATE")->IsNull())
        deDate->setDate(d.FieldByName(u"F_DATE")->AsDateTime().date());
    memReason->setPlainText(d.FieldByName(u"F_REASON")->AsString());
    edtRemark->setText(d.FieldByName(u"F_REMARK")->AsString());
}

void TWorkerDimissionEdiTForm::WorkerExit()
{
    const QString number = cbbWorker->currentText().trimmed();
    // A successful find leaves cdsSelectWorker on the worker's row, which the shop test and the
    // name below rely on. An unknown number clears the name.
    if (!m_logic.FindWorker(number)) {
        lblName->clear();
        return;
    }
    TClientDataSet& w = m_logic.cdsSelectWorker;
    // The station's own workers pass without a further right. For a worker of another shop, a user
    // without right 290 gets the notice and the method stops before showing his name.
    if (w.FieldByName(u"F_SHOPID")->AsString() != gShopID && !mayOtherShops()) {
        MsgBox(u"您没有对其他店员工进行离职操作的权限"_s, MB::ICONINFORMATION);
        return;
    }
    lblName->setText(w.FieldByName(u"F_NAME")->AsString());
}

// Returns true only when the departure was stored. On both kinds of refusal the boxes keep what
// was typed, so the user can correct it and save again.
bool TWorkerDimissionEdiTForm::SaveClick()
{
    // A blank prefix is replaced in the box itself, so the user sees the value that is used and
    // the destructor keeps it for the next run.
    if (edtPrefix->text().trimmed().isEmpty())
        edtPrefix->setText(u"L"_s);
    QString message;
    const TWorkerDimissionLogic::Outcome outcome = m_logic.Save(
        {cbbWorker->currentText(), edtPrefix->text(), cbbType->currentData().toString(),
         deDate->date(), memReason->toPlainText(), edtRemark->text()},
        mayOtherShops(), message);
    if (outcome == TWorkerDimissionLogic::Outcome::Refused) {
        // The text decides only the icon: a missing worker number is shown as an error, other
        // refusals as a notice. The focus goes to the worker box for all of them.
        MsgBox(message, message == u"工号不能为空！"_s ? MB::ICONERROR : MB::ICONINFORMATION);
        cbbWorker->setFocus();
        return false;
    }
    // The server's refusal gets its own introduction and leaves the focus alone, unlike a refusal
    // by the logic.
    if (outcome == TWorkerDimissionLogic::Outcome::ServerRefused) {
        MsgBox(u"有错误产生，请检查！"_s + message, MB::ICONERROR);
        return false;
    }
    // The departure is stored; the platform hears of it afterwards, and its answer is shown
    // when it comes, never taken for the save's own.
    if (gShopWorkerQueueParameter.IsEmployeeQuit)
        m_notice.setFuture(NotifyWorkerPlatformQuit(gShopWorkerQueueParameter.EmployeeQuitUrl,
                                                    gShopWorkerQueueParameter.OnlineDestineTenantId,
                                                    cbbWorker->currentText().trimmed()));
    const bool wasNew = m_logic.IsNew();
    FlashSavedTip(pnlSaved, QColor(255, 0, 0), 1000);
    // After a new departure the dialog is made ready for the next one, while an edited record
    // stays on view. The worker's number is cleared only now, because the platform notice above
    // still reads it from the box.
    if (wasNew) {
        // Goes before the clearing, since it fills the boxes from the fresh record.
        SetAutoID(-1);
        cbbWorker->setCurrentIndex(-1);
        cbbWorker->setEditText(QString());
        memReason->clear();
        edtRemark->clear();
        cbbWorker->setFocus();
    }
    return true;
}

// Escape returns to the worker box and is accepted here, so the base form does not get it.
void TWorkerDimissionEdiTForm::keyPressEvent(QKeyEvent* aEvent)
{
    if (aEvent->key() == Qt::Key_Escape) {
        cbbWorker->setFocus();
        aEvent->accept();
        return;
    }
    TBaseForm::keyPressEvent(aEvent);
}

TWorkerDimissionForm::TWorkerDimissionForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"WorkerDimissionForm"_s);
    setWindowTitle(u"员工离职管理"_s);
    chkStart = new QCheckBox(u"开始日期"_s, this);
    chkEnd = new QCheckBox(u"结束日期"_s, this);
    chkStart->setChecked(true);
    chkEnd->setChecked(true);
    deStart = WorkerFormParts::DateEdit(this);
    deEnd = WorkerFormParts::DateEdit(this);
    const QDate today = Clock::currentDate();
    // The list opens with a range reaching from the set number of days back to tomorrow. A setting
    // of 30 on 31 May gives 1 May to 1 June.
    deStart->setDate(today.addDays(-gShopWorkerQueueParameter.RizivWorkerDimission));
    deEnd->setDate(today.addDays(1));
    grid = new TDataSetGrid(&m_rows, this);
    grid->model()->setColumns({{u"F_AUTOID"_s, u"序号"_s},
                               {u"F_SHOWWORKERID"_s, u"工号"_s},
                               {u"F_NAME"_s, u"姓名"_s},
                               {u"F_DIMISSIONTYPENAME"_s, u"离职类型"_s},
                               {u"F_REASON"_s, u"原因"_s},
                               {u"F_DATE"_s, u"日期"_s},
                               {u"F_REMARK"_s, u"备注"_s},
                               {u"F_USERID"_s, u"操作员"_s}});
    grid->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto* btnRefresh = new QPushButton(u"刷新(&F)"_s, this);
    btnAdd = new QPushButton(u"新增(&A)"_s, this);
    btnEdit = new QPushButton(u"编辑(&E)"_s, this);
    btnDelete = new QPushButton(u"删除(&D)"_s, this);
    auto* btnPrint = new QPushButton(u"打印(&P)"_s, this);
    auto* btnClose = new QPushButton(u"返回(&R)"_s, this);
    auto* top = new QHBoxLayout;
    top->addWidget(chkStart);
    top->addWidget(deStart);
    top->addWidget(chkEnd);
    top->addWidget(deEnd);
    for (QPushButton* b : {btnRefresh, btnAdd, btnEdit, btnDelete, btnPrint})
        top->addWidget(b);
    top->addStretch(1);
    top->addWidget(btnClose);
    auto* root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addWidget(grid, 1);
    // Adding needs right 105; editing and deleting share right 106.
    btnAdd->setEnabled(HasRightChar(gPopedomValue, 105));
    btnEdit->setEnabled(HasRightChar(gPopedomValue, 106));
    btnDelete->setEnabled(HasRightChar(gPopedomValue, 106));

    connect(btnRefresh, &QPushButton::clicked, this,
            [this] { runGuarded(u"TWorkerDimissionForm.Load"_s, [this] { LoadData(); }); });
    connect(btnAdd, &QPushButton::clicked, this,
            [this] { runGuarded(u"TWorkerDimissionForm.Add"_s, [this] { AddClick(); }); });
    connect(btnEdit, &QPushButton::clicked, this,
            [this] { runGuarded(u"TWorkerDimissionForm.Edit"_s, [this] { EditClick(); }); });
    connect(grid->view(), &QTableView::doubleClicked, this, [this] {
        // A double click bypasses the Edit button, so its state is tested here; otherwise a user
        // without right 106 could open the editor from the grid.
        if (btnEdit->isEnabled())
            runGuarded(u"TWorkerDimissionForm.Edit"_s, [this] { EditClick(); });
    });
    connect(btnDelete, &QPushButton::clicked, this,
            [this] { runGuarded(u"TWorkerDimissionForm.Delete"_s, [this] { DeleteClick(); }); });
    connect(btnPrint, &QPushButton::clicked, this,
            [this] { runGuarded(u"TWorkerDimissionForm.Print"_s, [this] { PrintClick(); }); });
    connect(btnClose, &QPushButton::clicked, this, [this] { close(); });
    resize(1000, 600);
    // Runs last, because LoadData reads the check boxes and dates prepared above and refreshes the
    // grid.
    runGuarded(u"TWorkerDimissionForm.Create"_s, [this] { LoadData(); });
}

void TWorkerDimissionForm::LoadData()
{
    // An unchecked side is replaced by a far date, so the query always gets two bounds. With only
    // the end checked at 10 May 2024 it asks for 1900-01-01 to 2024-05-10.
    const QString start =
        chkStart->isChecked() ? deStart->date().toString(u"yyyy-MM-dd"_s) : u"1900-01-01"_s;
    const QString end =
        chkEnd->isChecked() ? deEnd->date().toString(u"yyyy-MM-dd"_s) : u"3000-01-01"_s;
    // The new data replaces all rows, so callers that need a certain row must look for it
    // afterwards.
    m_rows.SetData(WorkerDimissionsBetween(start, end));
    grid->model()->refresh();
}

void TWorkerDimissionForm::AddClick()
{
    {
        // The inner block destroys the dialog before the reload. Its destructor, which writes the
        // prefix and pushes the worker data, has therefore finished when LoadData runs.
        TWorkerDimissionEdiTForm form(this);
        form.SetAutoID(-1);
        form.exec();
    }
    LoadData();
    m_rows.Last();
}

void TWorkerDimissionForm::EditClick()
{
    // The dataset is first brought to the row chosen in the grid, so that the key read below
    // belongs to the record the user sees selected.
    WorkerFormParts::GoToGridRow(*grid, m_rows);
    if (m_rows.IsEmpty())
        return;
    // Kept in a local variable because the reload replaces the rows; the same key then finds the
    // edited record again.
    const int key = m_rows.FieldByName(u"F_AUTOID")->AsInteger();
    {
        TWorkerDimissionEdiTForm form(this);
        form.SetAutoID(key);
        // A stored departure keeps its worker: the box is locked, while showRecord has already
        // filled it and looked up the name.
        form.cbbWorker->setEnabled(false);
        form.exec();
    }
    LoadData();
    m_rows.Locate(u"F_AUTOID"_s, OleVariant(key));
}

// False covers three cases: no row, the question answered with No, and a failed deletion. Only the
// last one shows a message.
bool TWorkerDimissionForm::DeleteClick()
{
    WorkerFormParts::GoToGridRow(*grid, m_rows);
    if (m_rows.IsEmpty())
        return false;
    if (MsgBox(u"您真的要删除吗？"_s, MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
        return false;
    QString message;
    // The server deletes first. The row leaves the grid only after that succeeds, and the list is
    // not loaded again.
    if (!DeleteWorkerDimission(m_rows.FieldByName(u"F_AUTOID")->AsInteger(), message)) {
        MsgBox(u"删除失败！"_s + message, MB::ICONERROR);
        return false;
    }
    WorkerFormParts::RemoveDeletedRow(*grid, m_rows);
    return true;
}

// The built-in layout, used when the shop has none of its own. The seven columns fill the title's
// width: 16+22+26+26+52+26+22 = 190. Each left edge is the sum of the widths before it, so the
// fourth column starts at 16+22+26 = 64. A changed width means moving every later heading and
// cell. The names in brackets are fields of the list's rows.
QByteArray TWorkerDimissionForm::DefaultReportLayout()
{
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<report name="员工离职表" version="1">
  <page name="Page1" paper="A4" orientation="portrait">
    <band kind="reportTitle" name="ReportTitle1" height="12">
      <memo name="MemoTitle" left="0" top="0" width="190" height="9" size="14" bold="true" align="center"><text>员工离职表</text></memo>
    </band>
    <band kind="masterHeader" name="Header1" height="6">
      <memo name="Head0" left="0" top="0" width="16" height="6" size="9" bold="true" align="center"><text>序号</text></memo>
      <memo name="Head1" left="16" top="0" width="22" height="6" size="9" bold="true" align="center"><text>工号</text></memo>
      <memo name="Head2" left="38" top="0" width="26" height="6" size="9" bold="true" align="center"><text>姓名</text></memo>
      <memo name="Head3" left="64" top="0" width="26" height="6" size="9" bold="true" align="center"><text>离职类型</text></memo>
      <memo name="Head4" left="90" top="0" width="52" height="6" size="9" bold="true" align="center"><text>原因</text></memo>
      <memo name="Head5" left="142" top="0" width="26" height="6" size="9" bold="true" align="center"><text>日期</text></memo>
      <memo name="Head6" left="168" top="0" width="22" height="6" size="9" bold="true" align="center"><text>操作员</text></memo>
    </band>
    <band kind="masterData" name="Rows" dataset="frxDBDataset1" height="5">
      <memo name="Cell0" left="0" top="0" width="16" height="5" size="8"><text>[F_AUTOID]</text></memo>
      <memo name="Cell1" left="16" top="0" width="22" height="5" size="8"><text>[F_SHOWWORKERID]</text></memo>
      <memo name="Cell2" left="38" top="0" width="26" height="5" size="8"><text>[F_NAME]</text></memo>
      <memo name="Cell3" left="64" top="0" width="26" height="5" size="8"><text>[F_DIMISSIONTYPENAME]</text></memo>
      <memo name="Cell4" left="90" top="0" width="52" height="5" size="8"><text>[F_REASON]</text></memo>
      <memo name="Cell5" left="142" top="0" width="26" height="5" size="8"><text>[FormatDateTime('yyyy-mm-dd', F_DATE)]</text></memo>
      <memo name="Cell6" left="168" top="0" width="22" height="5" size="8"><text>[F_USERID]</text></memo>
    </band>
    <band kind="pageFooter" name="PageFooter1" height="6">
      <memo name="MemoPage" left="0" top="0" width="190" height="6" size="9" align="center"><text>第 [Page] 页</text></memo>
    </band>
  </page>
</report>
)";
}

// Prints the rows now in the list, so dates changed since the last refresh have no effect on the
// report.
void TWorkerDimissionForm::PrintClick()
{
    TReport report(u"frxReport1"_s);
    // A shop's own layout beside the program goes first.
    const QString own = WorkerQueueQueryWidgets::ProgramFile(u"Report/WorkerDimission.fr3"_s);
    if (QFileInfo::exists(own))
        report.LoadFromFile(own);
    else
        report.LoadFromXml(DefaultReportLayout(), u"员工离职表"_s);
    // The name must equal the dataset named by the data band of the layout, which holds for a
    // shop's own file as well.
    report.BindDataSet(u"frxDBDataset1"_s, &m_rows);
    // A handler set in ShowReport receives the finished report in place of the preview window.
    if (ShowReport)
        ShowReport(report);
    else
        ShowReportPreview(report, this);
}

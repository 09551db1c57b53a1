/*
 * Three dialogs handle worker leave: an editor for one record, a list with a date and shop filter,
 * and a batch form for several workers at once. The editor keeps its record in m_logic; the boxes
 * are filled from it by showRecord and go back through pull and the Set calls before a save. The
 * list gets its rows from m_list, opens the editor through OpenEditor and reloads afterwards,
 * looking for the same row again. The batch form collects workers in the local dataset m_chosen
 * and hands them over as one request to RunBatchLeave. Names, shops and job titles come from
 * datasets reached through CdsDataSet, whose cursors these lookups move.
 */
#include "WorkerLeaveFrm.h"
#include "WorkerQueueQueryWidgets.h"
#include "WorkerReports.h"

#include "AppInfo.h"
#include "ControlRoutines.h"
#include "DateTime.h"
#include "Exception.h"
#include "IniFile.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "SharedLookups.h"
#include "WindowServices.h"
#include "WorkersGateway.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "grid/GridExport.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace worker_leave_frm {

// Seconds are part of the format because spans here can end on a second such as 23:59:59.
const QString kShown = u"yyyy-MM-dd HH:mm:ss"_s;

QDateTimeEdit* timeBox(QWidget* parent)
{
    auto* e = new QDateTimeEdit(parent);
    e->setDisplayFormat(kShown);
    e->setCalendarPopup(true);
    return e;
}

// programFolder is a callable that may be unset, so it is tested before the call; the current
// directory stands in for it.
QString wlfFolder()
{
    return windowServices().programFolder ? windowServices().programFolder() : QDir::currentPath();
}

// The shop box: the shared shop list, the current shop chosen.
void fillShops(QComboBox* aBox)
{
    // On an editable box setCurrentText writes any text; on a fixed list it would only select an
    // entry that is already there.
    aBox->setEditable(true);
    // The walk leaves the cursor of cdsShop at its end, so a caller must not rely on its position.
    // If the dataset is missing or closed, the box offers just gShopID.
    if (TClientDataSet* shops = CdsDataSet(&TCdsDSSM::cdsShop); shops && shops->Active())
        for (shops->First(); !shops->Eof(); shops->Next())
            aBox->addItem(shops->FieldByName(u"F_ID")->AsString().trimmed());
    // The current shop is added when the list lacks it, so it can still be picked again after
    // another one was chosen. An empty gShopID adds no blank entry.
    if (aBox->findText(gShopID) < 0 && !gShopID.isEmpty())
        aBox->addItem(gShopID);
    aBox->setCurrentText(gShopID);
}

// Looks the name up by archive ID and returns an empty string if the dataset is missing, closed or
// has no such worker. A successful Locate also moves the cursor of cdsWorkerAllNatural.
QString workerName(const QString& aArchivesID)
{
    TClientDataSet* all = CdsDataSet(&TCdsDSSM::cdsWorkerAllNatural);
    if (!all || !all->Active() || !all->Locate(u"F_ARCHIVESID"_s, OleVariant(aArchivesID)))
        return {};
    return all->FieldByName(u"F_NAME")->AsString();
}

} // namespace worker_leave_frm

using namespace worker_leave_frm;

// ---- the leave editor ----

TWorkerLeaveEdiTForm::TWorkerLeaveEdiTForm(QWidget* parent) : TBaseForm(parent)
{
    setWindowTitle(u"员工请假"_s);
    SetEnterMovesFocus(true);
    edtWorkerID = new QLineEdit(this);
    edtWorkerID->setObjectName(u"edtWorkerID"_s);
    lblWorkerName = new QLabel(this);
    dbcbehState = new QComboBox(this);
    dbcbehState->addItems({u"请假"_s, u"暂停"_s});
    dblcehShop = new QComboBox(this);
    fillShops(dblcehShop);
    // The shop can be changed only with right 23 and a current shop. While the box is disabled,
    // SaveClick stores gShopID and ignores the text shown here.
    dblcehShop->setEnabled(!gShopID.isEmpty() && HasRight(23));
    dbeDay = new QLineEdit(this);
    dbeDay->setMaxLength(7);
    dbdteStartTime = timeBox(this);
    dbdteEndTime = timeBox(this);
    dbdteEndLeaveTime = timeBox(this);
    lblEndTime = new QLabel(u"结束时间"_s, this);
    lblEndLeaveTime = new QLabel(u"销假时间"_s, this);
    chkIsLeave = new QCheckBox(u"计入请假"_s, this);
    memoReason = new QPlainTextEdit(this);
    // Without this, Tab would insert a tab character into the reason instead of moving on to the
    // next box.
    memoReason->setTabChangesFocus(true);
    edtRemark = new QLineEdit(this);
    chkCloseAfterSave = new QCheckBox(u"保存后关闭"_s, this);
    btnSave = new QPushButton(u"保存(&S)"_s, this);
    btnBack = new QPushButton(u"返回(&R)"_s, this);
    pnlTip = new QFrame(this);
    auto* tip = new QLabel(u"恭喜,保存成功"_s, pnlTip);
    tip->setStyleSheet(u"color: red; font-family: 隶书; font-size: 18pt;"_s);
    (new QHBoxLayout(pnlTip))->addWidget(tip);
    pnlTip->hide();

    auto* form = new QGridLayout;
    int r = 0;
    // r names the current grid row; the last widget placed in a row carries the r++ that moves on
    // to the next.
    form->addWidget(new QLabel(u"员工工号"_s, this), r, 0);
    form->addWidget(edtWorkerID, r, 1);
    form->addWidget(lblWorkerName, r++, 2);
    form->addWidget(new QLabel(u"请假类型"_s, this), r, 0);
    form->addWidget(dbcbehState, r++, 1);
    form->addWidget(new QLabel(u"店号"_s, this), r, 0);
    form->addWidget(dblcehShop, r++, 1);
    form->addWidget(new QLabel(u"开始时间"_s, this), r, 0);
    form->addWidget(dbdteStartTime, r++, 1);
    form->addWidget(lblEndTime, r, 0);
    form->addWidget(dbdteEndTime, r, 1);
    // The end of leave lies where the planned end is.
    form->addWidget(lblEndLeaveTime, r, 0);
    // Both end boxes and their labels occupy the same cells, so exactly one pair may be visible at
    // a time. SetAutoID switches between them.
    form->addWidget(dbdteEndLeaveTime, r++, 1);
    form->addWidget(new QLabel(u"请假天数"_s, this), r, 0);
    form->addWidget(dbeDay, r, 1);
    form->addWidget(chkIsLeave, r++, 2);
    form->addWidget(new QLabel(u"原因"_s, this), r, 0);
    form->addWidget(memoReason, r++, 1, 1, 2);
    form->addWidget(new QLabel(u"备注"_s, this), r, 0);
    form->addWidget(edtRemark, r++, 1, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(chkCloseAfterSave);
    buttons->addWidget(pnlTip);
    buttons->addStretch();
    buttons->addWidget(btnSave);
    buttons->addWidget(btnBack);
    memoReason->setMaximumHeight(110);
    auto* body = new QHBoxLayout;
    body->addLayout(form);
    body->addStretch();
    auto* main = new QVBoxLayout(this);
    main->addLayout(body);
    main->addStretch();
    main->addLayout(buttons);
    for (QWidget* w : {static_cast<QWidget*>(edtWorkerID), static_cast<QWidget*>(dbcbehState),
                       static_cast<QWidget*>(dblcehShop), static_cast<QWidget*>(dbeDay),
                       static_cast<QWidget*>(dbdteStartTime), static_cast<QWidget*>(dbdteEndTime),
                       static_cast<QWidget*>(dbdteEndLeaveTime)})
        w->setMinimumWidth(220);
    memoReason->setMinimumWidth(420);
    // Until SetAutoID has run, the planned end is the pair on view.
    lblEndLeaveTime->hide();
    dbdteEndLeaveTime->hide();

    const TIniFile ini(settingsFile());
    // A missing file or key gives false, so the form stays open after a save until the user
    // chooses otherwise.
    chkCloseAfterSave->setChecked(ini.ReadBool(u"Setting"_s, u"CloseAfterSave"_s, false));

    // editingFinished also fires when the box loses focus. If the focus went to btnBack the user
    // is leaving, and a message about the number would only hold them up.
    connect(edtWorkerID, &QLineEdit::editingFinished, this, [this] {
        if (!btnBack->hasFocus())
            WorkerExit();
    });
    // The argument tells TimeExit which box was left: 0 for the begin, 1 for the planned end, 2
    // for the end of leave.
    connect(dbdteStartTime, &QDateTimeEdit::editingFinished, this, [this] { TimeExit(0); });
    connect(dbdteEndTime, &QDateTimeEdit::editingFinished, this, [this] { TimeExit(1); });
    connect(dbdteEndLeaveTime, &QDateTimeEdit::editingFinished, this, [this] { TimeExit(2); });
    connect(dbeDay, &QLineEdit::editingFinished, this, [this] { DaysExit(); });
    connect(btnSave, &QPushButton::clicked, this, [this] { SaveClick(); });
    connect(btnBack, &QPushButton::clicked, this, [this] { close(); });
    resize(560, 420);
}

TWorkerLeaveEdiTForm::~TWorkerLeaveEdiTForm() = default;

QString TWorkerLeaveEdiTForm::settingsFile() const
{
    return wlfFolder() + u"/GridIni/WorkerLeaveEditForm.ini"_s;
}

// The checkbox state is written on each close, which covers btnBack as well as the close after a
// save, since both go through close().
void TWorkerLeaveEdiTForm::closeEvent(QCloseEvent* aEvent)
{
    // The folder has to exist before the ini file can be written; mkpath does nothing harmful when
    // it is already there.
    QDir().mkpath(wlfFolder() + u"/GridIni"_s);
    const TIniFile ini(settingsFile());
    ini.WriteBool(u"Setting"_s, u"CloseAfterSave"_s, chkCloseAfterSave->isChecked());
    TBaseForm::closeEvent(aEvent);
}

// Focus is set once the form is shown, on the first box the user is likely to fill: the days when
// ending a leave, the worker number when it can be typed, otherwise the kind of leave.
void TWorkerLeaveEdiTForm::showEvent(QShowEvent* aEvent)
{
    TBaseForm::showEvent(aEvent);
    if (m_isEndLeave)
        dbeDay->setFocus();
    else if (edtWorkerID->isEnabled())
        edtWorkerID->setFocus();
    else
        dbcbehState->setFocus();
}

// Stores the flag and changes the title, nothing more. It must run before SetAutoID, which passes
// the flag on to m_logic.Open.
void TWorkerLeaveEdiTForm::SetIsEndLeave(bool aValue)
{
    m_isEndLeave = aValue;
    setWindowTitle(aValue ? u"销假"_s : u"请假"_s);
}

// Loads a record and fits the boxes to the mode that results. SetIsCal and SetIsEndLeave have to
// come first because their values go into Open. SaveClick passes -1 to start the next new leave.
void TWorkerLeaveEdiTForm::SetAutoID(int aValue)
{
    m_autoID = aValue;
    m_logic.Open(aValue, m_isCal, m_isEndLeave, BusinessStartTime());
    // The layout follows the mode m_logic settled on, not the flag m_isEndLeave that was asked
    // for.
    const bool ending = m_logic.CurrentMode() == TWorkerLeaveEdit::Mode::End;
    // The worker can be typed only for a new leave; an existing record keeps the worker it was
    // stored with.
    edtWorkerID->setEnabled(m_logic.CurrentMode() == TWorkerLeaveEdit::Mode::New);
    lblEndLeaveTime->setVisible(ending);
    dbdteEndLeaveTime->setVisible(ending);
    lblEndTime->setVisible(!ending);
    dbdteEndTime->setVisible(!ending);
    memoReason->setReadOnly(ending);
    edtRemark->setReadOnly(ending);
    dbcbehState->setEnabled(!ending);
    // This comes last and overwrites the boxes from the record, so values set by hand before
    // SetAutoID are lost.
    showRecord();
}

// Presets the worker from an archive ID, while the box shows the worker number. Call it after
// SetAutoID, since showRecord would fill the box again from the newly opened record.
void TWorkerLeaveEdiTForm::SetWorkerID(const QString& aArchivesID)
{
    m_logic.SetWorker(aArchivesID);
    edtWorkerID->setText(FindWorkerIDByArchivesID(aArchivesID));
    lblWorkerName->setText(workerName(aArchivesID));
}

void TWorkerLeaveEdiTForm::showRecord()
{
    TClientDataSet& l = m_logic.Leave();
    // F_WORKERID holds the archive ID, not the number users know, hence the conversion before it
    // is shown.
    const QString worker = l.FieldByName(u"F_WORKERID")->AsString().trimmed();
    edtWorkerID->setText(worker.isEmpty() ? QString() : FindWorkerIDByArchivesID(worker));
    lblWorkerName->setText(worker.isEmpty() ? QString() : workerName(worker));
    dbcbehState->setCurrentText(l.FieldByName(u"F_STATE")->AsString().trimmed());
    // A record without a shop leaves the box as it was, which after construction is the current
    // shop.
    if (!l.FieldByName(u"F_SHOPID")->IsNull())
        dblcehShop->setCurrentText(l.FieldByName(u"F_SHOPID")->AsString().trimmed());
    dbeDay->setText(QString::number(l.FieldByName(u"F_DAYCOUNT")->AsFloat()));
    dbdteStartTime->setDateTime(m_logic.Begin());
    dbdteEndTime->setDateTime(m_logic.End());
    // A leave that has not been ended yet has no valid end time, so the planned end is offered as
    // the starting value.
    dbdteEndLeaveTime->setDateTime(m_logic.EndLeave().isValid() ? m_logic.EndLeave()
                                                                : m_logic.End());
    // Just the value 1 counts as checked; null or another number shows as unchecked.
    chkIsLeave->setChecked(l.FieldByName(u"F_ISLEAVE")->AsInteger() == 1);
    memoReason->setPlainText(l.FieldByName(u"F_REASON")->AsString());
    edtRemark->setText(l.FieldByName(u"F_REMARK")->AsString());
}

// The boxes into the record.
void TWorkerLeaveEdiTForm::pull()
{
    // Worker, times, day count and shop are not copied here. They reach the record through
    // m_logic: TakeWorkerNumber, the Set calls and the argument of Save.
    TClientDataSet& l = m_logic.Leave();
    // A dataset in browse state takes no field changes, so it is put into edit state first. One
    // already being inserted or edited is left alone.
    if (l.State() == dsBrowse)
        l.Edit();
    l.FieldByName(u"F_STATE")->SetAsString(dbcbehState->currentText());
    l.FieldByName(u"F_ISLEAVE")->SetAsInteger(chkIsLeave->isChecked() ? 1 : 0);
    l.FieldByName(u"F_REASON")->SetAsString(memoReason->toPlainText());
    l.FieldByName(u"F_REMARK")->SetAsString(edtRemark->text());
}

// Hands the typed number to m_logic, which answers with a refusal text and fills in the name. On a
// refusal the focus returns to the number box.
void TWorkerLeaveEdiTForm::WorkerExit()
{
    QString name;
    const QString refusal = m_logic.TakeWorkerNumber(edtWorkerID->text(), name);
    // The answer has three forms. An empty string accepts the number, a string of blanks such as "
    // " refuses it silently and clears the box, and any other text is shown as a message. The
    // blank case must be tested before the general one, or an empty-looking message box would
    // appear.
    if (refusal.trimmed().isEmpty() && !refusal.isEmpty()) {
        edtWorkerID->clear();
        lblWorkerName->clear();
        edtWorkerID->setFocus();
        return;
    }
    if (!refusal.isEmpty()) {
        MsgBox(refusal, MB::ICONINFORMATION);
        edtWorkerID->setFocus();
        return;
    }
    lblWorkerName->setText(name);
}

// Passes the times to m_logic, has it count the days and shows the result. DaysExit works the
// other way round, from days to end time.
void TWorkerLeaveEdiTForm::TimeExit(int aWhich)
{
    m_logic.SetBegin(dbdteStartTime->dateTime());
    // In End mode the end of leave is the visible box; passing the hidden planned end instead
    // would ignore what the user entered.
    if (m_logic.CurrentMode() == TWorkerLeaveEdit::Mode::End)
        m_logic.SetEndLeave(dbdteEndLeaveTime->dateTime());
    else
        m_logic.SetEnd(dbdteEndTime->dateTime());
    m_logic.CountDays();
    dbeDay->setText(QString::number(m_logic.Leave().FieldByName(u"F_DAYCOUNT")->AsFloat()));
    // With aWhich 0 the pointer falls to the end of leave box, but it goes unused because the
    // condition below tests aWhich first.
    QDateTimeEdit* box = aWhich == 1 ? dbdteEndTime : dbdteEndLeaveTime;
    // Equal times pass; only an end earlier than the begin is reported. The message is skipped
    // when the user is on the way out through btnBack.
    if (aWhich != 0 && !btnBack->hasFocus() && box->dateTime() < dbdteStartTime->dateTime()) {
        MsgBox(u"结束时间不允许比开始时间小!"_s, MB::ICONINFORMATION);
        box->setFocus();
    }
}

// Turns a typed day count into an end time, counted by m_logic from the begin. Fractions are
// accepted, so "1.5" parses as 1.5 days.
void TWorkerLeaveEdiTForm::DaysExit()
{
    bool ok = false;
    const double days = dbeDay->text().trimmed().toDouble(&ok);
    // Text that is no number, or a negative one, leaves the record and both end boxes unchanged.
    if (!ok || days < 0)
        return;
    // The begin goes in first so that the end is worked out from the time now on screen.
    m_logic.SetBegin(dbdteStartTime->dateTime());
    m_logic.SetDays(days);
    dbdteEndTime->setDateTime(m_logic.End());
    // The planned end box is refreshed in every mode, but in End mode it is hidden, so the visible
    // box needs its value too.
    if (m_logic.CurrentMode() == TWorkerLeaveEdit::Mode::End)
        dbdteEndLeaveTime->setDateTime(m_logic.EndLeave());
}

// Moves the boxes into the record, checks, saves, and then sees to the queue. Returns true once
// the leave is stored, even if the queue update still fails, and false after a refusal or an
// exception.
bool TWorkerLeaveEdiTForm::SaveClick()
{
    try {
        pull();
        // The times are set again here rather than trusting an earlier TimeExit, so Check and Save
        // see what the boxes hold now.
        m_logic.SetBegin(dbdteStartTime->dateTime());
        if (m_logic.CurrentMode() == TWorkerLeaveEdit::Mode::End)
            m_logic.SetEndLeave(dbdteEndLeaveTime->dateTime());
        else
            m_logic.SetEnd(dbdteEndTime->dateTime());
        const TWorkerLeaveEdit::Refusal refusal = m_logic.Check(edtWorkerID->text());
        if (!refusal.Message.isEmpty()) {
            MsgBox(refusal.Message, MB::ICONINFORMATION);
            // The focus goes to the box the refusal names; whatever has no case of its own ends up
            // at the begin time.
            switch (refusal.Focus) {
            case TWorkerLeaveEdit::Box::Kind:
                dbcbehState->setFocus();
                break;
            case TWorkerLeaveEdit::Box::Worker:
                edtWorkerID->setFocus();
                break;
            case TWorkerLeaveEdit::Box::End:
                dbdteEndTime->setFocus();
                break;
            default:
                dbdteStartTime->setFocus();
                break;
            }
            return false;
        }
        // Read before Save, so the decision further down rests on the mode in which the save
        // began.
        const bool wasNew = m_logic.CurrentMode() == TWorkerLeaveEdit::Mode::New;
        const TWorkerLeaveEdit::SaveResult r =
            m_logic.Save(dblcehShop->isEnabled() ? dblcehShop->currentText() : gShopID);
        if (!r.Saved) {
            MsgBox(r.Message, MB::ICONINFORMATION);
            return false;
        }
        // The leave is stored; the queue must follow, or the worker stays dispatchable.
        QString queueError = r.QueueError;
        // Each round shows the latest error and tries only the queue again, never the leave
        // itself, which would otherwise be stored twice. The loop ends when RetryQueue returns no
        // error or the user declines.
        while (!queueError.isEmpty() &&
               MsgBox(queueError + u"\r\n请假已保存，是否重新更新员工状态？"_s,
                      MB::YESNO | MB::ICONQUESTION) == IDYES)
            queueError = m_logic.RetryQueue();
        FlashSavedTip(pnlTip, Qt::red, 1000);
        // Closing takes precedence over preparing the next entry, so wasNew matters only while the
        // form stays open.
        if (chkCloseAfterSave->isChecked()) {
            close();
            return true;
        }
        // After a new leave the form reopens empty for the next worker. After an edit or an end of
        // leave it stays on the saved record.
        if (wasNew) {
            SetAutoID(-1);
            edtWorkerID->setFocus();
        }
        return true;
    } catch (const std::exception& e) {
        MsgBox(exceptionMessage(e), MB::ICONERROR);
        return false;
    }
}

// Runs the editor modally on the stack. The order is fixed: both flags, then the record, then the
// worker, because each step depends on or overwrites the one before.
void TWorkerLeaveEdiTForm::Open(QWidget* aOwner, const TLeaveOpening& aOpening)
{
    TWorkerLeaveEdiTForm form(aOwner);
    form.SetIsCal(aOpening.IsCal);
    form.SetIsEndLeave(aOpening.IsEndLeave);
    form.SetAutoID(aOpening.AutoID);
    // A preset worker is used just for a new leave, that is a negative AutoID; an existing record
    // already has its own.
    if (aOpening.AutoID < 0 && !aOpening.WorkerID.isEmpty())
        form.SetWorkerID(aOpening.WorkerID);
    // Has to follow SetAutoID, which sets the enabled state of this box by mode.
    if (aOpening.IsEndLeave)
        form.edtWorkerID->setEnabled(false);
    form.exec();
}

// ---- the leave list ----

TWorkerLeaveForm::TWorkerLeaveForm(QWidget* parent) : TBaseForm(parent)
{
    setWindowTitle(u"员工请假管理"_s);
    dtpStart = timeBox(this);
    dtpEnd = timeBox(this);
    chkStart = new QCheckBox(this);
    chkEnd = new QCheckBox(this);
    dblcehShop = new QComboBox(this);
    fillShops(dblcehShop);
    dblcehShop->setEnabled(!gShopID.isEmpty() && HasRight(23));
    chkIsLeave = new QCheckBox(u"过滤不计算请假的记录"_s, this);
    chkAwoke = new QCheckBox(u"到假提醒"_s, this);
    chkAwoke->setObjectName(u"chkAwoke"_s);
    btnAdd = new QPushButton(u"新增(&A)"_s, this);
    btnEdit = new QPushButton(u"编辑(&E)"_s, this);
    btnDelete = new QPushButton(u"删除(&D)"_s, this);
    btnRefresh = new QPushButton(u"刷新(&F)"_s, this);
    btnPrint = new QPushButton(u"打印(&P)"_s, this);
    btnEndLeave = new QPushButton(u"销假(&L)"_s, this);
    btnBatch = new QPushButton(u"批量新增"_s, this);
    auto* back = new QPushButton(u"返回(&R)"_s, this);
    // Right 99 covers adding singly and in a batch, right 100 editing and deleting, right 250
    // ending a leave.
    btnAdd->setEnabled(HasRight(99));
    btnEdit->setEnabled(HasRight(100));
    btnDelete->setEnabled(HasRight(100));
    btnEndLeave->setEnabled(HasRight(250));
    btnBatch->setEnabled(HasRight(99));

    // The filter starts on the business day that contains or follows the present moment, not
    // simply on the calendar date.
    const auto [from, to] =
        BusinessSpan(BusinessStartTime(), BusinessEndTime(), Clock::currentDateTime());
    dtpStart->setDateTime(from);
    dtpEnd->setDateTime(to);
    chkStart->setChecked(true);
    chkEnd->setChecked(true);

    // The grid reads m_list.Rows() directly, so after that dataset changes its model must be
    // refreshed.
    grid = new TDataSetGrid(&m_list.Rows(), this);
    grid->model()->setColumns({{u"F_AUTOID"_s, u"序号"_s},
                               {u"F_WORKERID"_s, u"员工"_s},
                               {u"F_SHOPID"_s, u"店号"_s},
                               {u"F_BEGINTIME"_s, u"请假开始时间"_s},
                               {u"F_ENDTIME"_s, u"请假结束时间"_s},
                               {u"F_ENDLEAVETIME"_s, u"销假时间"_s},
                               {u"F_DAYCOUNT"_s, u"请假天数"_s},
                               {u"F_REASON"_s, u"原因"_s},
                               {u"F_ISLEAVE"_s, u"算入请假"_s},
                               {u"F_REMARK"_s, u"备注"_s},
                               {u"F_USERID"_s, u"操作员"_s},
                               {u"F_STATE"_s, u"类型"_s}});
    grid->model()->setFooters({{u"F_AUTOID"_s, TGridFooter::Count, u"合计:0"_s}});
    grid->updateStrips();
    // Columns count from 0: 1 is the worker, shown as number and name, and 3 to 5 are the three
    // times.
    for (int c : {1, 3, 4, 5})
        grid->view()->setColumnWidth(c, 150);

    auto* top = new QHBoxLayout;
    top->addWidget(chkStart);
    top->addWidget(dtpStart);
    top->addWidget(new QLabel(u"至"_s, this));
    top->addWidget(chkEnd);
    top->addWidget(dtpEnd);
    top->addWidget(new QLabel(u"店号"_s, this));
    top->addWidget(dblcehShop);
    top->addWidget(chkIsLeave);
    top->addWidget(chkAwoke);
    top->addStretch();
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b :
         {btnAdd, btnEdit, btnDelete, btnRefresh, btnPrint, btnEndLeave, btnBatch, back})
        buttons->addWidget(b);
    buttons->addStretch();
    auto* main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addLayout(buttons);
    main->addWidget(grid, 1);

    // The click handlers open the editor through this member, so another function can be put in
    // its place without touching them.
    OpenEditor = [this](const TLeaveOpening& aOpening) {
        TWorkerLeaveEdiTForm::Open(this, aOpening);
    };
    connect(btnAdd, &QPushButton::clicked, this, [this] { AddClick(); });
    connect(btnEdit, &QPushButton::clicked, this, [this] { EditClick(); });
    connect(grid->view(), &QTableView::doubleClicked, this, [this] { EditClick(); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { DeleteClick(); });
    connect(btnRefresh, &QPushButton::clicked, this, [this] { LoadDataSource(); });
    connect(btnPrint, &QPushButton::clicked, this, [this] { PrintClick(); });
    connect(btnEndLeave, &QPushButton::clicked, this, [this] { EndLeaveClick(); });
    connect(btnBatch, &QPushButton::clicked, this, [this] { BatchAddClick(); });
    connect(back, &QPushButton::clicked, this, [this] { close(); });
    // Toggling filters the rows already held and repaints; it does not call LoadDataSource.
    connect(chkIsLeave, &QCheckBox::toggled, this, [this](bool aOn) {
        m_list.SetOnlyCounted(aOn);
        grid->model()->refresh();
    });
    resize(1366, 768);
}

// Builds the begin and end of the business day around aNow from two time texts. Just the first
// eight characters of each are read, so "08:00:00.000" works as "08:00:00".
std::pair<QDateTime, QDateTime>
TWorkerLeaveForm::BusinessSpan(const QString& aStart, const QString& aEnd, const QDateTime& aNow)
{
    QTime s = QTime::fromString(aStart.left(8), u"HH:mm:ss"_s);
    QTime e = QTime::fromString(aEnd.left(8), u"HH:mm:ss"_s);
    // An unreadable start becomes midnight and an unreadable end 23:59:59; with both unreadable
    // the span is the whole calendar day.
    if (!s.isValid())
        s = QTime(0, 0);
    if (!e.isValid())
        e = QTime(23, 59, 59);
    // A start at or after the end means the business day runs past midnight. Equal times fall in
    // here as well and give a span of 24 hours.
    if (s >= e) {
        // Take 08:00:00 to 02:00:00. At 01:00 on the 10th the time is not past 02:00, so the span
        // is the 9th 08:00 to the 10th 02:00. At 12:00 on the 10th it is the 10th 08:00 to the
        // 11th 02:00.
        const QDate base = aNow.time() > e ? aNow.date() : aNow.date().addDays(-1);
        return {QDateTime(base, s), QDateTime(base.addDays(1), e)};
    }
    return {QDateTime(aNow.date(), s), QDateTime(aNow.date(), e)};
}

void TWorkerLeaveForm::showEvent(QShowEvent* aEvent)
{
    TBaseForm::showEvent(aEvent);
    // A failed load is reported here, and the form still opens, so the user can change the filter
    // and refresh.
    try {
        LoadDataSource();
    } catch (const std::exception& e) {
        MsgBox(exceptionMessage(e), MB::ICONERROR);
    }
    grid->view()->setFocus();
}

// Loads the rows by the filter boxes and sets how two fields are displayed. An unchecked date box
// passes an invalid QDateTime in place of a limit.
void TWorkerLeaveForm::LoadDataSource()
{
    m_list.Load(chkAwoke->isChecked(), gShopWorkerQueueParameter.RizivWorkerLeave,
                chkStart->isChecked() ? dtpStart->dateTime() : QDateTime(),
                chkEnd->isChecked() ? dtpEnd->dateTime() : QDateTime(), dblcehShop->currentText(),
                chkIsLeave->isChecked());
    TClientDataSet& rows = m_list.Rows();
    // The handlers change the displayed text, not the stored value: F_WORKERID still holds the
    // archive ID while the grid shows number and name. FindField is tested because the field may
    // be absent.
    if (TField* w = rows.FindField(u"F_WORKERID"))
        w->OnGetText = [](TField& f, QString& text, bool) {
            const QString archive = f.AsString().trimmed();
            text = FindWorkerIDByArchivesID(archive) + u" "_s + workerName(archive);
        };
    if (TField* l = rows.FindField(u"F_ISLEAVE"))
        l->OnGetText = [](TField& f, QString& text, bool) {
            text = f.AsInteger() == 1 ? u"是"_s : u"否"_s;
        };
    // The refresh follows the handlers so the grid draws the converted texts, and the widening
    // follows the refresh so it measures them.
    grid->model()->refresh();
    // The times show whole.
    WorkerQueueQueryWidgets::WidenColumnsToContents(*grid);
}

// Returns the F_AUTOID of the first selected row, or -1 if nothing is selected or the list is
// empty. Callers treat a negative value as nothing to do.
int TWorkerLeaveForm::currentAutoID()
{
    const QList<int> rows = grid->selectedRows();
    if (rows.isEmpty() || m_list.Rows().IsEmpty())
        return -1;
    // Grid rows count from 0 and record numbers from 1, so row 0 is record 1. The model's cursor
    // stays on that record.
    grid->model()->cursor().SetRecNo(rows.first() + 1);
    return grid->model()->cursor().FieldByName(u"F_AUTOID")->AsInteger();
}

// Reloads and selects the row with the given ID; a negative ID selects the last row. With three
// rows and -1 the match is r = 2. If the ID is no longer in the list, nothing is selected here.
void TWorkerLeaveForm::reloadAt(int aAutoID)
{
    LoadDataSource();
    const int rows = grid->model()->rowCount();
    for (int r = 0; r < rows; ++r) {
        // The cursor must be moved before the test, which reads F_AUTOID from the current record.
        grid->model()->cursor().SetRecNo(r + 1);
        if (aAutoID < 0
                ? r == rows - 1
                : grid->model()->cursor().FieldByName(u"F_AUTOID")->AsInteger() == aAutoID) {
            grid->view()->selectRow(r);
            return;
        }
    }
}

void TWorkerLeaveForm::AddClick()
{
    TLeaveOpening o;
    o.IsCal = true;
    OpenEditor(o);
    reloadAt(-1);
}

void TWorkerLeaveForm::EditClick()
{
    const int id = currentAutoID();
    if (id < 0)
        return;
    TLeaveOpening o;
    o.AutoID = id;
    OpenEditor(o);
    reloadAt(id);
}

// CanEnd is asked before the editor opens, so a leave that cannot be ended shows its reason and
// never gets as far as the form.
void TWorkerLeaveForm::EndLeaveClick()
{
    const int id = currentAutoID();
    if (id < 0)
        return;
    try {
        const QString refusal = TWorkerLeaveList::CanEnd(id);
        if (!refusal.isEmpty()) {
            MsgBox(refusal, MB::ICONINFORMATION);
            return;
        }
    } catch (const std::exception& e) {
        MsgBox(exceptionMessage(e), MB::ICONERROR);
        return;
    }
    TLeaveOpening o;
    o.AutoID = id;
    o.IsEndLeave = true;
    OpenEditor(o);
    reloadAt(id);
}

void TWorkerLeaveForm::DeleteClick()
{
    const int id = currentAutoID();
    if (id < 0)
        return;
    // DEFBUTTON2 preselects No, so pressing Enter out of habit does not delete.
    if (MsgBox(u"您真的要删除吗？"_s, MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
        return;
    try {
        const QString error = TWorkerLeaveList::Delete(id);
        if (!error.isEmpty())
            MsgBox(error, MB::ICONERROR);
    } catch (const std::exception& e) {
        MsgBox(exceptionMessage(e), MB::ICONERROR);
    }
    // The reload runs after a failure too, so the list shows what is really stored. No row is
    // sought again, as the selected one is normally gone.
    LoadDataSource();
}

void TWorkerLeaveForm::BatchAddClick()
{
    TWorkerMultiLeaveForm form(this);
    form.exec();
    reloadAt(-1);
}

void TWorkerLeaveForm::PrintClick()
{
    TWorkerReports::Print(this, u"Report/WorkerLeave.fr3"_s, u"cdsWorkerLeave"_s, m_list.Rows(),
                          grid);
}

// The reminder box is set before exec because showEvent loads the rows; the first load then
// already honours it.
void TWorkerLeaveForm::Open(QWidget* aOwner, bool aAwoke)
{
    TWorkerLeaveForm form(aOwner);
    form.chkAwoke->setChecked(aAwoke);
    form.exec();
}

// ---- batch leave ----

TWorkerMultiLeaveForm::TWorkerMultiLeaveForm(QWidget* parent) : TBaseForm(parent)
{
    setWindowTitle(u"批量请假"_s);
    // All columns are text of 40 characters. The fields must be defined before CreateDataSet, and
    // the dataset must exist before the grid is built on it.
    for (const char16_t* f : {u"F_ID", u"F_NAME", u"F_ARCHIVESID", u"F_SEX", u"F_TELEPHONE",
                              u"F_HEADSHIPID", u"F_HEADSHIPNAME"})
        m_chosen.AddFieldDef(QString::fromUtf16(f), ftString, 40);
    m_chosen.CreateDataSet();
    edtWorkerID = new QLineEdit(this);
    auto* add = new QPushButton(u"加入"_s, this);
    cbState = new QComboBox(this);
    cbState->addItems({u"暂停"_s, u"请假"_s});
    cbShop = new QComboBox(this);
    fillShops(cbShop);
    edtDays = new QLineEdit(u"1"_s, this);
    dtStart = timeBox(this);
    dtStart->setDateTime(Clock::currentDateTime());
    dtEnd = timeBox(this);
    memoReason = new QPlainTextEdit(this);
    memoReason->setTabChangesFocus(true);
    edtRemark = new QLineEdit(this);
    chkIsLeave = new QCheckBox(u"计入请假"_s, this);
    chkIsLeave->setChecked(true);
    progress = new QProgressBar(this);
    lblStatus = new QLabel(this);
    progress->hide();
    lblStatus->hide();
    auto* process = new QPushButton(u"处理请假"_s, this);
    auto* back = new QPushButton(u"返回"_s, this);
    grid = new TDataSetGrid(&m_chosen, this);
    grid->model()->setColumns(
        {{u"F_ID"_s, u"工号"_s}, {u"F_NAME"_s, u"姓名"_s}, {u"F_HEADSHIPNAME"_s, u"职务"_s}});
    grid->updateStrips();

    auto* left = new QVBoxLayout;
    auto* find = new QHBoxLayout;
    find->addWidget(new QLabel(u"工号"_s, this));
    find->addWidget(edtWorkerID);
    find->addWidget(add);
    left->addLayout(find);
    left->addWidget(grid, 1);
    auto* form = new QGridLayout;
    int r = 0;
    auto* note = new QLabel(u"批量请假将自动调整请假结束当天的自定义班次"_s, this);
    note->setStyleSheet(u"color: red;"_s);
    form->addWidget(note, r++, 0, 1, 2);
    for (const auto& [caption, box] : {std::pair<QString, QWidget*>{u"请假类型"_s, cbState},
                                       {u"店号"_s, cbShop},
                                       {u"天数"_s, edtDays},
                                       {u"开始时间"_s, dtStart},
                                       {u"结束时间"_s, dtEnd},
                                       {u"原因"_s, memoReason},
                                       {u"备注"_s, edtRemark}}) {
        form->addWidget(new QLabel(caption, this), r, 0);
        form->addWidget(box, r++, 1);
    }
    form->addWidget(chkIsLeave, r++, 1);
    form->addWidget(progress, r++, 0, 1, 2);
    form->addWidget(lblStatus, r++, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(process);
    buttons->addWidget(back);
    form->addLayout(buttons, r++, 0, 1, 2);
    auto* main = new QHBoxLayout(this);
    main->addLayout(left, 1);
    main->addLayout(form, 1);

    // Called once by hand to fill dtEnd, because the text "1" was set before textChanged was
    // connected.
    DaysChanged();
    connect(edtWorkerID, &QLineEdit::returnPressed, this, [this] { AddWorkerClick(); });
    connect(add, &QPushButton::clicked, this, [this] { AddWorkerClick(); });
    connect(edtDays, &QLineEdit::textChanged, this, [this] { DaysChanged(); });
    connect(process, &QPushButton::clicked, this, [this] { ProcessClick(); });
    connect(back, &QPushButton::clicked, this, [this] { close(); });
    resize(900, 560);
}

// The end is one second short of the full number of days, so the last second still belongs to the
// leave. One day from the 1st at 08:00:00 adds 86399 seconds and ends on the 2nd at 07:59:59.
void TWorkerMultiLeaveForm::DaysChanged()
{
    bool ok = false;
    int days = edtDays->text().trimmed().toInt(&ok);
    // While the box is empty or holds no whole number, one day is assumed.
    if (!ok)
        days = 1;
    // The qint64 matters: 86400 times the days would overflow a 32-bit int beyond 24855 days.
    dtEnd->setDateTime(dtStart->dateTime().addSecs(qint64(days) * 86400 - 1));
}

void TWorkerMultiLeaveForm::AddWorkerClick()
{
    const QString number = edtWorkerID->text().trimmed();
    // The number is already copied, so the box is cleared at once and is ready for the next entry
    // whether this one is accepted or refused.
    edtWorkerID->clear();
    edtWorkerID->setFocus();
    TClientDataSet* all = CdsDataSet(&TCdsDSSM::cdsWorkerAllNatural);
    // When Locate succeeds it also puts the dataset on the worker, and the copy below reads from
    // that position.
    if (number.isEmpty() || !all || !all->Active() || !all->Locate(u"F_ID"_s, OleVariant(number))) {
        MsgBox(u"无效的工号[%1]"_s.arg(number), MB::ICONINFORMATION);
        return;
    }
    // A worker may be listed once. The successful Locate moves m_chosen to the existing row, which
    // is where the name in the message comes from.
    if (m_chosen.Locate(u"F_ID"_s, OleVariant(number))) {
        MsgBox(u"员工[%1 %2]已存在"_s.arg(number, m_chosen.FieldByName(u"F_NAME")->AsString()),
               MB::ICONINFORMATION);
        return;
    }
    m_chosen.Append();
    // A field the source lacks is skipped and stays empty. F_HEADSHIPNAME is not in this list; it
    // is looked up separately by the ID copied here.
    for (const char16_t* f :
         {u"F_ID", u"F_NAME", u"F_ARCHIVESID", u"F_SEX", u"F_TELEPHONE", u"F_HEADSHIPID"})
        if (const TField* from = all->FindField(QString::fromUtf16(f)))
            m_chosen.FieldByName(QString::fromUtf16(f))->SetAsString(from->AsString().trimmed());
    const QString head = m_chosen.FieldByName(u"F_HEADSHIPID")->AsString();
    // An unknown job title ID, or a closed cdsHeadShip, leaves the name empty but does not stop
    // the worker from being added.
    if (TClientDataSet* heads = CdsDataSet(&TCdsDSSM::cdsHeadShip);
        heads && heads->Active() && heads->Locate(u"F_ID"_s, OleVariant(head)))
        m_chosen.FieldByName(u"F_HEADSHIPNAME")
            ->SetAsString(heads->FieldByName(u"F_NAME")->AsString());
    // Post completes the appended row, and the refresh after it makes the row appear in the grid.
    m_chosen.Post();
    grid->model()->refresh();
}

// Checks the entries, gathers them into one request, runs it with a progress display, shows the
// messages and takes the stored workers off the list.
void TWorkerMultiLeaveForm::ProcessClick()
{
    if (m_chosen.IsEmpty())
        return;
    if (dtStart->text().trimmed().isEmpty() || dtEnd->text().trimmed().isEmpty()) {
        MsgBox(u"请检查请假时间"_s, MB::ICONINFORMATION);
        return;
    }
    if (memoReason->toPlainText().trimmed().isEmpty()) {
        MsgBox(u"原因未填写, 不允许操作!"_s, MB::ICONINFORMATION);
        return;
    }
    if (cbShop->currentText().trimmed().isEmpty()) {
        MsgBox(u"店号不允许为空"_s, MB::ICONINFORMATION);
        return;
    }
    // The request holds its own list of workers, so the run does not depend on the cursor of
    // m_chosen.
    TBatchLeaveRequest request;
    for (m_chosen.First(); !m_chosen.Eof(); m_chosen.Next())
        request.Workers << TBatchLeaveRequest::Worker{
            m_chosen.FieldByName(u"F_ID")->AsString(), m_chosen.FieldByName(u"F_NAME")->AsString(),
            m_chosen.FieldByName(u"F_ARCHIVESID")->AsString()};
    request.Kind = cbState->currentText();
    request.ShopID = cbShop->currentText().trimmed();
    request.Reason = memoReason->toPlainText();
    request.Remark = edtRemark->text();
    request.Begin = dtStart->dateTime();
    request.End = dtEnd->dateTime();
    request.Counted = chkIsLeave->isChecked();
    progress->setMaximum(int(request.Workers.size()));
    progress->setValue(1);
    progress->show();
    lblStatus->show();
    TBatchLeaveResult result;
    try {
        // The callback receives the current position and the total. Since the run blocks the event
        // loop, processEvents is needed for the label and bar to repaint. Leaving out user input
        // keeps a second click from starting another run inside this one.
        result = RunBatchLeave(request, [this](int i, int n) {
            lblStatus->setText(u"正在处理第%1个/总共%2个"_s.arg(i).arg(n));
            progress->setValue(i);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    } catch (const std::exception& e) {
        // An exception means result was never assigned, so only its text is added and shown with
        // the other messages.
        result.Messages << exceptionMessage(e);
    }
    progress->hide();
    lblStatus->hide();
    for (const QString& m : std::as_const(result.Messages))
        MsgBox(m, MB::ICONINFORMATION);
    // Only the workers whose leave was refused stay listed.
    for (m_chosen.First(); !m_chosen.Eof();) {
        if (result.Stored.contains(m_chosen.FieldByName(u"F_ARCHIVESID")->AsString()))
            m_chosen.Delete();
        else
            m_chosen.Next();
    }
    grid->model()->refresh();
}

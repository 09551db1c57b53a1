/*
 * Lists the attendance rows of a period and the checked shops, and lets them be added, edited or
 * deleted by hand, each behind its own right. The editor works on a single row held by
 * TAttendanceHandcraftLogic: TFieldLinks ties its controls to the fields, while the date and time
 * are copied by hand in both directions. SetAutoID has to be called before the editor is shown,
 * with an empty ID for a new record. Once the editor returns or a deletion was tried, the list is
 * read again whatever the outcome.
 */
#include "AttendanceHandcraftFrm.h"

#include "AppInfo.h"
#include "AttendanceRowsLogic.h"
#include "CheckComboBox.h"
#include "ControlRoutines.h"
#include "DateTime.h"
#include "FieldLinks.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "RecordForms.h"
#include "Rights.h"
#include "WindowServices.h"
#include "WorkerQueueQueryWidgets.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Unticked gives nullopt, whatever date the edit still shows; ticked gives that date.
std::optional<QDate> ahTicked(const QCheckBox* aTick, const QDateEdit* aDate)
{
    return aTick->isChecked() ? std::optional<QDate>(aDate->date()) : std::nullopt;
}

QPushButton* ahButton(QWidget* aParent, const QString& aName, const QString& aText)
{
    auto* b = new QPushButton(aText, aParent);
    b->setObjectName(aName);
    return b;
}

// The standard refusal naming the right; false when refused.
bool ahMayDo(int aRight)
{
    QString message;
    if (CheckRightWithMessage(gPopedomValue, aRight, message))
        return true;
    MsgBox(message, MB::ICONINFORMATION);
    return false;
}

} // namespace

TAttendanceHandcraftAddForm::TAttendanceHandcraftAddForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"AttendanceHandcraftAddForm"_s);
    setWindowTitle(u"手工考勤"_s);
    // The default runs the editor modally. A replacement must be finished with the editor when it
    // returns, because edit() destroys it right afterwards.
    ShowEdit = [](TAttendanceHandcraftAddEdiTForm& aEditor) { aEditor.exec(); };
    cxccbShop = new TCheckComboBox(this);
    cxccbShop->setObjectName(u"cxccbShop"_s);
    FillShopCheckCombo(cxccbShop);
    const QDate today = Clock::currentDate();
    // Takes the member pointers by reference, since it creates the two widgets and stores them
    // there. Both ticks start on and both dates on the same day, so the first read covers today
    // only.
    const auto pair = [&](QCheckBox*& aTick, QDateEdit*& aDate, const QString& aTickName,
                          const QString& aName) {
        aTick = new QCheckBox(this);
        aTick->setObjectName(aTickName);
        aTick->setChecked(true);
        aDate = new QDateEdit(today, this);
        aDate->setObjectName(aName);
        aDate->setDisplayFormat(u"yyyy-MM-dd"_s);
        aDate->setCalendarPopup(true);
    };
    pair(chkStartDate, dtpStartDate, u"chkStartDate"_s, u"dtpStartDate"_s);
    pair(chkEndDate, dtpEndDate, u"chkEndDate"_s, u"dtpEndDate"_s);
    bbtnAdd = ahButton(this, u"bbtnAdd"_s, u"新增(&A)"_s);
    bbtnEdit = ahButton(this, u"bbtnEdit"_s, u"编辑(&E)"_s);
    bbtnDelete = ahButton(this, u"bbtnDelete"_s, u"删除(&D)"_s);
    bbtnRefresh = ahButton(this, u"bbtnRefresh"_s, u"刷新(&F)"_s);
    BitBtn1 = ahButton(this, u"BitBtn1"_s, u"打印(&P)"_s);
    bbtnReturn = ahButton(this, u"bbtnReturn"_s, u"返回(&R)"_s);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(u"店号"_s, this));
    top->addWidget(cxccbShop);
    top->addWidget(chkStartDate);
    top->addWidget(dtpStartDate);
    top->addWidget(new QLabel(u"-->"_s, this));
    top->addWidget(chkEndDate);
    top->addWidget(dtpEndDate);
    for (QPushButton* b : {bbtnAdd, bbtnEdit, bbtnDelete, bbtnRefresh, BitBtn1})
        top->addWidget(b);
    top->addStretch(1);
    top->addWidget(bbtnReturn);

    cxgrdbtvVAttendance = new TDataSetGrid(&cdsVAttendance, this);
    cxgrdbtvVAttendance->setObjectName(u"cxgrdbtvVAttendance"_s);
    const QString worker = u"员工"_s, shift = u"班次"_s, clock = u"考勤"_s;
    cxgrdbtvVAttendance->model()->setColumns({{u"F_ID"_s, u"序号"_s, clock},
                                              {u"F_SHOPID"_s, u"店号"_s, clock},
                                              {u"F_WORKERID"_s, u"工号"_s, worker},
                                              {u"F_WORKERNAME"_s, u"姓名"_s, worker},
                                              {u"F_DATETIME"_s, u"时间"_s, clock},
                                              {u"F_ONTIME"_s, u"准时时间"_s, clock},
                                              {u"F_SCHEDULEID"_s, u"班次"_s, shift},
                                              {u"F_SCHEDULENAME"_s, u"班次名称"_s, shift},
                                              {u"F_SCHEDULETIME"_s, u"班次时间"_s, shift},
                                              {u"F_SCHEDULETIMEOFF"_s, u"下班时间"_s, shift},
                                              {u"F_SCHEDULETYPE"_s, u"班次类型"_s, shift},
                                              {u"F_STATE"_s, u"状态"_s, clock},
                                              {u"F_Minute"_s, u"迟/早分钟"_s, clock},
                                              {u"F_REMARK"_s, u"备注"_s, clock},
                                              {u"F_ISHANDCRAFT"_s, u"是否手工录入"_s, clock}});
    cxgrdbtvVAttendance->updateStrips();
    auto* root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addWidget(cxgrdbtvVAttendance, 1);

    guardedConnect(bbtnAdd, &QPushButton::clicked, this, [this] { bbtnAddClick(); });
    guardedConnect(bbtnEdit, &QPushButton::clicked, this, [this] { bbtnEditClick(); });
    // A double click takes the same path as "编辑(&E)" and so passes the same check of the right.
    guardedConnect(cxgrdbtvVAttendance->view(), &QAbstractItemView::doubleClicked, this,
                   [this] { bbtnEditClick(); });
    guardedConnect(bbtnDelete, &QPushButton::clicked, this, [this] { bbtnDeleteClick(); });
    guardedConnect(bbtnRefresh, &QPushButton::clicked, this, [this] { bbtnRefreshClick(); });
    // While the window services hold no print preview, the button does nothing.
    guardedConnect(BitBtn1, &QPushButton::clicked, this, [this] {
        if (const auto& preview = windowServices().printPreview)
            preview(*cxgrdbtvVAttendance);
    });
    connect(bbtnReturn, &QPushButton::clicked, this, &QWidget::close);
    resize(1200, 650);
    // The first read uses the shop combo, the ticks, the dates and the grid, so it has to come
    // after they are built.
    bbtnRefreshClick();
}

TAttendanceHandcraftAddForm::~TAttendanceHandcraftAddForm() = default;

void TAttendanceHandcraftAddForm::bbtnRefreshClick()
{
    // The current row's F_ID is noted before Show replaces the rows, so the cursor can return to
    // it. The key stays empty for a closed or empty list, and the search below is then skipped.
    const QString key = cdsVAttendance.Active() && !cdsVAttendance.IsEmpty()
                            ? cdsVAttendance.FieldByName(u"F_ID")->AsString()
                            : QString();
    const OleVariant rows =
        AttendanceRows::Read(AttendanceRows::StartText(ahTicked(chkStartDate, dtpStartDate)),
                             AttendanceRows::EndText(ahTicked(chkEndDate, dtpEndDate)),
                             WorkerQueueQueryWidgets::CheckedShops(cxccbShop));
    AttendanceRows::Show(cdsVAttendance, rows);
    // A row that was deleted, or that no longer falls within the period or shops, is not found;
    // the cursor then stays where Show left it.
    if (!key.isEmpty())
        cdsVAttendance.Locate(u"F_ID"_s, OleVariant(key));
    // Refreshed after the search, so the grid is brought up to date with the cursor already in its
    // final place.
    cxgrdbtvVAttendance->model()->refresh();
    WorkerQueueQueryWidgets::WidenColumnsToContents(*cxgrdbtvVAttendance);
}

// An empty aAutoID starts a new record, any other opens the row with that F_ID. The result of the
// editor is not looked at: the list is read again after a cancel too.
void TAttendanceHandcraftAddForm::edit(const QString& aAutoID)
{
    {
        // The inner block ends the editor's life, and that of its logic and datasets, before the
        // list is read again.
        TAttendanceHandcraftAddEdiTForm editor(this);
        editor.SetAutoID(aAutoID);
        ShowEdit(editor);
    }
    bbtnRefreshClick();
}

void TAttendanceHandcraftAddForm::bbtnAddClick()
{
    if (!ahMayDo(242))
        return;
    edit(QString());
}

void TAttendanceHandcraftAddForm::bbtnEditClick()
{
    // The right is checked before the list, so a user without it is told so even when there is no
    // row to edit. An empty or closed list ends the call silently.
    if (!ahMayDo(243))
        return;
    if (!cdsVAttendance.Active() || cdsVAttendance.IsEmpty())
        return;
    // Has to come before F_ID is read, because the field gives the value of the dataset's current
    // row.
    cxgrdbtvVAttendance->gotoCurrentRow();
    edit(cdsVAttendance.FieldByName(u"F_ID")->AsString());
}

// True means that the row was deleted. A missing right, an empty list, a "no" to the question and
// a failed deletion all give false, and of these only the failed deletion reads the list again.
bool TAttendanceHandcraftAddForm::bbtnDeleteClick()
{
    if (!ahMayDo(244))
        return false;
    if (!cdsVAttendance.Active() || cdsVAttendance.IsEmpty())
        return false;
    cxgrdbtvVAttendance->gotoCurrentRow();
    // The second button, "no", is the default, so a hasty Enter deletes nothing.
    if (MsgBox(u"您真的要删除当前考勤吗？"_s, MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) !=
        IDYES)
        return false;
    QString message;
    const bool deleted =
        AttendanceRows::Delete(cdsVAttendance.FieldByName(u"F_ID")->AsString(), message);
    if (!deleted)
        MsgBox(u"删除失败:"_s + message, MB::ICONINFORMATION);
    // The list is read again either way: a refused row shows again.
    bbtnRefreshClick();
    return deleted;
}

TAttendanceHandcraftAddEdiTForm::TAttendanceHandcraftAddEdiTForm(QWidget* parent)
    : TBaseForm(parent)
{
    setObjectName(u"AttendanceHandcraftAddEdiTForm"_s);
    setWindowTitle(u"手工考勤编辑"_s);
    TAttendanceHandcraftLogic& l = m_logic;
    TClientDataSet& row = l.cdsAttendanceHandcraft;
    // Created before any control, because the lookups and the later link calls register with it.
    m_links = new TFieldLinks(&row, this);
    // Builds a combo that shows one text and carries a key as item data; linkKey ties that key to
    // aField. The blank first item has an empty key and stands for no choice.
    const auto lookup = [&](const QString& aName, const QString& aField, TClientDataSet& aList,
                            const QString& aKey, const QString& aShown) {
        auto* box = new QComboBox(this);
        box->setObjectName(aName);
        box->addItem(QString(), QString());
        TClientDataSet walk;
        if (aList.Active()) {
            // The clone has its own cursor, so walking it does not move that of aList. A list that
            // is not open leaves the combo with just the blank item.
            walk.CloneCursor(&aList, true);
            // When F_ID is asked for as the shown text, the name is added: F_ID "012 " with F_NAME
            // "A" shows as "012 A". Other fields are shown alone. Text and key are both trimmed,
            // so padding does not get into the keys.
            for (walk.First(); !walk.Eof(); walk.Next())
                box->addItem(aShown == u"F_ID"_s
                                 ? walk.FieldByName(u"F_ID"_s)->AsString().trimmed() + u' ' +
                                       walk.FieldByName(u"F_NAME"_s)->AsString().trimmed()
                                 : walk.FieldByName(aShown)->AsString().trimmed(),
                             walk.FieldByName(aKey)->AsString().trimmed());
        }
        m_links->linkKey(box, aField);
        return box;
    };
    // The user picks by worker number and name, but the row stores the archive number.
    dbcbbWorkerID =
        lookup(u"dbcbbWorkerID"_s, u"F_WORKERID"_s, l.cdsWorker, u"F_ARCHIVESID"_s, u"F_ID"_s);
    dtpDateTime = new QDateTimeEdit(this);
    dtpDateTime->setObjectName(u"dtpDateTime"_s);
    dtpDateTime->setDisplayFormat(u"yyyy-MM-dd HH:mm:ss"_s);
    edtRemark = new QLineEdit(this);
    edtRemark->setObjectName(u"edtRemark"_s);
    edtRemark->setMaxLength(250);
    m_links->link(edtRemark, u"F_REMARK"_s);
    lcbbShop = lookup(u"lcbbShop"_s, u"F_SHOPID"_s, l.cdsShop, u"F_ID"_s, u"F_NAME"_s);
    lcbbShop->setEnabled(RecordFrame::RecordShopEnabled(113));
    dbcbbSchedule =
        lookup(u"dbcbbSchedule"_s, u"F_SCHEDULEID"_s, l.cdsScheduleClone, u"F_ID"_s, u"F_NAME"_s);
    cbbState = new QComboBox(this);
    cbbState->setObjectName(u"cbbState"_s);
    // These items have no key, so the combo is linked by its text and not through linkKey. The
    // wording matters: the report window paints every state but "正常" red.
    cbbState->addItems({u"正常"_s, u"早退"_s, u"迟到"_s});
    m_links->link(cbbState, u"F_STATE"_s);
    lcbbOnDuty = lookup(u"lcbbOnDuty"_s, u"F_ISONDUTY"_s, l.cdsOnDuty, u"F_ID"_s, u"F_NAME"_s);
    chkUpdate = new QCheckBox(u"根据上下班更新是否挂牌"_s, this);
    chkUpdate->setObjectName(u"chkUpdate"_s);
    chkUpdate->setChecked(true);
    btnEnter = ahButton(this, u"btnEnter"_s, u"确 定"_s);
    btnCancel = ahButton(this, u"btnCancel"_s, u"取 消"_s);

    auto* form = new QFormLayout;
    form->addRow(u"工  号"_s, dbcbbWorkerID);
    form->addRow(u"日  期"_s, dtpDateTime);
    form->addRow(u"备  注"_s, edtRemark);
    form->addRow(u"店  号"_s, lcbbShop);
    form->addRow(u"排  班"_s, dbcbbSchedule);
    form->addRow(u"状  态"_s, cbbState);
    form->addRow(u"上下班"_s, lcbbOnDuty);
    form->addRow(QString(), chkUpdate);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnEnter);
    buttons->addWidget(btnCancel);
    auto* root = new QVBoxLayout(this);
    root->addLayout(form);
    root->addLayout(buttons);
    SetEnterMovesFocus(true);

    // QComboBox has no signal for losing the focus, so the event filter watches for it.
    dbcbbWorkerID->installEventFilter(this);
    // Carries the edit's value into the row, the direction opposite to showRow.
    guardedConnect(dtpDateTime, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime& v) {
        // showRow sets the edit from the row. Without this test, merely showing a row would write
        // the value back and put the dataset into edit state.
        if (m_showing)
            return;
        TClientDataSet& r = m_logic.cdsAttendanceHandcraft;
        // A field can be written only in edit or insert state. A row already in one of them is
        // left there, so that changes begun earlier go on.
        if (r.State() != dsEdit && r.State() != dsInsert)
            r.Edit();
        r.FieldByName(u"F_DATETIME")->SetAsDateTime(TDateTime::fromDateTime(v));
    });
    guardedConnect(btnEnter, &QPushButton::clicked, this, [this] { btnEnterClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    setFixedSize(420, 360);
    // The typing starts with the worker.
    dbcbbWorkerID->setFocus();
}

TAttendanceHandcraftAddEdiTForm::~TAttendanceHandcraftAddEdiTForm() = default;

// The logic loads the row first and the controls are filled from it afterwards; the other order
// would show the former contents.
void TAttendanceHandcraftAddEdiTForm::SetAutoID(const QString& aAutoID)
{
    m_logic.SetAutoID(aAutoID);
    showRow();
}

// Brings the whole row into the controls, the linked ones through TFieldLinks and the date and
// time by hand. It is called after each step in which the logic may have changed the row.
// m_showing is raised meanwhile, so the change signal of the date edit is ignored.
void TAttendanceHandcraftAddEdiTForm::showRow()
{
    m_showing = true;
    m_links->refresh();
    // FindField answers null for an unknown field where FieldByName would raise. A closed dataset,
    // a missing field and a null value all end in the current time being shown.
    const TField* at = m_logic.cdsAttendanceHandcraft.Active()
                           ? m_logic.cdsAttendanceHandcraft.FindField(u"F_DATETIME")
                           : nullptr;
    dtpDateTime->setDateTime(at && !at->IsNull() ? at->AsDateTime().toDateTime()
                                                 : Clock::currentDateTime());
    m_showing = false;
}

// The logic fills the shift into the row, not into the controls, so the row has to be shown again
// afterwards.
void TAttendanceHandcraftAddEdiTForm::dbcbbWorkerIDExit()
{
    m_logic.FillTodayShift();
    showRow();
}

bool TAttendanceHandcraftAddEdiTForm::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    // Switching to another window is a FocusOut as well, so the shift is also filled then and not
    // just on moving to the next control. The event still goes on to the base class.
    if (aWatched == dbcbbWorkerID && aEvent->type() == QEvent::FocusOut)
        dbcbbWorkerIDExit();
    return TBaseForm::eventFilter(aWatched, aEvent);
}

// Closes the editor only when the logic reports Saved. Any other result returns false and leaves
// it open, so the input can be corrected and saved again.
bool TAttendanceHandcraftAddEdiTForm::btnEnterClick()
{
    btnEnter->setEnabled(false);
    // The tick of chkUpdate belongs to no field of the row; it reaches the logic only as this
    // argument.
    const auto result = m_logic.SaveManualAttendance(chkUpdate->isChecked());
    btnEnter->setEnabled(true);
    // Done whatever the result, so the controls show the row as the save left it.
    showRow();
    if (result != TAttendanceHandcraftLogic::TResult::Saved)
        return false;
    // Ends the modal exec, after which the list window reads its rows again.
    accept();
    return true;
}

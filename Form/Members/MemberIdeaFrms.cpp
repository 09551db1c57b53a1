/*
 * Lets staff enter, browse, delete and answer customer complaints in two dialogs over one logic
 * class. The editor copies its row into the widgets, copies the widgets back before each logic
 * call, and shows the row again where that call may have altered it. The browser loads complaints
 * by date range and shop, narrows them by reply state, and reopens the editor by complaint number.
 * An ordinary edit is saved inside the editor, which stays open. A reply is only checked there;
 * the browser saves it after the editor is accepted and may then send an SMS.
 */
#include "MemberIdeaFrms.h"
#include "ColumnPanel.h"

#include "GiveTicketFrm.h"

#include "ReminderLogic.h"
#include "ReminderWindowParts.h"

#include "AppInfo.h"
#include "CheckComboBox.h"
#include "ControlRoutines.h"
#include "DateTime.h"
#include "Exception.h"
#include "GuardedConnect.h"
#include "IniFile.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "WindowServices.h"
#include "WorkerQueueQueryWidgets.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using MIL = TMemberIdeaLogic;

namespace member_idea_frms {
namespace {

// Keeps the state of the SMS tick between sessions; the grid's column layout has its own file
// below.
const QString kMemberIdeaEditIni = u"GridIni/MemberIdeaEditFrm.ini"_s;
const QString kMemberIdeaGrid = u"GridIni/MemberIdeaBrowseFrom.ini"_s;
// A date box's empty value: its minimum, shown blank.
const QDate kNoDate(1900, 1, 1);

} // namespace
} // namespace member_idea_frms

using namespace member_idea_frms;

// The editor ---------------------------------------------------------------------------------

TMemberIdeaEdiTForm::TMemberIdeaEdiTForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"MemberIdeaEdiTForm"_s);
    setWindowTitle(u"客户投诉"_s);
    m_logic.UserID = gUserName;
    m_logic.ShopID = gShopID;
    dbeMemberID = new QLineEdit(this);
    dbeF_NAME = new QLineEdit(this);
    dbeF_MOVETEL = new QLineEdit(this);
    dbeF_TELEPHONE = new QLineEdit(this);
    dtpDate = ReminderWindowParts::NewDateEdit(u"dtpDate"_s, this);
    dbmmoF_IDEA = new QPlainTextEdit(this);
    dbchk1 = new QCheckBox(u"是否回复"_s, this);
    dbmmoF_REPLYMSG1 = new QPlainTextEdit(this);
    cxdbDataDateReply = ReminderWindowParts::NewDateEdit(u"cxdbDataDateReply"_s, this);
    // The minimum doubles as "no reply date": Qt shows the special text only while the box stands
    // at its minimum. The text is a space because an empty string would switch the feature off and
    // show 1900-01-01.
    cxdbDataDateReply->setMinimumDate(kNoDate);
    cxdbDataDateReply->setSpecialValueText(u" "_s);
    // Tab passes over the reply date; it takes focus by a click or from code, as after a failed
    // check.
    cxdbDataDateReply->setFocusPolicy(Qt::ClickFocus);
    chkSendMsg = new QCheckBox(u"短信通知"_s, this);
    // Hidden here and shown only by SetReplyMode. IsReplyMode reads this very flag, so showing the
    // box anywhere else would also change what the save button does.
    chkSendMsg->hide();
    // Restored before the toggled handler is connected further down, so reading the setting
    // doesn't write it straight back.
    chkSendMsg->setChecked(TIniFile(WorkerQueueQueryWidgets::ProgramFile(kMemberIdeaEditIni))
                               .ReadBool(u"MemberIdeaEdit"_s, u"SendMsg"_s, false));
    dbmmoRemark = new QPlainTextEdit(this);
    dbchk2 = new QCheckBox(u"投诉人信息已发送"_s, this);
    dbchkF_ISIDEAUSERSEND = new QCheckBox(u"处理人信息已发送"_s, this);
    bbtnSave = new QPushButton(u"保存(&S)"_s, this);
    bbtnReturn = new QPushButton(u"返回(&R)"_s, this);
    for (QPlainTextEdit* m : {dbmmoF_IDEA, dbmmoF_REPLYMSG1, dbmmoRemark}) {
        // Tab moves on instead of typing a tab character. For the reply box this also means that
        // Tab causes the focus loss on which ReplyLeft runs.
        m->setTabChangesFocus(true);
        m->setMaximumHeight(70);
    }

    grp1 = new QGroupBox(this);
    auto* complaint = new QGridLayout(grp1);
    complaint->addWidget(new QLabel(u"会员编号"_s, grp1), 0, 0);
    complaint->addWidget(dbeMemberID, 0, 1);
    complaint->addWidget(new QLabel(u"姓   名"_s, grp1), 0, 2);
    complaint->addWidget(dbeF_NAME, 0, 3);
    complaint->addWidget(new QLabel(u"手   机"_s, grp1), 1, 0);
    complaint->addWidget(dbeF_MOVETEL, 1, 1);
    complaint->addWidget(new QLabel(u"联系电话"_s, grp1), 1, 2);
    complaint->addWidget(dbeF_TELEPHONE, 1, 3);
    complaint->addWidget(new QLabel(u"投诉日期"_s, grp1), 2, 0);
    complaint->addWidget(dtpDate, 2, 1);
    complaint->addWidget(new QLabel(u"投诉内容"_s, grp1), 3, 0);
    complaint->addWidget(dbmmoF_IDEA, 3, 1, 1, 3);
    auto* reply = new QGroupBox(this);
    auto* replies = new QGridLayout(reply);
    replies->addWidget(dbchk1, 0, 0);
    replies->addWidget(new QLabel(u"回复内容"_s, reply), 1, 0);
    replies->addWidget(dbmmoF_REPLYMSG1, 1, 1, 1, 3);
    replies->addWidget(new QLabel(u"回复时间"_s, reply), 2, 0);
    replies->addWidget(cxdbDataDateReply, 2, 1);
    replies->addWidget(chkSendMsg, 2, 2);
    auto* rest = new QGridLayout;
    rest->addWidget(new QLabel(u"备    注"_s, this), 0, 0);
    rest->addWidget(dbmmoRemark, 0, 1, 1, 3);
    rest->addWidget(dbchk2, 1, 1);
    rest->addWidget(dbchkF_ISIDEAUSERSEND, 1, 2);
    pnlTip = new QFrame(this);
    auto* tip = new QHBoxLayout(pnlTip);
    tip->addWidget(new QLabel(u"恭喜,保存成功"_s, pnlTip));
    pnlTip->hide();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pnlTip);
    buttons->addStretch(1);
    buttons->addWidget(bbtnSave);
    buttons->addWidget(bbtnReturn);
    auto* whole = new QVBoxLayout(this);
    whole->addWidget(grp1);
    whole->addWidget(reply);
    whole->addLayout(rest);
    whole->addLayout(buttons);
    resize(620, 560);

    // Only these two widgets are watched: leaving the member number looks the member up, and
    // leaving the reply text runs ReplyLeft.
    dbeMemberID->installEventFilter(this);
    dbmmoF_REPLYMSG1->installEventFilter(this);
    guardedConnect(bbtnSave, &QPushButton::clicked, this, &TMemberIdeaEdiTForm::bbtnSaveClick);
    connect(bbtnReturn, &QPushButton::clicked, this, &QDialog::reject);
    // Uses clicked, not toggled: showRow sets this box from code, and toggled would then call
    // ReplyTicked, which calls showRow again. Unticking runs no logic at once; storeRow picks up
    // the cleared state later.
    connect(dbchk1, &QCheckBox::clicked, this, [this](bool aOn) {
        if (aOn)
            ReplyTicked();
    });
    connect(chkSendMsg, &QCheckBox::toggled, this, [](bool aOn) {
        saveAtClose(kMemberIdeaEditIni, [aOn] {
            // The folder is created first, since the ini file can't be written into a folder that
            // doesn't exist.
            QDir().mkpath(
                QFileInfo(WorkerQueueQueryWidgets::ProgramFile(kMemberIdeaEditIni)).absolutePath());
            TIniFile(WorkerQueueQueryWidgets::ProgramFile(kMemberIdeaEditIni))
                .WriteBool(u"MemberIdeaEdit"_s, u"SendMsg"_s, aOn);
        });
    });
}

TMemberIdeaEdiTForm::~TMemberIdeaEdiTForm() = default;

// Must run before the window is shown and before SetReplyMode, which edits the row loaded here.
// The browser passes -1 for a new complaint and the complaint's number otherwise.
void TMemberIdeaEdiTForm::SetAutoID(int aAutoID)
{
    m_logic.Load(aAutoID);
    showRow();
    dbeMemberID->setFocus();
}

bool TMemberIdeaEdiTForm::IsReplyMode() const
{
    // isHidden tells whether the box itself was hidden, not whether it is on screen. The answer is
    // therefore right even before the dialog opens, where isVisible would still be false.
    return !chkSendMsg->isHidden();
}

// Turns a loaded editor into the reply window. The complaint group and the three state boxes are
// locked, but storeRow still writes their values back, so they must match the row.
void TMemberIdeaEdiTForm::SetReplyMode()
{
    setWindowTitle(u"投诉回复"_s);
    chkSendMsg->show();
    grp1->setEnabled(false);
    grp1->setToolTip(u"投诉回复状态：只有回复模块可编辑！其他模块不能编辑"_s);
    setToolTip(grp1->toolTip());
    for (QCheckBox* b : {dbchk1, dbchk2, dbchkF_ISIDEAUSERSEND})
        b->setEnabled(false);
    m_logic.EditRow();
    // The state is set in the row before showRow, so that the locked box shows a tick. Were the
    // box left unticked, the next storeRow would write 0 over this 1.
    ReminderWindowParts::SetChanged(m_logic.cdsMemberIdea, u"F_STATE", OleVariant(1));
    showRow();
    dbmmoF_REPLYMSG1->setFocus();
}

void TMemberIdeaEdiTForm::showRow()
{
    // Filling the widgets may move focus; while this flag is up, the event filter and MemberIDLeft
    // do nothing, so a half-filled window is never stored back into the row.
    m_showing = true;
    TClientDataSet& row = m_logic.cdsMemberIdea;
    auto text = [&](const char16_t* f) { return row.FieldValue(QString::fromUtf16(f)).toString(); };
    dbeMemberID->setText(text(u"F_CLIENTID"));
    dbeF_NAME->setText(text(u"F_NAME"));
    dbeF_MOVETEL->setText(text(u"F_MOVETEL"));
    dbeF_TELEPHONE->setText(text(u"F_TELEPHONE"));
    const QDate day = ReminderWindowParts::RowDate(row, u"F_DATE");
    // A row without a valid date shows today, and storeRow then writes that day into the row. The
    // reply date differs: there a missing date becomes kNoDate and stays empty.
    dtpDate->setDate(day.isValid() ? day : Clock::currentDate());
    dbmmoF_IDEA->setPlainText(text(u"F_IDEA"));
    dbchk1->setChecked(row.FieldValue(u"F_STATE").toInt() == 1);
    dbmmoF_REPLYMSG1->setPlainText(text(u"F_REPLYMSG"));
    const QDate replied = ReminderWindowParts::RowDate(row, u"F_REPLYDATE");
    cxdbDataDateReply->setDate(replied.isValid() ? replied : kNoDate);
    dbmmoRemark->setPlainText(text(u"F_REMARK"));
    // Mind the names: dbchk2 belongs to F_ISIDEAUSERSEND, while dbchkF_ISIDEAUSERSEND belongs to
    // F_ISHANDLEUSERSEND. storeRow uses the same pairing, so a change to one must be made in both.
    dbchk2->setChecked(row.FieldValue(u"F_ISIDEAUSERSEND").toInt() == 1);
    dbchkF_ISIDEAUSERSEND->setChecked(row.FieldValue(u"F_ISHANDLEUSERSEND").toInt() == 1);
    m_showing = false;
}

// The reverse of showRow: copies each widget into the row and saves nothing. Callers run it before
// handing the row to the logic, because a later showRow would otherwise replace what the user has
// just typed.
void TMemberIdeaEdiTForm::storeRow()
{
    TClientDataSet& row = m_logic.cdsMemberIdea;
    if (row.State() != dsInsert && row.State() != dsEdit) {
        // Only a stored complaint that was changed is put into edit.
        row.Edit();
    }
    ReminderWindowParts::SetChanged(row, u"F_CLIENTID",
                                    ReminderWindowParts::TextValue(dbeMemberID->text().trimmed()));
    ReminderWindowParts::SetChanged(row, u"F_NAME",
                                    ReminderWindowParts::TextValue(dbeF_NAME->text()));
    ReminderWindowParts::SetChanged(row, u"F_MOVETEL",
                                    ReminderWindowParts::TextValue(dbeF_MOVETEL->text()));
    ReminderWindowParts::SetChanged(row, u"F_TELEPHONE",
                                    ReminderWindowParts::TextValue(dbeF_TELEPHONE->text()));
    ReminderWindowParts::SetChanged(row, u"F_DATE",
                                    OleVariant(TDateTime::fromDate(dtpDate->date())));
    ReminderWindowParts::SetChanged(row, u"F_IDEA",
                                    ReminderWindowParts::TextValue(dbmmoF_IDEA->toPlainText()));
    ReminderWindowParts::SetChanged(row, u"F_STATE", OleVariant(dbchk1->isChecked() ? 1 : 0));
    ReminderWindowParts::SetChanged(
        row, u"F_REPLYMSG", ReminderWindowParts::TextValue(dbmmoF_REPLYMSG1->toPlainText()));
    // Turns the blank date back into an empty value. A box at 1900-01-01 stores an empty variant,
    // one at 2024-05-03 stores that day; without the test, 1900 would be stored as a real reply
    // date.
    ReminderWindowParts::SetChanged(
        row, u"F_REPLYDATE",
        cxdbDataDateReply->date() == kNoDate
            ? OleVariant()
            : OleVariant(TDateTime::fromDate(cxdbDataDateReply->date())));
    ReminderWindowParts::SetChanged(row, u"F_REMARK",
                                    ReminderWindowParts::TextValue(dbmmoRemark->toPlainText()));
    ReminderWindowParts::SetChanged(row, u"F_ISIDEAUSERSEND",
                                    OleVariant(dbchk2->isChecked() ? 1 : 0));
    ReminderWindowParts::SetChanged(row, u"F_ISHANDLEUSERSEND",
                                    OleVariant(dbchkF_ISIDEAUSERSEND->isChecked() ? 1 : 0));
}

void TMemberIdeaEdiTForm::MemberIDLeft()
{
    const QString id = dbeMemberID->text().trimmed();
    // An empty number is allowed: a complaint may come from someone who isn't a member, so no
    // lookup is made and no message appears.
    if (id.isEmpty() || m_showing)
        return;
    // Stores the typed text before the lookup, since showRow below refills all the boxes from the
    // row.
    storeRow();
    if (!m_logic.LookupMember(id)) {
        MsgBox(u"您输入的会员不存在,请检查!"_s, MB::ICONINFORMATION);
        dbeMemberID->setFocus();
        return;
    }
    showRow();
    // Focus goes to the first contact box still empty, in the order name, mobile, telephone. With
    // a name but no mobile it lands on the mobile; with all three filled it goes to the complaint
    // text.
    if (dbeF_NAME->text().isEmpty())
        dbeF_NAME->setFocus();
    else if (dbeF_MOVETEL->text().isEmpty())
        dbeF_MOVETEL->setFocus();
    else if (dbeF_TELEPHONE->text().isEmpty())
        dbeF_TELEPHONE->setFocus();
    else
        dbmmoF_IDEA->setFocus();
}

void TMemberIdeaEdiTForm::ReplyTicked()
{
    // The click has already changed the box, so this puts F_STATE = 1 into the row before the
    // logic works on it.
    storeRow();
    m_logic.ReplyTicked();
    showRow();
    // Focus is moved only in an open editor that isn't in reply mode; SetReplyMode places the
    // focus itself.
    if (!IsReplyMode() && isVisible())
        dbmmoF_REPLYMSG1->setFocus();
}

void TMemberIdeaEdiTForm::ReplyLeft()
{
    storeRow();
    m_logic.ReplyLeft();
    showRow();
}

bool TMemberIdeaEdiTForm::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aEvent->type() == QEvent::FocusOut && !m_showing) {
        // Qt has already switched the focus widget when FocusOut arrives, so this is the widget
        // being entered, or null if focus leaves the program. Going to the return button skips the
        // work, so that a user who is giving up isn't stopped by a lookup message. Going from the
        // reply to its tick box is skipped too, as the click has its own handler.
        QWidget* next = QApplication::focusWidget();
        if (aWatched == dbeMemberID && next != bbtnReturn)
            MemberIDLeft();
        else if (aWatched == dbmmoF_REPLYMSG1 && next != dbchk1 && next != bbtnReturn)
            ReplyLeft();
    }
    // The event is passed on in every case, so the line edit and the memo still do their own focus
    // handling.
    return TBaseForm::eventFilter(aWatched, aEvent);
}

void TMemberIdeaEdiTForm::keyPressEvent(QKeyEvent* aEvent)
{
    if (!ReminderWindowParts::EditorKey(aEvent, dbeMemberID, [this] { focusNextChild(); }))
        TBaseForm::keyPressEvent(aEvent);
}

void TMemberIdeaEdiTForm::bbtnSaveClick()
{
    storeRow();
    if (IsReplyMode()) {
        // In reply mode nothing is saved here. Saved as the result of CheckReply means only that
        // the reply passed; accept then tells the browser to call SaveReply. Any other result
        // keeps the window open, with focus on the reply text for NoReply and on the reply date
        // otherwise.
        const MIL::TStep check = m_logic.CheckReply();
        if (check != MIL::TStep::Saved) {
            MsgBox(MIL::StepText(check, QString()), MB::ICONINFORMATION);
            (check == MIL::TStep::NoReply ? static_cast<QWidget*>(dbmmoF_REPLYMSG1)
                                          : cxdbDataDateReply)
                ->setFocus();
            return;
        }
        accept();
        return;
    }
    // Disabled while the save runs, so a second press can't start another one. Both ways out
    // enable it again; after an exception it is rethrown, so the caller still learns of the
    // failure.
    bbtnSave->setEnabled(false);
    QString message;
    MIL::TStep step = MIL::TStep::Unchanged;
    try {
        step = m_logic.Save(message);
    } catch (...) {
        bbtnSave->setEnabled(true);
        throw;
    }
    bbtnSave->setEnabled(true);
    switch (step) {
    case MIL::TStep::Saved:
        FlashSavedTip(pnlTip, Qt::red, 1000);
        showRow();
        // The window stays open after a save. If the logic then holds a negative number, the
        // cursor returns to the member number, ready for the next complaint.
        if (m_logic.AutoID < 0)
            dbeMemberID->setFocus();
        break;
    case MIL::TStep::Unchanged:
        break;
    case MIL::TStep::NoReply:
        MsgBox(MIL::StepText(step, message), MB::ICONINFORMATION);
        dbmmoF_REPLYMSG1->setFocus();
        break;
    case MIL::TStep::NoReplyDate:
        MsgBox(MIL::StepText(step, message), MB::ICONINFORMATION);
        cxdbDataDateReply->setFocus();
        break;
    case MIL::TStep::NotReplied:
        // The row is shown before the message, so the boxes already match it while the user reads.
        showRow();
        MsgBox(MIL::StepText(step, message), MB::ICONINFORMATION);
        break;
    case MIL::TStep::NoIdea:
    case MIL::TStep::Refused:
        MsgBox(MIL::StepText(step, message), MB::ICONINFORMATION);
        break;
    }
}

// The browser --------------------------------------------------------------------------------

TMemberIdeaBrowseForm::EditorRunner& TMemberIdeaBrowseForm::Editor()
{
    // One runner shared by all browser windows and returned by reference, so a caller can put in
    // another function that fills the editor without opening a modal dialog. The replacement must
    // return a dialog result: bbtnReplyClick goes on only with Accepted.
    static EditorRunner runner = [](TMemberIdeaEdiTForm& aEditor) { return aEditor.exec(); };
    return runner;
}

TMemberIdeaBrowseForm::TMemberIdeaBrowseForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"MemberIdeaBrowseForm"_s);
    setWindowTitle(u"客户投诉查询"_s);
    chkStart = new QCheckBox(this);
    chkEnd = new QCheckBox(this);
    dtpStartDate = ReminderWindowParts::NewDateEdit(u"dtpStartDate"_s, this);
    dtpEndDate = ReminderWindowParts::NewDateEdit(u"dtpEndDate"_s, this);
    cxccbShop = new TCheckComboBox(this);
    cxccbShop->setMinimumWidth(140);
    chkRealy = new QCheckBox(u"已回复"_s, this);
    chkRealy->setObjectName(u"chkRealy"_s);
    chkNoRealy = new QCheckBox(u"未回复"_s, this);
    // The reminder label "客户投诉" ticks it by this name.
    chkNoRealy->setObjectName(u"chkNoRealy"_s);
    bbtnAdd = new QPushButton(u"新增(&A)"_s, this);
    bbtnEdit = new QPushButton(u"编辑(&E)"_s, this);
    bbtnDelete = new QPushButton(u"删除(&D)"_s, this);
    bbtnRefresh = new QPushButton(u"刷新(&F)"_s, this);
    bbtnPrint = new QPushButton(u"打印(&P)"_s, this);
    bbtnReply = new QPushButton(u"回复(&H)"_s, this);
    bbtnGiveTicket = new QPushButton(u"赠券(&Z)"_s, this);
    bbtnReturn = new QPushButton(u"返回(&R)"_s, this);

    cxgrdMemberIdea = new TDataSetGrid(&cdsVMemberIdea, this);
    cxgrdMemberIdea->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxgrdMemberIdea->view()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    cxgrdMemberIdea->model()->setColumns({{u"F_AUTOID"_s, u"序号"_s},
                                          {u"F_SHOPID"_s, u"店号"_s},
                                          {u"F_DATE"_s, u"投诉日期"_s},
                                          {u"F_CLIENTID"_s, u"会员编号"_s},
                                          {u"F_NAME"_s, u"姓名"_s},
                                          {u"F_MOVETEL"_s, u"手机"_s},
                                          {u"F_TELEPHONE"_s, u"联系电话"_s},
                                          {u"F_IDEA"_s, u"投诉内容"_s},
                                          {u"F_STATE"_s, u"是否回复"_s},
                                          {u"F_REPLYMSG"_s, u"回复内容"_s},
                                          {u"F_REPLYDATE"_s, u"回复时间"_s},
                                          {u"F_ISIDEAUSERSEND"_s, u"投诉人信息"_s},
                                          {u"F_ISHANDLEUSERSEND"_s, u"处理人信息"_s},
                                          {u"F_USERNAME"_s, u"操作员"_s},
                                          {u"F_REMARK"_s, u"备注"_s}});
    pnlSetup = new TColumnPanel(*cxgrdMemberIdea, 5, this);

    auto* bar = new QHBoxLayout;
    bar->addWidget(chkStart);
    bar->addWidget(dtpStartDate);
    bar->addWidget(new QLabel(u"-->"_s, this));
    bar->addWidget(chkEnd);
    bar->addWidget(dtpEndDate);
    bar->addWidget(new QLabel(u"店号"_s, this));
    bar->addWidget(cxccbShop);
    bar->addWidget(chkRealy);
    bar->addWidget(chkNoRealy);
    bar->addStretch(1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {bbtnAdd, bbtnEdit, bbtnDelete, bbtnRefresh, bbtnPrint, bbtnReply,
                           bbtnGiveTicket, bbtnReturn}) {
        // In a dialog, Enter would otherwise press one of these buttons, even while the user is in
        // a date box or the grid.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    auto* whole = new QVBoxLayout(this);
    whole->addLayout(bar);
    whole->addLayout(buttons);
    whole->addWidget(pnlSetup);
    whole->addWidget(cxgrdMemberIdea, 1);
    resize(1200, 640);

    auto print = [this] {
        if (const auto& preview = windowServices().printPreview)
            preview(*cxgrdMemberIdea);
    };
    auto* menu = new QMenu(this);
    menu->addAction(u"全选"_s, this, [this] { cxgrdMemberIdea->view()->selectAll(); });
    menu->addAction(u"复制"_s, this,
                    [this] { ReminderWindowParts::CopySelectedCells(*cxgrdMemberIdea); });
    menu->addAction(u"设置"_s, this, [this] { pnlSetup->Open(); });
    menu->addAction(u"打印"_s, this, print);
    menu->addAction(u"回复"_s, this, &TMemberIdeaBrowseForm::bbtnReplyClick);
    QAction* giveTicket = menu->addAction(u"赠券"_s, this, [this] {
        runGuarded(u"TMemberIdeaBrowseForm"_s, [this] { bbtnGiveTicketClick(); });
    });
    menu->addAction(u"导出Excel"_s, this, [this] {
        WorkerQueueQueryWidgets::ExportGridToExcel(*cxgrdMemberIdea, u"客户投诉报表.xls"_s, {},
                                                   this);
    });
    cxgrdMemberIdea->setPopupMenu(menu);

    // Adding needs right 57; editing and deleting share right 58. Replying is not tied to either
    // of them.
    bbtnAdd->setEnabled(HasRightChar(gPopedomValue, 57));
    bbtnEdit->setEnabled(HasRightChar(gPopedomValue, 58));
    bbtnDelete->setEnabled(HasRightChar(gPopedomValue, 58));
    // A coupon as an apology, where the shop works with coupons.
    bbtnGiveTicket->setVisible(gSystemParameter.IsWithTicketBrowse);
    // The menu offers the same command as the button, so it has to be hidden under the same
    // condition.
    giveTicket->setVisible(gSystemParameter.IsWithTicketBrowse);
    const QDate today = Clock::currentDate();
    // Opens on the last 30 days: on 31 March the start box shows 1 March. Both ticks are set, so
    // both dates count until the user clears one.
    dtpStartDate->setDate(today.addDays(-30));
    dtpEndDate->setDate(today);
    chkStart->setChecked(true);
    chkEnd->setChecked(true);
    WorkerQueueQueryWidgets::RestoreGridLayout(*cxgrdMemberIdea, kMemberIdeaGrid);
    // The shop list must be filled before the load at the end of the constructor, which reads the
    // ticked shops.
    FillShopCheckCombo(cxccbShop);

    guardedConnect(bbtnRefresh, &QPushButton::clicked, this,
                   &TMemberIdeaBrowseForm::bbtnRefreshClick);
    guardedConnect(bbtnAdd, &QPushButton::clicked, this, &TMemberIdeaBrowseForm::bbtnAddClick);
    guardedConnect(bbtnEdit, &QPushButton::clicked, this, &TMemberIdeaBrowseForm::bbtnEditClick);
    guardedConnect(bbtnDelete, &QPushButton::clicked, this,
                   &TMemberIdeaBrowseForm::bbtnDeleteClick);
    guardedConnect(bbtnReply, &QPushButton::clicked, this, &TMemberIdeaBrowseForm::bbtnReplyClick);
    guardedConnect(bbtnGiveTicket, &QPushButton::clicked, this,
                   &TMemberIdeaBrowseForm::bbtnGiveTicketClick);
    connect(bbtnPrint, &QPushButton::clicked, this, print);
    connect(bbtnReturn, &QPushButton::clicked, this, &QDialog::reject);
    connect(chkRealy, &QCheckBox::clicked, this, &TMemberIdeaBrowseForm::StateClick);
    connect(chkNoRealy, &QCheckBox::clicked, this, &TMemberIdeaBrowseForm::StateClick);
    // A preset tick (the reminder label) filters as a click does.
    connect(chkNoRealy, &QCheckBox::toggled, this, [this] { StateClick(); });
    // A double click doesn't go through the edit button, so the button's state is tested here;
    // otherwise it would get round right 58.
    connect(cxgrdMemberIdea->view(), &QTableView::doubleClicked, this, [this] {
        if (bbtnEdit->isEnabled())
            bbtnEditClick();
    });
    load();
}

TMemberIdeaBrowseForm::~TMemberIdeaBrowseForm() = default;

void TMemberIdeaBrowseForm::closeEvent(QCloseEvent* aEvent)
{
    TBaseForm::closeEvent(aEvent);
    // The layout is written only if the base class let the window close; a refused close leaves
    // the file as it was.
    if (aEvent->isAccepted())
        WorkerQueueQueryWidgets::SaveGridLayout(*cxgrdMemberIdea, kMemberIdeaGrid);
}

// Fetches the list again with the dates and shops now chosen. The row numbers may change, so
// callers that want to stay on a complaint remember its F_AUTOID and select it afterwards.
void TMemberIdeaBrowseForm::load()
{
    cdsVMemberIdea.SetFiltered(false);
    cdsVMemberIdea.SetData(MIL::List(MIL::StartBound(dtpStartDate->date(), chkStart->isChecked()),
                                     MIL::EndBound(dtpEndDate->date(), chkEnd->isChecked()),
                                     WorkerQueueQueryWidgets::CheckedShops(cxccbShop)));
    // The display texts are attached after every SetData, to fields looked up afresh, and before
    // the grid is refreshed. They change only what is shown: code that reads F_STATE still gets
    // the number, where 1 is "是" and any other number "否".
    if (TField* f = cdsVMemberIdea.FindField(u"F_STATE"))
        f->OnGetText = [](TField& aField, QString& aText, bool) {
            aText = aField.AsInteger() == 1 ? u"是"_s : u"否"_s;
        };
    for (const char16_t* name : {u"F_ISIDEAUSERSEND", u"F_ISHANDLEUSERSEND"})
        if (TField* f = cdsVMemberIdea.FindField(QString::fromUtf16(name)))
            f->OnGetText = [](TField& aField, QString& aText, bool) {
                aText = aField.AsInteger() == 1 ? u"已发送"_s : u"未发送"_s;
            };
    cxgrdMemberIdea->model()->refresh();
    WorkerQueueQueryWidgets::WidenColumnsToContents(*cxgrdMemberIdea);
}

void TMemberIdeaBrowseForm::bbtnRefreshClick()
{
    load();
}

void TMemberIdeaBrowseForm::StateClick()
{
    // Works on the rows already loaded, without a new query. The filter is switched off while its
    // text changes, and an empty text leaves it off, so all loaded rows are shown.
    const QString filter = MIL::StateFilter(chkRealy->isChecked(), chkNoRealy->isChecked());
    cdsVMemberIdea.SetFiltered(false);
    cdsVMemberIdea.SetFilter(filter);
    cdsVMemberIdea.SetFiltered(!filter.isEmpty());
    cxgrdMemberIdea->model()->refresh();
}

int TMemberIdeaBrowseForm::currentAutoID() const
{
    const QString id = ReminderWindowParts::CurrentText(*cxgrdMemberIdea, u"F_AUTOID"_s);
    // With no current row the text is empty and the result is -1, which the callers test as id <
    // 0; the text "17" gives 17.
    return id.isEmpty() ? -1 : id.toInt();
}

bool TMemberIdeaBrowseForm::SelectComplaint(int aAutoID)
{
    return ReminderWindowParts::SelectRow(*cxgrdMemberIdea, u"F_AUTOID"_s,
                                          QString::number(aAutoID));
}

void TMemberIdeaBrowseForm::bbtnAddClick()
{
    TMemberIdeaEdiTForm editor(this);
    editor.SetAutoID(-1);
    // The dialog's result is ignored here: a save doesn't close the editor, so a complaint may
    // have been stored even when it is left by the return button. The list is therefore always
    // loaded again.
    Editor()(editor);
    load();
    const int rows = cxgrdMemberIdea->model()->rowCount();
    // Puts the cursor on the last row: with 5 rows that is index 4. An empty list is skipped, as
    // it has no such index.
    if (rows > 0)
        cxgrdMemberIdea->view()->setCurrentIndex(cxgrdMemberIdea->model()->index(rows - 1, 0));
}

void TMemberIdeaBrowseForm::bbtnEditClick()
{
    // The number is taken before the editor opens, because load replaces the rows; it then serves
    // to find the same complaint again. If the complaint no longer falls within the chosen dates
    // or shops, there is no row to select.
    const int id = currentAutoID();
    if (id < 0)
        return;
    TMemberIdeaEdiTForm editor(this);
    editor.SetAutoID(id);
    Editor()(editor);
    load();
    SelectComplaint(id);
}

void TMemberIdeaBrowseForm::bbtnDeleteClick()
{
    const int id = currentAutoID();
    // Locate moves the dataset itself to the grid's current row, which the field read below
    // depends on. The grid allows several rows to be selected, but only the current one is
    // deleted.
    if (id < 0 || !cdsVMemberIdea.Locate(u"F_AUTOID"_s, OleVariant(id)))
        return;
    // "No" is the default button, so a hasty Enter deletes nothing.
    if (MsgBox(u"您真的要删除吗？"_s, MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
        return;
    // A filled F_TRANSMITGROUP marks the complaint as uploaded, and Delete is told so. The value
    // is read before deleting, while the row is still there.
    const bool uploaded = !cdsVMemberIdea.FieldByName(u"F_TRANSMITGROUP")->IsNull();
    QString message;
    if (!MIL::Delete(id, uploaded, message)) {
        MsgBox(u"删除失败！"_s + message, MB::ICONERROR);
        return;
    }
    load();
}

void TMemberIdeaBrowseForm::bbtnGiveTicketClick()
{
    const int id = currentAutoID();
    if (id < 0 || !cdsVMemberIdea.Locate(u"F_AUTOID"_s, OleVariant(id)))
        return;
    TGiveTickeTForm give(this);
    // The member's number, name and mobile are handed over before the window opens. The complaint
    // itself isn't changed, so the list needs no reload afterwards.
    give.SetValue(cdsVMemberIdea.FieldValue(u"F_CLIENTID").toString(),
                  cdsVMemberIdea.FieldValue(u"F_NAME").toString(),
                  cdsVMemberIdea.FieldValue(u"F_MOVETEL").toString());
    give.exec();
}

void TMemberIdeaBrowseForm::bbtnReplyClick()
{
    const int id = currentAutoID();
    if (id < 0 || !cdsVMemberIdea.Locate(u"F_AUTOID"_s, OleVariant(id)))
        return;
    auto field = [this](const char16_t* f) {
        return cdsVMemberIdea.FieldValue(QString::fromUtf16(f)).toString();
    };
    // A complaint already answered shows its old reply and asks before going on; "No" is the
    // default. One still unanswered opens the editor without a question.
    if (cdsVMemberIdea.FieldValue(u"F_STATE").toInt() == 1 &&
        MsgBox(u"姓名:"_s + field(u"F_NAME") + u"\r"_s + u"投诉内容:"_s + field(u"F_IDEA") +
                   u"\r"_s + u"联系电话:"_s + field(u"F_TELEPHONE") + u" "_s + field(u"F_MOVETEL") +
                   u"\r\r"_s + u"投诉信息已经回复！"_s + u"\r"_s + u"回复内容:"_s +
                   field(u"F_REPLYMSG") + u"\r\r"_s + u"还需要再次回复吗？"_s,
               MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
        return;
    // Taken from the list row before the editor opens; the editor's own mobile box is locked in
    // reply mode. Trimming makes a mobile of blanks count as none.
    const QString mobile = field(u"F_MOVETEL").trimmed();
    TMemberIdeaEdiTForm editor(this);
    editor.SetAutoID(id);
    // Must follow SetAutoID: it edits the loaded row, and a later load would undo the state set
    // there.
    editor.SetReplyMode();
    if (Editor()(editor) != QDialog::Accepted)
        return;
    QString message;
    // The editor has closed but still exists, so its logic holds the checked reply. A refused save
    // ends here, without an SMS or a reload.
    const MIL::TStep step = editor.Logic().SaveReply(message);
    if (step == MIL::TStep::Refused) {
        MsgBox(u"保存信息时有错误产生，请检查！"_s + message, MB::ICONERROR);
        return;
    }
    // The text names nothing but the reply: no card or balance goes out.
    const QString reply =
        editor.Logic().cdsMemberIdea.FieldValue(u"F_REPLYMSG").toString().trimmed();
    // An SMS goes out only after a real save, with the tick set and both reply and mobile
    // non-empty. A result of Unchanged sends nothing, so confirming the same reply twice doesn't
    // message the customer again, but the list is still reloaded.
    if (step == MIL::TStep::Saved && editor.chkSendMsg->isChecked() && !reply.isEmpty() &&
        !mobile.isEmpty())
        TReminderLogic::SmsSender()(mobile, reply, 1);
    load();
    SelectComplaint(id);
}

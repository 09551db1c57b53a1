/*
 * Shows the visit list in a window and keeps one dataset, cdsVClientVisit, as the source of its
 * grid. Whatever asks for new rows ends in load(), which passes the find value, the reminder box,
 * the two dates and the checked shops to TClientVisitLogic::List. Adding and editing run the
 * editor through the replaceable runner and then load again, while a delete takes the row out of
 * the local dataset. A static guarded pointer remembers the window, so the gateway's entries can
 * reuse it.
 */
#include "ClientVisitBrowseFrm.h"

#include "ClientVisitEdiTFrm.h"
#include "ClientVisitLogic.h"
#include "ReminderWindowParts.h"

#include "CheckComboBox.h"
#include "ControlRoutines.h"
#include "DateTime.h"
#include "GuardedConnect.h"
#include "MemberGateway.h"
#include "MessageBox.h"
#include "Rights.h"
#include "SearchFrm.h"
#include "SharedLookups.h"
#include "WorkerQueueQueryWidgets.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace client_visit_browse_frm {
namespace {

// QPointer turns null by itself when the form is destroyed. Ensure() relies on that: a window
// closed and deleted is followed by a new one, not by a dangling pointer.
QPointer<TClientVisitBrowseForm>& cvbCurrent()
{
    static QPointer<TClientVisitBrowseForm> form;
    return form;
}

const QString kCvbNoRight = u"对不起，您没有该权限！"_s;

} // namespace
} // namespace client_visit_browse_frm

using namespace client_visit_browse_frm;

// Handed out by reference, so an assignment replaces the runner for every later add and edit,
// AddForClient included.
TClientVisitBrowseForm::EditorRunner& TClientVisitBrowseForm::Editor()
{
    static EditorRunner runner = [](TClientVisitEdiTForm& aEditor) { return aEditor.exec(); };
    return runner;
}

TClientVisitBrowseForm::TClientVisitBrowseForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"ClientVisitBrowseForm"_s);
    setWindowTitle(u"会员回访管理"_s);
    // Set here and not in Ensure(), so a form constructed directly is found by Current() too.
    cvbCurrent() = this;
    cxccbShop = new TCheckComboBox(this);
    cxccbShop->setObjectName(u"cxccbShop"_s);
    cxccbShop->setMinimumWidth(160);
    dtpStart = ReminderWindowParts::NewDateEdit(u"dtpStart"_s, this);
    dtpEnd = ReminderWindowParts::NewDateEdit(u"dtpEnd"_s, this);
    chkAwoke = new QCheckBox(u"回访提醒"_s, this);
    chkAwoke->setObjectName(u"chkAwoke"_s);
    bbtnAdd = new QPushButton(u"新增(&A)"_s, this);
    bbtnEdit = new QPushButton(u"修改(&E)"_s, this);
    bbtnDelete = new QPushButton(u"删除(&D)"_s, this);
    bbtnRefresh = new QPushButton(u"刷新(&F)"_s, this);
    bbtnReturn = new QPushButton(u"返回(&R)"_s, this);
    SearchFrame = new TSearchFrame(this);
    cxgrdVisit = new TDataSetGrid(&cdsVClientVisit, this);
    cxgrdVisit->setObjectName(u"cxgrdVisit"_s);
    cxgrdVisit->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxgrdVisit->view()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    cxgrdVisit->model()->setColumns({{u"F_AUTOID"_s, u"序号"_s},
                                     {u"F_DATE"_s, u"日期"_s},
                                     {u"F_CLIENTID"_s, u"卡号"_s},
                                     {u"F_CLIENTNAME"_s, u"姓名"_s},
                                     {u"F_CONTENT"_s, u"联系内容"_s},
                                     {u"F_NEXTCONTECTDATE"_s, u"下次联系日期"_s},
                                     {u"F_SHOPID"_s, u"店号"_s},
                                     {u"F_WORKERNAME"_s, u"职员"_s},
                                     {u"F_REMARK"_s, u"备注"_s},
                                     {u"F_USERNAME"_s, u"操作员"_s}});
    cxgrdVisit->model()->setFooters({{u"F_AUTOID"_s, TGridFooter::Count, u"合计:0"_s}});

    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(u"店号"_s, this));
    bar->addWidget(cxccbShop);
    bar->addWidget(new QLabel(u"日    期"_s, this));
    bar->addWidget(dtpStart);
    bar->addWidget(new QLabel(u"-->"_s, this));
    bar->addWidget(dtpEnd);
    bar->addWidget(chkAwoke);
    for (QPushButton* b : {bbtnRefresh, bbtnAdd, bbtnEdit, bbtnDelete, bbtnReturn}) {
        // Dialog buttons are auto-default in Qt: Enter in another control could press one of them.
        b->setAutoDefault(false);
        bar->addWidget(b);
    }
    bar->addStretch(1);
    auto* whole = new QVBoxLayout(this);
    whole->addLayout(bar);
    whole->addWidget(SearchFrame);
    whole->addWidget(cxgrdVisit, 1);
    resize(1100, 600);

    auto* menu = new QMenu(this);
    menu->addAction(u"导出Excel"_s, this, [this] {
        WorkerQueueQueryWidgets::ExportGridToExcel(*cxgrdVisit, windowTitle() + u".xls"_s, {},
                                                   this);
    });
    cxgrdVisit->setPopupMenu(menu);

    FillShopCheckCombo(cxccbShop);
    // A disabled box still counts: load() reads the checked shops from it whether or not the user
    // may change them.
    cxccbShop->setEnabled(HasRight(23));
    if (const TClientDataSet* conditions = CdsDataSet(&TCdsDSSM::cdsSearchCondition);
        conditions && conditions->Active())
        SearchFrame->SetTable(u"V_CLIENTVISIT"_s, &cdsVClientVisit, *conditions);
    WorkerQueueQueryWidgets::RestoreGridLayout(*cxgrdVisit, kGridIni.toString());
    const QDate today = Clock::currentDate();
    dtpStart->setDate(today);
    dtpEnd->setDate(today.addDays(7));

    guardedConnect(bbtnRefresh, &QPushButton::clicked, this,
                   &TClientVisitBrowseForm::bbtnRefreshClick);
    guardedConnect(bbtnAdd, &QPushButton::clicked, this, &TClientVisitBrowseForm::bbtnAddClick);
    guardedConnect(bbtnEdit, &QPushButton::clicked, this, &TClientVisitBrowseForm::bbtnEditClick);
    guardedConnect(bbtnDelete, &QPushButton::clicked, this,
                   &TClientVisitBrowseForm::bbtnDeleteClick);
    // clicked, unlike toggled, isn't emitted by setChecked(). Unticking the box in closeEvent
    // therefore starts no query.
    guardedConnect(chkAwoke, &QCheckBox::clicked, this, &TClientVisitBrowseForm::chkAwokeClick);
    connect(bbtnReturn, &QPushButton::clicked, this, [this] { close(); });
    guardedConnect(cxgrdVisit->view(), &QTableView::doubleClicked, this, [this] {
        if (bbtnEdit->isEnabled())
            bbtnEditClick();
    });
}

// The grid is a child widget, deleted only after this body has run, so its layout can still be
// read here.
TClientVisitBrowseForm::~TClientVisitBrowseForm()
{
    WorkerQueueQueryWidgets::SaveGridLayout(*cxgrdVisit, kGridIni.toString());
}

// An existing window is returned as it is, and aOwner then has no effect. Qt::Window keeps a new
// one a separate window although it has a parent, and WA_DeleteOnClose ends its life on closing.
TClientVisitBrowseForm* TClientVisitBrowseForm::Ensure(QWidget* aOwner)
{
    if (TClientVisitBrowseForm* form = Current())
        return form;
    auto* form = new TClientVisitBrowseForm(aOwner);
    form->setAttribute(Qt::WA_DeleteOnClose, true);
    form->setWindowFlag(Qt::Window, true);
    return form;
}

TClientVisitBrowseForm* TClientVisitBrowseForm::Current()
{
    return cvbCurrent().data();
}

// The dates are set before SetFindValue because that call loads at once. In a new window showEvent
// then finds the dataset active and doesn't query again; with a blank card number it is showEvent
// that loads.
void TClientVisitBrowseForm::ShowForClient(QWidget* aOwner, const QString& aClientID)
{
    if (!CheckRightShowMessage(122))
        return;
    TClientVisitBrowseForm* form = Ensure(aOwner);
    const QDate today = Clock::currentDate();
    form->dtpStart->setDate(today);
    form->dtpEnd->setDate(today.addDays(7));
    if (!aClientID.trimmed().isEmpty())
        form->SetFindValue(aClientID.trimmed());
    form->show();
    form->raise();
    form->activateWindow();
}

// SetAutoID comes first: it loads an empty visit and closes the member's dataset, so it would wipe
// a card number set before it. The list window isn't touched or reloaded.
void TClientVisitBrowseForm::AddForClient(QWidget* aOwner, const QString& aClientID)
{
    if (!CheckRightShowMessage(123))
        return;
    TClientVisitEdiTForm editor(aOwner);
    editor.SetAutoID(-1);
    editor.SetClientID(aClientID);
    Editor()(editor);
}

void TClientVisitBrowseForm::InstallGateway()
{
    TMemberGateway& w = memberGateway();
    w.ClientVisits = &TClientVisitBrowseForm::ShowForClient;
    w.AddClientVisit = &TClientVisitBrowseForm::AddForClient;
}

// An empty value is accepted and loads as well; it brings back the list by period and shops.
void TClientVisitBrowseForm::SetFindValue(const QString& aValue)
{
    if (aValue == u"-1"_s)
        return;
    FFindValue = aValue;
    load();
}

// Qt also sends this event when a minimized window is restored. The Active() test keeps such a
// return from querying again and losing the current row.
void TClientVisitBrowseForm::showEvent(QShowEvent* aEvent)
{
    TBaseForm::showEvent(aEvent);
    cxgrdVisit->view()->setFocus();
    if (FFindValue != u"-1"_s && !cdsVClientVisit.Active())
        load();
}

// The base class runs first because it may refuse the close, and then the reminder must stay as it
// is. The find value holds a day while the box is ticked. It's cleared together with the tick,
// since List would read a day such as "2030-01-05" as a card number once the box is off.
void TClientVisitBrowseForm::closeEvent(QCloseEvent* aEvent)
{
    TBaseForm::closeEvent(aEvent);
    if (aEvent->isAccepted() && chkAwoke->isChecked()) {
        chkAwoke->setChecked(false);
        FFindValue.clear();
    }
}

// The model is refreshed after the data is replaced and before the columns are widened, so the
// widths come from the new rows. The current row isn't kept; a caller that needs it selects it
// again.
void TClientVisitBrowseForm::load()
{
    cdsVClientVisit.SetData(
        TClientVisitLogic::List(FFindValue, chkAwoke->isChecked(), dtpStart->date(), dtpEnd->date(),
                                WorkerQueueQueryWidgets::CheckedShops(cxccbShop)));
    cxgrdVisit->model()->refresh();
    WorkerQueueQueryWidgets::WidenColumnsToContents(*cxgrdVisit);
}

void TClientVisitBrowseForm::bbtnRefreshClick()
{
    load();
}

// Ticking replaces a card number in the find value with today's day text, and unticking empties
// it. Either way the earlier member filter is gone; with the box off the two date boxes decide
// again.
void TClientVisitBrowseForm::chkAwokeClick()
{
    FFindValue =
        chkAwoke->isChecked() ? TClientVisitLogic::DayText(Clock::currentDate()) : QString();
    load();
}

// Gives -1 when there is no id to read, such as in an empty list. Edit and delete stop quietly on
// a negative id.
int TClientVisitBrowseForm::currentAutoID() const
{
    const QString id = ReminderWindowParts::CurrentText(*cxgrdVisit, u"F_AUTOID"_s);
    return id.isEmpty() ? -1 : id.toInt();
}

bool TClientVisitBrowseForm::SelectVisit(int aAutoID)
{
    return ReminderWindowParts::SelectRow(*cxgrdVisit, u"F_AUTOID"_s, QString::number(aAutoID));
}

// Reloads whatever the editor returned: it stays open after a save and begins another visit, so
// several may have been added even if it was left with its return button.
void TClientVisitBrowseForm::bbtnAddClick()
{
    if (!HasRight(123)) {
        MsgBox(kCvbNoRight, MB::ICONINFORMATION);
        return;
    }
    TClientVisitEdiTForm editor(this);
    editor.SetAutoID(-1);
    Editor()(editor);
    load();
}

// The double-click comes through here too, so the right is tested here and not by hiding the
// button. The id is read before the editor runs because load() replaces the rows, and it then
// finds the same visit again.
void TClientVisitBrowseForm::bbtnEditClick()
{
    if (!HasRight(124) || !bbtnEdit->isEnabled()) {
        MsgBox(kCvbNoRight, MB::ICONINFORMATION);
        return;
    }
    const int id = currentAutoID();
    if (id < 0)
        return;
    TClientVisitEdiTForm editor(this);
    editor.SetAutoID(id);
    Editor()(editor);
    load();
    SelectVisit(id);
}

void TClientVisitBrowseForm::bbtnDeleteClick()
{
    if (!HasRight(125)) {
        MsgBox(kCvbNoRight, MB::ICONINFORMATION);
        return;
    }
    const int id = currentAutoID();
    if (id < 0)
        return;
    // DEFBUTTON2 makes "No" the default, so a stray Enter deletes nothing.
    if (MsgBox(u"您真的要删除该记录吗？"_s, MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
        return;
    QString message;
    if (!TClientVisitLogic::Delete(id, message)) {
        MsgBox(u"删除失败！"_s + message, MB::ICONERROR);
        return;
    }
    // The server has already deleted the visit. The row is located by its id, not taken as the
    // current one, and removed here without another query.
    if (cdsVClientVisit.Locate(u"F_AUTOID"_s, OleVariant(id)))
        cdsVClientVisit.Delete();
    // Folds the local deletion into the data, so it doesn't stay in the change log as a change
    // still to be sent.
    cdsVClientVisit.MergeChangeLog();
    cxgrdVisit->model()->refresh();
}

/*
 * Shows important dates in two windows: an editor for one worker's dates and an alert list for
 * chosen shops and a date range. In the editor the rows belong to the logic object and the grid
 * shows them through its model, which is refreshed after the dataset changes. A click moves the
 * logic's dataset to the clicked row and copies that row into the editors; a save hands the
 * editors' values back to the logic. The caller names the worker and the shop through the two
 * setters. The alert list keeps its own rows and queries once at creation, then on demand.
 */
#include "WorkerCommemorateFrm.h"
#include "WorkerFormParts.h"

#include "AppInfo.h"
#include "CheckComboBox.h"
#include "ControlRoutines.h"
#include "DateTime.h"
#include "Exception.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "WorkerQueueQueryWidgets.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace worker_commemorate_form {

// Read when the alert window opens and written when it is destroyed, so both places must use this
// one path.
const QString kAlertLayout = u"GridIni/WorkerCommemorateAlertGrid.ini"_s;

} // namespace worker_commemorate_form

namespace C = worker_commemorate_form;

TWorkerCOMMEMORATEForm::TWorkerCOMMEMORATEForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"WorkerCOMMEMORATEForm"_s);
    setWindowTitle(u"员工重要提醒"_s);
    grid = new TDataSetGrid(&m_logic.cdsCommemorate, this);
    grid->model()->setColumns({{u"F_NAME"_s, u"名称"_s},
                               {u"F_DATE"_s, u"提醒日期"_s},
                               {u"F_MESSAGE"_s, u"消息"_s},
                               {u"F_REMARK"_s, u"备注"_s}});
    grid->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    edtName = new QLineEdit(this);
    edtName->setMaxLength(50);
    deDate = WorkerFormParts::DateEdit(this);
    deDate->setDate(Clock::currentDate());
    edtMessage = new QLineEdit(this);
    edtMessage->setMaxLength(100);
    edtRemark = new QLineEdit(this);
    edtRemark->setMaxLength(100);
    btnAdd = new QPushButton(u"新增(&A)"_s, this);
    btnDelete = new QPushButton(u"删除(&D)"_s, this);
    btnSave = new QPushButton(u"保存(&S)"_s, this);
    auto* btnClose = new QPushButton(u"返回(&E)"_s, this);

    auto* fields = new QGridLayout;
    const std::pair<QString, QWidget*> rows[] = {{u"名称："_s, edtName},
                                                 {u"日期："_s, deDate},
                                                 {u"消息："_s, edtMessage},
                                                 {u"备注："_s, edtRemark}};
    int r = 0;
    for (const auto& [caption, editor] : rows) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(editor);
        // The date label stays out of m_labels, because setEditorsEnabled switches only the three
        // text boxes and their labels; the date box is switched on its own by the callers.
        if (editor != deDate)
            m_labels << label;
        fields->addWidget(label, r, 0);
        fields->addWidget(editor, r, 1);
        ++r;
    }
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {btnAdd, btnDelete, btnSave})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(btnClose);
    auto* root = new QVBoxLayout(this);
    root->addWidget(grid, 1);
    root->addLayout(fields);
    root->addLayout(buttons);
    SetEnterMovesFocus(true);
    // The text boxes stay locked until a row with a name is clicked or a new date is started.
    setEditorsEnabled(false);
    deDate->setEnabled(true);

    connect(grid->view(), &QTableView::clicked, this, [this] { RowClick(); });
    connect(btnAdd, &QPushButton::clicked, this,
            [this] { runGuarded(u"TWorkerCOMMEMORATEForm.Add"_s, [this] { AddClick(); }); });
    connect(btnSave, &QPushButton::clicked, this,
            [this] { runGuarded(u"TWorkerCOMMEMORATEForm.Save"_s, [this] { SaveClick(); }); });
    connect(btnDelete, &QPushButton::clicked, this,
            [this] { runGuarded(u"TWorkerCOMMEMORATEForm.Delete"_s, [this] { DeleteClick(); }); });
    connect(btnClose, &QPushButton::clicked, this, [this] { close(); });
    resize(720, 520);
}

// Reloads at once, since the rows depend on the worker. The load also ends an addition that was
// started but not saved.
void TWorkerCOMMEMORATEForm::SetWorkerId(const QString& aValue)
{
    aWorkerId = aValue;
    reload();
}

// The query itself uses only the worker; the shop is kept for Save, which writes it into the
// F_SHOPID of an added row.
void TWorkerCOMMEMORATEForm::SetShopID(const QString& aValue)
{
    aShopId = aValue;
    reload();
}

void TWorkerCOMMEMORATEForm::reload()
{
    m_logic.Load(aWorkerId);
    grid->model()->refresh();
}

void TWorkerCOMMEMORATEForm::setEditorsEnabled(bool aOn)
{
    for (QWidget* w : {static_cast<QWidget*>(edtName), static_cast<QWidget*>(edtMessage),
                       static_cast<QWidget*>(edtRemark)})
        w->setEnabled(aOn);
    for (QLabel* l : m_labels)
        l->setEnabled(aOn);
}

// Copies the dataset's current row into the editors. With no active dataset or no rows the text
// boxes are emptied and no field is read.
void TWorkerCOMMEMORATEForm::showCurrent()
{
    TClientDataSet& d = m_logic.cdsCommemorate;
    const bool any = d.Active() && !d.IsEmpty();
    edtName->setText(any ? d.FieldByName(u"F_NAME")->AsString() : QString());
    edtMessage->setText(any ? d.FieldByName(u"F_MESSAGE")->AsString() : QString());
    edtRemark->setText(any ? d.FieldByName(u"F_REMARK")->AsString() : QString());
    if (any && !d.FieldByName(u"F_DATE")->IsNull())
        deDate->setDate(d.FieldByName(u"F_DATE")->AsDateTime().date());
}

void TWorkerCOMMEMORATEForm::RowClick()
{
    if (m_logic.Adding())
        return; // the new date is being typed
    const QModelIndex at = grid->view()->currentIndex();
    // The clicked row number counts in the model's own cursor, which is not the logic's dataset,
    // so the row is carried over by bookmark. Record numbers start at 1 and grid rows at 0: a
    // click on row 2 selects record 3.
    TClientDataSet& shown = grid->model()->cursor();
    if (at.isValid() && at.row() < shown.RecordCount()) {
        shown.SetRecNo(at.row() + 1);
        if (m_logic.cdsCommemorate.BookmarkValid(shown.GetBookmark()))
            m_logic.cdsCommemorate.GotoBookmark(shown.GetBookmark());
    }
    showCurrent();
    // An empty list leaves the name box empty after showCurrent, so this test also locks the
    // editors when there is no row to edit.
    const bool named = !edtName->text().isEmpty();
    setEditorsEnabled(named);
    deDate->setEnabled(named);
}

// Adds no row yet: the logic only notes that an addition is under way, and Save creates the row. A
// second click while adding returns before the boxes are cleared, so text already typed is kept.
void TWorkerCOMMEMORATEForm::AddClick()
{
    if (!m_logic.StartNew())
        return;
    setEditorsEnabled(true);
    deDate->setEnabled(true);
    edtName->clear();
    edtMessage->clear();
    edtRemark->clear();
    deDate->setDate(Clock::currentDate());
    edtName->setFocus();
}

void TWorkerCOMMEMORATEForm::SaveClick()
{
    // A second click cannot start another save while this one runs. The guard enables the button
    // again on every way out, an exception included.
    btnSave->setEnabled(false);
    const auto enable = qScopeGuard([this] { btnSave->setEnabled(true); });
    QString message;
    bool refused = false;
    const bool ok =
        m_logic.Save({edtName->text(), deDate->date(), edtMessage->text(), edtRemark->text()},
                     aShopId, message, refused);
    // Refreshed before the result is examined, because a save refused by the server has already
    // put the entry into the local row.
    grid->model()->refresh();
    if (!ok) {
        // Two failures are told apart: a server refusal gets the prefix and the error icon, while
        // a missing name is only a notice and sends the focus back to the name box.
        MsgBox(refused ? u"保存错误: "_s + message : message,
               refused ? MB::ICONERROR : MB::ICONINFORMATION);
        if (!refused)
            edtName->setFocus();
        return;
    }
    MsgBox(u"保存成功！"_s, MB::ICONINFORMATION);
    setEditorsEnabled(false);
}

// Works on the current row of the logic's dataset, the one RowClick moved to, and names it in the
// question.
void TWorkerCOMMEMORATEForm::DeleteClick()
{
    TClientDataSet& d = m_logic.cdsCommemorate;
    if (!d.Active() || d.IsEmpty())
        return;
    const QString name = d.FieldByName(u"F_NAME")->AsString();
    // The second button is the default, so Enter pressed by accident answers No.
    if (MsgBox(u"您确定要删除名称【"_s + name + u"】的重要提醒吗？\r"_s,
               MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
        return;
    QString message;
    if (!m_logic.DeleteCurrent(message))
        MsgBox(message, MB::ICONINFORMATION);
    // Runs after success and failure alike; after a deletion the editors take the row that became
    // current, or are emptied when none is left.
    grid->model()->refresh();
    showCurrent();
}

// Escape goes back to the name box when that is enabled. It is accepted here in either case and
// never reaches the base form's handling.
void TWorkerCOMMEMORATEForm::keyPressEvent(QKeyEvent* aEvent)
{
    if (aEvent->key() == Qt::Key_Escape) {
        if (edtName->isEnabled())
            edtName->setFocus();
        aEvent->accept();
        return;
    }
    TBaseForm::keyPressEvent(aEvent);
}

TWorkerCommemorateAlerTForm::TWorkerCommemorateAlerTForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"WorkerCommemorateAlerTForm"_s);
    setWindowTitle(u"员工重要提醒"_s);
    deStart = WorkerFormParts::DateEdit(this);
    deEnd = WorkerFormParts::DateEdit(this);
    cbbShop = new TCheckComboBox(this);
    cbbShop->setObjectName(u"cbbShop"_s);
    cbbShop->setMinimumWidth(200);
    grid = new TDataSetGrid(&m_rows, this);
    grid->model()->setColumns({{u"F_WorkerNAME"_s, u"员工姓名"_s},
                               {u"F_NAME"_s, u"提醒名称"_s},
                               {u"F_DATE"_s, u"提醒日期"_s},
                               {u"F_MESSAGE"_s, u"消息"_s},
                               {u"F_REMARK"_s, u"备注"_s},
                               {u"F_SHOWWORKERID"_s, u"工号"_s},
                               {u"F_SHOPID"_s, u"店号"_s}});
    grid->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* btnQuery = new QPushButton(u"查询(&S)"_s, this);
    auto* btnClose = new QPushButton(u"返回(&R)"_s, this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(u"开始日期"_s, this));
    top->addWidget(deStart);
    top->addWidget(new QLabel(u"结束日期"_s, this));
    top->addWidget(deEnd);
    top->addWidget(new QLabel(u"店号"_s, this));
    top->addWidget(cbbShop);
    top->addWidget(btnQuery);
    top->addStretch(1);
    top->addWidget(btnClose);
    auto* root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addWidget(grid, 1);

    FillShopCheckCombo(cbbShop);
    // Without right 111 the box cannot be operated, so the query keeps to the shops
    // FillShopCheckCombo left checked.
    cbbShop->setEnabled(HasRightChar(gPopedomValue, 111));
    const QDate today = Clock::currentDate();
    deStart->setDate(today);
    // A negative setting counts as 0, so the end day never falls before the start day. A setting
    // of 7 on 1 May gives 1 May to 8 May.
    deEnd->setDate(today.addDays(std::max(0, gShopWorkerQueueParameter.RizivWorkerCommemorateDay)));
    // Comes after setColumns, so that the stored layout meets the columns it describes.
    WorkerQueueQueryWidgets::RestoreGridLayout(*grid, C::kAlertLayout);
    connect(btnQuery, &QPushButton::clicked, this,
            [this] { runGuarded(u"TWorkerCommemorateAlerTForm.Query"_s, [this] { LoadData(); }); });
    connect(btnClose, &QPushButton::clicked, this, [this] { close(); });
    resize(1000, 600);
    // The first query comes last in the constructor, because LoadData reads the dates and the
    // checked shops from the widgets.
    runGuarded(u"TWorkerCommemorateAlerTForm.Create"_s, [this] { LoadData(); });
}

// The grid still exists here: Qt deletes child widgets in the base class destructor, which runs
// after this body.
TWorkerCommemorateAlerTForm::~TWorkerCommemorateAlerTForm()
{
    WorkerQueueQueryWidgets::SaveGridLayout(*grid, C::kAlertLayout);
}

void TWorkerCommemorateAlerTForm::LoadData()
{
    m_rows.SetData(WorkerCommemoratesBetween(deStart->date(), deEnd->date(),
                                             WorkerQueueQueryWidgets::CheckedShops(cbbShop)));
    grid->model()->refresh();
}

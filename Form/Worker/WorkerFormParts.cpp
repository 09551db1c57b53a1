/*
 * Builds the small widgets the worker windows share and two layers of record list on top of them.
 * The base list lays out the filters, buttons and grid and turns each button press into a guarded
 * call of a virtual method, so a concrete list supplies only the work. The due list fills those
 * methods from the functions in its TDueListSetup: it reads the ticked shops and the chosen mode,
 * puts the result into m_rows and refreshes the grid. The grid keeps a cursor of its own, so
 * m_rows has to be moved to the grid's row before a field of the chosen record is read.
 */
#include "WorkerFormParts.h"

#include "AppInfo.h"
#include "CheckComboBox.h"
#include "ControlRoutines.h"
#include "DateTime.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "Rights.h"
#include "WorkerQueueQueryWidgets.h"

#include "dataset/ClientDataSet.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace WorkerFormParts {

QFrame* SavedTip(QWidget* aParent)
{
    auto* panel = new QFrame(aParent);
    panel->setObjectName(u"pnlSaved"_s);
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(6, 2, 6, 2);
    auto* label = new QLabel(u"恭喜,保存成功"_s, panel);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    layout->addWidget(label);
    // Without this the panel would appear together with its parent, before anything was saved.
    panel->hide();
    return panel;
}

QDateEdit* DateEdit(QWidget* aParent, bool aMayBeEmpty)
{
    auto* edit = new QDateEdit(aParent);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(u"yyyy-MM-dd"_s);
    if (aMayBeEmpty) {
        // QDateEdit shows the special text only while the date equals the minimum, so the two
        // settings belong together. date() still returns 1900-01-01 for a blank box, and callers
        // have to treat that day as no date.
        edit->setMinimumDate(QDate(1900, 1, 1));
        edit->setSpecialValueText(u"    -  -  "_s);
    }
    return edit;
}

// The bound starts ticked, thus closed. Both widgets belong to aParent but are in no layout yet;
// the caller places them.
TPeriodBound PeriodBound(QWidget* aParent, const QDate& aDate)
{
    TPeriodBound b;
    b.tick = new QCheckBox(aParent);
    b.tick->setChecked(true);
    b.date = DateEdit(aParent);
    b.date->setDate(aDate);
    return b;
}

QString PeriodText(const TPeriodBound& aBound, const QString& aOpen)
{
    return aBound.tick->isChecked() ? aBound.date->date().toString(u"yyyy-MM-dd"_s) : aOpen;
}

void GoToGridRow(TDataSetGrid& aGrid, TClientDataSet& aRows)
{
    // View rows count from 0 and records from 1: view row 2 is record 3 of the grid's cursor, and
    // its bookmark carries the position over to aRows. With no current cell, or a row past the
    // end, aRows stays where it was.
    const QModelIndex at = aGrid.view()->currentIndex();
    TClientDataSet& shown = aGrid.model()->cursor();
    if (!at.isValid() || at.row() >= shown.RecordCount())
        return;
    shown.SetRecNo(at.row() + 1);
    if (aRows.BookmarkValid(shown.GetBookmark()))
        aRows.GotoBookmark(shown.GetBookmark());
}

void RemoveDeletedRow(TDataSetGrid& aGrid, TClientDataSet& aRows)
{
    // The server has already deleted the record, so the local delete is kept out of the change log
    // and does not count as a change still to be sent. aRows must already stand on the row.
    aRows.SetLogChanges(false);
    aRows.Delete();
    aRows.SetLogChanges(true);
    aGrid.model()->refresh();
}

TWorkerRecordListForm::TWorkerRecordListForm(QWidget* aParent, const QString& aName,
                                             const QString& aCaption, const QString& aEditCaption,
                                             const QList<TGridColumn>& aColumns)
    : TBaseForm(aParent)
{
    setObjectName(aName);
    setWindowTitle(aCaption);
    grid = new TDataSetGrid(&m_rows, this);
    grid->model()->setColumns(aColumns);
    grid->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    btnRefresh = new QPushButton(u"刷新(&F)"_s, this);
    btnAdd = new QPushButton(u"新增(&A)"_s, this);
    btnEdit = new QPushButton(aEditCaption, this);
    btnDelete = new QPushButton(u"删除(&D)"_s, this);
    auto* btnClose = new QPushButton(u"返回(&R)"_s, this);
    // An empty layout holds the place in front of the buttons, so filters added later by a derived
    // constructor still come first. m_buttons does the same behind the delete button.
    m_filters = new QHBoxLayout;
    auto* top = new QHBoxLayout;
    top->addLayout(m_filters);
    for (QPushButton* b : {btnRefresh, btnAdd, btnEdit, btnDelete})
        top->addWidget(b);
    m_buttons = new QHBoxLayout;
    top->addLayout(m_buttons);
    top->addStretch(1);
    top->addWidget(btnClose);
    auto* root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addWidget(grid, 1);

    // The handlers run long after the constructor has returned, so they capture a copy of the name
    // and not the reference. They call virtual methods at click time and so reach the derived
    // class.
    const QString where = aName;
    connect(btnRefresh, &QPushButton::clicked, this,
            [this, where] { runGuarded(where + u".Load"_s, [this] { LoadData(); }); });
    connect(btnAdd, &QPushButton::clicked, this,
            [this, where] { runGuarded(where + u".Add"_s, [this] { AddClick(); }); });
    connect(btnEdit, &QPushButton::clicked, this,
            [this, where] { runGuarded(where + u".Edit"_s, [this] { EditClick(); }); });
    connect(grid->view(), &QTableView::doubleClicked, this, [this, where] {
        if (btnEdit->isEnabled())
            runGuarded(where + u".Edit"_s, [this] { EditClick(); });
    });
    connect(btnDelete, &QPushButton::clicked, this,
            [this, where] { runGuarded(where + u".Delete"_s, [this] { DeleteClick(); }); });
    connect(btnClose, &QPushButton::clicked, this, [this] { close(); });
    resize(1100, 600);
}

void TWorkerRecordListForm::AddButton(QPushButton* aButton)
{
    m_buttons->addWidget(aButton);
}

void TWorkerRecordListForm::AddFilter(QWidget* aWidget)
{
    m_filters->addWidget(aWidget);
}

void TWorkerRecordListForm::AddFilterCaption(const QString& aCaption)
{
    m_filters->addWidget(new QLabel(aCaption, this));
}

bool TWorkerRecordListForm::GoToCurrentRow()
{
    GoToGridRow(*grid, m_rows);
    return !m_rows.IsEmpty();
}

} // namespace WorkerFormParts

namespace WorkerFormParts {

// The base class is initialised before m_setup, so it reads name, caption and columns before
// aSetup is moved from. Nothing is loaded here, because a derived ShowTexts cannot be reached
// while this constructor runs.
TWorkerDueListForm::TWorkerDueListForm(QWidget* aParent, TDueListSetup aSetup)
    : TWorkerRecordListForm(aParent, aSetup.name, aSetup.caption, u"修改(&E)"_s, aSetup.columns),
      m_setup(std::move(aSetup))
{
    rbDate = new QRadioButton(u"按录入日期"_s, this);
    rbDate->setObjectName(u"rbDate"_s);
    rbAwoke = new QRadioButton(u"按提醒"_s, this);
    rbAwoke->setObjectName(u"rbAwoke"_s);
    rbDate->setChecked(true);
    const QDate today = Clock::currentDate();
    dtpStart = DateEdit(this);
    dtpStart->setDate(today.addMonths(-3));
    dtpEnd = DateEdit(this);
    dtpEnd->setDate(today);
    cxccbShop = new TCheckComboBox(this);
    cxccbShop->setObjectName(u"cxccbShop"_s);
    cxccbShop->setMinimumWidth(160);
    AddFilter(rbDate);
    AddFilter(dtpStart);
    AddFilterCaption(u"-->"_s);
    AddFilter(dtpEnd);
    AddFilter(rbAwoke);
    AddFilterCaption(u"店号"_s);
    AddFilter(cxccbShop);
    FillShopCheckCombo(cxccbShop);
    // Right 111 only decides whether the ticks can be changed; LoadData reads them in either case.
    cxccbShop->setEnabled(HasRightChar(gPopedomValue, 111));
    WorkerQueueQueryWidgets::RestoreGridLayout(*grid, m_setup.gridLayout);
    connect(rbAwoke, &QRadioButton::toggled, this, [this](bool aAwoke) {
        dtpStart->setEnabled(!aAwoke);
        dtpEnd->setEnabled(!aAwoke);
    });
}

TWorkerDueListForm::~TWorkerDueListForm()
{
    // The grid is a child widget and is destroyed after this body, so its layout can still be read
    // here.
    WorkerQueueQueryWidgets::SaveGridLayout(*grid, m_setup.gridLayout);
}

void TWorkerDueListForm::SetAwoke(bool aAwoke)
{
    (aAwoke ? rbAwoke : rbDate)->setChecked(true);
    // The mode is set first, because LoadData takes it from rbAwoke.
    runGuarded(m_setup.name + u".Load"_s, [this] { LoadData(); });
}

void TWorkerDueListForm::LoadData()
{
    const QString shops = WorkerQueueQueryWidgets::CheckedShops(cxccbShop);
    // The reminder mode reads the due records alone; the dates do not apply.
    m_rows.SetData(rbAwoke->isChecked()
                       ? m_setup.due(shops)
                       : m_setup.entered(shops, dtpStart->date().toString(u"yyyy-MM-dd"_s),
                                         dtpEnd->date().toString(u"yyyy-MM-dd"_s)));
    // The texts are worked out between loading and refreshing, so the grid shows them at once.
    ShowTexts();
    grid->model()->refresh();
}

void TWorkerDueListForm::AddClick()
{
    if (RefusedForRight(m_setup.addRight))
        return;
    m_setup.edit(this, -1);
    LoadData();
}

void TWorkerDueListForm::EditClick()
{
    if (RefusedForRight(m_setup.editRight) || !GoToCurrentRow())
        return;
    // The key is read before the reload replaces the rows; afterwards it finds the same record
    // again.
    const int key = m_rows.FieldByName(u"F_AUTOID")->AsInteger();
    m_setup.edit(this, key);
    LoadData();
    m_rows.Locate(u"F_AUTOID"_s, OleVariant(key));
}

bool TWorkerDueListForm::DeleteClick()
{
    // The result is not needed here: an empty list gets its own message below, after the question
    // and the right.
    GoToCurrentRow();
    if (MsgBox(u"确认要删除记录吗?"_s, MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
        return false;
    if (RefusedForRight(m_setup.deleteRight))
        return false;
    if (m_rows.IsEmpty()) {
        MsgBox(u"没有可删除的数据！"_s, MB::ICONINFORMATION);
        return false;
    }
    if (!m_setup.remove(m_rows.FieldByName(u"F_AUTOID")->AsInteger())) {
        MsgBox(u"删除失败!"_s, MB::ICONERROR);
        return false;
    }
    MsgBox(u"删除成功!"_s, MB::ICONINFORMATION);
    LoadData();
    return true;
}

bool RefusedForRight(int aRight)
{
    if (HasRightChar(gPopedomValue, aRight))
        return false;
    MsgBox(u"对不起,您没有此项操作的权限!"_s, MB::ICONINFORMATION);
    return true;
}

QString NameOfCode(TClientDataSet& aList, const QString& aCode, const QString& aKey,
                   const QString& aName)
{
    TClientDataSet list;
    // Searching a clone leaves the caller's list on its current record. The code is trimmed for
    // the search only: " 12 " finds "12", but when unknown it comes back as " 12 ".
    list.CloneCursor(&aList, true);
    return list.Active() && list.Locate(aKey, OleVariant(aCode.trimmed()))
               ? list.FieldByName(aName)->AsString().trimmed()
               : aCode;
}

} // namespace WorkerFormParts

/*
 * Puts widgets around the logic classes of RecordFormLogic.h: a panel of labelled fields, the
 * browse, edit and single-window editor windows, and the two-grid pick list. The grids and linked
 * fields work on the logic's own datasets, so a handler that acts on one row first brings the
 * dataset to the grid's row, then calls the logic, then refreshes what is shown. The browse window
 * makes a fresh edit window for an add or an edit and loads its rows again afterwards. The edit
 * and editor windows leave only through mayClose(), which can save by the same handler as the save
 * button.
 */
#include "RecordForms.h"

#include "ChangePrimaryKeyFrm.h"
#include "CheckComboBox.h"
#include "ControlRoutines.h"
#include "FieldLinks.h"
#include "GuardedConnect.h"
#include "SearchFrm.h"
#include "SharedLookups.h"
#include "WorkerQueueQueryWidgets.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "grid/GridExport.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
namespace WQ = WorkerQueueQueryWidgets;

namespace {

// Auto-default is off so that Enter in a field does not press the button; the edit and editor
// windows use Enter to move the focus instead. The window is the parent and so owns the button.
QPushButton* frameButton(QWidget* aWindow, const QString& aName, const QString& aText)
{
    auto* b = new QPushButton(aText, aWindow);
    b->setObjectName(aName);
    b->setAutoDefault(false);
    return b;
}

// A read-only grid in which exactly one whole row can be selected, so the row a button acts on is
// never in doubt. The object name suits windows with one grid; a window with two has to rename
// them, as the pick list does.
TDataSetGrid* rowsGrid(TClientDataSet* aRows, QWidget* aWindow, const QList<TGridColumn>& aColumns)
{
    auto* grid = new TDataSetGrid(aRows, aWindow);
    grid->setObjectName(u"cxgdMain"_s);
    grid->model()->setColumns(aColumns);
    grid->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->view()->setSelectionMode(QAbstractItemView::SingleSelection);
    // Columns are widened to their texts after each load: the first hundred rows tell enough,
    // and measuring ten thousand would hold every refresh up.
    grid->view()->horizontalHeader()->setResizeContentsPrecision(100);
    return grid;
}

// The grid's cursor on the dataset's current row (after a load, a locate or a move), so
// that what the user sees and what the buttons act on agree.
void showCurrentRow(TDataSetGrid& aGrid)
{
    TClientDataSet* rows = aGrid.model()->DataSet();
    // With no row to stand on, or while a new row is still being inserted, the grid's selection
    // stays where it is. bbtnDeleteClick() of the editor window has to allow for that.
    if (!rows || !rows->Active() || rows->IsEmpty() || rows->State() == dsInsert)
        return;
    const TBookmark at = rows->GetBookmark();
    // The search steps the model's cursor, not the dataset the buttons act on, and matches rows by
    // bookmark, so two rows with equal texts are still told apart.
    TClientDataSet& shown = aGrid.model()->cursor();
    for (int r = 0; r < shown.RecordCount(); ++r) {
        // Record numbers count from 1 and grid rows from 0: grid row 4 is looked at as record 5.
        shown.SetRecNo(r + 1);
        if (shown.GetBookmark() == at) {
            const QModelIndex index = aGrid.model()->index(r, 0);
            // The selection is set without signals, so handlers of currentRowChanged do not run
            // for a move made by code. Whatever depends on the current row must be updated by the
            // caller, as TRecordEditorForm::shown() does for the code field.
            QSignalBlocker still(aGrid.view()->selectionModel());
            aGrid.view()->setCurrentIndex(index);
            aGrid.view()->selectRow(r);
            aGrid.view()->scrollTo(index);
            return;
        }
    }
}

} // namespace

// --- fields ---

TRecordFields::TRecordFields(TClientDataSet* aRecord, QWidget* parent, int aColumns)
    : QWidget(parent), m_links(new TFieldLinks(aRecord, this)), m_grid(new QGridLayout(this)),
      m_columns(std::max(1, aColumns))
{
    setObjectName(u"pnlFields"_s);
    m_grid->setContentsMargins(4, 4, 4, 4);
    m_grid->setHorizontalSpacing(8);
    // A field takes two grid columns, label then control, and only the control's column stretches:
    // with two field columns these are grid columns 1 and 3.
    for (int c = 0; c < m_columns; ++c)
        m_grid->setColumnStretch(c * 2 + 1, 1);
}

// Fills the panel row by row from the running count. With m_columns at 2, the fifth field (m_count
// 4) goes to row 2, its label in grid column 0 and its control in column 1. The constructor keeps
// m_columns at 1 or more, so the division is defined.
void TRecordFields::place(const QString& aLabel, QWidget* aControl, Qt::Alignment aAlignment)
{
    const int row = m_count / m_columns;
    const int column = (m_count % m_columns) * 2;
    // Without a label the label's cell stays empty, and the control still lines up with those
    // above and below it.
    if (!aLabel.isEmpty()) {
        auto* label = new QLabel(aLabel, this);
        // The buddy lets a shortcut letter in the label text move the focus to the control.
        label->setBuddy(aControl);
        m_grid->addWidget(label, row, column, Qt::AlignRight);
    }
    m_grid->addWidget(aControl, row, column + 1, aAlignment);
    if (!m_first)
        m_first = aControl;
    ++m_count;
}

QLineEdit* TRecordFields::AddEdit(const QString& aLabel, const QString& aName,
                                  const QString& aField, int aMaxLength)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(aName);
    // A length of 0 or less leaves the line edit's own default limit in place.
    if (aMaxLength > 0)
        edit->setMaxLength(aMaxLength);
    place(aLabel, edit);
    m_links->link(edit, aField);
    return edit;
}

QCheckBox* TRecordFields::AddCheck(const QString& aText, const QString& aName,
                                   const QString& aField)
{
    auto* box = new QCheckBox(aText, this);
    box->setObjectName(aName);
    // As wide as its text: a click beside it is no click on it.
    place(QString(), box, Qt::AlignLeft);
    m_links->link(box, aField);
    return box;
}

// The box is filled once, here: rows that enter aList later do not appear in it. An item shows the
// trimmed name and carries the trimmed key as its data. When the list is closed or lacks one of
// the two fields, the box stays empty but is still placed and linked.
QComboBox* TRecordFields::AddLookup(const QString& aLabel, const QString& aName,
                                    const QString& aField, TClientDataSet& aList,
                                    const QString& aKeyField, const QString& aNameField)
{
    auto* box = new QComboBox(this);
    box->setObjectName(aName);
    if (aList.Active() && aList.FindField(aKeyField) && aList.FindField(aNameField)) {
        TClientDataSet walk;
        // A cloned cursor does the walking, so a list shared with other windows keeps the row it
        // stands on.
        walk.CloneCursor(&aList, true);
        for (walk.First(); !walk.Eof(); walk.Next())
            box->addItem(walk.FieldByName(aNameField)->AsString().trimmed(),
                         walk.FieldByName(aKeyField)->AsString().trimmed());
    }
    place(aLabel, box);
    m_links->linkKey(box, aField);
    return box;
}

// Takes a control made elsewhere and becomes its parent. It is not linked to a field here; a
// caller that wants it to show or change one has to do that itself.
void TRecordFields::AddControl(const QString& aLabel, QWidget* aControl)
{
    aControl->setParent(this);
    place(aLabel, aControl);
}

// The panel is made hidden and owned by the window. The save handlers show it through
// FlashSavedTip() after a successful save.
QFrame* RecordSavedTip(QWidget* aWindow)
{
    auto* panel = new QFrame(aWindow);
    panel->setObjectName(u"pnlAWoke"_s);
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(6, 2, 6, 2);
    auto* label = new QLabel(u"恭喜,保存成功"_s, panel);
    label->setObjectName(u"lblAwoke"_s);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    layout->addWidget(label);
    panel->hide();
    return panel;
}

// --- browse window ---

TRecordBrowseForm::TRecordBrowseForm(QWidget* aParent, std::unique_ptr<TRecordBrowseLogic> aLogic,
                                     TLook aLook)
    : TBaseForm(aParent), m_logic(std::move(aLogic)), m_look(std::move(aLook))
{
    setObjectName(m_look.name);
    setWindowTitle(m_look.caption);
    // edit() calls the editor through this hook. The default runs it modally and returns when it
    // is closed; a replacement must also be done with the editor when it returns, because edit()
    // destroys it right after.
    ShowEdit = [](TRecordEditForm& aEditor) { aEditor.exec(); };

    auto* top = new QHBoxLayout;
    if (m_logic->Setup().shopBound) {
        top->addWidget(new QLabel(u"店号"_s, this));
        cxccbShop = new TCheckComboBox(this);
        cxccbShop->setObjectName(u"cxccbShop"_s);
        cxccbShop->setMinimumWidth(180);
        top->addWidget(cxccbShop);
        FillShopCheckCombo(cxccbShop);
    }
    if (!m_look.view.isEmpty()) {
        SearchFrame1 = new TSearchFrame(this);
        SearchFrame1->setObjectName(u"SearchFrame1"_s);
        top->addWidget(SearchFrame1, 1);
    } else {
        top->addStretch(1);
    }

    cxgdMain = rowsGrid(&m_logic->Rows(), this, m_look.columns);
    pmMain = new QMenu(this);
    pmMain->setObjectName(u"pmMain"_s);
    pmmiExcel = pmMain->addAction(u"导出Excel"_s);
    pmmiExcel->setObjectName(u"pmmiExcel"_s);
    cxgdMain->setPopupMenu(pmMain);

    bbtnAdd = frameButton(this, u"bbtnAdd"_s, u"新增(&A)"_s);
    bbtnEdit = frameButton(this, u"bbtnEdit"_s, u"修改(&E)"_s);
    bbtnDelete = frameButton(this, u"bbtnDelete"_s, u"删除(&D)"_s);
    bbtnRefresh = frameButton(this, u"bbtnRefresh"_s, u"刷新(&F)"_s);
    bbtnReturn = frameButton(this, u"bbtnReturn"_s, u"返回(&R)"_s);
    // The action buttons have a layout of their own inside the row, so buttons added later line up
    // after the refresh button and stay left of the stretch and the return button.
    m_buttons = new QHBoxLayout;
    for (QPushButton* b : {bbtnAdd, bbtnEdit, bbtnDelete, bbtnRefresh})
        m_buttons->addWidget(b);
    auto* buttons = new QHBoxLayout;
    buttons->addLayout(m_buttons);
    buttons->addStretch(1);
    buttons->addWidget(bbtnReturn);

    // AddAboveRows() and AddBelowRows() count on this order: the top bar at index 0, the grid
    // after it, the buttons last.
    m_root = new QVBoxLayout(this);
    m_root->addLayout(top);
    m_root->addWidget(cxgdMain, 1);
    m_root->addLayout(buttons);

    ApplyRights();

    guardedConnect(bbtnAdd, &QPushButton::clicked, this, &TRecordBrowseForm::bbtnAddClick);
    guardedConnect(bbtnEdit, &QPushButton::clicked, this, &TRecordBrowseForm::bbtnEditClick);
    guardedConnect(bbtnDelete, &QPushButton::clicked, this, [this] { bbtnDeleteClick(); });
    guardedConnect(bbtnRefresh, &QPushButton::clicked, this, &TRecordBrowseForm::bbtnRefreshClick);
    guardedConnect(pmmiExcel, &QAction::triggered, this, [this] { pmmiExcelClick(); });
    connect(bbtnReturn, &QPushButton::clicked, this, &QWidget::close);
    guardedConnect(cxgdMain->view(), &QTableView::doubleClicked, this, [this] {
        if (bbtnEdit->isEnabled())
            bbtnEditClick();
    });
    resize(1000, 600);
}

TRecordBrowseForm::~TRecordBrowseForm()
{
    if (m_opened && m_saveLayout)
        saveAtClose(objectName() + u" layout"_s, [this] {
            WQ::SaveGridLayout(
                *cxgdMain, RecordFrame::LayoutFile(QString::fromLatin1(metaObject()->className())));
        });
}

void TRecordBrowseForm::Open()
{
    // The stored layout comes before Load(), so the widening there starts from the restored
    // columns and the layout is not laid over widths just measured.
    WQ::RestoreGridLayout(*cxgdMain,
                          RecordFrame::LayoutFile(QString::fromLatin1(metaObject()->className())));
    m_opened = true;
    Load();
    if (!SearchFrame1)
        return;
    // The search frame is tied to the rows only after they are loaded, and only when the shared
    // search conditions are open; otherwise it stays without a table.
    if (const TClientDataSet* conditions = CdsDataSet(&TCdsDSSM::cdsSearchCondition);
        conditions && conditions->Active())
        SearchFrame1->SetTable(m_look.view, &m_logic->Rows(), *conditions);
}

void TRecordBrowseForm::Load()
{
    m_logic->Load(cxccbShop ? WQ::CheckedShops(cxccbShop) : QString());
    // The model is refreshed before the widths are measured and the current row is looked up,
    // since both steps go by what the model shows.
    cxgdMain->model()->refresh();
    WQ::WidenColumnsToContents(*cxgdMain);
    showCurrentRow(*cxgdMain);
}

void TRecordBrowseForm::AddButton(QPushButton* aButton)
{
    aButton->setParent(this);
    aButton->setAutoDefault(false);
    m_buttons->addWidget(aButton);
}

// Parts keep the order of the calls, directly under the top bar: with one part already there
// (m_above 1), the next goes in at index 2, below it.
void TRecordBrowseForm::AddAboveRows(QWidget* aPart)
{
    aPart->setParent(this);
    m_root->insertWidget(1 + m_above++, aPart);
}

// Inserts just before the last item, the button row. With top bar, grid and buttons the count is
// 3, so the part goes to index 2 and the buttons move to 3; a later part lands below an earlier
// one.
void TRecordBrowseForm::AddBelowRows(QWidget* aPart, int aStretch)
{
    aPart->setParent(this);
    m_root->insertWidget(m_root->count() - 1, aPart, aStretch);
}

// The constructor runs this once with the rights known then. A window that sets its rights
// afterwards through SetRights() has to run it again, or its buttons keep the old state.
void TRecordBrowseForm::ApplyRights()
{
    bbtnAdd->setEnabled(m_logic->MayAdd());
    bbtnEdit->setEnabled(m_logic->MayEdit());
    bbtnDelete->setEnabled(m_logic->MayDelete());
}

void TRecordBrowseForm::AddControl(QWidget* aControl)
{
    aControl->setParent(this);
    m_buttons->addWidget(aControl);
}

// The inner block ends the editor's life before the rows are read again. The reload happens
// whether or not anything was saved, so callers must treat the dataset's position as lost and find
// their row by key.
void TRecordBrowseForm::edit(const OleVariant& aKey)
{
    {
        std::unique_ptr<TRecordEditForm> editor = NewEditForm();
        editor->SetKey(aKey);
        ShowEdit(*editor);
    }
    Load();
}

void TRecordBrowseForm::bbtnAddClick()
{
    // The handler can be called without a click, so it checks the button's state itself; the right
    // is then respected on that way too.
    if (!bbtnAdd->isEnabled())
        return;
    edit(NewRecordKey());
    if (m_look.lastRowAfterAdd && m_logic->HasRows()) {
        m_logic->Rows().Last();
        showCurrentRow(*cxgdMain);
    }
}

void TRecordBrowseForm::bbtnEditClick()
{
    if (!bbtnEdit->isEnabled() || !m_logic->HasRows())
        return;
    // The dataset is first moved to the row selected in the grid; otherwise the key could be that
    // of another row. The key is kept in a local because edit() reloads the rows, and Locate()
    // needs it to return to the same record.
    cxgdMain->gotoCurrentRow();
    const OleVariant key = m_logic->CurrentKey();
    if (!m_logic->MayEditRow(key))
        return;
    edit(key);
    // When the record is no longer in the list, the row that Load() showed stays selected.
    if (m_logic->Locate(key))
        showCurrentRow(*cxgdMain);
}

bool TRecordBrowseForm::bbtnDeleteClick()
{
    if (!bbtnDelete->isEnabled() || !m_logic->HasRows())
        return false;
    cxgdMain->gotoCurrentRow();
    const bool deleted = m_logic->DeleteCurrent();
    // Runs after a deletion, a refusal and a "No" alike, so the grid and the dataset agree in each
    // case.
    cxgdMain->model()->refresh();
    showCurrentRow(*cxgdMain);
    return deleted;
}

void TRecordBrowseForm::bbtnRefreshClick()
{
    Load();
}

// Answers the name of the file written, or an empty name when none was chosen, in which case
// nothing is written. ChooseExportFile, when set, stands in for the file dialog.
QString TRecordBrowseForm::pmmiExcelClick()
{
    const QString suggested = RecordFrame::ExportFileName(m_look.exportName);
    const QString folder = QDir::currentPath();
    QString file = ChooseExportFile ? ChooseExportFile(suggested)
                                    : QFileDialog::getSaveFileName(this, u"导出Excel"_s, suggested,
                                                                   u"Excel文件(*.xlsx)"_s);
    // The dialog may have moved the working folder; the station's files are found from it.
    QDir::setCurrent(folder);
    // The name is put in order a second time because the user may have typed one ending in ".xls"
    // or without an extension: "list.xls" becomes "list.xlsx".
    file = RecordFrame::ExportFileName(file);
    if (!file.isEmpty())
        GridExport::toXlsx(*cxgdMain->model(), cxgdMain->visibleColumns(), file);
    return file;
}

void TRecordBrowseForm::closeEvent(QCloseEvent* aEvent)
{
    // No drop-down outlives its window.
    if (SearchFrame1)
        SearchFrame1->dblcSearchCondition->hidePopup();
    TBaseForm::closeEvent(aEvent);
}

// --- edit window ---

TRecordEditForm::TRecordEditForm(QWidget* aParent, std::unique_ptr<TRecordEditLogic> aLogic,
                                 TLook aLook)
    : TBaseForm(aParent), m_logic(std::move(aLogic)), m_saved(m_logic->Setup().saved)
{
    setObjectName(aLook.name);
    setWindowTitle(aLook.caption);
    m_fields = new TRecordFields(&m_logic->Record(), this, aLook.fieldColumns);
    bbtnSave = frameButton(this, u"bbtnSave"_s, u"保存(&S)"_s);
    bbtnReturn = frameButton(this, u"bbtnReturn"_s, u"返回(&R)"_s);
    pnlAWoke = RecordSavedTip(this);
    auto* buttons = new QHBoxLayout;
    if (aLook.saveAndAdd) {
        cxchSaveandAdd = new QCheckBox(u"保存后新增"_s, this);
        cxchSaveandAdd->setObjectName(u"cxchSaveandAdd"_s);
        buttons->addWidget(cxchSaveandAdd);
    }
    buttons->addWidget(pnlAWoke);
    buttons->addStretch(1);
    // Extra buttons go into this inner layout, between the stretch and the save button, so save
    // and return stay rightmost.
    m_buttons = new QHBoxLayout;
    buttons->addLayout(m_buttons);
    buttons->addWidget(bbtnSave);
    buttons->addWidget(bbtnReturn);
    m_root = new QVBoxLayout(this);
    m_root->addWidget(m_fields);
    m_root->addStretch(1);
    m_root->addLayout(buttons);
    SetEnterMovesFocus(true);
    // A size with a width or height of 0 or less counts as empty and leaves the window resizable.
    if (!aLook.fixedSize.isEmpty())
        setFixedSize(aLook.fixedSize);

    guardedConnect(bbtnSave, &QPushButton::clicked, this, [this] { bbtnSaveClick(); });
    connect(bbtnReturn, &QPushButton::clicked, this, &QWidget::close);
}

TRecordEditForm::~TRecordEditForm() = default;

void TRecordEditForm::SetKey(const OleVariant& aKey)
{
    m_logic->SetKey(aKey);
    shown();
}

QWidget* TRecordEditForm::ShownFocus() const
{
    return m_fields->First();
}

// The layout starts as fields 0, stretch 1, buttons 2. The first body raises m_bodies to 1,
// removes the stretch and takes index 1; a second one goes to index 2, still above the buttons.
// takeAt() hands the stretch item over, so it is deleted here.
void TRecordEditForm::AddBody(QWidget* aBody)
{
    aBody->setParent(this);
    // The first body takes the stretch under the fields.
    if (m_bodies++ == 0)
        delete m_root->takeAt(1);
    m_root->insertWidget(m_bodies, aBody, 1);
}

void TRecordEditForm::AddButton(QPushButton* aButton)
{
    aButton->setParent(this);
    aButton->setAutoDefault(false);
    m_buttons->addWidget(aButton);
}

// The fields are filled before RecordShown() runs, so a window's own step there finds the new
// record's values on screen. A null ShownFocus() leaves the focus alone.
void TRecordEditForm::shown()
{
    m_fields->Links()->refresh();
    RecordShown();
    if (QWidget* focus = ShownFocus())
        focus->setFocus();
}

// True only when the record was saved; the close question relies on that to keep the window open
// after a refusal or when there was nothing to save.
bool TRecordEditForm::bbtnSaveClick()
{
    // The check box decides where the window has one. Without it, saving a new record starts the
    // next new one, while saving a stored record stays on that record.
    const bool thenNew = cxchSaveandAdd ? cxchSaveandAdd->isChecked() : m_logic->IsNew();
    // Disabled for the length of the save, so a second click cannot start another one. Each way
    // out below must enable it again, the exception included.
    bbtnSave->setEnabled(false);
    TSaveResult result = TSaveResult::Refused;
    try {
        result = m_logic->Save(thenNew);
    } catch (...) {
        bbtnSave->setEnabled(true);
        // Save() may already have posted values or given keys before it threw, so the fields are
        // read again. With TNothingToSave::Raise, a save without changes also ends here.
        m_fields->Links()->refresh();
        throw;
    }
    bbtnSave->setEnabled(true);
    if (result != TSaveResult::Saved) {
        // Only the field contents are refreshed; the focus stays where the user was, unlike after
        // a successful save.
        m_fields->Links()->refresh();
        return false;
    }
    shown();
    if (m_saved == TSavedNotice::Tip)
        FlashSavedTip(pnlAWoke, QColor(Qt::red), 1000);
    return true;
}

void TRecordEditForm::keyPressEvent(QKeyEvent* aEvent)
{
    // Esc goes back to the first field; the window stays.
    if (aEvent->key() == Qt::Key_Escape && aEvent->modifiers() == Qt::NoModifier) {
        if (QWidget* first = m_fields->First())
            first->setFocus();
        aEvent->accept();
        return;
    }
    TBaseForm::keyPressEvent(aEvent);
}

void TRecordEditForm::showEvent(QShowEvent* aEvent)
{
    TBaseForm::showEvent(aEvent);
    // The record is usually set before the window is visible, as in edit() of the browse window,
    // so the focus is placed once more when it appears.
    if (QWidget* focus = ShownFocus())
        focus->setFocus();
}

bool TRecordEditForm::mayClose()
{
    // Starts as false, so a save that throws during the close question leaves the window open with
    // its changes.
    bool close = false;
    runGuarded(objectName() + u".FormCloseQuery"_s, [&] {
        close = RecordFrame::MayCloseWithChanges(
            m_logic->HasChanges(), [this] { return bbtnSaveClick(); },
            [this] { m_logic->DropChanges(); });
    });
    return close;
}

void TRecordEditForm::closeEvent(QCloseEvent* aEvent)
{
    if (!mayClose()) {
        aEvent->ignore();
        return;
    }
    TBaseForm::closeEvent(aEvent);
}

// A dialog can be left by reject() without a close event, so the question is asked here too. Qt's
// own close handling also ends in reject(), so one close may pass mayClose() twice; by then the
// changes are saved or dropped and the second pass asks nothing.
void TRecordEditForm::reject()
{
    if (mayClose())
        TBaseForm::reject();
}

// --- single-window editor ---

TRecordEditorForm::TRecordEditorForm(QWidget* aParent, std::unique_ptr<TRecordEditorLogic> aLogic,
                                     TLook aLook)
    : TBaseForm(aParent), m_logic(std::move(aLogic)), m_look(std::move(aLook))
{
    setObjectName(m_look.name);
    setWindowTitle(m_look.caption);
    ShowChangeKey = [](TChangePrimaryKeyForm& aDialog) { aDialog.exec(); };
    cxgdMain = rowsGrid(&m_logic->Rows(), this, m_look.columns);
    m_fields = new TRecordFields(&m_logic->Rows(), this, m_look.fieldColumns);
    dbeID = m_fields->AddEdit(m_look.codeLabel, u"dbeID"_s, m_logic->Setup().keyField,
                              m_look.codeLength);
    // Read-only until the current row turns out to be a new one; CodeEditable() decides that each
    // time the row changes or the window is refreshed.
    dbeID->setReadOnly(true);

    bbtnAdd = frameButton(this, u"bbtnAdd"_s, u"新增(&A)"_s);
    bbtnCancel = frameButton(this, u"bbtnCancel"_s, u"取消(&C)"_s);
    bbtnDelete = frameButton(this, u"bbtnDelete"_s, u"删除(&D)"_s);
    bbtnSave = frameButton(this, u"bbtnSave"_s, u"保存(&S)"_s);
    bbtnRefresh = frameButton(this, u"bbtnRefresh"_s, u"刷新(&F)"_s);
    bbtnReturn = frameButton(this, u"bbtnReturn"_s, u"返回(&R)"_s);
    pnlAWoke = RecordSavedTip(this);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {bbtnAdd, bbtnCancel, bbtnDelete, bbtnSave, bbtnRefresh})
        buttons->addWidget(b);
    if (!m_look.keyTable.isEmpty()) {
        btnChangePrimarykey = frameButton(this, u"btnChangePrimarykey"_s, u"改编号(&P)"_s);
        buttons->addWidget(btnChangePrimarykey);
        guardedConnect(btnChangePrimarykey, &QPushButton::clicked, this,
                       &TRecordEditorForm::btnChangePrimarykeyClick);
    }
    if (m_look.orderButtons) {
        btnUp = frameButton(this, u"btnUp"_s, u"↑"_s);
        btnDown = frameButton(this, u"btnDown"_s, u"↓"_s);
        buttons->addWidget(btnUp);
        buttons->addWidget(btnDown);
        guardedConnect(btnUp, &QPushButton::clicked, this, &TRecordEditorForm::btnUpClick);
        guardedConnect(btnDown, &QPushButton::clicked, this, &TRecordEditorForm::btnDownClick);
    }
    buttons->addWidget(pnlAWoke);
    buttons->addStretch(1);
    buttons->addWidget(bbtnReturn);

    auto* root = new QVBoxLayout(this);
    root->addWidget(cxgdMain, 1);
    root->addWidget(m_fields);
    root->addLayout(buttons);
    SetEnterMovesFocus(true);

    m_fields->Links()->follow(cxgdMain);
    // Covers moves the user makes in the grid. Moves made by showCurrentRow() send no signal,
    // which is why shown() sets the same state itself.
    guardedConnect(cxgdMain->view()->selectionModel(), &QItemSelectionModel::currentRowChanged,
                   this, [this] { dbeID->setReadOnly(!m_logic->CodeEditable()); });
    guardedConnect(bbtnAdd, &QPushButton::clicked, this, &TRecordEditorForm::bbtnAddClick);
    guardedConnect(bbtnCancel, &QPushButton::clicked, this, &TRecordEditorForm::bbtnCancelClick);
    guardedConnect(bbtnDelete, &QPushButton::clicked, this, &TRecordEditorForm::bbtnDeleteClick);
    guardedConnect(bbtnSave, &QPushButton::clicked, this, [this] { bbtnSaveClick(); });
    guardedConnect(bbtnRefresh, &QPushButton::clicked, this, &TRecordEditorForm::bbtnRefreshClick);
    connect(bbtnReturn, &QPushButton::clicked, this, &QWidget::close);
    resize(900, 600);
}

TRecordEditorForm::~TRecordEditorForm() = default;

void TRecordEditorForm::Open()
{
    m_logic->Load();
    shown();
}

QWidget* TRecordEditorForm::NewRowFocus() const
{
    return dbeID;
}

// Brings the whole window in line with the dataset and runs after each action that may change rows
// or position. The model comes first, because the row is looked up in it; the fields and the
// code's read-only state follow by hand, because the selection was set silently.
void TRecordEditorForm::shown()
{
    cxgdMain->model()->refresh();
    WQ::WidenColumnsToContents(*cxgdMain);
    showCurrentRow(*cxgdMain);
    m_fields->Links()->refresh();
    dbeID->setReadOnly(!m_logic->CodeEditable());
}

void TRecordEditorForm::bbtnAddClick()
{
    m_logic->Append();
    shown();
    if (QWidget* focus = NewRowFocus())
        focus->setFocus();
}

void TRecordEditorForm::bbtnCancelClick()
{
    m_logic->CancelAll();
    shown();
}

void TRecordEditorForm::bbtnDeleteClick()
{
    // A row still being inserted is not the one selected in the grid. Going to the grid's row
    // would leave the new row, and the deletion would hit a stored one instead.
    if (m_logic->Rows().State() != dsInsert)
        cxgdMain->gotoCurrentRow();
    m_logic->DeleteCurrent();
    shown();
}

bool TRecordEditorForm::bbtnSaveClick()
{
    bbtnSave->setEnabled(false);
    TSaveResult result = TSaveResult::Refused;
    try {
        result = m_logic->Save();
    } catch (...) {
        bbtnSave->setEnabled(true);
        // The grid and the fields are refreshed on this path as on the others, since Save() may
        // have posted or keyed rows before it threw. The exception then goes on to the caller.
        shown();
        throw;
    }
    bbtnSave->setEnabled(true);
    shown();
    if (result != TSaveResult::Saved)
        return false;
    if (m_logic->Setup().saved == TSavedNotice::Tip)
        FlashSavedTip(pnlAWoke, QColor(Qt::red), 1000);
    return true;
}

void TRecordEditorForm::bbtnRefreshClick()
{
    m_logic->Load();
    shown();
}

// The old key is the code shown in dbeID, so the fields must already follow the current row. Both
// ways out load the rows again, which drops unsaved changes in the list.
void TRecordEditorForm::btnChangePrimarykeyClick()
{
    if (!m_logic->Rows().Active() || m_logic->Rows().IsEmpty())
        return;
    {
        TChangePrimaryKeyForm dialog(this);
        dialog.SetTableName(m_look.keyTable);
        dialog.SetPrimaryName(m_logic->Setup().keyField);
        dialog.SetOldKey(dbeID->text());
        dialog.SetFormName(windowTitle());
        try {
            ShowChangeKey(dialog);
        } catch (...) {
            // The key may have been changed before the exception came, so the rows on screen can
            // no longer be relied on.
            m_logic->Load();
            shown();
            throw;
        }
    }
    // Renumbered or not, the rows are read again.
    m_logic->Load();
    shown();
}

void TRecordEditorForm::btnUpClick()
{
    // Move() works on the dataset's current row, so that row must first be the one selected in the
    // grid; shown() then puts the selection where the dataset stands after the swap.
    cxgdMain->gotoCurrentRow();
    m_logic->Move(true);
    shown();
}

void TRecordEditorForm::btnDownClick()
{
    cxgdMain->gotoCurrentRow();
    m_logic->Move(false);
    shown();
}

void TRecordEditorForm::showEvent(QShowEvent* aEvent)
{
    TBaseForm::showEvent(aEvent);
    dbeID->setFocus();
}

bool TRecordEditorForm::mayClose()
{
    bool close = false;
    runGuarded(objectName() + u".FormCloseQuery"_s, [&] {
        close = RecordFrame::MayCloseWithChanges(
            m_logic->HasChanges(), [this] { return bbtnSaveClick(); },
            [this] {
                // The changes are really undone, not just left behind: the rows can be a shared
                // dataset that the window does not own, and they would remain pending there.
                m_logic->CancelAll();
                shown();
            });
    });
    return close;
}

void TRecordEditorForm::closeEvent(QCloseEvent* aEvent)
{
    if (!mayClose()) {
        aEvent->ignore();
        return;
    }
    TBaseForm::closeEvent(aEvent);
}

void TRecordEditorForm::reject()
{
    if (mayClose())
        TBaseForm::reject();
}

// --- pick list ---

TPickListPanel::TPickListPanel(QWidget* aParent, const QList<TGridColumn>& aSourceColumns,
                               const QList<TGridColumn>& aChosenColumns, const QString& aKeyField)
    : QWidget(aParent), m_logic(aKeyField)
{
    setObjectName(u"PickListPanel"_s);
    // rowsGrid() gives both grids the same object name, so each gets its own right after.
    grdSource = rowsGrid(&m_logic.Source(), this, aSourceColumns);
    grdSource->setObjectName(u"grdSource"_s);
    grdChosen = rowsGrid(&m_logic.Chosen(), this, aChosenColumns);
    grdChosen->setObjectName(u"grdChosen"_s);
    btnAllRight = frameButton(this, u"btnAllRight"_s, u">>"_s);
    btnRight = frameButton(this, u"btnRight"_s, u"->"_s);
    btnLeft = frameButton(this, u"btnLeft"_s, u"<-"_s);
    btnAllLeft = frameButton(this, u"btnAllLeft"_s, u"<<"_s);
    auto* middle = new QVBoxLayout;
    middle->addStretch(1);
    for (QPushButton* b : {btnAllRight, btnRight, btnLeft, btnAllLeft})
        middle->addWidget(b);
    middle->addStretch(1);
    auto* root = new QHBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->addWidget(grdSource, 1);
    root->addLayout(middle);
    root->addWidget(grdChosen, 1);

    // Moving a whole set needs no current row, hence the null grid; the single moves and the
    // double clicks name the grid whose row is meant.
    guardedConnect(btnAllRight, &QPushButton::clicked, this,
                   [this] { run(&TPickListLogic::ChooseAll, nullptr); });
    guardedConnect(btnRight, &QPushButton::clicked, this,
                   [this] { run(&TPickListLogic::ChooseCurrent, grdSource); });
    guardedConnect(btnLeft, &QPushButton::clicked, this,
                   [this] { run(&TPickListLogic::ReturnCurrent, grdChosen); });
    guardedConnect(btnAllLeft, &QPushButton::clicked, this,
                   [this] { run(&TPickListLogic::ReturnAll, nullptr); });
    guardedConnect(grdSource->view(), &QTableView::doubleClicked, this,
                   [this] { run(&TPickListLogic::ChooseCurrent, grdSource); });
    guardedConnect(grdChosen->view(), &QTableView::doubleClicked, this,
                   [this] { run(&TPickListLogic::ReturnCurrent, grdChosen); });
}

TPickListPanel::~TPickListPanel() = default;

// A move can change both sets, so both grids are refreshed. Code that fills the sets through the
// logic has to call this as well to have them shown.
void TPickListPanel::Refresh()
{
    grdSource->model()->refresh();
    grdChosen->model()->refresh();
}

// Carries out one of the four moves, given as a member function of the logic. With aFrom null the
// grid check is passed over; with a grid that has no row to go to, nothing is moved or refreshed.
void TPickListPanel::run(void (TPickListLogic::*aMove)(), TDataSetGrid* aFrom)
{
    // A single row moves from where the user stands in its grid.
    if (aFrom && !aFrom->gotoCurrentRow())
        return;
    (m_logic.*aMove)();
    Refresh();
}

/*
 * Shows a shop's showcase workers by type and turns clicks into calls on m_logic, which holds the
 * rows. The constructor builds the widgets, loads the types and does the first load. Adding,
 * deleting, cancelling, saving and loading end in refreshGrid, which redraws the grid and calls
 * showRow, so the fields below follow the current row. Edits go back through takeWorker and
 * takeRemark and stay local until bbtnSaveClick. The batch panel gathers worker numbers in two
 * lists and hands them to AddWorkers, which adds them as unsaved rows.
 */
#include "ShowWorkerFrm.h"

#include "AppInfo.h"
#include "ControlRoutines.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "RecordForms.h"
#include "Rights.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace show_worker_frm {
namespace {

// Both shop boxes are filled from here, so a text taken from one can be selected in the other. The
// station's shop is skipped in the loop because it was added first; without that test it would be
// listed twice.
void fillShops(QComboBox* aBox)
{
    aBox->clear();
    // The station's own shop is always there to choose.
    if (!gShopID.isEmpty())
        aBox->addItem(gShopID);
    // Without an open shop list the box keeps just the station's shop, or stays empty when gShopID
    // is empty too.
    TClientDataSet* shops = CdsDataSet(&TCdsDSSM::cdsShop);
    if (!shops || !shops->Active())
        return;
    // The loop runs on a clone with a cursor of its own, so the shared list's current record does
    // not move under its other users.
    TClientDataSet all;
    all.CloneCursor(shops, true);
    for (all.First(); !all.Eof(); all.Next())
        if (const QString id = all.FieldByName(u"F_ID")->AsString().trimmed(); id != gShopID)
            aBox->addItem(id);
}

// Every worker of the shared list: number, name, sex and shop, keyed by archive number.
struct TWorkerChoice
{
    // The batch lists show number and later hand it to AddWorkers; the worker box shows caption
    // and stores archive, the value kept in F_WORKERID.
    QString number, caption, archive;
};
QList<TWorkerChoice> workerChoices()
{
    QList<TWorkerChoice> out;
    // A list that is absent or closed gives an empty result, and the window then opens with no
    // workers to pick.
    TClientDataSet* list = CdsDataSet(&TCdsDSSM::cdsWorkerNameList);
    if (!list || !list->Active())
        return out;
    TClientDataSet all;
    all.CloneCursor(list, true);
    // A filter would hide workers from the choice, so the clone reads unfiltered.
    all.SetFiltered(false);
    for (all.First(); !all.Eof(); all.Next()) {
        const QString archive = all.FieldByName(u"F_ARCHIVESID")->AsString().trimmed();
        const QString number = all.FieldByName(u"F_ID")->AsString().trimmed();
        // A worker needs both keys: without the archive number the row could not be stored,
        // without the number the batch list would have nothing to show or pass on.
        if (archive.isEmpty() || number.isEmpty())
            continue;
        out.push_back({number,
                       number + u"  "_s + all.FieldByName(u"F_NAME")->AsString() + u"  "_s +
                           all.FieldByName(u"F_SEX")->AsString() + u"  "_s +
                           all.FieldByName(u"F_SHOPID")->AsString(),
                       archive});
    }
    return out;
}

} // namespace
} // namespace show_worker_frm

using namespace show_worker_frm;

// The order matters: the boxes are filled first, the types are loaded next, and the handlers that
// tie tabs, type box and batch shop together are connected last, so that building the window does
// not set them off.
TShowWorkerForm::TShowWorkerForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"ShowWorkerForm"_s);
    setWindowTitle(u"展示员工编辑"_s);
    cbbShop = new QComboBox(this);
    cbbShop->setObjectName(u"cbbShop"_s);
    fillShops(cbbShop);
    tabTypes = new QTabBar(this);
    tabTypes->setObjectName(u"tabTypes"_s);
    tabTypes->setExpanding(false);
    grdShowWorker = new TDataSetGrid(&m_logic.cdsShowWorker, this);
    grdShowWorker->setObjectName(u"grdShowWorker"_s);
    grdShowWorker->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdShowWorker->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdShowWorker->model()->setColumns({{u"F_TYPEID"_s, u"展示类别"_s},
                                        {u"F_WORKERID"_s, u"员工"_s},
                                        {u"F_SHOPID"_s, u"店号"_s},
                                        {u"F_REMARK"_s, u"备注"_s}});
    grdShowWorker->model()->setFooters({{u"F_WORKERID"_s, TGridFooter::Count, u"合计:0"_s}});
    grdShowWorker->updateStrips();
    cbbWorker = new QComboBox(this);
    cbbWorker->setObjectName(u"cbbWorker"_s);
    for (const TWorkerChoice& w : workerChoices())
        cbbWorker->addItem(w.caption, w.archive);
    // A combo box selects its first entry as soon as it gets one; resetting to -1 keeps that
    // worker from looking chosen.
    cbbWorker->setCurrentIndex(-1);
    edtRemark = new QLineEdit(this);
    edtRemark->setMaxLength(100);
    bbtnAdd = new QPushButton(u"新增(&A)"_s, this);
    bbtnDelete = new QPushButton(u"删除(&D)"_s, this);
    bbtnCancel = new QPushButton(u"取消(&C)"_s, this);
    bbtnSave = new QPushButton(u"保存(&S)"_s, this);
    bbtnSave->setObjectName(u"bbtnSave"_s);
    bbtnRefresh = new QPushButton(u"刷新(&F)"_s, this);
    btnBatchAdd = new QPushButton(u"批量新增"_s, this);
    bbtnReturn = new QPushButton(u"返回(&R)"_s, this);
    pnlAWoke = RecordSavedTip(this);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(u"店号"_s, this));
    top->addWidget(cbbShop);
    top->addStretch(1);
    auto* fields = new QHBoxLayout;
    fields->addWidget(new QLabel(u"员工"_s, this));
    fields->addWidget(cbbWorker, 2);
    fields->addWidget(new QLabel(u"备注"_s, this));
    fields->addWidget(edtRemark, 2);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {bbtnAdd, bbtnDelete, bbtnCancel, bbtnSave, bbtnRefresh, btnBatchAdd})
        buttons->addWidget(b);
    buttons->addWidget(pnlAWoke);
    buttons->addStretch(1);
    buttons->addWidget(bbtnReturn);
    auto* root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addWidget(tabTypes);
    root->addWidget(grdShowWorker, 1);
    root->addLayout(fields);
    root->addLayout(buttons);

    // The batch panel, over the window while open.
    pnlBatch = new QFrame(this);
    // The panel is in no layout. Its place is computed in setBatchOpen and kept up in resizeEvent.
    pnlBatch->setObjectName(u"pnlBatch"_s);
    pnlBatch->setFrameShape(QFrame::Box);
    pnlBatch->setAutoFillBackground(true);
    cbbBatchType = new QComboBox(pnlBatch);
    cbbBatchShop = new QComboBox(pnlBatch);
    fillShops(cbbBatchShop);
    lstWorkers = new QListWidget(pnlBatch);
    lstChosen = new QListWidget(pnlBatch);
    auto* btnRight = new QPushButton(u">"_s, pnlBatch);
    auto* btnAllRight = new QPushButton(u">>"_s, pnlBatch);
    auto* btnLeft = new QPushButton(u"<"_s, pnlBatch);
    auto* btnAllLeft = new QPushButton(u"<<"_s, pnlBatch);
    btnBatchOk = new QPushButton(u"确定"_s, pnlBatch);
    btnBatchClose = new QPushButton(u"×"_s, pnlBatch);
    btnBatchClose->setFixedWidth(32);
    auto* batchTop = new QHBoxLayout;
    batchTop->addWidget(new QLabel(u"展示类别"_s, pnlBatch));
    batchTop->addWidget(cbbBatchType, 1);
    batchTop->addWidget(new QLabel(u"店号"_s, pnlBatch));
    batchTop->addWidget(cbbBatchShop);
    batchTop->addWidget(btnBatchClose);
    auto* moves = new QVBoxLayout;
    moves->addStretch(1);
    for (QPushButton* b : {btnRight, btnAllRight, btnLeft, btnAllLeft})
        moves->addWidget(b);
    moves->addStretch(1);
    auto* lists = new QGridLayout;
    lists->addWidget(new QLabel(u"员工"_s, pnlBatch), 0, 0);
    lists->addWidget(new QLabel(u"已选员工"_s, pnlBatch), 0, 2);
    lists->addWidget(lstWorkers, 1, 0);
    lists->addLayout(moves, 1, 1);
    lists->addWidget(lstChosen, 1, 2);
    auto* batchRoot = new QVBoxLayout(pnlBatch);
    batchRoot->addLayout(batchTop);
    batchRoot->addLayout(lists, 1);
    auto* ok = new QHBoxLayout;
    ok->addStretch(1);
    ok->addWidget(btnBatchOk);
    batchRoot->addLayout(ok);
    // Hidden explicitly, since a child widget would otherwise appear together with the window.
    pnlBatch->hide();
    resize(900, 600);

    guardedConnect(bbtnAdd, &QPushButton::clicked, this, &TShowWorkerForm::bbtnAddClick);
    guardedConnect(bbtnDelete, &QPushButton::clicked, this, &TShowWorkerForm::bbtnDeleteClick);
    guardedConnect(bbtnCancel, &QPushButton::clicked, this, &TShowWorkerForm::bbtnCancelClick);
    guardedConnect(bbtnSave, &QPushButton::clicked, this, [this] { bbtnSaveClick(); });
    guardedConnect(bbtnRefresh, &QPushButton::clicked, this, &TShowWorkerForm::bbtnRefreshClick);
    guardedConnect(btnBatchAdd, &QPushButton::clicked, this, &TShowWorkerForm::btnBatchAddClick);
    connect(bbtnReturn, &QPushButton::clicked, this, &QWidget::close);
    guardedConnect(btnBatchOk, &QPushButton::clicked, this, [this] { btnBatchOkClick(); });
    connect(btnBatchClose, &QPushButton::clicked, this, [this] { setBatchOpen(false); });
    connect(btnRight, &QPushButton::clicked, this, [this] { MoveChecked(true); });
    connect(btnLeft, &QPushButton::clicked, this, [this] { MoveChecked(false); });
    connect(btnAllRight, &QPushButton::clicked, this, [this] { MoveAll(true); });
    connect(btnAllLeft, &QPushButton::clicked, this, [this] { MoveAll(false); });
    // The activated signal comes from a user's pick and not from setCurrentIndex, so showRow can
    // set the box without writing to the row.
    guardedConnect(cbbWorker, &QComboBox::activated, this, [this](int) { takeWorker(); });
    // This fires on Enter or when the box loses the focus, so the remark is stored once per edit
    // and not per keystroke.
    connect(edtRemark, &QLineEdit::editingFinished, this, [this] { takeRemark(); });

    // The shop box: the station's shop, open to other shops with right 23.
    cbbShop->setCurrentText(gShopID);
    // The box can be used when the station has a shop and the user holds right 23; applyOwnShop
    // repeats the same test.
    cbbShop->setEnabled(!gShopID.isEmpty() && HasRight(23));
    // With no types the constructor stops here: no tabs, no rows, and exec refuses to open the
    // window.
    m_usable = m_logic.LoadTypes();
    if (!m_usable)
        return;
    // Tabs and batch types are added in the order of Types(), so one index serves all three. The
    // handlers below rely on this when they turn a tab index into a type id.
    for (const TShowWorkerLogic::TType& t : m_logic.Types()) {
        tabTypes->addTab(t.name);
        cbbBatchType->addItem(t.name, t.id);
    }
    // The dataset is not loaded yet, so this just records the type; the Load that follows applies
    // it as the filter. LoadTypes returned true, so a first type exists.
    m_logic.ShowType(m_logic.Types().first().id);
    // The type's name and the worker's number and name stand for their keys.
    runGuarded(u"TShowWorkerForm.FormCreate"_s, [this] { bbtnRefreshClick(); });
    // Connected after the tabs exist, because adding the first tab to an empty bar already changes
    // the current index. The -1 of an empty bar is ignored.
    connect(tabTypes, &QTabBar::currentChanged, this, [this](int aIndex) {
        if (aIndex < 0 || aIndex >= m_logic.Types().size())
            return;
        m_logic.ShowType(m_logic.Types().at(aIndex).id);
        cbbBatchType->setCurrentIndex(aIndex);
        refreshGrid();
    });
    // The tab bar and this box set each other. The exchange ends after one round, since setting an
    // index that is already current emits nothing.
    connect(cbbBatchType, &QComboBox::currentIndexChanged, this, [this](int aIndex) {
        if (aIndex >= 0)
            tabTypes->setCurrentIndex(aIndex);
    });
    // A shop picked in the open panel becomes the window's shop and its rows are loaded at once.
    // While the panel is hidden the change is ignored, which lets btnBatchAddClick preset the box
    // without a reload.
    guardedConnect(cbbBatchShop, &QComboBox::currentTextChanged, this, [this](const QString& s) {
        if (!pnlBatch->isVisible() || s == cbbShop->currentText())
            return;
        cbbShop->setCurrentText(s);
        bbtnRefreshClick();
    });
    // Moving to another grid row refills the fields below it.
    connect(grdShowWorker->view()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { showRow(); });
}

TShowWorkerForm::~TShowWorkerForm() = default;

// Returns Rejected without showing the window when the constructor found no types, so callers can
// treat it like a window the user dismissed.
int TShowWorkerForm::exec()
{
    if (!m_usable) {
        MsgBox(u"请先在基础信息菜单中设置展示员工类型！"_s, MB::ICONINFORMATION);
        return QDialog::Rejected;
    }
    return TBaseForm::exec();
}

// Puts readable texts over the stored keys, redraws the grid and refills the fields. It follows
// every call here that can replace or refilter the rows.
void TShowWorkerForm::refreshGrid()
{
    TClientDataSet& rows = m_logic.cdsShowWorker;
    // The stored id is left alone; just the display text becomes the type's name. An id that
    // matches no type is shown as it is.
    if (TField* type = rows.FindField(u"F_TYPEID"))
        type->OnGetText = [this](TField& aField, QString& aText, bool aDisplay) {
            aText = aField.AsString();
            if (aDisplay)
                for (const TShowWorkerLogic::TType& t : m_logic.Types())
                    if (t.id == aText.trimmed())
                        aText = t.name;
        };
    // A worker missing from the shared list has an empty caption, and the archive number is shown
    // instead of a blank cell.
    if (TField* worker = rows.FindField(u"F_WORKERID"))
        worker->OnGetText = [](TField& aField, QString& aText, bool aDisplay) {
            const QString caption = TShowWorkerLogic::WorkerCaption(aField.AsString());
            aText = aDisplay && !caption.isEmpty() ? caption : aField.AsString();
        };
    grdShowWorker->model()->refresh();
    showRow();
}

// Moves the dataset to the grid's current row before reading it, so the fields describe the row
// the user sees marked.
void TShowWorkerForm::showRow()
{
    TClientDataSet& rows = m_logic.cdsShowWorker;
    grdShowWorker->gotoCurrentRow();
    const bool any = rows.Active() && !rows.IsEmpty();
    // findData gives -1 for a worker not in the box, and the box then shows nothing rather than
    // someone else.
    cbbWorker->setCurrentIndex(
        any ? cbbWorker->findData(rows.FieldByName(u"F_WORKERID")->AsString().trimmed()) : -1);
    edtRemark->setText(any ? rows.FieldByName(u"F_REMARK")->AsString() : QString());
}

// Writes the picked worker's archive number into the current row and posts it; for a row just
// added this is the step that ends the insert.
void TShowWorkerForm::takeWorker()
{
    TClientDataSet& rows = m_logic.cdsShowWorker;
    // A new row that is not yet posted may leave the dataset counting as empty, so the insert
    // state is let through.
    if (!rows.Active() || (rows.IsEmpty() && rows.State() != dsInsert))
        return;
    // The cursor is moved in browse state alone: during an insert the dataset already stands on
    // the row to fill, and moving would end the insert early.
    if (rows.State() == dsBrowse)
        grdShowWorker->gotoCurrentRow();
    rows.Edit();
    rows.FieldByName(u"F_WORKERID")->SetAsString(cbbWorker->currentData().toString());
    rows.Post();
    grdShowWorker->model()->refresh();
}

// Does nothing when the text equals the stored remark, so leaving the box untouched adds no entry
// to the change log.
void TShowWorkerForm::takeRemark()
{
    TClientDataSet& rows = m_logic.cdsShowWorker;
    if (!rows.Active() || rows.IsEmpty() ||
        rows.FieldByName(u"F_REMARK")->AsString() == edtRemark->text())
        return;
    grdShowWorker->gotoCurrentRow();
    rows.Edit();
    rows.FieldByName(u"F_REMARK")->SetAsString(edtRemark->text());
    rows.Post();
    grdShowWorker->model()->refresh();
}

// refreshGrid runs showRow, which sets the fields from the dataset, so they are cleared after it
// and not before.
void TShowWorkerForm::bbtnAddClick()
{
    m_logic.Append();
    refreshGrid();
    cbbWorker->setCurrentIndex(-1);
    edtRemark->clear();
    cbbWorker->setFocus();
}

// The dataset is first brought to the marked grid row, since DeleteCurrent works on the dataset's
// own position.
void TShowWorkerForm::bbtnDeleteClick()
{
    grdShowWorker->gotoCurrentRow();
    if (m_logic.DeleteCurrent())
        refreshGrid();
}

void TShowWorkerForm::bbtnCancelClick()
{
    m_logic.CancelAll();
    refreshGrid();
}

// Refused shows the message and returns false; NothingToSave returns false silently; Saved flashes
// the tip and returns true.
bool TShowWorkerForm::bbtnSaveClick()
{
    // Takes over a remark still standing in the box before the rows are sent.
    takeRemark();
    QString message;
    bbtnSave->setEnabled(false);
    const TSaveResult r = m_logic.Save(message);
    bbtnSave->setEnabled(true);
    refreshGrid();
    if (r == TSaveResult::Refused) {
        MsgBox(message, MB::ICONINFORMATION);
        return false;
    }
    if (r == TSaveResult::Saved)
        FlashSavedTip(pnlAWoke, QColor(255, 0, 0), 1000);
    return r == TSaveResult::Saved;
}

// The shop box has no handler of its own: another shop's rows appear when this runs, and unsaved
// changes go with the old rows.
void TShowWorkerForm::bbtnRefreshClick()
{
    m_logic.Load(cbbShop->currentText());
    refreshGrid();
    applyOwnShop();
}

// At station 01 with the box on 02, own is false and the three buttons are off; back on 01 they
// return. A station without a shop counts as owner of whatever is shown, but its shop box stays
// disabled.
void TShowWorkerForm::applyOwnShop()
{
    // A station of a shop looks at another shop's rows but does not change them.
    const bool own = gShopID.isEmpty() || cbbShop->currentText() == gShopID;
    for (QPushButton* b : {bbtnAdd, bbtnDelete, btnBatchAdd})
        b->setEnabled(own);
    cbbShop->setEnabled(!gShopID.isEmpty() && HasRight(23));
}

// Starts a batch afresh with the whole worker list on the left. Workers already shown under the
// type are offered too; AddWorkers passes over them.
void TShowWorkerForm::resetBatchLists()
{
    lstWorkers->clear();
    lstChosen->clear();
    for (const TWorkerChoice& w : workerChoices()) {
        // Naming the list as parent inserts the item, so no addItem follows. Its text is the bare
        // number, which btnBatchOkClick reads back.
        auto* item = new QListWidgetItem(w.number, lstWorkers);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

// Makes the panel behave like a dialog inside the window by disabling everything beside it.
void TShowWorkerForm::setBatchOpen(bool aOpen)
{
    // Direct children alone are touched, so the panel's own widgets keep their state.
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w != pnlBatch)
            w->setEnabled(!aOpen);
    if (!aOpen) {
        pnlBatch->hide();
        // The loop has just enabled every button, so the shop rule must be applied again after it.
        applyOwnShop();
        return;
    }
    // In a window of 900 by 600 this gives a panel of 780 by 520, starting at 60, 40.
    pnlBatch->setGeometry(rect().adjusted(60, 40, -60, -40));
    pnlBatch->raise();
    pnlBatch->show();
}

void TShowWorkerForm::resizeEvent(QResizeEvent* aEvent)
{
    TBaseForm::resizeEvent(aEvent);
    // The pointer is null until the constructor reaches the panel. A hidden panel needs no update,
    // because opening it computes its place again.
    if (pnlBatch && pnlBatch->isVisible())
        pnlBatch->setGeometry(rect().adjusted(60, 40, -60, -40));
}

void TShowWorkerForm::btnBatchAddClick()
{
    // Both boxes are set while the panel is still hidden, so the shop handler sees an invisible
    // panel and does not reload the rows.
    cbbBatchShop->setCurrentText(cbbShop->currentText());
    cbbBatchType->setCurrentIndex(tabTypes->currentIndex());
    resetBatchLists();
    setBatchOpen(true);
    cbbBatchType->setFocus();
}

void TShowWorkerForm::MoveChecked(bool aToChosen)
{
    QListWidget* from = aToChosen ? lstWorkers : lstChosen;
    QListWidget* to = aToChosen ? lstChosen : lstWorkers;
    // Runs from the end because takeItem shifts the later items down. With items 1 and 3 of four
    // checked, 3 goes first and 1 keeps its index; counting upwards would skip the item after each
    // one taken.
    for (int i = from->count() - 1; i >= 0; --i)
        if (from->item(i)->checkState() == Qt::Checked) {
            // takeItem hands the item to the caller and addItem gives it to the other list, so it
            // is never without an owner for long. The check is cleared so that it does not move
            // back with the next click.
            QListWidgetItem* item = from->takeItem(i);
            item->setCheckState(Qt::Unchecked);
            to->addItem(item);
        }
    to->sortItems();
}

// Check marks play no part here: the first item is taken until the list is empty, then the target
// is sorted by its texts.
void TShowWorkerForm::MoveAll(bool aToChosen)
{
    QListWidget* from = aToChosen ? lstWorkers : lstChosen;
    QListWidget* to = aToChosen ? lstChosen : lstWorkers;
    while (from->count() > 0) {
        QListWidgetItem* item = from->takeItem(0);
        item->setCheckState(Qt::Unchecked);
        to->addItem(item);
    }
    to->sortItems();
}

// The panel stays open afterwards with fresh lists, ready for another type. The new rows are local
// until the window is saved.
bool TShowWorkerForm::btnBatchOkClick()
{
    if (cbbBatchType->currentIndex() < 0) {
        MsgBox(u"请选择展示项目的类别！"_s, MB::ICONINFORMATION);
        return false;
    }
    if (lstChosen->count() == 0) {
        MsgBox(u"请选择需要展示的项目！"_s, MB::ICONINFORMATION);
        return false;
    }
    QStringList numbers;
    for (int i = 0; i < lstChosen->count(); ++i)
        numbers << lstChosen->item(i)->text();
    const int added = m_logic.AddWorkers(cbbBatchType->currentData().toString(), numbers);
    resetBatchLists();
    refreshGrid();
    // Zero means that no chosen number gave a new row, for instance because the type already lists
    // them all.
    return added > 0;
}

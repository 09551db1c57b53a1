/*
 * A settings form that sorts sellable items into categories by goods type, and a two-page wizard
 * that adds items to the current category. The logic object owns the datasets and their current
 * records; the form moves the dataset to the marked grid row, calls the logic, then redraws both
 * grids through showRows. Selections set by code are made with signals blocked, so that they do
 * not come back as user choices. The wizard holds a reference to the settings form, works on its
 * logic and hands over its picks through AppendGoods, so it must not outlive that form.
 */
#include "TouchGoodsSettingFrm.h"

#include "ControlRoutines.h"
#include "GuardedConnect.h"
#include "InputBox.h"
#include "MessageBox.h"
#include "RecordForms.h"
#include "WorkerQueueQueryWidgets.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Points to the form built last. The destructor clears it only if it still points to the form
// being destroyed.
TTouchGoodsSettingForm* TouchGoodsSettingForm = nullptr;

namespace touch_goods_setting_frm {
namespace {

const QString kGridFile = u"GridIni/TouchGoodsSettingFrm.ini"_s;
// The selected rows' colour of both grids.
const QString kSelectedRows =
    u"QTableView { selection-background-color: #A6CAF0; selection-color: black; }"_s;

// The grid's row of the key (column aKeyColumn), -1 when it is not shown.
int tgsRowOf(TDataSetGrid* aGrid, int aKeyColumn, const QString& aKey)
{
    TDataSetModel* model = aGrid->model();
    for (int r = 0; r < model->rowCount(); ++r)
        if (model->cellText(r, aKeyColumn).trimmed() == aKey)
            return r;
    return -1;
}

void tgsSelectRow(TDataSetGrid* aGrid, const QString& aKey)
{
    const int column = aGrid->model()->columnOf(u"F_ID"_s);
    // An empty key means there is no current record. It is not searched for, since it could match
    // a row whose key cell is blank.
    const int row = aKey.isEmpty() ? -1 : tgsRowOf(aGrid, column, aKey);
    QTableView* view = aGrid->view();
    if (row < 0) {
        // Clearing the selection leaves the current index alone, so currentRowChanged is not
        // emitted and needs no blocking here.
        view->clearSelection();
        return;
    }
    // Without the block, selecting the row would emit currentRowChanged and run categoryChosen or
    // goodsChosen in the middle of a redraw.
    const QSignalBlocker block(view->selectionModel());
    view->selectRow(row);
    view->setCurrentIndex(aGrid->model()->index(row, 0));
}

} // namespace
} // namespace touch_goods_setting_frm

using namespace touch_goods_setting_frm;

TTouchGoodsSettingForm::TTouchGoodsSettingForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"TouchGoodsSettingForm"_s);
    setWindowTitle(u"大屏澜穹盒项目设置"_s);
    TouchGoodsSettingForm = this;

    tcType = new QTabBar(this);
    tcType->setObjectName(u"tcType"_s);
    for (const QString& name : TTouchGoodsLogic::TypeNames())
        tcType->addTab(name);

    grdCategory = new TDataSetGrid(&m_logic.cdsCategory, this);
    grdCategory->setObjectName(u"grdCategory"_s);
    grdCategory->model()->setColumns({{u"F_CATEGORYNAME"_s, u"分类"_s}, {u"F_ID"_s, u"编号"_s}});
    grdCategory->model()->setFooters({{u"F_CATEGORYNAME"_s, TGridFooter::Count, u"分类数:0"_s}});
    // The key column is hidden but must stay in the model, because tgsSelectRow finds rows by
    // F_ID. The number is the position in the column list above, so it has to follow any change
    // there.
    grdCategory->view()->setColumnHidden(1, true);
    grdGoods = new TDataSetGrid(&m_logic.cdsGoods, this);
    grdGoods->setObjectName(u"grdGoods"_s);
    grdGoods->model()->setColumns({{u"F_GOODSID"_s, u"项目编码"_s},
                                   {u"F_GOODSNAME"_s, u"项目名"_s},
                                   {u"F_INDEX"_s, u"序号"_s},
                                   {u"F_REMARK"_s, u"备注"_s},
                                   {u"F_SHOPID"_s, u"店号"_s},
                                   {u"F_ID"_s, u"编号"_s}});
    grdGoods->model()->setFooters({{u"F_GOODSID"_s, TGridFooter::Count, u"项目数:0"_s}});
    // F_ID is the sixth column of this list, index 5. Here too it is needed for finding rows.
    grdGoods->view()->setColumnHidden(5, true);
    for (TDataSetGrid* grid : {grdCategory, grdGoods}) {
        grid->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
        grid->view()->setSelectionMode(QAbstractItemView::SingleSelection);
        grid->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // With header sorting off the rows stay in the order the dataset gives them, which is the
        // order the up and down buttons are about.
        grid->view()->setSortingEnabled(false);
        grid->view()->setStyleSheet(kSelectedRows);
        grid->updateStrips();
    }
    grdCategory->view()->horizontalHeader()->setStretchLastSection(true);
    // Runs after the columns are set, since a stored layout needs columns to apply to. The
    // destructor saves the layout under the same file name.
    WorkerQueueQueryWidgets::RestoreGridLayout(*grdGoods, kGridFile);

    pmCategory = new QMenu(this);
    QAction* add = pmCategory->addAction(u"添加"_s);
    QAction* rename = pmCategory->addAction(u"重命名"_s);
    QAction* remove = pmCategory->addAction(u"删除"_s);
    grdCategory->setPopupMenu(pmCategory);
    pmGoods = new QMenu(this);
    QAction* removeGoods = pmGoods->addAction(u"删除"_s);
    grdGoods->setPopupMenu(pmGoods);

    btnAddCategory = new QPushButton(u"添加分类"_s, this);
    btnDeleteCategory = new QPushButton(u"删除分类"_s, this);
    btnAddGoods = new QPushButton(u"添加项目"_s, this);
    btnDeleteGoods = new QPushButton(u"删除项目"_s, this);
    btnUp = new QPushButton(u"上移"_s, this);
    btnDown = new QPushButton(u"下移"_s, this);
    btnSave = new QPushButton(u"保存"_s, this);
    btnSave->setObjectName(u"bbtnSave"_s);
    btnRefresh = new QPushButton(u"刷新(&R)"_s, this);
    btnUpload = new QPushButton(u"上传"_s, this);
    btnDownload = new QPushButton(u"下载"_s, this);
    btnClose = new QPushButton(u"关闭(&C)"_s, this);
    RecordSavedTip(this);

    auto* left = new QVBoxLayout;
    left->addWidget(grdCategory, 1);
    auto* leftButtons = new QHBoxLayout;
    leftButtons->addWidget(btnAddCategory);
    leftButtons->addWidget(btnDeleteCategory);
    left->addLayout(leftButtons);
    auto* right = new QVBoxLayout;
    right->addWidget(grdGoods, 1);
    auto* rightButtons = new QHBoxLayout;
    for (QPushButton* b : {btnAddGoods, btnDeleteGoods, btnUp, btnDown})
        rightButtons->addWidget(b);
    rightButtons->addStretch(1);
    right->addLayout(rightButtons);
    auto* rows = new QHBoxLayout;
    rows->addLayout(left, 1);
    rows->addLayout(right, 3);
    auto* bottom = new QHBoxLayout;
    for (QPushButton* b : {btnSave, btnRefresh, btnUpload, btnDownload})
        bottom->addWidget(b);
    bottom->addStretch(1);
    bottom->addWidget(btnClose);
    auto* root = new QVBoxLayout(this);
    root->addWidget(tcType);
    root->addLayout(rows, 1);
    root->addLayout(bottom);
    resize(1000, 640);

    // The signals are connected at the very end because the first addTab already emits
    // currentChanged, which would otherwise call SetGoodsType on a half-built form.
    guardedConnect(tcType, &QTabBar::currentChanged, this,
                   [this](int aType) { SetGoodsType(aType); });
    // The connection belongs to the selection model the view has now. Giving the view another
    // model would create a new selection model, and this would have to be connected again.
    connect(grdCategory->view()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { runGuarded(u"TouchGoodsSetting"_s, [this] { categoryChosen(); }); });
    connect(grdGoods->view()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { goodsChosen(); });
    guardedConnect(btnAddCategory, &QPushButton::clicked, this,
                   &TTouchGoodsSettingForm::btnAddCategoryClick);
    guardedConnect(add, &QAction::triggered, this, &TTouchGoodsSettingForm::btnAddCategoryClick);
    guardedConnect(rename, &QAction::triggered, this, &TTouchGoodsSettingForm::pmmiRenameClick);
    guardedConnect(btnDeleteCategory, &QPushButton::clicked, this,
                   &TTouchGoodsSettingForm::btnDeleteCategoryClick);
    guardedConnect(remove, &QAction::triggered, this,
                   &TTouchGoodsSettingForm::btnDeleteCategoryClick);
    guardedConnect(btnAddGoods, &QPushButton::clicked, this,
                   &TTouchGoodsSettingForm::btnAddGoodsClick);
    guardedConnect(btnDeleteGoods, &QPushButton::clicked, this,
                   &TTouchGoodsSettingForm::btnDeleteGoodsClick);
    guardedConnect(removeGoods, &QAction::triggered, this,
                   &TTouchGoodsSettingForm::btnDeleteGoodsClick);
    guardedConnect(btnUp, &QPushButton::clicked, this, &TTouchGoodsSettingForm::btnUpClick);
    guardedConnect(btnDown, &QPushButton::clicked, this, &TTouchGoodsSettingForm::btnDownClick);
    guardedConnect(btnSave, &QPushButton::clicked, this, [this] { btnSaveClick(); });
    guardedConnect(btnRefresh, &QPushButton::clicked, this,
                   &TTouchGoodsSettingForm::btnRefreshClick);
    guardedConnect(btnUpload, &QPushButton::clicked, this, [this] { btnUploadClick(); });
    guardedConnect(btnDownload, &QPushButton::clicked, this, [this] { btnDownloadClick(); });
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
}

TTouchGoodsSettingForm::~TTouchGoodsSettingForm()
{
    WorkerQueueQueryWidgets::SaveGridLayout(*grdGoods, kGridFile);
    if (TouchGoodsSettingForm == this)
        TouchGoodsSettingForm = nullptr;
}

void TTouchGoodsSettingForm::showEvent(QShowEvent* aEvent)
{
    TBaseForm::showEvent(aEvent);
    m_showing = true;
    // Loading waits for the first show. A form that is hidden and shown again, or for which Load
    // was called before, keeps its rows and unsaved changes.
    if (!m_loaded)
        runGuarded(u"TouchGoodsSetting"_s, [this] { Load(); });
}

void TTouchGoodsSettingForm::Load()
{
    // Set before the work, so a load that fails is not repeated at each show; the refresh button
    // can still load again.
    m_loaded = true;
    // Moving the tab would call SetGoodsType and redraw from rows not yet loaded. The type is
    // therefore given to the logic directly, before its Load.
    const QSignalBlocker block(tcType);
    tcType->setCurrentIndex(0);
    m_logic.SetGoodsType(0);
    m_logic.Load();
    showRows();
}

void TTouchGoodsSettingForm::showRows()
{
    // Both keys are read before the refresh, so that the marked rows can be found again by key
    // even when their position has changed, for example after a move up.
    const QString category = m_logic.CurrentCategoryID();
    const QString goods = m_logic.CurrentGoodsID();
    grdCategory->model()->refresh();
    grdGoods->model()->refresh();
    tgsSelectRow(grdCategory, category);
    tgsSelectRow(grdGoods, goods);
    grdCategory->updateStrips();
    grdGoods->updateStrips();
}

void TTouchGoodsSettingForm::categoryChosen()
{
    // The dataset must stand on the clicked row before CurrentCategoryID is read, as that id comes
    // from the logic and not from the grid. Without a current row there is nothing to select.
    if (!grdCategory->gotoCurrentRow())
        return;
    m_logic.SelectCategory(m_logic.CurrentCategoryID());
    const QString goods = m_logic.CurrentGoodsID();
    // Only the goods grid depends on the category, so the category grid, whose signal is being
    // handled here, is left alone.
    grdGoods->model()->refresh();
    tgsSelectRow(grdGoods, goods);
    grdGoods->updateStrips();
}

void TTouchGoodsSettingForm::goodsChosen()
{
    grdGoods->gotoCurrentRow();
}

void TTouchGoodsSettingForm::SetGoodsType(int aType)
{
    // When the user clicks a tab, the index already matches and this is skipped. It is needed when
    // the wizard changes the type, and the block keeps the tab bar from calling this method a
    // second time.
    if (tcType->currentIndex() != aType) {
        const QSignalBlocker block(tcType);
        tcType->setCurrentIndex(aType);
    }
    m_logic.SetGoodsType(aType);
    showRows();
}

void TTouchGoodsSettingForm::AppendCategory(const QString& aCategoryName)
{
    QString refusal;
    m_logic.AppendCategory(aCategoryName, refusal);
    // The grids are redrawn before the message box opens, so the form behind the box already shows
    // the result.
    showRows();
    if (!refusal.isEmpty())
        MsgBox(refusal, MB::ICONINFORMATION);
}

void TTouchGoodsSettingForm::btnAddCategoryClick()
{
    // The name is trimmed first, so an answer of blanks counts as none and ends without a message.
    const QString name = InputBox(u"岚朔软件提示"_s, u"请输入分类名称:"_s, QString()).trimmed();
    if (!name.isEmpty())
        AppendCategory(name);
}

void TTouchGoodsSettingForm::pmmiRenameClick()
{
    if (m_logic.CurrentCategoryID().isEmpty())
        return;
    const QString current = m_logic.CurrentCategoryName();
    const QString name = InputBox(u"岚朔软件提示"_s, u"请输入分类名称:"_s, current);
    // The input starts with the present name, so leaving it unchanged ends here. Any other answer
    // goes to the logic as typed, and a refusal from there is shown after the redraw.
    if (name == current)
        return;
    QString refusal;
    m_logic.RenameCurrentCategory(name, refusal);
    showRows();
    if (!refusal.isEmpty())
        MsgBox(refusal, MB::ICONINFORMATION);
}

void TTouchGoodsSettingForm::btnDeleteCategoryClick()
{
    if (m_logic.CurrentCategoryID().isEmpty())
        return;
    // DEFBUTTON2 makes "No" the default, so pressing Enter by habit does not delete the category.
    // Any answer other than yes keeps it.
    if (MsgBox(m_logic.DeleteCategoryQuestion(), msgBoxCaption(),
               MB::YESNO | MB::ICONWARNING | MB::DEFBUTTON2) != IDYES)
        return;
    m_logic.DeleteCurrentCategory();
    showRows();
}

void TTouchGoodsSettingForm::AppendGoods(const TArrGoods& aGoods)
{
    QString message;
    QStringList failed;
    m_logic.AppendGoods(aGoods, message, failed);
    showRows();
    if (!message.isEmpty())
        MsgBox(message, MB::ICONINFORMATION);
}

void TTouchGoodsSettingForm::btnAddGoodsClick()
{
    // The wizard lives on the stack and is gone when this method ends. Its constructor loads no
    // items, so ShowPage(0) has to come before it is shown.
    TTouchGoodsEditForm wizard(*this, this);
    wizard.ShowPage(0);
    // A ShowWizard function, when set, runs in place of the modal exec and gets the prepared
    // wizard.
    if (ShowWizard)
        ShowWizard(wizard);
    else
        wizard.exec();
}

void TTouchGoodsSettingForm::btnDeleteGoodsClick()
{
    // Rows selected by tgsSelectRow do not trigger goodsChosen because signals are blocked there.
    // The dataset is therefore moved to the marked row explicitly before the logic acts on its
    // current record.
    grdGoods->gotoCurrentRow();
    QString message;
    if (!m_logic.DeleteCurrentGoods(message)) {
        MsgBox(message, MB::ICONINFORMATION);
        return;
    }
    showRows();
}

void TTouchGoodsSettingForm::btnUpClick()
{
    // As for the deletion, the logic moves the dataset's current record, so the grid row is taken
    // over first. When the logic reports no move, nothing is redrawn.
    grdGoods->gotoCurrentRow();
    if (m_logic.MoveCurrentGoods(true))
        showRows();
}

void TTouchGoodsSettingForm::btnDownClick()
{
    grdGoods->gotoCurrentRow();
    if (m_logic.MoveCurrentGoods(false))
        showRows();
}

bool TTouchGoodsSettingForm::btnSaveClick()
{
    QString message;
    const bool saved = m_logic.Save(message);
    // Read after the save, so the tab bar follows the type in force then. The block keeps this
    // from running SetGoodsType. After a failed save the tab is left as it is.
    const int type = GoodsType();
    if (saved) {
        const QSignalBlocker block(tcType);
        tcType->setCurrentIndex(type);
    }
    showRows();
    if (saved)
        FlashSavedTip(findChild<QFrame*>(u"pnlAWoke"_s), Qt::red, 1000);
    else
        MsgBox(u"保存失败:"_s + message, MB::ICONINFORMATION);
    return saved;
}

void TTouchGoodsSettingForm::btnRefreshClick()
{
    // A form that was never shown is not loaded by a refresh. It is enough that showEvent has run
    // or that the form is visible.
    if (!m_showing && !isVisible())
        return;
    // Passes the current category so that the reload can return to it.
    m_logic.Load(m_logic.CurrentCategoryID());
    showRows();
}

bool TTouchGoodsSettingForm::btnUploadClick()
{
    QString message;
    const bool done = m_logic.Upload(message);
    MsgBox(done ? u"上传成功"_s : message, MB::ICONINFORMATION);
    return done;
}

bool TTouchGoodsSettingForm::btnDownloadClick()
{
    QString message;
    const bool done = m_logic.Download(message);
    MsgBox(done ? u"下载成功"_s : message, MB::ICONINFORMATION);
    // Downloaded data is not in the datasets yet, so the rows are loaded again. A failed download
    // leaves what is on screen.
    if (done)
        btnRefreshClick();
    return done;
}

TTouchGoodsEditForm::TTouchGoodsEditForm(TTouchGoodsSettingForm& aSettings, QWidget* parent)
    : QDialog(parent), m_settings(aSettings)
{
    setObjectName(u"TouchGoodsEditForm"_s);
    cbType = new QComboBox(this);
    cbType->setObjectName(u"cbType"_s);
    cbType->addItems(TTouchGoodsLogic::TypeNames());
    // Set before the signal is connected below, so taking over the form's type does not count as a
    // change by the user.
    cbType->setCurrentIndex(m_settings.GoodsType());
    pcPages = new QStackedWidget(this);

    auto* choose = new QWidget(pcPages);
    choose->setObjectName(u"tsChoose"_s);
    grdFree = new TDataSetGrid(&cdsFree, choose);
    grdFree->setObjectName(u"grdFree"_s);
    grdFree->model()->setColumns({{u"F_ID"_s, u"项目编号"_s},
                                  {u"F_NAME"_s, u"项目名称"_s},
                                  {u"F_SHOPID"_s, u"店号"_s},
                                  {u"F_GOODSTYPE1NAME"_s, u"小类"_s}});
    grdFree->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdFree->view()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grdFree->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* chooseLayout = new QVBoxLayout(choose);
    chooseLayout->addWidget(new QLabel(u"选择项目"_s, choose));
    chooseLayout->addWidget(grdFree, 1);

    auto* confirm = new QWidget(pcPages);
    confirm->setObjectName(u"tsConfirm"_s);
    lstConfirm = new QListWidget(confirm);
    lstConfirm->setObjectName(u"lstConfirm"_s);
    auto* confirmLayout = new QVBoxLayout(confirm);
    confirmLayout->addWidget(new QLabel(u"确认选择"_s, confirm));
    confirmLayout->addWidget(lstConfirm, 1);
    // The order of these two calls fixes the page numbers used by ShowPage and updateButtons: 0 is
    // choosing, 1 is confirming.
    pcPages->addWidget(choose);
    pcPages->addWidget(confirm);

    btnPrior = new QPushButton(u"上一步"_s, this);
    btnNext = new QPushButton(u"下一步"_s, this);
    btnFinish = new QPushButton(u"完成"_s, this);
    btnCancel = new QPushButton(u"取消"_s, this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(u"项目类型"_s, this));
    top->addWidget(cbType);
    top->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {btnPrior, btnNext, btnFinish, btnCancel})
        buttons->addWidget(b);
    auto* root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addWidget(pcPages, 1);
    root->addLayout(buttons);
    resize(760, 560);
    updateCaption();

    guardedConnect(cbType, &QComboBox::currentIndexChanged, this,
                   &TTouchGoodsEditForm::cbTypeChanged);
    guardedConnect(btnPrior, &QPushButton::clicked, this, &TTouchGoodsEditForm::btnPriorClick);
    guardedConnect(btnNext, &QPushButton::clicked, this, &TTouchGoodsEditForm::btnNextClick);
    guardedConnect(btnFinish, &QPushButton::clicked, this, &TTouchGoodsEditForm::btnFinishClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TTouchGoodsEditForm::~TTouchGoodsEditForm() = default;

void TTouchGoodsEditForm::updateCaption()
{
    setWindowTitle(u"添加项目"_s + u"(项目类型: "_s + cbType->currentText() + u" 分类:"_s +
                   m_settings.Logic().CurrentCategoryName() + u")"_s);
}

void TTouchGoodsEditForm::cbTypeChanged(int aType)
{
    // Changes made while the wizard is not on screen do not touch the settings form.
    if (!isVisible())
        return;
    // The settings form changes type first, because the caption also shows the logic's current
    // category, which can differ afterwards.
    m_settings.SetGoodsType(aType);
    updateCaption();
}

int TTouchGoodsEditForm::Page() const
{
    return pcPages->currentIndex();
}

void TTouchGoodsEditForm::loadFree()
{
    // Fills the wizard's own dataset, so choosing here does not move the cursors of the settings
    // form. The old selection is cleared because its row numbers refer to the previous list.
    m_settings.Logic().FreeGoods(cdsFree);
    grdFree->model()->refresh();
    grdFree->view()->clearSelection();
}

void TTouchGoodsEditForm::updateButtons()
{
    btnPrior->setEnabled(Page() > 0);
    btnNext->setEnabled(Page() == 0);
    btnFinish->setEnabled(Page() == 1);
}

// Going to the choosing page reloads the items and drops the selection, so stepping back from the
// confirmation means choosing anew. Going to the confirmation page rebuilds SelectedGoods from the
// marked rows, which leaves nothing over from an earlier pass.
void TTouchGoodsEditForm::ShowPage(int aPage)
{
    pcPages->setCurrentIndex(aPage);
    if (aPage == 0) {
        loadFree();
        grdFree->view()->setFocus();
    } else {
        SelectedGoods.clear();
        lstConfirm->clear();
        TDataSetModel* model = grdFree->model();
        const int id = model->columnOf(u"F_ID"_s);
        const int name = model->columnOf(u"F_NAME"_s);
        QList<int> rows;
        for (const QModelIndex& index : grdFree->view()->selectionModel()->selectedRows())
            rows << index.row();
        // selectedRows follows the way the selection was made, not the grid. If row 4 was clicked
        // before row 1, sorting puts row 1 first, and both the numbering and the order of adding
        // follow the grid.
        std::sort(rows.begin(), rows.end());
        for (int r : rows) {
            const TGoodsInfo goods{model->cellText(r, id), model->cellText(r, name)};
            SelectedGoods << goods;
            lstConfirm->addItem(
                u"%1. %2 -- %3"_s.arg(SelectedGoods.size()).arg(goods.GoodsID, goods.GoodsName));
        }
        btnFinish->setFocus();
    }
    updateButtons();
}

// Replaces the present selection by the rows with these ids; ids that are not listed are passed
// over. The ids must be trimmed, like the cell text they are compared with.
void TTouchGoodsEditForm::SelectIDs(const QStringList& aIDs)
{
    TDataSetModel* model = grdFree->model();
    const int id = model->columnOf(u"F_ID"_s);
    QItemSelectionModel* selection = grdFree->view()->selectionModel();
    selection->clearSelection();
    for (int r = 0; r < model->rowCount(); ++r)
        if (aIDs.contains(model->cellText(r, id).trimmed()))
            selection->select(model->index(r, 0),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void TTouchGoodsEditForm::btnNextClick()
{
    ShowPage(1);
}

void TTouchGoodsEditForm::btnPriorClick()
{
    ShowPage(0);
}

void TTouchGoodsEditForm::btnFinishClick()
{
    // Finishing with nothing chosen just closes the wizard. Otherwise AppendGoods redraws the
    // settings form and shows its message, if there is one, while the wizard is still open.
    if (!SelectedGoods.isEmpty())
        m_settings.AppendGoods(SelectedGoods);
    SelectedGoods.clear();
    accept();
}

void OpenTouchGoodsSetting(QWidget* aParent)
{
    runGuarded(u"OpenTouchGoodsSetting"_s, [aParent] {
        TTouchGoodsSettingForm form(aParent);
        form.exec();
    });
}

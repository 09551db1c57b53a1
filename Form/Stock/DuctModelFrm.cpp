/*
 * Shows the commission templates beside their detail rows, and edits one template in a modal
 * window. The list form keeps grid and dataset in step both ways: a grid row change moves the
 * dataset and refilters the details, while a reload puts the grid back on the dataset's record.
 * The editor form passes cell edits to its logic by row key and the name as it is typed. It closes
 * with accept when the save succeeds, and the list reloads after the editor returns, whatever the
 * outcome.
 */
#include "DuctModelFrm.h"

#include "GoodsRowsPanel.h"

#include "GuardedConnect.h"
#include "IniFile.h"
#include "WorkerQueueQueryWidgets.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
namespace W = WorkerQueueQueryWidgets;

namespace {

const QString kWidthFile = u"GridIni/DuctModel"_s;

// Auto-default is switched off because a QDialog otherwise lets Enter press such a button, while
// these windows use Enter to move the focus.
QPushButton* ductButton(QWidget* aParent, const QString& aName, const QString& aCaption)
{
    auto* b = new QPushButton(aCaption, aParent);
    b->setObjectName(aName);
    b->setAutoDefault(false);
    return b;
}

TDataSetGrid* readOnlyGrid(TClientDataSet* aRows, QWidget* aParent, const QString& aName,
                           const QList<TGridColumn>& aColumns)
{
    auto* g = new TDataSetGrid(aRows, aParent);
    g->setObjectName(aName);
    g->model()->setColumns(aColumns);
    g->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->view()->setSelectionMode(QAbstractItemView::SingleSelection);
    return g;
}

// The grid's cursor row at the dataset's current record.
void showCurrent(TDataSetGrid& aGrid)
{
    TClientDataSet* rows = aGrid.model()->DataSet();
    if (!rows || !rows->Active() || rows->IsEmpty())
        return;
    const OleVariant key = rows->FieldByName(u"F_AUTOID"_s)->Value();
    // The key is looked up through the model's cursor because a view row is a position in what the
    // grid shows. Record numbers start at 1 and view rows at 0, so a match at record 4 selects row
    // 3. Without a match the selection is left as it is.
    TClientDataSet& shown = aGrid.model()->cursor();
    for (int r = 0; r < shown.RecordCount(); ++r) {
        shown.SetRecNo(r + 1);
        if (shown.FieldByName(u"F_AUTOID"_s)->Value() == key) {
            aGrid.view()->setCurrentIndex(aGrid.model()->index(r, 0));
            return;
        }
    }
}

// Pairs of shown name and stored id for the headship drop-down. The walk uses a cloned cursor so
// that the source list keeps its position; a list that is not open gives no pairs.
QList<std::pair<QString, QString>> headships(TClientDataSet& aList)
{
    QList<std::pair<QString, QString>> out;
    if (!aList.Active())
        return out;
    TClientDataSet walk;
    walk.CloneCursor(&aList, true);
    for (walk.First(); !walk.Eof(); walk.Next())
        out.append({walk.FieldByName(u"F_NAME"_s)->AsString().trimmed(),
                    walk.FieldByName(u"F_ID"_s)->AsString().trimmed()});
    return out;
}

} // namespace

// --- the list ---

TDuctModelBrowseoForm::TDuctModelBrowseoForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"DuctModelBrowseoForm"_s);
    setWindowTitle(u"提成模板管理"_s);
    // The replacement must also return only when editing is over, since openEditor keeps the
    // editor on the stack and reloads right after this call.
    ShowEdit = [](TDuctModelEdiTForm& aEditor) { aEditor.exec(); };

    grdModel = readOnlyGrid(&m_logic.cdsDuctModel, this, u"grdModel"_s,
                            {{u"F_NAME"_s, u"名称"_s}, {u"F_DEFINE"_s, u"设置默认"_s}});
    grdModel->setToolTip(u"点击右键可取消或设置默认"_s);
    grdDetail = readOnlyGrid(&m_logic.cdsDuctModelDetail, this, u"grdDetail"_s,
                             {{u"F_HEADSHIPID"_s, u"职务"_s},
                              {u"F_MONEYFACTOR"_s, u"比例(%)"_s},
                              {u"F_DEDUCT"_s, u"提成"_s},
                              {u"F_DEDUCTTYPE"_s, u"类型"_s},
                              {u"F_NAMEDEDUCT"_s, u"指定"_s},
                              {u"F_NAMEDEDUCTTYPE"_s, u"类型"_s},
                              {u"F_ADDDEDUCT"_s, u"加钟"_s},
                              {u"F_ADDDEDUCTTYPE"_s, u"类型"_s}});
    pmModel = new QMenu(this);
    pmModel->setObjectName(u"pmModel"_s);
    pmmiDefine = pmModel->addAction(u"设成默认"_s);
    pmmiDefine->setObjectName(u"pmmiDefine"_s);
    grdModel->setPopupMenu(pmModel);

    auto* split = new QSplitter(Qt::Horizontal, this);
    split->addWidget(grdModel);
    split->addWidget(grdDetail);
    {
        const TIniFile ini(W::ProgramFile(kWidthFile));
        // The two sizes are shares of 1000 that the splitter scales to its real width: the default
        // 260 gives 260 to 740. The stretch factor below lets the detail side take the extra room
        // when the window grows.
        const int width = ini.ReadInteger(u"grdModel"_s, u"Width"_s, 260);
        split->setSizes({width, 1000 - width});
    }
    split->setStretchFactor(1, 1);

    bbtnAdd = ductButton(this, u"bbtnAdd"_s, u"新增(&A)"_s);
    bbtnEdit = ductButton(this, u"bbtnEdit"_s, u"修改(&E)"_s);
    bbtnDelete = ductButton(this, u"bbtnDelete"_s, u"删除(&D)"_s);
    bbtnRefresh = ductButton(this, u"bbtnRefresh"_s, u"刷新(&R)"_s);
    bbtnSelect = ductButton(this, u"bbtnSelect"_s, u"选择(&S)"_s);
    bbtnSelect->setEnabled(false);
    bbtnReturn = ductButton(this, u"bbtnReturn"_s, u"返回(&R)"_s);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {bbtnAdd, bbtnEdit, bbtnDelete, bbtnRefresh, bbtnSelect})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(bbtnReturn);
    auto* root = new QVBoxLayout(this);
    root->addWidget(split, 1);
    root->addLayout(buttons);

    guardedConnect(bbtnAdd, &QPushButton::clicked, this, &TDuctModelBrowseoForm::bbtnAddClick);
    guardedConnect(bbtnEdit, &QPushButton::clicked, this, &TDuctModelBrowseoForm::bbtnEditClick);
    guardedConnect(bbtnDelete, &QPushButton::clicked, this,
                   &TDuctModelBrowseoForm::bbtnDeleteClick);
    guardedConnect(bbtnRefresh, &QPushButton::clicked, this,
                   &TDuctModelBrowseoForm::bbtnRefreshClick);
    guardedConnect(bbtnSelect, &QPushButton::clicked, this,
                   &TDuctModelBrowseoForm::bbtnSelectClick);
    connect(bbtnReturn, &QPushButton::clicked, this, &QDialog::reject);
    guardedConnect(pmModel, &QMenu::aboutToShow, this, &TDuctModelBrowseoForm::PreparePopup);
    guardedConnect(pmmiDefine, &QAction::triggered, this, &TDuctModelBrowseoForm::pmmiDefineClick);
    // A double-click in either grid picks the template in pick mode and opens the editor
    // otherwise. m_select is read at the click, so SetSelect may be called after construction.
    for (TDataSetGrid* g : {grdModel, grdDetail})
        guardedConnect(g->view(), &QTableView::doubleClicked, this, [this] {
            if (m_select)
                bbtnSelectClick();
            else
                bbtnEditClick();
        });
    // Connected before the first load, so that the row selected by that load already passes
    // through scrolled.
    guardedConnect(grdModel->view()->selectionModel(), &QItemSelectionModel::currentRowChanged,
                   this, [this] { scrolled(); });
    connect(split, &QSplitter::splitterMoved, this, [this, split] {
        // The width is read when the stored function runs, not when the splitter moves, so the
        // file gets the position in force at that time. The folder is created first because it may
        // not exist yet.
        saveAtClose(u"DuctModel width"_s, [split] {
            const QString file = W::ProgramFile(kWidthFile);
            QDir().mkpath(QFileInfo(file).absolutePath());
            TIniFile(file).WriteInteger(u"grdModel"_s, u"Width"_s, split->sizes().value(0));
        });
    });
    resize(900, 560);
    load();
}

TDuctModelBrowseoForm::~TDuctModelBrowseoForm() = default;

void TDuctModelBrowseoForm::SetSelect()
{
    m_select = true;
    bbtnSelect->setEnabled(true);
    setWindowTitle(u"选择提成方式"_s);
}

// Brings both grids in line with the datasets. The template grid is refreshed before showCurrent,
// because the row is searched among the records the model then shows.
void TDuctModelBrowseoForm::refreshGrids()
{
    grdModel->model()->refresh();
    showCurrent(*grdModel);
    grdDetail->model()->refresh();
    WorkerQueueQueryWidgets::WidenColumnsToContents(*grdDetail);
}

void TDuctModelBrowseoForm::load()
{
    m_logic.Load();
    refreshGrids();
}

// Moves the dataset to the grid's row before filtering, since FilterRows takes the key from the
// dataset's current record. Without a current grid row the details stay as they were.
void TDuctModelBrowseoForm::scrolled()
{
    if (!grdModel->gotoCurrentRow())
        return;
    m_logic.FilterRows();
    grdDetail->model()->refresh();
}

// Also moves the dataset to the grid's row. The button handlers rely on this: after the call, the
// logic's delete and default switch act on the row the user sees.
int TDuctModelBrowseoForm::CurrentAutoID()
{
    grdModel->gotoCurrentRow();
    return m_logic.CurrentAutoID();
}

// The inner block destroys the editor before the list is read again. The reload happens after a
// cancel too, and leaves the first template current, so callers that want another row must move
// there afterwards.
void TDuctModelBrowseoForm::openEditor(int aFID)
{
    {
        TDuctModelEdiTForm editor(this);
        editor.SetFID(aFID);
        ShowEdit(editor);
    }
    load();
}

void TDuctModelBrowseoForm::bbtnAddClick()
{
    openEditor(-1);
    // The reload went to the first template, so the list is moved to its last row and the details
    // are filtered again for that one.
    if (m_logic.HasTemplates()) {
        m_logic.cdsDuctModel.Last();
        m_logic.FilterRows();
        refreshGrids();
    }
}

void TDuctModelBrowseoForm::bbtnEditClick()
{
    // The key is taken before the editor opens because the reload loses the position. If template
    // 12 was edited, Locate returns to 12; if it is gone by then, the first row stays current.
    const int key = CurrentAutoID();
    if (key == 0)
        return;
    openEditor(key);
    if (m_logic.cdsDuctModel.Locate(u"F_AUTOID"_s, OleVariant(key))) {
        m_logic.FilterRows();
        refreshGrids();
    }
}

void TDuctModelBrowseoForm::bbtnDeleteClick()
{
    if (CurrentAutoID() == 0)
        return;
    m_logic.DeleteCurrent();
    // Runs whether or not the template was deleted; after a deletion the logic has already
    // reloaded and stands on the first template.
    refreshGrids();
}

void TDuctModelBrowseoForm::bbtnRefreshClick()
{
    load();
}

// Does nothing outside pick mode or without templates. CurrentAutoID also sets the dataset to the
// chosen row, so the caller can read the template once the dialog has returned accepted.
void TDuctModelBrowseoForm::bbtnSelectClick()
{
    if (!m_select || CurrentAutoID() == 0)
        return;
    accept();
}

// Runs each time the menu is about to show, because the caption depends on whether the current
// template is the default one.
void TDuctModelBrowseoForm::PreparePopup()
{
    grdModel->gotoCurrentRow();
    pmmiDefine->setEnabled(m_logic.HasTemplates());
    pmmiDefine->setText(m_logic.DefineCaption());
}

void TDuctModelBrowseoForm::pmmiDefineClick()
{
    if (CurrentAutoID() == 0)
        return;
    m_logic.ToggleDefine();
    // The switch reloads the templates and may leave another row current, so both grids follow the
    // dataset again.
    refreshGrids();
}

// Enter moves to the next control instead of reaching the dialog's own key handling.
void TDuctModelBrowseoForm::keyPressEvent(QKeyEvent* aEvent)
{
    if (aEvent->key() == Qt::Key_Return || aEvent->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    TBaseForm::keyPressEvent(aEvent);
}

// --- the editor ---

TDuctModelEdiTForm::TDuctModelEdiTForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"DuctModelEdiTForm"_s);
    setWindowTitle(u"提成模板编辑"_s);
    edtName = new QLineEdit(this);
    edtName->setObjectName(u"edtName"_s);
    edtName->setMaxLength(30);
    edtName->installEventFilter(this);
    const QList<std::pair<QString, QString>> kinds = {{u"%"_s, u"%"_s}, {u"元"_s, u"元"_s}};
    // The headship choices are read here once, which works because the logic member, whose
    // constructor loads that list, is built before this body runs. The two kinds store the same
    // text they show.
    pnlRows = new TGoodsRowsPanel(this, &m_logic.cdsDuctModelDetail,
                                  {{u"F_HEADSHIPID"_s, u"职务"_s, headships(m_logic.cdsHeadShip)},
                                   {u"F_MONEYFACTOR"_s, u"业绩比例(%)"_s},
                                   {u"F_DEDUCT"_s, u"提成"_s},
                                   {u"F_DEDUCTTYPE"_s, u"提成类型"_s, kinds},
                                   {u"F_NAMEDEDUCT"_s, u"指定提成"_s},
                                   {u"F_NAMEDEDUCTTYPE"_s, u"指定类型"_s, kinds},
                                   {u"F_ADDDEDUCT"_s, u"加钟提成"_s},
                                   {u"F_ADDDEDUCTTYPE"_s, u"加钟类型"_s, kinds}},
                                  u"pnlRows"_s);
    pnlRows->grid->model()->setFooters({{u"F_HEADSHIPID"_s, TGridFooter::Count, u"合计:0"_s},
                                        {u"F_DEDUCT"_s, TGridFooter::Sum, u"0.00"_s},
                                        {u"F_NAMEDEDUCT"_s, TGridFooter::Sum, u"0.00"_s},
                                        {u"F_ADDDEDUCT"_s, TGridFooter::Sum, u"0.00"_s}});
    pnlRows->grid->updateStrips();
    // The panel changes rows through these three functions, which identify a row by its F_AUTOID
    // value rather than its position. Adding returns the new row's key.
    pnlRows->append = [this] { return m_logic.AppendRow(); };
    pnlRows->remove = [this](int aKey) { m_logic.DeleteRow(aKey); };
    pnlRows->commit = [this](int aKey, const QString& aField, const QString& aText) {
        m_logic.SetCell(aKey, aField, aText);
    };
    bbtnSave = ductButton(this, u"bbtnSave"_s, u"保存(&S)"_s);
    bbtnReturn = ductButton(this, u"bbtnReturn"_s, u"返回(&R)"_s);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(u"模板名称"_s, this));
    top->addWidget(edtName, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(bbtnSave);
    buttons->addWidget(bbtnReturn);
    auto* root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addWidget(pnlRows, 1);
    root->addLayout(buttons);

    guardedConnect(bbtnSave, &QPushButton::clicked, this, [this] { bbtnSaveClick(); });
    connect(bbtnReturn, &QPushButton::clicked, this, &QDialog::reject);
    // textEdited reports typing but not setText, so filling the edit in shown does not write the
    // name back into the dataset.
    guardedConnect(edtName, &QLineEdit::textEdited, this,
                   [this](const QString& aText) { m_logic.SetName(aText); });
    resize(860, 480);
}

TDuctModelEdiTForm::~TDuctModelEdiTForm() = default;

// Must be called before the window is shown for editing: the constructor opens no template, and a
// key below 1 starts a new one.
void TDuctModelEdiTForm::SetFID(int aFID)
{
    m_logic.SetFID(aFID);
    shown();
}

void TDuctModelEdiTForm::shown()
{
    edtName->setText(m_logic.Name());
    pnlRows->Refresh();
    edtName->setFocus();
}

// The key is compared before and after the check because the logic may switch to another template.
// With a new template under key 57 and a name already stored under 12, answering Yes loads 12, and
// the changed key makes the window show that template's name and rows.
bool TDuctModelEdiTForm::NameLeft()
{
    const int before = m_logic.AutoID();
    m_logic.SetName(edtName->text());
    if (!m_logic.NameLeft(edtName->text())) {
        edtName->setFocus();
        return false;
    }
    // "是否修改" answered Yes: the stored template is shown.
    if (m_logic.AutoID() != before)
        shown();
    return true;
}

bool TDuctModelEdiTForm::bbtnSaveClick()
{
    // Takes the text as it stands in the edit, so the save does not depend on an earlier change
    // signal.
    m_logic.SetName(edtName->text());
    if (!m_logic.Save(pnlRows->CurrentKey())) {
        // A refused save may already have dropped an incomplete row from the dataset, so the panel
        // is redrawn to match.
        pnlRows->Refresh();
        return false;
    }
    accept();
    return true;
}

bool TDuctModelEdiTForm::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    // The flag keeps the check from starting again while it runs, as its message box and its
    // return of the focus can cause further focus changes.
    if (aWatched == edtName && aEvent->type() == QEvent::FocusOut && !m_checkingName) {
        // Not when the user leaves for "返回(&R)".
        if (QApplication::focusWidget() != bbtnReturn) {
            // By the time FocusOut arrives, Qt already reports the widget that receives the focus,
            // which is how the return button is recognised above.
            m_checkingName = true;
            NameLeft();
            m_checkingName = false;
        }
    }
    return TBaseForm::eventFilter(aWatched, aEvent);
}

// Escape goes back to the name instead of closing the dialog. Enter moves the focus on, except
// inside the rows panel, where it is left to the normal handling.
void TDuctModelEdiTForm::keyPressEvent(QKeyEvent* aEvent)
{
    if (aEvent->key() == Qt::Key_Escape) {
        edtName->setFocus();
        return;
    }
    const bool inRows = pnlRows->isAncestorOf(QApplication::focusWidget());
    if ((aEvent->key() == Qt::Key_Return || aEvent->key() == Qt::Key_Enter) && !inRows) {
        focusNextChild();
        return;
    }
    TBaseForm::keyPressEvent(aEvent);
}

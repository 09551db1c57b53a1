/*
 * Edits the showcase rows held by m_logic through a grid, a row of edit boxes and a batch panel.
 * load fills the tabs and lists, then showRows redraws the grid and showCurrent copies the
 * dataset's current record into the boxes. writeCurrent goes the other way and must run before the
 * cursor, the category or the rows change, or the boxes' text is lost or lands in another record.
 * Programmatic selections therefore block signals and move the cursor by hand. Tabs and
 * cbBatchType share one index order, which keeps the panel, the tab and the logic's current
 * category in step.
 */
#include "ShowGoodsFrm.h"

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
#include <QFrame>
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

namespace show_goods_frm {
namespace {

// Returns texts in list order; with aAll the check marks are ignored.
QStringList sgfTicked(QListWidget* aList, bool aAll)
{
    QStringList out;
    for (int i = 0; i < aList->count(); ++i)
        if (aAll || aList->item(i)->checkState() == Qt::Checked)
            out << aList->item(i)->text();
    return out;
}

// The names are collected before anything is removed, and are added at the end of the target
// unticked, so an item moved there and back does not regain its old place.
void sgfMove(QListWidget* aFrom, QListWidget* aTo, bool aAll)
{
    const QStringList moved = sgfTicked(aFrom, aAll);
    // Runs backwards because each removal shifts the later rows up. With rows 1 and 2 ticked, a
    // forward loop would take row 1, find the old row 2 at index 1 and step past it. takeItem
    // gives up ownership, hence the delete.
    for (int i = aFrom->count() - 1; i >= 0; --i)
        if (aAll || aFrom->item(i)->checkState() == Qt::Checked)
            delete aFrom->takeItem(i);
    for (const QString& name : moved) {
        auto* item = new QListWidgetItem(name, aTo);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

} // namespace
} // namespace show_goods_frm

using namespace show_goods_frm;

TShowGoodsForm::TShowGoodsForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"ShowGoodsForm"_s);
    setWindowTitle(u"展示项目编辑"_s);
    m_body = new QWidget(this);
    cbShop = new QComboBox(m_body);
    cbShop->setObjectName(u"cbShop"_s);
    if (const TClientDataSet* shops = CdsDataSet(&TCdsDSSM::cdsShop); shops && shops->Active()) {
        // Walks a copy, so the cursor of the shared shop dataset stays where its other users left
        // it.
        TClientDataSet copy;
        copy.SetData(shops->Data());
        for (copy.First(); !copy.Eof(); copy.Next())
            cbShop->addItem(copy.FieldByName(u"F_ID")->AsString());
    }
    // Guarantees that findText below succeeds, even when the shop list is closed or lacks this
    // shop.
    if (cbShop->findText(gShopID) < 0)
        cbShop->addItem(gShopID);
    cbShop->setCurrentIndex(cbShop->findText(gShopID));
    // No signal of this box is connected: another shop's rows arrive with the next refresh, while
    // shop() uses the new choice at once for added rows.
    cbShop->setEnabled(HasRight(23) && !gShopID.isEmpty());
    tcType = new QTabBar(m_body);
    tcType->setObjectName(u"tcType"_s);
    grdShowGoods = new TDataSetGrid(&m_logic.cdsShowGoods, m_body);
    grdShowGoods->setObjectName(u"grdShowGoods"_s);
    grdShowGoods->model()->setColumns({{u"F_SHOWGOODSTYPEID"_s, u"展示类别"_s},
                                       {u"F_GOODSTYPE1NAME"_s, u"类别"_s},
                                       {u"F_GOODSID"_s, u"项目"_s},
                                       {u"F_PRICE"_s, u"价格"_s},
                                       {u"F_SHOPID"_s, u"店号"_s},
                                       {u"F_REMARK"_s, u"备注"_s}});
    grdShowGoods->model()->setFooters({{u"F_SHOWGOODSTYPEID"_s, TGridFooter::Count, u"合计：0"_s}});
    grdShowGoods->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdShowGoods->view()->setSelectionMode(QAbstractItemView::SingleSelection);
    // The grid is for display and selection; changes go through the boxes above it and
    // writeCurrent.
    grdShowGoods->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdShowGoods->updateStrips();
    cbGoods = new QComboBox(m_body);
    cbGoods->setObjectName(u"cbGoods"_s);
    cbGoods->setEditable(true);
    cbGoods->setInsertPolicy(QComboBox::NoInsert);
    cbGoods->setMinimumWidth(260);
    edtShop = new QLineEdit(m_body);
    edtShop->setObjectName(u"edtShop"_s);
    edtShop->setEnabled(HasRight(23));
    edtShop->setMaxLength(10);
    edtRemark = new QLineEdit(m_body);
    edtRemark->setObjectName(u"edtRemark"_s);
    edtRemark->setMaxLength(250);
    bbtnAdd = new QPushButton(u"新增(&A)"_s, m_body);
    bbtnDelete = new QPushButton(u"删除(&D)"_s, m_body);
    bbtnCancel = new QPushButton(u"取消(&C)"_s, m_body);
    bbtnRefresh = new QPushButton(u"刷新(&F)"_s, m_body);
    // Child of the form rather than of m_body, so it stays visible and usable while the batch
    // panel replaces the body.
    bbtnSave = new QPushButton(u"保存(&S)"_s, this);
    bbtnSave->setObjectName(u"bbtnSave"_s);
    btnBatch = new QPushButton(u"批量新增"_s, m_body);
    bbtnReturn = new QPushButton(u"返回(&R)"_s, m_body);
    RecordSavedTip(this);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(u"店号"_s, m_body));
    top->addWidget(cbShop);
    top->addStretch(1);
    auto* edit = new QHBoxLayout;
    edit->addWidget(new QLabel(u"项目"_s, m_body));
    edit->addWidget(cbGoods, 2);
    edit->addWidget(new QLabel(u"店    号"_s, m_body));
    edit->addWidget(edtShop);
    edit->addWidget(new QLabel(u"备    注"_s, m_body));
    edit->addWidget(edtRemark, 2);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {bbtnAdd, bbtnDelete, bbtnCancel, bbtnRefresh, btnBatch})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(bbtnReturn);
    auto* body = new QVBoxLayout(m_body);
    body->setContentsMargins(0, 0, 0, 0);
    body->addLayout(top);
    body->addWidget(tcType);
    body->addLayout(edit);
    body->addWidget(grdShowGoods, 1);
    body->addLayout(buttons);

    pnlBatch = new QFrame(this);
    pnlBatch->setObjectName(u"pnlBatch"_s);
    pnlBatch->setFrameShape(QFrame::Box);
    cbBatchType = new QComboBox(pnlBatch);
    cbBatchType->setObjectName(u"cbBatchType"_s);
    edtBatchShop = new QLineEdit(pnlBatch);
    edtBatchShop->setReadOnly(true);
    lstGoods = new QListWidget(pnlBatch);
    lstGoods->setObjectName(u"lstGoods"_s);
    lstChosen = new QListWidget(pnlBatch);
    lstChosen->setObjectName(u"lstChosen"_s);
    auto* choose = new QPushButton(u">"_s, pnlBatch);
    auto* chooseAll = new QPushButton(u">>"_s, pnlBatch);
    auto* back = new QPushButton(u"<"_s, pnlBatch);
    auto* backAll = new QPushButton(u"<<"_s, pnlBatch);
    auto* ok = new QPushButton(u"确定"_s, pnlBatch);
    auto* closeBatch = new QPushButton(u"×"_s, pnlBatch);
    closeBatch->setObjectName(u"imgClose"_s);
    auto* moves = new QVBoxLayout;
    moves->addStretch(1);
    for (QPushButton* b : {choose, chooseAll, back, backAll})
        moves->addWidget(b);
    moves->addStretch(1);
    auto* batch = new QGridLayout(pnlBatch);
    batch->addWidget(new QLabel(u"店号"_s, pnlBatch), 0, 0);
    batch->addWidget(edtBatchShop, 0, 1);
    batch->addWidget(new QLabel(u"展示类别"_s, pnlBatch), 0, 2);
    batch->addWidget(cbBatchType, 0, 3);
    batch->addWidget(closeBatch, 0, 4, Qt::AlignRight);
    batch->addWidget(new QLabel(u"项    目"_s, pnlBatch), 1, 0);
    batch->addWidget(new QLabel(u"已选项目"_s, pnlBatch), 1, 3);
    batch->addWidget(lstGoods, 2, 0, 1, 2);
    batch->addLayout(moves, 2, 2);
    batch->addWidget(lstChosen, 2, 3, 1, 2);
    batch->addWidget(ok, 3, 3, 1, 2, Qt::AlignRight);
    pnlBatch->hide();

    auto* root = new QVBoxLayout(this);
    root->addWidget(m_body, 1);
    root->addWidget(pnlBatch, 1);
    auto* save = new QHBoxLayout;
    save->addStretch(1);
    save->addWidget(bbtnSave);
    root->addLayout(save);
    resize(1000, 620);

    guardedConnect(tcType, &QTabBar::currentChanged, this, &TShowGoodsForm::tabChosen);
    connect(grdShowGoods->view()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] {
                // The view has already moved but the dataset still stands on the old record, so
                // the boxes are written back first. Only then does the cursor follow the view and
                // the new record fill the boxes.
                writeCurrent();
                grdShowGoods->gotoCurrentRow();
                showCurrent();
            });
    guardedConnect(bbtnAdd, &QPushButton::clicked, this, &TShowGoodsForm::bbtnAddClick);
    guardedConnect(bbtnDelete, &QPushButton::clicked, this, &TShowGoodsForm::bbtnDeleteClick);
    guardedConnect(bbtnCancel, &QPushButton::clicked, this, &TShowGoodsForm::bbtnCancelClick);
    guardedConnect(bbtnRefresh, &QPushButton::clicked, this, &TShowGoodsForm::bbtnRefreshClick);
    guardedConnect(bbtnSave, &QPushButton::clicked, this, [this] { bbtnSaveClick(); });
    guardedConnect(btnBatch, &QPushButton::clicked, this, &TShowGoodsForm::btnBatchClick);
    guardedConnect(choose, &QPushButton::clicked, this, &TShowGoodsForm::btnChooseClick);
    guardedConnect(chooseAll, &QPushButton::clicked, this, &TShowGoodsForm::btnChooseAllClick);
    guardedConnect(back, &QPushButton::clicked, this, &TShowGoodsForm::btnReturnClick);
    guardedConnect(backAll, &QPushButton::clicked, this, &TShowGoodsForm::btnReturnAllClick);
    guardedConnect(ok, &QPushButton::clicked, this, [this] { btnBatchOkClick(); });
    guardedConnect(closeBatch, &QPushButton::clicked, this, &TShowGoodsForm::btnBatchCloseClick);
    // A choice in the panel is routed through the tab, so tabChosen does the switching. The
    // visibility test ignores the index changes caused while load fills the box.
    connect(cbBatchType, &QComboBox::currentIndexChanged, this, [this](int aIndex) {
        if (aIndex >= 0 && pnlBatch->isVisible())
            tcType->setCurrentIndex(aIndex);
    });
    connect(bbtnReturn, &QPushButton::clicked, this, &QWidget::close);
    runGuarded(u"TShowGoodsForm.FormCreate"_s, [this] { load(); });
}

TShowGoodsForm::~TShowGoodsForm() = default;

// m_opened stays false when load leaves early, and the dialog then reports a rejection without
// appearing.
int TShowGoodsForm::exec()
{
    if (!m_opened)
        return QDialog::Rejected;
    return TBaseForm::exec();
}

// The shop given to new rows: the box's text, or gShopID when the box is blank.
QString TShowGoodsForm::shop() const
{
    return cbShop->currentText().trimmed().isEmpty() ? gShopID : cbShop->currentText().trimmed();
}

void TShowGoodsForm::load()
{
    if (!m_logic.LoadTypes()) {
        MsgBox(u"请先在基础信息菜单中设置展示项目类型！"_s, MB::ICONINFORMATION);
        return;
    }
    {
        // Removing and adding tabs changes the current index, which would run tabChosen against
        // rows not loaded yet. The type is set explicitly after Load instead.
        const QSignalBlocker block(tcType);
        while (tcType->count() > 0)
            tcType->removeTab(0);
        for (const QString& name : m_logic.TypeNames())
            tcType->addTab(name);
        tcType->setCurrentIndex(0);
    }
    // Filled from the same names in the same order as the tabs; the handlers pass indexes between
    // the two without translating them.
    cbBatchType->clear();
    cbBatchType->addItems(m_logic.TypeNames());
    m_logic.Load(cbShop->currentText());
    m_logic.SetCurrentType(tcType->tabText(0));
    const QSignalBlocker block(cbGoods);
    cbGoods->clear();
    // The blank entry carries an empty id and sits at index 0, where showCurrent turns for a row
    // without an item.
    cbGoods->addItem(QString(), QString());
    TClientDataSet& sale = m_logic.cdsSaleGoods;
    TField* id = sale.FindField(u"F_ID");
    TField* name = sale.FindField(u"F_NAME");
    TField* show = sale.FindField(u"F_ShowID");
    // The text uses F_ShowID where that field exists, but the data is the F_ID that gets stored:
    // F_ShowID 12, F_ID 0045 and the name Tea give "12-Tea" with data "0045".
    if (id && name)
        for (sale.First(); !sale.Eof(); sale.Next())
            cbGoods->addItem((show ? show->AsString() : id->AsString()) + u"-"_s + name->AsString(),
                             id->AsString());
    m_opened = true;
    showRows();
}

// To be called after any change to the row set. It puts view and cursor on the first row; with no
// rows it only clears the boxes through showCurrent.
void TShowGoodsForm::showRows()
{
    grdShowGoods->model()->refresh();
    grdShowGoods->updateStrips();
    if (grdShowGoods->model()->rowCount() > 0) {
        // At this point the boxes still hold the previous record. Unblocked, selectRow would run
        // the row handler, whose writeCurrent would put those old values into the record now
        // current.
        const QSignalBlocker block(grdShowGoods->view()->selectionModel());
        grdShowGoods->view()->selectRow(0);
        grdShowGoods->gotoCurrentRow();
    }
    showCurrent();
}

void TShowGoodsForm::showCurrent()
{
    // While set, writeCurrent returns at once, so half-filled boxes cannot be written back.
    m_showing = true;
    TClientDataSet& rows = m_logic.cdsShowGoods;
    const bool any = rows.Active() && !rows.IsEmpty();
    const QString goods = any ? rows.FieldByName(u"F_GOODSID")->AsString() : QString();
    cbGoods->setCurrentIndex(std::max(0, cbGoods->findData(goods)));
    edtShop->setText(any ? rows.FieldByName(u"F_SHOPID")->AsString() : QString());
    edtRemark->setText(any ? rows.FieldByName(u"F_REMARK")->AsString() : QString());
    m_showing = false;
}

// Copies the boxes into the dataset's current record, not into the row highlighted in the grid, so
// it has to run before the cursor moves. Without an active dataset or a row it does nothing.
void TShowGoodsForm::writeCurrent()
{
    TClientDataSet& rows = m_logic.cdsShowGoods;
    if (m_showing || !rows.Active() || rows.IsEmpty())
        return;
    const std::pair<const char16_t*, QString> values[] = {
        {u"F_GOODSID", cbGoods->currentData().toString()},
        {u"F_SHOPID", edtShop->text().trimmed()},
        {u"F_REMARK", edtRemark->text()}};
    // Equal values are skipped, so merely visiting a row does not mark it as changed. If only the
    // remark differs, the first two fields pass and Edit is called once, at the third.
    for (const auto& [field, value] : values) {
        TField* f = rows.FieldByName(field);
        if (f->AsString() == value)
            continue;
        if (rows.State() == dsBrowse)
            rows.Edit();
        f->SetAsString(value);
    }
    // Ends the edit begun above, so the caller can move the cursor or switch the category.
    rows.CheckBrowseMode();
}

// The boxes still belong to the old category's record, so they are written before SetCurrentType
// changes the rows.
void TShowGoodsForm::tabChosen(int aIndex)
{
    writeCurrent();
    m_logic.SetCurrentType(tcType->tabText(aIndex));
    // Follows a tab change made while the panel is open. When the change came from cbBatchType
    // itself the indexes already agree and nothing happens; the blocker prevents a call back into
    // the tab bar.
    if (pnlBatch->isVisible() && cbBatchType->currentIndex() != aIndex) {
        const QSignalBlocker block(cbBatchType);
        cbBatchType->setCurrentIndex(aIndex);
    }
    showRows();
}

// The boxes are saved to the old record before Append makes a new one current. The grid is then
// refreshed, so that the row count below includes the new row.
void TShowGoodsForm::bbtnAddClick()
{
    writeCurrent();
    m_logic.Append(shop());
    m_logic.cdsShowGoods.Post();
    grdShowGoods->model()->refresh();
    grdShowGoods->updateStrips();
    const int last = grdShowGoods->model()->rowCount() - 1;
    {
        // The boxes still show the old record here; blocking keeps the row handler from writing
        // them into the new one. The cursor move and showCurrent follow by hand.
        const QSignalBlocker block(grdShowGoods->view()->selectionModel());
        grdShowGoods->view()->selectRow(last);
    }
    grdShowGoods->gotoCurrentRow();
    showCurrent();
    cbGoods->setFocus();
}

void TShowGoodsForm::bbtnDeleteClick()
{
    writeCurrent();
    // Brings the dataset to the highlighted row, so DeleteCurrent acts on the row the user sees.
    grdShowGoods->gotoCurrentRow();
    if (m_logic.DeleteCurrent())
        showRows();
}

// Leaves out writeCurrent on purpose of the command: the boxes' text is dropped too, and showRows
// refills them.
void TShowGoodsForm::bbtnCancelClick()
{
    m_logic.CancelAll();
    showRows();
}

// Reloads for the shop now in cbShop and sets the open tab's category again. Text not yet written
// back from the boxes is discarded; the tabs themselves are not rebuilt.
void TShowGoodsForm::bbtnRefreshClick()
{
    m_logic.Load(cbShop->currentText());
    m_logic.SetCurrentType(tcType->tabText(tcType->currentIndex()));
    showRows();
}

// The row being edited is written first, so that it takes part in the save. Of the outcomes,
// Refused shows the logic's message and Saved flashes the tip; anything else returns false
// silently.
bool TShowGoodsForm::bbtnSaveClick()
{
    writeCurrent();
    QString message;
    const TShowGoodsLogic::TSaved saved = m_logic.Save(message);
    showRows();
    if (saved == TShowGoodsLogic::TSaved::Refused) {
        MsgBox(message, MB::ICONINFORMATION);
        return false;
    }
    if (saved == TShowGoodsLogic::TSaved::Saved)
        FlashSavedTip(findChild<QFrame*>(u"pnlAWoke"_s), Qt::red, 1000);
    return saved == TShowGoodsLogic::TSaved::Saved;
}

// Starts the choice afresh: all sale items on the left, unticked, and nothing chosen.
void TShowGoodsForm::fillBatchLists()
{
    lstGoods->clear();
    lstChosen->clear();
    for (const QString& name : m_logic.SaleNames()) {
        auto* item = new QListWidgetItem(name, lstGoods);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

// Exactly one of body and panel is visible; the save button lies outside both.
void TShowGoodsForm::setBatchShown(bool aShown)
{
    m_body->setEnabled(!aShown);
    m_body->setVisible(!aShown);
    pnlBatch->setVisible(aShown);
}

void TShowGoodsForm::btnBatchClick()
{
    writeCurrent();
    edtBatchShop->setText(cbShop->currentText());
    {
        // Matches the open tab without triggering the handler; the panel is shown only after its
        // boxes are ready.
        const QSignalBlocker block(cbBatchType);
        cbBatchType->setCurrentIndex(tcType->currentIndex());
    }
    fillBatchLists();
    setBatchShown(true);
}

// false moves the ticked items only; the ">>" and "<<" slots pass true and move the whole list.
void TShowGoodsForm::btnChooseClick()
{
    sgfMove(lstGoods, lstChosen, false);
}

void TShowGoodsForm::btnChooseAllClick()
{
    sgfMove(lstGoods, lstChosen, true);
}

void TShowGoodsForm::btnReturnClick()
{
    sgfMove(lstChosen, lstGoods, false);
}

void TShowGoodsForm::btnReturnAllClick()
{
    sgfMove(lstChosen, lstGoods, true);
}

// The category is not passed on: choosing it in the panel has already switched the tab and with it
// the logic's current type.
bool TShowGoodsForm::btnBatchOkClick()
{
    if (cbBatchType->currentIndex() < 0) {
        MsgBox(u"请选择展示项目的类别！"_s, MB::ICONINFORMATION);
        return false;
    }
    QString message;
    // Everything in lstChosen is added, ticked or not. On a refusal both lists stay as they are,
    // so the choice can be corrected.
    if (!m_logic.AddBatch(shop(), sgfTicked(lstChosen, true), message)) {
        MsgBox(message, MB::ICONINFORMATION);
        return false;
    }
    // The panel stays open with fresh lists, ready for another batch.
    fillBatchLists();
    showRows();
    return true;
}

// Items chosen but not confirmed are not added, and the lists are rebuilt at the next opening.
void TShowGoodsForm::btnBatchCloseClick()
{
    setBatchShown(false);
    showRows();
}

/*
 * Moves items from a tick list to a list where prices are typed, and stores the result under one
 * card type and period. Both widgets are only views: m_logic holds the real lists, OnSale and
 * Work, and the handlers that change them rebuild the widgets afterwards. Typed prices live in the
 * table alone until takePrices() copies them back by row number, so adding, deleting and saving
 * call it before they touch m_logic. If a move or save is turned down, the widgets stay as they
 * were.
 */
#include "BatchAddClientPriceFrm.h"

#include "ClientPriceFrm.h"
#include "ControlRoutines.h"
#include "GuardedConnect.h"
#include "RecordForms.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QPushButton* batchButton(QWidget* aParent, const QString& aName, const QString& aText)
{
    auto* b = new QPushButton(aText, aParent);
    b->setObjectName(aName);
    b->setAutoDefault(false);
    return b;
}

// Puts a blank entry with an invalid QVariant at index 0, so that "nothing chosen" reads as an
// empty string from currentData().toString(). A list that isn't active leaves the box with that
// entry only.
void batchFill(QComboBox* aBox, TClientDataSet& aList, const QString& aKey,
               const std::function<QString(TClientDataSet&)>& aText)
{
    aBox->clear();
    aBox->addItem(QString(), QVariant());
    if (!aList.Active())
        return;
    // A clone has its own cursor, so the walk leaves the current row of aList where it was.
    TClientDataSet walk;
    walk.CloneCursor(&aList, true);
    for (walk.First(); !walk.Eof(); walk.Next())
        aBox->addItem(aText(walk), walk.FieldByName(aKey)->AsString());
}

QString batchText(TClientDataSet& aRows, const char16_t* aField)
{
    TField* f = aRows.FindField(QString::fromUtf16(aField));
    return f ? f->AsString() : QString();
}

} // namespace

TBatchAddClientPriceForm::TBatchAddClientPriceForm(QWidget* parent, const QString& aShop)
    : TBaseForm(parent)
{
    setObjectName(u"BatchAddClientPriceForm"_s);
    setWindowTitle(u"批量新增会员价"_s);
    m_logic.Shop = aShop;

    edtShop = new QLineEdit(aShop, this);
    edtShop->setObjectName(u"edtShop"_s);
    edtShop->setEnabled(false);
    cxlcbCardType = new QComboBox(this);
    cxlcbCardType->setObjectName(u"cxlcbCardType"_s);
    cxlcbCardType->setMinimumWidth(220);
    cxlcbTimeQuantum = new QComboBox(this);
    cxlcbTimeQuantum->setObjectName(u"cxlcbTimeQuantum"_s);
    cxlcbTimeQuantum->setMinimumWidth(260);

    auto* checkBox = new QGroupBox(u"请勾选项目"_s, this);
    cxchklstGoods = new QListWidget(checkBox);
    cxchklstGoods->setObjectName(u"cxchklstGoods"_s);
    lblHint = new QLabel(u"若项目对应的卡类型已存在会员时段价则无法选择"_s, checkBox);
    lblHint->setObjectName(u"lblHint"_s);
    lblHint->setWordWrap(true);
    auto* checkLayout = new QVBoxLayout(checkBox);
    checkLayout->addWidget(cxchklstGoods, 1);
    checkLayout->addWidget(lblHint);

    btnAdd = batchButton(this, u"btnAdd"_s, u"选择 >"_s);
    btnAddAll = batchButton(this, u"btnAddAll"_s, u"全选>>"_s);
    btnClear = batchButton(this, u"btnClear"_s, u"<<清空"_s);
    auto* middle = new QVBoxLayout;
    middle->addStretch(1);
    for (QPushButton* b : {btnAdd, btnAddAll, btnClear})
        middle->addWidget(b);
    middle->addStretch(1);

    auto* workBox = new QGroupBox(u"请编辑项目对应的会员价"_s, this);
    cxgrdWork = new QTableWidget(0, 2, workBox);
    cxgrdWork->setObjectName(u"cxgrdWork"_s);
    cxgrdWork->setHorizontalHeaderLabels({u"项目名称"_s, u"会员价"_s});
    cxgrdWork->horizontalHeader()->setStretchLastSection(true);
    cxgrdWork->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    cxgrdWork->setSelectionBehavior(QAbstractItemView::SelectRows);
    // AllEditTriggers includes CurrentChanged, so a price cell opens for typing as soon as it
    // becomes current; the add handlers make use of this when they select cell (0, 1).
    cxgrdWork->setEditTriggers(QAbstractItemView::AllEditTriggers);
    btnDeleteWork = batchButton(workBox, u"btnDeleteWork"_s, u"删除"_s);
    lblCount = new QLabel(u"合计:0"_s, workBox);
    lblCount->setObjectName(u"lblCount"_s);
    auto* workFoot = new QHBoxLayout;
    workFoot->addWidget(btnDeleteWork);
    workFoot->addStretch(1);
    workFoot->addWidget(lblCount);
    auto* workLayout = new QVBoxLayout(workBox);
    workLayout->addWidget(cxgrdWork, 1);
    workLayout->addLayout(workFoot);

    btnSave = batchButton(this, u"btnSave"_s, u"保存"_s);
    pnlAWoke = RecordSavedTip(this);
    auto* closeButton = batchButton(this, u"btnClose"_s, u"返回(&R)"_s);

    auto* top = new QGridLayout;
    top->addWidget(new QLabel(u"店号"_s, this), 0, 0, Qt::AlignRight);
    top->addWidget(edtShop, 0, 1);
    top->addWidget(new QLabel(u"卡类型"_s, this), 0, 2, Qt::AlignRight);
    top->addWidget(cxlcbCardType, 0, 3);
    top->addWidget(new QLabel(u"时段"_s, this), 0, 4, Qt::AlignRight);
    top->addWidget(cxlcbTimeQuantum, 0, 5);
    top->setColumnStretch(6, 1);
    auto* lists = new QHBoxLayout;
    lists->addWidget(checkBox, 1);
    lists->addLayout(middle);
    lists->addWidget(workBox, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pnlAWoke);
    buttons->addStretch(1);
    buttons->addWidget(btnSave);
    buttons->addWidget(closeButton);
    auto* root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addLayout(lists, 1);
    root->addLayout(buttons);
    SetEnterMovesFocus(true);

    guardedConnect(btnAdd, &QPushButton::clicked, this, &TBatchAddClientPriceForm::btnAddClick);
    guardedConnect(btnAddAll, &QPushButton::clicked, this,
                   &TBatchAddClientPriceForm::btnAddAllClick);
    guardedConnect(btnClear, &QPushButton::clicked, this, &TBatchAddClientPriceForm::btnClearClick);
    guardedConnect(btnSave, &QPushButton::clicked, this, [this] { btnSaveClick(); });
    guardedConnect(btnDeleteWork, &QPushButton::clicked, this,
                   [this] { cdsClientGoodsBeforeDelete(cxgrdWork->currentRow()); });
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);

    // Has to come before the fills and the two show calls, which read the lists of m_logic;
    // batchFill adds just the blank entry for a list not yet active.
    m_logic.Open();
    batchFill(cxlcbCardType, m_logic.cdsVCardType, u"F_ID"_s,
              [](TClientDataSet& r) { return batchText(r, u"F_NAME"); });
    batchFill(cxlcbTimeQuantum, m_logic.cdsTimeQuantum, u"F_AUTOID"_s, [](TClientDataSet& r) {
        const QString name = batchText(r, u"F_NAME");
        const QString start = batchText(r, u"F_STARTTIME");
        const QString end = batchText(r, u"F_ENDTIME");
        // A period named "Noon" from 11:00 to 13:00 reads "Noon  11:00 - 13:00"; with an empty
        // name the text begins with the two joining spaces.
        return QStringList{name, start + u" - "_s + end}.join(u"  "_s);
    });
    showCheckList();
    showWork();
    resize(1000, 620);
}

TBatchAddClientPriceForm::~TBatchAddClientPriceForm() = default;

void TBatchAddClientPriceForm::showCheckList()
{
    // Deletes the old rows together with their ticks, so a rebuilt list starts with nothing
    // ticked.
    cxchklstGoods->clear();
    for (const PriceRules::TBatchItem& item : std::as_const(m_logic.OnSale)) {
        auto* row = new QListWidgetItem(item.name, cxchklstGoods);
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(Qt::Unchecked);
    }
}

void TBatchAddClientPriceForm::showWork()
{
    // Row r of the table stands for Work[r]. takePrices() and the delete button depend on that
    // match, so sorting the table alone would give prices to the wrong items.
    cxgrdWork->setRowCount(int(m_logic.Work.size()));
    for (int r = 0; r < m_logic.Work.size(); ++r) {
        auto* name = new QTableWidgetItem(m_logic.Work.at(r).name);
        name->setFlags(Qt::ItemIsEnabled);
        cxgrdWork->setItem(r, 0, name);
        cxgrdWork->setItem(r, 1, new QTableWidgetItem(m_logic.Work.at(r).price));
    }
    lblCount->setText(u"合计:"_s + QString::number(m_logic.Work.size()));
}

// The prices typed so far, into the work list before it changes.
void TBatchAddClientPriceForm::takePrices()
{
    // Both bounds count, in case the table and Work differ in length: with three entries and two
    // rows, Work[2] keeps its price. A row without a price cell is skipped as well.
    for (int r = 0; r < m_logic.Work.size() && r < cxgrdWork->rowCount(); ++r)
        if (const QTableWidgetItem* price = cxgrdWork->item(r, 1))
            m_logic.Work[r].price = price->text();
}

void TBatchAddClientPriceForm::btnAddClick()
{
    takePrices();
    QSet<QString> ticked;
    for (int i = 0; i < cxchklstGoods->count(); ++i)
        if (cxchklstGoods->item(i)->checkState() == Qt::Checked)
            ticked.insert(cxchklstGoods->item(i)->text());
    // A false result skips the rebuild, so the ticks survive and the button can be pressed again.
    if (!m_logic.Move(cxlcbCardType->currentData().toString(), cxlcbTimeQuantum->currentData(),
                      &ticked)) {
        cxlcbCardType->setFocus();
        return;
    }
    showCheckList();
    showWork();
    if (cxgrdWork->rowCount() > 0) {
        cxgrdWork->setCurrentCell(0, 1);
        cxgrdWork->setFocus();
    }
}

void TBatchAddClientPriceForm::btnAddAllClick()
{
    takePrices();
    // nullptr in place of a set of names asks for the whole list; the empty set that btnAddClick
    // passes with nothing ticked is a different argument.
    if (!m_logic.Move(cxlcbCardType->currentData().toString(), cxlcbTimeQuantum->currentData(),
                      nullptr)) {
        cxlcbCardType->setFocus();
        return;
    }
    showCheckList();
    showWork();
    if (cxgrdWork->rowCount() > 0) {
        cxgrdWork->setCurrentCell(0, 1);
        cxgrdWork->setFocus();
    }
}

void TBatchAddClientPriceForm::btnClearClick()
{
    // Unlike the other handlers, this one doesn't take the typed prices first; the table is
    // redrawn from whatever Clear() leaves in Work.
    m_logic.Clear();
    showCheckList();
    showWork();
}

void TBatchAddClientPriceForm::cdsClientGoodsBeforeDelete(int aRow)
{
    // Must run before the removal shifts the rows. With rows 0, 1 and 2, deleting row 1 turns the
    // old row 2 into row 1: prices taken later would land in the wrong entry, and prices not taken
    // would be lost in the redraw.
    takePrices();
    m_logic.RemoveWork(aRow);
    showCheckList();
    showWork();
}

bool TBatchAddClientPriceForm::btnSaveClick()
{
    takePrices();
    // Keeps a second click from starting another save while this one runs; the button is enabled
    // again before the result is checked, so a refused save can be repeated.
    btnSave->setEnabled(false);
    const bool saved =
        m_logic.Save(cxlcbCardType->currentData().toString(), cxlcbTimeQuantum->currentData());
    btnSave->setEnabled(true);
    if (!saved) {
        if (cxlcbCardType->currentData().toString().isEmpty())
            cxlcbCardType->setFocus();
        return false;
    }
    // Index 0 is the blank entry from batchFill, so the next batch starts with no card type or
    // period chosen.
    cxlcbCardType->setCurrentIndex(0);
    cxlcbTimeQuantum->setCurrentIndex(0);
    showCheckList();
    showWork();
    cxlcbCardType->setFocus();
    if (TClientPriceForm* list = TClientPriceForm::Current())
        list->LoadDataSource();
    FlashSavedTip(pnlAWoke, QColor(Qt::red), 1000);
    return true;
}

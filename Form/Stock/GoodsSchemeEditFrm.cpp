/*
 * Runs the dialog that edits one scheme: it copies data between the widgets and m_logic, which
 * holds the datasets, the item lists and the save. The show methods fill the fields and both
 * tables from m_logic, and btnSaveClick hands the field texts back through TakePanel before it
 * calls Save. Moving an item changes the logic first and then redraws both tables, so a table is a
 * view and not the source of the item list. A caller sets the priority, then calls LoadDataSource,
 * and then FilterData when the scheme may already hold items.
 */
#include "GoodsSchemeEditFrm.h"

#include "ControlRoutines.h"
#include "GuardedConnect.h"
#include "RecordForms.h"
#include "Rights.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Cells cannot be edited and one whole row is selected at a time, which lets schemeEditKey treat
// the current row as the user's choice.
QTableWidget* schemeEditTable(QWidget* aParent, const QString& aName, const QStringList& aHeads)
{
    auto* t = new QTableWidget(0, int(aHeads.size()), aParent);
    t->setObjectName(aName);
    t->setHorizontalHeaderLabels(aHeads);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->verticalHeader()->hide();
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

// The table owns the new cell and deletes the one it replaces. Column 0 passes aKey because its
// visible text may be a showID, while the logic needs the item id.
void schemeEditCell(QTableWidget* aTable, int aRow, int aColumn, const QString& aText,
                    const QString& aKey = {})
{
    auto* cell = new QTableWidgetItem(aText);
    if (!aKey.isEmpty())
        cell->setData(Qt::UserRole, aKey);
    aTable->setItem(aRow, aColumn, cell);
}

// With no current row the result is an empty string. AddItem and RemoveItem answer false to that,
// so the button handlers need no check of their own.
QString schemeEditKey(QTableWidget* aTable)
{
    const int row = aTable->currentRow();
    const QTableWidgetItem* cell = row >= 0 ? aTable->item(row, 0) : nullptr;
    return cell ? cell->data(Qt::UserRole).toString() : QString();
}

} // namespace

// m_logic is a member, so its constructor has already read the items and the shops when this body
// fills cbShop and calls showPick. The scheme fields stay blank until LoadDataSource runs.
TGoodsSchemeEditForm::TGoodsSchemeEditForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"GoodsSchemeEditForm"_s);
    setWindowTitle(u"项目组合编辑"_s);

    edtName = new QLineEdit(this);
    edtName->setObjectName(u"edtName"_s);
    edtName->setMaxLength(50);
    edtPriority = new QLineEdit(this);
    edtPriority->setObjectName(u"edtPriority"_s);
    cbShop = new QComboBox(this);
    cbShop->setObjectName(u"cbShop"_s);
    // The label joins id and name, but the id alone is stored as item data. showScheme and
    // btnSaveClick work with that data, so the label can change freely.
    for (const auto& [id, name] : std::as_const(m_logic.ShopList))
        cbShop->addItem(id + u"  "_s + name, id);
    edtRemark = new QLineEdit(this);
    edtRemark->setObjectName(u"edtRemark"_s);
    edtRemark->setMaxLength(250);
    edtValue = new QLineEdit(this);
    edtValue->setObjectName(u"edtValue"_s);
    lblTime = new QLabel(this);
    lblTime->setObjectName(u"lblTime"_s);

    auto* top = new QGridLayout;
    top->addWidget(new QLabel(u"组合方案名称"_s, this), 0, 0, Qt::AlignRight);
    top->addWidget(edtName, 0, 1);
    top->addWidget(new QLabel(u"方案优先级"_s, this), 0, 2, Qt::AlignRight);
    top->addWidget(edtPriority, 0, 3);
    top->addWidget(new QLabel(u"分店"_s, this), 0, 4, Qt::AlignRight);
    top->addWidget(cbShop, 0, 5);
    top->addWidget(new QLabel(u"优惠"_s, this), 1, 0, Qt::AlignRight);
    top->addWidget(edtValue, 1, 1);
    top->addWidget(new QLabel(u"时间"_s, this), 1, 2, Qt::AlignRight);
    top->addWidget(lblTime, 1, 3);
    top->addWidget(new QLabel(u"备注"_s, this), 1, 4, Qt::AlignRight);
    top->addWidget(edtRemark, 1, 5);
    top->setColumnStretch(1, 1);
    top->setColumnStretch(5, 1);

    auto* pickBox = new QGroupBox(u"可选项目"_s, this);
    grdPick = schemeEditTable(pickBox, u"grdPick"_s,
                              {u"编号"_s, u"名称"_s, u"价格"_s, u"类别"_s, u"子类"_s, u"店号"_s});
    grdPick->setColumnWidth(1, 180);
    (new QVBoxLayout(pickBox))->addWidget(grdPick);
    auto* chosenBox = new QGroupBox(u"组合项目"_s, this);
    grdChosen = schemeEditTable(chosenBox, u"grdChosen"_s, {u"项目编号"_s, u"项目名称"_s});
    (new QVBoxLayout(chosenBox))->addWidget(grdChosen);
    btnAdd = new QPushButton(u">"_s, this);
    btnAdd->setObjectName(u"btnAdd"_s);
    btnRemove = new QPushButton(u"<"_s, this);
    btnRemove->setObjectName(u"btnRemove"_s);
    auto* middle = new QVBoxLayout;
    middle->addStretch(1);
    middle->addWidget(btnAdd);
    middle->addWidget(btnRemove);
    middle->addStretch(1);
    auto* lists = new QHBoxLayout;
    lists->addWidget(pickBox, 3);
    lists->addLayout(middle);
    lists->addWidget(chosenBox, 2);

    auto* afterBox = new QGroupBox(u"保存后"_s, this);
    rbContinue = new QRadioButton(u"继续新增"_s, afterBox);
    rbShow = new QRadioButton(u"查看组合"_s, afterBox);
    rbClose = new QRadioButton(u"关闭界面"_s, afterBox);
    auto* after = new QButtonGroup(this);
    // These ids are cast to and from TAfterSave below, so they must stay equal to the numeric
    // values of that enum.
    after->addButton(rbContinue, 0);
    after->addButton(rbShow, 1);
    after->addButton(rbClose, 2);
    auto* afterLayout = new QHBoxLayout(afterBox);
    for (QRadioButton* r : {rbContinue, rbShow, rbClose})
        afterLayout->addWidget(r);
    m_logic.LoadOptions();
    // Has to follow LoadOptions. That call accepts a stored number from 0 to 2 or else takes Show,
    // so button() finds one of the three.
    after->button(int(m_logic.AfterSave))->setChecked(true);
    connect(after, &QButtonGroup::idClicked, this, [this](int aId) {
        m_logic.AfterSave = TGoodsSchemeEditLogic::TAfterSave(aId);
        m_logic.StoreOptions();
    });

    bbtnSave = new QPushButton(u"保存"_s, this);
    bbtnSave->setObjectName(u"bbtnSave"_s);
    // Push buttons in a dialog are auto-default in Qt; switching that off keeps Enter in a text
    // field from pressing Save.
    bbtnSave->setAutoDefault(false);
    btnCancel = new QPushButton(u"取消"_s, this);
    btnCancel->setObjectName(u"btnCancel"_s);
    btnCancel->setAutoDefault(false);
    pnlAWoke = RecordSavedTip(this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(afterBox);
    buttons->addWidget(pnlAWoke);
    buttons->addStretch(1);
    buttons->addWidget(bbtnSave);
    buttons->addWidget(btnCancel);

    auto* root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addLayout(lists, 1);
    root->addLayout(buttons);

    guardedConnect(btnAdd, &QPushButton::clicked, this, &TGoodsSchemeEditForm::btnAddClick);
    guardedConnect(btnRemove, &QPushButton::clicked, this, &TGoodsSchemeEditForm::btnRemoveClick);
    // The clicked cell is ignored because a double click has already made its row current, and
    // btnAddClick reads the current row.
    guardedConnect(grdPick, &QTableWidget::cellDoubleClicked, this,
                   [this](int, int) { btnAddClick(); });
    guardedConnect(grdChosen, &QTableWidget::cellDoubleClicked, this,
                   [this](int, int) { btnRemoveClick(); });
    guardedConnect(bbtnSave, &QPushButton::clicked, this, [this] { btnSaveClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    showPick();
    edtName->setFocus();
    resize(1000, 620);
}

TGoodsSchemeEditForm::~TGoodsSchemeEditForm() = default;

// Pick is shown as it stands: items the scheme already holds leave the pick list only when
// FilterData is called afterwards.
void TGoodsSchemeEditForm::LoadDataSource(const QString& aSchemeID)
{
    m_logic.LoadDataSource(aSchemeID);
    showScheme();
    showChosen();
    showPick();
}

void TGoodsSchemeEditForm::FilterData()
{
    m_logic.FilterData();
    showPick();
}

// Without a scheme row the fields keep what they show. Otherwise the text typed so far is
// overwritten, so this runs after a load or a successful save, not after a refused one.
void TGoodsSchemeEditForm::showScheme()
{
    TClientDataSet& s = m_logic.cdsScheme;
    if (s.IsEmpty())
        return;
    s.First();
    edtName->setText(s.FieldByName(u"F_NAME"_s)->AsString());
    edtPriority->setText(QString::number(s.FieldByName(u"F_PRIORITY"_s)->AsInteger()));
    const QString shop = s.FieldByName(u"F_SHOPID"_s)->AsString();
    int at = cbShop->findData(shop);
    // A scheme may name a shop that is not in ShopList. Its id is added as an entry of its own,
    // because with no entry selected the next save would write an empty shop.
    if (at < 0) {
        cbShop->addItem(shop, shop);
        at = cbShop->count() - 1;
    }
    cbShop->setCurrentIndex(at);
    edtRemark->setText(s.FieldByName(u"F_REMARK"_s)->AsString());
    edtValue->setText(s.FieldByName(u"F_VALUE"_s)->AsCurrency().toString(2));
    TField* made = s.FieldByName(u"F_DATETIME"_s);
    lblTime->setText(made->IsNull()
                         ? QString()
                         : made->AsDateTime().toDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s));
}

// Without right 175 the price column shows "***" in place of the amount. Column 0 shows showID, or
// the id when showID is empty, and keeps the id as its key either way.
void TGoodsSchemeEditForm::showPick()
{
    const bool prices = HasRight(175);
    grdPick->setRowCount(int(m_logic.Pick.size()));
    for (int r = 0; r < m_logic.Pick.size(); ++r) {
        const GoodsScheme::TItem& i = m_logic.Pick.at(r);
        schemeEditCell(grdPick, r, 0, i.showID.isEmpty() ? i.id : i.showID, i.id);
        schemeEditCell(grdPick, r, 1, i.name);
        schemeEditCell(grdPick, r, 2, prices ? i.price.toString(2) : u"***"_s);
        schemeEditCell(grdPick, r, 3, i.type);
        schemeEditCell(grdPick, r, 4, i.type1);
        schemeEditCell(grdPick, r, 5, i.shop);
    }
    // A current row that survives the refill is kept; the first row is chosen only when there is
    // none.
    if (grdPick->rowCount() > 0 && grdPick->currentRow() < 0)
        grdPick->setCurrentCell(0, 0);
}

// Rows follow the order of the detail dataset. An item that is no longer in OnSale shows its id in
// both columns, since NameOf falls back to the id.
void TGoodsSchemeEditForm::showChosen()
{
    const QStringList chosen = m_logic.Chosen();
    grdChosen->setRowCount(int(chosen.size()));
    for (int r = 0; r < chosen.size(); ++r) {
        QString show = chosen.at(r);
        for (const GoodsScheme::TItem& i : std::as_const(m_logic.OnSale))
            if (i.id == chosen.at(r) && !i.showID.isEmpty())
                show = i.showID;
        schemeEditCell(grdChosen, r, 0, show, chosen.at(r));
        schemeEditCell(grdChosen, r, 1, m_logic.NameOf(chosen.at(r)));
    }
}

void TGoodsSchemeEditForm::btnAddClick()
{
    // Read before the redraw, because the added item leaves the pick list. With row 4 of 5 rows
    // added, 4 rows remain and min(4, 3) selects row 3; with row 2 added, row 2 stays current and
    // holds the following item.
    const int row = grdPick->currentRow();
    if (m_logic.AddItem(schemeEditKey(grdPick))) {
        showChosen();
        showPick();
        if (grdPick->rowCount() > 0)
            grdPick->setCurrentCell(std::min(row, grdPick->rowCount() - 1), 0);
    }
}

// FilterData rebuilds the pick list from OnSale, so a removed item returns to its old place there
// and not to the end.
void TGoodsSchemeEditForm::btnRemoveClick()
{
    if (m_logic.RemoveItem(schemeEditKey(grdChosen))) {
        showChosen();
        showPick();
    }
}

// Returns true once the scheme is saved. When TakePanel or Save refuses, the widgets are not
// refreshed, so the user's input stays for correction.
bool TGoodsSchemeEditForm::btnSaveClick()
{
    if (!m_logic.TakePanel(edtName->text(), edtPriority->text(), cbShop->currentData().toString(),
                           edtRemark->text(), edtValue->text()))
        return false;
    if (!m_logic.Save())
        return false;
    FlashSavedTip(pnlAWoke, QColor(Qt::red), 1000);
    if (m_logic.ShouldClose()) {
        accept();
        return true;
    }
    // Save has reloaded the datasets by now, with the saved scheme or with a blank new one
    // depending on the choice after saving, so everything is drawn again.
    showScheme();
    showChosen();
    showPick();
    edtName->setFocus();
    return true;
}

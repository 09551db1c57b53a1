/*
 * Builds the batch window in which goods are put into three sequences, previewed as schemes and
 * saved in one go. The window holds no scheme data of its own: clicks change m_logic, and
 * showSequences and showPreview then rebuild the lists and the tree from it. Preview fills the
 * logic's scheme and detail datasets from the top boxes and the sequences, and save works on the
 * logic alone without reading the boxes again. Hidden item ids in the widgets' user data link a
 * selected row back to the logic.
 */
#include "GoodsSchemeMultiAddFrm.h"

#include "AppInfo.h"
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
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The preview shows at most this many schemes; the rest are counted in the footer and all
// are saved. A tree of thousands of rows would only slow the window down.
constexpr int kMultiAddShown = 500;

// Auto-default is switched off because a push button in a QDialog has it on by default, and Enter
// in one of the line edits would then click a button.
QPushButton* multiAddButton(QWidget* aParent, const QString& aName, const QString& aText)
{
    auto* b = new QPushButton(aText, aParent);
    b->setObjectName(aName);
    b->setAutoDefault(false);
    return b;
}

} // namespace

// ShopList and OnSale are read while the widgets are built, before LoadOptions and Start run, so
// both must be filled by the time m_logic is constructed. The grid and the shop box are not
// refilled later.
TGoodsSchemeMultiAddForm::TGoodsSchemeMultiAddForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"GoodsSchemeMultiAddForm"_s);
    setWindowTitle(u"组合方案批量生成"_s);

    edtName = new QLineEdit(u"批量方案"_s, this);
    edtName->setObjectName(u"edtName"_s);
    edtName->setMaxLength(50);
    edtValue = new QLineEdit(u"100"_s, this);
    edtValue->setObjectName(u"edtValue"_s);
    edtPriority = new QLineEdit(u"0"_s, this);
    edtPriority->setObjectName(u"edtPriority"_s);
    edtRemark = new QLineEdit(this);
    edtRemark->setObjectName(u"edtRemark"_s);
    edtRemark->setMaxLength(250);
    cbShop = new QComboBox(this);
    cbShop->setObjectName(u"cbShop"_s);
    cbShop->setEditable(true);
    // The id is both text and data, since btnPreviewClick passes on the current text; showing the
    // name here would send the name as the shop. The box is editable, so an id outside the list
    // can be typed or preset too.
    for (const auto& [id, name] : std::as_const(m_logic.ShopList))
        cbShop->addItem(id, id);
    cbShop->setCurrentText(gShopID);

    auto* top = new QGridLayout;
    top->addWidget(new QLabel(u"组合方案名称"_s, this), 0, 0, Qt::AlignRight);
    top->addWidget(edtName, 0, 1);
    top->addWidget(new QLabel(u"优惠"_s, this), 0, 2, Qt::AlignRight);
    top->addWidget(edtValue, 0, 3);
    top->addWidget(new QLabel(u"方案优先级"_s, this), 0, 4, Qt::AlignRight);
    top->addWidget(edtPriority, 0, 5);
    top->addWidget(new QLabel(u"分店"_s, this), 0, 6, Qt::AlignRight);
    top->addWidget(cbShop, 0, 7);
    top->addWidget(new QLabel(u"备注"_s, this), 0, 8, Qt::AlignRight);
    top->addWidget(edtRemark, 0, 9);
    top->setColumnStretch(1, 2);
    top->setColumnStretch(9, 2);

    auto* pickBox = new QGroupBox(u"可选项目"_s, this);
    grdPick = new QTableWidget(0, 3, pickBox);
    grdPick->setObjectName(u"grdPick"_s);
    grdPick->setHorizontalHeaderLabels({u"编号"_s, u"名称"_s, u"价格"_s});
    grdPick->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdPick->setSelectionMode(QAbstractItemView::SingleSelection);
    grdPick->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdPick->verticalHeader()->hide();
    grdPick->horizontalHeader()->setStretchLastSection(true);
    grdPick->setColumnWidth(1, 150);
    // Without this right the price column shows "***" in each row; the other columns stay the
    // same.
    const bool prices = HasRight(175);
    grdPick->setRowCount(int(m_logic.OnSale.size()));
    for (int r = 0; r < m_logic.OnSale.size(); ++r) {
        const GoodsScheme::TItem& i = m_logic.OnSale.at(r);
        auto* id = new QTableWidgetItem(i.showID.isEmpty() ? i.id : i.showID);
        // The visible number may be showID, so the real id travels in the user data.
        // btnToSequenceClick reads it from column 0, which ties the two places together.
        id->setData(Qt::UserRole, i.id);
        grdPick->setItem(r, 0, id);
        grdPick->setItem(r, 1, new QTableWidgetItem(i.name));
        grdPick->setItem(r, 2, new QTableWidgetItem(prices ? i.price.toString(2) : u"***"_s));
    }
    // A current row from the start lets "=>" work without a click in the grid first. An empty grid
    // keeps current row -1, which the click handler ignores.
    if (grdPick->rowCount() > 0)
        grdPick->setCurrentCell(0, 0);
    (new QVBoxLayout(pickBox))->addWidget(grdPick);

    auto* lists = new QHBoxLayout;
    lists->addWidget(pickBox, 3);
    const QString letters = u"ABC"_s;
    // Index s stands for the same sequence in the buttons, the lists and sequence(): 0 is A, 1 is
    // B, 2 is C. The lambdas capture s by value because they run long after the loop has ended.
    for (int s = 0; s < 3; ++s) {
        btnTo[s] = multiAddButton(this, u"btnTo"_s + letters.at(s), u"=>"_s);
        btnFrom[s] = multiAddButton(this, u"btnFrom"_s + letters.at(s), u"<="_s);
        auto* moves = new QVBoxLayout;
        moves->addStretch(1);
        moves->addWidget(btnTo[s]);
        moves->addWidget(btnFrom[s]);
        moves->addStretch(1);
        auto* box = new QGroupBox(u"序列"_s + letters.at(s), this);
        lstSequence[s] = new QListWidget(box);
        lstSequence[s]->setObjectName(u"lstSequence"_s + letters.at(s));
        (new QVBoxLayout(box))->addWidget(lstSequence[s]);
        lists->addLayout(moves);
        lists->addWidget(box, 2);
        guardedConnect(btnTo[s], &QPushButton::clicked, this, [this, s] { btnToSequenceClick(s); });
        guardedConnect(btnFrom[s], &QPushButton::clicked, this,
                       [this, s] { btnFromSequenceClick(s); });
    }

    tvPreview = new QTreeWidget(this);
    tvPreview->setObjectName(u"tvPreview"_s);
    tvPreview->setHeaderLabels(
        {u"编号"_s, u"名称"_s, u"优惠"_s, u"优先级"_s, u"店号"_s, u"时间"_s, u"备注"_s});
    tvPreview->setColumnWidth(0, 120);
    tvPreview->setColumnWidth(1, 180);
    tvPreview->setColumnWidth(5, 160);
    tvPreview->setUniformRowHeights(true);
    lblCount = new QLabel(u"数量:0"_s, this);
    lblCount->setObjectName(u"lblCount"_s);
    lblDetailCount = new QLabel(u"数量:0"_s, this);
    lblDetailCount->setObjectName(u"lblDetailCount"_s);
    auto* counts = new QHBoxLayout;
    counts->addWidget(new QLabel(u"方案"_s, this));
    counts->addWidget(lblCount);
    counts->addSpacing(24);
    counts->addWidget(new QLabel(u"项目"_s, this));
    counts->addWidget(lblDetailCount);
    counts->addStretch(1);

    btnPreview = multiAddButton(this, u"btnPreview"_s, u"预览"_s);
    auto* afterBox = new QGroupBox(u"保存后"_s, this);
    rbContinue = new QRadioButton(u"继续新增"_s, afterBox);
    rbClose = new QRadioButton(u"关闭界面"_s, afterBox);
    auto* after = new QButtonGroup(this);
    // The button ids are the TAfterSave values, cast in both directions below, so a change to the
    // enum must be made here as well.
    after->addButton(rbContinue, 0);
    after->addButton(rbClose, 1);
    auto* afterLayout = new QHBoxLayout(afterBox);
    afterLayout->addWidget(rbContinue);
    afterLayout->addWidget(rbClose);
    // Must come before the next line, which checks the button for the loaded choice. Storing hangs
    // on idClicked, so only a user's click writes the option back, not this preset.
    m_logic.LoadOptions();
    after->button(int(m_logic.AfterSave))->setChecked(true);
    connect(after, &QButtonGroup::idClicked, this, [this](int aId) {
        m_logic.AfterSave = TGoodsSchemeMultiAddLogic::TAfterSave(aId);
        m_logic.StoreOptions();
    });
    bbtnSave = multiAddButton(this, u"bbtnSave"_s, u"保存"_s);
    btnCancel = multiAddButton(this, u"btnCancel"_s, u"取消"_s);
    pnlAWoke = RecordSavedTip(this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnPreview);
    buttons->addWidget(afterBox);
    buttons->addWidget(pnlAWoke);
    buttons->addStretch(1);
    buttons->addWidget(bbtnSave);
    buttons->addWidget(btnCancel);

    auto* root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addLayout(lists, 3);
    root->addWidget(tvPreview, 2);
    root->addLayout(counts);
    root->addLayout(buttons);

    guardedConnect(btnPreview, &QPushButton::clicked, this, [this] { btnPreviewClick(); });
    guardedConnect(bbtnSave, &QPushButton::clicked, this, [this] { btnSaveClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    m_logic.Start();
    showSequences();
    showPreview();
    grdPick->setFocus();
    resize(1200, 700);
}

TGoodsSchemeMultiAddForm::~TGoodsSchemeMultiAddForm() = default;

// Returns a reference into the logic, so callers edit the real list. Any index other than 0 or 1
// yields C.
QStringList& TGoodsSchemeMultiAddForm::sequence(int aSequence)
{
    return aSequence == 0 ? m_logic.A : aSequence == 1 ? m_logic.B : m_logic.C;
}

// Rebuilds all three lists, which deletes the old items and loses their current row; pointers to
// items must not be used after this call.
void TGoodsSchemeMultiAddForm::showSequences()
{
    for (int s = 0; s < 3; ++s) {
        lstSequence[s]->clear();
        for (const QString& id : std::as_const(sequence(s))) {
            auto* row = new QListWidgetItem(m_logic.NameOf(id), lstSequence[s]);
            row->setData(Qt::UserRole, id);
        }
    }
}

// Works in two passes: schemes become top rows remembered by F_ID, then each detail is hung under
// its scheme's row. Both datasets' cursors are moved.
void TGoodsSchemeMultiAddForm::showPreview()
{
    tvPreview->clear();
    TClientDataSet& schemes = m_logic.cdsScheme;
    TClientDataSet& details = m_logic.cdsDetail;
    QHash<QString, QTreeWidgetItem*> rows;
    int shown = 0;
    for (schemes.First(); !schemes.Eof() && shown < kMultiAddShown; schemes.Next(), ++shown) {
        auto* row = new QTreeWidgetItem(tvPreview);
        const QString id = schemes.FieldByName(u"F_ID"_s)->AsString();
        row->setText(0, id);
        row->setText(1, schemes.FieldByName(u"F_NAME"_s)->AsString());
        row->setText(2, schemes.FieldByName(u"F_VALUE"_s)->AsCurrency().toString(2));
        row->setText(3, QString::number(schemes.FieldByName(u"F_PRIORITY"_s)->AsInteger()));
        row->setText(4, schemes.FieldByName(u"F_SHOPID"_s)->AsString());
        row->setText(5, schemes.FieldByName(u"F_DATETIME"_s)
                            ->AsDateTime()
                            .toDateTime()
                            .toString(u"yyyy-MM-dd HH:mm:ss"_s));
        row->setText(6, schemes.FieldByName(u"F_REMARK"_s)->AsString());
        rows.insert(id, row);
    }
    for (details.First(); !details.Eof(); details.Next()) {
        QTreeWidgetItem* row = rows.value(details.FieldByName(u"F_SCHEMEID"_s)->AsString());
        // Details of schemes beyond the display limit find no row and are skipped.
        if (!row)
            continue;
        auto* child = new QTreeWidgetItem(row);
        const QString goods = details.FieldByName(u"F_GOODSID"_s)->AsString();
        // All three texts go into one arg call, so a "%1" inside a goods name is not taken for a
        // placeholder, as it could be with chained calls.
        child->setText(
            0, u"编号 %1    项目编号 %2    项目名称 %3"_s.arg(
                   details.FieldByName(u"F_AUTOID"_s)->AsString(), goods, m_logic.NameOf(goods)));
        child->setFirstColumnSpanned(true);
    }
    // Counts come from the datasets, not the tree: with 600 schemes the tree has 500 top rows and
    // the label reads 600.
    lblCount->setText(u"数量:"_s + QString::number(schemes.RecordCount()));
    lblDetailCount->setText(u"数量:"_s + QString::number(details.RecordCount()));
}

// Does nothing without a current row; the lists are redrawn only when AddToSequence reports a
// change.
void TGoodsSchemeMultiAddForm::btnToSequenceClick(int aSequence)
{
    const int row = grdPick->currentRow();
    const QTableWidgetItem* cell = row >= 0 ? grdPick->item(row, 0) : nullptr;
    if (!cell ||
        !SchemeBatch::AddToSequence(sequence(aSequence), cell->data(Qt::UserRole).toString()))
        return;
    showSequences();
}

void TGoodsSchemeMultiAddForm::btnFromSequenceClick(int aSequence)
{
    const QListWidgetItem* row = lstSequence[aSequence]->currentItem();
    if (!row)
        return;
    // Removes by id rather than by row position, and reads the id before showSequences deletes the
    // item it comes from.
    sequence(aSequence).removeAll(row->data(Qt::UserRole).toString());
    showSequences();
}

// The tree is redrawn even when the preview is refused, so it matches what the datasets then hold.
// The result tells whether a preview was made.
bool TGoodsSchemeMultiAddForm::btnPreviewClick()
{
    const bool made = m_logic.Preview(
        TGoodsSchemeMultiAddLogic::Settings(edtName->text(), edtValue->text(), edtPriority->text(),
                                            edtRemark->text(), cbShop->currentText()));
    showPreview();
    return made;
}

// A failed save returns early and leaves the window and its entries as they are. When continuing,
// lists and tree are redrawn from the logic, while the top boxes keep their text for the next
// batch.
bool TGoodsSchemeMultiAddForm::btnSaveClick()
{
    if (!m_logic.Save())
        return false;
    FlashSavedTip(pnlAWoke, QColor(Qt::red), 1000);
    if (m_logic.AfterSave == TGoodsSchemeMultiAddLogic::TAfterSave::Close) {
        accept();
        return true;
    }
    showSequences();
    showPreview();
    grdPick->setFocus();
    return true;
}

/*
 * Edits one package's header fields above a grid of its item rows. The header controls are bound
 * to the record, the grid shows the logic's cdsGoodsPacketDetail, and the combo is a copied list
 * of cdsGoods. Adding and deleting go through the logic, after which the grid model is refreshed
 * to show the result. Because the combo is a copy, fillPicker has to run whenever cdsGoods is
 * filled anew.
 */
#include "GoodsPacketEditFrm.h"

#include "GuardedConnect.h"
#include "MessageBox.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TGoodsPacketEditForm::TGoodsPacketEditForm(QWidget* parent)
    : TRecordEditForm(parent, std::make_unique<TGoodsPacketEditLogic>(),
                      {.name = u"GoodsPacketEditForm"_s,
                       .caption = u"项目套餐编辑"_s,
                       .fieldColumns = 3,
                       .saveAndAdd = false,
                       .fixedSize = {}})
{
    TGoodsPacketEditLogic& logic = Logic();
    TRecordFields* f = Fields();
    dbeName = f->AddEdit(u"套餐名称"_s, u"dbeName"_s, u"F_NAME"_s, 50);
    dbcbbShopID = f->AddLookup(u"套餐店号"_s, u"dbcbbShopID"_s, u"F_SHOPID"_s, logic.cdsShop);
    dbchIsDisable = f->AddCheck(u"此套餐停用"_s, u"dbchIsDisable"_s, u"F_ISDISABLE"_s);

    auto* body = new QWidget(this);
    cbGoods = new QComboBox(body);
    cbGoods->setObjectName(u"cbGoods"_s);
    cbGoods->setMinimumWidth(320);
    btnAddGoods = new QPushButton(u"添加项目"_s, body);
    btnAddGoods->setObjectName(u"btnAddGoods"_s);
    // In a dialog, Enter may press an auto-default button; switched off here so that Enter while
    // typing does not add or delete an item.
    btnAddGoods->setAutoDefault(false);
    btnDeleteGoods = new QPushButton(u"删除项目"_s, body);
    btnDeleteGoods->setObjectName(u"btnDeleteGoods"_s);
    btnDeleteGoods->setAutoDefault(false);
    cxgrdDetail = new TDataSetGrid(&logic.cdsGoodsPacketDetail, body);
    cxgrdDetail->setObjectName(u"cxgrdDetail"_s);
    cxgrdDetail->model()->setColumns({{u"F_GOODSNAME"_s, u"消费项目名称"_s},
                                      {u"F_GOODSPRICE"_s, u"项目单价"_s},
                                      {u"F_PREFERENTIAL"_s, u"优惠金额"_s, {}, false, true}});
    cxgrdDetail->model()->setFooters({{u"F_GOODSNAME"_s, TGridFooter::Count, u"合计:0"_s}});
    cxgrdDetail->updateStrips();
    cxgrdDetail->view()->setEditTriggers(QAbstractItemView::AllEditTriggers);
    auto* pick = new QHBoxLayout;
    pick->addWidget(cbGoods, 1);
    pick->addWidget(btnAddGoods);
    pick->addWidget(btnDeleteGoods);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(pick);
    layout->addWidget(cxgrdDetail, 1);
    AddBody(body);

    guardedConnect(btnAddGoods, &QPushButton::clicked, this, [this] {
        // AddGoods refuses an empty choice, an item missing from the pick list and one already in
        // the package; the grid is then left as it is.
        if (Logic().AddGoods(cbGoods->currentData().toString())) {
            cxgrdDetail->model()->refresh();
            cxgrdDetail->view()->resizeColumnsToContents();
        }
    });
    guardedConnect(btnDeleteGoods, &QPushButton::clicked, this, [this] {
        // DeleteCurrentGoods works on the dataset's current row, so the dataset is first moved to
        // the row marked in the grid.
        cxgrdDetail->gotoCurrentRow();
        Logic().DeleteCurrentGoods();
        cxgrdDetail->model()->refresh();
    });
    // Another shop offers its own items.
    guardedConnect(dbcbbShopID, &QComboBox::activated, this, [this](int aIndex) {
        // The signal activated comes from the user's choice and not from setting the index in
        // code, so showing a record does not run this. Item rows already in the package stay.
        Logic().FillGoods(dbcbbShopID->itemData(aIndex).toString());
        fillPicker();
    });
    resize(820, 560);
}

TGoodsPacketEditForm::~TGoodsPacketEditForm() = default;

// Copies cdsGoods into the combo through a clone, which keeps the logic's own cursor in place. An
// item with show number 12 and name Tea reads "12  Tea  " followed by its price; without an
// F_ShowID column the text starts at the name. The item data is F_ID, which the add button hands
// to AddGoods.
void TGoodsPacketEditForm::fillPicker()
{
    cbGoods->clear();
    TClientDataSet walk;
    walk.CloneCursor(&Logic().cdsGoods, true);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        const TField* show = walk.FindField(u"F_ShowID"_s);
        cbGoods->addItem((show ? show->AsString() + u"  "_s : QString()) +
                             walk.FieldByName(u"F_NAME"_s)->AsString() + u"  "_s +
                             walk.FieldByName(u"F_PRICE"_s)->AsCurrency().toString(2),
                         walk.FieldByName(u"F_ID"_s)->AsString());
    }
}

void TGoodsPacketEditForm::RecordShown()
{
    fillPicker();
    cxgrdDetail->model()->refresh();
    cxgrdDetail->view()->resizeColumnsToContents();
}

QWidget* TGoodsPacketEditForm::ShownFocus() const
{
    return dbeName;
}

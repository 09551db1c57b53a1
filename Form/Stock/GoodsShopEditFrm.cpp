/*
 * Edits which shops use which item in two grids laid directly over the logic's datasets cdsGoods
 * and cdsCheck. A row change on the left reaches goodsScrolled, which has the logic commit the old
 * item's checks and show the new item's. As the logic rewrites the rows behind the grids, each
 * such call is followed by a refresh of the model concerned.
 */
#include "GoodsShopEditFrm.h"

#include "GuardedConnect.h"
#include "MessageBox.h"
#include "Rights.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TGoodsShopEditForm::TGoodsShopEditForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"GoodsShopEditForm"_s);
    setWindowTitle(u"项目分店设置"_s);
    grdGoods = new TDataSetGrid(&m_logic.cdsGoods, this);
    grdGoods->setObjectName(u"grdGoods"_s);
    grdGoods->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdGoods->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdGoods->model()->setColumns({{u"F_ShowID"_s, u"项目编号"_s},
                                   {u"F_NAME"_s, u"名称"_s},
                                   {u"F_PRICE"_s, u"单价"_s},
                                   {u"F_ID"_s, u"系统编号"_s}});
    grdShop = new TDataSetGrid(&m_logic.cdsCheck, this);
    grdShop->setObjectName(u"grdShop"_s);
    grdShop->model()->setColumns(
        {{u"F_SHOPID"_s, u"分店号"_s}, {u"F_ISCHECK"_s, u"使用"_s, {}, true, true}});
    btnSave = new QPushButton(u"保 存"_s, this);
    btnRefresh = new QPushButton(u"刷 新"_s, this);
    btnReturn = new QPushButton(u"返 回"_s, this);
    auto* grids = new QHBoxLayout;
    grids->addWidget(grdGoods, 3);
    grids->addWidget(grdShop, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {btnSave, btnRefresh, btnReturn})
        buttons->addWidget(b);
    auto* root = new QVBoxLayout(this);
    root->addLayout(grids, 1);
    root->addLayout(buttons);
    resize(1000, 620);
    guardedConnect(btnSave, &QPushButton::clicked, this, [this] { btnSaveClick(); });
    guardedConnect(btnRefresh, &QPushButton::clicked, this, &TGoodsShopEditForm::btnRefreshClick);
    connect(btnReturn, &QPushButton::clicked, this, &QWidget::close);
    // The first load runs before the row signal is connected. Load has already shown the first
    // item's checks, so selecting row 0 needs no handler here.
    runGuarded(u"TGoodsShopEditForm.FormCreate"_s, [this] { btnRefreshClick(); });
    guardedConnect(grdGoods->view()->selectionModel(), &QItemSelectionModel::currentRowChanged,
                   this, [this] { goodsScrolled(); });
}

TGoodsShopEditForm::~TGoodsShopEditForm() = default;

void TGoodsShopEditForm::btnRefreshClick()
{
    m_logic.Load();
    grdGoods->model()->refresh();
    grdShop->model()->refresh();
    // On a later refresh this may fire goodsScrolled, which stops there if Load has already shown
    // that item.
    if (grdGoods->model()->rowCount() > 0)
        grdGoods->view()->setCurrentIndex(grdGoods->model()->index(0, 0));
}

void TGoodsShopEditForm::goodsScrolled()
{
    if (!grdGoods->gotoCurrentRow())
        return;
    const QString id = m_logic.cdsGoods.FieldByName(u"F_ID")->AsString();
    // ShownGoods is kept trimmed, so the id is trimmed for the comparison. An equal id means the
    // checks on screen already belong to this item.
    if (id.trimmed() == m_logic.ShownGoods())
        return;
    m_logic.ShowGoods(id);
    grdShop->model()->refresh();
}

bool TGoodsShopEditForm::btnSaveClick()
{
    // The cursor moves on to the next item, committing the checks of this one.
    const QModelIndex at = grdGoods->view()->currentIndex();
    // With 5 items, row 2 moves on to row 3, while row 4 stays because 4 + 1 is not below 5; Save
    // then commits the checks of that last item itself.
    if (at.isValid() && at.row() + 1 < grdGoods->model()->rowCount())
        grdGoods->view()->setCurrentIndex(grdGoods->model()->index(at.row() + 1, 0));
    QString message;
    const auto saved = m_logic.Save(message);
    grdShop->model()->refresh();
    // No changes means no message; a refusal and a success both show the logic's text.
    if (saved == TGoodsShopLogic::TSaved::Nothing)
        return false;
    MsgBox(message, MB::ICONINFORMATION);
    return saved == TGoodsShopLogic::TSaved::Saved;
}

bool OpenGoodsShops(QWidget* aParent)
{
    if (!CheckRightShowMessage(293))
        return false;
    runGuarded(u"OpenGoodsShops"_s, [aParent] {
        TGoodsShopEditForm form(aParent);
        form.exec();
    });
    // True says that the right was there, not that anything was saved.
    return true;
}

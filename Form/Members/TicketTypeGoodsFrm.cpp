/*
 * Lets the user pick the items a coupon type may be used on by moving them between two grids. The
 * constructor loads the items for sale and fills the type box; SetTicketTypeID must follow, since
 * it loads the chosen items and fills the candidates for the first time. The chosen rows in
 * m_logic are the real state: each move changes them and then rebuilds cdsCandidates from the
 * rest. Nothing is sent before the save, which goes to the type selected in the box at that
 * moment.
 */
#include "TicketTypeGoodsFrm.h"

#include "CardTypeWindowParts.h"
#include "ControlRoutines.h"
#include "MessageBox.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TTicketTypeGoodsForm::TTicketTypeGoodsForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"TicketTypeGoodsForm"_s);
    setWindowTitle(u"消费券项目编辑"_s);
    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    cbbTicketType = new QComboBox(this);
    top->addWidget(new QLabel(u"消费券类型"_s, this));
    top->addWidget(cbbTicketType, 1);
    root->addLayout(top);

    auto* lists = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(u"备选项目"_s, this));
    grdCandidates = new TDataSetGrid(&cdsCandidates, this);
    // MoveToChosen takes the item's id from column 0 of the current row, so F_ID has to stay the
    // first column.
    grdCandidates->model()->setColumns({{u"F_ID"_s, u"系统编号"_s},
                                        {u"F_ShowID"_s, u"编号"_s},
                                        {u"F_NAME"_s, u"名称"_s},
                                        {u"F_PRICE"_s, u"项目单价"_s}});
    left->addWidget(grdCandidates);
    lists->addLayout(left, 1);
    auto* moves = new QVBoxLayout;
    moves->addStretch();
    // The number beside a caption encodes the move: 0 and 1 go to the chosen items, 2 and 3 go
    // back, and 1 and 3 move all. So ">>" carries 1 and ends in MoveToChosen(true).
    for (const auto& [caption, action] : {std::pair{u">"_s, 0}, std::pair{u">>"_s, 1},
                                          std::pair{u"<"_s, 2}, std::pair{u"<<"_s, 3}}) {
        auto* b = new QPushButton(caption, this);
        connect(b, &QPushButton::clicked, this, [this, a = action] {
            if (a < 2)
                MoveToChosen(a == 1);
            else
                MoveBack(a == 3);
        });
        moves->addWidget(b);
    }
    moves->addStretch();
    lists->addLayout(moves);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(u"已选项目"_s, this));
    grdChosen = new TDataSetGrid(&m_logic.cdsTicketTypeGoods, this);
    // MoveBack reads column 0 too. Here the item's id is F_GOODSID, while F_ID is the key of the
    // binding row itself.
    grdChosen->model()->setColumns({{u"F_GOODSID"_s, u"系统编号"_s}, {u"F_ID"_s, u"序号"_s}});
    right->addWidget(grdChosen);
    lists->addLayout(right, 1);
    root->addLayout(lists, 1);
    connect(grdCandidates->view(), &QAbstractItemView::doubleClicked, this,
            [this] { MoveToChosen(false); });
    connect(grdChosen->view(), &QAbstractItemView::doubleClicked, this,
            [this] { MoveBack(false); });

    const auto line = CardTypeWindowParts::AddSaveLine(this, root);
    pnlSaved = line.Saved;
    bbtnSave = line.Save;
    connect(bbtnSave, &QPushButton::clicked, this, [this] { bbtnSaveClick(); });
    resize(900, 560);

    m_logic.LoadGoods();
    m_logic.LoadTypes();
    cbbTicketType->addItem(QString(), QString());
    TClientDataSet& types = m_logic.cdsTicketType;
    for (types.First(); !types.Eof(); types.Next()) {
        // With a shop set, types of other shops are left out; an empty ShopID lists them all.
        if (!m_logic.ShopID.isEmpty() &&
            types.FieldByName(u"F_SHOPID")->AsString() != m_logic.ShopID)
            continue;
        const QString id = types.FieldByName(u"F_ID")->AsString();
        cbbTicketType->addItem(id + u' ' + types.FieldByName(u"F_NAME")->AsString(), id);
    }
}

void TTicketTypeGoodsForm::SetTicketTypeID(const QString& aID)
{
    m_openedWith = aID;
    m_logic.LoadTypeGoods(aID);
    const int at = cbbTicketType->findData(aID);
    // A code that is not in the box, such as a new type not stored yet or one of another shop,
    // selects the empty entry. Saving then answers NoType until a type is picked.
    cbbTicketType->setCurrentIndex(at < 0 ? 0 : at);
    fillCandidates();
    grdChosen->model()->refresh();
}

// The items for sale not chosen yet.
void TTicketTypeGoodsForm::fillCandidates()
{
    // Starts from the full list again, so an item just taken back from the chosen ones reappears.
    cdsCandidates.SetData(m_logic.cdsGoods.Data());
    // The inner function gathers the chosen ids before the first candidate is deleted. With items
    // 1, 2 and 3 for sale and 2 chosen, 1 and 3 remain; a chosen item that is no longer for sale
    // is not found and is passed over.
    for (TClientDataSet& chosen = m_logic.cdsTicketTypeGoods; const auto& id : [&] {
             QStringList ids;
             for (chosen.First(); !chosen.Eof(); chosen.Next())
                 ids << chosen.FieldByName(u"F_GOODSID")->AsString();
             return ids;
         }())
        if (cdsCandidates.Locate(u"F_ID"_s, OleVariant(id)))
            cdsCandidates.Delete();
    // The deletions only shape the list and are never sent, so they are merged away instead of
    // staying in the change log.
    cdsCandidates.MergeChangeLog();
    grdCandidates->model()->refresh();
}

void TTicketTypeGoodsForm::MoveToChosen(bool aAll)
{
    QStringList ids;
    if (aAll)
        for (cdsCandidates.First(); !cdsCandidates.Eof(); cdsCandidates.Next())
            ids << cdsCandidates.FieldByName(u"F_ID")->AsString();
    else if (const QString id = CardTypeWindowParts::CurrentCell(grdCandidates, 0); !id.isEmpty())
        ids << id;
    for (const QString& id : std::as_const(ids))
        m_logic.AddGoods(id);
    fillCandidates();
    grdChosen->model()->refresh();
}

void TTicketTypeGoodsForm::MoveBack(bool aAll)
{
    // The ids are collected first because RemoveGoods deletes from this same dataset; deleting
    // during the walk would shift the cursor and pass over rows.
    QStringList ids;
    TClientDataSet& chosen = m_logic.cdsTicketTypeGoods;
    if (aAll)
        for (chosen.First(); !chosen.Eof(); chosen.Next())
            ids << chosen.FieldByName(u"F_GOODSID")->AsString();
    else if (const QString id = CardTypeWindowParts::CurrentCell(grdChosen, 0); !id.isEmpty())
        ids << id;
    for (const QString& id : std::as_const(ids))
        m_logic.RemoveGoods(id);
    fillCandidates();
    grdChosen->model()->refresh();
}

TTicketTypeLogic::GoodsStep TTicketTypeGoodsForm::bbtnSaveClick()
{
    QString message;
    const auto step = m_logic.SaveTypeGoods(cbbTicketType->currentData().toString(), message);
    switch (step) {
    case TTicketTypeLogic::GoodsStep::NoType:
        MsgBox(u"消费券类型不能为空！"_s, MB::ICONERROR);
        cbbTicketType->setFocus();
        break;
    case TTicketTypeLogic::GoodsStep::Refused:
        MsgBox(u"保存信息时有错误产生，请检查！"_s + message, MB::ICONERROR);
        break;
    case TTicketTypeLogic::GoodsStep::Saved:
        FlashSavedTip(pnlSaved, Qt::red, 1000);
        // Saving works on the keys of new rows, which this grid shows in its second column, so it
        // is redrawn.
        grdChosen->model()->refresh();
        if (m_openedWith.isEmpty())
            cbbTicketType->setFocus();
        break;
    case TTicketTypeLogic::GoodsStep::Unchanged:
        break;
    }
    return step;
}

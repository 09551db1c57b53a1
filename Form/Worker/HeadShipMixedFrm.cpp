/*
 * Two windows over the mixed-rule logic: a list of one shop's rules and an editor for one item's
 * rule. The list window loads its rows through the logic, then has the grid model repaint from the
 * same dataset. Adding and editing both pass through edit(), which opens the editor and loads the
 * list again when it closes. In the editor the logic owns the rule and the chosen headships; the
 * buttons change them there and showLists() copies the result into the two list boxes. Nothing
 * goes to the server before bbtnSaveClick(), and SetID() has to follow the constructor, which
 * leaves both lists empty.
 */
#include "HeadShipMixedFrm.h"

#include "AppInfo.h"
#include "ControlRoutines.h"
#include "MessageBox.h"
#include "RecordForms.h"
#include "Rights.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The shop chooser of both windows: the user's shop, another with right 23, none (and
// closed) on a station of no shop.
QComboBox* mixedShopChooser(QWidget* aParent)
{
    auto* box = new QComboBox(aParent);
    box->setObjectName(u"cxlcbShop"_s);
    box->addItem(QString(), QString());
    if (TClientDataSet* shops = CdsDataSet(&TCdsDSSM::cdsShop); shops && shops->Active()) {
        // The walk runs on a cloned cursor, so the shared shop list keeps its current row for
        // whoever else is reading it.
        TClientDataSet walk;
        walk.CloneCursor(shops, true);
        for (walk.First(); !walk.Eof(); walk.Next()) {
            const QString id = walk.FieldByName(u"F_ID"_s)->AsString().trimmed();
            box->addItem(id + u' ' + walk.FieldByName(u"F_NAME"_s)->AsString().trimmed(), id);
        }
    }
    // A shop missing from the list gives findData() = -1, which qMax turns into 0, the empty entry
    // added first. With no user shop the box stays on that entry anyway.
    if (!gShopID.isEmpty())
        box->setCurrentIndex(qMax(0, box->findData(gShopID)));
    box->setEnabled(!gShopID.isEmpty() && HasRightChar(gPopedomValue, 23));
    return box;
}

// Takes a QBoxLayout so that the same helper serves the horizontal button rows and the vertical
// column of arrows. The window is the button's parent and deletes it; the object name lets a
// button without a member be found.
QPushButton* mixedButton(QWidget* aParent, QBoxLayout* aLine, const QString& aCaption,
                         const QString& aName)
{
    auto* b = new QPushButton(aCaption, aParent);
    b->setObjectName(aName);
    aLine->addWidget(b);
    return b;
}

} // namespace

// The grid reads m_logic's dataset directly, so the logic must keep that same object through every
// load. The first load comes last because it reads the shop from cxlcbShop and repaints cxgdMain;
// both must exist by then. Changing the shop is not connected to anything: the rows follow at the
// next refresh.
THeadShipMixedBrowseForm::THeadShipMixedBrowseForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"HeadShipMixedBrowseForm"_s);
    setWindowTitle(u"混排规则管理"_s);
    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    bbtnAdd = mixedButton(this, top, u"新增(&A)"_s, u"bbtnAdd"_s);
    bbtnEdit = mixedButton(this, top, u"编辑(&E)"_s, u"bbtnEdit"_s);
    bbtnDelete = mixedButton(this, top, u"删除(&D)"_s, u"bbtnDelete"_s);
    bbtnRefresh = mixedButton(this, top, u"刷新(&F)"_s, u"bbtnRefresh"_s);
    top->addSpacing(16);
    top->addWidget(new QLabel(u"店号"_s, this));
    cxlcbShop = mixedShopChooser(this);
    top->addWidget(cxlcbShop);
    top->addStretch();
    bbtnReturn = mixedButton(this, top, u"返回(&R)"_s, u"bbtnReturn"_s);
    root->addLayout(top);

    cxgdMain = new TDataSetGrid(&m_logic.Rows(), this);
    cxgdMain->model()->setColumns({{u"F_GOODSID"_s, u"项目编号"_s},
                                   {u"F_GOODSNAME"_s, u"项目名"_s},
                                   {u"F_SHOPID"_s, u"店号"_s},
                                   {u"F_CASCADEHEADSHIP"_s, u"关联职务"_s}});
    root->addWidget(cxgdMain, 1);
    // The headships' names are the point of the list: the last column takes the room left.
    cxgdMain->view()->horizontalHeader()->setStretchLastSection(true);

    connect(bbtnAdd, &QPushButton::clicked, this, [this] { bbtnAddClick(); });
    connect(bbtnEdit, &QPushButton::clicked, this, [this] { bbtnEditClick(); });
    connect(bbtnDelete, &QPushButton::clicked, this, [this] { bbtnDeleteClick(); });
    connect(bbtnRefresh, &QPushButton::clicked, this, [this] { bbtnRefreshClick(); });
    connect(bbtnReturn, &QPushButton::clicked, this, &QDialog::reject);
    connect(cxgdMain->view(), &QAbstractItemView::doubleClicked, this, [this] { bbtnEditClick(); });
    resize(900, 560);
    bbtnRefreshClick();
}

// The queue reads the rules it counts with from the program-wide list.
THeadShipMixedBrowseForm::~THeadShipMixedBrowseForm()
{
    // An exception leaving a destructor would end the program, so a failed server call has to be
    // caught here.
    try {
        THeadShipMixedBrowseLogic::ReloadShared();
    } catch (...) {
        // The window goes anyway; the list is read again at the next start or save.
    }
}

void THeadShipMixedBrowseForm::bbtnRefreshClick()
{
    // The dataset's content is replaced first and the model told afterwards; without the second
    // call the grid would not be asked to show the new rows.
    m_logic.Load(cxlcbShop->currentData().toString());
    cxgdMain->model()->refresh();
}

// Shared by adding (empty id) and editing. The list is loaded again whatever the editor answers: a
// save leaves the editor open and its return button rejects the dialog, so the result of exec()
// cannot tell whether something was saved.
void THeadShipMixedBrowseForm::edit(const QString& aGoodsID)
{
    THeadShipMixedEdiTForm editor(this);
    editor.SetID(aGoodsID);
    if (ShowEdit)
        ShowEdit(editor);
    else
        editor.exec();
    bbtnRefreshClick();
}

void THeadShipMixedBrowseForm::bbtnAddClick()
{
    edit(QString());
}

void THeadShipMixedBrowseForm::bbtnEditClick()
{
    if (!m_logic.HasRows())
        return;
    // AsString gives the stored item id. The grid may show a different display code in this
    // column, and that one would not find the rule.
    edit(m_logic.Rows().FieldByName(u"F_GOODSID"_s)->AsString());
}

// Answers true after a completed delete and reload; an empty list, a declined question and a
// server refusal all answer false. "No" is the default button, so a stray Enter deletes nothing.
bool THeadShipMixedBrowseForm::bbtnDeleteClick()
{
    if (!m_logic.HasRows()) {
        MsgBox(u"没有可删除的数据！"_s, MB::ICONINFORMATION);
        return false;
    }
    const QString name = m_logic.Rows().FieldByName(u"F_GOODSNAME"_s)->AsString();
    if (MsgBox(u"您真的要删除["_s + name + u"]的职务关联吗？"_s,
               MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
        return false;
    QString message;
    if (!m_logic.DeleteCurrent(message)) {
        MsgBox(u"删除失败!"_s + message, MB::ICONINFORMATION);
        return false;
    }
    bbtnRefreshClick();
    return true;
}

// m_logic is a member and therefore complete before this body runs, so its item list can fill the
// box here. The rule itself is not loaded yet.
THeadShipMixedEdiTForm::THeadShipMixedEdiTForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"HeadShipMixedEdiTForm"_s);
    setWindowTitle(u"混排规则编辑"_s);
    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(u"项目名:"_s, this));
    cxdblcbGoods = new QComboBox(this);
    cxdblcbGoods->setObjectName(u"cxdblcbGoods"_s);
    cxdblcbGoods->addItem(QString(), QString());
    TClientDataSet& goods = m_logic.Goods();
    if (goods.Active()) {
        TClientDataSet walk;
        walk.CloneCursor(&goods, true);
        for (walk.First(); !walk.Eof(); walk.Next()) {
            // The box shows name, id and shop but carries the id alone as data. Item 12 named
            // "Foot" of shop 03 reads "Foot  (12 03)", and "Foot  (12)" when it has no shop.
            const QString id = walk.FieldByName(u"F_ID"_s)->AsString().trimmed();
            const QString shop = walk.FieldByName(u"F_SHOPID"_s)->AsString().trimmed();
            cxdblcbGoods->addItem(walk.FieldByName(u"F_NAME"_s)->AsString().trimmed() + u"  ("_s +
                                      (shop.isEmpty() ? id : id + u' ' + shop) + u')',
                                  id);
        }
    }
    top->addWidget(cxdblcbGoods, 1);
    root->addLayout(top);

    auto* lists = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(u"所有职务"_s, this));
    lbAll = new QListWidget(this);
    lbAll->setObjectName(u"lbAll"_s);
    left->addWidget(lbAll);
    lists->addLayout(left, 1);
    auto* moves = new QVBoxLayout;
    moves->addStretch();
    connect(mixedButton(this, moves, u">>"_s, u"bbtnAllRight"_s), &QPushButton::clicked, this,
            [this] { bbtnAllRightClick(); });
    connect(mixedButton(this, moves, u">"_s, u"bbtnRight"_s), &QPushButton::clicked, this,
            [this] { bbtnRightClick(); });
    connect(mixedButton(this, moves, u"<"_s, u"bbtnLeft"_s), &QPushButton::clicked, this,
            [this] { bbtnLeftClick(); });
    connect(mixedButton(this, moves, u"<<"_s, u"bbtnAllLeft"_s), &QPushButton::clicked, this,
            [this] { bbtnAllLeftClick(); });
    moves->addStretch();
    lists->addLayout(moves);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(u"已选职务"_s, this));
    lbChosen = new QListWidget(this);
    lbChosen->setObjectName(u"lbChosen"_s);
    right->addWidget(lbChosen);
    lists->addLayout(right, 1);
    root->addLayout(lists, 1);
    connect(lbAll, &QListWidget::itemDoubleClicked, this, [this] { bbtnRightClick(); });
    connect(lbChosen, &QListWidget::itemDoubleClicked, this, [this] { bbtnLeftClick(); });

    auto* bottom = new QHBoxLayout;
    pnlAWoke = RecordSavedTip(this);
    bottom->addWidget(pnlAWoke);
    bottom->addStretch();
    bbtnSave = mixedButton(this, bottom, u"保存(&S)"_s, u"bbtnSave"_s);
    bbtnReturn = mixedButton(this, bottom, u"返回(&R)"_s, u"bbtnReturn"_s);
    root->addLayout(bottom);
    connect(bbtnSave, &QPushButton::clicked, this, [this] { bbtnSaveClick(); });
    connect(bbtnReturn, &QPushButton::clicked, this, &QDialog::reject);
    // Connected after the box is filled, so that the index changes caused by addItem() are not
    // taken for a user's choice.
    connect(cxdblcbGoods, &QComboBox::currentIndexChanged, this,
            [this] { m_logic.SetGoodsID(cxdblcbGoods->currentData().toString()); });
    resize(760, 520);
}

THeadShipMixedEdiTForm::~THeadShipMixedEdiTForm() = default;

// Loads the rule, then shows it. The box follows the logic's GoodsID(), not the argument: an id
// without a rule leaves the box on its empty entry.
void THeadShipMixedEdiTForm::SetID(const QString& aGoodsID)
{
    m_logic.SetID(aGoodsID);
    {
        // Showing the stored item is not a choice, so the box must not call SetGoodsID() back
        // while it is being positioned.
        const QSignalBlocker quiet(cxdblcbGoods);
        const int at = cxdblcbGoods->findData(m_logic.GoodsID());
        if (at < 0 && !m_logic.GoodsID().isEmpty())
            // An item no longer on sale keeps showing its rule.
            cxdblcbGoods->addItem(m_logic.GoodsID(), m_logic.GoodsID());
        // Searched a second time because the entry may have been appended just above.
        cxdblcbGoods->setCurrentIndex(qMax(0, cxdblcbGoods->findData(m_logic.GoodsID())));
    }
    showLists();
    cxdblcbGoods->setFocus();
}

// Rebuilds both boxes from the logic in the same order, so row n of a box is entry n of its list.
// The move buttons pass row numbers and depend on this; call it after each change of the lists.
void THeadShipMixedEdiTForm::showLists()
{
    auto fill = [](QListWidget* aList, const QList<HeadShipLists::THeadShipEntry>& aEntries) {
        // Read before clear(), which drops the current row.
        const int row = aList->currentRow();
        aList->clear();
        for (const auto& e : aEntries) {
            auto* item = new QListWidgetItem(e.name, aList);
            item->setData(Qt::UserRole, e.id);
        }
        // Keeps the selection in place so that "<" can be pressed repeatedly. Removing row 4 of
        // five entries leaves count 4 and selects min(4, 3) = 3; an emptied list gives -1, no
        // selection.
        aList->setCurrentRow(qMin(row, aList->count() - 1));
    };
    fill(lbAll, m_logic.All());
    fill(lbChosen, m_logic.Chosen());
}

// Without a selection currentRow() is -1, which Choose() ignores. The entry stays in lbAll as
// well.
void THeadShipMixedEdiTForm::bbtnRightClick()
{
    m_logic.Choose(lbAll->currentRow());
    showLists();
}

void THeadShipMixedEdiTForm::bbtnAllRightClick()
{
    m_logic.ChooseAll();
    showLists();
}

void THeadShipMixedEdiTForm::bbtnLeftClick()
{
    m_logic.Return(lbChosen->currentRow());
    showLists();
}

void THeadShipMixedEdiTForm::bbtnAllLeftClick()
{
    m_logic.ReturnAll();
    showLists();
}

// Turns the logic's answer into a message and hands it on; the window stays open in every case.
// After a refusal the change is still pending in the logic, so pressing save again sends it again.
THeadShipMixedEditLogic::SaveStep THeadShipMixedEdiTForm::bbtnSaveClick()
{
    QString message;
    const auto step = m_logic.Save(message);
    switch (step) {
    case THeadShipMixedEditLogic::SaveStep::Saved:
        FlashSavedTip(pnlAWoke, Qt::red, 1000);
        break;
    case THeadShipMixedEditLogic::SaveStep::Refused:
        MsgBox(u"有错误产生，请检查！"_s + message, MB::ICONINFORMATION);
        break;
    case THeadShipMixedEditLogic::SaveStep::Unchanged:
        MsgBox(u"内容没有改变无需保存"_s, MB::ICONINFORMATION);
        break;
    case THeadShipMixedEditLogic::SaveStep::NoGoods:
        MsgBox(message, MB::ICONINFORMATION);
        // The cursor goes to the control that has to be corrected: the item box here, the chosen
        // list when the list is too long.
        cxdblcbGoods->setFocus();
        break;
    case THeadShipMixedEditLogic::SaveStep::TooLong:
        MsgBox(message, MB::ICONINFORMATION);
        lbChosen->setFocus();
        break;
    }
    return step;
}

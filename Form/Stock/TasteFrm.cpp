/*
 * Two dialogs for tastes: one edits the shop's own list, the other picks which of those tastes one
 * item offers. Neither loads anything in its constructor, so whoever opens one calls
 * LoadDataSource first and then runs it. Clicks go to the form's logic object, which holds the
 * data and the pending changes. The grid or list boxes are then redrawn from that object, so the
 * widgets never hold the true state. Nothing reaches the server before the save button.
 */
#include "TasteFrm.h"

#include "GoodsSideLogic.h"
#include "GuardedConnect.h"
#include "InputBox.h"
#include "MessageBox.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TTasteBrowserForm::TTasteBrowserForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"TasteBrowserForm"_s);
    setWindowTitle(u"口味设置"_s);
    grdTaste = new TDataSetGrid(&m_logic.cdsTaste, this);
    grdTaste->setObjectName(u"grdTaste"_s);
    grdTaste->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdTaste->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdTaste->model()->setColumns({{u"F_ID"_s, u"编号"_s}, {u"F_NAME"_s, u"名称"_s}});
    btnAdd = new QPushButton(u"新增"_s, this);
    btnDelete = new QPushButton(u"删除"_s, this);
    btnSave = new QPushButton(u"保存"_s, this);
    btnReturn = new QPushButton(u"返回"_s, this);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {btnAdd, btnDelete, btnSave})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(btnReturn);
    auto* root = new QVBoxLayout(this);
    root->addWidget(grdTaste, 1);
    root->addLayout(buttons);
    resize(480, 520);
    guardedConnect(btnAdd, &QPushButton::clicked, this, &TTasteBrowserForm::btnAddClick);
    guardedConnect(btnDelete, &QPushButton::clicked, this, &TTasteBrowserForm::btnDeleteClick);
    // The lambda drops the bool result of btnSaveClick, which is meant for callers in code.
    guardedConnect(btnSave, &QPushButton::clicked, this, [this] { btnSaveClick(); });
    connect(btnReturn, &QPushButton::clicked, this, &QWidget::close);
}

TTasteBrowserForm::~TTasteBrowserForm() = default;

void TTasteBrowserForm::LoadDataSource()
{
    m_logic.LoadDataSource();
    grdTaste->model()->refresh();
}

// A false from Add has two meanings. With an empty refusal the user entered nothing and no box
// appears; with a text the name was turned down and the reason is shown.
void TTasteBrowserForm::btnAddClick()
{
    const QString name = InputBox(u"请输入口味名称"_s, u"口味"_s, QString());
    QString refusal;
    if (!m_logic.Add(name, refusal) && !refusal.isEmpty())
        MsgBox(refusal, MB::ICONINFORMATION);
    grdTaste->model()->refresh();
}

void TTasteBrowserForm::btnDeleteClick()
{
    // The logic deletes the dataset's current record, so the dataset is first moved to the row
    // marked in the grid. The deletion stays local until the save.
    grdTaste->gotoCurrentRow();
    if (m_logic.DeleteCurrent())
        grdTaste->model()->refresh();
}

bool TTasteBrowserForm::btnSaveClick()
{
    QString message;
    const auto saved = m_logic.Save(message);
    // The grid is refreshed whatever the outcome: a successful save reloads the rows, and a
    // refused one may already have replaced temporary keys by real ones.
    grdTaste->model()->refresh();
    MsgBox(message, saved == TTasteBrowserLogic::TSaved::Nothing ? MB::ICONINFORMATION : 0);
    return saved == TTasteBrowserLogic::TSaved::Saved;
}

// The function object is static and returned by reference, so assigning to it changes how every
// TGoodsTasteForm opens the taste list from then on. OpenTasteList does not go through it.
std::function<void(TTasteBrowserForm&)>& TGoodsTasteForm::TasteList()
{
    static std::function<void(TTasteBrowserForm&)> show = [](TTasteBrowserForm& aForm) {
        aForm.exec();
    };
    return show;
}

TGoodsTasteForm::TGoodsTasteForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"GoodsTasteForm"_s);
    setWindowTitle(u"口味设置"_s);
    lstAvailable = new QListWidget(this);
    lstAvailable->setObjectName(u"lstAvailable"_s);
    lstChosen = new QListWidget(this);
    lstChosen->setObjectName(u"lstChosen"_s);
    for (QListWidget* l : {lstAvailable, lstChosen})
        l->setSelectionMode(QAbstractItemView::ExtendedSelection);
    btnAdd = new QPushButton(u">"_s, this);
    btnAddAll = new QPushButton(u">>"_s, this);
    btnRemove = new QPushButton(u"<"_s, this);
    btnRemoveAll = new QPushButton(u"<<"_s, this);
    btnSave = new QPushButton(u"保存"_s, this);
    btnTasteList = new QPushButton(u"口味设置"_s, this);
    btnReturn = new QPushButton(u"返回"_s, this);
    auto* moves = new QVBoxLayout;
    moves->addStretch(1);
    for (QPushButton* b : {btnAdd, btnAddAll, btnRemove, btnRemoveAll})
        moves->addWidget(b);
    moves->addStretch(1);
    auto* lists = new QGridLayout;
    lists->addWidget(new QLabel(u"可用口味"_s, this), 0, 0);
    lists->addWidget(new QLabel(u"已选口味"_s, this), 0, 2);
    lists->addWidget(lstAvailable, 1, 0);
    lists->addLayout(moves, 1, 1);
    lists->addWidget(lstChosen, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnTasteList);
    buttons->addStretch(1);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnReturn);
    auto* root = new QVBoxLayout(this);
    root->addLayout(lists, 1);
    root->addLayout(buttons);
    resize(520, 480);
    guardedConnect(btnAdd, &QPushButton::clicked, this, &TGoodsTasteForm::btnAddClick);
    guardedConnect(btnAddAll, &QPushButton::clicked, this, &TGoodsTasteForm::btnAddAllClick);
    guardedConnect(btnRemove, &QPushButton::clicked, this, &TGoodsTasteForm::btnRemoveClick);
    guardedConnect(btnRemoveAll, &QPushButton::clicked, this, &TGoodsTasteForm::btnRemoveAllClick);
    guardedConnect(btnSave, &QPushButton::clicked, this, [this] { btnSaveClick(); });
    guardedConnect(btnTasteList, &QPushButton::clicked, this, &TGoodsTasteForm::btnTasteListClick);
    connect(btnReturn, &QPushButton::clicked, this, &QWidget::close);
}

TGoodsTasteForm::~TGoodsTasteForm() = default;

// On failure both lists are emptied and the message has already been shown, so a caller only has
// to refrain from showing the form. The id is kept in m_goodsId because the reload after a save
// needs it.
bool TGoodsTasteForm::LoadDataSource(const QString& aGoodsID)
{
    m_goodsId = aGoodsID;
    QString message;
    const bool loaded = m_logic.LoadDataSource(aGoodsID, message);
    lstAvailable->clear();
    if (!loaded) {
        lstChosen->clear();
        MsgBox(message, MB::ICONINFORMATION);
        return false;
    }
    lstAvailable->addItems(m_logic.Available());
    showChosen();
    return true;
}

void TGoodsTasteForm::showChosen()
{
    lstChosen->clear();
    lstChosen->addItems(m_logic.Chosen());
}

// All four move buttons end here with the complete new list, not with a difference. If the logic
// refuses it, the logic still holds the former choice, and showChosen puts that back on screen.
void TGoodsTasteForm::choose(const QStringList& aChosen)
{
    if (!m_logic.SetChosen(aChosen))
        MsgBox(u"所选口味太多, 不能超过500个字符!"_s, MB::ICONINFORMATION);
    showChosen();
}

// Names are collected in the order of the left list, and those already chosen are skipped. With B
// chosen and A and B selected, the result is B, A. The left list itself does not change, so a
// chosen taste stays visible there.
void TGoodsTasteForm::btnAddClick()
{
    QStringList selected;
    for (int i = 0; i < lstAvailable->count(); ++i)
        if (lstAvailable->item(i)->isSelected())
            selected << lstAvailable->item(i)->text();
    choose(TasteRules::Added(m_logic.Chosen(), selected));
}

void TGoodsTasteForm::btnAddAllClick()
{
    // This replaces the choice instead of adding to it: with A and X chosen and A and B available,
    // the result is A, B. The order becomes that of the shop's list.
    choose(m_logic.Available());
}

// Builds the list of what stays, by row and not by name, and hands it over as the new choice.
void TGoodsTasteForm::btnRemoveClick()
{
    QStringList kept;
    for (int i = 0; i < lstChosen->count(); ++i)
        if (!lstChosen->item(i)->isSelected())
            kept << lstChosen->item(i)->text();
    choose(kept);
}

void TGoodsTasteForm::btnRemoveAllClick()
{
    choose({});
}

bool TGoodsTasteForm::btnSaveClick()
{
    QString message;
    const auto saved = m_logic.Save(message);
    if (saved == TTasteBrowserLogic::TSaved::Saved) {
        MsgBox(message, 0);
        // The logic has already reloaded its data within Save. This second load goes through the
        // form so that both list boxes are filled again from the fresh rows.
        LoadDataSource(m_goodsId);
        return true;
    }
    MsgBox(message, saved == TTasteBrowserLogic::TSaved::Nothing ? MB::ICONINFORMATION : 0);
    return false;
}

void TGoodsTasteForm::btnTasteListClick()
{
    TTasteBrowserForm list(this);
    list.LoadDataSource();
    TasteList()(list);
}

void OpenTasteList(QWidget* aParent)
{
    runGuarded(u"OpenTasteList"_s, [aParent] {
        TTasteBrowserForm list(aParent);
        list.LoadDataSource();
        list.exec();
    });
}

void OpenGoodsTastes(const QString& aGoodsID, QWidget* aParent)
{
    runGuarded(u"OpenGoodsTastes"_s, [&] {
        // Items that offer no tastes end here, before a form is built or a taste is loaded.
        if (!GoodsSideCalls::OffersTastes(aGoodsID))
            return;
        TGoodsTasteForm form(aParent);
        form.SetGoodsId(aGoodsID);
        // LoadDataSource has told the user why when it returns false, so the form is just not run.
        if (form.LoadDataSource(aGoodsID))
            form.exec();
    });
}

/*
 * Two windows for the recommended headships: one lists those of a shop, the other edits one of
 * them and the worker headships mapped to it. The list window opens the editor with an id, or with
 * an empty one for a new record, and reads its rows again after each save and once more when the
 * editor is gone. The editor keeps its state in m_logic, with the input fields linked to that
 * record. After a change showRecord, showLists and showShopLock redraw the controls from it, each
 * calling the next.
 */
#include "MinisterHeadShipFrm.h"

#include "AppInfo.h"
#include "ControlRoutines.h"
#include "FieldLinks.h"
#include "MessageBox.h"
#include "RecordForms.h"
#include "Rights.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Both windows use this chooser. The text is for the eye and the item data is what counts: shop 01
// named East shows as "01 East" and yields 01. The first entry is blank and yields an empty shop.
QComboBox* ministerShopChooser(QWidget* aParent)
{
    auto* box = new QComboBox(aParent);
    box->setObjectName(u"cxlcbShop"_s);
    box->addItem(QString(), QString());
    if (TClientDataSet* shops = CdsDataSet(&TCdsDSSM::cdsShop); shops && shops->Active()) {
        TClientDataSet walk;
        // A cursor of its own leaves the current row of the shared shop list where it is.
        walk.CloneCursor(shops, true);
        for (walk.First(); !walk.Eof(); walk.Next()) {
            const QString id = walk.FieldByName(u"F_ID"_s)->AsString().trimmed();
            box->addItem(id + u' ' + walk.FieldByName(u"F_NAME"_s)->AsString().trimmed(), id);
        }
    }
    // A station shop that is not in the list falls back to entry 0, the blank one.
    if (!gShopID.isEmpty())
        box->setCurrentIndex(qMax(0, box->findData(gShopID)));
    // Choosing another shop takes right 23 and a station that has a shop; otherwise the selection
    // is fixed.
    box->setEnabled(!gShopID.isEmpty() && HasRightChar(gPopedomValue, 23));
    return box;
}

QPushButton* ministerButton(QWidget* aParent, QBoxLayout* aLine, const QString& aCaption,
                            const QString& aName)
{
    auto* b = new QPushButton(aCaption, aParent);
    b->setObjectName(aName);
    aLine->addWidget(b);
    return b;
}

// The ids of a list's selected entries, in list order.
QStringList selectedIds(QListWidget* aList)
{
    QStringList ids;
    for (int i = 0; i < aList->count(); ++i)
        if (aList->item(i)->isSelected())
            ids << aList->item(i)->data(Qt::UserRole).toString();
    // With nothing selected the current entry counts, so the move buttons also work on an entry
    // that only has the focus. An empty list yields no ids.
    if (ids.isEmpty() && aList->currentItem())
        ids << aList->currentItem()->data(Qt::UserRole).toString();
    return ids;
}

} // namespace

TMinisterHeadShipBrowseForm::TMinisterHeadShipBrowseForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"MinisterHeadShipBrowseForm"_s);
    setWindowTitle(u"推荐职务管理"_s);
    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    bbtnAdd = ministerButton(this, top, u"新增(&A)"_s, u"bbtnAdd"_s);
    bbtnEdit = ministerButton(this, top, u"修改(&E)"_s, u"bbtnEdit"_s);
    bbtnDelete = ministerButton(this, top, u"删除(&D)"_s, u"bbtnDelete"_s);
    bbtnRefresh = ministerButton(this, top, u"刷新(&F)"_s, u"bbtnRefresh"_s);
    top->addSpacing(16);
    top->addWidget(new QLabel(u"店号"_s, this));
    cxlcbShop = ministerShopChooser(this);
    top->addWidget(cxlcbShop);
    top->addStretch();
    bbtnReturn = ministerButton(this, top, u"返回(&R)"_s, u"bbtnReturn"_s);
    root->addLayout(top);
    // The grid is given this data set once; later refreshes load new rows through m_logic and then
    // tell the model.
    cxgdMain = new TDataSetGrid(&m_logic.Rows(), this);
    cxgdMain->model()->setColumns({{u"F_ID"_s, u"编号"_s},
                                   {u"F_NAME"_s, u"名称"_s},
                                   {u"F_MINISTERIDLIST"_s, u"映射的职员职务"_s},
                                   {u"F_ORDERINDEX"_s, u"顺序"_s},
                                   {u"F_AVAILABLE"_s, u"是否可用"_s}});
    // Section 2, counted from 0, is the column of mapped headships. The number has to follow if
    // the column order above changes.
    cxgdMain->view()->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    root->addWidget(cxgdMain, 1);
    connect(bbtnAdd, &QPushButton::clicked, this, [this] { bbtnAddClick(); });
    connect(bbtnEdit, &QPushButton::clicked, this, [this] { bbtnEditClick(); });
    connect(bbtnDelete, &QPushButton::clicked, this, [this] { bbtnDeleteClick(); });
    connect(bbtnRefresh, &QPushButton::clicked, this, [this] { bbtnRefreshClick(); });
    connect(bbtnReturn, &QPushButton::clicked, this, &QDialog::reject);
    connect(cxgdMain->view(), &QAbstractItemView::doubleClicked, this, [this] { bbtnEditClick(); });
    resize(900, 560);
    bbtnRefreshClick();
}

TMinisterHeadShipBrowseForm::~TMinisterHeadShipBrowseForm() = default;

void TMinisterHeadShipBrowseForm::bbtnRefreshClick()
{
    // The shop is read from the chooser at this moment, so another choice takes effect with the
    // next refresh.
    m_logic.Load(cxlcbShop->currentData().toString());
    cxgdMain->model()->refresh();
}

void TMinisterHeadShipBrowseForm::edit(const QString& aID)
{
    {
        // The inner block ends the editor's life before the shared list is read again below.
        TMinisterHeadShipBrowseEdiTForm editor(this);
        // Lets the list behind show a saved record while the editor is still open. The captured
        // window outlives the editor, which is local to this block.
        editor.Saved = [this] { bbtnRefreshClick(); };
        editor.SetID(aID);
        // When ShowEdit is set it takes the place of the modal run. It must be done with the
        // editor when it returns, because the editor is destroyed right after.
        if (ShowEdit)
            ShowEdit(editor);
        else
            editor.exec();
    }
    // Whatever happened in the editor, the program-wide list is read again.
    TMinisterHeadShipBrowseLogic::ReloadShared();
    bbtnRefreshClick();
}

void TMinisterHeadShipBrowseForm::bbtnAddClick()
{
    edit(QString());
}

void TMinisterHeadShipBrowseForm::bbtnEditClick()
{
    // A double click on an empty grid also ends up here and does nothing.
    if (m_logic.HasRows())
        edit(m_logic.Rows().FieldByName(u"F_ID"_s)->AsString());
}

bool TMinisterHeadShipBrowseForm::bbtnDeleteClick()
{
    if (!m_logic.HasRows()) {
        MsgBox(u"没有可删除的数据！"_s, MB::ICONINFORMATION);
        return false;
    }
    const QString name = m_logic.Rows().FieldByName(u"F_NAME"_s)->AsString();
    // The second button, No, is the default, so a hasty Enter does not delete.
    if (MsgBox(u"您真的要删除["_s + name + u"]推荐职务吗？"_s,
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

TMinisterHeadShipBrowseEdiTForm::TMinisterHeadShipBrowseEdiTForm(QWidget* parent)
    : TBaseForm(parent)
{
    setObjectName(u"MinisterHeadShipBrowseEdiTForm"_s);
    setWindowTitle(u"推荐职务编辑"_s);
    auto* root = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    dbeID = new QLineEdit(this);
    dbeID->setObjectName(u"dbeID"_s);
    dbeID->setMaxLength(10);
    dbeName = new QLineEdit(this);
    dbeName->setObjectName(u"dbeName"_s);
    dbeName->setMaxLength(20);
    dbeOrderIndex = new QLineEdit(this);
    dbeOrderIndex->setObjectName(u"dbeOrderIndex"_s);
    dbeOrderIndex->setValidator(new QIntValidator(0, 99999, dbeOrderIndex));
    dbchAvailable = new QCheckBox(u"是否可用"_s, this);
    dbchAvailable->setObjectName(u"dbchAvailable"_s);
    form->addRow(u"编号"_s, dbeID);
    form->addRow(u"名称"_s, dbeName);
    form->addRow(u"顺序"_s, dbeOrderIndex);
    form->addRow(QString(), dbchAvailable);
    root->addLayout(form);

    auto* group = new QGroupBox(u"映射职员职务"_s, this);
    auto* inGroup = new QVBoxLayout(group);
    auto* shopLine = new QHBoxLayout;
    shopLine->addWidget(new QLabel(u"店号"_s, group));
    cxlcbShop = ministerShopChooser(group);
    edtShop = new QLineEdit(group);
    edtShop->setObjectName(u"edtShop"_s);
    edtShop->setReadOnly(true);
    // The chooser and this read-only field share one place on the line; showShopLock decides which
    // of them is visible.
    edtShop->hide();
    shopLine->addWidget(cxlcbShop, 1);
    shopLine->addWidget(edtShop, 1);
    inGroup->addLayout(shopLine);
    auto* lists = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(u"可映射"_s, group));
    lbFree = new QListWidget(group);
    lbFree->setObjectName(u"lbFree"_s);
    lbFree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    left->addWidget(lbFree);
    lists->addLayout(left, 1);
    auto* moves = new QVBoxLayout;
    moves->addStretch();
    bbtnRight = ministerButton(group, moves, u">"_s, u"bbtnRight"_s);
    bbtnLeft = ministerButton(group, moves, u"<"_s, u"bbtnLeft"_s);
    moves->addStretch();
    lists->addLayout(moves);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(u"已映射"_s, group));
    lbMapped = new QListWidget(group);
    lbMapped->setObjectName(u"lbMapped"_s);
    lbMapped->setSelectionMode(QAbstractItemView::ExtendedSelection);
    right->addWidget(lbMapped);
    lists->addLayout(right, 1);
    inGroup->addLayout(lists, 1);
    root->addWidget(group, 1);

    auto* bottom = new QHBoxLayout;
    pnlAWoke = RecordSavedTip(this);
    bottom->addWidget(pnlAWoke);
    bottom->addStretch();
    bbtnSave = ministerButton(this, bottom, u"保存(&S)"_s, u"bbtnSave"_s);
    bbtnReturn = ministerButton(this, bottom, u"返回(&R)"_s, u"bbtnReturn"_s);
    root->addLayout(bottom);

    // The chooser has to exist by now, as it gives the starting shop. The logic in turn must exist
    // before the links and the signal handlers below, which all reach into it.
    m_logic = std::make_unique<TMinisterHeadShipEditLogic>(cxlcbShop->currentData().toString());
    edtShop->setText(m_logic->Shop());
    m_links = new TFieldLinks(&m_logic->HeadShip(), this);
    m_links->link(dbeID, u"F_ID"_s);
    m_links->link(dbeName, u"F_NAME"_s);
    m_links->link(dbeOrderIndex, u"F_ORDERINDEX"_s);
    m_links->link(dbchAvailable, u"F_AVAILABLE"_s);

    connect(bbtnRight, &QPushButton::clicked, this, [this] { bbtnRightClick(); });
    connect(bbtnLeft, &QPushButton::clicked, this, [this] { bbtnLeftClick(); });
    connect(lbFree, &QListWidget::itemDoubleClicked, this, [this] { bbtnRightClick(); });
    connect(lbMapped, &QListWidget::itemDoubleClicked, this, [this] { bbtnLeftClick(); });
    connect(bbtnSave, &QPushButton::clicked, this, [this] { bbtnSaveClick(); });
    connect(bbtnReturn, &QPushButton::clicked, this, &QDialog::reject);
    connect(dbeID, &QLineEdit::editingFinished, this, [this] {
        // editingFinished also comes when the field loses the focus. If the return button took it,
        // the check is skipped, so the user can leave with an empty or rejected number without
        // being pulled back.
        if (!bbtnReturn->hasFocus())
            dbeIDExit();
    });
    connect(dbeName, &QLineEdit::editingFinished, this, [this] { dbeNameExit(); });
    connect(cxlcbShop, &QComboBox::currentIndexChanged, this, [this] {
        // If the logic refuses the change of shop, showShopLock sets the chooser back to the shop
        // it still holds.
        if (!m_logic->SetShop(cxlcbShop->currentData().toString())) {
            showShopLock();
            return;
        }
        edtShop->setText(m_logic->Shop());
        showLists();
    });
    resize(760, 560);
}

TMinisterHeadShipBrowseEdiTForm::~TMinisterHeadShipBrowseEdiTForm() = default;

void TMinisterHeadShipBrowseEdiTForm::SetID(const QString& aID)
{
    // An empty id starts a new record. The call belongs before the window is run, as it fills the
    // fields and sets which of them are locked.
    m_logic->SetID(aID);
    showRecord();
}

void TMinisterHeadShipBrowseEdiTForm::showRecord()
{
    m_links->refresh();
    const bool stored = !m_logic->ID().isEmpty();
    // The number of a stored record is its key and can no longer be typed over; for a new one it
    // is open.
    dbeID->setReadOnly(stored);
    // A new one maps nothing before its key is known to be free.
    bbtnRight->setEnabled(stored);
    // For a new record both move buttons stay off until dbeIDExit finds the number free.
    bbtnLeft->setEnabled(stored);
    showLists();
    (stored ? dbeName : dbeID)->setFocus();
}

void TMinisterHeadShipBrowseEdiTForm::showLists()
{
    // Refilling drops the selection. Each entry shows the name and carries the id as item data,
    // which is what selectedIds reads back.
    auto fill = [](QListWidget* aList, const QList<HeadShipLists::THeadShipEntry>& aEntries) {
        aList->clear();
        for (const auto& e : aEntries) {
            auto* item = new QListWidgetItem(e.name, aList);
            item->setData(Qt::UserRole, e.id);
        }
    };
    fill(lbFree, m_logic->Free());
    fill(lbMapped, m_logic->Mapped());
    showShopLock();
}

// The chooser gives way to the shop's name with the hint while its mapping is unsaved.
void TMinisterHeadShipBrowseEdiTForm::showShopLock()
{
    const bool locked = m_logic->MappingChanged();
    {
        // Setting the index would otherwise fire currentIndexChanged, whose handler calls SetShop
        // and comes back to this method.
        const QSignalBlocker quiet(cxlcbShop);
        cxlcbShop->setCurrentIndex(qMax(0, cxlcbShop->findData(m_logic->Shop())));
    }
    // One of the two is visible at a time. Locked, the field shows the hint from the logic;
    // unlocked, the chooser is back.
    cxlcbShop->setVisible(!locked);
    edtShop->setVisible(locked);
    edtShop->setText(locked ? m_logic->ShopLockHint() : m_logic->Shop());
}

void TMinisterHeadShipBrowseEdiTForm::bbtnRightClick()
{
    // The ids are gathered as strings before showLists clears the items they come from. The redraw
    // also updates the shop lock, since the mapping may now differ from the stored one.
    m_logic->MapIn(selectedIds(lbFree));
    showLists();
}

void TMinisterHeadShipBrowseEdiTForm::bbtnLeftClick()
{
    m_logic->MapOut(selectedIds(lbMapped));
    showLists();
}

// Turns the logic's verdict on the typed number into focus, message and button states. False means
// that the number cannot be used and the cursor was put back into the field.
bool TMinisterHeadShipBrowseEdiTForm::dbeIDExit()
{
    switch (m_logic->CheckKey(dbeID->text())) {
    case TMinisterHeadShipEditLogic::KeyCheck::Empty:
        dbeID->setFocus();
        return false;
    case TMinisterHeadShipEditLogic::KeyCheck::WorkerHeadship:
        MsgBox(u"推荐编号和员工职务编号重复"_s, MB::ICONINFORMATION);
        dbeID->setFocus();
        return false;
    case TMinisterHeadShipEditLogic::KeyCheck::Existing:
        // The number belongs to a stored record, so the window is redrawn from the logic. The
        // thick border marks this until a successful save removes it.
        showRecord();
        dbeID->setStyleSheet(u"QLineEdit { border: 2px solid palette(highlight); }"_s);
        return true;
    case TMinisterHeadShipEditLogic::KeyCheck::Free:
        // Only now may headships be mapped to the new record; showRecord had switched the buttons
        // off.
        bbtnRight->setEnabled(true);
        bbtnLeft->setEnabled(true);
        return true;
    }
    return true;
}

void TMinisterHeadShipBrowseEdiTForm::dbeNameExit()
{
    TClientDataSet& row = m_logic->HeadShip();
    // The row counts as changed while it is being edited or inserted, and also once posted with
    // changes still pending. A name that was only passed through brings no message.
    const bool changed = row.State() == dsEdit || row.State() == dsInsert || row.ChangeCount() > 0;
    // One match is accepted as the record's own name; from two on the name is taken twice. This is
    // a message only: the focus and the text stay as they are.
    if (changed && HeadShipLists::NameCount(m_logic->NameList(), dbeName->text()) > 1)
        MsgBox(u"错误！该职务名已经存在！"_s, MB::ICONINFORMATION);
}

TMinisterHeadShipEditLogic::SaveStep TMinisterHeadShipBrowseEdiTForm::bbtnSaveClick()
{
    QString message;
    // The logic does the checks and the saving, and the step it returns tells how far it got. The
    // window only adds the message and moves the focus to the field concerned.
    const auto step = m_logic->Save(message);
    switch (step) {
    case TMinisterHeadShipEditLogic::SaveStep::NoKey:
        MsgBox(u"请输入推荐职务编号！"_s, MB::ICONINFORMATION);
        dbeID->setFocus();
        break;
    case TMinisterHeadShipEditLogic::SaveStep::NoName:
        MsgBox(u"请输入推荐职务名称！"_s, MB::ICONINFORMATION);
        dbeName->setFocus();
        break;
    case TMinisterHeadShipEditLogic::SaveStep::Refused:
        MsgBox(u"保存失败请检查! 编号是否重复 "_s + message, MB::ICONINFORMATION);
        dbeID->setFocus();
        break;
    case TMinisterHeadShipEditLogic::SaveStep::Saved:
        // The callback is optional, so it is tested before the call. The list window uses it to
        // read its rows again.
        if (Saved)
            Saved();
        FlashSavedTip(pnlAWoke, Qt::red, 1000);
        dbeID->setStyleSheet(QString());
        // Redrawn because a new record now counts as stored: its number is locked, the move
        // buttons are on, and the shop chooser returns once the mapping is no longer pending.
        showRecord();
        break;
    case TMinisterHeadShipEditLogic::SaveStep::Unchanged:
        break;
    }
    return step;
}

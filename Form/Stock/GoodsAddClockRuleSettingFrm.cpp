/*
 * Shows the add-clock rules in a grid and edits one rule in a dialog, leaving the datasets and the
 * server calls to the logic objects. The list's edit and delete act on the dataset's current row,
 * and the grid is refreshed afterwards. In the dialog, picks and ticks go straight into the rule's
 * row, while blocked signals and m_showing keep the filling of the controls from writing back. The
 * dialog's id has to be set before its LoadDataSource, which decides by it between a stored rule
 * and a new one.
 */
#include "GoodsAddClockRuleSettingFrm.h"

#include "ControlRoutines.h"
#include "GuardedConnect.h"
#include "IniFile.h"
#include "MessageBox.h"
#include "RecordForms.h"
#include "WorkerQueueQueryWidgets.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace goods_add_clock_rule_frm {
namespace {

const QString kOptionsFile = u"GridIni/GoodsAddClockRuleEdit.ini"_s;

// Creates the folder on each call, so that the first write of the option finds it there.
QString gacOptions()
{
    const QString file = WorkerQueueQueryWidgets::ProgramFile(kOptionsFile);
    QDir().mkpath(QFileInfo(file).path());
    return file;
}

// Puts a blank entry at index 0, then one entry for each item with the id as its data. Signals are
// blocked because clearing and adding move the current index, which would otherwise reach
// goodsPicked as a user's choice. Without an id or name field only the blank entry remains.
void gacFillPicker(QComboBox* aBox, TClientDataSet& aItems)
{
    const QSignalBlocker block(aBox);
    aBox->clear();
    aBox->addItem(QString(), QString());
    TField* id = aItems.FindField(u"F_ID");
    TField* name = aItems.FindField(u"F_NAME");
    TField* price = aItems.FindField(u"F_PRICE");
    if (!id || !name)
        return;
    // The field pointers are fetched once and read the row the cursor is on. A list without prices
    // gives entries such as "12  A  " for id 12 and name A.
    for (aItems.First(); !aItems.Eof(); aItems.Next())
        aBox->addItem(u"%1  %2  %3"_s.arg(id->AsString(), name->AsString(),
                                          price ? price->AsCurrency().toString() : QString()),
                      id->AsString());
}

void gacShowPicked(QComboBox* aBox, const QString& aGoodsID)
{
    const QSignalBlocker block(aBox);
    // findData answers -1 for an id that is not in the list, and max turns this into 0, the blank
    // entry.
    aBox->setCurrentIndex(std::max(0, aBox->findData(aGoodsID)));
}

} // namespace
} // namespace goods_add_clock_rule_frm

using namespace goods_add_clock_rule_frm;

TGoodsAddClockRuleSettingForm::TGoodsAddClockRuleSettingForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"GoodsAddClockRuleSettingForm"_s);
    setWindowTitle(u"项目加钟规则"_s);
    lblRemind = new QLabel(u"修改之后请更新Q7信息"_s, this);
    lblRemind->setStyleSheet(u"color: red;"_s);
    grdRule = new TDataSetGrid(&m_logic.cdsRule, this);
    grdRule->setObjectName(u"grdRule"_s);
    grdRule->model()->setColumns({{u"F_ID"_s, u"编号"_s},
                                  {u"F_PREGOODSSHOWID"_s, u"已有项目编号"_s},
                                  {u"F_PREGOODSNAME"_s, u"已有项目"_s},
                                  {u"F_CURGOODSSHOWID"_s, u"加钟项目编号"_s},
                                  {u"F_CURGOODSNAME"_s, u"加钟项目"_s},
                                  {u"F_NOTASNAMED"_s, u"非点钟"_s, {}, true},
                                  {u"F_SHOPID"_s, u"店号"_s}});
    grdRule->model()->setFooters({{u"F_ID"_s, TGridFooter::Count, u"数量:0"_s}});
    grdRule->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdRule->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdRule->updateStrips();
    btnAdd = new QPushButton(u"新增规则"_s, this);
    btnEdit = new QPushButton(u"修改规则"_s, this);
    btnDelete = new QPushButton(u"删除规则"_s, this);
    btnRefresh = new QPushButton(u"刷新"_s, this);
    btnClose = new QPushButton(u"关闭"_s, this);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {btnAdd, btnEdit, btnDelete, btnRefresh})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(btnClose);
    auto* root = new QVBoxLayout(this);
    root->addWidget(lblRemind);
    root->addWidget(grdRule, 1);
    root->addLayout(buttons);
    resize(900, 560);
    guardedConnect(btnAdd, &QPushButton::clicked, this,
                   &TGoodsAddClockRuleSettingForm::btnAddClick);
    guardedConnect(btnEdit, &QPushButton::clicked, this,
                   &TGoodsAddClockRuleSettingForm::btnEditClick);
    guardedConnect(btnDelete, &QPushButton::clicked, this, [this] { btnDeleteClick(); });
    guardedConnect(btnRefresh, &QPushButton::clicked, this,
                   &TGoodsAddClockRuleSettingForm::LoadDataSource);
    connect(grdRule->view(), &QTableView::doubleClicked, this,
            [this] { runGuarded(u"GoodsAddClockRuleSetting"_s, [this] { btnEditClick(); }); });
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
    // Comes last, since the load refreshes the grid built above.
    runGuarded(u"GoodsAddClockRuleSetting"_s, [this] { LoadDataSource(); });
}

TGoodsAddClockRuleSettingForm::~TGoodsAddClockRuleSettingForm() = default;

void TGoodsAddClockRuleSettingForm::LoadDataSource()
{
    m_logic.Load();
    // The load has rebuilt the dataset's fields and rows, so the model has to read them again
    // before the strips are updated.
    grdRule->model()->refresh();
    grdRule->updateStrips();
}

// Runs the editor for a stored id or "-1". ShowEdit, when set, gets the prepared dialog in place
// of the modal exec.
void TGoodsAddClockRuleSettingForm::open(const QString& aID)
{
    TGoodsAddClockRuleEditForm edit(this);
    edit.SetID(aID);
    edit.LoadDataSource();
    if (ShowEdit)
        ShowEdit(edit);
    else
        edit.exec();
    // Reloads even after a cancel: with chkSaveAndAdd ticked, several rules may have been saved
    // before the dialog was closed.
    LoadDataSource();
}

void TGoodsAddClockRuleSettingForm::btnAddClick()
{
    open(u"-1"_s);
}

void TGoodsAddClockRuleSettingForm::btnEditClick()
{
    // CurrentID reads the dataset's cursor, so the grid's current row has to be carried over to it
    // first.
    grdRule->gotoCurrentRow();
    const QString id = m_logic.CurrentID();
    if (!id.isEmpty())
        open(id);
}

bool TGoodsAddClockRuleSettingForm::btnDeleteClick()
{
    grdRule->gotoCurrentRow();
    if (m_logic.CurrentID().isEmpty())
        return false;
    // The second button, Cancel, is the default, so pressing Enter straight away deletes nothing.
    if (MsgBox(u"确认要删除数据吗？"_s, u"警告"_s,
               MB::OKCANCEL | MB::ICONWARNING | MB::DEFBUTTON2) != IDOK)
        return false;
    QString message;
    const bool deleted = m_logic.DeleteCurrent(message);
    // Needed for both outcomes: a delete has removed the row, and a refusal has loaded the list
    // anew with the rule back in it.
    grdRule->model()->refresh();
    grdRule->updateStrips();
    if (!deleted && !message.isEmpty())
        MsgBox(message, MB::ICONERROR);
    return deleted;
}

TGoodsAddClockRuleEditForm::TGoodsAddClockRuleEditForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"GoodsAddClockRuleEditForm"_s);
    setWindowTitle(u"规则编辑"_s);
    edtID = new QLineEdit(this);
    edtID->setObjectName(u"edtID"_s);
    edtID->setReadOnly(true);
    cbPreGoods = new QComboBox(this);
    cbPreGoods->setObjectName(u"cbPreGoods"_s);
    lblPreGoods = new QLabel(this);
    cbCurGoods = new QComboBox(this);
    cbCurGoods->setObjectName(u"cbCurGoods"_s);
    lblCurGoods = new QLabel(this);
    for (QComboBox* box : {cbPreGoods, cbCurGoods}) {
        // The text can be typed into, but NoInsert keeps typed text from becoming an entry, which
        // would have no item id as its data.
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setMinimumWidth(320);
    }
    chkNotAsNamed = new QCheckBox(u"非点钟"_s, this);
    chkSaveAndAdd = new QCheckBox(u"保存后继续添加"_s, this);
    // Set before the toggled signal is connected below, so restoring the stored tick does not
    // write the file again.
    chkSaveAndAdd->setChecked(
        TIniFile(gacOptions()).ReadBool(u"cxchSaveandAdd"_s, u"Checked"_s, false));
    btnSave = new QPushButton(u"保存"_s, this);
    btnSave->setObjectName(u"bbtnSave"_s);
    btnCancel = new QPushButton(u"取消"_s, this);
    RecordSavedTip(this);
    auto* form = new QFormLayout;
    form->addRow(u"编号"_s, edtID);
    form->addRow(u"已有项目"_s, cbPreGoods);
    form->addRow(QString(), lblPreGoods);
    form->addRow(u"加钟项目"_s, cbCurGoods);
    form->addRow(QString(), lblCurGoods);
    form->addRow(QString(), chkNotAsNamed);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(chkSaveAndAdd);
    buttons->addStretch(1);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnCancel);
    auto* root = new QVBoxLayout(this);
    root->addLayout(form);
    root->addStretch(1);
    root->addLayout(buttons);
    resize(520, 300);
    connect(cbPreGoods, &QComboBox::currentIndexChanged, this,
            [this] { goodsPicked(cbPreGoods, true); });
    connect(cbCurGoods, &QComboBox::currentIndexChanged, this,
            [this] { goodsPicked(cbCurGoods, false); });
    // The box also toggles when showRule sets it; the m_showing test lets only the user's change
    // reach the rule.
    connect(chkNotAsNamed, &QCheckBox::toggled, this, [this](bool aOn) {
        if (!m_showing)
            m_logic.SetNotAsNamed(aOn);
    });
    connect(chkSaveAndAdd, &QCheckBox::toggled, this, [](bool aOn) {
        TIniFile(gacOptions()).WriteBool(u"cxchSaveandAdd"_s, u"Checked"_s, aOn);
    });
    guardedConnect(btnSave, &QPushButton::clicked, this, [this] { btnSaveClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TGoodsAddClockRuleEditForm::~TGoodsAddClockRuleEditForm() = default;

// The order matters: the pickers are filled from the items just loaded, and showRule can select an
// item only once its entry exists.
void TGoodsAddClockRuleEditForm::LoadDataSource()
{
    m_logic.LoadDataSource();
    gacFillPicker(cbPreGoods, m_logic.cdsItems);
    gacFillPicker(cbCurGoods, m_logic.cdsItems);
    showRule();
    cbPreGoods->setFocus();
}

// Copies the rule's row into the controls. m_showing is held for the whole copy, so the handlers
// that write to the rule ignore the changes made here.
void TGoodsAddClockRuleEditForm::showRule()
{
    m_showing = true;
    TClientDataSet& rule = m_logic.cdsRule;
    // A new rule shows no number, as its "-1" is just a marker until Save draws the real key.
    edtID->setText(m_logic.IsNew() ? QString() : rule.FieldByName(u"F_ID")->AsString());
    const QString pre = rule.FieldByName(u"F_PREGOODSID")->AsString();
    const QString cur = rule.FieldByName(u"F_CURGOODSID")->AsString();
    gacShowPicked(cbPreGoods, pre);
    gacShowPicked(cbCurGoods, cur);
    lblPreGoods->setText(m_logic.ItemName(pre));
    lblCurGoods->setText(m_logic.ItemName(cur));
    chkNotAsNamed->setChecked(m_logic.NotAsNamed());
    m_showing = false;
}

// Serves both pickers, with aPre choosing the field and the label. The id comes from the entry's
// data, not from its text, which also holds the name and the price.
void TGoodsAddClockRuleEditForm::goodsPicked(QComboBox* aBox, bool aPre)
{
    if (m_showing)
        return;
    const QString id = aBox->currentData().toString();
    if (aPre)
        m_logic.SetPreGoods(id);
    else
        m_logic.SetCurGoods(id);
    (aPre ? lblPreGoods : lblCurGoods)->setText(m_logic.ItemName(id));
}

bool TGoodsAddClockRuleEditForm::btnSaveClick()
{
    QString message;
    const TGoodsSetupSaved saved = m_logic.Save(message);
    // An untouched rule leaves the dialog open without a message. A refused one shows its reason
    // and keeps the input for another try.
    if (saved == TGoodsSetupSaved::Nothing)
        return false;
    if (saved == TGoodsSetupSaved::Refused) {
        MsgBox(message, MB::ICONERROR);
        return false;
    }
    FlashSavedTip(findChild<QFrame*>(u"pnlAWoke"_s), Qt::red, 1000);
    if (chkSaveAndAdd->isChecked()) {
        // Save has put the stored key into ID. Without setting it back to "-1", the load would
        // bring up the rule just saved instead of an empty one.
        m_logic.ID = u"-1"_s;
        LoadDataSource();
    } else {
        accept();
    }
    return true;
}

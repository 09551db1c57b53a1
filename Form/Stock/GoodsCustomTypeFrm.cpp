#include "GoodsCustomTypeFrm.h"

#include "AppInfo.h"
#include "ControlRoutines.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "RecordForms.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace goods_custom_type_frm {
namespace {

// The shops of the shared list, keys as the texts; aFirstEmpty puts an empty entry first.
void gctFillShops(QComboBox* aBox, bool aFirstEmpty)
{
    aBox->clear();
    if (aFirstEmpty)
        aBox->addItem(QString());
    if (const TClientDataSet* shops = CdsDataSet(&TCdsDSSM::cdsShop); shops && shops->Active()) {
        TClientDataSet copy;
        copy.SetData(shops->Data());
        for (copy.First(); !copy.Eof(); copy.Next())
            aBox->addItem(copy.FieldByName(u"F_ID")->AsString());
    }
}

void gctReadOnlyGrid(TDataSetGrid* aGrid)
{
    aGrid->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    aGrid->view()->setSelectionMode(QAbstractItemView::SingleSelection);
    aGrid->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    aGrid->updateStrips();
}

} // namespace
} // namespace goods_custom_type_frm

using namespace goods_custom_type_frm;

TGoodsCustomTypeForm::TGoodsCustomTypeForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"GoodsCustomTypeForm"_s);
    setWindowTitle(u"项目自定义分类"_s);
    cbShop = new QComboBox(this);
    cbShop->setObjectName(u"cbShop"_s);
    gctFillShops(cbShop, true);
    grdType = new TDataSetGrid(&m_logic.cdsType, this);
    grdType->setObjectName(u"grdType"_s);
    grdType->model()->setColumns(
        {{u"F_NAME"_s, u"分类名称"_s, u"分类"_s}, {u"F_SHOPID"_s, u"店号"_s, u"分类"_s}});
    grdType->model()->setFooters({{u"F_NAME"_s, TGridFooter::Count, u"数量:0"_s}});
    grdDetail = new TDataSetGrid(&m_logic.cdsDetail, this);
    grdDetail->setObjectName(u"grdDetail"_s);
    grdDetail->model()->setColumns({{u"F_AUTOID"_s, u"编号"_s},
                                    {u"F_GOODSID"_s, u"项目编号"_s},
                                    {u"F_GOODSNAME"_s, u"项目名称"_s},
                                    {u"F_PRICE"_s, u"单价"_s}});
    grdDetail->model()->setFooters({{u"F_AUTOID"_s, TGridFooter::Count, u"数量:0"_s}});
    gctReadOnlyGrid(grdType);
    gctReadOnlyGrid(grdDetail);
    btnAdd = new QPushButton(u"新增"_s, this);
    btnEdit = new QPushButton(u"修改"_s, this);
    btnDelete = new QPushButton(u"删除"_s, this);
    btnRefresh = new QPushButton(u"刷新"_s, this);
    btnClose = new QPushButton(u"关闭"_s, this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(u"店号"_s, this));
    top->addWidget(cbShop);
    top->addStretch(1);
    auto* rows = new QHBoxLayout;
    rows->addWidget(grdType, 2);
    rows->addWidget(grdDetail, 3);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {btnAdd, btnEdit, btnDelete, btnRefresh})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(btnClose);
    auto* root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addLayout(rows, 1);
    root->addLayout(buttons);
    resize(900, 560);
    connect(grdType->view()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { runGuarded(u"GoodsCustomType"_s, [this] { typeChosen(); }); });
    guardedConnect(btnAdd, &QPushButton::clicked, this, &TGoodsCustomTypeForm::btnAddClick);
    guardedConnect(btnEdit, &QPushButton::clicked, this, &TGoodsCustomTypeForm::btnEditClick);
    guardedConnect(btnDelete, &QPushButton::clicked, this, [this] { btnDeleteClick(); });
    guardedConnect(btnRefresh, &QPushButton::clicked, this, &TGoodsCustomTypeForm::LoadDataSource);
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
}

TGoodsCustomTypeForm::~TGoodsCustomTypeForm() = default;

void TGoodsCustomTypeForm::LoadDataSource()
{
    m_logic.LoadDataSource(cbShop->currentText());
    grdType->model()->refresh();
    grdDetail->model()->refresh();
    if (grdType->model()->rowCount() > 0) {
        const QSignalBlocker block(grdType->view()->selectionModel());
        grdType->view()->selectRow(0);
    }
    grdType->updateStrips();
    grdDetail->updateStrips();
}

void TGoodsCustomTypeForm::LoadDetail(const QString& aCustomTypeID)
{
    m_logic.LoadDetail(aCustomTypeID);
    grdDetail->model()->refresh();
    grdDetail->updateStrips();
}

void TGoodsCustomTypeForm::typeChosen()
{
    if (grdType->gotoCurrentRow())
        LoadDetail(m_logic.CurrentID());
}

void TGoodsCustomTypeForm::open(const QString& aID)
{
    TGoodsCustomTypeEditForm edit(this);
    edit.SetID(aID);
    edit.LoadDataSource();
    if (ShowEdit)
        ShowEdit(edit);
    else
        edit.exec();
    LoadDataSource();
}

void TGoodsCustomTypeForm::btnAddClick()
{
    open(u"-1"_s);
}

void TGoodsCustomTypeForm::btnEditClick()
{
    grdType->gotoCurrentRow();
    const QString id = m_logic.CurrentID();
    if (!id.isEmpty())
        open(id);
}

bool TGoodsCustomTypeForm::btnDeleteClick()
{
    grdType->gotoCurrentRow();
    if (m_logic.CurrentID().isEmpty())
        return false;
    if (MsgBox(u"确认要删除数据吗？"_s, u"警告"_s,
               MB::OKCANCEL | MB::ICONWARNING | MB::DEFBUTTON2) != IDOK)
        return false;
    QString message;
    const bool deleted = m_logic.DeleteCurrent(message);
    grdType->model()->refresh();
    grdDetail->model()->refresh();
    grdType->updateStrips();
    grdDetail->updateStrips();
    if (!deleted && !message.isEmpty())
        MsgBox(message, MB::ICONERROR);
    return deleted;
}

TGoodsCustomTypeEditForm::TGoodsCustomTypeEditForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"GoodsCustomTypeEditForm"_s);
    setWindowTitle(u"项目自定义分类编辑"_s);
    edtID = new QLineEdit(this);
    edtID->setObjectName(u"edtID"_s);
    edtID->setReadOnly(true);
    edtName = new QLineEdit(this);
    edtName->setObjectName(u"edtName"_s);
    edtName->setMaxLength(50);
    edtRemark = new QLineEdit(this);
    edtRemark->setObjectName(u"edtRemark"_s);
    edtRemark->setMaxLength(250);
    cbShop = new QComboBox(this);
    cbShop->setObjectName(u"cbShop"_s);
    gctFillShops(cbShop, false);
    grdItems = new TDataSetGrid(&m_logic.cdsItems, this);
    grdItems->setObjectName(u"grdItems"_s);
    grdItems->model()->setColumns({{u"F_ID"_s, u"项目编号"_s},
                                   {u"F_NAME"_s, u"项目名称"_s},
                                   {u"F_SHOPID"_s, u"店号"_s},
                                   {u"F_GOODSTYPE1NAME"_s, u"小类"_s},
                                   {u"F_PRICE"_s, u"单价"_s}});
    grdDetail = new TDataSetGrid(&m_logic.cdsDetail, this);
    grdDetail->setObjectName(u"grdDetail"_s);
    grdDetail->model()->setColumns({{u"F_TYPEID"_s, u"分类编号"_s},
                                    {u"F_GOODSID"_s, u"项目编号"_s},
                                    {u"F_GOODSNAME"_s, u"项目名称"_s},
                                    {u"F_PRICE"_s, u"单价"_s}});
    gctReadOnlyGrid(grdItems);
    gctReadOnlyGrid(grdDetail);
    btnAdd = new QPushButton(u">"_s, this);
    btnRemove = new QPushButton(u"<"_s, this);
    btnClear = new QPushButton(u"<<清空"_s, this);
    btnSave = new QPushButton(u"保存"_s, this);
    btnSave->setObjectName(u"bbtnSave"_s);
    btnCancel = new QPushButton(u"取消"_s, this);
    RecordSavedTip(this);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(u"分类编号"_s, this), 0, 0);
    fields->addWidget(edtID, 0, 1);
    fields->addWidget(new QLabel(u"分类名称"_s, this), 0, 2);
    fields->addWidget(edtName, 0, 3);
    fields->addWidget(new QLabel(u"店号"_s, this), 1, 0);
    fields->addWidget(cbShop, 1, 1);
    fields->addWidget(new QLabel(u"备注"_s, this), 1, 2);
    fields->addWidget(edtRemark, 1, 3);
    auto* moves = new QVBoxLayout;
    moves->addStretch(1);
    for (QPushButton* b : {btnAdd, btnRemove, btnClear})
        moves->addWidget(b);
    moves->addStretch(1);
    auto* lists = new QGridLayout;
    lists->addWidget(new QLabel(u"可选项目"_s, this), 0, 0);
    lists->addWidget(new QLabel(u"包含项目"_s, this), 0, 2);
    lists->addWidget(grdItems, 1, 0);
    lists->addLayout(moves, 1, 1);
    lists->addWidget(grdDetail, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnCancel);
    auto* root = new QVBoxLayout(this);
    root->addLayout(fields);
    root->addLayout(lists, 1);
    root->addLayout(buttons);
    resize(1000, 600);
    guardedConnect(btnAdd, &QPushButton::clicked, this, [this] { btnAddClick(); });
    connect(grdItems->view(), &QTableView::doubleClicked, this,
            [this] { runGuarded(u"GoodsCustomTypeEdit"_s, [this] { btnAddClick(); }); });
    guardedConnect(btnRemove, &QPushButton::clicked, this,
                   &TGoodsCustomTypeEditForm::btnRemoveClick);
    guardedConnect(btnClear, &QPushButton::clicked, this, &TGoodsCustomTypeEditForm::btnClearClick);
    guardedConnect(btnSave, &QPushButton::clicked, this, [this] { btnSaveClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TGoodsCustomTypeEditForm::~TGoodsCustomTypeEditForm() = default;

void TGoodsCustomTypeEditForm::LoadDataSource()
{
    m_logic.LoadDataSource();
    TClientDataSet& type = m_logic.cdsType;
    const QString id = type.FieldByName(u"F_ID")->AsString();
    edtID->setText(id == u"-1"_s ? QString() : id);
    edtName->setText(type.FieldByName(u"F_NAME")->AsString());
    edtRemark->setText(type.FieldByName(u"F_REMARK")->AsString());
    const QString shop = type.FieldByName(u"F_SHOPID")->AsString();
    if (cbShop->findText(shop) < 0)
        cbShop->addItem(shop);
    cbShop->setCurrentIndex(cbShop->findText(shop));
    // The columns the shop's item list carries.
    QList<TGridColumn> columns;
    for (const TGridColumn& c : QList<TGridColumn>{{u"F_ID"_s, u"项目编号"_s},
                                                   {u"F_NAME"_s, u"项目名称"_s},
                                                   {u"F_SHOPID"_s, u"店号"_s},
                                                   {u"F_GOODSTYPE1NAME"_s, u"小类"_s},
                                                   {u"F_PRICE"_s, u"单价"_s}})
        if (m_logic.cdsItems.FindField(c.fieldName))
            columns << c;
    grdItems->model()->setColumns(columns);
    grdItems->model()->refresh();
    grdDetail->model()->refresh();
    edtName->setFocus();
}

void TGoodsCustomTypeEditForm::writeFields()
{
    TClientDataSet& type = m_logic.cdsType;
    const std::pair<const char16_t*, QString> values[] = {{u"F_NAME", edtName->text().trimmed()},
                                                          {u"F_REMARK", edtRemark->text()},
                                                          {u"F_SHOPID", cbShop->currentText()}};
    for (const auto& [field, value] : values) {
        TField* f = type.FieldByName(field);
        if (f->AsString() == value)
            continue;
        if (type.State() == dsBrowse)
            type.Edit();
        f->SetAsString(value);
    }
    type.CheckBrowseMode();
}

bool TGoodsCustomTypeEditForm::btnAddClick()
{
    if (!grdItems->gotoCurrentRow())
        return false;
    QString message;
    const bool added = m_logic.AddGoods(m_logic.cdsItems.FieldByName(u"F_ID")->AsString(), message);
    if (!message.isEmpty())
        MsgBox(message, MB::ICONINFORMATION);
    grdDetail->model()->refresh();
    return added;
}

void TGoodsCustomTypeEditForm::btnRemoveClick()
{
    grdDetail->gotoCurrentRow();
    if (m_logic.RemoveCurrent())
        grdDetail->model()->refresh();
}

void TGoodsCustomTypeEditForm::btnClearClick()
{
    m_logic.RemoveAll();
    grdDetail->model()->refresh();
}

bool TGoodsCustomTypeEditForm::btnSaveClick()
{
    writeFields();
    QString message;
    const TGoodsSetupSaved saved = m_logic.Save(message);
    if (saved == TGoodsSetupSaved::Refused) {
        if (m_logic.cdsType.FieldByName(u"F_NAME")->AsString().trimmed().isEmpty()) {
            MsgBox(message, MB::ICONINFORMATION);
            edtName->setFocus();
        } else {
            MsgBox(message, MB::ICONERROR);
        }
        return false;
    }
    if (saved == TGoodsSetupSaved::Saved)
        FlashSavedTip(findChild<QFrame*>(u"pnlAWoke"_s), Qt::red, 1000);
    accept();
    return saved == TGoodsSetupSaved::Saved;
}

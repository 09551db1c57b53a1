/*
 * Builds the window that edits the income and expense types and connects its buttons to the logic.
 * The grid, the field links and the logic all work on the one data set m_logic.cdsAccountType. A
 * handler therefore changes the data through the logic first and refreshes the views afterwards;
 * shown() does this for a list that was reloaded or reset.
 */
#include "AccountTypeFrm.h"

#include "CheckoutFormParts.h"

#include "ControlRoutines.h"
#include "FieldLinks.h"
#include "GuardedConnect.h"
#include "grid/DataSetGrid.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
namespace P = CheckoutFormParts;

TAccountTypeForm::TAccountTypeForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"AccountTypeForm"_s);
    setWindowTitle(u"收支类型"_s);
    edtID = P::Edit(this, u"edtID"_s);
    edtID->setMaxLength(10);
    edtName = P::Edit(this, u"edtName"_s);
    edtName->setMaxLength(50);
    cbbType = new QComboBox(this);
    cbbType->setObjectName(u"cbbType"_s);
    // These texts are also the values of F_TYPE. The entry logic compares F_TYPE with 支出 to decide
    // the sign of an amount, so a changed caption would change how entries are stored.
    cbbType->addItems({u"支出"_s, u"收入"_s});
    edtRemark = P::Edit(this, u"edtRemark"_s);
    edtRemark->setMaxLength(250);
    btnAdd = P::Button(this, u"btnAdd"_s, u"新增(&A)"_s);
    btnDelete = P::Button(this, u"btnDelete"_s, u"删除(&D)"_s);
    btnSave = P::Button(this, u"bbtnSave"_s, u"保存(&S)"_s);
    btnRefresh = P::Button(this, u"btnRefresh"_s, u"刷新(&F)"_s);
    btnCancel = P::Button(this, u"btnCancel"_s, u"取消(&C)"_s);
    btnClose = P::Button(this, u"btnClose"_s, u"返回(&R)"_s);
    pnlSaved = P::SavedTip(this);

    // Loaded before the grid and the links are made, so that both start on an open data set.
    m_logic.Load();
    cxgrdAccountType = new TDataSetGrid(&m_logic.cdsAccountType, this);
    cxgrdAccountType->setObjectName(u"cxgrdAccountType"_s);
    cxgrdAccountType->model()->setColumns({{u"F_ID"_s, u"编号"_s},
                                           {u"F_NAME"_s, u"名称"_s},
                                           {u"F_TYPE"_s, u"类型"_s},
                                           {u"F_REMARK"_s, u"备注"_s}});
    // The grid only shows the rows; values are changed in the linked fields below it.
    cxgrdAccountType->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(u"编号"_s, this), 0, 0);
    fields->addWidget(edtID, 0, 1);
    fields->addWidget(new QLabel(u"名称"_s, this), 0, 2);
    fields->addWidget(edtName, 0, 3);
    fields->addWidget(new QLabel(u"类型"_s, this), 1, 0);
    fields->addWidget(cbbType, 1, 1);
    fields->addWidget(new QLabel(u"备注"_s, this), 1, 2);
    fields->addWidget(edtRemark, 1, 3);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {btnAdd, btnDelete, btnSave, btnRefresh, btnCancel})
        buttons->addWidget(b);
    buttons->addWidget(pnlSaved);
    buttons->addStretch(1);
    buttons->addWidget(btnClose);
    auto* root = new QVBoxLayout(this);
    root->addWidget(cxgrdAccountType, 1);
    root->addLayout(fields);
    root->addLayout(buttons);
    resize(640, 480);

    m_links = new TFieldLinks(&m_logic.cdsAccountType, this);
    m_links->link(edtID, u"F_ID"_s);
    m_links->link(edtName, u"F_NAME"_s);
    m_links->link(cbbType, u"F_TYPE"_s);
    m_links->link(edtRemark, u"F_REMARK"_s);
    m_links->follow(cxgrdAccountType);
    shown();
    P::EnterMovesToNextField(this);

    guardedConnect(btnAdd, &QPushButton::clicked, this, &TAccountTypeForm::btnAddClick);
    guardedConnect(btnDelete, &QPushButton::clicked, this, &TAccountTypeForm::btnDeleteClick);
    guardedConnect(btnSave, &QPushButton::clicked, this, &TAccountTypeForm::btnSaveClick);
    guardedConnect(btnRefresh, &QPushButton::clicked, this, &TAccountTypeForm::btnRefreshClick);
    guardedConnect(btnCancel, &QPushButton::clicked, this, &TAccountTypeForm::btnCancelClick);
    connect(btnClose, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
}

TAccountTypeForm::~TAccountTypeForm() = default;

// Goes to the first row before the links are refreshed, so that the fields show the row the cursor
// ends on.
void TAccountTypeForm::shown()
{
    cxgrdAccountType->model()->refresh();
    m_logic.cdsAccountType.First();
    m_links->refresh();
}

void TAccountTypeForm::btnAddClick()
{
    // shown() is not used here, because its First() would leave the row just appended. The cursor
    // stays on the new row and the user goes on with its id.
    m_logic.Append();
    cxgrdAccountType->model()->refresh();
    m_links->refresh();
    edtID->setFocus();
}

void TAccountTypeForm::btnDeleteClick()
{
    // False means a closed or empty list, where there is nothing to redraw. A stored type is
    // deleted only in the change log, so 取消 can still bring it back until the next save.
    if (m_logic.DeleteCurrent()) {
        cxgrdAccountType->model()->refresh();
        m_links->refresh();
    }
}

void TAccountTypeForm::btnSaveClick()
{
    // NothingToSave and Failed both end here without moving the cursor, so the user can go on with
    // the same row. The grid is still redrawn, since Save may have posted a pending edit. The tip
    // below appears only after a real save.
    if (m_logic.Save() != TAccountTypeLogic::SaveResult::Saved) {
        cxgrdAccountType->model()->refresh();
        return;
    }
    shown();
    FlashSavedTip(pnlSaved, QColor(Qt::red), 1000);
}

void TAccountTypeForm::btnRefreshClick()
{
    // Load replaces the whole content of the data set, so changes not yet saved are lost without a
    // question.
    m_logic.Load();
    shown();
}

void TAccountTypeForm::btnCancelClick()
{
    // Goes back to the rows as last loaded, without asking the server as btnRefreshClick does.
    m_logic.CancelAll();
    shown();
}

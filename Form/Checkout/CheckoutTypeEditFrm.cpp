/*
 * Lets the user edit payment types through fields linked to the current row of a read-only list.
 * The links carry values between the fields and the dataset held by the logic object, which
 * decides what may be posted, deleted or sent to the server. The button handlers call that logic
 * first and then refresh the grid and fields, because the logic may have posted, cancelled or
 * removed the row they show. Changes stay in the local dataset until a save succeeds.
 */
#include "CheckoutTypeEditFrm.h"

#include "CheckoutFormParts.h"

#include "ControlRoutines.h"
#include "FieldLinks.h"
#include "GuardedConnect.h"
#include "grid/DataSetGrid.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
namespace P = CheckoutFormParts;

TCheckoutTypeEditForm::TCheckoutTypeEditForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"CheckoutTypeEditForm"_s);
    setWindowTitle(u"结帐类型"_s);
    edtID = P::Edit(this, u"edtID"_s);
    edtID->setMaxLength(10);
    edtName = P::Edit(this, u"edtName"_s);
    edtName->setMaxLength(20);
    edtOrderID = P::Edit(this, u"edtOrderID"_s);
    edtOrderID->setMaxLength(10);
    const auto box = [this](const QString& name, const QString& text) {
        auto* b = new QCheckBox(text, this);
        b->setObjectName(name);
        return b;
    };
    chkIsStop = box(u"chkIsStop"_s, u"是否停用"_s);
    chkIsSupplent = box(u"chkIsSupplent"_s, u"用于充值"_s);
    chkIsCheckOut = box(u"chkIsCheckOut"_s, u"用于结账"_s);
    chkIsNeedAuthorize = box(u"chkIsNeedAuthorize"_s, u"需要授权"_s);
    btnAdd = P::Button(this, u"btnAdd"_s, u"新 增(&A)"_s);
    btnCancel = P::Button(this, u"btnCancel"_s, u"取 消(&C)"_s);
    bbtnSave = P::Button(this, u"bbtnSave"_s, u"保 存(&S)"_s);
    btnDelete = P::Button(this, u"btnDelete"_s, u"删 除(&D)"_s);
    btnRefresh = P::Button(this, u"btnRefresh"_s, u"刷新(&F)"_s);
    btnClose = P::Button(this, u"btnClose"_s, u"返回(&R)"_s);
    pnlSaved = P::SavedTip(this);

    // The rows are fetched before the grid and links are built on the dataset; the First and
    // refresh calls further down then show the first of them.
    m_logic.Load();
    cxgrdCheckoutType = new TDataSetGrid(&m_logic.cdsCheckoutType, this);
    cxgrdCheckoutType->setObjectName(u"cxgrdCheckoutType"_s);
    cxgrdCheckoutType->model()->setColumns({{u"F_ID"_s, u"编号"_s},
                                            {u"F_NAME"_s, u"名称"_s},
                                            {u"F_OrderID"_s, u"排序号"_s},
                                            {u"F_IsStop"_s, u"是否停用"_s, {}, true},
                                            {u"F_IsSupplent"_s, u"用于充值"_s, {}, true},
                                            {u"F_IsCheckout"_s, u"用于结账"_s, {}, true},
                                            {u"F_IsNeedAuthorize"_s, u"需要授权"_s, {}, true}});
    // The list takes no input of its own, so edits come through the linked fields above it and
    // pass the logic's checks when posted.
    cxgrdCheckoutType->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(u"编号"_s, this), 0, 0);
    fields->addWidget(edtID, 0, 1);
    fields->addWidget(new QLabel(u"名称"_s, this), 0, 2);
    fields->addWidget(edtName, 0, 3);
    fields->addWidget(new QLabel(u"排序号"_s, this), 0, 4);
    fields->addWidget(edtOrderID, 0, 5);
    auto* boxes = new QHBoxLayout;
    for (QCheckBox* b : {chkIsStop, chkIsSupplent, chkIsCheckOut, chkIsNeedAuthorize})
        boxes->addWidget(b);
    boxes->addStretch(1);
    fields->addLayout(boxes, 1, 1, 1, 5);
    auto* note =
        new QLabel(u"排序号用法：假如000是现金 001是银行卡 那么结帐界面 现金在上面"_s, this);
    note->setObjectName(u"lblNote"_s);
    note->setStyleSheet(u"color: #0000C0;"_s);
    fields->addWidget(note, 2, 1, 1, 5);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {btnAdd, btnCancel, bbtnSave, btnDelete, btnRefresh})
        buttons->addWidget(b);
    buttons->addWidget(pnlSaved);
    buttons->addStretch(1);
    buttons->addWidget(btnClose);
    auto* root = new QVBoxLayout(this);
    root->addLayout(fields);
    root->addLayout(buttons);
    root->addWidget(cxgrdCheckoutType, 1);
    resize(760, 520);

    m_links = new TFieldLinks(&m_logic.cdsCheckoutType, this);
    m_links->link(edtID, u"F_ID"_s);
    m_links->link(edtName, u"F_NAME"_s);
    m_links->link(edtOrderID, u"F_OrderID"_s);
    m_links->link(chkIsStop, u"F_IsStop"_s);
    m_links->link(chkIsSupplent, u"F_IsSupplent"_s);
    m_links->link(chkIsCheckOut, u"F_IsCheckout"_s);
    m_links->link(chkIsNeedAuthorize, u"F_IsNeedAuthorize"_s);
    // Settles the pending edit before the links move with the grid: it is posted, or cancelled
    // with a message when the rules refuse it. The result is not needed, since either way no edit
    // is left open. The id is locked again because the row arrived at is not one being added.
    m_links->beforeFollow = [this] {
        m_logic.PostPending();
        setIdEditable(false);
    };
    m_links->follow(cxgrdCheckoutType);
    m_logic.cdsCheckoutType.First();
    m_links->refresh();
    setIdEditable(false);
    // Has to come after the inputs are created, because the filter is installed on the children
    // that exist at this moment.
    P::EnterMovesToNextField(this);

    guardedConnect(btnAdd, &QPushButton::clicked, this, &TCheckoutTypeEditForm::btnAddClick);
    guardedConnect(btnCancel, &QPushButton::clicked, this, &TCheckoutTypeEditForm::btnCancelClick);
    guardedConnect(bbtnSave, &QPushButton::clicked, this, &TCheckoutTypeEditForm::bbtnSaveClick);
    guardedConnect(btnDelete, &QPushButton::clicked, this, &TCheckoutTypeEditForm::btnDeleteClick);
    guardedConnect(btnRefresh, &QPushButton::clicked, this,
                   &TCheckoutTypeEditForm::btnRefreshClick);
    // This handler only ends the dialog: it neither posts the open edit nor sends posted changes.
    connect(btnClose, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
}

TCheckoutTypeEditForm::~TCheckoutTypeEditForm() = default;

// The id can be typed while a new row is being entered and is otherwise fixed. Read-only rather
// than disabled keeps its text selectable for copying.
void TCheckoutTypeEditForm::setIdEditable(bool aEditable)
{
    edtID->setReadOnly(!aEditable);
}

// An edit still open is posted first. If it is refused, PostPending has already shown the reason
// and cancelled it, and no new row is started. Otherwise the fields are refreshed onto the
// appended row before the id is unlocked and focused.
void TCheckoutTypeEditForm::btnAddClick()
{
    if (!m_logic.PostPending())
        return;
    m_logic.Append();
    m_links->refresh();
    setIdEditable(true);
    edtID->setFocus();
}

// Gives up only the edit that is still open. Rows posted earlier keep their unsaved changes, which
// a reload drops.
void TCheckoutTypeEditForm::btnCancelClick()
{
    if (m_logic.cdsCheckoutType.State() != dsBrowse)
        m_logic.cdsCheckoutType.Cancel();
    m_links->refresh();
    setIdEditable(false);
}

// Refreshes whether or not a row went away, because even a refused deletion may have settled a
// pending edit on the way. The deletion is local until the next save sends it.
void TCheckoutTypeEditForm::btnDeleteClick()
{
    m_logic.DeleteCurrent();
    cxgrdCheckoutType->model()->refresh();
    m_links->refresh();
    setIdEditable(false);
}

// The grid and fields are refreshed for every outcome, since saving may post or cancel the open
// edit before it fails. Only a completed save locks the id and flashes the tip; the other outcomes
// have shown their own message.
void TCheckoutTypeEditForm::bbtnSaveClick()
{
    const auto result = m_logic.Save();
    cxgrdCheckoutType->model()->refresh();
    m_links->refresh();
    if (result == TCheckoutTypeEditLogic::SaveResult::Saved) {
        setIdEditable(false);
        FlashSavedTip(pnlSaved, QColor(Qt::red), 1000);
    }
}

// Replaces the rows with the server's without asking, so both an open edit and posted but unsaved
// changes are lost.
void TCheckoutTypeEditForm::btnRefreshClick()
{
    setIdEditable(false);
    m_logic.Load();
    cxgrdCheckoutType->model()->refresh();
    m_logic.cdsCheckoutType.First();
    m_links->refresh();
}

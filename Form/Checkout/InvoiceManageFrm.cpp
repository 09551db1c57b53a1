/*
 * Builds the invoice window and turns its buttons into calls on m_logic, whose dataset feeds both
 * the grid and, through m_links, the edit panel. browsing() keeps the window in one of two states:
 * list usable, or edit panel usable. Adding and editing open the panel; saving and deleting end in
 * afterSave, which on success reloads the list and so returns to browsing. The invoices are loaded
 * at the first showing and not in the constructor, so a caller can set the business and member ids
 * in between.
 */
#include "InvoiceManageFrm.h"

#include "CheckoutFormParts.h"

#include "ControlRoutines.h"
#include "DateTime.h"
#include "FieldLinks.h"
#include "GuardedConnect.h"
#include "ReceiveHeaderBoxes.h"
#include "SharedLookups.h"
#include "WindowServices.h"
#include "WorkerQueueQueryWidgets.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
namespace P = CheckoutFormParts;
namespace W = WorkerQueueQueryWidgets;

namespace {

// The constructor restores the grid layout from this file and the destructor writes it back, so
// both have to use the same name.
const QString kInvoiceGridIni = u"GridIni\\InvoiceForm.ini"_s;

// Seconds are shown because the default period ends at 23:59:59; a shorter format would hide that
// last minute's end.
QDateTimeEdit* periodEdit(QWidget* aParent, const QString& aName)
{
    auto* e = new QDateTimeEdit(aParent);
    e->setObjectName(aName);
    e->setDisplayFormat(u"yyyy-MM-dd HH:mm:ss"_s);
    e->setCalendarPopup(true);
    e->setMinimumWidth(170);
    return e;
}

QCheckBox* box(QWidget* aParent, const QString& aName, const QString& aText)
{
    auto* b = new QCheckBox(aText, aParent);
    b->setObjectName(aName);
    return b;
}

} // namespace

TInvoiceManageForm::TInvoiceManageForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"InvoiceManageForm"_s);
    setWindowTitle(u"发票管理"_s);
    dtpStart = periodEdit(this, u"dtpStart"_s);
    dtpEnd = periodEdit(this, u"dtpEnd"_s);
    chkHideObsolete = box(this, u"chkHideObsolete"_s, u"不显示作废项"_s);
    chkContinuous = box(this, u"chkContinuous"_s, u"连续录入"_s);
    btnAdd = P::Button(this, u"btnAdd"_s, u"新增"_s);
    btnEdit = P::Button(this, u"btnEdit"_s, u"编辑"_s);
    btnDelete = P::Button(this, u"btnDelete"_s, u"删除"_s);
    btnSave = P::Button(this, u"btnSave"_s, u"保存"_s);
    btnRefresh = P::Button(this, u"btnRefresh"_s, u"刷新"_s);
    btnClose = P::Button(this, u"btnClose"_s, u"返回"_s);
    edtSearch = P::Edit(this, u"edtSearch"_s);
    edtSearch->setPlaceholderText(u"刷卡或输入卡号"_s);
    btnFind = P::Button(this, u"btnFind"_s, u"查找"_s);
    pnlSaved = P::SavedTip(this, QString());

    cxgrdInvoice = new TDataSetGrid(&m_logic.cdsInvoice, this);
    cxgrdInvoice->setObjectName(u"cxgrdInvoice"_s);
    // Cells are not edited in place: a row is changed through pnlEdit, which browsing() enables
    // after the dataset has been put into insert or edit mode.
    cxgrdInvoice->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxgrdInvoice->model()->setColumns({{u"F_ID"_s, u"编号"_s},
                                       {u"F_INVOICEID"_s, u"发票编号"_s},
                                       {u"F_INVOICETITLE"_s, u"发票抬头"_s},
                                       {u"F_INVOICEMONEY"_s, u"发票金额"_s},
                                       {u"F_PAYMENT"_s, u"往来金额"_s},
                                       {u"F_ISVAT"_s, u"增值税"_s, {}, true},
                                       {u"F_ISOBSOLETE"_s, u"作废"_s, {}, true},
                                       {u"F_USERNAME"_s, u"操作员"_s},
                                       {u"F_CREATEDATETIME"_s, u"创建时间"_s},
                                       {u"F_CHECKOUTID"_s, u"结账单号"_s},
                                       {u"F_RECEIVEID"_s, u"接待单号"_s},
                                       {u"F_SUPPLEMENTID"_s, u"充值单号"_s},
                                       {u"F_CLIENTID"_s, u"卡号"_s},
                                       {u"F_CLIENTNAME"_s, u"姓名"_s},
                                       {u"F_MOVETEL"_s, u"手机"_s},
                                       {u"F_SHOPID"_s, u"店号"_s},
                                       {u"F_REMARK"_s, u"备注"_s}});
    cxgrdInvoice->model()->setFooters({{u"F_ID"_s, TGridFooter::Count, u"数量:0"_s}});
    cxgrdInvoice->updateStrips();
    cxgrdInvoice->view()->setColumnWidth(cxgrdInvoice->model()->columnOf(u"F_CREATEDATETIME"_s),
                                         175);

    pnlEdit = new QWidget(this);
    pnlEdit->setObjectName(u"pnlEdit"_s);
    edtInvoiceID = P::Edit(pnlEdit, u"edtInvoiceID"_s);
    edtInvoiceMoney = P::Edit(pnlEdit, u"edtInvoiceMoney"_s);
    edtInvoiceTitle = P::Edit(pnlEdit, u"edtInvoiceTitle"_s);
    edtCreateDateTime = P::Edit(pnlEdit, u"edtCreateDateTime"_s);
    // The time is stamped by Append; the user sees it but cannot type over it. The operator box
    // below is disabled for the same reason.
    edtCreateDateTime->setReadOnly(true);
    edtRemark = P::Edit(pnlEdit, u"edtRemark"_s);
    edtRemark->setMaxLength(500);
    edtCheckOutID = P::Edit(pnlEdit, u"edtCheckOutID"_s);
    edtReceiveID = P::Edit(pnlEdit, u"edtReceiveID"_s);
    edtReceiveID->setMaxLength(500);
    edtSupplementID = P::Edit(pnlEdit, u"edtSupplementID"_s);
    cbbUserName = new QComboBox(pnlEdit);
    cbbUserName->setObjectName(u"cbbUserName"_s);
    cbbUserName->setEnabled(false);
    edtPayment = P::Edit(pnlEdit, u"edtPayment"_s);
    edtClientID = P::Edit(pnlEdit, u"edtClientID"_s);
    edtClientName = P::Edit(pnlEdit, u"edtClientName"_s);
    edtMoveTel = P::Edit(pnlEdit, u"edtMoveTel"_s);
    chkIsVAT = box(pnlEdit, u"chkIsVAT"_s, u"增值税"_s);
    chkIsObsolete = box(pnlEdit, u"chkIsObsolete"_s, u"作废"_s);
    // The names are read from a copy, so the walk moves the copy's cursor and not that of the
    // shared user table. If that table is not loaded, the box stays empty.
    if (TClientDataSet* users = CdsDataSet(&TCdsDSSM::cdsUser); users && users->Active()) {
        TClientDataSet copy;
        copy.SetData(users->Data());
        for (copy.First(); !copy.Eof(); copy.Next())
            if (const TField* name = copy.FindField(u"F_NAME"))
                cbbUserName->addItem(name->AsString());
    }

    auto* edit = new QGridLayout(pnlEdit);
    edit->setContentsMargins(0, 4, 0, 0);
    // Places a label and its editor as one pair: pair c takes grid columns c*2 and c*2+1, so the
    // third pair (c = 2) lands in columns 4 and 5.
    const auto field = [&](int r, int c, const QString& label, QWidget* w) {
        edit->addWidget(new QLabel(label, pnlEdit), r, c * 2);
        edit->addWidget(w, r, c * 2 + 1);
    };
    field(0, 0, u"发票号"_s, edtInvoiceID);
    field(0, 1, u"发票金额"_s, edtInvoiceMoney);
    field(0, 2, u"发票抬头"_s, edtInvoiceTitle);
    field(1, 0, u"录入时间"_s, edtCreateDateTime);
    field(1, 1, u"往来支付金额"_s, edtPayment);
    field(1, 2, u"操作员"_s, cbbUserName);
    field(2, 0, u"结账单号"_s, edtCheckOutID);
    field(2, 1, u"接待单号"_s, edtReceiveID);
    field(2, 2, u"充值单号"_s, edtSupplementID);
    field(3, 0, u"会员卡号"_s, edtClientID);
    field(3, 1, u"会员姓名"_s, edtClientName);
    field(3, 2, u"手机号"_s, edtMoveTel);
    field(4, 0, u"备注"_s, edtRemark);
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(chkIsVAT);
    boxes->addWidget(chkIsObsolete);
    boxes->addStretch(1);
    // The remark pair fills columns 0 and 1 of this row; the two check boxes start at column 3 and
    // span three columns, up to the last one.
    edit->addLayout(boxes, 4, 3, 1, 3);
    // Columns 1, 3 and 5 hold the editors, so they share the extra width while the labels keep
    // theirs.
    for (int c : {1, 3, 5})
        edit->setColumnStretch(c, 1);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(u"日期"_s, this));
    top->addWidget(dtpStart);
    top->addWidget(new QLabel(u"==>>"_s, this));
    top->addWidget(dtpEnd);
    top->addWidget(chkHideObsolete);
    top->addWidget(chkContinuous);
    top->addStretch(1);
    for (QPushButton* b : {btnAdd, btnEdit, btnDelete, btnSave, btnRefresh, btnClose})
        top->addWidget(b);
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(u"会员"_s, this));
    search->addWidget(edtSearch);
    search->addWidget(btnFind);
    search->addWidget(pnlSaved);
    search->addStretch(1);
    auto* root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addLayout(search);
    root->addWidget(cxgrdInvoice, 1);
    root->addWidget(pnlEdit);
    resize(1100, 640);

    // Each link ties one editor to one field of the current row. An editor added to the panel
    // needs its own link here, or it neither shows nor changes the invoice.
    m_links = new TFieldLinks(&m_logic.cdsInvoice, this);
    m_links->link(edtInvoiceID, u"F_INVOICEID"_s);
    m_links->link(edtInvoiceMoney, u"F_INVOICEMONEY"_s);
    m_links->link(edtInvoiceTitle, u"F_INVOICETITLE"_s);
    m_links->link(edtCreateDateTime, u"F_CREATEDATETIME"_s);
    m_links->link(edtRemark, u"F_REMARK"_s);
    m_links->link(edtCheckOutID, u"F_CHECKOUTID"_s);
    m_links->link(edtReceiveID, u"F_RECEIVEID"_s);
    m_links->link(edtSupplementID, u"F_SUPPLEMENTID"_s);
    m_links->link(cbbUserName, u"F_USERNAME"_s);
    m_links->link(edtPayment, u"F_PAYMENT"_s);
    m_links->link(edtClientID, u"F_CLIENTID"_s);
    m_links->link(edtClientName, u"F_CLIENTNAME"_s);
    m_links->link(edtMoveTel, u"F_MOVETEL"_s);
    m_links->link(chkIsVAT, u"F_ISVAT"_s);
    m_links->link(chkIsObsolete, u"F_ISOBSOLETE"_s);
    m_links->follow(cxgrdInvoice);

    const auto [start, end] = TInvoiceManageLogic::DefaultPeriod(Clock::currentDateTime());
    dtpStart->setDateTime(start);
    dtpEnd->setDateTime(end);
    // Has to be done before the first showing, because the load that FirstShow starts reads
    // chkHideObsolete.
    LoadCheckStates(settingsFile(), u"InvoiceManageForm"_s, settingBoxes());
    W::RestoreGridLayout(*cxgrdInvoice, kInvoiceGridIni);
    P::EnterMovesToNextField(this);
    browsing(true);

    guardedConnect(btnAdd, &QPushButton::clicked, this, &TInvoiceManageForm::btnAddClick);
    guardedConnect(btnEdit, &QPushButton::clicked, this, &TInvoiceManageForm::btnEditClick);
    guardedConnect(btnDelete, &QPushButton::clicked, this, &TInvoiceManageForm::btnDeleteClick);
    guardedConnect(btnSave, &QPushButton::clicked, this, &TInvoiceManageForm::btnSaveClick);
    guardedConnect(btnRefresh, &QPushButton::clicked, this, &TInvoiceManageForm::btnRefreshClick);
    guardedConnect(btnFind, &QPushButton::clicked, this, &TInvoiceManageForm::btnFindClick);
    // Enter in an empty search box removes the filter, while the find button does nothing then:
    // btnFindClick returns at once on blank text.
    guardedConnect(edtSearch, &QLineEdit::returnPressed, this, [this] {
        if (edtSearch->text().trimmed().isEmpty()) {
            m_logic.ClearFilter();
            cxgrdInvoice->model()->refresh();
        } else {
            btnFindClick();
        }
    });
    connect(btnClose, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
}

// The grid and the check boxes can still be read here, since Qt deletes child widgets only in the
// base class destructor, which runs after this body.
TInvoiceManageForm::~TInvoiceManageForm()
{
    W::SaveGridLayout(*cxgrdInvoice, kInvoiceGridIni);
    saveAtClose(settingsFile(), [this] {
        SaveCheckStates(settingsFile(), u"InvoiceManageForm"_s, settingBoxes());
    });
}

// Used for loading in the constructor and saving in the destructor, so the states written by one
// window are the ones the next window reads.
QString TInvoiceManageForm::settingsFile() const
{
    return stationFolder() + u"/GridIni/InvoiceManageForm.ini"_s;
}

// The boxes remembered from one window to the next; a further one takes part in both loading and
// saving once it is listed here.
QList<QAbstractButton*> TInvoiceManageForm::settingBoxes() const
{
    return {chkHideObsolete, chkContinuous};
}

// Qt sends this event at every showing, so m_shown lets only the first one through to FirstShow.
void TInvoiceManageForm::showEvent(QShowEvent* aEvent)
{
    TBaseForm::showEvent(aEvent);
    if (!m_shown)
        runGuarded(u"TInvoiceManageForm.FormShow"_s, [this] { FirstShow(); });
}

void TInvoiceManageForm::FirstShow()
{
    if (m_shown)
        return;
    // Set before the server calls below: if one of them throws, a later showing does not start the
    // whole sequence again.
    m_shown = true;
    // NoFocus refuses clicks as well as the tab key, so the ids of the set business cannot be
    // typed over; Append fills them into a new invoice.
    if (m_logic.HasBusiness())
        for (QWidget* w : {edtCheckOutID, edtReceiveID, edtSupplementID})
            w->setFocusPolicy(Qt::NoFocus);
    if (!m_logic.ClientID.isEmpty()) {
        for (QWidget* w : {edtClientID, edtClientName, edtMoveTel})
            w->setFocusPolicy(Qt::NoFocus);
        // Comes before any new invoice can be added, because Append copies the name and mobile
        // number found here.
        m_logic.LoadMember();
    }
    btnRefreshClick();
}

// The two states exclude each other. With the grid disabled the user cannot move to another row
// while the panel edits the current one. Save, refresh and find are left enabled in both states.
void TInvoiceManageForm::browsing(bool aBrowse)
{
    for (QWidget* w : {static_cast<QWidget*>(btnAdd), static_cast<QWidget*>(btnEdit),
                       static_cast<QWidget*>(btnDelete), static_cast<QWidget*>(cxgrdInvoice)})
        w->setEnabled(aBrowse);
    pnlEdit->setEnabled(!aBrowse);
}

// Load replaces the rows first; only then can the grid and the linked editors be brought up to
// date with them. Whatever the state was before, the window ends up browsing.
void TInvoiceManageForm::btnRefreshClick()
{
    m_logic.Load(dtpStart->dateTime(), dtpEnd->dateTime(), chkHideObsolete->isChecked());
    cxgrdInvoice->model()->refresh();
    m_links->refresh();
    browsing(true);
}

// On a match the typed card, name or phone is replaced by the member's id. Without one the text
// stays and the logic has removed the filter, so the grid and the editors need refreshing in both
// cases.
void TInvoiceManageForm::btnFindClick()
{
    if (edtSearch->text().trimmed().isEmpty())
        return;
    const QString id = m_logic.FindMember(edtSearch->text());
    if (!id.isEmpty())
        edtSearch->setText(id);
    cxgrdInvoice->model()->refresh();
    m_links->refresh();
}

void TInvoiceManageForm::btnAddClick()
{
    if (m_logic.Editing()) {
        btnSaveClick();
        // With continuous entry on, saving a new row may already have started the next one:
        // afterSave calls btnAddClick, which appends it. This check then returns, so a second
        // empty row is not added.
        if (m_logic.Editing())
            return;
    }
    m_logic.Append(Clock::currentDateTime());
    cxgrdInvoice->model()->refresh();
    m_links->refresh();
    browsing(false);
    // Has to follow browsing(false), because Qt gives no focus to a widget inside a disabled
    // panel.
    edtInvoiceID->setFocus();
}

void TInvoiceManageForm::btnEditClick()
{
    if (m_logic.Editing()) {
        btnSaveClick();
        // A row still open here may be the next new invoice that continuous entry has just
        // started; it is kept, and no other row is opened for editing.
        if (m_logic.Editing())
            return;
    }
    // False means the list is empty or not loaded; the window then stays in browsing with the
    // panel disabled.
    if (!m_logic.Edit())
        return;
    m_links->refresh();
    browsing(false);
    edtInvoiceID->setFocus();
}

void TInvoiceManageForm::btnSaveClick()
{
    afterSave(m_logic.Save(chkContinuous->isChecked()));
}

void TInvoiceManageForm::btnDeleteClick()
{
    afterSave(m_logic.DeleteCurrent());
}

// Common end of saving and deleting. Deleting from an empty list arrives here with nothing saved
// and an empty notice, so no tip flashes and the list is not reloaded.
void TInvoiceManageForm::afterSave(const TInvoiceManageLogic::SaveResult& aResult)
{
    if (auto* label = pnlSaved->findChild<QLabel*>())
        label->setText(aResult.notice);
    if (!aResult.notice.isEmpty())
        FlashSavedTip(pnlSaved, QColor(Qt::red), 1000);
    // A refused save shows the server's message and leaves the window state alone, so the panel
    // stays as it was and the entered values are not replaced by a reload.
    if (!aResult.saved) {
        cxgrdInvoice->model()->refresh();
        return;
    }
    // The reload has to come before btnAddClick: the other way round it would replace the newly
    // appended row and switch the window back to browsing.
    btnRefreshClick();
    if (aResult.nextNew)
        btnAddClick();
}

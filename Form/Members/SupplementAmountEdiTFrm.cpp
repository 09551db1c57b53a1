/*
 * Records purchases of counted items for a member. SetAutoID(-1) prepares a new row in
 * cdsSupplementAmount and resets the inputs; leaving the card number looks the member up and fills
 * the labels and the counts grid; saving copies the inputs into the row and sends it through
 * TTimeCardLogic. The inputs are not bound to the dataset, so what is typed reaches the row only
 * in bbtnSaveClick. After a successful save the window starts over with a new row.
 */
#include "SupplementAmountEdiTFrm.h"

#include "TimeCardLogic.h"

#include "AppInfo.h"
#include "ControlRoutines.h"
#include "Currency.h"
#include "DateTime.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {

// Gives empty text for a closed or empty dataset, a missing field or a null, so callers can fill
// labels without checking first.
QString purchaseFieldText(TClientDataSet& aDs, const char16_t* aName)
{
    TField* f = aDs.FindField(QString::fromUtf16(aName));
    return aDs.Active() && !aDs.IsEmpty() && f && !f->IsNull() ? f->AsString().trimmed()
                                                               : QString();
}

} // namespace

TSupplementAmountEdiTForm::TSupplementAmountEdiTForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"SupplementAmountEdiTForm"_s);
    setWindowTitle(u"次卡购买"_s);
    dbeMemberID = new QLineEdit(this);
    dbeMemberID->setObjectName(u"dbeMemberID"_s);
    lblName = new QLabel(this);
    lblCardType = new QLabel(this);
    lblTelephone = new QLabel(this);
    lblAutoID = new QLabel(this);
    dtpDate = new QDateEdit(Clock::currentDate(), this);
    dtpDate->setDisplayFormat(u"yyyy-MM-dd"_s);
    dtpDate->setCalendarPopup(true);
    dblcGoods = new QComboBox(this);
    dblcGoods->setObjectName(u"dblcGoods"_s);
    dblcWorker = new QComboBox(this);
    dblcWorker->setObjectName(u"dblcWorker"_s);
    dbePrice = new QLineEdit(this);
    dbeAmount = new QLineEdit(this);
    dbeDeduct = new QLineEdit(this);
    dbeRemark = new QLineEdit(this);
    dbchkIsPresent = new QCheckBox(u"赠送"_s, this);

    auto* form = new QFormLayout;
    auto* memberRow = new QHBoxLayout;
    memberRow->addWidget(dbeMemberID);
    memberRow->addWidget(new QLabel(u"姓名"_s, this));
    memberRow->addWidget(lblName, 1);
    memberRow->addWidget(new QLabel(u"卡类型"_s, this));
    memberRow->addWidget(lblCardType, 1);
    memberRow->addWidget(new QLabel(u"电话"_s, this));
    memberRow->addWidget(lblTelephone, 1);
    form->addRow(u"卡号"_s, memberRow);
    form->addRow(u"序号"_s, lblAutoID);
    form->addRow(u"日期"_s, dtpDate);
    form->addRow(u"项目"_s, dblcGoods);
    form->addRow(u"员工"_s, dblcWorker);
    form->addRow(u"单价"_s, dbePrice);
    form->addRow(u"数量"_s, dbeAmount);
    form->addRow(u"提成"_s, dbeDeduct);
    form->addRow(u"备注"_s, dbeRemark);
    form->addRow(QString(), dbchkIsPresent);

    cxgrdMemberAmount = new TDataSetGrid(&cdsVMemberAmount, this);
    cxgrdMemberAmount->setObjectName(u"cxgrdMemberAmount"_s);
    // The counts are for viewing; nothing here writes them back, so cell editing is off.
    cxgrdMemberAmount->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxgrdMemberAmount->model()->setColumns({{u"F_AUTOID"_s, u"序号"_s},
                                            {u"F_MEMBERID"_s, u"卡号"_s},
                                            {u"F_NAME"_s, u"姓名"_s},
                                            {u"F_GOODSNAME"_s, u"消费项目"_s},
                                            {u"F_AMOUNT"_s, u"数量"_s},
                                            {u"F_WORKERID"_s, u"工号"_s},
                                            {u"F_WORKERNAME"_s, u"职员"_s},
                                            {u"F_REMARK"_s, u"备注"_s}});
    cxgrdMemberAmount->model()->setFooters({{u"F_AUTOID"_s, TGridFooter::Count, u"合计：0"_s}});
    cxgrdMemberAmount->updateStrips();

    pnlAWoke = new QFrame(this);
    auto* tip = new QHBoxLayout(pnlAWoke);
    tip->addWidget(new QLabel(u"恭喜,保存成功"_s, pnlAWoke));
    pnlAWoke->setVisible(false);
    bbtnAdd = new QPushButton(u"新增(&A)"_s, this);
    bbtnSave = new QPushButton(u"保存(&S)"_s, this);
    bbtnSave->setObjectName(u"bbtnSave"_s);
    bbtnClose = new QPushButton(u"返回(&R)"_s, this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pnlAWoke);
    buttons->addStretch(1);
    for (QPushButton* b : {bbtnAdd, bbtnSave, bbtnClose})
        buttons->addWidget(b);
    auto* fields = new QWidget(this);
    fields->setLayout(form);
    fields->setMaximumWidth(760);
    auto* root = new QVBoxLayout(this);
    root->addWidget(fields);
    root->addWidget(new QLabel(u"会员剩余次数"_s, this));
    root->addWidget(cxgrdMemberAmount, 1);
    root->addLayout(buttons);
    resize(900, 620);

    loadPurchaseLookups();
    // Clicking the return button also takes the focus from the card number; the look-up is skipped
    // then, so an unknown number does not hold the user back with a message.
    connect(dbeMemberID, &QLineEdit::editingFinished, this, [this] {
        if (!bbtnClose->hasFocus())
            dbeMemberIDExit();
    });
    guardedConnect(bbtnAdd, &QPushButton::clicked, this, [this] { SetAutoID(-1); });
    guardedConnect(bbtnSave, &QPushButton::clicked, this, [this] { bbtnSaveClick(); });
    connect(bbtnClose, &QPushButton::clicked, this, &QWidget::close);
    SetAutoID(-1);
}

// The card number's focus-out when the window goes would look the member up in datasets
// already gone.
TSupplementAmountEdiTForm::~TSupplementAmountEdiTForm()
{
    dbeMemberID->disconnect(this);
}

void TSupplementAmountEdiTForm::loadPurchaseLookups()
{
    cdsGoods.SetData(TTimeCardLogic::Items());
    // Remembered by ID before clear(), because the reloaded list may place the item at another
    // index.
    const QString goods = dblcGoods->currentData().toString();
    dblcGoods->clear();
    for (cdsGoods.First(); !cdsGoods.Eof(); cdsGoods.Next())
        dblcGoods->addItem(cdsGoods.FieldByName(u"F_NAME")->AsString(),
                           cdsGoods.FieldByName(u"F_ID")->AsString());
    // findData gives -1 for an item no longer listed, and max(0, -1) = 0 then selects the first
    // one. An empty list stays without a selection.
    dblcGoods->setCurrentIndex(std::max(0, dblcGoods->findData(goods)));
    FillTimeCardWorkers(dblcWorker);
}

void TSupplementAmountEdiTForm::SetAutoID(int aAutoID)
{
    m_autoID = aAutoID;
    // Loaded for -1 too, since the answer brings the fields that the appended row needs.
    cdsSupplementAmount.SetData(TTimeCardLogic::Purchase(aAutoID));
    if (aAutoID < 0) {
        cdsSupplementAmount.Append();
        // This date is a starting value; saving overwrites it with dtpDate, which is not reset
        // here and keeps the day last picked.
        cdsSupplementAmount.FieldByName(u"F_DATE")->SetValue(
            OleVariant(TDateTime::fromDate(Clock::currentDate())));
        cdsSupplementAmount.FieldByName(u"F_USERNAME")->SetValue(OleVariant(gUserName));
        cdsSupplementAmount.FieldByName(u"F_ISPRESENT")->SetValue(OleVariant(0));
        cdsSupplementAmount.FieldByName(u"F_AMOUNT")->SetAsCurrency(Currency(1));
        // Without a shop the field is left untouched instead of getting an empty text.
        if (!gShopID.isEmpty())
            cdsSupplementAmount.FieldByName(u"F_SHOPID")->SetValue(OleVariant(gShopID));
        cdsSupplementAmount.Post();
        dbeMemberID->clear();
        dbeAmount->setText(u"1"_s);
        dbePrice->setText(u"0"_s);
        dbeDeduct->setText(u"0"_s);
        dbeRemark->clear();
        dbchkIsPresent->setChecked(false);
        // Both member datasets are closed before the refresh and showMember, which then find
        // nothing to show and blank the grid and the labels.
        cdsVMember.Close();
        cdsVMemberAmount.Close();
        cxgrdMemberAmount->model()->refresh();
        showMember();
    }
    lblAutoID->setText(purchaseFieldText(cdsSupplementAmount, u"F_AUTOID"));
    dbeMemberID->setFocus();
}

void TSupplementAmountEdiTForm::showMember()
{
    lblName->setText(purchaseFieldText(cdsVMember, u"F_NAME"));
    lblCardType->setText(purchaseFieldText(cdsVMember, u"F_CardTypeName"));
    lblTelephone->setText(purchaseFieldText(cdsVMember, u"F_TELEPHONE"));
}

// True only when the number was found. bbtnSaveClick relies on this answer to stop a purchase for
// an unknown member.
bool TSupplementAmountEdiTForm::dbeMemberIDExit()
{
    const QString id = dbeMemberID->text().trimmed();
    if (id.isEmpty())
        return false;
    cdsVMember.SetData(TTimeCardLogic::Member(id));
    if (cdsVMember.IsEmpty()) {
        cdsVMember.Close();
        showMember();
        MsgBox(u"您输入的会员不存在,请检查!"_s, MB::ICONINFORMATION);
        dbeMemberID->setFocus();
        return false;
    }
    showMember();
    cdsVMemberAmount.SetData(TTimeCardLogic::ShownCounts(id));
    cxgrdMemberAmount->model()->refresh();
    return true;
}

// The checks run before the row is edited, so a refused input leaves it as it was. Returns true
// only after SavePurchase reported success; a failure of any kind gives false.
bool TSupplementAmountEdiTForm::bbtnSaveClick()
{
    const QString id = dbeMemberID->text().trimmed();
    if (id.isEmpty()) {
        MsgBox(u"卡号不能为空！"_s, MB::ICONERROR);
        dbeMemberID->setFocus();
        return false;
    }
    if (m_autoID >= 0)
        return false; // the window records new purchases only
    // The member on view must match the number typed: with 1001 loaded and 1002 typed, the look-up
    // runs again, and a failure there ends the save.
    if ((!cdsVMember.Active() || cdsVMember.IsEmpty() ||
         purchaseFieldText(cdsVMember, u"F_ID") != id) &&
        !dbeMemberIDExit())
        return false;
    // parse may give no value, so amount, price and deduct are tested below before they are
    // dereferenced.
    const auto amount = Currency::parse(dbeAmount->text());
    // An emptied price or deduction counts as 0; the amount gets no such default.
    const auto price = Currency::parse(dbePrice->text().isEmpty() ? u"0"_s : dbePrice->text());
    const auto deduct = Currency::parse(dbeDeduct->text().isEmpty() ? u"0"_s : dbeDeduct->text());
    // An amount of 0 or -1 is refused; price and deduction only have to be readable, so 0 is
    // allowed for both.
    if (!amount || *amount <= Currency() || !price || !deduct) {
        MsgBox(u"数量或金额不正确,请检查!"_s, MB::ICONINFORMATION);
        dbeAmount->setFocus();
        return false;
    }
    cdsSupplementAmount.Edit();
    cdsSupplementAmount.FieldByName(u"F_MEMBERID")->SetValue(OleVariant(id));
    cdsSupplementAmount.FieldByName(u"F_DATE")->SetValue(
        OleVariant(TDateTime::fromDate(dtpDate->date())));
    cdsSupplementAmount.FieldByName(u"F_GOODSID")
        ->SetValue(OleVariant(dblcGoods->currentData().toString()));
    const QString worker = dblcWorker->currentData().toString();
    // No worker chosen is stored as null, not as an empty text.
    if (worker.isEmpty())
        cdsSupplementAmount.FieldByName(u"F_WORKERID")->Clear();
    else
        cdsSupplementAmount.FieldByName(u"F_WORKERID")->SetValue(OleVariant(worker));
    cdsSupplementAmount.FieldByName(u"F_PRICE")->SetAsCurrency(*price);
    cdsSupplementAmount.FieldByName(u"F_AMOUNT")->SetAsCurrency(*amount);
    cdsSupplementAmount.FieldByName(u"F_DEDUCT")->SetAsCurrency(*deduct);
    cdsSupplementAmount.FieldByName(u"F_REMARK")->SetValue(OleVariant(dbeRemark->text()));
    cdsSupplementAmount.FieldByName(u"F_ISPRESENT")
        ->SetValue(OleVariant(dbchkIsPresent->isChecked() ? 1 : 0));
    cdsSupplementAmount.Post();
    const TTimeCardLogic::TAnswer a = TTimeCardLogic::SavePurchase(cdsSupplementAmount);
    // Read before the result is checked, so the label follows the row after a failed save as well.
    lblAutoID->setText(purchaseFieldText(cdsSupplementAmount, u"F_AUTOID"));
    // On failure the inputs stay as they are and m_autoID remains -1, so the user can correct them
    // and save again.
    if (!a.ok) {
        MsgBox(u"有错误产生，请检查！"_s + a.message, MB::ICONINFORMATION);
        return false;
    }
    FlashSavedTip(pnlAWoke, Qt::red, 1000);
    // The reload restores the chosen item by its ID and SetAutoID does not touch the combos, so an
    // item still listed carries over to the next purchase.
    loadPurchaseLookups();
    SetAutoID(-1);
    return true;
}

void TSupplementAmountEdiTForm::keyPressEvent(QKeyEvent* aEvent)
{
    // Returning without the base class keeps Escape inside this window: it leads back to the card
    // number.
    if (aEvent->key() == Qt::Key_Escape) {
        dbeMemberID->setFocus();
        return;
    }
    if (aEvent->key() == Qt::Key_Return || aEvent->key() == Qt::Key_Enter) {
        // Enter moves on like Tab; leaving the card number this way also triggers its look-up.
        focusNextChild();
        return;
    }
    TBaseForm::keyPressEvent(aEvent);
}

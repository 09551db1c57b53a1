/*
 * Lets the user type account entries and save them one after another without closing the window.
 * SetAutoID has to be called before the window is shown: it loads the logic, fills the combo boxes
 * from it and then shows the entry. On saving, Input gathers the widgets into a
 * TAccountEntryInput, m_logic.Save judges and stores it, and the outcome decides the focus and
 * whether the fields are filled anew.
 */
#include "AccountDetailEditFrm.h"

#include "CheckoutFormParts.h"

#include "AppInfo.h"
#include "GuardedConnect.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
namespace P = CheckoutFormParts;

namespace {

// A date edit that can stand empty: its lowest date shows as nothing.
QDateEdit* emptyableDate(QWidget* aParent, const QString& aName)
{
    auto* e = new QDateEdit(aParent);
    e->setObjectName(aName);
    e->setDisplayFormat(u"yyyy-MM-dd"_s);
    e->setCalendarPopup(true);
    e->setMinimumDate(QDate(1900, 1, 1));
    // A single space, because Qt treats an empty special text as none and would show the minimum
    // date itself.
    e->setSpecialValueText(u" "_s);
    e->setDate(e->minimumDate());
    return e;
}

QDate dateOf(const QDateEdit* aEdit)
{
    // Turns the stand-for-empty date back into a null QDate: 1900-01-01 gives QDate(), any later
    // date is returned unchanged.
    return aEdit->date() == aEdit->minimumDate() ? QDate() : aEdit->date();
}

QString fieldText(TClientDataSet& aCds, QStringView aField)
{
    // A missing field reads as empty text, so callers need not check which fields the dataset has.
    const TField* f = aCds.FindField(aField);
    return f ? f->AsString() : QString();
}

} // namespace

TAccountDetailEdiTForm::TAccountDetailEdiTForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"AccountDetailEdiTForm"_s);
    setWindowTitle(u"收支新增"_s);
    edtID = P::Edit(this, u"edtID"_s);
    edtID->setMaxLength(10);
    dtpDateTime = new QDateTimeEdit(this);
    dtpDateTime->setObjectName(u"dtpDateTime"_s);
    dtpDateTime->setDisplayFormat(u"yyyy/MM/dd HH:mm:ss"_s);
    dtpDateTime->setCalendarPopup(true);
    cbbHandle = new QComboBox(this);
    cbbHandle->setObjectName(u"cbbHandle"_s);
    cbbAccountType = new QComboBox(this);
    cbbAccountType->setObjectName(u"cbbAccountType"_s);
    edtAmount = P::Edit(this, u"edtAmount"_s);
    edtAmount->setMaxLength(15);
    cbbPayment = new QComboBox(this);
    cbbPayment->setObjectName(u"cbbPayment"_s);
    cbbPayment->addItems({u"现金"_s, u"银行卡"_s});
    cbbShop = new QComboBox(this);
    cbbShop->setObjectName(u"cbbShop"_s);
    edtRemark = P::Edit(this, u"edtRemark"_s);
    edtRemark->setMaxLength(250);
    chkSeveralDays = new QCheckBox(u"非单日收入和支出"_s, this);
    chkSeveralDays->setObjectName(u"chkSeveralDays"_s);
    dtpStart = emptyableDate(this, u"dtpStart"_s);
    dtpEnd = emptyableDate(this, u"dtpEnd"_s);
    bbtnSave = P::Button(this, u"bbtnSave"_s, u"保存(&S)"_s);
    bbtnClose = P::Button(this, u"bbtnClose"_s, u"返回(&R)"_s);

    auto* grid = new QGridLayout;
    // Each logical column takes two grid columns, label then widget: row(2, 1, ...) puts the label
    // in column 2 and the widget in column 3.
    const auto row = [&](int r, int c, const QString& label, QWidget* w) {
        grid->addWidget(new QLabel(label, this), r, c * 2);
        grid->addWidget(w, r, c * 2 + 1);
    };
    row(0, 0, u"单号"_s, edtID);
    row(0, 1, u"日期"_s, dtpDateTime);
    row(1, 0, u"经手人"_s, cbbHandle);
    row(1, 1, u"类型"_s, cbbAccountType);
    row(2, 0, u"收支金额"_s, edtAmount);
    row(2, 1, u"支付类型"_s, cbbPayment);
    row(3, 0, u"店号"_s, cbbShop);
    row(3, 1, u"备注"_s, edtRemark);
    // Starts under the first widget column and spans columns 1 to 3.
    grid->addWidget(chkSeveralDays, 4, 1, 1, 3);
    row(5, 0, u"开始日期"_s, dtpStart);
    row(5, 1, u"结束日期"_s, dtpEnd);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(bbtnSave);
    buttons->addWidget(bbtnClose);
    auto* root = new QVBoxLayout(this);
    root->addLayout(grid);
    root->addStretch(1);
    root->addLayout(buttons);
    resize(620, 300);

    // The box starts unticked and sends no toggled signal for that, so the date edits are disabled
    // by hand.
    severalDaysToggled(false);
    P::EnterMovesToNextField(this);
    connect(chkSeveralDays, &QCheckBox::toggled, this, &TAccountDetailEdiTForm::severalDaysToggled);
    guardedConnect(bbtnSave, &QPushButton::clicked, this, &TAccountDetailEdiTForm::bbtnSaveClick);
    connect(bbtnClose, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    edtID->setFocus();
}

TAccountDetailEdiTForm::~TAccountDetailEdiTForm() = default;

void TAccountDetailEdiTForm::SetAutoID(int aAutoID)
{
    // The order matters: the logic supplies the lists, and showEntry can only select items that
    // fillLists has already added.
    m_logic.SetAutoID(aAutoID);
    fillLists();
    showEntry();
}

void TAccountDetailEdiTForm::fillLists()
{
    cbbHandle->clear();
    // Index 0 is a blank item with empty data, which stands for no choice. The clear before it
    // keeps a repeated SetAutoID from doubling the list.
    cbbHandle->addItem(QString(), QString());
    TClientDataSet& handlers = m_logic.cdsHandle;
    for (handlers.First(); handlers.Active() && !handlers.Eof(); handlers.Next()) {
        const QString id = fieldText(handlers, u"F_ID");
        // The item shows id and name, but its data is the id alone, which is what showEntry looks
        // up and Input returns.
        cbbHandle->addItem(id + u"  "_s + fieldText(handlers, u"F_NAME"), id);
    }
    cbbAccountType->clear();
    cbbAccountType->addItem(QString(), QString());
    TClientDataSet& types = m_logic.cdsAccountType;
    for (types.First(); types.Active() && !types.Eof(); types.Next())
        cbbAccountType->addItem(fieldText(types, u"F_NAME"), fieldText(types, u"F_ID"));
    cbbShop->clear();
    TClientDataSet* shops = CdsDataSet(&TCdsDSSM::cdsShop);
    if (shops && shops->Active()) {
        // This dataset is shared with other users of the lookup, so its current row is put back
        // after the loop.
        const TBookmark at = shops->GetBookmark();
        for (shops->First(); !shops->Eof(); shops->Next())
            cbbShop->addItem(fieldText(*shops, u"F_NAME"), fieldText(*shops, u"F_ID"));
        if (shops->BookmarkValid(at))
            shops->GotoBookmark(at);
    }
    // Makes sure the current shop can be chosen even when the shop list is closed or lacks it; it
    // then shows its id as its name.
    if (!gShopID.isEmpty() && cbbShop->findData(gShopID) < 0)
        cbbShop->addItem(gShopID, gShopID);
}

void TAccountDetailEdiTForm::showEntry()
{
    TClientDataSet& entry = m_logic.cdsAccountDetail;
    edtID->setText(fieldText(entry, u"F_ID"));
    // A missing or null date leaves the edit showing what it had.
    if (const TField* at = entry.FindField(u"F_DATETIME"); at && !at->IsNull())
        dtpDateTime->setDateTime(at->AsDateTime().toDateTime());
    const auto choose = [](QComboBox* box, const QString& data) {
        // findData gives -1 for an unknown id, which becomes index 0: the blank item for handler
        // and type, the first shop in the shop list.
        box->setCurrentIndex(std::max(0, box->findData(data)));
    };
    choose(cbbHandle, fieldText(entry, u"F_HANDLEID"));
    choose(cbbAccountType, fieldText(entry, u"F_ACCOUNTTYPEID"));
    choose(cbbShop, fieldText(entry, u"F_SHOPID"));
    const QString payment = fieldText(entry, u"F_Payment");
    cbbPayment->setCurrentIndex(std::max(0, cbbPayment->findText(payment)));
    const TField* amount = entry.FindField(u"F_AMOUNT");
    // A missing or null amount shows as 0, not as an empty field.
    edtAmount->setText(amount && !amount->IsNull() ? amount->AsCurrency().toString() : u"0"_s);
    edtRemark->setText(fieldText(entry, u"F_REMARK"));
}

void TAccountDetailEdiTForm::severalDaysToggled(bool aOn)
{
    // Disabling does not clear the dates; Input still passes them, together with severalDays.
    dtpStart->setEnabled(aOn);
    dtpEnd->setEnabled(aOn);
}

TAccountEntryInput TAccountDetailEdiTForm::Input() const
{
    TAccountEntryInput in;
    in.voucher = edtID->text();
    in.dateTime = dtpDateTime->dateTime();
    // The combo boxes for handler, type and shop pass their item data, the ids; the payment type
    // passes its visible text.
    in.handleId = cbbHandle->currentData().toString();
    in.typeId = cbbAccountType->currentData().toString();
    in.amountText = edtAmount->text();
    in.payment = cbbPayment->currentText();
    in.shopId = cbbShop->currentData().toString();
    in.remark = edtRemark->text();
    in.severalDays = chkSeveralDays->isChecked();
    // An edit left empty arrives as a null QDate, not as 1900-01-01.
    in.startDate = dateOf(dtpStart);
    in.endDate = dateOf(dtpEnd);
    return in;
}

void TAccountDetailEdiTForm::bbtnSaveClick()
{
    bbtnSave->setEnabled(false);
    // Turns the button back on at each return below and also if Save throws; while it is off, a
    // second click cannot start another save.
    const auto enable = qScopeGuard([this] { bbtnSave->setEnabled(true); });
    TAccountDetailEditLogic::Field focus = TAccountDetailEditLogic::Field::None;
    // Save reports in focus which field needs attention, separately from its result.
    const auto result = m_logic.Save(Input(), focus);
    using F = TAccountDetailEditLogic::Field;
    // Handled before the result is looked at, so the cursor moves whatever the outcome; None
    // leaves it where it is.
    switch (focus) {
    case F::Voucher:
        edtID->setFocus();
        break;
    case F::Handle:
        cbbHandle->setFocus();
        break;
    case F::Type:
        cbbAccountType->setFocus();
        break;
    case F::Amount:
        edtAmount->setFocus();
        break;
    case F::StartDate:
        dtpStart->setFocus();
        break;
    case F::EndDate:
        dtpEnd->setFocus();
        break;
    case F::None:
        break;
    }
    if (result == TAccountDetailEditLogic::SaveResult::Failed) {
        // The entry stays as typed: an expense shows its amount as entered again.
        const TField* amount = m_logic.cdsAccountDetail.FindField(u"F_AMOUNT");
        if (amount)
            edtAmount->setText(amount->AsCurrency().toString());
        return;
    }
    // Other results than Saved also leave the typed values in place for correction.
    if (result != TAccountDetailEditLogic::SaveResult::Saved)
        return;
    // Shows what the logic's dataset holds after the save. showEntry does not touch the two period
    // dates, so they are emptied separately, and the cursor returns to the voucher number for the
    // next entry.
    showEntry();
    dtpStart->setDate(dtpStart->minimumDate());
    dtpEnd->setDate(dtpEnd->minimumDate());
    edtID->setFocus();
}

void TAccountDetailEdiTForm::keyPressEvent(QKeyEvent* aEvent)
{
    // Esc goes back to the voucher number instead of closing the window.
    if (aEvent->key() == Qt::Key_Escape) {
        // Returning without calling the base class is what keeps the dialog open, since QDialog
        // closes on Esc. The text is selected so that typing replaces it.
        edtID->setFocus();
        edtID->selectAll();
        return;
    }
    TBaseForm::keyPressEvent(aEvent);
}
